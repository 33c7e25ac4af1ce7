// The load information of a data type: the ruler over the statistics' range, counting dates into
// steps, the frequency classes with their colours and hints, record counts of a range, and the
// per-record load averages.
#include "objects/measurements/DataTypeLoadInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

// Dates are numbers of days, so one minute is 1/1440. The tolerance of 1e-9 used below is about a
// tenth of a millisecond, far less than the shortest interval checked here.
constexpr double kMinute = 1.0 / 1440.0;

// Passed as one function to RegisterCoreClassesOnce, so the table classes are provided ahead of
// the object classes.
void ProvideLoadInfoTestClasses() {
  ProvideTableClasses();
  ProvideObjectClasses();
}

// The helpers build a data type in two ways: Info lets PrepareIntervals derive the ruler and its
// intervals from statistics dates, while Counted writes finished intervals by hand so that counts
// and shares come out as round numbers.
class DataTypeLoadInfoTest : public ::testing::Test {
 protected:
  // The constructor runs for each test, hence the Once helpers. The messages are loaded in English
  // because the hints are compared as whole texts, such as "Records: 30".
  DataTypeLoadInfoTest() {
    RegisterCoreClassesOnce(&ProvideLoadInfoTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }

  // Day(1) is midnight on 1 January 2026, and a fraction adds the time of day: Day(10) + 0.5 is
  // noon on 10 January.
  static double Day(int day) { return EncodeDateOrZero(2026, 1, 1) + (day - 1); }

  static std::unique_ptr<TGClass_MesdataDataTypeInfo> Info(double AMin, double AMax, bool ATimeStamps) {
    auto info = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfo>();
    // The switch and both statistics dates must be set before PrepareIntervals. It builds the
    // ruler from them, and a later call does not rebuild it.
    info->FUseTimeStamp = ATimeStamps;
    info->StatRecordMinDate = AMin;
    info->StatRecordMaxDate = AMax;
    info->PrepareIntervals();
    return info;
  }

  // A loaded-data table: the date in field 4, the time in field 5.
  static std::unique_ptr<TGClass_Table> Loaded(const std::vector<double>& ATimes) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    // These four fields take the indexes 0 to 3, which puts the date at 4 and the time at 5. A
    // field added or removed here shifts the two SetValue calls below.
    for (const char* name : {"INVID", "INVTYPE", "SMPID", "SMPNAME"}) table->GetFieldDefs()->AddField(name, "C", 16, 0);
    table->GetFieldDefs()->AddField("SMPDATE", "D", 10, 0);
    table->GetFieldDefs()->AddField("SMPTIME", "C", 5, 0);
    for (double time : ATimes) {
      TGClass_Record* record = table->AppendRecord();
      // The whole part of the number becomes the date and the rest the time, so Day(10) + 0.5 is
      // stored as 10.01.2026 and 12:00. Seconds do not fit the five-character time field.
      record->SetValue(4, DateToDottedText(std::floor(time)));
      record->SetValue(5, TimeToTextHM(time - std::floor(time)));
    }
    return table;
  }

  // Intervals with the given counts, all loaded, one day each from 1 January.
  static std::unique_ptr<TGClass_MesdataDataTypeInfo> Counted(const std::vector<std::int32_t>& ACounts) {
    auto info = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfo>();
    // Interval i runs from Day(1 + i) to Day(2 + i), so three counts cover 1 January up to
    // midnight on 4 January without a gap. The closing 0 is a start value;
    // CalculateIntervalRecordRanges works out the frequency classes later.
    for (std::size_t i = 0; i < ACounts.size(); ++i)
      info->Intervals.push_back({true, Day(1 + static_cast<int>(i)), Day(2 + static_cast<int>(i)), ACounts[i], 0});
    return info;
  }
};

TEST_F(DataTypeLoadInfoTest, TheItemsHaveTheirDefaults) {
  auto info = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfo>();
  EXPECT_EQ(info->RecordLoadMax(), 5000);
  EXPECT_EQ(info->IntervalCount(), 1000);
  EXPECT_EQ(info->IntervalSteps(), 10);
  EXPECT_EQ(info->IntervalRange(), 100);
  EXPECT_EQ(info->LoadMode, dtlm_all);
  EXPECT_TRUE(info->IntervalCountFinished());
  EXPECT_EQ(info->GetIntervalColor(0, 100), TGClass_MesdataDataTypeInfo::kColorNone);  // no intervals
  EXPECT_EQ(info->GetIntervalHint(0, 100), "");
}

