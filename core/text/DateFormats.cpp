// The date-time pattern language, format conversions to and from the dotted form, the
// compact and log forms and the ISO 8601 reader.
#include "core/text/DateFormats.h"

#include <cmath>
#include <cstdint>

#include "core/text/CharClasses.h"
#include "core/text/ConvertError.h"
#include "core/text/DateNames.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Turns date-times, held as days since 30.12.1899 with the time as the fraction, into text and
// back. Writing runs through FormatDateTimePattern, which splits the value into parts and hands
// each run of pattern letters to PatternField. Reading runs through TryTextToDate and
// TryTextToTime under given locale settings, through fixed positions, or through TIsoReader for
// ISO 8601. The conversions change a copy of the current locale settings, so the process-wide ones
// stay untouched. On unreadable input some functions raise EConvertError, while others return an
// empty text or 0.
constexpr std::int64_t kMsPerDay = 86400000;

// Two-digit years typed or read lie in 1950..2049: a fixed window, so a text means the same
// date whenever it is read.
constexpr int kCenturyPivot = 50;

char32_t UpperAscii(char32_t ch) { return ch >= U'a' && ch <= U'z' ? ch - 32 : ch; }

std::string Number(int value, int width) { return IntToStrZeroPad(value, width); }

// The month or day field of a pattern run of count letters.
std::string MonthField(const TDateTimeParts& p, size_t count) {
  // Four letters or more give the long name, three the short one; below that the count is the
  // width, so March is "3" for "M" and "03" for "MM".
  if (count >= 4) return LongMonthName(p.Month);
  if (count == 3) return ShortMonthName(p.Month);
  return Number(p.Month, static_cast<int>(count));
}

std::string DayField(const TDateTimeParts& p, size_t count) {
  // Names go by the day of the week, numbers by the day of the month.
  if (count >= 4) return LongDayName(p.DayOfWeek);
  if (count == 3) return ShortDayName(p.DayOfWeek);
  return Number(p.Day, static_cast<int>(count));
}

// One letter run of the pattern; afterHour makes "m" the minutes.
std::string PatternField(char32_t letter, size_t count, bool afterHour, const TDateTimeParts& p) {
  const int width = count >= 2 ? 2 : 1;
  switch (letter) {
    case U'Y':
      // One or two letters give the year within its century, 2005 as "05"; three letters already
      // give all four digits.
      return count <= 2 ? Number(p.Year % 100, 2) : Number(p.Year, 4);
    case U'M':
      return afterHour ? Number(p.Minute, width) : MonthField(p, count);
    case U'D':
      return DayField(p, count);
    case U'H':
      return Number(p.Hour, width);
    case U'N':
      return Number(p.Minute, width);
    case U'S':
      return Number(p.Second, width);
    case U'Z':
      // 7 milliseconds are "007" for three letters or more, but "7" for one or two.
      return Number(p.Millisecond, count >= 3 ? 3 : 1);
    default:
      return {};
  }
}

// Keep in step with the cases of PatternField: a letter accepted here without a case there would
// vanish from the output, since the default gives an empty text.
bool IsPatternLetter(char32_t upper) {
  return upper == U'Y' || upper == U'M' || upper == U'D' || upper == U'H' || upper == U'N' ||
         upper == U'S' || upper == U'Z';
}

// Reads a run of 1..maxDigits digits at position; false for none or for more.
bool ReadDigits(const std::u32string& text, size_t& position, size_t maxDigits, int& value,
                size_t& digits) {
  value = 0;
  digits = 0;
  while (position < text.size() && IsAsciiDigit(text[position])) {
    // The digit too many fails the whole read instead of being left for the next field. The
    // position has moved by then, so a caller has to give up rather than try another form. The
    // small limits passed in also keep value from overflowing.
    if (++digits > maxDigits) return false;
    value = value * 10 + static_cast<int>(text[position++] - U'0');
  }
  return digits > 0;
}

void SkipBlanks(const std::u32string& text, size_t& position) {
  while (position < text.size() && text[position] == U' ') ++position;
}

bool ReadChar(const std::u32string& text, size_t& position, char32_t ch) {
  if (position >= text.size() || text[position] != ch) return false;
  ++position;
  return true;
}

