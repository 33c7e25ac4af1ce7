// One database connection over SOCI: open and close, engine mapping of the stored connection
// strings, conversion of engine errors, and SQL with bound ":P" parameters.
#include "sql/VDODatabase.h"

// The installed SOCI was built with Boost support, but Boost's headers are not installed: the
// Boost adapters are header-only templates we never use, so they are switched off here.
#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>
#include <soci/firebird/soci-firebird.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/ui/UIBridge.h"
#include "core/util/ExtIniFile.h"
#include "core/util/FileFunctions.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"

namespace varnik {

namespace {

struct TProviderRow {
  std::string_view DriverID;
  TVDO_ProviderType Provider;
  std::string_view DisplayName;
};

constexpr std::array<TProviderRow, 7> kProviders{{
    {"MSAcc", ProviderType_MSAccess, "Microsoft Access"},
    {"MSSQL", ProviderType_MSSQLServer, "Microsoft SQL-Server"},
    {"Ora", ProviderType_Oracle, "Oracle Server"},
    {"PG", ProviderType_PostGre, "PostgreSQL"},
    {"MySQL", ProviderType_MySQL, "MySQL Server"},
    {"SQLite", ProviderType_SQLite, "SQLite"},
    {"FB", ProviderType_Firebird, "Firebird"},
}};

// Message texts the tables do not hold yet; the English text serves until they do.
bool ContainsTextAscii(std::string_view text, std::string_view part) {
  return UpperCaseAscii(text).find(UpperCaseAscii(part)) != std::string::npos;
}

// A value for a "name=value" back-end text: quoted when it holds blanks or quotes. The SQLite
// back-end reads a value in double quotes without escapes; the others take libpq's form.
std::string QuotedSociValue(std::string_view value, bool doubleQuoted = false) {
  if (!value.empty() && value.find_first_of(" \t'\"\\") == std::string_view::npos) return std::string(value);
  if (doubleQuoted) return "\"" + std::string(value) + "\"";
  std::string result = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') result += '\\';
    result += c;
  }
  return result + "'";
}

// An ODBC attribute value: braced when it holds a separator.
std::string OdbcValue(std::string_view value) {
  if (value.find_first_of(";{}= ") == std::string_view::npos) return std::string(value);
  std::string result = "{";
  for (char c : value) {
    result += c;
    if (c == '}') result += '}';
  }
  return result + "}";
}

void AddSociPair(std::string& text, std::string_view name, std::string_view value, bool doubleQuoted = false) {
  if (value.empty()) return;
  if (!text.empty()) text += ' ';
  text.append(name).append("=").append(QuotedSociValue(value, doubleQuoted));
}

// SOCI's PostgreSQL back-end splits its text itself (double-quoted values, no escapes) and
// hands the values on to libpq unquoted: a value libpq must see quoted is wrapped once more.
void AddPostgresPair(std::string& text, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  if (!text.empty()) text += ' ';
  const std::string quoted = QuotedSociValue(value);
  text.append(name).append("=").append(quoted.front() == '\'' ? "\"" + quoted + "\"" : quoted);
}

void AddOdbcPair(std::string& text, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  text.append(name).append("=").append(OdbcValue(value)).append(";");
}

std::string HexText(long long code) {
  std::array<char, 24> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), code, 16);
  (void)ec;
  return std::string(buffer.data(), end);
}

// The engine's error code where the back-end gives one (Firebird: the first status code). The
// PostgreSQL, MySQL and ODBC back-end headers need client headers outside the include path, so
// their codes are not read yet (0).
long long EngineErrorCode(const soci::soci_error& e) {
  if (const auto* sqlite = dynamic_cast<const soci::sqlite3_soci_error*>(&e)) return sqlite->result();
  if (const auto* firebird = dynamic_cast<const soci::firebird_soci_error*>(&e))
    return firebird->status_.size() > 1 ? static_cast<long long>(firebird->status_[1]) : 0;
  return 0;
}

}  // namespace

TVDO_ProviderType ProviderTypeOfDriverID(std::string_view driverID) {
  for (const TProviderRow& row : kProviders)
    if (SameTextAscii(row.DriverID, driverID)) return row.Provider;
  return ProviderType_Unknown;
}

std::string ProviderDisplayName(TVDO_ProviderType provider) {
  for (const TProviderRow& row : kProviders)
    if (row.Provider == provider) return std::string(row.DisplayName);
  return "Unknown";
}

TVDOBackendConnection BuildBackendConnection(std::string_view cs) {
  auto param = [cs](std::string_view name) { return ConnectionStringParam(cs, name); };
  const std::string user = param("User_Name");
  const std::string password = param("Password");
  const std::string server = param("Server");
  const std::string port = param("Port");
  const std::string database = param("Database");
  TVDOBackendConnection result;
  switch (ProviderTypeOfDriverID(param("DriverID"))) {
    case ProviderType_SQLite:
      result.Backend = "sqlite3";
      // SQLite knows the in-memory database only in lower case; another spelling makes a file.
      AddSociPair(result.ConnectionString, "db", SameTextAscii(database, ":memory:") ? std::string(":memory:") : database,
                  true);
      if (SameTextAscii(param("ReadOnly"), "True")) AddSociPair(result.ConnectionString, "readonly", "1");
      break;
    case ProviderType_PostGre:
      result.Backend = "postgresql";
      AddPostgresPair(result.ConnectionString, "host", server);
      AddPostgresPair(result.ConnectionString, "port", port);
      AddPostgresPair(result.ConnectionString, "dbname", database);
      AddPostgresPair(result.ConnectionString, "user", user);
      AddPostgresPair(result.ConnectionString, "password", password);
      break;
    case ProviderType_MySQL:
      result.Backend = "mysql";
      AddSociPair(result.ConnectionString, "host", server);
      AddSociPair(result.ConnectionString, "port", port);
      AddSociPair(result.ConnectionString, "db", database);
      AddSociPair(result.ConnectionString, "user", user);
      AddSociPair(result.ConnectionString, "password", password);
      AddSociPair(result.ConnectionString, "charset", "utf8mb4");
      break;
    case ProviderType_Firebird: {
      result.Backend = "firebird";
      // Firebird's own address form: "host/port:path" (the port only when it is given).
      const std::string host = port.empty() ? server : server + "/" + port;
      AddSociPair(result.ConnectionString, "service", server.empty() ? database : host + ":" + database);
      AddSociPair(result.ConnectionString, "user", user);
      AddSociPair(result.ConnectionString, "password", password);
      AddSociPair(result.ConnectionString, "charset", "UTF8");
      break;
    }
    case ProviderType_MSSQLServer:
      result.Backend = "odbc";
      AddOdbcPair(result.ConnectionString, "DRIVER", "FreeTDS");
      AddOdbcPair(result.ConnectionString, "SERVER", server);
      AddOdbcPair(result.ConnectionString, "PORT", port);
      AddOdbcPair(result.ConnectionString, "DATABASE", database);
      AddOdbcPair(result.ConnectionString, "UID", user);
      AddOdbcPair(result.ConnectionString, "PWD", password);
      AddOdbcPair(result.ConnectionString, "ClientCharset", "UTF-8");
      break;
    case ProviderType_MSAccess:
      result.Backend = "odbc";
      AddOdbcPair(result.ConnectionString, "DRIVER", "MDBTools");
      AddOdbcPair(result.ConnectionString, "DBQ", database);
      break;
    case ProviderType_Oracle:
      result.Backend = "odbc";
      AddOdbcPair(result.ConnectionString, "DRIVER", "Oracle");
      AddOdbcPair(result.ConnectionString, "DBQ", server.empty() ? database : server + "/" + database);
      AddOdbcPair(result.ConnectionString, "UID", user);
      AddOdbcPair(result.ConnectionString, "PWD", password);
      break;
    case ProviderType_Unknown:
      break;
  }
  return result;
}

