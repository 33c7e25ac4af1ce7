// Regression source links: their defaults and names, the time frame by the unit table, the
// merge of a source series onto the master time stamps (slots, exclusions, the extension of the
// last row), the link fields of a work table, the formula texts and the generator value.
#include "charts/regression/SourceLinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charts/regression/CurveFit.h"
#include "charts/regression/ExcludeSlots.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// A point table of a series: time stamp and value.
std::unique_ptr<TGClass_Table> PointTable(const std::vector<std::pair<double, double>>& APoints) {
  // The field order is fixed: time or x at index 0, value at index 1. The rows keep the order of
  // the input and are not sorted here, so callers list their points in ascending time.
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  fields.AddField("T", "N", 20, 10);
  fields.AddField("V", "N", 20, 10);
  for (const auto& [time, value] : APoints) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetValueReal(0, time);
    record.SetValueReal(1, value);
  }
  return table;
}

// Builds the surroundings a link needs to find its source: FSeries holds the data series, the
// carrier is a regression series in that same collection, and FLinks is created under the carrier.
// A link finds its source by caption among the series of FSeries.
class RegressionSourceLinkTest : public TChartTest {
 protected:
  RegressionSourceLinkTest() : TChartTest("regrlink") {
    // FSeries must exist before AddSerie runs, and the carrier before FLinks, which takes it as
    // its parent.
    FSeries = TG_Varnik::CreateRoot<TGClass_GDTimeLineSeries>();
    FCarrier = &AddSerie("Carrier", gdtlsRegression);
    FLinks = TG_Varnik::CreateWithParent<TGClass_TimeLineSourceLinks>(FCarrier);
  }

  TGClass_GDTimeLineSerie& AddSerie(const std::string& ACaption, TGDTimeLineSerieType AType = gdtlsData) {
    // The cast to a reference throws if the collection creates another class, so a wrong type ends
    // the test at once instead of leaving a null pointer.
    auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
        *FSeries->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetUserCaption(ACaption);
    serie.SetSerieType(AType);
    return serie;
  }

  // A data series of the points and a link to it, its field attached to the work table.
  TGClass_TimeLineSourceLink& LinkTo(const std::string& ACaption,
                                     const std::vector<std::pair<double, double>>& APoints) {
    // The series takes over the table. The link is tied to it by nothing but the caption, so a
    // test may also add a link whose series does not exist.
    AddSerie(ACaption).SetPictures(PointTable(APoints));
    return FLinks->AddLink(ACaption);
  }

  // The work table: "DATUM" with the master time stamps, then the link fields.
  std::unique_ptr<TGClass_Table> WorkTable(const std::vector<double>& AMasterTimes) {
    // Links must be added before this call: AttachSourceStructuresToTable gives each link its
    // field, from index 1 on in link order. The rows follow once all fields are defined.
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->GetFieldDefs()->AddField("DATUM", "N", 20, 10);
    FLinks->AttachSourceStructuresToTable(*table);
    for (double time : AMasterTimes) table->AppendRecord()->SetValueReal(0, time);
    return table;
  }

  // A field without a value reads as NaN, and NaN equals nothing, so a row left unfilled makes a
  // comparison of whole columns fail.
  static std::vector<double> Column(const TGClass_Table& ATable, std::int32_t AField) {
    std::vector<double> values;
    for (std::int32_t i = 0; i < ATable.RecordCount(); ++i) values.push_back(ATable.GetRecord(i)->GetValueReal(AField));
    return values;
  }

  // The expected class names and problem texts are English, and the expected numbers and dates
  // follow the default locale settings. Both guards are members, so they are in force before the
  // constructor body runs.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLocaleGuard FLocale{LocaleSettings{}};
  std::unique_ptr<TGClass_GDTimeLineSeries> FSeries;
  // Not owned here: the carrier belongs to the collection in FSeries.
  TGClass_GDTimeLineSerie* FCarrier = nullptr;
  // Declared last and therefore destroyed first, while the carrier it has as parent still exists
  // in FSeries.
  std::unique_ptr<TGClass_TimeLineSourceLinks> FLinks;
};

