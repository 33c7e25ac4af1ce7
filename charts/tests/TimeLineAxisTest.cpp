// The time-line layout classes: their bytes, defaults on new items only, localised titles, the
// resolution of the time range against data and calendar, and the measurement-frequency filter.
#include "charts/timeline/TimeAxisRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/MesFrequency.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeUnits.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/text/DateText.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// The guard is a member, so the English message table is in place for the whole test body; the
// class names below are compared with English text.
class TimeLineAxisTest : public TChartTest {
 protected:
  TimeLineAxisTest() : TChartTest("timelineaxis") {}
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

constexpr std::uint16_t kTimeLineClassIDs[] = {383, 384, 385, 387, 388, 391, 650};

TEST_F(TimeLineAxisTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kTimeLineClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDTimeLineChart", "TGClass_GDTimeLineAxis", "TGClass_GDTimeLineYAxis",
                                   "TGClass_GDTimeAxisScale", "TGClass_GDTimeAxisText", "TGClass_GDTimeAxisRange",
                                   "TGClass_GDMesFrequency"},
                                  {}, true);
  const TClassNameCase names[] = {{383, "Time series", 134, 203},   {384, "Time axis", 124, 202},
                                  {385, "Right Y-axis", 135, 202},  {387, "Axis range", 55, 202},
                                  {388, "Text", 21, 202},           {391, "Time interval", 139, 203},
                                  {650, "Measurement frequency", 308, 203}};
  ExpectClassNames(names);
}

TEST_F(TimeLineAxisTest, ChartOfADefinitionKeepsItsBytesAndItsAxesTheirNames) {
  const auto chart = TG_Varnik::CreateRoot<TGClass_GDChart>();
  auto* timeLine = dynamic_cast<TGClass_GDTimeLineChart*>(chart->TimeLineChart());
  ASSERT_NE(timeLine, nullptr);
  // Two settings away from their defaults. Equal bytes alone would not show an item that neither
  // save writes, so both are read back as well.
  timeLine->GetTimeAxis()->SetTitle("Datum");
  timeLine->GetTimeAxis()->GetAxisRange()->SetEndType(tiaxt_now);
  const auto loaded = ReloadedFromBytes<TGClass_GDChart>(*chart);
  EXPECT_EQ(SavedBytes(*loaded), SavedBytes(*chart));
  const auto* loadedLine = dynamic_cast<TGClass_GDTimeLineChart*>(loaded->TimeLineChart());
  ASSERT_NE(loadedLine, nullptr);
  EXPECT_EQ(loadedLine->GetTimeAxis()->GetTitle(), "Datum");
  EXPECT_EQ(loadedLine->GetTimeAxis()->GetAxisRange()->GetEndType(), tiaxt_now);
  // The right axis answers with the name and image of class 385 from the table above, the left one
  // with a name and image of its own.
  EXPECT_EQ(loadedLine->GetLeftYAxis()->GetUserClassName(), "Left Y-axis");
  EXPECT_EQ(loadedLine->GetLeftYAxis()->GetImageIndex(), 7);
  EXPECT_EQ(loadedLine->GetRightYAxis()->GetUserClassName(), "Right Y-axis");
  EXPECT_EQ(loadedLine->GetRightYAxis()->GetImageIndex(), 135);
}

