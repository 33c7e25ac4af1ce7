// Layer fill rectangles over the recorded primitives: the columns of each layer-sign type, the
// backgrounds and borders, the export branch, failures, and the bitmap tiles on a raster.
#include "graphics/signs/LayerFill.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/SignRecords.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/SignClassesTestSupport.h"

namespace varnik {
namespace {

constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;

TCodeSignRef Ref(std::int32_t Index, std::uint8_t Quantity, std::uint32_t Back, std::uint8_t Percent = 0,
                 std::uint8_t StartPercent = 0) {
  return TCodeSignRef{Index, Quantity, Back, 0x000000, Percent, StartPercent};
}

TLayerSign Layer(std::vector<TCodeSignRef> Main, std::vector<TCodeSignRef> Sub = {}) {
  TLayerSign sign;
  for (std::size_t i = 0; i < Main.size(); ++i) sign.MainSigns[i] = Main[i];
  sign.MainSignsC = static_cast<std::int32_t>(Main.size());
  for (std::size_t i = 0; i < Sub.size(); ++i) sign.SubSigns[i] = Sub[i];
  sign.SubSignsC = static_cast<std::int32_t>(Sub.size());
  return sign;
}

// A background as recorded: the null-pen polygon (or polyline) of one column.
struct TBackground {
  std::int32_t Left = 0, Right = 0;
  TColorRef Color = 0;
  bool operator==(const TBackground&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TBackground& b) {
  return out << "[" << b.Left << ", " << b.Right << "] " << std::hex << b.Color << std::dec;
}

std::vector<TBackground> Backgrounds(const TDisplayList& List) {
  std::vector<TBackground> result;
  for (const TPrimitive& p : List.Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    const TDrawState& state = List.StateOf(p);
    if (figure == nullptr || state.Pen->Style != PS_NULL || figure->Kind != TFigureKind::Polygon) continue;
    result.push_back({figure->Points[0].x, figure->Points[1].x, state.Brush->Color});
  }
  return result;
}

std::vector<TFigure> Lines(const TDisplayList& List) {
  std::vector<TFigure> result;
  for (const TPrimitive& p : List.Primitives())
    if (const auto* figure = std::get_if<TFigure>(&p.Body); figure && figure->Kind == TFigureKind::Line)
      result.push_back(*figure);
  return result;
}

class LayerFillTest : public TCoreClassesTest {
 protected:
  LayerFillTest() : TCoreClassesTest(&ProvideStyleAndSignClasses) {}

  // World units are device pixels on a 1000 x 1000 page.
  TDisplayListPtr Draw(const TLayerSign& Sign, TLayerSignType Type, std::int32_t BreakProz = 100,
                       TRect32 OP = {0, 0, 1000, 100}, bool DrawWithCol = true, bool Transparent = false,
                       const TGClass_Line* RandLine = nullptr, const TGClass_Line* GrenzeLine = nullptr) {
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, OP, nullptr, Sign, 1, RandLine, GrenzeLine, DrawWithCol,
                Transparent, false, Type, BreakProz);
    return FDC.Finish();
  }

  std::unique_ptr<TGClass_Line> LineOfStyle(std::uint8_t Style) {
    auto line = TG_Varnik::CreateRoot<TGClass_Line>();
    line->SetStyle(Style);
    return line;
  }

