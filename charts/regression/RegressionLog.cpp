// The warnings of a regression and its log files: "_Warnings.txt" and "_MergeResults.txt" as
// UTF-8 lines, "_InvolvedMeasures.txt" as a delimited table, all inside a configured folder.
#include "charts/regression/RegressionLog.h"

#include <cmath>
#include <ctime>

#include "charts/regression/TimeLineRegression.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/ProgramDataPath.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableText.h"

namespace varnik {

namespace {

// Resolves where a regression may log, builds the base name of one calculation's files, and
// collects its warnings in memory and on disk. CheckGenerateLogFileName must run before
// InitNewCalulation, which derives the file names from that base. From then on an empty file name
// means that this log is off, and the writing methods test only that. Warnings and merge messages
// are appended line by line to files created at the start, while the two tables are written whole
// in one call.
void AppendLineOrRaise(const std::string& AFileName, std::string_view ALine) {
  if (!AppendLineToFile(AFileName, ALine)) throw EVarnikError::CreateResFmt(kMsgFileNotOpened, {AFileName});
}

void CreateEmptyOrRaise(const std::string& AFileName) {
  if (!CreateEmptyFile(AFileName)) throw EVarnikError::CreateResFmt(kMsgFileNotOpened, {AFileName});
}

// dd.mm.yyyy hh:nn; empty for 0 and NaN.
std::string InvolvedMeasureTime(double ADateTime) {
  // NaN needs its own test because it compares unequal to 0. Both stand for no time here and give
  // an empty cell.
  if (std::isnan(ADateTime) || ADateTime == 0) return {};
  return FormatDateTimePattern("dd'.'mm'.'yyyy hh':'nn", ADateTime, CurrentLocaleSettings());
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_RegressionWarning, TG_Varnik, "TGClass_RegressionWarning")
VARNIK_CLASS_DEFINE(TGClass_RegressionWarningList, TG_Varnik, "TGClass_RegressionWarningList")
VARNIK_CLASS_DEFINE(TGClass_RegressionLogOptions, TG_Varnik, "TGClass_RegressionLogOptions")

// ---- One warning ----

void TGClass_RegressionWarning::InitProperties() {
  InitProperty<TG_PropertyByte>(ErrorTypeIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
}

// ---- Log options ----

void TGClass_RegressionLogOptions::InitProperties() {
  InitProperty<TG_PropertyString>(LogFolderIdent);
  // The switches start switched on, yet nothing is logged while LogFolder is empty, because CanLog
  // also asks for a resolved folder.
  for (std::int32_t ident : {LogMissingInfluencingParamIdent, LogMergedInfluencingParamsIdent,
                             LogUsedInputValuesIdent, LogWarningsIdent})
    if (InitProperty<TG_PropertyByte>(ident)) SetPVBoolean(ident, true);
}

std::string TGClass_RegressionLogOptions::GetUserClassName() const { return GetResourceText(kMsgProtocol); }

std::string TGClass_RegressionLogOptions::ResolvedLogFolder() const {
  const std::string stored = ExpandProgramDataFolder(LogFolder());
  // An empty text would name the configured folder itself.
  if (stored.empty()) return {};
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return {};
  // The configured roots are tried in order and the first one that contains the existing folder
  // wins. With roots /logs/a and /logs/b, a stored /logs/b/run fails on the first and is accepted
  // on the second. A root that resolves to an empty text is skipped.
  for (const std::string& folder : config->RegressionLogFolders()) {
    const std::string root = ResolveStoredPath(folder);
    std::string resolved;
    if (!root.empty() && ConfinePath(root, stored, resolved) && FolderExists(resolved)) return resolved;
  }
  return {};
}

bool TGClass_RegressionLogOptions::CanLog() const {
  // The detail switch belongs to the regression above these options, so options without such a
  // parent do not log.
  const auto* regression = GetParentClass<TGClass_GDTimeLineRegression>();
  if (regression == nullptr || !regression->UseDetailProtocol()) return false;
  if (!LogMissingInfluencingParam() && !LogMergedInfluencingParams() && !LogUsedInputValues() && !LogWarnings())
    return false;
  // Asked last because it goes to the file system. Nothing is cached, so the answer can change
  // between two calls when the folder or the configuration changes.
  return !ResolvedLogFolder().empty();
}

void TGClass_RegressionLogOptions::CheckGenerateLogFileName(bool CheckNeeded) {
  const std::string folder = ResolvedLogFolder();
  // Tested before CanLog, so a required folder that does not resolve raises even when all switches
  // are off.
  if (CheckNeeded && folder.empty()) throw EVarnikError::CreateResFmt(kMsgNoFolder, {LogFolder()});
  // An earlier base name stays in place on this return.
  if (!CanLog()) return;
  TDateTimeParts now;
  LocalPartsOfInstant(std::time(nullptr), 0, now);
  double stamp = 0;
  TryEncodeDateTime(now, stamp);
  // Dots separate the time parts because a colon is not allowed in Windows file names: 14 h, 7
  // min, 9 s end the name as (14.07.09). The extension is missing on purpose, since each log adds
  // its own suffix.
  FLogFileName = IncludeTrailingPathDelimiter(folder) + "LOG_" +
                 FormatDateTimePattern("dd'.'mm'.'yyyy' ('hh'.'nn'.'ss')'", stamp, CurrentLocaleSettings());
}

// ---- The warning list ----

void TGClass_RegressionWarningList::InitProperties() {
  LoadClassCollection(TGClass_RegressionWarning::StaticVarnikClass());
}

TGClass_RegressionWarning* TGClass_RegressionWarningList::Warning(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_RegressionWarning>(*this, index);
}

std::string TGClass_RegressionWarningList::ErrorText() const {
  std::string text;
  // The line break follows every description, the last one too, so an empty list gives an empty
  // text.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_RegressionWarning* warning = Warning(i)) text += warning->Description() + "\r\n";
  return text;
}

void TGClass_RegressionWarningList::InitNewCalulation(const TGClass_RegressionLogOptions& ALogOptions) {
  FreeAll();
  const std::string& base = ALogOptions.LogFileName();
  // All four names are set anew on each start, also to empty, so that no message lands in a file
  // of the previous calculation.
  FWarningsLogName = ALogOptions.CanLogWarnigns() ? base + "_Warnings.txt" : std::string();
  FMatchLogName = ALogOptions.CanLogParamEvents() ? base + "_MergeResults.txt" : std::string();
  // Asked once for both table files, so they are switched on or off together.
  const bool inputValues = ALogOptions.CanLogInputValues();
  FInputLogName = inputValues ? base + "_InputValues.csv" : std::string();
  FInvolveLogName = inputValues ? base + "_InvolvedMeasures.txt" : std::string();
  // Only the appended files are created here, which leaves an empty file when a calculation has no
  // warnings.
  if (!FWarningsLogName.empty()) CreateEmptyOrRaise(FWarningsLogName);
  if (!FMatchLogName.empty()) CreateEmptyOrRaise(FMatchLogName);
}

void TGClass_RegressionWarningList::AddError(TRegressionWarningType AErrorType, std::string_view ADescription) {
  auto& warning = static_cast<TGClass_RegressionWarning&>(
      *AddClassToCollection(TGClass_RegressionWarning::StaticVarnikClass()));
  warning.SetErrorType(AErrorType);
  warning.SetDescription(ADescription);
  // The warning is already in the list at this point, so it is kept even when the append raises.
  // The file receives the description only, not the error type.
  if (!FWarningsLogName.empty()) AppendLineOrRaise(FWarningsLogName, ADescription);
}

void TGClass_RegressionWarningList::AddPreProcessMessage(std::string_view AMessage) {
  // These messages go to the merge file alone: they do not count as warnings, do not appear in
  // ErrorText, and are dropped when that log is off.
  if (!FMatchLogName.empty()) AppendLineOrRaise(FMatchLogName, AMessage);
}

void TGClass_RegressionWarningList::LogInvolvedMeasures(const TGClass_Table& ATable) const {
  if (FInvolveLogName.empty()) return;
  std::unique_ptr<TGClass_Table> copy = TG_Varnik::CreateRoot<TGClass_Table>();
  // The field definitions come first, so that the copy has its columns before the records are
  // appended.
  copy->GetFieldDefs()->AssignClass(ATable.GetFieldDefs());
  copy->AppendTable(&ATable, false);
  const std::int32_t datum = copy->FindFieldIndex("DATUM");
  // A table without a DATUM field is written with its values unchanged.
  if (datum >= 0)
    for (std::int32_t r = 0; r < copy->RecordCount(); ++r)
      if (TGClass_Record* record = copy->GetRecord(r))
        record->SetValue(datum, InvolvedMeasureTime(record->GetValueReal(datum)));
  SaveToSimpleCSV(*copy, FInvolveLogName, TTableTextHeader::ShortName, {});
}

void TGClass_RegressionWarningList::LogInputValues(const TGClass_Table& ATable) const {
  // The table is written directly, without the copy and the DATUM text of LogInvolvedMeasures.
  if (!FInputLogName.empty()) SaveToSimpleCSV(ATable, FInputLogName, TTableTextHeader::ShortName, {});
}

void ProvideRegressionLogClasses() {
  ProvideVarnikClass(kRegressionWarningClassID, TGClass_RegressionWarning::StaticVarnikClass());
  ProvideVarnikClass(kRegressionWarningListClassID, TGClass_RegressionWarningList::StaticVarnikClass());
  ProvideVarnikClass(kRegressionLogOptionsClassID, TGClass_RegressionLogOptions::StaticVarnikClass(),
                     {.ImageIndex = 203});
  RegisterVarnikAttributes(TGClass_RegressionWarning::StaticVarnikClass(),
                           {{1, "ErrorType", "TG_PropertyByte"}, {2, "Description", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_RegressionWarningList::StaticVarnikClass(),
                           {{0, "RegressionWarning", "TGClass_RegressionWarning"}});
  // The numbers must match the ident enum of the class, from LogFolderIdent = 1 to
  // LogWarningsIdent = 5. A new item needs the same number in both places.
  RegisterVarnikAttributes(
      TGClass_RegressionLogOptions::StaticVarnikClass(),
      {{1, "LogFolder", "TG_PropertyString"}, {2, "LogMissingInfluencingParam", "TG_PropertyBoolean"},
       {3, "LogMergedInfluencingParams", "TG_PropertyBoolean"}, {4, "LogUsedInputValues", "TG_PropertyBoolean"},
       {5, "LogWarnings", "TG_PropertyBoolean"}});
}

}  // namespace varnik
