// The bounded password check of web logins. A check costs a core for a few hundred
// milliseconds: a flood of logins may use the CPU but never stalls the requests behind the
// global lock.
#include "service/http/LoginCheck.h"

#include <algorithm>
#include <semaphore>
#include <thread>
#include <utility>

#include "core/app/UsersAndGroups.h"

namespace varnik {

namespace {

std::counting_semaphore<4096>& CheckSlots() {
  static std::counting_semaphore<4096> slots(
      static_cast<std::ptrdiff_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4096u)));
  return slots;
}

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

class TCheckSlot {
 public:
  TCheckSlot() { CheckSlots().acquire(); }
  ~TCheckSlot() { CheckSlots().release(); }
  TCheckSlot(const TCheckSlot&) = delete;
  TCheckSlot& operator=(const TCheckSlot&) = delete;
};

}  // namespace

bool CheckWebPasswordInSlot(std::string_view APassword, std::string_view AStoredPassword) {
  if (APassword.empty()) return false;
  const TCheckSlot slot;
  RunHookForTests();
  return VerifyWebPassword(APassword, AStoredPassword);
}

TGlobalLockRelease::TGlobalLockRelease(TSerialRunner::TDirectLock* ALock) {
  if (ALock == nullptr || !ALock->Lock().owns_lock()) return;
  FLock = ALock;
  FLock->Unlock();
}

TGlobalLockRelease::~TGlobalLockRelease() {
  if (FLock != nullptr) FLock->Lock().lock();
}

void SetPasswordCheckHookForTests(std::function<void()> AHook) {
  THookSlot& slot = HookSlot();
  const std::lock_guard lock(slot.Lock);
  slot.Hook = std::move(AHook);
}

}  // namespace varnik
