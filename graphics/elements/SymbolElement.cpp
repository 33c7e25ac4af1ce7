// The symbol element: its box around the centre, drawing through the sign registry, the centre
// and size forms of placement, and snapping to the centre.
#include "graphics/elements/SymbolElement.h"

#include <cstdlib>

#include "core/model/ChildLookup.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Places one symbol by its centre and size and draws it through the sign registry, to a device or
// into an export parent. Position and size come from the basic record; SetExtention turns them
// into ExtR, which moving feedback and snapping read, while SymbolBox computes the drawing box
// afresh. ExtR therefore has to be refreshed after a change of position or size. Dragging, placing
// and group scaling are handed to the ellipse routines of the base, which share the centre and
// size form.
constexpr std::int32_t kPositionRecordHelpID = 1052;
constexpr std::int32_t kSymbolHelpID = 1054;
constexpr std::int32_t kSymbolDefsHelpID = 1056;
constexpr std::int32_t kSignOutlineHelpID = 2271;
constexpr std::int32_t kSymbolMinElementWidth = 20;

// The low end of a length L centred on C (L div 2 below it), saturating at the 32-bit limits.
std::int32_t LowEnd(std::int32_t C, std::int32_t L) { return PaperDifference(C, L / 2); }

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DrawSymbol, TGClass_GraphicElementar, "TGClass_DrawSymbol")

void TGClass_DrawSymbol::InitProperties() {
  InitVarnikClass<TGClass_GraphicBasic>(BasicIdent, 1);
  InitVarnikClass<TGClass_GraphicSymbol>(SymbolIdent);
}

void TGClass_DrawSymbol::AfterInitProperties() {
  // The ident is set before the base's step runs, so that step already finds the record marked as
  // a symbol's.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawSymbol);
  TGClass_GraphicElementar::AfterInitProperties();
}

void TGClass_DrawSymbol::InitHelp() {
  // Names TG_Varnik directly, so an InitHelp of the class in between would not run for this
  // element.
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(BasicRecord(), kPositionRecordHelpID);
  TGClass_GraphicSymbol* symbol = GetSymbol();
  SetHelpClassIDOf(symbol, kSymbolHelpID);
  // SymbolDefs and SignOutLine are reached through the symbol, so without one their help contexts
  // stay unset.
  if (symbol != nullptr) {
    SetHelpClassIDOf(symbol->SymbolDefs(), kSymbolDefsHelpID);
    SetHelpClassIDOf(symbol->SignOutLine(), kSignOutlineHelpID);
  }
}

std::string TGClass_DrawSymbol::GetUserClassName() const {
  const std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgSymbol) : name;
}

std::string TGClass_DrawSymbol::GetObjName() const { return GetResourceText(kMsgSymbol); }

TG_Varnik* TGClass_DrawSymbol::TreeViewUI_DefaultClass() {
  TGClass_GraphicSymbol* symbol = GetSymbol();
  return symbol != nullptr ? symbol->SymbolDefs() : nullptr;
}

TGClass_GraphicSymbol* TGClass_DrawSymbol::GetSymbol() const { return ChildAs<TGClass_GraphicSymbol>(*this, SymbolIdent); }

TGClass_SignOutLine* TGClass_DrawSymbol::GetSignOutLine() const {
  const TGClass_GraphicSymbol* symbol = GetSymbol();
  // GetOutLine builds on this call, so a missing symbol gives null there too.
  return symbol != nullptr ? symbol->SignOutLine() : nullptr;
}

TGClass_Line* TGClass_DrawSymbol::GetOutLine() const {
  const TGClass_SignOutLine* signOutLine = GetSignOutLine();
  return signOutLine != nullptr ? signOutLine->OutLine() : nullptr;
}

TRect32 TGClass_DrawSymbol::SymbolBox() const {
  // The last two values are a width and a height, not the right and bottom edges. For a centre X
  // of 100 and a width of 31 the box starts at 100 - 15 = 85 and is 31 wide.
  return {LowEnd(XPos(), XWide()), LowEnd(YPos(), YWide()), XWide(), YWide()};
}

void TGClass_DrawSymbol::SetExtention() {
  // Without a position record there is nothing to compute from, and ExtR keeps its former value.
  if (BasicRecord() == nullptr) return;
  ExtR = CentredExtent(XPos(), YPos(), XWide() / 2, YWide() / 2);
  // Follows the assignment of ExtR, since the refresh rectangle has to match the new extent.
  CalculateScreenRefreshRectangle();
}

