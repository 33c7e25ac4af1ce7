// The chart element's fill and apply of the time-line set-up wizard (class 680). The wizard
// holds its own copy of the series between the two; applying replaces the chart's by it.
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/design/TimeLineWizard.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "graphics/axes/ValueAxisParams.h"

namespace varnik {

namespace {

// Moves the set-up form's values out of a time-line chart and back into it. Fill and apply both
// begin by looking up the same three targets: the left axis's parameters, the time axis's range
// and the chart's series. A target may be null, and its part of the form is then passed over.
// Apply replaces the series first, sets axes, breaks and calculated lines on the result, redraws,
// and then reads back the range the axis really used.
struct TWizardTargets {
  TGClass_ValueAxisParams* P = nullptr;
  TGClass_GDTimeAxisRange* R = nullptr;
  TGClass_GDTimeLineSeries* Series = nullptr;
};

// The pointers lead into the chart and are looked up afresh on each call; do not keep them. A
// chart without a time-line layout gives three nulls.
TWizardTargets WizardTargetsOf(const TGClass_DrawGDChart& AChart) {
  TWizardTargets targets;
  const TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(AChart.GDChart());
  if (timeLine == nullptr) return targets;
  const TGClass_GDTimeLineYAxis* left = timeLine->GetLeftYAxis();
  const TGClass_GDTimeLineAxis* timeAxis = timeLine->GetTimeAxis();
  targets.P = left != nullptr ? left->GetAxisParams() : nullptr;
  targets.R = timeAxis != nullptr ? timeAxis->GetAxisRange() : nullptr;
  targets.Series = AChart.TimeLineSeries();
  return targets;
}

TGClass_GDTimeLineSerie* MeasurementSerieOf(const TGClass_GDTimeLineSeries* ASeries) {
  // Type and caption must both match, so a data series under another caption is not found and the
  // calculated lines stay as they are.
  return ASeries != nullptr ? ASeries->SERIES_GetSerieByTypeAndCaption(gdtlsData, kWizardMeasurementSerieCaption)
                            : nullptr;
}

void ReadAxisRunTime(TGClass_QVC_TimeLine_Wizzard& AWizard, const TGClass_ValueAxisParams& P) {
  AWizard.m_RT_YScaleVon = P.GesamtMin;
  AWizard.m_RT_YScaleBis = P.GesamtMax();
  AWizard.m_RT_YScaleStep = P.StepValue;
}

// UseAnzahlHaupt is set to the opposite of UserRange. With a user range from 0 to 50 it is off and
// the limits are 0 and 50; without one it is on, and the limits are still stored. The step is left
// to the callers, which write it in different ways.
void AssignYScale(const TGClass_QVC_TimeLine_Wizzard& AWizard, TGClass_ValueAxisParams& P) {
  P.SetDecimals(2);
  P.SetUseAnzahlHaupt(!AWizard.YScale_UserRange());
  P.SetUserRange(AWizard.YScale_UserRange());
  P.SetUserVon(AWizard.YScale_UserStart());
  P.SetUserBis(AWizard.YScale_UserEnd());
}

void AssignTimeRange(const TGClass_QVC_TimeLine_Wizzard& AWizard, TGClass_GDTimeAxisRange& R) {
  // Both ends take the same type, and the dates are stored in automatic mode too.
  R.SetStartType(AWizard.TimeScaleType());
  R.SetEndType(AWizard.TimeScaleType());
  R.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, AWizard.TimeScale_UserStart());
  R.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, AWizard.TimeScale_UserEnd());
}

}  // namespace

