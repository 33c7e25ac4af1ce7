// The chart element's frame: margins per chart type, the chart world, axis lengths, the refresh
// rectangle and the picture colours a data-sequence column takes from the chart's design.
#include "charts/ChartElement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/types/SchoellerChart.h"
#include "charts/types/StiffChart.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "objects/location/LogPictures.h"
#include "core/text/NumberText.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Checks the frame that a chart element computes around its chart, on one element whose chart type
// the tests switch. Margins and text distances come from CalcDraw or are set by hand, and the
// chart world, the axis lengths and the refresh rectangle are then derived from them, so a test
// has to fix the margins before it asks for the rest. Later fixtures add a series with picture
// points to check the colours taken from the design's areas. The last tests put frames, groups and
// the chart itself into a graphic to check calls that start there.
class ChartElementTest : public TChartTest {
 protected:
  ChartElementTest() : TChartTest("chartelem") {
    // With margins of 20 this size leaves a chart area from 20 to 1020, so one world unit of an XY
    // chart is 1000 device units.
    FChart->SetElementPosition(0, 0, 1040, 1040);
    // With labels and parameter titles off, the margins come down to their fixed parts; a test
    // that measures texts switches one of them on again.
    Template()->Labels()->SetDoDraw(false);
    Template()->Parameters()->SetDoDraw(false);
  }

  TGClass_GDChartTemplate* Template() const { return FChart->GDChartParams()->ChartTemplate(); }
  TGClass_GDChart& Chart() const { return *FChart->GDChart(); }
  TGClass_GDChartXY& XY() const { return *Chart().XYChart(); }
  void SetType(TCTO_DiagrammTyp AType) const { Chart().SetChartType(AType); }

  // Declared before the chart, so the message table is there while the chart is built and is
  // released after the chart is gone.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DrawGDChart> FChart = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
};

TEST_F(ChartElementTest, NewElementIsAChartElementOfIdent43) {
  EXPECT_EQ(FChart->Ident(), 43);
  EXPECT_EQ(FChart->GetUserClassName(), "Measurement value graphic");
  FChart->GetBasic()->SetElementName("Ca against Mg");
  // A name given to the element replaces the class text here, while GetObjName below still answers
  // with the class text.
  EXPECT_EQ(FChart->GetUserClassName(), "Ca against Mg");
  EXPECT_EQ(FChart->GetObjName(), "Measurement value graphic");
  EXPECT_EQ(FChart->TabList_GetInfoHint(),
            "This list contains no values, when the current graphic element is not linked to an object.");
  // The default tree node: the chart series of every type but the time line and the types with
  // one data source of their own.
  SetType(gdtXY);
  EXPECT_EQ(FChart->TreeViewUI_DefaultClass(), FChart->GDChartParams()->DrawSeries()->Series());
  SetType(gdtStiff);
  EXPECT_EQ(FChart->TreeViewUI_DefaultClass(), Chart().StiffChart());
  // The start values differ from the expected results, so the checks show that the call writes all
  // three.
  std::int32_t wide = 0, begin = 1, end = 1;
  EXPECT_TRUE(FChart->GetMinElWide(-1, wide, begin, end));
  EXPECT_EQ(wide, 400);
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, 0);
  EXPECT_NE(FChart->LEGEND_GetItems(), nullptr);
}

TEST_F(ChartElementTest, TypesWithoutRowsKeepTwentyAndTwenty) {
  for (const TCTO_DiagrammTyp type : {gdtUnknown, gdtSingleCharts, gdtRose, gdtCircle, gdtPiper}) {
    SCOPED_TRACE(int(type));
    SetType(type);
    // 5 and 77 are marks: the offsets have to be overwritten with 20, while the text distance has
    // to come through untouched for these types.
    FChart->FChartXOffset = FChart->FChartYOffset = 5;
    FChart->FXAxParamTextAbst = 77;
    FChart->CalcDraw(nullptr);
    EXPECT_EQ(FChart->FChartXOffset, 20);
    EXPECT_EQ(FChart->FChartYOffset, 20);
    EXPECT_EQ(FChart->FXAxParamTextAbst, 77);
  }
}

