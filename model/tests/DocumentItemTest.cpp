// The document item: its edge cases, the storage form against an independent zip reader, the
// limits of expanding, shared content, and the gate that keeps linked files inside the roots.
#include "model/documents/DocumentItem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/tests/support/ZipHeaders.h"
#include "core/text/DateText.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/PathResolver.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// An empty name or type is allowed and is itself a test case, for example for the zip name.
std::unique_ptr<TGClass_DocumentItem> NewItem(std::string_view name = {}, std::string_view type = {}) {
  auto item = TG_Varnik::Create<TGClass_DocumentItem>();
  item->SetADC_NAME(name);
  item->SetADC_TYPE(type);
  return item;
}

// Copies by length, not up to a zero byte, so binary content passes through unchanged.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string DataText(const TGClass_DocumentItem& item) {
  const TVarnikStream* data = item.ADC_DATA();
  return data == nullptr ? "<none>" : std::string(reinterpret_cast<const char*>(data->Data()), data->Size());
}

// A zip archive of Report.pdf made by the item itself.
std::vector<std::uint8_t> ZippedReport(std::string_view content) {
  // The entry name comes from the item's name and type. The bytes are returned as a copy, since
  // the item and its stream end with this function.
  auto item = NewItem("Report", "pdf");
  item->SetADC_DATABytes(Bytes(content));
  item->ZipData();
  return item->ADC_DATA()->Bytes();
}

// Records what the item draws.
class TRecordingTarget final : public IDocumentDrawTarget {
 public:
  // The full area, 200 by 100, that DrawPreview is expected to fill and write into. Calls keeps
  // the drawing steps in order, so a test can check their sequence and not just their number.
  TDocumentRect Client{0, 0, 200, 100};
  std::vector<std::string> Calls;
  TDocumentRect ClientRect() const override { return Client; }
  std::int32_t PixelsPerInchX() const override { return 120; }
  void FillRectWhite(const TDocumentRect& r) override { Calls.push_back("fill " + RectText(r)); }
  void DrawWrappedText(const TDocumentRect& r, std::string_view text) override {
    Calls.push_back("text " + RectText(r) + " " + std::string(text));
  }
  static std::string RectText(const TDocumentRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  }
};

// Prepared content that remembers the request it was drawn with.
class TFakeContent final : public IDocumentPreparedContent {
 public:
  // The flag behind destroyed belongs to the test and must outlive this object, because the
  // destructor writes to it.
  TFakeContent(TPreparedDocumentKind kind, bool result, bool* destroyed = nullptr)
      : FKind(kind), FResult(result), FDestroyed(destroyed) {}
  ~TFakeContent() override {
    if (FDestroyed != nullptr) *FDestroyed = true;
  }
  TPreparedDocumentKind Kind() const override { return FKind; }
  // Draws nothing and returns the result fixed at construction. An entry in the recording target
  // therefore comes from the item itself and not from this content.
  bool DrawTo(IDocumentDrawTarget&, const TDocumentDrawRequest& request) override {
    Last = request;
    return FResult;
  }
  // Answers 640 by 480 whatever its kind. When GetImageSize refuses a map, that decision is the
  // item's.
  bool RasterSize(std::int32_t& w, std::int32_t& h) const override {
    w = 640;
    h = 480;
    return true;
  }
  TDocumentDrawRequest Last;

 private:
  TPreparedDocumentKind FKind;
  bool FResult;
  bool* FDestroyed;
};

// A map layout with the switches a test sets.
class TFakeLayout final : public TG_Varnik, public IVarnikEGISMapLayout {
 public:
  // These fields may be changed after the layout is connected; the map info reads them through the
  // interface on its next call. The class also derives from TG_Varnik because ConnectLayout takes
  // such an object and asks it for the layout interface.
  bool Round = false;
  double Step = 0;
  bool UseExtent = false;
  TDocumentExtent Extent;
  bool DrawNorthArrow() const override { return true; }
  bool DrawScalebar() const override { return false; }
  bool DrawLegend() const override { return true; }
  std::int32_t ScalebarXPos() const override { return 5; }
  std::int32_t ScalebarYPos() const override { return 7; }
  double ScalebarWidthPercent() const override { return 25; }
  std::int32_t LegendXPos() const override { return 11; }
  std::int32_t LegendYPos() const override { return 13; }
  std::int32_t LegendXWide() const override { return 40; }
  bool UseUserExtent() const override { return UseExtent; }
  TDocumentExtent UserExtent() const override { return Extent; }
  bool UseUserCenter() const override { return false; }
  TDocumentExtent UserCenter() const override { return {}; }
  bool RoundMapLimits() const override { return Round; }
  double RoundStep() const override { return Step; }
};

