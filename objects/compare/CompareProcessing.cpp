// The comparison's processing object: item 1 holds the compare objects; the pair list and the
// messages live only at run time.
#include "objects/compare/CompareProcessing.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/model/ChildLookup.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/compare/CompareTree.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "core/util/RequestCancel.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareProcessing, TG_Varnik, "TGClass_VarnikCompareProcessing")

void TGClass_VarnikCompareProcessing::InitProperties() {
  InitVarnikClass<TGClass_VarnikCompareObjects>(CompareObjectsIdent);
}

void TGClass_VarnikCompareProcessing::InitRuntime() {
  FLoadObjectsMessages = std::make_unique<TStringList>();
  FSyncObjects = std::make_unique<TCollectionSyncItems>();
  FDestinationDBData_Object = CreateRoot<TGClass_DBData_Object>();
  FDestinationDBData_Object->InitVarnikObjectsCache();
  FSourceDBData_Object = CreateRoot<TGClass_DBData_Object>();
  FSourceDBData_Object->InitVarnikObjectsCache();
}

void TGClass_VarnikCompareProcessing::FreeRuntime() {
  CloseClassCompareView();
  // The pairs refer to the lists' objects: they go first.
  FSyncObjects.reset();
  FSourceDBData_Object.reset();
  FDestinationDBData_Object.reset();
  FDestinationDatabase = FSourceDatabase = nullptr;
  FLoadObjectsMessages.reset();
}

TGClass_VarnikCompareObjects* TGClass_VarnikCompareProcessing::CompareObjects() const {
  return ChildAs<TGClass_VarnikCompareObjects>(*this, CompareObjectsIdent);
}

bool TGClass_VarnikCompareProcessing::ConnectByIdentifyingFields(const std::vector<TGClass_VarnikObject*>& ADestination,
                                                                 const std::vector<TGClass_VarnikObject*>& ASource,
                                                                 bool ATwoDatabases) {
  // Objects paired before (by hand or in an earlier call) stay with their pairs.
  std::unordered_set<const TG_Varnik*> linked;
  for (std::int32_t i = 0; i < FSyncObjects->Count(); ++i) {
    linked.insert((*FSyncObjects)[i].FDestinationItem);
    linked.insert((*FSyncObjects)[i].FSourceItem);
  }
  const auto linkIdent = [](TGClass_VarnikObject& object, std::string_view field) {
    const std::string value = object.GENDATA_GetFieldContent(field);
    return value.empty() ? std::string() : object.ObjectDescriptor() + ":" + value;
  };
  bool connected = false;
  for (const std::string_view field : {"VARNIKGUID", "BID", "LONGNAME", "SHORTNAME"}) {
    // A GUID is the same within one database only by being the same object.
    if (field == "VARNIKGUID" && !ATwoDatabases) continue;
    std::unordered_map<std::string, TGClass_VarnikObject*> destinations;
    for (TGClass_VarnikObject* object : ADestination) {
      if (linked.contains(object)) continue;
      const std::string ident = linkIdent(*object, field);
      if (!ident.empty()) destinations.try_emplace(ident, object);
    }
    for (TGClass_VarnikObject* object : ASource) {
      if (linked.contains(object)) continue;
      const std::string ident = linkIdent(*object, field);
      const auto found = ident.empty() ? destinations.end() : destinations.find(ident);
      // A destination takes one source: a second one would be synchronised into it again.
      if (found == destinations.end() || linked.contains(found->second)) continue;
      TCollectionSyncItem& item = FSyncObjects->Add();
      item.FCompareIdent = ident;
      item.FDisplayName = field;
      item.FDestinationItem = found->second;
      item.FSourceItem = object;
      linked.insert(found->second);
      linked.insert(object);
      connected = true;
    }
  }
  return connected;
}

// ---- The two lists ----

TGClass_LoadedVarnikObjects& TGClass_VarnikCompareProcessing::List(TAddObjectsTarget ATarget) const {
  const TGClass_DBData_Object& reader =
      ATarget == aot_Destination ? *FDestinationDBData_Object : *FSourceDBData_Object;
  return *static_cast<TGClass_VarnikObjectsCache*>(reader.VarnikObjectsCache())->VarnikObjects();
}

std::vector<TGClass_LoadedVarnikObject*> TGClass_VarnikCompareProcessing::ListObjects(TAddObjectsTarget ATarget) const {
  std::vector<TGClass_LoadedVarnikObject*> objects;
  const TGClass_LoadedVarnikObjects& list = List(ATarget);
  for (std::int32_t i = 0; i < list.EntryCount(); ++i)
    if (TGClass_LoadedVarnikObject* entry = list.Entry(i); entry != nullptr && entry->LoadedObject() != nullptr)
      objects.push_back(entry);
  return objects;
}

void TGClass_VarnikCompareProcessing::AddObjectsFromVOM(TVOM_Elementar& AVOMElementar, TAddObjectsTarget ATarget) {
  FLoadObjectsMessages->Clear();
  TGClass_Database* database = AVOMElementar.GetDatabase();
  if (database == nullptr) return;
  if (auto* objectNode = dynamic_cast<TVOMDB_Object*>(&AVOMElementar)) {
    AddObject(ATarget, *database, objectNode->GetUserClassName(), objectNode->PRJ_ID(),
              static_cast<std::uint32_t>(objectNode->LOC_ID()));
    return;
  }
  auto* queryNode = dynamic_cast<TVOMDB_ObjectQuery*>(&AVOMElementar);
  TGClass_GQQuery* query = queryNode != nullptr ? queryNode->GetObjectQuery() : nullptr;
  if (query == nullptr || !query->IsExecuted()) return;
  for (std::int32_t i = 0; i < query->ObjectCount(); ++i) {
    // The request's cancel flag stands in for the desktop's abort key.
    if (RequestCancelled()) break;
    const TGClass_GQResultObject* result = query->ObjectAt(i);
    const std::size_t before = static_cast<std::size_t>(FLoadObjectsMessages->Count());
    AddObject(ATarget, *database, result->VisName(), result->PRJID(), static_cast<std::uint32_t>(result->LocationID()));
    // Another database refuses every object alike: once said is enough.
    if (ListDatabase(ATarget) != database && static_cast<std::size_t>(FLoadObjectsMessages->Count()) > before) break;
  }
}

