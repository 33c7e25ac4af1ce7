// Rendering a graphic's page as an image request answers it: an A4 page of 5,000 elements (4,000
// filled and outlined areas, 1,000 texts drawn through the font primitives) and of 50,000, through
// GetImageData as PNG at 1000 and 3000 pixels, JPEG, EMF, and PDF of 1 and 10 pages
// (`BM_ImageData/<output>/<n>`). Beside them the same primitives recorded straight on a recording
// context, played by the raster player and encoded as PNG (`BM_StraightPng/<n>`), and the PNG's
// steps one by one: recalculation, recording, playback, encoding (`BM_Step/<step>/<n>`).
// Targets: the PNG at 1000 pixels at most 1.5 times the straight one at 5,000 elements, and
// 50,000 elements at most 11 times 5,000. The ratios and the steps' milliseconds are printed
// after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

constexpr std::int64_t kCounts[] = {5'000, 50'000};
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr TColorRef kBlack = 0x000000;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideElementTestClasses, &RegisterRenderingTestClasses>();
  if (PenStylePalette() == nullptr) CreatePenStylePalette();
  if (BrushStylePalette() == nullptr) CreateBrushStylePalette();
}

// Element i: every fifth a text of 3 mm, the others 80-unit squares in a colour of their own with
// a black outline, on a grid over the page.
struct TElementLook {
  bool IsText;
  TRect32 Rect;
  TColorRef Color;
  std::string Text;
};

TElementLook LookOf(std::int64_t i) {
  const auto n = static_cast<std::int32_t>(i % 500);
  const std::int32_t x = (n % 20) * 100 + 10, y = (n / 20) * 115 + 10;
  const auto color = static_cast<TColorRef>((i * 2654435761u) & 0xFFFFFF);
  if (i % 5 == 4) return {true, {x, y, x + 300, y + 30}, kBlack, "B" + std::to_string(i % 997) + " 12.5 m"};
  return {false, {x, y, x + 80, y + 80}, color, {}};
}

std::unique_ptr<TRenderingGraphic> PageOf(std::int64_t Elements, std::int32_t Pages = 1) {
  auto page = std::make_unique<TRenderingGraphic>(kPageWidth, kPageHeight);
  for (std::int64_t i = 0; i < Elements; ++i) {
    const TElementLook look = LookOf(i);
    if (look.IsText) {
      page->Text(look.Rect.left, look.Rect.top, 30, look.Text);
      continue;
    }
    TPagedArea* area = page->Add<TPagedArea>(look.Rect.left, look.Rect.top, 80, 80);
    SetBrushFill(*area, kSolidBrushStyle, look.Color, look.Color, false, 1, kBlack);
    area->Pages = Pages;
  }
  page->Graphic->CalcAllDraw();
  return page;
}

// Built once per element count and page count: a 50,000-element page takes a while to make.
TRenderingGraphic& CachedPage(std::int64_t Elements, std::int32_t Pages) {
  static std::map<std::pair<std::int64_t, std::int32_t>, std::unique_ptr<TRenderingGraphic>> pages;
  std::unique_ptr<TRenderingGraphic>& page = pages[{Elements, Pages}];
  if (!page) page = PageOf(Elements, Pages);
  return *page;
}

struct TOutput {
  const char* Name;
  std::int32_t ImageType;
  std::int32_t Resolution;
  std::int32_t Pages;
};
constexpr TOutput kOutputs[] = {{"Png1000", 11, 1000, 1}, {"Png3000", 11, 3000, 1}, {"Jpeg1000", 2, 1000, 1},
                                {"Emf1000", 21, 1000, 1}, {"Pdf1", 41, 1000, 1},    {"Pdf10", 41, 1000, 10}};

