// The per-request cancel flag and its thread-local fallback.
#include "core/util/RequestCancel.h"

#include <utility>

namespace varnik {

namespace {

TRequestCancelFlag NewFlag() { return std::make_shared<std::atomic<bool>>(false); }

TRequestCancelFlag& ThreadFlag() {
  thread_local TRequestCancelFlag tFlag = NewFlag();
  return tFlag;
}

thread_local TRequestCancelFlag* tCurrent = nullptr;

TRequestCancelFlag& CurrentSlot() { return tCurrent ? *tCurrent : ThreadFlag(); }

}  // namespace

TVDORequestCancelScope::TVDORequestCancelScope() : FFlag(NewFlag()), FPrevious(tCurrent) { tCurrent = &FFlag; }

TVDORequestCancelScope::TVDORequestCancelScope(TRequestCancelFlag AFlag)
    : FFlag(AFlag ? std::move(AFlag) : NewFlag()), FPrevious(tCurrent) {
  tCurrent = &FFlag;
}

TVDORequestCancelScope::~TVDORequestCancelScope() { tCurrent = FPrevious; }

TRequestCancelFlag CurrentRequestCancelFlag() { return CurrentSlot(); }

bool RequestCancelled() { return CurrentSlot()->load(std::memory_order_relaxed); }

void CancelCurrentRequest() { CurrentSlot()->store(true, std::memory_order_relaxed); }

}  // namespace varnik
