// The option sets of a data-sequence series: declarations with their defaults and the names
// the editor shows by the series' draw type. Defaults apply to new items only.
#include "drawings/dataseq/DataSequenceOptions.h"

#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Brush sign and colour given to a curve's outline when that child is first created; an outline
// that already exists keeps its own.
constexpr std::int32_t kCurveBrushSign = 17, kCurveSignColor = 65535;

// Climbs from an option set to the graphic that holds it, using the class ID for the search and
// the cast for the type. The result is null when the object sits outside a graphic, so each caller
// tests it before use.
const TGClass_DataSeqGraphic* EnclosingGraphic(const TG_Varnik& AObject) {
  return dynamic_cast<const TGClass_DataSeqGraphic*>(AObject.GetParentClass(kDataSeqGraphicClassID));
}

// False without an enclosing graphic as well, so a detached option set falls back to its inherited
// class name.
bool InSymbolSeries(const TG_Varnik& AObject) {
  const TGClass_DataSeqGraphic* graphic = EnclosingGraphic(AObject);
  return graphic != nullptr && graphic->DrawsSymbols();
}

}  // namespace

// InitProperty's result tells whether the item still needs a default, which is why the write
// depends on it: an unconditional SetPVBoolean would overwrite a loaded choice. The flag lives in
// a byte item but is read and written through the boolean accessors.
void InitBooleanDefault(TG_Varnik& AObject, std::int32_t AIdent, bool ADefault) {
  if (AObject.InitProperty<TG_PropertyByte>(AIdent)) AObject.SetPVBoolean(AIdent, ADefault);
}

// ---- Segment definitions ----

VARNIK_CLASS_DEFINE(TGClass_SimpleSegmentDef, TG_Varnik, "TGClass_SimpleSegmentDef")

void TGClass_SimpleSegmentDef::InitProperties() {
  // The count is a byte here, so it cannot exceed 255; the coloured definition holds its own in 32
  // bits. The two counts are separate items and do not follow each other.
  if (InitProperty<TG_PropertyByte>(SegmentCountIdent)) SetSegmentCount(8);
}

VARNIK_CLASS_DEFINE(TGClass_ColoredSegmentDef, TG_Varnik, "TGClass_ColoredSegmentDef")

void TGClass_ColoredSegmentDef::InitProperties() {
  if (InitProperty<TG_PropertyInt32>(SegmentCountIdent)) SetSegmentCount(15);
  if (InitVarnikClass<TGClass_ColorPalette>(SourceColorsIdent, 1)) {
    TGClass_ColorPalette& colors = *SourceColors();
    // The new palette is emptied first so that it holds exactly the four colours added below, in
    // this order. The order matters because the gradient runs through the source colours in
    // sequence. Each name is the hex text of its own value, so the two parts of a pair have to be
    // changed together.
    colors.FreeAll();
    for (const auto& [name, value] : {std::pair{"0xFF0000", 0xFF0000}, std::pair{"0x008000", 0x008000},
                                      std::pair{"0x00FFFF", 0x00FFFF}, std::pair{"0x0000FF", 0x0000FF}})
      colors.AddColor(name, value);
  }
}

// Creates the working palette that CalculateGradient fills, and empties it so that no entry of a
// fresh palette mixes with the calculated colours. It has to run before CalculateGradient, which
// uses the pointer unchecked.
void TGClass_ColoredSegmentDef::InitRuntime() {
  FNamedGradienColors = TG_Varnik::CreateRuntime<TGClass_ColorPalette>(this);
  FNamedGradienColors->FreeAll();
}

// From here until the next InitRuntime, GradienColors returns null, and a palette pointer fetched
// earlier must no longer be used.
void TGClass_ColoredSegmentDef::FreeRuntime() { FNamedGradienColors.reset(); }

TGClass_ColorPalette* TGClass_ColoredSegmentDef::SourceColors() const {
  return ChildAs<TGClass_ColorPalette>(*this, SourceColorsIdent);
}

// Copies the source palette into a plain colour list in palette order and leaves the interpolation
// to AddGradientColors. Needs both the SourceColors child from InitProperties and the runtime
// palette. With the default of 15 segments, colour 5 lies at 5 / 15, a third of the way along the
// four source colours. Nothing in this class's setters calls it, so a changed count or source
// colour shows in GradienColors only after another call.
void TGClass_ColoredSegmentDef::CalculateGradient() {
  std::vector<TColorRef> colors;
  const TGClass_ColorPalette& source = *SourceColors();
  for (std::int32_t i = 0; i < source.Count(); ++i) colors.push_back(static_cast<TColorRef>(source.GetColor(i)));
  FNamedGradienColors->AddGradientColors(colors, SegmentCount());
}

