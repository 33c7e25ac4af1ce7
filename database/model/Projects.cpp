// The projects an open database works with: the projects cache, opening a project with its
// default and stored queries, creating a project, its location list, and what a user may do in it.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/text/SqlFragments.h"
#include "core/util/VarnikError.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/QueryBase.h"
#include "core/model/ValueLists.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/RegistrySettings.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Keeps the opened projects of a database in its projects cache and fills them with default
// queries, stored queries and registry entries. PROJECT_Needed is the usual way in: it answers a
// cached project, or adds one, copies the parameters into it and runs PROJECT_Open, taking the
// entry out again if that throws. PROJECT_Create does not touch the cache; it writes the table row
// through the PRJMAN_ methods and adds a copy to the project list. The predicates at the end read
// their flags from that project list, not from the cached projects.
constexpr std::string_view kSettingsKey = "Database";

// The display name an investigation type is shown with; "????????" marks one without a name.
constexpr std::string_view kUnnamedInvestigationType = "????????";

void AppendDefaultQuery(TGClass_PrjDefItems& AList, std::string_view AKind, std::string_view AName,
                        std::unique_ptr<TG_Varnik> AQuery, std::string_view AEnhDesc) {
  auto* item = static_cast<TGClass_PrjDefItem*>(AList.AddClassToCollection(TGClass_PrjDefItem::StaticVarnikClass()));
  item->SetObj_Ident(-1);
  item->SetObj_Desc(AKind);
  item->SetObj_Name(AName);
  // Only the plain pointer is handed over, and AQuery frees the query when this function returns,
  // so the item must not go on pointing at it.
  item->InitializeQuery(AQuery.get());
  item->Obj_EnhDesc = std::string(AEnhDesc);
}

void CopyEnhancedParams(const TGClass_ProjectParams& ASource, TGClass_ProjectParams& ADest) {
  const TGClass_StringList* source = ASource.EnhancedProjectParams();
  TGClass_StringList* dest = ADest.EnhancedProjectParams();
  // If either side has no list, the destination keeps what it has. Otherwise it is emptied before
  // copying, so source and destination must be different objects.
  if (source == nullptr || dest == nullptr) return;
  dest->FreeAll();
  for (std::int32_t i = 0; i < source->Count(); ++i) dest->AddString(source->GetString(i));
}

}  // namespace

// ---- Cache ----

TGClass_DatabaseProject* TGClass_Database::PROJECT_Add() {
  // The cache owns the new project; the pointer answered is borrowed and ends with PROJECT_Close
  // or PROJECT_CloseAll.
  auto* project = static_cast<TGClass_DatabaseProject*>(
      DatabaseProjectsCache()->AddClassToCollection(TGClass_DatabaseProject::StaticVarnikClass()));
  project->ProjectParams()->SetPrjDatabaseName(DatabaseName());
  return project;
}

TGClass_DatabaseProject* TGClass_Database::PROJECT_Add(std::string_view AProjectID) {
  // Does not look for an existing entry, so a second call with the same ID adds a second project.
  // PROJECT_Needed searches the cache first.
  TGClass_DatabaseProject* project = PROJECT_Add();
  project->ProjectParams()->SetPrjID(AProjectID);
  return project;
}

void TGClass_Database::PROJECT_Close(std::string_view AProjectID) {
  // An ID that is not cached gives null, which the other overload ignores, so closing a project
  // that is not open does nothing.
  PROJECT_Close(DatabaseProjectsCache()->FindProject(AProjectID));
}

void TGClass_Database::PROJECT_Close(TGClass_DatabaseProject* AProject) {
  // The project is gone after this call, and the caller must drop its pointer.
  if (AProject != nullptr) DatabaseProjectsCache()->FreeI(AProject);
}

void TGClass_Database::PROJECT_CloseAll() { DatabaseProjectsCache()->FreeAll(); }

// ---- Opening ----

