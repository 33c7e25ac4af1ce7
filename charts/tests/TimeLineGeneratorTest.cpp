// Generator and checked fixed-line series: their stored forms, the generated line at the master
// time stamps with its tolerance bands and events, the copy of a regression's settings, the
// check of a data series against the fixed value, and the legend items of curve results.
#include "charts/regression/TimeLineGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/measurements/EventFieldActions.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/ExcludeSlots.h"
#include "charts/regression/SerieRegressionResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Time stamp, value and sample ID of a series point.
struct TPoint {
  // SampleID is a double because PointTable writes it with SetValueReal. A 0 stands for a point
  // without a sample, which the checked fixed line passes over.
  double Time, Value, SampleID;
};

// Builds a table in the layout of a series' points and hands over its ownership. Time, value and
// sample ID go in through the layout's field constants; the other columns are left unset. An empty
// list gives a table with fields and no records.
std::unique_ptr<TGClass_Table> PointTable(const std::vector<TPoint>& APoints) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  for (const char* name : {"T", "V", "L", "F3", "B", "SMPID"}) fields.AddField(name, "N", 20, 10);
  for (const TPoint& point : APoints) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetValueReal(kTimeLinePointTimeField, point.Time);
    record.SetValueReal(kTimeLinePointValueField, point.Value);
    record.SetValueReal(kTimeLinePointSampleIDField, point.SampleID);
  }
  return table;
}

// Reads time and value back from the first two fields. A null table gives an empty list, so a band
// that was never built compares like one without points.
std::vector<std::pair<double, double>> Points(const TGClass_Table* ATable) {
  std::vector<std::pair<double, double>> points;
  for (std::int32_t i = 0; ATable != nullptr && i < ATable->RecordCount(); ++i)
    points.emplace_back(ATable->GetRecord(i)->GetValueReal(0), ATable->GetRecord(i)->GetValueReal(1));
  return points;
}

// One fired event: its check type and sample.
using TFired = std::vector<std::pair<TValueCheckType, std::int32_t>>;

// Each test starts with the same three series in one collection: master, source and a generator
// line without any source link. Links, constant and bands are added by the test itself, and
// nothing is calculated before the test asks for it.
class TimeLineGeneratorTest : public TChartTest {
 protected:
  // The order of the AddSerie calls matters: tests reach Master as Serie(0) and Source as
  // Serie(1). The source values are a tenth of the master's, so a coefficient of 10 reproduces the
  // master line exactly. Only the master points carry sample IDs, 1 to 4.
  TimeLineGeneratorTest() : TChartTest("tlgenerator") {
    AddSerie("Master", gdtlsData)
        .SetPictures(PointTable({{45000, 10, 1}, {45001, 20, 2}, {45002, 30, 3}, {45003, 40, 4}}));
    AddSerie("Source", gdtlsData).SetPictures(PointTable({{45000, 1, 0}, {45001, 2, 0}, {45002, 3, 0}, {45003, 4, 0}}));
    FGeneratorSerie = &AddSerie("Generated", gdtlsGenerator);
    // The generator belongs to its series; this pointer only borrows it. The cast gives null for
    // any other type, and the next line uses the pointer at once.
    FGenerator = dynamic_cast<TGClass_GDTimeLineGenerator*>(FGeneratorSerie->GetGenerator());
    FGenerator->GetGeneratorMasterSource()->SetSourceSeriesName("Master");
  }

  // The new series is owned by FSeries, so the returned reference is valid as long as the
  // collection keeps it. The type is set here, before a caller asks for the generator, regression
  // or fixed line that goes with it.
  TGClass_GDTimeLineSerie& AddSerie(const std::string& ACaption, TGDTimeLineSerieType AType) {
    auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
        *FSeries->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetUserCaption(ACaption);
    serie.SetSerieType(AType);
    return serie;
  }

  // Each call adds one more link to the same series "Source". Calling it twice therefore makes a
  // line with two terms over identical values, as the case with two links does.
  TGClass_TimeLineSourceLink& AddSource(double ACoefficient) {
    TGClass_TimeLineSourceLink& link = FGenerator->GetGeneratorSources()->AddLink("Source");
    // Both ways by half a day: each master time finds the source point of the same day.
    link.SetMultiLineRegrCoeff(ACoefficient);
    return link;
  }

