// The picture encoders on a drawn A4 page at 707 x 1000 and 3535 x 5000 against libpng and
// libjpeg-turbo called straight on the same pixels in the same run: PNG at zlib levels 1, 6 and 9
// with the encoder's filter, JPEG at quality 75 from the page's BGRX rows. Each iteration runs the
// encoder and its baseline in turn, so both see the same load; the row's time is the encoder's,
// "Ratio" and "CpuRatio" are its wall and thread CPU time over the baseline's.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"
#include "graphics/tests/LibjpegStraight.h"

namespace varnik {
namespace {

// A page of what layouts hold: a frame, hatched boxes, a curve and text lines.
TBitmap DrawnPage(std::int32_t Width, std::int32_t Height) {
  TRecordingContext dc(Width, Height);
  const std::int32_t unit = Width / 100;
  dc.Rectangle(unit, unit, Width - unit, Height - unit);
  TFontSelection font(dc, CreateFont({"Liberation Sans", -2 * unit, 0, 400, false, false, false, 1}));
  for (std::int32_t row = 0; row < 20; ++row) {
    const std::int32_t top = 5 * unit + row * 4 * unit;
    TBrushSelection brush(dc, CreateBrush({BS_HATCHED, 0x3060C0 + row, row % 6, {}}));
    dc.Rectangle(5 * unit, top, 25 * unit, top + 3 * unit);
    TextOut(dc, 30 * unit, top, "Schluff, tonig, schwach feinsandig, grau " + std::to_string(row));
  }
  std::vector<TPoint32> curve;
  for (std::int32_t x = 0; x < 90; ++x) curve.push_back({5 * unit + x * unit, Height / 2 + ((x * 37) % 23) * unit});
  dc.Polyline(curve);
  TRasterPlayer player(Width, Height);
  dc.Finish()->Play(player);
  return player.Image();
}

const TBitmap& Page(std::int64_t Scale) {
  static std::map<std::int64_t, TBitmap> pages;
  auto found = pages.find(Scale);
  if (found == pages.end()) found = pages.emplace(Scale, DrawnPage(707 * static_cast<std::int32_t>(Scale), 1000 * static_cast<std::int32_t>(Scale))).first;
  return found->second;
}

// ---- the libraries called straight, as their manuals show; a failure ends the run ----

// The PNG filters the encoder could fix for every row, and libpng's adaptive default.
constexpr int kFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
                            PNG_ALL_FILTERS};
constexpr int kEncoderFilter = 0;  // the index in kFilters of the encoder's filter
constexpr std::int32_t kPixelsPerMetre = 3780;

void AppendToString(png_structp Png, png_bytep Data, png_size_t Length) {
  static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<const char*>(Data), Length);
}

void NoFlush(png_structp) {}

// The same chunks as the encoder writes, so the bytes can be compared too.
std::string LibpngStraight(const TBitmap& Page, int Level, int Filter) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &bytes, AppendToString, NoFlush);
  png_set_compression_level(png, Level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, Filter);
  png_set_IHDR(png, info, static_cast<png_uint_32>(Page.Width()), static_cast<png_uint_32>(Page.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = 255;
  png_set_tRNS(png, info, nullptr, 0, &white);
  png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (std::int32_t y = 0; y < Page.Height(); ++y)
    png_write_row(png, Page.Data() + static_cast<std::ptrdiff_t>(y) * Page.Stride());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// ---- timing ----

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct TTimes {
  double Wall = 0;
  double Cpu = 0;
};

template <typename Encode>
std::string Timed(Encode&& Encoder, TTimes& Sum, double& Wall) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  std::string bytes = Encoder();
  Sum.Cpu += ThreadCpuSeconds() - cpuStart;
  Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Sum.Wall += Wall;
  return bytes;
}

// The encoder and its baseline in turn, each first every other iteration (the second finds the
// page in the cache). Same settings give the same bytes: a difference fails the row.
template <typename Ours, typename Baseline>
void Compare(benchmark::State& State, Ours&& Encoder, Baseline&& Straight) {
  TTimes ours, baseline;
  std::string oursBytes, baselineBytes;
  bool oursFirst = true;
  for (auto _ : State) {
    double oursWall = 0, baselineWall = 0;
    if (oursFirst) oursBytes = Timed(Encoder, ours, oursWall);
    baselineBytes = Timed(Straight, baseline, baselineWall);
    if (!oursFirst) oursBytes = Timed(Encoder, ours, oursWall);
    oursFirst = !oursFirst;
    State.SetIterationTime(oursWall);
  }
  if (oursBytes != baselineBytes) State.SkipWithError("the encoder's bytes differ from the library's");
  const double iterations = static_cast<double>(State.iterations());
  State.counters["Bytes"] = static_cast<double>(oursBytes.size());
  State.counters["BaselineMs"] = baseline.Wall / iterations * 1e3;
  State.counters["Ratio"] = ours.Wall / baseline.Wall;
  State.counters["CpuRatio"] = ours.Cpu / baseline.Cpu;
}

// Args: the page's scale (1: 707 x 1000, 5: 3535 x 5000), the zlib level.
void BM_Png(benchmark::State& State) {
  const TBitmap& page = Page(State.range(0));
  const auto level = static_cast<std::int32_t>(State.range(1));
  Compare(State, [&] { return EncodePng(page, kPixelsPerMetre, level); },
          [&] { return LibpngStraight(page, level, kFilters[kEncoderFilter]); });
}

void BM_Jpeg(benchmark::State& State) {
  const TBitmap& page = Page(State.range(0));
  const TStraightJpegInput bgrx{page.Data(), page.Width(), page.Height(), page.Stride(), JCS_EXT_BGRX, 4};
  Compare(State, [&] { return EncodeJpeg(page, 75); }, [&] { return LibjpegStraight(bgrx, 75); });
}

// Args: the scale, the zlib level, the index in kFilters: what chose the encoder's filter.
void BM_PngFilter(benchmark::State& State) {
  const TBitmap& page = Page(State.range(0));
  const auto level = static_cast<int>(State.range(1));
  const int filter = kFilters[State.range(2)];
  std::size_t bytes = 0;
  for (auto _ : State) bytes = LibpngStraight(page, level, filter).size();
  State.counters["Bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_Png)->ArgsProduct({{1, 5}, {1, 6, 9}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg)->Arg(1)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngFilter)->ArgsProduct({{1, 5}, {6}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
