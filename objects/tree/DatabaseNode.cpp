// The database node: opening on expansion, its projects and run-time projects, closing,
// project look-up and deletion, and its method list.
#include "objects/tree/DatabaseNode.h"

#include <ctime>
#include <memory>

#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/Databases.h"
#include "database/model/DocumentStore.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "query/StandardQueries.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "objects/records/DBDataObject.h"
#include "objects/tree/DatabaseListNode.h"
#include "objects/tree/DocumentNodes.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/QueryNodes.h"
#include "query/ObjectQuery.h"
#include "core/app/MethodRestrictions.h"
#include "core/text/NumberText.h"
#include "core/model/ValueLists.h"
#include "sql/DdlCommands.h"
#include "sql/VDOTable.h"
#include "query/QueryResults.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {

// Connects to a database when its tree node is expanded, fills the node with projects, queries and
// documents, and keeps the tree in step when projects or objects change. Expansion has two steps:
// TreeViewUI_CanAddChildsOnExpand opens the connection and adds the projects, then
// TreeViewUI_AddChildsOnExpand adds the nodes that follow them. Close reverses both and leaves the
// node ready to be expanded again. Creating, changing or deleting a project writes to the database
// first and touches the project nodes afterwards, so a failed write leaves no node for a project
// that was not created. The database is held by a plain pointer that the creator of the node
// assigns.
constexpr std::int32_t kNoConnectionImage = 25;

bool SameName(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

// The prefixed, schema-qualified object registry table.
std::string RegistryTableOf(const TGClass_Database& ADatabase) {
  // The connection object must exist, because its settings supply the schema.
  return VDO_GetSchemaPrefixTabName(ADatabase.VDODatabase->DatabaseSettings().Schema(), "LOC_LOCREG");
}

}  // namespace

// The setting is kept per database name, and 1 is passed as the default, so the list counts as
// shown unless a 0 is stored. ProjektNeeded relies on this to tell a project that is merely
// unlisted from one that is missing.
bool DatabaseShowProjectList(std::string_view ADatabaseName) {
  return RegReadInteger("Database", ADatabaseName, "ShowProjectList", 1) != 0;
}

VARNIK_CLASS_DEFINE(TVOMDB_Database, TVOM_Elementar, "TVOMDB_Database")

void TVOMDB_Database::InitRuntime() {
  TVOM_Elementar::InitRuntime();
  // The list node assigns the database only after creating this node. Until then the node has a
  // general name and counts as closed.
  FDatabase = nullptr;
  AllowPrjCreate = true;
  IgnoreWhere = false;
}

std::string TVOMDB_Database::GetUserClassName() const {
  return FDatabase != nullptr ? FDatabase->DatabaseName() : GetResourceText(kMsgDatabase);
}

// True implies that both the database and its connection object exist, so code behind this test
// may dereference them.
bool TVOMDB_Database::ConnectionOpen() const {
  return FDatabase != nullptr && FDatabase->VDODatabase && FDatabase->VDODatabase->Connected();
}

// Open refers to the connection and not to whether the node is expanded in the tree.
bool TVOMDB_Database::NodeIsOpen() const { return ConnectionOpen(); }

std::int32_t TVOMDB_Database::GetImageIndex() const {
  if (FDatabase == nullptr || !FDatabase->VDODatabase) return kNoConnectionImage;
  return ConnectionOpen() ? FDatabase->VDODatabase->OpenImageIndex() : FDatabase->VDODatabase->ClosedImageIndex();
}

std::string TVOMDB_Database::GetHint() const {
  if (FDatabase == nullptr || !FDatabase->VDODatabase) return {};
  return FDatabase->VDODatabase->VOMHint();
}

std::string TVOMDB_Database::GetDetails() const {
  const std::string hint = GetHint();
  return hint.empty() ? TVOM_Elementar::GetDetails() : hint;
}

