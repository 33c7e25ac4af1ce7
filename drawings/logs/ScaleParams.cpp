// The scale parameters: declarations with their defaults, the unit migration of older files,
// and the output scales the depth-bound elements draw with.
#include "drawings/logs/ScaleParams.h"

#include <array>
#include <cmath>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// Turns the stored scale settings into the numbers that drawings are laid out with. InitProperties
// declares the items and fills new ones with defaults; AfterInitProperties then folds an old unit
// pair into base unit and factor, and has to run before the derived values are read.
// GraphicOutScale works from the base unit and the factor, GetGraphicOutScaleUCS from the depth
// unit and the paper symbol, so the two can differ for the same settings. The inclination node is
// a run-time object beside the items, made in InitRuntime and released in FreeRuntime.
constexpr std::int32_t kScaleParamsHelpID = 3035;

// Twelve inches of 2.54 cm. The unit table and the migration share this constant, so a migrated
// factor and a base unit of feet agree.
constexpr double kFeetInCentimetres = 30.48;
// 1 / 2.54 rounded to six places, so it isn't the exact inverse of the 2.54 in the table below.
constexpr double kInchesPerCentimetre = 0.393701;
// Centimetres per unit, in the order of TScaleUnit.
constexpr std::array<double, 4> kCentimetresPerUnit = {1.0, 100.0, 2.54, kFeetInCentimetres};
// Indexed by the stored TScaleUnitFactor, so the order has to follow that enum; the empty last
// entry belongs to scuf_ignore.
constexpr std::array<const char*, 5> kScaleUnitFactorNames = {"cm/cm", "cm/ft", "in/ft", "m/ft", ""};

// The metre length of one unit; 1 when the catalogue knows no conversion or gives no length.
double MetresPerUnit(std::string_view AUnitSymbol) {
  // Metres need no catalogue lookup.
  if (AUnitSymbol == "m") return 1;
  double metres = 1;
  // The result is used as a divisor, so zero, negative and non-finite lengths are replaced by 1
  // and the depths then count as metres.
  if (!UnitCatalogue().Convert(AUnitSymbol, "m", 1.0, metres) || !std::isfinite(metres) || metres <= 0) return 1;
  return metres;
}

}  // namespace

// ---- Inclination node ----

VARNIK_CLASS_DEFINE(TGClass_ScaleParamsAngle, TG_Varnik, "TGClass_ScaleParamsAngle")

std::string TGClass_ScaleParamsAngle::GetUserClassName() const { return GetResourceText(kMsgInclination); }

// Clears whatever the caller's record held, so this node adds no clipboard content.
void TGClass_ScaleParamsAngle::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

// ---- Scale parameters ----

VARNIK_CLASS_DEFINE(TGClass_ScaleParams, TG_Varnik, "TGClass_ScaleParams")

TGClass_ScaleParams::~TGClass_ScaleParams() { FreeRuntime(); }

void TGClass_ScaleParams::InitProperties() {
  // A true result from InitProperty marks a newly made item, and just then the default goes in; a
  // stored value stays, even a stored 0.
  if (InitProperty<TG_PropertyWord32>(ScaleIdent)) SetScale(100);
  if (InitProperty<TG_PropertyByte>(AutoScaleIdent)) SetAutoScale(true);
  InitProperty<TG_PropertyByte>(FitToPageIdent);
  InitProperty<TG_PropertyString>(ScaleFieldIdent);
  InitProperty<TG_PropertyReal>(RangeFromIdent);
  InitProperty<TG_PropertyReal>(RangeToIdent);
  if (InitProperty<TG_PropertyByte>(AutoRangeIdent)) SetAutoRange(true);
  InitProperty<TG_PropertyByte>(UserBreakIdent);
  InitProperty<TG_PropertyReal>(UserBreakByIdent);
  InitProperty<TG_PropertyByte>(AutoBreakIdent);
  InitProperty<TG_PropertyString>(AngleFieldIdent);
  InitProperty<TG_PropertyByte>(UseAngleInGraphicIdent);
  InitProperty<TG_PropertyByte>(AngleNullHorizontalIdent);
  InitProperty<TG_PropertyByte>(StartOnDataSequenceIdent);
  InitProperty<TG_PropertyByte>(MoveNullBaseIdent);
  if (InitProperty<TG_PropertyReal>(ScaleFactorIdent)) SetScaleFactor(1);
  // Starting at scuf_ignore keeps AfterInitProperties from taking new parameters for an old unit
  // pair.
  if (InitProperty<TG_PropertyByte>(ScaleUnitFactorIdent)) SetScaleUnitFactor(scuf_ignore);
  if (InitProperty<TG_PropertyByte>(ScaleBaseFactorIdent)) SetScaleBaseFactor(su_cm);
  if (InitProperty<TG_PropertyString>(ScalePaperUnitSymbolIdent)) SetScalePaperUnitSymbol("cm");
  if (InitProperty<TG_PropertyString>(ScaleUnitSymbolIdent)) SetScaleUnitSymbol("m");
}

