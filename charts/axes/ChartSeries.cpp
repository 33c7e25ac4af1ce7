// The chart series classes: items and defaults, the run-time picture table and the localised
// point-label text.
#include "charts/axes/ChartSeries.h"

#include "charts/ChartDefinition.h"
#include "charts/axes/XYChart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Classes of later issues, kept through their registered records.
constexpr std::uint16_t kPointLabelFontSize = 6;
// TGClass_GDChartLineConnection::InitHelp puts these on the connection's two children, so the line
// and the curve lead to different help topics than the connection itself, which is provided with
// 4779.
constexpr std::int32_t kConnectionLineHelpID = 4781, kConnectionCurveHelpID = 6320;

}  // namespace

// ---- Point label ----

VARNIK_CLASS_DEFINE(TGClass_GDChartPointLabel, TG_Varnik, "TGClass_GDChartPointLabel")

void TGClass_GDChartPointLabel::InitProperties() {
  InitProperty<TG_PropertyByte>(DrawLabelIdent);
  InitProperty<TG_PropertyString>(TextMacroIdent);
  // The size default depends on the result of the call: when it returns false, this method leaves
  // the font's size alone. Font() is used without a null test here because it follows a successful
  // creation; elsewhere in the class the result is tested.
  if (InitVarnikClass<TGClass_Font>(FontIdent, 2)) Font()->SetFontSize(kPointLabelFontSize);
  InitVarnikClass<TGClass_TickLine>(TickLineIdent, 3);
  InitVarnikClass<TGClass_LocalizeStrings>(TextMacroLocalizeStringsIdent, 1);
}

// Brings the two stores of the macro text together: the plain string in item 2 and the localised
// texts. It needs the children from InitProperties and tolerates a missing one.
void TGClass_GDChartPointLabel::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  const std::string text = GetPVString(TextMacroIdent);
  TGClass_LocalizeStrings* texts = TextMacroLocalizeStrings();
  // Seeds the localised texts from item 2 under the current UI language. With item 2 holding "abc"
  // and no localised entry, "abc" becomes the first entry. Once the list holds an entry the step
  // is skipped, so existing translations are never overwritten by the plain string. An empty item
  // 2 adds nothing, which keeps the count at 0 and the fallback in TextMacro working.
  if (texts != nullptr && texts->Count() == 0 && !text.empty()) texts->SetString(CurrentUILanguage, text);
  if (TGClass_Font* font = Font()) font->CheckCyrillicProperty(*this, TextMacroIdent);
  if (TGClass_TickLine* tick = TickLine()) tick->DefaultLength = 10;
}

std::string TGClass_GDChartPointLabel::GetUserClassName() const { return GetResourceText(kMsgPointLabels); }

TG_Varnik* TGClass_GDChartPointLabel::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

// The localised texts win as soon as they hold one entry, whatever item 2 contains. Writing item 2
// alone therefore has no visible effect on such a label; use SetTextMacro, which writes both.
std::string TGClass_GDChartPointLabel::TextMacro() const {
  const TGClass_LocalizeStrings* texts = TextMacroLocalizeStrings();
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(TextMacroIdent);
}

// Item 2 receives the text whatever the language, so it holds the last text set, while the
// localised texts are addressed for the current UI language alone. After a change of language the
// two can differ, and TextMacro then answers from the localised texts.
void TGClass_GDChartPointLabel::SetTextMacro(std::string_view value) {
  SetPVString(TextMacroIdent, value);
  if (TGClass_LocalizeStrings* texts = TextMacroLocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

TGClass_Font* TGClass_GDChartPointLabel::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }
TGClass_TickLine* TGClass_GDChartPointLabel::TickLine() const {
  return ChildAs<TGClass_TickLine>(*this, TickLineIdent);
}
TGClass_LocalizeStrings* TGClass_GDChartPointLabel::TextMacroLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TextMacroLocalizeStringsIdent);
}

// ---- Connection line ----

