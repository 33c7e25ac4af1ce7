// The reloads, in-process with a real service host on free ports. After a critical error: HTTP
// stops and starts again, the core is reloaded, the recording thread does not wait, and the
// reload waits for a thread holding the global request lock or the administration-command lock.
// "RELOADCONFIG": it waits for requests parked on their way to the lock, holds the requests that
// arrive meanwhile (503 beyond the ini's bound) and answers within RequestFinishTimeout.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/VarnikApplication.h"
#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "service/EventLog.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/host/HttpServerAdapter.h"
#include "service/host/ServiceHost.h"
#include "service/http/HttpModule.h"
#include "service/http/RequestManager.h"
#include "service/http/RequestWorker.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void ProvideServiceTestClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  // The real request manager and worker, for the requests parked before the global lock.
  ProvideRequestManagerClasses();
  ProvideRequestWorkerClasses();
}

// The status code of a plain HTTP/1.0 request; 0 when nothing listens or the connection drops.
int HttpStatus(std::uint16_t port) {
  const std::string request = "GET /GetImage?Name=Größe HTTP/1.0\r\nHost: localhost\r\n\r\n";
  const std::string answer = HttpExchange(port, request);
  return answer.size() < 12 ? 0 : std::stoi(answer.substr(9, 3));
}


// A host running its message loop on a thread of its own, with AutostartHTTP, its files in a
// temporary folder and a program-data folder with a system folder. A core system-file step
// counts the core starts and stops, so a reload is seen without relying on object addresses.
class CriticalErrorReloadTest : public TTempFolderTest {
 protected:
  CriticalErrorReloadTest() : TTempFolderTest("svcreload") {
    RegisterCoreClassesOnce(ProvideServiceTestClasses);
    fs::create_directories(PathOf("bin"));
    fs::create_directories(PathOf("daten/SYSLIB"));
    fs::create_directories(PathOf("log"));
    SetServiceConfigFolderForTests(PathOf("bin"));
    SetCoreDataFolderForTests(PathOf("daten") + "/");
    FAdminPort = FreeLoopbackPort();
    FHTTPPort = FreeLoopbackPort();
    PutFileText(PathOf("bin/VarnikService.ini"), "[VarnikService]\nAdminPort=" + std::to_string(FAdminPort) + "\n");
    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->SetAutostartHTTP(true);
    service->HTTP_Server()->ServerConfig()->SetPort(FHTTPPort);
    service->HTTP_Server()->ServerConfig()->SetLogFileFolder(PathOf("log"));
    service->SaveVarnikClassToFile(PathOf("bin/VarnikService.cfg"));

    RegisterCoreSystemFileStep(TCoreSystemFileStep::RegistrationEvents, [this] { ++FCoreLoads; }, [this] { ++FCoreFrees; });
    EventLogObserver().Replace([this](const TEventLogEntry& entry) {
      const std::lock_guard lock(FLogLock);
      FLog.push_back(entry.Text);
    });
  }

