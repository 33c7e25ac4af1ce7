// The service's message stack: lines appended by the request threads, handed to the
// administration channel and freed once sent.
#include "core/app/MessageStack.h"

#include <memory>
#include <utility>

#include "core/util/ClassStream.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_MessageStack, TG_Varnik, "TGClass_MessageStack")

void TGClass_MessageStack::InitProperties() { InitVarnikClass<TGClass_StringList>(MessagesIdent); }

TGClass_StringList* TGClass_MessageStack::Messages() const { return MessagesLocked(); }

TGClass_StringList* TGClass_MessageStack::MessagesLocked() const {
  TG_Object* item = GetObject(MessagesIdent);
  return item != nullptr ? dynamic_cast<TGClass_StringList*>(item->AsVarnik()) : nullptr;
}

void TGClass_MessageStack::AddString(std::string_view AValue) {
  const std::lock_guard lock(FLock);
  if (TGClass_StringList* messages = MessagesLocked()) messages->AddString(AValue);
  FTransmitted = false;
}

void TGClass_MessageStack::AddItems(const TStringList& AList) {
  const std::lock_guard lock(FLock);
  if (TGClass_StringList* messages = MessagesLocked()) messages->AddItems(AList);
  FTransmitted = false;
}

bool TGClass_MessageStack::Transmitted() const {
  const std::lock_guard lock(FLock);
  return FTransmitted;
}

void TGClass_MessageStack::SetTransmitted(bool value) {
  const std::lock_guard lock(FLock);
  if (value) {
    if (TGClass_StringList* messages = MessagesLocked()) {
      FRemovedLines += static_cast<std::uint64_t>(messages->Count());
      messages->FreeAll();
    }
  }
  FTransmitted = value;
}

TMessageStackTransmission TGClass_MessageStack::PrepareTransmission() {
  const std::lock_guard lock(FLock);
  TMessageStackTransmission transmission;
  TVarnikStream stream;
  SaveVarnikClassToStream(stream);
  transmission.Stream = stream.Bytes();
  const TGClass_StringList* messages = MessagesLocked();
  transmission.EndSequence =
      FRemovedLines + (messages != nullptr ? static_cast<std::uint64_t>(messages->Count()) : 0);
  return transmission;
}

void TGClass_MessageStack::MarkTransmitted(const TMessageStackTransmission& transmission) {
  const std::lock_guard lock(FLock);
  TGClass_StringList* messages = MessagesLocked();
  if (messages == nullptr) return;
  const std::uint64_t sent =
      transmission.EndSequence > FRemovedLines ? transmission.EndSequence - FRemovedLines : 0;
  const auto count = static_cast<std::uint64_t>(messages->Count());
  const std::int32_t drop = static_cast<std::int32_t>(sent < count ? sent : count);
  if (drop > 0) {
    // Taken out and the rest put back: freeing from the front one by one is quadratic.
    std::vector<std::unique_ptr<TG_Object>> lines = messages->DeleteAll();
    for (std::size_t i = static_cast<std::size_t>(drop); i < lines.size(); ++i)
      messages->Insert(std::move(lines[i]));
    FRemovedLines += static_cast<std::uint64_t>(drop);
  }
  FTransmitted = messages->Count() == 0;
}

std::vector<std::string> TGClass_MessageStack::MessageLines() const {
  const std::lock_guard lock(FLock);
  std::vector<std::string> lines;
  if (const TGClass_StringList* messages = MessagesLocked()) {
    lines.reserve(static_cast<std::size_t>(messages->Count()));
    for (std::int32_t i = 0; i < messages->Count(); ++i) lines.push_back(messages->GetString(i));
  }
  return lines;
}

}  // namespace varnik
