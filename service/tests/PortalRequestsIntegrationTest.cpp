// Portal pages and images on the executable: a web site whose root holds layouts made here (an
// A4 probe with a red square, a cached portal layout in JPEG, a cut-off file, a link out of the
// root, log columns outside any frame, portal layouts with and without quick settings), a token
// from "/Login", the pictures read by PIL and pdfinfo; the names that must not reach a file, the
// quick-setting section and request lines, and the producer that still answers 1094. The
// "-demo" layout answers too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/ClassIds.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/DrawingClasses.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/GroundwaterColumn.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/SamplesColumn.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "drawings/tests/support/ReportLinkLayout.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/StyleClasses.h"
#include "service/ServiceClasses.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "service/http/HTMLBuilder.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "Proben";
constexpr std::int32_t kRed = 0x0000FF, kOrange = 0x0080FF;  // red in the low byte

// The columns of the "Columns" layout: a layer column, a depth scale and a well column, each on
// its own; of the "SideColumns" layout: a symbol log, a samples and a ground-water column and a
// legend.
struct TColumnPlace {
  std::int32_t X, Y, W, H;
};
constexpr TColumnPlace kLayerColumnPlace{300, 300, 600, 1500}, kDepthScalePlace{1200, 300, 300, 1500},
                       kWellColumnPlace{1600, 300, 400, 1500};
constexpr TColumnPlace kSymbolLogPlace{200, 300, 200, 1500}, kSamplesPlace{500, 300, 300, 1500},
    kGroundwaterPlace{900, 300, 300, 1500}, kLegendPlace{1300, 300, 600, 800};

// An A4 layout of the given elements outside any frame: no object and no master, so each column
// has only its error mark to draw.
template <typename... TElements, std::size_t N = sizeof...(TElements)>
std::unique_ptr<TGClass_Graphic> ColumnsLayout(const std::array<TColumnPlace, N>& APlaces) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  std::size_t i = 0;
  const auto place = [&](TGClass_GraphicElementar& AElement) {
    const TColumnPlace& p = APlaces[i++];
    AElement.SetLayer(1);
    AElement.SetElementPosition(p.X, p.Y, p.W, p.H);
  };
  (place(*objects->InsertItem(TG_Varnik::CreateWithParent<TElements>(objects))), ...);
  return graphic;
}

// The quick-setting templates of the server: the form around the fragments, and the fragments of
// the horizontal scale (467) and the time interval (476).
constexpr std::string_view kBeforeQVC = "<form class=qvc>", kAfterQVC = "<input name=QVCs value=\"%s\"></form>",
                           kHorScaleFrame = "<p>HorScale</p>", kTimeIntervalFrame = "<p>TimeInterval</p>";
constexpr TColumnPlace kQuickWellPlace{300, 300, 400, 1500};

// A portal layout with a well column outside any frame (it handles 467; no chart handles 476)
// and a page template that shows the quick-setting section between brackets.
std::unique_ptr<TGClass_Graphic> QuickSettingsLayout(const std::vector<std::uint16_t>& AOffered) {
  std::unique_ptr<TGClass_Graphic> graphic = ColumnsLayout<TGClass_DrawWell>({kQuickWellPlace});
  dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig())->SetEnablePortalFunctions(true);
  GraphicWebConfigOf(graphic.get())->SetHTMLTemplateFile("Quick.html");
  TGClass_GraphicQVClasses& offered = *dynamic_cast<TGClass_GraphicQVConfig&>(*graphic->QVConfig()).GetGraphicQVClasses();
  for (const std::uint16_t classID : AOffered)
    static_cast<TGClass_GraphicQVClass*>(offered.AddClassToCollection(TGClass_GraphicQVClass::StaticVarnikClass()))
        ->SetQVClassID(classID);
  return graphic;
}

// An A4 layout with one square of AColor from (200, 200) to (1000, 1000).
std::unique_ptr<TGClass_Graphic> SquareLayout(std::int32_t AColor) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* square = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawRectangle>(objects));
  square->SetLayer(1);
  square->SetElementRectangle({200, 200, 800, 800});
  TGClass_SignOutLine& outline = *square->GetSignOutLine();
  outline.SetBrushSign(1, AColor);
  outline.Sign()->Colors()->SetBackColor(AColor);
  outline.OutLine()->SetStyle(1);
  outline.OutLine()->SetColor(AColor);
  return graphic;
}

