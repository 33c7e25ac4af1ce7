// The report kinds' own tables: the statistic's fields per parameter and period, the list
// comparison's rows and limits, the plausibility calculator's columns and filters, and a
// statistic report drawn from the samples of a frame object.
#include "charts/reports/ReportKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "charts/reports/DrawReport.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/model/NamedTree.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "drawings/tests/support/TestRows.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {
namespace {

// A source table of one parameter "DT:VAL" with its sampling dates.
std::unique_ptr<TGClass_Table> StatSource(const std::vector<std::string>& AValues, bool ANegativeAllowed,
                                          const std::vector<std::string>& ADates = {}) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  // The value must stay field 0 and the date field 1, since the records below are filled by index.
  fields.AddField("DT:VAL", "N", 10, 2)->SetOption(TGClass_FieldDef::fo_MesParamNegativeAllowed, ANegativeAllowed);
  fields.AddDateFieldDef("DT:SMPDATE", "");
  for (std::size_t i = 0; i < AValues.size(); ++i) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValue(0, AValues[i]);
    // Values without a date of their own share one day, so a test that gives no dates has all its
    // values in one year and month.
    record->SetValue(1, i < ADates.size() ? ADates[i] : "01.06.2020");
  }
  return table;
}

// The order matters: the fields come first because WriteResults needs the index they start at, and
// the parameters are bound to the source's fields before values are read. Clearing in between lets
// a test run the same statistic again without counting the values of the run before.
std::unique_ptr<TGClass_Table> RunStatistic(TGClass_ReportStat& AStat, const TGClass_Table& ASource) {
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  const std::int32_t start = AStat.PrepareStatisticFields(*result);
  AStat.ClearParameterRunTimeValues();
  AStat.PrepareStatParams(*ASource.GetFieldDefs());
  AStat.AppendValuesFromTable(ASource);
  // An empty source has no first record, so null is passed in its place.
  AStat.WriteResults(*result, ASource, ASource.GetRecordCount() > 0 ? ASource.GetRecord(0) : nullptr, start);
  return result;
}

// The comparison lists of "W01" in the system description, group "Metals", made for a test and
// freed with it.
class TSystemComparisonLists {
 public:
  // The description is reached through a global function, so an object of this class has to be
  // declared ahead of the comparisons that look up their limits and has to outlive them.
  TSystemComparisonLists() { CreateSystemMeasurementDescription(); }
  ~TSystemComparisonLists() { FreeSystemMeasurementDescription(); }
  // A copy's destructor would free the one system description a second time.
  TSystemComparisonLists(const TSystemComparisonLists&) = delete;
  TSystemComparisonLists& operator=(const TSystemComparisonLists&) = delete;

  // A list with one limit of "PB" in mg/l.
  void AddList(std::string_view AName, double ALimit) {
    // The data type and the group are made with the first list only. Later lists join the same
    // group, so a test can switch from "EU" to "TVO" by the list name alone.
    if (FMetals == nullptr) {
      auto* groups = dynamic_cast<TGClass_CompListGroups*>(
          SystemMeasurementDescription()->GetDataTypes()->AddDataType("W01")->CompareLists());
      // A fatal assertion in a helper leaves only the helper: AddList returns here and the calling
      // test goes on.
      ASSERT_NE(groups, nullptr);
      FMetals = groups->AddGroup("Metals");
    }
    FMetals->GetCompLists()->AddList(AName)->GetCompListFields()->AddField("PB", ALimit, "mg/l");
  }

 private:
  // Not owned: the group belongs to the system description and must not be used after that is
  // freed.
  TGClass_CompListGroup* FMetals = nullptr;
};

class ReportKindsTest : public TChartTest {
 protected:
  ReportKindsTest() : TChartTest("reportkinds") {}
};