void VDO_StartSQLLog() { StartVDOLogging(); }
void VDO_StopSQLLog(std::string_view ALogFileName) { StopVDOLogging(ALogFileName); }

// ---- TVDODatabase ----

struct TVDODatabase::TConnection {
  soci::session Session;
  std::string Backend;
  bool InTransaction = false;

  // SOCI keeps a Firebird session inside a transaction at all times; outside an explicit one,
  // every statement is committed at once, as the other engines do on their own.
  void EndStatement() {
    if (Backend == "firebird" && !InTransaction) Session.commit();
  }
};

TVDODatabase::TVDODatabase(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName)
    : FDatabaseSettings(TG_Varnik::CreateRoot<TGClass_DatabaseSettings>()),
      FDatabaseName(ADatabaseName),
      FLogger(std::make_unique<TVDODatabaseLogger>()) {
  InitSettings(ADatabaseType, ADatabaseName);
}

TVDODatabase::~TVDODatabase() {
  FLogger.reset();
  try {
    VDO_CloseDataBase();
  } catch (...) {  // a failing disconnect must not escape a destructor
  }
}

void TVDODatabase::InitSettings(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName) {
  FDatabaseSettings->SetDatabaseType(ADatabaseType);
  if (!FDatabaseSettings->UserRegistry)
    FDatabaseSettings->LoadFromConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(ADatabaseName));
  FDatabaseSettings->DisplayName = ADatabaseName;
  AttachDDLNames();
}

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
    return false;
  }
}

TVDO_DataBaseType TVDODatabase::VarnikDBType() const { return FDatabaseSettings->DatabaseType(); }
void TVDODatabase::SetVarnikDBType(TVDO_DataBaseType value) { FDatabaseSettings->SetDatabaseType(value); }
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
  TStringList& params = FDatabaseSettings->ConfigParams();
  params.SetValue("UniqueLocationID", value ? "True" : "False");
  FDatabaseSettings->SetCompatibilityString(params.Text());
}

std::string TVDODatabase::AllowedObjectTypes() const { return FDatabaseSettings->FAllowedObjectTypes; }

bool TVDODatabase::ObjectTypeAllowed(std::string_view Descriptor) const {
  const std::string allowed = AllowedObjectTypes();
  if (allowed.empty()) return true;
  std::string_view rest = allowed;
  while (true) {
    std::size_t comma = rest.find(',');
    std::string part = Trim(rest.substr(0, comma));
    if (!part.empty() && SameTextLocale(part, Descriptor)) return true;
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

TSqlDialect TVDODatabase::Dialect() const { return {FProviderType, ParamDateFormat()}; }

TVDO_ProviderType TVDODatabase::GetProviderType() const {
  if (VarnikDBType() != FDC_DataBase) return ProviderType_Unknown;
  return ProviderTypeOfDriverID(FDatabaseSettings->ConnectionParam("DRIVERID"));
}

bool TVDODatabase::VDO_IsFileDataBase() {
  if (VarnikDBType() != FDC_DataBase) return false;
  if (FDatabaseSettings->ConnectionString().empty()) VDO_GetIniParams(FDatabaseName, false);
  TVDO_ProviderType p = GetProviderType();
  return p == ProviderType_MSAccess || p == ProviderType_SQLite;
}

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
  if (ValidDatabaseConfig() == vdoValidDB_IsValid) return userRegistry ? 554 : 568;
  return userRegistry ? 25 : 563;
}

std::string TVDODatabase::VOMHint() {
  TVDO_ValidDatabase valid = ValidDatabaseConfig();
  std::string hint = DesktopDBFileName();
  if (valid == vdoValidDB_ConStrEmpty) hint += "\r\n" + GetResourceText(3068);
  if (valid == vdoValidDB_FileNotFound) hint += "\r\n" + GetResourceText(1626);
  return hint;
}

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
  if (!AOptionalConnectionString.empty())
    FDatabaseSettings->SetConnectionString(FDC_DataBase, AOptionalConnectionString);
}

void TVDODatabase::VDO_OpenConfigDataBase(bool SkipLogin) { OpenDatabase({}, SkipLogin); }

void TVDODatabase::VDO_OpenMSAccessDataBase(std::string_view AMSAccessFileName) {
  SetVarnikDBType(FDC_DataBase);
  std::string ext = UpperCaseAscii(std::filesystem::path(std::string(AMSAccessFileName)).extension().string());
  if (ext == ".MDB" || ext == ".ACCDB")
    OpenDatabase("DriverID=MSAcc;Database=" + std::string(AMSAccessFileName), false);
  else
    OpenDatabase({}, false);
}

void TVDODatabase::VDO_OpenConnection(std::string_view ConnectionString, std::string_view ConfigFileName,
                                      bool SkipLogin) {
  FDatabaseSettings->FDBConfigFile = ConfigFileName;
  InitSettings(VarnikDBType(), FDatabaseName);
  OpenDatabase(ConnectionString, SkipLogin);
}

void TVDODatabase::VDO_CloseDataBase() {
  if (!FIsOpen) return;
  if (FFDCCon) {
    // SOCI's Firebird session commits its transaction when it closes: an open one of the
    // caller is undone first, as the other engines do on their own.
    if (FFDCCon->InTransaction) {
      try {
        FFDCCon->Session.rollback();
      } catch (const soci::soci_error&) {  // the close below ends the session all the same
      }
      FFDCCon->InTransaction = false;
    }
    FFDCCon->Session.close();
    FFDCCon.reset();
  }
  FIsOpen = false;
}

