// The generators' pool: a task's statuses, cancelling at once, faults, and the synchronous call
// into the main thread while the host waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "maps/generators/GeneratorTasks.h"
#include "maps/gis/GisViewer.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;

// Spins until Condition holds or a generous bound passes.
template <class F>
bool Eventually(F Condition) {
  for (int i = 0; i < 5000; ++i) {
    if (Condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return Condition();
}

TEST(GeneratorTasksTest, APoolHasAtLeastTwoWorkersAndATaskCompletes) {
  TGeneratorTaskPool pool;
  EXPECT_GE(pool.WorkerCount(), 2u);
  std::atomic<int> ran{0};
  TGeneratorTaskRef task = pool.Create([&](TGeneratorTask&) { ++ran; });
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Created);
  task->Wait();  // never started: at once
  task->Start();
  task->Start();  // a second start adds nothing
  task->Wait();
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Completed);
  EXPECT_EQ(ran.load(), 1);
  // On the main thread a synchronous call runs at once.
  bool direct = false;
  pool.Synchronize([&] { direct = true; });
  EXPECT_TRUE(direct);
}

TEST(GeneratorTasksTest, SynchronizeWhileTheHostWaitsCompletesOnTheMainThread) {
  TGeneratorTaskPool pool;
  TVarnik_GisViewerWnd viewer;
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id ranOn;
  TGeneratorTaskRef task = pool.Run([&](TGeneratorTask& self) {
    {
      TGisViewerLock lock(viewer);  // the layers change under the lock ...
      viewer.AddLayer(TGisVectorLayer::CreatePointLayer("ResultGrid", 0, {}));
    }
    // ... and the last steps go to the main thread after it is released.
    self.Synchronize([&] {
      ranOn = std::this_thread::get_id();
      viewer.Update();
    });
  });
  task->Wait();
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Completed);
  EXPECT_EQ(ranOn, main);
  EXPECT_NE(viewer.Get("ResultGrid"), nullptr);
  EXPECT_EQ(viewer.RepaintCount(), 1);
}

TEST(GeneratorTasksTest, TheHostRunsQueuedCallsItself) {
  TGeneratorTaskPool pool;
  std::atomic<bool> called{false};
  TGeneratorTaskRef task = pool.Run([&](TGeneratorTask& self) { self.Synchronize([&] { called = true; }); });
  std::size_t run = 0;
  ASSERT_TRUE(Eventually([&] {
    run += pool.ProcessMainThreadCalls();
    return run == 1;
  }));
  task->Wait();
  EXPECT_TRUE(called);
  EXPECT_EQ(pool.ProcessMainThreadCalls(), 0u);
}

TEST(GeneratorTasksTest, CancelSetsTheStatusAndTheTokenAtOnce) {
  TGeneratorTaskPool pool;
  std::atomic<bool> started{false};
  std::atomic<bool> sawToken{false};
  TGeneratorTaskRef task = pool.Run([&](TGeneratorTask& self) {
    started = true;
    while (!self.IsCancelled()) std::this_thread::sleep_for(1ms);
    sawToken = true;
  });
  ASSERT_TRUE(Eventually([&] { return started.load(); }));
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Running);
  task->Cancel();
  // Before the work has looked at its token.
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Cancelled);
  EXPECT_TRUE(task->Token().IsCancellationRequested());
  task->Wait();
  EXPECT_TRUE(sawToken);
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Cancelled) << "the end keeps the cancelled status";

  // Cancelled before it started: it never runs.
  bool ran = false;
  TGeneratorTaskRef never = pool.Create([&](TGeneratorTask&) { ran = true; });
  never->Cancel();
  never->Start();
  never->Wait();
  EXPECT_TRUE(never->Finished());
  EXPECT_FALSE(ran);
  EXPECT_EQ(never->Status(), TGeneratorTaskStatus::Cancelled);
}

TEST(GeneratorTasksTest, AWorkThatRaisesFaultsAndASynchronizedErrorReachesTheTask) {
  TGeneratorTaskPool pool;
  TGeneratorTaskRef faulted = pool.Run([](TGeneratorTask&) { throw std::runtime_error("grid"); });
  faulted->Wait();
  EXPECT_EQ(faulted->Status(), TGeneratorTaskStatus::Faulted);
  EXPECT_THROW(std::rethrow_exception(faulted->Error()), std::runtime_error);

  bool caught = false;
  TGeneratorTaskRef task = pool.Run([&](TGeneratorTask& self) {
    try {
      self.Synchronize([] { throw std::logic_error("main"); });
    } catch (const std::logic_error&) {
      caught = true;
    }
  });
  task->Wait();
  EXPECT_TRUE(caught);
  EXPECT_EQ(task->Status(), TGeneratorTaskStatus::Completed);
}

TEST(GeneratorTasksTest, ThePoolsEndRunsTheQueueOfItsRunningTasks) {
  std::atomic<int> synchronized{0};
  std::vector<TGeneratorTaskRef> tasks;
  {
    TGeneratorTaskPool pool(2);
    for (int i = 0; i < 6; ++i)
      tasks.push_back(pool.Run([&](TGeneratorTask& self) {
        std::this_thread::sleep_for(2ms);
        self.Synchronize([&] { ++synchronized; });
      }));
  }  // no deadlock: the destructor runs the queue; tasks not yet started end cancelled
  int completed = 0;
  for (const TGeneratorTaskRef& task : tasks) {
    EXPECT_TRUE(task->Status() == TGeneratorTaskStatus::Completed || task->Status() == TGeneratorTaskStatus::Cancelled);
    completed += task->Status() == TGeneratorTaskStatus::Completed;
  }
  EXPECT_EQ(completed, synchronized.load());
}

}  // namespace
}  // namespace varnik
