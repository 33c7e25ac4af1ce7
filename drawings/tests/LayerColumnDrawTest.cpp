// Drawing the layer column's page inside the test frame: the golden pixels of solid layers, the
// pages of a long borehole, the export groups and blocks, the interbedding, sequence and
// mixed-rock bands, filters and the lines of the second pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawings/logs/WellPictures.h"
#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {
namespace {

constexpr TColorRef kWhite = 0xFFFFFF;
constexpr TColorRef kLayerColours[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0};

// A sign without pattern: the fill is its background alone.
TLayerSign SolidSign(TColorRef AColour) {
  TLayerSign sign;
  sign.MainSigns[0] = TCodeSignRef{0, 0, static_cast<std::uint32_t>(AColour), 0, 100, 0};
  sign.MainSignsC = 1;
  return sign;
}

// The names of a group's members that are groups, in order.
std::vector<std::string> GroupNames(const TGClass_GrfExpGroup& AGroup) {
  std::vector<std::string> names;
  const TGClass_GrfExpElements* elements = AGroup.Elements();
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(elements->CollectionItemClass(i)))
      names.push_back(group->GrfExpBaseInfo()->Name());
  }
  return names;
}

const TGClass_GrfExpGroup* MemberGroup(const TGClass_GrfExpGroup& AGroup, std::string_view AName) {
  const TGClass_GrfExpElements* elements = AGroup.Elements();
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(elements->CollectionItemClass(i));
    if (group != nullptr && group->GrfExpBaseInfo()->Name() == AName) return group;
  }
  return nullptr;
}

std::int32_t CountNamed(const std::vector<std::string>& ANames, std::string_view AName) {
  return static_cast<std::int32_t>(std::count(ANames.begin(), ANames.end(), AName));
}

// A layer picture set by hand.
struct THandLayer {
  double Top, Bottom;
  TSVO_LayerDrawType DrawType = svoldt_mainlayer;
  std::vector<std::int32_t> Shares = {};  // components, each with its share in percent
};

class LayerColumnDrawTest : public TLayerColumnTest {
 protected:
  LayerColumnDrawTest() : TLayerColumnTest("layer-column-draw") {
    TGClass_MainLayers& main = *Log().LogLayers()->MainLayers();
    main.SetDrawColors(true);
    main.LayerBorders()->Sides()->SetStyle(0);
    main.LayerBorders()->Boundaries()->SetStyle(0);
    Special().LogPlasticity()->SetDrawPlasticity(false);
    Special().LogLines()->SetDrawLines(false);
    Options().SetDrawData(false);
    Options().SetDrawDepth(false);
  }

  TGClass_LogSpecialElements& Special() { return *Log().LogGraphic()->LogSpecialElements(); }
  TGClass_MainLayers& Main() { return *Log().LogLayers()->MainLayers(); }
  std::int32_t X1() { return FColumn->XPos() + FColumn->BasePX(); }
  std::int32_t X2() { return FColumn->XPos() + FColumn->InnerRight; }

  // The object's layers calculated, each picture then filled with its solid colour.
  void CalculateSolid(const std::vector<std::vector<std::string>>& ALayers) {
    Bind("BOHRUNG", ALayers);
    Calculate();
    ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    for (std::int32_t i = 0; i < FColumn->PictCount(); ++i)
      FColumn->FLayerPics->At(i)->FillSign = SolidSign(kLayerColours[i % 5]);
  }

  // Pictures set by hand on one page of an object of AType, after its calculation placed the column.
  void SetHandPictures(std::string_view AType, const std::vector<THandLayer>& ALayers) {
    Bind(AType, {{"1", "G", "A"}});
    Calculate();
    ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    FColumn->FLayerPics = std::make_unique<TSVO_LayerPics>();
    std::int32_t colour = 0;
    for (const THandLayer& layer : ALayers) {
      auto* picture = new TSVO_LayerPic(layer.Top, layer.Bottom);
      picture->DrawType = layer.DrawType;
      picture->FillSign = SolidSign(kLayerColours[colour++ % 5]);
      for (const std::int32_t share : layer.Shares) {
        auto* component = new TSVO_ComponentPic;
        component->HG = layer.Top;
        component->LG = layer.Bottom;
        component->Anteil = share;
        component->FillSign = SolidSign(kLayerColours[colour++ % 5]);
        picture->SubPicsNeeded().Add(component);
      }
      FColumn->FLayerPics->Add(picture);
    }
    FPages.PageCount = 1;
    FPages.PagePictures = {{0, FColumn->PictCount() - 1}};
  }

