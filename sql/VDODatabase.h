// One physical connection to one configured database: opening from the database settings, the
// engine ("provider") from the driver ID, the command log, and the execution of SQL with bound
// ":P" parameters. The access layer stays behind a pimpl so this header stays light.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "core/text/StringList.h"
#include "sql/CommandLog.h"
#include "sql/ConnectionTypes.h"
#include "sql/SqlDialect.h"

namespace varnik {

class TGClass_DatabaseSettings;

// A value bound to or read from SQL: null, integer, floating point or text (UTF-8).
using TVDOValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One bound parameter; Name without the colon ("P1" binds ":P1").
struct TVDOParam {
  std::string Name;
  TVDOValue Value;
};
using TVDOParams = std::vector<TVDOParam>;

// One parameter of an array execution: its name without the colon and one value per row.
struct TVDOParamColumn {
  std::string Name;
  std::vector<TVDOValue> Values;
};

// One column of a result set: its name, the access layer's data type and its size (characters
// of a text column; 0 when the engine does not say).
struct TVDOFieldDesc {
  std::string Name;
  TPhysicalDataType DataType = ftUnknown;
  std::int32_t Size = 0;
};

struct TVDOReadResult {
  std::vector<TVDOFieldDesc> Fields;
  std::vector<std::vector<TVDOValue>> Rows;
};

// How the access layer reaches an engine: the back-end name and its own connection text.
struct TVDOBackendConnection {
  std::string Backend;           // "sqlite3", "postgresql", "mysql", "firebird", "odbc"
  std::string ConnectionString;  // holds the password: never log or show it
};

// The provider of a driver ID ("MSAcc", "PG", ..., ignoring case); ProviderType_Unknown else.
TVDO_ProviderType ProviderTypeOfDriverID(std::string_view driverID);
// "Microsoft Access", ..., "Unknown".
std::string ProviderDisplayName(TVDO_ProviderType provider);
// Maps a connection string of the stored form onto the access layer: SQLite, PostgreSQL, MySQL
// and Firebird natively, SQL Server, Access and Oracle through ODBC. Backend empty for an
// unknown driver ID.
TVDOBackendConnection BuildBackendConnection(std::string_view connectionString);

// The command log of the calling thread's request (see sql/CommandLog.h).
void VDO_StartSQLLog();
void VDO_StopSQLLog(std::string_view ALogFileName);

class TVDODatabase {
 public:
  TVDODatabase(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName);
  virtual ~TVDODatabase();
  TVDODatabase(const TVDODatabase&) = delete;
  TVDODatabase& operator=(const TVDODatabase&) = delete;

  bool IsOpen() const { return FIsOpen; }
  // The access layer's own view: open and the session still connected.
  bool Connected() const;
  TVDO_DataBaseType VarnikDBType() const;
  void SetVarnikDBType(TVDO_DataBaseType value);
  const std::string& VDODatabaseName() const { return FDatabaseName; }
  void SetVDODatabaseName(std::string_view value) { FDatabaseName = value; }
  TVDO_ProviderType ProviderType() const { return FProviderType; }
  bool ShowVDOCursor() const { return FShowVDOCursor; }
  void SetShowVDOCursor(bool value) { FShowVDOCursor = value; }
  TVDODatabaseLogger& Logger() { return *FLogger; }
  TGClass_DatabaseSettings& DatabaseSettings() { return *FDatabaseSettings; }
  const TGClass_DatabaseSettings& DatabaseSettings() const { return *FDatabaseSettings; }