TEST_F(TimeLineAxisTest, NewItemsGetTheirDefaults) {
  const auto chart = TG_Varnik::CreateRoot<TGClass_GDTimeLineChart>();
  TGClass_GDTimeLineAxis& axis = *chart->GetTimeAxis();
  EXPECT_FALSE(axis.DrawUpperAxis());
  EXPECT_EQ(axis.GetTitle(), "");
  EXPECT_NE(axis.GetConditionLinks(), nullptr);
  EXPECT_TRUE(chart->GetLeftYAxis()->DrawTicks());
  EXPECT_TRUE(chart->GetLeftYAxis()->DrawAxis());
  EXPECT_FALSE(chart->GetRightYAxis()->DrawTicks());
  EXPECT_TRUE(chart->GetRightYAxis()->DrawAxis());
  // Comparing saved bytes covers every stored item of the value scale at once: the left axis must
  // start out exactly as PrepareForCharts leaves a fresh parameter object.
  const auto preparedParams = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  preparedParams->PrepareForCharts();
  std::vector<std::uint8_t> leftParams = SavedBytes(*chart->GetLeftYAxis()->GetAxisParams());
  leftParams.at(1) = 0;  // the ident a child writes under its parent
  EXPECT_EQ(leftParams, SavedBytes(*preparedParams));

  const TGClass_GDTimeAxisRange& range = *axis.GetAxisRange();
  TDateTimeParts now;
  // The default absolute ends run from 1 January of the current year to 1 January of the next, so
  // the expected dates have to be made from the clock.
  ASSERT_TRUE(TryDecodeDateTime(LocalNowDateTime(), now));
  EXPECT_EQ(range.GetStartType(), tiaxt_auto);
  EXPECT_EQ(range.GetEndType(), tiaxt_auto);
  EXPECT_EQ(range.GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent), TestDateTime(now.Year, 1, 1));
  EXPECT_EQ(range.GetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent), TestDateTime(now.Year + 1, 1, 1));
  EXPECT_EQ(range.GetStartRelativeType(), tiaxrt_months);
  EXPECT_EQ(range.GetEndRelativeType(), tiaxrt_months);
  EXPECT_EQ(range.GetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent), 3);
  EXPECT_EQ(range.GetPVByte(TGClass_GDTimeAxisRange::EndRelativeIdent), 3);
  EXPECT_EQ(range.GetStiffRecordType(), srt_First);
  EXPECT_TRUE(range.ValidAuto());
  EXPECT_EQ(range.FinalStart(), 0);

  const TGClass_GDTimeAxisScale& scale = *axis.GetAxisScale();
  EXPECT_EQ(scale.AnzahlHaupt(), 10);
  EXPECT_EQ(scale.AnzahlTeil(), 1);
  EXPECT_FALSE(scale.LogScale());
  EXPECT_FALSE(scale.Spiegel());

  const TGClass_GDTimeAxisText& text = *axis.GetAxisText();
  EXPECT_TRUE(text.DoDraw());
  EXPECT_EQ(text.GetTextMode(), tatm_absolute);
  EXPECT_EQ(text.DateTimeFormat(), "DD.MM.YYYY");
  EXPECT_TRUE(text.DoDrawStartEnd());
  EXPECT_EQ(text.GetRelativeMode(), tiaxrt_days);
  EXPECT_EQ(text.Decimals(), 0);
  EXPECT_EQ(text.GetFont()->FontAngle(), 3150);
  EXPECT_TRUE(text.FinalDrawStartEnd());
  EXPECT_FALSE(text.IsLogScale());

  const auto frequency = TG_Varnik::CreateRoot<TGClass_GDMesFrequency>();
  EXPECT_FALSE(frequency->CheckMesFrequency());
  // A start bound of 0 that equality does not meet means a gap must be longer than 0, so with the
  // defaults ApplyFilter breaks a run at repeated time stamps.
  EXPECT_FALSE(frequency->StartGreaterEqual());
  EXPECT_EQ(frequency->StartValue(), 0u);
  EXPECT_EQ(frequency->GetStartTimeType(), tiaxrt_minutes);
  EXPECT_TRUE(frequency->StopLessEqual());
  EXPECT_EQ(frequency->StopValue(), 100u);
  EXPECT_EQ(frequency->GetStopTimeType(), tiaxrt_years);
  EXPECT_DOUBLE_EQ(frequency->GetStopBreakValue(), 36525);
}

