// The chart definition: every chart class keeps its bytes and names its items, the chart-type
// children and defaults, the outer lines of older templates and the definition's questions.
#include "charts/ChartDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "charts/ChartElement.h"
#include "charts/ChartTypeHooks.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/model/ChildLookup.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

class ChartDefinitionTest : public TChartTest {
 protected:
  ChartDefinitionTest() : TChartTest("chartdef") {}
};

// One ID for each of the thirteen class names listed in the first test, so a class added to the
// definition needs an entry in both places.
constexpr std::uint16_t kChartClassIDs[] = {310, 240, 314, 315, 309, 241, 348, 910, 313, 312, 337, 585, 405};

TEST_F(ChartDefinitionTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kChartClassIDs);
  ExpectRealClassesNameTheirItems(
      {"TGClass_GDChartParams", "TGClass_GDChart", "TGClass_GDChartDrawSeries", "TGClass_GDChartDataSource",
       "TGClass_GDChartTemplate", "TGClass_DrawGDChart", "TGClass_GDChartXY", "TGClass_GDChartXYSeriesParameters",
       "TGClass_GDChartSerie", "TGClass_GDChartSeries", "TGClass_GDChartPointLabel",
       "TGClass_GDChartLineConnection", "TGClass_GDChartDesign"},
      {}, true);
}

TEST_F(ChartDefinitionTest, NewChartIsATimeLineWithFourteenTypeObjectsAndNoRoseChart) {
  const auto chart = TG_Varnik::CreateRoot<TGClass_GDChart>();
  EXPECT_EQ(chart->ChartType(), gdtTimeLine);
  EXPECT_EQ(chart->RoseChart(), nullptr);
  // The missing rose chart is pinned twice: the accessor gives null, and the loader knows no class
  // for its ident.
  EXPECT_FALSE(chart->LoaderHasClass(TGClass_GDChart::RoseChartIdent));
  // Ident is the key under which the chart holds the child, ClassID the number its class is
  // registered with, and Placeholder tells whether a TG_PassThrough is expected instead of a real
  // class.
  struct TChild {
    std::int32_t Ident;
    std::uint16_t ClassID;
    bool Placeholder;
  };
  // The idents run from 2 to 16 without 11, which makes fourteen rows. With Placeholder false in
  // each row, a child that falls back to the pass-through class fails the test.
  const TChild children[] = {{2, 311, false},  {3, 348, false},  {4, 362, false},  {5, 363, false}, {6, 364, false},
                             {7, 383, false},  {8, 666, false},  {9, 722, false},  {10, 901, false}, {12, 1152, false},
                             {13, 1289, false}, {14, 1416, false}, {15, 1419, false}, {16, 1422, false}};
  std::int32_t childCount = 0;
  // The cast skips items that are not TG_Varnik objects, such as plain properties. The count is
  // needed besides the table, because the loop over the rows would not notice a child that has no
  // row.
  for (TG_Object* item : *chart) childCount += dynamic_cast<TG_Varnik*>(item) != nullptr ? 1 : 0;
  EXPECT_EQ(childCount, 14);
  for (const TChild& c : children) {
    SCOPED_TRACE(c.Ident);
    const TG_Varnik* child = ChildOf(*chart, c.Ident);
    // Must stop the test here, since the next checks dereference the child.
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetVarnikClassRegGUID(), c.ClassID);
    // A type whose class comes later stays the placeholder that keeps its stored items.
    EXPECT_EQ(dynamic_cast<const TG_PassThrough*>(child) != nullptr, c.Placeholder);
  }
  // Switching the type and back keeps the type's object and its settings.
  chart->XYChart()->SetFixedGrid(true);
  chart->SetChartType(gdtPiper);
  chart->SetChartType(gdtXY);
  EXPECT_TRUE(chart->XYChart()->FixedGrid());
  EXPECT_EQ(chart->ChartTypeObject(), chart->XYChart());
  // The rose type can be selected although it has no object, so code that uses ChartTypeObject()
  // has to expect null.
  chart->SetChartType(gdtRose);
  EXPECT_EQ(chart->ChartTypeObject(), nullptr);
}

