// The dotted date form, the program date order, locale-order texts and date-time tools.
#include "core/text/DateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "core/text/CharClasses.h"
#include "core/text/ConvertError.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Converts between date numbers, calendar parts and texts. A date number counts days from
// 30.12.1899 and carries the time of day as its fraction. Texts are decoded to code points, read
// at fixed positions or through TryTextToDate, and range-checked before they become a number; the
// way back goes through TDateTimeParts. Several functions use 0 for "no date". The locale-order
// functions share one stored program date order, which is day, month, year until
// InitProgramDateFormat derives it from the locale settings, so that call belongs before their
// first use.
constexpr std::int64_t kMsPerDay = 86400000;

// Days since 01.01.1970 of a proleptic Gregorian date (Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is taken to start in March, so January and February belong to the year before and a
  // leap day falls at its very end.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: December is month 9 here and gives (153 * 9 + 2) / 5 = 275 days before its
  // first.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days. For 01.01.1970 the era is 4, yoe 369 and doy 306, so doe
  // is 135080 and 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse (Hinnant's civil_from_days).
constexpr void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days first makes the division by 365 exact: doe 135080 gives (135080 - 92
  // + 3 - 0) / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted to the year before, so they get it back: 369 + 4 * 400 + 1 =
  // 1970.
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

// Day 0 is 30.12.1899.
constexpr std::int64_t kEpochOffset = -DaysFromCivil(1899, 12, 30);
constexpr std::int64_t kFirstDay = DaysFromCivil(1, 1, 1) + kEpochOffset;
constexpr std::int64_t kLastDay = DaysFromCivil(9999, 12, 31) + kEpochOffset;
// Pins the numbering at compile time: stored date numbers would change their meaning if one of
// these values moved.
static_assert(kEpochOffset == 25569 && kFirstDay == -693593 && kLastDay == 2958465);

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1..12, since it indexes the table directly; IsValidDate tests the month before
// it calls this.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Time of day of any finite value in whole milliseconds; a time that rounds to 24:00 is 0.
std::int64_t TimeOfDayMilliseconds(double value) {
  // llround has no defined result for NaN or infinity, so these count as midnight.
  if (!std::isfinite(value)) return 0;
  // The fraction counts forward from the day for negative values too: -1.25 is 06:00, just like
  // 1.25.
  const double fraction = std::fabs(value - std::trunc(value));
  const std::int64_t ms = std::llround(fraction * static_cast<double>(kMsPerDay));
  return ms >= kMsPerDay ? 0 : ms;
}

std::string Pad2(int value) { return IntToStrZeroPad(value, 2); }

std::string HMText(std::int64_t ms) {
  return Pad2(static_cast<int>(ms / 3600000)) + ":" + Pad2(static_cast<int>(ms / 60000 % 60));
}

// A colon also stands before the milliseconds, as TryFixedTime expects: 30605007 gives
// "08:30:05:007".
std::string HMSZText(std::int64_t ms) {
  return HMText(ms) + ":" + Pad2(static_cast<int>(ms / 1000 % 60)) + ":" +
         IntToStrZeroPad(static_cast<int>(ms % 1000), 3);
}

std::string DottedDate(const TDateTimeParts& p) {
  return Pad2(p.Day) + "." + Pad2(p.Month) + "." + IntToStrZeroPad(p.Year, 4);
}

// The characters [start, start + count) of a decoded text (start from 0), as UTF-8.
std::string Slice(const std::u32string& text, size_t start, size_t count) {
  // substr throws when it starts behind the end, so short texts yield an empty slice instead. A
  // count of npos takes the rest.
  if (start >= text.size()) return {};
  return U32ToUtf8(std::u32string_view(text).substr(start, count));
}

// The whole number formed by the leading ASCII digits; 0 without any. Slices are at most
// four characters, so the value cannot overflow.
int LeadingNumber(const std::u32string& text, size_t start, size_t count) {
  int value = 0;
  for (size_t i = start; i < text.size() && i < start + count; ++i) {
    if (text[i] < U'0' || text[i] > U'9') break;
    value = value * 10 + static_cast<int>(text[i] - U'0');
  }
  return value;
}

// Order and Format describe the same order and have to change together, as InitProgramDateFormat
// does.
struct TProgramDateFormat {
  TDatePartOrder Order{TDatePart::Day, TDatePart::Month, TDatePart::Year};
  std::string Format = "DD/MM/YYYY";
};

TProgramDateFormat& ProgramDateStorage() {
  static TProgramDateFormat storage;
  return storage;
}

// The time written at fixed positions from start: HH:NN:SS:ZZZ, each part read with
// TextToIntOrZero (an empty or unreadable part is 0).
bool TryFixedTime(const std::u32string& text, size_t start, double& time) {
  return TryEncodeTime(TextToIntOrZero(Slice(text, start, 2)),
                       TextToIntOrZero(Slice(text, start + 3, 2)),
                       TextToIntOrZero(Slice(text, start + 6, 2)),
                       TextToIntOrZero(Slice(text, start + 9, 3)), time);
}

// Works on code points because the locale's separator is a char32_t and may take several bytes in
// UTF-8.
std::string ReplaceDateSeparators(std::string_view s, char32_t localeSeparator) {
  std::u32string text = Utf8ToU32(s);
  for (char32_t& ch : text)
    if (ch == localeSeparator || ch == U'/' || ch == U'-') ch = U'.';
  return U32ToUtf8(text);
}

}  // namespace

