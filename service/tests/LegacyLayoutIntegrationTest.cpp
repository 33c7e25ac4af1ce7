// A web site whose layout is a ".VLO" of an older release, written by the legacy test writer: the
// executable converts it on the request and answers "/GetImage" with its rectangle and text where
// the converted positions put them (each member's offset by its group rectangle).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/GraphicTypes.h"
#include "legacy/tests/support/LegacyElementStreams.h"
#include "legacy/tests/support/LegacyGraphicStreams.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using namespace legacytest;

constexpr std::string_view kSite = "Aeltere", kLayout = "Alt";
constexpr std::uint32_t kRed = 0x0000FF;  // COLORREF: red in the low byte

// Paper units of the A4 page (tenths of a millimetre). Each member is stored relative to its
// group rectangle; the conversion adds the rectangle's left and top.
constexpr std::int32_t kGroupLeft = 300, kGroupTop = 300;
constexpr std::int32_t kRectangleX = 300, kRectangleY = 300, kRectangleSize = 600;  // drawn at 600 … 1200
constexpr std::int32_t kTextX = 100, kTextY = 1700, kTextW = 1400, kTextH = 400;     // drawn at 400, 2000

TTestElement Member(std::uint8_t kind, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  TTestElement e;
  e.Ident = kind;
  e.XPos = x;
  e.YPos = y;
  e.XWide = w;
  e.YWide = h;
  e.GroupRect = {kGroupLeft, kGroupTop, kGroupLeft + w, kGroupTop + h};
  e.Selecte = false;
  e.Style = 0;
  e.Layer = 1;
  return e;
}

std::string WrapperOf(std::uint8_t kind, std::uint16_t code, std::uint8_t minor, const std::string& member) {
  TTestElement wrapper = Member(kind, 0, 0, 0, 0);
  return Built([&](TLegacyStreamWriter& w) { Group(w, minor, {member}, code, wrapper); });
}

// A layout of minor 12: a red square and a large black text, each in its wrapper.
std::string OlderLayout() {
  constexpr std::uint8_t minor = 12;
  TGLBT_BaseFillParam fill;
  fill.FillSign.MainSign[0] = T3SSign{1, 1};  // brush style 1: solid
  fill.FillSign.SignColor = kRed;
  fill.FillSign.BackColor = kRed;
  fill.PenInd = 1;
  fill.PenColor = kRed;
  const std::string square = Built([&](TLegacyStreamWriter& w) {
    Rectangle(w, minor, Member(GLOT_Varnik3DrawRectangle, kRectangleX, kRectangleY, kRectangleSize, kRectangleSize),
              fill);
  });
  TGLBT_TextParam text;
  text.TheText = "LEGACY";
  text.TheFont.lfHeight = -96;  // 72 points
  text.TheFont.lfWeight = 700;
  const std::string label = Built([&](TLegacyStreamWriter& w) {
    BaseRectangle(w.Code(3018), minor, Member(GLOT_Varnik3DrawText, kTextX, kTextY, kTextW, kTextH));
    WriteTextParam(w, text);
  });
  TTestGraphic g;
  g.Identifier = "Varnik20-CADSHB";
  g.Minor = minor;
  g.LayoutType = 0;
  g.LongName = "Older layout";
  g.Elements = {WrapperOf(GLOT_DrawRectangle, 3032, minor, square), WrapperOf(GLOT_DrawText, 3037, minor, label)};
  g.GraphLayer = SortedCollectionOf(kLayersCode, {LayerObject(1, "Base")});
  TTestPrjSystem page;  // A4 upright
  g.PrjSystem = PrjSystemObject(minor, page);
  g.SchnittParams = SectionObject(0, minor);
  g.PlanParams = PlanObject(0, minor);
  return GraphicObject(g);
}

class LegacyLayoutServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-legacy-layout");
    fs::create_directories(Root());
    fs::create_directories(Service().Root / "tmp");
    PutFileText(LayoutFile(), OlderLayout());
    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site = AddTestWebSite(*service, kSite, Root().string(), (Service().Root / "tmp").string());
    ASSERT_NE(site, nullptr);
    AddWebLayout(*site, kLayout, LayoutFile());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string LayoutFile() { return (Root() / "Alt.vlo").string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
};

// What PIL counts in paper rectangles of the A4 picture (left, top, width, height each): per
// rectangle "red N dark N" of its pixels.
std::string PixelCounts(const fs::path& AFile, const std::vector<std::vector<std::int32_t>>& ARectangles) {
  std::string arguments;
  for (const auto& r : ARectangles)
    for (const std::int32_t v : r) arguments += " " + std::to_string(v);
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "k = im.size[0] / 2100.0\n"
      "a = [int(v) for v in sys.argv[2:]]\n"
      "out = []\n"
      "for i in range(0, len(a), 4):\n"
      "  red = dark = 0\n"
      "  for x in range(int(a[i] * k), int((a[i] + a[i + 2]) * k)):\n"
      "    for y in range(int(a[i + 1] * k), int((a[i + 1] + a[i + 3]) * k)):\n"
      "      r, g, b = im.getpixel((x, y))\n"
      "      red += r > 200 and g < 60 and b < 60\n"
      "      dark += r < 100 and g < 100 and b < 100\n"
      "  out.append('red %d dark %d' % (red, dark))\n"
      "print(' '.join(out))\n";
  return PythonOutput(script, AFile, arguments);
}

TEST_F(LegacyLayoutServiceTest, AnOlderLayoutAnswersItsPictureAtTheConvertedPositions) {
  ASSERT_FALSE(FToken.empty());
  const TAnswer png = Request("/GetImage?WEBSITE=" + std::string(kSite) + "&LAYOUT=" + std::string(kLayout));
  ASSERT_EQ(png.Status, 200) << png.Body << ServerLog();
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body;
  const fs::path file = Service().Root / "older.png";
  PutFileText(file, png.Body);
  const std::int32_t squareX = kGroupLeft + kRectangleX, squareY = kGroupTop + kRectangleY;
  const std::int32_t textX = kGroupLeft + kTextX, textY = kGroupTop + kTextY;
  const std::vector<std::string> counts = Words(PixelCounts(
      file, {
                // Inside the converted square, a margin off its outline: red throughout.
                {squareX + 50, squareY + 50, kRectangleSize - 100, kRectangleSize - 100},
                // Where the square stood unconverted and the converted one is not.
                {kRectangleX, kRectangleY, kGroupLeft - 20, kRectangleSize},
                // The converted text's box, and the strip above it where the unconverted text stood.
                {textX, textY, kTextW, kTextH},
                {kTextX, kTextY, kTextW, kGroupTop - 20},
            }));
  ASSERT_EQ(counts.size(), 16u) << PixelCounts(file, {});
  const auto count = [&](std::size_t rectangle, std::size_t field) { return std::stoi(counts[rectangle * 4 + field]); };
  EXPECT_GT(count(0, 1), 0);
  EXPECT_EQ(count(0, 3), 0) << "the square is filled red";
  EXPECT_EQ(count(1, 1), 0) << "nothing red where the square stood before the offset";
  EXPECT_GT(count(2, 3), 500) << "the text's dark pixels";
  EXPECT_EQ(count(3, 3), 0) << "nothing dark where the text stood before the offset";
}

}  // namespace
}  // namespace varnik
