// Runs the executed requests one at a time under the global request lock. The thread that holds
// the lock runs the requests queued behind it as well, so the lock goes from one request to the
// next without a sleeping thread having to wake up in between.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/util/RequestLock.h"

namespace varnik {

class TSerialRunner {
 public:
  explicit TSerialRunner(std::mutex& ALock) : FLock(ALock) {}
  TSerialRunner(const TSerialRunner&) = delete;
  TSerialRunner& operator=(const TSerialRunner&) = delete;

  // Runs ATask under the lock, here or on the thread that holds it, in queue order; returns
  // when it has run and raises what it raised. ATask must not let the lock go meanwhile.
  void Run(const std::function<void()>& ATask);
  // To be called by whoever took the lock directly, each time after letting it go: the first
  // queued task's thread tries to take it. (Without the call it tries again within ten
  // milliseconds.)
  void LockReleased();

  // The lock taken directly, for a request that holds it briefly (a copy) or lets it go while
  // it runs (a login, a drawing); the queue is told whenever it is let go.
  class TDirectLock final : public IRequestLock {
   public:
    explicit TDirectLock(TSerialRunner& ARunner);
    ~TDirectLock() override;
    TDirectLock(const TDirectLock&) = delete;
    TDirectLock& operator=(const TDirectLock&) = delete;
    std::unique_lock<std::mutex>& Lock() { return FLock; }
    // Lets the lock go and tells the queue; Relock takes it again ahead of the queue's next batch.
    void Unlock() override;
    void Relock() override;
    bool Held() const override { return FLock.owns_lock(); }

   private:
    TSerialRunner& FRunner;
    std::unique_lock<std::mutex> FLock;
  };

 private:
  struct TTask;
  // With the lock held: runs queued tasks until none is left, a thread waits to take the lock
  // directly, or a long batch is done (a holder that does not say it waits must get its turn).
  void RunQueued();
  // Tries the lock without sleeping while it goes from holder to holder; false when it stays
  // with one holder for a while.
  bool TryLockWhileMoving(std::unique_lock<std::mutex>& ALock);
  // Marks the lock taken (or about to be let go) by a thread of this runner.
  void Taken();
  void LettingGo() { FHeld.store(false, std::memory_order_relaxed); }

  std::mutex& FLock;
  std::atomic<int> FDirectWaiting = 0;
  // A hint for the threads that wait without sleeping: whether a thread of this runner holds the
  // lock (a holder past the runner, a reload of the core, shows as free: trying costs nothing
  // then), and how often it has been taken.
  std::atomic<bool> FHeld = false;
  std::atomic<std::uint64_t> FTakenCount = 0;
  std::mutex FQueueLock;
  std::deque<std::shared_ptr<TTask>> FQueue;
};

}  // namespace varnik
