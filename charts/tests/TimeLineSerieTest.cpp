// Time-line series: classes, names and defaults, a graphic with every series kind kept byte for
// byte (the regression parts as placeholders), break times in days, the axis-range macros of
// tied ranges, NULL breaks, period statistics, fixed-line legends and the stack questions.
#include "charts/timeline/TimeLineSerie.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/MesFrequency.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/util/ProcessInfo.h"
#include "core/util/VarnikError.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Checks how one series of a time-line chart behaves, from its defaults and storage to its legend,
// statistics and editor tree. The fixture builds a fresh root of chart parameters before each
// test, and its helpers reach through that root to the series collection and the two value axes.
// Tests add series, change their parts and call one step on them, then read the result from the
// series' own point table, macros or axis ranges. Position matters: a series added first is the
// one that ID 1 names in ties and source lists. The tests of storage and of sample IDs build a
// whole graphic instead.
class TimeLineSerieTest : public TChartTest {
 protected:
  TimeLineSerieTest() : TChartTest("tlserie") {}

  void SetUp() override {
    TChartTest::SetUp();
    FParams = TG_Varnik::CreateRoot<TGClass_GDChartParams>();
  }

  // The cast to a reference throws std::bad_cast if the chart parameters hold another kind of draw
  // series, so a wrong type ends the test instead of giving a null pointer. FParams must be set,
  // which rules this helper out once a test has reset it.
  TGClass_GDTimeLineSeries& Series() const {
    return *dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*FParams->TimeLineDrawSeries()).GetSeries();
  }
  // The collection owns the new series, and the caller only borrows it. Tests keep several of
  // these references while adding more series. The first series added gets SortID 1, the second 2,
  // and so on, which is what Tie and AddID refer to.
  TGClass_GDTimeLineSerie& AddSerie(TGDTimeLineSerieType AType = gdtlsData) const {
    auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
        *Series().AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(AType);
    return serie;
  }
  // Left and right have separate range objects, so a test can tie one axis and use the other to
  // show that it stays untouched.
  TGClass_ExtValueAxisRange& Range(bool ARight) const {
    auto& chart = dynamic_cast<TGClass_GDTimeLineChart&>(*FParams->GDChart()->TimeLineChart());
    TGClass_GDTimeLineYAxis* axis = ARight ? chart.GetRightYAxis() : chart.GetLeftYAxis();
    return dynamic_cast<TGClass_ExtValueAxisRange&>(*axis->GetAxisParams()->GetExtValueAxisRange());
  }
  // Ties both bounds of a range to the series with SortID ASerie. The name "L" gives the macros
  // $UPL$ and $LOL$. The two bounds get different macro data types on purpose of coverage: reading
  // back has to accept both as macro bounds.
  static void Tie(TGClass_ExtValueAxisRange& ARange, std::int16_t ASerie, const std::string& AName) {
    ARange.SetRangeData(true);
    ARange.SetRangeDataSerie(ASerie);
    ARange.SetUpperRangeMacro("$UP" + AName + "$");
    ARange.SetLowerRangeMacro("$LO" + AName + "$");
    ARange.SetUpperRangeDataType(trdt_MacroAbsolut);
    ARange.SetLowerRangeDataType(trdt_MacroMax);
  }

  // Root of the object tree that the helpers walk. It is made in SetUp, not in the constructor, so
  // it comes after the base fixture's own preparation.
  std::unique_ptr<TGClass_GDChartParams> FParams;

  // The class names expected below are English texts. As a member, the guard is in place before
  // SetUp creates the first object and lasts as long as the fixture.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a value. A
// date that can't be encoded therefore marks the test as failed, but the test goes on with
// whatever value holds.
double Date(int AYear, int AMonth, int ADay) {
  double value = 0;
  EXPECT_TRUE(TryEncodeDate(AYear, AMonth, ADay, value));
  return value;
}

// One point per entry; an empty value is a point without value.
void SetPoints(TGClass_Table& ATable, const std::vector<std::pair<double, std::string>>& APoints) {
  // Points are appended to what the table already holds, so a test that wants a new set has to
  // clear the pictures first.
  for (const auto& [time, value] : APoints) {
    ATable.AppendRecord();
    const std::int32_t index = ATable.RecordCount() - 1;
    ATable.ChangeRecordFieldData(index, kTimeLinePointTimeField, FloatToStrPoint(time));
    // Leaving the field unwritten is what makes the point a NULL for CheckLineBreakNULL; writing
    // "0" would make it an ordinary value.
    if (!value.empty()) ATable.ChangeRecordFieldData(index, kTimeLinePointValueField, value);
  }
}

// Table fields are text, so they are converted before comparing. The ok flag is dropped: a field
// that is no number shows up only through the comparison the caller makes.
double Field(const TGClass_Table& ATable, std::int32_t ARecord, std::int32_t AField) {
  bool ok = false;
  return TextToFloatNaNOk(ATable.GetRecordFieldData(ARecord, AField), ok);
}

