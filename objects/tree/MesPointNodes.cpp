// The measuring-point folder, measurement queries and groups, measuring points and value
// selections: children, identity and method lists.
#include "objects/tree/MesPointNodes.h"

#include <algorithm>
#include <memory>

#include "core/app/CustomerSwitches.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/ui/UIBridge.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DocumentStore.h"
#include "database/model/ObjectDetails.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/tables/Selectors.h"
#include "objects/tree/DocumentNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Builds the measuring-point branch of the tree. The folder lists measurement queries and groups,
// and a query node runs its query on expansion, making a point node for each result object and a
// selection node for each preselection. Point nodes borrow the query and the result object, from
// which their IDs, name and project come; without them these are empty or 0. Selection nodes get
// their INVIDs from the parent query and add selectors of their own. The method lists follow from
// the rights, the kind of definition and the state of the query.
bool DatabaseHasDataTypes(TGClass_Database* ADatabase) {
  return ADatabase != nullptr && MeasurementDescription().HasMeasurementDataTypes(*ADatabase);
}

// A null list gives an empty vector, so callers need no test of their own. Entries of another
// class are left out. The vector holds borrowed pointers, which stay valid only as long as the
// definitions in the list.
std::vector<TGClass_PrjDefItem*> Definitions(const TGClass_PrjDefItems* AList) {
  std::vector<TGClass_PrjDefItem*> items;
  for (std::int32_t i = 0; AList != nullptr && i < AList->Count(); ++i)
    if (auto* item = dynamic_cast<TGClass_PrjDefItem*>(AList->At(i)->AsVarnik())) items.push_back(item);
  return items;
}

}  // namespace

// A result of exactly kMesPointNodesProgressRecords records shows no progress unless details are
// on; one record more does.
bool MesPointNodesUseProgress(std::int32_t ARecCnt, bool ADetails) {
  return ARecCnt > kMesPointNodesProgressRecords || ADetails;
}

// ---- Measuring-point folder ----

VARNIK_CLASS_DEFINE(TVOMDB_MesPoints, TVOM_Elementar, "TVOMDB_MesPoints")

std::string TVOMDB_MesPoints::GetUserClassName() const { return GetResourceText(2379); }

// Empty when the folder has no project, as directly below the database. GetMethodList passes this
// empty ID on to the rights test.
std::string TVOMDB_MesPoints::PRJ_ID() const {
  TGClass_DatabaseProject* project = GetProjekt();
  return project != nullptr ? project->ProjectID() : std::string();
}

std::string TVOMDB_MesPoints::GetQueryTemplateObjectID() const { return IsChildOfDatabase() ? std::string() : PRJ_ID(); }

// Below the database the system queries come first, then its own definitions. Below a project the
// definitions with identifier -1 come first, then the system queries, then the remaining
// definitions. The project's list is walked twice to get this order.
void TVOMDB_MesPoints::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  const TGQ_QueryResultTypes points{gqqrt_mes};
  if (IsChildOfDatabase()) {
    AddSystemQueriesNodes(gqqn_DatabaseQueries, points, {});
    for (TGClass_PrjDefItem* item : Definitions(database->DatabaseQueries.get()))
      if (item->IsDBMesQueryOrGroup()) AddMesQueryKnoten(item, -1);
    return;
  }
  TGClass_DatabaseProject* project = GetProjekt();
  if (project == nullptr) return;
  const std::vector<TGClass_PrjDefItem*> items = Definitions(project->ProjectQueries());
  // CheckAddQueryToVOM is a method of the node, so the node has to be created before the query can
  // be judged, and it is removed again if the answer is no. A node without a query stays.
  for (TGClass_PrjDefItem* item : items)
    if (item->IsDBMesQueryOrGroup() && item->Obj_Ident() == -1)
      if (TVOMDB_MesQuery* node = AddMesQueryKnoten(item, -1)) {
        TGClass_GQQuery* query = node->GetObjectQuery();
        if (query != nullptr && !node->CheckAddQueryToVOM(*query)) RemoveChildNode(node);
      }
  AddSystemQueriesNodes(gqqn_ProjectQueries, points, {});
  for (TGClass_PrjDefItem* item : items)
    if (item->IsDBMesQueryOrGroup() && item->Obj_Ident() != -1) AddMesQueryKnoten(item, -1);
}