// Format without its enclosing apostrophes, doubled inner apostrophes made single.
std::u32string Dequoted(std::u32string_view format) {
  std::u32string result;
  // Starts at 1 because the caller has already seen the opening apostrophe. The first apostrophe
  // that is not doubled ends the format, and whatever stands behind it is dropped: 'a''b'c becomes
  // a'b.
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] == U'\'') {
      if (i + 1 < format.size() && format[i + 1] == U'\'') {
        result += U'\'';
        ++i;
        continue;
      }
      break;
    }
    result += format[i];
  }
  return result;
}

char32_t FirstSeparatorOfPattern(std::u32string_view pattern) {
  // A leading "#" is skipped, so that it is not taken for the separator: "#YYYY-MM-DD" gives "-".
  // A pattern of date letters alone, such as "YYYYMMDD", falls back to ".".
  size_t i = !pattern.empty() && pattern[0] == U'#' ? 1 : 0;
  for (; i < pattern.size(); ++i) {
    const char32_t upper = UpperAscii(pattern[i]);
    if (upper != U'D' && upper != U'M' && upper != U'Y') return pattern[i];
  }
  return U'.';
}

// ---- ISO 8601 ----

class TIsoReader {
 public:
  // Holds a view, not a copy, so the text must outlive the reader. Reads move forward only; after
  // a failed Digits the position may lie inside the field, which is why the ISO functions return
  // at once on failure.
  explicit TIsoReader(std::string_view text) : FText(text) {}

  bool AtEnd() const { return FPosition == FText.size(); }
  bool Next(char ch) {
    if (FPosition >= FText.size() || FText[FPosition] != ch) return false;
    ++FPosition;
    return true;
  }
  bool NextDigitFollows() const {
    return FPosition < FText.size() && FText[FPosition] >= '0' && FText[FPosition] <= '9';
  }
  // How many digits follow in a row.
  size_t DigitRun() const {
    size_t end = FPosition;
    while (end < FText.size() && FText[end] >= '0' && FText[end] <= '9') ++end;
    return end - FPosition;
  }
  // Exactly count digits.
  bool Digits(size_t count, int& value) {
    value = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!NextDigitFollows()) return false;
      value = value * 10 + (FText[FPosition++] - '0');
    }
    return true;
  }
  // The fraction after "." or ",", rounded to milliseconds (1000 when it rounds up).
  bool Fraction(int& milliseconds) {
    if (!Next('.') && !Next(',')) {
      milliseconds = 0;
      return true;
    }
    if (!NextDigitFollows()) return false;
    int tenThousandths = 0;
    // The fourth digit decides the rounding: ".1235" collects 1235 and gives 124, ".9996" gives
    // 1000. From the fifth digit on scale is 0, so further digits are consumed without effect and
    // cannot overflow.
    for (int scale = 1000; NextDigitFollows(); scale /= 10)
      tenThousandths += (FText[FPosition++] - '0') * scale;
    milliseconds = (tenThousandths + 5) / 10;
    return true;
  }

 private:
  std::string_view FText;
  size_t FPosition = 0;
};