// Although const, this opens the connection and adds child nodes, which is why it casts itself
// below. False means there is no database or the login failed; a duplicate name and errors during
// preparation are raised instead.
bool TVOMDB_Database::TreeViewUI_CanAddChildsOnExpand() const {
  if (FDatabase == nullptr) return false;
  if (FDatabase->DuplicateName) throw EVarnikError(kMsgDuplicateDatabaseName, GetResourceText(kMsgDuplicateDatabaseName));
  auto* self = const_cast<TVOMDB_Database*>(this);
  // No login dialog exists on the server: the stored credentials open it, or those an
  // automation open has just set (items 11 and 12, whether or not a password is stored).
  const TGClass_DatabaseSettings& settings = FDatabase->VDODatabase->DatabaseSettings();
  const std::string userName = IgnoreWhere ? settings.GetPVString(11) : settings.UserName();
  const std::string password = IgnoreWhere ? settings.GetPVString(12) : settings.Password();
  // A connection that is already open is used as it is, and the credentials are then ignored.
  if (!ConnectionOpen() && !FDatabase->INIT_OpenPhysicalLink(userName, password, true)) return false;
  try {
    if (FDatabase->INFO_DetailsInObjectManager()) FDatabase->INFO_PrepareObjectDetails();
    if (FDatabase->OneTableSetDB) {
      // With the project manager, projects are read from a table the connection names and appear
      // as query nodes; otherwise they come from the project list and appear as project nodes.
      if (FDatabase->VDODatabase->VAVOProjectManager())
        self->AddProjectManagerProjects();
      else
        self->AddProjectNodes();
      // The run-time projects are added to those listed above and do not replace them.
      if (FDatabase->VDODatabase->UniqueLocationID()) self->AddRuntimeProjects();
    }
  } catch (...) {
    // A half-opened database is never left behind.
    FDatabase->VarnikClose();
    throw;
  }
  return true;
}

void TVOMDB_Database::TreeViewUI_AddChildsOnExpand() {
  // The projects were listed while opening.
  TreeViewUI_RefreshImage();
  // A database without the single table set keeps its connection open but gets no child nodes
  // here, just as the opening step adds no projects for it.
  if (FDatabase == nullptr || !FDatabase->OneTableSetDB) return;
  if (FDatabase->QUERY_AddVOMDatabaseQueries() && !FDatabase->VDODatabase->DatabaseSettings().HideDBSysQueries()) {
    // These nodes follow the projects. AddProjektNode later uses the objects node as its mark and
    // inserts new projects in front of it.
    AddChildNode<TVOMDB_Objects>();
    AddChildNode<TVOMDB_MesPoints>();
  }
  // System queries need both registered object types and at least one query meant for the database
  // node.
  if (FDatabase->ObjectTypeDefinitions && FDatabase->ObjectTypeDefinitions->HasObjectTypes() &&
      FDatabase->QUERY_HasNodeQueries(gqqn_Database))
    AddSystemQueriesNodes(gqqn_Database, TGQ_QueryResultTypes{gqqrt_loc, gqqrt_mes}, {});
  if (TDocumentStore(*FDatabase).DOCUMENTS_ShowDocumentsOnNode(adcn_DataBase)) AddDocumentsNode();
}

// Gives null before the first expansion and also when the settings hide the system queries, so
// callers have to test the result.
TVOMDB_Objects* TVOMDB_Database::GetLocationsNode() const {
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* node = dynamic_cast<TVOMDB_Objects*>(child)) return node;
  return nullptr;
}

TVOMDB_MesPoints* TVOMDB_Database::GetMesPointsNode() const {
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* node = dynamic_cast<TVOMDB_MesPoints*>(child)) return node;
  return nullptr;
}

TVOMDB_Objects* TVOMDB_Database::CheckPrepareVOMDB_Objects() {
  ExpandNodeOrBuildChildren();
  TVOMDB_Objects* objects = GetLocationsNode();
  // The expansion creates no objects node when the system queries are hidden. It is then added
  // here, so the caller gets a node in either case.
  if (objects == nullptr) objects = AddChildNode<TVOMDB_Objects>();
  objects->ExpandNodeOrBuildChildren();
  return objects;
}

// Finds or creates the query node that collects the objects created today. The date is part of its
// name, so repeated calls on one day share a node and the first call on the next day makes a new
// one.
TVOMDB_ObjectQuery* TVOMDB_Database::PrepareUniqueAddLocation() {
  if (FDatabase == nullptr) return nullptr;
  FDatabase->STRUCTURE_PrepareDatabase();
  TVOMDB_Objects* objects = CheckPrepareVOMDB_Objects();
  const std::string name = UniqueAddLocationGroupName();
  for (TVOM_Elementar* child : objects->ChildNodes())
    if (auto* node = dynamic_cast<TVOMDB_ObjectQuery*>(child); node != nullptr && node->GetUserClassName() == name) {
      // An existing node may not have its query yet, so it is requested before the node is handed
      // out.
      node->ObjectQueryNeeded();
      return node;
    }
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryName(name);
  InitCreateLocNowQuery(*query, RegistryTableOf(*FDatabase));
  // The pool is created on first use and has to exist before the query is added to it.
  if (!FDatabase->DatabaseQueries) FDatabase->DatabaseQueries = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  TGClass_PrjDefItem* item = FDatabase->QUERY_AddQuery(*query, kDatabaseQueryPool, *FDatabase->DatabaseQueries);
  return objects->AddLocQueryKnoten(item, -1);
}