  // Adds a curve result with its line switched on. The line switch decides whether a tolerance
  // band is built, so a test for a hidden band has to turn it off afterwards.
  TGClass_CurveVisualResult& AddBand(TCalculationMode AMode, TLevelType ALevelType, double ALevel) {
    auto& result = dynamic_cast<TGClass_CurveVisualResult&>(
        *FGenerator->GetCurveVisualResults()->AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
    result.SetShowLine(true);
    result.SetCalculationMode(AMode);
    result.SetLevelType(ALevelType);
    result.SetLevelValue(ALevel);
    return result;
  }

  // The returned callback keeps a reference to AFired, so the vector must live until the last
  // calculation that can fire. It only appends: a test that calculates again has to clear the
  // vector first. Text and string list of the event are dropped.
  static TValueCheckEvent Recorder(TFired& AFired) {
    return [&AFired](TValueCheckType AType, std::int32_t ASMPID, const std::string&, const TStringList&) {
      AFired.emplace_back(AType, ASMPID);
    };
  }

  // Members are built in this order and destroyed in reverse, so messages and locale are set
  // before the series collection exists and stay until it is gone. The two raw pointers at the end
  // point into FSeries and are filled by the constructor body.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLocaleGuard FLocale{LocaleSettings{}};
  std::unique_ptr<TGClass_GDTimeLineSeries> FSeries = TG_Varnik::CreateRoot<TGClass_GDTimeLineSeries>();
  TGClass_GDTimeLineSerie* FGeneratorSerie = nullptr;
  TGClass_GDTimeLineGenerator* FGenerator = nullptr;
};

TEST_F(TimeLineGeneratorTest, ClassesKeepTheirBytesNameTheirItemsAndShowTheirNames) {
  constexpr std::uint16_t kClassIDs[] = {1357, 1359};
  ExpectEveryClassKeepsItsBytes(kClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDTimeLineGenerator", "TGClass_GDTimeLineCheckedFixedLine"}, {}, true);
  for (const std::tuple<std::uint16_t, std::int32_t> c : {std::tuple{1357, 514}, std::tuple{1359, 515}}) {
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(std::get<0>(c));
    // Both classes share one user name, so the image index is what tells them apart here.
    EXPECT_EQ(object->GetUserClassName(), "Preferences");
    EXPECT_EQ(object->GetImageIndex(), std::get<1>(c));
  }
  auto generator = TG_Varnik::CreateRoot<TGClass_GDTimeLineGenerator>();
  EXPECT_EQ(generator->GetGeneratorType(), tlgt_Polynom);
  // Unset is NaN for the constant and the start time and -1 for the field index, because 0 is a
  // usable value for each: a constant of 0 is valid, and field 0 holds the date in a work table.
  EXPECT_TRUE(std::isnan(generator->ConstCoefficient()));
  EXPECT_TRUE(std::isnan(generator->StartDateTime()));
  EXPECT_EQ(generator->FieldIndex_Date(), -1);
  // A generator's new curve result is a tolerance band of 1.
  auto& band = dynamic_cast<TGClass_CurveVisualResult&>(
      *generator->GetCurveVisualResults()->AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
  EXPECT_EQ(band.CalculationMode(), clm_ToleranceBand);
  EXPECT_EQ(band.LevelValue(), 1);
}

TEST_F(TimeLineGeneratorTest, FilledGeneratorAndCheckedLineRoundTrip) {
  // The slot sits three levels below the generator, so the round trip also has to carry the nested
  // settings of a link.
  AddSource(0.5).GetExcludeSettings()->GetRegression_ExcludeTimeSlots()->AddSlot(45001, 45002);
  FGenerator->SetConstCoefficient(1.25);
  AddBand(clm_ToleranceBand, tlt_LowBand, 2.5).SetDisplayName("Tolerance");
  // A root copy: the series' child stores its item ident in place of a root's 0.
  const std::unique_ptr<TG_Varnik> root = FGenerator->CreateRootClassCopy();
  // This is a reference into the copy, so root has to stay alive for the rest of the test.
  auto& generator = dynamic_cast<TGClass_GDTimeLineGenerator&>(*root);
  ExpectClassFormsRoundTrip(generator);
  const auto loaded = StreamRoundTrip(generator);
  EXPECT_EQ(loaded->ConstCoefficient(), 1.25);
  EXPECT_EQ(loaded->GetGeneratorMasterSource()->SourceSeriesName(), "Master");
  ASSERT_EQ(loaded->GetGeneratorSources()->LinkCount(), 1);
  EXPECT_EQ(loaded->GetGeneratorSources()->Link(0)->MultiLineRegrCoeff(), 0.5);
  ASSERT_EQ(loaded->GetCurveVisualResults()->ResultCount(), 1);
  EXPECT_EQ(loaded->GetCurveVisualResults()->Result(0)->DisplayName(), "Tolerance");
  // The formula is built from the loaded object, so it shows that coefficient and constant arrived
  // together: 0.5 is written as 5.0E-1 before x1, and the constant 1.25 follows.
  EXPECT_EQ(loaded->GeneratorFormula(), "y = 5.0E-1  x1 +  1.25");

  auto checked = TG_Varnik::CreateRoot<TGClass_GDTimeLineCheckedFixedLine>();
  checked->GetTimeLineSourceLink()->SetSourceSeriesName("Master");
  checked->GetMesValueEvents()->AddEvent().GetEventFieldActions()->AddAction("STATE", "HIGH");
  ExpectClassFormsRoundTrip(*checked);
  const auto back = StreamRoundTrip(*checked);
  EXPECT_EQ(back->GetTimeLineSourceLink()->SourceSeriesName(), "Master");
  ASSERT_EQ(back->GetMesValueEvents()->EventCount(), 1);
  EXPECT_EQ(back->GetMesValueEvents()->Event(0)->GetEventFieldActions()->ActionCount(), 1);
}

// A generated value is the sum of coefficient times source value over the links, plus the
// constant. With source 1 to 4, coefficient 2 and constant 1 this gives 3, 5, 7, 9; coefficients 2
// and 0.5 with constant 0 give 2.5 for the first point.
TEST_F(TimeLineGeneratorTest, GeneratedValuesAtTheMasterTimeStamps) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* Name;
    std::vector<double> Coefficients;
    TCurveFitType FitType;
    double Constant;
    std::vector<double> Expected;
  };
  const TCase cases[] = {
      {"linear with constant", {2}, cft_LinearFit, 1, {3, 5, 7, 9}},
      {"constant NaN is not added", {2}, cft_LinearFit, nan, {2, 4, 6, 8}},
      {"no links: 0, without the constant", {}, cft_LinearFit, 7, {0, 0, 0, 0}},
      {"two links", {2, 0.5}, cft_LinearFit, 0, {2.5, 5, 7.5, 10}},
      {"a non-linear link", {2}, cft_ParabolFit, 1, {nan, nan, nan, nan}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Links would otherwise pile up from case to case and add their terms to the next line.
    FGenerator->GetGeneratorSources()->FreeAll();
    for (double coefficient : c.Coefficients) AddSource(coefficient).SetCurveFitType(c.FitType);
    FGenerator->SetConstCoefficient(c.Constant);
    FGenerator->CalcGeneratorLines();
    const auto points = Points(FGeneratorSerie->Pictures());
    // The loop below indexes Expected by the number of points, so a different size has to stop the
    // test here.
    ASSERT_EQ(points.size(), c.Expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].first, 45000 + static_cast<double>(i));
      // NaN is unequal to itself, so an expected NaN needs its own check instead of a comparison.
      if (std::isnan(c.Expected[i]))
        EXPECT_TRUE(std::isnan(points[i].second)) << i;
      else
        EXPECT_DOUBLE_EQ(points[i].second, c.Expected[i]) << i;
    }
  }
  // The start is the time of the first master row, the one the relative times are counted from.
  EXPECT_EQ(FGenerator->StartDateTime(), 45000);
  // The work table holds the times relative to the first row.
  const TGClass_Table& work = *FGenerator->WorkTable();
  EXPECT_EQ(work.GetFieldDefs()->GetFieldName(0), "DATUM");
  EXPECT_EQ(work.GetFieldDefs()->GetFieldName(1), "Master");
  EXPECT_EQ(work.GetFieldDefs()->GetFieldName(2), "SMPID");
  // The last master time 45003 less the start 45000 gives 3.
  EXPECT_EQ(work.GetRecord(3)->GetValueReal(0), 3);
}

