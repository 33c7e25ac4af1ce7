// Statistics of object lists: report statistics per INVID or merged, over master data, and the
// yearly table of a formula's time series.
#include "objects/measurements/MeasurementStatistics.h"

#include <map>
#include <string>
#include <vector>

#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/UnitTypes.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementSummary.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {


// Feeds measurement values into report statistics and writes the outcome as rows of a result
// table. The two report functions share one sequence: clear the run-time values, prepare the
// parameters on the work table's fields, append the values, then write the results from the first
// statistic column on. The yearly table takes another path, in which the time lines of all INVIDs
// are pooled in one series, sorted, and condensed period by period into one row per year plus a
// summary row. That series comes from a replaceable source, and the one defined here supplies no
// data.
class TNoDataTimeLineSource final : public IDataTimeLineSource {
 public:
  // Leaves the table untouched, so CalcYearStatistic finds an empty series and returns before it
  // adds a row.
  void CalcDataTimeLine(TGClass_MesdataInvidList&, std::string_view, std::uint8_t, std::string_view,
                        const TStringList&, const TGClass_PreSelection*, std::string_view, TGClass_Table&) override {}
};

VARNIK_INTERFACE_SLOT(DataTimeLineSlot, "RegisterDataTimeLineSource", "time-line data (charts)", IDataTimeLineSource,
                      TNoDataTimeLineSource);

// W's first record after summing the INVID's values up; null when the INVID has no rows.
const TGClass_Record* CalcStatisticForInvid(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                                            std::uint8_t INVIDType, std::string_view AInvid,
                                            const TStringList& DATTYPESList, const TGClass_PreSelection* APreSelection,
                                            std::string_view ATableSelectionString, IReportStatistic& ARepStat,
                                            TGClass_Table& W) {
  // The returned record lives in W, which is filled anew for the next INVID, so it has to be used
  // before the next call.
  MakeSummaryTableForInvid(AList, VarnikObject, INVIDType, AInvid, DATTYPESList, APreSelection, ATableSelectionString,
                           {tsvo_MakeLayerSelection}, W);
  if (W.GetRecordCount() == 0) return nullptr;
  // Repeated for each INVID, because the parameters have to match the fields of the table whose
  // values follow.
  ARepStat.PrepareStatParams(*W.GetFieldDefs());
  ARepStat.AppendValuesFromTable(W);
  return W.GetRecord(0);
}

}  // namespace

IDataTimeLineSource& DataTimeLineSource() { return DataTimeLineSlot().Get(); }

std::unique_ptr<IDataTimeLineSource> RegisterDataTimeLineSource(std::unique_ptr<IDataTimeLineSource> impl) {
  return DataTimeLineSlot().Replace(std::move(impl));
}

void CalcStatistic(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject, std::uint8_t INVIDType,
                   const TStringList& INVIDList, const TStringList& DATTYPESList,
                   const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                   IReportStatistic& ARepStat, TGClass_Table& AResultTable) {
  // With nothing to calculate the result table does not even get its fields.
  if (INVIDList.Empty() || ARepStat.GetParamCount() == 0) return;
  const auto work = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_Table& W = *work;
  // Object fields go in first and the statistic fields behind them; statStart marks the border for
  // WriteResults.
  if (VarnikObject != nullptr) AList.AppendObjectStructures(VarnikObject, INVIDType, AResultTable);
  const std::int32_t statStart = ARepStat.PrepareStatisticFields(AResultTable);
  const auto forInvid = [&](const std::string& invid) {
    return CalcStatisticForInvid(AList, VarnikObject, INVIDType, invid, DATTYPESList, APreSelection,
                                 ATableSelectionString, ARepStat, W);
  };
  if (ARepStat.MergeMethod()) {
    // The values accumulate over the list; the master record is the last INVID's.
    ARepStat.ClearParameterRunTimeValues();
    const TGClass_Record* master = nullptr;
    // Each call refills W and so ends the previous master record; only the last pointer may be
    // passed on.
    for (const std::string& invid : INVIDList) master = forInvid(invid);
    ARepStat.WriteResults(AResultTable, W, master, statStart);
    return;
  }
  // Clearing inside the loop keeps the values of one INVID out of the next. Three INVIDs lead to
  // three WriteResults calls, where merging makes one. An INVID without rows is still written,
  // with a null master.
  for (const std::string& invid : INVIDList) {
    ARepStat.ClearParameterRunTimeValues();
    const TGClass_Record* master = forInvid(invid);
    ARepStat.WriteResults(AResultTable, W, master, statStart);
  }
}


