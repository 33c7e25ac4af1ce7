// The kind of object a query result row or an object frame's entry stands for: shared by the
// query model and the drawing elements, which ask their frame about its objects.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TGQResultObjectType : std::uint8_t { tmofot_location, tmofot_mespoint };
using TGQResultObjectTypes = TEnumSet<TGQResultObjectType, 2>;

}  // namespace varnik
