// Options of input masks and their edit items (the character case of an input field lives with
// the field validation it is written into, model/tables/TableTypes.h).
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "model/tables/TableTypes.h"

namespace varnik {

enum TMaskSelectionOption : std::uint8_t {
  mslop_AutoSelectPrimaryMask, mslop_ShowDialog, mslop_AllowDialog
};
using TMaskSelectionOptions = TEnumSet<TMaskSelectionOption, 3>;

}  // namespace varnik