TEST_F(RegressionSourceLinkTest, ANewLinkHoldsItsDefaultsAndIsNamedByItsPlace) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("");
  EXPECT_EQ(link.TimeShift(), 0);
  EXPECT_EQ(link.TimeShiftType(), tiaxrt_days);
  EXPECT_EQ(link.CurveFitType(), cft_LinearFit);
  EXPECT_FALSE(link.AutoCurveFit());
  EXPECT_EQ(link.PolynomGrad(), 3);
  EXPECT_EQ(link.MaxPolynomGrad(), 5);
  EXPECT_EQ(link.TimeSlot(), 1);
  EXPECT_EQ(link.TimeSlotType(), tiaxrt_days);
  EXPECT_EQ(link.TimeSlotDirection(), tisldir_both);
  EXPECT_EQ(link.TimeSlotLastMesExtend(), 0);
  // NaN stands for "no coefficient computed yet" and -1 for "no field in a work table yet";
  // WorkTable replaces the latter.
  EXPECT_TRUE(std::isnan(link.MultiLineRegrCoeff()));
  EXPECT_EQ(link.RegrTableFieldIndex(), -1);
  EXPECT_EQ(link.GetBestPolynomGrad(), 0);
  EXPECT_NE(link.GetExcludeSettings(), nullptr);
  EXPECT_FALSE(link.IsMasterSource());
  EXPECT_EQ(link.GetUserClassName(), "Unknown data source");
  // The same class serves as master source when its parent is a series and not a link collection.
  // Without a source name it has a fallback name of its own, and with one it shows that name.
  const auto master = TG_Varnik::CreateWithParent<TGClass_TimeLineSourceLink>(FCarrier);
  EXPECT_TRUE(master->IsMasterSource());
  EXPECT_EQ(master->GetUserClassName(), "Master series");
  master->SetSourceSeriesName("Calcium");
  EXPECT_EQ(master->GetUserClassName(), "Calcium");
  EXPECT_EQ(FLinks->GetUserClassName(), "Influencing factor");
  TCollectionOptions options;
  FLinks->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MaxItemCount, 6);
  EXPECT_EQ(options.CollectionClass, &TGClass_TimeLineSourceLink::StaticVarnikClass());
}

TEST_F(RegressionSourceLinkTest, TheSourceSeriesIsTheFirstDataSeriesOfTheCaption) {
  // The aggregation comes first in the collection, so this shows that the type is checked as well
  // as the caption. Of the two data series that follow, the earlier one wins.
  AddSerie("Calcium", gdtlsAggregation);
  TGClass_GDTimeLineSerie& data = AddSerie("Calcium");
  AddSerie("Calcium");
  AddSerie("Magnesium");
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("Calcium");
  EXPECT_EQ(link.GetSourceSerie(), &data);
  TStringList names;
  link.GetAllPossibleSourceSeriesNames(names);
  // The list leaves out the aggregation and the regression carrier but keeps duplicates, so two
  // series of one caption appear twice.
  EXPECT_EQ(names.Text(), "Calcium\r\nCalcium\r\nMagnesium\r\n");
  std::string missing;
  EXPECT_TRUE(FLinks->SourcesOK(missing));
  // The caption is compared with regard to case: "calcium" does not find "Calcium", and SourcesOK
  // hands back the name it could not resolve.
  FLinks->AddLink("calcium");
  EXPECT_FALSE(FLinks->SourcesOK(missing));
  EXPECT_EQ(missing, "calcium");
  EXPECT_EQ(link.GetRegression(), nullptr);
}

