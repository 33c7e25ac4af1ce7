// Project nodes: opening on expansion with the project history, closing, hint and details,
// document link and the project's method list.
#include "objects/tree/ProjectNode.h"

#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/Databases.h"
#include "database/model/DocumentStore.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "core/text/SqlFragments.h"
#include "query/StandardQueries.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// The project ID of a history entry: "1," database "," project ID "," name [...].
std::string HistoryEntryProjectID(std::string_view AEntry) {
  // Each cut drops one leading field: "1,Main,ABC123,North" becomes "Main,ABC123,North", then
  // "ABC123,North", and the part before the next comma is "ABC123".
  const std::string afterKind = CopyAfterChar(AEntry, U',', false);
  const std::string afterDatabase = CopyAfterChar(afterKind, U',', false);
  return CopyBeforeChar(afterDatabase, U',', true);
}

}  // namespace

VARNIK_CLASS_DEFINE(TVOMDB_Project, TVOM_Elementar, "TVOMDB_Project")

TVOMDB_Project::TVOMDB_Project() = default;
// Defined here rather than in the header because destroying the unique_ptr needs the complete
// TGClass_ProjectParams type.
TVOMDB_Project::~TVOMDB_Project() = default;

void TVOMDB_Project::InitRuntime() {
  TVOM_Elementar::InitRuntime();
  FClosedByUser = false;
  ProjectParams = TG_Varnik::CreateRuntime<TGClass_ProjectParams>(this);
}

// Undoes InitRuntime in reverse order: the parameters, created with this node as parent, go before
// the base class cleans up. Afterwards ProjectParams is null, which is why the getters test it.
void TVOMDB_Project::FreeRuntime() {
  ProjectParams.reset();
  TVOM_Elementar::FreeRuntime();
}

std::string TVOMDB_Project::PRJ_ID() const { return ProjectParams ? ProjectParams->PrjID() : std::string(); }

std::string TVOMDB_Project::GetUserClassName() const {
  if (!ProjectParams) return {};
  TGClass_Database* database = GetDatabase();
  // With a database the caption is the one the database composes; without one it is the plain
  // project name.
  return database != nullptr ? database->PRJMAN_GetVOMNodeText(*ProjectParams) : ProjectParams->PrjName();
}

// The node keeps no open flag of its own. It asks the configured databases on each call, so the
// icon and method list follow the project's state wherever it was changed.
bool TVOMDB_Project::IsOpen() const {
  TGClass_Databases* databases = ConfiguredDatabases();
  return ProjectParams && databases != nullptr &&
         databases->FindProject(ProjectParams->PrjDatabaseName(), ProjectParams->PrjID()) != nullptr;
}

void TVOMDB_Project::TreeViewUI_AddChildsOnExpand() {
  TGClass_Databases* databases = ConfiguredDatabases();
  // Leaves before the image or FClosedByUser is touched.
  if (GetDatabase() == nullptr || databases == nullptr) return;
  // The project has to be obtained first, since AddToHistory writes nothing while GetProjekt
  // returns null. If it cannot be had, no children are added, but the image is still refreshed and
  // FClosedByUser cleared.
  if (databases->ProjectNeeded(*ProjectParams, {}) != nullptr) {
    AddToHistory();
    // COM_SelectObject finds these two folders by class among the direct children, so their
    // position is free but their level is not.
    AddChildNode<TVOMDB_Objects>();
    AddChildNode<TVOMDB_MesPoints>();
    AddSystemQueriesNodes(gqqn_Project, TGQ_QueryResultTypes{gqqrt_loc, gqqrt_mes}, {});
    if (TDocumentStore(*GetDatabase()).DOCUMENTS_ShowDocumentsOnNode(adcn_Project)) AddDocumentsNode();
  }
  TreeViewUI_RefreshImage();
  FClosedByUser = false;
}

// Removes the project from the configured databases, then resets the node to its unexpanded state.
// FClosedByUser stays set until the next expansion clears it.
void TVOMDB_Project::Close() {
  if (TGClass_Databases* databases = ConfiguredDatabases(); databases != nullptr && ProjectParams)
    databases->RemoveProject(*ProjectParams);
  RemoveChildNodes();
  // Keeps the node expandable although its children are gone, so that a later expansion can open
  // the project again through TreeViewUI_AddChildsOnExpand.
  TreeViewUI_SetHasChildren(true);
  TreeViewUI_CollapseNode(false);
  FClosedByUser = true;
}

// Moves or inserts the project at the front of the history. With entries A B C D E, opening C
// gives C A B D E, while opening a new F gives F A B C D.
void TVOMDB_Project::AddToHistory() {
  TGClass_VarnikConfig* config = VarnikConfig();
  TGClass_DatabaseProject* project = GetProjekt();
  if (config == nullptr || project == nullptr) return;
  bool hasName = false;
  const std::string entry = project->PROJECT_CreateString(hasName);
  if (!hasName) return;
  TStringList& history = config->ProjectHistoryList();
  const int index = history.IndexOf(entry);
  // Removing the old copy already makes room, so the last entry is dropped only when a new one
  // meets a full list.
  if (index >= 0) {
    history.Delete(index);
  } else if (history.Count() >= kProjectHistoryLength) {
    history.Delete(kProjectHistoryLength - 1);
  }
  history.Insert(0, entry);
}

