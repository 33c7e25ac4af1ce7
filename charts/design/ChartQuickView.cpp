// The chart element's part in quick views: which configurations it claims for which chart type,
// how it fills them from the chart (prepare) and applies them back, item by item, and the
// selectors of its data sources. The chart keeps no quick-view state: every change goes into the
// chart's own items, followed by a recalculation.
#include <utility>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/TimeLineWizard.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/app/CustomerSwitches.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/text/StringList.h"
#include "drawings/data/GraphicSelectorTexts.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "model/tables/Selectors.h"

namespace varnik {

namespace {

// Item 3 of the Schoeller layout (901) and item 1 of the single charts (666), read through the
// generic child lookup: their classes may still be the stored placeholders.
constexpr std::int32_t kSchoellerValueAxisParamsYIdent = 3, kSingleChartsDataSourceIdent = 1;

// The pointer form of dynamic_cast answers a mismatch with null instead of an exception. It also
// matches classes derived from T, so the order of tests matters wherever two configuration classes
// are related.
template <class T>
bool Is(const TG_Varnik& AConfig) {
  return dynamic_cast<const T*>(&AConfig) != nullptr;
}

TGClass_GDTimeLineChart* TimeLineOf(const TGClass_DrawGDChart& AChart) { return TimeLineLayoutOf(AChart.GDChart()); }

// Every link of the chain may be null, and a null anywhere gives a null result, so callers test
// only the final pointer. The const lookup still hands out a modifiable range, which the assign
// operations write through.
TGClass_GDTimeAxisRange* TimeRangeOf(const TGClass_DrawGDChart& AChart) {
  const TGClass_GDTimeLineChart* timeLine = TimeLineOf(AChart);
  const TGClass_GDTimeLineAxis* axis = timeLine != nullptr ? timeLine->GetTimeAxis() : nullptr;
  return axis != nullptr ? axis->GetAxisRange() : nullptr;
}

TGClass_GDTimeAxisScale* TimeScaleOf(const TGClass_DrawGDChart& AChart) {
  const TGClass_GDTimeLineChart* timeLine = TimeLineOf(AChart);
  const TGClass_GDTimeLineAxis* axis = timeLine != nullptr ? timeLine->GetTimeAxis() : nullptr;
  return axis != nullptr ? axis->GetAxisScale() : nullptr;
}

// Any AAxis other than tlca_aLeft selects the right axis.
TGClass_GDTimeLineYAxis* TimeLineYAxisOf(const TGClass_DrawGDChart& AChart, Ttlca_axis AAxis) {
  const TGClass_GDTimeLineChart* timeLine = TimeLineOf(AChart);
  if (timeLine == nullptr) return nullptr;
  return AAxis == tlca_aLeft ? timeLine->GetLeftYAxis() : timeLine->GetRightYAxis();
}

TGClass_ValueAxisParams* TimeLineYParamsOf(const TGClass_DrawGDChart& AChart, Ttlca_axis AAxis) {
  const TGClass_GDTimeLineYAxis* axis = TimeLineYAxisOf(AChart, AAxis);
  return axis != nullptr ? axis->GetAxisParams() : nullptr;
}

// Null when the chart has no layout, or when its layout is not an XY one. AXAxis picks X when true
// and Y when false.
TGClass_GDChartAxis* XYAxisOf(const TGClass_DrawGDChart& AChart, bool AXAxis) {
  const TGClass_GDChart* chart = AChart.GDChart();
  const TGClass_GDChartXY* xy = chart != nullptr ? chart->XYChart() : nullptr;
  if (xy == nullptr) return nullptr;
  return AXAxis ? xy->GetXAxis() : xy->GetYAxis();
}

TGClass_ValueAxisParams* XYParamsOf(const TGClass_DrawGDChart& AChart, bool AXAxis) {
  const TGClass_GDChartAxis* axis = XYAxisOf(AChart, AXAxis);
  return axis != nullptr ? axis->GetAxisParams() : nullptr;
}

// The Y scale the Y-axis configurations act on: YA's on an XY chart, SY on a Schoeller chart.
TGClass_ValueAxisParams* YScaleTargetOf(const TGClass_DrawGDChart& AChart) {
  // The chart type decides, not the layout alone. Any other type gives null, and the XY-family
  // functions use that null to leave configurations of foreign chart types alone.
  if (AChart.ChartType() == gdtXY) return XYParamsOf(AChart, false);
  if (AChart.ChartType() != gdtSchoeller) return nullptr;
  const TG_Varnik* schoeller = AChart.GDChart()->SchoellerChart();
  return schoeller != nullptr ? ChildAs<TGClass_ValueAxisParams>(*schoeller, kSchoellerValueAxisParamsYIdent)
                              : nullptr;
}

// AConfig is a TLeft or a TRight configuration; AAxis tells which.
template <class TLeft, class TRight>
bool IsLeftOrRight(const TG_Varnik& AConfig, Ttlca_axis& AAxis) {
  // AAxis is written only on a match. After false it keeps what the caller put in, which is why
  // callers initialise it.
  if (Is<TLeft>(AConfig))
    AAxis = tlca_aLeft;
  else if (Is<TRight>(AConfig))
    AAxis = tlca_aRight;
  else
    return false;
  return true;
}

bool IsTimeLineAxisParam(const TG_Varnik& AConfig, Ttlca_axis& AAxis) {
  return IsLeftOrRight<TGClass_QVC_TimeLineLeftAxisParam, TGClass_QVC_TimeLineRightAxisParam>(AConfig, AAxis);
}

bool IsTimeLineYScale(const TG_Varnik& AConfig, Ttlca_axis& AAxis) {
  return IsLeftOrRight<TGClass_QVC_TimeLineYAxisScaleLeft, TGClass_QVC_TimeLineYAxisScaleRight>(AConfig, AAxis);
}

// YAxisRange is left out because it is also valid on a Schoeller chart. YAxisScale is valid there
// too, yet it is listed here, so on an XY chart its claim is settled by this group and only a
// Schoeller chart reaches the later rule for it.
bool IsXYFamilyOnlyXY(const TG_Varnik& AConfig) {
  return Is<TGClass_QVC_XAxisParam>(AConfig) || Is<TGClass_QVC_YAxisParam>(AConfig) ||
         Is<TGClass_QVC_XAxisScale>(AConfig) || Is<TGClass_QVC_YAxisScale>(AConfig) ||
         Is<TGClass_QVC_XAxisRange>(AConfig);
}

bool TimeLineWizardOn() { return CustomerSwitch(kTimeLineWizardSwitch); }

// ---- Configuration <-> value-axis parameters ----

void ScaleToConfig(const TGClass_ValueAxisParams& AParams, TG_Varnik& AConfig) {
  // These are the same four items that QView_AssignXAxisScale reads back. An item added on one
  // side has to be added on the other, or a prepare followed by an apply loses it.
  AConfig.SetPVByte(TGClass_QVC_AxisScale::MainTickIdent, AParams.AnzahlHaupt());
  AConfig.SetPVByte(TGClass_QVC_AxisScale::HelpTickIdent, AParams.AnzahlTeil());
  AConfig.SetPVBoolean(TGClass_QVC_AxisScale::UseMainTickIdent, AParams.UseAnzahlHaupt());
  AConfig.SetPVReal(TGClass_QVC_AxisScale::StepIdent, AParams.Step());
}

// The range items start at AFirstIdent: UserRange, UserVon, UserBis, Decimals.
void RangeToConfig(const TGClass_ValueAxisParams& AParams, TG_Varnik& AConfig, std::int32_t AFirstIdent) {
  // The four idents must stay consecutive in each configuration class that uses this block. With
  // AFirstIdent 10, the flag is item 10, the lower bound 11, the upper bound 12 and the decimals
  // 13. That lets one pair of helpers serve the axis-parameter and the axis-range classes.
  AConfig.SetPVBoolean(AFirstIdent, AParams.UserRange());
  AConfig.SetPVReal(AFirstIdent + 1, AParams.UserVon());
  AConfig.SetPVReal(AFirstIdent + 2, AParams.UserBis());
  AConfig.SetPVByte(AFirstIdent + 3, AParams.Decimals());
}

// The inverse of RangeToConfig, with the same offsets. Both bounds are written even when the
// UserRange flag is off, so values entered earlier are carried along and not reset.
void RangeFromConfig(TGClass_ValueAxisParams& AParams, const TG_Varnik& AConfig, std::int32_t AFirstIdent) {
  AParams.SetDecimals(AConfig.GetPVByte(AFirstIdent + 3));
  AParams.SetUserRange(AConfig.GetPVBoolean(AFirstIdent));
  AParams.SetUserVon(AConfig.GetPVReal(AFirstIdent + 1));
  AParams.SetUserBis(AConfig.GetPVReal(AFirstIdent + 2));
}

}  // namespace

// ---- Claim ----

TGClass_GraphicElementar* TGClass_DrawGDChart::QView_IAmQVClassHandler(TG_Varnik& Config) {
  // The chart offers itself as the handler exactly when QView_Claims accepts the configuration;
  // null means that it does not claim it.
  return QView_Claims(Config) ? this : nullptr;
}

// The rules run from top to bottom. A rule whose class matches but whose chart state does not
// usually falls through to the later ones and ends in the final false. Two rules answer no at
// once: the time-line axis parameters on another chart type, and the XY group on a categories
// chart.
bool TGClass_DrawGDChart::QView_Claims(const TG_Varnik& Config) {
  const TCTO_DiagrammTyp type = ChartType();
  const bool timeLine = type == gdtTimeLine;
  Ttlca_axis axis = tlca_aLeft;
  // Claimed for every time-line chart, even when the axis has no formula or no parameters.
  // QView_PrepareTimeLineAxisParam tests for those and returns false.
  if (IsTimeLineAxisParam(Config, axis)) return timeLine;
  if (Is<TGClass_QVC_TimeLineAxisRange>(Config) && timeLine) {
    const TGClass_GDTimeAxisRange* range = TimeRangeOf(*this);
    // Only a range without a relative end is offered as two dates. A start that is absolute with
    // an end of tiaxt_now is claimed here, while a relative start goes to the next rule. With an
    // absolute start and a relative end, neither rule claims.
    if (range != nullptr && range->GetStartType() != tiaxt_relativ && range->GetEndType() != tiaxt_relativ)
      return true;
  }
  if (Is<TGClass_QVC_TimeLineStartRelative>(Config) && timeLine) {
    const TGClass_GDTimeAxisRange* range = TimeRangeOf(*this);
    // The end type does not matter here. Applying this configuration sets the start to
    // tiaxt_relativ again, so the chart goes on claiming it afterwards.
    if (range != nullptr && range->GetStartType() == tiaxt_relativ) return true;
  }
  if (Is<TGClass_QVC_TimeLineTimeAxisScale>(Config) && timeLine) return true;
  if (IsTimeLineYScale(Config, axis) && timeLine) {
    const TGClass_GDTimeLineYAxis* yAxis = TimeLineYAxisOf(*this, axis);
    // An axis that draws no ticks has no scale to adjust, so its configuration is not claimed.
    if (yAxis != nullptr && yAxis->DrawTicks()) return true;
  }
  if (Is<TGClass_QVC_TimeLine_Wizzard>(Config) && timeLine && TimeLineWizardOn()) return true;
  if (IsXYFamilyOnlyXY(Config) && type == gdtXY) {
    // A categories chart answers none at once, even for the Y scale of the next rule.
    if (GDChart()->IsXYCategoriesChart()) return false;
    return true;
  }
  // For an XY chart only the Y range gets this far, because the group above has already answered
  // for the Y scale. A categories chart therefore still claims the Y range although it refuses the
  // Y scale.
  if ((Is<TGClass_QVC_YAxisRange>(Config) || Is<TGClass_QVC_YAxisScale>(Config)) &&
      (type == gdtXY || type == gdtSchoeller))
    return true;
  // A null list asks only whether selectors exist, without collecting them.
  if (Is<TGClass_QVC_SelectionSelElement>(Config)) return QView_HasQVSelectors(nullptr);
  return false;
}

// ---- Prepare ----

bool TGClass_DrawGDChart::QView_PrepareConfigClass(TG_Varnik& Config) {
  // Most branches copy the chart's values into the configuration and then run the matching assign
  // operation, which writes them back into the chart. The result is not a plain success flag: the
  // XY family and the wizard return false even after they have filled the configuration.
  Ttlca_axis axis = tlca_aLeft;
  if (auto* relative = dynamic_cast<TGClass_QVC_TimeLineStartRelative*>(&Config)) {
    const TGClass_GDTimeAxisRange* range = TimeRangeOf(*this);
    if (range == nullptr) return false;
    relative->SetPVByte(TGClass_QVC_TimeLineStartRelative::StartRelativeTypeIdent, range->GetStartRelativeType());
    relative->SetPVByte(TGClass_QVC_TimeLineStartRelative::StartRelativeIdent,
                        range->GetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent));
    // This is more than a round trip. The assign operation also sets the end to tiaxt_now and
    // switches rounding on, so preparing can change the chart: a relative start with an absolute
    // end comes out ending now.
    QView_AssignTimeLineStartRelative(*relative);
    return true;
  }
  if (auto* absolute = dynamic_cast<TGClass_QVC_TimeLineAxisRange*>(&Config)) {
    const TGClass_GDTimeAxisRange* range = TimeRangeOf(*this);
    if (range == nullptr) return false;
    absolute->SetStartAbsolute(range->GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent));
    absolute->SetEndAbsolute(range->GetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent));
    // Makes both ends absolute in the chart. If the end was tiaxt_now, the stored absolute end
    // date takes effect from here on.
    QView_AssignTimeLineAxisRange(*absolute);
    return true;
  }
  if (auto* timeScale = dynamic_cast<TGClass_QVC_TimeLineTimeAxisScale*>(&Config)) {
    const TGClass_GDTimeAxisScale* scale = TimeScaleOf(*this);
    if (scale == nullptr) return false;
    timeScale->SetPVByte(TGClass_QVC_TimeLineTimeAxisScale::MainTickIdent, scale->AnzahlHaupt());
    timeScale->SetPVByte(TGClass_QVC_TimeLineTimeAxisScale::HelpTickIdent, scale->AnzahlTeil());
    QView_AssignTimeLineTimeAxisScale(*timeScale);
    return true;
  }
  // Unlike its neighbours, this branch writes nothing back into the chart. It only reads the
  // formula, range and title.
  if (IsTimeLineAxisParam(Config, axis)) return QView_PrepareTimeLineAxisParam(Config, axis);
  if (IsTimeLineYScale(Config, axis)) {
    TGClass_ValueAxisParams* params = TimeLineYParamsOf(*this, axis);
    if (params == nullptr) return false;
    ScaleToConfig(*params, Config);
    QView_AssignYAxisScale(*params, Config);
    return true;
  }
  if (auto* wizard = dynamic_cast<TGClass_QVC_TimeLine_Wizzard*>(&Config)) {
    // The chart type and the switch are tested again here, so a wizard configuration handed in
    // without a claim stays unfilled. The result is false in both cases.
    if (ChartType() == gdtTimeLine && TimeLineWizardOn()) QView_PrepareTimeLineWizzard(*wizard);
    return false;
  }
  QView_PrepareXYFamily(Config);
  return false;
}

