// The chart's pictures on test frames: which objects a series collects from, the XY series made
// from frame-query rows (field references, formulas, categories, interpreted values), the final
// calculation's category series, the legend texts of user texts, and the data-sequence series.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/types/CircleChart.h"
#include "charts/types/SchoellerChart.h"
#include "charts/tests/support/ChartDataFrame.h"
#include "charts/tests/support/ChartSingleObjectFrame.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/tests/support/FrameQueryTestSupport.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "drawings/tests/support/TestSequences.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"
#include "charts/types/SingleCharts.h"

namespace varnik {
namespace {

// A single-object frame: index -1 is its object.
using TChartDataSFrame = TChartSingleObjectFrame;

struct TRow {
  // The values are texts, so that a row can also hold an empty value or a code such as "-99".
  std::string CA, MG, Name;
  std::string MesChar = "";  // the measurement character of MG
};

class ChartDataTest : public TChartTest {
 protected:
  // Prepares what the tests share: the evaluator that formulas with operators need, an object type
  // with tables for data sequences, and three objects of that type. There is no chart yet; a test
  // or a derived fixture calls Frame first.
  ChartDataTest() : TChartTest("chartdata") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "SNDREG", "SNDDAT"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    AddTable(*FDefinitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"});
    AddTable(*FDefinitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    for (std::int32_t id : {1, 2, 3}) {
      FObjects.push_back(TGClass_VarnikObject::Empty_Create());
      FObjects.back()->RUNTIME_Initialisation("PRJ001", id, *FDefinitions, "BOHRUNG");
    }
    Graphic->SetNewPage(2100, 2970);
  }

  // The chart as the only child of a frame of class TFrame.
  template <class TFrame>
  TFrame* Frame() {
    // The graphic owns the frame and the frame owns the chart, so FChart and the returned pointer
    // live as long as Graphic. A second call would add another frame and move FChart to its chart.
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TFrame>(objects));
    TGClass_GraphicObjects* members = frame->GroupObjects();
    FChart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    FChart->GDChart()->SetChartType(gdtXY);
    // Defaults for the XY chart; tests of other chart types set formulas of their own.
    SetFormulas("$WAS:CA$", "$WAS:MG$");
    return frame;
  }

  TGClass_GDChartXY& XY() const { return *FChart->GDChart()->XYChart(); }
  void SetFormulas(const char* X, const char* Y) const {
    XY().GetXAxis()->GetChartParameter()->SetFormula(X);
    XY().GetYAxis()->GetChartParameter()->SetFormula(Y);
  }

  // AFrameObjIndex counts from 1, and 0 stands for all objects of the frame. The query name must
  // be the one the frame answers to, or nothing is collected. The series belongs to the chart's
  // collection, so the returned reference ends with FreeAll.
  TGClass_GDChartSerie& AddSerie(std::uint16_t AFrameObjIndex = 0, const char* AQuery = "Q") const {
    auto* serie = static_cast<TGClass_GDChartSerie*>(FChart->GDChartParams()->DrawSeries()->Series()->AddClassToCollection(
        TGClass_GDChartSerie::StaticVarnikClass()));
    serie->DataSource()->SetDataSourceType(TGClass_GDChartDataSource::kFrameQuerySource);
    serie->DataSource()->SetQueryName(AQuery);
    serie->DataSource()->SetMFrameObjIndex(AFrameObjIndex);
    return *serie;
  }

