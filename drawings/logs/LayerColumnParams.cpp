// The layer column's parameter tree: declarations with their defaults, the help topics and the
// children the editor shows, the text macro per language and the libraries of the column.
#include "drawings/logs/LayerColumnParams.h"

#include <exception>

#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/SignRegistries.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/logs/PictureLog.h"
#include "drawings/logs/SubLayerParams.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// Classes of other folders that the tree holds or looks for.
constexpr std::uint16_t kGraphicElementID = 110;

// BuildFromDocuments tests the start of the data source text against this prefix, and the case
// counts: ">DOC" and ">DOC5" match, while "DOC" and ">doc" do not.
constexpr std::string_view kDocumentSourcePrefix = ">DOC";

// Looks the element up by class id among the parents, so a parameter node needs no pointer of its
// own to the column it belongs to. The data source and the text macro both answer
// GetFrameInfoHandler with it.
TG_Varnik* ColumnElementOf(const TG_Varnik& AObject) { return AObject.GetParentClass(kGraphicElementID); }

}  // namespace

// ---- Main layers ----

VARNIK_CLASS_DEFINE(TGClass_LayerSign, TG_Varnik, "TGClass_LayerSign")

void TGClass_LayerSign::InitProperties() { InitProperty<TG_PropertyByte>(SignTypeIdent); }

// Four independent byte settings. No default is set for them here, so they start with whatever
// InitProperty gives a new byte property.
VARNIK_CLASS_DEFINE(TGClass_LayerSignLevel, TG_Varnik, "TGClass_LayerSignLevel")

void TGClass_LayerSignLevel::InitProperties() {
  InitProperty<TG_PropertyByte>(LevelTypeIdent);
  InitProperty<TG_PropertyByte>(MergedLevelIdent);
  InitProperty<TG_PropertyByte>(BackColorLevelIdent);
  InitProperty<TG_PropertyByte>(SignLevelIdent);
}

// Holds two line styles only and has no on/off flag of its own: the editor shows or hides this
// node through DrawMainLayers of the parent.
VARNIK_CLASS_DEFINE(TGClass_LayerBorders, TG_Varnik, "TGClass_LayerBorders")

void TGClass_LayerBorders::InitProperties() {
  InitVarnikClass<TGClass_Line>(BoundariesIdent);
  InitVarnikClass<TGClass_Line>(SidesIdent);
}

TGClass_Line* TGClass_LayerBorders::Boundaries() const { return ChildAs<TGClass_Line>(*this, BoundariesIdent); }
TGClass_Line* TGClass_LayerBorders::Sides() const { return ChildAs<TGClass_Line>(*this, SidesIdent); }

VARNIK_CLASS_DEFINE(TGClass_MainLayers, TG_Varnik, "TGClass_MainLayers")

void TGClass_MainLayers::InitProperties() {
  // The default is written only when InitProperty returns true. When it returns false the present
  // value stays, so a setter called without this test would overwrite it at each initialisation.
  if (InitProperty<TG_PropertyByte>(DrawMainLayersIdent)) SetDrawMainLayers(true);
  if (InitProperty<TG_PropertyByte>(DrawColorsIdent)) SetDrawColors(true);
  // The result is ignored for these two, as no default is set for them here. A default added later
  // needs the same test as the two flags above.
  InitProperty<TG_PropertyByte>(TransparentIdent);
  InitProperty<TG_PropertyByte>(SignPenWidthIdent);
  InitVarnikClass<TGClass_LayerSign>(LayerSignIdent);
  InitVarnikClass<TGClass_LayerSignLevel>(LayerSignLevelIdent);
  InitVarnikClass<TGClass_LayerBorders>(LayerBordersIdent);
}

// The base class runs first, then the children get their topics. This relies on InitProperties
// having declared the children, since the accessors only look them up.
void TGClass_MainLayers::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(LayerSign(), 3120);
  SetHelpClassIDOf(LayerSignLevel(), 3122);
  SetHelpClassIDOf(LayerBorders(), 3126);
}

// Switching the main layers off hides the three nodes but does not remove the children or their
// values. They show again unchanged when the flag is set.
void TGClass_MainLayers::TreeViewUI_CreateChildNodes() {
  if (!DrawMainLayers()) return;
  TreeViewUI_AddChildClass(LayerSign());
  TreeViewUI_AddChildClass(LayerSignLevel());
  TreeViewUI_AddChildClass(LayerBorders());
}