void TVDODatabase::OpenDatabase(std::string_view AConnectionString, bool SkipLogin) {
  if (FIsOpen || VarnikDBType() != FDC_DataBase) return;
  try {
    OpenSteps(AConnectionString, SkipLogin);
  } catch (const std::exception& e) {
    FFDCCon.reset();
    RaiseErrorWithResourceContext(e, 2, 2729, {FDatabaseName}, EC_VDO_Error);
  }
}

void TVDODatabase::OpenSteps(std::string_view AConnectionString, bool SkipLogin) {
  TGClass_DatabaseSettings& settings = *FDatabaseSettings;
  VDO_BuildFinalConnectionString(AConnectionString);
  if (GetProviderType() == ProviderType_Unknown)
    throw EVarnikError::CreateResFmt(2060, {settings.ConnectionParam("DRIVERID")});
  if (VDO_IsFileDataBase() &&
      !(GetProviderType() == ProviderType_SQLite && SameTextAscii(DesktopDBFileName(), ":memory:")) &&
      !FileExists(DesktopDBFileName()))
    throw EVarnikError(3692, GetResourceTextFmt(3692, {DesktopDBFileName()}) + "\r\n\r\n" +
                                 GetResourceTextFmt(4231, {GetResourceText(7679)}));

  const std::string finalString = settings.FinalConnectionString();
  const std::string userName = settings.ConnectionParam("USER_NAME");
  const bool userEnabled = userName.empty();
  if (!userEnabled) settings.SetUserName(userName);
  const bool passwordInString = ContainsTextAscii(finalString, "PASSWORD");
  if (passwordInString) {
    settings.SetUseStoredPassword(true);
    settings.SetPassword(settings.ConnectionParam("PASSWORD"));
  }
  std::string conString = TrimRight(settings.UserName()).empty() ? finalString : CredentialString();
  if (GetProviderType() == ProviderType_MSAccess && settings.UserName().empty() && settings.Password().empty()) {
    settings.SetUserName(" ");
    settings.SetPassword(" ");
    settings.SetUseStoredPassword(true);
  }

  if (!SkipLogin && settings.UserName().empty() && settings.Password().empty() &&
      !ContainsTextAscii(conString, "OSAuthent=Yes")) {
    settings.SetUserName("");
    settings.SetPassword("");
    LoginStep(userEnabled);
    settings.SetUserName("");
    settings.SetPassword("");
  } else {
    try {
      Connect(conString);
    } catch (const std::exception&) {
      if (SkipLogin || passwordInString) throw;
      settings.SetUserName(userName);
      settings.SetPassword("");
      LoginStep(userEnabled);
    }
  }

  FProviderType = GetProviderType();
  settings.FParamDateFormat = ParamDateFormatOfProvider(FProviderType, settings.FParamDateFormat,
                                                        settings.ConfigParams().Values("ParamDateFormat"));
  VDO_GetIniParams(FDatabaseName, true);
  if (ConnectReadOnly()) settings.FStatusFlag |= 1;
  FIsOpen = true;
}

void TVDODatabase::LoginStep(bool AUserEnabled) {
  TGClass_DatabaseSettings& settings = *FDatabaseSettings;
  std::string user = settings.UserName();
  std::string password = settings.Password();
  const auto& handler = VarnikUIBridge().UIOnDatabaseLogin;
  if (!handler || !handler(FDatabaseName, user, password, AUserEnabled))
    throw EVarnikError::CreateResFmt(3000, {FDatabaseName});
  settings.SetUseStoredPassword(true);
  settings.SetUserName(user);
  settings.SetPassword(password);
  Connect(CredentialString());
}

std::string TVDODatabase::CredentialString() const {
  std::string result = FDatabaseSettings->FinalConnectionString();
  if (!ContainsTextAscii(result, "USER_NAME")) result += ";USER_NAME=" + TrimRight(FDatabaseSettings->UserName());
  if (!ContainsTextAscii(result, "PASSWORD")) result += ";PASSWORD=" + TrimRight(FDatabaseSettings->Password());
  return result;
}

void TVDODatabase::Connect(const std::string& AConnectionString) {
  TVDOBackendConnection backend = BuildBackendConnection(AConnectionString);
  FSecrets.clear();
  FLogger->ClearSecrets();
  for (const std::string& secret : {ConnectionStringParam(AConnectionString, "PASSWORD"), backend.ConnectionString,
                                    AConnectionString}) {
    if (Trim(secret).empty()) continue;
    FSecrets.push_back(secret);
    FLogger->AddSecret(secret);
  }
  std::sort(FSecrets.begin(), FSecrets.end(), [](const std::string& a, const std::string& b) {
    return a.size() > b.size();
  });
  auto connection = std::make_unique<TConnection>();
  connection->Backend = backend.Backend;
  try {
    try {
      connection->Session.open(backend.Backend, backend.ConnectionString);
    } catch (const std::exception& e) {
      RaiseAccessError(e);
    }
  } catch (const EVarnikError& e) {
    if (GetProviderType() != ProviderType_MSAccess) throw;
    RaiseErrorWithResourceContext(e, 2, 11028, {FDatabaseName, "64"}, EC_VDO_Error);
  }
  FFDCCon = std::move(connection);
}

std::string TVDODatabase::Masked(std::string_view text) const {
  std::string result(text);
  for (const std::string& secret : FSecrets) {
    for (std::size_t pos = result.find(secret); pos != std::string::npos; pos = result.find(secret, pos + 5))
      result.replace(pos, secret.size(), "*****");
  }
  return result;
}

void TVDODatabase::RaiseAccessError(const std::exception& E) const {
  TStringList lines;
  if (const auto* soci = dynamic_cast<const soci::soci_error*>(&E))
    lines.Add(HexText(EngineErrorCode(*soci)) + ": " + Masked(soci->get_error_message()));
  lines.Add(Masked(E.what()));
  EVarnikError error = EVarnikError::CreateList(lines);
  error.SetErrorCategorie(EC_VDO_Error);
  throw error;
}

void TVDODatabase::RequireFDC(std::string_view ACode) const {
  if (VarnikDBType() != FDC_DataBase) throw EVarnikError::CreateStr(std::string(ACode));
}

TVDODatabase::TConnection& TVDODatabase::Session(std::string_view ACode) const {
  RequireFDC(ACode);
  if (!FFDCCon) throw EVarnikError::CreateStr(std::string(ACode));
  return *FFDCCon;
}

