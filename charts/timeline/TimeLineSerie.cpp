// The time-line series classes: items and defaults (set only on new items), names, help topics,
// editor nodes, the run-time point table, and their registration.
#include "charts/timeline/TimeLineSerie.h"

#include "charts/ChartDefinition.h"
#include "charts/axes/ChartSeries.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/timeline/MesFrequency.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/text/DateText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Classes of the regressions: whatever is registered for them
// (their placeholders keep the stored items until then).
constexpr std::uint8_t kDefaultDataSourceType = 8;
// The bar and stack widths have separate names, so either can change alone. They are read only
// when an item is created, so a new value here leaves stored charts as they are.
constexpr std::uint16_t kDefaultBarWide = 50, kDefaultStackWide = 50;
constexpr std::int32_t kDefaultStackBarWidth = 30;
constexpr const char* kDefaultQueryName = "->UTQREP";

// 1 January, 00:00, of this year plus AYearOffset (the local time of the process).
double FirstOfJanuary(int AYearOffset) {
  // With a clock in 2024, an offset of -1 gives 1 January 2023 and an offset of 1 gives 1 January
  // 2025. If the current time cannot be decoded the result is 0, so callers get a plain number and
  // no error.
  TDateTimeParts now;
  return TryDecodeDateTime(LocalNowDateTime(), now) ? EncodeDateOrZero(now.Year + AYearOffset, 1, 1) : 0;
}

// Accepts null so that a getter's result can be passed straight in; a missing child then simply
// gets no topic.
void SetHelp(TG_Varnik* AClass, std::int32_t AHelpID) {
  if (AClass != nullptr) AClass->FHelpClassID = AHelpID;
}

// A sign outline, its sign with definitions and colours, and its outline line.
void SetSignOutLineHelp(TGClass_SignOutLine* AOutLine, std::int32_t AOwn, std::int32_t ASign,
                        std::int32_t ADefinitions, std::int32_t AColors, std::int32_t ALine) {
  // Without an outline there is nothing to label, and all five topics are dropped.
  if (AOutLine == nullptr) return;
  AOutLine->FHelpClassID = AOwn;
  // The sign's topics depend on the sign being present. The line's topic below is set outside this
  // block, so an outline without a sign still gets it.
  if (TGClass_GraphicSign* sign = AOutLine->Sign()) {
    sign->FHelpClassID = ASign;
    SetHelp(ChildOf(*sign, TGClass_GraphicSign::SignDefsIdent), ADefinitions);
    SetHelp(ChildOf(*sign, TGClass_GraphicSign::ColorsIdent), AColors);
  }
  SetHelp(AOutLine->OutLine(), ALine);
}

}  // namespace

// ---- Series time range ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineSerieTimeRange, TG_Varnik, "TGClass_GDTimeLineSerieTimeRange")

void TGClass_GDTimeLineSerieTimeRange::InitProperties() {
  // No default is set for the switch here, unlike the two dates, which always get a starting range
  // to work from.
  InitProperty<TG_PropertyByte>(UseTimeRangeIdent);
  // The new range runs from 1 January of last year to 1 January of next year: created during 2024,
  // it spans 2023-01-01 to 2025-01-01. The dates are fixed at creation and do not move on when the
  // item is loaded in a later year.
  if (InitProperty<TG_PropertyDateTime>(StartAbsoluteIdent)) SetStartAbsolute(FirstOfJanuary(-1));
  if (InitProperty<TG_PropertyDateTime>(EndAbsoluteIdent)) SetEndAbsolute(FirstOfJanuary(1));
}

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineDataSource, TG_Varnik, "TGClass_GDTimeLineDataSource")

