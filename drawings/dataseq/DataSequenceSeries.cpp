// The series of a data-sequence column: declarations, the source coding of a parameter's
// name and the decisions the drawing reads from the series.
#include "drawings/dataseq/DataSequenceSeries.h"

#include <array>
#include <utility>

#include "catalogues/measurements/DataSequenceTypes.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableCatalogues.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Declares what a data-sequence series stores and answers the questions that drawing and editing
// ask of it. A series list holds series, and each series keeps its parameter, graphic, axis
// settings, legend macros and caption texts as child objects reached through typed accessors. The
// parameter's name carries its data source as a prefix, which the caption, layer and measurement
// decisions decode. InitProperties creates the properties, AfterInitProperties repairs what must
// not stay empty, and ProvideDataSequenceSeriesClasses registers the same properties with their
// numbers.
constexpr std::int32_t kColumnValueAxisIdent = 3;

// In the order they are tested; none matches a data-sequence name.
constexpr std::array<std::pair<std::string_view, TSV_DataSequenceSource>, 6> kSourcePrefixes{{
    {kSamplesPrefix, dsqsource_Samples},
    {kLayersPrefix, dsqsource_Layers},
    {kGeneralDataPrefix, dsqsource_GeneralData},
    {kMESSamplesPrefix, dsqsource_MESSamples},
    {kMESFiltersPrefix, dsqsource_MESFilters},
    {kMESObjectPrefix, dsqsource_MESObject},
}};

// An empty collection gains its default member; the sort IDs follow the positions.
void EnsureOneMember(TG_Varnik& ACollection, const TVarnikClass& AMemberClass) {
  if (ACollection.Count() == 0) ACollection.AddClassToCollection(AMemberClass);
  ACollection.SetSortIDsByOrder();
}

// The value axis of the enclosing column; none outside one.
const TGClass_ValueAxis* ColumnValueAxis(const TG_Varnik& AObject) {
  // Every caller has to cope with null, which stands both for a series outside a column and for a
  // column without a value axis.
  const TG_Varnik* column = AObject.GetParentClass(kDataSeqClassID);
  return column != nullptr ? ChildAs<TGClass_ValueAxis>(*column, kColumnValueAxisIdent) : nullptr;
}

// Stops at the first series that satisfies the test. Null members are skipped and an empty list
// gives false, which AllSeriesAsTabelle turns into true.
template <class Pred>
bool AnySerie(const TGClass_DataSeqSeries& ASeries, Pred APred) {
  for (std::int32_t i = 0; i < ASeries.Count(); ++i)
    if (const TGClass_DataSeqSerie* serie = ASeries.Serie(i); serie != nullptr && APred(*serie)) return true;
  return false;
}

}  // namespace

// The first matching prefix decides, with upper and lower case kept apart. A name without any of
// them counts as a plain data sequence, so a mistyped prefix is not reported but read as part of a
// sequence name.
TSV_DataSequenceSource DataSequenceSourceOfName(std::string_view AName) {
  for (const auto& [prefix, source] : kSourcePrefixes)
    if (AName.starts_with(prefix)) return source;
  return dsqsource_DataSequence;
}

bool HasSourcePrefix(std::string_view AName) { return DataSequenceSourceOfName(AName) != dsqsource_DataSequence; }

// ---- Parameter ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqParam, TG_Varnik, "TGClass_DataSeqParam")

void TGClass_DataSeqParam::InitProperties() {
  InitProperty<TG_PropertyString>(ParamNameIdent);
  InitProperty<TG_PropertyString>(ProbenartenIdent);
  InitBooleanDefault(*this, ProbenartenExlIdent, false);
  InitProperty<TG_PropertyByte>(PunktDarstellungIdent);
  InitProperty<TG_PropertyString>(ProbenartenFieldIdent);
  InitVarnikClass<TGClass_PreSelection>(PreSelectionIdent, 1);
  // 0 has a meaning of its own, as ShowAllMFrameObjects reads it as all objects of the frame. The
  // index therefore starts at 1, written only when InitProperty returns true.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  InitProperty<TG_PropertyString>(FormelIdent);
  InitProperty<TG_PropertyString>(QueryNameIdent);
  InitProperty<TG_PropertyString>(DepthFieldNameIdent);
  InitProperty<TG_PropertyString>(ParamNameDisplayNameIdent);
  InitProperty<TG_PropertyString>(ParamUnitIdent);
  InitProperty<TG_PropertyString>(INVZBEGFieldNameIdent);
}

