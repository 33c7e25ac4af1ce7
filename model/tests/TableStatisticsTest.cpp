// Tests of the field statistic, percentiles, statistic macros and the records around a date.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/util/Statistics.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStatistics.h"

namespace varnik {
namespace {

void ProvideStatisticsTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
}

// Measurement rows: the time stamp in fields 4 and 5 as the statistics expect.
constexpr std::int32_t kValue = 6;
// The indexes follow the AddField calls in MakeTable: four text fields at 0 to 3, date 4, time 5,
// then VAL, TXT and DAY. A field inserted there shifts all of them.
constexpr std::int32_t kText = 7;
constexpr std::int32_t kDate = 8;

// Turns a dotted date, with or without a time of day, into the number the results hold, so
// expected dates can be written like the table cells.
double Stamp(const char* dotted) { return DottedTextToDateTime(dotted); }

class TableStatisticsTest : public ::testing::Test {
 protected:
  TableStatisticsTest() { RegisterCoreClassesOnce(&ProvideStatisticsTestClasses); }

  // Text and DateValue have defaults, so rows that only test numbers can stop after the value.
  struct TRow {
    const char* Date;
    const char* Time;
    const char* Value;
    const char* Text = "";
    const char* DateValue = "";
  };

  static std::unique_ptr<TGClass_Table> MakeTable(const std::vector<TRow>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = table->GetFieldDefs();
    for (const char* name : {"INVID", "A", "B", "C"}) fields->AddField(name, "C", 16, 0);
    fields->AddField("SMPDATE", "D", 10, 0);
    fields->AddField("SMPTIME", "C", 5, 0);
    fields->AddField("VAL", "N", 20, 2);
    fields->AddField("TXT", "C", 20, 0);
    fields->AddField("DAY", "D", 10, 0);
    for (const TRow& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValue(4, row.Date);
      record->SetValue(5, row.Time);
      record->SetValue(kValue, row.Value);
      record->SetValue(kText, row.Text);
      record->SetValue(kDate, row.DateValue);
    }
    return table;
  }
};

TEST_F(TableStatisticsTest, FieldStatisticSkipsCodesAndDatesOnlyStampedValues) {
  // 5 on 1 May, -3 on 2 May, the code -99, an empty value, 7 without a date, 5 again on 3 May.
  const auto table = MakeTable({{"01.05.2020", "10:00", "5"},
                                {"02.05.2020", "", "-3"},
                                {"02.05.2020", "", "-99"},
                                {"02.05.2020", "", ""},
                                {"", "", "7"},
                                {"03.05.2020", "08:30", "5"}});
  struct TCase {
    const char* Name;
    bool AllowNegative;
    std::int32_t Exclude;  // record index, -1 none
    std::int32_t Count;
    double Min, Max, Sum;
    const char *FirstDate, *LastDate, *MinDate, *MaxDate;
    double First, Last;
  };
  // First case: the values 5, 3 (from -3), 7 and 5 count, giving 4 values and the sum 20, while
  // -99 is skipped. The maximum 7 has no date, so the maximum's date is that of the greatest dated
  // value, 5, at its first occurrence on 1 May. With negatives allowed -99 is an ordinary value: 5
  // - 3 - 99 + 7 + 5 = -85. Without record 0 the dated 5 of 3 May supplies the maximum's date.
  const std::vector<TCase> cases = {
      {"negatives taken absolute, codes skipped", false, -1, 4, 3, 7, 20, "01.05.2020 10:00", "03.05.2020 08:30",
       "02.05.2020", "01.05.2020 10:00", 5, 5},
      {"negatives allowed", true, -1, 5, -99, 7, -85, "01.05.2020 10:00", "03.05.2020 08:30", "02.05.2020",
       "01.05.2020 10:00", 5, 5},
      {"first record excluded", false, 0, 3, 3, 7, 15, "02.05.2020", "03.05.2020 08:30", "02.05.2020",
       "03.05.2020 08:30", 3, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSummaryStatisticResults results;
    // The record to leave out is given by pointer, and null means that all records take part.
    CalculateFieldStatistic(*table, kValue, c.AllowNegative, results,
                            c.Exclude < 0 ? nullptr : table->GetRecord(c.Exclude));
    EXPECT_EQ(results.Res_Count, c.Count);
    EXPECT_DOUBLE_EQ(results.Res_Min, c.Min);
    EXPECT_DOUBLE_EQ(results.Res_Max, c.Max);
    EXPECT_DOUBLE_EQ(results.Res_Sum, c.Sum);
    EXPECT_DOUBLE_EQ(results.FirstValueDate, Stamp(c.FirstDate));
    EXPECT_DOUBLE_EQ(results.LastValueDate, Stamp(c.LastDate));
    EXPECT_DOUBLE_EQ(results.MinValueDate, Stamp(c.MinDate));
    EXPECT_DOUBLE_EQ(results.MaxValueDate, Stamp(c.MaxDate));
    EXPECT_DOUBLE_EQ(results.FirstValue, c.First);
    EXPECT_DOUBLE_EQ(results.LastValue, c.Last);
  }
}

TEST_F(TableStatisticsTest, PercentileOfTheReadableValues) {
  // The unreadable "x" is skipped, so four values remain, stored unsorted; the function has to
  // order them itself.
  const auto four = MakeTable({{"", "", "3"}, {"", "", "1"}, {"", "", "x"}, {"", "", "4"}, {"", "", "2"}});
  const auto one = MakeTable({{"", "", "3"}, {"", "", ""}});
  struct TCase {
    const TGClass_Table* Table;
    double Percent;
    double Expected;
  };
  // p is the number of values times percent / 100. A whole p averages the p-th and the following
  // value: 50 percent of 4 values gives p = 2 and (2 + 3) / 2 = 2.5. Otherwise p is rounded to a
  // rank. The 0 returned for invalid input looks the same as a true percentile of 0.
  const std::vector<TCase> cases = {
      {four.get(), 50, 2.5},   // p = 2: mean of the 2nd and 3rd value
      {four.get(), 25, 1.5},   // p = 1
      {four.get(), 60, 2},     // p = 2.4: rank 2
      {four.get(), 62.5, 2},   // p = 2.5: rank rounds half to even
      {four.get(), 87.5, 4},   // p = 3.5: rank 4
      {four.get(), 10, 1},     // rank 0 is clamped to the minimum (core's mend)
      {four.get(), 100, 4},    // k = n gives the maximum (core's mend)
      {four.get(), 101, 0},    // outside 0..100
      {one.get(), 50, 0},      // fewer than two values
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Percent);
    EXPECT_DOUBLE_EQ(CalculatePercentil(*c.Table, kValue, c.Percent), c.Expected);
  }
}

TEST_F(TableStatisticsTest, StatisticMacroTexts) {
  const auto table = MakeTable({{"01.05.2020", "", "2", "first", "24.12.2019"},
                                {"02.05.2020", "", "6", "middle", ""},
                                {"03.05.2020", "", "4", "last", "31.01.2021"}});
  const auto empty = MakeTable({});
  // The three definitions belong to the filled table but are also passed along with the empty one;
  // the function takes definition and index as separate arguments.
  const TGClass_FieldDef& value = *table->GetFieldDefs()->FieldDef(kValue);
  const TGClass_FieldDef& text = *table->GetFieldDefs()->FieldDef(kText);
  const TGClass_FieldDef& date = *table->GetFieldDefs()->FieldDef(kDate);
  struct TCase {
    const TGClass_Table* Table;
    const TGClass_FieldDef* Field;
    std::int32_t Index;
    const char* Name;
    const char* Format;
    const char* Expected;
  };
  // Names are matched ignoring case, and an unknown one such as MEDIAN gives an empty text.
  // Numbers show the two decimals of VAL, while COUNT has none. LAST is 4, the value of the latest
  // date, not the greatest. PERCENTIL reads its percentage from the format: 50 percent of 3 values
  // is p = 1.5, rank 2, value 4. It rejects 100, which CalculatePercentil accepts. On an empty
  // table COUNT still gives 0. In a date format the slash comes out as a dot.
  const std::vector<TCase> cases = {
      {table.get(), &value, kValue, "MIN", "", "2.00"},
      {table.get(), &value, kValue, "max", "", "6.00"},
      {table.get(), &value, kValue, "Mean", "", "4.00"},
      {table.get(), &value, kValue, "SUM", "", "12.00"},
      {table.get(), &value, kValue, "COUNT", "", "3"},
      {table.get(), &value, kValue, "FIRST", "", "2.00"},
      {table.get(), &value, kValue, "LAST", "", "4.00"},
      {table.get(), &value, kValue, "MAXDATE", "", "02.05.2020"},
      {table.get(), &value, kValue, "FIRSTDATE", "yyyy-mm-dd", "2020-05-01"},
      {table.get(), &value, kValue, "MEDIAN", "", ""},
      {table.get(), &value, kValue, "PERCENTIL", "50", "4.00"},
      {table.get(), &value, kValue, "PERCENTIL", "100", ""},
      {table.get(), &value, kValue, "PERCENTIL", "abc", ""},
      {table.get(), &text, kText, "FIRST", "", "first"},
      {table.get(), &text, kText, "LAST", "", "last"},
      {table.get(), &text, kText, "MIN", "", ""},
      {table.get(), &date, kDate, "FIRST", "", "24.12.2019"},
      {table.get(), &date, kDate, "LAST", "dd/mm/yyyy", "31.01.2021"},
      {empty.get(), &value, kValue, "COUNT", "", "0"},
      {empty.get(), &value, kValue, "MIN", "", ""},
      {empty.get(), &value, kValue, "PERCENTIL", "50", ""},
      {empty.get(), &text, kText, "FIRST", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Format);
    EXPECT_EQ(CalculateStatisticMacro(*c.Table, *c.Field, c.Index, c.Name, c.Format, nullptr), c.Expected);
  }
  // The excluded record plays no part in the numbers.
  EXPECT_EQ(CalculateStatisticMacro(*table, value, kValue, "MAX", "", table->GetRecord(1)), "4.00");
}

TEST_F(TableStatisticsTest, BoundRecordsAroundADate) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"INVID", "SMPDATE", "SMPTIME"}) table->GetFieldDefs()->AddField(name, "C", 16, 0);
  // Date and time are fields 1 and 2 here, directly behind INVID. Records 2 and 3 carry the same
  // time stamp on purpose, to settle which of two equal records is taken.
  const std::vector<std::vector<const char*>> rows = {
      {"A", "01.05.2020", "10:00"}, {"B", "02.05.2020", "09:00"}, {"A", "02.05.2020", "10:00"},
      {"A", "02.05.2020", "10:00"}, {"A", "03.05.2020", ""},      {"A", "04.05.2020", ""}};
  for (const auto& row : rows) {
    TGClass_Record* record = table->AppendRecord();
    for (std::int32_t i = 0; i < 3; ++i) record->SetValue(i, row[static_cast<std::size_t>(i)]);
  }
  struct TCase {
    const char* Search;
    const char* INVID;
    std::int32_t Before, Exact, After;  // record indexes, -1 null
  };
  // For 09:30 the first of the two equal records, 2, is the next later one, whereas an exact hit
  // takes the last, 3. Record 1 lies closer in time but belongs to B and is passed over. A side
  // without a record is null.
  const std::vector<TCase> cases = {
      {"02.05.2020 10:00", "A", 0, 3, 4},  // the last earlier, the last exact, the first later
      {"02.05.2020 09:30", "A", 0, -1, 2},
      {"02.05.2020 09:00", "B", -1, 1, -1},
      {"30.04.2020", "A", -1, -1, 0},
      {"05.05.2020", "A", 5, -1, -1},
      {"02.05.2020 10:00", "a", -1, -1, -1},  // the INVID compares exactly
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Search) + " " + c.INVID);
    // All three pointers start on a real record, so a null result must have been written by the
    // call.
    TGClass_Record* before = table->GetRecord(0);
    TGClass_Record* exact = before;
    TGClass_Record* after = before;
    FindBoundRecords(*table, Stamp(c.Search), c.INVID, before, exact, after);
    const auto at = [&](std::int32_t index) { return index < 0 ? nullptr : table->GetRecord(index); };
    EXPECT_EQ(before, at(c.Before));
    EXPECT_EQ(exact, at(c.Exact));
    EXPECT_EQ(after, at(c.After));
  }
}

