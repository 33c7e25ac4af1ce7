// A service executable of a test suite on a private folder and private ports, started and
// stopped again, and plain GET requests to it with their status, head and body.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/tests/support/TestSupport.h"
#include "core/text/Trim.h"
#include "core/util/LanguageTypes.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/ServiceFolder.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {

struct TAnswer {
  int Status = 0;
  std::string Head;  // the status line and headers
  std::string Body;
};

// Long answers give a longer readTimeoutSeconds: the server may send nothing while it draws.
inline TAnswer Get(std::uint16_t port, std::string_view target, std::string_view authorization = {},
                   int readTimeoutSeconds = 5) {
  std::string request = "GET " + std::string(target) + " HTTP/1.0\r\nHost: localhost\r\n";
  if (!authorization.empty()) request += "Authorization: " + std::string(authorization) + "\r\n";
  const std::string answer = HttpExchange(port, request + "\r\n", readTimeoutSeconds);
  TAnswer result;
  if (answer.size() < 12) return result;
  result.Status = std::stoi(answer.substr(9, 3));
  const std::size_t end = answer.find("\r\n\r\n");
  result.Head = answer.substr(0, end);
  if (end != std::string::npos) result.Body = answer.substr(end + 4);
  return result;
}

// One service executable per test suite, on a private folder and private ports.
class TSpawnedService {
 public:
  explicit TSpawnedService(std::string_view APrefix) : FFolder(APrefix) {
    PrepareServiceFolder(Folder(), VARNIK_SERVICE_EXE, FAdminPort);
  }
  ~TSpawnedService() { Stop(); }

  TServiceFolder Folder() const { return {FFolder.Path()}; }
  // The program-data folder it starts on: its own, unless it shares another's.
  std::filesystem::path ProgramData() const { return FProgramData.empty() ? Folder().ProgramData() : FProgramData; }
  // A second instance over the first one's program data, as instances behind a balancer run.
  void ShareProgramData(const TSpawnedService& AOther) { FProgramData = AOther.ProgramData(); }
  // Both ports in the ".ini", where they win over the ".cfg": instances that share one ".cfg"
  // differ only there.
  void WritePortsToIni() const {
    PutFileText(Folder().Bin() / "VarnikService.ini", "[VarnikService]\r\nAdminPort=" + std::to_string(FAdminPort) +
                                                          "\r\nHTTPPort=" + std::to_string(FHTTPPort) + "\r\n");
  }
  std::uint16_t HTTPPort() const { return FHTTPPort; }
  std::uint16_t AdminPort() const { return FAdminPort; }
  // The running executable's process ID; -1 while it is stopped.
  pid_t Pid() const { return FPid; }
  std::string Console() const { return FileText(Folder().Output()); }

  // The service configuration of a test: HTTP on the private port, started with the service.
  std::unique_ptr<TGClass_VarnikService> NewConfiguration() const {
    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->SetAutostartHTTP(true);
    TGClass_HTTP_ServerConfig* config = service->HTTP_Server()->ServerConfig();
    config->SetPort(FHTTPPort);
    config->SetLogFileFolder(Folder().Log().string());
    config->SetJWTKey("Demo-Schlüssel-4711");
    return service;
  }

  // Started (again) until its HTTP server runs.
  void Start(const std::string& AExtraSwitch) {
    Stop();
    FPid = SpawnService(Folder().Exe().string(), ProgramData().string(), Folder().Output().string(),
                        AExtraSwitch, Folder().Work().string());
    ASSERT_GE(FPid, 0);
    ASSERT_TRUE(WaitFor([this] { return TAdminClient(FAdminPort).Connected(); }, std::chrono::seconds(30)))
        << Console();
    ASSERT_TRUE(WaitFor([this] { return TAdminClient(FAdminPort).Command("GET_HTTPSTATE") == "1"; })) << Console();
  }
  void Stop() { StopSpawnedService(FPid); }