  // The frame query's rows for one frame object.
  void QueryRows(TGQResultObjectType AType, const std::string& AObjectID, const std::vector<TRow>& ARows) {
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = rows->GetFieldDefs();
    // The order of the fields gives the indices used below and in the tests: 0 for WAS:CA, 1 for
    // WAS:MG and 2 for NAME.
    fields->AddField("WAS:CA", "N", 10, 2);
    fields->AddField("WAS:MG", "N", 10, 2);
    fields->AddField("NAME", "C", 20, 0);
    for (const TRow& row : ARows) {
      TGClass_Record& record = *rows->AppendRecord();
      record.SetValue(0, row.CA);
      record.SetValue(1, row.MG);
      record.SetValue(2, row.Name);
      // The character is kept beside the value, not in it: "5" with ">" means more than 5. The
      // value extension is requested only for rows that have one.
      if (!row.MesChar.empty()) record.GetValueExtWrite(1)->SetMesChar(row.MesChar);
    }
    // Results are found by type and object ID together, so both must match what the frame gives
    // for its object: "OBJ0" as a location in the multi-object frame, "OBJ-1" as a measuring point
    // in the single-object one.
    FQuery->LoadedResults.Add(AType, AObjectID, std::move(rows));
  }

  static void UserRange(TGClass_ValueAxisParams& AAxis, double AFrom, double ATo) {
    AAxis.SetUserRange(true);
    AAxis.SetPVReal(TGClass_ValueAxisParams::UserVonIdent, AFrom);
    AAxis.SetPVReal(TGClass_ValueAxisParams::UserBisIdent, ATo);
  }

  // Column AColumn of every picture row as numbers, to six decimals.
  static std::vector<double> Numbers(const TGClass_GDChartSerie& ASerie, std::int32_t AColumn) {
    std::vector<double> values;
    // Picture values are stored as text. Rounding to six decimals lets the tests compare whole
    // vectors for equality; an empty text would make std::stod throw.
    for (const std::string& text : Column(ASerie, AColumn)) values.push_back(std::round(std::stod(text) * 1e6) / 1e6);
    return values;
  }

  // Column AColumn of every picture row.
  static std::vector<std::string> Column(const TGClass_GDChartSerie& ASerie, std::int32_t AColumn) {
    return TableColumn(*ASerie.Pictures(), AColumn);
  }

  // Protocol and label texts come from the message table, so the language is fixed for the
  // lifetime of the fixture.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // Made from FList, which therefore has to be declared before it.
  std::unique_ptr<IGroupMeasurementList> FListHandle = MeasurementListHandle(*FList);
  std::unique_ptr<TGClass_GQSingleQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  // Declared after the objects, the list and the query that its frames point to. Members are
  // destroyed in reverse order, so the frames go first.
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Null until Frame has been called.
  TGClass_DrawGDChart* FChart = nullptr;
};

class ChartDataMFrameTest : public ChartDataTest {
 protected:
  // Gives the frame three objects with 1, 2 and 3 rows, six in all. Both the row count and the Y
  // value of a series therefore tell which object it was collected from.
  ChartDataMFrameTest() {
    FFrame = Frame<TChartDataMFrame>();
    FFrame->Objects = {FObjects[0].get(), FObjects[1].get(), FObjects[2].get()};
    FFrame->MesData = FListHandle.get();
    FFrame->Query = FQuery.get();
    // Object i has i + 1 rows, their Y values i + 1.
    for (int i = 0; i < 3; ++i)
      QueryRows(tmofot_location, "OBJ" + std::to_string(i),
                std::vector<TRow>(static_cast<std::size_t>(i + 1), TRow{"1", std::to_string(i + 1), "N"}));
  }

  TChartDataMFrame* FFrame = nullptr;
};

TEST_F(ChartDataMFrameTest, ASeriesCollectsFromItsFrameObjectOrFromAll) {
  struct TCase {
    std::uint16_t FrameObjIndex;
    const char* Query;
    std::int32_t Rows;
  };
  const std::vector<TCase> cases = {
      {0, "Q", 6},   // every object in index order
      {2, "Q", 2},   // only the second object
      {3, "Q", 3},
      {4, "Q", 0},   // beyond the frame's objects
      {0, "X", 0},   // a query the frame does not know
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.FrameObjIndex) + " " + c.Query);
    // The series of the previous case would otherwise be collected along with the new one and
    // could keep HasPictures true.
    FChart->GDChartParams()->DrawSeries()->Series()->FreeAll();
    TGClass_GDChartSerie& serie = AddSerie(c.FrameObjIndex, c.Query);
    FChart->CreateElementPictures();
    EXPECT_EQ(serie.Pictures()->GetRecordCount(), c.Rows);
    EXPECT_EQ(FChart->HasPictures(), c.Rows > 0);
  }
}

