// The object search of a topology layer source: a thread that collects the UIDs of one vector
// layer's shapes (the selection, those matching a condition, or all) and, when merging, puts
// the union of several into the caller's temporary layer. Its end reaches the main thread
// through the generators' synchronous call.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "maps/gis/GisLayers.h"

namespace varnik {

// Ordinals are stored formats.
enum TTSQLayerSourceType : std::uint8_t { lst_activeSelection, lst_Condition, lst_allObjects };
enum TMergeMode : std::uint8_t { mm_None, mm_Union };

// The result of a search. The UIDs are the layer's 64-bit shape IDs.
struct TThreadResultObj {
  std::vector<std::int64_t> ResultUIDs;
  // The single result is a merged shape of the temporary layer.
  bool HasGeneratedResult = false;
  std::int32_t ResultCounter() const { return static_cast<std::int32_t>(ResultUIDs.size()); }
};

class TEGISObjectSearch {
 public:
  using TEndEvent = std::function<void(TEGISObjectSearch& Sender)>;

  // Starts at once. The source layer, the temporary layer and the result stay the caller's and
  // must outlive the search; no other thread reads the source layer until the work is done (a
  // layer has one cursor). OnEnd, when set, runs on the main thread after the work.
  TEGISObjectSearch(const TGisVectorLayer& ASource, TTSQLayerSourceType ASourceType, bool AMerge,
                    TGisVectorLayer& ATemporaryLayer, TThreadResultObj& AResult, std::string ACondition,
                    TEndEvent AOnEnd);
  // Asks the work to stop and waits for the thread, running main-thread calls meanwhile (its
  // end step may be waiting for them); OnEnd is not called from here on.
  ~TEGISObjectSearch();
  TEGISObjectSearch(const TEGISObjectSearch&) = delete;
  TEGISObjectSearch& operator=(const TEGISObjectSearch&) = delete;

  // Asks the work to stop between shapes.
  void Terminate() { FThread.request_stop(); }
  // Waits until the work is done (its result written); the end step may still wait for the
  // main thread afterwards.
  void WaitForWork();
  bool WorkDone() const;
  // The thread has left its end step.
  bool Exited() const { return FExited.load(std::memory_order_acquire); }
  // Drops the end notification (main thread only).
  void ClearOnEnd() { FOnEnd = nullptr; }

 private:
  void Work(std::stop_token AStop);
  void Collect(const std::stop_token& AStop);
  void Merge();

  const TGisVectorLayer& FSource;
  TTSQLayerSourceType FSourceType;
  bool FMerge;
  TGisVectorLayer& FTemporaryLayer;
  TThreadResultObj& FResult;
  std::string FCondition;
  TEndEvent FOnEnd;

  mutable std::mutex FMutex;
  std::condition_variable FDoneChanged;
  bool FWorkDone = false;
  std::atomic<bool> FExited{false};
  std::jthread FThread;  // last: started once the members above are made
};

}  // namespace varnik
