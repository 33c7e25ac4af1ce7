// The figure calls of the device context: each hands one figure to the context's kind.
#include "graphics/device/DeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>

#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"

namespace varnik {

namespace {

// Keeps the drawing state of a context and turns each drawing call into a record for Draw, which
// the kind of context supplies. Setters swap one field of FState and answer the old value, so a
// caller can put it back; SaveDC and RestoreDC do the same for the whole state through a stack of
// copies. Drawing calls copy points and snapshot bitmaps, so callers may reuse theirs at once. The
// box figures put the two corners first and their extra points after, an order that players rely
// on.
TFigure BoxFigure(TFigureKind Kind, const TRect32& Box, std::initializer_list<TPoint32> More = {}) {
  TFigure figure{Kind, {{Box.left, Box.top}, {Box.right, Box.bottom}}};
  figure.Points.insert(figure.Points.end(), More.begin(), More.end());
  return figure;
}

// A copy sharing the pixels until either side writes: the caller may go on drawing on its own.
std::shared_ptr<const TBitmap> Snapshot(const std::shared_ptr<const TBitmap>& Source) {
  // A null source stays null, for raster operations that read none.
  return Source ? std::make_shared<const TBitmap>(*Source) : nullptr;
}

}  // namespace

// The three makers freeze a description behind a shared pointer to const, so one object can be
// selected in several contexts and outlive the caller's handle.
TPen CreatePen(TLogPen Pen) { return std::make_shared<const TLogPen>(std::move(Pen)); }
TBrush CreateBrush(TLogBrush Brush) { return std::make_shared<const TLogBrush>(std::move(Brush)); }
TFont CreateFont(TLogFont Font) { return std::make_shared<const TLogFont>(std::move(Font)); }

// Stock objects are made once and shared by every context, as the platform's are.
TPen StockPen(TStockObject Kind) {
  static const TPen white = CreatePen({PS_SOLID, 0, 0xFFFFFF, {}});
  static const TPen black = CreatePen({PS_SOLID, 0, 0x000000, {}});
  static const TPen none = CreatePen({PS_NULL, 0, 0x000000, {}});
  switch (Kind) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    // A kind that is not a pen answers null, which SelectPen ignores, so a mistaken kind leaves
    // the selection as it was.
    default: return nullptr;
  }
}

TBrush StockBrush(TStockObject Kind) {
  static const TBrush white = CreateBrush({BS_SOLID, 0xFFFFFF, 0, {}});
  static const TBrush black = CreateBrush({BS_SOLID, 0x000000, 0, {}});
  static const TBrush none = CreateBrush({BS_NULL, 0, 0, {}});
  switch (Kind) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return none;
    default: return nullptr;
  }
}

TFont StockFont(TStockObject Kind) {
  static const TFont system = CreateFont({"System", 16, 0, 700, false, false, false, 1});
  // The only stock font here; other kinds answer null.
  return Kind == SYSTEM_FONT ? system : nullptr;
}

namespace {

// Swaps in a new value and answers the old one.
template <typename T>
T Exchange(T& Field, T Value) {
  // After the swap the parameter holds the old value, so no further copy is needed.
  std::swap(Field, Value);
  return Value;
}

template <typename Handle>
Handle ExchangeObject(Handle& Field, Handle Object) {
  // Selecting null changes nothing and answers null, so once an object is selected the state is
  // never left without one by these calls.
  if (!Object) return nullptr;
  return Exchange(Field, std::move(Object));
}

}  // namespace

