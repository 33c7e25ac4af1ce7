// The chart element's legend items per chart type (chart series, time-line series, stacks, fixed
// and special lines with their suffixes), when they are rebuilt, the time line's margins and the
// link map of its time axis.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/design/ChartDesign.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// An item as "text: kinds of its symbols", the kinds "line", "outline" or "symbol".
std::string Describe(const TGClass_LegendItem& AItem) {
  // The colon is added even when no symbol follows, so an item without symbols reads "Ca:" and
  // differs from one with a line, "Ca: line".
  std::string text = AItem.Text() + ":";
  const TGClass_LegendSymbols& symbols = *AItem.LegendSymbols();
  for (std::int32_t i = 0; i < symbols.Count(); ++i) {
    const TG_Object* symbol = symbols.At(i);
    // The kind is found by casting. Something that is none of the three known classes shows as
    // "other" and makes the comparison fail instead of being dropped.
    text += dynamic_cast<const TGClass_SignOutLine*>(symbol) != nullptr     ? " outline"
            : dynamic_cast<const TGClass_Line*>(symbol) != nullptr          ? " line"
            : dynamic_cast<const TGClass_DataSeqSymbol*>(symbol) != nullptr ? " symbol"
                                                                            : " other";
  }
  return text;
}

// The macro and the finished legend text are set separately. Chart series pass just the legend
// text, while the time-line helper gives the same words for both.
void AddMacro(TGClass_LegendMacros& AMacros, const std::string& ALegendText, const std::string& AMacro = {}) {
  auto* macro =
      static_cast<TGClass_LegendMacro*>(AMacros.AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
  macro->SetMacro(AMacro);
  macro->LegendText = ALegendText;
}

std::unique_ptr<TGClass_Table> OnePoint() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  // The record has no values; that it exists is enough for a series to count as having points.
  table->AppendRecord();
  return table;
}

class ChartLegendTest : public TChartTest {
 protected:
  ChartLegendTest() : TChartTest("chartlegend") { FChart->SetElementPosition(0, 0, 1040, 1040); }

  void SetType(TCTO_DiagrammTyp AType) const { FChart->GDChart()->SetChartType(AType); }
  TGClass_LegendItems& Items() const { return *static_cast<TGClass_LegendItems*>(FChart->LEGEND_GetItems()); }
  std::vector<std::string> Legend() const {
    // The calculation runs on each call, so the result reflects the settings at that moment, and
    // two calls in a row show whether items pile up.
    FChart->LEGEND_FinalCalculation();
    std::vector<std::string> items;
    for (std::int32_t i = 0; i < Items().Count(); ++i) items.push_back(Describe(*Items().Item(i)));
    return items;
  }

