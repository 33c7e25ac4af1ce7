// Bitmaps: formats and their memory layout, the size limit, copy-on-write snapshots, block
// transfers, nearest and area-averaging stretches, transparent-colour and alpha blits.
#include "graphics/device/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "graphics/device/RasterOps.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/Region.h"

using namespace varnik;

namespace {

// Each test builds tiny bitmaps, runs one operation on them and compares the resulting pixels with
// colours written out by hand. Sources mostly come from FromRow and results are read back with
// Row, so expectations are plain ARGB values whatever the pixel format; the layout test alone
// looks at raw memory. The transfer, stretch and blend tests start from a known fill, so a pixel
// written by mistake or left out shows up as a wrong colour. No state is shared between tests.
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Reads through Pixel, so RGB rows come back with alpha 0xFF and expected values have to be
// spelled that way.
std::vector<std::uint32_t> Row(const TBitmap& Bitmap, std::int32_t Y = 0) {
  std::vector<std::uint32_t> row;
  for (std::int32_t x = 0; x < Bitmap.Width(); ++x) row.push_back(Bitmap.Pixel(x, Y));
  return row;
}

// The picture is one pixel high and as wide as the list. The format matters for alpha: the blend
// test passes Argb32 to keep a source alpha of 0x80.
TBitmap FromRow(std::vector<std::uint32_t> Pixels, TPixelFormat Format = TPixelFormat::Rgb24) {
  TBitmap bitmap(static_cast<std::int32_t>(Pixels.size()), 1, Format);
  for (std::size_t x = 0; x < Pixels.size(); ++x) bitmap.SetPixel(static_cast<std::int32_t>(x), 0, Pixels[x]);
  return bitmap;
}

TEST(Bitmap, NewBitmapsAreWhiteInCairosLayout) {
  struct Case { TPixelFormat Format; std::int32_t Stride; };
  // Ten pixels of four bytes make 40; ten mask bits round up to one 32-bit word, hence 4.
  for (const Case& c : {Case{TPixelFormat::Rgb24, 40}, Case{TPixelFormat::Argb32, 40}, Case{TPixelFormat::Mask1, 4}}) {
    TBitmap bitmap(10, 3, c.Format);
    EXPECT_EQ(bitmap.Stride(), c.Stride);
    EXPECT_EQ(bitmap.Pixel(9, 2), kWhite);
  }
  // Forty bits need a second word, so the stride is 8 and pixel 33 lands in word 1 as bit 33 - 32
  // = 1.
  TBitmap mask(40, 1, TPixelFormat::Mask1, kBlack);
  EXPECT_EQ(mask.Stride(), 8);
  mask.SetPixel(9, 0, kWhite);
  mask.SetPixel(33, 0, kRed);  // any colour but black sets the bit
  std::uint32_t words[2];
  std::memcpy(words, mask.Data(), 8);
  EXPECT_EQ(words[0], 1u << 9);
  EXPECT_EQ(words[1], 1u << 1);
  EXPECT_EQ(mask.Pixel(8, 0), kBlack);
  EXPECT_EQ(mask.Pixel(9, 0), kWhite);
  TBitmap rgb(1, 1, TPixelFormat::Rgb24, 0x00123456);
  EXPECT_EQ(rgb.Pixel(0, 0), 0xFF123456u) << "RGB reads opaque";
  // Reading outside gives 0 with alpha 0, which differs from opaque black 0xFF000000.
  EXPECT_EQ(rgb.Pixel(1, 0), 0u) << "outside";
}

TEST(Bitmap, SizesAboveTheLimitAreRefused) {
  // 5000 x 5000 is exactly 25,000,000 pixels, the largest area accepted; an empty raster passes
  // however long its other side is.
  EXPECT_NO_THROW(CheckRasterSize(5000, 5000));
  EXPECT_NO_THROW(CheckRasterSize(0, std::numeric_limits<std::int32_t>::max()));
  // A negative side is refused even where the area would be small. The last pair multiplies to
  // 4,294,967,294, which would wrap to -2 in signed 32-bit arithmetic.
  for (auto [w, h] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {5000, 5001}, {25'000'001, 1}, {-1, 4}, {4, -1}, {std::numeric_limits<std::int32_t>::max(), 2}}) {
    // Caught by hand rather than with EXPECT_THROW because the error number is checked too.
    try {
      CheckRasterSize(w, h);
      ADD_FAILURE() << w << " x " << h;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 2000) << w << " x " << h;
    }
  }
  // The constructor applies the limit itself: 36 million pixels throw.
  EXPECT_THROW(TBitmap(6000, 6000), EVarnikError);
}

TEST(Bitmap, CopiesShareUntilOneIsWritten) {
  TBitmap original(4, 4);
  const TBitmap snapshot = original;
  EXPECT_TRUE(snapshot.SharesPixelsWith(original));
  // The write goes to the original, not to the copy, so the snapshot has to keep the old pixels
  // whichever side is changed.
  original.SetPixel(1, 1, kRed);
  EXPECT_FALSE(snapshot.SharesPixelsWith(original));
  EXPECT_EQ(snapshot.Pixel(1, 1), kWhite);
  EXPECT_EQ(original.Pixel(1, 1), kRed);
}

