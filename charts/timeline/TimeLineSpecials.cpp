// The special lines of a series and their collection: items, localised macro and legend texts,
// names by type and range, the line values with -1 for "no value", macro lines, legend texts
// and the trend step that prepares a fit.
#include "charts/timeline/TimeLineSpecials.h"

#include <optional>

#include "charts/ChartDefinition.h"
#include "charts/regression/TrendLineFit.h"
#include "charts/timeline/TimeLineSerie.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "core/util/Messages.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Bands and result texts of the regressions: whatever is registered for them.
constexpr std::int32_t kHelpInXYSerie = 10349, kHelpTimeLine = 711;
// Starting bounds for GesamtMacroMinMax, crossed on purpose: a first macro value of 5 gives
// min(1.7e38, 5) = 5 and max(-1.7e38, 5) = 5.
constexpr double kNoMacroMin = 1.7e38, kNoMacroMax = -1.7e38;
// Despite its name, CalculateLegendText replaces this placeholder with the value of a statistic or
// macro line; trend lines are left out there.
constexpr const char* kTrendFormulaMacro = "$%TRENDFORMULA$";

// Message of each TtlsLine, in ordinal order.
constexpr std::uint16_t kLineTypeMessages[] = {6152, 6149, 6148, 3437, 6150, 1425, 1428, 1430, 1431, 1432, 4849};

// Writes the plain item and the text of the current UI language together, because the getters hand
// both to LocalizedMacro. Writing only one would let them drift apart. Without a text list the
// plain item alone is set.
void SetLocalizedItem(TG_Varnik& AOwner, std::int32_t ATextIdent, TGClass_LocalizeStrings* ATexts,
                      std::string_view AValue) {
  AOwner.SetPVString(ATextIdent, AValue);
  if (ATexts != nullptr) ATexts->SetString(CurrentUILanguage, AValue);
}

}  // namespace

// ---- Special line ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineSpecial, TG_Varnik, "TGClass_GDTimeLineSpecial")

TGClass_GDTimeLineSpecial::TGClass_GDTimeLineSpecial() = default;
TGClass_GDTimeLineSpecial::~TGClass_GDTimeLineSpecial() = default;

