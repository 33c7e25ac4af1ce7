// The list of configured databases: filling from the connection files, opening on demand under
// its own lock, and finding projects across the databases.
#include "database/model/Databases.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/TextCase.h"
#include "core/ui/UIBridge.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {

// Bounds the search in GetUniqueDatabaseName, so that its loop ends even when every suffixed name
// it tries is taken.
constexpr std::int32_t kMaxDuplicateSuffix = 255;

// Without a configuration nothing counts as hidden.
bool HiddenByConfiguration(std::string_view ADatabaseName) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->DBHiddenList().IndexOf(ADatabaseName) >= 0;
}

// Tests the link for null first, as an item may have no VDODatabase. An open state here does not
// prove that the engine still answers, which is why OpenDB asks Connected() as well.
bool ConnectionOpen(const TGClass_Database& ADatabase) {
  return ADatabase.VDODatabase && ADatabase.VDODatabase->IsOpen();
}

}  // namespace

// ---- TGClass_Database: the accessor this list reads ----

bool TGClass_Database::GetVOMVisible() const {
  // Restrictions are reached through the link's settings, so without a link the stored flag alone
  // decides.
  if (!VDODatabase) return FVOMVisible;
  const auto* restrictions =
      dynamic_cast<const TGClass_UserRestrictions*>(VDODatabase->DatabaseSettings().UserRestrictions());
  // Both remaining paths include FVOMVisible: restrictions can hide a visible database but never
  // show one that the flag hides.
  if (restrictions == nullptr || !restrictions->RestrictionsEnabled()) return FVOMVisible;
  // The server has no desktop user: with restrictions enabled nobody is the current user.
  return FVOMVisible && restrictions->GetWebUserAllowed(std::string_view());
}

// ---- TGClass_Databases ----

VARNIK_CLASS_DEFINE(TGClass_Databases, TG_Varnik, "TGClass_Databases")

TGClass_Databases::TGClass_Databases() = default;

// The destructor runs this class's own FreeRuntime; clearing lists that were cleared before does
// no harm.
TGClass_Databases::~TGClass_Databases() { FreeRuntime(); }

// Both lists need the same set-up before CheckChooseDatabaseName uses them: names match without
// regard to case, and adding one twice leaves a single line.
void TGClass_Databases::InitRuntime() {
  for (TStringList* list : {&FCancelChooseRenameDatabases, &FChoosedRenameDatabases}) {
    list->Clear();
    list->SetSorted(true);
    list->SetDuplicates(dupIgnore);
    list->SetCaseSensitive(false);
  }
}

void TGClass_Databases::FreeRuntime() {
  FCancelChooseRenameDatabases.Clear();
  FChoosedRenameDatabases.Clear();
}

// The base class fills the options first, so the item class set afterwards is the one that stands.
void TGClass_Databases::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Database::StaticVarnikClass();
}

// Gives null both for an index out of range and for an item of another class, so the loops in this
// class test each result before using it.
TGClass_Database* TGClass_Databases::Database(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_Database*>(At(index));
}

// Any item in the list, even one put there by AddDatabase, counts as filled and ends the call.
// With no configuration the list stays empty and the next call tries again. The lock is taken
// again when RefreshConfigDataBases calls in, which only a recursive mutex allows.
void TGClass_Databases::InitConfigDataBases() {
  const std::lock_guard lock(FOpenDBLock);
  if (Count() > 0) return;
  TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  // Holding the shared pointer keeps this list of names alive for the whole loop.
  const std::shared_ptr<const TStringList> names = config->GetSystemDataBases();
  for (const std::string& name : *names) {
    std::string group;
    {
      // The temporary connection only reads the connection file's group.
      const TVDODatabase connection(FDC_DataBase, name);
      group = connection.DatabaseSettings().VOMGroup();
    }
    // The temporary connection has been destroyed at the end of the block above, before the list
    // item makes its own link for the same name.
    AddDatabase(FDC_DataBase, name, group, false);
  }
}

// The order matters: projects close while their databases still exist, the list must be empty or
// InitConfigDataBases would return at once, and the configuration must reread its names before
// they are used. Pointers to databases or projects obtained earlier must not be used afterwards.
void TGClass_Databases::RefreshConfigDataBases() {
  const std::lock_guard lock(FOpenDBLock);
  RemoveAllProjects();
  FreeAll();
  if (TGClass_VarnikConfig* config = VarnikConfig()) config->RefreshSystemDatabases();
  InitConfigDataBases();
}