TEST_F(DataTypeLoadInfoTest, TenDaysWithoutTimeStampsGiveRoundedIntervalsEndToEnd) {
  // Without time stamps the ruler widens to whole days: noon on the 1st goes back to Day(1), and
  // 18:00 on the 10th goes on to Day(11). Ten days in 1000 intervals make 0.01 day each.
  auto info = Info(Day(1) + 0.5, Day(10) + 0.75, false);
  EXPECT_EQ(info->RulerMinDate, Day(1));
  EXPECT_EQ(info->RulerMaxDate, Day(11));
  ASSERT_EQ(info->Intervals.size(), 1000U);
  EXPECT_TRUE(info->IntervalRounded);  // 0.01 day is 14.4 minutes
  // The position counts down from the number of intervals towards 0 as steps are loaded, so 1000
  // means that no step has been counted yet.
  EXPECT_EQ(info->IntervalPosition, 1000);
  EXPECT_EQ(info->Intervals.front().IntervalStart, Day(1));
  EXPECT_NEAR(info->Intervals.front().IntervalEnd, Day(1) + 14 * kMinute, 1e-9);  // cut to whole minutes
  // Cutting the boundaries to whole minutes must not shorten the ruler, so the last interval ends
  // exactly at its end.
  EXPECT_EQ(info->Intervals.back().IntervalEnd, Day(11));
  // Compared without a tolerance: a gap between neighbours would leave dates that belong to no
  // interval, and an overlap would give a date two.
  for (std::size_t i = 1; i < info->Intervals.size(); ++i)
    ASSERT_EQ(info->Intervals[i].IntervalStart, info->Intervals[i - 1].IntervalEnd) << i;
  // The ruler is built once.
  info->StatRecordMaxDate = Day(30);
  info->PrepareIntervals();
  EXPECT_EQ(info->RulerMaxDate, Day(11));
}

TEST_F(DataTypeLoadInfoTest, TenMinutesOfTimeStampsGiveEqualIntervalsBelowAMinute) {
  // From 10:00:18 to 10:10:18. With time stamps the ruler widens to whole minutes, 10:00 to 10:11,
  // which is 11 minutes rather than 10.
  auto info = Info(Day(5) + 10 * 60 * kMinute + 0.3 * kMinute, Day(5) + 10 * 60 * kMinute + 10.3 * kMinute, true);
  EXPECT_NEAR(info->RulerTimeRange(), 11 * kMinute, 1e-9);
  EXPECT_FALSE(info->IntervalRounded);
  // Eleven minutes in 1000 intervals are 0.66 seconds each. Cut to whole minutes, most boundaries
  // would coincide and leave empty intervals, so no rounding takes place here.
  const double length = info->Intervals.front().IntervalRange();
  for (const TMesdataDataTypeInterval& interval : info->Intervals) ASSERT_NEAR(interval.IntervalRange(), length, 1e-9);
  EXPECT_LT(length, kMinute);
  EXPECT_NEAR(info->Intervals.back().IntervalEnd, info->RulerMaxDate, 1e-9);
}

