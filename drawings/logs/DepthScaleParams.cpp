// The depth scale's parameters: declarations with their defaults, names and help IDs, the
// label font's paste and the cross-section range.
#include "drawings/logs/DepthScaleParams.h"

#include <array>

#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

constexpr std::int32_t kAxisHelpID = 1925, kTextHelpID = 1928, kGraphicHelpID = 1931, kMainTickHelpID = 1934,
                       kHelpTickHelpID = 1936, kDepthScaleHelpID = 2037;
constexpr std::uint8_t kHelpTickLength = 15;

void SetHelpIDOf(TG_Varnik* AObject, std::int32_t HelpID) {
  if (AObject == nullptr) return;
  AObject->FHelpClassID = HelpID;
  for (std::int32_t i = 0; i < AObject->Count(); ++i) SetHelpIDOf(AObject->At(i)->AsVarnik(), HelpID);
}

}  // namespace

std::string DepthScaleUnitSymbol(std::uint8_t AScaleAxisUnit) {
  static constexpr std::array<const char*, 4> kSymbols = {"cm", "m", "in", "ft"};
  return AScaleAxisUnit < kSymbols.size() ? kSymbols[AScaleAxisUnit] : "m";
}

// ---- Axis range ----

VARNIK_CLASS_DEFINE(TGClass_DepthScaleAxis, TG_Varnik, "TGClass_DepthScaleAxis")

void TGClass_DepthScaleAxis::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DirectionIdent)) SetDirection(dsc_down);
  InitProperty<TG_PropertyByte>(UserRangeIdent);
  InitProperty<TG_PropertyReal>(RangeFromIdent);
  InitProperty<TG_PropertyReal>(RangeToIdent);
  if (InitProperty<TG_PropertyReal>(StepIdent)) SetStep(1);
  InitProperty<TG_PropertyByte>(AnzahlTeilIdent);
  InitProperty<TG_PropertyByte>(UseAnzahlHauptIdent);
  if (InitProperty<TG_PropertyByte>(AnzahlHauptIdent)) SetAnzahlHaupt(2);
  InitProperty<TG_PropertyByte>(UseObjectAngleIdent);
  InitProperty<TG_PropertyByte>(StartByNullIdent);
  InitProperty<TG_PropertyByte>(CrossSectionHeightIdent);
  if (InitProperty<TG_PropertyByte>(ScaleAxisUnitIdent)) SetScaleAxisUnit(su_m);
}

std::string TGClass_DepthScaleAxis::GetUserClassName() const { return GetResourceText(kMsgAxisRange); }

void TGClass_DepthScaleAxis::CheckCrossSectionHeight(double SectionMinNN, double SectionMaxNN) {
  SetUserRange(true);
  SetRangeFrom(SectionMaxNN);
  SetRangeTo(SectionMinNN);
}

// ---- Labels ----

VARNIK_CLASS_DEFINE(TGClass_DepthScaleText, TG_Varnik, "TGClass_DepthScaleText")

void TGClass_DepthScaleText::InitProperties() {
  if (InitProperty<TG_PropertyByte>(TickOrientationIdent)) SetTickOrientation(dsto_right);
  if (InitProperty<TG_PropertyByte>(AnzKommaIdent)) SetAnzKomma(1);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  InitProperty<TG_PropertyByte>(StartValueAtTopIdent);
}

std::string TGClass_DepthScaleText::GetUserClassName() const { return GetResourceText(kMsgTextCaption); }

TGClass_Font* TGClass_DepthScaleText::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

void TGClass_DepthScaleText::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                              TTG_ClipboardInfo& clipboardInfo) const {
  GetFontPasteInfo(*this, clipboardClass, clipboardInfo);
}

void TGClass_DepthScaleText::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteFontOrClass(*this, Schriftart(), clipClass, insertOption);
}

// ---- Lines and rectangles ----

VARNIK_CLASS_DEFINE(TGClass_DepthScaleGraphic, TG_Varnik, "TGClass_DepthScaleGraphic")

void TGClass_DepthScaleGraphic::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DrawTypeIdent)) SetDrawType(dsdt_simple);
  if (InitProperty<TG_PropertyByte>(RectangleWidthIdent)) SetRectangleWidth(10);
  InitVarnikClass<TGClass_Line>(AxisLineIdent);
  InitVarnikClass<TGClass_TickLine>(MainTickIdent);
  if (InitVarnikClass<TGClass_TickLine>(HelpTickIdent)) HelpTick()->SetTickLength(kHelpTickLength);
}

