// libjpeg-turbo called straight, as its manual shows, all rows in one call: what the encoder's
// bytes are checked against and its time measured by. The default error handler exits.
#pragma once

// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

struct TStraightJpegInput {
  const std::uint8_t* Data = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::ptrdiff_t Stride = 0;
  J_COLOR_SPACE Space = JCS_RGB;
  int Components = 3;
};

inline std::string LibjpegStraight(const TStraightJpegInput& Input, int Quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(Input.Width);
  info.image_height = static_cast<JDIMENSION>(Input.Height);
  info.input_components = Input.Components;
  info.in_color_space = Input.Space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(Input.Height));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = const_cast<JSAMPROW>(Input.Data + static_cast<std::ptrdiff_t>(y) * Input.Stride);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height)
    jpeg_write_scanlines(&info, rows.data() + info.next_scanline, info.image_height - info.next_scanline);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

}  // namespace varnik