// ISO weekday of a date serial: Monday 1 .. Sunday 7 (30.12.1899 was a Saturday).
int IsoWeekday(double date) {
  const auto day = static_cast<std::int64_t>(std::floor(date));
  // Serial 0 gives 5 + 1 = 6, Saturday. Adding 7 before the second remainder keeps days before
  // 30.12.1899 in range, as % yields negative results for them.
  return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

// Week 1 is the week that holds 4 January; a year has 53 weeks when 28 December falls in
// week 53.
bool TryEncodeWeekDate(int year, int week, int weekday, double& date) {
  double january4 = 0;
  double december28 = 0;
  if (weekday < 1 || weekday > 7 || week < 1 || !TryEncodeDate(year, 1, 4, january4) ||
      !TryEncodeDate(year, 12, 28, december28))
    return false;
  // For 2020, 4 January is a Saturday, so week 1 begins on Monday 30 December 2019. 28 December
  // 2020 lies 364 days later, which makes 364 / 7 + 1 = 53 weeks.
  const double firstMonday = january4 - (IsoWeekday(january4) - 1);
  const int weeksInYear = static_cast<int>((december28 - firstMonday) / 7) + 1;
  if (week > weeksInYear) return false;
  // The result may fall into a neighbouring calendar year: 2020-W01-1 is 30 December 2019.
  date = firstMonday + (week - 1) * 7 + (weekday - 1);
  return true;
}

bool TryEncodeOrdinalDate(int year, int dayOfYear, double& date) {
  double january1 = 0;
  double december31 = 0;
  // Comparing with 31 December admits day 366 in leap years alone. The calls stand before the
  // comparison because they fill the two dates it uses.
  if (dayOfYear < 1 || !TryEncodeDate(year, 1, 1, january1) ||
      !TryEncodeDate(year, 12, 31, december31) || january1 + dayOfYear - 1 > december31)
    return false;
  date = january1 + dayOfYear - 1;
  return true;
}

// Calendar (2020-03-15, 20200315), week (2020-W11-7, 2020W117) or ordinal (2020-075,
// 2020075) date; extended tells which form it was, for the time to follow suit.
bool ReadIsoDate(TIsoReader& reader, double& date, bool& extended) {
  int year = 0;
  if (!reader.Digits(4, year)) return false;
  // The dash after the year settles the form: with it the later dashes are required, without it a
  // dash makes the following digit read fail.
  extended = reader.Next('-');
  if (reader.Next('W')) {
    int week = 0;
    int weekday = 0;
    if (!reader.Digits(2, week) || (extended && !reader.Next('-')) || !reader.Digits(1, weekday))
      return false;
    return TryEncodeWeekDate(year, week, weekday, date);
  }
  // The length of the digit run tells the forms apart: "075" is an ordinal day, while "0315"
  // (basic) and the "03" of "03-15" (extended) go on to the calendar branch.
  if (reader.DigitRun() == 3) {
    int dayOfYear = 0;
    return reader.Digits(3, dayOfYear) && TryEncodeOrdinalDate(year, dayOfYear, date);
  }
  int month = 0;
  int day = 0;
  if (!reader.Digits(2, month) || (extended && !reader.Next('-')) || !reader.Digits(2, day))
    return false;
  return TryEncodeDate(year, month, day, date);
}

// hh[:mm[:ss[.fff]]] after an extended date, hh[mm[ss[.fff]]] after a basic one; 24:00:00
// is the end of the day.
bool ReadIsoTime(TIsoReader& reader, bool extended, std::int64_t& milliseconds) {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int fraction = 0;
  if (!reader.Digits(2, hour)) return false;
  const bool colon = reader.Next(':');
  // An hour alone suits both forms. Otherwise a colon needs an extended date, and digits directly
  // behind the hour need a basic one.
  if (colon != extended && (colon || reader.NextDigitFollows())) return false;  // forms mixed
  if (colon || reader.NextDigitFollows()) {
    if (!reader.Digits(2, minute)) return false;
    // Seconds are optional, and a fraction is accepted behind seconds only.
    if (extended ? reader.Next(':') : reader.NextDigitFollows()) {
      if (!reader.Digits(2, second) || !reader.Fraction(fraction)) return false;
    }
  }
  // Second 60 is refused. A fraction rounded up to 1000 is let through and carries by plain
  // addition: 23:59:59.9996 becomes 86400000, the start of the next day, just as 24:00:00 does.
  if (hour > 24 || minute > 59 || second > 59) return false;
  if (hour == 24 && (minute != 0 || second != 0 || fraction != 0)) return false;
  milliseconds = ((hour * 60LL + minute) * 60 + second) * 1000 + fraction;
  return true;
}

// "Z", or +hh, +hhmm, +hh:mm (or "-"): the offset of local time from UTC.
bool ReadIsoOffset(TIsoReader& reader, std::int64_t& milliseconds) {
  milliseconds = 0;
  // A time without an offset counts as UTC.
  if (reader.AtEnd() || reader.Next('Z') || reader.Next('z')) return true;
  int sign = 1;
  if (reader.Next('-'))
    sign = -1;
  else if (!reader.Next('+'))
    return false;
  int hours = 0;
  int minutes = 0;
  if (!reader.Digits(2, hours)) return false;
  // After a colon or a further digit two minute digits must follow; "+05" alone is complete.
  // Either spelling may follow either date form. "+05:30" gives 330 * 60000 = 19800000.
  if ((reader.Next(':') || reader.NextDigitFollows()) && !reader.Digits(2, minutes))
    return false;
  if (hours > 23 || minutes > 59) return false;
  milliseconds = sign * (hours * 60LL + minutes) * 60000;
  return true;
}

}  // namespace

// ---- The pattern language ----

