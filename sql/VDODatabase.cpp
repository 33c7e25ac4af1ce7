// The connection class's core: its settings and what is read from them (owner, flags, provider,
// validity of the configuration), and the checks an operation makes before it reaches SOCI.
#include "sql/VDODatabase.h"

#include <optional>

#include "core/app/VarnikConfig.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/ExtIniFile.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/VDODatabaseInternal.h"

namespace varnik {

void VDO_StartSQLLog() { StartVDOLogging(); }
void VDO_StopSQLLog(std::string_view ALogFileName) { StopVDOLogging(ALogFileName); }

TVDODatabase::TVDODatabase(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName)
    : FDatabaseSettings(TG_Varnik::CreateRoot<TGClass_DatabaseSettings>()),
      FDatabaseName(ADatabaseName),
      FLogger(std::make_unique<TVDODatabaseLogger>()) {
  // Only settings are read here; no connection is opened, so FFDCCon stays null and Connected()
  // answers false.
  InitSettings(ADatabaseType, ADatabaseName);
}

TVDODatabase::~TVDODatabase() {
  // The logger goes first, so FLogger is already null while the close below runs; nothing on that
  // path may call Logger(), which dereferences it.
  FLogger.reset();
  try {
    // A virtual call in a destructor resolves to this class's own version, so an override in a
    // derived class is not reached from here.
    VDO_CloseDataBase();
  } catch (...) {  // a failing disconnect must not escape a destructor
  }
}

void TVDODatabase::InitSettings(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName) {
  FDatabaseSettings->SetDatabaseType(ADatabaseType);
  // Settings with UserRegistry set are not loaded here. They are read on demand by
  // VDO_GetIniParams, which in turn does nothing when UserRegistry is off.
  if (!FDatabaseSettings->UserRegistry)
    FDatabaseSettings->LoadFromConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(ADatabaseName));
  // Set after the load, so the name passed in wins over any the load may leave.
  FDatabaseSettings->DisplayName = ADatabaseName;
  AttachDDLNames();
}

// The link captures this and asks for type and provider at each call, so a later change of the
// settings is seen. It must not be called once this connection is gone.
void TVDODatabase::AttachDDLNames() {
  // Loading a connection file may replace the DDL child, so the link is set after each load.
  if (auto* ddl = dynamic_cast<TGClass_DatabaseSettingsDDL*>(FDatabaseSettings->DDL()))
    ddl->SetDatabaseLink([this] { return std::optional<TDDLDatabase>({VarnikDBType(), GetProviderType()}); });
}

bool TVDODatabase::Connected() const {
  if (!FIsOpen || !FFDCCon) return false;
  try {
    return FFDCCon->Session.is_connected();
  } catch (const soci::soci_error&) {
    // An error while asking counts as not connected; exceptions other than soci_error still reach
    // the caller.
    return false;
  }
}

TVDO_DataBaseType TVDODatabase::VarnikDBType() const { return FDatabaseSettings->DatabaseType(); }
void TVDODatabase::SetVarnikDBType(TVDO_DataBaseType value) { FDatabaseSettings->SetDatabaseType(value); }
// The namespace must be spelled out: a plain DBOwner would find this member, which takes no
// argument.
std::string TVDODatabase::DBOwner() const { return varnik::DBOwner(FDatabaseSettings->Schema()); }
std::string TVDODatabase::SysQueryOwner() const {
  std::string owner = FDatabaseSettings->ConfigParams().Values("SysQueryOwner");
  return owner.empty() ? "SYSTEM" : owner;
}

bool TVDODatabase::UniqueLocationID() const {
  std::string value = FDatabaseSettings->ConfigParams().Values("UniqueLocationID");
  return SameTextAscii(value, "true") || value == "1";
}

void TVDODatabase::SetUniqueLocationID(bool value) {
  // Works on a copy of the whole list and stores its full text again, so the other parameters
  // survive the change of this one.
  TStringList params = FDatabaseSettings->ConfigParams();
  params.SetValue("UniqueLocationID", value ? "True" : "False");
  FDatabaseSettings->SetCompatibilityString(params.Text());
}

