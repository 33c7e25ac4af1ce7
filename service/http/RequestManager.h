// The request manager: admission, the response cache, the global request lock around each
// executed request, and the request history entry of every executed request.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"
#include "service/http/RequestTypes.h"

namespace varnik {

struct THTTPRequest;
struct THTTPResponse;
class TGClass_HTTP_Server;

// Class ID 1229, item 3 of the HTTP server object; no numbered items, only run-time state.
class TGClass_HTTP_RequestManager : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_HTTP_RequestManager();
  ~TGClass_HTTP_RequestManager() override;

  void InitRuntime() override;
  // Stops the cache timer and deletes the files of every cache entry.
  void FreeRuntime() override;

  // The one entry point of every request (connection threads, several at once). The
  // information page holds the global lock only while it copies what it reads.
  void ManageRequest(const THTTPRequest& ARequest, THTTPResponse& AResponse, TVarnikHTTPRequestType ARequestType);
  // The 5-second timer's body: drops the entries older than their live time (whole minutes).
  void PurgeExpiredCacheEntries(double ANow);
  // HTML and file entries together.
  std::size_t CachedEntryCount() const;

  // The HTTP server this manager belongs to (its parent); null when it has none.
  TGClass_HTTP_Server* Server() const;

  struct TImpl;  // public only so the helpers of the source file can name it

 private:
  // Each request holds its own reference for its whole life: a reload that frees the manager
  // never frees the queue, cache or request list a waiting request still uses.
  std::shared_ptr<TImpl> CurrentImpl() const;

  mutable std::mutex FImplLock;
  std::shared_ptr<TImpl> FImpl;
};

// With authentication on, whether admission answers 405 to a request of AType without a valid
// token (ordinals 0, 1, 3-7): nothing runs for it then.
bool NeedsTokenForAdmission(TVarnikHTTPRequestType AType);
// Whether the worker verifies token and permission when a request of AType runs (403 when refused).
bool WorkerChecksPermission(TVarnikHTTPRequestType AType);

// Tests only: runs on the request's thread right before it goes for the global request lock
// (so a test can park requests there); empty switches it off.
TRegisteredValue<std::function<void()>>& GlobalLockWaitHook();

void ProvideRequestManagerClasses();

}  // namespace varnik