void TGClass_GDTimeLineSpecial::InitProperties() {
  // Defaults are set only where InitProperty returns true, so other items keep their value. A new
  // line is thus a visible mean over the shown range that also appears in the legend.
  if (InitProperty<TG_PropertyByte>(SLineTypeIdent)) SetSLineType(tlsl_mean);
  if (InitProperty<TG_PropertyByte>(CalcTimeRangeIdent)) SetCalcTimeRange(tlslo_show);
  InitVarnikClass<TGClass_Line>(LineIdent);
  InitProperty<TG_PropertyString>(MacroIdent);
  InitProperty<TG_PropertyString>(LegendTextIdent);
  if (InitProperty<TG_PropertyByte>(ShowLineIdent)) SetShowLine(true);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
  // Both result classes are looked up by class ID, so they have to be registered before the first
  // line is created.
  InitVarnikClass(RegisteredClassOf(kCurveVisualResultsClassID), CurveVisualResultsIdent);
  InitVarnikClass(RegisteredClassOf(kRegressionTextResultsClassID), RegressionTextResultsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Macro_LocalizeStringsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(LegendText_LocalizeStringsIdent);
}

// Sets up the calculated state, which is not among the items. The result table exists from here
// until FreeRuntime, and MacroValueOK starts as false, so a macro line reports kNoValue until
// CalculateMacros has succeeded.
void TGClass_GDTimeLineSpecial::InitRuntime() {
  TG_Varnik::InitRuntime();
  FCalcResultPictures = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  TrendLineInfo = {};
  LegendMakroText.clear();
  MacroValue = 0;
  MacroValueOK = false;
  NMacroValue = 0;
}

void TGClass_GDTimeLineSpecial::FreeRuntime() {
  // Released in reverse order of InitRuntime: the table was created with this line as its argument
  // and goes before the base class frees its part. Afterwards the pointer is null, which
  // NormiereTrendLine checks.
  FCalcResultPictures.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_GDTimeLineSpecial::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  // Older files hold only the text items: they become the current language's texts.
  MigrateMacroToLocalized(GetPVString(MacroIdent), GetMacro_LocalizeStrings());
  MigrateMacroToLocalized(GetPVString(LegendTextIdent), GetLegendText_LocalizeStrings());
}

void TGClass_GDTimeLineSpecial::InitHelp() {
  // The same line class serves XY series and time-line series; the parent decides which help topic
  // applies.
  FHelpClassID = HasAsParent(kGDChartSerieClassID) ? kHelpInXYSerie : kHelpTimeLine;
}

// Builds the name as type and range, for example the mean's message followed by the range's
// message in brackets. A macro line has a fixed name without a range.
std::string TGClass_GDTimeLineSpecial::GetUserClassName() const {
  const TtlsLine type = GetSLineType();
  if (type == tlsl_macro) return GetResourceText(kMsgObjectData);
  // Guards the table access: a type beyond tlsl_weightedAvarage is not looked up and leaves the
  // type text empty. A new line type needs its message at the matching place in kLineTypeMessages
  // and an adjusted limit here.
  const std::string typeText = type <= tlsl_weightedAvarage ? GetResourceText(kLineTypeMessages[type]) : std::string();
  std::uint16_t rangeMessage = kMsgAllValues;
  // Only the shown range is worded by parent: an interval under an XY series, a presentation
  // period elsewhere. Any other setting keeps the text for all values.
  if (GetCalcTimeRange() == tlslo_show)
    rangeMessage = HasAsParent(kGDChartSerieClassID) ? kMsgInterval : kMsgPresentationTimePeriod;
  return typeText + " (" + GetResourceText(rangeMessage) + ")";
}

void TGClass_GDTimeLineSpecial::TreeViewUI_CreateChildNodes() {
  TG_Varnik::TreeViewUI_CreateChildNodes();
  IVarnikGDTimeLineSerie* serie = nullptr;
  // ParentSupports fills the interface pointer, so it has to stand before the call through it; the
  // && chain ensures that. The macro texts are offered only for macro lines within a data series.
  if (GetSLineType() == tlsl_macro && ParentSupports(serie) && serie->GetSerieType_Intf() == gdtlsData)
    TreeViewUI_AddChildClass(GetMacro_LocalizeStrings());
  TreeViewUI_AddChildClass(GetLegendText_LocalizeStrings());
  // Curve and text results get nodes only for trend lines under an XY series, although every line
  // owns both children.
  if (IsTrendLine() && HasAsParent(kGDChartSerieClassID)) {
    TreeViewUI_AddChildClass(GetCurveVisualResults());
    TreeViewUI_AddChildClass(GetRegressionTextResults());
  }
}

TG_Varnik* TGClass_GDTimeLineSpecial::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

std::string TGClass_GDTimeLineSpecial::GetMacro() const {
  return LocalizedMacro(GetPVString(MacroIdent), GetMacro_LocalizeStrings());
}
void TGClass_GDTimeLineSpecial::SetMacro(std::string_view value) {
  SetLocalizedItem(*this, MacroIdent, GetMacro_LocalizeStrings(), value);
}
std::string TGClass_GDTimeLineSpecial::GetLegendText() const {
  return LocalizedMacro(GetPVString(LegendTextIdent), GetLegendText_LocalizeStrings());
}
void TGClass_GDTimeLineSpecial::SetLegendText(std::string_view value) {
  SetLocalizedItem(*this, LegendTextIdent, GetLegendText_LocalizeStrings(), value);
}

TGClass_Line* TGClass_GDTimeLineSpecial::GetLine() const { return ChildAs<TGClass_Line>(*this, LineIdent); }
TG_Varnik* TGClass_GDTimeLineSpecial::GetCurveVisualResults() const { return ChildOf(*this, CurveVisualResultsIdent); }
TG_Varnik* TGClass_GDTimeLineSpecial::GetRegressionTextResults() const {
  return ChildOf(*this, RegressionTextResultsIdent);
}
TGClass_LocalizeStrings* TGClass_GDTimeLineSpecial::GetMacro_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, Macro_LocalizeStringsIdent);
}
TGClass_LocalizeStrings* TGClass_GDTimeLineSpecial::GetLegendText_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, LegendText_LocalizeStringsIdent);
}

