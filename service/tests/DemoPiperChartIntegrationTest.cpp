// The demonstration Piper chart on the executable started with "-demo": "DemoPiper" over
// "Borehole North 1" as PDF (the eight compound titles, the six "50%" marks and the legend's caption,
// every text inside a printer's margin) and as PNG (the
// samples' symbols in the cation triangle left and the anion triangle right of the centre line).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "service/host/DemoPiperLayout.h"
#include "service/host/DemoXYLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using P = TDemoPiperPlaces;

// What PIL finds of the symbol colour: the counts of its pixels left and right of the element's
// vertical centre line (given in paper units).
std::string SymbolSides(const fs::path& AFile) {
  const std::int32_t colour = kDemoPiperSymbolColour;
  const std::string rgb = std::to_string(colour & 0xFF) + "," + std::to_string(colour >> 8 & 0xFF) + "," +
                          std::to_string(colour >> 16 & 0xFF);
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "w, h = im.size\n"
      "centre = float(sys.argv[2]) * w / 2100.0\n"
      "want = [int(v) for v in '" + rgb + "'.split(',')]\n"
      "px = im.load()\n"
      "left = right = 0\n"
      "for y in range(h):\n"
      "  for x in range(w):\n"
      "    if all(abs(c - d) <= 8 for c, d in zip(px[x, y], want)):\n"
      "      if x < centre: left += 1\n"
      "      else: right += 1\n"
      "print(left, right)\n";
  return PythonOutput(script, AFile, " " + FloatToStrPoint(P::ChartX + P::ChartW / 2.0));
}

class DemoPiperChartTest : public TDemoChartServiceTest<DemoPiperChartTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-piper";
  static constexpr std::string_view kLayoutName = kDemoPiperLayoutName;
};

TEST_F(DemoPiperChartTest, TheTemplateShowsItsTitlesAndMarks) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoPiper.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfWord> words = PdfWords(file);
  const auto count = [&](std::string_view AText) {
    return std::count_if(words.begin(), words.end(), [&](const TPdfWord& AWord) { return AWord.Text == AText; });
  };
  for (const char* title : {"Na+K", "HCO3", "Ca+Fe", "Cl", "Mg", "SO4+NO3", "Cl+SO4+NO3", "Ca+Mg+Fe"})
    EXPECT_EQ(count(title), 1) << title << "\n" << PdfPageText(file, 1);
  EXPECT_EQ(count("50%"), 6) << PdfPageText(file, 1);
}

TEST_F(DemoPiperChartTest, EverySampleIsPlottedOnBothSides) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer png = Image("PNG");
  ASSERT_EQ(png.Status, 200) << png.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoPiper.png";
  PutFileText(file, png.Body);
  const std::string answer = SymbolSides(file);
  const std::vector<std::string> sides = Words(answer);
  ASSERT_EQ(sides.size(), 2u) << answer;
  EXPECT_NE(sides[0], "0") << "cation side";
  EXPECT_NE(sides[1], "0") << "anion side";
}

TEST_F(DemoPiperChartTest, TheLegendNamesTheSeriesAndEveryTextKeepsThePrintersMargin) {
  ASSERT_FALSE(FObjectID.empty());
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = SavedPdf(pdf, "DemoPiperLegend.pdf");
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(WordsOutsideMargin(pages[0], 5.0), "");
  const std::string text = PdfPageText(file, 1);
  EXPECT_EQ(MissingTexts(text, {kDemoChartSerieCaption}), "") << text;
}

}  // namespace
}  // namespace varnik