// The child is looked up on each call and no pointer is kept here, so the accessor follows the
// tree as it is at that moment. Callers that go on through the result test it for null first.
TGClass_LayerSign* TGClass_MainLayers::LayerSign() const { return ChildAs<TGClass_LayerSign>(*this, LayerSignIdent); }
TGClass_LayerSignLevel* TGClass_MainLayers::LayerSignLevel() const {
  return ChildAs<TGClass_LayerSignLevel>(*this, LayerSignLevelIdent);
}
TGClass_LayerBorders* TGClass_MainLayers::LayerBorders() const {
  return ChildAs<TGClass_LayerBorders>(*this, LayerBordersIdent);
}

// ---- Graphic column ----

VARNIK_CLASS_DEFINE(TGClass_LogLayers, TG_Varnik, "TGClass_LogLayers")

void TGClass_LogLayers::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DrawLayersIdent)) SetDrawLayers(true);
  InitProperty<TG_PropertyByte>(LogTRCIdent);
  // Automatic width and the fixed width of 100 are both set as defaults, each under its own test,
  // so a node that lacks just one of them gets that one and keeps the other.
  if (InitProperty<TG_PropertyByte>(LogWidthAutoIdent)) SetLogWidthAuto(true);
  if (InitProperty<TG_PropertyInt16>(LogWidthIdent)) SetLogWidth(100);
  InitVarnikClass<TGClass_MainLayers>(MainLayersIdent);
  InitVarnikClass<TGClass_SubLayers>(SubLayersIdent);
}

// The outer switch of the editor's tree: with DrawLayers off, neither the main nor the sub layers
// appear, whatever DrawMainLayers says one level below.
void TGClass_LogLayers::TreeViewUI_CreateChildNodes() {
  if (!DrawLayers()) return;
  TreeViewUI_AddChildClass(MainLayers());
  TreeViewUI_AddChildClass(SubLayers());
}

TGClass_MainLayers* TGClass_LogLayers::MainLayers() const { return ChildAs<TGClass_MainLayers>(*this, MainLayersIdent); }
TGClass_SubLayers* TGClass_LogLayers::SubLayers() const { return ChildAs<TGClass_SubLayers>(*this, SubLayersIdent); }

// A level with a single child, the layers. TGClass_LogGraphic::LogLayers reaches through it, and
// the editor hangs the layers directly under the graphic node, so this level gets no node there.
VARNIK_CLASS_DEFINE(TGClass_LogBorhole, TG_Varnik, "TGClass_LogBorhole")

void TGClass_LogBorhole::InitProperties() { InitVarnikClass<TGClass_LogLayers>(LogLayersIdent, 1); }

TGClass_LogLayers* TGClass_LogBorhole::LogLayers() const { return ChildAs<TGClass_LogLayers>(*this, LogLayersIdent); }

// ---- Special elements ----

VARNIK_CLASS_DEFINE(TGClass_LogPlasticity, TG_Varnik, "TGClass_LogPlasticity")

void TGClass_LogPlasticity::InitProperties() {
  // Both flags start as true, and the legend needs both: it makes plasticity items only if the
  // marks are drawn, ShowInLegend is set and LineType yields a line. If one of these fails, the
  // items are left out.
  if (InitProperty<TG_PropertyByte>(DrawPlasticityIdent)) SetDrawPlasticity(true);
  InitVarnikClass<TGClass_Line>(LineTypeIdent);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
}

TGClass_Line* TGClass_LogPlasticity::LineType() const { return ChildAs<TGClass_Line>(*this, LineTypeIdent); }

// The two line styles exist whether or not DrawLines is set. Unlike DrawPlasticity, this flag gets
// no default of true here.
VARNIK_CLASS_DEFINE(TGClass_LogLines, TG_Varnik, "TGClass_LogLines")

void TGClass_LogLines::InitProperties() {
  InitProperty<TG_PropertyByte>(DrawLinesIdent);
  InitVarnikClass<TGClass_Line>(CenterLineIdent);
  InitVarnikClass<TGClass_Line>(BottomLineIdent);
}

