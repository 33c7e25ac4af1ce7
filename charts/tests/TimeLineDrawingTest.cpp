// The time-line chart's final calculation and series drawing on a recorded page: positions and
// break marks, which series widen a value axis, the passes in their order, the contour alone for
// an unresolved axis, symbols inside the chart, fixed lines; and the bars and stacks.
// Pens tell their role by colour; the chart square is x 200..1200, y 1200 (bottom)..200 (top).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "charts/axes/ChartSeries.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Record.h"

namespace varnik {
namespace {

// An unscoped enum on TColorRef, so the values pass as pen colours without a cast. They must stay
// distinct, since the drawn figures are told apart by colour alone.
enum TPenColour : TColorRef {
  kContour = 0x000005, kCurve = 0x0000C1, kSymbol = 0x0000C2, kFixed = 0x0000C3, kBarLine = 0x0000C4,
  kRegressionBand = 0x0000C5, kGeneratorBand = 0x0000C6
};

// Day 0 of the tests. Points, ranges and bands are given as days after it.
const double kStart = TestDateTime(2024, 1, 1);

struct TPoint {
  double Day;
  double Value;
};

// Points are written straight into the series' tables, without a query. A test sets the range and
// the series, then calls Calculate, which turns dates into positions, and then Draw, which records
// them. Paper x is 200 + 1000 times the position and paper y is 1200 - 1000 times it.
class TimeLineDrawingTest : public TChartDrawingTest {
 protected:
  TimeLineDrawingTest() : TChartDrawingTest("tldraw", gdtTimeLine) {
    ChartTestPen(Template().Contour(), kContour);
    FTimeLine = static_cast<TGClass_GDTimeLineChart*>(FChart->GDChart()->TimeLineChart());
    FSeries = static_cast<TGClass_GDTimeLineDrawSeries*>(FChart->GDChartParams()->TimeLineDrawSeries())->GetSeries();
    // With ten days on the axis a day is a tenth of its width: day 5 has position 0.5 and lies at
    // paper x 700.
    Range(0, 10);
  }

  // The axis from day AFrom to day ATo after kStart.
  void Range(double AFrom, double ATo) const {
    TGClass_GDTimeAxisRange& range = AxisRange();
    // Sets both ends to absolute each time, so a test that wants relative ends has to change the
    // types after this call.
    range.SetStartType(tiaxt_absolut);
    range.SetEndType(tiaxt_absolut);
    range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, kStart + AFrom);
    range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, kStart + ATo);
  }
  TGClass_GDTimeAxisRange& AxisRange() const { return *FTimeLine->GetTimeAxis()->GetAxisRange(); }
  TGClass_ValueAxisParams& LeftAxis() const { return *FTimeLine->GetLeftYAxis()->GetAxisParams(); }

