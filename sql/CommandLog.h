// The database command log: the collector of one request's SQL protocol (TVDOLogger), the writer
// every database connection owns (TVDODatabaseLogger) with the protocol's line formats, and the
// provider vocabulary and per-engine DDL table the SQL layer shares.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/EnumSet.h"
#include "core/util/ProcessInfo.h"

namespace varnik {

// ---- The collector ----

class TVDOLogger {
 public:
  TVDOLogger() = default;
  TVDOLogger(const TVDOLogger&) = delete;
  TVDOLogger& operator=(const TVDOLogger&) = delete;

  // Counter 0 and the memory mark at the current heap use; the lines stay.
  void Start();
  // Saves the lines to the file (UTF-8, one line per entry) unless the name is empty. File
  // errors reach the caller as std::system_error.
  void Stop(std::string_view ALogFileName);

  void Add(std::string ALogMessage);
  void AddEmptyLine();
  // An EVarnikError's error lines newest first, any other exception's message; then an empty
  // entry.
  void AddLogException(const std::exception& AException);
  void IncLogCounter() { ++FLoggerCount; }

  std::int32_t LoggerCount() const { return FLoggerCount; }
  std::uint32_t MemStart() const { return FMemStart; }
  void SetMemStart(std::uint32_t value) { FMemStart = value; }
  // One entry a line; an entry may hold line breaks of its own.
  const TStringList& LogFile() const { return FLogFile; }

 private:
  std::int32_t FLoggerCount = 0;
  std::uint32_t FMemStart = 0;
  TStringList FLogFile;
};

// ---- The log of the current request ----
//
// A command log belongs to the request that started it, never to the process. The request
// worker opens a TVDORequestLogScope on the thread that processes the request, for the whole
// request; StartVDOLogging, StopVDOLogging and ActiveVDOLogger work on the log slot of the scope
// innermost on the calling thread. A database connection's writer looks the log up there each
// time it writes, so a connection reaches the log of whichever request uses it. A thread without
// a scope has a slot of its own (thread-local), so no two threads ever share a log.

class TVDORequestLogScope {
 public:
  // An empty log slot for this thread until the scope ends.
  TVDORequestLogScope();
  // Frees a log the request left running and gives the thread its previous slot back. Must end
  // on the thread that opened it.
  ~TVDORequestLogScope();
  TVDORequestLogScope(const TVDORequestLogScope&) = delete;
  TVDORequestLogScope& operator=(const TVDORequestLogScope&) = delete;

 private:
  std::unique_ptr<TVDOLogger> FLogger;
  std::unique_ptr<TVDOLogger>* FPrevious;
};

// Makes a log in the current slot when there is none, then starts it.
void StartVDOLogging();
// Stops the current log with the name (empty: nothing saved) and frees it; nothing without a
// log. The log is freed even when saving fails; the file error then reaches the caller.
void StopVDOLogging(std::string_view ALogFileName);
// The log of the current slot; null when none is being collected.
TVDOLogger* ActiveVDOLogger();

// ---- The writer of one database connection ----

// Every operation does nothing unless a log is active on the calling thread and the writer is
// not suspended. Texts the connection registers as secrets (its password, its connection
// string) are masked in every line the writer writes.
class TVDODatabaseLogger {
 public:
  using TClock = double (*)();

  // clock gives the current date-time (the time stamps and elapsed times use it).
  explicit TVDODatabaseLogger(TClock clock = LocalNowDateTime);
  TVDODatabaseLogger(const TVDODatabaseLogger&) = delete;
  TVDODatabaseLogger& operator=(const TVDODatabaseLogger&) = delete;

  bool Suspended() const { return FSuspended; }
  void SetSuspended(bool value) { FSuspended = value; }
  // The moment the last command began; 0 before the first.
  double CmdStart() const { return FCmdStart; }

  // Every occurrence of the text is written as "*****"; empty texts are ignored.
  void AddSecret(std::string_view secret);
  void ClearSecrets() { FSecrets.clear(); }