// Compares the descriptor of each child's query, ignoring ASCII case. Children of another class or
// without a query are passed over, and null means that the type has no node here yet.
TVOMDB_MesQuery* TVOMDB_MesPoints::GetDescMesQuery(std::string_view AInvTypeDesc) const {
  for (TVOM_Elementar* child : ChildNodes()) {
    auto* node = dynamic_cast<TVOMDB_MesQuery*>(child);
    const TGClass_GQQuery* query = node != nullptr ? node->GetObjectQuery() : nullptr;
    if (query != nullptr && SameTextAscii(query->ObjectDescriptor, AInvTypeDesc)) return node;
  }
  return nullptr;
}

// Adds the query nodes that an object type brings with it. An investigation type needs a query in
// the project and must not have a node in the folder yet, so calling this again for the same type
// adds no second node.
void TVOMDB_MesPoints::CheckForNewLTP(std::string_view TheLTPDesc) {
  TGClass_Database* database = GetDatabase();
  TGClass_DatabaseProject* project = GetProjekt();
  if (database == nullptr || project == nullptr) return;
  std::vector<std::string> types = MeasurementDescription().ObjectTypeInvestigationTypes(*database, TheLTPDesc);
  // Sorting makes the order of the new nodes independent of the order in which the description
  // lists the types.
  std::sort(types.begin(), types.end());
  for (const std::string& type : types)
    if (TGClass_PrjDefItem* item = project->ProjectQueries()->QUERREL_HasInvTypeQuery(type);
        item != nullptr && GetDescMesQuery(type) == nullptr)
      AddMesQueryKnoten(item, -1);
}

void TVOMDB_MesPoints::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  TGClass_Database* database = GetDatabase();
  // Only the icons for adding queries and groups depend on the edit right; the refresh entry is
  // offered even without a database.
  if (database != nullptr && database->PROJECT_CanEditQueries(PRJ_ID())) {
    AddIconMethod(CWT_AddLocQuery, 12, 2341);
    AddIconMethod(CWT_FuncAddObjectGroup, 14, 2350);
  }
  AddPopupMethod(CWT_Refresh, 2378);
}

// ---- Measurement query ----

VARNIK_CLASS_DEFINE(TVOMDB_MesQuery, TVOM_Elementar, "TVOMDB_MesQuery")

void TVOMDB_MesQuery::FreeRuntime() {
  // The order matters: the child points hold plain pointers to the query and its result, so they
  // go first. QPrjDefItem is cleared before the owned definition is freed because it may point to
  // it, and the base class comes last.
  RemoveChildNodes();
  QPrjDefItem = nullptr;
  FOwnedPrjDefItem.reset();
  TVOM_Elementar::FreeRuntime();
}

std::string TVOMDB_MesQuery::GetUserClassName() const {
  TGClass_Database* database = GetDatabase();
  return database != nullptr ? database->QUERY_GetVOMName(QPrjDefItem) : std::string();
}

std::string TVOMDB_MesQuery::GetHint() const {
  // GetObjectQuery is used and not ExecutedObjectQueryNeeded, so that showing a hint does not run
  // the query. Until it has run the hint is empty.
  const TGClass_GQQuery* query = GetObjectQuery();
  if (query == nullptr || !query->IsExecuted()) return {};
  return std::to_string(query->ObjectCount()) + " " + GetResourceText(2379);
}

std::string TVOMDB_MesQuery::PRJ_ID() const {
  TGClass_DatabaseProject* project = GetProjekt();
  return project != nullptr ? project->ProjectID() : std::string();
}

void TVOMDB_MesQuery::BeforeRefresh() {
  // With the flag cleared the old result no longer counts as current, and the next
  // ExecutedObjectQueryNeeded has to run the query again.
  if (TGClass_GQQuery* query = GetObjectQuery()) query->Executed = false;
}

bool TVOMDB_MesQuery::IsHiddenQueryMethod(std::int32_t MethodVUID) const { return QueryConfigHidesMethod(MethodVUID); }

bool TVOMDB_MesQuery::Publication_CanMesExport() const { return DatabaseHasDataTypes(GetDatabase()); }

bool TVOMDB_MesQuery::Publication_CanSHPExport() const {
  // QueryAllowsSHPExport is called on a non-const node, so this const method may still change the
  // state of the node.
  return const_cast<TVOMDB_MesQuery*>(this)->QueryAllowsSHPExport();
}

