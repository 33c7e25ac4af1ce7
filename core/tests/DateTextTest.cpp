// The calendar, the dotted date form, the program date order with the locale-order texts,
// and the date-time tools.
#include "core/text/DateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/text/ConvertError.h"
#include "core/text/LocaleSettings.h"

using namespace varnik;

namespace {

// Encoding results start from NaN because NaN equals nothing, itself included: a result that was
// not written cannot pass a later EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Encodes a date that the test takes to be valid. EXPECT_TRUE does not stop the test, so after a
// failed encode the NaN goes back to the caller and makes its comparison fail too.
double Date(int year, int month, int day) {
  double date = kNaN;
  EXPECT_TRUE(TryEncodeDate(year, month, day, date)) << year << "-" << month << "-" << day;
  return date;
}

double DateTime(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0) {
  // As in Date, NaN marks a value that was not encoded. The braces below fill the parts by
  // position, from year down to milliseconds.
  double dateTime = kNaN;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second, ms}, dateTime));
  return dateTime;
}

// Every test starts with the default settings and the initial program date format, and
// leaves them so.
class DateTextTest : public ::testing::Test {
 protected:
  // The settings outlive a single test, so the defaults go in before and after each one. The
  // default short date format fills all three places of the program date order, which wipes out
  // any order left behind.
  void SetUp() override { UseLocale(LocaleSettings{}); }
  void TearDown() override { UseLocale(LocaleSettings{}); }

  // Installs settings and derives the program date order from them, as the start-up does.
  static void UseLocale(const LocaleSettings& settings) {
    // The order of these two calls matters: the program date order is derived from the installed
    // settings, so deriving it first would use the previous locale.
    InstallLocaleSettings(settings);
    InitProgramDateFormat();
  }
  // Starts from default settings and changes two fields, so a time separator or time format set
  // earlier in the same test is back to its default after this call.
  static void UseLocale(char32_t dateSeparator, const std::string& shortDateFormat) {
    LocaleSettings settings;
    settings.DateSeparator = dateSeparator;
    settings.ShortDateFormat = shortDateFormat;
    UseLocale(settings);
  }
};

// ---- Calendar ----

TEST_F(DateTextTest, DayNumbersCountFromThe30thOfDecember1899) {
  struct Case {
    int Year, Month, Day;
    double Expected;
  };
  // 1900 can be counted by hand: 1 January is 2, so 31 January is 32 and 28 February is 32 + 28 =
  // 60. The values for 01.01.0001 and 31.12.9999 are the ends of the valid range that later tests
  // use.
  const std::vector<Case> cases = {
      {1899, 12, 30, 0},        {1899, 12, 31, 1},      {1900, 1, 1, 2},
      {1899, 12, 29, -1},       {1900, 2, 28, 60},      {1900, 3, 1, 61},
      {2000, 2, 29, 36585},     {2020, 3, 15, 43905},   {1, 1, 1, -693593},
      {9999, 12, 31, 2958465},  {1600, 3, 1, -109511},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that the number from the case before cannot stand in for a missing
    // result.
    double date = kNaN;
    ASSERT_TRUE(TryEncodeDate(c.Year, c.Month, c.Day, date)) << c.Year << "-" << c.Month;
    EXPECT_EQ(date, c.Expected) << c.Year << "-" << c.Month << "-" << c.Day;
  }
}

// 1900 is no leap year: there is no 29.02.1900, day 60 is 28.02.1900 and day 61 01.03.1900.
TEST_F(DateTextTest, ImpossibleDatesDoNotEncode) {
  struct Case {
    int Year, Month, Day;
    bool Valid;
  };
  // Century years are leap years only when 400 divides them: 1600 and 2000 have a 29 February,
  // 1900 and 2100 do not. The other rows step just outside the month, day and year ranges.
  const std::vector<Case> cases = {
      {1900, 2, 29, false}, {2100, 2, 29, false}, {2000, 2, 29, true}, {2024, 2, 29, true},
      {1600, 2, 29, true},  {2023, 2, 29, false}, {2020, 4, 31, false}, {2020, 1, 0, false},
      {2020, 0, 1, false},  {2020, 13, 1, false}, {0, 1, 1, false},    {10000, 1, 1, false},
      {-5, 1, 1, false},    {2020, 12, 31, true},
  };
  for (const Case& c : cases) {
    // An arbitrary number that no case expects as its result. It must still be there after a
    // failed encode, because callers such as Date rely on the output staying untouched on failure.
    double date = 123;
    EXPECT_EQ(TryEncodeDate(c.Year, c.Month, c.Day, date), c.Valid)
        << c.Year << "-" << c.Month << "-" << c.Day;
    if (!c.Valid) {
      EXPECT_EQ(date, 123);
    }
  }
  EXPECT_EQ(DateToDottedText(60), "28.02.1900");
  EXPECT_EQ(DateToDottedText(61), "01.03.1900");
}

