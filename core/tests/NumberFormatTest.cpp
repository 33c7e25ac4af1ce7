// Number formats: reading the format texts and formatting number texts by them,
// in point and comma locales.
#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"

using namespace varnik;

namespace {

// "," as decimal, "." as thousands and ";" as list separator.
class NumberFormatCommaLocale : public TCommaLocaleTest {};

constexpr std::int32_t kUntouched = -7;

struct ParseCase {
  const char* formatText;
  std::int32_t intDigits;
  std::int32_t decimals;
  TFormatNumberOptions flags;
  double factor;  // NaN: expected NaN
  char32_t decimalChar;
  int sigDigits;
};

struct FormatCase {
  const char* s;
  const char* formatText;
  double reference;
  const char* expected;
};

void ExpectBySpec(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumberTextBySpec(c.s, c.formatText, c.reference), c.expected)
        << "s = " << c.s << ", format = " << c.formatText;
}

}  // namespace

TEST(NumberFormat, ParseSpecReadsEachOptionAndLeavesTheOthers) {
  const double nan = std::nan("");
  // Outputs start as kUntouched, 2 decimals, factor 1, code 0 and 0 significant digits.
  const std::vector<ParseCase> cases = {
      {"", kUntouched, 2, {}, 1, 0, 0},
      {"0.3", 0, 3, {}, 1, 0, 0},
      {"1.2cutdec", 1, 2, {fnop_cutdecimals}, 1, 0, 0},
      // "cutdec" and "grd" go first, so their "d", "e" and "c" set no further flags.
      {"CutDec", kUntouched, 2, {fnop_cutdecimals}, 1, 0, 0},
      {"grd0.1", 0, 1, {fnop_grad}, 1, 0, 0},
      {"2sig3", kUntouched, 2, {fnop_significant}, 1, 0, 3},
      {"SIG1", kUntouched, 2, {fnop_significant}, 1, 0, 2},
      {"sig20", kUntouched, 2, {fnop_significant}, 1, 0, 15},
      {"sig123", kUntouched, 2, {fnop_significant}, 1, 0, 12},  // at most two digits
      {"sig", kUntouched, 2, {}, 1, 0, 0},
      {"0.1*100", 0, 1, {}, 100, 0, 0},
      {"0.1*0,5", 0, 1, {}, 0.5, 0, 0},
      {"0.1*x", 0, 1, {}, nan, 0, 0},
      {"0.1*abc", 0, 1, {fnop_elevation}, nan, 0, 0},  // the "a" is an option first
      {"0.2DS,", 0, 2, {}, 1, U',', 0},
      {"0.2ds;", 0, 2, {}, 1, U';', 0},
      {"0.2DSä", 0, 2, {}, 1, U'ä', 0},
      {"0.1apd+e", 0, 1,
       {fnop_elevation, fnop_absolute, fnop_keepdecimals, fnop_plus, fnop_exponent}, 1, 0, 0},
      {"0.1A+P", 0, 1, {fnop_elevation, fnop_absolute, fnop_plus}, 1, 0, 0},
  };
  for (const ParseCase& c : cases) {
    std::int32_t intDigits = kUntouched;
    std::int32_t decimals = 2;
    TFormatNumberOptions flags;
    double factor = 1;
    char32_t decimalChar = 0;
    std::uint8_t sigDigits = 0;
    ParseNumberFormatSpec(c.formatText, intDigits, decimals, flags, factor, decimalChar, sigDigits);
    EXPECT_EQ(intDigits, c.intDigits) << c.formatText;
    EXPECT_EQ(decimals, c.decimals) << c.formatText;
    EXPECT_EQ(flags.ToUInt(), c.flags.ToUInt()) << c.formatText;
    if (std::isnan(c.factor))
      EXPECT_TRUE(std::isnan(factor)) << c.formatText;
    else
      EXPECT_EQ(factor, c.factor) << c.formatText;
    EXPECT_EQ(decimalChar, c.decimalChar) << c.formatText;
    EXPECT_EQ(sigDigits, c.sigDigits) << c.formatText;
  }
}