TGClass_Line* TGClass_LogLines::CenterLine() const { return ChildAs<TGClass_Line>(*this, CenterLineIdent); }
TGClass_Line* TGClass_LogLines::BottomLine() const { return ChildAs<TGClass_Line>(*this, BottomLineIdent); }

// The legend reads DrawFilters before it looks at the column's filter pictures, so with the flag
// off no filter item is made even if such pictures exist.
VARNIK_CLASS_DEFINE(TGClass_LogFilters, TG_Varnik, "TGClass_LogFilters")

void TGClass_LogFilters::InitProperties() { InitProperty<TG_PropertyByte>(DrawFiltersIdent); }

VARNIK_CLASS_DEFINE(TGClass_LogSpecialElements, TG_Varnik, "TGClass_LogSpecialElements")

void TGClass_LogSpecialElements::InitProperties() {
  InitVarnikClass<TGClass_LogPlasticity>(LogPlasticityIdent, 1);
  InitVarnikClass<TGClass_LogLines>(LogLinesIdent, 2);
  InitVarnikClass<TGClass_LogFilters>(LogFiltersIdent, 3);
}

// The legend takes the plasticity and filter settings through this node and tests each step for
// null: graphic, special elements, then the child itself.
TGClass_LogPlasticity* TGClass_LogSpecialElements::LogPlasticity() const {
  return ChildAs<TGClass_LogPlasticity>(*this, LogPlasticityIdent);
}
TGClass_LogLines* TGClass_LogSpecialElements::LogLines() const { return ChildAs<TGClass_LogLines>(*this, LogLinesIdent); }
TGClass_LogFilters* TGClass_LogSpecialElements::LogFilters() const {
  return ChildAs<TGClass_LogFilters>(*this, LogFiltersIdent);
}

// ---- Table form ----

VARNIK_CLASS_DEFINE(TGClass_LogTable, TG_Varnik, "TGClass_LogTable")

void TGClass_LogTable::InitProperties() {
  // The children of both table forms are declared here whatever TableType holds. Changing the type
  // therefore only changes which nodes the editor shows, and the settings of the other form stay.
  InitProperty<TG_PropertyByte>(TableTypeIdent);
  InitVarnikClass<TGClass_Line>(BoundariesIdent);
  InitVarnikClass<TGClass_Line>(SidesIdent);
  InitVarnikClass<TGClass_Line>(TicksIdent);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent);
}

// All four topics are assigned without regard to TableType, so a later change of the type needs no
// new pass over the help.
void TGClass_LogTable::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(Boundaries(), 3264);
  SetHelpClassIDOf(Sides(), 3266);
  SetHelpClassIDOf(Ticks(), 3270);
  SetHelpClassIDOf(SignOutLine(), 3273);
}

void TGClass_LogTable::TreeViewUI_CreateChildNodes() {
  // Each type other than dlogtt_table takes this way, so a new table type would show the sign
  // outline alone until it is given a case of its own.
  if (TableType() != dlogtt_table) {
    TreeViewUI_AddChildClass(SignOutLine());
    return;
  }
  TreeViewUI_AddChildClass(Boundaries());
  TreeViewUI_AddChildClass(Sides());
  TreeViewUI_AddChildClass(Ticks());
}

// BoundariesIdent and SidesIdent belong to this class here. TGClass_LayerBorders has two of the
// same name, and the registration numbers them differently: 2 and 3 for the table, 1 and 2 for the
// borders.
TGClass_Line* TGClass_LogTable::Boundaries() const { return ChildAs<TGClass_Line>(*this, BoundariesIdent); }
TGClass_Line* TGClass_LogTable::Sides() const { return ChildAs<TGClass_Line>(*this, SidesIdent); }
TGClass_Line* TGClass_LogTable::Ticks() const { return ChildAs<TGClass_Line>(*this, TicksIdent); }
TGClass_SignOutLine* TGClass_LogTable::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

// ---- Drawing type ----

VARNIK_CLASS_DEFINE(TGClass_LogGraphic, TG_Varnik, "TGClass_LogGraphic")

void TGClass_LogGraphic::InitProperties() {
  // The borehole form, its special elements and the table form are all declared whatever DrawType
  // says, so a user can switch between the forms without losing the settings of either.
  InitProperty<TG_PropertyByte>(DrawTypeIdent);
  InitVarnikClass<TGClass_LogBorhole>(LogBorholeIdent);
  InitVarnikClass<TGClass_LogSpecialElements>(LogSpecialElementsIdent);
  InitVarnikClass<TGClass_LogTable>(LogTableIdent);
}