// Rows collected before the stop are kept: object 0 has a single row, so the series ends with 1
// instead of 6.
TEST_F(ChartDataMFrameTest, TheStopRequestEndsTheWalkBetweenTwoObjects) {
  TGClass_GDChartSerie& serie = AddSerie();
  TVDORequestCancelScope scope;
  FFrame->CancelAfter = 1;
  FChart->CreateElementPictures();
  // Object 0 was collected; the cancel comes while object 1 is handed out, so its rows end at
  // once and object 2 is never asked for.
  EXPECT_EQ(serie.Pictures()->GetRecordCount(), 1);
}

TEST_F(ChartDataMFrameTest, ChartsThatCannotBeCollectedStayEmpty) {
  TGClass_GDChartSerie& serie = AddSerie();
  FChart->CreateElementPictures();
  // The series is filled first, so the zeros below prove that a chart that cannot be collected
  // also loses its earlier rows.
  ASSERT_EQ(serie.Pictures()->GetRecordCount(), 6);
  for (const TCTO_DiagrammTyp type : {gdtTri, gdtRose, gdtUnknown}) {
    FChart->GDChart()->SetChartType(type);
    FChart->CreateElementPictures();
    EXPECT_EQ(serie.Pictures()->GetRecordCount(), 0) << int(type);
  }
  // Back to a type that worked above, so the empty X formula is the only reason left for an empty
  // series.
  FChart->GDChart()->SetChartType(gdtXY);
  SetFormulas("", "$WAS:MG$");  // axes not defined
  FChart->CreateElementPictures();
  EXPECT_EQ(serie.Pictures()->GetRecordCount(), 0);
  EXPECT_EQ(FChart->GetProtokoll(), "");
  TGL_ProblemInfo info;
  // The old text shows that GetProblemInfo overwrites the whole record. The undefined axes are
  // reported there, while the protocol stays empty.
  info.TheProblemStr = "old";
  FChart->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1180);
  EXPECT_EQ(info.TheLoesung, 0);
  EXPECT_EQ(info.TheProblemStr, "");
}

TEST_F(ChartDataMFrameTest, TheFinalCalculationNormalisesBothAxes) {
  // Index 3 picks the third object: three equal rows with X 1 and Y 3.
  TGClass_GDChartSerie& serie = AddSerie(3);
  TGClass_ValueAxisParams& y = *XY().GetYAxis()->GetAxisParams();
  UserRange(y, 0, 6);
  FChart->CreateElementPictures();
  // Y 3 of a user range 0 .. 6.
  for (const std::string& value : Column(serie, 1)) EXPECT_DOUBLE_EQ(std::stod(value), 0.5);
  EXPECT_EQ(serie.FullStatisticResults.Res_Count, 3);
  // X has no user range. All X values are 1, and the scale found from them puts that value at the
  // end of the axis.
  EXPECT_DOUBLE_EQ(serie.FullStatisticResults.NSerieMaxX, 1.0);
  EXPECT_EQ(serie.RangeStatisticResults.Res_Count, 3);
}

