// The rectangle, circle and ellipse: their contours on a device, into the export model and as
// regions, their extents, and the circle's own resize limits, corner move and group scaling.
#include "graphics/elements/ShapeElements.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/Messages.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

// Implements the closed shapes on top of the element base, which calls back for contour, region,
// drag preview and limits. The shared base class creates the children and takes names, images and
// help contexts from Kind(). The rectangle is positioned by its left top corner, circle and
// ellipse by their centre. SetExtention turns position and size into ExtR, which drawing and drag
// limits read, so it has to run after either changes. In a resize the circle's CheckByXByY
// replaces the offsets by the new radius, and DrawFaks, CornerMove and SetPosPoint rely on that.
VARNIK_CLASS_DEFINE(TGClass_DrawRectangle, TGClass_GraphicElementar, "TGClass_DrawRectangle")
VARNIK_CLASS_DEFINE(TGClass_DrawCircle, TGClass_GraphicElementar, "TGClass_DrawCircle")
VARNIK_CLASS_DEFINE(TGClass_DrawEllipse, TGClass_GraphicElementar, "TGClass_DrawEllipse")

namespace {

// A region that cannot be made is tried again with a larger divisor this many times at most.
constexpr std::int32_t kRegionRetries = 16;

// Decides the unit of the region: divided paper units for these two destinations, device pixels
// for the others.
bool IsVectorDestination(TGL_DestType OutDest) { return OutDest == GLDT_Printer || OutDest == GLDT_HTML; }

// Saturates like the other paper sums, so an edge at the largest value stays there instead of
// wrapping to a negative one.
std::int32_t PlusOne(std::int32_t Value) { return PaperSum(Value, 1); }

// On the right-hand corners a positive ByX enlarges the circle; on the others it shrinks it.
bool IsRightCorner(std::uint8_t ActCorner) { return ActCorner == 2 || ActCorner == 4; }

}  // namespace

// Centre (100, 50) with halves 30 and 20 gives (70, 30, 130, 70). The halves are expected not to
// be negative, since a negative one would swap the two edges.
TRect32 CentredExtent(std::int32_t X, std::int32_t Y, std::int32_t HalfX, std::int32_t HalfY) {
  return {PaperDifference(X, HalfX), PaperDifference(Y, HalfY), PaperSum(X, HalfX), PaperSum(Y, HalfY)};
}

// ---- What the three share ----

void TClosedShapeElement::InitProperties() {
  // The position record's class is looked up by its ID in the registry, so it has to be registered
  // before a shape is created.
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent);
}

void TClosedShapeElement::AfterInitProperties() {
  // The shape's type is written into the position record before the base continues, so the base
  // step already finds it there.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(Kind().Ident);
  TGClass_GraphicElementar::AfterInitProperties();
}

void TClosedShapeElement::InitHelp() { SetSignOutLineHelp(*this, GetSignOutLine(), Kind().Help); }

std::string TClosedShapeElement::GetUserClassName() const { return ShapeDisplayName(*this, Kind().NameMessage); }

std::string TClosedShapeElement::GetObjName() const { return GetResourceText(Kind().NameMessage); }

std::int32_t TClosedShapeElement::GetImageIndex() const { return Kind().ImageIndex; }

TG_Varnik* TClosedShapeElement::TreeViewUI_DefaultClass() { return FillSignDefinitions(GetSignOutLine()); }