  ~CriticalErrorReloadTest() override {
    if (FLoop.joinable()) {
      FHost->RequestStop();
      FLoop.join();
    }
    if (FHost) FHost->FormDestroy();
    EventLogObserver().Reset();
    ResetCoreSystemFileStepsForTests();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  // Creation and the message loop; returns once the core, the administration channel and the
  // HTTP server run.
  // The host made with AHTTPHandler (empty: every request answered 501).
  void StartHost(THTTPModuleHandler AHTTPHandler = {}) {
    FHost.emplace("VarnikServiceTest", std::move(AHTTPHandler));
    ASSERT_TRUE(FHost->FormCreate({}));
    FLoop = std::thread([this] { FHost->Run(); });
    ASSERT_TRUE(WaitFor([&] { return FHost->HTTPActive() && TAdminClient(FAdminPort).Connected(); })) << LogText();
    ASSERT_TRUE(TGClass_VarnikService::WasInitialize());
    ASSERT_EQ(FCoreLoads.load(), 1);
    ASSERT_EQ(FCoreFrees.load(), 0);
  }

  int LogCount(std::string_view text) const {
    const std::lock_guard lock(FLogLock);
    int count = 0;
    for (const std::string& line : FLog) count += line == text ? 1 : 0;
    return count;
  }
  std::string LogText() const {
    const std::lock_guard lock(FLogLock);
    std::string text;
    for (const std::string& line : FLog) text += line + "\n";
    return text;
  }

  // True once HTTP runs again on a reloaded core.
  bool Reloaded() const {
    return FCoreLoads.load() == 2 && FHost->HTTPActive() && TGClass_VarnikService::WasInitialize() &&
           LogCount("HTTP-Server started.") == 2;
  }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::uint16_t FAdminPort = 0;
  std::uint16_t FHTTPPort = 0;
  std::atomic<int> FCoreLoads{0};
  std::atomic<int> FCoreFrees{0};
  mutable std::mutex FLogLock;
  std::vector<std::string> FLog;
  std::optional<TVarnikServiceHost> FHost;
  std::thread FLoop;
};

TEST_F(CriticalErrorReloadTest, AnAccessViolationStopsHttpAndTheReloadWaitsForEitherLock) {
  StartHost();
  ASSERT_EQ(HttpStatus(FHTTPPort), 501);
  TGClass_HTTP_Server* server = VarnikService()->HTTP_Server();
  struct TCase {
    const char* Name;
    std::mutex& Lock;  // held by the test while the error is recorded
  };
  const std::vector<TCase> cases = {
      {"global request lock", GlobalRequestLock()},
      {"administration-command lock", FHost->AdminCommandLock()},
  };
  int reloads = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_lock held(c.Lock);
    auto recorded = std::async(std::launch::async, [server] {
      server->AddHTTPError(EC_AccessViolation, "Zugriffsverletzung in Größe", "/GetImage");
    });
    // The recording thread only posts: it returns although the reload cannot run yet.
    ASSERT_EQ(recorded.wait_for(5s), std::future_status::ready);
    recorded.get();

    ASSERT_TRUE(WaitFor([&] { return !FHost->HTTPActive(); })) << LogText();
    EXPECT_EQ(LogCount("HTTP-Server stopped."), reloads + 1);
    EXPECT_EQ(HttpStatus(FHTTPPort), 0);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(FCoreFrees.load(), reloads);
    EXPECT_EQ(FCoreLoads.load(), reloads + 1);
    EXPECT_TRUE(TGClass_VarnikService::WasInitialize());

    held.unlock();
    ++reloads;
    ASSERT_TRUE(WaitFor([&] {
      return FCoreLoads.load() == reloads + 1 && FHost->HTTPActive() && TGClass_VarnikService::WasInitialize() &&
             LogCount("HTTP-Server started.") == reloads + 1;
    })) << LogText();
    EXPECT_EQ(FCoreFrees.load(), reloads);
    EXPECT_NE(VarnikApplication(), nullptr);
    EXPECT_EQ(VarnikService()->HTTP_Server(), server);
    EXPECT_EQ(HttpStatus(FHTTPPort), 501);
    EXPECT_EQ(TAdminClient(FAdminPort).Command("GET_HTTPSTATE"), "1");
  }
  // Nothing kept a lock after the reloads.
  EXPECT_TRUE(std::unique_lock(GlobalRequestLock(), std::try_to_lock).owns_lock());
  EXPECT_TRUE(std::unique_lock(FHost->AdminCommandLock(), std::try_to_lock).owns_lock());
}

TEST_F(CriticalErrorReloadTest, ARequestThatRecordsTheErrorUnderTheRequestLockDoesNotDeadlock) {
  // Shared with the handler, which may still run on a server thread when a check fails.
  struct TState {
    std::atomic<int> Handled{0};
    std::promise<void> Recorded;
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
  };
  const auto state = std::make_shared<TState>();
  // As the request pipeline does: the request lock around the handling, the error recorded
  // inside it; the first request then keeps the lock until the test lets it go.
  StartHost([state](const THTTPRequest&, THTTPResponse& response) {
    const std::lock_guard lock(GlobalRequestLock());
    response.StatusCode = 500;
    if (state->Handled++ != 0) return;
    VarnikService()->HTTP_Server()->AddHTTPError(EC_AccessViolation, "Zugriffsverletzung", "/GetImage");
    state->Recorded.set_value();
    state->Released.wait_for(5s);
  });

  auto firstRequest = std::async(std::launch::async, [this] { return HttpStatus(FHTTPPort); });
  ASSERT_EQ(state->Recorded.get_future().wait_for(5s), std::future_status::ready);
  // The stop does not wait for the running request, and the reload waits for its lock.
  const bool stopped = WaitFor([&] { return !FHost->HTTPActive(); });
  std::this_thread::sleep_for(30ms);
  const int loadsWhileHeld = FCoreLoads.load();
  state->Release.set_value();
  EXPECT_TRUE(stopped) << LogText();
  EXPECT_EQ(loadsWhileHeld, 1);

  ASSERT_TRUE(WaitFor([&] { return Reloaded(); })) << LogText();
  EXPECT_EQ(FCoreFrees.load(), 1);
  // The first request's connection was cut by the stop or got its answer; either way it ends.
  ASSERT_EQ(firstRequest.wait_for(6s), std::future_status::ready);
  const int firstStatus = firstRequest.get();
  EXPECT_TRUE(firstStatus == 0 || firstStatus == 500) << firstStatus;
  EXPECT_EQ(HttpStatus(FHTTPPort), 500);
  EXPECT_EQ(state->Handled.load(), 2);
}

