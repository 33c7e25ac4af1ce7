// Number texts: the point and locale forms, the tolerant and strict readers, the integer
// readers and the small number-text tools.
#include "core/text/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"

using namespace varnik;

namespace {

// NaN is unequal to everything, itself included, so a result of NaN is tested with std::isnan. In
// the tables it serves both as an input and as the mark for "no number".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// "," as decimal, "." as thousands and ";" as list separator.
class GermanLocale : public TCommaLocaleTest {};

// One row for ExpectTexts: the input and the exact text it must give, digit for digit.
struct FloatCase {
  double x;
  const char* expected;
};

// Takes a plain function pointer with one double parameter. Formatters that also need a digit
// count, such as FloatToStrFixedPoint, run through their own tables instead.
void ExpectTexts(std::string (*format)(double), const std::vector<FloatCase>& cases) {
  for (const FloatCase& c : cases) EXPECT_EQ(format(c.x), c.expected) << "x = " << c.x;
}

}  // namespace

TEST(NumberText, PointUsesGeneralStyleWithPrecision15) {
  // Texts carry at most 15 significant digits. 0.1 + 0.2 is 0.30000000000000004 as a double and so
  // shortens to "0.3", while 1234567890123456 has 16 digits before the point and changes to the
  // exponent form. On the small side 0.00001 is still written out and 0.0000099 is not.
  ExpectTexts(FloatToStrPoint, {
                                   {0.1, "0.1"},
                                   {0.1 + 0.2, "0.3"},
                                   {0, "0"},
                                   {-0.0, "0"},
                                   {-2.5, "-2.5"},
                                   {100, "100"},
                                   {1.0 / 3, "0.333333333333333"},
                                   {123456789012345, "123456789012345"},
                                   {1234567890123456, "1.23456789012346E15"},
                                   {1e20, "1E20"},
                                   {-1e20, "-1E20"},
                                   {0.00001, "0.00001"},
                                   {0.0000099, "9.9E-6"},
                                   {1.5e-7, "1.5E-7"},
                                   {1e-300, "1E-300"},
                                   {999999999999999.9, "1E15"},  // rounding carries a digit
                                   {kNaN, "NAN"},
                                   {kInf, "INF"},
                                   {-kInf, "-INF"},
                               });
}

TEST(NumberText, Point12ExpandsTheExponentForSqlTexts) {
  // Rounding to 12 significant digits comes first, so 123456789012345 keeps 123456789012 and is
  // filled up with zeros. The exponent is then expanded as long as the plain text stays short
  // enough.
  ExpectTexts(FloatToStrPoint12, {
                                     {123456789012345, "123456789012000"},
                                     {1e-7, "0.0000001"},
                                     {-1.5e-7, "-0.00000015"},
                                     {1e15, "1000000000000000"},
                                     {1.5, "1.5"},
                                     {1234567890125, "1234567890130"},  // exact tie: away from 0
                                     {1e-20, "0"},                      // below the 18th decimal
                                     {1e25, "1E25"},  // more than 18 digits: stays
                                     {kNaN, "NAN"},
                                 });
}

