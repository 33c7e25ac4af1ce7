// The player into another context: coordinates, pen widths, fonts, clips and regions scaled
// from the list's page onto the target rectangle.
#include "graphics/device/ContextPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/util/MathFunctions.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// Replays recorded primitives as calls on another device context, scaled from the list's page to a
// target rectangle. BeginList must come first, since it sets the scales and saves the target's
// state, and EndList puts that state back. Each Play overload first has Apply carry the recorded
// state over, then maps its own coordinates and makes the matching target call. Regions are
// rebuilt here from their recorded figures, combined ones recursively, so that curves and polygons
// are formed at the target's scale.
TRegion RegionOf(const TRegionFigure& Figure, const auto& Map) {
  std::vector<TPoint32> points;
  for (const TPoint32 p : Figure.Points) points.push_back(Map(p));
  switch (Figure.Kind) {
    case TRegionFigureKind::Rectangle:
      return points.size() < 2 ? TRegion() : TRegion::FromRect({points[0].x, points[0].y, points[1].x, points[1].y});
    case TRegionFigureKind::Ellipse:
      return points.size() < 2 ? TRegion()
                               : TRegion::FromEllipse({points[0].x, points[0].y, points[1].x, points[1].y});
    case TRegionFigureKind::Polygon: return TRegion::FromPolygon(points, Figure.Rule);
    case TRegionFigureKind::Combined:
      if (!Figure.First || !Figure.Second) return TRegion();
      return TRegion::Combine(RegionOf(*Figure.First, Map), RegionOf(*Figure.Second, Map), Figure.Mode);
    case TRegionFigureKind::Empty: break;
  }
  return TRegion();
}

}  // namespace

TContextPlayer::TContextPlayer(TDeviceContext& Target, const TRect32& Into) : FTarget(Target), FInto(Into) {}

void TContextPlayer::BeginList(const TDisplayList& List) {
  // A page without a positive size gets scale 1, which avoids dividing by zero. A target rectangle
  // with swapped edges gives a negative scale and so mirrors the drawing.
  FScaleX = List.Width() > 0 ? double(FInto.right - FInto.left) / List.Width() : 1.0;
  FScaleY = List.Height() > 0 ? double(FInto.bottom - FInto.top) / List.Height() : 1.0;
  FSaved = FTarget.SaveDC();
  // Apply recognises a state by its address alone, so one remembered from an earlier list must be
  // forgotten here.
  FApplied = nullptr;
}

void TContextPlayer::EndList() {
  // Restoring the saved level also undoes the selections made by Apply and the position moved by
  // lines.
  if (FSaved > 0) FTarget.RestoreDC(FSaved);
  FSaved = 0;
  FApplied = nullptr;
}

TPoint32 TContextPlayer::Map(TPoint32 P) const {
  return {RoundHalfEvenInt32(FInto.left + P.x * FScaleX), RoundHalfEvenInt32(FInto.top + P.y * FScaleY)};
}

TRect32 TContextPlayer::Map(const TRect32& Box) const {
  // Corners are mapped, not sizes, so boxes that share an edge still share it after rounding: at
  // scale 1.5 from 0, the spans 0 to 10 and 10 to 20 become 0 to 15 and 15 to 30.
  const TPoint32 a = Map(TPoint32{Box.left, Box.top});
  const TPoint32 b = Map(TPoint32{Box.right, Box.bottom});
  return {a.x, a.y, b.x, b.y};
}

// Lengths without a direction (pen widths, font heights) take the mean of both scales.
std::int32_t TContextPlayer::ScaleLength(std::int32_t Length) const {
  // The scales lose their sign but the length keeps its own, so a negative font height stays
  // negative even on a mirrored page. Scales of 0.5 and 1 turn 20 into 15.
  return RoundHalfEvenInt32(Length * (std::abs(FScaleX) + std::abs(FScaleY)) / 2);
}