TEST_F(ChartDefinitionTest, NewTemplateAndDataSourceDefaults) {
  const auto chartTemplate = TG_Varnik::CreateRoot<TGClass_GDChartTemplate>();
  EXPECT_TRUE(chartTemplate->Parameters()->Font()->FontBold());
  EXPECT_EQ(chartTemplate->Parameters()->Font()->FontSize(), 9);
  EXPECT_EQ(chartTemplate->MainDivisions()->Color(), 12632256);
  EXPECT_EQ(chartTemplate->HelpDivisions()->Style(), 3);
  EXPECT_EQ(chartTemplate->HelpDivisions()->Color(), 12632256);
  EXPECT_FALSE(chartTemplate->BackGroundOpaque());

  const auto source = TG_Varnik::CreateRoot<TGClass_GDChartDataSource>();
  EXPECT_EQ(source->DataSourceType(), 8);
  EXPECT_EQ(source->QueryName(), "->UTQREP");
  EXPECT_EQ(source->SampleNumber(), 1);
  EXPECT_EQ(source->MFrameObjIndex(), 0);
  // The ident constants exist, but a new source holds no property under them and the lookup gives
  // null. The two selections checked next are created together with the source.
  EXPECT_EQ(source->FindProperty(TGClass_GDChartDataSource::NotUsedStringProperty1Ident), nullptr);
  EXPECT_EQ(source->FindProperty(TGClass_GDChartDataSource::NotUsedByteProperty1Ident), nullptr);
  EXPECT_NE(source->PreSelection(), nullptr);
  EXPECT_NE(source->TableSelection(), nullptr);
}

TEST_F(ChartDefinitionTest, OlderTemplateGetsItsStoredContourAsOuterLines) {
  auto stored = TG_Varnik::CreateRoot<TGClass_GDChartTemplate>();
  // Three different numbers, so that a colour, style or width copied into the wrong member of an
  // outer line would show up.
  stored->Contour()->SetColor(255);
  stored->Contour()->SetStyle(2);
  stored->Contour()->SetWidth(4);
  // A template of a version before idents 7 and 8.
  stored->SetObject(TGClass_GDChartTemplate::MainOuterLineIdent, nullptr);
  stored->SetObject(TGClass_GDChartTemplate::HelpOuterLineIdent, nullptr);
  // The template is saved without the two outer lines, so loading has to build them from the
  // contour: both must come back as 255, 2 and 4.
  const auto loaded = ReloadedFromBytes<TGClass_GDChartTemplate>(*stored);
  for (const TGClass_Line* outer : {loaded->MainOuterLine(), loaded->HelpOuterLine()}) {
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Color(), 255);
    EXPECT_EQ(outer->Style(), 2);
    EXPECT_EQ(outer->Width(), 4);
  }
  // Stored outer lines are kept as they were.
  loaded->MainOuterLine()->SetColor(7);
  // The contour still has colour 255 here. Getting 7 back shows that loading fills in an outer
  // line only when none is stored, and does not overwrite one that is.
  EXPECT_EQ(ReloadedFromBytes<TGClass_GDChartTemplate>(*loaded)->MainOuterLine()->Color(), 7);
}