TEST(NumberText, FixedHasExactlyTheDecimalsAndRoundsTiesAwayFromZero) {
  struct Case {
    double x;
    int digits;
    const char* expected;
  };
  // The 2.675 row fixes where rounding looks: at the binary value. Rounding to 15 digits first
  // would give 2.67500000000000, a tie, and then "2.68". A negative digit count acts like 0, so
  // 1.5 with -1 gives "2". A carry may lengthen the integer part, as 9.996 shows with "10.00".
  const Case cases[] = {
      {1.5, 3, "1.500"},
      {0, 2, "0.00"},
      {-0.001, 2, "0.00"},  // no "-" on a text that shows zero
      {123.456, 0, "123"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},
      {2.675, 2, "2.67"},  // binary 2.67499999...: not a tie
      {9.996, 2, "10.00"},
      {0.1, 18, "0.100000000000000000"},  // digits beyond the 15th are zeros
      {1.0 / 3, 17, "0.33333333333333300"},
      {1e-30, 3, "0.000"},
      {1.5, -1, "2"},
      {1e20, 2, "1E20"},  // more than 15 digits before the separator
      {999999999999.5, 0, "1000000000000"},  // rounded up to where the short way ends
      {99999999.99995, 4, "100000000.0000"},
      {kNaN, 2, "NAN"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatToStrFixedPoint(c.x, c.digits), c.expected) << c.x << ", " << c.digits;
}

TEST(NumberText, ExponentFormLosesTrailingMantissaZeros) {
  // One digit always stays behind the point, so 1 gives "1.0E+0" and not "1E+0". The exponent
  // carries its sign even when positive, unlike in FloatToStrPoint, which writes "1E20".
  ExpectTexts(FloatToStrExponentPoint, {
                                           {1234.5, "1.2345E+3"},
                                           {1, "1.0E+0"},
                                           {0, "0.0E+0"},
                                           {-0.00025, "-2.5E-4"},
                                           {1e100, "1.0E+100"},
                                           {1.0 / 3, "3.33333333333333E-1"},
                                       });
}

TEST_F(GermanLocale, LocalFormsUseTheLocaleSeparators) {
  // No separator is passed to these calls; they take it from the locale that the fixture has put
  // in place.
  EXPECT_EQ(FloatToStrLocal(1.5), "1,5");
  EXPECT_EQ(FloatToStrLocal(1.5e-7), "1,5E-7");
  EXPECT_EQ(FloatToStrFixedLocal(1.5, 2), "1,50");
  // The digit count is held by the object, which is then called like a function. -2.25 is exact in
  // binary, hence a true tie, and goes away from zero to "-2,3".
  EXPECT_EQ(TFixedLocalNumberText(1)(-2.25), "-2,3");
  EXPECT_EQ(FloatToStrLocal12(1e-7), "0,0000001");
  EXPECT_EQ(FloatToStrExponentLocal(1234.5), "1,2345E+3");
  // Both points change, with no check that the text as a whole is a number.
  EXPECT_EQ(DotToDecimalSeparator("1.5 und 2.25"), "1,5 und 2,25");
  EXPECT_EQ(DecimalSeparatorToDot("Höhe 1,5"), "Höhe 1.5");
  EXPECT_TRUE(IsLocalFloatText("1,5"));
  // Blanks at the ends and a lower-case "e" are accepted. The point is refused below, although the
  // tolerant reader takes it, and so is a thousands separator.
  EXPECT_TRUE(IsLocalFloatText(" -2,5e3 "));
  EXPECT_FALSE(IsLocalFloatText("1.5"));
  EXPECT_FALSE(IsLocalFloatText("1.234,5"));
  EXPECT_FALSE(IsLocalFloatText("1,2,3"));
  EXPECT_FALSE(IsLocalFloatText(""));
}

TEST_F(GermanLocale, GroupedTextSeparatesThousands) {
  struct Case {
    double x;
    int digits;
    const char* expected;
  };
  // Grouping starts at the fourth integer digit: 999 stays as it is and 100000 becomes "100.000".
  // The sign is not counted as a digit, and a value that rounds to zero loses it. 1e20 falls back
  // to the exponent form and is not grouped.
  const Case cases[] = {
      {1234567.891, 2, "1.234.567,89"},
      {-1234.5, 1, "-1.234,5"},
      {999, 0, "999"},
      {100000, 0, "100.000"},
      {0.5, 2, "0,50"},
      {-0.001, 1, "0,0"},
      {1e20, 0, "1E20"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStrGrouped(c.x, c.digits), c.expected) << c.x;
}

TEST(NumberText, GroupedTextWithAMultiByteThousandsSeparator) {
  // Named so that it lives until the test ends; an unnamed temporary would be gone before the next
  // line. The no-break space takes two bytes in UTF-8, so the grouping has to insert a text and
  // cannot work with a single char.
  const TLocaleGuard guard({U',', U'\u00A0', U';'});
  EXPECT_EQ(FloatToStrGrouped(-1234567, 0), "-1\u00A0234\u00A0567");
}

TEST(NumberText, TolerantReaderAcceptsCommaAndPoint) {
  struct Case {
    const char* text;
    double expected;  // NaN: no number
  };
  // Digits may be missing on one side of the separator but not on both: "1." and ".5" are numbers,
  // "." is not. Underflow counts as read and gives 0 ("1e-400"), overflow counts as no number
  // ("1e400"). The word "nan" is refused too, so a NaN result always means failure in this table.
  const Case cases[] = {
      {" 1,5 ", 1.5}, {"1.5", 1.5},    {"1e3", 1000},     {"-2E-2", -0.02}, {"+7", 7},
      {"1.", 1},      {".5", 0.5},     {"\t42\r\n", 42},  {"1e-400", 0},    {"", kNaN},
      {"   ", kNaN},  {"abc", kNaN},   {"1,234.5", kNaN}, {"1 000", kNaN},  {"1e", kNaN},
      {"1e+", kNaN},  {".", kNaN},     {"-", kNaN},       {"inf", kNaN},    {"nan", kNaN},
      {"0x10", kNaN}, {"1e400", kNaN}, {"1.5ä", kNaN},    {"--1", kNaN},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const double value = TextToFloatNaNOk(c.text, ok);
    // A NaN expectation cannot be compared with EXPECT_DOUBLE_EQ, so it selects the failure
    // branch. There the flag and the returned NaN must agree.
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_TRUE(std::isnan(value)) << c.text;
      EXPECT_TRUE(std::isnan(TextToFloatNaN(c.text))) << c.text;
    } else {
      EXPECT_TRUE(ok) << c.text;
      EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    }
    // The pure check must give the same verdict as the reader for every row, or callers that test
    // first and read later would disagree with themselves.
    EXPECT_EQ(IsFloatText(c.text), ok) << c.text;
  }
  double value = 0;
  // The variable starts at 0, so the NaN on the next line proves that a failed read also writes to
  // it.
  EXPECT_FALSE(TryTextToFloat("x", value));
  EXPECT_TRUE(std::isnan(value));
  EXPECT_TRUE(TryTextToFloat("2,25", value));
  EXPECT_EQ(value, 2.25);
  // A long text with "," is read too (it does not fit the reader's stack copy).
  EXPECT_EQ(TextToFloatNaN("0," + std::string(100, '0') + "1e101"), 1);
}

namespace {

// The nearest double to a number text that the tolerant reader accepts, as from_chars gives it.
double NearestDouble(std::string text) {
  // The sign is taken off by hand because from_chars does not accept a leading "+". Negating the
  // magnitude at the end turns 0 into -0.0, which the bit comparison in ExpectNearestDouble needs.
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.erase(0, 1);
  // from_chars knows the point as its only decimal separator, whatever the locale.
  std::replace(text.begin(), text.end(), ',', '.');
  double magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::general);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles only
  // in a void function.
  EXPECT_EQ(result.ec, std::errc()) << text;
  // from_chars stops without an error at the first character it cannot use, so only the end
  // pointer shows that the whole text was read.
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return negative ? -magnitude : magnitude;
}

void ExpectNearestDouble(const std::string& text) {
  bool ok = false;
  const double value = TextToFloatNaNOk(text, ok);
  ASSERT_TRUE(ok) << text;
  // Comparing the bits is stricter than ==, which would let -0.0 pass for 0.0.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(NearestDouble(text))) << text;
}

}  // namespace

