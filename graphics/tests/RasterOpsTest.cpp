// Raster operations: the sixteen mixes on the four bit pairs, the ternary operations by table
// byte, the vector players' decision, and the XOR fallback that must equal a clipped tiling.
#include "graphics/device/RasterOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/device/DeviceContext.h"
#include "graphics/device/Region.h"

using namespace varnik;

namespace {

// Both values carry alpha 255, and the tests compare all 32 bits, so a mix that disturbed the
// alpha byte would fail as well.
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

TEST(RasterOps, SixteenMixesOnTheFourBitPairs) {
  // Results for (pen, screen) = (0, 0), (0, 1), (1, 0), (1, 1), as the platform defines them.
  struct Case { TRop2 Rop2; const char* Name; int Results[4]; };
  const std::vector<Case> cases{
      {R2_BLACK, "R2_BLACK", {0, 0, 0, 0}},           {R2_NOTMERGEPEN, "R2_NOTMERGEPEN", {1, 0, 0, 0}},
      {R2_MASKNOTPEN, "R2_MASKNOTPEN", {0, 1, 0, 0}}, {R2_NOTCOPYPEN, "R2_NOTCOPYPEN", {1, 1, 0, 0}},
      {R2_MASKPENNOT, "R2_MASKPENNOT", {0, 0, 1, 0}}, {R2_NOT, "R2_NOT", {1, 0, 1, 0}},
      {R2_XORPEN, "R2_XORPEN", {0, 1, 1, 0}},         {R2_NOTMASKPEN, "R2_NOTMASKPEN", {1, 1, 1, 0}},
      {R2_MASKPEN, "R2_MASKPEN", {0, 0, 0, 1}},       {R2_NOTXORPEN, "R2_NOTXORPEN", {1, 0, 0, 1}},
      {R2_NOP, "R2_NOP", {0, 1, 0, 1}},               {R2_MERGENOTPEN, "R2_MERGENOTPEN", {1, 1, 0, 1}},
      {R2_COPYPEN, "R2_COPYPEN", {0, 0, 1, 1}},       {R2_MERGEPENNOT, "R2_MERGEPENNOT", {1, 0, 1, 1}},
      {R2_MERGEPEN, "R2_MERGEPEN", {0, 1, 1, 1}},     {R2_WHITE, "R2_WHITE", {1, 1, 1, 1}},
  };
  const TRegion all = TRegion::FromRect({0, 0, 2, 1});
  for (const Case& c : cases) {
    for (int pen = 0; pen < 2; ++pen) {
      // ApplyRop2 changes the bitmap in place, so each pen value starts from a fresh screen. Pixel
      // 0 is black and pixel 1 white, which makes the x coordinate double as the screen bit.
      TBitmap screen(2, 1, TPixelFormat::Rgb24, kBlack);
      screen.SetPixel(1, 0, kWhite);
      ApplyRop2(screen, all, c.Rop2, TPattern::Solid(pen ? kWhite : kBlack));
      // The table index is 2 * pen + screen: R2_MASKPENNOT with pen 1 over screen 0 reads
      // Results[2], which is 1, so white is expected.
      for (int dest = 0; dest < 2; ++dest)
        EXPECT_EQ(screen.Pixel(dest, 0), c.Results[2 * pen + dest] ? kWhite : kBlack)
            << c.Name << " pen " << pen << " screen " << dest;
    }
  }
  // Bit by bit: pen 1100, screen 1010 in the low nibble give the table read from bit 3 down.
  EXPECT_EQ(Rop2Color(R2_MASKPENNOT, 0xC, 0xA) & 0xF, 0x4u);
  // Not (1100 or 1010) is 0001. The mask keeps only the nibble under test.
  EXPECT_EQ(Rop2Color(R2_NOTMERGEPEN, 0xC, 0xA) & 0xF, 0x1u);
}

// The mix is its own inverse: not (pen xor not (pen xor d)) is d again. A pen bit of 0 flips the
// screen bit and flips it back; a pen bit of 1 leaves it alone both times.
TEST(RasterOps, NotXorPenTwiceLeavesTheBitmap) {
  TBitmap screen(3, 1, TPixelFormat::Argb32, 0xFF123456);
  screen.SetPixel(1, 0, 0x80402010);  // translucent, premultiplied
  const TBitmap before = screen;
  TBitmap coverage(3, 1, TPixelFormat::Mask1);
  for (int i = 0; i < 2; ++i) ApplyRop2(screen, coverage, {0, 0}, R2_NOTXORPEN, TPattern::Solid(0xFF0000FF));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(screen.Pixel(x, 0), before.Pixel(x, 0)) << x;
}

TEST(RasterOps, TernaryOperationsByTableByte) {
  // F0, CC and AA are the truth table columns of pattern, source and screen, so each colour
  // channel of the result spells the operation's table byte. SRCAND gives CC and AA = 88.
  constexpr std::uint32_t p = 0xFFF0F0F0, s = 0xFFCCCCCC, d = 0xFFAAAAAA;
  struct Case { std::uint32_t Rop; std::uint32_t Expected; bool ReadsP, ReadsS, ReadsD; };
  // An operand counts as read when flipping its bit can change the table byte. SRCCOPY's CC has
  // equal nibbles, so the pattern does not matter. For the last row, ((F0 xor AA) and CC) xor F0 =
  // 5A and CC = 48, xor F0 = B8.
  const std::vector<Case> cases{
      {SRCCOPY, s, false, true, false},
      {SRCAND, 0xFF888888, false, true, true},
      {SRCINVERT, 0xFF666666, false, true, true},
      {SRCPAINT, 0xFFEEEEEE, false, true, true},
      {PATCOPY, p, true, false, false},
      {DSTINVERT, 0xFF555555, false, false, true},
      {BLACKNESS, kBlack, false, false, false},
      {WHITENESS, kWhite, false, false, false},
      {0x00B8074A, 0xFFB8B8B8, true, true, true},  // PSDPxax: the table byte shows through
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TernaryPixel(c.Rop, p, s, d), c.Expected) << std::hex << c.Rop;
    EXPECT_EQ(RopReadsPattern(c.Rop), c.ReadsP) << std::hex << c.Rop;
    EXPECT_EQ(RopReadsSource(c.Rop), c.ReadsS) << std::hex << c.Rop;
    EXPECT_EQ(RopReadsDest(c.Rop), c.ReadsD) << std::hex << c.Rop;
  }
}