VARNIK_CLASS_DEFINE(TGClass_SegmentDef, TG_Varnik, "TGClass_SegmentDef")

void TGClass_SegmentDef::InitProperties() {
  // Both kinds of definition are created side by side, so each keeps its settings whichever one is
  // used; the choice between them is not stored here.
  InitVarnikClass<TGClass_SimpleSegmentDef>(SimpleSegmentDefIdent);
  InitVarnikClass<TGClass_ColoredSegmentDef>(ColoredSegmentDefIdent);
}

TGClass_SimpleSegmentDef* TGClass_SegmentDef::SimpleSegmentDef() const {
  return ChildAs<TGClass_SimpleSegmentDef>(*this, SimpleSegmentDefIdent);
}
TGClass_ColoredSegmentDef* TGClass_SegmentDef::ColoredSegmentDef() const {
  return ChildAs<TGClass_ColoredSegmentDef>(*this, ColoredSegmentDefIdent);
}

// ---- Graphic options ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqGraphic, TG_Varnik, "TGClass_DataSeqGraphic")

void TGClass_DataSeqGraphic::InitProperties() {
  // A new series starts with bars, which makes LinkAsBand true and DrawsSymbols false. The
  // children below are created for every draw type, so switching the type back and forth loses no
  // settings and the accessors find their child even when the editor hides it.
  if (InitProperty<TG_PropertyByte>(DrawTypeIdent)) SetDrawType(dsqdt_bar);
  InitVarnikClass<TGClass_DataSeqCurve>(CurveIdent);
  InitVarnikClass<TGClass_DataSeqTable>(TabelleIdent);
  InitVarnikClass<TGClass_DataSeqSymbol>(SymbolIdent);
  InitVarnikClass<TGClass_DataSeqPeakValues>(AusreisserIdent);
  InitVarnikClass<TGClass_DataSeqLink>(LinkIdent);
  // Zero position and direction are set only along with a new child, since a loaded angle
  // parameter brings its own.
  if (InitVarnikClass<TGClass_AngleParam>(AngleParamIdent)) {
    AngleParam()->SetZeroPosition(0);
    AngleParam()->SetDirection(rot_positiv);
  }
}

// Rebuilds the node list from the current draw type. Curve and bars give curve, table, peak values
// and link; symbols give symbol, table, peak values, link and angle; dsqdt_CurveSymbols gives all
// six. Hidden sets remain stored.
void TGClass_DataSeqGraphic::TreeViewUI_CreateChildNodes() {
  const TDataSeqDrawType type = DrawType();
  // A pure table has no use for the other sets, so it returns early. The tests below rely on this:
  // "not symbols" there can only mean curve, bars or curve with symbols.
  if (type == dsqdt_table) {
    TreeViewUI_AddChildClass(Tabelle());
    return;
  }
  if (type != dsqdt_symbols) TreeViewUI_AddChildClass(Curve());
  if (DrawsSymbols()) TreeViewUI_AddChildClass(Symbol());
  TreeViewUI_AddChildClass(Tabelle());
  TreeViewUI_AddChildClass(Ausreisser());
  TreeViewUI_AddChildClass(Link());
  if (DrawsSymbols()) TreeViewUI_AddChildClass(AngleParam());
}

TGClass_DataSeqCurve* TGClass_DataSeqGraphic::Curve() const { return ChildAs<TGClass_DataSeqCurve>(*this, CurveIdent); }
TGClass_DataSeqTable* TGClass_DataSeqGraphic::Tabelle() const { return ChildAs<TGClass_DataSeqTable>(*this, TabelleIdent); }
TGClass_DataSeqSymbol* TGClass_DataSeqGraphic::Symbol() const { return ChildAs<TGClass_DataSeqSymbol>(*this, SymbolIdent); }
TGClass_DataSeqPeakValues* TGClass_DataSeqGraphic::Ausreisser() const {
  return ChildAs<TGClass_DataSeqPeakValues>(*this, AusreisserIdent);
}
TGClass_DataSeqLink* TGClass_DataSeqGraphic::Link() const { return ChildAs<TGClass_DataSeqLink>(*this, LinkIdent); }
TGClass_AngleParam* TGClass_DataSeqGraphic::AngleParam() const {
  return ChildAs<TGClass_AngleParam>(*this, AngleParamIdent);
}

