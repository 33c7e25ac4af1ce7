// The time axis's unit table, step arithmetic, tick dates and labels. Dates are built through
// core's calendar: a tick that leaves 1 January 0001 .. 31 December 9999 has no date.
#include "charts/timeline/TimeAxisTicks.h"

#include <cmath>
#include <algorithm>
#include <string>

#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

// Turns a date range into numbered ticks, and a tick's index into a date and a label.
// CalculateTimeAxisTicks runs first: it picks a table row and fills TTimeAxisTicks, which the tick
// date and label functions then only read. TimeAxisTickDate decodes the start and counts on in
// calendar fields or whole minutes instead of adding the table's day lengths, so month ticks stay
// on the first of a month. TimeAxisSampleText needs no calculated ticks.
constexpr double kDaysPerYear = 365.25;
// 365.25 / 12. Labels divide by these mean lengths, while the table below lays ticks out with 30
// and 365 days, so the two sets are not interchangeable.
constexpr double kDaysPerMonth = 30.4375;
constexpr std::int64_t kMinutesPerDay = 1440;

// Two users depend on the row order: AbsoluteRounder takes the first row shorter than the step,
// and CalculateTimeAxisTicks indexes the table with the rounder's own value. Half-unit rows must
// keep Multiples false, because TimeAxisTickDate counts them by index alone and ignores Stepper.
const std::array<TTimeAxisUnit, 14> kTimeAxisUnits{{
    {tar_Years100, 36500, false},
    {tar_Years50, 18250, false},
    {tar_Years20, 7300, false},
    {tar_Years10, 3650, false},
    {tar_Years5, 1780, false},
    {tar_Years2, 730, false},
    {tar_Year, 365, true},
    {tar_Month, 30, true},
    {tar_HalfMonth, 15, false},
    {tar_Day, 1, true},
    {tar_HalfDay, 0.5, false},
    {tar_Hour, 1.0 / 24, true},
    {tar_HalfHour, 1.0 / 48, false},
    {tar_Minute, 1.0 / 1440, true},
}};

// The calendar's first and last day as day numbers.
double FirstCalendarDay() {
  double day = 0;
  TryEncodeDate(1, 1, 1, day);
  return day;
}

double LastCalendarDay() {
  double day = 0;
  TryEncodeDate(9999, 12, 31, day);
  return day;
}

bool InCalendar(double dateTime) {
  TDateTimeParts parts;
  return TryDecodeDateTime(dateTime, parts);
}

TTimeAxisRounder RelativeRounder(TTimeRange RelativeMode) {
  switch (RelativeMode) {
    case tiaxrt_minutes: return tar_Minute;
    case tiaxrt_hours: return tar_Hour;
    case tiaxrt_months: return tar_Month;
    case tiaxrt_years: return tar_Year;
    default: return tar_Day;
  }
}

// The comparison is strict: a step of exactly 365 days misses tar_Year and takes tar_Month, where
// 365 / 30 rounds to 12 months.
TTimeAxisRounder AbsoluteRounder(double step) {
  for (const TTimeAxisUnit& unit : kTimeAxisUnits)
    if (unit.Days < step) return unit.Rounder;
  // Reached when the step is one minute or less.
  return tar_Minute;
}

// The years a row of several years steps over; 0 for the other rows.
int YearsOfRow(TTimeAxisRounder rounder) {
  switch (rounder) {
    case tar_Years100: return 100;
    case tar_Years50: return 50;
    case tar_Years20: return 20;
    case tar_Years10: return 10;
    case tar_Years5: return 5;
    case tar_Years2: return 2;
    default: return 0;
  }
}

// Rounds down where C++ division truncates toward zero: FloorDiv(-1, 1440) is -1, which leaves
// MinuteDate with minute 1439 of the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Serves any month and day, not just 1 January. The year is checked while still 64 bits wide,
// before the cast to int.
bool YearStart(std::int64_t year, std::int64_t month, int day, double& date) {
  if (year < 1 || year > 9999) return false;
  return TryEncodeDate(static_cast<int>(year), static_cast<int>(month), day, date);
}

// Day number plus a time of day, or false when the day leaves the calendar.
bool DayAndTime(std::int64_t dayNumber, std::int64_t minuteOfDay, double& date) {
  const double day = static_cast<double>(dayNumber);
  if (day < FirstCalendarDay() || day > LastCalendarDay()) return false;
  date = CombineDateAndTime(day, static_cast<double>(minuteOfDay) / kMinutesPerDay);
  return true;
}

bool MinuteDate(std::int64_t minuteNumber, double& date) {
  return DayAndTime(FloorDiv(minuteNumber, kMinutesPerDay),
                    minuteNumber - FloorDiv(minuteNumber, kMinutesPerDay) * kMinutesPerDay, date);
}

}  // namespace

const std::array<TTimeAxisUnit, 14>& TimeAxisUnits() { return kTimeAxisUnits; }

