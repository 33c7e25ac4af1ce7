// The circle chart: its classes keep their bytes, the data types of its two formulas, the polar
// positions of the final calculation, and what its template and drawing record: the outer
// circle, radial lines per segment, help circles with their scale labels, and the series'
// symbols, labels and connection. The circle world maps -1..1 onto 200..1200 in both
// directions (y downward), so C = (700, 700) and R = 500.
#include "charts/types/CircleChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/tests/support/ChartSerieTestSupport.h"
#include "core/text/StringList.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/sections/SectionTin.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {
namespace {

// Checks the circle chart mainly through what it draws: a recording context collects the figures,
// and since each part of the chart gets a pen colour of its own, a test can pick out one part by
// colour. The fixture assigns the template's pens, while AddTestSerie receives those of a series.
// DrawTemplate records the template alone and DrawChart the chart with its series; both return the
// finished list, which Radii and the Recorded helpers turn into numbers and texts. Settings have
// to be made before the draw call. The remaining tests check class data, used data types and the
// polar calculation without drawing.
enum TPenColour : TColorRef {
  kMainGrid = 0x000021, kHelpGrid = 0x000022, kContour = 0x000023, kConnection = 0x000024, kSymbol = 0x000025,
  kLeader = 0x000026
};

constexpr std::uint16_t kCircleClassIDs[] = {1151, 1152};

class CircleChartTest : public TChartDrawingTest {
 protected:
  CircleChartTest() : TChartDrawingTest("circle", gdtCircle) {
    ChartTestPen(Template().MainDivisions(), kMainGrid);
    ChartTestPen(Template().HelpDivisions(), kHelpGrid);
    ChartTestPen(Template().Contour(), kContour);
    // Scale labels are off unless a test turns them on. The series test relies on this when it
    // expects a single recorded text.
    Template().Labels()->SetDoDraw(false);
  }

  // The cast relies on the fixture having created the chart as gdtCircle.
  TGClass_GDChartCircle& Circle() const { return *dynamic_cast<TGClass_GDChartCircle*>(FChart->GDChart()->CircleChart()); }
  TGClass_ValueAxisParams& Scale() const { return *Circle().GDChartAxisCircle()->AxisParams(); }

  // ASSERT_NE needs a void function and leaves only this helper; the calling test goes on, with
  // the failure recorded.
  void SetSegments(std::uint8_t ACount) {
    auto* segments = dynamic_cast<TGClass_SegmentDef*>(Circle().AngleParam()->SegmentDef());
    ASSERT_NE(segments, nullptr);
    segments->SimpleSegmentDef()->SetSegmentCount(ACount);
  }

  TDisplayListPtr DrawTemplate() {
    TRecordingContext dc(2100, 2970);
    Circle().DrawCircleTemplate(&dc, nullptr, FWorld, FCircleWorld, TGL_DrawOptions{}, *FChart);
    return dc.Finish();
  }

  // Passes the series along, so the list holds their symbols, labels and connection besides the
  // help circles and scale labels.
  TDisplayListPtr DrawChart() {
    TRecordingContext dc(2100, 2970);
    Circle().IntDrawCircleChart(&dc, nullptr, FWorld, FCircleWorld, TGL_DrawOptions{}, *FChart,
                                FChart->GDChartParams()->DrawSeries()->Series());
    return dc.Finish();
  }

  // The radius of each recorded circle of one pen, in order.
  static std::vector<std::int32_t> Radii(const TDisplayList& List, TColorRef Colour) {
    std::vector<std::int32_t> radii;
    for (const TFigure& figure : RecordedFigures(List, Colour))
      if (figure.Kind == TFigureKind::Ellipse) radii.push_back((figure.Points[1].x - figure.Points[0].x) / 2);
    return radii;
  }