// Byte storage is checked for these ten IDs, while the name cases in the test below cover eight of
// them; 382 and 646 have no name case.
constexpr std::uint16_t kSerieClassIDs[] = {379, 380, 382, 386, 389, 394, 538, 646, 392, 393};

TEST_F(TimeLineSerieTest, ClassesKeepTheirBytesNameTheirItemsAndShowTheirNames) {
  ExpectEveryClassKeepsItsBytes(kSerieClassIDs);
  ExpectRealClassesNameTheirItems(
      {"TGClass_GDTimeLineSerie", "TGClass_GDTimeLineDataSource", "TGClass_GDTimeLineDrawSeries",
       "TGClass_GDTimeLineGraphic", "TGClass_GDTimeLineCalculation", "TGClass_GDTimeLineFixedLine",
       "TGClass_GDTimeLineStackGraphic", "TGClass_GDTimeLineSerieTimeRange", "TGClass_GDTimeLineSpecial",
       "TGClass_GDTimeLineSpecials"},
      {}, true);
  const TClassNameCase names[] = {
      {379, "Time line serie", 125, 203},           {380, "Data source / parameter", 25, 203},
      {386, "Presentation options", 141, 203},      {389, "Processing options", 46, 203},
      {394, "Default line", 87, 203},               {538, "Presentation options", 141, 203},
      {392, "Mean value (Presentation time period)", 87, 203}, {393, "Calculated lines", 140, 203}};
  ExpectClassNames(names);
}

// Pins the values a series has before anyone edits it. Other tests build on them: the period
// statistics rely on the monthly mean, and the draw series questions on data source type 8.
TEST_F(TimeLineSerieTest, NewSerieIsAnUnnamedDataSeriesWithItsDefaults) {
  TGClass_GDTimeLineSerie& serie = AddSerie();
  EXPECT_EQ(serie.GetSerieType(), gdtlsData);
  EXPECT_EQ(serie.UserCaption(), "");
  serie.SetUserCaption("Calcium");
  EXPECT_EQ(serie.GetUserClassName(), "Calcium");
  TDateTimeParts now;
  // The default time range depends on the current year, so the expected dates are worked out from
  // the clock. In a run during 2024 they would be 1 January 2023 and 1 January 2025.
  ASSERT_TRUE(TryDecodeDateTime(LocalNowDateTime(), now));
  const TGClass_GDTimeLineSerieTimeRange* range = serie.GetTimeRange();
  EXPECT_FALSE(range->UseTimeRange());
  EXPECT_EQ(range->StartAbsolute(), Date(now.Year - 1, 1, 1));
  EXPECT_EQ(range->EndAbsolute(), Date(now.Year + 1, 1, 1));
  const TGClass_GDTimeLineDataSource* source = serie.GetDataSource();
  EXPECT_EQ(source->DataSourceType(), 8);
  EXPECT_EQ(source->INVObjIndex(), 1);
  EXPECT_EQ(source->MFrameObjIndex(), 1);
  EXPECT_EQ(source->QueryName(), "->UTQREP");
  const TGClass_GDTimeLineCalculation* calculation = serie.GetCalculation();
  EXPECT_EQ(calculation->GetStatisticType(), tsm_Mean);
  EXPECT_EQ(calculation->GetTimeRangeType(), tiaxrt_months);
  EXPECT_EQ(calculation->GetTimePosType(), tiaxp_middle);
  const TGClass_GDTimeLineGraphic* graphic = serie.GetGraphic();
  EXPECT_TRUE(graphic->DrawCurve());
  EXPECT_TRUE(graphic->ShowInLegend());
  EXPECT_EQ(graphic->BreakCurveValue(), 1u);
  EXPECT_EQ(graphic->GetBreakCurveTime(), tiaxrt_days);
  EXPECT_EQ(graphic->BarWide(), 50);
  EXPECT_TRUE(graphic->IsVisible());
  const TGClass_GDTimeLineStackGraphic* stack = serie.GetStackGraphic();
  EXPECT_TRUE(stack->DrawStack());
  EXPECT_EQ(stack->StackWide(), 50);
  EXPECT_EQ(stack->BarWidth(), 30);
  EXPECT_EQ(stack->GetStackGraphicType(), gdtsPercent);
  EXPECT_TRUE(serie.GetFixedLine()->ShowLine());
  EXPECT_TRUE(serie.GetFixedLine()->ShowInLegend());
  // The getters give a more general type, so the casts are what prove that the real regression,
  // generator and checked-line classes were created for the series.
  EXPECT_NE(dynamic_cast<const TGClass_GDTimeLineRegression*>(serie.GetRegression()), nullptr);
  EXPECT_NE(dynamic_cast<const TGClass_GDTimeLineGenerator*>(serie.GetGenerator()), nullptr);
  EXPECT_NE(dynamic_cast<const TGClass_GDTimeLineCheckedFixedLine*>(serie.GetCheckedFixedLine()), nullptr);
}

