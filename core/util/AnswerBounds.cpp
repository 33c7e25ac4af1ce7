// The per-thread answer bounds and their checks.
#include "core/util/AnswerBounds.h"

#include <string>

#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// Keeps a per-thread chain of limit scopes and turns a cancelled request or an overrun into an
// exception. A scope fixes its deadline when it is constructed, and the checks measure time and
// pages against the innermost scope only. Cancellation is tested first and also works on a thread
// that has no scope.
thread_local TAnswerBoundsScope* tAnswerBounds = nullptr;
thread_local std::int32_t tElementChecks = 0;

[[noreturn]] void RaiseAnswerAborted() { throw EAnswerAborted("The client closed the connection."); }

void CheckAnswerDeadline(const TAnswerBoundsScope& ABounds) {
  if (std::chrono::steady_clock::now() > ABounds.Deadline())
    RaiseAnswerLimit("ImageMaxSeconds", ABounds.Limits().MaxSeconds);
}

}  // namespace

TAnswerBoundsScope::TAnswerBoundsScope(const TAnswerLimits& ALimits)
    : FLimits(ALimits),
      FDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(ALimits.MaxSeconds)),
      FPrevious(tAnswerBounds) {
  // The initializer list has already saved the outer scope in FPrevious, so scopes must end in
  // reverse order on the thread that opened them.
  tAnswerBounds = this;
}

TAnswerBoundsScope::~TAnswerBoundsScope() { tAnswerBounds = FPrevious; }

const TAnswerBoundsScope* CurrentAnswerBounds() { return tAnswerBounds; }

void RaiseAnswerLimit(const char* ASetting, std::int64_t AValue) {
  throw EVarnikError::CreateResFmt(kMsgAnswerExceedsLimit, EC_LayoutEngine_Error,
                                   {std::string(ASetting) + " = " + std::to_string(AValue)});
}

void CheckAnswerProgress() {
  if (RequestCancelled()) RaiseAnswerAborted();
  if (const TAnswerBoundsScope* bounds = tAnswerBounds) CheckAnswerDeadline(*bounds);
}

void CheckAnswerElementProgress() {
  if (RequestCancelled()) RaiseAnswerAborted();
  const TAnswerBoundsScope* bounds = tAnswerBounds;
  // The count belongs to the thread and outlives a scope, so the first clock reading in a new
  // scope can come before its 64th call.
  if (bounds != nullptr && ++tElementChecks >= kElementsPerClockCheck) {
    tElementChecks = 0;
    CheckAnswerDeadline(*bounds);
  }
}

void CheckAnswerPages(std::int32_t APageCount) {
  CheckAnswerProgress();
  const TAnswerBoundsScope* bounds = tAnswerBounds;
  // Exactly MaxPages pages still pass: with a limit of 2000, a count of 2001 raises.
  if (bounds != nullptr && APageCount > bounds->Limits().MaxPages)
    RaiseAnswerLimit("MaxAnswerPages", bounds->Limits().MaxPages);
}

}  // namespace varnik