TEST_F(ChartElementTest, SchoellerAndStiffMarginsFromTheirScalesAndTitles) {
  // Labels stay off from the constructor, so the title is the one text that can widen the margins.
  Template()->Parameters()->SetDoDraw(true);
  auto& schoeller = *dynamic_cast<TGClass_GDChartSchoeller*>(Chart().SchoellerChart());
  schoeller.SetXAxisLabel("Ions");
  auto& stiff = *dynamic_cast<TGClass_GDChartStiff*>(Chart().StiffChart());
  stiff.GDChartAxisX()->GetChartParameter()->SetTitle("meq/l (Stiff)");
  const TWO_System page = TWO_System::CreatePage(FChart->GetGraphPageFX(), FChart->GetGraphPageFY());
  const TGClass_Font& font = *Template()->Parameters()->Font();
  // Both titles are set before the loop and differ, so a chart type that took the other one's
  // title would be measured against the wrong text.
  for (const auto& [type, title] : {std::pair{gdtSchoeller, "Ions"}, std::pair{gdtStiff, "meq/l (Stiff)"}}) {
    SCOPED_TRACE(int(type));
    SetType(type);
    FChart->CalcDraw(nullptr);
    std::int32_t width = 0, height = 0;
    font.GetMaxTextExtend(page, title, width, height);
    // With a height of zero the checks below would pass without the title having any effect.
    ASSERT_GT(height, 0);
    // No labels drawn: 20 + 20 and the title's height.
    EXPECT_EQ(FChart->FChartXOffset, 40 + height);
    EXPECT_EQ(FChart->FChartYOffset, 40 + height);
  }
}

TEST_F(ChartElementTest, XYMarginsFromTheAxisTexts) {
  SetType(gdtXY);
  // Nothing drawn: m = 20 + 20, every distance 20 + 20.
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->FChartXOffset, 40);
  EXPECT_EQ(FChart->FChartYOffset, 40);
  EXPECT_EQ(FChart->FXAxParamTextAbst, 40);
  EXPECT_EQ(FChart->FLYAxParamTextAbst, 40);
  EXPECT_EQ(FChart->FRYAxParamTextAbst, 40);

  // A wide from-text enters by its height only; the to-texts by width and height.
  TGClass_ValueAxisParams* x = XY().GetXAxis()->GetAxisParams();
  TGClass_ValueAxisParams* y = XY().GetYAxis()->GetAxisParams();
  // The range runs downward, from 123456789 to 1. That does no harm here, because the margins
  // depend on the texts of the two ends and not on their order.
  x->SetUserVon(123456789);
  x->SetUserBis(1);
  y->SetUserVon(0);
  y->SetUserBis(100);
  // The axes get different decimals, so a text formatted with the other axis's setting would have
  // another width.
  x->SetDecimals(2);
  y->SetDecimals(1);
  Template()->Labels()->SetDoDraw(true);
  FChart->CalcDraw(nullptr);
  const TWO_System page = TWO_System::CreatePage(FChart->GetGraphPageFX(), FChart->GetGraphPageFY());
  const TGClass_Font& font = *Template()->Labels()->Font();
  std::int32_t fromWidth = 0, fromHeight = 0, xToWidth = 0, xToHeight = 0, yToWidth = 0, yToHeight = 0;
  font.GetTextExtend(page, FloatToStrFixedLocal(123456789, 2), fromWidth, fromHeight);
  font.GetTextExtend(page, FloatToStrFixedLocal(1, 2), xToWidth, xToHeight);
  font.GetTextExtend(page, FloatToStrFixedLocal(100, 1), yToWidth, yToHeight);
  // The from-text has to be the widest of these extents; otherwise a margin that wrongly took its
  // width could give the same result.
  ASSERT_GT(fromWidth, std::max({xToWidth, yToWidth, fromHeight}));
  // The largest extent among both axes' texts sets one common margin for x and y, so a wide y
  // label also moves the chart along the other direction.
  const std::int32_t m = std::max({fromHeight, xToWidth, xToHeight, yToWidth, yToHeight}) + 10 + 20 + 20;
  EXPECT_EQ(FChart->FChartXOffset, m);
  EXPECT_EQ(FChart->FChartYOffset, m);
  // A text distance looks at its own axis alone: the x axis counts the height of its to-text, and
  // both y distances count the width of the y axis's to-text.
  EXPECT_EQ(FChart->FXAxParamTextAbst, 20 + xToHeight + 10 + 20);
  EXPECT_EQ(FChart->FLYAxParamTextAbst, 20 + yToWidth + 10 + 20);
  EXPECT_EQ(FChart->FRYAxParamTextAbst, 20 + yToWidth + 10 + 20);

  // Fixed grid: no margins, the distances still computed.
  XY().SetFixedGrid(true);
  FChart->CalcDraw(nullptr);
  // The labels are still switched on, so the zero margins come from the fixed grid and not from
  // missing texts.
  EXPECT_EQ(FChart->FChartXOffset, 0);
  EXPECT_EQ(FChart->FChartYOffset, 0);
  EXPECT_EQ(FChart->FXAxParamTextAbst, 20 + xToHeight + 10 + 20);
}