std::string FormatDateTimePattern(std::string_view pattern, double dateTime,
                                  const LocaleSettings& settings) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) return {};
  const std::u32string p = Utf8ToU32(pattern);
  std::string result;
  char32_t lastLetter = 0;
  size_t i = 0;
  while (i < p.size()) {
    const char32_t ch = p[i];
    if (ch == U'\'' || ch == U'"') {
      size_t close = p.find(ch, i + 1);
      // A quote that is never closed takes the rest of the pattern as literal text; i then ends up
      // past the end and the loop stops.
      if (close == std::u32string::npos) close = p.size();
      result += U32ToUtf8(std::u32string_view(p).substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const char32_t upper = UpperAscii(ch);
    if (!IsPatternLetter(upper)) {
      // "/" and ":" stand for the separators of the settings; to print them literally under any
      // locale, a pattern has to quote them.
      if (ch == U'/')
        AppendUtf8(result, settings.DateSeparator);
      else if (ch == U':')
        AppendUtf8(result, settings.TimeSeparator);
      else
        AppendUtf8(result, ch);
      ++i;
      continue;
    }
    size_t count = 1;
    while (i + count < p.size() && UpperAscii(p[i + count]) == upper) ++count;
    // lastLetter survives separators and quoted text, so in "HH:MM" the M run follows an H and
    // means minutes. In "HH:NN DD.MM" it follows a D and means the month.
    result += PatternField(upper, count, lastLetter == U'H', parts);
    lastLetter = upper;
    i += count;
  }
  return result;
}

bool TryTextToDate(std::string_view s, const LocaleSettings& settings, double& date) {
  // The format supplies just the order of the parts, with day, month, year handed over as the
  // fallback; its letter counts do not limit the digits typed.
  const TDatePartOrder order = DateOrderOfFormat(
      settings.ShortDateFormat, {TDatePart::Day, TDatePart::Month, TDatePart::Year});
  const std::u32string text = Utf8ToU32(s);
  size_t position = 0;
  int day = 0;
  int month = 0;
  int year = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    // The separator must follow the digits directly; blanks are allowed before each number and at
    // the end.
    if (k > 0 && !ReadChar(text, position, settings.DateSeparator)) return false;
    SkipBlanks(text, position);
    int value = 0;
    size_t digits = 0;
    if (!ReadDigits(text, position, 4, value, digits)) return false;
    if (order[k] == TDatePart::Day) day = value;
    if (order[k] == TDatePart::Month) month = value;
    // The number of digits typed decides, not the value: "49" is 2049, "50" is 1950, but "0049"
    // stays year 49.
    if (order[k] == TDatePart::Year)
      year = digits > 2 ? value : value < kCenturyPivot ? 2000 + value : 1900 + value;
  }
  SkipBlanks(text, position);
  return position == text.size() && TryEncodeDate(year, month, day, date);
}

bool TryTextToTime(std::string_view s, const LocaleSettings& settings, double& time) {
  const std::u32string text = Utf8ToU32(s);
  size_t position = 0;
  size_t digits = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  SkipBlanks(text, position);
  // Hour and minute are required, seconds and milliseconds optional. Blanks are accepted only
  // around the whole text.
  if (!ReadDigits(text, position, 2, hour, digits) ||
      !ReadChar(text, position, settings.TimeSeparator) ||
      !ReadDigits(text, position, 2, minute, digits))
    return false;
  if (ReadChar(text, position, settings.TimeSeparator)) {
    if (!ReadDigits(text, position, 2, second, digits)) return false;
    if (ReadChar(text, position, settings.DecimalSeparator)) {
      if (!ReadDigits(text, position, 3, millisecond, digits)) return false;
      // The digits are a decimal fraction, so missing places are filled up: "5" means 500
      // milliseconds, "05" means 50.
      for (; digits < 3; ++digits) millisecond *= 10;
    }
  }
  SkipBlanks(text, position);
  return position == text.size() && TryEncodeTime(hour, minute, second, millisecond, time);
}

// ---- Conversions ----

