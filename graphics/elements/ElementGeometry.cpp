// Placement and geometry of the element base: the drag checks, corner moves, snapping, group
// scaling and page-size changes on the position record. Sums of stored values saturate and
// reals reach 32 bits through RoundHalfEvenInt32: a damaged file must not overflow them.
#include "graphics/elements/ElementGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "core/util/MathFunctions.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

namespace {

using Basic = TGClass_GraphicBasic;

// Corners as the code below uses them: 1 left top, 2 right top, 3 left bottom, 4 right bottom. 0
// is no corner but a move of the whole element.
bool IsCorner(std::uint8_t ActCorner) { return ActCorner >= 1 && ActCorner <= 4; }

// Integer division rounds towards zero, so 5 gives 2 and -5 gives -2: both directions of a drag
// are halved alike.
std::int32_t Half(std::int32_t value) { return value / 2; }

// The absolute value of INT32_MIN does not fit 32 bits and std::abs would be undefined for it, so
// it becomes INT32_MAX.
std::int32_t Magnitude(std::int32_t value) {
  return value == INT32_MIN ? INT32_MAX : std::abs(value);
}

// The sizes a corner drag of (ByX, ByY) gives; factor 2 for the ellipse's centred axes.
void CornerSizes(const TGClass_GraphicBasic& B, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY,
                 std::int32_t factor, std::int32_t& w, std::int32_t& h) {
  // Multiplied as a double, so that doubling a large displacement cannot overflow before it is
  // saturated.
  const std::int32_t dx = SaturatedInt32(static_cast<double>(ByX) * factor);
  const std::int32_t dy = SaturatedInt32(static_cast<double>(ByY) * factor);
  const bool left = ActCorner == 1 || ActCorner == 3;
  const bool top = ActCorner == 1 || ActCorner == 2;
  // A left or top corner moving right or down makes the element smaller. With a width of 100 and
  // dx 10, corner 1 gives 90 and corner 2 gives 110. The result may be negative when the corner
  // passes the opposite edge.
  w = left ? PaperDifference(B.XWide(), dx) : PaperSum(B.XWide(), dx);
  h = top ? PaperDifference(B.YWide(), dy) : PaperSum(B.YWide(), dy);
}

// The displacement that gives the corner a square of side c.
void SquareDisplacement(const TGClass_GraphicBasic& B, std::uint8_t ActCorner, std::int32_t c, std::int32_t& ByX,
                        std::int32_t& ByY) {
  const bool left = ActCorner == 1 || ActCorner == 3;
  const bool top = ActCorner == 1 || ActCorner == 2;
  // The reverse of CornerSizes with factor 1: for a width of 100 and c 80 a left corner has to
  // move by 20, a right one by -20.
  ByX = left ? PaperDifference(B.XWide(), c) : PaperDifference(c, B.XWide());
  ByY = top ? PaperDifference(B.YWide(), c) : PaperDifference(c, B.YWide());
}

// An axis of the ellipse inside [low, high] around its centre.
std::int32_t AxisInside(std::int32_t axis, std::int32_t centre, std::int32_t low, std::int32_t high) {
  // With centre 50, low 0 and high 80, an axis of 120 reaches down to -10 and is cut to 100; that
  // reaches up to 100 and is cut to 60. A centre outside the interval can give a negative axis,
  // which the caller raises to World2.
  if (PaperDifference(centre, axis / 2) < low) axis = SaturatedInt32(2.0 * PaperDifference(centre, low));
  if (high < PaperSum(centre, axis / 2)) axis = SaturatedInt32(2.0 * PaperDifference(high, centre));
  return axis;
}

// One axis of a page change with AnchorDynamic: scaled by the anchors at both ends.
void ScaleAxisDynamically(std::int32_t& pos, std::int32_t& wide, bool lowAnchor, bool highAnchor, std::int32_t oldSize,
                          std::int32_t newSize) {
  // The factor divides by the old size: an axis of no size keeps its place.
  if (oldSize <= 0) return;
  // The examples below take a page growing from 2000 to 3000, so f is 1.5, and an axis with pos
  // 100 and wide 200.
  const double f = static_cast<double>(newSize) / oldSize;
  if (lowAnchor && highAnchor) {
    // Anchored at both ends, the whole axis grows with the page: pos 150, wide 300.
    pos = RoundHalfEvenInt32(pos * f);
    wide = RoundHalfEvenInt32(wide * f);
  } else if (lowAnchor) {
    pos = RoundHalfEvenInt32(pos * f);
  } else if (highAnchor) {
    // The far edge is scaled and the size kept: 300 becomes 450, less 200 gives pos 250.
    pos = PaperDifference(RoundHalfEvenInt32(static_cast<double>(PaperSum(pos, wide)) * f), wide);
  } else {
    // Without an anchor the element moves by half the growth and keeps its size: pos 100 + 500 =
    // 600.
    pos = PaperSum(pos, Half(PaperDifference(newSize, oldSize)));
  }
}

}  // namespace

