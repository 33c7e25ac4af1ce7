// The request manager: admission, the response cache and its timer, the global request lock
// around each executed request, and the request history entry of every executed request.
#include "service/http/RequestManager.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <list>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "sql/CommandLog.h"
#include "core/util/SafeFile.h"
#include "service/BriefLock.h"
#include "service/HttpServerObject.h"
#include "service/RequestHistory.h"
#include "service/VarnikServiceCore.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "service/http/RequestWorker.h"
#include "service/http/ResponseCache.h"
#include "service/http/SerialRunner.h"

namespace varnik {

namespace {

constexpr std::string_view kMethodNotAllowedContent =
    "<body>Method not allowed. User authentication is enabled. Please login to Varnik Server before requesting "
    "data.</body>";
constexpr auto kCacheTimerInterval = std::chrono::milliseconds(5000);

// A login lets the global lock go while it checks the password, and an image, a portal page or a
// report while its pages are recorded and encoded, so they take the lock themselves rather than
// running in the queue of whoever holds it. The default page may be a login or a portal page.
bool ReleasesLockWhileExecuting(TVarnikHTTPRequestType AType) {
  switch (AType) {
    case hrt_Login:
    case hrt_GetDefaultPage:
    case hrt_GetImage:
    case hrt_GetPortalPage:
    case hrt_GetPortalReport:
    case hrt_GetPage:
      return true;
    default:
      return false;
  }
}

void RunGlobalLockWaitHook() {
  if (const std::function<void()> hook = GlobalLockWaitHook().Snapshot()) hook();
}

}  // namespace

bool NeedsTokenForAdmission(TVarnikHTTPRequestType AType) {
  switch (AType) {
    case hrt_GetImage:
    case hrt_GetImageTools:
    case hrt_GetPortalPage:
    case hrt_GetPortalFile:
    case hrt_GetPortalData:
    case hrt_GetPortalReport:
    case hrt_ShowDocument:
      return true;
    default:
      return false;
  }
}

bool WorkerChecksPermission(TVarnikHTTPRequestType AType) {
  switch (AType) {
    case hrt_GetMap:
    case hrt_RawData:
    case hrt_SystemData:
    case hrt_WebApp:
    case hrt_GetPage:
    case hrt_GetData:
      return true;
    default:
      return false;
  }
}

VARNIK_VALUE_SLOT(GlobalLockWaitHook, std::function<void()>, "GlobalLockWaitHook", kTestSeam);

struct TGClass_HTTP_RequestManager::TImpl {
  explicit TImpl(TGClass_HTTP_RequestManager& AOwner) : Owner(AOwner) {}

  TGClass_HTTP_RequestManager& Owner;
  TSerialRunner Runner{GlobalRequestLock()};
  std::mutex RequestListLock;
  std::list<const TGClass_HTTP_RequestWorker*> RequestList;
  TResponseCache Cache;

  std::mutex TimerLock;
  std::condition_variable TimerWake;
  bool TimerStopping = false;
  std::thread ManagerTimer;

  void StartTimer() {
    ManagerTimer = std::thread([this] { RunTimer(); });
  }

  void StopTimer() {
    {
      const std::lock_guard lock(TimerLock);
      TimerStopping = true;
    }
    TimerWake.notify_all();
    if (ManagerTimer.joinable()) ManagerTimer.join();
  }

