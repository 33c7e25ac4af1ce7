// The queue in front of the global request lock: one task at a time with the lock held, each
// task's error back on its own thread, no task left waiting behind a direct holder, and a
// direct waiter asleep behind a long one.
#include "service/http/SerialRunner.h"

#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "service/BriefLock.h"

namespace varnik {
namespace {

TEST(SerialRunnerTest, TasksOfManyThreadsRunOneAtATimeUnderTheLock) {
  std::mutex lock;
  TSerialRunner runner(lock);
  std::atomic<int> inside = 0;
  std::atomic<int> most = 0;
  std::atomic<int> runs = 0;
  std::atomic<int> unlockedRuns = 0;
  const auto task = [&] {
    const int now = ++inside;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    if (lock.try_lock()) {
      ++unlockedRuns;
      lock.unlock();
    }
    std::this_thread::yield();
    --inside;
    ++runs;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) runner.Run(task);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(runs, 16 * 500);
  EXPECT_EQ(most, 1);
  EXPECT_EQ(unlockedRuns, 0);
}

TEST(SerialRunnerTest, ATaskErrorReachesItsOwnThreadOnly) {
  std::mutex lock;
  TSerialRunner runner(lock);
  EXPECT_THROW(runner.Run([] { throw std::runtime_error("Fehler"); }), std::runtime_error);
  int runs = 0;
  runner.Run([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(std::unique_lock(lock, std::try_to_lock).owns_lock());
}

// Holds the lock for its life through the runner, which tells the queue, or past it, as a
// reload of the core does.
class TLockHolder {
 public:
  TLockHolder(TSerialRunner& ARunner, std::mutex& ALock, bool AThroughTheRunner) {
    if (AThroughTheRunner)
      FDirect = std::make_unique<TSerialRunner::TDirectLock>(ARunner);
    else
      FPlain = std::unique_lock(ALock);
  }

 private:
  std::unique_ptr<TSerialRunner::TDirectLock> FDirect;
  std::unique_lock<std::mutex> FPlain;
};

// A direct holder that tells the queue, and one that does not (a reload of the core): either
// way the waiting tasks run once the lock is free.
TEST(SerialRunnerTest, TasksQueuedBehindADirectHolderRunAfterIt) {
  for (const bool tellsTheQueue : {true, false}) {
    std::mutex lock;
    TSerialRunner runner(lock);
    std::atomic<int> runs = 0;
    std::vector<std::future<void>> waiting;
    {
      const TLockHolder holder(runner, lock, tellsTheQueue);
      for (int i = 0; i < 4; ++i)
        waiting.push_back(std::async(std::launch::async, [&] { runner.Run([&] { ++runs; }); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_EQ(runs, 0) << tellsTheQueue;
    }
    for (auto& task : waiting)
      ASSERT_EQ(task.wait_for(std::chrono::seconds(30)), std::future_status::ready) << tellsTheQueue;
    EXPECT_EQ(runs, 4) << tellsTheQueue;
  }
}

// A thread that takes the lock directly behind a holder that keeps it (through the runner or
// past it, as a reload of the core) sleeps rather than spending its core on the wait.
TEST(SerialRunnerTest, ADirectWaiterBehindALongHolderSleeps) {
  using namespace std::chrono_literals;
  for (const bool throughTheRunner : {true, false}) {
    std::mutex lock;
    TSerialRunner runner(lock);
    std::promise<void> holding;
    std::promise<void> letGo;
    std::thread holder([&] {
      const TLockHolder held(runner, lock, throughTheRunner);
      holding.set_value();
      letGo.get_future().wait();
    });
    holding.get_future().wait();
    auto waiter = std::async(std::launch::async, [&] {
      const TSerialRunner::TDirectLock direct(runner);
      timespec spent{};
      ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
      return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    });
    std::this_thread::sleep_for(300ms);
    letGo.set_value();
    holder.join();
    ASSERT_EQ(waiter.wait_for(30s), std::future_status::ready) << throughTheRunner;
    EXPECT_LT(waiter.get(), 100ms) << throughTheRunner;
  }
}

// A brief lock is taken when it is free or let go within the time, and given up (false, not
// taken) when its holder keeps it longer.
TEST(SerialRunnerTest, BriefLockIsTriedForItsTimeOnly) {
  using namespace std::chrono_literals;
  struct TCase {
    const char* Name;
    std::chrono::microseconds HeldFor;  // 0: free; max: held throughout
    bool Taken;
  };
  const TCase cases[] = {
      {"free", 0us, true},
      {"let go within the time", 2000us, true},
      {"held throughout", std::chrono::microseconds::max(), false},
  };
  for (const TCase& c : cases) {
    std::mutex lock;
    std::promise<void> holding;
    std::promise<void> done;
    std::thread holder;
    if (c.HeldFor != 0us) {
      holder = std::thread([&] {
        lock.lock();
        holding.set_value();
        if (c.HeldFor == std::chrono::microseconds::max())
          done.get_future().wait();
        else
          std::this_thread::sleep_for(c.HeldFor);
        lock.unlock();
      });
      holding.get_future().wait();
    }
    const auto start = std::chrono::steady_clock::now();
    const bool taken = TryLockBriefly(lock, 200ms);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(taken, c.Taken) << c.Name;
    if (taken) {
      lock.unlock();
    } else {
      EXPECT_GE(spent, 200ms) << c.Name;
    }
    if (c.HeldFor == std::chrono::microseconds::max()) done.set_value();
    if (holder.joinable()) holder.join();
  }
}

}  // namespace
}  // namespace varnik
