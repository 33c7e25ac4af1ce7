// The thread's binding of the request lock and its release scopes.
#include "core/util/RequestLock.h"

namespace varnik {

namespace {

thread_local IRequestLock* tRequestLock = nullptr;

}  // namespace

TRequestLockBinding::TRequestLockBinding(IRequestLock* ALock) : FPrevious(tRequestLock) { tRequestLock = ALock; }

TRequestLockBinding::~TRequestLockBinding() { tRequestLock = FPrevious; }

TRequestLockReleased::TRequestLockReleased() {
  if (tRequestLock == nullptr || !tRequestLock->Held()) return;
  tRequestLock->Unlock();
  FReleased = tRequestLock;
}

TRequestLockReleased::~TRequestLockReleased() {
  if (FReleased != nullptr) FReleased->Relock();
}

TRequestLockTaken::TRequestLockTaken() {
  if (tRequestLock == nullptr || tRequestLock->Held()) return;
  tRequestLock->Relock();
  FTaken = tRequestLock;
}

TRequestLockTaken::~TRequestLockTaken() {
  if (FTaken != nullptr) FTaken->Unlock();
}

void LetRequestLockGo() {
  if (tRequestLock != nullptr && tRequestLock->Held()) tRequestLock->Unlock();
}

bool RequestLockReleased() { return tRequestLock != nullptr && !tRequestLock->Held(); }

}  // namespace varnik