TEST_F(ReportKindsTest, TheStatisticOfOneParameter) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Values;
    bool NegativeAllowed;
    bool FactorOption;
    // count, mean, median, standard deviation, variance, -99, -88, other invalid, all
    std::vector<std::string> Expected;
  };
  // The variance divides by n - 1: for -5, 1 and 4 the mean is 0, the squares add up to 25 + 1 +
  // 16 = 42, and 42 / 2 = 21 with the root 4.58. A single valid value would divide by 0, which
  // shows as "(>lim)". The median sorts first, so 4, 1, 3, 2 gives (2 + 3) / 2 = 2.50.
  const TCase cases[] = {
      {"an empty text is invalid", {"", "2", "4"}, false, false, {"2", "3.00", "3.00", "1.41", "2.00", "0", "0", "1", "3"}},
      {"a negative value is invalid", {"-5", "1", "3"}, false, false, {"2", "2.00", "2.00", "1.41", "2.00", "0", "0", "1", "3"}},
      {"unless negatives are allowed", {"-5", "1", "4"}, true, false, {"3", "0.00", "1.00", "4.58", "21.00", "0", "0", "0", "3"}},
      {"the factor option", {"-4", "2"}, false, true, {"2", "2.00", "2.00", "0.00", "0.00", "0", "0", "0", "2"}},
      {"codes are counted, not factored", {"-99", "-88", "-77", "3"}, false, true,
       {"1", "3.00", "3.00", "(>lim)", "(>lim)", "1", "1", "1", "4"}},
      {"four values' median", {"4", "1", "3", "2"}, false, false, {"4", "2.50", "2.50", "1.29", "1.67", "0", "0", "0", "4"}},
      {"one value", {"7"}, false, false, {"1", "7.00", "7.00", "(>lim)", "(>lim)", "0", "0", "0", "1"}},
  };
  const char* const fields[] = {"%MESPARAMCOUNT",    "%MESPARAMMID",      "%MESPARAMMEDIAN",
                                "%MESPARAMSTDDEV",   "%MESPARAMVARIANCE", "%MESPARAMCOUNTNN",
                                "%MESPARAMCOUNTNB",  "%MESPARAMCOUNTUN",  "%MESPARAMCOUNTALL"};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto stat = TG_Varnik::CreateRoot<TGClass_ReportStat>();
    TGClass_ReportStatParam* param = stat->NeedParams().AddParam("DT:VAL");
    // With the option, a negative value counts as its amount times the factor: -4 becomes 4 * 0.5
    // = 2, so both values are 2 and the deviation is 0. The codes -99, -88 and -77 are sorted out
    // before that and do not enter the mean.
    param->SetFactorOption(c.FactorOption);
    // The factor is set in all cases but has no effect without the option: -5 then stays invalid.
    param->SetFactor(0.5);
    const auto source = StatSource(c.Values, c.NegativeAllowed);
    const auto result = RunStatistic(*stat, *source);
    ASSERT_EQ(result->GetRecordCount(), 1);
    std::vector<std::string> got;
    for (const char* field : fields) got.push_back(result->GetRecord(0)->GetValue(field));
    EXPECT_EQ(got, c.Expected);
  }
}

