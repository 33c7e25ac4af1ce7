// The date-time pattern language, format conversions, the compact and log forms, ISO 8601,
// and round trips of dates through every form.
#include "core/text/DateFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/text/ConvertError.h"
#include "core/text/DateNames.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"

using namespace varnik;

namespace {

// Marks "no date" in the tables and pre-fills output variables. NaN equals nothing, itself
// included, so an output left unwritten fails a comparison, and the tables have to be tested with
// std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives the day number, counted from 30.12.1899 as day 0; 15.03.2020 is 43905. It uses EXPECT
// because a gtest ASSERT cannot stand in a function that returns a value.
double Date(int year, int month, int day) {
  double date = kNaN;
  EXPECT_TRUE(TryEncodeDate(year, month, day, date));
  return date;
}

// Adds the time as a fraction of a day, so noon is 0.5. Expected values and results are compared
// as exact doubles, which requires both to come from the same whole milliseconds.
double DateTime(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0) {
  double dateTime = kNaN;
  EXPECT_TRUE(TryEncodeDateTime({year, month, day, hour, minute, second, ms}, dateTime));
  return dateTime;
}

// Changes just the date separator and the short date format; the other settings keep their
// defaults.
LocaleSettings Settings(char32_t dateSeparator, const char* shortDateFormat) {
  LocaleSettings settings;
  settings.DateSeparator = dateSeparator;
  settings.ShortDateFormat = shortDateFormat;
  return settings;
}

// The locale settings and date names are process-wide. They are reset before a test so that it
// does not depend on what ran earlier, and after it so that its own changes do not reach the next
// one.
class DateFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    InstallLocaleSettings(LocaleSettings{});
    InitProgramDateFormat();
    SetDateNames(DefaultDateNames());
  }
};

// ---- The pattern language ----

TEST_F(DateFormatsTest, PatternsWriteEveryField) {
  // Month 3 and minute 5 differ, so a mix-up of the two meanings of "mm" shows. The one-digit
  // fields and the 45 milliseconds reveal whether a field is padded: "zzz" gives 045, "z" gives
  // 45.
  const double value = DateTime(2020, 3, 15, 8, 5, 7, 45);  // a Sunday
  struct Case {
    const char* Pattern;
    const char* Expected;
  };
  // Field letters count in either case. "/" stands for the settings' date separator, hence the
  // dots for "dd/mm/yyyy" under the defaults. Quoted text is copied without its quotes, and an
  // unclosed quote runs to the end of the pattern.
  const std::vector<Case> cases = {
      {"yyyy-mm-dd hh:nn:ss.zzz", "2020-03-15 08:05:07.045"},
      {"YYYY-MM-DD HH:NN:SS:ZZZ", "2020-03-15 08:05:07:045"},
      {"d.m.yy h:n:s z", "15.3.20 8:5:7 45"},
      {"dd/mm/yyyy", "15.03.2020"},
      {"hh:mm", "08:05"},  // minutes right after an hour
      {"mm hh", "03 08"},
      {"dddd, d. mmmm yyyy", "Sunday, 15. March 2020"},
      {"ddd dd mmm", "Sun 15 Mar"},
      {"yyyymmdd", "20200315"},
      {"'Uhr' hh", "Uhr 08"},
      {"\"yyyy\" yyyy", "yyyy 2020"},
      {"yyyy-mm-dd'T'hh:nn:ss'Z'", "2020-03-15T08:05:07Z"},
      {"#mm/dd/yyyy#", "#03.15.2020#"},
      {"Tag ä: dd", "Tag ä: 15"},
      {"'unclosed", "unclosed"},
      {"", ""},
  };
  const LocaleSettings settings;
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTimePattern(c.Pattern, value, settings), c.Expected) << c.Pattern;

  // The same kind of pattern now gives "/" and ".", because "/" and ":" are placeholders that the
  // settings fill.
  LocaleSettings other = Settings(U'/', "M/d/yyyy");
  other.TimeSeparator = U'.';
  EXPECT_EQ(FormatDateTimePattern("dd/mm/yyyy hh:nn", value, other), "15/03/2020 08.05");
  // Values that are no date, NaN or far beyond the calendar, give an empty text and no exception.
  EXPECT_EQ(FormatDateTimePattern("yyyy", kNaN, settings), "");
  EXPECT_EQ(FormatDateTimePattern("yyyy", 1e300, settings), "");
}