  void SetPage(std::int32_t APage) { FGraphic->GraphicPage()->PageInformation.CurrentPage = APage; }

  TDisplayListPtr Recorded() {
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
    return dc.Finish();
  }
  // The page drawn into the export model: the element's block.
  const TGClass_GrfExpGroup& Exported() {
    FExport = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    FColumn->DrawToDevice(nullptr, FExport.get(), FWorld, TGL_DrawOptions{});
    EXPECT_EQ(FExport->Elements()->Count(), 1);
    const auto* block = dynamic_cast<const TGClass_GrfExpGroup*>(FExport->Elements()->CollectionItemClass(0));
    return block != nullptr ? *block : *FExport;
  }
  std::vector<std::string> BoreholeBlocks() {
    const TGClass_GrfExpGroup* log = MemberGroup(Exported(), "BoreholeLog");
    return log != nullptr ? GroupNames(*log) : std::vector<std::string>{"no BoreholeLog"};
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  std::unique_ptr<TGClass_GrfExpGroup> FExport;
};

// The horizontal and vertical lines recorded, as "x1,y1-x2,y2".
std::vector<std::string> LinesOf(const TDisplayList& AList) {
  std::vector<std::string> lines;
  for (const TPrimitive& p : AList.Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    if (figure == nullptr || figure->Kind != TFigureKind::Line || figure->Points.size() != 2) continue;
    lines.push_back(std::to_string(figure->Points[0].x) + "," + std::to_string(figure->Points[0].y) + "-" +
                    std::to_string(figure->Points[1].x) + "," + std::to_string(figure->Points[1].y));
  }
  return lines;
}

// ---- Golden pixels and pages ----

TEST_F(LayerColumnDrawTest, FiveSolidLayersFillExactlyTheirRows) {
  FColumn->SetElementPosition(100, 120, 1200, 2500);
  const std::vector<std::vector<std::string>> layers = {
      {"1.5", "G", "A"}, {"3.25", "S", "B"}, {"7", "U", "C"}, {"7.01", "G", "D"}, {"12.345", "S", "E"}};
  CalculateSolid(layers);
  const std::int32_t nullBase = FColumn->GetNullBaseLine();
  EXPECT_EQ(nullBase, 120);
  TRasterContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  const std::int32_t x1 = X1(), x2 = X2(), xc = (x1 + x2) / 2;
  double top = 0;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const double bottom = std::stod(layers[i][0]);
    const std::int32_t rowTop = nullBase + RoundHalfEvenInt32(top / 0.01);
    const std::int32_t rowBottom = nullBase + RoundHalfEvenInt32(bottom / 0.01);
    SCOPED_TRACE("layer " + std::to_string(i) + " rows " + std::to_string(rowTop) + ".." + std::to_string(rowBottom));
    for (const std::int32_t y : {rowTop, (rowTop + rowBottom) / 2, rowBottom - 1}) {
      for (const std::int32_t x : {x1, xc, x2 - 1}) EXPECT_EQ(dc.Pixel(x, y), kLayerColours[i]) << x << "," << y;
      EXPECT_EQ(dc.Pixel(x1 - 1, y), kWhite);
      EXPECT_EQ(dc.Pixel(x2 + 1, y), kWhite);
    }
    top = bottom;
  }
  EXPECT_EQ(dc.Pixel(xc, nullBase - 1), kWhite);
  EXPECT_EQ(dc.Pixel(xc, nullBase + 1234 + 1), kWhite);
}