void TGClass_VarnikCompareProcessing::AddObject(TAddObjectsTarget ATarget, TGClass_Database& ADatabase,
                                                std::string_view AName, std::string_view AProjectID,
                                                std::uint32_t ALocationID) {
  TGClass_Database*& database = ListDatabase(ATarget);
  if (database == nullptr) database = &ADatabase;
  if (database != &ADatabase) {
    FLoadObjectsMessages->Add(GetResourceTextFmt(kMsgListHasObjectsOfDatabase, {database->DatabaseName()}));
    FLoadObjectsMessages->Add(GetResourceText(kMsgOnlyObjectsOfOneDatabase));
    return;
  }
  const TAddObjectsTarget other = ATarget == aot_Destination ? aot_Source : aot_Destination;
  const std::string name(AName);
  if (List(ATarget).FindLVarnikObject(AProjectID, ALocationID) != nullptr) {
    FLoadObjectsMessages->Add(name + ": " + GetResourceText(kMsgObjectAlreadyInList));
    return;
  }
  TGClass_Database* otherDatabase = ListDatabase(other);
  if (otherDatabase == &ADatabase && List(other).FindLVarnikObject(AProjectID, ALocationID) != nullptr) {
    FLoadObjectsMessages->Add(name + ": " + GetResourceText(kMsgObjectInOppositeList));
    return;
  }
  TGClass_DBData_Object& reader = ATarget == aot_Destination ? *FDestinationDBData_Object : *FSourceDBData_Object;
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  TLTO_TabSet loadTabs{1};
  TLTO_TabSet skipTabs;
  reader.OBJECT_LoadData(ADatabase, *object, AProjectID, ALocationID, loadTabs, skipTabs);
  if (object->GENDATA_IsVarnikClass()) {
    FLoadObjectsMessages->Add(name + ": " + GetResourceTextFmt(kMsgObjectTypeNotSupportedByMethod, {object->ObjectTypeNameUILocalized(),
                                                                       GetResourceText(kMsgCompareObjects)}));
    return;
  }
  const bool sameDefinition =
      otherDatabase == nullptr || otherDatabase == &ADatabase ||
      (otherDatabase->ObjectTypeDefinitions != nullptr &&
       ADatabase.ObjectTypeDefinitions->ObjectType_Identical(object->ObjectDescriptor(), *otherDatabase->ObjectTypeDefinitions));
  if (!sameDefinition) {
    FLoadObjectsMessages->Add(name + ": " + GetResourceTextFmt(kMsgObjectDefinitionDiffers, {object->ObjectTypeNameUILocalized()}));
    return;
  }
  object->VOMClassName = name;
  static_cast<TGClass_VarnikObjectsCache*>(reader.VarnikObjectsCache())->AddDatabaseVarnikObject(std::move(object), {});
}

void TGClass_VarnikCompareProcessing::RemoveListObjects(TAddObjectsTarget ATarget,
                                                        const std::vector<TGClass_LoadedVarnikObject*>& AObjects) {
  TGClass_LoadedVarnikObjects& list = List(ATarget);
  for (TGClass_LoadedVarnikObject* entry : AObjects) {
    TGClass_VarnikObject* object = entry->LoadedObject();
    if (object == nullptr) continue;
    ObjectLeavesList(object);
    list.RemoveVarnikObject(object->ProjectID(), object->ObjectID());
  }
  if (list.EntryCount() == 0) {
    list.FreeEntries();
    ListDatabase(ATarget) = nullptr;
  }
}

bool TGClass_VarnikCompareProcessing::AutoConnectObjects() {
  if (FDestinationDatabase == nullptr || FSourceDatabase == nullptr) return false;
  const auto objects = [this](TAddObjectsTarget ATarget) {
    std::vector<TGClass_VarnikObject*> result;
    for (TGClass_LoadedVarnikObject* entry : ListObjects(ATarget)) result.push_back(entry->LoadedObject());
    return result;
  };
  return ConnectByIdentifyingFields(objects(aot_Destination), objects(aot_Source), !SameDatabase());
}

TCollectionSyncItem* TGClass_VarnikCompareProcessing::ManualConnectObjects(
    TGClass_LoadedVarnikObject* ADestinationLoadedObject, TGClass_LoadedVarnikObject* ASourceLoadedObject) {
  FLoadObjectsMessages->Clear();
  TGClass_VarnikObject* destination = ADestinationLoadedObject->LoadedObject();
  TGClass_VarnikObject* source = ASourceLoadedObject->LoadedObject();
  if (!SameTextAscii(destination->ObjectDescriptor(), source->ObjectDescriptor())) {
    FLoadObjectsMessages->Add(GetResourceText(kMsgObjectsCannotBeCompared));
    FLoadObjectsMessages->Add(GetResourceTextFmt(kMsgCompareObjectTypesDiffer,
                                                 {destination->VOMClassName, source->VOMClassName}));
    return nullptr;
  }
  TCollectionSyncItem& item = FSyncObjects->Add();
  item.FDisplayName = GetResourceText(kMsgCompareManual);
  item.FDestinationItem = destination;
  item.FSourceItem = source;
  return &item;
}

}  // namespace varnik