// The 24 fields follow the data type's date and time fields, in their order; the periods give
// a row each, in date order, with their year and month.
TEST_F(ReportKindsTest, FieldsAndPeriods) {
  auto stat = TG_Varnik::CreateRoot<TGClass_ReportStat>();
  stat->NeedParams().AddParam("DT:VAL");
  // The first two dates share a month and the third lies in another year, so the year rows and the
  // month rows both split the values into two and one.
  const auto source = StatSource({"1", "3", "8"}, false, {"15.01.2020", "20.01.2020", "10.03.2021"});
  auto result = RunStatistic(*stat, *source);
  const TGClass_FieldDefs& fields = *result->GetFieldDefs();
  // The two leading fields cannot come from the source, which has no time field:
  // PrepareStatisticFields is only given the empty result table.
  ASSERT_EQ(fields.FieldCount(), 2 + 24);
  EXPECT_EQ(fields.GetFieldName(0), "DT:SMPDATE");
  EXPECT_EQ(fields.GetFieldName(1), "DT:SMPTIME");
  for (int i = 0; i < 24; ++i) EXPECT_EQ(fields.GetFieldName(2 + i), kReportStatisticFields[i]);
  ASSERT_EQ(result->GetRecordCount(), 1);
  const TGClass_Record& all = *result->GetRecord(0);
  EXPECT_EQ(all.GetValue("%MESPARAMFIRSTDATE"), "15.01.2020");
  EXPECT_EQ(all.GetValue("%MESPARAMLAST"), "8.00");
  EXPECT_EQ(all.GetValue("%MESPARAMMAXIMUMDATE"), "10.03.2021");
  EXPECT_EQ(all.GetValue("%MESPARAMSUM"), "12.00");
  // Without a period, one row covers 2020 and 2021 together, so no single year can be named.
  EXPECT_EQ(all.GetValue("%MESPARAMYEAR"), "");

  struct TCase {
    TReportStatPeriod Period;
    std::vector<std::vector<std::string>> Rows;  // year, month, count
  };
  // Only periods with values get a row: the months between January 2020 and March 2021 are
  // missing. The month is written without a leading zero, and a year row leaves it empty.
  const TCase cases[] = {
      {rsp_Year, {{"2020", "", "2"}, {"2021", "", "1"}}},
      {rsp_Month, {{"2020", "1", "2"}, {"2021", "3", "1"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Period);
    stat->SetPeriod(c.Period);
    // The assignment frees the table of the run before, so the references "fields" and "all" must
    // not be used from here on.
    result = RunStatistic(*stat, *source);
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i) {
      const TGClass_Record& row = *result->GetRecord(i);
      rows.push_back({row.GetValue("%MESPARAMYEAR"), row.GetValue("%MESPARAMMONTH"), row.GetValue("%MESPARAMCOUNT")});
    }
    EXPECT_EQ(rows, c.Rows);
  }
}

// The list statistic binds each INVID's table in turn: with the merge method the values of all
// accumulate into one block, without it each block holds its own INVID's values.
TEST_F(ReportKindsTest, MergedAndSeparateBlocks) {
  const auto first = StatSource({"1", "2"}, false);
  const auto second = StatSource({"9"}, false);
  for (const bool merge : {true, false}) {
    SCOPED_TRACE(merge);
    auto stat = TG_Varnik::CreateRoot<TGClass_ReportStat>();
    stat->NeedParams().AddParam("DT:VAL");
    stat->SetMergeMethod(merge);
    EXPECT_EQ(stat->MergeMethod(), merge);
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    const std::int32_t start = stat->PrepareStatisticFields(*result);
    std::vector<std::string> counts;
    // For the merged block this is the only clearing, and it has to stay before the loop: inside,
    // it would drop the values of the tables already read.
    stat->ClearParameterRunTimeValues();
    for (const TGClass_Table* table : {first.get(), second.get()}) {
      if (!stat->MergeMethod()) stat->ClearParameterRunTimeValues();
      // The binding is repeated for each table, in both modes, because the parameters are read
      // through the fields of the table at hand.
      stat->PrepareStatParams(*table->GetFieldDefs());
      stat->AppendValuesFromTable(*table);
      if (!stat->MergeMethod()) stat->WriteResults(*result, *table, table->GetRecord(0), start);
    }
    // The merged block can only be written after the last table. It holds 1, 2 and 9, so "3/9.00";
    // the separate blocks hold 1 and 2, then 9 alone, so "2/2.00" and "1/9.00".
    if (stat->MergeMethod()) stat->WriteResults(*result, *second, second->GetRecord(0), start);
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i)
      counts.push_back(result->GetRecord(i)->GetValue("%MESPARAMCOUNT") + "/" +
                       result->GetRecord(i)->GetValue("%MESPARAMMAX"));
    const std::vector<std::string> expected =
        merge ? std::vector<std::string>{"3/9.00"} : std::vector<std::string>{"2/2.00", "1/9.00"};
    EXPECT_EQ(counts, expected);
  }
}

TEST_F(ReportKindsTest, TheYearTableIsCaptionedFromItsStartMonth) {
  auto yearStat = TG_Varnik::CreateRoot<TGClass_ReportYearStat>();
  yearStat->SetStartMonth(4);
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  PrepareYearStatisticTable(*yearStat, *table);
  ASSERT_EQ(table->GetFieldDefs()->FieldCount(), 21);
  // The twelve month columns follow column 0 and wrap at the end of the year. Month m stands in
  // column (m - start + 12) mod 12 + 1: from April, month 4 is in column 1 and month 3 in column
  // 12.
  EXPECT_EQ(table->GetFieldDefs()->GetFieldName(1), "MONTH4");
  EXPECT_EQ(table->GetFieldDefs()->GetFieldName(12), "MONTH3");
  EXPECT_FALSE(yearStat->CheckYearCaptionJan());
  yearStat->SetYearCaptionJan(true);
  EXPECT_TRUE(yearStat->CheckYearCaptionJan());
  // A statistic year that starts in January lies within one calendar year, so the caption option
  // makes no difference and the check is false although the option is still set.
  yearStat->SetStartMonth(1);
  EXPECT_FALSE(yearStat->CheckYearCaptionJan());
}

// The time line a test gives: date in column 0, value in column 1.
class TFixedTimeLine final : public IDataTimeLineSource {
 public:
  // All arguments but the result table are ignored: the formula, the INVIDs and the selection have
  // no influence on the points delivered.
  void CalcDataTimeLine(TGClass_MesdataInvidList&, std::string_view, std::uint8_t, std::string_view,
                        const TStringList&, const TGClass_PreSelection*, std::string_view,
                        TGClass_Table& ResultTable) override {
    for (const auto& [date, value] : Points) {
      TGClass_Record* record = ResultTable.AppendRecord();
      // The date is stored as a number and the value as text. The fields must already exist in the
      // result table, because only records are appended here.
      record->SetValueReal(0, DottedTextToDate(date));
      record->SetValue(1, value);
    }
  }
  // Pairs of a dotted date and a value, appended in the order given; nothing sorts them.
  std::vector<std::pair<std::string, std::string>> Points;
};

