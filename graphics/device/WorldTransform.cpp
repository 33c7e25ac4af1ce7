// The world-to-device transform. Every rounding into device units goes through the saturating
// half-to-even rounding of core, so no world value overflows a coordinate.
#include "graphics/device/WorldTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "core/util/MathFunctions.h"
#include "graphics/device/DeviceContext.h"

namespace varnik {

namespace {

// Maps world coordinates onto an integer viewport and back, and draws figures by converting their
// corners before calling the device context. Setup fixes the world origin, the viewport corners
// and both scales, and the conversions work from these alone. Drawing changes none of them, but
// Setup also leaves a per-thread pixel size behind. The free viewport fitting runs a temporary
// transform through Setup and reads the fitted viewport back. Sums of device coordinates run in 64
// bits and are clamped, so extreme values stick at the 32-bit limits instead of wrapping.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A thread that has not yet run Setup reads 2, the value that belongs to a scale of 1.
thread_local std::int32_t ThreadWorldTwoPixelSize = 2;

std::int32_t Clamped(std::int64_t Value) { return static_cast<std::int32_t>(std::clamp(Value, kInt32Min, kInt32Max)); }

// A + B without overflow: the box corners + 1 and the handle sizes of huge coordinates.
std::int32_t Plus(std::int32_t A, std::int64_t B) { return Clamped(A + B); }

// Zero counts as positive, so multiplying by the sign never turns a length or scale into 0.
int Sign(double Value) { return Value < 0 ? -1 : 1; }

}  // namespace

std::int32_t WorldTwoPixelSize() { return ThreadWorldTwoPixelSize; }

TWO_System::TWO_System(double X1W, double Y1W, double X2W, double Y2W, std::int32_t X1V, std::int32_t Y1V,
                       std::int32_t X2V, std::int32_t Y2V, bool Fitting, FitType WhatFit) {
  Setup(X1W, Y1W, X2W, Y2W, X1V, Y1V, X2V, Y2V, Fitting, WhatFit);
}

// The world runs from (0, PageFY) to (PageFX, 0) and so does the viewport: the bottom edge comes
// first in both, which makes both scales +1.
TWO_System TWO_System::CreatePage(std::int32_t PageFX, std::int32_t PageFY) {
  return TWO_System(0, PageFY, PageFX, 0, 0, PageFY, PageFX, 0, false, UnFit);
}

void TWO_System::Setup(double X1W, double Y1W, double X2W, double Y2W, std::int32_t X1V, std::int32_t Y1V,
                       std::int32_t X2V, std::int32_t Y2V, bool Fitting, FitType WhatFit) {
  // y widens downwards on the device and in the world, as every page world runs.
  if (X2V == X1V) X2V = Plus(X1V, 1);
  // An empty span is opened by one unit to give the divisions below a divisor. y opens by -1
  // because the first y corner is the bottom edge and the second the top.
  if (Y2V == Y1V) Y2V = Plus(Y1V, -1);
  if (X2W == X1W) X2W = X1W + 1.0;
  if (Y2W == Y1W) Y2W = Y1W - 1.0;
  WorldX1 = X1W;
  WorldY1 = Y1W;
  WorldX2 = X2W;
  WorldY2 = Y2W;
  WorldVX1 = X1V;
  WorldVY1 = Y1V;
  WorldVX2 = X2V;
  WorldVY2 = Y2V;
  // Viewport spans in 64 bits: corners at both 32-bit limits must not overflow.
  const std::int64_t spanX = std::int64_t{X2V} - X1V;
  const std::int64_t spanY = std::int64_t{Y2V} - Y1V;
  // Scales are world units per device unit and keep their sign: world x 0 to 200 on device 0 to
  // 100 gives 2. When world and device y both run from bottom to top, the two negative spans
  // cancel and WorldYS is positive.
  WorldXS = (X2W - X1W) / static_cast<double>(spanX);
  WorldYS = (Y2W - Y1W) / static_cast<double>(spanY);

  // The axis with more world units per device unit is the tight one and keeps its viewport span;
  // the other span shrinks and takes over the tight scale. UnFit equalises the scales too but
  // leaves the viewport corners alone.
  if (Fitting && std::fabs(WorldXS) != std::fabs(WorldYS)) {
    if (std::fabs(WorldXS) > std::fabs(WorldYS)) {
      // World 200 x 100 on a 100 x 100 viewport has scales 2 and 1, so the height becomes 100 *
      // 100 / 200 = 50. Center then gives y 25 to 75.
      const std::int64_t r = RoundHalfEvenInt32(std::fabs((Y2W - Y1W) * static_cast<double>(spanX) / (X2W - X1W)));
      const std::int64_t sr = Sign(WorldYS) * r;
      switch (WhatFit) {
        // With y growing downwards, LeftLower holds the top edge (WorldVY2) and moves the bottom
        // one, while RightUpper holds the bottom edge (WorldVY1).
        case LeftLower: WorldVY1 = Clamped(WorldVY2 + sr); break;
        case Center:
          // Division truncates toward zero, as the stored layouts were placed.
          WorldVY1 = Clamped(Y1V - (std::int64_t{Y1V} - Y2V - sr) / 2);
          WorldVY2 = Clamped(WorldVY1 - sr);
          break;
        case RightUpper: WorldVY2 = Clamped(WorldVY1 - sr); break;
        case UnFit: break;
      }
      WorldYS = std::fabs(WorldXS) * Sign(WorldYS);
    } else {
      // The mirrored case: world 100 x 200 on a 100 x 100 viewport leaves a width of 50, which is
      // x 0 to 50 for LeftLower, 25 to 75 for Center and 50 to 100 for RightUpper.
      const std::int64_t r = RoundHalfEvenInt32(std::fabs((X2W - X1W) * static_cast<double>(spanY) / (Y2W - Y1W)));
      const std::int64_t sr = Sign(WorldXS) * r;
      switch (WhatFit) {
        case LeftLower: WorldVX2 = Clamped(WorldVX1 + sr); break;
        case Center:
          WorldVX1 = Clamped(X1V + (std::int64_t{X2V} - X1V - sr) / 2);
          WorldVX2 = Clamped(WorldVX1 + sr);
          break;
        case RightUpper: WorldVX1 = Clamped(WorldVX2 - sr); break;
        case UnFit: break;
      }
      WorldXS = std::fabs(WorldYS) * Sign(WorldXS);
    }
  }

  // This must follow the fitting, which may have replaced WorldXS. At a scale of 0.25 two pixels
  // are 0.5 world units, which rounds to 0, and the fallback of 2 keeps the margin from vanishing.
  ThreadWorldTwoPixelSize = RoundHalfEvenInt32(ConToW(2));
  if (ThreadWorldTwoPixelSize == 0) ThreadWorldTwoPixelSize = 2;
}

double TWO_System::ConXW(std::int32_t X) const { return (X - static_cast<double>(WorldVX1)) * WorldXS + WorldX1; }

double TWO_System::ConYW(std::int32_t Y) const { return (Y - static_cast<double>(WorldVY1)) * WorldYS + WorldY1; }

// The offset is whole once rounded, and a whole number plus a 32-bit one is whole again (above
// 2^53 every double is), so only the saturation remains: a page records a few of these for each
// of its thousands of figures.
std::int32_t TWO_System::ConWX(double X) const {
  // The offset is rounded before the viewport origin is added, so a tie falls the same way
  // wherever the viewport lies: at scale 2, world offset 5 gives 2.5 and then 2, and offset 7
  // gives 3.5 and then 4.
  return SaturatedInt32(WorldVX1 + RoundHalfEven((X - WorldX1) / WorldXS));
}

std::int32_t TWO_System::ConWY(double Y) const {
  return SaturatedInt32(WorldVY1 + RoundHalfEven((Y - WorldY1) / WorldYS));
}

std::int32_t TWO_System::ConWS(double S) const {
  // With unequal scales a length takes the shorter result: 10 world units at scales 1 and 2 become
  // 5, on both axes.
  return std::min(RoundHalfEvenInt32(S / WorldXS), RoundHalfEvenInt32(S / WorldYS));
}

double TWO_System::ConToW(std::int32_t S) const { return S * WorldXS; }

TRect32 TWO_System::ConWRect(const TRect32& R) const {
  return {ConWX(R.left), ConWY(R.top), ConWX(R.right), ConWY(R.bottom)};
}

// The reverse of ConWRect, rounded to whole world units. It loses detail below a scale of 1: at
// 0.25 with the origins at 0, device 0, 1 and 2 all give world 0.
TRect32 TWO_System::ConRectWI(const TRect32& R) const {
  return {RoundHalfEvenInt32(ConXW(R.left)), RoundHalfEvenInt32(ConYW(R.top)), RoundHalfEvenInt32(ConXW(R.right)),
          RoundHalfEvenInt32(ConYW(R.bottom))};
}

TGIS_Extent TWO_System::ConWGisExt(double XMin, double YMin, double XMax, double YMax) const {
  return {static_cast<double>(ConWX(XMin)), static_cast<double>(ConWY(YMin)), static_cast<double>(ConWX(XMax)),
          static_cast<double>(ConWY(YMax))};
}

// WorldVY2 is the top and WorldVY1 the bottom, so the pair is swapped to form a left, top, right,
// bottom rectangle. After a fitting Setup this is the reduced viewport.
TRect32 TWO_System::ViewPortRectangle() const { return {WorldVX1, WorldVY2, WorldVX2, WorldVY1}; }

std::int32_t TWO_System::CalulateWorldPix(std::int32_t WorldValue, std::int32_t PixelDifference,
                                          std::int32_t Direction) const {
  // The bisection needs a start that does not stop yet. With a difference of 0 the start would
  // already sit on its target.
  if (PixelDifference == 0) return WorldValue;
  const auto device = [&](std::int64_t World) {
    return std::int64_t{Direction != 0 ? ConWY(static_cast<double>(World)) : ConWX(static_cast<double>(World))};
  };
  // The target stays in 64 bits and may lie outside the 32-bit range, which is how an unreachable
  // move is recognised below.
  const std::int64_t target = device(WorldValue) + PixelDifference;
  // The device coordinate is monotone in the world value, so the first step at which the
  // walk would stop is found by bisection; a walk that never stops ends at the 32-bit limit
  // (a saturated device coordinate never reaches a target beyond it).
  const std::int64_t step = PixelDifference < 0 ? -1 : 1;
  // The test is "at or past" the target, since one world unit can skip device units. At scale 0.5
  // with origins at 0, world 10 is device 20; a move of 3 aims at 23, world 11 gives 22 and world
  // 12 gives 24, so 12 is returned.
  const auto stops = [&](std::int64_t World) {
    return step < 0 ? device(World) <= target : device(World) >= target;
  };
  const std::int64_t limit = step < 0 ? kInt32Min : kInt32Max;
  if (!stops(limit)) return static_cast<std::int32_t>(limit);
  std::int64_t walking = WorldValue;  // never stops here
  std::int64_t stopping = limit;      // stops here
  // Each round keeps walking before the stop and stopping at or after it, and ends when they are
  // neighbours. Multiplying by step makes the distance positive in both directions; it can
  // approach 2^32, hence the 64-bit values.
  while ((stopping - walking) * step > 1) {
    const std::int64_t middle = walking + (stopping - walking) / 2;
    (stops(middle) ? stopping : walking) = middle;
  }
  return static_cast<std::int32_t>(stopping);
}

void TWO_System::InflateRect(TRect32& Rect, std::int32_t InflateLeft, std::int32_t InflateTop,
                             std::int32_t InflateRight, std::int32_t InflateBottom) const {
  // The amounts are signed pixel moves, not outward growth: with positive scales, a rectangle
  // widens by 2 pixels all round with -2, -2, 2, 2.
  Rect.left = CalulateWorldPix(Rect.left, InflateLeft, 0);
  Rect.top = CalulateWorldPix(Rect.top, InflateTop, 1);
  Rect.right = CalulateWorldPix(Rect.right, InflateRight, 0);
  Rect.bottom = CalulateWorldPix(Rect.bottom, InflateBottom, 1);
}

// The far corner gets one unit more because GDI's box figures leave out the right and bottom
// edges. A world box 0 to 10 at scale 1 becomes 0 to 11 and so covers pixel 10.
TRect32 TWO_System::DeviceBox(double X1, double Y1, double X2, double Y2) const {
  return {ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1)};
}

