// Summary statistics: the basic figures, the alpha statistics by Student's t, the exclusion
// of gross errors, the weighted mean, failures and the operator names.
#include "core/util/Statistics.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace varnik;

namespace {

using Row = TAlphaResults;
// Rows of the t table as printed, to check which one a count selects.
constexpr Row kRow3 = {1.25, 1.64, 2.35, 3.18, 3.45, 4.54};
// The number in each name is the degrees of freedom of the row, one less than the count of values:
// 5 values use this row.
constexpr Row kRow4 = {1.19, 1.53, 2.13, 2.78, 3.02, 3.75};
constexpr Row kRow20 = {1.06, 1.32, 1.72, 2.09, 2.22, 2.53};
constexpr Row kRow25 = {1.06, 1.32, 1.71, 2.06, 2.19, 2.49};
constexpr Row kRow30 = {1.05, 1.31, 1.70, 2.04, 2.17, 2.46};
constexpr Row kRow40 = {1.05, 1.30, 1.68, 2.02, 2.14, 2.42};
constexpr Row kRow60 = {1.05, 1.30, 1.67, 2.00, 2.12, 2.39};

// The numbers 1 to n have a mean and a spread other than 0, so the variation coefficient, and with
// it each alpha figure, is not 0 for n of 2 or more.
TGD_ValueArray Ramp(int n) {
  TGD_ValueArray values;
  for (int i = 1; i <= n; ++i) values.push_back(i);
  return values;
}

// The options travel inside the result object, so they have to be set before the calculation reads
// them.
TSummaryStatisticResults Calculated(const TGD_ValueArray& values, TSummaryStatisticOptions options = {}) {
  TSummaryStatisticResults results;
  results.StatisticOptions = options;
  CalcSummaryStatistics(values, results);
  return results;
}

TEST(SummaryStatistics, BasicFigures) {
  struct Case {
    TGD_ValueArray values;
    std::int32_t count;
    double min, max, sum, mean, median, stdDev, variance, variation;
  };
  // The variance divides by n - 1. For 1, 2, 3, 4 the squared deviations are 2.25 + 0.25 + 0.25 +
  // 2.25 = 5, and 5 / 3 = 1.666... A single value gives 0 and no division by zero. The median does
  // not rely on sorted input, and with an even count it is the mean of the two middle values.
  const std::vector<Case> cases = {
      {{5}, 1, 5, 5, 5, 5, 5, 0, 0, 0},
      {{1, 2, 3, 4}, 4, 1, 4, 10, 2.5, 2.5, 1.2909944487358056, 1.6666666666666667, 0.5163977794943222},
      {{3, -1, 2}, 3, -1, 3, 4, 4.0 / 3, 2, std::sqrt(13.0 / 3), 13.0 / 3, std::sqrt(13.0 / 3) / (4.0 / 3)},
      {{-2, 2}, 2, -2, 2, 0, 0, 0, std::sqrt(8.0), 8, 0},  // mean 0: coefficient stays 0
  };
  for (const Case& c : cases) {
    const TSummaryStatisticResults r = Calculated(c.values);
    EXPECT_FALSE(r.HasException);
    // Count, minimum and maximum are compared exactly, since no rounding enters them. The computed
    // figures below may differ in the last binary digits.
    EXPECT_EQ(r.Res_Count, c.count);
    EXPECT_EQ(r.Res_Min, c.min);
    EXPECT_EQ(r.Res_Max, c.max);
    EXPECT_DOUBLE_EQ(r.Res_Sum, c.sum);
    EXPECT_DOUBLE_EQ(r.Res_Mean, c.mean);
    EXPECT_DOUBLE_EQ(r.Res_Median, c.median);
    EXPECT_DOUBLE_EQ(r.Res_StdDev, c.stdDev);
    EXPECT_DOUBLE_EQ(r.Res_Variance, c.variance);
    EXPECT_DOUBLE_EQ(r.Res_VarianceCoefficient, c.variation);
    EXPECT_EQ(r.Res_PAlpha, Row{}) << "alpha statistics only on request";
    EXPECT_EQ(r.ResConf_Count, 0);
  }
}

TEST(SummaryStatistics, SumIsCompensated) {
  TGD_ValueArray values = {1e16};
  values.insert(values.end(), 10, 1.0);  // each 1 alone would vanish beside 1e16
  // Near 1e16 neighbouring doubles are 2 apart, so 1e16 + 1 rounds back to 1e16. The expected sum
  // is even and can be held exactly, hence the exact comparison.
  EXPECT_EQ(Calculated(values).Res_Sum, 1e16 + 10);
}

TEST(SummaryStatistics, EmptyValuesChangeNothing) {
  TSummaryStatisticResults r;
  // Values other than the defaults, so that a silent reset would show. All three optional steps
  // are switched on as well: with no values none of them may run or report an error, even though
  // no positions were given.
  r.Res_Count = 7;
  r.Res_Mean = 3.5;
  r.ResConf_Count = 2;
  r.RemovedConfidenceValues = {4};
  r.StatisticOptions = {tsumsto_alphastatistic, tsumsto_confidence_gost, tsumsto_WeightedAvarage};
  CalcSummaryStatistics({}, r);
  EXPECT_EQ(r.Res_Count, 7);
  EXPECT_EQ(r.Res_Mean, 3.5);
  EXPECT_EQ(r.ResConf_Count, 2);
  EXPECT_EQ(r.RemovedConfidenceValues, std::vector<std::int32_t>{4});
  EXPECT_FALSE(r.HasException);
}

TEST(SummaryStatistics, ResetKeepsTheOptions) {
  TSummaryStatisticResults r;
  // In a fresh result the first date lies after the last one, which is an interval that holds no
  // date yet. Both are day numbers counted from 30.12.1899.
  EXPECT_EQ(r.FirstValueDate, 2958101);  // 01.01.9999
  EXPECT_EQ(r.LastValueDate, -328716);   // 01.01.1000
  r.StatisticOptions = {tsumsto_confidence_gost};
  // One field from each group is changed, including an array element and both vectors, so that a
  // group forgotten by the reset is noticed.
  r.HasException = true;
  r.Res_Max = 1;
  r.NRes_Max = 1;
  r.ResConf_Yg[2] = 1;
  r.WeightedAvarageX = {1, 2};
  r.RemovedConfidenceValues = {0};
  r.SerieMaxX = 1;
  r.FirstValue = 1;
  r.FirstValueDate = 5;
  r.ResetValues();
  // Options outlive the reset, so one object can serve several calculations. Positions for the
  // weighted mean do not and must be given again.
  EXPECT_EQ(r.StatisticOptions, TSummaryStatisticOptions{tsumsto_confidence_gost});
  EXPECT_FALSE(r.HasException);
  EXPECT_EQ(r.Res_Max, 0);
  EXPECT_EQ(r.NRes_Max, 0);
  EXPECT_EQ(r.ResConf_Yg, Row{});
  EXPECT_TRUE(r.WeightedAvarageX.empty());
  EXPECT_TRUE(r.RemovedConfidenceValues.empty());
  EXPECT_EQ(r.SerieMaxX, 0);
  EXPECT_EQ(r.FirstValue, 0);
  EXPECT_EQ(r.FirstValueDate, 2958101);
}

TEST(SummaryStatistics, AlphaStatisticsUseTheRowOfTheDegreesOfFreedom) {
  struct Case {
    int n;
    Row row;
  };
  // The row is chosen by n - 1, and between two rows the lower one counts: 25 values have 24
  // degrees of freedom and use row 20, while 26 values reach row 25. Below 3 the first row serves,
  // so 2 values use row 3. Rounding down takes the larger t and therefore the wider margin.
  const std::vector<Case> cases = {
      {2, kRow3},   {4, kRow3},   {5, kRow4},   {23, kRow20}, {25, kRow20}, {26, kRow25},
      {30, kRow25}, {31, kRow30}, {41, kRow40}, {60, kRow40}, {61, kRow60}, {100, kRow60},
  };
  for (const Case& c : cases) {
    const TSummaryStatisticResults r = Calculated(Ramp(c.n), {tsumsto_alphastatistic});
    // The part of rho that is the same for all six levels: rho = t * V / sqrt(n).
    const double perT = r.Res_VarianceCoefficient / std::sqrt(static_cast<double>(c.n));
    for (std::size_t i = 0; i < kAlphaTypeCount; ++i) {
      const double rho = c.row[i] * perT;
      EXPECT_DOUBLE_EQ(r.Res_PAlpha[i], rho) << c.n << " level " << i;
      EXPECT_DOUBLE_EQ(r.Res_Yg[i], 1 / (1 + rho)) << c.n << " level " << i;
      EXPECT_DOUBLE_EQ(r.Res_GroundX[i], r.Res_Mean * (1 + rho)) << c.n << " level " << i;
    }
  }
  // Two values 1 and 3: V = 0.7071..., rho at 0.85 = 1.25 * V / sqrt(2) = 0.625.
  const TSummaryStatisticResults r = Calculated({1, 3}, {tsumsto_alphastatistic});
  EXPECT_DOUBLE_EQ(r.Res_PAlpha[talpha85], 0.625);
  EXPECT_DOUBLE_EQ(r.Res_Yg[talpha85], 1 / 1.625);
  // The mean is 2, and 2 * (1 + 0.625) = 3.25.
  EXPECT_DOUBLE_EQ(r.Res_GroundX[talpha85], 3.25);
  // One value has no spread: no alpha statistics.
  EXPECT_EQ(Calculated({5}, {tsumsto_alphastatistic}).Res_PAlpha, Row{});
}

TEST(SummaryStatistics, GrossErrorIsExcludedInOnePass) {
  TGD_ValueArray values(9, 10.0);
  values.push_back(50);
  const TSummaryStatisticResults r = Calculated(values, {tsumsto_confidence_gost});
  EXPECT_FALSE(r.HasException);
  EXPECT_DOUBLE_EQ(r.Res_Mean, 14);
  // The squared deviations are 9 * 16 + 1296 = 1440, divided by 9 that is 160, and the root is
  // 12.649. The value 50 lies 36 from the mean, about 2.85 deviations.
  EXPECT_NEAR(r.Res_StdDev, 12.649, 0.001);
  // Excluded values are reported by their index in the input, counted from 0, and not by their
  // value.
  EXPECT_EQ(r.RemovedConfidenceValues, std::vector<std::int32_t>{9});
  EXPECT_EQ(r.ResConf_Count, 9);
  EXPECT_EQ(r.ResConf_Min, 10);
  EXPECT_EQ(r.ResConf_Max, 10);
  EXPECT_EQ(r.ResConf_Sum, 90);
  EXPECT_EQ(r.ResConf_Mean, 10);
  EXPECT_EQ(r.ResConf_Median, 10);
  EXPECT_EQ(r.ResConf_StdDev, 0);
  EXPECT_EQ(r.ResConf_Variance, 0);
  EXPECT_EQ(r.ResConf_VarianceCoefficient, 0);
  // The nine remaining values are equal, so rho is 0, the factor is 1 and the result is the mean
  // itself. The ResConf alpha arrays are filled although only the exclusion was requested.
  for (std::size_t i = 0; i < kAlphaTypeCount; ++i) {
    EXPECT_EQ(r.ResConf_PAlpha[i], 0);
    EXPECT_EQ(r.ResConf_Yg[i], 1);
    EXPECT_EQ(r.ResConf_GroundX[i], 10);
  }
  EXPECT_EQ(r.Res_PAlpha, Row{}) << "plain alpha statistics were not asked for";
}

TEST(SummaryStatistics, ExclusionThresholdAndSmallCounts) {
  // Two outliers against the plain mean and deviation, found in input order.
  TGD_ValueArray values(20, 0.0);
  values[3] = 100;
  values[15] = -100;
  TSummaryStatisticResults r = Calculated(values, {tsumsto_confidence_gost});
  // Mean 0, deviation sqrt(20000 / 19) = 32.44; nu(20) = 2.78 gives 90.2 < 100.
  EXPECT_EQ(r.RemovedConfidenceValues, (std::vector<std::int32_t>{3, 15}));
  EXPECT_EQ(r.ResConf_Count, 18);

  // With six values the largest possible deviation stays below nu(6) deviations.
  r = Calculated({0, 0, 0, 0, 0, 100}, {tsumsto_confidence_gost});
  // The value 100 lies 83.3 from the mean 16.7, and the deviation is 40.8, so the ratio is 2.04.
  // That is the most one value among six can reach: 5 / sqrt(6).
  EXPECT_TRUE(r.RemovedConfidenceValues.empty());
  EXPECT_EQ(r.ResConf_Count, 6);
  EXPECT_DOUBLE_EQ(r.ResConf_StdDev, r.Res_StdDev);

  // Two values: a copy of the plain results, alpha arrays included.
  r = Calculated({1, 3}, {tsumsto_confidence_gost, tsumsto_alphastatistic});
  // No exclusion is tried with two values, yet the ResConf fields are filled, so a caller can read
  // them without checking the count first.
  EXPECT_EQ(r.ResConf_Count, 2);
  EXPECT_EQ(r.ResConf_Mean, 2);
  EXPECT_EQ(r.ResConf_VarianceCoefficient, r.Res_VarianceCoefficient);
  EXPECT_EQ(r.ResConf_PAlpha, r.Res_PAlpha);
  EXPECT_EQ(r.ResConf_Yg, r.Res_Yg);
  EXPECT_EQ(r.ResConf_GroundX, r.Res_GroundX);
  EXPECT_DOUBLE_EQ(r.ResConf_PAlpha[talpha85], 0.625);
}

TEST(SummaryStatistics, WeightedMeanOverTheCallersPositions) {
  TSummaryStatisticResults r;
  r.StatisticOptions = {tsumsto_WeightedAvarage};
  r.WeightedAvarageX = {0, 1, 3};
  CalcSummaryStatistics({1, 3, 5}, r);
  // The mean is the area under the line through the points divided by its length: (1 + 3) / 2 * 1
  // + (3 + 5) / 2 * 2 = 10, over a length of 3.
  EXPECT_DOUBLE_EQ(r.Res_WeightedAvarage, 10.0 / 3);
  EXPECT_EQ(r.WeightedAvarageX, (TGD_ValueArray{0, 1, 3}));

  r.ResetValues();
  r.StatisticOptions = {tsumsto_WeightedAvarage, tsumsto_NormiereWeightedAvarage};
  // Set after ResetValues, which empties this vector.
  r.WeightedAvarageX = {10, 20, 40};
  CalcSummaryStatistics({1, 3, 5}, r);
  EXPECT_DOUBLE_EQ(r.Res_WeightedAvarage, 10.0 / 3);
  // Positions are mapped to the range 0 to 1: (20 - 10) / (40 - 10) = 1/3. Shifting and scaling do
  // not change the mean, so it is 10/3 again.
  EXPECT_DOUBLE_EQ(r.WeightedAvarageX[1], 1.0 / 3);  // normalised in place

  // Too few positions: a failure of this step only.
  r.ResetValues();
  r.StatisticOptions = {tsumsto_WeightedAvarage, tsumsto_confidence_gost};
  r.WeightedAvarageX = {0, 1};
  CalcSummaryStatistics({1, 3, 5}, r);
  // Three values but two positions. The weighted mean stays 0 and the flag is set, yet the plain
  // figures and the exclusion step are still complete. HasException therefore does not mean that
  // all results are unusable.
  EXPECT_TRUE(r.HasException);
  EXPECT_EQ(r.Res_WeightedAvarage, 0);
  EXPECT_EQ(r.Res_Mean, 3);
  EXPECT_EQ(r.ResConf_Count, 3);
}

TEST(SummaryStatistics, ArithmeticFailureKeepsWhatWasStored) {
  // Starts from clear status flags, so that the last check of this test sees only what the
  // calculations leave behind.
  std::feclearexcept(FE_ALL_EXCEPT);
  // The squared deviation of 1e200 overflows: mean stored, deviation and median not.
  TSummaryStatisticResults r = Calculated({1e200, -1e200, 3}, {tsumsto_confidence_gost});
  EXPECT_TRUE(r.HasException);
  EXPECT_EQ(r.Res_Count, 3);
  EXPECT_EQ(r.Res_Sum, 3);
  EXPECT_EQ(r.Res_Mean, 1);
  EXPECT_EQ(r.Res_StdDev, 0);
  EXPECT_EQ(r.Res_Median, 0);
  EXPECT_EQ(r.ResConf_Count, 0) << "the calculation ends with the failure";

  // An overflowing sum ends the calculation as well.
  r = Calculated({1e308, 1e308});
  EXPECT_TRUE(r.HasException);
  // The maximum is already stored when the sum overflows, so a failed result holds a mix of final
  // figures and zeros.
  EXPECT_EQ(r.Res_Max, 1e308);
  EXPECT_EQ(r.Res_Mean, 0);

  // The caller's status flags are left as they were.
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

TEST(SummaryStatistics, CalculatedValueByOperatorName) {
  TSummaryStatisticResults r = Calculated({1, 2, 3, 4, 5});
  struct Case {
    const char* name;
    const char* text;
  };
  // Names are compared without regard to case but not trimmed, so "STDDEV " is unknown. Unknown
  // names give an empty text and no error. MEDIAN is among them, although the median is
  // calculated. Numbers are written with at most 12 significant digits: the root of 2.5 appears as
  // 1.58113883008.
  const std::vector<Case> cases = {
      {"COUNT", "5"},     {"count", "5"},   {"MIN", "1"},
      {"Max", "5"},       {"SUM", "15"},    {"MEAN", "3"},
      {"STDDEV", "1.58113883008"},          {"stddev", "1.58113883008"},
      {"VARIANCE", "2.5"}, {"VarianceCoeff", "0.527046276695"},
      {"MEDIAN", ""},     {"", ""},         {"STDDEV ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(r.GetCalculatedValue(c.name), c.text) << c.name;
}

}  // namespace
