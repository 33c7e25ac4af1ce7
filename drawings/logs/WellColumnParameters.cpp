// The well column's settings: declarations with their defaults, the horizontal scale's width
// arithmetic, the text columns' tables and the piezometer look-up.
#include "drawings/logs/WellColumnParameters.h"

#include <exception>

#include "catalogues/units/UnitCatalogue.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SignRegistries.h"
#include "drawings/logs/DrawWellElements.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// The columns' names by their item numbers 3 to 7; any other is the filter column's.
constexpr std::uint16_t kMsgColumnNames[] = {1132, 1133, 1134, 1135, 1136};
// Runs parallel to kMsgColumnNames. TGClass_Well::InitHelp indexes it with the column's item
// number less the first one and without a range test, so a further column needs an entry here too.
constexpr std::int32_t kColumnHelpIDs[] = {1345, 1351, 1352, 1353, 1354};

constexpr std::int32_t kScaleParamsHelpID = 1333, kWellHorScaleHelpID = 1335,
                       kWellSourceOptionsHelpID = 1337, kWellGraphicOptionsHelpID = 1338, kWellTextHelpID = 1341,
                       kWellGraphicLinesHelpID = 1343, kTextTicksHelpID = 1355, kPiezometersHelpID = 1357,
                       kPiezometerHelpID = 1359;

// The width formula shared by the current and the saved values.
std::int32_t WidthOf(std::int32_t AMaxDiameter, std::uint16_t AScale, std::int16_t APercent, bool AUseConstant,
                     std::uint16_t AConstant) {
  // A constant width wins over everything else, and the diameter is then ignored.
  if (AUseConstant) return AConstant;
  // The scale is unsigned, so this catches 0 alone, which would otherwise be a division by zero
  // below.
  if (AScale < 1) return 10;
  // The scale is stored in tenths and the percentage widens the diameter: a diameter of 300 with
  // 20 percent at scale 25 gives 300 * 1.2 / 2.5 = 144. An exact half is rounded to the even
  // neighbour.
  return RoundHalfEvenInt32(AMaxDiameter * (APercent / 100.0 + 1) / (AScale / 10.0));
}

}  // namespace

// ---- Horizontal scale ----

VARNIK_CLASS_DEFINE(TGClass_WellHorScale, TG_Varnik, "TGClass_WellHorScale")

void TGClass_WellHorScale::InitProperties() {
  // A default is written only where InitProperty returns true, a pattern that all the settings
  // classes here follow. A scale of 10 stands for a divisor of 1.0, one diameter unit per paper
  // unit.
  if (InitProperty<TG_PropertyWord16>(ScaleIdent)) SetScale(10);
  InitProperty<TG_PropertyByte>(UseConstantWideIdent);
  if (InitProperty<TG_PropertyWord16>(ConstantWideIdent)) SetConstantWide(100);
  InitProperty<TG_PropertyInt16>(BoreHolePercentIdent);
  if (InitProperty<TG_PropertyInt16>(LastGraphicWidthIdent)) SetLastGraphicWidth(-1);
  InitProperty<TG_PropertyByte>(UseCenterAxisIdent);
}

// Carries the saved values along with a copy, so that ParamsChanged and CalculatePreviousWidth
// answer for the copy as they do for its source. A source of another class leaves them untouched.
void TGClass_WellHorScale::AssignRuntime(const TG_Varnik& source) {
  if (const auto* scale = dynamic_cast<const TGClass_WellHorScale*>(&source)) {
    FOldScale = scale->FOldScale;
    FOldUseConstantWide = scale->FOldUseConstantWide;
    FOldConstantWide = scale->FOldConstantWide;
    FOldBoreHolePercent = scale->FOldBoreHolePercent;
  }
}

std::string TGClass_WellHorScale::GetUserClassName() const { return GetResourceText(kMsgHorizontalScale); }

// The factor by which the borehole is drawn wider: 0 percent gives 1, 20 percent gives 1.2.
// WidthOf applies the same term, and the two must stay in step or the drawing no longer fits the
// calculated width.
double TGClass_WellHorScale::GetBlFactor() const { return BoreHolePercent() / 100.0 + 1; }

