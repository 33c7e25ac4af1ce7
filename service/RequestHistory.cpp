// The request history and the transmission of it to the administration channel.
#include "service/RequestHistory.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/CollectionOptions.h"
#include "sql/CommandLog.h"
#include "service/BriefLock.h"

namespace varnik {

// ---- TGClass_HTTP_RequestHistoryItem ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_RequestHistoryItem, TG_Varnik, "TGClass_HTTP_RequestHistoryItem")

void TGClass_HTTP_RequestHistoryItem::InitProperties() {
  InitProperty(TPropertyKind::String, RequestNameIdent);
  if (InitProperty(TPropertyKind::DateTime, StartTimeIdent)) SetStartTime(LocalNowDateTime());
  InitProperty(TPropertyKind::DateTime, FinishTimeIdent);
  InitProperty(TPropertyKind::String, ParamInfoIdent);
  InitProperty(TPropertyKind::Int32, HashCodeIdent);
}

std::int64_t TGClass_HTTP_RequestHistoryItem::Duration() const {
  const double difference = FinishTime() - StartTime();
  if (!(difference > 0.0)) return 0;
  return static_cast<std::int64_t>(std::llround(difference * 86400000.0));
}

// ---- TGClass_HTTP_RequestHistoryItems ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_RequestHistoryItems, TG_Varnik, "TGClass_HTTP_RequestHistoryItems")

void TGClass_HTTP_RequestHistoryItems::InitProperties() {
  LoadClassCollection(TGClass_HTTP_RequestHistoryItem::StaticVarnikClass());
}

void TGClass_HTTP_RequestHistoryItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_HTTP_RequestHistoryItem::StaticVarnikClass();
}

TGClass_HTTP_RequestHistoryItem* TGClass_HTTP_RequestHistoryItems::Item(std::int32_t index) const {
  TG_Object* item = At(index);
  return item != nullptr ? dynamic_cast<TGClass_HTTP_RequestHistoryItem*>(item->AsVarnik()) : nullptr;
}

// ---- TGClass_HTTP_RequestHistory ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_RequestHistory, TG_Varnik, "TGClass_HTTP_RequestHistory")

void TGClass_HTTP_RequestHistory::InitProperties() {
  InitVarnikClass<TGClass_HTTP_RequestHistoryItems>(HTTP_RequestHistoryItemsIdent);
}

namespace {
// Dropped items taken out of the collection at once.
constexpr std::int32_t kDropBatch = 256;
}  // namespace

TGClass_HTTP_RequestHistoryItems* TGClass_HTTP_RequestHistory::Collection() const {
  TG_Object* item = GetObject(HTTP_RequestHistoryItemsIdent);
  return item != nullptr ? dynamic_cast<TGClass_HTTP_RequestHistoryItems*>(item->AsVarnik()) : nullptr;
}

TGClass_HTTP_RequestHistoryItems* TGClass_HTTP_RequestHistory::HTTP_RequestHistoryItems() const {
  const std::lock_guard lock(FLock);
  CompactLocked();
  return Collection();
}

void TGClass_HTTP_RequestHistory::CompactLocked() const {
  TGClass_HTTP_RequestHistoryItems* items = Collection();
  if (items == nullptr || FDropped == 0) return;
  std::vector<std::unique_ptr<TG_Object>> all = items->DeleteAll();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (static_cast<std::int32_t>(i) < FDropped)
      FSpare.push_back(std::move(all[i]));
    else
      items->Insert(std::move(all[i]));
  }
  FDropped = 0;
}

std::uint64_t TGClass_HTTP_RequestHistory::AddItem(std::string_view ARequestName, std::string_view AParamInfo,
                                                   std::int32_t AHashCode) {
  // The clock is read before the lock: its look-up of the local time takes a lock of its own.
  const double now = LocalNowDateTime();
  // Held briefly by every request, at its start and its end.
  const TBriefLockGuard lock(FLock);
  TGClass_HTTP_RequestHistoryItems* items = Collection();
  if (items == nullptr) return 0;
  FDropped = std::min(FDropped, items->Count());
  while (items->Count() - FDropped > kMaxRequestHistoryItems) ++FDropped;
  if (FDropped >= kDropBatch) CompactLocked();
  TGClass_HTTP_RequestHistoryItem* item = nullptr;
  if (!FSpare.empty()) {
    // A dropped item is used again, every field set anew: the request (under the global lock)
    // does not pay for freeing one object and making the next.
    std::unique_ptr<TG_Object> spare = std::move(FSpare.back());
    FSpare.pop_back();
    item = static_cast<TGClass_HTTP_RequestHistoryItem*>(items->Insert(std::move(spare))->AsVarnik());
    item->SetStartTime(now);
    item->SetFinishTime(0.0);
  } else {
    item = static_cast<TGClass_HTTP_RequestHistoryItem*>(
        items->AddClassToCollection(TGClass_HTTP_RequestHistoryItem::StaticVarnikClass()));
  }
  item->SortID = items->Count() - FDropped;
  item->SetRequestName(ARequestName);
  item->SetParamInfo(AParamInfo);
  item->SetHashCode(AHashCode);
  item->SetSerial(FNextSerial++);
  return item->Serial();
}

