// Summary statistics. Arithmetic failures (overflow, division by zero, invalid operation)
// are read from the floating-point status flags, so a failed step leaves the figures stored
// before it and sets HasException instead of raising.
#include "core/util/Statistics.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/FloatCompare.h"

namespace varnik {

namespace {

// Student's t for one-sided confidence levels; the 0.98 column is the soil-test norm's own
// (3.45 at K = 3, not the rounded quantile 3.48).
struct TStudentRow {
  int K;
  TAlphaResults T;
};
constexpr TStudentRow kStudentT[] = {
    {3, {1.25, 1.64, 2.35, 3.18, 3.45, 4.54}},  {4, {1.19, 1.53, 2.13, 2.78, 3.02, 3.75}},
    {5, {1.16, 1.48, 2.01, 2.57, 2.74, 3.36}},  {6, {1.13, 1.44, 1.94, 2.45, 2.63, 3.14}},
    {7, {1.12, 1.41, 1.90, 2.37, 2.54, 3.00}},  {8, {1.11, 1.40, 1.86, 2.31, 2.49, 2.90}},
    {9, {1.10, 1.38, 1.83, 2.26, 2.44, 2.82}},  {10, {1.10, 1.37, 1.81, 2.23, 2.40, 2.76}},
    {11, {1.09, 1.36, 1.80, 2.20, 2.36, 2.72}}, {12, {1.08, 1.36, 1.78, 2.18, 2.33, 2.68}},
    {13, {1.08, 1.35, 1.77, 2.16, 2.30, 2.65}}, {14, {1.08, 1.34, 1.76, 2.15, 2.28, 2.62}},
    {15, {1.07, 1.34, 1.75, 2.13, 2.27, 2.60}}, {16, {1.07, 1.34, 1.75, 2.12, 2.26, 2.58}},
    {17, {1.07, 1.33, 1.74, 2.11, 2.25, 2.57}}, {18, {1.07, 1.33, 1.73, 2.10, 2.24, 2.55}},
    {19, {1.07, 1.33, 1.73, 2.09, 2.23, 2.54}}, {20, {1.06, 1.32, 1.72, 2.09, 2.22, 2.53}},
    {25, {1.06, 1.32, 1.71, 2.06, 2.19, 2.49}}, {30, {1.05, 1.31, 1.70, 2.04, 2.17, 2.46}},
    {40, {1.05, 1.30, 1.68, 2.02, 2.14, 2.42}}, {60, {1.05, 1.30, 1.67, 2.00, 2.12, 2.39}},
};

// nu(n) for n = 3 .. 50 values; more values take the last.
constexpr double kNu[] = {
    1.41, 1.71, 1.92, 2.07, 2.18, 2.27, 2.35, 2.41, 2.47, 2.52, 2.56, 2.60, 2.64, 2.67, 2.70, 2.73,
    2.75, 2.78, 2.80, 2.82, 2.84, 2.86, 2.88, 2.90, 2.91, 2.93, 2.94, 2.96, 2.97, 2.98, 3.00, 3.01,
    3.02, 3.03, 3.04, 3.05, 3.06, 3.07, 3.08, 3.09, 3.10, 3.11, 3.12, 3.13, 3.14, 3.14, 3.15, 3.16,
};

// Degrees of freedom between the tabled rows take the row below; fewer than 3 take 3.
const TAlphaResults& StudentRow(int degreesOfFreedom) {
  const TStudentRow* chosen = &kStudentT[0];
  for (const TStudentRow& row : kStudentT)
    if (row.K <= degreesOfFreedom) chosen = &row;
  return chosen->T;
}

double Nu(std::int32_t count) {
  constexpr std::int32_t kLast = static_cast<std::int32_t>(std::size(kNu)) + 2;
  return kNu[std::min(count, kLast) - 3];
}

constexpr int kWatchedFailures = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Watches the status flags of one calculation and gives the caller's flags back afterwards.
class TArithmeticWatch {
 public:
  TArithmeticWatch() { std::fegetexceptflag(&FSaved, kWatchedFailures); }
  ~TArithmeticWatch() { std::fesetexceptflag(&FSaved, kWatchedFailures); }
  TArithmeticWatch(const TArithmeticWatch&) = delete;
  TArithmeticWatch& operator=(const TArithmeticWatch&) = delete;

