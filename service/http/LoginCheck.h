// The password check of a web login, run while the login does not hold the global request
// lock: a few checks run at a time, those of a flood at the lowest priority; the others wait
// their turn.
#pragma once

#include <functional>
#include <string_view>

#include "core/util/RegisteredSlot.h"
#include "service/http/SerialRunner.h"

namespace varnik {

// Whether APassword matches AStoredPassword (the protected form of a snapshot), checked on a
// thread of the check pool while this one waits; an empty password matches nothing.
bool CheckWebPasswordInSlot(std::string_view APassword, std::string_view AStoredPassword);
// The most checks that run at once: two at the requests' priority and an eighth of the cores
// for a flood, at most one per core.
unsigned PasswordChecksAtOnce();

// Lets the held lock go for its lifetime and takes it again at the end; nothing for null or a
// lock not held.
class TGlobalLockRelease {
 public:
  explicit TGlobalLockRelease(TSerialRunner::TDirectLock* ALock);
  ~TGlobalLockRelease();
  TGlobalLockRelease(const TGlobalLockRelease&) = delete;
  TGlobalLockRelease& operator=(const TGlobalLockRelease&) = delete;

 private:
  TSerialRunner::TDirectLock* FLock = nullptr;
};

// Tests: runs on the check thread right before each password check; it may block, which holds
// the check as long as the test wants. Empty removes it.
TRegisteredValue<std::function<void()>>& PasswordCheckHook();

}  // namespace varnik