// Removes an object from the whole tree below this node, or all objects of the project when
// ObjectID is -1. For example, PRJ001 with 7 removes the leaves of object 7 only, while PRJ001
// with -1 removes each leaf of that project. The walk uses its own stack instead of recursion.
void TVOMDB_Database::ObjectWasDeleted(std::string_view ProjectID, std::int32_t ObjectID) {
  std::vector<TVOM_Elementar*> pending{this};
  while (!pending.empty()) {
    TVOM_Elementar* node = pending.back();
    pending.pop_back();
    const bool queryNode =
        dynamic_cast<TVOMDB_ObjectQuery*>(node) != nullptr || dynamic_cast<TVOMDB_MesQuery*>(node) != nullptr;
    // A query node without children shows no leaves, yet its query may already hold results. These
    // are deleted directly, and there is nothing further to descend into.
    if (queryNode && node->Count() == 0) {
      if (TGClass_GQQuery* query = node->GetObjectQuery()) query->DeleteResultObj(ProjectID, ObjectID);
      continue;
    }
    // The matching leaves go together: their result objects are freed only after the nodes.
    TGClass_GQQuery* leafQuery = nullptr;
    // The leaves are collected first, since removing one inside the loop would change the child
    // list being walked.
    std::vector<TVOM_Elementar*> leaves;
    for (TVOM_Elementar* child : node->ChildNodes()) {
      const bool leaf = dynamic_cast<TVOMDB_Object*>(child) != nullptr || dynamic_cast<TVOMDB_MesPoint*>(child) != nullptr;
      if (!leaf) {
        pending.push_back(child);
        continue;
      }
      if (child->GetQueryResultObject() != nullptr && child->PRJ_ID() == ProjectID &&
          (ObjectID == -1 || child->LOC_ID() == ObjectID)) {
        leaves.push_back(child);
        // The query has to be fetched while a leaf still exists. The first match supplies it for
        // all matching leaves of this parent.
        if (leafQuery == nullptr) leafQuery = child->GetObjectQuery();
      }
    }
    for (TVOM_Elementar* leaf : leaves) node->RemoveChildNode(leaf);
    if (leafQuery != nullptr) leafQuery->DeleteResultObj(ProjectID, ObjectID);
  }
}

// False means that there is no list or that it holds no project parameters; the opening step does
// not treat this as an error.
bool TVOMDB_Database::AddProjectNodes() {
  TGClass_ProjectList* list = FDatabase->ProjectList();
  if (list == nullptr) return false;
  bool any = false;
  for (TG_Object* item : *list)
    if (auto* params = dynamic_cast<TGClass_ProjectParams*>(item)) {
      AddProjektNode(*params);
      any = true;
    }
  return any;
}

void TVOMDB_Database::AddRuntimeProjects() {
  for (const auto& [code, name] : FDatabase->VirtualProjectNames) {
    auto* node = AddChildNode<TVOMDB_RuntimeProject>();
    node->FDBCode = code;
    node->FDisplayName = name;
    // The name is refreshed only after code and display name are set, as the node was created
    // without them.
    node->TreeViewUI_RefreshNodeName();
  }
}

TVOMDB_Project* TVOMDB_Database::AddProjektNode(const TGClass_ProjectParams& AParams) {
  auto node = TG_Varnik::CreateWithParent<TVOMDB_Project>(this);
  // The node gets its own copy of the parameters, so the caller may free the source afterwards.
  // ProjektNeeded depends on this with its temporary list.
  node->ProjectParams->AssignClass(&AParams);
  TVOMDB_Project* result = node.get();
  // Before the objects node, else before the documents node, else last.
  TVOM_Elementar* before = nullptr;
  for (TVOM_Elementar* child : ChildNodes())
    if (child->IsClassType(kTVOMDB_ObjectsClassID)) {
      before = child;
      break;
    }
  if (before == nullptr)
    for (TVOM_Elementar* child : ChildNodes())
      if (child->IsClassType(kTVOMDB_DocumentsClassID)) {
        before = child;
        break;
      }
  AddOwnedChildNode(std::move(node), before);
  return result;
}