// Turns a number into text with one decimal, so that results of different types fit one table of
// strings and 33.333 compares as "33.3".
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

class DocumentItemTest : public ::testing::Test {
 protected:
  // Expected texts such as "Document link" are the English messages, so these must be loaded
  // before the first test runs.
  static void SetUpTestSuite() { LoadDataFileMessagesOnce(gstr_english); }
};

// The Part's edge cases, each with its expected answer.
TEST_F(DocumentItemTest, EdgeCases) {
  struct TCase {
    const char* What;
    // Run only in the loop at the end of the test. Each function builds its own item, so no case
    // can disturb another.
    std::function<std::string()> Actual;
    std::string Expected;
  };
  // The first three words carry a trailing space and LINK does not, which is why the expected
  // texts end as they do, as in "URL UAN ".
  auto flags = [](const TGClass_DocumentItem& item) {
    return std::string(item.IsURL() ? "URL " : "") + (item.IsUAN() ? "UAN " : "") +
           (item.StoredInDB() ? "DB " : "") + (item.IsLinkToFile() ? "LINK" : "");
  };
  // The size text is in whole units of 1024 bytes plus one: 0 and 1023 give 1, and 1024 gives 2.
  auto linked = [](std::int64_t size) {
    // A stored-in-database item answers ADC_SIZE without touching a file.
    auto item = NewItem("x", "pdf");
    item->SetADC_SIZE(static_cast<std::int32_t>(size));
    return item->GetSizeString("");
  };
  // Shows what the argument of UnZip changes. In both cases the stream holds the 5000 expanded
  // bytes; with false the item keeps its compressed flag and the stored size, with true both
  // follow the new content.
  auto unzipped = [](bool withObjParams) {
    auto item = NewItem("Report", "pdf");
    item->SetADC_DATABytes(Bytes(std::string(5000, 'r')));
    item->ZipData();
    const std::int32_t stored = item->ADC_SIZE();
    item->UnZip(withObjParams);
    return std::string(item->DataCompressed() ? "compressed " : "expanded ") +
           (item->ADC_SIZE() == stored ? "stored size" : std::to_string(item->ADC_SIZE())) + " " +
           std::to_string(item->ADC_DATA()->Size());
  };
  // The id is made of a project part of six characters, a location of four digits and a rest:
  // XYZ789, 0042, BOH001. Location 7 becomes 0007, -1 keeps 0042, and the word PROJECT is not an
  // id and stays as it is.
  auto changed = [](std::string_view invid, std::int32_t location) {
    auto item = NewItem();
    item->SetADCLink_PRJID("XYZ789");
    item->SetADCLink_INVID(invid);
    item->ChangeADCLink("ABC123", location);
    return item->ADCLink_PRJID() + " " + item->ADCLink_INVID();
  };
  // The layout is declared before the info, so it outlives the pointer the info keeps to it. With
  // a step of 10 a maximum of 101 goes up to 110, while 100 already lies on a step and stays.
  auto rounded = [](bool max, double value) {
    TFakeLayout layout;
    layout.Round = true;
    layout.Step = 10;
    TADC_EGISMapInfo info;
    info.ConnectLayout(&layout);
    return Num(max ? info.CheckRoundExtentMax(value) : info.CheckRoundExtentMin(value));
  };
  // StrBlt returns false in both cases, so the number of recorded calls is what shows whether the
  // message was written.
  auto infoDrawn = [](bool displayInGraph) {
    auto item = NewItem("x", "pdf");
    auto info = std::make_unique<TADCInfo>();
    info->ADC_Info = "cannot show";
    item->SetPrepared(std::move(info));
    TRecordingTarget target;
    const bool result = item->StrBlt(target, {1, 2, 30, 40}, {}, true, displayInGraph, 96);
    return std::string(result ? "true" : "false") + " " + std::to_string(target.Calls.size());
  };

  const std::vector<TCase> cases = {
      {"url in lower case, no file", [&] { auto i = NewItem("a", "url"); return flags(*i); }, "URL UAN "},
      {"pdf without file", [&] { auto i = NewItem("a", "PDF"); return flags(*i); }, "DB "},
      {"pdf with a file", [&] { auto i = NewItem("a", "PDF"); i->SetADC_FILE("C:\\x.pdf"); return flags(*i); }, "LINK"},
      {"size of a pdf after ZipData is the archive's",
       [&] {
         auto i = NewItem("Report", "pdf");
         // Ten thousand equal letters shrink well, so the archive is certain to be smaller than
         // 10000 bytes and the two sizes cannot be mixed up.
         i->SetADC_DATABytes(Bytes(std::string(10000, 'p')));
         i->ZipData();
         return std::string(i->GetSize("") == i->ADC_DATA()->Size() && i->GetSize("") < 10000 ? "archive" : "other");
       },
       "archive"},
      {"zip name", [&] { return NewItem("Report", "pdf")->GetZipName(); }, "Report.pdf"},
      {"zip name without a name", [&] { return NewItem("", "pdf")->GetZipName(); }, "DATA.pdf"},
      {"UnZip for display", [&] { return unzipped(false); }, "compressed stored size 5000"},
      {"UnZip with item values", [&] { return unzipped(true); }, "expanded 5000 5000"},
      {"UnZip takes an entry of another name",
       [&] {
         // The item would name its entry Other.txt but the archive holds Report.pdf. The first
         // entry is taken whatever it is called, so a renamed document can still be opened.
         auto i = NewItem("Other", "txt");
         i->SetADC_DATABytes(ZippedReport("first entry"));
         i->UnZip(true);
         return DataText(*i);
       },
       "first entry"},
      {"ZipProzent 1000 250", [] { return Num(TGClass_DocumentItem::ZipProzent(1000, 250)); }, "75.0"},
      {"ZipProzent 3 2", [] { return Num(TGClass_DocumentItem::ZipProzent(3, 2)); }, "33.3"},
      {"ZipProzent of nothing", [] { return Num(TGClass_DocumentItem::ZipProzent(0, 22)); }, "0.0"},
      {"size text of 0 bytes", [&] { return linked(0); }, "1"},
      {"size text of 1023 bytes", [&] { return linked(1023); }, "1"},
      {"size text of 1024 bytes", [&] { return linked(1024); }, "2"},
      {"size text of a missing linked file",
       [&] {
         auto i = NewItem("a", "pdf");
         i->SetADC_FILE("/no/such/file.pdf");
         // The name lies below the only root given, so the dash stands for a file that does not
         // exist and not for one outside the roots.
         i->SetDocumentRoots({"/no/such"});
         return i->GetSizeString("/no/such/file.pdf");
       },
       "-"},
      {"ChangeADCLink with location", [&] { return changed("XYZ7890042BOH001", 7); }, "ABC123 ABC1230007BOH001"},
      {"ChangeADCLink without location", [&] { return changed("XYZ7890042BOH001", -1); }, "ABC123 ABC1230042BOH001"},
      {"ChangeADCLink of a project document", [&] { return changed("PROJECT", 7); }, "ABC123 PROJECT"},
      {"ChangeADCLink counts characters", [&] { return changed("XYZ789ÄÖ42BOH001", -1); }, "ABC123 ABC123ÄÖ42BOH001"},
      {"round max 100", [&] { return rounded(true, 100); }, "100.0"},
      {"round max 101", [&] { return rounded(true, 101); }, "110.0"},
      {"round min -15", [&] { return rounded(false, -15); }, "-10.0"},
      {"scale size 1000 of 250 m",
       [] {
         TFakeLayout layout;
         layout.UseExtent = true;
         // The extent is 250 by 100 metres. At a scale of 1:1000 that is 0.25 by 0.1 metres on
         // paper, given as 2500 by 1000 tenths of a millimetre.
         layout.Extent = {1000, 0, 1250, 100};
         TADC_EGISMapInfo info;
         info.ConnectLayout(&layout);
         std::int32_t width = 0, height = 0;
         info.CalculateScaleSize(1000, width, height);
         return std::to_string(width) + " " + std::to_string(height);
       },
       "2500 1000"},
      {"info drawn outside a graphic", [&] { return infoDrawn(false); }, "false 1"},
      {"info not drawn in a graphic", [&] { return infoDrawn(true); }, "false 0"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Actual(), c.Expected) << c.What;
}

TEST_F(DocumentItemTest, TypeTestsNamesAndImageIndexes) {
  struct TCase {
    const char* Type;
    const char* File;
    bool Internal;
    bool Explorer;
    std::int32_t Image;
    const char* FileName;
  };
  // Types are written in mixed case because the tests on them ignore case. The image can depend on
  // the link as well as on the type: vlo gives 227 without a file and 331 with one. The last
  // column is "-" without a document, the file field itself for a document link, the name passed
  // in for a linked file, and "Database" otherwise.
  const TCase cases[] = {
      {"NULL", "", false, false, 228, "-"},        {"adcl", "Target | more", false, false, 359, "Target | more"},
      {"URL", "http://x", false, true, 359, "real"}, {"vlo", "", true, false, 227, "Database"},
      {"VLO", "f.vlo", true, false, 331, "real"},   {"VLL", "", true, false, 332, "Database"},
      {"vgm", "f.vgm", true, false, 190, "real"},   {"docx", "", false, true, 49, "Database"},
      {"XLSM", "f", false, true, 73, "real"},       {"pdf", "", false, true, 74, "Database"},
      {"rtf", "f", true, false, 357, "real"},       {"jpg", "", true, false, 29, "Database"},
      {"EMF", "f", true, false, 89, "real"},        {"geojson", "", false, true, 118, "Database"},
      {"shp", "f", false, true, 246, "real"},       {"txt", "", false, true, 358, "Database"},
  };
  for (const TCase& c : cases) {
    auto item = NewItem("n", c.Type);
    item->SetADC_FILE(c.File);
    EXPECT_EQ(item->IsVarnikInternal(), c.Internal) << c.Type;
    EXPECT_EQ(item->DoShowWithExplorer(), c.Explorer) << c.Type;
    EXPECT_EQ(item->GetTreeViewImageIndex(), c.Image) << c.Type << " " << c.File;
    EXPECT_EQ(item->GetFileNameString("real"), c.FileName) << c.Type;
  }
  auto link = NewItem("n", "ADCL");
  // For a document link the file field holds the name of the target document, then a bar and
  // further text. The part before the bar is used, with the spaces around it removed.
  link->SetADC_FILE("  Target doc  | rest");
  EXPECT_EQ(link->GetParentDocumentName(), "Target doc");
  EXPECT_EQ(link->GetDocumentTypeName(), "Document link");
  EXPECT_EQ(NewItem("n", "null")->GetDocumentTypeName(), "Without document");
  EXPECT_EQ(NewItem("n", "VGM")->GetFileSaveFilter(), "Map (*.VGM)|*.VGM");
  EXPECT_EQ(NewItem("n", "pdf")->GetDocumentTypeName(), GetFileTypeDescription(".pdf"));

  auto owned = NewItem();
  owned->SetADCLink_PRJID("ABC123");
  // DATABASE belongs to no project, while PROJECT and a normal id both lead to the project of the
  // item. GetINVID_PRJID returns a normal id unchanged and puts the project id in place of the two
  // special words, DATABASE included.
  const std::pair<const char*, const char*> owners[] = {
      {"DATABASE", ""}, {"PROJECT", "ABC123"}, {"ABC1230001BOH001", "ABC123"}};
  for (const auto& [invid, project] : owners) {
    owned->SetADCLink_INVID(invid);
    EXPECT_EQ(owned->GetVarnikProjectID(), project) << invid;
    EXPECT_EQ(owned->GetINVID_PRJID(), std::string(invid) == "ABC1230001BOH001" ? invid : "ABC123") << invid;
  }
}

// Names and compression of every entry as python3's zipfile module sees them.
std::string EntriesSeenByPython(const fs::path& archive) {
  // Prints one line for each entry with its name, compression method and expanded size. The path
  // stands between single quotes in the shell command, so it must not contain one. Error output is
  // joined to the result, so a Python failure shows up in the failed comparison.
  const std::string command =
      "/usr/bin/python3 -c 'import sys, zipfile\n"
      "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.compress_type, i.file_size)' '" +
      archive.string() + "' 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

// Reading the archive back with the item's own code would not notice an error made the same way in
// both directions, so another zip reader looks at it first. Without Python the test is skipped,
// not failed.
TEST_F(DocumentItemTest, ZipDataRoundTripsAndAnIndependentReaderSeesOneDeflatedEntry) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 missing";
  std::string content;
  for (int i = 0; i < 2000; ++i) content += "%PDF line " + std::to_string(i) + "\n";
  auto item = NewItem("Report", "pdf");
  item->SetADC_DATABytes(Bytes(content));
  // ZipData returns the size before compression, while ADC_SIZE afterwards gives the size of the
  // archive.
  EXPECT_EQ(item->ZipData(), static_cast<std::int64_t>(content.size()));
  EXPECT_TRUE(item->DataCompressed());
  EXPECT_EQ(item->ADC_SIZE(), item->ADC_DATA()->Size());

  const TTempFolder folder("DocumentItemTest");
  const fs::path archive = folder.Path() / "stored.zip";
  item->ADC_DATA()->SaveToFile(archive.string());
  // 8 is deflate.
  EXPECT_EQ(EntriesSeenByPython(archive), "Report.pdf 8 " + std::to_string(content.size()) + "\n");

  // With true the item values go back too: the flag is cleared and ADC_SIZE is the content length
  // again.
  item->UnZip(true);
  EXPECT_EQ(DataText(*item), content);
  EXPECT_FALSE(item->DataCompressed());
  EXPECT_EQ(item->ADC_SIZE(), static_cast<std::int32_t>(content.size()));
}

TEST_F(DocumentItemTest, AFailedUnZipAddsItsLineAndLeavesTheItemAsItWas) {
  const std::vector<std::uint8_t> emptyArchive = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0,   0,   0, 0, 0, 0, 0, 0, 0, 0};
  // Three ways to have nothing to expand: bytes that are no archive, no bytes at all, and an
  // archive without entries. They must end in the same error category and the same added line.
  const std::vector<std::vector<std::uint8_t>> contents = {Bytes("no archive at all"), {}, emptyArchive};
  const std::string line2916 = "The compressed data do not contain any files. The archive may be corrupted.";
  for (const auto& bytes : contents) {
    auto item = NewItem("Report", "pdf");
    item->SetADC_DATABytes(bytes);
    item->SetDataCompressed(true);
    // 77 is not the length of any of the contents, so finding it again after the error shows that
    // the size was not recalculated.
    item->SetADC_SIZE(77);
    const TVarnikStream* before = item->ADC_DATA();
    const TRaisedVarnikError raised = ExpectVarnikError([&] { item->UnZip(true); });
    EXPECT_EQ(raised.Category, EC_WebRequestError);
    // The first error stays; 2916 is added as a further line.
    ASSERT_NE(raised.Lines.find(line2916), std::string::npos) << raised.Lines;
    // If the first line break were the last character, the text would have a single line and the
    // original cause would be lost.
    EXPECT_NE(raised.Lines.find('\n'), raised.Lines.size() - 1) << "only one line: " << raised.Lines;
    // Compares the stream object itself and not just its bytes: a failed UnZip must not swap in a
    // new stream, even one with equal content.
    EXPECT_EQ(item->ADC_DATA(), before);
    EXPECT_EQ(item->ADC_DATA()->Bytes(), bytes);
    EXPECT_TRUE(item->DataCompressed());
    EXPECT_EQ(item->ADC_SIZE(), 77);
  }
  // An item whose data were never loaded has no stream. UnZip must raise here as well and must not
  // leave an empty stream behind.
  auto unloaded = NewItem("Report", "pdf");
  ExpectVarnikError([&] { unloaded->UnZip(false); });
  EXPECT_EQ(unloaded->ADC_DATA(), nullptr);
}

