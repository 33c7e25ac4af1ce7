// The drawing of regression results: the shown bands as curves and symbols (never mirrored nor
// carried on to the chart's end), the result texts at their positions with the clipping rule,
// and a special line's trend drawn with its bands and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/ChartElement.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionResultsDrawing.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/util/Statistics.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

enum TPenColour : TColorRef { kBand = 0x00BB21, kBandSymbol = 0x00BB22, kTrend = 0x00BB23 };

void Fill(TGClass_Table& ATable, const std::vector<std::pair<double, double>>& APoints) {
  ATable.ClearRecords();
  for (const auto& [x, y] : APoints) {
    TGClass_Record& record = *ATable.AppendRecord();
    record.SetValueReal(0, x);
    record.SetValueReal(1, y);
  }
}

class RegressionResultsDrawingTest : public TChartDrawingTest {
 protected:
  RegressionResultsDrawingTest() : TChartDrawingTest("regrdraw", gdtTimeLine) {}

  TGClass_CurveVisualResult& AddBand(TLevelType AType) {
    auto& result = dynamic_cast<TGClass_CurveVisualResult&>(
        *FBands->AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
    result.SetLevelType(AType);
    result.SetShowLine(true);
    ChartTestPen(result.CurveLine(), kBand);
    TGClass_DataSeqSymbol& symbol = *result.CurveSymbol();
    symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), kBandSymbol);
    symbol.SetXWide(20);
    symbol.SetYWide(20);
    // Both tables filled whatever is shown: the switches alone decide what is drawn.
    if (TGClass_Table* high = result.TABLE_HighBand()) Fill(*high, {{0, 0.5}, {0.5, 0.75}});
    if (TGClass_Table* low = result.TABLE_LowBand()) Fill(*low, {{0, 0.25}, {0.5, 0.5}});
    return result;
  }

  TDisplayListPtr DrawBands() {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawVisResultsTables(*FBands, &dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  TGClass_RegressionTextResult& AddText(TGClass_RegressionTextResults& ATexts, double x, double y, bool AClip) {
    TGClass_RegressionTextResult& text = ATexts.AddResult(rrtt_FitFormula);
    text.SetRxPos(x);
    text.SetRyPos(y);
    text.SetClipText(AClip);
    return text;
  }

  const TTestChartSymbols FSymbols;
  std::unique_ptr<TGClass_CurveVisualResults> FBands = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
};

TEST_F(RegressionResultsDrawingTest, ShownBandsAreCurvesWithoutMirroringOrExtension) {
  // A mirrored time axis turns the series, not the bands.
  TimeLineLayoutOf(FChart->GDChart())->GetTimeAxis()->GetAxisScale()->SetSpiegel(true);
  AddBand(tlt_BothBand);
  const std::vector<TFigure> curves = RecordedFigures(*DrawBands(), kBand);
  ASSERT_EQ(curves.size(), 2u);
  // x 200 .. 1200, y 1200 (bottom) .. 200 (top); the curve ends at its last point, x = 0.5.
  EXPECT_EQ(curves[0].Points, (std::vector<TPoint32>{{200, 700}, {700, 450}}));
  EXPECT_EQ(curves[1].Points, (std::vector<TPoint32>{{200, 950}, {700, 700}}));
}

TEST_F(RegressionResultsDrawingTest, TheSwitchesChooseLinesSymbolsAndBands) {
  TGClass_CurveVisualResult& band = AddBand(tlt_BothBand);
  band.SetShowLine(false);
  // Line and symbol off: nothing, though both tables hold points.
  TDisplayListPtr list = DrawBands();
  EXPECT_TRUE(RecordedFigures(*list, kBand).empty());
  EXPECT_TRUE(RecordedFigures(*list, kBandSymbol).empty());
  // The lower band only: its line and a symbol at each of its points.
  band.SetLevelType(tlt_LowBand);
  band.SetShowLine(true);
  band.SetShowSymbol(true);
  list = DrawBands();
  const std::vector<TFigure> curves = RecordedFigures(*list, kBand);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].Points, (std::vector<TPoint32>{{200, 950}, {700, 700}}));
  const std::size_t lowSymbols = RecordedFigures(*list, kBandSymbol).size();
  EXPECT_GT(lowSymbols, 0u);
  // Both bands: twice the symbols.
  band.SetLevelType(tlt_BothBand);
  EXPECT_EQ(RecordedFigures(*DrawBands(), kBandSymbol).size(), 2 * lowSymbols);
}

