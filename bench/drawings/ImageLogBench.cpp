// The layer column's image log as a request draws it: a 60 m log of 20 test JPEGs of 2000 x 8000
// pixels (200 header rows each) at 1:100 beside a layer column as master. The first drawing of
// page 1 composes the page image and the header and draws them (`BM_FirstDrawing`); a second one
// draws from the cache (`BM_CachedDrawing`); beside them a flat loop stretches the page's decoded
// images into strips of the same sizes with the device's stretch (`BM_FlatStretch`). Targets: the
// first drawing at most 1.5 times the flat stretch, the cached one at most a tenth of the first.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchLogFrame.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "core/util/MathFunctions.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/PictureLog.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/PictureLogTestSupport.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

constexpr std::int32_t kImages = 20, kImageWidth = 2000, kImageHeight = 8000, kHeaderRows = 200;
constexpr double kLogLength = 60, kImageLength = kLogLength / kImages;
// Four distinct JPEGs, each shown by five items (their decoded pixels shared): 256 MB of pixels
// instead of 1.3 GB on a machine the benchmark shares.
constexpr std::int32_t kDistinctImages = 4;

void RegisterOnce() {
  static const bool done = [] {
    RegisterLogBenchClasses();
    return true;
  }();
  (void)done;
}

// One image piece of the page: its source rows and columns and the size it is stretched to.
struct TPiece {
  const TSJPGImage* Image = nullptr;
  TRect32 Source{};
  std::int32_t Width = 0, Height = 0;
};

// A master layer column over 60 layers of 1 m and the image log beside it, in a frame at 1:100.
class TBenchImageLog {
 public:
  TBenchImageLog() : FLog(static_cast<std::int64_t>(kLogLength), 100, 300, 1200, 2600) {
    Master = FLog.Master;
    ImageLog = FLog.Frame->AddChild<TGClass_DrawLog>();
    ImageLog->SetElementPosition(1500, 300, 300, 2600);
    ImageLog->LogParams()->LogDataSource()->SetDataSource(">DOC");
    ImageLog->LogParams()->LogBoreholeDocuments()->LogBoreholeDocumentsHeader()->SetDrawHeader(true);
    AddImages();
  }

  bool Calculate() {
    Master->CreateElementPictures();
    TMeasuringContext dc;
    Master->CalcDraw(&dc);
    ImageLog->CalcDraw(&dc);
    return Master->CalcOK && ImageLog->CalcOK;
  }
  // Page 1 drawn into a raster of the page and played, as an image answer plays it.
  void DrawPage() {
    TRasterContext dc(kPageWidth, kPageHeight);
    ImageLog->DrawToDevice(&dc, nullptr, FLog.World, TGL_DrawOptions{});
    benchmark::DoNotOptimize(dc.Pixel(kPageWidth / 2, kPageHeight / 2));
  }
  void ForgetPages() { ImageLog->FGraphicADCs->ClearPictureLogPages(); }

  // The pieces page 1 is composed of, sized as the composition sizes them.
  std::vector<TPiece> PagePieces() {
    TGClass_LogBoreholeDocuments& documents = *ImageLog->LogParams()->LogBoreholeDocuments();
    TADCSortedPictureLog log;
    for (std::int32_t i = 0; i < ImageLog->FGraphicADCs->ADCList->Count(); ++i)
      log.Insert(ImageLog->FGraphicADCs->ADCList->Item(i));
    const double begin = ImageLog->GetPageBeg(1), end = ImageLog->GetPageEnd(1);
    TBitmap page;
    log.PreparePageImage(page, documents, begin, end);
    std::vector<TPiece> pieces;
    double start = begin;
    while (TGClass_DocumentItem* item = log.FindPicture(start, end)) {
      const TADCPicLogInfo& info = *item->ADC_PicLogInfo();
      const double rows = (kImageHeight - info.PixTop) / (info.DepthBottom - info.DepthTop);
      const std::int32_t s1 = RoundHalfEvenInt32(info.PixTop + rows * (info.OverFrom - info.DepthTop));
      const std::int32_t s2 = RoundHalfEvenInt32(s1 + rows * (info.OverTo - info.OverFrom));
      TRect32 target{};
      documents.FitVertical(*item, page.Height(), begin, end, target);
      documents.FitHorizontal(page.Width(), kImageWidth, double(s2 - s1) / kImageWidth, target);
      pieces.push_back({ItemRasterPicture(*item), {0, s1, kImageWidth, s2}, target.right - target.left,
                        target.bottom - target.top});
    }
    return pieces;
  }