// Short texts are read by an exact multiplication or division, longer ones by from_chars: both
// roads give the same nearest double, the sign of zero included.
TEST(NumberText, TolerantReaderGivesTheNearestDouble) {
  // The list sits on the edges of exact arithmetic. 9007199254740992 is 2^53, and 9007199254740993
  // lies halfway between two doubles and goes to the even one. 1e22 is the largest power of ten
  // that a double holds exactly, 1e23 is not exact. 4.9e-324 and 1.7976931348623157e308 are the
  // smallest and largest positive doubles. Leading and trailing zeros must not disturb the result.
  for (const char* text : {"0.1", "0,3", "-0", "-0,0", "+0e5", "9007199254740992", "9007199254740993",
                           "9007199254740991.5", "900719925474099,3", "123456789012345678", "1234567890123456789",
                           "12345678901234567890", "1e22", "1e23", "3e22", "0.0000000000000000000001",
                           "0.00000000000000000000001", "1234567e-22", "1234567e-23", "4.9e-324", "1.7976931348623157e308",
                           "0000000000000000000001.5", "1.5000000000000000000000", "1.", ".5", "12.3000"})
    ExpectNearestDouble(text);
  // A fixed seed gives the same texts on every run. The engine's output is laid down by the
  // standard, and the plain % below keeps it so; the results of the standard distributions may
  // differ between libraries.
  std::mt19937_64 random(20261220);
  for (int n = 0; n < 20000; ++n) {
    std::string text = n % 3 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 21);
    // The range is -1 to digits. Both ends never equal d in the loop and leave the text without a
    // separator; 0 puts it in front, as in ",5". With one digit the choices are -1, 0 and 1.
    const int separator = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == separator) text += n % 2 == 0 ? ',' : '.';
      text += static_cast<char>('0' + random() % 10);
    }
    // Every fourth text gets an exponent from -30 to 30, since 61 remainders are shifted down by
    // 30.
    if (n % 4 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    ExpectNearestDouble(text);
  }
}

