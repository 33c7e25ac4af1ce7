// The time periods that series and statistics group their values by.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TTimeRange : std::uint8_t {
  tiaxrt_minutes, tiaxrt_hours, tiaxrt_days, tiaxrt_months, tiaxrt_years, tiaxrt_halfyears,
  tiaxrt_singlemonth, tiaxrt_singlehalfyear, tiaxrt_allyears, tiaxrt_weeks
};

enum TTimeRangePos : std::uint8_t { tiaxp_begin, tiaxp_middle };

// The days of one unit where a count of units becomes a span (break times, frequency bounds).
// Every unit but minutes, hours, days and years counts 30.4375 days, weeks and half-years too:
// stored charts are made with that rule, and a 7-day week would move their breaks.
constexpr double TimeRangeUnitDays(TTimeRange AUnit) {
  switch (AUnit) {
    case tiaxrt_minutes: return 1.0 / 1440;
    case tiaxrt_hours: return 1.0 / 24;
    case tiaxrt_days: return 1;
    case tiaxrt_years: return 365.25;
    default: return 30.4375;
  }
}

}  // namespace varnik