TEST_F(RegressionSourceLinkTest, ShiftAndTimeFrameFollowTheUnitTable) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("");
  const double noon = TestDateTime(2024, 1, 31, 12);
  struct TCase {
    TTimeRange Unit;
    std::int32_t Count;
    double Shifted;
  };
  // Months and years move by the calendar and stop at the last day of a shorter month: 31 January
  // plus 1 month is 29 February 2024, plus 13 months 28 February 2025. Weeks and half-years are
  // not in the unit table and leave the time stamp as it is, whatever the count.
  const TCase cases[] = {
      {tiaxrt_minutes, 90, TestDateTime(2024, 1, 31, 13, 30)}, {tiaxrt_hours, -13, TestDateTime(2024, 1, 30, 23)},
      {tiaxrt_days, 1, TestDateTime(2024, 2, 1, 12)},          {tiaxrt_months, 1, TestDateTime(2024, 2, 29, 12)},
      {tiaxrt_months, 13, TestDateTime(2025, 2, 28, 12)},      {tiaxrt_years, -1, TestDateTime(2023, 1, 31, 12)},
      {tiaxrt_weeks, 3, noon},                        {tiaxrt_halfyears, 1, noon},
  };
  for (const TCase& c : cases) {
    link.SetTimeShiftType(c.Unit);
    link.SetTimeShift(c.Count);
    EXPECT_DOUBLE_EQ(link.ShiftDateTime(noon), c.Shifted) << int(c.Unit) << " " << c.Count;
  }
  // The shift comes first and the slot is laid around its result: 31 January 12:00 plus one month
  // is 29 February 12:00, and two hours to both sides give 10:00 to 14:00.
  link.SetTimeShift(1);
  link.SetTimeShiftType(tiaxrt_months);
  link.SetTimeSlot(2);
  link.SetTimeSlotType(tiaxrt_hours);
  double start = 0;
  double stop = 0;
  link.GetTimeFrame(noon, start, stop);
  EXPECT_DOUBLE_EQ(start, TestDateTime(2024, 2, 29, 10));
  EXPECT_DOUBLE_EQ(stop, TestDateTime(2024, 2, 29, 14));
  // Backward keeps the start and pulls the end back to the shifted time stamp, 12:00 instead of
  // 14:00.
  link.SetTimeSlotDirection(tisldir_backward);
  link.GetTimeFrame(noon, start, stop);
  EXPECT_DOUBLE_EQ(start, TestDateTime(2024, 2, 29, 10));
  EXPECT_DOUBLE_EQ(stop, TestDateTime(2024, 2, 29, 12));
  // A unit outside the table: the slot has no reach before the shifted time stamp.
  link.SetTimeSlotType(tiaxrt_allyears);
  link.SetTimeSlotDirection(tisldir_both);
  link.GetTimeFrame(noon, start, stop);
  EXPECT_DOUBLE_EQ(start, TestDateTime(2024, 2, 29, 12));
  EXPECT_DOUBLE_EQ(stop, TestDateTime(2024, 2, 29, 12));
}

TEST_F(RegressionSourceLinkTest, ASlotOfZeroTakesOnlyThePointAtTheShiftedTimeStamp) {
  const double d10 = TestDateTime(2024, 3, 10, 12);
  // The neighbours lie one minute (1/1440 day) before and after the time stamp, so even the
  // smallest unit in the loop must not draw them in.
  TGClass_TimeLineSourceLink& link =
      LinkTo("Calcium", {{d10 - 1.0 / 1440, 1}, {d10, 2}, {d10 + 1.0 / 1440, 3}, {d10 + 1, 4}});
  for (TTimeRange unit : {tiaxrt_minutes, tiaxrt_days, tiaxrt_years}) {
    link.SetTimeSlot(0);
    link.SetTimeSlotType(unit);
    // The merge removes rows, so each unit needs a fresh table. The second row, half a day later,
    // meets no point and disappears, which leaves the single value 2.
    auto table = WorkTable({d10, d10 + 0.5});
    link.Merge2Series(*table);
    EXPECT_EQ(Column(*table, 1), std::vector<double>{2}) << int(unit);
  }
}

TEST_F(RegressionSourceLinkTest, PointsInsideTheOpenSlotAreMergedIntoTheirMean) {
  const double noon = TestDateTime(2024, 3, 10, 12);
  // The default slot of one day to both sides runs from noon on the 9th to noon on the 11th. The
  // points 100 and 200 lie exactly on its bounds and stay out; 1.5 and 2.5 give the mean 2.
  TGClass_TimeLineSourceLink& link = LinkTo(
      "Calcium", {{TestDateTime(2024, 3, 9, 12), 100},
                  {TestDateTime(2024, 3, 10, 9), 1.5},
                  {TestDateTime(2024, 3, 10, 15), 2.5},
                  {TestDateTime(2024, 3, 11, 12), 200}});
  std::vector<std::string> comments;
  std::int32_t mergedCount = 0;
  // The callback holds references to locals of this test, so it may run only while they live, here
  // during Merge2Series.
  link.OnMergedParam = [&](TGClass_Record&, const std::string& AName, std::int32_t ACount, const std::string& AComment,
                           double AMean) {
    EXPECT_EQ(AName, "Calcium");
    EXPECT_DOUBLE_EQ(AMean, 2);
    mergedCount = ACount;
    comments.push_back(AComment);
  };
  auto table = WorkTable({noon});
  link.Merge2Series(*table);
  EXPECT_EQ(Column(*table, 1), std::vector<double>{2});
  EXPECT_EQ(mergedCount, 2);
  ASSERT_EQ(comments.size(), 1u);
  // The comment lists each merged point as time/value, separated by commas. Date order and decimal
  // sign match the locale set by the fixture.
  EXPECT_EQ(comments[0], "10.03.2024 09:00/1.5,10.03.2024 15:00/2.5");
  // This counts rows whose value was merged from several points, not the points: two points in one
  // row count once.
  EXPECT_EQ(link.InputValueInfo().FMergedValueCount, 1);
}