TEST_F(ChartElementTest, ChartWorldPerType) {
  // The margins are set by hand and CalcDraw is not called, so the world depends on nothing but
  // these numbers and the chart type.
  FChart->FChartXOffset = FChart->FChartYOffset = 20;
  SetType(gdtUnknown);
  EXPECT_EQ(FChart->CreateChartWorld(), nullptr);

  // The square chart area 20..1020 narrowed to 0.866 of its width, centred.
  SetType(gdtTri);
  std::unique_ptr<TWO_System> world = FChart->CreateChartWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->ConWX(0), 20);
  EXPECT_EQ(world->ConWX(1), 1020);
  // Of the 1000 units of height the triangle uses 866. The other 134 are split into 67 above and
  // 67 below, which the next check compares; the tolerance of 1 allows for rounding to whole
  // device units.
  EXPECT_NEAR(world->ConWY(0) - world->ConWY(0.866), 866, 1);
  EXPECT_NEAR(world->ConWY(0.866) - 20, 1020 - world->ConWY(0), 1);

  // An XY chart fills the chart area; y grows upward in the world.
  SetType(gdtXY);
  world = FChart->CreateChartWorld();
  EXPECT_EQ(world->ConWX(0), 20);
  EXPECT_EQ(world->ConWX(1), 1020);
  EXPECT_EQ(world->ConWY(1), 20);
  EXPECT_EQ(world->ConWY(0), 1020);

  // A time line's top margin is its own.
  SetType(gdtTimeLine);
  FChart->FTimeLineYTopYOffset = 120;
  world = FChart->CreateChartWorld();
  // The top is at the time line's own offset of 120, while the bottom still follows the common
  // margin: 1040 - 20 = 1020.
  EXPECT_EQ(world->ConWY(1), 120);
  EXPECT_EQ(world->ConWY(0), 1020);

  // Circle: the square world -1..1 on the square area.
  SetType(gdtCircle);
  world = FChart->CreateChartWorld();
  // The world is two units wide here, so one unit covers 500 device units instead of 1000.
  EXPECT_EQ(world->ConWX(-1), 20);
  EXPECT_EQ(world->ConWX(1), 1020);
}

TEST_F(ChartElementTest, AxisLengthsReportTheNeededSizeAndKeepTheElement) {
  struct TCase {
    TCTO_DiagrammTyp Type;
    bool CanChange;
  };
  for (const TCase c : {TCase{gdtXY, true}, TCase{gdtTimeLine, true}, TCase{gdtTri, false}, TCase{gdtPiper, false},
                        TCase{gdtSingleCharts, false}, TCase{gdtUnknown, false}}) {
    SetType(c.Type);
    EXPECT_EQ(FChart->POSITION_CanChangeAxisLength(), c.CanChange) << int(c.Type);
  }
  // Three different margins, so that a length computed with the wrong one shows.
  FChart->FChartXOffset = 30;
  FChart->FChartYOffset = 40;
  FChart->FTimeLineYTopYOffset = 15;
  std::int32_t xLength = 0, yLength = 0;
  SetType(gdtXY);
  FChart->POSITION_GetAxisLenghts(xLength, yLength);
  // The margin counts on both sides: 1040 - 2 * 30 = 980 for x and 1040 - 2 * 40 = 960 for y.
  EXPECT_EQ(xLength, 1040 - 60);
  EXPECT_EQ(yLength, 1040 - 80);
  SetType(gdtTimeLine);
  FChart->POSITION_GetAxisLenghts(xLength, yLength);
  // The time line has the common margin at the bottom and its own at the top, so y is 1040 - 40 -
  // 15 = 985.
  EXPECT_EQ(yLength, 1040 - 40 - 15);
  // Neither the width nor the height of the element follows the lengths asked for.
  FChart->POSITION_SetAxisLenghts(2000, 3000);
  EXPECT_EQ(FChart->XWide(), 1040);
  EXPECT_EQ(FChart->YWide(), 1040);
}