TEST_F(DateTextTest, EveryDayDecodesToTheDateThatEncodesIt) {
  TDateTimeParts parts;
  // Starts at the first valid day. As 97 is no multiple of 7 and fits no month length, the samples
  // fall on changing weekdays and days of the month. The last one is 2958457, eight days before
  // the end of the range.
  for (int day = -693593; day <= 2958465; day += 97) {
    ASSERT_TRUE(TryDecodeDateTime(day, parts)) << day;
    EXPECT_EQ(Date(parts.Year, parts.Month, parts.Day), day);
  }
  // Day by day across the turn of 1899/1900 and two leap days.
  for (double day = -400; day <= 800; ++day) {
    ASSERT_TRUE(TryDecodeDateTime(day, parts));
    EXPECT_EQ(Date(parts.Year, parts.Month, parts.Day), day);
  }
  // Weekdays run from 1 for Sunday to 7 for Saturday. Day 0 is a Saturday, and 43905 is 6272 full
  // weeks plus 1 day, hence a Sunday.
  ASSERT_TRUE(TryDecodeDateTime(Date(2020, 3, 15), parts));
  EXPECT_EQ(parts.DayOfWeek, 1);  // a Sunday
  ASSERT_TRUE(TryDecodeDateTime(0, parts));
  EXPECT_EQ(parts.DayOfWeek, 7);  // a Saturday
}

TEST_F(DateTextTest, ValuesThatCannotBeDatesDoNotDecode) {
  TDateTimeParts parts;
  // 2958466 and -693594 lie one day outside the range on either side. 1e300 is finite but far too
  // large for an integer day number, so the range has to be checked before any conversion to one.
  for (const double value : {kNaN, kInf, -kInf, 1e300, -1e300, 2958466.0, -693594.0})
    EXPECT_FALSE(TryDecodeDateTime(value, parts)) << value;
  // The limits apply to the whole part: noon on the last day and noon on the first day still
  // decode, although both values lie beyond the plain day numbers at the ends.
  EXPECT_TRUE(TryDecodeDateTime(2958465.5, parts));
  EXPECT_TRUE(TryDecodeDateTime(-693593.5, parts));
}

// Before day 0 the fraction is the time of day counted away from zero.
TEST_F(DateTextTest, DaysBeforeDayZeroCarryTheTimeAsNegativeFraction) {
  // 06:00 is a quarter of a day and is subtracted on negative days: -1 - 0.25 = -1.25. Adding it
  // would give -0.75, which has the whole part 0 and so belongs to 30.12.1899. Quarters are exact
  // in binary, so plain equality is fine.
  EXPECT_EQ(DateTime(1899, 12, 29, 6, 0), -1.25);
  EXPECT_EQ(DateTime(1899, 12, 28, 18, 0), -2.75);
  EXPECT_EQ(DateTime(1899, 12, 30, 12, 0), 0.5);
  // The time goes in as a positive fraction; the function turns its sign to match the day.
  EXPECT_EQ(CombineDateAndTime(-1, 0.25), -1.25);
  EXPECT_EQ(DateTimeToDottedTextMs(-1.25), "29.12.1899 06:00:00:000");
  // -0.5 has the whole part 0: the day is 30.12.1899, like 0.5.
  EXPECT_EQ(DateTimeToDottedTextMs(-0.5), "30.12.1899 12:00:00:000");
  // The largest time on the first valid day brings the value close to -693594, which would no
  // longer decode. The whole part must still be read as -693593.
  EXPECT_EQ(DateTimeToDottedTextMs(DateTime(1, 1, 1, 23, 59, 59, 999)),
            "01.01.0001 23:59:59:999");
}

