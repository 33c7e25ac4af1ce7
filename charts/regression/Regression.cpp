// The least-squares regression and its result objects. Eigen does the matrix work on the
// column-major buffers of RegressionMatrix.h; the distributions come from Distributions.h.
#include "charts/regression/Regression.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <utility>

#include "charts/regression/Distributions.h"
#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

using TConstMatrixMap = Eigen::Map<const Eigen::MatrixXd>;
using TMatrixMap = Eigen::Map<Eigen::MatrixXd>;
using TConstVectorMap = Eigen::Map<const Eigen::VectorXd>;
using TVectorMap = Eigen::Map<Eigen::VectorXd>;

// The maps are views on the buffers, not copies: assigning to one writes into the TMatrix or
// TVector. A Resize may move the buffer, so results are resized first and mapped afterwards. Eigen
// counts rows from 0, whereas Get and Set of these classes count from 1.
TConstMatrixMap MapOf(const TMatrix& m) { return TConstMatrixMap(m.Data(), m.Rows(), m.Columns()); }
TMatrixMap MapOf(TMatrix& m) { return TMatrixMap(m.Data(), m.Rows(), m.Columns()); }
TConstVectorMap MapOf(const TVector& v) { return TConstVectorMap(v.Data(), v.Count()); }
TVectorMap MapOf(TVector& v) { return TVectorMap(v.Data(), v.Count()); }

template <typename F>
double KahanSumOf(std::int32_t count, F term) {
  TKahanSum sum;
  // The term receives 1 to count, which matches the numbering of TVector::Get.
  for (std::int32_t i = 1; i <= count; ++i) sum.Add(term(i));
  return sum.Sum();
}

}  // namespace

// ---- Compensated sums ----

double CompensatedSums::Mean(const TVector& v) {
  const double m = v.Count();
  // Each element is divided before it is added, so the sum stays in the range of the mean and an
  // empty vector causes no division. For 2, 4, 6 the terms 0.667, 1.333 and 2 give 4.
  return KahanSumOf(v.Count(), [&](std::int32_t i) { return v.Get(i) / m; });
}

double CompensatedSums::SampleVariance(const TVector& v, double mean) {
  // Divides by n - 1: the values 2, 4, 6 with mean 4 give 4/2 + 0 + 4/2 = 4. A single value with
  // its own mean gives 0/0, hence NaN.
  const double m1 = v.Count() - 1.0;
  return KahanSumOf(v.Count(), [&](std::int32_t i) {
    const double d = v.Get(i) - mean;
    return d * d / m1;
  });
}

double CompensatedSums::SquaredDeviations(const TVector& v, double c) {
  // The centre is the caller's choice and the sum is not divided. The model sum of squares passes
  // predictions here with the mean of the responses.
  return KahanSumOf(v.Count(), [&](std::int32_t i) {
    const double d = v.Get(i) - c;
    return d * d;
  });
}

double CompensatedSums::SquaredDifferences(const TVector& a, const TVector& b) {
  // The length comes from a alone, so b must have at least as many elements.
  return KahanSumOf(a.Count(), [&](std::int32_t i) {
    const double d = a.Get(i) - b.Get(i);
    return d * d;
  });
}

// ---- Regression ----

std::unique_ptr<TRegression> TRegression::CreateCustomRegression(const TMatrix& DesignMatrix, const TVector& Response,
                                                                 bool ConstantTerm) {
  std::unique_ptr<TRegression> regression(new TRegression());
  // Stores the address only: the matrix must outlive the regression, because the prediction
  // statistics read its rows again later.
  regression->FDesignMatrix = &DesignMatrix;
  // The flag adds no column. Fit works on the design matrix alone, so a constant term has to be
  // there already as a column of ones.
  regression->FConstantTerm = ConstantTerm;
  regression->FNrOfObservations = DesignMatrix.Rows();
  regression->FNrOfVariables = DesignMatrix.Columns();
  // Runs after the counts are set, since Fit checks and sizes by them. A failed fit still returns
  // an object, whose four statistics getters then give null.
  regression->Fit(Response);
  return regression;
}

TRegression::~TRegression() = default;

