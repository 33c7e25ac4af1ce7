// The picture encoders on a drawn A4 page at 707 x 1000 and 3535 x 5000: PNG at zlib levels 1,
// 6 and 9 and JPEG at quality 75, in milliseconds, with the bytes written as a counter.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"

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

// Args: the page's scale (1: 707 x 1000, 5: 3535 x 5000), the zlib level.
void BM_Png(benchmark::State& State) {
  const TBitmap& page = Page(State.range(0));
  std::size_t bytes = 0;
  for (auto _ : State) bytes = EncodePng(page, 3780, static_cast<std::int32_t>(State.range(1))).size();
  State.counters["Bytes"] = static_cast<double>(bytes);
}

void BM_Jpeg(benchmark::State& State) {
  const TBitmap& page = Page(State.range(0));
  std::size_t bytes = 0;
  for (auto _ : State) bytes = EncodeJpeg(page, 75).size();
  State.counters["Bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_Png)->ArgsProduct({{1, 5}, {1, 6, 9}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

BENCHMARK_MAIN();
