// The objects cache, its entry list and its entries: adding, finding and freeing cached objects,
// moving their definitions into the ancestor's cache, and loading objects that are missing.
#include "objects/location/ObjectsCache.h"

#include <functional>
#include <utility>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "core/model/ProjectDefinitions.h"
#include "objects/location/GraphicPreparation.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

// Entries tie location objects, owned or merely referred to, to a list that finds them by project
// and location ID through a hash index. A new object goes through AddHeldEntry, which appends an
// empty entry and then gives it the object; both steps notify the list, so a current index stays
// current. A look-up builds the index when it is not current, and a stale hit makes it rebuild
// once. The cache can then move an object's definitions to an ancestor's shared cache. Index and
// dictionary hold plain pointers, so they are emptied before the entries are freed in bulk.
VARNIK_CLASS_DEFINE(TGClass_LoadedVarnikObject, TG_Varnik, "TGClass_LoadedVarnikObject")
VARNIK_CLASS_DEFINE(TGClass_LoadedVarnikObjects, TG_Varnik, "TGClass_LoadedVarnikObjects")
VARNIK_CLASS_DEFINE(TGClass_VarnikObjectsCache, TG_Varnik, "TGClass_VarnikObjectsCache")

// ---- TGClass_LoadedVarnikObject ----

// The base destructor cannot reach this class's FreeRuntime any more.
TGClass_LoadedVarnikObject::~TGClass_LoadedVarnikObject() { FreeRuntime(); }

// Goes through FreeRuntime first, so an entry initialised again drops its earlier object and
// leaves the index before its pairing flag is reset.
void TGClass_LoadedVarnikObject::InitRuntime() {
  FreeRuntime();
  LinkFounded = false;
}

// ReferTo(nullptr) takes the entry off the object's observers while the object is still alive; the
// local then destroys it at the end of the scope. Calling this again is harmless, as both pointers
// are null by then.
void TGClass_LoadedVarnikObject::FreeRuntime() {
  // The held object goes after the entry left it: its end is not told back to the entry.
  const std::unique_ptr<TGClass_VarnikObject> held = std::move(FHeldObject);
  ReferTo(nullptr);
}

// Without an object the name is empty, so an entry just appended can be asked before it is filled.
std::string TGClass_LoadedVarnikObject::GetUserClassName() const {
  if (FLoadedObject == nullptr) return {};
  if (!FLoadedObject->VOMClassName.empty()) return FLoadedObject->VOMClassName;
  return FLoadedObject->GENDATA_GetLongName();
}

std::int32_t TGClass_LoadedVarnikObject::GetLanguageID() const {
  return FLoadedObject != nullptr ? FLoadedObject->GetLanguageID() : TG_Varnik::GetLanguageID();
}

// The previous object is parked in a local so that it outlives ReferTo, which still has to call
// RemoveIdentityObserver on it. Resetting FHeldObject directly would destroy it while
// FLoadedObject still pointed there. A null AObject leaves the entry empty.
void TGClass_LoadedVarnikObject::SetLoadedObject(std::unique_ptr<TGClass_VarnikObject> AObject) {
  const std::unique_ptr<TGClass_VarnikObject> previous = std::move(FHeldObject);
  FHeldObject = std::move(AObject);
  ReferTo(FHeldObject.get());
}

void TGClass_LoadedVarnikObject::SetLoadedObjectReference(TGClass_VarnikObject* AObject) {
  // A held object passed here goes all the same, and the entry is left without one.
  const std::unique_ptr<TGClass_VarnikObject> previous = std::move(FHeldObject);
  ReferTo(AObject);
}

