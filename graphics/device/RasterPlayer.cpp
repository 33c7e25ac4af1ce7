// The cairo raster player: each primitive drawn with its recorded state onto a bitmap, figures
// unantialiased so exclusive-or sequences cancel exactly, texts through the run drawer.
#include "graphics/device/RasterPlayer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <cstdlib>
#include <span>
#include <map>
#include <utility>
#include <vector>

#include "graphics/device/CairoPaint.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"
#include "graphics/device/SystemColors.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// An edge between integer points meets pixel centres exactly when its direction, reduced by the
// greatest common divisor, is odd on both axes.
bool EdgeThroughPixelCentre(std::span<const TPoint32> Corners) {
  for (std::size_t i = 0; i < Corners.size(); ++i) {
    const TPoint32 a = Corners[i];
    const TPoint32 b = Corners[(i + 1) % Corners.size()];
    const std::int64_t dx = std::llabs(std::int64_t{b.x} - a.x);
    const std::int64_t dy = std::llabs(std::int64_t{b.y} - a.y);
    if (dx == 0 || dy == 0) continue;
    const std::int64_t g = std::gcd(dx, dy);
    if ((dx / g) % 2 == 1 && (dy / g) % 2 == 1) return true;
  }
  return false;
}

// The state's brush as the ternary operations see it.
TPattern BrushPattern(const TDrawState& State) {
  if (!State.Brush || State.Brush->Style == BS_NULL) return TPattern::Solid(kWhitePixel);
  const TLogBrush& brush = *State.Brush;
  if (brush.Style == BS_SOLID) return TPattern::Solid(CairoPixel(brush.Color));
  const bool hatched = brush.Style == BS_HATCHED;
  const std::array<std::uint8_t, 8> rows = hatched ? HatchCells(brush.Hatch) : brush.Pattern;
  const std::uint32_t set = CairoPixel(hatched ? brush.Color : State.TextColor);
  const std::uint32_t clear = CairoPixel(State.BackgroundColor);
  TPattern pattern;
  for (std::size_t i = 0; i < pattern.Cells.size(); ++i)
    pattern.Cells[i] = (rows[i / 8] & (0x80u >> (i % 8))) ? set : clear;
  pattern.Origin = State.BrushOrigin;
  return pattern;
}

}  // namespace

struct TRasterPlayer::TImpl {
  TBitmap Image;
  std::uint8_t* Bound = nullptr;
  cairo_surface_t* Surface = nullptr;
  cairo_t* Cairo = nullptr;
  // Brush sources by the state and brush they were made for; both live while the list plays.
  std::map<std::pair<const TDrawState*, const TLogBrush*>, TCairoPattern> Brushes;

  bool ClipApplied = false;
  const TRegion* AppliedRegion = nullptr;
  std::optional<TRect32> AppliedRect;

  explicit TImpl(TBitmap Target) : Image(std::move(Target)) {}
  ~TImpl() { Unbind(); }

  void Unbind() {
    if (Cairo) cairo_destroy(Cairo);
    if (Surface) cairo_surface_destroy(Surface);
    Cairo = nullptr;
    Surface = nullptr;
    Bound = nullptr;
    ClipApplied = false;
  }