void TGClass_LogGraphic::InitHelp() {
  TG_Varnik::InitHelp();
  // The layers are a grandchild, reached through the borehole level. Their topic 3043 is also
  // given at the registration of TGClass_LogLayers, so a change of the number has to be made in
  // both places.
  SetHelpClassIDOf(LogLayers(), 3043);
  // The topics of the three special elements are set from here, two levels above them. The null
  // test is needed because the body writes to the node's field and calls its accessors.
  if (TGClass_LogSpecialElements* special = LogSpecialElements()) {
    special->FHelpClassID = 3047;
    SetHelpClassIDOf(special->LogPlasticity(), 3172);
    SetHelpClassIDOf(special->LogLines(), 3275);
    SetHelpClassIDOf(special->LogFilters(), 3277);
  }
}

void TGClass_LogGraphic::TreeViewUI_CreateChildNodes() {
  // Only dlogdt_Borhole shows the layers and special elements. Each other value shows the table
  // node, including a value added later.
  if (DrawType() != dlogdt_Borhole) {
    TreeViewUI_AddChildClass(LogTable());
    return;
  }
  // The layers are added directly, without a node for the borehole level between them and the
  // graphic.
  TreeViewUI_AddChildClass(LogLayers());
  TreeViewUI_AddChildClass(LogSpecialElements());
}

TGClass_LogBorhole* TGClass_LogGraphic::LogBorhole() const { return ChildAs<TGClass_LogBorhole>(*this, LogBorholeIdent); }
TGClass_LogSpecialElements* TGClass_LogGraphic::LogSpecialElements() const {
  return ChildAs<TGClass_LogSpecialElements>(*this, LogSpecialElementsIdent);
}
TGClass_LogTable* TGClass_LogGraphic::LogTable() const { return ChildAs<TGClass_LogTable>(*this, LogTableIdent); }
// Null if the borehole level is missing, otherwise whatever that level returns, which can be null
// too. TGClass_Log::LogLayers passes this on, so its callers have a single test for the whole
// chain.
TGClass_LogLayers* TGClass_LogGraphic::LogLayers() const {
  const TGClass_LogBorhole* borehole = LogBorhole();
  return borehole != nullptr ? borehole->LogLayers() : nullptr;
}

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_LogDataSource, TG_Varnik, "TGClass_LogDataSource")

void TGClass_LogDataSource::InitProperties() {
  InitProperty<TG_PropertyString>(DataSourceIdent);
  InitProperty<TG_PropertyByte>(SignSourceTypeIdent);
  InitVarnikClass<TGClass_LogLayerQuery>(LayerQueryIdent);
  // The index starts at 1, not 0, and only if the property reports itself as new. The four other
  // entries get no default here.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  InitProperty<TG_PropertyString>(DocumentSourceIdent);
}

void TGClass_LogDataSource::InitHelp() {
  TG_Varnik::InitHelp();
  // The query holds a small tree of its own, and its topics are set from here. Without a query
  // there is nothing below to reach, so the method ends early.
  TGClass_LogLayerQuery* query = LayerQuery();
  if (query == nullptr) return;
  query->FHelpClassID = 3142;
  SetHelpClassIDOf(query->LayerQueryOperation(), 3143);
  TGClass_LogLayerSingleQuery* single = query->LayerSingleQuery();
  SetHelpClassIDOf(single, 3145);
  // The single query must be tested before its sign query is asked for, as that call goes through
  // the pointer.
  if (single != nullptr) SetHelpClassIDOf(single->QuerySign(), 3147);
}

// The layer query appears only while the signs come from a query. For the other source types its
// settings stay in the tree but have no node, and this data source then shows no child at all.
void TGClass_LogDataSource::TreeViewUI_CreateChildNodes() {
  if (SignSourceType() == dlogsst_query) TreeViewUI_AddChildClass(LayerQuery());
}

TG_Varnik* TGClass_LogDataSource::GetFrameInfoHandler() { return ColumnElementOf(*this); }

