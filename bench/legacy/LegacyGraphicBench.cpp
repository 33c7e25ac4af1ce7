// Reading an older layout (a legacy graphic of version 0.18) into its legacy objects, and reading
// and converting it into the current graphic, at 5,000 and 50,000 members: rectangles, lines and
// texts in their wrappers, with one layer column and one data-sequence column in groups among
// them. The work must grow linearly with the members; no converted layout is kept between loads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchLegacyBytes.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "charts/ChartClasses.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyGraphicConversion.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

// The layout in the stored form of 0.18 (ints 32-bit); records of no interest to the timing are
// zero bytes of their stored size (a zero is a valid value of every element, an empty text, an
// absent object).
using TBytes = TBenchLegacyBytes;

constexpr std::uint8_t kMinor = 18;
// Stored sizes at 0.18.
constexpr std::size_t kReal = 6;
constexpr std::size_t kFont = 5 * 4 + 8 + 2;  // LOGFONT fields and an empty face name
constexpr std::size_t kBaseLine = 2 + 4 + 2 + 4;
constexpr std::size_t kBaseFill = 9 + 1 + 25 + 2 + 2 + 4 + 2 + 4;
constexpr std::size_t kDinColRecord = 196;
constexpr std::size_t kSondiRecord = 368;

// The element kinds the conversion goes by.
constexpr std::uint8_t kGroupKind = 20, kRectangleWrapperKind = 21, kTextWrapperKind = 24, kLineWrapperKind = 25;
constexpr std::uint8_t kRectangleKind = 5, kTextKind = 9, kLineKind = 10, kLayerColumnKind = 14, kDataSequenceKind = 35;

void BaseRectangle(TBytes& b, std::int64_t i, std::uint8_t kind) {
  const auto x = static_cast<std::uint32_t>(i % 2000);
  b.U8(kind).U32(x).U32(x + 10).Zeros(2 * kReal).U16(0);  // Ident, XPos, YPos, RXPos, RYPos, ObjAngle
  b.U32(x).U32(0).U32(x + 100).U32(50).U8(0).U16(0).U8(1).Zeros(4);  // GroupRect, Selecte, Style, Layer
  b.U32(100).U32(50).Zeros(2 * kReal).U16(1).U16(1);  // XWide, YWide, RXWide, RYWide, MinXWide, MinYWide
}

// A wrapper of its code and kind holding the member.
void Wrapper(TBytes& b, std::uint16_t code, std::uint8_t kind, std::int64_t i, const std::string& member) {
  b.U16(code);
  BaseRectangle(b, i, kind);
  b.U8(0).U32(1).U32(1).U16(3030).U32(1);  // WantSel, OriMinXWide, OriMinYWide, one member
  b.FBytes += member;
}

std::string Member(std::int64_t i) {
  TBytes m;
  switch (i % 3) {
    case 0:
      BaseRectangle(m.U16(3012), i, kRectangleKind);
      m.Zeros(kBaseFill);
      break;
    case 1:
      BaseRectangle(m.U16(3015), i, kLineKind);
      m.Zeros(kBaseLine).U16(0);  // no attributes
      break;
    default:
      BaseRectangle(m.U16(3018), i, kTextKind);
      m.Text("Text " + std::to_string(i)).Zeros(kFont).U32(0).U16(0).U8(0).U32(0).U8(0).Zeros(kBaseLine).Zeros(4);
  }
  return m.FBytes;
}

// A log-column element of its code: the column fields and its record as zeros.
std::string Column(std::uint16_t code, std::uint8_t kind, std::int64_t i, std::size_t recordSize) {
  TBytes m;
  BaseRectangle(m.U16(code), i, kind);
  m.U8(1).U32(0).U32(0).U32(100).U32(500).U32(0).Zeros(recordSize);  // FirstPSet, InnRect, GOKBeg
  return m.FBytes;
}

