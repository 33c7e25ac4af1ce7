// The database command log: the per-request collector, the connection writer with its line
// formats, and the per-engine DDL table.
#include "sql/CommandLog.h"

#include <algorithm>
#include <array>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/VarnikError.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"

namespace varnik {

namespace {

// Only the parameters of the first records are logged; a bulk insert would flood the log.
constexpr std::int32_t kMaxLoggedRecords = 20;
constexpr int kWrapColumn = 80;
constexpr std::string_view kSecretMask = "*****";

// The slot of the innermost scope on this thread, or the thread's own slot.
thread_local std::unique_ptr<TVDOLogger> tThreadLogger;
thread_local std::unique_ptr<TVDOLogger>* tCurrentSlot = nullptr;

std::unique_ptr<TVDOLogger>& CurrentSlot() {
  return tCurrentSlot != nullptr ? *tCurrentSlot : tThreadLogger;
}

}  // namespace

// ---- TVDOLogger ----

void TVDOLogger::Start() {
  FLoggerCount = 0;
  FMemStart = CurrentHeapUse();
}

void TVDOLogger::Stop(std::string_view ALogFileName) {
  if (ALogFileName.empty()) return;
  SaveTextToFileUTF8(std::string(ALogFileName), FLogFile.Text());
}

void TVDOLogger::Add(std::string ALogMessage) { FLogFile.Add(std::move(ALogMessage)); }

void TVDOLogger::AddEmptyLine() { FLogFile.Add({}); }

void TVDOLogger::AddLogException(const std::exception& AException) {
  ErrorListToStringsReversed(AException, FLogFile);
  AddEmptyLine();
}

// ---- The current request's log ----

TVDORequestLogScope::TVDORequestLogScope() : FPrevious(tCurrentSlot) { tCurrentSlot = &FLogger; }

TVDORequestLogScope::~TVDORequestLogScope() { tCurrentSlot = FPrevious; }

void StartVDOLogging() {
  std::unique_ptr<TVDOLogger>& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<TVDOLogger>();
  slot->Start();
}

void StopVDOLogging(std::string_view ALogFileName) {
  // Taken out first: a file error must not leave the log running into the next request.
  std::unique_ptr<TVDOLogger> log = std::move(CurrentSlot());
  if (log) log->Stop(ALogFileName);
}

TVDOLogger* ActiveVDOLogger() { return CurrentSlot().get(); }

// ---- TVDODatabaseLogger ----

TVDODatabaseLogger::TVDODatabaseLogger(TClock clock)
    : FClock(clock != nullptr ? clock : LocalNowDateTime) {}

void TVDODatabaseLogger::AddSecret(std::string_view secret) {
  if (secret.empty()) return;
  const auto position =
      std::find_if(FSecrets.begin(), FSecrets.end(),
                   [&](const std::string& known) { return known.size() < secret.size(); });
  FSecrets.insert(position, std::string(secret));
}

TVDOLogger* TVDODatabaseLogger::LoggingActive() const {
  return FSuspended ? nullptr : ActiveVDOLogger();
}

std::string TVDODatabaseLogger::Masked(std::string_view text) const {
  std::string result(text);
  for (const std::string& secret : FSecrets) {
    for (std::size_t at = result.find(secret); at != std::string::npos;
         at = result.find(secret, at + kSecretMask.size()))
      result.replace(at, secret.size(), kSecretMask);
  }
  return result;
}

void TVDODatabaseLogger::AddMasked(TVDOLogger& log, std::string_view text) const {
  log.Add(Masked(text));
}

// Masked before wrapping: a line break inside a secret would hide it from the mask.
void TVDODatabaseLogger::AddLine(TVDOLogger& log, std::string_view message) const {
  log.Add(WrapTextLines(Masked(message), kWrapColumn));
  log.AddEmptyLine();
}

std::string TVDODatabaseLogger::ElapsedText() const {
  // Whole days of the difference are dropped: 25 hours read 01:00:00:000.
  return DateTimeToTimeTextHMSZ(FClock() - FCmdStart);
}

void TVDODatabaseLogger::VDO_AddLogHeader(std::string_view AHeader,
                                          std::string_view ADatabaseName) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  log->IncLogCounter();
  AddMasked(*log, std::string(10, '_') + IntToStrZeroPad(log->LoggerCount(), 5) +
                      "__Begin: " + std::string(AHeader) + "____" + std::string(ADatabaseName));
  log->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogFooter(std::string_view AFooter) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  log->AddEmptyLine();
  AddMasked(*log, std::string(19, '_') + "End: " + std::string(AFooter));
  log->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogCmd(std::string_view ACommand, std::string_view AMessage) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  FCmdStart = FClock();
  AddMasked(*log, DateTimeToYMDTextMs(FCmdStart) + "    " + std::string(ACommand) + ":");
  log->AddEmptyLine();
  if (!AMessage.empty()) log->Add(WrapTextLines(Masked(AMessage), kWrapColumn));
}

void TVDODatabaseLogger::VDO_AddLogLine(std::string_view AMessage) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  AddLine(*log, AMessage);
}

void TVDODatabaseLogger::VDO_AddLogRecordCount(std::int32_t ARecordCount) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  log->AddEmptyLine();
  AddLine(*log, GetResourceTextWithColon(kMsgRecords) + " " + std::to_string(ARecordCount));
}

