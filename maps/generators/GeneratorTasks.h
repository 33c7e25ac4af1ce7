// The generators' thread pool: tasks with a status and a cancel token, and the synchronous call
// from a task into the host's main thread. Every wait of the main thread runs the queue of such
// calls, so a task that calls Synchronize while the host waits for it cannot deadlock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace varnik {

class TGeneratorTaskPool;

enum class TGeneratorTaskStatus : std::uint8_t { Created, Running, Completed, Cancelled, Faulted };

// Asked by a task's work between its steps.
class TGeneratorCancelToken {
 public:
  bool IsCancellationRequested() const { return FCancelled.load(std::memory_order_acquire); }
  void Cancel() { FCancelled.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> FCancelled{false};
};

class TGeneratorTask : public std::enable_shared_from_this<TGeneratorTask> {
 public:
  using TWork = std::function<void(TGeneratorTask& Task)>;

  TGeneratorTask(TGeneratorTaskPool& APool, TWork AWork);
  TGeneratorTask(const TGeneratorTask&) = delete;
  TGeneratorTask& operator=(const TGeneratorTask&) = delete;

  TGeneratorTaskStatus Status() const { return FStatus.load(std::memory_order_acquire); }
  // Queues the work; a task started before or cancelled changes nothing.
  void Start();
  // Sets the status Cancelled and the token at once (a running work ends when it next asks);
  // a finished task keeps its status.
  void Cancel();
  const TGeneratorCancelToken& Token() const { return FToken; }
  bool IsCancelled() const { return FToken.IsCancellationRequested(); }
  // True once the work has ended (or a task cancelled before it ran); the status is final then.
  bool Finished() const;
  // Waits on the main thread for the end, running the main-thread queue meanwhile; from another
  // thread it only waits. A task never started answers at once.
  void Wait();
  // The exception of a faulted work; null otherwise.
  std::exception_ptr Error() const;
  // Synchronize of the task's pool.
  void Synchronize(const std::function<void()>& AFunction);

 private:
  friend class TGeneratorTaskPool;
  void Run();

  TGeneratorTaskPool& FPool;
  TWork FWork;
  std::atomic<TGeneratorTaskStatus> FStatus{TGeneratorTaskStatus::Created};
  TGeneratorCancelToken FToken;
  bool FStarted = false;    // guarded by the pool's main lock
  bool FFinished = false;   // guarded by the pool's main lock
  std::exception_ptr FError;  // written before FFinished
};

using TGeneratorTaskRef = std::shared_ptr<TGeneratorTask>;

class TGeneratorTaskPool {
 public:
  // max(2, hardware threads) workers unless AWorkers is given. The constructing thread is the
  // main thread.
  explicit TGeneratorTaskPool(std::uint32_t AWorkers = 0);
  // Cancels what has not started, waits for the running tasks (running the main-thread queue)
  // and joins the workers.
  ~TGeneratorTaskPool();
  TGeneratorTaskPool(const TGeneratorTaskPool&) = delete;
  TGeneratorTaskPool& operator=(const TGeneratorTaskPool&) = delete;

  std::uint32_t WorkerCount() const { return static_cast<std::uint32_t>(FWorkers.size()); }
  bool IsMainThread() const { return std::this_thread::get_id() == FMainThread; }

  TGeneratorTaskRef Create(TGeneratorTask::TWork AWork);
  // Create and Start.
  TGeneratorTaskRef Run(TGeneratorTask::TWork AWork);

  // From a worker: queues AFunction for the main thread and waits until it ran; its exception
  // passes to the caller. On the main thread it runs at once. Never call it while holding a
  // viewer's lock: a main thread waiting for that lock runs no queue.
  void Synchronize(const std::function<void()>& AFunction);
  // Runs the queued main-thread calls; the number run.
  std::size_t ProcessMainThreadCalls();

 private:
  friend class TGeneratorTask;
  struct TMainCall;

  void Enqueue(TGeneratorTaskRef ATask);
  void WorkerLoop();
  void TaskEnded(TGeneratorTask& ATask);
  // Runs the main-thread queue until Done() holds; Done is asked under FMainMutex.
  void WaitOnMainThread(const std::function<bool()>& ADone);

  std::thread::id FMainThread;
  std::vector<std::thread> FWorkers;

  std::mutex FWorkMutex;
  std::condition_variable FWorkReady;
  std::deque<TGeneratorTaskRef> FWork;
  bool FStopping = false;

  // Guards the main-thread queue and the tasks' end flags; FMainWake wakes every waiter when
  // either changes.
  std::mutex FMainMutex;
  std::condition_variable FMainWake;
  std::deque<std::shared_ptr<TMainCall>> FMainCalls;
  std::size_t FRunningTasks = 0;
};

// The pool the generators use, made on first use by the thread that asks first (the host's).
TGeneratorTaskPool& GeneratorTaskPool();

}  // namespace varnik
