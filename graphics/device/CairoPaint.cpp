// Cairo sources and paths of the recorded state.
#include "graphics/device/CairoPaint.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/device/SystemColors.h"

namespace varnik {

// Translates colours, outlines and brushes of the drawing state into cairo calls. The colour
// functions resolve a colour and reorder its channels, the path functions append to the context's
// current path without stroking or filling it, and SetCairoBrush picks between a plain colour and
// a repeating cell pattern built by CairoBrushCells. Coordinates are brought within range before
// cairo sees them, so callers may pass far-off points.
void TCairoPatternDeleter::operator()(cairo_pattern_t* Pattern) const { cairo_pattern_destroy(Pattern); }

std::uint32_t CairoPixel(TColorRef Color) {
  const auto rgb = static_cast<std::uint32_t>(ResolveColor(Color));
  // A TColorRef keeps red in its low byte, while cairo's word keeps blue there, so the outer
  // channels swap: 0x332211 becomes 0xFF112233.
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

void SetCairoColor(cairo_t* Cairo, TColorRef Color) {
  const TColorRef rgb = ResolveColor(Color);
  cairo_set_source_rgb(Cairo, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
}

void AddCairoPath(cairo_t* Cairo, std::span<const TPointD> Points, bool Closed) {
  if (Points.empty()) return;
  if (!WithinLimit(Points)) {
    if (Closed) {
      // A polygon is cut as an area and stays one closed outline; the nested call tests the cut
      // points again before adding them.
      const std::vector<TPointD> clipped = ClipPolygon(Points);
      if (!clipped.empty()) AddCairoPath(Cairo, clipped, true);
    } else {
      // A polyline may leave the range and come back, so it can fall into several pieces. Each
      // starts its own subpath, so no line joins them.
      for (const std::vector<TPointD>& piece : ClipPolyline(Points))
        if (WithinLimit(piece)) AddCairoPath(Cairo, piece, false);
    }
    return;
  }
  cairo_move_to(Cairo, Points[0].x, Points[0].y);
  for (const TPointD& p : Points.subspan(1)) cairo_line_to(Cairo, p.x, p.y);
  if (Closed) cairo_close_path(Cairo);
}

void AddCairoRectangle(cairo_t* Cairo, double Left, double Top, double Right, double Bottom) {
  const auto clamp = [](double Value) { return std::clamp(Value, -kCoordinateLimit, kCoordinateLimit); };
  const double left = clamp(std::min(Left, Right)), right = clamp(std::max(Left, Right));
  const double top = clamp(std::min(Top, Bottom)), bottom = clamp(std::max(Top, Bottom));
  // Clamping can flatten a box that lies wholly beyond the limit to zero width or height, and this
  // test then drops it.
  if (left < right && top < bottom) cairo_rectangle(Cairo, left, top, right - left, bottom - top);
}

void AddCairoRectangle(cairo_t* Cairo, const TRect32& Box) {
  AddCairoRectangle(Cairo, Box.left, Box.top, Box.right, Box.bottom);
}

void AddCairoPixels(cairo_t* Cairo, std::span<const TPoint32> Pixels) {
  std::size_t i = 0;
  while (i < Pixels.size()) {
    // 64 bits: a run may end past the last 32-bit column.
    std::int64_t right = std::int64_t{Pixels[i].x} + 1;
    // Only pixels that follow each other in the list are joined, so the order matters: (3,5),
    // (4,5), (9,5) give one box from 3 to 5 and another from 9 to 10.
    std::size_t j = i + 1;
    while (j < Pixels.size() && Pixels[j].y == Pixels[i].y && Pixels[j].x == right) ++right, ++j;
    AddCairoRectangle(Cairo, Pixels[i].x, Pixels[i].y, static_cast<double>(right), Pixels[i].y + 1.0);
    i = j;
  }
}

std::array<std::uint8_t, 8> HatchCells(std::int32_t Hatch) {
  std::array<std::uint8_t, 8> rows{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool set = Hatch == 0   ? y == 0
                       : Hatch == 1 ? x == 0
                       : Hatch == 2 ? x == y
                       : Hatch == 3 ? x + y == 7
                       : Hatch == 4 ? (x == 0 || y == 0)
                                    : (x == y || x + y == 7);
      if (set) rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
    }
  return rows;
}

TCairoPattern CairoBrushCells(const TDrawState& State, const TLogBrush& Brush) {
  const bool hatched = Brush.Style == BS_HATCHED;
  const std::array<std::uint8_t, 8> rows = hatched ? HatchCells(Brush.Hatch) : Brush.Pattern;
  const std::uint32_t set = CairoPixel(hatched ? Brush.Color : State.TextColor);
  // Zero is fully transparent in ARGB32. The other cell colours have alpha 0xFF, so they need no
  // premultiplying.
  const std::uint32_t clear = State.BackgroundMode == OPAQUE ? CairoPixel(State.BackgroundColor) : 0;
  cairo_surface_t* cells = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  // Cairo requires a flush before its pixels are touched directly and a dirty mark afterwards, or
  // it may work from stale contents.
  cairo_surface_flush(cells);
  std::uint8_t* data = cairo_image_surface_get_data(cells);
  const int stride = cairo_image_surface_get_stride(cells);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 8; ++x) row[x] = (rows[static_cast<std::size_t>(y)] & (0x80u >> x)) ? set : clear;
  }
  cairo_surface_mark_dirty(cells);
  TCairoPattern pattern(cairo_pattern_create_for_surface(cells));
  cairo_surface_destroy(cells);  // the pattern holds it
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  cairo_matrix_t matrix;
  // A pattern matrix leads from user space to pattern space, hence the minus signs: with the
  // origin at (3, 0), user point (3, 0) reads cell (0, 0).
  cairo_matrix_init_translate(&matrix, -State.BrushOrigin.x, -State.BrushOrigin.y);
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  return pattern;
}

bool SetCairoBrush(cairo_t* Cairo, const TDrawState& State, const TLogBrush& Brush) {
  if (Brush.Style == BS_SOLID) {
    SetCairoColor(Cairo, Brush.Color);
    return true;
  }
  if (Brush.Style != BS_HATCHED && Brush.Style != BS_PATTERN) return false;
  // The temporary pattern is released at the end of this statement; the context keeps its own
  // reference.
  cairo_set_source(Cairo, CairoBrushCells(State, Brush).get());
  return true;
}

}  // namespace varnik