TEST_F(DateTextTest, TimesRoundToTheMillisecondAndCarryIntoTheNextDay) {
  const double day = Date(2020, 3, 15);
  // One millisecond as a fraction of a day. Doubles near 43905 are about 0.0006 ms apart, so
  // offsets of 0.4 and 0.6 ms stay clearly on their side of the rounding point.
  const double ms = 1.0 / 86400000;
  struct Case {
    double Value;
    const char* Expected;
  };
  // The last row starts on day -1, 0.4 ms before midnight, and rounds up to day 0. The expected
  // text is 30.12.1899 and not empty: the dotted writers treat a value of exactly 0 as missing,
  // not one that rounds to day 0.
  const std::vector<Case> cases = {
      {day + 0.4 * ms, "15.03.2020 00:00:00:000"},
      {day + 0.6 * ms, "15.03.2020 00:00:00:001"},
      {day + (86400000 - 1.4) * ms, "15.03.2020 23:59:59:999"},
      {day + (86400000 - 0.4) * ms, "16.03.2020 00:00:00:000"},
      {Date(2020, 12, 31) + (86400000 - 0.4) * ms, "01.01.2021 00:00:00:000"},
      {-1 - (86400000 - 0.4) * ms, "30.12.1899 00:00:00:000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTimeToDottedTextMs(c.Value), c.Expected);
    // The date alone must carry in the same way as date and time together. Otherwise a date and a
    // time written separately could read 15.03.2020 and 00:00, a whole day too early.
    EXPECT_EQ(DateToDottedText(c.Value), std::string(c.Expected).substr(0, 10));
  }
  // The time writers have no date to carry into, so the text simply wraps to midnight.
  EXPECT_EQ(TimeToTextHMSZ(day + (86400000 - 0.4) * ms), "00:00:00:000");
  EXPECT_EQ(TimeToTextHM(day + (86400000 - 0.4) * ms), "00:00");
  EXPECT_EQ(DateTimeToLocalOrderText(day + (86400000 - 0.4) * ms), "16.03.2020 00:00");
  // The last millisecond of 9999 cannot carry further.
  EXPECT_EQ(DateTimeToDottedTextMs(Date(9999, 12, 31) + (86400000 - 0.4) * ms), "");
}

// ---- The dotted writers ----

TEST_F(DateTextTest, DottedWritersGiveTheFixedFormsAndEmptyForMissingDates) {
  // Month parts, hour, minute, second and milliseconds are chosen with leading zeros, so lost
  // padding shows up: 45 ms must become 045.
  const double value = DateTime(2020, 3, 1, 8, 5, 7, 45);
  EXPECT_EQ(DateToDottedText(value), "01.03.2020");
  EXPECT_EQ(DateTimeToDottedTextMs(value), "01.03.2020 08:05:07:045");
  EXPECT_EQ(DateTimeToDottedTextHM(value), "01.03.2020 08:05");
  EXPECT_EQ(TimeToTextHMSZ(value), "08:05:07:045");
  EXPECT_EQ(DateTimeToTimeTextHMSZ(value), "08:05:07:045");
  // Seconds are cut off, not rounded: 08:05:59:999 stays 08:05. Only the rounding to a full
  // millisecond, as in the test above, can move the minute.
  EXPECT_EQ(TimeToTextHM(DateTime(2020, 3, 1, 8, 5, 59, 999)), "08:05");
  EXPECT_EQ(DateToDottedText(Date(12, 1, 2)), "02.01.0012");

  // Zero counts as missing here because DottedTextToDate gives 0 for empty or invalid text, so
  // such a date is written back as empty.
  for (const double missing : {0.0, kNaN, kInf, -kInf, 1e300, -1e300}) {
    EXPECT_EQ(DateToDottedText(missing), "") << missing;
    EXPECT_EQ(DateTimeToDottedTextMs(missing), "") << missing;
    EXPECT_EQ(DateTimeToDottedTextHM(missing), "") << missing;
  }
  EXPECT_EQ(TimeToTextHMSZ(kNaN), "");
  EXPECT_EQ(TimeToTextHM(kNaN), "");
  // For a time, 0 is a real value, midnight, and is written out. The two HMSZ writers differ on
  // NaN: TimeToTextHMSZ gives empty text, DateTimeToTimeTextHMSZ gives midnight. A finite value
  // out of range also gives midnight.
  EXPECT_EQ(TimeToTextHMSZ(0), "00:00:00:000");
  EXPECT_EQ(DateTimeToTimeTextHMSZ(kNaN), "00:00:00:000");
  EXPECT_EQ(TimeToTextHMSZ(1e300), "00:00:00:000");
}

// ---- The dotted readers ----

TEST_F(DateTextTest, DottedTextToDateReadsFixedPositionsAndGivesZeroWhenInvalid) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // The day is read from characters 1 and 2, the month from 4 and 5, the year from 7 to 10. In
  // "1ä.03.2020" the ä takes two bytes in UTF-8, so counting bytes would shift month and year. A
  // leading space is no digit, so " 5" is not a day.
  const std::vector<Case> cases = {
      {"15.03.2020", Date(2020, 3, 15)},
      {"15/03/2020", Date(2020, 3, 15)},           // separators are not looked at
      {"15.03.2020 08:05", Date(2020, 3, 15)},     // the time is not part of it
      {"1..03.2020", Date(2020, 3, 1)},            // leading digits of "1."
      {"1ä.03.2020", Date(2020, 3, 1)},            // positions are characters
      {"29.02.2000", Date(2000, 2, 29)},
      {"31.02.2020", 0},
      {"29.02.1900", 0},
      {"", 0},
      {"15.03", 0},
      {" 5.03.2020", 0},
      {"ab.cd.efgh", 0},
      {"99999999999999999999", 0},
      {"00.00.0000", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DottedTextToDate(c.Text), c.Expected) << c.Text;
}

TEST_F(DateTextTest, DottedTextToDateTimeReadsTheTimePartsAndRaisesForInvalidParts) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // Time parts that are absent or unreadable count as 0, so "08" alone means 08:00. The date part
  // gets no such leniency unless the whole text is empty.
  const std::vector<Case> cases = {
      {"15.03.2020 08:05", DateTime(2020, 3, 15, 8, 5)},
      {"15.03.2020 08:05:07:123", DateTime(2020, 3, 15, 8, 5, 7, 123)},
      {"15.03.2020 08", DateTime(2020, 3, 15, 8, 0)},
      {"15.03.2020", Date(2020, 3, 15)},
      {"15.03.2020 xx:yy", Date(2020, 3, 15)},  // unreadable parts count 0
      {"29.12.1899 06:00", -1.25},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DottedTextToDateTime(c.Text), c.Expected) << c.Text;

  // Unlike DottedTextToDate, which answers 0, this reader raises for a bad date. "-1" is readable
  // as a number and therefore out of range, whereas "xx" above is unreadable and counts as 0.
  for (const char* invalid : {"31.02.2020", "15.13.2020", "00.03.2020", "15.03.2020 24:00",
                              "15.03.2020 12:60", "15.03.2020 -1:00", "hello", "15.03"}) {
    EXPECT_THROW(DottedTextToDateTime(invalid), EConvertError) << invalid;
  }
}