// Only a parameter within a parameter list is shown by its own name. Elsewhere, as below a series,
// the class's general name is used, as it is for an empty parameter name.
std::string TGClass_DataSeqParam::GetUserClassName() const {
  if (GetParentClass(kDataSeqParamsClassID) != nullptr && !ParamName().empty()) return ParamName();
  return TLogParameterNode::GetUserClassName();
}

TGClass_PreSelection* TGClass_DataSeqParam::PreSelection() const {
  return ChildAs<TGClass_PreSelection>(*this, PreSelectionIdent);
}

// A query name outranks the prefix: with a query set, a name that starts with the layers prefix
// still gives dsqsource_Query.
TSV_DataSequenceSource TGClass_DataSeqParam::DataSequenceSource(std::string_view FinalParamName) const {
  if (!QueryName().empty()) return dsqsource_Query;
  return DataSequenceSourceOfName(FinalParamName);
}

// Only the three MES sources count. Plain samples, layers and general data come from the object
// itself and give false.
bool TGClass_DataSeqParam::ParamFromMeasurement() const {
  const TSV_DataSequenceSource source = DataSequenceSource();
  return source == dsqsource_MESSamples || source == dsqsource_MESObject || source == dsqsource_MESFilters;
}

// ---- Parameter list ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqParams, TG_Varnik, "TGClass_DataSeqParams")

void TGClass_DataSeqParams::InitProperties() { LoadClassCollection(TGClass_DataSeqParam::StaticVarnikClass()); }

void TGClass_DataSeqParams::AfterInitProperties() { EnsureOneMember(*this, TGClass_DataSeqParam::StaticVarnikClass()); }

void TGClass_DataSeqParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DataSeqParam::StaticVarnikClass();
  options.PropsMsg = kMsgPropertiesChanged;
  // Goes with EnsureOneMember: that call fills an empty list after loading, and this minimum is
  // the matching rule for editing.
  options.MinItemCount = 1;
}

TGClass_DataSeqParam* TGClass_DataSeqParams::Param(std::int32_t index) const {
  return MemberAs<TGClass_DataSeqParam>(*this, index);
}

// ---- One series ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqSerie, TG_Varnik, "TGClass_DataSeqSerie")

void TGClass_DataSeqSerie::InitProperties() {
  InitVarnikClass<TGClass_DataSeqParam>(ParamDefIdent);
  InitVarnikClass<TGClass_DataSeqGraphic>(GraphicIdent);
  InitVarnikClass<TGClass_ValueAxisParams>(ParamAxisSerieIdent);
  InitProperty<TG_PropertyString>(UserCaptionIdent);
  InitVarnikClass<TGClass_LegendMacros>(LegendMacrosIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(UserCaption_LocalizeStringsIdent);
}

// A caption stored in one language only gains its localized form.
void TGClass_DataSeqSerie::AfterInitProperties() {
  TGClass_LocalizeStrings* texts = UserCaption_LocalizeStrings();
  const std::string caption = UserCaption();
  // UserCaption falls back to the plain property while the text list is empty, so this copies that
  // property into the current language. A list that already has entries is left alone, even
  // without one for this language.
  if (texts != nullptr && texts->Count() == 0 && !caption.empty()) texts->SetString(CurrentUILanguage, caption);
}

// A series the user adds under a column that uses the master scale starts from that scale.
void TGClass_DataSeqSerie::AfterAddCollectionItem() {
  const TGClass_ValueAxis* axis = ColumnValueAxis(*this);
  // Without a column, without the master scale or without a scale object the new series keeps its
  // own axis settings.
  if (axis != nullptr && axis->UseMasterSkala() && axis->Skala() != nullptr)
    ParamAxisSerie()->AssignClass(axis->Skala());
}

void TGClass_DataSeqSerie::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(UserCaption_LocalizeStrings());
  const TGClass_ValueAxis* axis = ColumnValueAxis(*this);
  // Outside a column the caption texts are the only child node.
  if (GetParentClass(kDataSeqClassID) == nullptr) return;
  TreeViewUI_AddChildClass(ParamDef());
  // Under a master scale the series' own axis settings are not offered, since the column's scale
  // governs them.
  if (axis == nullptr || !axis->UseMasterSkala()) TreeViewUI_AddChildClass(ParamAxisSerie());
  TreeViewUI_AddChildClass(Graphic());
  TreeViewUI_AddChildClass(LegendMacros());
}