// A chart element of the type with one series, a design polyline, text and symbol.
std::unique_ptr<TGClass_DrawGDChart> FullChart(TCTO_DiagrammTyp AType) {
  auto element = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
  // The first coordinate depends on the type, for instance 130 for type 3, so the elements of one
  // graphic differ in their stored position.
  element->SetElementPosition(100 + AType * 10, 200, 4000, 3000);
  // The pointers taken from here on refer to objects inside the element; they stay usable only as
  // long as the element lives.
  TGClass_GDChartParams* params = element->GDChartParams();
  params->GDChart()->SetChartType(AType);
  // AddClassToCollection creates the object from the class it is given, and the static cast relies
  // on that being TGClass_GDChartSerie.
  auto* serie = static_cast<TGClass_GDChartSerie*>(
      params->DrawSeries()->Series()->AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass()));
  serie->SetUserCaption("Serie " + std::to_string(AType));
  // The type number in the query name identifies the chart after loading: type 2 gives "->Q2",
  // which the round trip test looks for at position 2.
  serie->DataSource()->SetQueryName("->Q" + std::to_string(AType));
  serie->XYSeriesParameters()->SetXFormula("$WAS:CA$");
  serie->PointLabel()->SetTextMacro("$WAS:MG$");
  params->ChartTemplate()->SetBackGroundOpaque(true);
  TGClass_GDChartDesign* design = params->ChartDesign();
  TGClass_UserPolyLine* poly = design->UserPolyLines()->AddUserPolyLine();
  poly->SetName("Area");
  poly->PolyPoints()->AddPoint(0, 0, 0.1, 0.1, false);
  poly->PolyPoints()->AddPoint(0, 0, 0.9, 0.1, false);
  poly->PolyPoints()->AddPoint(0, 0, 0.5, 0.8, false);
  design->UserTexts()->AddUserText()->SetRXPos(0.25);
  design->UserSymbols()->AddUserSymbol()->SetRYPos(0.75);
  return element;
}

TEST_F(ChartDefinitionTest, GraphicWithAChartOfEveryTypeSavesAndLoadsByteForByte) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  // The end value is included. The counter has eight bits, so gdtDurovN must stay below 255,
  // otherwise the counter would wrap to 0 and the loop would not end.
  for (std::uint8_t type = gdtUnknown; type <= gdtDurovN; ++type) {
    std::unique_ptr<TGClass_DrawGDChart> element = FullChart(static_cast<TCTO_DiagrammTyp>(type));
    // The parent has to be set before the insertion, because the move leaves the local pointer
    // null.
    element->ParentVarnik = objects;
    objects->Insert(std::move(element));
  }
  const std::vector<std::uint8_t> stored = SavedBytes(*graphic);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  // Equal bytes show that loading lost nothing that saving writes. The checks below add that the
  // elements came back as real chart objects whose values can be read.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  // The expected count relies on gdtUnknown being 0. The loop below also needs the collection to
  // keep the order of insertion, since it takes the index as the chart type.
  ASSERT_EQ(loaded->GraphicObjects()->Count(), gdtDurovN + 1);
  for (std::int32_t i = 0; i <= gdtDurovN; ++i) {
    const auto* chart = dynamic_cast<const TGClass_DrawGDChart*>(loaded->GraphicObjects()->At(i));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ChartType(), i);
    EXPECT_EQ(chart->Ident(), GLOT_DrawGDChart);
    const TGClass_GDChartSerie* serie = chart->GDChartParams()->DrawSeries()->Series()->Serie(0);
    ASSERT_NE(serie, nullptr);
    EXPECT_EQ(serie->DataSource()->QueryName(), "->Q" + std::to_string(i));
    EXPECT_EQ(serie->PointLabel()->TextMacro(), "$WAS:MG$");
  }
}

TEST_F(ChartDefinitionTest, SeriesDataSourceTypeAndFrameQueryName) {
  const auto params = TG_Varnik::CreateRoot<TGClass_GDChartParams>();
  EXPECT_EQ(params->GetFrameQueryName(), "");
  EXPECT_EQ(params->GetSerieDataSourceType(params->ChartTemplate()), 0);
  // Null is allowed as the object asked about and gives 0, the same answer as for an object
  // outside any series.
  EXPECT_EQ(params->GetSerieDataSourceType(nullptr), 0);
  auto* serie = static_cast<TGClass_GDChartSerie*>(
      params->DrawSeries()->Series()->AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass()));
  // Set explicitly because a new data source starts with type 8, not 0.
  serie->DataSource()->SetDataSourceType(0);
  serie->DataSource()->SetQueryName("->FIRST");
  auto* second = static_cast<TGClass_GDChartSerie*>(
      params->DrawSeries()->Series()->AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass()));
  second->DataSource()->SetDataSourceType(5);
  EXPECT_EQ(params->GetFrameQueryName(), "->FIRST");
  // The font lies inside the point label of the second series, so the answer 5 has to be found by
  // way of the series that contains the object.
  EXPECT_EQ(params->GetSerieDataSourceType(second->PointLabel()->Font()), 5);
  EXPECT_EQ(params->GetSerieDataSourceType(serie), 0);
  EXPECT_EQ(params->GetSerieDataSourceType(second), 5);
}