// Compares the project ID alone and removes the most recent match. The loop ends right after the
// deletion, so the shifted indexes are not used.
void TVOMDB_Project::DeleteFromHistory() {
  TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  TStringList& history = config->ProjectHistoryList();
  for (int i = 0; i < history.Count(); ++i)
    if (HistoryEntryProjectID(history[i]) == PRJ_ID()) {
      history.Delete(i);
      return;
    }
}

std::string TVOMDB_Project::GetHint() const {
  if (!ProjectParams) return {};
  std::vector<std::string> parts{"ID: " + ProjectParams->PrjID(), ProjectParams->PrjAuthor(),
                                 DateToLocalOrderText(ProjectParams->PrjCreateDate()), ProjectParams->PrjAlias()};
  if (const TGClass_StringList* extended = ProjectParams->EnhancedProjectParams())
    for (std::int32_t i = 0; i < extended->Count(); ++i) {
      const std::string value = extended->GetString(i);
      // GUID texts among the extended parameters are left out of the hint.
      if (!IsGUIDText(value)) parts.push_back(value);
    }
  std::string hint;
  for (const std::string& part : parts) {
    // Skipping before the separator is added avoids blank lines: with no author, the date follows
    // the ID line directly. The first part is never empty because of its "ID: " prefix.
    if (part.empty()) continue;
    if (!hint.empty()) hint += '\r';
    hint += part;
  }
  return hint;
}

std::string TVOMDB_Project::GetDetails() const {
  if (!ProjectParams) return {};
  return UpperFirstChar(GetResourceText(6048)) + ": " + DateToLocalOrderText(ProjectParams->PrjCreateDate()) + "  " +
         GetResourceText(2048) + ": " + ProjectParams->PrjAuthor();
}

bool TVOMDB_Project::GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                                    TADC_TreeEntryType& LinkObjType) const {
  // The base class fills the outputs first. Without a database its values remain and the result is
  // false.
  TVOM_Elementar::GetADCLinkInfo(PRJID, INVID, READONLY, LinkObjType);
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return false;
  PRJID = PRJ_ID();
  INVID = std::string(kDocumentProjectINVID);
  // PRJID must already be assigned, as the rights check reads it.
  READONLY = !database->PROJECT_CanEditDocuments(PRJID);
  LinkObjType = AdcTet_Project;
  return true;
}

bool TVOMDB_Project::PrepareObjectQuery(TGClass_GQQuery& GQQuery) {
  const std::string table = VDO_GetPrefixTabName("LOC_LOCREG");
  // The condition is "=" followed by the literal, so the ID AB'1 yields ='AB''1'.
  InitSimpleLocQuery(GQQuery, table, table + ".PRJ_ID", "=" + SqlTextLiteral(PRJ_ID()), true);
  return true;
}

bool TVOMDB_Project::Publication_CanSendData() const {
  TGClass_Database* database = GetDatabase();
  return !IsHiddenMethod(CWT_SendData) && database != nullptr && database->INFO_StateAllowCopyProject() && IsOpen();
}

void TVOMDB_Project::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  // Read once, so that all rows below agree on the same state.
  const bool open = IsOpen();
  if (!open) {
    AddIconMethod(CWT_ProjectOpen, 2, 2319);
    AddIconMethod(CWT_ProjectCreate, 104, 3295);
  } else {
    AddIconMethod(CWT_ProjectClose, 3, 2320);
    AddIconMethod(CWT_ProjectCreate, 104, 3295);
    if (database->PROJECT_CanImportObjects(PRJ_ID())) AddIconMethod(CWT_ProjectAddObj, 20, 2393);
    if (TDocumentStore(*database).DOCUMENTS_AllowOnNode(adcn_Project)) AddIconMethod(CWT_ADCManager, 88, 2843);
  }
  if (database->INFO_StateAllowCopyProject()) AddIconMethod(CWT_ProjectCopy, 16, 2358);
  if (open) AddIconMethod(CWT_Publication, 150, 2277);
  // MethodIsActive prevents a second delete row when the base list has already added one.
  if (!MethodIsActive(CWT_ProjectDelete) && database->INFO_AllowProjectDelete() && ProjectParams->CanDelete())
    AddIconMethod(CWT_ProjectDelete, 4, 2321);
  if (CustomerSwitch(kFurtherCustomerToolsSwitch) && open) AddIconMethod(CWT_SampleMixer, 57, 7942);
  AddPopupMethod(CWT_Refresh, 2378);
}

VARNIK_CLASS_DEFINE(TVOMDB_RuntimeProject, TVOM_Elementar, "TVOMDB_RuntimeProject")

void TVOMDB_RuntimeProject::TreeViewUI_AddChildsOnExpand() {
  // The folders are added at once: unlike TVOMDB_Project, this node opens no project and writes no
  // history entry.
  AddChildNode<TVOMDB_Objects>();
  AddChildNode<TVOMDB_MesPoints>();
}

void ProvideProjectNodeClasses() {
  ProvideVarnikClass(kTVOMDB_ProjectClassID, TVOMDB_Project::StaticVarnikClass());
}

}  // namespace varnik
