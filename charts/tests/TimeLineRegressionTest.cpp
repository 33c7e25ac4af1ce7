// The regression of a time-line chart of two sources on a multi-object frame, end to end: the
// work table, the pair results, the fitted line, bands and events, the result texts, the
// warnings, and the log files inside the configured folders only.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/EventFieldActions.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/ExcludeSlots.h"
#include "charts/regression/RegressionLog.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/regression/ValueEvents.h"
#include "charts/tests/support/ChartDataFrame.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/app/VarnikConfig.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/SafeFile.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Gives the date number of a day in March 2020. The same value fills the query rows and the
// expectations, and neighbouring days lie exactly 1 apart, which the relative times in the work
// table rely on. A failed encoding is a non-fatal failure and yields 0.
double Day(int ADay) {
  double date = 0;
  EXPECT_TRUE(TryEncodeDate(2020, 3, ADay, date));
  return date;
}

// A frame that can stand for a database (any object will do: the regression only asks for one).
class TRegressionFrame : public TChartDataMFrame {
 public:
  // Null stands for a frame without a database, in which case the regression stops with a warning.
  // The fixture sets the pointer, and one test case takes it away again.
  TG_Varnik* Database = nullptr;  // not owned
  TG_Varnik* GetDATA_Database() override { return Database; }
};

// One sample of the query. MG and CA are texts rather than numbers so that "" can stand for a
// value that was not measured. Day gives both the sample date and the sample ID (day 3 has ID
// 103), so two rows of one day also share their ID.
struct TRow {
  int Day;
  const char* MG;
  const char* CA;
};

// The table of the regression statistics: MG = 1.99 CA + 0.05 with R² 0.9973053289.
const std::vector<TRow> kTableRows = {
    {1, "2.1", "1"}, {2, "3.9", "2"}, {3, "6.2", "3"}, {4, "7.8", "4"}, {5, "10.1", "5"}};

