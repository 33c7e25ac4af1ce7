// The registration of this family of legacy stream classes.
#include "legacy/LegacyStreamClasses.h"

namespace varnik {

void RegisterLegacyQueryClasses() {}

}  // namespace varnik