  // "__________" + counter (5 digits) + "__Begin: " + header + "____" + database; empty entry.
  void VDO_AddLogHeader(std::string_view AHeader, std::string_view ADatabaseName);
  // Empty entry; 19 "_" + "End: " + footer; empty entry.
  void VDO_AddLogFooter(std::string_view AFooter);
  // Starts the command's clock; time stamp + 4 blanks + command + ":"; empty entry; the
  // message wrapped at 80 columns when it is not empty.
  void VDO_AddLogCmd(std::string_view ACommand, std::string_view AMessage);
  // The message wrapped at 80 columns; empty entry.
  void VDO_AddLogLine(std::string_view AMessage);
  // Empty entry; "Records: " + count (message 5210).
  void VDO_AddLogRecordCount(std::int32_t ARecordCount);
  // Records 1 to 20 only: "REC" + number (2 digits) + ":-----", an empty line, the parameters.
  void VDO_AddLogRecordParameters(std::int32_t ARecordNumber, std::string_view Parameters);
  // Above 20 records only: message 2061 with the count beyond 20.
  void VDO_AddLogRecordMore(std::int32_t ARecordCount);
  // Empty entry; "OK:  " + elapsed [+ "    -> " + message]; 35 "_"; empty entry.
  void VDO_AddLogSuccess(std::string_view AMessage);
  // Empty entry; "Exception:  " + elapsed; empty entry; the exception's lines; empty entry.
  void VDO_AddLogExc(const std::exception& AException);
  // "MEM: " + time of day + "  -  " + heap use + "  -  " + growth since the mark; empty entry;
  // the mark moves to the current heap use.
  void VDO_LOGMemory();
  // "REC" + count zero-filled to L digits + ":-----" + CR LF CR LF (a text; logs nothing).
  static std::string VDO_LogCounter(std::int32_t Count, std::int32_t L);

 private:
  // The active log when logging is on, else null.
  TVDOLogger* LoggingActive() const;
  std::string Masked(std::string_view text) const;
  void AddMasked(TVDOLogger& log, std::string_view text) const;
  void AddLine(TVDOLogger& log, std::string_view message) const;
  std::string ElapsedText() const;

  TClock FClock;
  double FCmdStart = 0;
  bool FSuspended = false;
  std::vector<std::string> FSecrets;  // longest first, so a text holding another goes whole
};

// ---- Provider vocabulary ----
// The SQL layer's numbering of database kinds and engines: never reorder.

enum TVDO_DataBaseType : std::uint8_t { Unkown_DataBase, ADO_DataBase, FDC_DataBase };
using TVDO_DataBaseTypes = TEnumSet<TVDO_DataBaseType, 3>;

enum TVDO_ProviderType : std::uint8_t {
  ProviderType_Unknown,
  ProviderType_MSAccess,
  ProviderType_MSSQLServer,
  ProviderType_Oracle,
  ProviderType_PostGre,
  ProviderType_MySQL,
  ProviderType_SQLite,
  ProviderType_Firebird
};

// One engine-specific value of a DDL setting.
struct TDDLFieldType {
  TVDO_ProviderType ProviderType;
  std::string_view DDL_Type;  // the DDL setting's name, e.g. "DDL_BLOB"
  std::string_view DDL_ValueDefault;
  std::string_view DDL_ValueFD;  // for FDC_DataBase connections; empty: the default serves
};

// The 21 rows in their fixed order.
std::span<const TDDLFieldType> ProviderDDLTable();
// The first row of the provider whose setting name equals ddlType ignoring ASCII case; null
// when there is none.
const TDDLFieldType* FindProviderDDL(TVDO_ProviderType provider, std::string_view ddlType);
// The value of a DDL setting for a connection: genericValue where the engine has no row; with
// a row, an FDC_DataBase connection takes the row's DDL_ValueFD, another keeps genericValue,
// and either falls back to the row's DDL_ValueDefault when that gives an empty text.
std::string ProviderSpecificDDL(TVDO_ProviderType provider, TVDO_DataBaseType databaseType,
                                std::string_view ddlType, std::string_view genericValue);

}  // namespace varnik