TGClass_LogLayerQuery* TGClass_LogDataSource::LayerQuery() const {
  return ChildAs<TGClass_LogLayerQuery>(*this, LayerQueryIdent);
}

// The decision rests on the stored text alone and is made anew on each call, so a change of the
// data source takes effect the next time the editor builds its nodes. An empty text gives false.
bool TGClass_LogDataSource::BuildFromDocuments() const { return DataSource().starts_with(kDocumentSourcePrefix); }

// ---- Texts ----

VARNIK_CLASS_DEFINE(TGClass_LogTextOptions, TG_Varnik, "TGClass_LogTextOptions")

void TGClass_LogTextOptions::InitProperties() {
  InitProperty<TG_PropertyByte>(TextTRCIdent);
  // Depth and data texts are on by default. The other flags of this node are declared without a
  // default here.
  if (InitProperty<TG_PropertyByte>(DrawDepthIdent)) SetDrawDepth(true);
  InitProperty<TG_PropertyByte>(AbsoluteDepthIdent);
  if (InitProperty<TG_PropertyByte>(DrawDataIdent)) SetDrawData(true);
  InitProperty<TG_PropertyByte>(DepthRelatedComponentsIdent);
  InitProperty<TG_PropertyByte>(TextAlignTRCIdent);
  InitVarnikClass<TGClass_Line>(TextTicksIdent);
  InitProperty<TG_PropertyByte>(TextOnLayerBottomOnlyIdent);
  InitProperty<TG_PropertyByte>(UseObjectAngleIdent);
  InitProperty<TG_PropertyByte>(SetDecimalsIdent);
  // SetDecimals is the setter of Decimals here, not the flag of that name declared in the line
  // above. The braces pass the 2 as a byte, the type the property holds, so a new node starts with
  // two decimals.
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(std::uint8_t{2});
}

TGClass_Line* TGClass_LogTextOptions::TextTicks() const { return ChildAs<TGClass_Line>(*this, TextTicksIdent); }

VARNIK_CLASS_DEFINE(TGClass_LogTextMacro, TG_Varnik, "TGClass_LogTextMacro")

void TGClass_LogTextMacro::InitProperties() {
  if (InitProperty<TG_PropertyByte>(TextTypeIdent)) SetTextType(Klartext);
  InitProperty<TG_PropertyString>(TextMacroIdent);
  InitProperty<TG_PropertyByte>(IgnoreBackSlashInDBFieldsIdent);
  InitProperty<TG_PropertyByte>(ReduceIdent);
  InitProperty<TG_PropertyByte>(IgnoreUnknownFieldsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(TextMacro_LocalizeStringsIdent, 1);
}

// The raw stored text is handed over rather than TextMacro(), because TextMacro() already consults
// the localized texts that this step is to fill. The base class has to finish before that.
void TGClass_LogTextMacro::AfterInitProperties() {
  TLogParameterNode::AfterInitProperties();
  MigrateMacroToLocalized(GetPVString(TextMacroIdent), TextMacro_LocalizeStrings());
}

TG_Varnik* TGClass_LogTextMacro::GetFrameInfoHandler() { return ColumnElementOf(*this); }

// Reads go through both stores, the plain property and the texts per language, so code that needs
// the stored string itself must ask GetPVString, as TGClass_LogText does.
std::string TGClass_LogTextMacro::TextMacro() const {
  return LocalizedMacro(GetPVString(TextMacroIdent), TextMacro_LocalizeStrings());
}

// Writes the plain property and the text of the current language together. Setting "A" under one
// language and then "B" under another leaves "B" in the property, "B" for the second language and
// still "A" for the first.
void TGClass_LogTextMacro::SetTextMacro(std::string_view value) {
  SetPVString(TextMacroIdent, value);
  if (TGClass_LocalizeStrings* texts = TextMacro_LocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

TGClass_LocalizeStrings* TGClass_LogTextMacro::TextMacro_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TextMacro_LocalizeStringsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_LogText, TG_Varnik, "TGClass_LogText")

void TGClass_LogText::InitProperties() {
  InitVarnikClass<TGClass_LogTextOptions>(LogTextOptionsIdent);
  InitVarnikClass<TGClass_LogTextMacro>(LogTextMacroIdent, 1);
  InitVarnikClass<TGClass_Font>(SchriftartIdent, 2);
}

// The macro's own migration ran before the font was read, so a macro decoded again here
// replaces the copy that migration made for the current language.
void TGClass_LogText::AfterInitProperties() {
  TLogParameterNode::AfterInitProperties();
  // The repair needs the font as well as the macro: the font decides whether the text has to be
  // decoded, and the macro holds it. If either is missing, the texts stay as they were read.
  const TGClass_Font* font = Schriftart();
  TGClass_LogTextMacro* macro = LogTextMacro();
  if (font == nullptr || macro == nullptr) return;
  // A copy of the text from before the check, since the next call works on the macro's property
  // itself. The comparison below needs both states.
  const std::string before = macro->GetPVString(TGClass_LogTextMacro::TextMacroIdent);
  font->CheckCyrillicProperty(*macro, TGClass_LogTextMacro::TextMacroIdent);
  const std::string after = macro->GetPVString(TGClass_LogTextMacro::TextMacroIdent);
  TGClass_LocalizeStrings* texts = macro->TextMacro_LocalizeStrings();
  // Only a copy that migration alone can have made is replaced: the text changed, there is exactly
  // one language, and its text equals the old one. If "abc" was decoded to "xyz", a single "abc"
  // becomes "xyz". With a second language or a differing text nothing is touched, so edited texts
  // survive.
  if (after != before && texts != nullptr && texts->Count() == 1 && texts->GetString(CurrentUILanguage) == before)
    texts->SetString(CurrentUILanguage, after);
}

void TGClass_LogText::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(LogTextMacro(), 3286);
  SetHelpClassIDOf(Schriftart(), 3288);
  // The options node gets no topic here, only its tick line does, and that shares 3041 with the
  // text node above it.
  if (const TGClass_LogTextOptions* options = LogTextOptions()) SetHelpClassIDOf(options->TextTicks(), 3041);
}

void TGClass_LogText::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LogTextMacro());
  TreeViewUI_AddChildClass(Schriftart());
  // The tick line is hung directly under the text node. The options node is passed over, so its
  // flags have no node of their own in this tree.
  if (const TGClass_LogTextOptions* options = LogTextOptions()) TreeViewUI_AddChildClass(options->TextTicks());
}