// ---- Calendar ----

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

// The result 0 is also the number of 30.12.1899, so callers cannot tell that day from an invalid
// date.
double EncodeDateOrZero(int year, int month, int day) {
  double date = 0;
  return TryEncodeDate(year, month, day, date) ? date : 0;
}

// Leaves date untouched on failure; callers set it beforehand where they use it regardless.
bool TryEncodeDate(int year, int month, int day, double& date) {
  if (!IsValidDate(year, month, day)) return false;
  date = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                           static_cast<unsigned>(day)) +
                             kEpochOffset);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, double& time) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;
  // The ranges above keep the sum at 86399999 or less, so the result stays below 1. 06:00 is
  // 21600000 / 86400000 = 0.25.
  const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  time = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
  return true;
}

bool TryEncodeDateTime(const TDateTimeParts& parts, double& dateTime) {
  double date = 0;
  double time = 0;
  if (!TryEncodeDate(parts.Year, parts.Month, parts.Day, date) ||
      !TryEncodeTime(parts.Hour, parts.Minute, parts.Second, parts.Millisecond, time))
    return false;
  dateTime = CombineDateAndTime(date, time);
  return true;
}

// Before day 0 the time is subtracted, because the fraction runs forward from the whole day
// whatever the sign: day -1 at 06:00 is -1.25, not -0.75. TryDecodeDateTime relies on this form.
double CombineDateAndTime(double date, double time) {
  const double t = std::fabs(time);
  return date < 0 ? date - t : date + t;
}

// Accepts the years 1 to 9999 and leaves parts untouched when it returns false. The lower limit is
// kFirstDay - 1, exclusive, because the times of the first day lie below kFirstDay: its noon is
// -693593.5.
bool TryDecodeDateTime(double dateTime, TDateTimeParts& parts) {
  // The comparisons are false for NaN as well.
  if (!(dateTime > static_cast<double>(kFirstDay - 1) &&
        dateTime < static_cast<double>(kLastDay + 1)))
    return false;
  const double whole = std::trunc(dateTime);
  std::int64_t day = static_cast<std::int64_t>(whole);
  std::int64_t ms =
      std::llround(std::fabs(dateTime - whole) * static_cast<double>(kMsPerDay));
  // Rounding can reach a full 24 hours. The excess moves to the next day, so a value a hair below
  // 2 becomes day 2 at 00:00 rather than hour 24.
  if (ms >= kMsPerDay) {
    ++day;
    ms -= kMsPerDay;
  }
  // That carry can step past 31.12.9999, which the first check could not see.
  if (day > kLastDay) return false;
  CivilFromDays(day - kEpochOffset, parts.Year, parts.Month, parts.Day);
  parts.Hour = static_cast<int>(ms / 3600000);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.Millisecond = static_cast<int>(ms % 1000);
  // Day 0 was a Saturday.
  parts.DayOfWeek = static_cast<int>(((day % 7 + 7) % 7 + 6) % 7) + 1;
  return true;
}

// The milliseconds count from day 0. Division truncates towards zero, so a negative remainder
// borrows a day: -1 becomes day -1 with 86399999 ms, the last millisecond of 29.12.1899.
bool TryMillisecondsToDateTime(std::int64_t milliseconds, double& dateTime) {
  std::int64_t day = milliseconds / kMsPerDay;
  std::int64_t ms = milliseconds % kMsPerDay;
  if (ms < 0) {
    --day;
    ms += kMsPerDay;
  }
  if (day < kFirstDay || day > kLastDay) return false;
  dateTime = CombineDateAndTime(static_cast<double>(day),
                                static_cast<double>(ms) / static_cast<double>(kMsPerDay));
  return true;
}

