// The chart design: areas tested on the grid of thousandths, overlapping areas by list order,
// absolute coordinates in an XY and a Piper chart, clipped texts, and the values per area of a
// data-sequence series. The chart square is x 200..1200, y 1200 (bottom)..200 (top).
#include "charts/design/ChartDesignDrawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Record.h"

namespace varnik {
namespace {

// Checks the chart design along three routes, over areas that the fixture adds to one chart.
// Points are looked up by area name on temporary regions, which have to be prepared before the
// lookup and are deleted after it. Areas and texts are drawn into a recording context, where the
// pen colour below picks out the areas' figures. A table of picture points is turned into a table
// of values per area. The order in which a test adds its areas matters, because it decides
// overlaps.
constexpr TColorRef kAreaPen = 0x000021;

struct TCorner {
  double X, Y;
};

class ChartDesignTest : public TChartDrawingTest {
 protected:
  explicit ChartDesignTest(TCTO_DiagrammTyp ChartType = gdtXY) : TChartDrawingTest("chartdesign", ChartType) {}

  TGClass_GDChartDesign& Design() const { return *FChart->GDChartParams()->ChartDesign(); }
  TGClass_UserPolyLines& Areas() const { return *Design().UserPolyLines(); }

  TGClass_UserPolyLine& Area(const std::string& Name, std::initializer_list<TCorner> Corners) const {
    TGClass_UserPolyLine& area = *Areas().AddUserPolyLine();
    area.SetName(Name);
    // The corners are stored as given, as fractions of the chart square unless the caller then
    // marks the area as absolute through the returned reference.
    for (const TCorner& c : Corners) area.PolyPoints()->AddPoint(0, 0, c.X, c.Y, false);
    ChartTestPen(area.SignOutLine()->OutLine(), kAreaPen);
    return area;
  }

  std::string AreaNameAt(double X, double Y) const {
    // The lookup reads the regions built here. The area it finds belongs to the list and not to
    // the regions, so its name can still be read after they are deleted.
    Areas().PrepareRegions1000();
    const TGClass_UserPolyLine* area = DesignAreaOf(Areas(), X, Y);
    Areas().DeleteRegions1000();
    return area != nullptr ? area->Name() : std::string();
  }

  TDisplayListPtr DrawLayers() {
    // A new context per call keeps one drawing's figures and texts out of the next, which the
    // tests that draw several times and count rely on.
    TRecordingContext dc(2100, 2970);
    FChart->DrawChartDesignPolys(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    FChart->DrawChartDesignTexts(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  void XAxisRange(TGClass_GDChartAxis* Axis, double From, double To) const {
    TGClass_ValueAxisParams& scale = *Axis->GetAxisParams();
    // A user range pins the axis ends, so device positions can be worked out by hand: with 0 to
    // 100, the value 20 lies at 0.2 of the axis.
    scale.SetUserRange(true);
    scale.SetUserVon(From);
    scale.SetUserBis(To);
    scale.SetStep(10);
    scale.SetUseAnzahlHaupt(false);
  }
};

TEST_F(ChartDesignTest, PointsAreTestedOnTheGridOfThousandths) {
  // The square's right edge at 0.5 is grid column 500, which lies outside (right edges out).
  Area("Square", {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}});
  const struct {
    double X;
    const char* Expected;
  } cases[] = {
      {0.4991, "Square"}, {0.4994, "Square"},  // both on column 499
      {0.4996, ""},       {0.5004, ""},        // both on column 500
      {0.25, "Square"},   {std::nan(""), ""},  // an undefined coordinate is outside
  };
  // Coordinates are rounded to a column, not cut off: 499.6 becomes 500 and is outside, while
  // cutting would leave it on 499 and inside.
  for (const auto& c : cases) EXPECT_EQ(AreaNameAt(c.X, 0.25), c.Expected) << c.X;
}

TEST_F(ChartDesignTest, OverlappingAreasAreDecidedByListOrderAndFewPointsMakeNoArea) {
  // Two corners enclose nothing. This line is first in the list and runs through (0.5, 0.5), yet
  // the lookup has to pass over it and answer First.
  Area("Line", {{0, 0}, {1, 1}});
  Area("First", {{0, 0}, {0.6, 0}, {0.6, 0.6}, {0, 0.6}});
  Area("Second", {{0.4, 0.4}, {1, 0.4}, {1, 1}, {0.4, 1}});
  // The squares share 0.4 to 0.6, so (0.5, 0.5) lies in both and the earlier one wins; (0.1, 0.9)
  // lies in neither.
  const struct {
    double X, Y;
    const char* Expected;
  } cases[] = {{0.5, 0.5, "First"}, {0.8, 0.8, "Second"}, {0.1, 0.9, ""}};
  for (const auto& c : cases) EXPECT_EQ(AreaNameAt(c.X, c.Y), c.Expected) << c.X << " " << c.Y;
}

TEST_F(ChartDesignTest, AbsoluteCoordinatesAreAxisValuesInAnXYChart) {
  TGClass_GDChartXY& xy = *FChart->GDChart()->XYChart();
  XAxisRange(xy.GetXAxis(), 0, 100);
  XAxisRange(xy.GetYAxis(), 0, 100);
  Area("Band", {{20, 20}, {80, 20}, {80, 80}}).SetAbsoluteCoords(true);
  EXPECT_TRUE(FChart->AllowAbsoluteDesigns());
  const std::vector<TFigure> figures = RecordedFigures(*DrawLayers(), kAreaPen);
  ASSERT_EQ(figures.size(), 1u);
  // The value 20 is 0.2 of the axis: x = 200 + 0.2 * 1000 = 400 and y = 1200 - 0.2 * 1000 = 1000.
  // The value 80 gives 1000 and 400.
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{400, 1000}, {1000, 1000}, {1000, 400}}));
  // The stored points stay axis values.
  EXPECT_EQ(Areas().UserPolyLine(0)->PolyPoints()->PointAt(1)->RX(), 80);
}

class PiperChartDesignTest : public ChartDesignTest {
 protected:
  PiperChartDesignTest() : ChartDesignTest(gdtPiper) {}
};

TEST_F(PiperChartDesignTest, AbsoluteCoordinatesAreChartCoordinatesWithoutDesignAxes) {
  Area("Band", {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}}).SetAbsoluteCoords(true);
  // The area is marked absolute all the same; 0.2 and 0.8 then count as chart coordinates and
  // reach the device points that 20 and 80 reach in the XY chart.
  EXPECT_FALSE(FChart->AllowAbsoluteDesigns());
  const std::vector<TFigure> figures = RecordedFigures(*DrawLayers(), kAreaPen);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{400, 1000}, {1000, 1000}, {1000, 400}}));
  // Classification needs the Piper point of a record, which this chart cannot compute yet.
  EXPECT_EQ(FChart->CALC_AreaClassification(*FChart), "");
}

