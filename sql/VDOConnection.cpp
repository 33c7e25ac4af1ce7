// Opening, resetting and closing the connection: the login steps, the SOCI session, the server
// session's reset and liveness check, and the conversion of engine errors with secrets masked.
#include "sql/VDODatabase.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/ui/UIBridge.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabaseInternal.h"
// After the internal header, which switches SOCI's Boost adapters off.
#include <soci/mysql/soci-mysql.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

namespace varnik {

using vdo::ContainsTextAscii;

namespace {

std::string HexText(long long code) {
  std::array<char, 24> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), code, 16);
  (void)ec;
  return std::string(buffer.data(), end);
}

// The engine's error code where the back-end gives one (Firebird: the first status code); the
// PostgreSQL, MySQL and ODBC errors carry none here yet (0).
long long EngineErrorCode(const soci::soci_error& e) {
  if (const auto* sqlite = dynamic_cast<const soci::sqlite3_soci_error*>(&e)) return sqlite->result();
  if (const auto* firebird = dynamic_cast<const soci::firebird_soci_error*>(&e))
    return firebird->status_.size() > 1 ? static_cast<long long>(firebird->status_[1]) : 0;
  return 0;
}

// Literals are written with apostrophes doubled and nothing else escaped (SqlTextLiteral). MariaDB
// and MySQL by default also take a backslash as an escape, so a value ending in one would end the
// literal early; PostgreSQL does the same when standard strings are off. The session is set to
// the standard rule, keeping the modes the server already has. PostgreSQL gets it as a start
// option of its connection (BuildBackendConnection), so no round trip is spent on it.
void UseStandardStringLiterals(soci::session& session, const std::string& backend) {
  if (backend == "mysql")
    session << "SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'NO_BACKSLASH_ESCAPES')";
}

// Whether an idle session's socket is still fit, without a round trip: with no statement
// running the server sends nothing, so input there is its farewell (a terminated backend's
// error, a killed thread's close) or the end of the stream. A peer gone without a word is not
// seen here; its next statement fails as any other would.
bool IdleSocketQuiet(int ASocket) {
  if (ASocket < 0) return false;
  pollfd watch{ASocket, POLLIN, 0};
  const int ready = ::poll(&watch, 1, 0);
  return ready == 0;
}

PGconn* PostgresHandle(soci::session& session) {
  auto* backend = static_cast<soci::postgresql_session_backend*>(session.get_backend());
  return backend != nullptr ? backend->conn_ : nullptr;
}

MYSQL* MariaDBHandle(soci::session& session) {
  auto* backend = static_cast<soci::mysql_session_backend*>(session.get_backend());
  return backend != nullptr ? backend->conn_ : nullptr;
}

// PostgreSQL: DISCARD ALL drops temporary tables, prepared statements, cursors, advisory locks
// and listeners and resets every setting; it refuses to run inside a transaction block, so a
// session still in one (a "BEGIN" of the statement itself) is not reset. It is only sent here:
// the server runs it while the answer goes out, and its result is read when the connection is
// taken again (FinishPostgresReset), so no round trip is waited for on either side.
bool SendPostgresReset(PGconn* AConnection) {
  return AConnection != nullptr && PQstatus(AConnection) == CONNECTION_OK &&
         PQtransactionStatus(AConnection) == PQTRANS_IDLE && PQsendQuery(AConnection, "DISCARD ALL") == 1;
}

// A server ending an idle session says so first ("terminating connection ...", severity
// FATAL), a moment before it closes the socket: that word is what marks the session dead.
void NoteSessionEnded(void* AEnded, const PGresult* ANotice) {
  const char* severity = PQresultErrorField(ANotice, PG_DIAG_SEVERITY_NONLOCALIZED);
  if (severity != nullptr && (std::string_view(severity) == "FATAL" || std::string_view(severity) == "PANIC"))
    *static_cast<bool*>(AEnded) = true;
}

