// Options of input masks and their edit items.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TMaskItem_Edit_CharCase : std::uint8_t { miechc_Normal, miechc_Lowercase, miechc_Uppercase };

enum TMaskSelectionOption : std::uint8_t {
  mslop_AutoSelectPrimaryMask, mslop_ShowDialog, mslop_AllowDialog
};
using TMaskSelectionOptions = TEnumSet<TMaskSelectionOption, 3>;

}  // namespace varnik