TGClass_LogTextOptions* TGClass_LogText::LogTextOptions() const {
  return ChildAs<TGClass_LogTextOptions>(*this, LogTextOptionsIdent);
}
TGClass_LogTextMacro* TGClass_LogText::LogTextMacro() const {
  return ChildAs<TGClass_LogTextMacro>(*this, LogTextMacroIdent);
}
TGClass_Font* TGClass_LogText::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

// ---- Root ----

VARNIK_CLASS_DEFINE(TGClass_Log, TG_Varnik, "TGClass_Log")

void TGClass_Log::InitProperties() {
  InitVarnikClass<TGClass_LogDataSource>(LogDataSourceIdent);
  InitVarnikClass<TGClass_LogGraphic>(LogGraphicIdent);
  InitVarnikClass<TGClass_LogText>(LogTextIdent);
  InitVarnikClass<TGClass_LogBoreholeDocuments>(LogBoreholeDocumentsIdent);
}

// Three of these topics, 3036, 3039 and 3041, are repeated at the registration of the classes
// below. Keep the two in step when a topic changes.
void TGClass_Log::InitHelp() {
  TG_Varnik::InitHelp();
  SetHelpClassIDOf(LogDataSource(), 3036);
  SetHelpClassIDOf(LogGraphic(), 3039);
  SetHelpClassIDOf(LogText(), 3041);
  SetHelpClassIDOf(LogBoreholeDocuments(), 6816);
}

void TGClass_Log::TreeViewUI_CreateChildNodes() {
  // The scale settings are not a child declared by this class but come from a helper that may
  // return none. If present, their node stands first.
  if (TG_Varnik* scale = GraphicScaleParamsNode(*this)) TreeViewUI_AddChildClass(scale);
  const TGClass_LogDataSource* source = LogDataSource();
  TreeViewUI_AddChildClass(LogDataSource());
  // A source such as ">DOC" replaces the graphic and text nodes by the documents node. The data
  // source node is added before this test and so stays in both cases, which lets the user change
  // the source back.
  if (source != nullptr && source->BuildFromDocuments()) {
    TreeViewUI_AddChildClass(LogBoreholeDocuments());
    return;
  }
  TreeViewUI_AddChildClass(LogGraphic());
  TreeViewUI_AddChildClass(LogText());
}