// LinkAsBand is tested first, so the result is false for tables and symbols whatever DrawValues
// says, and the table child is looked up only for curves and bars.
bool TGClass_DataSeqGraphic::DrawMiniTable() const { return LinkAsBand() && Tabelle()->DrawValues(); }

// ---- Curve ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqCurveLegend, TG_Varnik, "TGClass_DataSeqCurveLegend")

void TGClass_DataSeqCurveLegend::InitProperties() {
  InitBooleanDefault(*this, UseLegendIdent, false);
  InitProperty<TG_PropertyString>(ChartNameIdent);
  // The series number starts at 1 rather than 0, while both names are created without a value
  // being set.
  if (InitProperty<TG_PropertyWord16>(ChartSerieIdent)) SetPVWord16(ChartSerieIdent, 1);
  if (InitProperty<TG_PropertyByte>(ColorLegendTypeIdent)) SetColorLegendType(tclt_chart);
  InitProperty<TG_PropertyString>(DataSequenceParamIdent);
}

VARNIK_CLASS_DEFINE(TGClass_DataSeqCurve, TG_Varnik, "TGClass_DataSeqCurve")

void TGClass_DataSeqCurve::InitProperties() {
  InitBooleanDefault(*this, CloseToAxisIdent, true);
  if (InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent)) SignOutLine()->SetBrushSign(kCurveBrushSign, kCurveSignColor);
  InitBooleanDefault(*this, CutCurveIdent, false);
  // The distance gets a usable value although cutting is off by default, so switching CutCurve on
  // works at once with 1.0.
  if (InitProperty<TG_PropertyReal>(CutCurveDistanceIdent)) SetCutCurveDistance(1.0);
  InitVarnikClass<TGClass_DataSeqCurveLegend>(CurveLegendIdent);
}

// The name is worked out on each call from the parent graphic, so it follows a change of draw
// type. Only bars are special; any other type, or no graphic at all, gets the inherited name.
std::string TGClass_DataSeqCurve::GetUserClassName() const {
  const TGClass_DataSeqGraphic* graphic = EnclosingGraphic(*this);
  if (graphic != nullptr && graphic->DrawType() == dsqdt_bar) return GetResourceText(kMsgBarChart);
  return TLogParameterNode::GetUserClassName();
}

void TGClass_DataSeqCurve::TreeViewUI_CreateChildNodes() {
  // The legend node below is added in either case, because it carries the switch that brings the
  // outline back. Hiding the outline does not delete it.
  if (!CurveLegend()->UseLegend()) TreeViewUI_AddChildClass(SignOutLine());
  TreeViewUI_AddChildClass(CurveLegend());
}

TGClass_SignOutLine* TGClass_DataSeqCurve::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}
TGClass_DataSeqCurveLegend* TGClass_DataSeqCurve::CurveLegend() const {
  return ChildAs<TGClass_DataSeqCurveLegend>(*this, CurveLegendIdent);
}

// ---- Table ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqTable, TG_Varnik, "TGClass_DataSeqTable")

void TGClass_DataSeqTable::InitProperties() {
  InitBooleanDefault(*this, DrawValuesIdent, false);
  InitBooleanDefault(*this, UseNullValuesIdent, false);
  InitBooleanDefault(*this, InterpretValuesIdent, false);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  InitVarnikClass<TGClass_Line>(ZwischenlinieIdent);
  InitProperty<TG_PropertyInt16>(TextOffsetXIdent);
  InitProperty<TG_PropertyInt16>(TextOffsetYIdent);
  InitProperty<TG_PropertyByte>(VerticalTextAlignIdent);
  InitBooleanDefault(*this, UseDecimalsIdent, false);
  // Two decimals are preset but count for nothing by themselves: UseDecimals starts as false and
  // is a separate item.
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetPVByte(DecimalsIdent, 2);
  InitProperty<TG_PropertyString>(OptionalMacroIdent);
}