// Searches the nodes that are present and reads nothing from the database. ProjektNeeded is the
// variant that can add a missing node.
TVOMDB_Project* TVOMDB_Database::SearchProjektKnoten(std::string_view APrjID) const {
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* project = dynamic_cast<TVOMDB_Project*>(child); project != nullptr && project->PRJ_ID() == APrjID)
      return project;
  return nullptr;
}

// The first project with this alias wins, so an empty alias finds the first project that has none.
TVOMDB_Project* TVOMDB_Database::SearchProjektKnotenByAlias(std::string_view APrjAlias) const {
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* project = dynamic_cast<TVOMDB_Project*>(child);
        project != nullptr && project->ProjectParams->PrjAlias() == APrjAlias)
      return project;
  return nullptr;
}

// Returns an expanded project node or raises an error, never null. When the project list is
// switched off, an existing project may have no node; the list is then read afresh and only the
// requested project is added.
TVOMDB_Project* TVOMDB_Database::ProjektNeeded(std::string_view APrjID) {
  TVOMDB_Project* node = SearchProjektKnoten(APrjID);
  if (node == nullptr && FDatabase != nullptr && !DatabaseShowProjectList(FDatabase->DatabaseName())) {
    auto list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
    FDatabase->PRJMAN_ReadProjectList(*list, true, IgnoreWhere);
    if (TGClass_ProjectParams* params = list->FindProjectParams(APrjID)) AddProjektNode(*params);
    node = SearchProjektKnoten(APrjID);
  }
  if (node == nullptr)
    throw EVarnikError(kMsgProjectNotFound, GetResourceTextFmt(kMsgProjectNotFound, {std::string(APrjID)}));
  node->ExpandNodeOrBuildChildren();
  return node;
}

void TVOMDB_Database::Close() {
  if (FDatabase == nullptr) return;
  // The open windows can refuse to close. Nothing has been changed by then, so the database simply
  // stays open.
  if (!MethodWindowsCloseDocuments(FDatabase->DatabaseName())) return;
  // The projects are closed while the connection and their nodes still exist; both are gone after
  // the steps below.
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* project = dynamic_cast<TVOMDB_Project*>(child)) project->Close();
  if (TGClass_Databases* databases = ConfiguredDatabases()) databases->RemoveDatabaseProjects(FDatabase->DatabaseName());
  FDatabase->VarnikClose();
  RemoveChildNodes();
  // With its children removed the node would look like a leaf. The mark keeps it expandable, and
  // expanding it connects again.
  TreeViewUI_SetHasChildren(true);
  TreeViewUI_CollapseNode(false);
}

// The rights are checked before the tree update begins, so a refusal leaves windows, data and tree
// untouched.
void TVOMDB_Database::DeleteProject(TVOMDB_Project& AProjectNode) {
  if (FDatabase == nullptr || !AProjectNode.ProjectParams) return;
  // The rows of the method list: the database's and the parameters' delete rights.
  if (!FDatabase->INFO_AllowProjectDelete() || !AProjectNode.ProjectParams->CanDelete())
    throw EVarnikError(kMsgProjectChangeRightsRefused, GetResourceText(kMsgProjectChangeRightsRefused));
  TreeViewUI_BeginUpdate();
  try {
    // Windows and the project itself are closed before the rows are deleted, so that nothing still
    // works on a project whose data is disappearing.
    MethodWindowsProjectDeleted(FDatabase->DatabaseName(), AProjectNode.PRJ_ID());
    AProjectNode.Close();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->PROJECT_Delete(*FDatabase, *AProjectNode.ProjectParams);
    AProjectNode.DeleteFromHistory();
    // The selection moves to this node before the project node is taken out of the tree.
    // AProjectNode must not be used after its removal.
    TreeViewUI_SelectNode();
    RemoveChildNode(&AProjectNode);
  } catch (...) {
    // Each begin of an update needs its end on the error path too, or the tree would stay in
    // update mode.
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
}

std::string TVOMDB_Database::UniqueAddLocationGroupName() {
  // The conversion to an integer cuts off the time of day and keeps the day: 46027.75 becomes
  // 46027.
  const double today = static_cast<double>(static_cast<std::int64_t>(LocalDateTimeOfInstant(std::time(nullptr), 0)));
  const LocaleSettings& settings = CurrentLocaleSettings();
  // The date follows the current locale settings, so the name that PrepareUniqueAddLocation
  // searches for changes with the short date format as well as with the day.
  return GetResourceText(kMsgNewObjectsCreated) + " " + FormatDateTimePattern(settings.ShortDateFormat, today, settings);
}

bool TVOMDB_Database::PrepareObjectQuery(TGClass_GQQuery& GQQuery) {
  InitSimpleLocQuery(GQQuery, VDO_GetPrefixTabName("LOC_LOCREG"), "", "", false);
  return true;
}

// Documents of the database itself belong to no project, so two fixed keys stand in place of
// project and object. The result is true even without a database, in which case READONLY is false.
bool TVOMDB_Database::GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                                     TADC_TreeEntryType& LinkObjType) const {
  PRJID = std::string(kDocumentDatabasePrjID);
  INVID = std::string(kDocumentDatabaseINVID);
  READONLY = FDatabase != nullptr && FDatabase->INFO_DocumentsReadOnly();
  LinkObjType = AdcTet_Database;
  return true;
}