VARNIK_CLASS_DEFINE(TGClass_GDChartLineConnection, TG_Varnik, "TGClass_GDChartLineConnection")

void TGClass_GDChartLineConnection::InitProperties() {
  InitProperty<TG_PropertyByte>(DrawConnectionIdent);
  InitProperty<TG_PropertyString>(SortFieldIdent);
  // gdc_lct_direct is 0 and the enum's single value so far. A value added later must get a new
  // number, since the byte is stored.
  if (InitProperty<TG_PropertyByte>(LineConnectionTypeIdent)) SetLineConnectionType(gdc_lct_direct);
  InitVarnikClass<TGClass_Line>(LineIdent, 1);
  InitVarnikClass<TGClass_PolyCurve>(PolyCurveIdent, 2);
  InitProperty<TG_PropertyByte>(ShowInLegendIdent);
}

// The base call comes first, so the IDs set here stand even if it assigns some to the same
// children.
void TGClass_GDChartLineConnection::InitHelp() {
  TG_Varnik::InitHelp();
  if (TG_Varnik* line = Line()) line->FHelpClassID = kConnectionLineHelpID;
  if (TG_Varnik* curve = PolyCurve()) curve->FHelpClassID = kConnectionCurveHelpID;
}

std::string TGClass_GDChartLineConnection::GetUserClassName() const { return GetResourceText(kMsgConnectionLine); }

TG_Varnik* TGClass_GDChartLineConnection::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

TGClass_Line* TGClass_GDChartLineConnection::Line() const { return ChildAs<TGClass_Line>(*this, LineIdent); }
TGClass_PolyCurve* TGClass_GDChartLineConnection::PolyCurve() const {
  return ChildAs<TGClass_PolyCurve>(*this, PolyCurveIdent);
}

// ---- Series ----

VARNIK_CLASS_DEFINE(TGClass_GDChartSerie, TG_Varnik, "TGClass_GDChartSerie")

TGClass_GDChartSerie::~TGClass_GDChartSerie() = default;

// Creates the items in ident order, 1 to 10. An item added here also needs its ident in the enum
// and its row in ProvideChartSeriesClasses.
void TGClass_GDChartSerie::InitProperties() {
  InitProperty<TG_PropertyString>(UserCaptionIdent);
  InitVarnikClass<TGClass_GDChartDataSource>(DataSourceIdent);
  InitVarnikClass<TGClass_DataSeqSymbol>(SymbolIdent);
  InitVarnikClass<TGClass_GDChartPointLabel>(PointLabelIdent);
  InitVarnikClass<TGClass_LegendMacros>(LegendMacrosIdent);
  InitVarnikClass<TGClass_GDChartLineConnection>(GDChartLineConnectionIdent);
  // These two classes are looked up by class ID at run time, so no C++ type is needed here. For
  // the same reason CurveAreas() and CalculatedLines() return a plain TG_Varnik.
  InitVarnikClass(RegisteredClassOf(kGrainConfCurveAreasClassID), CurveAreasIdent);
  InitVarnikClass(RegisteredClassOf(kGDTimeLineSpecialsClassID), CalculatedLinesIdent);
  // A series is shown in the legend by default. The item of the same name in the connection line
  // gets no such default in its own InitProperties.
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
  InitVarnikClass<TGClass_GDChartXYSeriesParameters>(XYSeriesParametersIdent);
}

// Builds the state that is not stored with the series. The range starts at 0 to 0, the same values
// the range calculation gives for a series without records.
void TGClass_GDChartSerie::InitRuntime() {
  TG_Varnik::InitRuntime();
  NewPictures();
  DataMinValue = 0;
  DataMaxValue = 0;
  // A separate root object owned by the series through its unique_ptr, not the child item that
  // CurveAreas() returns.
  GrainCurveAreas = CreateRootByClassID(kGrainConfCurveAreasClassID);
}

