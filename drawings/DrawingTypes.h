// Options of log columns and object frames.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TDepthAlign : std::uint8_t { da_Automatic, da_Top, da_Center, da_Bottom };

enum TClassConnectOption : std::uint8_t { frclco_AppendData, frclco_KeepFrameQueryParams };
using TClassConnectOptions = TEnumSet<TClassConnectOption, 2>;

}  // namespace varnik
