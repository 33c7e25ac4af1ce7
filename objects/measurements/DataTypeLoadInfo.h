// What is known about loading one measurement data type for a list of INVIDs: the registry's
// record statistics, the time range loaded, and a time ruler of equal intervals whose record
// counts are gathered step by step (DataTypeInfoLoader.h) for a measurement editor's time line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "objects/records/ObjectRecordTypes.h"

namespace varnik {

class TGClass_Table;

// One interval of the ruler.
struct TMesdataDataTypeInterval {
  bool Loaded = false;
  double IntervalStart = 0;
  double IntervalEnd = 0;
  std::int32_t RecordCount = 0;
  // Frequency class 0 (no records) to 3 (busiest).
  std::int32_t FRecordRange = 0;

  double IntervalRange() const { return IntervalEnd - IntervalStart; }
  // False only for a range entirely before the interval or from its end on.
  bool IntersectInterval(double AStart, double AEnd) const { return !(AEnd < IntervalStart || AStart >= IntervalEnd); }
};
using TMesdataDataTypeIntervals = std::vector<TMesdataDataTypeInterval>;

// Items 1 RecordLoadMax, 2 IntervalCount, 3 IntervalSteps; everything else is run-time state.
class TGClass_MesdataDataTypeInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { RecordLoadMaxIdent = 1, IntervalCountIdent, IntervalStepsIdent };
  // Ruler colours as 0xRRGGBB.
  static constexpr std::uint32_t kColorNone = 0xFFFFFF;
  static constexpr std::uint32_t kColorNotLoaded = 0xF79646;
  static constexpr std::uint32_t kColorClass1 = 0xB8CCE4;
  static constexpr std::uint32_t kColorClass2 = 0x95B3D7;
  static constexpr std::uint32_t kColorClass3 = 0x4F81BD;

  TGClass_MesdataDataTypeInfo();
  ~TGClass_MesdataDataTypeInfo() override;
  void InitProperties() override;

  std::int32_t RecordLoadMax() const { return GetPVInt32(RecordLoadMaxIdent); }
  void SetRecordLoadMax(std::int32_t value) { SetPVInt32(RecordLoadMaxIdent, value); }
  std::int16_t IntervalCount() const { return GetPVInt16(IntervalCountIdent); }
  void SetIntervalCount(std::int16_t value) { SetPVInt16(IntervalCountIdent, value); }
  std::int16_t IntervalSteps() const { return GetPVInt16(IntervalStepsIdent); }
  void SetIntervalSteps(std::int16_t value) { SetPVInt16(IntervalStepsIdent, value); }
  // Intervals counted per background step; at least one, so the counting always advances.
  std::int32_t IntervalRange() const;

  // ---- Derived values ----
  double StatDataRange() const { return StatRecordMaxDate - StatRecordMinDate; }
  double IntervalCountRange() const { return IntervalCountMaxDate - IntervalCountMinDate; }
  double RulerTimeRange() const { return RulerMaxDate - RulerMinDate; }
  bool IntervalCountFinished() const { return LoadMode != dtlm_timerange || IntervalPosition < 1; }

  // The load bounds as the loads read them: with time stamps cut to whole minutes (the maximum
  // one minute on), otherwise whole days (the maximum one day on).
  void SetLoadMinDate(double value) { FLoadMinDate = NormalisedMin(value); }
  void SetLoadMaxDate(double value) { FLoadMaxDate = NormalisedMax(value); }
  double NormalisedMin(double value) const;
  double NormalisedMax(double value) const;

  // ---- The ruler ----
  void PrepareIntervals();
  // A loaded-data table has the sampling date in field 4 and the time in field 5.
  void AssignLoadedDataInfo(const TGClass_Table& LoadedData);
  void AssignRulerRangeLoadedDataInfo(const TGClass_Table& LoadedData);
  void PrepareIntervalLoad(std::int32_t StartInterval, std::int32_t EndInterval);
  // Counts IntervalTable (date in field 0, time in field 1), marks the step and releases it.
  void FinishIntervalLoad();
  void CalculateIntervalRecordRanges();
  // The interval under a position of a ruler drawn Width pixels wide; -1 without intervals.
  std::int32_t IntervalAt(std::int32_t Position, std::int32_t Width) const;
  std::uint32_t GetIntervalColor(std::int32_t Position, std::int32_t Width) const;
  std::string GetIntervalHint(std::int32_t Position, std::int32_t Width) const;
  // -1 when the range touches an interval not counted yet.
  std::int32_t GetIntervalRecordCount(double StartDate, double EndDate) const;

  // ---- Per-record load averages ----
  std::int32_t GetRecordMemoryPercent(std::int32_t ARecordCount) const;
  double GetRecordTimeSeconds(std::int32_t ARecordCount) const;
  void CalculateRecordStatistic(std::int32_t ARecordCount);
  void AdjustLoadMode();
  bool SameLoadInterval(double AMinDate, double AMaxDate) const;

  // ---- Run-time state ----
  bool FUseTimeStamp = false;
  TStringList FIDs;
  std::int64_t StatRecordCount = 0;
  double StatRecordMinDate = 2147483647.0;
  double StatRecordMaxDate = -2147483647.0;
  TDataTypeLoadMode LoadMode = dtlm_all;
  // What the loads read; set them through SetLoadMinDate and SetLoadMaxDate.
  double FLoadMinDate = 0;
  double FLoadMaxDate = 0;
  TMesdataDataTypeIntervals Intervals;
  std::unique_ptr<TGClass_Table> IntervalTable;
  std::int32_t IntervalStart = 0;
  std::int32_t IntervalEnd = 0;
  std::int32_t IntervalPosition = 0;
  double IntervalCountMinDate = 0;
  double IntervalCountMaxDate = 0;
  std::int64_t IntervalCountCount = 0;
  bool IntervalRounded = false;
  bool UserIntervalChecked = false;
  bool UserIntervalAssigned = false;
  double UserIntervalMin = 0;
  double UserIntervalMax = 0;
  double RulerMinDate = 0;
  double RulerMaxDate = 0;
  double RulerRangeMinDate = 0;
  double RulerRangeMaxDate = 0;
  bool RulerRangeMaxDateSet = false;
  std::function<void(TGClass_MesdataDataTypeInfo&)> OnDrawIntervals;
  double FStartLoadTime = 0;
  double FEndLoadTime = 0;
  std::int64_t FStartFreeMem = 0;
  std::int64_t FStartUsedMem = 0;
  std::int64_t FEndUsedMem = 0;
  bool ReadInfosStarted = false;
  bool FBuildMesFrequency = true;
  double FRecMemAverage = 0;
  double FRecMSecAverage = 0;
  std::int64_t FRecAverageCount = 0;

 private:
  void CountIntoStep(double ADate);
  void MarkStepLoaded();
  void NotifyDrawIntervals();
};

}  // namespace varnik