bool StyleIsFixed(std::uint16_t Style) { return (Style & Basic::kStyleFixed) != 0; }
// The only one of these flags stored negated: a style with no bits set can be selected, but
// neither moved nor scaled.
bool StyleCanSelect(std::uint16_t Style) { return (Style & Basic::kStyleNotSelectable) == 0; }
bool StyleCanMoveH(std::uint16_t Style) { return (Style & Basic::kStyleCanMoveH) != 0; }
bool StyleCanMoveV(std::uint16_t Style) { return (Style & Basic::kStyleCanMoveV) != 0; }
bool StyleCanScaleH(std::uint16_t Style) { return (Style & Basic::kStyleCanScaleH) != 0; }
bool StyleCanScaleV(std::uint16_t Style) { return (Style & Basic::kStyleCanScaleV) != 0; }
bool StyleCanDeleteInGroup(std::uint16_t Style) { return (Style & Basic::kStyleCanDeleteInGroup) != 0; }

// Takes out of the displacement what the style forbids, per axis. False means that nothing is left
// to do, and both values are then 0.
bool BasicByXByY(const TGClass_GraphicBasic& B, std::uint8_t ActCorner, std::int32_t& ByX, std::int32_t& ByY) {
  const std::uint16_t style = B.Style();
  if (StyleIsFixed(style)) {
    ByX = 0;
    ByY = 0;
    return false;
  }
  if (!StyleCanMoveH(style)) ByX = 0;
  if (!StyleCanMoveV(style)) ByY = 0;
  // A corner drag needs the move bit and the scale bit of an axis: with CanMoveH but not
  // CanScaleH, a drag of (30, 20) loses its 30.
  if (IsCorner(ActCorner)) {
    if (!StyleCanScaleH(style)) ByX = 0;
    if (!StyleCanScaleV(style)) ByY = 0;
  }
  return ByX != 0 || ByY != 0;
}

// Makes the dragged corner give a square with the smaller of the two sizes. A 100 by 60 element
// dragged at corner 4 by (20, 10) would become 120 by 70, so the side is 70 and the displacement
// becomes (-30, 10).
void ShiftKorrRectangle(const TGClass_GraphicBasic& B, std::uint8_t ActCorner, std::int32_t& ByX, std::int32_t& ByY) {
  if (!IsCorner(ActCorner)) return;
  std::int32_t w = 0, h = 0;
  CornerSizes(B, ActCorner, ByX, ByY, 1, w, h);
  SquareDisplacement(B, ActCorner, std::min(w, h), ByX, ByY);
}

// A corner drag tests its one moving edge against both sides of G, while a whole move tests the
// left edge against the left side and the right edge against the right. Moving an element from 10
// to 60 by 50 in a group from 0 to 100 is cut to 40.
void KeepByXByYInGroup(const TGClass_GraphicBasic& B, std::uint8_t ActCorner, const TRect32& G, std::int32_t& ByX,
                       std::int32_t& ByY) {
  const std::int32_t leftEdge = B.XPos(), rightEdge = B.XRight();
  const std::int32_t topEdge = B.YPos(), bottomEdge = B.YBottom();
  const bool rightMoves = ActCorner == 2 || ActCorner == 4;
  const bool leftChecked = ActCorner == 1 || ActCorner == 3;
  std::int32_t edge = rightMoves ? rightEdge : leftEdge;
  if (PaperSum(edge, ByX) < G.left) ByX = PaperDifference(G.left, edge);
  edge = leftChecked ? leftEdge : rightEdge;
  // Tested after the left side and with the ByX corrected there, so when an element wider than the
  // group is moved as a whole, its right edge ends up on the group's.
  if (G.right < PaperSum(edge, ByX)) ByX = PaperDifference(G.right, edge);

  // The same choice of edges for the vertical axis: corners 3 and 4 move the bottom, 1 and 2 the
  // top.
  const bool bottomMoves = ActCorner == 3 || ActCorner == 4;
  const bool topChecked = ActCorner == 1 || ActCorner == 2;
  edge = bottomMoves ? bottomEdge : topEdge;
  if (PaperSum(edge, ByY) < G.top) ByY = PaperDifference(G.top, edge);
  edge = topChecked ? topEdge : bottomEdge;
  if (G.bottom < PaperSum(edge, ByY)) ByY = PaperDifference(G.bottom, edge);
}

// Cuts a corner drag so that the size does not fall below the minimum; a whole move passes
// unchanged.
void KeepByXByYAboveMinimum(const TGClass_GraphicBasic& B, std::uint8_t ActCorner, std::int32_t& ByX,
                            std::int32_t& ByY) {
  // Both minimums wait for MinXWide: a record with only a minimum height has none.
  const std::int32_t minX = B.MinXWide(), minY = B.MinYWide();
  if (minX == -1) return;
  const std::int32_t w = B.XWide(), h = B.YWide();
  if ((ActCorner == 2 || ActCorner == 4) && PaperSum(w, ByX) < minX) ByX = PaperDifference(minX, w);
  // The left edge moves against the width: with width 100 and minimum 40, a ByX of 80 would leave
  // 20 and is cut to 60.
  if ((ActCorner == 1 || ActCorner == 3) && PaperDifference(w, ByX) < minX) ByX = PaperDifference(w, minX);
  if ((ActCorner == 3 || ActCorner == 4) && PaperSum(h, ByY) < minY) ByY = PaperDifference(minY, h);
  if ((ActCorner == 1 || ActCorner == 2) && PaperDifference(h, ByY) < minY) ByY = PaperDifference(h, minY);
}