TEST(Bitmap, BlockTransfersClipToBothBitmapsAndTheRegion) {
  const TBitmap source = FromRow({kRed, kBlue, kBlack, kRed});
  TBitmap page(4, 2);
  // The target runs two columns past the page. Column 2 takes source pixel 1 and column 3 takes
  // source pixel 2.
  BitBlt(page, {2, 0, 6, 1}, &source, {1, 0}, SRCCOPY);
  EXPECT_EQ(Row(page), (std::vector<std::uint32_t>{kWhite, kWhite, kBlue, kBlack}));
  BitBlt(page, {0, 1, 4, 2}, &source, {2, 0}, SRCCOPY);  // the source ends after two pixels
  EXPECT_EQ(Row(page, 1), (std::vector<std::uint32_t>{kBlack, kRed, kWhite, kWhite}));
  TBitmap clipped(4, 1);
  const TRegion clip = TRegion::FromRect({1, 0, 3, 1});
  // Only columns 1 and 2 are inside the clip. Column 1 becomes white XOR blue, 0xFFFF00; column 2
  // is XORed with black and stays white. Without the clip, column 0 would turn 0x00FFFF.
  BitBlt(clipped, {0, 0, 4, 1}, &source, {0, 0}, SRCINVERT, TPattern::Solid(kBlack), &clip);
  EXPECT_EQ(Row(clipped), (std::vector<std::uint32_t>{kWhite, 0xFFFFFF00, kWhite, kWhite}));
  TBitmap same = FromRow({kRed, kBlue, kBlack, kWhite});
  // Copying in place from left to right would spread the first red over the whole row.
  BitBlt(same, {1, 0, 4, 1}, &same, {0, 0}, SRCCOPY);  // overlapping: reads the pixels before
  EXPECT_EQ(Row(same), (std::vector<std::uint32_t>{kRed, kRed, kBlue, kBlack}));
  TBitmap anded = FromRow({0xFF0F0F0F, kWhite});
  // The AND works on the colour channels: 0x0F0F0F with red leaves 0x0F0000, and white with blue
  // leaves blue.
  BitBlt(anded, {0, 0, 2, 1}, &source, {0, 0}, SRCAND);
  EXPECT_EQ(Row(anded), (std::vector<std::uint32_t>{0xFF0F0000, kBlue}));
}

TEST(Bitmap, StretchNearestOrHalftone) {
  struct Case {
    std::vector<std::uint32_t> Source;
    TRect32 Dest;
    std::int32_t Mode;
    std::vector<std::uint32_t> Expected;
  };
  // COLORONCOLOR samples at the centre of each target pixel: four columns into two gives positions
  // 1 and 3, both white. HALFTONE averages the covered area: with two columns into three, the
  // middle pixel is half black and half white, 127.5, rounded to 0x80. A target whose left exceeds
  // its right mirrors the picture.
  const std::vector<Case> cases{
      {{kBlack, kWhite}, {0, 0, 4, 1}, COLORONCOLOR, {kBlack, kBlack, kWhite, kWhite}},
      {{kBlack, kWhite}, {0, 0, 4, 1}, HALFTONE, {kBlack, kBlack, kWhite, kWhite}},
      {{kBlack, kWhite}, {0, 0, 3, 1}, HALFTONE, {kBlack, 0xFF808080, kWhite}},
      {{kBlack, kWhite, kBlack, kWhite}, {0, 0, 2, 1}, COLORONCOLOR, {kWhite, kWhite}},
      {{kBlack, kWhite, kBlack, kWhite}, {0, 0, 2, 1}, HALFTONE, {0xFF808080, 0xFF808080}},
      {{kRed, kBlue, kBlack}, {3, 0, 0, 1}, COLORONCOLOR, {kBlack, kBlue, kRed}},  // mirrored
  };
  for (const Case& c : cases) {
    const TBitmap source = FromRow(c.Source);
    // The red fill exposes target pixels that the stretch fails to write.
    TBitmap dest(static_cast<std::int32_t>(c.Expected.size()), 1, TPixelFormat::Rgb24, kRed);
    StretchBlt(dest, c.Dest, source, {0, 0, source.Width(), 1}, c.Mode, SRCCOPY);
    EXPECT_EQ(Row(dest), c.Expected) << c.Mode << " into " << c.Expected.size();
  }
  // 3 x 3 into 2 x 2: the lone white centre covers a quarter of a 1.5 x 1.5 area: 255 / 9.
  TBitmap dot(3, 3, TPixelFormat::Rgb24, kBlack);
  dot.SetPixel(1, 1, kWhite);
  TBitmap small(2, 2);
  StretchBlt(small, {0, 0, 2, 2}, dot, {0, 0, 3, 3}, HALFTONE, SRCCOPY);
  // 255 / 9 is 28.3, stored as 28 or 0x1C. The dot is central, so all four quadrants get the same
  // value.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(small.Pixel(i % 2, i / 2), 0xFF1C1C1Cu) << i;
}

