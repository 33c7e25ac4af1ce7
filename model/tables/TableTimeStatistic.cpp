// Statistics of a dated series per time period (minutes to years, weeks, single months and
// half-years over all years). Periods are detected in one pass: the records come date-ordered.
#include <cmath>
#include <string>

#include "core/text/DateText.h"
#include "core/util/MathFunctions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

constexpr std::int32_t kDecimals = 8;

double EncodeKey(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  double date = 0;
  double time = 0;
  TryEncodeDate(year, month, day, date);
  TryEncodeTime(hour, minute, second, 0, time);
  return date + time;
}

// The period key of a date; false for a range that has none (the caller then stops).
bool PeriodKey(double ADate, TTimeRange ATimeRange, TTimeRangePos APos, int AStartMonth, double& AKey) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(ADate, p)) {
    AKey = 0;
    return ATimeRange <= tiaxrt_halfyears || ATimeRange == tiaxrt_weeks;
  }
  const bool middle = APos == tiaxp_middle;
  int shiftedYear = 0;
  int shiftedMonth = 0;
  if (AStartMonth != 0) YearMonthFromStartMonth(ADate, AStartMonth, shiftedYear, shiftedMonth);
  switch (ATimeRange) {
    case tiaxrt_minutes:
      AKey = EncodeKey(p.Year, p.Month, p.Day, p.Hour, p.Minute, middle ? 30 : 0);
      return true;
    case tiaxrt_hours:
      AKey = EncodeKey(p.Year, p.Month, p.Day, p.Hour, middle ? 30 : 0);
      return true;
    case tiaxrt_days:
      AKey = EncodeKey(p.Year, p.Month, p.Day, middle ? 12 : 0);
      return true;
    case tiaxrt_months:
      AKey = EncodeKey(p.Year, p.Month, middle ? 15 : 1);
      return true;
    case tiaxrt_years:
      AKey = AStartMonth != 0 ? EncodeKey(shiftedYear, 1, 1) : EncodeKey(p.Year, middle ? 7 : 1, 1);
      return true;
    case tiaxrt_halfyears:
      if (AStartMonth != 0) {
        AKey = EncodeKey(shiftedYear, shiftedMonth <= 6 ? 1 : 7, 1);
      } else {
        const bool first = p.Month <= 6;
        AKey = EncodeKey(p.Year, middle ? (first ? 4 : 10) : (first ? 1 : 7), 1);
      }
      return true;
    case tiaxrt_weeks: {
      // Day 0 (30.12.1899) was a Saturday: (day + 5) mod 7 counts from Monday.
      const double day = std::floor(ADate);
      const double fromMonday = std::fmod(std::fmod(day + 5, 7) + 7, 7);
      AKey = day - fromMonday + (middle ? 3.5 : 0);
      return true;
    }
    default:
      return false;
  }
}

// Writes the statistics of one period: AGroup holds record indexes of ATable.
class TTimeStatisticWriter {
 public:
  TTimeStatisticWriter(const TGClass_Table& ATable, TStatisticMethods AMethods, TGClass_Table& AResultTable,
                       std::int32_t ADateField, std::int32_t AValueField)
      : FTable(ATable), FMethods(AMethods), FResult(AResultTable), FDateField(ADateField), FValueField(AValueField) {}

  std::int32_t Mean = -1, Sum = -1, Min = -1, MinDate = -1, Max = -1, MaxDate = -1, Median = -1;

  void Write(const std::vector<std::int32_t>& AGroup, double AKey) const {
    if (AGroup.empty()) return;
    TGClass_Record* result = FResult.AddRecord(FTable.GetRecord(AGroup.front()));
    result->SetValueReal(FDateField, AKey, kDecimals);
    TGD_ValueArray values;
    values.reserve(AGroup.size());
    for (const std::int32_t index : AGroup) values.push_back(FTable.GetRecord(index)->GetValueReal(FValueField));
    if (FMethods.Contains(tsm_Mean)) result->SetValueReal(Mean, MeanOf(values), kDecimals);
    if (FMethods.Contains(tsm_Sum)) result->SetValueReal(Sum, SumOf(values), kDecimals);
    if (FMethods.Contains(tsm_Median)) result->SetValueReal(Median, MedianOfValues(values), kDecimals);
    if (FMethods.Contains(tsm_Min)) WriteExtreme(*result, AGroup, values, Min, MinDate, &MinValueIndex);
    if (FMethods.Contains(tsm_Max)) WriteExtreme(*result, AGroup, values, Max, MaxDate, &MaxValueIndex);
  }

