// Writing and loading class streams: a collection of many small objects, a wide-and-deep
// tree, and the pass-through placeholder over the same data. Reports MB/s and the ratio to a
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/PassThrough.h"
#include "core/model/Varnik.h"

namespace varnik {
namespace {

class TBenchItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    // The default of -1 is set only where InitProperty returns true.
    if (InitProperty<TG_PropertyInt32>(2)) SetPVInt32(2, -1);
    InitProperty<TG_PropertyReal>(3);
    InitProperty<TG_PropertyByte>(4);
  }
};
VARNIK_CLASS_DEFINE(TBenchItem, TG_Varnik, "TBenchItem")

class TBenchCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    LoadClassCollection(TBenchItem::StaticVarnikClass());
  }
};
VARNIK_CLASS_DEFINE(TBenchCollection, TG_Varnik, "TBenchCollection")

// A binary tree node: children under idents 2 and 3 when the data holds them.
class TBenchNode : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // AddChildren writes to the same idents: 1 and 4 hold values, 2 and 3 hold children.
    InitProperty<TG_PropertyInt32>(1);
    InitProperty<TG_PropertyString>(4);
    // The check ends the recursion at the leaves of the data: made without it, each child would
    // ask for two more in its turn.
    if (LoaderHasClass(2)) InitVarnikClass<TBenchNode>(2);
    if (LoaderHasClass(3)) InitVarnikClass<TBenchNode>(3);
  }
};
VARNIK_CLASS_DEFINE(TBenchNode, TG_Varnik, "TBenchNode")

constexpr std::uint16_t kCollectionID = 63000;
constexpr std::uint16_t kItemID = 63001;
constexpr std::uint16_t kNodeID = 63002;
// The placeholder has no C++ type here, so BM_ReadCollectionAsPlaceholder creates it by this
// number.
constexpr std::uint16_t kPlaceholderID = 63003;

void RegisterBenchClasses() {
  // The benchmarks each call this first; the static lets the registrations run once however often
  // that happens.
  static const bool done = [] {
    RegisterVarnikClass<TBenchItem>(kItemID);
    RegisterVarnikClass<TBenchCollection>(kCollectionID);
    RegisterVarnikClass<TBenchNode>(kNodeID);
    RegisterPlaceholderClass(kPlaceholderID, "TBenchPlaceholder");
    return true;
  }();
  (void)done;
}

// The values depend on i alone, so each run builds the same content. Entry 3 gets SortID 4,
// "Eintrag 3", 3, 1.5 and false. The names grow with the index, so the text does not scale exactly
// with the count.
std::unique_ptr<TBenchCollection> MakeCollection(std::int64_t count) {
  auto collection = TG_Varnik::CreateRoot<TBenchCollection>();
  collection->SetPVString(1, "Sammlung");
  for (std::int64_t i = 0; i < count; ++i) {
    auto* item = collection->InsertItem(TG_Varnik::CreateWithParent<TBenchItem>(collection.get()));
    item->SortID = static_cast<std::int32_t>(i + 1);
    item->SetPVString(1, "Eintrag " + std::to_string(i));
    item->SetPVInt32(2, static_cast<std::int32_t>(i));
    item->SetPVReal(3, static_cast<double>(i) * 0.5);
    item->SetPVBoolean(4, i % 2 == 0);
  }
  return collection;
}

// Recurses down to depth 0 and stores in each node the levels left below it: the root gets depth,
// a leaf 0. Depth 2 gives 1 + 2 + 4 = 7 nodes.
void AddChildren(TBenchNode& node, int depth) {
  node.SetPVInt32(1, depth);
  node.SetPVString(4, "Knoten");
  if (depth == 0) return;
  for (const std::int32_t ident : {2, 3}) {
    auto child = TG_Varnik::CreateWithParent<TBenchNode>(&node);
    // The child's subtree is built before the move, after which child is empty.
    AddChildren(*child, depth - 1);
    node.SetObject(ident, std::move(child));
  }
}

