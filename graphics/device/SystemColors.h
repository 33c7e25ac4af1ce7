// Colours as the platform stores them, resolved to RGB: system colours through the standard
// scheme, every other value through its low 24 bits. Every player resolves colours here.
#pragma once

#include <cstdint>

#include "graphics/device/DeviceContext.h"

namespace varnik {

// The RGB value (red lowest, 0x00BBGGRR) a colour draws with. A negative value is a system
// colour whose low byte indexes the standard scheme; unknown indexes draw black.
TColorRef ResolveColor(TColorRef Color);

// The system colour value for a scheme index (e.g. SystemColor(15), the button face).
constexpr TColorRef SystemColor(std::uint8_t Index) {
  return static_cast<TColorRef>(0x80000000u | Index);
}

}  // namespace varnik