TEST_F(DocumentItemTest, UnZipRefusesAHugeDeclaredEntryBeforeAllocatingAndStopsALyingHeader) {
  struct TCase {
    const char* What;
    std::uint32_t DeclaredSize;
    const char* Reason;
  };
  // The first two entries are refused for the size they declare. The third declares 100 bytes but
  // holds 1 MiB, which shows only while expanding, so the output has to be checked against the
  // header as it grows.
  const TCase cases[] = {
      {"1 GiB declared", std::uint32_t{1} << 30, "larger than the limit of"},
      {"just above the limit", static_cast<std::uint32_t>(kMaxExpandedDocumentSize + 1), "larger than the limit of"},
      {"header says less than the data", 100, "larger than its header states"},
  };
  for (const TCase& c : cases) {
    // A mebibyte of zeros makes a very small archive. Only the declared size is changed
    // afterwards; the compressed data stay as they were.
    std::vector<std::uint8_t> archive = ZippedReport(std::string(1 << 20, '\0'));
    PatchUncompressedSize(archive, c.DeclaredSize);
    auto item = NewItem("Report", "pdf");
    item->SetADC_DATABytes(archive);
    const std::uint64_t memoryBefore = MemoryUsed();
    const TRaisedVarnikError raised = ExpectVarnikError([&] { item->UnZip(true); });
    // The growth allowed is 64 MiB, far below the declared 1 GiB, so a buffer allocated from the
    // header alone would be noticed.
    EXPECT_LT(MemoryUsed(), memoryBefore + (std::uint64_t{64} << 20)) << c.What;
    EXPECT_NE(raised.Lines.find(c.Reason), std::string::npos) << c.What << ": " << raised.Lines;
    EXPECT_EQ(raised.Category, EC_WebRequestError) << c.What;
    EXPECT_EQ(item->ADC_DATA()->Bytes(), archive) << c.What;
  }
}