TEST_F(TimeLineSerieTest, GraphicWithEverySeriesKindSavesAndLoadsByteForByte) {
  auto element = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
  element->SetElementPosition(100, 200, 4000, 3000);
  // This test works on the parameters inside its own chart element. From here on Series, AddSerie
  // and Range can't be used, as they dereference FParams.
  FParams.reset();
  TGClass_GDChartParams* params = element->GDChartParams();
  params->GDChart()->SetChartType(gdtTimeLine);
  auto& series = *dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*params->TimeLineDrawSeries()).GetSeries();
  // The kind also serves as the position of its series when the loaded graphic is checked. This
  // needs kinds that start at 0 and have no gaps; a new kind at the end means moving the upper
  // limit here and in the loop below.
  for (std::uint8_t kind = gdtlsData; kind <= gdtlsCheckedFixedLine; ++kind) {
    auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
        *series.AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(static_cast<TGDTimeLineSerieType>(kind));
    serie.SetUserCaption("Serie " + std::to_string(kind));
    serie.GetDataSource()->SetFormula("$WAS:CA$");
    // Adding the kind gives each series its own value, so series that swapped places on loading
    // would be noticed. Halves are exact in binary floating point, so 2.5 + kind can be compared
    // with EXPECT_EQ afterwards.
    serie.GetFixedLine()->SetFixedValue(2.5 + kind);
    serie.GetGraphic()->SetBreakCurveTime(tiaxrt_weeks);
    // ID 1 is the first series of the chart, so the series of kind 0 lists itself here. Storage
    // has to carry such an entry like any other.
    serie.GetAggregation()->GetSourceSeries()->AddID(1);
    auto& line = dynamic_cast<TGClass_GDTimeLineSpecial&>(
        *serie.GetCalculatedLines()->AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
    // Doubling the kind gives a different line type for each series, for example type 6 for kind
    // 3.
    line.SetSLineType(static_cast<TtlsLine>(kind * 2));
    line.SetLegendText("Line $%TRENDFORMULA$");
    // Something inside each regression placeholder, which must come back as it was stored.
    auto& regression = dynamic_cast<TGClass_GDTimeLineRegression&>(*serie.GetRegression());
    regression.SetUseDetailProtocol(true);
    regression.GetRegressionSources()->AddLink("Regressor " + std::to_string(kind));
    line.GetRegressionTextResults()->AddClassToCollection(TGClass_RegressionTextResult::StaticVarnikClass());
    auto& generator = dynamic_cast<TGClass_GDTimeLineGenerator&>(*serie.GetGenerator());
    generator.SetConstCoefficient(0.5 + kind);
    generator.GetGeneratorSources()->AddLink("Source " + std::to_string(kind));
    dynamic_cast<TGClass_GDTimeLineCheckedFixedLine&>(*serie.GetCheckedFixedLine())
        .GetTimeLineSourceLink()
        ->SetSourceSeriesName("Checked " + std::to_string(kind));
    line.GetCurveVisualResults()->AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass());
  }
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // The element was created as a root and has no parent yet. The link is set before Insert,
  // because std::move leaves the local pointer empty.
  element->ParentVarnik = graphic->GraphicObjects();
  graphic->GraphicObjects()->Insert(std::move(element));
  const std::vector<std::uint8_t> stored = SavedBytes(*graphic);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  // Saving the loaded graphic again and comparing bytes finds data that was stored but lost or
  // changed on loading. It can't find a field that both saves leave out, which is why the values
  // are also read one by one below.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  const auto* chart = dynamic_cast<const TGClass_DrawGDChart*>(loaded->GraphicObjects()->At(0));
  ASSERT_NE(chart, nullptr);
  const auto& loadedSeries =
      *dynamic_cast<const TGClass_GDTimeLineDrawSeries&>(*chart->GDChartParams()->TimeLineDrawSeries()).GetSeries();
  // Stops here if the count is wrong, since the loop uses the kind as an index and would read
  // series that don't exist.
  ASSERT_EQ(loadedSeries.SerieCount(), gdtlsCheckedFixedLine + 1);
  for (std::int32_t kind = gdtlsData; kind <= gdtlsCheckedFixedLine; ++kind) {
    // Adds the kind to each failure message inside the loop, because the same checks run for every
    // series.
    SCOPED_TRACE(kind);
    const TGClass_GDTimeLineSerie* serie = loadedSeries.Serie(kind);
    ASSERT_NE(serie, nullptr);
    EXPECT_EQ(serie->GetSerieType(), kind);
    EXPECT_EQ(serie->GetFixedLine()->FixedValue(), 2.5 + kind);
    EXPECT_EQ(serie->GetGraphic()->GetBreakCurveTime(), tiaxrt_weeks);
    const TGClass_GDTimeLineSpecial* line = serie->GetCalculatedLines()->Line(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSLineType(), kind * 2);
    const auto* regression = dynamic_cast<const TGClass_GDTimeLineRegression*>(serie->GetRegression());
    ASSERT_NE(regression, nullptr);
    EXPECT_TRUE(regression->UseDetailProtocol());
    ASSERT_EQ(regression->GetRegressionSources()->LinkCount(), 1);
    EXPECT_EQ(regression->GetRegressionSources()->Link(0)->SourceSeriesName(), "Regressor " + std::to_string(kind));
    const auto* texts = dynamic_cast<const TGClass_RegressionTextResults*>(line->GetRegressionTextResults());
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->ResultCount(), 1);
    const auto* generator = dynamic_cast<const TGClass_GDTimeLineGenerator*>(serie->GetGenerator());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->ConstCoefficient(), 0.5 + kind);
    ASSERT_EQ(generator->GetGeneratorSources()->LinkCount(), 1);
    EXPECT_EQ(generator->GetGeneratorSources()->Link(0)->SourceSeriesName(), "Source " + std::to_string(kind));
    const auto* checked = dynamic_cast<const TGClass_GDTimeLineCheckedFixedLine*>(serie->GetCheckedFixedLine());
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->GetTimeLineSourceLink()->SourceSeriesName(), "Checked " + std::to_string(kind));
    const auto* bands = dynamic_cast<const TGClass_CurveVisualResults*>(line->GetCurveVisualResults());
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(bands->ResultCount(), 1);
  }
}