void TRegression::Fit(const TVector& Response) {
  const TConstMatrixMap x = MapOf(*FDesignMatrix);
  const TConstVectorMap y = MapOf(Response);
  // A NaN or an infinity (an empty input column) would make every result NaN while claiming a
  // fit: it counts as singular, like a system without a row or a column.
  if (FNrOfVariables == 0 || FNrOfObservations == 0 || Response.Count() != FNrOfObservations || !x.allFinite() ||
      !y.allFinite()) {
    FNearSingular = true;
    return;
  }
  const Eigen::MatrixXd normal = x.transpose() * x;
  const Eigen::FullPivLU<Eigen::MatrixXd> lu(normal);
  // Linearly dependent columns end here: ones beside an x that is 5 in three rows give the normal
  // matrix [[3, 15], [15, 75]] with determinant 0. Fewer rows than columns cannot give full rank
  // either.
  if (!lu.isInvertible()) {
    FNearSingular = true;
    return;
  }
  FResponse = Response;
  FSysTTimesSysInv.Resize(FNrOfVariables, FNrOfVariables);
  MapOf(FSysTTimesSysInv) = lu.inverse();
  FCoefficients.Resize(FNrOfVariables);
  // Equals (XᵀX)⁻¹Xᵀy, because the inverse is symmetric. For rows (1, 1), (1, 2), (1, 3) and
  // responses 1, 2, 2 the inverse is [[2.333, -1], [-1, 0.5]] and Xᵀy is (5, 11), which gives
  // intercept 0.667 and slope 0.5. The examples below go on with this fit.
  MapOf(FCoefficients) = (x * MapOf(std::as_const(FSysTTimesSysInv))).transpose() * y;
  FPrediction.Resize(FNrOfObservations);
  MapOf(FPrediction) = x * MapOf(std::as_const(FCoefficients));
}

TRegression_ResidualStats* TRegression::GetResidualStatistic() {
  // A singular fit has no coefficients to evaluate, so callers must expect null. Otherwise the
  // object is computed at the first request and kept; the regression owns it, and the pointer ends
  // with the regression. The other three getters work alike.
  if (FNearSingular) return nullptr;
  if (!FResidualStatistic) FResidualStatistic = TRegression_ResidualStats::CreateFromRegression(*this);
  return FResidualStatistic.get();
}

TRegression_PredictionStats* TRegression::GetPredictionStatistic() {
  if (FNearSingular) return nullptr;
  if (!FPredictionStatistic) FPredictionStatistic = TRegression_PredictionStats::CreateFromRegression(*this);
  return FPredictionStatistic.get();
}

TRegression_ParameterTable* TRegression::GetParameterTable() {
  if (FNearSingular) return nullptr;
  if (!FParameterTable) FParameterTable = TRegression_ParameterTable::CreateFromRegression(*this);
  return FParameterTable.get();
}

TRegression_ANOVA* TRegression::GetAnovaTable() {
  if (FNearSingular) return nullptr;
  if (!FAnovaTable) FAnovaTable = TRegression_ANOVA::CreateFromRegression(*this);
  return FAnovaTable.get();
}

// ---- Residual statistics ----