TEST_F(TimeLineAxisTest, LoadedItemsKeepTheirValues) {
  const auto chart = TG_Varnik::CreateRoot<TGClass_GDTimeLineChart>();
  // Apart from the relative unit, the values set in this test are false, 0 or empty, where a new
  // item has something else. Loading must not take them for missing and put the defaults back.
  chart->GetLeftYAxis()->SetDrawTicks(false);
  chart->GetLeftYAxis()->SetDrawAxis(false);
  TGClass_GDTimeAxisRange& range = *chart->GetTimeAxis()->GetAxisRange();
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, 0);
  range.SetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent, 0);
  range.SetStartRelativeType(tiaxrt_minutes);
  TGClass_GDTimeAxisText& text = *chart->GetTimeAxis()->GetAxisText();
  text.SetDateTimeFormat("");
  text.SetDoDraw(false);
  text.GetFont()->SetFontAngle(0);
  chart->GetTimeAxis()->GetAxisScale()->SetAnzahlHaupt(0);

  const auto loaded = ReloadedFromBytes<TGClass_GDTimeLineChart>(*chart);
  EXPECT_FALSE(loaded->GetLeftYAxis()->DrawTicks());
  EXPECT_FALSE(loaded->GetLeftYAxis()->DrawAxis());
  const TGClass_GDTimeAxisRange& loadedRange = *loaded->GetTimeAxis()->GetAxisRange();
  EXPECT_EQ(loadedRange.GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent), 0);
  EXPECT_EQ(loadedRange.GetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent), 0);
  EXPECT_EQ(loadedRange.GetStartRelativeType(), tiaxrt_minutes);
  EXPECT_EQ(loaded->GetTimeAxis()->GetAxisText()->DateTimeFormat(), "");
  EXPECT_FALSE(loaded->GetTimeAxis()->GetAxisText()->DoDraw());
  EXPECT_EQ(loaded->GetTimeAxis()->GetAxisText()->GetFont()->FontAngle(), 0);
  EXPECT_EQ(loaded->GetTimeAxis()->GetAxisScale()->AnzahlHaupt(), 0);
  EXPECT_EQ(SavedBytes(*loaded), SavedBytes(*chart));
}

TEST_F(TimeLineAxisTest, TitlesAreLocalisedAndOlderPlainTitlesAdopted) {
  const auto chart = TG_Varnik::CreateRoot<TGClass_GDTimeLineChart>();
  TGClass_GDTimeLineAxis& axis = *chart->GetTimeAxis();
  // SetTitle fills two places: the plain item and the entry for the current interface language.
  axis.SetTitle("Date");
  EXPECT_EQ(axis.GetPVString(TGClass_GDTimeLineAxis::TitleIdent), "Date");
  EXPECT_EQ(axis.GetTitle_LocalizeStrings()->GetString(CurrentUILanguage), "Date");
  // A translation wins over the plain item.
  axis.GetTitle_LocalizeStrings()->SetString(CurrentUILanguage, "Time");
  EXPECT_EQ(axis.GetTitle(), "Time");

  // An older file: the plain title only, on both kinds of axis.
  axis.GetTitle_LocalizeStrings()->SetString(CurrentUILanguage, "");
  axis.SetPVString(TGClass_GDTimeLineAxis::TitleIdent, "Sampled");
  chart->GetRightYAxis()->SetPVString(TGClass_GDTimeLineYAxis::TitleIdent, "mg/l");
  ASSERT_EQ(axis.GetTitle_LocalizeStrings()->Count(), 0);
  const auto loaded = ReloadedFromBytes<TGClass_GDTimeLineChart>(*chart);
  EXPECT_EQ(loaded->GetTimeAxis()->GetTitle_LocalizeStrings()->GetString(CurrentUILanguage), "Sampled");
  EXPECT_EQ(loaded->GetRightYAxis()->GetTitle_LocalizeStrings()->GetString(CurrentUILanguage), "mg/l");
  EXPECT_EQ(loaded->GetRightYAxis()->GetTitle(), "mg/l");
  // The left axis has no title, so loading adds no empty entry for it.
  EXPECT_EQ(loaded->GetLeftYAxis()->GetTitle_LocalizeStrings()->Count(), 0);
}

TEST_F(TimeLineAxisTest, StackedPercentScaleReachesBothValueAxesAndGoesBack) {
  const auto params = TG_Varnik::CreateRoot<TGClass_GDChartParams>();
  auto* timeLine = dynamic_cast<TGClass_GDTimeLineChart*>(params->GDChart()->TimeLineChart());
  ASSERT_NE(timeLine, nullptr);
  TGClass_ValueAxisParams& left = *timeLine->GetLeftYAxis()->GetAxisParams();
  TGClass_ValueAxisParams& right = *timeLine->GetRightYAxis()->GetAxisParams();
  left.SetUserBis(7);
  right.SetUserBis(8);
  // false sets the upper limit of both axes to 100; true puts back the limits from before, which
  // have to be kept between the two calls.
  params->SetTimeLineYAxisScaleForStackPercent(false);
  EXPECT_EQ(left.UserBis(), 100);
  EXPECT_EQ(right.UserBis(), 100);
  params->SetTimeLineYAxisScaleForStackPercent(true);
  EXPECT_EQ(left.UserBis(), 7);
  EXPECT_EQ(right.UserBis(), 8);
}

