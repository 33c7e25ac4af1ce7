// The chart's editor trees and lists: nothing without a linked object, the frame query's fields
// by the edited item, the fixed-line and grain legend macros, and the range series of an extended
// value-axis range.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/MeasurementDescription.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/app/StringResources.h"
#include "core/model/NamedTree.h"
#include "core/tests/support/TreeLines.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/tests/support/DescriptionListFake.h"
#include "drawings/tests/support/FrameQueryTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The data road as the chart reaches it through its element base: the frame query's fields and
// the investigation-type parameters are recorded with their options.
class TRecordingDataServices final : public TTestObjectAnswers {
 public:
  // Mutable because the overrides that write to it are const. Entries pile up until a test clears
  // them.
  mutable std::vector<std::string> Calls;

  // The object stands in for its own type definitions, so the chart gets an answer without a real
  // lookup.
  TG_Varnik* ObjectTypeDefinitions(TG_Varnik& AObject) const override { return &AObject; }
  // The same descriptor under which the fixture registers its type and initialises its object.
  std::string ObjectDescriptor(TG_Varnik&) const override { return "BOHRUNG"; }
  void QueryTableParameters(const IFrameDatabase&, TG_Varnik&, TGClass_VarnikTree&, TLTO_BuildFieldListOptions TVOptions,
                            std::string_view) const override {
    // The call is logged but nothing is added to the tree, so the lines a test finds there come
    // from the chart itself.
    Calls.push_back("query " + std::to_string(TVOptions.ToUInt()));
  }
  std::string InvTypeParameters(TG_Varnik&, std::string_view, TGClass_VarnikTree&, std::int32_t ActINVType,
                                TLTO_BuildFieldListOptions BuildOptions) const override {
    Calls.push_back("inv " + std::to_string(ActINVType) + " " + std::to_string(BuildOptions.ToUInt()));
    return {};
  }
};

// Uses the same conversion as the recorder, so the expected strings follow the option set and no
// test has to spell out its number.
std::string Bits(TLTO_BuildFieldListOptions AOptions) { return std::to_string(AOptions.ToUInt()); }

// The fixture builds a graphic with a frame and puts the chart into the frame's group, which is
// how the chart reaches the query, database and linked object of the frame. It starts without a
// linked object; tests that need one call Link first.
class ChartParameterTreeTest : public TChartTest {
 protected:
  ChartParameterTreeTest() : TChartTest("charttree") {
    LoadMessageTableResources();
    auto services = std::make_unique<TRecordingDataServices>();
    // The pointer has to be taken before the move, which leaves the local unique_ptr empty. The
    // recorder itself stays at the same address.
    Services = services.get();
    FSaved = std::make_unique<TFrameDataFake>(std::move(services));
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    // The type and its table must be in the definitions before the object is initialised from
    // them.
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOHRUNG");
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TFrameQueryTestFrame>(objects));
    // The series in the tests name the same query "Q", and the frame logs that name when asked for
    // its source.
    Frame->QueryName = "Q";
    Frame->Query = FQuery.get();
    Frame->Database = FDatabase.get();
    Frame->MesData = &FDescriptions;
    TGClass_GraphicObjects* members = Frame->GroupObjects();
    Chart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
  }
  // FSaved is declared before the other owning members and would otherwise be destroyed after
  // them. Resetting it here removes the fake while the object, definitions and graphic still
  // exist.
  ~ChartParameterTreeTest() override { FSaved.reset(); }

  void Link() { Frame->Objects = {FObject.get()}; }
  void SetType(TCTO_DiagrammTyp AType) const { Chart->GDChart()->SetChartType(AType); }
  // The tree and hint for the edited object.
  std::vector<std::string> Tree(TG_Varnik& PropVarnik, std::int32_t PropID = 0) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    Hint.clear();
    // True is expected even when the tree stays empty, so callers must look at the lines, the hint
    // or the logged calls to tell the cases apart. The hint is cleared first so that it can't stem
    // from an earlier call.
    EXPECT_TRUE(Chart->BuildParameterTree(&PropVarnik, PropID, *tree, Hint));
    return TreeLines(*tree);
  }
  TGClass_GDChartSerie& AddChartSerie(const char* AQuery) const {
    auto& serie = static_cast<TGClass_GDChartSerie&>(*Chart->GDChartParams()->DrawSeries()->Series()->AddClassToCollection(
        TGClass_GDChartSerie::StaticVarnikClass()));
    serie.DataSource()->SetQueryName(AQuery);
    return serie;
  }
  // Series are appended, so the order of the calls fixes the numbers by which a range refers to
  // them.
  TGClass_GDTimeLineSerie& AddTimeLineSerie(TGDTimeLineSerieType AType) const {
    auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
        *Chart->TimeLineSeries()->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(AType);
    return serie;
  }
  static TGClass_LegendMacro& AddMacro(TGClass_LegendMacros& AMacros) {
    return static_cast<TGClass_LegendMacro&>(*AMacros.AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
  }

  // These three pointers own nothing: the recorder was handed to the fake, and the frame and chart
  // were inserted into the graphic's collections.
  TRecordingDataServices* Services = nullptr;
  TFrameQueryTestFrame* Frame = nullptr;
  TGClass_DrawGDChart* Chart = nullptr;
  std::string Hint;

 private:
  std::unique_ptr<TFrameDataFake> FSaved;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject = TGClass_VarnikObject::Empty_Create();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::unique_ptr<TTestAreaElement> FQuery = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TTestAreaElement> FDatabase = TG_Varnik::CreateRoot<TTestAreaElement>();
  TDescriptionListFake FDescriptions;
};

