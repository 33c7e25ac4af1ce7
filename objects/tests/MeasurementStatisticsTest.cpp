// Statistics of object lists and the statistic and unit macros of graphic texts on SQLite: the
// year table from a test time line, master-data statistics through a test report statistic,
// and text macros over the measurements of an object's samples.
#include "objects/measurements/MeasurementStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "core/text/DateText.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementTexts.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"

namespace varnik {
namespace {

// Points of a test time line: (date, value) per INVID.
class TTestTimeLine final : public IDataTimeLineSource {
 public:
  // The dates are kept as plain character pointers, so they must outlive the source; the tests
  // pass string literals.
  explicit TTestTimeLine(std::vector<std::pair<const char*, double>> APoints) : FPoints(std::move(APoints)) {}
  // Ignores the list, the formula and the INVIDs and returns the fixed points. It appends records
  // only, so the result table must already have the date in column 0 and the value in column 1.
  void CalcDataTimeLine(TGClass_MesdataInvidList&, std::string_view, std::uint8_t, std::string_view,
                        const TStringList&, const TGClass_PreSelection*, std::string_view,
                        TGClass_Table& ResultTable) override {
    for (const auto& [date, value] : FPoints) {
      TGClass_Record* record = ResultTable.AppendRecord();
      record->SetValueReal(0, DottedTextToDateTime(date), 8);
      record->SetValueReal(1, value, 8);
    }
  }

 private:
  std::vector<std::pair<const char*, double>> FPoints;
};

// The formula is fixed, while the start month and the caption rule vary, since these two decide
// how points fall into years and how the years are named.
class TTestYearStatistic final : public IReportYearStatistic {
 public:
  TTestYearStatistic(std::int32_t AStartMonth, bool ACaptionJan) : FStartMonth(AStartMonth), FCaptionJan(ACaptionJan) {}
  std::string Formula() const override { return "$MSD:PH$"; }
  std::int32_t StartMonth() const override { return FStartMonth; }
  bool YearCaptionJan() const override { return FCaptionJan; }

 private:
  std::int32_t FStartMonth;
  bool FCaptionJan;
};

// Records what the statistics hand it: one line per WriteResults with the values summed up
// since the last clear and the master record's first value.
class TTestReportStatistic final : public IReportStatistic {
 public:
  // The field name must match the table that is summed: "VAL" for the hand-made tables, "MSD:PH"
  // for loaded measurements, whose fields carry the type as prefix.
  explicit TTestReportStatistic(bool AMerge, std::string AField = "VAL") : FMerge(AMerge), FField(std::move(AField)) {}
  std::int32_t GetParamCount() const override { return 1; }
  bool MergeMethod() const override { return FMerge; }
  // Returns the index of the one field it appends. With the three fields of ValueTable already
  // present this is 3, the fourth column.
  std::int32_t PrepareStatisticFields(TGClass_Table& AResultTable) override {
    AppendCalculatedFields(*AResultTable.GetFieldDefs());
    return AResultTable.GetFieldDefs()->FieldCount() - 1;
  }
  void AppendCalculatedFields(TGClass_FieldDefs& AFieldDefs) override { AFieldDefs.AddField("%MESPARAMSUM", "C", 20, 0); }
  void ClearParameterRunTimeValues() override { FSum = 0; }
  // Has to run before any values are appended, because the column is -1 until then.
  void PrepareStatParams(const TGClass_FieldDefs& AFieldDefs) override { FColumn = AFieldDefs.FindFieldIndex(FField); }
  // Adds to the running sum without resetting it, so several tables handed over between two clears
  // end up in one result. This is what makes a merged statistic visible.
  void AppendValuesFromTable(const TGClass_Table& ATable) override {
    for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) FSum += ATable.GetRecord(i)->GetValueReal(FColumn);
  }
  // A line reads "sum|first value of the master record", with the sum cut to a whole number, or
  // "none" when no master record is passed. The result row is written too, at the column the
  // caller names.
  void WriteResults(TGClass_Table& AResultTable, const TGClass_Table&, const TGClass_Record* AStammDS,
                    std::int32_t AStatStart) override {
    Writes.push_back(std::to_string(static_cast<int>(FSum)) + "|" + (AStammDS ? AStammDS->GetValue(0) : "none"));
    AResultTable.AppendRecord()->SetValue(AStatStart, std::to_string(FSum));
  }
  std::vector<std::string> Writes;

 private:
  bool FMerge;
  std::string FField;
  double FSum = 0;
  std::int32_t FColumn = -1;
};

class MeasurementStatisticsTest : public TMeasurementSampleDatabaseTest {
 protected:
  MeasurementStatisticsTest() : TMeasurementSampleDatabaseTest("liststatistics") {}
  // The time line source is registered globally, not per test. Without this reset the test that
  // expects an empty year table could still find the points of another test.
  ~MeasurementStatisticsTest() override { RegisterDataTimeLineSource(nullptr); }