TEST_F(LayerColumnDrawTest, ALongBoreholeGivesTwoPagesAndEachDrawsOnlyItsOwnLayers) {
  FColumn->SetElementPosition(100, 120, 1200, 2500);
  std::vector<std::vector<std::string>> layers;
  for (std::int32_t i = 1; i <= 9; ++i) layers.push_back({std::to_string(5 * i), "G", "L" + std::to_string(i)});
  CalculateSolid(layers);
  ASSERT_EQ(FColumn->CALC_GetPageCount(), 2);
  const double secondStart = FColumn->GetPageBeg(2);
  EXPECT_GT(secondStart, 0);
  const std::int32_t firstOnSecond = FPages.BeginPic(2);
  EXPECT_EQ(FColumn->PictHG(firstOnSecond), secondStart);

  SetPage(2);
  const std::vector<std::string> blocks = BoreholeBlocks();
  ASSERT_EQ(static_cast<std::int32_t>(blocks.size()), 9 - firstOnSecond);
  EXPECT_EQ(blocks.front(), "MAINLAYER1");
  // The page's first layer starts at the null base; the layer ending at the page's start is absent.
  TRasterContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  const std::int32_t nullBase = FColumn->GetNullBaseLine(), xc = (X1() + X2()) / 2;
  EXPECT_EQ(dc.Pixel(xc, nullBase), kLayerColours[firstOnSecond % 5]);
  EXPECT_EQ(dc.Pixel(xc, nullBase - 1), kWhite);

  // With fixed breaks of 20 m every picture is clipped to the page: 15-20 m ends at the start of page 2.
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 20;
  EXPECT_EQ(FColumn->GetPageBeg(2), 20);
  EXPECT_EQ(BoreholeBlocks(), (std::vector<std::string>{"MAINLAYER1", "MAINLAYER2", "MAINLAYER3", "MAINLAYER4"}));
  SetPage(1);
}

TEST_F(LayerColumnDrawTest, TheExportHoldsTheGroupsAndNumberedBlocksInOrder) {
  Special().LogPlasticity()->SetDrawPlasticity(true);
  CalculateSolid({{"2", "G", "A"}, {"5", "S", "B"}, {"9", "U", "C"}});
  const TGClass_GrfExpGroup& element = Exported();
  EXPECT_EQ(GroupNames(element), (std::vector<std::string>{"BoreholeLog", "Plasticity"}));
  const TGClass_GrfExpGroup* log = MemberGroup(element, "BoreholeLog");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(GroupNames(*log), (std::vector<std::string>{"MAINLAYER1", "MAINLAYER2", "MAINLAYER3"}));
  const TGClass_GrfExpPoints* points = log->GrfExpBaseInfo()->Points();
  EXPECT_EQ(points->GetPointValue(0), X1());
  EXPECT_EQ(points->GetPointValue(2), X2());
  // Without plasticity only the borehole group.
  Special().LogPlasticity()->SetDrawPlasticity(false);
  EXPECT_EQ(GroupNames(Exported()), (std::vector<std::string>{"BoreholeLog"}));
}

TEST_F(LayerColumnDrawTest, PlaceholdersTellWhyNothingIsShown) {
  // Without an object the blue mark, none when the destination asks for no marks.
  EXPECT_EQ(Recorded()->Primitives().empty(), false);
  TGL_DrawOptions quiet;
  quiet.NoDataScreen = false;
  TRecordingContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, quiet);
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
  // A calculated column draws no mark; an image log draws nothing until its pages are built.
  CalculateSolid({{"2", "G", "A"}});
  Log().LogDataSource()->SetDataSource(">DOC");
  EXPECT_TRUE(Recorded()->Primitives().empty());
}

// ---- Interbedding, sequence and mixed rock ----