  // ---- Chart series ----
  TGClass_GDChartSerie& AddChartSerie(const std::string& ALegendText, bool AWithPoint = true) const {
    TGClass_GDChartSeries& series = *FChart->GDChartParams()->DrawSeries()->Series();
    auto& serie =
        static_cast<TGClass_GDChartSerie&>(*series.AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass()));
    serie.SetShowInLegend(true);
    // The macro itself stays empty, so the text expected in the legend is the one given here.
    AddMacro(*serie.LegendMacros(), ALegendText);
    serie.NewPictures();
    if (AWithPoint) serie.Pictures()->AppendRecord();
    return serie;
  }

  // ---- Time lines ----
  TGClass_GDTimeLineSeries& TimeLineSeries() const {
    return *static_cast<TGClass_GDTimeLineDrawSeries*>(FChart->GDChartParams()->TimeLineDrawSeries())->GetSeries();
  }
  TGClass_GDTimeLineSerie& AddTimeLineSerie(TGDTimeLineSerieType AType, const std::string& ALegendText,
                                            bool AWithPoint = true) const {
    auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
        *TimeLineSeries().AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(AType);
    AddMacro(*serie.GetLegendMacros(), ALegendText, ALegendText);
    TGClass_GDTimeLineGraphic& graphic = *serie.GetGraphic();
    // With the curve as the one visible part, a series made here reads "name: line"; tests that
    // need a bar or a symbol switch it on through the returned series.
    graphic.SetShowInLegend(true);
    graphic.SetDrawCurve(true);
    graphic.SetDrawBar(false);
    graphic.SetDrawSymbols(false);
    if (AWithPoint) serie.SetPictures(OnePoint());
    return serie;
  }
  static TGClass_GDTimeLineSpecial& AddSpecialLine(TG_Varnik& ALines, TtlsLine AType) {
    auto& line = static_cast<TGClass_GDTimeLineSpecial&>(
        *ALines.AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
    line.SetSLineType(AType);
    // Both flags are needed for a legend entry, so a test can take a line out of the legend by
    // clearing either.
    line.SetShowLine(true);
    line.SetShowInLegend(true);
    return line;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DrawGDChart> FChart = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
};

using TItems = std::vector<std::string>;

TEST_F(ChartLegendTest, SeriesRuleGivesLineSamplesByChartTypeAndNothingForTheTypesWithoutSeriesItems) {
  // Of the three series this one alone can be listed: the second is not marked for the legend and
  // the third has no points.
  TGClass_GDChartSerie& shown = AddChartSerie("Ca");
  AddChartSerie("Hidden").SetShowInLegend(false);
  AddChartSerie("NoPoints", false);
  // The line sample has three rules here: Schoeller and grain charts show it even with the flag
  // off, an XY chart shows it when the flag is on, and a Piper chart leaves it out in spite of the
  // flag.
  const struct {
    TCTO_DiagrammTyp Type;
    bool ConnectionInLegend;
    TItems Expected;
  } cases[] = {
      {gdtSchoeller, false, {"Ca: line symbol"}},
      {gdtGrain, false, {"Ca: line symbol"}},
      {gdtXY, false, {"Ca: symbol"}},
      {gdtXY, true, {"Ca: line symbol"}},
      {gdtPiper, true, {"Ca: symbol"}},
      {gdtTri, false, {"Ca: symbol"}},
      {gdtDurovN, false, {"Ca: symbol"}},
      {gdtStiff, true, {}},
      {gdtBoxplot, true, {}},
      {gdtHistogram, true, {}},
      {gdtRose, true, {}},
      {gdtUnknown, true, {}},
      // The single charts' items come with their classes.
      {gdtSingleCharts, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Type));
    SetType(c.Type);
    // The same series serves the whole table, so the flag is set anew for each row and does not
    // carry over from the last.
    shown.GDChartLineConnection()->SetShowInLegend(c.ConnectionInLegend);
    EXPECT_EQ(Legend(), c.Expected);
  }
}

TEST_F(ChartLegendTest, SeriesWithoutPointsGiveNoItemButTheirUserTextsFollowTheLegend) {
  SetType(gdtXY);
  TGClass_GDChartSerie& serie = AddChartSerie("Mg", false);
  // The special line is marked for the legend, but it depends on its series: as long as that has
  // no points, the line is not listed either.
  AddSpecialLine(*serie.CalculatedLines(), tlsl_max);
  TGClass_UserText* text = FChart->GDChartParams()->ChartDesign()->UserTexts()->AddUserText();
  // A text with this name takes the series' legend text. "old" becomes "Mg" although the list
  // itself stays empty, so the text does not depend on a listed item.
  text->SetName("%LEG:S=1,L=1");
  text->SetText("old");
  EXPECT_EQ(Legend(), TItems{});
  EXPECT_EQ(text->Text(), "Mg");

  // With points the series and its special line are listed; a list rebuilt from scratch.
  serie.Pictures()->AppendRecord();
  // The series comes first and its special line after it, with the suffix put behind the series'
  // own text.
  EXPECT_EQ(Legend(), (TItems{"Mg: symbol", "Mg Maximum: line"}));
  // A second calculation gives two items again; a list that was not emptied first would hold four.
  EXPECT_EQ(Legend().size(), 2u);
}