void TGClass_ScaleParams::InitRuntime() {
  FAngleOptions = TG_Varnik::CreateRoot<TGClass_ScaleParamsAngle>();
  // Created as a root, the node has no parent of its own, so the link is set by hand.
  FAngleOptions->ParentVarnik = this;
}

// Also called by the destructor. Resetting an empty pointer does nothing, so a second call is
// harmless.
void TGClass_ScaleParams::FreeRuntime() { FAngleOptions.reset(); }

// Older files stored a unit pair; it becomes the base unit and a factor, once.
void TGClass_ScaleParams::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  const TScaleUnitFactor unitFactor = ScaleUnitFactor();
  if (unitFactor != scuf_ignore) {
    // The pair cm/ft leaves the base unit as stored; cm/cm changes neither base nor factor and is
    // just cleared below.
    if (unitFactor == scuf_inft) SetScaleBaseFactor(su_in);
    if (unitFactor == scuf_mft) SetScaleBaseFactor(su_m);
    if (unitFactor == scuf_cmft || unitFactor == scuf_inft || unitFactor == scuf_mft)
      SetScaleFactor(ScaleFactor() * kFeetInCentimetres);
    // Marks the migration as done. Without it the next pass would multiply again: a factor of 1
    // would go to 30.48 and then to about 929.
    SetScaleUnitFactor(scuf_ignore);
  }
  // Runs on each pass, migrated or not. A base of metres or feet leaves the symbol empty, which
  // GetGraphicOutScaleUCS treats like centimetre paper.
  const TScaleUnit base = ScaleBaseFactor();
  SetScalePaperUnitSymbol(base == su_cm ? "cm" : base == su_in ? "in" : "");
}

void TGClass_ScaleParams::AssignRuntime(const TG_Varnik& source) {
  TG_Varnik::AssignRuntime(source);
  // A source of another class leaves the factor as it is.
  if (const auto* scale = dynamic_cast<const TGClass_ScaleParams*>(&source)) FAngleFactor = scale->FAngleFactor;
}

void TGClass_ScaleParams::InitHelp() {
  TG_Varnik::InitHelp();
  // The node exists just between InitRuntime and FreeRuntime. It gets the help page of the scale
  // parameters in place of the 7402 it is registered with.
  if (FAngleOptions) FAngleOptions->FHelpClassID = kScaleParamsHelpID;
}

std::string TGClass_ScaleParams::GetUserClassName() const { return GetResourceText(kMsgScale); }

void TGClass_ScaleParams::TreeViewUI_CreateChildNodes() {
  // While compare information is present, the inclination node stays out of the tree.
  if (Compare_CompareInfo() == nullptr) TreeViewUI_AddChildClass(FAngleOptions.get());
}

std::string TGClass_ScaleParams::ScaleUnitFactorName() const {
  // The byte comes from storage, so an index past the table gives an empty name.
  const auto index = static_cast<std::size_t>(ScaleUnitFactor());
  return index < kScaleUnitFactorNames.size() ? kScaleUnitFactorNames[index] : "";
}

std::string TGClass_ScaleParams::ScaleBaseFactorName() const {
  return std::string(varnik::ScaleUnitSymbol(ScaleBaseFactor()));
}

// Zero and negative factors count as unused, which keeps RangeFinalTo from dividing by zero or
// turning the range round.
bool TGClass_ScaleParams::UseFactor() const {
  const double factor = ScaleFactor();
  return factor != 1.0 && factor > 0.0;
}