TGClass_LogDataSource* TGClass_Log::LogDataSource() const {
  return ChildAs<TGClass_LogDataSource>(*this, LogDataSourceIdent);
}
TGClass_LogGraphic* TGClass_Log::LogGraphic() const { return ChildAs<TGClass_LogGraphic>(*this, LogGraphicIdent); }
TGClass_LogText* TGClass_Log::LogText() const { return ChildAs<TGClass_LogText>(*this, LogTextIdent); }
TGClass_LogBoreholeDocuments* TGClass_Log::LogBoreholeDocuments() const {
  return ChildAs<TGClass_LogBoreholeDocuments>(*this, LogBoreholeDocumentsIdent);
}
// Skips the graphic and borehole levels for callers that only want the layers, and gives null as
// soon as one level is missing.
TGClass_LogLayers* TGClass_Log::LogLayers() const {
  const TGClass_LogGraphic* graphic = LogGraphic();
  return graphic != nullptr ? graphic->LogLayers() : nullptr;
}

// LogTRC of the layers selects which tables are loaded. Without a layers node there is no type to
// go by, and nothing is loaded.
void TGClass_Log::LoadSgnSymTabs() const {
  if (const TGClass_LogLayers* layers = LogLayers()) LoadTranslationTypeTables(layers->LogTRC());
}

