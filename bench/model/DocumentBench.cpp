// Documents shown by many elements: a 64 MiB stored document expanded once and handed to 20
// items. Reports the expansion in bytes per second and the memory the 20 items add.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "core/util/ClassStream.h"
#include "core/util/UserDesktop.h"
#include "model/documents/DocumentItem.h"

namespace varnik {
namespace {

constexpr std::int64_t kDocumentSize = std::int64_t{64} << 20;
constexpr int kItems = 20;

// Text-like content that deflates as documents do, not as all zeros would.
std::vector<std::uint8_t> MakeDocument() {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kDocumentSize);
  std::uint32_t state = 12345;
  while (static_cast<std::int64_t>(bytes.size()) < kDocumentSize) {
    const std::string line = "Depth " + std::to_string(state % 5000) + " m: sand, gravel " +
                             std::to_string((state >> 8) % 97) + "%\n";
    bytes.insert(bytes.end(), line.begin(), line.end());
    state = state * 1664525u + 1013904223u;
  }
  bytes.resize(kDocumentSize);
  return bytes;
}

void BM_ExpandAndShare(benchmark::State& state) {
  auto stored = TG_Varnik::Create<TGClass_DocumentItem>();
  stored->SetADC_NAME("Report");
  stored->SetADC_TYPE("txt");
  stored->SetADC_DATABytes(MakeDocument());
  stored->ZipData();
  const TDocumentBytes archive = stored->SharedADC_DATA();

  double growth = 0;
  for (auto _ : state) {
    const std::uint64_t before = MemoryUsed();
    auto item = TG_Varnik::Create<TGClass_DocumentItem>();
    item->SetADC_DATA(archive);
    item->SetDataCompressed(true);
    item->UnZip(true);
    std::vector<std::unique_ptr<TGClass_DocumentItem>> shown;
    for (int i = 0; i < kItems; ++i) {
      shown.push_back(TG_Varnik::Create<TGClass_DocumentItem>());
      shown.back()->CopyADC_DATA(*item);
    }
    benchmark::DoNotOptimize(shown.back()->ADC_DATA());
    growth = static_cast<double>(MemoryUsed() - before) / (1 << 20);
  }
  state.SetBytesProcessed(state.iterations() * kDocumentSize);
  state.counters["MemoryGrowthMiB"] = growth;
}
BENCHMARK(BM_ExpandAndShare)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