TEST(NumberFormat, ParseSpecAddsToTheCallersFlags) {
  std::int32_t intDigits = 0;
  std::int32_t decimals = 0;
  TFormatNumberOptions flags{fnop_plus};
  double factor = 1;
  char32_t decimalChar = 0;
  std::uint8_t sigDigits = 0;
  ParseNumberFormatSpec("p", intDigits, decimals, flags, factor, decimalChar, sigDigits);
  EXPECT_EQ(flags, (TFormatNumberOptions{fnop_plus, fnop_absolute}));
}

TEST(NumberFormat, ParseFormatStartsFromItsOwnDefaults) {
  std::int32_t intDigits = 9;
  std::int32_t decimals = 9;
  TFormatNumberOptions flags{fnop_grad, fnop_plus};
  double factor = 9;
  ParseNumberFormat("", intDigits, decimals, flags, factor);
  EXPECT_EQ(intDigits, 0);
  EXPECT_EQ(decimals, 0);
  EXPECT_TRUE(flags.Empty());
  EXPECT_EQ(factor, 1);

  ParseNumberFormat("3.4DS,e", intDigits, decimals, flags, factor);
  EXPECT_EQ(intDigits, 3);
  EXPECT_EQ(decimals, 4);
  EXPECT_EQ(flags, TFormatNumberOptions{fnop_exponent});

  std::int32_t onlyDecimals = 5;
  TFormatNumberOptions noFlags;
  double noFactor = 1;
  char32_t decimalChar = 0;
  std::uint8_t sigDigits = 0;
  ParseNumberFormatDecimals("7.1", onlyDecimals, noFlags, noFactor, decimalChar, sigDigits);
  EXPECT_EQ(onlyDecimals, 1);
}

TEST(NumberFormat, TextsThatAreNoNumbersPassThrough) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"", ""},
      {"n.a.", "n.a."},      // characters outside the allowed set
      {"12 m", "12 m"},      // a blank is outside it as well
      {"12ä", "12ä"},
      {">e", "e"},           // allowed characters, no number: the rest without its prefix
      {"<", ""},
      {"1.2.3", "1.2.3"},
  };
  for (const auto& [s, expected] : cases) EXPECT_EQ(FormatNumberTextDecimals(s, 2), expected) << s;
}

TEST(NumberFormat, FormatsBySpecInPointLocale) {
  ExpectBySpec({
      {"3,14159", "0.2", 0, "3.14"},
      {"<0.05", "0.3", 0, "<0.050"},
      {">7", "", 0, ">7.00"},
      {"12.5", "0.1a", 100, "87.5"},
      {"12.34", "sig2", 0, "12"},
      {"1234.5678", "sig3", 0, "1.23E3"},  // general style beyond its digits
      {"0.012345", "sig2+", 0, "+0.012"},
      {"-12.5", "p", 0, "12.50"},
      {"0.00012", "0.3e", 0, "1.2E-4"},
      {"1.5E3", "0.2", 0, "1.5E+3"},  // an exponent in the input keeps the exponent style
      {"12.5", "0.3d", 0, "12.5"},
      {"12,500", "0.1d", 0, "12.500"},
      {"7", "+", 0, "+7.00"},
      {"-7", "+", 0, "-7.00"},
      {"<12.5", "+", 0, "+<12.50"},
      {"0.1", "0.1*100", 0, "10.0"},
      {"2", "0.1a*10", 100, "980.0"},
      {"150", "0.0ap", 100, "50"},
      {"2", "0.1*x", 0, "NAN"},
      {"1.50000", "cutdec", 0, "1.5"},
      {"3", "cutdec", 0, "3"},
      {"12.345", "cutdecsig3", 0, "12.3"},
      {"12.5", "0.1DS;", 0, "12;5"},
  });
}

TEST(NumberFormat, IfSpecKeepsTheTextWithoutSpec) {
  EXPECT_EQ(FormatNumberTextIfSpec("12.345", "", 0), "12.345");
  EXPECT_EQ(FormatNumberTextIfSpec("12.345", "0.1", 0), "12.3");
  EXPECT_EQ(FormatNumberTextBySpec("12.345", "", 0), "12.35");
}