// Samples of one time stamp form a group under the first one's ID; with names only samples of
// the same name do. A group's entry finds its records again, the first exact ID match each.
TEST_F(TableStatisticsTest, SamplesOfOneTimeStampAreGrouped) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"SMPID", "SMPNAME", "SMPDATE", "SMPTIME"}) table->GetFieldDefs()->AddField(name, "C", 16, 0);
  const std::vector<std::vector<const char*>> rows = {
      {"1", "GW1", "01.05.2020", "10:00"}, {"2", "GW2", "01.05.2020", "10:00"}, {"3", "GW1", "01.05.2020", "11:00"},
      {"4", "GW1", "01.05.2020", "10:00"}, {"5", "GW2", "01.05.2020", "11:00"}, {"6", "GW1", "02.05.2020", ""}};
  for (const auto& row : rows) {
    TGClass_Record* record = table->AppendRecord();
    for (std::int32_t i = 0; i < 4; ++i) record->SetValue(i, row[static_cast<std::size_t>(i)]);
  }
  struct TCase {
    bool UseSmpName;
    std::vector<std::string> List, Names;
  };
  // By time stamp alone, samples 1, 2 and 4 share 10:00 and 3 and 5 share 11:00; sample 6 is alone
  // and is not listed. With names only 1 and 4 agree in both name and time. An entry joins the IDs
  // with a bar, and its text has the name, empty in the first case but still followed by the
  // blank, then the time stamp, a tab and the number of samples.
  const std::vector<TCase> cases = {
      {false, {"1|2|4", "3|5"}, {" 01.05.2020 10:00\t(3)", " 01.05.2020 11:00\t(2)"}},
      {true, {"1|4"}, {"GW1 01.05.2020 10:00\t(2)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.UseSmpName);
    TStringList list, names;
    // The old entry must be gone afterwards: the function clears the list before filling it.
    list.Add("stale");
    FindMultipleMesRecords(*table, list, names, c.UseSmpName);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), c.List);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), c.Names);
  }
  std::vector<TGClass_Record*> records;
  // The records come in the order of the IDs in the text, not in table order, and the unknown ID 9
  // is left out without a null entry.
  GetMultipleMesRecords(*table, "4|1|9", records);
  EXPECT_EQ(records, (std::vector<TGClass_Record*>{table->GetRecord(3), table->GetRecord(0)}));

  auto empty = TG_Varnik::CreateRoot<TGClass_Table>();
  TStringList list, names;
  list.Add("stale");
  // The list is cleared even when there are no records to group, so no result of an earlier call
  // can remain.
  FindMultipleMesRecords(*empty, list, names, false);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace varnik