TGClass_SignOutLine* TClosedShapeElement::GetSignOutLine() const {
  // The result can be null; the hatch export tests for that before it uses the sign.
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

TGClass_Line* TClosedShapeElement::GetOutLine() const { return OutLineOf(GetSignOutLine()); }

TRegion TClosedShapeElement::EllipticContureRegion(TGL_DestType OutDest, const TWO_System& World,
                                                   std::int32_t& ShadeFactor, std::int32_t HalfX,
                                                   std::int32_t HalfY) const {
  // An output for the caller, who needs it to relate the region to paper units; it stays 1 for a
  // region in device pixels.
  ShadeFactor = 1;
  const TRect32 box = CentredExtent(XPos(), YPos(), HalfX, HalfY);
  if (!IsVectorDestination(OutDest)) {
    // The edges are put in order first, so that the extra pixel widens the region at the right and
    // bottom even when the mapping mirrors an axis.
    const TRect32 device = Normalized(World.ConWRect(box));
    return TRegion::FromEllipse({device.left, device.top, PlusOne(device.right), PlusOne(device.bottom)});
  }
  // Paper units divided so that every coordinate stays below 32000, as the hatch needs.
  CheckRectCoordinateDivisor(box, ShadeFactor);
  // ShadeFactor grows together with the attempt, so on success it is the divisor the region was
  // really made with: starting at 3, two refusals lead to 5. The division truncates; with 3 an
  // edge at 64000 becomes 21333.
  for (std::int32_t attempt = 0; attempt < kRegionRetries; ++attempt, ++ShadeFactor) {
    try {
      return TRegion::FromEllipse(
          {box.left / ShadeFactor, box.top / ShadeFactor, box.right / ShadeFactor, box.bottom / ShadeFactor});
    } catch (const std::exception&) {
      // Bounded: a device that keeps refusing leaves the area without its sign fill.
    }
  }
  // Reached after 16 refusals, with ShadeFactor then 16 above its starting value.
  return TRegion();
}

// ---- Rectangle ----

const TClosedShapeElement::TShapeKind& TGClass_DrawRectangle::Kind() const {
  // Built on the first call and shared by all rectangles. The values follow the order of
  // TShapeKind: type, name message, tree image, help contexts.
  static const TShapeKind kind{GLOT_DrawRectangle, 1004, 15, {490, 492, 494, 496, 502, 504, 506}};
  return kind;
}

void TGClass_DrawRectangle::InitRuntime() {
  TClosedShapeElement::InitRuntime();
  // The flag is not stored, so it is given its value here whenever the run-time state is set up.
  Rounded = false;
}

// A box of 200 by 80 gives 80 / 4 = 20. A shorter side below 4 units gives 0, which leaves the
// corners without rounding.
std::int32_t TGClass_DrawRectangle::CornerEllipseSize() const { return std::min(XWide(), YWide()) / 4; }

void TGClass_DrawRectangle::DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World,
                                                      TGL_DrawFillOptions) {
  if (DrawDC == nullptr) return;
  // Both forms draw ExtR, so the extent has to be up to date; the corner size comes from width and
  // height instead.
  if (Rounded) {
    const std::int32_t corner = CornerEllipseSize();
    World.RoundRectangle(*DrawDC, ExtR.left, ExtR.top, ExtR.right, ExtR.bottom, corner, corner);
  } else {
    World.Rectangle(*DrawDC, ExtR);
  }
}

void TGClass_DrawRectangle::DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions) {
  // Without a line there is no style to export, and the rectangle adds nothing to the model.
  if (const TGClass_Line* line = GetOutLine())
    GRFIO_AddRectangle(*line, ParentClass, Layer(), ExtR.left, ExtR.top, ExtR.right, ExtR.bottom);
}

void TGClass_DrawRectangle::DrawObjectHatchToIO(TG_Varnik* ParentClass) {
  const TGClass_SignOutLine* signOutLine = GetSignOutLine();
  // The sign outline and the sign in it can each be missing; either way the export simply gets no
  // hatch.
  if (signOutLine != nullptr && signOutLine->Sign() != nullptr)
    signOutLine->Sign()->GRFIO_AddRectangleHatch(ParentClass, Layer(), ExtR);
}

void TGClass_DrawRectangle::PlaceForOnce(TG_Varnik* AParentVarnik, std::uint8_t ALayer, const TRect32& ARect) {
  // Turns two corners into a position and a size: (10, 20, 110, 70) becomes position (10, 20),
  // width 100 and height 50. SetExtention comes last because it works from these values, and the
  // contour is then drawn from ExtR.
  ParentVarnik = AParentVarnik;
  SetXPos(ARect.left);
  SetYPos(ARect.top);
  SetXWide(PaperDifference(ARect.right, ARect.left));
  SetYWide(PaperDifference(ARect.bottom, ARect.top));
  SetLayer(ALayer);
  SetExtention();
}