std::int32_t TGClass_Databases::AddDatabase(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName,
                                            std::string_view AVOMGroup, bool AUserDefined) {
  // Asked before the insertion, while the list holds only the earlier databases.
  const bool duplicate = FindDataBase(ADatabaseName) != nullptr;
  std::int32_t index = GetInsertIndex(ADatabaseName);
  auto created = TG_Varnik::CreateRuntime<TGClass_Database>(this);
  // Ownership moves into the list below; this plain pointer stays usable because the object itself
  // does not move.
  TGClass_Database* database = created.get();
  // -1 means that no name sorts at or after the new one, so it goes to the end and its index is
  // read from the new count.
  if (index < 0) {
    Insert(std::move(created));
    index = Count() - 1;
  } else {
    AtInsert(index, std::move(created));
  }
  // The item is already in the list while its link is being made. If any step throws, it is taken
  // out again, so no half-prepared database stays behind.
  try {
    if (duplicate) {
      database->INIT_CreatePhysicalLink(ADatabaseType, std::string(ADatabaseName) + " [1]");
      database->DuplicateName = true;
    } else {
      database->INIT_CreatePhysicalLink(ADatabaseType, ADatabaseName);
    }
    TGClass_DatabaseSettings& settings = database->VDODatabase->DatabaseSettings();
    settings.SetVOMGroup(AVOMGroup);
    settings.UserRegistry = AUserDefined;
    // The hidden list is asked for the name as given, without " [1]", so a duplicate of a hidden
    // name is hidden too. User-defined databases are not looked up there.
    if (!AUserDefined && HiddenByConfiguration(ADatabaseName)) database->FVOMVisible = false;
  } catch (...) {
    FreeI(database);
    throw;
  }
  return index;
}

// Relies on the list being sorted. With "Alpha" and "Gamma" in it, "Beta" gives 1, "Gamma" also
// gives 1 because an equal name stops the search, and "Zeta" gives -1.
std::int32_t TGClass_Databases::GetInsertIndex(std::string_view ADatabaseName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Database* database = Database(i);
    if (database != nullptr && CompareTextLocale(database->DatabaseName(), ADatabaseName) >= 0) return i;
  }
  return -1;
}

TGClass_Database* TGClass_Databases::FindDataBase(std::string_view CompareName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Database* database = Database(i);
    if (database != nullptr && SameTextLocale(database->DatabaseName(), CompareName)) return database;
  }
  return nullptr;
}

// ANameList and AObjects grow in step, so entry i of one belongs to entry i of the other as long
// as ANameList is unsorted and keeps duplicates.
void TGClass_Databases::GetDBNames(TVDO_DataBaseTypes VarnikDBTypes, bool /*VOMVisibleOnly*/,
                                   TStringList& ANameList, std::vector<TGClass_Database*>* AObjects) {
  // VOMVisibleOnly does not filter: every caller gets the hidden databases too.
  ANameList.Clear();
  if (AObjects != nullptr) AObjects->clear();
  InitConfigDataBases();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Database* database = Database(i);
    // The type is known only through the link, so an item without one cannot be matched and is
    // left out.
    if (database == nullptr || !database->VDODatabase) continue;
    if (!VarnikDBTypes.Contains(database->VDODatabase->VarnikDBType())) continue;
    ANameList.Add(database->VDODatabase->VDODatabaseName());
    if (AObjects != nullptr) AObjects->push_back(database);
  }
}

void TGClass_Databases::ListViewUI_AddDatabases(TVE_CustomListViewHandler* ListViewHandler,
                                                TVDO_DataBaseTypes VarnikDBTypes) {
  InitConfigDataBases();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Database* database = Database(i);
    if (database == nullptr || !database->VDODatabase) continue;
    if (VarnikDBTypes.Contains(database->VDODatabase->VarnikDBType()))
      database->ListViewUI_AddListItem(ListViewHandler, -1);
  }
}

// Takes no lock itself; WebServiceDataBaseNeeded calls it with FOpenDBLock held.
TGClass_Database* TGClass_Databases::OpenDB(std::string_view DBCompareName, std::string_view UserName,
                                            std::string_view Password, bool SkipLogin) {
  TGClass_Database* database = FindDataBase(DBCompareName);
  if (database == nullptr) throw std::runtime_error(GetResourceTextFmt(2465, {DBCompareName}));
  // A connection the engine dropped would answer every later request with its error: it is
  // closed so that this request opens it again.
  if (ConnectionOpen(*database) && !database->VDODatabase->Connected()) database->VarnikClose();
  if (!database->INIT_OpenPhysicalLink(UserName, Password, SkipLogin))
    throw EVarnikError::CreateResFmt(8797, {DBCompareName});
  return database;
}