void TGClass_GDTimeLineDataSource::InitProperties() {
  // The setter runs only when InitProperty reports a new item; calling it unconditionally would
  // overwrite the stored choice on every load. The other defaults in this file rely on the same
  // test.
  if (InitProperty<TG_PropertyByte>(DataSourceTypeIdent)) SetDataSourceType(kDefaultDataSourceType);
  if (InitProperty<TG_PropertyInt16>(INVObjIndexIdent)) SetINVObjIndex(1);
  if (InitProperty<TG_PropertyInt16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  // The formula has no default of its own, so the returned flag is not needed and is ignored.
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitVarnikClass<TGClass_PreSelection>(PreSelectionIdent);
  if (InitProperty<TG_PropertyString>(QueryNameIdent)) SetQueryName(kDefaultQueryName);
  InitVarnikClass<TGClass_GDMesFrequency>(MesFrequencyIdent);
  InitProperty<TG_PropertyByte>(NULLNumericToZeroIdent);
}

std::string TGClass_GDTimeLineDataSource::GetUserClassName() const { return GetResourceText(kMsgDataSourceParameter); }

void TGClass_GDTimeLineDataSource::TreeViewUI_CreateChildNodes() {
  // Type 0 hides only the editor node; the pre-selection object exists for every type and keeps
  // its settings. A new data source has type 8, so its node is shown.
  if (DataSourceType() != 0) TreeViewUI_AddChildClass(GetPreSelection());
  TreeViewUI_AddChildClass(GetMesFrequency());
}

TG_Varnik* TGClass_GDTimeLineDataSource::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

// Typed view of the child made in InitProperties. The pointer is borrowed, and callers in this
// file test it for null before use.
TGClass_PreSelection* TGClass_GDTimeLineDataSource::GetPreSelection() const {
  return ChildAs<TGClass_PreSelection>(*this, PreSelectionIdent);
}
TGClass_GDMesFrequency* TGClass_GDTimeLineDataSource::GetMesFrequency() const {
  return ChildAs<TGClass_GDMesFrequency>(*this, MesFrequencyIdent);
}

// ---- Calculation ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineCalculation, TG_Varnik, "TGClass_GDTimeLineCalculation")

void TGClass_GDTimeLineCalculation::InitProperties() {
  // These five choices are stored as bytes, so the numeric values of the enumerators are part of
  // the stored format; renumbering an enumerator would change the meaning of saved charts.
  if (InitProperty<TG_PropertyByte>(AxisTypeIdent)) SetAxisType(tlca_aLeft);
  if (InitProperty<TG_PropertyByte>(CalcTypeIdent)) SetCalcType(tlca_cData);
  if (InitProperty<TG_PropertyByte>(StatisticTypeIdent)) SetStatisticType(tsm_Mean);
  if (InitProperty<TG_PropertyByte>(TimeRangeTypeIdent)) SetTimeRangeType(tiaxrt_months);
  if (InitProperty<TG_PropertyByte>(TimePosTypeIdent)) SetTimePosType(tiaxp_middle);
}

std::string TGClass_GDTimeLineCalculation::GetUserClassName() const { return GetResourceText(kMsgProcessingOptions); }

// ---- Graphic ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineGraphic, TG_Varnik, "TGClass_GDTimeLineGraphic")

void TGClass_GDTimeLineGraphic::InitProperties() {
  // A new graphic draws its curve and appears in the legend. The bar, symbol and stair switches
  // are created without an explicit default.
  if (InitProperty<TG_PropertyByte>(DrawCurveIdent)) SetDrawCurve(true);
  // The style objects are created whether or not their part is drawn. Switching a part on later
  // therefore finds its style already there, and switching it off does not lose the style.
  InitVarnikClass<TGClass_SignOutLine>(CurveSignOutLineIdent);
  InitProperty<TG_PropertyByte>(BreakCurveIdent);
  // Value and time unit belong together: the starting pair is 1 and tiaxrt_days. Changing one
  // default without the other changes the length they describe.
  if (InitProperty<TG_PropertyWord32>(BreakCurveValueIdent)) SetBreakCurveValue(1);
  if (InitProperty<TG_PropertyByte>(BreakCurveTimeIdent)) SetBreakCurveTime(tiaxrt_days);
  InitProperty<TG_PropertyByte>(DrawBarIdent);
  InitVarnikClass<TGClass_SignOutLine>(BarSignOutLineIdent);
  if (InitProperty<TG_PropertyWord16>(BarWideIdent)) SetBarWide(kDefaultBarWide);
  InitProperty<TG_PropertyByte>(BarBreakOnlyIdent);
  InitProperty<TG_PropertyByte>(DrawSymbolsIdent);
  InitVarnikClass<TGClass_DataSeqSymbol>(SymbolIdent);
  InitProperty<TG_PropertyByte>(SymbolsBreakOnlyIdent);
  InitVarnikClass<TGClass_GDChartPointLabel>(PointLabelIdent);
  InitProperty<TG_PropertyByte>(BarCompleteIdent);
  InitVarnikClass<TGClass_SignOutLine>(StackSignOutLineIdent);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
  InitProperty<TG_PropertyByte>(DrawStairIdent);
  InitProperty<TG_PropertyByte>(DrawToEndOfChartIdent);
  InitProperty<TG_PropertyByte>(BreakCurveNULLValuesIdent);
  InitProperty<TG_PropertyInt32>(BarXOffsetIdent);
}

std::string TGClass_GDTimeLineGraphic::GetUserClassName() const { return GetResourceText(kMsgPresentationOptions); }

void TGClass_GDTimeLineGraphic::TreeViewUI_CreateChildNodes() {
  // The node list depends on the owning serie as well as on this graphic, because stack membership
  // and serie type are known only there. A graphic that is not inside a serie gets no child nodes.
  const auto* serie = GetParentClass<TGClass_GDTimeLineSerie>();
  if (serie == nullptr) return;
  // Each style node follows its own switch, so the editor offers only styles that are in use. The
  // switches are read when the nodes are created; a later change shows once they are created
  // again.
  if (DrawCurve()) TreeViewUI_AddChildClass(GetCurveSignOutLine());
  if (DrawBar()) TreeViewUI_AddChildClass(GetBarSignOutLine());
  // Stack membership comes from the serie and has no switch in this class.
  if (serie->IsInStack()) TreeViewUI_AddChildClass(GetStackSignOutLine());
  if (DrawSymbols()) TreeViewUI_AddChildClass(GetSymbol());
  const TGClass_GDTimeLineCalculation* calculation = serie->GetCalculation();
  // Point labels are offered only for a data serie whose calculation type is tlca_cData. Both are
  // the defaults, so a new serie shows the node; choosing another calculation type removes it but
  // keeps the label's settings.
  if (serie->GetSerieType() == gdtlsData && calculation != nullptr && calculation->GetCalcType() == tlca_cData)
    TreeViewUI_AddChildClass(GetPointLabel());
}

TGClass_SignOutLine* TGClass_GDTimeLineGraphic::GetCurveSignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, CurveSignOutLineIdent);
}
TGClass_SignOutLine* TGClass_GDTimeLineGraphic::GetBarSignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, BarSignOutLineIdent);
}
TGClass_DataSeqSymbol* TGClass_GDTimeLineGraphic::GetSymbol() const {
  return ChildAs<TGClass_DataSeqSymbol>(*this, SymbolIdent);
}
TGClass_GDChartPointLabel* TGClass_GDTimeLineGraphic::GetPointLabel() const {
  return ChildAs<TGClass_GDChartPointLabel>(*this, PointLabelIdent);
}
TGClass_SignOutLine* TGClass_GDTimeLineGraphic::GetStackSignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, StackSignOutLineIdent);
}