void TGClass_DrawRectangle::SimpleRectangleOut(TG_Varnik* AParentVarnik, std::uint8_t ALayer, TDeviceContext* DrawDC,
                                               TG_Varnik* ParentClass, const TWO_System& World,
                                               const TGClass_SignOutLine* ASignOutLine,
                                               const TGL_DrawOptions& DrawOpt, const TRect32& ARect) {
  PlaceForOnce(AParentVarnik, ALayer, ARect);
  // Without a given outline the rectangle is drawn with the sign outline it already holds, which
  // may come from an earlier call on the same object.
  if (ASignOutLine != nullptr) GetSignOutLine()->AssignClass(ASignOutLine);
  DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawRectangle::SimpleBackGroundOut(TG_Varnik* AParentVarnik, std::uint8_t ALayer, TDeviceContext* DrawDC,
                                                TG_Varnik* ParentClass, const TWO_System& World,
                                                const TGClass_GraphicSign* ABackGround,
                                                const TGL_DrawOptions& DrawOpt, const TRect32& ARect) {
  PlaceForOnce(AParentVarnik, ALayer, ARect);
  // Style 0 takes the border away and stays set on this object's own line. A later
  // SimpleRectangleOut on the same object without an outline would therefore draw no border
  // either.
  GetOutLine()->SetStyle(0);
  // Only the sign is copied, not the whole sign outline, because that would bring back the border
  // just switched off.
  if (ABackGround != nullptr) GetSignOutLine()->Sign()->AssignClass(ABackGround);
  DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

// ---- Circle ----

const TClosedShapeElement::TShapeKind& TGClass_DrawCircle::Kind() const {
  static const TShapeKind kind{GLOT_DrawCircle, 1007, 16, {2244, 2246, 2248, 2250, 2252, 2254, 2256}};
  return kind;
}

TRegion TGClass_DrawCircle::GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World,
                                                   std::int32_t& ShadeFactor) {
  // A circle is the ellipse whose half axes are both the radius.
  return EllipticContureRegion(OutDest, World, ShadeFactor, Radius(), Radius());
}

void TGClass_DrawCircle::DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World,
                                                   TGL_DrawFillOptions) {
  // Drawn from centre and radius, not from ExtR as the ellipse is.
  if (DrawDC != nullptr) World.Circle(*DrawDC, XPos(), YPos(), Radius());
}

void TGClass_DrawCircle::DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions) {
  if (const TGClass_Line* line = GetOutLine()) GRFIO_AddCircle(*line, ParentClass, Layer(), XPos(), YPos(), Radius());
}

void TGClass_DrawCircle::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                                  std::int32_t ByX, std::int32_t ByY) {
  if (FaksDC == nullptr) return;
  // ByX has two meanings: an offset for corner 0, the complete new radius for the others.
  // CheckByXByY must have run before a resize is previewed, or the raw mouse offset would be drawn
  // as a radius.
  if (ActCorner == 0)
    World.Circle(*FaksDC, PaperSum(XPos(), ByX), PaperSum(YPos(), ByY), Radius());
  else
    World.Circle(*FaksDC, XPos(), YPos(), ByX);
}

// The typed centre with the typed radius.
void TGClass_DrawCircle::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  // X2 is the radius itself, as SetPosPoint writes it; Y2 is not read.
  for (const TPositionFaks& p : PositionFaksPoints()) World.Circle(*FaksDC, p.X1, p.Y1, p.X2);
}

