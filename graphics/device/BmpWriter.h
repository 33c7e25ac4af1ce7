// The BMP writer: a device bitmap as a 24-bit Windows bitmap file of our own making.
#pragma once

#include <cstdint>
#include <string>

namespace varnik {

class TBitmap;

// The whole file: file header, 40-byte info header (uncompressed, 24 bits, PixelsPerMetre on
// both axes when > 0), rows bottom up in blue-green-red, each padded to 4 bytes. Premultiplied
// pixels are laid over white, masks become black and white. Raises EVarnikError for an empty
// bitmap.
std::string EncodeBmp(const TBitmap& Bitmap, std::int32_t PixelsPerMetre = 0);

}  // namespace varnik