  TRecordingContext FDC{1000, 1000};
  TWO_System FWorld = TWO_System::CreatePage(1000, 1000);
};

struct TColumnCase {
  const char* Name;
  TLayerSignType Type;
  TLayerSign Sign;
  std::int32_t BreakProz;
  std::int32_t Width;  // of OP, from 0
  std::vector<TBackground> Expected;
};

TEST_F(LayerFillTest, ColumnsOfEachLayerSignType) {
  const TColumnCase cases[] = {
      {"nen: 30 fits within 40, 20 does not", dlogst_nen,
       Layer({Ref(1, 1, kRed)}, {Ref(2, 30, kGreen), Ref(3, 20, kBlue)}), 40, 1000,
       {{0, 700, kRed}, {700, 1000, kGreen}}},
      {"nen: 30 and the later 10 fit", dlogst_nen,
       Layer({Ref(1, 1, kRed)}, {Ref(2, 30, kGreen), Ref(3, 20, kBlue), Ref(4, 10, kGrey)}), 40, 1000,
       {{0, 600, kRed}, {600, 900, kGreen}, {900, 1000, kGrey}}},
      {"nen: no sub sign fits", dlogst_nen, Layer({Ref(1, 1, kRed)}, {Ref(2, 50, kGreen)}), 40, 1000,
       {{0, 1000, kRed}}},
      {"nen: shares above 100 percent paint nothing outside OP", dlogst_nen,
       Layer({Ref(1, 1, kRed)}, {Ref(2, 60, kGreen), Ref(3, 60, kBlue)}), 150, 1000,
       {{0, 600, kGreen}, {600, 1000, kBlue}}},
      {"maincols: thirds, the last clipped to OP", dlogst_maincols,
       Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen), Ref(3, 1, kBlue)}), 0, 200,
       {{0, 67, kRed}, {67, 134, kGreen}, {134, 200, kBlue}}},
      {"maincols: thirds rounded down end short of OP", dlogst_maincols,
       Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen), Ref(3, 1, kBlue)}), 0, 100,
       {{0, 33, kRed}, {33, 66, kGreen}, {66, 99, kBlue}}},
      {"maincols: an empty reference is not a column", dlogst_maincols,
       Layer({Ref(1, 1, kRed), Ref(0, 1, kWhite), Ref(3, 1, kBlue)}), 0, 100, {{0, 50, kRed}, {50, 100, kBlue}}},
      {"maincols: no main sign fills OP with the empty record", dlogst_maincols, Layer({}), 0, 100,
       {{0, 100, kWhite}}},
      {"auto: quantity 5 takes the left half alone, halves to even", dlogst_auto,
       Layer({Ref(1, 5, kRed), Ref(2, 1, kGreen)}, {Ref(3, 20, kBlue)}), 0, 101,
       {{0, 50, kRed}, {50, 101, kGreen}}},
      {"merge: one record over OP", dlogst_merge, Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)}), 0, 100,
       {{0, 100, kRed}}},
      {"firstmainprozent: from StartPercent to Percent", dlogst_firstmainprozent,
       Layer({Ref(1, 1, kRed, 50, 20), Ref(2, 1, kGreen)}), 0, 1000, {{200, 500, kRed}}},
      {"mainprozent: shares of the percent sum", dlogst_mainprozent,
       Layer({Ref(1, 1, kRed, 30), Ref(2, 1, kGreen, 10)}), 0, 1000, {{0, 750, kRed}, {750, 1000, kGreen}}},
      {"mainprozent: a sum of 0 draws nothing", dlogst_mainprozent, Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)}),
       0, 1000, {}},
      {"an unknown type draws nothing", static_cast<TLayerSignType>(9), Layer({Ref(1, 1, kRed)}), 0, 1000, {}},
  };
  for (const TColumnCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Backgrounds(*Draw(c.Sign, c.Type, c.BreakProz, {0, 0, c.Width, 100})), c.Expected);
  }
}

TEST_F(LayerFillTest, WithoutColoursEveryPartIsWhite) {
  const TLayerSign sign = Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)});
  EXPECT_EQ(Backgrounds(*Draw(sign, dlogst_maincols, 0, {0, 0, 100, 100}, false)),
            (std::vector<TBackground>{{0, 50, kWhite}, {50, 100, kWhite}}));
}