TEST_F(TimeLineAxisTest, TextOfALogarithmicAxisKnowsItsScale) {
  // Nothing is set on the text itself to make it logarithmic; it answers from the scale that
  // belongs to the same axis.
  const auto axis = TG_Varnik::CreateRoot<TGClass_GDTimeLineAxis>();
  axis->GetAxisScale()->SetLogScale(true);
  EXPECT_TRUE(axis->GetAxisText()->IsLogScale());
  axis->GetAxisText()->SetTextMode(tatm_relative);
  // The setting for start and end texts is not touched; relative mode alone turns the final answer
  // to false.
  EXPECT_FALSE(axis->GetAxisText()->FinalDrawStartEnd());
}

TEST_F(TimeLineAxisTest, RangeOfAHistogramOrStiffChartHasItsFrame) {
  const auto timeLine = TG_Varnik::CreateRoot<TGClass_GDTimeAxisRange>();
  EXPECT_EQ(&timeLine->GetFrameClass(), &TGClass_GDTimeAxisRange::StaticVarnikClass());
  for (const auto& [classID, frame] :
       {std::pair{kGDChartHistogramClassID, &TGFrame_TimeRangeAxisSum::StaticVarnikClass()},
        std::pair{kGDChartBoxplotClassID, &TGFrame_TimeRangeAxisSum::StaticVarnikClass()},
        std::pair{kGDChartStiffClassID, &TGFrame_StiffTimeRange::StaticVarnikClass()}}) {
    // The chart is made first and so destroyed last, as the range is created with a plain pointer
    // to it. The range chooses its frame by that parent: histogram and boxplot share one, the
    // stiff chart has its own.
    const std::unique_ptr<TG_Varnik> chart = CreateRootByClassID(classID);
    const auto range = TG_Varnik::CreateRuntime<TGClass_GDTimeAxisRange>(chart.get());
    EXPECT_EQ(&range->GetFrameClass(), frame) << classID;
  }
}

// ---- Resolution of the range ----

struct TEnd {
  // An empty {} in the case table is thus an end taken from the data, and {tiaxt_absolut, t}
  // leaves Unit, Count and Round, which matter to relative ends, at their defaults.
  TTisType Type = tiaxt_auto;
  double Absolute = 0;
  TTimeRange Unit = tiaxrt_months;
  std::uint8_t Count = 3;
  bool Round = false;
};

struct TRangeCase {
  const char* Name;
  TEnd Start;
  TEnd End;
  // Min and Max are the ends of the data's time span; automatic ends take them, while the other
  // kinds resolve without them.
  double Min;
  double Max;
  bool Resolved;
  double ExpectedStart;  // not looked at when unresolved
  double ExpectedEnd;
};

// Writes all five items of both ends, so none of the defaults a new range gets, such as the dates
// of the current year, can slip into a case.
void SetEnds(TGClass_GDTimeAxisRange& range, const TEnd& start, const TEnd& end) {
  range.SetStartType(start.Type);
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, start.Absolute);
  range.SetStartRelativeType(start.Unit);
  range.SetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent, start.Count);
  range.SetPVBoolean(TGClass_GDTimeAxisRange::StartRelativeRoundIdent, start.Round);
  range.SetEndType(end.Type);
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, end.Absolute);
  range.SetEndRelativeType(end.Unit);
  range.SetPVByte(TGClass_GDTimeAxisRange::EndRelativeIdent, end.Count);
  range.SetPVBoolean(TGClass_GDTimeAxisRange::EndRelativeRoundIdent, end.Round);
}