// The run-time objects go before the base clean-up, while the series they were created for is
// still whole. Pictures() returns null afterwards until NewPictures runs again.
void TGClass_GDChartSerie::FreeRuntime() {
  FPictures.reset();
  GrainCurveAreas.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_GDChartSerie::InitHelp() {
  // The help topics of the series and its parts.
  TG_Varnik::InitHelp();
  if (TGClass_GDChartDataSource* source = DataSource()) {
    source->FHelpClassID = 648;
    // The selections are children of the data source, so they are reached through it and inside
    // its null test; the label's font and tick line below follow the same pattern.
    if (TG_Varnik* pre = ChildOf(*source, TGClass_GDChartDataSource::PreSelectionIdent)) pre->FHelpClassID = 650;
    if (TG_Varnik* table = ChildOf(*source, TGClass_GDChartDataSource::TableSelectionIdent)) table->FHelpClassID = 656;
  }
  if (TG_Varnik* parameters = XYSeriesParameters()) parameters->FHelpClassID = 8760;
  if (TG_Varnik* symbol = Symbol()) symbol->FHelpClassID = 658;
  if (TGClass_GDChartPointLabel* label = PointLabel()) {
    label->FHelpClassID = 660;
    if (TG_Varnik* font = label->Font()) font->FHelpClassID = 665;
    if (TG_Varnik* tick = label->TickLine()) tick->FHelpClassID = 667;
  }
  if (TG_Varnik* lines = CalculatedLines()) lines->FHelpClassID = 709;
  if (TG_Varnik* macros = LegendMacros()) macros->FHelpClassID = 2778;
}

// A series the user has named shows that caption; an empty caption falls back to the general text
// for a series.
std::string TGClass_GDChartSerie::GetUserClassName() const {
  const std::string caption = UserCaption();
  return caption.empty() ? GetResourceText(kMsgSeries) : caption;
}

// The new table is complete before the assignment frees the old one. A pointer taken from
// Pictures() earlier is dangling after this call and must be fetched again.
void TGClass_GDChartSerie::NewPictures() { FPictures = TG_Varnik::CreateRuntime<TGClass_Table>(this); }

TGClass_GDChartDataSource* TGClass_GDChartSerie::DataSource() const {
  return ChildAs<TGClass_GDChartDataSource>(*this, DataSourceIdent);
}
TGClass_DataSeqSymbol* TGClass_GDChartSerie::Symbol() const { return ChildAs<TGClass_DataSeqSymbol>(*this, SymbolIdent); }
TGClass_GDChartPointLabel* TGClass_GDChartSerie::PointLabel() const {
  return ChildAs<TGClass_GDChartPointLabel>(*this, PointLabelIdent);
}
TGClass_LegendMacros* TGClass_GDChartSerie::LegendMacros() const {
  return ChildAs<TGClass_LegendMacros>(*this, LegendMacrosIdent);
}
TGClass_GDChartLineConnection* TGClass_GDChartSerie::GDChartLineConnection() const {
  return ChildAs<TGClass_GDChartLineConnection>(*this, GDChartLineConnectionIdent);
}
TG_Varnik* TGClass_GDChartSerie::CurveAreas() const { return ChildOf(*this, CurveAreasIdent); }
TG_Varnik* TGClass_GDChartSerie::CalculatedLines() const { return ChildOf(*this, CalculatedLinesIdent); }
TGClass_GDChartXYSeriesParameters* TGClass_GDChartSerie::XYSeriesParameters() const {
  return ChildAs<TGClass_GDChartXYSeriesParameters>(*this, XYSeriesParametersIdent);
}

// ---- Series list ----

VARNIK_CLASS_DEFINE(TGClass_GDChartSeries, TG_Varnik, "TGClass_GDChartSeries")

void TGClass_GDChartSeries::InitProperties() { LoadClassCollection(TGClass_GDChartSerie::StaticVarnikClass()); }

std::string TGClass_GDChartSeries::GetUserClassName() const { return GetResourceText(kMsgSeriesList); }

void TGClass_GDChartSeries::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // The assignment replaces the whole set, so frame options filled in by the base call do not
  // survive.
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_onlymovedeletebuttons};
  // Must name the same class that InitProperties loads the collection with, and that Serie() casts
  // to.
  options.CollectionClass = &TGClass_GDChartSerie::StaticVarnikClass();
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgSeriesHint;
  // With a minimum of 0 the list may be empty, so callers have to cope with SerieCount() being 0.
  options.MinItemCount = 0;
}

