// Where a depth stands on a page of a depth-bound column, for the column tests.
#pragma once

#include <cstdint>

#include "graphics/elements/ElementBase.h"

namespace varnik {

// The paper Y of ADepth on page OnPage; 0 when the page does not show it.
inline std::int32_t PageDepthY(TGClass_GraphicElementar& AColumn, double ADepth, std::int32_t OnPage = 1) {
  std::int32_t top = 0;
  AColumn.CalculateLayerY(AColumn.GetPageBeg(OnPage), AColumn.GetPageEnd(OnPage), ADepth,
                          AColumn.GetOutScaleFromFrame(), top);
  return top;
}

}  // namespace varnik
