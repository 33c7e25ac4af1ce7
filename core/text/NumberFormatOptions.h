// Options of number formatting.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TFormatNumberOption : std::uint8_t {
  fnop_plus, fnop_elevation, fnop_cutdecimals, fnop_keepdecimals, fnop_absolute, fnop_grad,
  fnop_exponent, fnop_significant
};
using TFormatNumberOptions = TEnumSet<TFormatNumberOption, 8>;

}  // namespace varnik