void TGClass_Database::PROJECT_Open(TGClass_DatabaseProject& AProject) {
  if (VDODatabase->UniqueLocationID()) return;
  const std::string projectID = AProject.ProjectID();
  try {
    // Default queries already in the list are not added again, so opening the same project twice
    // yields no second set of them.
    PROJECT_AddDefaultQueries(projectID, *AProject.ProjectQueries());
    QUERY_LoadInfo(projectID, {}, *AProject.ProjectQueries());
    // The registry outlives the single project object, so the objects are loaded only when it does
    // not know this ID yet.
    if (!ObjectRegistry->HasProject(projectID)) OBJECT_LoadProjectRegistry(projectID);
  } catch (const std::exception& E) {
    // Only an EVarnikError carries a code to test; any other exception gets the general context
    // 1995.
    const auto* error = dynamic_cast<const EVarnikError*>(&E);
    // 1881: the table is locked by another user.
    const std::uint16_t context = error != nullptr && error->GDError() == 1881 ? 1996 : 1995;
    RaiseErrorWithResourceContext(E, 2, context, {projectID, AProject.ProjectName()}, EC_Unknown);
  }
  // Stands outside the block above because a failure here is dropped, while a failure in loading
  // the queries or objects must reach the caller.
  if (VDODatabase->ProjectCreateProcZELM_WFM()) {
    try {
      PROJECT_GetZELM_WFM_Info(*AProject.ProjectParams());
    } catch (const std::exception&) {
      // The project opens without its workflow parameters.
    }
  }
}

TGClass_DatabaseProject* TGClass_Database::PROJECT_Needed(TGClass_ProjectParams& AParams) {
  TGClass_DatabaseProjectsCache* cache = DatabaseProjectsCache();
  // A cached project is answered as it is; the parameters passed in are then neither compared nor
  // copied.
  if (TGClass_DatabaseProject* cached = cache->FindProject(AParams.PrjID())) return cached;
  TGClass_DatabaseProject* project = PROJECT_Add();
  try {
    TGClass_ProjectParams& params = *project->ProjectParams();
    params.AssignClass(&AParams);
    // Set after AssignClass, so the project carries this database's name whatever AParams held.
    params.SetPrjDatabaseName(DatabaseName());
    PROJECT_Open(*project);
    // Opening may have filled the workflow parameters. They are handed back only to a caller whose
    // list is empty, so values it brought along are kept.
    if (AParams.EnhancedProjectParams() != nullptr && AParams.EnhancedProjectParams()->Count() == 0)
      CopyEnhancedParams(params, AParams);
  } catch (...) {
    // Without this a half-opened project would stay in the cache, and the next call would answer
    // it as if it were complete.
    cache->FreeI(project);
    throw;
  }
  return project;
}

TGClass_DatabaseProject* TGClass_Database::PROJECT_Needed(std::string_view AProjectID) {
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  // A listed project brings its name, options and other parameters along. One that is not listed
  // is still opened, with nothing but its ID.
  if (const TGClass_ProjectParams* listed = ProjectList()->FindProjectParams(AProjectID)) params->AssignClass(listed);
  params->SetPrjID(AProjectID);
  return PROJECT_Needed(*params);
}

// ---- Creating ----

void TGClass_Database::PROJECT_Create(TGClass_ProjectParams& AParams) {
  try {
    // An empty database first gets its system tables, since the ID check and the insertion below
    // need the project table.
    if (INFO_IsEmptyDatabase()) STRUCTURE_CheckSystemTables(true);
    if (AParams.PrjID().empty()) AParams.SetPrjID(PRJMAN_GeneratePrjID());
    // Raises when the ID is taken, before a row is written. An ID generated above stays in AParams
    // even if a later step fails.
    PRJMAN_PrjIdExist(AParams.PrjID());
    PRJMAN_HandleProjectParams(sql::tecmd_insert, AParams);
    // Follows the insertion so that a refused row does not appear in the list. The list takes a
    // copy, and AParams remains the caller's.
    ProjectList()->AddClassCopyToCollection(&AParams);
  } catch (const std::exception& E) {
    RaiseErrorWithResourceContext(E, 2, 1990, {AParams.PrjID(), AParams.PrjName()}, EC_Unknown);
  }
}

