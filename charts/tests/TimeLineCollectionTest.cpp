// The time-line series of a chart on a multi-object frame: each data series from the frame
// object of its own index, the aggregations after every data series in collection order, the
// summary range, the collection's look-ups and the frame-query renaming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/tests/support/ChartDataFrame.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/tests/support/SceneStreamBytes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

// An EXPECT is used because the function returns a value, where an ASSERT would not compile. A
// date that cannot be encoded marks the test as failed and the helper still returns 0.
double Date(int AYear, int AMonth, int ADay) {
  double date = 0;
  EXPECT_TRUE(TryEncodeDate(AYear, AMonth, ADay, date));
  return date;
}

// Each test adds series through the helpers, runs CreateElementPictures and then reads the point
// tables. A series' ID is its one-based place in the collection, so the order of the Add calls
// decides what an aggregation's source IDs mean.
class TimeLineCollectionTest : public TChartTest {
 protected:
  TimeLineCollectionTest() : TChartTest("tlcollect") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    // Two objects, so the frame indexes 1 and 2 are valid and 3 lies beyond the frame.
    for (std::int32_t id : {1, 2}) {
      FObjects.push_back(TGClass_VarnikObject::Empty_Create());
      FObjects.back()->RUNTIME_Initialisation("PRJ001", id, *FDefinitions, "BOHRUNG");
    }
    Graphic->SetNewPage(2100, 2970);
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TChartDataMFrame>(objects));
    // The frame gets raw pointers; the fixture keeps the ownership. The position here decides the
    // index of a data source: index 1 is the first entry, whose rows are stored as OBJ0.
    FFrame->Objects = {FObjects[0].get(), FObjects[1].get()};
    FFrame->MesData = FListHandle.get();
    FFrame->Query = FQuery.get();
    FChart = &InsertUnresolvedTimeLineChart(*FFrame);
    // Entered out of time order; the second object measures at other days.
    QueryRows("OBJ0", {{"03.03.2020", "30"}, {"01.03.2020", "10"}, {"02.03.2020", "20"}});
    QueryRows("OBJ1", {{"01.03.2020", "1"}, {"04.03.2020", "4"}});
  }

  // Puts a finished result straight into the query's loaded results, so no query has to run. The
  // table belongs to the results afterwards.
  void QueryRows(const std::string& AObjectID, const std::vector<std::pair<std::string, std::string>>& ARows) {
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = rows->GetFieldDefs();
    // The order of the fields matters: the rows are filled by position, 0 for the date and 2 for
    // the value. Position 1, the time of day, stays unset.
    fields->AddField("WAS:SMPDATE", "D", 10, 0);
    fields->AddField("WAS:SMPTIME", "C", 5, 0);
    fields->AddField("WAS:CA", "N", 10, 2);
    for (const auto& [date, value] : ARows) {
      TGClass_Record& record = *rows->AppendRecord();
      record.SetValue(0, date);
      record.SetValue(2, value);
    }
    FQuery->LoadedResults.Add(tmofot_location, AObjectID, std::move(rows));
  }

  // Walks from the chart's parameters to the collection on every call, so the tests and helpers
  // need no stored pointer to it.
  TGClass_GDTimeLineSeries& Series() const {
    auto* drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries*>(FChart->GDChartParams()->TimeLineDrawSeries());
    return *dynamic_cast<TGClass_GDTimeLineSeries*>(drawSeries->GetSeries());
  }

  // Appends at the end of the collection and then sets the kind. The tests keep references from
  // earlier calls while they add further series.
  TGClass_GDTimeLineSerie& Add(TGDTimeLineSerieType AType) const {
    auto* serie = static_cast<TGClass_GDTimeLineSerie*>(
        Series().AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie->SetSerieType(AType);
    return *serie;
  }

  // A data series on the fixture's query. AFrameObjIndex is one-based; a value beyond the frame's
  // objects is accepted here and leads to a series without points.
  TGClass_GDTimeLineSerie& AddData(std::int16_t AFrameObjIndex) const {
    TGClass_GDTimeLineSerie& serie = Add(gdtlsData);
    TGClass_GDTimeLineDataSource& source = *serie.GetDataSource();
    source.SetDataSourceType(0);
    source.SetQueryName("Q");
    source.SetFormula("$WAS:CA$");
    source.SetMFrameObjIndex(AFrameObjIndex);
    return serie;
  }

  // Static, so that it also serves series of a collection that was loaded from a stream and does
  // not belong to the chart.
  static TGClass_GDTimeLineAggregation& Aggregation(TGClass_GDTimeLineSerie& ASerie) {
    return *dynamic_cast<TGClass_GDTimeLineAggregation*>(ASerie.GetAggregation());
  }

  // ASources are one-based IDs and are not checked: the tests pass repeated IDs, later series, the
  // series itself and IDs past the end.
  TGClass_GDTimeLineSerie& AddAggregation(TStatisticMethod AStatistic, std::vector<std::uint32_t> ASources) const {
    TGClass_GDTimeLineSerie& serie = Add(gdtlsAggregation);
    Aggregation(serie).SetStatisticType(AStatistic);
    Aggregation(serie).SetAggregationType(tlago_AllValues);
    for (std::uint32_t id : ASources) Aggregation(serie).GetSourceSeries()->AddID(id);
    return serie;
  }

  // "value" per point, in time order.
  static std::vector<std::string> Values(const TGClass_GDTimeLineSerie& ASerie) {
    // The values are compared as stored text, so the decimals count: data points carry eight,
    // aggregated points six.
    return TableColumn(*ASerie.Pictures(), kTimeLinePointValueField);
  }

  // The tests compare English default texts such as "Time line serie". As the first member it is
  // destroyed last.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // Made from FList, so it must stay declared after it.
  std::unique_ptr<IGroupMeasurementList> FListHandle = MeasurementListHandle(*FList);
  std::unique_ptr<TGClass_GQSingleQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  // The frame inserted here points to the objects, the list handle and the query. They are
  // declared earlier and so outlive the graphic.
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TChartDataMFrame* FFrame = nullptr;
  TGClass_DrawGDChart* FChart = nullptr;
};