TEST_F(TimeLineSerieTest, BreakTimeCountsWeeksAndHalfYearsAsMonths) {
  struct TCase {
    std::uint32_t Value;
    TTimeRange Unit;
    double Days;
  };
  // A month is 365.25 / 12 = 30.4375 days and a year 365.25. Three weeks therefore give 3 *
  // 30.4375 = 91.3125, and one half-year gives 30.4375, as both units take the month's length.
  // Three hours are 3 / 24 = 0.125, and 90 minutes are 90 / 1440 = 0.0625.
  const TCase cases[] = {{3, tiaxrt_weeks, 91.3125},   {3, tiaxrt_hours, 0.125},  {90, tiaxrt_minutes, 0.0625},
                         {2, tiaxrt_days, 2},          {1, tiaxrt_months, 30.4375}, {2, tiaxrt_years, 730.5},
                         {1, tiaxrt_halfyears, 30.4375}};
  TGClass_GDTimeLineGraphic& graphic = *AddSerie().GetGraphic();
  for (const TCase& c : cases) {
    graphic.SetBreakCurveValue(c.Value);
    graphic.SetBreakCurveTime(c.Unit);
    EXPECT_DOUBLE_EQ(graphic.GetBreakTimeDiff(), c.Days) << c.Value << " of unit " << int(c.Unit);
  }
}

TEST_F(TimeLineSerieTest, TiedRangesReadTheMacroPairsWrittenForThem) {
  // This series is only there so that the next one gets SortID 2. A tie that took the first series
  // it found would then fail.
  AddSerie();
  TGClass_GDTimeLineSerie& second = AddSerie();
  ASSERT_EQ(second.SortID, 2);
  Tie(Range(false), 2, "L");
  Tie(Range(true), 2, "R");
  // The ranges have to be tied before this call, since it collects the macros of those ranges that
  // name this series. The entries come as upper then lower bound, left axis before right.
  second.PrepareSpecialMacros();
  const TGClass_LegendMacros& macros = *second.SpecialMacros();
  ASSERT_EQ(macros.Count(), 4);
  const char* expected[] = {"$UPL$", "$LOL$", "$UPR$", "$LOR$"};
  for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(macros.LegendMacro(i)->Macro(), expected[i]) << i;
  // What the measurement evaluation would have written.
  const char* values[] = {"10", "2", "20,5", "x"};
  for (std::int32_t i = 0; i < 4; ++i) macros.LegendMacro(i)->LegendText = values[i];
  // Copies the evaluated texts into the bounds. "20,5" is read as 20.5, so a decimal comma is
  // accepted. "x" is no number and clears only the OK flag of its own bound, while the upper bound
  // of the same range stays valid.
  second.ExtValueAxisRangeFromMacros();
  EXPECT_EQ(Range(false).UpperRange, 10);
  EXPECT_EQ(Range(false).LowerRange, 2);
  EXPECT_TRUE(Range(false).UpperRangeOK && Range(false).LowerRangeOK);
  EXPECT_EQ(Range(true).UpperRange, 20.5);
  EXPECT_TRUE(Range(true).UpperRangeOK);
  EXPECT_FALSE(Range(true).LowerRangeOK);
}

