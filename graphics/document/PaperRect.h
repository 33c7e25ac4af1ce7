// Paper rectangles (left, top, right, bottom in 0.1 mm) as the update areas and extents of a
// graphic join them: an empty rectangle adds nothing.
#pragma once

#include <algorithm>

#include "core/util/Geometry.h"

namespace varnik {

inline bool IsEmptyRect(const TRect32& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

inline TRect32 JoinedRect(const TRect32& into, const TRect32& rect) {
  if (IsEmptyRect(rect)) return into;
  if (IsEmptyRect(into)) return rect;
  return {std::min(into.left, rect.left), std::min(into.top, rect.top), std::max(into.right, rect.right),
          std::max(into.bottom, rect.bottom)};
}

}  // namespace varnik
