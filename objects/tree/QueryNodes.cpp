// The object query node: expansion into object nodes, its method list, and creating and deleting
// objects through it.
#include "objects/tree/QueryNodes.h"

#include <memory>
#include <string>

#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DocumentStore.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/records/DBDataObject.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ObjectNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Expands an object query into one node per result object, finds those nodes again by key, builds
// the query's method rows, and creates and deletes objects. Expansion executes the query and
// passes each result to AddVOMDB_Object; the nodes keep bare pointers to the query and its
// results, so they must not be used once these are gone. Lookups go through an index over the
// child nodes. Creating and deleting check the rights themselves before writing through
// TGClass_DBData_Object, then bring the tree into line with the database.
std::string LocationKey(std::string_view APrjID, std::int32_t ALocID) {
  // The separator keeps the parts apart: without it "AB1" with 23 and "AB12" with 3 would share
  // the key "AB123".
  return std::string(APrjID) + '\x1f' + std::to_string(ALocID);
}

}  // namespace

bool ObjectNodesUseProgress(std::int32_t ARecCnt, bool ADetails) {
  // A count equal to the threshold already qualifies; with details shown, a single record is
  // enough.
  return ARecCnt >= kObjectNodesProgressRecords || ADetails;
}

VARNIK_CLASS_DEFINE(TVOMDB_ObjectQuery, TVOM_Elementar, "TVOMDB_ObjectQuery")

void TVOMDB_ObjectQuery::FreeRuntime() {
  // Children refer into the query; they go first.
  RemoveChildNodes();
  // Cleared before the owned item is released, so that it cannot be left pointing to it.
  QPrjDefItem = nullptr;
  FOwnedPrjDefItem.reset();
  TVOM_Elementar::FreeRuntime();
}

std::string TVOMDB_ObjectQuery::GetUserClassName() const {
  TGClass_Database* database = GetDatabase();
  return database != nullptr ? database->QUERY_GetVOMName(QPrjDefItem) : std::string();
}

std::string TVOMDB_ObjectQuery::GetHint() const {
  const TGClass_GQQuery* query = GetObjectQuery();
  // No count is shown before the query has run. GetDetails relies on the empty text to fall back
  // to the base class.
  if (query == nullptr || !query->IsExecuted()) return {};
  return std::to_string(query->ObjectCount()) + " " + GetResourceText(3686);
}

std::string TVOMDB_ObjectQuery::GetDetails() const {
  const std::string hint = GetHint();
  return hint.empty() ? TVOM_Elementar::GetDetails() : hint;
}

void TVOMDB_ObjectQuery::BeforeRefresh() {
  // Marks the results as outdated, so the next expansion executes the query again instead of
  // showing the old rows.
  if (TGClass_GQQuery* query = GetObjectQuery()) query->Executed = false;
}

std::string TVOMDB_ObjectQuery::PRJ_ID() const {
  TGClass_DatabaseProject* project = GetProjekt();
  return project != nullptr ? project->ProjectID() : std::string();
}

bool TVOMDB_ObjectQuery::IsHiddenQueryMethod(std::int32_t MethodVUID) const { return QueryConfigHidesMethod(MethodVUID); }

bool TVOMDB_ObjectQuery::Publication_CanSHPExport() const {
  // The override is const but QueryAllowsSHPExport is not, hence the cast. The call may therefore
  // change this node.
  return const_cast<TVOMDB_ObjectQuery*>(this)->QueryAllowsSHPExport();
}

void TVOMDB_ObjectQuery::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  if (query == nullptr) return;
  // These settings hold for all children and are read once before the loop. Without a
  // configuration the children cannot be opened.
  const TGClass_GQConfigVOM* config = QueryConfigVOM(query);
  const bool allowOpen = config != nullptr && config->AllowOpenChildNodes();
  const bool nodeQueries = database->QUERY_HasNodeQueries(gqqn_Location);
  const bool details = ChildDetailsShown(config, adcn_Location);
  const bool progress = ObjectNodesUseProgress(query->RecCnt, details);
  ForEachResultObject(*query, progress, 2372, [&](TGClass_GQResultObject& result) {
    AddVOMDB_Object(*query, result, allowOpen, nodeQueries);
  });
}