  void Start() { std::feclearexcept(kWatchedFailures); }
  bool Failed() const { return std::fetestexcept(kWatchedFailures) != 0; }
  // Stores value unless a failure has occurred since Start.
  bool Store(double value, double& field) const {
    if (Failed()) return false;
    field = value;
    return true;
  }

 private:
  std::fexcept_t FSaved{};
};

// One group of results: the Res_ or the ResConf_ fields.
struct TFigures {
  std::int32_t& Count;
  double& Min;
  double& Max;
  double& Sum;
  double& Mean;
  double& Median;
  double& StdDev;
  double& Variance;
  double& VarianceCoefficient;
  TAlphaResults& PAlpha;
  TAlphaResults& Yg;
  TAlphaResults& GroundX;
};

TFigures PlainFigures(TSummaryStatisticResults& r) {
  return {r.Res_Count,  r.Res_Min,      r.Res_Max,      r.Res_Sum,      r.Res_Mean,
          r.Res_Median, r.Res_StdDev,   r.Res_Variance, r.Res_VarianceCoefficient,
          r.Res_PAlpha, r.Res_Yg,       r.Res_GroundX};
}

TFigures ConfidenceFigures(TSummaryStatisticResults& r) {
  return {r.ResConf_Count,  r.ResConf_Min,      r.ResConf_Max,      r.ResConf_Sum,      r.ResConf_Mean,
          r.ResConf_Median, r.ResConf_StdDev,   r.ResConf_Variance, r.ResConf_VarianceCoefficient,
          r.ResConf_PAlpha, r.ResConf_Yg,       r.ResConf_GroundX};
}

// Count, extremes (plain comparisons, the first of equal values kept) and the compensated sum.
bool StoreExtremesAndSum(const TGD_ValueArray& values, TFigures& f, const TArithmeticWatch& watch) {
  f.Count = static_cast<std::int32_t>(values.size());
  double min = values[0];
  double max = values[0];
  TKahanSum sum;
  for (double v : values) {
    if (v < min) min = v;
    if (v > max) max = v;
    sum.Add(v);
  }
  f.Min = min;
  f.Max = max;
  return watch.Store(sum.Sum(), f.Sum);
}

// Index of accuracy, reliability factor and design value per level, stored level by level.
bool StoreAlphaStatistics(std::int32_t n, double mean, double variation, TFigures& f,
                          const TArithmeticWatch& watch) {
  const TAlphaResults& t = StudentRow(n - 1);
  for (std::size_t i = 0; i < kAlphaTypeCount; ++i) {
    const double rho = t[i] * variation / std::sqrt(static_cast<double>(n));
    if (!watch.Store(rho, f.PAlpha[i])) return false;
    const double gamma = 1 / (1 + rho);
    if (!watch.Store(gamma, f.Yg[i])) return false;
    if (!watch.Store(mean / gamma, f.GroundX[i])) return false;
  }
  return true;
}

// Mean, standard deviation, median; with withVariance also variance, coefficient of
// variation and (withAlpha) the alpha statistics. False after a failure.
bool StoreSpread(const TGD_ValueArray& values, TFigures& f, bool withVariance, bool withAlpha,
                 const TArithmeticWatch& watch) {
  const std::int32_t n = static_cast<std::int32_t>(values.size());
  if (!watch.Store(f.Sum / n, f.Mean)) return false;
  TKahanSum squares;
  for (double v : values) squares.Add((f.Mean - v) * (f.Mean - v));
  const double s = squares.Sum();
  if (!watch.Store(n > 1 ? std::sqrt(s / (n - 1)) : 0.0, f.StdDev)) return false;
  if (!watch.Store(MedianOfValues(values), f.Median)) return false;
  if (!withVariance) return true;
  if (!watch.Store(s / (n - 1), f.Variance)) return false;
  if (CompareFloatNaN(f.Mean, 0, 0) != 0 && !watch.Store(f.StdDev / f.Mean, f.VarianceCoefficient)) return false;
  return !withAlpha || StoreAlphaStatistics(n, f.Mean, f.VarianceCoefficient, f, watch);
}

void CopyPlainToConfidence(TSummaryStatisticResults& r) {
  TFigures from = PlainFigures(r);
  TFigures to = ConfidenceFigures(r);
  to.Count = from.Count;
  to.Min = from.Min;
  to.Max = from.Max;
  to.Sum = from.Sum;
  to.Mean = from.Mean;
  to.Median = from.Median;
  to.StdDev = from.StdDev;
  to.Variance = from.Variance;
  to.VarianceCoefficient = from.VarianceCoefficient;
  to.PAlpha = from.PAlpha;
  to.Yg = from.Yg;
  to.GroundX = from.GroundX;
}

// One pass against the plain mean and deviation; they are not recomputed between exclusions.
void ExcludeGrossErrors(const TGD_ValueArray& values, TSummaryStatisticResults& r, TArithmeticWatch& watch) {
  const std::int32_t n = static_cast<std::int32_t>(values.size());
  if (n <= 2) {
    CopyPlainToConfidence(r);
    return;
  }
  watch.Start();
  const double limit = Nu(n) * r.Res_StdDev;
  TGD_ValueArray kept;
  kept.reserve(values.size());
  for (std::int32_t i = 0; i < n; ++i) {
    const double v = values[static_cast<size_t>(i)];
    if (limit < std::fabs(r.Res_Mean - v))
      r.RemovedConfidenceValues.push_back(i);
    else
      kept.push_back(v);
  }
  if (watch.Failed()) {
    r.HasException = true;
    return;
  }
  r.ResConf_Count = static_cast<std::int32_t>(kept.size());
  if (kept.empty()) return;
  TFigures figures = ConfidenceFigures(r);
  if (!StoreExtremesAndSum(kept, figures, watch) || !StoreSpread(kept, figures, true, true, watch))
    r.HasException = true;
}

}  // namespace

TSummaryStatisticResults::TSummaryStatisticResults() { ResetValues(); }

void TSummaryStatisticResults::ResetValues() {
  static const double kFirstDateStart = EncodeDateOrZero(9999, 1, 1);
  static const double kLastDateStart = EncodeDateOrZero(1000, 1, 1);
  const TSummaryStatisticOptions options = StatisticOptions;
  *this = TSummaryStatisticResults(TUnset{});
  StatisticOptions = options;
  FirstValueDate = kFirstDateStart;
  LastValueDate = kLastDateStart;
}

std::string TSummaryStatisticResults::GetCalculatedValue(std::string_view AOperator) const {
  struct TNamedResult {
    std::string_view Name;
    double Value;
  };
  const TNamedResult results[] = {
      {"MIN", Res_Min},       {"MAX", Res_Max},           {"SUM", Res_Sum},
      {"COUNT", static_cast<double>(Res_Count)},         {"MEAN", Res_Mean},
      {"STDDEV", Res_StdDev}, {"VARIANCE", Res_Variance}, {"VARIANCECOEFF", Res_VarianceCoefficient},
  };
  for (const TNamedResult& result : results)
    if (SameTextAscii(AOperator, result.Name)) return FloatToStrPoint12(result.Value);
  return "";
}

void CalcSummaryStatistics(const TGD_ValueArray& Values, TSummaryStatisticResults& Results) {
  if (Values.empty()) return;
  const std::int32_t n = static_cast<std::int32_t>(Values.size());
  TArithmeticWatch watch;
  TFigures plain = PlainFigures(Results);

  // An overflowing sum ends the calculation like a failure of the guarded block.
  watch.Start();
  const bool withAlpha = Results.StatisticOptions.Contains(tsumsto_alphastatistic);
  if (!StoreExtremesAndSum(Values, plain, watch) || !StoreSpread(Values, plain, n > 1, withAlpha, watch)) {
    Results.HasException = true;
    return;
  }

  if (Results.StatisticOptions.Contains(tsumsto_WeightedAvarage)) {
    watch.Start();
    TGD_ValueArray& positions = Results.WeightedAvarageX;
    if (positions.size() < Values.size()) {
      Results.HasException = true;
    } else {
      if (Results.StatisticOptions.Contains(tsumsto_NormiereWeightedAvarage)) NormalizeValues(positions, n);
      const double mean = WeightedAverage(Values, positions, n);
      if (!watch.Store(mean, Results.Res_WeightedAvarage)) Results.HasException = true;
    }
  }

  if (Results.StatisticOptions.Contains(tsumsto_confidence_gost)) ExcludeGrossErrors(Values, Results, watch);
}

}  // namespace varnik