void TWO_System::Rectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  const TRect32 box = DeviceBox(X1, Y1, X2, Y2);
  ActDC.Rectangle(box.left, box.top, box.right, box.bottom);
}

void TWO_System::Rectangle(TDeviceContext& ActDC, const TRect32& R) const {
  Rectangle(ActDC, R.left, R.top, R.right, R.bottom);
}

void TWO_System::Ellipse(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  const TRect32 box = DeviceBox(X1, Y1, X2, Y2);
  ActDC.Ellipse(box.left, box.top, box.right, box.bottom);
}

void TWO_System::RoundRectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
                                double Y3) const {
  const TRect32 box = DeviceBox(X1, Y1, X2, Y2);
  // Both corner sizes go through ConWS, so neither is tied to the scale of its own axis.
  ActDC.RoundRect(box.left, box.top, box.right, box.bottom, ConWS(X3), ConWS(Y3));
}

void TWO_System::Pie(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                     double X4, double Y4) const {
  // The two radial points are plain positions, not box edges, and get no extra unit.
  ActDC.Pie(DeviceBox(X1, Y1, X2, Y2), DevicePoint(X3, Y3), DevicePoint(X4, Y4));
}

void TWO_System::Arc(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                     double X4, double Y4) const {
  ActDC.Arc(DeviceBox(X1, Y1, X2, Y2), DevicePoint(X3, Y3), DevicePoint(X4, Y4));
}