bool TGClass_DrawGDChart::QView_PrepareTimeLineAxisParam(TG_Varnik& Config, Ttlca_axis AAxis) {
  // Everything is looked up before the configuration is touched. Without a formula, without axis
  // parameters, or with a configuration of another class, the function returns false and leaves
  // Config as it was.
  const TGClass_GDTimeLineSeries* series = TimeLineSeries();
  const std::string formula = series != nullptr ? series->FindFormula(AAxis) : std::string();
  const TGClass_GDTimeLineYAxis* yAxis = TimeLineYAxisOf(*this, AAxis);
  const TGClass_ValueAxisParams* params = yAxis != nullptr ? yAxis->GetAxisParams() : nullptr;
  auto* selector = dynamic_cast<TGClass_QVC_AxisParamBase*>(&Config);
  if (formula.empty() || params == nullptr || selector == nullptr) return false;
  // Unmarked: the chart's own formula always passes when it comes back.
  selector->SetFormula(formula);
  RangeToConfig(*params, Config, TGClass_QVC_AxisParamBase::UserRangeIdent);
  // params can be non-null only when yAxis is, so the test above covers this access too.
  Config.SetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent, yAxis->GetTitle());
  return true;
}

// The X configurations and the Y parameters exist only on XY charts and return early. What remains
// is the Y scale and Y range, whose target YScaleTargetOf picks for both XY and Schoeller charts.
void TGClass_DrawGDChart::QView_PrepareXYFamily(TG_Varnik& Config) {
  const TCTO_DiagrammTyp type = ChartType();
  const bool xAxisParam = Is<TGClass_QVC_XAxisParam>(Config);
  if (type == gdtXY && (xAxisParam || Is<TGClass_QVC_YAxisParam>(Config))) {
    TGClass_GDChartAxis* axis = XYAxisOf(*this, xAxisParam);
    TGClass_GDChartParameter* parameter = axis != nullptr ? axis->GetChartParameter() : nullptr;
    auto* selector = dynamic_cast<TGClass_QVC_AxisParamBase*>(&Config);
    // The order of the tests matters: parameter is null whenever axis is, so the first test stops
    // the evaluation before axis is dereferenced.
    if (parameter == nullptr || axis->GetAxisParams() == nullptr || selector == nullptr) return;
    selector->SetFormula(parameter->Formula());
    RangeToConfig(*axis->GetAxisParams(), Config, TGClass_QVC_AxisParamBase::UserRangeIdent);
    Config.SetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent, parameter->Title());
    // Writes the values just read back into the same axis, through the operation that an apply
    // uses.
    QView_AssignAxisParam(*axis, *selector);
    return;
  }
  if (type == gdtXY && Is<TGClass_QVC_XAxisScale>(Config)) {
    if (TGClass_ValueAxisParams* params = XYParamsOf(*this, true)) {
      ScaleToConfig(*params, Config);
      QView_AssignXAxisScale(*params, Config);
    }
    return;
  }
  if (type == gdtXY && Is<TGClass_QVC_XAxisRange>(Config)) {
    if (TGClass_ValueAxisParams* params = XYParamsOf(*this, true)) {
      RangeToConfig(*params, Config, TGClass_QVC_AxisRangeBase::UserRangeIdent);
      QView_AssignXAxisRange(*params, Config);
    }
    return;
  }
  TGClass_ValueAxisParams* yParams = YScaleTargetOf(*this);
  if (yParams == nullptr) return;
  if (Is<TGClass_QVC_YAxisScale>(Config)) {
    ScaleToConfig(*yParams, Config);
    QView_AssignYAxisScale(*yParams, Config);
  } else if (Is<TGClass_QVC_YAxisRange>(Config)) {
    RangeToConfig(*yParams, Config, TGClass_QVC_AxisRangeBase::UserRangeIdent);
    QView_AssignYAxisRange(*yParams, Config);
  }
}

