// The sign outline: its display name and paste rule, the pen and brush it selects, and the
// shapes it draws on a device or adds to the graphic-export model.
#include "graphics/styles/SignOutline.h"

#include <array>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/Clipboard.h"
#include "core/util/Messages.h"
#include "graphics/SignTypes.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

namespace {

// The solid brush of the brush-style palette.
constexpr std::int32_t kSolidBrushStyle = 1;
// All three colour bytes are equal, so the value is white whichever byte holds red.
constexpr std::int32_t kWhite = 0xFFFFFF;

// The enclosing classes that name a sign outline, by class ID.
enum : std::uint16_t {
  // GetParentClass and GetVarnikClassRegGUID are matched against these numbers, so each must stay
  // equal to the ID its class is registered with. With a wrong number the rule simply does not
  // match and the name falls through to a later rule, in the end to 2494.
  kDataSeqLayoutID = 230, kGDTimeLineGraphicID = 386, kGDChartGrainID = 722, kScaleBarParamsID = 963,
  kSectionLayerInfoID = 477, kSectionObjectInfoID = 1100, kGraphicLegendID = 472, kGraphicSymbolID = 144,
  kLogTableID = 175, kSingleChartParamID = 667, kSubLayersROVUSymbolsID = 235, kSubLayersZ1SymbolsID = 627,
  kGDChartStiffID = 1289
};

// The item number under which object's chain of parents hangs in ancestor.
std::uint8_t ItemIn(const TG_Varnik& object, const TG_Varnik& ancestor) {
  // Climbs until the parent is ancestor and answers with that node's own Ident, so an outline
  // sitting directly in ancestor yields its own number and a deeper one the number of the branch
  // it is in. If ancestor is not on the chain, the climb ends at the root and its Ident comes
  // back; the one caller passes an ancestor it has just found with GetParentClass.
  const TG_Varnik* node = &object;
  while (node->ParentVarnik != nullptr && node->ParentVarnik != &ancestor) node = node->ParentVarnik;
  return node->Ident();
}

// The first rule that holds; the time-line rows look at the direct parent only.
std::uint16_t SignOutlineNameMessage(const TG_Varnik& outline) {
  // Order decides when several rules hold: an outline inside both a class 230 and a class 472
  // object is named 1376, since the 230 test comes first.
  const auto inside = [&outline](std::uint16_t classID) { return outline.GetParentClass(classID) != nullptr; };
  if (inside(kDataSeqLayoutID)) return 1376;
  // A root outline has no parent, so the null test must stand before the call. Here Ident is the
  // outline's own item number: item 7 gives 1290, and anything other than 2 or 7 gives 5746.
  if (outline.ParentVarnik != nullptr && outline.ParentVarnik->GetVarnikClassRegGUID() == kGDTimeLineGraphicID) {
    return outline.Ident() == 2 ? 1289 : outline.Ident() == 7 ? 1290 : 5746;
  }
  if (inside(kGDChartGrainID)) return 5383;
  // The ancestor itself is needed here, not just the fact that it exists, because the message
  // depends on which of its items the outline hangs under: item 3 gives 8186, any other 8187.
  if (const TG_Varnik* scaleBar = outline.GetParentClass(kScaleBarParamsID)) {
    return ItemIn(outline, *scaleBar) == 3 ? 8186 : 8187;
  }
  if (inside(kSectionLayerInfoID)) return 1561;
  if (inside(kSectionObjectInfoID) || inside(kGraphicLegendID)) return 7412;
  // These classes share one message, so their order among themselves does not matter; they only
  // have to come after the more specific rules above.
  for (const std::uint16_t classID : {kGraphicSymbolID, kLogTableID, kSingleChartParamID, kSubLayersROVUSymbolsID,
                                      kSubLayersZ1SymbolsID, kGDChartStiffID}) {
    if (inside(classID)) return 3102;
  }
  return 2494;
}

// Exports, or draws with the outline's pen and the sign's brush selected for the call.
template <class TMake>
void DrawSelected(const TGClass_SignOutLine& outline, TDeviceContext* DC, TG_Varnik* ParentClass,
                  const TWO_System& World, TMake Make) {
  // An export parent wins even when a device is passed too, and then no pen or brush is selected.
  // The null device has to be caught here because it is dereferenced below; with both pointers
  // null, Make runs with a null parent and the shape routines do nothing.
  if (ParentClass != nullptr || DC == nullptr) {
    Make(ParentClass);
    return;
  }
  // The selection must be a named local: it has to outlive the Make call, and a discarded
  // temporary would put the old pen and brush back before anything is drawn.
  const TPenAndBrushSelection selection = outline.SelectPenAndBrush(*DC, World);
  Make(nullptr);
}

// Without a line the stock null pen is selected, so shapes are filled but get no border. The
// function is free-standing because the selection's constructor needs the pen ready in its
// initialiser list.
TPen OutlinePen(const TGClass_SignOutLine& outline, const TWO_System& World) {
  const TGClass_Line* line = outline.OutLine();
  return line != nullptr ? line->CreatePen(World) : StockPen(NULL_PEN);
}

}  // namespace

