// Tests of the statistics per time period and of the table prepared for a calculation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStatistics.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

// Series rows: date-time in 0, value in 1; result columns mean 2, sum 3, min 4, min date 5,
// max 6, max date 7, median 8.
class TableTimeStatisticTest : public ::testing::Test {
 protected:
  // The class registry is shared by the whole test program, so the fixture registers its classes
  // through a once-only helper instead of on its own.
  TableTimeStatisticTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // Builds a table with all nine columns but fills only date and value. An empty list yields a
  // table with fields and no records, which Run uses as its empty result.
  static std::unique_ptr<TGClass_Table> MakeSeries(const std::vector<std::pair<const char*, const char*>>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = table->GetFieldDefs();
    // The date is kept as a real number with 8 decimals, not as text; therefore the rows are
    // written with SetValueReal and the keys are read back with GetValueReal.
    fields->AddField("DATE", "N", 20, 8);
    for (const char* name : {"VAL", "MEAN", "SUM", "MIN", "MINDATE", "MAX", "MAXDATE", "MEDIAN"})
      fields->AddField(name, "C", 30, 0);
    for (const auto& [date, value] : rows) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValueReal(0, DottedTextToDateTime(date), 8);
      record->SetValue(1, value);
    }
    return table;
  }

  // Series and result share one column layout, so the column numbers 0 to 8 passed on fit both
  // tables: 0 and 1 are date and value, the rest receive the statistics in the order mean to
  // median.
  static std::unique_ptr<TGClass_Table> Run(const TGClass_Table& series, TTimeRange range, TTimeRangePos pos,
                                            int startMonth) {
    auto result = MakeSeries({});
    CalculateTimeStatistic(series, {tsm_Mean, tsm_Sum, tsm_Min, tsm_Max, tsm_Median}, range, pos, startMonth,
                           *result, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    return result;
  }
};