TEST_F(ChartLegendTest, SpecialLinesTakeTheirSuffixOrTheirOwnText) {
  SetType(gdtTimeLine);
  TGClass_GDTimeLineSerie& serie = AddTimeLineSerie(gdtlsData, "Ca");
  TGClass_GDTimeLineSpecials& lines = *serie.GetCalculatedLines();
  // The rows show which text wins: the replaced macro text if there is one, else the line's own
  // legend text, else the series' name with the suffix for the line type.
  const struct {
    TtlsLine Type;
    const char* Macro;
    const char* LegendText;
    const char* MakroText;
    const char* Expected;
  } cases[] = {
      {tlsl_min, "", "", "", "Ca Minimum: line"},
      {tlsl_mean, "", "", "", "Ca Mean value: line"},
      {tlsl_median, "", "", "", "Ca Median: line"},
      {tlsl_TrendPolynomisch3, "", "", "", "Ca Trend polynomial 3.order: line"},
      {tlsl_weightedAvarage, "", "", "", "Ca Weighted average: line"},
      // One dollar sign at each end goes, no more.
      {tlsl_macro, "$$LIMIT$", "", "", "Ca $LIMIT: line"},
      {tlsl_macro, "GW:MAX", "", "", "Ca GW:MAX: line"},
      {tlsl_max, "", "Own", "", "Own: line"},
      {tlsl_TrendLinear, "", "y = $%TRENDFORMULA$", "y = 2.5", "y = 2.5: line"},
  };
  // All lines go into one series, so a single calculation also checks that the legend keeps the
  // order in which they were added.
  for (const auto& c : cases) {
    TGClass_GDTimeLineSpecial& line = AddSpecialLine(lines, c.Type);
    line.SetMacro(c.Macro);
    line.SetLegendText(c.LegendText);
    // Set directly, as if the formula in the legend text had already been replaced; in the last
    // row "y = 2.5" then appears and not the text with the variable.
    line.LegendMakroText = c.MakroText;
  }
  // Lines not shown, or shown but not in the legend, give nothing.
  AddSpecialLine(lines, tlsl_min).SetShowLine(false);
  AddSpecialLine(lines, tlsl_min).SetShowInLegend(false);
  // The series' own item leads the list. The two lines switched off above have no entry here, so
  // either of them appearing would make the lists differ.
  TItems expected = {"Ca: line"};
  for (const auto& c : cases) expected.push_back(c.Expected);
  EXPECT_EQ(Legend(), expected);

  // The special lines are listed also when the series itself is not.
  serie.GetGraphic()->SetShowInLegend(false);
  // The earlier lines are removed so that the one result can come just from the line added next.
  lines.Clear();
  AddSpecialLine(lines, tlsl_min);
  // The hidden series still lends its name to the line's text.
  EXPECT_EQ(Legend(), TItems{"Ca Minimum: line"});
}

TEST_F(ChartLegendTest, TimeLineSeriesShowCurveBarAndSymbolInThisOrder) {
  SetType(gdtTimeLine);
  TGClass_GDTimeLineGraphic& graphic = *AddTimeLineSerie(gdtlsData, "Ca").GetGraphic();
  // A curve sign that fills shows as an area; without a fill only its outline line.
  graphic.GetCurveSignOutLine()->SetSolidSingleColor(0xFF);
  graphic.SetDrawBar(true);
  graphic.SetDrawSymbols(true);
  // The first outline is the filled curve and the second the bar; the data point symbol comes
  // last.
  EXPECT_EQ(Legend(), TItems{"Ca: outline outline symbol"});
  graphic.SetDrawCurve(false);
  graphic.SetDrawBar(false);
  // With curve and bar off the item stays and keeps the one symbol that is left.
  EXPECT_EQ(Legend(), TItems{"Ca: symbol"});
  // Invisible: nothing drawn, nothing listed.
  graphic.SetDrawSymbols(false);
  EXPECT_EQ(Legend(), TItems{});
}

