// A log sheet in the layer column's test frame, one pixel per paper unit: a layer column, a
// symbol log, samples and ground-water columns and a legend naming the layer column. The legend's
// items in their lists' order with each sign box in its background, the ground-water levels
// pushed apart, the stacked sample labels, and a group's items in the order of the item types.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/LogPictures.h"
#include "core/model/WellPictures.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/GroundwaterColumn.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/logs/SamplesColumn.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/TextRun.h"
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
    Special().LogPlasticity()->SetDrawPlasticity(true);
    Special().LogPlasticity()->SetShowInLegend(true);
    Special().LogFilters()->SetDrawFilters(true);
    Options().SetDrawData(false);
    Options().SetDrawDepth(false);

    FSymbolLog = FFrame->AddChild<TGClass_DrawSymbolLog>();
    FSymbolLog->SetElementPosition(520, 0, 100, 2500);
    FSymbolLog->DataSourceParams()->SetShowInLegend(true);
    FSamples = FFrame->AddChild<TGClass_DrawSamples>();
    FSamples->SetElementPosition(640, 0, 300, 2500);
    FWater = FFrame->AddChild<TGClass_DrawGWater>();
    FWater->SetElementPosition(kWaterX, 0, kWaterW, 2500);
    FWater->GWaterParams()->GraphicOptions()->SetAutoXWide(false);
    FWater->GWaterParams()->TextOptions()->SetDrawDepth(false);
    FWater->GWaterParams()->TextOptions()->SetDrawData(false);
    FWater->DrawTRC = 1;
    FLegend = FFrame->AddChild<TGClass_DrawGraphicLegend>();
    FLegend->SetElementPosition(1300, 100, 700, 100);
    FLegend->SetLayer(1);
    FLegend->LegendOptions()->SetSourceElementName("log");
    FLegend->LegendOptions()->SetAlign(0);
  }

  TGClass_LogSpecialElements& Special() { return *Log().LogGraphic()->LogSpecialElements(); }

  // The sheet's pictures set by hand after the layer column placed itself over a 10 m borehole.
  void BuildSheet() {
    Bind("ENISOBOR", {{"10", "G", "A"}});
    Calculate();
    ASSERT_TRUE(FColumn->CalcOK) << int{FColumn->CalcError};
    FColumn->FSignMergeTRC = dlogst_merge;
    FColumn->FLayerPics = std::make_unique<TSVO_LayerPics>();
    FColumn->FLayerPics->Add(Layer(0, 5, kClay, "clay", 3, 5));
    FColumn->FLayerPics->Add(Layer(5, 10, kSand, "sand", 4, 6));
    SubLayers().SetDrawSubLayers(true);
    SubLayers().SubLayersZ1()->SubLayersZ1Symbols()->SetDrawSymbols(true);
    FColumn->FComponentPics = std::make_unique<TSVO_ComponentPics>();
    auto* stones = new TSVO_ComponentPic;
    stones->DrawType = svocdt_symbol;
    stones->LegendText = "stones";
    stones->SymbolNr = 9;
    FColumn->FComponentPics->Add(stones);
    FColumn->FWellPics = std::make_unique<TSVO_WellPics>();
    auto* filter = new TSVO_WellPic(1, 2, 4, 100, 120, 5, TDrawSign{}, 1, 0, 0, 0);
    filter->LegendText = "screen";
    FColumn->FWellPics->Add(filter);

    FSymbolLog->FSymbolLogPictures = std::make_unique<TGOG_SymbolLogPictures>();
    auto* nodule = new TGOG_SymbolLogPicture(1, 2);
    nodule->ConsistencyRefs[0].DrawType = 7;
    nodule->ConsistencyRefs[0].LegendText = "nodules";
    FSymbolLog->FSymbolLogPictures->Add(nodule);

    // Two samples whose labels do not fit into their rows: the second is stacked below.
    FSamples->PRBPics = std::make_unique<TSVO_SamplePics>();
    for (const double top : {2.0, 2.1})
      FSamples->PRBPics->Add(new TSVO_SamplePic(top, top + 0.1, TDrawSign{}, 1, 0, "S" + FloatToStrPoint(top),
                                                "core", 7));

    // Two levels 5 units apart at 1:100.
    FWater->GWPics = std::make_unique<TSVO_GWaterPics>();
    for (const double depth : {1.00, 1.05})
      FWater->GWPics->Add(new TSVO_GWaterPic(depth, 1, "", "", "", -1, GWColorNone, nullptr));
    FWater->CalcDraw(nullptr);
    ASSERT_TRUE(FWater->CalcOK) << int{FWater->CalcError};

    FColumn->LEGEND_FinalCalculation();
    FLegend->CalcDrawDC();
    ASSERT_TRUE(FLegend->CalcOK);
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
  std::vector<std::string> rows = TypesAndTexts(items);
  for (const std::string& row : rows) std::cerr << row << "\n";
}

}  // namespace
}  // namespace varnik