TEST_F(ChartDefinitionTest, ChangedSignTableReachesPolylinesOnly) {
  const auto params = TG_Varnik::CreateRoot<TGClass_GDChartParams>();
  TGClass_GDChartDesign* design = params->ChartDesign();
  TGClass_UserPolyLine* poly = design->UserPolyLines()->AddUserPolyLine();
  poly->SignOutLine()->Sign()->SignDefs()->SetSignTab("OLDSIGNS");
  TGClass_UserSymbol* symbol = design->UserSymbols()->AddUserSymbol();
  // Symbols name their table separately from signs. This value must survive both calls of
  // LoadSgnSymTabs below.
  symbol->Symbol()->SymbolDefs()->SetSymbTab("OLDSYMBOLS");
  params->LoadSgnSymTabs("");
  EXPECT_EQ(poly->SignOutLine()->Sign()->SignDefs()->SignTab(), "OLDSIGNS");
  params->LoadSgnSymTabs("NEWSIGNS");
  EXPECT_EQ(poly->SignOutLine()->Sign()->SignDefs()->SignTab(), "NEWSIGNS");
  EXPECT_EQ(symbol->Symbol()->SymbolDefs()->SymbTab(), "OLDSYMBOLS");
}

TEST_F(ChartDefinitionTest, XYChartQuestionsOfTheDefinition) {
  const auto chart = TG_Varnik::CreateRoot<TGClass_GDChart>();
  // Both parameters belong to the XY chart object, which stays the same when the type changes, so
  // they can be fetched once for all cases.
  TGClass_GDChartParameter* x = chart->XYChart()->GetXAxis()->GetChartParameter();
  TGClass_GDChartParameter* y = chart->XYChart()->GetYAxis()->GetChartParameter();
  // The first five members are the input, the four flags the expected answers.
  struct TCase {
    TCTO_DiagrammTyp Type;
    const char* X;
    const char* Y;
    bool Categories;
    const char* Distance;
    bool DataSeq, Dynamic, IsCategories, IsDistance;
  };
  // The first two rows show that both axes need a "$>DS:" formula: changing Y to "$WAS:B$" turns
  // DataSeq off. The Piper row repeats the formulas of the first row and still expects false
  // everywhere, so the chart type counts as well as the formulas.
  const TCase cases[] = {
      {gdtXY, "$>DS:A$", "$>DS:B$", false, "", true, false, false, false},
      {gdtXY, "$>DS:A$", "$WAS:B$", false, "", false, false, false, false},
      {gdtXY, "$>DYM:A$", "$>DYM:B$", false, "", false, true, false, false},
      {gdtPiper, "$>DS:A$", "$>DS:B$", true, "$X$", false, false, false, false},
      {gdtXY, "", "$WAS:B$", true, "", false, false, true, false},
      {gdtXY, "", "$WAS:B$", true, "$WAS:D$", false, false, true, true},
  };
  // One chart serves all rows, so each row has to write every input; a setting left out would
  // carry over from the row before.
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.X) + " " + c.Y);
    chart->SetChartType(c.Type);
    x->SetFormula(c.X);
    y->SetFormula(c.Y);
    x->SetRecordsBuildXCategories(c.Categories);
    x->SetDistanceFormula(c.Distance);
    EXPECT_EQ(chart->IsDataSeqXYChart(), c.DataSeq);
    EXPECT_EQ(chart->IsDynamicMeasurementDataXYChart(), c.Dynamic);
    // Has no column of its own as it follows from two others: true for the first row through
    // DataSeq and for the third through Dynamic.
    EXPECT_EQ(chart->IsBasedOnVarnikObjectChart(), c.DataSeq || c.Dynamic);
    EXPECT_EQ(chart->IsXYCategoriesChart(), c.IsCategories);
    EXPECT_EQ(chart->IsXYCategoriesDistanceChart(), c.IsDistance);
  }
}

