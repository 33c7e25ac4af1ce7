// Decimal digits of doubles: ties away from zero decided on the exact binary value, carries
// that move the exponent, values beyond 2^53 and negative zero.
#include "core/text/DecimalDigits.h"

#include <gtest/gtest.h>

#include <limits>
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
