// The box plot: quartiles, fences, whiskers and outliers of the collected values, the run
// state, the Y range, the presets of a new chart, the box on a recorded display list.
#include "charts/types/BoxplotChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Each pen of the fixture gets its own colour, so a test can pick the contour lines, the box or
// the outlier symbols out of one display list by colour alone.
enum TPenColour : TColorRef { kContour = 0x000031, kBox = 0x000032, kSymbol = 0x000033 };

// One numeric field at index 0 and a record per value, in the order given. The cases pass unsorted
// values on purpose, so sorting is left to the box plot. The caller owns the table.
std::unique_ptr<TGClass_Table> ValueTable(const std::vector<double>& AValues) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
  for (const double value : AValues) table->AppendRecord()->SetValueReal(0, value, 8);
  return table;
}

class BoxplotChartTest : public TChartDrawingTest {
 protected:
  // FBoxplot points into the chart that the base class built and is not owned here. FSymbols is a
  // member, so it is already constructed when this body selects a symbol from the table "TEST".
  BoxplotChartTest() : TChartDrawingTest("boxplot", gdtBoxplot) {
    FBoxplot = dynamic_cast<TGClass_GDChartBoxplot*>(FChart->GDChart()->Boxplot());
    ChartTestPen(Template().Contour(), kContour);
    TGClass_ChartParameterOptions_Boxplot& options = *FBoxplot->FirstParameter()->ChartParameterOptions_Boxplot();
    ChartTestPen(options.SignOutLine()->OutLine(), kBox);
    // The caps take 50 % of the box width: with a box from 0.2 to 0.8 a cap is 0.3 wide.
    options.SetWhiskerWidth(50);
    auto& symbol = *dynamic_cast<TGClass_DataSeqSymbol*>(options.DataSeqSymbol());
    symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), kSymbol);
    symbol.SetXWide(20);
    symbol.SetYWide(20);
  }

  TGClass_ValueAxisParams& Y() const { return *FBoxplot->YAXisBoxplot()->GDChartAxis()->GetAxisParams(); }
  TGClass_ValueAxisParams& X() const { return *FBoxplot->XAXisBoxplot()->GDChartAxis()->GetAxisParams(); }

  // Clearing has to come first: a box plot that has already been calculated ignores added values
  // and further calculations. The value table is a temporary that lives only for the call taking
  // it. The Y axis is not rescaled here, so a test that compares positions calls CalculateDrawing
  // afterwards.
  void Run(const std::vector<double>& AValues) {
    FBoxplot->ClearElementPictures();
    FBoxplot->AddToResultTable(*ValueTable(AValues));
    FBoxplot->Calculate();
  }

  TDisplayListPtr Draw() {
    TRecordingContext dc(2100, 2970);
    FChart->DrawBoxplot(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, *FBoxplot);
    return dc.Finish();
  }

  std::int32_t X(double AX) const { return FChartWorld.ConWX(AX); }
  // Scales the value to the Y axis's current range and converts the fraction to a page position:
  // on an axis 0..100 the value 25 lies at 0.25 of the height. The range is read at the call, so
  // the axis must be calculated first. A value beyond the range is not clipped and gives a
  // position outside the chart.
  std::int32_t H(double AValue) const {
    return FChartWorld.ConWY((AValue - Y().StartValue) / (Y().EndValue() - Y().StartValue));
  }

  const TTestChartSymbols FSymbols;
  TGClass_GDChartBoxplot* FBoxplot = nullptr;
};

