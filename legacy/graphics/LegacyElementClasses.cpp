// The legacy classes of graphic elements, under their type codes.
#include "legacy/LegacyStreamClasses.h"

namespace varnik {

void RegisterLegacyElementClasses() {}

}  // namespace varnik