// The parameter "A" with the caption "B" is shown as "A (B)". An empty parameter name is replaced
// by the word for automatic in brackets, matching the first sequence that GetFinalParamName then
// picks.
std::string TGClass_DataSeqSerie::GetUserClassName() const {
  std::string name = ParamDef()->ParamName();
  if (name.empty()) name = "(" + GetResourceText(kMsgAutomatic) + ")";
  const std::string caption = UserCaption();
  if (!caption.empty()) name += " (" + caption + ")";
  return name;
}

bool TGClass_DataSeqSerie::CollectionCompareItemID(std::string& id) const {
  // The shown name serves as the identity, so two series with the same parameter and caption share
  // one ID.
  id = GetUserClassName();
  return true;
}

// Other methods here dereference ParamDef, Graphic and ParamAxisSerie without a test. They rely on
// InitProperties having created these children, so none of those entries may be dropped there. The
// caption texts, in contrast, are tested for null at each use.
TGClass_DataSeqParam* TGClass_DataSeqSerie::ParamDef() const { return ChildAs<TGClass_DataSeqParam>(*this, ParamDefIdent); }
TGClass_DataSeqGraphic* TGClass_DataSeqSerie::Graphic() const {
  return ChildAs<TGClass_DataSeqGraphic>(*this, GraphicIdent);
}
TGClass_ValueAxisParams* TGClass_DataSeqSerie::ParamAxisSerie() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, ParamAxisSerieIdent);
}
TGClass_LegendMacros* TGClass_DataSeqSerie::LegendMacros() const {
  return ChildAs<TGClass_LegendMacros>(*this, LegendMacrosIdent);
}
TGClass_LocalizeStrings* TGClass_DataSeqSerie::UserCaption_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, UserCaption_LocalizeStringsIdent);
}

std::string TGClass_DataSeqSerie::UserCaption() const {
  const TGClass_LocalizeStrings* texts = UserCaption_LocalizeStrings();
  // Once there is any localized text, the plain property is no longer read.
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(UserCaptionIdent);
}