TEST(RasterOps, VectorPlayersMultiplyOnlySrcAndAndNotXorPen) {
  EXPECT_EQ(VectorMixOfRop(SRCAND), TVectorMix::Multiply);
  for (std::uint32_t rop : {SRCCOPY, SRCINVERT, SRCPAINT, PATCOPY}) EXPECT_EQ(VectorMixOfRop(rop), TVectorMix::Copy);
  for (std::int32_t rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2)
    EXPECT_EQ(VectorMixOfRop2(rop2), rop2 == R2_NOTXORPEN ? TVectorMix::Multiply : TVectorMix::Copy) << rop2;
}

// A contour filled with tiles: clipped by the region, or by XOR when no clip can be selected.
TEST(RasterOps, XorFallbackMatchesTheClippedTilingAndSparesTheOutside) {
  // Six different colours make a tiling that is shifted by a pixel show up.
  TBitmap tile(3, 2);
  const std::uint32_t colours[] = {0xFF102030, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080, 0xFF000000};
  for (int i = 0; i < 6; ++i) tile.SetPixel(i % 3, i / 3, colours[i]);
  TBitmap page(24, 20);
  // Green is 10 * x and blue 12 * y, so no two page pixels are alike.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) page.SetPixel(x, y, 0xFF000000 | std::uint32_t(x * 10 << 8 | y * 12));
  const TRegion contour = TRegion::FromEllipse({3, 2, 20, 17});
  // The last index is (side - 1) / tile side, which rounds the count up: a width of 17 gives
  // columns 0 to 5, or 18 pixels. Tiles may therefore reach past Box.
  auto tileOver = [&](TBitmap& Target, const TRect32& Box, std::uint32_t Rop, const TRegion* Clip) {
    for (int row = 0; row <= (Box.bottom - Box.top - 1) / 2; ++row)
      for (int column = 0; column <= (Box.right - Box.left - 1) / 3; ++column) {
        const TRect32 at{Box.left + 3 * column, Box.top + 2 * row, Box.left + 3 * column + 3, Box.top + 2 * row + 2};
        BitBlt(Target, at, &tile, {0, 0}, Rop, TPattern::Solid(kBlack), Clip);
      }
  };
  // All three tilings start from this one box. The second XOR pass cancels the first only if both
  // lay their tiles at the same places.
  const TRect32 box = contour.BoundingBox();
  TBitmap clipped = page;
  tileOver(clipped, box, SRCCOPY, &contour);
  TBitmap xored = page;
  {
    TClipSelectionFailure noClip;
    ASSERT_FALSE(ClipSelectionSucceeds());
    // The order matters. This pass leaves page xor tile; the black R2_MASKPENNOT then clears the
    // contour's inside to 0; the last pass gives 0 xor tile = tile inside and page xor tile xor
    // tile = page outside, overhanging tiles included.
    tileOver(xored, box, SRCINVERT, nullptr);
    ApplyRop2(xored, contour, R2_MASKPENNOT, TPattern::Solid(kBlack));
    tileOver(xored, box, SRCINVERT, nullptr);
  }
  int changed = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) {
      ASSERT_EQ(xored.Pixel(x, y), clipped.Pixel(x, y)) << x << "," << y;
      if (!contour.Contains({x, y})) {
        ASSERT_EQ(xored.Pixel(x, y), page.Pixel(x, y)) << x << "," << y;
      }
      changed += xored.Pixel(x, y) != page.Pixel(x, y);
    }
  // Guards against an empty contour, for which the comparisons above would hold trivially. An
  // ellipse of 17 x 15 covers about 200 pixels.
  EXPECT_GT(changed, 100);
}

}  // namespace