// ---- Pen and brush ----

TPenAndBrushSelection::TPenAndBrushSelection(TDeviceContext& DC, const TWO_System& World,
                                             const TGClass_SignOutLine& SignOutLine)
    : FPen(DC, OutlinePen(SignOutLine, World)) {
  // Exactly one of the two optional brushes is filled in below; the other stays empty and has
  // nothing to put back.
  const TGClass_GraphicSign* sign = SignOutLine.Sign();
  if (sign == nullptr) {
    // A hollow brush leaves the interior as it is, so without a sign only the outline shows.
    FBrush.emplace(DC, CreateHollowBrush());
  } else if (sign->IsVectorFill()) {
    // Vector signs are hatched by the sign registry; the shape gets their background.
    FBrush.emplace(DC, CreateSolidBrush(sign->Colors()->BackColor()));
  } else {
    // The style brush takes both colours, which is why it has its own selection type: background
    // and text colour must be restored along with the brush.
    FStyleBrush.emplace(DC, sign->MainSignIndex(), sign->Colors()->BackColor(), sign->Colors()->SignColor());
  }
}

// ---- Sign outline ----

VARNIK_CLASS_DEFINE(TGClass_SignOutLine, TG_Varnik, "TGClass_SignOutLine")

void TGClass_SignOutLine::InitProperties() {
  // The classes given here must agree with the types that Sign() and OutLine() ask for under the
  // same identifiers.
  InitVarnikClass<TGClass_GraphicSign>(SignIdent);
  InitVarnikClass<TGClass_Line>(OutLineIdent);
}

// The name is worked out on every call from the current chain of parents, so it follows an outline
// that is moved to another place.
std::string TGClass_SignOutLine::GetUserClassName() const { return GetResourceText(SignOutlineNameMessage(*this)); }

void TGClass_SignOutLine::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  // The cast also gives null for a null clipClass, so both an empty source and an object of
  // another class take the general path below.
  const auto* copied = dynamic_cast<const TGClass_SignOutLine*>(clipClass);
  const bool replaces = insertOption == tclpo_PasteClass || insertOption == tclpo_ReplaceItems;
  // The special rule needs all three: a copied outline, a pasting or replacing option, and a place
  // inside a symbol. Everything else is left to the base class.
  if (copied == nullptr || !replaces || GetParentClass(kGraphicSymbolID) == nullptr) {
    TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
    return;
  }
  // A symbol's vector signs come from its library: only a brush fill may replace the sign.
  if (copied->OutLine() != nullptr && OutLine() != nullptr) OutLine()->AssignClass(copied->OutLine());
  // Line and sign are judged separately: pasting an outline with a vector sign into a symbol still
  // takes over its line and leaves the symbol's own sign untouched.
  if (copied->Sign() != nullptr && Sign() != nullptr && !copied->Sign()->IsVectorFill()) {
    Sign()->AssignClass(copied->Sign());
  }
}

// The result can be null, which the pen and brush selection and the paste routine allow for. The
// set-up routines and the hatch exports dereference it directly and so need the child in place.
TGClass_GraphicSign* TGClass_SignOutLine::Sign() const { return ChildAs<TGClass_GraphicSign>(*this, SignIdent); }

TGClass_Line* TGClass_SignOutLine::OutLine() const { return ChildAs<TGClass_Line>(*this, OutLineIdent); }

// Requires the sign child to exist, as InitProperties sets it up. The outline's line is not
// touched.
void TGClass_SignOutLine::PrepareSymbolSignOutLine() {
  Sign()->SignDefs()->MainSign(1)->SetIndex(1);
  Sign()->Colors()->SetTransparent(true);
}

// Changes the sign alone; the outline keeps its colour. AColor becomes the sign colour, that is,
// the colour of the pattern, while the background is white.
void TGClass_SignOutLine::SetBrushSign(std::int32_t BrushType, std::int32_t AColor) {
  TGClass_GraphicSign& sign = *Sign();
  sign.SignDefs()->SetSignType(FTGL_Brush);
  sign.SignDefs()->MainSign(1)->SetSign(BrushType, 1);
  sign.Colors()->SetUserDefined(true);
  sign.Colors()->SetBackColor(kWhite);
  sign.Colors()->SetSignColor(AColor);
}