// Values come from a query or from a ready data table; the query is used when both are given, and
// with neither the result stays as it was.
void CalcStammdatenStatistic(const TGClass_VarnikObject* VarnikObject, const TGClass_Table* DataTable,
                             const TGClass_GQSingleQuery* SourceSingleQuery, TGQResultObjectType ActFrameObjectType,
                             std::string_view ActFrameObjectID, const TStringList* INVIDList,
                             const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                             IReportStatistic& ARepStat, TGClass_Table& AResultTable) {
  if (ARepStat.GetParamCount() == 0 || (SourceSingleQuery == nullptr && DataTable == nullptr)) return;
  // Collected up front because both branches need the selectors, though each passes them on in its
  // own form.
  TStringList preSelectors;
  if (APreSelection != nullptr) APreSelection->AddSelectorsToList(preSelectors);
  const auto work = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_Table& W = *work;
  if (SourceSingleQuery != nullptr) {
    SourceSingleQuery->GetActFrameResult(ActFrameObjectType, ActFrameObjectID, &preSelectors, ATableSelectionString,
                                         {tsvo_DoInterpret, tsvo_AddEmptyMesDS}, W);
  } else {
    std::vector<std::string> selectors;
    // The table selection goes in front of the preselectors and is left out when empty, so that no
    // blank selector is passed.
    if (!ATableSelectionString.empty()) selectors.emplace_back(ATableSelectionString);
    selectors.insert(selectors.end(), preSelectors.begin(), preSelectors.end());
    // Without an object the location INVID is empty.
    const std::string locationINVID = VarnikObject != nullptr ? VarnikObject->INVID_GetLocationINVID() : "";
    PrepareDataForCalulation(W, *DataTable, INVIDList, locationINVID, selectors);
  }
  ARepStat.ClearParameterRunTimeValues();
  ARepStat.PrepareStatParams(*W.GetFieldDefs());
  ARepStat.AppendValuesFromTable(W);
  const TGClass_Record* master = W.GetRecordCount() > 0 ? W.GetRecord(0) : nullptr;
  if (SourceSingleQuery != nullptr)
    SourceSingleQuery->AddActResultStructure(ActFrameObjectType, ActFrameObjectID, AResultTable);
  else
    AResultTable.GetFieldDefs()->AppendFields(*W.GetFieldDefs(), {}, "");
  // Taken after the source fields and before the calculated ones. With 10 source fields in a
  // result that was empty, the first calculated column is 10.
  const std::int32_t statStart = AResultTable.GetFieldDefs()->FieldCount();
  ARepStat.AppendCalculatedFields(*AResultTable.GetFieldDefs());
  ARepStat.WriteResults(AResultTable, W, master, statStart);
}

// ---- Year statistic ----

namespace {

// Row key of the summary over all years. CalcYearStatistic replaces it with the range of years as
// its last step.
constexpr std::int32_t kSummaryYear = 9999;
// Period table columns written by the time statistic.
constexpr std::int32_t kPeriodMean = 1, kPeriodMin = 3, kPeriodMinDate = 4, kPeriodMax = 5, kPeriodMaxDate = 6,
                       kPeriodMedian = 7;

// Serves both as the time line and as the period table. The order of the names has to match the
// kPeriod constants: VALUE is column 1, MIN 3, MAX 5.
std::unique_ptr<TGClass_Table> MakeSeriesTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs* fields = table->GetFieldDefs();
  fields->AddField("DATE", "N", 20, 8);
  for (const char* name : {"VALUE", "SUM", "MIN", "MINDATE", "MAX", "MAXDATE", "MEDIAN"})
    fields->AddField(name, "C", 40, 0);
  return table;
}

