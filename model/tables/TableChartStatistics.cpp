// Statistics of a chart series' picture table and the device points of its curve. A series holds
// up to a few 100,000 points: each runs once over the records.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/Statistics.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

void CalculateParameterStatistic(const TGClass_Table& ATable, std::int32_t ATimeXFieldIndex,
                                 std::int32_t AStatisticFieldIndex, TSummaryStatisticResults& AStatisticResults,
                                 double& AGlobalTimeXMin, double& AGlobalTimeXMax) {
  AStatisticResults.ResetValues();
  const std::int32_t count = ATable.GetRecordCount();
  if (count == 0) return;
  AStatisticResults.SerieMinX = ATable.GetRecord(0)->GetValueReal(ATimeXFieldIndex);
  AStatisticResults.SerieMaxX = ATable.GetRecord(count - 1)->GetValueReal(ATimeXFieldIndex);
  if (AGlobalTimeXMin > AStatisticResults.SerieMinX) AGlobalTimeXMin = AStatisticResults.SerieMinX;
  if (AGlobalTimeXMax < AStatisticResults.SerieMaxX) AGlobalTimeXMax = AStatisticResults.SerieMaxX;
  TGD_ValueArray values;
  values.reserve(static_cast<std::size_t>(count));
  AStatisticResults.WeightedAvarageX.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const TGClass_Record* record = ATable.GetRecord(i);
    values.push_back(record->GetValueReal(AStatisticFieldIndex));
    AStatisticResults.WeightedAvarageX.push_back(record->GetValueReal(ATimeXFieldIndex));
  }
  CalcSummaryStatistics(values, AStatisticResults);
}

std::int32_t CalculateRangeStatistic(const TGClass_Table& ATable, std::int32_t ATimeXFieldIndex,
                                     std::int32_t AStatisticFieldIndex, TSummaryStatisticResults& AStatisticResults,
                                     bool AUseNormValues) {
  AStatisticResults.ResetValues();
  TGD_ValueArray values;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    const TGClass_Record* record = ATable.GetRecord(i);
    const double x = record->GetValueReal(ATimeXFieldIndex);
    // NaN fails both comparisons and stays out.
    if (AUseNormValues && !(x >= 0.0 && x <= 1.0)) continue;
    values.push_back(record->GetValueReal(AStatisticFieldIndex));
    AStatisticResults.WeightedAvarageX.push_back(x);
  }
  if (!values.empty()) CalcSummaryStatistics(values, AStatisticResults);
  return static_cast<std::int32_t>(values.size());
}

void SelectByMesFrequency(TGClass_Table& ATable, std::int32_t ADateField, bool AGreaterEqual, double AStartValue,
                          bool ALessEqual, double AStopValue) {
  constexpr std::int32_t kRunEndField = 4;
  const std::int32_t count = ATable.GetRecordCount();
  std::vector<bool> keep(static_cast<std::size_t>(count), false);
  bool previousFits = false;
  double time = count > 0 ? ATable.GetRecord(0)->GetValueReal(ADateField) : 0;
  for (std::int32_t i = 0; i < count; ++i) {
    bool fits = false;
    if (i + 1 < count) {
      const double next = ATable.GetRecord(i + 1)->GetValueReal(ADateField);
      const double gap = next - time;
      time = next;
      fits = std::isnan(gap) || ((AGreaterEqual ? gap >= AStartValue : gap > AStartValue) &&
                                 (ALessEqual ? gap <= AStopValue : gap < AStopValue));
    }
    if (!fits && previousFits) ATable.GetRecord(i)->SetValueInt(kRunEndField, 1);
    keep[static_cast<std::size_t>(i)] = fits || previousFits;
    previousFits = fits;
  }
  // Taken out and put back whole: deleting one by one would move the rest of the list each time.
  TGClass_TableData& data = *ATable.GetTableData();
  std::vector<std::unique_ptr<TG_Object>> records = data.DeleteAll();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (keep[i]) data.Insert(std::move(records[i]));
}

namespace {

constexpr std::int32_t kCurveXField = 0, kCurveYField = 1, kCurveFlagField = 4;
constexpr std::int32_t kOutDeviceYField = 0, kOutDeviceXField = 1;
// The crossings with x = 0 and x = 1 are searched within this y span.
constexpr double kCrossingSpan = 100.0;
constexpr std::int32_t kBreakFlag = 2;

struct TCurvePoint {
  double X;
  double Y;
  std::int32_t Flag;
};

class TCurvePointWriter {
 public:
  TCurvePointWriter(const ICurvePointsWorld& AWorld, IVarnikTable& AOut, bool ADrawStair)
      : FWorld(AWorld), FOut(AOut), FDrawStair(ADrawStair), FY0(AWorld.ConWY(0.0)) {}

