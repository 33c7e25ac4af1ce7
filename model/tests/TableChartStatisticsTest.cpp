// Tests of the parameter and range statistics of a series table and of its curve points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Statistics.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStatistics.h"

namespace varnik {
namespace {

// Passed by address to RegisterCoreClassesOnce in the fixture's constructor, which runs before
// each test body and so before MakePoints creates its first table.
void ProvideChartStatisticsTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
}

// As the X of a test point it stands for a record without an x value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Flag defaults to 0, so most points can be written as a pair of x and y.
struct TPoint {
  double X;
  double Y;
  std::int32_t Flag = 0;
};

// Builds a table of five text fields, where index 0 is x, 1 is y and 4 is the flag, the indexes
// the tests pass on and read back. An empty list gives a table with fields but no records, which
// also serves as the output table for curve points.
std::unique_ptr<TGClass_Table> MakePoints(const std::vector<TPoint>& points) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs* fields = table->GetFieldDefs();
  for (const char* name : {"X", "Y", "LABEL", "C3", "FLAG"}) fields->AddField(name, "C", 30, 0);
  for (const TPoint& point : points) {
    TGClass_Record* record = table->AppendRecord();
    // For NaN the field is left unset, and reading it as a real number then gives NaN again, as
    // the selection test expects.
    if (!std::isnan(point.X)) record->SetValueReal(0, point.X, 6);
    record->SetValueReal(1, point.Y, 6);
    record->SetValueInt(4, point.Flag);
  }
  return table;
}

// Device x = 1000 x, device y = 500 - 100 y: y(0) = 500, so the mirrored y is 500 + 100 y.
class TTestWorld final : public ICurvePointsWorld {
 public:
  // Rounds instead of cutting off, so a product that lands just below a whole number still gives
  // that number.
  std::int32_t ConWX(double X) const override { return static_cast<std::int32_t>(std::lround(X * 1000)); }
  // A y of 2 gives 300, which is 200 above the zero line at 500; the mirrored value in the
  // expectations is 700, 200 on the other side.
  std::int32_t ConWY(double Y) const override { return static_cast<std::int32_t>(std::lround(500 - Y * 100)); }
};

// Output records as (device y, device x, flag).
std::vector<std::vector<std::int32_t>> CurveOf(const TGClass_Table& out) {
  // Field 0 of an output record is the device y and field 1 the device x, the reverse of the input
  // table. Fields 2 and 3 are left out of the comparison.
  std::vector<std::vector<std::int32_t>> rows;
  for (std::int32_t i = 0; i < out.GetRecordCount(); ++i) {
    const TGClass_Record* r = out.GetRecord(i);
    rows.push_back({r->GetValueInt(0), r->GetValueInt(1), r->GetValueInt(4)});
  }
  return rows;
}

class TableChartStatisticsTest : public ::testing::Test {
 protected:
  TableChartStatisticsTest() { RegisterCoreClassesOnce(&ProvideChartStatisticsTestClasses); }
};

TEST_F(TableChartStatisticsTest, ParameterStatisticWidensTheGlobalRangeToFirstAndLastX) {
  // The middle record has the smallest x, so taking the first x and taking the minimum give
  // different results.
  const auto table = MakePoints({{3, 2}, {1, 4}, {5, 9}});
  TSummaryStatisticResults results;
  // A leftover count that must be replaced, not added to.
  results.Res_Count = 99;
  double globalMin = 2, globalMax = 4;
  CalculateParameterStatistic(*table, 0, 1, results, globalMin, globalMax);
  EXPECT_EQ(results.Res_Count, 3);
  EXPECT_DOUBLE_EQ(results.Res_Sum, 15);
  EXPECT_DOUBLE_EQ(results.SerieMinX, 3);  // the first record's x, not the smallest
  EXPECT_DOUBLE_EQ(results.SerieMaxX, 5);
  // The first x of 3 lies inside the range from 2 to 4 and leaves the minimum alone; the last x of
  // 5 moves the maximum. The x of 1 in the middle has no influence.
  EXPECT_DOUBLE_EQ(globalMin, 2);
  EXPECT_DOUBLE_EQ(globalMax, 5);
  EXPECT_EQ(results.WeightedAvarageX, (TGD_ValueArray{3, 1, 5}));

  const auto empty = MakePoints({});
  CalculateParameterStatistic(*empty, 0, 1, results, globalMin, globalMax);
  EXPECT_EQ(results.Res_Count, 0);  // reset, nothing more
  EXPECT_DOUBLE_EQ(globalMax, 5);
}