TEST_F(ChartDataMFrameTest, SchoellerAndCircleChartsCollectAndNormaliseTheirSeries) {
  // The same series serves both chart types in turn. Its three rows hold CA 1 and MG 3, and the
  // change of type replaces the pictures made before.
  TGClass_GDChartSerie& serie = AddSerie(3);
  FChart->GDChart()->SetChartType(gdtSchoeller);
  auto& schoeller = *dynamic_cast<TGClass_GDChartSchoeller*>(FChart->GDChart()->SchoellerChart());
  for (const char* formula : {"$WAS:CA$", "$WAS:MG$"})
    static_cast<TGClass_SchoellerChartParam*>(
        schoeller.SchoellerChartParams()->AddClassToCollection(TGClass_SchoellerChartParam::StaticVarnikClass()))
        ->SetFormula(formula);
  FChart->CreateElementPictures();
  // Positions 0 and 1 on the X axis 0..1; CA 1 and MG 3 on the logarithmic 0.1..100.
  EXPECT_EQ(Numbers(serie, 0), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(Numbers(serie, 2), (std::vector<double>{1, 1, 1}));
  EXPECT_NEAR(Numbers(serie, 1)[0], 1.0 / 3, 1e-6);
  // The axis covers three decades from 0.1, so 3 lies at log10(3 / 0.1) / 3 = 0.492; in the same
  // way 1 lies at log10(10) / 3.
  EXPECT_NEAR(Numbers(serie, 3)[0], std::log10(30) / 3, 1e-6);
  EXPECT_EQ(FChart->GetProtokoll(), "");

  FChart->GDChart()->SetChartType(gdtCircle);
  auto& circle = *dynamic_cast<TGClass_GDChartCircle*>(FChart->GDChart()->CircleChart());
  // WAS:MG gives the distance from the centre and WAS:CA the angle. With the range 0 .. 6 the
  // value 3 is normalised to 0.5.
  circle.GDChartAxisCircle()->ChartParameter()->SetFormula("$WAS:MG$");
  circle.AngleParam()->SetFormula("$WAS:CA$");
  UserRange(*circle.GDChartAxisCircle()->AxisParams(), 0, 6);
  FChart->CreateElementPictures();
  // MG 3 is half the radius, whatever the angle.
  ASSERT_EQ(serie.Pictures()->GetRecordCount(), 3);
  // The distance from the centre does not depend on the angle's direction or zero point. The
  // tolerance covers the rounding of both coordinates.
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_NEAR(std::hypot(Numbers(serie, 0)[i], Numbers(serie, 1)[i]), 0.5, 1e-5);
}

// Two category series: the one with more rows gives the labels, the first on a tie.
TEST_F(ChartDataMFrameTest, TheCategorySeriesIsTheLongestAndTheFirstOnTies) {
  TGClass_GDChartParameter& x = *XY().GetXAxis()->GetChartParameter();
  // Makes each row a category, with the row's NAME as its label.
  x.SetRecordsBuildXCategories(true);
  x.SetCategoriesLabel("$NAME$");
  struct TCase {
    std::int32_t First, Second;
    const char* Expected;
  };
  for (const TCase& c : {TCase{5, 5, "A"}, TCase{5, 7, "B"}}) {
    FChart->GDChartParams()->DrawSeries()->Series()->FreeAll();
    TGClass_GDChartSerie& first = AddSerie();
    TGClass_GDChartSerie& second = AddSerie();
    // Comes before the rows are replaced by hand, because collecting would overwrite them. After
    // that only FinalChartCalculation may run.
    FChart->CreateElementPictures();
    for (auto [serie, rows, name] : {std::tuple{&first, c.First, "A"}, std::tuple{&second, c.Second, "B"}}) {
      serie->Pictures()->ClearRecords();
      for (std::int32_t i = 0; i < rows; ++i) {
        TGClass_Record& record = *serie->Pictures()->AppendRecord();
        record.SetValue(1, "1");
        // Every row of a series carries the series' own name, so a single label already tells
        // which series supplied them.
        record.SetValue(kXYSerieCategoryColumn, name);
      }
    }
    TGClass_ValueAxisParams& xAxis = *XY().GetXAxis()->GetAxisParams();
    FChart->FinalChartCalculation(xAxis, *XY().GetYAxis()->GetAxisParams());
    const TCategorieLabels& labels = *xAxis.CategorieLabels();
    const std::int32_t expectedRows = std::max(c.First, c.Second);
    // Five rows each give 5 + 2 = 7 labels from "A"; five against seven give 9 from "B". The row
    // count alone cannot decide the tie, so the caption is checked too.
    ASSERT_EQ(labels.Count(), expectedRows + 2) << c.Second;  // empty labels at 0 and 1
    EXPECT_EQ(labels.Label(0).LabelCaption, "");
    EXPECT_EQ(labels.Label(1).LabelCaption, c.Expected) << c.Second;
    EXPECT_EQ(labels.Label(labels.Count() - 1).LabelCaption, "");
  }
}

// The series' statistics of the final calculation on four points, the last beyond the X range.
TEST_F(ChartDataTest, TheFinalCalculationsSeriesStatistics) {
  TChartDataSFrame* frame = Frame<TChartDataSFrame>();
  frame->QueryName = "Q";
  frame->Query = FQuery.get();
  frame->MesData = FListHandle.get();
  frame->Objects = {FObjects[0].get()};
  QueryRows(tmofot_mespoint, "OBJ-1", {{"0", "2", "a"}, {"5", "4", "b"}, {"10", "9", "c"}, {"20", "1", "d"}});
  TGClass_GDChartSerie& serie = AddSerie();
  // The row with X 20 lies beyond this range. It counts in the full statistic and is missing from
  // the range statistic, while its Y value 1 would be valid on the Y axis.
  UserRange(*XY().GetXAxis()->GetAxisParams(), 0, 10);
  UserRange(*XY().GetYAxis()->GetAxisParams(), 0, 10);
  FChart->CreateElementPictures();
  const TSummaryStatisticResults& full = serie.FullStatisticResults;
  const TSummaryStatisticResults& range = serie.RangeStatisticResults;
  struct TCase {
    const char* Name;
    double Value, Expected;
  };
  // The full statistic over all four raw values, the range statistic over the three with X in
  // range; both normalised by Y (0 .. 10) in their N fields.
  const TCase cases[] = {
      {"full count", static_cast<double>(full.Res_Count), 4},      {"full min", full.Res_Min, 1},
      {"full max", full.Res_Max, 9},          {"full sum", full.Res_Sum, 16},
      {"full mean", full.Res_Mean, 4},        {"full stddev", full.Res_StdDev, 3.559026084},
      {"full first x", full.SerieMinX, 0},    {"full last x", full.SerieMaxX, 20},
      {"full n min x", full.NSerieMinX, 0},   {"full n max x", full.NSerieMaxX, 1},
      {"full n mean", full.NRes_Mean, 0.4},   {"full n max", full.NRes_Max, 0.9},
      {"range count", static_cast<double>(range.Res_Count), 3},    {"range min", range.Res_Min, 2},
      {"range max", range.Res_Max, 9},        {"range sum", range.Res_Sum, 15},
      {"range mean", range.Res_Mean, 5},      {"range stddev", range.Res_StdDev, 3.605551275},
      {"range n mean", range.NRes_Mean, 0.5}, {"range n max", range.NRes_Max, 0.9},
      {"data min", serie.DataMinValue, 1},    {"data max", serie.DataMaxValue, 9},
  };
  for (const TCase& c : cases) EXPECT_NEAR(c.Value, c.Expected, 1e-9) << c.Name;
}

// XY series from the frame query's rows of a single-object frame (object index -1).
class ChartXYSerieTest : public ChartDataTest {
 protected:
  // Five rows, each for one kind of value: a plain number, an empty one, one with a ">" character,
  // the code -99 and a negative number. X numbers the rows from 1 to 5, so the X column of the
  // pictures shows which of them were kept.
  ChartXYSerieTest() {
    FFrame = Frame<TChartDataSFrame>();
    FFrame->QueryName = "Q";
    FFrame->Query = FQuery.get();
    FFrame->MesData = FListHandle.get();
    FFrame->Objects = {FObjects[0].get()};
    QueryRows(tmofot_mespoint, "OBJ-1",
              {{"1", "10", "a"}, {"2", "", "b"}, {"3", "5", "c", ">"}, {"4", "-99", "d"}, {"5", "-0.5", "e"}});
    FSerie = &AddSerie();
  }

  TChartDataSFrame* FFrame = nullptr;
  TGClass_GDChartSerie* FSerie = nullptr;
};

TEST_F(ChartXYSerieTest, FieldReferencesAndFormulas) {
  // A user range 0 .. 10 on both axes: the normalised value is a tenth of the value.
  for (TGClass_GDChartAxis* axis : {XY().GetXAxis(), XY().GetYAxis()}) UserRange(*axis->GetAxisParams(), 0, 10);
  struct TCase {
    const char* Name;
    const char* Y;
    std::vector<double> Xs;
  };
  const std::vector<TCase> cases = {
      // The empty value is not valid; "> 5" is no number; the code -99 becomes 0; a value below
      // the detection limit stays negative.
      {"one field read directly", "$WAS:MG$", {0.1, 0.4, 0.5}},
      {"a formula with an operator through the parser", "$WAS:MG$ + 1", {0.1, 0.4, 0.5}},
  };
  // Both ways of reading must keep the same rows, 1, 4 and 5; only the X values are compared, as
  // the Y values differ by the added 1.
  for (const TCase& c : cases) {
    SetFormulas("$WAS:CA$", c.Y);
    FChart->CreateElementPictures();
    EXPECT_EQ(Numbers(*FSerie, 0), c.Xs) << c.Name;
  }
  SetFormulas("$WAS:CA$", "$WAS:MG$ * 2");
  FChart->CreateElementPictures();
  // 10 * 2 = 20 is normalised to 2.0, since values beyond the range are not cut. The code -99
  // counts as 0, and -0.5 * 2 = -1 becomes -0.1.
  EXPECT_EQ(Numbers(*FSerie, 1), (std::vector<double>{2.0, 0.0, -0.1}));
}

TEST_F(ChartXYSerieTest, OnlyAReferenceToAnExistingFieldIsReadDirectly) {
  // The rows stay owned by the loaded results; the value source is only given a reference to look
  // the field up in.
  const TGClass_Table& rows = *FQuery->LoadedResults.FindResult(tmofot_mespoint, "OBJ-1")->ResultTable;
  // -1 means that the text is not one plain reference and cannot be read directly. That holds for
  // an operator, an unknown field, two references in a row and a name without its "$" signs.
  const std::vector<std::pair<const char*, std::int32_t>> cases = {
      {"$WAS:MG$", 1}, {"$NAME$", 2}, {"$WAS:MG$ + 1", -1}, {"$WAS:XX$", -1}, {"$WAS:CA$$WAS:MG$", -1}, {"WAS:MG", -1}};
  for (const auto& [formula, field] : cases) EXPECT_EQ(TSeriesValueSource(formula, rows).FieldIndex(), field) << formula;
}

TEST_F(ChartXYSerieTest, CategoriesWithoutDistanceFormulaStandAtZeroWithTheirLabel) {
  TGClass_GDChartParameter& x = *XY().GetXAxis()->GetChartParameter();
  x.SetRecordsBuildXCategories(true);
  x.SetCategoriesLabel("$NAME$");
  // An empty X formula otherwise leaves the chart uncollected. It is allowed here because the rows
  // themselves form the categories.
  SetFormulas("", "$WAS:MG$");
  // The final calculation numbers the categories: the collected rows are checked before it.
  FChart->ClearElementPictures();
  const TStringList noTypes;
  // Collects this one series directly from the frame's single object, without the final step that
  // CreateElementPictures adds.
  FChart->CollectSerieData(-1, noTypes, FSerie, FSerie->DataSource());
  EXPECT_EQ(Column(*FSerie, 0), (std::vector<std::string>{"0.000000", "0.000000", "0.000000"}));
  // "b" and "c" are missing because their Y value is empty or carries a ">": a row without a valid
  // number gives no category either.
  EXPECT_EQ(Column(*FSerie, kXYSerieCategoryColumn), (std::vector<std::string>{"a", "d", "e"}));
}

TEST_F(ChartXYSerieTest, LabelsAndSortingByTheSortFieldsType) {
  FSerie->PointLabel()->SetDrawLabel(true);
  FSerie->PointLabel()->SetTextMacro("$WAS:MG$");
  // The rows arrive as 10, 0 and -0.5, so the ascending order expected below can only come from
  // sorting.
  FSerie->GDChartLineConnection()->SetSortField("WAS:MG");
  FChart->CreateElementPictures();
  // Labels read the label interpretation: the code's text, "<" for a value below the limit.
  EXPECT_EQ(Column(*FSerie, kXYSerieSortColumn), (std::vector<std::string>{"-0.5", "0", "10"}));
  EXPECT_EQ(Column(*FSerie, kXYSerieLabelColumn).size(), 3u);
  // After sorting, row 0 is the one with -0.5. Its label must not show the minus sign, which only
  // marks a value below the limit.
  EXPECT_EQ(Column(*FSerie, kXYSerieLabelColumn)[0].find('-'), std::string::npos);
}

TEST_F(ChartXYSerieTest, DataSequencesGiveTheirDepthsAndTheDesignsSequenceInMemory) {
  TGClass_VarnikObject& object = *FObjects[0];
  // Each sequence is a list of depth and value pairs. Both use the depths 1 and 2, so they combine
  // to the points (2, 4) and (6, 8).
  AddTestSequence(object, "CA", {{"1", "2"}, {"2", "6"}});
  AddTestSequence(object, "MG", {{"1", "4"}, {"2", "8"}});
  SetFormulas("$>DS:CA$", "$>DS:MG$");
  ASSERT_TRUE(FChart->GDChart()->IsDataSeqXYChart());
  FChart->CreateElementPictures();
  // Two points, not the five rows of the frame query: formulas of this form read the object's
  // sequences.
  ASSERT_EQ(FSerie->Pictures()->GetRecordCount(), 2);
  EXPECT_EQ(Numbers(*FSerie, kXYSerieDepthColumn), (std::vector<double>{1, 2}));
  // These columns keep the values as they stand in the sequences, unlike the normalised ones in
  // columns 0 and 1.
  EXPECT_EQ(Numbers(*FSerie, kXYSerieSequenceXColumn), (std::vector<double>{2, 6}));
  EXPECT_EQ(Numbers(*FSerie, kXYSerieSequenceYColumn), (std::vector<double>{4, 8}));

  // Without design areas nothing is written.
  EXPECT_FALSE(FChart->CalculateDataSequence(object));
  TGClass_UserPolyLine& area = *FChart->GDChartParams()->ChartDesign()->UserPolyLines()->AddUserPolyLine();
  // A square from -1 to 2 encloses the whole chart, whose normalised positions run from 0 to 1, so
  // both points fall into the area.
  for (const auto& [x, y] : {std::pair{-1.0, -1.0}, std::pair{2.0, -1.0}, std::pair{2.0, 2.0}, std::pair{-1.0, 2.0}})
    area.PolyPoints()->AddPoint(0, 0, x, y, false);
  area.SetFormula("=$XVALUE$ + $YVALUE$");
  // Two runs, because the second one finds the sequence already there: appending would leave four
  // records instead of two.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(FChart->CalculateDataSequence(object));
    // The element's name gives the sequence; a second run refills it.
    const TGClass_Table& sequence = *object.DATASEQ_TableNeeded("Measurement value graphic");
    ASSERT_EQ(sequence.GetRecordCount(), 2) << run;
  }
}