TEST_F(TimeLineAxisTest, RangeResolvesItsEndsInOrder) {
  const double t = TestDateTime(2024, 5, 17, 14, 20);
  const double nan = std::nan("");
  // A relative start counts back from the end, a relative end counts on from the start. A rounded
  // start is then cut to its unit: 17 February 14:20 becomes 1 February. A rounded end is cut and
  // moved one unit on: 00:00 plus 1 hour is 01:00, which becomes 02:00, and 10:35:30 becomes
  // 10:36. Month and year steps keep the day where it exists and otherwise take the month's last,
  // so 31 January leads to 29 February. A single instant of data is widened by 15 days each way.
  const TRangeCase cases[] = {
      {"data at one instant", {}, {}, t, t, true, t - 15, t + 15},
      {"data backwards", {}, {}, t + 1, t, false, 0, 0},
      {"automatic", {}, {}, t - 100, t, true, t - 100, t},
      {"3 months back, rounded", {tiaxt_relativ, 0, tiaxrt_months, 3, true}, {tiaxt_absolut, t},
       0, 0, true, TestDateTime(2024, 2, 1), t},
      {"3 months back", {tiaxt_relativ, 0, tiaxrt_months, 3, false}, {tiaxt_absolut, t},
       0, 0, true, TestDateTime(2024, 2, 17, 14, 20), t},
      {"2 days on, rounded", {tiaxt_absolut, TestDateTime(2024, 3, 1)}, {tiaxt_relativ, 0, tiaxrt_days, 2, true},
       0, 0, true, TestDateTime(2024, 3, 1), TestDateTime(2024, 3, 4)},
      {"30 minutes on, rounded", {tiaxt_absolut, TestDateTime(2024, 3, 1, 10, 5, 30)},
       {tiaxt_relativ, 0, tiaxrt_minutes, 30, true}, 0, 0, true, TestDateTime(2024, 3, 1, 10, 5, 30),
       TestDateTime(2024, 3, 1, 10, 36)},
      {"rounded end on a boundary moves a whole unit", {tiaxt_absolut, TestDateTime(2024, 3, 1)},
       {tiaxt_relativ, 0, tiaxrt_hours, 1, true}, 0, 0, true, TestDateTime(2024, 3, 1), TestDateTime(2024, 3, 1, 2)},
      {"1 month from 31 January", {tiaxt_absolut, TestDateTime(2024, 1, 31)},
       {tiaxt_relativ, 0, tiaxrt_months, 1, false}, 0, 0, true, TestDateTime(2024, 1, 31), TestDateTime(2024, 2, 29)},
      {"a year on, rounded", {tiaxt_absolut, TestDateTime(2023, 6, 10, 8)}, {tiaxt_relativ, 0, tiaxrt_years, 1, true},
       0, 0, true, TestDateTime(2023, 6, 10, 8), TestDateTime(2025, 1, 1)},
      {"a year back from 29 February", {tiaxt_relativ, 0, tiaxrt_years, 1, false},
       {tiaxt_absolut, TestDateTime(2024, 2, 29)}, 0, 0, true, TestDateTime(2023, 2, 28), TestDateTime(2024, 2, 29)},
      {"relative start from the data", {tiaxt_relativ, 0, tiaxrt_hours, 5, true}, {}, 0, t, true,
       TestDateTime(2024, 5, 17, 9), t},
      {"relative week start", {tiaxt_relativ, 0, tiaxrt_weeks, 2, false}, {tiaxt_absolut, t}, 0, 0, false, 0, 0},
      {"relative half-year end", {tiaxt_absolut, t}, {tiaxt_relativ, 0, tiaxrt_halfyears, 1, false}, 0, 0, false,
       0, 0},
      {"stored start in year 20000", {tiaxt_absolut, TestDateTime(9999, 1, 1) + 10001 * 365.25},
       {tiaxt_absolut, t}, 0, 0, false, 0, 0},
      {"stored end of NaN", {tiaxt_absolut, t}, {tiaxt_absolut, nan}, 0, 0, false, 0, 0},
      {"a step out of the calendar", {tiaxt_relativ, 0, tiaxrt_years, 200, false},
       {tiaxt_absolut, TestDateTime(150, 1, 1)}, 0, 0, false, 0, 0},
      {"an instant at the calendar's end", {}, {}, TestDateTime(9999, 12, 31), TestDateTime(9999, 12, 31), false, 0, 0},
      {"absolute range backwards", {tiaxt_absolut, t}, {tiaxt_absolut, t - 1}, 0, 0, false, 0, 0},
  };
  for (const TRangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new range for each case, because a range keeps the outcome of its last resolution.
    const auto range = TG_Varnik::CreateRoot<TGClass_GDTimeAxisRange>();
    SetEnds(*range, c.Start, c.End);
    double start = -1, end = -1;
    // A case stays unresolved when its ends run backwards, when a relative end counts in weeks or
    // half-years, or when an end is NaN or outside years 1 to 9999. The widened instant falls
    // under this too: 31 December 9999 plus 15 days leaves the calendar.
    EXPECT_EQ(range->FinalStartEnd(c.Min, c.Max, start, end), c.Resolved);
    EXPECT_EQ(range->ValidAuto(), c.Resolved);
    // The data's bounds are stored even when nothing could be resolved. NaN is unequal to itself,
    // so it takes isnan to match it.
    EXPECT_TRUE(range->MinRange() == c.Min || (std::isnan(c.Min) && std::isnan(range->MinRange())));
    EXPECT_EQ(range->MaxRange(), c.Max);
    if (!c.Resolved) continue;
    // Exact: the steps go through the calendar's parts, not through sums of fractions.
    EXPECT_EQ(start, c.ExpectedStart);
    EXPECT_EQ(end, c.ExpectedEnd);
    EXPECT_EQ(range->FinalStart(), c.ExpectedStart);
    EXPECT_EQ(range->FinalEnd(), c.ExpectedEnd);
    // The width of the axis in days. CanCalulate goes with it: true here with a positive width,
    // false in the next test without one.
    EXPECT_EQ(range->GetOutHorScale(c.Min, c.Max), c.ExpectedEnd - c.ExpectedStart);
    EXPECT_TRUE(range->CanCalulate(c.Min, c.Max));
  }
}