namespace {

// The value of every "Password" part of a ";"-separated connection text replaced by "*****";
// only the value, so that the same text elsewhere (a database named like the password) stays.
std::string MaskedPasswordParam(std::string_view text) {
  if (!ContainsTextAscii(text, "Password")) return std::string(text);
  std::string result;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    std::size_t equals = part.find('=');
    // The first part is "FireDACConnection=" followed by the first name of the string.
    std::size_t nameStart = start == 0 && equals != std::string_view::npos ? equals + 1 : 0;
    std::size_t nameEquals = part.find('=', nameStart);
    if (nameEquals != std::string_view::npos &&
        SameTextAscii(Trim(part.substr(nameStart, nameEquals - nameStart)), "Password"))
      part = part.substr(0, nameEquals + 1);
    result.append(part);
    if (part.size() < end - start) result += "*****";
    if (end == text.size()) break;
    result += ';';
    start = end + 1;
  }
  return result;
}

}  // namespace

void TVDODatabase::AddDDLReportLines(TStringList& List) {
  AttachDDLNames();
  const auto* ddl = dynamic_cast<const TGClass_DatabaseSettingsDDL*>(FDatabaseSettings->DDL());
  struct TReportLine {
    std::string_view Key;
    std::int32_t Ident;
  };
  using D = TGClass_DatabaseSettingsDDL;
  // The report's order, which is not the order of the items.
  constexpr std::array<TReportLine, 11> kLines{{
      {"DDL_SMALLINT", D::UserDDLSMALLINTIdent},
      {"DDL_INTEGER", D::UserDDLINTEGERIdent},
      {"DDL_FLOAT", D::UserDDLFLOATIdent},
      {"DDL_VARCHAR", D::UserDDLVARCHARIdent},
      {"DDL_DATE", D::UserDDLDATEIdent},
      {"DDL_DATETIME", D::UserDDLTIMESTAMPIdent},
      {"DDL_MEMO", D::UserDDLMEMOIdent},
      {"DDL_BLOB", D::UserDDLBLOBIdent},
      {"DDL_ADDCOLUMN", D::UserDDLADDCOLUMNIdent},
      {"DDL_ALTERCOLUMN", D::UserDDLALTERCOLUMNIdent},
      {"DDL_DROPCOLUMN", D::UserDDLDROPCOLUMNIdent},
  }};
  for (const TReportLine& line : kLines) {
    std::string_view commonDefault;
    for (const TDDLNameKey& key : DDLNameKeys())
      if (key.Item == line.Ident) commonDefault = key.CommonDefault;
    std::string name;
    if (ddl == nullptr)  // the DDL class is not registered: the built-in names
      name = BuiltInDDLName(VarnikDBType(), GetProviderType(), line.Key, commonDefault);
    else if (ddl->UserDefined())
      name = ddl->UserDDL(line.Ident);
    else
      name = ddl->GetProviderSecificDDL(line.Key, commonDefault);
    List.Add(std::string(line.Key) + "=" + name);
  }
}

void TVDODatabase::VDO_GetConfigParams(TStringList& List) {
  List.Add(GetResourceText(1087) + "=" + FDatabaseName);
  List.Add(MaskedPasswordParam(DatabaseConnectionParam()));
  List.Add("DatabaseType=" + ProviderDisplayName(GetProviderType()));
  const TGClass_DatabaseSettings& settings = *FDatabaseSettings;
  auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
  List.Add("SystemDataBase=" + flag(!settings.UserRegistry));
  List.Add("VOMGroup=" + settings.VOMGroup());
  const std::string schema = settings.Schema();
  List.Add("Schema=" + schema.substr(0, schema.find('.')));
  AddDDLReportLines(List);
  List.Add("ParamDateFormat=" + settings.FParamDateFormat);
  List.Add(settings.FObjOwnerWSLogin ? "ObjOwner=WORKSTATIONLOGIN" : "ObjOwner=DBLOGIN");
  List.Add("ProjectListDataSource=" + settings.FProjectListDataSource);
  List.Add("StatusFlag=" + std::to_string(settings.FStatusFlag));
  List.Add("AutoOpen=" + flag(settings.AutoOpen()));
  List.Add("AutoOpenMethodID=" + std::to_string(settings.FAutoOpenMethodID));
  List.Add("HideLocationTypes=" + flag(settings.HideLocationTypes()));
  List.Add("HideEmptyLocationTypes=" + flag(settings.HideEmptyLocationTypes()));
  List.Add("HideMesPointTypes=" + flag(settings.HideMesPointTypes()));
  List.Add("HideEmptyMesPointTypes=" + flag(settings.HideEmptyMesPointTypes()));
  List.Add("HideDBSysQueries=" + flag(settings.HideDBSysQueries()));
  List.Add("AllowedObjectTypes=" + settings.FAllowedObjectTypes);
  for (std::string_view name : {"ProjectCreateProc", "ProjectAliasFormat", "ProjectAliasDesc"})
    List.Add(std::string(name) + "=" + settings.ConfigParams().Values(name));
  List.Add("LoginProc=" + settings.FLoginProc);
  List.Add("LocLoadProc=" + settings.FLocLoadProc);
  List.Add("LocEditProc=" + settings.FLocEditProc);
  if (VarnikDBType() == FDC_DataBase && FFDCCon) {
    List.Add("");
    List.Add("Backend=" + FFDCCon->Backend);
    List.Add(std::string("Connected=") + (Connected() ? "1" : "0"));
  }
}