// ---- Stack graphic ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineStackGraphic, TG_Varnik, "TGClass_GDTimeLineStackGraphic")

void TGClass_GDTimeLineStackGraphic::InitProperties() {
  // A new stack graphic is drawn, in percent mode, with a width of 50 and a bar width of 30. The
  // completeness switch and bar spacing get no explicit default.
  if (InitProperty<TG_PropertyByte>(DrawStackIdent)) SetDrawStack(true);
  if (InitProperty<TG_PropertyWord16>(StackWideIdent)) SetStackWide(kDefaultStackWide);
  if (InitProperty<TG_PropertyByte>(StackGraphicTypeIdent)) SetStackGraphicType(gdtsPercent);
  InitProperty<TG_PropertyByte>(StackCompleteIdent);
  InitProperty<TG_PropertyInt32>(BarSpacingIdent);
  if (InitProperty<TG_PropertyInt32>(BarWidthIdent)) SetBarWidth(kDefaultStackBarWidth);
}

// The caption is the same as that of TGClass_GDTimeLineGraphic. A serie adds one or the other as a
// child node, never both, so the two do not appear side by side under one serie.
std::string TGClass_GDTimeLineStackGraphic::GetUserClassName() const {
  return GetResourceText(kMsgPresentationOptions);
}

// ---- Fixed line ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineFixedLine, TG_Varnik, "TGClass_GDTimeLineFixedLine")

