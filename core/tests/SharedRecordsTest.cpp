// The shared records and type tests: file extensions, missing-value codes, object types, the
// project-history text form, page information and the integer list.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Geometry.h"
#include "core/util/ImageTypes.h"
#include "core/util/SharedRecords.h"

using namespace varnik;

namespace {

TEST(SharedRecordsTest, PictureFileExtensions) {
  // A fatal check, since the lookups below index into the table.
  ASSERT_EQ(PictureFileExtensions.size(), 9u);
  EXPECT_EQ(PictureFileExtensions[gifmt_unknown], "");
  EXPECT_EQ(PictureFileExtensions[gifmt_jpeg], "JPEG");
  EXPECT_EQ(PictureFileExtensions[gifmt_png], "PNG");
  EXPECT_EQ(PictureFileExtensions[gifmt_tif], "TIF");

  struct Case {
    std::string_view ext;
    bool found;
    std::uint8_t index;
  };
  // Case is ignored and one leading dot is dropped, so ".jpg" is found but "..jpg" is not. Blanks
  // are not trimmed and a part such as "jp" does not match. The table has an empty entry for
  // gifmt_unknown, yet "" and "." still count as not found.
  const std::vector<Case> cases = {
      {"jpg", true, 2},    {"JPG", true, 2},  {".jpg", true, 2}, {"Jpeg", true, 1},
      {"bmp", true, 3},    {"tiff", true, 5}, {"TIF", true, 8},  {"pcx", true, 7},
      {"", false, 0},      {".", false, 0},   {"GIF", false, 0}, {"jpg ", false, 0},
      {"..jpg", false, 0}, {"jp", false, 0},
  };
  for (const Case& c : cases) {
    // 77 lies outside the nine entries, so the expected 0 on a miss proves that the function
    // writes the index even when it returns false.
    std::uint8_t index = 77;
    EXPECT_EQ(FindPictureFileExt(c.ext, index), c.found) << c.ext;
    EXPECT_EQ(index, c.index) << c.ext;
    EXPECT_EQ(IsPictureFileExt(c.ext), c.found) << c.ext;
  }
}

TEST(SharedRecordsTest, DocumentExtensions) {
  struct Case {
    std::string_view ext;
    bool layout, metafile, viewable;
  };
  // Layout files and metafiles are viewable too, while "png", "rtf" and "VGM" are viewable only.
  // Unlike the picture lookup, a leading dot is not dropped: ".vlo" fails all three tests.
  const std::vector<Case> cases = {
      {"vlo", true, false, true},  {"VGF", true, false, true},    {"Vll", true, false, true},
      {"emf", false, true, true},  {"WMF", false, true, true},    {"png", false, false, true},
      {"rtf", false, false, true}, {"VGM", false, false, true},   {"DOC", false, false, false},
      {"", false, false, false},   {".vlo", false, false, false}, {"PDF", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLayoutFileExt(c.ext), c.layout) << c.ext;
    EXPECT_EQ(IsMetafileExt(c.ext), c.metafile) << c.ext;
    EXPECT_EQ(IsViewableDocumentExt(c.ext), c.viewable) << c.ext;
  }
}

TEST(SharedRecordsTest, MissingValueCodes) {
  for (double x : {-99.0, -88.0, -66.0, -77.0}) EXPECT_TRUE(IsMissingValueNumber(x)) << x;
  // The comparison is exact, without tolerance: -98.99999999 is an ordinary value, and so is NaN.
  for (double x : {-99.5, 99.0, 0.0, -98.99999999, -55.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(IsMissingValueNumber(x)) << x;

  struct Case {
    std::string_view text;
    bool missing;
  };
  // The text is compared as it stands, neither trimmed nor parsed: "-99.0" equals a code as a
  // number but is not one as text.
  const std::vector<Case> cases = {
      {"-99", true},   {"-88", true},    {"-66", true}, {"-77", true}, {" -99", false},
      {"-99 ", false}, {"-99.0", false}, {"99", false}, {"", false},   {"-55", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMissingValueText(c.text), c.missing) << c.text;
}

TEST(SharedRecordsTest, SampleObjectTypes) {
  struct Case {
    std::string_view descriptor;
    bool sample, sampleOrPart;
  };
  // Neither test includes the other: "GTSAMPLE" passes only the first, "G2SAMPLE" only the second,
  // and "G1SAMPLE" both.
  const std::vector<Case> cases = {
      {"G1SAMPLE", true, true},   {"g1sample", true, true},  {"GTSAMPLE", true, false},
      {"UgSample", true, false},  {"G2SAMPLE", false, true}, {"lbauteil", false, true},
      {"G1BORLOG", false, false}, {"", false, false},        {"G1SAMPLE ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSampleObjectType(c.descriptor), c.sample) << c.descriptor;
    EXPECT_EQ(IsSampleOrPartObjectType(c.descriptor), c.sampleOrPart) << c.descriptor;
  }
}

TEST(SharedRecordsTest, IntToExtNode) {
  struct Case {
    std::int32_t value;
    TVarnikExtNode node;
  };
  // Values without a node of their own give gen_None. 256 guards against narrowing to a byte
  // before the check, which would turn it into 0 and so into gen_Object.
  const std::vector<Case> cases = {
      {0, gen_Object}, {1, gen_Mes},  {2, gen_None},  {3, gen_ADC},
      {4, gen_None},   {7, gen_None}, {-1, gen_None}, {256, gen_None},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToExtNode(c.value), c.node) << c.value;
}

TEST(SharedRecordsTest, MiniProjectParamsFromText) {
  struct Case {
    std::string_view text;
    std::int32_t prjType;
    std::string_view dbName, prjIdent, prjName;
  };
  // Only the first three commas separate fields, so the name may contain more: "Name, mit Komma"
  // stays whole. The type must be a number in full, with leading blanks allowed: " 5" gives 5, but
  // "5x" and "x" give 0. Fields the text lacks come out empty.
  const std::vector<Case> cases = {
      {"3,Bohrungen.db,P0815,Umgehungsstraße Süd", 3, "Bohrungen.db", "P0815",
       "Umgehungsstraße Süd"},
      {"x,Bohrungen.db", 0, "Bohrungen.db", "", ""},
      {"", 0, "", "", ""},
      {"12", 12, "", "", ""},
      {"-4,,P1,", -4, "", "P1", ""},
      {"2,DB,P1,Name, mit Komma", 2, "DB", "P1", "Name, mit Komma"},
      {" 5,DB", 5, "DB", "", ""},
      {"5x,DB", 0, "DB", "", ""},
  };
  for (const Case& c : cases) {
    TPJ_MiniPrjParam params;
    // Filled beforehand to show that parsing also clears fields for which the text has no value.
    params.PrjName = "stale";
    params.CreateMiniPrjParams(c.text);
    EXPECT_EQ(params.PrjType, c.prjType) << c.text;
    EXPECT_EQ(params.DBName, c.dbName) << c.text;
    EXPECT_EQ(params.PrjIdent, c.prjIdent) << c.text;
    EXPECT_EQ(params.PrjName, c.prjName) << c.text;
  }
}

TEST(SharedRecordsTest, PageInformationCounts) {
  struct Case {
    bool usePreview;
    std::int32_t previewCount, previewCurrent, folderMax, folderStart, pageCount, currentPage;
    std::int32_t expectedCount, expectedCurrent;
  };
  // Without preview, the start page is added to the current page (10 + 2 = 12), and a folder
  // maximum above zero replaces the page count: 8 instead of 5, while -3 is ignored. With preview,
  // both preview numbers are returned unchanged, even when they are 0; there is no fallback to the
  // others.
  const std::vector<Case> cases = {
      {false, 0, 0, 0, 10, 5, 2, 5, 12}, {false, 0, 0, 8, 0, 5, 2, 8, 2},
      {false, 0, 0, -3, 0, 5, 2, 5, 2},  {true, 9, 4, 8, 10, 5, 2, 9, 4},
      {true, 0, 0, 8, 10, 5, 2, 0, 0},
  };
  for (const Case& c : cases) {
    TPageInformation info;
    info.FUsePrintPreviewPageCounts = c.usePreview;
    info.FPrintPreviewPageCount = c.previewCount;
    info.FPrintPreviewCurrentPage = c.previewCurrent;
    info.FFolderMaxPage = c.folderMax;
    info.FFolderPageStartsAt = c.folderStart;
    info.PageCount = c.pageCount;
    info.CurrentPage = c.currentPage;
    EXPECT_EQ(PageInformationPageCount(info), c.expectedCount);
    EXPECT_EQ(PageInformationCurrentPage(info), c.expectedCurrent);
  }
}

TEST(SharedRecordsTest, IntegerListKeepsOrderAndDuplicates) {
  TIntegerList list;
  EXPECT_FALSE(list.HasID(0));
  for (std::int32_t value : {5, -3, 5, 0}) list.Add(value);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.end()),
            (std::vector<std::int32_t>{5, -3, 5, 0}));
  EXPECT_TRUE(list.HasID(5));
  EXPECT_TRUE(list.HasID(0));
  EXPECT_FALSE(list.HasID(4));
  // 5 is stored at positions 0 and 2; the first one is returned.
  EXPECT_EQ(list.IndexOf(5), 0);
  EXPECT_EQ(list.IndexOf(0), 3);
  // Access by index is range-checked: with four entries, 4 is the first invalid index.
  EXPECT_THROW(list[4], std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.HasID(5));
}

TEST(SharedRecordsTest, TextPolygonHoldsFourPoints) {
  // The empty braces set all points to zero, which the check of polygon[0] relies on.
  TGLBT_TextPol polygon{};
  polygon[3] = TPoint32{-7, 12};
  EXPECT_EQ(polygon[0], (TPoint32{0, 0}));
  EXPECT_EQ(polygon[3].x, -7);
  EXPECT_EQ(polygon.size(), 4u);
}

}  // namespace