// Returns the diameter units per paper unit, taking the stored tenths as millimetres: scale 25
// gives 2.5 for "mm" and 0.25 for centimetres once converted. A scale of 0 gives 0 here, unlike in
// WidthOf, so a caller that divides by the result has to handle it.
double TGClass_WellHorScale::GetOutHorScaleUCS(std::string_view AUnitsymbol) const {
  double result = Scale() / 10.0;
  if (AUnitsymbol != "mm") {
    // The converted value is taken over only if Convert reports success. With no unit catalogue,
    // or a unit it cannot convert, the millimetre figure is returned unchanged.
    double converted = result;
    if (const TGClass_GUnitSystem* units = GlobalUnitCatalogue();
        units != nullptr && units->Convert("mm", AUnitsymbol, result, converted)) {
      result = converted;
    }
  }
  return result;
}

std::int32_t TGClass_WellHorScale::CalculateCurrentWidth(std::int32_t AMaxDiameter) const {
  return WidthOf(AMaxDiameter, Scale(), BoreHolePercent(), UseConstantWide(), ConstantWide());
}

// The width by the values of the last SaveParams, for comparison with CalculateCurrentWidth at the
// same diameter. It has to be asked before SaveParams is called again, which overwrites those
// values.
std::int32_t TGClass_WellHorScale::CalculatePreviousWidth(std::int32_t AMaxDiameter) const {
  return WidthOf(AMaxDiameter, FOldScale, FOldBoreHolePercent, FOldUseConstantWide, FOldConstantWide);
}

// Makes the present settings the reference: directly afterwards ParamsChanged is false and both
// width calculations agree for the same diameter.
void TGClass_WellHorScale::SaveParams() {
  FOldScale = Scale();
  FOldUseConstantWide = UseConstantWide();
  FOldConstantWide = ConstantWide();
  FOldBoreHolePercent = BoreHolePercent();
}

// Compares exactly the four values that enter the width formula; the centre axis switch and the
// last graphic width do not count. It reports changed settings, not a changed width: a new
// constant width counts even while UseConstantWide is off.
bool TGClass_WellHorScale::ParamsChanged() const {
  return FOldScale != Scale() || FOldUseConstantWide != UseConstantWide() || FOldConstantWide != ConstantWide() ||
         FOldBoreHolePercent != BoreHolePercent();
}

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_WellSourceOptions, TG_Varnik, "TGClass_WellSourceOptions")

void TGClass_WellSourceOptions::InitProperties() {
  InitProperty<TG_PropertyString>(WellSource_VersionNameIdent);
  // The object index starts at 1, so a new column refers to an object of the frame without further
  // input.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  InitProperty<TG_PropertyInt32>(WellSource_IntvIdent);
  InitProperty<TG_PropertyByte>(WellSource_UseForCOMIdent);
}

std::string TGClass_WellSourceOptions::GetUserClassName() const { return GetResourceText(kMsgDataSource); }

// ---- Lines ----

VARNIK_CLASS_DEFINE(TGClass_WellGraphicLines, TG_Varnik, "TGClass_WellGraphicLines")

void TGClass_WellGraphicLines::InitProperties() {
  // The three lines are child classes with settings of their own, so changing the casing line
  // leaves the borehole and centre lines alone.
  InitVarnikClass<TGClass_Line>(BoreholeLineOptionsIdent);
  InitVarnikClass<TGClass_Line>(CasingLineOptionsIdent);
  InitVarnikClass<TGClass_Line>(CenterLineOptionsIdent);
  InitProperty<TG_PropertyByte>(DrawCenterLineIdent);
}

std::string TGClass_WellGraphicLines::GetUserClassName() const { return GetResourceText(kMsgLineTypes); }

// Like the two getters below, this hands out the child itself and not a copy: a style set through
// the pointer changes the settings. The result can be null, and the drawing tests for it.
TGClass_Line* TGClass_WellGraphicLines::BoreholeLineOptions() const {
  return ChildAs<TGClass_Line>(*this, BoreholeLineOptionsIdent);
}
TGClass_Line* TGClass_WellGraphicLines::CasingLineOptions() const {
  return ChildAs<TGClass_Line>(*this, CasingLineOptionsIdent);
}
TGClass_Line* TGClass_WellGraphicLines::CenterLineOptions() const {
  return ChildAs<TGClass_Line>(*this, CenterLineOptionsIdent);
}