  // Fills the point table as a calculation of the chart would leave it: real dates and plain
  // values. Pens and symbol are prepared for every kind of series, while what is drawn stays at
  // the defaults until a test changes it.
  TGClass_GDTimeLineSerie& AddSerie(TGDTimeLineSerieType AType, const std::vector<TPoint>& APoints = {}) const {
    auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
        *FSeries->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(AType);
    for (const TPoint& point : APoints) {
      TGClass_Record* record = serie.Pictures()->AppendRecord();
      record->SetValueReal(kTimeLinePointTimeField, kStart + point.Day, 8);
      record->SetValueReal(kTimeLinePointValueField, point.Value, 6);
    }
    TGClass_GDTimeLineGraphic& graphic = *serie.GetGraphic();
    ChartTestPen(graphic.GetCurveSignOutLine()->OutLine(), kCurve);
    TGClass_DataSeqSymbol& symbol = *graphic.GetSymbol();
    // The symbol is drawn as a cross; SymbolCentres relies on its horizontal stroke.
    symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), kSymbol);
    symbol.SetXWide(20);
    symbol.SetYWide(20);
    return serie;
  }

  // The line lives in a series without points. The fixed-line part is returned, so a test that
  // needs the series itself fetches it from the collection.
  TGClass_GDTimeLineFixedLine& AddFixedLine(double AValue) const {
    TGClass_GDTimeLineFixedLine& fixed = *AddSerie(gdtlsFixedLine).GetFixedLine();
    fixed.SetFixedValue(AValue);
    fixed.SetShowLine(true);
    ChartTestPen(fixed.GetLine(), kFixed);
    return fixed;
  }

  // On a resolved axis the dates in the point table are replaced by positions between the axis
  // ends. Tests that look at the points therefore clear and rebuild their series before they
  // calculate again.
  void Calculate() const {
    FSeries->CalculateSummaryStatistic();
    FChart->FinalTimeLineCalculation();
  }

  // Records on a fresh page each time and passes no export groups, so everything goes to the
  // device context. It does not calculate, so repeated calls draw the same state.
  TDisplayListPtr Draw() const {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawTimeLineSeries(&dc, nullptr, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  // The stored text of one field for all points, in record order, so that break marks can be
  // compared including the empty ones.
  static std::vector<std::string> Column(const TGClass_GDTimeLineSerie& ASerie, std::int32_t AField) {
    std::vector<std::string> column;
    for (std::int32_t i = 0; i < ASerie.Pictures()->RecordCount(); ++i)
      column.push_back(ASerie.Pictures()->GetRecordFieldData(i, AField));
    return column;
  }
  // The centres of the drawn crosses, from their horizontal strokes.
  static std::vector<TPoint32> SymbolCentres(const TDisplayList& AList) {
    // Only the horizontal stroke of a cross is used, so each symbol counts once. A stroke from 690
    // to 710 gives the centre 700.
    std::vector<TPoint32> centres;
    for (const TRecordedLine& line : RecordedLines(AList, kSymbol))
      if (line.Y1 == line.Y2) centres.push_back({(line.X1 + line.X2) / 2, line.Y1});
    return centres;
  }
  // The pen colours of the figures in drawing order, each run of one colour once.
  static std::vector<TColorRef> ColourRuns(const TDisplayList& AList) {
    // Texts and other primitives that are not figures are skipped. A colour that returns after
    // another is listed again, which shows a pass drawn out of its turn.
    std::vector<TColorRef> runs;
    for (const TPrimitive& p : AList.Primitives()) {
      if (std::get_if<TFigure>(&p.Body) == nullptr) continue;
      const TColorRef colour = PenShape(AList.StateOf(p)).Color;
      if (runs.empty() || runs.back() != colour) runs.push_back(colour);
    }
    return runs;
  }

  const TTestChartSymbols FSymbols;
  TGClass_GDTimeLineChart* FTimeLine = nullptr;
  TGClass_GDTimeLineSeries* FSeries = nullptr;
};

// A mark belongs to the point where a line ends: 1 after at least two joined points, 2 for a point
// joined to neither neighbour. In the first case the gap from 0.5 to 3 exceeds a day, so 0.5 gets
// 1, and day 10 is alone and gets 2. In the second, 5 and 6 lie exactly one day apart and stay
// joined.
TEST_F(TimeLineDrawingTest, TimesBecomePositionsAndLongGapsBreakTheLine) {
  struct TCase {
    std::vector<double> Days;
    bool BreakCurve;
    std::vector<std::string> Marks;
    std::vector<double> Positions;
  };
  // Break time 1 day on an axis of 10 days.
  const TCase cases[] = {
      {{0, 0.5, 3, 3.2, 10}, true, {"", "1", "", "1", "2"}, {0, 0.05, 0.3, 0.32, 1}},
      {{0, 5, 6}, true, {"2", "", "1"}, {0, 0.5, 0.6}},
      {{0, 5, 6}, false, {"", "", ""}, {0, 0.5, 0.6}},
      // A single point stands alone but gets no mark.
      {{4}, true, {""}, {0.4}},
      // Ten-thousandths of the span: 1/3 of the axis and a point a tiny step before the end.
      {{10.0 / 3, 9.99999}, false, {"", ""}, {0.3333, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Days.size());
    // The previous case has turned its dates into positions, so each case starts with a new
    // series.
    FSeries->Clear();
    std::vector<TPoint> points;
    for (const double day : c.Days) points.push_back({day, 1});
    TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, points);
    serie.GetGraphic()->SetBreakCurve(c.BreakCurve);
    Calculate();
    EXPECT_EQ(Column(serie, kTimeLinePointBreakField), c.Marks);
    for (std::size_t i = 0; i < c.Positions.size(); ++i)
      EXPECT_EQ(serie.Pictures()->GetRecord(static_cast<std::int32_t>(i))->GetValueReal(kTimeLinePointTimeField),
                c.Positions[i]);
    // The statistics keep the unrounded position: day 10/3 gives 0.33333333 here, while the point
    // itself holds 0.3333.
    EXPECT_NEAR(serie.FullStatisticResults.NSerieMinX, c.Days.front() / 10, 1e-8);
    EXPECT_NEAR(serie.FullStatisticResults.NSerieMaxX, c.Days.back() / 10, 1e-8);
  }
}

// Two relative ends give no fixed date to measure from. The calculation must then leave dates and
// values as they are, and the drawing must not take these dates for positions.
TEST_F(TimeLineDrawingTest, BothEndsRelativeLeaveThePointsAndDrawTheContourOnly) {
  AxisRange().SetStartType(tiaxt_relativ);
  AxisRange().SetEndType(tiaxt_relativ);
  TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, {{1, 5}, {2, 7}});
  serie.GetGraphic()->SetDrawSymbols(true);
  Calculate();
  const std::vector<std::string> times = Column(serie, kTimeLinePointTimeField);
  EXPECT_EQ(serie.Pictures()->GetRecord(1)->GetValueReal(kTimeLinePointValueField), 7);
  EXPECT_DOUBLE_EQ(serie.Pictures()->GetRecord(0)->GetValueReal(kTimeLinePointTimeField), kStart + 1);
  // Curve and symbols are both switched on, and still only the contour appears.
  EXPECT_EQ(ColourRuns(*Draw()), std::vector<TColorRef>{kContour});
}

// A reversed range never resolves and drew the contour alone; it and a range without any shown
// point now also state that no data lies in it. An unresolved range and a chart of fixed lines
// alone have no points to miss.
TEST_F(TimeLineDrawingTest, ARangeWithoutShownPointsSaysSo) {
  struct TCase {
    const char* Name;
    double From, To;
    bool Relative, FixedLineOnly, Note;
  };
  const TCase cases[] = {
      {"points inside", 0, 10, false, false, false},
      {"points outside", 20, 30, false, false, true},
      {"reversed", 10, 0, false, false, true},
      {"empty", 5, 5, false, false, true},
      {"both ends relative", 0, 10, true, false, false},
      {"fixed line alone", 20, 30, false, true, false},
  };
  const std::string note = GetResourceText(kMsgTimeLineWithoutPoints);
  // An empty text would make the count of notes below meaningless, so the test stops here.
  ASSERT_FALSE(note.empty());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FSeries->Clear();
    // Must come before the types are set, because it makes both ends absolute.
    Range(c.From, c.To);
    AxisRange().SetStartType(c.Relative ? tiaxt_relativ : tiaxt_absolut);
    AxisRange().SetEndType(c.Relative ? tiaxt_relativ : tiaxt_absolut);
    // A fixed line has no points that could be missing, so the range 20 to 30 gives no note
    // although nothing lies in it.
    if (c.FixedLineOnly) {
      AddFixedLine(3);
    } else {
      AddSerie(gdtlsData, {{1, 2}, {9, 8}});
    }
    Calculate();
    // The flag is set by the calculation; the drawing turns it into exactly one text.
    EXPECT_EQ(FChart->FTimeLineWithoutPoints, c.Note);
    std::int32_t notes = 0;
    for (const TRecordedText& text : RecordedTexts(*Draw())) notes += text.Text == note ? 1 : 0;
    EXPECT_EQ(notes, c.Note ? 1 : 0);
  }
}