TEST_F(TimeLineGeneratorTest, TimeRangeAndExclusionSlotsSelectTheMasterPoints) {
  // With coefficient 1 and no constant set, the line repeats the source values, so each expected
  // value tells which day was kept.
  AddSource(1);
  TGClass_GDTimeLineSerieTimeRange& range = *FGeneratorSerie->GetTimeRange();
  range.SetUseTimeRange(true);
  // Start and end are the same moment, so the single point at 45001 is kept only because the range
  // includes its limits.
  range.SetStartAbsolute(45001);
  range.SetEndAbsolute(45001);
  FGenerator->CalcGeneratorLines();
  // One point in range: the line has one point at its own time.
  EXPECT_EQ(Points(FGeneratorSerie->Pictures()), (std::vector<std::pair<double, double>>{{45001, 2}}));
  range.SetUseTimeRange(false);
  // The slot begins half a day after 45000, which keeps that point, and ends exactly on 45002,
  // which is still excluded. With 45001 also inside, the first and last points remain.
  FGenerator->GetGeneratorMasterSource()->GetExcludeSettings()->GetRegression_ExcludeTimeSlots()->AddSlot(45000.5,
                                                                                                          45002);
  FGenerator->CalcGeneratorLines();
  EXPECT_EQ(Points(FGeneratorSerie->Pictures()), (std::vector<std::pair<double, double>>{{45000, 1}, {45003, 4}}));
}