TEST_F(TimeLineCollectionTest, EachDataSeriesTakesTheObjectOfItsOwnIndex) {
  const TGClass_GDTimeLineSerie& first = AddData(1);
  const TGClass_GDTimeLineSerie& second = AddData(2);
  const TGClass_GDTimeLineSerie& beyond = AddData(3);
  FChart->CreateElementPictures();
  // The rows were entered as 30, 10, 20; the points come out by date.
  EXPECT_EQ(Values(first), (std::vector<std::string>{"10.00000000", "20.00000000", "30.00000000"}));
  EXPECT_EQ(Values(second), (std::vector<std::string>{"1.00000000", "4.00000000"}));
  EXPECT_TRUE(Values(beyond).empty());
  EXPECT_TRUE(FChart->HasPictures());
  // The summary spans all series: both start on 1 March, and the end on 4 March comes from the
  // second object alone.
  EXPECT_DOUBLE_EQ(Series().MinTimeStamp, Date(2020, 3, 1));
  EXPECT_DOUBLE_EQ(Series().MaxTimeStamp, Date(2020, 3, 4));
  // A new calculation starts from empty pictures.
  FChart->CreateElementPictures();
  // Points appended to the old ones would give six here.
  EXPECT_EQ(Values(first).size(), 3U);
}

// The same time range serves two purposes, and the flag decides which: it filters the data points,
// or it limits only the regression.
TEST_F(TimeLineCollectionTest, TheRegressionsRangeLeavesTheDataUnfiltered) {
  TGClass_GDTimeLineSerie& serie = AddData(1);
  TGClass_GDTimeLineSerieTimeRange& range = *serie.GetTimeRange();
  range.SetUseTimeRange(true);
  // Start and end are the same day, and the point of that day still remains, so both ends belong
  // to the range.
  range.SetStartAbsolute(Date(2020, 3, 2));
  range.SetEndAbsolute(Date(2020, 3, 2));
  FChart->CreateElementPictures();
  EXPECT_EQ(Values(serie), std::vector<std::string>{"20.00000000"});
  serie.SetUseRegressionTimeRange(true);
  FChart->CreateElementPictures();
  EXPECT_EQ(Values(serie).size(), 3U);
}