// On return ByX and ByY mean different things: after a whole move they are still a displacement,
// after a corner drag they are the new axes. When the style leaves nothing of the drag, both are
// 0.
void EllipseByXByY(const TGClass_GraphicBasic& B, const TRect32& ExtR, std::uint8_t ActCorner, bool ShiftPressed,
                        std::int32_t World2, const std::optional<TRect32>& GroupRect, std::int32_t& ByX,
                        std::int32_t& ByY) {
  if (!BasicByXByY(B, ActCorner, ByX, ByY)) return;
  const bool corner = IsCorner(ActCorner);
  if (ShiftPressed && corner) {
    std::int32_t w = 0, h = 0;
    // The centre stays, so moving a corner by 10 changes the axis by 20. Axes 100 and 60 dragged
    // at corner 4 by (10, 10) would be 120 and 80; the square's side is 80, its displacement (-20,
    // 20), halved to (-10, 10).
    CornerSizes(B, ActCorner, ByX, ByY, 2, w, h);
    SquareDisplacement(B, ActCorner, std::min(w, h), ByX, ByY);
    ByX = Half(ByX);
    ByY = Half(ByY);
  }
  if (!corner) {
    // The position is the ellipse's centre here, so the group test needs ExtR, which holds the
    // outer edges.
    if (GroupRect && ActCorner == 0) {
      // The move keeps ExtR inside the group, as the rectangle's does.
      const TRect32& G = *GroupRect;
      if (PaperSum(ExtR.left, ByX) < G.left) ByX = PaperDifference(G.left, ExtR.left);
      if (G.right < PaperSum(ExtR.right, ByX)) ByX = PaperDifference(G.right, ExtR.right);
      if (PaperSum(ExtR.top, ByY) < G.top) ByY = PaperDifference(G.top, ExtR.top);
      if (G.bottom < PaperSum(ExtR.bottom, ByY)) ByY = PaperDifference(G.bottom, ExtR.bottom);
    }
    return;
  }
  std::int32_t w = 0, h = 0;
  // Computed again, because the square above may have changed the displacement.
  CornerSizes(B, ActCorner, ByX, ByY, 2, w, h);
  if (GroupRect) {
    // World2 is applied after the group's limits, so the axis stays at least that long even when
    // the group leaves no room. The record's own minimums count only outside a group.
    w = std::max(AxisInside(w, B.XPos(), GroupRect->left, GroupRect->right), World2);
    h = std::max(AxisInside(h, B.YPos(), GroupRect->top, GroupRect->bottom), World2);
  } else {
    // A minimum of -1 means that the record has none; unlike for rectangles, width and height are
    // tested separately.
    if (B.MinXWide() != -1) w = std::max(w, B.MinXWide());
    if (B.MinYWide() != -1) h = std::max(h, B.MinYWide());
    // The sign survives: with World2 10 an axis of -3 becomes -10. CornerMoveEllipse drops the
    // sign when it stores the axis.
    if (Magnitude(w) < World2) w = w < 0 ? -World2 : World2;
    if (Magnitude(h) < World2) h = h < 0 ? -World2 : World2;
  }
  ByX = w;
  ByY = h;
}

// The right and bottom of PositionAndSize hold width and height, not edges. {100, 100, 50, 40}
// dragged at corner 1 by (10, 5) gives {110, 105, 40, 35}, so the opposite corner stays at (150,
// 140). Sizes may come out negative.
TRect32 CornerDisplaced(const TRect32& PositionAndSize, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  TRect32 r = PositionAndSize;
  const bool left = ActCorner == 1 || ActCorner == 3, top = ActCorner == 1 || ActCorner == 2;
  if (!IsCorner(ActCorner)) return r;
  if (left) r.left = PaperSum(r.left, ByX);
  if (top) r.top = PaperSum(r.top, ByY);
  r.right = left ? PaperDifference(r.right, ByX) : PaperSum(r.right, ByX);
  r.bottom = top ? PaperDifference(r.bottom, ByY) : PaperSum(r.bottom, ByY);
  return r;
}

