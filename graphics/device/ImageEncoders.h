// PNG and JPEG encoders of page pictures: pure functions from a plain pixel buffer to the bytes
// of the file, so an encoding can run outside the request lock.
#pragma once

#include <cstdint>
#include <string>

namespace varnik {

class TBitmap;

// Byte order in memory per pixel, as the platform's bitmaps and cairo's images on this machine
// lay them out: blue, green, red, then (32-bit) a fourth byte.
enum class TPixelLayout : std::uint8_t {
  Bgr24,                 // 3 bytes a pixel
  Bgrx32,                // 4 bytes, the fourth unused (cairo's RGB24)
  PremultipliedBgra32,   // 4 bytes, premultiplied alpha last (cairo's ARGB32)
};

// A view of pixel rows, top row first; Stride is the byte distance between rows.
struct TPixelBuffer {
  const std::uint8_t* Data = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Stride = 0;
  TPixelLayout Layout = TPixelLayout::Bgrx32;
};

// JPEG's quality when the compression lies outside 0 … 100.
inline constexpr std::int32_t kDefaultJpegQuality = 75;

// A 24-bit RGB PNG with white as its transparent colour (tRNS); PixelsPerMetre > 0 writes the
// physical pixel size (pHYs) in pixels per metre on both axes. ZlibLevel 0 … 9.
// Premultiplied pixels are laid over white, so what stayed unpainted becomes the transparent
// white. Raises EVarnikError for an empty or inconsistent buffer.
std::string EncodePng(const TPixelBuffer& Pixels, std::int32_t PixelsPerMetre, std::int32_t ZlibLevel = 6);

// A baseline JPEG; quality = Compression when it lies in 0 … 100, else kDefaultJpegQuality
// (the library takes 0 as 1).
std::string EncodeJpeg(const TPixelBuffer& Pixels, std::int32_t Compression);

// A device bitmap: RGB as it is, premultiplied ARGB laid over white, masks black and white.
TPixelBuffer PixelBufferOf(const TBitmap& Bitmap);
std::string EncodePng(const TBitmap& Bitmap, std::int32_t PixelsPerMetre, std::int32_t ZlibLevel = 6);
std::string EncodeJpeg(const TBitmap& Bitmap, std::int32_t Compression);

}  // namespace varnik
