// PDF documents filled page by page, each page a display list drawn into its own size.
#include "graphics/device/PdfDocument.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/TextRun.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Both values are in PDF points.
struct MediaBox {
  double Width, Height;
};

// The page sizes in page order: from pdfinfo where it is installed, else from the MediaBox
// entries, which cairo writes in page order.
std::vector<MediaBox> PageSizesOf(const std::string& pdf, const std::string& fileName) {
  std::vector<MediaBox> sizes;
  // The shell returns 0 only if it finds the tool. If opening the pipe fails afterwards, control
  // still falls through to the MediaBox search.
  if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
    // The page range makes pdfinfo print one size line per page instead of a single one for the
    // document. The quotes keep a path with spaces together.
    const std::string command = "pdfinfo -f 1 -l 999 '" + fileName + "' 2>/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::string output;
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
      ::pclose(pipe);
      const std::regex pageSize(R"(Page\s+\d+\s+size:\s+([\d.]+)\s+x\s+([\d.]+))");
      for (auto it = std::sregex_iterator(output.begin(), output.end(), pageSize);
           it != std::sregex_iterator(); ++it)
        sizes.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
      // Returns even when nothing matched; the caller then sees a wrong page count and fails.
      return sizes;
    }
  }
  // A MediaBox holds two corners, not a size, so the width is the third number less the first and
  // the height the fourth less the second.
  const std::regex mediaBox(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox);
       it != std::sregex_iterator(); ++it)
    sizes.push_back(
        {std::stod((*it)[3]) - std::stod((*it)[1]), std::stod((*it)[4]) - std::stod((*it)[2])});
  return sizes;
}

// The points of a size in tenths of a millimetre: 1 mm = 72/25.4 pt.
double Points(std::int32_t tenths) { return tenths * 72.0 / 254.0; }

// A page in tenths of a millimetre: a line, a frame and a text, pens 0.2 mm wide.
TDisplayListPtr SamplePage(std::int32_t Width, std::int32_t Height) {
  // The drawing coordinates below are fixed and don't follow Width and Height. On a 1480 x 2100
  // page the frame therefore reaches past the edge, which doesn't matter to tests that check page
  // sizes.
  TRecordingContext dc(Width, Height);
  // The selections are declared after dc and so end before it. They are still in force when Finish
  // runs, because locals are destroyed only after the return value is made.
  TPenSelection pen(dc, CreatePen({PS_SOLID, 2, 0x000000, {}}));
  TBrushSelection brush(dc, StockBrush(NULL_BRUSH));
  TFontSelection font(dc, CreateFont({"Liberation Sans", -50, 0, 400, false, false, false, 1}));
  dc.MoveTo(100, 100);
  dc.LineTo(1900, 100);
  dc.Rectangle(100, 200, 1900, 2800);
  dc.SetTextAlign(TA_BASELINE);
  TextOut(dc, 150, 400, "Schichtenverzeichnis Bohrung Süd – Blatt Ä");
  return dc.Finish();
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp needs the six X at the end and replaces them in place, so the string must be
    // writable and FFolder can only be set after the call.
    std::string pattern = (fs::temp_directory_path() / "pdfpages-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
  }
  void TearDown() override {
    // The overload with an error code keeps a failed clean-up from throwing out of TearDown.
    std::error_code error;
    fs::remove_all(FFolder, error);
  }
  // The document must have been ended, since saving is refused while it is open. A second call in
  // the same test overwrites pages.pdf.
  void ExpectPageSizes(const TVarnikSynPDFDocument& document,
                       const std::vector<std::pair<std::int32_t, std::int32_t>>& pages) {
    const std::string fileName = (FFolder / "pages.pdf").string();
    ASSERT_TRUE(document.SaveToFile(fileName));
    const std::string pdf = ReadWholeFile(fileName);
    EXPECT_EQ(pdf, document.Bytes());
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    const std::vector<MediaBox> sizes = PageSizesOf(pdf, fileName);
    ASSERT_EQ(sizes.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // For example 2100 tenths are 2100 * 72 / 254 = 595.276 points. The tolerance covers the
      // rounding of sizes read back from printed text.
      EXPECT_NEAR(sizes[i].Width, Points(pages[i].first), 0.01) << "page " << i + 1;
      EXPECT_NEAR(sizes[i].Height, Points(pages[i].second), 0.01) << "page " << i + 1;
    }
  }
  fs::path FFolder;
};

