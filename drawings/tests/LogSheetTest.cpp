// A log sheet in the layer column's test frame, one pixel per paper unit: a layer column, a
// symbol log, samples and ground-water columns and a legend naming the layer column. The legend's
// items in their lists' order with each sign box in its background, the ground-water levels
// pushed apart, the stacked sample labels, and a group's items in the order of the item types.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/location/LogPictures.h"
#include "drawings/logs/WellPictures.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/GroundwaterColumn.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/logs/SamplesColumn.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/elements/GroupElement.h"

namespace varnik {
namespace {

constexpr TColorRef kWhite = 0xFFFFFF;
constexpr TColorRef kClay = 0x0000C0, kSand = 0x00C000;
constexpr std::int32_t kWaterX = 960, kWaterW = 300;

TLegendSign LegendSign(std::int32_t AIndex, TColorRef ABackColor, std::string_view AText) {
  TLegendSign sign;
  sign.SignIndex1 = AIndex;
  sign.BackColor = static_cast<std::uint32_t>(ABackColor);
  sign.LegendText = std::string(AText);
  return sign;
}

// A layer of solid colour with a main and a sub legend sign and a consistency.
TSVO_LayerPic* Layer(double ATop, double ABottom, TColorRef AColour, std::string_view AName,
                     std::int32_t ASubSign, std::int32_t AConsistency) {
  TLayerSign fill;
  fill.MainSigns[0] = TCodeSignRef{0, 0, static_cast<std::uint32_t>(AColour), 0, 100, 0};
  fill.MainSignsC = 1;
  fill.MainLegendSigns[0] = LegendSign(0, AColour, AName);
  fill.MainLegendSignsC = 1;
  fill.SubLegendSigns[0] = LegendSign(ASubSign, kWhite, std::string(AName) + " sub");
  fill.SubLegendSignsC = 1;
  TConsistencyRefs consistency{};
  consistency[0].DrawType = AConsistency;
  consistency[0].LegendText = "consistency " + std::to_string(AConsistency);
  return new TSVO_LayerPic(ATop, ABottom, fill, consistency);
}

class LogSheetTest : public TLayerColumnTest {
 protected:
  LogSheetTest() : TLayerColumnTest("log-sheet") {
    FColumn->SetElementPosition(100, 0, 400, 2500);
    FColumn->SetElementName("LOG");
    Log().LogLayers()->MainLayers()->SetDrawColors(true);
    Options().SetDrawData(false);
    Options().SetDrawDepth(false);

    FSymbolLog = FFrame->AddChild<TGClass_DrawSymbolLog>();
    FSymbolLog->SetElementPosition(520, 0, 100, 2500);
    FSamples = FFrame->AddChild<TGClass_DrawSamples>();
    FSamples->SetElementPosition(640, 0, 300, 2500);
    FWater = FFrame->AddChild<TGClass_DrawGWater>();
    FWater->SetElementPosition(kWaterX, 0, kWaterW, 2500);
    FWater->GWaterParams()->GraphicOptions()->SetAutoXWide(false);
    FLegend = FFrame->AddChild<TGClass_DrawGraphicLegend>();
    FLegend->SetElementPosition(1300, 100, 700, 100);
    FLegend->SetLayer(1);
    FLegend->LegendOptions()->SetSourceElementName("log");
    FLegend->LegendOptions()->SetAlign(0);
  }

