// Time-range units in days, and date-times moved by them.
#include "charts/timeline/TimeUnits.h"

#include "core/text/DateText.h"

namespace varnik {

namespace {

constexpr std::int64_t kMsPerMinute = 60'000, kMsPerHour = 60 * kMsPerMinute, kMsPerDay = 24 * kMsPerHour;

// Whole milliseconds since 30.12.1899 00:00; none outside the calendar.
std::optional<std::int64_t> MillisecondsOf(double dateTime) {
  TDateTimeParts parts;
  double day = 0;
  if (!TryDecodeDateTime(dateTime, parts) || !TryEncodeDate(parts.Year, parts.Month, parts.Day, day)) return {};
  return static_cast<std::int64_t>(day) * kMsPerDay + parts.Hour * kMsPerHour + parts.Minute * kMsPerMinute +
         parts.Second * 1000 + parts.Millisecond;
}

std::optional<double> DateTimeOf(std::int64_t milliseconds) {
  double dateTime = 0;
  if (!TryMillisecondsToDateTime(milliseconds, dateTime)) return {};
  return dateTime;
}

std::optional<double> AddMilliseconds(double dateTime, std::int64_t milliseconds) {
  const std::optional<std::int64_t> ms = MillisecondsOf(dateTime);
  if (!ms) return {};
  return DateTimeOf(*ms + milliseconds);
}

// Calendar months keep the day of the month, clipped to the last day of a shorter month, and
// the time of day.
std::optional<double> AddMonths(double dateTime, std::int64_t months) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) return {};
  const std::int64_t index = static_cast<std::int64_t>(parts.Year) * 12 + (parts.Month - 1) + months;
  if (index < 12 || index >= 10000 * 12) return {};
  parts.Year = static_cast<int>(index / 12);
  parts.Month = static_cast<int>(index % 12) + 1;
  while (parts.Day > 28 && !IsValidDate(parts.Year, parts.Month, parts.Day)) --parts.Day;
  double result = 0;
  if (!TryEncodeDateTime(parts, result)) return {};
  return result;
}

}  // namespace

double TimeRangeUnitInDays(TTimeRange AUnit) {
  switch (AUnit) {
    case tiaxrt_minutes: return 1.0 / 1440;
    case tiaxrt_hours: return 1.0 / 24;
    case tiaxrt_days: return 1;
    case tiaxrt_years: return 365.25;
    // Months and every other unit, weeks and half-years included: layouts made on the desktop
    // count so, and a stored chart must break its lines at the same points here.
    default: return 30.4375;
  }
}

// dateTime moved by count units (negative: earlier); none for a unit the range does not know
// or a result outside the calendar.
std::optional<double> ShiftDateTimeByUnits(double dateTime, TTimeRange AUnit, std::int64_t count) {
  switch (AUnit) {
    case tiaxrt_minutes: return AddMilliseconds(dateTime, count * kMsPerMinute);
    case tiaxrt_hours: return AddMilliseconds(dateTime, count * kMsPerHour);
    case tiaxrt_days: return AddMilliseconds(dateTime, count * kMsPerDay);
    case tiaxrt_months: return AddMonths(dateTime, count);
    case tiaxrt_years: return AddMonths(dateTime, 12 * count);
    default: return {};
  }
}

}  // namespace varnik