TGClass_Database* TGClass_Databases::WebServiceDataBaseNeeded(std::string_view DBCompareName,
                                                              std::string_view UserName, std::string_view Password,
                                                              bool /*TryRefresh*/) {
  InitConfigDataBases();
  // Held over both lookup and opening, so two requests arriving through this method cannot open
  // the same database at the same time.
  const std::lock_guard lock(FOpenDBLock);
  return OpenDB(DBCompareName, UserName, Password, true);
}

// Searches the list as it stands and does not fill it: on an empty list each name raises 2354.
// Opens without passing a user name or password.
TGClass_Database* TGClass_Databases::DataBaseNeed(std::string_view CompareName) {
  TGClass_Database* database = FindDataBase(CompareName);
  if (database == nullptr || !database->VDODatabase) throw EVarnikError::CreateResFmt(2354, {CompareName});
  if (!database->INIT_OpenPhysicalLink()) throw EVarnikError::CreateResFmt(8797, {CompareName});
  return database;
}

// An unknown name is ignored. Pointers to the removed database are invalid afterwards.
void TGClass_Databases::DeleteDataBase(std::string_view CompareName) {
  if (TGClass_Database* database = FindDataBase(CompareName)) FreeI(database);
}

std::string TGClass_Databases::GetUniqueDatabaseName(std::string_view S) const {
  std::string result(S);
  // The suffix is always added to S, not to the last attempt, so suffixes do not pile up. With
  // "Plant" and "Plant [1]" taken, i = 1 gives "Plant [1]", i = 2 gives "Plant [2]", which is free
  // and ends the loop.
  for (std::int32_t i = 1; i <= kMaxDuplicateSuffix && FindDataBase(result) != nullptr; ++i)
    result = std::string(S) + " [" + std::to_string(i) + "]";
  return result;
}

// ---- Projects across databases ----

TGClass_DatabaseProject* TGClass_Databases::FindProject(std::string_view DataBaseName, std::string_view PrjID) const {
  const TGClass_Database* database = FindDataBase(DataBaseName);
  if (database == nullptr) return nullptr;
  // Only looks, never opens: null may mean an unknown database, one without a cache, or a project
  // that is not in the cache.
  const TGClass_DatabaseProjectsCache* cache = database->DatabaseProjectsCache();
  return cache != nullptr ? cache->FindProject(PrjID) : nullptr;
}

// When several caches hold the ID, the first database in list order wins.
TGClass_DatabaseProject* TGClass_Databases::FindProjectDBIndepend(std::string_view PrjID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Database* database = Database(i);
    const TGClass_DatabaseProjectsCache* cache = database != nullptr ? database->DatabaseProjectsCache() : nullptr;
    if (cache == nullptr) continue;
    if (TGClass_DatabaseProject* project = cache->FindProject(PrjID)) return project;
  }
  return nullptr;
}

void TGClass_Databases::ChangeProjectParams(std::string_view DstDataBaseName, std::string_view DstPrjID,
                                            TGClass_ProjectParams& DstProjectParams) {
  // Set before the lookup, so both values are in place even when the database or its project list
  // is not found.
  DstProjectParams.SetPrjDatabaseName(DstDataBaseName);
  DstProjectParams.SetPrjID(DstPrjID);
  const TGClass_Database* database = FindDataBase(DstDataBaseName);
  const TGClass_ProjectList* projects = database != nullptr ? database->ProjectList() : nullptr;
  if (projects == nullptr) return;
  if (const TGClass_ProjectParams* source = projects->FindProjectParams(DstPrjID)) DstProjectParams.AssignClass(source);
}

// A database name that is not in the list is ignored.
void TGClass_Databases::RemoveProject(const TGClass_ProjectParams& ProjectParams) {
  if (TGClass_Database* database = FindDataBase(ProjectParams.PrjDatabaseName()))
    database->PROJECT_Close(ProjectParams.PrjID());
}

void TGClass_Databases::RemoveDatabaseProjects(std::string_view DataBaseName) {
  if (TGClass_Database* database = FindDataBase(DataBaseName)) database->PROJECT_CloseAll();
}

// Closes projects only; the databases stay in the list.
void TGClass_Databases::RemoveAllProjects() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_Database* database = Database(i)) database->PROJECT_CloseAll();
  }
}

