// Regions: the device pixels of rectangles, ellipses and polygons and their combinations, kept as
// y-sorted bands of half-open spans beside the figure that made them (vector players clip by it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/util/Geometry.h"

struct _cairo;

namespace varnik {

enum class TRegionFillRule : std::uint8_t { Alternate, Winding };
// The platform's CombineRgn modes, by their RGN_ values.
enum class TRegionCombine : std::uint8_t { And = 1, Or = 2, Xor = 3, Diff = 4 };
// How a rectangle lies against a region.
enum class TRegionOverlap : std::uint8_t { Outside, Inside, Partly };

// Rows [Top, Bottom) holding the same spans; Spans index the region's span array.
struct TRegionBand {
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  std::uint32_t FirstSpan = 0;
  std::uint32_t SpanCount = 0;
  bool operator==(const TRegionBand&) const = default;
};

// Columns [Left, Right).
struct TRegionSpan {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  bool operator==(const TRegionSpan&) const = default;
};

enum class TRegionFigureKind : std::uint8_t { Empty, Rectangle, Ellipse, Polygon, Combined };

// The figure a region was made from, offsets applied: a box its two corners, a polygon its
// vertices; a combination its mode and both operands.
struct TRegionFigure {
  TRegionFigureKind Kind = TRegionFigureKind::Empty;
  std::vector<TPoint32> Points;
  TRegionFillRule Rule = TRegionFillRule::Alternate;
  TRegionCombine Mode = TRegionCombine::Or;
  std::shared_ptr<const TRegionFigure> First;
  std::shared_ptr<const TRegionFigure> Second;
};

// A value: copies share the immutable bands and figure, so a recorded clip costs a pointer.
class TRegion {
 public:
  TRegion();  // empty

  // Each holds the pixels whose centres lie inside: left and top edges in, right and bottom out.
  static TRegion FromRect(const TRect32& Box);
  static TRegion FromEllipse(const TRect32& Box);
  static TRegion FromPolygon(std::span<const TPoint32> Points, TRegionFillRule Rule);
  static TRegion Combine(const TRegion& First, const TRegion& Second, TRegionCombine Mode);

  bool IsEmpty() const;
  // The smallest box holding every pixel; (0, 0, 0, 0) when empty.
  TRect32 BoundingBox() const;
  bool Contains(TPoint32 Pixel) const;
  // An empty rectangle lies outside every region.
  TRegionOverlap Test(const TRect32& Box) const;
  TRegion Offset(std::int32_t DX, std::int32_t DY) const;
  // The region's pixels within Box, and none on rows outside it: the region itself when its rows
  // lie within the box's, else its intersection with the box, whose bands cover only the box's
  // rows, so a huge region costs what the box shows.
  TRegion ClippedTo(const TRect32& Box) const;
  // What drawing within Box needs: the region itself while few of its rows lie outside the box
  // (walking them costs less than building the intersection for every figure), else ClippedTo.
  TRegion ShownPart(const TRect32& Box) const;

  std::span<const TRegionBand> Bands() const;
  std::span<const TRegionSpan> Spans() const;
  // Band by band, left to right: the platform's region data.
  std::vector<TRect32> Rects() const;
  const TRegionFigure& Figure() const;

  // Same pixels, whatever figures made them.
  bool operator==(const TRegion& Other) const;

 private:
  struct TData;
  explicit TRegion(std::shared_ptr<const TData> Data);
  static TRegion FromBox(TRegionFigureKind Kind, const TRect32& Box);
  std::shared_ptr<const TData> FData;
};

// Calls Visit(y, left, right) for each run [left, right) of the region's pixels on row y within
// Box, top to bottom; a null region stands for the whole box.
void ForEachRowSpan(const TRegion* Region, const TRect32& Box,
                    const std::function<void(std::int32_t, std::int32_t, std::int32_t)>& Visit);

// Appends the region's pixels within the context's clip to its path (device units) as rectangles
// that neither overlap nor leave gaps: filled, they paint exactly the pixel-centre rule, which
// cairo's own unantialiased fill does not keep for centres lying on right or bottom edges.
void AppendRegionPath(_cairo* Context, const TRegion& Region);
// Clips a cairo context (in device units) to the region's pixels: the raster player's clip.
void ClipToRegionPixels(_cairo* Context, const TRegion& Region);
// Clips by the defining figure instead, as PDF and SVG players do; combinations other than And
// have no single path and fall back to the pixels.
void ClipToRegionFigure(_cairo* Context, const TRegion& Region);

// Any region can be selected as clip; tests that need the callers' fallback for a failed
// selection make it fail on this thread while one of these lives.
class TClipSelectionFailure {
 public:
  TClipSelectionFailure();
  ~TClipSelectionFailure();
  TClipSelectionFailure(const TClipSelectionFailure&) = delete;
  TClipSelectionFailure& operator=(const TClipSelectionFailure&) = delete;
};
// False while a TClipSelectionFailure lives on this thread; clip selections consult it.
bool ClipSelectionSucceeds();

}  // namespace varnik