// What PIL reads of a picture: "FORMAT MODE WIDTH HEIGHT" and the RGB of each point asked for.
std::string PictureFacts(const fs::path& AFile, const std::vector<std::pair<int, int>>& APoints) {
  std::string points;
  for (const auto& [x, y] : APoints) points += " " + std::to_string(x) + " " + std::to_string(y);
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1])\n"
      "out = [im.format, im.mode, str(im.size[0]), str(im.size[1])]\n"
      "rgb = im.convert('RGB')\n"
      "a = [int(v) for v in sys.argv[2:]]\n"
      "for i in range(0, len(a), 2): out.append('%d,%d,%d' % rgb.getpixel((a[i], a[i + 1])))\n"
      "print(' '.join(out))\n";
  return PythonOutput(script, AFile, points);
}

// What PIL finds of the marks on a picture of an A4 page, the rectangles given in paper units:
// "nonwhite N notblue N astray N" and the blue pixels of each rectangle. A pixel is on its
// rectangle within 2 pixels of an edge or of the middle line (the depth scale marks that too);
// astray are the non-white pixels on none.
std::string MarkFacts(const fs::path& AFile, const std::vector<TColumnPlace>& APlaces, bool AOnOutline = true) {
  std::string places;
  for (const TColumnPlace& p : APlaces)
    for (const std::int32_t v : {p.X, p.Y, p.W, p.H}) places += " " + std::to_string(v);
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "w, h = im.size\n"
      "f = w / 2100.0\n"
      "outline = sys.argv[2] == '1'\n"
      "a = [int(v) for v in sys.argv[3:]]\n"
      "rs = [[round(v * f) for v in (a[i], a[i + 1], a[i] + a[i + 2], a[i + 1] + a[i + 3])] for i in range(0, len(a), 4)]\n"
      "def on(r, x, y):\n"
      "  if x < r[0] - 2 or x > r[2] + 2 or y < r[1] - 2 or y > r[3] + 2: return False\n"
      "  if not outline: return True\n"
      "  mid = (r[1] + r[3]) // 2\n"
      "  return min(abs(x - r[0]), abs(x - r[2]), abs(y - r[1]), abs(y - r[3]), abs(y - mid)) <= 2\n"
      "nonwhite = notblue = astray = 0\n"
      "marks = [0] * len(rs)\n"
      "px = im.load()\n"
      "for y in range(h):\n"
      "  for x in range(w):\n"
      "    r, g, b = px[x, y]\n"
      "    if min(r, g, b) >= 245: continue\n"
      "    nonwhite += 1\n"
      "    blue = b - max(r, g) >= 60\n"
      "    if not blue: notblue += 1\n"
      "    hit = [i for i in range(len(rs)) if on(rs[i], x, y)]\n"
      "    if not hit: astray += 1\n"
      "    for i in hit: marks[i] += 1 if blue else 0\n"
      "print('nonwhite %d notblue %d astray %d' % (nonwhite, notblue, astray), *marks)\n";
  return PythonOutput(script, AFile, std::string(AOnOutline ? " 1" : " 0") + places);
}

// A PNG chunk's body; empty when the picture has none.
std::string PngChunk(const std::string& APng, std::string_view AType) {
  std::size_t at = 8;
  while (at + 8 <= APng.size()) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(APng[i])); };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (APng.compare(at + 4, 4, AType) == 0) return APng.substr(at + 8, length);
    at += 12 + length;
  }
  return {};
}

std::uint32_t BigEndian32(std::string_view ABytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4 && i < ABytes.size(); ++i) value = value << 8 | static_cast<unsigned char>(ABytes[i]);
  return value;
}

bool NearColour(const std::string& ARGB, int R, int G, int B, int ATolerance) {
  int r = 0, g = 0, b = 0;
  if (std::sscanf(ARGB.c_str(), "%d,%d,%d", &r, &g, &b) != 3) return false;
  return std::abs(r - R) <= ATolerance && std::abs(g - G) <= ATolerance && std::abs(b - B) <= ATolerance;
}

class PortalRequestsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-portal-requests");
    fs::create_directories(Root());
    fs::create_directories(TempFolder());
    fs::create_directories(Service().Root / "outside");

    SquareLayout(kRed)->SaveToFile(LayoutFile("Probe"));
    SquareLayout(kRed)->SaveToFile(LayoutFile("Loose"));
    std::unique_ptr<TGClass_Graphic> cached = SquareLayout(kRed);
    dynamic_cast<TGClass_GraphicExtConfig*>(cached->GraphicExtConfig())->SetEnablePortalFunctions(true);
    TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(cached.get());
    web->SetBKColor(kOrange);
    web->SetResolution(600);
    web->SetPortalImageType(gpimt_jpg);
    web->SetUseWebCache(true);
    cached->SaveToFile(LayoutFile("Cached"));
    const std::string probe = FileText(LayoutFile("Probe"));
    PutFileText(LayoutFile("Broken"), probe.substr(0, probe.size() / 2));
    ColumnsLayout<TGClass_DrawLog, TGClass_DrawDepthScale, TGClass_DrawWell>(
        {kLayerColumnPlace, kDepthScalePlace, kWellColumnPlace})
        ->SaveToFile(ColumnsFile());
    ReportLinkLayout(true)->SaveToFile(LayoutFile("LinkTest"));
    ColumnsLayout<TGClass_DrawSymbolLog, TGClass_DrawSamples, TGClass_DrawGWater, TGClass_DrawGraphicLegend>(
        {kSymbolLogPlace, kSamplesPlace, kGroundwaterPlace, kLegendPlace})
        ->SaveToFile(LayoutFile("SideColumns"));
    SquareLayout(kRed)->SaveToFile((Service().Root / "outside" / "Outside.vlo").string());
    fs::create_symlink(Service().Root / "outside" / "Outside.vlo", LayoutFile("Link"));
    QuickSettingsLayout({kQVC_ScaleParamsHorScaleClassID, kQVC_TimeLineAxisRangeClassID})->SaveToFile(LayoutFile("Quick"));
    QuickSettingsLayout({})->SaveToFile(LayoutFile("QuickNone"));
    PutFileText(Root() / "Quick.html", "<html><body>[<#QVCSettings>]<img src=\"<#PortalImageRef>\"></body></html>");
    SaveQuickSettingTemplates(kTimeIntervalFrame);

    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site = AddTestWebSite(*service, kSite, Root().string(), TempFolder().string());
    ASSERT_NE(site, nullptr);
    for (const char* name : {"Probe", "Cached", "Broken", "SideColumns", "Quick", "QuickNone"})
      AddWebLayout(*site, name, LayoutFile(name));
    AddWebLayout(*site, "Columns", ColumnsFile());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }

  static void SaveQuickSettingTemplates(std::string_view ATimeIntervalFrame) {
    auto templates = TG_Varnik::CreateRoot<TGClass_HTTP_Templates>();
    TGClass_HTTP_QVCs& qvcs = *templates->GetHTTP_QVCs();
    qvcs.SetBeforeQVC(kBeforeQVC);
    qvcs.SetAfterQVC(kAfterQVC);
    dynamic_cast<TGClass_QVC_Elementar&>(*qvcs.GetQVC_ScaleParamsHorScale()).SetPortalFrameHTML(kHorScaleFrame);
    dynamic_cast<TGClass_QVC_Elementar&>(*qvcs.GetQVC_TimeLineAxisRange()).SetPortalFrameHTML(ATimeIntervalFrame);
    templates->SaveVarnikClassToFile((Service().Bin() / "VarnikService.templates").string());
  }

  // The quick-setting section of a page: the text between the template's brackets.
  static std::string QuickSection(const TAnswer& APage) {
    const std::size_t start = APage.Body.find("<body>[");
    const std::size_t end = APage.Body.find("]<img");
    if (start == std::string::npos || end == std::string::npos) return "no section in " + APage.Body;
    return APage.Body.substr(start + 7, end - start - 7);
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static fs::path TempFolder() { return Service().Root / "tmp"; }
  static std::string LayoutFile(std::string_view AName) { return (Root() / (std::string(AName) + ".vlo")).string(); }
  static std::string ColumnsFile() { return (Root() / "Columns.VLO").string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  static TAnswer Site(std::string_view APath, std::string_view AQuery) {
    return Request(std::string(APath) + "?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery));
  }

  // The picture of an answer in a file of the suite, for the outside tools.
  static fs::path Saved(const TAnswer& AAnswer, std::string_view AName) {
    const fs::path file = Service().Root / std::string(AName);
    PutFileText(file, AAnswer.Body);
    return file;
  }

  // Whether the server's log holds an error with that text for a request of that path.
  static bool LoggedFor(std::string_view AText, std::string_view APath) {
    const std::string log = FileText(Service().Log() / "VarnikService.log");
    return log.find(std::string(AText) + " |" + std::string(APath) + "?") != std::string::npos;
  }

  static std::size_t TempFileCount() {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(TempFolder())) count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  // The target of the page's picture, its "/getportalfile?" block decoded.
  static std::string ImageTarget(const std::string& APage, std::string& ADecoded) {
    std::smatch match;
    if (!std::regex_search(APage, match, std::regex("src=\"[^\"]*(/getportalfile\\?)([^\"]*)\""))) return {};
    ADecoded = UnscrambleLinkParams(match[2].str());
    return match[1].str() + match[2].str();
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(PortalRequestsTest, ImagesOfTheProbeLayout) {
  const TAnswer png = Site("/GetImage", "LAYOUT=Probe");
  ASSERT_EQ(png.Status, 200);
  EXPECT_EQ(HeadValue(png.Head, "Content-Type"), "image/png");
  // The square's centre (600, 600) and a corner of the page.
  EXPECT_EQ(Words(PictureFacts(Saved(png, "probe.png"), {{202, 202}, {3, 3}})),
            (std::vector<std::string>{"PNG", "RGB", "707", "1000", "255,0,0", "255,255,255"}));
  const std::string physical = PngChunk(png.Body, "pHYs");
  ASSERT_EQ(physical.size(), 9u);
  EXPECT_EQ(BigEndian32(physical), 3367u);
  EXPECT_EQ(BigEndian32(physical.substr(4)), 3367u);
  EXPECT_EQ(PngChunk(png.Body, "tRNS"), std::string("\x00\xFF\x00\xFF\x00\xFF", 6)) << "white transparent";

  const TAnswer jpeg = Site("/GetImage", "LAYOUT=Probe&ImageType=JPG");
  EXPECT_EQ(HeadValue(jpeg.Head, "Content-Type"), "image/jpg");
  const std::vector<std::string> jpegFacts = Words(PictureFacts(Saved(jpeg, "probe.jpg"), {{202, 202}}));
  ASSERT_EQ(jpegFacts.size(), 5u) << PictureFacts(Saved(jpeg, "probe.jpg"), {{202, 202}});
  EXPECT_EQ(jpegFacts[0], "JPEG");
  EXPECT_EQ(jpegFacts[2] + "x" + jpegFacts[3], "707x1000");
  EXPECT_TRUE(NearColour(jpegFacts[4], 255, 0, 0, 40)) << jpegFacts[4];

  struct TSize {
    std::string Query;
    std::string Size;
  };
  for (const TSize& c : {TSize{"&Resolution=200", "141x200"}, TSize{"&Resolution=100", "707x1000"}}) {
    const std::vector<std::string> facts =
        Words(PictureFacts(Saved(Site("/GetImage", "LAYOUT=Probe" + c.Query), "sized.png"), {}));
    ASSERT_EQ(facts.size(), 4u) << c.Query;
    EXPECT_EQ(facts[2] + "x" + facts[3], c.Size) << c.Query;
  }

  EXPECT_EQ(Site("/GetImage", "LAYOUT=Probe&PageCountOnly=1").Body, "1");

  const TAnswer pdf = Site("/GetImage", "LAYOUT=Probe&ImageType=PDF");
  EXPECT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf");
  const auto [ok, info] = RunCommand("pdfinfo " + ShellQuote(Saved(pdf, "probe.pdf").string()) + " 2>&1");
  ASSERT_TRUE(ok) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

TEST_F(PortalRequestsTest, ThePortalPageIsTheDefaultPageAndItsPictureServesOnce) {
  const TAnswer page = Site("/GetPortalPage", "LAYOUT=Probe");
  ASSERT_EQ(page.Status, 200);
  EXPECT_EQ(HeadValue(page.Head, "Content-Type"), "text/html");
  std::string decoded;
  const std::string target = ImageTarget(page.Body, decoded);
  ASSERT_FALSE(target.empty()) << page.Body;
  EXPECT_TRUE(std::regex_match(decoded, std::regex("PORTAL=[0-9]+&FILE=VARNIK_[0-9A-F]+\\.png"))) << decoded;

  // Byte for byte the default page around the link map and the picture's address.
  const std::size_t mapStart = page.Body.find("<MAP");
  const std::size_t mapEnd = page.Body.find("<div align=center>");
  ASSERT_NE(mapStart, std::string::npos) << page.Body;
  ASSERT_NE(mapEnd, std::string::npos) << page.Body;
  // The link map's own form is the graphics' (its tests): here its one area.
  const std::string linkMap = page.Body.substr(mapStart, mapEnd - mapStart);
  EXPECT_NE(linkMap.find("0,0,1,1"), std::string::npos) << linkMap;
  EXPECT_NE(linkMap.find("NULL"), std::string::npos) << linkMap;
  const std::size_t srcStart = page.Body.find("src=\"") + 5;
  const std::string imageRef = page.Body.substr(srcStart, page.Body.find('"', srcStart) - srcStart);
  std::string expected = TGClass_HTTP_HTMLBuilder::DefaultPageTemplate();
  const auto fill = [&expected](const std::string& ATag, const std::string& AValue) {
    for (std::size_t at = expected.find(ATag); at != std::string::npos; at = expected.find(ATag, at + AValue.size()))
      expected.replace(at, ATag.size(), AValue);
  };
  fill("<#PortalBKColor>", "#FFFFFF");
  fill("<#LinkMap>", linkMap);
  fill("<#PortalImageRef>", imageRef);
  fill("<#PortalImageWidth>", "566");
  fill("<#PortalImageHeight>", "800");
  fill("<#SQLLogEnabledWarning>", "");
  EXPECT_EQ(page.Body, expected);
  EXPECT_TRUE(imageRef.ends_with(target)) << imageRef;

  const TAnswer picture = Request(target);
  EXPECT_EQ(HeadValue(picture.Head, "Content-Type"), "image/png");
  EXPECT_EQ(Words(PictureFacts(Saved(picture, "page.png"), {})),
            (std::vector<std::string>{"PNG", "RGB", "566", "800"}));
  const TAnswer again = Request(target);
  EXPECT_NE(again.Body.find("Error page"), std::string::npos) << again.Head;

  const TAnswer imageOnly = Site("/GetPortalPage", "LAYOUT=Probe&IMAGEONLY=1");
  EXPECT_EQ(HeadValue(imageOnly.Head, "Content-Type"), "image/png");
  EXPECT_EQ(Words(PictureFacts(Saved(imageOnly, "only.png"), {})),
            (std::vector<std::string>{"PNG", "RGB", "566", "800"}));

  // A file in the root is a portal page, but no image: images take configured layouts only.
  EXPECT_NE(Site("/GetPortalPage", "LAYOUT=Loose").Body.find("getportalfile"), std::string::npos);
  EXPECT_NE(Site("/GetImage", "LAYOUT=Loose").Body.find("Error page"), std::string::npos);
  EXPECT_TRUE(LoggedFor("The requested layout [Loose] has not been configured for the website.", "/GetImage"));
}

TEST_F(PortalRequestsTest, ACachedPortalLayoutIsServedAgainFromTheCache) {
  const TAnswer first = Site("/GetPortalPage", "LAYOUT=Cached");
  ASSERT_EQ(first.Status, 200);
  EXPECT_NE(first.Body.find("bgcolor=#FF8000"), std::string::npos) << first.Body;
  EXPECT_NE(first.Body.find("width=\"424\" height=\"600\""), std::string::npos) << first.Body;
  std::string decoded;
  const std::string target = ImageTarget(first.Body, decoded);
  ASSERT_FALSE(target.empty()) << first.Body;
  const std::size_t files = TempFileCount();

  const TAnswer second = Site("/GetPortalPage", "LAYOUT=Cached");
  EXPECT_EQ(second.Body, first.Body);
  EXPECT_EQ(TempFileCount(), files) << "no new temporary file";

  std::string bytes;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TAnswer picture = Request(target);
    EXPECT_EQ(HeadValue(picture.Head, "Content-Type"), "image/jpeg");
    if (i == 0) {
      bytes = picture.Body;
      EXPECT_EQ(Words(PictureFacts(Saved(picture, "cached.jpg"), {})),
                (std::vector<std::string>{"JPEG", "RGB", "424", "600"}));
    } else {
      EXPECT_EQ(picture.Body, bytes);
    }
  }
}

TEST_F(PortalRequestsTest, NamesOutsideTheRootAreNoLayouts) {
  for (const std::string name : {"..%2FProbe", "%2Fetc%2Fpasswd", "a%2Fb", "Link"}) {
    SCOPED_TRACE(name);
    for (const char* path : {"/GetPortalPage", "/GetImage"}) {
      const TAnswer answer = Site(path, "LAYOUT=" + name);
      EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << path;
      std::string shown = name;
      for (std::size_t at = shown.find("%2F"); at != std::string::npos; at = shown.find("%2F")) shown.replace(at, 3, "/");
      EXPECT_TRUE(LoggedFor("The requested layout [" + shown + "] has not been configured for the website.", path))
          << path;
    }
  }
}

TEST_F(PortalRequestsTest, ACutOffLayoutAndTheDataOfALayoutWithoutAReportAnswerTheirErrors) {
  EXPECT_NE(Site("/GetImage", "LAYOUT=Broken").Body.find("Error page"), std::string::npos);
  const std::string log = FileText(Service().Log() / "VarnikService.log");
  EXPECT_NE(log.find("Unable to open file " + LayoutFile("Broken")), std::string::npos) << log;
  EXPECT_NE(Site("/GetPortalData", "LAYOUT=Probe").Body.find("Error page"), std::string::npos);
  // The layout holds no report: no data is collected.
  const std::string logged = FileText(Service().Log() / "VarnikService.log");
  EXPECT_NE(logged.find(GetResourceText(kMsgNoDataCollected) + "|/GetPortalData?"), std::string::npos) << logged;
}

TEST_F(PortalRequestsTest, ColumnsWithoutAnObjectDrawTheirBlueMarksOnly) {
  const TAnswer png = Site("/GetImage", "LAYOUT=Columns");
  ASSERT_EQ(png.Status, 200);
  EXPECT_EQ(HeadValue(png.Head, "Content-Type"), "image/png");
  const std::vector<std::string> facts = Words(PictureFacts(Saved(png, "columns.png"), {}));
  ASSERT_EQ(facts.size(), 4u) << PictureFacts(Saved(png, "columns.png"), {});
  EXPECT_EQ(facts[2] + "x" + facts[3], "707x1000");
  const std::vector<TColumnPlace> places{kLayerColumnPlace, kDepthScalePlace, kWellColumnPlace};
  // Each column draws its own mark shape within its rectangle (the layer column outlines its
  // column and marks the rectangle's corners).
  const std::vector<std::string> marks = Words(MarkFacts(Saved(png, "columns.png"), places, false));
  ASSERT_EQ(marks.size(), 9u) << MarkFacts(Saved(png, "columns.png"), places, false);
  EXPECT_NE(marks[1], "0") << "the marks are drawn";
  EXPECT_EQ(marks[3], "0") << "every mark is blue";
  EXPECT_EQ(marks[5], "0") << "nothing off the columns' rectangles";
  // Each mark runs down its rectangle: a 505-pixel dotted line at least.
  EXPECT_GE(std::stoi(marks[6]), 200) << "layer column";
  EXPECT_GE(std::stoi(marks[7]), 200) << "depth scale";
  EXPECT_GE(std::stoi(marks[8]), 200) << "well column";

  // Without the no-data marks the page is white.
  const TAnswer plain = Site("/GetImage", "LAYOUT=Columns&ImageType=11");
  EXPECT_EQ(HeadValue(plain.Head, "Content-Type"), "image/png");
  EXPECT_EQ(Words(MarkFacts(Saved(plain, "columns-plain.png"), {})),
            (std::vector<std::string>{"nonwhite", "0", "notblue", "0", "astray", "0"}));

  EXPECT_EQ(Site("/GetImage", "LAYOUT=Columns&PageCountOnly=1").Body, "1");
}

TEST_F(PortalRequestsTest, SideColumnsWithoutAnObjectDrawTheirBlueMarksAndNoLegendItem) {
  const TAnswer png = Site("/GetImage", "LAYOUT=SideColumns");
  ASSERT_EQ(png.Status, 200);
  EXPECT_EQ(HeadValue(png.Head, "Content-Type"), "image/png");
  const std::vector<TColumnPlace> places = {kSymbolLogPlace, kSamplesPlace, kGroundwaterPlace, kLegendPlace};
  // Each column draws its own mark shape within its rectangle.
  const std::string facts = MarkFacts(Saved(png, "side-columns.png"), places, false);
  const std::vector<std::string> marks = Words(facts);
  ASSERT_EQ(marks.size(), 10u) << facts;
  EXPECT_NE(marks[1], "0") << "the marks are drawn";
  EXPECT_EQ(marks[3], "0") << "every mark is blue";
  EXPECT_EQ(marks[5], "0") << "nothing off the columns' rectangles";
  EXPECT_GE(std::stoi(marks[6]), 200) << "symbol log";
  EXPECT_GE(std::stoi(marks[7]), 200) << "samples";
  EXPECT_GE(std::stoi(marks[8]), 200) << "ground water";
  // The legend has no source and so no item: blue marks only, nothing else drawn.

  const TAnswer plain = Site("/GetImage", "LAYOUT=SideColumns&ImageType=11");
  EXPECT_EQ(HeadValue(plain.Head, "Content-Type"), "image/png");
  EXPECT_EQ(Words(MarkFacts(Saved(plain, "side-columns-plain.png"), {})),
            (std::vector<std::string>{"nonwhite", "0", "notblue", "0", "astray", "0"}));
}

TEST_F(PortalRequestsTest, APortalLinkBecomesTheMapsOneArea) {
  const TAnswer page = Site("/GetPortalPage", "LAYOUT=LinkTest");
  ASSERT_EQ(page.Status, 200);
  const std::size_t mapStart = page.Body.find("<MAP");
  ASSERT_NE(mapStart, std::string::npos) << page.Body;
  const std::string linkMap = page.Body.substr(mapStart, page.Body.find("</MAP>", mapStart) - mapStart);
  const std::regex area("<AREA SHAPE=RECT COORDS=\"[0-9,]+\" HREF=\"([^\"]*)\">");
  std::vector<std::string> targets;
  for (auto it = std::sregex_iterator(linkMap.begin(), linkMap.end(), area); it != std::sregex_iterator(); ++it)
    targets.push_back((*it)[1]);
  ASSERT_EQ(targets.size(), 1u) << linkMap;
  // The base URL and the report call; the site scrambles link parameters, and the link map adds
  // its portal number behind the link's own.
  const std::string call = "/getportalreport?";
  const std::size_t at = targets[0].find(call);
  ASSERT_NE(at, std::string::npos) << targets[0];
  EXPECT_TRUE(targets[0].starts_with("http://localhost:")) << targets[0];
  const std::string decoded = UnscrambleLinkParams(targets[0].substr(at + call.size()));
  EXPECT_TRUE(decoded.starts_with("LAYOUTLIST=ReportsTest&REPORTNAME=Logs")) << decoded;
}

TEST_F(PortalRequestsTest, TheDemonstrationLayoutAnswersAsAnImage) {
  const TAnswer demo = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=Demo");
  EXPECT_EQ(HeadValue(demo.Head, "Content-Type"), "image/png");
  const std::vector<std::string> facts = Words(PictureFacts(Saved(demo, "demo.png"), {}));
  ASSERT_EQ(facts.size(), 4u);
  EXPECT_EQ(facts[2] + "x" + facts[3], "707x1000");
}

// The section follows the offered classes (467 and 476), not the live selectors: no chart, so no
// live selector of 476, and its request line changes nothing; a bad scale fails the request.
TEST_F(PortalRequestsTest, QuickSettingsOfAPortalLayout) {
  const TAnswer page = Site("/GetPortalPage", "LAYOUT=Quick");
  ASSERT_EQ(page.Status, 200);
  EXPECT_EQ(QuickSection(page), std::string(kBeforeQVC) + std::string(kHorScaleFrame) +
                                    std::string(kTimeIntervalFrame) + "<input name=QVCs value=\"467,476\"></form>");
  EXPECT_EQ(QuickSection(Site("/GetPortalPage", "LAYOUT=QuickNone")), "");

  const TAnswer image = Site("/GetImage", "LAYOUT=Quick");
  ASSERT_EQ(HeadValue(image.Head, "Content-Type"), "image/png") << image.Body;
  const TAnswer unchanged = Site("/GetImage", "LAYOUT=Quick&QLConfig1=476~Param1=x~Param2=y");
  EXPECT_EQ(HeadValue(unchanged.Head, "Content-Type"), "image/png") << unchanged.Body;
  EXPECT_EQ(unchanged.Body, image.Body);
  EXPECT_EQ(QuickSection(Site("/GetPortalPage", "LAYOUT=Quick&QLConfig1=476~Param1=x~Param2=y")),
            QuickSection(page));

  struct TCase {
    const char* Line;
    const char* Logged;
  } cases[] = {
      {"QLConfig1=467~Param1=abc", "The quick setting 'Horizontal scale' takes a whole number, not 'abc'."},
      {"QLConfig1=467~Param1=0", "The quick setting 'Horizontal scale' does not take the scale '0'"},
  };
  for (const TCase& c : cases) {
    const TAnswer answer = Site("/GetPortalPage", std::string("LAYOUT=Quick&") + c.Line);
    EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << c.Line << "\n" << answer.Body;
    const std::string log = FileText(Service().Log() / "VarnikService.log");
    EXPECT_NE(log.find(c.Logged), std::string::npos) << c.Line << "\n" << log;
  }
}

// A selector template without its fragment ends the section before its closing part and leaves
// 10117 on the error stack.
TEST_F(PortalRequestsTest, AQuickSettingTemplateWithoutItsFragment) {
  SaveQuickSettingTemplates("");
  FService->Start("-demo");
  const TAnswer page = Site("/GetPortalPage", "LAYOUT=Quick");
  SaveQuickSettingTemplates(kTimeIntervalFrame);
  EXPECT_EQ(page.Status, 200);
  EXPECT_EQ(QuickSection(page), std::string(kBeforeQVC) + std::string(kHorScaleFrame));
  const std::string log = FileText(Service().Log() / "VarnikService.log");
  EXPECT_NE(log.find("There is no HTML template for quicksetting [Time interval]"), std::string::npos) << log;
  FService->Start("-demo");
}


// The three-word names "Borehole North n" on a PDF's first page, top to bottom and left to right.
std::vector<std::string> BoreholeNamesInReadingOrder(const std::vector<TPdfWord>& AWords) {
  std::vector<std::tuple<double, double, std::string>> found;
  for (std::size_t i = 0; i + 2 < AWords.size(); ++i)
    if (AWords[i].Text == "Borehole" && AWords[i + 1].Text == "North")
      found.emplace_back(AWords[i].Top, AWords[i].Left, "Borehole North " + AWords[i + 2].Text);
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (const auto& [top, left, name] : found) names.push_back(name);
  return names;
}

// The demonstration's object frames: each variable text shows the long name of the request's
// object at its position (the overview's rows top to bottom); without objects the printed page
// shows no name, template or "?".
TEST_F(PortalRequestsTest, TheDemonstrationFramesShowTheLongNamesOfTheRequestsObjects) {
  const std::map<std::string, std::string> ids =
      ObjectIDsByLongName(Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
  for (const char* name : {"Borehole North 1", "Borehole North 2", "Borehole North 3"})
    ASSERT_TRUE(ids.contains(name)) << name;
  const std::string demo = "/GetImage?WEBSITE=VarnikDemo&ImageType=PDF&LAYOUT=";
  const struct {
    std::string Query;
    std::vector<std::string> Names;
  } cases[] = {
      {"DemoObjects&ObjectID1=" + ids.at("Borehole North 3") + "&ObjectID2=" + ids.at("Borehole North 1") +
           "&ObjectID3=" + ids.at("Borehole North 2"),
       {"Borehole North 3", "Borehole North 1", "Borehole North 2"}},
      {"DemoObjects", {}},
      {"DemoObject&ObjectID1=" + ids.at("Borehole North 2"), {"Borehole North 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Query);
    const TAnswer pdf = Request(demo + c.Query);
    ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body;
    const fs::path file = Saved(pdf, "demo-objects.pdf");
    EXPECT_EQ(BoreholeNamesInReadingOrder(PdfWords(file)), c.Names) << PdfPageText(file, 1);
    const std::string text = PdfPageText(file, 1);
    EXPECT_EQ(text.find("$LONGNAME$"), std::string::npos) << text;
    EXPECT_EQ(text.find('?'), std::string::npos) << text;
    if (c.Names.empty()) {
      EXPECT_EQ(text.find("Borehole North"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace varnik