std::string TVDODatabase::AllowedObjectTypes() const { return FDatabaseSettings->FAllowedObjectTypes; }

bool TVDODatabase::ObjectTypeAllowed(std::string_view Descriptor) const {
  // Held in a named string because rest is a view into it; a view of the returned temporary would
  // dangle.
  const std::string allowed = AllowedObjectTypes();
  if (allowed.empty()) return true;
  std::string_view rest = allowed;
  while (true) {
    std::size_t comma = rest.find(',');
    std::string part = Trim(rest.substr(0, comma));
    // With "TABLE, VIEW" and "view", the first pass compares "TABLE", the second the trimmed
    // "VIEW" and matches. Empty parts are skipped, so "," allows nothing, whereas an empty list
    // allows everything.
    if (!part.empty() && SameTextLocale(part, Descriptor)) return true;
    // Must come before the next step: npos + 1 wraps to 0, nothing would be removed and the loop
    // would never end.
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

std::string TVDODatabase::ParamDateFormat() const { return FDatabaseSettings->FParamDateFormat; }

std::string TVDODatabase::ProjectListDataSource() const { return FDatabaseSettings->FProjectListDataSource; }
void TVDODatabase::SetProjectListDataSource(std::string_view value) {
  FDatabaseSettings->FProjectListDataSource = value;
}
bool TVDODatabase::VAVOProjectManager() const {
  return SameTextAscii(ProjectListDataSource(), VAVOProjectManagerName());
}
std::string TVDODatabase::LocLoadProc() const { return FDatabaseSettings->FLocLoadProc; }
std::string TVDODatabase::LocEditProc() const { return FDatabaseSettings->FLocEditProc; }
std::string TVDODatabase::ProjectAliasFormat() const { return ConfigParams().Values("ProjectAliasFormat"); }
std::string TVDODatabase::ProjectAliasDesc() const { return ConfigParams().Values("ProjectAliasDesc"); }
bool TVDODatabase::ProjectCreateProcZELM_WFM() const {
  return SameTextAscii(ConfigParams().Values("ProjectCreateProc"), "ZELM_WFM");
}
std::string TVDODatabase::DBConfigFile() const { return FDatabaseSettings->FDBConfigFile; }
std::int32_t TVDODatabase::AutoOpenMethodID() const { return FDatabaseSettings->FAutoOpenMethodID; }
const TStringList& TVDODatabase::ConfigParams() const { return FDatabaseSettings->ConfigParams(); }
std::int32_t TVDODatabase::StatusFlag() const { return FDatabaseSettings->FStatusFlag; }
void TVDODatabase::SetStatusFlag(std::int32_t value) { FDatabaseSettings->FStatusFlag = value; }

std::string TVDODatabase::DesktopDBFileName() const {
  if (VarnikDBType() != FDC_DataBase) return {};
  return ExpandVarnikRootMacro(FDatabaseSettings->ConnectionParam("Database"));
}

std::string TVDODatabase::DatabaseConnectionString() const { return FDatabaseSettings->ConnectionString(); }

std::string TVDODatabase::DatabaseConnectionParam() const {
  if (VarnikDBType() != FDC_DataBase) return {};
  return "FireDACConnection=" + FDatabaseSettings->ConnectionString();
}

bool TVDODatabase::ConnectReadOnly() const {
  return VarnikDBType() == FDC_DataBase && SameTextAscii(FDatabaseSettings->ConnectionParam("ReadOnly"), "True");
}

bool TVDODatabase::SupportArrayDML() const {
  if (VarnikDBType() != FDC_DataBase) return false;
  TVDO_ProviderType p = GetProviderType();
  return p == ProviderType_Oracle || p == ProviderType_MySQL || p == ProviderType_SQLite ||
         p == ProviderType_Firebird;
}

// Uses the stored FProviderType, which starts as ProviderType_Unknown, while GetProviderType
// derives the engine from the current settings on each call.
TSqlDialect TVDODatabase::Dialect() const { return {FProviderType, ParamDateFormat()}; }

TVDO_ProviderType TVDODatabase::GetProviderType() const {
  if (VarnikDBType() != FDC_DataBase) return ProviderType_Unknown;
  return ProviderTypeOfDriverID(FDatabaseSettings->ConnectionParam("DRIVERID"));
}

bool TVDODatabase::VDO_IsFileDataBase() {
  if (VarnikDBType() != FDC_DataBase) return false;
  // The driver ID comes from the settings, so they are loaded first if the connection string is
  // still empty. This is why the method is not const.
  if (FDatabaseSettings->ConnectionString().empty()) VDO_GetIniParams(FDatabaseName, false);
  TVDO_ProviderType p = GetProviderType();
  return p == ProviderType_MSAccess || p == ProviderType_SQLite;
}

// Checks the configuration only and opens nothing: a server database with a non-empty connection
// string is valid even if the server is down. The file test applies to Access and SQLite alone.
TVDO_ValidDatabase TVDODatabase::ValidDatabaseConfig() {
  if (FDatabaseSettings->ConnectionString().empty()) VDO_GetIniParams(FDatabaseName, false);
  if (FDatabaseSettings->ConnectionString().empty()) return vdoValidDB_ConStrEmpty;
  if (VDO_IsFileDataBase() && !FileExists(DesktopDBFileName())) return vdoValidDB_FileNotFound;
  return vdoValidDB_IsValid;
}

std::int32_t TVDODatabase::OpenImageIndex() const { return FDatabaseSettings->UserRegistry ? 237 : 567; }

std::int32_t TVDODatabase::ClosedImageIndex() {
  if (VarnikDBType() != FDC_DataBase) return -1;
  const bool userRegistry = FDatabaseSettings->UserRegistry;
  // A UserRegistry connection whose SQLite file is missing gets 25; a valid one loaded from a
  // connection file gets 568.
  if (ValidDatabaseConfig() == vdoValidDB_IsValid) return userRegistry ? 554 : 568;
  return userRegistry ? 25 : 563;
}

std::string TVDODatabase::VOMHint() {
  // Runs before the file name is read, because it may load the settings that name comes from.
  TVDO_ValidDatabase valid = ValidDatabaseConfig();
  std::string hint = DesktopDBFileName();
  if (valid == vdoValidDB_ConStrEmpty) hint += "\r\n" + GetResourceText(3068);
  if (valid == vdoValidDB_FileNotFound) hint += "\r\n" + GetResourceText(1626);
  return hint;
}

// False does not mean nothing changed: the registry values have been read even when the
// configuration file is unnamed or absent. That file is applied second, on top of them.
bool TVDODatabase::VDO_GetIniParams(std::string_view ADatabaseName, bool PriorityDDLOnly) {
  if (!FDatabaseSettings->UserRegistry) return false;
  FDatabaseSettings->ReadFromUserRegistry(ADatabaseName);
  const std::string configFile = FDatabaseSettings->FDBConfigFile;
  if (configFile.empty() || !FileExists(configFile)) return false;
  TExtMemIniFile ini(configFile);
  FDatabaseSettings->ReadFromConfigFile(ini, "Database", PriorityDDLOnly);
  return true;
}

void TVDODatabase::VDO_BuildFinalConnectionString(std::string_view AOptionalConnectionString) {
  VDO_GetIniParams(FDatabaseName, false);
  // Applied after the load so that a given string replaces the configured one; an empty argument
  // keeps what was loaded.
  if (!AOptionalConnectionString.empty())
    FDatabaseSettings->SetConnectionString(FDC_DataBase, AOptionalConnectionString);
}

void TVDODatabase::RequireFDC(std::string_view ACode) const {
  if (VarnikDBType() != FDC_DataBase) throw EVarnikError::CreateStr(std::string(ACode));
}

// A wrong database type and a missing session raise the same code. The reference is valid only as
// long as FFDCCon holds this session, so don't keep it across a close.
TVDODatabase::TConnection& TVDODatabase::Session(std::string_view ACode) const {
  RequireFDC(ACode);
  if (!FFDCCon) throw EVarnikError::CreateStr(std::string(ACode));
  return *FFDCCon;
}

}  // namespace varnik