// Relies on the trend types being consecutive in TtlsLine. A type inserted between the two limits
// would count as a trend line everywhere, and a trend type added outside them would not be fitted.
bool TGClass_GDTimeLineSpecial::IsTrendLine() const {
  const TtlsLine type = GetSLineType();
  return type >= tlsl_TrendLinear && type <= tlsl_TrendPolynomisch3;
}

// Picks the statistic that matches the line type. Trend lines have no single value and fall into
// the default branch, as does an unknown type.
double TGClass_GDTimeLineSpecial::LineValue(const TSummaryStatisticResults& AResults) const {
  switch (GetSLineType()) {
    case tlsl_min: return AResults.Res_Min;
    case tlsl_mean: return AResults.Res_Mean;
    case tlsl_max: return AResults.Res_Max;
    case tlsl_median: return AResults.Res_Median;
    case tlsl_weightedAvarage: return AResults.Res_WeightedAvarage;
    case tlsl_macro: return MacroValueOK ? MacroValue : kNoValue;
    default: return kNoValue;
  }
}

// The counterpart of LineValue for normalised values; a new line type needs a case in both. For a
// macro line, NMacroValue is current only after CalculateMacros and then NormiereMacros have run,
// since MacroValueOK is set by the first and says nothing about the second.
double TGClass_GDTimeLineSpecial::NormalizedLineValue(const TSummaryStatisticResults& AResults) const {
  switch (GetSLineType()) {
    case tlsl_min: return AResults.NRes_Min;
    case tlsl_mean: return AResults.NRes_Mean;
    case tlsl_max: return AResults.NRes_Max;
    case tlsl_median: return AResults.NRes_Median;
    case tlsl_weightedAvarage: return AResults.NRes_WeightedAvarage;
    case tlsl_macro: return MacroValueOK ? NMacroValue : kNoValue;
    default: return kNoValue;
  }
}

// Returns a reference to one of the two arguments, not a copy, so the result is valid only as long
// as the caller's structures are.
const TSummaryStatisticResults& TGClass_GDTimeLineSpecial::ResultsOfRange(
    const TSummaryStatisticResults& AFullResults, const TSummaryStatisticResults& ARangeResults) const {
  return GetCalcTimeRange() == tlslo_full ? AFullResults : ARangeResults;
}

// Fits the curve for a trend line and does nothing for other types. With ReSortX the points are
// first sorted by the time field in a copy, so the caller's table keeps its order.
void TGClass_GDTimeLineSpecial::CalculateTrends(const TGClass_Table& SourcePictures, double AMinXVal, double AMaxXVal,
                                                bool ReSortX) {
  if (!IsTrendLine()) return;
  const TGClass_Table* input = &SourcePictures;
  // Owns the sorted copy for the whole method, because input points into it until the fit is done.
  // It must not be narrowed to the if block.
  std::unique_ptr<TG_Varnik> sorted;
  if (ReSortX) {
    sorted = SourcePictures.CreateRootClassCopy();
    auto* sortedTable = dynamic_cast<TGClass_Table*>(sorted.get());
    if (sortedTable == nullptr) return;
    sortedTable->SortBySingleField(kTimeLinePointTimeField, 'N');
    input = sortedTable;
  }
  try {
    // The range limits apply to lines over the shown range only.
    const bool shownRange = GetCalcTimeRange() == tlslo_show;
    // The limits are always handed over, and the flag tells the fit whether they count. Only an
    // EVarnikError is swallowed; other exceptions reach the caller.
    FitTrendCurve(*this, *input, shownRange, AMinXVal, AMaxXVal);
  } catch (const EVarnikError&) {
    // A failing fit keeps the curve of the last good calculation.
  }
}

