// Fuzz target for the raster pictures: the first byte picks the format (JPEG, PNG, TIFF, BMP,
// ICO, PCX, the unknown type, or the legacy stream form with its type byte by version), the rest
// is the picture. Any input loads or raises the image-file error (the legacy reader its own read
// error); what loads has its own size within the side bound, pixels of exactly the reduced size
// within the raster limit, and draws and turns without harm.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/tests/PictureSamples.h"

namespace varnik {
namespace {

constexpr TVarnikImageFormat kFormats[] = {gifmt_jpeg, gifmt_png,     gifmt_tiff, gifmt_bmp,
                                           gifmt_ico,  gifmt_pcx,     gifmt_unknown};
constexpr std::uint8_t kLegacy14 = 7, kLegacy15 = 8;

void CheckPicture(TSJPGImage& picture) {
  if (picture.IsEmpty()) return;
  if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > kMaxPictureSide ||
      picture.Height() > kMaxPictureSide)
    FuzzFail("a picture outside the side bound loaded");
  const TPictureSize reduced = ReducedPictureSize(picture.Width(), picture.Height());
  const TBitmap& pixels = *picture.Pixels();
  if (pixels.Width() != reduced.Width || pixels.Height() != reduced.Height) FuzzFail("pixels not of the reduced size");
  if (std::int64_t(pixels.Width()) * pixels.Height() > kMaxRasterPixels) FuzzFail("pixels over the raster limit");
  TRasterContext page(16, 16);
  TRect32 box{0, 0, 16, 16};
  picture.DrawWithoutEffects(&page, box, true);
  page.Image();
  if (std::int64_t(pixels.Width()) * pixels.Height() <= 4096) picture.RotateImage(30, nullptr, true);
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::uint8_t choice = data[0] % 9;
  TSJPGImage picture;
  try {
    if (choice == kLegacy14 || choice == kLegacy15) {
      TVarnikStream stream(std::vector<std::uint8_t>(data + 1, data + size));
      TSReader reader(stream);
      reader.LoadVersionLo = choice == kLegacy15 ? 15 : 14;
      picture.LoadFromReader(reader);
      if (picture.V4Stream() == nullptr) return;
      const TVarnikStream& bytes = *picture.V4Stream();
      const std::vector<std::uint8_t> kept(bytes.Data(), bytes.Data() + bytes.Size());
      picture.LoadFromBytes(kept, picture.ImageType());
    } else {
      picture.LoadFromBytes({data + 1, size - 1}, kFormats[choice]);
    }
  } catch (const EVarnikError& error) {
    if (error.GDError() != kImageFileErrorID) FuzzFail("a picture failed with another error");
    if (!picture.IsEmpty()) FuzzFail("a failed load left a picture");
    return;
  } catch (const EReadError&) {
    if (choice != kLegacy14 && choice != kLegacy15) FuzzFail("a read error outside the legacy form");
    return;
  }
  CheckPicture(picture);
}

std::string Seed(std::uint8_t Choice, const std::string& Bytes) { return std::string(1, char(Choice)) + Bytes; }

std::string Legacy(TVarnikImageFormat Type, const std::string& Bytes) {
  std::string out(1, char(Type));
  const auto count = static_cast<std::uint32_t>(Bytes.size());
  for (int i = 0; i < 4; ++i) out += char((count >> (8 * i)) & 0xFF);
  return out + Bytes;
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  using namespace picture_samples;
  const TSample palette = PaletteSample(13, 7, 16), many = PaletteSample(13, 7, 200);
  const TSample colour = ColourSample(13, 7, false), alpha = ColourSample(13, 7, true);
  TBitmap bitmap(13, 7);
  for (std::int32_t y = 0; y < 7; ++y)
    for (std::int32_t x = 0; x < 13; ++x) bitmap.SetPixel(x, y, colour.Expected(x, y));
  const std::string png = EncodePng(bitmap, 3780), jpeg = EncodeJpeg(bitmap, 90);
  const std::vector<std::string> seeds = {
      Seed(0, jpeg),
      Seed(1, png),
      Seed(2, TiffFile(colour, TTiffKind::Rgb, 3)),
      Seed(2, TiffFile(alpha, TTiffKind::Rgba)),
      Seed(2, TiffFile(many, TTiffKind::Palette8, 2)),
      Seed(3, BmpFile(many, {8, bmpRle8})),
      Seed(3, BmpFile(palette, {4, bmpRle4})),
      Seed(3, BmpFile(alpha, {32, bmpBitFields, 108})),
      Seed(3, BmpFile(colour, {16})),
      Seed(3, BmpFile(PaletteSample(13, 7, 2), {1, bmpRgb, 12})),
      Seed(4, IcoFile({{BmpFile(alpha, {32}, false, true), 13}, {png, 13}}, 32)),
      Seed(4, IcoFile({{BmpFile(colour, {24}, false, true), 13}}, 24)),
      Seed(5, PcxFile(many, 8, 1)),
      Seed(5, PcxFile(palette, 1, 4)),
      Seed(5, PcxFile(alpha, 8, 4)),
      Seed(6, png),
      Seed(kLegacy14, Legacy(gifmt_unknown, jpeg).substr(1)),
      Seed(kLegacy15, Legacy(gifmt_png, png)),
      Seed(kLegacy15, Legacy(gifmt_bmp, BmpFile(palette, {4}))),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