// The settings are read once before the loop because they are the same for all points of the
// query. Point nodes are added first and the value selections after them.
void TVOMDB_MesQuery::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  if (query == nullptr) return;
  const TGClass_GQConfigVOM* config = QueryConfigVOM(query);
  // Without a configuration the points cannot be opened, whatever children they might have.
  const bool allowOpen = config != nullptr && config->AllowOpenChildNodes();
  const bool nodeQueries = database->QUERY_HasNodeQueries(gqqn_Mespoint);
  const bool details = ChildDetailsShown(config, adcn_Measurementpoint);
  const bool progress = MesPointNodesUseProgress(query->RecCnt, details);
  // Each node keeps the address of the query and of its result object, so neither may go away
  // before the nodes do. The fields are set before the move, as the local pointer is empty
  // afterwards.
  ForEachResultObject(*query, progress, 2409, [&](TGClass_GQResultObject& result) {
    auto node = TG_Varnik::CreateWithParent<TVOMDB_MesPoint>(this);
    node->PGQ_TGQuery = query;
    node->PGQ_TGObject = &result;
    node->AllowChilds = allowOpen;
    node->HasNodeQueries = nodeQueries;
    AddOwnedChildNode(std::move(node));
  });
  // The dynamic_cast gives null both for missing selections and for those of another class, and
  // then no selection nodes are added.
  if (auto* selections = dynamic_cast<TGClass_PreSelections*>(query->QuerySelections()))
    for (std::int32_t i = 0; i < selections->Count(); ++i)
      if (TGClass_PreSelection* selection = selections->PreSelection(i)) AddValQueryNode(*selection);
}

// The index is built on the first look-up and used as long as FIndexValid stays true, which spares
// a walk through all children for each ID. It holds plain pointers to child nodes. If two points
// share an INVID, try_emplace keeps the first.
TVOMDB_MesPoint* TVOMDB_MesQuery::GetMesPointNode(std::string_view AINVID) {
  if (!FIndexValid) {
    FPointIndex.clear();
    for (TVOM_Elementar* child : ChildNodes())
      if (auto* point = dynamic_cast<TVOMDB_MesPoint*>(child)) FPointIndex.try_emplace(point->INV_ID(), point);
    FIndexValid = true;
  }
  const auto found = FPointIndex.find(std::string(AINVID));
  return found != FPointIndex.end() ? found->second : nullptr;
}

TVOMDB_MesSelection* TVOMDB_MesQuery::AddValQueryNode(TGClass_PreSelection& ASelection) {
  auto* node = AddChildNode<TVOMDB_MesSelection>();
  // Set before the name is refreshed, because GetUserClassName reads the selection and returns an
  // empty text without it. The selection stays owned elsewhere and has to outlive the node.
  node->PSelection = &ASelection;
  node->TreeViewUI_RefreshNodeName();
  return node;
}

void TVOMDB_MesQuery::MESEdit_GetInvIDList(const TGClass_MESEditInvType* /*MESEditInvType*/, TStringList& INVIDs,
                                           TStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  // Null stands for no restriction to selected values. It is set before the early return, so the
  // caller gets a defined pointer even when the query has no result and the lists are left
  // untouched.
  Selectors = nullptr;
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  if (query == nullptr || !query->IsExecuted() || query->QueryResult() == nullptr) return;
  query->QueryResult()->Objects()->GetObjectIDs(INVIDs, &INVIDNames, {});
}

// Delivers IDs and names together in one list, whereas MESEdit_GetInvIDList fills two. Without an
// executed query and a result the list stays as it was.
void TVOMDB_MesQuery::MESImport_GetInvIDList(TStringList& INVIDNames) {
  TGClass_GQQuery* query = ExecutedObjectQueryNeeded();
  if (query == nullptr || !query->IsExecuted() || query->QueryResult() == nullptr) return;
  query->QueryResult()->Objects()->GetObjectIDsDictionary(INVIDNames);
}