class TimeLineRegressionTest : public TChartTest {
 protected:
  TimeLineRegressionTest() : TChartTest("tlregr") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOHRUNG");
    // "REGRPAIR" is one of them; made after the object, whose test structures they would replace.
    if (SystemStructures() == nullptr) {
      // The structures are process-wide, so the fixture notes whether it made them itself.
      // Structures that existed before the test are left alone by the destructor.
      CreateSystemStructures();
      FOwnSystemStructures = true;
    }
    FGraphic->SetNewPage(2100, 2970);
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TRegressionFrame>(objects));
    // The frame gets plain pointers to members of the fixture. They stay valid because FGraphic is
    // declared after all of them and is therefore destroyed first.
    FFrame->Objects = {FObject.get()};
    FFrame->MesData = FListHandle.get();
    FFrame->Query = FQuery.get();
    FFrame->Database = FDatabaseStandIn.get();
    FChart = &InsertUnresolvedTimeLineChart(*FFrame);
  }

  ~TimeLineRegressionTest() override {
    if (FOwnSystemStructures) FreeSystemStructures();
  }

  // Ends the configuration that ConfigureLogFolders may have started, so that its log folders do
  // not reach the next test. It also runs after tests that started none.
  void TearDown() override { StopVarnikConfig(); }

  // Turns the rows into the loaded result of the query. Values are set by field position, so the
  // order of the AddField calls must match the indices below. Field 1, the time, is left unset,
  // and the samples then count as taken at 00:00.
  void QueryRows(const std::vector<TRow>& ARows) {
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = rows->GetFieldDefs();
    fields->AddField("WAS:SMPDATE", "D", 10, 0);
    fields->AddField("WAS:SMPTIME", "C", 5, 0);
    fields->AddField("WAS:MG", "N", 10, 2);
    fields->AddField("WAS:CA", "N", 10, 2);
    fields->AddField("WAS:SMPID", "N", 10, 0);
    for (const TRow& row : ARows) {
      TGClass_Record& record = *rows->AppendRecord();
      record.SetValue(0, DateToDottedText(Day(row.Day)));
      record.SetValue(2, row.MG);
      record.SetValue(3, row.CA);
      record.SetValueInt(4, 100 + row.Day);
    }
    FQuery->LoadedResults.Add(tmofot_location, "OBJ0", std::move(rows));
  }

  // Fetches the series collection from the chart parameters on each call, so the tests change the
  // very series that the chart calculates.
  TGClass_GDTimeLineSeries& Series() const {
    auto* drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries*>(FChart->GDChartParams()->TimeLineDrawSeries());
    return *dynamic_cast<TGClass_GDTimeLineSeries*>(drawSeries->GetSeries());
  }

  // The series type is set before the caller asks for the data source or the regression of the new
  // series.
  TGClass_GDTimeLineSerie& Add(TGDTimeLineSerieType AType, const std::string& ACaption) const {
    auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
        *Series().AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(AType);
    serie.SetUserCaption(ACaption);
    return serie;
  }

  // The caption does double duty: it names the field in the formula ("MG" gives "$WAS:MG$") and is
  // the name by which a regression finds the series.
  void AddData(const std::string& ACaption) const {
    TGClass_GDTimeLineDataSource& source = *Add(gdtlsData, ACaption).GetDataSource();
    source.SetDataSourceType(0);
    source.SetQueryName("Q");
    source.SetFormula("$WAS:" + ACaption + "$");
    source.SetMFrameObjIndex(1);
  }

  // MG and CA as data series and a regression of MG on the given sources.
  TGClass_GDTimeLineRegression& Regression(const std::vector<std::string>& ASources, const std::string& AMaster = "MG") {
    // The order fixes the indices the tests use: Serie(0) is MG, Serie(1) is CA, and the
    // regression comes last.
    AddData("MG");
    AddData("CA");
    FRegressionSerie = &Add(gdtlsRegression, "Fit");
    auto& regression = *dynamic_cast<TGClass_GDTimeLineRegression*>(FRegressionSerie->GetRegression());
    // Master and sources are linked by name only. An unknown name such as "XX" is accepted here
    // and is reported as a warning when the regression is calculated.
    regression.GetRegressionMasterSource()->SetSourceSeriesName(AMaster);
    for (const std::string& source : ASources) regression.GetRegressionSources()->AddLink(source);
    return regression;
  }

  static std::vector<std::string> Warnings(const TGClass_GDTimeLineRegression& ARegression) {
    std::vector<std::string> texts;
    const TGClass_RegressionWarningList& list = *ARegression.RegressionLOG();
    for (std::int32_t i = 0; i < list.WarningCount(); ++i) texts.push_back(list.Warning(i)->Description());
    return texts;
  }

  // A configuration whose "RegressionLogFolders" names the given lines.
  void ConfigureLogFolders(const std::string& ALines) {
    // The file has to be there before the configuration starts from its folder. TearDown stops the
    // configuration again.
    WriteFileAtomically(FTemp.PathOf("VARNIK.INI"), "[RegressionLogFolders]\n" + ALines + "\n");
    StartVarnikConfig(FTemp.Path().string() + "/");
  }

  // The files of a folder, by name.
  static std::vector<std::string> FileNames(const fs::path& AFolder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(AFolder)) names.push_back(entry.path().filename().string());
    // A directory iterator has no defined order. Sorting lets the tests address files by index:
    // with a common base name, "_InvolvedMeasures" comes before "_MergeResults" and that before
    // "_Warnings".
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string FileWithSuffix(const fs::path& AFolder, const std::string& ASuffix) {
    for (const auto& entry : fs::directory_iterator(AFolder))
      if (entry.path().filename().string().ends_with(ASuffix)) return FileText(entry.path());
    // Differs from "", so that a file which exists but is empty can be told from one that was not
    // written. With several matches the first one found is taken, so the tests start from an
    // emptied folder.
    return "<missing>";
  }

  // Fixes the language to English, since the tests compare warnings, names and result texts word
  // for word.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TTempFolder FTemp{"regrlog"};
  // From here on the declaration order matters: members are destroyed from the last to the first,
  // so objects that are pointed to must stand above those that point to them.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  std::unique_ptr<IGroupMeasurementList> FListHandle = MeasurementListHandle(*FList);
  std::unique_ptr<TGClass_GQSingleQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  std::unique_ptr<TGClass_Table> FDatabaseStandIn = TG_Varnik::CreateRoot<TGClass_Table>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TRegressionFrame* FFrame = nullptr;
  TGClass_DrawGDChart* FChart = nullptr;
  // Set by Regression() and replaced on each call; null before the first.
  TGClass_GDTimeLineSerie* FRegressionSerie = nullptr;
  bool FOwnSystemStructures = false;
};

double Real(const TGClass_Table& ATable, std::int32_t ARow, std::int32_t AField) {
  return ATable.GetRecord(ARow)->GetValueReal(AField);
}

