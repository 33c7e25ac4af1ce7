// Time ranges, series kinds and curve fits of time-line charts.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "core/util/TimeRanges.h"

namespace varnik {

enum TTimeSlotDirection : std::uint8_t { tisldir_both, tisldir_backward };

enum TCurveFitType : std::uint8_t {
  cft_LinearFit, cft_ParabolFit, cft_PolyFit, cft_HyperbolFit, cft_LogFit, cft_Exponential,
  cft_LogFit2, cft_Exponential2
};

enum TGDTimeLineSerieType : std::uint8_t {
  gdtlsData, gdtlsAggregation, gdtlsFixedLine, gdtlsRegression, gdtlsGenerator,
  gdtlsCheckedFixedLine
};
using TGDTimeLineSerieTypeSet = TEnumSet<TGDTimeLineSerieType, 6>;

}  // namespace varnik
