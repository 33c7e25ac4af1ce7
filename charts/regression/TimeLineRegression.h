// The regression of a time-line series (class 1127, item 12 of a series of type
// gdtlsRegression): a master series explained by up to six source series, with the pair
// results, the fitted line, its bands and events, the result texts, warnings and log files.
// Class ID and item idents are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charts/regression/RegressionLog.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/ValueEvents.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_CurveVisualResults;
class TGClass_GDTimeLineSerie;
class TGClass_GDTimeLineSeries;
class TGClass_RegressionTextResult;
class TGClass_RegressionTextResults;
class TGClass_Table;
class TRegression;

// The values behind the result texts of one calculation.
struct TRegresionTextResultValues {
  double FRSquare, FRSquareAdj, FFStatistic, FPValue;
  std::vector<double> FTValues;
  TRegresionTextResultValues();
  // NaN everywhere; FTValues keeps its length.
  void Clear();
};

// Class ID 1127.
class TGClass_GDTimeLineRegression : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    RegressionMasterSourceIdent = 2, RegressionSourcesIdent, CurveVisualResultsIdent, RegressionTextResultsIdent,
    UseDetailProtocolIdent = 7, RegressionLogOptionsIdent
  };

  TGClass_GDTimeLineRegression();
  ~TGClass_GDTimeLineRegression() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  TGClass_TimeLineSourceLink* GetRegressionMasterSource() const;
  TGClass_TimeLineSourceLinks* GetRegressionSources() const;
  TGClass_CurveVisualResults* GetCurveVisualResults() const;
  TGClass_RegressionTextResults* GetRegressionTextResults() const;
  TGClass_RegressionLogOptions* GetRegressionLogOptions() const;
  bool UseDetailProtocol() const { return GetPVBoolean(UseDetailProtocolIdent); }
  void SetUseDetailProtocol(bool value) { SetPVBoolean(UseDetailProtocolIdent, value); }

  // The whole calculation. Input faults become warnings; only a missing log folder with the
  // detail protocol on raises (8212), and so do failing writes of the log files.
  void CalcRegression();
  // Before the data series are collected: the sources take the regression's time range.
  void SetDependentSeriesTimeRanges();
  void ClearGraphicResults();

  // ---- Result texts ----
  std::string RegressionFormula() const;
  std::string RSquare() const;
  std::string RSquareAdj() const;
  std::string FStatistic() const;
  std::string PValue() const;
  std::string TValues() const;
  std::string ValStatistics() const;
  // The data source type of the master's series; -1 without one.
  std::int32_t DestDataSourceType() const;

  // ---- Run-time ----
  TGClass_Table* RegressionWorkTable() const { return FRegrWorkTable.get(); }
  TGClass_Table* ReportTable() const { return FReportTable.get(); }
  TGClass_Table* PairResults() const { return FPairResults.get(); }
  TGClass_RegressionWarningList* RegressionLOG() const { return FRegressionLOG.get(); }
  const TRegresionTextResultValues& RegrTextResultValues() const { return *FRegrTextResultValues; }
  double RegrResult_KonstCoeff() const { return FRegrResult_KonstCoeff; }
  double StartDateTime() const { return FStartDateTime; }
  TValueCheckEvent OnConfidenceCheck;
  TMissingInfluencingParamEvent OnMissingInfluencingParamEvent;
  TMergedInfluencingParamValuesEvent OnMergedInfluencingParamValuesEvent;

 private:
  TGClass_GDTimeLineSerie* RegressionSerie() const;
  bool CheckSources();
  void BuildTableStructures();
  void BuildReportTableFields();
  bool EventsWanted() const;
  void CollectMasterPoints(const TGClass_GDTimeLineSerie& AMasterSerie, bool AWithSampleIDs);
  void MergeSources();
  void HandleMissingParam(TGClass_Record& ARecord, const std::string& AMissingParamName);
  void HandleMergedParam(TGClass_Record& ARecord, const std::string& AParamName, std::int32_t ARecordCount,
                         const std::string& AComment, double AMergedValue);
  std::string MasterPointText(const TGClass_Record& ARecord) const;
  void LogReportTable();
  void CalcPairResults();
  void CalcMultipleRegression();
  void FillBandsAndEvents(TRegression& ARegression);
  void FillTestValues(TRegression& ARegression);

  std::unique_ptr<TRegresionTextResultValues> FRegrTextResultValues;
  std::unique_ptr<TGClass_Table> FPairResults;
  std::unique_ptr<TGClass_Table> FRegrWorkTable;
  std::unique_ptr<TGClass_Table> FReportTable;
  std::unique_ptr<TGClass_RegressionWarningList> FRegressionLOG;
  double FRegrResult_KonstCoeff = 0;
  double FStartDateTime = 0;
};

// The regression of every regression series of the collection, in series order.
void ForEachRegression(const TGClass_GDTimeLineSeries& ASeries,
                       const std::function<void(TGClass_GDTimeLineRegression&)>& AAction);

void ProvideTimeLineRegressionClasses();

}  // namespace varnik
