// The enumerations and option sets the whole system shares. Ordinals are stored formats
// (byte items of persistent classes, request parameters): members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TResourceLanguage : std::uint8_t {
  gstr_automatic, gstr_german, gstr_english, gstr_dutch, gstr_france, gstr_russian,
  gstr_italian, gstr_portugese, gstr_turkish, gstr_spanish, gstr_polish, gstr_swedish
};
using TResourceLanguages = TEnumSet<TResourceLanguage, 12>;

}  // namespace varnik