// The one place where observation moves from one object to another. FLoadedObject already has its
// new value when KeyChanged runs, because the list reads the new key from it; the old key comes
// from the copy kept in the entry.
void TGClass_LoadedVarnikObject::ReferTo(TGClass_VarnikObject* AObject) {
  // Setting the same object again must not register the entry twice as its observer, nor touch the
  // index.
  if (AObject == FLoadedObject) return;
  if (FLoadedObject != nullptr) FLoadedObject->RemoveIdentityObserver(this);
  FLoadedObject = AObject;
  if (FLoadedObject != nullptr) FLoadedObject->AddIdentityObserver(this);
  KeyChanged();
}

// Reports to the list that has the entry indexed, which need not be its parent, and turns to the
// parent only when no list has indexed it.
void TGClass_LoadedVarnikObject::KeyChanged() {
  if (FIndexedIn != nullptr) {
    FIndexedIn->EntryKeyChanged(*this);
  } else if (FLoadedObject != nullptr) {
    // Not indexed yet, as a new entry given its first object: the list it belongs to may take
    // it in. (An entry losing its object has nothing to leave.)
    if (const auto* list = dynamic_cast<const TGClass_LoadedVarnikObjects*>(ParentVarnik))
      list->EntryKeyChanged(*this);
  }
}

// Runs while a new entry normally has no object yet. The list counts the item now, and KeyChanged
// brings in the key once an object is set.
void TGClass_LoadedVarnikObject::AfterAddCollectionItem() {
  if (const auto* list = dynamic_cast<const TGClass_LoadedVarnikObjects*>(ParentVarnik)) list->EntryAppended(*this);
}

void TGClass_LoadedVarnikObject::ObjectIdentityChanged() { KeyChanged(); }

// The object is already going, so it is not asked to remove its observer. KeyChanged can still
// take the entry out of the index, because UnindexEntry uses the key stored in the entry and not
// the object.
void TGClass_LoadedVarnikObject::ObjectFreed() {
  FLoadedObject = nullptr;
  KeyChanged();
}

// Only ownership moves: FLoadedObject and the observation stay, so the entry can still be found by
// its key. HoldVarnikObjectInstance is false afterwards, and FreeRuntime then merely forgets the
// object. Returns null when the entry held nothing.
std::unique_ptr<TGClass_VarnikObject> TGClass_LoadedVarnikObject::ReleaseVarnikObjectInstance() {
  return std::move(FHeldObject);
}

// This accessor and those after it, BuildLinkIdent included, need an entry with an object: they
// dereference FLoadedObject without a test. The list's loops check LoadedObject() before they use
// them.
std::string TGClass_LoadedVarnikObject::ObjectDescriptor() const { return FLoadedObject->ObjectDescriptor(); }
double TGClass_LoadedVarnikObject::Elevation() const { return FLoadedObject->GENDATA_GetElevation(); }
std::string TGClass_LoadedVarnikObject::ObjectINVID() const { return FLoadedObject->INVID_GetLocationINVID(); }
std::string TGClass_LoadedVarnikObject::ObjectPrjID() const { return FLoadedObject->ProjectID(); }
TGClass_ObjectTypeDefinitions* TGClass_LoadedVarnikObject::VarnikObjectDefinitions() const {
  return FLoadedObject->VarnikObjectDefinitions();
}

// AIdent is overwritten in either case and is empty when the result is false. With descriptor "A1"
// and field content "7" it becomes "A1:7".
bool TGClass_LoadedVarnikObject::BuildLinkIdent(std::string_view AFieldName, std::string& AIdent) const {
  AIdent = FLoadedObject->GENDATA_GetFieldContent(AFieldName);
  if (AIdent.empty()) return false;
  AIdent = ObjectDescriptor() + ":" + AIdent;
  return true;
}

// ---- TGClass_LoadedVarnikObjects ----

void TGClass_LoadedVarnikObjects::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_LoadedVarnikObject::StaticVarnikClass();
}

// Entries that outlive the list (taken out and kept) must not reach back into it.
TGClass_LoadedVarnikObjects::~TGClass_LoadedVarnikObjects() { DropIndex(); }

void TGClass_LoadedVarnikObjects::InitRuntime() {
  FIdentDictionary.clear();
  DropIndex();
}