void TGClass_GDTimeLineFixedLine::InitProperties() {
  // The fixed line carries its own axis choice, separate from the one in the serie's calculation;
  // both start on the left axis.
  if (InitProperty<TG_PropertyByte>(AxisTypeIdent)) SetAxisType(tlca_aLeft);
  InitProperty<TG_PropertyReal>(FixedValueIdent);
  InitVarnikClass<TGClass_Line>(LineIdent);
  if (InitProperty<TG_PropertyByte>(ShowLineIdent)) SetShowLine(true);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
}

std::string TGClass_GDTimeLineFixedLine::GetUserClassName() const { return GetResourceText(kMsgDefaultLine); }

TGClass_Line* TGClass_GDTimeLineFixedLine::GetLine() const { return ChildAs<TGClass_Line>(*this, LineIdent); }

// ---- Series ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineSerie, TG_Varnik, "TGClass_GDTimeLineSerie")

TGClass_GDTimeLineSerie::TGClass_GDTimeLineSerie() = default;
// The destructor is defined here because a unique_ptr member needs the complete type where it is
// destroyed, and the table's header is included above.
TGClass_GDTimeLineSerie::~TGClass_GDTimeLineSerie() = default;

// Children for every serie type are created, whatever the current type is. Changing the type in
// the editor therefore only changes which children are used and shown, and changing it back finds
// the earlier settings intact.
void TGClass_GDTimeLineSerie::InitProperties() {
  InitProperty<TG_PropertyString>(UserCaptionIdent);
  // A new serie starts as a data serie; the editor tree and the point label node both branch on
  // this value.
  if (InitProperty<TG_PropertyByte>(SerieTypeIdent)) SetSerieType(gdtlsData);
  InitVarnikClass<TGClass_GDTimeLineDataSource>(DataSourceIdent);
  InitVarnikClass<TGClass_GDTimeLineCalculation>(CalculationIdent);
  InitVarnikClass<TGClass_GDTimeLineGraphic>(GraphicIdent);
  InitVarnikClass<TGClass_GDTimeLineSpecials>(CalculatedLinesIdent);
  InitVarnikClass<TGClass_GDTimeLineFixedLine>(FixedLineIdent);
  InitVarnikClass<TGClass_GDTimeLineAggregation>(AggregationIdent);
  InitVarnikClass<TGClass_LegendMacros>(LegendMacrosIdent);
  InitVarnikClass<TGClass_GDTimeLineStackGraphic>(StackGraphicIdent);
  InitVarnikClass<TGClass_GDTimeLineSerieTimeRange>(TimeRangeIdent);
  // These three classes are looked up by ID at run time, so this code does not fix their concrete
  // type. That is why their getters return TG_Varnik and users have to cast.
  InitVarnikClass(RegisteredClassOf(kGDTimeLineRegressionClassID), RegressionIdent);
  InitVarnikClass(RegisteredClassOf(kGDTimeLineGeneratorClassID), GeneratorIdent);
  InitVarnikClass(RegisteredClassOf(kGDTimeLineCheckedFixedLineClassID), CheckedFixedLineIdent);
}

// Builds the state that exists only while the object is live and is not part of the stored
// properties. The base class goes first, and FreeRuntime takes things down in the opposite order.
void TGClass_GDTimeLineSerie::InitRuntime() {
  TG_Varnik::InitRuntime();
  FPictures = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  // The regression range starts switched off, although its object is created right away. It is a
  // separate object from the stored TimeRange child, so filling it does not alter what is saved.
  FUseRegressionTimeRange = false;
  FRegressionTimeRange = TG_Varnik::CreateRuntime<TGClass_GDTimeLineSerieTimeRange>(this);
  FSpecialMacros = TG_Varnik::CreateRuntime<TGClass_LegendMacros>(this);
  ConvertIDIndex = 0;
  // The full results ask for both weighted averages, the range results only for the plain weighted
  // one. Code that reads the normalised average must use the full results.
  FullStatisticResults.StatisticOptions =
      TSummaryStatisticOptions{tsumsto_WeightedAvarage, tsumsto_NormiereWeightedAvarage};
  RangeStatisticResults.StatisticOptions = TSummaryStatisticOptions{tsumsto_WeightedAvarage};
}

// The owned objects are released before the base class ends its own run-time state. Afterwards the
// three pointers are null until InitRuntime runs again.
void TGClass_GDTimeLineSerie::FreeRuntime() {
  FPictures.reset();
  FRegressionTimeRange.reset();
  FSpecialMacros.reset();
  TG_Varnik::FreeRuntime();
}