std::unique_ptr<TRegression_ResidualStats> TRegression_ResidualStats::CreateFromRegression(const TRegression& reg) {
  auto rs = std::make_unique<TRegression_ResidualStats>();
  rs->FOwningRegression = &reg;
  const std::int32_t n = reg.NrOfObservations(), p = reg.NrOfVariables();
  rs->FResiduals.Resize(n);
  MapOf(rs->FResiduals) = MapOf(reg.Response()) - MapOf(reg.Prediction());
  rs->FMean = CompensatedSums::Mean(rs->FResiduals);
  // Spread of the residuals about their own mean with divisor n - 1; FEstimatedVariance below
  // divides by n - p instead. The example has residuals -0.167, 0.333, -0.167, which give 0.083
  // here and 0.167 there.
  rs->FVariance = CompensatedSums::SampleVariance(rs->FResiduals, rs->FMean);
  rs->FStdDev = std::sqrt(rs->FVariance);
  const auto& residuals = rs->FResiduals.Elements();
  rs->FMin = residuals.empty() ? 0 : *std::min_element(residuals.begin(), residuals.end());
  rs->FMax = residuals.empty() ? 0 : *std::max_element(residuals.begin(), residuals.end());
  rs->FNrOfVariables = p;
  rs->FSS_Err = MapOf(rs->FResiduals).dot(MapOf(rs->FResiduals));
  // Needs more observations than variables: with n = p the divisor is 0 and the value is infinite
  // or NaN, which carries over into the covariances and all errors derived from them.
  rs->FEstimatedVariance = rs->FSS_Err / (n - p);
  rs->FCovarMat.Resize(p, p);
  MapOf(rs->FCovarMat) = MapOf(reg.SysTTimesSysInv()) * rs->FEstimatedVariance;
  const double yMean = CompensatedSums::Mean(reg.Response());
  rs->FSS_total = CompensatedSums::SquaredDeviations(reg.Response(), yMean);
  rs->FSS_Resid = CompensatedSums::SquaredDifferences(reg.Response(), reg.Prediction());
  rs->FSS_Estim = CompensatedSums::SquaredDeviations(reg.Prediction(), yMean);
  // In the example 1 - 0.167 / 0.667 = 0.75. A constant response makes FSS_total zero, and the
  // quotient is then not a finite number.
  rs->FR_Squared = 1 - rs->FSS_Resid / rs->FSS_total;
  // Each sum is divided by its degrees of freedom first, so extra variables cost something: 1 -
  // (0.167 / 1) / (0.667 / 2) = 0.5.
  rs->FCorrected_R_Squared = 1 - (rs->FSS_Resid / (n - p)) / (rs->FSS_total / (n - 1));
  return rs;
}

double TRegression_ResidualStats::CalcCriticalTOneSided(double alpha) const {
  return StudentTQuantile(1 - alpha, FResiduals.Count() - FNrOfVariables);
}

double TRegression_ResidualStats::CalcCriticalTTwoSided(double alpha) const {
  // Half of alpha goes to each tail: 0.05 asks for the 0.975 quantile, the one-sided version for
  // 0.95. With n - p below 1 the quantile function returns 0.
  return StudentTQuantile(1 - alpha / 2, FResiduals.Count() - FNrOfVariables);
}

double TRegression_ResidualStats::CalcTTestValue(double assumedMean) const {
  return std::sqrt(static_cast<double>(FResiduals.Count())) * (FMean - assumedMean) / FStdDev;
}

bool TRegression_ResidualStats::TestMeanZero(double alpha) const {
  // True means that the mean differs significantly from zero, so the assumption of a zero mean is
  // rejected. A NaN test value compares false.
  return std::fabs(CalcTTestValue(0)) > CalcCriticalTTwoSided(alpha);
}

std::unique_ptr<TRegression_ClassifiedChiSquareStats> TRegression_ResidualStats::CreateChiSquareStats(
    std::int32_t binCount) const {
  return TRegression_ClassifiedChiSquareStats::CreateFromResidualStats(*this, binCount);
}

// ---- Classified chi-square ----

std::unique_ptr<TRegression_ClassifiedChiSquareStats> TRegression_ClassifiedChiSquareStats::CreateFromResidualStats(
    const TRegression_ResidualStats& rs, std::int32_t binCount) {
  if (binCount < 1) return nullptr;
  auto stats = std::make_unique<TRegression_ClassifiedChiSquareStats>();
  // A borrowed pointer: the residual statistics have to outlive this object, which asks them for
  // the number of observations later.
  stats->FOwningResidualStats = &rs;
  stats->FBinCount = binCount;
  // Both edges scaled whatever their sign: with residuals all of one sign an edge moves inward,
  // which the clamping of the observed classes absorbs.
  stats->FBinsMin = rs.Min() * 1.001;
  // The stretch keeps the largest residual in the last class. With residuals from -2 to 3 and five
  // classes the edges are -2.002 and 3.003 and the width 1.001; the value 3 lands at 4.997, class
  // 5, where unstretched edges would give class 6.
  stats->FBinsMax = rs.Max() * 1.001;
  const double w = (stats->FBinsMax - stats->FBinsMin) / binCount;
  stats->FBinWidth = w;
  stats->FErrorBins.Resize(binCount);
  stats->FDistriBins.Resize(binCount);

  const double n = rs.OwningRegression().NrOfObservations();
  const auto phi = [&](double v) { return NormalDistribution((v - rs.Mean()) / rs.StdDev()); };
  // The first class takes the whole left tail and the last one the whole right tail. With two or
  // more classes the expected counts therefore add up to n, like the observed ones.
  stats->FDistriBins.Set(1, n * phi(stats->FBinsMin + w));
  for (std::int32_t i = 2; i <= binCount - 1; ++i)
    stats->FDistriBins.Set(i, n * (phi(stats->FBinsMin + i * w) - phi(stats->FBinsMin + (i - 1) * w)));
  // Written last: with one class it holds n · (1 − Φ(z(FBinsMin))).
  stats->FDistriBins.Set(binCount, n * (1 - phi(stats->FBinsMin + (binCount - 1) * w)));

  for (const double r : rs.Residuals().Elements()) {
    // Stays a double until it is clamped, because converting NaN or an out-of-range value to an
    // integer is undefined.
    double index = std::trunc((r - stats->FBinsMin) / w) + 1;
    // A zero width gives NaN: such a residual counts in the first class like one below it.
    if (!(index >= 1)) index = 1;
    if (index > binCount) index = binCount;
    stats->FErrorBins.Add(static_cast<std::int32_t>(index), 1);
  }

  TKahanSum chiSquare;
  for (std::int32_t i = 1; i <= binCount; ++i) {
    const double expected = stats->FDistriBins.Get(i);
    // Avoids dividing by zero where the normal distribution underflows; residuals counted in such
    // a class add nothing to the sum.
    if (expected == 0) continue;
    const double d = expected - stats->FErrorBins.Get(i);
    chiSquare.Add(d * d / expected);
  }
  stats->FChiSquare = chiSquare.Sum();
  return stats;
}