void TGClass_LoadedVarnikObjects::FreeRuntime() {
  FIdentDictionary.clear();
  DropIndex();
}

// Null when the item is not an entry, which is why the loops over the list test the result.
TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::Entry(std::int32_t AIndex) const {
  return dynamic_cast<TGClass_LoadedVarnikObject*>(At(AIndex));
}

TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::AddEntry() {
  return static_cast<TGClass_LoadedVarnikObject*>(AddClassToCollection(TGClass_LoadedVarnikObject::StaticVarnikClass()));
}

// The dictionary and the index go first, since both point at entries that FreeAll destroys.
// DropIndex also clears each indexed entry's FIndexedIn, so entries being destroyed do not call
// back into the list.
void TGClass_LoadedVarnikObjects::FreeEntries() {
  FIdentDictionary.clear();
  DropIndex();
  FreeAll();
  // No entry is left: the empty index is current.
  FIndexedCount = 0;
  FIndexValid = true;
}

// ---- The look-up by project and location ID ----

std::size_t TGClass_LoadedVarnikObjects::TEntryKeyHash::operator()(const TEntryKeyView& AKey) const {
  // The owning key is hashed through this same function, so a look-up with string views reaches
  // the bucket of the stored key without building a string. Overflow wraps, as the arithmetic is
  // unsigned.
  return std::hash<std::string_view>{}(AKey.ProjectID) * 31 + AKey.ObjectID;
}

// Writes through the stored pointers, so it must run while the indexed entries are alive.
// FIndexedCount keeps its old value, which means nothing while FIndexValid is false.
void TGClass_LoadedVarnikObjects::DropIndex() const {
  for (const auto& [key, entry] : FEntryIndex) entry->FIndexedIn = nullptr;
  FEntryIndex.clear();
  FIndexValid = false;
}

// Can run inside a const look-up because the index members are mutable.
void TGClass_LoadedVarnikObjects::RebuildIndex() const {
  DropIndex();
  FEntryIndex.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t i = 0; i < EntryCount(); ++i) {
    TGClass_LoadedVarnikObject* entry = Entry(i);
    if (entry != nullptr && entry->LoadedObject() != nullptr) IndexEntry(*entry);
  }
  // Counts the list's items, not the indexed ones: with 5 items of which 2 have no object, the
  // index holds 3 entries and this is 5. Comparing it with Count() later reveals items added or
  // removed without notice.
  FIndexedCount = Count();
  FIndexValid = true;
}

void TGClass_LoadedVarnikObjects::IndexEntry(TGClass_LoadedVarnikObject& AEntry) const {
  if (const TGClass_LoadedVarnikObjects* previous = AEntry.FIndexedIn) {
    // An entry listed in two lists at once is looked up in the one that took it in last.
    if (previous != this) previous->FIndexValid = false;
    // Also needed when the previous list is this one: without it the multimap would keep a second
    // pair for the same entry.
    previous->UnindexEntry(AEntry);
  }
  const TGClass_VarnikObject& object = *AEntry.LoadedObject();
  // The key is copied into the entry because the object's IDs may change later, and UnindexEntry
  // must then still find the pair under the old key.
  AEntry.FIndexedProjectID = object.ProjectID();
  AEntry.FIndexedObjectID = object.ObjectID();
  FEntryIndex.emplace(TEntryKey{AEntry.FIndexedProjectID, AEntry.FIndexedObjectID}, &AEntry);
  AEntry.FIndexedIn = this;
}

// Several entries may share a key, so the pair is picked by its pointer. Does nothing for an entry
// that this list has not indexed.
void TGClass_LoadedVarnikObjects::UnindexEntry(TGClass_LoadedVarnikObject& AEntry) const {
  if (AEntry.FIndexedIn != this) return;
  const auto [first, last] = FEntryIndex.equal_range(TEntryKeyView{AEntry.FIndexedProjectID, AEntry.FIndexedObjectID});
  for (auto item = first; item != last; ++item) {
    if (item->second == &AEntry) {
      FEntryIndex.erase(item);
      break;
    }
  }
  AEntry.FIndexedIn = nullptr;
}