void TGClass_GDTimeLineSpecial::CalculateLegendText(const TGClass_Table& SourcePictures,
                                                    const TSummaryStatisticResults& FullStatisticResults,
                                                    const TSummaryStatisticResults& RangeStatisticResults) {
  // With no points there is no statistic to show, and trend lines are not handled here. In both
  // cases LegendMakroText stays as it was.
  if (SourcePictures.RecordCount() == 0 || IsTrendLine()) return;
  const double value = LineValue(ResultsOfRange(FullStatisticResults, RangeStatisticResults));
  // -1 is "no value", also where a statistic really is -1.
  if (value == kNoValue) return;
  // The text is built from the stored legend text each time, not from the previous result, so the
  // placeholder is still there on the next run. "Mean = $%TRENDFORMULA$" becomes "Mean = "
  // followed by the formatted value. A text without the placeholder is taken over unchanged.
  LegendMakroText = ReplaceAllIgnoreCase(GetLegendText(), kTrendFormulaMacro, FloatToStrLocal12(value));
}

void TGClass_GDTimeLineSpecial::NormiereTrendLine(TGClass_ValueAxisParams& AXAxisParams,
                                                  TGClass_ValueAxisParams& AYAxisParams) {
  // The band tables of the curve results are normalised with their class.
  if (FCalcResultPictures == nullptr) return;
  // The X axis parameters work on the table with argument 0 and the Y axis parameters with
  // argument 1. Trend lines have to be fitted before this, as it works on the points that
  // FCalcResultPictures holds.
  AXAxisParams.NormiereWerte(*FCalcResultPictures, 0, 0);
  AYAxisParams.NormiereWerte(*FCalcResultPictures, 1, 0);
  NormiereTrendBands(*this, AXAxisParams, AYAxisParams);
}

// ---- Collection ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineSpecials, TG_Varnik, "TGClass_GDTimeLineSpecials")

void TGClass_GDTimeLineSpecials::InitProperties() {
  LoadClassCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass());
}

std::string TGClass_GDTimeLineSpecials::GetUserClassName() const { return GetResourceText(kMsgCalculatedLines); }

void TGClass_GDTimeLineSpecials::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_onlymovedeletebuttons};
  options.CollectionClass = &TGClass_GDTimeLineSpecial::StaticVarnikClass();
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

// Null for an index outside 0 to count - 1, so the loops below test each line before using it.
TGClass_GDTimeLineSpecial* TGClass_GDTimeLineSpecials::Line(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_GDTimeLineSpecial>(*this, index);
}

// Translates each macro line's text with the data of the given object and reads the result as a
// number. It has to run before NormiereMacros, GesamtMacroMinMax and the legend texts, which all
// depend on MacroValueOK.
void TGClass_GDTimeLineSpecials::CalculateMacros(TGClass_VarnikObject& VarnikObject) {
  for (std::int32_t i = 0; i < LineCount(); ++i) {
    TGClass_GDTimeLineSpecial* line = Line(i);
    if (line == nullptr || line->GetSLineType() != tlsl_macro) continue;
    const std::string text =
        VarnikObject.TRANSLATE_GeneralData(line->GetMacro(), 0, CurrentUnitSystem(), TSVO_TransOpts{});
    bool ok = false;
    // The value is stored even when the text is not a number; ok alone decides whether it counts.
    // Readers therefore have to check MacroValueOK before they use MacroValue.
    line->MacroValue = TextToFloatNaNOk(text, ok);
    line->MacroValueOK = ok;
  }
}

void TGClass_GDTimeLineSpecials::NormiereMacros(TGClass_ValueAxisParams& ValueAxisParams) {
  for (std::int32_t i = 0; i < LineCount(); ++i) {
    TGClass_GDTimeLineSpecial* line = Line(i);
    // Lines without a valid macro value are passed over and keep their old NMacroValue, which
    // NormalizedLineValue does not return while MacroValueOK is false.
    if (line != nullptr && line->GetSLineType() == tlsl_macro && line->MacroValueOK)
      line->NMacroValue = ValueAxisParams.NormiereEinzelWert(line->MacroValue);
  }
}

// Finds the span of the visible macro lines. Values 3 and 8 give 3 and 8, and a single value 5
// gives 5 for both. When the result is false, AMin and AMax hold the crossed starting bounds and
// must not be used as a range.
bool TGClass_GDTimeLineSpecials::GesamtMacroMinMax(double& AMin, double& AMax) const {
  AMin = kNoMacroMin;
  AMax = kNoMacroMax;
  bool counted = false;
  for (std::int32_t i = 0; i < LineCount(); ++i) {
    const TGClass_GDTimeLineSpecial* line = Line(i);
    // Hidden lines are left out, so a macro value that is not drawn does not stretch the range.
    if (line == nullptr || line->GetSLineType() != tlsl_macro || !line->MacroValueOK || !line->ShowLine()) continue;
    AMin = std::min(AMin, line->MacroValue);
    AMax = std::max(AMax, line->MacroValue);
    counted = true;
  }
  return counted;
}

