// The time interval of a time-line chart (476): its defaults from the clock, the request
// values it reads and the week, month and year variables texts show it by.
#include <cmath>

#include "core/model/Property.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "drawings/quickview/QuickViewRequestValues.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "model/definitions/ObjectTypeVars.h"

namespace varnik {

namespace {

// The calculated object variables "QS_TIMELINE_..." by ID.
constexpr std::uint32_t kVarStart = 55, kVarEnd = 56, kVarStartWeek = 65, kVarEndWeek = 66, kVarStartMonth = 57,
                        kVarEndMonth = 58, kVarStartYear = 59, kVarEndYear = 60;

TQuickViewClock GQuickViewClock = nullptr;

double QuickViewNow() { return GQuickViewClock != nullptr ? GQuickViewClock() : LocalNowDateTime(); }

// 1 January of the current year plus AYears.
double NewYearFromNow(int AYears) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(QuickViewNow(), parts)) return 0;
  return EncodeDateOrZero(parts.Year + AYears, 1, 1);
}

// Days since the Monday of the week (Monday 0 .. Sunday 6).
int DaysSinceMonday(const TDateTimeParts& AParts) { return (AParts.DayOfWeek + 5) % 7; }

struct TTimeLineBounds {
  double WeekStart, WeekEnd, MonthStart, MonthEnd, YearStart, YearEnd;
};

// Starts from the interval's start, ends from its end; a date that does not decode keeps its value.
TTimeLineBounds BoundsOf(double AStart, double AEnd) {
  TTimeLineBounds bounds{AStart, AEnd, AStart, AEnd, AStart, AEnd};
  TDateTimeParts start, end;
  if (TryDecodeDateTime(AStart, start)) {
    const double day = EncodeDateOrZero(start.Year, start.Month, start.Day);
    bounds.WeekStart = day - DaysSinceMonday(start);
    bounds.MonthStart = EncodeDateOrZero(start.Year, start.Month, 1);
    bounds.YearStart = EncodeDateOrZero(start.Year, 1, 1);
  }
  if (TryDecodeDateTime(AEnd, end)) {
    const double day = EncodeDateOrZero(end.Year, end.Month, end.Day);
    double lastMoment = 0;
    TryEncodeTime(23, 59, 59, 999, lastMoment);
    bounds.WeekEnd = CombineDateAndTime(day - DaysSinceMonday(end) + 6, lastMoment);
    bounds.MonthEnd = end.Month == 12 ? EncodeDateOrZero(end.Year, 12, 31) : EncodeDateOrZero(end.Year, end.Month + 1, 1) - 1;
    bounds.YearEnd = EncodeDateOrZero(end.Year, 12, 31);
  }
  return bounds;
}

}  // namespace

TQuickViewClock SetQuickViewClock(TQuickViewClock AClock) {
  const TQuickViewClock previous = GQuickViewClock;
  GQuickViewClock = AClock;
  return previous;
}

double TimeLineRangeValueToDateTime(std::string_view AValue) {
  bool isNumber = false;
  const double number = TextToFloatNaNOk(AValue, isNumber);
  if (isNumber) return number;
  return DottedTextToDateTime(AValue);
}

VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineAxisRange, TGClass_QVC_Elementar, "TGClass_QVC_TimeLineAxisRange")

void TGClass_QVC_TimeLineAxisRange::InitProperties() {
  if (InitProperty<TG_PropertyDateTime>(StartAbsoluteIdent)) SetStartAbsolute(NewYearFromNow(-1));
  if (InitProperty<TG_PropertyDateTime>(EndAbsoluteIdent)) SetEndAbsolute(NewYearFromNow(1));
  InitProperty<TG_PropertyString>(FrameHTMLIdent);
}

std::string TGClass_QVC_TimeLineAxisRange::GetUserClassName() const { return GetResourceText(kMsgTimeInterval); }

void TGClass_QVC_TimeLineAxisRange::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) {
  const double start = StartAbsolute(), end = EndAbsolute();
  const TTimeLineBounds bounds = BoundsOf(start, end);
  const std::pair<std::uint32_t, double> variables[] = {
      {kVarStart, start},
      {kVarEnd, end},
      {kVarStartWeek, bounds.WeekStart},
      {kVarEndWeek, bounds.WeekEnd},
      {kVarStartMonth, bounds.MonthStart},
      {kVarEndMonth, bounds.MonthEnd},
      {kVarStartYear, bounds.YearStart},
      {kVarEndYear, bounds.YearEnd},
  };
  for (const auto& [id, value] : variables) CalculatedLocTypeVars.SetValue(id, FloatToStrPoint12(value));
}

std::int32_t TGClass_QVC_TimeLineAxisRange::GetPortalParameterInfo(TStringList* AList) {
  if (AList != nullptr) {
    AList->Add(NumericDescription(kMsgStartTime));
    AList->Add(NumericDescription(kMsgEndTime));
  }
  return 2;
}

// Both values are read before either is set: a failing line leaves the interval as it was.
void TGClass_QVC_TimeLineAxisRange::AssignPortalParams(const TStringList& AList) {
  RequireRequestValues(*this, AList, 2);
  const double start = TimeLineRangeValueToDateTime(AList[0]);
  const double end = TimeLineRangeValueToDateTime(AList[1]);
  SetStartAbsolute(start);
  SetEndAbsolute(end);
}

void TGClass_QVC_TimeLineAxisRange::GetPortalParams(TStringList& AList) {
  AList.Clear();
  AList.Add("Param1=" + DateTimeToLocalOrderText(StartAbsolute()));
  AList.Add("Param2=" + DateTimeToLocalOrderText(EndAbsolute()));
}

}  // namespace varnik
