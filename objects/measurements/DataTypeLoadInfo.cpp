// The load information of one measurement data type: the ruler of intervals, counting loaded
// dates into it, its frequency classes, colours and hints, and the per-record load averages.
#include "objects/measurements/DataTypeLoadInfo.h"

#include <algorithm>
#include <cmath>

#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

// Divides the span of the statistics into intervals and fills them from the newest to the oldest.
// PrepareIntervals builds them once; AssignLoadedDataInfo enters the records already loaded, and
// each further block passes through PrepareIntervalLoad and FinishIntervalLoad. These share
// IntervalStart and IntervalEnd, the inclusive bounds of the current step, and IntervalPosition,
// below which intervals remain to be counted. Counting must come before marking, because a loaded
// interval takes no more records. When all is counted, CalculateIntervalRecordRanges sets the
// classes that the colours use. The load averages are separate from the ruler and are weighted by
// record count.
VARNIK_CLASS_DEFINE(TGClass_MesdataDataTypeInfo, TG_Varnik, "TGClass_MesdataDataTypeInfo")

namespace {

// Dates are doubles counted in days, so a minute is a 1440th of one.
constexpr double kOneMinute = 1.0 / 1440.0;
constexpr double kMillisecondsPerDay = 86400000.0;
// Measurement records: the sampling date in field 4, its time in field 5.
constexpr std::int32_t kLoadedDateField = 4;
constexpr std::int32_t kLoadedTimeField = 5;

}  // namespace

TGClass_MesdataDataTypeInfo::TGClass_MesdataDataTypeInfo() = default;
TGClass_MesdataDataTypeInfo::~TGClass_MesdataDataTypeInfo() = default;

void TGClass_MesdataDataTypeInfo::InitProperties() {
  // The defaults are set just where InitProperty returns true. Together 1000 intervals and 10
  // steps give blocks of 100.
  if (InitProperty(TPropertyKind::Int32, RecordLoadMaxIdent)) SetRecordLoadMax(5000);
  if (InitProperty(TPropertyKind::Int16, IntervalCountIdent)) SetIntervalCount(1000);
  if (InitProperty(TPropertyKind::Int16, IntervalStepsIdent)) SetIntervalSteps(10);
}

// Without a positive step count the whole ruler is one block. The lower limit of 1 matters when
// there are more steps than intervals: 5 / 10 gives 0, and ReadInfos would then stay at the same
// position.
std::int32_t TGClass_MesdataDataTypeInfo::IntervalRange() const {
  const std::int32_t steps = IntervalSteps();
  const std::int32_t range = steps > 0 ? IntervalCount() / steps : IntervalCount();
  return std::max(range, 1);
}

double TGClass_MesdataDataTypeInfo::NormalisedMin(double value) const {
  return FUseTimeStamp ? TruncateToMinutes(value) : std::floor(value);
}

// The result lies beyond the value even when that is already whole: without time stamps both
// 45000.0 and 45000.5 give 45001.0. The newest record therefore falls inside a range whose upper
// end is excluded.
double TGClass_MesdataDataTypeInfo::NormalisedMax(double value) const {
  return FUseTimeStamp ? TruncateToMinutes(value) + kOneMinute : std::floor(value) + 1.0;
}

// ---- The ruler ----

void TGClass_MesdataDataTypeInfo::PrepareIntervals() {
  // An existing ruler is kept with its counts and loaded marks, even if the statistics have
  // changed since.
  if (!Intervals.empty()) return;
  RulerMinDate = NormalisedMin(StatRecordMinDate);
  RulerMaxDate = NormalisedMax(StatRecordMaxDate);
  const std::int32_t count = IntervalCount();
  if (count < 1) return;
  const double step = (RulerMaxDate - RulerMinDate) / count;
  // Ends are cut to whole minutes just when a step is at least a minute long; with shorter steps,
  // several neighbouring ends would fall on the same minute.
  IntervalRounded = step >= kOneMinute;
  Intervals.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    TMesdataDataTypeInterval interval;
    if (i == 0)
      interval.IntervalStart = RulerMinDate;
    else
      interval.IntervalStart = IntervalRounded ? Intervals.back().IntervalEnd : RulerMinDate + i * step;
    if (i == count - 1) {
      // The last end is taken from the ruler itself, so neither cutting to minutes nor
      // floating-point error can leave the newest records outside.
      interval.IntervalEnd = RulerMaxDate;
    } else if (IntervalRounded) {
      interval.IntervalEnd = TruncateToMinutes(RulerMinDate + (i + 1) * step);
      // Keeps the interval from being empty when cutting to the minute brings its end back to its
      // start.
      if (interval.IntervalEnd == interval.IntervalStart) interval.IntervalEnd += kOneMinute;
    } else {
      interval.IntervalEnd = interval.IntervalStart + step;
    }
    Intervals.push_back(interval);
  }
  // One past the last interval: ReadInfos counts down from here, and nothing is counted yet.
  IntervalPosition = count;
}

