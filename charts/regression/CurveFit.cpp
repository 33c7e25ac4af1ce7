// The curve fits: least squares over the basis functions of each curve kind by column-pivoting
// QR (Eigen), the one-predictor analysis of variance, the fitted curve with its bands and the
// trend-line texts.
#include "charts/regression/CurveFit.h"

#include <Eigen/Dense>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/Distributions.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Fits one curve to the points of a table and derives the curve's points, its bands and the
// trend-line texts. The CalcFit methods all go through Fit, which loads the points on first use,
// builds a column per basis function and solves for the coefficients. Points and coefficients stay
// in the object for CalcFitResultTable and the Text methods, so a fit has to come first. The
// cft_Exponential2 fit works in ln y, and CurveValue and CurveScaleY turn that back for output.
// The variance analysis and the correlation describe a straight line, whichever curve was chosen.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kSortField = 0, kResultXField = 0, kResultYField = 1;

// The basis function j (0-based) of a curve kind at x.
double Basis(TCurveFitType type, std::int32_t j, double x) {
  // Index 0 is the constant for every kind, which makes coefficient 0 the constant term
  // throughout. A parabola at x = 3 has the row 1, 3, 9.
  if (j == 0) return 1;
  switch (type) {
    case cft_HyperbolFit: return 1 / x;
    case cft_LogFit: return std::log(x);
    case cft_Exponential: return std::exp(x);
    case cft_ParabolFit:
    case cft_PolyFit: return std::pow(x, j);
    // Covers the straight line and cft_Exponential2, which is a straight line too once y has been
    // replaced by ln y.
    default: return x;
  }
}

// The S members are plain sums of squared or multiplied deviations from the means, not divided by
// the point count.
struct TMoments {
  double MeanX = 0, MeanY = 0, Sxx = 0, Sxy = 0, Syy = 0;
};

// The means are taken first and the deviations summed afterwards, which loses less precision for
// large x such as dates than subtracting big raw sums. Both vectors must be equally long and not
// empty, since the means divide by the count; the callers check for empty points.
TMoments MomentsOf(const std::vector<double>& x, const std::vector<double>& y) {
  TMoments m;
  const double n = static_cast<double>(x.size());
  m.MeanX = std::accumulate(x.begin(), x.end(), 0.0) / n;
  m.MeanY = std::accumulate(y.begin(), y.end(), 0.0) / n;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - m.MeanX, dy = y[i] - m.MeanY;
    m.Sxx += dx * dx;
    m.Sxy += dx * dy;
    m.Syy += dy * dy;
  }
  return m;
}

// "|c|" and its joining sign " - " or " + ".
std::string Magnitude(double c) { return FloatToStrPoint12(std::fabs(c)); }
std::string JoiningSign(double c) { return c < 0 ? " - " : " + "; }

}  // namespace

// Nothing is read from the table yet. Quality and the two error sums start as NaN, so a value not
// yet computed cannot pass for a real 0.
TCurveFitCalculator::TCurveFitCalculator(TGClass_Table& ATable, std::int32_t AFieldIndexX, std::int32_t AFieldIndexY,
                                         bool UseXRange, double XStart, double XEnd)
    : FFitQuality(kNaN),
      FInputTable(&ATable),
      FFieldIdx_X(AFieldIndexX),
      FFieldIdx_Y(AFieldIndexY),
      FUseXRange(UseXRange),
      FXStart(XStart),
      FXEnd(XEnd),
      FRedidSqrSum(kNaN),
      FStdErrSum(kNaN) {}

TCurveFitCalculator::~TCurveFitCalculator() = default;

void TCurveFitCalculator::CalcFit_Linear() { Fit(cft_LinearFit, 2); }
void TCurveFitCalculator::CalcFit_Parabol() { Fit(cft_ParabolFit, 3); }
// A grade needs one coefficient more for the constant: grade 3 has four. The sum is formed as int,
// so grade 255 gives 256 and does not wrap.
void TCurveFitCalculator::CalcFit_Polynom(std::uint8_t AGrade) { Fit(cft_PolyFit, AGrade + 1); }
void TCurveFitCalculator::CalcFit_Hyperbol() { Fit(cft_HyperbolFit, 2); }
void TCurveFitCalculator::CalcFit_Log() { Fit(cft_LogFit, 2); }
void TCurveFitCalculator::CalcFit_Exponential() { Fit(cft_Exponential, 2); }
void TCurveFitCalculator::CalcFit_ExponentialWithNegValues() { Fit(cft_Exponential2, 2); }

