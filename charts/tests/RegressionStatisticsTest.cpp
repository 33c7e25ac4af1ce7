// The least-squares regression: coefficients, residual statistics, parameter table, analysis
// of variance, chi-square classes, prediction bands and critical values on one small example,
// and the exact, singular and degenerate cases.
#include "charts/regression/Regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "charts/regression/Distributions.h"

namespace varnik {
namespace {

// Columns of equal length as a design matrix, optionally with a constant column last.
TMatrix Design(std::initializer_list<std::vector<double>> columns, bool constant) {
  // The row count comes from the first column, so the list must hold at least one column, and the
  // others need at least as many values. A matrix without columns cannot be made here and has to
  // be constructed directly.
  const auto rows = static_cast<std::int32_t>(columns.begin()->size());
  TMatrix m(static_cast<std::int32_t>(columns.size()) + (constant ? 1 : 0), rows);
  std::int32_t c = 1;
  for (const auto& column : columns) {
    for (std::int32_t r = 1; r <= rows; ++r) m.Set(c, r, column[static_cast<std::size_t>(r - 1)]);
    ++c;
  }
  // After the loop c stands one past the last given column, on the extra column reserved in the
  // constructor. The constant's coefficient therefore comes last: number 2 with one x column,
  // number 3 with two.
  if (constant)
    for (std::int32_t r = 1; r <= rows; ++r) m.Set(c, r, 1);
  return m;
}

TVector Vector(const std::vector<double>& values) {
  TVector v(static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) v.Set(static_cast<std::int32_t>(i + 1), values[i]);
  return v;
}

// The allowed deviation scales with the expected value: 1.99 at 1e-9 allows 1.99e-9. An expected
// value of 0 would allow no deviation, so values that should vanish are compared with EXPECT_NEAR
// and an absolute bound instead.
void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

// Fits y over x = 1 to 5 with a constant, small enough to check by hand: the fitted values are
// 2.04, 4.03, 6.02, 8.01 and 10.00. GoogleTest builds a new fixture for each test, so statistics
// one test has requested are not there in the next.
class RegressionExampleTest : public ::testing::Test {
 protected:
  TMatrix FX = Design({{1, 2, 3, 4, 5}}, true);
  TVector FY = Vector({2.1, 3.9, 6.2, 7.8, 10.1});
  // Members are initialised in the order of declaration, so this must stay below FX and FY, which
  // it reads.
  std::unique_ptr<TRegression> FRegression = TRegression::CreateCustomRegression(FX, FY, true);
};

TEST_F(RegressionExampleTest, CoefficientsResidualsParametersAndAnova) {
  TRegression& reg = *FRegression;
  ASSERT_FALSE(reg.NearSingular());
  EXPECT_EQ(reg.NrOfObservations(), 5);
  EXPECT_EQ(reg.NrOfVariables(), 2);
  EXPECT_EQ(reg.GetNrOfFreeVariables(), 1);
  // The means are 3 and 6.02, the sum of cross products is 19.9 and that of the squared x
  // deviations 10. The slope is 19.9 / 10 = 1.99 and the constant 6.02 - 3 * 1.99 = 0.05.
  ExpectRelative(reg.Coefficients().Get(1), 1.99, 1e-9, "slope");
  ExpectRelative(reg.Coefficients().Get(2), 0.05, 1e-9, "constant");

  const TRegression_ResidualStats* rs = reg.GetResidualStatistic();
  ASSERT_NE(rs, nullptr);
  EXPECT_TRUE(reg.ResidualStatisticAvail());
  ExpectRelative(rs->R_Squared(), 0.9973053289, 1e-9, "R2");
  ExpectRelative(rs->Corrected_R_Squared(), 0.9964071052, 1e-9, "adjusted R2");
  // Residuals are observed minus fitted: 0.06, -0.13, 0.18, -0.21 and 0.10, with squares adding up
  // to 0.107. The sign matters for the minimum and maximum below.
  ExpectRelative(rs->SS_Err(), 0.107, 1e-9, "SSE");
  ExpectRelative(rs->SS_Resid(), 0.107, 1e-9, "SS resid");
  ExpectRelative(rs->Min(), -0.21, 1e-9, "min");
  ExpectRelative(rs->Max(), 0.18, 1e-9, "max");
  EXPECT_NEAR(rs->Mean(), 0, 1e-12);
  // Two different divisors: the estimated variance divides by 5 observations less 2 coefficients,
  // the plain variance by 5 - 1.
  ExpectRelative(rs->EstimatedVariance(), 0.107 / 3, 1e-9, "s2");
  ExpectRelative(rs->Variance(), 0.107 / 4, 1e-9, "variance over m - 1");
  ExpectRelative(rs->SS_total(), rs->SS_Estim() + rs->SS_Resid(), 1e-9, "SST = SSM + SSE");

  TRegression_ParameterTable* table = reg.GetParameterTable();
  ASSERT_NE(table, nullptr);
  // The table is built once and kept by the regression, so a second call must give the same
  // pointer.
  EXPECT_EQ(reg.GetParameterTable(), table);
  ExpectRelative(table->TStatistics().Get(1), 33.3212907, 1e-7, "t slope");
  ExpectRelative(table->TStatistics().Get(2), 0.2524308, 1e-6, "t constant");
  ExpectRelative(table->PValues().Get(1), 5.94154e-5, 1e-5, "p slope");

  TRegression_ANOVA* anova = reg.GetAnovaTable();
  ASSERT_NE(anova, nullptr);
  EXPECT_EQ(anova->DOF_Model(), 1);
  EXPECT_EQ(anova->DOF_Errors(), 3);
  EXPECT_EQ(anova->DOF_Total(), 4);
  // F is the model's 39.601 over the residual variance 0.107 / 3. With one free variable it equals
  // the square of the slope's t value, 33.3212907, which is why both p values agree.
  ExpectRelative(anova->GetFStatistic(), 1110.3084112, 1e-9, "F");
  ExpectRelative(anova->GetPValue(), 5.94154e-5, 1e-5, "p of F");
  // This call takes the confidence level 0.95, while the critical t values below take the error
  // probability 0.05. The results fit together: 3.1824463 squared is 10.1279645.
  ExpectRelative(anova->CalcCriticalFValue(0.95), 10.1279645, 1e-6, "critical F");

  ExpectRelative(rs->CalcCriticalTTwoSided(0.05), 3.1824463, 1e-6, "t two-sided");
  ExpectRelative(rs->CalcCriticalTOneSided(0.05), 2.3533634, 1e-6, "t one-sided");
  EXPECT_FALSE(rs->TestMeanZero(0.05));
}

TEST_F(RegressionExampleTest, ChiSquareClassesOfTheResiduals) {
  const TRegression_ResidualStats* rs = FRegression->GetResidualStatistic();
  ASSERT_NE(rs, nullptr);
  const auto chi = rs->CreateChiSquareStats(5);
  ASSERT_NE(chi, nullptr);
  // The edges are the smallest and largest residual times 1.001, so -0.21 and 0.18 fall inside.
  // The classes are 0.39039 / 5 = 0.078078 wide.
  ExpectRelative(chi->BinsMin(), -0.21021, 1e-9, "lower edge");
  ExpectRelative(chi->BinsMax(), 0.18018, 1e-9, "upper edge");
  // The inner edges are -0.132132, -0.054054, 0.024024 and 0.102102. So -0.13 just reaches class
  // 2, 0.06 and 0.10 share class 4, and class 3 stays empty.
  const std::int32_t observed[] = {1, 1, 0, 2, 1};
  // The first and last class also take the tails of the normal distribution beyond the edges, so
  // the expected counts add up to the 5 residuals.
  const double expected[] = {1.0479011, 0.8046623, 0.9393836, 0.8769270, 1.3311260};
  for (std::int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(chi->ErrorBins().Get(i), observed[i - 1]) << i;
    ExpectRelative(chi->DistriBins().Get(i), expected[i - 1], 1e-6, "expected count");
  }
  ExpectRelative(chi->ChiSquare(), 2.5096726, 1e-6, "chi-square");
  // The value belongs to 4 degrees of freedom, the number of classes less 1.
  ExpectRelative(chi->CalcCriticalChiSquare(0.05), 9.4877290, 1e-6, "critical chi-square");
  const TBinRecord second = chi->GetBinRecord(2);
  ExpectRelative(second.Left, -0.21021 + 0.39039 / 5, 1e-9, "left");
  ExpectRelative(second.Center, -0.21021 + 1.5 * 0.39039 / 5, 1e-9, "centre");
  ExpectRelative(second.Right, -0.21021 + 2 * 0.39039 / 5, 1e-9, "right");
  // Not cached: each call builds its own.
  EXPECT_NE(rs->CreateChiSquareStats(5).get(), chi.get());
  EXPECT_EQ(rs->CreateChiSquareStats(0), nullptr);

  const auto single = rs->CreateChiSquareStats(1);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->ErrorBins().Get(1), 5);
  // A single class is counted like a last class: the probability from its lower edge upwards,
  // without the lower tail. That gives about 4.5 expected residuals against 5 observed.
  ExpectRelative(single->DistriBins().Get(1), 5 * (1 - NormalDistribution((-0.21021 - rs->Mean()) / rs->StdDev())), 1e-9,
                 "one class");
}

TEST_F(RegressionExampleTest, PredictionBands) {
  TRegression_PredictionStats* prediction = FRegression->GetPredictionStatistic();
  ASSERT_NE(prediction, nullptr);
  EXPECT_EQ(FRegression->GetPredictionStatistic(), prediction);
  TVector bands;
  prediction->CalcSinglePredictionConfidenceBand(0.95, bands);
  ASSERT_EQ(bands.Count(), 5);
  // A band is the half width around the prediction: 3.1824463 times the root of 0.107 / 3 * 1.6.
  // The call sizes the empty vector to one entry per observation.
  ExpectRelative(bands.Get(1), 0.7602428, 1e-6, "single band row 1");
  // The mean prediction at row 1: s² (1/n + (x − x̄)² / Sxx).
  const double s2 = 0.107 / 3;
  ExpectRelative(prediction->MeanPredictionVariances().Get(1), s2 * (0.2 + 4.0 / 10), 1e-9, "mean variance");
  // A single prediction adds the scatter of the new observation itself, hence 1.2 in place of 0.2.
  ExpectRelative(prediction->SinglePredictionVariances().Get(1), s2 * (1.2 + 4.0 / 10), 1e-9, "single variance");
  prediction->CalcMeanPredictionConfidenceBand(0.95, bands);
  // Row 3 has x equal to the mean 3, so the distance term vanishes and 1/5 remains. The vector is
  // reused, and its earlier bands are overwritten.
  ExpectRelative(bands.Get(3), std::sqrt(s2 * 0.2) * 3.1824463, 1e-6, "mean band at the centre");
}

TEST(RegressionStatisticsTest, ExactFitSingularAndUnusableInputs) {
  // y = 1 + 2 x1 + 3 x2 fits exactly.
  const TMatrix exact = Design({{1, 2, 3, 4, 5}, {2, 1, 4, 3, 6}}, true);
  // Written out term by term: row 1 has x1 = 1 and x2 = 2, so y = 1 + 2 * 1 + 3 * 2 = 9.
  const TVector exactY = Vector({1 + 2 + 6, 1 + 4 + 3, 1 + 6 + 12, 1 + 8 + 9, 1 + 10 + 18});
  auto reg = TRegression::CreateCustomRegression(exact, exactY, true);
  ASSERT_FALSE(reg->NearSingular());
  EXPECT_NEAR(reg->Coefficients().Get(1), 2, 1e-9);
  EXPECT_NEAR(reg->Coefficients().Get(2), 3, 1e-9);
  EXPECT_NEAR(reg->Coefficients().Get(3), 1, 1e-9);
  ASSERT_NE(reg->GetResidualStatistic(), nullptr);
  EXPECT_NEAR(reg->GetResidualStatistic()->R_Squared(), 1, 1e-12);
  EXPECT_NEAR(reg->GetResidualStatistic()->SS_Err(), 0, 1e-18);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* What;
    TMatrix X;
    TVector Y;
  };
  const TCase singular[] = {
      {"x2 = 2 x1", Design({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}}, true), Vector({1, 2, 3, 4, 5})},
      {"NaN in X", Design({{1, 2, nan, 4, 5}}, true), Vector({1, 2, 3, 4, 5})},
      {"infinity in y", Design({{1, 2, 3, 4, 5}}, true), Vector({1, 2, 3, std::numeric_limits<double>::infinity(), 5})},
      {"no column", TMatrix(0, 5), Vector({1, 2, 3, 4, 5})},
  };
  for (const TCase& c : singular) {
    // An unusable input still yields an object. NearSingular must be asked first, because the
    // vectors are then empty and the tables null.
    auto r = TRegression::CreateCustomRegression(c.X, c.Y, true);
    EXPECT_TRUE(r->NearSingular()) << c.What;
    EXPECT_EQ(r->Coefficients().Count(), 0) << c.What;
    EXPECT_EQ(r->Response().Count(), 0) << c.What;
    EXPECT_FALSE(r->ResidualStatisticAvail()) << c.What;
    EXPECT_EQ(r->GetParameterTable(), nullptr) << c.What;
    EXPECT_EQ(r->GetAnovaTable(), nullptr) << c.What;
    EXPECT_EQ(r->GetPredictionStatistic(), nullptr) << c.What;
  }
}