// Topics are set on the individual child objects, not on their classes, because one class serves
// several roles here: the curve, bar and stack outlines share a type but need different topics.
// Every level is checked for null, so a missing child skips only its own branch.
void TGClass_GDTimeLineSerie::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GDTimeLineDataSource* source = GetDataSource()) {
    source->FHelpClassID = 523;
    if (TGClass_PreSelection* pre = source->GetPreSelection()) {
      pre->FHelpClassID = 525;
      SetHelp(pre->GetSelectors(), 527);
    }
    SetHelp(source->GetMesFrequency(), 5797);
  }
  SetHelp(GetCalculation(), 707);
  if (TGClass_GDTimeLineGraphic* graphic = GetGraphic()) {
    graphic->FHelpClassID = 533;
    // The numbers follow the helper's parameter order: outline, sign, sign definitions, sign
    // colours, line. For the curve, 539 goes to the outline itself and 719 to its line; swapping
    // two of them would open the wrong topic without any error.
    SetSignOutLineHelp(graphic->GetCurveSignOutLine(), 539, 713, 715, 717, 719);
    SetSignOutLineHelp(graphic->GetBarSignOutLine(), 2631, 2632, 2633, 2634, 2635);
    SetSignOutLineHelp(graphic->GetStackSignOutLine(), 5485, 5487, 5489, 5491, 5493);
    // The symbol nests two levels deeper, so each level is tested before the next is reached.
    if (TGClass_DataSeqSymbol* symbol = graphic->GetSymbol()) {
      symbol->FHelpClassID = 2636;
      if (TGClass_GraphicSymbol* definitions = symbol->Symbol()) {
        definitions->FHelpClassID = 2637;
        SetHelp(definitions->SignOutLine(), 2638);
      }
    }
    if (TGClass_GDChartPointLabel* label = graphic->GetPointLabel()) {
      label->FHelpClassID = 535;
      SetHelp(label->Font(), 540);
      SetHelp(label->TickLine(), 542);
    }
  }
  // The remaining children take one topic each and go through the null-tolerant helper. The time
  // range, regression, generator and checked fixed line get no topic here.
  SetHelp(GetCalculatedLines(), 709);
  SetHelp(GetAggregation(), 2639);
  SetHelp(GetStackGraphic(), 5498);
  SetHelp(GetFixedLine(), 2640);
  SetHelp(GetLegendMacros(), 2779);
}

// The user's caption wins; an empty one falls back to the general resource text, so the node
// always has the text of one of the two sources.
std::string TGClass_GDTimeLineSerie::GetUserClassName() const {
  const std::string caption = UserCaption();
  return caption.empty() ? GetResourceText(kMsgSerie) : caption;
}

// The serie type decides which children the editor shows, and the order of the calls is the order
// in which the nodes are added. A new data serie gets data source, calculation, graphic,
// calculated lines and legend macros.
void TGClass_GDTimeLineSerie::TreeViewUI_CreateChildNodes() {
  // Calculation and graphic are always shown as a pair, in this order, for the types that use
  // them; the fixed line types skip both.
  const auto processed = [this] {
    TreeViewUI_AddChildClass(GetCalculation());
    TreeViewUI_AddChildClass(GetGraphic());
  };
  // There is no default branch: a type value outside these cases gets just the legend macros node.
  switch (GetSerieType()) {
    case gdtlsData:
      TreeViewUI_AddChildClass(GetDataSource());
      processed();
      TreeViewUI_AddChildClass(GetCalculatedLines());
      break;
    case gdtlsAggregation: {
      TreeViewUI_AddChildClass(GetAggregation());
      const TGClass_GDTimeLineAggregation* aggregation = GetAggregation();
      if (aggregation != nullptr && aggregation->GetStatisticType() == tsm_Stack) {
        TreeViewUI_AddChildClass(GetStackGraphic());
        // A stack aggregation returns instead of breaking, so it shows only the aggregation and
        // the stack graphic. Calculation, graphic, calculated lines and also the legend macros
        // after the switch are left out.
        return;
      }
      processed();
      TreeViewUI_AddChildClass(GetCalculatedLines());
      break;
    }
    case gdtlsFixedLine: TreeViewUI_AddChildClass(GetFixedLine()); break;
    case gdtlsRegression:
      TreeViewUI_AddChildClass(GetRegression());
      processed();
      break;
    case gdtlsGenerator:
      TreeViewUI_AddChildClass(GetGenerator());
      processed();
      break;
    case gdtlsCheckedFixedLine:
      // The child's real class depends on what is registered, so the cast can fail; its two nodes
      // are then omitted while the fixed line and legend macros still appear. The checked fixed
      // line gets no node of its own: its source link and events hang directly under the serie.
      if (auto* checked = dynamic_cast<TGClass_GDTimeLineCheckedFixedLine*>(GetCheckedFixedLine())) {
        TreeViewUI_AddChildClass(checked->GetTimeLineSourceLink());
        TreeViewUI_AddChildClass(checked->GetMesValueEvents());
      }
      // This is the same fixed line child that the gdtlsFixedLine type uses, so both types share
      // its settings.
      TreeViewUI_AddChildClass(GetFixedLine());
      break;
  }
  TreeViewUI_AddChildClass(GetLegendMacros());
}