  std::string DBOwner() const;
  // Configuration parameter "SysQueryOwner"; "SYSTEM" when it is empty.
  std::string SysQueryOwner() const;
  // Configuration parameter "UniqueLocationID" is "true" or "1"; writing stores "True"/"False".
  bool UniqueLocationID() const;
  void SetUniqueLocationID(bool value);
  std::string AllowedObjectTypes() const;
  // True for every descriptor when AllowedObjectTypes is empty; else one of its comma-separated
  // parts, ignoring case.
  bool ObjectTypeAllowed(std::string_view Descriptor) const;
  std::string ParamDateFormat() const;
  // The settings' project-list data source; VAVOProjectManager: it is VAVOProjectManagerName,
  // ignoring case.
  std::string ProjectListDataSource() const;
  void SetProjectListDataSource(std::string_view value);
  static std::string VAVOProjectManagerName() { return "VARNIK_VAVO_PRJ"; }
  bool VAVOProjectManager() const;
  static char32_t SingleJoker() { return U'_'; }
  static char32_t MultiJoker() { return U'%'; }
  std::string LocLoadProc() const;
  std::string LocEditProc() const;
  // Configuration parameters of those names.
  std::string ProjectAliasFormat() const;
  std::string ProjectAliasDesc() const;
  // Configuration parameter "ProjectCreateProc" is "ZELM_WFM", ignoring case.
  bool ProjectCreateProcZELM_WFM() const;
  std::string DBConfigFile() const;
  std::int32_t AutoOpenMethodID() const;
  // Rebuilt from the settings on every call (see TGClass_DatabaseSettings::ConfigParams).
  const TStringList& ConfigParams() const;
  std::int32_t StatusFlag() const;
  void SetStatusFlag(std::int32_t value);
  std::string DesktopDBFileName() const;
  std::string DatabaseConnectionString() const;
  std::string DatabaseConnectionParam() const;
  bool ConnectReadOnly() const;
  bool SupportArrayDML() const;
  // Engine and parameter date format for the dialect functions.
  TSqlDialect Dialect() const;

  TVDO_ProviderType GetProviderType() const;
  // An operation on a database of another type than FDC_DataBase raises its internal code
  // ACode ("IVDO" and a number).
  void RequireFDC(std::string_view ACode) const;
  bool VDO_IsFileDataBase();
  TVDO_ValidDatabase ValidDatabaseConfig();
  // Images and hint of the object-manager tree.
  std::int32_t OpenImageIndex() const;
  std::int32_t ClosedImageIndex();
  std::string VOMHint();

  void VDO_OpenConfigDataBase(bool SkipLogin);
  void VDO_OpenMSAccessDataBase(std::string_view AMSAccessFileName);
  void VDO_OpenConnection(std::string_view ConnectionString, std::string_view ConfigFileName, bool SkipLogin);
  virtual void VDO_CloseDataBase();
  // A closed connection of its own with a copy of these settings, the login included: work that
  // runs beside this connection's users (on another thread) opens it with
  // VDO_OpenConfigDataBase(true) and never touches the shared session.
  std::unique_ptr<TVDODatabase> VDO_NewConnectionLike() const;
  // Frees what the engine caches for this session and can read again (SQLite's page cache);
  // the connection stays open with its schema.
  void VDO_ReleaseCachedMemory();
  // Makes an open session fit for another run, as a new one would be: a server's session is
  // reset by its engine (PostgreSQL DISCARD ALL, only sent: VDO_SessionAlive reads its result;
  // MariaDB's reset of its client library, then its string rule set again); on SQLite only the
  // page cache is freed (the caller knows nothing changed). False, the session unfit to keep,
  // when the engine offers no reset (Firebird 3, the ODBC engines), a transaction is open or the
  // reset fails.
  bool VDO_ResetSession();
  // Whether an idle session still reaches its server, seen on its socket without a round trip
  // on PostgreSQL and MariaDB: false once the server closed it (restart, idle kill, terminated
  // backend) or a reset sent failed. A kept session passes here before its next statement.
  bool VDO_SessionAlive();
  bool VDO_GetIniParams(std::string_view ADatabaseName, bool PriorityDDLOnly);
  void VDO_BuildFinalConnectionString(std::string_view AOptionalConnectionString);

  // The configuration report (password masked); while connected, an empty line and the access
  // layer's report of the connection.
  void VDO_GetConfigParams(TStringList& List);

