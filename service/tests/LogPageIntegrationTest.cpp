// The borehole log page on the executable started with "-demo": a test web site (links not
// encoded) whose root holds "LogTest.VLO", "OverviewTest.VLO" and "ReportsTest.VLC" made by the
// demonstration's own builders, the log configured as a web layout; the demonstration boreholes
// B1 to B3 as "/GetImage" PNG pixels, page counts and PDF pages, portal pages and the report;
// and every request that docs/demo.md writes, read from that file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/StringBuild.h"
#include "core/text/Trim.h"
#include "drawings/layouts/LayoutLists.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoLogLayout.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/LogTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "LogSite";
constexpr std::string_view kLayout = kLogTestLayout;

// The demonstration boreholes as the site's object metadata names them.
struct TBorehole {
  std::string ObjectID, PRJID;
  std::int32_t LOCID = 0;
  std::string LongName;
};

// One request of a fenced block of docs/demo.md: a curl line (its target still with the
// placeholders "<PRJID>" and "<OBJECTID of NAME>") or the administration commands of a
// "/dev/tcp" line.
struct TDocumentedRequest {
  std::string Line;
  std::string Target, Output;  // Output: the file of "-o", empty when the answer goes to the console
  bool Basic = false, Bearer = false;
  int Status = 200;  // "# answers NNN" after the line names another
  std::vector<std::string> AdminCommands;
};

std::vector<TDocumentedRequest> DemonstrationRequests() {
  const std::string text = FileText(fs::path(VARNIK_SOURCE_DIR) / "docs" / "demo.md");
  // A quoted target may hold blanks (the placeholders); a bare one ends at the first.
  const std::regex curl("(?:-o ([^ ]+) )?(?:'http://localhost:8080(/[^']*)'|http://localhost:8080(/[^ ]*))");
  const std::regex status("# answers ([0-9]{3})");
  const std::regex admin("printf '([^']*)'");
  std::vector<TDocumentedRequest> requests;
  bool fenced = false;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line.starts_with("```")) {
      fenced = !fenced;
      continue;
    }
    if (!fenced) continue;
    TDocumentedRequest request;
    request.Line = line;
    std::smatch match;
    if (line.find("curl ") != std::string::npos) {
      if (std::regex_search(line, match, curl)) {
        request.Output = match[1];
        request.Target = match[2].matched ? match[2] : match[3];
      }
      request.Basic = line.find("-u demo:") != std::string::npos;
      request.Bearer = line.find("Bearer $token") != std::string::npos;
      if (std::regex_search(line, match, status)) request.Status = std::stoi(match[1]);
    } else if (line.find("/dev/tcp/127.0.0.1/") != std::string::npos && std::regex_search(line, match, admin)) {
      std::string commands = match[1];
      for (std::size_t at = commands.find("\\n"); at != std::string::npos; at = commands.find("\\n")) {
        request.AdminCommands.push_back(commands.substr(0, at));
        commands.erase(0, at + 2);
      }
      if (!commands.empty()) request.AdminCommands.push_back(commands);
    } else {
      continue;
    }
    requests.push_back(request);
  }
  return requests;
}

class LogPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-log-page");
    auto service = FService->NewConfiguration();
    ASSERT_NE(AddLogTestSite(*service, kSite, Root(), Service().Root / "tmp", "ReportsTest"), nullptr);
    MakeDemoObjectsLayout()->SaveToFile((Root() / "OverviewTest.VLO").string());
    MakeLogReports(std::string(kLayout) + ".VLO", "OverviewTest.VLO")
        ->SaveVarnikClassToFile((Root() / "ReportsTest.VLC").string());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
    ReadBoreholes();
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }

  static void ReadBoreholes() {
    const TAnswer meta = Site("/GetData", "RequestData=ObjectMeta");
    ASSERT_EQ(meta.Status, 200) << meta.Body;
    const nlohmann::json table = nlohmann::json::parse(meta.Body).at("FDBS").at("Manager").at("TableList").at(0);
    for (const nlohmann::json& row : table.at("RowList")) {
      const nlohmann::json& values = row.at("Original");
      TBorehole borehole;
      borehole.ObjectID = values.value("OBJECTID", std::string());
      borehole.PRJID = borehole.ObjectID.substr(0, 6);
      borehole.LOCID = std::stoi(borehole.ObjectID.substr(6, 4));
      borehole.LongName = values.value("LONGNAME", std::string());
      FBoreholes[values.value("SHORTNAME", std::string())] = borehole;
    }
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string LayoutFile() { return (Root() / (std::string(kLayout) + ".VLO")).string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  static TAnswer Site(std::string_view APath, std::string_view AQuery) {
    return Request(std::string(APath) + "?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery));
  }
  // The log layout's request for a borehole.
  static TAnswer Log(std::string_view AShortName, std::string_view AMore = {}) {
    const TBorehole& b = FBoreholes.at(std::string(AShortName));
    return Site("/GetImage", "LAYOUT=" + std::string(kLayout) + "&PRJID=" + b.PRJID +
                                 "&LOCID=" + std::to_string(b.LOCID) + std::string(AMore));
  }
  static fs::path Saved(const TAnswer& AAnswer, std::string_view AName) {
    const fs::path file = Service().Root / std::string(AName);
    PutFileText(file, AAnswer.Body);
    return file;
  }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }
  // A documented target with the demonstration boreholes' IDs put in; all of them share one project.
  static std::string WithIDs(std::string ATarget) {
    ATarget = ReplaceAll(ATarget, "<PRJID>", FBoreholes.at("B1").PRJID);
    for (const auto& [name, borehole] : FBoreholes)
      ATarget = ReplaceAll(ATarget, "<OBJECTID of " + name + ">", borehole.ObjectID);
    return ATarget;
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
  static inline std::map<std::string, TBorehole> FBoreholes;
};

// The soils' backgrounds as the demonstration dictionary stores them, turned into 0xRRGGBB.
struct TSoil {
  std::string_view Code;
  std::uint32_t Background;
};
constexpr TSoil kSoils[] = {
    {"MU", 0x805030}, {"S", 0xFFFF80}, {"G", 0xFFB060}, {"U", 0xC0C0A0}, {"T", 0x609090},
};
std::uint32_t SoilColour(std::string_view ACode) {
  for (const TSoil& soil : kSoils)
    if (soil.Code == ACode) return soil.Background;
  return 0;
}

// The longest run of non-white pixels of a row between two columns.
std::int32_t LongestInkRun(const TPagePicture& APage, std::int32_t AY, std::int32_t AFromX, std::int32_t AToX) {
  std::int32_t longest = 0, run = 0;
  for (std::int32_t x = AFromX; x <= AToX; ++x) {
    run = APage.At(x, AY) != 0xFFFFFF ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

struct TBox {
  std::int32_t Left, Top, Right, Bottom;  // pixels, inclusive
};

// Clipped to the page: kWholePage counts every pixel.
std::int32_t CountColour(const TPagePicture& APage, const TBox& ABox, std::uint32_t AColour) {
  std::int32_t count = 0;
  for (std::int32_t y = std::max(ABox.Top, 0); y <= std::min(ABox.Bottom, APage.Height - 1); ++y)
    for (std::int32_t x = std::max(ABox.Left, 0); x <= std::min(ABox.Right, APage.Width - 1); ++x)
      count += APage.At(x, y) == AColour ? 1 : 0;
  return count;
}
constexpr TBox kWholePage{0, 0, INT32_MAX, INT32_MAX};
// The marks image type 12 draws over a column without data and a picture without a file.
constexpr std::uint32_t kNoDataMagenta = 0xFF00FF, kNoDataBlue = 0x0000FF;

// Whether a solid 5 x 5 box of the colour lies in ABox: text strokes are thinner, a symbol is not.
bool HasSolidBox(const TPagePicture& APage, const TBox& ABox, std::uint32_t AColour) {
  for (std::int32_t y = ABox.Top; y + 4 <= ABox.Bottom; ++y)
    for (std::int32_t x = ABox.Left; x + 4 <= ABox.Right; ++x) {
      bool solid = true;
      for (std::int32_t dy = 0; dy < 5 && solid; ++dy)
        for (std::int32_t dx = 0; dx < 5 && solid; ++dx) solid = APage.At(x + dx, y + dy) == AColour;
      if (solid) return true;
    }
  return false;
}

using P = TLogLayoutPlaces;

TEST_F(LogPageTest, TheLogOfB1AsAPicture) {
  ASSERT_EQ(FBoreholes.count("B1"), 1u);
  const TAnswer png = Log("B1");
  ASSERT_EQ(png.Status, 200);
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body << ServerLog();
  // Colour type 2 in the header: RGB, no palette, no alpha.
  ASSERT_GT(png.Body.size(), 26u);
  EXPECT_EQ(png.Body[25], 2);
  const TPagePicture page = DecodePage(png.Body);
  ASSERT_EQ(page.Width, 707);
  ASSERT_EQ(page.Height, 1000);

  // Each layer's centre in the middle of the layer bar shows its soil's background.
  const struct {
    double Top, Bottom;
    std::string_view Soil;
  } layers[] = {{0, 0.3, "MU"}, {0.3, 2.5, "S"}, {2.5, 5, "G"}, {5, 8.5, "U"}, {8.5, 12, "T"}};
  const std::int32_t barMiddle = LayerBarMiddle();
  for (const auto& layer : layers)
    EXPECT_EQ(MostFrequentColour(page, barMiddle, DepthRow((layer.Top + layer.Bottom) / 2)), SoilColour(layer.Soil))
        << layer.Soil;

  // The scale's tick of each metre: a line of ink across the scale column on the metre's row.
  for (int metre = 0; metre <= 12; ++metre) {
    std::int32_t longest = 0;
    for (std::int32_t y = DepthRow(metre) - 1; y <= DepthRow(metre) + 1; ++y)
      longest = std::max(longest, LongestInkRun(page, y, Px(P::ScaleX), Px(P::ScaleX + P::ScaleW)));
    EXPECT_GE(longest, 8) << metre << " m";
  }

  // The legend: the five soils' backgrounds and the samples' solid black symbol.
  const TBox legend{Px(P::LegendX), Px(P::LegendY), std::min(Px(P::LegendX + P::LegendW), page.Width - 1),
                    Px(P::LegendY + P::LegendH)};
  for (const TSoil& soil : kSoils) EXPECT_GE(CountColour(page, legend, soil.Background), 20) << soil.Code;
  EXPECT_TRUE(HasSolidBox(page, legend, 0x000000)) << "the sample symbol";
  // Not the samples column's own symbols: the legend holds no layer bar.
  EXPECT_EQ(CountColour(page, {Px(P::LegendX), Px(P::ColumnsY + P::ColumnsH) + 5, page.Width - 1, page.Height - 1},
                        SoilColour("S")),
            0);
}

TEST_F(LogPageTest, B3sCasingInTheWellColumn) {
  const TAnswer png = Log("B3");
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body << ServerLog();
  const TPagePicture page = DecodePage(png.Body);
  // The casing (white, 0 to 14 m) inside the backfill: the clay seal to 12 m, the gravel pack
  // below; beside the casing the backfill shows.
  const std::int32_t middle = Px(P::WellX + P::WellBarW / 2.0), edge = Px(P::WellX) + 4;
  const struct {
    double Depth;
    std::uint32_t Backfill;
  } rows[] = {{0.5, SoilColour("T")}, {6, SoilColour("T")}, {11.5, SoilColour("T")}, {12.5, SoilColour("G")},
              {13.5, SoilColour("G")}};
  for (const auto& row : rows) {
    EXPECT_EQ(MostFrequentColour(page, middle, DepthRow(row.Depth)), 0xFFFFFFu) << row.Depth;
    EXPECT_EQ(MostFrequentColour(page, edge, DepthRow(row.Depth)), row.Backfill) << row.Depth;
  }
}

TEST_F(LogPageTest, PageCountsAndThePDFOfB2) {
  EXPECT_EQ(Log("B1", "&PageCountOnly=1").Body, "1");
  EXPECT_EQ(Log("B2", "&PageCountOnly=1").Body, "2");

  const TAnswer pdf = Log("B2", "&ImageType=PDF");
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body;
  const fs::path file = Saved(pdf, "b2.pdf");
  const auto [ok, info] = RunCommand("pdfinfo -f 1 -l 2 " + ShellQuote(file.string()) + " 2>&1");
  ASSERT_TRUE(ok) << info;
  EXPECT_EQ(PdfPageCount(file), 2) << info;
  for (const char* page : {"1", "2"})
    EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page +") + page + " size: +595.276 x 841.89 pts")))
        << page << "\n" << info;
  // The boundaries at 24.5 m and 31 m lie below page 1's end: their depth labels are on page 2.
  // The page's end at 22 m cuts a layer and is no boundary: neither page labels it (page 1
  // names the layer it cuts off).
  const std::string first = PdfPageText(file, 1), second = PdfPageText(file, 2);
  for (const char* label : {"31.00", "22.00"}) EXPECT_EQ(first.find(label), std::string::npos) << label << first;
  EXPECT_EQ(second.find("22.00"), std::string::npos) << second;
  for (const char* label : {"24.50", "31.00", "45.00"}) EXPECT_NE(second.find(label), std::string::npos) << label;
  // The depth scale labels page 2 with its own depths.
  EXPECT_NE(second.find("40.0\n"), std::string::npos) << second;
  EXPECT_NE(first.find("Sand"), std::string::npos) << first;

  // The header of each page: the object's name, scale, ground level and end depth, and the page
  // of the pages; the column headings.
  const std::vector<TPdfPage> pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& [page, number] : {std::pair{0, "Page 1 / 2"}, std::pair{1, "Page 2 / 2"}}) {
    const std::string text = PdfPageText(file, page + 1);
    for (const std::string& expected : {std::string("Borehole B2"), std::string("Scale 1:100"),
                                        std::string("Ground level: 50.20 m a.s.l."), std::string("End depth: 45.00 m"),
                                        std::string(number), std::string("Depth [m]"), std::string("Layers")})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // The boundaries' depths, left of the bar, with the layer column's two decimals.
  const double points = 72.0 / 254.0;
  std::vector<std::string> depths;
  for (const TPdfPage& page : pages)
    for (const TPdfWord& word : page.Words)
      if (word.Left > (P::ScaleX + P::ScaleW) * points && word.Right < P::LogX * points &&
          word.Top > P::ColumnsY * points - 5)
        depths.push_back(word.Text);
  EXPECT_EQ(depths, (std::vector<std::string>{"0.40", "3.00", "7.50", "12.00", "18.00", "24.50", "31.00", "38.00",
                                              "45.00"}));
}

// Each borehole's log at 1:50, 1:100 and 1:200 as PDF: every text on the paper, 5 mm from its
// edge, and no two texts on one another (depth labels, boundaries, layer and sample texts,
// legend and header).
TEST_F(LogPageTest, TheLogsKeepTheirTextsApartAtEveryScale) {
  for (const char* borehole : {"B1", "B2", "B3"})
    for (const char* scale : {"50", "100", "200"}) {
      SCOPED_TRACE(std::string(borehole) + " at 1:" + scale);
      const TAnswer pdf = Log(borehole, std::string("&ImageType=PDF&QLConfig1=447~Param1=") + scale);
      ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body;
      const std::vector<TPdfPage> pages = PdfPages(Saved(pdf, "scales.pdf"));
      ASSERT_FALSE(pages.empty());
      for (const TPdfPage& page : pages) {
        EXPECT_GT(page.Words.size(), 20u);
        EXPECT_EQ(WordsOutsideMargin(page, 5.0), "");
        EXPECT_EQ(OverlappingWords(page), "");
      }
    }
  // The samples of B1: name, kind and depth range beside the column, and the kinds in the
  // legend; the legend's ground-water entry in English, as the interface.
  const std::string text = PdfPageText(Saved(Log("B1", "&ImageType=PDF"), "b1.pdf"), 1);
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  const auto count = [&](const std::string& AWord) { return std::count(words.begin(), words.end(), AWord); };
  for (const char* word : {"B1-1", "1.00-1.50", "B1-2", "6.00-6.50"}) EXPECT_EQ(count(word), 1) << word << "\n" << text;
  for (const char* kind : {"Disturbed", "Undisturbed"}) EXPECT_EQ(count(kind), 2) << kind << "\n" << text;
  EXPECT_EQ(count("Groundwater"), 1) << text;
  EXPECT_EQ(text.find("Grundwasser"), std::string::npos) << text;
}

// The page of B1 through the portal road ("ObjectID1" binds the frame; "PRJID" and "LOCID" bind
// it for images only): its picture is the printed image's (ImageType 11: without the screen's
// marks of columns without data and of the picture without a file) but for the report button,
// whose layer the printer leaves out; its one link area, the button's, answers the report.
TEST_F(LogPageTest, ThePortalPageOfB1) {
  const TBorehole& b1 = FBoreholes.at("B1");
  const TAnswer page = Site("/GetPortalPage", "LAYOUT=" + std::string(kLayout) + "&ObjectID1=" + b1.ObjectID);
  ASSERT_EQ(page.Status, 200);
  ASSERT_EQ(HeadValue(page.Head, "Content-Type"), "text/html") << page.Body;
  std::smatch image;
  ASSERT_TRUE(std::regex_search(page.Body, image, std::regex("<img src=\"http://localhost:[0-9]+(/getportalfile\\?[^\"]*)\"")))
      << page.Body;
  const TAnswer picture = Request(image[1].str());
  ASSERT_EQ(HeadValue(picture.Head, "Content-Type"), "image/png") << picture.Body;
  const TPagePicture portal = DecodePage(picture.Body), direct = DecodePage(Log("B1", "&ImageType=11").Body);
  EXPECT_EQ(portal.Width, direct.Width);
  EXPECT_EQ(portal.Height, direct.Height);
  ASSERT_EQ(portal.Pixels.size(), direct.Pixels.size());
  const TBox button{Px(P::LinkX) - 1, Px(P::LinkY) - 1, Px(P::LinkX + P::LinkW) + 1, Px(P::LinkY + P::LinkH) + 1};
  std::int32_t differing = 0;
  for (std::int32_t y = 0; y < portal.Height; ++y)
    for (std::int32_t x = 0; x < portal.Width; ++x) {
      const bool inButton = x >= button.Left && x <= button.Right && y >= button.Top && y <= button.Bottom;
      if (!inButton) differing += portal.At(x, y) != direct.At(x, y) ? 1 : 0;
    }
  EXPECT_EQ(differing, 0) << "the portal page's picture differs from the image outside the button";
  // The button's pale blue (0xA0C8E0) on the page, white in the printed image.
  const TBox inside{Px(P::LinkX) + 2, Px(P::LinkY) + 2, Px(P::LinkX + 25), Px(P::LinkY + 25)};
  EXPECT_GT(CountColour(portal, inside, 0xA0C8E0), 10);
  EXPECT_EQ(CountColour(direct, inside, 0xFFFFFF), (inside.Right - inside.Left + 1) * (inside.Bottom - inside.Top + 1));

  const std::regex area("<AREA SHAPE=RECT COORDS=\"[0-9,]+\" HREF=\"([^\"]*)\">");
  std::vector<std::string> targets;
  for (auto it = std::sregex_iterator(page.Body.begin(), page.Body.end(), area); it != std::sregex_iterator(); ++it)
    targets.push_back((*it)[1]);
  ASSERT_EQ(targets.size(), 1u) << page.Body;
  // The link map adds the portal number behind the link's own parameters.
  EXPECT_EQ(targets[0], "http://localhost:" + std::to_string(FService->HTTPPort()) +
                            "/getportalreport?LAYOUTLIST=ReportsTest&REPORTNAME=Logs&ObjectID1=" + b1.ObjectID +
                            "&PORTAL=1");
}

// The report of the collection for B1 and B2: the overview naming both, then each object's log
// (B2's on two pages), the references named by ID in the report's order.
TEST_F(LogPageTest, TheReportOfB1AndB2) {
  const TAnswer pdf = Site("/GetPortalReport", "LAYOUTLIST=ReportsTest&REPORTNAME=logs&ObjectID1=" + FBoreholes.at("B1").ObjectID +
                                                   "&ObjectID2=" + FBoreholes.at("B2").ObjectID);
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body << ServerLog();
  const fs::path file = Saved(pdf, "report.pdf");
  ASSERT_EQ(PdfPageCount(file), 4);
  const std::string& b1 = FBoreholes.at("B1").LongName;
  const std::string& b2 = FBoreholes.at("B2").LongName;
  const std::string overview = PdfPageText(file, 1);
  EXPECT_NE(overview.find(b1), std::string::npos) << overview;
  EXPECT_NE(overview.find(b2), std::string::npos) << overview;
  const struct {
    int Page;
    const std::string& Name;
    const std::string& Other;
  } logs[] = {{2, b1, b2}, {3, b2, b1}, {4, b2, b1}};
  for (const auto& log : logs) {
    const std::string text = PdfPageText(file, log.Page);
    EXPECT_NE(text.find(log.Name), std::string::npos) << log.Page << "\n" << text;
    EXPECT_EQ(text.find(log.Other), std::string::npos) << log.Page << "\n" << text;
  }
}

// The vertical scale offered as a quick setting: 1:200 halves every layer's box on the portal
// page; a scale of 0 is refused.
TEST_F(LogPageTest, TheVerticalScaleAsAQuickSetting) {
  const std::string query = "LAYOUT=" + std::string(kLayout) + "&ObjectID1=" + FBoreholes.at("B1").ObjectID;
  const auto picture = [&](const std::string& AMore) {
    const TAnswer page = Site("/GetPortalPage", query + AMore);
    std::smatch image;
    if (!std::regex_search(page.Body, image, std::regex("<img src=\"http://localhost:[0-9]+(/getportalfile\\?[^\"]*)\"")))
      return TPagePicture{};
    return DecodePage(Request(image[1].str()).Body);
  };
  const TPagePicture plain = picture(""), halved = picture("&QLConfig1=447~Param1=200");
  ASSERT_EQ(plain.Width, 707);
  ASSERT_EQ(halved.Width, 707);
  // The rows of the bar's middle column in each soil's colour.
  const auto rows = [](const TPagePicture& APage, std::uint32_t AColour) {
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < APage.Height; ++y) count += APage.At(LayerBarMiddle(), y) == AColour;
    return count;
  };
  for (const char* soil : {"S", "G", "U"}) {
    const std::int32_t full = rows(plain, SoilColour(soil)), half = rows(halved, SoilColour(soil));
    EXPECT_GT(full, 30) << soil;
    EXPECT_NEAR(half, full / 2.0, 1.5) << soil << ": " << full << " rows at 1:100";
  }

  const TAnswer refused = Site("/GetPortalPage", query + "&QLConfig1=447~Param1=0");
  EXPECT_NE(refused.Body.find("Error page"), std::string::npos) << refused.Body;
}

// The vertical scale as a quick setting of the picture itself: the depth scale's labels of two
// metres and four lie four times as far apart at 1:50 as at 1:200 (the labels step by half a
// metre at 1:50, by two at 1:200). A "Scale" of the request's own
// still decides; a refused quick setting answers the error page, as on the portal page.
TEST_F(LogPageTest, TheVerticalScaleAsAQuickSettingOfThePicture) {
  const auto metreGap = [&](const std::string& AMore) {
    const TAnswer pdf = Log("B1", "&ImageType=PDF" + AMore);
    EXPECT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << AMore << "\n" << pdf.Body << ServerLog();
    std::map<std::string, double> tops;
    // The depth scale's labels: the leftmost words, "2.0" and "4.0".
    for (const TPdfWord& word : PdfWords(Saved(pdf, "b1-scale.pdf")))
      if ((word.Text == "2.0" || word.Text == "4.0") && !tops.contains(word.Text)) tops[word.Text] = word.Top;
    EXPECT_EQ(tops.size(), 2u) << AMore;
    return tops.size() == 2 ? (tops["4.0"] - tops["2.0"]) / 2 : 0.0;
  };
  const double at50 = metreGap("&QLConfig1=447~Param1=50"), at200 = metreGap("&QLConfig1=447~Param1=200");
  const double at100 = metreGap("");
  // 1 m at 1:100 is 10 mm of paper: 28.35 points.
  EXPECT_NEAR(at100, 28.35, 0.5);
  ASSERT_GT(at200, 0);
  // A label's box lies up to half a point off its exact depth.
  EXPECT_NEAR(at50 / at200, 4.0, 0.12) << at50 << " and " << at200 << " points";
  EXPECT_NEAR(at50 / at100, 2.0, 0.06) << at50 << " and " << at100 << " points";
  EXPECT_NEAR(metreGap("&Scale=100&QLConfig1=447~Param1=200"), at100, 0.01);

  const TAnswer refused = Log("B1", "&QLConfig1=447~Param1=0");
  EXPECT_NE(refused.Body.find("Error page"), std::string::npos) << refused.Body;
}

// The documented requests of the demonstration's log and report, with the demonstration
// boreholes' IDs put in: each answers as docs/demo.md shows it.
TEST_F(LogPageTest, TheDocumentedLogRequestsAnswer) {
  // The page counts of the PDF answers, by the document's output file.
  const std::map<std::string, int> pages = {{"B2.pdf", 2}, {"Logs.pdf", 5}};
  int requests = 0;
  for (const TDocumentedRequest& request : DemonstrationRequests()) {
    if (request.Target.find("LAYOUT=Log&") == std::string::npos &&
        request.Target.find("LAYOUTLIST=Reports&") == std::string::npos)
      continue;
    const std::string& output = request.Output;
    const std::string target = WithIDs(request.Target);
    SCOPED_TRACE(target);
    ++requests;
    const TAnswer answer = Request(target);
    const std::string type = HeadValue(answer.Head, "Content-Type");
    if (output.ends_with(".png")) {
      ASSERT_EQ(type, "image/png") << answer.Body;
      const TPagePicture picture = DecodePage(answer.Body);
      EXPECT_EQ(picture.Width, 707);
      // The printed image: none of the screen's no-data marks (magenta, blue).
      EXPECT_EQ(CountColour(picture, kWholePage, kNoDataMagenta), 0);
      EXPECT_EQ(CountColour(picture, kWholePage, kNoDataBlue), 0);
    } else if (output.ends_with(".pdf")) {
      ASSERT_EQ(type, "application/pdf") << answer.Body << ServerLog();
      EXPECT_EQ(PdfPageCount(Saved(answer, output)), pages.at(output));
    } else {
      ASSERT_EQ(type, "text/html");
      EXPECT_EQ(answer.Body.find("Error page"), std::string::npos) << answer.Body;
      EXPECT_NE(answer.Body.find("/getportalfile?"), std::string::npos) << answer.Body;
    }
  }
  EXPECT_EQ(requests, 4);
  // What the documented "ImageType=11" leaves out: "/GetImage"'s default, type 12, marks B1's
  // empty well column.
  EXPECT_GT(CountColour(DecodePage(Log("B1").Body), kWholePage, kNoDataMagenta), 100);
}

// Every request of docs/demo.md, as a reader would send it: the login with the demonstration
// user's password, the rest with its token or without one, the administration commands on the
// channel. Each answers its documented status, a picture or PDF its content type, and a page
// no error page, so the document cannot list a request that fails.
TEST_F(LogPageTest, EveryRequestOfTheDemonstrationAnswers) {
  const std::string basic = "Basic " + Base64("demo:" + Trim(FileText(Service().ProgramData() / "DemoPassword.txt")));
  const std::map<std::string, std::string> types = {{".png", "image/png"}, {".pdf", "application/pdf"}};
  int curls = 0;
  for (const TDocumentedRequest& request : DemonstrationRequests()) {
    SCOPED_TRACE(request.Line);
    if (!request.AdminCommands.empty()) {
      const TAdminClient channel(FService->AdminPort());
      ASSERT_TRUE(channel.Connected());
      for (const std::string& command : request.AdminCommands) EXPECT_NE(channel.Command(command), "") << command;
      continue;
    }
    ++curls;
    ASSERT_FALSE(request.Target.empty()) << "no request found in the line";
    const std::string target = WithIDs(request.Target);
    ASSERT_EQ(target.find('<'), std::string::npos) << "a placeholder without its value: " << target;
    const std::string authorization = request.Basic ? basic : request.Bearer ? "Bearer " + FToken : std::string();
    const TAnswer answer = Get(FService->HTTPPort(), target, authorization, 60);
    ASSERT_EQ(answer.Status, request.Status) << answer.Body.substr(0, 400);
    if (answer.Status != 200) continue;
    const std::string type = HeadValue(answer.Head, "Content-Type");
    EXPECT_FALSE(answer.Body.empty());
    const std::string extension = fs::path(request.Output).extension().string();
    if (types.contains(extension)) {
      EXPECT_EQ(type, types.at(extension));
    }
    if (type.starts_with("text/html")) {
      EXPECT_EQ(answer.Body.find("Error page"), std::string::npos) << answer.Body.substr(0, 400);
    }
  }
  EXPECT_GE(curls, 25);
}

// A second start leaves the user's versions of the demonstration's log layout and report
// collection as they are, and the log still answers.
TEST_F(LogPageTest, ASecondStartKeepsTheDemonstrationsLogFiles) {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(Service().Root))
    for (const std::string_view name : {kDemoLogLayoutFileName, kDemoReportCollectionFileName})
      if (entry.path().filename() == name) files[std::string(name)] = entry.path();
  ASSERT_EQ(files.size(), 2u);
  // The user's own versions: the tests' files of the same kinds.
  const std::map<std::string, std::string> users = {
      {std::string(kDemoLogLayoutFileName), FileText(LayoutFile())},
      {std::string(kDemoReportCollectionFileName), FileText(Root() / "ReportsTest.VLC")}};
  for (const auto& [name, file] : files) PutFileText(file, users.at(name));
  FService->Start("-demo");
  for (const auto& [name, file] : files) EXPECT_EQ(FileText(file), users.at(name)) << name;
  const TBorehole& b1 = FBoreholes.at("B1");
  const TAnswer demo =
      Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&PRJID=" + b1.PRJID + "&LOCID=" + std::to_string(b1.LOCID));
  ASSERT_EQ(HeadValue(demo.Head, "Content-Type"), "image/png") << demo.Body << ServerLog();
  EXPECT_EQ(MostFrequentColour(DecodePage(demo.Body), LayerBarMiddle(), DepthRow(1)), SoilColour("S"));
}

}  // namespace
}  // namespace varnik