// Answering 0 outside the range lets the text methods ask for c(1) even when a grade 0 polynomial
// has just one coefficient.
double TCurveFitCalculator::GetResultCoeff(std::int32_t AIndex) const {
  return AIndex >= 0 && AIndex < static_cast<std::int32_t>(FResultCoeffs.size())
             ? FResultCoeffs[static_cast<std::size_t>(AIndex)]
             : 0;
}

void TCurveFitCalculator::PrepareInputValues() {
  FFitError = false;
  // This reorders the caller's table itself. The points are entered in that order, and the curve
  // and band tables later repeat it.
  FInputTable->SortBySingleField(kSortField, 'N');
  for (std::int32_t r = 0; r < FInputTable->RecordCount(); ++r) {
    const TGClass_Record& record = *FInputTable->GetRecord(r);
    const double x = record.GetValueReal(FFieldIdx_X);
    // Both ends of the range are included. A NaN x passes this test, as its comparisons are false,
    // and is dropped by the finite check below.
    if (FUseXRange && (x < FXStart || x > FXEnd)) continue;
    double y = record.GetValueReal(FFieldIdx_Y);
    if (FFitType == cft_Exponential2) {
      // Written as a negation so that NaN is rejected together with zero and negative y, before
      // the logarithm.
      if (!(y > 0)) continue;
      y = std::log(y);
    }
    // An empty value (a break in a series) would turn every sum into NaN.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    FPointsX.push_back(x);
    FPointsY.push_back(y);
  }
  if (!FPointsX.empty()) CalcOnePredictorAnova();
}

// Splits the spread of y into the part a straight line explains and the rest. For the points (0,
// 0), (1, 1), (2, 1), Sxx is 2, Sxy 1 and Syy 2/3, so the slope is 0.5 and the intercept 1/6. That
// gives SSR = 0.5 and SSE = 1/6, which add up to SST = 2/3, and F = 0.5 / (1/6) = 3. For
// cft_Exponential2 the y values are already logarithms.
void TCurveFitCalculator::CalcOnePredictorAnova() {
  const std::int32_t n = PointCount();
  const TMoments m = MomentsOf(FPointsX, FPointsY);
  const double slope = m.Sxy / m.Sxx;
  const double intercept = m.MeanY - slope * m.MeanX;
  double residual = 0;
  for (std::size_t i = 0; i < FPointsX.size(); ++i) {
    const double d = FPointsY[i] - (intercept + slope * FPointsX[i]);
    residual += d * d;
  }
  Fdfreg = 1;
  Fdfres = n - 2;
  Fdftotal = n - 1;
  FSSE = residual;
  FSSR = slope * m.Sxy;
  FSST = m.Syy;
  FMSE = FSSE / Fdfres;
  FMSR = FSSR / Fdfreg;
  FFStat = FMSR / FMSE;
}

void TCurveFitCalculator::Fit(TCurveFitType AType, std::int32_t ACoeffCount) {
  FResultCoeffs.clear();
  FCoeffCount = ACoeffCount;
  FFitType = AType;
  FNearSingular = false;
  // Each fit answers for itself: a failed fit before a good one on the same points must not
  // leave its error or quality behind.
  FFitError = false;
  FFitErrorMsg.clear();
  FFitQuality = kNaN;
  // FFitType must be set before this call, because it decides whether ln y is entered. Points once
  // entered are kept for later fits, so table changes after that are not read.
  if (FPointsX.empty()) PrepareInputValues();
  // Filled with zeros before the checks, so each early return leaves a full set of zero
  // coefficients.
  FResultCoeffs.assign(static_cast<std::size_t>(ACoeffCount), 0.0);

  const auto fail = [this](std::uint16_t message) {
    FFitError = true;
    FFitErrorMsg = GetResourceText(message);
  };
  const std::int32_t n = PointCount();
  // Fewer points than coefficients cannot determine the curve; a table that yielded no points ends
  // here as well.
  if (n < ACoeffCount || ACoeffCount < 1) return fail(kMsgTooFewPoints);
  for (const double x : FPointsX) {
    // Tested before the basis is built, so the user gets the specific reason rather than the
    // general message about a singular system.
    if (AType == cft_LogFit && !(x > 0)) return fail(kMsgLogNeedsPositiveX);
    if (AType == cft_HyperbolFit && x == 0) return fail(kMsgHyperbolaNeedsNonZeroX);
  }
  Eigen::MatrixXd basis(n, ACoeffCount);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < ACoeffCount; ++j) basis(i, j) = Basis(AType, j, FPointsX[static_cast<std::size_t>(i)]);
  const Eigen::Map<const Eigen::VectorXd> y(FPointsY.data(), n);
  // An overflowing basis value (eˣ of a date, a high power) leaves no usable system either.
  const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(basis);
  // Equal x values throughout make the x column a multiple of the constant column, so the rank is
  // 1 instead of 2. A straight line then fails, while a polynomial goes on and is only marked as
  // near singular.
  const bool deficient = !basis.allFinite() || qr.rank() < ACoeffCount;
  if (deficient && AType != cft_PolyFit) return fail(kMsgSingularFit);
  FNearSingular = deficient;
  // Only a polynomial gets here with an overflowed basis. It keeps zero coefficients and a NaN
  // quality without reporting an error.
  if (!basis.allFinite()) return;
  const Eigen::VectorXd coefficients = qr.solve(y);
  for (std::int32_t j = 0; j < ACoeffCount; ++j) FResultCoeffs[static_cast<std::size_t>(j)] = coefficients(j);
  const Eigen::VectorXd residuals = y - basis * coefficients;
  const double meanY = y.mean();
  // One minus the unexplained share of the spread: residual squares of 1/6 against a total of 2/3
  // give 0.75.
  FFitQuality = 1 - residuals.squaredNorm() / (y.array() - meanY).square().sum();
}