TEST_F(TimeLineAxisTest, BothEndsRelativeLeaveTheLastRangeAsItWas) {
  const auto range = TG_Varnik::CreateRoot<TGClass_GDTimeAxisRange>();
  double start = 0, end = 0;
  ASSERT_TRUE(range->FinalStartEnd(100, 200, start, end));
  // Each end would have to wait for the other, so there is no fixed point to count from.
  SetEnds(*range, {tiaxt_relativ}, {tiaxt_relativ});
  double otherStart = -1, otherEnd = -1;
  EXPECT_FALSE(range->FinalStartEnd(300, 400, otherStart, otherEnd));
  // The failed call leaves both outputs and the stored 100 to 200 alone, yet the new data bounds
  // are taken over. ValidAuto stays true from the first call, so it does not tell that this one
  // failed.
  EXPECT_EQ(otherStart, -1);
  EXPECT_EQ(otherEnd, -1);
  EXPECT_EQ(range->FinalStart(), 100);
  EXPECT_EQ(range->FinalEnd(), 200);
  EXPECT_TRUE(range->ValidAuto());
  EXPECT_EQ(range->MinRange(), 300);
  EXPECT_EQ(range->MaxRange(), 400);
  // The kept range is 100 days wide, but the width asked for with new data is not taken from it.
  EXPECT_LE(range->GetOutHorScale(300, 400), 0);
  EXPECT_FALSE(range->CanCalulate(300, 400));
}

TEST_F(TimeLineAxisTest, NowIsTheLocalTimeOfTheProcess) {
  const auto range = TG_Varnik::CreateRoot<TGClass_GDTimeAxisRange>();
  SetEnds(*range, {tiaxt_relativ, 0, tiaxrt_days, 1, false}, {tiaxt_now});
  // The clock moves on during the call, so the end is held between two readings of it.
  const double before = LocalNowDateTime();
  double start = 0, end = 0;
  ASSERT_TRUE(range->FinalStartEnd(0, 0, start, end));
  const double after = LocalNowDateTime();
  // Within the millisecond the calendar steps round to.
  EXPECT_GE(end, before - 1.0 / 86400000);
  EXPECT_LE(end, after + 1.0 / 86400000);
  EXPECT_NEAR(end - start, 1, 1e-6);
  EXPECT_LE(range->FinalStart(), LocalNowDateTime());
}

// ---- Measurement frequency ----

TEST_F(TimeLineAxisTest, UnitsCountMonthsWeeksAndHalfYearsAsAMonth) {
  // Each row gives 3 units in days. A year has 365.25 days and a month a twelfth of that, 30.4375,
  // so 3 months are 91.3125. Half-years, weeks and tiaxrt_allyears get the month's length too.
  const struct {
    TTimeRange Unit;
    double Days;
  } cases[] = {{tiaxrt_minutes, 3.0 / 1440}, {tiaxrt_hours, 3.0 / 24}, {tiaxrt_days, 3},
               {tiaxrt_months, 91.3125},     {tiaxrt_years, 1095.75},  {tiaxrt_halfyears, 91.3125},
               {tiaxrt_weeks, 91.3125},      {tiaxrt_allyears, 91.3125}};
  const auto frequency = TG_Varnik::CreateRoot<TGClass_GDMesFrequency>();
  frequency->SetStartValue(3);
  frequency->SetStopValue(3);
  for (const auto& c : cases) {
    frequency->SetStartTimeType(c.Unit);
    frequency->SetStopTimeType(c.Unit);
    EXPECT_DOUBLE_EQ(frequency->GetStartBreakValue(), c.Days) << int(c.Unit);
    EXPECT_DOUBLE_EQ(frequency->GetStopBreakValue(), c.Days) << int(c.Unit);
  }
}

