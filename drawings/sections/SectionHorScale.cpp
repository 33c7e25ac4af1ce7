// The horizontal scale: its parameter classes, the bar's rounded ground length with the unit
// switched to kilometres or miles, and the bar drawn as lines, rectangles and texts.
#include "drawings/sections/SectionHorScale.h"

#include <cmath>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/NumberText.h"
#include "core/text/Trim.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/WrappingArithmetic.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

constexpr std::int32_t kScaleGraphicHelpID = 10730;
// Labels stand this far from the ticks; the refresh rectangle reaches this far beyond the element.
constexpr std::int32_t kLabelGap = 5, kRefreshMarginX = 100, kRefreshMarginY = 50;
constexpr std::uint16_t kAlignCentreTop = 6, kAlignCentreBottom = 14;

// The bar's parts, appended in the element list's order.
class THorScaleBar {
 public:
  // The graphic, list and parameters are kept as references, so the bar must not outlive the call
  // that builds it; DRAW_GetElementList holds it as a local. Any label position other than
  // shscalel_bottom counts as top.
  THorScaleBar(IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList, std::uint8_t ALayer,
               const TGClass_SectionHorScaleGraphic& AParams, std::int32_t ABaseY)
      : FGraphic(AGraphic), FList(AList), FLayer(ALayer), FParams(AParams), FBaseY(ABaseY),
        FTop(AParams.LabelPos() != shscalel_bottom), FHeight(AParams.RectangleHeight()) {
    FTickLength = AParams.TickLength();
    // Rectangles cover the first FHeight units of a tick, so the tick is lengthened by that height
    // and still stands out by the full TickLength. With the defaults that is 20 + 10 = 30 units.
    if (AParams.ScaleStyle() == shscales_rectangles) FTickLength = WrapAdd(FTickLength, FHeight);
    FFill = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    // Filled segments take their brush colour and outline from the same pen as the ticks and base
    // line. Without a pen, FFill keeps the state it was created in.
    if (const TGClass_Line* line = AParams.Line()) {
      FFill->SetBrushSign(1, line->Color());
      if (TGClass_Line* outline = FFill->OutLine()) outline->AssignClass(line);
    }
  }

  // The graphic interface takes a start point and extents, not two end points, which is why the
  // segment methods pass B - A.
  void BaseLine(std::int32_t X, std::int32_t L) { FGraphic.OBJECTS_AddLine(FList, X, FBaseY, L, 0, FLayer, FParams.Line()); }

  void Tick(std::int32_t X) {
    // The extent is positive and runs down the page, so an upward tick has to start FTickLength
    // above the base line in order to end on it.
    const std::int32_t y = FTop ? WrapSub(FBaseY, FTickLength) : FBaseY;
    FGraphic.OBJECTS_AddLine(FList, X, y, 0, FTickLength, FLayer, FParams.Line());
  }

  void Label(std::int32_t X, double V, std::string_view U) {
    // Trimming removes the separating space when the unit is empty, so the zero label reads "0"
    // rather than "0 ".
    const std::string text = TrimRight(FloatToStrLocal12(V) + " " + std::string(U));
    // Measured from the lengthened tick, so labels clear the rectangles as well. With default
    // rectangles this is 30 + 5 = 35 units from the base line.
    const std::int32_t distance = WrapAdd(FTickLength, kLabelGap);
    const std::int32_t y = FTop ? WrapSub(FBaseY, distance) : WrapAdd(FBaseY, distance);
    // The alignment follows the side: text above the bar is anchored at its bottom and text below
    // it at its top, so a taller font grows away from the ticks instead of over them.
    FGraphic.OBJECTS_AddText(FList, X, y, FLayer, text, FTop ? kAlignCentreBottom : kAlignCentreTop, FParams.Font(),
                             &FInfo);
  }

  // Draws only the edge away from the base line. The base line and the ticks at A and B close the
  // other three sides, so a tick is needed at both ends of the segment.
  void EmptySeg(std::int32_t A, std::int32_t B) {
    const std::int32_t y = FTop ? WrapSub(FBaseY, FHeight) : WrapAdd(FBaseY, FHeight);
    FGraphic.OBJECTS_AddLine(FList, A, y, WrapSub(B, A), 0, FLayer, FParams.Line());
  }

