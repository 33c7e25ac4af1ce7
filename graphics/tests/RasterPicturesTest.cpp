// The raster picture holder and its decoders: every format decodes pictures made here (lossless
// ones exactly), truncated and oversized sources give 2816 and an empty picture, pictures over
// the raster limit are reduced while they are decoded, and drawing goes through the blits.
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/tests/LibjpegStraight.h"
#include "graphics/tests/PictureSamples.h"
#include "graphics/tests/RasterSampleFiles.h"

namespace varnik {
namespace {

using namespace picture_samples;

// Encodes a sample through a row callback. Grey takes only the low byte of a pixel, so it suits
// samples whose three channels are equal. The palette is passed on for palette pictures alone; the
// other kinds get an empty one.
std::string PngOf(const TSample& Sample, int ColorType, int BitDepth = 8, bool Interlaced = false) {
  return PngFile(
      Sample.Width, Sample.Height, ColorType, BitDepth,
      [&](std::int32_t Y, std::vector<std::uint8_t>& Row) {
        for (std::int32_t x = 0; x < Sample.Width; ++x) {
          const std::uint32_t p = Sample.Straight(x, Y);
          switch (ColorType) {
            case PNG_COLOR_TYPE_PALETTE: {
              // Indexes are packed from the high bit down: at 4 bits, x = 3 starts at bit 12,
              // which is byte 1 with a shift of 8 - 4 - 4 = 0, the low nibble. The |= needs Row to
              // arrive zeroed.
              const std::uint32_t bit = x * BitDepth;
              Row[bit / 8] |= Sample.Indexes[std::size_t(Y) * Sample.Width + x] << (8 - BitDepth - bit % 8);
              break;
            }
            case PNG_COLOR_TYPE_GRAY: Row[x] = p & 0xFF; break;
            // Storing into a byte drops the higher bits, so the shifted values need no mask.
            case PNG_COLOR_TYPE_RGB: Row[3 * x] = p >> 16, Row[3 * x + 1] = p >> 8, Row[3 * x + 2] = p; break;
            default: Row[4 * x] = p >> 16, Row[4 * x + 1] = p >> 8, Row[4 * x + 2] = p, Row[4 * x + 3] = p >> 24;
          }
        }
      },
      ColorType == PNG_COLOR_TYPE_PALETTE ? Sample.Palette : std::vector<std::uint32_t>{}, Interlaced);
}

// The grey form writes one byte a pixel, the low one, and the colour form three in the order red,
// green, blue. Being lossy, the result is compared with a tolerance.
std::string JpegOf(const TSample& Sample, bool Grey = false) {
  return JpegFile(Sample.Width, Sample.Height, [&](std::int32_t Y, std::uint8_t* Row) {
    for (std::int32_t x = 0; x < Sample.Width; ++x) {
      const std::uint32_t p = Sample.Straight(x, Y);
      if (Grey) Row[x] = p & 0xFF;
      else Row[3 * x] = p >> 16, Row[3 * x + 1] = p >> 8, Row[3 * x + 2] = p;
    }
  }, Grey);
}

// Widens a 5- or 6-bit channel as the reader does.
std::uint32_t Widened(std::uint32_t Value, int Bits) {
  // Scales with rounding instead of repeating bits, and the two differ: for 5 bits, 3 becomes (765
  // + 15) / 31 = 25, where repeated bits would give 24. The maximum, 31, still becomes 255.
  const std::uint32_t maximum = (1u << Bits) - 1;
  return (Value * 255 + maximum / 2) / maximum;
}

// Cuts each channel to its stored bits and widens it again, so the result is what a 16-bit file
// can still hold. Green 128 is stored as 32 in 5-6-5 and returns as 130; in 5-5-5 it is stored as
// 16 and returns as 132.
std::uint32_t Expected16(const TSample& Sample, std::int32_t X, std::int32_t Y, bool Is565) {
  const std::uint32_t p = Sample.Straight(X, Y);
  return 0xFF000000u | Widened((p >> 16 & 0xFF) >> 3, 5) << 16 | Widened((p >> 8 & 0xFF) >> (Is565 ? 2 : 3), Is565 ? 6 : 5) << 8 |
         Widened((p & 0xFF) >> 3, 5);
}

// One row of the format table: how to make the file's bytes, and what the holder must report after
// loading them. The same rows drive the full decoding test and the truncation test.
struct TFormatCase {
  const char* Name;
  TVarnikImageFormat Format;
  // Builds the file when called, so a test pays only for the rows it encodes.
  std::function<std::string()> Make;
  TSample Sample;
  TPicturePixelFormat PixelFormat;
  // True when the decoded bitmap must be Argb32; for the other rows it must not be.
  bool Alpha;
  // 0: exactly the sample; else the largest difference a channel may show.
  int Tolerance = 0;
  // Replaces Sample.Expected for formats that cannot hold the sample's colours, as the 16-bit
  // bitmaps do. When it is null the sample itself is the reference.
  std::function<std::uint32_t(std::int32_t, std::int32_t)> Expected = nullptr;
};

// The truncation test takes entry 2 as a valid PNG, so the order of the first three rows matters:
// put new rows after them.
std::vector<TFormatCase> FormatCases() {
  // A side of 29 is no multiple of 8, 4 or 2, so padding is exercised: 1-bit rows end with 3 spare
  // bits, 4-bit rows with half a byte, and a 24-bit BMP row of 87 bytes is padded to 88.
  const TSample mono = PaletteSample(29, 13, 2), sixteen = PaletteSample(29, 13, 16), many = PaletteSample(29, 13, 200);
  TSample blackWhite = mono;
  blackWhite.Palette = {0xFF000000, 0xFFFFFFFF};  // 1-bit PCX pictures are black and white
  const TSample colour = ColourSample(29, 13, false), alpha = ColourSample(29, 13, true), grey = GreySample(29, 13);
  // The lambdas capture by value because they are called after this function's samples are gone.
  // The ICO PNG row holds two entries and expects the 29-pixel alpha one to be chosen over the
  // entry marked 16.
  std::vector<TFormatCase> cases = {
      {"JPEG colour", gifmt_jpeg, [=] { return JpegOf(colour); }, colour, pf24bit, false, 12},
      {"JPEG grey", gifmt_jpg, [=] { return JpegOf(grey, true); }, grey, pf8bit, false, 8},
      {"PNG RGB", gifmt_png, [=] { return PngOf(colour, PNG_COLOR_TYPE_RGB); }, colour, pf24bit, false},
      {"PNG RGBA", gifmt_png, [=] { return PngOf(alpha, PNG_COLOR_TYPE_RGBA); }, alpha, pf32bit, true},
      {"PNG grey", gifmt_png, [=] { return PngOf(grey, PNG_COLOR_TYPE_GRAY); }, grey, pf8bit, false},
      {"PNG 1-bit palette", gifmt_png, [=] { return PngOf(mono, PNG_COLOR_TYPE_PALETTE, 1); }, mono, pf1bit, false},
      {"PNG 4-bit palette", gifmt_png, [=] { return PngOf(sixteen, PNG_COLOR_TYPE_PALETTE, 4); }, sixteen, pf4bit, false},
      {"PNG interlaced", gifmt_png, [=] { return PngOf(colour, PNG_COLOR_TYPE_RGB, 8, true); }, colour, pf24bit, false},
      {"TIFF RGB", gifmt_tiff, [=] { return TiffFile(colour, TTiffKind::Rgb); }, colour, pf24bit, false},
      {"TIFF RGBA", gifmt_tif, [=] { return TiffFile(alpha, TTiffKind::Rgba, 13); }, alpha, pf32bit, true},
      {"TIFF grey", gifmt_tif, [=] { return TiffFile(grey, TTiffKind::Grey, 4); }, grey, pf8bit, false},
      {"TIFF palette", gifmt_tiff, [=] { return TiffFile(many, TTiffKind::Palette8); }, many, pf8bit, false},
      {"BMP 1-bit", gifmt_bmp, [=] { return BmpFile(mono, {1}); }, mono, pf1bit, false},
      {"BMP 4-bit", gifmt_bmp, [=] { return BmpFile(sixteen, {4}); }, sixteen, pf4bit, false},
      {"BMP 8-bit top-down", gifmt_bmp, [=] { return BmpFile(many, {8, bmpRgb, 40, true}); }, many, pf8bit, false},
      {"BMP 8-bit core header", gifmt_bmp, [=] { return BmpFile(many, {8, bmpRgb, 12}); }, many, pf8bit, false},
      {"BMP RLE8", gifmt_bmp, [=] { return BmpFile(many, {8, bmpRle8}); }, many, pf8bit, false},
      {"BMP RLE4", gifmt_bmp, [=] { return BmpFile(sixteen, {4, bmpRle4}); }, sixteen, pf4bit, false},
      {"BMP 24-bit", gifmt_bmp, [=] { return BmpFile(colour, {24}); }, colour, pf24bit, false},
      {"BMP 32-bit with alpha", gifmt_bmp, [=] { return BmpFile(alpha, {32}); }, alpha, pf32bit, true},
      {"BMP 32-bit bit fields", gifmt_bmp, [=] { return BmpFile(alpha, {32, bmpBitFields, 108}); }, alpha, pf32bit, true},
      {"BMP 16-bit 5-5-5", gifmt_bmp, [=] { return BmpFile(colour, {16}); }, colour, pf15bit, false, 0,
       [=](std::int32_t X, std::int32_t Y) { return Expected16(colour, X, Y, false); }},
      {"BMP 16-bit 5-6-5", gifmt_bmp, [=] { return BmpFile(colour, {16, bmpBitFields}); }, colour, pf16bit, false, 0,
       [=](std::int32_t X, std::int32_t Y) { return Expected16(colour, X, Y, true); }},
      {"ICO 32-bit", gifmt_ico, [=] { return IcoFile({{BmpFile(alpha, {32}, false, true), 29}}, 32); }, alpha, pf32bit, true},
      {"ICO PNG", gifmt_ico, [=] { return IcoFile({{BmpFile(mono, {1}, false, true), 16}, {PngOf(alpha, PNG_COLOR_TYPE_RGBA), 29}}, 32); },
       alpha, pf32bit, true},
      {"PCX 1-bit", gifmt_pcx, [=] { return PcxFile(blackWhite, 1, 1); }, blackWhite, pf1bit, false},
      {"PCX 4 planes", gifmt_pcx, [=] { return PcxFile(sixteen, 1, 4); }, sixteen, pf4bit, false},
      {"PCX 8-bit palette", gifmt_pcx, [=] { return PcxFile(many, 8, 1); }, many, pf8bit, false},
      {"PCX 24-bit", gifmt_pcx, [=] { return PcxFile(colour, 8, 3); }, colour, pf24bit, false},
      {"PCX 24-bit raw", gifmt_pcx, [=] { return PcxFile(colour, 8, 3, false); }, colour, pf24bit, false},
  };
  return cases;
}

// Returns the largest difference over the four channels, alpha included: 0xFF102030 and 0xFF122030
// are 2 apart. The casts to int come before the subtraction, which would wrap around in unsigned
// arithmetic.
int ChannelDistance(std::uint32_t A, std::uint32_t B) {
  int most = 0;
  for (int c = 0; c < 32; c += 8) most = std::max(most, std::abs(int((A >> c) & 0xFF) - int((B >> c) & 0xFF)));
  return most;
}

TEST(RasterPicturesTest, EveryFormatDecodesPicturesMadeHere) {
  for (const TFormatCase& c : FormatCases()) {
    SCOPED_TRACE(c.Name);
    const std::string bytes = c.Make();
    TSJPGImage picture;
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_NO_THROW(picture.LoadFromStream(stream, c.Format));
    // An assertion that stops the test, because the checks below dereference Pixels().
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.Width(), c.Sample.Width);
    EXPECT_EQ(picture.Height(), c.Sample.Height);
    EXPECT_EQ(picture.PixelFormat(), c.PixelFormat);
    EXPECT_EQ(picture.Pixels()->Format() == TPixelFormat::Argb32, c.Alpha);
    int worst = 0, wrong = 0;
    for (std::int32_t y = 0; y < c.Sample.Height; ++y)
      for (std::int32_t x = 0; x < c.Sample.Width; ++x) {
        const std::uint32_t expected = c.Expected ? c.Expected(x, y) : c.Sample.Expected(x, y);
        const int distance = ChannelDistance(picture.Pixels()->Pixel(x, y), expected);
        worst = std::max(worst, distance);
        // Reports only the first pixel out of tolerance, so a broken decoder does not print one
        // failure for each pixel. The counter moves only for wrong pixels, since && evaluates it
        // last.
        if (distance > c.Tolerance && wrong++ == 0)
          ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << picture.Pixels()->Pixel(x, y) << " for "
                        << expected;
      }
    EXPECT_LE(worst, c.Tolerance);
    // Detected from the bytes alone, as files are.
    const TVarnikImageFormat detected = DetectRasterFormat(BytesOf(bytes));
    // The bytes cannot tell the two spellings of JPEG or TIFF apart, so the long spelling is
    // accepted for a row that names the short one.
    EXPECT_TRUE(detected == c.Format || (detected == gifmt_jpeg && c.Format == gifmt_jpg) ||
                (detected == gifmt_tiff && c.Format == gifmt_tif));
  }
}

// Each cut must raise the image file error, whatever the codec would tolerate: libjpeg, for one,
// only warns about a premature end of data and fills in the rest.
TEST(RasterPicturesTest, TruncatedPicturesAreRefusedAndLeaveThePictureEmpty) {
  for (const TFormatCase& c : FormatCases()) {
    const std::string bytes = c.Make();
    // Half and nine tenths of the file usually leave the header whole and cut the pixel data; ten
    // bytes cut into the header itself.
    for (const std::size_t kept : {bytes.size() / 2, bytes.size() * 9 / 10, std::size_t(10)}) {
      SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(kept) + " bytes");
      TSJPGImage picture;
      // A good picture goes in first, so the emptiness checked below comes from the failed load
      // and not from a new holder.
      picture.LoadFromBytes(BytesOf(FormatCases()[2].Make()), gifmt_png);
      try {
        picture.LoadFromBytes(BytesOf(bytes.substr(0, kept)), c.Format);
        ADD_FAILURE() << "loaded";
      } catch (const EVarnikError& error) {
        EXPECT_EQ(error.GDError(), kImageFileErrorID);
      }
      EXPECT_TRUE(picture.IsEmpty());
      // An empty picture reports a width of -1, not 0.
      EXPECT_EQ(picture.Width(), -1);
    }
  }
}

