// A test seam's hook that holds every call until the gate opens, counting the calls held at once
// and those held on threads of the idle scheduling policy: the tests of bounded work beside the
// global lock (password checks, picture encoders).
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class THookGate {
 public:
  explicit THookGate(TRegisteredValue<std::function<void()>>& AHook) : FHook(AHook) {
    FHook.Replace([this] {
      const bool idle = ::sched_getscheduler(0) == SCHED_IDLE;
      std::unique_lock lock(FLock);
      if (idle) ++FInsideIdle;
      FMost = std::max(FMost, ++FInside);
      FChanged.notify_all();
      FChanged.wait(lock, [this] { return FOpen; });
      --FInside;
      if (idle) --FInsideIdle;
    });
  }
  ~THookGate() {
    Open();
    FHook.Reset();
  }
  THookGate(const THookGate&) = delete;
  THookGate& operator=(const THookGate&) = delete;

  // False when fewer calls were held within the (generous) limit: a failure, never a hang.
  bool WaitForHeld(int ACount) {
    std::unique_lock lock(FLock);
    return FChanged.wait_for(lock, std::chrono::seconds(60), [&] { return FInside >= ACount; });
  }
  void Open() {
    const std::lock_guard lock(FLock);
    FOpen = true;
    FChanged.notify_all();
  }
  int Most() {
    const std::lock_guard lock(FLock);
    return FMost;
  }
  // The calls held now that run at the idle scheduling policy.
  int InsideIdle() {
    const std::lock_guard lock(FLock);
    return FInsideIdle;
  }

 private:
  TRegisteredValue<std::function<void()>>& FHook;
  std::mutex FLock;
  std::condition_variable FChanged;
  int FInside = 0;
  int FMost = 0;
  int FInsideIdle = 0;
  bool FOpen = false;
};

}  // namespace varnik
