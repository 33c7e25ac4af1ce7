// The legacy classes of graphics, scenes and layout lists, under their type codes.
#include "legacy/LegacyStreamClasses.h"

namespace varnik {

void RegisterLegacyGraphicClasses() {}

}  // namespace varnik