void TGClass_DataSeqSerie::SetUserCaption(std::string_view value) {
  // Writes both forms. With only the plain one set, an existing text list would go on hiding the
  // new caption; with only the localized one, the stored fallback would grow stale.
  SetPVString(UserCaptionIdent, value);
  if (TGClass_LocalizeStrings* texts = UserCaption_LocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

// Turns a stored name into the one to read. A blank name stands for the object's first sequence,
// or gives an empty string without an object; a name starting with "$" is translated by the
// object; every other name is returned unchanged, including blanks around it, because trimming
// serves only the test.
std::string TGClass_DataSeqSerie::GetFinalParamName(std::string_view AParamDefParamName,
                                                    TGClass_VarnikObject* AVarnikObject) {
  if (Trim(AParamDefParamName).empty()) return AVarnikObject != nullptr ? AVarnikObject->DATASEQ_GetFirstName() : "";
  // Without an object there is nothing to translate with, so the "$" name falls through and is
  // returned as it stands.
  if (AVarnikObject != nullptr && AParamDefParamName.starts_with('$'))
    return AVarnikObject->TRANSLATE_GeneralData(AParamDefParamName, 0, CurrentUnitSystem(), TSVO_TransOpts{});
  return std::string(AParamDefParamName);
}

std::string TGClass_DataSeqSerie::GetFinalFirstParamName(TGClass_VarnikObject* AVarnikObject) const {
  return GetFinalParamName(ParamDef()->ParamName(), AVarnikObject);
}

// Follows the same rules for the linked parameter, so a blank link name also yields the object's
// first sequence.
std::string TGClass_DataSeqSerie::GetFinalSecondParamName(TGClass_VarnikObject* AVarnikObject) const {
  return GetFinalParamName(Graphic()->Link()->ParamDef()->ParamName(), AVarnikObject);
}

// A caption entered by the user wins. Otherwise a name with a source prefix is cut to the trimmed
// text behind its first colon, while a plain sequence name such as "A:B" stays whole, because its
// colon belongs to the name.
std::string TGClass_DataSeqSerie::GetCaptionParamName(TGClass_VarnikObject* AVarnikObject) const {
  std::string caption = UserCaption();
  if (!caption.empty()) return caption;
  std::string name = GetFinalFirstParamName(AVarnikObject);
  const std::size_t colon = name.find(':');
  if (HasSourcePrefix(name) && colon != std::string::npos) return Trim(std::string_view(name).substr(colon + 1));
  return name;
}

std::string TGClass_DataSeqSerie::GetLayerTabName(std::string_view FinalParamName) {
  // The prefix is skipped by length and not verified, so the caller must pass a layers name. The
  // min keeps substr from throwing when the name is shorter than the prefix.
  const std::string_view rest = FinalParamName.substr(std::min(FinalParamName.size(), kLayersPrefix.size()));
  const std::size_t colon = rest.find(':');
  // Behind the prefix, "Tab : Field" gives "Tab". A name without a further colon names no table
  // and gives an empty string.
  return colon == std::string_view::npos ? std::string() : Trim(rest.substr(0, colon));
}

// Looks up the display name and unit of the stored parameter name and keeps them in the parameter.
// It uses the raw name, so an automatic series is looked up with an empty one.
void TGClass_DataSeqSerie::PrepareParamDefUnit(std::string_view AUnitSystem, TGClass_VarnikObject& AVarnikObject) {
  TGClass_DataSeqParam& param = *ParamDef();
  const std::string name = param.ParamName();
  // Such a name stands for a text the object translates, not for a sequence type, so the stored
  // display name and unit stay as they are.
  if (name.starts_with('$')) return;
  const TGClass_ObjectTypeDefinitions* definitions = AVarnikObject.VarnikObjectDefinitions();
  const auto* holder = definitions != nullptr ? dynamic_cast<const TGClass_DataSequenceTypesHolder*>(
                                                    definitions->GetDataSequenceTypesHolder(AVarnikObject.ObjectDescriptor()))
                                              : nullptr;
  // No definitions, no holder or a holder of another class all end here, before anything is
  // written.
  if (holder == nullptr) return;
  // The present values go into the lookup as its starting point, so whatever it leaves alone is
  // written back unchanged.
  std::string displayName = param.ParamNameDisplayName(), unit = param.ParamUnit();
  holder->PrepareDataSeqInfo(AUnitSystem, AVarnikObject.DATASEQ_GetTypeGUID(name), name, displayName, unit);
  param.SetParamNameDisplayName(displayName);
  param.SetParamUnit(unit);
}

// Excludes UseSeriesLegend, because ColorLegendType can only have one of the two values. An empty
// chart name switches the legend off, which lets IsLinkedTo compare names without testing for
// that.
bool TGClass_DataSeqSerie::UseChartLegend() const {
  const TGClass_DataSeqCurveLegend& legend = *Graphic()->Curve()->CurveLegend();
  return legend.UseLegend() && legend.ColorLegendType() == tclt_chart && !legend.ChartName().empty() &&
         DrawType() != dsqdt_table && DrawType() != dsqdt_symbols;
}

// Needs a named data-sequence parameter instead of a chart. Tables and symbols take no colour
// legend in either case.
bool TGClass_DataSeqSerie::UseSeriesLegend() const {
  const TGClass_DataSeqCurveLegend& legend = *Graphic()->Curve()->CurveLegend();
  return legend.UseLegend() && legend.ColorLegendType() == tclt_serie && !legend.DataSequenceParam().empty() &&
         DrawType() != dsqdt_table && DrawType() != dsqdt_symbols;
}

// Tests the stored name, not the resolved one, so an automatic series does not count as based on
// general data.
bool TGClass_DataSeqSerie::IsBasedOnGeneralData() const { return ParamDef()->ParamName().starts_with(kGeneralDataPrefix); }

// Index 0 means all objects only within a multi-object frame; elsewhere it has no effect here.
bool TGClass_DataSeqSerie::ShowAllMFrameObjects() const {
  return GetParentClass(kMObjectFrameClassID) != nullptr && MFrameObjIndex() == 0;
}

// A series drawn as a table never gets its own axis, whatever its axis settings say.
bool TGClass_DataSeqSerie::DrawSeparateParamAxis() const {
  return DrawType() != dsqdt_table && ParamAxisSerie()->DrawAxis();
}

// ---- Series list ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqSeries, TG_Varnik, "TGClass_DataSeqSeries")

void TGClass_DataSeqSeries::InitProperties() { LoadClassCollection(TGClass_DataSeqSerie::StaticVarnikClass()); }

// These two values belong to the running program: they are not among the registered properties and
// start again from 0.
void TGClass_DataSeqSeries::InitRuntime() { MinSonValue = MaxSonValue = 0; }

void TGClass_DataSeqSeries::AfterInitProperties() { EnsureOneMember(*this, TGClass_DataSeqSerie::StaticVarnikClass()); }

void TGClass_DataSeqSeries::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DataSeqSerie::StaticVarnikClass();
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgSeriesHint;
  options.MinItemCount = 1;
}

TGClass_DataSeqSerie* TGClass_DataSeqSeries::Serie(std::int32_t index) const {
  return MemberAs<TGClass_DataSeqSerie>(*this, index);
}

// Gives every series the settings of the master axis and thereby replaces the ones each series
// had.
void TGClass_DataSeqSeries::ParamAxisChange(const TGClass_ValueAxisParams& MasterParams) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DataSeqSerie* serie = Serie(i)) serie->ParamAxisSerie()->AssignClass(&MasterParams);
}

