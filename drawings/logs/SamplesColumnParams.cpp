// The samples column's parameter tree: items and defaults, the localised label macro, the
// font's character set, the editor nodes and help topics, and the sign tables of the samples.
#include "drawings/logs/SamplesColumnParams.h"

#include <exception>

#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/util/SignRegistries.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/Selectors.h"

namespace varnik {

namespace {

// Passed to GetParentClass by the label macro node to find the ancestor that answers for its
// frame.
constexpr std::uint16_t kGraphicElementID = 110;
// Starting rectangle size. Both are 16-bit to match the TG_PropertyWord16 items they are stored
// in.
constexpr std::uint16_t kDefaultRectangleWidth = 20, kDefaultRectangleHeight = 25;
constexpr std::uint8_t kAlignBottom = 3;

}  // namespace

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_SampleSourceOptions, TG_Varnik, "TGClass_SampleSourceOptions")

void TGClass_SampleSourceOptions::InitProperties() {
  // No setter follows the first four items, so they start with whatever a fresh property or child
  // holds. The setters below run only when InitProperty returns true; where it returns false, the
  // value already present stays untouched. Every InitProperties in this file follows this pattern.
  InitProperty<TG_PropertyString>(ProbenartenIdent);
  InitProperty<TG_PropertyByte>(ProbenartenExlIdent);
  InitProperty<TG_PropertyString>(ProbenartenFieldIdent);
  InitVarnikClass<TGClass_TableSelection>(SelectionIdent);
  // The object index starts at 1, not 0, so code that uses it must not take it for a zero-based
  // position.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  // The names of the fields holding a sample's begin and end are data, not constants: these two
  // are defaults that a stored parameter set can replace.
  if (InitProperty<TG_PropertyString>(SampleBeginFieldIdent)) SetSampleBeginField("INVZBEG");
  if (InitProperty<TG_PropertyString>(SampleEndFieldIdent)) SetSampleEndField("INVZEND");
}

// Child nodes are looked up by identifier on each call and no pointer is kept, so there is no
// cached member to refresh when a child is replaced. The other child getters work the same way.
TGClass_TableSelection* TGClass_SampleSourceOptions::Selection() const {
  return ChildAs<TGClass_TableSelection>(*this, SelectionIdent);
}

// ---- Graphic form ----

VARNIK_CLASS_DEFINE(TGClass_SampleGraphic, TG_Varnik, "TGClass_SampleGraphic")

void TGClass_SampleGraphic::InitProperties() {
  InitProperty<TG_PropertyByte>(SampleTRCIdent);
  // Colours, ticks and the legend entry start switched on. The interval flag and the interval
  // height flag get no default here, so a new flag of this kind needs its own setter call if it
  // must start as true.
  if (InitProperty<TG_PropertyByte>(DrawColorsIdent)) SetDrawColors(true);
  if (InitProperty<TG_PropertyByte>(DrawTicksIdent)) SetDrawTicks(true);
  InitProperty<TG_PropertyByte>(DrawIntervallIdent);
  // Width and height are decided separately. If both calls return true the rectangle becomes 20 by
  // 25; if only the height call does, the width keeps its value and the height becomes 25.
  if (InitProperty<TG_PropertyWord16>(RectangleWidthIdent)) SetRectangleWidth(kDefaultRectangleWidth);
  if (InitProperty<TG_PropertyWord16>(RectangleHeightIdent)) SetRectangleHeight(kDefaultRectangleHeight);
  InitProperty<TG_PropertyByte>(UseIntervallHeightIdent);
  InitProperty<TG_PropertyString>(SymbolFieldIdent);
  InitProperty<TG_PropertyByte>(SymbolPositionIdent);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
}

VARNIK_CLASS_DEFINE(TGClass_SampleGraphicOptions, TG_Varnik, "TGClass_SampleGraphicOptions")

