// Measuring texts: 100,000 labels of 5 to 30 characters in three faces through the device's own
// call and through the metrics cache, cold and warm; and a 2,000-word text wrapped at 20 widths.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/styles/FontMetricsCache.h"

namespace varnik {
namespace {

constexpr int LabelCount = 100000;
constexpr int WrapWords = 2000;
constexpr int WrapWidthCount = 20;
const char* const Faces[] = {"Arial", "Times New Roman", "Tahoma"};

// Labels as maps carry them: words, numbers and umlauts, 5 to 30 characters (seeded, so every
// run measures the same texts).
const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = [] {
    const std::vector<std::string> pieces{"B", "KB", "GWM", "-", " ", "12", "3,5", "m", "Sand", "Ton", "ü", "ö",
                                          "ß", "Schluff", "(", ")", "/", "Pegel", "NN", "x"};
    std::mt19937 random(42);
    std::uniform_int_distribution<int> length(5, 30), piece(0, static_cast<int>(pieces.size()) - 1);
    std::vector<std::string> made;
    made.reserve(LabelCount);
    for (int i = 0; i < LabelCount; ++i) {
      const std::size_t wanted = static_cast<std::size_t>(length(random));
      std::string label;
      while (label.size() < wanted) label += pieces[static_cast<std::size_t>(piece(random))];
      made.push_back(label.substr(0, wanted));
    }
    return made;
  }();
  return labels;
}

// A paragraph of 2,000 words of 2 to 12 letters.
const std::string& Paragraph() {
  static const std::string text = [] {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(2, 12), letter(0, 25);
    std::string made;
    for (int i = 0; i < WrapWords; ++i) {
      if (i > 0) made += ' ';
      for (int n = length(random); n > 0; --n) made += static_cast<char>('a' + letter(random));
    }
    return made;
  }();
  return text;
}

TFont LabelFont(const char* Face) {
  TLogFont font;
  font.FaceName = Face;
  font.Height = -11;
  return CreateFont(font);
}

// The device's own call: a resolution and a shaping per label.
void BM_LabelsUncached(benchmark::State& State) {
  TMeasuringContext dc;
  dc.SelectFont(LabelFont(Faces[State.range(0)]));
  for (auto _ : State)
    for (const std::string& label : Labels()) benchmark::DoNotOptimize(GetTextExtentPoint(dc, label));
  State.SetItemsProcessed(State.iterations() * LabelCount);
  State.SetLabel(Faces[State.range(0)]);
}

// The cache emptied before each pass: the pass pays for its faces and code points once.
void BM_LabelsCacheCold(benchmark::State& State) {
  TMeasuringContext dc;
  dc.SelectFont(LabelFont(Faces[State.range(0)]));
  for (auto _ : State) {
    ClearFontMetricsCache();
    for (const std::string& label : Labels()) benchmark::DoNotOptimize(CachedTextExtent(dc, label));
  }
  State.SetItemsProcessed(State.iterations() * LabelCount);
  State.SetLabel(Faces[State.range(0)]);
}

void BM_LabelsCacheWarm(benchmark::State& State) {
  TMeasuringContext dc;
  dc.SelectFont(LabelFont(Faces[State.range(0)]));
  for (const std::string& label : Labels()) CachedTextExtent(dc, label);
  for (auto _ : State)
    for (const std::string& label : Labels()) benchmark::DoNotOptimize(CachedTextExtent(dc, label));
  State.SetItemsProcessed(State.iterations() * LabelCount);
  State.SetLabel(Faces[State.range(0)]);
}

// The wrap's measuring: every word end's prefix width in one pass, then lines taken greedily
// (the longest run of words that fits, else the first word), the widths of a line being the
// differences of prefix widths since widths add up.
int WrapByPrefixWidths(const TDeviceContext& DC, const std::string& Text, std::int32_t Width) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < Text.size(); ++i)
    if (Text[i] == ' ') ends.push_back(i);
  ends.push_back(Text.size());
  const std::vector<std::int32_t> widths = CachedPrefixWidths(DC, Text, ends);
  const std::int32_t blank = CachedTextExtent(DC, " ").Width;
  int lines = 0;
  std::size_t first = 0;
  while (first < ends.size()) {
    const std::int32_t start = first == 0 ? 0 : widths[first - 1] + blank;
    std::size_t last = first;
    while (last + 1 < ends.size() && widths[last + 1] - start <= Width) ++last;
    ++lines;
    first = last + 1;
  }
  return lines;
}

void BM_WrapParagraph(benchmark::State& State) {
  TMeasuringContext dc;
  dc.SelectFont(LabelFont("Arial"));
  const bool cold = State.range(0) != 0;
  for (auto _ : State) {
    if (cold) ClearFontMetricsCache();
    for (int i = 1; i <= WrapWidthCount; ++i) benchmark::DoNotOptimize(WrapByPrefixWidths(dc, Paragraph(), 40 * i));
  }
  State.SetItemsProcessed(State.iterations() * WrapWidthCount * WrapWords);
  State.SetLabel(cold ? "cold" : "warm");
}

BENCHMARK(BM_LabelsUncached)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsCacheCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsCacheWarm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapParagraph)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

BENCHMARK_MAIN();