// Sending needs a closed connection and a file database, whereas the database report below needs
// an open one. The two are therefore never offered together.
bool TVOMDB_Database::Publication_CanSendData() const {
  if (IsHiddenMethod(CWT_SendData) || FDatabase == nullptr || !FDatabase->VDODatabase || ConnectionOpen()) return false;
  return FDatabase->VDODatabase->VDO_IsFileDataBase() && FDatabase->INFO_StateAllowCopyProject();
}

bool TVOMDB_Database::Publication_CanCreateDatabaseReport() const {
  return !IsHiddenMethod(CWT_CreateDatabaseReport) && ConnectionOpen();
}

void TVOMDB_Database::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  if (FDatabase == nullptr || !FDatabase->VDODatabase) return;
  const TGClass_VarnikConfig* config = VarnikConfig();
  TGClass_VarnikConfigDatabase* configDatabase = config != nullptr ? config->ConfigDatabase() : nullptr;
  TVDOBASDatabase& connection = *FDatabase->VDODatabase;
  // A closed database gets a short list for its properties, opening and connection entries, and
  // returns early. The code after this block can rely on an open connection.
  if (!ConnectionOpen()) {
    AddPopupMethod(CWT_DBPropertys, GetResourceText(2416) + "...");
    // The properties stay available with an invalid configuration, while opening and sending
    // require a valid one.
    const bool valid = FDatabase->VDODatabase->ValidDatabaseConfig() == vdoValidDB_IsValid;
    if (valid) AddIconMethod(CWT_OpenDatabase, 5, 2325);
    if (configDatabase != nullptr && configDatabase->UserDatabases && connection.DatabaseSettings().UserRegistry) {
      AddIconMethod(CWT_DBConnectionCreate, 98, 7679);
      AddIconMethod(CWT_DBConnectionDelete, 99, 7677);
    }
    if (Publication_CanSendData() && valid) AddIconMethod(CWT_Publication, 150, 2277);
    return;
  }
  AddPopupMethod(CWT_DatabaseConfig, 3219);
  AddIconMethod(CWT_CloseDatabase, 6, 2326, -1, 3195);
  AddIconMethod(CWT_DatabaseActions, 164, 11029);
  const bool uniqueIDs = connection.UniqueLocationID();
  // The connection decides what can be created: projects through the project manager, objects
  // directly in the database when object IDs are unique, or ordinary projects further down. With
  // unique IDs but no right to add objects, neither of the last two applies, because the later
  // test excludes unique IDs.
  if (connection.VAVOProjectManager()) {
    AddIconMethod(CWT_ProjectCreateVAVO, 1, 2313);
  } else if (uniqueIDs && FDatabase->INFO_AllowAddObject()) {
    AddIconMethod(CWT_CreateLoc, 7, 2318);
    AddIconMethod(CWT_DatabaseAddObjects, 20, 2393);
    AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    AddIconMethod(CWT_ImportDozuvo, 67, 2586);
  }
  if (!connection.VAVOProjectManager() && !uniqueIDs && AllowPrjCreate && FDatabase->INFO_AllowProjectCreate())
    AddIconMethod(CWT_ProjectCreate, 1, 2313);
  AddIconMethod(CWT_ObjectTypeUpdatesDB, 159, 8794);
  // Reused for the customer entry below, so both need a writable state, the permission and loaded
  // object types.
  const bool dataTypeManager = !FDatabase->INFO_StateIsReadOnly() && FDatabase->INFO_StateAllowDataTypeManager() &&
                               FDatabase->ObjectTypeDefinitions && FDatabase->ObjectTypeDefinitions->HasObjectTypes();
  if (dataTypeManager) AddIconMethod(CWT_MesDB_DTM, 35, 6208);
  const std::string name = FDatabase->DatabaseName();
  if (dataTypeManager && CustomerSwitch(kFurtherCustomerToolsSwitch) && (SameName(name, "ZAV") || SameName(name, "RUZIRER")))
    AddIconMethod(static_cast<TMethodIdent>(145), 50, 7125);
  if (FDatabase->INFO_StateAllowCopyProject() && !uniqueIDs) AddIconMethod(CWT_ProjectCopyAll, 61, 2558);
  if (TDocumentStore(*FDatabase).DOCUMENTS_AllowOnNode(adcn_DataBase)) AddIconMethod(CWT_ADCManager, 88, 2843);
  AddIconMethod(CWT_MapsManager, 94, 10233);
  if (CustomerSwitch(kLGRBFormulasSwitch) && FDatabase->INFO_AllowAddObject() && DatabaseShowProjectList(name))
    AddIconMethod(CWT_LGRBIMPEXT, 20, 9016);
  if (config != nullptr && config->ConfigSpecialFunctions() != nullptr && config->ConfigSpecialFunctions()->DBSep3Convert)
    AddIconMethod(CWT_ImportQueries, 17, 2450);
  if (CustomerSwitch(kFurtherCustomerToolsSwitch)) AddIconMethod(CWT_SurferISOLine, 118, 3757);
  AddIconMethod(CWT_Publication, 150, 2277);
  if (connection.ConfigParams().Values("RIREVEZEVIRIVA") == "1") AddIconMethod(CWT_DADO_Geothermie, 46, 9270);
  AddIconMethod(CWT_ObjectCalculateFormulas, 169, 10409);
}