// ---- Apply ----

void TGClass_DrawGDChart::QView_DoPropChange(TG_Varnik& Config, std::int32_t) {
  // The whole configuration is applied whichever item changed, so the item number is ignored. The
  // recalculation runs once, after all items are written, and only when QView_ApplyConfig asks for
  // it.
  if (QView_ApplyConfig(Config)) CreateElementPicturesCalcDrawDC();
}

bool TGClass_DrawGDChart::QView_ApplyConfig(TG_Varnik& Config) {
  // A true result means that the chart has to be recalculated, not that something changed. The
  // time-range and time-scale branches return true even when the chart lacks the part and their
  // assign operation did nothing.
  Ttlca_axis axis = tlca_aLeft;
  if (auto* relative = dynamic_cast<TGClass_QVC_TimeLineStartRelative*>(&Config)) {
    QView_AssignTimeLineStartRelative(*relative);
    return true;
  }
  if (auto* absolute = dynamic_cast<TGClass_QVC_TimeLineAxisRange*>(&Config)) {
    QView_AssignTimeLineAxisRange(*absolute);
    return true;
  }
  if (auto* timeScale = dynamic_cast<TGClass_QVC_TimeLineTimeAxisScale*>(&Config)) {
    QView_AssignTimeLineTimeAxisScale(*timeScale);
    return true;
  }
  if (IsTimeLineAxisParam(Config, axis)) return QView_ApplyTimeLineAxisParam(Config, axis);
  if (IsTimeLineYScale(Config, axis)) {
    TGClass_ValueAxisParams* params = TimeLineYParamsOf(*this, axis);
    // The class has already been recognised here, so a missing axis only skips the write and the
    // configuration is not passed on to the XY family.
    if (params != nullptr) QView_AssignYAxisScale(*params, Config);
    return true;
  }
  if (auto* wizard = dynamic_cast<TGClass_QVC_TimeLine_Wizzard*>(&Config)) {
    if (ChartType() != gdtTimeLine || !TimeLineWizardOn()) return false;
    QView_ApplyTimeLineWizzard(*wizard);
    return false;  // the wizard recalculates itself before reading the axis back
  }
  return QView_ApplyXYFamily(Config);
}

