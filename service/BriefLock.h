// Taking a lock that is held only briefly: trying it for a moment before sleeping on it. A
// thread that sleeps on a lock and is woken costs both sides a system call, the waker part of
// its time under the lock.
#pragma once

#include <chrono>

namespace varnik {

// How long a brief lock is tried: a few holders' worth of copying a handful of values.
inline constexpr std::chrono::microseconds kBriefLockSpinTime{4};

// Tries ALock (a mutex or a unique_lock) until it is taken or AFor has passed; bounded in time,
// not in rounds: a pause lasts ten times longer on some processors than on others.
template <typename TLockable>
bool TryLockBriefly(TLockable& ALock, std::chrono::nanoseconds AFor = kBriefLockSpinTime) {
  // A free lock is taken without reading the clock: most are.
  if (ALock.try_lock()) return true;
  const auto until = std::chrono::steady_clock::now() + AFor;
  do {
    if (ALock.try_lock()) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
    __builtin_ia32_pause();
#endif
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

// A lock guard for a mutex held only briefly.
template <typename TMutex>
class TBriefLockGuard {
 public:
  explicit TBriefLockGuard(TMutex& AMutex) : FMutex(AMutex) {
    if (!TryLockBriefly(FMutex)) FMutex.lock();
  }
  ~TBriefLockGuard() { FMutex.unlock(); }
  TBriefLockGuard(const TBriefLockGuard&) = delete;
  TBriefLockGuard& operator=(const TBriefLockGuard&) = delete;

 private:
  TMutex& FMutex;
};

}  // namespace varnik