TEST_F(TimeLineSerieTest, OneTiedRangeAndMissingOrUntiedEntriesLeaveTheOthers) {
  TGClass_GDTimeLineSerie& first = AddSerie();
  TGClass_GDTimeLineSerie& second = AddSerie();
  Tie(Range(true), 1, "R");
  // Comes after Tie, which would otherwise set the lower bound back to a macro type.
  Range(true).SetLowerRangeDataType(trdt_Difference);
  // A marker value on the axis that isn't tied, checked at the end to show that reading back
  // leaves this axis alone.
  Range(false).UpperRange = 99;
  // The only tie names series 1, so the second series collects nothing although it belongs to the
  // same chart.
  second.PrepareSpecialMacros();
  EXPECT_EQ(second.SpecialMacros()->Count(), 0);
  first.PrepareSpecialMacros();
  // Both macros are collected even though the lower bound is a difference. The data type matters
  // only on reading back, where the text "3" is passed over and the bound keeps its -4.
  ASSERT_EQ(first.SpecialMacros()->Count(), 2);
  EXPECT_EQ(first.SpecialMacros()->LegendMacro(0)->Macro(), "$UPR$");
  first.SpecialMacros()->LegendMacro(0)->LegendText = "7";
  first.SpecialMacros()->LegendMacro(1)->LegendText = "3";
  Range(true).LowerRange = -4;
  first.ExtValueAxisRangeFromMacros();
  EXPECT_EQ(Range(true).UpperRange, 7);
  // A difference bound is no macro bound; the untied left range stays.
  EXPECT_EQ(Range(true).LowerRange, -4);
  EXPECT_EQ(Range(false).UpperRange, 99);
  // Entries gone: the bounds stay as they were.
  first.SpecialMacros()->Clear();
  // Differs from the 7 read before, so a value that survived the clearing would show. The range is
  // still tied to this series; only the entries are missing.
  Range(true).UpperRange = 1;
  first.ExtValueAxisRangeFromMacros();
  EXPECT_EQ(Range(true).UpperRange, 1);
  // Outside chart parameters there is nothing to tie.
  auto loose = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  // A series created as a root has no chart parameters above it, so the search for tied ranges has
  // to end quietly with no entries.
  loose->PrepareSpecialMacros();
  EXPECT_EQ(loose->SpecialMacros()->Count(), 0);
}

TEST_F(TimeLineSerieTest, NullValuesAreDeletedAndBreakThePointBefore) {
  TGClass_GDTimeLineSerie& serie = AddSerie();
  // Covers a NULL in each position. The one at time 1 has no point before it and just goes, the
  // two at 3 and 4 together mark the point at 2, and the one at 6 marks the point at 5. Two of six
  // records remain.
  SetPoints(*serie.Pictures(), {{1, ""}, {2, "5"}, {3, ""}, {4, ""}, {5, "6"}, {6, ""}});
  serie.CheckLineBreakNULL();
  const TGClass_Table& points = *serie.Pictures();
  ASSERT_EQ(points.RecordCount(), 2);
  EXPECT_EQ(Field(points, 0, kTimeLinePointTimeField), 2);
  EXPECT_EQ(points.GetRecordFieldData(0, kTimeLinePointBreakField), "1");
  EXPECT_EQ(Field(points, 1, kTimeLinePointTimeField), 5);
  // The trailing NULL breaks the last point as well.
  EXPECT_EQ(points.GetRecordFieldData(1, kTimeLinePointBreakField), "1");
  // SetPoints appends, so the old points and their break marks have to go first. The second set
  // has a NULL only at the start, and the break fields must then stay empty, not become "0".
  serie.ClearPictures();
  SetPoints(*serie.Pictures(), {{1, ""}, {2, "5"}, {5, "6"}});
  serie.CheckLineBreakNULL();
  ASSERT_EQ(serie.Pictures()->RecordCount(), 2);
  EXPECT_EQ(serie.Pictures()->GetRecordFieldData(0, kTimeLinePointBreakField), "");
  EXPECT_EQ(serie.Pictures()->GetRecordFieldData(1, kTimeLinePointBreakField), "");
}

TEST_F(TimeLineSerieTest, MeasurementFrequencyFilterAppliesOnlyWhenChecked) {
  TGClass_GDTimeLineSerie& serie = AddSerie();
  SetPoints(*serie.Pictures(), {{0, "1"}, {0.5, "1"}, {2, "1"}});
  // The filter is off by default, so even the points half a day apart remain.
  serie.CheckMesFrequency();
  EXPECT_EQ(serie.Pictures()->RecordCount(), 3);
  TGClass_GDMesFrequency& frequency = *serie.GetDataSource()->GetMesFrequency();
  frequency.SetCheckMesFrequency(true);
  // Together with the unit in the next call this asks for a distance of one day. The gaps are 0.5
  // and 1.5 days, so the point at 0 goes and the one at 0.5 stays.
  frequency.SetStartValue(1);
  frequency.SetStartTimeType(tiaxrt_days);
  serie.CheckMesFrequency();
  // 0.5 days to the next point is too close; the last point ends the run of the second.
  ASSERT_EQ(serie.Pictures()->RecordCount(), 2);
  EXPECT_EQ(Field(*serie.Pictures(), 0, kTimeLinePointTimeField), 0.5);
  EXPECT_EQ(serie.Pictures()->GetRecordFieldData(1, kTimeLinePointBreakField), "1");
}