bool TGClass_DrawGDChart::QView_ApplyTimeLineAxisParam(TG_Varnik& Config, Ttlca_axis AAxis) {
  auto* selector = dynamic_cast<TGClass_QVC_AxisParamBase*>(&Config);
  TGClass_GDTimeLineSeries* series = TimeLineSeries();
  TGClass_GDTimeLineYAxis* yAxis = TimeLineYAxisOf(*this, AAxis);
  // All parts must be present before the formula is checked and the first item is written, so a
  // chart that lacks one of them is never half changed.
  if (selector == nullptr || series == nullptr || yAxis == nullptr || yAxis->GetAxisParams() == nullptr) return false;
  QView_CheckRequestFormula(*selector, AAxis);  // raises before anything changes
  // The formula belongs to the series that draw on this axis, while the range and the title belong
  // to the axis itself. One configuration is therefore spread over two objects.
  series->SetFormula(AAxis, selector->Formula());
  RangeFromConfig(*yAxis->GetAxisParams(), Config, TGClass_QVC_AxisParamBase::UserRangeIdent);
  yAxis->SetTitle(Config.GetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent));
  return true;
}

bool TGClass_DrawGDChart::QView_ApplyXYFamily(TG_Varnik& Config) {
  const TCTO_DiagrammTyp type = ChartType();
  if (type == gdtXY) {
    const bool xAxisParam = Is<TGClass_QVC_XAxisParam>(Config);
    if (xAxisParam || Is<TGClass_QVC_YAxisParam>(Config)) {
      TGClass_GDChartAxis* axis = XYAxisOf(*this, xAxisParam);
      auto* selector = dynamic_cast<TGClass_QVC_AxisParamBase*>(&Config);
      if (axis == nullptr || selector == nullptr) return false;
      QView_AssignAxisParam(*axis, *selector);
      return true;
    }
    // On an XY chart, an X configuration whose axis has no parameters falls through both tests. It
    // then matches neither Y class below and ends in false, so no recalculation follows.
    TGClass_ValueAxisParams* xParams = XYParamsOf(*this, true);
    if (Is<TGClass_QVC_XAxisScale>(Config) && xParams != nullptr) {
      QView_AssignXAxisScale(*xParams, Config);
      return true;
    }
    if (Is<TGClass_QVC_XAxisRange>(Config) && xParams != nullptr) {
      QView_AssignXAxisRange(*xParams, Config);
      return true;
    }
  }
  // Reached by XY charts with a Y configuration and by every other chart type. Only XY and
  // Schoeller charts can get a target here.
  TGClass_ValueAxisParams* yParams = YScaleTargetOf(*this);
  if (yParams == nullptr) return false;
  if (Is<TGClass_QVC_YAxisScale>(Config)) {
    QView_AssignYAxisScale(*yParams, Config);
    return true;
  }
  if (Is<TGClass_QVC_YAxisRange>(Config)) {
    QView_AssignYAxisRange(*yParams, Config);
    return true;
  }
  return false;
}