 private:
  void AddImages() {
    const std::uint32_t colours[kDistinctImages] = {kBandRed, kBandGreen, kBandBlue, kBandYellow};
    std::vector<std::shared_ptr<const TBitmap>> decoded;
    for (const std::uint32_t colour : colours) {
      const auto picture = BandedJpeg(kImageWidth, {{kHeaderRows, kBandWhite}, {3900, colour}, {3900, kBandWhite}}, 85);
      decoded.push_back(picture->Picture.Pixels());
    }
    for (std::int32_t i = 0; i < kImages; ++i) {
      auto picture = std::make_unique<TDocumentRasterPicture>();
      picture->Picture.BitmapToImage(*decoded[i % kDistinctImages]);
      TGClass_DocumentItem& item = AddLogImage(*ImageLog->FGraphicADCs->ADCList, i * kImageLength,
                                               (i + 1) * kImageLength, std::move(picture));
      item.ADC_PicLogInfo()->PixHeaderBottom = kHeaderRows;
      item.ADC_PicLogInfo()->PixTop = kHeaderRows;
    }
  }

  TBenchLogFrame<TColumnFrame> FLog;

 public:
  TGClass_DrawLog* Master = nullptr;
  TGClass_DrawLog* ImageLog = nullptr;
};

// The log built and calculated once for all benchmarks: building decodes the JPEGs.
TBenchImageLog* CalculatedLog(benchmark::State& state) {
  RegisterOnce();
  static std::unique_ptr<TBenchImageLog> log = [] {
    auto built = std::make_unique<TBenchImageLog>();
    if (!built->Calculate()) built.reset();
    return built;
  }();
  if (!log) state.SkipWithError("the image log did not calculate");
  return log.get();
}

void BM_FirstDrawing(benchmark::State& state) {
  TBenchImageLog* log = CalculatedLog(state);
  if (log == nullptr) return;
  MeasureSkippingOnError(state, 1, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      log->ForgetPages();
      state.ResumeTiming();
      log->DrawPage();
    }
  });
}

void BM_CachedDrawing(benchmark::State& state) {
  TBenchImageLog* log = CalculatedLog(state);
  if (log == nullptr) return;
  MeasureSkippingOnError(state, 1, [&] {
    log->DrawPage();
    for (auto _ : state) log->DrawPage();
  });
}

void BM_FlatStretch(benchmark::State& state) {
  TBenchImageLog* log = CalculatedLog(state);
  if (log == nullptr) return;
  const std::vector<TPiece> pieces = log->PagePieces();
  state.counters["pieces"] = static_cast<double>(pieces.size());
  for (auto _ : state) {
    for (const TPiece& piece : pieces) {
      TBitmap strip(piece.Width, piece.Height);
      StretchBlt(strip, {0, 0, piece.Width, piece.Height}, *piece.Image->Pixels(), piece.Source, HALFTONE, SRCCOPY);
      benchmark::DoNotOptimize(strip.Data());
    }
  }
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  for (const auto& [name, bench] : {std::pair{"BM_FirstDrawing", &BM_FirstDrawing},
                                    std::pair{"BM_CachedDrawing", &BM_CachedDrawing},
                                    std::pair{"BM_FlatStretch", &BM_FlatStretch}})
    benchmark::RegisterBenchmark(name, bench)->Unit(benchmark::kMillisecond)->UseRealTime();
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const double first = times.MedianRealTime("BM_FirstDrawing"), cached = times.MedianRealTime("BM_CachedDrawing"),
                 flat = times.MedianRealTime("BM_FlatStretch");
    std::printf("\n");
    PrintBenchRatio("first drawing of page 1 / flat stretch of its images", first, flat, 1.5);
    PrintBenchRatio("drawing from the cache / first drawing", cached, first, 0.1);
    std::printf("ms per page: first %.1f, from the cache %.1f, flat stretch %.1f\n", first, cached, flat);
  });
}
