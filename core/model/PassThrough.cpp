// The pass-through placeholder: a verbatim copy of the loaded node, written back unchanged.
#include "core/model/PassThrough.h"

#include <stdexcept>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/VarnikLoaded.h"
#include "core/util/ClassStream.h"

namespace varnik {

namespace {

std::unique_ptr<TG_Varnik> CreatePlaceholder(const TVarnikClass& cls) {
  return std::make_unique<TG_PassThrough>(static_cast<const TPlaceholderClass&>(cls));
}

}  // namespace

TPlaceholderClass::TPlaceholderClass(std::string name, const TVarnikClass* base,
                                     std::optional<TSTMIdf> streamIdentifier,
                                     std::int16_t oldStreamClassID)
    : TVarnikClass(std::move(name), base, &CreatePlaceholder),
      FStreamIdentifier(std::move(streamIdentifier)),
      FOldStreamClassID(oldStreamClassID) {}

const TPlaceholderClass& RegisterPlaceholderClass(std::uint16_t classID, std::string name,
                                                  std::optional<TSTMIdf> streamIdentifier,
                                                  std::int16_t oldStreamClassID) {
  TG_ClassRegistry& registry = VarnikClassRegistry();
  // Checked before the record is made, so that a refused registration leaves nothing behind.
  if (registry.GetVarnikClass(classID) != nullptr) {
    throw std::runtime_error("Duplicate Class Registration: " + name);
  }
  if (registry.FindEntryByName(name) != nullptr)
    throw std::invalid_argument("Duplicates not allowed");
  auto record =
      std::make_unique<TPlaceholderClass>(std::move(name), &TG_PassThrough::StaticVarnikClass(),
                                          std::move(streamIdentifier), oldStreamClassID);
  const auto& placeholder =
      static_cast<const TPlaceholderClass&>(registry.AdoptClass(std::move(record)));
  RegisterVarnikClass(placeholder, classID);
  return placeholder;
}

TPlaceholderClass PlaceholderFileKind(std::string_view className) {
  const std::string_view id = PlaceholderStreamIdentifier(className);
  const TSTMIdf* idf = FindStreamIdentifier(id);
  std::optional<TSTMIdf> streamIdentifier;
  if (idf != nullptr) streamIdentifier = *idf;
  return TPlaceholderClass(std::string(className), &TG_PassThrough::StaticVarnikClass(), std::move(streamIdentifier),
                           OldStreamClassIDOf(id));
}

std::unique_ptr<TG_Varnik> BuildLoadedChild(TG_VarnikLoaded& childNode, TG_Varnik* parent) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(childNode.LoadedVarnikClassID);
  std::unique_ptr<TG_Varnik> child;
  if (cls != nullptr && !cls->IsAbstract()) {
    child = cls->CreateLoaded(childNode, parent);
  } else {
    // Unregistered: kept verbatim under its stored class ID so that nothing is lost.
    auto placeholder = std::make_unique<TG_PassThrough>();
    placeholder->SetStoredClassID(childNode.LoadedVarnikClassID);
    placeholder->DoCreateLoaded(childNode, parent);
    child = std::move(placeholder);
  }
  child->SetIdent(childNode.Ident());
  return child;
}

TG_PassThrough::TG_PassThrough() : TG_PassThrough(StaticVarnikClass()) {}

TG_PassThrough::TG_PassThrough(const TPlaceholderClass& placeholderClass)
    : FClass(&placeholderClass),
      FStoredClassID(placeholderClass.IsRegistered() ? placeholderClass.ClassID() : 0) {}

const TPlaceholderClass& TG_PassThrough::StaticVarnikClass() {
  static const TPlaceholderClass info("TG_PassThrough", &TG_Varnik::StaticVarnikClass(),
                                      std::nullopt, 0);
  return info;
}

void TG_PassThrough::GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const {
  if (FClass->StreamIdentifier()) {
    idf = *FClass->StreamIdentifier();
    oldStreamClassID = FClass->OldStreamClassID();
  } else {
    TG_Varnik::GetStmIdf(idf, oldStreamClassID);
  }
}

void TG_PassThrough::LoadVarnikClassFromStream(TVarnikStream& stream) {
  FLoadedHeader.clear();
  if (!FClass->StreamIdentifier()) {
    TG_Varnik::LoadVarnikClassFromStream(stream);
    return;
  }
  const std::int64_t start = stream.Position();
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  ReadStreamHeaderOnce(stream, idf, false);
  std::vector<std::uint8_t> header(stream.Data() + start, stream.Data() + stream.Position());
  TSReader reader(stream);
  LoadFromReader(reader);
  FLoadedHeader = std::move(header);
}

void TG_PassThrough::SaveVarnikClassToStream(TVarnikStream& stream) {
  if (FLoadedHeader.empty()) {
    TG_Varnik::SaveVarnikClassToStream(stream);
    return;
  }
  TSWriter writer(stream);
  writer.WriteBuffer(FLoadedHeader.data(), FLoadedHeader.size());
  TGStore(writer);
}

void TG_PassThrough::InitProperties() {
  TG_VarnikLoaded* node = LoadedVarnik();
  if (node == nullptr) return;
  for (std::int32_t i = 0; i < node->Count(); ++i) {
    TG_Object* item = node->At(i);
    if (const TG_Property* property = item->AsProperty()) {
      Insert(property->Clone());
      continue;
    }
    TG_Varnik* object = item->AsVarnik();
    TG_VarnikLoaded* childNode = object != nullptr ? object->AsLoadedNode() : nullptr;
    if (childNode == nullptr) continue;
    Insert(BuildLoadedChild(*childNode, this));
    // The walk passes each node once: a built child's node is freed at once, which keeps a
    // large placeholder's load in the memory it has just used.
    node->TakeItem(i);
  }
}

void TG_PassThrough::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TG_PassThrough*>(&source);
  if (other == nullptr) return;
  if (other->FClass == FClass) FLoadedHeader = other->FLoadedHeader;
  // Only the unregistered placeholder takes the stored class ID over; a registered one keeps
  // the ID of its own record.
  if (!FClass->IsRegistered()) FStoredClassID = other->FStoredClassID;
}

}  // namespace varnik
