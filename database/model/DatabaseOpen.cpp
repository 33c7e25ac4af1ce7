// Opening and closing a product database: the steps of opening, the version record in
// SYS_SYSINFO, the user rights of SYS_RIGHTS, and the small table and SQL helpers of the model.
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/SqlFragments.h"
#include "core/util/Messages.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/SolutionDesign.h"
#include "core/util/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/SystemStructures.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Searched for in an upper-cased copy of the file name, so this text must itself stay in upper
// case.
constexpr std::string_view kDBRootPlaceholder = "$%DBROOT$";
constexpr std::int32_t kInfoTypeDatabaseVersion = 1;
constexpr std::int32_t kRightTypeStatusFlags = 5;
constexpr std::int32_t kRightTypeProjectListDataSource = 6;

// The integer of a text (blanks around it allowed); 0 when it is none.
std::int32_t IntOf(std::string_view text) {
  // Examples: " 7 " gives 7, "abc" gives 0. A caller can't tell a stored 0 from an unreadable
  // text.
  std::int32_t value = 0;
  return TryParseInt32(Trim(text), value) ? value : 0;
}

// Opening's connection: the configured connection, or the given Access file.
void OpenConnection(TVDOBASDatabase& AConnection, bool ASkipLogin, std::string_view AAccessFileName) {
  // An empty file name is the switch: the login flag counts only for the configured connection and
  // is not used for an Access file.
  if (AAccessFileName.empty())
    AConnection.VDO_OpenConfigDataBase(ASkipLogin);
  else
    AConnection.VDO_OpenMSAccessDataBase(AAccessFileName);
}

// What the layout test found. Empty: neither of the two probed tables exists. Older: at least one
// of them exists, but VARNIK_SYS_LOCTYPES does not. Current: that table exists too, and only then
// has the system data been loaded.
enum class TFoundLayout { Empty, Older, Current };

// Opening's system data: the layout test, and for the current layout the system tables, the
// version, the user rights, the object types and the measurement description.
TFoundLayout LoadSystemData(TGClass_Database& ADatabase) {
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  // One of the two tables is enough to make the database count as not empty; it is then judged by
  // the test for VARNIK_SYS_LOCTYPES.
  const bool empty =
      !connection.TableInDBExists(VDO_GetPrefixTabName("LOC_LOCREG")) && !connection.TableInDBExists("LOCPRMGR");
  // Called before the first early return, so it happens for an empty and for an older database as
  // well.
  ADatabase.CheckUniqueLocationID(empty);
  if (empty) return TFoundLayout::Empty;
  // The literal name, prefix included.
  if (!connection.TableInDBExists("VARNIK_SYS_LOCTYPES")) return TFoundLayout::Older;
  ADatabase.STRUCTURE_CheckSystemTables(false);
  // Throws for a database newer than this program, before the rights and object types are read
  // from it.
  ADatabase.SYSINFO_CheckDBVersion();
  // Loading comes before applying: RIGHTS_ApplyUserRights works only on the collection filled here
  // and on its flag for entries of the user's own. Applying can throw as well, which ends the
  // opening before the object types are loaded.
  ADatabase.RIGHTS_LoadUserRights(false);
  ADatabase.RIGHTS_ApplyUserRights();
  ADatabase.OBJECTTYPE_ReloadObjectTypes();
  varnik::MeasurementDescription().LoadMeasurementSystemData(ADatabase);
  return TFoundLayout::Current;
}

}  // namespace

// ---- Connection and opening ----

void TGClass_Database::INIT_CreatePhysicalLink(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName) {
  // Only creates the connection object and notes the name; the database is opened later by
  // INIT_OpenPhysicalLink or VarnikOpen. A connection object held before is destroyed by the
  // assignment.
  VDODatabase = std::make_unique<TVDOBASDatabase>(ADatabaseType, ADatabaseName);
  SetDatabaseName(ADatabaseName);
}

// Makes sure the database is open. A live connection is kept as it is, with its earlier
// credentials, and the user name and password given here are then ignored. False means that
// VarnikOpen ended without an open database; errors during opening come through as exceptions.
bool TGClass_Database::INIT_OpenPhysicalLink(std::string_view AUserName, std::string_view APassword, bool ASkipLogin) {
  // A connection that dropped is opened again from scratch instead of failing on every request.
  if (VDODatabase->IsOpen() && !VDODatabase->Connected()) VarnikClose();
  if (VDODatabase->IsOpen()) return true;
  // VarnikOpen has no parameters for the credentials, so they must be in the settings before it is
  // called.
  VDODatabase->DatabaseSettings().SetUserName(AUserName);
  VDODatabase->DatabaseSettings().SetPassword(APassword);
  // The empty file name selects the configured connection, and the object types are checked on
  // this path.
  const bool opened = VarnikOpen(ASkipLogin, {}, true);
  if (opened) INIT_ReadProjectList();
  return opened;
}

