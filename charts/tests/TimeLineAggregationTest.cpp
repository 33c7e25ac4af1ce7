// The aggregation of time-line points: rows by the exact time-stamp text, the two aggregation
// types, every statistic, stacks with running sums or own values, the time filter's bounds and
// the numeric order of the result.
#include "charts/timeline/TimeLineAggregation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charts/tests/support/ChartTestClasses.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

using TPoints = std::vector<std::pair<std::string, std::string>>;

// Builds one source column: the time text in field 0, the value in field 1. An empty value leaves
// field 1 unset, which makes a time-only point.
std::unique_ptr<TGClass_Table> PointTable(const TPoints& APoints) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const auto& [time, value] : APoints) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetValue(0, time);
    if (!value.empty()) record.SetValue(1, value);
  }
  return table;
}

// "time=value" per aggregated point.
std::vector<std::string> Aggregate(const std::vector<TPoints>& ASources, TStatisticMethod AStatistic,
                                   Ttlaopt AType = tlago_EqualTimeStamp, bool ABars = false,
                                   TAggregationTimeFilter AFilter = {}) {
  // Owns the source tables for the whole call, as columns holds plain pointers. Growing the vector
  // moves the unique_ptrs but not the tables, so pointers taken earlier stay valid.
  std::vector<std::unique_ptr<TGClass_Table>> tables;
  std::vector<const TGClass_Table*> columns;
  for (const TPoints& source : ASources) columns.push_back(tables.emplace_back(PointTable(source)).get());
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  AggregateTimeLinePoints(columns, AFilter, AStatistic, AType, ABars, *result);
  std::vector<std::string> points;
  // Reads the result in record order without sorting, so the expected lists also check the order
  // of the rows.
  for (std::int32_t i = 0; i < result->GetRecordCount(); ++i)
    points.push_back(result->GetRecord(i)->GetValue(0) + "=" + result->GetRecord(i)->GetValue(1));
  return points;
}

class TimeLineAggregationTest : public TChartTest {
 protected:
  TimeLineAggregationTest() : TChartTest("tlagg") {}
};

// The two share time stamp 1 only: equal time stamps give one row, all values give three.
const TPoints kFirst = {{"1", "10"}, {"2", "4"}};
const TPoints kSecond = {{"1", "3"}, {"3", "8"}};