// Document data can be large, so copies point to the same stream. The test covers both ways to
// share it, a full copy of the item and CopyADC_DATA into an item made separately, and then checks
// that a change to one copy stays with that copy.
TEST_F(DocumentItemTest, CopiesShareOneBuffer) {
  auto source = NewItem("Report", "pdf");
  source->SetADC_DATABytes(Bytes(std::string(4096, 'd')));
  source->SetDocumentRoots({"/srv/docs"});
  source->SetADC_DepthInfo(TADCDepthInfo{1.5, 4.25});
  source->ADC_PRINTICON = true;
  std::vector<std::unique_ptr<TG_Varnik>> copies;
  for (int i = 0; i < 10; ++i) copies.push_back(source->CreateRootClassCopy());
  for (int i = 0; i < 10; ++i) {
    auto cached = NewItem("Report", "pdf");
    cached->CopyADC_DATA(*source);
    copies.push_back(std::move(cached));
  }
  for (const auto& copy : copies) {
    const auto& item = static_cast<const TGClass_DocumentItem&>(*copy);
    EXPECT_EQ(item.ADC_DATA(), source->ADC_DATA());
  }
  // One owner for the source, ten for the full copies and ten for the items filled by
  // CopyADC_DATA: 21. A higher number would mean that something else still holds the data.
  EXPECT_EQ(source->SharedADC_DATA().use_count(), 21);
  // The first entry is a full copy, so it must also carry the roots, the depths and the print
  // flag. The last ten entries were given the data alone.
  const auto& first = static_cast<const TGClass_DocumentItem&>(*copies.front());
  EXPECT_EQ(first.DocumentRoots(), source->DocumentRoots());
  ASSERT_TRUE(first.ADC_DepthInfo().has_value());
  EXPECT_EQ(first.ADC_DepthInfo()->DepthTop, 1.5);
  EXPECT_EQ(first.ADC_DepthInfo()->DepthBottom, 4.25);
  EXPECT_TRUE(first.ADC_PRINTICON);
  EXPECT_EQ(first.ADC_NAME(), "Report");

  // Compressing one copy leaves the others' bytes alone.
  auto& changed = static_cast<TGClass_DocumentItem&>(*copies.back());
  // ZipData gives the item a new stream instead of writing into the shared one, so the two
  // pointers differ from here on.
  changed.ZipData();
  EXPECT_NE(changed.ADC_DATA(), source->ADC_DATA());
  EXPECT_EQ(DataText(*source), std::string(4096, 'd'));
}