  const TWO_System FCircleWorld{-1, -1, 1, 1, 200, 200, 1200, 1200, true, Center};
};

TEST_F(CircleChartTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kCircleClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDChartAxisCircle", "TGClass_GDChartCircle"}, {}, true);
  EXPECT_EQ(Circle().GetUserClassName(), "Circle diagramm");
  EXPECT_EQ(Circle().GDChartAxisCircle()->GetUserClassName(), "Radius");
  // A new radius scale has the chart defaults.
  EXPECT_EQ(Scale().AnzahlHaupt(), 3);
  EXPECT_EQ(Scale().AnzahlTeil(), 4);
}

TEST_F(CircleChartTest, DataTypesOfTheRadiusFormulaThenOfTheAngleFormula) {
  Circle().GDChartAxisCircle()->ChartParameter()->SetFormula("$WAS:CA$ + $WAS:MG$");
  Circle().AngleParam()->SetFormula("$WND:DIR$");
  // The old entry must be gone afterwards: the call replaces the list instead of adding to it. WAS
  // occurs twice in the radius formula but is listed once, and the radius formula comes before the
  // angle formula.
  TStringList list({"OLD"});
  Circle().GetUsedDatTypes(list);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "WAS");
  EXPECT_EQ(list[1], "WND");
}

// Four segments put a line every 360 / 4 = 90 degrees, each from the centre to the outer circle.
// With 0 segments there is no radial line, but the outer circle of radius 500 remains.
TEST_F(CircleChartTest, TemplateDrawsTheOuterCircleAndOneRadialLinePerSegment) {
  struct TCase {
    std::uint8_t Segments;
    std::vector<TRecordedLine> Lines;
  };
  // Counter-clockwise from chart-world +x; y grows downward on paper as in the world.
  const std::vector<TCase> cases = {
      {0, {}},
      {4, {{700, 700, 1200, 700}, {700, 700, 700, 1200}, {700, 700, 200, 700}, {700, 700, 700, 200}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Segments));
    SetSegments(c.Segments);
    const TDisplayListPtr list = DrawTemplate();
    EXPECT_EQ(Radii(*list, kContour), std::vector<std::int32_t>{500});
    EXPECT_EQ(RecordedLines(*list, kMainGrid), c.Lines);
    // Read after drawing, so the count is that of the template just drawn.
    EXPECT_EQ(Circle().SegmentPointCount(), c.Segments);
  }
}

// Three main divisions cut 0 to 10 into four parts of 2.5, so the circle for 7.5 has the radius
// 500 * 0.75 = 375. With step 2 the first circle stands at 8, radius 400. The end and start values
// are labelled first, then the help circles from the outside in; a step of 20 leaves just those
// two labels.
TEST_F(CircleChartTest, HelpCirclesByMainCountOrByStepWithTheirLabels) {
  Template().Labels()->SetDoDraw(true);
  Scale().SetUserRange(true);
  Scale().SetUserVon(0);
  Scale().SetUserBis(10);
  Scale().SetDecimals(1);
  // Calculated once for the range 0 to 10; the loop changes only how that range is divided.
  Scale().CalculateDrawing();
  struct TCase {
    const char* Name;
    bool UseAnzahlHaupt;
    double Step;
    std::vector<std::int32_t> Radii;
    std::vector<std::string> Labels;
  };
  const std::vector<TCase> cases = {
      {"three main divisions", true, 0, {375, 250, 125}, {"10.0", "0.0", "7.5", "5.0", "2.5"}},
      {"step 2 over 10", false, 2, {400, 300, 200, 100}, {"10.0", "0.0", "8.0", "6.0", "4.0", "2.0"}},
      {"a step beyond the range", false, 20, {}, {"10.0", "0.0"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Scale().SetUseAnzahlHaupt(c.UseAnzahlHaupt);
    Scale().SetAnzahlHaupt(3);
    Scale().SetStep(c.Step);
    const TDisplayListPtr list = DrawChart();
    EXPECT_EQ(Radii(*list, kHelpGrid), c.Radii);
    std::vector<std::string> labels;
    for (const TRecordedText& text : RecordedTexts(*list)) labels.push_back(text.Text);
    EXPECT_EQ(labels, c.Labels);
  }
}

TEST_F(CircleChartTest, ScaleLabelsStandAtTheirHeightsByTheFontsAlignment) {
  Template().Labels()->SetDoDraw(true);
  Scale().SetUseAnzahlHaupt(true);
  // One main division gives one help circle at half the radius, hence three labels with the two
  // end values. Its height is 700 - 500 / 2 = 450.
  Scale().SetAnzahlHaupt(1);
  struct TCase {
    std::uint16_t FontAlign;
    std::int32_t X;
    std::uint32_t Align;
  };
  const std::vector<TCase> cases = {{0, 200, 10}, {2, 1200, 8}, {6, 700, 14}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FontAlign);
    Template().Labels()->Font()->SetTextAlign(c.FontAlign);
    const std::vector<TRecordedText> texts = RecordedTexts(*DrawChart());
    // Stops the test on a wrong count, since the loop uses the text index for the three heights as
    // well.
    ASSERT_EQ(texts.size(), 3u);
    // End value at height -1, start value at 0, the help circle's at -1/2.
    const std::int32_t heights[] = {200, 700, 450};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].X, c.X);
      EXPECT_EQ(texts[i].Y, heights[i]);
      EXPECT_EQ(texts[i].Align, c.Align);
    }
  }
}