TEST_F(DataTypeLoadInfoTest, TheBusiestIntervalSetsTheFrequencyClassesAndColours) {
  auto info = Counted({30, 1, 10, 11, 20, 21, 0});
  // The largest count, 30, gives three classes ten records wide: 1 to 10 is class 1, 11 to 20
  // class 2 and 21 to 30 class 3. The counts 10, 11, 20 and 21 sit on the limits, and 0 stays in
  // class 0.
  info->CalculateIntervalRecordRanges();
  std::vector<std::int32_t> classes;
  for (const TMesdataDataTypeInterval& interval : info->Intervals) classes.push_back(interval.FRecordRange);
  EXPECT_EQ(classes, (std::vector<std::int32_t>{3, 1, 1, 2, 2, 3, 0}));

  // Seven intervals on a ruler 70 pixels wide: ten pixels each, the nearest boundary counts.
  struct TCase {
    std::int32_t Position;
    std::uint32_t Color;
  };
  // Position 31 is nearest to boundary 3, whose interval holds 11 records and so has class 2.
  // Position 60 meets the interval without records, and 500 lies beyond the ruler; both give no
  // colour.
  for (const TCase& c : {TCase{0, TGClass_MesdataDataTypeInfo::kColorClass3}, TCase{10, TGClass_MesdataDataTypeInfo::kColorClass1},
                         TCase{31, TGClass_MesdataDataTypeInfo::kColorClass2}, TCase{60, TGClass_MesdataDataTypeInfo::kColorNone},
                         TCase{500, TGClass_MesdataDataTypeInfo::kColorNone}})
    EXPECT_EQ(info->GetIntervalColor(c.Position, 70), c.Color) << c.Position;
  // The interval keeps its count of 1, but the missing Loaded mark takes precedence: it gets a
  // colour of its own and an empty hint.
  info->Intervals[1].Loaded = false;
  EXPECT_EQ(info->GetIntervalColor(10, 70), TGClass_MesdataDataTypeInfo::kColorNotLoaded);
  EXPECT_EQ(info->GetIntervalHint(10, 70), "");
  // Without the frequency switch, or while still counting, a loaded interval has one colour.
  info->FBuildMesFrequency = false;
  // Interval 0 has class 3, so getting the colour of class 2 shows that its frequency is ignored.
  EXPECT_EQ(info->GetIntervalColor(0, 70), TGClass_MesdataDataTypeInfo::kColorClass2);
  info->FBuildMesFrequency = true;
  info->LoadMode = dtlm_timerange;
  // A position above 0 in the time range mode means that intervals are still waiting to be
  // counted.
  info->IntervalPosition = 3;
  EXPECT_EQ(info->GetIntervalColor(0, 70), TGClass_MesdataDataTypeInfo::kColorClass2);
  // The hint: both ends, a line break and the count (short times while the intervals are rounded).
  info->IntervalRounded = true;
  EXPECT_EQ(info->GetIntervalHint(0, 70), "01.01.2026 00:00 - 02.01.2026 00:00\r\nRecords: 30");
  info->IntervalRounded = false;
  EXPECT_EQ(info->GetIntervalHint(0, 70), "01.01.2026 00:00:00 - 02.01.2026 00:00:00\r\nRecords: 30");
}

TEST_F(DataTypeLoadInfoTest, RangeCountsTakeShareOfPartlyCoveredIntervals) {
  auto info = Counted({10, 20, 40});
  struct TCase {
    double Start, End;
    std::int32_t Count;
  };
  // A partly covered interval gives its count times the covered part. For the fourth case that is
  // 0.75 * 20 + 0.5 * 40 = 15 + 20 = 35. A range that is empty or runs backwards gives 0.
  const std::vector<TCase> cases = {
      {Day(1), Day(4), 70},           // all three
      {Day(2), Day(3) - 0.5, 10},     // the first half of the second
      {Day(1) + 0.5, Day(2) - 0.2, 3},  // the first's share from 0.5 to 0.8
      {Day(2) + 0.25, Day(3) + 0.5, 35},  // three quarters of the second, half of the third
      {Day(3), Day(3), 0},            // an empty range
      {Day(3), Day(2), 0},
  };
  // A failure prints the start as days after 1 January, which is easier to match to a case than
  // the full date number.
  for (const TCase& c : cases) EXPECT_EQ(info->GetIntervalRecordCount(c.Start, c.End), c.Count) << c.Start - Day(1);
  info->Intervals[2].Loaded = false;
  // -1 means unknown, as opposed to 0 for no records. One interval in the range that is not loaded
  // is enough, since a partial sum would look like a real count.
  EXPECT_EQ(info->GetIntervalRecordCount(Day(1), Day(4)), -1);
  // The unloaded third interval lies outside this range, so the first still gives its half, 5 of
  // 10.
  EXPECT_EQ(info->GetIntervalRecordCount(Day(1), Day(2) - 0.5), 5);
}

