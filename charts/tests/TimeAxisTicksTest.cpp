// The time axis's step arithmetic and tick dates: the unit chosen for a range, its multiple, the
// sub-tick step and last index, the date and label of each index, and the ticks a range at the
// calendar's edge leaves out.
#include "charts/timeline/TimeAxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

double Date(int Year, int Month, int Day, int Hour = 0, int Minute = 0) {
  return TestDateTime(Year, Month, Day, Hour, Minute);
}

// Writes a date out to the minute with default locale settings, so expected dates can be given as
// text.
std::string Dotted(double Value) { return FormatDateTimePattern("dd.mm.yyyy hh:nn", Value, LocaleSettings{}); }

TEST(TimeAxisTicksTest, UnitTableKeepsItsRowsAndFiveYearsOf1780Days) {
  const auto& units = TimeAxisUnits();
  ASSERT_EQ(units.size(), 14u);
  // A row's position must equal its enum value, because rows are looked up by indexing with the
  // unit, as units[tar_Years5] does below.
  for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i].Rounder, static_cast<TTimeAxisRounder>(i));
  EXPECT_EQ(units[tar_Years5].Days, 1780);
  std::vector<TTimeAxisRounder> multiples;
  for (const TTimeAxisUnit& unit : units)
    if (unit.Multiples) multiples.push_back(unit.Rounder);
  EXPECT_EQ(multiples, (std::vector<TTimeAxisRounder>{tar_Year, tar_Month, tar_Day, tar_Hour, tar_Minute}));
}

// AnzahlHaupt is the number of main ticks asked for, AnzahlTeil the number of sub-ticks between
// two of them. In each row HelpStep is the main step in days divided by AnzahlTeil + 1: 11 days
// with one sub-tick give 5.5.
struct TStepCase {
  const char* Name;
  double Start, End;
  std::uint8_t AnzahlHaupt, AnzahlTeil;
  bool Relative;
  TTimeRange RelativeMode;
  TTimeAxisRounder Rounder;
  std::int32_t Stepper, EndCounter;
  double HelpStep;
};

TEST(TimeAxisTicksTest, StepArithmeticChoosesUnitMultipleAndLastIndex) {
  const double y2000 = Date(2000, 1, 1);
  // The target step is the span divided by AnzahlHaupt - 1, and the unit is the longest one
  // shorter than that. 100 days with 10 ticks give 100 / 9 = 11.1 days, so the unit is the day and
  // Stepper is the whole part, 11. EndCounter is the number of whole steps in the span plus one:
  // 100 / 11 = 9.09 gives 10. For a few seconds the minute is the smallest unit left.
  const TStepCase cases[] = {
      {"2000 to 2010", y2000, Date(2010, 1, 1), 10, 1, false, tiaxrt_days, tar_Year, 1, 11, 182.5},
      // Five years of 1780 days are not shorter than 1623.3 days: two years it is.
      {"40 years", y2000, y2000 + 14610, 10, 1, false, tiaxrt_days, tar_Years2, 1, 21, 365},
      // Neither half months nor months are shorter than 11.1 days.
      {"100 days", y2000, y2000 + 100, 10, 1, false, tiaxrt_days, tar_Day, 11, 10, 5.5},
      // One main tick steps over the whole span, as none does.
      {"one main tick", y2000, y2000 + 100, 1, 0, false, tiaxrt_days, tar_Month, 3, 2, 90},
      {"no main tick", y2000, y2000 + 100, 0, 0, false, tiaxrt_days, tar_Month, 3, 2, 90},
      {"two hours", y2000, y2000 + 2.0 / 24, 4, 1, false, tiaxrt_days, tar_HalfHour, 1, 5, 1.0 / 96},
      {"a few seconds", y2000, y2000 + 0.0001, 10, 0, false, tiaxrt_days, tar_Minute, 1, 1, 1.0 / 1440},
      {"relative weeks count days", y2000, y2000 + 100, 10, 1, true, tiaxrt_weeks, tar_Day, 11, 10, 5.5},
      {"relative months", y2000, y2000 + 100, 10, 1, true, tiaxrt_months, tar_Month, 1, 4, 15},
      {"relative years", y2000, y2000 + 100, 10, 0, true, tiaxrt_years, tar_Year, 1, 1, 365},
      {"relative hours", y2000, y2000 + 1, 5, 0, true, tiaxrt_hours, tar_Hour, 6, 5, 0.25},
      {"relative minutes", y2000, y2000 + 1, 5, 0, true, tiaxrt_minutes, tar_Minute, 360, 5, 0.25},
  };
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Relative rows take the unit from RelativeMode and only the multiple from the span: one day
    // in 5 ticks is a quarter day, thus 6 hours or 360 minutes. The multiple does not fall below
    // 1.
    TTimeAxisTickSettings settings{c.AnzahlHaupt, c.AnzahlTeil, c.Relative, c.RelativeMode};
    TTimeAxisTicks ticks;
    ASSERT_TRUE(CalculateTimeAxisTicks(c.Start, c.End, settings, ticks));
    EXPECT_EQ(ticks.AxisRounder, c.Rounder);
    EXPECT_EQ(ticks.Stepper, c.Stepper);
    EXPECT_EQ(ticks.EndCounter, c.EndCounter);
    EXPECT_NEAR(ticks.HelpStep, c.HelpStep, 1e-12);
    EXPECT_EQ(ticks.StartValue, c.Start);
    EXPECT_EQ(ticks.EndValue, c.End);
  }
}

