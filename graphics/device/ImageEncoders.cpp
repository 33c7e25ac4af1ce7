// PNG through libpng and JPEG through libjpeg-turbo. Both libraries report errors by longjmp, so
// every C++ object lives outside the functions that call setjmp.
#include "graphics/device/ImageEncoders.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"

namespace varnik {

namespace {

constexpr std::uint16_t kEncodeFailedID = 11119;

[[noreturn]] void RaiseEncodeError(const std::string& Reason) {
  throw EVarnikError::CreateResFmt(kEncodeFailedID, {Reason});
}

std::int32_t BytesPerPixel(TPixelLayout Layout) { return Layout == TPixelLayout::Bgr24 ? 3 : 4; }

void CheckBuffer(const TPixelBuffer& Pixels) {
  if (Pixels.Data == nullptr || Pixels.Width <= 0 || Pixels.Height <= 0)
    RaiseEncodeError("empty picture");
  if (static_cast<std::int64_t>(Pixels.Stride) < static_cast<std::int64_t>(Pixels.Width) * BytesPerPixel(Pixels.Layout))
    RaiseEncodeError("rows shorter than the width");
}

// Packed RGB rows, the form both encoders take.
std::vector<std::uint8_t> ToRgb(const TPixelBuffer& Pixels) {
  const std::size_t width = static_cast<std::size_t>(Pixels.Width);
  const std::size_t bytes = static_cast<std::size_t>(BytesPerPixel(Pixels.Layout));
  std::vector<std::uint8_t> rgb(width * 3 * static_cast<std::size_t>(Pixels.Height));
  std::uint8_t* out = rgb.data();
  for (std::int32_t y = 0; y < Pixels.Height; ++y) {
    const std::uint8_t* in = Pixels.Data + static_cast<std::ptrdiff_t>(y) * Pixels.Stride;
    for (std::size_t x = 0; x < width; ++x, in += bytes, out += 3) {
      // Over white: a premultiplied channel plus the part of white the alpha leaves.
      const int white = Pixels.Layout == TPixelLayout::PremultipliedBgra32 ? 255 - in[3] : 0;
      out[0] = static_cast<std::uint8_t>(std::min(255, in[2] + white));
      out[1] = static_cast<std::uint8_t>(std::min(255, in[1] + white));
      out[2] = static_cast<std::uint8_t>(std::min(255, in[0] + white));
    }
  }
  return rgb;
}

// ---- PNG ----

struct TPngSink {
  std::string Bytes;
  char Message[200] = {};
  bool Failed = false;
};

void PngError(png_structp Png, png_const_charp Message) {
  auto* sink = static_cast<TPngSink*>(png_get_error_ptr(Png));
  std::snprintf(sink->Message, sizeof sink->Message, "%s", Message);
  png_longjmp(Png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp Png, png_bytep Data, png_size_t Length) {
  auto* sink = static_cast<TPngSink*>(png_get_io_ptr(Png));
  try {
    sink->Bytes.append(reinterpret_cast<const char*>(Data), Length);
  } catch (...) {
    sink->Failed = true;
    png_error(Png, "out of memory");
  }
}

void PngFlush(png_structp) {}

// No C++ object with a destructor in here: libpng leaves by longjmp.
bool WritePng(TPngSink& Sink, png_bytep* Rows, std::int32_t Width, std::int32_t Height,
              std::int32_t PixelsPerMetre, std::int32_t ZlibLevel) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Sink, PngError, PngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &Sink, PngWrite, PngFlush);
  png_set_compression_level(png, ZlibLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = 255;
  png_set_tRNS(png, info, nullptr, 0, &white);
  if (PixelsPerMetre > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(PixelsPerMetre), static_cast<png_uint_32>(PixelsPerMetre),
                 PNG_RESOLUTION_METER);
  png_set_rows(png, info, Rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- JPEG ----

struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void JpegError(j_common_ptr Info) {
  auto* errors = reinterpret_cast<TJpegErrors*>(Info->err);
  (*Info->err->format_message)(Info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

// As WritePng: nothing with a destructor in here. Buffer is malloc'ed by libjpeg.
bool WriteJpeg(TJpegErrors& Errors, JSAMPROW* Rows, std::int32_t Width, std::int32_t Height,
               std::int32_t Quality, unsigned char** Buffer, unsigned long* Size) {
  jpeg_compress_struct info{};
  info.err = jpeg_std_error(&Errors.Manager);
  Errors.Manager.error_exit = JpegError;
  Errors.Manager.emit_message = JpegSilence;
  if (setjmp(Errors.Jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, Buffer, Size);
  info.image_width = static_cast<JDIMENSION>(Width);
  info.image_height = static_cast<JDIMENSION>(Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height)
    jpeg_write_scanlines(&info, Rows + info.next_scanline, info.image_height - info.next_scanline);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

template <typename Row>
std::vector<Row> RowPointers(std::vector<std::uint8_t>& Rgb, std::int32_t Width, std::int32_t Height) {
  std::vector<Row> rows(static_cast<std::size_t>(Height));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = Rgb.data() + y * static_cast<std::size_t>(Width) * 3;
  return rows;
}

}  // namespace

std::string EncodePng(const TPixelBuffer& Pixels, std::int32_t PixelsPerMetre, std::int32_t ZlibLevel) {
  CheckBuffer(Pixels);
  if (ZlibLevel < 0 || ZlibLevel > 9) RaiseEncodeError("compression level outside 0 to 9");
  std::vector<std::uint8_t> rgb = ToRgb(Pixels);
  std::vector<png_bytep> rows = RowPointers<png_bytep>(rgb, Pixels.Width, Pixels.Height);
  TPngSink sink;
  if (!WritePng(sink, rows.data(), Pixels.Width, Pixels.Height, PixelsPerMetre, ZlibLevel) || sink.Failed)
    RaiseEncodeError(std::string("PNG: ") + sink.Message);
  return std::move(sink.Bytes);
}

std::string EncodeJpeg(const TPixelBuffer& Pixels, std::int32_t Compression) {
  CheckBuffer(Pixels);
  const std::int32_t quality = Compression >= 0 && Compression <= 100 ? Compression : kDefaultJpegQuality;
  std::vector<std::uint8_t> rgb = ToRgb(Pixels);
  std::vector<JSAMPROW> rows = RowPointers<JSAMPROW>(rgb, Pixels.Width, Pixels.Height);
  TJpegErrors errors{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool written = WriteJpeg(errors, rows.data(), Pixels.Width, Pixels.Height, quality, &buffer, &size);
  struct TFree {
    unsigned char* Buffer;
    ~TFree() { std::free(Buffer); }
  } owner{buffer};
  if (!written) RaiseEncodeError(std::string("JPEG: ") + errors.Message);
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

TPixelBuffer PixelBufferOf(const TBitmap& Bitmap) {
  const TPixelLayout layout =
      Bitmap.Format() == TPixelFormat::Argb32 ? TPixelLayout::PremultipliedBgra32 : TPixelLayout::Bgrx32;
  return {Bitmap.Data(), Bitmap.Width(), Bitmap.Height(), Bitmap.Stride(), layout};
}

std::string EncodePng(const TBitmap& Bitmap, std::int32_t PixelsPerMetre, std::int32_t ZlibLevel) {
  if (Bitmap.Format() == TPixelFormat::Mask1)
    return EncodePng(PixelBufferOf(Bitmap.Converted(TPixelFormat::Rgb24)), PixelsPerMetre, ZlibLevel);
  return EncodePng(PixelBufferOf(Bitmap), PixelsPerMetre, ZlibLevel);
}

std::string EncodeJpeg(const TBitmap& Bitmap, std::int32_t Compression) {
  if (Bitmap.Format() == TPixelFormat::Mask1)
    return EncodeJpeg(PixelBufferOf(Bitmap.Converted(TPixelFormat::Rgb24)), Compression);
  return EncodeJpeg(PixelBufferOf(Bitmap), Compression);
}

}  // namespace varnik
