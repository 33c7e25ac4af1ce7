// The layer column's image log inside the test frame: test JPEGs composed into the page image
// and drawn at their rows, the strip of the column's proportions, the header above page 1 or
// every page, the frame of a page without images, and the page cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/PictureLog.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/PictureLogTestSupport.h"
#include "graphics/device/RasterContext.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {
namespace {

constexpr std::int32_t kImageLeft = 1400, kImageTop = 300;

class LayerColumnImageLogTest : public TLayerColumnTest {
 protected:
  LayerColumnImageLogTest() : TLayerColumnTest("layer-column-image-log") {
    // The master breaks every 10 m: pages 0-10 and 10-20 m.
    // Room above the pages for the header.
    FColumn->SetElementPosition(100, kImageTop, 1200, 2500);
    Bind("BOHRUNG", {{"20", "G", "A"}});
    Scale().UserBreakValue = true;
    Scale().UserBreakByValue = 10;
    Calculate();
    FImage = FFrame->AddChild<TGClass_DrawLog>();
    FImage->SetElementPosition(kImageLeft, kImageTop, 100, 2000);
    FImage->LogParams()->LogDataSource()->SetDataSource(">DOC");
    Documents().SignOutLine()->OutLine()->SetColor(0x000000);
  }
  ~LayerColumnImageLogTest() override { SetPage(1); }

