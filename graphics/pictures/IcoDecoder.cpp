// Icons and cursors: the largest, deepest image of the directory, a device-independent bitmap
// with its transparency mask or a PNG.
#include <limits>

#include "graphics/pictures/DecoderSupport.h"

namespace varnik::picture_decoders {

TDecodedPicture DecodeIco(std::span<const std::uint8_t> Bytes) {
  TByteCursor cursor(Bytes);
  if (cursor.U16() != 0) Refuse();
  const std::uint16_t type = cursor.U16();
  if (type != 1 && type != 2) Refuse();
  const std::uint16_t count = cursor.U16();
  if (count == 0) Refuse();
  // The whole directory must be present before an entry is read: 3 images need 48 bytes after the
  // 6 of the header.
  cursor.Require(std::size_t(count) * 16);
  std::size_t bestAt = 0, bestSize = 0;
  std::int64_t bestScore = -1;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = cursor.Take(16);
    const std::int64_t width = entry[0] == 0 ? 256 : entry[0], height = entry[1] == 0 ? 256 : entry[1];
    const std::uint32_t bits = std::uint32_t(entry[6] | entry[7] << 8);
    const std::uint32_t size = std::uint32_t(entry[8]) | std::uint32_t(entry[9]) << 8 |
                               std::uint32_t(entry[10]) << 16 | std::uint32_t(entry[11]) << 24;
    const std::uint32_t at = std::uint32_t(entry[12]) | std::uint32_t(entry[13]) << 8 |
                             std::uint32_t(entry[14]) << 16 | std::uint32_t(entry[15]) << 24;
    // The size is compared with what is left after the offset, because the sum of two 32-bit
    // values could wrap round. The first test keeps that subtraction from going below zero.
    if (at > Bytes.size() || size > Bytes.size() - at) Refuse();
    // The area stands above the low byte, so depth decides only between equal areas. In an icon,
    // 32 x 32 at 32 bits scores 262176, at 8 bits 262152, and 48 x 48 at 4 bits 589828. The cap of
    // 255 keeps the depth out of the area.
    const std::int64_t score = (width * height) << 8 | std::min<std::uint32_t>(bits, 255);
    // Strictly greater, so the first of several equal images stays chosen.
    if (score > bestScore) {
      bestScore = score;
      bestAt = at;
      bestSize = size;
    }
  }
  const std::span<const std::uint8_t> image = Bytes.subspan(bestAt, bestSize);
  static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
  if (image.size() >= 4 && std::equal(image.begin(), image.begin() + 4, kPngSignature)) return DecodePng(image);
  return DecodeDib(image, 0, std::numeric_limits<std::size_t>::max(), true);
}

}  // namespace varnik::picture_decoders