void TWO_System::Chord(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                       double X4, double Y4) const {
  ActDC.Chord(DeviceBox(X1, Y1, X2, Y2), DevicePoint(X3, Y3), DevicePoint(X4, Y4));
}

void TWO_System::Line(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  ActDC.MoveTo(ConWX(X1), ConWY(Y1));
  ActDC.LineTo(ConWX(X2), ConWY(Y2));
}

void TWO_System::Anstrich(TDeviceContext& ActDC, std::int32_t C, double X1, double Y1, double X2, double Y2,
                          double X3, double Y3, double X4, double Y4) const {
  // Line leaves the current position at the second point and the further segments continue from
  // there. C counts the points: 3 adds one segment, 4 or more adds two, and anything lower still
  // draws the first line.
  Line(ActDC, X1, Y1, X2, Y2);
  if (C >= 3) ActDC.LineTo(ConWX(X3), ConWY(Y3));
  if (C > 3) ActDC.LineTo(ConWX(X4), ConWY(Y4));
}

void TWO_System::Circle(TDeviceContext& ActDC, double X, double Y, double Radius) const {
  const std::int32_t r = ConWS(Radius);
  const std::int32_t x = ConWX(X);
  const std::int32_t y = ConWY(Y);
  // The box runs from centre - r to centre + r + 1 so that it is symmetric about the centre pixel:
  // centre 10 with r 3 gives 7 to 14, covering 7 to 13. A radius that rounds to 0 is marked by a
  // one-unit diagonal stroke instead.
  if (r != 0) {
    ActDC.Ellipse(Plus(x, -std::int64_t{r}), Plus(y, -std::int64_t{r}), Plus(x, std::int64_t{r} + 1),
                  Plus(y, std::int64_t{r} + 1));
  } else {
    ActDC.MoveTo(x, y);
    ActDC.LineTo(Plus(x, 1), Plus(y, 1));
  }
}

