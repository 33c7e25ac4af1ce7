// Pictures made straight by libpng and libjpeg, row by row, and the measure of a decode's peak
// memory in a forked child: shared by the decoders' tests and the picture element's.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "graphics/tests/LibjpegStraight.h"

namespace varnik {

inline void PngWrite(png_structp Png, png_bytep Data, png_size_t Length) {
  static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<const char*>(Data), Length);
}
inline void PngFlush(png_structp) {}

// Row(y, bytes) fills one row of the colour type's samples.
inline std::string PngFile(std::int32_t Width, std::int32_t Height, int ColorType, int BitDepth,
                    const std::function<void(std::int32_t, std::vector<std::uint8_t>&)>& Row,
                    const std::vector<std::uint32_t>& Palette = {}, bool Interlaced = false, int Level = 6) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng failed";
    return {};
  }
  png_set_write_fn(png, &bytes, PngWrite, PngFlush);
  png_set_compression_level(png, Level);
  png_set_IHDR(png, info, Width, Height, BitDepth, ColorType, Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  for (std::uint32_t c : Palette) colours.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), int(colours.size()));
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  std::vector<std::uint8_t> row(png_get_rowbytes(png, info));
  for (int pass = 0; pass < passes; ++pass)
    for (std::int32_t y = 0; y < Height; ++y) {
      std::fill(row.begin(), row.end(), 0);
      Row(y, row);
      png_write_row(png, row.data());
    }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// Rows of Components bytes a pixel, made by Row(y, row); the whole picture goes to the library at
// once (the large one too: only the decoding child's memory is measured).
inline std::string JpegFile(std::int32_t Width, std::int32_t Height, const std::function<void(std::int32_t, std::uint8_t*)>& Row,
                     bool Grey = false, int Quality = 95) {
  const int components = Grey ? 1 : 3;
  std::vector<std::uint8_t> pixels(std::size_t(Width) * Height * components);
  for (std::int32_t y = 0; y < Height; ++y) Row(y, pixels.data() + std::size_t(y) * Width * components);
  return LibjpegStraight({pixels.data(), Width, Height, std::ptrdiff_t(Width) * components,
                          Grey ? JCS_GRAYSCALE : JCS_RGB, components}, Quality);
}

inline std::span<const std::uint8_t> BytesOf(const std::string& Bytes) {
  return {reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()};
}

// A smooth picture, so that the sources stay a few megabytes.
inline std::uint32_t Smooth(std::int32_t X, std::int32_t Y) {
  return std::uint32_t(X / 40 % 256) << 16 | std::uint32_t(Y / 40 % 256) << 8 | 0x80;
}


inline std::int64_t StatusKilobytes(const char* Key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(Key, 0) == 0) return std::stoll(line.substr(std::strlen(Key)));
  return -1;
}

// What Work gave in a forked child, whose peak resident size is reset first, so that the growth
// is Work's own. TResult goes through a pipe: it must be trivially copyable.
template <class TResult>
struct TMeasuredInChild {
  TResult Result{};
  std::int64_t GrowthKilobytes = 0;
  bool Failed = false;
};

template <class TResult, class TWork>
TMeasuredInChild<TResult> MeasureInChild(TWork Work) {
  static_assert(std::is_trivially_copyable_v<TResult>);
  TMeasuredInChild<TResult> measured;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {.Failed = true};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::int64_t before = StatusKilobytes("VmRSS:");
    try {
      measured.Result = Work();
    } catch (...) {
      measured.Failed = true;
    }
    measured.GrowthKilobytes = StatusKilobytes("VmHWM:") - before;
    (void)!write(pipeEnds[1], &measured, sizeof measured);
    _exit(0);
  }
  close(pipeEnds[1]);
  if (read(pipeEnds[0], &measured, sizeof measured) != sizeof measured) measured.Failed = true;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return measured;
}

}  // namespace varnik
