// The decoders of raster pictures: JPEG, PNG and TIFF through their libraries, BMP, ICO and PCX
// of our own. Every source is bounded before a pixel buffer exists; pictures larger than a bitmap
// may be are reduced while they are decoded.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/util/ImageTypes.h"
#include "graphics/pictures/DecodedPicture.h"

namespace varnik {

// Pictures come from files, databases and layouts: larger sources are refused unread.
constexpr std::int64_t kMaxPictureSourceBytes = std::int64_t(512) << 20;
constexpr std::int32_t kMaxPictureSide = 65535;

// The image-file error: "The image file '%s' could not be opened. ..."
constexpr std::uint16_t kImageFileErrorID = 2816;
[[noreturn]] void RaiseImageFileError(const std::string& Name);

// The format the bytes' signature names: JPEG gives gifmt_jpeg, TIFF gifmt_tiff; anything else
// (GIF among them) gifmt_unknown.
TVarnikImageFormat DetectRasterFormat(std::span<const std::uint8_t> Bytes);

// Decodes the bytes as Format; EVarnikError 2816 with Name when they are no such picture, are
// truncated or exceed the bounds above.
TDecodedPicture DecodeRasterPicture(std::span<const std::uint8_t> Bytes, TVarnikImageFormat Format,
                                    const std::string& Name);

}  // namespace varnik