  // The columns' settings and pictures, set by hand: plasticity, filters and sub layers shown,
  // the side columns in the legend, the ground-water levels without texts.
  static void SetUpColumns(TGClass_DrawLog& AColumn, TGClass_DrawSymbolLog& ASymbolLog, TGClass_DrawSamples& ASamples,
                           TGClass_DrawGWater& AWater) {
    TGClass_LogSpecialElements& special = *AColumn.LogParams()->LogGraphic()->LogSpecialElements();
    special.LogPlasticity()->SetDrawPlasticity(true);
    special.LogPlasticity()->SetShowInLegend(true);
    special.LogFilters()->SetDrawFilters(true);
    ASymbolLog.DataSourceParams()->SetShowInLegend(true);
    AWater.GWaterParams()->TextOptions()->SetDrawDepth(false);
    AWater.GWaterParams()->TextOptions()->SetDrawData(false);
    AWater.DrawTRC = 1;
    AColumn.FSignMergeTRC = dlogst_merge;
    AColumn.FLayerPics = std::make_unique<TSVO_LayerPics>();
    AColumn.FLayerPics->Add(Layer(0, 5, kClay, "clay", 3, 5));
    AColumn.FLayerPics->Add(Layer(5, 10, kSand, "sand", 4, 6));
    TGClass_SubLayers& subLayers = *AColumn.LogParams()->LogLayers()->SubLayers();
    subLayers.SetDrawSubLayers(true);
    subLayers.SubLayersZ1()->SubLayersZ1Symbols()->SetDrawSymbols(true);
    AColumn.FComponentPics = std::make_unique<TSVO_ComponentPics>();
    auto* stones = new TSVO_ComponentPic;
    stones->DrawType = svocdt_symbol;
    stones->LegendText = "stones";
    stones->SymbolNr = 9;
    AColumn.FComponentPics->Add(stones);
    AColumn.FWellPics = std::make_unique<TSVO_WellPics>();
    auto* filter = new TSVO_WellPic(1, 2, 4, 100, 120, 5, TDrawSign{}, 1, 0, 0, 0);
    filter->LegendText = "screen";
    AColumn.FWellPics->Add(filter);

    ASymbolLog.FSymbolLogPictures = std::make_unique<TGOG_SymbolLogPictures>();
    auto* nodule = new TGOG_SymbolLogPicture(1, 2);
    nodule->ConsistencyRefs[0].DrawType = 7;
    nodule->ConsistencyRefs[0].LegendText = "nodules";
    ASymbolLog.FSymbolLogPictures->Add(nodule);

    // Two samples whose labels do not fit into their rows: the second is stacked below.
    ASamples.PRBPics = std::make_unique<TSVO_SamplePics>();
    for (const double top : {2.0, 2.1})
      ASamples.PRBPics->Add(new TSVO_SamplePic(top, top + 0.1, TDrawSign{}, 1, 0, "S" + FloatToStrPoint(top),
                                                "core", 7));

    // Two levels 5 units apart at 1:100.
    AWater.GWPics = std::make_unique<TSVO_GWaterPics>();
    for (const double depth : {1.00, 1.05})
      AWater.GWPics->Add(new TSVO_GWaterPic(depth, 1, "", "", "", -1, GWColorNone, nullptr));
  }

  // The sheet's pictures set by hand after the layer column placed itself over a 10 m borehole.
  void BuildSheet() {
    Bind("ENISOBOR", {{"10", "G", "A"}});
    Calculate();
    ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    SetUpColumns(*FColumn, *FSymbolLog, *FSamples, *FWater);
    FWater->CalcDraw(nullptr);
    ASSERT_TRUE(FWater->CalcOK) << int{FWater->CalcError};

    FColumn->LEGEND_FinalCalculation();
    FLegend->CalcDrawDC();
    ASSERT_TRUE(FLegend->CalcOK);
  }