TEST_F(DateFormatsTest, PatternsUseTheCurrentDateNames) {
  TDateNames names = DefaultDateNames();
  // The name arrays count from 0: index 2 is March and index 0 is Sunday. The long and short names
  // are separate lists, so "ddd" needs the short one changed.
  names.LongMonthNames[2] = "März";
  names.ShortDayNames[0] = "So";
  SetDateNames(names);
  EXPECT_EQ(FormatDateTimePattern("ddd, d. mmmm yyyy", Date(2020, 3, 15), LocaleSettings{}),
            "So, 15. März 2020");
}

TEST_F(DateFormatsTest, TryTextToDateReadsThreeNumbersInTheFormatsOrder) {
  struct Case {
    const char* Text;
    char32_t Separator;
    const char* Format;
    double Expected;  // NaN: no date
  };
  // The format supplies just the order of day, month and year; the separator comes from the
  // settings. The century window depends on the number of digits and not on the value: "49"
  // becomes 2049, while "0049" stays the year 49. Impossible days, missing or extra parts and
  // numbers too large for an integer are refused, not corrected.
  const std::vector<Case> cases = {
      {"15.03.2020", U'.', "dd.mm.yyyy", Date(2020, 3, 15)},
      {"3/15/2020", U'/', "M/d/yyyy", Date(2020, 3, 15)},
      {"2020-3-5", U'-', "yyyy-MM-dd", Date(2020, 3, 5)},
      {" 15. 03. 2020 ", U'.', "dd.mm.yyyy", Date(2020, 3, 15)},
      {"15.03.0049", U'.', "dd.mm.yyyy", Date(49, 3, 15)},
      // The century window of one- and two-digit years: 1950..2049.
      {"15.03.49", U'.', "dd.mm.yyyy", Date(2049, 3, 15)},
      {"15.03.50", U'.', "dd.mm.yyyy", Date(1950, 3, 15)},
      {"15.03.00", U'.', "dd.mm.yyyy", Date(2000, 3, 15)},
      {"15.03.99", U'.', "dd.mm.yyyy", Date(1999, 3, 15)},
      {"15.03.5", U'.', "dd.mm.yyyy", Date(2005, 3, 15)},
      {"31.02.2020", U'.', "dd.mm.yyyy", kNaN},
      {"29.02.1900", U'.', "dd.mm.yyyy", kNaN},
      {"15.03", U'.', "dd.mm.yyyy", kNaN},
      {"15.03.2020.", U'.', "dd.mm.yyyy", kNaN},
      {"15.03.20201", U'.', "dd.mm.yyyy", kNaN},
      {"15,03,2020", U'.', "dd.mm.yyyy", kNaN},
      {"15/03/2020", U'.', "dd/mm/yyyy", kNaN},  // the separator is the settings' one
      {"99999999999999999999.1.1", U'.', "dd.mm.yyyy", kNaN},
      {"", U'.', "dd.mm.yyyy", kNaN},
      {"-1.03.2020", U'.', "dd.mm.yyyy", kNaN},
  };
  for (const Case& c : cases) {
    double date = kNaN;
    const bool ok = TryTextToDate(c.Text, Settings(c.Separator, c.Format), date);
    // The return value is checked for every row, the date just for the readable ones, since a NaN
    // expectation could not be compared.
    EXPECT_EQ(ok, !std::isnan(c.Expected)) << c.Text;
    if (ok) {
      EXPECT_EQ(date, c.Expected) << c.Text;
    }
  }
}

