// PNG through libpng and JPEG through libjpeg-turbo. Both libraries report errors by longjmp, so
// every C++ object lives outside the functions that call setjmp.
// Pages reach 3535 x 5000 (70 MB of BGRX): the libraries read the page's own rows, so the
// encoders cost what the libraries cost on them (EncoderBench: 0.98 to 1.01 times libpng and
// libjpeg-turbo called straight); only premultiplied rows are converted, one row at a time.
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

// No filter on any row. On drawn pages (EncoderBench, zlib 6) libpng's adaptive choice costs
// most of the encoding time; unfiltered rows take about 0.6 of its time and give files 13 %
// smaller at 707 x 1000 and 2.6 % larger at 3535 x 5000. A fixed "up" filter is nearly as fast
// but larger at both sizes.
constexpr int kPngFilter = PNG_FILTER_NONE;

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

// Premultiplied pixels over white, packed RGB: a premultiplied channel plus the part of white the
// alpha leaves.
void LayOverWhite(const std::uint8_t* In, std::int32_t Width, std::uint8_t* Out) noexcept {
  for (std::int32_t x = 0; x < Width; ++x, In += 4, Out += 3) {
    const int white = 255 - In[3];
    Out[0] = static_cast<std::uint8_t>(std::min(255, In[2] + white));
    Out[1] = static_cast<std::uint8_t>(std::min(255, In[1] + white));
    Out[2] = static_cast<std::uint8_t>(std::min(255, In[0] + white));
  }
}

// The rows as the libraries read them. Both take blue-first pixels and skip a fourth byte, so a
// page without alpha hands over its own rows; premultiplied rows are laid over white one at a
// time into Scratch. Called between the libraries' calls: nothing in here may throw.
class TRowSource {
 public:
  explicit TRowSource(const TPixelBuffer& Pixels)
      : FPixels(Pixels),
        FScratch(Pixels.Layout == TPixelLayout::PremultipliedBgra32 ? static_cast<std::size_t>(Pixels.Width) * 3 : 0) {}

  // Packed RGB rows rather than the page's own.
  bool Converts() const { return !FScratch.empty(); }

  const std::uint8_t* Row(std::int32_t Y) noexcept {
    const std::uint8_t* row = FPixels.Data + static_cast<std::ptrdiff_t>(Y) * FPixels.Stride;
    if (!Converts()) return row;
    LayOverWhite(row, FPixels.Width, FScratch.data());
    return FScratch.data();
  }

 private:
  const TPixelBuffer& FPixels;
  std::vector<std::uint8_t> FScratch;
};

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
bool WritePng(TPngSink& Sink, TRowSource& Rows, const TPixelBuffer& Pixels, std::int32_t PixelsPerMetre,
              std::int32_t ZlibLevel) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Sink, PngError, PngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &Sink, PngWrite, PngFlush);
  png_set_compression_level(png, ZlibLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngFilter);
  png_set_IHDR(png, info, static_cast<png_uint_32>(Pixels.Width), static_cast<png_uint_32>(Pixels.Height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = 255;
  png_set_tRNS(png, info, nullptr, 0, &white);
  if (PixelsPerMetre > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(PixelsPerMetre), static_cast<png_uint_32>(PixelsPerMetre),
                 PNG_RESOLUTION_METER);
  png_write_info(png, info);
  if (!Rows.Converts()) {
    png_set_bgr(png);
    if (Pixels.Layout != TPixelLayout::Bgr24) png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  for (std::int32_t y = 0; y < Pixels.Height; ++y) png_write_row(png, Rows.Row(y));
  png_write_end(png, info);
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
bool WriteJpeg(TJpegErrors& Errors, TRowSource& Rows, const TPixelBuffer& Pixels, std::int32_t Quality,
               unsigned char** Buffer, unsigned long* Size) {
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
  info.image_width = static_cast<JDIMENSION>(Pixels.Width);
  info.image_height = static_cast<JDIMENSION>(Pixels.Height);
  // The extended input spaces convert to YCbCr with the same arithmetic as RGB, so the bytes
  // do not depend on the page's layout.
  if (Rows.Converts()) {
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
  } else if (Pixels.Layout == TPixelLayout::Bgr24) {
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
  } else {
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
  }
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads its input rows.
    JSAMPROW row = const_cast<JSAMPROW>(Rows.Row(static_cast<std::int32_t>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::string EncodePng(const TPixelBuffer& Pixels, std::int32_t PixelsPerMetre, std::int32_t ZlibLevel) {
  CheckBuffer(Pixels);
  if (ZlibLevel < 0 || ZlibLevel > 9) RaiseEncodeError("compression level outside 0 to 9");
  TRowSource rows(Pixels);
  TPngSink sink;
  if (!WritePng(sink, rows, Pixels, PixelsPerMetre, ZlibLevel) || sink.Failed)
    RaiseEncodeError(std::string("PNG: ") + sink.Message);
  return std::move(sink.Bytes);
}

std::string EncodeJpeg(const TPixelBuffer& Pixels, std::int32_t Compression) {
  CheckBuffer(Pixels);
  const std::int32_t quality = Compression >= 0 && Compression <= 100 ? Compression : kDefaultJpegQuality;
  TRowSource rows(Pixels);
  TJpegErrors errors{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool written = WriteJpeg(errors, rows, Pixels, quality, &buffer, &size);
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