TEST_F(RegressionSourceLinkTest, RowsWithoutAValueAreRemovedAndReported) {
  const double d = TestDateTime(2024, 3, 10);
  // The point on day 3 serves days 2 and 3: a used point stays for the next row.
  TGClass_TimeLineSourceLink& link = LinkTo("Calcium", {{d + 0.5, 5}, {d + 3, 7}, {d + 3.5, -8}});
  std::vector<double> missing;
  // The record can still be read when the callback runs, so its time stamp tells which row is
  // about to go.
  link.OnMissingParam = [&](TGClass_Record& ARecord, const std::string& AName) {
    EXPECT_EQ(AName, "Calcium");
    missing.push_back(ARecord.GetValueReal(0));
  };
  // With open slots of one day to both sides, day 0 takes 5. Day 2 reaches from day 1 to day 3 and
  // misses the point on its bound. Day 2.6 takes 7 and -8, mean -0.5. Day 6 finds nothing.
  auto table = WorkTable({d, d + 2, d + 2.6, d + 6});
  link.Merge2Series(*table);
  EXPECT_EQ(Column(*table, 0), (std::vector<double>{d, d + 2.6}));
  // Negative values enter the mean.
  EXPECT_EQ(Column(*table, 1), (std::vector<double>{5, -0.5}));
  EXPECT_EQ(missing, (std::vector<double>{d + 2, d + 6}));
  const TInputValueInfo& info = link.InputValueInfo();
  // Each of the three counters counts rows: two removed, one filled from a single point, one from
  // a mean.
  EXPECT_EQ(info.FIgnoredValueCount, 2);
  EXPECT_EQ(info.FMatchingValueCount, 1);
  EXPECT_EQ(info.FMergedValueCount, 1);
}

TEST_F(RegressionSourceLinkTest, ABackwardSlotEndsAtTheShiftedTimeStampIncludingIt) {
  const double noon = TestDateTime(2024, 3, 10, 12);
  // The slot is open at its start and closed at its end: the point at noon of the day before stays
  // out, 2 and 4 give 3, and the 8 after noon is not reached.
  TGClass_TimeLineSourceLink& link =
      LinkTo("Calcium", {{noon - 1, 1}, {noon - 0.25, 2}, {noon, 4}, {noon + 0.25, 8}});
  link.SetTimeSlotDirection(tisldir_backward);
  auto table = WorkTable({noon});
  link.Merge2Series(*table);
  EXPECT_EQ(Column(*table, 1), std::vector<double>{3});
  // Shifted by a day: only the points before noon of day 11, and the point exactly at it.
  link.SetTimeShift(1);
  auto shifted = WorkTable({noon - 1});
  // A second merge with the same link starts again from the full source series; what the first one
  // used up is not lost.
  link.Merge2Series(*shifted);
  EXPECT_EQ(Column(*shifted, 1), std::vector<double>{3});
}

TEST_F(RegressionSourceLinkTest, TheExtensionServesOnlyAnEmptyLastSlot) {
  const double d = TestDateTime(2024, 3, 1);
  // The last row's slot (day 40 ± 1) is empty; day 15 lies within 30 days before its start,
  // day 5 does not. The first rows take their own points.
  TGClass_TimeLineSourceLink& link = LinkTo("Calcium", {{d, 1}, {d + 5, 3}, {d + 15, 9}, {d + 15.5, 11}});
  // The extension is counted in days back from the start of the last slot: that slot starts at day
  // 39, so points from day 9 on count, and 9 and 11 give 10.
  link.SetTimeSlotLastMesExtend(30);
  auto table = WorkTable({d, d + 5, d + 40});
  link.Merge2Series(*table);
  EXPECT_EQ(Column(*table, 1), (std::vector<double>{1, 3, 10}));
  // Without it the last row goes; with the last slot holding a point the extension stays unused.
  link.SetTimeSlotLastMesExtend(0);
  auto without = WorkTable({d, d + 5, d + 40});
  link.Merge2Series(*without);
  EXPECT_EQ(Column(*without, 1), (std::vector<double>{1, 3}));
  link.SetTimeSlotLastMesExtend(30);
  // The slot around day 15.2 holds 9 and 11, mean 10. Had the extension been added, 1 and 3 would
  // have joined and the mean would be 6.
  auto filled = WorkTable({d, d + 15.2});
  link.Merge2Series(*filled);
  EXPECT_EQ(Column(*filled, 1), (std::vector<double>{1, 10}));
}