  void Add(double X, double Y, std::int32_t Flag) {
    const std::int32_t deviceX = FWorld.ConWX(X);
    const std::int32_t deviceY = 2 * FY0 - FWorld.ConWY(Y);
    if (FDrawStair && FStepPending) {
      const bool breakPoint = Flag == kBreakFlag;
      Append(FLastDeviceY, deviceX, breakPoint ? kBreakFlag : 0);
      Append(deviceY, deviceX, breakPoint ? 0 : Flag);
      // At the chart's end only the step arrives.
      if (CompareFloatNaN(X, 1.0, 0) == 0) FOut.DeleteRecord(FOut.GetRecordCount() - 1);
    } else {
      Append(deviceY, deviceX, Flag);
    }
    FLastDeviceY = deviceY;
    FStepPending = Flag == 0;
  }

  // The crossing of the segment with the vertical line at ALineX, when it meets it in the span.
  void AddCrossing(const TCurvePoint& AFrom, const TCurvePoint& ATo, double ALineX) {
    double x = 0, y = 0;
    if (SegmentIntersection(AFrom.X, AFrom.Y, ATo.X, ATo.Y, ALineX, -kCrossingSpan, ALineX, kCrossingSpan, x, y))
      Add(x, y, AFrom.Flag);
  }

  void CarryToEnd() {
    const std::int32_t count = FOut.GetRecordCount();
    if (count == 0) return;
    const std::int32_t lastDeviceY = FOut.GetRecord_Intf(count - 1)->GetValueInt(kOutDeviceYField);
    IVarnikRecord* record = FOut.AppendRecord_Intf(count + 1);
    record->SetValueInt(kOutDeviceYField, lastDeviceY);
    record->SetValueInt(kOutDeviceXField, FWorld.ConWX(1.0));
  }

  bool Empty() const { return FOut.GetRecordCount() == 0; }

 private:
  void Append(std::int32_t ADeviceY, std::int32_t ADeviceX, std::int32_t AFlag) {
    IVarnikRecord* record = FOut.AppendRecord_Intf(FOut.GetRecordCount() + 1);
    record->SetValueInt(kOutDeviceYField, ADeviceY);
    record->SetValueInt(kOutDeviceXField, ADeviceX);
    record->SetValueInt(kCurveFlagField, AFlag);
  }

  const ICurvePointsWorld& FWorld;
  IVarnikTable& FOut;
  const bool FDrawStair;
  const std::int32_t FY0;
  bool FStepPending = false;
  std::int32_t FLastDeviceY = 0;
};

}  // namespace

void CalculateCurvePoints(const TGClass_Table& ATable, const ICurvePointsWorld& AWorld, IVarnikTable& ACurvePoints,
                          bool ADrawStair, bool ADrawToChartEnd) {
  TCurvePointWriter writer(AWorld, ACurvePoints, ADrawStair);
  std::optional<TCurvePoint> previous;
  bool endReached = false;
  for (std::int32_t i = 0; i < ATable.GetRecordCount() && !endReached; ++i) {
    const TGClass_Record* record = ATable.GetRecord(i);
    const TCurvePoint point{record->GetValueReal(kCurveXField), record->GetValueReal(kCurveYField),
                            record->GetValueInt(kCurveFlagField)};
    if (point.X == 0.0) {
      writer.Add(point.X, point.Y, point.Flag);
    } else if (point.X == 1.0) {
      if (previous && previous->X < 0.0) writer.AddCrossing(*previous, point, 0.0);
      writer.Add(point.X, point.Y, point.Flag);
      endReached = true;
    } else if (point.X > 0.0 && point.X < 1.0) {
      if (writer.Empty() && previous) writer.AddCrossing(*previous, point, 0.0);
      writer.Add(point.X, point.Y, point.Flag);
    } else if (point.X > 1.0) {
      if (previous) {
        if (previous->X < 0.0) writer.AddCrossing(*previous, point, 0.0);
        writer.AddCrossing(*previous, point, 1.0);
      }
      endReached = true;
    }
    previous = point;
  }
  if (!endReached && ADrawToChartEnd) writer.CarryToEnd();
}

}  // namespace varnik
