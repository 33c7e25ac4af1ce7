// The time-line set-up wizard (quick-view configuration class 680): one form for symbols, curve
// breaks, the left axis's range and step, the time range, two calculated lines and the series.
// The chart element fills and applies it (ChartQuickView.cpp) while customer switch 9 is on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/TimeLineTypes.h"
#include "core/model/ClassIds.h"
#include "drawings/quickview/QuickViewSelectors.h"

namespace varnik {

class TGClass_GDTimeLineSerie;
class TGClass_GDTimeLineSeries;

// Captions with their series, in collection order.
using TWizardSerieList = std::vector<std::pair<std::string, TGClass_GDTimeLineSerie*>>;

// Class ID 680.
class TGClass_QVC_TimeLine_Wizzard : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ShowSymbolsIdent = 1, BreakCurveIdent, BreakValueIdent, BreakTimeIdent, YScale_UserRangeIdent,
    YScale_UserStartIdent, YScale_UserEndIdent, YScale_StepValueIdent, TimeScale_AutoIdent,
    TimeScale_UserStartIdent, TimeScale_UserEndIdent, ShowGelaendehoeheIdent, ShowMaximumIdent, SeriesIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void InitHelp() override {}
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool ShowSymbols() const { return GetPVBoolean(ShowSymbolsIdent); }
  void SetShowSymbols(bool value) { SetPVBoolean(ShowSymbolsIdent, value); }
  bool BreakCurve() const { return GetPVBoolean(BreakCurveIdent); }
  void SetBreakCurve(bool value) { SetPVBoolean(BreakCurveIdent, value); }
  std::uint32_t BreakValue() const { return GetPVWord32(BreakValueIdent); }
  void SetBreakValue(std::uint32_t value) { SetPVWord32(BreakValueIdent, value); }
  TTimeRange GetBreakTime() const { return static_cast<TTimeRange>(GetPVByte(BreakTimeIdent)); }
  void SetBreakTime(TTimeRange value) { SetPVByte(BreakTimeIdent, value); }
  bool YScale_UserRange() const { return GetPVBoolean(YScale_UserRangeIdent); }
  void SetYScale_UserRange(bool value) { SetPVBoolean(YScale_UserRangeIdent, value); }
  double YScale_UserStart() const { return GetPVReal(YScale_UserStartIdent); }
  void SetYScale_UserStart(double value) { SetPVReal(YScale_UserStartIdent, value); }
  double YScale_UserEnd() const { return GetPVReal(YScale_UserEndIdent); }
  void SetYScale_UserEnd(double value) { SetPVReal(YScale_UserEndIdent, value); }
  double YScale_StepValue() const { return GetPVReal(YScale_StepValueIdent); }
  void SetYScale_StepValue(double value) { SetPVReal(YScale_StepValueIdent, value); }
  bool TimeScale_Auto() const { return GetPVBoolean(TimeScale_AutoIdent); }
  void SetTimeScale_Auto(bool value) { SetPVBoolean(TimeScale_AutoIdent, value); }
  double TimeScale_UserStart() const { return GetPVTDateTime(TimeScale_UserStartIdent); }
  void SetTimeScale_UserStart(double value) { SetPVTDateTime(TimeScale_UserStartIdent, value); }
  double TimeScale_UserEnd() const { return GetPVTDateTime(TimeScale_UserEndIdent); }
  void SetTimeScale_UserEnd(double value) { SetPVTDateTime(TimeScale_UserEndIdent, value); }
  bool ShowGelaendehoehe() const { return GetPVBoolean(ShowGelaendehoeheIdent); }
  void SetShowGelaendehoehe(bool value) { SetPVBoolean(ShowGelaendehoeheIdent, value); }
  bool ShowMaximum() const { return GetPVBoolean(ShowMaximumIdent); }
  void SetShowMaximum(bool value) { SetPVBoolean(ShowMaximumIdent, value); }
  TGClass_GDTimeLineSeries* GetSeries() const;

  // tiaxt_auto while TimeScale_Auto is set, else tiaxt_absolut.
  TTisType TimeScaleType() const { return TimeScale_Auto() ? tiaxt_auto : tiaxt_absolut; }
  // AList cleared, then the caption and object of every fixed-line series, in order.
  void GetFreeLines(TWizardSerieList& AList) const;

  // Run-time: the range and step the left axis used in the last calculation.
  double m_RT_YScaleVon = 0;
  double m_RT_YScaleBis = 0;
  double m_RT_YScaleStep = 0;
};

// The measurement series and its two calculated lines, known by these exact texts.
inline constexpr std::string_view kWizardMeasurementSerieCaption = "Messwertserie";
inline constexpr std::string_view kWizardGroundElevationLine = "Geländehöhe";
inline constexpr std::string_view kWizardMaximumLine = "Maximum";

void ProvideTimeLineWizardClasses();

}  // namespace varnik