  // Executes one statement with bound parameters; the number of rows it changed. Access-layer
  // errors raise EVarnikError EC_VDO_Error; another database type raises "IVDO10".
  std::int64_t VDO_ExecuteSQL(std::string_view ASQL, const TVDOParams& AParams = {});
  // Reads every row of a query with bound parameters ("IVDO4" for another database type).
  // At most AMaxRows rows are fetched (0: the columns only).
  TVDOReadResult VDO_ReadSQL(std::string_view ASQL, const TVDOParams& AParams = {},
                             std::size_t AMaxRows = SIZE_MAX);
  // A forward row cursor over a query with bound parameters: AOnFields once with the columns,
  // then AOnRow for each row as it is fetched (its storage reused for the next). Rows are never
  // collected, so a caller builds its answer as it goes; errors raise as VDO_ReadSQL's do.
  void VDO_ForEachRow(std::string_view ASQL, const TVDOParams& AParams,
                      const std::function<void(const std::vector<TVDOFieldDesc>&)>& AOnFields,
                      const std::function<void(const std::vector<TVDOValue>&)>& AOnRow);
  // Executes one statement once per row of the columns (all of ARowCount values) as one array
  // execution. Not logged here (the caller logs its rows); access-layer errors are converted
  // as above; another database type raises "IVDO10".
  void VDO_ExecuteArraySQL(std::string_view ASQL, const std::vector<TVDOParamColumn>& AColumns,
                           std::size_t ARowCount);

  // Transactions on the connection; nesting and pairing are the caller's ("IVDO13", "IVDO14",
  // "IVDO15" for another database type).
  void VDO_BeginTransaction();
  void VDO_CommitTransaction();
  void VDO_RollbackTransaction();
  // Whether a transaction is open on the connection (false when closed).
  bool VDO_InTransaction() const;
  // Runs AStep at once outside a transaction, else after the transaction's commit (in the order
  // given); a rollback drops it. Caches and registries that mirror written rows change through
  // it, so a caller's rolled-back transaction never leaves them ahead of the database.
  void VDO_AfterCommit(std::function<void()> AStep);

  // The first field of the first row of SQLCmd as raw bytes into TheBlob; false (TheBlob
  // unchanged) when there is no row. "IVDO11" for another database type.
  bool VDO_GetBlobData(std::string_view SQLCmd, std::string& TheBlob);
  // The same with the query's values bound.
  bool VDO_GetBlobData(std::string_view SQLCmd, const TVDOParams& AParams, std::string& TheBlob);
  // "UPDATE SQLTabName SET FldName=:P1  WHERE Clausel" with TheBlob bound as a blob. The names
  // and the clause are the caller's own SQL; only the bytes are a value. "IVDO12" else.
  void VDO_PutBlobData(std::string_view SQLTabName, std::string_view FldName, std::string_view Clausel,
                       std::string_view TheBlob);
  // The same with the clause's values bound; "P1" is the bytes' name, so they take others.
  void VDO_PutBlobData(std::string_view SQLTabName, std::string_view FldName, std::string_view Clausel,
                       const TVDOParams& AClauseParams, std::string_view TheBlob);

 private:
  friend class TVDOTransactionScope;
  friend class TVDOSavepointScope;
  struct TConnection;

  void InitSettings(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName);
  // Lets the DDL names of the settings ask this connection for its engine.
  void AttachDDLNames();
  void AddDDLReportLines(TStringList& List);
  void OpenDatabase(std::string_view AConnectionString, bool SkipLogin);
  void OpenSteps(std::string_view AConnectionString, bool SkipLogin);
  void Connect(const std::string& AConnectionString);
  void LoginStep(bool AUserEnabled);
  std::string CredentialString() const;
  // The open session for an operation; ACode (an "IVDO" code) when there is none.
  TConnection& Session(std::string_view ACode) const;
  // One step of the caller's transaction on the open session, access-layer errors converted.
  void TransactionStep(std::string_view ACode, void (TConnection::*AStep)());
  // Raises the access-layer error as EVarnikError EC_VDO_Error with secrets masked.
  [[noreturn]] void RaiseAccessError(const std::exception& E) const;
  std::string Masked(std::string_view text) const;

  std::unique_ptr<TGClass_DatabaseSettings> FDatabaseSettings;
  std::string FDatabaseName;
  TVDO_ProviderType FProviderType = ProviderType_Unknown;
  bool FIsOpen = false;
  bool FShowVDOCursor = true;
  std::unique_ptr<TConnection> FFDCCon;
  std::unique_ptr<TVDODatabaseLogger> FLogger;
  std::vector<std::string> FSecrets;
};

}  // namespace varnik
