// The demonstration time line on the executable started with "-demo": "DemoTimeLine" over
// "Borehole North 1" as PDF (the eleven year labels 01.01.2000 .. 01.01.2010, each once and left
// to right, no year outside the range) and as PNG (the curve between the ends of the time axis,
// starting at its left end, where the first sample of 1 January 2000 lies); its titles and legend
// name parameter and unit, and the value axis is labelled in whole steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

std::string RgbText(std::int32_t AColour) {
  return std::to_string(AColour & 0xFF) + "," + std::to_string(AColour >> 8 & 0xFF) + "," +
         std::to_string(AColour >> 16 & 0xFF);
}

// What PIL finds of the two colours: "axis LEFT RIGHT curve COUNT MINX MAXX". The time axis is the
// bottom line of the chart contour: the rows of the contour colour with the most pixels (the
// contour's upright lines and the tick marks have few in any row), from its leftmost to its
// rightmost pixel there. The legend's sample line below the chart is left out.
std::string CurveAndAxisFacts(const fs::path& AFile) {
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "w, h = im.size\n"
      "px = im.load()\n"
      "def near(p, want): return all(abs(c - d) <= 8 for c, d in zip(p, want))\n"
      "curve = [int(v) for v in sys.argv[2].split(',')]\n"
      "contour = [int(v) for v in sys.argv[3].split(',')]\n"
      "rows = {}\n"
      "xs = []\n"
      "for y in range(int(h * " + std::to_string(double(TDemoTimeLinePlaces::LegendY) / TDemoTimeLinePlaces::PageHeight) + ")):\n"
      "  for x in range(w):\n"
      "    p = px[x, y]\n"
      "    if near(p, contour): rows.setdefault(y, []).append(x)\n"
      "    elif near(p, curve): xs.append(x)\n"
      "if not rows or not xs:\n"
      "  print('axis none curve', len(xs))\n"
      "  sys.exit()\n"
      "most = max(len(v) for v in rows.values())\n"
      "axis = [x for v in rows.values() if len(v) * 2 >= most for x in v]\n"
      "print('axis %d %d curve %d %d %d' % (min(axis), max(axis), len(xs), min(xs), max(xs)))\n";
  return PythonOutput(script, AFile,
                      " " + RgbText(kDemoTimeLineCurveColour) + " " + RgbText(kDemoTimeLineContourColour));
}

std::size_t Occurrences(const std::string& AText, const std::string& AWord) {
  std::size_t count = 0;
  for (std::size_t at = AText.find(AWord); at != std::string::npos; at = AText.find(AWord, at + 1)) ++count;
  return count;
}

class DemoTimeLineChartTest : public TDemoChartServiceTest<DemoTimeLineChartTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-timeline";
  static constexpr std::string_view kLayoutName = kDemoTimeLineLayoutName;
};

TEST_F(DemoTimeLineChartTest, TheYearsOfTheRangeAreLabelledOnceEachLeftToRight) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoTimeLine.pdf";
  PutFileText(file, pdf.Body);
  const std::string text = PdfPageText(file, 1);
  for (int year = kDemoTimeLineFirstYear; year <= kDemoTimeLineLastYear; ++year)
    EXPECT_EQ(Occurrences(text, "01.01." + std::to_string(year)), 1U) << year << "\n" << text;
  for (const int outside : {kDemoTimeLineFirstYear - 1, kDemoTimeLineLastYear + 1})
    EXPECT_EQ(Occurrences(text, std::to_string(outside)), 0U) << outside << "\n" << text;

  std::vector<double> centres;
  for (const TPdfWord& word : PdfWords(file))
    for (int year = kDemoTimeLineFirstYear; year <= kDemoTimeLineLastYear; ++year)
      if (word.Text == "01.01." + std::to_string(year)) centres.push_back((word.Left + word.Right) / 2);
  ASSERT_EQ(centres.size(), std::size_t(kDemoTimeLineLastYear - kDemoTimeLineFirstYear + 1)) << text;
  EXPECT_TRUE(std::is_sorted(centres.begin(), centres.end())) << text;
}

TEST_F(DemoTimeLineChartTest, TheCurveLiesBetweenTheEndsOfTheTimeAxisFromItsLeftEnd) {
  ASSERT_FALSE(FObjectID.empty());
  const TAnswer png = Image("PNG");
  ASSERT_EQ(png.Status, 200) << png.Body << FService->Console();
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png");
  const fs::path file = FService->Folder().Root / "DemoTimeLine.png";
  PutFileText(file, png.Body);
  const std::string answer = CurveAndAxisFacts(file);
  const std::vector<std::string> facts = Words(answer);
  ASSERT_EQ(facts.size(), 7U) << answer;
  const int left = std::stoi(facts[1]), right = std::stoi(facts[2]);
  const int count = std::stoi(facts[4]), first = std::stoi(facts[5]), last = std::stoi(facts[6]);
  EXPECT_GT(right - left, 100) << answer;
  EXPECT_GT(count, 0) << answer;
  EXPECT_GE(first, left) << answer;
  EXPECT_LE(last, right) << answer;
  EXPECT_LE(first - left, 2) << answer;
}

TEST_F(DemoTimeLineChartTest, TheTitlesAndLegendNameWhatIsShownAndTheValueAxisRunsInWholeSteps) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = SavedPdf(pdf, "DemoTimeLineTitles.pdf");
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(WordsOutsideMargin(pages[0], 5.0), "");
  EXPECT_EQ(OverlappingWords(pages[0]), "");
  const std::string text = PdfPageText(file, 1);
  // The legend's measurement macros resolved into the parameter's name and unit.
  EXPECT_EQ(MissingTexts(text, {kDemoTimeLineAxisTitle, kDemoTimeAxisTitle, "CA (mg/l)"}), "") << text;
  EXPECT_EQ(text.find("MESPARAM"), std::string::npos) << text;

  const std::vector<std::int32_t> labels = WholeNumberWords(pages[0]);
  ASSERT_GE(labels.size(), 3U) << text;
  for (const std::int32_t label : labels)
    EXPECT_EQ(label % static_cast<std::int32_t>(kDemoTimeLineValueStep), 0) << label << "\n" << text;
}

}  // namespace
}  // namespace varnik
