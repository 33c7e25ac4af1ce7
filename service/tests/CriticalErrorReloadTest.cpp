// The reload after a critical error, in-process with a real service host on free ports: HTTP
// stops and starts again, the core is reloaded, the recording thread does not wait, and the
// reload waits for a thread holding the global request lock or the administration-command lock,
// and for requests parked on their way to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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
  ASSERT_TRUE(WaitFor([&] { return LogCount("HTTP-Server stopped while reloading config.") == 1; })) << LogText();
  EXPECT_EQ(reload.wait_for(200ms), std::future_status::timeout);
  parking->Release.set_value();

  ASSERT_EQ(reload.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(reload.get().ends_with(": Configuration reloaded.")) << LogText();
  for (auto& request : requests) ASSERT_EQ(request.wait_for(10s), std::future_status::ready);

  // The new manager answers.
  ASSERT_TRUE(WaitFor([&] { return FHost->HTTPActive(); }));
  EXPECT_NE(HttpExchange(FHTTPPort, "GET /Info HTTP/1.0\r\nHost: localhost\r\n\r\n"), "");
}

}  // namespace
}  // namespace varnik
