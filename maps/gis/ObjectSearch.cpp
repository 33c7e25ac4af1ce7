// The object search thread.
#include "maps/gis/ObjectSearch.h"

#include <algorithm>
#include <chrono>

#include "maps/generators/GeneratorTasks.h"
#include "maps/gis/GisTopology.h"

namespace varnik {

// Runs one search on its own thread: Collect fills the result with UIDs from the source layer,
// Merge may replace them with one united shape in the temporary layer, and the end handler then
// runs through the pool's Synchronize. The layers and the result are held by reference and must
// outlive the object. FWorkDone marks the result as ready, FExited that the end step is over too.
TEGISObjectSearch::TEGISObjectSearch(const TGisVectorLayer& ASource, TTSQLayerSourceType ASourceType, bool AMerge,
                                     TGisVectorLayer& ATemporaryLayer, TThreadResultObj& AResult,
                                     std::string ACondition, TEndEvent AOnEnd)
    : FSource(ASource),
      FSourceType(ASourceType),
      FMerge(AMerge),
      FTemporaryLayer(ATemporaryLayer),
      FResult(AResult),
      FCondition(std::move(ACondition)),
      FOnEnd(std::move(AOnEnd)) {
  // The pool's main thread is the host's: made here at the latest, before the thread asks it.
  GeneratorTaskPool();
  // Started last, when the fields Work reads are set.
  FThread = std::jthread([this](std::stop_token stop) { Work(std::move(stop)); });
}

TEGISObjectSearch::~TEGISObjectSearch() {
  FOnEnd = nullptr;
  FThread.request_stop();
  TGeneratorTaskPool& pool = GeneratorTaskPool();
  // The thread's end step waits for the main thread: run its calls until the thread is gone.
  while (!FExited.load(std::memory_order_acquire)) {
    if (pool.IsMainThread()) pool.ProcessMainThreadCalls();
    std::unique_lock lock(FMutex);
    // The wait is short because a call queued for the main thread does not signal this condition;
    // each round looks for one again.
    FDoneChanged.wait_for(lock, std::chrono::milliseconds(1));
  }
  FThread.join();
}

bool TEGISObjectSearch::WorkDone() const {
  std::lock_guard lock(FMutex);
  return FWorkDone;
}

// Returns before the end handler has run, so the main thread can wait here without blocking the
// call that needs it.
void TEGISObjectSearch::WaitForWork() {
  std::unique_lock lock(FMutex);
  FDoneChanged.wait(lock, [this] { return FWorkDone; });
}

void TEGISObjectSearch::Work(std::stop_token AStop) {
  try {
    Collect(AStop);
    if (FMerge && !AStop.stop_requested()) Merge();
  } catch (...) {
    // A failed search finds what it found so far; its end still runs.
  }
  {
    std::lock_guard lock(FMutex);
    FWorkDone = true;
  }
  FDoneChanged.notify_all();
  // A throwing handler must not skip FExited, or the destructor would loop forever.
  try {
    GeneratorTaskPool().Synchronize([this] {
      if (FOnEnd) FOnEnd(*this);
    });
  } catch (...) {
  }
  FExited.store(true, std::memory_order_release);
  FDoneChanged.notify_all();
}

void TEGISObjectSearch::Collect(const std::stop_token& AStop) {
  FResult.ResultUIDs.clear();
  FResult.HasGeneratedResult = false;
  switch (FSourceType) {
    case lst_activeSelection:
      FResult.ResultUIDs = FSource.SelectedUIDs();
      break;
    case lst_Condition:
      // A condition OGR refuses finds nothing.
      if (!FSource.UIDsMatching(FCondition, FResult.ResultUIDs, [&] { return AStop.stop_requested(); }))
        FResult.ResultUIDs.clear();
      break;
    case lst_allObjects:
      FResult.ResultUIDs = FSource.UIDs();
      break;
  }
}

void TEGISObjectSearch::Merge() {
  // A single shape needs no union, so its source UID stays the result.
  if (FResult.ResultUIDs.size() < 2) return;
  std::vector<std::int64_t> uids = FResult.ResultUIDs;
  // Sorting a copy makes the union's order independent of the order of selection.
  std::sort(uids.begin(), uids.end());
  std::vector<TGisShape> shapes;
  shapes.reserve(uids.size());
  for (std::int64_t uid : uids)
    if (auto feature = FSource.GetShape(uid)) shapes.push_back(std::move(feature->Shape));
  FTemporaryLayer.DeleteAllShapes();
  // Emptied before the union, so a failed one leaves no result instead of the source UIDs.
  FResult.ResultUIDs.clear();
  const std::optional<TGisShape> merged = GisUnionOf(shapes);
  if (!merged) return;
  const std::int64_t uid = FTemporaryLayer.AddShape(*merged, {});
  if (uid < 0) return;
  FResult.ResultUIDs.push_back(uid);
  // Tells the reader that the UID belongs to the temporary layer, not the source.
  FResult.HasGeneratedResult = true;
}

}  // namespace varnik
