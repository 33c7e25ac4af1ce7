// TG_Varnik: construction protocol, item list with its ident index, copying, the object record
// of the class stream, the declaration operations and the accessors by ident.
#include "core/model/Varnik.h"
#include "core/model/ProgramDataPath.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/model/VarnikLoaded.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/ObjectCollection.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/Variant.h"
#include "core/text/CodePage.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"

namespace varnik {

namespace {

// Item slots a loaded node reserves before its items arrive.
constexpr std::int32_t kReservedLoadedItems = 16;

// Up to this many items (a cache line of idents) a scan beats the ident table.
constexpr std::int32_t kLinearLookupLimit = 64;

// Property items carry their kind as item type; objects, loaded nodes and holes do not.
bool IsPropertyItemType(std::uint8_t itemType) {
  return itemType >= static_cast<std::uint8_t>(TPropertyKind::String) &&
         itemType <= static_cast<std::uint8_t>(TPropertyKind::UInt64) && itemType != 13;
}

std::string& ProgramDataFolderStorage() {
  static std::string folder;
  return folder;
}

void CheckIndex(std::int32_t index, std::int32_t count) {
  if (index < 0 || index >= count) ThrowCollectionIndexError(index);
}

// The cast across to the interface costs more than writing a small object; members of one
// class follow each other, so the last class found without it is remembered.
IVarnikChangeTracker* ChangeTrackerOf(TG_Varnik& object) {
  thread_local const std::type_info* lastPlainType = nullptr;
  const std::type_info& type = typeid(object);
  if (&type == lastPlainType) return nullptr;
  auto* tracker = dynamic_cast<IVarnikChangeTracker*>(&object);
  if (tracker == nullptr) lastPlainType = &type;
  return tracker;
}

// What a loaded node keeps where an item was taken out: one shared hole per ident, neither
// property nor object, never owned (the node lets go of it before it frees its items).
class TLoadedHole final : public TG_Object {
 public:
  constexpr explicit TLoadedHole(std::uint8_t ident) { FIdent = ident; }
  void TGStore(TSWriter& /*writer*/) override {}
  void TGLoad(TSReader& /*reader*/) override {}
};

using THoles = std::array<TLoadedHole, 256>;

template <std::size_t... Ident>
constexpr THoles MakeHoles(std::index_sequence<Ident...>) {
  return THoles{TLoadedHole(static_cast<std::uint8_t>(Ident))...};
}

// Made before any code runs, so that a take costs no guard. Nodes compare addresses only, so a
// node freed during static destruction is still safe.
constinit THoles gLoadedHoles = MakeHoles(std::make_index_sequence<256>{});

}  // namespace

void SetProgramDataFolder(std::string folder) { ProgramDataFolderStorage() = std::move(folder); }
const std::string& ProgramDataFolder() { return ProgramDataFolderStorage(); }

// ---- TVarnikClass ----

TVarnikClass::TVarnikClass(std::string name, const TVarnikClass* base, TFactory factory,
                           TVarnikStreamMetadata stream)
    : FName(std::move(name)), FBase(base), FFactory(factory), FStream(std::move(stream)) {}

bool TVarnikClass::InheritsFrom(const TVarnikClass& cls) const {
  for (const TVarnikClass* c = this; c != nullptr; c = c->FBase) {
    if (c == &cls) return true;
  }
  return false;
}

std::int32_t TVarnikClass::ImageIndex() const {
  for (const TVarnikClass* c = this; c != nullptr; c = c->FBase) {
    if (c->FMetadata.ImageIndex != -1) return c->FMetadata.ImageIndex;
  }
  return -1;
}

void TVarnikClass::SetMetadata(const TVarnikClassMetadata& metadata) const {
  if (metadata.ImageIndex != -1) FMetadata.ImageIndex = metadata.ImageIndex;
  if (metadata.HelpClassID != -1) FMetadata.HelpClassID = metadata.HelpClassID;
}

std::int32_t TVarnikClass::HelpClassID() const {
  for (const TVarnikClass* c = this; c != nullptr; c = c->FBase) {
    if (c->FMetadata.HelpClassID != -1) return c->FMetadata.HelpClassID;
  }
  return -1;
}

const TVarnikStreamMetadata* TVarnikClass::NamedStreamIdentifier() const {
  for (const TVarnikClass* c = this; c != nullptr; c = c->FBase) {
    if (!c->FStream.StreamIdentifier.STM_ID.empty()) return &c->FStream;
  }
  return nullptr;
}

const TVarnikStreamMetadata* TVarnikClass::NamedStreamVersions() const {
  for (const TVarnikClass* c = this; c != nullptr; c = c->FBase) {
    const TVarnikStreamMetadata& stream = c->FStream;
    if (stream.LastLegacyMajor != -1 || stream.FirstUnicodeMajor != 0 || stream.LegacyStringMode != 0) return &stream;
  }
  return nullptr;
}

std::unique_ptr<TG_Varnik> TVarnikClass::CreateEmpty(TG_Varnik* parent) const {
  if (FFactory == nullptr) throw std::logic_error("Abstract class cannot be created: " + FName);
  std::unique_ptr<TG_Varnik> object = FFactory(*this);
  object->ParentVarnik = parent;
  return object;
}

std::unique_ptr<TG_Varnik> TVarnikClass::Create() const {
  std::unique_ptr<TG_Varnik> object = CreateEmpty(nullptr);
  object->DoCreate();
  return object;
}

std::unique_ptr<TG_Varnik> TVarnikClass::CreateRoot() const {
  std::unique_ptr<TG_Varnik> object = Create();
  object->InitHelp();
  return object;
}

std::unique_ptr<TG_Varnik> TVarnikClass::CreateRuntime(TG_Varnik* parent) const {
  std::unique_ptr<TG_Varnik> object = CreateRoot();
  object->ParentVarnik = parent;
  return object;
}

std::unique_ptr<TG_Varnik> TVarnikClass::CreateWithParent(TG_Varnik* parent) const {
  std::unique_ptr<TG_Varnik> object = CreateEmpty(parent);
  object->DoCreate();
  object->InitHelp();
  return object;
}

std::unique_ptr<TG_Varnik> TVarnikClass::CreateLoaded(TG_VarnikLoaded& node,
                                                      TG_Varnik* parent) const {
  std::unique_ptr<TG_Varnik> object = CreateEmpty(parent);
  object->DoCreateLoaded(node, parent);
  return object;
}

// ---- TG_Varnik: construction ----

TG_Varnik::TG_Varnik() { FItemType = kItemTypeObject; }

TG_Varnik::~TG_Varnik() {
  FreeAll();
  FreeRuntime();
}

const TVarnikClass& TG_Varnik::StaticVarnikClass() {
  static const TVarnikClass info("TG_Varnik", nullptr,
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TG_Varnik>();
                                 });
  return info;
}

