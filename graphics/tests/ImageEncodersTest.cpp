// The PNG and JPEG encoders, read back with libpng: pixel layouts, the white transparent colour,
// the physical pixel size and the JPEG quality rule; a drawn page's pixels through both.
#include "graphics/device/ImageEncoders.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"
#include "graphics/tests/LibjpegStraight.h"

namespace varnik {
namespace {

// Checks PNG and JPEG output in two different ways. PNG bytes go through Decode and ReadPng, which
// turn them back into header fields and packed RGB rows to compare with pixels worked out here by
// hand or by ShownRgb. JPEG loses detail, so its files are compared byte for byte with other
// encodings or by their first bytes. The inputs are a 3 × 2 picture, generated patterns, small
// bitmaps and a page drawn through a recorded display list. The fixture near the end holds that
// page in three pixel layouts and pairs each with the RGB it should show.
struct TDecodedPng {
  png_uint_32 Width = 0, Height = 0;
  int BitDepth = 0, ColorType = 0;
  bool HasTransparent = false;
  png_color_16 Transparent{};
  bool HasPhysical = false;
  png_uint_32 PhysicalX = 0, PhysicalY = 0;
  int PhysicalUnit = -1;
  std::vector<std::uint8_t> Rgb;  // packed rows
};

// The source libpng pulls from: Bytes is borrowed, so the string must outlive the read, and Offset
// is the next unread byte.
struct TMemoryReader {
  const std::string* Bytes;
  std::size_t Offset;
};

void ReadFromMemory(png_structp Png, png_bytep Data, png_size_t Length) {
  auto* reader = static_cast<TMemoryReader*>(png_get_io_ptr(Png));
  // png_error doesn't return: it jumps to the setjmp in ReadPng, so the copy below runs only when
  // all Length bytes are there.
  if (reader->Offset + Length > reader->Bytes->size()) png_error(Png, "truncated");
  std::memcpy(Data, reader->Bytes->data() + reader->Offset, Length);
  reader->Offset += Length;
}

// Nothing with a destructor lives in here: libpng leaves by longjmp. The caller owns the buffers.
bool ReadPng(TMemoryReader& Reader, TDecodedPng& Out, png_bytep RowBuffer, std::size_t RowCapacity,
             std::vector<std::uint8_t>* Rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 on the first pass and the block is skipped. An error raised later by libpng or
  // by the png_error calls here comes back to this point with a nonzero value, so the structures
  // are freed on this path too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &Reader, ReadFromMemory);
  png_read_info(png, info);
  Out.Width = png_get_image_width(png, info);
  Out.Height = png_get_image_height(png, info);
  Out.BitDepth = png_get_bit_depth(png, info);
  Out.ColorType = png_get_color_type(png, info);
  png_color_16p transparent = nullptr;
  // For an RGB image the transparent colour arrives through the last argument; the two null ones
  // belong to palette images.
  if (png_get_tRNS(png, info, nullptr, nullptr, &transparent) != 0 && transparent != nullptr) {
    Out.HasTransparent = true;
    Out.Transparent = *transparent;
  }
  Out.HasPhysical = png_get_pHYs(png, info, &Out.PhysicalX, &Out.PhysicalY, &Out.PhysicalUnit) != 0;
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // png_read_row writes a whole row without knowing the buffer's size, so this must come before
  // the loop. Decode's 8192 bytes are enough for 2730 RGB pixels; the widest picture here, 333
  // pixels, takes 999.
  if (rowBytes > RowCapacity) png_error(png, "row too long for the test");
  for (png_uint_32 y = 0; y < Out.Height; ++y) {
    // No transformations are requested, so rows arrive as the file stores them. A pixel in the
    // transparent colour keeps its RGB value and gains no alpha byte.
    png_read_row(png, RowBuffer, nullptr);
    Rows->insert(Rows->end(), RowBuffer, RowBuffer + rowBytes);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

TDecodedPng Decode(const std::string& Bytes) {
  TMemoryReader reader{&Bytes, 0};
  TDecodedPng decoded;
  std::vector<std::uint8_t> row(8192);
  std::vector<std::uint8_t> rows;
  rows.reserve(1 << 16);  // no reallocation while libpng may jump out
  // A failed read marks the test as failed but doesn't end it; the caller still gets the fields
  // and rows read up to the error.
  EXPECT_TRUE(ReadPng(reader, decoded, row.data(), row.size(), &rows));
  decoded.Rgb = std::move(rows);
  return decoded;
}

// A 3 × 2 picture: red, green, blue / white, black, grey; as RGB.
const std::vector<std::uint8_t> kExpectedRgb{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};

// The same picture in a layout, rows padded to Stride.
std::vector<std::uint8_t> InLayout(TPixelLayout Layout, std::int32_t Stride) {
  const int bytes = Layout == TPixelLayout::Bgr24 ? 3 : 4;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(Stride) * 2, 0xAB);  // padding is noise
  for (int i = 0; i < 6; ++i) {
    // Pixel i = 4 is row 1, column 1: with a stride of 12 and 3 bytes per pixel it starts at byte
    // 12 + 3 = 15.
    std::uint8_t* pixel = data.data() + (i / 3) * Stride + (i % 3) * bytes;
    // The expected picture is red first and the layouts are blue first, so the colour bytes are
    // swapped end for end.
    pixel[0] = kExpectedRgb[i * 3 + 2];
    pixel[1] = kExpectedRgb[i * 3 + 1];
    pixel[2] = kExpectedRgb[i * 3];
    // The 0x17 in the unused byte would tint the result if an encoder took it for alpha.
    if (bytes == 4) pixel[3] = Layout == TPixelLayout::PremultipliedBgra32 ? 255 : 0x17;  // opaque / unused
  }
  return data;
}

TEST(ImageEncodersTest, PngIsRgbWithWhiteTransparentInEveryLayout) {
  // For three pixels, strides 9 and the 12 of Bgrx32 are tight, while Bgr24 at 12 and the
  // premultiplied rows at 16 end in 3 and 4 noise bytes. Those bytes must not reach the decoded
  // rows.
  const struct {
    TPixelLayout Layout;
    std::int32_t Stride;
  } cases[] = {{TPixelLayout::Bgr24, 9}, {TPixelLayout::Bgr24, 12}, {TPixelLayout::Bgrx32, 12},
               {TPixelLayout::PremultipliedBgra32, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stride);
    const std::vector<std::uint8_t> data = InLayout(c.Layout, c.Stride);
    const TDecodedPng png = Decode(EncodePng({data.data(), 3, 2, c.Stride, c.Layout}, 0));
    EXPECT_EQ(png.Width, 3u);
    EXPECT_EQ(png.Height, 2u);
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColorType, PNG_COLOR_TYPE_RGB);
    ASSERT_TRUE(png.HasTransparent);
    EXPECT_EQ(png.Transparent.red, 255);
    EXPECT_EQ(png.Transparent.green, 255);
    EXPECT_EQ(png.Transparent.blue, 255);
    EXPECT_EQ(png.Rgb, kExpectedRgb);
  }
}

TEST(ImageEncodersTest, PhysicalSizeOnlyForAPositiveDensity) {
  const std::vector<std::uint8_t> data = InLayout(TPixelLayout::Bgr24, 9);
  const TPixelBuffer buffer{data.data(), 3, 2, 9, TPixelLayout::Bgr24};
  // The density is expected in the file unchanged, the same on both axes, in pixels per metre.
  const TDecodedPng with = Decode(EncodePng(buffer, 3367));
  ASSERT_TRUE(with.HasPhysical);
  EXPECT_EQ(with.PhysicalX, 3367u);
  EXPECT_EQ(with.PhysicalY, 3367u);
  EXPECT_EQ(with.PhysicalUnit, PNG_RESOLUTION_METER);
  EXPECT_FALSE(Decode(EncodePng(buffer, 0)).HasPhysical);
  EXPECT_FALSE(Decode(EncodePng(buffer, -3367)).HasPhysical);
}

TEST(ImageEncodersTest, PremultipliedPixelsLieOverWhite) {
  // Transparent, half-covered red, opaque blue (B, G, R, A premultiplied).
  const std::vector<std::uint8_t> data{0, 0, 0, 0, 0, 0, 128, 128, 255, 0, 0, 255};
  // Each channel gains 255 minus alpha. The half-covered red has alpha 128, so 127 is added: red
  // 128 becomes 255, green and blue become 127. The transparent pixel gains the full 255 and turns
  // white, the opaque blue gains nothing.
  const TDecodedPng png = Decode(EncodePng({data.data(), 3, 1, 12, TPixelLayout::PremultipliedBgra32}, 0));
  EXPECT_EQ(png.Rgb, (std::vector<std::uint8_t>{255, 255, 255, 255, 127, 127, 0, 0, 255}));
}

TEST(ImageEncodersTest, ZlibLevelChangesTheBytesNotThePixels) {
  std::vector<std::uint8_t> data(64 * 64 * 3);
  // The values repeat every 13 bytes and reach at most 12 * 19 = 228, so the cast loses nothing
  // and the data compresses well.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 7) % 13 * 19);
  const TPixelBuffer buffer{data.data(), 64, 64, 192, TPixelLayout::Bgr24};
  const std::string fast = EncodePng(buffer, 0, 1);
  const std::string small = EncodePng(buffer, 0, 9);
  EXPECT_NE(fast, small);
  EXPECT_EQ(Decode(fast).Rgb, Decode(small).Rgb);
  EXPECT_EQ(EncodePng(buffer, 0, 9), small);  // the same input gives the same bytes
}

TEST(ImageEncodersTest, JpegQualityOutsideTheRangeIsSeventyFive) {
  std::vector<std::uint8_t> data(32 * 32 * 4);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 % 251);
  const TPixelBuffer buffer{data.data(), 32, 32, 128, TPixelLayout::Bgrx32};
  const std::string standard = EncodeJpeg(buffer, 75);
  ASSERT_EQ(standard.substr(0, 3), std::string("\xFF\xD8\xFF"));
  // 101 and -1 are the nearest values on either side of the accepted range 0 to 100, so they pin
  // down both limits.
  for (const std::int32_t compression : {101, -1, 1000, -75}) EXPECT_EQ(EncodeJpeg(buffer, compression), standard) << compression;
  EXPECT_NE(EncodeJpeg(buffer, 100), standard);
  EXPECT_NE(EncodeJpeg(buffer, 50), standard);
  // 0 counts as inside the range: it must not fall back to 75, and gives the same file as 1.
  EXPECT_EQ(EncodeJpeg(buffer, 0), EncodeJpeg(buffer, 1));  // the library's lowest quality
}

TEST(ImageEncodersTest, EmptyOrShortBuffersAreRefused) {
  const std::vector<std::uint8_t> data(64);
  // Each buffer breaks one rule: a null pointer, no width, no height, and a stride of 7 where two
  // 4-byte pixels need 8.
  const TPixelBuffer cases[] = {{nullptr, 1, 1, 4, TPixelLayout::Bgrx32},
                                {data.data(), 0, 1, 4, TPixelLayout::Bgrx32},
                                {data.data(), 1, 0, 4, TPixelLayout::Bgrx32},
                                {data.data(), 2, 1, 7, TPixelLayout::Bgrx32}};
  for (const TPixelBuffer& buffer : cases) {
    EXPECT_THROW(EncodePng(buffer, 0), EVarnikError);
    EXPECT_THROW(EncodeJpeg(buffer, 75), EVarnikError);
  }
  // The buffer itself is valid here, so the exception can come only from the level, one above
  // zlib's highest, 9.
  EXPECT_THROW(EncodePng({data.data(), 1, 1, 4, TPixelLayout::Bgrx32}, 0, 10), EVarnikError);
}

TEST(ImageEncodersTest, DeviceBitmapsInEveryFormat) {
  const struct {
    TPixelFormat Format;
    std::uint32_t Pixel;  // as the bitmap stores it
    std::vector<std::uint8_t> Rgb;
  } cases[] = {{TPixelFormat::Rgb24, 0xFF123456, {0x12, 0x34, 0x56}},
               {TPixelFormat::Argb32, 0x80400000, {0xBF, 0x7F, 0x7F}},  // half red over white
               {TPixelFormat::Mask1, kBlackPixel, {0, 0, 0}}};
  for (const auto& c : cases) {
    // Only the first of the two pixels is set; the second shows what an untouched pixel encodes to
    // in that format.
    TBitmap bitmap(2, 1, c.Format);
    bitmap.SetPixel(0, 0, c.Pixel);
    const TDecodedPng png = Decode(EncodePng(bitmap, 0));
    std::vector<std::uint8_t> expected = c.Rgb;
    expected.insert(expected.end(), {255, 255, 255});  // new bitmaps are white
    EXPECT_EQ(png.Rgb, expected) << static_cast<int>(c.Format);
    EXPECT_EQ(EncodeJpeg(bitmap, 75).substr(0, 2), std::string("\xFF\xD8"));
  }
}

// A finished list refers to nothing that changes: played twice, it encodes to the same bytes.
TEST(ImageEncodersTest, AListPlayedTwiceGivesTheSamePng) {
  TRecordingContext dc(120, 80);
  TBrushSelection brush(dc, CreateBrush({BS_HATCHED, 0x0000FF, 5, {}}));
  dc.Ellipse(5, 5, 100, 70);
  TFontSelection font(dc, CreateFont({"Liberation Sans", -14, 300, 400, false, false, false, 1}));
  TextOut(dc, 20, 60, "Pegel 12,5 m");
  const TDisplayListPtr list = dc.Finish();
  // Each call plays into a new player, so the list is the only thing the two runs share.
  const auto encode = [&] {
    TRasterPlayer player(list->Width(), list->Height());
    list->Play(player);
    return EncodePng(player.Image(), 3780);
  };
  const std::string first = encode();
  EXPECT_EQ(encode(), first);
  // Without this check two equally blank pages would pass as well.
  EXPECT_NE(Decode(first).Rgb, std::vector<std::uint8_t>(120 * 80 * 3, 255));  // something was drawn
}

// A drawn page of odd width: a frame, a hatched box, text and a curve.
constexpr std::int32_t kPageWidth = 333, kPageHeight = 217;

TBitmap DrawnPage() {
  TRecordingContext dc(kPageWidth, kPageHeight);
  dc.Rectangle(3, 3, 330, 214);
  TBrushSelection brush(dc, CreateBrush({BS_HATCHED, 0x3060C0, 4, {}}));
  dc.Rectangle(10, 20, 90, 60);
  TFontSelection font(dc, CreateFont({"Liberation Sans", -13, 0, 400, false, false, false, 1}));
  TextOut(dc, 100, 25, "Schluff, tonig, grau");
  std::vector<TPoint32> curve;
  // The heights jump between 150 and 194, for instance to 178 at x = 1, so the line stays inside
  // the page and crosses pixels at many slopes.
  for (std::int32_t x = 0; x < 30; ++x) curve.push_back({10 + x * 10, 150 + (x * 37) % 23 * 2});
  dc.Polyline(curve);
  TRasterPlayer player(kPageWidth, kPageHeight);
  dc.Finish()->Play(player);
  return player.Image();
}

// The same page with an alpha that runs through every value, its colours premultiplied.
TBitmap WithAlpha(const TBitmap& Page) {
  TBitmap result(Page.Width(), Page.Height(), TPixelFormat::Argb32);
  for (std::int32_t y = 0; y < Page.Height(); ++y)
    for (std::int32_t x = 0; x < Page.Width(); ++x) {
      // 7 and 256 share no factor and a row has 333 pixels, so each row already meets all 256
      // alphas.
      const std::uint32_t pixel = Page.Pixel(x, y), alpha = static_cast<std::uint32_t>(x * 7 + y * 3) % 256;
      std::uint32_t word = alpha << 24;
      // The division rounds down, so a colour never exceeds its alpha: 200 at alpha 128 becomes
      // 100. ShownRgb can then add 255 - alpha without passing 255.
      for (const int shift : {16, 8, 0}) word |= ((pixel >> shift & 0xFF) * alpha / 255) << shift;
      result.SetPixel(x, y, word);
    }
  return result;
}

// What a viewer shows: packed RGB, premultiplied pixels laid over white.
std::vector<std::uint8_t> ShownRgb(const TBitmap& Bitmap) {
  std::vector<std::uint8_t> rgb;
  for (std::int32_t y = 0; y < Bitmap.Height(); ++y)
    for (std::int32_t x = 0; x < Bitmap.Width(); ++x) {
      const std::uint32_t pixel = Bitmap.Pixel(x, y);
      // In the other formats the top byte is not coverage, so nothing is added and the colours
      // pass through.
      const std::uint32_t white = Bitmap.Format() == TPixelFormat::Argb32 ? 255 - (pixel >> 24) : 0;
      for (const int shift : {16, 8, 0})
        rgb.push_back(static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (pixel >> shift & 0xFF) + white)));
    }
  return rgb;
}