TEST_F(ChartDataTest, UserTextsTakeTheLegendTextTheirNameAsksFor) {
  // The frame only gives the chart a place in the graphic; no data is collected here.
  Frame<TFrameQueryTestFrame>();
  TGClass_UserTexts& texts = *FChart->GDChartParams()->ChartDesign()->UserTexts();
  // S selects the legend and L the text in it, counted from 1. Upper and lower case are equal, and
  // text before the marker or a space after the comma does no harm.
  const std::vector<const char*> names = {"%LEG:S=2,L=3", "%leg:s=2", "x %LEG:S=1, L=2", "%LEG:S=2,L=9",
                                          "plain", "%LEG:S=x,L=1"};
  for (const char* name : names) {
    TGClass_UserText* text = texts.AddUserText();
    text->SetName(name);
    // A known start text separates what was left alone from what was replaced.
    text->SetText("old");
  }
  auto macros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
  for (const char* legend : {"one", "two", "three"})
    static_cast<TGClass_LegendMacro*>(macros->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()))
        ->LegendText = legend;
  FChart->CalcUserTextsLegends(2, *macros);
  std::vector<std::string> got;
  for (std::int32_t i = 0; i < texts.Count(); ++i) got.push_back(texts.UserText(i)->Text());
  // A text for legend 2 whose L is missing or beyond the three entries becomes "?". Texts for
  // another legend, without a marker or with an unreadable number keep "old".
  EXPECT_EQ(got, (std::vector<std::string>{"three", "?", "old", "?", "old", "old"}));
  FChart->CalcUserTextsLegends(1, *macros);
  // The third text names legend 1, so only this second call fills it.
  EXPECT_EQ(texts.UserText(2)->Text(), "two");
}