// Chart type, series and query name are set, so the missing link is what leaves the tree empty.
// The hint is then resource text 2715 and the data services are not asked at all.
TEST_F(ChartParameterTreeTest, WithoutALinkedObjectOnlyTheHint) {
  SetType(gdtGrain);
  TGClass_LegendMacro& macro = AddMacro(*AddChartSerie("Q").LegendMacros());
  EXPECT_TRUE(Tree(macro).empty());
  EXPECT_EQ(Hint, GetResourceText(2715));
  EXPECT_TRUE(Services->Calls.empty());
}

// The categories label offers the frame query's text fields as well, a formula numeric ones only.
TEST_F(ChartParameterTreeTest, CategoriesLabelWithTextFieldsFormulaNumericOnly) {
  Link();
  SetType(gdtXY);
  AddChartSerie("Q");
  TG_Varnik& parameter = *Chart->GDChart()->XYChart()->GetXAxis()->GetChartParameter();
  struct TCase {
    std::int32_t PropID;
    TLTO_BuildFieldListOptions Options;
  };
  // Property 6 is the label and 1 the formula; they differ in lbtvo_NumberFieldsOnly alone.
  for (const TCase& c : {TCase{6, {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc}},
                         TCase{1, {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly}}}) {
    SCOPED_TRACE(c.PropID);
    // Both logs grow with every call, so without clearing them the second case would also find the
    // entries of the first.
    Services->Calls.clear();
    Frame->Calls.clear();
    Tree(parameter, c.PropID);
    EXPECT_EQ(Services->Calls, (std::vector<std::string>{"query " + Bits(c.Options)}));
    EXPECT_EQ(Frame->Calls, (std::vector<std::string>{"DATA_GetSourceQuery Q"}));
  }
}

TEST_F(ChartParameterTreeTest, AFixedLineLegendMacroOffersOnlyItsValue) {
  Link();
  SetType(gdtTimeLine);
  for (const TGDTimeLineSerieType type : {gdtlsFixedLine, gdtlsCheckedFixedLine}) {
    TGClass_LegendMacro& macro = AddMacro(*AddTimeLineSerie(type).GetLegendMacros());
    EXPECT_EQ(Tree(macro), (std::vector<std::string>{"Series parameter   [CALCPARS] #125",
                                                      "  Value to be shown   [%FIXEDLINEVALUE] #110"}));
  }
  // An aggregation series gets no entry although the object is linked, so the empty tree depends
  // on the series type.
  EXPECT_TRUE(Tree(AddMacro(*AddTimeLineSerie(gdtlsAggregation).GetLegendMacros())).empty());
  // The log is not cleared in this test, so this covers all three series types.
  EXPECT_TRUE(Services->Calls.empty());
}