// An opaque page as packed blue-first rows of 3 bytes, each row padded to an odd stride.
std::vector<std::uint8_t> Bgr24Of(const TBitmap& Page, std::int32_t Stride) {
  std::vector<std::uint8_t> data(static_cast<std::size_t>(Stride) * Page.Height(), 0x5A);  // padding is noise
  for (std::int32_t y = 0; y < Page.Height(); ++y)
    for (std::int32_t x = 0; x < Page.Width(); ++x)
      for (int c = 0; c < 3; ++c)
        data[static_cast<std::size_t>(y) * Stride + x * 3 + c] = static_cast<std::uint8_t>(Page.Pixel(x, y) >> (8 * c));
  return data;
}

// The encoder's earlier way: a packed RGB copy of the page handed to libjpeg.
std::string JpegOfRgb(const std::vector<std::uint8_t>& Rgb, std::int32_t Width, std::int32_t Height, int Quality) {
  return LibjpegStraight({Rgb.data(), Width, Height, Width * 3, JCS_RGB, 3}, Quality);
}

// The drawn page in each layout, with the RGB it shows.
class ImageEncodersPageTest : public ::testing::Test {
 protected:
  // One input with its expected result. The BGR pixels are given by FPacked.data(), so a case is
  // to be used only while the fixture exists.
  struct TLayoutCase {
    const char* Name;
    TPixelBuffer Pixels;
    std::vector<std::uint8_t> Rgb;
  };