// ---- Request formulas ----

// Without the frame's object (a request's settings come before its frame is bound) the entries
// are not known yet; the collection checks again before any formula is evaluated.
void TGClass_DrawGDChart::QView_CheckRequestFormula(const TGClass_QVC_AxisParamBase& ASelector, Ttlca_axis AAxis) {
  // Formulas that did not come from a request pass unchecked, among them the chart's own, which
  // prepare sets unmarked. An axis without a data source counts as known but offers no entries, so
  // a request's formula is then compared with an empty list.
  if (!ASelector.FormulaFromRequest() || !QView_AxisFormulaChoicesKnown(AAxis)) return;
  TStringList offered;
  QView_AxisFormulaChoices(AAxis, offered);
  ASelector.CheckFormulaOffered(offered);
}

// Checks the configurations stored with the drawing instead of one handed in. This is the later
// check that covers selectors QView_CheckRequestFormula let pass while the entries were still
// unknown.
void TGClass_DrawGDChart::QView_CheckRequestFormulas() {
  const auto* graphic = GetParentClass<TGClass_Graphic>();
  const auto* configs =
      graphic != nullptr ? dynamic_cast<const TGClass_QVConfigs*>(DrawingExtensions().ExtensionConfig().QVConfigs(*graphic)) : nullptr;
  if (configs == nullptr) return;
  // Each class id is paired with its side, so a selector is compared with the entries of its own
  // axis; the left and right axes may draw from different data sources.
  const std::pair<std::uint16_t, Ttlca_axis> axes[] = {{kQVC_TimeLineLeftAxisParamClassID, tlca_aLeft},
                                                      {kQVC_TimeLineRightAxisParamClassID, tlca_aRight}};
  for (const auto& [classID, axis] : axes)
    if (const auto* selector = dynamic_cast<const TGClass_QVC_AxisParamBase*>(configs->FindConfigByClassID(classID)))
      if (QView_Claims(*selector)) QView_CheckRequestFormula(*selector, axis);
}