// x = 1.5 drops the second record, while y = -1.5 is drawn at 700 + 1.5 * 500 = 1450, below the
// circle's lower edge at 1200. The connection is not broken by the dropped record: it runs as one
// figure from the first point to the third.
TEST_F(CircleChartTest, SeriesPointsOutsideTheXRangeAreSkippedButYIsNotTested) {
  const TTestChartSymbols symbols;
  TGClass_GDChartSerie& serie = AddTestSerie(*FChart, {kConnection, kSymbol, kLeader});
  serie.GDChartLineConnection()->SetDrawConnection(true);
  serie.PointLabel()->SetDrawLabel(true);
  serie.PointLabel()->TickLine()->SetPVByte(TGClass_TickLine::TickLengthIdent, 10);
  AddPictureRecord(serie, {"0.5", "0", "first"});
  AddPictureRecord(serie, {"1.5", "0", "outside"});
  AddPictureRecord(serie, {"0", "-1.5", ""});
  const TDisplayListPtr list = DrawChart();
  // P = (Cx - x R, Cy - y R).
  const std::vector<TFigure> connection = RecordedFigures(*list, kConnection);
  ASSERT_EQ(connection.size(), 1u);
  EXPECT_EQ(connection[0].Points, (std::vector<TPoint32>{{450, 700}, {700, 1450}}));
  // Leader from (P.x + 10 + 5, P.y - 10 - 5) by the tick length; only the first record has a label.
  EXPECT_EQ(RecordedLines(*list, kLeader), (std::vector<TRecordedLine>{{465, 685, 475, 675}}));
  const std::vector<TRecordedText> texts = RecordedTexts(*list);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "first");
  EXPECT_EQ(texts[0].Align, 8u);
  // Two symbols of two strokes each.
  EXPECT_EQ(RecordedFigures(*list, kSymbol).size(), 4u);
}

// The radius is scaled by the range 0 to 10, so 10 becomes 1 and 5 becomes 0.5. With zero position
// 0 and rot_negativ, angle 0 lies on y and 90 degrees on x, giving (0, 1) and (0.5, 0). On paper
// these are (700, 200) at the top and (450, 700) to the left.
TEST_F(CircleChartTest, FinalCalculationTurnsRadiusAndAngleIntoPolarPositions) {
  TGClass_GDChartSerie& serie = AddTestSerie(*FChart, {kConnection, kSymbol, kLeader});
  Scale().SetUserRange(true);
  Scale().SetUserVon(0);
  Scale().SetUserBis(10);
  TGClass_AngleParam& angle = *Circle().AngleParam();
  angle.SetZeroPosition(0);
  angle.SetDirection(rot_negativ);
  AddPictureRecord(serie, {"10", "0"});
  AddPictureRecord(serie, {"5", "90"});
  // Works in place: columns 0 and 1 hold radius and angle before the call and x and y after it, so
  // a second call would take positions for raw values.
  FChart->FinalCircleCalculation(Scale(), angle);
  const TGClass_Table& pictures = *serie.Pictures();
  const double expected[][2] = {{0, 1}, {0.5, 0}};
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(pictures.GetRecord(i)->GetValueReal(0), expected[i][0], 1e-6);
    EXPECT_NEAR(pictures.GetRecord(i)->GetValueReal(1), expected[i][1], 1e-6);
  }
}

}  // namespace
}  // namespace varnik