void TContextPlayer::Apply(const TDrawState& State) {
  // Consecutive primitives under one state object skip the whole transfer. This holds only while a
  // state is not altered in place during play.
  if (FApplied == &State) return;
  FApplied = &State;
  // A state without a pen, brush or font leaves the target's current one selected. Pen and font
  // are copied before scaling because the recorded objects are shared and constant.
  if (State.Pen) {
    TLogPen pen = *State.Pen;
    // Cosmetic pens stay one pixel wide; wider and geometric ones scale with the page.
    if ((pen.Style & PS_GEOMETRIC) || pen.Width > 1) {
      // Shrinking never takes a scaled pen below one pixel.
      pen.Width = std::max(1, ScaleLength(pen.Width));
      for (std::uint32_t& dash : pen.Dashes) dash = static_cast<std::uint32_t>(std::max(0, ScaleLength(dash)));
    }
    FTarget.SelectPen(CreatePen(std::move(pen)));
  }
  if (State.Brush) FTarget.SelectBrush(State.Brush);
  if (State.Font) {
    TLogFont font = *State.Font;
    font.Height = ScaleLength(font.Height);
    FTarget.SelectFont(CreateFont(std::move(font)));
  }
  FTarget.SetTextColor(State.TextColor);
  FTarget.SetBkColor(State.BackgroundColor);
  FTarget.SetBkMode(State.BackgroundMode);
  FTarget.SetROP2(State.Mix);
  FTarget.SetPolyFillMode(State.FillMode);
  FTarget.SetStretchBltMode(State.StretchMode);
  FTarget.SetTextAlign(State.TextAlign);
  FTarget.SetBrushOrg(Map(State.BrushOrigin));
  // The list never draws outside its rectangle.
  const TRegion into = TRegion::FromRect(FInto);
  if (State.ClipRegion) {
    const auto map = [this](TPoint32 p) { return Map(p); };
    auto clip = std::make_shared<const TRegion>(
        TRegion::Combine(RegionOf(State.ClipRegion->Figure(), map), into, TRegionCombine::And));
    // A target that cannot take the region still keeps the drawing within the region's box.
    if (!FTarget.SelectClipRegion(clip)) FTarget.SelectClipRect(clip->BoundingBox());
  } else if (State.ClipRect) {
    const TRect32 clip = Map(*State.ClipRect);
    // A negative scale can swap the mapped corners, so they are put in order before being cut to
    // the target rectangle.
    FTarget.SelectClipRect(TRect32{std::max(std::min(clip.left, clip.right), FInto.left),
                                   std::max(std::min(clip.top, clip.bottom), FInto.top),
                                   std::min(std::max(clip.left, clip.right), FInto.right),
                                   std::min(std::max(clip.top, clip.bottom), FInto.bottom)});
  } else {
    // Needed even without a recorded clip, as the state applied before may have left a narrower
    // one.
    FTarget.SelectClipRect(FInto);
  }
}