void BM_ImageData(benchmark::State& state, TOutput Output, std::int64_t Elements) {
  RegisterOnce();
  TRenderingGraphic& page = CachedPage(Elements, Output.Pages);
  std::size_t bytes = 0;
  MeasureSkippingOnError(state, Elements, [&] {
    for (auto _ : state) {
      TImageDataAnswer answer;
      page.Graphic->GetImageData("", Output.ImageType, Output.Resolution, 75, 1, answer);
      bytes = answer.Bytes.size();
    }
  });
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The world of a 707 x 1000 picture of the page, as the bitmap has it.
TWO_System PictureWorld(std::int32_t W, std::int32_t H) {
  return TWO_System(0, kPageHeight, kPageWidth, 0, 0, H, W, 0, true, Center);
}

// What the elements record, made as they make it: the outline's pen, the style brush, one
// rectangle, everything put back afterwards; a text in its font.
TDisplayListPtr RecordStraight(std::int64_t Elements, std::int32_t W, std::int32_t H) {
  const TWO_System world = PictureWorld(W, H);
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  line->SetStyle(1);
  line->SetColor(kBlack);
  TRecordingContext dc(W, H);
  for (std::int64_t i = 0; i < Elements; ++i) {
    const TElementLook look = LookOf(i);
    const TSavedDeviceState saved(&dc);
    if (look.IsText) {
      const std::int32_t height = world.ConWY(look.Rect.bottom) - world.ConWY(look.Rect.top);
      const TFontSelection font(dc, CreateFont({"Liberation Sans", -std::max(height, 1), 0, 400, false, false, false, 1}));
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextAlign(0);
      TextOut(dc, world.ConWX(look.Rect.left), world.ConWY(look.Rect.top), look.Text);
      continue;
    }
    const TPenSelection pen(dc, line->CreatePen(world));
    const TStyleBrushSelection brush(dc, kSolidBrushStyle, look.Color, look.Color);
    world.Rectangle(dc, look.Rect);
  }
  return dc.Finish();
}

void BM_StraightPng(benchmark::State& state, std::int64_t elements) {
  RegisterOnce();
  std::size_t bytes = 0;
  MeasureSkippingOnError(state, elements, [&] {
    for (auto _ : state) {
      const TDisplayListPtr list = RecordStraight(elements, 707, 1000);
      TRasterPlayer player(707, 1000);
      list->Play(player);
      bytes = EncodePng(player.Image(), 3367).size();
    }
  });
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The PNG at 1000 pixels step by step, each step on what the one before made.
enum class TStep { Recalculation, Recording, Playback, Encoding };

void BM_Step(benchmark::State& state, TStep Step, std::int64_t Elements) {
  RegisterOnce();
  TGClass_Graphic& graphic = *CachedPage(Elements, 1).Graphic;
  const TWO_System world = PictureWorld(707, 1000);
  TGL_DrawOptions options;
  InitDrawOptions(graphic.ActLayer(), options);
  options.OutDest = GLDT_Printer;
  options.DrawGroup = false;
  options.ClipRect = graphic.GetFullPageRect();
  const auto record = [&] {
    TRecordingContext dc(707, 1000);
    graphic.GraphicObjects()->DrawAll(dc, nullptr, world, options);
    return dc.Finish();
  };
  MeasureSkippingOnError(state, Elements, [&] {
    const TDisplayListPtr list = record();
    const TBitmap bitmap = PlayBitmap(*list, kBitmapCodeRgb24);
    for (auto _ : state) {
      switch (Step) {
        case TStep::Recalculation: graphic.CalcAllDraw(); break;
        case TStep::Recording: benchmark::DoNotOptimize(record()); break;
        case TStep::Playback: benchmark::DoNotOptimize(PlayBitmap(*list, kBitmapCodeRgb24)); break;
        case TStep::Encoding: benchmark::DoNotOptimize(EncodePng(bitmap, 3367)); break;
      }
    }
  });
}

constexpr std::pair<const char*, TStep> kSteps[] = {{"Recalculation", TStep::Recalculation},
                                                      {"Recording", TStep::Recording},
                                                      {"Playback", TStep::Playback},
                                                      {"Encoding", TStep::Encoding}};

std::string Named(const std::string& AName, std::int64_t Count) { return AName + "/" + std::to_string(Count); }

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  for (const std::int64_t count : kCounts) {
    for (const TOutput& output : kOutputs) {
      // The large page only where its ratio is asked for.
      if (count != kCounts[0] && std::string(output.Name) != "Png1000") continue;
      benchmark::RegisterBenchmark(Named(std::string("BM_ImageData/") + output.Name, count).c_str(), BM_ImageData,
                                   output, count)
          ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, step] : kSteps)
      benchmark::RegisterBenchmark(Named(std::string("BM_Step/") + name, count).c_str(), BM_Step, step, count)
          ->Unit(benchmark::kMillisecond);
  }
  RegisterForCounts("BM_StraightPng", BM_StraightPng, {kCounts, 1});
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const std::string& name, std::int64_t count) {
      return times.MedianRealTime(Named(name, count));
    };
    std::printf("\n");
    PrintBenchRatio("PNG at 1000 / straight (5,000 elements)", time("BM_ImageData/Png1000", 5000),
                    time("BM_StraightPng", 5000), 1.5);
    PrintBenchRatio("50,000 elements / 5,000 (PNG at 1000)", time("BM_ImageData/Png1000", 50000),
                    time("BM_ImageData/Png1000", 5000), 11);
    for (const std::int64_t count : kCounts) {
      std::printf("ms per page, %lld elements:", static_cast<long long>(count));
      for (const auto& [name, step] : kSteps) std::printf(" %s %.1f", name, time(std::string("BM_Step/") + name, count));
      std::printf("\n");
    }
  });
}
