// Bringing a source series onto the master time stamps: the shifted slot around each master
// time stamp, the exclusion slots and the extension of the last row.
//
// A source series and its master hold up to tens of thousands of points. The copy of the source
// points keeps a first-live index: the points that leave it lie before every later slot and
// come from its front, so the merge stays linear where deleting from the front of a table
// would make it quadratic. Measured (bench/ChartBench, three sources of hourly points on daily
// master rows): 10,000 rows take 6 to 9 times 1,000; most of the time is the text form of the
// usable points' table.
#include <cstdint>
#include <optional>
#include <vector>

#include "charts/regression/ExcludeSlots.h"
#include "charts/regression/SourceLinks.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeUnits.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/util/Statistics.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

struct TSourcePoint {
  double Time = 0;
  double Value = 0;
  bool Gone = false;
};

// The date-time moved by count units of the unit table: minutes, hours and days by their
// length, months and years as calendar months (the day clipped to the end of a shorter month);
// any other unit leaves it unchanged, as does a result outside the calendar.
double MoveByUnits(double ADateTime, TTimeRange AUnit, std::int64_t ACount) {
  return ACount == 0 ? ADateTime : ShiftDateTimeByUnits(ADateTime, AUnit, ACount).value_or(ADateTime);
}

std::vector<TSourcePoint> CopyOfPoints(const TGClass_Table& APoints) {
  std::vector<TSourcePoint> points;
  points.reserve(static_cast<std::size_t>(APoints.RecordCount()));
  for (std::int32_t i = 0; i < APoints.RecordCount(); ++i)
    if (const TGClass_Record* record = APoints.GetRecord(i))
      points.push_back({record->GetValueReal(kTimeLinePointTimeField), record->GetValueReal(kTimeLinePointValueField)});
  return points;
}

// The table of usable points that AppendUsableRecord reads: time stamp and value.
std::unique_ptr<TGClass_Table> NewUsableTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  fields.AddField("DATUM", "N", 20, 10);
  fields.AddField("VALUE", "N", 20, 10);
  return table;
}

void AppendPoint(TGClass_Table& ATable, double ATime, double AValue) {
  TGClass_Record* record = ATable.AppendRecord();
  record->SetValueReal(kTimeLinePointTimeField, ATime);
  record->SetValueReal(kTimeLinePointValueField, AValue);
}

}  // namespace

double TGClass_TimeLineSourceLink::ShiftDateTime(double ADateTime) const {
  return MoveByUnits(ADateTime, TimeShiftType(), TimeShift());
}

void TGClass_TimeLineSourceLink::GetTimeFrame(double AMasterDateTime, double& ATimeFrameStart,
                                              double& ATimeFrameStop) const {
  const double center = ShiftDateTime(AMasterDateTime);
  ATimeFrameStart = MoveByUnits(center, TimeSlotType(), -static_cast<std::int64_t>(TimeSlot()));
  ATimeFrameStop = TimeSlotDirection() == tisldir_backward ? center : MoveByUnits(center, TimeSlotType(), TimeSlot());
}

bool TGClass_TimeLineSourceLink::DateTimeInExcludeSlots(double ADateTime) const {
  const TGClass_Regression_ExcludeSettings* settings = GetExcludeSettings();
  const TGClass_Regression_ExcludeTimeSlots* slots =
      settings != nullptr ? settings->GetRegression_ExcludeTimeSlots() : nullptr;
  return slots != nullptr && slots->Contains(ADateTime);
}

void TGClass_TimeLineSourceLink::Merge2Series(TGClass_Table& AResultTable) {
  if (AResultTable.RecordCount() == 0) return;
  const TGClass_GDTimeLineSerie* serie = GetSourceSerie();
  if (serie == nullptr || serie->Pictures() == nullptr) return;
  std::vector<TSourcePoint> copy = CopyOfPoints(*serie->Pictures());
  std::size_t firstLive = 0;
  std::vector<TSourcePoint> kept;
  const std::int32_t datumField = AResultTable.FindFieldIndex("DATUM");
  const auto datumOf = [&](std::int32_t row) { return AResultTable.GetRecord(row)->GetValueReal(datumField); };
  double lastStart = 0;
  double lastStop = 0;
  GetTimeFrame(datumOf(AResultTable.RecordCount() - 1), lastStart, lastStop);
  const double extension = TimeSlotLastMesExtend();
  // One table of usable points for every row, emptied per row.
  std::unique_ptr<TGClass_Table> usable = NewUsableTable();
  std::int32_t row = 0;
  while (row < AResultTable.RecordCount()) {
    const bool last = row == AResultTable.RecordCount() - 1;
    const double master = datumOf(row);
    const double center = ShiftDateTime(master);
    double start = 0;
    double stop = 0;
    GetTimeFrame(master, start, stop);
    usable->ClearRecords();
    while (firstLive < copy.size() && copy[firstLive].Gone) ++firstLive;
    for (std::size_t j = firstLive; j < copy.size(); ++j) {
      TSourcePoint& point = copy[j];
      if (point.Gone) continue;
      const double s = point.Time;
      if (((start < s && s < stop) || s == center) && !DateTimeInExcludeSlots(s)) {
        AppendPoint(*usable, s, point.Value);
        continue;
      }
      if (s < start) {
        if (extension != 0 && lastStart > s && s > lastStart - extension) kept.push_back(point);
        point.Gone = true;
        if (j == firstLive) ++firstLive;
      }
      if (s > stop) break;
    }
    if (last && usable->RecordCount() == 0)
      for (const TSourcePoint& point : kept) AppendPoint(*usable, point.Time, point.Value);
    if (AppendUsableRecord(*usable, *AResultTable.GetRecord(row)))
      ++row;
    else
      AResultTable.DeleteRecord(row);
  }
}

bool TGClass_TimeLineSourceLink::AppendUsableRecord(const TGClass_Table& AUseableValues, TGClass_Record& ADestRecord) {
  const std::int32_t count = AUseableValues.RecordCount();
  if (count == 0) {
    InputValueInfo().RegisterInputValue(vt_Ignore);
    if (OnMissingParam) OnMissingParam(ADestRecord, GetUserClassName());
    return false;
  }
  if (count == 1) {
    ADestRecord.SetValueReal(FRegrTableFieldIndex,
                             AUseableValues.GetRecord(0)->GetValueReal(kTimeLinePointValueField));
    InputValueInfo().RegisterInputValue(vt_Match);
    return true;
  }
  TSummaryStatisticResults statistic;
  CalculateFieldStatistic(AUseableValues, kTimeLinePointValueField, true, statistic, nullptr);
  ADestRecord.SetValueReal(FRegrTableFieldIndex, statistic.Res_Mean);
  InputValueInfo().RegisterInputValue(vt_Merge);
  if (OnMergedParam) {
    std::string comment;
    for (std::int32_t i = 0; i < count; ++i) {
      const TGClass_Record* point = AUseableValues.GetRecord(i);
      if (i > 0) comment += ",";
      comment += DateTimeToLocalOrderText(point->GetValueReal(kTimeLinePointTimeField)) + "/" +
                 FloatToStrPoint12(point->GetValueReal(kTimeLinePointValueField));
    }
    OnMergedParam(ADestRecord, GetUserClassName(), count, comment, statistic.Res_Mean);
  }
  return true;
}

}  // namespace varnik