TEST_F(RegressionSourceLinkTest, AnExcludedPointServesNoSlotButCanReachTheLastRowThroughTheExtension) {
  const double d = TestDateTime(2024, 3, 1);
  TGClass_TimeLineSourceLink& link = LinkTo("Calcium", {{d, 1}, {d + 10, 6}, {d + 10.2, 60}, {d + 20, 2}});
  // The exclusions belong to the link, so other links on the same series are not affected by them.
  TGClass_Regression_ExcludeTimeSlots& slots = *link.GetExcludeSettings()->GetRegression_ExcludeTimeSlots();
  // Bounds included.
  slots.AddSlot(d + 10, d + 10.2);
  EXPECT_TRUE(link.DateTimeInExcludeSlots(d + 10));
  EXPECT_TRUE(link.DateTimeInExcludeSlots(d + 10.2));
  EXPECT_FALSE(link.DateTimeInExcludeSlots(d + 10.3));
  link.SetTimeSlotLastMesExtend(30);
  // Day 10 finds only excluded points and its row is removed. The last row has an empty slot from
  // day 39 to 41, so the extension back to day 9 supplies 6, 60 and 2, which gives 68 / 3, about
  // 22.67.
  auto table = WorkTable({d, d + 10, d + 40});
  link.Merge2Series(*table);
  EXPECT_EQ(Column(*table, 0), (std::vector<double>{d, d + 40}));
  // Days 10 and 10.2 left the copy before the last row's slot and were kept for it, unchecked.
  const std::vector<double> values = Column(*table, 1);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], 1);
  // A third has no exact binary form, hence the tolerance.
  EXPECT_NEAR(values[1], (6 + 60 + 2) / 3.0, 1e-9);
}

TEST_F(RegressionSourceLinkTest, TwoLinksOfOneCaptionWriteIntoTheFirstFieldOfThatName) {
  const double d = TestDateTime(2024, 3, 1);
  TGClass_TimeLineSourceLink& first = LinkTo("Calcium", {{d, 4}});
  TGClass_TimeLineSourceLink& second = FLinks->AddLink("CALCIUM");
  second.SetSourceSeriesName("Calcium");
  auto table = WorkTable({d});
  // Each link adds its own field even if the name is taken, but the index is looked up by name and
  // yields the first match. Field 2 therefore exists and is never filled.
  ASSERT_EQ(table->GetFieldDefs()->FieldCount(), 3);
  EXPECT_EQ(first.RegrTableFieldIndex(), 1);
  EXPECT_EQ(second.RegrTableFieldIndex(), 1);
  first.Merge2Series(*table);
  second.Merge2Series(*table);
  EXPECT_EQ(Column(*table, 1), std::vector<double>{4});
  EXPECT_TRUE(std::isnan(Column(*table, 2)[0]));
}

TEST_F(RegressionSourceLinkTest, NothingHappensForAnEmptyTableOrAMissingSeries) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("Nowhere");
  auto table = WorkTable({TestDateTime(2024, 3, 1)});
  // A missing series ends the merge before any row is touched. The row stays and is not counted as
  // ignored, unlike a row whose existing series has no point in the slot.
  link.Merge2Series(*table);
  EXPECT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(link.InputValueInfo().FIgnoredValueCount, 0);
  // The call returns false but still leaves an info record, whose text tells the user which name
  // was not found.
  EXPECT_FALSE(link.CollectSourceObjectInfo());
  EXPECT_EQ(link.SourceObjectInfo()->ProblemText,
            "The influencing parameter [Nowhere] is not present in the model. In the time-series graphic element "
            "there is no series with this parameter name.");
}

