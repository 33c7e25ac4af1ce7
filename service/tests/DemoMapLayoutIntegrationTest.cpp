// The demonstration map layout on the executable started with "-demo": "DemoMapLayout" shows the
// map document "DemoMap" in its variable picture, the fields' fill inside the element, with the
// scale bar's label and the legend's layer names on the page.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "graphics/device/Bitmap.h"
#include "graphics/pictures/RasterDecoders.h"
#include "maps/web/DemoMap.h"
#include "service/host/DemoMapLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The layout's frame over "Borehole North 1": the frame's database holds the map document.
class DemoMapLayoutTest : public TDemoChartServiceTest<DemoMapLayoutTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-maplayout";
  static constexpr std::string_view kLayoutName = kDemoMapLayoutName;
};

TEST_F(DemoMapLayoutTest, ThePictureShowsTheFieldsFill) {
  ASSERT_FALSE(FToken.empty());
  ASSERT_FALSE(FObjectID.empty());
  const TAnswer png = Image("PNG");
  ASSERT_EQ(png.Status, 200) << png.Body << FService->Console();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(png.Body.data()), png.Body.size());
  const TBitmap pixels = DecodeRasterPicture(bytes, gifmt_png, "layout").Pixels->Converted(TPixelFormat::Argb32);
  ASSERT_GT(pixels.Width(), 0);
  // The fields' pale green (the same in either byte order) somewhere inside the picture, which
  // lies 200 of 2970 (and of 2100) inside the page.
  const std::int32_t left = pixels.Width() * 200 / 2970, right = pixels.Width() - left;
  const std::int32_t top = pixels.Height() * 200 / 2100, bottom = pixels.Height() - top;
  int filled = 0;
  for (std::int32_t y = top; y < bottom; y += 2)
    for (std::int32_t x = left; x < right; x += 2)
      filled += (pixels.Pixel(x, y) & 0xFFFFFF) == static_cast<std::uint32_t>(kDemoMapFieldFillColor);
  EXPECT_GT(filled, 100) << FService->Console();
}

TEST_F(DemoMapLayoutTest, TheScaleBarAndTheLegendStandOnThePage) {
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoMapLayout.pdf";
  PutFileText(file, pdf.Body);
  const std::string text = PdfPageText(file, 1);
  // The label: a rounded length and the map's units.
  EXPECT_NE(text.find(" m"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(kDemoMapFieldsLayer)), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(kDemoMapQueryLayer)), std::string::npos) << text;
}

}  // namespace
}  // namespace varnik