std::string FormatDottedDateText(std::string_view dottedDate, std::string_view format) {
  const std::u32string formatText = Utf8ToU32(format);
  if (dottedDate.empty() || formatText.size() < 2) return {};
  const double date = DottedTextToDate(dottedDate);
  // Has to come before the pattern handling, which would read the N, U, M, E, R, I, C of this
  // keyword as pattern letters and literals. The result is the date serial as a number.
  if (SameTextAscii(format, "NUMERIC")) return FloatToStrLocal(date);
  const bool quoted = formatText[0] == U'\'';
  const std::u32string pattern = quoted ? Dequoted(formatText) : formatText;
  LocaleSettings settings = CurrentLocaleSettings();
  // Makes a "/" in the pattern print as the pattern's own first separator instead of the locale's:
  // "DD/MM/YYYY" keeps its slashes.
  settings.DateSeparator = FirstSeparatorOfPattern(pattern);
  if (pattern.find(U':') != std::u32string::npos) settings.TimeSeparator = U':';
  settings.ShortDateFormat = U32ToUtf8(pattern);
  const std::string text = FormatDateTimePattern(settings.ShortDateFormat, date, settings);
  // The apostrophes were removed before formatting because the pattern language would take the
  // text between them as a literal; they are put back around the result here.
  return quoted ? EncloseWithChar(text, U'\'') : text;
}

std::string FormatDateTextBySpec(std::string_view dottedDate, std::string_view displayFormat) {
  return displayFormat.empty() ? DottedDateToLocalText(dottedDate)
                               : FormatDottedDateText(dottedDate, displayFormat);
}

std::string FormatDottedDateTime(std::string_view s, std::string_view format) {
  if (format.empty()) return std::string(s);
  return FormatDateTimePattern(format, DottedTextToDateTime(s), CurrentLocaleSettings());
}

std::string FormatTimeTextBySpec(std::string_view s, std::string_view displayFormat) {
  if (displayFormat.empty()) return std::string(s);
  LocaleSettings settings = CurrentLocaleSettings();
  double time = 0;
  // The input is read with the current locale's separators; displayFormat shapes the output alone.
  if (!TryTextToTime(s, settings, time))
    throw EConvertError("'" + std::string(s) + "' is not a valid time");
  settings.LongTimeFormat = std::string(displayFormat);
  return FormatDateTimePattern(settings.LongTimeFormat, time, settings);
}

double StrToDateFormat(std::string_view s, std::string_view format, char32_t separator) {
  LocaleSettings settings = CurrentLocaleSettings();
  settings.ShortDateFormat = std::string(format);
  settings.DateSeparator = separator;
  double date = 0;
  // Raises on a text that does not fit, where DateTextToDottedSep returns an empty text for the
  // same failure.
  if (!TryTextToDate(s, settings, date))
    throw EConvertError("'" + std::string(s) + "' is not a valid date");
  return date;
}

char32_t DateSeparatorOfFormat(std::string_view format) {
  // A slash anywhere wins over a dash, and a format with neither counts as dotted.
  if (format.find('/') != std::string_view::npos) return U'/';
  if (format.find('-') != std::string_view::npos) return U'-';
  return U'.';
}

std::string DateTextToDottedSep(std::string_view s, std::string_view format, char32_t separator) {
  LocaleSettings settings = CurrentLocaleSettings();
  settings.ShortDateFormat = std::string(format);
  settings.DateSeparator = separator;
  double date = 0;
  return TryTextToDate(s, settings, date) ? DateToDottedText(date) : std::string();
}

std::string DateTextToDotted(std::string_view s, std::string_view format) {
  // Without a format the text is passed on unchanged and unchecked.
  if (format.empty()) return std::string(s);
  return DateTextToDottedSep(s, format, DateSeparatorOfFormat(format));
}

std::string ConvertDateTimeTextFormat(std::string_view s, std::string_view format, bool withTime) {
  if (s.empty()) return {};
  const size_t blank = s.find(' ');
  // Only the first blank splits the text; without one, substr takes everything as the date.
  const std::string_view datePart = s.substr(0, blank);
  const std::string_view timePart =
      blank == std::string_view::npos ? std::string_view() : s.substr(blank + 1);
  std::string result = DateTextToDotted(datePart, format);
  if (withTime) {
    result += " ";
    // A missing or unreadable time becomes midnight, so with withTime set a time part is present
    // in every result for non-empty input.
    result += !timePart.empty() && IsTimeTextHMSZ(timePart)
                  ? TimeToTextHMSZ(TextToTimeHMSZ(timePart))
                  : std::string("00:00:00:000");
  }
  return result;
}