TEST_F(ChartLegendTest, StackedSourcesInReverseOrderEachWithItsStackFill) {
  SetType(gdtTimeLine);
  // The sources are kept out of the legend themselves, so an item with one of their names has to
  // come from the stack.
  for (const char* name : {"Ca", "Mg", "Na"}) AddTimeLineSerie(gdtlsData, name).GetGraphic()->SetShowInLegend(false);
  TGClass_GDTimeLineSerie& stack = AddTimeLineSerie(gdtlsAggregation, "Sum");
  stack.GetAggregation()->SetStatisticType(tsm_Stack);
  // An ID that names no series is passed over.
  for (std::uint32_t id : {1u, 2u, 9u, 3u}) stack.GetAggregation()->GetSourceSeries()->AddID(id);
  // The sources are listed through the stack only while it is drawn, which the checks below switch
  // off and on again.
  stack.GetStackGraphic()->SetDrawStack(true);
  // Sources 1, 2 and 3 are Ca, Mg and Na in the order they were added, and the legend turns that
  // round. 9 leaves no gap and no empty item.
  EXPECT_EQ(Legend(), (TItems{"Na: outline", "Mg: outline", "Ca: outline"}));

  // A stack not drawn lists nothing, not even itself; nor does a stack without points.
  stack.GetStackGraphic()->SetDrawStack(false);
  EXPECT_EQ(Legend(), TItems{});
  stack.GetStackGraphic()->SetDrawStack(true);
  // The stack is drawn again at this point, so the missing points are what empties the list.
  stack.SetPictures(TG_Varnik::CreateRoot<TGClass_Table>());
  EXPECT_EQ(Legend(), TItems{});

  // Another statistic lists the aggregation as a series.
  stack.SetPictures(OnePoint());
  // Without stacking, the aggregation shows its own curve under its own name, and the sources,
  // still hidden, are no longer listed.
  stack.GetAggregation()->SetStatisticType(tsm_Mean);
  EXPECT_EQ(Legend(), TItems{"Sum: line"});
}

TEST_F(ChartLegendTest, FixedLinesAreListedWithoutPointsWhenShownAndMarked) {
  SetType(gdtTimeLine);
  TGClass_GDTimeLineSerie& fixed = AddTimeLineSerie(gdtlsFixedLine, "", false);
  // The variable in the macro is replaced by the line's fixed value when the legend is calculated,
  // so the text follows SetFixedValue.
  fixed.GetLegendMacros()->LegendMacro(0)->SetMacro("Limit $%FIXEDLINEVALUE$");
  TGClass_GDTimeLineFixedLine& line = *fixed.GetFixedLine();
  line.SetFixedValue(2.5);
  line.SetShowLine(true);
  line.SetShowInLegend(true);
  // Formatted by the same function that suits the local number format, so the test does not depend
  // on the decimal sign.
  const std::string value = FloatToStrLocal(2.5);
  EXPECT_EQ(Legend(), TItems{"Limit " + value + ": line"});
  // Each flag is cleared while the other stays set, which shows that a fixed line needs both.
  line.SetShowInLegend(false);
  EXPECT_EQ(Legend(), TItems{});
  line.SetShowInLegend(true);
  line.SetShowLine(false);
  EXPECT_EQ(Legend(), TItems{});
  // A data series without points is skipped.
  line.SetShowLine(true);
  TGClass_GDTimeLineSerie& data = AddTimeLineSerie(gdtlsData, "Ca", false);
  EXPECT_EQ(Legend().size(), 1u);

  // Clearing the pictures rebuilds the list: the data series goes, the fixed line stays.
  data.SetPictures(OnePoint());
  EXPECT_EQ(Legend().size(), 2u);
  // The items are read directly after this call and not through Legend(), which would recalculate
  // them and hide a list that had not been rebuilt.
  FChart->ClearElementPictures();
  ASSERT_EQ(Items().Count(), 1);
  EXPECT_EQ(Describe(*Items().Item(0)), "Limit " + value + ": line");
}

TEST_F(ChartLegendTest, OnlySingleChartsRebuildTheirLegendBeforeDrawing) {
  SetType(gdtXY);
  AddChartSerie("Ca");
  FChart->CheckLegendCalcDraw();
  EXPECT_FALSE(FChart->INFO_NeedLegendReCalc());
  // The series could be listed, so the empty list shows that the check before drawing did not
  // calculate the legend for an XY chart.
  EXPECT_EQ(Items().Count(), 0);
  for (const TCTO_DiagrammTyp type : {gdtUnknown, gdtTri, gdtXY, gdtTimeLine, gdtStiff, gdtBoxplot, gdtHistogram})
    EXPECT_FALSE((SetType(type), FChart->INFO_NeedLegendReCalc())) << int(type);
  SetType(gdtSingleCharts);
  EXPECT_TRUE(FChart->INFO_NeedLegendReCalc());
  // An item that belongs to no series: it disappears only if the list is rebuilt, which tells
  // rebuilding from doing nothing.
  Items().AddItem("stale", legit_NotSpecified);
  FChart->CheckLegendCalcDraw();
  EXPECT_EQ(Items().Count(), 0);
}

// ---- Time-line margins ----