void TGClass_SampleGraphicOptions::InitProperties() {
  // The plain settings sit one level down in their own node, beside three line styles of the same
  // class. The identifier alone tells the lines apart, so swapping two of them would swap the
  // styles without a compile error.
  InitVarnikClass<TGClass_SampleGraphic>(SampleGraphicIdent);
  InitVarnikClass<TGClass_Line>(SymbolLineIdent);
  InitVarnikClass<TGClass_Line>(BottomTickIdent);
  InitVarnikClass<TGClass_Line>(DepthTickIdent);
}

TGClass_SampleGraphic* TGClass_SampleGraphicOptions::SampleGraphic() const {
  return ChildAs<TGClass_SampleGraphic>(*this, SampleGraphicIdent);
}
TGClass_Line* TGClass_SampleGraphicOptions::SymbolLine() const { return ChildAs<TGClass_Line>(*this, SymbolLineIdent); }
TGClass_Line* TGClass_SampleGraphicOptions::BottomTick() const { return ChildAs<TGClass_Line>(*this, BottomTickIdent); }
TGClass_Line* TGClass_SampleGraphicOptions::DepthTick() const { return ChildAs<TGClass_Line>(*this, DepthTickIdent); }

// ---- Table form ----

VARNIK_CLASS_DEFINE(TGClass_SampleTable, TG_Varnik, "TGClass_SampleTable")

void TGClass_SampleTable::InitProperties() {
  InitVarnikClass<TGClass_Line>(BoundariesIdent);
  InitVarnikClass<TGClass_Line>(SidesIdent);
  InitVarnikClass<TGClass_Line>(TicksIdent);
}

TGClass_Line* TGClass_SampleTable::Boundaries() const { return ChildAs<TGClass_Line>(*this, BoundariesIdent); }
TGClass_Line* TGClass_SampleTable::Sides() const { return ChildAs<TGClass_Line>(*this, SidesIdent); }
TGClass_Line* TGClass_SampleTable::Ticks() const { return ChildAs<TGClass_Line>(*this, TicksIdent); }

VARNIK_CLASS_DEFINE(TGClass_SampleDrawType, TG_Varnik, "TGClass_SampleDrawType")

void TGClass_SampleDrawType::InitProperties() {
  InitProperty<TG_PropertyByte>(DrawTypeIdent);
  InitProperty<TG_PropertyByte>(AutoXWideIdent);
  // Both forms are created whatever the draw type is. Changing the draw type therefore needs no
  // new nodes, and the settings of the form not in use remain.
  InitVarnikClass<TGClass_SampleGraphicOptions>(SampleGraphicOptionsIdent);
  InitVarnikClass<TGClass_SampleTable>(SampleTableIdent);
}

// Offers just the branch that matches the current draw type. Any value other than dsmpdt_table
// falls to the graphic branch, so a new draw type appears there without a change here.
void TGClass_SampleDrawType::TreeViewUI_CreateChildNodes() {
  if (DrawType() == dsmpdt_table)
    TreeViewUI_AddChildClass(SampleTable());
  else
    TreeViewUI_AddChildClass(SampleGraphicOptions());
}

TGClass_SampleGraphicOptions* TGClass_SampleDrawType::SampleGraphicOptions() const {
  return ChildAs<TGClass_SampleGraphicOptions>(*this, SampleGraphicOptionsIdent);
}
TGClass_SampleTable* TGClass_SampleDrawType::SampleTable() const {
  return ChildAs<TGClass_SampleTable>(*this, SampleTableIdent);
}

// ---- Labels ----

VARNIK_CLASS_DEFINE(TGClass_SampleTextOptions, TG_Varnik, "TGClass_SampleTextOptions")