bool TGClass_Databases::CheckChooseDatabaseName(TGClass_ProjectParams& ProjectParams) {
  // A copy, since the name in ProjectParams is replaced below while the old one is still needed as
  // the key.
  const std::string unknown = ProjectParams.PrjDatabaseName();
  if (FindDataBase(unknown) != nullptr || FCancelChooseRenameDatabases.IndexOf(unknown) >= 0) return false;
  // An earlier answer is reused without asking. After "OldPlant" was answered with "NewPlant", the
  // list holds "OldPlant=NewPlant", and the next project naming "OldPlant" gets "NewPlant" at
  // once.
  const std::string chosen = FChoosedRenameDatabases.Values(unknown);
  if (!chosen.empty()) {
    ProjectParams.SetPrjDatabaseName(chosen);
    ProjectParams.DatabaseNameChanged = true;
    return true;
  }
  const TUIOnChooseGraphicLinkDatabase& choose = VarnikUIBridge().UIOnChooseGraphicLinkDatabase;
  std::string newName;
  if (choose && choose(unknown, newName)) {
    FChoosedRenameDatabases.Add(unknown + "=" + newName);
    ProjectParams.SetPrjDatabaseName(newName);
    ProjectParams.DatabaseNameChanged = true;
    return true;
  }
  // Declined, or no user interface to ask: not asked again until the lists are reset.
  FCancelChooseRenameDatabases.Add(unknown);
  return false;
}

// Forgets refusals and answers alike, so the next unknown name is asked about again. Names already
// replaced in project parameters stay replaced.
void TGClass_Databases::ResetChooseRenameDatabases() {
  FCancelChooseRenameDatabases.Clear();
  FChoosedRenameDatabases.Clear();
}

TGClass_DatabaseProject* TGClass_Databases::ProjectNeeded(TGClass_ProjectParams& ProjectParams,
                                                          TProjectNeedOptions ProjectNeedOptions) {
  // Has to come before the database name is read, because it may replace that name.
  if (ProjectNeedOptions.Contains(prnop_AllowChooseDB)) CheckChooseDatabaseName(ProjectParams);
  const std::string databaseName = ProjectParams.PrjDatabaseName();
  const std::string projectID = ProjectParams.PrjID();
  if (TGClass_DatabaseProject* project = FindProject(databaseName, projectID)) return project;
  // The ID is held by another database. If the named database is open, this is a conflict and
  // raises; if it is closed or unknown, the project found is returned. With P held by A and B
  // named, an open B gives the error and a closed B gives A's project.
  if (TGClass_DatabaseProject* elsewhere = FindProjectDBIndepend(projectID)) {
    const TGClass_Database* named = FindDataBase(databaseName);
    if (named != nullptr && ConnectionOpen(*named)) RaiseProjectOpenElsewhere(ProjectParams, *elsewhere);
    return elsewhere;
  }
  // Reached only when no cache holds the project, so a database is opened here only if it is
  // really needed.
  return DataBaseNeed(databaseName)->PROJECT_Needed(ProjectParams);
}

void TGClass_Databases::RaiseProjectOpenElsewhere(const TGClass_ProjectParams& ProjectParams,
                                                  const TGClass_DatabaseProject& AFound) const {
  const std::string projectID = ProjectParams.PrjID();
  const std::string wanted = ProjectParams.PrjDatabaseName();
  const std::string found = AFound.DatabaseName();
  const std::string text = GetResourceTextFmt(2728, {projectID, found}) + "\r\n" +
                           GetResourceTextFmt(1300, {projectID, wanted}) + "\r\n" + GetResourceText(1314) +
                           "\r\n" + GetResourceTextFmt(1344, {found, wanted});
  RaiseErrorWithResourceContext(EVarnikError::CreateStr(text), 2, 1995, {projectID, ProjectParams.PrjName()},
                                EC_Unknown);
}

// Unlike ProjectNeeded, does not look for the project: the named database is opened even when
// another one already holds that project.
TGClass_Database* TGClass_Databases::ProjectDatabaseNeeded(TGClass_ProjectParams& ProjectParams,
                                                           TProjectNeedOptions ProjectNeedOptions) {
  if (ProjectNeedOptions.Contains(prnop_AllowChooseDB)) CheckChooseDatabaseName(ProjectParams);
  return DataBaseNeed(ProjectParams.PrjDatabaseName());
}

// Also null when the application's item is of another class, so callers have to test the result.
TGClass_Databases* ConfiguredDatabases() {
  const TGClass_VarnikApplication* application = VarnikApplication();
  return application != nullptr ? dynamic_cast<TGClass_Databases*>(application->Databases()) : nullptr;
}

void ProvideDatabasesClasses() { ProvideVarnikClass(kDatabasesClassID, TGClass_Databases::StaticVarnikClass()); }

}  // namespace varnik