// Each trend line makes its own sorted copy when ReSortX is set, so points that are already in
// time order are better passed with false. A fit that fails with an EVarnikError does not keep the
// later lines from being calculated.
void TGClass_GDTimeLineSpecials::CalculateTrends(const TGClass_Table& SourcePictures, double AMinXVal, double AMaxXVal,
                                                 bool ReSortX) {
  for (std::int32_t i = 0; i < LineCount(); ++i)
    if (TGClass_GDTimeLineSpecial* line = Line(i)) line->CalculateTrends(SourcePictures, AMinXVal, AMaxXVal, ReSortX);
}

void TGClass_GDTimeLineSpecials::NormiereTrendLines(TGClass_ValueAxisParams& AXAxisParams,
                                                    TGClass_ValueAxisParams& AYAxisParams) {
  for (std::int32_t i = 0; i < LineCount(); ++i)
    if (TGClass_GDTimeLineSpecial* line = Line(i)) line->NormiereTrendLine(AXAxisParams, AYAxisParams);
}

// Reads MacroValue and both result sets, so the macros and the statistics have to be calculated
// first. The range results matter only if HasTimeRangeUser is true.
void TGClass_GDTimeLineSpecials::CalculateLegendsText(const TGClass_Table& SourcePictures,
                                                      const TSummaryStatisticResults& FullStatisticResults,
                                                      const TSummaryStatisticResults& RangeStatisticResults) {
  for (std::int32_t i = 0; i < LineCount(); ++i)
    if (TGClass_GDTimeLineSpecial* line = Line(i))
      line->CalculateLegendText(SourcePictures, FullStatisticResults, RangeStatisticResults);
}

// Tells the caller whether the range statistic is needed at all. Every line type counts, including
// trend and macro lines, which do not read that statistic.
bool TGClass_GDTimeLineSpecials::HasTimeRangeUser() const {
  for (std::int32_t i = 0; i < LineCount(); ++i) {
    const TGClass_GDTimeLineSpecial* line = Line(i);
    if (line != nullptr && line->GetCalcTimeRange() == tlslo_show) return true;
  }
  return false;
}

// ---- Registration ----

void ProvideTimeLineSpecialClasses() {
  ProvideVarnikClass(kGDTimeLineSpecialClassID, TGClass_GDTimeLineSpecial::StaticVarnikClass(), {.ImageIndex = 87});
  ProvideVarnikClass(kGDTimeLineSpecialsClassID, TGClass_GDTimeLineSpecials::StaticVarnikClass(), {.ImageIndex = 140});
  RegisterVarnikAttributes(TGClass_GDTimeLineSpecials::StaticVarnikClass(),
                           {{0, "GDTimeLineSpecial", "TGClass_GDTimeLineSpecial"}});
  // The numbers have to match the item idents used in InitProperties, and the type names the
  // classes created there. The three flags and types stored as bytes are set up through
  // TG_PropertyByte, even where the attribute is listed as TG_PropertyBoolean.
  RegisterVarnikAttributes(
      TGClass_GDTimeLineSpecial::StaticVarnikClass(),
      {{1, "SLineType", "TG_PropertyByte"}, {2, "CalcTimeRange", "TG_PropertyByte"}, {3, "Line", "TGClass_Line"},
       {4, "Macro", "TG_PropertyString"}, {5, "LegendText", "TG_PropertyString"},
       {6, "ShowLine", "TG_PropertyBoolean"}, {7, "ShowInLegend", "TG_PropertyBoolean"},
       {8, "CurveVisualResults", "TGClass_CurveVisualResults"},
       {9, "RegressionTextResults", "TGClass_RegressionTextResults"},
       {10, "Macro_LocalizeStrings", "TGClass_LocalizeStrings"},
       {11, "LegendText_LocalizeStrings", "TGClass_LocalizeStrings"}});
}

}  // namespace varnik