namespace {

// Binds each value under its name; the storage outlives the statement's execution.
// SOCI's Firebird back-end writes a text into a blob column (memo or binary) only as a long
// string and reads blob columns only into one; its dynamic rows know no blob at all.
class TFirebirdStatement : public soci::firebird_statement_backend {
 public:
  // The backend of a statement of a Firebird session (the library exports no type information
  // for a dynamic_cast).
  static soci::firebird_statement_backend* Of(soci::statement& st) {
    return static_cast<soci::firebird_statement_backend*>(st.get_backend());
  }
  // Whether the named parameter of the prepared statement goes into a blob.
  static bool BlobParam(soci::firebird_statement_backend& backend, const std::string& name) {
    const std::map<std::string, int>& names = backend.*(&TFirebirdStatement::names_);
    auto it = names.find(name);
    if (it == names.end() || backend.sqlda2p_ == nullptr || it->second >= backend.sqlda2p_->sqld) return false;
    return (backend.sqlda2p_->sqlvar[it->second].sqltype & ~1) == SQL_BLOB;
  }
  // A text for a time stamp or time parameter goes to the engine as text: the back-end's own
  // conversion keeps whole seconds only, the engine's keeps the fraction. Before binding.
  static void TextToTimeParam(soci::firebird_statement_backend& backend, const std::string& name,
                              std::size_t length) {
    const std::map<std::string, int>& names = backend.*(&TFirebirdStatement::names_);
    auto it = names.find(name);
    if (it == names.end() || backend.sqlda2p_ == nullptr || it->second >= backend.sqlda2p_->sqld) return;
    XSQLVAR& var = backend.sqlda2p_->sqlvar[it->second];
    const int type = var.sqltype & ~1;
    if (type != SQL_TIMESTAMP && type != SQL_TYPE_TIME) return;
    var.sqltype = static_cast<short>(SQL_VARYING | (var.sqltype & 1));
    var.sqlsubtype = 0;
    var.sqlscale = 0;
    var.sqllen = static_cast<short>(std::clamp<std::size_t>(length, 1, 32000));
  }
  // Whether the described result column (from 0) is a blob; a text blob when memo.
  static bool BlobColumn(soci::firebird_statement_backend& backend, int column, bool& memo) {
    if (backend.sqldap_ == nullptr || column >= backend.sqldap_->sqld) return false;
    const XSQLVAR& var = backend.sqldap_->sqlvar[column];
    memo = var.sqlsubtype == 1;
    return (var.sqltype & ~1) == SQL_BLOB;
  }
};

class TBoundParams {
 public:
  // On Firebird the statement must be prepared first (firebird: its backend).
  TBoundParams(soci::statement& st, const TVDOParams& params, soci::firebird_statement_backend* firebird = nullptr) {
    for (const TVDOParam& p : params) {
      if (firebird != nullptr && !std::holds_alternative<std::monostate>(p.Value) &&
          TFirebirdStatement::BlobParam(*firebird, p.Name)) {
        FLongTexts.emplace_back().value = ValueText(p.Value);
        Use(st, new soci::details::use_type<soci::long_string>(FLongTexts.back(), p.Name));
        continue;
      }
      if (std::holds_alternative<std::monostate>(p.Value)) {
        FIndicators.push_back(soci::i_null);
        FTexts.emplace_back();
        Use(st, new soci::details::use_type<std::string>(FTexts.back(), FIndicators.back(), p.Name));
      } else if (const auto* i = std::get_if<std::int64_t>(&p.Value)) {
        FIntegers.push_back(static_cast<long long>(*i));
        Use(st, new soci::details::use_type<long long>(FIntegers.back(), p.Name));
      } else if (const auto* d = std::get_if<double>(&p.Value)) {
        FDoubles.push_back(*d);
        Use(st, new soci::details::use_type<double>(FDoubles.back(), p.Name));
      } else {
        FTexts.push_back(std::get<std::string>(p.Value));
        if (firebird != nullptr) TFirebirdStatement::TextToTimeParam(*firebird, p.Name, FTexts.back().size());
        Use(st, new soci::details::use_type<std::string>(FTexts.back(), p.Name));
      }
    }
  }

  // The values in the back-end's buffers for a run before the statement's own execution (the
  // PostgreSQL and MySQL back-ends execute the query to describe its columns); ended by PostUse.
  void PreUse() {
    for (soci::details::use_type_base* u : FUses) u->pre_use();
  }
  void PostUse() {
    for (soci::details::use_type_base* u : FUses) u->post_use(false);
  }

 private:
  static std::string ValueText(const TVDOValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
      std::array<char, 32> buffer{};
      auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *d);
      return std::string(buffer.data(), ec == std::errc{} ? end : buffer.data());
    }
    return std::get<std::string>(value);
  }

  void Use(soci::statement& st, soci::details::use_type_base* use) {
    soci::details::use_type_ptr owner(use);  // the statement owns it; kept here for PreUse
    FUses.push_back(use);
    st.exchange(owner);
  }

  std::vector<soci::details::use_type_base*> FUses;
  std::deque<soci::indicator> FIndicators;
  std::deque<soci::long_string> FLongTexts;
  std::deque<std::string> FTexts;
  std::deque<long long> FIntegers;
  std::deque<double> FDoubles;
};

std::string ParamsLogText(const TVDOParams& params) {
  std::string text;
  for (const TVDOParam& p : params) {
    if (!text.empty()) text += "\r\n";
    text += ":" + p.Name + "=";
    if (const auto* i = std::get_if<std::int64_t>(&p.Value)) text += std::to_string(*i);
    else if (const auto* s = std::get_if<std::string>(&p.Value)) text += *s;
    else if (std::holds_alternative<double>(p.Value)) text += "<double>";
    else text += "NULL";
  }
  return text;
}

// A date-time in the dotted form the callers read ("DD.MM.YYYY HH:NN:SS"), with ":ZZZ" only for
// a value with milliseconds, so whole seconds keep the form they always had.
std::string DottedDateTime(int year, int month, int day, int hour, int minute, int second, int millis) {
  auto digits = [](std::string& text, int value, int width) {
    std::array<char, 16> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value < 0 ? 0 : value);
    const std::size_t length = ec == std::errc{} ? static_cast<std::size_t>(end - buffer.data()) : 0;
    if (length < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - length, '0');
    text.append(buffer.data(), length);
  };
  std::string text;
  digits(text, day, 2);
  text += '.';
  digits(text, month, 2);
  text += '.';
  digits(text, year, 4);
  text += ' ';
  digits(text, hour, 2);
  text += ':';
  digits(text, minute, 2);
  text += ':';
  digits(text, second, 2);
  if (millis > 0) {
    text += ':';
    digits(text, millis, 3);
  }
  return text;
}

std::string DottedDateTime(const std::tm& t, int millis) {
  return DottedDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, millis);
}

// The engine's text of a date or time ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS.ffffff", a "T" between,
// a zone after; a time alone on the zero day 30.12.1899) in the dotted form, read locale-free;
// a text of another form is kept as it is.
std::string DottedDateTimeOfEngineText(const std::string& text) {
  std::size_t pos = 0;
  auto number = [&](std::size_t width, int& value) {
    if (pos + width > text.size()) return false;
    const char* first = text.data() + pos;
    auto [end, ec] = std::from_chars(first, first + width, value);
    if (ec != std::errc{} || end != first + width) return false;
    pos += width;
    return true;
  };
  auto separator = [&](std::string_view chars) {
    if (pos >= text.size() || chars.find(text[pos]) == std::string_view::npos) return false;
    ++pos;
    return true;
  };
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, millis = 0;
  const bool dateFirst = text.size() >= 10 && text[4] == '-';
  if (dateFirst && !(number(4, year) && separator("-") && number(2, month) && separator("-") && number(2, day)))
    return text;
  const bool hasTime = dateFirst ? separator(" T") : true;
  if (hasTime) {
    if (!(number(2, hour) && separator(":") && number(2, minute))) return text;
    if (separator(":") && !number(2, second)) return text;
    if (separator(".,")) {
      // Digits below the millisecond are cut off, as the fixed-position reading does.
      for (int weight = 100; weight > 0 && pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; weight /= 10)
        millis += (text[pos++] - '0') * weight;
    }
  }
  return DottedDateTime(year, month, day, hour, minute, second, millis);
}

