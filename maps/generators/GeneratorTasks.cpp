// The generators' thread pool and the main-thread queue. One mutex guards the queue and the
// tasks' end flags, so a main thread that waits for either cannot miss a wake-up.
#include "maps/generators/GeneratorTasks.h"

#include <algorithm>

namespace varnik {

// Runs work on pool threads and passes calls back to the main thread. Start counts a task and
// queues it, a worker takes it and runs it, and TaskEnded takes it off the count again.
// Synchronize queues one of these records and blocks its thread until the main thread, in
// ProcessMainThreadCalls or WaitOnMainThread, has run it and set Done. The work queue has a mutex
// of its own, which is not held together with the main one.
struct TGeneratorTaskPool::TMainCall {
  std::function<void()> Function;
  bool Done = false;
  std::exception_ptr Error;
};

// ---- Task ----

TGeneratorTask::TGeneratorTask(TGeneratorTaskPool& APool, TWork AWork) : FPool(APool), FWork(std::move(AWork)) {}

void TGeneratorTask::Start() {
  {
    std::lock_guard lock(FPool.FMainMutex);
    if (FStarted || Status() != TGeneratorTaskStatus::Created) return;
    FStarted = true;
    // Counted before queueing, because a worker may finish the task and lower the count before
    // Enqueue returns.
    ++FPool.FRunningTasks;
  }
  FPool.Enqueue(shared_from_this());
}

void TGeneratorTask::Cancel() {
  std::lock_guard lock(FPool.FMainMutex);
  if (FFinished) return;
  // Running work is not interrupted; it has to look at the token itself and return.
  FToken.Cancel();
  FStatus.store(TGeneratorTaskStatus::Cancelled, std::memory_order_release);
  // A task never started ends here; a queued one ends when a worker takes it.
  if (!FStarted) {
    FFinished = true;
    FPool.FMainWake.notify_all();
  }
}

bool TGeneratorTask::Finished() const {
  std::lock_guard lock(FPool.FMainMutex);
  return FFinished;
}

void TGeneratorTask::Wait() {
  {
    std::lock_guard lock(FPool.FMainMutex);
    if (!FStarted || FFinished) return;
  }
  FPool.WaitOnMainThread([this] { return FFinished; });
}

std::exception_ptr TGeneratorTask::Error() const {
  std::lock_guard lock(FPool.FMainMutex);
  return FError;
}

void TGeneratorTask::Synchronize(const std::function<void()>& AFunction) { FPool.Synchronize(AFunction); }

void TGeneratorTask::Run() {
  std::exception_ptr error;
  TGeneratorTaskStatus expected = TGeneratorTaskStatus::Created;
  // A task cancelled while queued never runs its work.
  if (FStatus.compare_exchange_strong(expected, TGeneratorTaskStatus::Running, std::memory_order_acq_rel)) {
    try {
      FWork(*this);
    } catch (...) {
      error = std::current_exception();
    }
  }
  {
    std::lock_guard lock(FPool.FMainMutex);
    FError = error;
    expected = TGeneratorTaskStatus::Running;
    // Cancel set its status already; only a work that was not cancelled completes or faults.
    FStatus.compare_exchange_strong(expected, error ? TGeneratorTaskStatus::Faulted : TGeneratorTaskStatus::Completed,
                                    std::memory_order_acq_rel);
    FFinished = true;
  }
  FPool.TaskEnded(*this);
}

// ---- Pool ----

TGeneratorTaskPool::TGeneratorTaskPool(std::uint32_t AWorkers) : FMainThread(std::this_thread::get_id()) {
  // hardware_concurrency may report 0, so the minimum applies: 0 gives 2 workers, 8 gives 8.
  const std::uint32_t count = AWorkers > 0 ? AWorkers : std::max(2u, std::thread::hardware_concurrency());
  FWorkers.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) FWorkers.emplace_back([this] { WorkerLoop(); });
}