void TVOMDB_MesQuery::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || QPrjDefItem == nullptr) return;
  const bool group = QPrjDefItem->IsMesGroup();
  TGClass_GQQuery* query = nullptr;
  try {
    // Getting the query can throw. The delete icon is then still offered to users who may modify
    // it, so that a definition that cannot be loaded can be removed.
    query = ObjectQueryNeeded();
  } catch (const std::exception& error) {
    if (CanModifyQuery()) {
      if (group)
        AddIconMethod(CWT_DelLocGroup, 15, 2351);
      else
        AddIconMethod(CWT_DelLocQuery, 13, 2342);
    }
    const TVarnikUIBridge& bridge = VarnikUIBridge();
    // The handler is optional. Without one the exception ends here, and the only sign of it is the
    // short method list.
    if (bridge.UIOnShowException) bridge.UIOnShowException(error);
    return;  // no popups either
  }
  const bool modify = CanModifyQuery();
  const bool duplicate = CanDuplicateQuery();
  // Parameters are offered if the query has some itself or if it consists of queries that run in
  // sequence.
  const bool params =
      query != nullptr && (query->HasParams() || (query->Queries() != nullptr && query->Queries()->ExecuteSequence()));
  // Definitions with an identifier other than -1 get the full set of icons. Those with -1 get a
  // smaller set without delete, and only if Obj_Config is set; otherwise neither branch adds
  // anything.
  if (QPrjDefItem->Obj_Ident() != -1) {
    if (group) {
      if (!MethodIsActive(CWT_BuildLocGroup) && modify) AddIconMethod(CWT_BuildLocGroup, 10, 2337);
      if (duplicate) AddIconMethod(CWT_DuplQG, 45, 2538);
      if (modify) AddIconMethod(CWT_DelLocGroup, 15, 2351);
    } else {
      if (modify) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
      if (params) AddIconMethod(CWT_NewQParams, 43, 2514);
      // The icon and text are the same, but the command depends on the place: CWT_DuplQG without a
      // project ID, CWT_DuplQGProjekt within a project.
      if (duplicate) AddIconMethod(PRJ_ID().empty() ? CWT_DuplQG : CWT_DuplQGProjekt, 44, 2537);
      if (modify) AddIconMethod(CWT_DelLocQuery, 13, 2342);
    }
  } else if (QPrjDefItem->Obj_Config) {
    if (params) AddIconMethod(CWT_NewQParams, 43, 2514);
    if (SystemEditOn()) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (duplicate) AddIconMethod(CWT_DuplQGProjekt, 44, 2537);
  }
  // The query can be null without an exception; then only the popup entries below are added.
  if (query != nullptr) {
    if (query->QueryType() == gqgqt_User && modify) AddIconMethod(CWT_AddSelection, 64, 7229);
    // The command stays the same for read-only data and only its text changes.
    AddIconMethod(CWT_MESEditor, 33, database->INFO_ObjectDataReadOnly() ? 2441 : 6210);
    AddGraphicMethod();
    AddIconMethod(CWT_Publication, 150, 2277);
    if (!database->PROJECT_IsReadOnly(PRJ_ID())) AddIconMethod(CWT_ImportMeasurementData, 50, 7125);
    if (QueryImageIndex == 236) AddIconMethod(CWT_SurferExport, 118, 3757);
    AddIconMethod(CWT_DocumentImport, 157, 8324);
  }
  AddPopupMethod(CWT_Refresh, 2378);
  if (group) AddPopupMethod(CWT_RefreshGONames, 4626);
}

// ---- Measuring point ----

VARNIK_CLASS_DEFINE(TVOMDB_MesPoint, TVOM_Elementar, "TVOMDB_MesPoint")

void TVOMDB_MesPoint::InitRuntime() {
  // The base class goes first, so that its own initialisation cannot overwrite the values set
  // here.
  TVOM_Elementar::InitRuntime();
  PGQ_TGQuery = nullptr;
  PGQ_TGObject = nullptr;
  DefaultMethod = CWT_MESEditor;
}

std::string TVOMDB_MesPoint::PRJ_ID() const { return PGQ_TGObject != nullptr ? PGQ_TGObject->PRJID() : std::string(); }
std::int32_t TVOMDB_MesPoint::LOC_ID() const { return PGQ_TGObject != nullptr ? PGQ_TGObject->LocationID() : 0; }
std::string TVOMDB_MesPoint::INV_ID() const { return PGQ_TGObject != nullptr ? PGQ_TGObject->INVID() : std::string(); }

std::string TVOMDB_MesPoint::GetUserClassName() const {
  return PGQ_TGObject != nullptr ? PGQ_TGObject->VisName() : std::string();
}

// Reads a list kept by the database and does no look-up of its own. While the list is not loaded
// the answer is false, which means unknown rather than no measurements.
bool TVOMDB_MesPoint::ObjectDetailsMeasurements() const {
  const TGClass_Database* database = GetDatabase();
  return database != nullptr && database->ObjectDetailsMeasurements &&
         database->ObjectDetailsMeasurements->HasINVID(INV_ID());
}

bool TVOMDB_MesPoint::ObjectDetailsDocuments() const {
  const TGClass_Database* database = GetDatabase();
  return database != nullptr && database->ObjectDetailsDocuments && database->ObjectDetailsDocuments->HasINVID(INV_ID());
}