// ---- Compact forms, log time stamps, ISO 8601 ----

std::string DateToYYYYMMDDText(double date, bool quoted) {
  const std::string text = FormatDottedDateText(DateToDottedText(date), "YYYYMMDD");
  return quoted ? EncloseWithChar(text, U'\'') : text;
}

double YYYYMMDDTextToDate(std::string_view s) {
  const std::u32string text = Utf8ToU32(StripEnclosingChar(s, U'\''));
  const auto part = [&text](size_t start, size_t count) {
    // substr raises std::out_of_range for a start behind the end, so a short text yields empty
    // parts here instead.
    return start < text.size() ? U32ToUtf8(std::u32string_view(text).substr(start, count))
                               : std::string();
  };
  const std::string year = part(0, 4);
  const std::string month = part(4, 2);
  const std::string day = part(6, 2);
  double date = 0;
  // Failure gives 0, which is also the serial of 30.12.1899, so a caller cannot tell the two
  // apart.
  if (!IsIntegerText(year) || !IsIntegerText(month) || !IsIntegerText(day) ||
      !TryEncodeDate(TextToIntOrZero(year), TextToIntOrZero(month), TextToIntOrZero(day), date))
    return 0;
  return date;
}

double YMDTextToDateTime(std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  const auto number = [&text](size_t start, size_t count) {
    int value = 0;
    // Each field is read at a fixed position and stops at the first non-digit. A field behind the
    // end of the text counts 0, so "2020-03-15" gives midnight of that day.
    for (size_t i = start; i < text.size() && i < start + count && IsAsciiDigit(text[i]); ++i)
      value = value * 10 + static_cast<int>(text[i] - U'0');
    return value;
  };
  TDateTimeParts parts;
  parts.Year = number(0, 4);
  parts.Month = number(5, 2);
  parts.Day = number(8, 2);
  parts.Hour = number(11, 2);
  parts.Minute = number(14, 2);
  parts.Second = number(17, 2);
  double dateTime = 0;
  return TryEncodeDateTime(parts, dateTime) ? dateTime : 0;
}

std::string DateTimeToYMDTextMs(double dateTime) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(dateTime, p)) return {};
  // The milliseconds follow a colon, as in "2020-03-15 08:30:05:007". YMDTextToDateTime reads the
  // first 19 characters of this form and so drops them.
  return Number(p.Year, 4) + "-" + Number(p.Month, 2) + "-" + Number(p.Day, 2) + " " +
         Number(p.Hour, 2) + ":" + Number(p.Minute, 2) + ":" + Number(p.Second, 2) + ":" +
         Number(p.Millisecond, 3);
}

double TryISO8601ToDate(std::string_view s, bool& ok) {
  ok = false;
  TIsoReader reader(s);
  double date = 0;
  bool extended = false;
  if (!ReadIsoDate(reader, date, extended)) return 0;
  std::int64_t time = 0;
  std::int64_t offset = 0;
  // A date alone is midnight UTC. With a time, every character must be used up, or the whole text
  // is refused.
  if (!reader.AtEnd()) {
    if (!reader.Next('T') && !reader.Next('t')) return 0;
    if (!ReadIsoTime(reader, extended, time) || !ReadIsoOffset(reader, offset) || !reader.AtEnd())
      return 0;
  }
  // Whole milliseconds, so the offset can move the time across midnight exactly.
  const std::int64_t utc = static_cast<std::int64_t>(date) * kMsPerDay + time - offset;
  double dateTime = 0;
  // Encoded after the offset is applied, since that can change the day: 2020-03-15T00:30+01:00
  // becomes 14 March, 23:30.
  if (!TryMillisecondsToDateTime(utc, dateTime)) return 0;
  ok = true;
  return dateTime;
}

double TextToNumberOrDateTime(std::string_view s) {
  bool ok = false;
  // The order matters: digits such as "20200315" would also pass as a basic ISO date, so the
  // number reading gets the first say.
  const double number = TextToFloatNaNOk(s, ok);
  if (ok) return number;
  const double dateTime = TryISO8601ToDate(s, ok);
  if (ok) return dateTime;
  // The dotted form comes last because it reports failure by raising; just the conversion error is
  // turned into 0, other exceptions pass through.
  try {
    return DottedTextToDateTime(s);
  } catch (const EConvertError&) {
    return 0;
  }
}

}  // namespace varnik
