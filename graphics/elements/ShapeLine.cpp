// The line element: normalising, extent, hit test, snapping, Shift-constrained drags, drag limits,
// corner moves, group scaling, world distances and the empty attribute record kept out of files.
#include "graphics/elements/ShapeLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/Messages.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

// Implements a line stored as a start point and signed distances to its end point. RotateWell
// swaps the ends where needed so that the line runs downwards, or to the right when horizontal;
// SetExtention relies on that. A drag goes through CheckByXByY, which limits the offsets, to
// DrawFaks for the preview and CornerMove for the change, which normalises the line again. Corner
// 1 is the start, corner 4 the end and 0 the whole line. The offsets stay offsets throughout,
// unlike the circle's.
VARNIK_CLASS_DEFINE(TGClass_DrawLine, TGClass_GraphicElementar, "TGClass_DrawLine")

namespace {

constexpr std::uint16_t kLineNameMessage = 1027;
// Help contexts: element, position, outline, line style.
constexpr std::int32_t kLinePositionHelp = 1942, kLineOutLineHelp = 1944, kLineStyleHelp = 1952;
// The projection's direction items (class 169, held by item number below the unit settings).
constexpr std::int32_t kXDirectionRightIdent = 7, kYDirectionDownIdent = 8;

constexpr std::uint8_t kStartCorner = 1, kEndCorner = 4;

// Subtracting from 0 with saturation keeps the smallest 32-bit value from overflowing, as a plain
// minus would.
std::int32_t Negated(std::int32_t Value) { return PaperDifference(0, Value); }

// Works in 64 bits, where sums and differences of 32-bit distances and their negation cannot
// overflow.
std::int64_t Magnitude(std::int64_t Value) { return Value < 0 ? -Value : Value; }

std::int32_t Clamped(std::int64_t Value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
}

// V kept inside [Low, High] by its offset: the lower bound first, then the upper one.
void KeepInside(std::int32_t V, std::int32_t Low, std::int32_t High, std::int32_t& By) {
  // With V 10, Low 0 and By -30 the result would be -20, so By becomes -10.
  if (PaperSum(V, By) < Low) By = PaperDifference(Low, V);
  // Tested second, so the upper bound wins when the range is too narrow to satisfy both.
  if (PaperSum(V, By) > High) By = PaperDifference(High, V);
}

}  // namespace

void TGClass_DrawLine::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_OutLine>(LineOutLineIdent);
  InitVarnikClass<TGClass_GraphicElementAttributes>(AttributesIdent);
}

void TGClass_DrawLine::AfterInitProperties() {
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawLine);
  // The record is told which kind of element it serves before the base step runs.
  if (TGClass_GraphicElementAttributes* attributes = GetAttributes()) attributes->AttributeType = kAttributeType;
  TGClass_GraphicElementar::AfterInitProperties();
}

void TGClass_DrawLine::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kLinePositionHelp;
  if (TGClass_OutLine* outLine = LineOutLine()) outLine->FHelpClassID = kLineOutLineHelp;
  if (TGClass_Line* line = GetOutLine()) line->FHelpClassID = kLineStyleHelp;
}

void TGClass_DrawLine::BeforeTGStore() {
  TGClass_GraphicElementar::BeforeTGStore();
  // The empty record leaves the children only while the object is written. FSavedAttributes holds
  // it until AfterTGStore, so the two methods have to be called as a pair.
  FSavedAttributes.DetachWhenEmpty(*this, AttributesIdent);
}

void TGClass_DrawLine::AfterTGStore() {
  // Put back before the base continues, the reverse of the order in BeforeTGStore, so that both
  // base steps see the complete set of children.
  FSavedAttributes.Restore(*this);
  TGClass_GraphicElementar::AfterTGStore();
}

std::string TGClass_DrawLine::GetUserClassName() const { return ShapeDisplayName(*this, kLineNameMessage); }

std::string TGClass_DrawLine::GetObjName() const { return GetResourceText(kLineNameMessage); }

TG_Varnik* TGClass_DrawLine::TreeViewUI_DefaultClass() { return GetOutLine(); }

TGClass_OutLine* TGClass_DrawLine::LineOutLine() const { return ChildAs<TGClass_OutLine>(*this, LineOutLineIdent); }

TGClass_GraphicElementAttributes* TGClass_DrawLine::GetAttributes() const {
  return ChildAs<TGClass_GraphicElementAttributes>(*this, AttributesIdent);
}