// ---- Location list and workflow parameters ----

void TGClass_Database::PROJECT_GetLocationList(std::string_view AProjectID, sql::TVDOTable& ATable) {
  VDODatabase->ReadUnstructuredTableData(VDO_GetPrefixTabName("LOC_LOCREG"), "LOCID, LOCTYPE, LONGNAME",
                                         TVDOBASDatabase::SQL_GetProjectIDCondition(AProjectID), "LOCID", false, ATable,
                                         TReadTableContentOptions{});
}

void TGClass_Database::PROJECT_GetZELM_WFM_Info(TGClass_ProjectParams& AParams) {
  TGClass_StringList& enhanced = *AParams.EnhancedProjectParams();
  // Cleared before connecting, so after a failure the list is empty rather than showing values of
  // an earlier call.
  enhanced.FreeAll();
  const std::string alias = AParams.PrjAlias();
  // The workflow data is read over a connection of its own, apart from VDODatabase, and it lasts
  // only for this call.
  auto connection = std::make_unique<TVDOBASDatabase>(FDC_DataBase, "VARNIK_WFMDB");
  try {
    const TGClass_VarnikConfig* config = VarnikConfig();
    const TGClass_VarnikConfigSpecialFunctions* special =
        config != nullptr ? config->ConfigSpecialFunctions() : nullptr;
    const std::string connectionText = special != nullptr ? special->DIZI_WFM_FireDACConnection : std::string();
    const std::string procedure = special != nullptr ? special->DIZI_WFM_Procedure : std::string();
    connection->VDO_OpenConnection(connectionText, {}, true);
    sql::TVDOTable table;
    // The alias enters the statement as a quoted text literal, whereas the procedure name from the
    // configuration is inserted as it is.
    connection->ReadUnstructuredTableData("exec " + procedure + " " + SqlTextLiteral(alias), table,
                                          TReadTableContentOptions{});
    // No row for the alias counts as an error; the text 4138 is raised inside the try block and
    // gets the context 4137 as well.
    if (table.GetRecordCount() == 0) throw EVarnikError::CreateResFmt(4138, {alias});
    const sql::TVDORecord& first = table.Record(0);
    // Only the first row is used, and its column 0 is left out: a row of four columns gives three
    // values.
    for (std::int32_t i = 1; i < table.FieldDefs().GetFieldCount(); ++i)
      enhanced.AddString(TrimRight(first.GetValue(i)));
    connection->VDO_CloseDataBase();
  } catch (const std::exception& E) {
    // Closed here too, because the raise below leaves the function without reaching the normal
    // close.
    connection->VDO_CloseDataBase();
    RaiseErrorWithResourceContext(E, 2, 4137, {alias}, EC_Unknown);
  }
}

// ---- Default queries ----

void TGClass_Database::PROJECT_AddDefaultQueries(std::string_view /*AProjectID*/, TGClass_PrjDefItems& AList) {
  // The empty descriptor adds the query that is not tied to one object type, and it comes before
  // those of the single types.
  PROJECT_AddObjectTypeQuery({}, AList);
  if (const TGClass_ObjectTypes* objectTypes = ObjectTypeDefinitions->GetObjectTypes())
    for (std::int32_t i = 0; i < objectTypes->Count(); ++i)
      if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i))
        PROJECT_AddObjectTypeQuery(objectType->Descriptor(), AList);
  IMeasurementDescription& measurements = varnik::MeasurementDescription();
  // Investigation types by display name, ignoring case; a repeated name is dropped.
  std::vector<std::pair<std::string, std::string>> named;
  for (const std::string& invType : measurements.ObjectTypeInvestigationTypes(*this, {})) {
    const std::optional<std::string> name = measurements.InvestigationTypeDisplayName(*this, invType);
    // A type without a display name is left out here, since sorting and comparing below work on
    // the name.
    if (name) named.emplace_back(*name, invType);
  }
  // std::unique removes only neighbours, so equal names must be brought together first. The stable
  // sort keeps their original sequence, so the type reported first wins: Water/1, Soil/2, water/3
  // becomes Soil/2, Water/1.
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return CompareTextLocale(a.first, b.first) < 0; });
  named.erase(std::unique(named.begin(), named.end(),
                          [](const auto& a, const auto& b) { return SameTextLocale(a.first, b.first); }),
              named.end());
  for (const auto& [name, invType] : named) PROJECT_AddInvTypeQuery(invType, AList);
}