// Takes over the new count without a rebuild: with 3 items indexed, an append makes Count() 4, 3
// equals 4 - 1, and FIndexedCount becomes 4. An item inserted elsewhere, or a change missed
// earlier, fails the test and leaves the work to the next look-up.
void TGClass_LoadedVarnikObjects::EntryAppended(TGClass_LoadedVarnikObject& AEntry) const {
  // In step only when the index was current before this item came, and it came last.
  if (!FIndexValid || FIndexedCount != Count() - 1 || At(Count() - 1) != &AEntry) {
    FIndexValid = false;
    return;
  }
  FIndexedCount = Count();
  if (AEntry.LoadedObject() != nullptr) IndexEntry(AEntry);
}

void TGClass_LoadedVarnikObjects::EntryKeyChanged(TGClass_LoadedVarnikObject& AEntry) const {
  // Read before UnindexEntry, which resets FIndexedIn.
  const bool indexed = AEntry.FIndexedIn == this;
  UnindexEntry(AEntry);
  // With an index that is not current the entry need not be put back, as the next look-up rebuilds
  // from the list's items anyway.
  if (!IndexCurrent() || AEntry.LoadedObject() == nullptr) return;
  // A member for certain when it was indexed, or as the last item (an entry just added); any
  // other entry is looked for by the next look-up over a fresh index.
  if (indexed || (Count() > 0 && At(Count() - 1) == &AEntry))
    IndexEntry(AEntry);
  else
    FIndexValid = false;
}

// Walks the entries under one key and checks each against its live object, since the stored key
// may be out of date. One mismatch gives up the whole search: another entry may have taken on the
// key without being indexed under it.
TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::FirstIndexed(std::string_view AProjectID,
                                                                     std::uint32_t AObjectID, bool AFreshIndex,
                                                                     bool& AStale) const {
  const auto [first, last] = FEntryIndex.equal_range(TEntryKeyView{AProjectID, AObjectID});
  TGClass_LoadedVarnikObject* found = nullptr;
  // -1 means not asked yet. The usual single hit returns without any IndexOf call; only a second
  // entry under the key makes positions necessary.
  std::int32_t foundPosition = -1;
  for (auto item = first; item != last; ++item) {
    TGClass_LoadedVarnikObject* entry = item->second;
    const TGClass_VarnikObject* object = entry->LoadedObject();
    // The match rule of the entries' scan: the object's Params item 1 exactly and its ID. A
    // fresh index was taken from the list's items: no membership to check.
    if (object == nullptr || object->ProjectID() != AProjectID || object->ObjectID() != AObjectID ||
        (!AFreshIndex && entry->ItemOwner() != this)) {
      AStale = true;
      return nullptr;
    }
    if (found == nullptr) {
      found = entry;
      continue;
    }
    // One key, several entries: the first in collection order, as the scan found it.
    if (foundPosition < 0) foundPosition = IndexOf(found);
    // With entries at positions 7, 2 and 5, the first is taken, 2 replaces 7, and 5 changes
    // nothing. The order inside the multimap therefore has no effect on the result.
    const std::int32_t position = IndexOf(entry);
    if (position >= 0 && (foundPosition < 0 || position < foundPosition)) {
      found = entry;
      foundPosition = position;
    }
  }
  return found;
}

TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::FindLVarnikObject(std::string_view ASVObjectID) const {
  std::string projectID;
  std::int32_t objectID = 0;
  // A negative number is refused before the cast, which would turn -1 into 4294967295 and look for
  // a location that was never asked for.
  if (!SplitPrefixAndNumber(ASVObjectID, projectID, objectID) || objectID < 0) return nullptr;
  return FindLVarnikObject(projectID, static_cast<std::uint32_t>(objectID));
}

