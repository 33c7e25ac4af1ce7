// The legacy classes of objects inside drawing records, under their type codes.
#include "legacy/LegacyStreamClasses.h"

namespace varnik {

void RegisterLegacyDrawRecordClasses() {}

}  // namespace varnik