void TGClass_DrawGDChart::QView_PrepareTimeLineWizzard(TGClass_QVC_TimeLine_Wizzard& AWizard) {
  const TWizardTargets targets = WizardTargetsOf(*this);
  // The form opens in automatic mode whatever types the axis range holds; its stored dates are
  // still filled in below.
  AWizard.SetTimeScale_Auto(true);
  if (targets.P != nullptr) {
    AWizard.SetYScale_UserRange(targets.P->UserRange());
    AWizard.SetYScale_StepValue(targets.P->StepValue);
    AWizard.SetYScale_UserStart(targets.P->UserVon());
    AWizard.SetYScale_UserEnd(targets.P->UserBis());
    ReadAxisRunTime(AWizard, *targets.P);
  }
  if (targets.R != nullptr) {
    AWizard.SetTimeScale_UserStart(targets.R->GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent));
    AWizard.SetTimeScale_UserEnd(targets.R->GetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent));
  }
  if (const TGClass_GDTimeLineSerie* serie = MeasurementSerieOf(targets.Series)) {
    if (const TGClass_GDTimeLineGraphic* graphic = serie->GetGraphic()) {
      AWizard.SetShowSymbols(graphic->DrawSymbols());
      AWizard.SetBreakCurve(graphic->BreakCurve());
      AWizard.SetBreakValue(graphic->BreakCurveValue());
      AWizard.SetBreakTime(graphic->GetBreakCurveTime());
    }
    if (const TGClass_GDTimeLineSpecial* line = serie->GetFixedLineByLegendText(kWizardGroundElevationLine))
      AWizard.SetShowGelaendehoehe(line->ShowLine());
    if (const TGClass_GDTimeLineSpecial* line = serie->GetFixedLineByLegendText(kWizardMaximumLine))
      AWizard.SetShowMaximum(line->ShowLine());
  }
  if (targets.Series != nullptr && AWizard.GetSeries() != nullptr) AWizard.GetSeries()->AssignClass(targets.Series);
}

void TGClass_DrawGDChart::QView_ApplyTimeLineWizzard(TGClass_QVC_TimeLine_Wizzard& AWizard) {
  const TWizardTargets targets = WizardTargetsOf(*this);
  // This replacement must come before the other series settings: symbols, breaks and line
  // visibility are written onto the assigned series, and a later assignment would overwrite them
  // with the wizard's copy.
  if (targets.Series != nullptr && AWizard.GetSeries() != nullptr) {
    targets.Series->AssignClass(AWizard.GetSeries());
    targets.Series->ShowSymbols(AWizard.ShowSymbols());
  }
  if (targets.P != nullptr) {
    AssignYScale(AWizard, *targets.P);
    targets.P->SetStep(AWizard.YScale_StepValue());
  }
  if (targets.R != nullptr) AssignTimeRange(AWizard, *targets.R);
  if (targets.Series != nullptr) {
    targets.Series->BreakCurves(AWizard.BreakCurve(), AWizard.BreakValue(), AWizard.GetBreakTime());
    // Looked up only after the AssignClass above, since a pointer taken earlier could refer to a
    // serie that was replaced.
    if (TGClass_GDTimeLineSerie* serie = MeasurementSerieOf(targets.Series)) {
      if (TGClass_GDTimeLineSpecial* line = serie->GetFixedLineByLegendText(kWizardGroundElevationLine))
        line->SetShowLine(AWizard.ShowGelaendehoehe());
      if (TGClass_GDTimeLineSpecial* line = serie->GetFixedLineByLegendText(kWizardMaximumLine))
        line->SetShowLine(AWizard.ShowMaximum());
    }
  }
  QView_AssignTimeLine_Wizzard(AWizard);
  CreateElementPicturesCalcDrawDC();
  // Must follow the redraw, which calculates the axis; read earlier, the values would be those of
  // the previous picture. The redraw must keep the same parameter object, as the pointer dates
  // from the start.
  if (targets.P != nullptr) ReadAxisRunTime(AWizard, *targets.P);
}

void TGClass_DrawGDChart::QView_AssignTimeLine_Wizzard(const TGClass_QVC_TimeLine_Wizzard& AWizard) {
  const TWizardTargets targets = WizardTargetsOf(*this);
  if (targets.P != nullptr) {
    AssignYScale(AWizard, *targets.P);
    targets.P->StepValue = AWizard.YScale_StepValue();
  }
  if (targets.R != nullptr) AssignTimeRange(AWizard, *targets.R);
}

}  // namespace varnik