// The index counts from 0. With three series, 0 to 2 give a series, while -1 and 3 give null
// instead of reaching the member lookup.
TGClass_GDChartSerie* TGClass_GDChartSeries::Serie(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_GDChartSerie>(*this, index);
}

void ProvideChartSeriesClasses() {
  ProvideVarnikClass(kGDChartSeriesClassID, TGClass_GDChartSeries::StaticVarnikClass(), {.ImageIndex = 58});
  ProvideVarnikClass(kGDChartSerieClassID, TGClass_GDChartSerie::StaticVarnikClass(),
                     {.ImageIndex = 125, .HelpClassID = 629});
  // No help ID is given here; a label inside a series gets 660 from
  // TGClass_GDChartSerie::InitHelp.
  ProvideVarnikClass(kGDChartPointLabelClassID, TGClass_GDChartPointLabel::StaticVarnikClass(), {.ImageIndex = 117});
  ProvideVarnikClass(kGDChartLineConnectionClassID, TGClass_GDChartLineConnection::StaticVarnikClass(),
                     {.ImageIndex = 125, .HelpClassID = 4779});
  RegisterVarnikAttributes(TGClass_GDChartSeries::StaticVarnikClass(), {{0, "GDChartSerie", "TGClass_GDChartSerie"}});
  // Each number must equal the item's ident in the enum, and each class name must fit what
  // InitProperties creates under it. For example, 7 is CurveAreasIdent, created there through
  // kGrainConfCurveAreasClassID. The idents are stored, so a new item takes the next free number
  // and existing ones keep theirs.
  RegisterVarnikAttributes(
      TGClass_GDChartSerie::StaticVarnikClass(),
      {{1, "UserCaption", "TG_PropertyString"}, {2, "DataSource", "TGClass_GDChartDataSource"},
       {3, "Symbol", "TGClass_DataSeqSymbol"}, {4, "PointLabel", "TGClass_GDChartPointLabel"},
       {5, "LegendMacros", "TGClass_LegendMacros"}, {6, "GDChartLineConnection", "TGClass_GDChartLineConnection"},
       {7, "CurveAreas", "TGClass_GrainConfCurveAreas"}, {8, "CalculatedLines", "TGClass_GDTimeLineSpecials"},
       {9, "ShowInLegend", "TG_PropertyBoolean"}, {10, "XYSeriesParameters", "TGClass_GDChartXYSeriesParameters"}});
  // DrawLabel is created as TG_PropertyByte but listed as a boolean, matching its accessors, which
  // read and write it through GetPVBoolean and SetPVBoolean.
  RegisterVarnikAttributes(TGClass_GDChartPointLabel::StaticVarnikClass(),
                           {{1, "DrawLabel", "TG_PropertyBoolean"}, {2, "TextMacro", "TG_PropertyString"},
                            {3, "Font", "TGClass_Font"}, {4, "TickLine", "TGClass_TickLine"},
                            {5, "TextMacro_LocalizeStrings", "TGClass_LocalizeStrings"}});
  // LineConnectionType stays a byte here because it carries an enum value, unlike the two switches
  // DrawConnection and ShowInLegend, which share its property class in InitProperties.
  RegisterVarnikAttributes(TGClass_GDChartLineConnection::StaticVarnikClass(),
                           {{1, "DrawConnection", "TG_PropertyBoolean"}, {2, "SortField", "TG_PropertyString"},
                            {3, "LineConnectionType", "TG_PropertyByte"}, {4, "Line", "TGClass_Line"},
                            {5, "PolyCurve", "TGClass_PolyCurve"}, {6, "ShowInLegend", "TG_PropertyBoolean"}});
}

}  // namespace varnik
