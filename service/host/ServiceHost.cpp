// The service host: start-up codes on the main thread, the HTTP server's start and stop, the
// administration commands and the shut-down order.
#include "service/host/ServiceHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>

#include "core/app/MessageStack.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/app/VarnikConfig.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/VersionInfo.h"
#include "service/EventLog.h"
#include "service/HttpServerObject.h"
#include "service/RequestHistory.h"
#include "service/ServerRegistration.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/AdminChannel.h"
#include "service/host/HttpServerAdapter.h"

namespace varnik {

std::string ServiceNameOfExecutable(std::string_view AExecutableFile) {
  const std::string name = ExtractFileName(AExecutableFile);
  return name.substr(0, name.find('.'));
}

std::string DateTimeToStr(double ADateTime) {
  const LocaleSettings& settings = CurrentLocaleSettings();
  std::string text = FormatDateTimePattern(settings.ShortDateFormat, ADateTime, settings);
  double whole = 0;
  if (std::modf(ADateTime, &whole) != 0) text += " " + FormatDateTimePattern(settings.LongTimeFormat, ADateTime, settings);
  return text;
}

namespace {

TGClass_VarnikService& RequireService() {
  TGClass_VarnikService* service = VarnikService();
  if (service == nullptr) throw std::runtime_error("The service core object does not exist.");
  return *service;
}

// The global request lock is the plain mutex the whole request pipeline and its queue are built
// on, so a bounded wait for it tries it in short steps. Only a reload waits so, while new
// requests are held: the requests in flight are all that compete for it.
std::unique_lock<std::mutex> LockWithin(std::mutex& ALock, std::chrono::steady_clock::time_point ADeadline) {
  std::unique_lock<std::mutex> lock(ALock, std::defer_lock);
  while (!lock.try_lock() && std::chrono::steady_clock::now() < ADeadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return lock;
}

// The requests that arrive during a reload wait for its end, on every way out of it.
class THeldRequests {
 public:
  THeldRequests(THttpServerAdapter* AServer, std::int32_t AMaxHeld)
      : FServer(AServer != nullptr && AServer->Active() ? AServer : nullptr) {
    if (FServer != nullptr) FServer->HoldRequests(static_cast<std::size_t>(std::max(AMaxHeld, 0)));
  }
  ~THeldRequests() { Release(); }
  THeldRequests(const THeldRequests&) = delete;
  THeldRequests& operator=(const THeldRequests&) = delete;
  void Release() {
    if (FServer != nullptr) FServer->ReleaseRequests();
    FServer = nullptr;
  }

 private:
  THttpServerAdapter* FServer;
};

// The default temporary folders, before the first request may write a picture into one. A site
// whose folder cannot be made is reported; its pictures then answer the error, the others serve.
void MakeWebSiteTempFolders(const std::string& ALoggingName) {
  TGClass_HTTP_ServerConfig* config = RequireService().HTTP_Server()->ServerConfig();
  const auto* sites = dynamic_cast<const TGClass_VarnikConfigWebSites*>(config->ConfigWebSites());
  if (sites == nullptr) return;
  for (std::int32_t i = 0; i < sites->Count(); ++i) {
    try {
      sites->WebSite(i)->MakeTempFolder();
    } catch (const std::exception& e) {
      WriteExceptionToEventLog(ALoggingName, e);
    }
  }
}

}  // namespace

TVarnikServiceHost::TVarnikServiceHost(std::string AServiceLoggingName, THTTPModuleHandler AHTTPHandler)
    : FServiceLoggingName(std::move(AServiceLoggingName)), FHTTPHandler(std::move(AHTTPHandler)) {}

TVarnikServiceHost::~TVarnikServiceHost() = default;

bool TVarnikServiceHost::FormCreate(const std::function<void()>& ARegisterClasses) {
  try {
    FHTTPServer = std::make_unique<THttpServerAdapter>(FHTTPHandler);
    if (ARegisterClasses) ARegisterClasses();
    FAdminTCPServer = std::make_unique<TVarnikTCPServer>();
    Post(smc_StartCore);
    return true;
  } catch (const std::exception& e) {
    WriteExceptionToEventLog(FServiceLoggingName, e);
    return false;
  }
}

void TVarnikServiceHost::FormDestroy() {
  if (FHTTPServer) {
    StopHTTP(false);
    // Requests still running use the core: they end before it stops.
    FHTTPServer->WaitForRunningRequests();
  }
  if (FAdminTCPServer) FAdminTCPServer->Stop();
  if (FHTTPServer) {
    // An administration command may have started it again before the channel closed.
    StopHTTP(false);
    FHTTPServer->WaitForRunningRequests();
  }
  try {
    if (TGClass_VarnikService* service = VarnikService()) service->Stop_VarnikCore();
  } catch (const std::exception& e) {
    WriteExceptionToEventLog(FServiceLoggingName, e);
  }
  try {
    FreeVarnikService();
  } catch (const std::exception& e) {
    WriteExceptionToEventLog(FServiceLoggingName, e);
  }
  WriteInfoToEventLog(FServiceLoggingName, "Varnik Service stopped.");
  FreeMessageTables();
}

// ---- The message queue ----

void TVarnikServiceHost::Post(int ACode) {
  {
    std::lock_guard<std::mutex> guard(FQueueLock);
    FQueue.push_back(ACode);
  }
  FQueueSignal.notify_one();
}

void TVarnikServiceHost::RequestStop() {
  {
    std::lock_guard<std::mutex> guard(FQueueLock);
    FStopRequested = true;
  }
  FQueueSignal.notify_one();
}

void TVarnikServiceHost::Run() {
  for (;;) {
    int code = 0;
    {
      std::unique_lock<std::mutex> lock(FQueueLock);
      FQueueSignal.wait(lock, [this] { return FStopRequested || !FQueue.empty(); });
      if (FStopRequested) return;
      code = FQueue.front();
      FQueue.pop_front();
    }
    try {
      HandleMessage(code);
    } catch (const std::exception& e) {
      // The loop's general error handling: the code's error is logged, the loop goes on.
      WriteExceptionToEventLog(FServiceLoggingName, e);
    }
  }
}

void TVarnikServiceHost::HandleMessage(int ACode) {
  switch (ACode) {
    case smc_StartHTTP: StartHTTP(false); break;
    case smc_StartAdminServer: StartAdminServer(); break;
    case smc_StartCore: StartCore(); break;
    case smc_StopHTTP: StopHTTP(false); break;
    case smc_ReloadCore: ReloadCore(); break;
    default: break;
  }
}

// ---- HTTP start and stop ----

void TVarnikServiceHost::StartHTTP(bool AReload) {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  if (!FHTTPServer || FHTTPServer->Active()) return;
  FStartupTime = LocalNowDateTime();
  try {
    ApplyHTTPSettings();
    MakeWebSiteTempFolders(FServiceLoggingName);
    FHTTPServer->Activate();
    WriteInfoToEventLog(FServiceLoggingName,
                        AReload ? "HTTP-Server restartet after loading new config." : "HTTP-Server started.");
  } catch (const std::exception& e) {
    WriteExceptionToEventLog(FServiceLoggingName, e);
  }
}

void TVarnikServiceHost::StopHTTP(bool AReload) {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  if (!FHTTPServer || !FHTTPServer->Active()) return;
  try {
    FHTTPServer->Deactivate();
    WriteInfoToEventLog(FServiceLoggingName,
                        AReload ? "HTTP-Server stopped while reloading config." : "HTTP-Server stopped.");
  } catch (const std::exception& e) {
    WriteExceptionToEventLog(FServiceLoggingName, e);
  }
}

void TVarnikServiceHost::ApplyHTTPSettings() {
  TGClass_HTTP_ServerConfig* config = RequireService().HTTP_Server()->ServerConfig();
  const std::uint32_t port = config->Port();
  if (port > 65535) throw std::out_of_range("The HTTP port " + std::to_string(port) + " is out of range.");
  FHTTPServer->SetDefaultPort(static_cast<std::uint16_t>(port));
  const TGClass_VarnikService::TConnectionLimits& limits = RequireService().ConnectionLimits();
  FHTTPServer->SetRequestHeadDeadline(std::chrono::seconds(limits.RequestHeadTimeoutSeconds));
  FHTTPServer->SetMaxRequestBodyBytes(static_cast<std::uint64_t>(limits.MaxRequestBodyBytes));
  FHTTPServer->SetSendIdleTimeout(std::chrono::seconds(limits.SendIdleTimeoutSeconds));
  // Requests that run without the global lock read the language (a reload, a restart on a new
  // port): after the first start it is written only when it changes.
  const TResourceLanguage language = config->ServerLanguageID();
  if (FServerLanguageSet && CurrentUILanguage == language) return;
  CurrentUILanguage = language;
  LoadLocalizedDateNames();
  FServerLanguageSet = true;
}

bool TVarnikServiceHost::HTTPActive() const {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  return FHTTPServer && FHTTPServer->Active();
}

double TVarnikServiceHost::StartupTime() const {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  return FStartupTime;
}

// ---- Core ----

void TVarnikServiceHost::StartCore() {
  // Not guarded: an error here goes to the loop's error handling.
  if (VarnikService() == nullptr) CreateVarnikService([this](TServiceMessageCode ACode) { Post(ACode); });
  try {
    TGClass_VarnikService& service = RequireService();
    service.Start_VarnikCore();
    // The registries the core start creates count: the line comes after it.
    WriteInfoToEventLog(FServiceLoggingName, NeutralSlotsLogLine());
    service.ReadVarnikServiceConfig();
    service.Start_SubSystems();
  } catch (const std::exception& e) {
    WriteExceptionToEventLog(FServiceLoggingName, e);
  }
}

void TVarnikServiceHost::ReloadCore() {
  TGClass_VarnikService& service = RequireService();
  {
    // No request and no administration command may run on the core while it is replaced; a
    // request parked for the lock would otherwise wake up on a freed core.
    if (FHTTPServer) FHTTPServer->WaitForRunningRequests();
    std::lock_guard<std::mutex> requests(GlobalRequestLock());
    std::lock_guard<std::mutex> commands(FAdminCommandLock);
    try {
      service.Reload_VarnikCore();
    } catch (const std::exception& e) {
      WriteExceptionToEventLog(FServiceLoggingName, e);
      return;
    }
  }
  service.Start_SubSystems();
}

// ---- Administration ----

void TVarnikServiceHost::StartAdminServer() {
  if (!FAdminTCPServer || FAdminTCPServer->Active()) return;
  TGClass_VarnikService& service = RequireService();
  FAdminTCPServer->LocalHostOnly = true;
  const std::uint32_t port = service.Adminport();
  if (port > 65535) throw std::out_of_range("The administration port " + std::to_string(port) + " is out of range.");
  FAdminTCPServer->SetDefaultPort(static_cast<std::uint16_t>(port));
  const TGClass_VarnikService::TConnectionLimits& limits = service.ConnectionLimits();
  FAdminTCPServer->MaxConnections = static_cast<std::size_t>(limits.AdminMaxConnections);
  FAdminTCPServer->IdleTimeout = std::chrono::seconds(limits.AdminIdleTimeoutSeconds);
  if (!FAdminCommandsRegistered) {
    RegisterAdminCommands();
    FAdminCommandsRegistered = true;
  }
  FAdminTCPServer->Start();
}

std::string TVarnikServiceHost::AdminStopHTTP() {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  if (!HTTPActive()) return "HTTP in not running";
  StopHTTP(false);
  return DateTimeToStr(LocalNowDateTime()) + ": HTTP stop";
}

std::string TVarnikServiceHost::AdminStartHTTP() {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  if (HTTPActive()) return {};
  StartHTTP(false);
  return DateTimeToStr(LocalNowDateTime()) + ": HTTP start";
}

std::string TVarnikServiceHost::AdminReloadConfig() {
  std::lock_guard<std::recursive_mutex> guard(FHTTPLock);
  // Read before the reload replaces them; the administration-command lock keeps them still.
  const TGClass_VarnikService::TConnectionLimits limits = CurrentConnectionLimits();
  const std::chrono::seconds finishBound(limits.RequestFinishTimeoutSeconds);
  const auto deadline = std::chrono::steady_clock::now() + finishBound;
  const std::string notReloaded =
      ": " + GetResourceTextFmt(kMsgReloadRequestLockHeld, {std::to_string(finishBound.count())});
  if (!HTTPActive()) {
    // A stopped server has no requests to hold; the reload starts it, also after a failed read.
    bool reloaded = false;
    try {
      reloaded = ReadConfigWithin(deadline, finishBound);
    } catch (...) {
      StartHTTP(true);
      throw;
    }
    StartHTTP(true);
    return DateTimeToStr(LocalNowDateTime()) + (reloaded ? ": Configuration reloaded." : notReloaded);
  }
  // The listener goes on accepting: requests arriving meanwhile wait for the new configuration.
  THeldRequests held(FHTTPServer.get(), limits.MaxQueuedRequests);
  WriteInfoToEventLog(FServiceLoggingName, "HTTP requests held while reloading config.");
  const std::uint16_t port = FHTTPServer->DefaultPort();
  // A failed read ends the connection without a reply; the held requests go on either way.
  if (!ReadConfigWithin(deadline, finishBound)) return DateTimeToStr(LocalNowDateTime()) + notReloaded;
  held.Release();
  WriteInfoToEventLog(FServiceLoggingName, "HTTP requests go on after loading new config.");
  if (FHTTPServer->DefaultPort() != port) {
    // A new port needs a new listener; the requests just let go run to their end on the old one.
    StopHTTP(true);
    StartHTTP(true);
  }
  return DateTimeToStr(LocalNowDateTime()) + ": Configuration reloaded.";
}

bool TVarnikServiceHost::ReadConfigWithin(std::chrono::steady_clock::time_point ADeadline,
                                          std::chrono::seconds AFinishBound) {
  // The read replaces the server's children (configuration, error records, request manager, HTML
  // builder): requests in flight get the bound to finish their work (answers still being sent
  // no longer use them and go on). A request still holding the global lock at the bound keeps
  // the configuration as it is; one that runs without the lock goes on past the reload.
  const bool finished = !FHTTPServer || FHTTPServer->WaitForRunningRequests(AFinishBound);
  const std::unique_lock<std::mutex> requests = LockWithin(GlobalRequestLock(), ADeadline);
  const std::string seconds = std::to_string(AFinishBound.count());
  if (!requests.owns_lock()) {
    WriteInfoToEventLog(FServiceLoggingName, "The configuration is not reloaded: a request held the request lock for "
                                             "more than " + seconds + " s.");
    return false;
  }
  if (!finished) {
    WriteInfoToEventLog(FServiceLoggingName,
                        "The configuration is reloaded with requests still running after " + seconds + " s.");
  }
  TGClass_VarnikService& service = RequireService();
  TGClass_HTTP_Server* server = service.HTTP_Server();
  // The error records and the SQL log of a request take the server's own lock, not the global one.
  std::unique_lock<std::recursive_mutex> serverLock;
  if (server != nullptr) serverLock = std::unique_lock<std::recursive_mutex>(server->HTTPServerLock());
  service.ReadVarnikServiceConfig();
  if (FHTTPServer && FHTTPServer->Active()) {
    try {
      ApplyHTTPSettings();
    } catch (const std::exception& e) {
      WriteExceptionToEventLog(FServiceLoggingName, e);
    }
  }
  return true;
}

void TVarnikServiceHost::RegisterAdminCommands() {
  TVarnikTCPServer& server = *FAdminTCPServer;
  // Every command runs under the administration-command lock, which the critical-error reload
  // takes too: no command sees a core being replaced.
  auto guarded = [this](std::function<std::string()> AFunction) {
    return [this, AFunction = std::move(AFunction)] {
      std::lock_guard<std::mutex> guard(FAdminCommandLock);
      return AFunction();
    };
  };
  server.RegisterStringFunction("STARTUPTIME", guarded([this] { return DateTimeToStr(StartupTime()); }));
  server.RegisterStringFunction("STOP_HTTP", guarded([this] { return AdminStopHTTP(); }));
  server.RegisterStringFunction("START_HTTP", guarded([this] { return AdminStartHTTP(); }));
  server.RegisterStringFunction("RELOADCONFIG", guarded([this] { return AdminReloadConfig(); }));
  server.RegisterStringFunction("GET_VARNIK_INI", guarded([] {
    const TGClass_VarnikConfig* config = VarnikConfig();
    return config != nullptr ? config->VarnikIniFileName() : std::string();
  }));
  server.RegisterStringFunction("GET_VARNIK_SERVICEVERSION",
                                guarded([] { return GetProgramFileVersion() + " (64 bit)"; }));
  server.RegisterStringFunction("GET_HTTPSTATE", guarded([this] { return std::string(HTTPActive() ? "1" : "0"); }));
  server.RegisterStringFunction("GET_VARNIKSERVICE_EXE",
                                guarded([] { return CurrentProcessOrigin().ExecutableFile; }));
  server.RegisterStringFunction("GET_DatabaseList", guarded([] { return RequireService().GetDatabaseList(); }));
  server.RegisterObjectFunction("GET_ServiceMessages", [this] {
    std::lock_guard<std::mutex> guard(FAdminCommandLock);
    TGClass_MessageStack* stack = RequireService().MessageStack();
    auto transmission = std::make_shared<TMessageStackTransmission>(stack->PrepareTransmission());
    return TAdminObjectReply{transmission->Stream, [stack, transmission] { stack->MarkTransmitted(*transmission); }};
  });
  server.RegisterObjectFunction("GET_RequestHistory", [this] {
    std::lock_guard<std::mutex> guard(FAdminCommandLock);
    TGClass_HTTP_RequestHistory* history = RequireService().HTTP_Server()->RequestHistory();
    auto transmission = std::make_shared<TRequestHistoryTransmission>(history->PrepareTransmission());
    return TAdminObjectReply{transmission->Stream,
                             [history, transmission] { history->MarkTransmitted(*transmission); }};
  });
}

}  // namespace varnik