// The range of a value axis comes from what can be seen. The value 100 on day 12 lies after the
// axis end and must not stretch the axis, and a series that draws nothing counts only through its
// calculated line.
TEST_F(TimeLineDrawingTest, OnlyShownPointsOfVisibleSeriesWidenTheirAxis) {
  struct TCase {
    const char* Label;
    bool Visible;
    bool MacroLine;
    double Min, Max;
  };
  // The points lie at 2 and 8 in the axis range, one at 100 after its end. Without values the
  // axis gets 0 .. 1; a single value v gets v - |v|/10 .. v + |v - |v|/10| / 10.
  const TCase cases[] = {{"visible", true, false, 2, 8},
                         {"nothing drawn", false, false, 0, 1},
                         {"nothing drawn, its macro line counts", false, true, 27, 32.7},
                         {"visible with its macro line", true, true, 2, 30}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    FSeries->Clear();
    TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, {{1, 2}, {9, 8}, {12, 100}});
    // With the curve off and nothing else switched on, the series counts as not drawn.
    serie.GetGraphic()->SetDrawCurve(c.Visible);
    if (c.MacroLine) {
      auto& line = static_cast<TGClass_GDTimeLineSpecial&>(*serie.GetCalculatedLines()->AddClassToCollection(
          TGClass_GDTimeLineSpecial::StaticVarnikClass()));
      line.SetSLineType(tlsl_macro);
      // The value is set together with its valid flag, so no macro has to be evaluated.
      line.MacroValue = 30;
      line.MacroValueOK = true;
    }
    Calculate();
    // For the macro line alone, 30 - 3 gives 27 and 30 + 2.7 gives 32.7. Together with the visible
    // points the range is simply 2 to 30.
    EXPECT_DOUBLE_EQ(LeftAxis().GesamtMin, c.Min);
    EXPECT_DOUBLE_EQ(LeftAxis().GesamtMax(), c.Max);
  }
}

// For 50 alone on the right axis the range is 50 - 5 to 50 + 4.5. On the left the line joins the
// data, so the maximum is 50 without any margin. Hidden, it leaves both axes as they were.
TEST_F(TimeLineDrawingTest, AShownFixedLineWidensItsOwnAxisToItsValue) {
  struct TCase {
    Ttlca_axis Axis;
    bool Shown;
    double LeftMax, RightMax;
  };
  // The data 2 .. 8 on the left; the right axis alone with 50 becomes 45 .. 54.5, without any
  // value 0 .. 1.
  const TCase cases[] = {{tlca_aRight, true, 8, 54.5}, {tlca_aLeft, true, 50, 1}, {tlca_aLeft, false, 8, 1}};
  for (const TCase& c : cases) {
    FSeries->Clear();
    AddSerie(gdtlsData, {{1, 2}, {9, 8}});
    TGClass_GDTimeLineFixedLine& fixed = AddFixedLine(50);
    // The axis is chosen on the fixed line itself, not through the calculation settings of its
    // series.
    fixed.SetAxisType(c.Axis);
    fixed.SetShowLine(c.Shown);
    Calculate();
    EXPECT_DOUBLE_EQ(LeftAxis().GesamtMax(), c.LeftMax) << c.Axis << c.Shown;
    EXPECT_DOUBLE_EQ(FTimeLine->GetRightYAxis()->GetAxisParams()->GesamtMax(), c.RightMax) << c.Axis << c.Shown;
  }
}

// A later pass covers an earlier one: the contour lies over the curve, and the symbols lie over
// everything. Each element has its own colour, so the order of the colour runs is the order of the
// passes.
TEST_F(TimeLineDrawingTest, ThePassesDrawAreasContourSpecialLinesThenSymbols) {
  TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, {{0, 0}, {10, 10}});
  serie.GetGraphic()->SetDrawSymbols(true);
  AddFixedLine(5);
  // A user range pins the axis to 0 to 10. The value 5 then lies at y 700 whatever values the
  // series hold.
  LeftAxis().SetUserRange(true);
  LeftAxis().SetUserVon(0);
  LeftAxis().SetUserBis(10);
  Calculate();
  const TDisplayListPtr list = Draw();
  EXPECT_EQ(ColourRuns(*list), (std::vector<TColorRef>{kCurve, kContour, kFixed, kSymbol}));
  EXPECT_EQ(RecordedLines(*list, kFixed), (std::vector<TRecordedLine>{{200, 700, 1200, 700}}));
  // The two points lie on opposite corners of the chart square, so symbols on its edge are still
  // drawn.
  EXPECT_EQ(SymbolCentres(*list), (std::vector<TPoint32>{{200, 1200}, {1200, 200}}));
}