// Brings the list in line with the database in both directions, adding or removing this INVID, so
// that ObjectDetailsMeasurements and with it GetImageIndex give the current state. If the list is
// not loaded there is nothing to correct.
void TVOMDB_MesPoint::CheckDetailsMeasurements() {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || !database->ObjectDetailsMeasurements) return;
  if (database->INFO_MesPointHasINV(INV_ID()))
    database->ObjectDetailsMeasurements->CheckAddINVID(INV_ID());
  else
    database->ObjectDetailsMeasurements->DeleteINVID(INV_ID());
}

void TVOMDB_MesPoint::CheckDetailsDocuments() { CheckINVIDDocumentDetails(); }

std::int32_t TVOMDB_MesPoint::GetImageIndex() const {
  const bool measurements = ObjectDetailsMeasurements();
  const bool documents = ObjectDetailsDocuments();
  // The case with both has to be tested first; otherwise a point with measurements and documents
  // would get 244, the image for documents alone.
  if (measurements && documents) return 243;
  if (documents) return 244;
  return measurements ? 242 : 245;
}

bool TVOMDB_MesPoint::TreeViewUI_NodeHasChildren() const {
  // Measurements do not count here: a point with measurements but neither documents nor node
  // queries gets no expander, even if the configuration allows children.
  return AllowChilds && (HasNodeQueries || ObjectDetailsDocuments());
}

void TVOMDB_MesPoint::TreeViewUI_AddChildsOnExpand() { AddResultObjectChildren(gqqn_Mespoint); }

bool TVOMDB_MesPoint::IsHiddenQueryMethod(std::int32_t MethodVUID) const {
  // The configuration belongs to the query that produced the point, so all points of one query
  // hide the same methods. Without a configuration nothing is hidden.
  const TGClass_GQConfigVOM* config = QueryConfigVOM(PGQ_TGQuery);
  return config != nullptr && config->IsHiddenResultObjectsMethod(static_cast<std::uint32_t>(MethodVUID));
}

bool TVOMDB_MesPoint::Publication_CanMesExport() const { return DatabaseHasDataTypes(GetDatabase()); }

TGClass_PrjDefItem* TVOMDB_MesPoint::GetObjectPrjDef() const {
  // The search starts at the parent and takes the nearest query node, so the query need not be the
  // direct parent, as it must be for a value selection.
  const TVOM_Elementar* parent = ParentKnoten();
  const auto* query = parent != nullptr ? parent->NearestOfClass<TVOMDB_MesQuery>() : nullptr;
  return query != nullptr ? query->QPrjDefItem : nullptr;
}

std::string TVOMDB_MesPoint::GetQueryTemplateObjectID() const {
  return PGQ_TGObject != nullptr ? PGQ_TGObject->ObjectIdent() : std::string();
}

// The parameters come from the query result and not from the project node, since a query may span
// several projects. Each link in the chain can be missing and then gives null.
TGClass_ProjectParams* TVOMDB_MesPoint::GetProjectParams() const {
  if (PGQ_TGQuery == nullptr || PGQ_TGQuery->QueryResult() == nullptr || PGQ_TGQuery->QueryResult()->Projects() == nullptr)
    return nullptr;
  return PGQ_TGQuery->QueryResult()->Projects()->FindProjectParams(PRJ_ID());
}

bool TVOMDB_MesPoint::GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                                     TADC_TreeEntryType& LinkObjType) const {
  // The base class fills the outputs first. If there is no registry item the method returns false
  // and those values stay.
  TVOM_Elementar::GetADCLinkInfo(PRJID, INVID, READONLY, LinkObjType);
  TGClass_Database* database = GetDatabase();
  TObjectLOCRegistryItem* item = database != nullptr ? ResultObjectRegistryItem() : nullptr;
  if (item == nullptr) return false;
  PRJID = PRJ_ID();
  INVID = INV_ID();
  LinkObjType = AdcTet_InvId;
  // Either the project or the object itself is enough to make the link read-only. PRJID has to be
  // set before this line because the rights test uses it.
  READONLY = !database->PROJECT_CanEditDocuments(PRJID) || item->ObjectReadOnly();
  return true;
}

void TVOMDB_MesPoint::RefreshDocuments() { RefreshResultObjectDocuments(adcn_Measurementpoint); }

