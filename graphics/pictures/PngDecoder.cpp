// PNG through libpng, row by row into the collector: every kind expanded to 8-bit BGRA, alpha
// premultiplied. Interlaced pictures need all their rows at once, so only those within the
// raster limit are read.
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

struct TPngState {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  TPngSource Source;
  std::optional<TPictureRows> Rows;
  std::vector<std::uint8_t> Interlaced;
  std::vector<png_bytep> RowPointers;
  // Buffers live here, not in Decode: the library's errors jump out of it past destructors.
  std::vector<std::uint8_t> Row;
  TPictureKind Kind = TPictureKind::Rgb24;
  bool Alpha = false;
  std::int32_t Width = 0, Height = 0;
  ~TPngState() { png_destroy_read_struct(&Png, Info != nullptr ? &Info : nullptr, nullptr); }
};

void AddRow(TPngState& State, const std::uint8_t* Row) {
  std::uint32_t* target = State.Rows->NextRow();
  for (std::int32_t x = 0; x < State.Width; ++x) {
    const std::uint8_t* bgra = Row + 4 * std::size_t(x);
    target[x] = State.Alpha ? Premultiplied(bgra[2], bgra[1], bgra[0], bgra[3])
                            : 0xFF000000u | std::uint32_t(bgra[2]) << 16 | std::uint32_t(bgra[1]) << 8 | bgra[0];
  }
  State.Rows->AddRow();
}

void SetTransforms(TPngState& State) {
  png_structp png = State.Png;
  const int colorType = png_get_color_type(png, State.Info);
  const int bitDepth = png_get_bit_depth(png, State.Info);
  State.Kind = KindOf(colorType, bitDepth);
  State.Alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, State.Info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

bool Decode(TPngState& State) {
  png_structp png = State.Png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &State.Source, ReadFromSource);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kPngChunkLimit);
  png_read_info(png, State.Info);
  CheckPictureSides(png_get_image_width(png, State.Info), png_get_image_height(png, State.Info));
  State.Width = static_cast<std::int32_t>(png_get_image_width(png, State.Info));
  State.Height = static_cast<std::int32_t>(png_get_image_height(png, State.Info));
  SetTransforms(State);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, State.Info);
  if (png_get_rowbytes(png, State.Info) != std::size_t(State.Width) * 4) return false;
  State.Rows.emplace(State.Width, State.Height, State.Alpha);
  const std::size_t rowBytes = std::size_t(State.Width) * 4;
  if (passes > 1) {
    CheckRasterSize(State.Width, State.Height);
    State.Interlaced.resize(rowBytes * std::size_t(State.Height));
    State.RowPointers.resize(std::size_t(State.Height));
    for (std::int32_t y = 0; y < State.Height; ++y) State.RowPointers[y] = State.Interlaced.data() + rowBytes * y;
    png_read_image(png, State.RowPointers.data());
    for (std::int32_t y = 0; y < State.Height; ++y) AddRow(State, State.RowPointers[y]);
  } else {
    State.Row.resize(rowBytes);
    for (std::int32_t y = 0; y < State.Height; ++y) {
      png_read_row(png, State.Row.data(), nullptr);
      AddRow(State, State.Row.data());
    }
  }
  // The chunks behind the pixels up to the end: a file cut short there is refused too.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

TDecodedPicture DecodePng(std::span<const std::uint8_t> Bytes) {
  auto state = std::make_unique<TPngState>();
  state->Source.Bytes = Bytes;
  state->Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (state->Png == nullptr) Refuse();
  state->Info = png_create_info_struct(state->Png);
  if (state->Info == nullptr || !Decode(*state)) Refuse();
  return DecodedPictureOf(state->Rows->Finish(), state->Width, state->Height, state->Kind);
}

}  // namespace varnik::picture_decoders