TEST_F(RegressionSourceLinkTest, TheRegressionFormulaWritesEachLinksCoefficientAndTerm) {
  // Without links there is no equation, so the text is "NaN" and the constant is not written.
  EXPECT_EQ(FLinks->GetRegressionFormula(1), "NaN");
  TGClass_TimeLineSourceLink& first = FLinks->AddLink("A");
  TGClass_TimeLineSourceLink& second = FLinks->AddLink("B");
  first.SetMultiLineRegrCoeff(0.5);
  second.SetMultiLineRegrCoeff(2);
  // The variables are numbered by the place of the link in the collection, from x1 on, and the
  // constant closes the formula.
  EXPECT_EQ(FLinks->GetRegressionFormula(1), "y = 5.0E-1  x1 + 2.0E+0  x2 +  1");
  {
    TLocaleGuard comma(CommaLocale());
    // The locale changes the decimal sign of the link coefficients only; the constant keeps its
    // point.
    EXPECT_EQ(FLinks->GetRegressionFormula(0.25), "y = 5,0E-1  x1 + 2,0E+0  x2 +  0.25");
  }
  struct TCase {
    TCurveFitType Type;
    const char* Term;
  };
  // The terms carry their own leading blank, except the polynomial, which follows the coefficient
  // after a single blank. Types without a form of their own are written as plain x2.
  const TCase cases[] = {{cft_ParabolFit, " x2²"}, {cft_HyperbolFit, " 1/x2"}, {cft_LogFit, " ln(x2)"},
                         {cft_Exponential, " x2"}, {cft_LogFit2, " x2"},     {cft_Exponential2, " x2"},
                         {cft_PolyFit, "0.125 x2^2 + -3 x2^1"}};
  // The polynomial term runs from the best degree down to 1 and leaves out coefficient 0. 0.12504
  // is rounded and loses its trailing zeros, giving 0.125.
  second.FittingResults().BestPolynomGrad = 2;
  second.FittingResults().CoeffArray[1] = -3;
  second.FittingResults().CoeffArray[2] = 0.12504;
  for (const TCase& c : cases) {
    second.SetCurveFitType(c.Type);
    EXPECT_EQ(FLinks->GetRegressionFormula(1), std::string("y = 5.0E-1  x1 + 2.0E+0 ") + c.Term + " +  1")
        << int(c.Type);
  }
}

TEST_F(RegressionSourceLinkTest, TheGeneratorValueSumsLinearLinksOnly) {
  TGClass_TimeLineSourceLink& first = FLinks->AddLink("A");
  TGClass_TimeLineSourceLink& second = FLinks->AddLink("B");
  auto table = WorkTable({TestDateTime(2024, 3, 1)});
  TGClass_Record& record = *table->GetRecord(0);
  // An empty collection gives 0 and not the constant passed in.
  EXPECT_DOUBLE_EQ(TGClass_TimeLineSourceLinks().GetGeneratorValue(record, 1), 0);
  record.SetValueReal(1, 3);
  record.SetValueReal(2, 10);
  first.SetMultiLineRegrCoeff(0.5);
  second.SetMultiLineRegrCoeff(2);
  // 1 + 0.5 * 3 + 2 * 10 = 22.5. A constant of NaN counts as 0 and gives 21.5 instead of spoiling
  // the sum.
  EXPECT_DOUBLE_EQ(FLinks->GetGeneratorValue(record, 1), 22.5);
  EXPECT_DOUBLE_EQ(FLinks->GetGeneratorValue(record, NAN), 21.5);
  // The parabola link is not skipped: it turns the whole result into NaN.
  second.SetCurveFitType(cft_ParabolFit);
  EXPECT_TRUE(std::isnan(FLinks->GetGeneratorValue(record, 1)));
}