TGClass_Line* TGClass_DrawLine::GetOutLine() const {
  const TGClass_OutLine* outLine = LineOutLine();
  // Null when the outline record is missing; drawing and help set-up test for it.
  return outLine != nullptr ? outLine->Line() : nullptr;
}

// The end is not stored, so moving the start alone also moves the end unless the distances are
// corrected, as CornerMove does.
TPoint32 TGClass_DrawLine::EndPoint() const { return {PaperSum(XPos(), XWide()), PaperSum(YPos(), YWide())}; }

void TGClass_DrawLine::SetElementRectangle(const TRect32& Value) {
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetElementRectangle(Value);
  // A rectangle set from outside may run upwards, so the line is normalised before its extent is
  // taken.
  RotateWell();
  SetExtention();
  CalcWorldCoord();
}

void TGClass_DrawLine::RotateWell() {
  // The distances are negated first because the new start is found by subtracting them. Start (10,
  // 50) with distances (20, -30) becomes start (30, 20) with (-20, 30): the same two points,
  // exchanged.
  if (YWide() < 0) {
    SetYWide(Negated(YWide()));
    SetXWide(Negated(XWide()));
    SetYPos(PaperDifference(YPos(), YWide()));
    SetXPos(PaperDifference(XPos(), XWide()));
  }
  // A horizontal line has no downward direction to go by, so it is made to run to the right: start
  // 100 with distance -40 becomes start 60 with 40.
  if (YWide() == 0 && XWide() < 0) {
    SetXWide(Negated(XWide()));
    SetXPos(PaperDifference(XPos(), XWide()));
  }
  CalcWorldCoord();
}

void TGClass_DrawLine::SetExtention() {
  const std::int32_t x = XPos(), y = YPos(), w = XWide(), h = YWide();
  // Horizontal and vertical lines get a width, so that they can be hit and clipped.
  const std::int32_t g = MinWorldExtent();
  // With g 5, a vertical line at x 100 extends from 95 to 105. The last two cases differ in where
  // the end lies: with a negative width it is to the left of the start. No case needs a negative
  // height, because RotateWell has removed it.
  if (w == 0)
    ExtR = {PaperDifference(x, g), y, PaperSum(x, g), PaperSum(y, h)};
  else if (h == 0)
    ExtR = {x, PaperDifference(y, g), PaperSum(x, w), PaperSum(y, g)};
  else if (w < 0)
    ExtR = {PaperSum(x, w), y, x, PaperSum(y, h)};
  else
    ExtR = {x, y, PaperSum(x, w), PaperSum(y, h)};
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawLine::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TG_Varnik* projection = page != nullptr ? page->ProjectionParams() : nullptr;
  // Without a page or projection the directions are unknown, and the distances keep the signs the
  // base gave them.
  if (projection == nullptr) return;
  // The world distances from the start to the end point, whichever way the world axes run.
  if (!projection->GetPVBoolean(kYDirectionDownIdent)) SetRYWide(-RYWide());
  if (!projection->GetPVBoolean(kXDirectionRightIdent)) SetRXWide(-RXWide());
}

bool TGClass_DrawLine::CheckSelectableOnPoint(const TPoint32& MousePos, std::int32_t SelWide) {
  const TPoint32 s = StartPoint(), e = EndPoint();
  const double mx = MousePos.x, my = MousePos.y;
  const double dx = static_cast<double>(e.x) - s.x, dy = static_cast<double>(e.y) - s.y;
  double fx = mx, fy = my;
  // Finds the point of the line nearest the mouse. Horizontal and vertical lines are treated apart
  // so that one coordinate is taken over exactly; a rounding error there would fail the test for
  // lying between the ends.
  if (dx == 0 && dy == 0) {
    fx = s.x;
    fy = s.y;
  } else if (dy == 0) {
    fy = s.y;
  } else if (dx == 0) {
    fx = s.x;
  } else {
    // The share of the way from start to end at which the perpendicular from the mouse meets the
    // line. For (0, 0) to (100, 100) and the mouse at (52, 48) it is 10000 / 20000 = 0.5, the
    // point (50, 50).
    const double t = ((mx - s.x) * dx + (my - s.y) * dy) / (dx * dx + dy * dy);
    fx = s.x + t * dx;
    fy = s.y + t * dy;
  }
  const bool inside = fx >= std::min(s.x, e.x) && fx <= std::max(s.x, e.x) && fy >= std::min(s.y, e.y) &&
                      fy <= std::max(s.y, e.y);
  // The tolerance applies to each axis separately and is exclusive: a distance of 2 each way hits
  // with SelWide 3 but not with 2. It does not reach past the ends, since the nearest point itself
  // must lie between them.
  return inside && std::fabs(mx - fx) < SelWide && std::fabs(my - fy) < SelWide;
}