// The intervals are ascending and do not overlap: the first whose end lies after the date is
// the only candidate, found by halving rather than a walk over the whole step.
void TGClass_MesdataDataTypeInfo::CountIntoStep(double ADate) {
  if (Intervals.empty() || IntervalStart > IntervalEnd) return;
  const auto first = Intervals.begin() + IntervalStart;
  // IntervalEnd is inclusive, while the search needs the position after it.
  const auto last = Intervals.begin() + IntervalEnd + 1;
  auto found = std::upper_bound(first, last, ADate, [](double date, const TMesdataDataTypeInterval& interval) {
    return date < interval.IntervalEnd;
  });
  // Loaded intervals are passed over, so records that are read again do not raise a count that is
  // already complete.
  for (; found != last && found->IntervalStart <= ADate; ++found)
    if (!found->Loaded && ADate < found->IntervalEnd) ++found->RecordCount;
}

// Loaded means counted, so intervals without a record are marked too. That separates a known count
// of 0 from an unknown one.
void TGClass_MesdataDataTypeInfo::MarkStepLoaded() {
  for (std::int32_t i = IntervalStart; i <= IntervalEnd && i < static_cast<std::int32_t>(Intervals.size()); ++i)
    Intervals[static_cast<std::size_t>(i)].Loaded = true;
}

void TGClass_MesdataDataTypeInfo::NotifyDrawIntervals() {
  if (OnDrawIntervals) OnDrawIntervals(*this);
}

// Enters the first load into the ruler, so that the steps need to count just the older part. With
// intervals 10 to 20 and 20 to 30 and a load from 24, the boundary moves to give 10 to 24 and 24
// to 30; the second is marked loaded and interval 0 is left for the steps.
void TGClass_MesdataDataTypeInfo::AssignLoadedDataInfo(const TGClass_Table& LoadedData) {
  if (Intervals.empty()) return;
  IntervalStart = 0;
  IntervalEnd = static_cast<std::int32_t>(Intervals.size()) - 1;
  if (LoadMode == dtlm_timerange) {
    // Searches from the newest end for the interval that holds the start of the load. If none
    // holds it, IntervalStart stays 0 and the whole ruler counts as loaded.
    for (std::int32_t i = IntervalEnd; i >= 0; --i) {
      TMesdataDataTypeInterval& interval = Intervals[static_cast<std::size_t>(i)];
      if (interval.IntervalStart > FLoadMinDate || FLoadMinDate >= interval.IntervalEnd) continue;
      IntervalStart = i;
      // The loaded part begins inside the interval: the interval is split there.
      if (FLoadMinDate > interval.IntervalStart) {
        interval.IntervalStart = FLoadMinDate;
        // The neighbour takes over the part cut off, which keeps the ruler without a gap.
        if (i > 0) Intervals[static_cast<std::size_t>(i - 1)].IntervalEnd = FLoadMinDate;
      }
      break;
    }
  }
  for (std::int32_t r = 0; r < LoadedData.RecordCount(); ++r)
    CountIntoStep(LoadedData.GetRecord(r)->GetValueTimeStamp(kLoadedDateField, kLoadedTimeField));
  MarkStepLoaded();
  // Everything from here upwards is done. After a complete load this is 0.
  IntervalPosition = IntervalStart;
}

// Enters a later load of the user's chosen range while the count is still under way; intervals
// counted earlier keep their numbers.
void TGClass_MesdataDataTypeInfo::AssignRulerRangeLoadedDataInfo(const TGClass_Table& LoadedData) {
  if (LoadMode != dtlm_timerange || IntervalCountFinished() || Intervals.empty()) return;
  // The range may lie anywhere on the ruler, so the search covers all intervals instead of one
  // step.
  IntervalStart = 0;
  IntervalEnd = static_cast<std::int32_t>(Intervals.size()) - 1;
  for (std::int32_t r = 0; r < LoadedData.RecordCount(); ++r)
    CountIntoStep(LoadedData.GetRecord(r)->GetValueTimeStamp(kLoadedDateField, kLoadedTimeField));
  bool all = true;
  for (TMesdataDataTypeInterval& interval : Intervals) {
    if (!interval.Loaded && interval.IntersectInterval(RulerRangeMinDate, RulerRangeMaxDate)) interval.Loaded = true;
    all = all && interval.Loaded;
  }
  if (all) {
    CalculateIntervalRecordRanges();
    // Nothing is left to count, so the position goes to the bottom as it would after the last
    // step.
    IntervalPosition = 0;
  }
  NotifyDrawIntervals();
}