std::string TGClass_DataSeqTable::GetUserClassName() const {
  return InSymbolSeries(*this) ? GetResourceText(kMsgSequenceValues) : TLogParameterNode::GetUserClassName();
}

TGClass_Font* TGClass_DataSeqTable::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }
TGClass_Line* TGClass_DataSeqTable::Zwischenlinie() const { return ChildAs<TGClass_Line>(*this, ZwischenlinieIdent); }

// Climbs to the enclosing series and asks its parameter for the source. Without a series or a
// parameter definition the answer is false, so a detached table never allows a macro. The stored
// macro text is neither read nor cleared here.
bool TGClass_DataSeqTable::OptionalMacroAllowed() const {
  const auto* serie = dynamic_cast<const TGClass_DataSeqSerie*>(GetParentClass(kDataSeqSerieClassID));
  const TGClass_DataSeqParam* param = serie != nullptr ? serie->ParamDef() : nullptr;
  return param != nullptr && (param->ParamFromMeasurement() || param->ParamFromQuery());
}

// ---- Peak values ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqPeakValues, TG_Varnik, "TGClass_DataSeqPeakValues")

void TGClass_DataSeqPeakValues::InitProperties() {
  InitBooleanDefault(*this, DrawValuesIdent, false);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  InitVarnikClass<TGClass_Line>(AnstrichIdent);
}

// Counterpart of ExecutePasteFromClipboard: both hand over to the shared font helpers, so a change
// to what can be pasted has to cover the two methods together.
void TGClass_DataSeqPeakValues::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                 TTG_ClipboardInfo& clipboardInfo) const {
  GetFontPasteInfo(*this, clipboardClass, clipboardInfo);
}

// The Schriftart child is passed as the target for a pasted font, with the object itself given for
// a paste of the class.
void TGClass_DataSeqPeakValues::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  PasteFontOrClass(*this, Schriftart(), clipClass, insertOption);
}

TGClass_Font* TGClass_DataSeqPeakValues::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }
TGClass_Line* TGClass_DataSeqPeakValues::Anstrich() const { return ChildAs<TGClass_Line>(*this, AnstrichIdent); }

// ---- Link ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqLink, TG_Varnik, "TGClass_DataSeqLink")

void TGClass_DataSeqLink::InitProperties() {
  InitBooleanDefault(*this, UseLinkIdent, false);
  // Values are on by default although the link is off. ShowDifferenzValues still yields false for
  // a new series, because it also demands HasUseFullLink.
  InitBooleanDefault(*this, DrawValuesIdent, true);
  InitVarnikClass<TGClass_DataSeqParam>(ParamDefIdent);
  InitVarnikClass<TGClass_Line>(LineIdent);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  InitProperty<TG_PropertyByte>(AnzahlKommaIdent);
}

std::string TGClass_DataSeqLink::GetUserClassName() const {
  return InSymbolSeries(*this) ? GetResourceText(kMsgConnect) : TLogParameterNode::GetUserClassName();
}

// The parameter depends on UseLink alone, line and font on the draw type. A new bar series
// therefore shows no child here, while a symbol series with the link off still shows line and
// font, as DrawValues starts as true.
void TGClass_DataSeqLink::TreeViewUI_CreateChildNodes() {
  if (UseLink()) TreeViewUI_AddChildClass(ParamDef());
  const TGClass_DataSeqGraphic* graphic = EnclosingGraphic(*this);
  // Without an enclosing graphic the link counts as a connection, not a band, so line and font
  // stay reachable.
  if (graphic != nullptr && graphic->LinkAsBand()) return;
  TreeViewUI_AddChildClass(Line());
  if (DrawValues()) TreeViewUI_AddChildClass(Schriftart());
}

TGClass_DataSeqParam* TGClass_DataSeqLink::ParamDef() const { return ChildAs<TGClass_DataSeqParam>(*this, ParamDefIdent); }
TGClass_Line* TGClass_DataSeqLink::Line() const { return ChildAs<TGClass_Line>(*this, LineIdent); }
TGClass_Font* TGClass_DataSeqLink::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

// UseLink alone is not enough: a name of only spaces is trimmed to empty and counts as no link.
// The null test has to stand before ParamName is read.
bool TGClass_DataSeqLink::HasUseFullLink() const {
  return UseLink() && ParamDef() != nullptr && !Trim(ParamDef()->ParamName()).empty();
}