TEST_F(ChartDesignTest, ClippedTextsStandOnlyInsideTheChartSquare) {
  TGClass_UserText& text = *Design().UserTexts()->AddUserText();
  text.SetText("Zone");
  // 1.2 is beyond the square's right edge at 1, while the height 0.5 is inside.
  text.SetRXPos(1.2);
  text.SetRYPos(0.5);
  const struct {
    bool Clip;
    std::size_t Texts;
  } cases[] = {{true, 0}, {false, 1}};
  for (const auto& c : cases) {
    text.SetClipText(c.Clip);
    EXPECT_EQ(RecordedTexts(*DrawLayers()).size(), c.Texts) << c.Clip;
  }
  // Clipping is off since the last case, so the text would be drawn if this switch did not stop
  // it.
  Design().SetDrawTexts(false);
  EXPECT_TRUE(RecordedTexts(*DrawLayers()).empty());
}

TEST_F(ChartDesignTest, ValuesPerAreaComeFromTheFormulaAfterItsEqualsSign) {
  Area("Double", {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}).SetFormula("V = $xvalue$ * 2");
  Area("NoEquals", {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}).SetFormula("$XVALUE$");
  auto pictures = TG_Varnik::CreateRoot<TGClass_Table>();
  AddPictureFields(*pictures);
  const struct {
    double X, Depth, Value;
  } points[] = {{0.75, 3, 7}, {0.25, 1, 4.5}};
  // The deeper point is appended first, so the result's order shows sorting and not the order of
  // input.
  for (const auto& p : points) {
    TGClass_Record* record = pictures->AppendRecord();
    record->SetValueReal(0, p.X, 6);
    record->SetValueReal(1, 0.5, 6);
    record->SetValueReal(3, p.Depth, 6);
    record->SetValueReal(4, p.Value, 6);
  }
  auto values = TG_Varnik::CreateRoot<TGClass_Table>();
  AddPictureFields(*values);
  DesignAreaValues(Areas(), *pictures, *values);
  ASSERT_EQ(values->RecordCount(), 2);
  // Sorted by depth: the first area's value with its two decimals, the second area none.
  EXPECT_EQ(values->GetRecord(0)->GetValueReal(3), 1);
  // The variable stands for the picture's value and not for its x: 4.5 * 2 = 9.00, where x 0.25
  // would give 0.50.
  EXPECT_EQ(values->GetRecord(0)->GetValue(4), "9.00");
  EXPECT_EQ(values->GetRecord(1)->GetValueReal(3), 3);
  EXPECT_EQ(values->GetRecord(1)->GetValue(4), "");
  // The regions are gone again.
  EXPECT_FALSE(Areas().UserPolyLine(0)->PolyPoints()->PolyRegion1000.has_value());
}

}  // namespace
}  // namespace varnik