void ApplyCornerDisplacement(TGClass_GraphicBasic& B, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY,
                             std::int32_t World2) {
  const TRect32 moved = CornerDisplaced(B.ElementRectangle(), ActCorner, ByX, ByY);
  std::int32_t x = moved.left, y = moved.top, w = moved.right, h = moved.bottom;
  // A corner dragged past the opposite one: the element turns round that corner.
  if (w < 0) {
    // With x 100 and width 50, corner 2 dragged by -80 gives width -30: it becomes 30 and x 70.
    // Corner 1 dragged by 80 gives x 180 and width -30, which becomes x 150, the old right edge.
    w = Magnitude(w);
    x = PaperDifference(x, w);
  }
  if (h < 0) {
    h = Magnitude(h);
    y = PaperDifference(y, h);
  }
  B.SetXPos(x);
  B.SetYPos(y);
  // The smallest size is applied after the turn and leaves x and y alone, so a size that is too
  // small grows to the right and downwards.
  B.SetXWide(std::max(w, World2));
  B.SetYWide(std::max(h, World2));
}

// ExtR holds edges, unlike the rectangle of CornerDisplaced, so only the edges that move are
// changed. They are not put in order when a corner passes the opposite one. A corner above 4 gives
// no rectangle.
std::optional<TRect32> DragRectangle(const TRect32& ExtR, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  TRect32 r = ExtR;
  const bool moveLeft = ActCorner == 0 || ActCorner == 1 || ActCorner == 3;
  const bool moveRight = ActCorner == 0 || ActCorner == 2 || ActCorner == 4;
  const bool moveTop = ActCorner == 0 || ActCorner == 1 || ActCorner == 2;
  const bool moveBottom = ActCorner == 0 || ActCorner == 3 || ActCorner == 4;
  if (ActCorner > 4) return std::nullopt;
  if (moveLeft) r.left = PaperSum(r.left, ByX);
  if (moveRight) r.right = PaperSum(r.right, ByX);
  if (moveTop) r.top = PaperSum(r.top, ByY);
  if (moveBottom) r.bottom = PaperSum(r.bottom, ByY);
  return r;
}

std::optional<TPoint32> SnapToCorner(const TRect32& ExtR, const TPoint32& MousePnt) {
  const TPoint32 corners[] = {{ExtR.left, ExtR.top}, {ExtR.right, ExtR.top}, {ExtR.left, ExtR.bottom},
                              {ExtR.right, ExtR.bottom}};
  // The first corner within reach wins, not the nearest: on an element smaller than the tolerance
  // that is often the left top one.
  for (const TPoint32& corner : corners) {
    // 64 bits: the distance of two 32-bit values may not fit 32.
    const std::int64_t dx = std::int64_t{MousePnt.x} - corner.x;
    const std::int64_t dy = std::int64_t{MousePnt.y} - corner.y;
    // The tolerance is inclusive and counts per axis, so the reach around a corner is a square.
    if (std::llabs(dx) <= kSnapTolerance && std::llabs(dy) <= kSnapTolerance) return corner;
  }
  return std::nullopt;
}

namespace {

// Position and size scaled from G onto N; false for a group of no width or height.
bool ScaledToGroup(const TGClass_GraphicBasic& B, const TRect32& G, const TRect32& N, std::int32_t& x, std::int32_t& y,
                   std::int32_t& w, std::int32_t& h) {
  // Differences of 32-bit values are exact in a double, so they cannot overflow and the comparison
  // with 0 is reliable.
  const double gw = static_cast<double>(G.right) - G.left, gh = static_cast<double>(G.bottom) - G.top;
  if (gw == 0 || gh == 0) return false;
  const double fx = (static_cast<double>(N.right) - N.left) / gw;
  const double fy = (static_cast<double>(N.bottom) - N.top) / gh;
  // For G from 0 to 100 and N from 200 to 400, fx is 2: XPos 25 becomes 50 + 200 = 250 and width
  // 10 becomes 20.
  x = PaperSum(RoundHalfEvenInt32((static_cast<double>(B.XPos()) - G.left) * fx), N.left);
  y = PaperSum(RoundHalfEvenInt32((static_cast<double>(B.YPos()) - G.top) * fy), N.top);
  w = RoundHalfEvenInt32(B.XWide() * fx);
  h = RoundHalfEvenInt32(B.YWide() * fy);
  return true;
}

}  // namespace

// Returns false and leaves the record as it was when G has no width or height.
bool ScaleRectangleToGroup(TGClass_GraphicBasic& B, const TRect32& G, const TRect32& N) {
  std::int32_t x = 0, y = 0, w = 0, h = 0;
  if (!ScaledToGroup(B, G, N, x, y, w, h)) return false;
  // The order matters: the minimum raises the scaled size first, then the style caps it, so an
  // element that may not scale does not grow even to reach its minimum.
  if (B.MinXWide() != -1) w = std::max(w, B.MinXWide());
  if (B.MinYWide() != -1) h = std::max(h, B.MinYWide());
  const std::uint16_t style = B.Style();
  // Without the scale bit the element may still shrink with the group, but it does not get larger
  // than it was.
  if (!StyleCanScaleH(style)) w = std::min(w, B.XWide());
  if (!StyleCanScaleV(style)) h = std::min(h, B.YWide());
  // The minimum may have pushed the element over the far edge: with N.right 400, x 390 and width
  // 40, x becomes 360. The near edge is not tested again, so an element wider than N sticks out
  // there.
  if (PaperSum(x, w) > N.right) x = PaperDifference(N.right, w);
  if (PaperSum(y, h) > N.bottom) y = PaperDifference(N.bottom, h);
  B.SetElementRectangle({x, y, w, h});
  return true;
}