// Fills in the node completely before attaching it, so the tree never sees one without its IDs or
// result object. The plain pointer is taken before the move, which leaves the unique_ptr empty.
TVOMDB_Object* TVOMDB_ObjectQuery::AddVOMDB_Object(TGClass_GQQuery& Query, TGClass_GQResultObject& GQResultObject,
                                                    bool AllowOpenChildNodes, bool AHasNodeQueries) {
  auto node = TG_Varnik::CreateWithParent<TVOMDB_Object>(this);
  node->PGQ_TGQuery = &Query;
  node->PGQ_TGObject = &GQResultObject;
  node->PrivPRJID = GQResultObject.PRJID();
  // Only the low 16 bits are kept: location 40000 is stored as -25536, and LOC_ID() returns that
  // value. A lookup must convert its ID in the same way to find the node.
  node->PrivLOCID = static_cast<std::int16_t>(GQResultObject.LocationID());
  node->AllowChilds = AllowOpenChildNodes;
  node->HasNodeQueries = AHasNodeQueries;
  TVOMDB_Object* result = node.get();
  AddOwnedChildNode(std::move(node));
  return result;
}

TVOMDB_Objects* TVOMDB_ObjectQuery::GetLocationsNode() const { return NearestOfClass<TVOMDB_Objects>(); }

// Builds the index on the first call and reuses it while FIndexValid is set. It holds bare child
// pointers, so it is right only as long as the child list stays as it was when the index was
// built.
TVOMDB_Object* TVOMDB_ObjectQuery::GetLocationNode(std::string_view APrjID, std::int16_t ALocID) {
  if (GetObjectQuery() == nullptr) return nullptr;
  if (!FIndexValid) {
    FLocationIndex.clear();
    for (TVOM_Elementar* child : ChildNodes())
      if (auto* object = dynamic_cast<TVOMDB_Object*>(child))
        FLocationIndex.try_emplace(LocationKey(object->PrivPRJID, object->PrivLOCID), object);  // first kept
    FIndexValid = true;
  }
  const auto found = FLocationIndex.find(LocationKey(APrjID, ALocID));
  return found != FLocationIndex.end() ? found->second : nullptr;
}

// Offers deletion for a query that could not be loaded, so that it can still be removed. It reads
// the definition alone and does not need the query that failed.
void TVOMDB_ObjectQuery::AddLoadFailureRows() {
  if (!CanModifyQuery() || QPrjDefItem == nullptr) return;
  if (QPrjDefItem->IsLocGroup())
    AddIconMethod(CWT_DelLocGroup, 15, 2351);
  else
    AddIconMethod(CWT_DelLocQuery, 13, 2342);
}