void TGClass_DrawLine::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                    const TGL_DrawOptions&) {
  const TGClass_Line* line = GetOutLine();
  if (line == nullptr) return;
  const TPoint32 e = EndPoint();
  line->DrawWorld(DrawDC, ParentClass, World, Layer(), XPos(), YPos(), e.x, e.y);
}

void TGClass_DrawLine::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                                std::int32_t ByX, std::int32_t ByY) {
  if (FaksDC == nullptr || (ActCorner != 0 && ActCorner != kStartCorner && ActCorner != kEndCorner)) return;
  TPoint32 s = StartPoint(), e = EndPoint();
  // Corner 0 passes both tests and moves the whole line; corner 1 or 4 moves its own end while the
  // other stays.
  if (ActCorner != kEndCorner) s = {PaperSum(s.x, ByX), PaperSum(s.y, ByY)};
  if (ActCorner != kStartCorner) e = {PaperSum(e.x, ByX), PaperSum(e.y, ByY)};
  World.Line(*FaksDC, s.x, s.y, e.x, e.y);
}

// The second point is the end point itself, not a size.
void TGClass_DrawLine::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  for (const TPositionFaks& p : PositionFaksPoints()) World.Line(*FaksDC, p.X1, p.Y1, p.X2, p.Y2);
}

void TGClass_DrawLine::ShiftKorr(std::uint8_t ActCorner, bool, std::int32_t& ByX, std::int32_t& ByY) {
  if (ActCorner != kStartCorner && ActCorner != kEndCorner) return;
  const bool start = ActCorner == kStartCorner;
  const std::int64_t w = XWide(), h = YWide();
  // The distances the drag would produce. Moving the start forward shortens the line, hence the
  // opposite sign.
  const std::int64_t c = start ? w - ByX : w + ByX;
  const std::int64_t b = start ? h - ByY : h + ByY;
  std::int64_t newX = c, newY = b;
  // Below a third of the other distance a direction is dropped; otherwise the line goes to 45
  // degrees. Distances (100, 10) with the end dragged by (20, 5) give (120, 15); 15 is below 40,
  // so the line becomes horizontal and the offsets (20, -10).
  if (Magnitude(b) < Magnitude(c) / 3) {
    newY = 0;
  } else if (Magnitude(c) < Magnitude(b) / 3) {
    newX = 0;
  } else {
    // The longer distance is used for both and each keeps its sign: (90, -60) becomes (90, -90). A
    // zero counts as negative, which matters only for lines of up to 2 units, where the third
    // rounds to 0.
    const std::int64_t d = std::max(Magnitude(c), Magnitude(b));
    newX = c < 1 ? -d : d;
    newY = b < 1 ? -d : d;
  }
  // Turned back into offsets for the dragged end, limited to 32 bits because the sums above may
  // exceed them.
  ByX = Clamped(start ? w - newX : newX - w);
  ByY = Clamped(start ? h - newY : newY - h);
}

void TGClass_DrawLine::CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2,
                                   std::int32_t& ByX, std::int32_t& ByY) {
  // A line has no corners 2 and 3, so a drag there is reduced to no movement.
  if (ActCorner != 0 && ActCorner != kStartCorner && ActCorner != kEndCorner) {
    ByX = 0;
    ByY = 0;
    return;
  }
  const TGClass_GraphicBasic* basic = BasicRecord();
  if (basic == nullptr || !BasicByXByY(*basic, ActCorner, ByX, ByY)) return;
  // The angle is corrected before the group limits, so inside a group the limits win and the line
  // may leave the exact angle.
  if (ShiftPressed) ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
  if (TRect32 group; GroupINFO_ExtRectangle(group)) {
    if (ActCorner == 0) {
      KeepInside(ExtR.left, group.left, PaperDifference(group.right, PaperDifference(ExtR.right, ExtR.left)), ByX);
      KeepInside(ExtR.top, group.top, PaperDifference(group.bottom, PaperDifference(ExtR.bottom, ExtR.top)), ByY);
    } else {
      // For a dragged end only that point has to stay inside the group; the other does not move.
      const TPoint32 p = ActCorner == kStartCorner ? StartPoint() : EndPoint();
      KeepInside(p.x, group.left, group.right, ByX);
      KeepInside(p.y, group.top, group.bottom, ByY);
    }
  }
  // A line never collapses to a point.
  if (ActCorner == kStartCorner && ByX == XWide() && ByY == YWide()) ByX = PaperSum(ByX, World2);
  // Gives the line a width of World2 instead of 0: with XWide 40 and World2 5, ByX becomes -35.
  if (ActCorner == kEndCorner && PaperSum(XWide(), ByX) == 0 && PaperSum(YWide(), ByY) == 0)
    ByX = PaperDifference(World2, XWide());
}

