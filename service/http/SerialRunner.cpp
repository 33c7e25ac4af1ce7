// The queue of the requests waiting for the global request lock. Every thread that lets the lock
// go looks at the queue afterwards: a task queued while the lock was held is run by the holder or
// its thread is woken, never left waiting.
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
      RunQueued();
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
    next->Done.store(true, std::memory_order_release);
    next->Wake.release();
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
    // A short holder (a copy under the lock) is waited for without sleeping.
    if (!TryLockBriefly(FLock)) FLock.lock();
  } catch (...) {
    --FRunner.FDirectWaiting;
    throw;
  }
  --FRunner.FDirectWaiting;
}

void TSerialRunner::TDirectLock::Unlock() {
  FLock.unlock();
  FRunner.LockReleased();
}

TSerialRunner::TDirectLock::~TDirectLock() {
  if (FLock.owns_lock()) FLock.unlock();
  FRunner.LockReleased();
}

}  // namespace varnik
