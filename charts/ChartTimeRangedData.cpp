// The time-ranged chart data of Stiff charts, histograms and box plots. A histogram or box plot
// reads up to 1,000,000 records: the formula is parsed once, the records are walked once, and
// the cut to the range skips records instead of deleting them from the working table.
#include "charts/ChartTimeRangedData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "catalogues/evaluation/MacroParser.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/ChartTimeLineData.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "core/text/StringList.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/axes/ChartParams.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

constexpr std::string_view kCompareField = "RuntimeCompareField";
constexpr std::int32_t kStampDecimals = 8, kValueDecimals = 8, kStiffParameters = 2;

std::string FormulaFailedLine(std::string_view AFormula) {
  return GetResourceTextFmt(kMsgFormulaNotProcessed, {AFormula}) + "\r\n";
}

// The working table of one call, its records stamped with their time and sorted by it.
class TTimeRangedRecords {
 public:
  // Loading steps 1 to 5; false when nothing was loaded.
  bool Load(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* AVarnikObject,
            const TGClass_GQSingleQuery* AQuery, TGQResultObjectType AFrameObjectType, std::string_view AFrameObjectID,
            const TGClass_GDChartDataSource* ASource, const TStringList& AINVIDList, const TStringList& ADATTYPESList) {
    if (ASource == nullptr || (AINVIDList.Empty() && AQuery == nullptr)) return false;
    if (AQuery == nullptr && ADATTYPESList.Empty()) return false;
    const TGClass_TableSelection* selection = ASource->TableSelection();
    if (!LoadSeriesWorkTable(AList, AVarnikObject, AQuery, AFrameObjectType, AFrameObjectID, ASource->DataSourceType(),
                             AINVIDList, ADATTYPESList, ASource->PreSelection(),
                             selection != nullptr ? selection->Expression() : std::string(), {}, {}, *FTable))
      return false;
    const TTimeLineFields fields = FindTimeLineFields(*FTable, ADATTYPESList);
    if (FTable->GetRecordCount() == 0) return false;
    const std::int32_t stampField = FTable->GetFieldDefs()->FieldCount();
    FTable->GetFieldDefs()->AddField(kCompareField, "N", 20, kStampDecimals);
    for (std::int32_t i = 0; i < FTable->GetRecordCount(); ++i) {
      TGClass_Record& record = *FTable->GetRecord(i);
      record.SetValueReal(stampField, record.GetValueTimeStamp(fields.Date, fields.Time), kStampDecimals);
    }
    FTable->SortBySingleField(stampField, 'N');
    FStamps.reserve(static_cast<std::size_t>(FTable->GetRecordCount()));
    for (std::int32_t i = 0; i < FTable->GetRecordCount(); ++i) {
      bool ok = false;
      const double stamp = FTable->GetRecord(i)->GetValueReal(stampField, ok);
      FStamps.push_back(ok ? stamp : std::nan(""));
    }
    return true;
  }

  std::int32_t Count() const { return static_cast<std::int32_t>(FStamps.size()); }
  double First() const { return FStamps.front(); }
  double Last() const { return FStamps.back(); }
  // A missing time lies below every number.
  bool InRange(std::int32_t AIndex, double AStart, double AEnd) const {
    const double stamp = FStamps[static_cast<std::size_t>(AIndex)];
    return CompareFloatNaN(stamp, AStart, 0) >= 0 && CompareFloatNaN(stamp, AEnd, 0) <= 0;
  }
  TGClass_Table& Table() const { return *FTable; }

 private:
  std::unique_ptr<TGClass_Table> FTable = TG_Varnik::CreateRoot<TGClass_Table>();
  std::vector<double> FStamps;
};

std::unique_ptr<TGClass_Table> NewValueTable() {
  auto values = TG_Varnik::CreateRoot<TGClass_Table>();
  values->GetFieldDefs()->AddField("VALUE", "N", 20, kValueDecimals);
  return values;
}

// The values of AFormula over the records within the chart's final range, appended to AValues;
// false when there is nothing to hand over: the range cannot be resolved, or a formula failed on
// a record. A field reference that reads no number is skipped.
template <class TChart>
bool CollectTimeRangedValues(TTimeRangedRecords& ARecords, TChart& AChart, std::string_view AFormula,
                             TGClass_Table& AValues) {
  double start = 0, end = 0;
  if (!AChart.UpdateTimeStamps(ARecords.First(), ARecords.Last(), start, end)) return false;
  bool success = true;
  try {
    TSeriesValueSource source(AFormula, ARecords.Table());
    for (std::int32_t i = 0; i < ARecords.Count(); ++i) {
      if (!ARecords.InRange(i, start, end)) continue;
      double value = 0;
      if (source.Read(*ARecords.Table().GetRecord(i), value)) {
        AValues.AppendRecord()->SetValueReal(0, value, kValueDecimals);
      } else if (source.FieldIndex() < 0) {
        AChart.Protokoll() += FormulaFailedLine(AFormula);
        success = false;
      }
    }
  } catch (const EVarnikError&) {
    AChart.Protokoll() += FormulaFailedLine(AFormula);
    success = false;
  }
  return success;
}