class TimeLineDistancesTest : public ChartLegendTest {
 protected:
  TimeLineDistancesTest() {
    // The type is set first and then labels, titles and axis text are switched off, so the margins
    // start from their fixed parts and a test adds one text at a time.
    SetType(gdtTimeLine);
    TGClass_GDChartTemplate& chartTemplate = *FChart->GDChartParams()->ChartTemplate();
    chartTemplate.Labels()->SetDoDraw(false);
    chartTemplate.Parameters()->SetDoDraw(false);
    TimeAxis().GetAxisText()->SetDoDraw(false);
  }
  TGClass_GDTimeLineChart& TimeLine() const {
    return *static_cast<TGClass_GDTimeLineChart*>(FChart->GDChart()->TimeLineChart());
  }
  TGClass_GDTimeLineAxis& TimeAxis() const { return *TimeLine().GetTimeAxis(); }
  TGClass_GDChartTemplate& Template() const { return *FChart->GDChartParams()->ChartTemplate(); }
};

TEST_F(TimeLineDistancesTest, NothingDrawnGivesFortyFortyTopTwentyAndDistancesForty) {
  // 7 is a mark that has to be replaced by 20, which shows that the calculation sets the top
  // margin too.
  FChart->FTimeLineYTopYOffset = 7;
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->FChartXOffset, 40);
  EXPECT_EQ(FChart->FChartYOffset, 40);
  EXPECT_EQ(FChart->FTimeLineYTopYOffset, 20);
  EXPECT_EQ(FChart->FXAxParamTextAbst, 40);
  EXPECT_EQ(FChart->FLYAxParamTextAbst, 40);
  EXPECT_EQ(FChart->FRYAxParamTextAbst, 40);
  std::int32_t xLength = 0, yLength = 0;
  FChart->POSITION_GetAxisLenghts(xLength, yLength);
  // The x length loses the margin of 40 on both sides and gives 960; the y length loses 40 at the
  // bottom and 20 at the top and gives 980.
  EXPECT_EQ(xLength, 1040 - 80);
  EXPECT_EQ(yLength, 1040 - 40 - 20);
}