// Takes the file by value and returns the patched copy. Without a matching checksum libpng would
// refuse the header for its CRC, and the changed width would never be looked at.
std::string WithCrc(std::string Png) {
  // IHDR's CRC over its type and data, after a side was changed.
  std::uint32_t crc = 0xFFFFFFFF;
  // Bytes 8 to 11 hold the chunk length, which the CRC leaves out. Bytes 12 to 15 are the type and
  // 16 to 28 the 13 bytes of data, so the checksum itself lies at 29 to 32.
  for (int i = 12; i < 29; ++i) {
    // The cast matters where char is signed: a byte from 0x80 up would be sign-extended and
    // disturb the upper 24 bits of crc.
    crc ^= static_cast<std::uint8_t>(Png[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0u);
  }
  crc ^= 0xFFFFFFFF;
  // PNG stores numbers with the high byte first, so i = 0 takes bits 24 to 31.
  for (int i = 0; i < 4; ++i) Png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return Png;
}

TEST(RasterPicturesTest, SidesOverTheBoundAreRefusedBeforeAnyPixelExists) {
  const TSample small = ColourSample(4, 3, false);
  std::string png = PngOf(small, PNG_COLOR_TYPE_RGB);
  std::string bmp = BmpFile(small, {24});
  std::string pcx = PcxFile(PaletteSample(4, 3, 2), 1, 1);
  std::string tiff = TiffFile(small, TTiffKind::Rgb);
  // 70000 pixels across in each header; the data behind stays that of 4 x 3.
  std::string widePng = png;
  // 70000 is 0x00011170, written here with the high byte first.
  widePng[16] = 0, widePng[17] = 1, widePng[18] = 0x11, widePng[19] = 0x70;
  std::string wideBmp = bmp;
  // BMP keeps its width at byte 18 with the low byte first: 70 11 01. The fourth byte is already 0
  // for a width of 4.
  wideBmp[18] = char(0x70), wideBmp[19] = 0x11, wideBmp[20] = 1;
  std::string wideTiff = tiff;
  // The offset counts on a directory at byte 8 whose first entry is the width: 2 bytes of entry
  // count, then 8 of tag, type and value count, then the value with its low byte first.
  wideTiff[8 + 2 + 8] = char(0x70), wideTiff[8 + 2 + 9] = 0x11, wideTiff[8 + 2 + 10] = 1;
  std::string tallPcx = pcx;
  // These bytes hold the last row's number, not a height, so 0xFFFF with a first row of 0 means
  // 65536 rows.
  tallPcx[10] = char(0xFF), tallPcx[11] = char(0xFF);  // 65536 rows
  const std::string wideJpeg = [] {
    std::string jpeg = JpegOf(ColourSample(8, 8, false));
    // After the two marker bytes come 2 of length, 1 of precision and 2 of height, which puts the
    // width at offsets 7 and 8, high byte first.
    const std::size_t sof = jpeg.find("\xFF\xC0");
    jpeg[sof + 7] = char(0xFF), jpeg[sof + 8] = char(0xF0);  // 65520 across, still a JPEG
    return jpeg;
  }();
  // Only the PNG goes through WithCrc, as the other headers have no checksum to keep in step.
  const struct {
    const char* Name;
    std::string Bytes;
    TVarnikImageFormat Format;
  } cases[] = {
      {"PNG", WithCrc(widePng), gifmt_png}, {"BMP", wideBmp, gifmt_bmp},     {"TIFF", wideTiff, gifmt_tiff},
      {"PCX", tallPcx, gifmt_pcx},         {"JPEG data missing", wideJpeg, gifmt_jpeg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSJPGImage picture;
    EXPECT_THROW(picture.LoadFromBytes(BytesOf(c.Bytes), c.Format), EVarnikError);
    EXPECT_TRUE(picture.IsEmpty());
  }
}

TEST(RasterPicturesTest, SourcesOverHalfAGigabyteAreRefusedUnread) {
  TTempFolder folder("RasterPictures");
  const std::string name = folder.PathOf("huge.png");
  {
    std::ofstream file(name, std::ios::binary);
    // The file starts as a valid PNG, so its content gives no reason to refuse it; only the length
    // set below does.
    file << PngOf(ColourSample(4, 3, false), PNG_COLOR_TYPE_RGB);
  }
  // One byte over the bound is the smallest length that must fail.
  ASSERT_EQ(truncate(name.c_str(), kMaxPictureSourceBytes + 1), 0);  // sparse: no disk taken
  TSJPGImage picture;
  try {
    picture.LoadFromFile(name);
    ADD_FAILURE() << "loaded";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kImageFileErrorID);
  }
  EXPECT_TRUE(picture.IsEmpty());

  // A legacy stream that claims more bytes than that is refused before its count is believed.
  TVarnikStream stream;
  const std::uint8_t type = gifmt_png;
  const std::int32_t count = static_cast<std::int32_t>(kMaxPictureSourceBytes + 1);
  stream.Write(&type, 1);
  stream.Write(&count, 4);
  // Writing left the position at the end, so the reader would otherwise find nothing.
  stream.SetPosition(0);
  TSReader reader(stream);
  // Version 15 makes the reader expect the type byte written above; at 14 that byte would be taken
  // as part of the count.
  reader.LoadVersionLo = 15;
  EXPECT_THROW(picture.LoadFromReader(reader), EVarnikError);
}

// ---- Reduction while decoding, measured in a child process ----

struct TReducedResult {
  // Width and Height are the source's size as the holder reports it. PixelWidth and PixelHeight
  // are those of the bitmap it keeps, which are smaller after a reduction.
  std::int32_t Width = 0, Height = 0, PixelWidth = 0, PixelHeight = 0;
  // The child cannot fill in this field or Failed; DecodeInChild adds both from the measurement.
  std::int64_t GrowthKilobytes = 0;
  std::uint32_t Centre = 0;
  // The page's middle pixel as a TColorRef, with red in the low byte, unlike Centre, which has red
  // in bits 16 to 23.
  std::uint32_t Drawn = 0;
  bool Failed = false;
};

// Loads, samples and draws one picture in a child process, so the memory growth belongs to this
// picture and not to earlier tests or to the encoding of the file. The child returns plain values,
// since its pictures end with it.
TReducedResult DecodeInChild(const std::string& Bytes, TVarnikImageFormat Format) {
  const auto measured = MeasureInChild<TReducedResult>([&] {
    TReducedResult result;
    TSJPGImage picture;
    picture.LoadFromBytes(BytesOf(Bytes), Format);
    result.Width = picture.Width();
    result.Height = picture.Height();
    result.PixelWidth = picture.Pixels()->Width();
    result.PixelHeight = picture.Pixels()->Height();
    result.Centre = picture.Pixels()->Pixel(result.PixelWidth / 2, result.PixelHeight / 2);
    TRasterContext page(300, 300);
    // The picture is fitted into this square with its proportions kept, and pixel (150, 150) is
    // covered either way: 9000 x 6000 becomes 300 x 200 in rows 50 to 249, and 3000 x 30000
    // becomes 30 x 300 in columns 135 to 164.
    TRect32 box{0, 0, 300, 300};
    picture.DrawWithoutEffects(&page, box, true);
    result.Drawn = page.Pixel(150, 150);
    return result;
  });
  TReducedResult result = measured.Result;
  result.GrowthKilobytes = measured.GrowthKilobytes;
  result.Failed = measured.Failed;
  return result;
}

TEST(RasterPicturesTest, PicturesOverTheRasterLimitAreReducedWhileDecoded) {
  // This picture has 54 million pixels and the PNG below 90 million. One is wide and the other ten
  // times as tall as it is wide, so the reduction is tried on two very different proportions.
  const std::string jpeg = JpegFile(9000, 6000, [](std::int32_t Y, std::uint8_t* Row) {
    for (std::int32_t x = 0; x < 9000; ++x) {
      const std::uint32_t p = Smooth(x, Y);
      Row[3 * x] = p >> 16, Row[3 * x + 1] = p >> 8, Row[3 * x + 2] = p;
    }
  }, false, 80);
  const std::string png = PngFile(3000, 30000, PNG_COLOR_TYPE_RGB, 8, [](std::int32_t Y, std::vector<std::uint8_t>& Row) {
    for (std::int32_t x = 0; x < 3000; ++x) {
      const std::uint32_t p = Smooth(x, Y);
      Row[3 * x] = p >> 16, Row[3 * x + 1] = p >> 8, Row[3 * x + 2] = p;
    }
  }, {}, false, 1);
  const struct {
    const char* Name;
    // A reference spares a copy of a large file; both strings outlive the table.
    const std::string& Bytes;
    TVarnikImageFormat Format;
    std::int32_t Width, Height;
  } cases[] = {{"JPEG 9000 x 6000", jpeg, gifmt_jpeg, 9000, 6000}, {"PNG 3000 x 30000", png, gifmt_png, 3000, 30000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TReducedResult result = DecodeInChild(c.Bytes, c.Format);
    ASSERT_FALSE(result.Failed);
    // The reduction must not show in the reported size, which callers use for layout.
    EXPECT_EQ(result.Width, c.Width);
    EXPECT_EQ(result.Height, c.Height);
    const TPictureSize expected = ReducedPictureSize(c.Width, c.Height);
    EXPECT_EQ(result.PixelWidth, expected.Width);
    EXPECT_EQ(result.PixelHeight, expected.Height);
    EXPECT_LE(std::int64_t(result.PixelWidth) * result.PixelHeight, kMaxRasterPixels);
    // Together with the line above this pins the size from both sides: within the limit, yet one
    // more pixel each way would exceed it, so no more detail is given up than needed.
    EXPECT_GT(std::int64_t(result.PixelWidth + 1) * (result.PixelHeight + 1), kMaxRasterPixels);
    EXPECT_NEAR(double(result.PixelWidth) / result.PixelHeight, double(c.Width) / c.Height, 0.001);
    // The allowance of 4 covers both the averaging of neighbouring pixels and the JPEG's own loss.
    EXPECT_LE(ChannelDistance(result.Centre, 0xFF000000u | Smooth(c.Width / 2, c.Height / 2)), 4);
    // The page returns a TColorRef, so bits 16 to 23 are blue here, not red.
    EXPECT_NEAR(double(result.Drawn >> 16 & 0xFF), 0x80, 3) << "drawn into the page";
    // The growth is counted in kilobytes, so the bound is 400 MB.
    EXPECT_LT(result.GrowthKilobytes, 400 * 1024);
    // Printed for the reader of the log; nothing is checked here.
    std::printf("%s: %d x %d pixels, peak growth %lld MB\n", c.Name, result.PixelWidth, result.PixelHeight,
                static_cast<long long>(result.GrowthKilobytes / 1024));
  }
}

TEST(RasterPicturesTest, InterlacedPicturesAreReadBandByBand) {
  // 4100 x 4100 at four bytes a pixel is more than one band of 64 MiB: decoded twice, rows kept
  // on either side of the band's edge.
  const std::int32_t side = 4100;
  // The three channels repeat after 251, 241 and 239 pixels, so a row or column that lands one
  // place off changes the colour.
  auto pixel = [](std::int32_t X, std::int32_t Y) { return std::uint32_t(X % 251) << 16 | std::uint32_t(Y % 241) << 8 | ((X + Y) % 239); };
  const std::string png = PngFile(side, side, PNG_COLOR_TYPE_RGB, 8, [&](std::int32_t Y, std::vector<std::uint8_t>& Row) {
    for (std::int32_t x = 0; x < side; ++x) {
      const std::uint32_t p = pixel(x, Y);
      Row[3 * x] = p >> 16, Row[3 * x + 1] = p >> 8, Row[3 * x + 2] = p;
    }
  }, {}, true, 1);
  TSJPGImage picture;
  picture.LoadFromBytes(BytesOf(png), gifmt_png);
  // The picture must come through at full size, as the loops below read its pixels up to column
  // and row 4099.
  ASSERT_EQ(picture.Pixels()->Width(), side);
  // A row takes 16400 bytes, so 64 MiB holds 4092 of them: row 4091 is the last of the first band
  // and row 4092 opens the second. Columns 0, 1 and 2 of row 0 come from different interlace
  // passes.
  for (const std::int32_t y : {0, 4090, 4091, 4092, side - 1})
    for (const std::int32_t x : {0, 1, 2, 7, side - 1})
      EXPECT_EQ(picture.Pixels()->Pixel(x, y), 0xFF000000u | pixel(x, y)) << x << ", " << y;
}

TEST(RasterPicturesTest, ReductionAveragesAreas) {
  // 4 x 2 source into 2 x 1: each target pixel the mean of a 2 x 2 block.
  TPictureRows rows(4, 2, TPictureSize{2, 1}, false);
  const std::uint32_t source[2][4] = {{0x000000, 0x0000FF, 0xFF0000, 0xFF0000}, {0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00}};
  for (const auto& row : source) {
    // The calling order is NextRow for the buffer to fill, AddRow to count it in, and Finish once
    // all source rows have been added.
    std::copy(std::begin(row), std::end(row), rows.NextRow());
    rows.AddRow();
  }
  const TBitmap bitmap = rows.Finish();
  // Blue is (0 + 255 + 255 + 255) / 4 = 191.25, kept as 0xBF.
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xFF0000BFu);
  // Red and green are each 255 in two of four pixels: 127.5, rounded up to 0x80.
  EXPECT_EQ(bitmap.Pixel(1, 0), 0xFF808000u);
  // 3 x 1 into 2 x 1: the middle pixel halves.
  TPictureRows thirds(3, 1, TPictureSize{2, 1}, false);
  const std::uint32_t line[3] = {0x000000, 0x0000FF, 0x0000FF};
  std::copy(std::begin(line), std::end(line), thirds.NextRow());
  thirds.AddRow();
  const TBitmap halves = thirds.Finish();
  // Each target pixel covers one and a half source pixels, so the first is (0 + 255 / 2) / 1.5 =
  // 85, or 0x55. The second covers only blue and stays at 255.
  EXPECT_EQ(halves.Pixel(0, 0) & 0xFF, 0x55u);
  EXPECT_EQ(halves.Pixel(1, 0) & 0xFF, 0xFFu);
}

// ---- The holder's rules ----

class RasterPictureFileTest : public TTempFolderTest {
 protected:
  RasterPictureFileTest() : TTempFolderTest("RasterPictureFiles") {}
  std::string Write(const std::string& Name, const std::string& Bytes) {
    const std::string path = PathOf(Name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
  }
};

// Only the upper-case .JPEG and .TIFF give the long types; every other spelling in the table gives
// the short one. The row f.png holds JPEG data and still loads as JPEG, so the content decides the
// format and the extension only the spelling.
TEST_F(RasterPictureFileTest, TheExtensionTellsTheSpellingsApartWithLetterCase) {
  const std::string jpeg = JpegOf(ColourSample(8, 8, false));
  const std::string tiff = TiffFile(ColourSample(8, 8, false), TTiffKind::Rgb);
  const struct {
    const char* Name;
    const std::string& Bytes;
    TVarnikImageFormat Expected;
  } cases[] = {
      {"a.JPEG", jpeg, gifmt_jpeg}, {"b.jpeg", jpeg, gifmt_jpg}, {"c.Jpeg", jpeg, gifmt_jpg},
      {"d.JPG", jpeg, gifmt_jpg},   {"e.jpg", jpeg, gifmt_jpg},  {"f.png", jpeg, gifmt_jpg},
      {"g.TIFF", tiff, gifmt_tiff}, {"h.tiff", tiff, gifmt_tif}, {"i.TIF", tiff, gifmt_tif},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSJPGImage picture;
    picture.LoadFromFile(Write(c.Name, c.Bytes));
    EXPECT_EQ(picture.ImageType(), c.Expected);
    EXPECT_EQ(picture.Width(), 8);
  }
}

TEST_F(RasterPictureFileTest, AFailedLoadClearsThePictureAndNamesTheFile) {
  // The test compares the whole message, so the English text table is needed while it runs.
  TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
  // The cut bitmap keeps 80 bytes: 54 of headers and 26 of pixels, less than its first row of 9 x
  // 3 = 27 bytes padded to 28.
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {{"picture.gif", gif}, {"noise.png", "not a picture at all"}, {"cut.bmp", BmpFile(ColourSample(9, 9, false), {24}).substr(0, 80)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSJPGImage picture;
    // Loaded beforehand so that the failed load has something to clear.
    picture.LoadFromBytes(BytesOf(BmpFile(ColourSample(3, 3, false), {24})), gifmt_bmp);
    const std::string path = Write(c.Name, c.Bytes);
    try {
      picture.LoadFromFile(path);
      ADD_FAILURE() << "loaded";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), kImageFileErrorID);
      EXPECT_EQ(error.Message(), "The image file '" + path +
                                     "' could not be opened. Either the format is not supported or the file is corrupt.");
    }
    EXPECT_TRUE(picture.IsEmpty());
  }
  // A file that does not exist raises the same exception type as one that cannot be decoded.
  TSJPGImage missing;
  EXPECT_THROW(missing.LoadFromFile(PathOf("none.jpg")), EVarnikError);
}

TEST(RasterPicturesTest, TypeZeroIsRefusedWithItsTypeText) {
  TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  TSJPGImage picture;
  // The bytes begin like a PNG, yet the type passed in is the one that counts: a stream with type
  // zero is refused and not detected from its content.
  TVarnikStream stream(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
  try {
    picture.LoadFromStream(stream, gifmt_unknown);
    ADD_FAILURE() << "loaded";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kImageFileErrorID);
    // A stream has no path, so the message quotes the type's text in its place.
    EXPECT_NE(error.Message().find("'UNKNOWN'"), std::string::npos);
  }
  EXPECT_TRUE(picture.IsEmpty());
}

TEST(RasterPicturesTest, SaveExtensionsAndFilters) {
  TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  const struct {
    TVarnikImageFormat Format;
    const char* Extension;
    const char* Filter;
  } cases[] = {
      {gifmt_png, ".PNG", "Image (*.png)|*.png"},     {gifmt_jpeg, ".JPEG", "Image (*.jpeg)|*.jpeg"},
      {gifmt_jpg, ".JPG", "Image (*.jpg)|*.jpg"},     {gifmt_tif, ".TIF", "Image (*.tif)|*.tif"},
      {gifmt_pcx, ".PCX", "Image (*.pcx)|*.pcx"},     {gifmt_unknown, ".UNKNOWN", "Image (*.unknown)|*.unknown"},
  };
  for (const auto& c : cases) {
    TSJPGImage picture;
    TVarnikStream stream(std::vector<std::uint8_t>{});
    // The empty stream makes the load fail, which is expected and ignored. The requested type
    // stays with the holder even so, and both the extension and the filter are made from it.
    try {
      picture.LoadFromStream(stream, c.Format);
    } catch (const EVarnikError&) {
    }
    EXPECT_EQ(picture.GetSaveFileExt(), c.Extension);
    EXPECT_EQ(picture.GetSaveFileFilter(), c.Filter);
  }
}

// Reading a legacy stream only takes in the type and the bytes. Nothing is decoded, which is why
// the picture stays empty while V4Stream holds the data.
TEST(RasterPicturesTest, LegacyStreamsHoldTheTypeByteOnlyAboveVersion14) {
  // Version 14 starts with the count, 3 0 0 0 for three bytes, and is taken as JPEG. Version 15
  // puts the type byte first; a type it does not know, such as 200, becomes gifmt_unknown and its
  // bytes are still kept.
  const struct {
    std::uint8_t Version;
    std::vector<std::uint8_t> Bytes;
    TVarnikImageFormat Type;
    std::size_t Kept;
  } cases[] = {
      {14, {3, 0, 0, 0, 'a', 'b', 'c'}, gifmt_jpeg, 3},
      {15, {gifmt_png, 2, 0, 0, 0, 'a', 'b'}, gifmt_png, 2},
      {15, {gifmt_bmp, 0, 0, 0, 0}, gifmt_bmp, 0},
      {15, {200, 1, 0, 0, 0, 'x'}, gifmt_unknown, 1},
  };
  for (const auto& c : cases) {
    TVarnikStream stream(c.Bytes);
    TSReader reader(stream);
    reader.LoadVersionLo = c.Version;
    TSJPGImage picture;
    picture.LoadFromReader(reader);
    EXPECT_EQ(picture.ImageType(), c.Type);
    EXPECT_TRUE(picture.IsEmpty());
    // A missing stream counts as 0 bytes, so for the empty row both no stream and an empty one
    // will do.
    EXPECT_EQ(picture.V4Stream() != nullptr ? std::size_t(picture.V4Stream()->Size()) : 0, c.Kept);
    // The reader must stop right after the data, or whatever follows the picture in a legacy file
    // would be misread.
    EXPECT_EQ(reader.Remaining(), 0);
  }
  // A count beyond the bytes there are is the reader's error, nothing allocated for it.
  TVarnikStream cut(std::vector<std::uint8_t>{gifmt_png, 100, 0, 0, 0, 'a'});
  TSReader reader(cut);
  reader.LoadVersionLo = 15;
  TSJPGImage picture;
  EXPECT_ANY_THROW(picture.LoadFromReader(reader));
}

// Goes through an RGB TIFF because that keeps the colours exactly and gives a picture that can be
// rotated. Returns the same object, so a call can be chained to it; what it held before is
// replaced.
TSJPGImage& Loaded(TSJPGImage& Picture, const TSample& Sample) {
  Picture.LoadFromBytes(BytesOf(TiffFile(Sample, TTiffKind::Rgb)), gifmt_tiff);
  return Picture;
}

TEST(RasterPicturesTest, RotationTurnsClockwiseForPositiveAngles) {
  // Red on the left, blue on the right.
  TSample sample{2, 1, {}, {}, {0xFFFF0000, 0xFF0000FF}};
  // A turn of -270 must give the same result as 90, and 180 must keep the sides while swapping the
  // two pixels.
  const struct {
    std::int32_t Degree;
    std::int32_t Width, Height;
    std::uint32_t First, Last;  // top-left and bottom-right pixels
  } cases[] = {
      {90, 1, 2, 0xFFFF0000, 0xFF0000FF},   // clockwise: red on top
      {-90, 1, 2, 0xFF0000FF, 0xFFFF0000},  // counter-clockwise: blue on top
      {180, 2, 1, 0xFF0000FF, 0xFFFF0000},
      {-270, 1, 2, 0xFFFF0000, 0xFF0000FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Degree);
    TSJPGImage picture;
    // With no target given, the turned picture replaces the one it was made from.
    ASSERT_TRUE(Loaded(picture, sample).RotateImage(c.Degree, nullptr, false));
    EXPECT_EQ(picture.Width(), c.Width);
    EXPECT_EQ(picture.Height(), c.Height);
    EXPECT_EQ(picture.Pixels()->Pixel(0, 0), c.First);
    EXPECT_EQ(picture.Pixels()->Pixel(c.Width - 1, c.Height - 1), c.Last);
  }
  // 45 degrees: a larger picture, its corners transparent when asked.
  TSJPGImage square, target;
  ASSERT_TRUE(Loaded(square, ColourSample(20, 20, false)).RotateImage(45, &target, true));
  EXPECT_EQ(square.Width(), 20);
  EXPECT_EQ(target.Width(), 29);
  EXPECT_EQ(target.Pixels()->Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(target.Pixels()->Pixel(14, 14) >> 24, 0xFFu);
}

TEST(RasterPicturesTest, RotationRefusesOtherAnglesAndKinds) {
  const TSample colour = ColourSample(5, 3, false);
  // Whole turns, 0 and 360 either way, are refused, while 359 and -1 are real turns. Among the
  // kinds, palette and 16-bit pictures are refused; 8-bit grey passes although it has the same
  // depth as the 8-bit palette.
  const struct {
    const char* Name;
    std::string Bytes;
    TVarnikImageFormat Format;
    std::int32_t Degree;
    bool Turns;
  } cases[] = {
      {"0 degrees", TiffFile(colour, TTiffKind::Rgb), gifmt_tiff, 0, false},
      {"360 degrees", TiffFile(colour, TTiffKind::Rgb), gifmt_tiff, 360, false},
      {"-360 degrees", TiffFile(colour, TTiffKind::Rgb), gifmt_tiff, -360, false},
      {"4-bit picture", BmpFile(PaletteSample(5, 3, 16), {4}), gifmt_bmp, 90, false},
      {"8-bit palette", BmpFile(PaletteSample(5, 3, 200), {8}), gifmt_bmp, 90, false},
      {"16-bit picture", BmpFile(colour, {16}), gifmt_bmp, 90, false},
      {"8-bit grey", PngOf(GreySample(5, 3), PNG_COLOR_TYPE_GRAY), gifmt_png, 359, true},
      {"32-bit", PngOf(ColourSample(5, 3, true), PNG_COLOR_TYPE_RGBA), gifmt_png, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSJPGImage picture;
    picture.LoadFromBytes(BytesOf(c.Bytes), c.Format);
    // Holding the old bitmap keeps its memory from being reused, so the pointer comparison below
    // proves whether it was replaced.
    const std::shared_ptr<const TBitmap> before = picture.Pixels();
    EXPECT_EQ(picture.RotateImage(c.Degree, nullptr, false), c.Turns);
    EXPECT_EQ(picture.Pixels() == before, !c.Turns);
  }
  // An empty picture answers false and does not throw.
  TSJPGImage empty;
  EXPECT_FALSE(empty.RotateImage(90, nullptr, false));
}

// ---- Drawing ----

TEST(RasterPicturesTest, DrawingStretchesThroughTheBlits) {
  // Left half red, right half blue, 4 x 2, drawn 40 x 20.
  TSample sample{4, 2, {}, {}, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}};
  TSJPGImage picture;
  Loaded(picture, sample);
  {
    TRasterContext page(60, 60);
    TRect32 box{0, 0, 40, 40};
    // The box is changed to the area really drawn: 4 x 2 fitted into 40 x 40 is 40 x 20, with (40
    // - 20) / 2 = 10 rows left free above and below.
    EXPECT_TRUE(picture.DrawWithoutEffects(&page, box, true));
    EXPECT_EQ(box.top, 10);  // fitted: 40 x 20 in the middle
    EXPECT_EQ(box.bottom, 30);
    EXPECT_EQ(page.Pixel(5, 15), 0x0000FFu);  // TColorRef: red in the low byte
    EXPECT_EQ(page.Pixel(35, 15), 0xFF0000u);
    // Row 5 lies above the fitted picture, so the page's white must remain.
    EXPECT_EQ(page.Pixel(5, 5), 0xFFFFFFu);
  }
  {
    // The transparent colour leaves the page showing.
    TRasterContext page(40, 20);
    TRect32 box{0, 0, 40, 20};
    picture.UseTransparentColor = true;
    // Like the page's pixels this is a TColorRef, so 0x0000FF means red although the sample writes
    // red as 0xFFFF0000.
    picture.TransparentColor = 0x0000FF;  // red
    picture.DrawWithoutEffects(&page, box, false);
    EXPECT_EQ(page.Pixel(5, 10), 0xFFFFFFu);
    EXPECT_EQ(page.Pixel(35, 10), 0xFF0000u);
    // The next block draws the same picture, which would otherwise still skip its red half.
    picture.UseTransparentColor = false;
  }
  {
    // SRCAND multiplies the picture into what the page holds.
    TRasterContext page(40, 20);
    page.SelectBrush(CreateBrush({BS_SOLID, 0x00FF00}));
    page.SelectPen(StockPen(NULL_PEN));
    // The right and bottom edges are excluded, and a null pen leaves out one more pixel, so 41 x
    // 21 is needed to fill 40 x 20.
    page.Rectangle(0, 0, 41, 21);
    TRect32 box{0, 0, 40, 20};
    picture.CopyMode = SRCAND;
    picture.DrawWithoutEffects(&page, box, false);
    // Red and green share no bits, so their product is black.
    EXPECT_EQ(page.Pixel(5, 10), 0x000000u);
    picture.CopyMode = SRCCOPY;
  }
}

TEST(RasterPicturesTest, AlphaIsCompositedOverThePage) {
  // Opaque red, half-transparent red, transparent.
  TSample sample{3, 1, {}, {}, {0xFFFF0000, 0x80FF0000, 0x00000000}};
  TSJPGImage picture;
  picture.LoadFromBytes(BytesOf(PngOf(sample, PNG_COLOR_TYPE_RGBA)), gifmt_png);
  // Each of the three source pixels is stretched over ten columns, and columns 5, 15 and 25 read
  // the middle of each.
  TRasterContext page(30, 10);
  page.SelectBrush(CreateBrush({BS_SOLID, 0x00FF00}));  // green page
  page.SelectPen(StockPen(NULL_PEN));
  page.Rectangle(0, 0, 31, 11);
  TRect32 box{0, 0, 30, 10};
  picture.DrawWithoutEffects(&page, box, false);
  EXPECT_EQ(page.Pixel(5, 5), 0x0000FFu);
  // Alpha 0x80 gives red 128 and leaves 127 of the green. The allowance of 1 is for rounding.
  EXPECT_LE(ChannelDistance(page.Pixel(15, 5), 0x007F80u), 1);
  EXPECT_EQ(page.Pixel(25, 5), 0x00FF00u);
  // The bitmap made of it lies over white.
  EXPECT_EQ(picture.CreateBitmap().Pixel(2, 0), kWhitePixel);
}

TEST(RasterPicturesTest, RunLengthDeltasAndAnEarlyEndLeaveColourZero) {
  // 4 x 3, 8-bit: two of colour 5 in the bottom row, a jump one right and one up, one of colour
  // 7, then the end of the picture.
  TSample sample = PaletteSample(4, 3, 8);
  std::string bmp = BmpFile(sample, {8, bmpRle8});
  // The pixel data follows 14 bytes of file header, 40 of picture header and 8 palette entries of
  // 4 bytes, at byte 86.
  const std::size_t pixelsAt = 14 + 40 + 4 * 8;
  // The explicit length of 10 is needed because the codes contain zero bytes. 02 05 paints columns
  // 0 and 1, 00 02 01 01 moves from column 2 to column 3 one row up, 01 07 paints there, and 00 01
  // ends the picture.
  bmp = bmp.substr(0, pixelsAt) + std::string("\x02\x05\x00\x02\x01\x01\x01\x07\x00\x01", 10);
  TSJPGImage picture;
  picture.LoadFromBytes(BytesOf(bmp), gifmt_bmp);
  // These rows run from the top down while the codes run from the bottom up, so the first run
  // appears in the last row here.
  const std::uint8_t expected[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 7}, {5, 5, 0, 0}};
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(picture.Pixels()->Pixel(x, y), sample.Palette[expected[y][x]]) << x << ", " << y;
}

TEST(RasterPicturesTest, CmykJpegsAreReadWithTheirInksInverted) {
  // Adobe's form: 255 is no ink, so these bytes are red 200, green 100, blue 50 with no black.
  std::vector<std::uint8_t> cmyk;
  for (int i = 0; i < 16 * 16; ++i) cmyk.insert(cmyk.end(), {200, 100, 50, 255});
  // A row is 16 pixels of 4 bytes, hence 64.
  const std::string jpeg = LibjpegStraight({cmyk.data(), 16, 16, 64, JCS_CMYK, 4}, 95);
  TSJPGImage picture;
  picture.LoadFromBytes(BytesOf(jpeg), gifmt_jpeg);
  // The four inks are turned into RGB while loading, so no 32-bit picture comes out.
  EXPECT_EQ(picture.PixelFormat(), pf24bit);
  // 0xC86432 is 200, 100, 50. The allowance of 3 is for the lossy coding.
  EXPECT_LE(ChannelDistance(picture.Pixels()->Pixel(8, 8), 0xFFC86432u), 3);
}

}  // namespace
}  // namespace varnik