// An upper band of the curve results with its points in days after kStart.
void AddUpperBand(TGClass_CurveVisualResults& AResults, TColorRef AColour, const std::vector<TPoint>& APoints) {
  auto& result = dynamic_cast<TGClass_CurveVisualResult&>(
      *AResults.AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
  result.SetShowLine(true);
  // The level type goes with the table filled below; the result draws the band of its type.
  result.SetLevelType(tlt_HighBand);
  ChartTestPen(result.CurveLine(), AColour);
  for (const TPoint& point : APoints) {
    // Column 0 takes the date and column 1 the value. Both are unscaled; the calculation has to
    // normalise them like the points of a series.
    TGClass_Record& record = *result.TABLE_HighBand()->AppendRecord();
    record.SetValueReal(0, kStart + point.Day);
    record.SetValueReal(1, point.Value);
  }
}

TEST_F(TimeLineDrawingTest, RegressionAndGeneratorBandsAreNormalisedAndDrawnInTheirPasses) {
  TGClass_GDTimeLineSerie& regression = AddSerie(gdtlsRegression, {{0, 1}, {10, 2}});
  // Only the regression series shows symbols. They still come after the generator's band, because
  // the passes run over all series and not series by series.
  regression.GetGraphic()->SetDrawSymbols(true);
  AddUpperBand(*dynamic_cast<TGClass_GDTimeLineRegression&>(*regression.GetRegression()).GetCurveVisualResults(),
               kRegressionBand, {{0, 2}, {5, 4}});
  TGClass_GDTimeLineSerie& generator = AddSerie(gdtlsGenerator, {{0, 3}, {10, 4}});
  AddUpperBand(*dynamic_cast<TGClass_GDTimeLineGenerator&>(*generator.GetGenerator()).GetCurveVisualResults(),
               kGeneratorBand, {{5, 6}, {10, 8}});
  // Pins the scale, so the expected y values follow from the band values alone.
  LeftAxis().SetUserRange(true);
  LeftAxis().SetUserVon(0);
  LeftAxis().SetUserBis(10);
  Calculate();
  const TDisplayListPtr list = Draw();
  // Pass 4 (regression results) and pass 5 (generator results) after the special lines and
  // before the symbols.
  EXPECT_EQ(ColourRuns(*list),
            (std::vector<TColorRef>{kCurve, kContour, kRegressionBand, kGeneratorBand, kSymbol}));
  const std::vector<TFigure> regressionBand = RecordedFigures(*list, kRegressionBand);
  ASSERT_EQ(regressionBand.size(), 1u);
  // Day 0 with value 2 becomes x 200, y 1200 - 200; day 5 with value 4 becomes x 700, y 800.
  EXPECT_EQ(regressionBand[0].Points, (std::vector<TPoint32>{{200, 1000}, {700, 800}}));
  const std::vector<TFigure> generatorBand = RecordedFigures(*list, kGeneratorBand);
  ASSERT_EQ(generatorBand.size(), 1u);
  // Day 5 with value 6 becomes x 700, y 600; day 10 with value 8 becomes x 1200, y 400.
  EXPECT_EQ(generatorBand[0].Points, (std::vector<TPoint32>{{700, 600}, {1200, 400}}));
}

// The six passes of a curve with symbols and labels, a bar series and a fixed line, as the
// recording holds them byte for byte: a faster drawing must record the same.
TEST_F(TimeLineDrawingTest, ThePassesRecordTheSameBytesEveryTime) {
  std::vector<TPoint> points;
  // Forty points a quarter of a day apart, up to day 9.75, with values from 0 to 10. All lie
  // inside the axes, so none is left out of the counts below.
  for (std::int32_t i = 0; i < 40; ++i) points.push_back({i * 0.25, static_cast<double>((i * 7) % 11)});
  TGClass_GDTimeLineSerie& curve = AddSerie(gdtlsData, points);
  curve.GetGraphic()->SetDrawSymbols(true);
  curve.GetGraphic()->GetPointLabel()->SetDrawLabel(true);
  // Every third point from 0 to 39 gets a label, which makes the 14 texts counted below.
  for (std::int32_t i = 0; i < 40; i += 3)
    curve.Pictures()->GetRecord(i)->SetValue(kTimeLinePointLabelField, "P" + std::to_string(i));
  std::vector<TPoint> bars;
  // Ten bars in the middle of each day with the values 2 to 5 in turn.
  for (std::int32_t i = 0; i < 10; ++i) bars.push_back({i + 0.5, 2.0 + i % 4});
  TGClass_GDTimeLineGraphic& barGraphic = *AddSerie(gdtlsData, bars).GetGraphic();
  barGraphic.SetDrawCurve(false);
  barGraphic.SetDrawBar(true);
  barGraphic.SetBarWide(30);
  barGraphic.GetBarSignOutLine()->SetSolidSingleColor(0x00FF00);
  ChartTestPen(barGraphic.GetBarSignOutLine()->OutLine(), kBarLine);
  AddFixedLine(4);
  LeftAxis().SetUserRange(true);
  LeftAxis().SetUserVon(0);
  LeftAxis().SetUserBis(12);
  Calculate();
  const TDisplayListPtr list = Draw();
  // These counts come before the hash, so that a missing label, bar or symbol is reported as such
  // and not only as different bytes.
  EXPECT_EQ(RecordedTexts(*list).size(), 14u);
  EXPECT_FALSE(RecordedFigures(*list, kBarLine).empty());
  EXPECT_EQ(SymbolCentres(*list).size(), 40u);
  // Each call draws anew from the state calculated once, so a drawing that changes the series
  // would show up as a different second recording.
  const auto recorded = [&] { return WriteEmf(*Draw(), {0, 0, 2100, 2970}); };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  // The hash covers the whole written metafile, so a change of order, coordinates or pens alters
  // it, and so does a change in the writer. The size is printed to help tell such cases apart.
  EXPECT_EQ(RecordedBytesHash(first), 9266780145407892661ull) << first.size();
}

TEST_F(TimeLineDrawingTest, SymbolsInsideTheChartAndAtBreaksWhenLimitedToThem) {
  // On 10000 days one day is exactly one ten-thousandth of the span, the step to which positions
  // are rounded. Day 10001 is thus the nearest point that can still be told from the end.
  Range(0, 10000);
  // Positions 0.5, 1 (the end) and 1.0001 (one ten-thousandth beyond it).
  TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, {{5000, 5}, {10000, 5}, {10001, 5}});
  TGClass_GDTimeLineGraphic& graphic = *serie.GetGraphic();
  graphic.SetDrawCurve(false);
  graphic.SetDrawSymbols(true);
  LeftAxis().SetUserRange(true);
  LeftAxis().SetUserVon(0);
  LeftAxis().SetUserBis(10);
  Calculate();
  // The end itself belongs to the chart: position 1 gets its symbol at x 1200, while 1.0001 gets
  // none.
  EXPECT_EQ(SymbolCentres(*Draw()), (std::vector<TPoint32>{{700, 700}, {1200, 700}}));

  // A lone point (mark 2) alone gets its symbol when symbols are limited to breaks; a series of
  // one point has no mark, so then none.
  struct TCase {
    std::vector<TPoint> Points;
    bool BreaksOnly;
    std::size_t Symbols;
  };
  // Days 0 and 1 are joined, so day 1 gets mark 1 and day 5000 mark 2. Only the latter keeps its
  // symbol when limited to breaks.
  const TCase cases[] = {{{{0, 5}, {1, 5}, {5000, 5}}, true, 1}, {{{0, 5}, {1, 5}, {5000, 5}}, false, 3},
                         {{{5000, 5}}, true, 0}, {{{5000, 5}}, false, 1}};
  for (const TCase& c : cases) {
    FSeries->Clear();
    TGClass_GDTimeLineGraphic& lone = *AddSerie(gdtlsData, c.Points).GetGraphic();
    lone.SetDrawCurve(false);
    lone.SetDrawSymbols(true);
    // Marks are written only with breaks switched on, and the limit to breaks reads these marks.
    lone.SetBreakCurve(true);
    lone.SetSymbolsBreakOnly(c.BreaksOnly);
    Calculate();
    EXPECT_EQ(SymbolCentres(*Draw()).size(), c.Symbols) << c.Points.size() << " " << c.BreaksOnly;
  }
}

