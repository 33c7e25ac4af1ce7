// Element drawing on a page: 10,000 and 100,000 area elements of a graphic (brush-style fills of
// six styles, half of them transparent, with outlines) drawn by the graphic's collection into a
// display list (`BM_ElementDraw/<n>`), beside the same pens, brushes and rectangles recorded
// straight on a recording context (`BM_StraightRecord/<n>`). Targets: the elements at most 1.5
// times the straight recording at 10,000, and 100,000 elements at most 11 times 10,000. The
// ratios are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/BenchSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementDrawingTestSupport.h"

namespace varnik {
namespace {

constexpr std::int64_t kCounts[] = {10'000, 100'000};
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr TColorRef kWhite = 0xFFFFFF;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideElementTestClasses,
                           &RegisterElementDrawingTestClasses>();
  if (PenStylePalette() == nullptr) CreatePenStylePalette();
  if (BrushStylePalette() == nullptr) CreateBrushStylePalette();
}

// Element i: a 100-unit square on a grid over the page, brush style 2 to 7 in a colour of its
// own, every other one transparent; the outline one unit wide.
struct TElementLook {
  TRect32 Rect;
  std::int32_t BrushStyle;
  TColorRef SignColor;
  bool Transparent;
};

TElementLook LookOf(std::int64_t i) {
  const auto n = static_cast<std::int32_t>(i % 400);
  const std::int32_t x = (n % 20) * 100, y = (n / 20) * 140;
  return {{x, y, x + 100, y + 100}, 2 + static_cast<std::int32_t>(i % 6), static_cast<TColorRef>((i * 2654435761u) & 0xFFFFFF),
          i % 2 == 0};
}

std::unique_ptr<TDrawingGraphic> PageOf(std::int64_t Elements) {
  auto page = std::make_unique<TDrawingGraphic>();
  for (std::int64_t i = 0; i < Elements; ++i) {
    const TElementLook look = LookOf(i);
    TDrawnArea* element = page->Add(look.Rect.left, look.Rect.top, 100, 100);
    SetBrushFill(*element, look.BrushStyle, kWhite, look.SignColor, look.Transparent, 1, look.SignColor);
  }
  return page;
}

void BM_ElementDraw(benchmark::State& state, std::int64_t elements) {
  RegisterOnce();
  const std::unique_ptr<TDrawingGraphic> page = PageOf(elements);
  const TWO_System world = TWO_System::CreatePage(kPageWidth, kPageHeight);
  const TGL_DrawOptions options = TDrawingGraphic::Pass();
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, elements, [&] {
    for (auto _ : state) {
      TRecordingContext dc(kPageWidth, kPageHeight);
      page->Graphic->GraphicObjects()->DrawAll(dc, nullptr, world, options);
      primitives = dc.Finish()->Primitives().size();
    }
  });
  state.counters["primitives"] = static_cast<double>(primitives);
}

// What each element records, made as the element makes it: the outline's pen, the style brush
// with its colours, the background mode, one rectangle, everything put back afterwards.
void BM_StraightRecord(benchmark::State& state, std::int64_t elements) {
  RegisterOnce();
  const TWO_System world = TWO_System::CreatePage(kPageWidth, kPageHeight);
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  line->SetStyle(1);
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, elements, [&] {
    for (auto _ : state) {
      TRecordingContext dc(kPageWidth, kPageHeight);
      for (std::int64_t i = 0; i < elements; ++i) {
        const TElementLook look = LookOf(i);
        line->SetColor(look.SignColor);
        const TSavedDeviceState saved(&dc);
        const TPenSelection pen(dc, line->CreatePen(world));
        const TStyleBrushSelection brush(dc, look.BrushStyle, kWhite, look.SignColor);
        if (look.Transparent) dc.SetBkMode(TRANSPARENT);
        world.Rectangle(dc, look.Rect);
      }
      primitives = dc.Finish()->Primitives().size();
    }
  });
  state.counters["primitives"] = static_cast<double>(primitives);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_ElementDraw", BM_ElementDraw, kCounts);
  RegisterForCounts("BM_StraightRecord", BM_StraightRecord, kCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const char* name, int count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    PrintBenchRatio("elements / straight recording (10,000 elements)", time("BM_ElementDraw", 10000),
               time("BM_StraightRecord", 10000), 1.5);
    PrintBenchRatio("100,000 elements / 10,000", time("BM_ElementDraw", 100000), time("BM_ElementDraw", 10000), 11);
    std::printf("%-58s %6.0f\n", "elements per second (10,000 elements)", 10000 / (time("BM_ElementDraw", 10000) / 1000));
  });
}