  // The text is taken by value because MakeGrfText replaces the macros in place; the changed copy
  // is returned.
  std::string Text(TGClass_VarnikObject* object, const TGClass_Table* table, std::string text, bool rtf = false,
                   std::string_view invid = "") {
    MakeGrfText(*FList, object, table, kMeasurementListDatabaseName, invid, rtf, 2, text);
    return text;
  }

  // Builds rows of INVID, VAL and Note. A row may have fewer values than fields, and the rest is
  // then left unset. VAL has one decimal, which is why the macro tests expect "5.0" for 5.
  static std::unique_ptr<TGClass_Table> ValueTable(const std::vector<std::vector<std::string>>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->GetFieldDefs()->AddField("INVID", "C", 16, 0);
    table->GetFieldDefs()->AddField("VAL", "N", 10, 1);
    table->GetFieldDefs()->AddField("Note", "C", 20, 0);
    for (const auto& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i) record->SetValue(static_cast<std::int32_t>(i), row[i]);
    }
    return table;
  }
};

// Columns 0 to 20: the caption, twelve months from the start month on, two half-years in 13 and
// 14, then the figures for the whole year, with the mean in 15, the minimum in 16 and the maximum
// in 18.
std::unique_ptr<TGClass_Table> YearTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (std::int32_t i = 0; i <= 20; ++i) table->GetFieldDefs()->AddField("C" + std::to_string(i), "C", 40, 0);
  return table;
}

// Reads the 21 columns that YearTable creates, so it fits tables of that layout.
std::vector<std::string> Row(const TGClass_Table& table, std::int32_t index) {
  std::vector<std::string> values;
  for (std::int32_t i = 0; i <= 20; ++i) values.push_back(table.GetRecord(index)->GetValue(i));
  return values;
}

// A text before and after its macros are made.
struct TTextCase {
  const char* Text;
  const char* Expected;
};

// Turns an empty cell into -1, so a missing value fails the comparison instead of making std::stod
// throw. This works because the expected values are positive.
double Number(const std::string& text) { return text.empty() ? -1 : std::stod(text); }