TEST_F(PdfDocumentTest, WritesEachPageWithItsOwnSize) {
  TVarnikSynPDFDocument document;
  EXPECT_FALSE(document.IsOpen());
  ASSERT_TRUE(document.AddPage(2100, 2970, SamplePage(2100, 2970).get()));
  EXPECT_TRUE(document.IsOpen());  // the first page begins the document
  // No bytes are available until EndDoc, and the refused save must not leave an empty file behind.
  EXPECT_TRUE(document.Bytes().empty());
  EXPECT_FALSE(document.SaveToFile((FFolder / "open.pdf").string()));
  EXPECT_FALSE(fs::exists(FFolder / "open.pdf"));

  // The page size comes from the arguments, not from the list, which was recorded at 2100 wide.
  ASSERT_TRUE(document.AddPage(4200, 2970, SamplePage(2100, 2970).get()));  // scaled to the page
  document.EndDoc();
  EXPECT_FALSE(document.IsOpen());
  EXPECT_EQ(document.PageCount(), 2);
  ExpectPageSizes(document, {{2100, 2970}, {4200, 2970}});

  TVarnikStream stream;
  ASSERT_TRUE(document.SaveToStream(stream));
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), document.Bytes());
}

// Several graphics fill one document in turn; the caller ends it.
TEST_F(PdfDocumentTest, SeveralWritersShareOneDocument) {
  TVarnikSynPDFDocument document;
  document.BeginDoc();
  EXPECT_TRUE(document.IsOpen());
  const auto addGraphic = [&](std::vector<std::pair<std::int32_t, std::int32_t>> pages) {
    for (const auto& [width, height] : pages) {
      // BeginDoc on an ended document starts over with no pages, so a writer begins one only when
      // none is open and otherwise adds to the current one.
      if (!document.IsOpen()) document.BeginDoc();
      ASSERT_TRUE(document.AddPage(width, height, SamplePage(width, height).get()));
    }
  };
  addGraphic({{2100, 2970}});
  addGraphic({{2970, 2100}, {1480, 2100}});
  document.EndDoc();
  EXPECT_EQ(document.PageCount(), 3);
  ExpectPageSizes(document, {{2100, 2970}, {2970, 2100}, {1480, 2100}});

  // A new document starts empty.
  document.BeginDoc();
  EXPECT_EQ(document.PageCount(), 0);
  EXPECT_TRUE(document.Bytes().empty());
  // A null list is accepted and gives a blank page that still counts and keeps its size.
  ASSERT_TRUE(document.AddPage(8410, 11890, nullptr));
  document.EndDoc();
  ExpectPageSizes(document, {{8410, 11890}});
}

TEST_F(PdfDocumentTest, EndDocWithoutBeginAndPagesWithoutSize) {
  TVarnikSynPDFDocument document;
  document.EndDoc();
  EXPECT_FALSE(document.IsOpen());
  EXPECT_TRUE(document.Bytes().empty());
  EXPECT_FALSE(document.SaveToFile((FFolder / "never.pdf").string()));
  TVarnikStream stream;
  EXPECT_FALSE(document.SaveToStream(stream));
  EXPECT_EQ(stream.Size(), 0);

  // AddPage would normally open a document by itself. A zero or negative side is turned down
  // without that side effect, so the document stays closed with no pages.
  EXPECT_FALSE(document.AddPage(0, 2970, SamplePage(2100, 2970).get()));
  EXPECT_FALSE(document.AddPage(2100, -1, SamplePage(2100, 2970).get()));
  EXPECT_FALSE(document.IsOpen());
  EXPECT_EQ(document.PageCount(), 0);
}

// The page's list is drawn: the same page blank is much smaller.
TEST_F(PdfDocumentTest, PagesCarryTheirDisplayList) {
  // The lambda returns a string, so it uses EXPECT_TRUE: a fatal assertion needs a function
  // returning void.
  const auto single = [](const TDisplayList* page) {
    TVarnikSynPDFDocument document;
    EXPECT_TRUE(document.AddPage(2100, 2970, page));
    document.EndDoc();
    return document.Bytes();
  };
  const TDisplayListPtr page = SamplePage(2100, 2970);
  const std::string drawn = single(page.get());
  const std::string blank = single(nullptr);
  EXPECT_GT(drawn.size(), blank.size() + 1000);  // the text brings its font
}

}  // namespace
}  // namespace varnik