  // The page as printed: vector signs draw their backgrounds.
  static TGL_DrawOptions Printed() {
    TGL_DrawOptions options;
    options.ClipRect = {0, 0, kPageWidth, kPageHeight};
    options.OutDest = GLDT_Printer;
    return options;
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  TGClass_DrawSymbolLog* FSymbolLog = nullptr;
  TGClass_DrawSamples* FSamples = nullptr;
  TGClass_DrawGWater* FWater = nullptr;
  TGClass_DrawGraphicLegend* FLegend = nullptr;
};

std::vector<std::string> TypesAndTexts(const TGClass_LegendItems& AItems) {
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < AItems.Count(); ++i)
    rows.push_back(std::to_string(AItems.Item(i)->ItemType()) + "|" + AItems.Item(i)->Text());
  return rows;
}

TEST_F(LogSheetTest, TheLegendShowsTheListsInOrderWithEachSignInItsBackground) {
  BuildSheet();
  const TGClass_LegendItems& items = *FLegend->RuntimeLegendItems();
  // Main signs, sub signs, component symbols, consistency, filters, ground water, samples.
  EXPECT_EQ(TypesAndTexts(items),
            (std::vector<std::string>{"1|clay", "1|sand", "2|clay sub", "2|sand sub", "6|stones", "3|consistency 5",
                                      "3|consistency 6", "3|nodules", "7|screen", "5|Grundwasserstand", "4|core"}));
  TRasterContext dc(kPageWidth, kPageHeight);
  FLegend->DrawToDevice(&dc, nullptr, FWorld, Printed());
  const std::int32_t X = FLegend->XPos(), Y = FLegend->YPos();
  // The main signs fill their boxes with their backgrounds; the merged sub signs keep only
  // their help sign, no background.
  const TColorRef expected[] = {kClay, kSand, kWhite, kWhite};
  for (std::int32_t i = 0; i < 4; ++i) {
    const TRect32 box = items.Item(i)->SymbolRect;
    SCOPED_TRACE("item " + std::to_string(i));
    for (const auto& [x, y] : {std::pair{box.left + 2, box.top + 2}, {(box.left + box.right) / 2, (box.top + box.bottom) / 2},
                               {box.right - 3, box.bottom - 3}})
      EXPECT_EQ(dc.Pixel(X + x, Y + y), expected[i]) << x << "," << y;
    EXPECT_EQ(dc.Pixel(X + box.left - 3, Y + box.top + 10), kWhite);
  }
  const TRect32 first = items.Item(0)->SymbolRect, second = items.Item(1)->SymbolRect;
  EXPECT_EQ(dc.Pixel(X + first.left + 10, Y + (first.bottom + second.top) / 2), kWhite);
}

TEST_F(LogSheetTest, CloseWaterLevelsAreDrawnATextHighApartAndTheSecondTickSlantsBack) {
  BuildSheet();
  TRasterContext dc(kPageWidth, kPageHeight);
  FWater->DrawToDevice(&dc, nullptr, FWorld, Printed());
  const std::int32_t gap = FWater->ATextHigh;
  ASSERT_GE(gap, 40);
  constexpr TColorRef kInk = 0x000000;
  const std::int32_t left = kWaterX + 50, beforeSlant = kWaterX + kWaterW - 25, onSlant = kWaterX + kWaterW - 15,
                     end = kWaterX + kWaterW - 5;
  // The first level at its depth, row 100: the whole tick.
  for (const std::int32_t x : {left, beforeSlant, onSlant, end}) EXPECT_EQ(dc.Pixel(x, 100), kInk) << x;
  // The second, 5 units lower, is drawn ATextHigh below the first; its tick slants back to row 105.
  EXPECT_EQ(dc.Pixel(left, 100 + gap), kInk);
  EXPECT_EQ(dc.Pixel(beforeSlant, 100 + gap), kInk);
  EXPECT_EQ(dc.Pixel(end, 105), kInk);
  EXPECT_EQ(dc.Pixel(end, 100 + gap), kWhite);
  EXPECT_EQ(dc.Pixel(left, 105), kWhite);
  std::int32_t slantRows = 0;
  for (std::int32_t y = 106; y < 100 + gap; ++y) slantRows += dc.Pixel(onSlant, y) == kInk ? 1 : 0;
  EXPECT_GT(slantRows, 0);
  for (std::int32_t y : {99, 101, 100 + gap - 1, 100 + gap + 1}) EXPECT_EQ(dc.Pixel(left, y), kWhite) << y;
}

TEST_F(LogSheetTest, CloseSamplesStackTheirLabels) {
  BuildSheet();
  TMeasuringContext measuring;
  FSamples->CalcDraw(&measuring);
  ASSERT_TRUE(FSamples->CalcOK) << int{FSamples->CalcError};
  TRasterContext dc(kPageWidth, kPageHeight);
  FSamples->DrawToDevice(&dc, nullptr, FWorld, Printed());
  const auto inked = [&dc](std::int32_t top, std::int32_t bottom) {
    std::int32_t count = 0;
    for (std::int32_t y = top; y < bottom; ++y)
      for (std::int32_t x = 680; x < 920; ++x) count += dc.Pixel(x, y) != kWhite ? 1 : 0;
    return count;
  };
  // The first label bottom-aligned on its sample's bottom (row 210); the second, whose own bottom
  // is row 220, stacked below it, and the bottom tick follows the label down to row 244.
  const std::int32_t width = 920 - 680, textHigh = FSamples->ScreenTextBlockHigh;
  ASSERT_GT(textHigh, 10);  // higher than a sample: the labels must stack
  EXPECT_EQ(inked(150, 210 - textHigh), 0);
  EXPECT_GT(inked(210 - textHigh, 210), 0);
  EXPECT_EQ(inked(210, 211), width);
  EXPECT_GT(inked(211, 210 + textHigh), 0);
  EXPECT_EQ(inked(210 + textHigh, 211 + textHigh), width);
  EXPECT_LT(inked(220, 221), width);
  EXPECT_EQ(inked(211 + textHigh, 300), 0);
}

TEST_F(LogSheetTest, AGroupHoldsItsChildrensItemsInTheOrderOfTheItemTypes) {
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  auto* group = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_GraphicGroup>(objects));
  TGClass_GraphicObjects* members = group->GroupObjects();
  // The side columns first: the group's order of the children must not decide the items' order.
  auto* water = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGWater>(members));
  auto* samples = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawSamples>(members));
  auto* symbolLog = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawSymbolLog>(members));
  auto* column = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawLog>(members));
  SetUpColumns(*column, *symbolLog, *samples, *water);
  column->LEGEND_FinalCalculation();
  group->LEGEND_FinalCalculation();
  const auto* items = dynamic_cast<const TGClass_LegendItems*>(group->LEGEND_GetItems());
  ASSERT_NE(items, nullptr);
  // Main and sub signs, components (none: no object in a plain group), consistency, filters,
  // samples, ground water; each type once, though the column holds copies of its siblings' items.
  EXPECT_EQ(TypesAndTexts(*items),
            (std::vector<std::string>{"1|clay", "1|sand", "2|clay sub", "2|sand sub", "3|consistency 5",
                                      "3|consistency 6", "3|nodules", "7|screen", "4|core", "5|Grundwasserstand"}));
}

}  // namespace
}  // namespace varnik
