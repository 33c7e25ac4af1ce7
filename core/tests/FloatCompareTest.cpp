// The tolerant comparison of doubles and its NaN rule.
#include "core/util/FloatCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>


using namespace varnik;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(CompareFloatNaN, FollowsTheNaNRuleAndTheTolerance) {
  struct Case {
    double a, b, epsilon;
    int expected;
  };
  // NaN sorts below the numbers, even below minus infinity, and two NaNs are equal. Epsilon 0
  // selects a default tolerance: a floor of 1e-12 near zero and 1e-12 of the magnitude for large
  // values. At 1e15 that allows 1000, so +500 is equal and +2000 is not. A nonzero epsilon is
  // itself the allowed difference, so 1 and 1.4 match under 0.5.
  const Case cases[] = {
      {kNaN, 1, 0, -1},           {1, kNaN, 0, 1},        {kNaN, kNaN, 0, 0},
      {kNaN, -kInf, 0, -1},       {1, 1 + 1e-13, 0, 0},   {0, 1e-13, 0, 0},
      {0, -1e-12, 0, 0},          {0, 2e-12, 0, -1},      {1, 1.001, 0, -1},
      {1.001, 1, 0, 1},           {-5, -5.0000001, 0, 1}, {1e15, 1e15 + 500, 0, 0},
      {1e15, 1e15 + 2000, 0, -1}, {1, 1.4, 0.5, 0},       {1, 1.6, 0.5, -1},
      {1.6, 1, 0.5, 1},           {kInf, kInf, 0, 0},     {-kInf, -kInf, 0, 0},
      {-kInf, kInf, 0, -1},       {1e308, kInf, 0, -1},   {-0.0, 0.0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareFloatNaN(c.a, c.b, c.epsilon), c.expected)
        << c.a << " vs " << c.b << " eps " << c.epsilon;
}

TEST(CompareFloatNaN, RelativeToleranceScalesWithTheSmallerMagnitude) {
  // 1e-12 of the smaller value: 1e6 and 1e6 * (1 + 5e-13) are equal, 1e6 * (1 + 5e-12) not.
  EXPECT_EQ(CompareFloatNaN(1e6, 1e6 * (1 + 5e-13), 0), 0);
  EXPECT_EQ(CompareFloatNaN(1e6, 1e6 * (1 + 5e-12), 0), -1);
}

TEST(CompareExactNaN, KeepsTheNaNOrderWithoutTolerance) {
  struct Case {
    double a, b;
    int expected;
  };
  // 1 + 1e-15 is a distinct double and must order above 1 here. Signed zeros stay equal, which a
  // bitwise comparison would break.
  const Case cases[] = {
      {kNaN, -kInf, -1}, {-1e300, kNaN, 1}, {kNaN, kNaN, 0}, {1, 1 + 1e-15, -1},
      {0, 1e-13, -1},    {2.5, 2.5, 0},     {-0.0, 0.0, 0},  {kInf, 1e308, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareExactNaN(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}