TPen TDeviceContext::SelectPen(TPen Pen) { return ExchangeObject(FState.Pen, std::move(Pen)); }
TBrush TDeviceContext::SelectBrush(TBrush Brush) { return ExchangeObject(FState.Brush, std::move(Brush)); }
TFont TDeviceContext::SelectFont(TFont Font) { return ExchangeObject(FState.Font, std::move(Font)); }
TColorRef TDeviceContext::SetTextColor(TColorRef Color) { return Exchange(FState.TextColor, Color); }
TColorRef TDeviceContext::SetBkColor(TColorRef Color) { return Exchange(FState.BackgroundColor, Color); }
TBackgroundMode TDeviceContext::SetBkMode(TBackgroundMode Mode) { return Exchange(FState.BackgroundMode, Mode); }
TRop2 TDeviceContext::SetROP2(TRop2 Mix) { return Exchange(FState.Mix, Mix); }
TPolyFillMode TDeviceContext::SetPolyFillMode(TPolyFillMode Mode) { return Exchange(FState.FillMode, Mode); }
TStretchMode TDeviceContext::SetStretchBltMode(TStretchMode Mode) { return Exchange(FState.StretchMode, Mode); }
std::uint32_t TDeviceContext::SetTextAlign(std::uint32_t Align) { return Exchange(FState.TextAlign, Align); }
TPoint32 TDeviceContext::SetBrushOrg(TPoint32 Origin) { return Exchange(FState.BrushOrigin, Origin); }
void TDeviceContext::SelectClipRect(std::optional<TRect32> Clip) {
  FState.Clip = Clip;
  // A rectangle and a region exclude each other: setting either drops the other. Passing no
  // rectangle therefore removes clipping altogether.
  FState.ClipRegion = nullptr;
}

bool TDeviceContext::SelectClipRegion(std::shared_ptr<const TRegion> Region) {
  // The context is asked only when there is a region to select; a null one just clears the clip.
  // On refusal the former clip stays in force.
  if (Region && !ClipSelectionSucceeds()) return false;
  FState.Clip.reset();
  FState.ClipRegion = std::move(Region);
  return true;
}

std::int32_t TDeviceContext::SaveDC() {
  FSaved.push_back(FState);
  // The answer is the new depth of the stack, counted from 1, so zero is never a valid level.
  return static_cast<std::int32_t>(FSaved.size());
}

bool TDeviceContext::RestoreDC(std::int32_t Saved) {
  const auto depth = static_cast<std::int64_t>(FSaved.size());
  // Negative values count back from the newest: at depth 3, -1 means level 3 and -3 level 1, while
  // -4 gives 0 and is refused, as is a plain 0.
  const std::int64_t level = Saved < 0 ? depth + 1 + Saved : Saved;
  if (level < 1 || level > depth) return false;
  // The state must be copied out before the stack shrinks. The restored level goes too, with those
  // above it, so a level can be restored only once.
  FState = FSaved[static_cast<std::size_t>(level - 1)];
  FSaved.resize(static_cast<std::size_t>(level - 1));
  return true;
}

TPoint32 TDeviceContext::MoveTo(std::int32_t X, std::int32_t Y) { return Exchange(FState.Position, TPoint32{X, Y}); }

void TDeviceContext::LineTo(std::int32_t X, std::int32_t Y) {
  // The position moves before Draw runs, so the state seen there already holds the line's end; the
  // start survives only in the figure.
  const TPoint32 from = Exchange(FState.Position, TPoint32{X, Y});
  Draw({TFigureKind::Line, {from, FState.Position}});
}

void TDeviceContext::Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  Draw(BoxFigure(TFigureKind::Rectangle, {Left, Top, Right, Bottom}));
}

void TDeviceContext::Ellipse(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  Draw(BoxFigure(TFigureKind::Ellipse, {Left, Top, Right, Bottom}));
}

void TDeviceContext::RoundRect(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom,
                               std::int32_t Width, std::int32_t Height) {
  // The third point is the corner's width and height, not a place on the page.
  Draw(BoxFigure(TFigureKind::RoundRect, {Left, Top, Right, Bottom}, {{Width, Height}}));
}

void TDeviceContext::Arc(const TRect32& Box, TPoint32 Start, TPoint32 End) {
  // Start and end follow the corners as points 2 and 3, and the same holds for the pie and the
  // chord.
  Draw(BoxFigure(TFigureKind::Arc, Box, {Start, End}));
}

void TDeviceContext::Pie(const TRect32& Box, TPoint32 Start, TPoint32 End) {
  Draw(BoxFigure(TFigureKind::Pie, Box, {Start, End}));
}

void TDeviceContext::Chord(const TRect32& Box, TPoint32 Start, TPoint32 End) {
  Draw(BoxFigure(TFigureKind::Chord, Box, {Start, End}));
}

void TDeviceContext::Polygon(std::span<const TPoint32> Points) {
  Draw({TFigureKind::Polygon, {Points.begin(), Points.end()}});
}

void TDeviceContext::Polyline(std::span<const TPoint32> Points) {
  Draw({TFigureKind::Polyline, {Points.begin(), Points.end()}});
}