// The centre is scaled like any other point and the axes by the same factors; minimums, scale bits
// and the edges of N are not considered here.
bool ScaleEllipseToGroup(TGClass_GraphicBasic& B, const TRect32& G, const TRect32& N) {
  std::int32_t x = 0, y = 0, w = 0, h = 0;
  if (!ScaledToGroup(B, G, N, x, y, w, h)) return false;
  B.SetElementRectangle({x, y, w, h});
  return true;
}

void FollowPageSize(TGClass_GraphicBasic& B, std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                    std::int32_t NewPageY) {
  // Without AnchorDynamic the record places itself from the growth of the page alone, for example
  // 100 for a width going from 2000 to 2100.
  if (!B.AnchorDynamic()) {
    B.CalculatePositionWithOrigin(PaperDifference(NewPageX, OldPageX), PaperDifference(NewPageY, OldPageY));
    return;
  }
  std::int32_t x = B.XPos(), y = B.YPos(), w = B.XWide(), h = B.YWide();
  ScaleAxisDynamically(x, w, B.AnchorLeft(), B.AnchorRight(), OldPageX, NewPageX);
  ScaleAxisDynamically(y, h, B.AnchorTop(), B.AnchorBottom(), OldPageY, NewPageY);
  B.SetElementRectangle({x, y, w, h});
}

// Says whether the element still fits the new page under its anchors; it changes nothing. An axis
// without an anchor never refuses.
bool AnchorsAllowPageSize(const TGClass_GraphicBasic& B, std::int32_t OldPageX, std::int32_t OldPageY,
                          std::int32_t NewPageX, std::int32_t NewPageY) {
  if ((OldPageX == NewPageX && OldPageY == NewPageY) || B.AnchorDynamic()) return true;
  const std::int32_t dx = PaperDifference(NewPageX, OldPageX), dy = PaperDifference(NewPageY, OldPageY);
  const bool left = B.AnchorLeft(), right = B.AnchorRight(), top = B.AnchorTop(), bottom = B.AnchorBottom();
  // Between two anchors the size takes the whole change and must keep at least 1: width 300 on a
  // page that is 300 narrower is refused.
  if (left && right && PaperSum(B.XWide(), dx) < 1) return false;
  if (left && !right && NewPageX < B.XRight()) return false;
  // The position must stay positive after the whole change and after half of it. XPos -60 with dx
  // 100 passes the first test with 40 and fails the second with -10.
  if (right && !left && (PaperSum(B.XPos(), dx) < 1 || PaperSum(B.XPos(), Half(dx)) < 1)) return false;
  // The vertical axis comes last, so its result is returned directly; its rules are those of the
  // horizontal one.
  if (top && bottom) return PaperSum(B.YWide(), dy) > 0;
  if (top) return NewPageY >= B.YBottom();
  if (bottom) return PaperSum(B.YPos(), dy) > 0 && PaperSum(B.YPos(), Half(dy)) > 0;
  return true;
}

// ---- The element's operations ----

namespace {

// Answers for an element without a page or page parameters, so that callers always get a usable
// size.
constexpr std::int32_t kNoPageWidth = 2100, kNoPageHeight = 2970;

}  // namespace

// Null when the element has no such record; the operations below then leave everything as it is.
// The record can be changed through this pointer although the method is const.
TGClass_GraphicBasic* TGClass_GraphicElementar::BasicRecord() const {
  return dynamic_cast<TGClass_GraphicBasic*>(GetBasic());
}

bool TGClass_GraphicElementar::IsFixed() const { return StyleIsFixed(Style()); }
bool TGClass_GraphicElementar::CanSelect() const { return StyleCanSelect(Style()); }
bool TGClass_GraphicElementar::CanMoveH() const { return StyleCanMoveH(Style()); }
bool TGClass_GraphicElementar::CanMoveV() const { return StyleCanMoveV(Style()); }
bool TGClass_GraphicElementar::CanScaleH() const { return StyleCanScaleH(Style()); }
bool TGClass_GraphicElementar::CanScaleV() const { return StyleCanScaleV(Style()); }
bool TGClass_GraphicElementar::CanDeleteInGroup() const { return StyleCanDeleteInGroup(Style()); }

// ExtR and the refresh rectangle are copies derived from the record and do not follow it by
// themselves: call this after changing position or size, or drawing and hit tests use the old
// place.
void TGClass_GraphicElementar::SetExtention() {
  const TGClass_GraphicBasic* basic = BasicRecord();
  if (basic == nullptr) return;
  ExtR = {basic->XPos(), basic->YPos(), basic->XRight(), basic->YBottom()};
  CalculateScreenRefreshRectangle();
}