const TVarnikClass& TG_Varnik::VarnikClass() const { return StaticVarnikClass(); }

void TG_Varnik::DoCreate() {
  InitProperties();
  InitRuntime();
  AfterInitProperties();
}

void TG_Varnik::DoCreateLoaded(TG_VarnikLoaded& node, TG_Varnik* parent) {
  struct LoadedScope {
    TG_Varnik& object;
    ~LoadedScope() {
      object.FLoadedVarnik = nullptr;
      object.FTakesLoadedItems = false;
    }
  } scope{*this};
  FLoadedVarnik = &node;
  FTakesLoadedItems = !ReadsLoadedNode();
  ParentVarnik = parent;
  FItems.reserve(FItems.size() + node.FItems.size());
  InitProperties();
  InitRuntime();
  AfterTGLoad();
  AfterInitProperties();
  InitHelp();
}

std::unique_ptr<TG_Varnik> TG_Varnik::CreateRuntimeClass(const TVarnikClass& cls) {
  return cls.CreateWithParent(this);
}

std::unique_ptr<TG_Varnik> TG_Varnik::CreateRootClassCopy() const {
  std::unique_ptr<TG_Varnik> copy = VarnikClass().CreateEmpty(nullptr);
  copy->InitRuntime();
  copy->AssignClass(this);
  return copy;
}

void TG_Varnik::FreeMySelf() {
  if (ParentVarnik != nullptr) ParentVarnik->FreeI(this);
}

// ---- Item list ----

TG_Object* TG_Varnik::At(std::int32_t index) const {
  CheckIndex(index, Count());
  return FItems[static_cast<std::size_t>(index)];
}

std::int32_t TG_Varnik::IndexOf(const TG_Object* item) const {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i] == item) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Insert without the null check, inlined into the loading paths, which never hold a null item
// nor one that stands in another list.
inline TG_Object* TG_Varnik::Append(std::unique_ptr<TG_Object> item) {
  TG_Object* raw = item.get();
  Adopt(*raw);
  const auto position = static_cast<std::int32_t>(FItems.size());
  FItems.push_back(std::move(item));
  if (FIdentIndex) [[unlikely]] NoteAppended(*raw, position);
  return raw;
}

// A fully scanned list stays so; a partly scanned one reaches the new item on its next scan.
void TG_Varnik::NoteAppended(const TG_Object& item, std::int32_t position) {
  if (FIdentIndexValid && FIdentIndex->Scanned == position) {
    if (FIdentIndex->First[item.Ident()] < 0) FIdentIndex->First[item.Ident()] = position;
    FIdentIndex->Scanned = position + 1;
  }
}

TG_Object* TG_Varnik::Insert(std::unique_ptr<TG_Object> item) {
  if (!item) throw std::invalid_argument("A null item cannot be inserted");
  AdoptShared(*item);
  return Append(std::move(item));
}

TG_Object* TG_Varnik::AtInsert(std::int32_t index, std::unique_ptr<TG_Object> item) {
  if (index == Count()) return Insert(std::move(item));
  CheckIndex(index, Count());
  if (!item) throw std::invalid_argument("A null item cannot be inserted");
  TG_Object* raw = item.get();
  AdoptShared(*raw);
  FItems.insert(static_cast<std::size_t>(index), std::move(item));
  InvalidateIdentIndex();
  return raw;
}

std::unique_ptr<TG_Object> TG_Varnik::Release(std::size_t index) {
  std::unique_ptr<TG_Object> item = FItems.erase(index);
  item->FOwner = nullptr;
  InvalidateIdentIndex();
  return item;
}

std::unique_ptr<TG_Object> TG_Varnik::AtDelete(std::int32_t index) {
  CheckIndex(index, Count());
  return Release(static_cast<std::size_t>(index));
}

std::unique_ptr<TG_Object> TG_Varnik::Delete(const TG_Object* item) {
  const std::int32_t index = IndexOf(item);
  if (index < 0) return nullptr;
  return Release(static_cast<std::size_t>(index));
}

std::vector<std::unique_ptr<TG_Object>> TG_Varnik::DeleteAll() {
  std::vector<std::unique_ptr<TG_Object>> items = FItems.ReleaseAll();
  for (const auto& item : items) item->FOwner = nullptr;
  FSharesItems = false;
  InvalidateIdentIndex();
  return items;
}

void TG_Varnik::AtFree(std::int32_t index) { AtDelete(index); }

void TG_Varnik::FreeI(const TG_Object* item) { Delete(item); }

void TG_Varnik::FreeAll() {
  const TItemFreeBatch batch;
  TItemList items = std::move(FItems);
  FSharesItems = false;
  InvalidateIdentIndex();
  items.clear();
}