TBinRecord TRegression_ClassifiedChiSquareStats::GetBinRecord(std::int32_t index) const {
  // Lower edge, centre and upper edge of a class numbered from 1. With minimum -2.002 and width
  // 1.001, class 2 gives -1.001, -0.5005 and 0. The index is not checked.
  return {FBinsMin + (index - 1) * FBinWidth, FBinsMin + (index - 0.5) * FBinWidth, FBinsMin + index * FBinWidth};
}

double TRegression_ClassifiedChiSquareStats::CalcCriticalChiSquare(double alpha) const {
  return ChiSquareQuantile(1 - alpha, FOwningResidualStats->OwningRegression().NrOfObservations() - 1);
}

// ---- Prediction statistics ----

std::unique_ptr<TRegression_PredictionStats> TRegression_PredictionStats::CreateFromRegression(TRegression& reg) {
  auto stats = std::make_unique<TRegression_PredictionStats>();
  stats->FOwningRegression = &reg;
  // May create the residual statistics on the way, which is why the regression is passed non-const
  // and the getters can be called in any order.
  const TRegression_ResidualStats* rs = reg.GetResidualStatistic();
  const std::int32_t n = reg.NrOfObservations();
  stats->FMeanPredictionVariances.Resize(n);
  stats->FMeanPredictionErrors.Resize(n);
  stats->FSinglePredictionVariances.Resize(n);
  stats->FSinglePredictionErrors.Resize(n);
  if (rs == nullptr) return stats;
  const TConstMatrixMap x = MapOf(reg.DesignMatrix());
  const TConstMatrixMap c = MapOf(rs->CovarMat());
  const double s2 = rs->EstimatedVariance();
  for (std::int32_t i = 1; i <= n; ++i) {
    const Eigen::VectorXd row = x.row(i - 1).transpose();
    // The variance of the fitted mean at this row, xᵀCx. For the example's row (1, 2) it is 0.333
    // · 0.167 = 0.056.
    const double v = (c * row).dot(row);
    stats->FMeanPredictionVariances.Set(i, v);
    stats->FMeanPredictionErrors.Set(i, std::sqrt(v));
    // A single new observation scatters about the mean as well, so the residual variance is added:
    // 0.056 + 0.167 = 0.222. The single band is thus never narrower than the mean band.
    stats->FSinglePredictionVariances.Set(i, v + s2);
    stats->FSinglePredictionErrors.Set(i, std::sqrt(v + s2));
  }
  return stats;
}

void TRegression_PredictionStats::CalcBand(const TVector& errors, double level, TVector& bands) const {
  // Turns a two-sided level into a quantile: 0.95 becomes 0.975. A level of 1 lies outside the
  // quantile's domain and gives t = 0.
  const double t =
      StudentTQuantile((level + 1) / 2, FOwningRegression->NrOfObservations() - FOwningRegression->NrOfVariables());
  bands.Resize(errors.Count());
  // The results are half-widths, one per observation, to be added to and subtracted from the
  // prediction; they are not y values.
  MapOf(bands) = MapOf(errors) * t;
}