// The milliseconds of a Firebird date-time column as fetched: its time counts 1/10000 seconds.
int FirebirdMillis(const XSQLVAR& var) {
  if (var.sqldata == nullptr) return 0;
  switch (var.sqltype & ~1) {
    case SQL_TIMESTAMP:
      return static_cast<int>(reinterpret_cast<const ISC_TIMESTAMP*>(var.sqldata)->timestamp_time % 10000 / 10);
    case SQL_TYPE_TIME: return static_cast<int>(*reinterpret_cast<const ISC_TIME*>(var.sqldata) % 10000 / 10);
    default: return 0;
  }
}

}  // namespace

namespace {

// The rows of a prepared query: each column bound by the type the back-end describes. Dates and
// times come as the engine's text where the back-end fetches text (its std::tm has no place for
// milliseconds), on Firebird as its own time stamp (firebird: its backend).
// describedByRun: the parameters of a back-end that runs the query to describe it.
void ReadRows(soci::statement& st, TVDOReadResult& result, std::size_t maxRows,
              soci::firebird_statement_backend* firebird, TBoundParams* describedByRun = nullptr) {
  soci::details::statement_backend& backend = *st.get_backend();
  struct TColumn {
    soci::data_type Type = soci::dt_string;
    soci::indicator Indicator = soci::i_ok;
    int Integer = 0;
    long long LongLong = 0;
    unsigned long long Unsigned = 0;
    double Double = 0;
    std::tm Time{};
    std::string Text;
    soci::long_string LongText;
  };
  std::deque<TColumn> columns;
  int count = 0;
  if (describedByRun != nullptr) {
    // That run's rows are the ones fetched: the parameters hold their values by then.
    describedByRun->PreUse();
    try {
      count = backend.prepare_for_describe();
    } catch (...) {
      describedByRun->PostUse();
      throw;
    }
    describedByRun->PostUse();
  } else {
    count = backend.prepare_for_describe();
  }
  for (int i = 0; i < count; ++i) {
    TColumn& c = columns.emplace_back();
    std::string name;
    bool memo = false;
    // The Firebird back-end refuses to describe a blob column.
    if (firebird != nullptr && TFirebirdStatement::BlobColumn(*firebird, i, memo)) {
      const XSQLVAR& var = firebird->sqldap_->sqlvar[i];
      name.assign(var.aliasname, static_cast<std::size_t>(var.aliasname_length));
      c.Type = soci::dt_blob;
    } else {
      backend.describe_column(i + 1, c.Type, name);
    }
    TVDOFieldDesc field{name, ftWideString, 0};
    switch (c.Type) {
      case soci::dt_integer:
        field.DataType = ftInteger;
        st.exchange(soci::into(c.Integer, c.Indicator));
        break;
      case soci::dt_long_long:
        field.DataType = ftLargeint;
        st.exchange(soci::into(c.LongLong, c.Indicator));
        break;
      case soci::dt_unsigned_long_long:
        field.DataType = ftLargeint;
        st.exchange(soci::into(c.Unsigned, c.Indicator));
        break;
      case soci::dt_double:
        field.DataType = ftFloat;
        st.exchange(soci::into(c.Double, c.Indicator));
        break;
      case soci::dt_date:
        field.DataType = ftDateTime;
        if (firebird != nullptr) st.exchange(soci::into(c.Time, c.Indicator));
        else st.exchange(soci::into(c.Text, c.Indicator));
        break;
      case soci::dt_blob:
        field.DataType = firebird != nullptr && memo ? ftWideMemo : ftBlob;
        if (firebird != nullptr) st.exchange(soci::into(c.LongText, c.Indicator));
        else st.exchange(soci::into(c.Text, c.Indicator));
        break;
      case soci::dt_xml:
        field.DataType = ftWideMemo;
        st.exchange(soci::into(c.Text, c.Indicator));
        break;
      default: st.exchange(soci::into(c.Text, c.Indicator));
    }
    result.Fields.push_back(field);
  }
  st.define_and_bind();
  bool more = st.execute(true);
  while (more && result.Rows.size() < maxRows) {
    std::vector<TVDOValue> values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TColumn& c = columns[i];
      if (c.Indicator == soci::i_null) {
        values.emplace_back(std::monostate{});
        continue;
      }
      switch (c.Type) {
        case soci::dt_integer: values.emplace_back(static_cast<std::int64_t>(c.Integer)); break;
        case soci::dt_long_long: values.emplace_back(static_cast<std::int64_t>(c.LongLong)); break;
        case soci::dt_unsigned_long_long: values.emplace_back(static_cast<std::int64_t>(c.Unsigned)); break;
        case soci::dt_double: values.emplace_back(c.Double); break;
        case soci::dt_date:
          if (firebird != nullptr)
            values.emplace_back(DottedDateTime(c.Time, FirebirdMillis(firebird->sqldap_->sqlvar[i])));
          else values.emplace_back(DottedDateTimeOfEngineText(c.Text));
          break;
        case soci::dt_blob:
          if (firebird != nullptr) values.emplace_back(c.LongText.value);
          else values.emplace_back(c.Text);
          break;
        default: values.emplace_back(c.Text);
      }
    }
    result.Rows.push_back(std::move(values));
    more = st.fetch();
  }
}

}  // namespace

std::int64_t TVDODatabase::VDO_ExecuteSQL(std::string_view ASQL, const TVDOParams& AParams) {
  Session("IVDO10");
  FLogger->VDO_AddLogCmd("Execute", ASQL);
  if (!AParams.empty()) FLogger->VDO_AddLogLine(ParamsLogText(AParams));
  try {
    soci::statement st(FFDCCon->Session);
    std::optional<TBoundParams> bound;
    const bool firebird = FFDCCon->Backend == "firebird";
    if (!firebird) bound.emplace(st, AParams);
    st.alloc();
    st.prepare(std::string(ASQL));
    if (firebird) bound.emplace(st, AParams, TFirebirdStatement::Of(st));
    st.define_and_bind();
    st.execute(true);
    std::int64_t rows = 0;
    try {
      rows = static_cast<std::int64_t>(st.get_affected_rows());
    } catch (const soci::soci_error&) {  // Firebird counts no rows of a DDL statement
    }
    FFDCCon->EndStatement();
    FLogger->VDO_AddLogSuccess({});
    return rows;
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseAccessError(e);
  }
}