void TG_Varnik::Exchange(std::int32_t index1, std::int32_t index2) {
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  FItems.Swap(static_cast<std::size_t>(index1), static_cast<std::size_t>(index2));
  InvalidateIdentIndex();
}

void TG_Varnik::MoveItem(std::int32_t curIndex, std::int32_t newIndex) {
  CheckIndex(curIndex, Count());
  CheckIndex(newIndex, Count());
  if (curIndex == newIndex) return;
  const auto current = static_cast<std::size_t>(curIndex);
  const auto target = static_cast<std::size_t>(newIndex);
  if (current < target) {
    FItems.Rotate(current, current + 1, target + 1);
  } else {
    FItems.Rotate(target, current, current + 1);
  }
  InvalidateIdentIndex();
}

bool TG_Varnik::ExchangeList(std::int32_t destIndex, const std::vector<std::int32_t>& moveList,
                             std::int32_t& movedIdx) {
  const std::int32_t count = Count();
  if (moveList.empty() || count == 0 || destIndex < 0) return false;
  std::int32_t target = destIndex;
  const bool behindLast = destIndex > count - 1;
  if (behindLast) target = count - 1;

  // An index out of range or named twice would put an item twice into the list (and free it
  // twice later): such a list is refused like one that holds the target.
  std::vector<bool> moved(static_cast<std::size_t>(count), false);
  for (const std::int32_t index : moveList) {
    if (index < 0 || index >= count || index == target || moved[static_cast<std::size_t>(index)]) {
      return false;
    }
    moved[static_cast<std::size_t>(index)] = true;
  }

  std::vector<std::int32_t> order;
  order.reserve(static_cast<std::size_t>(count));
  std::vector<bool> taken(static_cast<std::size_t>(count), false);
  auto take = [&](std::int32_t index) {
    order.push_back(index);
    taken[static_cast<std::size_t>(index)] = true;
  };
  for (std::int32_t i = 0; i < target; ++i) {
    if (!moved[static_cast<std::size_t>(i)]) take(i);
  }
  if (behindLast) take(target);
  const auto firstMoved = static_cast<std::int32_t>(order.size());
  for (const std::int32_t index : moveList) take(index);
  for (std::int32_t i = 0; i < count; ++i) {
    if (!taken[static_cast<std::size_t>(i)]) take(i);
  }

  FItems.Reorder(order);
  InvalidateIdentIndex();
  movedIdx = firstMoved;
  return true;
}

void TG_Varnik::RebuildIdentIndex() const {
  if (!FIdentIndex) FIdentIndex = std::make_unique<TIdentIndex>();
  FIdentIndex->First.fill(-1);
  FIdentIndex->Scanned = 0;
  FIdentIndexValid = true;
}

// Inline: every declaration of a loaded object asks its node, and every read by ident its
// object, mostly a short one.
inline std::int32_t TG_Varnik::IndexOfIdent(std::int32_t ident) const {
  if (ident < 0 || ident > 255) return -1;
  if (FSharesItems) [[unlikely]]
    return IndexOfIdentByItems(ident);
  if (Count() <= kLinearLookupLimit) return FItems.Find(static_cast<std::uint8_t>(ident));
  return IndexOfIdentInLongList(ident);
}

std::int32_t TG_Varnik::IndexOfIdentByItems(std::int32_t ident) const {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i]->Ident() == ident) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void TG_Varnik::NoteSharedItem(TG_Object& item) {
  FSharesItems = true;
  item.FOwner->FSharesItems = true;
}

// Mostly the item just appended or declared: the search runs from the back.
void TG_Varnik::NoteIdentChanged(const TG_Object& item) {
  for (std::size_t i = FItems.size(); i-- > 0;) {
    if (FItems[i] == &item) {
      FItems.IdentChanged(i);
      break;
    }
  }
  InvalidateIdentIndex();
}

std::int32_t TG_Varnik::IndexOfIdentInLongList(std::int32_t ident) const {
  if (!FIdentIndexValid) RebuildIdentIndex();
  std::array<std::int32_t, 256>& index = FIdentIndex->First;
  if (index[static_cast<std::size_t>(ident)] >= 0) return index[static_cast<std::size_t>(ident)];
  // The list is scanned only as far as the first item asked for: a collection of many members
  // is asked for its leading items, and a full walk would touch every member.
  std::int32_t& scanned = FIdentIndex->Scanned;
  while (scanned < Count()) {
    const std::int32_t position = scanned++;
    const std::uint8_t found = FItems.IdentAt(static_cast<std::size_t>(position));
    if (index[found] < 0) index[found] = position;
    if (found == ident) return position;
  }
  return -1;
}

TG_Object* TG_Varnik::GetObject(std::int32_t objectIdent) const {
  const std::int32_t index = IndexOfIdent(objectIdent);
  return index < 0 ? nullptr : FItems[static_cast<std::size_t>(index)];
}

void TG_Varnik::FreeObject(std::int32_t objectIdent) {
  const std::int32_t index = IndexOfIdent(objectIdent);
  if (index >= 0) Release(static_cast<std::size_t>(index));
}

std::unique_ptr<TG_Object> TG_Varnik::DeleteChildObject(std::int32_t objectIdent) {
  const std::int32_t index = IndexOfIdent(objectIdent);
  if (index < 0) return nullptr;
  return Release(static_cast<std::size_t>(index));
}

void TG_Varnik::SetSortIDsByOrder() {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (TG_Varnik* child = FItems[i]->AsVarnik()) child->SortID = static_cast<std::int32_t>(i + 1);
  }
}

// ---- Copying ----