// Asks for a series that is not a table and negates the answer. A list without any usable series
// therefore also counts as all tables.
bool TGClass_DataSeqSeries::AllSeriesAsTabelle() const {
  return !AnySerie(*this, [](const TGClass_DataSeqSerie& serie) { return serie.DrawType() != dsqdt_table; });
}

bool TGClass_DataSeqSeries::HasGraphWithTab() const {
  return AnySerie(*this, [](const TGClass_DataSeqSerie& serie) { return serie.Graphic()->DrawMiniTable(); });
}

// Only series whose chart legend is in use can match; a chart name left over from another legend
// type is ignored. The names are compared by the locale's rules, not byte by byte.
bool TGClass_DataSeqSeries::IsLinkedTo(std::string_view ALinkToName) const {
  return AnySerie(*this, [ALinkToName](const TGClass_DataSeqSerie& serie) {
    return serie.UseChartLegend() && SameTextLocale(serie.Graphic()->Curve()->CurveLegend()->ChartName(), ALinkToName);
  });
}

bool TGClass_DataSeqSeries::HasQVSelectors(TQuickConfigList* List) const {
  bool found = false;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DataSeqSerie* serie = Serie(i);
    const TGClass_PreSelection* selection = serie != nullptr ? serie->ParamDef()->PreSelection() : nullptr;
    if (selection == nullptr || !selection->HasQVSelectors(List)) continue;
    // Without a list the caller only wants a yes or no, so the first hit ends the search. With a
    // list the loop goes on, so that each series can add its selectors.
    if (List == nullptr) return true;
    found = true;
  }
  return found;
}

bool TGClass_DataSeqSeries::HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam) {
  bool changed = false;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DataSeqSerie* serie = Serie(i);
    TGClass_PreSelection* selection = serie != nullptr ? serie->ParamDef()->PreSelection() : nullptr;
    // The loop does not stop at the first change: every selection must be handed the new
    // parameter, or the later series would keep the old one.
    if (selection != nullptr && selection->HasChangedQVSelectors(SelectorName, SelectorParam)) changed = true;
  }
  return changed;
}

bool TGClass_DataSeqSeries::HasMeasurementSerie() const {
  return AnySerie(*this, [](const TGClass_DataSeqSerie& serie) { return serie.ParamDef()->ParamFromMeasurement(); });
}

// Unlike ShowAllMFrameObjects, this does not test whether the series stands in a multi-object
// frame; the caller must know that.
bool TGClass_DataSeqSeries::HasAllMFrameSeries() const {
  return AnySerie(*this, [](const TGClass_DataSeqSerie& serie) { return serie.MFrameObjIndex() == 0; });
}

// ---- Common options ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqSeriesOptions, TG_Varnik, "TGClass_DataSeqSeriesOptions")

void TGClass_DataSeqSeriesOptions::InitProperties() {
  InitBooleanDefault(*this, ArangeHorizontalIdent, false);
  InitBooleanDefault(*this, DrawEmptySeriesIdent, true);
  InitBooleanDefault(*this, DrawStapelIdent, false);
  InitBooleanDefault(*this, Stapel100Ident, false);
  InitBooleanDefault(*this, AutoHorizontalWideIdent, true);
  // Automatic width and distance are on by default, and the user values 400 and 100 are only
  // preset beside them. Each is written only when InitProperty returns true, like the other
  // guarded defaults.
  if (InitProperty<TG_PropertyInt16>(UserHorizontalWideIdent)) SetPVInt16(UserHorizontalWideIdent, 400);
  InitBooleanDefault(*this, AutoHorizontalDistanceIdent, true);
  if (InitProperty<TG_PropertyInt16>(UserHorizontalDistanceIdent)) SetPVInt16(UserHorizontalDistanceIdent, 100);
  InitBooleanDefault(*this, ParameterAxisEachSerieIdent, false);
}