void TVOMDB_ObjectQuery::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || QPrjDefItem == nullptr) return;
  TGClass_GQQuery* query = nullptr;
  try {
    query = ObjectQueryNeeded();
  } catch (const std::exception& error) {
    // The failure is shown, if the front end supplies a hook for it, and not passed on, so the
    // caller still gets the base rows and the delete row.
    AddLoadFailureRows();
    const TVarnikUIBridge& bridge = VarnikUIBridge();
    if (bridge.UIOnShowException) bridge.UIOnShowException(error);
    return;
  }
  if (query == nullptr) return;
  const TGClass_PrjDefItem& Q = *QPrjDefItem;
  const std::string P = PRJ_ID();
  const bool modify = CanModifyQuery();
  const bool duplicate = CanDuplicateQuery();
  // An identifier of -1 counts as not stored. It separates the two blocks for stored groups and
  // queries from the one for configured definitions.
  const bool stored = Q.Obj_Ident() != -1;
  const bool group = Q.IsLocGroup();
  // Sub-queries that run in sequence also get the parameter row, even if this query has no
  // parameters of its own.
  const bool params = query->HasParams() || (query->Queries() != nullptr && query->Queries()->ExecuteSequence());
  const bool vavo = Q.IsVAVOProjektQuery() && Q.Obj_Opt() == 0;
  if (vavo) AddIconMethod(CWT_ProjectBuildVAVO, 10, 3483);
  if (stored && group) {
    if (modify) AddIconMethod(CWT_BuildLocGroup, 10, 2337);
    if (duplicate) AddIconMethod(CWT_DuplQG, 45, 2538);
    if (modify) AddIconMethod(CWT_DelLocGroup, 15, 2351);
  }
  if (stored && !group) {
    if (modify) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (params) AddIconMethod(CWT_NewQParams, 43, 2514);
    // Icon and text are the same either way; just the method differs, depending on whether the
    // query lies below a project.
    if (duplicate) AddIconMethod(P.empty() ? CWT_DuplQG : CWT_DuplQGProjekt, 44, 2537);
    if (modify) AddIconMethod(CWT_DelLocQuery, 13, 2342);
  }
  if (!stored && Q.Obj_Config) {
    if (params) AddIconMethod(CWT_NewQParams, 43, 2514);
    // For a definition that is not stored, editing depends on the system edit switch instead of
    // the modify right.
    if (SystemEditOn()) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (duplicate) AddIconMethod(CWT_DuplQGProjekt, 44, 2537);
  }
  // The row needs a project, the right to add objects, and a query able to create them.
  // CreateNewLocation tests the right again, since it does not rely on this list.
  if (!P.empty() && database->PROJECT_CanAddObjects(P) && query->CanCreateLoc())
    AddIconMethod(query->ObjectDescriptor.empty() ? CWT_CreateLoc : CWT_CreateLocFunc, 7, 2318);
  AddIconMethod(CWT_GeneralDataGrid, 25, 2314);
  AddIconMethod(CWT_GrfMain, 26, 3606);
  AddIconMethod(CWT_WebMap, 156, 10124);
  AddIconMethod(CWT_StartSchnitt, 18, 2382);
  AddIconMethod(CWT_StartLageplan, 21, 2397);
  const bool readOnly = database->PROJECT_IsReadOnly(P);
  if (!readOnly) AddIconMethod(CWT_CalcSyn, 46, 2542);
  AddIconMethod(CWT_ObjectCalculateFormulas, 160, 10409);
  AddIconMethod(CWT_Publication, 150, 2277);
  if (!readOnly) {
    AddIconMethod(CWT_ImportGeneralData, 121, 4034);
    AddIconMethod(CWT_ImportDozuvo, 67, 4035);
  }
  AddIconMethod(CWT_ImportMeasurementData, 128, 6125);
  AddIconMethod(CWT_DocumentImport, 132, 8324);
  if (ObjectCompareOn()) AddIconMethod(CWT_CompareVarnikObjects, 72, 6233);
  AddCustomerImportRows();
  if (database->PROJECT_CanDeleteObjects(P)) AddIconMethod(CWT_DeleteAllLocs, 9, 2448);
  if (vavo) AddIconMethod(CWT_ProjectDeleteVAVO, 4, 2321);
  AddPopupMethod(CWT_Refresh, 2378);
  if (group) AddPopupMethod(CWT_RefreshGONames, 4626);
}

bool TVOMDB_ObjectQuery::CreateNewLocation(std::string_view LTPDesc) {
  TGClass_DatabaseProject* project = GetProjekt();
  TGClass_Database* database = GetDatabase();
  TGClass_GQQuery* query = database != nullptr ? ObjectQueryNeeded() : nullptr;
  if (project == nullptr || query == nullptr) return false;
  const std::string projectID = project->ProjectID();
  // The method row's right, checked before anything is written.
  if (!database->PROJECT_CanAddObjects(projectID))
    throw EVarnikError(kMsgProjectChangeRightsRefused, GetResourceText(kMsgProjectChangeRightsRefused));
  // Linked objects and "G1GRACTN" need hooks of an interactive front end; a server has none.
  std::string linkStructure;
  std::string linkInvType;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (definitions != nullptr && definitions->ObjectTypeNeedLink(LTPDesc, linkStructure, linkInvType)) return false;
  if (SameTextAscii(LTPDesc, "G1GRACTN")) return false;
  // OBJECT_New gets its own copy, and the lookup below uses that copy, while projectID keeps the
  // ID whose rights were checked.
  std::string newProjectID = projectID;
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  const std::uint32_t locationID = records->OBJECT_New(*database, LTPDesc, newProjectID, false, "", "", true);
  // The old results cannot contain the new object, so the query is marked for execution before the
  // refresh.
  query->Executed = false;
  Refresh(true, false);
  // GetLocationNode sees only existing children. If the refresh left none, expansion has to build
  // them first.
  if (Count() == 0) {
    bool allow = false;
    ExpandingEvent(allow);
  }
  TVOMDB_Object* node = GetLocationNode(newProjectID, static_cast<std::int16_t>(locationID));
  // The object is already written at this point. False then means just that this query does not
  // show it, for instance because its condition excludes it.
  if (node == nullptr) return false;
  // Set before the selection, so that code reacting to the selection already finds the flag.
  node->JustCreatedLoc = true;
  node->TreeViewUI_SelectNode();
  return true;
}