// The time range of the series sets how far its line reaches, cut to the axis. Days 2 to 6 run
// from x 400 to 800, and -5 to 15 is cut to 200 to 1200. A range wholly beside the axis gives no
// line, not a stub at the edge.
TEST_F(TimeLineDrawingTest, FixedLinesSpanTheirOwnRangeAndOneBesideTheAxisIsLeftOut) {
  struct TCase {
    const char* Label;
    bool UseRange;
    double From, To;
    std::vector<TRecordedLine> Expected;
  };
  const TCase cases[] = {
      {"no range of its own", false, 0, 0, {{200, 700, 1200, 700}}},
      {"covering the axis", true, -5, 15, {{200, 700, 1200, 700}}},
      {"inside", true, 2, 6, {{400, 700, 800, 700}}},
      {"ending before the axis", true, -5, -1, {}},
      {"starting after the axis", true, 11, 15, {}},
  };
  // The curve is off so that only the fixed line and the contour remain to be drawn.
  AddSerie(gdtlsData, {{0, 0}, {10, 10}}).GetGraphic()->SetDrawCurve(false);
  AddFixedLine(5);
  // Serie counts from 0, unlike the IDs of aggregation sources, so this is the fixed line added
  // second.
  TGClass_GDTimeLineSerieTimeRange& range = *FSeries->Serie(1)->GetTimeRange();
  LeftAxis().SetUserRange(true);
  LeftAxis().SetUserVon(0);
  LeftAxis().SetUserBis(10);
  for (const TCase& c : cases) {
    // The ends are written even when the range is not used; the flag alone decides whether they
    // count.
    range.SetUseTimeRange(c.UseRange);
    range.SetStartAbsolute(kStart + c.From);
    range.SetEndAbsolute(kStart + c.To);
    Calculate();
    EXPECT_EQ(RecordedLines(*Draw(), kFixed), c.Expected) << c.Label;
  }
}

// Draws the whole element and not just its series, so other parts of the frame are recorded too.
// The test therefore asks only whether the curve and contour colours occur.
TEST_F(TimeLineDrawingTest, TheElementDrawsItsCurveOnlyOnAResolvedAxis) {
  // The element is drawn from its own place and size here, which the direct drawing of the series
  // in the other tests does not need.
  FChart->SetXPos(100);
  FChart->SetYPos(100);
  FChart->SetXWide(1000);
  FChart->SetYWide(1000);
  AddSerie(gdtlsData, {{1, 2}, {9, 8}});
  const auto drawnColours = [&] {
    Calculate();
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
    std::vector<TColorRef> colours = ColourRuns(*dc.Finish());
    // Sorted and made unique, so each colour occurs at most once and a count of 1 means that it
    // was drawn at all.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
  };
  const std::vector<TColorRef> resolved = drawnColours();
  EXPECT_EQ(std::count(resolved.begin(), resolved.end(), kCurve), 1);
  EXPECT_EQ(std::count(resolved.begin(), resolved.end(), kContour), 1);
  // The first calculation has replaced the dates by positions, so the series is built again before
  // the axis is made relative.
  FSeries->Clear();
  AddSerie(gdtlsData, {{1, 2}, {9, 8}});
  AxisRange().SetStartType(tiaxt_relativ);
  AxisRange().SetEndType(tiaxt_relativ);
  // The frame's value axes still draw; the series only their contour.
  const std::vector<TColorRef> unresolved = drawnColours();
  EXPECT_EQ(std::count(unresolved.begin(), unresolved.end(), kCurve), 0);
  EXPECT_EQ(std::count(unresolved.begin(), unresolved.end(), kContour), 1);
}