std::string LegacyLayoutFile(std::int64_t members) {
  TBytes b;
  b.U16(3000).Header("Varnik20-CADSHB", 0, kMinor).U8(2).U16(1).U8(1).Zeros(17);
  b.U32(static_cast<std::uint32_t>(members));
  // Columns stand in groups: their own wrappers are no top-level kind.
  Wrapper(b, 3031, kGroupKind, 0, Column(3051, kLayerColumnKind, 0, kDinColRecord));
  Wrapper(b, 3031, kGroupKind, 1, Column(3064, kDataSequenceKind, 1, kSondiRecord));
  static constexpr std::uint16_t kWrappers[] = {3032, 3035, 3037};
  static constexpr std::uint8_t kWrapperKinds[] = {kRectangleWrapperKind, kLineWrapperKind, kTextWrapperKind};
  for (std::int64_t i = 2; i < members; ++i) Wrapper(b, kWrappers[i % 3], kWrapperKinds[i % 3], i, Member(i));
  b.Text("Bench layout").U8(0);
  b.U16(3002).U32(1).U16(3001).U8(1).Text("Base").U32(1).U16(0).U8(0);  // layers
  b.U16(0).U16(0).U16(0).U16(0);  // no projection system, section, site plan, attributes
  return b.FBytes;
}

// The legacy readers and every class a converted layout holds.
void RegisterBenchLegacyClasses() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideObjectClasses,
                           &ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideStyleClasses, &ProvideSignClasses,
                           &ProvideGraphicClasses, &ProvideAxisClasses, &ProvideDrawingClasses, &ProvideChartClasses,
                           &RegisterLegacyStreamClasses>();
}

// Each pass reads the whole layout as the graphic loader does; the previous one is freed outside
// the timed part.
void BM_LegacyLayout(benchmark::State& state, std::int64_t members) {
  RegisterBenchLegacyClasses();
  const std::string bytes = LegacyLayoutFile(members);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<TSObject> layout;
  MeasureSkippingOnError(state, members, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      layout.reset();
      stream.SetPosition(0);
      state.ResumeTiming();
      TSReader reader(stream);
      reader.StreamStringMode = 0;
      layout = reader.Get();
      benchmark::DoNotOptimize(layout.get());
      if (reader.Remaining() != 0) {
        state.SkipWithError("the layout was not read to its end");
        break;
      }
    }
  });
  const auto* graphic = dynamic_cast<const TGL_Coll*>(layout.get());
  if (graphic == nullptr || graphic->Count() != members) state.SkipWithError("the layout lost members");
}

// Each pass reads the layout and converts it into a new graphic, as a load of an older file
// does; the previous graphic is freed outside the timed part.
void BM_LegacyLayoutConverted(benchmark::State& state, std::int64_t members) {
  RegisterBenchLegacyClasses();
  const std::string bytes = LegacyLayoutFile(members);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<TGClass_Graphic> graphic;
  MeasureSkippingOnError(state, members, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      graphic.reset();
      stream.SetPosition(0);
      state.ResumeTiming();
      TSReader reader(stream);
      reader.StreamStringMode = 0;
      const std::unique_ptr<TSObject> legacy = reader.Get();
      const auto* layout = dynamic_cast<const TGL_Coll*>(legacy.get());
      if (layout == nullptr) {
        state.SkipWithError("no legacy layout read");
        break;
      }
      graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
      ConvertLegacyGraphic(*layout, *graphic);
      benchmark::DoNotOptimize(graphic.get());
    }
  });
  if (graphic == nullptr || graphic->GraphicObjects()->Count() != members) state.SkipWithError("the layout lost members");
}

// A warm-up pass first: the first pass of the large count pays the pages of the allocator.
[[maybe_unused]] const bool gRegistered = [] {
  for (const std::int64_t count : {5'000, 50'000}) {
    benchmark::RegisterBenchmark(("BM_LegacyLayout/" + std::to_string(count)).c_str(), BM_LegacyLayout, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(1.0);
    benchmark::RegisterBenchmark(("BM_LegacyLayoutConverted/" + std::to_string(count)).c_str(),
                                 BM_LegacyLayoutConverted, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(1.0);
  }
  return true;
}();

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("a legacy layout read into its legacy objects: 50,000 members / 5,000",
                            reporter.MedianRealTime("BM_LegacyLayout/50000"),
                            reporter.MedianRealTime("BM_LegacyLayout/5000"), 11);
    varnik::PrintBenchRatio("a legacy layout read and converted: 50,000 members / 5,000",
                            reporter.MedianRealTime("BM_LegacyLayoutConverted/50000"),
                            reporter.MedianRealTime("BM_LegacyLayoutConverted/5000"), 11);
  });
}