TEST_F(TimeLineRegressionTest, TwoSourcesEndToEnd) {
  QueryRows(kTableRows);
  TGClass_GDTimeLineRegression& regression = Regression({"CA"});
  TGClass_RegressionTextResults& texts = *regression.GetRegressionTextResults();
  // The position in this list is the index used below: 0 is R², 2 the critical t-value, 5 the
  // value statistics, 7 the t-values.
  for (TRegrResTextType type : {rrtt_RSquare, rrtt_ChiSquare, rrtt_CriticalT, rrtt_CriticalF, rrtt_FitQuality,
                                rrtt_ValStatistics, rrtt_RegressionFormula, rrtt_TValues})
    texts.AddResult(type);
  // Before any calculation the value statistics show "0" rather than an empty text.
  EXPECT_EQ(texts.Result(5)->DisplayText(), "0");
  FChart->CreateElementPictures();
  EXPECT_TRUE(Warnings(regression).empty());

  // The pair result: x = master, y = source, reals to 4 decimals, the fit type's ordinal.
  const TGClass_Table& pairs = *regression.PairResults();
  ASSERT_EQ(pairs.RecordCount(), 1);
  ASSERT_EQ(pairs.GetFieldDefs()->FieldCount(), 8);
  const TGClass_Record& pair = *pairs.GetRecord(0);
  // The pair is fitted the other way round from the chart line, with CA as the dependent value.
  // That is why SSE is 0.0269: the squared deviations of CA from its mean 3 add up to 10, and 10 *
  // (1 - 0.9973053) = 0.0269. The residuals of MG would give 0.107. R² and F are the same in both
  // directions.
  const std::pair<const char*, const char*> expectedPair[] = {
      {"REGRID", "0"}, {"MFRMOBJIDX", "1"}, {"MACROPAR", "$WAS:CA$"}, {"CORRCOEF", "0.9987"}, {"SSE", "0.0269"},
      {"FSTAT", "1110.3084"}, {"FITCURVE", "0"}, {"FITVALUE", "0.9973"}};
  for (const auto& [field, value] : expectedPair) EXPECT_EQ(pair.GetValue(field), value) << field;

  // The fitted line on the master's own time stamps.
  const TGClass_Table& line = *FRegressionSerie->Pictures();
  ASSERT_EQ(line.RecordCount(), 5);
  // The slope follows from the table: the sum of (CA - 3) * MG is 19.9, divided by 10 gives 1.99.
  // The constant is the mean of MG less slope times mean of CA, 6.02 - 5.97 = 0.05. Day 1
  // therefore lies at 2.04. The times are absolute dates again, although the work table counts
  // from its first row.
  for (std::int32_t r = 0; r < 5; ++r) {
    EXPECT_DOUBLE_EQ(Real(line, r, kTimeLinePointTimeField), Day(r + 1));
    EXPECT_NEAR(Real(line, r, kTimeLinePointValueField), 1.99 * (r + 1) + 0.05, 1e-9);
  }
  EXPECT_NEAR(regression.GetRegressionSources()->Link(0)->MultiLineRegrCoeff(), 1.99, 1e-9);
  EXPECT_NEAR(regression.RegrResult_KonstCoeff(), 0.05, 1e-9);
  EXPECT_DOUBLE_EQ(regression.StartDateTime(), Day(1));

  EXPECT_EQ(texts.Result(0)->DisplayText(), "R² = " + FloatToStrPoint12(regression.RegrTextResultValues().FRSquare));
  EXPECT_NEAR(regression.RegrTextResultValues().FRSquare, 0.9973053289, 1e-9);
  // Adjusted for 5 rows and 1 source: 1 - (1 - 0.9973053) * 4 / 3 = 0.9964071. F is 0.9973053 /
  // 0.0026947 * 3, about 1110.31, with 3 degrees of freedom left after slope and constant.
  EXPECT_NEAR(regression.RegrTextResultValues().FRSquareAdj, 0.9964071052, 1e-9);
  EXPECT_NEAR(regression.RegrTextResultValues().FFStatistic, 1110.3084112, 1e-6);
  EXPECT_NEAR(texts.Result(1)->BufferedValue(), 2.5096726, 1e-6);
  // The default settings apply: two-sided at 0.05 with 3 degrees of freedom. With a single source
  // the critical F at 0.95 is the square of this value, 3.1824463² = 10.1279645.
  EXPECT_NEAR(texts.Result(2)->BufferedValue(), 3.1824463, 1e-6);
  EXPECT_NEAR(texts.Result(3)->BufferedValue(), 10.1279645, 1e-6);
  EXPECT_EQ(texts.Result(2)->DisplayText(), "Critical t-value = " + FloatToStrPoint12(texts.Result(2)->BufferedValue()));
  // A trend-line text has no special line here.
  EXPECT_EQ(texts.Result(4)->DisplayText(), "");
  EXPECT_EQ(texts.Result(5)->DisplayText(), "Values: " + DateTimeToLocalOrderText(Day(1)) + ":00 to " +
                                                DateTimeToLocalOrderText(Day(5)) + ":00 / 5 entries");
  EXPECT_EQ(texts.Result(6)->DisplayText(), regression.GetRegressionSources()->GetRegressionFormula(
                                                regression.RegrResult_KonstCoeff()));
  const std::vector<double>& t = regression.RegrTextResultValues().FTValues;
  // One t-value per source, followed by that of the constant. With one source the first is the
  // root of F: 33.3213² is about 1110.31. The size is asserted because both entries are read by
  // index below.
  ASSERT_EQ(t.size(), 2U);
  EXPECT_NEAR(t[0], 33.3212907, 1e-6);
  EXPECT_NEAR(t[1], 0.2524308, 1e-6);
  EXPECT_EQ(texts.Result(7)->DisplayText(),
            "T(x1)=" + FloatToStrExponentLocal(t[0]) + " T(x2)=" + FloatToStrExponentLocal(t[1]) + " ");
  EXPECT_EQ(regression.DestDataSourceType(), 0);

  // Cleared with the pictures: the values behind the texts too.
  FChart->ClearElementPictures();
  // NaN marks a value as not calculated, so no number of an earlier run can pass for a current
  // one.
  EXPECT_TRUE(std::isnan(regression.RegrResult_KonstCoeff()));
  EXPECT_TRUE(std::isnan(regression.RegrTextResultValues().FRSquare));
  EXPECT_TRUE(std::isnan(texts.Result(1)->BufferedValue()));
}

