// A count of time-range units as a span in days, as stored charts made on the desktop count:
// minutes, hours, days and years by their length, every other unit (weeks and half-years
// included) as 30.4375 days.
#pragma once

#include <cstdint>
#include <optional>

#include "core/util/TimeRanges.h"

namespace varnik {

double TimeRangeUnitInDays(TTimeRange AUnit);
inline double TimeRangeSpanInDays(TTimeRange AUnit, double ACount) { return ACount * TimeRangeUnitInDays(AUnit); }

// ADateTime moved by ACount units (negative: earlier) in whole milliseconds, months and years as
// calendar months keeping the day (clipped to a shorter month's last day) and the time of day;
// none for a unit other than minutes, hours, days, months and years, or outside the calendar.
std::optional<double> ShiftDateTimeByUnits(double ADateTime, TTimeRange AUnit, std::int64_t ACount);

}  // namespace varnik