TVDOReadResult TVDODatabase::VDO_ReadSQL(std::string_view ASQL, const TVDOParams& AParams, std::size_t AMaxRows) {
  Session("IVDO4");
  FLogger->VDO_AddLogCmd("Read", ASQL);
  if (!AParams.empty()) FLogger->VDO_AddLogLine(ParamsLogText(AParams));
  try {
    TVDOReadResult result;
    {
      soci::statement st(FFDCCon->Session);
      const bool firebird = FFDCCon->Backend == "firebird";
      std::optional<TBoundParams> bound;
      if (!firebird) bound.emplace(st, AParams);
      st.alloc();
      st.prepare(std::string(ASQL));
      if (firebird) {
        bound.emplace(st, AParams, TFirebirdStatement::Of(st));
        ReadRows(st, result, AMaxRows, TFirebirdStatement::Of(st));
      } else if (FFDCCon->Backend == "postgresql" || FFDCCon->Backend == "mysql") {
        // These back-ends run the query to describe it: its parameters are bound before that run.
        st.define_and_bind();
        ReadRows(st, result, AMaxRows, nullptr, &*bound);
      } else {
        ReadRows(st, result, AMaxRows, nullptr);
      }
    }
    FFDCCon->EndStatement();
    FLogger->VDO_AddLogRecordCount(static_cast<std::int32_t>(result.Rows.size()));
    FLogger->VDO_AddLogSuccess({});
    return result;
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseAccessError(e);
  }
}

namespace {

// One column of an array execution in the access layer's form: integers, numbers or texts, by
// the kinds of its values; a column that mixes kinds is bound as texts.
class TBoundArrayColumn {
 public:
  explicit TBoundArrayColumn(const TVDOParamColumn& column, std::size_t rowCount) {
    bool anyText = false, anyDouble = false, anyInteger = false;
    for (std::size_t r = 0; r < rowCount; ++r) {
      const TVDOValue& v = column.Values.at(r);
      anyText = anyText || std::holds_alternative<std::string>(v);
      anyDouble = anyDouble || std::holds_alternative<double>(v);
      anyInteger = anyInteger || std::holds_alternative<std::int64_t>(v);
    }
    // A column of NULLs only goes as texts: every engine takes a NULL text for any column type.
    FKind = anyText ? 2 : anyDouble ? 1 : anyInteger ? 0 : 2;
    FIndicators.resize(rowCount, soci::i_ok);
    if (FKind == 0) FIntegers.resize(rowCount);
    if (FKind == 1) FDoubles.resize(rowCount);
    if (FKind == 2) FTexts.resize(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
      const TVDOValue& v = column.Values[r];
      if (std::holds_alternative<std::monostate>(v)) {
        FIndicators[r] = soci::i_null;
      } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
        if (FKind == 0) FIntegers[r] = static_cast<long long>(*i);
        else if (FKind == 1) FDoubles[r] = static_cast<double>(*i);
        else FTexts[r] = std::to_string(*i);
      } else if (const auto* d = std::get_if<double>(&v)) {
        if (FKind == 1) {
          FDoubles[r] = *d;
        } else {
          std::array<char, 32> buffer{};
          auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *d);
          FTexts[r].assign(buffer.data(), ec == std::errc{} ? end : buffer.data());
        }
      } else {
        FTexts[r] = std::get<std::string>(v);
      }
    }
    // Firebird converts the text of a NULL row to the column's type all the same: a NULL row
    // carries the column's first value, which converts.
    if (FKind == 2) {
      auto first = std::find(FIndicators.begin(), FIndicators.end(), soci::i_ok);
      if (first != FIndicators.end()) {
        const std::string sample = FTexts[static_cast<std::size_t>(first - FIndicators.begin())];
        for (std::size_t r = 0; r < rowCount; ++r)
          if (FIndicators[r] == soci::i_null) FTexts[r] = sample;
      }
    }
  }

  void Bind(soci::statement& st, const std::string& name) {
    if (FKind == 0) st.exchange(soci::use(FIntegers, FIndicators, name));
    else if (FKind == 1) st.exchange(soci::use(FDoubles, FIndicators, name));
    else st.exchange(soci::use(FTexts, FIndicators, name));
  }

  // Row by row instead (Firebird, prepared): binds one value, which SetRow fills before each
  // execution; a text for a blob column as a long string.
  void BindSingle(soci::statement& st, const std::string& name) {
    FLong = FKind == 2 && TFirebirdStatement::BlobParam(*TFirebirdStatement::Of(st), name);
    if (FKind == 2 && !FLong) {
      std::size_t length = 0;
      for (const std::string& text : FTexts) length = std::max(length, text.size());
      TFirebirdStatement::TextToTimeParam(*TFirebirdStatement::Of(st), name, length);
    }
    if (FKind == 0) st.exchange(soci::use(FInteger, FIndicator, name));
    else if (FKind == 1) st.exchange(soci::use(FDouble, FIndicator, name));
    else if (FLong) st.exchange(soci::use(FLongText, FIndicator, name));
    else st.exchange(soci::use(FText, FIndicator, name));
  }
  void SetRow(std::size_t r) {
    FIndicator = FIndicators[r];
    if (FKind == 0) FInteger = FIntegers[r];
    else if (FKind == 1) FDouble = FDoubles[r];
    else if (FLong) FLongText.value = FTexts[r];
    else FText = FTexts[r];
  }

 private:
  int FKind = 0;
  soci::indicator FIndicator = soci::i_ok;
  bool FLong = false;
  soci::long_string FLongText;
  long long FInteger = 0;
  double FDouble = 0;
  std::string FText;
  std::vector<soci::indicator> FIndicators;
  std::vector<long long> FIntegers;
  std::vector<double> FDoubles;
  std::vector<std::string> FTexts;
};

}  // namespace