void TG_Varnik::AssignClass(const TG_Varnik* source) {
  if (source == nullptr || source == this) return;
  AssignClassItems(*source);
  SetClassFileName(source->GetClassFileName());
}

void TG_Varnik::AssignClassItems(const TG_Varnik& source) {
  FreeAll();
  for (const auto& item : source.FItems) {
    if (const TG_Property* property = item->AsProperty()) {
      Insert(property->Clone());
    } else if (const TG_Varnik* child = item->AsVarnik()) {
      auto* copy = InsertItem(child->VarnikClass().CreateEmpty(this));
      copy->InitRuntime();
      copy->SetIdent(child->Ident());
      copy->SortID = child->SortID;
      copy->SetClassFileName(child->GetClassFileName());
      copy->AssignClassItems(*child);
    }
  }
  AssignRuntime(source);
  AfterInitProperties();
  InitHelp();
}

void TG_Varnik::AssignProperties(const TG_Varnik* source) {
  if (source == nullptr || source == this) return;
  const std::size_t count = std::min(FItems.size(), source->FItems.size());
  for (std::size_t i = 0; i < count; ++i) {
    const TG_Object& from = *source->FItems[i];
    TG_Object& to = *FItems[i];
    if (const TG_Property* fromProperty = from.AsProperty()) {
      TG_Property* toProperty = to.AsProperty();
      if (toProperty != nullptr && toProperty->Kind() == fromProperty->Kind()) {
        toProperty->AssignValue(*fromProperty);
      }
    } else if (const TG_Varnik* fromChild = from.AsVarnik()) {
      if (TG_Varnik* toChild = to.AsVarnik()) toChild->AssignProperties(fromChild);
    }
  }
}

// ---- Class stream ----

std::uint16_t TG_Varnik::GetVarnikClassRegGUID() const {
  const TVarnikClass& cls = VarnikClass();
  if (cls.IsRegistered()) return cls.ClassID();
  return VarnikClassRegistry().GetVarnikClassGUID(cls.Name());
}

void TG_Varnik::TGStore(TSWriter& writer) {
  BeforeTGStore();
  try {
    if (IVarnikChangeTracker* tracker = ChangeTrackerOf(*this);
        tracker != nullptr && tracker->Modified()) {
      tracker->DoCommit();
    }
    writer.WriteByte(kItemTypeObject);
    writer.WriteByte(FIdent);
    writer.WriteWord16(GetVarnikClassRegGUID());
    writer.WriteWord32(static_cast<std::uint32_t>(FItems.size()));
    for (const auto& item : FItems) item->TGStore(writer);
  } catch (...) {
    AfterTGStore();
    throw;
  }
  AfterTGStore();
}

void TG_Varnik::TGLoad(TSReader& /*reader*/) {}

void TG_Varnik::LoadFromReader(TSReader& reader) {
  if (reader.ReadByte() != kItemTypeObject) throw EVarnikError::CreateRes(kMsgBadBlock);
  auto node = std::make_unique<TG_VarnikLoaded>();
  node->DoCreate();
  struct LoadedScope {
    TG_Varnik& object;
    ~LoadedScope() {
      object.FLoadedVarnik = nullptr;
      object.FTakesLoadedItems = false;
    }
  } scope{*this};
  FLoadedVarnik = node.get();
  node->TGLoad(reader);
  FTakesLoadedItems = !ReadsLoadedNode();
  FreeAll();
  FItems.reserve(node->FItems.size());
  InitProperties();
  AfterTGLoad();
  AfterInitProperties();
  InitHelp();
}

void TG_Varnik::InitHelp() {
  if (const std::int32_t helpClassID = VarnikClass().HelpClassID(); helpClassID != -1) FHelpClassID = helpClassID;
}

void TG_Varnik::GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const {
  const TVarnikStreamMetadata* stream = VarnikClass().NamedStreamIdentifier();
  idf = stream != nullptr ? stream->StreamIdentifier : TSTMIdf{};
  oldStreamClassID = stream != nullptr ? stream->OldStreamClassID : 0;
}

TG_Varnik::TStreamVersions TG_Varnik::StreamVersions() const {
  const TVarnikStreamMetadata* stream = VarnikClass().NamedStreamVersions();
  if (stream == nullptr) return {};
  return {.LastLegacyMajor = stream->LastLegacyMajor,
          .FirstUnicodeMajor = stream->FirstUnicodeMajor,
          .LegacyStringMode = stream->LegacyStringMode};
}

void TG_Varnik::SaveVarnikClassToStream(TVarnikStream& stream) {
  TSWriter writer(stream);
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  if (!idf.STM_ID.empty()) {
    writer.WriteInt16(oldStreamClassID);
    writer.WriteSTM_ID(idf.STM_ID);
    writer.WriteByte(idf.STM_SVHi);
    writer.WriteByte(idf.STM_SVLo);
  }
  TGStore(writer);
}

// ---- TG_VarnikLoaded ----

VARNIK_CLASS_DEFINE(TG_VarnikLoaded, TG_Varnik, "TG_VarnikLoaded")

TG_VarnikLoaded::TG_VarnikLoaded() { FItemType = kItemTypeLoadedNode; }

void TG_VarnikLoaded::TGLoad(TSReader& reader) { LoadNode(reader, 1); }