// ---- Local time ----

bool LocalPartsOfInstant(std::time_t seconds, int millisecond, TDateTimeParts& parts) {
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return false;
  parts.Year = local.tm_year + 1900;
  parts.Month = local.tm_mon + 1;
  parts.Day = local.tm_mday;
  parts.Hour = local.tm_hour;
  parts.Minute = local.tm_min;
  // TryEncodeTime refuses second 60, and LocalDateTimeOfInstant would then return 0 for a valid
  // instant.
  parts.Second = std::min(local.tm_sec, 59);  // a leap second
  parts.Millisecond = millisecond;
  return true;
}

double LocalDateTimeOfInstant(std::time_t seconds, int millisecond) {
  TDateTimeParts parts;
  double dateTime = 0;
  return LocalPartsOfInstant(seconds, millisecond, parts) && TryEncodeDateTime(parts, dateTime) ? dateTime : 0;
}

// The milliseconds are dropped. mktime brings parts outside their ranges into range and returns -1
// when it cannot represent the time.
std::time_t InstantOfLocalTime(const TDateTimeParts& parts) {
  std::tm local{};
  local.tm_year = parts.Year - 1900;
  local.tm_mon = parts.Month - 1;
  local.tm_mday = parts.Day;
  local.tm_hour = parts.Hour;
  local.tm_min = parts.Minute;
  local.tm_sec = parts.Second;
  // A negative value lets the library work out whether summer time applies at that local time.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// ---- Program date order ----

const TDatePartOrder& ProgramDateOrder() { return ProgramDateStorage().Order; }
const std::string& ProgramDateFormat() { return ProgramDateStorage().Format; }

// A run of one letter counts once, in either case: "yyyy-mm-dd" gives year, month, day. A format
// without any of these letters returns the order passed in.
TDatePartOrder DateOrderOfFormat(std::string_view format, TDatePartOrder order) {
  const std::string upper = UpperCaseAscii(format);
  size_t filled = 0;
  char previous = '\0';
  for (const char ch : upper) {
    if (filled == order.size()) break;
    if (ch != previous) {
      if (ch == 'D') order[filled++] = TDatePart::Day;
      if (ch == 'M') order[filled++] = TDatePart::Month;
      if (ch == 'Y') order[filled++] = TDatePart::Year;
    }
    previous = ch;
  }
  return order;
}

void InitProgramDateFormat() {
  TProgramDateFormat& storage = ProgramDateStorage();
  // The order already stored serves as the fallback for a format that names no parts.
  storage.Order = DateOrderOfFormat(CurrentLocaleSettings().ShortDateFormat, storage.Order);
  storage.Format.clear();
  for (const TDatePart part : storage.Order) {
    // "/" stands for the locale's date separator in the pattern language, so Format holds no
    // separator of its own: "dd.mm.yyyy" is stored as "DD/MM/YYYY".
    if (!storage.Format.empty()) storage.Format += '/';
    storage.Format += part == TDatePart::Day ? "DD" : part == TDatePart::Month ? "MM" : "YYYY";
  }
}

// Call InitProgramDateFormat first; before that the default "DD/MM/YYYY" would be installed. The
// other settings are carried over unchanged.
void InstallProgramDateFormatAsShortDateFormat() {
  LocaleSettings settings = CurrentLocaleSettings();
  settings.ShortDateFormat = ProgramDateFormat();
  InstallLocaleSettings(settings);
}

// ---- Texts in the locale's order ----

std::string DateToLocalOrderText(double date) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(date, parts)) parts = TDateTimeParts{};
  const std::string separator = CharToUtf8(CurrentLocaleSettings().DateSeparator);
  std::string text;
  for (const TDatePart part : ProgramDateOrder()) {
    if (!text.empty()) text += separator;
    const int value = part == TDatePart::Day     ? parts.Day
                      : part == TDatePart::Month ? parts.Month
                                                 : parts.Year;
    const int width = part == TDatePart::Year ? 4 : 2;
    // A part of 0 becomes blanks of the same width, so the parts behind it keep the positions
    // LocalOrderTextToDate reads.
    text += value == 0 ? std::string(static_cast<size_t>(width), ' ')
                       : IntToStrZeroPad(value, width);
  }
  return text;
}