TEST_F(DateTextTest, TextToTimeHMSZReadsFixedPositions) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // 30.12.1899 is day 0, so the expected values are pure fractions of a day: 08:30 is 510 / 1440.
  const std::vector<Case> cases = {
      {"08:30", DateTime(1899, 12, 30, 8, 30)},
      {"08:30:15:250", DateTime(1899, 12, 30, 8, 30, 15, 250)},
      {"23:59:59:999", DateTime(1899, 12, 30, 23, 59, 59, 999)},
      {"ab:cd", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToTimeHMSZ(c.Text), c.Expected) << c.Text;
  for (const char* invalid : {"24:00", "12:60", "12:00:60", "-1:00"})
    EXPECT_THROW(TextToTimeHMSZ(invalid), EConvertError) << invalid;
}

TEST_F(DateTextTest, ValidatorsOfTheDottedDateForms) {
  struct Case {
    const char* Text;
    bool Date;      // IsDottedDateText
    bool DateTime;  // IsDottedDateTimeText
  };
  // The two checks differ on purpose in these rows: the date check trims blanks and allows short
  // days, months and years, while the date-time check works by position. A leading blank shifts
  // those positions, and an hour needs two digits.
  const std::vector<Case> cases = {
      {"", true, true},
      {"15.03.2020", true, true},
      {"1.3.2020", true, true},
      {"15.03.20", true, true},
      {" 15.03.2020 ", true, false},
      {"31.02.2020", false, false},
      {"29.02.1900", false, false},
      {"15/03/2020", false, false},
      {"15.03", false, false},
      {"15.03.2020.", false, true},  // the date-time check reads the first 10 only
      {"15.03.2020 08:30", false, true},
      {"15.03.2020 08:30:15:999", false, true},
      {"15.03.2020 8:30", false, false},
      {"15.03.2020 24:00", false, false},
      {"31.02.2020 08:30", false, false},
      {"99999999999999999999", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDottedDateText(c.Text), c.Date) << c.Text;
    EXPECT_EQ(IsDottedDateTimeText(c.Text), c.DateTime) << c.Text;
  }
}

