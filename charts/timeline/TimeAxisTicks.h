// The ticks of a time-line chart's time axis: the unit table, the step arithmetic that picks a
// unit and its multiple for a range, and the date and label of each tick. Pure functions over
// the axis's run-time fields, so the drawing and its tests share one arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "charts/TimeLineTypes.h"
#include "core/util/TimeRanges.h"

namespace varnik {

struct LocaleSettings;

struct TTimeAxisUnit {
  TTimeAxisRounder Rounder;
  double Days;
  bool Multiples;  // whether one tick may step over several units
};

// The 14 rows, longest first. Five years count 1780 days, not 1825: stored charts were laid out so.
const std::array<TTimeAxisUnit, 14>& TimeAxisUnits();

// The axis's run-time fields of one calculation.
struct TTimeAxisTicks {
  double StartValue = 0;
  double EndValue = 0;
  TTimeAxisRounder AxisRounder = tar_Day;
  std::int32_t Stepper = 1;
  double HelpStep = 0;
  std::int32_t EndCounter = 0;
};

// What the calculation reads of the axis's scale and text.
struct TTimeAxisTickSettings {
  std::uint8_t AnzahlHaupt = 10;
  std::uint8_t AnzahlTeil = 1;
  bool Relative = false;
  TTimeRange RelativeMode = tiaxrt_days;
};

// Chooses the unit, its multiple, the sub-tick step and the last index for a resolved range.
// False (Ticks untouched) when the range is not positive or leaves the calendar: its tick loop
// would run over billions of indexes.
bool CalculateTimeAxisTicks(double StartValue, double EndValue, const TTimeAxisTickSettings& Settings,
                            TTimeAxisTicks& Ticks);

// The date of tick I; false when it lies outside the calendar (such a tick is not drawn).
bool TimeAxisTickDate(const TTimeAxisTicks& Ticks, std::int32_t I, double& TickDate);

// The label value of a relative tick at TickDate, in the units its row counts.
double RelativeTickValue(const TTimeAxisTicks& Ticks, double TickDate);

// The label of a tick: the date by the pattern when absolute, the relative value with Decimals
// decimals and the locale's separator when relative.
std::string TimeAxisTickText(const TTimeAxisTicks& Ticks, double TickDate, bool Relative, std::string_view DateTimeFormat,
                             std::uint8_t Decimals, const LocaleSettings& Settings);

// The sample of the widest label: whole relative units of the range with Decimals zeros, or Now
// formatted by the pattern.
std::string TimeAxisSampleText(double StartValue, double EndValue, bool Relative, TTimeRange RelativeMode,
                               std::string_view DateTimeFormat, std::uint8_t Decimals, double Now,
                               const LocaleSettings& Settings);

// The day span of N units of a relative range: minutes, hours, days, 30.4375-day months, years of
// 365.25 days; every other unit counts in days for the labels.
double RelativeLabelUnitDays(TTimeRange RelativeMode);

}  // namespace varnik