  void FilledSeg(std::int32_t A, std::int32_t B) {
    // The rectangle is placed by its upper edge: FHeight above the base line when the bar grows
    // upwards, the base line itself when it grows downwards.
    const std::int32_t y = FTop ? WrapSub(FBaseY, FHeight) : FBaseY;
    FGraphic.OBJECTS_AddRectangle(FList, A, y, WrapSub(B, A), FHeight, FLayer, FFill.get());
  }

 private:
  IVarnikGraphic& FGraphic;
  TGClass_GraphicObjects& FList;
  std::uint8_t FLayer;
  const TGClass_SectionHorScaleGraphic& FParams;
  std::int32_t FBaseY;
  // True when ticks, segments and labels go up from FBaseY, false when they go down. Every drawing
  // method except BaseLine depends on it.
  bool FTop;
  std::int32_t FHeight;
  std::int32_t FTickLength = 0;
  std::unique_ptr<TGClass_SignOutLine> FFill;
  TMeasuringContext FInfo;
};

}  // namespace

// ---- Position ----

VARNIK_CLASS_DEFINE(TGClass_SectionHorScalePosition, TG_Varnik, "TGClass_SectionHorScalePosition")

void TGClass_SectionHorScalePosition::InitProperties() {
  // No default is set here. Until a denominator is written, DrawScale does not come out positive
  // and no bar is drawn.
  InitProperty<TG_PropertyReal>(SectionHorScaleIdent);
  if (InitProperty<TG_PropertyInt16>(StartOffsetXIdent)) SetStartOffsetX(-200);
  if (InitProperty<TG_PropertyInt16>(EndOffsetXIdent)) SetEndOffsetX(200);
  // In tenths of a millimetre, so the bar is at least 50 mm long by default; CalculateBar rounds
  // the ground length up from there.
  if (InitProperty<TG_PropertyInt16>(MinWidthIdent)) SetMinWidth(500);
  // A percentage of the free width: 0 puts the bar at the left edge, 100 at the right.
  if (InitProperty<TG_PropertyInt16>(RelativeHorPositionIdent)) SetRelativeHorPosition(100);
}

// ---- Graphic ----

VARNIK_CLASS_DEFINE(TGClass_SectionHorScaleGraphic, TG_Varnik, "TGClass_SectionHorScaleGraphic")

void TGClass_SectionHorScaleGraphic::InitProperties() {
  // Only 2 and 4 produce inner ticks and segments. With another value DRAW_GetElementList draws
  // just the base line and the two labelled ends.
  if (InitProperty<TG_PropertyInt16>(DivisionsIdent)) SetDivisions(2);
  if (InitProperty<TG_PropertyInt16>(TickLengthIdent)) SetTickLength(20);
  if (InitProperty<TG_PropertyByte>(ScaleStyleIdent)) SetScaleStyle(shscales_rectangles);
  if (InitProperty<TG_PropertyInt16>(RectangleHeightIdent)) SetRectangleHeight(10);
  if (InitProperty<TG_PropertyByte>(LabelPosIdent)) SetLabelPos(shscalel_top);
  if (InitProperty<TG_PropertyByte>(UnitTypeIdent)) SetUnitType(shscalelu_auto);
  if (InitProperty<TG_PropertyString>(UnitSymbolIdent)) SetUnitSymbol("m");
  InitVarnikClass<TGClass_Line>(LineIdent);
  InitVarnikClass<TGClass_Font>(FontIdent);
}

void TGClass_SectionHorScaleGraphic::InitHelp() {
  TG_Varnik::InitHelp();
  // The pen and font get the help ID of the scale's graphic class instead of one of their own. The
  // same number is given as HelpClassID in ProvideSectionHorScaleClasses, and the two must stay
  // equal.
  if (TGClass_Line* line = Line()) line->FHelpClassID = kScaleGraphicHelpID;
  if (TGClass_Font* font = Font()) font->FHelpClassID = kScaleGraphicHelpID;
}

std::string TGClass_SectionHorScaleGraphic::GetUserClassName() const { return GetResourceText(kMsgView); }