// ---- Graphic options ----

VARNIK_CLASS_DEFINE(TGClass_WellGraphicOptions, TG_Varnik, "TGClass_WellGraphicOptions")

void TGClass_WellGraphicOptions::InitProperties() {
  // WellTRC selects the symbol table, both when the libraries are loaded in
  // TGClass_Well::LoadSgnSymTabs and when the page is drawn.
  InitProperty<TG_PropertyByte>(WellTRCIdent);
  if (InitProperty<TG_PropertyByte>(DrawColorsIdent)) SetDrawColors(true);
  InitProperty<TG_PropertyByte>(SignPenWidthIdent);
  InitProperty<TG_PropertyByte>(DrawWallThicknessIdent);
  if (InitProperty<TG_PropertyByte>(DrawBackfillIdent)) SetDrawBackfill(true);
  if (InitProperty<TG_PropertyByte>(DrawSpecialCasingIdent)) SetDrawSpecialCasing(true);
  if (InitProperty<TG_PropertyInt32>(WallColorIdent)) SetWallColor(kDefaultWallColor);
  // The lines are a nested class, so a caller reaches them in two steps and has to test both the
  // options and Lines() for null.
  InitVarnikClass<TGClass_WellGraphicLines>(LinesIdent);
  if (InitProperty<TG_PropertyByte>(DrawCasingIdent)) SetDrawCasing(true);
  if (InitProperty<TG_PropertyByte>(DrawBoreholeIdent)) SetDrawBorehole(true);
  InitProperty<TG_PropertyByte>(UseBLCODEIdent);
}

std::string TGClass_WellGraphicOptions::GetUserClassName() const { return GetResourceText(kMsgGraphicProperties); }

TGClass_WellGraphicLines* TGClass_WellGraphicOptions::Lines() const {
  return ChildAs<TGClass_WellGraphicLines>(*this, LinesIdent);
}

// ---- Text options ----

VARNIK_CLASS_DEFINE(TGClass_WellTextOptions, TG_Varnik, "TGClass_WellTextOptions")

void TGClass_WellTextOptions::InitProperties() {
  InitProperty<TG_PropertyByte>(TextTRCIdent);
  // Depth marks and data texts are both on by default. DrawData is the main switch for the text
  // columns: with it off, DataTextOn is false whatever the single columns say.
  if (InitProperty<TG_PropertyByte>(DrawDepthIdent)) SetDrawDepth(true);
  InitProperty<TG_PropertyByte>(AbsoluteDepthIdent);
  if (InitProperty<TG_PropertyByte>(DrawDataIdent)) SetDrawData(true);
  InitProperty<TG_PropertyByte>(UseObjectAngleIdent);
  InitProperty<TG_PropertyByte>(DepthAlignIdent);
}

// ---- One text column ----

VARNIK_CLASS_DEFINE(TGClass_WellTableText, TG_Varnik, "TGClass_WellTableText")

void TGClass_WellTableText::InitProperties() {
  // A new column is switched on, but UseText also asks for a macro, so the switch alone does not
  // make it produce text.
  if (InitProperty<TG_PropertyByte>(DrawTextIdent)) SetDrawText(true);
  InitProperty<TG_PropertyByte>(TextTypeIdent);
  InitProperty<TG_PropertyString>(TextMacroIdent);
  InitProperty<TG_PropertyByte>(TickAlignIdent);
}

// The item number counts only under a TGClass_WellText. The same class held by another parent
// could carry a number between the first and last column by chance, so it gets 0, the mark for no
// column.
std::int32_t TGClass_WellTableText::ColumnIdent() const {
  if (dynamic_cast<const TGClass_WellText*>(ParentVarnik) == nullptr) return 0;
  const std::int32_t ident = Ident();
  return ident >= TGClass_WellText::kFirstColumnIdent && ident <= TGClass_WellText::kLastColumnIdent ? ident : 0;
}

