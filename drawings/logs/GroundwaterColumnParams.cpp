// The ground-water column's settings: declarations with their defaults, help topics and the
// text options' font paste. Defaults apply to new items only: a stored tree keeps its values.
#include "drawings/logs/GroundwaterColumnParams.h"

#include "core/model/ChildLookup.h"
#include "core/model/Clipboard.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Declares the settings tree that the ground-water column reads: one TGClass_GWater node with a
// data source, text options and graphic options below it. Each InitProperties creates the items
// and gives new ones their defaults, while the accessors look children up by ident and cast them.
// Help topics are handed down from the top node to its three children. The registration at the end
// describes the same items by number and name, so both places have to change together.
constexpr std::int32_t kSymbolsHelpID = 37,
                       kTicksHelpID = 45, kGWaterHelpID = 62;

// A boolean item and its default for a new tree.
void InitBoolean(TG_Varnik& AObject, std::int32_t AIdent, bool ADefault) {
  // The default is written only if InitProperty reports success, which keeps a value that is
  // already in the tree.
  if (AObject.InitProperty<TG_PropertyByte>(AIdent)) AObject.SetPVBoolean(AIdent, ADefault);
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GWaterSource, TG_Varnik, "TGClass_GWaterSource")

void TGClass_GWaterSource::InitProperties() {
  // No default is set; the column passes an unset source on as an empty description to
  // GetFinalLogDataSourceDesc.
  InitProperty<TG_PropertyString>(DataSourceIdent);
  // Numbers count from 1 here, so the default means the first object of the frame;
  // DATA_ObjectIndex subtracts the one.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
}

VARNIK_CLASS_DEFINE(TGClass_GWaterTextOptions, TG_Varnik, "TGClass_GWaterTextOptions")

void TGClass_GWaterTextOptions::InitProperties() {
  InitBoolean(*this, DrawDepthIdent, true);
  InitBoolean(*this, AbsoluteDepthIdent, false);
  // With two decimals a depth of 3.5 is written as 3.50, which also sets the length measured for
  // the column width.
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
  InitBoolean(*this, DrawDataIdent, true);
  InitBoolean(*this, DrawDataExtIdent, false);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  InitBoolean(*this, UseObjectAngleIdent, false);
}

TGClass_Font* TGClass_GWaterTextOptions::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

void TGClass_GWaterTextOptions::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                 TTG_ClipboardInfo& clipboardInfo) const {
  GetFontPasteInfo(*this, clipboardClass, clipboardInfo);
}

void TGClass_GWaterTextOptions::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  // The current font goes along as the target for a pasted font, so the options can take one
  // without the user opening the font node.
  PasteFontOrClass(*this, Schriftart(), clipClass, insertOption);
}

VARNIK_CLASS_DEFINE(TGClass_GWaterGraphicOptions, TG_Varnik, "TGClass_GWaterGraphicOptions")

void TGClass_GWaterGraphicOptions::InitProperties() {
  InitBoolean(*this, DrawTicksIdent, true);
  // With this on, the column widens itself to fit marks and texts during calculation but does not
  // become narrower.
  InitBoolean(*this, AutoXWideIdent, true);
  // Symbols and Ticks must both exist even when their drawing is switched off: DrawPage gives up
  // if either is null.
  InitVarnikClass<TGClass_Line>(SymbolsIdent);
  InitVarnikClass<TGClass_Line>(TicksIdent);
  InitBoolean(*this, DrawSymbolIdent, true);
  InitBoolean(*this, DrawToLeftIdent, true);
  InitBoolean(*this, SymbolColorFromDictionaryIdent, false);
  InitBoolean(*this, TickColorFromDictionaryIdent, false);
  InitBoolean(*this, TextColorFromDictionaryIdent, false);
  // Left without an explicit default. The column reads 0 as no choice made and falls back to the
  // detected type, then to the object's language.
  InitProperty<TG_PropertyByte>(LanguageIdent);
  InitBoolean(*this, ShowInLegendIdent, true);
}

void TGClass_GWaterGraphicOptions::InitHelp() {
  TG_Varnik::InitHelp();
  // Both children are of class TGClass_Line, so their class cannot tell the topics apart; each
  // instance gets its own.
  SetHelpClassIDOf(Symbols(), kSymbolsHelpID);
  SetHelpClassIDOf(Ticks(), kTicksHelpID);
}