void TGClass_GraphicElementar::CalcWorldCoord() {
  const TGClass_GraphicPage* page = GetGraphicPage();
  // Every element of a group runs through here in each calculation: the record is looked up
  // once, not for each of the eight values (without one the writes would be lost anyway).
  TGClass_GraphicBasic* basic = GetBasic();
  if (basic == nullptr) return;
  // Without a page there is no projection; zeros replace values that may belong to an earlier one.
  if (page == nullptr) {
    basic->SetRXPos(0);
    basic->SetRYPos(0);
    basic->SetRXWide(0);
    basic->SetRYWide(0);
    return;
  }
  basic->SetRXPos(page->GetWX(basic->XPos()));
  basic->SetRYPos(page->GetWY(basic->YPos()));
  // Sizes are only scaled, while positions go through the page's mapping.
  basic->SetRXWide(basic->XWide() * page->ProjectionScaleX());
  basic->SetRYWide(basic->YWide() * page->ProjectionScaleY());
}

// Built from the record and not from ExtR, so it is right even before SetExtention has run.
TRect32 TGClass_GraphicElementar::GetScreenRect(const TWO_System& World) const {
  const std::int32_t x = XPos(), y = YPos();
  return World.ConWRect({x, y, PaperSum(x, XWide()), PaperSum(y, YWide())});
}

TGClass_GraphicPage* TGClass_GraphicElementar::GetGraphicPage() const {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->GetPreparedGraphicPage() : nullptr;
}

std::int32_t TGClass_GraphicElementar::GetGraphPageFX() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
  return params != nullptr ? params->PageSizeX() : kNoPageWidth;
}

std::int32_t TGClass_GraphicElementar::GetGraphPageFY() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_PageParams* params = page != nullptr ? page->PageParams() : nullptr;
  return params != nullptr ? params->PageSizeY() : kNoPageHeight;
}

std::int32_t TGClass_GraphicElementar::GetGraphActPage() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  return page != nullptr ? page->PageInformation.CurrentPage : 1;
}

std::int32_t TGClass_GraphicElementar::GetGraphMaxPage() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  return page != nullptr ? page->PageInformation.PageCount : 1;
}

// ARectangle is written only when the result is true.
bool TGClass_GraphicElementar::GroupINFO_ExtRectangle(TRect32& ARectangle) const {
  IVarnikGraphicGroup* group = nullptr;
  if (!GetGraphicGroupInterface(group)) return false;
  ARectangle = group->INFO_ExtRectangle();
  return true;
}

TGClass_GraphicElementar* TGClass_GraphicElementar::GroupFIND_ElementByIdent(std::uint16_t AIdent,
                                                                            std::string_view ALayerName) const {
  IVarnikGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group->FIND_ElementByIdent(AIdent, ALayerName) : nullptr;
}

void TGClass_GraphicElementar::FrameCALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) {
  IVarnikGraphicGroup* group = nullptr;
  if (GetGraphicGroupInterface(group)) group->CALC_ChildUpdated(AChild, AUpdateType);
}

bool TGClass_GraphicElementar::EDIT_Explose(std::int32_t AValue) {
  IVarnikGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) && group->EDIT_FrameExplose(AValue);
}

std::int32_t TGClass_GraphicElementar::GetSceneWide(std::int32_t AUserWide) {
  std::int32_t xWide = 0, yBegin = 0, yEnd = 0;
  GetMinElWide(AUserWide, xWide, yBegin, yEnd);
  return xWide;
}

// The old refresh rectangle is reported before anything changes and the new one after SetExtention
// has recomputed it, so both the place left and the place taken are redrawn.
void TGClass_GraphicElementar::MoveBy(std::int32_t ByX, std::int32_t ByY) {
  AddRectToUpdOld(ScreenRefreshRectangle);
  if (WasVertMoved) {
    // With WasVertMoved set, ByY is ignored and the group is not told of the move.
    SetXPos(PaperSum(XPos(), ByX));
  } else {
    SetXPos(PaperSum(XPos(), ByX));
    SetYPos(PaperSum(YPos(), ByY));
    FrameCALC_ChildUpdated(this, GLPU_Move);
  }
  SetExtention();
  CalcWorldCoord();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TGClass_GraphicElementar::ShiftKorr(std::uint8_t ActCorner, bool, std::int32_t& ByX, std::int32_t& ByY) {
  if (const TGClass_GraphicBasic* basic = BasicRecord()) ShiftKorrRectangle(*basic, ActCorner, ByX, ByY);
}

// The steps build on each other: style bits, square, group, minimum. The minimum comes last and so
// wins over the group's edges, and either of the two may undo the square.
void TGClass_GraphicElementar::CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed,
                                           std::int32_t, std::int32_t& ByX, std::int32_t& ByY) {
  const TGClass_GraphicBasic* basic = BasicRecord();
  if (basic == nullptr || !BasicByXByY(*basic, ActCorner, ByX, ByY)) return;
  if (ShiftPressed) ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
  if (TRect32 group; GroupINFO_ExtRectangle(group)) KeepByXByYInGroup(*basic, ActCorner, group, ByX, ByY);
  KeepByXByYAboveMinimum(*basic, ActCorner, ByX, ByY);
}

