// The queue of the requests waiting for the global request lock. Every thread that lets the lock
// go looks at the queue afterwards: a task queued while the lock was held is run by the holder or
// its thread is woken, never left waiting.
//
// The information page holds the lock for about a microsecond, and a client that drives several
// connections sends its requests in bursts, so a handful of them meet at the lock at once. A
// thread that slept on the lock each time would cost two system calls and the wake-up of a core
// per request, more than its work under the lock, and the lock would wait for the woken thread:
// a thread that takes the lock directly waits without sleeping while the lock goes on from holder
// to holder, and sleeps only when one holder keeps it (a long request).
#include "service/http/SerialRunner.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <semaphore>

#include "service/BriefLock.h"

namespace varnik {

namespace {
constexpr std::size_t kBatchSize = 1024;
// Waiting without sleeping ends when the lock stays with one holder this long, or after the
// longest wait: a thread that other threads keep overtaking sleeps in the lock's own queue.
constexpr auto kStandingStill = kBriefLockSpinTime;
constexpr auto kLongestWait = std::chrono::microseconds(100);
}  // namespace

// Shared by the waiting thread and the queue: whichever lets go last frees it, so the holder may
// still signal a task whose thread has already seen it done and returned.
struct TSerialRunner::TTask {
  const std::function<void()>* Body = nullptr;
  std::exception_ptr Error;  // written before Done
  std::atomic<bool> Done = false;
  // Released when the task has run and whenever the lock was let go while it stood first: the
  // waiting thread then looks again. Releases may pile up; each wake-up checks Done.
  std::counting_semaphore<1 << 20> Wake{0};
};

void TSerialRunner::Run(const std::function<void()>& ATask) {
  auto task = std::make_shared<TTask>();
  task->Body = &ATask;
  {
    const std::lock_guard lock(FQueueLock);
    FQueue.push_back(task);
  }
  while (!task->Done.load(std::memory_order_acquire)) {
    if (FLock.try_lock()) {
      Taken();
      RunQueued();
      LettingGo();
      FLock.unlock();
      LockReleased();
      if (task->Done.load(std::memory_order_acquire)) break;
    }
    // Timed: a holder of the lock that never tells the queue (a reload of the core) must not
    // leave the task waiting after it is gone.
    static_cast<void>(task->Wake.try_acquire_for(std::chrono::milliseconds(10)));
  }
  if (task->Error) std::rethrow_exception(task->Error);
}

void TSerialRunner::RunQueued() {
  for (std::size_t count = 0; count < kBatchSize && FDirectWaiting.load() == 0; ++count) {
    std::shared_ptr<TTask> next;
    {
      const std::lock_guard lock(FQueueLock);
      if (FQueue.empty()) return;
      next = std::move(FQueue.front());
      FQueue.pop_front();
    }
    try {
      (*next->Body)();
    } catch (...) {
      next->Error = std::current_exception();
    }
    FTakenCount.fetch_add(1, std::memory_order_relaxed);
    next->Done.store(true, std::memory_order_release);
    next->Wake.release();
  }
}

void TSerialRunner::Taken() {
  FHeld.store(true, std::memory_order_relaxed);
  FTakenCount.fetch_add(1, std::memory_order_relaxed);
}

bool TSerialRunner::TryLockWhileMoving(std::unique_lock<std::mutex>& ALock) {
  if (ALock.try_lock()) return true;
  const auto start = std::chrono::steady_clock::now();
  auto still = start + kStandingStill;
  std::uint64_t seen = FTakenCount.load(std::memory_order_relaxed);
  for (;;) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    // Read first: a try on a held lock would take its cache line from the holder.
    if (!FHeld.load(std::memory_order_relaxed) && ALock.try_lock()) return true;
    const auto now = std::chrono::steady_clock::now();
    const std::uint64_t taken = FTakenCount.load(std::memory_order_relaxed);
    if (taken != seen) {
      seen = taken;
      still = now + kStandingStill;
    }
    if (now >= still || now - start >= kLongestWait) return false;
  }
}

void TSerialRunner::LockReleased() {
  const std::lock_guard lock(FQueueLock);
  if (!FQueue.empty()) FQueue.front()->Wake.release();
}

TSerialRunner::TDirectLock::TDirectLock(TSerialRunner& ARunner) : FRunner(ARunner), FLock(ARunner.FLock, std::defer_lock) {
  Relock();
}

void TSerialRunner::TDirectLock::Relock() {
  // The holder running the queue sees the waiter and stops after its current task.
  ++FRunner.FDirectWaiting;
  try {
    if (!FRunner.TryLockWhileMoving(FLock)) FLock.lock();
  } catch (...) {
    --FRunner.FDirectWaiting;
    throw;
  }
  --FRunner.FDirectWaiting;
  FRunner.Taken();
}

void TSerialRunner::TDirectLock::Unlock() {
  FRunner.LettingGo();
  FLock.unlock();
  FRunner.LockReleased();
}

TSerialRunner::TDirectLock::~TDirectLock() {
  if (FLock.owns_lock()) {
    FRunner.LettingGo();
    FLock.unlock();
  }
  FRunner.LockReleased();
}

}  // namespace varnik
