// The standard colour scheme system colours resolve through: fixed, so drawings do not depend
// on the machine's settings.
#include "graphics/device/SystemColors.h"

#include <array>

namespace varnik {

namespace {

constexpr TColorRef Rgb(std::uint32_t R, std::uint32_t G, std::uint32_t B) {
  return static_cast<TColorRef>(R | G << 8 | B << 16);
}

// By index: scroll bar, desktop, active and inactive caption, menu, window, window frame, menu
// text, window text, caption text, active and inactive border, application workspace,
// highlight, highlight text, button face, shadow, grey text, button text, inactive caption
// text, button highlight, 3D dark shadow, 3D light, info text, info background, (unused), hot
// light, the two gradient captions, menu highlight, menu bar.
constexpr std::array<TColorRef, 31> kStandardScheme{
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219), Rgb(240, 240, 240),
    Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(180, 180, 180), Rgb(244, 247, 252), Rgb(171, 171, 171), Rgb(0, 120, 215),   Rgb(255, 255, 255),
    Rgb(240, 240, 240), Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(0, 0, 0),       Rgb(0, 102, 204),   Rgb(185, 209, 234), Rgb(215, 228, 242), Rgb(51, 153, 255),
    Rgb(240, 240, 240)};

}  // namespace

TColorRef ResolveColor(TColorRef Color) {
  if (Color >= 0) return Color & 0xFFFFFF;
  const auto index = static_cast<std::uint32_t>(Color) & 0xFFu;
  return index < kStandardScheme.size() ? kStandardScheme[index] : 0;
}

}  // namespace varnik