TEST_F(LayerColumnDrawTest, InterbeddingBlocksByMinBlockHeight) {
  SubLayers().SetDrawSubLayers(true);
  TGClass_SubLayersVUDEROParams& params = *SubLayers().SubLayersVUDERO()->SubLayersVUDEROParams();
  struct TCase {
    double Bottom;  // metres: at 1:100 a paper height of 100 per metre
    std::uint16_t MinBlockHeight;
    std::int32_t Blocks;
  };
  const TCase cases[] = {{0.35, 10, 3}, {0.36, 10, 4}, {0.05, 10, 1}, {0.35, 0, 1}, {1, 100, 1}, {1, 40, 2}, {1, 39, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Bottom) + " / " + std::to_string(c.MinBlockHeight));
    params.SetMinBlockHeight(c.MinBlockHeight);
    SetHandPictures("BOVUDERO", {{0, c.Bottom, svoldt_interbedding, {60, 40}}});
    const std::vector<std::string> blocks = BoreholeBlocks();
    EXPECT_EQ(CountNamed(blocks, "SUBLAYER"), 2 * c.Blocks);
    EXPECT_EQ(CountNamed(blocks, "MAINLAYER1"), 1);
  }
  // VUDERO bands only with DrawSubLayers.
  SubLayers().SetDrawSubLayers(false);
  SetHandPictures("BOVUDERO", {{0, 0.36, svoldt_interbedding, {60, 40}}});
  EXPECT_EQ(CountNamed(BoreholeBlocks(), "SUBLAYER"), 0);
}

TEST_F(LayerColumnDrawTest, G1BandsAreDrawnWithoutDrawSubLayers) {
  SubLayers().SetDrawSubLayers(false);
  SubLayers().SubLayersG1()->SubLayersG1Interbedding()->SubLayersG1InterbeddingParams()->SetMinBlockHeight(10);
  SetHandPictures("G1BORLOG", {{0, 0.36, svoldt_interbedding, {50, 50}}});
  EXPECT_EQ(CountNamed(BoreholeBlocks(), "SUBLAYER"), 8);
}

TEST_F(LayerColumnDrawTest, ADeepInterbeddedLayerAtOneToOneRecordsOnlyThePagesBlocks) {
  SubLayers().SetDrawSubLayers(true);
  SubLayers().SubLayersVUDERO()->SubLayersVUDEROParams()->SetMinBlockHeight(10);
  // 1:1 is 0.0001 m per paper unit: 100 km are 10^9 units, 10^8 blocks, which visited one by one
  // would take minutes; fixed pages of 0.2 m.
  Scale().ScaleValue = 1;
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 0.2;
  SetHandPictures("BOVUDERO", {{0, 100000, svoldt_interbedding, {50, 50}}});
  FPages.PageCount = 5000;
  SetPage(3);
  // 2000 paper units of the page hold 200 blocks, one more begun at each edge.
  const std::int32_t bands = CountNamed(BoreholeBlocks(), "SUBLAYER");
  EXPECT_GE(bands, 400);
  EXPECT_LE(bands, 404);
  SetPage(1);
}