// Without a device context the same drawing fills export groups. The two groups are separate, so
// the contour can go into a block of its own while the series become one named child of the
// parent.
TEST_F(TimeLineDrawingTest, IntoAnExportTheSeriesGoIntoTheirGroupAndTheContourIntoTheGivenBlock) {
  AddSerie(gdtlsData, {{1, 2}, {9, 8}});
  Calculate();
  auto parent = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  auto templateBlock = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  FChart->IntDrawTimeLineSeries(nullptr, parent.get(), templateBlock.get(), FWorld, FChartWorld, TGL_DrawOptions{});
  // An ASSERT, because the first element is taken next.
  ASSERT_EQ(parent->Elements()->Count(), 1);
  const auto* series = dynamic_cast<const TGClass_GrfExpGroup*>(parent->Elements()->CollectionItemClass(0));
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->GrfExpBaseInfo()->Name(), "ChartSeries");
  EXPECT_GT(series->Elements()->Count(), 0);
  // The contour: the time axis and both value axes' lines.
  EXPECT_EQ(templateBlock->Elements()->Count(), 3);
}

// Three conditions must hold together: a data series, plain values and labels switched on. Each of
// the later cases breaks just one of them.
TEST_F(TimeLineDrawingTest, PointLabelsOnlyOfDataSeriesOfPlainValues) {
  struct TCase {
    TGDTimeLineSerieType Type;
    Ttlca_calc Calculation;
    bool DrawLabel;
    std::size_t Texts;
  };
  const TCase cases[] = {{gdtlsData, tlca_cData, true, 1},
                         {gdtlsData, tlca_cData, false, 0},
                         {gdtlsData, tlca_CStatistic, true, 0},
                         {gdtlsAggregation, tlca_cData, true, 0}};
  for (const TCase& c : cases) {
    FSeries->Clear();
    TGClass_GDTimeLineSerie& serie = AddSerie(c.Type, {{5, 5}});
    // The label stands in the point table before the calculation, which has to leave it there.
    serie.Pictures()->GetRecord(0)->SetValue(kTimeLinePointLabelField, "A");
    serie.GetCalculation()->SetCalcType(c.Calculation);
    serie.GetGraphic()->GetPointLabel()->SetDrawLabel(c.DrawLabel);
    Calculate();
    EXPECT_EQ(serie.DoDrawLabels(), c.Texts == 1);
    EXPECT_EQ(RecordedTexts(*Draw()).size(), c.Texts) << c.Type << c.Calculation << c.DrawLabel;
  }
}

// Stack statistic, bar graphic and chart type are all needed. The same series stops counting as
// soon as the chart type changes, although its own settings stay.
TEST_F(TimeLineDrawingTest, OnlyATimeLineChartIsABarChart) {
  TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsAggregation);
  EXPECT_FALSE(FChart->IsTimeLineBarChart());
  serie.GetAggregation()->SetStatisticType(tsm_Stack);
  serie.GetStackGraphic()->SetStackGraphicType(gdtsBar);
  EXPECT_TRUE(FChart->IsTimeLineBarChart());
  FChart->GDChart()->SetChartType(gdtXY);
  EXPECT_FALSE(FChart->IsTimeLineBarChart());
}

// ---- Bars and stacks ----

// Fill polygons of the recorded page, by their corners.
std::vector<std::vector<TPoint32>> Polygons(const TDisplayList& AList) {
  // Only filled polygons are taken, so the outlines of the bars, recorded as lines, are left to
  // RecordedLines.
  std::vector<std::vector<TPoint32>> polygons;
  for (const TPrimitive& p : AList.Primitives())
    if (const auto* figure = std::get_if<TFigure>(&p.Body); figure != nullptr && figure->Kind == TFigureKind::Polygon)
      polygons.push_back(figure->Points);
  return polygons;
}