TEST_F(TimeLineSerieTest, PeriodStatisticsReplaceThePointsOfADataSeriesOnly) {
  TGClass_GDTimeLineSerie& data = AddSerie();
  TGClass_GDTimeLineSerie& aggregation = AddSerie(gdtlsAggregation);
  // Both series get the same settings and points, so the kind is the only thing that can make
  // their results differ.
  for (TGClass_GDTimeLineSerie* serie : {&data, &aggregation}) {
    serie->GetCalculation()->SetCalcType(tlca_CStatistic);
    // The default position is the middle of the period. With the beginning, the expected times are
    // simply the first day of each month.
    serie->GetCalculation()->SetTimePosType(tiaxp_begin);
    SetPoints(*serie->Pictures(), {{Date(2024, 1, 10), "2"}, {Date(2024, 1, 20), "4"}, {Date(2024, 2, 5), "6"}});
  }
  data.CheckCalcStatistic();
  aggregation.CheckCalcStatistic();
  EXPECT_EQ(aggregation.Pictures()->RecordCount(), 3);
  const TGClass_Table& periods = *data.Pictures();
  // Mean and month are the defaults of a new calculation. January holds 2 and 4, which gives 3,
  // and February holds only 6, so three points become two.
  ASSERT_EQ(periods.RecordCount(), 2);
  EXPECT_EQ(Field(periods, 0, kTimeLinePointTimeField), Date(2024, 1, 1));
  EXPECT_EQ(Field(periods, 0, kTimeLinePointValueField), 3);
  EXPECT_EQ(Field(periods, 1, kTimeLinePointTimeField), Date(2024, 2, 1));
  EXPECT_EQ(Field(periods, 1, kTimeLinePointValueField), 6);
  // A plain data series keeps its points.
  TGClass_GDTimeLineSerie& plain = AddSerie();
  SetPoints(*plain.Pictures(), {{Date(2024, 1, 10), "2"}, {Date(2024, 1, 20), "4"}});
  plain.CheckCalcStatistic();
  EXPECT_EQ(plain.Pictures()->RecordCount(), 2);
}

TEST_F(TimeLineSerieTest, FixedLineLegendShowsItsValueThroughThePercentMacro) {
  TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsFixedLine);
  serie.GetFixedLine()->SetFixedValue(12.5);
  auto* macro = dynamic_cast<TGClass_LegendMacro*>(
      serie.GetLegendMacros()->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
  EXPECT_EQ(serie.GetMasterLegendText(), "");
  // The text around the macro is kept and the line break at the end is removed. The expected text
  // uses FloatToStrLocal as well, so the check doesn't depend on the decimal separator of the
  // machine.
  macro->SetMacro("Limit $%FIXEDLINEVALUE$ mg/l\n");
  const std::string expected = "Limit " + FloatToStrLocal(12.5) + " mg/l";
  EXPECT_EQ(serie.GetMasterLegendText(), expected);
  serie.SetSerieType(gdtlsCheckedFixedLine);
  EXPECT_EQ(serie.GetMasterLegendText(), expected);
  // Without the percent flag the name is another macro.
  macro->SetMacro("$FIXEDLINEVALUE$");
  EXPECT_EQ(serie.GetFixedLineLegendText(), "$FIXEDLINEVALUE$");
  // An aggregation shows its first macro as it stands, a data series its resolved text.
  serie.SetSerieType(gdtlsAggregation);
  EXPECT_EQ(serie.GetMasterLegendText(), "$FIXEDLINEVALUE$");
  serie.SetSerieType(gdtlsData);
  // A data series takes its legend from LegendText, the text already resolved for the entry, and
  // no longer from the macro itself, which still holds "$FIXEDLINEVALUE$".
  macro->LegendText = "Calcium";
  EXPECT_EQ(serie.GetMasterLegendText(), "Calcium");
}

TEST_F(TimeLineSerieTest, SpecialLineByItsExactLegendText) {
  TGClass_GDTimeLineSerie& serie = AddSerie();
  // Asked before any line exists, so the empty text has nothing to match and the answer is null.
  EXPECT_EQ(serie.GetFixedLineByLegendText(""), nullptr);
  // The first and third texts are the same, so the search for "Limit" shows that the first match
  // wins. The second differs only in its first letter and has to be found as a line of its own.
  for (const char* text : {"Limit", "limit", "Limit"}) {
    auto& line = dynamic_cast<TGClass_GDTimeLineSpecial&>(
        *serie.GetCalculatedLines()->AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
    line.SetLegendText(text);
  }
  EXPECT_EQ(serie.GetFixedLineByLegendText("limit"), serie.GetCalculatedLines()->Line(1));
  EXPECT_EQ(serie.GetFixedLineByLegendText("Limit"), serie.GetCalculatedLines()->Line(0));
  EXPECT_EQ(serie.GetFixedLineByLegendText("Limit "), nullptr);
}

TEST_F(TimeLineSerieTest, StackAndBarAreAskedOfTheItemsNotTheKind) {
  TGClass_GDTimeLineSerie& data = AddSerie();
  TGClass_GDTimeLineSerie& stack = AddSerie(gdtlsAggregation);
  EXPECT_FALSE(data.IsBar());
  // The series is still of the data kind. IsBar looks at the aggregation's statistic and the
  // stack's graphic type, and both have to fit: before this it was false, and it is false again
  // once the type becomes gdtsStack.
  data.GetAggregation()->SetStatisticType(tsm_Stack);
  data.GetStackGraphic()->SetStackGraphicType(gdtsBar);
  EXPECT_TRUE(data.IsBar());
  data.GetStackGraphic()->SetStackGraphicType(gdtsStack);
  EXPECT_FALSE(data.IsBar());
  // Nothing lists this series as a source yet. That its own aggregation is set to a stack isn't
  // enough.
  EXPECT_FALSE(data.IsInStack());
  stack.GetAggregation()->SetStatisticType(tsm_Stack);
  // ID 1 is the data series. Membership is found by looking for a stack that lists the series, so
  // the answer changes for the listed series and not for the one that does the listing.
  stack.GetAggregation()->GetSourceSeries()->AddID(1);
  EXPECT_TRUE(data.IsInStack());
  EXPECT_FALSE(stack.IsInStack());
  // Takes the other series out of play: it still lists ID 1 but is no stack any more. What follows
  // can therefore come only from the data series' own list, whose statistic is still tsm_Stack.
  stack.GetAggregation()->SetStatisticType(tsm_Sum);
  // The data series lists itself among its own stack's sources.
  data.GetAggregation()->GetSourceSeries()->AddID(1);
  EXPECT_TRUE(data.IsInStack());
  EXPECT_FALSE(data.IsRegressionMasterSource());
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>()->IsInStack());
}

