// The trend fit of a special line through the curve-fit calculator: the fit of its type, the
// four texts, the fitted curve and the band tables of its curve results.
#include "charts/regression/TrendLineFit.h"

#include "charts/regression/CurveFit.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "graphics/axes/ValueAxisParams.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Runs a trend line's points through the curve-fit calculator and leaves the result on the line
// itself: first the texts, then the curve table and the line's curve results. The band tables come
// out in raw axis values. NormiereTrendBands converts them later through the two axes, so it has
// to run after a successful FitTrendCurve.
constexpr std::int32_t kTrendXField = 0, kTrendYField = 1;

void FitByLineType(TCurveFitCalculator& ACalculator, TtlsLine AType) {
  switch (AType) {
    case tlsl_TrendExponentiell: ACalculator.CalcFit_ExponentialWithNegValues(); break;
    case tlsl_TrendLogarithmisch: ACalculator.CalcFit_Log(); break;
    case tlsl_TrendPolynomisch2: ACalculator.CalcFit_Parabol(); break;
    case tlsl_TrendPolynomisch3: ACalculator.CalcFit_Polynom(3); break;
    // Any other line type is fitted as a straight line, so a new trend type needs its own case
    // here.
    default: ACalculator.CalcFit_Linear(); break;
  }
}

}  // namespace

bool FitTrendCurve(TGClass_GDTimeLineSpecial& ALine, const TGClass_Table& APoints, bool UseXRange, double AMinX,
                   double AMaxX) {
  TGClass_Table* curve = ALine.CalcResultPictures();
  if (curve == nullptr) return false;
  // The calculator sorts its table in place; the series' own points stay as they are.
  std::unique_ptr<TG_Varnik> copy = APoints.CreateRootClassCopy();
  auto* input = dynamic_cast<TGClass_Table*>(copy.get());
  if (input == nullptr) return false;
  TCurveFitCalculator calculator(*input, kTrendXField, kTrendYField, UseXRange, AMinX, AMaxX);
  FitByLineType(calculator, ALine.GetSLineType());
  // An x range that leaves out all points gives a count of 0 and is treated like a failed fit,
  // before the line's texts or curve are written.
  if (calculator.FitError() || calculator.PointCount() == 0) return false;
  ALine.TrendLineInfo = {calculator.Text_Formula(), calculator.Text_CorrCoeff(), calculator.Text_FitQuality(),
                         calculator.Text_FStatistic()};
  // The cast gives null when the line has no curve results of this class; the calculator is then
  // called with the curve table alone.
  calculator.CalcFitResultTable(*curve, dynamic_cast<TGClass_CurveVisualResults*>(ALine.GetCurveVisualResults()));
  return true;
}

void NormiereTrendBands(TGClass_GDTimeLineSpecial& ALine, TGClass_ValueAxisParams& AXAxis,
                        TGClass_ValueAxisParams& AYAxis) {
  auto* bands = dynamic_cast<TGClass_CurveVisualResults*>(ALine.GetCurveVisualResults());
  if (bands == nullptr) return;
  for (std::int32_t i = 0; i < bands->ResultCount(); ++i) {
    TGClass_CurveVisualResult& result = *bands->Result(i);
    // A band that is switched off is put into the list as null and skipped below, so its table
    // keeps its raw values.
    for (TGClass_Table* table : {result.ShowHighBand() ? result.TABLE_HighBand() : nullptr,
                                 result.ShowLowBand() ? result.TABLE_LowBand() : nullptr}) {
      if (table == nullptr) continue;
      AXAxis.NormiereWerte(*table, kTrendXField, 0);
      AYAxis.NormiereWerte(*table, kTrendYField, 0);
    }
  }
}

}  // namespace varnik