TEST_F(ChartElementTest, RefreshRectangleTakesTheDesign) {
  SetType(gdtXY);
  FChart->FChartXOffset = FChart->FChartYOffset = 20;
  // Taken while the design is empty, this is the rectangle that the later ones are compared with.
  const TRect32 base = FChart->CalculateScreenRefreshRectangle();
  TGClass_GDChartDesign& design = *FChart->GDChartParams()->ChartDesign();
  // A text at x 2 of the world (device 2020) adds its square of side 1000.
  TGClass_UserText* text = design.UserTexts()->AddUserText();
  text->SetRXPos(2);
  text->SetRYPos(0.5);
  TRect32 rect = FChart->CalculateScreenRefreshRectangle();
  // 20 + 2 * 1000 = 2020 is the text's place, and half the side of its square gives 2020 + 500 =
  // 2520. The square begins at 1520, so the left edge does not move.
  EXPECT_EQ(rect.right, 2520);
  EXPECT_EQ(rect.left, base.left);
  EXPECT_EQ(FChart->ScreenRefreshRectangle, rect);
  // The text stays in the design; with texts switched off it no longer counts, and the rectangle
  // shrinks back to the base.
  design.SetDrawTexts(false);
  EXPECT_EQ(FChart->CalculateScreenRefreshRectangle(), base);
  // A polyline below the chart adds the box of its points.
  TGClass_UserPolyLine* poly = design.UserPolyLines()->AddUserPolyLine();
  poly->PolyPoints()->AddPoint(0, 0, 0.5, -1, false);
  poly->PolyPoints()->AddPoint(0, 0, 0.6, -2, false);
  rect = FChart->CalculateScreenRefreshRectangle();
  // The lower of the two points decides: y -2 lies 2000 units below the chart's bottom at 1020,
  // and y -1 would reach just 2020.
  EXPECT_EQ(rect.bottom, 1020 + 2000);
  // Without a world (gdtUnknown) the base rectangle stays.
  SetType(gdtUnknown);
  // The polyline is still in the design, but without a chart world its points have no device
  // position.
  EXPECT_EQ(FChart->CalculateScreenRefreshRectangle(), base);
}

TEST_F(ChartElementTest, RefreshRectangleTakesTheTextsOfRegressionSeries) {
  SetType(gdtTimeLine);
  FChart->FChartXOffset = FChart->FChartYOffset = 20;
  const TRect32 base = FChart->CalculateScreenRefreshRectangle();
  auto& series = *dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*FChart->GDChartParams()->TimeLineDrawSeries()).GetSeries();
  auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
      *series.AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
  auto& texts = *dynamic_cast<TGClass_GDTimeLineRegression&>(*serie.GetRegression()).GetRegressionTextResults();
  TGClass_RegressionTextResult& text = texts.AddResult(rrtt_RSquare);
  // The position is right of and below the chart, so the rectangle can grow at these two edges
  // while left and top have to stay.
  text.SetRxPos(2);
  text.SetRyPos(-1);
  // Only a regression series counts.
  EXPECT_EQ(FChart->CalculateScreenRefreshRectangle(), base);
  // The result text has been there since before the last check; changing the type is what makes it
  // count.
  serie.SetSerieType(gdtlsRegression);
  const TRect32 rect = FChart->CalculateScreenRefreshRectangle();
  EXPECT_GT(rect.right, base.right);
  EXPECT_GT(rect.bottom, base.bottom);
  EXPECT_EQ(rect.left, base.left);
  EXPECT_EQ(rect.top, base.top);
}