  TGClass_LogBoreholeDocuments& Documents() { return *FImage->LogParams()->LogBoreholeDocuments(); }
  TGClass_LogBoreholeDocumentsHeader& Header() { return *Documents().LogBoreholeDocumentsHeader(); }
  TADCPictureLogPages& Pages() { return FImage->FGraphicADCs->PictureLogPages; }
  TGClass_DocumentItem& AddImage(double ATop, double ABottom, std::int32_t AWidth,
                                 const std::vector<TColourBand>& ABands) {
    return AddLogImage(*FImage->FGraphicADCs->ADCList, ATop, ABottom, BandedJpeg(AWidth, ABands));
  }
  void CalculateImageLog() {
    TMeasuringContext dc;
    FImage->CalcDraw(&dc);
    ASSERT_TRUE(FImage->CalcOK);
  }
  void SetPage(std::int32_t APage) { FGraphic->GraphicPage()->PageInformation.CurrentPage = APage; }
  std::unique_ptr<TRasterContext> Drawn() {
    auto dc = std::make_unique<TRasterContext>(kPageWidth, kPageHeight);
    FImage->DrawToDevice(dc.get(), nullptr, FWorld, TGL_DrawOptions{});
    return dc;
  }
  std::int32_t PageTop() { return FImage->GetNullBaseLine(); }
  // A device colour (red in the low byte) near a band colour.
  static bool NearColourRef(TColorRef APixel, std::uint32_t AColour) {
    const std::uint32_t rgb = ((APixel & 0xFF) << 16) | (APixel & 0xFF00) | ((APixel >> 16) & 0xFF);
    return NearColour(rgb, AColour);
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  TGClass_DrawLog* FImage = nullptr;
};

// The Part's case: 0-5 m and 4-9 m on the page of 0-10 m, at one pixel per paper unit.
TEST_F(LayerColumnImageLogTest, TwoOverlappingImagesFillTheColumnsRows) {
  AddImage(0, 5, 100, {{500, kBandRed}});
  AddImage(4, 9, 100, {{100, kBandGreen}, {400, kBandBlue}});
  CalculateImageLog();
  ASSERT_EQ(FImage->GetPageBeg(1), 0);
  ASSERT_EQ(FImage->GetPageEnd(1), 10);
  const auto dc = Drawn();
  const std::int32_t top = PageTop();
  const struct {
    std::int32_t Row;
    std::uint32_t Colour;
  } rows[] = {{8, kBandRed}, {250, kBandRed}, {490, kBandRed}, {510, kBandBlue},
              {700, kBandBlue}, {890, kBandBlue}, {910, kBandWhite}, {990, kBandWhite}};
  for (const auto& row : rows)
    for (const std::int32_t x : {kImageLeft + 5, kImageLeft + 50, kImageLeft + 94})
      EXPECT_TRUE(NearColourRef(dc->Pixel(x, top + row.Row), row.Colour))
          << x << "," << row.Row << ": " << std::hex << dc->Pixel(x, top + row.Row);
  ASSERT_EQ(top, kImageTop);
  // The frame around the column.
  EXPECT_EQ(dc->Pixel(kImageLeft, top + 950), 0x000000u);
  EXPECT_EQ(dc->Pixel(kImageLeft + 50, top - 5), kBandWhite);
}

TEST_F(LayerColumnImageLogTest, OnePageImageServesEveryDrawingUntilTheNextCalculation) {
  AddImage(0, 5, 100, {{500, kBandRed}});
  CalculateImageLog();
  Drawn();
  ASSERT_EQ(Pages().Count(), 1);
  const IDocumentPreparedContent* composed = Pages().At(0)->PageImage.get();
  ASSERT_NE(composed, nullptr);
  Drawn();
  EXPECT_EQ(Pages().Count(), 1);
  EXPECT_EQ(Pages().At(0)->PageImage.get(), composed);
  // Page 2 is another entry; a calculation clears them all.
  SetPage(2);
  Drawn();
  EXPECT_EQ(Pages().Count(), 2);
  CalculateImageLog();
  EXPECT_EQ(Pages().Count(), 0);
}

TEST_F(LayerColumnImageLogTest, AnEmptyRangeGetsItsFrameOnly) {
  AddImage(0, 5, 100, {{500, kBandRed}});
  CalculateImageLog();
  SetPage(2);
  const auto dc = Drawn();
  ASSERT_EQ(Pages().Count(), 1);
  EXPECT_EQ(Pages().At(0)->PageImage, nullptr);
  const std::int32_t top = PageTop();
  EXPECT_EQ(dc->Pixel(kImageLeft, top + 500), 0x000000u);
  EXPECT_EQ(dc->Pixel(kImageLeft + 50, top + 500), kBandWhite);
}

TEST_F(LayerColumnImageLogTest, TheHeaderStandsAbovePageOneUnlessRepeated) {
  TGClass_DocumentItem& first = AddImage(0, 5, 100, {{100, kBandYellow}, {500, kBandRed}});
  first.ADC_PicLogInfo()->PixHeaderBottom = 100;
  first.ADC_PicLogInfo()->PixTop = 100;
  AddImage(10, 20, 100, {{1000, kBandBlue}});
  Header().SetDrawHeader(true);
  Header().SetRepeatHeader(false);
  const struct {
    bool Repeat;
    std::int32_t Page;
    bool Yellow;
  } cases[] = {{false, 1, true}, {false, 2, false}, {true, 2, true}};
  for (const auto& c : cases) {
    Header().SetRepeatHeader(c.Repeat);
    CalculateImageLog();
    SetPage(c.Page);
    const auto dc = Drawn();
    const std::int32_t top = FImage->GetNullBaseLine();
    // The strip's 100 rows at the page's scale of 100 rows a metre, right above the page.
    const TColorRef above = dc->Pixel(kImageLeft + 50, top - 50);
    EXPECT_EQ(NearColourRef(above, kBandYellow), c.Yellow) << c.Repeat << " page " << c.Page << std::hex << " " << above;
    EXPECT_EQ(dc->Pixel(kImageLeft + 50, top - 105), kBandWhite);
    ASSERT_NE(Pages().Header, nullptr);
  }
}

// The strip of the column's proportions: a column 200 wide and 1000 high over a page image of
// 500 x 4000 shows all 500 columns; a column 75 wide shows 300 of them from CutLeft on.
TEST_F(LayerColumnImageLogTest, TheStripFollowsTheColumnsProportionsAndCutLeft) {
  AddImage(0, 10, 500, {{4000, kBandGreen}});
  const struct {
    std::int32_t Width, CutLeft;
    std::int32_t DisplayWidth, NewLeft, MaxCutLeft;
  } cases[] = {{200, 400, 500, 0, 0}, {200, -20, 500, 0, 0}, {75, 400, 300, 200, 200}, {75, 120, 300, 120, 200},
               {75, -5, 300, 0, 200}};
  for (const auto& c : cases) {
    FImage->SetElementPosition(kImageLeft, kImageTop, c.Width, 2000);
    Documents().SetCutLeft(c.CutLeft);
    CalculateImageLog();
    Drawn();
    EXPECT_EQ(Documents().DisplayWidth, c.DisplayWidth) << c.Width << " " << c.CutLeft;
    EXPECT_EQ(Documents().NewLeft, c.NewLeft) << c.Width << " " << c.CutLeft;
    EXPECT_EQ(Documents().MaxCutLeft, c.MaxCutLeft) << c.Width << " " << c.CutLeft;
  }
}

TEST_F(LayerColumnImageLogTest, AHugePageComposesWithinTheRasterLimit) {
  // 40,000 columns and 9,000 rows a metre: the 10 m page would be 40,000 x 90,000 pixels.
  AddImage(0, 0.01, 40000, {{90, kBandGreen}});
  CalculateImageLog();
  Drawn();
  ASSERT_EQ(Pages().Count(), 1);
  const auto* page = dynamic_cast<TDocumentRasterPicture*>(Pages().At(0)->PageImage.get());
  ASSERT_NE(page, nullptr);
  EXPECT_LE(std::int64_t{page->Picture.Width()} * page->Picture.Height(), kMaxRasterPixels);
  EXPECT_EQ(page->Picture.Height(), 7500);
}

}  // namespace
}  // namespace varnik