// The outline gets the same colour as the fill, so the border does not stand out from the area.
// Both the sign and the line child must exist.
void TGClass_SignOutLine::SetSolidSingleColor(std::int32_t AColor) {
  SetBrushSign(kSolidBrushStyle, AColor);
  OutLine()->SetColor(AColor);
}

// The selection cannot be copied; it is returned as a fresh temporary, which C++17 builds directly
// in the caller's variable. Going through a named local here would not compile.
TPenAndBrushSelection TGClass_SignOutLine::SelectPenAndBrush(TDeviceContext& DC, const TWO_System& World) const {
  return TPenAndBrushSelection(DC, World, *this);
}

// ---- Shapes ----

void TGClass_SignOutLine::MakeRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                        std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                        std::int32_t Y2, bool ForceFill) const {
  // ForceFill matters for the export alone. On the device the interior comes from whatever brush
  // is selected, so a caller of Make who wants no fill must select a hollow brush.
  if (ParentClass != nullptr) {
    // The hatch is added before the outline, so the outline's elements follow it in the export
    // parent. The other shapes with a hatch keep the same order.
    if (ForceFill) Sign()->GRFIO_AddRectangleHatch(ParentClass, Layer, X1, Y1, X2, Y2);
    GRFIO_AddRectangle(*OutLine(), ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC != nullptr) {
    World.Rectangle(*DC, X1, Y1, X2, Y2);
  }
}

void TGClass_SignOutLine::MakeRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                        std::uint8_t Layer, const TRect32& R, bool ForceFill) const {
  MakeRectangle(DC, ParentClass, World, Layer, R.left, R.top, R.right, R.bottom, ForceFill);
}

void TGClass_SignOutLine::DrawRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                        std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                        std::int32_t Y2, bool ForceFill) const {
  // The lambda uses the parent handed to it, not ParentClass: DrawSelected passes null once pen
  // and brush are selected, which sends MakeRectangle down its device branch.
  DrawSelected(*this, DC, ParentClass, World,
               [&](TG_Varnik* Parent) { MakeRectangle(DC, Parent, World, Layer, X1, Y1, X2, Y2, ForceFill); });
}

void TGClass_SignOutLine::DrawRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                        std::uint8_t Layer, const TRect32& R, bool ForceFill) const {
  DrawRectangle(DC, ParentClass, World, Layer, R.left, R.top, R.right, R.bottom, ForceFill);
}

void TGClass_SignOutLine::MakeDreieck(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                      std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                      std::int32_t Y2, std::int32_t Orient, bool ForceFill) const {
  if (ParentClass != nullptr) {
    if (ForceFill) Sign()->GRFIO_AddDreieckHatch(ParentClass, Layer, X1, Y1, X2, Y2, Orient);
    GRFIO_AddDreieck(*OutLine(), ParentClass, Layer, X1, Y1, X2, Y2, Orient);
  } else if (DC != nullptr) {
    // Unlike the rectangle, the triangle passes ForceFill on to the device, where it chooses
    // between a filled polygon and a bare closed outline.
    World.Dreieck(*DC, X1, Y1, X2, Y2, Orient, ForceFill);
  }
}

void TGClass_SignOutLine::DrawDreieck(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                      std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                      std::int32_t Y2, std::int32_t Orient, bool ForceFill) const {
  DrawSelected(*this, DC, ParentClass, World,
               [&](TG_Varnik* Parent) { MakeDreieck(DC, Parent, World, Layer, X1, Y1, X2, Y2, Orient, ForceFill); });
}

void TGClass_SignOutLine::MakeHalfDreieck(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                          std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                          std::int32_t Y2, bool ForceFill) const {
  // X2 and Y2 are extents, not a second corner: (100, 200) with X2 = 10 and Y2 = 20 gives the
  // corners (100, 200), (110, 180) and (100, 180).
  if (ParentClass != nullptr) {
    if (ForceFill) Sign()->GRFIO_AddHalfDreieckHatch(ParentClass, Layer, X1, Y1, X2, Y2);
    GRFIO_AddHalfDreieck(*OutLine(), ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC != nullptr) {
    World.HalfDreieck(*DC, X1, Y1, X2, Y2, ForceFill);
  }
}

void TGClass_SignOutLine::MakeEllipse(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                      std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                      std::int32_t Y2) const {
  if (ParentClass != nullptr) {
    GRFIO_AddEllipse(*OutLine(), ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC != nullptr) {
    // There is no ForceFill to suppress the fill, so on the device the interior depends on the
    // selected brush.
    World.Ellipse(*DC, X1, Y1, X2, Y2);
  }
}

void TGClass_SignOutLine::MakeEllipse(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                      std::uint8_t Layer, const TPoint32& P1, const TPoint32& P2) const {
  MakeEllipse(DC, ParentClass, World, Layer, P1.x, P1.y, P2.x, P2.y);
}

void TGClass_SignOutLine::MakeCircle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                     std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t R,
                                     bool ForceFill) const {
  if (ParentClass != nullptr) {
    // This export needs the transform as well, unlike the other shapes' exports here.
    MakeExpCircle(*OutLine(), ParentClass, World, Layer, X, Y, R, ForceFill);
  } else if (DC != nullptr) {
    // ForceFill has no effect on the device; the selected brush decides the interior.
    TGClass_Line::MakeCircle(*DC, World, X, Y, R);
  }
}

void TGClass_SignOutLine::DrawCircle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                     std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t R,
                                     bool ForceFill) const {
  DrawSelected(*this, DC, ParentClass, World,
               [&](TG_Varnik* Parent) { MakeCircle(DC, Parent, World, Layer, X, Y, R, ForceFill); });
}