TEST_F(TableChartStatisticsTest, RangeStatisticUsesTheNormalisedRangeWithBothEnds) {
  // The records outside 0 to 1, and the one without x, carry a y of 100, so counting any of them
  // would show in the sum of 1 + 2 + 3 = 6 and in the maximum of 3.
  const auto table = MakePoints({{-0.1, 100}, {0, 1}, {0.5, 2}, {1, 3}, {1.01, 100}, {kNaN, 100}});
  struct TCase {
    bool UseNormValues;
    std::int32_t Used;
    double Sum;
  };
  // Without normalised values all six records count, the one without x included. The sum of 0 in
  // that row is not compared.
  for (const TCase& c : {TCase{true, 3, 6}, TCase{false, 6, 0}}) {
    TSummaryStatisticResults results;
    EXPECT_EQ(CalculateRangeStatistic(*table, 0, 1, results, c.UseNormValues), c.Used) << c.UseNormValues;
    if (c.UseNormValues) {
      EXPECT_DOUBLE_EQ(results.Res_Sum, c.Sum);
      EXPECT_DOUBLE_EQ(results.Res_Max, 3);
    }
  }
  const auto outside = MakePoints({{2, 5}});
  TSummaryStatisticResults results;
  results.Res_Sum = 42;
  EXPECT_EQ(CalculateRangeStatistic(*outside, 0, 1, results, true), 0);
  EXPECT_DOUBLE_EQ(results.Res_Sum, 0);  // reset also when no record is used
}

TEST_F(TableChartStatisticsTest, CurvePointsClipMirrorAndStep) {
  const TTestWorld world;
  struct TCase {
    const char* Name;
    std::vector<TPoint> Points;
    bool Stair, ToEnd;
    std::vector<std::vector<std::int32_t>> Expected;
  };
  // Crossings are interpolated: from (-1, 0) to (1, 2) the line meets x = 0 at y = 1, giving 600
  // at 0. From (0.5, 0) to (1.5, 2) it meets x = 1 at y = 1, and the later point at 0.7 is
  // dropped. A stair first goes sideways at the old y, so (0, 1) to (0.5, 2) adds 600 at 500
  // before 700 at 500; after flag 1 this step is left out.
  const std::vector<TCase> cases = {
      {"inside points, mirrored y", {{0, 1}, {0.5, 2}}, false, false, {{600, 0, 0}, {700, 500, 0}}},
      {"start crossing from a negative x", {{-1, 0}, {1, 2}}, false, false, {{600, 0, 0}, {700, 1000, 0}}},
      {"first inside point after an outside one", {{-0.5, 0}, {0.5, 2}}, false, false,
       {{600, 0, 0}, {700, 500, 0}}},
      {"x beyond 1 ends the curve at its crossing", {{0.5, 0}, {1.5, 2}, {0.7, 0}}, false, false,
       {{500, 500, 0}, {600, 1000, 0}}},
      {"NaN and negative x draw nothing", {{kNaN, 1}, {-2, 1}}, false, true, {}},
      {"carried to the chart end", {{0, 1}, {0.5, 2}}, false, true, {{600, 0, 0}, {700, 500, 0}, {700, 1000, 0}}},
      {"no carry after reaching 1", {{0, 1}, {1, 2}}, false, true, {{600, 0, 0}, {700, 1000, 0}}},
      {"stairs after flag 0", {{0, 1}, {0.5, 2, 1}, {0.8, 3}}, true, false,
       {{600, 0, 0}, {600, 500, 0}, {700, 500, 1}, {800, 800, 0}}},
      {"a break point gives its flag to the step", {{0, 1}, {0.5, 2, 2}}, true, false,
       {{600, 0, 0}, {600, 500, 2}, {700, 500, 0}}},
      {"at x = 1 only the step arrives", {{0, 1}, {1, 2}}, true, false, {{600, 0, 0}, {600, 1000, 0}}},
  };
  for (const TCase& c : cases) {
    const auto table = MakePoints(c.Points);
    const auto out = MakePoints({});
    CalculateCurvePoints(*table, world, *out, c.Stair, c.ToEnd);
    EXPECT_EQ(CurveOf(*out), c.Expected) << c.Name;
  }
}