TGClass_Line* TGClass_SectionHorScaleGraphic::Line() const { return ChildAs<TGClass_Line>(*this, LineIdent); }

TGClass_Font* TGClass_SectionHorScaleGraphic::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

// ---- Parameters ----

VARNIK_CLASS_DEFINE(TGClass_SectionHorScale, TG_Varnik, "TGClass_SectionHorScale")

void TGClass_SectionHorScale::InitProperties() {
  InitVarnikClass<TGClass_SectionHorScalePosition>(SectionHorScalePositionIdent);
  InitVarnikClass<TGClass_SectionHorScaleGraphic>(SectionHorScaleGraphicIdent);
}

void TGClass_SectionHorScale::InitHelp() {
  if (TGClass_SectionHorScaleGraphic* graphic = SectionHorScaleGraphic()) graphic->InitHelp();
}

std::string TGClass_SectionHorScale::GetUserClassName() const { return GetResourceText(kMsgHorizontalScale); }

TGClass_SectionHorScalePosition* TGClass_SectionHorScale::SectionHorScalePosition() const {
  return ChildAs<TGClass_SectionHorScalePosition>(*this, SectionHorScalePositionIdent);
}

TGClass_SectionHorScaleGraphic* TGClass_SectionHorScale::SectionHorScaleGraphic() const {
  return ChildAs<TGClass_SectionHorScaleGraphic>(*this, SectionHorScaleGraphicIdent);
}

double TGClass_SectionHorScale::DrawScale() const {
  const TGClass_SectionHorScalePosition* position = SectionHorScalePosition();
  // A paper unit is 1/10000 of a metre, so at 1:25000 one unit stands for 25000 / 10000 = 2.5 m. A
  // missing position record gives 0, which callers treat as "no bar".
  return position != nullptr ? position->SectionHorScale() / 10000 : 0;
}

// ---- Element ----

VARNIK_CLASS_DEFINE(TGClass_DrawSectionHorScale, TGClass_GraphicElementar, "TGClass_DrawSectionHorScale")

void TGClass_DrawSectionHorScale::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_SectionHorScale>(SectionHorScaleIdent);
}

void TGClass_DrawSectionHorScale::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawSectionHorScale);
}

void TGClass_DrawSectionHorScale::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  // The info is emptied whatever clipboard class is asked for.
  clipboardInfo.ClipboardInfo = {};
}

TRect32 TGClass_DrawSectionHorScale::CalculateScreenRefreshRectangle() {
  TRect32 rect = TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  rect.left = WrapSub(rect.left, kRefreshMarginX);
  rect.right = WrapAdd(rect.right, kRefreshMarginX);
  rect.top = WrapSub(rect.top, kRefreshMarginY);
  rect.bottom = WrapAdd(rect.bottom, kRefreshMarginY);
  // The widened rectangle is stored as well as returned, so the field and the result agree.
  ScreenRefreshRectangle = rect;
  return rect;
}

bool TGClass_DrawSectionHorScale::DRAW_UseDrawElements() {
  // Set even when there is no usable scale; DRAW_GetElementList then returns without adding
  // anything.
  CalcOK = true;
  return true;
}