TEST_F(DateFormatsTest, TryTextToTimeReadsHoursMinutesAndOptionalSeconds) {
  struct Case {
    const char* Text;
    double Expected;  // NaN: no time
  };
  // 30.12.1899 is day 0, so these expected values are bare day fractions: 8:05 is 485 / 1440,
  // about 0.3368. Digits after the point are a decimal fraction of a second, so ".5" is 500 ms and
  // ".045" is 45 ms. More than three digits, or milliseconds after a colon, are refused.
  const std::vector<Case> cases = {
      {"8:05", DateTime(1899, 12, 30, 8, 5)},
      {"08:05:07", DateTime(1899, 12, 30, 8, 5, 7)},
      {"08:05:07.5", DateTime(1899, 12, 30, 8, 5, 7, 500)},
      {"08:05:07.045", DateTime(1899, 12, 30, 8, 5, 7, 45)},
      {" 23:59 ", DateTime(1899, 12, 30, 23, 59)},
      {"24:00", kNaN},
      {"8", kNaN},
      {"08:05:07:123", kNaN},
      {"08:05:07.1234", kNaN},
      {"08.05", kNaN},
      {"", kNaN},
  };
  for (const Case& c : cases) {
    double time = kNaN;
    const bool ok = TryTextToTime(c.Text, LocaleSettings{}, time);
    EXPECT_EQ(ok, !std::isnan(c.Expected)) << c.Text;
    if (ok) {
      EXPECT_EQ(time, c.Expected) << c.Text;
    }
  }
}

// ---- Conversions ----