// For a corner the results are the new axes that CornerMoveEllipse and SetPosPointEllipse expect,
// not a displacement.
void TGClass_GraphicElementar::CheckByXByYEllipse(std::uint8_t ActCorner, bool ShiftPressed, std::int32_t World2,
                                                  std::int32_t& ByX, std::int32_t& ByY) {
  const TGClass_GraphicBasic* basic = BasicRecord();
  if (basic == nullptr) return;
  std::optional<TRect32> group;
  if (TRect32 rect; GroupINFO_ExtRectangle(rect)) group = rect;
  EllipseByXByY(*basic, ExtR, ActCorner, ShiftPressed, World2, group, ByX, ByY);
}

void TGClass_GraphicElementar::IntDoCornerMove(std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY,
                                               std::int32_t World2) {
  if (TGClass_GraphicBasic* basic = BasicRecord()) ApplyCornerDisplacement(*basic, ActCorner, ByX, ByY, World2);
}

void TGClass_GraphicElementar::CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool, std::int32_t ByX,
                                          std::int32_t ByY, std::int32_t World2) {
  CornerMoveRectangle(CalcDC, ActCorner, ByX, ByY, World2);
}

void TGClass_GraphicElementar::CornerMoveRectangle(TDeviceContext* CalcDC, std::uint8_t ActCorner, std::int32_t ByX,
                                                   std::int32_t ByY, std::int32_t World2) {
  IntDoCornerMove(ActCorner, ByX, ByY, World2);
  // The move above changed only the record, so the refresh rectangle still holds the old place
  // here. It has to be reported before CalcDraw.
  AddRectToUpdOld(ScreenRefreshRectangle);
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

// ByX and ByY are the new axes from CheckByXByYEllipse. An axis dragged through the centre arrives
// negative, -80 say, and is stored as 80.
void TGClass_GraphicElementar::CornerMoveEllipse(TDeviceContext* CalcDC, std::int32_t ByX, std::int32_t ByY) {
  AddRectToUpdOld(ScreenRefreshRectangle);
  SetXWide(Magnitude(ByX));
  SetYWide(Magnitude(ByY));
  // The centre does not move, so only the world sizes need computing, not the positions.
  if (const TGClass_GraphicPage* page = GetGraphicPage()) {
    SetRXWide(XWide() * page->ProjectionScaleX());
    SetRYWide(YWide() * page->ProjectionScaleY());
  }
  CalcDraw(CalcDC);
}

// Draws where the drag would put the element without changing it. With corner 0 and no
// displacement this is the element's present outline, which is how DrawErrorFaks uses it.
void TGClass_GraphicElementar::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode, const TWO_System& World,
                                        std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  if (FaksDC == nullptr) return;
  if (const std::optional<TRect32> rect = DragRectangle(ExtR, ActCorner, ByX, ByY)) World.Rectangle(*FaksDC, *rect);
}

// The editor's position marks: the server passes no device, and draws none.
void TGClass_GraphicElementar::DrawPositionFaks(TDeviceContext*, const TWO_System&) {}

std::vector<TGClass_GraphicElementar::TPositionFaks> TGClass_GraphicElementar::PositionFaksPoints() const {
  std::vector<TPositionFaks> points;
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return points;
  // Status 0 gives the new points, 1 the old and then the new, 2 the old alone; other values give
  // none.
  const TGL_ObjPKoord& p = page->ObjPosPoint;
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    points.push_back({p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2});
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) points.push_back({p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2});
  return points;
}

namespace {

// The position record of the page's status display, filled from the element.
void FillPositionPoint(TGL_ObjPKoord& point, const TGClass_GraphicElementar& element) {
  point.ObjFixed = element.IsFixed() ? 1 : 0;
  point.ObjPointType = PPT_Rect;
  point.ObjPointX1 = element.XPos();
  point.ObjPointY1 = element.YPos();
  // The second pair holds width and height, not the opposite corner; CornerDisplaced and
  // RecomputeWorldPoint rely on that.
  point.ObjPointX2 = element.XWide();
  point.ObjPointY2 = element.YWide();
  point.ObjPointWX1 = element.RXPos();
  point.ObjPointWY1 = element.RYPos();
  point.ObjPointWX2 = element.RXWide();
  point.ObjPointWY2 = element.RYWide();
}

// The page whose position point now shows the element; none without a page.
TGClass_GraphicPage* FilledPositionPointPage(const TGClass_GraphicElementar& element) {
  TGClass_GraphicPage* page = element.GetGraphicPage();
  if (page != nullptr) FillPositionPoint(page->ObjPosPoint, element);
  return page;
}

void RecomputeWorldPoint(TGL_ObjPKoord& point, const TGClass_GraphicPage& page) {
  point.ObjPointWX1 = page.GetWX(point.ObjPointX1);
  point.ObjPointWY1 = page.GetWY(point.ObjPointY1);
  point.ObjPointWX2 = point.ObjPointX2 * page.ProjectionScaleX();
  point.ObjPointWY2 = point.ObjPointY2 * page.ProjectionScaleY();
}

}  // namespace