void TDeviceContext::SetPixels(std::span<const TPoint32> Pixels, TColorRef Color) {
  // The colour travels with the run instead of being taken from the pen or text colour.
  Draw(TPixelRun{{Pixels.begin(), Pixels.end()}, Color});
}

void TDeviceContext::DrawGlyphRun(TPoint32 Origin, std::shared_ptr<const TGlyphRun> Run, std::uint32_t Options,
                                  std::optional<TRect32> Box) {
  Draw(TTextDraw{Origin, Options, Box, std::move(Run)});
}

void TDeviceContext::BitBlt(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, TPoint32 SourceOrigin,
                            std::uint32_t Rop) {
  // The source box gets the size of the destination, so nothing is stretched: a destination from
  // 10 to 30 with source origin 5 reads 5 to 25.
  const TRect32 box{SourceOrigin.x, SourceOrigin.y, SourceOrigin.x + (Dest.right - Dest.left),
                    SourceOrigin.y + (Dest.bottom - Dest.top)};
  Draw(TBitmapDraw{TBitmapDrawKind::Blit, Dest, box, Snapshot(Source), Rop});
}

void TDeviceContext::StretchBlt(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, const TRect32& SourceBox,
                                std::uint32_t Rop) {
  Draw(TBitmapDraw{TBitmapDrawKind::Stretch, Dest, SourceBox, Snapshot(Source), Rop});
}

void TDeviceContext::TransparentBlt(const TRect32& Dest, std::shared_ptr<const TBitmap> Source,
                                    const TRect32& SourceBox, TColorRef Transparent) {
  // No raster operation is given, here or in AlphaBlend; the field keeps its default because the
  // kind decides how pixels combine.
  TBitmapDraw draw{TBitmapDrawKind::Transparent, Dest, SourceBox, Snapshot(Source)};
  draw.TransparentColor = Transparent;
  Draw(std::move(draw));
}

void TDeviceContext::AlphaBlend(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, const TRect32& SourceBox,
                                std::uint8_t Alpha) {
  TBitmapDraw draw{TBitmapDrawKind::AlphaBlend, Dest, SourceBox, Snapshot(Source)};
  draw.Alpha = Alpha;
  Draw(std::move(draw));
}

void TDeviceContext::FillRegion(std::shared_ptr<const TRegion> Region, TBrush Brush) {
  Draw(TRegionFill{std::move(Region), std::move(Brush), false});
}

void TDeviceContext::InvertRegion(std::shared_ptr<const TRegion> Region) {
  // The flag selects inversion, which needs no brush, hence the null.
  Draw(TRegionFill{std::move(Region), nullptr, true});
}

std::int32_t ReferenceScreenCaps(TDeviceCap Index) {
  switch (Index) {
    // The values agree with each other: 1920 pixels at 96 to the inch are 20 inches or 508 mm, and
    // 1080 are 285.75 mm, rounded to 286.
    case HORZSIZE: return 508;
    case VERTSIZE: return 286;
    case HORZRES: return 1920;
    case VERTRES: return 1080;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
  }
  // An index not listed answers 0.
  return 0;
}

std::vector<TPoint32> BresenhamRun(TPoint32 From, TPoint32 To) {
  // 64 bits: the differences of two 32-bit coordinates do not fit in 32.
  const std::int64_t dx = std::llabs(std::int64_t{To.x} - From.x);
  // Kept negative so that one running error can serve both axes.
  const std::int64_t dy = -std::llabs(std::int64_t{To.y} - From.y);
  const std::int32_t sx = From.x < To.x ? 1 : -1;
  const std::int32_t sy = From.y < To.y ? 1 : -1;
  std::vector<TPoint32> run;
  run.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
  std::int64_t error = dx + dy;
  TPoint32 p = From;
  // The end point is left out, and equal points give an empty run. From (0,0) to (3,1) the error
  // starts at 3 - 1 = 2 and the run is (0,0), (1,0), (2,1).
  while (p != To) {
    run.push_back(p);
    // Taken once so that both tests judge the same error. Both may pass, which makes a diagonal
    // step, as from (1,0) to (2,1) in that run.
    const std::int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.y += sy;
    }
  }
  return run;
}

}  // namespace varnik