TEST_F(TimeLineGeneratorTest, NothingHappensWithoutTheMasterSeriesOrTheCollection) {
  AddSource(1);
  FGenerator->CalcGeneratorLines();
  ASSERT_EQ(FGeneratorSerie->Pictures()->RecordCount(), 4);
  FGenerator->GetGeneratorMasterSource()->SetSourceSeriesName("Missing");
  FGenerator->CalcGeneratorLines();
  // The four points come from the earlier calculation: with the master name not found, the old
  // line is left as it was and not emptied.
  EXPECT_EQ(FGeneratorSerie->Pictures()->RecordCount(), 4);
  // A root generator belongs to no series collection, so there is nowhere to look up a master. The
  // date field index staying at -1 shows that the calculation set up nothing.
  auto alone = TG_Varnik::CreateRoot<TGClass_GDTimeLineGenerator>();
  EXPECT_NO_THROW(alone->CalcGeneratorLines());
  EXPECT_EQ(alone->FieldIndex_Date(), -1);
}

TEST_F(TimeLineGeneratorTest, OnlyShownToleranceBandsAreBuiltAndCheckTheMasterValues) {
  AddSource(10);
  FGenerator->SetConstCoefficient(0);
  // Generated 10, 20, 30, 40 against the master 10, 20, 30, 40: moved by the constant below.
  TGClass_CurveVisualResult& both = AddBand(clm_ToleranceBand, tlt_BothBand, 1);
  TGClass_CurveVisualResult& low = AddBand(clm_ToleranceBand, tlt_LowBand, 2);
  TGClass_CurveVisualResult& confidence = AddBand(clm_ConfidenceBand, tlt_BothBand, 0.95);
  TGClass_CurveVisualResult& hidden = AddBand(clm_ToleranceBand, tlt_BothBand, 1);
  hidden.SetShowLine(false);
  auto& events = dynamic_cast<TGClass_RegressionMesValueEvents&>(*both.MesValueEvents());
  events.AddEvent().GetEventFieldActions()->AddAction("STATE", "OUT");
  TFired fired;
  FGenerator->OnToleranceCheckEvent = Recorder(fired);
  // The line moves to 8.5, 18.5, 28.5, 38.5. A level of 1 puts the bands at 9.5 and 7.5 for the
  // first row, a low level of 2 puts it at 6.5, and the master value 10 lies above 9.5.
  FGenerator->SetConstCoefficient(-1.5);
  FGenerator->CalcGeneratorLines();
  using TPoints = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Points(both.TABLE_HighBand()), (TPoints{{45000, 9.5}, {45001, 19.5}, {45002, 29.5}, {45003, 39.5}}));
  EXPECT_EQ(Points(both.TABLE_LowBand()), (TPoints{{45000, 7.5}, {45001, 17.5}, {45002, 27.5}, {45003, 37.5}}));
  EXPECT_EQ(Points(low.TABLE_LowBand()), (TPoints{{45000, 6.5}, {45001, 16.5}, {45002, 26.5}, {45003, 36.5}}));
  // One result is shown but has another calculation mode, the other is a tolerance band with its
  // line off. Each misses one of the two conditions, so neither gets points.
  EXPECT_TRUE(Points(confidence.TABLE_HighBand()).empty());
  EXPECT_TRUE(Points(hidden.TABLE_HighBand()).empty());
  // Each master value lies above the high band of its row: one event per row with its sample.
  EXPECT_EQ(fired, (TFired{{cvt_ToHigh, 1}, {cvt_ToHigh, 2}, {cvt_ToHigh, 3}, {cvt_ToHigh, 4}}));
  // A second calculation starts the bands anew.
  FGenerator->CalcGeneratorLines();
  // Appending to the old band would give 8 points instead of 4.
  EXPECT_EQ(Points(both.TABLE_HighBand()).size(), 4u);
}