TEST_F(ChartDataMFrameTest, SingleChartsGiveOneRecordPerSampleOrOneStatisticPerObject) {
  FChart->GDChart()->SetChartType(gdtSingleCharts);
  auto& single = dynamic_cast<TGClass_GDSingleCharts&>(*FChart->GDChart()->SingleCharts());
  single.GDChartDataSource()->SetDataSourceType(TGClass_GDChartDataSource::kFrameQuerySource);
  single.GDChartDataSource()->SetQueryName("Q");
  TGClass_SingleChartParams& params = *single.SingleChartParams();
  // Two parameters share the circle, 180 degrees each, and the angles are the middles of the two
  // halves: 90 and 270. They do not depend on the values, so both cases expect the same.
  const struct {
    const char* First;
    std::int32_t Records;
    std::vector<std::string> LastAngles;
  } cases[] = {
      // Object i has i + 1 rows of CA 1 and MG i + 1.
      {"$WAS:CA$", 6, {"90.0000", "270.0000"}},
      {"$WAS:CA@MEAN()$", 3, {"90.0000", "270.0000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    // Removes the parameters of the previous case; left in place, they would make the sectors
    // narrower and change the angles.
    params.FreeAll();
    params.AddParam()->SetFormula(c.First);
    // This parameter has no statistic in either case. One statistic, in the first formula, is
    // enough to reduce the chart to a record per object.
    params.AddParam()->SetFormula("$WAS:MG$");
    FChart->CreateElementPictures();
    ASSERT_EQ(single.ResultTable->RecordCount(), c.Records);
    // Each record is a chart on a page of its own, so the page count follows the record count: 1 +
    // 2 + 3 = 6 samples or 3 objects.
    EXPECT_EQ(FChart->CALC_GetPageCount(), c.Records);
    const TGClass_Record& last = *single.ResultTable->GetRecord(c.Records - 1);
    EXPECT_EQ((std::vector<std::string>{last.GetValue(0), last.GetValue(1)}), c.LastAngles);
  }
  // Clearing has to reach the result table of the single charts as well, not only the pictures of
  // the series.
  FChart->ClearElementPictures();
  EXPECT_EQ(single.ResultTable->RecordCount(), 0);
}

}  // namespace
}  // namespace varnik