// Calls the bar and stack drawing directly, without Calculate. The helpers therefore write
// finished positions, fractions of the axis, where the other tests write dates and values.
class TimeLineBarsTest : public TimeLineDrawingTest {
 protected:
  // Bars of positions (x, y) on the left axis AFrom..ATo.
  TDisplayListPtr DrawBars(double AFrom, double ATo, const std::vector<std::pair<double, double>>& APositions,
                           bool AComplete = false, const std::vector<std::string>& ABreaksOnlyMarks = {}) {
    LeftAxis().SetUserRange(true);
    LeftAxis().SetUserVon(AFrom);
    LeftAxis().SetUserBis(ATo);
    // Calculate is not run here, so the axis has to be prepared by hand. The checks that follow
    // make sure that it kept the given ends and did not round them.
    LeftAxis().CalculateDrawing();
    EXPECT_EQ(LeftAxis().StartValue, AFrom);
    EXPECT_EQ(LeftAxis().EndValue(), ATo);
    FSeries->Clear();
    TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData);
    for (const auto& [x, y] : APositions) {
      TGClass_Record* record = serie.Pictures()->AppendRecord();
      // Both numbers are positions: 0 is the start of the axis and 1 its end. Values beyond 1 are
      // allowed and lie outside the chart.
      record->SetValueReal(kTimeLinePointTimeField, x, 6);
      record->SetValueReal(kTimeLinePointValueField, y, 6);
    }
    TGClass_GDTimeLineGraphic& graphic = *serie.GetGraphic();
    for (std::size_t i = 0; i < ABreaksOnlyMarks.size(); ++i)
      serie.Pictures()->GetRecord(static_cast<std::int32_t>(i))
          ->SetValue(kTimeLinePointBreakField, ABreaksOnlyMarks[i]);
    // Break marks given by the test also switch on the limit to breaks. Without marks every point
    // may get a bar.
    graphic.SetBreakCurve(!ABreaksOnlyMarks.empty());
    graphic.SetBarBreakOnly(!ABreaksOnlyMarks.empty());
    graphic.SetBarWide(40);
    graphic.SetBarComplete(AComplete);
    graphic.GetBarSignOutLine()->SetSolidSingleColor(0x00FF00);
    ChartTestPen(graphic.GetBarSignOutLine()->OutLine(), kBarLine);
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawBalken(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, serie, *FTimeLine->GetLeftYAxis());
    return dc.Finish();
  }

  // A stack of the sources' values per step, x the step's position.
  TDisplayListPtr DrawStack(TGDTimeLineStackGraphicType AType,
                            const std::vector<std::pair<double, std::vector<double>>>& ASteps) {
    FSeries->Clear();
    // The first step decides the number of sources, so every step must have as many values.
    const std::size_t sources = ASteps.front().second.size();
    // The sources are added before the stack, so their IDs are 1 to the number of sources. They
    // have no points; the stack needs them only for their fills.
    for (std::size_t j = 0; j < sources; ++j)
      AddSerie(gdtlsData).GetGraphic()->GetStackSignOutLine()->SetSolidSingleColor(0x0000FF);
    TGClass_GDTimeLineSerie& stack = AddSerie(gdtlsAggregation);
    stack.GetAggregation()->SetStatisticType(tsm_Stack);
    // IDs start at 1, hence the j + 1.
    for (std::size_t j = 0; j < sources; ++j) stack.GetAggregation()->GetSourceSeries()->AddID(std::uint32_t(j + 1));
    TGClass_GDTimeLineStackGraphic& graphic = *stack.GetStackGraphic();
    graphic.SetDrawStack(true);
    graphic.SetStackGraphicType(AType);
    // The stack width gives columns from 650 to 750 around x 700. Bar width and spacing apply to
    // the side-by-side bars.
    graphic.SetStackWide(100);
    graphic.SetBarWidth(40);
    graphic.SetBarSpacing(10);
    // One record per source, all records of a step together and with the same x, in the order of
    // the source IDs.
    for (const auto& [x, values] : ASteps)
      for (const double value : values) {
        TGClass_Record* record = stack.Pictures()->AppendRecord();
        record->SetValueReal(kTimeLinePointTimeField, x, 6);
        record->SetValueReal(kTimeLinePointValueField, value, 6);
      }
    TRecordingContext dc(2100, 2970);
    // The trend types fill bands between neighbouring steps and have a drawing method of their
    // own. The other types draw each step by itself.
    if (AType == gdtsPercentTrend || AType == gdtsStackTrend)
      FChart->IntDrawStackFull(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, stack);
    else
      FChart->IntDrawStack(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, stack);
    return dc.Finish();
  }
};