VARNIK_CLASS_DEFINE(TGClass_DataSeqSeriesExtOptions, TG_Varnik, "TGClass_DataSeqSeriesExtOptions")

void TGClass_DataSeqSeriesExtOptions::InitProperties() {
  InitBooleanDefault(*this, CutCurveIdent, false);
  // Cutting is off by default, but its distance is preset so that switching it on has a usable
  // value at once.
  if (InitProperty<TG_PropertyReal>(CutCurveDistanceIdent)) SetCutCurveDistance(1.0);
  InitBooleanDefault(*this, OriginalDrawOrderIdent, false);
}

void ProvideDataSequenceSeriesClasses() {
  // Names and types must agree with those set up in InitProperties. The numbers are used elsewhere
  // too: the tree builder recognises the depth fields by 10 and 13, so renumbering an entry means
  // changing it there as well.
  ProvideLogParameterClass(126, TGClass_DataSeqParam::StaticVarnikClass(),
                           {{1, "ParamName", "TG_PropertyString"}, {2, "Probenarten", "TG_PropertyString"},
                            {3, "ProbenartenExl", "TG_PropertyBoolean"}, {4, "PunktDarstellung", "TG_PropertyByte"},
                            {5, "ProbenartenField", "TG_PropertyString"}, {6, "PreSelection", "TGClass_PreSelection"},
                            {7, "MFrameObjIndex", "TG_PropertyWord16"}, {8, "Formel", "TG_PropertyString"},
                            {9, "QueryName", "TG_PropertyString"}, {10, "DepthFieldName", "TG_PropertyString"},
                            {11, "ParamNameDisplayName", "TG_PropertyString"}, {12, "ParamUnit", "TG_PropertyString"},
                            {13, "INVZBEGFieldName", "TG_PropertyString"}});
  // A collection has the single entry 0, which names the class of its members, the same one that
  // LoadClassCollection and GetCollectionClassInfo are given.
  ProvideLogParameterClass(771, TGClass_DataSeqParams::StaticVarnikClass(), {{0, "Param", "TGClass_DataSeqParam"}});
  // The numbers run from 1 to 5 and then jump to 9 for the localized caption, so a position in
  // this list must not be taken for a property number.
  ProvideLogParameterClass(131, TGClass_DataSeqSerie::StaticVarnikClass(),
                           {{1, "ParamDef", "TGClass_DataSeqParam"}, {2, "Graphic", "TGClass_DataSeqGraphic"},
                            {3, "ParamAxisSerie", "TGClass_ValueAxisParams"}, {4, "UserCaption", "TG_PropertyString"},
                            {5, "LegendMacros", "TGClass_LegendMacros"},
                            {9, "UserCaption_LocalizeStrings", "TGClass_LocalizeStrings"}});
  ProvideLogParameterClass(132, TGClass_DataSeqSeries::StaticVarnikClass(), {{0, "Serie", "TGClass_DataSeqSerie"}});
  ProvideLogParameterClass(140, TGClass_DataSeqSeriesOptions::StaticVarnikClass(),
                           {{1, "ArangeHorizontal", "TG_PropertyBoolean"}, {2, "DrawEmptySeries", "TG_PropertyBoolean"},
                            {3, "DrawStapel", "TG_PropertyBoolean"}, {4, "Stapel100", "TG_PropertyBoolean"},
                            {5, "AutoHorizontalWide", "TG_PropertyBoolean"}, {6, "UserHorizontalWide", "TG_PropertyInt16"},
                            {7, "AutoHorizontalDistance", "TG_PropertyBoolean"},
                            {8, "UserHorizontalDistance", "TG_PropertyInt16"},
                            {9, "ParameterAxisEachSerie", "TG_PropertyBoolean"}});
  ProvideLogParameterClass(252, TGClass_DataSeqSeriesExtOptions::StaticVarnikClass(),
                           {{1, "CutCurve", "TG_PropertyBoolean"}, {2, "CutCurveDistance", "TG_PropertyReal"},
                            {3, "OriginalDrawOrder", "TG_PropertyBoolean"}});
}

}  // namespace varnik