TEST_F(TimeLineSerieTest, DrawSeriesQuestionsAndUsedNames) {
  auto& drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*FParams->TimeLineDrawSeries());
  // Without any series the query name is empty and the data source type is 0, which is also the
  // answer for an axis that has no series.
  EXPECT_EQ(drawSeries.GetFrameQueryName(), "");
  EXPECT_EQ(drawSeries.FindDataSourceType(tlca_aRight), 0);
  TGClass_GDTimeLineSerie& left = AddSerie();
  left.GetDataSource()->SetQueryName("-> Wells");
  TGClass_GDTimeLineSerie& right = AddSerie();
  right.GetCalculation()->SetAxisType(tlca_aRight);
  right.GetDataSource()->SetDataSourceType(9);
  // The right series still has the default query name, so this shows that the name of the first
  // series is used.
  EXPECT_EQ(drawSeries.GetFrameQueryName(), "-> Wells");
  EXPECT_EQ(drawSeries.FindDataSourceType(tlca_aLeft), 8);
  EXPECT_EQ(drawSeries.FindDataSourceType(tlca_aRight), 9);
  EXPECT_FALSE(left.HasPictures());

  // Mixes letter case, a repeated field and a name without prefix. $was:ca$ becomes WAS.CA and
  // brings the date and time fields of WAS with it; $WAS:MG$ then adds only itself. DEPTH has no
  // prefix and brings no date or time. The second $was:ca$ adds nothing, and $MSD:PH$ adds its
  // field and two more, eight names in all.
  left.GetDataSource()->SetFormula("$was:ca$ + $WAS:MG$ * $DEPTH$ + $was:ca$ / $MSD:PH$");
  TStringList fields;
  left.GetUsedFieldNames(fields);
  const std::vector<std::string> expected{"WAS.CA", "WAS.SMPDATE", "WAS.SMPTIME", "WAS.MG",
                                          "DEPTH",  "MSD.PH",      "MSD.SMPDATE", "MSD.SMPTIME"};
  EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), expected);
  TStringList types;
  left.GetUsedDatTypes(types);
  // Each prefix once, whatever its letter case.
  EXPECT_EQ(types.Count(), 2);
  // The formula is still set, but an aggregation doesn't use it, so both lists stay empty.
  left.SetSerieType(gdtlsAggregation);
  TStringList none;
  left.GetUsedFieldNames(none);
  left.GetUsedDatTypes(none);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(TimeLineSerieTest, SampleIDsAreNeededWhenTheGraphicAsksForRegressionEvents) {
  // The setting belongs to the graphic, so the series has to sit in a chart inside one. The chart
  // is created with the object list as its parent, which lets the series find the graphic above
  // it.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* chart = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(objects));
  auto& drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*chart->GDChartParams()->TimeLineDrawSeries());
  auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
      *drawSeries.GetSeries()->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
  EXPECT_FALSE(serie.GetNeedSMPIds());
  auto& config = dynamic_cast<TGClass_GraphicExtConfig&>(*graphic->GraphicExtConfig());
  // Only the text "1" switches the sample IDs on. "yes" comes after "1" to show that it also
  // replaces the earlier value and doesn't leave it in force.
  for (const auto& [value, needed] : {std::pair{"0", false}, std::pair{"1", true}, std::pair{"yes", false}}) {
    config.SetExtParameter("regressionevents", value);
    EXPECT_EQ(serie.GetNeedSMPIds(), needed) << value;
  }
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>()->GetNeedSMPIds());
}