  // Cairo draws on the bitmap's own pixels; a snapshot taken of them in between unshares them.
  cairo_t* Begin(const TDrawState& State) {
    std::uint8_t* data = Image.MutableData();
    if (data != Bound) {
      Unbind();
      const cairo_format_t format =
          Image.Format() == TPixelFormat::Argb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
      Surface = cairo_image_surface_create_for_data(data, format, Image.Width(), Image.Height(), Image.Stride());
      Cairo = cairo_create(Surface);
      Bound = data;
    }
    cairo_set_antialias(Cairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(Cairo, CAIRO_FILL_RULE_WINDING);
    // The clip stays set while the states keep it, which most neighbours do.
    if (!ClipApplied || State.ClipRegion.get() != AppliedRegion || State.ClipRect != AppliedRect) {
      cairo_reset_clip(Cairo);
      if (State.ClipRegion) {
        ClipToRegionPixels(Cairo, *State.ClipRegion);
      } else if (State.ClipRect) {
        AddCairoRectangle(Cairo, *State.ClipRect);
        cairo_clip(Cairo);
      }
      ClipApplied = true;
      AppliedRegion = State.ClipRegion.get();
      AppliedRect = State.ClipRect;
    }
    return Cairo;
  }

  // Before the pixels are read or written other than by cairo.
  void Sync() {
    if (Surface) cairo_surface_flush(Surface);
  }

  // Paints the current path (fill or stroke) with the state's mix: copies straight, every
  // other mix through a group whose drawn pixels are combined with the screen one by one.
  template <typename Paint>
  void Mixed(const TDrawState& State, Paint&& Draw) {
    if (State.Mix == R2_COPYPEN) {
      Draw();
      return;
    }
    if (State.Mix == R2_NOP) {
      cairo_new_path(Cairo);
      return;
    }
    cairo_push_group_with_content(Cairo, CAIRO_CONTENT_COLOR_ALPHA);
    Draw();
    cairo_pattern_t* group = cairo_pop_group(Cairo);
    cairo_surface_t* drawn = nullptr;
    // A context that a figure put into an error state gives an error pattern without surface:
    // the figure draws nothing.
    if (cairo_pattern_get_surface(group, &drawn) != CAIRO_STATUS_SUCCESS || drawn == nullptr ||
        cairo_surface_get_type(drawn) != CAIRO_SURFACE_TYPE_IMAGE) {
      cairo_pattern_destroy(group);
      return;
    }
    cairo_surface_flush(drawn);
    double dx = 0;
    double dy = 0;
    cairo_surface_get_device_offset(drawn, &dx, &dy);
    const int width = cairo_image_surface_get_width(drawn);
    const int height = cairo_image_surface_get_height(drawn);
    const int stride = cairo_image_surface_get_stride(drawn);
    const std::uint8_t* source = cairo_image_surface_get_data(drawn);
    if (source == nullptr) {
      cairo_pattern_destroy(group);
      return;
    }
    cairo_surface_flush(Surface);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(source + y * stride);
      const int deviceY = y - static_cast<int>(dy);
      if (deviceY < 0 || deviceY >= Image.Height()) continue;
      auto* screen = reinterpret_cast<std::uint32_t*>(Bound + deviceY * Image.Stride());
      for (int x = 0; x < width; ++x) {
        if ((row[x] >> 24) == 0) continue;
        const int deviceX = x - static_cast<int>(dx);
        if (deviceX < 0 || deviceX >= Image.Width()) continue;
        screen[deviceX] = Rop2Pixel(State.Mix, row[x] | 0xFF000000u, screen[deviceX]);
      }
    }
    cairo_surface_mark_dirty(Surface);
    cairo_pattern_destroy(group);
  }

  // Sets the brush as source; false for a hollow brush.
  bool SetBrush(const TDrawState& State, const TLogBrush& Brush) {
    switch (Brush.Style) {
      case BS_SOLID: SetCairoColor(Cairo, Brush.Color); return true;
      case BS_HATCHED:
      case BS_PATTERN: break;
      default: return false;
    }
    const auto key = std::make_pair(&State, &Brush);
    auto found = Brushes.find(key);
    if (found == Brushes.end()) found = Brushes.emplace(key, CairoBrushCells(State, Brush)).first;
    cairo_set_source(Cairo, found->second.get());
    return true;
  }

  void Fill(const TDrawState& State, std::span<const TPointD> Outline, cairo_fill_rule_t Rule) {
    if (Outline.empty() || !State.Brush || !SetBrush(State, *State.Brush)) return;
    AddCairoPath(Cairo, Outline, true);
    cairo_set_fill_rule(Cairo, Rule);
    Mixed(State, [&] { cairo_fill(Cairo); });
  }

  // Polygons near the page whose edges run through pixel centres fill by the region rule
  // (centres on right and bottom edges out, which cairo does not keep), so a contour tiled
  // through a region clip and one filled match. Other polygons leave cairo no centre to decide.
  bool FillPolygonByRegion(const TDrawState& State, std::span<const TPoint32> Corners) {
    constexpr std::int32_t kMargin = 4096;
    const bool near = std::all_of(Corners.begin(), Corners.end(), [&](TPoint32 p) {
      return p.x >= -kMargin && p.y >= -kMargin && p.x <= Image.Width() + kMargin &&
             p.y <= Image.Height() + kMargin;
    });
    if (!near || !EdgeThroughPixelCentre(Corners)) return false;
    if (!State.Brush || !SetBrush(State, *State.Brush)) return true;
    const TRegion region = TRegion::FromPolygon(
        Corners, State.FillMode == WINDING ? TRegionFillRule::Winding : TRegionFillRule::Alternate);
    AppendRegionPath(Cairo, region);
    cairo_set_fill_rule(Cairo, CAIRO_FILL_RULE_WINDING);
    Mixed(State, [&] { cairo_fill(Cairo); });
    return true;
  }