void TG_VarnikLoaded::LoadNode(TSReader& reader, int depth) {
  if (depth > kMaxLoadedDepth) throw EVarnikError::CreateRes(kMsgBadBlock);
  SetIdent(reader.ReadByte());
  LoadedVarnikClassID = reader.ReadWord16();
  const std::int32_t count = reader.ReadInt32();
  if (count <= 0) return;
  // Every item takes at least its type and ident bytes: a larger count is a truncated stream.
  reader.Require(static_cast<std::int64_t>(count) * 2);
  // Room for small objects at once; larger lists grow as their items really arrive, so that
  // nested counts that lie cannot reserve memory the stream does not fill.
  FItems.reserve(static_cast<std::size_t>(std::min(count, kReservedLoadedItems)));
  // Nobody looks the node up while it is read: the items go in without the index's upkeep.
  InvalidateIdentIndex();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t type = reader.ReadByte();
    std::unique_ptr<TG_Object> item;
    if (type == kItemTypeObject) {
      auto child = std::make_unique<TG_VarnikLoaded>();
      child->LoadNode(reader, depth + 1);
      item = std::move(child);
    } else {
      item = LoadPropertyOfType(type, reader);
      if (!item) throw EVarnikError::CreateRes(kMsgBadBlock);
    }
    Adopt(*item);
    FItems.push_back(std::move(item));
  }
}

TG_VarnikLoaded::~TG_VarnikLoaded() {
  // The shared holes are not the node's to free.
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (IsHole(FItems[i])) FItems.Forget(i);
  }
}

bool TG_VarnikLoaded::IsHole(const TG_Object* item) {
  const auto address = reinterpret_cast<std::uintptr_t>(item);
  return address >= reinterpret_cast<std::uintptr_t>(gLoadedHoles.data()) &&
         address < reinterpret_cast<std::uintptr_t>(gLoadedHoles.data() + gLoadedHoles.size());
}

std::unique_ptr<TG_Object> TG_VarnikLoaded::TakeItem(std::int32_t index) {
  const auto position = static_cast<std::size_t>(index);
  // The hole has the item's ident: the node's idents and ident index stay right.
  std::unique_ptr<TG_Object> item = FItems.Exchange(position, &gLoadedHoles[FItems[position]->Ident()]);
  Disown(*item);
  return item;
}

void TG_VarnikLoaded::AssignRuntime(const TG_Varnik& source) {
  if (const TG_VarnikLoaded* node = source.AsLoadedNode())
    LoadedVarnikClassID = node->LoadedVarnikClassID;
}

// ---- Declaration ----

bool TG_Varnik::InitProperty(TPropertyKind kind, std::int32_t propertyIdent) {
  if (FLoadedVarnik != nullptr) {
    const std::int32_t index = FLoadedVarnik->IndexOfIdent(propertyIdent);
    if (index >= 0) {
      // A hole answers 0 and an object its own type: neither is taken.
      const TG_Object& item = *FLoadedVarnik->FItems[static_cast<std::size_t>(index)];
      if (item.ItemType() == static_cast<std::uint8_t>(kind)) {
        Append(FTakesLoadedItems ? FLoadedVarnik->TakeItem(index)
                                 : static_cast<const TG_Property&>(item).Clone());
        return false;
      }
    }
  }
  std::unique_ptr<TG_Property> property = CreateProperty(kind);
  property->SetIdent(static_cast<std::uint8_t>(propertyIdent));
  Insert(std::move(property));
  return true;
}

bool TG_Varnik::InitVarnikClass(const TVarnikClass& cls, std::int32_t classIdent,
                                std::int32_t sortID) {
  const auto ident = static_cast<std::uint8_t>(classIdent);
  TG_Varnik* child = nullptr;
  bool isNew = true;
  TG_Object* loaded = FLoadedVarnik != nullptr ? FLoadedVarnik->GetObject(ident) : nullptr;
  if (loaded != nullptr && loaded->ItemType() == kItemTypeLoadedNode) {
    auto* node = static_cast<TG_VarnikLoaded*>(loaded);
    child = InsertItem(cls.CreateLoaded(*node, this));
    child->SetIdent(ident);
    isNew = false;
  } else {
    std::unique_ptr<TG_Varnik> created = cls.CreateWithParent(this);
    created->SetIdent(ident);
    child = InsertItem(std::move(created));
    child->InitHelp();
  }
  if (sortID != -1) child->SortID = sortID;
  return isNew;
}

TG_VarnikLoaded* TG_Varnik::FindLoadedChildNode(std::uint8_t ident) const {
  if (FLoadedVarnik == nullptr) return nullptr;
  // The first item with the ident is found through the index; property items that share the
  // ident are passed over from there.
  const std::int32_t first = FLoadedVarnik->IndexOfIdent(ident);
  if (first < 0) return nullptr;
  const auto& items = FLoadedVarnik->FItems;
  for (std::size_t i = static_cast<std::size_t>(first); i < items.size(); ++i) {
    if (items[i]->Ident() == ident && items[i]->ItemType() == kItemTypeLoadedNode)
      return static_cast<TG_VarnikLoaded*>(items[i]);
  }
  return nullptr;
}

TG_Varnik* TG_Varnik::InitVariantVarnikClass(std::int32_t classIdent) {
  const auto ident = static_cast<std::uint8_t>(classIdent);
  if (TG_VarnikLoaded* node = FindLoadedChildNode(ident)) {
    const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(node->LoadedVarnikClassID);
    if (cls != nullptr && !cls->IsAbstract()) {
      TG_Varnik* child = InsertItem(cls->CreateLoaded(*node, this));
      child->SetIdent(ident);
      return child;
    }
  }
  std::unique_ptr<TG_Varnik> plain = TG_Varnik::StaticVarnikClass().CreateWithParent(this);
  plain->SetIdent(ident);
  return InsertItem(std::move(plain));
}