void TGClass_DrawCircle::SetExtention() {
  // Has to follow a change of centre or radius, because the move limits in CheckByXByY compare
  // ExtR with the group.
  ExtR = CentredExtent(XPos(), YPos(), Radius(), Radius());
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawCircle::CalcWorldCoord() {
  TClosedShapeElement::CalcWorldCoord();
  const TGClass_GraphicPage* page = GetGraphicPage();
  // Comes after the base calculation so that the radius is what remains in the width field. One
  // number serves both directions, scaled by the X projection: radius 500 at 0.01 gives 5.0.
  // Without a page it is 0.
  SetRRadius(page != nullptr ? Radius() * page->ProjectionScaleX() : 0.0);
}

void TGClass_DrawCircle::CheckByXByY(std::uint8_t ActCorner, bool, bool, std::int32_t World2, std::int32_t& ByX,
                                     std::int32_t& ByY) {
  TRect32 group{};
  const bool inGroup = GroupINFO_ExtRectangle(group);
  // A move leaves ByX and ByY as offsets. A fixed circle gets none, and a locked direction loses
  // its own before the group is considered.
  if (ActCorner == 0) {
    if (IsFixed()) {
      ByX = 0;
      ByY = 0;
      return;
    }
    if (!CanMoveH()) ByX = 0;
    if (!CanMoveV()) ByY = 0;
    if (!inGroup) return;
    // Each offset is cut so that the edge ends on the group's edge. With ExtR.left 100, group.left
    // 80 and ByX -50, the edge would reach 50, so ByX becomes -20. Right and bottom are tested
    // last and win if the circle is larger than the group.
    if (PaperSum(ExtR.left, ByX) < group.left) ByX = PaperDifference(group.left, ExtR.left);
    if (PaperSum(ExtR.top, ByY) < group.top) ByY = PaperDifference(group.top, ExtR.top);
    if (PaperSum(ExtR.right, ByX) > group.right) ByX = PaperDifference(group.right, ExtR.right);
    if (PaperSum(ExtR.bottom, ByY) > group.bottom) ByY = PaperDifference(group.bottom, ExtR.bottom);
    return;
  }
  std::int32_t radius = Radius();
  // The radius belongs to both directions at once, so one locked direction is enough to keep the
  // present radius.
  if (!IsFixed() && CanScaleH() && CanScaleV()) {
    // Only the horizontal movement counts. With radius 50 and ByX 10, corner 2 gives 60 and corner
    // 1 gives 40.
    radius = IsRightCorner(ActCorner) ? PaperSum(radius, ByX) : PaperDifference(radius, ByX);
    const std::int32_t x = XPos(), y = YPos();
    if (inGroup) {
      // Each test can only lower the radius, to the distance from the centre to that edge, so the
      // nearest group edge decides.
      if (PaperDifference(x, radius) < group.left) radius = PaperDifference(x, group.left);
      if (PaperSum(x, radius) > group.right) radius = PaperDifference(group.right, x);
      if (PaperDifference(y, radius) < group.top) radius = PaperDifference(y, group.top);
      if (PaperSum(y, radius) > group.bottom) radius = PaperDifference(group.bottom, y);
    } else if (MinRadius() != -1) {
      // The minimum radius is applied only outside a group; within one the group's edges set the
      // limits.
      radius = std::max(radius, MinRadius());
    }
    // Applied last, so World2 is the smallest radius even where the group leaves less: with 3 left
    // and World2 5 the result is 5.
    radius = std::max(radius, World2);
  }
  // From here on both values are the radius itself, no longer offsets, also when nothing was
  // allowed to change.
  ByX = radius;
  ByY = radius;
}

void TGClass_DrawCircle::CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool, std::int32_t ByX,
                                    std::int32_t, std::int32_t) {
  // Corner 0 is a move, which MoveBy does: ByX is then no radius.
  if (ActCorner == 0) return;
  SetRadius(ByX);
  const TGClass_GraphicPage* page = GetGraphicPage();
  SetRRadius(page != nullptr ? ByX * page->ProjectionScaleX() : 0.0);
  // The area occupied so far is recorded for repainting before CalcDraw works with the new radius;
  // in the reverse order the old outline could remain on the screen.
  AddRectToUpdOld(ScreenRefreshRectangle);
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

void TGClass_DrawCircle::ScaleToNewGroupSize(const TRect32& ANewRect) {
  TRect32 group{};
  if (!GroupINFO_ExtRectangle(group)) return;
  const std::optional<TGroupScale> scale = GroupScaleOf(group, ANewRect);
  // Without a usable scale the circle keeps its position and size.
  if (!scale) return;
  SetXPos(ScaledIntoGroup(XPos(), group.left, scale->X, ANewRect.left));
  SetYPos(ScaledIntoGroup(YPos(), group.top, scale->Y, ANewRect.top));
  // The centre follows each axis, but the radius takes the smaller scale so that the circle stays
  // round: factors 2 and 0.5 turn 40 into 20. The magnitudes are used because a mirrored group has
  // a negative factor, which must not make the radius negative.
  SetRadius(RoundHalfEvenInt32(Radius() * std::min(std::abs(scale->X), std::abs(scale->Y))));
  SetExtention();
  CalcWorldCoord();
}

void TGClass_DrawCircle::GetMinXY(std::int32_t& AMinX, std::int32_t& AMinY) {
  const std::int32_t minRadius = MinRadius();
  // Callers expect a width and height, so the radius is doubled: 30 gives 60. The mark -1 for no
  // minimum is passed on as it is, since doubling it would give -2.
  AMinX = minRadius == -1 ? -1 : PaperSum(minRadius, minRadius);
  AMinY = AMinX;
}

void TGClass_DrawCircle::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return;
  // The record belongs to the page and is overwritten in place, so it describes the element that
  // wrote it last.
  TGL_ObjPKoord& point = page->ObjPosPoint;
  point.ObjFixed = IsFixed() ? 1 : 0;
  point.ObjPointType = PPT_Circ;
  point.ObjPointX1 = XPos();
  point.ObjPointY1 = YPos();
  point.ObjPointX2 = Radius();
  point.ObjPointY2 = Radius();
  point.ObjPointWX1 = RXPos();
  point.ObjPointWY1 = RYPos();
  point.ObjPointWX2 = RRadius();
  point.ObjPointWY2 = RRadius();
  // Only mode 2 adds the running drag; in the others the record shows the stored position.
  if (AMode != 2) return;
  if (ActCorner == 0) {
    point.ObjPointX1 = PaperSum(point.ObjPointX1, ByX);
    point.ObjPointY1 = PaperSum(point.ObjPointY1, ByY);
    // The world position is derived again from the shifted paper point, so that both pairs
    // describe the same place during the drag.
    point.ObjPointWX1 = page->GetWX(point.ObjPointX1);
    point.ObjPointWY1 = page->GetWY(point.ObjPointY1);
  } else {
    // ByX is already the new radius here. Being a length, it is multiplied by the projection scale
    // and not sent through GetWX, which converts a position.
    point.ObjPointX2 = ByX;
    point.ObjPointY2 = ByX;
    point.ObjPointWX2 = ByX * page->ProjectionScaleX();
    point.ObjPointWY2 = point.ObjPointWX2;
  }
}

