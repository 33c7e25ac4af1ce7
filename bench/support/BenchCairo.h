// Cairo helpers of the benchmarks that draw straight with cairo beside the raster player.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/device/DeviceContext.h"

namespace varnik {

// A colour value (red lowest) as cairo's source.
inline void SetBenchCairoColour(cairo_t* ACairo, TColorRef AColour) {
  cairo_set_source_rgb(ACairo, (AColour & 0xFF) / 255.0, ((AColour >> 8) & 0xFF) / 255.0,
                       ((AColour >> 16) & 0xFF) / 255.0);
}

// 8 x 8 cells repeating, the leftmost pixel of a row in its highest bit: set cells in ASet, clear
// ones in AClear, or transparent without it.
inline cairo_pattern_t* BenchCellPattern(const std::array<std::uint8_t, 8>& ARows, TColorRef ASet,
                                         std::optional<TColorRef> AClear = {}) {
  cairo_surface_t* cells = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(cells);
  if (AClear) {
    SetBenchCairoColour(cr, *AClear);
    cairo_paint(cr);
  }
  SetBenchCairoColour(cr, ASet);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (ARows[static_cast<std::size_t>(y)] & (0x80 >> x)) cairo_rectangle(cr, x, y, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cells);
  cairo_surface_destroy(cells);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  return pattern;
}

}  // namespace varnik
