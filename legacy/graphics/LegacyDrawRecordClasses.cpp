// The legacy classes of objects inside drawing records, under their type codes.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"

namespace varnik {

void RegisterLegacyDrawRecordClasses() {
  RegisterLegacyClass<TSBitmap>(1559, "TSBitmap");
  RegisterLegacyClass<TWBO_DSTransOpt>(2052, "TWBO_DSTransOpt");
  RegisterLegacyClass<TGLPG_LTableCol>(3072, "TGLPG_LTableCol");
}

}  // namespace varnik