// Opens with the credentials already held in the settings and without skipping the login.
bool TGClass_Database::INIT_OpenPhysicalLink() {
  const TGClass_DatabaseSettings& settings = VDODatabase->DatabaseSettings();
  return INIT_OpenPhysicalLink(settings.UserName(), settings.Password(), false);
}

// Opens the database completely or leaves it closed: the refusals after connecting and all
// exceptions pass through VarnikClose. The one exception to that is a call on an open database,
// which returns false and leaves it open. False can thus mean already open, an older layout or
// pending object type updates; in the last case ObjectTypeUpdates holds the entries.
bool TGClass_Database::VarnikOpen(bool ASkipLogin, std::string_view AAccessFileName, bool ACheckObjectTypes) {
  if (VDODatabase->IsOpen()) return false;
  OpenConnection(*VDODatabase, ASkipLogin, AAccessFileName);
  try {
    switch (LoadSystemData(*this)) {
      case TFoundLayout::Empty:
        // An empty database counts as opened, but the object type checks and LoadDatabaseExtras
        // are skipped for it.
        return true;
      case TFoundLayout::Older:
        // Its update is not offered here: closed, so no later request passes it as opened.
        VarnikClose();
        OneTableSetDB = false;
        return false;
      case TFoundLayout::Current:
        break;
    }
    // Versions are tested before updates: a version error throws with its collected texts, while
    // pending updates are an ordinary false. With ACheckObjectTypes false the database opens in
    // spite of both.
    if (ACheckObjectTypes) {
      if (INIT_CheckObjectTypeVersions())
        throw EVarnikError::CreateStr(ObjectTypeVersionErrorText, EC_DBObjectTypeVersion);
      if (INIT_CheckObjectTypeUpdates()) {
        // The reset empties ObjectTypeUpdates; the caller is to learn which updates are pending.
        std::unique_ptr<TGClass_ObjectTypeUpdates> pending = std::move(ObjectTypeUpdates);
        VarnikClose();
        ObjectTypeUpdates = std::move(pending);
        return false;
      }
    }
    // Still inside the try block, so a database refused here is closed again like one refused
    // earlier.
    LoadDatabaseExtras();
    return true;
  } catch (...) {
    // Closing comes before the rethrow so that the next call does not find a half-loaded database
    // open and return false at its first line.
    VarnikClose();
    throw;
  }
}

// The last stage of opening, for the current layout only. Faulty registrations and units that must
// not be converted here stop the opening by an exception; incomplete field units and unreadable
// stored queries are tolerated. The table checks at the end have no handler, so their errors also
// stop the opening.
void TGClass_Database::LoadDatabaseExtras() {
  // The server assigns no hook to show the faulty registrations: opening fails.
  TStringList faultySequences;
  if (!OBJECT_CheckDataSequenceRegistrations(faultySequences))
    throw EVarnikError::CreateStr(GetResourceText(10546) + " " + GetResourceText(8645), EC_DataStructureError);
  // Either the dynamic units are converted or the field units are completed, not both. An error of
  // the conversion is passed on, unlike one of the completion.
  if (STRUCTURE_HasDynamicUnits()) {
    // Those databases need the converter tool: converting here would misread their units.
    if (IsOstrisSolution() || HasImperialObjects()) throw EVarnikError::CreateRes(8694);
    STRUCTURE_ConvertDynamicUnits();
  } else {
    try {
      STRUCTURE_CompleteFieldUnits();
    } catch (const std::exception&) {
      // Units left incomplete do not keep the database from opening.
    }
  }
  try {
    QUERY_LoadDatabaseQueries();
  } catch (const std::exception&) {
    // The database opens without its stored queries.
  }
  LAYERQUERIES_CheckTables(false);
  TDocumentStore(*this).DOCUMENTS_CheckTablesAtOpen(INFO_IsEmptyDatabase());
}