bool TGClass_DrawSectionHorScale::GetMinElWide(std::int32_t, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                               std::int32_t& ObjYEnd) {
  // A fixed width of 2 mm with no vertical extent; the width passed in is ignored.
  ObjXWide = 20;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

std::string TGClass_DrawSectionHorScale::GetObjName() const { return GetResourceText(kMsgHorizontalScale); }

TGClass_SectionHorScale* TGClass_DrawSectionHorScale::SectionHorScale() const {
  return ChildAs<TGClass_SectionHorScale>(*this, SectionHorScaleIdent);
}

// Fills the three run-time fields that DRAW_GetElementList reads. They are reset first, so an
// early return leaves no length or unit from a previous calculation.
void TGClass_DrawSectionHorScale::CalculateBar() {
  FDisplayWorldUnits = 0;
  FFinalUnitSymbol.clear();
  FDisplayLength = 0;
  const TGClass_SectionHorScale* params = SectionHorScale();
  const TGClass_SectionHorScalePosition* position = params != nullptr ? params->SectionHorScalePosition() : nullptr;
  const TGClass_SectionHorScaleGraphic* graphic = params != nullptr ? params->SectionHorScaleGraphic() : nullptr;
  const double drawScale = params != nullptr ? params->DrawScale() : 0;
  // A scale the section has not written (0), or a nonsensical one, draws no bar: nothing is
  // divided by it.
  if (position == nullptr || graphic == nullptr || !(drawScale > 0)) return;
  // The least ground length the bar may show. At 1:25000 with MinWidth 500 this is 500 * 2.5 =
  // 1250 m.
  const double e = position->MinWidth() * drawScale;
  FDisplayWorldUnits = NiceStepAtLeast(e);
  FFinalUnitSymbol = graphic->UnitSymbol();
  double f = 1;
  // The test uses the rounded length, not e: if 950 m rounds up to 1000, the bar is already
  // labelled in kilometres. Both the Latin and the Cyrillic symbol are recognised, and each keeps
  // its script.
  if ((FFinalUnitSymbol == "m" || FFinalUnitSymbol == "м") && FDisplayWorldUnits >= 1000) {
    // Rounded afresh from e in the larger unit, so the label is a round number there. This matters
    // most for miles, where a round number of feet divided by 5280 would give an uneven value.
    FDisplayWorldUnits = NiceStepAtLeast(e / 1000);
    FFinalUnitSymbol = FFinalUnitSymbol == "m" ? "km" : "км";
    f = 1000;
  }
  // Cannot follow the kilometre switch, since the symbol is then no longer "ft". Symbols other
  // than metres and feet keep their unit and a factor of 1.
  if (FFinalUnitSymbol == "ft" && FDisplayWorldUnits >= 5280) {
    FDisplayWorldUnits = NiceStepAtLeast(e / 5280);
    FFinalUnitSymbol = "mi";
    f = 5280;
  }
  // The factor f turns the displayed value back into the base unit before dividing by the scale.
  // If 1.25 km rounds up to 2 km at 1:25000, the bar is 2 * 1000 / 2.5 = 800 units, or 80 mm.
  FDisplayLength = RoundHalfEvenInt32(FDisplayWorldUnits * f / drawScale);
}

void TGClass_DrawSectionHorScale::CalcDraw(TDeviceContext* CalcDC) {
  // Must come before the inherited calculation, so that the length and unit are already current
  // while it runs.
  CalculateBar();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

// Relies on CalculateBar having run for the current parameters; it reads the stored length, value
// and unit and does not compute them again.
void TGClass_DrawSectionHorScale::DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System&,
                                                      std::int32_t Layer) {
  IVarnikGraphic* graphic = nullptr;
  const TGClass_SectionHorScale* params = SectionHorScale();
  const TGClass_SectionHorScaleGraphic* scaleGraphic = params != nullptr ? params->SectionHorScaleGraphic() : nullptr;
  const TGClass_SectionHorScalePosition* position = params != nullptr ? params->SectionHorScalePosition() : nullptr;
  if (!GetGraphicInterface(graphic) || scaleGraphic == nullptr || position == nullptr || !(params->DrawScale() > 0))
    return;
  // The base line lies on the edge away from the labels: the lower edge when they are on top, the
  // upper edge when they are below. The bar then grows into the element.
  const std::int32_t baseY = scaleGraphic->LabelPos() == shscalel_bottom ? YPos() : WrapAdd(YPos(), YWide());
  const std::int32_t L = FDisplayLength;
  // Shares out the width left beside the bar. With XWide 1500, L 800 and 50 percent, the bar
  // starts 350 units in. If the bar is wider than the element the difference is negative, and at
  // 100 percent it overhangs on the left while its end stays on the right edge.
  const std::int32_t startX =
      WrapAdd(XPos(), RoundHalfEvenInt32(static_cast<double>(WrapSub(XWide(), L)) * position->RelativeHorPosition() / 100));
  // Integer division drops the remainder: L = 250 gives half 125 and quarter 62. The end comes
  // from L itself, so the bar keeps its full length.
  const std::int32_t endX = WrapAdd(startX, L), half = L / 2, quarter = L / 4;
  const double W = FDisplayWorldUnits;
  const bool rectangles = scaleGraphic->ScaleStyle() == shscales_rectangles;
  THorScaleBar bar(*graphic, ElementList, static_cast<std::uint8_t>(Layer), *scaleGraphic, baseY);
  bar.BaseLine(startX, L);
  bar.Tick(startX);
  // Only the label at the far end carries the unit; the others pass an empty one.
  bar.Label(startX, 0, {});
  if (scaleGraphic->Divisions() == 2) {
    const std::int32_t m = WrapAdd(startX, half);
    bar.Tick(m);
    bar.Label(m, W / 2, {});
    if (rectangles) {
      bar.EmptySeg(startX, m);
      bar.FilledSeg(m, endX);
    }
  } else if (scaleGraphic->Divisions() == 4) {
    // The third quarter is measured back from the end, which keeps the bar symmetrical: L = 250
    // splits into 62, 63, 63 and 62.
    const std::int32_t q1 = WrapAdd(startX, quarter), m = WrapAdd(startX, half), q3 = WrapSub(endX, quarter);
    bar.Tick(q1);
    bar.Label(q1, W / 4, {});
    bar.Tick(m);
    bar.Label(m, W / 2, {});
    bar.Tick(q3);
    bar.Label(q3, W - W / 4, {});
    if (rectangles) {
      bar.EmptySeg(startX, q1);
      bar.FilledSeg(q1, m);
      bar.EmptySeg(m, q3);
      bar.FilledSeg(q3, endX);
    }
  }
  // Outside the branches, so the end tick and the full value with its unit appear for every number
  // of divisions.
  bar.Tick(endX);
  bar.Label(endX, W, FFinalUnitSymbol);
}

void ProvideSectionHorScaleClasses() {
  ProvideVarnikClass(kSectionHorScalePositionClassID, TGClass_SectionHorScalePosition::StaticVarnikClass());
  // The attribute numbers must match the Ident enum of the class, and the type names the property
  // types created in its InitProperties. A new property has to be added in all three places.
  RegisterVarnikAttributes(TGClass_SectionHorScalePosition::StaticVarnikClass(),
                           {{1, "SectionHorScale", "TG_PropertyReal"},
                            {2, "StartOffsetX", "TG_PropertyInt16"},
                            {3, "EndOffsetX", "TG_PropertyInt16"},
                            {4, "MinWidth", "TG_PropertyInt16"},
                            {5, "RelativeHorPosition", "TG_PropertyInt16"}});
  ProvideVarnikClass(kSectionHorScaleGraphicClassID, TGClass_SectionHorScaleGraphic::StaticVarnikClass(),
                     {.ImageIndex = 27, .HelpClassID = 10730});
  RegisterVarnikAttributes(TGClass_SectionHorScaleGraphic::StaticVarnikClass(),
                           {{1, "Divisions", "TG_PropertyInt16"},
                            {2, "TickLength", "TG_PropertyInt16"},
                            {3, "ScaleStyle", "TG_PropertyByte"},
                            {4, "RectangleHeight", "TG_PropertyInt16"},
                            {5, "LabelPos", "TG_PropertyByte"},
                            {6, "UnitType", "TG_PropertyByte"},
                            {7, "UnitSymbol", "TG_PropertyString"},
                            {8, "Line", "TGClass_Line"},
                            {9, "Font", "TGClass_Font"}});
  ProvideVarnikClass(kSectionHorScaleClassID, TGClass_SectionHorScale::StaticVarnikClass(), {.ImageIndex = 6});
  RegisterVarnikAttributes(TGClass_SectionHorScale::StaticVarnikClass(),
                           {{1, "SectionHorScalePosition", "TGClass_SectionHorScalePosition"},
                            {2, "SectionHorScaleGraphic", "TGClass_SectionHorScaleGraphic"}});
  ProvideVarnikClass(kDrawSectionHorScaleClassID, TGClass_DrawSectionHorScale::StaticVarnikClass());
  // Number 1 is the basic record set up under BasicIdent, which is why this class's own enum
  // starts at 2.
  RegisterVarnikAttributes(TGClass_DrawSectionHorScale::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SectionHorScale", "TGClass_SectionHorScale"}});
}

}  // namespace varnik
