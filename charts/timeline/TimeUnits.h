// A count of time-range units as a span in days, as stored charts made on the desktop count:
// minutes, hours, days and years by their length, every other unit (weeks and half-years
// included) as 30.4375 days.
#pragma once

#include <cstdint>

#include "core/util/TimeRanges.h"

namespace varnik {

double TimeRangeUnitInDays(TTimeRange AUnit);
inline double TimeRangeSpanInDays(TTimeRange AUnit, double ACount) { return ACount * TimeRangeUnitInDays(AUnit); }

}  // namespace varnik