TEST_F(TableTimeStatisticTest, PeriodsWithTheirKeysAndStatistics) {
  // The third of May holds 2, 1 and 6: sum 9, mean 9 / 3 = 3, and 1, 2, 6 sorted gives the median
  // 2. The fourth holds 5 twice. All five together give 19, 19 / 5 = 3.8 and, from 1, 2, 5, 5, 6,
  // the median 5.
  const auto days = MakeSeries({{"03.05.2020 08:00", "2"}, {"03.05.2020 10:00", "1"}, {"03.05.2020 11:00", "6"},
                                {"04.05.2020 09:00", "5"}, {"04.05.2020 19:00", "5"}});
  struct TCase {
    const char* Name;
    TTimeRange Range;
    TTimeRangePos Pos;
    int StartMonth;
    std::vector<std::vector<std::string>> Expected;  // key, mean, sum, min, min date, max, max date, median
  };
  // The dates of the extremes are compared as text, so the expected text is read from the series
  // itself: record 1 holds the minimum 1, record 2 the maximum 6.
  const std::string may3 = days->GetRecord(1)->GetValue(0);
  const std::string may3Max = days->GetRecord(2)->GetValue(0);
  // Where an extreme occurs more than once, its date column holds the number of occurrences
  // instead of a date: two values of 5 give "2 x" for minimum and maximum alike.
  const std::vector<TCase> cases = {
      {"days at their middle", tiaxrt_days, tiaxp_middle, 0,
       {{"03.05.2020 12:00", "3", "9", "1", may3, "6", may3Max, "2"},
        {"04.05.2020 12:00", "5", "10", "5", "2 x", "5", "2 x", "5"}}},
      {"months at their beginning", tiaxrt_months, tiaxp_begin, 0,
       {{"01.05.2020", "3.8", "19", "1", may3, "6", may3Max, "5"}}},
      {"one group over all years", tiaxrt_allyears, tiaxp_begin, 0,
       {{"", "3.8", "19", "1", may3, "6", may3Max, "5"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto result = Run(*days, c.Range, c.Pos, c.StartMonth);
    ASSERT_EQ(result->GetRecordCount(), static_cast<std::int32_t>(c.Expected.size()));
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i) {
      const std::vector<std::string>& e = c.Expected[i];
      // An empty key stands for a group that spans the years and so has no date of its own; its
      // key column must read as 0.
      const double key = e[0].empty() ? 0 : DottedTextToDateTime(e[0]);
      EXPECT_NEAR(result->GetRecord(i)->GetValueReal(0), key, 1e-7);
      // Expected has no entry for the value column 1, so result column n is found at index n - 1,
      // for example the median of column 8 at index 7. Columns 5 and 7 are texts; the others are
      // compared as numbers.
      for (std::int32_t column = 2; column <= 8; ++column) {
        const double expectedNumber = std::atof(e[column - 1].c_str());
        if (column == 5 || column == 7)
          EXPECT_EQ(result->GetRecord(i)->GetValue(column), e[column - 1]) << column;
        else
          EXPECT_NEAR(result->GetRecord(i)->GetValueReal(column), expectedNumber, 1e-7) << column;
      }
    }
  }
}

TEST_F(TableTimeStatisticTest, StatisticYearsFollowTheStartMonth) {
  // With the year starting in October, February 2020 and November 2019 share the year 2019.
  const auto series = MakeSeries({{"15.11.2019", "1"}, {"10.02.2020", "3"}, {"20.10.2020", "7"}});
  struct TCase {
    const char* Name;
    TTimeRange Range;
    int StartMonth;
    std::vector<std::pair<const char*, double>> Expected;  // key, mean
  };
  // October to March is the first half-year here, so all three rows fall into it: 11 / 3 over all
  // years. For a single month the start month names the month itself, and only the February value
  // 3 is left.
  const std::vector<TCase> cases = {
      {"years from October", tiaxrt_years, 10, {{"01.01.2019", 2}, {"01.01.2020", 7}}},
      {"calendar years", tiaxrt_years, 0, {{"01.01.2019", 1}, {"01.01.2020", 5}}},
      {"half-years from October", tiaxrt_halfyears, 10, {{"01.01.2019", 2}, {"01.01.2020", 7}}},
      {"first half-year of every statistic year", tiaxrt_singlehalfyear, 10, {{"", 11.0 / 3}}},
      {"single month February", tiaxrt_singlemonth, 2, {{"", 3}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto result = Run(*series, c.Range, tiaxp_begin, c.StartMonth);
    ASSERT_EQ(result->GetRecordCount(), static_cast<std::int32_t>(c.Expected.size()));
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i) {
      const double key = *c.Expected[i].first ? DottedTextToDateTime(c.Expected[i].first) : 0;
      EXPECT_NEAR(result->GetRecord(i)->GetValueReal(0), key, 1e-7);
      EXPECT_NEAR(result->GetRecord(i)->GetValueReal(2), c.Expected[i].second, 1e-7);
    }
  }
  // Weeks begin on Monday: Wednesday 6 May 2020 belongs to Monday 4 May.
  const auto week = Run(*MakeSeries({{"06.05.2020 15:00", "1"}}), tiaxrt_weeks, tiaxp_begin, 0);
  EXPECT_DOUBLE_EQ(week->GetRecord(0)->GetValueReal(0), DottedTextToDateTime("04.05.2020"));
  // A series without rows produces no period at all, not one empty group.
  EXPECT_EQ(Run(*MakeSeries({}), tiaxrt_days, tiaxp_begin, 0)->GetRecordCount(), 0);
}

TEST_F(TableTimeStatisticTest, PreparedCopyKeepsListedRowsAndAppliesSelectors) {
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  source->GetFieldDefs()->AddField("INVID", "C", 16, 0);
  source->GetFieldDefs()->AddField("VAL", "N", 10, 2);
  for (const char* invid : {"P1", "P2", "P3", "P2"}) {
    TGClass_Record* record = source->AppendRecord();
    record->SetValue(0, invid);
    // Each value is the running number of its row, so the values found in a copy tell which source
    // rows were kept. P2 occurs in rows 2 and 4.
    record->SetValue(1, std::to_string(source->GetRecordCount()));
  }
  const TStringList list({"P2", "P3"});
  struct TCase {
    const char* Name;
    std::int32_t Kind;
    std::string LocationINVID;
    std::vector<std::string> Selectors;
    std::vector<std::string> Values;
  };
  // Kinds 8 and 9 are filtered row by row; the selector then works on what is left, so "%last"
  // picks row 4 out of 2, 3, 4. Kind 1 is kept or dropped whole by the location: P3 is listed, so
  // even the row of P1 stays. Kind 2 ignores the list.
  const std::vector<TCase> cases = {
      {"samples by their own INVID", 9, "", {}, {"2", "3", "4"}},
      {"then the selectors in order", 8, "", {"%last"}, {"4"}},
      {"general data by the location", 1, "P9", {}, {}},
      {"general data of a listed location", 1, "P3", {}, {"1", "2", "3", "4"}},
      {"other kinds stay", 2, "", {}, {"1", "2", "3", "4"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    source->GetTableStructure()->GetDescription()->SetTab_Type(c.Kind);
    // Each case fills a new table, so no rows of an earlier case can be counted.
    TGClass_Table copy;
    PrepareDataForCalulation(copy, *source, &list, c.LocationINVID, c.Selectors);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < copy.GetRecordCount(); ++i) values.push_back(copy.GetRecord(i)->GetValue(1));
    EXPECT_EQ(values, c.Values);
    // The next case reads the same source, so the preparation must filter the copy and leave the
    // source at its four rows.
    EXPECT_EQ(source->GetRecordCount(), 4);
  }
}

}  // namespace
}  // namespace varnik
