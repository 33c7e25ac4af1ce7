// PNG through libpng, row by row into the collector, alpha premultiplied. Interlaced pictures
// spread every row over seven passes: they are decoded again for each band of rows, so that no
// more than a band exists at full size.
#include <algorithm>
#include <csetjmp>
#include <memory>
#include <optional>
#include <vector>

#include <png.h>

#include "graphics/pictures/DecoderSupport.h"

namespace varnik::picture_decoders {

namespace {

// Text, profile and other ancillary chunks never take more than this each.
constexpr png_alloc_size_t kPngChunkLimit = 16u << 20;
// An interlaced picture is decoded once for each band of rows of this many bytes.
constexpr std::int64_t kPngBandBytes = std::int64_t(64) << 20;

struct TPngSource {
  std::span<const std::uint8_t> Bytes;
  std::size_t Position = 0;
};

void ReadFromSource(png_structp Png, png_bytep Data, png_size_t Length) {
  auto* source = static_cast<TPngSource*>(png_get_io_ptr(Png));
  if (Length > source->Bytes.size() - source->Position) png_error(Png, "truncated");
  std::memcpy(Data, source->Bytes.data() + source->Position, Length);
  source->Position += Length;
}

void PngError(png_structp Png, png_const_charp) { png_longjmp(Png, 1); }
void PngWarning(png_structp, png_const_charp) {}

TPictureKind KindOf(int ColorType, int BitDepth) {
  switch (ColorType) {
    case PNG_COLOR_TYPE_PALETTE:
      return BitDepth == 1 ? TPictureKind::Palette1 : BitDepth <= 4 ? TPictureKind::Palette4 : TPictureKind::Palette8;
    case PNG_COLOR_TYPE_GRAY: return BitDepth == 1 ? TPictureKind::Palette1 : TPictureKind::Grey8;
    case PNG_COLOR_TYPE_RGB: return TPictureKind::Rgb24;
    default: return TPictureKind::Rgba32;
  }
}

// One pass of the library over the bytes; interlaced pictures over the band size take several.
struct TPngReader {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  TPngSource Source;
  explicit TPngReader(std::span<const std::uint8_t> Bytes) : Source{Bytes} {
    Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (Png == nullptr) Refuse();
    Info = png_create_info_struct(Png);
    if (Info == nullptr) {
      png_destroy_read_struct(&Png, nullptr, nullptr);
      Refuse();
    }
  }
  ~TPngReader() { png_destroy_read_struct(&Png, &Info, nullptr); }
  TPngReader(const TPngReader&) = delete;
  TPngReader& operator=(const TPngReader&) = delete;
};

// What the readers make. Buffers live here, not in the reading functions: the library's errors
// jump out of those past any destructor.
struct TPngPicture {
  std::optional<TPictureRows> Rows;
  std::vector<std::uint8_t> Band;
  std::vector<std::uint8_t> Row;
  TPictureKind Kind = TPictureKind::Rgb24;
  bool Alpha = false;
  int Passes = 1;
  std::int32_t Width = 0, Height = 0;
  std::size_t RowBytes() const { return std::size_t(Width) * 4; }
};

void AddRow(TPngPicture& Picture, const std::uint8_t* Row) {
  std::uint32_t* target = Picture.Rows->NextRow();
  for (std::int32_t x = 0; x < Picture.Width; ++x) {
    const std::uint8_t* bgra = Row + 4 * std::size_t(x);
    target[x] = Picture.Alpha ? Premultiplied(bgra[2], bgra[1], bgra[0], bgra[3])
                              : 0xFF000000u | std::uint32_t(bgra[2]) << 16 | std::uint32_t(bgra[1]) << 8 | bgra[0];
  }
  Picture.Rows->AddRow();
}

// Every kind expanded to 8-bit blue, green, red and alpha (0xFF where it has none).
void SetTransforms(TPngReader& Reader, TPngPicture& Picture) {
  png_structp png = Reader.Png;
  const int colorType = png_get_color_type(png, Reader.Info);
  Picture.Kind = KindOf(colorType, png_get_bit_depth(png, Reader.Info));
  Picture.Alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, Reader.Info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

bool ReadHeader(TPngReader& Reader, TPngPicture& Picture) {
  png_structp png = Reader.Png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &Reader.Source, ReadFromSource);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kPngChunkLimit);
  png_read_info(png, Reader.Info);
  CheckPictureSides(png_get_image_width(png, Reader.Info), png_get_image_height(png, Reader.Info));
  Picture.Width = static_cast<std::int32_t>(png_get_image_width(png, Reader.Info));
  Picture.Height = static_cast<std::int32_t>(png_get_image_height(png, Reader.Info));
  SetTransforms(Reader, Picture);
  Picture.Passes = png_set_interlace_handling(png);
  png_read_update_info(png, Reader.Info);
  return png_get_rowbytes(png, Reader.Info) == Picture.RowBytes();
}

// Rows First … First + Count - 1 into the collector. An interlaced picture's passes each bring
// part of every row, so the library goes over all rows while only the band's are kept.
bool ReadBand(TPngReader& Reader, TPngPicture& Picture, std::int32_t First, std::int32_t Count) {
  png_structp png = Reader.Png;
  if (setjmp(png_jmpbuf(png))) return false;
  const std::size_t rowBytes = Picture.RowBytes();
  Picture.Row.resize(rowBytes);
  if (Picture.Passes == 1) {
    for (std::int32_t y = 0; y < Picture.Height; ++y) {
      png_read_row(png, Picture.Row.data(), nullptr);
      AddRow(Picture, Picture.Row.data());
    }
  } else {
    Picture.Band.assign(rowBytes * std::size_t(Count), 0);
    for (int pass = 0; pass < Picture.Passes; ++pass)
      for (std::int32_t y = 0; y < Picture.Height; ++y) {
        const bool kept = y >= First && y < First + Count;
        png_read_row(png, kept ? Picture.Band.data() + rowBytes * std::size_t(y - First) : Picture.Row.data(), nullptr);
      }
    for (std::int32_t y = 0; y < Count; ++y) AddRow(Picture, Picture.Band.data() + rowBytes * std::size_t(y));
  }
  // The chunks behind the pixels up to the end: a file cut short there is refused too.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

TDecodedPicture DecodePng(std::span<const std::uint8_t> Bytes) {
  TPngPicture picture;
  std::int32_t bandRows = 0;
  for (std::int32_t first = 0; first == 0 || first < picture.Height; first += bandRows) {
    TPngReader reader(Bytes);
    if (!ReadHeader(reader, picture)) Refuse();
    if (first == 0) {
      picture.Rows.emplace(picture.Width, picture.Height, picture.Alpha);
      bandRows = picture.Passes == 1 ? picture.Height
                                     : static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                           kPngBandBytes / std::int64_t(picture.RowBytes()), 1, picture.Height));
    }
    if (!ReadBand(reader, picture, first, std::min(bandRows, picture.Height - first))) Refuse();
  }
  return DecodedPictureOf(picture.Rows->Finish(), picture.Width, picture.Height, picture.Kind);
}

}  // namespace varnik::picture_decoders