// Opaque backgrounds are filled; a transparent white one leaves only the null-pen outline, a
// transparent colour is mixed by R2_NOTXORPEN; the device's mix is R2_COPYPEN again afterwards.
TEST_F(LayerFillTest, BackgroundsByTransparencyAndColour) {
  struct TCase {
    const char* Name;
    std::uint32_t Color;
    bool Transparent;
    TFigureKind Kind;
    TRop2 Mix;
  } const cases[] = {
      {"opaque", kRed, false, TFigureKind::Polygon, R2_COPYPEN},
      {"opaque white", kWhite, false, TFigureKind::Polygon, R2_COPYPEN},
      {"transparent white", kWhite, true, TFigureKind::Polyline, R2_COPYPEN},
      {"transparent colour", kRed, true, TFigureKind::Polygon, R2_NOTXORPEN},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDisplayListPtr list = Draw(Layer({Ref(1, 1, c.Color)}), dlogst_merge, 0, {10, 20, 110, 70}, true,
                                      c.Transparent);
    ASSERT_EQ(list->Primitives().size(), 1u);
    const TPrimitive& p = list->Primitives()[0];
    const TFigure& figure = std::get<TFigure>(p.Body);
    EXPECT_EQ(figure.Kind, c.Kind);
    EXPECT_EQ(figure.Points, (std::vector<TPoint32>{{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}}));
    EXPECT_EQ(list->StateOf(p).Pen->Style, PS_NULL);
    EXPECT_EQ(*list->StateOf(p).Brush, (TLogBrush{BS_SOLID, static_cast<TColorRef>(c.Color), 0, {}}));
    EXPECT_EQ(list->StateOf(p).Mix, c.Mix);
    EXPECT_EQ(FDC.State().Mix, R2_COPYPEN);
  }
}

TEST_F(LayerFillTest, BordersOfEachPartWhenTheirStyleIsSet) {
  const TLayerSign two = Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)});
  struct TCase {
    const char* Name;
    std::uint8_t Rand, Grenze;
    std::vector<std::vector<TPoint32>> Expected;
  } const cases[] = {
      {"neither", 0, 0, {}},
      {"left and right", 1, 0, {{{0, 0}, {0, 100}}, {{50, 0}, {50, 100}}, {{50, 0}, {50, 100}}, {{100, 0}, {100, 100}}}},
      {"top and bottom", 0, 1, {{{0, 0}, {50, 0}}, {{0, 100}, {50, 100}}, {{50, 0}, {100, 0}}, {{50, 100}, {100, 100}}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto rand = LineOfStyle(c.Rand), grenze = LineOfStyle(c.Grenze);
    std::vector<std::vector<TPoint32>> lines;
    for (const TFigure& f : Lines(*Draw(two, dlogst_maincols, 0, {0, 0, 100, 100}, true, false, rand.get(), grenze.get())))
      lines.push_back(f.Points);
    EXPECT_EQ(lines, c.Expected);
  }
}

TEST_F(LayerFillTest, FirstMainPercentWithoutPercentDrawsTheLeftEdge) {
  const auto rand = LineOfStyle(1);
  const TDisplayListPtr list =
      Draw(Layer({Ref(1, 1, kRed)}), dlogst_firstmainprozent, 0, {10, 5, 90, 60}, true, false, rand.get());
  EXPECT_TRUE(Backgrounds(*list).empty());
  const std::vector<TFigure> lines = Lines(*list);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points, (std::vector<TPoint32>{{10, 5}, {10, 60}}));
}

// An unknown library and a library without the layer's signs both leave backgrounds and borders.
TEST_F(LayerFillTest, UnknownLibraryOrSignsDrawBackgroundsAndBordersOnly) {
  const auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  const auto rand = LineOfStyle(1);
  for (const TGClass_SignLib* lib : std::vector<const TGClass_SignLib*>{nullptr, library.get()}) {
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, {0, 0, 100, 100}, lib, Layer({Ref(7, 1, kRed)}, {Ref(8, 30, 0)}),
                1, rand.get(), nullptr, true, false, false, dlogst_merge, 100);
    const TDisplayListPtr list = FDC.Finish();
    EXPECT_EQ(Backgrounds(*list), (std::vector<TBackground>{{0, 100, kRed}}));
    EXPECT_EQ(Lines(*list).size(), 2u);
    EXPECT_EQ(list->Primitives().size(), 3u);
  }
}

