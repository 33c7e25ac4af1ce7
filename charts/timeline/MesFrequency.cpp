// The measurement-frequency settings of a data source and the filter they stand for.
#include "charts/timeline/MesFrequency.h"

#include "charts/timeline/TimeUnits.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

// Field of a series' points that holds the time stamp.
constexpr std::int32_t kTimeField = 0;

}  // namespace

// Stores the two spacing bounds as a number and a time unit each, converts them to days and passes
// them with their switches to SelectByMesFrequency, which does the filtering.
VARNIK_CLASS_DEFINE(TGClass_GDMesFrequency, TG_Varnik, "TGClass_GDMesFrequency")

void TGClass_GDMesFrequency::InitProperties() {
  InitProperty<TG_PropertyByte>(CheckMesFrequencyIdent);
  InitProperty<TG_PropertyByte>(StartGreaterEqualIdent);
  InitProperty<TG_PropertyWord32>(StartValueIdent);
  // Defaults are set only where InitProperty returns true. The upper bound starts switched on at
  // 100 years.
  if (InitProperty<TG_PropertyByte>(StartTimeTypeIdent)) SetStartTimeType(tiaxrt_minutes);
  if (InitProperty<TG_PropertyByte>(StopLessEqualIdent)) SetStopLessEqual(true);
  if (InitProperty<TG_PropertyWord32>(StopValueIdent)) SetStopValue(100);
  if (InitProperty<TG_PropertyByte>(StopTimeTypeIdent)) SetStopTimeType(tiaxrt_years);
}

std::string TGClass_GDMesFrequency::GetUserClassName() const { return GetResourceText(kMsgMesFrequency); }

double TGClass_GDMesFrequency::GetStartBreakValue() const {
  // Number and unit only mean something together: 30 with tiaxrt_minutes is 30/1440 of a day.
  return TimeRangeSpanInDays(GetStartTimeType(), StartValue());
}

double TGClass_GDMesFrequency::GetStopBreakValue() const {
  return TimeRangeSpanInDays(GetStopTimeType(), StopValue());
}

void TGClass_GDMesFrequency::ApplyFilter(TGClass_Table& APoints) const {
  // CheckMesFrequency is not consulted here, so the caller decides whether to filter. APoints
  // itself is changed.
  SelectByMesFrequency(APoints, kTimeField, StartGreaterEqual(), GetStartBreakValue(), StopLessEqual(),
                       GetStopBreakValue());
}

}  // namespace varnik