// Both halves round to milliseconds in the same way. Just before midnight the date part moves on
// to the next day and the time part shows 00:00, so they still agree.
std::string DateTimeToLocalOrderText(double dateTime) {
  return DateToLocalOrderText(dateTime) + " " + TimeToTextHM(dateTime);
}

std::string DottedDateToLocalText(std::string_view s) {
  // Without this test an empty text would become date 0 and be shown as 30.12.1899.
  return s.empty() ? std::string() : DottedDateToLocalTextRaw(s);
}

std::string DottedDateToLocalTextRaw(std::string_view s) {
  return DateToLocalOrderText(DottedTextToDate(s));
}

// Raises EConvertError for an invalid non-empty text, as DottedTextToDateTime does.
std::string DottedDateTimeToLocalText(std::string_view s, bool longTime) {
  const double dateTime = DottedTextToDateTime(s);
  const LocaleSettings& settings = CurrentLocaleSettings();
  return DateToLocalOrderText(dateTime) + " " +
         FormatDateTimePattern(longTime ? settings.LongTimeFormat : settings.ShortTimeFormat,
                               dateTime, settings);
}

// Reads each part at its fixed position and returns 0 if they form no valid date. With day, month,
// year these are 0, 3 and 6, so the numbers need leading zeros: "15/03/2020" is read, while
// "5/3/2020" finds no digit at 3 and gives 0.
double LocalOrderTextToDate(std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  int day = 0;
  int month = 0;
  int year = 0;
  size_t position = 0;
  for (const TDatePart part : ProgramDateOrder()) {
    const size_t width = part == TDatePart::Year ? 4 : 2;
    const int value = LeadingNumber(text, position, width);
    if (part == TDatePart::Day) day = value;
    if (part == TDatePart::Month) month = value;
    if (part == TDatePart::Year) year = value;
    // Skips the part and one separator, whichever character that is.
    position += width + 1;
  }
  return EncodeDateOrZero(year, month, day);
}

std::string LocalDateTextToDottedRaw(std::string_view s) {
  return DateToDottedText(LocalOrderTextToDate(s));
}

std::string LocalDateTextToDotted(std::string_view s) {
  std::string dotted = LocalDateTextToDottedRaw(s);
  return DottedTextToDate(dotted) == 0 ? std::string() : dotted;
}

std::string LocalDateTimeTextToDotted(std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  std::string dotted = LocalDateTextToDottedRaw(Slice(text, 0, 10));
  if (dotted.empty()) return dotted;
  double time = 0;
  // An unreadable time is dropped and the date stands alone. With day, month, year and ":" as time
  // separator, "15/03/2020 08:30" gives "15.03.2020 08:30:00:000".
  if (TryTextToTime(Slice(text, 11, std::u32string::npos), CurrentLocaleSettings(), time))
    dotted += " " + TimeToTextHMSZ(time);
  return dotted;
}

// ---- The dotted form ----

std::string DateToDottedText(double date) {
  TDateTimeParts parts;
  // 0 means no date here, so 30.12.1899 has no dotted text.
  if (date == 0 || !TryDecodeDateTime(date, parts)) return {};
  return DottedDate(parts);
}

std::string DateTimeToDottedTextMs(double dateTime) {
  TDateTimeParts parts;
  // Only the exact value 0 is empty: 0.5 is written as "30.12.1899 12:00:00:000".
  if (dateTime == 0 || !TryDecodeDateTime(dateTime, parts)) return {};
  return DottedDate(parts) + " " + Pad2(parts.Hour) + ":" + Pad2(parts.Minute) + ":" +
         Pad2(parts.Second) + ":" + IntToStrZeroPad(parts.Millisecond, 3);
}

std::string DateTimeToDottedTextHM(double dateTime) {
  TDateTimeParts parts;
  if (dateTime == 0 || !TryDecodeDateTime(dateTime, parts)) return {};
  return DottedDate(parts) + " " + Pad2(parts.Hour) + ":" + Pad2(parts.Minute);
}

std::string TimeToTextHMSZ(double time) {
  if (std::isnan(time)) return {};
  return HMSZText(TimeOfDayMilliseconds(time));
}