// Lists the children of each class a second time, in the order of its InitProperties, so a new
// property has to be entered in both. Flags are created as TG_PropertyByte there but named
// TG_PropertyBoolean here. Of the classes registered here, children come before the parents that
// name them, and the root comes last.
void ProvideLayerColumnParamsClasses() {
  ProvideLogParameterClass(183, TGClass_LayerSign::StaticVarnikClass(), {{1, "SignType", "TG_PropertyByte"}});
  ProvideLogParameterClass(186, TGClass_LayerSignLevel::StaticVarnikClass(),
                           {{1, "LevelType", "TG_PropertyByte"}, {2, "MergedLevel", "TG_PropertyByte"},
                            {3, "BackColorLevel", "TG_PropertyByte"}, {4, "SignLevel", "TG_PropertyByte"}});
  ProvideLogParameterClass(184, TGClass_LayerBorders::StaticVarnikClass(),
                           {{1, "Boundaries", "TGClass_Line"}, {2, "Sides", "TGClass_Line"}});
  // DrawMainLayers, DrawColors and Transparent are listed as booleans, while SignPenWidth is a
  // real byte value, although InitProperties creates all four the same way.
  ProvideLogParameterClass(182, TGClass_MainLayers::StaticVarnikClass(),
                           {{1, "DrawMainLayers", "TG_PropertyBoolean"}, {2, "DrawColors", "TG_PropertyBoolean"},
                            {3, "Transparent", "TG_PropertyBoolean"}, {4, "SignPenWidth", "TG_PropertyByte"},
                            {5, "LayerSign", "TGClass_LayerSign"}, {6, "LayerSignLevel", "TGClass_LayerSignLevel"},
                            {7, "LayerBorders", "TGClass_LayerBorders"}}, {.HelpClassID = 3049});
  ProvideLogParameterClass(181, TGClass_LogLayers::StaticVarnikClass(),
                           {{1, "DrawLayers", "TG_PropertyBoolean"}, {2, "LogTRC", "TG_PropertyByte"},
                            {3, "LogWidthAuto", "TG_PropertyBoolean"}, {4, "LogWidth", "TG_PropertyInt16"},
                            {5, "MainLayers", "TGClass_MainLayers"}, {6, "SubLayers", "TGClass_SubLayers"}},
                           {.HelpClassID = 3043});
  ProvideLogParameterClass(174, TGClass_LogBorhole::StaticVarnikClass(), {{1, "LogLayers", "TGClass_LogLayers"}});
  ProvideLogParameterClass(195, TGClass_LogPlasticity::StaticVarnikClass(),
                           {{1, "DrawPlasticity", "TG_PropertyBoolean"}, {2, "LineType", "TGClass_Line"},
                            {3, "ShowInLegend", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(194, TGClass_LogLines::StaticVarnikClass(),
                           {{1, "DrawLines", "TG_PropertyBoolean"}, {2, "CenterLine", "TGClass_Line"},
                            {3, "BottomLine", "TGClass_Line"}});
  ProvideLogParameterClass(197, TGClass_LogFilters::StaticVarnikClass(), {{1, "DrawFilters", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(196, TGClass_LogSpecialElements::StaticVarnikClass(),
                           {{1, "LogPlasticity", "TGClass_LogPlasticity"}, {2, "LogLines", "TGClass_LogLines"},
                            {3, "LogFilters", "TGClass_LogFilters"}});
  ProvideLogParameterClass(175, TGClass_LogTable::StaticVarnikClass(),
                           {{1, "TableType", "TG_PropertyByte"}, {2, "Boundaries", "TGClass_Line"},
                            {3, "Sides", "TGClass_Line"},
                            {4, "Ticks", "TGClass_Line"}, {5, "SignOutLine", "TGClass_SignOutLine"}},
                           {.HelpClassID = 3045});
  ProvideLogParameterClass(176, TGClass_LogGraphic::StaticVarnikClass(),
                           {{1, "DrawType", "TG_PropertyByte"}, {2, "LogBorhole", "TGClass_LogBorhole"},
                            {3, "LogSpecialElements", "TGClass_LogSpecialElements"},
                            {4, "LogTable", "TGClass_LogTable"}}, {.HelpClassID = 3039});
  ProvideLogParameterClass(173, TGClass_LogDataSource::StaticVarnikClass(),
                           {{1, "DataSource", "TG_PropertyString"}, {2, "SignSourceType", "TG_PropertyByte"},
                            {3, "LayerQuery", "TGClass_LogLayerQuery"}, {4, "MFrameObjIndex", "TG_PropertyWord16"},
                            {5, "DocumentSource", "TG_PropertyString"}}, {.HelpClassID = 3036});
  // SetDecimals (10) and Decimals (11) are two separate entries, a flag and a byte value. The
  // similar names make them easy to swap.
  ProvideLogParameterClass(179, TGClass_LogTextOptions::StaticVarnikClass(),
                           {{1, "TextTRC", "TG_PropertyByte"}, {2, "DrawDepth", "TG_PropertyBoolean"},
                            {3, "AbsoluteDepth", "TG_PropertyBoolean"}, {4, "DrawData", "TG_PropertyBoolean"},
                            {5, "DepthRelatedComponents", "TG_PropertyBoolean"}, {6, "TextAlignTRC", "TG_PropertyByte"},
                            {7, "TextTicks", "TGClass_Line"}, {8, "TextOnLayerBottomOnly", "TG_PropertyBoolean"},
                            {9, "UseObjectAngle", "TG_PropertyBoolean"}, {10, "SetDecimals", "TG_PropertyBoolean"},
                            {11, "Decimals", "TG_PropertyByte"}});
  ProvideLogParameterClass(185, TGClass_LogTextMacro::StaticVarnikClass(),
                           {{1, "TextType", "TG_PropertyByte"}, {2, "TextMacro", "TG_PropertyString"},
                            {3, "IgnoreBackSlashInDBFields", "TG_PropertyBoolean"}, {4, "Reduce", "TG_PropertyBoolean"},
                            {5, "IgnoreUnknownFields", "TG_PropertyBoolean"},
                            {6, "TextMacro_LocalizeStrings", "TGClass_LocalizeStrings"}});
  ProvideLogParameterClass(180, TGClass_LogText::StaticVarnikClass(),
                           {{1, "LogTextOptions", "TGClass_LogTextOptions"}, {2, "LogTextMacro", "TGClass_LogTextMacro"},
                            {3, "Schriftart", "TGClass_Font"}}, {.HelpClassID = 3041});
  // The numbers of the root start at 2, so an entry's number is not its position in the list:
  // LogDataSource is first and has number 2.
  ProvideLogParameterClass(177, TGClass_Log::StaticVarnikClass(),
                           {{2, "LogDataSource", "TGClass_LogDataSource"}, {3, "LogGraphic", "TGClass_LogGraphic"},
                            {4, "LogText", "TGClass_LogText"},
                            {5, "LogBoreholeDocuments", "TGClass_LogBoreholeDocuments"}}, {.HelpClassID = 2468});
}

}  // namespace varnik