double TCurveFitCalculator::CurveValue(double x) const {
  if (FFitType == cft_Exponential2) return std::exp(GetResultCoeff(0) + GetResultCoeff(1) * x);
  double value = 0;
  for (std::int32_t j = 0; j < FCoeffCount; ++j) value += GetResultCoeff(j) * Basis(FFitType, j, x);
  return value;
}

double TCurveFitCalculator::CurveScaleY(std::size_t index) const {
  return FFitType == cft_Exponential2 ? std::exp(FPointsY[index]) : FPointsY[index];
}

// The sample standard deviation, with n - 1 as divisor, of the y values after undoing the
// logarithm. It has to match the scale of the curve it is added to.
double TCurveFitCalculator::CurveScaleStdDev() const {
  const std::size_t n = FPointsY.size();
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) mean += CurveScaleY(i);
  mean /= static_cast<double>(n);
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) squares += (CurveScaleY(i) - mean) * (CurveScaleY(i) - mean);
  return std::sqrt(squares / (static_cast<double>(n) - 1));
}

// For cft_Exponential2 this correlates x with ln y, as the entered points hold the logarithm.
double TCurveFitCalculator::CorrelationCoefficient() const {
  if (FPointsX.empty()) return kNaN;
  const TMoments m = MomentsOf(FPointsX, FPointsY);
  return m.Sxy / std::sqrt(m.Sxx * m.Syy);
}

void TCurveFitCalculator::CalcFitResultTable(TGClass_Table& ATable, TGClass_CurveVisualResults* AVisualResults) {
  ATable.ClearRecords();
  if (FPointsX.empty()) return;
  const std::size_t count = FPointsX.size();
  const double n = static_cast<double>(count);
  const double meanX = std::accumulate(FPointsX.begin(), FPointsX.end(), 0.0) / n;
  std::vector<double> fitted(count);
  double sxx = 0, sres = 0;
  for (std::size_t i = 0; i < count; ++i) {
    fitted[i] = CurveValue(FPointsX[i]);
    TGClass_Record& record = *ATable.AppendRecord();
    record.SetValueReal(kResultXField, FPointsX[i]);
    record.SetValueReal(kResultYField, fitted[i]);
    // After a failed logarithm or hyperbola fit, a zero coefficient times ln(0) or 1/0 is NaN.
    // Such a point keeps its record in the table but stays out of both sums, which it would
    // otherwise spoil.
    if (std::isnan(fitted[i])) continue;
    sxx += (FPointsX[i] - meanX) * (FPointsX[i] - meanX);
    // In the curve's own scale, where the bands are added to the curve.
    sres += (CurveScaleY(i) - fitted[i]) * (CurveScaleY(i) - fitted[i]);
  }
  // Both sums need all points, so the bands are computed in a second pass. They are set before the
  // null check and are thus available to callers that want no bands.
  FRedidSqrSum = std::sqrt(sxx);
  FStdErrSum = std::sqrt(sres / (n - 2));
  if (AVisualResults == nullptr) return;

  for (std::int32_t r = 0; r < AVisualResults->ResultCount(); ++r) {
    TGClass_CurveVisualResult& result = *AVisualResults->Result(r);
    const double level = result.LevelValue();
    const double t = std::fabs(StudentTQuantile(1 - level, n - 2));
    // Independent of x, so it is computed once per result. Level 0.95 asks for the 0.975 quantile,
    // about 1.96; with a standard deviation of 2 and 16 points the half width is 1.96 · 2 / 4 =
    // 0.98.
    const double normalHalfWidth =
        result.CalculationMode() == clm_ConfidenceNormal
            ? NormalQuantile(1 - (1 - level) / 2) * CurveScaleStdDev() / std::sqrt(n)
            : 0;
    // Both bands are narrowest at the mean x, where spread is 0. With 25 points the root there is
    // √0.04 = 0.2 for the confidence band and √1.04, about 1.02, for the prediction band, whose
    // extra 1 stands for the scatter of a single new point. An unknown mode gives width 0, so its
    // bands lie on the curve.
    const auto halfWidth = [&](std::size_t i) {
      const double spread = (FPointsX[i] - meanX) / FRedidSqrSum;
      switch (result.CalculationMode()) {
        case clm_ConfidenceNormal: return normalHalfWidth;
        case clm_ConfidenceBand: return t * FStdErrSum * std::sqrt(spread * spread + 1 / n);
        case clm_PredictionBand: return t * FStdErrSum * std::sqrt(spread * spread + 1 / n + 1);
        default: return 0.0;
      }
    };
    // A band that is not shown becomes null here, so its table is neither cleared nor filled and
    // keeps its earlier records.
    TGClass_Table* high = result.ShowHighBand() ? result.TABLE_HighBand() : nullptr;
    TGClass_Table* low = result.ShowLowBand() ? result.TABLE_LowBand() : nullptr;
    if (high != nullptr) high->ClearRecords();
    if (low != nullptr) low->ClearRecords();
    for (std::size_t i = 0; i < count; ++i) {
      const double h = halfWidth(i);
      for (auto [table, value] : {std::pair{high, fitted[i] + h}, std::pair{low, fitted[i] - h}}) {
        if (table == nullptr) continue;
        TGClass_Record& record = *table->AppendRecord();
        record.SetValueReal(kResultXField, FPointsX[i]);
        record.SetValueReal(kResultYField, value);
      }
    }
  }
}