// Opens the database to work on its object type updates. Unlike VarnikOpen it closes an open
// database first, leaves an older layout connected, raises no object type version errors and does
// not run LoadDatabaseExtras.
void TGClass_Database::VarnikOpenObjectTypeUpdate(bool ASkipLogin, std::string_view AAccessFileName) {
  if (VDODatabase->IsOpen()) VarnikClose();
  OpenConnection(*VDODatabase, ASkipLogin, AAccessFileName);
  try {
    switch (LoadSystemData(*this)) {
      case TFoundLayout::Empty:
        return;
      case TFoundLayout::Older:
        OneTableSetDB = false;
        return;
      case TFoundLayout::Current:
        break;
    }
    // The result is not needed: the connection stays open either way, and the pending updates can
    // be read from ObjectTypeUpdates.
    INIT_CheckObjectTypeUpdates();
  } catch (...) {
    VarnikClose();
    throw;
  }
}

// May be called before INIT_CreatePhysicalLink, when there is no connection object; the runtime
// state is reset in that case too. The connection object itself is kept, which is why
// INIT_OpenPhysicalLink can use its settings right after closing.
void TGClass_Database::VarnikClose() {
  if (VDODatabase) VDODatabase->VDO_CloseDataBase();
  ResetRuntimeState();
}

// Picks one source for the project names. With VAVOProjectManager set nothing is read here, with
// UniqueLocationID the names go to VirtualProjectNames, and otherwise the list from ProjectList is
// filled, if there is one.
void TGClass_Database::INIT_ReadProjectList() {
  if (VDODatabase->VAVOProjectManager()) return;
  if (VDODatabase->UniqueLocationID()) {
    UNIQUE_ReadProjectList(VirtualProjectNames);
    return;
  }
  if (TGClass_ProjectList* list = ProjectList()) PRJMAN_ReadProjectList(*list, true, false);
}

// True means that at least one object type has a version error, with the texts ready in
// ObjectTypeVersionErrorText for the exception in VarnikOpen. Messages that are not errors stay in
// ObjectTypeVersionSets but give false. Without system definitions or object types there is
// nothing to compare, which also counts as no error.
bool TGClass_Database::INIT_CheckObjectTypeVersions() {
  // Both results are emptied first, so that an early return does not leave the findings of a
  // previous check.
  ObjectTypeVersionErrorText.clear();
  ObjectTypeVersionSets->FreeAll();
  // The rules for older forms are the system's: the database only knows the versions it holds.
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_ObjectTypes* objectTypes = ObjectTypeDefinitions->GetObjectTypes();
  if (system == nullptr || objectTypes == nullptr) return false;
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i)
    if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i))
      system->GetObjectTypeValidVersionMessage(objectType->Descriptor(), objectType->VersionStr(), at_OnOpenDB,
                                               *ObjectTypeVersionSets);
  if (ObjectTypeVersionSets->Count() == 0 || !ObjectTypeVersionSets->HasError()) return false;
  ObjectTypeVersionErrorText = ObjectTypeVersionSets->GetErrorTexts(DatabaseName());
  return true;
}

// True when the database's object types have updates pending against the system definitions.
// Without system definitions the list is emptied, so entries of an earlier check do not pass as
// pending.
bool TGClass_Database::INIT_CheckObjectTypeUpdates() {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system == nullptr) {
    ObjectTypeUpdates->FreeAll();
    return false;
  }
  return ObjectTypeUpdates->CheckDatabaseUpdates(*ObjectTypeDefinitions, *system);
}

// ---- Files, names and values ----

