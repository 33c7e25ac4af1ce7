// The time range class: its items and the resolution of its ends. Dates are shifted through
// the calendar's parts and whole milliseconds, so that a step of minutes or months lands on the
// exact wall-clock value; a step that leaves the calendar (years 1..9999) fails the range.
#include "charts/timeline/TimeAxisRange.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "charts/ChartDefinition.h"
#include "charts/timeline/TimeUnits.h"
#include "core/model/ClassSearch.h"
#include "core/text/DateText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"

namespace varnik {

namespace {

int CurrentYear() {
  TDateTimeParts parts;
  return TryDecodeDateTime(LocalNowDateTime(), parts) ? parts.Year : 1899;
}

// Cut down to the start of the unit: the minute, the hour, the day, the month or the year.
std::optional<double> CutToUnit(double dateTime, TTimeRange AUnit) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) return {};
  parts.Second = 0;
  parts.Millisecond = 0;
  if (AUnit != tiaxrt_minutes) parts.Minute = 0;
  if (AUnit != tiaxrt_minutes && AUnit != tiaxrt_hours) parts.Hour = 0;
  if (AUnit == tiaxrt_months || AUnit == tiaxrt_years) parts.Day = 1;
  if (AUnit == tiaxrt_years) parts.Month = 1;
  double result = 0;
  if (!TryEncodeDateTime(parts, result)) return {};
  return result;
}

bool InCalendar(double dateTime) {
  TDateTimeParts parts;
  return TryDecodeDateTime(dateTime, parts);
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GDTimeAxisRange, TG_Varnik, "TGClass_GDTimeAxisRange")
VARNIK_CLASS_DEFINE(TGFrame_TimeRangeAxisSum, TG_Varnik, "TGFrame_TimeRangeAxisSum")
VARNIK_CLASS_DEFINE(TGFrame_StiffTimeRange, TG_Varnik, "TGFrame_StiffTimeRange")

void TGClass_GDTimeAxisRange::InitProperties() {
  if (InitProperty<TG_PropertyByte>(StartTypeIdent)) SetStartType(tiaxt_auto);
  if (InitProperty<TG_PropertyDateTime>(StartAbsoluteIdent))
    SetPVTDateTime(StartAbsoluteIdent, EncodeDateOrZero(CurrentYear(), 1, 1));
  if (InitProperty<TG_PropertyByte>(StartRelativeTypeIdent)) SetStartRelativeType(tiaxrt_months);
  if (InitProperty<TG_PropertyByte>(StartRelativeIdent)) SetPVByte(StartRelativeIdent, 3);
  InitProperty<TG_PropertyByte>(StartRelativeRoundIdent);
  if (InitProperty<TG_PropertyByte>(EndTypeIdent)) SetEndType(tiaxt_auto);
  if (InitProperty<TG_PropertyDateTime>(EndAbsoluteIdent))
    SetPVTDateTime(EndAbsoluteIdent, EncodeDateOrZero(CurrentYear() + 1, 1, 1));
  if (InitProperty<TG_PropertyByte>(EndRelativeTypeIdent)) SetEndRelativeType(tiaxrt_months);
  if (InitProperty<TG_PropertyByte>(EndRelativeIdent)) SetPVByte(EndRelativeIdent, 3);
  InitProperty<TG_PropertyByte>(EndRelativeRoundIdent);
  if (InitProperty<TG_PropertyByte>(StiffRecordTypeIdent)) SetStiffRecordType(srt_First);
}

void TGClass_GDTimeAxisRange::InitRuntime() {
  TG_Varnik::InitRuntime();
  FFinalStart = 0;
  FFinalEnd = LocalNowDateTime();
  FValidAuto = true;
}

std::string TGClass_GDTimeAxisRange::GetUserClassName() const { return GetResourceText(kMsgTimeInterval); }

const TVarnikClass& TGClass_GDTimeAxisRange::GetFrameClass() const {
  if (GetParentClass(kGDChartHistogramClassID) != nullptr || GetParentClass(kGDChartBoxplotClassID) != nullptr)
    return TGFrame_TimeRangeAxisSum::StaticVarnikClass();
  if (GetParentClass(kGDChartStiffClassID) != nullptr) return TGFrame_StiffTimeRange::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

bool TGClass_GDTimeAxisRange::FinalStartEnd(double AMinTimeStamp, double AMaxTimeStamp, double& AFinalStart,
                                            double& AFinalEnd) {
  FMinRange = AMinTimeStamp;
  FMaxRange = AMaxTimeStamp;
  FReversed = false;
  const TTisType startType = GetStartType(), endType = GetEndType();
  if (startType == tiaxt_relativ && endType == tiaxt_relativ) return false;

  auto fixedEnd = [this](TTisType type, double data, std::int32_t absoluteIdent) {
    switch (type) {
      case tiaxt_auto: return data;
      case tiaxt_absolut: return GetPVTDateTime(absoluteIdent);
      case tiaxt_now: return LocalNowDateTime();
      default: return std::nan("");  // relative: below
    }
  };
  std::optional<double> start = fixedEnd(startType, AMinTimeStamp, StartAbsoluteIdent);
  std::optional<double> end = fixedEnd(endType, AMaxTimeStamp, EndAbsoluteIdent);

  // A damaged stored range must not reach the tick loop: whatever the calendar cannot hold, or
  // a relative unit the range does not know, leaves the range unresolved.
  auto unresolved = [this] {
    FValidAuto = false;
    return false;
  };
  if (startType == tiaxt_relativ) {
    if (!InCalendar(*end)) return unresolved();
    const TTimeRange unit = GetStartRelativeType();
    start = ShiftDateTimeByUnits(*end, unit, -static_cast<std::int64_t>(GetPVByte(StartRelativeIdent)));
    if (start && GetPVBoolean(StartRelativeRoundIdent)) start = CutToUnit(*start, unit);
  } else if (endType == tiaxt_relativ) {
    if (!InCalendar(*start)) return unresolved();
    const TTimeRange unit = GetEndRelativeType();
    end = ShiftDateTimeByUnits(*start, unit, GetPVByte(EndRelativeIdent));
    // Up to the next boundary, by one whole unit even when it already lay on one.
    if (end && GetPVBoolean(EndRelativeRoundIdent)) {
      end = CutToUnit(*end, unit);
      if (end) end = ShiftDateTimeByUnits(*end, unit, 1);
    }
  }
  if (!start || !end || !InCalendar(*start) || !InCalendar(*end)) return unresolved();

  if (*end == *start && startType == tiaxt_auto && endType == tiaxt_auto) {
    start = ShiftDateTimeByUnits(*start, tiaxrt_days, -15);
    end = ShiftDateTimeByUnits(*end, tiaxrt_days, 15);
    if (!start || !end) return unresolved();
  }
  FFinalStart = *start;
  FFinalEnd = *end;
  FValidAuto = *end > *start;
  FReversed = !FValidAuto;
  AFinalStart = *start;
  AFinalEnd = *end;
  return FValidAuto;
}

double TGClass_GDTimeAxisRange::GetOutHorScale(double MinTimeStamp, double MaxTimeStamp) {
  // 0 when unresolved: the callers draw only for a positive span.
  double start = 0, end = 0;
  FinalStartEnd(MinTimeStamp, MaxTimeStamp, start, end);
  return end - start;
}

bool TGClass_GDTimeAxisRange::CanCalulate(double MinTimeStamp, double MaxTimeStamp) {
  double start = 0, end = 0;
  return FinalStartEnd(MinTimeStamp, MaxTimeStamp, start, end);
}

}  // namespace varnik