TEST(TimeAxisTicksTest, RangesThatAreNotPositiveOrLeaveTheCalendarGetNoTicks) {
  const double y2000 = Date(2000, 1, 1);
  // Equal or reversed ends, NaN, infinity and a day past either edge of years 1 to 9999; the last
  // pair is finite but far outside.
  const double cases[][2] = {{y2000, y2000},
                             {y2000, y2000 - 1},
                             {NAN, y2000},
                             {y2000, INFINITY},
                             {y2000, Date(9999, 12, 31) + 1},
                             {Date(1, 1, 1) - 1, y2000},
                             {-1e300, 1e300}};
  for (const auto& range : cases) {
    TTimeAxisTicks ticks;
    // A marker value: a refused call must leave the output struct as it was.
    ticks.EndCounter = 77;
    EXPECT_FALSE(CalculateTimeAxisTicks(range[0], range[1], TTimeAxisTickSettings{}, ticks)) << range[0] << " " << range[1];
    EXPECT_EQ(ticks.EndCounter, 77);
  }
  // The widest calendar range still gives a loop of a few indexes.
  TTimeAxisTicks ticks;
  // About 3.65 million days over 254 steps need a unit of many years. In minutes the range would
  // take over 5 billion steps, more than the 32-bit EndCounter holds.
  ASSERT_TRUE(CalculateTimeAxisTicks(Date(1, 1, 1), Date(9999, 12, 31), TTimeAxisTickSettings{255, 1, false, tiaxrt_days}, ticks));
  EXPECT_LT(ticks.EndCounter, 1000);
}

struct TDateCase {
  TTimeAxisRounder Rounder;
  std::int32_t Stepper;
  std::int32_t I;
  const char* Expected;
};