std::string TGClass_WellTableText::GetUserClassName() const {
  const std::int32_t ident = Ident();
  // Tests the number alone and not the parent, unlike ColumnIdent. The last column may be left out
  // of the range because the fallback index 4 is its name anyway: item 5 gives index 2, item 7 and
  // any unknown item give index 4.
  const bool named = ident >= TGClass_WellText::kFirstColumnIdent && ident < TGClass_WellText::kLastColumnIdent;
  return GetResourceText(kMsgColumnNames[named ? ident - TGClass_WellText::kFirstColumnIdent : 4]);
}

TG_Varnik* TGClass_WellTableText::GetFrameInfoHandler() { return GetParentGraphicElementar(); }

// Table types lie one above the column numbers: column 3 reads table 4 and column 7 reads table 8.
// A text that is no column gets 0 and must not be moved up to 1, hence the separate case.
std::uint8_t TGClass_WellTableText::TabType() const {
  const std::int32_t ident = ColumnIdent();
  // Borehole, back fill, well design, special installations, filters.
  return ident == 0 ? 0 : static_cast<std::uint8_t>(ident + 1);
}

// Stricter than the test in DataTextOn, which looks at DrawText alone: a column without a macro
// still counts there but is not used here.
bool TGClass_WellTableText::UseText() const { return DrawText() && !TextMacro().empty(); }

// ---- Texts ----

VARNIK_CLASS_DEFINE(TGClass_WellText, TG_Varnik, "TGClass_WellText")

void TGClass_WellText::InitProperties() {
  InitVarnikClass<TGClass_WellTextOptions>(WellTextOptionsIdent);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  // The columns take consecutive item numbers. The loops here and in AfterInitProperties,
  // DataTextOn and InitHelp, as well as the name and help tables, rely on that.
  for (std::int32_t ident = kFirstColumnIdent; ident <= kLastColumnIdent; ++ident)
    InitVarnikClass<TGClass_WellTableText>(ident);
  InitVarnikClass<TGClass_Line>(TextTicksIdent);
}

// Runs the font's Cyrillic check on the macro of each column, since all five share this one font.
// The base class goes first, and without a font there is nothing to check against.
void TGClass_WellText::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  const TGClass_Font* font = Schriftart();
  if (font == nullptr) return;
  for (std::int32_t ident = kFirstColumnIdent; ident <= kLastColumnIdent; ++ident)
    if (TGClass_WellTableText* column = Column(ident)) font->CheckCyrillicProperty(*column, TGClass_WellTableText::TextMacroIdent);
}

std::string TGClass_WellText::GetUserClassName() const { return GetResourceText(kMsgTextCaption); }

TGClass_WellTextOptions* TGClass_WellText::WellTextOptions() const {
  return ChildAs<TGClass_WellTextOptions>(*this, WellTextOptionsIdent);
}

TGClass_Font* TGClass_WellText::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

TGClass_WellTableText* TGClass_WellText::Column(std::int32_t AIdent) const {
  // Keeps the item numbers of the options, font and ticks from being looked up as columns; a
  // number outside the range gives null.
  if (AIdent < kFirstColumnIdent || AIdent > kLastColumnIdent) return nullptr;
  return ChildAs<TGClass_WellTableText>(*this, AIdent);
}

TGClass_Line* TGClass_WellText::TextTicks() const { return ChildAs<TGClass_Line>(*this, TextTicksIdent); }

// True as soon as one column is switched on while DrawData is set. Missing options count as off,
// and a missing column is passed over.
bool TGClass_WellText::DataTextOn() const {
  const TGClass_WellTextOptions* options = WellTextOptions();
  if (options == nullptr || !options->DrawData()) return false;
  for (std::int32_t ident = kFirstColumnIdent; ident <= kLastColumnIdent; ++ident)
    if (const TGClass_WellTableText* column = Column(ident); column != nullptr && column->DrawText()) return true;
  return false;
}

// ---- Piezometers ----

VARNIK_CLASS_DEFINE(TGClass_Piezometer, TG_Varnik, "TGClass_Piezometer")

void TGClass_Piezometer::InitProperties() {
  // Each piezometer is drawn until it is switched off, and HidePiezometer reads this switch.
  if (InitProperty<TG_PropertyByte>(DrawPiezometerIdent)) SetDrawPiezometer(true);
  InitProperty<TG_PropertyInt16>(PiezometerOffsetIdent);
}

