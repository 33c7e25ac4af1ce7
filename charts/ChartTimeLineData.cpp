// The time line of one investigation point. A series runs to 100,000 measurements: the
// interpretations run once over the working table and the formula is parsed once per call.
#include "charts/ChartTimeLineData.h"

#include <exception>
#include <memory>
#include <string>

#include "charts/ChartMeasurementSeries.h"
#include "core/text/StringList.h"
#include "core/util/FloatCompare.h"
#include "core/util/UnitTypes.h"
#include "drawings/legends/LegendMacroFilling.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementStatistics.h"
#include "objects/measurements/MeasurementSummary.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

constexpr std::int32_t kTimeLineDecimals = 8;

bool OutsideTimeRange(double T, double AStart, double AEnd) {
  return CompareExactNaN(T, AStart) < 0 || CompareExactNaN(T, AEnd) > 0;
}

// The yearly statistics' view: no object, query, time range, label or legends.
class TChartDataTimeLineSource final : public IDataTimeLineSource {
 public:
  void CalcDataTimeLine(TGClass_MesdataInvidList& AList, std::string_view AUnitSystem, std::uint8_t INVIDType,
                        std::string_view INVID, const TStringList& DATTYPESList,
                        const TGClass_PreSelection* PreSelection, std::string_view Formel,
                        TGClass_Table& ResultTable) override {
    varnik::CalcDataTimeLine(AList, nullptr, AUnitSystem, nullptr, static_cast<TGQResultObjectType>(0), INVIDType,
                             INVID, DATTYPESList, PreSelection, false, 0, 0, Formel, {}, nullptr, nullptr,
                             ResultTable, {});
  }
};

}  // namespace

TTimeLineFields FindTimeLineFields(const TGClass_Table& ATable, const TStringList& DATTYPESList) {
  const TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  TTimeLineFields result;
  if (DATTYPESList.Empty()) {
    result.Date = fields.FindTableFieldIndex("SMPDATE");
    result.Time = fields.FindTableFieldIndex("SMPTIME");
    result.SampleID = fields.FindTableFieldIndex("SMPID");
    return result;
  }
  const std::string prefix = DATTYPESList[0] + ":";
  result.Date = fields.FindFieldIndex(prefix + "SMPDATE");
  result.Time = fields.FindFieldIndex(prefix + "SMPTIME");
  result.SampleID = fields.FindFieldIndex(prefix + "SMPID");
  return result;
}

void CalcDataTimeLine(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                      std::string_view AUnitSystem, const TGClass_GQSingleQuery* SourceSingleQuery,
                      TGQResultObjectType ActFrameObjectType, std::uint8_t INVIDType, std::string_view INVID,
                      const TStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
                      bool UseSerieTimeRange, double SerieTimeStart, double SerieTimeEnd, std::string_view Formel,
                      std::string_view TextMacro, TGClass_LegendMacros* LegendMacros,
                      TGClass_LegendMacros* SpecialMacros, TGClass_Table& ResultTable,
                      TTimeLineCalculationOptions TimeLineCalculationOptions) {
  if (INVID.empty()) return;
  if (SourceSingleQuery == nullptr && DATTYPESList.Empty()) return;
  const bool labels = VarnikObject != nullptr && !TextMacro.empty();
  auto work = TG_Varnik::CreateRoot<TGClass_Table>();
  if (SourceSingleQuery != nullptr)
    SourceSingleQuery->GetActFrameResult(ActFrameObjectType, INVID, nullptr, "", {}, *work);
  else
    MakeSummaryTableForInvid(AList, VarnikObject, INVIDType, INVID, DATTYPESList, PreSelection, "", {}, *work);
  const TTimeLineFields fields = FindTimeLineFields(*work, DATTYPESList);
  TFormulaCalculationOptions formulaOptions;
  if (TimeLineCalculationOptions.Contains(tlcop_NULLNumericToZero)) formulaOptions.Include(trecfcopt_EmptyValuesToZero);
  TSeriesValueSource value(Formel, *work, formulaOptions);
  // The labels read the values before the value interpretation.
  std::unique_ptr<TGClass_Table> labelSource;
  if (labels) {
    labelSource = TG_Varnik::CreateRoot<TGClass_Table>();
    labelSource->AssignClass(work.get());
    labelSource->MakeInterpretation(kLabelInterpretation);
  }
  work->MakeInterpretation(kValueInterpretation);
  const bool nullPoints = TimeLineCalculationOptions.Contains(tlcop_AddNULLValuePoints);
  const bool sampleIDs = TimeLineCalculationOptions.Contains(tlcop_AddSMPIDs);
  for (std::int32_t i = 0; i < work->GetRecordCount(); ++i) {
    try {
      TGClass_Record& record = *work->GetRecord(i);
      const double T = record.GetValueTimeStamp(fields.Date, fields.Time);
      if (UseSerieTimeRange && OutsideTimeRange(T, SerieTimeStart, SerieTimeEnd)) continue;
      double y = 0;
      if (!value.Read(record, y)) {
        if (nullPoints) ResultTable.AppendRecord()->SetValueReal(kTimeLineTimeColumn, T, kTimeLineDecimals);
        continue;
      }
      TGClass_Record& point = *ResultTable.AppendRecord();
      point.SetValueReal(kTimeLineTimeColumn, T, kTimeLineDecimals);
      point.SetValueReal(kTimeLineValueColumn, y, kTimeLineDecimals);
      if (labels)
        point.SetValue(kTimeLineLabelColumn,
                       VarnikObject->TRANSLATE_RecordData(TextMacro, 0, AUnitSystem, labelSource->GetRecord(i),
                                                          labelSource->GetTableStructure(), {to_UseChar13}));
      if (sampleIDs) point.SetValueInt(kTimeLineSampleIDColumn, record.GetValueInt(fields.SampleID));
    } catch (const std::exception&) {
      // One measurement that cannot be read costs that point only.
    }
  }
  FillLegendMacros(AList, VarnikObject, AUnitSystem, SourceSingleQuery, INVIDType, INVID, &DATTYPESList, PreSelection,
                   Formel, "", LegendMacros, SpecialMacros, *work);
  work.reset();
  if (TimeLineCalculationOptions.Contains(tlcop_SortResultByTime)) ResultTable.SortBySingleField(kTimeLineTimeColumn, 'N');
}

void RegisterChartTimeLineData() { RegisterDataTimeLineSource(std::make_unique<TChartDataTimeLineSource>()); }

}  // namespace varnik
