// Measuring texts: 100,000 labels of 5 to 30 characters in three faces through the device's own
// call and through the metrics cache, cold and warm; and a 2,000-word text (and half and twice
// that, for the wrap's growth) wrapped at 20 widths by a font's multi-line text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchParagraph.h"
#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/FontMetricsCache.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/StyleClasses.h"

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

// The style classes and the pen-style palette a font's multi-line text needs, once.
void ProvideFontClassesOnce() {
  static const bool done = [] {
    ProvideCoreClasses();
    ProvideStyleClasses();
    RegisterVarnikClasses();
    CreatePenStylePalette();
    return true;
  }();
  (void)done;
}

// A paragraph of Words words wrapped at 20 widths by the font's multi-line text, measuring only
// (CalcOnly). Cold empties the metrics cache before each pass.
void BM_WrapParagraph(benchmark::State& State) {
  ProvideFontClassesOnce();
  const bool cold = State.range(0) != 0;
  const int words = static_cast<int>(State.range(1));
  const std::string text = BenchParagraph(words);
  const std::unique_ptr<TGClass_Font> font = TG_Varnik::CreateRoot<TGClass_Font>();
  font->SetFontName("Arial");
  const TWO_System world = TWO_System::CreatePage(1000, 1000);
  TMeasuringContext dc;
  const TSelectedFont selection = font->SelectFont(&world, dc, false, false);
  for (auto _ : State) {
    if (cold) ClearFontMetricsCache();
    for (int i = 1; i <= WrapWidthCount; ++i) {
      TRect32 rect{0, 0, 40 * i, 0};
      benchmark::DoNotOptimize(font->DrawMultiLineText(dc, world, text, rect, true, -1));
    }
  }
  State.SetItemsProcessed(State.iterations() * WrapWidthCount * words);
  State.SetLabel(cold ? "cold" : "warm");
}

BENCHMARK(BM_LabelsUncached)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsCacheCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsCacheWarm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapParagraph)
    ->ArgsProduct({{1, 0}, {WrapWords / 2, WrapWords, WrapWords * 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