  std::vector<TLayoutCase> Cases() const {
    return {{"BGRX", PixelBufferOf(FPage), ShownRgb(FPage)},
            {"BGR",
             {FPacked.data(), FPage.Width(), FPage.Height(), kPackedStride, TPixelLayout::Bgr24},
             ShownRgb(FPage)},
            {"premultiplied", PixelBufferOf(FAlpha), ShownRgb(FAlpha)}};
  }

  static constexpr std::int32_t kPackedStride = kPageWidth * 3 + 5;
  // Members are initialised in the order they are declared, so FPage has to stay ahead of FAlpha
  // and FPacked, which are computed from it.
  const TBitmap FPage = DrawnPage();
  const TBitmap FAlpha = WithAlpha(FPage);
  const std::vector<std::uint8_t> FPacked = Bgr24Of(FPage, kPackedStride);
};

TEST_F(ImageEncodersPageTest, PngDecodesToThePixelsInEveryLayout) {
  // If both pages showed the same RGB, the premultiplied case would prove nothing beyond the
  // opaque ones.
  ASSERT_NE(ShownRgb(FPage), ShownRgb(FAlpha));
  for (const TLayoutCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    // Level 0 stores the rows uncompressed and 9 is the upper limit, so both ends of the range are
    // covered.
    for (const std::int32_t level : {0, 1, 6, 9}) {
      const TDecodedPng png = Decode(EncodePng(c.Pixels, 3780, level));
      EXPECT_EQ(png.Width, static_cast<png_uint_32>(kPageWidth));
      EXPECT_EQ(png.Height, static_cast<png_uint_32>(kPageHeight));
      // Comparing inside EXPECT_TRUE keeps a failure down to the layout and level, without values
      // from the 216,783 bytes of the page.
      EXPECT_TRUE(png.Rgb == c.Rgb) << "zlib level " << level;
    }
  }
}

// libjpeg-turbo converts blue-first rows with the arithmetic of RGB ones: the bytes stay those
// of the packed copy the encoder used to make.
TEST_F(ImageEncodersPageTest, JpegBytesAreThoseOfThePackedRgbPage) {
  for (const TLayoutCase& c : Cases())
    for (const std::int32_t quality : {1, 75, 100})
      EXPECT_TRUE(EncodeJpeg(c.Pixels, quality) == JpegOfRgb(c.Rgb, kPageWidth, kPageHeight, quality)) << c.Name << " " << quality;
}

}  // namespace
}  // namespace varnik