// A reused index may give a stale hit, which costs one rebuild and a second search. That is
// enough, because a rebuilt index takes its keys straight from the objects.
TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::FindLVarnikObject(std::string_view AProjectID,
                                                                          std::uint32_t AObjectID) const {
  const bool fresh = !IndexCurrent();
  if (fresh) RebuildIndex();
  bool stale = false;
  TGClass_LoadedVarnikObject* found = FirstIndexed(AProjectID, AObjectID, fresh, stale);
  if (!stale) return found;
  RebuildIndex();
  return FirstIndexed(AProjectID, AObjectID, true, stale);
}

// Removes one entry, the first in collection order; another entry with the same key stays and is
// found by the next look-up. A key that is not there changes nothing.
void TGClass_LoadedVarnikObjects::RemoveVarnikObject(std::string_view AProjectID, std::uint32_t AObjectID) {
  TGClass_LoadedVarnikObject* entry = FindLVarnikObject(AProjectID, AObjectID);
  if (entry == nullptr) return;
  // The dictionary does not own its entries: forget the one that goes.
  std::erase_if(FIdentDictionary, [entry](const auto& item) { return item.second == entry; });
  // The entry leaves the index as it goes, which stays current.
  const bool current = IndexCurrent();
  FreeI(entry);
  // The item count has dropped by one, and without the new value the next look-up would rebuild
  // the whole index.
  if (current) FIndexedCount = Count();
}

// Entries already paired are left out, so building it again after some pairing offers just the
// remaining ones. The result is a snapshot: entries added or objects changed later do not show
// until the next call.
void TGClass_LoadedVarnikObjects::BuildIdentDictionary(std::string_view AFieldName) {
  FIdentDictionary.clear();
  std::string ident;
  for (std::int32_t i = 0; i < EntryCount(); ++i) {
    TGClass_LoadedVarnikObject* entry = Entry(i);
    if (entry == nullptr || entry->LinkFounded || entry->LoadedObject() == nullptr) continue;
    if (entry->BuildLinkIdent(AFieldName, ident)) FIdentDictionary.emplace(ident, entry);
  }
}

// Entries without an object add nothing, so positions in AList need not match those of the
// entries.
void TGClass_LoadedVarnikObjects::GetObjectTypeDefinitionsGUIDs(TStringList& AList) const {
  for (std::int32_t i = 0; i < EntryCount(); ++i) {
    const TGClass_LoadedVarnikObject* entry = Entry(i);
    if (entry != nullptr && entry->LoadedObject() != nullptr)
      AList.Add(entry->LoadedObject()->Params()->ObjectTypeDefinitionsCacheGUID());
  }
}

// ---- TGClass_VarnikObjectsCache ----

TGClass_LoadedVarnikObjects* TGClass_VarnikObjectsCache::VarnikObjects() const {
  // Item 1 is created by InitProperties. The methods below dereference the result untested and so
  // rely on that having run.
  return dynamic_cast<TGClass_LoadedVarnikObjects*>(GetObject(VarnikObjectsIdent));
}

void TGClass_VarnikObjectsCache::ClearCache() {
  VarnikObjects()->FreeEntries();
  ClearOwnDefinitionsCache();
  // Only now: the entries' objects referred to the definitions that the owner may drop.
  IVarnikObjectTypeDefinitionsCache* owner = nullptr;
  if (ParentSupports(owner)) owner->RemoveUselessObjectTypeDefinitions();
}