TEST_F(DateTextTest, IsTimeTextHMSZWantsTwoDigitHoursAndMinutes) {
  struct Case {
    const char* Text;
    bool Expected;
  };
  // The check is stricter than the reader: TextToTimeHMSZ turns "ab:cd" into 0 without raising, so
  // only this check tells unreadable text from a real midnight. Empty text passes as a time not
  // entered.
  const std::vector<Case> cases = {
      {"", true},          {"08:30", true},         {"8:30", false},
      {"24:00", false},    {"23:59", true},         {"08:30:15", true},
      {"08:30:15:999", true}, {"08:30:60", false},  {"08:60", false},
      {"08:30:ab", false}, {"08:3x", false},        {"08:30:15:abc", false},
      {"-1:30", false},    {"08", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTimeTextHMSZ(c.Text), c.Expected) << c.Text;
}

TEST_F(DateTextTest, IsDottedTimeTextWantsColonsAndDigitsAtFixedPlaces) {
  struct Case {
    const char* Text;
    bool Expected;
  };
  // Each optional part must be complete: two digits for seconds, three for milliseconds, with a
  // colon before each. A trailing colon or blank fails as well.
  const std::vector<Case> cases = {
      {"", true},           {"00:00", true},         {"23:59:59", true},      {"23:59:59:999", true},
      {"23:60", false},     {"1:30", false},         {"10:30:", false},       {"10:30:15:25", false},
      {"10x30", false},     {"10:30:15.250", false}, {"ab:cd", false},        {"10:30 ", false},
      {"10:30:5", false},   {"24:00", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDottedTimeText(c.Text), c.Expected) << c.Text;
}

// The validator reads the dotted form whatever the locale's date settings are.
TEST_F(DateTextTest, IsDottedDateTextIgnoresTheLocaleDateSettings) {
  // A month-first locale with another separator, so a check that leaned on the locale would swap
  // both answers below.
  UseLocale(U'/', "M/d/yyyy");
  EXPECT_TRUE(IsDottedDateText("15.03.2020"));
  EXPECT_FALSE(IsDottedDateText("03/15/2020"));
  // Guards against a validator that switches the installed settings for its own reading and does
  // not put them back.
  EXPECT_EQ(CurrentLocaleSettings().ShortDateFormat, "M/d/yyyy");
}

// ---- Program date order ----

TEST_F(DateTextTest, ProgramDateOrderFollowsTheShortDateFormat) {
  EXPECT_EQ(ProgramDateFormat(), "DD/MM/YYYY");
  using P = TDatePart;
  struct Case {
    const char* Format;
    TDatePartOrder Order;
    const char* ProgramFormat;
  };
  const std::vector<Case> cases = {
      {"dd.MM.yyyy", {P::Day, P::Month, P::Year}, "DD/MM/YYYY"},
      {"M/d/yyyy", {P::Month, P::Day, P::Year}, "MM/DD/YYYY"},
      {"yyyy-MM-dd", {P::Year, P::Month, P::Day}, "YYYY/MM/DD"},
      {"d. MMMM yyyy", {P::Day, P::Month, P::Year}, "DD/MM/YYYY"},
      // Only one entry filled: the others keep their values (day, month, year before).
      {"yyyy", {P::Year, P::Month, P::Year}, "YYYY/MM/YYYY"},
  };
  for (const Case& c : cases) {
    // Places that a format does not fill keep their old values, so without this reset a case would
    // depend on the one before. With it, "yyyy" overwrites the first place of day, month, year and
    // gives year, month, year.
    UseLocale(LocaleSettings{});  // back to day, month, year
    // The separator is a dot here, yet the expected program formats contain slashes: the program
    // format does not take over the locale's separator.
    UseLocale(U'.', c.Format);
    EXPECT_EQ(ProgramDateOrder(), c.Order) << c.Format;
    EXPECT_EQ(ProgramDateFormat(), c.ProgramFormat) << c.Format;
  }
}

TEST_F(DateTextTest, TheProgramDateFormatBecomesTheShortDateFormat) {
  UseLocale(U'/', "M/d/yyyy");
  // Replaces the short date format by the padded program format and leaves the separator alone.
  InstallProgramDateFormatAsShortDateFormat();
  EXPECT_EQ(CurrentLocaleSettings().ShortDateFormat, "MM/DD/YYYY");
  EXPECT_EQ(CurrentLocaleSettings().DateSeparator, U'/');
  // Deriving the order again from the installed program format must give the same format, so
  // repeating the step does no harm. It also shows that upper-case letters are understood.
  InitProgramDateFormat();
  EXPECT_EQ(ProgramDateFormat(), "MM/DD/YYYY");
}

// ---- Locale-order texts ----

TEST_F(DateTextTest, LocaleOrderTextsFollowTheProgramDateOrderAndSeparator) {
  const double value = DateTime(2020, 3, 15, 8, 5, 7);
  struct Case {
    char32_t Separator;
    const char* Format;
    const char* Date;
    const char* DateTime;
  };
  // Only order and separator come from the locale. "M/d/yyyy" asks for an unpadded month, but the
  // text is 03/15/2020, because LocalOrderTextToDate reads fixed positions and needs the padding.
  const std::vector<Case> cases = {
      {U'.', "dd.MM.yyyy", "15.03.2020", "15.03.2020 08:05"},
      {U'/', "M/d/yyyy", "03/15/2020", "03/15/2020 08:05"},
      {U'-', "yyyy-MM-dd", "2020-03-15", "2020-03-15 08:05"},
  };
  for (const Case& c : cases) {
    UseLocale(c.Separator, c.Format);
    EXPECT_EQ(DateToLocalOrderText(value), c.Date) << c.Format;
    EXPECT_EQ(DateTimeToLocalOrderText(value), c.DateTime) << c.Format;
    EXPECT_EQ(DottedDateToLocalText("15.03.2020"), c.Date) << c.Format;
    // Any separator fits the fixed positions.
    EXPECT_EQ(LocalOrderTextToDate(c.Date), Date(2020, 3, 15)) << c.Format;
    EXPECT_EQ(LocalDateTextToDotted(c.Date), "15.03.2020") << c.Format;
  }
  // The last case left the year first. The blank text below is expected in the default order, two,
  // two and four blanks between dots, which keeps the width of ten characters.
  UseLocale(LocaleSettings{});
  EXPECT_EQ(DateToLocalOrderText(kNaN), "  .  .    ");
  EXPECT_EQ(DateToLocalOrderText(1e300), "  .  .    ");
}

TEST_F(DateTextTest, DottedToLocalTexts) {
  // Empty text stays empty here, while the Raw variant reads it as day 0 and writes that day. Text
  // that is invalid but not empty ends at day 0 in both senses of the reader, hence 30.12.1899 for
  // 31.02.2020.
  EXPECT_EQ(DottedDateToLocalText(""), "");
  EXPECT_EQ(DottedDateToLocalTextRaw(""), "30.12.1899");
  EXPECT_EQ(DottedDateToLocalText("31.02.2020"), "30.12.1899");
  // The flag decides whether seconds are written; milliseconds are dropped either way.
  EXPECT_EQ(DottedDateTimeToLocalText("15.03.2020 08:05:07:000", true), "15.03.2020 08:05:07");
  EXPECT_EQ(DottedDateTimeToLocalText("15.03.2020 08:05:07:000", false), "15.03.2020 08:05");
  EXPECT_THROW(DottedDateTimeToLocalText("31.02.2020 08:05", true), EConvertError);

  LocaleSettings settings;
  settings.DateSeparator = U'/';
  settings.ShortDateFormat = "M/d/yyyy";
  // The colons in the long time format stand for the time separator, so "h:nn:ss" with a dot gives
  // 8.05.07. The single h leaves the hour unpadded, while the date part keeps its padding.
  settings.TimeSeparator = U'.';
  settings.LongTimeFormat = "h:nn:ss";
  UseLocale(settings);
  EXPECT_EQ(DottedDateTimeToLocalText("15.03.2020 08:05:07", true), "03/15/2020 8.05.07");
}

TEST_F(DateTextTest, LocalTextsToDottedForms) {
  struct Case {
    const char* Text;
    double Date;           // LocalOrderTextToDate
    const char* Dotted;    // LocalDateTextToDotted and ...Raw
    const char* DateTime;  // LocalDateTimeTextToDotted
  };
  // A time that cannot be read or is out of range, such as 25:00, is dropped and the date is kept.
  // An invalid date gives empty text even when the time is good. A readable time is completed to
  // milliseconds.
  const std::vector<Case> cases = {
      {"15.03.2020", Date(2020, 3, 15), "15.03.2020", "15.03.2020"},
      {"15.03.2020 08:05", Date(2020, 3, 15), "15.03.2020", "15.03.2020 08:05:00:000"},
      {"15.03.2020 8:05:30", Date(2020, 3, 15), "15.03.2020", "15.03.2020 08:05:30:000"},
      {"15.03.2020 bogus", Date(2020, 3, 15), "15.03.2020", "15.03.2020"},
      {"15.03.2020 25:00", Date(2020, 3, 15), "15.03.2020", "15.03.2020"},
      {"31.02.2020 08:05", 0, "", ""},
      {"1.3.2020", 0, "", ""},  // fixed positions: the month is read from ".2"
      {"", 0, "", ""},
      {"xx", 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalOrderTextToDate(c.Text), c.Date) << c.Text;
    EXPECT_EQ(LocalDateTextToDottedRaw(c.Text), c.Dotted) << c.Text;
    EXPECT_EQ(LocalDateTextToDotted(c.Text), c.Dotted) << c.Text;
    EXPECT_EQ(LocalDateTimeTextToDotted(c.Text), c.DateTime) << c.Text;
  }
}

// ---- Normalising typed dates ----

TEST_F(DateTextTest, NormalizeDateTextAcceptsDotsSlashesAndDashes) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // Unlike the fixed-position readers, this one accepts unpadded parts and a two-digit year. Text
  // that is no valid date comes back unchanged, so what the user typed is not lost.
  const std::vector<Case> dayFirst = {
      {"15.03.2020", "15.03.2020"}, {"1.3.2020", "01.03.2020"}, {"15/03/2020", "15.03.2020"},
      {"15-03-2020", "15.03.2020"}, {"1.3.20", "01.03.2020"},   {"31.02.2020", "31.02.2020"},
      {"abc", "abc"},               {"", ""},                   {"15.03", "15.03"},
      {"30.12.1899", ""},  // day 0 is the missing date of the dotted writer
  };
  for (const Case& c : dayFirst) EXPECT_EQ(NormalizeDateText(c.Text), c.Expected) << c.Text;

  // A month-first locale with "/": the locale's own separator works as well as the others.
  UseLocale(U'/', "M/d/yyyy");
  // Dots do not mean day first here: the locale's order applies to each separator, so 03.15.2020
  // is 15 March. 15.03.2020 would need a month 15, is therefore no date in this order, and stays
  // as typed.
  const std::vector<Case> monthFirst = {
      {"03/15/2020", "15.03.2020"}, {"3/15/2020", "15.03.2020"}, {"03.15.2020", "15.03.2020"},
      {"03-15-2020", "15.03.2020"}, {"15.03.2020", "15.03.2020"},  // not month-first: unchanged
      {"13/15/2020", "13/15/2020"},
  };
  for (const Case& c : monthFirst) EXPECT_EQ(NormalizeDateText(c.Text), c.Expected) << c.Text;
}

TEST_F(DateTextTest, NormalizeDateTimeTextKeepsTheTimePart) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // The text is split at the blank and only the date part is normalised. With nothing after the
  // blank, the blank goes too; with no valid date, the whole text stays as it was.
  const std::vector<Case> cases = {
      {"1.3.2020 08:00", "01.03.2020 08:00"},
      {"1.3.2020 ", "01.03.2020"},
      {"1.3.2020", "01.03.2020"},
      {"x y z", "x y z"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeDateTimeText(c.Text), c.Expected) << c.Text;
}

// ---- Date-time tools ----

TEST_F(DateTextTest, CompactDatesGetDotsAndTheCentury) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // Two-digit years 00 to 20 belong to 2000 and later, 21 to 99 to the 1900s: 010120 gives 2020,
  // 010121 gives 1921. The century is added only to two digits; "ab", "2" or an empty rest is
  // passed on. Positions count characters, as the ä row shows.
  const std::vector<Case> cases = {
      {"150320", "15.03.2020"},   {"010199", "01.01.1999"}, {"010100", "01.01.2000"},
      {"010119", "01.01.2019"},   {"010120", "01.01.2020"}, {"010121", "01.01.1921"},
      {"15032020", "15.03.2020"},
      {"0101ab", "01.01.ab"},     {"01012", "01.01.2"},     {"12", "12.."},
      {"", ".."},                 {"ä1ö2ü3", "ä1.ö2.ü3"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompactDateToDotted(c.Text), c.Expected) << c.Text;
}

TEST_F(DateTextTest, SortTextsTakeTheFixedPositions) {
  // Year, month and day in this order make plain text comparison sort by time. A missing time
  // counts as 00:00, and a missing date leaves a text starting with a blank, which sorts before
  // the digits.
  EXPECT_EQ(DottedDateToSortText("15.03.2020", ""), "20200315 00:00");
  EXPECT_EQ(DottedDateToSortText("15.03.2020", "08:05"), "20200315 08:05");
  EXPECT_EQ(DottedDateToSortText("", ""), " 00:00");
}

TEST_F(DateTextTest, TruncateToMinutesDropsSecondsAndMilliseconds) {
  EXPECT_EQ(TruncateToMinutes(DateTime(2020, 3, 15, 8, 5, 59, 999)), DateTime(2020, 3, 15, 8, 5));
  // On a negative day the dropped seconds move the value towards zero, not down: 06:01:30 must
  // become 06:01. Rounding the raw number down would land on a later time of that day.
  EXPECT_EQ(TruncateToMinutes(DateTime(1899, 12, 29, 6, 1, 30)), DateTime(1899, 12, 29, 6, 1));
  EXPECT_EQ(TruncateToMinutes(Date(2020, 3, 15)), Date(2020, 3, 15));
  // NaN has to be tested with isnan, since EXPECT_EQ would fail even for the right result. Values
  // out of range come back unchanged.
  EXPECT_TRUE(std::isnan(TruncateToMinutes(kNaN)));
  EXPECT_EQ(TruncateToMinutes(1e300), 1e300);
}

TEST_F(DateTextTest, AddTimeTextHMAddsAValidTimeOnly) {
  const double day = Date(2020, 3, 15);
  struct Case {
    double Date;
    const char* Text;
    double Expected;
  };
  // Only hours and minutes are added, so 23:59:30 counts as 23:59. An invalid or empty time leaves
  // the date as it is. On day -1 the time is subtracted: -1 - 0.25 = -1.25.
  const std::vector<Case> cases = {
      {day, "08:05", DateTime(2020, 3, 15, 8, 5)},
      {day, "23:59:30", DateTime(2020, 3, 15, 23, 59)},
      {day, "8:05", day},
      {day, "24:00", day},
      {day, "", day},
      {-1, "06:00", -1.25},
  };
  for (const Case& c : cases) EXPECT_EQ(AddTimeTextHM(c.Date, c.Text), c.Expected) << c.Text;
}

TEST_F(DateTextTest, YearMonthFromStartMonth) {
  const double day = Date(2020, 3, 15);
  struct Case {
    double Value;
    int StartMonth, Year, Month;
  };
  // The year is the one in which the twelve-month period starts, and months count from its start
  // month. With start month 11, November 2019 is month 1, so March 2020 is month 5 of 2019; with 4
  // it is month 12 of 2019.
  const std::vector<Case> cases = {
      {day, 11, 2019, 5}, {day, 1, 2020, 3},  {day, 3, 2020, 1},
      {day, 4, 2019, 12}, {kNaN, 1, 0, 0},    {Date(2020, 12, 31), 11, 2020, 2},
  };
  for (const Case& c : cases) {
    // Neither number is an expected result, so the NaN row shows that both outputs are really set
    // to 0 and not just left alone.
    int year = -1;
    int month = -1;
    YearMonthFromStartMonth(c.Value, c.StartMonth, year, month);
    EXPECT_EQ(year, c.Year) << c.StartMonth;
    EXPECT_EQ(month, c.Month) << c.StartMonth;
  }
}

TEST_F(DateTextTest, SecondsToDurationText) {
  struct Case {
    std::int64_t Seconds;
    const char* Expected;
  };
  // Units with a count of 0 are left out and each one written has a leading blank: 3725 = 3600 + 2
  // * 60 + 5. Zero and negative durations give empty text. The last row needs 64 bits and shows
  // that days are not grouped further.
  const std::vector<Case> cases = {
      {3725, " 1h 2min 5s"}, {86400, " 1d"},           {0, ""},
      {-5, ""},              {90061, " 1d 1h 1min 1s"}, {59, " 59s"},
      {3600, " 1h"},         {8640000000000, " 100000000d"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecondsToDurationText(c.Seconds), c.Expected) << c.Seconds;
}

// ---- Round trips ----

TEST_F(DateTextTest, DateTimesRoundTripThroughTheDottedAndLocaleForms) {
  // The values are whole milliseconds, the finest step the dotted form holds, so the text loses
  // nothing and the value read back can be compared for exact equality.
  const std::vector<double> values = {
      DateTime(2020, 3, 15, 8, 5, 7, 45), DateTime(1900, 2, 28, 23, 59, 59, 999),
      DateTime(1900, 3, 1, 0, 0, 0, 1),   DateTime(2000, 2, 29, 12, 0),
      DateTime(1899, 12, 29, 6, 30),      DateTime(1600, 2, 29, 1, 2, 3, 4),
      DateTime(1, 1, 1, 0, 0, 0, 1),      DateTime(9999, 12, 31, 23, 59, 59, 999),
      DateTime(1899, 12, 30, 0, 0, 0, 1),
  };
  const std::vector<std::pair<char32_t, const char*>> locales = {
      {U'.', "dd.MM.yyyy"}, {U'/', "M/d/yyyy"}, {U'-', "yyyy-MM-dd"}};
  for (const double value : values) {
    const std::string dotted = DateTimeToDottedTextMs(value);
    EXPECT_EQ(DottedTextToDateTime(dotted), value) << dotted;
    // trunc, not floor, gives the day: 29.12.1899 06:30 is about -1.27 and belongs to day -1,
    // while floor would give -2.
    EXPECT_EQ(DottedTextToDate(dotted), std::trunc(value)) << dotted;
    EXPECT_TRUE(IsDottedDateTimeText(dotted)) << dotted;
    for (const auto& [separator, format] : locales) {
      UseLocale(separator, format);
      EXPECT_EQ(LocalOrderTextToDate(DateToLocalOrderText(value)), std::trunc(value))
          << dotted << " " << format;
      // 30.12.1899 is left out because NormalizeDateText gives empty text for day 0, so that date
      // cannot come back.
      if (std::trunc(value) != 0) {
        EXPECT_EQ(NormalizeDateText(DottedDateToLocalText(dotted)), dotted.substr(0, 10))
            << dotted << " " << format;
      }
    }
    // Puts the default locale back, so that the dotted checks of the next value do not run under
    // the last locale of the inner loop.
    UseLocale(LocaleSettings{});
  }
}

}  // namespace
