// The aggregation of time-line points. Two sources of 100,000 points each are usual: the rows are
// found through a hash index over the exact time-stamp text, kept in the order in which the time
// stamps first appear, instead of a search through the rows per point; the rows are put in time
// order before the points are written, instead of sorting the point table by its texts.
#include "charts/timeline/TimeLineAggregation.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/FloatCompare.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

constexpr std::int32_t kTimeField = 0, kValueField = 1, kAggregationDecimals = 6;

struct TAggregationRow {
  // The text of the first point at that time stamp, which the source tables keep while the
  // points are combined: no time stamp is copied.
  std::string_view TimeStamp;
  double Time;  // the text as the table reads it
};

// The rows by exact time-stamp text, in first-appearance order, with their values by column in
// one array (a column without a point at a time stamp has none).
class TAggregationRows {
 public:
  // AExpectedRows: at most the number of points, so that neither the index nor the rows grow.
  TAggregationRows(std::size_t AColumns, std::size_t AExpectedRows) : FColumns(AColumns) {
    std::size_t slots = 16;
    while (slots < 2 * AExpectedRows) slots *= 2;
    FSlots.assign(slots, {0, kEmptySlot});
    FRows.reserve(AExpectedRows);
    FValues.reserve(AExpectedRows * AColumns);
  }

  std::optional<double>& Field(std::string_view ATimeStamp, double ATime, std::size_t AColumn) {
    // Open addressing over slots holding the hash beside the row: a probe reads a time-stamp
    // text only when the hashes agree.
    const std::size_t hash = std::hash<std::string_view>{}(ATimeStamp);
    const std::size_t mask = FSlots.size() - 1;
    std::size_t i = hash & mask;
    while (FSlots[i].Row != kEmptySlot &&
           (FSlots[i].Hash != hash || FRows[FSlots[i].Row].TimeStamp != ATimeStamp))
      i = (i + 1) & mask;
    if (FSlots[i].Row == kEmptySlot) {
      FSlots[i] = {hash, FRows.size()};
      FRows.push_back({ATimeStamp, ATime});
      FValues.resize(FValues.size() + FColumns);
    }
    return FValues[FSlots[i].Row * FColumns + AColumn];
  }
  std::span<const std::optional<double>> Values(std::size_t ARow) const {
    return std::span(FValues).subspan(ARow * FColumns, FColumns);
  }
  // Row indexes in time order as the table's numeric sort orders them (tolerant comparison, ties
  // in first-appearance order), so that the points need no sort of their own.
  std::vector<std::size_t> SortedRows() const {
    std::vector<std::size_t> order(FRows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      return CompareFloatNaN(FRows[a].Time, FRows[b].Time, 0) < 0;
    });
    return order;
  }
  const TAggregationRow& Row(std::size_t ARow) const { return FRows[ARow]; }

 private:
  static constexpr std::size_t kEmptySlot = static_cast<std::size_t>(-1);
  struct TSlot {
    std::size_t Hash;
    std::size_t Row;
  };
  std::size_t FColumns;
  std::vector<TSlot> FSlots;
  std::vector<TAggregationRow> FRows;
  std::vector<std::optional<double>> FValues;
};

bool Filtered(const TAggregationTimeFilter& F, double T) {
  return F.UseTimeRange && (T < F.StartAbsolute || T > F.EndAbsolute);
}

double Statistic(TStatisticMethod AStatistic, TGD_ValueArray& AValues) {
  switch (AStatistic) {
    case tsm_Sum:
    case tsm_Mean: {
      TKahanSum sum;
      for (double v : AValues) sum.Add(v);
      return AStatistic == tsm_Sum ? sum.Sum() : sum.Sum() / static_cast<double>(AValues.size());
    }
    case tsm_Diff: {
      double diff = AValues.front();
      for (std::size_t i = 1; i < AValues.size(); ++i) diff -= AValues[i];
      return diff;
    }
    case tsm_Min: return *std::min_element(AValues.begin(), AValues.end());
    case tsm_Max: return *std::max_element(AValues.begin(), AValues.end());
    default: return MedianOfArray(AValues, static_cast<std::int32_t>(AValues.size()) - 1);
  }
}

void AppendPoint(TGClass_Table& AResult, std::string_view ATimeStamp, double AValue) {
  TGClass_Record& point = *AResult.AppendRecord();
  point.SetValue(kTimeField, ATimeStamp);
  point.SetValueReal(kValueField, AValue, kAggregationDecimals);
}

}  // namespace

void AggregateTimeLinePoints(const std::vector<const TGClass_Table*>& AColumns, const TAggregationTimeFilter& AFilter,
                             TStatisticMethod AStatistic, Ttlaopt AAggregationType, bool ABars,
                             TGClass_Table& AResult) {
  const std::size_t k = AColumns.size();
  if (k == 0) return;
  std::size_t points = 0;
  for (const TGClass_Table* column : AColumns) points += static_cast<std::size_t>(column->GetRecordCount());
  TAggregationRows rows(k, points);
  for (std::size_t column = 0; column < k; ++column) {
    const TGClass_Table& points = *AColumns[column];
    for (std::int32_t i = 0; i < points.GetRecordCount(); ++i) {
      const TGClass_Record& point = *points.GetRecord(i);
      const double time = point.GetValueReal(kTimeField);
      if (Filtered(AFilter, time)) continue;
      bool ok = false;
      const double value = point.GetValueReal(kValueField, ok);
      std::optional<double>& field = rows.Field(point.GetValueView(kTimeField), time, column);
      // A later point at the same time stamp overwrites the earlier one, as the field is set again.
      field = ok ? std::optional<double>(value) : std::nullopt;
    }
  }
  const bool stack = AStatistic == tsm_Stack;
  TGD_ValueArray values;
  values.reserve(k);
  const bool sortAfter = AResult.GetRecordCount() > 0;
  for (const std::size_t index : rows.SortedRows()) {
    const std::string_view timeStamp = rows.Row(index).TimeStamp;
    const std::span<const std::optional<double>> row = rows.Values(index);
    const auto n = static_cast<std::size_t>(
        std::count_if(row.begin(), row.end(), [](const std::optional<double>& v) { return v.has_value(); }));
    if (AAggregationType == tlago_EqualTimeStamp && n < k) continue;
    if (n == 0 && !stack) continue;
    values.clear();
    for (const std::optional<double>& v : row)
      if (v.has_value() || stack) values.push_back(v.value_or(0));
    if (!stack) {
      AppendPoint(AResult, timeStamp, Statistic(AStatistic, values));
      continue;
    }
    double runningSum = 0;
    for (double v : values) {
      runningSum += v;
      AppendPoint(AResult, timeStamp, ABars ? v : runningSum);
    }
  }
  // Points already in AResult are merged in by the table's own sort.
  if (sortAfter) AResult.SortBySingleField(kTimeField, 'N');
}

}  // namespace varnik