// The order matters: the definitions are handed over while the object still has its own instance,
// the GUID and the holder are set next, and only then is the instance cleared.
// CacheDataTableStructures comes last, when the object no longer has its own instance.
void TGClass_VarnikObjectsCache::MoveDefinitionsToCache(TGClass_VarnikObject& AObject, TG_Varnik* AHolder,
                                                        TObjectTypeDefinitionsCacheOptions ACacheOptions) {
  IVarnikObjectTypeDefinitionsCache* owner = nullptr;
  if (!ParentSupports(owner)) return;
  std::string guid;
  owner->AddDifferentObjectTypeDefinitions(*AObject.VarnikObjectDefinitions(),
                                           static_cast<std::uint8_t>(ACacheOptions.ToUInt()), guid);
  AObject.Params()->SetObjectTypeDefinitionsCacheGUID(guid);
  AObject.SetObjectTypeDefinitionsCacheHolder(AHolder);
  AObject.ClearObjectTypeDefinitionsInstance();
  AObject.CacheDataTableStructures();
}

// The entry joins the list empty and gets its object afterwards, so EntryAppended runs before
// EntryKeyChanged and the latter finds the entry as the last item. The cache owns the object from
// here on.
TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddHeldEntry(std::unique_ptr<TGClass_VarnikObject> AObject) {
  TGClass_LoadedVarnikObject* entry = VarnikObjects()->AddEntry();
  entry->SetLoadedObject(std::move(AObject));
  return entry;
}

// From the first line on, the object is reached through the entry, as AObject has been moved from.
// Project info and graphic preparation run while the object still has its own definitions; these
// move last.
TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddLoadedGraphicVarnikObject(
    TGClass_Database& ADatabase, std::unique_ptr<TGClass_VarnikObject> AObject, std::string_view AUnitSystem) {
  TGClass_LoadedVarnikObject* entry = AddHeldEntry(std::move(AObject));
  GENDATA_AddProjectInfo(*entry->LoadedObject(), ADatabase);
  CLASSDATA_PrepareForGraphic(*entry->LoadedObject(), ADatabase, AUnitSystem);
  MoveDefinitionsToCache(*entry->LoadedObject(), nullptr, {Option_UseDefinitionsCache});
  return entry;
}

TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddObjectFrameEmbeddedVarnikObject(
    std::unique_ptr<TGClass_VarnikObject> AObject) {
  return AddHeldEntry(std::move(AObject));
}

TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddRuntimeFrameVarnikObject(
    std::unique_ptr<TGClass_VarnikObject> AObject) {
  return AddHeldEntry(std::move(AObject));
}

// With Option_UseDefinitionsCache the definitions move and this cache becomes their holder, where
// the graphic path passes null. Without it the object keeps its own definitions.
TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddDatabaseVarnikObject(
    std::unique_ptr<TGClass_VarnikObject> AObject, TObjectTypeDefinitionsCacheOptions ACacheOptions) {
  TGClass_LoadedVarnikObject* entry = AddHeldEntry(std::move(AObject));
  if (ACacheOptions.Contains(Option_UseDefinitionsCache))
    MoveDefinitionsToCache(*entry->LoadedObject(), this, ACacheOptions);
  return entry;
}

// Three cases: definitions with object types move to the ancestor's cache; empty ones are dropped
// when that cache already knows the object's GUID; otherwise the object stays as it is.
void TGClass_VarnikObjectsCache::CacheFrameEmbeddedObjectTypeDefinitions(TGClass_VarnikObject& AObject) {
  const TGClass_ObjectTypeDefinitions* definitions = AObject.VarnikObjectDefinitions();
  if (definitions->GetObjectTypes() != nullptr && definitions->GetObjectTypes()->Count() > 0) {
    MoveDefinitionsToCache(AObject, nullptr, {Option_UseDefinitionsCache});
    return;
  }
  IVarnikObjectTypeDefinitionsCache* owner = nullptr;
  if (ParentSupports(owner) &&
      owner->FindObjectTypeDefinitions(AObject.Params()->ObjectTypeDefinitionsCacheGUID()) != nullptr) {
    // Nothing is added here, since the GUID already names cached definitions; dropping the empty
    // instance is enough.
    AObject.ClearObjectTypeDefinitionsInstance();
    AObject.CacheDataTableStructures();
  }
}

// ---- Loading ----

