// The checked formatter: placeholder rendering, character-based padding and the errors for
// placeholders that do not match their arguments.
#include "core/text/Format.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/text/ConvertError.h"

#include <gtest/gtest.h>

using namespace varnik;

namespace {

// The tests that expect an error leave Expected empty and never read it.
struct FormatCase {
  std::string Format;
  std::vector<FormatArg> Args;
  std::string Expected;
};

std::string Render(const FormatCase& c) { return FormatText(c.Format, c.Args); }

}  // namespace

TEST(FormatText, RendersIntegersAndTexts) {
  // A negative value under %u or %x wraps at 32 bits if it fits there, even when passed as a
  // 64-bit integer: -2147467259 gives 80004005. Only a value beyond that range, such as
  // -4294967296, takes 16 hex digits. Precision pads the digits with zeros and leaves the sign out
  // of the count, so -5 under %.3d is -005.
  const std::vector<FormatCase> cases = {
      {"Class %s not found.", {"ABC"}, "Class ABC not found."},
      {"%s und %s", {std::string("Äpfel"), std::string_view("Birnen")}, "Äpfel und Birnen"},
      {"%s/%s", {true, false}, "True/False"},
      {"%d", {42}, "42"},
      {"%d", {-7}, "-7"},
      {"%d", {std::numeric_limits<std::int64_t>::min()},
       "-9223372036854775808"},
      {"%d", {18446744073709551615ull}, "18446744073709551615"},
      {"%5d|%-5d|", {42, 42}, "   42|42   |"},
      {"%.3d %.3d", {5, -5}, "005 -005"},
      {"%u", {42u}, "42"},
      {"%u", {-1}, "4294967295"},
      {"%x", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x: %s", {std::int64_t{-2147467259}, "Unspecified"}, "80004005: Unspecified"},
      {"%x", {std::int64_t{-4294967296}}, "FFFFFFFF00000000"},
      {"%S-%D-%X", {"a", 1, 10}, "a-1-A"},
      {"100%% %d%%", {5}, "100% 5%"},
      {"%%d", {}, "%d"},
      {"", {1, 2}, ""},
      {"%d", {1, 2}, "1"},  // surplus arguments are ignored
      {"ohne Platzhalter", {}, "ohne Platzhalter"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Render(c), c.Expected) << c.Format;
}

TEST(FormatText, RendersFloatsInPointFormWhateverTheLocale) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Precision means decimals for %f and %n (two by default) but significant digits for %e and %g
  // (15 by default). A result that rounds to zero loses its sign. %g turns to an exponent when the
  // rounded integer part has more digits than the precision: 999.9 under %.3g becomes 1000 and
  // prints as 1E003, while 99.99 becomes 100 and still fits.
  const std::vector<FormatCase> cases = {
      {"%f", {3.14159}, "3.14"},
      {"%8.4f|", {3.14159}, "  3.1416|"},
      {"%-8.1f|", {-2.25}, "-2.3    |"},
      {"%.0f", {1234.7}, "1235"},
      {"%f", {-0.001}, "0.00"},
      {"%f %f %f", {nan, inf, -inf}, "NAN INF -INF"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {-1234.0}, "-1,234"},
      {"%.1n", {999.94}, "999.9"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.000123}, "-1.23E-004"},
      {"%.1e", {0.0}, "0E+000"},
      {"%g", {0.5}, "0.5"},
      {"%g", {123456.0}, "123456"},
      {"%g", {1.0 / 3}, "0.333333333333333"},
      {"%g", {0.0}, "0"},
      {"%g", {-0.00001}, "-0.00001"},
      {"%g", {0.000001}, "1E-006"},
      {"%g", {1e20}, "1E020"},
      {"%.3g", {1234.0}, "1.23E003"},
      {"%.3g", {999.9}, "1E003"},
      {"%.3g", {99.99}, "100"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Render(c), c.Expected) << c.Format;
}

// Exact ties round away from zero as shown numbers do elsewhere; values just below a tie
// in binary (0.15) round down.
TEST(FormatText, ExactTiesRoundAwayFromZero) {
  // Rounding can carry into a new digit, which moves the exponent (9.5 to one digit is 1E+001) or
  // adds a thousands separator (999.95 gives 1,000.0). -9.95 is stored slightly nearer to zero
  // than the tie and so gives -9.9.
  const std::vector<FormatCase> cases = {
      {"%.2f", {0.125}, "0.13"},      {"%.0f", {2.5}, "3"},          {"%.0f", {-0.5}, "-1"},
      {"%.0f", {-9.5}, "-10"},        {"%.1f", {0.15}, "0.1"},       {"%.1f", {0.25}, "0.3"},
      {"%.1n", {999.95}, "1,000.0"},  {"%.0n", {1500.5}, "1,501"},
      {"%.3e", {1.125}, "1.13E+000"}, {"%.1e", {9.5}, "1E+001"},     {"%.2e", {-9.95}, "-9.9E+000"},
      {"%.2g", {0.125}, "0.13"},      {"%.2g", {125.0}, "1.3E002"},  {"%.1g", {250.0}, "3E002"},
      {"%.3g", {99.95}, "100"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Render(c), c.Expected) << c.Format;
}

TEST(FormatText, WidthAndPrecisionCountCharactersNotBytes) {
  // "Müll" has four characters but five UTF-8 bytes, so width 6 must add two spaces, not one.
  // Precision cuts before width pads: "Übermaß" under %5.3s becomes "Übe" and then gets two
  // spaces.
  const std::vector<FormatCase> cases = {
      {"%-6s|", {"Müll"}, "Müll  |"},
      {"%7s|", {"Größe"}, "  Größe|"},
      {"%.2s|", {"Äpfel"}, "Äp|"},
      {"%5.3s|", {"Übermaß"}, "  Übe|"},
      {"%2s|", {"Größe"}, "Größe|"},  // a width below the length cuts nothing
      {"ä%dö", {1}, "ä1ö"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Render(c), c.Expected) << c.Format;
}

TEST(FormatText, MismatchedOrMalformedPlaceholdersRaiseConvertError) {
  // Argument types are not converted: %f refuses the integer 5 and %d refuses 2.5 and true. The
  // other cases lack an argument, end before the type letter, use an unknown letter or an argument
  // index, or ask for an excessive width.
  const std::vector<FormatCase> cases = {
      {"%d", {"abc"}, ""},   {"%d", {2.5}, ""},      {"%d", {true}, ""},
      {"%s", {5}, ""},       {"%s", {5.0}, ""},      {"%f", {5}, ""},
      {"%e", {"1"}, ""},     {"%x", {1.5}, ""},      {"%u", {"7"}, ""},
      {"%d", {}, ""},        {"%d %d", {1}, ""},     {"50%", {}, ""},
      {"%q", {1}, ""},       {"%5", {1}, ""},        {"%-", {1}, ""},
      {"%0:s", {"a"}, ""},   {"%99999d", {1}, ""},
  };
  for (const FormatCase& c : cases)
    EXPECT_THROW(Render(c), EConvertError) << c.Format;

  // EXPECT_THROW cannot look at the message, so the exception is caught by hand; FAIL is reached
  // only when nothing was thrown.
  try {
    FormatText("Wert %d", {"x"});
    FAIL() << "no error raised";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Format 'Wert %d' invalid or incompatible with argument");
  }
}
