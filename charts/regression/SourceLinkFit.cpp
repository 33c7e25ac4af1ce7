// The fitted curve of a source link: the curve search over the owner's points, the curve's
// value and its formula text.
#include <cmath>
#include <limits>

#include "charts/regression/CurveFit.h"
#include "charts/regression/SourceLinks.h"
#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Fits a curve to the points of a source link and turns the stored coefficients into values and a
// formula text. FitCurve_DoCalculate tries either the one type set on the link or a row of
// candidates; TryFit runs each on the shared calculator and compares its quality with the best so
// far. FitCurve_GetY and GetFitCurve_Formula both read coefficients through GetFitCurve_Coeff,
// where index i belongs to the i-th power in the polynomial types.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Coefficient4(double AValue) { return FloatToStrLocal(RoundToPowerOfTen(AValue, -4)); }

}  // namespace

bool TGClass_TimeLineSourceLink::TryFit(TCurveFitCalculator& ACurveFitObject, TCurveFitType AType,
                                        std::int32_t AGrade, double& AFitValue, TCurveFitType& AFitResultType) {
  switch (AType) {
    case cft_LinearFit: ACurveFitObject.CalcFit_Linear(); break;
    case cft_ParabolFit: ACurveFitObject.CalcFit_Parabol(); break;
    case cft_HyperbolFit: ACurveFitObject.CalcFit_Hyperbol(); break;
    case cft_LogFit: ACurveFitObject.CalcFit_Log(); break;
    case cft_PolyFit: ACurveFitObject.CalcFit_Polynom(static_cast<std::uint8_t>(AGrade)); break;
    default: return false;
  }
  // A failed fit is skipped: it leaves neither coefficients nor a quality.
  if (ACurveFitObject.FitError()) return false;
  for (std::size_t i = 0; i < FFittingResults.CoeffArray.size(); ++i)
    FFittingResults.CoeffArray[i] = ACurveFitObject.ResultCoeff(static_cast<std::int32_t>(i));
  // Only polynomials are turned down for a nearly singular system; the other types go on to the
  // quality test.
  if (AType == cft_PolyFit && ACurveFitObject.NearSingular()) return false;
  const double quality = ACurveFitObject.FitQuality();
  // The negated comparison also rejects a NaN quality. Ties keep the earlier fit, and with a start
  // of 0 a quality of 0 or less is never accepted.
  if (!(quality > AFitValue)) return false;
  AFitValue = quality;
  AFitResultType = AType;
  return true;
}

void TGClass_TimeLineSourceLink::FitCurve_DoCalculate(TCurveFitCalculator& ACurveFitObject, double& AFitValue,
                                                      TCurveFitType& AFitResultType) {
  AFitValue = 0;
  if (!AutoCurveFit()) {
    FFittingResults.BestPolynomGrad = UsedPolynomGrad();
    // If this fit fails, AFitValue stays 0 and AFitResultType keeps what the caller passed in.
    TryFit(ACurveFitObject, CurveFitType(), UsedPolynomGrad(), AFitValue, AFitResultType);
    return;
  }
  for (TCurveFitType type : {cft_LinearFit, cft_ParabolFit, cft_HyperbolFit, cft_LogFit})
    TryFit(ACurveFitObject, type, 0, AFitValue, AFitResultType);
  // Stands when no polynomial is accepted. Grades start at 3 because the line and the parabola
  // cover 1 and 2. With a maximum of 5, a best quality of 0.90 so far and 0.93, 0.93 and 0.95 for
  // grades 3 to 5, grade 4 loses the tie and the result is 5.
  FFittingResults.BestPolynomGrad = UsedMaxPolynomGrad();
  for (std::int32_t grade = 3; grade <= UsedMaxPolynomGrad(); ++grade)
    if (TryFit(ACurveFitObject, cft_PolyFit, grade, AFitValue, AFitResultType))
      FFittingResults.BestPolynomGrad = grade;
}

double TGClass_TimeLineSourceLink::GetFitCurve_Coeff(std::int32_t AIndex) const {
  return AIndex < 0 || AIndex >= static_cast<std::int32_t>(FFittingResults.CoeffArray.size())
             ? kNaN
             : FFittingResults.CoeffArray[static_cast<std::size_t>(AIndex)];
}

// NaN rather than 0, so that a cleared link yields NaN values instead of a flat curve at zero.
void TGClass_TimeLineSourceLink::ClearFitCurveCoeff() {
  FFittingResults.CoeffArray.fill(kNaN);
  SetMultiLineRegrCoeff(kNaN);
}

double TGClass_TimeLineSourceLink::FitCurve_GetY(double AXValue) const {
  const auto c = [this](std::int32_t i) { return GetFitCurve_Coeff(i); };
  switch (CurveFitType()) {
    case cft_LinearFit: return c(0) + c(1) * AXValue;
    case cft_ParabolFit: return c(0) + c(1) * AXValue + c(2) * AXValue * AXValue;
    case cft_PolyFit: {
      // Coefficients 1, 2, 3 with grade 2 at x = 2 give 1 + 4 + 12 = 17.
      double y = c(0);
      for (std::int32_t i = 1; i <= GetBestPolynomGrad(); ++i) y += c(i) * std::pow(AXValue, i);
      return y;
    }
    // At x = 0 a nonzero c(1) gives an infinite value, and the logarithm below gives NaN for
    // negative x; callers must expect both.
    case cft_HyperbolFit: return c(0) + c(1) / AXValue;
    case cft_LogFit: return c(0) + c(1) * std::log(AXValue);
    default: return kNaN;
  }
}

std::string TGClass_TimeLineSourceLink::GetFitCurve_Formula() const {
  // Rounded for display, so 1.23456 becomes 1.2346; calculations should use FitCurve_GetY.
  const auto c = [this](std::int32_t i) { return Coefficient4(GetFitCurve_Coeff(i)); };
  switch (CurveFitType()) {
    case cft_LinearFit: return c(1) + "x + " + c(0);
    case cft_ParabolFit: return c(2) + "x² + " + c(1) + "x + " + c(0);
    case cft_PolyFit: {
      std::string formula;
      // Highest power first: coefficients 1, 2, 3, 4 with grade 3 give 4 x^3 + 3 x^2 + 2 x^1 + 1.
      for (std::int32_t i = GetBestPolynomGrad(); i >= 1; --i) formula += c(i) + " x^" + std::to_string(i) + " + ";
      return formula + c(0);
    }
    case cft_HyperbolFit: return c(1) + "* 1/x + " + c(0);
    case cft_LogFit: return c(1) + "* ln(x) + " + c(0);
    default: return GetResourceText(kMsgUnknown);
  }
}

}  // namespace varnik