// A statistic year from April: February belongs to the year before, in the eleventh month
// column; captioned by the year of January, the summary row names the calendar years.
TEST_F(ReportKindsTest, AYearStatisticFromAprilCaptionedByJanuary) {
  auto timeLine = std::make_unique<TFixedTimeLine>();
  // The points have to be set before the registration, which takes over the pointer and leaves
  // timeLine empty.
  timeLine->Points = {{"15.04.2020", "2"}, {"15.02.2021", "4"}, {"15.05.2021", "6"}};
  std::unique_ptr<IDataTimeLineSource> previous = RegisterDataTimeLineSource(std::move(timeLine));
  // The registered source is shared beyond this test. The destructor puts the previous one back
  // even when a fatal assertion leaves the test early. It refers to "previous", which therefore
  // has to be declared first so that it is destroyed later.
  struct TRestore {
    std::unique_ptr<IDataTimeLineSource>& Previous;
    ~TRestore() { RegisterDataTimeLineSource(std::move(Previous)); }
  } restore{previous};
  auto yearStat = TG_Varnik::CreateRoot<TGClass_ReportYearStat>();
  yearStat->SetFormula("$W01:PB$");
  yearStat->SetStartMonth(4);
  const auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  TStringList invids;
  invids.Add("PRJ0010001BO 001");
  struct TCase {
    bool CaptionJan;
    std::vector<std::string> Years;
  };
  // The year from April 2020 to March 2021 holds the first two points, the next one holds May
  // 2021. Named after their start they are 2020 and 2021; named after the January they contain,
  // 2021 and 2022.
  const TCase cases[] = {{false, {"2020", "2021", "2020 - 2021"}}, {true, {"2021", "2022", "2021 - 2021"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CaptionJan);
    yearStat->SetYearCaptionJan(c.CaptionJan);
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    PrepareYearStatisticTable(*yearStat, *result);
    CalcYearStatistic(*list, 9, invids, TStringList(), nullptr, *yearStat, *result);
    // Two statistic years and the summary row, which comes last.
    ASSERT_EQ(result->GetRecordCount(), 3);
    std::vector<std::string> years;
    for (std::int32_t i = 0; i < 3; ++i) years.push_back(result->GetRecord(i)->GetValue(0));
    EXPECT_EQ(years, c.Years);
    const TGClass_Record& first = *result->GetRecord(0);
    // The cells are compared as numbers, so the check does not depend on the decimals they are
    // written with.
    EXPECT_EQ(TextToFloatNaN(first.GetValue(1)), 2);   // April
    // February counted from April: (2 - 4 + 12) mod 12 + 1 = 11. The point of 2021 thus stands in
    // the same row as that of April 2020.
    EXPECT_EQ(TextToFloatNaN(first.GetValue(11)), 4);  // February of the next calendar year
    EXPECT_EQ(TextToFloatNaN(result->GetRecord(1)->GetValue(2)), 6);  // May
  }
}

// A list comparison's rows from a summary table, against a list of the system description.
TEST_F(ReportKindsTest, TheListComparisonRows) {
  TSystemComparisonLists lists;
  // Only lead gets a limit. The zinc column of the source therefore covers a parameter that the
  // list does not know.
  lists.AddList("EU", 10);
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  source->GetFieldDefs()->AddField("W01:PB", "C", 20, 0);
  source->GetFieldDefs()->AddField("W01:ZN", "C", 20, 0);
  for (const char* value : {"9", "7", "0", "n.n."}) {
    TGClass_Record* record = source->AppendRecord();
    record->SetValue(0, value);
    record->SetValue(1, "5");
  }
  // The list of INVIDs stays empty: the compared values all come from the source table.
  const auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  struct TCase {
    const char* Name;
    TLcmpViewOptList List;
    TLcmpViewOptNIL NIL;
    // per row: parameter, "%LISTVALUE", "%MESVALUE", "%MESPERCENT", "%MESPARAMVALUE"
    std::vector<std::vector<std::string>> Rows;
  };
  // Each source record gives one row per parameter, in the order the parameters were added: 4
  // records times 2 make the 8 rows of the first case. The percentage is value / limit * 100, so 9
  // of 10 is 90.00. A value of 0 has no percentage and is written without decimals, "n.n." leaves
  // the value empty, and zinc has neither limit nor percentage.
  const TCase cases[] = {
      {"all",
       lcmpAll,
       lcmpDisplayNILParam,
       {{"W01:PB", "10.0000", "9.0000", "90.00", "9.0000"},
        {"W01:ZN", "", "5.0000", "", "5.0000"},
        {"W01:PB", "10.0000", "7.0000", "70.00", "7.0000"},
        {"W01:ZN", "", "5.0000", "", "5.0000"},
        {"W01:PB", "10.0000", "0", "", "0"},
        {"W01:ZN", "", "5.0000", "", "5.0000"},
        {"W01:PB", "10.0000", "", "", ""},
        {"W01:ZN", "", "5.0000", "", "5.0000"}}},
      {"exceeding 80 % only, n.n. dropped", lcmpExceeding_only, lcmpNoDisplayNILParam,
       {{"W01:PB", "10.0000", "9.0000", "90.00", "9.0000"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto comparison = TG_Varnik::CreateRoot<TGClass_ListComparison>();
    TGClass_ListComparisonBase& base = comparison->NeedBase();
    base.SetDataType("W01");
    base.SetListGroup("Metals");
    base.SetListname("EU");
    for (const char* name : {"W01:PB", "W01:ZN"}) {
      TGClass_ListComparisonParam* param = comparison->AddParam(name);
      // The threshold in percent of the limit for the "exceeding only" case: 9 of 10 is 90 and
      // stays, 7 of 10 is 70 and drops out. Zinc drops out too, having no limit to exceed. With
      // lcmpAll the threshold removes nothing.
      param->SetSensitivity(80);
      param->SetViewOptListParam(c.List);
      param->SetViewOptNILParam(c.NIL);
    }
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    CalcLVFromTable(*list, *source, *comparison, *result);
    // The source has no such field, so the comparison adds its own leading fields to the result.
    EXPECT_EQ(result->GetFieldDefs()->GetFieldName(0), "W01:SMPNAME");
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i) {
      const TGClass_Record& row = *result->GetRecord(i);
      rows.push_back({row.GetValue("%MESPARAMSHORT"), row.GetValue("%LISTVALUE"), row.GetValue("%MESVALUE"),
                      row.GetValue("%MESPERCENT"), row.GetValue("%MESPARAMVALUE")});
    }
    EXPECT_EQ(rows, c.Rows);
  }
}

// One borehole object with two samples, shown through a frame that holds a single report element.
// Each test hangs its own kind of report below the element, and Calculated draws it.
class ReportKindsElementTest : public TChartTest {
 protected:
  ReportKindsElementTest() : TChartTest("reportkindselement") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "VDEMOPRB"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "VDEMOPRB", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND"});
    // The depths become numbers with two decimals. That is why a message shows 3.50 where the
    // record holds the text "3.5".
    for (const char* depth : {"INVZBEG", "INVZEND"}) {
      TGClass_FieldDef* field = samples->GetFieldDefs()->FindFieldDef(depth);
      field->SetField_Type("N");
      field->SetField_Dec(2);
    }
    FObject = TGClass_VarnikObject::Empty_Create();
    // The type and its tables have to be defined before this point, as the object is set up from
    // the definitions.
    FObject->RUNTIME_Initialisation("PRJ001", 2, *FDefinitions, "BOHRUNG");
    AppendTestRow(*FObject, "GEN", {{"LONGNAME", "N2"}});
    AppendTestRow(*FObject, "VDEMOPRB", {{"INVID", "N2-1"}, {"INVZBEG", "1.5"}, {"INVZEND", "2"}});
    AppendTestRow(*FObject, "VDEMOPRB", {{"INVID", "N2-2"}, {"INVZBEG", "3.5"}, {"INVZEND", "4"}});
    FFrame = TG_Varnik::CreateRoot<TObjectListFrame>();
    // The frame gets a plain pointer to the object, which remains the fixture's own.
    FFrame->Objects = {FObject.get()};
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    FElement = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
  }

  void AddColumn(TGClass_Report& AReport, std::string_view ATitle, std::string_view AMacro) {
    TGClass_ReportCol* column = AReport.NeedReportCols().AddColumn();
    // The macro is resolved for each row of the report's table, while the title stands once at the
    // head of the column.
    column->SetText(AMacro);
    column->ColParams()->SetColumnTitle(ATitle);
  }

  // A copy of the samples (depths 1.5, 3.5 and 6) for a calculator to change.
  std::unique_ptr<TGClass_Table> SamplesCopyWithThirdRow() {
    TGClass_Table& table = *FObject->TABLES_TableNeeded("VDEMOPRB");
    // The row goes into the object's own table first and is copied with it, so each call adds
    // another one. INVZEND is left out and stays empty.
    AppendTestRow(*FObject, "VDEMOPRB", {{"INVID", "N2-3"}, {"INVZBEG", "6"}});
    // The result is null if the copy is of another class, so the callers check it before use.
    return std::unique_ptr<TGClass_Table>(dynamic_cast<TGClass_Table*>(table.CreateRootClassCopy().release()));
  }

  std::vector<std::vector<std::string>> Calculated() {
    // Drawing the element is what calculates the report, so a test can change a setting and call
    // this again for the new rows. The content comes by column, with the title in front of the
    // cells.
    FElement->CreateElementPictures();
    return FElement->GetDrawReport().GetContentTable();
  }

  // The members are destroyed in reverse order: the frame with its element first, then the object
  // it points to, and the definitions last. Keep this order of declaration.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TObjectListFrame> FFrame;
  // Owned by the frame's member collection; only a shortcut for the tests.
  TGClass_DrawReport* FElement = nullptr;
};

// A statistic of the samples' depths: the data source's own table, one row for its two samples.
TEST_F(ReportKindsElementTest, AStatisticReportOverTheSamplesDepths) {
  auto* stat = AppendChildOf<TGClass_ReportStat>(*FElement->GetReportParams(), 1);
  stat->NeedReportDataSource().SetTableDescriptor("VDEMOPRB");
  // The parameter carries the table's name in front of the field, while the data source above
  // names the table alone.
  stat->NeedParams().AddParam("VDEMOPRB:INVZBEG");
  AddColumn(*stat, "Count", "$%MESPARAMCOUNT$");
  AddColumn(*stat, "Mean", "$%MESPARAMMID$");
  AddColumn(*stat, "Max", "$%MESPARAMMAX$");
  // The columns read the statistic's one row and not the two samples, so each has a single cell.
  // The mean of 1.5 and 3.5 is 2.50.
  EXPECT_EQ(Calculated(), (std::vector<std::vector<std::string>>{{"Count", "2"}, {"Mean", "2.50"}, {"Max", "3.50"}}));
  // The object's own table is not changed by the calculation.
  EXPECT_EQ(FObject->TABLES_TableNeeded("VDEMOPRB")->GetFieldDefs()->FindFieldIndex("%MESPARAMCOUNT"), -1);
}

// The quick view's list comparison (450) shows the report's list and, changed, sets it: the
// next comparison takes the limits of the new list.
TEST_F(ReportKindsElementTest, TheListComparisonSelectorChangesTheListAndItsRows) {
  TSystemComparisonLists lists;
  lists.AddList("EU", 10);
  lists.AddList("TVO", 5);
  auto* comparison = AppendChildOf<TGClass_ListComparison>(*FElement->GetReportParams(), 1);
  TGClass_ListComparisonBase& base = comparison->NeedBase();
  base.SetDataType("W01");
  base.SetListGroup("Metals");
  base.SetListname("EU");
  comparison->AddParam("W01:PB")->SetViewOptListParam(lcmpExceeding_only);

  auto config = TG_Varnik::CreateRoot<TGClass_QVC_ListComparison>();
  auto selection = TG_Varnik::CreateRoot<TGClass_QVC_SelectionSelElement>();
  // The element answers with itself only for a configuration it can serve; the selection class, of
  // no use to this report, gets null.
  EXPECT_EQ(FElement->QView_IAmQVClassHandler(*config), FElement);
  EXPECT_EQ(FElement->QView_IAmQVClassHandler(*selection), nullptr);
  // This fills the configuration from the report, so it has to run before the idents are read and
  // before one of them is changed below.
  ASSERT_TRUE(FElement->QView_PrepareConfigClass(*config));
  EXPECT_EQ(config->GetPVString(TGClass_QVC_ListComparison::ListGroupIdent), "Metals");
  EXPECT_EQ(config->GetPVString(TGClass_QVC_ListComparison::ListnameIdent), "EU");
  EXPECT_EQ(config->BaseText, "W01");

  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  source->GetFieldDefs()->AddField("W01:PB", "C", 20, 0);
  // Against the limit 10 only 12 is exceeding. Against 5 it is 7 and 12, while 4 stays below
  // either limit.
  for (const char* value : {"4", "7", "12"}) source->AppendRecord()->SetValue(0, value);
  const auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // Each call calculates into a new table from the comparison's present settings, so the same call
  // shows the effect of the change.
  const auto exceeding = [&] {
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    CalcLVFromTable(*list, *source, *comparison, *result);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i) values.push_back(result->GetRecord(i)->GetValue("%MESVALUE"));
    return values;
  };
  EXPECT_EQ(exceeding(), (std::vector<std::string>{"12.0000"}));
  // Setting the ident changes the configuration alone; the report takes it over in the call that
  // follows. Only the list name is replaced, the group stays as it was.
  config->SetPVString(TGClass_QVC_ListComparison::ListnameIdent, "TVO");
  FElement->QView_DoPropChange(*config, 0);
  EXPECT_EQ(comparison->GetBase()->Listname(), "TVO");
  EXPECT_EQ(comparison->GetBase()->ListGroup(), "Metals");
  EXPECT_EQ(exceeding(), (std::vector<std::string>{"7.0000", "12.0000"}));
  // Another kind of report does not handle the list comparison.
  FElement->GetReportParams()->FreeI(comparison);
  // The comparison has just been removed from the report's parameters, so neither its pointer nor
  // the lambda that reads it may be used any more.
  AppendChildOf<TGClass_Report>(*FElement->GetReportParams(), 1);
  EXPECT_EQ(FElement->QView_IAmQVClassHandler(*config), nullptr);
}

// A basic report's plausibility calculator: the result column per rule, the rows it keeps.
TEST_F(ReportKindsElementTest, APlausibilityCalculatorFiltersTheReportsRows) {
  auto* report = AppendChildOf<TGClass_Report>(*FElement->GetReportParams(), 1);
  report->NeedReportDataSource().SetTableDescriptor("VDEMOPRB");
  AddColumn(*report, "Sample", "$INVID$");
  // The result field's name is built from "%P", the index of the rule, an underscore and the
  // rule's name, so this column depends on "deep" being the first rule.
  AddColumn(*report, "Check", "$%P0_deep$");
  auto* plausis = AppendChildOf<TGClass_PlausiCalculator>(*report, 0);
  TGClass_Plausibility* rule = plausis->NeedPlausibilities()->AddPlausibility("deep");
  // In the mode pm_Plausible the formula states what must hold, and the message appears where it
  // fails: 1.5 < 3 holds, 3.5 < 3 does not.
  rule->SetFormula("$INVZBEG$ < 3");
  rule->SetMessageMacro("too deep: $INVZBEG$");
  rule->SetPlausiMode(pm_Plausible);
  struct TCase {
    TPlausiPresentation Presentation;
    std::vector<std::vector<std::string>> Expected;
  };
  // A sample without depth: the rule compares an empty value, the row stays plausible.
  AppendTestRow(*FObject, "VDEMOPRB", {{"INVID", "N2-3"}});
  // The presentation only chooses among the rows; the messages stay the same. Of the three samples
  // only N2-2 breaks the rule, so the two filters divide them into one and two.
  const TCase cases[] = {
      {pp_ShowAll, {{"Sample", "N2-1", "N2-2", "N2-3"}, {"Check", "", "too deep: 3.50", ""}}},
      {pp_ShowImplausible, {{"Sample", "N2-2"}, {"Check", "too deep: 3.50"}}},
      {pp_ShowPlausible, {{"Sample", "N2-1", "N2-3"}, {"Check", "", ""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Presentation));
    plausis->SetPlausiPresentation(c.Presentation);
    EXPECT_EQ(Calculated(), c.Expected);
  }
  // The filters have dropped rows from the report's copy only: the object's table still has its
  // three.
  EXPECT_EQ(FObject->TABLES_TableNeeded("VDEMOPRB")->GetRecordCount(), 3);
  // The same rule describing the implausible state decides by the expression alone.
  rule->SetFormula("$INVZBEG$ >= 3");
  // Now a true expression marks the violation. 3.5 >= 3 is true for N2-2; the sample without a
  // depth does not fulfil it and is again left out.
  rule->SetPlausiMode(pm_UnPlausible);
  plausis->SetPlausiPresentation(pp_ShowImplausible);
  EXPECT_EQ(Calculated(), (std::vector<std::vector<std::string>>{{"Sample", "N2-2"}, {"Check", "too deep: 3.50"}}));
}

TEST_F(ReportKindsElementTest, MacroVariablesAndTheSingleRecordCheck) {
  const std::unique_ptr<TGClass_Table> copy = SamplesCopyWithThirdRow();
  ASSERT_NE(copy, nullptr);
  auto plausis = TG_Varnik::CreateRoot<TGClass_PlausiCalculator>();
  TGClass_Plausibilities* rules = plausis->NeedPlausibilities();
  // The same name twice: two result columns.
  for (int i = 0; i < 2; ++i) {
    TGClass_Plausibility* rule = rules->AddPlausibility("step");
    // "(-1)" reads the field from the row before, and "(~)" gives 6 in every row checked here. The
    // first row has nothing before it and does not match; 1.5 < 3.5 and 3.5 < 6 make the second
    // and third row rise.
    rule->SetFormula("$INVZBEG(-1)$ < $INVZBEG$ AND $INVZBEG(~)$ = 6");
    rule->SetPlausiMode(pm_UnPlausible);
    rule->SetMessageMacro("rising");
  }
  plausis->SetPlausiPresentation(pp_ShowAll);
  // The run adds fields to the table it is given, one for each variable and one for each rule,
  // which is why it works on the copy.
  plausis->CalculatePlausis(*FObject, *copy);
  const TGClass_FieldDefs& fields = *copy->GetFieldDefs();
  const std::int32_t previous = fields.FindFieldIndex("INVZBEG(-1)");
  ASSERT_GE(previous, 0);
  EXPECT_EQ(copy->GetRecord(0)->GetValue(previous), "");
  // A variable's column keeps the text as stored, "3.5", without the field's two decimals.
  EXPECT_EQ(copy->GetRecord(2)->GetValue(previous), "3.5");
  EXPECT_EQ(copy->GetRecord(0)->GetValue("INVZBEG(~)"), "6");
  // The index in the name keeps the two rules of the same name apart: "%P0_step" and "%P1_step".
  const std::int32_t first = fields.FindFieldIndex("%P0_step");
  const std::int32_t second = fields.FindFieldIndex("%P1_step");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  std::vector<std::string> messages;
  for (std::int32_t i = 0; i < copy->GetRecordCount(); ++i) messages.push_back(copy->GetRecord(i)->GetValue(first));
  EXPECT_EQ(messages, (std::vector<std::string>{"", "rising", "rising"}));
  TPlausiMessages violated;
  // Record 1 violates both rules, so the answer is false and the list gets an entry for each, in
  // the order of the rules: the message and a pointer to the rule. The rules stay owned by the
  // calculator.
  EXPECT_FALSE(plausis->CalculatePlausisOnSingleDS(*FObject, *copy, *copy->GetRecord(1), violated));
  ASSERT_EQ(violated.size(), 2u);
  EXPECT_EQ(violated[0].first, "rising");
  EXPECT_EQ(violated[1].second, rules->Plausibility(1));
  // A second run appends a second set of result columns.
  const std::int32_t fieldCount = copy->GetFieldDefs()->FieldCount();
  plausis->CalculatePlausis(*FObject, *copy);
  // Only the two result columns are new. The columns of the variables "(-1)" and "(~)" are found
  // from the first run and used again, otherwise the count would rise by 4.
  EXPECT_EQ(copy->GetFieldDefs()->FieldCount(), fieldCount + 2);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  plausis->BuildPlausiCalculatorParameters(*tree);
  ASSERT_NE(tree->Items()->GetFirstNode(), nullptr);
  EXPECT_EQ(tree->Items()->GetFirstNode()->GetImageIndex(), 285);
}

TEST_F(ReportKindsElementTest, FirstAndLastRowVariables) {
  const std::unique_ptr<TGClass_Table> copy = SamplesCopyWithThirdRow();
  ASSERT_NE(copy, nullptr);
  auto plausis = TG_Varnik::CreateRoot<TGClass_PlausiCalculator>();
  TGClass_Plausibility* rule = plausis->NeedPlausibilities()->AddPlausibility("inner");
  // "(-~)" is the value of the first row and "(+~)" that of the last, here 1.5 and 6. Both
  // comparisons are strict, so the first row fails 1.5 > 1.5, the last fails 6 < 6, and only 3.5
  // lies between.
  rule->SetFormula("$INVZBEG$ > $INVZBEG(-~)$ AND $INVZBEG$ < $INVZBEG(+~)$");
  rule->SetPlausiMode(pm_UnPlausible);
  // The message may use the same variables as the formula. In the text they appear with the
  // field's decimals, 1.50 and 6.00.
  rule->SetMessageMacro("between $INVZBEG(-~)$ and $INVZBEG(+~)$");
  plausis->SetPlausiPresentation(pp_ShowAll);
  plausis->CalculatePlausis(*FObject, *copy);
  std::vector<std::vector<std::string>> rows;
  for (std::int32_t i = 0; i < copy->GetRecordCount(); ++i) {
    const TGClass_Record& row = *copy->GetRecord(i);
    // The first and last values are repeated in each row, so a rule can be decided from its own
    // record alone.
    rows.push_back({row.GetValue("INVZBEG(-~)"), row.GetValue("INVZBEG(+~)"), row.GetValue("%P0_inner")});
  }
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"1.5", "6", ""}, {"1.5", "6", "between 1.50 and 6.00"}, {"1.5", "6", ""}}));
}

}  // namespace
}  // namespace varnik