// Each joining sign belongs to the coefficient after it, and the coefficients are printed without
// sign; the leading one gets its minus at the very end. Coefficients 1, -2 and 3 of a grade 2
// polynomial thus read y = 3x^2 - 2x + 1. After a failure the error message takes the formula's
// place.
std::string TCurveFitCalculator::Text_Formula() const {
  if (FFitError) return FFitErrorMsg;
  const auto c = [this](std::int32_t j) { return GetResultCoeff(j); };
  const auto linearTail = [&] { return Magnitude(c(1)) + "x" + JoiningSign(c(0)) + Magnitude(c(0)); };
  std::string body;
  double leading = 0;
  switch (FFitType) {
    case cft_LinearFit:
      body = linearTail();
      leading = c(1);
      break;
    case cft_ParabolFit:
      body = Magnitude(c(2)) + "x\u00B2" + JoiningSign(c(1)) + linearTail();
      leading = c(2);
      break;
    case cft_PolyFit:
      for (std::int32_t j = FCoeffCount - 1; j >= 2; --j)
        body += Magnitude(c(j)) + "x^" + std::to_string(j) + JoiningSign(c(j - 1));
      body += linearTail();
      // For grade 0 the highest index would be 0, yet the body still starts with the x term, so
      // the sign is taken from c(1).
      leading = c(std::max(FCoeffCount - 1, 1));
      break;
    case cft_HyperbolFit:
      body = Magnitude(c(1)) + "/x" + JoiningSign(c(0)) + Magnitude(c(0));
      leading = c(1);
      break;
    case cft_LogFit:
      body = Magnitude(c(1)) + " * ln(x)" + JoiningSign(c(0)) + Magnitude(c(0));
      leading = c(1);
      break;
    case cft_Exponential:
      body = Magnitude(c(1)) + " e^x" + JoiningSign(c(0)) + Magnitude(c(0));
      leading = c(1);
      break;
    default:
      // cft_Exponential2 has no case above and ends here with an empty text.
      return std::string();
  }
  return "y = " + std::string(leading < 0 ? "-" : "") + body;
}

std::string TCurveFitCalculator::Text_CorrCoeff() const {
  return GetResourceText(kMsgCorrCoeff) + " = " + FloatToStrPoint12(CorrelationCoefficient());
}

std::string TCurveFitCalculator::Text_FitQuality() const { return "Fit = " + FloatToStrPoint12(FFitQuality); }

// The value comes from the straight-line analysis made when the points were entered, so choosing
// another curve on the same points does not change it.
std::string TCurveFitCalculator::Text_FStatistic() const {
  return GetResourceText(kMsgFValue) + " = " + FloatToStrPoint12(FFStat);
}

}  // namespace varnik