void TGClass_MesdataDataTypeInfo::PrepareIntervalLoad(std::int32_t StartInterval, std::int32_t EndInterval) {
  const std::int32_t count = static_cast<std::int32_t>(Intervals.size());
  // An index outside the ruler falls back to its first or last interval.
  IntervalStart = StartInterval >= 0 && StartInterval < count ? StartInterval : 0;
  IntervalEnd = EndInterval >= 0 && EndInterval < count ? EndInterval : count - 1;
  if (count > 0) {
    // The query range is widened to whole minutes or days and can return dates of neighbouring
    // intervals; CountIntoStep drops those, as it looks just within the step.
    IntervalCountMinDate = NormalisedMin(Intervals[static_cast<std::size_t>(IntervalStart)].IntervalStart);
    IntervalCountMaxDate = NormalisedMax(Intervals[static_cast<std::size_t>(IntervalEnd)].IntervalEnd);
  }
  // Each step starts with an empty table, so dates of an earlier one cannot be counted again.
  IntervalTable = TG_Varnik::CreateRoot<TGClass_Table>();
}

// Also closes a step that has no table or read no rows: its intervals are then marked loaded with
// their counts unchanged.
void TGClass_MesdataDataTypeInfo::FinishIntervalLoad() {
  if (IntervalTable) {
    // With time stamps the dates query reads SMPDATE alone.
    const bool withTime = IntervalTable->GetFieldDefs()->FieldCount() > 1;
    for (std::int32_t r = 0; r < IntervalTable->RecordCount(); ++r) {
      const TGClass_Record* record = IntervalTable->GetRecord(r);
      CountIntoStep(withTime ? record->GetValueTimeStamp(0, 1) : record->GetValueTimeStamp(0));
    }
  }
  MarkStepLoaded();
  IntervalTable.reset();
  NotifyDrawIntervals();
}

// Divides by thirds of the busiest interval. With 100 records there, a third is 33: counts up to
// 33 get class 1, up to 66 class 2, and the rest class 3.
void TGClass_MesdataDataTypeInfo::CalculateIntervalRecordRanges() {
  std::int32_t busiest = 0;
  for (const TMesdataDataTypeInterval& interval : Intervals) busiest = std::max(busiest, interval.RecordCount);
  const std::int32_t third = busiest / 3;
  for (TMesdataDataTypeInterval& interval : Intervals) {
    if (interval.RecordCount == 0) {
      interval.FRecordRange = 0;
      continue;
    }
    // Preset for counts that no third reaches because of the integer division: 100 is above 3 *
    // 33, and with a busiest count of 2 the third is 0.
    interval.FRecordRange = 3;
    for (std::int32_t k = 1; k <= 3; ++k)
      if (third * k >= interval.RecordCount) {
        interval.FRecordRange = k;
        break;
      }
  }
  NotifyDrawIntervals();
}

// Scales a position within the width to an interval index. With 1000 intervals and a width of 500,
// position 250 gives 500, and position 500 gives 1000, which is limited to 999. An empty ruler
// gives -1.
std::int32_t TGClass_MesdataDataTypeInfo::IntervalAt(std::int32_t Position, std::int32_t Width) const {
  if (Intervals.empty()) return -1;
  const std::int32_t count = static_cast<std::int32_t>(Intervals.size());
  const std::int32_t index = Width < 1 ? 0 : RoundHalfEvenInt32(static_cast<double>(Position) * count / Width);
  return std::clamp(index, 0, count - 1);
}

std::uint32_t TGClass_MesdataDataTypeInfo::GetIntervalColor(std::int32_t Position, std::int32_t Width) const {
  const std::int32_t index = IntervalAt(Position, Width);
  if (index < 0) return kColorNone;
  const TMesdataDataTypeInterval& interval = Intervals[static_cast<std::size_t>(index)];
  if (!interval.Loaded) return kColorNotLoaded;
  if (interval.RecordCount == 0) return kColorNone;
  // The classes are relative to the busiest interval and so are valid just after the whole count;
  // until then every filled interval gets the middle colour.
  if (IntervalCountFinished() && FBuildMesFrequency) {
    if (interval.FRecordRange == 1) return kColorClass1;
    if (interval.FRecordRange == 2) return kColorClass2;
    return kColorClass3;
  }
  return kColorClass2;
}