void TVDODatabase::VDO_ExecuteArraySQL(std::string_view ASQL, const std::vector<TVDOParamColumn>& AColumns,
                                       std::size_t ARowCount) {
  Session("IVDO10");
  if (ARowCount == 0) return;
  // Outside a transaction the rows go in as one, as one command does in auto-commit mode (and
  // SQLite would otherwise sync its file once per row).
  // SOCI's Firebird session is always inside a transaction: it needs only the commit (through
  // EndStatement) or the rollback.
  const bool ownTransaction = !FFDCCon->InTransaction;
  const bool startIt = ownTransaction && FFDCCon->Backend != "firebird";
  try {
    if (startIt) FFDCCon->Session.begin();
    {
      // SOCI's Firebird array binding converts the values of NULL rows and fails on them: there
      // the prepared statement runs once per row.
      const bool rowByRow = FFDCCon->Backend == "firebird";
      std::deque<TBoundArrayColumn> bound;
      soci::statement st(FFDCCon->Session);
      for (const TVDOParamColumn& column : AColumns) bound.emplace_back(column, ARowCount);
      for (std::size_t c = 0; !rowByRow && c < AColumns.size(); ++c) bound[c].Bind(st, AColumns[c].Name);
      st.alloc();
      st.prepare(std::string(ASQL));
      for (std::size_t c = 0; rowByRow && c < AColumns.size(); ++c) bound[c].BindSingle(st, AColumns[c].Name);
      st.define_and_bind();
      if (!rowByRow) st.execute(true);
      for (std::size_t r = 0; rowByRow && r < ARowCount; ++r) {
        for (TBoundArrayColumn& b : bound) b.SetRow(r);
        st.execute(true);
      }
    }
    if (startIt) FFDCCon->Session.commit();
    FFDCCon->EndStatement();
  } catch (const std::exception& e) {
    if (ownTransaction) {
      try {
        FFDCCon->Session.rollback();
      } catch (const std::exception&) {  // the engine error below is the one to report
      }
    }
    if (dynamic_cast<const EVarnikError*>(&e) != nullptr) throw;
    RaiseAccessError(e);
  }
}

void TVDODatabase::VDO_BeginTransaction() {
  Session("IVDO13");
  try {
    FFDCCon->Session.begin();
    FFDCCon->InTransaction = true;
  } catch (const std::exception& e) {
    RaiseAccessError(e);
  }
}

void TVDODatabase::VDO_CommitTransaction() {
  Session("IVDO14");
  try {
    FFDCCon->InTransaction = false;
    FFDCCon->Session.commit();
  } catch (const std::exception& e) {
    RaiseAccessError(e);
  }
}

void TVDODatabase::VDO_RollbackTransaction() {
  Session("IVDO15");
  try {
    FFDCCon->InTransaction = false;
    FFDCCon->Session.rollback();
  } catch (const std::exception& e) {
    RaiseAccessError(e);
  }
}

namespace {

// SOCI's blob type is PostgreSQL's large object and is missing for MySQL: there the bytes of a
// BYTEA or LONGBLOB column travel as text, for PostgreSQL in its hex form "\x...".
bool BlobAsText(const std::string& backend) { return backend == "postgresql" || backend == "mysql"; }

std::string PostgresHexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "\\x";
  text.reserve(2 + 2 * bytes.size());
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

std::string PostgresBytesOfHex(std::string_view text) {
  if (text.substr(0, 2) != "\\x") return std::string(text);
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string bytes;
  bytes.reserve((text.size() - 2) / 2);
  for (std::size_t i = 2; i + 1 < text.size(); i += 2)
    bytes += static_cast<char>(nibble(text[i]) * 16 + nibble(text[i + 1]));
  return bytes;
}

}  // namespace

bool TVDODatabase::VDO_GetBlobData(std::string_view SQLCmd, std::string& TheBlob) {
  Session("IVDO11");
  FLogger->VDO_AddLogHeader("READBLOB:", FDatabaseName);
  FLogger->VDO_AddLogLine(SQLCmd);
  bool found = false;
  try {
    if (BlobAsText(FFDCCon->Backend)) {
      std::string text;
      soci::indicator indicator = soci::i_ok;
      soci::statement st(FFDCCon->Session);
      st.exchange(soci::into(text, indicator));
      st.alloc();
      st.prepare(std::string(SQLCmd));
      st.define_and_bind();
      if (st.execute(true)) {
        if (indicator == soci::i_null) text.clear();
        TheBlob = FFDCCon->Backend == "postgresql" ? PostgresBytesOfHex(text) : std::move(text);
        found = true;
      }
      FFDCCon->EndStatement();
      FLogger->VDO_AddLogFooter("READBLOB:");
      return found;
    }
    {  // the blob is closed before a Firebird commit ends its transaction
      soci::blob blob(FFDCCon->Session);
      soci::indicator indicator = soci::i_ok;
      soci::statement st(FFDCCon->Session);
      st.exchange(soci::into(blob, indicator));
      st.alloc();
      st.prepare(std::string(SQLCmd));
      st.define_and_bind();
      if (st.execute(true)) {
        std::string bytes(indicator == soci::i_null ? 0 : blob.get_len(), '\0');
        if (!bytes.empty()) bytes.resize(blob.read(0, bytes.data(), bytes.size()));
        TheBlob = std::move(bytes);
        found = true;
      }
    }
    FFDCCon->EndStatement();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogFooter("READBLOB:");
    RaiseAccessError(e);
  }
  FLogger->VDO_AddLogFooter("READBLOB:");
  return found;
}

void TVDODatabase::VDO_PutBlobData(std::string_view SQLTabName, std::string_view FldName, std::string_view Clausel,
                                   std::string_view TheBlob) {
  Session("IVDO12");
  FLogger->VDO_AddLogHeader("WRITEBLOB:", FDatabaseName);
  const std::string sql = "UPDATE " + std::string(SQLTabName) + " SET " + std::string(FldName) + "=:P1 " +
                          " WHERE " + std::string(Clausel);
  FLogger->VDO_AddLogLine(sql);
  try {
    {  // the blob is closed before a Firebird commit ends its transaction
      std::string text;
      std::optional<soci::blob> blob;
      soci::statement st(FFDCCon->Session);
      if (BlobAsText(FFDCCon->Backend)) {
        text = FFDCCon->Backend == "postgresql" ? PostgresHexBytes(TheBlob) : std::string(TheBlob);
        st.exchange(soci::use(text, "P1"));
      } else {
        blob.emplace(FFDCCon->Session);
        if (!TheBlob.empty()) blob->write(0, TheBlob.data(), TheBlob.size());
        st.exchange(soci::use(*blob, "P1"));
      }
      st.alloc();
      st.prepare(sql);
      st.define_and_bind();
      st.execute(true);
    }
    FFDCCon->EndStatement();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogFooter("WRITEBLOB:");
    RaiseAccessError(e);
  }
  FLogger->VDO_AddLogFooter("WRITEBLOB:");
}

}  // namespace varnik