// A data-sequence XY chart with one series whose picture table has the given points.
class ChartLegendColoursTest : public ChartElementTest {
 protected:
  ChartLegendColoursTest() {
    SetType(gdtXY);
    // Both axes take their values from a data sequence, which is what lets the series colour the
    // pictures; a later test changes one of these formulas to switch that off.
    XY().GetXAxis()->GetChartParameter()->SetFormula("$>DS:CA$");
    XY().GetYAxis()->GetChartParameter()->SetFormula("$>DS:MG$");
    FSerie = static_cast<TGClass_GDChartSerie*>(FChart->GDChartParams()->DrawSeries()->Series()->AddClassToCollection(
        TGClass_GDChartSerie::StaticVarnikClass()));
    // The field order matters, because AddPoint writes by index: 0 is X, 1 is Y and 3 is DEPTH.
    // LABEL stays empty.
    for (const char* name : {"X", "Y", "LABEL", "DEPTH"}) FSerie->Pictures()->GetFieldDefs()->AddField(name, "N", 20, 6);
    TGClass_UserPolyLines& polys = *FChart->GDChartParams()->ChartDesign()->UserPolyLines();
    FArea = polys.AddUserPolyLine();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{0.5, 0.0}, std::pair{0.5, 0.5}, std::pair{0.0, 0.5}})
      FArea->PolyPoints()->AddPoint(0, 0, x, y, false);
    FArea->SignOutLine()->SetSolidSingleColor(0x0000FF);
    // This polyline gets no points, so it encloses nothing and serves as the colour for points
    // outside the areas.
    FFallback = polys.AddUserPolyLine();
    FFallback->SignOutLine()->SetSolidSingleColor(0xFF0000);
  }

  void AddPoint(double X, double Y, double Depth) const {
    TGClass_Record* record = FSerie->Pictures()->AppendRecord();
    record->SetValueReal(0, X);
    record->SetValueReal(1, Y);
    record->SetValueReal(3, Depth);
  }

  // Reading the colour back from the polyline spares the tests from relying on how a colour is
  // stored in a sign.
  static std::uint32_t Colour(const TGClass_UserPolyLine* APoly) {
    return static_cast<std::uint32_t>(APoly->SignOutLine()->Sign()->GetMasterColor());
  }

  TGClass_GDChartSerie* FSerie = nullptr;
  TGClass_UserPolyLine* FArea = nullptr;
  TGClass_UserPolyLine* FFallback = nullptr;
};

TEST_F(ChartLegendColoursTest, TwoPicturesAtOneDepthFromAMultiObjectFrameTakeTheFirst) {
  // Depth 5 twice (two objects of the frame): the first object's point, in the area, decides.
  AddPoint(0.25, 0.25, 5);
  AddPoint(0.75, 0.75, 5);
  AddPoint(0.75, 0.75, 7);
  TSVO_DataSeqPics pictures;
  // The pictures have the depths 5, 7 and 9, while the series has points at 5 and 7 alone, so 9
  // finds no partner.
  for (const double depth : {5.0, 7.0, 9.0}) pictures.Insert(std::make_unique<TSVO_DataSeqPic>(0, depth, 1, true, "", 0));
  // With equal colours the checks could not tell the area from the fallback.
  ASSERT_NE(Colour(FArea), Colour(FFallback));
  FChart->CalculateLegend(0, &pictures);
  EXPECT_EQ(pictures.GetByLG(5)->PicColor, Colour(FArea));
  // Outside every area: the first polyline without points.
  EXPECT_EQ(pictures.GetByLG(7)->PicColor, Colour(FFallback));
  // No point of that depth: unchanged.
  EXPECT_EQ(pictures.GetByLG(9)->PicColor, SignColorWhite);
}

TEST_F(ChartLegendColoursTest, OnlyADataSequenceChartAndAnExistingSeriesColour) {
  AddPoint(0.25, 0.25, 5);
  TSVO_DataSeqPics pictures;
  pictures.Insert(std::make_unique<TSVO_DataSeqPic>(0, 5.0, 1, true, "", 0));
  // The chart has one series, at index 0, so index 1 names none and the picture keeps its white.
  FChart->CalculateLegend(1, &pictures);
  EXPECT_EQ(pictures.GetByLG(5)->PicColor, SignColorWhite);
  // Changing one axis is enough. The series exists and its point lies in the area, so the formula
  // is what prevents the colouring below.
  XY().GetYAxis()->GetChartParameter()->SetFormula("$WAS:MG$");
  FChart->CalculateLegend(0, &pictures);
  EXPECT_EQ(pictures.GetByLG(5)->PicColor, SignColorWhite);
  // A call without a picture list has to return without failing.
  FChart->CalculateLegend(0, nullptr);
}

