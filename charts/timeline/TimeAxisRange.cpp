// The time range class: its items and the resolution of its ends. Dates are shifted through
// the calendar's parts and whole milliseconds, so that a step of minutes or months lands on the
// exact wall-clock value; a step that leaves the calendar (years 1..9999) fails the range.
#include "charts/timeline/TimeAxisRange.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "charts/ChartDefinition.h"
#include "core/model/ClassSearch.h"
#include "core/text/DateText.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMsgTimeInterval = 3397;
constexpr std::int64_t kMsPerMinute = 60'000, kMsPerHour = 60 * kMsPerMinute, kMsPerDay = 24 * kMsPerHour;

int CurrentYear() {
  TDateTimeParts parts;
  return TryDecodeDateTime(LocalNowDateTime(), parts) ? parts.Year : 1899;
}

// Whole milliseconds since 30.12.1899 00:00; none outside the calendar.
std::optional<std::int64_t> MillisecondsOf(double dateTime) {
  TDateTimeParts parts;
  double day = 0;
  if (!TryDecodeDateTime(dateTime, parts) || !TryEncodeDate(parts.Year, parts.Month, parts.Day, day)) return {};
  return static_cast<std::int64_t>(day) * kMsPerDay + parts.Hour * kMsPerHour + parts.Minute * kMsPerMinute +
         parts.Second * 1000 + parts.Millisecond;
}

std::optional<double> DateTimeOf(std::int64_t milliseconds) {
  double dateTime = 0;
  if (!TryMillisecondsToDateTime(milliseconds, dateTime)) return {};
  return dateTime;
}

std::optional<double> AddMilliseconds(double dateTime, std::int64_t milliseconds) {
  const std::optional<std::int64_t> ms = MillisecondsOf(dateTime);
  if (!ms) return {};
  return DateTimeOf(*ms + milliseconds);
}

// Calendar months keep the day of the month, clipped to the last day of a shorter month, and
// the time of day.
std::optional<double> AddMonths(double dateTime, std::int64_t months) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) return {};
  const std::int64_t index = static_cast<std::int64_t>(parts.Year) * 12 + (parts.Month - 1) + months;
  if (index < 12 || index >= 10000 * 12) return {};
  parts.Year = static_cast<int>(index / 12);
  parts.Month = static_cast<int>(index % 12) + 1;
  while (parts.Day > 28 && !IsValidDate(parts.Year, parts.Month, parts.Day)) --parts.Day;
  double result = 0;
  if (!TryEncodeDateTime(parts, result)) return {};
  return result;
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

// dateTime moved by count units (negative: earlier); none for a unit the range does not know
// or a result outside the calendar.
std::optional<double> ShiftByUnits(double dateTime, TTimeRange AUnit, std::int64_t count) {
  switch (AUnit) {
    case tiaxrt_minutes: return AddMilliseconds(dateTime, count * kMsPerMinute);
    case tiaxrt_hours: return AddMilliseconds(dateTime, count * kMsPerHour);
    case tiaxrt_days: return AddMilliseconds(dateTime, count * kMsPerDay);
    case tiaxrt_months: return AddMonths(dateTime, count);
    case tiaxrt_years: return AddMonths(dateTime, 12 * count);
    default: return {};
  }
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
    start = ShiftByUnits(*end, unit, -static_cast<std::int64_t>(GetPVByte(StartRelativeIdent)));
    if (start && GetPVBoolean(StartRelativeRoundIdent)) start = CutToUnit(*start, unit);
  } else if (endType == tiaxt_relativ) {
    if (!InCalendar(*start)) return unresolved();
    const TTimeRange unit = GetEndRelativeType();
    end = ShiftByUnits(*start, unit, GetPVByte(EndRelativeIdent));
    // Up to the next boundary, by one whole unit even when it already lay on one.
    if (end && GetPVBoolean(EndRelativeRoundIdent)) {
      end = CutToUnit(*end, unit);
      if (end) end = ShiftByUnits(*end, unit, 1);
    }
  }
  if (!start || !end || !InCalendar(*start) || !InCalendar(*end)) return unresolved();

  if (*end == *start && startType == tiaxt_auto && endType == tiaxt_auto) {
    start = ShiftByUnits(*start, tiaxrt_days, -15);
    end = ShiftByUnits(*end, tiaxrt_days, 15);
    if (!start || !end) return unresolved();
  }
  FFinalStart = *start;
  FFinalEnd = *end;
  FValidAuto = *end > *start;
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