TG_Varnik* TGClass_GDTimeLineSerie::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

// Takes ownership of the table and destroys the one held before, so pointers to the old table must
// not be kept across this call. Passing null leaves the serie without a table.
void TGClass_GDTimeLineSerie::SetPictures(std::unique_ptr<TGClass_Table> AValue) { FPictures = std::move(AValue); }

// This getter and those below look the child up by its ident on each call and hand out a borrowed
// pointer; the serie keeps ownership.
TGClass_GDTimeLineDataSource* TGClass_GDTimeLineSerie::GetDataSource() const {
  return ChildAs<TGClass_GDTimeLineDataSource>(*this, DataSourceIdent);
}
TGClass_GDTimeLineCalculation* TGClass_GDTimeLineSerie::GetCalculation() const {
  return ChildAs<TGClass_GDTimeLineCalculation>(*this, CalculationIdent);
}
TGClass_GDTimeLineGraphic* TGClass_GDTimeLineSerie::GetGraphic() const {
  return ChildAs<TGClass_GDTimeLineGraphic>(*this, GraphicIdent);
}
TGClass_GDTimeLineSpecials* TGClass_GDTimeLineSerie::GetCalculatedLines() const {
  return ChildAs<TGClass_GDTimeLineSpecials>(*this, CalculatedLinesIdent);
}
TGClass_GDTimeLineFixedLine* TGClass_GDTimeLineSerie::GetFixedLine() const {
  return ChildAs<TGClass_GDTimeLineFixedLine>(*this, FixedLineIdent);
}
TGClass_GDTimeLineAggregation* TGClass_GDTimeLineSerie::GetAggregation() const {
  return ChildAs<TGClass_GDTimeLineAggregation>(*this, AggregationIdent);
}
TGClass_LegendMacros* TGClass_GDTimeLineSerie::GetLegendMacros() const {
  return ChildAs<TGClass_LegendMacros>(*this, LegendMacrosIdent);
}
TGClass_GDTimeLineStackGraphic* TGClass_GDTimeLineSerie::GetStackGraphic() const {
  return ChildAs<TGClass_GDTimeLineStackGraphic>(*this, StackGraphicIdent);
}
TGClass_GDTimeLineSerieTimeRange* TGClass_GDTimeLineSerie::GetTimeRange() const {
  return ChildAs<TGClass_GDTimeLineSerieTimeRange>(*this, TimeRangeIdent);
}
// Returned as the base type because the class comes from the registry; a caller that needs more
// has to use dynamic_cast and handle failure, as the tree code does for the checked fixed line.
TG_Varnik* TGClass_GDTimeLineSerie::GetRegression() const { return ChildOf(*this, RegressionIdent); }
TG_Varnik* TGClass_GDTimeLineSerie::GetGenerator() const { return ChildOf(*this, GeneratorIdent); }
TG_Varnik* TGClass_GDTimeLineSerie::GetCheckedFixedLine() const { return ChildOf(*this, CheckedFixedLineIdent); }

// ---- Draw series ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineDrawSeries, TG_Varnik, "TGClass_GDTimeLineDrawSeries")

void TGClass_GDTimeLineDrawSeries::InitProperties() {
  InitVarnikClass<TGClass_GDTimeLineSeries>(SeriesIdent, 1);
}

TGClass_GDTimeLineSeries* TGClass_GDTimeLineDrawSeries::GetSeries() const {
  return ChildAs<TGClass_GDTimeLineSeries>(*this, SeriesIdent);
}