namespace {

// Data-sequence values are read later, on demand.
constexpr std::uint8_t kDataSequenceValuesTableType = 11;

}  // namespace

// Does not look for the object first: loading the same key twice makes two entries, and look-ups
// return the earlier one. A caller that wants a single entry searches before loading.
TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::LoadVarnikObjectToGraphic(
    TG_Varnik* AParentGraphic, TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams,
    std::uint32_t AObjectID, std::string_view AUnitSystem) {
  // Freed by the unique_ptr when the load fails; the cache stays as it was.
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Graphic_Create(AParentGraphic);
  const std::string projectID = AProjectParams.PrjID();
  {
    auto reader = CreateRoot<TGClass_DBData_Object>();
    TLTO_TabSet loadTabs;
    TLTO_TabSet skipTabs{kDataSequenceValuesTableType};
    reader->OBJECT_LoadData(ADatabase, *object, projectID, AObjectID, loadTabs, skipTabs,
                            {oblopt_RemoveParameterViews}, AUnitSystem);
  }
  TGClass_DatabaseProjectsCache* projects = ADatabase.DatabaseProjectsCache();
  TGClass_DatabaseProject* project = projects != nullptr ? projects->FindProject(projectID) : nullptr;
  // The caller's project name, alias, author and creation date overwrite those in the database's
  // project cache. This comes before the object is added, because that step passes ADatabase to
  // GENDATA_AddProjectInfo. A project that is not cached is skipped.
  if (project != nullptr && project->ProjectParams() != nullptr) {
    TGClass_ProjectParams& params = *project->ProjectParams();
    params.SetPrjName(AProjectParams.PrjName());
    params.SetPrjAlias(AProjectParams.PrjAlias());
    params.SetPrjAuthor(AProjectParams.PrjAuthor());
    params.SetPrjCreateDate(AProjectParams.PrjCreateDate());
  }
  return AddLoadedGraphicVarnikObject(ADatabase, std::move(object), AUnitSystem);
}

// The cache keeps ownership, so the pointer is good only until the entry is removed or the cache
// cleared. A hit returns the object as it was loaded earlier, whatever ALoadTabs asks for now.
TGClass_VarnikObject* TGClass_VarnikObjectsCache::FormelVarnikObjectNeeded(TGClass_Database& ADatabase,
                                                                          std::string_view ASVObjectID,
                                                                          const TLTO_TabSet& ALoadTabs) {
  if (TGClass_LoadedVarnikObject* entry = VarnikObjects()->FindLVarnikObject(ASVObjectID))
    return entry->LoadedObject();
  std::string projectID;
  std::int32_t objectID = 0;
  // A null from the look-up means either a key that does not split or an object not cached yet;
  // splitting again tells them apart and gives the IDs for loading.
  if (!SplitPrefixAndNumber(ASVObjectID, projectID, objectID) || objectID < 0) return nullptr;
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  {
    auto reader = CreateRoot<TGClass_DBData_Object>();
    TLTO_TabSet loadTabs = ALoadTabs;
    TLTO_TabSet skipTabs{kDataSequenceValuesTableType};
    reader->OBJECT_LoadData(ADatabase, *object, projectID, static_cast<std::uint32_t>(objectID), loadTabs, skipTabs);
  }
  // The options are empty, so the definitions stay with the object and no ancestor is needed.
  return AddDatabaseVarnikObject(std::move(object), {})->LoadedObject();
}

// ---- Registration ----

void ProvideObjectsCacheClasses() {
  ProvideVarnikClass(kLoadedVarnikObjectClassID, TGClass_LoadedVarnikObject::StaticVarnikClass(), {.ImageIndex = 97});
  ProvideVarnikClass(kLoadedVarnikObjectsClassID, TGClass_LoadedVarnikObjects::StaticVarnikClass());
  ProvideVarnikClass(kVarnikObjectsCacheClassID, TGClass_VarnikObjectsCache::StaticVarnikClass());
}

}  // namespace varnik
