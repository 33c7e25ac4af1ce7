// TIFF through libtiff: the first page read in bands of strips through the library's RGBA
// interface (associated alpha), with its single-allocation limit, into the row collector.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "graphics/pictures/DecoderSupport.h"

namespace varnik::picture_decoders {

namespace {

// This bounds one allocation inside the library, 268,435,456 bytes. The raster in DecodeTiff is
// ours and is bounded by kTiffBandPixels instead: 4,000,000 pixels of four bytes are 16 MB.
constexpr tmsize_t kTiffAllocationLimit = tmsize_t(256) << 20;
// A band of rows is read at a time; never more than this many pixels.
constexpr std::int64_t kTiffBandPixels = 4'000'000;

// The library holds a pointer to this as its file handle, so it must outlive the TIFF object. It
// refers to the caller's bytes and owns nothing.
struct TTiffSource {
  std::span<const std::uint8_t> Bytes;
  toff_t Position = 0;
};

tmsize_t ReadProc(thandle_t Handle, void* Buffer, tmsize_t Size) {
  auto* source = static_cast<TTiffSource*>(Handle);
  // A seek may have left Position behind the end. Testing that first keeps the unsigned
  // subtraction below from wrapping.
  if (Size < 0 || source->Position >= source->Bytes.size()) return 0;
  // A read across the end is cut short: with 100 bytes, Position 90 and Size 20 it copies 10 and
  // returns 10, which the library sees as a short read.
  const tmsize_t count = std::min<tmsize_t>(Size, tmsize_t(source->Bytes.size() - source->Position));
  std::memcpy(Buffer, source->Bytes.data() + source->Position, std::size_t(count));
  source->Position += toff_t(count);
  return count;
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t Handle, toff_t Offset, int Whence) {
  auto* source = static_cast<TTiffSource*>(Handle);
  // Anything but SEEK_CUR and SEEK_END counts from the start. The new position is not held within
  // the bytes; ReadProc deals with one past the end.
  const toff_t base = Whence == SEEK_CUR ? source->Position : Whence == SEEK_END ? source->Bytes.size() : 0;
  source->Position = base + Offset;
  return source->Position;
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t Handle) { return static_cast<TTiffSource*>(Handle)->Bytes.size(); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}
// A result of 1 tells the library that the message is dealt with, so its global handlers print
// nothing.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TTiffClose {
  void operator()(TIFF* Tiff) const { TIFFClose(Tiff); }
};
struct TOptionsFree {
  void operator()(TIFFOpenOptions* Options) const { TIFFOpenOptionsFree(Options); }
};

TPictureKind KindOf(TIFF* Tiff) {
  std::uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
  TIFFGetFieldDefaulted(Tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(Tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  // Photometric has no library default, so the value set above stays when the tag is absent.
  TIFFGetField(Tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  if (photometric == PHOTOMETRIC_PALETTE)
    return bits == 1 ? TPictureKind::Palette1 : bits <= 4 ? TPictureKind::Palette4 : TPictureKind::Palette8;
  if (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) {
    if (samples >= 2) return TPictureKind::Rgba32;
    return bits == 1 ? TPictureKind::Palette1 : TPictureKind::Grey8;
  }
  // Four samples of a separated picture are inks, not colour with alpha, so such a picture counts
  // as Rgb24.
  return samples >= 4 && photometric != PHOTOMETRIC_SEPARATED ? TPictureKind::Rgba32 : TPictureKind::Rgb24;
}

bool HasAlpha(TIFF* Tiff) {
  std::uint16_t count = 0;
  std::uint16_t* kinds = nullptr;
  return TIFFGetField(Tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) == 1 && count > 0;
}

// TIFFRGBAImageEnd may run only after a successful begin, so DecodeTiff sets Begun just after that
// call. An exception later on still releases the image.
struct TRgbaImage {
  TIFFRGBAImage Image{};
  bool Begun = false;
  ~TRgbaImage() {
    if (Begun) TIFFRGBAImageEnd(&Image);
  }
};

std::int32_t BandRows(TIFF* Tiff, std::int32_t Width, std::int32_t Height) {
  std::uint32_t rows = 0;
  if (TIFFIsTiled(Tiff)) TIFFGetField(Tiff, TIFFTAG_TILELENGTH, &rows);
  else TIFFGetFieldDefaulted(Tiff, TIFFTAG_ROWSPERSTRIP, &rows);
  // The width is at least 1 here. At 65535 pixels a band has at most 61 rows, at 2000 pixels 2000.
  const std::int64_t most = std::max<std::int64_t>(1, kTiffBandPixels / Width);
  // Without a ROWSPERSTRIP tag the default is the largest 32-bit number, and the clamp brings it
  // down: a 2000 by 3000 picture is then read as 2000 rows and 1000 rows. Strips of 16 rows give
  // bands of 16.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(rows, 1, std::min<std::int64_t>(most, Height)));
}

}  // namespace

TDecodedPicture DecodeTiff(std::span<const std::uint8_t> Bytes) {
  TTiffSource source{Bytes};
  std::unique_ptr<TIFFOpenOptions, TOptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) Refuse();
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kTiffAllocationLimit);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietHandler, nullptr);
  // "m": read through the procedures, never mapped.
  std::unique_ptr<TIFF, TTiffClose> tiff(TIFFClientOpenExt("picture", "rm", &source, ReadProc, WriteProc, SeekProc,
                                                           CloseProc, SizeProc, MapProc, UnmapProc, options.get()));
  if (!tiff) Refuse();
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  CheckPictureSides(width, height);
  // The library expects room for 1024 characters here. The text itself is not used.
  char message[1024] = "";
  if (TIFFRGBAImageOK(tiff.get(), message) == 0) Refuse();
  // Declared after tiff and so destroyed before it: the image must be ended while the file is
  // still open.
  TRgbaImage rgba;
  // The 1 asks the library to stop at the first read error, so damaged data makes TIFFRGBAImageGet
  // fail below.
  if (TIFFRGBAImageBegin(&rgba.Image, tiff.get(), 1, message) == 0) Refuse();
  rgba.Begun = true;
  // Begin sets a bottom-left origin, so this has to follow it. The rows then come top first, the
  // order in which they are collected.
  rgba.Image.req_orientation = ORIENTATION_TOPLEFT;
  const bool alpha = HasAlpha(tiff.get());
  const auto w = static_cast<std::int32_t>(width), h = static_cast<std::int32_t>(height);
  TPictureRows rows(w, h, alpha);
  const std::int32_t band = BandRows(tiff.get(), w, h);
  std::vector<std::uint32_t> raster(std::size_t(w) * std::size_t(band));
  for (std::int32_t top = 0; top < h; top += band) {
    const std::int32_t count = std::min(band, h - top);
    rgba.Image.row_offset = top;
    rgba.Image.col_offset = 0;
    if (TIFFRGBAImageGet(&rgba.Image, raster.data(), width, std::uint32_t(count)) == 0) Refuse();
    for (std::int32_t y = 0; y < count; ++y) {
      const std::uint32_t* abgr = raster.data() + std::size_t(y) * w;
      std::uint32_t* target = rows.NextRow();
      for (std::int32_t x = 0; x < w; ++x) {
        const std::uint32_t pixel = abgr[x];
        // The library packs alpha, blue, green, red from the top byte down and the target wants
        // alpha, red, green, blue: 0x80402010 becomes 0x80102040. The colours already carry their
        // alpha, so nothing is multiplied here.
        target[x] = (alpha ? TIFFGetA(pixel) : 0xFFu) << 24 | TIFFGetR(pixel) << 16 | TIFFGetG(pixel) << 8 |
                    TIFFGetB(pixel);
      }
      rows.AddRow();
    }
  }
  return DecodedPictureOf(rows.Finish(), w, h, KindOf(tiff.get()));
}

}  // namespace varnik::picture_decoders
