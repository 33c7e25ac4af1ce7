// The pixels and paths figures and pens make on the device, in device units: what every cairo
// player draws, kept apart from cairo so the rules (boxes without right and bottom, lines
// without their last pixel, pen patterns in pixels) are one function each.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/device/DisplayList.h"

namespace varnik {

// Coordinates beyond this are clipped geometrically before cairo, whose 24.8 fixed point wraps
// beyond 2^23.
constexpr double kCoordinateLimit = 1 << 22;

struct TPointD {
  double x = 0;
  double y = 0;
  bool operator==(const TPointD&) const = default;
};

TRect32 Normalized(const TRect32& Box);
bool WithinLimit(std::span<const TPointD> Points);
// A closed polygon cut to the square of kCoordinateLimit.
std::vector<TPointD> ClipPolygon(std::span<const TPointD> Points);
// An open polyline cut to the same square, in the pieces that remain inside.
std::vector<std::vector<TPointD>> ClipPolyline(std::span<const TPointD> Points);
// The ellipse Centre + (RX cos t, RY sin t) cut to the same square, as a polygon: its arcs inside
// the square, within 1/1024 unit where surfaces lie, and the square's corners between them. A huge
// ellipse is nearly straight across a page: cairo's arcs (tolerance 0.1) would show their error.
std::vector<TPointD> ClipEllipse(TPointD Centre, double RX, double RY);

enum class TPenKind : std::uint8_t { None, Thin, Wide };

// How a pen strokes: thin pens set pixels along Bresenham runs, wide ones are stroked through
// the pixel centres with round caps and joins.
struct TPenShape {
  TPenKind Kind = TPenKind::None;
  double Width = 1;
  std::vector<double> Dashes;  // dash, gap, ...: none draws solid
  bool OpaqueGaps = false;     // gaps in the background colour
  TColorRef Color = 0;
};

TPenShape PenShape(const TDrawState& State);

// A thin pen's pixels along a path through Corners: dashes and the gaps between them.
struct TPixelOutline {
  std::vector<TPoint32> Dashes;
  std::vector<TPoint32> Gaps;
};

// Runs only over the part of the path near a Width x Height page, so far ends cost nothing.
TPixelOutline PenPixels(const TPenShape& Pen, std::span<const TPoint32> Corners, bool Closed, std::int32_t Width,
                        std::int32_t Height);

// A figure as fill and outline. Thin pens follow Corners where the figure has them (lines,
// polylines, polygons, rectangles); curves and wide pens follow Path.
struct TFigureOutline {
  bool Filled = false;
  std::vector<TPointD> FillPath;
  std::vector<TPoint32> Corners;
  std::vector<TPointD> Path;
  bool Closed = false;
};

TFigureOutline FigureOutline(const TFigure& Figure, bool HasPen);

}  // namespace varnik