std::string TGClass_DepthScaleGraphic::GetUserClassName() const { return GetResourceText(kMsgView); }

TGClass_Line* TGClass_DepthScaleGraphic::AxisLine() const { return ChildAs<TGClass_Line>(*this, AxisLineIdent); }

TGClass_TickLine* TGClass_DepthScaleGraphic::MainTick() const {
  return ChildAs<TGClass_TickLine>(*this, MainTickIdent);
}

TGClass_TickLine* TGClass_DepthScaleGraphic::HelpTick() const {
  return ChildAs<TGClass_TickLine>(*this, HelpTickIdent);
}

// ---- The tree's root ----

VARNIK_CLASS_DEFINE(TGClass_DepthScale, TG_Varnik, "TGClass_DepthScale")

void TGClass_DepthScale::InitProperties() {
  InitVarnikClass<TGClass_DepthScaleAxis>(AxisIdent);
  InitVarnikClass<TGClass_DepthScaleText>(TextIdent);
  InitVarnikClass<TGClass_DepthScaleGraphic>(GraphicIdent);
}

void TGClass_DepthScale::InitHelp() {
  FHelpClassID = kDepthScaleHelpID;
  SetHelpIDOf(Axis(), kAxisHelpID);
  SetHelpIDOf(Text(), kTextHelpID);
  TGClass_DepthScaleGraphic* graphic = Graphic();
  SetHelpIDOf(graphic, kGraphicHelpID);
  if (graphic == nullptr) return;
  SetHelpIDOf(graphic->MainTick(), kMainTickHelpID);
  SetHelpIDOf(graphic->HelpTick(), kHelpTickHelpID);
}

std::string TGClass_DepthScale::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TGClass_DepthScaleAxis* TGClass_DepthScale::Axis() const { return ChildAs<TGClass_DepthScaleAxis>(*this, AxisIdent); }

TGClass_DepthScaleText* TGClass_DepthScale::Text() const { return ChildAs<TGClass_DepthScaleText>(*this, TextIdent); }

TGClass_DepthScaleGraphic* TGClass_DepthScale::Graphic() const {
  return ChildAs<TGClass_DepthScaleGraphic>(*this, GraphicIdent);
}

void ProvideDepthScaleParamsClasses() {
  ProvideLogParameterClass(224, TGClass_DepthScaleAxis::StaticVarnikClass(),
                           {{1, "Direction", "TG_PropertyByte"},
                            {2, "UserRange", "TG_PropertyBoolean"},
                            {3, "RangeFrom", "TG_PropertyReal"},
                            {4, "RangeTo", "TG_PropertyReal"},
                            {5, "Step", "TG_PropertyReal"},
                            {6, "AnzahlTeil", "TG_PropertyByte"},
                            {8, "UseAnzahlHaupt", "TG_PropertyBoolean"},
                            {9, "AnzahlHaupt", "TG_PropertyByte"},
                            {10, "UseObjectAngle", "TG_PropertyBoolean"},
                            {11, "StartByNull", "TG_PropertyBoolean"},
                            {12, "CrossSectionHeight", "TG_PropertyBoolean"},
                            {13, "ScaleAxisUnit", "TG_PropertyByte"}}, {.ImageIndex = 52});
  ProvideLogParameterClass(225, TGClass_DepthScaleText::StaticVarnikClass(),
                           {{1, "TickOrientation", "TG_PropertyByte"},
                            {2, "AnzKomma", "TG_PropertyByte"},
                            {3, "Schriftart", "TGClass_Font"},
                            {4, "StartValueAtTop", "TG_PropertyBoolean"}}, {.ImageIndex = 21});
  ProvideLogParameterClass(226, TGClass_DepthScaleGraphic::StaticVarnikClass(),
                           {{1, "DrawType", "TG_PropertyByte"},
                            {2, "RectangleWidth", "TG_PropertyByte"},
                            {3, "AxisLine", "TGClass_Line"},
                            {4, "MainTick", "TGClass_TickLine"},
                            {5, "HelpTick", "TGClass_TickLine"}}, {.ImageIndex = 27});
  ProvideLogParameterClass(227, TGClass_DepthScale::StaticVarnikClass(),
                           {{1, "Axis", "TGClass_DepthScaleAxis"},
                            {2, "Text", "TGClass_DepthScaleText"},
                            {3, "Graphic", "TGClass_DepthScaleGraphic"}}, {.ImageIndex = 33});
}

}  // namespace varnik