// The first serie on the axis decides for the whole axis. With series on left, right, right and
// source types 8, 3, 5, asking for the right axis gives 3. The axis is read from the calculation
// child, not from a fixed line's own axis, and the serie type is not considered.
std::uint8_t TGClass_GDTimeLineDrawSeries::FindDataSourceType(Ttlca_axis Axis) const {
  const TGClass_GDTimeLineSeries* series = GetSeries();
  if (series == nullptr) return 0;
  for (std::int32_t i = 0; i < series->SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TGClass_GDTimeLineCalculation* calculation = serie != nullptr ? serie->GetCalculation() : nullptr;
    // A serie without a calculation has no axis to compare and is passed over; the search goes on.
    if (calculation == nullptr || calculation->GetAxisType() != Axis) continue;
    const TGClass_GDTimeLineDataSource* source = serie->GetDataSource();
    // The search ends at the first match even if that serie has no data source; later series on
    // the same axis are not tried.
    return source != nullptr ? source->DataSourceType() : 0;
  }
  // 0 stands for no list and no matching serie, but a matching source may also have type 0, so
  // callers cannot tell these cases apart.
  return 0;
}

// Only the serie at index 0 is asked, so reordering the series can change the frame's query. An
// empty string means that the list, the serie or its source is absent, or that the source's query
// name is itself empty.
std::string TGClass_GDTimeLineDrawSeries::GetFrameQueryName() const {
  const TGClass_GDTimeLineSeries* series = GetSeries();
  const TGClass_GDTimeLineSerie* first = series != nullptr ? series->Serie(0) : nullptr;
  const TGClass_GDTimeLineDataSource* source = first != nullptr ? first->GetDataSource() : nullptr;
  return source != nullptr ? source->QueryName() : std::string();
}

// ---- Registration ----