void TGClass_SampleTextOptions::InitProperties() {
  InitProperty<TG_PropertyByte>(TextTRCIdent);
  if (InitProperty<TG_PropertyByte>(DrawDataIdent)) SetDrawData(true);
  // Stores 3 as the alignment of a new label node; an alignment already present is kept.
  if (InitProperty<TG_PropertyByte>(TextAlignTRCIdent)) SetTextAlignTRC(kAlignBottom);
  InitProperty<TG_PropertyByte>(AllowOverlappingIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SampleTextMacro, TG_Varnik, "TGClass_SampleTextMacro")

void TGClass_SampleTextMacro::InitProperties() {
  InitProperty<TG_PropertyByte>(TextTypeIdent);
  InitProperty<TG_PropertyString>(TextMacroIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(TextMacro_LocalizeStringsIdent);
}

// Hands the plain macro to the localised strings once the base class has finished. It reads the
// raw property through GetPVString, since TextMacro() would already mix in the localised strings
// that are being filled.
void TGClass_SampleTextMacro::AfterInitProperties() {
  TLogParameterNode::AfterInitProperties();
  MigrateMacroToLocalized(GetPVString(TextMacroIdent), TextMacro_LocalizeStrings());
}

// The macro node does not answer frame queries itself but climbs to the ancestor with class number
// 110, so the answer depends on where the node hangs in the tree.
TG_Varnik* TGClass_SampleTextMacro::GetFrameInfoHandler() { return GetParentClass(kGraphicElementID); }

// The macro has two stores, the plain property and the localised strings, and LocalizedMacro picks
// the result from both. It can therefore differ from the raw property.
std::string TGClass_SampleTextMacro::TextMacro() const {
  return LocalizedMacro(GetPVString(TextMacroIdent), TextMacro_LocalizeStrings());
}

// Writes both stores so that a following TextMacro() does not meet an outdated one. The localised
// text is set for the current UI language alone; without a localised child the plain property is
// still written.
void TGClass_SampleTextMacro::SetTextMacro(std::string_view value) {
  SetPVString(TextMacroIdent, value);
  if (TGClass_LocalizeStrings* texts = TextMacro_LocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

TGClass_LocalizeStrings* TGClass_SampleTextMacro::TextMacro_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TextMacro_LocalizeStringsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SampleText, TG_Varnik, "TGClass_SampleText")

void TGClass_SampleText::InitProperties() {
  InitVarnikClass<TGClass_SampleTextOptions>(SampleTextOptionsIdent);
  InitVarnikClass<TGClass_SampleTextMacro>(SampleTextMacroIdent);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
}

// Needs the font and the macro node together, because the font is asked to check the macro's text
// property, which is named by node and identifier. If either child is missing the check is
// skipped.
void TGClass_SampleText::AfterInitProperties() {
  TLogParameterNode::AfterInitProperties();
  if (const TGClass_Font* font = Schriftart(); font != nullptr && SampleTextMacro() != nullptr)
    font->CheckCyrillicProperty(*SampleTextMacro(), TGClass_SampleTextMacro::TextMacroIdent);
}

TGClass_SampleTextOptions* TGClass_SampleText::SampleTextOptions() const {
  return ChildAs<TGClass_SampleTextOptions>(*this, SampleTextOptionsIdent);
}
TGClass_SampleTextMacro* TGClass_SampleText::SampleTextMacro() const {
  return ChildAs<TGClass_SampleTextMacro>(*this, SampleTextMacroIdent);
}
TGClass_Font* TGClass_SampleText::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

// ---- Root ----

VARNIK_CLASS_DEFINE(TGClass_Samples, TG_Varnik, "TGClass_Samples")

void TGClass_Samples::InitProperties() {
  InitVarnikClass<TGClass_SampleSourceOptions>(SampleSourceOptionsIdent);
  InitVarnikClass<TGClass_SampleDrawType>(SampleDrawTypeIdent);
  InitVarnikClass<TGClass_SampleText>(SampleTextIdent);
}

// Topics are set per instance from the root, because a class such as TGClass_Line serves several
// roles: the symbol line gets 1268, the bottom tick 1270 and the depth tick 1269. The base call
// comes first, so the numbers assigned here are written last.
void TGClass_Samples::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(SampleSourceOptions(), 1152);
  SetHelpClassIDOf(SampleDrawType(), 1162);
  SetHelpClassIDOf(SampleTable(), 1175);
  // The null test covers the direct write to FHelpClassID as well as the getters called on the
  // node; the text branch below is guarded for the same reason.
  if (TGClass_SampleGraphicOptions* options = SampleGraphicOptions()) {
    options->FHelpClassID = 1174;
    SetHelpClassIDOf(options->SymbolLine(), 1268);
    SetHelpClassIDOf(options->BottomTick(), 1270);
    SetHelpClassIDOf(options->DepthTick(), 1269);
  }
  if (TGClass_SampleText* text = SampleText()) {
    text->FHelpClassID = 1163;
    SetHelpClassIDOf(text->SampleTextMacro(), 1172);
    SetHelpClassIDOf(text->Schriftart(), 1154);
  }
}

// Adds the three main branches. The draw type node then chooses between graphic and table form in
// its own override.
void TGClass_Samples::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(SampleSourceOptions());
  TreeViewUI_AddChildClass(SampleDrawType());
  TreeViewUI_AddChildClass(SampleText());
}

TGClass_SampleSourceOptions* TGClass_Samples::SampleSourceOptions() const {
  return ChildAs<TGClass_SampleSourceOptions>(*this, SampleSourceOptionsIdent);
}
TGClass_SampleDrawType* TGClass_Samples::SampleDrawType() const {
  return ChildAs<TGClass_SampleDrawType>(*this, SampleDrawTypeIdent);
}
TGClass_SampleText* TGClass_Samples::SampleText() const { return ChildAs<TGClass_SampleText>(*this, SampleTextIdent); }

// A shortcut past the intermediate node, returning null when that node is missing. The shortcuts
// below keep the same rule, so callers test one pointer instead of the whole path.
TGClass_SampleGraphicOptions* TGClass_Samples::SampleGraphicOptions() const {
  const TGClass_SampleDrawType* drawType = SampleDrawType();
  return drawType != nullptr ? drawType->SampleGraphicOptions() : nullptr;
}
// Builds on the shortcut above: draw type, graphic options, graphic settings. A gap at any level
// gives null.
TGClass_SampleGraphic* TGClass_Samples::SampleGraphic() const {
  const TGClass_SampleGraphicOptions* options = SampleGraphicOptions();
  return options != nullptr ? options->SampleGraphic() : nullptr;
}
// Returns the table node even while the graphic form is selected. A non-null result does not mean
// that table form is active; ask IsTableForm for that.
TGClass_SampleTable* TGClass_Samples::SampleTable() const {
  const TGClass_SampleDrawType* drawType = SampleDrawType();
  return drawType != nullptr ? drawType->SampleTable() : nullptr;
}
TGClass_SampleTextOptions* TGClass_Samples::SampleTextOptions() const {
  const TGClass_SampleText* text = SampleText();
  return text != nullptr ? text->SampleTextOptions() : nullptr;
}
TGClass_SampleTextMacro* TGClass_Samples::SampleTextMacro() const {
  const TGClass_SampleText* text = SampleText();
  return text != nullptr ? text->SampleTextMacro() : nullptr;
}

// A missing draw type node counts as graphic form, in line with the editor branch, where
// everything but dsmpdt_table is graphic.
bool TGClass_Samples::IsTableForm() const {
  const TGClass_SampleDrawType* drawType = SampleDrawType();
  return drawType != nullptr && drawType->DrawType() == dsmpdt_table;
}

// Loads tables for the sample symbols' translation type only; the label's TextTRC is not passed on
// here. The draw form is not consulted, so this also runs in table form.
void TGClass_Samples::LoadSgnSymTabs() const {
  const TGClass_SampleGraphic* graphic = SampleGraphic();
  if (graphic != nullptr) LoadTranslationTypeTables(graphic->SampleTRC());
}

// Registers each class with its number and a list of items by number, name and type. Classes from
// this file are registered before those that contain them, ending with the root. An item added in
// InitProperties needs its entry here too.
void ProvideSamplesColumnParamsClasses() {
  ProvideLogParameterClass(260, TGClass_SampleSourceOptions::StaticVarnikClass(),
                           {{1, "Probenarten", "TG_PropertyString"}, {2, "ProbenartenExl", "TG_PropertyBoolean"},
                            {3, "ProbenartenField", "TG_PropertyString"}, {4, "Selection", "TGClass_TableSelection"},
                            {5, "MFrameObjIndex", "TG_PropertyWord16"}, {6, "SampleBeginField", "TG_PropertyString"},
                            {7, "SampleEndField", "TG_PropertyString"}});
  // On/off items are described as TG_PropertyBoolean although InitProperties creates them as
  // TG_PropertyByte; real byte values such as SampleTRC and SymbolPosition are described as
  // TG_PropertyByte.
  ProvideLogParameterClass(257, TGClass_SampleGraphic::StaticVarnikClass(),
                           {{1, "SampleTRC", "TG_PropertyByte"}, {2, "DrawColors", "TG_PropertyBoolean"},
                            {3, "DrawTicks", "TG_PropertyBoolean"}, {4, "DrawIntervall", "TG_PropertyBoolean"},
                            {5, "RectangleWidth", "TG_PropertyWord16"}, {6, "RectangleHeight", "TG_PropertyWord16"},
                            {7, "UseIntervallHeight", "TG_PropertyBoolean"}, {8, "SymbolField", "TG_PropertyString"},
                            {9, "SymbolPosition", "TG_PropertyByte"}, {10, "ShowInLegend", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(258, TGClass_SampleGraphicOptions::StaticVarnikClass(),
                           {{1, "SampleGraphic", "TGClass_SampleGraphic"}, {2, "SymbolLine", "TGClass_Line"},
                            {3, "BottomTick", "TGClass_Line"}, {4, "DepthTick", "TGClass_Line"}});
  ProvideLogParameterClass(256, TGClass_SampleTable::StaticVarnikClass(),
                           {{1, "Boundaries", "TGClass_Line"}, {2, "Sides", "TGClass_Line"},
                            {3, "Ticks", "TGClass_Line"}});
  ProvideLogParameterClass(259, TGClass_SampleDrawType::StaticVarnikClass(),
                           {{1, "DrawType", "TG_PropertyByte"}, {2, "AutoXWide", "TG_PropertyBoolean"},
                            {3, "SampleGraphicOptions", "TGClass_SampleGraphicOptions"},
                            {4, "SampleTable", "TGClass_SampleTable"}});
  ProvideLogParameterClass(253, TGClass_SampleTextOptions::StaticVarnikClass(),
                           {{1, "TextTRC", "TG_PropertyByte"}, {2, "DrawData", "TG_PropertyBoolean"},
                            {3, "TextAlignTRC", "TG_PropertyByte"}, {4, "AllowOverlapping", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(254, TGClass_SampleTextMacro::StaticVarnikClass(),
                           {{1, "TextType", "TG_PropertyByte"}, {2, "TextMacro", "TG_PropertyString"},
                            {3, "TextMacro_LocalizeStrings", "TGClass_LocalizeStrings"}});
  ProvideLogParameterClass(255, TGClass_SampleText::StaticVarnikClass(),
                           {{1, "SampleTextOptions", "TGClass_SampleTextOptions"},
                            {2, "SampleTextMacro", "TGClass_SampleTextMacro"}, {3, "Schriftart", "TGClass_Font"}});
  // Item numbers start at 2 here, while the other lists start at 1, so they must not be taken for
  // list positions. The root's help topic is given with the registration; those of its children
  // come from InitHelp.
  ProvideLogParameterClass(261, TGClass_Samples::StaticVarnikClass(),
                           {{2, "SampleSourceOptions", "TGClass_SampleSourceOptions"},
                            {3, "SampleDrawType", "TGClass_SampleDrawType"}, {4, "SampleText", "TGClass_SampleText"}},
                           {.HelpClassID = 1158});
}

}  // namespace varnik