  // A thin pen along Bresenham runs: the pattern counts pixels and runs on from one segment
  // to the next; gaps take the background colour while it is opaque.
  void StrokeThin(const TDrawState& State, const TPenShape& Pen, std::span<const TPoint32> Points, bool Closed) {
    const TPixelOutline pixels = PenPixels(Pen, Points, Closed, Image.Width(), Image.Height());
    if (Pen.OpaqueGaps && !pixels.Gaps.empty()) SetPixels(State, pixels.Gaps, State.BackgroundColor);
    SetPixels(State, pixels.Dashes, Pen.Color);
  }

  // Copies go straight into the pixels unless a region clips them; every other mix through cairo.
  void SetPixels(const TDrawState& State, std::span<const TPoint32> Pixels, TColorRef Color) {
    if (Pixels.empty()) return;
    if (State.Mix != R2_COPYPEN || State.ClipRegion) {
      AddCairoPixels(Cairo, Pixels);
      SetCairoColor(Cairo, Color);
      Mixed(State, [&] { cairo_fill(Cairo); });
      return;
    }
    TRect32 box{0, 0, Image.Width(), Image.Height()};
    if (State.ClipRect) {
      const TRect32 clip = Normalized(*State.ClipRect);
      box = {std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
             std::min(box.bottom, clip.bottom)};
    }
    Sync();
    const std::uint32_t pixel = CairoPixel(Color);
    const std::int32_t stride = Image.Stride();
    for (const TPoint32 p : Pixels) {
      if (p.x < box.left || p.x >= box.right || p.y < box.top || p.y >= box.bottom) continue;
      reinterpret_cast<std::uint32_t*>(Bound + static_cast<std::ptrdiff_t>(p.y) * stride)[p.x] = pixel;
    }
    cairo_surface_mark_dirty(Surface);
  }