// With October as start month, the points of November 2019 and February 2020 fall into one
// statistic year, and the point of 5 October 2020 opens the next. Two years and a summary row make
// three records.
TEST_F(MeasurementStatisticsTest, YearTableFollowsTheStartMonthAndCaptions) {
  RegisterDataTimeLineSource(std::make_unique<TTestTimeLine>(std::vector<std::pair<const char*, double>>{
      {"15.11.2019", 4}, {"10.02.2020", 2}, {"20.02.2020", 6}, {"05.10.2020", 2}}));
  const TStringList invids({"PRJ0010012LOC000"});
  struct TCase {
    const char* Name;
    bool CaptionJan;
    std::vector<std::string> Captions;
  };
  for (const TCase& c : std::vector<TCase>{{"statistic years", false, {"2019", "2020", "2019 - 2020"}},
                                           {"captioned by January", true, {"2020", "2021", "2020 - 2020"}}}) {
    SCOPED_TRACE(c.Name);
    auto table = YearTable();
    // The result table is made anew for both caption rules, as the calculation appends its rows to
    // it.
    CalcYearStatistic(*FList, 1, invids, TStringList({"MSD"}), nullptr, TTestYearStatistic(10, c.CaptionJan), *table);
    ASSERT_EQ(table->GetRecordCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(table->GetRecord(i)->GetValue(0), c.Captions[i]);
    // From October: November is month 2, February month 5; the year 2019 holds 4, 2 and 6.
    const std::vector<std::string> year = Row(*table, 0);
    EXPECT_DOUBLE_EQ(Number(year[2]), 4);
    // The mean of the two February points, (2 + 6) / 2 = 4.
    EXPECT_DOUBLE_EQ(Number(year[5]), 4);
    EXPECT_EQ(year[1], "");
    EXPECT_DOUBLE_EQ(Number(year[13]), 4);  // October to March
    EXPECT_EQ(year[14], "");
    // The year's mean is (4 + 2 + 6) / 3 = 4; the next two checks are its smallest and largest
    // value.
    EXPECT_DOUBLE_EQ(Number(year[15]), 4);
    EXPECT_DOUBLE_EQ(Number(year[16]), 2);
    EXPECT_DOUBLE_EQ(Number(year[18]), 6);
    EXPECT_EQ(year[20], "");
    const std::vector<std::string> summary = Row(*table, 2);
    EXPECT_DOUBLE_EQ(Number(summary[1]), 2);  // every October
    EXPECT_DOUBLE_EQ(Number(summary[5]), 4);
    EXPECT_EQ(summary[3], "");  // no December anywhere
    EXPECT_DOUBLE_EQ(Number(summary[16]), 2);
    // The minimum 2 occurs twice over the whole period, in February 2020 and in October 2020.
    EXPECT_EQ(summary[17], "2 x");
    // The mean is taken over the points and not over the two years: (4 + 2 + 6 + 2) / 4 = 3.5,
    // whereas the yearly means 4 and 2 would give 3.
    EXPECT_DOUBLE_EQ(Number(summary[15]), 3.5);
  }
}

// No time line source is registered in this test, so there are no points, and not even a summary
// row is written.
TEST_F(MeasurementStatisticsTest, YearTableWithoutTimeLinePointsStaysEmpty) {
  auto table = YearTable();
  CalcYearStatistic(*FList, 1, TStringList({"PRJ0010012LOC000"}), TStringList({"MSD"}), nullptr,
                    TTestYearStatistic(1, false), *table);
  EXPECT_EQ(table->GetRecordCount(), 0);
}

TEST_F(MeasurementStatisticsTest, MasterDataStatisticOverTheListedRows) {
  auto data = ValueTable({{"PRJ0010012PRB001", "1"}, {"PRJ0010012PRB002", "2"}, {"PRJ0010012PRB003", "4"}});
  data->GetTableStructure()->GetDescription()->SetTab_Type(9);
  // The first of the three rows is not listed, so its value 1 must be missing from the sums.
  const TStringList invids({"PRJ0010012PRB002", "PRJ0010012PRB003"});
  struct TCase {
    const char* Name;
    std::string Selection;
    std::vector<std::string> Writes;
  };
  // The listed rows give 2 + 4 = 6 with the first of them as master record. "%last" is applied
  // after the list and keeps one row, giving 4 and PRB003.
  for (const TCase& c : std::vector<TCase>{{"listed rows", "", {"6|PRJ0010012PRB002"}},
                                           {"then the selection", "%last", {"4|PRJ0010012PRB003"}}}) {
    SCOPED_TRACE(c.Name);
    // A new statistic per case, because Writes is not emptied by clearing the sum.
    TTestReportStatistic statistic(false);
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    CalcStammdatenStatistic(nullptr, data.get(), nullptr, tmofot_location, "", &invids, nullptr, c.Selection,
                            statistic, *result);
    EXPECT_EQ(statistic.Writes, c.Writes);
    // The source's fields, then the calculated ones.
    EXPECT_EQ(result->GetFieldDefs()->FieldCount(), 4);
    // Neither the INVID list nor the selection may remove rows from the caller's table.
    EXPECT_EQ(data->GetRecordCount(), 3);
  }
  TTestReportStatistic statistic(false);
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  // Without a source table nothing is written, and the call must cope with the null pointer.
  CalcStammdatenStatistic(nullptr, nullptr, nullptr, tmofot_location, "", &invids, nullptr, "", statistic, *result);
  EXPECT_TRUE(statistic.Writes.empty());
}

TEST_F(MeasurementStatisticsTest, StatisticPerInvidOrMergedOverTheList) {
  AddMeasurement(kSDMType, 1, "PRJ0010012PRB001", "7");
  AddMeasurement(kSDMType, 2, "PRJ0010012PRB002", "8");
  AddMeasurement(kSDMType, 3, "PRJ0010012PRB002", "9");
  auto object = ObjectWithSamples();
  struct TCase {
    const char* Name;
    bool Merge;
    std::vector<std::string> Invids;
    std::vector<std::string> Writes;  // sum | master record's INVID
  };
  // Per INVID the sums are 7, then 8 + 9 = 17, then 0; the INVID without rows still gets its
  // block, but no master record. Merged, one block holds 7 + 17 = 24, and its master record comes
  // from the last INVID in the list, so the order of the INVIDs matters.
  const std::vector<TCase> cases = {
      {"one block per INVID", false, {"PRJ0010012PRB001", "PRJ0010012PRB002", "PRJ0010012PRB003"},
       {"7|PRJ0010012PRB001", "17|PRJ0010012PRB002", "0|none"}},
      {"merged, the last INVID without rows", true, {"PRJ0010012PRB002", "PRJ0010012PRB001", "PRJ0010012PRB003"},
       {"24|none"}},
      {"merged, the master record of the last INVID", true, {"PRJ0010012PRB001", "PRJ0010012PRB002"},
       {"24|PRJ0010012PRB002"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList invids;
    for (const std::string& invid : c.Invids) invids.Add(invid);
    TTestReportStatistic statistic(c.Merge, "MSD:PH");
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    auto list = NewList();
    // The measurements must be in the list before the statistic is calculated; a fresh list per
    // case keeps the cases independent.
    list->LoadDataGraphic(kMeasurementListDatabaseName, invids, TStringList({"MSD"}), {}, "");
    CalcStatistic(*list, object.get(), 9, invids, TStringList({"MSD"}), nullptr, "", statistic, *result);
    EXPECT_EQ(statistic.Writes, c.Writes);
  }
}

TEST_F(MeasurementStatisticsTest, MacrosOverAnOptionalDataTable) {
  const auto table = ValueTable({{"A", "2"}, {"B", "5"}, {"C", "3"}});
  // The last row's note contains the macro delimiter itself, for the case that checks a result is
  // not scanned again.
  table->GetRecord(2)->SetValue(2, "x$y");
  // VAL holds 2, 5 and 3, so the maximum is 5.0, the minimum 2.0 and the count 3. Text in square
  // brackets inside a macro is put out around the result, as "[(]" and "[)]" show.
  const std::vector<TTextCase> cases = {
      {"", ""},
      {"ohne Makro", "ohne Makro"},
      {"max $VAL@MAX()$ m", "max 5.0 m"},
      {"$[(]VAL@min()[)]$-$VAL@COUNT()$", "(2.0)-3"},
      // The field as written; unknown functions and names stay.
      {"$val@MAX()$ $VAL@TOP()$ $NIX@MAX()$", "$val@MAX()$ $VAL@TOP()$ $NIX@MAX()$"},
      // A result holding "$" is not scanned again.
      {"$Note@LAST()$$VAL@MIN()$", "x$y2.0"},
      {"offen $VAL@MAX()", "offen $VAL@MAX()"},
  };
  for (const TTextCase& c : cases) EXPECT_EQ(Text(nullptr, table.get(), c.Text), c.Expected) << c.Text;
  // In RTF mode the macro stands among control words. The check looks for the replaced value
  // within the text, since the surrounding markup is not what is tested.
  const std::string rtf = Text(nullptr, table.get(), "{\\rtf1\\ansi Wert: $VAL@MAX()$\\par}", true);
  EXPECT_NE(rtf.find("Wert: 5.0"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find('$'), std::string::npos) << rtf;
}

TEST_F(MeasurementStatisticsTest, MacrosOverTheMeasurementsOfSamples) {
  AddMeasurement(kSDMType, 1, "PRJ0010012PRB001", "7");
  AddMeasurement(kSDMType, 2, "PRJ0010012PRB002", "8.5");
  AddMeasurement(kSDMType, 3, "PRJ0010012PRB002", "9");
  auto object = ObjectWithSamples();
  // PRB002 has the values 8.5 and 9, and PRB001 has 7. The number in brackets picks the sample,
  // and without a source in front the INVID passed to the call is used. Unlike the macros over a
  // table, data type, field and function match here in lower case too.
  const std::vector<TTextCase> cases = {
      {"$SMP(2).MSD:PH@MAX()$", "9.0000"},
      {"$SMP[2].msd:ph@min()$", "8.5000"},
      {"$SMP(1).MSD:PH@COUNT()$", "1"},
      {"$MSD:PH@MAX()$", "9.0000"},  // the given INVID
      // No position, a position in no brackets, an unknown source or data type: the macro stays.
      {"$SMP.MSD:PH@MAX()$", "$SMP.MSD:PH@MAX()$"},
      {"$SMP2.MSD:PH@MAX()$", "$SMP2.MSD:PH@MAX()$"},
      {"$XYZ(1).MSD:PH@MAX()$", "$XYZ(1).MSD:PH@MAX()$"},
      {"$ABC:PH@MAX()$", "$ABC:PH@MAX()$"},
      // A defined type at a point without measurements: empty.
      {"<$LOC.MSD:PH@MAX()$>", "<>"},
      {"<$SMP(9).MSD:PH@MAX()$>", "<>"},
      // Unit forms: of a defined field only; an unknown "~" form gives nothing.
      {"<$MSD:PH@~xx$>", "<>"},
      {"$ABC:PH@~US$", "$ABC:PH@~US$"},
      {"$MSD:NIX@~US$", "$MSD:NIX@~US$"},
  };
  // Each case gets the same INVID, PRB002, so a macro that names a sample position shows that the
  // position takes precedence over it.
  for (const TTextCase& c : cases)
    EXPECT_EQ(Text(object.get(), nullptr, c.Text, false, "PRJ0010012PRB002"), c.Expected) << c.Text;
}

}  // namespace
}  // namespace varnik