TGClass_Line* TGClass_GWaterGraphicOptions::Symbols() const { return ChildAs<TGClass_Line>(*this, SymbolsIdent); }
TGClass_Line* TGClass_GWaterGraphicOptions::Ticks() const { return ChildAs<TGClass_Line>(*this, TicksIdent); }

VARNIK_CLASS_DEFINE(TGClass_GWater, TG_Varnik, "TGClass_GWater")

void TGClass_GWater::InitProperties() {
  InitVarnikClass<TGClass_GWaterSource>(GWaterDataSourceIdent);
  InitVarnikClass<TGClass_GWaterTextOptions>(TextOptionsIdent);
  InitVarnikClass<TGClass_GWaterGraphicOptions>(GraphicOptionsIdent);
}

void TGClass_GWater::InitHelp() {
  FHelpClassID = kGWaterHelpID;
  // Each child is called explicitly and may be null. Without the call on the graphic options,
  // their two lines would not receive their own topics.
  if (TGClass_GWaterSource* source = GWaterDataSource()) source->InitHelp();
  if (TGClass_GWaterTextOptions* text = TextOptions()) text->InitHelp();
  if (TGClass_GWaterGraphicOptions* graphic = GraphicOptions()) graphic->InitHelp();
}

TGClass_GWaterSource* TGClass_GWater::GWaterDataSource() const {
  // The result is null if the child does not exist or has another class, and the column's methods
  // test for that.
  return ChildAs<TGClass_GWaterSource>(*this, GWaterDataSourceIdent);
}
TGClass_GWaterTextOptions* TGClass_GWater::TextOptions() const {
  return ChildAs<TGClass_GWaterTextOptions>(*this, TextOptionsIdent);
}
TGClass_GWaterGraphicOptions* TGClass_GWater::GraphicOptions() const {
  return ChildAs<TGClass_GWaterGraphicOptions>(*this, GraphicOptionsIdent);
}

void ProvideGroundwaterColumnParamsClasses() {
  // Item numbers identify the entries, so a new setting needs a number of its own instead of
  // shifting the existing ones.
  ProvideLogParameterClass(277, TGClass_GWaterSource::StaticVarnikClass(),
                           {{1, "DataSource", "TG_PropertyString"}, {2, "MFrameObjIndex", "TG_PropertyWord16"}},
                           {.HelpClassID = 34});
  // Switches are declared as booleans although InitBoolean creates them as byte properties;
  // Decimals is a true number and is declared as a byte.
  ProvideLogParameterClass(276, TGClass_GWaterTextOptions::StaticVarnikClass(),
                           {{1, "DrawDepth", "TG_PropertyBoolean"}, {2, "AbsoluteDepth", "TG_PropertyBoolean"},
                            {3, "Decimals", "TG_PropertyByte"}, {4, "DrawData", "TG_PropertyBoolean"},
                            {5, "DrawDataExt", "TG_PropertyBoolean"}, {6, "Schriftart", "TGClass_Font"},
                            {7, "UseObjectAngle", "TG_PropertyBoolean"}}, {.HelpClassID = 35});
  // Language stays a byte because it holds a translation type such as 2, 4, 22 or 24, not a
  // switch.
  ProvideLogParameterClass(275, TGClass_GWaterGraphicOptions::StaticVarnikClass(),
                           {{1, "DrawTicks", "TG_PropertyBoolean"}, {2, "AutoXWide", "TG_PropertyBoolean"},
                            {3, "Symbols", "TGClass_Line"}, {4, "Ticks", "TGClass_Line"},
                            {5, "DrawSymbol", "TG_PropertyBoolean"}, {6, "DrawToLeft", "TG_PropertyBoolean"},
                            {7, "SymbolColorFromDictionary", "TG_PropertyBoolean"},
                            {8, "TickColorFromDictionary", "TG_PropertyBoolean"},
                            {9, "TextColorFromDictionary", "TG_PropertyBoolean"}, {10, "Language", "TG_PropertyByte"},
                            {11, "ShowInLegend", "TG_PropertyBoolean"}}, {.HelpClassID = 36});
  // Comes after the three classes it names as children. No help topic is given here; InitHelp sets
  // it on the object.
  ProvideLogParameterClass(278, TGClass_GWater::StaticVarnikClass(),
                           {{1, "GWaterDataSource", "TGClass_GWaterSource"},
                            {2, "TextOptions", "TGClass_GWaterTextOptions"},
                            {3, "GraphicOptions", "TGClass_GWaterGraphicOptions"}});
}

}  // namespace varnik