// Boxes spanning the whole 32-bit range: extents and their products need more than 32 and 64
// bits, and a source box far beyond the bitmap averages its edge pixels without visiting each.
TEST(Bitmap, StretchBoxesAcrossTheInt32Range) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    TRect32 Dest;
    TRect32 SourceBox;
    std::int32_t Mode;
    std::vector<std::uint32_t> Expected;
  };
  // In the first two cases each source column is about 1.43 billion target pixels wide, and the
  // middle one spans zero. In the third, target pixel 1 ends at source position -0.5 and pixel 2
  // starts there, so the bitmap's own columns vanish in the average and the edge colours remain.
  // In the last two, equal boxes must map each pixel exactly onto itself.
  const std::vector<Case> cases{
      // Three source columns over the range: the page shows the middle one.
      {{kMin, 0, kMax, 1}, {0, 0, 3, 1}, COLORONCOLOR, {kWhite, kWhite, kWhite, kWhite}},
      {{kMin, 0, kMax, 1}, {0, 0, 3, 1}, HALFTONE, {kWhite, kWhite, kWhite, kWhite}},
      // A billion source columns a pixel, the bitmap's four in the middle of the range.
      {{0, 0, 4, 1}, {kMin, 0, kMax, 1}, HALFTONE, {kBlack, kBlack, kBlue, kBlue}},
      {{kMin, kMin, kMax, kMax}, {kMin, kMin, kMax, kMax}, HALFTONE, {kBlack, kWhite, kRed, kBlue}},
      {{kMin, kMin, kMax, kMax}, {kMin, kMin, kMax, kMax}, COLORONCOLOR, {kBlack, kWhite, kRed, kBlue}},
  };
  const TBitmap source = FromRow({kBlack, kWhite, kRed, kBlue});
  for (const Case& c : cases) {
    TBitmap dest(4, 1, TPixelFormat::Rgb24, kRed);
    StretchBlt(dest, c.Dest, source, c.SourceBox, c.Mode, SRCCOPY);
    EXPECT_EQ(Row(dest), c.Expected) << c.Mode << " from " << c.SourceBox.left << " into " << c.Dest.left;
  }
}

TEST(Bitmap, TransparentColourLeavesTheDestination) {
  constexpr std::uint32_t kKey = 0xFFFF00FF;
  const TBitmap source = FromRow({kKey, kBlue, kKey});
  TBitmap page(6, 1, TPixelFormat::Rgb24, kBlack);
  // The key is given without an alpha byte. Each source pixel doubles in width, and the blue edges
  // stay pure, with no key colour mixed in.
  TransparentBlt(page, {0, 0, 6, 1}, source, {0, 0, 3, 1}, 0xFF00FF);
  EXPECT_EQ(Row(page), (std::vector<std::uint32_t>{kBlack, kBlack, kBlue, kBlue, kBlack, kBlack}));
}

TEST(Bitmap, AlphaBlendScalesBySourceAndConstantAlpha) {
  struct Case {
    std::uint32_t Source;
    TPixelFormat Format;
    std::uint8_t Constant;
    bool SourceAlpha;
    std::uint32_t Dest, Expected;
  };
  // ARGB sources are premultiplied: 0x80800000 over white keeps 127/255 of the white, so red is
  // 0x80 + 0x7F = 0xFF and the other channels are 0x7F. With SourceAlpha off, the same pixel is
  // copied as opaque 0x800000. An RGB source counts as opaque, so the constant alone scales it:
  // 255 x 128 / 255 = 0x80.
  const std::vector<Case> cases{
      {kWhite, TPixelFormat::Rgb24, 128, true, kBlack, 0xFF808080},
      {0x80800000, TPixelFormat::Argb32, 255, true, kWhite, 0xFFFF7F7F},  // half-transparent red
      {0x80800000, TPixelFormat::Argb32, 255, false, kWhite, 0xFF800000},
      {0x80800000, TPixelFormat::Argb32, 0, true, kWhite, kWhite},
      {kRed, TPixelFormat::Rgb24, 255, true, 0x00000000, kRed},  // onto a transparent ARGB pixel
  };
  for (const Case& c : cases) {
    const TBitmap source = FromRow({c.Source}, c.Format);
    // An ARGB target lets the comparison cover the resulting alpha as well as the colours.
    TBitmap dest(1, 1, TPixelFormat::Argb32, c.Dest);
    AlphaBlend(dest, {0, 0, 1, 1}, source, {0, 0, 1, 1}, c.Constant, c.SourceAlpha);
    EXPECT_EQ(dest.Pixel(0, 0), c.Expected) << std::hex << c.Source << " " << int(c.Constant);
  }
}

}  // namespace
