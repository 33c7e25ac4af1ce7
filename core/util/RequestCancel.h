// The cancel flag of the running request: long loops (selections, copies) stop when their own
// request is aborted, never because another request was.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace varnik {

// Raised once the client has gone (the request's cancel flag) or the connection failed: the
// producer's loop ends there and the request ends without an answer.
class EAnswerAborted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TRequestCancelFlag = std::shared_ptr<std::atomic<bool>>;

// The request worker opens one scope for the whole request on the thread that processes it. A
// thread without a scope has a flag of its own (thread-local), so an abort never crosses threads
// unless the aborting side was handed the flag.
class TVDORequestCancelScope {
 public:
  TVDORequestCancelScope();
  // The scope of a request whose flag was made outside (the server sets it when the client
  // hangs up); a null flag gets a new one.
  explicit TVDORequestCancelScope(TRequestCancelFlag AFlag);
  // Gives the thread its previous flag back. Must end on the thread that opened it.
  ~TVDORequestCancelScope();
  TVDORequestCancelScope(const TVDORequestCancelScope&) = delete;
  TVDORequestCancelScope& operator=(const TVDORequestCancelScope&) = delete;

 private:
  TRequestCancelFlag FFlag;
  TRequestCancelFlag* FPrevious;
};

// The flag of the innermost scope on the calling thread; another thread may keep it and set it.
TRequestCancelFlag CurrentRequestCancelFlag();
// Whether the calling thread's request has been cancelled.
bool RequestCancelled();
// Cancels the calling thread's request (the "user cancelled" answer of a loop's own check).
void CancelCurrentRequest();

}  // namespace varnik