// ---- The assign operations ----

void TGClass_DrawGDChart::QView_AssignTimeLineAxisRange(const TGClass_QVC_TimeLineAxisRange& Config) {
  // The types are set along with the dates, because dates alone would have no effect on an end
  // that is still relative or now. Afterwards the chart claims this configuration and no longer
  // the relative one.
  TGClass_GDTimeAxisRange* range = TimeRangeOf(*this);
  if (range == nullptr) return;
  range->SetStartType(tiaxt_absolut);
  range->SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, Config.StartAbsolute());
  range->SetEndType(tiaxt_absolut);
  range->SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, Config.EndAbsolute());
}

void TGClass_DrawGDChart::QView_AssignTimeLineTimeAxisScale(const TGClass_QVC_TimeLineTimeAxisScale& Config) {
  TGClass_GDTimeAxisScale* scale = TimeScaleOf(*this);
  if (scale == nullptr) return;
  scale->SetAnzahlHaupt(Config.GetPVByte(TGClass_QVC_TimeLineTimeAxisScale::MainTickIdent));
  scale->SetAnzahlTeil(Config.GetPVByte(TGClass_QVC_TimeLineTimeAxisScale::HelpTickIdent));
}

void TGClass_DrawGDChart::QView_AssignTimeLineStartRelative(const TGClass_QVC_TimeLineStartRelative& Config) {
  TGClass_GDTimeAxisRange* range = TimeRangeOf(*this);
  if (range == nullptr) return;
  // A relative start is always paired with an end of now and with rounding, whatever the range
  // held before. The absolute dates are not touched and are still there when the range is switched
  // back.
  range->SetStartType(tiaxt_relativ);
  range->SetStartRelativeType(static_cast<TTimeRange>(Config.StartRelativeType()));
  range->SetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent, Config.StartRelative());
  range->SetPVBoolean(TGClass_GDTimeAxisRange::StartRelativeRoundIdent, true);
  range->SetEndType(tiaxt_now);
}