// A date that cannot be decoded counts as year 0.
int CalendarYear(double ADate) {
  TDateTimeParts parts;
  return TryDecodeDateTime(ADate, parts) ? parts.Year : 0;
}

// Rows of the result table by their year, appended in the order the years are first met.
class TYearRows {
 public:
  // Takes over rows the result table already has, so their years are filled in instead of appended
  // again. If a year occurs twice, the first row is used.
  explicit TYearRows(TGClass_Table& AResultTable) : FTable(AResultTable) {
    for (std::int32_t i = 0; i < FTable.GetRecordCount(); ++i) FRows.try_emplace(FTable.GetRecord(i)->GetValueInt(0), i);
  }

  // The map remembers the key a row was created or found with. Later changes to the text in column
  // 0 do not affect it, which CalcYearStatistic relies on when it rewrites the captions.
  TGClass_Record& Row(int AYear) {
    if (const auto found = FRows.find(AYear); found != FRows.end()) return *FTable.GetRecord(found->second);
    TGClass_Record* row = FTable.AppendRecord();
    row->SetValue(0, std::to_string(AYear));
    FRows.emplace(AYear, FTable.GetRecordCount() - 1);
    return *row;
  }

 private:
  TGClass_Table& FTable;
  std::map<int, std::int32_t> FRows;
};

// Columns of a year row: 0 is the year, 1 to 12 the months counted from the start month, 13 and 14
// the half years, and 15 onwards the values of the whole year. All steps share FPeriods, so each
// result has to be copied out before the next calculation overwrites it.
class TYearStatistic {
 public:
  TYearStatistic(const TGClass_Table& ATimeLine, int AStartMonth, TYearRows& ARows)
      : FTimeLine(ATimeLine), FStartMonth(AStartMonth), FRows(ARows), FPeriods(MakeSeriesTable()) {}

  void Run() {
    Periods({tsm_Mean}, tiaxrt_months, 0);
    ForEachPeriod([this](const TGClass_Record& period) {
      int year = 0;
      int month = 0;
      YearMonthFromStartMonth(period.GetValueReal(0), FStartMonth, year, month);
      FRows.Row(year).SetValue(month, period.GetValue(kPeriodMean));
    });
    Periods({tsm_Mean, tsm_Min, tsm_Max}, tiaxrt_years, FStartMonth);
    ForEachPeriod([this](const TGClass_Record& period) { CopyYearColumns(period, FRows.Row(KeyYear(period))); });
    Periods({tsm_Mean}, tiaxrt_halfyears, FStartMonth);
    ForEachPeriod([this](const TGClass_Record& period) {
      TDateTimeParts parts;
      TryDecodeDateTime(period.GetValueReal(0), parts);
      FRows.Row(parts.Year).SetValue(parts.Month > 6 ? 14 : 13, period.GetValue(kPeriodMean));
    });
    // With start month 11 column 1 is November. For i = 2 the sum is 13, which ShiftMonth turns
    // into 1, so January goes to column 3.
    for (int i = 0; i < 12; ++i) {
      SummaryMean(tiaxrt_singlemonth, ShiftMonth(FStartMonth + i), i + 1);
    }
    SummaryMean(tiaxrt_singlehalfyear, FStartMonth, 13);
    // The second half starts six months later: start month 11 gives 17, which becomes 5.
    SummaryMean(tiaxrt_singlehalfyear, ShiftMonth(FStartMonth + 6), 14);
    Periods({tsm_Mean, tsm_Min, tsm_Max}, tiaxrt_allyears, 0);
    if (FPeriods->GetRecordCount() > 0) CopyYearColumns(*FPeriods->GetRecord(0), FRows.Row(kSummaryYear));
  }

 private:
  // Subtracts 12 once, which is enough here: a start month of 1 to 12 plus at most 11 stays below
  // 24.
  static int ShiftMonth(int AMonth) { return AMonth > 12 ? AMonth - 12 : AMonth; }
  static int KeyYear(const TGClass_Record& APeriod) { return CalendarYear(APeriod.GetValueReal(0)); }