void TG_Varnik::LoadClassCollection(const TVarnikClass& cls) {
  if (FLoadedVarnik == nullptr) return;
  const bool anyClass = &cls == &TG_Varnik::StaticVarnikClass();
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  std::int32_t taken = 0;
  // Members mostly share one class ID: the registry is asked again only when it changes.
  std::uint16_t lastID = 0;
  const TVarnikClass* lastClass = nullptr;
  bool lastKnown = false;
  TG_VarnikLoaded& loaded = *FLoadedVarnik;
  for (std::int32_t index = 0; index < loaded.Count(); ++index) {
    TG_Object& item = *loaded.FItems[static_cast<std::size_t>(index)];
    if (item.ItemType() != kItemTypeLoadedNode) continue;
    auto* node = static_cast<TG_VarnikLoaded*>(&item);
    if (!lastKnown || node->LoadedVarnikClassID != lastID) {
      lastID = node->LoadedVarnikClassID;
      lastClass = registry.GetVarnikClass(lastID);
      lastKnown = true;
    }
    const TVarnikClass* stored = lastClass;
    if (stored == nullptr || stored->IsAbstract()) continue;
    if (!anyClass && stored != &cls) {
      // A member class this process was not given is registered as a placeholder under the
      // same name: the declared class builds the member, as InitVarnikClass does for a single
      // child, instead of dropping it with its data.
      if (stored->Name() != cls.Name()) continue;
      stored = &cls;
    }
    std::unique_ptr<TG_Varnik> created = stored->CreateLoaded(*node, this);
    TG_Varnik* member = created.get();
    Append(std::move(created));
    member->SetIdent(0);
    member->SortID = ++taken;
    // Each member's node is freed once the member is built, so that a large collection is never
    // held twice. A named child (ident other than 0) may still be declared after the
    // collection and keeps its node.
    if (FTakesLoadedItems && node->Ident() == 0) loaded.TakeItem(index);
  }
}

void TG_Varnik::InitPropertyCollection(TPropertyKind kind) {
  if (FLoadedVarnik == nullptr) return;
  TG_VarnikLoaded& loaded = *FLoadedVarnik;
  for (std::int32_t index = 0; index < loaded.Count(); ++index) {
    const TG_Object& item = *loaded.FItems[static_cast<std::size_t>(index)];
    if (item.ItemType() != static_cast<std::uint8_t>(kind)) continue;
    Append(FTakesLoadedItems ? loaded.TakeItem(index)
                             : static_cast<const TG_Property&>(item).Clone());
  }
}

TG_Property* TG_Varnik::AddPropertyCollectionItem(TPropertyKind kind, std::int32_t index) {
  std::unique_ptr<TG_Property> property = CreateProperty(kind);
  TG_Property* raw = property.get();
  if (index == -1) {
    Insert(std::move(property));
  } else {
    AtInsert(index, std::move(property));
  }
  return raw;
}

bool TG_Varnik::LoaderHasClass(std::int32_t classIdent) const {
  return FLoadedVarnik != nullptr &&
         FLoadedVarnik->GetObject(static_cast<std::uint8_t>(classIdent)) != nullptr;
}

// ---- Replacing and resetting ----

void TG_Varnik::SetObject(std::int32_t objectIdent, std::unique_ptr<TG_Object> newObject) {
  FreeObject(objectIdent);
  if (!newObject) return;
  TG_Varnik* child = newObject->AsVarnik();
  if (child != nullptr) child->ParentVarnik = this;
  newObject->SetIdent(static_cast<std::uint8_t>(objectIdent));
  Insert(std::move(newObject));
  if (child != nullptr) child->InitHelp();
}

TG_Varnik* TG_Varnik::ResetVarnikClass(const TVarnikClass& cls, std::int32_t objectIdent) {
  std::unique_ptr<TG_Varnik> object = cls.Create();
  TG_Varnik* raw = object.get();
  SetObject(objectIdent, std::move(object));
  return raw;
}

void TG_Varnik::ReInsertObject(std::unique_ptr<TG_Object> object) { Insert(std::move(object)); }

void TG_Varnik::ResetProperties() {
  FreeAll();
  InitProperties();
  AfterInitProperties();
  InitHelp();
}

// ---- Access by ident ----

// The first item with the ident when it is a property item: what every read by ident reads.
inline TG_Property* TG_Varnik::PropertyOf(std::int32_t propertyIdent) const {
  const std::int32_t index = IndexOfIdent(propertyIdent);
  if (index < 0) return nullptr;
  TG_Object* item = FItems[static_cast<std::size_t>(index)];
  return IsPropertyItemType(item->ItemType()) ? static_cast<TG_Property*>(item) : nullptr;
}

TG_Property* TG_Varnik::FindProperty(std::int32_t propertyIdent) const { return PropertyOf(propertyIdent); }