TEST_F(RegressionSourceLinkTest, FittedCurvesGiveTheirValueFormulaAndInputTransformation) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("A");
  TFittingResults& fit = link.FittingResults();
  // Coefficient i belongs to the power i, and the ten places cover degrees 0 to 9. At x = 2 the
  // parabola gives 1 + 4 + 12 = 17 and the cubic adds 32 to reach 49.
  fit.CoeffArray = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
  fit.BestPolynomGrad = 3;
  struct TCase {
    TCurveFitType Type;
    double Y;          // at x = 2
    // The transformed input leaves out the constant: the polynomial gives 4 + 12 + 32 = 48, while
    // parabola, hyperbola and logarithm pass on x², 1/x and ln(x) without their coefficients.
    double Input;      // the input 2 as it enters the regression
    const char* Formula;
  };
  const TCase cases[] = {
      {cft_LinearFit, 5, 2, "2x + 1"},
      {cft_ParabolFit, 17, 4, "3x² + 2x + 1"},
      {cft_PolyFit, 49, 48, "4 x^3 + 3 x^2 + 2 x^1 + 1"},
      {cft_HyperbolFit, 2, 0.5, "2* 1/x + 1"},
      {cft_LogFit, 1 + 2 * std::log(2.0), std::log(2.0), "2* ln(x) + 1"},
      {cft_Exponential, NAN, 2, "unknown"},
  };
  auto table = WorkTable({TestDateTime(2024, 3, 1)});
  for (const TCase& c : cases) {
    link.SetCurveFitType(c.Type);
    const double y = link.FitCurve_GetY(2);
    if (std::isnan(c.Y)) {
      EXPECT_TRUE(std::isnan(y));
    } else {
      EXPECT_DOUBLE_EQ(y, c.Y) << int(c.Type);
    }
    EXPECT_EQ(link.GetFitCurve_Formula(), c.Formula);
    // DoPrepareInputValues overwrites the field in place, so the input must be set again for each
    // type; otherwise the next case would transform an already transformed value.
    table->GetRecord(0)->SetValueReal(1, 2);
    FLinks->DoPrepareInputValues(*table);
    EXPECT_NEAR(table->GetRecord(0)->GetValueReal(1), c.Input, 1e-9) << int(c.Type);
  }
  fit.CoeffArray[1] = 1.23456;
  link.SetCurveFitType(cft_LinearFit);
  {
    TLocaleGuard comma(CommaLocale());
    EXPECT_EQ(link.GetFitCurve_Formula(), "1,2346x + 1");
  }
  link.SetMultiLineRegrCoeff(3);
  // Clearing covers all ten curve coefficients, checked at both ends, and the coefficient of the
  // multiple regression as well.
  link.ClearFitCurveCoeff();
  EXPECT_TRUE(std::isnan(link.GetFitCurve_Coeff(0)));
  EXPECT_TRUE(std::isnan(link.GetFitCurve_Coeff(9)));
  EXPECT_TRUE(std::isnan(link.MultiLineRegrCoeff()));
}


// The owner's (x, y) pairs of a link: field 0 x, field 1 y.
std::unique_ptr<TGClass_Table> Pairs(const std::vector<double>& AX, double (*ACurve)(double)) {
  // ACurve is a plain function pointer, so a lambda passed to it cannot capture anything.
  std::vector<std::pair<double, double>> points;
  for (double x : AX) points.emplace_back(x, ACurve(x));
  return PointTable(points);
}

// A parabola with a small disturbance of -0.01, 0 or +0.01: x = 0.5 gives 5 % 3 - 1 = 1 and so
// +0.01, x = 1 gives 0, x = 1.5 gives -0.01. It keeps the parabola from fitting perfectly.
double Wobbly(double x) { return 1 + 2 * x + 3 * x * x + (static_cast<int>(x * 10) % 3 - 1) * 0.01; }