TEST_F(TimeLineGeneratorTest, AssignFromRegressionCopiesSourcesMasterConstantAndCalculation) {
  TGClass_GDTimeLineSerie& regressionSerie = AddSerie("Regression", gdtlsRegression);
  regressionSerie.GetCalculation()->SetAxisType(tlca_aRight);
  regressionSerie.GetCalculation()->SetTimeRangeType(tiaxrt_years);
  auto& regression = dynamic_cast<TGClass_GDTimeLineRegression&>(*regressionSerie.GetRegression());
  regression.GetRegressionMasterSource()->SetSourceSeriesName("Master");
  regression.GetRegressionMasterSource()->SetTimeSlot(3);
  TGClass_TimeLineSourceLink& link = regression.GetRegressionSources()->AddLink("Source");
  link.SetMultiLineRegrCoeff(0.75);
  link.SetCurveFitType(cft_LogFit);
  // A marker value: it must survive the unknown name and be replaced by the regression's constant
  // afterwards.
  FGenerator->SetConstCoefficient(9);
  // An unknown name changes nothing.
  FGenerator->AssignFromRegression("Nothing");
  EXPECT_EQ(FGenerator->ConstCoefficient(), 9);
  EXPECT_EQ(FGenerator->GetGeneratorSources()->LinkCount(), 0);
  FGenerator->AssignFromRegression("Regression");
  ASSERT_EQ(FGenerator->GetGeneratorSources()->LinkCount(), 1);
  EXPECT_EQ(FGenerator->GetGeneratorSources()->Link(0)->MultiLineRegrCoeff(), 0.75);
  EXPECT_EQ(FGenerator->GetGeneratorSources()->Link(0)->CurveFitType(), cft_LogFit);
  EXPECT_EQ(FGenerator->GetGeneratorMasterSource()->TimeSlot(), 3);
  // The regression's constant before any calculation.
  EXPECT_EQ(std::isnan(FGenerator->ConstCoefficient()), std::isnan(regression.RegrResult_KonstCoeff()));
  EXPECT_EQ(FGeneratorSerie->GetCalculation()->GetAxisType(), tlca_aRight);
  EXPECT_EQ(FGeneratorSerie->GetCalculation()->GetTimeRangeType(), tiaxrt_years);
  TStringList names;
  // The same list is used for both calls. One regression and then two data series, not three
  // names, shows that each call replaces the former content. The generator series counts as
  // neither kind.
  FGenerator->GetAllRegressionSeriesNames(names);
  EXPECT_EQ(names.Count(), 1);
  FGenerator->GetAllDataSeriesNames(names);
  EXPECT_EQ(names.Count(), 2);
  // The master series of a regression knows it.
  EXPECT_TRUE(FSeries->Serie(0)->IsRegressionMasterSource());
  // Source is linked by the regression too, but as a source and not as its master.
  EXPECT_FALSE(FSeries->Serie(1)->IsRegressionMasterSource());
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>()->IsRegressionMasterSource());
}

