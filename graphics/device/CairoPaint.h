// Cairo sources and paths of the recorded state, for players that draw with cairo onto any
// surface: colours, brushes in 8 x 8 cells from the brush origin, paths cut to cairo's range.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "graphics/device/DisplayList.h"
#include "graphics/device/FigureGeometry.h"

struct _cairo;
struct _cairo_pattern;

namespace varnik {

struct TCairoPatternDeleter {
  void operator()(_cairo_pattern* Pattern) const;
};
using TCairoPattern = std::unique_ptr<_cairo_pattern, TCairoPatternDeleter>;

// The colour (system colours resolved) as an opaque pixel of cairo's ARGB32 format.
std::uint32_t CairoPixel(TColorRef Color);
// Sets a colour (system colours resolved) as the source.
void SetCairoColor(_cairo* Cairo, TColorRef Color);
// The polygon or polyline as cairo path, cut first where cairo's fixed point would wrap.
void AddCairoPath(_cairo* Cairo, std::span<const TPointD> Points, bool Closed);
// The rectangle (corners in any order) as cairo path, clamped to the square of kCoordinateLimit:
// whatever lies beyond it is off every surface (cairo's images are at most 32767 pixels a side).
// Nothing is added when no area remains, which a clip takes as clipping everything.
void AddCairoRectangle(_cairo* Cairo, double Left, double Top, double Right, double Bottom);
void AddCairoRectangle(_cairo* Cairo, const TRect32& Box);
// Pixels as unit squares, neighbours in a row joined.
void AddCairoPixels(_cairo* Cairo, std::span<const TPoint32> Pixels);
// The cells of a hatch style (HS_HORIZONTAL 0 … HS_DIAGCROSS 5): rows top to bottom, the leftmost
// pixel in the highest bit.
std::array<std::uint8_t, 8> HatchCells(std::int32_t Hatch);
// A hatched or pattern brush as its cells repeating from the brush origin; clear cells take the
// background colour while it is opaque and stay transparent otherwise.
TCairoPattern CairoBrushCells(const TDrawState& State, const TLogBrush& Brush);
// Sets the state's brush as the source: a solid colour, or hatch and pattern cells repeating
// from the brush origin whose clear cells take the background colour while it is opaque. False
// for a hollow brush (nothing to paint).
bool SetCairoBrush(_cairo* Cairo, const TDrawState& State, const TLogBrush& Brush);

}  // namespace varnik