void TVOMDB_ObjectQuery::DeleteLocation(TVOMDB_Object& TheLoc) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  // Both IDs are copied first because the node may disappear when ObjectWasDeleted updates the
  // tree. TheLoc should not be used after that call.
  const std::string projectID = TheLoc.PRJ_ID();
  const std::int32_t locationID = TheLoc.LOC_ID();
  TObjectLOCRegistryItem* item = database->OBJECT_LOCRegistryItemNeeded(projectID, locationID);
  // The rights of the method row, before anything is written.
  if (!database->PROJECT_CanDeleteObjects(projectID) || (item != nullptr && !item->CanDeleteObject()))
    throw EVarnikError(kMsgProjectChangeRightsRefused, GetResourceText(kMsgProjectChangeRightsRefused));
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  records->OBJECT_Delete(*database, projectID, static_cast<std::uint32_t>(locationID),
                         TPJ_DeleteObjectOptions{doopt_CheckRemoveObjectFromGroups});
  // Reported to the database node rather than handled here, because other queries may show the
  // same object.
  if (TVOMDB_Database* databaseNode = GetDataBaseKnoten()) databaseNode->ObjectWasDeleted(projectID, locationID);
}

// Returns how many objects were skipped, not how many were deleted. After a cancellation the
// objects not yet reached are not counted.
std::int32_t TVOMDB_ObjectQuery::DeleteAllObjects() {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return 0;
  std::int32_t skipped = 0;
  std::int32_t position = 0;
  TreeViewUI_BeginUpdate();
  try {
    // Removing a child moves the next one into its place, so the position advances only past
    // children that stay. With A, a protected B, and C: A goes at 0, B is skipped at 0, C goes at
    // 1, and the result is 1. Count() must be read anew each round.
    while (position < Count() && !RequestCancelled()) {
      auto* object = dynamic_cast<TVOMDB_Object*>(ChildNode(position));
      if (object == nullptr) {
        ++position;
        continue;
      }
      GlobalAction().ActionTxt = object->GetUserClassName();
      TObjectLOCRegistryItem* item = database->OBJECT_LOCRegistryItemNeeded(object->PRJ_ID(), object->LOC_ID());
      const bool protectedType = item != nullptr && database->ObjectTypeDefinitions != nullptr &&
                                 database->ObjectTypeDefinitions->ObjectTypeHasNoDeleteRecordFlags(item->ObjectType());
      // Testing here keeps one undeletable object from ending the walk through the exception in
      // DeleteLocation. A refused project right still throws.
      if (item == nullptr || !item->CanDeleteObject() || protectedType) {
        ++skipped;
        ++position;
        continue;
      }
      DeleteLocation(*object);
      // A child that stays is passed, so the walk always ends.
      if (position < Count() && ChildNode(position) == object) ++position;
    }
  } catch (...) {
    // Balances TreeViewUI_BeginUpdate before the exception moves on; otherwise the tree would stay
    // in its update state.
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
  return skipped;
}

void ProvideQueryNodeClasses() {
  ProvideVarnikClass(kTVOMDB_ObjectQueryClassID, TVOMDB_ObjectQuery::StaticVarnikClass());
}

}  // namespace varnik