TEST_F(DataTypeLoadInfoTest, StepsCountOnlyTheirIntervalsAndNotify) {
  auto info = Info(Day(1), Day(10), false);
  info->LoadMode = dtlm_timerange;
  std::int32_t notified = 0;
  info->OnDrawIntervals = [&notified](TGClass_MesdataDataTypeInfo&) { ++notified; };
  // The ruler runs from 1 to 11 January, so intervals 900 to 999 are the ten hundredths-of-a-day
  // blocks that make up 10 January.
  info->PrepareIntervalLoad(900, 999);
  EXPECT_EQ(info->IntervalCountMinDate, Day(10));
  EXPECT_EQ(info->IntervalCountMaxDate, Day(12));  // the whole day after the last interval's end
  ASSERT_NE(info->IntervalTable, nullptr);
  // PrepareIntervalLoad leaves an empty table to be filled. Here the date and time are fields 0
  // and 1, not 4 and 5 as in Loaded.
  info->IntervalTable->GetFieldDefs()->AddField("SMPDATE", "D", 10, 0);
  info->IntervalTable->GetFieldDefs()->AddField("SMPTIME", "C", 5, 0);
  // 00:05 falls into interval 900, which ends at 00:14, and 23:59 into the last one. The record of
  // 1 January belongs to interval 0 and must not be counted by this step.
  for (const auto& [date, time] : {std::pair{"10.01.2026", "00:05"}, {"10.01.2026", "23:59"}, {"01.01.2026", "00:05"}}) {
    TGClass_Record* record = info->IntervalTable->AppendRecord();
    record->SetValue(0, date);
    record->SetValue(1, time);
  }
  info->FinishIntervalLoad();
  // Finishing the step releases the table, so record pointers taken from it must not be used
  // afterwards.
  EXPECT_EQ(info->IntervalTable, nullptr);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(info->Intervals[900].RecordCount, 1);
  EXPECT_EQ(info->Intervals[999].RecordCount, 1);
  EXPECT_EQ(info->Intervals[0].RecordCount, 0);  // outside the step
  EXPECT_TRUE(info->Intervals[900].Loaded);
  EXPECT_FALSE(info->Intervals[899].Loaded);
  EXPECT_EQ(info->GetIntervalRecordCount(Day(10), Day(11)), 2);
  EXPECT_EQ(info->GetIntervalRecordCount(Day(9), Day(11)), -1);
}

TEST_F(DataTypeLoadInfoTest, LoadedDataSplitsTheIntervalWhereTheLoadBegins) {
  auto info = Info(Day(1), Day(10), false);  // 1000 intervals of 0.01 day from 1 to 11 January
  info->LoadMode = dtlm_timerange;
  // Set directly, because SetLoadMinDate would cut the time off while time stamps are not in use.
  // The start, 7.2 minutes past midnight, lies inside interval 900.
  info->FLoadMinDate = Day(10) + 0.005;
  info->FLoadMaxDate = Day(11);
  info->AssignLoadedDataInfo(*Loaded({Day(10) + 0.006, Day(10) + 0.5, Day(10) + 0.5}));
  EXPECT_EQ(info->IntervalPosition, 900);
  // The boundary shared by 899 and 900 moves to the start of the load. Both sides must move
  // together, or the intervals would no longer lie end to end.
  EXPECT_EQ(info->Intervals[900].IntervalStart, Day(10) + 0.005);
  EXPECT_EQ(info->Intervals[899].IntervalEnd, Day(10) + 0.005);
  EXPECT_EQ(info->Intervals[900].RecordCount, 1);
  EXPECT_EQ(info->Intervals[950].RecordCount, 2);
  // The step ran from the interval of the load's start to the end of the ruler.
  EXPECT_FALSE(info->Intervals[899].Loaded);
  EXPECT_TRUE(info->Intervals[999].Loaded);
  // Intervals 0 to 899 are still to be counted.
  EXPECT_FALSE(info->IntervalCountFinished());
}