std::string TGClass_Piezometer::GetUserClassName() const {
  // The number shown is one less than the item number, so item 2 appears as number 1.
  return GetResourceText(kMsgPiezometerNumber) + " " + std::to_string(Ident() - 1);
}

VARNIK_CLASS_DEFINE(TGClass_Piezometers, TG_Varnik, "TGClass_Piezometers")

void TGClass_Piezometers::InitProperties() {
  if (InitProperty<TG_PropertyByte>(AutoOffsetsIdent)) SetAutoOffsets(true);
  // Consecutive item numbers again: Piezometer() works out the child from the index by adding to
  // Piezometer1Ident.
  for (std::int32_t i = 0; i < kPiezometerCount; ++i) InitVarnikClass<TGClass_Piezometer>(Piezometer1Ident + i);
}

std::string TGClass_Piezometers::GetUserClassName() const { return GetResourceText(kMsgPiezometers); }

// The index counts from 1. Whatever lies outside 1 to kPiezometerCount - 1, including 0 and
// negative values, leads to the last piezometer, so the look-up never leaves the range of children
// but can answer for a different index than the one asked for.
TGClass_Piezometer* TGClass_Piezometers::Piezometer(std::int32_t Index) const {
  const std::int32_t number = Index >= 1 && Index <= kPiezometerCount - 1 ? Index : kPiezometerCount;
  return ChildAs<TGClass_Piezometer>(*this, Piezometer1Ident + number - 1);
}

bool TGClass_Piezometers::HidePiezometer(std::int32_t Index) const {
  // Must come before the look-up, which would map a number above the count to the last piezometer
  // and hide the string along with it. An index of 0 or below is not caught and follows the last
  // one's switch.
  if (Index > kPiezometerCount) return false;
  const TGClass_Piezometer* piezometer = Piezometer(Index);
  // A piezometer that is missing counts as visible.
  return piezometer != nullptr && !piezometer->DrawPiezometer();
}

// ---- The root ----

VARNIK_CLASS_DEFINE(TGClass_Well, TG_Varnik, "TGClass_Well")

void TGClass_Well::InitProperties() {
  InitVarnikClass<TGClass_WellHorScale>(WellHorScaleIdent);
  InitVarnikClass<TGClass_WellSourceOptions>(WellSourceOptionsIdent);
  InitVarnikClass<TGClass_WellGraphicOptions>(WellGraphicOptionsIdent);
  InitVarnikClass<TGClass_WellText>(WellTextIdent);
  InitVarnikClass<TGClass_Piezometers>(PiezometersIdent);
}

// Gives each settings node its help topic. The options and the text are tested first because their
// children are reached through them. The font has no topic of its own and shares that of the
// texts.
void TGClass_Well::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(WellHorScale(), kWellHorScaleHelpID);
  SetHelpClassIDOf(WellSourceOptions(), kWellSourceOptionsHelpID);
  if (TGClass_WellGraphicOptions* options = WellGraphicOptions()) {
    SetHelpClassIDOf(options, kWellGraphicOptionsHelpID);
    SetHelpClassIDOf(options->Lines(), kWellGraphicLinesHelpID);
  }
  if (TGClass_WellText* text = WellText()) {
    SetHelpClassIDOf(text, kWellTextHelpID);
    SetHelpClassIDOf(text->Schriftart(), kWellTextHelpID);
    for (std::int32_t ident = TGClass_WellText::kFirstColumnIdent; ident <= TGClass_WellText::kLastColumnIdent; ++ident)
      SetHelpClassIDOf(text->Column(ident), kColumnHelpIDs[ident - TGClass_WellText::kFirstColumnIdent]);
    SetHelpClassIDOf(text->TextTicks(), kTextTicksHelpID);
  }
  SetHelpClassIDOf(Piezometers(), kPiezometersHelpID);
}

std::string TGClass_Well::GetUserClassName() const { return GetResourceText(kMsgProperties); }

