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

}  // namespace varnik