TEST_F(LayerColumnDrawTest, BandsSnapToTheLayerEdgesAndGetSeparators) {
  SubLayers().SetDrawSubLayers(true);
  TGClass_SubLayersVUDEROLines& lines = *SubLayers().SubLayersVUDERO()->SubLayersVUDEROLines();
  lines.Wechselfolge()->SetStyle(1);
  lines.Abfolge()->SetStyle(1);
  SubLayers().SubLayersVUDERO()->SubLayersVUDEROParams()->SetMinBlockHeight(0);
  struct TCase {
    const char* Name;
    TSVO_LayerDrawType Type;
    std::vector<std::int32_t> Shares;
    std::vector<std::int32_t> SeparatorRows;  // relative to the layer's top row
  };
  // The layer is 100 paper units high: a share of 4 ends 4 below the top and snaps to it.
  const TCase cases[] = {
      {"sequence 30/70", svoldt_sequence, {30, 70}, {30}},
      {"sequence, a sliver of 4 at the top snaps away", svoldt_sequence, {96, 4}, {96}},
      {"sequence of three", svoldt_sequence, {20, 30, 50}, {20, 50}},
      {"one interbedding block", svoldt_interbedding, {40, 60}, {40}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetHandPictures("BOVUDERO", {{0, 1, c.Type, c.Shares}});
    const TDisplayListPtr list = Recorded();
    std::vector<std::string> expected;
    const std::int32_t top = FColumn->GetNullBaseLine();
    for (const std::int32_t row : c.SeparatorRows)
      expected.push_back(std::to_string(X1()) + "," + std::to_string(top + row) + "-" + std::to_string(X2()) + "," +
                         std::to_string(top + row));
    EXPECT_EQ(LinesOf(*list), expected);
  }
  // A first band of share 4: its end snaps... the second band starts 4 below the top and snaps up.
  SetHandPictures("BOVUDERO", {{0, 1, svoldt_sequence, {4, 96}}});
  EXPECT_TRUE(LinesOf(*Recorded()).empty());
}

TEST_F(LayerColumnDrawTest, MixedRockStripsRoundHalvesToEvenAndEndAtTheRightEdge) {
  SubLayers().SetDrawSubLayers(true);
  SubLayers().SubLayersVUDERO()->SubLayersVUDEROLines()->Mischgestein()->SetStyle(1);
  Log().LogLayers()->SetLogWidth(101);
  SetHandPictures("BOVUDERO", {{0, 1, svoldt_merge, {50, 50}}});
  ASSERT_EQ(X2() - X1(), 101);
  // 101 × 50 % = 50.5 becomes 50: one separator at X1 + 50 over the layer.
  const std::int32_t top = FColumn->GetNullBaseLine();
  EXPECT_EQ(LinesOf(*Recorded()),
            (std::vector<std::string>{std::to_string(X1() + 50) + "," + std::to_string(top) + "-" +
                                      std::to_string(X1() + 50) + "," + std::to_string(top + 100)}));
  TRasterContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  EXPECT_EQ(dc.Pixel(X1() + 10, top + 50), kLayerColours[1]);
  EXPECT_EQ(dc.Pixel(X2() - 1, top + 50), kLayerColours[2]);
}

// ---- Component areas ----

TEST_F(LayerColumnDrawTest, ComponentAreasFillTheColumnMovedByTheirOffset) {
  TGClass_SubLayersZ1Layers& areas = *SubLayers().SubLayersZ1()->SubLayersZ1Layers();
  areas.SetDrawLayers(true);
  areas.SetXOffset(30);
  SetHandPictures("ABDBSEP3", {{0, 10}});
  FColumn->FComponentPics = std::make_unique<TSVO_ComponentPics>();
  struct TPart {
    TSVO_ComponentDrawType Type;
    double Top, Bottom;
  };
  for (const TPart& part : {TPart{svocdt_layer, 1, 2}, TPart{svocdt_symbol, 3, 4}, TPart{svocdt_layer, 5, 7}}) {
    auto* component = new TSVO_ComponentPic;
    component->DrawType = part.Type;
    component->HG = part.Top;
    component->LG = part.Bottom;
    component->Mitte = (part.Top + part.Bottom) / 2;
    component->FillSign = SolidSign(0x102030);
    FColumn->FComponentPics->Add(component);
  }
  struct TCase {
    bool DrawSubLayers, DrawAreas;
    std::int32_t Areas;
  };
  for (const TCase c : {TCase{true, true, 2}, TCase{false, true, 0}, TCase{true, false, 0}}) {
    SubLayers().SetDrawSubLayers(c.DrawSubLayers);
    areas.SetDrawLayers(c.DrawAreas);
    const TGClass_GrfExpGroup* log = MemberGroup(Exported(), "BoreholeLog");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(CountNamed(GroupNames(*log), "SUBLAYER"), c.Areas) << c.DrawSubLayers << c.DrawAreas;
    if (c.Areas == 0) continue;
    const TGClass_GrfExpPoints* points = MemberGroup(*log, "SUBLAYER")->GrfExpBaseInfo()->Points();
    const std::int32_t top = FColumn->GetNullBaseLine();
    EXPECT_EQ(points->GetPointValue(0), X1() + 30);
    EXPECT_EQ(points->GetPointValue(1), top + 100);
    EXPECT_EQ(points->GetPointValue(2), X2() + 30);
    EXPECT_EQ(points->GetPointValue(3), top + 200);
  }
}

// ---- Filters and the second pass ----

TEST_F(LayerColumnDrawTest, FiltersFillACentredFifthOfTheColumn) {
  Special().LogFilters()->SetDrawFilters(true);
  Log().LogLayers()->SetLogWidth(103);
  SetHandPictures("BOHRUNG", {{0, 10}});
  FColumn->FWellPics = std::make_unique<TSVO_WellPics>();
  TDrawSign sign{};
  sign.BackColor = 0x123456;
  for (const double top : {2.0, 6.0})
    FColumn->FWellPics->Add(new TSVO_WellPic(1, top, top + 1, 0, 0, 0, sign, 0, 0, 1, 0));
  const std::vector<std::string> blocks = BoreholeBlocks();
  EXPECT_EQ(blocks, (std::vector<std::string>{"MAINLAYER1", "FILTER1", "FILTER2"}));
  const TGClass_GrfExpGroup* filter = MemberGroup(*MemberGroup(Exported(), "BoreholeLog"), "FILTER1");
  ASSERT_NE(filter, nullptr);
  // 103 wide: a strip of 20, 41 from either edge.
  const TGClass_GrfExpPoints* points = filter->GrfExpBaseInfo()->Points();
  EXPECT_EQ(points->GetPointValue(0), X1() + 41);
  EXPECT_EQ(points->GetPointValue(2), X2() - 41);
  Special().LogFilters()->SetDrawFilters(false);
  EXPECT_EQ(BoreholeBlocks(), (std::vector<std::string>{"MAINLAYER1"}));
}

TEST_F(LayerColumnDrawTest, TheBottomLineOnlyWhereTheLogEndsWithItsTable) {
  Special().LogLines()->SetDrawLines(true);
  Special().LogLines()->CenterLine()->SetStyle(0);
  Special().LogLines()->BottomLine()->SetStyle(1);
  CalculateSolid({{"2", "G", "A"}, {"5", "S", "B"}});
  const std::string bottom = std::to_string(X1()) + "," + std::to_string(FColumn->GetNullBaseLine() + 500) + "-" +
                             std::to_string(X2()) + "," + std::to_string(FColumn->GetNullBaseLine() + 500);
  std::vector<std::string> lines = LinesOf(*Recorded());
  EXPECT_EQ(CountNamed(lines, bottom), 1);
  // A range ending above the borehole's last depth cuts the log: no bottom line.
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 0;
  Scale().RangeToValue = 4;
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  EXPECT_EQ(FColumn->GetMaxTiefe(), 4);
  EXPECT_EQ(LinesOf(*Recorded()).size(), 0u);
}

TEST_F(LayerColumnDrawTest, BordersComeAgainOnlyAfterABand) {
  Main().LayerBorders()->Sides()->SetStyle(1);
  Main().LayerBorders()->Boundaries()->SetStyle(1);
  SubLayers().SetDrawSubLayers(true);
  SubLayers().SubLayersVUDERO()->SubLayersVUDEROParams()->SetMinBlockHeight(0);
  SubLayers().SubLayersVUDERO()->SubLayersVUDEROLines()->Abfolge()->SetStyle(0);
  // Two plain layers: the fills draw their own borders, the second pass none.
  SetHandPictures("BOVUDERO", {{0, 1}, {1, 2}});
  const std::size_t plain = LinesOf(*Recorded()).size();
  // One band in the second layer: every layer of the page gets its four border lines again.
  SetHandPictures("BOVUDERO", {{0, 1}, {1, 2, svoldt_sequence, {50, 50}}});
  const std::size_t banded = LinesOf(*Recorded()).size();
  EXPECT_GE(banded, plain + 2 * 4);
  // Not for the first main sign's percentages.
  Main().LayerSign()->SetSignType(dlogst_firstmainprozent);
  SetHandPictures("BOVUDERO", {{0, 1}, {1, 2, svoldt_sequence, {50, 50}}});
  EXPECT_LT(LinesOf(*Recorded()).size(), banded);
}

}  // namespace
}  // namespace varnik