// Unlike TimeToTextHMSZ, this gives "00:00:00:000" for NaN instead of an empty text.
std::string DateTimeToTimeTextHMSZ(double dateTime) {
  return HMSZText(TimeOfDayMilliseconds(dateTime));
}

// Seconds are cut off, not rounded: 08:30:59 gives "08:30".
std::string TimeToTextHM(double time) {
  if (std::isnan(time)) return {};
  return HMText(TimeOfDayMilliseconds(time));
}

// The lenient reader: it ignores whatever follows the tenth character and returns 0 for an invalid
// date, where DottedTextToDateTime raises an error.
double DottedTextToDate(std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  return EncodeDateOrZero(LeadingNumber(text, 6, 4), LeadingNumber(text, 3, 2),
                       LeadingNumber(text, 0, 2));
}

double DottedTextToDateTime(std::string_view s) {
  if (s.empty()) return 0;
  const std::u32string text = Utf8ToU32(s);
  double date = 0;
  double time = 0;
  // The date needs its full range check, while the time is read only if the text reaches index 11.
  // "15.03.2020" alone means midnight, and "15.03.2020 08:30" has 0 seconds.
  const bool valid = TryEncodeDate(TextToIntOrZero(Slice(text, 6, 4)),
                                   TextToIntOrZero(Slice(text, 3, 2)),
                                   TextToIntOrZero(Slice(text, 0, 2)), date) &&
                     (text.size() < 11 || TryFixedTime(text, 11, time));
  if (!valid) throw EConvertError("'" + std::string(s) + "' is not a valid date and time");
  return CombineDateAndTime(date, time);
}

double TextToTimeHMSZ(std::string_view s) {
  double time = 0;
  if (!TryFixedTime(Utf8ToU32(s), 0, time))
    throw EConvertError("'" + std::string(s) + "' is not a valid time");
  return time;
}

bool IsDottedDateText(std::string_view s) {
  if (s.empty()) return true;
  // A private copy, so the forced dotted format does not touch the process-wide settings.
  LocaleSettings settings = CurrentLocaleSettings();
  settings.DateSeparator = U'.';
  settings.ShortDateFormat = "DD.MM.YYYY";
  double date = 0;
  return TryTextToDate(s, settings, date);
}

bool IsTimeTextHMSZ(std::string_view s) {
  if (s.empty()) return true;
  const std::u32string text = Utf8ToU32(s);
  const std::string hours = Slice(text, 0, 2);
  const std::string minutes = Slice(text, 3, 2);
  const std::string seconds = Slice(text, 6, 2);
  const std::string milliseconds = Slice(text, 9, 3);
  if (!IsIntegerText(hours) || !IsIntegerText(minutes)) return false;
  // Seconds and milliseconds may be missing, hours and minutes may not. The separators are not
  // looked at here; IsDottedTimeText checks those.
  if (!seconds.empty() && !IsIntegerText(seconds)) return false;
  if (!milliseconds.empty() && !IsIntegerText(milliseconds)) return false;
  double time = 0;
  return TryEncodeTime(TextToIntOrZero(hours), TextToIntOrZero(minutes),
                       TextToIntOrZero(seconds), TextToIntOrZero(milliseconds), time);
}

