// Decimal digits of doubles: ties away from zero decided on the exact binary value, carries
// that move the exponent, values beyond 2^53 and negative zero.
#include "core/text/DecimalDigits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace varnik;

TEST(DecimalDigits, FixedDigitsRoundExactTiesAwayFromZero) {
  struct Case {
    double x;
    int decimals;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},  {0.625, 2, "0.63"},
      {0.5, 0, "1"},          {2.5, 0, "3"},         {-2.5, 0, "-3"},
      {9.5, 0, "10"},         {-9.5, 0, "-10"},      {123.456, 0, "123"},
      {2.675, 2, "2.67"},     // binary 2.67499999...: below the tie
      {0.005, 2, "0.01"},     // binary 0.00500000000000000010...: above it
      {0.1, 18, "0.100000000000000006"},
      {-0.001, 2, "0.00"},    {-0.0, 1, "0.0"},      {-1e-30, 3, "0.000"},
      {0x1p60, 2, "1152921504606846976.00"},
      {1e22, 0, "10000000000000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FixedDigits(c.x, c.decimals), c.expected) << c.x << ", " << c.decimals;
}

namespace {

// The digits of x rounded to `decimals` decimals, ties away from zero, from x's exact decimal
// expansion (every double has one of at most 1074 decimals): the reference FixedDigits must meet.
std::string ExactFixedDigits(double x, int decimals) {
  char buffer[1500];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed, 1100).ptr;
  std::string exact(buffer, end);
  const size_t point = exact.find('.');
  std::string kept = exact.substr(0, point + 1 + static_cast<size_t>(decimals));
  if (decimals == 0) kept.pop_back();
  if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') {
    size_t i = kept.size();
    while (i-- > 0) {
      if (kept[i] == '.') continue;
      if (kept[i] != '9') {
        ++kept[i];
        break;
      }
      kept[i] = '0';
    }
    if (i == static_cast<size_t>(-1)) kept.insert(0, 1, '1');
  }
  const bool zero = kept.find_first_not_of("0.") == std::string::npos;
  return (std::signbit(x) && !zero ? "-" : "") + kept;
}

}  // namespace

// Labels take the integer road below 2^53 and up to 9 decimals, the rest goes through to_chars:
// both are held against the exact expansion over values of every magnitude and exact ties.
TEST(DecimalDigits, FixedDigitsMeetTheExactExpansionOnVariedValues) {
  std::mt19937_64 random(66);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> power(-12, 17);
  std::vector<double> values = {0.0, -0.0, 5e-324, -5e-324, 0x1p-60, 0x1p53 - 1, -(0x1p53 - 1), 0x1p53, 1e15 + 0.5,
                                4503599627370495.5, 0.05, 0.15, 0.25, 0.35, 1.005, 2.675, 999.9995, 9.9999999995};
  for (int i = 0; i < 4000; ++i) values.push_back(unit(random) * std::pow(10.0, power(random)));
  // Exact ties at every decimal count: odd multiples of 2^-k with k up to the decimals.
  for (int k = 1; k <= 10; ++k)
    for (int odd = 1; odd < 400; odd += 2) {
      values.push_back(std::ldexp(odd, -k));
      values.push_back(-std::ldexp(odd + 1000, -k));
    }
  for (const double x : values)
    for (int decimals = 0; decimals <= 12; ++decimals)
      ASSERT_EQ(FixedDigits(x, decimals), ExactFixedDigits(x, decimals)) << x << ", " << decimals;
}