// The runs of records whose gap to the next lies within the bounds stay, each ending with 1 in
// field 4; a lone record goes. Records as (x, flag after the selection).
TEST_F(TableChartStatisticsTest, SelectionByFrequencyKeepsRunsAndMarksTheirEnds) {
  struct TCase {
    const char* Name;
    std::vector<double> Days;
    bool GreaterEqual;
    double Start;
    bool LessEqual;
    double Stop;
    std::vector<std::pair<double, std::int32_t>> Kept;
  };
  // First row: the gaps are 0.5, 1.5, 3, 15 and 1. Those above 1 and up to 10 are 1.5 and 3, so
  // 0.5, 2 and 5 stay and 5 gets the mark. The gap of exactly 1 before 21 fails the strict bound,
  // so 20 and 21 go.
  const TCase cases[] = {
      {"lone points go", {0, 0.5, 2, 5, 20, 21}, false, 1, true, 10, {{0.5, 0}, {2, 0}, {5, 1}}},
      {"bounds included", {0, 1, 11, 30}, true, 1, true, 10, {{0, 0}, {1, 0}, {11, 1}}},
      {"bounds excluded", {0, 1, 3, 5, 15}, false, 1, false, 10, {{1, 0}, {3, 0}, {5, 1}}},
      {"two runs", {0, 1, 2, 9, 10}, true, 1, true, 1, {{0, 0}, {1, 0}, {2, 1}, {9, 0}, {10, 1}}},
      {"a missing time stamp passes", {0, kNaN, 50, 100}, true, 1, true, 2, {{0, 0}, {kNaN, 0}, {50, 1}}},
      {"one point", {3}, true, 0, true, 100, {}},
      {"no points", {}, true, 0, true, 100, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TPoint> points;
    for (double day : c.Days) points.push_back({day, 7});
    const auto table = MakePoints(points);
    SelectByMesFrequency(*table, 0, c.GreaterEqual, c.Start, c.LessEqual, c.Stop);
    // Ends the test on a wrong number of records, as the loop below reads the table by the index
    // of Kept.
    ASSERT_EQ(table->GetRecordCount(), static_cast<std::int32_t>(c.Kept.size()));
    for (std::size_t i = 0; i < c.Kept.size(); ++i) {
      const TGClass_Record& record = *table->GetRecord(static_cast<std::int32_t>(i));
      const double x = record.GetValueReal(0);
      // NaN is not equal to itself, so a record without x needs its own test on both sides.
      EXPECT_TRUE(x == c.Kept[i].first || (std::isnan(x) && std::isnan(c.Kept[i].first))) << i;
      EXPECT_EQ(record.GetValueInt(4), c.Kept[i].second) << i;
      // Every point was given a y of 7, so this shows that the selection leaves the other values
      // of a kept record alone.
      EXPECT_EQ(record.GetValueReal(1), 7) << i;
    }
  }
}

}  // namespace
}  // namespace varnik