TEST_F(TimeLineSerieTest, HelpTopicsOfTheSeriesAndItsParts) {
  TGClass_GDTimeLineSerie& serie = AddSerie();
  // Called once on the series alone; the parts listed below must have their topics after that,
  // without a call of their own.
  serie.InitHelp();
  const TGClass_GDTimeLineGraphic& graphic = *serie.GetGraphic();
  const THelpTopicCase cases[] = {{&serie, 475},
                                  {serie.GetDataSource(), 523},
                                  {serie.GetDataSource()->GetPreSelection(), 525},
                                  {serie.GetDataSource()->GetMesFrequency(), 5797},
                                  {serie.GetCalculation(), 707},
                                  {&graphic, 533},
                                  {graphic.GetCurveSignOutLine(), 539},
                                  {graphic.GetCurveSignOutLine()->OutLine(), 719},
                                  {graphic.GetBarSignOutLine()->Sign(), 2632},
                                  {graphic.GetStackSignOutLine(), 5485},
                                  {graphic.GetSymbol(), 2636},
                                  {graphic.GetPointLabel(), 535},
                                  {serie.GetCalculatedLines(), 709},
                                  {serie.GetAggregation(), 2639},
                                  {serie.GetStackGraphic(), 5498},
                                  {serie.GetFixedLine(), 2640},
                                  {serie.GetLegendMacros(), 2779}};
  ExpectHelpTopics(cases);
}

// The objects shown directly below AShown when ARoot's tree is built.
std::vector<const TG_Varnik*> ShownBelow(TG_Varnik& ARoot, const TG_Varnik& AShown) {
  THeadlessTreeView tree;
  ARoot.TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
  std::vector<const TG_Varnik*> shown;
  // Walks the nodes in display order, so comparing the result checks the order of the parts as
  // well as their presence. The root node has no parent and is skipped. The returned pointers
  // belong to ARoot's tree of objects and stay valid after the tree view is gone.
  for (THeadlessTreeNode* node : tree.NodesInIndexOrder())
    if (node->Parent() != nullptr && node->Parent()->Data.Varnik() == &AShown) shown.push_back(node->Data.Varnik());
  return shown;
}

TEST_F(TimeLineSerieTest, EditorTreeShowsThePartsEachKindUses) {
  // One series is switched through the kinds. Each check builds a new tree, so the parts shown
  // must follow the current kind, not the one before.
  TGClass_GDTimeLineSerie& s = AddSerie();
  using TParts = std::vector<const TG_Varnik*>;
  EXPECT_EQ(ShownBelow(s, s), (TParts{s.GetDataSource(), s.GetCalculation(), s.GetGraphic(), s.GetCalculatedLines(),
                                      s.GetLegendMacros()}));
  // The data source shows its pre-selection only for an INVID source; a point label only for the
  // values of a data series.
  const TGClass_GDTimeLineGraphic& graphic = *s.GetGraphic();
  EXPECT_EQ(ShownBelow(s, *s.GetDataSource()),
            (TParts{s.GetDataSource()->GetPreSelection(), s.GetDataSource()->GetMesFrequency()}));
  EXPECT_EQ(ShownBelow(s, graphic), (TParts{graphic.GetCurveSignOutLine(), graphic.GetPointLabel()}));
  // Switches away from the default type 8, for which the pre-selection was shown above. The
  // measurement frequency stays, as it doesn't depend on the source type.
  s.GetDataSource()->SetDataSourceType(0);
  EXPECT_EQ(ShownBelow(s, *s.GetDataSource()), (TParts{s.GetDataSource()->GetMesFrequency()}));
  s.SetSerieType(gdtlsAggregation);
  EXPECT_EQ(ShownBelow(s, s), (TParts{s.GetAggregation(), s.GetCalculation(), s.GetGraphic(), s.GetCalculatedLines(),
                                      s.GetLegendMacros()}));
  EXPECT_EQ(ShownBelow(s, graphic), (TParts{graphic.GetCurveSignOutLine()}));
  // A stack shows only its aggregation and its stack options; the calculation, curve options,
  // calculated lines and legend macros disappear. The statistic stays set for the kinds that
  // follow, which shows that it counts only for an aggregation.
  s.GetAggregation()->SetStatisticType(tsm_Stack);
  EXPECT_EQ(ShownBelow(s, s), (TParts{s.GetAggregation(), s.GetStackGraphic()}));
  s.SetSerieType(gdtlsFixedLine);
  EXPECT_EQ(ShownBelow(s, s), (TParts{s.GetFixedLine(), s.GetLegendMacros()}));
  s.SetSerieType(gdtlsRegression);
  EXPECT_EQ(ShownBelow(s, s), (TParts{s.GetRegression(), s.GetCalculation(), s.GetGraphic(), s.GetLegendMacros()}));
  s.SetSerieType(gdtlsGenerator);
  EXPECT_EQ(ShownBelow(s, s), (TParts{s.GetGenerator(), s.GetCalculation(), s.GetGraphic(), s.GetLegendMacros()}));
  s.SetSerieType(gdtlsCheckedFixedLine);
  // The checked line itself gets no node. Its source link and its events appear directly below the
  // series, followed by the fixed line it shares with the plain fixed-line kind.
  const auto& checked = dynamic_cast<const TGClass_GDTimeLineCheckedFixedLine&>(*s.GetCheckedFixedLine());
  EXPECT_EQ(ShownBelow(s, s), (TParts{checked.GetTimeLineSourceLink(), checked.GetMesValueEvents(), s.GetFixedLine(),
                                      s.GetLegendMacros()}));
}

}  // namespace
}  // namespace varnik
