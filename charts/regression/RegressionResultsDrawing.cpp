// The chart element's drawing of regression results: the confining bands of a curve-result
// collection and the positioned result texts, both in the chart world's unit square.
#include "charts/regression/RegressionResultsDrawing.h"

#include <cmath>
#include <functional>

#include "charts/ChartElement.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionTextResults.h"
#include "core/util/FloatCompare.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The band tables a result shows, upper first.
void ForEachShownBand(TGClass_CurveVisualResult& AResult, const std::function<void(TGClass_Table&)>& AAction) {
  if (AResult.ShowHighBand())
    if (TGClass_Table* high = AResult.TABLE_HighBand()) AAction(*high);
  if (AResult.ShowLowBand())
    if (TGClass_Table* low = AResult.TABLE_LowBand()) AAction(*low);
}

void DrawBandCurves(const TChartSeriesOutput& AOut, TGClass_CurveVisualResult& AResult) {
  auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  if (const TGClass_Line* line = AResult.CurveLine()) sign->OutLine()->AssignClass(line);
  // Bands keep their own direction whatever a mirrored time axis does with the series.
  ForEachShownBand(AResult, [&](TGClass_Table& ATable) {
    IntDrawCurve(AOut, ATable, *sign, false, false, false, false, std::nullopt);
  });
}

void DrawBandSymbols(const TChartSeriesOutput& AOut, TGClass_CurveVisualResult& AResult) {
  auto symbol = TG_Varnik::CreateRoot<TGClass_DataSeqSymbol>();
  if (const TGClass_DataSeqSymbol* own = AResult.CurveSymbol()) symbol->AssignClass(own);
  ForEachShownBand(AResult, [&](TGClass_Table& ATable) { IntDrawSymbols(AOut, ATable, *symbol); });
}

}  // namespace

bool RegressionTextInChartArea(double x, double y) {
  // NaN sorts before every number, so a missing position is never inside.
  return CompareFloatNaN(x, 0, 0) >= 0 && CompareFloatNaN(x, 1, 0) <= 0 && CompareFloatNaN(y, 0, 0) >= 0 &&
         CompareFloatNaN(y, 1, 0) <= 0;
}

void TGClass_DrawGDChart::IntDrawVisResultsTables(TG_Varnik& AVisResults, TDeviceContext* ADrawDC,
                                                  TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                                  const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  auto* results = dynamic_cast<TGClass_CurveVisualResults*>(&AVisResults);
  if (results == nullptr) return;
  const TChartSeriesOutput out{this, Layer(), ADrawDC, AExpBlock, &AWorld, &AChartWorld, ADrawOpt, ChartType()};
  for (std::int32_t i = 0; i < results->ResultCount(); ++i) {
    TGClass_CurveVisualResult* result = results->Result(i);
    if (result == nullptr) continue;
    if (result->ShowLine()) DrawBandCurves(out, *result);
    if (result->ShowSymbol()) DrawBandSymbols(out, *result);
  }
}

void TGClass_DrawGDChart::IntDrawRegressionTexts(TG_Varnik& ARegressionTextResults, TDeviceContext* ADrawDC,
                                                 TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                                 const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  const auto* results = dynamic_cast<const TGClass_RegressionTextResults*>(&ARegressionTextResults);
  if (results == nullptr) return;
  const TGL_DrawOptions drawOpt = ADrawOpt;
  // One text element for all texts, freed also when a text raises.
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  for (std::int32_t i = 0; i < results->ResultCount(); ++i) {
    const TGClass_RegressionTextResult* result = results->Result(i);
    if (result == nullptr) continue;
    const double x = result->RxPos(), y = result->RyPos();
    // A missing position is no place on the page, clipped or not.
    if (std::isnan(x) || std::isnan(y) || (result->ClipText() && !RegressionTextInChartArea(x, y))) continue;
    text->PrepareSimpleText(this, Layer(), result->Font());
    // An empty text goes the same way and leaves nothing on the page.
    text->PointTextOut(ADrawDC, AExpBlock, AWorld, drawOpt, AChartWorld.ConWX(x), AChartWorld.ConWY(y),
                       result->DisplayText());
  }
}

}  // namespace varnik