  // Wide pens and curves: cairo strokes through the pixel centres with round caps and joins.
  void StrokeWide(const TDrawState& State, const TPenShape& Pen, std::span<const TPointD> Points, bool Closed) {
    cairo_set_line_width(Cairo, Pen.Width);
    cairo_set_line_cap(Cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(Cairo, CAIRO_LINE_JOIN_ROUND);
    if (Pen.OpaqueGaps && !Pen.Dashes.empty()) {
      AddCairoPath(Cairo, Points, Closed);
      SetCairoColor(Cairo, State.BackgroundColor);
      Mixed(State, [&] { cairo_stroke(Cairo); });
    }
    cairo_set_dash(Cairo, Pen.Dashes.data(), static_cast<int>(Pen.Dashes.size()), 0);
    AddCairoPath(Cairo, Points, Closed);
    SetCairoColor(Cairo, Pen.Color);
    Mixed(State, [&] { cairo_stroke(Cairo); });
    cairo_set_dash(Cairo, nullptr, 0, 0);
  }

  void Outline(const TDrawState& State, const TFigureOutline& Figure) {
    const TPenShape pen = PenShape(State);
    if (pen.Kind == TPenKind::None) return;
    if (pen.Kind == TPenKind::Thin && !Figure.Corners.empty()) {
      StrokeThin(State, pen, Figure.Corners, Figure.Closed);
    } else {
      StrokeWide(State, pen, Figure.Path, Figure.Closed);
    }
  }
};

TRasterPlayer::TRasterPlayer(std::int32_t Width, std::int32_t Height) {
  CheckRasterSize(Width, Height);
  FImpl = std::make_unique<TImpl>(TBitmap(Width, Height, TPixelFormat::Rgb24));
}

TRasterPlayer::TRasterPlayer(TBitmap Target) {
  CheckRasterSize(Target.Width(), Target.Height());
  FImpl = std::make_unique<TImpl>(std::move(Target));
}

TRasterPlayer::~TRasterPlayer() = default;

std::int32_t TRasterPlayer::Width() const { return FImpl->Image.Width(); }
std::int32_t TRasterPlayer::Height() const { return FImpl->Image.Height(); }
const TBitmap& TRasterPlayer::Image() const {
  FImpl->Sync();
  return FImpl->Image;
}

TColorRef TRasterPlayer::Pixel(std::int32_t X, std::int32_t Y) const {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return -1;
  const std::uint32_t pixel = Image().Pixel(X, Y);
  return static_cast<TColorRef>((pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16);
}

void TRasterPlayer::Play(const TDrawState& State, const TFigure& Figure) {
  cairo_t* cairo = FImpl->Begin(State);
  const TFigureOutline outline = FigureOutline(Figure, PenShape(State).Kind != TPenKind::None);
  const bool filledByRegion =
      Figure.Kind == TFigureKind::Polygon && FImpl->FillPolygonByRegion(State, Figure.Points);
  if (outline.Filled && !filledByRegion) {
    const cairo_fill_rule_t rule = Figure.Kind == TFigureKind::Polygon && State.FillMode == ALTERNATE
                                       ? CAIRO_FILL_RULE_EVEN_ODD
                                       : CAIRO_FILL_RULE_WINDING;
    FImpl->Fill(State, outline.FillPath, rule);
  }
  FImpl->Outline(State, outline);
  (void)cairo;
}

void TRasterPlayer::Play(const TDrawState& State, const TPixelRun& Run) {
  FImpl->Begin(State);
  FImpl->SetPixels(State, Run.Pixels, Run.Color);
}

void TRasterPlayer::Play(const TDrawState& State, const TTextDraw& Text) {
  cairo_t* cairo = FImpl->Begin(State);
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_DEFAULT);  // text in grayscale
  DrawTextDraw(cairo, State, Text, ResolveColor(State.TextColor), ResolveColor(State.BackgroundColor), true);
}

void TRasterPlayer::Play(const TDrawState& State, const TBitmapDraw& Draw) {
  FImpl->Begin(State);
  FImpl->Sync();  // the bitmap functions work on the pixels themselves, clipped by the state's region
  TBitmap& target = FImpl->Image;
  std::optional<TRegion> clip;
  if (State.ClipRegion) {
    clip = *State.ClipRegion;
  } else if (State.ClipRect) {
    clip = TRegion::FromRect(Normalized(*State.ClipRect));
  }
  const TRegion* region = clip ? &*clip : nullptr;
  static const TBitmap kNoSource;
  const TBitmap& source = Draw.Bitmap ? *Draw.Bitmap : kNoSource;
  switch (Draw.Kind) {
    case TBitmapDrawKind::Blit:
      BitBlt(target, Draw.Dest, Draw.Bitmap.get(), {Draw.SourceBox.left, Draw.SourceBox.top}, Draw.Rop,
             BrushPattern(State), region);
      break;
    case TBitmapDrawKind::Stretch:
      StretchBlt(target, Draw.Dest, source, Draw.SourceBox, State.StretchMode, Draw.Rop, BrushPattern(State), region);
      break;
    case TBitmapDrawKind::Transparent:
      TransparentBlt(target, Draw.Dest, source, Draw.SourceBox,
                     CairoPixel(Draw.TransparentColor) & 0xFFFFFF, region);
      break;
    case TBitmapDrawKind::AlphaBlend:
      AlphaBlend(target, Draw.Dest, source, Draw.SourceBox, Draw.Alpha, true, region);
      break;
  }
  cairo_surface_mark_dirty(FImpl->Surface);
}

void TRasterPlayer::Play(const TDrawState& State, const TRegionFill& Fill) {
  if (!Fill.Region) return;
  cairo_t* cairo = FImpl->Begin(State);
  // The region's own pixels within the clip, so a far region costs only the rows shown.
  AppendRegionPath(cairo, *Fill.Region);
  if (Fill.Invert) {
    cairo_set_source_rgb(cairo, 0, 0, 0);
    TDrawState inverting = State;
    inverting.Mix = R2_NOT;
    FImpl->Mixed(inverting, [&] { cairo_fill(cairo); });
  } else if (FImpl->SetBrush(State, Fill.Brush ? *Fill.Brush : *State.Brush)) {
    FImpl->Mixed(State, [&] { cairo_fill(cairo); });
  } else {
    cairo_new_path(cairo);
  }
}

void TRasterPlayer::EndList() {
  FImpl->Brushes.clear();
  FImpl->Sync();
}

}  // namespace varnik