TEST_F(DataTypeLoadInfoTest, LoadAveragesIgnoreLoadsWhoseMemoryDropped) {
  auto info = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfo>();
  // Describes one finished load by its memory, duration and record count. A day has 86400000
  // milliseconds, which turns the duration into a date difference. The averages build up from call
  // to call, so the order of the loads below matters.
  const auto load = [&info](std::int64_t AUsed, double AMilliseconds, std::int32_t ARecords) {
    info->FStartUsedMem = 1000000;
    info->FEndUsedMem = 1000000 + AUsed;
    info->FStartLoadTime = Day(1);
    info->FEndLoadTime = Day(1) + AMilliseconds / 86400000.0;
    info->CalculateRecordStatistic(ARecords);
  };
  load(100 * 200, 100 * 2.0, 100);  // 200 bytes and 2 ms a record
  EXPECT_DOUBLE_EQ(info->FRecMemAverage, 200);
  EXPECT_NEAR(info->FRecMSecAverage, 2, 1e-3);
  EXPECT_EQ(info->FRecAverageCount, 100);
  // The averages are weighted by records: (100 * 200 + 300 * 400) / 400 = 350 bytes and (100 * 2 +
  // 300 * 6) / 400 = 5 ms.
  load(300 * 400, 300 * 6.0, 300);
  EXPECT_DOUBLE_EQ(info->FRecMemAverage, 350);
  EXPECT_NEAR(info->FRecMSecAverage, 5, 1e-3);
  EXPECT_EQ(info->FRecAverageCount, 400);
  // Memory that dropped, no records, or a background count running: nothing changes.
  load(-5000, 10, 10);
  load(5000, 10, 0);
  info->ReadInfosStarted = true;
  info->LoadMode = dtlm_timerange;
  info->IntervalPosition = 5;
  load(5000, 10, 10);
  EXPECT_DOUBLE_EQ(info->FRecMemAverage, 350);
  EXPECT_EQ(info->FRecAverageCount, 400);

  // At 350 bytes a record, 35000 free bytes hold 100 records: 50 records need 50 percent, and 500
  // are capped at 100.
  info->FStartFreeMem = 35000;
  EXPECT_EQ(info->GetRecordMemoryPercent(50), 50);
  EXPECT_EQ(info->GetRecordMemoryPercent(500), 100);
  EXPECT_NEAR(info->GetRecordTimeSeconds(1000), 5, 1e-3);
  // Without a known amount of free memory the result is 0 instead of a division by zero.
  info->FStartFreeMem = 0;
  EXPECT_EQ(info->GetRecordMemoryPercent(50), 0);
}

TEST_F(DataTypeLoadInfoTest, LoadBoundsAndTheLoadMode) {
  auto info = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfo>();
  // The lower bound is rounded down and the upper one up, so the requested range is never
  // narrowed: to whole days here, to whole minutes once time stamps are in use.
  info->SetLoadMinDate(Day(3) + 0.7);
  info->SetLoadMaxDate(Day(5) + 0.2);
  EXPECT_EQ(info->FLoadMinDate, Day(3));
  EXPECT_EQ(info->FLoadMaxDate, Day(6));
  info->FUseTimeStamp = true;
  info->SetLoadMinDate(Day(3) + 10.5 * kMinute);
  info->SetLoadMaxDate(Day(3) + 20.5 * kMinute);
  EXPECT_NEAR(info->FLoadMinDate, Day(3) + 10 * kMinute, 1e-9);
  EXPECT_NEAR(info->FLoadMaxDate, Day(3) + 21 * kMinute, 1e-9);

  // The load mode follows from comparing the statistics' range with the load bounds. Equal ranges
  // mean all data; once the statistics begin earlier, on Day(2), the load covers just a part.
  info->StatRecordMinDate = Day(3) + 10 * kMinute;
  info->StatRecordMaxDate = Day(3) + 21 * kMinute;
  info->AdjustLoadMode();
  EXPECT_EQ(info->LoadMode, dtlm_all);
  info->StatRecordMinDate = Day(2);
  info->AdjustLoadMode();
  EXPECT_EQ(info->LoadMode, dtlm_timerange);
  info->RulerRangeMinDate = Day(2);
  info->RulerRangeMaxDate = Day(4);
  EXPECT_TRUE(info->SameLoadInterval(Day(2), Day(4)));
  EXPECT_FALSE(info->SameLoadInterval(Day(2), Day(5)));
  // The bounds still match the ruler range, but outside the time range mode they do not count as
  // the same interval.
  info->LoadMode = dtlm_all;
  EXPECT_FALSE(info->SameLoadInterval(Day(2), Day(4)));
}

}  // namespace
}  // namespace varnik