// The expected quartiles are the mean of the sorted values at k and k + 1, counted from 0, with k
// the cut-off product of count and quantile. For ten values and 0.25, k = 2 and (3 + 4) / 2 = 3.5.
// The fences lie 1.5 times the quartile distance outside the box: 8.5 + 1.5 * 5 = 16. Whiskers end
// at the outermost values within the fences, not at the fences themselves.
TEST_F(BoxplotChartTest, QuartilesWhiskersAndOutliers) {
  struct TCase {
    const char* Name;
    std::vector<double> Values;
    double Q25, Q50, Q75, Bottom, Top;
    std::vector<double> Outliers;
    double YFrom;
  };
  const std::vector<TCase> cases = {
      // IQR 49.5, fences -71.75 and 126.25.
      {"1, 2, 3, 4, 100", {100, 3, 1, 4, 2}, 2.5, 3.5, 52, 1, 100, {}, 0},
      // k = 2, 5, 7; fences -4 and 16.
      {"1 ... 9, 100", {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 3.5, 6.5, 8.5, 1, 9, {100}, 0},
      // Low outliers ascending, then high ones descending.
      // k = 3, 6, 9; fences 6.75 and 16.75.
      {"outliers on both sides", {-50, -40, 10, 10, 11, 11, 12, 12, 13, 13, 13, 60, 70}, 10.5, 12, 13, 10, 13,
       {-50, -40, 70, 60}, -50},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Run(c.Values);
    EXPECT_EQ(FBoxplot->Protokoll(), "");
    EXPECT_DOUBLE_EQ(FBoxplot->Quantile25(), c.Q25);
    EXPECT_DOUBLE_EQ(FBoxplot->Quantile50(), c.Q50);
    EXPECT_DOUBLE_EQ(FBoxplot->Quantile75(), c.Q75);
    EXPECT_DOUBLE_EQ(FBoxplot->WhiskerBottom(), c.Bottom);
    EXPECT_DOUBLE_EQ(FBoxplot->WhiskerTop(), c.Top);
    // The vectors are compared element by element, so the order of the outliers counts as well as
    // their values.
    EXPECT_EQ(FBoxplot->SymbolValues(), c.Outliers);
    // The Y axis starts at 0 unless a value lies below it, and reaches the largest value.
    EXPECT_DOUBLE_EQ(Y().GesamtMin, c.YFrom);
    EXPECT_DOUBLE_EQ(Y().GesamtMax(), *std::max_element(c.Values.begin(), c.Values.end()));
  }
}

// Five is the smallest count that works: for 1 to 5 the median is the mean of 3 and 4.
TEST_F(BoxplotChartTest, FiveValuesComputeFourFailUntilCleared) {
  Run({1, 2, 3, 4, 5});
  EXPECT_EQ(FBoxplot->Protokoll(), "");
  EXPECT_DOUBLE_EQ(FBoxplot->Quantile50(), 3.5);
  // Calculated: a further run changes nothing until the next clearing.
  FBoxplot->AddToResultTable(*ValueTable({100, 200, 300}));
  FBoxplot->Calculate();
  EXPECT_DOUBLE_EQ(FBoxplot->Quantile50(), 3.5);

  Run({1, 2, 3, 4});
  EXPECT_EQ(FBoxplot->Protokoll(), "Insufficient measurment values (4).");
  // A failed run does not count as calculated. The second call tries again and appends its message
  // to the protocol instead of replacing it.
  FBoxplot->Calculate();
  EXPECT_EQ(FBoxplot->Protokoll(), "Insufficient measurment values (4).Insufficient measurment values (4).");
  EXPECT_TRUE(Draw()->Primitives().empty());
}

TEST_F(BoxplotChartTest, BoxMedianWhiskersCapsAndOutliers) {
  Run({1, 2, 3, 4, 5, 6, 7, 8, 9, 100});
  // The scale depends on the collected values, so it is calculated after Run and before both the
  // drawing and the expected positions.
  Y().CalculateDrawing();
  const TDisplayListPtr list = Draw();
  // Caps of 50 % of the box width 0.6: 0.5 -+ 0.15.
  const std::vector<TRecordedLine> expected = {
      {X(0.2), H(6.5), X(0.8), H(6.5)},    {X(0.5), H(8.5), X(0.5), H(9)},  {X(0.35), H(9), X(0.65), H(9)},
      {X(0.5), H(3.5), X(0.5), H(1)},      {X(0.35), H(1), X(0.65), H(1)},
  };
  EXPECT_EQ(RecordedLines(*list, kContour), expected);
  // The box has a pen of its own, so its rectangle is checked apart from the median and whisker
  // lines above.
  const std::vector<TFigure> box = RecordedFigures(*list, kBox);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].Kind, TFigureKind::Rectangle);
  // The device rectangle ends one unit beyond the far corner, as the platform's does.
  EXPECT_EQ(box[0].Points, (std::vector<TPoint32>{{X(0.2), H(8.5)}, {X(0.8) + 1, H(3.5) + 1}}));
  // The outlier 100 is the axis end: one cross of two lines around (0.5, h(100)).
  const std::vector<TRecordedLine> cross = RecordedLines(*list, kSymbol);
  ASSERT_EQ(cross.size(), 2u);
  // The cross's arms depend on the symbol, so only its centre is checked: X from the first line, Y
  // from the second with one unit left for rounding.
  EXPECT_EQ((cross[0].X1 + cross[0].X2) / 2, X(0.5));
  EXPECT_NEAR((cross[1].Y1 + cross[1].Y2) / 2, H(100), 1);
}