TEST_F(DocumentItemTest, PreparedContentOwnershipAndDrawing) {
  auto item = NewItem("Map", "vgm");
  bool ownedFreed = false;
  auto owned = std::make_unique<TFakeContent>(TPreparedDocumentKind::Map, true, &ownedFreed);
  // The item takes over the content in the next step. This plain pointer is kept to look at the
  // last request and must not be used after UnPrepareData has freed the object.
  TFakeContent* map = owned.get();
  item->SetPrepared(std::move(owned));
  EXPECT_TRUE(item->IsPreparedEGISMap());
  TFakeLayout layout;
  item->EGIS_CreateMapInfo(&layout);
  TADC_EGISMapInfo* info = item->ADC_EGISMapInfo();
  // A second call must not build a new info: the same object stays, and a null layout does not
  // replace the one already connected.
  item->EGIS_CreateMapInfo(nullptr);
  EXPECT_EQ(item->ADC_EGISMapInfo(), info);
  EXPECT_EQ(info->EGIS_MapLayout(), &layout);

  TRecordingTarget target;
  EXPECT_TRUE(item->StrBlt(target, {0, 0, 50, 50}, {1, 1, 9, 9}, false, true, 300));
  EXPECT_EQ(map->Last.MapInfo, info);
  EXPECT_EQ(map->Last.PixelsPerInch, 300);
  // For a map the clip area and the resolution reach the content unchanged, together with the
  // item's map info.
  EXPECT_EQ(map->Last.ClipRect, (TDocumentRect{1, 1, 9, 9}));
  std::int32_t width = 0, height = 0;
  // A map has no pixel size of its own, so the answer is false and the width is set to -1 instead
  // of keeping its 0.
  EXPECT_FALSE(item->GetImageSize(width, height));
  EXPECT_EQ(width, -1);
  item->UnPrepareData();
  EXPECT_TRUE(ownedFreed);
  EXPECT_FALSE(item->StrBlt(target, {0, 0, 50, 50}, {}, false, false, 96));

  // A graphic draws unclipped; foreign content is never freed by the item.
  bool foreignFreed = false;
  // This content lives on the stack, so freeing it from the item would be an error. The flag shows
  // that ClearData only lets go of the pointer.
  TFakeContent graphic(TPreparedDocumentKind::Graphic, true, &foreignFreed);
  item->SetForeignPrepared(&graphic);
  EXPECT_TRUE(item->ADC_ForeignPRDATA());
  EXPECT_TRUE(item->IsPreparedVarnikGraphic());
  EXPECT_TRUE(item->StrBlt(target, {0, 0, 50, 50}, {1, 1, 9, 9}, true, false, 96));
  EXPECT_TRUE(graphic.Last.ClipRect.IsEmpty());
  item->ClearData();
  EXPECT_FALSE(foreignFreed);
  EXPECT_FALSE(item->ADC_ForeignPRDATA());

  // Raster content is the kind that does answer with its size. Setting it makes the item the owner
  // of its content again.
  item->SetPrepared(std::make_unique<TFakeContent>(TPreparedDocumentKind::Raster, true));
  EXPECT_TRUE(item->GetImageSize(width, height));
  EXPECT_EQ(width, 640);
  auto text = std::make_unique<TADCInfo>();
  text->ADC_Info = "no preview";
  item->SetPrepared(std::move(text));
  item->DrawPreview(target);
  // The target was used for the earlier drawings too, so only the last two calls are kept: the
  // white background first and the text over it. In the other order the fill would cover the text.
  target.Calls.erase(target.Calls.begin(), target.Calls.end() - 2);
  EXPECT_EQ(target.Calls, (std::vector<std::string>{"fill 0,0,200,100", "text 0,0,200,100 no preview"}));
}

