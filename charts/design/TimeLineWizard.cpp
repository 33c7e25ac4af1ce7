// The time-line set-up wizard's items, defaults and its list of fixed lines.
#include "charts/design/TimeLineWizard.h"

#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Property.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLine_Wizzard, TGClass_QVC_Elementar, "TGClass_QVC_TimeLine_Wizzard")

void TGClass_QVC_TimeLine_Wizzard::InitProperties() {
  // Read once, so that the start and the end of the time scale default to exactly the same moment.
  const double created = LocalNowDateTime();
  // A default is set only when InitProperty answers true; otherwise the item keeps its value.
  // Items without a setter call get no default here.
  if (InitProperty<TG_PropertyByte>(ShowSymbolsIdent)) SetShowSymbols(true);
  InitProperty<TG_PropertyByte>(BreakCurveIdent);
  // The value and its unit belong together: 60 and tiaxrt_days make a default break of 60 days.
  if (InitProperty<TG_PropertyWord32>(BreakValueIdent)) SetBreakValue(60);
  if (InitProperty<TG_PropertyByte>(BreakTimeIdent)) SetBreakTime(tiaxrt_days);
  InitProperty<TG_PropertyByte>(YScale_UserRangeIdent);
  InitProperty<TG_PropertyReal>(YScale_UserStartIdent);
  // With a start of 0, the default end of 100 and step of 2 divide the scale into 50 steps.
  if (InitProperty<TG_PropertyReal>(YScale_UserEndIdent)) SetYScale_UserEnd(100);
  if (InitProperty<TG_PropertyReal>(YScale_StepValueIdent)) SetYScale_StepValue(2);
  if (InitProperty<TG_PropertyByte>(TimeScale_AutoIdent)) SetTimeScale_Auto(true);
  if (InitProperty<TG_PropertyDateTime>(TimeScale_UserStartIdent)) SetTimeScale_UserStart(created);
  if (InitProperty<TG_PropertyDateTime>(TimeScale_UserEndIdent)) SetTimeScale_UserEnd(created);
  if (InitProperty<TG_PropertyByte>(ShowGelaendehoeheIdent)) SetShowGelaendehoehe(true);
  if (InitProperty<TG_PropertyByte>(ShowMaximumIdent)) SetShowMaximum(true);
  InitVarnikClass<TGClass_GDTimeLineSeries>(SeriesIdent);
}

void TGClass_QVC_TimeLine_Wizzard::InitRuntime() {
  // The base class is set up first. The three scale values are plain members, not items, so they
  // are reset here and get no default in InitProperties.
  TGClass_QVC_Elementar::InitRuntime();
  m_RT_YScaleVon = 0;
  m_RT_YScaleBis = 0;
  m_RT_YScaleStep = 0;
}

std::string TGClass_QVC_TimeLine_Wizzard::GetUserClassName() const { return GetResourceText(kMsgTimeLineAssistant); }

TGClass_GDTimeLineSeries* TGClass_QVC_TimeLine_Wizzard::GetSeries() const {
  return ChildAs<TGClass_GDTimeLineSeries>(*this, SeriesIdent);
}

void TGClass_QVC_TimeLine_Wizzard::GetFreeLines(TWizardSerieList& AList) const {
  // The list is emptied even when there is no series, so the caller never sees old entries.
  AList.clear();
  const TGClass_GDTimeLineSeries* series = GetSeries();
  // A null series ends the loop before its first pass.
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i) {
    TGClass_GDTimeLineSerie* serie = series->Serie(i);
    // Each entry pairs the caption with a pointer to the wizard's own line, not a copy, so a
    // change made through it reaches the series.
    if (serie != nullptr && serie->GetSerieType() == gdtlsFixedLine) AList.emplace_back(serie->UserCaption(), serie);
  }
}

void ProvideTimeLineWizardClasses() {
  ProvideVarnikClass(kQVC_TimeLine_WizzardClassID, TGClass_QVC_TimeLine_Wizzard::StaticVarnikClass(),
                     {.ImageIndex = 134});
}

}  // namespace varnik