// Runs the same chart through inputs that each stop the calculation at a different check. Every
// case must leave exactly one warning and a regression series without points.
TEST_F(TimeLineRegressionTest, EachFailingInputRecordsItsWarning) {
  struct TCase {
    const char* Name;
    std::vector<TRow> Rows;
    std::vector<std::string> Sources;
    std::string Master;
    bool WithDatabase;
    std::string Warning;
    TRegressionWarningType Type;
  };
  // A slope and a constant already pass exactly through two points, which leaves no degree of
  // freedom for the statistics. Three common rows are enough, as the test of the range bounds
  // shows.
  const std::vector<TRow> twoRows = {{1, "2.1", "1"}, {2, "3.9", "2"}};
  // MG was measured on day 1 only and CA on day 2 only, so both series have a point but share no
  // time.
  const std::vector<TRow> noCommon = {{1, "2.1", ""}, {2, "", "2"}};
  // An unknown source ends the whole regression, even where CA alone could be fitted ("no
  // source"). Naming CA twice yields two equal columns, so their coefficients cannot be told apart
  // and the equation system becomes singular.
  const TCase cases[] = {
      {"no link", kTableRows, {}, "MG", true, "A regression calculation must have at least two defined data series.",
       ret_SourceData},
      {"no master", kTableRows, {"CA"}, "XX", true,
       "The series [XX] does not exist. The regression analysis will ignore this data.", ret_SourceSerie},
      {"no source", kTableRows, {"CA", "YY"}, "MG", true,
       "The series [YY] does not exist. The regression analysis will ignore this data.", ret_SourceSerie},
      {"no common row", noCommon, {"CA"}, "MG", true,
       "The provision of data was cancelled. No common row values could be found.", ret_SourceData},
      {"two rows", twoRows, {"CA"}, "MG", true,
       "The provision of data was cancelled. Only 2 common row values could be found.", ret_SourceData},
      {"one caption twice", kTableRows, {"CA", "CA"}, "MG", true,
       "The equation system of the regression is near singular; nothing was calculated.", ret_SourceData},
      {"no database", kTableRows, {"CA"}, "MG", false,
       "The regression finds no database through an enclosing object frame; nothing was calculated.",
       ret_SourceData},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TimeLineRegressionTest::TearDown();
    // All cases share one fixture, so series and query results of the previous case have to go
    // first. Otherwise captions and rows would be there twice. The regression of the earlier case
    // goes with them, hence the new reference in each round.
    Series().FreeAll();
    FQuery->LoadedResults.Clear();
    QueryRows(c.Rows);
    FFrame->Database = c.WithDatabase ? FDatabaseStandIn.get() : nullptr;
    TGClass_GDTimeLineRegression& regression = Regression(c.Sources, c.Master);
    FChart->CreateElementPictures();
    EXPECT_EQ(Warnings(regression), std::vector<std::string>{c.Warning});
    EXPECT_EQ(regression.RegressionLOG()->Warning(0)->ErrorType(), c.Type);
    // The error text joins the warnings, each closed by a carriage return and line feed, the last
    // one too.
    EXPECT_EQ(regression.RegressionLOG()->ErrorText(), c.Warning + "\r\n");
    EXPECT_EQ(FRegressionSerie->Pictures()->RecordCount(), 0);
  }
}