void TGClass_SignOutLine::MakePoly(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                   std::uint8_t Layer, const TGClass_PolyPoints& PolyPoints, bool Closed) const {
  if (ParentClass != nullptr) {
    // Closed does double duty: it asks for the hatch and also closes the exported outline. An open
    // list therefore gets its line alone, and Sign() is not needed for it.
    if (Closed) Sign()->GRFIO_AddPolylineHatch(ParentClass, Layer, PolyPoints);
    GRFIO_AddPolyline(*OutLine(), ParentClass, Layer, PolyPoints, Closed);
  } else if (DC != nullptr) {
    PolyPoints.Draw(*DC, World, Closed);
  }
}

void TGClass_SignOutLine::DrawPoly(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                   std::uint8_t Layer, const TGClass_PolyPoints& PolyPoints, bool ForceFill) const {
  // ForceFill arrives in MakePoly as Closed. Passing false thus gives an open polyline, not an
  // unfilled polygon.
  DrawSelected(*this, DC, ParentClass, World,
               [&](TG_Varnik* Parent) { MakePoly(DC, Parent, World, Layer, PolyPoints, ForceFill); });
}

void TGClass_SignOutLine::MakePie(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                  std::uint8_t /*Layer*/, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                  std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4,
                                  std::int32_t Y4) const {
  // The line's export knows arcs only: a pie adds nothing to the export model.
  if (ParentClass != nullptr || DC == nullptr) return;
  TGClass_Line::MakeArcChordPie(*DC, World, SymPie, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TGClass_SignOutLine::DrawPie(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                  std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                  std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4,
                                  std::int32_t Y4) const {
  // With an export parent MakePie is still called but returns at once, so nothing is added.
  DrawSelected(*this, DC, ParentClass, World,
               [&](TG_Varnik* Parent) { MakePie(DC, Parent, World, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4); });
}

void TGClass_SignOutLine::DrawPfeil(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                                    std::uint8_t Layer, std::uint8_t DrawTRC, std::int32_t WohinY,
                                    std::int32_t WohinX, bool ToDown, bool Unten) const {
  // The arrow bypasses DrawSelected: the line draws its own strokes, so neither a prior selection
  // nor the sign is needed, but the line child must exist.
  const bool small = DrawTRC == 4 || DrawTRC == 24;
  const std::int32_t length = small ? 15 : 30;
  const std::int32_t halfWidth = small ? 10 : 15;
  // Y grows downwards here, so adding the length moves the whole arrow down. It must happen before
  // the two sides are derived from WohinY.
  if (Unten) WohinY += length;
  const std::int32_t tipSide = WohinY;
  const std::int32_t baseSide = WohinY - length;
  // The arrow spans baseSide to tipSide, and the direction decides which end holds the tip. With
  // DrawTRC 4, WohinY 100 and Unten false, the span is 85 to 100: pointing down, the wings lie at
  // 85 and the tip at 100; pointing up, the wings lie at 100 and the tip at 85. With Unten true
  // the span becomes 100 to 115.
  const std::int32_t wingY = ToDown ? baseSide : tipSide;
  const std::int32_t tipY = ToDown ? tipSide : baseSide;
  const TGClass_Line& line = *OutLine();
  if (ParentClass != nullptr) {
    // Three points, wing, tip and wing, make the two strokes; the closing 0, 0 merely fills the
    // fourth pair. For a small arrow at WohinX 50 the wings are at x 40 and 60.
    DrawExpWorldAnstrich(line, ParentClass, Layer, 3, WohinX - halfWidth, wingY, WohinX, tipY, WohinX + halfWidth,
                         wingY, 0, 0);
  } else if (DC != nullptr) {
    line.DrawDCWorldAnstrich(*DC, World, 3, WohinX - halfWidth, wingY, WohinX, tipY, WohinX + halfWidth, wingY, 0, 0);
  }
}

}  // namespace varnik