  bool AdminListening() const { return TAdminClient(FAdminPort).Connected(); }
  bool HttpListening() const {
    const int socket = ConnectLoopback(FHTTPPort);
    if (socket >= 0) ::close(socket);
    return socket >= 0;
  }

  // Started with AExtraSwitch on a file the core start refuses: the log holds ALines in order,
  // and neither port listens.
  void ExpectRefusedStart(const std::string& AExtraSwitch, const std::vector<std::string>& ALines) {
    Stop();
    FPid = SpawnService(Folder().Exe().string(), ProgramData().string(), Folder().Output().string(),
                        AExtraSwitch, Folder().Work().string());
    ASSERT_GE(FPid, 0);
    ASSERT_TRUE(WaitFor([this] { return Console().find("[error]") != std::string::npos; }, std::chrono::seconds(30)))
        << Console();
    const std::string console = Console();
    std::size_t position = 0;
    for (const std::string& line : ALines) {
      position = console.find(line, position);
      EXPECT_NE(position, std::string::npos) << line << "\n" << console;
      if (position == std::string::npos) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(AdminListening());
    EXPECT_FALSE(HttpListening());
  }

  // A bearer token of the web user "-demo" made, from "/Login"; empty, with a failure, when the
  // user or the token is missing.
  std::string DemoUserToken() const {
    const std::filesystem::path passwordFile = ProgramData() / "DemoPassword.txt";
    if (!std::filesystem::exists(passwordFile)) {
      ADD_FAILURE() << "no demonstration user\n" << Console();
      return {};
    }
    const TAnswer login = Get(FHTTPPort, "/Login", "Basic " + Base64("demo:" + Trim(FileText(passwordFile))));
    if (login.Status != 200) ADD_FAILURE() << login.Status << " " << login.Body;
    return login.Status == 200 ? login.Body : std::string();
  }

 private:
  TTempFolder FFolder;
  std::uint16_t FAdminPort = FreeLoopbackPort();
  std::uint16_t FHTTPPort = FreeLoopbackPort();
  pid_t FPid = -1;
  std::filesystem::path FProgramData;
};

// A suite's service whose test also works in its own process (a database, system files): that
// process's settings file and English message table are guarded as long as the service lives.
class TGuardedSpawnedService : public TSpawnedService {
 public:
  explicit TGuardedSpawnedService(std::string_view APrefix)
      : TSpawnedService(APrefix), FSettings(Folder().Root / "settings.ini"), FMessages(TMessageSource::DataFile, gstr_english) {}

 private:
  TSettingsFileGuard FSettings;
  TMessageTableGuard FMessages;
};

// A suite whose service's core start reads one file of its configuration folder ("CONFIG/"): a
// new service per test, the file written by the test.
class TConfigFileServiceTest : public ::testing::Test {
 protected:
  TConfigFileServiceTest(std::string APrefix, std::string AFileName)
      : FPrefix(std::move(APrefix)), FFileName(std::move(AFileName)) {}

  void SetUp() override {
    FService = std::make_unique<TSpawnedService>(FPrefix);
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    std::filesystem::create_directories(ConfigFile().parent_path());
  }

  std::filesystem::path ConfigFile() const { return FService->ProgramData() / "CONFIG" / FFileName; }

  // Started with "-demo" on the file as it lies: no error line, and "/Info" answers 200. The
  // service is stopped again; the information page's body.
  std::string ExpectStartCompletes() {
    FService->Start("-demo");
    if (HasFatalFailure()) return {};
    const std::string console = FService->Console();
    EXPECT_EQ(console.find("[error]"), std::string::npos) << console;
    const TAnswer info = Get(FService->HTTPPort(), "/Info");
    EXPECT_EQ(info.Status, 200) << info.Body;
    FService->Stop();
    return info.Body;
  }

  // Started with "-demo" on a file the core start refuses: the log holds ALines in order.
  void ExpectRefusedStart(const std::vector<std::string>& ALines) { FService->ExpectRefusedStart("-demo", ALines); }

  std::unique_ptr<TSpawnedService> FService;

 private:
  std::string FPrefix;
  std::string FFileName;
};

}  // namespace varnik