TEST(NumberText, EqualityOfNumberTexts) {
  // Two texts that are both no number count as the same, while a number and a non-number differ.
  // Numbers are compared with a tolerance, which here covers a difference of 1e-14.
  EXPECT_TRUE(SameFloatText("abc", ""));
  EXPECT_TRUE(SameFloatText("1,5", "1.50000000000001"));
  EXPECT_FALSE(SameFloatText("1", "x"));
  EXPECT_TRUE(FloatTextEquals("x", kNaN));
  EXPECT_TRUE(FloatTextEquals(" 2e0", 2));
  EXPECT_FALSE(FloatTextEquals("2", 2.001));
  // The codes are matched by value and not by spelling, so "-8,8e1" is accepted as -88. The
  // positive 66 and the neighbour -98 are not codes.
  for (const char* code : {"-66", "-77.0", "-8,8e1", " -99 "})
    EXPECT_TRUE(IsSpecialValueCode(code)) << code;
  for (const char* code : {"66", "-98", "", "Größe"})
    EXPECT_FALSE(IsSpecialValueCode(code)) << code;

  // Unlike SameFloatText, two equal texts that are not numbers do not match here, except when both
  // are empty. An empty text is also not the same as "0".
  EXPECT_TRUE(SameNumberText("", ""));
  EXPECT_FALSE(SameNumberText("", "0"));
  EXPECT_FALSE(SameNumberText("0", ""));
  EXPECT_TRUE(SameNumberText("1.0", "1"));
  EXPECT_FALSE(SameNumberText("1,0", "1"));  // point form only
  EXPECT_FALSE(SameNumberText("a", "a"));
}

