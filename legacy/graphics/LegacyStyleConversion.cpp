// The drawing-parameter mappings of older graphics.
#include "legacy/graphics/LegacyStyleConversion.h"

namespace varnik {
}  // namespace varnik