TEST_F(ChartParameterTreeTest, AGrainLegendMacroListsTheTwentySixGrainMacrosInOrder) {
  Link();
  SetType(gdtGrain);
  TGClass_GDChartSerie& serie = AddChartSerie("Q");
  // The type number set here comes back as the 9 in the expected "inv 9" entry.
  serie.DataSource()->SetDataSourceType(9);
  const std::vector<std::string> lines = Tree(AddMacro(*serie.LegendMacros()));
  // The series' measurement type first, then the query of its data source.
  EXPECT_EQ(Services->Calls,
            (std::vector<std::string>{"inv 9 " + Bits({lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil,
                                                       lbtvo_AddMesswerte, lbtvo_AddMesswerteHeader}),
                                      "query " + Bits({lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc})}));
  // An assertion that stops the test, because the next line reads index 0. The 27 lines are one
  // heading and 26 macros.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "Series parameter   [CALCPARS] #125");
  std::vector<std::string> descriptors;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Searching from the end finds the descriptor's brackets even if the description has some of
    // its own. In "x [%GRAIN_U] #1" they are at 2 and 11, so 8 characters are taken from position
    // 3: "%GRAIN_U".
    const std::size_t open = lines[i].rfind('['), close = lines[i].rfind(']');
    descriptors.push_back(lines[i].substr(open + 1, close - open - 1));
  }
  EXPECT_EQ(descriptors,
            (std::vector<std::string>{"%GRAININDICATORS", "%GRAINKeyName", "%GRAIN_U", "%GRAIN_C", "%GRAINKf_Beyer",
                                      "%GRAINKf_BeyerLagerung", "%GRAINKf_Hazen", "%GRAINKf_Seelheim", "%GRAINKf_USBR",
                                      "%GRAINExNr", "%GRAINExType", "%GRAINExPerson", "%GRAINAccDate", "%GRAINExDate",
                                      "%GRAINComment", "%GRAINSoilType", "%GRAINd10", "%GRAINd30", "%GRAINd50",
                                      "%GRAINd60", "%GRAINd90", "%GRAINDg", "%GRAINFg", "%GRAINDs", "%GRAINKorngrp",
                                      "%GRAINDIN18196"}));
}

// RangeDataSerie counts from 1 over the time-line series; only a data series gives parameters.
TEST_F(ChartParameterTreeTest, AnExtendedRangeReadsTheDataSeriesItNames) {
  // The fixed line is added first and becomes number 1, the data series number 2.
  Link();
  SetType(gdtTimeLine);
  AddTimeLineSerie(gdtlsFixedLine);
  TGClass_GDTimeLineSerie& data = AddTimeLineSerie(gdtlsData);
  data.GetDataSource()->SetQueryName("Q");
  auto range = TG_Varnik::CreateRoot<TGClass_ExtValueAxisRange>();
  const std::string queryFields = "query " + Bits({lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc});
  // Fewer options than for the grain series: the two for measured values are absent here.
  const std::string invType = "inv 4 " + Bits({lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil});
  struct TCase {
    std::int16_t Serie;
    std::uint8_t DataSourceType;
    std::vector<std::string> Calls;
  };
  // 0 names no series, 1 the fixed line, and 3 lies past the two that exist, so these log nothing.
  // Number 2 asks for the query fields with source type 0, and for the investigation type instead
  // with 4.
  for (const TCase& c : {TCase{0, 0, {}}, TCase{1, 0, {}}, TCase{2, 0, {queryFields}}, TCase{2, 4, {invType}},
                         TCase{3, 0, {}}}) {
    SCOPED_TRACE(c.Serie);
    range->SetRangeDataSerie(c.Serie);
    data.GetDataSource()->SetDataSourceType(c.DataSourceType);
    Services->Calls.clear();
    // The recorder adds no lines, so the tree is empty even where a call is expected; the log
    // tells the cases apart.
    EXPECT_TRUE(Tree(*range).empty());
    EXPECT_EQ(Services->Calls, c.Calls);
  }
}

// Data sources offer the object manager's query before the frame's data sources.
TEST_F(ChartParameterTreeTest, DataSourcesListTheObjectManagerQueryFirst) {
  // Link is not called here: the object manager entry is offered without a linked object.
  TStringList list;
  Chart->TabList_AddListItems(AddChartSerie("Q").DataSource(), 0, list);
  ASSERT_GE(list.Count(), 1);
  EXPECT_NE(list[0].find("Object manager query [->UTQREP]"), std::string::npos) << list[0];
  TStringList none;
  // The chart parameters are not a data source, so the list stays empty.
  Chart->TabList_AddListItems(Chart->GDChartParams(), 0, none);
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace varnik