TEST_F(RegressionSourceLinkTest, TheCurveSearchKeepsTheBestFitAndTheLastFitsCoefficients) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("A");
  link.SetAutoCurveFit(true);
  // The search tries polynomials from degree 3 on, so a maximum of 2 leaves them out and the
  // simpler curves compete alone.
  link.SetMaxPolynomGrad(2);
  // With x = 0 among the points hyperbola and logarithm fail and are skipped: the parabola wins
  // and keeps its coefficients.
  auto withZero = Pairs({0, 0.5, 1, 1.5, 2, 2.5, 3}, &Wobbly);
  TCurveFitCalculator fit(*withZero, 0, 1, false, 0, 0);
  // Both are output values; they start with something this search does not return, so the checks
  // show that they were written.
  double quality = -1;
  TCurveFitType type = cft_Exponential;
  link.FitCurve_DoCalculate(fit, quality, type);
  EXPECT_EQ(type, cft_ParabolFit);
  EXPECT_GT(quality, 0.999);
  EXPECT_LT(quality, 1);
  EXPECT_NEAR(link.GetFitCurve_Coeff(2), 3, 0.01);
  EXPECT_EQ(link.GetBestPolynomGrad(), 2);
  // The search leaves the stored type; with positive x the logarithm runs last and leaves its
  // coefficients although the parabola won.
  EXPECT_EQ(link.CurveFitType(), cft_LinearFit);
  auto positive = Pairs({0.5, 1, 1.5, 2, 2.5, 3}, &Wobbly);
  TCurveFitCalculator logLast(*positive, 0, 1, false, 0, 0);
  // A separate calculator fits the logarithm alone and supplies the slope that the search is
  // expected to leave behind.
  logLast.CalcFit_Log();
  const double logSlope = logLast.ResultCoeff(1);
  TCurveFitCalculator search(*positive, 0, 1, false, 0, 0);
  link.FitCurve_DoCalculate(search, quality, type);
  EXPECT_EQ(type, cft_ParabolFit);
  EXPECT_DOUBLE_EQ(link.GetFitCurve_Coeff(1), logSlope);
  // Polynomials from degree 3: each better one sets the degree.
  link.SetMaxPolynomGrad(4);
  auto many = Pairs({0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}, &Wobbly);
  TCurveFitCalculator polynomials(*many, 0, 1, false, 0, 0);
  link.FitCurve_DoCalculate(polynomials, quality, type);
  EXPECT_EQ(type, cft_PolyFit);
  EXPECT_EQ(link.GetBestPolynomGrad(), 4);
}

TEST_F(RegressionSourceLinkTest, AStoredDegreeAboveNineFitsAsNine) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("A");
  link.SetCurveFitType(cft_PolyFit);
  link.SetPolynomGrad(12);
  std::vector<double> x;
  // Fourteen points for the ten coefficients of degree 9, so the fit is determined with some to
  // spare.
  for (int i = 1; i <= 14; ++i) x.push_back(i / 10.0);
  auto points = Pairs(x, [](double v) { return 1 + std::pow(v, 9); });
  TCurveFitCalculator fit(*points, 0, 1, false, 0, 0);
  double quality = 0;
  TCurveFitType type = cft_LinearFit;
  link.FitCurve_DoCalculate(fit, quality, type);
  EXPECT_EQ(type, cft_PolyFit);
  EXPECT_EQ(link.GetBestPolynomGrad(), 9);
  EXPECT_NEAR(link.GetFitCurve_Coeff(9), 1, 1e-3);
  // High powers over a short range are hard to tell apart, so single coefficients may drift while
  // the curve stays right. The value between two points is therefore checked more strictly than
  // the coefficient.
  EXPECT_NEAR(link.FitCurve_GetY(1.05), 1 + std::pow(1.05, 9), 1e-6);
  EXPECT_NEAR(quality, 1, 1e-9);
  // The automatic search stops at 9 as well.
  link.SetAutoCurveFit(true);
  link.SetMaxPolynomGrad(200);
  EXPECT_EQ(link.UsedMaxPolynomGrad(), 9);
  TCurveFitCalculator search(*points, 0, 1, false, 0, 0);
  link.FitCurve_DoCalculate(search, quality, type);
  // Only the upper limit is certain: a lower degree may win if the higher ones bring no better
  // quality.
  EXPECT_LE(link.GetBestPolynomGrad(), 9);
}

TEST_F(RegressionSourceLinkTest, ANearSingularPolynomialAndTheOtherKindsFitNothing) {
  TGClass_TimeLineSourceLink& link = FLinks->AddLink("A");
  link.SetCurveFitType(cft_PolyFit);
  // Two distinct x values cannot carry a cubic.
  auto points = PointTable({{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}});
  for (TCurveFitType stored : {cft_PolyFit, cft_Exponential, cft_LogFit2, cft_Exponential2}) {
    link.SetCurveFitType(stored);
    TCurveFitCalculator fit(*points, 0, 1, false, 0, 0);
    // A failed fit sets the quality to 0 and leaves the type untouched. The start values 0.5 and
    // hyperbola make both visible, so a caller must look at the quality before using the type.
    double quality = 0.5;
    TCurveFitType type = cft_HyperbolFit;
    link.FitCurve_DoCalculate(fit, quality, type);
    EXPECT_EQ(quality, 0) << int(stored);
    EXPECT_EQ(type, cft_HyperbolFit) << int(stored);
  }
}

}  // namespace
}  // namespace varnik