 private:
  static double SumOf(const TGD_ValueArray& AValues) {
    TKahanSum sum;
    for (const double value : AValues) sum.Add(value);
    return sum.Sum();
  }
  static double MeanOf(const TGD_ValueArray& AValues) { return SumOf(AValues) / static_cast<double>(AValues.size()); }

  void WriteExtreme(TGClass_Record& AResult, const std::vector<std::int32_t>& AGroup, const TGD_ValueArray& AValues,
                    std::int32_t AValueColumn, std::int32_t ADateColumn,
                    double (*AFind)(const TGD_ValueArray&, std::int32_t&)) const {
    std::int32_t index = -1;
    const double extreme = AFind(AValues, index);
    AResult.SetValueReal(AValueColumn, extreme, kDecimals);
    if (ADateColumn == -1) return;
    const std::int32_t occurrences = CountEqualValues(AValues, extreme);
    if (occurrences >= 2)
      AResult.SetValue(ADateColumn, std::to_string(occurrences) + " x");
    else if (index >= 0)
      AResult.SetValue(ADateColumn, FTable.GetRecord(AGroup[index])->GetValue(FDateField));
  }

  const TGClass_Table& FTable;
  TStatisticMethods FMethods;
  TGClass_Table& FResult;
  std::int32_t FDateField;
  std::int32_t FValueField;
};

// The one group of the ranges that gather over all years.
bool InSingleGroup(double ADate, TTimeRange ATimeRange, int AStartMonth) {
  if (ATimeRange == tiaxrt_allyears) return true;
  TDateTimeParts p;
  if (!TryDecodeDateTime(ADate, p)) return false;
  if (ATimeRange == tiaxrt_singlemonth) return p.Month == AStartMonth;
  int year = 0;
  int month = 0;
  YearMonthFromStartMonth(ADate, AStartMonth, year, month);
  return month >= 1 && month <= 6;
}

}  // namespace

void CalculateTimeStatistic(const TGClass_Table& ATable, TStatisticMethods AStatisticMethods, TTimeRange ATimeRange,
                            TTimeRangePos ATimeRangePos, int AStartMonth, TGClass_Table& AResultTable,
                            std::int32_t ADateField, std::int32_t AValueField, std::int32_t AResultFieldMean,
                            std::int32_t AResultFieldSum, std::int32_t AResultFieldMin,
                            std::int32_t AResultFieldMinDate, std::int32_t AResultFieldMax,
                            std::int32_t AResultFieldMaxDate, std::int32_t AResultFieldMedian) {
  const std::int32_t count = ATable.GetRecordCount();
  if (count == 0) return;
  TTimeStatisticWriter writer(ATable, AStatisticMethods, AResultTable, ADateField, AValueField);
  writer.Mean = AResultFieldMean;
  writer.Sum = AResultFieldSum;
  writer.Min = AResultFieldMin;
  writer.MinDate = AResultFieldMinDate;
  writer.Max = AResultFieldMax;
  writer.MaxDate = AResultFieldMaxDate;
  writer.Median = AResultFieldMedian;
  std::vector<std::int32_t> group;
  if (ATimeRange == tiaxrt_singlemonth || ATimeRange == tiaxrt_singlehalfyear || ATimeRange == tiaxrt_allyears) {
    for (std::int32_t i = 0; i < count; ++i)
      if (InSingleGroup(ATable.GetRecord(i)->GetValueReal(ADateField), ATimeRange, AStartMonth)) group.push_back(i);
    writer.Write(group, 0);
    return;
  }
  double groupKey = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    double key = 0;
    if (!PeriodKey(ATable.GetRecord(i)->GetValueReal(ADateField), ATimeRange, ATimeRangePos, AStartMonth, key))
      return;
    if (key > groupKey) {
      writer.Write(group, groupKey);
      group.clear();
      groupKey = key;
    }
    group.push_back(i);
  }
  writer.Write(group, groupKey);
}

}  // namespace varnik