// A filled polygon of the corners, or their outline closed back to the first.
void TWO_System::Figure(TDeviceContext& ActDC, std::span<const TPoint32> Corners, bool Voll) const {
  if (Voll) {
    ActDC.Polygon(Corners);
    return;
  }
  // A polyline does not close itself as a polygon does, so the first corner is repeated at the end
  // of a copy. Corners must not be empty; the callers here pass three or four.
  std::vector<TPoint32> closed(Corners.begin(), Corners.end());
  closed.push_back(Corners.front());
  ActDC.Polyline(closed);
}

void TWO_System::Dreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, std::int32_t Orient,
                         bool Voll) const {
  // (X1, Y1) is the tip, X2 half the base and Y2 the height. With y growing downwards, Orient 1
  // points down, 3 up, 2 right and any other value left. Tip (10, 10) with X2 3, Y2 5 and Orient 1
  // has its base corners at (13, 5) and (7, 5).
  std::array<TPoint32, 3> corners{DevicePoint(X1, Y1)};
  switch (Orient) {
    case 1: corners[1] = DevicePoint(X1 + X2, Y1 - Y2); corners[2] = DevicePoint(X1 - X2, Y1 - Y2); break;
    case 3: corners[1] = DevicePoint(X1 + X2, Y1 + Y2); corners[2] = DevicePoint(X1 - X2, Y1 + Y2); break;
    case 2: corners[1] = DevicePoint(X1 - Y2, Y1 - X2); corners[2] = DevicePoint(X1 - Y2, Y1 + X2); break;
    default: corners[1] = DevicePoint(X1 + Y2, Y1 - X2); corners[2] = DevicePoint(X1 + Y2, Y1 + X2); break;
  }
  Figure(ActDC, corners, Voll);
}