// Scale 100 gives 100 / 1 / 10000 = 0.01 on a centimetre base and 0.0001 on a metre base. With a
// factor of 30.48 on centimetres it is 0.3048. A base byte outside the table counts as
// centimetres.
double TGClass_ScaleParams::GraphicOutScale() const {
  const auto base = static_cast<std::size_t>(ScaleBaseFactor());
  const double centimetres = base < kCentimetresPerUnit.size() ? kCentimetresPerUnit[base] : 1.0;
  const double scale = UseFactor() ? Scale() * ScaleFactor() : Scale();
  return scale / centimetres / 10000;
}

// Scale 100 with depths in metres gives 0.01, and 0.00393701 on inch paper. Where the catalogue
// takes a foot as 0.3048 m, the same scale gives about 0.0328.
double TGClass_ScaleParams::GetGraphicOutScaleUCS(std::string_view ADepthUnitSymbol) const {
  const double outScale = Scale() / MetresPerUnit(ADepthUnitSymbol) / 10000;
  return ScalePaperUnitSymbol() == "in" ? outScale * kInchesPerCentimetre : outScale;
}

double TGClass_ScaleParams::InMetres(double AValue) const {
  const std::string unit = ScaleUnitSymbol();
  double metres = AValue;
  // On failure the input is returned and not the local variable, so nothing a failed Convert may
  // have written gets out.
  if (unit == "m" || !UnitCatalogue().Convert(unit, "m", AValue, metres)) return AValue;
  return metres;
}

double TGClass_ScaleParams::GetUCSUserBreakBy(std::string_view) const { return InMetres(UserBreakBy()); }

double TGClass_ScaleParams::RangeFinalFrom() const { return InMetres(RangeFrom()); }

// With a factor of 2 an end of 30 m becomes 15 m. The conversion to metres comes first; the factor
// is a plain ratio.
double TGClass_ScaleParams::RangeFinalTo() const {
  const double rangeTo = InMetres(RangeTo());
  return UseFactor() ? rangeTo / ScaleFactor() : rangeTo;
}

void ProvideScaleParamsClasses() {
  ProvideVarnikClass(kScaleParamsClassID, TGClass_ScaleParams::StaticVarnikClass(),
                     {.ImageIndex = 5, .HelpClassID = 3035});
  ProvideVarnikClass(kScaleParamsAngleClassID, TGClass_ScaleParamsAngle::StaticVarnikClass(),
                     {.ImageIndex = 399, .HelpClassID = 7402});
  // The numbers have to match the Ident enum of the class, 1 to 20. Flags are created as byte
  // items in InitProperties but named as booleans here.
  RegisterVarnikAttributes(TGClass_ScaleParams::StaticVarnikClass(),
                           {{1, "Scale", "TG_PropertyWord32"},
                            {2, "AutoScale", "TG_PropertyBoolean"},
                            {3, "FitToPage", "TG_PropertyBoolean"},
                            {4, "ScaleField", "TG_PropertyString"},
                            {5, "RangeFrom", "TG_PropertyReal"},
                            {6, "RangeTo", "TG_PropertyReal"},
                            {7, "AutoRange", "TG_PropertyBoolean"},
                            {8, "UserBreak", "TG_PropertyBoolean"},
                            {9, "UserBreakBy", "TG_PropertyReal"},
                            {10, "AutoBreak", "TG_PropertyBoolean"},
                            {11, "AngleField", "TG_PropertyString"},
                            {12, "UseAngleInGraphic", "TG_PropertyBoolean"},
                            {13, "AngleNullHorizontal", "TG_PropertyBoolean"},
                            {14, "StartOnDataSequence", "TG_PropertyBoolean"},
                            {15, "MoveNullBase", "TG_PropertyBoolean"},
                            {16, "ScaleFactor", "TG_PropertyReal"},
                            {17, "ScaleUnitFactor", "TG_PropertyByte"},
                            {18, "ScaleBaseFactor", "TG_PropertyByte"},
                            {19, "ScalePaperUnitSymbol", "TG_PropertyString"},
                            {20, "ScaleUnitSymbol", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_ScaleParamsAngle::StaticVarnikClass(), {});
}

}  // namespace varnik
