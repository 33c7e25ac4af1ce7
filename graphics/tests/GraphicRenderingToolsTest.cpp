// The graphic's page outputs read by tools that share no code with their writers: `file`,
// poppler's pdfinfo, pdftoppm and pdftotext, and PIL with a header reader of our own
// (check_page_outputs.py). A test whose tool is not installed is skipped with its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/SafeFile.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The red component sits in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue, the reverse
// of the usual web notation.
constexpr TColorRef kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00C000;

// Status is the raw result of pclose, which is 0 when the command ended normally with exit code 0.
// It stays -1 when no pipe could be opened, so a check against 0 fails then too.
struct TToolOutput {
  int Status = -1;
  std::string Text;
};

// The appended 2>&1 brings the tool's error messages into Text, where the failing expectations
// print them. A command that ends in >/dev/null sends both streams there and leaves just its
// status.
TToolOutput RunTool(const std::string& Command) {
  TToolOutput output;
  FILE* pipe = ::popen((Command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output.Text += buffer;
  // pclose waits for the command to end, so files written by the tool are complete once this
  // function returns.
  output.Status = ::pclose(pipe);
  return output;
}

// `command -v` is answered by the shell that popen starts, so the tool itself is not run to find
// out whether it exists.
bool HasTool(const std::string& Tool) { return RunTool("command -v " + Tool + " >/dev/null").Status == 0; }

// The quotes are needed because some file names hold spaces, such as "three A4 pages.pdf".
std::string Quoted(const fs::path& Path) { return "'" + Path.string() + "'"; }

// The first interpreter that has PIL: the one on the path, else the system's.
std::string PythonWithPil() {
  // A missing interpreter and a missing PIL both give a status other than 0, so one probe covers
  // both. An empty result means that neither candidate will do.
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (RunTool(std::string(python) + " -c 'import PIL' >/dev/null").Status == 0) return python;
  return {};
}

// This is a macro because GTEST_SKIP returns from the function it stands in. Inside a helper
// function it would leave the helper, and the test body would run on.
#define REQUIRE_TOOL(Tool)                                              \
  if (!HasTool(Tool)) GTEST_SKIP() << Tool << " is not installed (scripts/setup.sh installs it)"

class GraphicRenderingToolsTest : public ::testing::Test, private TRenderingClasses {
 protected:
  GraphicRenderingToolsTest() {
    // A page of filled areas, one of them reaching the edges of the page.
    FAreas.Area(297, 297, 594, 891, kRed);
    FAreas.Area(1188, 594, 594, 1188, kBlue);
    // This area spans the full width and ends at 2376 + 594 = 2970, the bottom of an A4 page in
    // tenths of a millimetre. At 1000 pixels for 2970 units, 297 units are 100 pixels, so the
    // horizontal edges of all three areas fall on whole pixel rows.
    FAreas.Area(0, 2376, 2100, 594, kGreen);
  }

  // The answer of an image request on the graphic, written to a file of the folder.
  fs::path Request(TGClass_Graphic& AGraphic, const std::string& Name, std::int32_t ImageType,
                   std::int32_t Compression = 70, std::int32_t PageNumber = 1) {
    // The fixed 1000 is the size asked for: the bitmaps come back 1000 pixels high, the metafile
    // 1000 units wide. The tests pass ImageType 2 for JPEG, 11 for PNG, 21 for EMF and 41 for PDF.
    TImageDataAnswer answer;
    AGraphic.GetImageData("", ImageType, 1000, Compression, PageNumber, answer);
    const fs::path path = FFolder / Name;
    WriteFileAtomically(path.string(), answer.Bytes);
    return path;
  }
  // What `file` says of the file holds every one of the texts.
  static void ExpectFileSays(const fs::path& Path, const std::vector<std::string>& Texts) {
    // With -b the answer leaves out the file name, so a text cannot be found merely because the
    // name contains it.
    const TToolOutput file = RunTool("file -b " + Quoted(Path));
    for (const std::string& text : Texts) EXPECT_NE(file.Text.find(text), std::string::npos) << text << ": " << file.Text;
  }
  void ExpectChecked(const std::string& Arguments) {
    const std::string python = PythonWithPil();
    // The skip leaves this helper alone. Statements after the call in the test still run, though
    // without a failure the test is reported as skipped.
    if (python.empty()) GTEST_SKIP() << "python3 with PIL is not installed (scripts/setup.sh installs python3-pil)";
    const TToolOutput output =
        RunTool(python + " '" VARNIK_SOURCE_DIR "/graphics/tests/check_page_outputs.py' " + Arguments);
    EXPECT_EQ(output.Status, 0) << Arguments << ": " << output.Text;
  }

  // FFolder is initialised from FTemp, and members are initialised in the order of their
  // declaration, so FTemp has to stay above it.
  TTempFolder FTemp{"rendering-tools"};
  const fs::path FFolder = FTemp.Path();
  TRenderingPalettes FPalettes;
  TRenderingGraphic FAreas;
};

TEST_F(GraphicRenderingToolsTest, APngOfAnA4PageAtAThousandPixels) {
  REQUIRE_TOOL("file");
  const fs::path png = Request(*FAreas.Graphic, "Plan.png", 11);
  // The width follows from the A4 proportions: 1000 * 2100 / 2970 = 707.
  ExpectFileSays(png, {"PNG image data, 707 x 1000, 8-bit/color RGB"});
  ExpectChecked("png " + Quoted(png) + " 707 1000 3367");
}

TEST_F(GraphicRenderingToolsTest, JpegsTakeTheQualityOfTheirCompression) {
  REQUIRE_TOOL("file");
  struct TCase {
    std::int32_t Compression, Quality;
  };
  // 101 and -1 lie outside the percent range and give quality 75, while 30 is taken as it is.
  for (const TCase& c : {TCase{101, 75}, TCase{-1, 75}, TCase{30, 30}}) {
    const fs::path jpeg = Request(*FAreas.Graphic, "Plan" + std::to_string(c.Compression) + ".jpg", 2, c.Compression);
    ExpectFileSays(jpeg, {"baseline", "707x1000, components 3"});
    ExpectChecked("jpeg " + Quoted(jpeg) + " " + std::to_string(c.Quality));
  }
}

TEST_F(GraphicRenderingToolsTest, AnEmfAThousandDeviceUnitsWide) {
  REQUIRE_TOOL("file");
  const fs::path emf = Request(*FAreas.Graphic, "Plan.emf", 21);
  ExpectFileSays(emf, {"Windows Enhanced Metafile"});
  ExpectChecked("emf " + Quoted(emf) + " 1000 1413");
}

TEST_F(GraphicRenderingToolsTest, ABitmapFileOfTwentyFourBits) {
  REQUIRE_TOOL("file");
  FAreas.Graphic->WriteToBMP((FFolder / "Plan.bmp").string());
  ExpectFileSays(FFolder / "Plan.bmp", {"PC bitmap", "707 x 1000 x 24"});
}

TEST_F(GraphicRenderingToolsTest, APdfOfAllPagesInTheirSizesUnrotated) {
  REQUIRE_TOOL("pdfinfo");
  struct TCase {
    const char* Label;
    std::int32_t PageX, PageY, Pages;
    std::string Size;
  };
  // Page sizes are in tenths of a millimetre, pdfinfo answers in points of 1/72 inch: 210 mm /
  // 25.4 * 72 = 595.276. The landscape page must show the larger width itself, since its rotation
  // is expected to be 0.
  const TCase cases[] = {{"three A4 pages", 2100, 2970, 3, "595.276 x 841.89"},
                         {"an A3 landscape page", 4200, 2970, 1, "1190.55 x 841.89"}};
  for (const TCase& c : cases) {
    TRenderingGraphic page(c.PageX, c.PageY);
    // The area's page count has to be set before CalcAllDraw, which works out the pages of the
    // graphic that the request then writes.
    page.Area(100, 100, 1000, 1000, kRed)->Pages = c.Pages;
    page.Graphic->CalcAllDraw();
    // The page number does not narrow a PDF: it holds every page.
    const fs::path pdf = Request(*page.Graphic, std::string(c.Label) + ".pdf", 41, 70, 3);
    // Without -f and -l pdfinfo describes the first page alone and prints no numbered "Page n
    // size" lines for the patterns below.
    const TToolOutput info = RunTool("pdfinfo -f 1 -l 99 " + Quoted(pdf));
    ASSERT_EQ(info.Status, 0) << info.Text;
    EXPECT_TRUE(std::regex_search(info.Text, std::regex("Pages:\\s+" + std::to_string(c.Pages) + "\\n"))) << info.Text;
    const std::regex size(R"(Page\s+\d+\s+size:\s+([\d.]+ x [\d.]+))"), rotation(R"(Page\s+\d+\s+rot:\s+(\d+))");
    std::vector<std::string> sizes, rotations;
    for (auto it = std::sregex_iterator(info.Text.begin(), info.Text.end(), size); it != std::sregex_iterator(); ++it)
      sizes.push_back((*it)[1]);
    for (auto it = std::sregex_iterator(info.Text.begin(), info.Text.end(), rotation); it != std::sregex_iterator();
         ++it)
      rotations.push_back((*it)[1]);
    // Comparing whole lists checks the number of pages along with their sizes: a page too few or
    // too many fails as well.
    EXPECT_EQ(sizes, std::vector<std::string>(c.Pages, c.Size)) << c.Label;
    EXPECT_EQ(rotations, std::vector<std::string>(c.Pages, "0")) << c.Label;
  }
}

TEST_F(GraphicRenderingToolsTest, APdfPageRasterisedByPopplerEqualsThePng) {
  REQUIRE_TOOL("pdftoppm");
  const fs::path png = Request(*FAreas.Graphic, "Areas.png", 11);
  const fs::path pdf = Request(*FAreas.Graphic, "Areas.pdf", 41);
  // -singlefile keeps the page number out of the output name, so the result is Poppler.png. The
  // scaling forces the size of our PNG, and without smoothing the edges of the areas get no mixed
  // colours.
  const TToolOutput raster = RunTool("pdftoppm -png -singlefile -scale-to-x 707 -scale-to-y 1000 -aa no -aaVector no " +
                                 Quoted(pdf) + " " + Quoted(FFolder / "Poppler"));
  ASSERT_EQ(raster.Status, 0) << raster.Text;
  ExpectChecked("same " + Quoted(png) + " " + Quoted(FFolder / "Poppler.png"));
}

TEST_F(GraphicRenderingToolsTest, PopplerFindsADrawnTextInThePdf) {
  REQUIRE_TOOL("pdftotext");
  FAreas.Text(300, 200, 60, "Schichtenverzeichnis");
  const fs::path pdf = Request(*FAreas.Graphic, "Text.pdf", 41);
  // The final "-" sends the extracted text to standard output, where RunTool collects it.
  const TToolOutput text = RunTool("pdftotext " + Quoted(pdf) + " -");
  ASSERT_EQ(text.Status, 0) << text.Text;
  EXPECT_NE(text.Text.find("Schichtenverzeichnis"), std::string::npos) << text.Text;
}

}  // namespace
}  // namespace varnik