void TContextPlayer::Play(const TDrawState& State, const TFigure& Figure) {
  Apply(State);
  std::vector<TPoint32> p;
  p.reserve(Figure.Points.size());
  for (const TPoint32 q : Figure.Points) p.push_back(Map(q));
  // Called only after the point count is known to be enough, since it reads the first two points
  // unchecked.
  const auto box = [&] { return TRect32{p[0].x, p[0].y, p[1].x, p[1].y}; };
  switch (Figure.Kind) {
    case TFigureKind::Line:
      if (p.size() < 2) return;
      FTarget.MoveTo(p[0].x, p[0].y);
      FTarget.LineTo(p[1].x, p[1].y);
      return;
    case TFigureKind::Polyline: FTarget.Polyline(p); return;
    case TFigureKind::Polygon: FTarget.Polygon(p); return;
    default: break;
  }
  // The cases above accept their own point counts; from here the first two points are the corners
  // of a box.
  if (p.size() < 2) return;
  switch (Figure.Kind) {
    case TFigureKind::Rectangle: FTarget.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y); return;
    case TFigureKind::Ellipse: FTarget.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y); return;
    case TFigureKind::RoundRect: {
      // The corner is a size, not a point.
      const TPoint32 corner = Figure.Points.size() > 2 ? Figure.Points[2] : TPoint32{};
      // Map would add the target's offset, so the recorded corner is only multiplied by the
      // scales.
      FTarget.RoundRect(p[0].x, p[0].y, p[1].x, p[1].y, RoundHalfEvenInt32(corner.x * FScaleX),
                        RoundHalfEvenInt32(corner.y * FScaleY));
      return;
    }
    default: break;
  }
  // The curves carry two more points after the box, start then end.
  if (p.size() < 4) return;
  if (Figure.Kind == TFigureKind::Arc) FTarget.Arc(box(), p[2], p[3]);
  if (Figure.Kind == TFigureKind::Pie) FTarget.Pie(box(), p[2], p[3]);
  if (Figure.Kind == TFigureKind::Chord) FTarget.Chord(box(), p[2], p[3]);
}

void TContextPlayer::Play(const TDrawState& State, const TPixelRun& Run) {
  Apply(State);
  std::vector<TPoint32> pixels;
  pixels.reserve(Run.Pixels.size());
  // Each recorded pixel maps to one target pixel, so neighbours may coincide when the page
  // shrinks.
  for (const TPoint32 q : Run.Pixels) pixels.push_back(Map(q));
  FTarget.SetPixels(pixels, Run.Color);
}

void TContextPlayer::Play(const TDrawState& State, const TTextDraw& Text) {
  Apply(State);
  std::shared_ptr<const TGlyphRun> run = Text.Run;
  // A scaled page needs the text shaped again at its scaled font, so advances stay whole units.
  if (run && run->Font && (FScaleX != 1 || FScaleY != 1)) {
    TLogFont font = run->Font->Description();
    font.Height = ScaleLength(font.Height);
    run = ShapeText(ResolveDeviceFont(font), run->Text);
  }
  std::optional<TRect32> box;
  if (Text.Box) box = Map(*Text.Box);
  FTarget.DrawGlyphRun(Map(Text.Origin), std::move(run), Text.Options, box);
}

void TContextPlayer::Play(const TDrawState& State, const TBitmapDraw& Draw) {
  Apply(State);
  const TRect32 dest = Map(Draw.Dest);
  switch (Draw.Kind) {
    case TBitmapDrawKind::Blit:
    // A plain blit goes the same way as a stretch because the page scale may change its size. The
    // source box counts bitmap pixels and is therefore not mapped.
    case TBitmapDrawKind::Stretch: FTarget.StretchBlt(dest, Draw.Bitmap, Draw.SourceBox, Draw.Rop); return;
    case TBitmapDrawKind::Transparent:
      FTarget.TransparentBlt(dest, Draw.Bitmap, Draw.SourceBox, Draw.TransparentColor);
      return;
    case TBitmapDrawKind::AlphaBlend: FTarget.AlphaBlend(dest, Draw.Bitmap, Draw.SourceBox, Draw.Alpha); return;
  }
}

void TContextPlayer::Play(const TDrawState& State, const TRegionFill& Fill) {
  // Without a region there is nothing to draw, so the state is not carried over either.
  if (!Fill.Region) return;
  Apply(State);
  const auto map = [this](TPoint32 p) { return Map(p); };
  auto region = std::make_shared<const TRegion>(RegionOf(Fill.Region->Figure(), map));
  if (Fill.Invert) {
    FTarget.InvertRegion(std::move(region));
  } else {
    FTarget.FillRegion(std::move(region), Fill.Brush);
  }
}

void PlayInto(const TDisplayList& List, TDeviceContext& Target, const TRect32& Into) {
  TContextPlayer player(Target, Into);
  List.Play(player);
}

}  // namespace varnik
