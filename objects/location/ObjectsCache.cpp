// The objects cache, its entry list and its entries: adding, finding and freeing cached objects,
// moving their definitions into the ancestor's cache, and loading objects that are missing.
#include "objects/location/ObjectsCache.h"

#include <utility>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "core/model/ProjectDefinitions.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_LoadedVarnikObject, TG_Varnik, "TGClass_LoadedVarnikObject")
VARNIK_CLASS_DEFINE(TGClass_LoadedVarnikObjects, TG_Varnik, "TGClass_LoadedVarnikObjects")
VARNIK_CLASS_DEFINE(TGClass_VarnikObjectsCache, TG_Varnik, "TGClass_VarnikObjectsCache")

namespace {

constexpr std::uint16_t kLoadedObjectClassID = 1002;
constexpr std::uint16_t kLoadedObjectsClassID = 1003;
constexpr std::uint16_t kObjectsCacheClassID = 1450;

}  // namespace

// ---- TGClass_LoadedVarnikObject ----

// The base destructor cannot reach this class's FreeRuntime any more.
TGClass_LoadedVarnikObject::~TGClass_LoadedVarnikObject() { FreeRuntime(); }

void TGClass_LoadedVarnikObject::InitRuntime() {
  FLoadedObject = nullptr;
  FHeldObject.reset();
  LinkFounded = false;
}

void TGClass_LoadedVarnikObject::FreeRuntime() {
  FHeldObject.reset();
  FLoadedObject = nullptr;
}

std::string TGClass_LoadedVarnikObject::GetUserClassName() const {
  if (FLoadedObject == nullptr) return {};
  if (!FLoadedObject->VOMClassName.empty()) return FLoadedObject->VOMClassName;
  return FLoadedObject->GENDATA_GetLongName();
}

std::int32_t TGClass_LoadedVarnikObject::GetLanguageID() const {
  return FLoadedObject != nullptr ? FLoadedObject->GetLanguageID() : TG_Varnik::GetLanguageID();
}

void TGClass_LoadedVarnikObject::SetLoadedObject(std::unique_ptr<TGClass_VarnikObject> AObject) {
  FHeldObject = std::move(AObject);
  FLoadedObject = FHeldObject.get();
}

void TGClass_LoadedVarnikObject::SetLoadedObjectReference(TGClass_VarnikObject* AObject) {
  FHeldObject.reset();
  FLoadedObject = AObject;
}

std::unique_ptr<TGClass_VarnikObject> TGClass_LoadedVarnikObject::ReleaseVarnikObjectInstance() {
  return std::move(FHeldObject);
}

std::string TGClass_LoadedVarnikObject::ObjectDescriptor() const { return FLoadedObject->ObjectDescriptor(); }
double TGClass_LoadedVarnikObject::Elevation() const { return FLoadedObject->GENDATA_GetElevation(); }
std::string TGClass_LoadedVarnikObject::ObjectINVID() const { return FLoadedObject->INVID_GetLocationINVID(); }
std::string TGClass_LoadedVarnikObject::ObjectPrjID() const { return FLoadedObject->ProjectID(); }
TGClass_ObjectTypeDefinitions* TGClass_LoadedVarnikObject::VarnikObjectDefinitions() const {
  return FLoadedObject->VarnikObjectDefinitions();
}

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

void TGClass_LoadedVarnikObjects::InitRuntime() { FIdentDictionary.clear(); }
void TGClass_LoadedVarnikObjects::FreeRuntime() { FIdentDictionary.clear(); }

TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::Entry(std::int32_t AIndex) const {
  return dynamic_cast<TGClass_LoadedVarnikObject*>(At(AIndex));
}

TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::AddEntry() {
  return static_cast<TGClass_LoadedVarnikObject*>(AddClassToCollection(TGClass_LoadedVarnikObject::StaticVarnikClass()));
}

void TGClass_LoadedVarnikObjects::FreeEntries() {
  FIdentDictionary.clear();
  FreeAll();
}

TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::FindLVarnikObject(std::string_view ASVObjectID) const {
  std::string projectID;
  std::int32_t objectID = 0;
  if (!SplitPrefixAndNumber(ASVObjectID, projectID, objectID) || objectID < 0) return nullptr;
  return FindLVarnikObject(projectID, static_cast<std::uint32_t>(objectID));
}

TGClass_LoadedVarnikObject* TGClass_LoadedVarnikObjects::FindLVarnikObject(std::string_view AProjectID,
                                                                          std::uint32_t AObjectID) const {
  for (std::int32_t i = 0; i < EntryCount(); ++i) {
    TGClass_LoadedVarnikObject* entry = Entry(i);
    const TGClass_VarnikObject* object = entry != nullptr ? entry->LoadedObject() : nullptr;
    if (object != nullptr && object->ProjectID() == AProjectID && object->ObjectID() == AObjectID) return entry;
  }
  return nullptr;
}

void TGClass_LoadedVarnikObjects::RemoveVarnikObject(std::string_view AProjectID, std::uint32_t AObjectID) {
  TGClass_LoadedVarnikObject* entry = FindLVarnikObject(AProjectID, AObjectID);
  if (entry == nullptr) return;
  // The dictionary does not own its entries: forget the one that goes.
  std::erase_if(FIdentDictionary, [entry](const auto& item) { return item.second == entry; });
  FreeI(entry);
}

void TGClass_LoadedVarnikObjects::BuildIdentDictionary(std::string_view AFieldName) {
  FIdentDictionary.clear();
  std::string ident;
  for (std::int32_t i = 0; i < EntryCount(); ++i) {
    TGClass_LoadedVarnikObject* entry = Entry(i);
    if (entry == nullptr || entry->LinkFounded || entry->LoadedObject() == nullptr) continue;
    if (entry->BuildLinkIdent(AFieldName, ident)) FIdentDictionary.emplace(ident, entry);
  }
}