void TVDODatabaseLogger::VDO_AddLogRecordParameters(std::int32_t ARecordNumber,
                                                    std::string_view Parameters) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr || ARecordNumber > kMaxLoggedRecords) return;
  AddLine(*log, VDO_LogCounter(ARecordNumber, 2) + std::string(Parameters));
}

void TVDODatabaseLogger::VDO_AddLogRecordMore(std::int32_t ARecordCount) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr || ARecordCount <= kMaxLoggedRecords) return;
  AddLine(*log, GetResourceTextFmt(kMsgFurtherRecords, {ARecordCount - kMaxLoggedRecords}));
}

void TVDODatabaseLogger::VDO_AddLogSuccess(std::string_view AMessage) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  log->AddEmptyLine();
  std::string line = "OK:  " + ElapsedText();
  if (!AMessage.empty()) line += "    -> " + std::string(AMessage);
  AddMasked(*log, line);
  log->Add(std::string(35, '_'));
  log->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_AddLogExc(const std::exception& AException) {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  log->AddEmptyLine();
  log->Add("Exception:  " + ElapsedText());
  log->AddEmptyLine();
  // A driver's message may quote the connection string: the lines are masked one by one.
  TStringList lines;
  ErrorListToStringsReversed(AException, lines);
  for (const std::string& line : lines) AddMasked(*log, line);
  log->AddEmptyLine();
}

void TVDODatabaseLogger::VDO_LOGMemory() {
  TVDOLogger* log = LoggingActive();
  if (log == nullptr) return;
  const std::uint32_t heapUse = CurrentHeapUse();
  // Unsigned 32-bit arithmetic: a heap that shrank shows as a wrapped-around number.
  const std::uint32_t growth = heapUse - log->MemStart();
  log->Add("MEM: " + DateTimeToTimeTextHMSZ(FClock()) + "  -  " + std::to_string(heapUse) +
           "  -  " + std::to_string(growth));
  log->AddEmptyLine();
  log->SetMemStart(heapUse);
}

std::string TVDODatabaseLogger::VDO_LogCounter(std::int32_t Count, std::int32_t L) {
  return "REC" + IntToStrZeroPad(Count, L) + ":-----\r\n\r\n";
}

// ---- Provider vocabulary ----

namespace {

constexpr std::array<TDDLFieldType, 21> kProviderDDLTable{{
    {ProviderType_Oracle, "DDL_BLOB", "BLOB", ""},
    {ProviderType_Oracle, "DDL_MEMO", "CLOB", ""},
    {ProviderType_Oracle, "DDL_DATETIME", "DATE", ""},
    {ProviderType_Oracle, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_Oracle, "DDL_ALTERCOLUMN", "MODIFY", ""},
    {ProviderType_Oracle, "DDL_DROPCOLUMN", "", ""},
    {ProviderType_MSSQLServer, "DDL_DATETIME", "DATETIME", ""},
    {ProviderType_MSSQLServer, "DDL_BLOB", "VARBINARY(MAX)", "VARBINARY(MAX)"},
    {ProviderType_MSSQLServer, "DDL_MEMO", "VARCHAR(MAX)", "VARCHAR(MAX)"},
    {ProviderType_MSSQLServer, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_PostGre, "DDL_DATETIME", "TIMESTAMP", ""},
    {ProviderType_PostGre, "DDL_BLOB", "BYTEA", ""},
    {ProviderType_PostGre, "DDL_MEMO", "TEXT", ""},
    {ProviderType_PostGre, "DDL_ALTERCOLUMN", "ALTER COLUMN %s TYPE %s", ""},
    {ProviderType_MySQL, "DDL_FLOAT", "DOUBLE", ""},
    {ProviderType_MySQL, "DDL_BLOB", "LONGBLOB", ""},
    {ProviderType_MySQL, "DDL_MEMO", "LONGTEXT", ""},
    {ProviderType_MySQL, "DDL_ALTERCOLUMN", "MODIFY COLUMN", ""},
    {ProviderType_SQLite, "DDL_DATE", "DATETIME", ""},
    {ProviderType_SQLite, "DDL_BLOB", "BLOB", ""},
    {ProviderType_MSAccess, "DDL_BLOB", "IMAGE", ""},
}};

}  // namespace

std::span<const TDDLFieldType> ProviderDDLTable() { return kProviderDDLTable; }

const TDDLFieldType* FindProviderDDL(TVDO_ProviderType provider, std::string_view ddlType) {
  for (const TDDLFieldType& row : kProviderDDLTable) {
    if (row.ProviderType == provider && SameTextAscii(row.DDL_Type, ddlType)) return &row;
  }
  return nullptr;
}

std::string ProviderSpecificDDL(TVDO_ProviderType provider, TVDO_DataBaseType databaseType,
                                std::string_view ddlType, std::string_view genericValue) {
  const TDDLFieldType* row = FindProviderDDL(provider, ddlType);
  if (row == nullptr) return std::string(genericValue);
  std::string value(databaseType == FDC_DataBase ? row->DDL_ValueFD : genericValue);
  if (value.empty()) value = row->DDL_ValueDefault;
  return value;
}

}  // namespace varnik