// Requests on both roads to the global lock (the queue, and a login taking it directly) are
// parked before it; a configuration reload then must not free the manager they hold. Run under
// AddressSanitizer by scripts/test.sh: a freed manager shows there as a use after free.
TEST_F(CriticalErrorReloadTest, ConfigReloadWaitsForRequestsParkedBeforeTheGlobalLock) {
  struct TParking {
    std::atomic<int> Parked{0};
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
  };
  const auto parking = std::make_shared<TParking>();
  struct THookGuard {
    ~THookGuard() { GlobalLockWaitHook().Reset(); }
  } hookGuard;
  GlobalLockWaitHook().Replace([parking] {
    ++parking->Parked;
    parking->Released.wait_for(10s);
  });
  StartHost(VarnikHTTPModuleDefaultHandlerAction);

  const std::vector<std::string> paths = {"/Info", "/SystemData", "/Login", "/Info",
                                          "/Login", "/RawData", "/Info", "/Login"};
  std::vector<std::future<std::string>> requests;
  for (const std::string& path : paths) {
    requests.push_back(std::async(std::launch::async, [this, path] {
      return HttpExchange(FHTTPPort, "GET " + path + " HTTP/1.0\r\nHost: localhost\r\n\r\n");
    }));
  }
  ASSERT_TRUE(WaitFor([&] { return parking->Parked.load() == static_cast<int>(paths.size()); })) << parking->Parked.load();

  auto reload = std::async(std::launch::async, [this] { return TAdminClient(FAdminPort).Command("RELOADCONFIG"); });
  ASSERT_TRUE(WaitFor([&] { return LogCount("HTTP requests held while reloading config.") == 1; })) << LogText();
  EXPECT_EQ(reload.wait_for(200ms), std::future_status::timeout);
  parking->Release.set_value();

  ASSERT_EQ(reload.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(reload.get().ends_with(": Configuration reloaded.")) << LogText();
  for (auto& request : requests) ASSERT_EQ(request.wait_for(10s), std::future_status::ready);

  // The new manager answers.
  ASSERT_TRUE(WaitFor([&] { return FHost->HTTPActive(); }));
  EXPECT_NE(HttpExchange(FHTTPPort, "GET /Info HTTP/1.0\r\nHost: localhost\r\n\r\n"), "");
}

// A request that runs until the test lets it go ("/slow", with or without the global lock) and
// the others, which answer the send idle time of the configuration they see under the lock.
struct TSlowRequest {
  std::atomic<bool> HoldsLock{false};
  std::atomic<int> Started{0};
  std::mutex Lock;
  std::condition_variable Wake;
  int Released = 0;

  void ReleaseOne() {
    {
      const std::lock_guard lock(Lock);
      ++Released;
    }
    Wake.notify_all();
  }
  void WaitForRelease(int ANumber) {
    std::unique_lock lock(Lock);
    Wake.wait_for(lock, 10s, [&] { return Released >= ANumber; });
  }
};

THTTPModuleHandler SlowRequestHandler(std::shared_ptr<TSlowRequest> ASlow) {
  return [ASlow](const THTTPRequest& request, THTTPResponse& response) {
    response.StatusCode = 200;
    response.ContentType = "text/plain";
    if (request.PathInfo == "/slow") {
      std::unique_lock lock(GlobalRequestLock(), std::defer_lock);
      if (ASlow->HoldsLock.load()) lock.lock();
      ASlow->WaitForRelease(++ASlow->Started);
      return;
    }
    const std::lock_guard lock(GlobalRequestLock());
    response.Content = std::to_string(CurrentConnectionLimits().SendIdleTimeoutSeconds);
  };
}

std::string GetAnswer(std::uint16_t port, std::string_view path) {
  return HttpExchange(port, "GET " + std::string(path) + " HTTP/1.0\r\nHost: localhost\r\n\r\n");
}

std::string Body(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class ConfigReloadTest : public CriticalErrorReloadTest {
 protected:
  void WriteIni(std::string_view AKeys) {
    PutFileText(PathOf("bin/VarnikService.ini"),
                "[VarnikService]\nAdminPort=" + std::to_string(FAdminPort) + "\n" + std::string(AKeys));
  }
  std::future<std::string> ReloadAsync() {
    return std::async(std::launch::async, [this] { return TAdminClient(FAdminPort).Command("RELOADCONFIG"); });
  }
  std::future<std::string> GetAsync(std::string path) {
    return std::async(std::launch::async, [this, path] { return GetAnswer(FHTTPPort, path); });
  }
};

// The listener goes on accepting while a request in flight delays the reload: new requests
// wait and then see the new configuration; one more than MaxQueuedRequests gets 503 at once.
TEST_F(ConfigReloadTest, RequestsArrivingDuringTheReloadWaitAndSeeTheNewConfiguration) {
  WriteIni("MaxQueuedRequests=2\nRequestFinishTimeout=5\n");
  const auto slow = std::make_shared<TSlowRequest>();
  StartHost(SlowRequestHandler(slow));
  EXPECT_EQ(Body(GetAnswer(FHTTPPort, "/Info")), "30");
  auto slowRequest = GetAsync("/slow");
  ASSERT_TRUE(WaitFor([&] { return slow->Started.load() == 1; }));

  WriteIni("MaxQueuedRequests=2\nRequestFinishTimeout=5\nSendIdleTimeout=77\n");
  auto reload = ReloadAsync();
  ASSERT_TRUE(WaitFor([&] { return LogCount("HTTP requests held while reloading config.") == 1; })) << LogText();
  std::vector<std::future<std::string>> held;
  held.push_back(GetAsync("/Info"));
  held.push_back(GetAsync("/Other"));
  ASSERT_TRUE(WaitFor([&] { return FHost->HTTPServer().HeldRequests() == 2; }));
  const std::string busy = GetAnswer(FHTTPPort, "/Info");
  EXPECT_EQ(busy.substr(0, busy.find("\r\n")), "HTTP/1.1 503 Service Unavailable") << busy;
  EXPECT_NE(busy.find("\r\nRetry-After: 1\r\n"), std::string::npos) << busy;
  EXPECT_EQ(reload.wait_for(100ms), std::future_status::timeout);
  EXPECT_EQ(held[0].wait_for(0ms), std::future_status::timeout);

  slow->ReleaseOne();
  ASSERT_EQ(reload.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(reload.get().ends_with(": Configuration reloaded.")) << LogText();
  for (auto& request : held) {
    ASSERT_EQ(request.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(Body(request.get()), "77");
  }
  EXPECT_EQ(slowRequest.get().substr(0, 12), "HTTP/1.1 200");
  EXPECT_EQ(LogCount("HTTP requests go on after loading new config."), 1) << LogText();
  // The listener never stopped.
  EXPECT_EQ(LogCount("HTTP-Server stopped while reloading config."), 0) << LogText();
}

// A request still running at the bound: one holding the global lock leaves the configuration as
// it was, one running without it is left to finish past the reload. Either way the command
// answers within the bound and a little, and a request arriving meanwhile is answered, not refused.
TEST_F(ConfigReloadTest, AReloadAnswersWithinItsBoundWhateverTheRequestInFlightHolds) {
  WriteIni("RequestFinishTimeout=1\n");
  const auto slow = std::make_shared<TSlowRequest>();
  StartHost(SlowRequestHandler(slow));
  struct TCase {
    const char* Name;
    bool HoldsLock;
    const char* AnswerEnd;
    const char* SeenMeanwhile;  // the send idle time a request arriving during the reload sees
  };
  const TCase cases[] = {
      {"holding the lock", true,
       "The configuration was not reloaded: a request held the request lock for more than 1 s; the requests go on "
       "with the configuration as it was.",
       "30"},
      {"without the lock", false, ": Configuration reloaded.", "44"},
  };
  int started = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    slow->HoldsLock = c.HoldsLock;
    auto slowRequest = GetAsync("/slow");
    ASSERT_TRUE(WaitFor([&] { return slow->Started.load() == started + 1; }));
    ++started;
    WriteIni("RequestFinishTimeout=1\nSendIdleTimeout=44\n");

    const auto begin = std::chrono::steady_clock::now();
    auto reload = ReloadAsync();
    ASSERT_TRUE(WaitFor([&] { return LogCount("HTTP requests held while reloading config.") == started; }));
    auto meanwhile = GetAsync("/Info");
    ASSERT_EQ(reload.wait_for(3s), std::future_status::ready);
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_TRUE(reload.get().ends_with(c.AnswerEnd)) << LogText();
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 3s);
    if (!c.HoldsLock) {
      // Answered while the slow request still runs.
      ASSERT_EQ(meanwhile.wait_for(2s), std::future_status::ready);
    }
    slow->ReleaseOne();
    const std::string answer = meanwhile.get();
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 200") << answer;
    EXPECT_EQ(Body(answer), c.SeenMeanwhile);
    EXPECT_EQ(slowRequest.get().substr(0, 12), "HTTP/1.1 200");
  }
  EXPECT_EQ(LogCount("The configuration is not reloaded: a request held the request lock for more than 1 s."), 1)
      << LogText();
  EXPECT_EQ(LogCount("The configuration is reloaded with requests still running after 1 s."), 1) << LogText();
  EXPECT_TRUE(std::unique_lock(GlobalRequestLock(), std::try_to_lock).owns_lock());
}

}  // namespace
}  // namespace varnik