void TVOMDB_MesPoint::MESEdit_GetInvIDList(const TGClass_MESEditInvType* /*MESEditInvType*/, TStringList& INVIDs,
                                           TStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  // A single point has no value selection. Its ID goes into one list and the ID with the name,
  // separated by a tab, into the other.
  Selectors = nullptr;
  INVIDs.Add(INV_ID());
  INVIDNames.Add(INV_ID() + "\t" + GetUserClassName());
}

void TVOMDB_MesPoint::MESImport_GetInvIDList(TStringList& INVIDNames) { INVIDNames.Add(INV_ID() + "\t" + GetUserClassName()); }

void TVOMDB_MesPoint::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  if (TGClass_Database* database = GetDatabase()) {
    // Asked once and used for both document methods, so that they appear or stay away together.
    const bool documents = TDocumentStore(*database).DOCUMENTS_AllowOnNode(adcn_Measurementpoint);
    AddIconMethod(CWT_MESEditor, 33, database->INFO_ObjectDataReadOnly() ? 2441 : 6210);
    AddIconMethod(CWT_BASEditor, 25, 2142);
    AddGraphicMethod();
    if (documents) AddIconMethod(CWT_ADCManager, 88, 2843);
    AddIconMethod(CWT_Publication, 150, 2277);
    if (CustomerSwitch(kFurtherCustomerToolsSwitch)) AddIconMethod(CWT_MoveMP, 96, 7633);
    if (!database->PROJECT_IsReadOnly(PRJ_ID())) AddIconMethod(CWT_ImportMeasurementData, 50, 7125);
    if (documents) AddIconMethod(CWT_CheckImportValues, 140, 8566);
  }
  // Added outside the database test, so refreshing and closing remain possible without a database.
  AddPopupMethod(CWT_Refresh, 2378);
  AddPopupMethod(CWT_Func_CloseQueryNode, 5867);
}

// ---- Value selection ----

VARNIK_CLASS_DEFINE(TVOMDB_MesSelection, TVOM_Elementar, "TVOMDB_MesSelection")

void TVOMDB_MesSelection::InitRuntime() {
  TVOM_Elementar::InitRuntime();
  PSelection = nullptr;
  DefaultMethod = CWT_MESEditor;
}

std::string TVOMDB_MesSelection::GetUserClassName() const {
  return PSelection != nullptr ? PSelection->SelectionName() : std::string();
}

TGClass_PrjDefItem* TVOMDB_MesSelection::GetObjectPrjDef() const {
  // Only a direct parent is accepted, matching AddValQueryNode, which hangs the selection right
  // below its query.
  auto* parent = dynamic_cast<TVOMDB_MesQuery*>(ParentKnoten());
  return parent != nullptr ? parent->QPrjDefItem : nullptr;
}

void TVOMDB_MesSelection::MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                                               TStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  // The parent supplies the IDs but also sets Selectors to null, so the selectors of this node
  // have to be assigned after the call. In the other order they would be lost.
  if (auto* parent = dynamic_cast<TVOMDB_MesQuery*>(ParentKnoten()))
    parent->MESEdit_GetInvIDList(MESEditInvType, INVIDs, INVIDNames, Selectors);
  Selectors = PSelection != nullptr ? PSelection->GetSelectors() : nullptr;
}

void TVOMDB_MesSelection::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  auto* parent = dynamic_cast<TVOMDB_MesQuery*>(ParentKnoten());
  // The right to change a selection is that of the query above it. The editor and the publication
  // are offered regardless.
  if (parent != nullptr && parent->CanModifyQuery()) {
    AddIconMethod(CWT_EditSelection, 63, 7228);
    AddIconMethod(CWT_DuplSelection, 66, 7231);
    AddIconMethod(CWT_DelSelection, 65, 7230);
  }
  AddIconMethod(CWT_MESEditor, 33, 6210);
  AddIconMethod(CWT_Publication, 150, 2277);
}

void ProvideMesPointNodeClasses() {
  ProvideVarnikClass(kTVOMDB_MesPointsClassID, TVOMDB_MesPoints::StaticVarnikClass());
  ProvideVarnikClass(kTVOMDB_MesQueryClassID, TVOMDB_MesQuery::StaticVarnikClass());
  ProvideVarnikClass(kTVOMDB_MesPointClassID, TVOMDB_MesPoint::StaticVarnikClass());
  ProvideVarnikClass(kTVOMDB_MesSelectionClassID, TVOMDB_MesSelection::StaticVarnikClass());
}

}  // namespace varnik
