// The Stiff chart: its classes and the rows' parameter lists keep their bytes, presets only for
// a new chart, a new row's two sides, the row positions and labels, the result tables and their
// mirrored scaling, the polygon of each half and both frames on paper.
#include "charts/types/StiffChart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/tests/support/ChartSerieTestSupport.h"
#include "charts/types/SingleCharts.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// The recording is searched by pen colour, so contour and polygon each need a colour of their own.
enum TPenColour : TColorRef { kContour = 0x000041, kPolygon = 0x000042 };

constexpr std::uint16_t kStiffClassIDs[] = {667, 668, 1288, 1289, 1290};

struct TRow {
  const char* Left;
  double LeftValue;
  const char* Right;
  double RightValue;
};

class StiffChartTest : public TChartDrawingTest {
 protected:
  StiffChartTest() : TChartDrawingTest("stiff", gdtStiff) {
    ChartTestPen(Template().Contour(), kContour);
    ChartTestPen(Stiff().SignOutLine()->OutLine(), kPolygon);
  }

  TGClass_GDChartStiff& Stiff() const { return *dynamic_cast<TGClass_GDChartStiff*>(FChart->GDChart()->StiffChart()); }
  TGClass_ValueAxisParams& X() const { return *Stiff().GDChartAxisX()->GetAxisParams(); }
  TGClass_ValueAxisParams& Y() const { return *Stiff().GDChartAxisY()->GetAxisParams(); }
  TGClass_GDChartParameter& XParameter() const { return *Stiff().GDChartAxisX()->GetChartParameter(); }

  // The collection creates the row and holds it; the row arrives with its left and right parameter
  // already in place.
  TGClass_ChartParamsList& AddRow() {
    return *dynamic_cast<TGClass_ChartParamsList*>(
        Stiff().ChartParamsLists()->AddClassToCollection(TGClass_ChartParamsList::StaticVarnikClass()));
  }

  // Rows with both sides titled and valued; a null right title leaves the row with its left side.
  void Rows(const std::vector<TRow>& ARows) {
    // Values are written straight into m_Value, so no formula has to be evaluated. Rows are added
    // to those already there.
    for (const TRow& row : ARows) {
      TGClass_ChartParamsList& list = AddRow();
      list.Side(0)->SetTitle(row.Left);
      list.Side(0)->m_Value = row.LeftValue;
      if (row.Right == nullptr) {
        // After this the row has one parameter, so the code below must not ask for Side(1).
        list.SingleChartParams()->FreeI(list.Side(1));
        continue;
      }
      list.Side(1)->SetTitle(row.Right);
      list.Side(1)->m_Value = row.RightValue;
    }
    // Has to follow the last row, because each position depends on the number of rows: one row
    // stands at 0.5, the first of three at 0.75.
    Stiff().PrepareResultTable();
  }

  // Field 0 holds the value and field 1 the position of the row, in both result tables.
  static std::vector<double> Column(const TGClass_Table& ATable, std::int32_t AField) {
    std::vector<double> values;
    for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) values.push_back(ATable.GetRecord(i)->GetValueReal(AField));
    return values;
  }

  // "position:caption" of the Y axis's labels.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    const TCategorieLabels& list = *Y().CategorieLabels();
    // std::to_string writes six decimals and substr cuts them off without rounding, so 0.75
    // becomes "0.75" and 2/3 would become "0.66".
    for (int i = 0; i < list.Count(); ++i)
      labels.push_back(std::to_string(list.Label(i).LabelPosition).substr(0, 4) + ":" + list.Label(i).LabelCaption);
    return labels;
  }

  // The polygon's points of the half being drawn, as (x, y).
  std::vector<std::pair<double, double>> Polygon() {
    // Which half is built depends on the Spiegel flag of the X axis: unset gives the right half,
    // set gives the left. Each call fills a new polyline, so no points carry over.
    auto polyLine = TG_Varnik::CreateRoot<TGClass_UserPolyLine>();
    FChart->MakeStiffPolyLine(*polyLine);
    std::vector<std::pair<double, double>> points;
    for (std::int32_t i = 0; i < polyLine->PolyPoints()->Count(); ++i) {
      const TGClass_PolyPoint* point = polyLine->PolyPoints()->PointAt(i);
      EXPECT_FALSE(point->Unstetig());
      points.emplace_back(point->RX(), point->RY());
    }
    return points;
  }

  // Two units across and one unit up go onto 1000 by 500 paper units, the same scale both ways.
  // The centre line between the halves is x = 0.
  const TWO_System FStiffWorld{-1, 1, 1, 0, 200, 200, 1200, 700, true, Center};
};

TEST_F(StiffChartTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kStiffClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDChartStiff", "TGClass_SingleChartParam", "TGClass_SingleChartParams",
                                   "TGClass_ChartParamsList", "TGClass_ChartParamsLists"},
                                  {}, true);
  EXPECT_EQ(Stiff().GetUserClassName(), "Stiff diagram");
  EXPECT_EQ(Stiff().ChartParamsLists()->GetUserClassName(), "Rows");
}