bool TVOMDB_Database::CreateProject(std::string_view APrjID, std::string_view AName, std::string_view AAuthor,
                                    std::string_view AAlias, const std::vector<std::string>& AExtendedValues,
                                    std::string& AErrorText) {
  if (FDatabase == nullptr) return false;
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  // A refused preparation returns before anything is written, with AErrorText passed in to take
  // the reason.
  if (!FDatabase->PRJMAN_PrepareProjectParams(*params, APrjID, AName, AAuthor, AAlias, AExtendedValues, AErrorText))
    return false;
  // The connection's own project information has no reader: nothing is added to the parameters.
  FDatabase->PROJECT_Create(*params);
  // The node is added only after the project has been created, so an exception there leaves the
  // tree unchanged.
  TVOMDB_Project* node = AddProjektNode(*params);
  node->TreeViewUI_SelectNode();
  node->ExpandNodeOrBuildChildren();
  return true;
}

bool TVOMDB_Database::CreateProject(std::string_view AName, std::string_view AAuthor) {
  std::string error;
  // The ID, alias and extended values are left empty for the preparation to deal with. The error
  // text is dropped, so the caller learns only whether it succeeded.
  return CreateProject({}, AName, AAuthor, {}, {}, error);
}

bool TVOMDB_Database::ModifyProject(TGClass_DatabaseProject& AProject, std::string_view AName, std::string_view AAuthor,
                                    std::string_view AAlias, const std::vector<std::string>& AExtendedValues,
                                    std::string& AErrorText) {
  TGClass_ProjectParams* params = AProject.ProjectParams();
  if (FDatabase == nullptr || params == nullptr) return false;
  // The new values are tried on a scratch object under the existing project ID. If they are
  // refused, the parameters of AProject keep their old values.
  auto check = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  if (!FDatabase->PRJMAN_PrepareProjectParams(*check, params->PrjID(), AName, AAuthor, AAlias, AExtendedValues,
                                              AErrorText))
    return false;
  params->SetPrjName(AName);
  params->SetPrjAuthor(AAuthor);
  params->SetPrjAlias(AAlias);
  const bool projectManager = FDatabase->GetHasOSTRAEProjectManager();
  if (projectManager && params->EnhancedProjectParams() != nullptr) {
    // The extended values are replaced as a whole, not merged, so an empty AExtendedValues clears
    // them.
    params->EnhancedProjectParams()->FreeAll();
    for (const std::string& value : AExtendedValues) params->EnhancedProjectParams()->AddString(value);
  }
  FDatabase->PRJMAN_Prepare();
  FDatabase->PRJMAN_HandleProjectParams(sql::tecmd_update, *params);
  // The same parameters also live in the project list and in the project node. Both copies are
  // updated after the write; a project missing from either is skipped.
  if (TGClass_ProjectParams* listed = FDatabase->ProjectList()->FindProjectParams(params->PrjID()))
    listed->AssignClass(params);
  if (TVOMDB_Project* node = SearchProjektKnoten(params->PrjID())) {
    node->ProjectParams->AssignClass(params);
    node->TreeViewUI_RefreshNodeName();
  }
  if (projectManager) {
    try {
      auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
      records->LOCDEF_PrepareFirstG1BORLOGDefaults(*FDatabase, *params);
    } catch (const std::exception&) {
      // The defaults are a convenience: the change itself is written.
    }
  }
  return true;
}

