// The legacy classes of symbol and sign libraries, user palettes, under their type codes.
#include "legacy/LegacyStreamClasses.h"

namespace varnik {

void RegisterLegacySignClasses() {}

}  // namespace varnik