TEST_F(DateFormatsTest, FormatDottedDateText) {
  struct Case {
    const char* Date;
    const char* Format;
    const char* Expected;
  };
  // Unlike in the pattern language, a separator here is taken from the format itself, so
  // "MM/DD/YYYY" gives slashes, and enclosing quotes or "#" stay in the result. "NUMERIC" gives
  // the day number, which is negative before 30.12.1899. An empty text stays empty, but an
  // impossible date is written as day 0.
  const std::vector<Case> cases = {
      {"15.03.2020", "YYYY-MM-DD", "2020-03-15"},
      {"15.03.2020", "MM/DD/YYYY", "03/15/2020"},
      {"15.03.2020", "#MM/DD/YYYY#", "#03/15/2020#"},
      {"15.03.2020", "'YYYYMMDD'", "'20200315'"},
      {"15.03.2020", "'dd.mm.yyyy'", "'15.03.2020'"},
      {"24.12.2020", "#mm/dd/yyyy#", "#12/24/2020#"},
      {"24.12.2020", "'YYYY-MM-DD'", "'2020-12-24'"},
      {"15.03.2020", "MM/DD-YYYY", "03/15-2020"},
      {"15.03.2020", "dd mmm yyyy", "15 Mar 2020"},
      {"15.03.2020", "dd.mm.yyyy hh:nn", "15.03.2020 00:00"},
      {"15.03.2020", "NUMERIC", "43905"},
      {"15.03.2020", "numeric", "43905"},
      {"29.12.1899", "NUMERIC", "-1"},
      {"15.03.2020", "Y", ""},
      {"", "YYYYMMDD", ""},
      {"31.02.2020", "YYYY-MM-DD", "1899-12-30"},  // an invalid date is day 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDottedDateText(c.Date, c.Format), c.Expected) << c.Date << " " << c.Format;
}

// Each conversion works on its own copy of the settings.
TEST_F(DateFormatsTest, ConversionsNeverChangeTheProcessSettings) {
  // These settings disagree with the formats used below, so a conversion that read them, or wrote
  // to them, would be noticed.
  LocaleSettings settings = Settings(U'-', "yyyy-MM-dd");
  settings.TimeSeparator = U'.';
  InstallLocaleSettings(settings);
  EXPECT_EQ(FormatDottedDateText("15.03.2020", "MM/DD/YYYY"), "03/15/2020");
  // The colon appears although the installed time separator is a point.
  EXPECT_EQ(FormatDottedDateText("15.03.2020", "dd.mm.yyyy hh:nn"), "15.03.2020 00:00");
  EXPECT_EQ(DateTextToDotted("03/15/2020", "MM/DD/YYYY"), "15.03.2020");
  EXPECT_EQ(StrToDateFormat("15.03.2020", "DD.MM.YYYY", U'.'), Date(2020, 3, 15));
  const LocaleSettings& after = CurrentLocaleSettings();
  EXPECT_EQ(after.DateSeparator, U'-');
  EXPECT_EQ(after.TimeSeparator, U'.');
  EXPECT_EQ(after.ShortDateFormat, "yyyy-MM-dd");
}

TEST_F(DateFormatsTest, DisplayFormatsAndDottedDateTimes) {
  // An empty format returns the text as it is.
  EXPECT_EQ(FormatDateTextBySpec("15.03.2020", ""), "15.03.2020");
  EXPECT_EQ(FormatDateTextBySpec("", ""), "");
  EXPECT_EQ(FormatDateTextBySpec("15.03.2020", "yyyy"), "2020");

  EXPECT_EQ(FormatDottedDateTime("15.03.2020 08:05:07:045", ""), "15.03.2020 08:05:07:045");
  EXPECT_EQ(FormatDottedDateTime("15.03.2020 08:05:07:045", "yyyy-mm-dd hh:nn:ss.zzz"),
            "2020-03-15 08:05:07.045");
  // An empty text counts as day 0, whose year is 1899.
  EXPECT_EQ(FormatDottedDateTime("", "yyyy"), "1899");
  // An impossible date raises here, whereas FormatDottedDateText silently turns it into day 0.
  EXPECT_THROW(FormatDottedDateTime("31.02.2020", "yyyy"), EConvertError);

  EXPECT_EQ(FormatTimeTextBySpec("8:05", ""), "8:05");
  EXPECT_EQ(FormatTimeTextBySpec("8:05", "hh:nn:ss"), "08:05:00");
  // The quoted h is literal text, the bare one is the hour.
  EXPECT_EQ(FormatTimeTextBySpec("08:05:07", "h 'h' n 'min'"), "8 h 5 min");
  EXPECT_THROW(FormatTimeTextBySpec("25:00", "hh:nn"), EConvertError);
  // An empty time is an error, in contrast to the empty date-time above. With an empty format the
  // text is not checked, as the "8:05" case shows by coming back unpadded.
  EXPECT_THROW(FormatTimeTextBySpec("", "hh:nn"), EConvertError);
}

TEST_F(DateFormatsTest, DateSeparatorOfFormat) {
  struct Case {
    const char* Format;
    char32_t Expected;
  };
  // The first separator in the format wins, so "MM/DD-YYYY" gives "/". A format without one falls
  // back to the point.
  const std::vector<Case> cases = {
      {"DD.MM.YYYY", U'.'}, {"YYYY-MM-DD", U'-'}, {"MM/DD-YYYY", U'/'},
      {"YYYYMMDD", U'.'},   {"", U'.'},
  };
  for (const Case& c : cases) EXPECT_EQ(DateSeparatorOfFormat(c.Format), c.Expected) << c.Format;
}

TEST_F(DateFormatsTest, DateTextsToTheDottedForm) {
  struct Case {
    const char* Text;
    const char* Format;
    const char* Expected;
  };
  // Failure is reported as an empty text: month 15 and a separator that differs from the format's
  // both end that way. An empty format means no conversion, so "anything" comes back unchanged.
  const std::vector<Case> cases = {
      {"03/15/2020", "MM/DD/YYYY", "15.03.2020"},
      {"2020-03-15", "YYYY-MM-DD", "15.03.2020"},
      {"15.03.2020", "DD.MM.YYYY", "15.03.2020"},
      {"3/5/20", "M/D/YY", "05.03.2020"},
      {"2020-15-03", "YYYY-MM-DD", ""},
      {"03-15-2020", "MM/DD/YYYY", ""},  // the format's separator is "/"
      {"anything", "", "anything"},
      {"", "DD.MM.YYYY", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateTextToDotted(c.Text, c.Format), c.Expected) << c.Text << " " << c.Format;
  // The separator passed in overrides the one in the format, so the text refused in the table
  // above is now read.
  EXPECT_EQ(DateTextToDottedSep("03-15-2020", "MM/DD/YYYY", U'-'), "15.03.2020");
  EXPECT_EQ(StrToDateFormat("03/15/2020", "MM/DD/YYYY", U'/'), Date(2020, 3, 15));
  try {
    // StrToDateFormat raises for the same text that DateTextToDotted answers with an empty string,
    // and the message quotes the input.
    StrToDateFormat("2020-15-03", "YYYY-MM-DD", U'-');
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'2020-15-03' is not a valid date");
  }
}

TEST_F(DateFormatsTest, ConvertDateTimeTextFormat) {
  struct Case {
    const char* Text;
    bool WithTime;
    const char* Expected;
  };
  // Date and time are converted independently. Month 13 leaves the date part empty but keeps the
  // time, which is why that result starts with a blank. A time that is not in two-digit form
  // becomes midnight, and missing seconds and milliseconds are filled with zeros.
  const std::vector<Case> cases = {
      {"03/15/2020 8:00", true, "15.03.2020 00:00:00:000"},  // the time is not HH:NN
      {"03/15/2020 08:00", true, "15.03.2020 08:00:00:000"},
      {"03/15/2020 08:00:30:250", true, "15.03.2020 08:00:30:250"},
      {"03/15/2020", true, "15.03.2020 00:00:00:000"},
      {"03/15/2020 08:00", false, "15.03.2020"},
      {"13/15/2020 08:00", true, " 08:00:00:000"},
      {"", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertDateTimeTextFormat(c.Text, "MM/DD/YYYY", c.WithTime), c.Expected) << c.Text;
}

// ---- Compact forms and log time stamps ----

TEST_F(DateFormatsTest, CompactYYYYMMDDForms) {
  const double day = Date(2020, 3, 15);
  EXPECT_EQ(DateToYYYYMMDDText(day, false), "20200315");
  EXPECT_EQ(DateToYYYYMMDDText(day, true), "'20200315'");
  // Adding 0.75 makes it 18:00 of the same day; the time is dropped, not rounded to the next day.
  EXPECT_EQ(DateToYYYYMMDDText(day + 0.75, false), "20200315");
  // Day 0 means "no date" in this form, so 30.12.1899 cannot be written with it. NaN is treated
  // alike, and the quotes remain when they are asked for.
  EXPECT_EQ(DateToYYYYMMDDText(0, true), "''");
  EXPECT_EQ(DateToYYYYMMDDText(0, false), "");
  EXPECT_EQ(DateToYYYYMMDDText(kNaN, true), "''");

  struct Case {
    const char* Text;
    double Expected;
  };
  // Quotes round the digits are optional. Whatever is not a real calendar date gives 0, the same
  // value the writer turns into an empty text.
  const std::vector<Case> cases = {
      {"'20200315'", day},  {"20200315", day},   {"20000229", Date(2000, 2, 29)},
      {"20201301", 0},      {"19000229", 0},     {"2020031x", 0},
      {"", 0},              {"'2020'", 0},       {"''", 0},
      {"abcdefgh", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(YYYYMMDDTextToDate(c.Text), c.Expected) << c.Text;
}

TEST_F(DateFormatsTest, LogTimeStamps) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // Milliseconds are cut off and not rounded: :999 still gives second 7. A missing time is
  // midnight, and an impossible date or time gives 0.
  const std::vector<Case> cases = {
      {"2020-03-15 08:05:07", DateTime(2020, 3, 15, 8, 5, 7)},
      {"2020-03-15", Date(2020, 3, 15)},
      {"2020-03-15 08:05:07:999", DateTime(2020, 3, 15, 8, 5, 7)},
      {"2020-02-30 00:00:00", 0},
      {"2020-03-15 25:00:00", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(YMDTextToDateTime(c.Text), c.Expected) << c.Text;

  EXPECT_EQ(DateTimeToYMDTextMs(DateTime(2020, 3, 15, 8, 5, 7, 45)), "2020-03-15 08:05:07:045");
  // In contrast to the compact form, 0 is written here as a real date; just NaN gives an empty
  // text.
  EXPECT_EQ(DateTimeToYMDTextMs(0), "1899-12-30 00:00:00:000");
  EXPECT_EQ(DateTimeToYMDTextMs(kNaN), "");
}

// ---- ISO 8601 ----

TEST_F(DateFormatsTest, ISO8601TextsAreReadAndOffsetsConvertedToUTC) {
  struct Case {
    const char* Text;
    const char* Expected;  // the dotted date-time; nullptr: not ISO 8601
  };
  // An offset is subtracted to reach UTC, across midnight if need be: 01:30+0200 is 23:30 of the
  // day before. Fractions are rounded to milliseconds, so 23:59:59.9996 carries into the next day.
  // 24:00:00 is accepted as the next midnight, 24:00:01 is not. For week dates, 4 January 2020 is
  // a Saturday, so week 1 starts on Monday 30.12.2019; W11-7 lies 10 * 7 + 6 = 76 days later, on
  // 15.03.2020. Ordinal day 75 is the same date: 31 + 29 + 15.
  const std::vector<Case> cases = {
      {"2020-03-15", "15.03.2020 00:00:00:000"},
      {"20200315", "15.03.2020 00:00:00:000"},
      {"2020-03-15T12:00:00Z", "15.03.2020 12:00:00:000"},
      {"2020-03-15t12:00:00z", "15.03.2020 12:00:00:000"},
      {"2020-03-15T12:00", "15.03.2020 12:00:00:000"},
      {"2020-03-15T12", "15.03.2020 12:00:00:000"},
      {"20200315T120000Z", "15.03.2020 12:00:00:000"},
      {"20200315T1200", "15.03.2020 12:00:00:000"},
      {"2020-03-15T12:00:00+02:00", "15.03.2020 10:00:00:000"},
      {"2020-03-15T12:00:00+02", "15.03.2020 10:00:00:000"},
      {"2020-03-15T01:30:00+0200", "14.03.2020 23:30:00:000"},
      {"2020-03-15T22:30:00-03:30", "16.03.2020 02:00:00:000"},
      {"2020-12-31T23:00:00-01:00", "01.01.2021 00:00:00:000"},
      {"2020-03-15T12:00:00.5Z", "15.03.2020 12:00:00:500"},
      {"2020-03-15T12:00:00,123456Z", "15.03.2020 12:00:00:123"},
      {"2020-03-15T23:59:59.9996Z", "16.03.2020 00:00:00:000"},
      {"2020-03-15T24:00:00Z", "16.03.2020 00:00:00:000"},
      {"1899-12-29T06:00:00Z", "29.12.1899 06:00:00:000"},
      {"1899-12-30T02:00:00+03:00", "29.12.1899 23:00:00:000"},
      {"2000-02-29T00:00:00Z", "29.02.2000 00:00:00:000"},
      {"2020-02-30", nullptr},
      {"1900-02-29", nullptr},
      {"15.03.2020", nullptr},
      {"", nullptr},
      {"2020", nullptr},
      {"2020-03-15T", nullptr},
      {"2020-03-15 12:00", nullptr},
      {"2020-03-15T25:00", nullptr},
      {"2020-03-15T24:00:01", nullptr},
      {"2020-03-15T12:60", nullptr},
      {"2020-03-15T12:00:00+24:00", nullptr},
      {"2020-03-15T12:00:00Zx", nullptr},
      {"2020-03-15T12:00:00.", nullptr},
      {"2020-0315", nullptr},
      // Week and ordinal dates; week 1 holds 4 January.
      {"2020-W11-7", "15.03.2020 00:00:00:000"},
      {"2020W117", "15.03.2020 00:00:00:000"},
      {"2020-W11-7T12:30Z", "15.03.2020 12:30:00:000"},
      {"2020W117T1230", "15.03.2020 12:30:00:000"},
      {"2020-W01-1", "30.12.2019 00:00:00:000"},
      {"2020-W53-5", "01.01.2021 00:00:00:000"},
      {"2020-W53-7", "03.01.2021 00:00:00:000"},
      {"2009-W01-1", "29.12.2008 00:00:00:000"},
      {"2021-W01-1", "04.01.2021 00:00:00:000"},
      {"2021-W53-1", nullptr},  // 2021 has 52 weeks
      {"2020-W00-1", nullptr},
      {"2020-W11-0", nullptr},
      {"2020-W11-8", nullptr},
      {"2020-W11", nullptr},
      {"2020-W117", nullptr},
      {"2020W11-7", nullptr},
      {"2020-075", "15.03.2020 00:00:00:000"},
      {"2020075", "15.03.2020 00:00:00:000"},
      {"2020-366", "31.12.2020 00:00:00:000"},
      {"2020-075T06", "15.03.2020 06:00:00:000"},
      {"2019-365", "31.12.2019 00:00:00:000"},
      {"2019-366", nullptr},
      {"2020-000", nullptr},
      {"20200750", nullptr},
      // The basic and the extended form are not mixed.
      {"2020-03-15T1200", nullptr},
      {"2020-03-15T120000Z", nullptr},
      {"20200315T12:00", nullptr},
      {"2020075T12:00", nullptr},
      {"2020-W11-7T1200", nullptr},
      {"0001-01-01T00:00:00+01:00", nullptr},  // before the first day
      {"9999-12-31T23:00:00-01:00", nullptr},  // after the last day
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the check below.
    bool ok = c.Expected == nullptr;
    const double value = TryISO8601ToDate(c.Text, ok);
    EXPECT_EQ(ok, c.Expected != nullptr) << c.Text;
    if (c.Expected != nullptr) {
      EXPECT_EQ(DateTimeToDottedTextMs(value), c.Expected) << c.Text;
    } else {
      // A failure returns 0, which is also the valid day 0, so callers have to look at the flag
      // and not at the value.
      EXPECT_EQ(value, 0) << c.Text;
    }
  }
}

TEST_F(DateFormatsTest, TextToNumberOrDateTime) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // Plain numbers, ISO 8601 texts and dotted date-times are all accepted. Unreadable text gives 0
  // and no exception, which cannot be told apart from the number 0.
  const std::vector<Case> cases = {
      {"2020-03-15T12:00:00Z", DateTime(2020, 3, 15, 12, 0)},
      {"1.5", 1.5},
      {"43905", 43905},
      {"15.03.2020 08:05", DateTime(2020, 3, 15, 8, 5)},
      {"31.02.2020", 0},
      {"garbage", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumberOrDateTime(c.Text), c.Expected) << c.Text;
}

// ---- Round trips ----

// Whole milliseconds since day 0, for shifting a value by an offset in the test.
std::int64_t Milliseconds(double value) {
  // Goes through the decoded fields because multiplying the value would go wrong before day 0,
  // where the time fraction points away from zero. 29.12.1899 06:30 gives -86400000 + 23400000 =
  // -63000000.
  TDateTimeParts p;
  EXPECT_TRUE(TryDecodeDateTime(value, p));
  double day = 0;
  EXPECT_TRUE(TryEncodeDate(p.Year, p.Month, p.Day, day));
  return static_cast<std::int64_t>(day) * 86400000 +
         ((p.Hour * 60LL + p.Minute) * 60 + p.Second) * 1000 + p.Millisecond;
}

TEST_F(DateFormatsTest, DatesRoundTripThroughEveryForm) {
  // The values lie on both sides of day 0, round the missing 29.02.1900 and on real leap days. The
  // outermost ones stay one day inside the calendar, because the offsets below move them by up to
  // ten hours: 02.01.0001 00:00 less ten hours is still 01.01.0001.
  const std::vector<double> values = {
      DateTime(2020, 3, 15, 8, 5, 7, 45), DateTime(1900, 2, 28, 23, 59, 59, 999),
      DateTime(1900, 3, 1, 0, 0, 0, 1),   DateTime(2000, 2, 29, 12, 0),
      DateTime(1899, 12, 29, 6, 30),      DateTime(1600, 2, 29, 1, 2, 3, 4),
      DateTime(1, 1, 2, 0, 0, 0, 1),      DateTime(9999, 12, 30, 23, 59, 59, 999),
      DateTime(1949, 12, 31, 12, 0),      DateTime(2049, 1, 1, 12, 0),
  };
  for (const double value : values) {
    const std::string dotted = DateTimeToDottedTextMs(value);
    // The first ten characters of the dotted form are the date, dd.mm.yyyy.
    const std::string dottedDate = dotted.substr(0, 10);
    // Truncating towards zero gives the day on both sides of day 0. 29.12.1899 06:30 is about
    // -1.27 and becomes -1, its own day; rounding down would give -2, the day before.
    const double date = std::trunc(value);

    // ISO 8601 in UTC and with offsets on either side.
    const std::string utc =
        FormatDateTimePattern("yyyy-mm-dd'T'hh:nn:ss.zzz'Z'", value, LocaleSettings{});
    bool ok = false;
    EXPECT_EQ(TryISO8601ToDate(utc, ok), value) << utc;
    EXPECT_TRUE(ok);
    // Writes the same instant as local time: the offset is added here and has to be subtracted
    // again by the reader. The suffixes cover a half-hour offset, a negative one and the form
    // without a colon.
    for (const auto& [minutes, suffix] : std::vector<std::pair<int, const char*>>{
             {330, "+05:30"}, {-600, "-10:00"}, {60, "+0100"}}) {
      double local = 0;
      ASSERT_TRUE(TryMillisecondsToDateTime(Milliseconds(value) + minutes * 60000LL, local));
      const std::string text =
          FormatDateTimePattern("yyyy-mm-dd'T'hh:nn:ss.zzz", local, LocaleSettings{}) + suffix;
      EXPECT_EQ(TryISO8601ToDate(text, ok), value) << text;
      EXPECT_TRUE(ok) << text;
    }

    // The day number, the fixed formats and the compact forms.
    EXPECT_EQ(TextToNumberOrDateTime(FormatDottedDateText(dottedDate, "NUMERIC")), date) << dotted;
    // Each format both writes and reads the date, so a separator or field order understood
    // differently by the two directions would show.
    for (const char* format : {"YYYY-MM-DD", "MM/DD/YYYY", "DD.MM.YYYY", "M/D/YYYY"})
      EXPECT_EQ(DateTextToDotted(FormatDottedDateText(dottedDate, format), format), dottedDate)
          << dotted << " " << format;
    // The "#" marks stay in the formatted text and are not part of the format read back, so the
    // first and last characters are cut off.
    const std::string access = FormatDottedDateText(dottedDate, "#MM/DD/YYYY#");
    EXPECT_EQ(DateTextToDotted(access.substr(1, access.size() - 2), "MM/DD/YYYY"), dottedDate);
    EXPECT_EQ(YYYYMMDDTextToDate(FormatDottedDateText(dottedDate, "'YYYYMMDD'")), date);
    EXPECT_EQ(YYYYMMDDTextToDate(DateToYYYYMMDDText(value, true)), date);

    // The log form keeps milliseconds; the reader of its first 19 characters drops them.
    const std::string log = DateTimeToYMDTextMs(value);
    // Nineteen characters reach as far as the seconds, which is all that survives the log reader.
    EXPECT_EQ(DateTimeToDottedTextMs(YMDTextToDateTime(log)).substr(0, 19), dotted.substr(0, 19));
  }
}

}  // namespace
