// The bounds of one drawn answer (a picture, a portal page, a report): its pages, its seconds and
// the raster memory it may take while encoded, with the request's cancel flag. The service opens
// a scope per drawing request; the loops that make pages and the elements of a page check it, so
// no request runs without end or goes on for a client that has left.
#pragma once

#include <chrono>
#include <cstdint>

namespace varnik {

// Section "VarnikService" of "VarnikService.ini": "MaxAnswerPages", "ImageMaxSeconds",
// "ImageMemoryBudget" (bytes).
struct TAnswerLimits {
  std::int32_t MaxPages = 2000;
  std::int32_t MaxSeconds = 120;
  std::int64_t MemoryBudget = std::int64_t{512} << 20;
};

// Binds the limits to the calling thread for the scope, its clock started now. Scopes nest; a
// thread without one has no bounds (in-process callers and tests choose their own).
class TAnswerBoundsScope {
 public:
  explicit TAnswerBoundsScope(const TAnswerLimits& ALimits);
  ~TAnswerBoundsScope();
  TAnswerBoundsScope(const TAnswerBoundsScope&) = delete;
  TAnswerBoundsScope& operator=(const TAnswerBoundsScope&) = delete;

  const TAnswerLimits& Limits() const { return FLimits; }
  std::chrono::steady_clock::time_point Deadline() const { return FDeadline; }

 private:
  TAnswerLimits FLimits;
  std::chrono::steady_clock::time_point FDeadline;
  TAnswerBoundsScope* FPrevious;
};

// The innermost scope of the calling thread; null without one.
const TAnswerBoundsScope* CurrentAnswerBounds();

// Between the elements of a page: raises EAnswerAborted when the request is cancelled, and the
// error 20310 once the answer has run past its seconds.
void CheckAnswerProgress();
// The same where it runs once per drawn or calculated element (100,000 on a page): the cancel
// flag on every call, the clock only on every kElementsPerClockCheck-th call of the thread.
// Measured 3.5 ns a call, in a scope or not, beside about 1.2 us an element of
// bench/ElementDrawBench takes to draw.
inline constexpr std::int32_t kElementsPerClockCheck = 64;
void CheckAnswerElementProgress();
// Between pages: the same, and 20310 when APageCount pages exceed the answer's pages.
void CheckAnswerPages(std::int32_t APageCount);
// The error 20310 naming the bound that was exceeded, e.g. "MaxAnswerPages = 2000".
[[noreturn]] void RaiseAnswerLimit(const char* ASetting, std::int64_t AValue);

}  // namespace varnik
