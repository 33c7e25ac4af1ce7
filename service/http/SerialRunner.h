// Runs the executed requests one at a time under the global request lock. The thread that holds
// the lock runs the requests queued behind it as well, so the lock goes from one request to the
// next without a sleeping thread having to wake up in between.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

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

  // The lock taken directly, for a request that lets it go while it runs (a login); the queue
  // is told whenever it is let go.
  class TDirectLock {
   public:
    explicit TDirectLock(TSerialRunner& ARunner) : FRunner(ARunner), FLock(ARunner.FLock) {}
    ~TDirectLock();
    TDirectLock(const TDirectLock&) = delete;
    TDirectLock& operator=(const TDirectLock&) = delete;
    std::unique_lock<std::mutex>& Lock() { return FLock; }
    // Lets the lock go and tells the queue.
    void Unlock();

   private:
    TSerialRunner& FRunner;
    std::unique_lock<std::mutex> FLock;
  };

 private:
  struct TTask;
  // With the lock held: runs queued tasks, at most a batch, so that a thread that takes the
  // lock directly is not kept waiting for ever.
  void RunQueued();

  std::mutex& FLock;
  std::mutex FQueueLock;
  std::deque<TTask*> FQueue;
};

}  // namespace varnik
