// The warnings of a regression calculation (classes 1130, 1131) and its log options (1211):
// the folder and switches of the log files and the base name of one calculation's files.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Table;

// Stored as a byte.
enum TRegressionWarningType : std::uint8_t { ret_unknown, ret_SourceSerie, ret_SourceData, ret_NoResidualStatAvail };

// Class ID 1130.
class TGClass_RegressionWarning : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ErrorTypeIdent = 1, DescriptionIdent };

  void InitProperties() override;

  TRegressionWarningType ErrorType() const { return static_cast<TRegressionWarningType>(GetPVByte(ErrorTypeIdent)); }
  void SetErrorType(TRegressionWarningType value) { SetPVByte(ErrorTypeIdent, value); }
  std::string Description() const { return GetPVString(DescriptionIdent); }
  void SetDescription(std::string_view value) { SetPVString(DescriptionIdent, value); }
};

// Class ID 1211.
class TGClass_RegressionLogOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LogFolderIdent = 1, LogMissingInfluencingParamIdent, LogMergedInfluencingParamsIdent, LogUsedInputValuesIdent,
    LogWarningsIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string LogFolder() const { return GetPVString(LogFolderIdent); }
  void SetLogFolder(std::string_view value) { SetPVString(LogFolderIdent, value); }
  bool LogMissingInfluencingParam() const { return GetPVBoolean(LogMissingInfluencingParamIdent); }
  void SetLogMissingInfluencingParam(bool value) { SetPVBoolean(LogMissingInfluencingParamIdent, value); }
  bool LogMergedInfluencingParams() const { return GetPVBoolean(LogMergedInfluencingParamsIdent); }
  void SetLogMergedInfluencingParams(bool value) { SetPVBoolean(LogMergedInfluencingParamsIdent, value); }
  bool LogUsedInputValues() const { return GetPVBoolean(LogUsedInputValuesIdent); }
  void SetLogUsedInputValues(bool value) { SetPVBoolean(LogUsedInputValuesIdent, value); }
  bool LogWarnings() const { return GetPVBoolean(LogWarningsIdent); }
  void SetLogWarnings(bool value) { SetPVBoolean(LogWarningsIdent, value); }

  // The stored folder on this server: empty unless it is an existing folder inside one of
  // the configuration's "RegressionLogFolders" (links followed). The logs hold measurement
  // values in the clear, so a stored layout must not choose where they go.
  std::string ResolvedLogFolder() const;
  bool CanLog() const;
  bool CanLogWarnigns() const { return CanLog() && LogWarnings(); }
  bool CanLogParamEvents() const {
    return CanLog() && (LogMissingInfluencingParam() || LogMergedInfluencingParams());
  }
  bool CanLogInputValues() const { return CanLog() && LogUsedInputValues(); }
  // With CheckNeeded a missing folder raises 8212 naming the stored text; with CanLog the base
  // name "LOG_dd.mm.yyyy (hh.mm.ss)" of the local time inside the folder.
  void CheckGenerateLogFileName(bool CheckNeeded);
  const std::string& LogFileName() const { return FLogFileName; }

 private:
  std::string FLogFileName;
};

// Class ID 1131; a run-time object of the regression, never stored.
class TGClass_RegressionWarningList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::int32_t WarningCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_RegressionWarning* Warning(std::int32_t index) const;
  // Each description followed by CR LF.
  std::string ErrorText() const;

  // Empties the list and starts this calculation's files (the warnings and merge files
  // truncated, the table files only named). A file that cannot be made raises 1044.
  void InitNewCalulation(const TGClass_RegressionLogOptions& ALogOptions);
  void AddError(TRegressionWarningType AErrorType, std::string_view ADescription);
  void AddPreProcessMessage(std::string_view AMessage);
  // A copy with "DATUM" as dd.mm.yyyy hh:nn; ATable stays as it is.
  void LogInvolvedMeasures(const TGClass_Table& ATable) const;
  void LogInputValues(const TGClass_Table& ATable) const;

  const std::string& WarningsLogName() const { return FWarningsLogName; }
  const std::string& MatchLogName() const { return FMatchLogName; }
  const std::string& InputLogName() const { return FInputLogName; }
  const std::string& InvolveLogName() const { return FInvolveLogName; }

 private:
  std::string FWarningsLogName, FMatchLogName, FInputLogName, FInvolveLogName;
};

void ProvideRegressionLogClasses();

}  // namespace varnik