// Points at the given days; an empty time stamp for NaN.
std::unique_ptr<TGClass_Table> PointsAt(const std::vector<double>& days) {
  auto points = TG_Varnik::CreateRoot<TGClass_Table>();
  AddPictureFields(*points);
  for (double day : days) {
    TGClass_Record* record = points->AppendRecord();
    if (!std::isnan(day)) record->SetValueReal(0, day, 6);
    // Ten times the day, which lets ExpectPoints tell that a kept record still carries its own
    // value.
    record->SetValueReal(1, day * 10, 6);
  }
  return points;
}

// A point the filter leaves in the table; RunEnd marks the last point of a run, stored as 1 in
// field 4.
struct TKeptPoint {
  double Day;
  bool RunEnd;
};

void ExpectPoints(const TGClass_Table& points, const std::vector<TKeptPoint>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from reading
  // past the table's last record.
  ASSERT_EQ(points.GetRecordCount(), static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TGClass_Record& record = *points.GetRecord(static_cast<std::int32_t>(i));
    const double day = record.GetValueReal(0);
    EXPECT_TRUE(day == expected[i].Day || (std::isnan(day) && std::isnan(expected[i].Day))) << i;
    if (!std::isnan(day)) {
      EXPECT_EQ(record.GetValueReal(1), day * 10) << i;
    }
    EXPECT_EQ(record.GetValue(4), expected[i].RunEnd ? "1" : "") << i;
  }
}

TEST_F(TimeLineAxisTest, FrequencyFilterKeepsRunsWithinTheBounds) {
  const auto frequency = TG_Varnik::CreateRoot<TGClass_GDMesFrequency>();
  frequency->SetStartValue(1);
  frequency->SetStartTimeType(tiaxrt_days);
  frequency->SetStartGreaterEqual(false);
  frequency->SetStopValue(10);
  frequency->SetStopTimeType(tiaxrt_days);
  frequency->SetStopLessEqual(true);
  // Gaps must be over 1 and at most 10 days. They are 0.5, 1.5, 3, 15 and 1, so only 0.5 to 2 and
  // 2 to 5 pass. A point stays if a gap on either side of it passes: 0, 20 and 21 go, and 5 ends
  // the run.
  const auto points = PointsAt({0, 0.5, 2, 5, 20, 21});
  frequency->ApplyFilter(*points);
  ExpectPoints(*points, {{0.5, false}, {2, false}, {5, true}});

  // The bounds themselves: 1 day now allowed, 10 days no longer.
  frequency->SetStartGreaterEqual(true);
  frequency->SetStopLessEqual(false);
  // The gaps are 10, 1, 1 and 10 days: the two of exactly 1 day now pass and those of exactly 10
  // fail, so 0 and 22 go.
  const auto bounds = PointsAt({0, 10, 11, 12, 22});
  frequency->ApplyFilter(*bounds);
  ExpectPoints(*bounds, {{10, false}, {11, false}, {12, true}});
}

TEST_F(TimeLineAxisTest, FrequencyFilterWithItsDefaults) {
  const auto frequency = TG_Varnik::CreateRoot<TGClass_GDMesFrequency>();
  // Of the two points at 0 the first has no passing gap and is dropped; the second starts the run.
  const auto points = PointsAt({0, 0, 1, 2});
  frequency->ApplyFilter(*points);
  ExpectPoints(*points, {{0, false}, {1, false}, {2, true}});
  // Two runs, split by a repeated time stamp that opens none.
  const auto runs = PointsAt({0, 1, 1, 1, 2});
  frequency->ApplyFilter(*runs);
  ExpectPoints(*runs, {{0, false}, {1, true}, {1, false}, {2, true}});
  // Without a neighbour there is no gap to pass, so a lone point is removed; an empty table stays
  // empty.
  const auto single = PointsAt({5});
  frequency->ApplyFilter(*single);
  ExpectPoints(*single, {});
  const auto none = PointsAt({});
  frequency->ApplyFilter(*none);
  ExpectPoints(*none, {});
}

}  // namespace
}  // namespace varnik