// Bytes per second of a memcpy of that many bytes, the best of several rounds: the ceiling
// the stream's figures are held against.
double MemcpyBytesPerSecond(std::int64_t size) {
  // An empty stream counts as one byte; with 0 the rate would be 0 and the caller would divide by
  // it.
  const auto count = static_cast<std::size_t>(std::max<std::int64_t>(size, 1));
  std::vector<char> source(count, 'x');
  std::vector<char> target(count);
  double best = 0;
  for (int round = 0; round < 5; ++round) {
    // Several copies per clock reading make a round long against the clock's resolution: 1 MB
    // copied 20 times in 2 ms gives 10 GB/s.
    const int copies = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
      std::memcpy(target.data(), source.data(), count);
      // These two calls keep the compiler from dropping repeated copies whose result nobody reads.
      benchmark::DoNotOptimize(target.data());
      benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::max(best, static_cast<double>(count) * copies / elapsed.count());
  }
  return best;
}

// CPU time of the calling thread: on a busy machine the wall clock measures the neighbours.
double ThreadSeconds() {
  // The clock advances only while this thread runs, so the callers use the difference of two
  // readings on one thread. 2 s and 500,000,000 ns give 2.5.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// MB/s over the loop's CPU time and the ratio to a memcpy of one stream's bytes.
void ReportThroughput(benchmark::State& state, double seconds, std::int64_t totalBytes,
                      std::int64_t streamSize) {
  state.SetBytesProcessed(totalBytes);
  const double bytesPerSecond = static_cast<double>(totalBytes) / seconds;
  // A MB is 10^6 bytes here, and totalBytes covers all passes while streamSize is one stream: 500
  // MB in 2 s gives 250 MB/s, against a memcpy of 10 GB/s a ratio of 0.025.
  state.counters["MB/s"] = bytesPerSecond / 1e6;
  // The memcpy rounds run only now, after the caller has taken its seconds, so they do not count.
  state.counters["memcpy_ratio"] = bytesPerSecond / MemcpyBytesPerSecond(streamSize);
}

// The position is not set back here; the reading benchmarks do that before each load.
TVarnikStream Saved(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream;
}

void BM_WriteCollection(benchmark::State& state) {
  RegisterBenchClasses();
  auto collection = MakeCollection(state.range(0));
  std::int64_t bytes = 0;
  std::int64_t size = 0;
  const double start = ThreadSeconds();
  for (auto _ : state) {
    // A new stream in each pass, so the cost of filling an empty one is part of the figure.
    TVarnikStream stream;
    collection->SaveVarnikClassToStream(stream);
    bytes += stream.Size();
    size = stream.Size();
    benchmark::DoNotOptimize(stream.Data());
  }
  ReportThroughput(state, ThreadSeconds() - start, bytes, size);
}
BENCHMARK(BM_WriteCollection)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReadCollection(benchmark::State& state) {
  RegisterBenchClasses();
  // The source collection is a temporary, freed at the end of this statement and before the clock
  // starts.
  TVarnikStream stream = Saved(*MakeCollection(state.range(0)));
  // One target serves all passes, so from the second pass on the load meets an object that is
  // already filled; BM_ReadCollectionIntoNew measures the other case.
  auto target = TG_Varnik::CreateRoot<TBenchCollection>();
  const double start = ThreadSeconds();
  for (auto _ : state) {
    stream.SetPosition(0);
    target->LoadVarnikClassFromStream(stream);
    benchmark::DoNotOptimize(target->Count());
  }
  ReportThroughput(state, ThreadSeconds() - start,
                   static_cast<std::int64_t>(state.iterations()) * stream.Size(),
                   stream.Size());
}
BENCHMARK(BM_ReadCollection)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Each pass loads into a new object, as a request loads a layout; the previous one is freed
// outside the timed part. The memory the free gives back is what the next load is handed.
void BM_ReadCollectionIntoNew(benchmark::State& state) {
  RegisterBenchClasses();
  TVarnikStream stream = Saved(*MakeCollection(state.range(0)));
  std::unique_ptr<TBenchCollection> target;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    target.reset();
    stream.SetPosition(0);
    state.ResumeTiming();
    // PauseTiming stops only the library's clock, so the thread's CPU time is summed separately
    // around the timed part. Making the root object counts, freeing the old one does not.
    const double start = ThreadSeconds();
    target = TG_Varnik::CreateRoot<TBenchCollection>();
    target->LoadVarnikClassFromStream(stream);
    benchmark::DoNotOptimize(target->Count());
    seconds += ThreadSeconds() - start;
  }
  ReportThroughput(state, seconds, static_cast<std::int64_t>(state.iterations()) * stream.Size(),
                   stream.Size());
}
BENCHMARK(BM_ReadCollectionIntoNew)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReadCollectionAsPlaceholder(benchmark::State& state) {
  RegisterBenchClasses();
  TVarnikStream stream = Saved(*MakeCollection(state.range(0)));
  // The stream holds a TBenchCollection but the target is the placeholder class, so the result can
  // be set against BM_ReadCollection at 100,000 items.
  auto target = CreateRootByClassID(kPlaceholderID);
  const double start = ThreadSeconds();
  for (auto _ : state) {
    stream.SetPosition(0);
    target->LoadVarnikClassFromStream(stream);
    benchmark::DoNotOptimize(target->Count());
  }
  ReportThroughput(state, ThreadSeconds() - start,
                   static_cast<std::int64_t>(state.iterations()) * stream.Size(),
                   stream.Size());
}
BENCHMARK(BM_ReadCollectionAsPlaceholder)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A binary tree of the given depth (2^(depth+1) - 1 nodes).
void BM_WriteTree(benchmark::State& state) {
  RegisterBenchClasses();
  auto root = TG_Varnik::CreateRoot<TBenchNode>();
  AddChildren(*root, static_cast<int>(state.range(0)));
  std::int64_t bytes = 0;
  for (auto _ : state) {
    TVarnikStream stream;
    root->SaveVarnikClassToStream(stream);
    bytes += stream.Size();
  }
  state.SetBytesProcessed(bytes);
}
// Depth 12 makes 8,191 nodes, depth 16 makes 131,071.
BENCHMARK(BM_WriteTree)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ReadTree(benchmark::State& state) {
  RegisterBenchClasses();
  auto root = TG_Varnik::CreateRoot<TBenchNode>();
  AddChildren(*root, static_cast<int>(state.range(0)));
  TVarnikStream stream = Saved(*root);
  auto target = TG_Varnik::CreateRoot<TBenchNode>();
  for (auto _ : state) {
    stream.SetPosition(0);
    target->LoadVarnikClassFromStream(stream);
    benchmark::DoNotOptimize(target->Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * stream.Size());
}
BENCHMARK(BM_ReadTree)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

// A chain as deep as a stream may nest.
void BM_ReadDeepChain(benchmark::State& state) {
  RegisterBenchClasses();
  auto root = TG_Varnik::CreateRoot<TBenchNode>();
  TBenchNode* node = root.get();
  // The root is already level 1, so the loop adds kMaxLoadedDepth - 1 children: with a limit of 4
  // it would add 3, for a chain of 4 nodes.
  for (int depth = 1; depth < kMaxLoadedDepth; ++depth) {
    auto child = TG_Varnik::CreateWithParent<TBenchNode>(node);
    // The plain pointer is taken before the move empties child; the next pass hangs its node below
    // it.
    TBenchNode* next = child.get();
    node->SetObject(2, std::move(child));
    node = next;
  }
  TVarnikStream stream = Saved(*root);
  auto target = TG_Varnik::CreateRoot<TBenchNode>();
  for (auto _ : state) {
    stream.SetPosition(0);
    target->LoadVarnikClassFromStream(stream);
    benchmark::DoNotOptimize(target->Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * stream.Size());
}
BENCHMARK(BM_ReadDeepChain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