TEST_F(DocumentItemTest, MapSettingsReadThroughTheLayoutAndMapOrAsEmpty) {
  // Without a layout or a map the getters answer false, 0 or an empty extent, so a caller need not
  // check first whether something is connected.
  TADC_EGISMapInfo info;
  EXPECT_TRUE(info.UseScreenBuffer);
  EXPECT_FALSE(info.DrawNorthArrow());
  EXPECT_EQ(info.ScalebarWidth(), 0);
  EXPECT_EQ(info.DisplayExtent(), TDocumentExtent{});
  EXPECT_EQ(info.PRINT_MapEPSG(), 0);
  TG_Varnik plain;
  info.ConnectLayout(&plain);  // offers no interface
  EXPECT_FALSE(info.DrawLegend());

  TFakeLayout layout;
  info.ConnectLayout(&layout);
  // The layout rectangle starts at 100,200 and is 400 wide. Positions are added to that corner:
  // the scale bar at 100 + 5 and 200 + 7, the legend at 100 + 11 and 200 + 13. The scale bar takes
  // 25 percent of the width, which is 100; the legend width of 40 is passed on as it is.
  info.MapLayoutRect = {100, 200, 500, 600};
  EXPECT_TRUE(info.DrawNorthArrow());
  EXPECT_EQ(info.ScalebarX1Pos(), 105);
  EXPECT_EQ(info.ScalebarY1Pos(), 207);
  EXPECT_EQ(info.ScalebarWidth(), 100);
  EXPECT_EQ(info.LegendXPos(), 111);
  EXPECT_EQ(info.LegendYPos(), 213);
  EXPECT_EQ(info.LegendXWide(), 40);
  layout.UseExtent = true;
  layout.Extent = {10, 20, 10, 40};  // no width: no user extent
  EXPECT_FALSE(info.HasUserExtent());
  // Rounded to steps of 10, the extent 12, 20, 101, 41 becomes 10, 20, 110, 50. The centre is
  // taken from the rounded values: (10 + 110) / 2 = 60 and (20 + 50) / 2 = 35.
  layout.Extent = {12, 20, 101, 41};
  layout.Round = true;
  layout.Step = 10;
  EXPECT_TRUE(info.HasUserExtent());
  EXPECT_EQ(info.DisplayExtent(), (TDocumentExtent{10, 20, 110, 50}));
  EXPECT_DOUBLE_EQ(info.GetCenterX(), 60);
  EXPECT_DOUBLE_EQ(info.GetCenterY(), 35);
}