bool IsDottedTimeText(std::string_view s) {
  // Only ASCII can match, so the bytes are the characters; the range check is IsTimeTextHMSZ's.
  if (s.size() != 5 && s.size() != 8 && s.size() != 12) return s.empty();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool separator = i == 2 || i == 5 || i == 8;
    if (separator ? s[i] != ':' : !IsAsciiDigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return IsTimeTextHMSZ(s);
}

bool IsDottedDateTimeText(std::string_view s) {
  if (s.empty()) return true;
  const std::u32string text = Utf8ToU32(s);
  // The character at index 10 is skipped. A date alone passes, because an empty time counts as
  // valid.
  return IsDottedDateText(Slice(text, 0, 10)) &&
         IsTimeTextHMSZ(Slice(text, 11, std::u32string::npos));
}

std::string NormalizeDateText(std::string_view s) {
  // Besides the locale's separator, "/" and "-" count too: typed dates and the condition
  // checks use them whatever the locale says, and the dotted form itself uses ".".
  LocaleSettings settings = CurrentLocaleSettings();
  const std::string text = ReplaceDateSeparators(s, settings.DateSeparator);
  settings.DateSeparator = U'.';
  settings.ShortDateFormat = ProgramDateFormat();
  double date = 0;
  // A text that is no date comes back exactly as it was passed in, with its own separators, so the
  // result is not necessarily dotted.
  if (!TryTextToDate(text, settings, date)) return std::string(s);
  return DateToDottedText(date);
}

// Only the part before the first blank is converted; the rest is copied unchecked, and a single
// trailing blank is dropped.
std::string NormalizeDateTimeText(std::string_view s) {
  const size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return NormalizeDateText(s);
  std::string result = NormalizeDateText(s.substr(0, blank));
  if (blank + 1 < s.size()) result += " " + std::string(s.substr(blank + 1));
  return result;
}

// ---- Date-time tools ----

std::string CompactDateToDotted(std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  const auto from = [&text](size_t start, size_t count = std::u32string::npos) {
    // The start is limited to the length because substr throws beyond it; a short text such as
    // "1503" gives "15.03.".
    return text.substr(std::min(start, text.size()), count);
  };
  std::u32string result = from(0, 2) + U"." + from(2, 2) + U"." + from(4);
  // Eight characters mean a two-digit year: six typed ones plus two dots. "15032020" gives ten and
  // keeps its year.
  if (result.size() == 8) {
    const char32_t tens = result[6];
    const char32_t ones = result[7];
    if (tens >= U'0' && tens <= U'9' && ones >= U'0' && ones <= U'9') {
      const int year = static_cast<int>(tens - U'0') * 10 + static_cast<int>(ones - U'0');
      // Up to 20 in this century: "150320" is 15.03.2020, "010199" 01.01.1999.
      result.insert(6, year > 20 ? U"19" : U"20");
    }
  }
  return U32ToUtf8(result);
}

// Puts the year first so that comparing texts compares dates: "15.03.2020" without a time gives
// "20200315 00:00". Neither the date nor the time is validated.
std::string DottedDateToSortText(std::string_view dottedDate, std::string_view time) {
  const std::u32string text = Utf8ToU32(dottedDate);
  return Slice(text, 6, 4) + Slice(text, 3, 2) + Slice(text, 0, 2) + " " +
         (time.empty() ? std::string("00:00") : std::string(time));
}

// Goes through the calendar parts instead of cutting the fraction, so the value is first rounded
// to whole milliseconds. A value that does not decode is returned unchanged.
double TruncateToMinutes(double dateTime) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) return dateTime;
  parts.Second = 0;
  parts.Millisecond = 0;
  double result = dateTime;
  return TryEncodeDateTime(parts, result) ? result : dateTime;
}

double AddTimeTextHM(double date, std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  const std::string hours = Slice(text, 0, 2);
  const std::string minutes = Slice(text, 3, 2);
  double time = 0;
  if (!IsIntegerText(hours) || !IsIntegerText(minutes) ||
      !TryEncodeTime(TextToIntOrZero(hours), TextToIntOrZero(minutes), 0, 0, time))
    return date;
  // The time is added to what date already holds, so date should be a whole day. Text that is no
  // valid time returns date as it is.
  return CombineDateAndTime(date, time);
}

// Counts year and month from startMonth, which should be 1..12. With startMonth 4, April 2020 is
// month 1 of 2020, while March 2020 gives 3 - 4 + 1 = 0, hence month 12 of 2019. Both results are
// 0 for a value that does not decode.
void YearMonthFromStartMonth(double dateTime, int startMonth, int& year, int& month) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) {
    year = 0;
    month = 0;
    return;
  }
  year = parts.Year;
  month = parts.Month - startMonth + 1;
  if (parts.Month < startMonth) {
    month += 12;
    --year;
  }
}

// Units with a count of 0 are left out and each one written has a blank in front, so the text
// starts with one: 3605 gives " 1h 5s". Zero and negative durations give an empty text.
std::string SecondsToDurationText(std::int64_t seconds) {
  if (seconds <= 0) return {};
  struct TUnit {
    std::int64_t Seconds;
    const char* Name;
  };
  static constexpr TUnit kUnits[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
  std::string text;
  for (const TUnit& unit : kUnits) {
    const std::int64_t count = seconds / unit.Seconds;
    seconds %= unit.Seconds;
    if (count == 0) continue;
    char digits[24];
    // to_chars writes no terminating zero, so its end pointer bounds the text. 24 characters hold
    // any 64-bit count.
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    text += " " + std::string(digits, end) + unit.Name;
  }
  return text;
}

}  // namespace varnik