TEST(TimeAxisTicksTest, TickDatesFollowTheRowsOfTheTable) {
  TTimeAxisTicks ticks;
  // A start inside its year, month, day and hour shows the rounding down. Tick dates are computed
  // here without a CalculateTimeAxisTicks before them.
  ticks.StartValue = Date(2023, 5, 17, 14, 20);
  const TDateCase cases[] = {
      {tar_Years100, 1, 0, "01.01.2000 00:00"},  {tar_Years100, 1, 1, "01.01.2100 00:00"},
      {tar_Years50, 1, -1, "01.01.1950 00:00"},  {tar_Years20, 1, 1, "01.01.2040 00:00"},
      {tar_Years10, 1, 0, "01.01.2020 00:00"},   {tar_Years5, 1, 1, "01.01.2025 00:00"},
      {tar_Years2, 1, 0, "01.01.2022 00:00"},    {tar_Years2, 1, -1, "01.01.2020 00:00"},
      {tar_Year, 1, -1, "01.01.2022 00:00"},     {tar_Year, 3, 2, "01.01.2029 00:00"},
      {tar_Month, 1, 0, "01.05.2023 00:00"},     {tar_Month, 4, 2, "01.01.2024 00:00"},
      {tar_Month, 5, -1, "01.12.2022 00:00"},
      // Half rows: I div 2 truncates toward zero, so -1 and 1 share the start's unit.
      {tar_HalfMonth, 1, -1, "15.05.2023 00:00"}, {tar_HalfMonth, 1, 0, "01.05.2023 00:00"},
      {tar_HalfMonth, 1, 1, "15.05.2023 00:00"},  {tar_HalfMonth, 1, 2, "01.06.2023 00:00"},
      {tar_HalfMonth, 1, -3, "15.04.2023 00:00"},
      {tar_Day, 1, 0, "17.05.2023 00:00"},        {tar_Day, 11, 2, "08.06.2023 00:00"},
      {tar_Day, 1, -1, "16.05.2023 00:00"},
      {tar_HalfDay, 1, 0, "17.05.2023 12:00"},    {tar_HalfDay, 1, 1, "17.05.2023 00:00"},
      {tar_HalfDay, 1, 2, "18.05.2023 12:00"},    {tar_HalfDay, 1, -1, "17.05.2023 00:00"},
      {tar_Hour, 1, 0, "17.05.2023 14:00"},       {tar_Hour, 6, 2, "18.05.2023 02:00"},
      {tar_Hour, 1, -15, "16.05.2023 23:00"},
      {tar_HalfHour, 1, 0, "17.05.2023 14:30"},   {tar_HalfHour, 1, 1, "17.05.2023 14:00"},
      {tar_HalfHour, 1, 3, "17.05.2023 15:00"},   {tar_HalfHour, 1, 4, "17.05.2023 16:30"},
      {tar_Minute, 1, 0, "17.05.2023 14:20"},     {tar_Minute, 15, 3, "17.05.2023 15:05"},
      {tar_Minute, 1, -21, "17.05.2023 13:59"},
  };
  for (const TDateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rounder " << int(c.Rounder) << " stepper " << c.Stepper << " I " << c.I);
    ticks.AxisRounder = c.Rounder;
    ticks.Stepper = c.Stepper;
    double date = 0;
    ASSERT_TRUE(TimeAxisTickDate(ticks, c.I, date));
    EXPECT_EQ(Dotted(date), c.Expected);
  }
}

TEST(TimeAxisTicksTest, TickDatesOutsideTheCalendarAreNone) {
  TTimeAxisTicks ticks;
  double date = 0;
  // 1 March is 59 days after the calendar's first day, and 100000 minutes are about 69 days, so
  // even the smallest unit steps out.
  ticks.StartValue = Date(1, 3, 1);
  for (TTimeAxisRounder rounder : {tar_Years100, tar_Year, tar_Month, tar_Day, tar_Hour, tar_Minute}) {
    ticks.AxisRounder = rounder;
    EXPECT_FALSE(TimeAxisTickDate(ticks, -100000, date)) << int(rounder);
  }
  // The century tick of year 1 rounds down to year 0.
  ticks.AxisRounder = tar_Years100;
  EXPECT_FALSE(TimeAxisTickDate(ticks, 0, date));
  ticks.StartValue = Date(9999, 12, 31, 23, 59);
  for (TTimeAxisRounder rounder : {tar_Year, tar_Month, tar_HalfMonth, tar_Day, tar_HalfDay, tar_Hour, tar_Minute}) {
    ticks.AxisRounder = rounder;
    // Index 2 rather than 1, since a half month or half day with index 1 still lies in the start's
    // own unit.
    EXPECT_FALSE(TimeAxisTickDate(ticks, 2, date)) << int(rounder);
    EXPECT_TRUE(TimeAxisTickDate(ticks, 0, date)) << int(rounder);
  }
  ticks.StartValue = NAN;
  EXPECT_FALSE(TimeAxisTickDate(ticks, 0, date));
}