TEST_F(ChartDefinitionTest, DataSourceKnowsAGrainChart) {
  const auto params = TG_Varnik::CreateRoot<TGClass_GDChartParams>();
  auto* serie = static_cast<TGClass_GDChartSerie*>(
      params->DrawSeries()->Series()->AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass()));
  EXPECT_FALSE(serie->DataSource()->SerieInGrainChart());
  // The series already exists when the type changes, so its data source has to look up the current
  // type of the definition rather than remember one.
  params->GDChart()->SetChartType(gdtGrain);
  EXPECT_TRUE(serie->DataSource()->SerieInGrainChart());
  // A data source created as a root belongs to no chart; the question must still be answered, with
  // false.
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_GDChartDataSource>()->SerieInGrainChart());
}

// Records what the chart definition asks of the later chart types.
class TRecordingChartTypeOperations final : public IChartTypeOperations {
 public:
  // Keeps only a reference, so the vector must outlive this object.
  explicit TRecordingChartTypeOperations(std::vector<std::string>& ACalls) : FCalls(ACalls) {}
  void SetTimeLineYAxisScaleForStackPercent(TG_Varnik& ATimeLineChart, bool AGetOldScale) const override {
    // The class ID shows which chart object was handed over, and the bool is written as 1 or 0.
    // Appending is possible in a const method because the vector is only referred to.
    FCalls.push_back("stack " + std::to_string(ATimeLineChart.GetVarnikClassRegGUID()) + " " +
                     std::to_string(AGetOldScale));
  }
  void SetSchoellerXAxis(TG_Varnik& ASchoellerChart) const override {
    FCalls.push_back("schoeller " + std::to_string(ASchoellerChart.GetVarnikClassRegGUID()));
  }
  // Leaves no record, so a call of this one would not show in the list.
  std::vector<TChartWorldPoint> RegressionTextPositions(const TG_Varnik&) const override { return {}; }

 private:
  std::vector<std::string>& FCalls;
};

TEST_F(ChartDefinitionTest, TimeLineAndSchoellerOperationsGoToTheirCharts) {
  std::vector<std::string> calls;
  // The registered operations come back afterwards: later tests of the process rely on them.
  std::unique_ptr<IChartTypeOperations> former =
      RegisterChartTypeOperations(std::make_unique<TRecordingChartTypeOperations>(calls));
  const auto params = TG_Varnik::CreateRoot<TGClass_GDChartParams>();
  // A new chart is a time line, so this call is passed on. The same call after the switch to gdtXY
  // must leave no record.
  params->SetTimeLineYAxisScaleForStackPercent(true);
  params->GDChart()->SetChartType(gdtXY);
  params->SetTimeLineYAxisScaleForStackPercent(false);
  params->AfterDeleteCollectionItem(313);
  params->AfterDeleteCollectionItem(899);
  params->SchoellerParameterAdded();
  // Done before the check, with no ASSERT in between that could leave the test early and keep the
  // recorder registered after its vector is gone. The recorder handed back here is destroyed at
  // once; the calls stay in the vector.
  RegisterChartTypeOperations(std::move(former));
  // Three calls follow the second stack call but only two Schoeller records, so one of the two
  // deleted class IDs is ignored. The Schoeller calls arrive although the chart type is gdtXY,
  // unlike the time line call, which depends on the type.
  EXPECT_EQ(calls, (std::vector<std::string>{"stack 383 1", "schoeller 901", "schoeller 901"}));
}

}  // namespace
}  // namespace varnik