// The IDs follow from the calls: 1 sum, 2 and 3 data, 4 twice, 5 ofAggregations, 6 the mean, 7
// stack, 8 selfStack, 9 selfMean. Inserting a series in between shifts every later ID.
TEST_F(TimeLineCollectionTest, AggregationsFollowTheDataSeriesInCollectionOrder) {
  // Series 1 comes before its sources; series 5 names series 1 (earlier) and series 6 (later,
  // still empty then).
  const TGClass_GDTimeLineSerie& sum = AddAggregation(tsm_Sum, {2, 3});
  AddData(1);
  AddData(2);
  const TGClass_GDTimeLineSerie& twice = AddAggregation(tsm_Sum, {2, 2, 42});
  const TGClass_GDTimeLineSerie& ofAggregations = AddAggregation(tsm_Sum, {1, 6});
  AddAggregation(tsm_Mean, {2});
  const TGClass_GDTimeLineSerie& stack = AddAggregation(tsm_Stack, {2, 3});
  const TGClass_GDTimeLineSerie& selfStack = AddAggregation(tsm_Stack, {2, 8});
  const TGClass_GDTimeLineSerie& selfMean = AddAggregation(tsm_Mean, {3, 9});
  FChart->CreateElementPictures();
  // The dates are united: 10 + 1 on 1 March, then 20, 30 and 4 on days where only one source has a
  // value. A missing value does not suppress the day.
  EXPECT_EQ(Values(sum), (std::vector<std::string>{"11.000000", "20.000000", "30.000000", "4.000000"}));
  // An ID twice is two columns; an ID beyond the collection adds none.
  EXPECT_EQ(Values(twice), (std::vector<std::string>{"20.000000", "40.000000", "60.000000"}));
  // Series 6 has no points yet when series 5 is calculated, so only the sum contributes.
  EXPECT_EQ(Values(ofAggregations), Values(sum));
  // A stack holds one running sum per source and day: 10 and 10 + 1, then 20 and 20 + 0, 30 and 30
  // + 0, and 0 and 0 + 4. A missing value counts as 0, so every day keeps two points.
  EXPECT_EQ(Values(stack), (std::vector<std::string>{"10.000000", "11.000000", "20.000000", "20.000000", "30.000000",
                                                     "30.000000", "0.000000", "4.000000"}));
  // A stack that names itself gets no points although series 2 has three. The mean below passes
  // over itself and returns the values of series 3.
  EXPECT_TRUE(Values(selfStack).empty());
  EXPECT_EQ(Values(selfMean), (std::vector<std::string>{"1.000000", "4.000000"}));
}

TEST_F(TimeLineCollectionTest, WithoutDataTheRangeIsFiveYearsAroundToday) {
  // A fixed line brings no time stamps, so the collection falls back to whole calendar years.
  Add(gdtlsFixedLine);
  FChart->CreateElementPictures();
  TDateTimeParts today;
  // An ASSERT, since the expected years are built from the decoded parts.
  ASSERT_TRUE(TryDecodeDateTime(LocalNowDateTime(), today));
  EXPECT_DOUBLE_EQ(Series().MinTimeStamp, Date(today.Year - 5, 1, 1));
  EXPECT_DOUBLE_EQ(Series().MaxTimeStamp, Date(today.Year + 5, 12, 31));
  EXPECT_FALSE(FChart->HasPictures());
}

TEST_F(TimeLineCollectionTest, LookUpsByKindAndCaption) {
  TGClass_GDTimeLineSerie& data = AddData(1);
  data.SetUserCaption("Calcium");
  TGClass_GDTimeLineSerie& regression = Add(gdtlsRegression);
  // The same caption on two kinds shows that a look-up must match the kind as well.
  regression.SetUserCaption("Calcium");
  Add(gdtlsFixedLine);
  EXPECT_EQ(Series().SERIES_GetSerieByTypeAndCaption(gdtlsData, "Calcium"), &data);
  // Captions are compared with regard to case.
  EXPECT_EQ(Series().SERIES_GetSerieByTypeAndCaption(gdtlsData, "calcium"), nullptr);
  EXPECT_EQ(Series().SERIES_GetSerieByTypeAndCaption(gdtlsRegression, "Calcium"), &regression);
  EXPECT_EQ(Series().SERIES_GetRegression("Calcium"), regression.GetRegression());
  EXPECT_EQ(Series().SERIES_GetRegression("Magnesium"), nullptr);
  // The old entry shows that the list is emptied before it is filled.
  TStringList names({"old"});
  Series().SERIES_GetNamesByTypes(TGDTimeLineSerieTypeSet{gdtlsData, gdtlsFixedLine}, names);
  // The fixed line has no caption of its own and is listed under the default one. The regression
  // is not in the set, so "Calcium" appears once.
  EXPECT_EQ(names.Text(), "Calcium\r\nTime line serie\r\n");
  Series().SERIES_GetNamesByType(gdtlsAggregation, names);
  EXPECT_EQ(names.Count(), 0);
}

TEST_F(TimeLineCollectionTest, RenamedFrameQueriesKeepTheirPrefix) {
  TGClass_GDTimeLineSerie& first = AddData(1);
  TGClass_GDTimeLineSerie& second = AddData(1);
  TGClass_GDTimeLineSerie& builtIn = AddData(1);
  first.GetDataSource()->SetQueryName("-> Q");
  second.GetDataSource()->SetQueryName("-> Other");
  // Without the blank after the arrow the name is neither renamed nor listed.
  builtIn.GetDataSource()->SetQueryName("->UTQREP");
  TStringList listed;
  // The list receives the names as they stand after the renaming, including the prefixed one that
  // did not match.
  Series().DATA_HandleFrameQueryNames("Q", "R", &listed);
  EXPECT_EQ(first.GetDataSource()->QueryName(), "-> R");
  EXPECT_EQ(second.GetDataSource()->QueryName(), "-> Other");
  EXPECT_EQ(builtIn.GetDataSource()->QueryName(), "->UTQREP");
  EXPECT_EQ(listed.Text(), "-> R\r\n-> Other\r\n");
}