TEST(RegressionStatisticsTest, ChiSquareClassesAtAndBeyondTheEdges) {
  // Without a constant, x = (−1, −1, 2) leaves b = 0 and the residuals y themselves. Residuals
  // of one sign move an edge inward (both are scaled by 1.001): the one beyond it is clamped.
  const TMatrix x = Design({{-1, -1, 2}}, false);
  struct TCase {
    std::vector<double> Y;
    std::int32_t Observed1, Observed2;
  };
  // The residuals 1, 3 and 2 give edges 1.001 and 3.003 with the middle at 2.002, so 2 joins class
  // 1. With the signs turned the middle is -2.002 and -2 lies above it, in class 2.
  const TCase cases[] = {
      {{1, 3, 2}, 2, 1},     // 1 lies below the lower edge 1.001: class 1
      {{-1, -3, -2}, 1, 2},  // -1 lies above the upper edge -1.001: class 2
  };
  for (const TCase& c : cases) {
    auto reg = TRegression::CreateCustomRegression(x, Vector(c.Y), false);
    ASSERT_FALSE(reg->NearSingular());
    // The products of x and y cancel: -1 - 3 + 4 = 0 in the first case and 1 + 3 - 4 = 0 in the
    // second.
    EXPECT_NEAR(reg->Coefficients().Get(1), 0, 1e-12);
    const auto chi = reg->GetResidualStatistic()->CreateChiSquareStats(2);
    ASSERT_NE(chi, nullptr);
    EXPECT_EQ(chi->ErrorBins().Get(1), c.Observed1) << c.Y[0];
    EXPECT_EQ(chi->ErrorBins().Get(2), c.Observed2) << c.Y[0];
    // Model degrees p − 1 also without a constant.
    EXPECT_EQ(reg->GetAnovaTable()->DOF_Model(), 0);
  }
  // Equal residuals give classes of width 0: every residual in class 1, nothing raised.
  auto flat = TRegression::CreateCustomRegression(Design({{-1, 1}}, false), Vector({1, 1}), false);
  // Both residuals are 1, so the lower and the upper edge coincide at 1.001.
  const auto chi = flat->GetResidualStatistic()->CreateChiSquareStats(3);
  ASSERT_NE(chi, nullptr);
  EXPECT_EQ(chi->ErrorBins().Get(1), 2);
}

TEST(RegressionStatisticsTest, DistributionsAndTheirUndefinedQuantiles) {
  EXPECT_NEAR(NormalDistribution(0), 0.5, 1e-15);
  EXPECT_NEAR(NormalQuantile(0.975), 1.959963985, 1e-8);
  struct TCase {
    double Q, Nu;
  };
  for (const TCase c : {TCase{0, 3}, TCase{1, 3}, TCase{-0.5, 3}, TCase{0.5, 0.5}, TCase{1.5, 4}}) {
    // For Student's t, 0 is also the true quantile at 0.5, so a caller cannot tell an undefined
    // argument from the result.
    EXPECT_EQ(StudentTQuantile(c.Q, c.Nu), 0) << c.Q << " " << c.Nu;
    EXPECT_EQ(ChiSquareQuantile(c.Q, c.Nu), 0) << c.Q << " " << c.Nu;
  }
  // The F functions answer a zero degree of freedom with NaN, not with 0, so a comparison with 0
  // does not detect it.
  EXPECT_TRUE(std::isnan(FQuantile(0.95, 0, 3)));
  EXPECT_TRUE(std::isnan(FDistribution(1, 1, 0)));
}

}  // namespace
}  // namespace varnik