void TGClass_Database::PROJECT_AddObjectTypeQuery(std::string_view ADescriptor, TGClass_PrjDefItems& AList) {
  // A descriptor that already has its query is skipped, which lets the method be called again on a
  // filled list.
  if (AList.QUERREL_HasObjectTypeQuery(ADescriptor) != nullptr) return;
  std::string name;
  if (ADescriptor.empty()) {
    name = GetResourceText(2316);
  } else {
    // The database setting and the user's registry setting can each hide the queries of single
    // types; the general query in the branch above is not affected by them.
    if (VDODatabase->DatabaseSettings().HideLocationTypes() ||
        !RegReadBool(kSettingsKey, DatabaseName(), "QShowLocationTypes", true))
      return;
    const TGClass_ObjectType* objectType = ObjectTypeDefinitions->FindObjectType(ADescriptor);
    // Unknown descriptors, graphic attributes and document descriptions get no query of their own.
    if (objectType == nullptr || objectType->IsGraphicAttribute() || objectType->IsDocumentDescription()) return;
    name = objectType->DisplayNameCLDefault();
  }
  // The general query is offered even when it would find nothing; only those of single types
  // follow the setting.
  const bool onlyIfResults = !ADescriptor.empty() && VDODatabase->DatabaseSettings().HideEmptyLocationTypes();
  std::unique_ptr<TG_Varnik> query = QueryModel().ObjectTypeQuery(*this, ADescriptor, name, onlyIfResults);
  // At most the first eight characters of the descriptor are kept with the item: "ABCDEFGHIJ" is
  // stored as "ABCDEFGH".
  AppendDefaultQuery(AList, "LOCQUERY", name, std::move(query), CharSubstr(ADescriptor, 0, 8));
}

void TGClass_Database::PROJECT_AddInvTypeQuery(std::string_view AInvType, TGClass_PrjDefItems& AList) {
  // An existing query or either of the two hide settings ends the call before the display name is
  // looked up.
  if (AList.QUERREL_HasInvTypeQuery(AInvType) != nullptr || VDODatabase->DatabaseSettings().HideMesPointTypes() ||
      !RegReadBool(kSettingsKey, DatabaseName(), "QShowMesPointTypes", true))
    return;
  const std::optional<std::string> name = varnik::MeasurementDescription().InvestigationTypeDisplayName(*this, AInvType);
  // Both a missing name and the marker for an unnamed type mean that no query is added.
  if (!name || *name == kUnnamedInvestigationType) return;
  // A replacing system query brings its own name.
  std::string queryName = *name;
  const bool onlyIfResults = VDODatabase->DatabaseSettings().HideEmptyMesPointTypes();
  std::unique_ptr<TG_Varnik> query = QueryModel().InvTypeQuery(*this, AInvType, queryName, onlyIfResults);
  AppendDefaultQuery(AList, "MESQUERY", queryName, std::move(query), AInvType);
}

void TGClass_Database::PROJECT_AddObjectTypeInvTypeQueries(std::string_view ADescriptor, TGClass_PrjDefItems& AList) {
  std::vector<std::string> types = varnik::MeasurementDescription().ObjectTypeInvestigationTypes(*this, ADescriptor);
  // Sorted by the type itself, not by display name, and only exact repeats are dropped. Two types
  // sharing one display name therefore both get a query, unlike in PROJECT_AddDefaultQueries.
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  for (const std::string& invType : types) PROJECT_AddInvTypeQuery(invType, AList);
}

// ---- Predicates ----