// The reset's result: true when it was done and the session answers again. A session the
// server closed since shows here as a failed result, its farewell or a broken status.
bool FinishPostgresReset(PGconn* AConnection) {
  bool ended = false;
  const PQnoticeReceiver former = PQsetNoticeReceiver(AConnection, NoteSessionEnded, &ended);
  bool done = false;
  while (PGresult* result = PQgetResult(AConnection)) {
    done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
  }
  // What came after the reset's answer: nothing, or the server's farewell.
  done = done && PQconsumeInput(AConnection) == 1;
  // libpq's own receiver, which takes no argument of its own.
  PQsetNoticeReceiver(AConnection, former, nullptr);
  return done && !ended && PQstatus(AConnection) == CONNECTION_OK;
}

// MariaDB: the client library's reset rolls back, drops temporary tables, releases locks and
// sets the session and user variables back; it would roll an open transaction back silently, so
// a session in one is not reset but closed.
bool ResetMariaDBSession(MYSQL* AConnection) {
  if (AConnection == nullptr) return false;
  unsigned int status = 0;
  if (mariadb_get_infov(AConnection, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0 ||
      (status & SERVER_STATUS_IN_TRANS) != 0)
    return false;
  return mysql_reset_connection(AConnection) == 0;
}

}  // namespace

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

void TVDODatabase::VDO_ReleaseCachedMemory() {
  if (!FIsOpen || !FFDCCon || FFDCCon->Backend != "sqlite3") return;
  soci::details::session_backend* backend = FFDCCon->Session.get_backend();
  if (backend != nullptr) sqlite_api::sqlite3_db_release_memory(static_cast<soci::sqlite3_session_backend*>(backend)->conn_);
}

bool TVDODatabase::VDO_ResetSession() {
  if (!FIsOpen || !FFDCCon || FFDCCon->InTransaction) return false;
  soci::session& session = FFDCCon->Session;
  const std::string& backend = FFDCCon->Backend;
  if (backend == "sqlite3") {
    VDO_ReleaseCachedMemory();
    return true;
  }
  if (backend == "postgresql") {
    FFDCCon->ResetPending = SendPostgresReset(PostgresHandle(session));
    return FFDCCon->ResetPending;
  }
  if (backend != "mysql" || !ResetMariaDBSession(MariaDBHandle(session))) return false;
  // MariaDB's reset set the session's string rule back to the server's default as well.
  try {
    UseStandardStringLiterals(session, backend);
  } catch (const soci::soci_error&) {
    return false;
  }
  return true;
}

bool TVDODatabase::VDO_SessionAlive() {
  if (!FIsOpen || !FFDCCon) return false;
  soci::session& session = FFDCCon->Session;
  if (FFDCCon->Backend == "postgresql") {
    PGconn* connection = PostgresHandle(session);
    if (connection == nullptr) return false;
    if (FFDCCon->ResetPending) {
      FFDCCon->ResetPending = false;
      return FinishPostgresReset(connection) && IdleSocketQuiet(PQsocket(connection));
    }
    return PQstatus(connection) == CONNECTION_OK && IdleSocketQuiet(PQsocket(connection));
  }
  if (FFDCCon->Backend == "mysql") {
    MYSQL* connection = MariaDBHandle(session);
    return connection != nullptr && IdleSocketQuiet(static_cast<int>(mysql_get_socket(connection)));
  }
  return Connected();
}

std::unique_ptr<TVDODatabase> TVDODatabase::VDO_NewConnectionLike() const {
  auto copy = std::make_unique<TVDODatabase>(VarnikDBType(), FDatabaseName);
  copy->FDatabaseSettings->AssignClass(FDatabaseSettings.get());
  copy->FDatabaseSettings->FDBConfigFile = FDatabaseSettings->FDBConfigFile;
  copy->AttachDDLNames();
  return copy;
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
      UseStandardStringLiterals(connection->Session, backend.Backend);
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

}  // namespace varnik
