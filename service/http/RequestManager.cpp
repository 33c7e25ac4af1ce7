// The request manager: admission, the response cache and its timer, the global request lock
// around each executed request, and the request history entry of every executed request.
#include "service/http/RequestManager.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <iterator>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/app/MessageStack.h"
#include "core/model/ClassIdTable.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"
#include "service/HttpServerObject.h"
#include "service/RequestHistory.h"
#include "service/VarnikServiceCore.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestWorker.h"

namespace varnik {

namespace {

constexpr std::uint16_t kRequestManagerClassID = 1229;
constexpr std::string_view kMethodNotAllowedContent =
    "<body>Method not allowed. User authentication is enabled. Please login to Varnik Server before requesting "
    "data.</body>";
constexpr auto kCacheTimerInterval = std::chrono::milliseconds(5000);

// Ordinals 0, 1, 3-7: nothing runs for them without a valid token.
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

// The types whose worker verifies token and permission when it runs.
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

// Whole minutes from AFrom to ATo (date-times); 0 when ATo lies before AFrom.
std::int64_t WholeMinutesBetween(double AFrom, double ATo) {
  if (!(ATo > AFrom)) return 0;
  // Rounded to milliseconds first: a span of exactly six minutes must not count as five.
  const auto milliseconds = static_cast<std::int64_t>(std::llround((ATo - AFrom) * 86400000.0));
  return milliseconds / 60000;
}

// A cached file that vanished or cannot be read is passed over: the answer is made anew.
std::optional<std::string> CachedFileBytes(const std::string& AFileName) {
  try {
    return ReadWholeFile(AFileName);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace

// What a cached answer was made for. Only an equal key is served: the hash alone would hand one
// requester's answer to another path or another user.
struct TCacheKey {
  std::string Path;
  std::string QueryText;
  std::string Subject;  // the verified token's subject; empty without a token
  bool operator==(const TCacheKey&) const = default;
};

struct TCacheItemBase {
  std::int32_t RequestHash = 0;
  TCacheKey Key;
  double TimeStamp = LocalNowDateTime();
  TCacheOption CacheOption;
  void FullLiveTime() { TimeStamp = LocalNowDateTime(); }
  bool Matches(std::int32_t AHash, const TCacheKey& AKey) const { return RequestHash == AHash && Key == AKey; }
};

struct TCacheFile : TCacheItemBase {
  std::string FileName;
};

struct TCacheHTML : TCacheItemBase {
  std::string StringResponse;
};

template <class T>
struct TGuardedList {
  mutable std::mutex Lock;
  std::list<T> Items;
};

struct TGClass_HTTP_RequestManager::TImpl {
  explicit TImpl(TGClass_HTTP_RequestManager& AOwner) : Owner(AOwner) {}

  TGClass_HTTP_RequestManager& Owner;
  TGuardedList<const TGClass_HTTP_RequestWorker*> RequestList;
  TGuardedList<TCacheHTML> CacheItemsHTML;
  TGuardedList<TCacheFile> CacheItemsFile;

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

  void DeleteAllCachedFiles() {
    const std::lock_guard lock(CacheItemsFile.Lock);
    for (const TCacheFile& entry : CacheItemsFile.Items) {
      if (FileExists(entry.FileName)) TryDeleteFile(entry.FileName);
    }
    CacheItemsFile.Items.clear();
  }

  bool ServeFromCache(std::int32_t AHash, const TCacheKey& AKey, THTTPResponse& AResponse) {
    if (AHash == -1) return false;
    {
      const std::lock_guard lock(CacheItemsHTML.Lock);
      for (TCacheHTML& entry : CacheItemsHTML.Items) {
        if (!entry.Matches(AHash, AKey)) continue;
        AResponse.ContentType = "text/html";
        AResponse.Content = entry.StringResponse;
        if (entry.CacheOption.RenewExpirationTime) entry.FullLiveTime();
        return true;
      }
    }
    const std::lock_guard lock(CacheItemsFile.Lock);
    for (TCacheFile& entry : CacheItemsFile.Items) {
      if (!entry.Matches(AHash, AKey) || !FileExists(entry.FileName)) continue;
      std::optional<std::string> data = CachedFileBytes(entry.FileName);
      if (!data) continue;
      AResponse.ContentType = MimeTypeFromFileExt(entry.FileName);
      AResponse.Content = std::move(*data);
      if (entry.CacheOption.RenewExpirationTime) entry.FullLiveTime();
      return true;
    }
    return false;
  }

  void RegisterTempFile(const std::string& AFileName, std::int32_t AHash, const TCacheKey& AKey) {
    TCacheFile entry;
    entry.RequestHash = AHash;
    entry.Key = AKey;
    entry.FileName = AFileName;
    const std::lock_guard lock(CacheItemsFile.Lock);
    CacheItemsFile.Items.push_back(std::move(entry));
  }

  void UnRegisterTempFile(const std::string& AFileName) {
    const std::lock_guard lock(CacheItemsFile.Lock);
    for (auto it = CacheItemsFile.Items.begin(); it != CacheItemsFile.Items.end(); ++it) {
      if (!SameTextAscii(it->FileName, AFileName)) continue;
      if (it->CacheOption.DoCaching) {
        if (it->CacheOption.RenewExpirationTime) it->FullLiveTime();
        return;
      }
      if (FileExists(it->FileName)) TryDeleteFile(it->FileName);
      CacheItemsFile.Items.erase(it);
      return;
    }
  }

  void SetTempFileCacheOptions(const std::string& AFileName, const TCacheOption& AOption) {
    const std::lock_guard lock(CacheItemsFile.Lock);
    for (TCacheFile& entry : CacheItemsFile.Items) {
      if (SameTextAscii(entry.FileName, AFileName)) {
        entry.CacheOption = AOption;
        return;
      }
    }
  }

  void RegisterStringResponse(TGClass_HTTP_RequestWorker& AWorker, const std::string& AText, const TCacheKey& AKey) {
    if (AWorker.CacheOption().DoCaching) {
      TCacheHTML entry;
      entry.RequestHash = AWorker.RequestHash();
      entry.Key = AKey;
      entry.CacheOption = AWorker.CacheOption();
      entry.StringResponse = AText;
      const std::lock_guard lock(CacheItemsHTML.Lock);
      CacheItemsHTML.Items.push_back(std::move(entry));
    }
    AWorker.Response().Content = AText;
  }
};

VARNIK_CLASS_DEFINE(TGClass_HTTP_RequestManager, TG_Varnik, "TGClass_HTTP_RequestManager")

TGClass_HTTP_RequestManager::TGClass_HTTP_RequestManager() = default;

TGClass_HTTP_RequestManager::~TGClass_HTTP_RequestManager() { FreeRuntime(); }

void TGClass_HTTP_RequestManager::InitRuntime() {
  if (FImpl) return;
  FImpl = std::make_unique<TImpl>(*this);
  FImpl->StartTimer();
}

void TGClass_HTTP_RequestManager::FreeRuntime() {
  if (!FImpl) return;
  FImpl->StopTimer();
  FImpl->DeleteAllCachedFiles();
  FImpl.reset();
}

TGClass_HTTP_Server* TGClass_HTTP_RequestManager::Server() const {
  return dynamic_cast<TGClass_HTTP_Server*>(ParentVarnik);
}

namespace {

// The message stack of the service that owns the server, else of the running service.
TGClass_MessageStack* ServiceMessageStack(const TGClass_HTTP_Server* AServer) {
  TGClass_VarnikService* service =
      AServer != nullptr ? dynamic_cast<TGClass_VarnikService*>(AServer->ParentVarnik) : nullptr;
  if (service == nullptr) service = VarnikService();
  return service != nullptr ? service->MessageStack() : nullptr;
}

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
  if (!FImpl) return;  // freed: the manager of a server that is going away answers nothing
  TGClass_HTTP_Server* server = Server();
  const TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  const bool useAuthentication = config != nullptr && config->UseAuthentication();
  const std::optional<std::string> subject =
      config != nullptr ? TGClass_HTTP_RequestWorker::CheckBearerToken(ARequest, *config) : std::nullopt;

  if (useAuthentication && NeedsTokenForAdmission(ARequestType) && !subject) {
    AResponse.StatusCode = 405;
    AResponse.ContentType = "text/html";
    AResponse.Content = std::string(kMethodNotAllowedContent);
    return;
  }

  auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
  worker->Setup(ARequest, AResponse, ARequestType, server);
  const std::int32_t hash = worker->RequestHash();
  const TCacheKey key{ARequest.PathInfo, worker->QueryFieldsText(), subject.value_or(std::string())};

  if (MayServeFromCache(useAuthentication, subject.has_value(), *worker) && FImpl->ServeFromCache(hash, key, AResponse))
    return;

  const std::lock_guard globalLock(GlobalRequestLock());
  TImpl& impl = *FImpl;
  {
    const std::lock_guard lock(impl.RequestList.Lock);
    impl.RequestList.Items.push_back(worker.get());
  }
  worker->OnError = [server](TVarnikErrorCategorie ACategorie, const std::string& AMsg, const std::string& ASource) {
    if (server != nullptr) server->AddHTTPError(ACategorie, AMsg, ASource);
  };
  worker->OnSQLLog = [server](const std::string& AMessage) {
    TGClass_MessageStack* stack = ServiceMessageStack(server);
    if (server == nullptr || stack == nullptr) return;
    const std::lock_guard lock(server->HTTPServerLock());
    stack->AddString(AMessage);
  };
  worker->OnRegisterTempFile = [&impl, key](const std::string& AFile, std::int32_t AHash) {
    impl.RegisterTempFile(AFile, AHash, key);
  };
  worker->OnUnRegisterTempFile = [&impl](const std::string& AFile) { impl.UnRegisterTempFile(AFile); };
  worker->OnTempFileCacheOptions = [&impl](const std::string& AFile, const TCacheOption& AOption) {
    impl.SetTempFileCacheOptions(AFile, AOption);
  };
  worker->OnRegisterStringResponse = [&impl, key](TGClass_HTTP_RequestWorker& AWorker, const std::string& AText) {
    impl.RegisterStringResponse(AWorker, AText, key);
  };

  TGClass_HTTP_RequestHistory* history = server != nullptr ? server->RequestHistory() : nullptr;
  if (history != nullptr) {
    // The worker's identity: its address, as the default object hash of the platform.
    const auto identity = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(worker.get()));
    worker->HistoryItem = static_cast<std::int64_t>(history->AddItem(ARequest.PathInfo, worker->QueryFieldsText(), identity));
  }

  const auto finish = [&] {
    if (history != nullptr && worker->HistoryItem >= 0)
      history->FinishItem(static_cast<std::uint64_t>(worker->HistoryItem));
    const std::lock_guard lock(impl.RequestList.Lock);
    impl.RequestList.Items.remove(worker.get());
  };
  try {
    worker->Execute();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TGClass_HTTP_RequestManager::PurgeExpiredCacheEntries(double ANow) {
  if (!FImpl) return;
  const auto expired = [ANow](const TCacheItemBase& AEntry) {
    return AEntry.CacheOption.ExpirationTime < WholeMinutesBetween(AEntry.TimeStamp, ANow);
  };
  {
    const std::lock_guard lock(FImpl->CacheItemsHTML.Lock);
    FImpl->CacheItemsHTML.Items.remove_if(expired);
  }
  const std::lock_guard lock(FImpl->CacheItemsFile.Lock);
  FImpl->CacheItemsFile.Items.remove_if([&](const TCacheFile& AEntry) {
    if (!expired(AEntry)) return false;
    if (FileExists(AEntry.FileName)) TryDeleteFile(AEntry.FileName);
    return true;
  });
}

std::size_t TGClass_HTTP_RequestManager::CachedEntryCount() const {
  if (!FImpl) return 0;
  std::size_t count = 0;
  {
    const std::lock_guard lock(FImpl->CacheItemsHTML.Lock);
    count += FImpl->CacheItemsHTML.Items.size();
  }
  const std::lock_guard lock(FImpl->CacheItemsFile.Lock);
  return count + FImpl->CacheItemsFile.Items.size();
}

void ProvideRequestManagerClasses() {
  ProvideVarnikClass(kRequestManagerClassID, TGClass_HTTP_RequestManager::StaticVarnikClass());
}

}  // namespace varnik