void TWO_System::HalfDreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, bool Voll) const {
  // One half of Dreieck's Orient 1 shape, with the right angle at (X1, Y1 - Y2).
  const std::array<TPoint32, 3> corners{DevicePoint(X1, Y1), DevicePoint(X1 + X2, Y1 - Y2), DevicePoint(X1, Y1 - Y2)};
  Figure(ActDC, corners, Voll);
}

void TWO_System::Viereck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                         double X4, double Y4, bool Voll) const {
  const std::array<TPoint32, 4> corners{DevicePoint(X1, Y1), DevicePoint(X2, Y2), DevicePoint(X3, Y3),
                                        DevicePoint(X4, Y4)};
  Figure(ActDC, corners, Voll);
}

void TWO_System::RectangleEdges(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                                std::int32_t WWide) const {
  const std::int32_t x1 = ConWX(X1);
  const std::int32_t y1 = ConWY(Y1);
  const std::int32_t x2 = ConWX(X2);
  const std::int32_t y2 = ConWY(Y2);
  // WWide is added after the conversion, so the arms are measured in device units and keep their
  // length at every scale.
  const std::int64_t w = WWide;
  const auto stroke = [&](TPoint32 From, TPoint32 Corner, TPoint32 To) {
    ActDC.MoveTo(From.x, From.y);
    ActDC.LineTo(Corner.x, Corner.y);
    ActDC.LineTo(To.x, To.y);
  };
  // The second arm is one unit longer because GDI's LineTo omits its end pixel. At corner (0, 0)
  // with w 4, the stroke (0, 4), (0, 0), (5, 0) covers 0 to 4 on both arms.
  stroke({x1, Plus(y1, w)}, {x1, y1}, {Plus(x1, w + 1), y1});
  stroke({Plus(x2, -w), y1}, {x2, y1}, {x2, Plus(y1, w + 1)});
  stroke({x2, Plus(y2, -w)}, {x2, y2}, {Plus(x2, -w - 1), y2});
  stroke({Plus(x1, w), y2}, {x1, y2}, {x1, Plus(y2, -w - 1)});
}

void TWO_System::DrawWorldPage(TDeviceContext& ActDC) const {
  // The frame uses the viewport corners directly, without any conversion.
  const std::int32_t l = WorldVX1, t = WorldVY2, r = WorldVX2, b = WorldVY1;
  ActDC.MoveTo(l, t);
  ActDC.LineTo(r, t);
  ActDC.LineTo(r, b);
  ActDC.LineTo(l, b);
  ActDC.LineTo(l, t);
  const auto line = [&](std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) {
    ActDC.MoveTo(Clamped(X1), Clamped(Y1));
    ActDC.LineTo(Clamped(X2), Clamped(Y2));
  };
  // These strokes thicken the right and bottom edges by one unit outside the frame, starting one
  // or two units in from the top and left ends, like a shadow. The additions are made in 64 bits
  // before the clamp.
  line(r, t + std::int64_t{1}, r, b);
  line(r + std::int64_t{1}, t + std::int64_t{1}, r + std::int64_t{1}, b);
  line(l + std::int64_t{1}, b, r + std::int64_t{2}, b);
  line(l + std::int64_t{2}, b + std::int64_t{1}, r + std::int64_t{2}, b + std::int64_t{1});
}

void TWO_System::DrawSelectionPoints(TDeviceContext& DrawDC, const TRect32& SelRect, std::int32_t SelRWide,
                                     TSelectionRectangleCorners Corners) const {
  const std::array<std::pair<TSelectionRectangleCorner, TPoint32>, 4> handles{{
      {src_TopLeft, {SelRect.left, SelRect.top}},
      {src_TopRight, {SelRect.right, SelRect.top}},
      {src_BottomLeft, {SelRect.left, SelRect.bottom}},
      {src_BottomRight, {SelRect.right, SelRect.bottom}},
  }};
  const std::int64_t w = SelRWide;
  for (const auto& [corner, point] : handles) {
    if (!Corners.Contains(corner)) continue;
    const TPoint32 p = DevicePoint(point.x, point.y);
    // SelRect is in world units but SelRWide in device units, so handles keep their size when the
    // scale changes: w 3 gives a box 7 units wide around the corner.
    DrawDC.Rectangle(Plus(p.x, -w), Plus(p.y, -w), Plus(p.x, w + 1), Plus(p.y, w + 1));
  }
}