  void Periods(TStatisticMethods AMethods, TTimeRange ARange, int AStartMonth) {
    // Removes the previous periods, so that ForEachPeriod and the look at record 0 see only the
    // new ones.
    FPeriods->ClearRecords();
    CalculateTimeStatistic(FTimeLine, AMethods, ARange, tiaxp_begin, AStartMonth, *FPeriods, 0, 1, kPeriodMean, 2,
                           kPeriodMin, kPeriodMinDate, kPeriodMax, kPeriodMaxDate, kPeriodMedian);
  }

  template <class F>
  void ForEachPeriod(F&& AWrite) {
    for (std::int32_t i = 0; i < FPeriods->GetRecordCount(); ++i) AWrite(*FPeriods->GetRecord(i));
  }

  void SummaryMean(TTimeRange ARange, int AStartMonth, std::int32_t AColumn) {
    Periods({tsm_Mean}, ARange, AStartMonth);
    // Checked before Row is called, because Row would append a summary row even with nothing to
    // write.
    if (FPeriods->GetRecordCount() > 0)
      FRows.Row(kSummaryYear).SetValue(AColumn, FPeriods->GetRecord(0)->GetValue(kPeriodMean));
  }

  // The position in kSources decides the column: the mean goes to 15, the minimum and its date to
  // 16 and 17, the maximum and its date to 18 and 19.
  static void CopyYearColumns(const TGClass_Record& APeriod, TGClass_Record& ARow) {
    constexpr std::int32_t kSources[] = {kPeriodMean, kPeriodMin, kPeriodMinDate, kPeriodMax, kPeriodMaxDate,
                                         kPeriodMedian};
    for (std::int32_t i = 0; i < 6; ++i) ARow.SetValue(15 + i, APeriod.GetValue(kSources[i]));
  }

  const TGClass_Table& FTimeLine;
  int FStartMonth;
  TYearRows& FRows;
  std::unique_ptr<TGClass_Table> FPeriods;
};

}  // namespace

void CalcYearStatistic(TGClass_MesdataInvidList& AList, std::uint8_t AINVIDType, const TStringList& AINVIDList,
                       const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                       const IReportYearStatistic& ARepYearStat, TGClass_Table& AResultTable) {
  // One series for all INVIDs, so the yearly values describe the whole list and not single INVIDs.
  const auto timeLine = MakeSeriesTable();
  for (const std::string& invid : AINVIDList)
    DataTimeLineSource().CalcDataTimeLine(AList, GlobalDefaultUnitSystem, AINVIDType, invid, ADATTYPESList,
                                          APreSelection, ARepYearStat.Formula(), *timeLine);
  if (timeLine->GetRecordCount() == 0) return;
  // INVIDs are added one after another, so their dates are mixed. The year range below reads the
  // first and last record and depends on this sorting.
  timeLine->SortBySingleField(0, 'N');
  const int startMonth = ARepYearStat.StartMonth();
  TYearRows rows(AResultTable);
  TYearStatistic(*timeLine, startMonth, rows).Run();
  const bool captionJan = ARepYearStat.CheckYearCaptionJan();
  // Moves the captions one year on, so 2000 becomes 2001. This has to wait until Run is done, as
  // the rows are filled under their unshifted years. The summary row is left out while it still
  // reads 9999.
  for (std::int32_t i = 0; captionJan && i < AResultTable.GetRecordCount(); ++i) {
    TGClass_Record* row = AResultTable.GetRecord(i);
    const int year = row->GetValueInt(0);
    if (year != kSummaryYear) row->SetValue(0, std::to_string(year + 1));
  }
  const int first = CalendarYear(timeLine->GetRecord(0)->GetValueReal(0)) + (captionJan ? 1 : 0);
  const int last = CalendarYear(timeLine->GetRecord(timeLine->GetRecordCount() - 1)->GetValueReal(0));
  // Found through the stored key 9999, or appended if no summary was written. The text becomes a
  // range such as "1998 - 2003", so this has to follow the caption loop, which recognises the row
  // by its number.
  rows.Row(kSummaryYear).SetValue(0, std::to_string(first) + " - " + std::to_string(last));
}

}  // namespace varnik