TEST(DecimalDigits, RoundSignificantGivesSignDigitsAndExponent) {
  struct Case {
    double x;
    int significant;
    DecimalDigits expected;
  };
  const std::vector<Case> cases = {
      {0.125, 2, {false, "13", -1}},
      {0.25, 1, {false, "3", -1}},
      {0.15, 1, {false, "1", -1}},   // binary 0.14999999...
      {2.675, 3, {false, "267", 0}},
      {9.95, 2, {false, "99", 0}},   // binary 9.94999999...: no carry
      {9.96, 2, {false, "10", 1}},   // carry out of the first digit moves the exponent
      {9.5, 1, {false, "1", 1}},     // exact tie with carry
      {-99.5, 2, {true, "10", 2}},
      {1.0 / 3, 15, {false, "333333333333333", -1}},
      {1234567890125.0, 12, {false, "123456789013", 12}},
      // Beyond 2^53: exact ties with an even last kept digit, where to_chars keeps the even one.
      {18014398509481850.0, 15, {false, "180143985094819", 16}},
      {-93335404756500000.0, 11, {true, "93335404757", 16}},
      {0x1p64, 3, {false, "184", 19}},
      {1e23, 15, {false, "100000000000000", 23}},  // binary 9.99999999999999991...e22
      {5e-324, 3, {false, "494", -324}},
      {0.0, 3, {false, "000", 0}},
      {-0.0, 3, {false, "000", 0}},  // zero has no sign
  };
  for (const Case& c : cases) {
    const DecimalDigits d = RoundSignificant(c.x, c.significant);
    EXPECT_EQ(d.Negative, c.expected.Negative) << c.x << ", " << c.significant;
    EXPECT_EQ(d.Digits, c.expected.Digits) << c.x << ", " << c.significant;
    EXPECT_EQ(d.Exponent, c.expected.Exponent) << c.x << ", " << c.significant;
  }
}

TEST(DecimalDigits, RoundSignificantKeepsNonFiniteValues) {
  struct Case {
    double x;
    DecimalDigits expected;
  };
  const std::vector<Case> cases = {
      {std::numeric_limits<double>::quiet_NaN(), {false, "NAN", 0}},
      {std::numeric_limits<double>::infinity(), {false, "INF", 0}},
      {-std::numeric_limits<double>::infinity(), {true, "INF", 0}},
  };
  for (const Case& c : cases)
    for (const int significant : {1, 15, 18}) {
      const DecimalDigits d = RoundSignificant(c.x, significant);
      EXPECT_EQ(d.Negative, c.expected.Negative) << c.x;
      EXPECT_EQ(d.Digits, c.expected.Digits) << c.x;
      EXPECT_EQ(d.Exponent, c.expected.Exponent) << c.x;
    }
}

TEST(DecimalDigits, ScientificAndGeneralTexts) {
  EXPECT_EQ(ScientificText({false, "12345", 3}, true, 1), "1.2345E+3");
  EXPECT_EQ(ScientificText({true, "25", -4}, true, 3), "-2.5E-004");
  EXPECT_EQ(ScientificText({false, "1", 20}, false, 3), "1E020");
  EXPECT_EQ(ScientificText({false, "000", 0}, true, 3), "0.00E+000");

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    int significant;
    int exponentDigits;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {0.5, 15, 1, "0.5"},
      {-2.5, 15, 1, "-2.5"},
      {0.125, 2, 1, "0.13"},
      {100, 15, 1, "100"},
      {0.00001, 15, 1, "0.00001"},
      {0.0000099, 15, 1, "9.9E-6"},
      {0.0000099, 15, 3, "9.9E-006"},
      {1e20, 15, 1, "1E20"},
      {-1e20, 15, 3, "-1E020"},
      {125.0, 2, 3, "1.3E002"},
      {99.5, 2, 1, "1E2"},                 // the carry reaches the precision
      {999999999999999.9, 15, 1, "1E15"},
      {1234567890125.0, 12, 1, "1.23456789013E12"},
      {0.0, 15, 1, "0"},
      {-0.0, 15, 3, "0"},
      {nan, 15, 1, "NAN"},
      {inf, 15, 1, "INF"},
      {-inf, 15, 3, "-INF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeneralText(c.x, c.significant, c.exponentDigits), c.expected) << c.x;
  EXPECT_EQ(NonFiniteText(-nan), "NAN");
}
