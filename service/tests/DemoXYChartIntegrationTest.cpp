// The demonstration XY chart on the executable started with "-demo": "DemoXY" over "Borehole
// North 1" as PNG (every water analysis a cross at its calcium and magnesium values, none outside
// the chart) and as PDF (the axis labels 0, 50 and 100 under and beside the chart, the axis titles
// with their units and the legend's caption, all inside a printer's margin).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "objects/records/DemoWaterAnalyses.h"
#include "service/host/DemoXYLayout.h"
#include "service/tests/support/DemoServiceTest.h"
#include "service/tests/support/PortalAnswers.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using P = TDemoXYPlaces;
constexpr double kPageWidth = 2100, kPageHeight = 2970;

// A sample's place on the page in paper units: the axes run from the element's left and bottom.
struct TPagePoint {
  double X, Y;
};

TPagePoint SamplePlace(std::int32_t ASample) {
  const double range = kDemoXYAxisTo - kDemoXYAxisFrom;
  return {P::ChartX + (DemoWaterValue(0, ASample, 0) - kDemoXYAxisFrom) / range * P::ChartW,
          P::ChartY + P::ChartH - (DemoWaterValue(1, ASample, 0) - kDemoXYAxisFrom) / range * P::ChartH};
}

// What PIL finds of the symbol colour: "size W H outside N" and, per point given in paper units,
// the number of symbol pixels within 3 pixels of it. Outside counts the symbol pixels beyond the
// chart rectangle (given first, in paper units); the legend's sample cross below is left out.
std::string SymbolFacts(const fs::path& AFile, const std::vector<TPagePoint>& APoints) {
  std::string arguments;
  const auto add = [&](double AValue) { arguments += " " + FloatToStrPoint(AValue); };
  for (const double v : {double(P::ChartX), double(P::ChartY), double(P::ChartX + P::ChartW), double(P::ChartY + P::ChartH)})
    add(v);
  for (const TPagePoint& point : APoints) {
    add(point.X);
    add(point.Y);
  }
  const std::int32_t colour = kDemoXYSymbolColour;
  const std::string rgb = std::to_string(colour & 0xFF) + "," + std::to_string(colour >> 8 & 0xFF) + "," +
                          std::to_string(colour >> 16 & 0xFF);
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "w, h = im.size\n"
      "fx, fy = w / 2100.0, h / 2970.0\n"
      "want = [int(v) for v in '" + rgb + "'.split(',')]\n"
      "a = [float(v) for v in sys.argv[2:]]\n"
      "rect = (a[0] * fx, a[1] * fy, a[2] * fx, a[3] * fy)\n"
      "px = im.load()\n"
      "hits = set()\n"
      "for y in range(int(" + std::to_string(P::LegendY) + " * fy)):\n"
      "  for x in range(w):\n"
      "    if all(abs(c - d) <= 8 for c, d in zip(px[x, y], want)): hits.add((x, y))\n"
      "outside = sum(1 for x, y in hits if x < rect[0] - 1 or x > rect[2] + 1 or y < rect[1] - 1 or y > rect[3] + 1)\n"
      "near = []\n"
      "for i in range(4, len(a), 2):\n"
      "  cx, cy = a[i] * fx, a[i + 1] * fy\n"
      "  near.append(sum(1 for x, y in hits if abs(x - cx) <= 3 and abs(y - cy) <= 3))\n"
      "print('size %d %d outside %d' % (w, h, outside), *near)\n";
  return PythonOutput(script, AFile, arguments);
}

class DemoXYChartTest : public TDemoChartServiceTest<DemoXYChartTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-demo-xy";
  static constexpr std::string_view kLayoutName = kDemoXYLayoutName;
};

TEST_F(DemoXYChartTest, EverySampleIsACrossAtItsValuesAndNoneLiesOutsideTheChart) {
  ASSERT_FALSE(FObjectID.empty()) << FService->Console();
  const TAnswer png = Image("PNG");
  ASSERT_EQ(png.Status, 200) << png.Body << FService->Console();
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png");
  const fs::path file = FService->Folder().Root / "DemoXY.png";
  PutFileText(file, png.Body);
  std::vector<TPagePoint> points;
  for (std::int32_t i = 0; i < kDemoWaterSampleCount; ++i) points.push_back(SamplePlace(i));
  const std::string answer = SymbolFacts(file, points);
  const std::vector<std::string> facts = Words(answer);
  ASSERT_EQ(facts.size(), 5 + points.size()) << answer;
  const auto [width, height] = PngSize(png.Body);
  EXPECT_EQ(facts[1], std::to_string(width));
  EXPECT_EQ(facts[2], std::to_string(height));
  EXPECT_EQ(facts[4], "0") << "symbol pixels outside the chart";
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_NE(facts[5 + i], "0") << "sample " << i + 1 << " at " << points[i].X << ", " << points[i].Y;
}

TEST_F(DemoXYChartTest, BothAxesAreLabelledAtZeroFiftyAndHundred) {
  ASSERT_FALSE(FObjectID.empty());
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = FService->Folder().Root / "DemoXY.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfWord> words = PdfWords(file);
  // Paper units to points of the A4 page.
  const double f = 595.28 / kPageWidth;
  const double left = P::ChartX * f, right = (P::ChartX + P::ChartW) * f, top = P::ChartY * f,
               bottom = (P::ChartY + P::ChartH) * f, tolerance = 0.02 * kPageHeight * f;
  for (const double value : {0.0, 50.0, 100.0}) {
    const std::string label = FloatToStrFixedLocal(value, 0);
    SCOPED_TRACE(label);
    const double along = (value - kDemoXYAxisFrom) / (kDemoXYAxisTo - kDemoXYAxisFrom);
    bool onX = false, onY = false;
    for (const TPdfWord& word : words) {
      if (word.Text != label) continue;
      // X labels stand centred under their position, Y labels left of the chart at theirs.
      if (word.Top >= bottom && word.Top < bottom + tolerance * 3 &&
          std::abs((word.Left + word.Right) / 2 - (left + along * (right - left))) < tolerance)
        onX = true;
      if (word.Right <= left + 1 && std::abs(word.Top - (bottom - along * (bottom - top))) < tolerance) onY = true;
    }
    EXPECT_TRUE(onX) << PdfPageText(file, 1);
    EXPECT_TRUE(onY) << PdfPageText(file, 1);
  }
}

TEST_F(DemoXYChartTest, TheAxisTitlesAndTheLegendNameWhatIsShownInsideThePrintersMargin) {
  ASSERT_FALSE(FObjectID.empty());
  const TAnswer pdf = Image("PDF");
  ASSERT_EQ(pdf.Status, 200) << pdf.Body << FService->Console();
  const fs::path file = SavedPdf(pdf, "DemoXYTitles.pdf");
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(WordsOutsideMargin(pages[0], 5.0), "");
  EXPECT_EQ(OverlappingWords(pages[0]), "");
  const std::string text = PdfPageText(file, 1);
  EXPECT_EQ(MissingTexts(text, {kDemoXYXTitle, kDemoXYYTitle, kDemoChartSerieCaption}), "") << text;
}

}  // namespace
}  // namespace varnik