// Registers each option class with its class ID and the number, name and type of its items. The
// numbers have to match the Ident enums in the header, which count up from 1: AnzahlKommaIdent is
// the sixth entry of its enum and is item 6 here. Inserting an enum entry in the middle would
// shift the later numbers away from stored data, so a new item belongs at the end of both lists.
void ProvideDataSequenceOptionClasses() {
  ProvideLogParameterClass(1019, TGClass_SimpleSegmentDef::StaticVarnikClass(), {{1, "SegmentCount", "TG_PropertyByte"}});
  ProvideLogParameterClass(1022, TGClass_ColoredSegmentDef::StaticVarnikClass(),
                           {{1, "SegmentCount", "TG_PropertyInt32"}, {2, "SourceColors", "TGClass_ColorPalette"}});
  ProvideLogParameterClass(1020, TGClass_SegmentDef::StaticVarnikClass(),
                           {{1, "SimpleSegmentDef", "TGClass_SimpleSegmentDef"},
                            {2, "ColoredSegmentDef", "TGClass_ColoredSegmentDef"}});
  ProvideLogParameterClass(406, TGClass_DataSeqCurveLegend::StaticVarnikClass(),
                           {{1, "UseLegend", "TG_PropertyBoolean"}, {2, "ChartName", "TG_PropertyString"},
                            {3, "ChartSerie", "TG_PropertyWord16"}, {4, "ColorLegendType", "TG_PropertyByte"},
                            {5, "DataSequenceParam", "TG_PropertyString"}});
  ProvideLogParameterClass(141, TGClass_DataSeqCurve::StaticVarnikClass(),
                           {{1, "CloseToAxis", "TG_PropertyBoolean"}, {2, "SignOutLine", "TGClass_SignOutLine"},
                            {3, "CutCurve", "TG_PropertyBoolean"}, {4, "CutCurveDistance", "TG_PropertyReal"},
                            {5, "CurveLegend", "TGClass_DataSeqCurveLegend"}});
  // Boolean items are listed as TG_PropertyBoolean even though InitBooleanDefault creates them as
  // byte properties.
  ProvideLogParameterClass(128, TGClass_DataSeqTable::StaticVarnikClass(),
                           {{1, "DrawValues", "TG_PropertyBoolean"}, {2, "UseNullValues", "TG_PropertyBoolean"},
                            {3, "InterpretValues", "TG_PropertyBoolean"}, {4, "Schriftart", "TGClass_Font"},
                            {5, "Zwischenlinie", "TGClass_Line"}, {6, "TextOffsetX", "TG_PropertyInt16"},
                            {7, "TextOffsetY", "TG_PropertyInt16"}, {8, "VerticalTextAlign", "TG_PropertyByte"},
                            {9, "UseDecimals", "TG_PropertyBoolean"}, {10, "Decimals", "TG_PropertyByte"},
                            {11, "OptionalMacro", "TG_PropertyString"}});
  ProvideLogParameterClass(130, TGClass_DataSeqPeakValues::StaticVarnikClass(),
                           {{1, "DrawValues", "TG_PropertyBoolean"}, {2, "Schriftart", "TGClass_Font"},
                            {3, "Anstrich", "TGClass_Line"}});
  ProvideLogParameterClass(129, TGClass_DataSeqLink::StaticVarnikClass(),
                           {{1, "UseLink", "TG_PropertyBoolean"}, {2, "DrawValues", "TG_PropertyBoolean"},
                            {3, "ParamDef", "TGClass_DataSeqParam"}, {4, "Line", "TGClass_Line"},
                            {5, "Schriftart", "TGClass_Font"}, {6, "AnzahlKomma", "TG_PropertyByte"}});
  // Curve, table, peak values and link refer by name to the classes registered above, so renaming
  // one of those means changing its entry here too.
  ProvideLogParameterClass(127, TGClass_DataSeqGraphic::StaticVarnikClass(),
                           {{1, "DrawType", "TG_PropertyByte"}, {2, "Curve", "TGClass_DataSeqCurve"},
                            {3, "Tabelle", "TGClass_DataSeqTable"}, {4, "Symbol", "TGClass_DataSeqSymbol"},
                            {5, "Ausreisser", "TGClass_DataSeqPeakValues"}, {6, "Link", "TGClass_DataSeqLink"},
                            {7, "AngleParam", "TGClass_AngleParam"}});
}

}  // namespace varnik