TEST_F(RegressionResultsDrawingTest, ClippingRuleOfTheTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    double X, Y;
    bool Inside;
  };
  const TCase cases[] = {{0, 0, true},     {1, 1, true},       {1.0001, 0.5, false}, {0.5, -0.2, false},
                         {nan, 0.5, false}, {0.5, nan, false}, {-1e-9, 0.5, false}};
  for (const TCase& c : cases) EXPECT_EQ(RegressionTextInChartArea(c.X, c.Y), c.Inside) << c.X << " " << c.Y;
}

TEST_F(RegressionResultsDrawingTest, ASpecialLinesTrendIsDrawnWithItsBandsAndTexts) {
  auto serie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  TGClass_GDTimeLineSpecials& lines = *serie->GetCalculatedLines();
  auto& line = dynamic_cast<TGClass_GDTimeLineSpecial&>(
      *lines.AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
  line.SetSLineType(tlsl_TrendLinear);
  line.SetCalcTimeRange(tlslo_full);
  ChartTestPen(line.GetLine(), kTrend);
  auto& bands = dynamic_cast<TGClass_CurveVisualResults&>(*line.GetCurveVisualResults());
  auto& band = dynamic_cast<TGClass_CurveVisualResult&>(
      *bands.AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
  band.SetShowLine(true);
  band.SetLevelType(tlt_HighBand);
  band.SetCalculationMode(clm_ToleranceBand);
  band.SetLevelValue(0.25);
  ChartTestPen(band.CurveLine(), kBand);
  auto& texts = dynamic_cast<TGClass_RegressionTextResults&>(*line.GetRegressionTextResults());
  AddText(texts, 0.5, 0.5, true);
  AddText(texts, 1.0001, 0.5, true);                                    // clipped
  AddText(texts, std::numeric_limits<double>::quiet_NaN(), 0.5, true);  // never drawn
  AddText(texts, 0.25, -0.2, false);                                    // below the chart
  texts.AddResult(rrtt_RSquare).SetClipText(false);                     // empty outside a regression
  AddText(texts, 0.5, std::numeric_limits<double>::quiet_NaN(), false);  // not even without clipping
  // The points y = x / 2 + 1/4 at x = 0, 0.5, 1 as positions of the chart.
  auto points = TG_Varnik::CreateRoot<TGClass_Table>();
  Fill(*points, {{0, 0.25}, {0.5, 0.5}, {1, 0.75}});
  lines.CalculateTrends(*points, 0, 1, false);
  const std::string formula = line.TrendLineInfo.Formula;
  ASSERT_EQ(formula.rfind("y = 0.5x + 0.25", 0), 0u) << formula;
  TSummaryStatisticResults full;
  full.NSerieMinX = 0;
  full.NSerieMaxX = 1;
  TRecordingContext dc(2100, 2970);
  EXPECT_NO_THROW(
      FChart->IntDrawLineSpecials(lines, &dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, full, full));
  const TDisplayListPtr list = dc.Finish();
  const std::vector<TFigure> trend = RecordedFigures(*list, kTrend);
  ASSERT_EQ(trend.size(), 1u);
  EXPECT_EQ(trend[0].Points, (std::vector<TPoint32>{{200, 950}, {700, 700}, {1200, 450}}));
  const std::vector<TFigure> upper = RecordedFigures(*list, kBand);
  ASSERT_EQ(upper.size(), 1u);
  // A tolerance band of a trend has no width: it lies on the curve.
  EXPECT_EQ(upper[0].Points, trend[0].Points);
  // The two drawable formula texts; the empty text leaves nothing and raises nothing.
  const std::vector<TRecordedText> drawn = RecordedTexts(*list);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].Text, formula);
  EXPECT_EQ(drawn[1].Text, formula);
  // Below the chart area, left of the first text.
  EXPECT_GT(drawn[1].Y, 1200);
  EXPECT_LT(drawn[1].X, drawn[0].X);
}

}  // namespace
}  // namespace varnik