std::string TGClass_MesdataDataTypeInfo::GetIntervalHint(std::int32_t Position, std::int32_t Width) const {
  const std::int32_t index = IntervalAt(Position, Width);
  if (index < 0) return {};
  const TMesdataDataTypeInterval& interval = Intervals[static_cast<std::size_t>(index)];
  // The count of such an interval is not known yet, so no hint is given rather than a 0.
  if (!interval.Loaded) return {};
  const LocaleSettings& settings = CurrentLocaleSettings();
  // Rounded intervals end on whole minutes and need no seconds; shorter ones would look alike
  // without them.
  const std::string pattern =
      settings.ShortDateFormat + " " + (IntervalRounded ? settings.ShortTimeFormat : settings.LongTimeFormat);
  return FormatDateTimePattern(pattern, interval.IntervalStart, settings) + " - " +
         FormatDateTimePattern(pattern, interval.IntervalEnd, settings) + "\r\n" + GetResourceText(kMsgRecords) +
         ": " + std::to_string(interval.RecordCount);
}

// Estimates the records between two dates, or gives -1 as soon as an interval touched by the range
// is not counted yet. An interval from 10 to 20 with 100 records, asked for 12 to 17, loses 20 at
// the front and 30 at the back, which leaves 50.
std::int32_t TGClass_MesdataDataTypeInfo::GetIntervalRecordCount(double StartDate, double EndDate) const {
  if (StartDate >= EndDate) return 0;
  std::int32_t total = 0;
  for (const TMesdataDataTypeInterval& interval : Intervals) {
    if (StartDate >= interval.IntervalEnd || EndDate < interval.IntervalStart) continue;
    if (!interval.Loaded) return -1;
    std::int32_t count = interval.RecordCount;
    const double range = interval.IntervalRange();
    if (range > 0) {
      // Only part of the interval lies in the range: its share at an even rate.
      if (StartDate > interval.IntervalStart && StartDate <= interval.IntervalEnd)
        count -= RoundHalfEvenInt32(interval.RecordCount * (StartDate - interval.IntervalStart) / range);
      if (EndDate > interval.IntervalStart && EndDate <= interval.IntervalEnd)
        count -= RoundHalfEvenInt32(interval.RecordCount * (interval.IntervalEnd - EndDate) / range);
    }
    total += count;
  }
  return total;
}

// ---- Per-record load averages ----

std::int32_t TGClass_MesdataDataTypeInfo::GetRecordMemoryPercent(std::int32_t ARecordCount) const {
  // Without a measure of the free memory there is nothing to relate the estimate to.
  if (FStartFreeMem <= 0) return 0;
  // For 1000 records averaging 2000 with 8000000 free at the start, the result is 25. Larger
  // estimates stop at 100.
  return std::min(RoundHalfEvenInt32(ARecordCount * FRecMemAverage * 100.0 / static_cast<double>(FStartFreeMem)), 100);
}

double TGClass_MesdataDataTypeInfo::GetRecordTimeSeconds(std::int32_t ARecordCount) const {
  return FRecMSecAverage * ARecordCount / 1000.0;
}

// Expects the start and end values of memory and time to be set for the load just finished.
void TGClass_MesdataDataTypeInfo::CalculateRecordStatistic(std::int32_t ARecordCount) {
  if (ARecordCount < 1) return;
  // The background count's own reads would distort the averages of the user's loads.
  if (ReadInfosStarted && !IntervalCountFinished()) return;
  const double memory = static_cast<double>(FEndUsedMem - FStartUsedMem) / ARecordCount;
  // Memory that did not grow measurably gives no usable average, so the whole load is left out,
  // its time included.
  if (memory < 1) return;
  const double milliseconds = (FEndLoadTime - FStartLoadTime) * kMillisecondsPerDay / ARecordCount;
  if (FRecAverageCount == 0) {
    FRecMemAverage = memory;
    FRecMSecAverage = milliseconds;
    FRecAverageCount = ARecordCount;
    return;
  }
  const double total = static_cast<double>(FRecAverageCount + ARecordCount);
  // Weighted by records: an average of 10 over 100 records and a new load of 300 at 20 give (1000
  // + 6000) / 400 = 17.5.
  FRecMemAverage = (FRecMemAverage * static_cast<double>(FRecAverageCount) + memory * ARecordCount) / total;
  if (milliseconds > 0)
    FRecMSecAverage = (FRecMSecAverage * static_cast<double>(FRecAverageCount) + milliseconds * ARecordCount) / total;
  FRecAverageCount += ARecordCount;
}

void TGClass_MesdataDataTypeInfo::AdjustLoadMode() {
  // A range that reaches both ends of the statistics leaves nothing out, so it counts as loading
  // everything.
  LoadMode = FLoadMinDate <= StatRecordMinDate && FLoadMaxDate >= StatRecordMaxDate ? dtlm_all : dtlm_timerange;
}

bool TGClass_MesdataDataTypeInfo::SameLoadInterval(double AMinDate, double AMaxDate) const {
  // Compares with the ruler range exactly, without a tolerance. When everything is loaded the
  // answer is false, whatever the dates.
  return LoadMode == dtlm_timerange && AMinDate == RulerRangeMinDate && AMaxDate == RulerRangeMaxDate;
}

}  // namespace varnik
