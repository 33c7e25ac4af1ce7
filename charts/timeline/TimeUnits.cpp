// Time-range units in days.
#include "charts/timeline/TimeUnits.h"

namespace varnik {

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

}  // namespace varnik