  void RunTimer() {
    std::unique_lock lock(TimerLock);
    while (!TimerWake.wait_for(lock, kCacheTimerInterval, [this] { return TimerStopping; })) {
      lock.unlock();
      try {
        Owner.PurgeExpiredCacheEntries(LocalNowDateTime());
      } catch (...) {
        // The next tick tries again; a failing purge must not end the timer.
      }
      lock.lock();
    }
  }
};

VARNIK_CLASS_DEFINE(TGClass_HTTP_RequestManager, TG_Varnik, "TGClass_HTTP_RequestManager")

TGClass_HTTP_RequestManager::TGClass_HTTP_RequestManager() = default;

TGClass_HTTP_RequestManager::~TGClass_HTTP_RequestManager() { FreeRuntime(); }

void TGClass_HTTP_RequestManager::InitRuntime() {
  const std::lock_guard lock(FImplLock);
  if (FImpl) return;
  FImpl = std::make_shared<TImpl>(*this);
  FImpl->StartTimer();
}

void TGClass_HTTP_RequestManager::FreeRuntime() {
  std::shared_ptr<TImpl> impl;
  {
    const std::lock_guard lock(FImplLock);
    impl = std::move(FImpl);
  }
  if (!impl) return;
  // The timer is the one user of Owner: it stops here, while requests still holding the rest
  // finish on their own.
  impl->StopTimer();
  impl->Cache.Clear();
}

std::shared_ptr<TGClass_HTTP_RequestManager::TImpl> TGClass_HTTP_RequestManager::CurrentImpl() const {
  const std::lock_guard lock(FImplLock);
  return FImpl;
}

TGClass_HTTP_Server* TGClass_HTTP_RequestManager::Server() const {
  return dynamic_cast<TGClass_HTTP_Server*>(ParentVarnik);
}

namespace {

// A hit passes the same checks a miss would: a token whenever authentication is on, and the
// worker's own permission check for the types it verifies.
bool MayServeFromCache(bool AUseAuthentication, bool AHasValidToken, TGClass_HTTP_RequestWorker& AWorker) {
  if (AUseAuthentication && !AHasValidToken) return false;
  if (!WorkerChecksPermission(AWorker.RequestType())) return true;
  try {
    return AWorker.RequestPermitted();
  } catch (const std::exception&) {
    return false;  // e.g. an unknown web site: the worker answers that error when it runs
  }
}

}  // namespace

void TGClass_HTTP_RequestManager::ManageRequest(const THTTPRequest& ARequest, THTTPResponse& AResponse,
                                                TVarnikHTTPRequestType ARequestType) {
  const std::shared_ptr<TImpl> held = CurrentImpl();
  if (!held) return;  // freed: the manager of a server that is going away answers nothing
  TImpl& impl = *held;
  {
    // A decoded NUL would cut a file name short wherever it reaches the system.
    TRequestParams decoded(ARequest, nullptr);
    decoded.DecodeRequest();
    if (decoded.DecodedHoldsNul()) {
      AResponse.StatusCode = 400;
      AResponse.ContentType = "text/html";
      AResponse.Content.clear();
      return;
    }
  }
  TRequestContext context = MakeRequestContext(ARequest, AResponse, ARequestType, Server());
  const bool useAuthentication = context.UseAuthentication;
  const bool hasValidToken = context.TokenSubject.has_value();
  if (useAuthentication && NeedsTokenForAdmission(ARequestType) && !hasValidToken) {
    AResponse.StatusCode = 405;
    AResponse.ContentType = "text/html";
    AResponse.Content = std::string(kMethodNotAllowedContent);
    return;
  }

  const std::int32_t hash = context.RequestHash;
  const TCacheKey key = context.CacheKey();
  TGClass_HTTP_Server* server = context.Server;
  context.Cache = &impl.Cache;
  auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
  worker->Setup(std::move(context));

  if (MayServeFromCache(useAuthentication, hasValidToken, *worker) && impl.Cache.Serve(hash, key, AResponse)) return;
  // The picture of a cached portal page: else every viewer of the page would queue behind the renders.
  if (worker->ServeCachedPortalFile()) return;

  // Under the global request lock: registration, execution and the end of the history item. A
  // type that reads the shared state only through copied values (the information page) copies
  // them under the lock and makes its answer after letting it go.
  TGClass_HTTP_RequestHistory* history = nullptr;
  const auto start = [&] {
    history = server != nullptr ? server->RequestHistory() : nullptr;
    {
      const TBriefLockGuard lock(impl.RequestListLock);
      impl.RequestList.push_back(worker.get());
    }
    if (history != nullptr) {
      // The worker's identity: its address, as the default object hash of the platform.
      const auto identity = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(worker.get()));
      worker->HistoryItem = static_cast<std::int64_t>(history->AddItem(ARequest.PathInfo, key.QueryText, identity));
    }
  };
  // The history item and the running list have locks of their own.
  const auto finish = [&] {
    if (history != nullptr && worker->HistoryItem >= 0)
      history->FinishItem(static_cast<std::uint64_t>(worker->HistoryItem), worker->AnswerCancelled());
    const TBriefLockGuard lock(impl.RequestListLock);
    impl.RequestList.remove(worker.get());
  };
  const auto finishing = [&](const auto& AStep) {
    try {
      AStep();
    } catch (...) {
      finish();
      throw;
    }
    finish();
  };
  RunGlobalLockWaitHook();
  if (TGClass_HTTP_RequestWorker::ExecutesAfterCopy(ARequestType)) {
    {
      // A copy is short: the lock is taken directly, without the queue's hand-over, which pays
      // off only for requests that hold it long.
      TSerialRunner::TDirectLock globalLock(impl.Runner);
      start();
      try {
        worker->CopySharedState();
      } catch (...) {
        finish();
        throw;
      }
    }
    finishing([&] { worker->Execute(); });
  } else if (ReleasesLockWhileExecuting(ARequestType)) {
    TSerialRunner::TDirectLock globalLock(impl.Runner);
    worker->SetGlobalLock(&globalLock);
    start();
    finishing([&] { worker->Execute(); });
  } else {
    impl.Runner.Run([&] {
      start();
      try {
        worker->Execute();
      } catch (...) {
        finish();
        throw;
      }
      if (!worker->HasDeferredBody()) finish();
    });
    // The rest of the answer is made with the lock let go; its history item ends after it.
    if (worker->HasDeferredBody()) finishing([&] { worker->WriteDeferredAnswer(); });
  }
}

void TGClass_HTTP_RequestManager::PurgeExpiredCacheEntries(double ANow) {
  if (const std::shared_ptr<TImpl> impl = CurrentImpl()) impl->Cache.PurgeExpired(ANow);
}

std::size_t TGClass_HTTP_RequestManager::CachedEntryCount() const {
  const std::shared_ptr<TImpl> impl = CurrentImpl();
  return impl ? impl->Cache.Count() : 0;
}

void ProvideRequestManagerClasses() {
  ProvideVarnikClass(kHTTP_RequestManagerClassID, TGClass_HTTP_RequestManager::StaticVarnikClass());
}

}  // namespace varnik
