// The demonstration cross-section on the executable started with "-demo": "DemoSection.vgf"
// through the layered boreholes B3, B1 and B2 and its layout "DemoSection", measured from the PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "service/host/DemoSectionLayout.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

class DemoSectionTest : public TDemoServiceTest<DemoSectionTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-section";
};

// The boreholes west to east as objects/records/DemoBoreholes.cpp makes them: easting,
// northing, ground level (m a.s.l.).
struct TSectionBorehole {
  std::string Name;
  double X, Y, GroundLevel;
};
const std::vector<TSectionBorehole> kBoreholes = {
    {"B3", 3512440.0, 5804455.75, 54.4}, {"B1", 3512530.0, 5804180.5, 51.7}, {"B2", 3512655.25, 5804330.0, 50.2}};

// Paper points of AMetres at 1:AScale.
double PaperPoints(double AMetres, double AScale) { return AMetres / AScale * 1000 * kPdfPointsPerMillimetre; }

double Centre(const TPdfWord& AWord) { return (AWord.Left + AWord.Right) / 2; }

const TPdfWord* FindWord(const TPdfPage& APage, const std::string& AText) {
  for (const TPdfWord& word : APage.Words)
    if (word.Text == AText) return &word;
  return nullptr;
}

TEST_F(DemoSectionTest, TheColumnsStandAtTheirDistancesAndElevationsWithTheirLayers) {
  ASSERT_FALSE(FToken.empty());
  const TAnswer pdf = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=DemoSection&ImageType=PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoSection.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1U);
  const TPdfPage& page = pages.front();
  EXPECT_NEAR(page.Width, 595.28, 1);
  EXPECT_NEAR(page.Height, 841.89, 1);
  EXPECT_EQ(WordsOutsideMargin(page, 5.0), "");
  EXPECT_EQ(OverlappingWords(page), "");

  // Each name "Borehole Bn" is centred over its column, 5 mm above its ground level.
  std::map<std::string, TPdfWord> names;
  for (std::size_t i = 0; i + 1 < page.Words.size(); ++i)
    if (page.Words[i].Text == "Borehole")
      names[page.Words[i + 1].Text] = {page.Words[i].Left, page.Words[i + 1].Text, page.Words[i].Top,
                                       page.Words[i + 1].Right, page.Words[i].Bottom};
  ASSERT_EQ(names.size(), 3U) << PdfPageText(file, 1);
  const TSectionBorehole& west = kBoreholes.front();
  double along = 0;
  for (std::size_t i = 1; i < kBoreholes.size(); ++i) {
    const TSectionBorehole& b = kBoreholes[i];
    SCOPED_TRACE(b.Name);
    along += std::hypot(b.X - kBoreholes[i - 1].X, b.Y - kBoreholes[i - 1].Y);
    const double distance = PaperPoints(along, kDemoSectionHorizontalScale);
    EXPECT_NEAR(Centre(names[b.Name]) - Centre(names[west.Name]), distance, 0.02 * distance);
    const double drop = PaperPoints(west.GroundLevel - b.GroundLevel, kDemoSectionVerticalScale);
    EXPECT_NEAR(names[b.Name].Top - names[west.Name].Top, drop, 0.02 * drop);
  }

  // The elevation axes: 48 m between the labels 54.0 and 6.0, on both sides.
  std::vector<const TPdfWord*> top, bottom;
  for (const TPdfWord& word : page.Words) {
    if (word.Text == "54.0") top.push_back(&word);
    if (word.Text == "6.0") bottom.push_back(&word);
  }
  ASSERT_EQ(top.size(), 2U);
  ASSERT_EQ(bottom.size(), 2U);
  const double height = PaperPoints(48, kDemoSectionVerticalScale);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(bottom[i]->Bottom - top[i]->Bottom, height, 0.02 * height);
  EXPECT_NE(FindWord(page, "a.s.l."), nullptr);

  // The distance axis: "0" to "500 m" (one label, centred) spans 500 m.
  const TPdfWord* zero = FindWord(page, "0");
  const TPdfWord* fiveHundred = FindWord(page, "500");
  ASSERT_TRUE(zero != nullptr && fiveHundred != nullptr);
  const TPdfWord* unit = fiveHundred + 1;
  ASSERT_EQ(unit->Text, "m");
  const double ruler = PaperPoints(500, kDemoSectionHorizontalScale);
  EXPECT_NEAR((fiveHundred->Left + unit->Right) / 2 - Centre(*zero), ruler, 0.02 * ruler);

  // Every layer's soil beside its column: B3 3 layers, B1 5, B2 9.
  std::map<std::string, int> soils;
  for (const TPdfWord& word : page.Words) ++soils[word.Text];
  const std::map<std::string, int> expected = {{"Topsoil", 3}, {"Sand", 4}, {"Gravel", 4}, {"Silt", 3}, {"Clay", 3}};
  for (const auto& [soil, count] : expected) EXPECT_EQ(soils[soil], count) << soil;

  // The title names both scales.
  const std::string text = PdfPageText(file, 1);
  EXPECT_NE(text.find("1:" + std::to_string(kDemoSectionHorizontalScale) + " along the line"), std::string::npos) << text;
  EXPECT_NE(text.find("1:" + std::to_string(kDemoSectionVerticalScale) + " in height"), std::string::npos) << text;

  const TAnswer png = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=DemoSection&ImageType=PNG");
  ASSERT_EQ(png.Status, 200) << png.Body;
  const auto [width, pixelHeight] = PngSize(png.Body);
  ASSERT_GT(width, 0U);
  EXPECT_NEAR(static_cast<double>(pixelHeight), width * 2970.0 / 2100.0, 1.0);
}

}  // namespace
}  // namespace varnik
