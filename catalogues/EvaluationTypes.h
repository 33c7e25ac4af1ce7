// Options of measurement evaluation: time-line series and data-sequence sources.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TTimeLineCalculationOption : std::uint8_t {
  tlcop_NULLNumericToZero, tlcop_SortResultByTime, tlcop_AddSMPIDs, tlcop_AddNULLValuePoints
};
using TTimeLineCalculationOptions = TEnumSet<TTimeLineCalculationOption, 4>;

enum TSV_DataSequenceSource : std::uint8_t {
  dsqsource_DataSequence, dsqsource_Samples, dsqsource_Layers, dsqsource_GeneralData,
  dsqsource_MESSamples, dsqsource_MESObject, dsqsource_MESFilters, dsqsource_Query
};

}  // namespace varnik
