// The demonstration cross-section on the executable started with "-demo": "DemoSection.vgf" over
// the three northern boreholes and its layout "DemoSection", as PDF words and PNG size.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "service/host/DemoSectionLayout.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/DemoService.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

class DemoSectionTest : public TDemoServiceTest {
 protected:
  static void SetUpTestSuite() { StartDemoService("varnik-demo-section"); }
};

TEST_F(DemoSectionTest, TheBoreholesStandByDistanceAndElevation) {
  ASSERT_FALSE(FToken.empty());
  const TAnswer pdf = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=DemoSection&ImageType=PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoSection.pdf";
  PutFileText(file, pdf.Body);
  // Each long name "Borehole North n" as three words; its centre and top.
  std::map<std::string, TPdfWord> names;
  const std::vector<TPdfWord> boxes = PdfWords(file);
  for (std::size_t i = 0; i + 2 < boxes.size(); ++i) {
    if (boxes[i].Text != "Borehole" || boxes[i + 1].Text != "North") continue;
    names[boxes[i + 2].Text] = {boxes[i].Left, boxes[i + 2].Text, boxes[i].Top, boxes[i + 2].Right};
  }
  ASSERT_EQ(names.size(), 3U) << PdfPageText(file, 1);
  const auto centre = [&](const std::string& n) { return (names[n].Left + names[n].Right) / 2; };
  constexpr double kPageWidth = 595.28, kPageHeight = 841.89;
  // West to east: 3, 1, 2.
  EXPECT_LT(centre("3"), centre("1"));
  EXPECT_LT(centre("1"), centre("2"));
  const double first = centre("1") - centre("3"), second = centre("2") - centre("1");
  EXPECT_NEAR(second, first * 202.17 / 282.75, 0.02 * kPageWidth);
  // Tops follow the ground levels 55.1, 52.3 and 49.8 m.
  const double drop1 = names["1"].Top - names["3"].Top, drop2 = names["2"].Top - names["1"].Top;
  EXPECT_GT(drop1, 0);
  EXPECT_NEAR(drop2, drop1 * 2.5 / 2.8, 0.02 * kPageHeight);

  const TAnswer png = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=DemoSection&ImageType=PNG");
  ASSERT_EQ(png.Status, 200) << png.Body;
  const auto [width, height] = PngSize(png.Body);
  ASSERT_GT(width, 0U);
  EXPECT_NEAR(static_cast<double>(height), width * 2970.0 / 2100.0, 1.0);
}

}  // namespace
}  // namespace varnik
