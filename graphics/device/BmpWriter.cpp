// 24-bit BMP files from device bitmaps.
#include "graphics/device/BmpWriter.h"

#include <algorithm>

#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"

namespace varnik {

namespace {

// Turns a bitmap into the bytes of a BMP file, built up in one string. EncodeBmp works out the row
// and image sizes first, because the headers that precede the pixels state them, then appends the
// header fields in file order and the rows from last to first. The Put helpers write low byte
// first whatever the machine's own order, and ChannelsOf reduces each pixel word to three plain
// channels.
constexpr std::uint16_t kEncodeFailedID = 11119;
constexpr std::uint32_t kFileHeaderSize = 14, kInfoHeaderSize = 40;

void PutWord(std::string& Out, std::uint16_t Value) {
  Out.push_back(static_cast<char>(Value & 0xFF));
  Out.push_back(static_cast<char>(Value >> 8));
}

void PutDWord(std::string& Out, std::uint32_t Value) {
  for (int shift = 0; shift < 32; shift += 8) Out.push_back(static_cast<char>((Value >> shift) & 0xFF));
}

// Red, green and blue of a pixel word, a premultiplied one laid over white.
void ChannelsOf(std::uint32_t Pixel, bool Premultiplied, std::uint8_t (&Rgb)[3]) {
  // Premultiplied channels already carry their alpha, so laying them over white only adds the
  // uncovered share: 0x80400000 has alpha 128 and red 64, giving 64 + 127 = 191. The cap below
  // catches a channel larger than its alpha.
  const int white = Premultiplied ? 255 - static_cast<int>(Pixel >> 24) : 0;
  for (int channel = 0; channel < 3; ++channel) {
    const int value = static_cast<int>((Pixel >> (16 - 8 * channel)) & 0xFF) + white;
    Rgb[channel] = static_cast<std::uint8_t>(std::min(255, value));
  }
}

}  // namespace

std::string EncodeBmp(const TBitmap& Bitmap, std::int32_t PixelsPerMetre) {
  if (Bitmap.IsEmpty()) throw EVarnikError::CreateResFmt(kEncodeFailedID, {std::string("empty picture")});
  const bool premultiplied = Bitmap.Format() == TPixelFormat::Argb32;
  const std::uint32_t width = static_cast<std::uint32_t>(Bitmap.Width());
  const std::uint32_t height = static_cast<std::uint32_t>(Bitmap.Height());
  // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, so one zero byte ends
  // each row.
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageBytes = rowBytes * height;
  const std::uint32_t density = PixelsPerMetre > 0 ? static_cast<std::uint32_t>(PixelsPerMetre) : 0;
  std::string out;
  out.reserve(kFileHeaderSize + kInfoHeaderSize + imageBytes);
  out += "BM";
  PutDWord(out, kFileHeaderSize + kInfoHeaderSize + imageBytes);
  PutDWord(out, 0);
  PutDWord(out, kFileHeaderSize + kInfoHeaderSize);
  PutDWord(out, kInfoHeaderSize);
  PutDWord(out, width);
  PutDWord(out, height);  // positive: bottom-up rows
  PutWord(out, 1);
  PutWord(out, 24);
  PutDWord(out, 0);  // BI_RGB
  PutDWord(out, imageBytes);
  PutDWord(out, density);
  PutDWord(out, density);
  PutDWord(out, 0);
  PutDWord(out, 0);
  std::uint8_t rgb[3];
  for (std::int32_t y = Bitmap.Height() - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < Bitmap.Width(); ++x) {
      ChannelsOf(Bitmap.Pixel(x, y), premultiplied, rgb);
      out.push_back(static_cast<char>(rgb[2]));
      out.push_back(static_cast<char>(rgb[1]));
      out.push_back(static_cast<char>(rgb[0]));
    }
    out.append(rowBytes - width * 3, '\0');
  }
  return out;
}

}  // namespace varnik
