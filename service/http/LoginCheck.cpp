// The password checks of web logins on a few threads: a check costs a core for a few hundred
// milliseconds, so a flood of logins must take neither the turn of the requests behind the global
// lock nor their cores. Measured with eight clients failing to log in while "/Info" is driven on
// 15 cores: with a check thread per core the page kept 0.67-0.78 of its rate alone, with the
// flood's checks on a quarter of the cores at the idle policy 0.83-0.92. Beside the pools, the
// failed logins of one client address are paced to one a second after the first few.
#include "service/http/LoginCheck.h"

#include <pthread.h>
#include <sched.h>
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

// A few checks run at the priority of the requests, so that a single login (or a handful) is
// as quick as ever; the checks beyond them, a flood, run at the lowest priority on an eighth of
// the cores: checks running side by side slow the requests even at the lowest priority (a
// quarter still took a fifth of "/Info" on a quiet machine: they share the cores' caches and
// sibling threads).
constexpr unsigned kFullPriorityChecks = 2;
constexpr unsigned kCoresPerFloodCheck = 8;
enum class TCheckPriority { Full, Flood };

// The idle policy, where the system allows it, rather than the highest niceness: a core that
// runs only idle-policy threads counts as free when a request's thread wakes, so the request
// takes it at once instead of waiting behind a password check for its turn.
void LowerToFloodPriority() {
  const sched_param none{};
  if (::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none) == 0) return;
  static_cast<void>(::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19));
}

void RunHookForTests() {
  if (const std::function<void()> hook = PasswordCheckHook().Snapshot()) hook();
}

struct TCheckJob {
  std::string Password;
  std::string StoredPassword;
  std::promise<bool> Result;
};

// Threads made once and kept, all at one priority; the jobs wait their turn in order.
class TCheckPool {
 public:
  TCheckPool(unsigned ACount, TCheckPriority APriority) : FPriority(APriority) {
    for (unsigned i = 0; i < ACount; ++i) FThreads.emplace_back([this] { Serve(); });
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
      ++FPending;
    }
    FChanged.notify_one();
    return result;
  }
  // Jobs posted and not finished.
  unsigned Pending() {
    const std::lock_guard lock(FLock);
    return FPending;
  }
  unsigned Size() const { return static_cast<unsigned>(FThreads.size()); }

 private:
  void Serve() {
    // Only ever lowered, on a thread of our own: no right is needed and no request thread
    // keeps the lower priority.
    if (FPriority == TCheckPriority::Flood) LowerToFloodPriority();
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
      const std::lock_guard done(FLock);
      --FPending;
    }
  }

  const TCheckPriority FPriority;
  unsigned FPending = 0;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TCheckJob> FJobs;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};

// The full-priority threads first, then the flood's, never more than one per core.
struct TCheckPools {
  unsigned Cores = std::max(1u, std::thread::hardware_concurrency());
  TCheckPool Full{std::min(kFullPriorityChecks, Cores), TCheckPriority::Full};
  TCheckPool Flood{std::min(std::max(1u, Cores / kCoresPerFloodCheck), Cores - Full.Size()), TCheckPriority::Flood};

  std::future<bool> Post(TCheckJob AJob) {
    // While a flood goes on (checks wait or run in its pool), every further check joins it: the
    // full-priority threads would otherwise stay busy with it for as long as it lasts, two cores
    // taken from the requests. Checked and posted without one lock over both: two logins at the
    // same moment may both find a full-priority thread free and one of them waits a little.
    if (Flood.Size() == 0 || (Full.Pending() < Full.Size() && Flood.Pending() == 0))
      return Full.Post(std::move(AJob));
    return Flood.Post(std::move(AJob));
  }
};

TCheckPools& CheckPools() {
  static TCheckPools pools;
  return pools;
}

}  // namespace

unsigned PasswordChecksAtOnce() { return CheckPools().Full.Size() + CheckPools().Flood.Size(); }

bool CheckWebPasswordInSlot(std::string_view APassword, std::string_view AStoredPassword) {
  if (APassword.empty()) return false;
  return CheckPools().Post(TCheckJob{std::string(APassword), std::string(AStoredPassword), {}}).get();
}

// Addresses kept at most: beyond them those with their full allowance back are dropped, and if
// that is not enough, all (a flood from that many addresses starts afresh).
constexpr std::size_t kPacedAddresses = 4096;

namespace {

// The turns an allowance holds at ANow: one more for each second since it was updated, up to
// the burst.
template <class TAllowance>
double TurnsAt(const TAllowance& AAllowance, TFailedLoginPacing::TClock::time_point ANow) {
  const double seconds = std::chrono::duration<double>(ANow - AAllowance.Updated).count();
  if (seconds <= 0) return AAllowance.Turns;
  return std::min(TFailedLoginPacing::kBurst, AAllowance.Turns + seconds * TFailedLoginPacing::kPerSecond);
}

}  // namespace

TFailedLoginPacing::TAllowance& TFailedLoginPacing::AllowanceOf(const std::string& AAddress, TClock::time_point ANow) {
  auto found = FAddresses.find(AAddress);
  if (found == FAddresses.end()) {
    if (FAddresses.size() >= kPacedAddresses) {
      std::erase_if(FAddresses, [ANow](const auto& AEntry) { return TurnsAt(AEntry.second, ANow) >= kBurst; });
      if (FAddresses.size() >= kPacedAddresses) FAddresses.clear();
    }
    found = FAddresses.emplace(AAddress, TAllowance{kBurst, ANow}).first;
  }
  TAllowance& allowance = found->second;
  allowance.Turns = TurnsAt(allowance, ANow);
  allowance.Updated = std::max(allowance.Updated, ANow);
  return allowance;
}

std::optional<TFailedLoginPacing::TTurn> TFailedLoginPacing::Reserve(const std::string& AAddress,
                                                                     TClock::time_point ANow) {
  if (AAddress.empty()) return TTurn{ANow, false};
  const std::lock_guard lock(FLock);
  TAllowance& allowance = AllowanceOf(AAddress, ANow);
  if (allowance.Turns >= 1) return TTurn{ANow, false};
  const auto wait = std::chrono::duration_cast<TClock::duration>(
      std::chrono::duration<double>((1 - allowance.Turns) / kPerSecond));
  if (wait > kLongestWait) return std::nullopt;
  allowance.Turns -= 1;
  return TTurn{ANow + wait, true};
}

void TFailedLoginPacing::Finished(const std::string& AAddress, const TTurn& ATurn, bool AFailed,
                                  TClock::time_point ANow) {
  // A reserved turn was paid for in advance: only a failure keeps it.
  if (AAddress.empty() || AFailed == ATurn.Reserved) return;
  const std::lock_guard lock(FLock);
  AllowanceOf(AAddress, ANow).Turns += AFailed ? -1 : 1;
}

TFailedLoginPacing& FailedLoginPacing() {
  static TFailedLoginPacing pacing;
  return pacing;
}

VARNIK_VALUE_SLOT(PasswordCheckHook, std::function<void()>, "PasswordCheckHook", kTestSeam);

}  // namespace varnik
