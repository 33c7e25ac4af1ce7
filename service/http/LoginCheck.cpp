// The password checks of web logins on a pool of one thread per core at a lower priority: a
// check costs a core for a few hundred milliseconds, so a flood of logins takes the spare CPU
// but never the turn of the requests behind the global lock.
#include "service/http/LoginCheck.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/app/UsersAndGroups.h"

namespace varnik {

namespace {

constexpr int kCheckNiceness = 19;

struct THookSlot {
  std::mutex Lock;
  std::function<void()> Hook;
};

THookSlot& HookSlot() {
  static THookSlot slot;
  return slot;
}

void RunHookForTests() {
  std::function<void()> hook;
  {
    THookSlot& slot = HookSlot();
    const std::lock_guard lock(slot.Lock);
    hook = slot.Hook;
  }
  if (hook) hook();
}

struct TCheckJob {
  std::string Password;
  std::string StoredPassword;
  std::promise<bool> Result;
};

// Threads made once and kept; the jobs wait their turn in order.
class TCheckPool {
 public:
  TCheckPool() {
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) FThreads.emplace_back([this] { Serve(); });
  }
  ~TCheckPool() {
    {
      const std::lock_guard lock(FLock);
      FStopping = true;
    }
    FChanged.notify_all();
    for (std::thread& thread : FThreads) thread.join();
  }
  TCheckPool(const TCheckPool&) = delete;
  TCheckPool& operator=(const TCheckPool&) = delete;

  std::future<bool> Post(TCheckJob AJob) {
    std::future<bool> result = AJob.Result.get_future();
    {
      const std::lock_guard lock(FLock);
      FJobs.push_back(std::move(AJob));
    }
    FChanged.notify_one();
    return result;
  }

 private:
  void Serve() {
    // Only ever lowered, on a thread of our own: no right is needed and no request thread
    // keeps the lower priority.
    static_cast<void>(::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kCheckNiceness));
    while (true) {
      std::unique_lock lock(FLock);
      FChanged.wait(lock, [this] { return FStopping || !FJobs.empty(); });
      if (FJobs.empty()) return;
      TCheckJob job = std::move(FJobs.front());
      FJobs.pop_front();
      lock.unlock();
      try {
        RunHookForTests();
        job.Result.set_value(VerifyWebPassword(job.Password, job.StoredPassword));
      } catch (...) {
        job.Result.set_exception(std::current_exception());
      }
    }
  }

  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TCheckJob> FJobs;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};

TCheckPool& CheckPool() {
  static TCheckPool pool;
  return pool;
}

}  // namespace

bool CheckWebPasswordInSlot(std::string_view APassword, std::string_view AStoredPassword) {
  if (APassword.empty()) return false;
  return CheckPool().Post(TCheckJob{std::string(APassword), std::string(AStoredPassword), {}}).get();
}

TGlobalLockRelease::TGlobalLockRelease(TSerialRunner::TDirectLock* ALock) {
  if (ALock == nullptr || !ALock->Lock().owns_lock()) return;
  FLock = ALock;
  FLock->Unlock();
}

TGlobalLockRelease::~TGlobalLockRelease() {
  if (FLock != nullptr) FLock->Relock();
}

void SetPasswordCheckHookForTests(std::function<void()> AHook) {
  THookSlot& slot = HookSlot();
  const std::lock_guard lock(slot.Lock);
  slot.Hook = std::move(AHook);
}

}  // namespace varnik
