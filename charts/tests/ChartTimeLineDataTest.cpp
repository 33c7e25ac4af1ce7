// The time line of one INVID from sample measurements on SQLite: the points, the time range
// with its bounds, empty values with and without time-only points, sample IDs.
#include "charts/ChartTimeLineData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/tests/support/DatedSampleDatabase.h"
#include "core/text/DateText.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/MeasurementStatistics.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"

namespace varnik {
namespace {

// Checks how the measurements of one INVID become rows of a result table. The fixture adds three
// dated samples; Points loads them into FList, runs CalcDataTimeLine and turns each row into a
// short text, so that a test compares whole lists. The tests vary the formula, the options, the
// range or the identifiers passed in. The last one takes the same samples through
// CalcYearStatistic and calls RegisterChartTimeLineData first, because the yearly table gets its
// time line from that registration.
constexpr std::string_view kInvid = "PRJ0010012PRB001";

// Samples are added out of date order, and their IDs differ from their days: sample 1 lies on the
// 3rd, sample 2 on the 1st. A missing sort or a mixed-up ID therefore shows in the expected rows.
// Sample 3 has a date but no value and feeds the cases on empty values.
class ChartTimeLineDataTest : public TDatedSampleDatabaseTest {
 protected:
  ChartTimeLineDataTest() : TDatedSampleDatabaseTest("charttl", kInvid) {
    Add(1, "03.03.2020", "7");
    Add(2, "01.03.2020", "8");
    Add(3, "02.03.2020", "");
  }

  // "day|value|sample ID" per point, the day of March 2020.
  std::vector<std::string> Points(std::string_view AFormula, TTimeLineCalculationOptions AOptions,
                                  bool AUseRange = false, double AStart = 0, double AEnd = 0) {
    const TStringList dataTypes({"MSD"});
    TStringList invids;
    invids.Add(std::string(kInvid));
    // The load has to precede the calculation, which is handed this same list.
    FList->LoadDataGraphic(kMeasurementListDatabaseName, invids, dataTypes, {}, "");
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    CalcDataTimeLine(*FList, FObject.get(), "", nullptr, tmofot_location, 9, kInvid, dataTypes, nullptr, AUseRange,
                     AStart, AEnd, AFormula, "", nullptr, nullptr, *result, AOptions);
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i) {
      const TGClass_Record& r = *result->GetRecord(i);
      TDateTimeParts parts;
      // A time that cannot be decoded appears as "?", so the comparison fails with a readable row
      // and the undefined day is not used.
      const bool dated = TryDecodeDateTime(r.GetValueReal(kTimeLineTimeColumn), parts);
      rows.push_back((dated ? std::to_string(parts.Day) : "?") + "|" + r.GetValue(kTimeLineValueColumn) + "|" +
                     r.GetValue(kTimeLineSampleIDColumn));
    }
    return rows;
  }

  // Owned by the fixture; the calculations get the bare pointer.
  std::unique_ptr<TGClass_VarnikObject> FObject = ObjectWithSamples({{std::string(kInvid), "", ""}});
};

// The sample of the 2nd decides most cases. Its empty value gives no row by default, "2||" with
// tlcop_AddNULLValuePoints, and with tlcop_NULLNumericToZero it enters the formula as 0, so 0 + 1
// gives "2|1.00000000|".
TEST_F(ChartTimeLineDataTest, OnePointPerMeasurementWithAValue) {
  struct TCase {
    const char* Name;
    const char* Formula;
    TTimeLineCalculationOptions Options;
    std::vector<std::string> Expected;
  };
  const std::vector<TCase> cases = {
      {"sorted by time", "$MSD:PH$", {tlcop_SortResultByTime}, {"1|8.00000000|", "3|7.00000000|"}},
      {"an empty value gives a time-only point", "$MSD:PH$", {tlcop_SortResultByTime, tlcop_AddNULLValuePoints},
       {"1|8.00000000|", "2||", "3|7.00000000|"}},
      {"sample IDs", "$MSD:PH$", {tlcop_SortResultByTime, tlcop_AddSMPIDs}, {"1|8.00000000|2", "3|7.00000000|1"}},
      {"a formula over an empty value without zeros", "$MSD:PH$ + 1", {tlcop_SortResultByTime},
       {"1|9.00000000|", "3|8.00000000|"}},
      {"a formula over an empty value with zeros", "$MSD:PH$ + 1", {tlcop_SortResultByTime, tlcop_NULLNumericToZero},
       {"1|9.00000000|", "2|1.00000000|", "3|8.00000000|"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Points(c.Formula, c.Options), c.Expected) << c.Name;
}

// Both bounds are inclusive: days 1 to 2 still hold the 8 of the 1st, days 2 to 3 still hold the 7
// of the 3rd. The empty sample of the 2nd lies in both ranges and adds no row.
TEST_F(ChartTimeLineDataTest, TheTimeRangeHoldsItsBounds) {
  EXPECT_EQ(Points("$MSD:PH$", {tlcop_SortResultByTime}, true, Day(1), Day(2)),
            std::vector<std::string>{"1|8.00000000|"});
  EXPECT_EQ(Points("$MSD:PH$", {tlcop_SortResultByTime}, true, Day(2), Day(3)),
            std::vector<std::string>{"3|7.00000000|"});
  EXPECT_TRUE(Points("$MSD:PH$", {}, true, Day(4), Day(9)).empty());
}

TEST_F(ChartTimeLineDataTest, NoPointsWithoutINVIDOrDataTypes) {
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  const TStringList none;
  CalcDataTimeLine(*FList, FObject.get(), "", nullptr, tmofot_location, 9, "", TStringList({"MSD"}), nullptr, false, 0,
                   0, "$MSD:PH$", "", nullptr, nullptr, *result, {});
  CalcDataTimeLine(*FList, FObject.get(), "", nullptr, tmofot_location, 9, kInvid, none, nullptr, false, 0, 0,
                   "$MSD:PH$", "", nullptr, nullptr, *result, {});
  EXPECT_EQ(result->GetRecordCount(), 0);
}

class TMarchStatistic final : public IReportYearStatistic {
 public:
  std::string Formula() const override { return "$MSD:PH$"; }
  std::int32_t StartMonth() const override { return 1; }
  bool YearCaptionJan() const override { return false; }
};

// The object lists' yearly table reads its time line through the registered slot.
TEST_F(ChartTimeLineDataTest, TheYearlyStatisticsReadTheTimeLine) {
  RegisterChartTimeLineData();
  const TStringList dataTypes({"MSD"});
  TStringList invids;
  invids.Add(std::string(kInvid));
  FList->LoadDataGraphic(kMeasurementListDatabaseName, invids, dataTypes, {}, "");
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  CalcYearStatistic(*FList, 9, invids, dataTypes, nullptr, TMarchStatistic(), *result);
  ASSERT_GT(result->GetRecordCount(), 0);
  const TGClass_Record& year = *result->GetRecord(0);
  // Column 0 holds the year and the months follow from January in column 1, so March is column 3.
  // Counting the empty sample as zero would give 15 / 3 = 5 there.
  EXPECT_EQ(year.GetValueInt(0), 2020);
  // March: the mean of 8 and 7; the empty value is no point.
  EXPECT_DOUBLE_EQ(year.GetValueReal(3), 7.5);
}

}  // namespace
}  // namespace varnik
