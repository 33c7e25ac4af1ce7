// The chart kinds and the records of Stiff diagrams.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TCTO_DiagrammTyp : std::uint8_t {
  gdtUnknown, gdtTri, gdtXY, gdtTimeLine, gdtGeneseBbg, gdtPiper, gdtDurov, gdtSingleCharts,
  gdtGrain, gdtSchoeller, gdtRose, gdtCircle, gdtStiff, gdtBoxplot, gdtHistogram, gdtDurovN
};

enum TStiffRecordType : std::uint8_t { srt_First, srt_Last };

}  // namespace varnik