void TGClass_GraphicElementar::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX,
                                           std::int32_t ByY) {
  SetPosPointRectangle(AMode, ActCorner, ByX, ByY);
}

// Mode 2 shows the result of a running drag, other modes the element as stored. The record itself
// is not touched, and a size that becomes negative is shown so, without the turn
// ApplyCornerDisplacement makes.
void TGClass_GraphicElementar::SetPosPointRectangle(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX,
                                                    std::int32_t ByY) {
  TGClass_GraphicPage* page = FilledPositionPointPage(*this);
  if (page == nullptr || AMode != 2) return;
  TGL_ObjPKoord& point = page->ObjPosPoint;
  const TRect32 moved =
      CornerDisplaced({point.ObjPointX1, point.ObjPointY1, point.ObjPointX2, point.ObjPointY2}, ActCorner, ByX, ByY);
  point.ObjPointX1 = moved.left;
  point.ObjPointY1 = moved.top;
  point.ObjPointX2 = moved.right;
  point.ObjPointY2 = moved.bottom;
  // The world values were filled from the element before the drag was added, so they have to
  // follow the changed point.
  RecomputeWorldPoint(point, *page);
}

void TGClass_GraphicElementar::SetPosPointEllipse(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX,
                                                  std::int32_t ByY) {
  TGClass_GraphicPage* page = FilledPositionPointPage(*this);
  // Only a corner drag changes the axes; for a whole move the display keeps the element's stored
  // values.
  if (page == nullptr || AMode != 2 || !IsCorner(ActCorner)) return;
  TGL_ObjPKoord& point = page->ObjPosPoint;
  // The ellipse check hands over the new axes, not a displacement.
  point.ObjPointX2 = ByX;
  point.ObjPointY2 = ByY;
  RecomputeWorldPoint(point, *page);
}

// SPoint is written only when a corner lies within the tolerance.
bool TGClass_GraphicElementar::SnapPoint(TGClass_GraphicPage*, const TPoint32& MousePnt, TPoint32& SPoint) {
  const std::optional<TPoint32> corner = SnapToCorner(ExtR, MousePnt);
  if (!corner) return false;
  SPoint = *corner;
  return true;
}

void TGClass_GraphicElementar::ScaleToNewGroupSize(const TRect32& ANewRect) { ScaleToNewGroupSizeRectangle(ANewRect); }

namespace {

using TGroupScaling = bool (*)(TGClass_GraphicBasic&, const TRect32&, const TRect32&);

// Outside a group, and for a group of no size, the element stays.
void ScaleWithGroup(TGClass_GraphicElementar& element, const TRect32& ANewRect, TGroupScaling scale) {
  TGClass_GraphicBasic* basic = element.BasicRecord();
  TRect32 group;
  // The group must still report its old rectangle here. Once it equals ANewRect, both factors are
  // 1 and the element would not be scaled.
  if (basic == nullptr || !element.GroupINFO_ExtRectangle(group) || !scale(*basic, group, ANewRect)) return;
  element.SetExtention();
  element.CalcWorldCoord();
}

}  // namespace

void TGClass_GraphicElementar::ScaleToNewGroupSizeRectangle(const TRect32& ANewRect) {
  ScaleWithGroup(*this, ANewRect, &ScaleRectangleToGroup);
}

void TGClass_GraphicElementar::ScaleToNewGroupSizeEllipse(const TRect32& ANewRect) {
  ScaleWithGroup(*this, ANewRect, &ScaleEllipseToGroup);
}

void TGClass_GraphicElementar::PageSizeChanged(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                                               std::int32_t NewPageY) {
  TGClass_GraphicBasic* basic = BasicRecord();
  // An unchanged page size returns early, so positions are not rounded again for nothing.
  if (basic == nullptr || (OldPageX == NewPageX && OldPageY == NewPageY)) return;
  FollowPageSize(*basic, OldPageX, OldPageY, NewPageX, NewPageY);
  SetExtention();
  CalcWorldCoord();
}

// Only a question: PageSizeChanged applies the new size without asking it. Elements of the two
// layers named here, and those without a record, never hold a change back.
bool TGClass_GraphicElementar::PageSizeCanChange(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                                                 std::int32_t NewPageY) {
  if (ElementInSectionObjectLayer() || ElementInSitePlanLayer()) return true;
  const TGClass_GraphicBasic* basic = BasicRecord();
  return basic == nullptr || AnchorsAllowPageSize(*basic, OldPageX, OldPageY, NewPageX, NewPageY);
}

}  // namespace varnik