void TGClass_Well::TreeViewUI_CreateChildNodes() {
  // Inside a graphic the frame's scale parameters come first, when the frame holds them as a
  // class of its own.
  if (auto* element = dynamic_cast<TGClass_GraphicElementar*>(GetParentGraphicElementar())) {
    if (auto* scaleParams = dynamic_cast<TG_Varnik*>(element->INFO_GetScaleParams())) {
      scaleParams->FHelpClassID = kScaleParamsHelpID;
      TreeViewUI_AddChildNode(scaleParams, nullptr);
    }
  }
  // The order of this list is the order in the tree. The casts give the entries one common type,
  // which the braced list needs, and a child that is null is skipped.
  for (TG_Varnik* child : {static_cast<TG_Varnik*>(WellHorScale()), static_cast<TG_Varnik*>(WellSourceOptions()),
                           static_cast<TG_Varnik*>(WellGraphicOptions()), static_cast<TG_Varnik*>(WellText()),
                           static_cast<TG_Varnik*>(Piezometers())}) {
    if (child != nullptr) TreeViewUI_AddChildClass(child);
  }
}

TGClass_WellHorScale* TGClass_Well::WellHorScale() const {
  return ChildAs<TGClass_WellHorScale>(*this, WellHorScaleIdent);
}
TGClass_WellSourceOptions* TGClass_Well::WellSourceOptions() const {
  return ChildAs<TGClass_WellSourceOptions>(*this, WellSourceOptionsIdent);
}
TGClass_WellGraphicOptions* TGClass_Well::WellGraphicOptions() const {
  return ChildAs<TGClass_WellGraphicOptions>(*this, WellGraphicOptionsIdent);
}
TGClass_WellText* TGClass_Well::WellText() const { return ChildAs<TGClass_WellText>(*this, WellTextIdent); }
TGClass_Piezometers* TGClass_Well::Piezometers() const {
  return ChildAs<TGClass_Piezometers>(*this, PiezometersIdent);
}

// Loads the sign and the symbol library that belong to the well's translation type. Without
// options or translation types there are no table names to load by, so nothing happens.
void TGClass_Well::LoadSgnSymTabs() const {
  const TGClass_WellGraphicOptions* options = WellGraphicOptions();
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  if (options == nullptr || types == nullptr) return;
  const std::int32_t translationType = options->WellTRC();
  // Each library has a try block of its own, so a sign library that fails to load does not keep
  // the symbols from loading. Neither failure reaches the caller.
  try {
    if (ISignRegistry* signs = SignRegistry()) signs->LoadSignLib(types->GetSignTable(translationType), true);
  } catch (const std::exception&) {
  }
  try {
    if (ISymbolRegistry* symbols = SymbolRegistry()) symbols->LoadSymbolLib(types->GetSymbTable(translationType), true);
  } catch (const std::exception&) {
  }
}

// Ties the class numbers to the settings classes along with their tree images. Most help topics
// are set for each object by TGClass_Well::InitHelp; the single piezometers get theirs here,
// because InitHelp goes no deeper than their container.
void ProvideWellColumnParameterClasses() {
  ProvideVarnikClass(kWellClassID, TGClass_Well::StaticVarnikClass(), {.ImageIndex = 33, .HelpClassID = 1330});
  ProvideVarnikClass(kWellHorScaleClassID, TGClass_WellHorScale::StaticVarnikClass(), {.ImageIndex = 80});
  ProvideVarnikClass(kWellSourceOptionsClassID, TGClass_WellSourceOptions::StaticVarnikClass(), {.ImageIndex = 25});
  ProvideVarnikClass(kWellGraphicOptionsClassID, TGClass_WellGraphicOptions::StaticVarnikClass(), {.ImageIndex = 70});
  ProvideVarnikClass(kWellTextOptionsClassID, TGClass_WellTextOptions::StaticVarnikClass());
  ProvideVarnikClass(kWellTableTextClassID, TGClass_WellTableText::StaticVarnikClass(), {.ImageIndex = 34});
  ProvideVarnikClass(kWellTextClassID, TGClass_WellText::StaticVarnikClass(), {.ImageIndex = 21});
  ProvideVarnikClass(kPiezometerClassID, TGClass_Piezometer::StaticVarnikClass(),
                     {.ImageIndex = 81, .HelpClassID = kPiezometerHelpID});
  ProvideVarnikClass(kPiezometersClassID, TGClass_Piezometers::StaticVarnikClass(), {.ImageIndex = 82});
  ProvideVarnikClass(kWellGraphicLinesClassID, TGClass_WellGraphicLines::StaticVarnikClass(), {.ImageIndex = 31});
}

}  // namespace varnik