TEST_F(NumberFormatCommaLocale, WritesTheLocaleSeparatorUnlessOneIsNamed) {
  EXPECT_EQ(FormatNumberTextDecimals("3,14159", 2), "3,14");
  EXPECT_EQ(FormatNumberTextDecimals("3.14159", 2), "3,14");
  ExpectBySpec({
      {"0.00012", "0.3e", 0, "1,2E-4"},
      {"1.25", "sig2", 0, "1,3"},
      {"12.5", "0.1DS.", 0, "12.5"},
      {"1.50000", "cutdec", 0, "1,5"},
  });
  EXPECT_EQ(FormatNumberTextWithFlags("12.5", 1, {fnop_grad}), "12°30'0,0\"");
}

TEST_F(NumberFormatCommaLocale, GivenSettingsTakeThePlaceOfTheSettingsInForce) {
  LocaleSettings point = CurrentLocaleSettings();
  point.DecimalSeparator = U'.';
  EXPECT_EQ(FormatNumberTextBySpec("3.14159", "", 0, &point), "3.14");
  EXPECT_EQ(FormatNumberTextBySpec("1.25", "sig2", 0, &point), "1.3");
  EXPECT_EQ(FormatNumberTextBySpec("12.5", "0.1DS;", 0, &point), "12;5") << "a named character still wins";
  EXPECT_EQ(FormatNumberTextIfSpec("0.00012", "0.3e", 0, &point), "1.2E-4");
  EXPECT_EQ(FormatNumberText("12.5", 1, {fnop_grad}, 0, 1, 0, 0, &point), "12°30'0.0\"");
  EXPECT_EQ(FormatNumberTextBySpec("1.25", "sig2", 0), "1,3") << "without them the settings in force";
  EXPECT_EQ(CurrentLocaleSettings().DecimalSeparator, U',');
}

TEST(NumberFormat, DegreesMinutesAndSeconds) {
  struct DegreesCase {
    const char* s;
    std::int32_t decimals;
    TFormatNumberOptions flags;
    const char* expected;
  };
  const std::vector<DegreesCase> cases = {
      {"12.5", 1, {fnop_grad}, "12°30'0.0\""},
      {"+", 1, {fnop_grad}, "GRD Convert Error"},
      {"n.a.", 1, {fnop_grad}, "n.a."},
      {"12.75", 0, {fnop_grad}, "12°45'0\""},
      {"10.5125", 1, {fnop_grad}, "10°30'45.0\""},
      // 12.1 is 12.0999...: the seconds round to 60 and carry into the minutes.
      {"12.1", 1, {fnop_grad}, "12°6'0.0\""},
      {"59.99999999", 1, {fnop_grad}, "60°0'0.0\""},
      {"-12.5", 0, {fnop_grad}, "-12°30'0\""},
      {"-0.5", 0, {fnop_grad}, "-0°30'0\""},
      {"-12.5", 0, {fnop_grad, fnop_absolute}, "12°30'0\""},
      {"12.5", 0, {fnop_grad, fnop_plus}, "12°30'0\""},  // nothing else applies
  };
  for (const DegreesCase& c : cases)
    EXPECT_EQ(FormatNumberTextWithFlags(c.s, c.decimals, c.flags), c.expected) << c.s;
  EXPECT_EQ(FormatNumberText("12.5", 1, {fnop_grad}, 0, 1, U',', 0), "12°30'0,0\"");
}

TEST(NumberFormat, SignificantDigitsOutsideTheParsedRangeAreBounded) {
  // Direct callers may pass 0 or more than a double holds.
  EXPECT_EQ(FormatNumberText("12.34", 2, {fnop_significant}, 0, 1, 0, 0), "1E1");
  EXPECT_EQ(FormatNumberText("0.1", 2, {fnop_significant}, 0, 1, 0, 40), "0.1");
}