void ProvideTimeLineSerieClasses() {
  // Ties each class ID to its class object. Options that are not named in the braces keep their
  // defaults, so the classes registered without braces have neither an image nor a help topic set
  // here.
  ProvideVarnikClass(kGDTimeLineSerieClassID, TGClass_GDTimeLineSerie::StaticVarnikClass(),
                     {.ImageIndex = 125, .HelpClassID = 475});
  ProvideVarnikClass(kGDTimeLineDataSourceClassID, TGClass_GDTimeLineDataSource::StaticVarnikClass(),
                     {.ImageIndex = 25});
  ProvideVarnikClass(kGDTimeLineDrawSeriesClassID, TGClass_GDTimeLineDrawSeries::StaticVarnikClass());
  ProvideVarnikClass(kGDTimeLineGraphicClassID, TGClass_GDTimeLineGraphic::StaticVarnikClass(), {.ImageIndex = 141});
  ProvideVarnikClass(kGDTimeLineCalculationClassID, TGClass_GDTimeLineCalculation::StaticVarnikClass(),
                     {.ImageIndex = 46});
  ProvideVarnikClass(kGDTimeLineFixedLineClassID, TGClass_GDTimeLineFixedLine::StaticVarnikClass(), {.ImageIndex = 87});
  ProvideVarnikClass(kGDTimeLineStackGraphicClassID, TGClass_GDTimeLineStackGraphic::StaticVarnikClass(),
                     {.ImageIndex = 141});
  ProvideVarnikClass(kGDTimeLineSerieTimeRangeClassID, TGClass_GDTimeLineSerieTimeRange::StaticVarnikClass());
  // The numbers follow the order in which InitProperties creates the items, from 1 to 14 here, and
  // the tables below keep to the same rule. A new property should be appended in both places with
  // the next number, so that existing numbers keep their meaning.
  RegisterVarnikAttributes(
      TGClass_GDTimeLineSerie::StaticVarnikClass(),
      {{1, "UserCaption", "TG_PropertyString"}, {2, "SerieType", "TG_PropertyByte"},
       {3, "DataSource", "TGClass_GDTimeLineDataSource"}, {4, "Calculation", "TGClass_GDTimeLineCalculation"},
       {5, "Graphic", "TGClass_GDTimeLineGraphic"}, {6, "CalculatedLines", "TGClass_GDTimeLineSpecials"},
       {7, "FixedLine", "TGClass_GDTimeLineFixedLine"}, {8, "Aggregation", "TGClass_GDTimeLineAggregation"},
       {9, "LegendMacros", "TGClass_LegendMacros"}, {10, "StackGraphic", "TGClass_GDTimeLineStackGraphic"},
       {11, "TimeRange", "TGClass_GDTimeLineSerieTimeRange"}, {12, "Regression", "TGClass_GDTimeLineRegression"},
       {13, "Generator", "TGClass_GDTimeLineGenerator"},
       {14, "CheckedFixedLine", "TGClass_GDTimeLineCheckedFixedLine"}});
  RegisterVarnikAttributes(
      TGClass_GDTimeLineDataSource::StaticVarnikClass(),
      {{1, "DataSourceType", "TG_PropertyByte"}, {2, "INVObjIndex", "TG_PropertyInt16"},
       {3, "MFrameObjIndex", "TG_PropertyInt16"}, {4, "Formula", "TG_PropertyString"},
       {5, "PreSelection", "TGClass_PreSelection"}, {6, "QueryName", "TG_PropertyString"},
       {7, "MesFrequency", "TGClass_GDMesFrequency"}, {8, "NULLNumericToZero", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDTimeLineCalculation::StaticVarnikClass(),
                           {{1, "AxisType", "TG_PropertyByte"}, {2, "CalcType", "TG_PropertyByte"},
                            {3, "StatisticType", "TG_PropertyByte"}, {4, "TimeRangeType", "TG_PropertyByte"},
                            {5, "TimePosType", "TG_PropertyByte"}});
  // The longest table, 20 entries. The width and offset types must match those in InitProperties,
  // for example BarWide as a 16-bit word and BarXOffset as a signed 32-bit integer, which allows
  // negative offsets.
  RegisterVarnikAttributes(
      TGClass_GDTimeLineGraphic::StaticVarnikClass(),
      {{1, "DrawCurve", "TG_PropertyBoolean"}, {2, "CurveSignOutLine", "TGClass_SignOutLine"},
       {3, "BreakCurve", "TG_PropertyBoolean"}, {4, "BreakCurveValue", "TG_PropertyWord32"},
       {5, "BreakCurveTime", "TG_PropertyByte"}, {6, "DrawBar", "TG_PropertyBoolean"},
       {7, "BarSignOutLine", "TGClass_SignOutLine"}, {8, "BarWide", "TG_PropertyWord16"},
       {9, "BarBreakOnly", "TG_PropertyBoolean"}, {10, "DrawSymbols", "TG_PropertyBoolean"},
       {11, "Symbol", "TGClass_DataSeqSymbol"}, {12, "SymbolsBreakOnly", "TG_PropertyBoolean"},
       {13, "PointLabel", "TGClass_GDChartPointLabel"}, {14, "BarComplete", "TG_PropertyBoolean"},
       {15, "StackSignOutLine", "TGClass_SignOutLine"}, {16, "ShowInLegend", "TG_PropertyBoolean"},
       {17, "DrawStair", "TG_PropertyBoolean"}, {18, "DrawToEndOfChart", "TG_PropertyBoolean"},
       {19, "BreakCurveNULLValues", "TG_PropertyBoolean"}, {20, "BarXOffset", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_GDTimeLineStackGraphic::StaticVarnikClass(),
                           {{1, "DrawStack", "TG_PropertyBoolean"}, {2, "StackWide", "TG_PropertyWord16"},
                            {3, "StackGraphicType", "TG_PropertyByte"}, {4, "StackComplete", "TG_PropertyBoolean"},
                            {5, "BarSpacing", "TG_PropertyInt32"}, {6, "BarWidth", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_GDTimeLineSerieTimeRange::StaticVarnikClass(),
                           {{1, "UseTimeRange", "TG_PropertyBoolean"}, {2, "StartAbsolute", "TG_PropertyDateTime"},
                            {3, "EndAbsolute", "TG_PropertyDateTime"}});
  RegisterVarnikAttributes(TGClass_GDTimeLineFixedLine::StaticVarnikClass(),
                           {{1, "AxisType", "TG_PropertyByte"}, {2, "FixedValue", "TG_PropertyReal"},
                            {3, "Line", "TGClass_Line"}, {4, "ShowLine", "TG_PropertyBoolean"},
                            {5, "ShowInLegend", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDTimeLineDrawSeries::StaticVarnikClass(),
                           {{1, "Series", "TGClass_GDTimeLineSeries"}});
}

}  // namespace varnik