void TGClass_DrawGDChart::QView_AssignAxisParam(TGClass_GDChartAxis& AAxis, const TGClass_QVC_AxisParamBase& Config) {
  // The chart parameter holds the formula and title, the value-axis parameters hold the range.
  // Each is tested separately, so an axis with only one of them still takes over that part.
  TGClass_GDChartParameter* parameter = AAxis.GetChartParameter();
  if (parameter != nullptr) parameter->SetFormula(Config.Formula());
  if (TGClass_ValueAxisParams* params = AAxis.GetAxisParams())
    RangeFromConfig(*params, Config, TGClass_QVC_AxisParamBase::UserRangeIdent);
  if (parameter != nullptr) parameter->SetTitle(Config.GetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent));
}

// Finds the X axis itself and does nothing when the chart is not an XY chart; the work is done by
// QView_AssignAxisParam.
void TGClass_DrawGDChart::QView_AssignXAxisParam(const TGClass_QVC_AxisParamBase& Config) {
  if (TGClass_GDChartAxis* axis = XYAxisOf(*this, true)) QView_AssignAxisParam(*axis, Config);
}

void TGClass_DrawGDChart::QView_AssignYAxisParam(const TGClass_QVC_AxisParamBase& Config) {
  if (TGClass_GDChartAxis* axis = XYAxisOf(*this, false)) QView_AssignAxisParam(*axis, Config);
}

