// JPEG through libjpeg-turbo: large pictures are scaled down by the library's DCT scaling (M/8)
// to the nearest size above the raster limit's, then averaged row by row to it.
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>

#include <jpeglib.h>
#include <jerror.h>

#include "graphics/pictures/DecoderSupport.h"

namespace varnik::picture_decoders {

namespace {

// The library's own working memory (progressive coefficient buffers among it) stays below this.
constexpr long kJpegMemoryLimit = 512L << 20;

struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  bool Truncated = false;
};

void JpegErrorExit(j_common_ptr Info) { std::longjmp(reinterpret_cast<TJpegErrors*>(Info->err)->Jump, 1); }

// Warnings pass, except the one for data ending early: a truncated picture is refused.
void JpegMessage(j_common_ptr Info, int Level) {
  if (Level < 0 && Info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<TJpegErrors*>(Info->err)->Truncated = true;
}

// The smallest M/8 whose size still covers Target on both axes.
int DctScale(std::int32_t Width, std::int32_t Height, TPictureSize Target) {
  for (int scale = 1; scale < 8; ++scale)
    if ((std::int64_t(Width) * scale + 7) / 8 >= Target.Width && (std::int64_t(Height) * scale + 7) / 8 >= Target.Height)
      return scale;
  return 8;
}

struct TJpegState {
  jpeg_decompress_struct Info{};
  TJpegErrors Errors;
  std::optional<TPictureRows> Rows;
  std::unique_ptr<std::uint8_t[]> Cmyk;
  TPictureKind Kind = TPictureKind::Rgb24;
  std::int32_t Width = 0, Height = 0;
};

void ReadRows(TJpegState& State) {
  jpeg_decompress_struct& info = State.Info;
  const bool cmyk = info.out_color_space == JCS_CMYK;
  while (info.output_scanline < info.output_height) {
    std::uint32_t* row = State.Rows->NextRow();
    JSAMPROW line = cmyk ? State.Cmyk.get() : reinterpret_cast<JSAMPROW>(row);
    if (jpeg_read_scanlines(&info, &line, 1) != 1 || State.Errors.Truncated) Refuse();
    if (cmyk) {
      // Adobe's CMYK JPEGs store the inks inverted.
      for (JDIMENSION x = 0; x < info.output_width; ++x) {
        const std::uint8_t* ink = State.Cmyk.get() + 4 * x;
        const std::uint32_t k = ink[3];
        row[x] = 0xFF000000u | (ink[0] * k / 255) << 16 | (ink[1] * k / 255) << 8 | (ink[2] * k / 255);
      }
    }
    State.Rows->AddRow();
  }
}

// False when the library stopped with an error; the state's destructor frees the rest.
bool Decode(TJpegState& State, std::span<const std::uint8_t> Bytes) {
  jpeg_decompress_struct& info = State.Info;
  info.err = jpeg_std_error(&State.Errors.Manager);
  State.Errors.Manager.error_exit = JpegErrorExit;
  State.Errors.Manager.emit_message = JpegMessage;
  if (setjmp(State.Errors.Jump)) return false;
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kJpegMemoryLimit;
  jpeg_mem_src(&info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  CheckPictureSides(info.image_width, info.image_height);
  State.Width = static_cast<std::int32_t>(info.image_width);
  State.Height = static_cast<std::int32_t>(info.image_height);
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  State.Kind = grey ? TPictureKind::Grey8 : TPictureKind::Rgb24;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  const TPictureSize target = ReducedPictureSize(State.Width, State.Height);
  if (target.Width != State.Width || target.Height != State.Height) {
    info.scale_num = static_cast<unsigned>(DctScale(State.Width, State.Height, target));
    info.scale_denom = 8;
  }
  jpeg_calc_output_dimensions(&info);
  const TPictureSize output{static_cast<std::int32_t>(info.output_width), static_cast<std::int32_t>(info.output_height)};
  State.Rows.emplace(output.Width, output.Height,
                     TPictureSize{std::min(target.Width, output.Width), std::min(target.Height, output.Height)}, false);
  if (cmyk) State.Cmyk = std::make_unique<std::uint8_t[]>(std::size_t(output.Width) * 4);
  jpeg_start_decompress(&info);
  ReadRows(State);
  jpeg_finish_decompress(&info);
  return !State.Errors.Truncated;
}

}  // namespace

TDecodedPicture DecodeJpeg(std::span<const std::uint8_t> Bytes) {
  auto state = std::make_unique<TJpegState>();
  bool decoded = false;
  try {
    decoded = Decode(*state, Bytes);
  } catch (...) {
    jpeg_destroy_decompress(&state->Info);
    throw;
  }
  jpeg_destroy_decompress(&state->Info);
  if (!decoded || !state->Rows) Refuse();
  return DecodedPictureOf(state->Rows->Finish(), state->Width, state->Height, state->Kind);
}

}  // namespace varnik::picture_decoders