TEST_F(TimeLineRegressionTest, TheRangeBoundsAreUsedAndExcludedMasterPointsLeft) {
  QueryRows(kTableRows);
  TGClass_GDTimeLineRegression& regression = Regression({"CA"});
  TGClass_GDTimeLineSerieTimeRange& range = *FRegressionSerie->GetTimeRange();
  range.SetUseTimeRange(true);
  range.SetStartAbsolute(Day(2));
  range.SetEndAbsolute(Day(5));
  // The slot reaches 0.1 days, or 2.4 hours, to both sides of day 5 and so takes out that one
  // master point. The range alone would still include it, as its end is day 5. CA keeps its value
  // there but finds no master value to pair with.
  regression.GetRegressionMasterSource()->GetExcludeSettings()->GetRegression_ExcludeTimeSlots()->AddSlot(
      Day(5) - 0.1, Day(5) + 0.1);
  FChart->CreateElementPictures();
  // Days 2 to 4: three common rows, two variables.
  const TGClass_Table& work = *regression.RegressionWorkTable();
  ASSERT_EQ(work.RecordCount(), 3);
  EXPECT_EQ(FRegressionSerie->Pictures()->RecordCount(), 3);
  EXPECT_DOUBLE_EQ(Real(*FRegressionSerie->Pictures(), 0, 0), Day(2));
  // Times in the work table count in days from its first row: days 2, 3 and 4 become 0, 1 and 2.
  // The fitted line above still carries the dates.
  EXPECT_DOUBLE_EQ(Real(work, 2, 0), 2);
  // The source series itself stays unfiltered: the regression applies the range.
  EXPECT_TRUE(Series().Serie(1)->UseRegressionTimeRange());
  // Only the regression narrows its input; the chart goes on drawing all five CA points.
  EXPECT_EQ(Series().Serie(1)->Pictures()->RecordCount(), 5);
}