void TGClass_DrawLine::CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool, std::int32_t ByX,
                                  std::int32_t ByY, std::int32_t) {
  if (ActCorner != kStartCorner && ActCorner != kEndCorner) return;
  // The area covered so far is recorded before the line changes, so that it is repainted too.
  AddRectToUpdOld(ScreenRefreshRectangle);
  if (ActCorner == kStartCorner) {
    // Position and distance change by opposite amounts, which holds the end still: start 10 with
    // distance 100, moved by 15, becomes 25 with 85, and the end stays at 110.
    SetXPos(PaperSum(XPos(), ByX));
    SetYPos(PaperSum(YPos(), ByY));
    SetXWide(PaperDifference(XWide(), ByX));
    SetYWide(PaperDifference(YWide(), ByY));
  } else {
    SetXWide(PaperSum(XWide(), ByX));
    SetYWide(PaperSum(YWide(), ByY));
  }
  // The drag may have turned the line upwards. Start and end can change places here, so the
  // dragged end may have the other corner number afterwards.
  RotateWell();
  CalcDraw(CalcDC);
}

// Start point and distances scale as the ellipse's centre and axes do.
void TGClass_DrawLine::ScaleToNewGroupSize(const TRect32& ANewRect) { ScaleToNewGroupSizeEllipse(ANewRect); }

bool TGClass_DrawLine::SnapPoint(TGClass_GraphicPage*, const TPoint32& MousePnt, TPoint32& SPoint) {
  for (const TPoint32& p : {StartPoint(), EndPoint()}) {
    // Each end is passed as a rectangle without size. The start is tried first and wins if both
    // are in reach; SPoint is left untouched when neither is.
    if (SnapToCorner({p.x, p.y, p.x, p.y}, MousePnt)) {
      SPoint = p;
      return true;
    }
  }
  return false;
}

void TGClass_DrawLine::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return;
  TPoint32 s = StartPoint(), e = EndPoint();
  // Mode 2 adds the running drag to the ends that move, by the same rule as the preview in
  // DrawFaks.
  if (AMode == 2) {
    if (ActCorner == 0 || ActCorner == kStartCorner) s = {PaperSum(s.x, ByX), PaperSum(s.y, ByY)};
    if (ActCorner == 0 || ActCorner == kEndCorner) e = {PaperSum(e.x, ByX), PaperSum(e.y, ByY)};
  }
  TGL_ObjPKoord& point = page->ObjPosPoint;
  point.ObjFixed = IsFixed() ? 1 : 0;
  point.ObjPointType = PPT_Line;
  point.ObjPointX1 = s.x;
  point.ObjPointY1 = s.y;
  // The second pair is the end point, not a size, which is also how DrawPositionFaks draws it.
  point.ObjPointX2 = e.x;
  point.ObjPointY2 = e.y;
  point.ObjPointWX1 = page->GetWX(s.x);
  point.ObjPointWY1 = page->GetWY(s.y);
  point.ObjPointWX2 = page->GetWX(e.x);
  point.ObjPointWY2 = page->GetWY(e.y);
}

}  // namespace varnik

namespace varnik {

void TGClass_DrawLine::SelectionOutline(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t SelRWide,
                                        const TPoint32& PositionPoint, const std::array<TPoint32, 4>& AnchorPoints) {
  if (DrawDC == nullptr) return;
  const TPoint32 ends[] = {{XPos(), YPos()}, {XPos() + XWide(), YPos() + YWide()}};
  for (const TPoint32& end : ends) {
    // An end that already carries a mark is left out, so no second square is drawn over it.
    if (IsMarkedPoint(end, PositionPoint, AnchorPoints)) continue;
    const std::int32_t x = World.ConWX(end.x), y = World.ConWY(end.y);
    // The size is in device units, so the square does not change with the zoom. With SelRWide 3 it
    // spans x - 3 to x + 4, which is 7 pixels centred on the end when the right edge is excluded.
    DrawDC->Rectangle(x - SelRWide, y - SelRWide, x + SelRWide + 1, y + SelRWide + 1);
  }
}

}  // namespace varnik