void TGClass_LoadedVarnikObjects::GetObjectTypeDefinitionsGUIDs(TStringList& AList) const {
  for (std::int32_t i = 0; i < EntryCount(); ++i) {
    const TGClass_LoadedVarnikObject* entry = Entry(i);
    if (entry != nullptr && entry->LoadedObject() != nullptr)
      AList.Add(entry->LoadedObject()->Params()->ObjectTypeDefinitionsCacheGUID());
  }
}

// ---- TGClass_VarnikObjectsCache ----

TGClass_LoadedVarnikObjects* TGClass_VarnikObjectsCache::VarnikObjects() const {
  return dynamic_cast<TGClass_LoadedVarnikObjects*>(GetObject(VarnikObjectsIdent));
}

void TGClass_VarnikObjectsCache::ClearCache() {
  VarnikObjects()->FreeEntries();
  ClearOwnDefinitionsCache();
  // Only now: the entries' objects referred to the definitions that the owner may drop.
  IVarnikObjectTypeDefinitionsCache* owner = nullptr;
  if (ParentSupports(owner)) owner->RemoveUselessObjectTypeDefinitions();
}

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

TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddHeldEntry(std::unique_ptr<TGClass_VarnikObject> AObject) {
  TGClass_LoadedVarnikObject* entry = VarnikObjects()->AddEntry();
  entry->SetLoadedObject(std::move(AObject));
  return entry;
}

TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddLoadedGraphicVarnikObject(
    TGClass_Database& /*ADatabase*/, std::unique_ptr<TGClass_VarnikObject> AObject, std::string_view /*AUnitSystem*/) {
  TGClass_LoadedVarnikObject* entry = AddHeldEntry(std::move(AObject));
  // The project information and the drawing preparation of class data belong to the borehole
  // log columns, which add nothing yet.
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

TGClass_LoadedVarnikObject* TGClass_VarnikObjectsCache::AddDatabaseVarnikObject(
    std::unique_ptr<TGClass_VarnikObject> AObject, TObjectTypeDefinitionsCacheOptions ACacheOptions) {
  TGClass_LoadedVarnikObject* entry = AddHeldEntry(std::move(AObject));
  if (ACacheOptions.Contains(Option_UseDefinitionsCache))
    MoveDefinitionsToCache(*entry->LoadedObject(), this, ACacheOptions);
  return entry;
}

void TGClass_VarnikObjectsCache::CacheFrameEmbeddedObjectTypeDefinitions(TGClass_VarnikObject& AObject) {
  const TGClass_ObjectTypeDefinitions* definitions = AObject.VarnikObjectDefinitions();
  if (definitions->GetObjectTypes() != nullptr && definitions->GetObjectTypes()->Count() > 0) {
    MoveDefinitionsToCache(AObject, nullptr, {Option_UseDefinitionsCache});
    return;
  }
  IVarnikObjectTypeDefinitionsCache* owner = nullptr;
  if (ParentSupports(owner) &&
      owner->FindObjectTypeDefinitions(AObject.Params()->ObjectTypeDefinitionsCacheGUID()) != nullptr) {
    AObject.ClearObjectTypeDefinitionsInstance();
    AObject.CacheDataTableStructures();
  }
}

// ---- Loading ----

namespace {

// Data-sequence values are read later, on demand.
constexpr std::uint8_t kDataSequenceValuesTableType = 11;

}  // namespace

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
  if (project != nullptr && project->ProjectParams() != nullptr) {
    TGClass_ProjectParams& params = *project->ProjectParams();
    params.SetPrjName(AProjectParams.PrjName());
    params.SetPrjAlias(AProjectParams.PrjAlias());
    params.SetPrjAuthor(AProjectParams.PrjAuthor());
    params.SetPrjCreateDate(AProjectParams.PrjCreateDate());
  }
  return AddLoadedGraphicVarnikObject(ADatabase, std::move(object), AUnitSystem);
}

TGClass_VarnikObject* TGClass_VarnikObjectsCache::FormelVarnikObjectNeeded(TGClass_Database& ADatabase,
                                                                          std::string_view ASVObjectID,
                                                                          const TLTO_TabSet& ALoadTabs) {
  if (TGClass_LoadedVarnikObject* entry = VarnikObjects()->FindLVarnikObject(ASVObjectID))
    return entry->LoadedObject();
  std::string projectID;
  std::int32_t objectID = 0;
  if (!SplitPrefixAndNumber(ASVObjectID, projectID, objectID) || objectID < 0) return nullptr;
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  {
    auto reader = CreateRoot<TGClass_DBData_Object>();
    TLTO_TabSet loadTabs = ALoadTabs;
    TLTO_TabSet skipTabs{kDataSequenceValuesTableType};
    reader->OBJECT_LoadData(ADatabase, *object, projectID, static_cast<std::uint32_t>(objectID), loadTabs, skipTabs);
  }
  return AddDatabaseVarnikObject(std::move(object), {})->LoadedObject();
}

// ---- Registration ----

void ProvideObjectsCacheClasses() {
  ProvideVarnikClass(kLoadedObjectClassID, TGClass_LoadedVarnikObject::StaticVarnikClass());
  ProvideVarnikClass(kLoadedObjectsClassID, TGClass_LoadedVarnikObjects::StaticVarnikClass());
  ProvideVarnikClass(kObjectsCacheClassID, TGClass_VarnikObjectsCache::StaticVarnikClass());
}

}  // namespace varnik