// The digits of the field named between the formula's first two "$"; 0 without that field.
std::uint8_t FormulaFieldDigits(std::string_view AFormula, const TGClass_Table& ATable) {
  const std::size_t first = AFormula.find('$');
  const std::size_t second = first == std::string_view::npos ? first : AFormula.find('$', first + 1);
  if (second == std::string_view::npos) return 0;
  const TGClass_FieldDef* field = ATable.GetFieldDefs()->FindFieldDef(AFormula.substr(first + 1, second - first - 1));
  if (field == nullptr) return 0;
  const std::int32_t digits = field->Field_FmtDecimals();
  return static_cast<std::uint8_t>(digits < 0 ? 0 : digits > 255 ? 255 : digits);
}

std::string FormulaOf(const TGClass_GDChartParameter* AParameter) {
  return AParameter != nullptr ? AParameter->Formula() : std::string();
}

// The row to show: the last or the first record within the range; -1 when none is.
std::int32_t StiffRecordIndex(const TTimeRangedRecords& ARecords, bool ALast, double AStart, double AEnd) {
  const std::int32_t n = ARecords.Count();
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = ALast ? n - 1 - k : k;
    if (ARecords.InRange(i, AStart, AEnd)) return i;
  }
  return -1;
}

bool ComputeStiffParameters(IStiffChartData& AStiffChart, TGClass_Record& ARecord, const TGClass_FieldDefs& AFields) {
  AStiffChart.Protokoll().clear();
  bool success = true;
  for (std::int32_t row = 0; row < AStiffChart.RowCount(); ++row) {
    const std::int32_t count = std::min(AStiffChart.RowParameterCount(row), kStiffParameters);
    for (std::int32_t p = 0; p < count; ++p) {
      const std::string formula = AStiffChart.ParameterFormula(row, p);
      bool ok = false;
      const double value = TGClass_MacroParser::CalculateFormulaOnRecord(formula, ARecord, AFields, ok, {});
      if (ok) {
        AStiffChart.SetParameterValue(row, p, value);
      } else {
        AStiffChart.Protokoll() += FormulaFailedLine(formula);
        success = false;
      }
    }
  }
  return success;
}

}  // namespace

void MakeStiffChart(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                    const TGClass_GQSingleQuery* SourceSingleQuery, TGQResultObjectType ActFrameObjectType,
                    std::string_view ActFrameObjectID, const TStringList& INVIDList, const TStringList& DATTYPESList,
                    IStiffChartData& AStiffChart) {
  bool built = false;
  try {
    TTimeRangedRecords records;
    if (records.Load(AList, VarnikObject, SourceSingleQuery, ActFrameObjectType, ActFrameObjectID,
                     AStiffChart.DataSource(), INVIDList, DATTYPESList)) {
      AStiffChart.SetTimeRange(records.First(), records.Last());
      TGClass_GDTimeAxisRange* range = AStiffChart.TimeAxisRange();
      double start = 0, end = 0;
      if (range != nullptr && range->FinalStartEnd(records.First(), records.Last(), start, end)) {
        const std::int32_t index = StiffRecordIndex(records, range->GetStiffRecordType() == srt_Last, start, end);
        if (index >= 0) {
          TGClass_Record& record = *records.Table().GetRecord(index);
          const TGClass_FieldDefs& fields = *records.Table().GetFieldDefs();
          record.MakeInterpretation(fields, kValueInterpretation);
          built = ComputeStiffParameters(AStiffChart, record, fields);
        }
      }
    }
  } catch (...) {
    AStiffChart.ClearResultTable();
    throw;
  }
  if (built)
    AStiffChart.PrepareResultTable();
  else
    AStiffChart.ClearResultTable();
}

void MakeHistogram(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                   const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                   std::string_view AActFrameObjectID, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                   TGClass_GDChartHistogram& AHistogram) {
  TTimeRangedRecords records;
  if (!records.Load(AList, AVarnikObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                    AHistogram.GDChartDataSource(), AINVIDList, ADATTYPESList))
    return;
  const std::string formula = FormulaOf(AHistogram.GDChartParameter());
  const std::uint8_t digits = FormulaFieldDigits(formula, records.Table());
  const std::unique_ptr<TGClass_Table> values = NewValueTable();
  if (CollectTimeRangedValues(records, AHistogram, formula, *values)) AHistogram.AddToResultTable(*values, digits);
}

void MakeBoxplot(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                 const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                 std::string_view AActFrameObjectID, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                 TGClass_GDChartBoxplot& ABoxplot) {
  ABoxplot.Protokoll().clear();
  // A box plot without a parameter (never made so) collects nothing.
  const TGClass_GDChartParameter* parameter = ABoxplot.FirstParameter();
  if (parameter == nullptr) return;
  TTimeRangedRecords records;
  if (!records.Load(AList, AVarnikObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                    ABoxplot.GDChartDataSource(), AINVIDList, ADATTYPESList))
    return;
  const std::unique_ptr<TGClass_Table> values = NewValueTable();
  if (CollectTimeRangedValues(records, ABoxplot, parameter->Formula(), *values)) ABoxplot.AddToResultTable(*values);
}

}  // namespace varnik