TEST_F(StiffChartTest, ANewRowHasALeftAndARightParameterAndIsNamedByThem) {
  TGClass_ChartParamsList& row = AddRow();
  ASSERT_EQ(row.SingleChartParams()->ParamCount(), 2);
  EXPECT_EQ(row.Side(0)->Title(), "left");
  EXPECT_EQ(row.Side(1)->Title(), "right");
  EXPECT_EQ(row.GetUserClassName(), "left - right");
  // A loaded row keeps what it has.
  row.SingleChartParams()->FreeI(row.Side(1));
  // The row was saved with one parameter. Creating the target adds the default pair first, so
  // loading must replace that pair and not merge with it.
  const auto loaded = ReloadedFromBytes<TGClass_ChartParamsList>(row);
  EXPECT_EQ(loaded->SingleChartParams()->ParamCount(), 1);
}

// The preset X axis runs from 0 to 5 in five main divisions, one unit each.
TEST_F(StiffChartTest, PresetsOnlyForANewChart) {
  EXPECT_TRUE(X().UserRange());
  EXPECT_EQ(X().UserVon(), 0);
  EXPECT_EQ(X().UserBis(), 5);
  EXPECT_EQ(X().AnzahlHaupt(), 5);
  EXPECT_EQ(Y().UserBis(), 1);
  EXPECT_FALSE(Y().DrawAxis());
  const TGClass_GraphicSign& sign = *Stiff().SignOutLine()->Sign();
  EXPECT_TRUE(sign.Colors()->UserDefined());
  EXPECT_EQ(sign.Colors()->SignColor(), 32896);
  EXPECT_EQ(sign.SignDefs()->MainSign(1)->Index(), 1);
  // 8 and 255 differ from the presets 5 and 32896, so presets applied again after loading would
  // show.
  X().SetUserBis(8);
  sign.Colors()->SetSignColor(255);
  const auto loaded = ReloadedFromBytes<TGClass_GDChartStiff>(Stiff());
  EXPECT_EQ(loaded->GDChartAxisX()->GetAxisParams()->UserBis(), 8);
  EXPECT_EQ(loaded->SignOutLine()->Sign()->Colors()->SignColor(), 255);
}

TEST_F(StiffChartTest, RowsStandEvenlyFromTheTopAndEachSideShowsItsTitles) {
  Rows({{"Na", 2, "Cl", 3}, {"Ca", 1, "HCO3", 4}, {"Mg", 0.5, "SO4", 1}});
  // With n rows, row k counted from 1 stands at 1 - k / (n + 1): for three rows 0.75, 0.5 and
  // 0.25. No row touches the top or bottom edge.
  EXPECT_EQ(Column(*Stiff().ResultTableLeft(), 1), (std::vector<double>{0.75, 0.5, 0.25}));
  EXPECT_EQ(Column(*Stiff().ResultTableRight(), 1), (std::vector<double>{0.75, 0.5, 0.25}));
  EXPECT_EQ(Column(*Stiff().ResultTableLeft(), 0), (std::vector<double>{2, 1, 0.5}));
  // The maximum is taken over both sides: the left reaches 2, the right 4.
  EXPECT_EQ(Stiff().GetMaxXValue(), 4);
  Stiff().PrepareCategoriesLabelsLeft();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0.75:Na", "0.50:Ca", "0.25:Mg"}));
  // Both calls fill the same label list of the Y axis, so the second must replace the left titles,
  // not append to them.
  Stiff().PrepareCategoriesLabelsRight();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0.75:Cl", "0.50:HCO3", "0.25:SO4"}));
  Stiff().ClearResultTable();
  EXPECT_EQ(Stiff().ResultTableRight()->GetRecordCount(), 0);
  EXPECT_EQ(Stiff().GetMaxXValue(), 0);
}

// The missing side still gets a record with the row's position and a label without caption, so
// record i means the same row in both tables.
TEST_F(StiffChartTest, ARowOfOneParameterTakesZeroForTheMissingSide) {
  Rows({{"Na", 2, nullptr, 0}});
  EXPECT_EQ(Column(*Stiff().ResultTableRight(), 0), std::vector<double>{0});
  EXPECT_EQ(Column(*Stiff().ResultTableRight(), 1), std::vector<double>{0.5});
  Stiff().PrepareCategoriesLabelsRight();
  EXPECT_EQ(Labels(), std::vector<std::string>{"0.50:"});
}

