// Layer fill rectangles as log columns and legends draw them: a 2000-unit square onto 1000 x 1000
// pixels (20 x 20 cells) as vector signs, as a pattern bitmap and as a cell-based sign of lines
// cut at its edge, against a plain hatch fill; recorded, and recorded then played onto a raster.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "core/model/ClassIdTable.h"
#include "core/util/SignRecords.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {
namespace {

// Times how long DrawFill takes to fill a recording device context for each TFillKind: BM_Record
// stops at the finished display list, BM_RecordAndPlay goes on to pixels. Both make a fresh
// context in every iteration, so building it and calling Finish count towards the measured time.
// Every kind goes through Library(), whose static setup registers the classes, builds the palettes
// and loads the signs once per process, before anything is drawn.
constexpr std::int32_t kPixels = 1000;

// Sand (main), silt (sub) and a cell-based sign of lines.
const std::vector<std::string> kSignTable = {
    "[Sand#1] [TYP1A]", "Rectangle=-3,-3,3,3", "Line=-5,0,5,0",
    "[Silt#2] [TYP1A]", "Line=-4,-2,4,2",
    "[Lines#3] [TYP3A]", "Line=0,0,100,100", "Line=0,50,100,50", "Line=50,0,50,100",
};

struct TBenchSetup {
  // The order matters: the class providers run before the registration, and the palettes and the
  // sign library are created only after it.
  TBenchSetup() {
    ProvideStyleClasses();
    ProvideSignClasses();
    RegisterVarnikClasses();
    CreatePenStylePalette();
    CreateBrushStylePalette();
    Library = TG_Varnik::CreateRoot<TGClass_SignLib>();
    std::int32_t line = 0;
    Library->CreateFromASCII(kSignTable, "", 0, line);
  }
  std::unique_ptr<TGClass_SignLib> Library;
};

// The setup is built on the first call; later calls return the same library, which lives until the
// process ends.
const TGClass_SignLib& Library() {
  static const TBenchSetup setup;
  return *setup.Library;
}

TLayerSign LayerOf(std::int32_t Main, std::int32_t Sub) {
  TLayerSign sign;
  sign.MainSigns[0] = TCodeSignRef{Main, 1, 0xC0E0FF, 0x204080, 0, 0};
  sign.MainSignsC = 1;
  // A Sub of 0 means no sub sign: SubSignsC then keeps its default. LayerOf(1, 2) gives sand with
  // silt, LayerOf(3, 0) the lines alone.
  if (Sub != 0) {
    sign.SubSigns[0] = TCodeSignRef{Sub, 20, 0xFFFFFF, 0x000000, 0, 0};
    sign.SubSignsC = 1;
  }
  return sign;
}

enum class TFillKind { Vectors, Bitmap, CutLines, Hatch };

void DrawFill(TDeviceContext& DC, TFillKind Kind) {
  // 2000 units map to 1000 pixels, so one unit is half a pixel and a cell of 100 units is 50
  // pixels wide.
  const TWO_System world(0, 0, 2000, 2000, 0, 0, kPixels, kPixels, false, UnFit);
  switch (Kind) {
    case TFillKind::Vectors:
    case TFillKind::Bitmap:
      DINFillRect(&DC, nullptr, world, 0, "", Kind == TFillKind::Bitmap, {0, 0, 2000, 2000}, &Library(),
                  LayerOf(1, 2), 1, nullptr, nullptr, true, false, false, dlogst_merge, 100);
      break;
    case TFillKind::CutLines:
      // 2050 units are 20.5 cells, so the last column and row are cut in half; a multiple of 100
      // would cut nothing.
      DINFillRect(&DC, nullptr, world, 0, "", false, {0, 0, 2050, 2050}, &Library(), LayerOf(3, 0), 1, nullptr,
                  nullptr, true, false, false, dlogst_merge, 100);
      break;
    case TFillKind::Hatch: {
      // The result is dropped because only the setup matters here: with a filter that runs Hatch
      // alone, no other call would have built the palette.
      Library();  // the brush palette
      TColorRef oldBack = 0, oldText = 0;
      const TBrush brush = CreateStyleBrush(DC, 3, 0xFFFFFF, 0x204080, oldBack, oldText);
      // Declared after the brush and so destroyed before it: the selection ends while the brush
      // still exists.
      const TBrushSelection selected(DC, brush);
      // The null pen draws no outline, so only the hatched area is measured.
      const TPenSelection pen(DC, StockPen(NULL_PEN));
      const std::vector<TPoint32> outline{{0, 0}, {kPixels, 0}, {kPixels, kPixels}, {0, kPixels}, {0, 0}};
      DC.Polygon(outline);
      ReleaseStyleBrush(DC, oldBack, oldText);
      break;
    }
  }
}

void BM_Record(benchmark::State& state, TFillKind Kind) {
  std::size_t primitives = 0;
  for (auto _ : state) {
    TRecordingContext dc(kPixels, kPixels);
    DrawFill(dc, Kind);
    const TDisplayListPtr list = dc.Finish();
    // Overwritten in each iteration; the counter reports the last list's size.
    primitives = list->Primitives().size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["primitives"] = static_cast<double>(primitives);
}

void BM_RecordAndPlay(benchmark::State& state, TFillKind Kind) {
  for (auto _ : state) {
    TRecordingContext dc(kPixels, kPixels);
    DrawFill(dc, Kind);
    TRasterPlayer player(kPixels, kPixels);
    dc.Finish()->Play(player);
    // Reading one pixel from the middle gives the optimizer a result it must keep.
    benchmark::DoNotOptimize(player.Pixel(500, 500));
  }
}

// The second argument becomes the name's suffix, as in BM_Record/Vectors, which a benchmark filter
// can select.
BENCHMARK_CAPTURE(BM_Record, Vectors, TFillKind::Vectors)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Record, Bitmap, TFillKind::Bitmap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Record, CutLines, TFillKind::CutLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Record, Hatch, TFillKind::Hatch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordAndPlay, Vectors, TFillKind::Vectors)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordAndPlay, Bitmap, TFillKind::Bitmap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordAndPlay, CutLines, TFillKind::CutLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordAndPlay, Hatch, TFillKind::Hatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