// ---- Ellipse ----

const TClosedShapeElement::TShapeKind& TGClass_DrawEllipse::Kind() const {
  static const TShapeKind kind{GLOT_DrawEllipse, 1006, 18, {602, 604, 606, 608, 610, 612, 614}};
  return kind;
}

TRegion TGClass_DrawEllipse::GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World,
                                                    std::int32_t& ShadeFactor) {
  return EllipticContureRegion(OutDest, World, ShadeFactor, XWide() / 2, YWide() / 2);
}

void TGClass_DrawEllipse::DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World,
                                                    TGL_DrawFillOptions) {
  // Draws the stored extent, so SetExtention has to follow a change of centre or axes before this
  // is called.
  if (DrawDC != nullptr) World.Ellipse(*DrawDC, ExtR.left, ExtR.top, ExtR.right, ExtR.bottom);
}

void TGClass_DrawEllipse::DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions) {
  if (const TGClass_Line* line = GetOutLine())
    GRFIO_AddEllipse(*line, ParentClass, Layer(), ExtR.left, ExtR.top, ExtR.right, ExtR.bottom);
}

void TGClass_DrawEllipse::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode, const TWO_System& World,
                                   std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  if (FaksDC == nullptr) return;
  // Moved by the offsets, or resized to the axes (ByX, ByY) round the centre.
  const TRect32 box = ActCorner == 0 ? CentredExtent(PaperSum(XPos(), ByX), PaperSum(YPos(), ByY), XWide() / 2, YWide() / 2)
                                     : CentredExtent(XPos(), YPos(), ByX / 2, ByY / 2);
  // The preview halves the axes as SetExtention does, so it shows the same box the finished
  // ellipse will have.
  World.Ellipse(*FaksDC, box.left, box.top, box.right, box.bottom);
}

// The typed centre with the typed axes.
void TGClass_DrawEllipse::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  for (const TPositionFaks& p : PositionFaksPoints()) {
    // X2 and Y2 are full axes here, unlike the circle, where X2 is a radius.
    const TRect32 box = CentredExtent(p.X1, p.Y1, p.X2 / 2, p.Y2 / 2);
    World.Ellipse(*FaksDC, box.left, box.top, box.right, box.bottom);
  }
}

void TGClass_DrawEllipse::SetExtention() {
  // Halving truncates: an axis of 101 gives halves of 50 and an extent 100 wide, kept symmetrical
  // about the centre.
  ExtR = CentredExtent(XPos(), YPos(), XWide() / 2, YWide() / 2);
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawEllipse::CheckByXByY(std::uint8_t ActCorner, bool, bool ShiftPressed, std::int32_t World2,
                                      std::int32_t& ByX, std::int32_t& ByY) {
  // Shift is passed on here, while the circle ignores it: an ellipse has two axes that can change
  // separately.
  CheckByXByYEllipse(ActCorner, ShiftPressed, World2, ByX, ByY);
}

void TGClass_DrawEllipse::CornerMove(TDeviceContext* CalcDC, std::uint8_t, bool, std::int32_t ByX, std::int32_t ByY,
                                     std::int32_t) {
  CornerMoveEllipse(CalcDC, ByX, ByY);
}

void TGClass_DrawEllipse::ScaleToNewGroupSize(const TRect32& ANewRect) { ScaleToNewGroupSizeEllipse(ANewRect); }

void TGClass_DrawEllipse::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  SetPosPointEllipse(AMode, ActCorner, ByX, ByY);
}

}  // namespace varnik