namespace {
// A project that is not listed has no flags set.
const TGClass_ProjectParams* ListedProject(const TGClass_ProjectList* AList, std::string_view AProjectID) {
  return AList != nullptr ? AList->FindProjectParams(AProjectID) : nullptr;
}
// Takes the flag as a member function pointer, so the test for a project that is not listed stands
// in one place.
bool ProjectFlag(const TGClass_ProjectParams* AParams, bool (TGClass_ProjectParams::*AFlag)() const) {
  return AParams != nullptr && (AParams->*AFlag)();
}
}  // namespace

bool TGClass_Database::PROJECT_IsReadOnly(std::string_view AProjectID) const {
  // A database restricted to queries counts as read-only for every project, whatever the project's
  // own flags say.
  if (INFO_StateIsReadOnly() || INFO_StateQueriesOnly()) return true;
  return ProjectFlag(ListedProject(ProjectList(), AProjectID), &TGClass_ProjectParams::IsReadOnly);
}

bool TGClass_Database::PROJECT_CanExportObjects(std::string_view AProjectID) const {
  // Reading rights are enough for an export: only the project's own NoObjectExport flag forbids
  // it, not a read-only state.
  return !ProjectFlag(ListedProject(ProjectList(), AProjectID), &TGClass_ProjectParams::NoObjectExport);
}

bool TGClass_Database::PROJECT_CanAddObjects(std::string_view AProjectID) const {
  // The database's state is asked first and overrules the project; after that either of the two
  // project flags is enough to refuse.
  if (INFO_StateIsReadOnly() || !INFO_AllowAddObject()) return false;
  const TGClass_ProjectParams* params = ListedProject(ProjectList(), AProjectID);
  return !ProjectFlag(params, &TGClass_ProjectParams::IsReadOnly) &&
         !ProjectFlag(params, &TGClass_ProjectParams::NoObjectInsert);
}

bool TGClass_Database::PROJECT_CanImportObjects(std::string_view AProjectID) const {
  // An import adds objects, so it follows the same rule and changes along with it.
  return PROJECT_CanAddObjects(AProjectID);
}

bool TGClass_Database::PROJECT_CanDeleteObjects(std::string_view AProjectID) const {
  // Built like PROJECT_CanAddObjects but with the deletion right and NoObjectDelete, so a project
  // may allow one and refuse the other.
  if (INFO_StateIsReadOnly() || !INFO_AllowDeleteObject()) return false;
  const TGClass_ProjectParams* params = ListedProject(ProjectList(), AProjectID);
  return !ProjectFlag(params, &TGClass_ProjectParams::IsReadOnly) &&
         !ProjectFlag(params, &TGClass_ProjectParams::NoObjectDelete);
}

bool TGClass_Database::PROJECT_CanEditMesData(std::string_view AProjectID) const {
  // Tests the same conditions as PROJECT_IsReadOnly and gives the opposite answer; a change to one
  // needs the same change in the other.
  if (INFO_StateIsReadOnly() || INFO_StateQueriesOnly()) return false;
  return !ProjectFlag(ListedProject(ProjectList(), AProjectID), &TGClass_ProjectParams::IsReadOnly);
}

bool TGClass_Database::PROJECT_CanEditDocuments(std::string_view AProjectID) const {
  // On the database side only the state of the documents counts here, not INFO_StateIsReadOnly.
  if (INFO_DocumentsReadOnly()) return false;
  return !ProjectFlag(ListedProject(ProjectList(), AProjectID), &TGClass_ProjectParams::IsReadOnly);
}

bool TGClass_Database::PROJECT_CanEditQueries(std::string_view AProjectID) const {
  // INFO_StateQueriesOnly is not tested: a database restricted to queries still lets them be
  // edited, although its measurement data is closed.
  if (INFO_StateIsReadOnly()) return false;
  const TGClass_ProjectParams* params = ListedProject(ProjectList(), AProjectID);
  return !ProjectFlag(params, &TGClass_ProjectParams::IsReadOnly) &&
         !ProjectFlag(params, &TGClass_ProjectParams::QueryReadOnly);
}

}  // namespace varnik