// The linked-file gate.
class DocumentItemGateTest : public DocumentItemTest {
 protected:
  void SetUp() override {
    // The root is a subfolder, so outside.txt can lie beside it: a real, readable file that the
    // item still has to refuse.
    Root = Folder.Path() / "root";
    fs::create_directories(Root / "docs");
    PutFileText(Root / "docs" / "Report.pdf", std::string(3000, 'r'));
    PutFileText(Folder.Path() / "outside.txt", "secret");
    // The link itself lies inside the root and its target does not, so comparing path texts would
    // accept it. The path has to be resolved before it is checked.
    fs::create_symlink(Folder.Path() / "outside.txt", Root / "link.txt");
    SetLogSink([this](const std::string& message) { Log.push_back(message); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and the drive mappings are not part of the item, so
    // both are reset here and cannot affect the next test.
    SetLogSink(nullptr);
    ResetPathMappings();
  }
  // Name and type stay the same for all cases; the answers depend on the file and the roots, so a
  // test varies just these two.
  std::unique_ptr<TGClass_DocumentItem> Linked(const std::string& file, std::vector<std::string> roots) {
    auto item = NewItem("Report", "pdf");
    item->SetADC_FILE(file);
    item->SetDocumentRoots(std::move(roots));
    return item;
  }

  TTempFolder Folder{"DocumentItemGateTest"};
  fs::path Root;
  std::vector<std::string> Log;
};

// A refused file must look to the caller like a missing one: size -1, date 0 and the matching
// texts. The reason goes to the log alone, with the name as it was given and without the place it
// resolves to.
TEST_F(DocumentItemGateTest, RefusedFilesAnswerAsMissingAndTheLogHidesWhereTheyLead) {
  const std::string root = Root.string();
  const std::string outside = (Folder.Path() / "outside.txt").string();
  struct TCase {
    const char* What;
    std::string File;
    std::vector<std::string> Roots;
    const char* Warning;
  };
  // The first four cases have a usable root and a file that is not below it. The last two have a
  // file that exists but no root that counts: an empty list, or entries that are empty or just a
  // separator, which would otherwise admit the whole disk.
  const std::vector<TCase> cases = {
      {"..", root + "/docs/../../outside.txt", {root}, "outside the document roots"},
      {"link out of the root", root + "/link.txt", {root}, "outside the document roots"},
      {"absolute path outside every root", outside, {root, root + "/docs"}, "outside the document roots"},
      {"unmapped drive letter", "Q:\\" + outside.substr(1), {root}, "outside the document roots"},
      {"database without roots", root + "/docs/Report.pdf", {}, "has no document roots"},
      {"only a / root", root + "/docs/Report.pdf", {"/", "", "\\"}, "has no document roots"},
  };
  for (const TCase& c : cases) {
    Log.clear();
    auto item = Linked(c.File, c.Roots);
    EXPECT_EQ(item->GetSize(c.File), -1) << c.What;
    EXPECT_EQ(item->GetSizeString(c.File), "-") << c.What;
    EXPECT_EQ(item->GetLastDate(c.File), 0) << c.What;
    EXPECT_EQ(item->GetLastDateString(c.File), "unknown") << c.What;
    // Filled beforehand, so the empty text afterwards shows that a refusal clears the result and
    // leaves no old path for the caller to use.
    std::string resolved = "x";
    EXPECT_FALSE(item->ResolveLinkedFile(c.File, resolved)) << c.What;
    EXPECT_EQ(resolved, "") << c.What;
    ASSERT_FALSE(Log.empty()) << c.What;
    for (const std::string& line : Log) {
      EXPECT_NE(line.find(c.Warning), std::string::npos) << c.What << ": " << line;
      EXPECT_NE(line.find(c.File), std::string::npos) << c.What << ": " << line;
      // When the given name is itself the outside path, it has to appear in the log, so the check
      // for a hidden target makes sense only in the other cases.
      if (c.File != outside) {
        EXPECT_EQ(line.find(outside), std::string::npos) << c.What << ": " << line;
      }
    }
  }
}

TEST_F(DocumentItemGateTest, AFileInsideARootAnswersItsSizeAndDate) {
  const fs::path report = Root / "docs" / "Report.pdf";
  // Read directly from the file as the value to compare with. It must not be 0, because 0 is also
  // the answer for a missing file and the comparison would then prove nothing.
  const double date = GetFileDateTime(report.string());
  ASSERT_NE(date, 0);
  SetDriveRoot('D', Root.string());
  // The second name reaches the same file through the mapped drive, with backslashes and different
  // case, so it must be turned into the real path before the root check.
  const std::vector<std::string> names = {report.string(), "D:\\DOCS\\report.PDF"};
  for (const std::string& name : names) {
    // A "/" root next to the real one is ignored, not taken as everything.
    auto item = Linked(name, {"/", Folder.Path().string() + "/elsewhere", Root.string()});
    EXPECT_EQ(item->GetSize(name), 3000) << name;
    // 3000 bytes hold two full units of 1024, and one is added: 3.
    EXPECT_EQ(item->GetSizeString(name), "3") << name;
    EXPECT_EQ(item->GetLastDate(name), date) << name;
    EXPECT_EQ(item->GetLastDateString(name), DateTimeToLocalOrderText(date)) << name;
  }
  // An accepted file writes nothing to the log, even though one of its roots was ignored.
  EXPECT_TRUE(Log.empty());
}

}  // namespace
}  // namespace varnik