TEST_F(LayerFillTest, AFailedPrimitiveEndsTheDrawingAndRestoresTheDevice) {
  const auto rand = LineOfStyle(1);
  const TPen pen = CreatePen({PS_DASH, 3, kBlue, {}});
  const TBrush brush = CreateSolidBrush(kGreen);
  FDC.SelectPen(pen);
  FDC.SelectBrush(brush);
  FDC.SetROP2(R2_XORPEN);
  {
    TPrimitiveFailure failing(1);  // the first column's left border fails
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, {0, 0, 90, 90}, nullptr,
                Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen), Ref(3, 1, kBlue)}), 1, rand.get(), nullptr, true, true,
                false, dlogst_maincols, 100);
  }
  EXPECT_EQ(FDC.State().Pen, pen);
  EXPECT_EQ(FDC.State().Brush, brush);
  EXPECT_EQ(FDC.State().Mix, R2_XORPEN);
  const TDisplayListPtr list = FDC.Finish();
  EXPECT_EQ(Backgrounds(*list), (std::vector<TBackground>{{0, 30, kRed}}));
  EXPECT_EQ(list->Primitives().size(), 1u);
}

// With an export group: one group per call with its base information, a solid brush hatch per
// background (transparency taken over) and the borders as line records; the device is untouched.
TEST_F(LayerFillTest, ExportAddsAGroupWithHatchesAndLines) {
  auto parent = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  const auto grenze = LineOfStyle(2);
  for (int call = 0; call < 2; ++call) {
    DINFillRect(&FDC, parent.get(), FWorld, 4, "Layer 1", true, {0, 10, 100, 60}, nullptr,
                Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)}), 1, nullptr, grenze.get(), true, true, false,
                dlogst_maincols, 100);
  }
  EXPECT_TRUE(FDC.Finish()->Primitives().empty());
  ASSERT_EQ(parent->Elements()->Count(), 2);
  const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(parent->Elements()->At(0));
  ASSERT_NE(group, nullptr);
  const TGClass_GrfExpBaseInfo& info = *group->GrfExpBaseInfo();
  EXPECT_EQ(info.Layer(), 4);
  EXPECT_EQ(info.Name(), "Layer 1");
  EXPECT_EQ(info.XYPointsCount(), 2);
  EXPECT_EQ(info.Points()->GetPointValue(2), 100);

  struct TExpected {
    bool Hatch;
    std::vector<std::int32_t> Values;
    std::uint32_t Color;
  } const expected[] = {
      {true, {0, 10, 50, 10, 50, 60, 0, 60}, kRed},   {false, {0, 10, 50, 10}, 0},
      {false, {0, 60, 50, 60}, 0},                    {true, {50, 10, 100, 10, 100, 60, 50, 60}, kGreen},
      {false, {50, 10, 100, 10}, 0},                  {false, {50, 60, 100, 60}, 0},
  };
  const TGClass_GrfExpElements& elements = *group->Elements();
  ASSERT_EQ(elements.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(elements.At(i));
    ASSERT_NE(element, nullptr);
    std::vector<std::int32_t> values;
    for (int v = 0; v < element->GrfExpBaseInfo()->Points()->ValueCount(); ++v) values.push_back(element->PointValue(v));
    EXPECT_EQ(values, expected[i].Values);
    EXPECT_EQ(element->GrfExpBaseInfo()->Layer(), 4);
    const auto* hatch = dynamic_cast<const TGClass_GrfExpHatch*>(element);
    ASSERT_EQ(hatch != nullptr, expected[i].Hatch);
    if (hatch == nullptr) continue;
    const auto& sign = dynamic_cast<const TGClass_GraphicSign&>(*hatch->GraphicSign());
    EXPECT_EQ(sign.SignDefs()->SignType(), FTGL_Brush);
    EXPECT_EQ(sign.SignDefs()->MainSign(1)->Index(), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(sign.Colors()->SignColor()), expected[i].Color);
    EXPECT_TRUE(sign.Colors()->Transparent());
  }
}

// ---- Bitmap tiles ----

constexpr std::uint32_t kUnder = 0xFF40C080;

// A 3 x 2 tile of distinct colours; tiles start at the box's upper left corner.
std::shared_ptr<const TBitmap> Tile() {
  auto tile = std::make_shared<TBitmap>(3, 2);
  const std::uint32_t pixels[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF808080};
  for (int i = 0; i < 6; ++i) tile->SetPixel(i % 3, i / 3, pixels[i]);
  return tile;
}