TEST_F(TimeLineDistancesTest, LabelsAxisTextAndTitlesWidenTheMargins) {
  const TWO_System page = TWO_System::CreatePage(FChart->GetGraphPageFX(), FChart->GetGraphPageFY());
  TGClass_ValueAxisParams& left = *TimeLine().GetLeftYAxis()->GetAxisParams();
  TGClass_ValueAxisParams& right = *TimeLine().GetRightYAxis()->GetAxisParams();
  // The user range and the computed one are made to differ: left 123456789 against 0 and right 0
  // against 12345. A distance that used the wrong range would come out with another width.
  left.SetUserVon(123456789);
  left.SetUserBis(5);
  left.SetDecimals(0);
  right.SetUserVon(0);
  right.SetUserBis(1000);
  right.SetDecimals(2);
  left.StartValue = 0;
  right.StartValue = 12345;
  Template().Labels()->SetDoDraw(true);
  const TGClass_Font& labels = *Template().Labels()->Font();
  // Measures on the same page as the chart, so the expected sizes come from the same scale as the
  // computed margins.
  auto extent = [&](const TGClass_Font& AFont, const std::string& AText) {
    std::int32_t w = 0, h = 0;
    AFont.GetTextExtend(page, AText, w, h);
    return std::pair{w, h};
  };
  const auto [fromW, fromH] = extent(labels, FloatToStrFixedLocal(123456789, 0));
  const auto [leftToW, leftToH] = extent(labels, FloatToStrFixedLocal(5, 0));
  const auto [rightToW, rightToH] = extent(labels, FloatToStrFixedLocal(1000, 2));
  const auto [rightStartW, rightStartH] = extent(labels, FloatToStrFixedLocal(12345, 2));
  const auto [zeroW, zeroH] = extent(labels, FloatToStrFixedLocal(0, 0));
  (void)rightStartH;
  (void)zeroH;
  // The wide left from-text enters by its height only.
  ASSERT_GT(fromW, std::max({rightToW, leftToW, fromH}));
  FChart->CalcDraw(nullptr);
  // The largest of these extents sets both margins. The left from-text takes part with its height,
  // as do the two to-texts with width and height.
  const std::int32_t labelsM = std::max({fromH, leftToW, leftToH, rightToW, rightToH});
  EXPECT_EQ(FChart->FChartXOffset, labelsM + 10 + 20 + 20);
  EXPECT_EQ(FChart->FChartYOffset, labelsM + 10 + 20 + 20);
  // The fixed 20 grows by the height of the right axis's to-text.
  EXPECT_EQ(FChart->FTimeLineYTopYOffset, 20 + rightToH);
  // The labels of the value axes do not touch this distance; it waits for the time axis's own
  // text, which is still off.
  EXPECT_EQ(FChart->FXAxParamTextAbst, 40);
  // The title distances take the computed ranges, not the user's.
  EXPECT_EQ(FChart->FLYAxParamTextAbst,
            20 + std::max(zeroW, extent(labels, FloatToStrFixedLocal(left.EndValue(), 0)).first) + 10 + 20);
  // The wider of the computed start and end counts, formatted with the right axis's two decimals.
  EXPECT_EQ(FChart->FRYAxParamTextAbst,
            20 + std::max(rightStartW, extent(labels, FloatToStrFixedLocal(right.EndValue(), 2)).first) + 10 + 20);

  // The axis text of ten years and the titles: a value axis's title counts only when its axis
  // is drawn.
  Template().Labels()->SetDoDraw(false);
  // Fixed dates make the axis text the same on whichever day the test runs.
  TGClass_GDTimeAxisRange& range = *TimeAxis().GetAxisRange();
  range.SetStartType(tiaxt_absolut);
  range.SetEndType(tiaxt_absolut);
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, TestDateTime(2000, 1, 1));
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, TestDateTime(2010, 1, 1));
  TimeAxis().GetAxisText()->SetDoDraw(true);
  std::int32_t textW = 0, textH = 0;
  TimeAxis().GetTextExtend(page, 0, 0, textW, textH);
  ASSERT_GT(textH, 0);
  Template().Parameters()->SetDoDraw(true);
  // With an empty title the time axis adds nothing, so the titles of the value axes can be checked
  // alone.
  TimeAxis().SetTitle("");
  TimeLine().GetLeftYAxis()->SetDrawAxis(false);
  TimeLine().GetLeftYAxis()->SetTitle("Left");
  TGClass_GDTimeLineYAxis& rightAxis = *TimeLine().GetRightYAxis();
  rightAxis.SetTitle("Right");
  // Both value axes have a title but neither is drawn, so the margin checked next has to come from
  // the axis text alone.
  rightAxis.SetDrawAxis(false);
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->FChartXOffset, textH + 10 + 20 + 20);
  EXPECT_EQ(FChart->FTimeLineYTopYOffset, 20);
  EXPECT_EQ(FChart->FXAxParamTextAbst, 20 + textH + 10 + 20);
  // The labels are off again, so this distance is back at its fixed 20 + 20.
  EXPECT_EQ(FChart->FLYAxParamTextAbst, 40);
  rightAxis.SetDrawAxis(true);
  const std::int32_t titleH = extent(*Template().Parameters()->Font(), "Right").second;
  ASSERT_GT(titleH, 0);
  FChart->CalcDraw(nullptr);
  // Compared with the margin before, the one change is the height of the title "Right"; the left
  // axis is still not drawn and its title still does not count.
  EXPECT_EQ(FChart->FChartXOffset, textH + 10 + 20 + titleH + 20);
}

// ---- Link map ----

// Every label links; the URL names the portal page's object IDs as the link saw them.
class TObjectIDsLinkModel : public IPortalLinkModel {
 public:
  std::unique_ptr<TG_Varnik> CreateLinkParams() const override { return TG_Varnik::CreateRoot<TGClass_GLLinkParams>(); }
  bool GetLinkParams(TG_Varnik& ConditionLink, TG_Varnik& GLLinkParams, std::string_view, TG_Varnik*, TG_Varnik*,
                     TG_Varnik*) const override {
    // The object IDs are read from the link's page parameters at the moment of the call, so they
    // show what had been filled in for this label.
    const auto* page = static_cast<TGClass_GLGetPortalPage*>(
        static_cast<TGClass_GLConditionLink&>(ConditionLink).GetGLLink()->LinkParameters(glinkt_GetPortalPage));
    std::string ids;
    for (std::int32_t i = 0; i < page->ObjectIDs()->Count(); ++i)
      ids += static_cast<TGClass_GLObjectID*>(page->ObjectIDs()->CollectionItemClass(i))->ObjectID() + ";";
    static_cast<TGClass_GLLinkParams&>(GLLinkParams).SetURLParams("IDS=" + ids);
    // True for each label, so the number of items depends on the chart and not on this model.
    return true;
  }
  TPortalLinkParams ReadLinkParams(const TG_Varnik& GLLinkParams) const override {
    return {"", static_cast<const TGClass_GLLinkParams&>(GLLinkParams).URLParams(), "", 0};
  }
};

