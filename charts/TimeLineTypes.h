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

// How a time axis finds its start or end.
enum TTisType : std::uint8_t { tiaxt_auto, tiaxt_absolut, tiaxt_relativ, tiaxt_now };

// Tick labels as dates or as the time elapsed since the start.
enum TtatMode : std::uint8_t { tatm_absolute, tatm_relative };

// The tick unit of a time axis.
enum TTimeAxisRounder : std::uint8_t {
  tar_Years100, tar_Years50, tar_Years20, tar_Years10, tar_Years5, tar_Years2, tar_Year, tar_Month,
  tar_HalfMonth, tar_Day, tar_HalfDay, tar_Hour, tar_HalfHour, tar_Minute
};

}  // namespace varnik