TEST_F(StiffChartTest, BothSidesShareOneScaleTheLeftMirroredAndThePolygonGoesOutAndBack) {
  // Without this the preset range 0 to 5 would apply and the data would not decide the scale.
  X().SetUserRange(false);
  Rows({{"Na", 4, "Cl", 0}, {"Ca", 0, "HCO3", 4}});
  // Replaces the values in both tables by fractions of the axis length. If the end value were 5, a
  // 4 would become 0.8 on the right and 1 - 0.8 = 0.2 on the left, which is why the two add up to
  // 1.
  FChart->FinalChartCalculation(X(), Y());
  // The left side is calculated mirrored, but the flag must be off again afterwards.
  EXPECT_FALSE(X().Spiegel());
  // The range runs from 0 over the largest value of both sides; 0 stays on the centre line (right
  // 0, left 1) and the same value stands mirrored on the left.
  EXPECT_GE(X().EndValue(), 4);
  const std::vector<double> right = Column(*Stiff().ResultTableRight(), 0);
  const std::vector<double> left = Column(*Stiff().ResultTableLeft(), 0);
  EXPECT_EQ(right[0], 0);
  EXPECT_EQ(left[1], 1);
  EXPECT_GT(right[1], 0.5);
  EXPECT_NEAR(left[0] + right[1], 1, 1e-6);
  // Two rows stand at 1 - 1/3 and 1 - 2/3.
  const double y1 = 2.0 / 3, y2 = 1.0 / 3;
  const auto near = [](const std::vector<std::pair<double, double>>& A, const std::vector<std::pair<double, double>>& B) {
    // A size mismatch leaves the lambda here, before the loop could index past the shorter list.
    ASSERT_EQ(A.size(), B.size());
    for (std::size_t i = 0; i < A.size(); ++i) {
      EXPECT_NEAR(A[i].first, B[i].first, 1e-6) << i;
      EXPECT_NEAR(A[i].second, B[i].second, 1e-6) << i;
    }
  };
  // The line starts on the base at the height of the first row, visits each row's value and
  // returns to the base at the height of the last row. For the right half the base is 0.
  near(Polygon(), {{0, y1}, {right[0], y1}, {right[1], y2}, {0, y2}});
  // With the flag set the same call reads the left table and uses 1 as its base.
  X().SetSpiegel(true);
  near(Polygon(), {{1, y1}, {left[0], y1}, {left[1], y2}, {1, y2}});
  X().SetSpiegel(false);
}

// A polygon has two points more than there are rows, so one row gives three, all at height 0.5.
// The middle x is not checked, as the values have not been scaled here.
TEST_F(StiffChartTest, OneRowIsAHorizontalLineOutAndBackOnEachSide) {
  Rows({{"Na", 2, "Cl", 3}});
  const auto points = Polygon();
  ASSERT_EQ(points.size(), 3u);
  for (const auto& [x, y] : points) EXPECT_EQ(y, 0.5);
  EXPECT_EQ(points[0].first, 0);
  EXPECT_EQ(points[2].first, 0);
  Stiff().ClearResultTable();
  // Without rows even the two base points are left out.
  EXPECT_TRUE(Polygon().empty());
}

TEST_F(StiffChartTest, RightFrameContourByTheAxisFlags) {
  struct TCase {
    bool Top, Bottom;
    std::vector<TRecordedLine> Lines;
  };
  // The horizontals run from -1 to 1, across both halves, although the right template draws them.
  // The centre line does not depend on the two flags, and the order top, bottom, centre is part of
  // the expectation.
  const TWO_System& c = FStiffWorld;
  const TRecordedLine top{c.ConWX(-1), c.ConWY(1), c.ConWX(1), c.ConWY(1)};
  const TRecordedLine bottom{c.ConWX(-1), c.ConWY(0), c.ConWX(1), c.ConWY(0)};
  const TRecordedLine centre{c.ConWX(0), c.ConWY(0), c.ConWX(0), c.ConWY(1)};
  const std::vector<TCase> cases = {{true, true, {top, bottom, centre}}, {false, false, {centre}}};
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Top);
    XParameter().SetDrawRightTop(k.Top);
    XParameter().SetDrawLeftBottom(k.Bottom);
    TRecordingContext dc(2100, 2970);
    FChart->DrawStiffTemplateRight(&dc, nullptr, FWorld, FStiffWorld, TGL_DrawOptions{});
    EXPECT_EQ(RecordedLines(*dc.Finish(), kContour), k.Lines);
  }
}

TEST_F(StiffChartTest, TheChartDrawsBothHalvesWithTheirPolygonAndClearsTheMirror) {
  FChart->SetXPos(0);
  FChart->SetYPos(0);
  FChart->SetXWide(2000);
  FChart->SetYWide(1000);
  Rows({{"Na", 2, "Cl", 3}});
  // Must come after the rows and before drawing, since the polygons are built from the scaled
  // tables.
  FChart->FinalChartCalculation(X(), Y());
  TRecordingContext dc(2100, 2970);
  FChart->IntDrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  // Drawing sets the mirror for the left half; left on, it would turn the next polygon built into
  // a left one.
  EXPECT_FALSE(X().Spiegel());
  const std::vector<TFigure> polygons = RecordedFigures(*dc.Finish(), kPolygon);
  ASSERT_EQ(polygons.size(), 2u);
  // The left half ends where the right one starts: on the centre line.
  EXPECT_EQ(polygons[0].Points.front(), polygons[1].Points.front());
  // The second point of each figure is the row's value: it lies left of the centre line in the
  // first figure and right of it in the second.
  EXPECT_LT(polygons[0].Points[1].x, polygons[0].Points[0].x);
  EXPECT_GT(polygons[1].Points[1].x, polygons[1].Points[0].x);
}

}  // namespace
}  // namespace varnik