namespace {

// What a typed read converts where it has no direct form: the item's variant, or the integer 0
// for a missing item.
TVarValue VariantOf(const TG_Property* property) {
  return property != nullptr ? property->GetVariantValue() : TVarValue(std::int32_t{0});
}

template <TPropertyKind K, class TValue>
const TValue& StoredValue(const TG_Property& property) {
  return static_cast<const TG_ValueProperty<K, TValue>&>(property).Value;
}

// Calls read with the stored value of an item of a number kind and gives its answer; false for
// the other kinds.
template <class F>
bool ReadNumber(const TG_Property* property, F&& read) {
  if (property == nullptr) return false;
  using K = TPropertyKind;
  switch (static_cast<K>(property->ItemType())) {
    case K::Byte: return read(StoredValue<K::Byte, std::uint8_t>(*property));
    case K::Int16: return read(StoredValue<K::Int16, std::int16_t>(*property));
    case K::Int32: return read(StoredValue<K::Int32, std::int32_t>(*property));
    case K::Word16: return read(StoredValue<K::Word16, std::uint16_t>(*property));
    case K::Word32: return read(StoredValue<K::Word32, std::uint32_t>(*property));
    case K::UInt64: return read(StoredValue<K::UInt64, std::uint64_t>(*property));
    case K::Real: return read(StoredValue<K::Real, double>(*property));
    case K::DateTime: return read(StoredValue<K::DateTime, double>(*property));
    case K::Time: return read(StoredValue<K::Time, double>(*property));
    default: return false;
  }
}

// The typed reads below give what the item's variant converted gives, without the variant:
// an integer kind as the integer T when it lies inside T (outside, the variant raises), a
// number kind as a double or a Boolean, a text kind as its text. Every other case, a real read
// as an integer (rounded by the variant's rule) among them, takes the variant.
template <class T>
bool ReadInteger(const TG_Property* property, T& value) {
  return ReadNumber(property, [&value](auto stored) {
    if constexpr (std::is_floating_point_v<decltype(stored)>) {
      return false;
    } else {
      if (!std::in_range<T>(stored)) return false;
      value = static_cast<T>(stored);
      return true;
    }
  });
}

template <class T>
T IntegerOf(const TG_Property* property, T (TVarValue::*convert)() const) {
  T value{};
  return ReadInteger(property, value) ? value : (VariantOf(property).*convert)();
}

double RealOf(const TG_Property* property) {
  double value = 0;
  const bool read = ReadNumber(property, [&value](auto stored) {
    value = static_cast<double>(stored);
    return true;
  });
  return read ? value : VariantOf(property).AsDouble();
}

bool BooleanOf(const TG_Property* property) {
  bool value = false;
  const bool read = ReadNumber(property, [&value](auto stored) {
    value = stored != 0;
    return true;
  });
  return read ? value : VariantOf(property).AsBoolean();
}

std::string TextOf(const TG_Property* property) {
  if (property != nullptr) {
    if (property->ItemType() == static_cast<std::uint8_t>(TPropertyKind::String))
      return static_cast<const TG_PropertyString*>(property)->Value;
    if (property->ItemType() == static_cast<std::uint8_t>(TPropertyKind::Memo))
      return StoredValue<TPropertyKind::Memo, std::string>(*property);
  }
  return VariantOf(property).AsString();
}

}  // namespace

TVarValue TG_Varnik::GetPropertyValueVariant(std::int32_t propertyIdent) const {
  const TG_Property* property = FindProperty(propertyIdent);
  return property != nullptr ? property->GetVariantValue() : TVarValue::Null();
}

void TG_Varnik::SetPropertyValue(std::int32_t propertyIdent, const TVarValue& value) {
  TG_Property* property = FindProperty(propertyIdent);
  if (property == nullptr) return;
  if (value.VarType() == TVarType::Boolean) {
    property->SetVariantValue(TVarValue(static_cast<std::uint8_t>(value.AsBoolean() ? 1 : 0)));
  } else {
    property->SetVariantValue(value);
  }
}

TVarValue TG_Varnik::GetPropertyValueEnum(std::int32_t propertyIdent) const {
  return VariantOf(PropertyOf(propertyIdent));
}

void TG_Varnik::SetPropertyValueEnum(std::int32_t propertyIdent, const TVarValue& value) {
  SetPropertyValue(propertyIdent, value);
}