// Shows a project of the project manager as a query node. Its item is built here and not taken
// from the query pool of the database, so its ownership has to be settled separately.
TVOMDB_ObjectQuery* TVOMDB_Database::AddVAVOProject(std::int32_t AProjectNumber, std::int32_t AOption,
                                                    std::string_view AName) {
  auto item = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
  item->SetObj_Ident(-1);
  item->SetObj_Desc(std::to_string(AProjectNumber));
  item->SetObj_Name(AName);
  item->SetObj_Opt(AOption);
  item->Obj_EnhDesc = "$LFUGPRJQUERY";
  item->Obj_Free = true;
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryName(AName);
  InitVAVOProjectQuery(*query, AProjectNumber, "VARNIK", ".LONGNAME");
  item->InitializeQuery(query.get());
  TVOMDB_ObjectQuery* node = AddLocQueryKnoten(item.get(), 99);
  // The node was created with a plain pointer to the item, so it takes over the ownership to keep
  // that pointer valid. If no node was created, the item is freed on return.
  if (node != nullptr) node->OwnPrjDefItem(std::move(item));
  return node;
}

bool TVOMDB_Database::AddProjectManagerProjects() {
  if (FDatabase == nullptr || !FDatabase->VDODatabase) return false;
  TVDOBASDatabase& connection = *FDatabase->VDODatabase;
  const TGClass_DatabaseSettings& settings = connection.DatabaseSettings();
  // The table name from the connection is checked before it enters SQL; the values are bound.
  const std::string table =
      CheckedSchemaTable(connection.ProviderType(), settings.Schema(), connection.ProjectListDataSource());
  // Without a schema the user name counts as the owner. The query below returns the rows of this
  // owner and those marked for all users.
  const std::string owner = settings.Schema().empty() ? settings.UserName() : settings.Schema();
  sql::TVDOTable rows;
  connection.ReadUnstructuredTableData(
      "SELECT * FROM " + table + " WHERE (DB_USER = :P1) OR (DB_USER = :P2) ORDER BY PBEZ",
      {{"P1", TVDOValue(owner)}, {"P2", TVDOValue(std::string(kRightAllUsers))}}, rows, {});
  for (std::int32_t i = 0; i < rows.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = rows.Record(i);
    const std::int32_t number = TextToIntOrZero(row.GetValue(0));
    // Numbers above 9999 take their option from column 3, the others use 1. With a 5 in that
    // column, project 10000 gets option 5 and project 9999 gets 1.
    AddVAVOProject(number, number > 9999 ? TextToIntOrZero(row.GetValue(3)) : 1, row.GetValue(1));
  }
  return rows.GetRecordCount() > 0;
}

// Also registers the list and group node classes, so this one call covers the database nodes and
// their parents.
void ProvideDatabaseNodeClasses() {
  ProvideVarnikClass(kTVOMDB_DatabaseClassID, TVOMDB_Database::StaticVarnikClass());
  ProvideDatabaseListNodeClasses();
}

}  // namespace varnik
