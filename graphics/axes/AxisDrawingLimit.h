// The bound of what one value axis may draw. The axis counters saturate at 2^31 and a stored
// step can be tiny against a user range or the data: drawing such an axis would record billions
// of primitives under the request lock, and no page shows that many ticks. The drawings and
// charts above graphics check an axis here before they draw its ticks, labels and grid lines.
#pragma once

#include <cstdint>
#include <string>

namespace varnik {

inline constexpr std::int32_t kMaxAxisMainPositions = 100000;
// Main and help ticks together.
inline constexpr std::int32_t kMaxAxisTickLines = 1000000;

// True when an axis pass over MainPositions main positions and TickLines tick lines (counted in
// reals, so that no count overflows) stays within both limits and its range and step are finite.
bool AxisWithinDrawingLimit(double MainPositions, double TickLines, double Range, double Step);

// The warning for an axis that is not drawn, naming the element, to the layers' log.
void LogAxisNotDrawn(const std::string& ElementName);

}  // namespace varnik