bool CalculateTimeAxisTicks(double StartValue, double EndValue, const TTimeAxisTickSettings& Settings,
                            TTimeAxisTicks& Ticks) {
  if (!InCalendar(StartValue) || !InCalendar(EndValue) || !(EndValue > StartValue)) return false;
  const double span = EndValue - StartValue;
  // A single main tick has no second one to divide by: it spans the range, as none does.
  const double step = Settings.AnzahlHaupt > 1 ? span / (Settings.AnzahlHaupt - 1) : span;
  const TTimeAxisRounder rounder = Settings.Relative ? RelativeRounder(Settings.RelativeMode) : AbsoluteRounder(step);
  const TTimeAxisUnit& unit = kTimeAxisUnits[rounder];
  // A relative range fixes the unit whatever the step, so the ratio can round to 0: a step of 100
  // days in years is 0.27. The minimum of 1 keeps the divisor of EndCounter above zero.
  const std::int32_t stepper = unit.Multiples ? std::max(1, RoundHalfEvenInt32(step / unit.Days)) : 1;

  Ticks.StartValue = StartValue;
  Ticks.EndValue = EndValue;
  Ticks.AxisRounder = rounder;
  Ticks.Stepper = stepper;
  // A 90-day absolute range with 10 main ticks and 1 sub-tick has step 10: tar_Day, Stepper 10,
  // HelpStep 10 / 2 = 5 and EndCounter 9 + 1 = 10.
  Ticks.HelpStep = stepper * unit.Days / (Settings.AnzahlTeil + 1);
  Ticks.EndCounter = RoundHalfEvenInt32(span / (stepper * unit.Days)) + 1;
  return true;
}

bool TimeAxisTickDate(const TTimeAxisTicks& Ticks, std::int32_t I, double& TickDate) {
  TDateTimeParts s;
  if (!TryDecodeDateTime(Ticks.StartValue, s)) return false;
  double startDay = 0;
  if (!TryEncodeDate(s.Year, s.Month, s.Day, startDay)) return false;
  const std::int64_t day = static_cast<std::int64_t>(startDay);
  const std::int64_t steps = static_cast<std::int64_t>(I) * Ticks.Stepper;
  // Truncated toward zero: -1 div 2 is 0.
  const std::int64_t half = I / 2;
  const bool odd = I % 2 != 0;
  const std::int64_t startHour = day * 24 + s.Hour;

  switch (Ticks.AxisRounder) {
    case tar_Years100: case tar_Years50: case tar_Years20: case tar_Years10: case tar_Years5: case tar_Years2: {
      const int years = YearsOfRow(Ticks.AxisRounder);
      const std::int64_t year = s.Year + steps * years;
      // Needed before the cast, since a negative year would wrap into a large uint16_t. YearStart
      // checks again after the rounding.
      if (year < 1 || year > 9999) return false;
      return YearStart(RoundYearDownToStep(static_cast<std::uint16_t>(year), years), 1, 1, TickDate);
    }
    case tar_Year:
      return YearStart(s.Year + steps, 1, 1, TickDate);
    case tar_Month:
    case tar_HalfMonth: {
      // Counting in months carries steps across years: November 2024 plus 3 is 24298 + 3 = 24301,
      // which splits into year 2025 and month 2.
      const std::int64_t months = s.Year * 12 + (s.Month - 1) + (Ticks.AxisRounder == tar_Month ? steps : half);
      const int dayOfMonth = Ticks.AxisRounder == tar_HalfMonth && odd ? 15 : 1;
      return YearStart(FloorDiv(months, 12), months - FloorDiv(months, 12) * 12 + 1, dayOfMonth, TickDate);
    }
    case tar_Day:
      return DayAndTime(day + steps, 0, TickDate);
    case tar_HalfDay:
      return DayAndTime(day + half, odd ? 0 : 720, TickDate);
    case tar_Hour:
      // The start's minutes are dropped: from 22:40 with Stepper 3, tick 0 is 22:00 and tick 1 is
      // 01:00 on the next day.
      return MinuteDate((startHour + steps) * 60, TickDate);
    case tar_HalfHour:
      return MinuteDate((startHour + half) * 60 + (odd ? 0 : 30), TickDate);
    case tar_Minute:
      return MinuteDate(startHour * 60 + s.Minute + steps, TickDate);
  }
  return false;
}

double RelativeTickValue(const TTimeAxisTicks& Ticks, double TickDate) {
  const double elapsed = std::fabs(TickDate - Ticks.StartValue);
  switch (Ticks.AxisRounder) {
    case tar_Minute: return elapsed * kMinutesPerDay;
    case tar_Hour: return elapsed * 24;
    case tar_Month: return elapsed / kDaysPerMonth;
    case tar_Day: return elapsed;
    default: return elapsed / kDaysPerYear;
  }
}

// Relative must be the setting the ticks were calculated with: a half-day row from an absolute
// range would have its label counted in years.
std::string TimeAxisTickText(const TTimeAxisTicks& Ticks, double TickDate, bool Relative, std::string_view DateTimeFormat,
                             std::uint8_t Decimals, const LocaleSettings& Settings) {
  if (!Relative) return FormatDateTimePattern(DateTimeFormat, TickDate, Settings);
  return FloatToStrFixedLocal(RelativeTickValue(Ticks, TickDate), Decimals);
}

double RelativeLabelUnitDays(TTimeRange RelativeMode) {
  switch (RelativeMode) {
    case tiaxrt_minutes: return 1.0 / kMinutesPerDay;
    case tiaxrt_hours: return 1.0 / 24;
    case tiaxrt_months: return kDaysPerMonth;
    case tiaxrt_years: return kDaysPerYear;
    default: return 1;
  }
}

std::string TimeAxisSampleText(double StartValue, double EndValue, bool Relative, TTimeRange RelativeMode,
                               std::string_view DateTimeFormat, std::uint8_t Decimals, double Now,
                               const LocaleSettings& Settings) {
  if (!Relative) return FormatDateTimePattern(DateTimeFormat, Now, Settings);
  // 100 days in months are 3.28 units, cut to 3. The range is not checked here, hence the finite
  // test below.
  const double units = std::trunc((EndValue - StartValue) / RelativeLabelUnitDays(RelativeMode));
  return FloatToStrFixedPoint(std::isfinite(units) ? units : 0, 0) + "." + std::string(Decimals, '0');
}

}  // namespace varnik