TEST_F(ChartElementTest, BackgroundByTheTemplateAndNothingMoreForRoseAndUnknown) {
  struct TCase {
    TCTO_DiagrammTyp Type;
    bool Opaque;
    std::size_t Rectangles;
  };
  const TCase cases[] = {{gdtRose, true, 1},  {gdtRose, false, 0}, {gdtUnknown, true, 1},
                         {gdtUnknown, false, 0}, {gdtXY, true, 1}, {gdtPiper, false, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Type));
    SetType(c.Type);
    Template()->SetBackGroundOpaque(c.Opaque);
    FChart->SetExtention();
    TRecordingContext dc(2000, 2000);
    FChart->IntDrawToDevice(&dc, nullptr, TWO_System::CreatePage(2000, 2000), TGL_DrawOptions{});
    const std::vector<TFigure> figures = dc.Figures();
    // Rectangles are counted apart from other figures, because an XY chart also draws its axes and
    // a Piper chart its template.
    const auto rectangles = static_cast<std::size_t>(std::count_if(
        figures.begin(), figures.end(), [](const TFigure& F) { return F.Kind == TFigureKind::Rectangle; }));
    EXPECT_EQ(rectangles, c.Rectangles);
    // The XY chart draws its axes after the background, the Piper chart its template; the others
    // nothing more.
    if (c.Type != gdtXY && c.Type != gdtPiper) {
      EXPECT_EQ(figures.size(), c.Rectangles);
    }
  }
}

// A single-object frame whose connect step fails once the object is in its cache.
class TFailingConnectFrame : public TGClass_SObjectFrame {
 public:
  void DATA_ConnectAndCalcDrawElements() override {
    // Noted before the throw, so the test can tell a cache that was cleared from one that was
    // never filled.
    CacheCountAtFailure = ObjectsCache()->VarnikObjects()->Count();
    throw EVarnikError(1631, "connect failed");
  }
  // -1 means that the connect step was not reached.
  std::int32_t CacheCountAtFailure = -1;
};

template <class T>
T& AddTopLevel(TGClass_Graphic& AGraphic, std::unique_ptr<T> AElement) {
  // The reference is taken before the pointer is moved into the list, which owns the element from
  // then on.
  T& element = *AElement;
  // The element was created as a root, so its parent has to be set by hand before it goes into the
  // list.
  AElement->ParentVarnik = AGraphic.GraphicObjects();
  AGraphic.GraphicObjects()->Insert(std::move(AElement));
  return element;
}

TEST_F(ChartElementTest, DataSequenceSeriesClearTheFrameCacheAlsoWhenConnectingFails) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const auto object = TG_Varnik::CreateRoot<TGClass_VarnikObject>();
  // Without a single-object frame nothing is calculated.
  EXPECT_FALSE(graphic->DataSeq_CalculateSeries("DB", *object));
  TFailingConnectFrame& frame = AddTopLevel(*graphic, TG_Varnik::CreateRoot<TFailingConnectFrame>());
  ASSERT_EQ(frame.Ident(), GLOT_SObjectFrame);
  EXPECT_THROW(graphic->DataSeq_CalculateSeries("DB", *object), EVarnikError);
  // The object was in the cache when connecting failed, so the zero below shows clearing on the
  // way out of the exception.
  EXPECT_EQ(frame.CacheCountAtFailure, 1);
  EXPECT_EQ(frame.ObjectsCache()->VarnikObjects()->Count(), 0);
}

TEST_F(ChartElementTest, AreaClassificationAsksTheFirstGroupsFirstChart) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // A mark that tells an answer from no answer: it has to survive both a graphic without groups
  // and a group without a chart.
  std::string area = "unchanged";
  graphic->CALC_AreaClassification(area, *graphic);
  EXPECT_EQ(area, "unchanged");
  TGClass_GraphicGroup& group = AddTopLevel(*graphic, TG_Varnik::CreateRoot<TGClass_GraphicGroup>());
  graphic->CALC_AreaClassification(area, *graphic);
  EXPECT_EQ(area, "unchanged");
  // An XY chart classifies nothing: the answer is the empty text.
  SetType(gdtXY);
  FChart->ParentVarnik = group.GroupObjects();
  // The fixture's pointer is empty after this move, so from here on the chart can be reached
  // through the group alone.
  group.GroupObjects()->Insert(std::move(FChart));
  graphic->CALC_AreaClassification(area, *graphic);
  EXPECT_EQ(area, "");
}

}  // namespace
}  // namespace varnik
