// Dates and times as text: the stored dotted form DD.MM.YYYY HH:NN:SS:ZZZ, the program date
// order with the texts in the locale's order, and small date-time tools. A date-time is a
// double: whole days since 30.12.1899 plus the time of day as fraction; NaN is missing.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace varnik {

// ---- Calendar: proleptic Gregorian, years 1..9999, locale-free ----

struct TDateTimeParts {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
  int DayOfWeek = 0;  // 1 = Sunday .. 7 = Saturday
};

bool IsValidDate(int year, int month, int day);
// The whole day number; false (date untouched) for an impossible date.
bool TryEncodeDate(int year, int month, int day, double& date);
// The whole day number, or 0 for an impossible date.
double EncodeDateOrZero(int year, int month, int day);
// The fraction of the day; false for hours above 23, minutes or seconds above 59,
// milliseconds above 999 or a negative part.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, double& time);
bool TryEncodeDateTime(const TDateTimeParts& parts, double& dateTime);
// Date and time of day in one value. Before day 0 the time counts away from zero:
// 29.12.1899 06:00 is -1.25, so the whole part is always the day.
double CombineDateAndTime(double date, double time);
// Parts of a date-time, rounded to the millisecond; a time that rounds up to 24:00 belongs to
// the next day. False for NaN, the infinities and days outside 01.01.0001..31.12.9999.
bool TryDecodeDateTime(double dateTime, TDateTimeParts& parts);
// Whole milliseconds since 30.12.1899 00:00 as a date-time; false outside the years 1..9999.
bool TryMillisecondsToDateTime(std::int64_t milliseconds, double& dateTime);

// ---- Local time of the process's time zone ----

// The local wall-clock date-time of an instant (seconds since 1970 UTC, with its millisecond);
// 0 when the zone or the calendar cannot place it. A leap second reads as second 59.
double LocalDateTimeOfInstant(std::time_t seconds, int millisecond);
// The parts of that local date-time; false when the zone cannot place the instant.
bool LocalPartsOfInstant(std::time_t seconds, int millisecond, TDateTimeParts& parts);
// The instant (seconds since 1970 UTC) at which the local wall-clock time of parts occurs,
// the zone deciding daylight saving time; the millisecond is not looked at. -1 when none.
std::time_t InstantOfLocalTime(const TDateTimeParts& parts);

// ---- Program date order ----

enum class TDatePart : std::uint8_t { Day, Month, Year };
using TDatePartOrder = std::array<TDatePart, 3>;

// Process-wide, written once at start-up by InitProgramDateFormat and read-only afterwards.
// Initially day, month, year and "DD/MM/YYYY" ("/" is the locale's date separator).
const TDatePartOrder& ProgramDateOrder();
const std::string& ProgramDateFormat();
// Derives both from the locale's short date format.
void InitProgramDateFormat();
// Start-up only, after InitProgramDateFormat: installs locale settings whose short date
// format is the program date format, so every later operation sees that format.
void InstallProgramDateFormatAsShortDateFormat();
// Fills the entries of order in turn with the day, month or year letters of format (any
// case) where a letter differs from the character before it; unfilled entries stay.
TDatePartOrder DateOrderOfFormat(std::string_view format, TDatePartOrder order);

// ---- Texts in the locale's order ----

// Day, month (2 digits) and year (4 digits) in program date order joined by the locale's
// date separator; a part that is 0 (any part of a date that does not decode) is blanks.
std::string DateToLocalOrderText(double date);
std::string DateTimeToLocalOrderText(double dateTime);  // + " " + TimeToTextHM
std::string DottedDateToLocalText(std::string_view s);  // empty for an empty s
std::string DottedDateToLocalTextRaw(std::string_view s);
// Raises EConvertError when s is no valid date-time (DottedTextToDateTime).
std::string DottedDateTimeToLocalText(std::string_view s, bool longTime);
// Fixed positions in program date order: 2 characters for a day or month, 4 for the year,
// one separator after each; 0 when they do not form a valid date.
double LocalOrderTextToDate(std::string_view s);
std::string LocalDateTextToDottedRaw(std::string_view s);
std::string LocalDateTextToDotted(std::string_view s);
std::string LocalDateTimeTextToDotted(std::string_view s);

// ---- The dotted form ----

std::string DateToDottedText(double date);             // empty for NaN and 0
std::string DateTimeToDottedTextMs(double dateTime);   // empty for NaN and 0
std::string DateTimeToDottedTextHM(double dateTime);   // empty for NaN and 0
std::string TimeToTextHMSZ(double time);                // empty for NaN
std::string DateTimeToTimeTextHMSZ(double dateTime);   // "00:00:00:000" for NaN
std::string TimeToTextHM(double time);                  // empty for NaN
// Day 1-2, month 4-5, year 7-10 (leading digits of each); 0 when no valid date.
double DottedTextToDate(std::string_view s);
// 0 for an empty s; raises EConvertError when the parts form no valid date-time.
double DottedTextToDateTime(std::string_view s);
// HH:NN:SS:ZZZ at fixed positions, unreadable parts 0; raises EConvertError out of range.
double TextToTimeHMSZ(std::string_view s);
bool IsDottedDateText(std::string_view s);       // true for an empty s
bool IsTimeTextHMSZ(std::string_view s);         // true for an empty s
bool IsDottedDateTimeText(std::string_view s);   // true for an empty s
// A stored time: HH:NN, HH:NN:SS or HH:NN:SS:ZZZ, two (three) digits at fixed positions, a valid
// time of day; true for an empty s.
bool IsDottedTimeText(std::string_view s);
// A date typed in program date order (separators ".", "/", "-" or the locale's) as
// DD.MM.YYYY; s unchanged when it is no such date.
std::string NormalizeDateText(std::string_view s);
std::string NormalizeDateTimeText(std::string_view s);

// ---- Date-time tools ----

// "DDMMYY..." as "DD.MM.YY..."; a two-digit year above 20 gets "19", otherwise "20".
std::string CompactDateToDotted(std::string_view s);
std::string DottedDateToSortText(std::string_view dottedDate, std::string_view time);
double TruncateToMinutes(double dateTime);
double AddTimeTextHM(double date, std::string_view s);
// Year and month of a year that begins in startMonth; both 0 for a date that does not decode.
void YearMonthFromStartMonth(double dateTime, int startMonth, int& year, int& month);
// " 1d 2h 3min 4s" with the zero parts left out; empty for 0 and negative values.
std::string SecondsToDurationText(std::int64_t seconds);

}  // namespace varnik