void TRegression_PredictionStats::CalcMeanPredictionConfidenceBand(double level, TVector& bands) const {
  CalcBand(FMeanPredictionErrors, level, bands);
}

void TRegression_PredictionStats::CalcSinglePredictionConfidenceBand(double level, TVector& bands) const {
  CalcBand(FSinglePredictionErrors, level, bands);
}

// ---- Parameter table ----

std::unique_ptr<TRegression_ParameterTable> TRegression_ParameterTable::CreateFromRegression(TRegression& reg) {
  auto table = std::make_unique<TRegression_ParameterTable>();
  table->FOwningRegression = &reg;
  const TRegression_ResidualStats* rs = reg.GetResidualStatistic();
  const std::int32_t p = reg.NrOfVariables();
  table->FStandardErrors.Resize(p);
  table->FTStatistics.Resize(p);
  table->FPValues.Resize(p);
  if (rs == nullptr) return table;
  const double dof = reg.NrOfObservations() - p;
  for (std::int32_t j = 1; j <= p; ++j) {
    // The diagonal of the covariance matrix holds the coefficient variances. For the example's
    // slope it is 0.5 · 0.167, so the error is 0.289 and t = 0.5 / 0.289 = 1.732.
    const double se = std::sqrt(rs->CovarMat().Get(j, j));
    const double t = reg.Coefficients().Get(j) / se;
    table->FStandardErrors.Set(j, se);
    table->FTStatistics.Set(j, t);
    // Two-sided, hence the absolute value and the factor 2: t = 1.732 with one degree of freedom
    // gives 2 · (1 - 0.833) = 0.333.
    table->FPValues.Set(j, 2 * (1 - StudentTDistribution(std::fabs(t), dof)));
  }
  return table;
}

// ---- Analysis of variance ----

std::unique_ptr<TRegression_ANOVA> TRegression_ANOVA::CreateFromRegression(TRegression& reg) {
  const TRegression_ResidualStats* rs = reg.GetResidualStatistic();
  if (rs == nullptr) return nullptr;
  auto anova = std::make_unique<TRegression_ANOVA>();
  anova->FOwningRegression = &reg;
  // With a constant column the model and error sums add up to the total, 0.5 + 0.167 = 0.667 in
  // the example; without one they need not.
  anova->FSumOfSquare_Model = rs->SS_Estim();
  anova->FSumOfSquare_Errors = rs->SS_Resid();
  anova->FSumOfSquare_Total = rs->SS_total();
  // p − 1 also without a constant column, as the stored results were computed.
  anova->FDOF_Model = reg.NrOfVariables() - 1;
  anova->FDOF_Errors = reg.NrOfObservations() - reg.NrOfVariables();
  anova->FDOF_Total = reg.NrOfObservations() - 1;
  return anova;
}

double TRegression_ANOVA::GetMeanSquare_Model() const { return FSumOfSquare_Model / FDOF_Model; }
double TRegression_ANOVA::GetMeanSquare_Errors() const { return FSumOfSquare_Errors / FDOF_Errors; }
double TRegression_ANOVA::GetMeanSquare_Total() const { return FSumOfSquare_Total / FDOF_Total; }
// The example gives (0.5 / 1) / (0.167 / 1) = 3, the square of the slope's t value, as it must be
// with one variable beside the constant.
double TRegression_ANOVA::GetFStatistic() const { return GetMeanSquare_Model() / GetMeanSquare_Errors(); }

// The upper tail only, since a good model makes F large. With a single variable FDOF_Model is 0,
// FDistribution rejects it and the result is NaN.
double TRegression_ANOVA::GetPValue() const { return 1 - FDistribution(GetFStatistic(), FDOF_Model, FDOF_Errors); }

double TRegression_ANOVA::CalcCriticalFValue(double probability) const {
  // Takes the probability below the critical value, not alpha: a test at 5 % passes 0.95, whereas
  // the t functions above expect 0.05.
  return FQuantile(probability, FDOF_Model, FDOF_Errors);
}

}  // namespace varnik
