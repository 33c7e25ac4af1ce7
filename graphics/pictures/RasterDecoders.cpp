// The decoders' front: the source bounds, the signature check and one error for every failure.
#include "graphics/pictures/RasterDecoders.h"

#include <new>

#include "core/util/VarnikError.h"
#include "graphics/pictures/DecoderSupport.h"

namespace varnik {

namespace picture_decoders {

// The sides come as 64-bit values, so an unsigned 32-bit width such as 4,000,000,000 is compared
// as it stands and refused instead of turning negative. A side that stayed 0 because its tag was
// absent is refused too, and DecodeTiff needs that before it divides by the width.
void CheckPictureSides(std::int64_t Width, std::int64_t Height) {
  if (Width < 1 || Height < 1 || Width > kMaxPictureSide || Height > kMaxPictureSide) Refuse();
}

}  // namespace picture_decoders

using namespace picture_decoders;

void RaiseImageFileError(const std::string& Name) { throw EVarnikError::CreateResFmt(kImageFileErrorID, {Name}); }

TVarnikImageFormat DetectRasterFormat(std::span<const std::uint8_t> Bytes) {
  auto starts = [Bytes](std::initializer_list<std::uint8_t> Signature) {
    // The length is compared first, so the loop below never reads past the end of a short or empty
    // source.
    if (Bytes.size() < Signature.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t byte : Signature)
      if (Bytes[i++] != byte) return false;
    return true;
  };
  if (starts({0xFF, 0xD8, 0xFF})) return gifmt_jpeg;
  if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return gifmt_png;
  // TIFF writes 42 as a 16-bit number in the byte order its first two letters name, hence the two
  // layouts.
  if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42})) return gifmt_tiff;
  if (starts({'B', 'M'})) return gifmt_bmp;
  // The third byte is the resource type: 1 for icons, 2 for cursors.
  if (starts({0, 0, 1, 0}) || starts({0, 0, 2, 0})) return gifmt_ico;
  // PCX has no magic beyond its first byte: the version and encoding must fit as well.
  if (Bytes.size() >= 128 && Bytes[0] == 0x0A && Bytes[1] <= 5 && Bytes[2] <= 1) return gifmt_pcx;
  return gifmt_unknown;
}

TDecodedPicture DecodeRasterPicture(std::span<const std::uint8_t> Bytes, TVarnikImageFormat Format,
                                    const std::string& Name) {
  if (std::int64_t(Bytes.size()) > kMaxPictureSourceBytes) RaiseImageFileError(Name);
  try {
    switch (Format) {
      case gifmt_jpeg:
      case gifmt_jpg: return DecodeJpeg(Bytes);
      case gifmt_png: return DecodePng(Bytes);
      case gifmt_tiff:
      case gifmt_tif: return DecodeTiff(Bytes);
      case gifmt_bmp: return DecodeBmp(Bytes);
      case gifmt_ico: return DecodeIco(Bytes);
      case gifmt_pcx: return DecodePcx(Bytes);
      // An unknown format leaves the switch without a result and ends in the same error as a
      // failed decoder.
      case gifmt_unknown: break;
    }
  } catch (const EPictureRefused&) {
  } catch (const EVarnikError&) {  // a bitmap the device refused
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  RaiseImageFileError(Name);
}

}  // namespace varnik