void TGClass_DrawSymbol::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                      const TGL_DrawOptions&) {
  const TGClass_GraphicSymbol* symbol = GetSymbol();
  const TSGN_SgnReg* registry = SignLibraries();
  if (symbol == nullptr || registry == nullptr) return;
  TG_Varnik* parent = CheckExportBlock(ParentClass, {});
  // An export was asked for but gave no block to draw into: stop here, rather than fall through to
  // the device.
  if (ParentClass != nullptr && parent == nullptr) return;
  const TRect32 box = SymbolBox();
  // Exactly one target is passed on: with an export parent the device context is replaced by null.
  DrawSymbolToWorld(*registry, parent != nullptr ? nullptr : DrawDC, parent, *symbol, World, Layer(), box.left,
                    box.top, box.right, box.bottom);
}

void TGClass_DrawSymbol::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode, const TWO_System& World,
                                  std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  if (FaksDC == nullptr) return;
  // When a corner is dragged, ByX and ByY are the new width and height about the fixed centre, not
  // offsets. XPos 100 with ByX 40 gives 80 to 120. With corner 0 they are offsets that shift the
  // whole extent.
  if (ActCorner != 0) {
    const std::int32_t left = LowEnd(XPos(), ByX), top = LowEnd(YPos(), ByY);
    World.Rectangle(*FaksDC, {left, top, PaperSum(left, ByX), PaperSum(top, ByY)});
  } else {
    World.Rectangle(*FaksDC, {PaperSum(ExtR.left, ByX), PaperSum(ExtR.top, ByY), PaperSum(ExtR.right, ByX),
                              PaperSum(ExtR.bottom, ByY)});
  }
}

// The typed point is the symbol's centre.
void TGClass_DrawSymbol::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  // X1 and Y1 hold the centre, X2 and Y2 the full size, hence the halving.
  for (const TPositionFaks& p : PositionFaksPoints()) World.Rectangle(*FaksDC, CentredExtent(p.X1, p.Y1, p.X2 / 2, p.Y2 / 2));
}

void TGClass_DrawSymbol::CheckByXByY(std::uint8_t ActCorner, bool, bool ShiftPressed, std::int32_t World2,
                                     std::int32_t& ByX, std::int32_t& ByY) {
  CheckByXByYEllipse(ActCorner, ShiftPressed, World2, ByX, ByY);
}

void TGClass_DrawSymbol::CornerMove(TDeviceContext* CalcDC, std::uint8_t, bool, std::int32_t ByX, std::int32_t ByY,
                                    std::int32_t) {
  // The corner index is not handed on, so the result does not depend on which corner is dragged.
  CornerMoveEllipse(CalcDC, ByX, ByY);
}

void TGClass_DrawSymbol::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  SetPosPointEllipse(AMode, ActCorner, ByX, ByY);
}

void TGClass_DrawSymbol::ScaleToNewGroupSize(const TRect32& ANewRect) { ScaleToNewGroupSizeEllipse(ANewRect); }

bool TGClass_DrawSymbol::SnapPoint(TGClass_GraphicPage*, const TPoint32& MousePnt, TPoint32& SPoint) {
  // The differences are taken in 64 bits, as an extent between far apart edges would overflow 32.
  // An extent of 85 to 115 gives 85 + 30 / 2 = 100.
  const TPoint32 centre{static_cast<std::int32_t>(ExtR.left + (std::int64_t{ExtR.right} - ExtR.left) / 2),
                        static_cast<std::int32_t>(ExtR.top + (std::int64_t{ExtR.bottom} - ExtR.top) / 2)};
  // Both axes are tested separately, so the catching area is a square about the centre and its
  // border still snaps. On a miss SPoint is left untouched.
  if (std::llabs(std::int64_t{MousePnt.x} - centre.x) > kSnapTolerance ||
      std::llabs(std::int64_t{MousePnt.y} - centre.y) > kSnapTolerance)
    return false;
  SPoint = centre;
  return true;
}

bool TGClass_DrawSymbol::GetMinElWide(std::int32_t, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                      std::int32_t& ObjYEnd) {
  // The answer is fixed: the requested width is ignored, and the zero Y range asks for no vertical
  // room.
  ObjXWide = kSymbolMinElementWidth;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

}  // namespace varnik