TGeneratorTaskPool::~TGeneratorTaskPool() {
  std::deque<TGeneratorTaskRef> queued;
  {
    std::lock_guard lock(FWorkMutex);
    FStopping = true;
    queued.swap(FWork);
  }
  FWorkReady.notify_all();
  for (const TGeneratorTaskRef& task : queued) {
    task->Cancel();
    task->Run();  // ends it as cancelled without running the work
  }
  // Has to come before the joins: a running work may be blocked in Synchronize, and only this wait
  // runs its call.
  WaitOnMainThread([this] { return FRunningTasks == 0; });
  for (std::thread& worker : FWorkers) worker.join();
}

TGeneratorTaskRef TGeneratorTaskPool::Create(TGeneratorTask::TWork AWork) {
  return std::make_shared<TGeneratorTask>(*this, std::move(AWork));
}

TGeneratorTaskRef TGeneratorTaskPool::Run(TGeneratorTask::TWork AWork) {
  TGeneratorTaskRef task = Create(std::move(AWork));
  task->Start();
  return task;
}

void TGeneratorTaskPool::Enqueue(TGeneratorTaskRef ATask) {
  {
    std::lock_guard lock(FWorkMutex);
    if (!FStopping) {
      FWork.push_back(std::move(ATask));
      ATask = nullptr;
    }
  }
  // Still set only if the pool is stopping; the task is then ended here as cancelled, so nobody
  // waits for it forever.
  if (ATask) {
    ATask->Cancel();
    ATask->Run();
    return;
  }
  FWorkReady.notify_one();
}

void TGeneratorTaskPool::WorkerLoop() {
  for (;;) {
    TGeneratorTaskRef task;
    {
      std::unique_lock lock(FWorkMutex);
      FWorkReady.wait(lock, [this] { return FStopping || !FWork.empty(); });
      // Reached with an empty queue only when stopping, so queued tasks are taken before a worker
      // leaves.
      if (FWork.empty()) return;
      task = std::move(FWork.front());
      FWork.pop_front();
    }
    task->Run();
  }
}

void TGeneratorTaskPool::TaskEnded(TGeneratorTask&) {
  std::lock_guard lock(FMainMutex);
  --FRunningTasks;
  FMainWake.notify_all();
}

void TGeneratorTaskPool::Synchronize(const std::function<void()>& AFunction) {
  // The main thread runs the call directly, since queueing it and waiting would block the one
  // thread that could run it.
  if (IsMainThread()) {
    AFunction();
    return;
  }
  auto call = std::make_shared<TMainCall>();
  call->Function = AFunction;
  {
    std::unique_lock lock(FMainMutex);
    FMainCalls.push_back(call);
    FMainWake.notify_all();
    FMainWake.wait(lock, [&] { return call->Done; });
  }
  // An exception from the main-thread call surfaces in the work that asked for it.
  if (call->Error) std::rethrow_exception(call->Error);
}

std::size_t TGeneratorTaskPool::ProcessMainThreadCalls() {
  std::size_t count = 0;
  std::unique_lock lock(FMainMutex);
  while (!FMainCalls.empty()) {
    std::shared_ptr<TMainCall> call = std::move(FMainCalls.front());
    FMainCalls.pop_front();
    // The call runs unlocked because it may itself use Cancel or Finished, which take this mutex.
    lock.unlock();
    try {
      call->Function();
    } catch (...) {
      call->Error = std::current_exception();
    }
    lock.lock();
    call->Done = true;
    FMainWake.notify_all();
    ++count;
  }
  return count;
}

// ADone is called with FMainMutex held, so it must read fields such as FFinished directly;
// Finished() would lock the mutex a second time. Off the main thread this only waits and runs no
// calls.
void TGeneratorTaskPool::WaitOnMainThread(const std::function<bool()>& ADone) {
  const bool main = IsMainThread();
  std::unique_lock lock(FMainMutex);
  for (;;) {
    if (ADone()) return;
    if (main && !FMainCalls.empty()) {
      lock.unlock();
      ProcessMainThreadCalls();
      lock.lock();
      continue;
    }
    FMainWake.wait(lock);
  }
}

TGeneratorTaskPool& GeneratorTaskPool() {
  // Built on the first call, and the constructor records the calling thread as the main thread, so
  // that first call has to come from there.
  static TGeneratorTaskPool pool;
  return pool;
}

}  // namespace varnik
