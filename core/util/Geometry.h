// The integer point and rectangle of the whole system (stream forms, drawing, UI models), and
// the text polygon built from them. Kept light so that any layer may include it.
#pragma once

#include <array>
#include <cstdint>

namespace varnik {

struct TPoint32 {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TPoint32&) const = default;
};

struct TRect32 {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const TRect32&) const = default;
};

// The four corners of a (possibly rotated) text box.
using TGLBT_TextPol = std::array<TPoint32, 4>;

}  // namespace varnik