struct TTileCase {
  const char* Name;
  bool ClipSetting;
  bool ClipFails;
  bool Transparent;
  std::uint32_t FirstRop;
  bool AndedInside;  // SRCAND: the under-fill masked by the tile, else the tile itself
};

class LayerBitmapTest : public LayerFillTest, public ::testing::WithParamInterface<TTileCase> {};

TEST_P(LayerBitmapTest, TilesInsideTheBoxLeaveEveryPixelOutside) {
  const TTileCase& c = GetParam();
  const bool previousSetting = SetClipRegionSettingForTest(c.ClipSetting);
  TRasterContext raster(40, 30);
  raster.SelectPen(StockPen(NULL_PEN));
  raster.SelectBrush(CreateSolidBrush(0x80C040));
  raster.Rectangle(0, 0, 41, 31);
  const TBitmap under = raster.Image();
  const TRect32 box{5, 4, 24, 17};
  const std::vector<TPoint32> outline{{5, 4}, {24, 4}, {24, 17}, {5, 17}, {5, 4}};
  const std::shared_ptr<const TBitmap> tile = Tile();
  TRecordingContext recording(40, 30);
  for (TDeviceContext* dc : std::vector<TDeviceContext*>{&raster, &recording}) {
    std::optional<TClipSelectionFailure> failing;
    if (c.ClipFails) failing.emplace();
    TileLayerBitmap(*dc, box, outline, tile, c.Transparent);
    EXPECT_EQ(dc->State().ClipRegion, nullptr);
    EXPECT_EQ(dc->State().Mix, R2_COPYPEN);
  }
  SetClipRegionSettingForTest(previousSetting);
  const TDisplayListPtr list = recording.Finish();
  ASSERT_FALSE(list->Primitives().empty());
  EXPECT_EQ(std::get<TBitmapDraw>(list->Primitives()[0].Body).Rop, c.FirstRop);
  // Tiles of 3 x 2 over 19 x 13: 7 columns, 7 rows, once or twice.
  EXPECT_EQ(list->Primitives().size(), c.FirstRop == SRCINVERT ? 49u + 1 + 49 : 49u);

  const TBitmap& image = raster.Image();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      const std::uint32_t t = tile->Pixel((x - box.left) % 3, (y - box.top) % 2);
      const std::uint32_t expected = !inside ? under.Pixel(x, y) : c.AndedInside ? (under.Pixel(x, y) & t) : t;
      ASSERT_EQ(image.Pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(under.Pixel(0, 0), kUnder);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, LayerBitmapTest,
    ::testing::Values(TTileCase{"copy", true, false, false, SRCCOPY, false},
                      TTileCase{"and", true, false, true, SRCAND, true},
                      TTileCase{"xor, setting off", false, false, true, SRCINVERT, false},
                      TTileCase{"xor, clip fails", true, true, false, SRCINVERT, false}),
    [](const ::testing::TestParamInfo<TTileCase>& info) {
      std::string name = info.param.Name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Only tiles that meet the page are drawn, however large the box.
TEST_F(LayerFillTest, TilesOffThePageAreLeftOut) {
  auto tile = std::make_shared<const TBitmap>(10, 10);
  struct TCase {
    TRect32 Box;
    std::size_t Blits;
  } const cases[] = {
      {{-100000, -100000, 100000, 100000}, 10 * 10 * 10 * 10},
      {{-5, 995, 20, 2000}, 3},
      {{1000, 0, 2000, 10}, 0},
  };
  for (const TCase& c : cases) {
    const std::vector<TPoint32> outline{{c.Box.left, c.Box.top}, {c.Box.right, c.Box.top}, {c.Box.right, c.Box.bottom}};
    TileLayerBitmap(FDC, c.Box, outline, tile, false);
    EXPECT_EQ(FDC.Finish()->Primitives().size(), c.Blits);
  }
}

}  // namespace
}  // namespace varnik
