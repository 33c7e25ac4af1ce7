#include "graphics/device/PixelBlocks.h"

#include <gtest/gtest.h>

#include "graphics/device/Bitmap.h"

namespace varnik {
namespace {

TEST(PixelBlocksTest, APageRasterFreedIsTakenAgainByTheNextOfItsSizeAndTheKeptBytesStayBounded) {
  if (!KeepsPixelBlocks()) GTEST_SKIP() << "AddressSanitizer: no block is kept";
  const std::size_t before = KeptPixelBlockBytes();
  const std::uint8_t* first = nullptr;
  {
    TBitmap page(707, 1000);
    first = page.Data();
  }
  EXPECT_EQ(KeptPixelBlockBytes(), before + 707u * 1000u * 4u);
  TBitmap again(707, 1000, TPixelFormat::Rgb24, 0xFF0000);
  EXPECT_EQ(again.Data(), first);
  // Taken again, it is filled like a new one.
  EXPECT_EQ(again.Pixel(706, 999), 0xFFFF0000u);
  EXPECT_EQ(KeptPixelBlockBytes(), before);

  // Small bitmaps stay with the allocator; many large ones keep at most the limit.
  { TBitmap small(10, 10); }
  EXPECT_EQ(KeptPixelBlockBytes(), before);
  {
    std::vector<TBitmap> pages;
    for (int i = 0; i < 40; ++i) pages.emplace_back(1000 + i, 1000);
  }
  EXPECT_LE(KeptPixelBlockBytes(), std::size_t{48} << 20);
  EXPECT_GT(KeptPixelBlockBytes(), std::size_t{40} << 20);
}

}  // namespace
}  // namespace varnik