std::string TG_Varnik::GetPVString(std::int32_t propertyIdent) const {
  return TextOf(PropertyOf(propertyIdent));
}
void TG_Varnik::SetPVString(std::int32_t propertyIdent, std::string_view value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::string TG_Varnik::GetPVPathString(std::int32_t propertyIdent) const {
  return ExpandProgramDataFolder(GetPVString(propertyIdent));
}

std::string ExpandProgramDataFolder(std::string_view text) {
  const std::string& folder = ProgramDataFolder();
  const std::string upper = UpperCaseAscii(text);
  const std::string placeholder(kProgramDataPlaceholder);
  const bool withDelimiter = upper.find(placeholder + '\\') != std::string::npos ||
                             upper.find(placeholder + '/') != std::string::npos;
  return ReplaceAllIgnoreCase(text, placeholder,
                              withDelimiter ? ExcludeTrailingPathDelimiter(folder) : folder);
}

void TG_Varnik::SetPVPathString(std::int32_t propertyIdent, std::string_view value) {
  const std::string& folder = ProgramDataFolder();
  // Without a folder there is nothing to fold: a bare delimiter would replace every one.
  if (folder.empty()) {
    SetPVString(propertyIdent, value);
    return;
  }
  const std::string withDelimiter = IncludeTrailingPathDelimiter(folder);
  SetPVString(propertyIdent,
              ReplaceAllIgnoreCase(value, withDelimiter,
                                   std::string(kProgramDataPlaceholder) + withDelimiter.back()));
}

std::uint8_t TG_Varnik::GetPVByte(std::int32_t propertyIdent) const {
  return static_cast<std::uint8_t>(IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsInt32));
}
void TG_Varnik::SetPVByte(std::int32_t propertyIdent, std::uint8_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

bool TG_Varnik::GetPVBoolean(std::int32_t propertyIdent) const {
  return BooleanOf(PropertyOf(propertyIdent));
}
void TG_Varnik::SetPVBoolean(std::int32_t propertyIdent, bool value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::uint16_t TG_Varnik::GetPVWord16(std::int32_t propertyIdent) const {
  return static_cast<std::uint16_t>(IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsInt32));
}
void TG_Varnik::SetPVWord16(std::int32_t propertyIdent, std::uint16_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::uint32_t TG_Varnik::GetPVWord32(std::int32_t propertyIdent) const {
  return static_cast<std::uint32_t>(IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsInt64));
}
void TG_Varnik::SetPVWord32(std::int32_t propertyIdent, std::uint32_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::uint64_t TG_Varnik::GetPVUInt64(std::int32_t propertyIdent) const {
  return IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsUInt64);
}
void TG_Varnik::SetPVUInt64(std::int32_t propertyIdent, std::uint64_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::int16_t TG_Varnik::GetPVInt16(std::int32_t propertyIdent) const {
  return static_cast<std::int16_t>(IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsInt32));
}
void TG_Varnik::SetPVInt16(std::int32_t propertyIdent, std::int16_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::int32_t TG_Varnik::GetPVInt32(std::int32_t propertyIdent) const {
  return IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsInt32);
}
void TG_Varnik::SetPVInt32(std::int32_t propertyIdent, std::int32_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

std::int64_t TG_Varnik::GetPVInt64(std::int32_t propertyIdent) const {
  return IntegerOf(PropertyOf(propertyIdent), &TVarValue::AsInt64);
}
void TG_Varnik::SetPVInt64(std::int32_t propertyIdent, std::int64_t value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

double TG_Varnik::GetPVReal(std::int32_t propertyIdent) const {
  return RealOf(PropertyOf(propertyIdent));
}
void TG_Varnik::SetPVReal(std::int32_t propertyIdent, double value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

double TG_Varnik::GetPVTDateTime(std::int32_t propertyIdent) const {
  return RealOf(PropertyOf(propertyIdent));
}
void TG_Varnik::SetPVTDateTime(std::int32_t propertyIdent, double value) {
  SetPropertyValue(propertyIdent, TVarValue::FromDate(value));
}

double TG_Varnik::GetPVTTime(std::int32_t propertyIdent) const {
  return RealOf(PropertyOf(propertyIdent));
}
void TG_Varnik::SetPVTTime(std::int32_t propertyIdent, double value) {
  SetPropertyValue(propertyIdent, TVarValue(value));
}

void TG_Varnik::SetPVBoolean_ExclusiveInCollection(std::int32_t propertyIdent, bool value) {
  if (ParentVarnik == nullptr) return;
  if (!value) {
    SetPVBoolean(propertyIdent, false);
    TreeViewUI_RefreshImage();
    return;
  }
  for (const auto& item : ParentVarnik->FItems) {
    TG_Varnik* member = item->AsVarnik();
    if (member == nullptr) continue;
    member->SetPVBoolean(propertyIdent, member == this);
    member->TreeViewUI_RefreshImage();
  }
}

// Option sets are stored in 32-bit items of either sign; bit 31 is an option like the others.
static std::uint32_t OptionBits(const TG_Varnik& object, std::int32_t propId) {
  const TVarValue value = object.GetPropertyValueVariant(propId);
  return value.IsEmpty() ? 0u : static_cast<std::uint32_t>(value.AsInt64());
}

bool TG_Varnik::GetItemOption(std::int32_t propId, std::int32_t option) const {
  const std::uint32_t bits = OptionBits(*this, propId);
  return ((bits >> (static_cast<std::uint32_t>(option) & 31u)) & 1u) != 0;
}

void TG_Varnik::SetItemOption(std::int32_t propId, std::int32_t option, bool value) {
  std::uint32_t bits = OptionBits(*this, propId);
  const std::uint32_t mask = 1u << (static_cast<std::uint32_t>(option) & 31u);
  bits = value ? (bits | mask) : (bits & ~mask);
  const TG_Property* property = FindProperty(propId);
  if (property != nullptr && property->Kind() == TPropertyKind::Word32)
    SetPropertyValue(propId, TVarValue(bits));
  else
    SetPropertyValue(propId, TVarValue(static_cast<std::int32_t>(bits)));
}

void TG_Varnik::PropertyValue2Cyrillic(std::int32_t propertyIdent) {
  TG_Property* property = FindProperty(propertyIdent);
  if (property == nullptr || property->Kind() != TPropertyKind::String) return;
  auto* text = static_cast<TG_PropertyString*>(property);
  text->Value = AnsiToWide(text->FAnsiValue, kCyrillicCodePage);
}

TVarnikStream* TG_Varnik::GetStreamProperty(std::int32_t propertyIdent) const {
  const TG_Property* property = FindProperty(propertyIdent);
  if (property == nullptr || property->Kind() != TPropertyKind::Stream) return nullptr;
  return static_cast<const TG_PropertyStream*>(property)->Data();
}

void TG_Varnik::SetStreamProperty(std::int32_t propertyIdent,
                                  std::unique_ptr<TVarnikStream> value) {
  TG_Property* property = FindProperty(propertyIdent);
  if (property == nullptr || property->Kind() != TPropertyKind::Stream) return;
  static_cast<TG_PropertyStream*>(property)->SetData(std::move(value));
}

void TG_Varnik::PrepareStreamProperty(std::int32_t propertyIdent) {
  TG_Property* property = FindProperty(propertyIdent);
  if (property == nullptr || property->Kind() != TPropertyKind::Stream) return;
  auto* item = static_cast<TG_PropertyStream*>(property);
  if (item->Data() != nullptr) {
    item->Data()->Clear();
  } else {
    item->SetData(std::make_unique<TVarnikStream>());
  }
}

// ---- Virtual operations with a base answer ----

std::int32_t TG_Varnik::GetLanguageID() const {
  return ParentVarnik != nullptr ? ParentVarnik->GetLanguageID() : -1;
}

void TG_Varnik::GetJSONExportPropertyNames(TStringList& list) const { list.Clear(); }

TVarValue TG_Varnik::GetSortValue() const { return TVarValue(SortID); }

TG_Varnik* TG_Varnik::NamedCollectionItems() const {
  TG_Object* item = GetObject(2);
  return item != nullptr ? item->AsVarnik() : nullptr;
}

bool TG_Varnik::CollectionCompareItemID(std::string& id) const {
  id.clear();
  return false;
}

bool TG_Varnik::CanDeleteCollectionItem(TG_Varnik* /*member*/, std::string& messageText) {
  messageText.clear();
  return true;
}

}  // namespace varnik