TGClass_HTTP_RequestHistoryItem* TGClass_HTTP_RequestHistory::FindItemLocked(std::uint64_t ASerial) const {
  const TGClass_HTTP_RequestHistoryItems* items = Collection();
  if (items == nullptr || ASerial == 0) return nullptr;
  // The running item is almost always one of the newest; dropped items are gone.
  for (std::int32_t i = items->Count() - 1; i >= FDropped; --i) {
    TGClass_HTTP_RequestHistoryItem* item = items->Item(i);
    if (item != nullptr && item->Serial() == ASerial) return item;
  }
  return nullptr;
}

void TGClass_HTTP_RequestHistory::FinishItem(std::uint64_t ASerial, bool ACancelled) {
  const double now = LocalNowDateTime();
  const std::string cancelled = ACancelled ? GetResourceText(kMsgRequestCancelledByClient) : std::string();
  const TBriefLockGuard lock(FLock);
  TGClass_HTTP_RequestHistoryItem* item = FindItemLocked(ASerial);
  if (item == nullptr) return;
  item->SetFinishTime(now);
  if (!ACancelled) return;
  std::string info = item->ParamInfo();
  if (!info.empty() && !info.ends_with('\n')) info += "\r\n";
  item->SetParamInfo(info + cancelled + "\r\n");
}

std::int32_t TGClass_HTTP_RequestHistory::ItemCount() const {
  const std::lock_guard lock(FLock);
  const TGClass_HTTP_RequestHistoryItems* items = Collection();
  return items != nullptr ? items->Count() - FDropped : 0;
}

bool TGClass_HTTP_RequestHistory::Transmitted() const {
  const std::lock_guard lock(FLock);
  return FTransmitted;
}

void TGClass_HTTP_RequestHistory::SetTransmitted(bool value) {
  const std::lock_guard lock(FLock);
  CompactLocked();
  TGClass_HTTP_RequestHistoryItems* items = Collection();
  if (value && items != nullptr) {
    for (std::int32_t i = items->Count() - 2; i >= 0; --i) {
      const TGClass_HTTP_RequestHistoryItem* item = items->Item(i);
      if (item != nullptr && !item->Running()) items->AtFree(i);
    }
  }
  FTransmitted = value;
}

TRequestHistoryTransmission TGClass_HTTP_RequestHistory::PrepareTransmission() {
  const std::lock_guard lock(FLock);
  CompactLocked();
  TRequestHistoryTransmission transmission;
  TVarnikStream stream;
  SaveVarnikClassToStream(stream);
  transmission.Stream = stream.Bytes();
  if (const TGClass_HTTP_RequestHistoryItems* items = Collection()) {
    for (std::int32_t i = 0; i < items->Count(); ++i) {
      const TGClass_HTTP_RequestHistoryItem* item = items->Item(i);
      if (item != nullptr && !item->Running()) transmission.FinishedSerials.push_back(item->Serial());
    }
  }
  std::sort(transmission.FinishedSerials.begin(), transmission.FinishedSerials.end());
  return transmission;
}

void TGClass_HTTP_RequestHistory::MarkTransmitted(const TRequestHistoryTransmission& transmission) {
  const std::lock_guard lock(FLock);
  CompactLocked();
  TGClass_HTTP_RequestHistoryItems* items = Collection();
  if (items == nullptr) return;
  const std::vector<std::uint64_t>& sent = transmission.FinishedSerials;
  // Taken out and the kept ones put back: freeing one by one from the front is quadratic.
  std::vector<std::unique_ptr<TG_Object>> all = items->DeleteAll();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto* item = dynamic_cast<const TGClass_HTTP_RequestHistoryItem*>(all[i]->AsVarnik());
    const bool last = i + 1 == all.size();
    const bool wasSent = item != nullptr && item->Serial() != 0 &&
                         std::binary_search(sent.begin(), sent.end(), item->Serial());
    if (last || !wasSent) items->Insert(std::move(all[i]));
  }
  FTransmitted = true;
}

}  // namespace varnik