// The base is the position of the value 0 on the axis, limited to the axis ends. From -10 to 10 it
// lies at y 700, so position 0.75 gives a bar from 450 to 700, and position 0.25 one from 700 to
// 950.
TEST_F(TimeLineBarsTest, BarsStandOnZeroOrTheNearerEndOfTheAxis) {
  struct TCase {
    double From, To;
    double Value;  // as a position of the axis
    std::vector<TPoint32> Bar;
    std::vector<TRecordedLine> Lines;
  };
  // Bars 40 wide at x 0.5 (paper 700): 680 .. 720.
  const TCase cases[] = {
      // Zero in the middle: a positive bar stands on it, a negative one hangs from it.
      {-10, 10, 0.75, {{680, 450}, {680, 700}, {720, 700}, {720, 450}},
       {{680, 450, 680, 700}, {720, 450, 720, 700}, {680, 450, 720, 450}, {720, 700, 680, 700}}},
      {-10, 10, 0.25, {{680, 950}, {680, 700}, {720, 700}, {720, 950}},
       {{680, 950, 680, 700}, {720, 950, 720, 700}, {680, 950, 720, 950}, {720, 700, 680, 700}}},
      // Zero below the axis: on the bottom, with no base line.
      {5, 20, 0.5, {{680, 700}, {680, 1200}, {720, 1200}, {720, 700}},
       {{680, 700, 680, 1200}, {720, 700, 720, 1200}, {680, 700, 720, 700}}},
      // Zero above the axis: hanging from the top; above the range, cut at the top edge with no
      // top line.
      {-20, -5, 0.5, {{680, 700}, {680, 200}, {720, 200}, {720, 700}},
       {{680, 700, 680, 200}, {720, 700, 720, 200}, {680, 700, 720, 700}}},
      {5, 20, 1.5, {{680, 200}, {680, 1200}, {720, 1200}, {720, 200}},
       {{680, 200, 680, 1200}, {720, 200, 720, 1200}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + " " + std::to_string(c.Value));
    const TDisplayListPtr list = DrawBars(c.From, c.To, {{0.5, c.Value}});
    EXPECT_EQ(Polygons(*list), std::vector<std::vector<TPoint32>>{c.Bar});
    // An edge of the bar is outlined only where the bar really ends. A side cut off by the chart,
    // or a base that is not the value 0, gets no line.
    EXPECT_EQ(RecordedLines(*list, kBarLine), c.Lines);
  }
}

TEST_F(TimeLineBarsTest, BarsAtTheEdgesAreClampedUnlessComplete) {
  // The first and last step, and one beside the chart that gets no bar.
  const std::vector<std::pair<double, double>> positions{{0, 0.5}, {1, 0.5}, {1.1, 0.5}};
  // The bar at position 0 would reach from 180 to 220 and keeps only the part right of 200; the
  // one at position 1 likewise ends at 1200.
  EXPECT_EQ(Polygons(*DrawBars(0, 10, positions)),
            (std::vector<std::vector<TPoint32>>{{{200, 700}, {200, 1200}, {220, 1200}, {220, 700}},
                                                {{1180, 700}, {1180, 1200}, {1200, 1200}, {1200, 700}}}));
  // A complete bar may stick out of the chart by half its width, but a step outside the chart
  // still gets none.
  EXPECT_EQ(Polygons(*DrawBars(0, 10, positions, true)),
            (std::vector<std::vector<TPoint32>>{{{180, 700}, {180, 1200}, {220, 1200}, {220, 700}},
                                                {{1180, 700}, {1180, 1200}, {1220, 1200}, {1220, 700}}}));
}

// The bar goes to mark 1, the end of a joined line. The lone point with mark 2 gets none, whereas
// symbols limited to breaks go to mark 2 and not to mark 1.
TEST_F(TimeLineBarsTest, LimitedToBreaksOnlyPointsEndingALineGetABar) {
  const TDisplayListPtr list = DrawBars(0, 10, {{0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}}, false, {"", "1", "2"});
  EXPECT_EQ(Polygons(*list), (std::vector<std::vector<TPoint32>>{{{680, 700}, {680, 1200}, {720, 1200}, {720, 700}}}));
}

TEST_F(TimeLineBarsTest, PercentStacksDivideByTheLargestSumAndSideBySideBarsGroupAroundTheStep) {
  // Running sums 1, 3, 6 of three sources at x 0.5: 0 .. 1/6, 1/6 .. 1/2, 1/2 .. 1 of the height.
  const std::vector<std::vector<TPoint32>> percent{
      {{650, 1200}, {650, 1033}, {750, 1033}, {750, 1200}},
      {{650, 1033}, {650, 700}, {750, 700}, {750, 1033}},
      {{650, 700}, {650, 200}, {750, 200}, {750, 700}}};
  // The values are running sums already, so the largest, 6, is the whole. 1/6 of the height ends
  // at y 1033, 3/6 at 700 and 6/6 at 200.
  EXPECT_EQ(Polygons(*DrawStack(gdtsPercent, {{0.5, {1, 3, 6}}})), percent);
  // Bars 40 wide, 10 apart: the group of 140 starts 70 left of the step; each bar on the base.
  const std::vector<std::vector<TPoint32>> bars{
      {{630, 1200}, {630, 1100}, {670, 1100}, {670, 1200}},
      {{680, 1200}, {680, 1000}, {720, 1000}, {720, 1200}},
      {{730, 1200}, {730, 900}, {770, 900}, {770, 1200}}};
  // Side by side the values are not stacked: 0.1, 0.2 and 0.3 give heights of 100, 200 and 300,
  // each from y 1200.
  EXPECT_EQ(Polygons(*DrawStack(gdtsBar, {{0.5, {0.1, 0.2, 0.3}}})), bars);
  // On a mirrored left axis the stack grows down from the top.
  LeftAxis().SetSpiegel(true);
  const std::vector<std::vector<TPoint32>> mirrored{{{650, 200}, {650, 400}, {750, 400}, {750, 200}},
                                                    {{650, 400}, {650, 600}, {750, 600}, {750, 400}}};
  // The positions are already mirrored, so 0.8 lies at y 400, a fifth below the top. The second
  // source continues from there to 0.6 at y 600.
  EXPECT_EQ(Polygons(*DrawStack(gdtsStack, {{0.5, {0.8, 0.6}}})), mirrored);
  // The axis keeps its settings between two drawings, so it is turned back for the next one.
  LeftAxis().SetSpiegel(false);
  // A step whose largest value is 0 draws nothing; a step beside the chart neither.
  EXPECT_TRUE(Polygons(*DrawStack(gdtsStack, {{0.5, {0, 0}}, {1.5, {0.2, 0.4}}})).empty());
}

// Each source gives one polygon between two steps, and the upper edge of one band is the lower
// edge of the next. Step 0.2 lies at x 400 and step 0.6 at x 800; the first source rises from y
// 1100 to 1000.
TEST_F(TimeLineBarsTest, FullStacksFillTheBandsBetweenSteps) {
  // Two sources, steps at 0.2 and 0.6: the lower band from 0 to the first source, the upper from
  // there to the second.
  const std::vector<std::vector<TPoint32>> bands{
      {{400, 1200}, {400, 1100}, {800, 1000}, {800, 1200}},
      {{400, 1100}, {400, 900}, {800, 800}, {800, 1000}}};
  EXPECT_EQ(Polygons(*DrawStack(gdtsStackTrend, {{0.2, {0.1, 0.3}}, {0.6, {0.2, 0.4}}})), bands);
  // As percentages of each step's largest value.
  const std::vector<std::vector<TPoint32>> percent{
      {{400, 1200}, {400, 867}, {800, 700}, {800, 1200}},
      {{400, 867}, {400, 200}, {800, 200}, {800, 700}}};
  // Each step is divided by its own largest value: 0.1 of 0.3 gives y 867, and 0.2 of 0.4 gives
  // 700. The top band therefore ends at y 200 in both steps.
  EXPECT_EQ(Polygons(*DrawStack(gdtsPercentTrend, {{0.2, {0.1, 0.3}}, {0.6, {0.2, 0.4}}})), percent);
}

}  // namespace
}  // namespace varnik