std::string TGClass_Database::GetDBRootFolder() const {
  // Example: "/data/db/plant.mdb" gives "/data/db". Trailing slashes are cut, but a lone "/" is
  // kept, since an empty text would no longer name the root folder.
  std::filesystem::path folder = std::filesystem::path(VDODatabase->DesktopDBFileName()).parent_path();
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Replaces each placeholder, in upper or lower case, by the folder of the database file. Example:
// with the folder "/data/db", "$%dbroot$/docs/a.pdf" is found at 0, the copy goes on at 9, and the
// result is "/data/db/docs/a.pdf". A name without a placeholder comes back unchanged.
std::string TGClass_Database::FILE_CheckDBRoot(std::string_view AFileName) const {
  // ASCII upper-casing keeps every byte position, so the places found hold in the original.
  const std::string upper = UpperCaseAscii(AFileName);
  std::string result;
  std::string root;
  // The folder is worked out at the first hit and then reused, so names without a placeholder
  // never ask for the database file.
  bool rootRead = false;
  std::size_t from = 0;
  for (std::size_t at = upper.find(kDBRootPlaceholder); at != std::string::npos;
       at = upper.find(kDBRootPlaceholder, from)) {
    if (!rootRead) {
      root = GetDBRootFolder();
      rootRead = true;
    }
    result.append(AFileName.substr(from, at - from));
    result += root;
    // The search goes on behind the placeholder in the original name. The inserted folder is not
    // searched, so it can't cause a further replacement.
    from = at + kDBRootPlaceholder.size();
  }
  result.append(AFileName.substr(from));
  return result;
}

std::string TGClass_Database::SQL_GetTableName(std::string_view ATableName) const {
  return VDO_GetSchemaPrefixTabName(VDODatabase->DatabaseSettings().Schema(), ATableName);
}

// Reads the values of one field, given as "TABLE.FIELD", into AList. The pool prefix is put before
// the table name and the general table prefix before both.
void TGClass_Database::SQL_GetValueList(std::string_view AProjectID, std::string_view APoolPrefix,
                                        std::string_view ATableAndField, std::string_view AExtraCondition,
                                        bool ADistinct, TStringList& AList) {
  // Example: "LOC_LOCREG.LOCID" splits at 10 into the table "LOC_LOCREG" and the field "LOCID".
  // Without a dot the whole text is the table and the field is empty.
  const std::size_t dot = ATableAndField.find('.');
  const std::string table = VDO_GetPrefixTabName(std::string(APoolPrefix) + std::string(ATableAndField.substr(0, dot)));
  const std::string field = dot == std::string_view::npos ? std::string() : std::string(ATableAndField.substr(dot + 1));
  std::string condition = AProjectID.empty() ? std::string() : TVDOBASDatabase::SQL_GetProjectIDCondition(AProjectID);
  // The extra condition is put in parentheses when joined, so that an OR inside it can't lift the
  // limit to the project. On its own it needs none. If both parts are empty, the condition stays
  // empty.
  if (!AExtraCondition.empty()) {
    if (condition.empty())
      condition = AExtraCondition;
    else
      condition += " AND (" + std::string(AExtraCondition) + ")";
  }
  std::string paramSQL;
  const std::string select = VDO_CreateSimpleSelect(VDODatabase->DatabaseSettings().Schema(), table, ADistinct, field,
                                                    condition, field, paramSQL);
  VDODatabase->ReadFieldValues(select, AList);
}

// Takes the fields from the registry of structures checked against this database, so physical
// types and additional columns of the real table are included. An unknown descriptor gives false
// and leaves ATable as it was.
bool TGClass_Database::TABLE_SetStructureFromDatabaseStructure(std::string_view ADescriptor,
                                                               sql::TVDOTable& ATable) const {
  const TDatabaseStructure* structure = DatabaseStructures.TableStructureByDescriptor(ADescriptor);
  if (structure == nullptr) return false;
  CopyFieldDefs(structure->FieldDefs, ATable.FieldDefs());
  return true;
}

// Takes the fields from the system's own definition, not from the checked tables of this database.
// The caller owns the new table, which has fields but no rows, and must expect null for an unknown
// descriptor.
std::unique_ptr<sql::TVDOTable> TGClass_Database::TABLE_CreateFromSystemStructure(std::string_view ADescriptor) const {
  const IVarnikFieldDefs* structure = SystemStructureFieldDefs(ADescriptor);
  if (structure == nullptr) return nullptr;
  auto table = std::make_unique<sql::TVDOTable>();
  CopyFieldDefs(*structure, table->FieldDefs());
  return table;
}

// ---- SYS_SYSINFO ----

namespace {

// The row of the database version; null when there is none.
sql::TVDORecord* VersionRow(sql::TVDOTable& ASysInfo) {
  // The column is found by name, so SysInfo needs its structure first; without it the result is
  // null, as for a missing row. If several version rows exist, the first one counts.
  const std::int32_t typeIndex = ASysInfo.FieldDefs().FindFieldIndex("INFO_TYPE");
  if (typeIndex < 0) return nullptr;
  for (std::int32_t i = 0; i < ASysInfo.GetRecordCount(); ++i)
    if (ASysInfo.Record(i).GetValueInt(typeIndex) == kInfoTypeDatabaseVersion) return &ASysInfo.Record(i);
  return nullptr;
}

}  // namespace

// Prepares SysInfo for writing, creating the table if needed. The structure is set before the rows
// are read, because the later search for the version row goes by field names.
void TGClass_Database::SYSINFO_Initialize() {
  STRUCTURE_CheckSystemTable("SYS_", "SYSINFO", tddl_CheckOrCreate, {}, TStringList());
  SYSINFO_SetStructure();
  // The stored rows are read too: without them a version row could be inserted a second time.
  if (SysInfo.GetRecordCount() == 0)
    VDODatabase->ReadFullTableContent(VDO_GetPrefixTabName("SYS_SYSINFO"), SysInfo, {});
  // Set last: if a step above throws, the next SYSINFO_WriteDBVersion starts the preparation
  // again.
  IsInitializedSysInfo = true;
}

void TGClass_Database::SYSINFO_SetStructure() {
  TABLE_SetStructureFromDatabaseStructure("SYSINFO", SysInfo);
  // The version assumed until a row says otherwise. SYSINFO_CheckDBVersion leaves it at 1 when it
  // finds no version row.
  CheckedDBVersion = 1;
}

void TGClass_Database::SYSINFO_Read() {
  try {
    // Uses the checking mode only, in contrast to SYSINFO_Initialize, which may create the table.
    STRUCTURE_CheckSystemTable("SYS_", "SYSINFO", tddl_Check, {}, TStringList());
    SYSINFO_SetStructure();
    // The old rows are removed before reading, so repeated calls do not pile up duplicates.
    SysInfo.ClearRecords();
    VDODatabase->ReadFullTableContent(VDO_GetPrefixTabName("SYS_SYSINFO"), SysInfo, {});
  } catch (const std::exception&) {
    // SysInfo stays as far as it got; the version check then finds no row.
  }
}

// Refuses a database with a higher version than this program knows; an equal or lower one passes.
// An unreadable value becomes 0 through IntOf and passes as well.
void TGClass_Database::SYSINFO_CheckDBVersion() {
  const sql::TVDORecord* row = VersionRow(SysInfo);
  if (row == nullptr) return;
  CheckedDBVersion = IntOf(row->GetValue(SysInfo.FieldDefs().FindFieldIndex("INFO_VAL")));
  if (CheckedDBVersion <= kVarnikDatabaseVersion) return;
  // Both versions are shown with ".0" added, so a stored 12 appears as "12.0".
  throw EVarnikError::CreateStr(GetResourceTextFmt(8986, {DatabaseName(), std::to_string(CheckedDBVersion) + ".0",
                                                          std::to_string(kVarnikDatabaseVersion) + ".0"}) +
                                "\r\n\r\n" + GetResourceText(8987) + "\r\n\r\n" + GetResourceText(8988));
}

// Raises the stored version, never lowers it: with 5 stored, a call with 4 or 5 returns at once
// and a call with 6 updates the row. Without a version row a new one is inserted. CheckedDBVersion
// changes only after the database has taken the record.
void TGClass_Database::SYSINFO_WriteDBVersion(std::int32_t AVersion) {
  if (!IsInitializedSysInfo) SYSINFO_Initialize();
  const sql::TVDOFieldDefs& defs = SysInfo.FieldDefs();
  const std::int32_t valIndex = defs.FindFieldIndex("INFO_VAL");
  sql::TVDORecord* row = VersionRow(SysInfo);
  if (row != nullptr && IntOf(row->GetValue(valIndex)) >= AVersion) return;
  const std::string table = VDO_GetPrefixTabName("SYS_SYSINFO");
  const std::int32_t typeIndex = defs.FindFieldIndex("INFO_TYPE");
  const std::int32_t defIndex = defs.FindFieldIndex("INFO_DEF");
  sql::TExeCmdAction action = sql::tecmd_update;
  std::vector<std::string> before;
  if (row != nullptr) {
    // Kept in the order type, definition, value; the restore in the handler below relies on these
    // positions.
    before = {row->GetValue(typeIndex), row->GetValue(defIndex), row->GetValue(valIndex)};
  } else {
    action = sql::tecmd_insert;
    // The new row needs its key before the insert, both as the record's ID and as the value of
    // INFO_ID.
    const std::int64_t id = VDODatabase->GetFreeID(table, "INFO_ID");
    row = SysInfo.AppendRecord_Intf(static_cast<std::int32_t>(id));
    row->SetValue(defs.FindFieldIndex("INFO_ID"), std::to_string(id));
  }
  row->SetValueInt(typeIndex, kInfoTypeDatabaseVersion);
  row->SetValue(defIndex, "Database version");
  row->SetValue(valIndex, std::to_string(AVersion));
  try {
    VDODatabase->IDCMD_RecordActionExecute(action, row, table, "INFO_ID", defs, -1, false);
  } catch (...) {
    // The rows stay as stored: a row that claims the new version would stop every later write.
    if (action == sql::tecmd_insert) {
      // The failed row was appended last, so the last index is the one to remove.
      SysInfo.DeleteRecord(SysInfo.GetRecordCount() - 1);
    } else {
      row->SetValue(typeIndex, before[0]);
      row->SetValue(defIndex, before[1]);
      row->SetValue(valIndex, before[2]);
    }
    throw;
  }
  CheckedDBVersion = AVersion;
}

// ---- User rights ----

void TGClass_Database::RIGHTS_LoadUserRights(bool AEmptyDatabase) {
  // Everything from an earlier load is dropped first, including the flag. The two early returns
  // therefore leave no rights and a flag of false, which RIGHTS_ApplyUserRights can take as a
  // reason to refuse.
  UserRights->FreeAll();
  UserRights->HiddenProjects.Clear();
  UserRights->DatabaseHasUserConfigEntries = false;
  if (AEmptyDatabase) return;
  if (!VDODatabase->TableInDBExists(VDO_GetPrefixTabName("SYS_RIGHTS"))) return;
  // The common entries are read before the user's own. Their number is ignored: only entries under
  // the user's own name set DatabaseHasUserConfigEntries.
  RIGHTS_ReadUserRights("ALLUSERS");
  const TGClass_DatabaseSettings& settings = VDODatabase->DatabaseSettings();
  const std::string owner = VDO_GetObjOwner(settings.FObjOwnerWSLogin, settings.UserName());
  if (!owner.empty()) UserRights->DatabaseHasUserConfigEntries = RIGHTS_ReadUserRights(owner) > 0;
}

std::int32_t TGClass_Database::RIGHTS_ReadUserRights(std::string_view AUserName) {
  // Read without a structure: the columns count by position.
  sql::TVDOTable rows;
  // "*" delivers the columns in the order of the table, and the fixed indexes 0 to 6 below depend
  // on that order.
  const std::int32_t count = VDODatabase->ReadUnstructuredTableData(
      VDO_GetPrefixTabName("SYS_RIGHTS"), "*", "DB_USER = " + SqlTextLiteral(AUserName), "RIGHT_ID", false, rows, {});
  for (std::int32_t i = 0; i < rows.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = rows.Record(i);
    // The collection creates the entry and keeps it; the cast relies on the class passed in the
    // same call.
    auto* right =
        static_cast<TGClass_UserRight*>(UserRights->AddClassToCollection(TGClass_UserRight::StaticVarnikClass()));
    right->SetId(IntOf(row.GetValue(0)));
    right->SetUser(row.GetValue(1));
    right->SetTyp(IntOf(row.GetValue(2)));
    right->SetOpt(IntOf(row.GetValue(3)));
    right->SetVal(row.GetValue(4));
    right->SetDes(row.GetValue(5));
    right->SetSel(row.GetValue(6));
  }
  return count;
}

// Hands the status flags and the project list source to the connection, then decides whether this
// user may go on. Rights of other types are left alone here.
void TGClass_Database::RIGHTS_ApplyUserRights() {
  for (std::int32_t i = 0; i < UserRights->RightCount(); ++i) {
    const TGClass_UserRight* right = UserRights->Right(i);
    if (right->Typ() == kRightTypeStatusFlags)
      VDODatabase->SetStatusFlag(IntOf(right->Val()));
    else if (right->Typ() == kRightTypeProjectListDataSource)
      VDODatabase->SetProjectListDataSource(right->Val());
  }
  // Tested after the loop, so that status flags from the rights are already set. If the state
  // demands user rights, entries under ALLUSERS alone are not enough.
  if (!INFO_StateNeedUserRights() || UserRights->DatabaseHasUserConfigEntries) return;
  const TGClass_DatabaseSettings& settings = VDODatabase->DatabaseSettings();
  const std::string owner = VDO_GetObjOwner(settings.FObjOwnerWSLogin, settings.UserName());
  throw EVarnikError(0, GetResourceTextFmt(3612, {DatabaseName(), owner}) + "\r\n\r\n" + GetResourceText(2909),
                     EC_Unknown);
}

}  // namespace varnik