TEST_F(TimeLineAggregationTest, EveryStatisticPerTimeStamp) {
  struct TCase {
    const char* Name;
    std::vector<TPoints> Sources;
    TStatisticMethod Statistic;
    Ttlaopt Type;
    std::vector<std::string> Expected;
  };
  // Values come out with six decimals, while the time text is passed on as it was. At time 1 the
  // sources hold 10 and 3: mean 6.5, difference 10 - 3 = 7. A source listed twice counts twice, so
  // the sum is 10 + 3 + 3 = 16. The even median averages the middle two of 1, 3, 5, 10, which
  // gives 4; of 3, 5, 10 the middle one is 5.
  const std::vector<TCase> cases = {
      {"equal time stamps only", {kFirst, kSecond}, tsm_Mean, tlago_EqualTimeStamp, {"1=6.500000"}},
      {"every time stamp, from the values present", {kFirst, kSecond}, tsm_Mean, tlago_AllValues,
       {"1=6.500000", "2=4.000000", "3=8.000000"}},
      {"difference in column order", {kFirst, kSecond}, tsm_Diff, tlago_EqualTimeStamp, {"1=7.000000"}},
      {"difference the other way round", {kSecond, kFirst}, tsm_Diff, tlago_EqualTimeStamp, {"1=-7.000000"}},
      {"sum", {kFirst, kSecond, kSecond}, tsm_Sum, tlago_EqualTimeStamp, {"1=16.000000"}},
      {"minimum", {kFirst, kSecond}, tsm_Min, tlago_EqualTimeStamp, {"1=3.000000"}},
      {"maximum", {kFirst, kSecond}, tsm_Max, tlago_EqualTimeStamp, {"1=10.000000"}},
      {"median of an even count", {kFirst, kSecond, {{"1", "5"}}, {{"1", "1"}}}, tsm_Median, tlago_EqualTimeStamp,
       {"1=4.000000"}},
      {"median of an odd count", {kFirst, kSecond, {{"1", "5"}}}, tsm_Median, tlago_EqualTimeStamp, {"1=5.000000"}},
      // Exact texts: the last of 8 decimals differs, so these are two time stamps.
      {"texts differing in the last decimal", {{{"43831.00000000", "1"}}, {{"43831.00000001", "2"}}}, tsm_Sum,
       tlago_AllValues, {"43831.00000000=1.000000", "43831.00000001=2.000000"}},
      {"the same texts match", {{{"43831.00000000", "1"}}, {{"43831.00000000", "2"}}}, tsm_Sum, tlago_EqualTimeStamp,
       {"43831.00000000=3.000000"}},
      {"sorted as numbers, not in first-appearance order", {{{"10", "1"}, {"9.5", "2"}}}, tsm_Mean, tlago_AllValues,
       {"9.5=2.000000", "10=1.000000"}},
      // A time-only point holds no value: the other column's value stands alone, or the row is
      // dropped where every source must have one.
      {"a point without a value, every time stamp", {{{"1", ""}}, {{"1", "2"}}}, tsm_Mean, tlago_AllValues,
       {"1=2.000000"}},
      {"a point without a value, equal time stamps", {{{"1", ""}}, {{"1", "2"}}}, tsm_Mean, tlago_EqualTimeStamp, {}},
      {"only points without values", {{{"1", ""}}}, tsm_Min, tlago_AllValues, {}},
      {"no sources", {}, tsm_Mean, tlago_AllValues, {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Aggregate(c.Sources, c.Statistic, c.Type), c.Expected) << c.Name;
}

TEST_F(TimeLineAggregationTest, StacksGiveOnePointPerLayer) {
  const TPoints one = {{"5", "1"}}, two = {{"5", "2"}}, three = {{"5", "3"}};
  struct TCase {
    const char* Name;
    std::vector<TPoints> Sources;
    Ttlaopt Type;
    bool Bars;
    std::vector<std::string> Expected;
  };
  // A time stamp that is kept yields one record per source, in source order. Running sums of 1, 2,
  // 3 are 1, 3, 6. With the middle source missing at 5 the layers are 1, 1 + 0 and 1 + 0 + 3; at 6
  // the first layer is 0 and the 9 carries on into the third. Under equal time stamps neither 5
  // nor 6 has all three sources, so nothing is left.
  const std::vector<TCase> cases = {
      {"running sums, bottom layer first", {one, two, three}, tlago_EqualTimeStamp, false,
       {"5=1.000000", "5=3.000000", "5=6.000000"}},
      {"bars keep their own values", {one, two, three}, tlago_EqualTimeStamp, true,
       {"5=1.000000", "5=2.000000", "5=3.000000"}},
      {"a missing layer counts 0 in its place", {one, {{"6", "9"}}, three}, tlago_AllValues, false,
       {"5=1.000000", "5=1.000000", "5=4.000000", "6=0.000000", "6=9.000000", "6=9.000000"}},
      {"a missing layer drops the time stamp", {one, {{"6", "9"}}, three}, tlago_EqualTimeStamp, false, {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Aggregate(c.Sources, tsm_Stack, c.Type, c.Bars), c.Expected) << c.Name;
}

TEST_F(TimeLineAggregationTest, TheTimeFilterHoldsItsBounds) {
  const TPoints points = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}};
  // The filter is a switch followed by its lower and upper bound, and both bounds belong to the
  // kept range: 2 and 3 stay.
  EXPECT_EQ(Aggregate({points}, tsm_Mean, tlago_AllValues, false, {true, 2, 3}),
            (std::vector<std::string>{"2=2.000000", "3=3.000000"}));
  // With the switch off the same bounds have no effect.
  EXPECT_EQ(Aggregate({points}, tsm_Mean, tlago_AllValues, false, {false, 2, 3}).size(), 4U);
}

}  // namespace
}  // namespace varnik