TEST_F(TimeLineRegressionTest, EveryBandResultHasItsOwnBandsAndOneCheckPerRow) {
  QueryRows(kTableRows);
  TGClass_GDTimeLineRegression& regression = Regression({"CA"});
  TGClass_CurveVisualResults& results = *regression.GetCurveVisualResults();
  std::vector<TGClass_CurveVisualResult*> bands;
  for (double level : {0.95, 0.5}) {
    auto& band = static_cast<TGClass_CurveVisualResult&>(
        *results.AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
    band.SetLevelValue(level);
    // The mode is not consulted by a regression.
    band.SetCalculationMode(clm_ToleranceBand);
    auto& events = *dynamic_cast<TGClass_RegressionMesValueEvents*>(band.MesValueEvents());
    // Each band gets one event for values within its limits and one for values outside them, so a
    // checked row can fire whichever way it falls.
    for (TEventTrigger trigger : {mvet_OnGoodValue, mvet_OnExceedOrBelow}) {
      TGClass_RegressionMesValueEvent& event = events.AddEvent();
      event.SetEventTrigger(trigger);
      event.GetEventFieldActions()->AddAction("F", "1");
    }
    bands.push_back(&band);
  }
  // Leaves the second band without a lower limit: its low table is not made, and its check can
  // only find values that are too high.
  bands[1]->SetLevelType(tlt_HighBand);
  std::vector<std::pair<TValueCheckType, std::int32_t>> fired;
  // The handler holds a reference to the local list, while the regression belongs to the fixture
  // and outlives it. It is therefore unassigned before the test ends.
  regression.OnConfidenceCheck = [&](TValueCheckType AType, std::int32_t ASMPID, const std::string&,
                                     const TStringList&) { fired.push_back({AType, ASMPID}); };
  FChart->CreateElementPictures();
  const TGClass_Table& high95 = *bands[0]->TABLE_HighBand();
  ASSERT_EQ(high95.RecordCount(), 5);
  EXPECT_DOUBLE_EQ(Real(high95, 0, 0), Day(1));
  // The fitted value of day 1 is 1.99 * 1 + 0.05 = 2.04. The half width is that of a prediction
  // band: t * s * sqrt(1 + 1/5 + (1 - 3)² / 10), with t = 3.1824463 and s = sqrt(0.107 / 3) =
  // 0.188856, gives 0.76024. The tolerance mode set above has no influence on it.
  EXPECT_NEAR(Real(high95, 0, 1), 2.04 + 0.7602428, 1e-6);
  EXPECT_NEAR(Real(*bands[0]->TABLE_LowBand(), 0, 1), 2.04 - 0.7602428, 1e-6);
  // A level of 0.5 asks for less certainty than 0.95, so its limit lies closer to the line.
  EXPECT_LT(Real(*bands[1]->TABLE_HighBand(), 0, 1), Real(high95, 0, 1));
  EXPECT_EQ(bands[1]->TABLE_LowBand(), nullptr);
  // The 95 % band holds every master value (good value per row); the high band alone checks
  // only exceeding, so each row fires at most once more.
  std::int32_t good = 0;
  for (const auto& [type, sampleID] : fired) good += type == cvt_GoodVal;
  EXPECT_EQ(good, 5);
  // Five good values from the first band and at most five exceedings from the second.
  EXPECT_LE(fired.size(), 10U);
  // The sample IDs come with the master points once the graphic asks for regression events.
  EXPECT_EQ(regression.RegressionWorkTable()->GetRecord(0)->GetValue(2), "");
  // Field 2 of the work table holds the sample ID. It stays empty until this parameter is set, and
  // the pictures have to be created again for the IDs to arrive.
  dynamic_cast<TGClass_GraphicExtConfig&>(*FGraphic->GraphicExtConfig()).SetExtParameter("RegressionEvents", "1");
  fired.clear();
  FChart->CreateElementPictures();
  std::vector<std::int32_t> goodSamples;
  for (const auto& [type, sampleID] : fired)
    if (type == cvt_GoodVal) goodSamples.push_back(sampleID);
  // The IDs are 100 plus the day and come in time order, one for each row.
  EXPECT_EQ(goodSamples, (std::vector<std::int32_t>{101, 102, 103, 104, 105}));
  // Unassigned, nothing fires.
  regression.OnConfidenceCheck = nullptr;
  // The handler appends, so the list is emptied before each new calculation.
  fired.clear();
  FChart->CreateElementPictures();
  EXPECT_TRUE(fired.empty());
}

TEST_F(TimeLineRegressionTest, LogFilesOnlyInsideTheConfiguredFolders) {
  const fs::path logs = FTemp.Path() / "logs";
  const fs::path other = FTemp.Path() / "other";
  fs::create_directories(logs);
  fs::create_directories(other);
  ConfigureLogFolders(logs.string());
  QueryRows(kTableRows);
  TGClass_GDTimeLineRegression& regression = Regression({"CA", "YY"});
  regression.SetUseDetailProtocol(true);
  TGClass_RegressionLogOptions& options = *regression.GetRegressionLogOptions();

  // A folder outside the configured ones counts as missing: 8212 naming the stored text, nothing written.
  options.SetLogFolder(other.string());
  // The message names the folder text as it was set and does not say that the folder exists but is
  // not configured.
  EXPECT_EQ(ExpectVarnikError([&] { regression.CalcRegression(); }).ID, 8212);
  EXPECT_TRUE(FileNames(other).empty());
  options.SetLogFolder("");
  const TRaisedVarnikError empty = ExpectVarnikError([&] { regression.CalcRegression(); });
  // An empty setting is an error too while the detail protocol is on. The two blanks in the
  // message enclose the empty name.
  EXPECT_EQ(empty.Lines, "The folder  does not exist.\n");
  // A link inside the configured folder pointing out of it is followed, and refused.
  fs::create_directory_symlink(other, logs / "escape");
  // The path text starts with the configured folder, so a mere comparison of prefixes would accept
  // it. The check has to resolve the link first and then sees the other folder.
  options.SetLogFolder((logs / "escape").string());
  EXPECT_EQ(ExpectVarnikError([&] { regression.CalcRegression(); }).ID, 8212);
  EXPECT_TRUE(FileNames(other).empty());
  // Removes the link itself, not the folder it points to. FileNames lists every entry, so the link
  // would otherwise count as a third file below.
  fs::remove(logs / "escape");

  // The first check ends the calculation: "_Warnings.txt" holds exactly that line.
  options.SetLogFolder(logs.string());
  regression.CalcRegression();
  EXPECT_TRUE(options.LogFileName().starts_with((logs / "LOG_").string())) << options.LogFileName();
  const std::vector<std::string> files = FileNames(logs);
  ASSERT_EQ(files.size(), 2U);
  EXPECT_TRUE(files[0].ends_with(")_MergeResults.txt")) << files[0];
  EXPECT_TRUE(files[1].ends_with(")_Warnings.txt")) << files[1];
  EXPECT_EQ(FileWithSuffix(logs, "_Warnings.txt"),
            "The series [YY] does not exist. The regression analysis will ignore this data.\r\n");
  // Nothing was merged before the calculation ended, yet the file is made, with no content. A
  // missing file would read "<missing>".
  EXPECT_EQ(FileWithSuffix(logs, "_MergeResults.txt"), "");
  // Without the detail protocol nothing is checked or written, warnings still collected.
  fs::remove_all(logs);
  fs::create_directories(logs);
  regression.SetUseDetailProtocol(false);
  // The folder that was refused above is accepted now, since without the detail protocol it is not
  // looked at.
  options.SetLogFolder(other.string());
  regression.CalcRegression();
  // One warning after several calculations on the same regression: each run starts its list anew
  // instead of adding to it.
  EXPECT_EQ(Warnings(regression).size(), 1U);
  EXPECT_TRUE(FileNames(logs).empty());
  EXPECT_TRUE(FileNames(other).empty());
}

TEST_F(TimeLineRegressionTest, TheMergeAndMeasuresLogsWithTheLocalesListSeparator) {
  const fs::path logs = FTemp.Path() / "logs";
  fs::create_directories(logs);
  // The folder is given through a macro, which has to resolve to the folder of the configuration
  // file for the log folder set below to be accepted.
  ConfigureLogFolders("$%VARNIKROOT$logs");
  LocaleSettings settings;
  settings.ListSeparator = U';';
  TLocaleGuard locale(settings);
  // Day 3 has no calcium; day 4 two calcium values, merged into their mean.
  std::vector<TRow> rows = kTableRows;
  // Day 3 then has a master value without a partner and drops out of the common rows, with a
  // message in the merge log.
  rows[2].CA = "";
  // A second row for day 4 with CA only. Together with the 4 of the table the mean is (4 + 6) / 2
  // = 5, and day 4 stays one common row.
  rows.push_back({4, "", "6"});
  QueryRows(rows);
  TGClass_GDTimeLineRegression& regression = Regression({"CA"});
  regression.SetUseDetailProtocol(true);
  TGClass_RegressionLogOptions& options = *regression.GetRegressionLogOptions();
  options.SetLogFolder(logs.string());
  // With this switch off no "_Warnings.txt" is made, which leaves the two files expected below.
  options.SetLogWarnings(false);
  FChart->CreateElementPictures();
  std::vector<std::string> files = FileNames(logs);
  ASSERT_EQ(files.size(), 2U);
  EXPECT_TRUE(files[0].ends_with("_InvolvedMeasures.txt")) << files[0];
  EXPECT_TRUE(files[1].ends_with("_MergeResults.txt")) << files[1];
  const std::string merge = FileWithSuffix(logs, "_MergeResults.txt");
  EXPECT_NE(merge.find("For the data record " + DateToLocalOrderText(Day(3)) +
                       " 00:00:00/6.20000000 measurement size, no suitable influencing factor CA could be found."),
            std::string::npos)
      << merge;
  EXPECT_NE(merge.find("2 suitable data records for the influencing factor CA ("), std::string::npos) << merge;
  EXPECT_NE(merge.find("The mean value 5 will be used.\r\n"), std::string::npos) << merge;
  // The common rows before the times are made relative; ";" turns decimal points into commas.
  const std::string measures = FileWithSuffix(logs, "_InvolvedMeasures.txt");
  // Four rows remain, as day 3 is missing; the differences 0, 1, 3 and 4 are days since the first
  // row. The replacement of points touches the whole line, so the dates read "01,03,2020" as well.
  // SMPID is empty because the graphic did not ask for regression events.
  EXPECT_EQ(measures,
            "DATUM;ZeitDiff;MG;SMPID;CA\r\n01,03,2020 00:00;0;2,10000000;;1\r\n02,03,2020 00:00;1;3,90000000;;2\r\n"
            "04,03,2020 00:00;3;7,80000000;;5\r\n05,03,2020 00:00;4;10,10000000;;5\r\n");
  // The input values are named, not written.
  EXPECT_TRUE(regression.RegressionLOG()->InputLogName().ends_with("_InputValues.csv"));

  // All switches off: no base name is formed and no file made.
  fs::remove_all(logs);
  fs::create_directories(logs);
  // The setters share one signature, so the loop can call them through member pointers.
  for (auto set : {&TGClass_RegressionLogOptions::SetLogMissingInfluencingParam,
                   &TGClass_RegressionLogOptions::SetLogMergedInfluencingParams,
                   &TGClass_RegressionLogOptions::SetLogUsedInputValues, &TGClass_RegressionLogOptions::SetLogWarnings})
    (options.*set)(false);
  EXPECT_FALSE(options.CanLog());
  FChart->CreateElementPictures();
  EXPECT_TRUE(FileNames(logs).empty());
  // The name from the run before must not remain, or it would point to a file that no longer
  // exists.
  EXPECT_TRUE(regression.RegressionLOG()->WarningsLogName().empty());
  // The merge messages alone: only their file.
  options.SetLogMergedInfluencingParams(true);
  FChart->CreateElementPictures();
  // Messages on missing and on merged values go into the same file but have a switch each, so one
  // switch suffices to create it.
  files = FileNames(logs);
  ASSERT_EQ(files.size(), 1U);
  EXPECT_TRUE(files[0].ends_with(")_MergeResults.txt")) << files[0];
  EXPECT_NE(FileWithSuffix(logs, "_MergeResults.txt").find("The mean value 5 will be used."), std::string::npos);
}

TEST_F(TimeLineRegressionTest, TextResultsAreNamedByTheirOwner) {
  auto texts = TG_Varnik::CreateRoot<TGClass_RegressionTextResults>();
  EXPECT_EQ(texts->GetUserClassName(), "Results (text)");
  // A list without an owner names the types of a trend line. The same object loses its name as
  // soon as it gets a type that belongs to a regression.
  TGClass_RegressionTextResult& alone = texts->AddResult(rrtt_FitCorrCoeff);
  EXPECT_EQ(alone.GetUserClassName(), "Correlation coefficient");
  alone.SetTextType(rrtt_RSquare);
  EXPECT_EQ(alone.GetUserClassName(), "");
  EXPECT_EQ(alone.DisplayText(), "");
  // These defaults are the ones behind the critical values of the end-to-end test.
  EXPECT_EQ(alone.TTestSettings()->Signifikanz(), 0.05);
  EXPECT_EQ(alone.TTestSettings()->CuttingType(), Calc_TwoSided);
  EXPECT_EQ(alone.ChiTestSettings()->BinCount(), 5);
  EXPECT_EQ(alone.FTestSettings()->Probability(), 0.95);
  EXPECT_EQ(alone.FTestSettings()->GetUserClassName(), "Preferences");
  QueryRows(kTableRows);
  // No sources are needed, as this test does not calculate: it looks at names and at the texts
  // shown before a calculation.
  TGClass_GDTimeLineRegression& regression = Regression({});
  TGClass_RegressionTextResult& inSerie = regression.GetRegressionTextResults()->AddResult(rrtt_RSquare);
  EXPECT_EQ(inSerie.GetUserClassName(), "R²");
  // The reverse of the list without owner: within a regression the trend line types have no name.
  inSerie.SetTextType(rrtt_FitQuality);
  EXPECT_EQ(inSerie.GetUserClassName(), "");
  inSerie.SetTextType(rrtt_TValues);
  EXPECT_EQ(inSerie.DisplayText(), "unknown");
  EXPECT_EQ(regression.GetUserClassName(), "Regression calculation");
  EXPECT_EQ(regression.GetRegressionLogOptions()->GetUserClassName(), "Protocol");
  // A trend line's texts come from its special line.
  TGClass_GDTimeLineSpecial& special = static_cast<TGClass_GDTimeLineSpecial&>(
      *Series().Serie(0)->GetCalculatedLines()->AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
  // Only the fit quality is filled in, so the text for any other value of the trend line, such as
  // its R², stays empty below.
  special.TrendLineInfo.FitQuality = "0.9";
  auto& trendTexts = *dynamic_cast<TGClass_RegressionTextResults*>(special.GetRegressionTextResults());
  TGClass_RegressionTextResult& quality = trendTexts.AddResult(rrtt_FitQuality);
  EXPECT_EQ(quality.DisplayText(), "0.9");
  quality.SetTextType(rrtt_FitRSquare);
  EXPECT_EQ(quality.DisplayText(), "");
}

TEST_F(TimeLineRegressionTest, ClassesKeepTheirBytesAndNameTheirItems) {
  const std::uint16_t ids[] = {1127, 1130, 1131, 1135, 1136, 1202, 1203, 1211, 1241};
  ExpectEveryClassKeepsItsBytes(ids);
  ExpectRealClassesNameTheirItems(
      {"TGClass_GDTimeLineRegression", "TGClass_RegressionWarning", "TGClass_RegressionWarningList",
       "TGClass_RegressionLogOptions", "TGClass_RegressionTextResult", "TGClass_RegressionTextResults",
       "TGClass_RegressionTTestSettings", "TGClass_RegressionChiTestSettings", "TGClass_RegressionFTestSettings"},
      {}, true);
  // A filled regression comes back through its stored forms.
  auto regression = TG_Varnik::CreateRoot<TGClass_GDTimeLineRegression>();
  // Each value set from here on differs from its default, so a setting lost in storage would show
  // after loading.
  regression->GetRegressionMasterSource()->SetSourceSeriesName("MG");
  regression->GetRegressionSources()->AddLink("CA");
  regression->SetUseDetailProtocol(true);
  regression->GetRegressionLogOptions()->SetLogFolder("logs");
  regression->GetRegressionLogOptions()->SetLogWarnings(false);
  TGClass_RegressionTextResult& text = regression->GetRegressionTextResults()->AddResult(rrtt_CriticalT);
  // 0.25 has an exact binary form, so the loaded value can be compared without a tolerance.
  text.SetRxPos(0.25);
  text.TTestSettings()->SetCuttingType(Calc_OneSided);
  ExpectClassFormsRoundTrip(*regression);
  auto loaded = StreamRoundTrip(*regression);
  EXPECT_EQ(loaded->GetRegressionMasterSource()->SourceSeriesName(), "MG");
  EXPECT_EQ(loaded->GetRegressionSources()->LinkCount(), 1);
  EXPECT_TRUE(loaded->UseDetailProtocol());
  EXPECT_EQ(loaded->GetRegressionLogOptions()->LogFolder(), "logs");
  EXPECT_FALSE(loaded->GetRegressionLogOptions()->LogWarnings());
  // This switch was not touched and keeps its default, which shows that the log switches are
  // stored independently of each other.
  EXPECT_TRUE(loaded->GetRegressionLogOptions()->LogUsedInputValues());
  const TGClass_RegressionTextResult& back = *loaded->GetRegressionTextResults()->Result(0);
  EXPECT_EQ(back.TextType(), rrtt_CriticalT);
  EXPECT_EQ(back.RxPos(), 0.25);
  EXPECT_EQ(back.TTestSettings()->CuttingType(), Calc_OneSided);
  // Results are not part of what was filled in: the loaded regression has not calculated and shows
  // the same "0" as a new one.
  EXPECT_EQ(loaded->ValStatistics(), "0");
}

}  // namespace
}  // namespace varnik