void CheckCoordinateDivisor(std::int32_t Value, std::int32_t& Divisor) {
  // |INT32_MIN| needs 64 bits.
  const std::int64_t d = std::llabs(std::int64_t{Value}) / 32000 + 1;
  // The divisor is only ever raised, so one variable can gather the largest need over many values.
  // 31999 needs 1, 32000 already needs 2 and 64000 needs 3.
  if (d > Divisor) Divisor = static_cast<std::int32_t>(d);
}

void CheckRectCoordinateDivisor(const TRect32& Rect, std::int32_t& Divisor) {
  CheckCoordinateDivisor(Rect.left, Divisor);
  CheckCoordinateDivisor(Rect.top, Divisor);
  CheckCoordinateDivisor(Rect.right, Divisor);
  CheckCoordinateDivisor(Rect.bottom, Divisor);
}

void FitWorldRectToDevice(std::int32_t Height, std::int32_t Width, TRect32& Rect) {
  FitWorldRectToDeviceAligned(Height, Width, Center, Rect);
}

void FitWorldRectToDeviceAligned(std::int32_t Height, std::int32_t Width, FitType WhatFit, TRect32& Rect) {
  // Height comes before Width in the parameters. Rect's bottom is passed as the first y, as Setup
  // expects; Width 200 and Height 100 in the rectangle 0, 0, 100, 100 give 0, 25, 100, 75 when
  // centred. The temporary also resets this thread's WorldTwoPixelSize.
  const TWO_System world(0, Height, Width, 0, Rect.left, Rect.bottom, Rect.right, Rect.top, true, WhatFit);
  Rect = world.ViewPortRectangle();
}

bool FitExtentToAspectRatio(double X1, double X2, double Y1, double Y2, double Width, double Height, double& X1Out,
                            double& X2Out, double& Y1Out, double& Y2Out) {
  // The inputs are copies, so the outputs may be the caller's same variables. They are filled
  // first so that the early return leaves the ranges unchanged.
  X1Out = X1;
  X2Out = X2;
  Y1Out = Y1;
  Y2Out = Y2;
  const double dx = X2 - X1;
  const double dy = Y2 - Y1;
  if (dx == 0 || dy == 0) return false;
  // The axis with room to spare is widened. For x 0 to 100 and y 0 to 20 on 200 x 100, 5 exceeds
  // 2, so half is 25 and y becomes -15 to 35. Equal ratios take neither branch.
  if (Height / dy > Width / dx) {
    const double half = dx * Height / Width / 2;
    const double middle = (Y1 + Y2) / 2;
    Y1Out = middle - half;
    Y2Out = middle + half;
  } else if (Width / dx > Height / dy) {
    const double half = dy * Width / Height / 2;
    const double middle = (X1 + X2) / 2;
    X1Out = middle - half;
    X2Out = middle + half;
  }
  return true;
}

double CalcRoundedScale(double Length, std::int32_t Count) {
  // Despite its name this holds tenths of a millimetre, the unit of Count.
  const double metres = Length * 10000;
  const std::int64_t s = Count <= 0 ? 1 : RoundHalfEvenInt32(metres / Count);
  // A Count of 1 would divide by zero here, so s stands in and adds no difference.
  const std::int64_t below = Count < 2 ? s : RoundHalfEvenInt32(metres / (Count - 1.0));
  const std::int64_t above = RoundHalfEvenInt32(metres / (Count + 1.0));
  const std::int64_t difference = std::max(std::llabs(below - s), std::llabs(above - s));
  // Length 100 and Count 300 give s 3333 with neighbours 3344 and 3322. The difference 11 has two
  // digits, so the unit is 100 and the result 3300. The unit is at least 10.
  int digits = 1;
  for (std::int64_t rest = difference / 10; rest > 0; rest /= 10) ++digits;
  const double unit = std::pow(10.0, digits);
  return RoundHalfEven(static_cast<double>(s) / unit) * unit;
}

}  // namespace varnik