// The caller chooses the scale through P. The configuration's class is not checked here, so Config
// must carry the range items at AxisRangeBase's idents.
void TGClass_DrawGDChart::QView_AssignXAxisRange(TGClass_ValueAxisParams& P, const TG_Varnik& Config) {
  RangeFromConfig(P, Config, TGClass_QVC_AxisRangeBase::UserRangeIdent);
}

void TGClass_DrawGDChart::QView_AssignYAxisRange(TGClass_ValueAxisParams& P, const TG_Varnik& Config) {
  RangeFromConfig(P, Config, TGClass_QVC_AxisRangeBase::UserRangeIdent);
}

// Reads the items by the idents of the common scale base, so it works for any scale configuration
// and any value axis, including the two Y axes of a time line.
void TGClass_DrawGDChart::QView_AssignXAxisScale(TGClass_ValueAxisParams& P, const TG_Varnik& Config) {
  P.SetAnzahlHaupt(Config.GetPVByte(TGClass_QVC_AxisScale::MainTickIdent));
  P.SetAnzahlTeil(Config.GetPVByte(TGClass_QVC_AxisScale::HelpTickIdent));
  P.SetUseAnzahlHaupt(Config.GetPVBoolean(TGClass_QVC_AxisScale::UseMainTickIdent));
  P.SetStep(Config.GetPVReal(TGClass_QVC_AxisScale::StepIdent));
}

// X and Y scale configurations use the same items, so only the target P differs.
void TGClass_DrawGDChart::QView_AssignYAxisScale(TGClass_ValueAxisParams& P, const TG_Varnik& Config) {
  QView_AssignXAxisScale(P, Config);
}

// ---- Selectors ----

namespace {

// The pre-selections of the chart's data sources by chart type; none for a rose.
template <class Visit>
bool VisitSelectorSources(const TGClass_DrawGDChart& AChart, Visit&& visit) {
  // The sources have unrelated types, so visit has to be a generic callable that returns bool for
  // each of them. It is called at most once, never with null, and its answer becomes the result; a
  // missing source gives false.
  switch (AChart.ChartType()) {
    case gdtRose:
    case gdtUnknown: return false;
    case gdtTimeLine: {
      TGClass_GDTimeLineSeries* series = AChart.TimeLineSeries();
      return series != nullptr && visit(series);
    }
    case gdtSingleCharts: {
      const TG_Varnik* single = AChart.GDChart()->SingleCharts();
      auto* source =
          single != nullptr ? ChildAs<TGClass_GDChartDataSource>(*single, kSingleChartsDataSourceIdent) : nullptr;
      TGClass_PreSelection* preSelection = source != nullptr ? source->PreSelection() : nullptr;
      return preSelection != nullptr && visit(preSelection);
    }
    // Every other type, XY and Schoeller among them, takes its pre-selection from the series of
    // the chart parameters. A newly added chart type lands here unless it gets its own case.
    default: {
      const TGClass_GDChartParams* params = AChart.GDChartParams();
      const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
      TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
      return series != nullptr && visit(series);
    }
  }
}

}  // namespace

bool TGClass_DrawGDChart::QView_HasQVSelectors(TQVSelectorList* List) {
  TQuickConfigList found;
  // The visitor passes a collecting list on only when the caller gave one. With List null, the
  // source is merely asked whether it has selectors, which is how QView_Claims uses this function.
  const bool has =
      VisitSelectorSources(*this, [&](auto* source) { return source->HasQVSelectors(List != nullptr ? &found : nullptr); });
  if (List != nullptr) AppendQVSelectors(found, *List);
  return has;
}

// Asks the same source that QView_HasQVSelectors reports, so a chart type without selectors never
// reacts to a change. Nothing is recalculated here; the result only passes on the source's answer.
bool TGClass_DrawGDChart::QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) {
  return VisitSelectorSources(
      *this, [&](auto* source) { return source->HasChangedQVSelectors(SelectorName, SelectorParam); });
}

}  // namespace varnik