TEST(TimeAxisTicksTest, LabelsAbsoluteByPatternAndRelativeInTheRowsUnits) {
  LocaleSettings comma;
  comma.DecimalSeparator = U',';
  // Installed for the process as well as passed in. Only EXPECT checks follow, which let the test
  // run on after a failure, so the reset at the end is still reached.
  InstallLocaleSettings(comma);
  TTimeAxisTicks ticks;
  ticks.StartValue = Date(2024, 1, 1);
  const double date = Date(2024, 3, 5, 6);
  EXPECT_EQ(TimeAxisTickText(ticks, date, false, "DD.MM.YYYY", 0, comma), "05.03.2024");
  EXPECT_EQ(TimeAxisTickText(ticks, date, false, "yyyy/mm/dd hh:nn", 0, comma), "2024.03.05 06:00");
  // All rows label the same distance, 31 + 29 + 4 days and 6 hours = 64.25 days, in their own
  // unit: 64.25 / 30 = 2.14 months, 64.25 / 365 = 0.176 years.
  struct {
    TTimeAxisRounder Rounder;
    std::uint8_t Decimals;
    const char* Expected;
  } const cases[] = {{tar_Day, 2, "64,25"},   {tar_Month, 1, "2,1"}, {tar_Year, 3, "0,176"},
                     {tar_Hour, 0, "1542"}, {tar_Minute, 0, "92520"}};
  for (const auto& c : cases) {
    ticks.AxisRounder = c.Rounder;
    EXPECT_EQ(TimeAxisTickText(ticks, date, true, "DD.MM.YYYY", c.Decimals, comma), c.Expected) << int(c.Rounder);
  }
  // Ticks before the start count their distance.
  ticks.AxisRounder = tar_Day;
  // A relative label has no sign and does not use the pattern, so an empty one will do.
  EXPECT_EQ(TimeAxisTickText(ticks, ticks.StartValue - 3, true, "", 0, comma), "3");
  InstallLocaleSettings(LocaleSettings{});
}

TEST(TimeAxisTicksTest, SampleTextIsTheWholeUnitsOfTheRangeOrNow) {
  const double start = Date(2024, 1, 1);
  EXPECT_EQ(TimeAxisSampleText(start, start + 100, true, tiaxrt_weeks, "", 2, 0, LocaleSettings{}), "100.00");
  // 100 days hold 3 whole months; the rest is cut off, decimals are zeros, and with 0 decimals the
  // separator still stays.
  EXPECT_EQ(TimeAxisSampleText(start, start + 100, true, tiaxrt_months, "", 0, 0, LocaleSettings{}), "3.");
  EXPECT_EQ(TimeAxisSampleText(start, start + 1, true, tiaxrt_minutes, "", 1, 0, LocaleSettings{}), "1440.0");
  EXPECT_EQ(TimeAxisSampleText(start, start + 800, true, tiaxrt_years, "", 1, 0, LocaleSettings{}), "2.0");
  // An absolute sample ignores the range and formats the date passed in as now.
  EXPECT_EQ(TimeAxisSampleText(start, start + 1, false, tiaxrt_days, "DD.MM.YYYY", 0, Date(2026, 12, 20), LocaleSettings{}),
            "20.12.2026");
}

}  // namespace
}  // namespace varnik
