// The drawing limit of a value axis and its warning.
#include "graphics/axes/AxisDrawingLimit.h"

#include <cmath>

#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

bool AxisWithinDrawingLimit(double MainPositions, double TickLines, double Range, double Step) {
  // Written so that a NaN count fails too.
  return MainPositions <= kMaxAxisMainPositions && TickLines <= kMaxAxisTickLines && std::isfinite(Range) &&
         std::isfinite(Step);
}

void LogAxisNotDrawn(const std::string& ElementName) {
  LogWarning(GetResourceTextFmt(kMsgValueAxisNotDrawn, {ElementName, kMaxAxisMainPositions, kMaxAxisTickLines}));
}

}  // namespace varnik