class TIDsFrame : public TObjectListFrame {
 public:
  std::vector<std::string> IDs;
  // The list is read when the chart asks for it, so a test can change IDs between two link maps.
  void DATA_GetObjectIDList(TStringList& List) override {
    for (const std::string& id : IDs) List.Add(id);
  }
};

class TimeLineLinkMapTest : public TChartTest {
 protected:
  TimeLineLinkMapTest() : TChartTest("chartlinkmap") {
    FGraphic->SetNewPage(2100, 2970);
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    // The graphic owns the frame, and the frame's group owns the chart; the plain pointers kept
    // here are valid as long as FGraphic lives.
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TIDsFrame>(objects));
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    // The chart has to stand inside the frame's group, because the links take their objects from
    // the frame around it.
    FChart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    FChart->GDChart()->SetChartType(gdtTimeLine);
    FChart->SetElementPosition(100, 100, 1000, 1000);
    auto* timeLine = static_cast<TGClass_GDTimeLineChart*>(FChart->GDChart()->TimeLineChart());
    FAxis = timeLine->GetTimeAxis();
    TGClass_GDTimeAxisRange& range = *FAxis->GetAxisRange();
    range.SetStartType(tiaxt_absolut);
    range.SetEndType(tiaxt_absolut);
    range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, TestDateTime(2000, 1, 1));
    // The end lies 14 days after the tick of 2010, which leaves that tick too little room beside
    // the end label.
    range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, TestDateTime(2010, 1, 15));
  }
  void AddConditionLink() const {
    auto& link = static_cast<TGClass_GLConditionLink&>(
        *FAxis->GetConditionLinks()->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
    link.GetGLLink()->SetLinkType(glinkt_GetPortalPage);
  }
  std::vector<std::string> LinkMap() const {
    // The link model is in place just around the call. The items keep the finished URLs, so they
    // can be read after it is gone.
    auto fakes = std::make_unique<TDrawingExtensionsFakes>(
        TDrawingExtensionFakes{.PortalLinkModel = std::make_unique<TObjectIDsLinkModel>()});
    auto items = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
    FChart->PORTAL_GetLinkMap(FWorld, *items);
    fakes.reset();
    std::vector<std::string> urls;
    for (std::int32_t i = 0; i < items->Count(); ++i) urls.push_back(items->ItemAt(i)->URLParams());
    return urls;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TIDsFrame* FFrame = nullptr;
  TGClass_DrawGDChart* FChart = nullptr;
  TGClass_GDTimeLineAxis* FAxis = nullptr;
  const TWO_System FWorld = TWO_System::CreatePage(2100, 2970);
};

TEST_F(TimeLineLinkMapTest, LabelsLinkWithTheFramesObjectsOnlyForATimeLineWithAConditionLink) {
  FFrame->IDs = {"B1", "B2"};
  // No condition link: nothing.
  EXPECT_TRUE(LinkMap().empty());
  AddConditionLink();
  // One item per visible label, each with the frame's objects: the start and end labels and
  // 2001 to 2009, the tick of 2010 too near to the end.
  EXPECT_EQ(LinkMap(), std::vector<std::string>(11, "IDS=B1;B2;"));
  // Without objects in the frame, or as another chart type: nothing.
  FFrame->IDs.clear();
  EXPECT_TRUE(LinkMap().empty());
  // An object is put back before the type changes, so the empty map below comes from the chart
  // type and not from an empty frame.
  FFrame->IDs = {"B1"};
  FChart->GDChart()->SetChartType(gdtXY);
  EXPECT_TRUE(LinkMap().empty());
}

}  // namespace
}  // namespace varnik