TEST(NumberText, StrictPointReaderRaisesWithTheText) {
  // Strict refers to the separator: blanks around the number and an exponent are still accepted, a
  // comma is not.
  EXPECT_EQ(StrToFloatPoint("-1.25E2"), -125);
  EXPECT_EQ(StrToFloatPoint(" 3 "), 3);
  const std::vector<std::pair<const char*, const char*>> failures = {
      {"", "'' is not a valid floating point value"},
      {"1,5", "'1,5' is not a valid floating point value"},
      {"Höhe", "'Höhe' is not a valid floating point value"},
  };
  for (const auto& [text, message] : failures) {
    try {
      StrToFloatPoint(text);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining texts are
      // still checked.
      ADD_FAILURE() << "no error for " << text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(NumberText, IntegerReaders) {
  struct Case {
    const char* text;
    bool valid;
    int32_t value;
  };
  // Leading blanks are allowed, trailing ones are not. The sign stands before the hex prefix and
  // decides the range: $80000000 is 2147483648, which fits an int32_t only when negated. The
  // minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
  const Case cases[] = {
      {" 42", true, 42},
      {"-17", true, -17},
      {"+5", true, 5},
      {"$1F", true, 31},
      {"x1f", true, 31},
      {"X10", true, 16},
      {"0x7fffffff", true, 2147483647},
      {"-$80000000", true, -2147483647 - 1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"$80000000", false, 0},
      {"12x", false, 0},
      {"42 ", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"1.5", false, 0},
      {"$1G", false, 0},
      {"99999999999999999999", false, 0},
  };
  // TextToIntOrZero gives 0 for a bad text as well as for a real zero, so the validity is checked
  // separately.
  for (const Case& c : cases) {
    EXPECT_EQ(IsIntegerText(c.text), c.valid) << c.text;
    EXPECT_EQ(TextToIntOrZero(c.text), c.value) << c.text;
  }
}

TEST(NumberText, HexTextToInt) {
  struct Case {
    const char* text;
    uint32_t expected;
  };
  // The "$" is optional and may stand alone, which gives 0. A wrong character makes the whole text
  // 0 and does not keep the digits before it: "12G" is not 0x12. Nine digits exceed 32 bits and
  // end at 0xFFFFFFFF.
  const Case cases[] = {
      {"", 0},
      {"$", 0},
      {"$FF", 255},
      {"FF", 255},
      {"ff", 255},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"1FFFFFFFF", 0xFFFFFFFFu},
      {"12G", 0},
      {"$$1", 0},
      {" 1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HexTextToInt(c.text), c.expected) << c.text;
}

TEST(NumberText, SmallFormatters) {
  // The width counts digits without the sign, so -7 with 3 gives "-007". It is a minimum: longer
  // numbers are not cut.
  EXPECT_EQ(IntToStrZeroPad(7, 3), "007");
  EXPECT_EQ(IntToStrZeroPad(1234, 3), "1234");
  EXPECT_EQ(IntToStrZeroPad(0, 0), "0");
  EXPECT_EQ(IntToStrZeroPad(-7, 3), "-007");
  // The smallest int32_t has no positive counterpart in its own type, so a pad that simply negates
  // the number would overflow here.
  EXPECT_EQ(IntToStrZeroPad(-2147483647 - 1, 1), "-2147483648");
  EXPECT_EQ(BoolToText01(true), "1");
  EXPECT_EQ(BoolToText01(false), "0");
}

TEST(NumberText, ExpandExponentNotation) {
  // The point moves by the exponent: 1.5E-7 goes seven places to the left and gives 0.00000015.
  // 1E17 needs 18 digits and is expanded, 1E19 would need 20 and stays. A text that is not a
  // number in point form, such as "1E" or "1,5E-7", comes back unchanged.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"1.5E-7", "0.00000015"},
      {"1.5e-7", "0.00000015"},
      {"-2E3", "-2000"},
      {"1.25E2", "125"},
      {"12.5", "12.5"},
      {"Höhe", "Höhe"},
      {"1E", "1E"},
      {"E5", "E5"},
      {"1E19", "1E19"},
      {"1E17", "100000000000000000"},
      {"1,5E-7", "1,5E-7"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(ExpandExponentNotation(text), expected) << text;
}

TEST(NumberText, TrimFractionZeros) {
  struct Case {
    const char* text;
    char32_t decimalChar;
    const char* expected;
  };
  // A blank as decimalChar lets point and comma both count and also trims before an exponent, as
  // in "1.50E+3". A given character excludes the others, so "2,50" with U'.' stays. Zeros of a
  // whole number such as "100" must survive. The middle dot takes two bytes in UTF-8, which is why
  // the parameter is a char32_t.
  const Case cases[] = {
      {"12.500", U' ', "12.5"},  {"12.000", U' ', "12"},       {"1.50E+3", U' ', "1.5E+3"},
      {"1.00E+3", U' ', "1E+3"}, {"1.000,5", U' ', "1.000,5"}, {"2,50", U' ', "2,5"},
      {"7.", U'.', "7"},         {"1.2.0", U'.', "1.2.0"},     {"100", U' ', "100"},
      {"2,50", U'.', "2,50"},    {"1.50e3", U'.', "1.50e3"},   {"3·50", U'·', "3·5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrimFractionZeros(c.text, c.decimalChar), c.expected) << c.text;
}

TEST(NumberText, DecimalPlacesAndSplitting) {
  // Trailing zeros do not count, so "1.000" has no places. "1.2ä" gives 2 although "ä" has two
  // bytes: characters are counted, digits or not.
  const std::vector<std::pair<const char*, int>> places = {{"1.2300", 2}, {"100", 0}, {"1.000", 0},
                                                           {"", 0},       {".5", 1},  {"1.2ä", 2}};
  for (const auto& [text, expected] : places) EXPECT_EQ(CountDecimalPlaces(text), expected) << text;
  // The result is capped at 255; the text has 300 places.
  EXPECT_EQ(CountDecimalPlaces("0." + std::string(300, '1')), 255);

  std::string intPart;
  std::string fracPart;
  // The first point splits and later ones stay in the fraction. The two strings are reused on
  // purpose: a call that finds no point has to clear what the call before left in fracPart.
  SplitAtDecimalPoint("12.34.5", intPart, fracPart);
  EXPECT_EQ(intPart, "12");
  EXPECT_EQ(fracPart, "34.5");
  SplitAtDecimalPoint("12", intPart, fracPart);
  EXPECT_EQ(intPart, "12");
  EXPECT_EQ(fracPart, "");
  SplitAtDecimalPoint("", intPart, fracPart);
  EXPECT_EQ(intPart, "");
  EXPECT_EQ(fracPart, "");

  // Starts at -1, so the 0 expected after the overflow below must have been written by the failing
  // call.
  int32_t number = -1;
  std::string rest;
  EXPECT_TRUE(SplitLeadingNumber("12ab", number, rest));
  EXPECT_EQ(number, 12);
  EXPECT_EQ(rest, "ab");
  EXPECT_TRUE(SplitLeadingNumber("2147483647", number, rest));
  EXPECT_EQ(number, 2147483647);
  EXPECT_EQ(rest, "");
  EXPECT_FALSE(SplitLeadingNumber("2147483648m", number, rest));
  EXPECT_EQ(number, 0);
  // Without a leading digit the whole text is handed back as the rest.
  EXPECT_FALSE(SplitLeadingNumber("ä12", number, rest));
  EXPECT_EQ(rest, "ä12");
  EXPECT_FALSE(SplitLeadingNumber("", number, rest));
}

TEST(NumberText, CompareNumberText) {
  struct Case {
    const char* a;
    const char* b;
    const char* op;
    bool expected;
  };
  // If one side is no number, every operator gives false, even "<>". Near values count as equal
  // before the order is looked at: 1 and 1.0000000000001 satisfy "=" and ">=" but not "<". The
  // operator must match exactly, so "==" and " =" give false.
  const Case cases[] = {
      {"2", "10", "<", true},
      {"2", "10", ">", false},
      {"10", "2", ">", true},
      {"a", "1", "<>", false},
      {"1", "", "<>", false},
      {"1", "2", "<>", true},
      {"1,5", "1.5", "=", true},
      {"1", "1.0000000000001", "=", true},
      {"1", "1.0000000000001", "<", false},
      {"1", "1.0000000000001", ">=", true},
      {"3", "3", "<=", true},
      {"3", "3", "==", false},
      {"3", "3", " =", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareNumberText(c.a, c.b, c.op), c.expected) << c.a << c.op << c.b;
}

TEST(NumberText, EvaluateNumericCondition) {
  struct Case {
    const char* condition;
    const char* name;
    double value;
    bool expected;
  };
  // Names match without regard to ASCII case, and blanks around the parts are ignored. "<>" is not
  // evaluated as "not equal" here, unlike in CompareNumberText, so "Depth<>5" is false for 7. A
  // difference of 1e-10 already counts as unequal. A NaN value or a right side that is no number
  // gives false.
  const Case cases[] = {
      {"Depth>=5", "depth", 7, true},
      {"Depth>=5", "Depth", 5, true},
      {"Depth>=5", "Depth", 4, false},
      {"Depth<>5", "Depth", 7, false},
      {" Tiefe = 2,5 ", "TIEFE", 2.5, true},
      {"Tiefe=2,5", "Tiefe", 2.5000000001, false},
      {"Depth<5", "Depth", 4, true},
      {"Depth>5", "Depth", 5, false},
      {"Depth<=x", "Depth", 1, false},
      {"Depth 5", "Depth", 5, false},
      {"Höhe>1", "HÖHE", 2, false},  // ASCII case rule: "ö" does not match "Ö"
      {"Höhe>1", "Höhe", 2, true},
      {"Depth>=5", "Depth", kNaN, false},
      {"a<b=3", "a<b", 3, true},  // "=" is tried before "<"
  };
  for (const Case& c : cases)
    EXPECT_EQ(EvaluateNumericCondition(c.condition, c.name, c.value), c.expected) << c.condition;
}

TEST(NumberText, SplitNumberValuesCollectsNumericTokens) {
  std::array<std::string, kNumberValueCount> values;
  // The old contents show that the call clears the array even when it finds nothing. A text that
  // starts with a letter gives no tokens at all, although "x" further inside a text merely
  // separates them.
  values.fill("old");
  SplitNumberValues("x1;2", U'.', values, false);
  for (const std::string& value : values) EXPECT_EQ(value, "");

  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"1.5;-2E3 7", {"1.5", "-2E3", "7"}},
      {" 1 +2", {"1", "2"}},
      {"+1D-3x4", {"1D-3", "4"}},
      {";;5;", {"5"}},
      {"1e5", {"1", "5"}},  // lower-case "e" ends a token
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    // The array is not reset between rows, so tokens left over from a longer row would show up in
    // the empty places checked below.
    SplitNumberValues(text, U'.', values, false);
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(values[i], i < expected.size() ? expected[i] : "") << text << " [" << i << "]";
  }

  // In a long list the numbers must still arrive in order: the token "159" belongs at index 159.
  std::string many;
  for (int i = 0; i < 200; ++i) many += std::to_string(i) + ";";
  SplitNumberValues(many, U'.', values, false);
  EXPECT_EQ(values[0], "0");
  EXPECT_EQ(values[159], "159");
}

TEST_F(GermanLocale, SplitNumberValuesAtTheListSeparator) {
  std::array<std::string, kNumberValueCount> values;
  // With true as the last argument the text is cut only at the locale's list separator. Empty
  // fields then keep their place and fields that are no numbers are kept too, both trimmed,
  // whereas the other mode skips them.
  SplitNumberValues(" 1,5 ;;Höhe; ", U',', values, true);
  EXPECT_EQ(values[0], "1,5");
  EXPECT_EQ(values[1], "");
  EXPECT_EQ(values[2], "Höhe");
  EXPECT_EQ(values[3], "");
  EXPECT_EQ(values[4], "");

  std::string many;
  for (int i = 0; i < 170; ++i) many += std::to_string(i) + ";";
  SplitNumberValues(many, U',', values, true);
  EXPECT_EQ(values[159], "159");
}

TEST(NumberText, FormattedNumbersReadBack) {
  // None of these values needs more than 15 significant digits, so nothing is lost in the text. A
  // value such as 1.0 / 3 would come back only approximately.
  for (const double x : {0.1, -123.456, 1e-7, 98765.4321, 1e20, 3.14159265358979}) {
    EXPECT_DOUBLE_EQ(TextToFloatNaN(FloatToStrPoint(x)), x) << x;
    EXPECT_DOUBLE_EQ(StrToFloatPoint(FloatToStrExponentPoint(x)), x) << x;
  }
}