TEST_F(TimeLineCollectionTest, SettingsForAllSeriesAndTheAxisFormulas) {
  TGClass_GDTimeLineSerie& left = AddData(1);
  TGClass_GDTimeLineSerie& right = AddData(1);
  right.GetCalculation()->SetAxisType(tlca_aRight);
  right.GetDataSource()->SetFormula("$WAS:MG$");
  TGClass_GDTimeLineSerie& secondRight = AddData(1);
  secondRight.GetCalculation()->SetAxisType(tlca_aRight);
  // Two series use the right axis; the formula of the first in collection order is returned.
  EXPECT_EQ(Series().FindFormula(tlca_aRight), "$WAS:MG$");
  // Setting, unlike finding, reaches every series of that axis and leaves the left one alone.
  Series().SetFormula(tlca_aRight, "$WAS:NA$");
  EXPECT_EQ(left.GetDataSource()->Formula(), "$WAS:CA$");
  EXPECT_EQ(secondRight.GetDataSource()->Formula(), "$WAS:NA$");
  Series().ShowSymbols(true);
  Series().BreakCurves(true, 3, tiaxrt_weeks);
  for (const TGClass_GDTimeLineSerie* serie : {&left, &right, &secondRight}) {
    EXPECT_TRUE(serie->GetGraphic()->DrawSymbols());
    EXPECT_TRUE(serie->GetGraphic()->BreakCurve());
    EXPECT_EQ(serie->GetGraphic()->BreakCurveValue(), 3U);
    EXPECT_EQ(serie->GetGraphic()->GetBreakCurveTime(), tiaxrt_weeks);
  }
  TStringList dataTypes;
  Series().GetUsedDatTypes(dataTypes);
  // The part before the colon of the formulas, listed once although three series use it.
  EXPECT_EQ(dataTypes.Text(), "WAS\r\n");
  EXPECT_FALSE(Series().HasBar());
  TGClass_GDTimeLineSerie& bars = AddAggregation(tsm_Stack, {1, 2});
  // The stack alone does not make a bar; its graphic type has to be set as well.
  bars.GetStackGraphic()->SetStackGraphicType(gdtsBar);
  EXPECT_TRUE(Series().HasBar());
}

TEST_F(TimeLineCollectionTest, TheCollectionWithItsAggregationsRoundTrips) {
  AddData(2).SetUserCaption("Calcium");
  // A repeated ID and one beyond the two series must survive storing unchanged, since the list is
  // kept as entered.
  TGClass_GDTimeLineSerie& stack = AddAggregation(tsm_Stack, {1, 1, 7});
  // Replaces the type set by the helper.
  Aggregation(stack).SetAggregationType(tlago_EqualTimeStamp);
  // A root copy: the chart's collection would write its place in the parent as well.
  const auto root = TG_Varnik::CreateRoot<TGClass_GDTimeLineSeries>();
  root->AssignClass(&Series());
  const std::string stored = StreamBytes(*root);
  const auto loaded = LoadFromBytes<TGClass_GDTimeLineSeries>(stored);
  // Storing the loaded copy again must give the same bytes, which covers more fields than the
  // single checks below.
  EXPECT_EQ(StreamBytes(*loaded), stored);
  ASSERT_EQ(loaded->SerieCount(), 2);
  EXPECT_EQ(loaded->Serie(0)->UserCaption(), "Calcium");
  const TGClass_GDTimeLineAggregation& aggregation = Aggregation(*loaded->Serie(1));
  EXPECT_EQ(aggregation.GetStatisticType(), tsm_Stack);
  EXPECT_EQ(aggregation.GetAggregationType(), tlago_EqualTimeStamp);
  EXPECT_EQ(aggregation.GetSourceSeries()->GetSeparatedIDs(U','), "1,1,7");
  // A new aggregation: the mean at equal time stamps over no source.
  const auto made = TG_Varnik::CreateRoot<TGClass_GDTimeLineAggregation>();
  EXPECT_EQ(made->GetStatisticType(), tsm_Mean);
  EXPECT_EQ(made->GetAggregationType(), tlago_EqualTimeStamp);
  EXPECT_EQ(made->GetSourceSeries()->Count(), 0);
  EXPECT_EQ(made->GetUserClassName(), "Aggregation preferences");
  EXPECT_EQ(loaded->GetUserClassName(), "Time series");
}

}  // namespace
}  // namespace varnik
