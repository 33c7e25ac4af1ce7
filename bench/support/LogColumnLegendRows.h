// The layer column's legend items as rows of a benchmark: the items of 200 and 2,000 layers of
// distinct signs and of five signs repeated, compaction included.
#pragma once

namespace varnik {

class TBenchTimesReporter;

// Registers BM_LayerColumnLegendDistinct/200, /2000 and BM_LayerColumnLegendRepeated/200, /2000.
// ARegisterClasses is the host benchmark's own class registration (graphics and drawings at
// least), run before each row builds its column: one registration per program.
void RegisterLayerColumnLegendRows(void (*ARegisterClasses)());
// The 2,000-to-200 ratios of the rows against their target of 12.
void PrintLayerColumnLegendRatios(const TBenchTimesReporter& Times);

}  // namespace varnik