// The parts are tested against the axis range one by one. Median 6.5, both quartiles and the upper
// whisker 8 lie beyond the axis end, while the lower whisker 5 and the outlier 1 lie within it.
TEST_F(BoxplotChartTest, AVisibleWhiskerOfAHiddenBoxAndNoBoxForEqualQuartiles) {
  // Q25 5.5, Q75 7.5, lower whisker 5, the outlier 1; the user range 0..5.2 hides the box.
  Run({1, 5, 6, 7, 8});
  Y().SetUserRange(true);
  Y().SetUserVon(0);
  Y().SetUserBis(5.2);
  Y().SetUseAnzahlHaupt(false);
  Y().CalculateDrawing();
  // Makes sure that scaling did not widen the user range up to Q25; otherwise the box could be
  // visible and the check below would test nothing.
  ASSERT_LT(Y().EndValue(), 5.5);
  const TDisplayListPtr list = Draw();
  EXPECT_TRUE(RecordedFigures(*list, kBox).empty());
  // The whisker still starts at Q25 = 5.5, above the axis end, because its line is not cut at the
  // range.
  const std::vector<TRecordedLine> expected = {{X(0.5), H(5.5), X(0.5), H(5)}, {X(0.35), H(5), X(0.65), H(5)}};
  EXPECT_EQ(RecordedLines(*list, kContour), expected);
  EXPECT_EQ(RecordedLines(*list, kSymbol).size(), 2u);

  // All three quartiles are 3, which lies within the user range still set, so it is the missing
  // height that suppresses the drawing. Even the 9 outside the box gets no symbol.
  Run({3, 3, 3, 3, 3, 3, 3, 3, 9});
  EXPECT_TRUE(Draw()->Primitives().empty());
}

// Box, median, whiskers and outliers on both sides: the metafile and every primitive's state
// are pinned.
TEST_F(BoxplotChartTest, TheBoxRecordsTheSameMetafile) {
  // These values give a box from 10.5 to 13, whiskers to 10 and 13 and two outliers on either
  // side, so every part of the drawing takes part in the pin.
  Run({-50, -40, 10, 10, 11, 11, 12, 12, 13, 13, 13, 60, 70});
  Y().CalculateDrawing();
  const TDisplayListPtr list = Draw();
  EXPECT_EQ(list->States().size(), 3u);
  EXPECT_EQ(RecordedPagePin(*list), (TRecordedPagePin{14u, 15275297728547850371ull, 14971083556738993516ull}));
}

// Needs no values: labels and template come from the parameters alone. The labels divide the axis
// evenly, n of them standing at i / (n + 1), so two stand at 1/3 and 2/3.
TEST_F(BoxplotChartTest, TemplateLabelsTheParametersAndDrawsTheContourLine) {
  FBoxplot->FirstParameter()->SetTitle("pH");
  FBoxplot->GDChartParameters()->AddClassToCollection(TGClass_GDChartParameter::StaticVarnikClass());
  FBoxplot->GDChartParameters()->Parameter(1)->SetTitle("EC");
  FBoxplot->PrepareCategoriesLabels();
  const TCategorieLabels& labels = *X().CategorieLabels();
  ASSERT_EQ(labels.Count(), 2);
  EXPECT_DOUBLE_EQ(labels.Label(0).LabelPosition, 1.0 / 3);
  EXPECT_EQ(labels.Label(1).LabelCaption, "EC");
  TRecordingContext dc(2100, 2970);
  FChart->DrawBoxplotTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
  const std::vector<TRecordedLine> contour = RecordedLines(*dc.Finish(), kContour);
  const TRecordedLine axisLine{X(0), FChartWorld.ConWY(0), X(0), FChartWorld.ConWY(1)};
  // Other lines may share the contour pen, so the axis line is searched for rather than expected
  // at a fixed place.
  EXPECT_NE(std::find(contour.begin(), contour.end(), axisLine), contour.end());
}

TEST_F(BoxplotChartTest, PresetsOnlyForANewChartAndRoundTrip) {
  EXPECT_TRUE(X().UserRange());
  EXPECT_TRUE(X().CutDec());
  EXPECT_EQ(X().UserVon(), 0);
  EXPECT_EQ(X().UserBis(), 1);
  EXPECT_EQ(X().AnzahlHaupt(), 0);
  EXPECT_EQ(FBoxplot->GDChartParameters()->Count(), 1);
  // 7 differs from the preset 1, so a load that applied the presets again would show up below.
  X().SetUserBis(7);
  FBoxplot->FirstParameter()->SetFormula("$MSD:PH$");
  const auto loaded = ReloadedFromBytes<TGClass_GDChartBoxplot>(*FBoxplot);
  // A loaded axis keeps its stored scale; the list keeps its one parameter.
  EXPECT_EQ(loaded->XAXisBoxplot()->GDChartAxis()->GetAxisParams()->UserBis(), 7);
  EXPECT_EQ(loaded->GDChartParameters()->Count(), 1);
  EXPECT_EQ(loaded->FirstParameter()->Formula(), "$MSD:PH$");
  // Saving what was loaded and loading it again must give the same bytes, so nothing drifts over
  // repeated round trips.
  EXPECT_EQ(SavedBytes(*ReloadedFromBytes<TGClass_GDChartBoxplot>(*loaded)), SavedBytes(*loaded));
}

}  // namespace
}  // namespace varnik