// Data points are compared with the fixed value 10. 12 with sample 5 and 20 with sample 7 exceed
// it and fire; the other three points each drop out for a different reason.
TEST_F(TimeLineGeneratorTest, CheckedFixedLineChecksValuesWithASampleAgainstTheFixedValue) {
  AddSerie("Checked data", gdtlsData)
      .SetPictures(PointTable({{45000, 12, 5}, {45001, 12, 0}, {45002, 3, 6}, {45003, 20, 7}, {45004, 25, 8}}));
  TGClass_GDTimeLineSerie& serie = AddSerie("Limit", gdtlsCheckedFixedLine);
  serie.GetFixedLine()->SetFixedValue(10);
  auto& checked = dynamic_cast<TGClass_GDTimeLineCheckedFixedLine&>(*serie.GetCheckedFixedLine());
  checked.GetTimeLineSourceLink()->SetSourceSeriesName("Checked data");
  // A slot with equal start and end takes out just the point at that moment. Its value 25 would
  // otherwise fire for sample 8.
  checked.GetTimeLineSourceLink()->GetExcludeSettings()->GetRegression_ExcludeTimeSlots()->AddSlot(45004, 45004);
  // A new event under a checked fixed line fires on exceeding.
  checked.GetMesValueEvents()->AddEvent().GetEventFieldActions()->AddAction("STATE", "HIGH");
  // A leftover point in the limit's own series, there to show that the calculation empties it.
  serie.SetPictures(PointTable({{1, 1, 1}}));
  TFired fired;
  checked.OnValueCheckEvent = Recorder(fired);
  checked.CalcCheckedFixedLine();
  // Sample 0 is not checked, 3 lies below, the excluded 25 is left out.
  EXPECT_EQ(fired, (TFired{{cvt_ToHigh, 5}, {cvt_ToHigh, 7}}));
  EXPECT_EQ(serie.Pictures()->RecordCount(), 0);
  fired.clear();
  // The range is set on the limit series but selects points of the data series. From 45001 to
  // 45002 there remain a point without a sample and the value 3, so nothing fires.
  serie.GetTimeRange()->SetUseTimeRange(true);
  serie.GetTimeRange()->SetStartAbsolute(45001);
  serie.GetTimeRange()->SetEndAbsolute(45002);
  checked.CalcCheckedFixedLine();
  EXPECT_TRUE(fired.empty());
  // Without its data series nothing happens.
  checked.GetTimeLineSourceLink()->SetSourceSeriesName("Missing");
  // The range is switched off again, so that the silence comes from the missing data series and
  // not from a range that already left nothing to report.
  serie.GetTimeRange()->SetUseTimeRange(false);
  EXPECT_NO_THROW(checked.CalcCheckedFixedLine());
  EXPECT_TRUE(fired.empty());
}

TEST_F(TimeLineGeneratorTest, CalcGeneratorOrCheckedLineRunsOnlyItsKind) {
  AddSource(1);
  TGClass_GDTimeLineSerie& data = *FSeries->Serie(0);
  // For a data series the call must neither touch its four points nor start the generator
  // elsewhere in the collection, whose line is still empty.
  CalcGeneratorOrCheckedLine(data);
  EXPECT_EQ(data.Pictures()->RecordCount(), 4);
  EXPECT_EQ(FGeneratorSerie->Pictures()->RecordCount(), 0);
  CalcGeneratorOrCheckedLine(*FGeneratorSerie);
  EXPECT_EQ(FGeneratorSerie->Pictures()->RecordCount(), 4);
}

TEST_F(TimeLineGeneratorTest, CurveResultsInTheLegendByTheirSwitches) {
  TGClass_CurveVisualResult& named = AddBand(clm_ToleranceBand, tlt_BothBand, 1);
  named.SetDisplayName("Band");
  named.SetShowInLegend(true);
  TGClass_CurveVisualResult& symbolOnly = AddBand(clm_ToleranceBand, tlt_BothBand, 1);
  // With the line off, the symbol alone is enough for a legend item.
  symbolOnly.SetShowLine(false);
  symbolOnly.SetShowSymbol(true);
  symbolOnly.SetShowInLegend(true);
  // This band shows its line but is switched off for the legend, so three results give two items.
  AddBand(clm_ToleranceBand, tlt_BothBand, 1).SetShowInLegend(false);
  auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  AddCurveResultLegendItems(*items, *FGeneratorSerie);
  ASSERT_EQ(items->Count(), 2);
  const auto* first = dynamic_cast<const TGClass_LegendItem*>(items->At(0));
  const auto* second = dynamic_cast<const TGClass_LegendItem*>(items->At(1));
  EXPECT_EQ(first->Text(), "Band");
  EXPECT_EQ(first->LegendSymbols()->Count(), 1);
  // No display name was set for this result, so the item falls back to the legend text of the
  // series.
  EXPECT_EQ(second->Text(), FGeneratorSerie->GetMasterLegendText());
  // A data series has no curve results.
  auto none = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  AddCurveResultLegendItems(*none, *FSeries->Serie(0));
  EXPECT_EQ(none->Count(), 0);
}

}  // namespace
}  // namespace varnik
