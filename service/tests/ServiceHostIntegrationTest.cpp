// Starts the real service executable from a temporary folder on free ports and talks to it over
// its administration channel and HTTP: the commands, the HTTP start and stop, the Authorization
// rule, a failing core start and the shut-down on SIGTERM.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void ProvideServiceClassesForTest() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
}

// Status code and body of a plain HTTP/1.0 request.
std::pair<int, std::string> HttpGet(std::uint16_t port, std::string_view authorization) {
  std::string request = "GET /SystemData?Action=x HTTP/1.0\r\nHost: localhost\r\n";
  if (!authorization.empty()) request += "Authorization: " + std::string(authorization) + "\r\n";
  request += "\r\n";
  const std::string answer = HttpExchange(port, request);
  if (answer.size() < 12) return {0, answer};
  const std::size_t body = answer.find("\r\n\r\n");
  return {std::stoi(answer.substr(9, 3)), body == std::string::npos ? std::string() : answer.substr(body + 4)};
}

// The executable in a folder of its own (its "VarnikService.*" files lie beside it) with a
// program-data folder, started on free ports.
class ServiceProcessTest : public TCoreClassesTest {
 protected:
  ServiceProcessTest() : TCoreClassesTest(ProvideServiceClassesForTest), FFolder("varnik-service-host") {
    fs::create_directories(Bin());
    fs::create_directories(ProgramData());
    std::error_code error;
    fs::create_hard_link(VARNIK_SERVICE_EXE, Exe(), error);
    if (error) fs::copy_file(VARNIK_SERVICE_EXE, Exe());
    FAdminPort = FreeLoopbackPort();
    FHTTPPort = FreeLoopbackPort();
    PutFileText(Bin() / "VarnikService.ini", "[VarnikService]\r\nAdminPort=" + std::to_string(FAdminPort) + "\r\n");
    WriteServiceConfig(false);
  }
  ~ServiceProcessTest() override {
    if (FPid > 0) {
      ::kill(FPid, SIGKILL);
      ::waitpid(FPid, nullptr, 0);
    }
  }

  // The service configuration beside the executable: HTTP on its free port, started with the
  // service when AutostartHTTP.
  void WriteServiceConfig(bool AutostartHTTP) {
    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->HTTP_Server()->ServerConfig()->SetPort(FHTTPPort);
    service->HTTP_Server()->ServerConfig()->SetLogFileFolder(FFolder.PathOf("log"));
    service->SetAutostartHTTP(AutostartHTTP);
    service->SaveVarnikClassToFile((Bin() / "VarnikService.cfg").string());
  }

  fs::path Bin() const { return FFolder.Path() / "bin"; }
  fs::path Exe() const { return Bin() / "VarnikService"; }
  fs::path ProgramData() const { return FFolder.Path() / "pd"; }
  fs::path Output() const { return FFolder.Path() / "console.txt"; }
  std::string ConsoleText() const { return FileText(Output()); }

  // The system folder with the files the core start requires; a start without "-demo" never
  // writes them itself.
  void MakeSystemFolder() {
    fs::create_directories(ProgramData() / "SYSLIB");
    CreateEmptySystemFiles((ProgramData() / "SYSLIB").string());
  }

  void StartService() {
    FPid = SpawnService(Exe().string(), ProgramData().string(), Output().string());
    ASSERT_GE(FPid, 0);
  }

  // As the run command starts it.
  void StartDemoService() {
    const std::string af = "-af" + ProgramData().string();
    const std::string exe = Exe().string();
    const std::string output = Output().string();
    FPid = ::fork();
    if (FPid == 0) {
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::execl(exe.c_str(), exe.c_str(), af.c_str(), "-demo", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GE(FPid, 0);
  }


  bool AdminListening() const { return TAdminClient(FAdminPort).Connected(); }
  bool HttpListening() const {
    const int socket = ConnectLoopback(FHTTPPort);
    if (socket >= 0) ::close(socket);
    return socket >= 0;
  }
  bool Running() const { return FPid > 0 && ::waitpid(FPid, nullptr, WNOHANG) == 0; }

  // SIGTERM, then the exit status (-1 when it does not end in time).
  int Terminate() {
    ::kill(FPid, SIGTERM);
    int status = 0;
    const bool ended = WaitFor([&] { return ::waitpid(FPid, &status, WNOHANG) == FPid; });
    if (!ended) return -1;
    FPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  TTempFolder FFolder;
  std::uint16_t FAdminPort = 0;
  std::uint16_t FHTTPPort = 0;
  pid_t FPid = -1;
};

TEST_F(ServiceProcessTest, AdministrationCommandsHttpAndCleanStop) {
  MakeSystemFolder();
  StartService();
  ASSERT_TRUE(WaitFor([&] { return AdminListening(); })) << ConsoleText();
  TAdminClient admin(FAdminPort);
  ASSERT_TRUE(admin.Connected());

  // Several commands on one connection, in one write, any case.
  admin.Send("get_httpstate\nSTOP_HTTP\nGet_Varnik_Ini\n");
  EXPECT_EQ(admin.ReadLine(), "0");
  EXPECT_EQ(admin.ReadLine(), "HTTP in not running");
  EXPECT_EQ(admin.ReadLine(), (ProgramData() / "VARNIK.INI").string());
  EXPECT_NE(admin.Command("STARTUPTIME").find("1899"), std::string::npos);  // no start yet
  EXPECT_TRUE(admin.Command("GET_VARNIK_SERVICEVERSION").ends_with(" (64 bit)"));
  EXPECT_EQ(admin.Command("get_varnikservice_exe"), Exe().string());
  EXPECT_EQ(admin.Command("GET_DatabaseList"), "");
  EXPECT_EQ(admin.Command("GET_HTTPSERVERINFOOBJECT"), "unknown function");
  EXPECT_EQ(admin.Command("Größe"), "unknown function");
  admin.Send("GET_SERVICEMESSAGES\nget_requesthistory\n");
  const auto messages = admin.ReadObject();
  const auto history = admin.ReadObject();
  ASSERT_TRUE(messages && history);
  EXPECT_FALSE(messages->empty());
  EXPECT_FALSE(history->empty());

  // HTTP start and stop.
  EXPECT_TRUE(admin.Command("START_HTTP").ends_with(": HTTP start"));
  EXPECT_EQ(admin.Command("START_HTTP"), "");
  EXPECT_EQ(admin.Command("GET_HTTPSTATE"), "1");
  EXPECT_EQ(admin.Command("STARTUPTIME").find("1899"), std::string::npos);

  // The Authorization rule: only the exact "Bearer" and "Basic" in any case reach the module.
  struct Case {
    std::string_view Authorization;
    int Status;
  };
  const std::vector<Case> cases = {
      // What passes reaches the module, which refuses system data without a valid token.
      {"bearer abc.def", 401}, {"Negotiate xyz", 401}, {"Bearer abc.def", 403}, {"bAsIc dXNlcjpwdw==", 403}, {"", 403},
  };
  for (const Case& c : cases) {
    const auto [status, body] = HttpGet(FHTTPPort, c.Authorization);
    EXPECT_EQ(status, c.Status) << c.Authorization;
    if (c.Status == 401) {
      EXPECT_EQ(body, "Unsupported authorization scheme.");
    }
  }

  EXPECT_TRUE(admin.Command("RELOADCONFIG").ends_with(": Configuration reloaded."));
  EXPECT_EQ(admin.Command("GET_HTTPSTATE"), "1");
  EXPECT_TRUE(admin.Command("stop_http").ends_with(": HTTP stop"));
  EXPECT_EQ(admin.Command("GET_HTTPSTATE"), "0");
  EXPECT_EQ(HttpGet(FHTTPPort, "").first, 0);
  // A reload starts a stopped server as well.
  EXPECT_TRUE(admin.Command("ReloadConfig").ends_with(": Configuration reloaded."));
  EXPECT_EQ(admin.Command("GET_HTTPSTATE"), "1");

  EXPECT_EQ(Terminate(), 0);
  const std::string console = ConsoleText();
  EXPECT_NE(console.find("HTTP-Server started."), std::string::npos) << console;
  // A reload holds the requests of a running server rather than stopping it.
  EXPECT_EQ(console.find("HTTP-Server stopped while reloading config."), std::string::npos) << console;
  EXPECT_NE(console.find("HTTP requests held while reloading config."), std::string::npos) << console;
  EXPECT_NE(console.find("HTTP requests go on after loading new config."), std::string::npos) << console;
  EXPECT_NE(console.find("HTTP-Server restartet after loading new config."), std::string::npos) << console;
  EXPECT_NE(console.find("HTTP-Server stopped."), std::string::npos) << console;
  EXPECT_TRUE(console.ends_with("Varnik Service stopped.\n")) << console;
  EXPECT_FALSE(AdminListening());
}

// A client that sends requests and takes none of their answers holds a connection in the sender,
// not a request: the reload does not wait for it, and the new configuration serves at once.
TEST_F(ServiceProcessTest, AReloadDoesNotWaitForAnswersThatAClientDoesNotRead) {
  PutFileText(Bin() / "VarnikService.ini", "[VarnikService]\r\nAdminPort=" + std::to_string(FAdminPort) +
                                               "\r\nRequestFinishTimeout=3\r\nSendIdleTimeout=60\r\n");
  MakeSystemFolder();
  StartService();
  ASSERT_TRUE(WaitFor([&] { return AdminListening(); })) << ConsoleText();
  TAdminClient admin(FAdminPort);
  ASSERT_TRUE(admin.Command("START_HTTP").ends_with(": HTTP start"));
  const int silent = ConnectLoopback(FHTTPPort, 16384);
  ASSERT_GE(silent, 0);
  // Pipelined requests until the server stops taking them: its answers fill every buffer.
  const std::string request = "GET /SystemData?Action=x HTTP/1.1\r\nHost: localhost\r\n\r\n";
  std::string requests;
  for (int i = 0; i < 1000; ++i) requests += request;
  const auto end = std::chrono::steady_clock::now() + 5s;
  std::size_t stalls = 0;
  while (stalls < 20 && std::chrono::steady_clock::now() < end) {
    if (::send(silent, requests.data(), requests.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0) {
      stalls = 0;
    } else {
      ++stalls;
      std::this_thread::sleep_for(50ms);
    }
  }
  ASSERT_EQ(stalls, 20u);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(admin.Command("RELOADCONFIG").ends_with(": Configuration reloaded."));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(HttpGet(FHTTPPort, "").first, 403);
  ::close(silent);
  EXPECT_EQ(Terminate(), 0);
}

// The run command's switch: the demonstration database is made on the first start, the
// database list shows it, and the next start keeps it as it is.
TEST_F(ServiceProcessTest, DemoSwitchMakesTheDemonstrationDatabaseOnce) {
  fs::create_directories(ProgramData() / "SYSLIB");
  const fs::path dataFile = ProgramData() / "VarnikDemo.sqlite";
  const fs::path connectionFile = ProgramData() / "CONFIG" / "VarnikDemo.CON";
  fs::file_time_type firstWrite;
  std::vector<fs::file_time_type> libraryWrites;
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first start" : "second start");
    StartDemoService();
    ASSERT_TRUE(WaitFor([&] { return AdminListening(); })) << ConsoleText();
    TAdminClient admin(FAdminPort);
    EXPECT_EQ(admin.Command("GET_DatabaseList"), "VarnikDemo") << ConsoleText();
    ASSERT_TRUE(fs::exists(dataFile));
    EXPECT_EQ(FileMode(connectionFile, 0777), 0600u);
    EXPECT_TRUE(fs::exists(ProgramData() / "CONFIG" / "VARNIKUNITCONVERSION.SYS"));
    // The default libraries, the empty SEP filter list, and the boreholes' libraries and
    // dictionaries, are made once and then kept.
    const fs::path syslib = ProgramData() / "SYSLIB";
    const fs::path libraries[] = {syslib / "VARNDEF.SGN",  syslib / "VARNDEF.SYM",  syslib / "IMEXFLTR.SYS",
                                  syslib / "DIN4023.SGN",  syslib / "SLAYSYMB.SYM", syslib / "DEMOPETR.VSD",
                                  syslib / "DEMOWELL.VSD"};
    for (std::size_t i = 0; i < std::size(libraries); ++i) {
      ASSERT_TRUE(fs::exists(libraries[i])) << libraries[i];
      if (first)
        libraryWrites.push_back(fs::last_write_time(libraries[i]));
      else
        EXPECT_EQ(fs::last_write_time(libraries[i]), libraryWrites[i]) << libraries[i];
    }
    EXPECT_EQ(ConsoleText().find("Demonstration database created.") != std::string::npos, first) << ConsoleText();
    if (first)
      firstWrite = fs::last_write_time(dataFile);
    else
      EXPECT_EQ(fs::last_write_time(dataFile), firstWrite);
    EXPECT_EQ(Terminate(), 0);
  }
}

// The run command on a machine without a service configuration: HTTP serves at once, and the
// web user it makes gets a token that a request accepts; a second start keeps both.
TEST_F(ServiceProcessTest, DemoStartServesHttpAndItsWebUserGetsAToken) {
  fs::create_directories(ProgramData() / "SYSLIB");
  const fs::path config = Bin() / "VarnikService.cfg";
  const fs::path passwordFile = ProgramData() / "DemoPassword.txt";
  fs::remove(config);
  StartDemoService();
  ASSERT_TRUE(WaitFor([&] { return AdminListening(); })) << ConsoleText();
  ASSERT_TRUE(WaitFor([&] { return fs::exists(passwordFile); }, 30s)) << ConsoleText();
  EXPECT_EQ(Terminate(), 0);
  ASSERT_TRUE(fs::exists(config));
  std::string password = FileText(passwordFile);
  ASSERT_TRUE(password.ends_with("\n"));
  password.pop_back();
  // The password reaches the console, never the event log's lines.
  EXPECT_NE(ConsoleText().find("password: " + password + "\n"), std::string::npos) << ConsoleText();
  EXPECT_EQ(ConsoleText().find("[info] Web user"), std::string::npos) << ConsoleText();

  // Port 8080 may be taken on a test machine: the second start serves on a free one.
  auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
  service->LoadVarnikClassFromFile(config.string(), true);
  EXPECT_EQ(service->HTTP_Server()->ServerConfig()->Port(), 8080u);
  EXPECT_TRUE(service->AutostartHTTP());
  service->HTTP_Server()->ServerConfig()->SetPort(FHTTPPort);
  service->SaveVarnikClassToFile(config.string());
  const std::string configBytes = FileText(config);

  StartDemoService();
  ASSERT_TRUE(WaitFor([&] { return AdminListening(); })) << ConsoleText();
  ASSERT_TRUE(WaitFor([&] { return TAdminClient(FAdminPort).Command("GET_HTTPSTATE") == "1"; })) << ConsoleText();
  const std::string login = "GET /Login HTTP/1.0\r\nHost: localhost\r\nAuthorization: Basic " +
                            Base64("demo:" + password) + "\r\n\r\n";
  const std::string answer = HttpExchange(FHTTPPort, login);
  ASSERT_EQ(answer.substr(9, 3), "200") << answer;
  const std::string token = answer.substr(answer.find("\r\n\r\n") + 4);
  EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2) << token;
  const int withToken = HttpGet(FHTTPPort, "Bearer " + token).first;
  EXPECT_NE(withToken, 401);
  EXPECT_NE(withToken, 403);
  EXPECT_EQ(HttpGet(FHTTPPort, "Bearer " + token + "x").first, 403);
  const std::string info = HttpExchange(FHTTPPort, "GET /Info HTTP/1.0\r\nHost: localhost\r\n\r\n");
  EXPECT_EQ(info.substr(9, 3), "200") << info;
  EXPECT_EQ(Terminate(), 0);
  EXPECT_EQ(ConsoleText().find("password:"), std::string::npos) << ConsoleText();
  EXPECT_EQ(FileText(config), configBytes);
  EXPECT_EQ(FileText(passwordFile), password + "\n");
}

// A port that cannot be bound: the event log names the port and the cause, the command's answer
// stays the same, and the state shows the server inactive.
TEST_F(ServiceProcessTest, HttpStartOnAPortInUseNamesPortAndCause) {
  MakeSystemFolder();
  const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(FHTTPPort);
  ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(blocker, 1), 0);
  StartService();
  ASSERT_TRUE(WaitFor([&] { return AdminListening(); })) << ConsoleText();
  TAdminClient admin(FAdminPort);
  EXPECT_TRUE(admin.Command("START_HTTP").ends_with(": HTTP start"));
  EXPECT_EQ(admin.Command("GET_HTTPSTATE"), "0");
  const std::string expected = "port " + std::to_string(FHTTPPort) + ": Address already in use";
  EXPECT_NE(ConsoleText().find(expected), std::string::npos) << ConsoleText();
  ::close(blocker);
  EXPECT_EQ(Terminate(), 0);
}

TEST_F(ServiceProcessTest, FailingCoreStartLeavesNoAdministrationPortAndKeepsRunning) {
  StartService();  // no system folder in the program-data folder
  ASSERT_TRUE(WaitFor([&] { return ConsoleText().find("[error]") != std::string::npos; })) << ConsoleText();
  EXPECT_NE(ConsoleText().find("SYSLIB"), std::string::npos) << ConsoleText();
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(AdminListening());
  EXPECT_TRUE(Running());
  EXPECT_EQ(Terminate(), 0);
  EXPECT_NE(ConsoleText().find("Varnik Service stopped."), std::string::npos);
}

// A required system file (a default library, the SEP filter list) that is missing or damaged
// stops the core start with its chain in the log; the process stays, idle, with no port open:
// neither the administration port nor the HTTP port, which the same configuration opens when the
// files are whole.
TEST_F(ServiceProcessTest, AMissingOrDamagedRequiredSystemFileLeavesTheProcessIdle) {
  WriteServiceConfig(true);
  MakeSystemFolder();
  StartService();
  ASSERT_TRUE(WaitFor([&] { return HttpListening(); })) << ConsoleText();
  EXPECT_EQ(Terminate(), 0);

  const std::string syslib = (ProgramData() / "SYSLIB").string() + "/";
  const struct {
    const char* Case;
    const char* File;
    bool Damage;  // else removed
    std::vector<std::string> Chain;
  } cases[] = {
      {"missing VARNDEF.SGN", "VARNDEF.SGN", false,
       {"The file " + syslib + "VARNDEF.SGN does not exist.", "Unable to open file " + syslib + "VARNDEF.SGN.",
        "The signature/symbol table VARNDEF could not be loaded."}},
      {"damaged VARNDEF.SYM", "VARNDEF.SYM", true,
       {"The file has an internal error (bad block).", "Unable to open file " + syslib + "VARNDEF.SYM.",
        "The signature/symbol table VARNDEF could not be loaded."}},
      {"missing IMEXFLTR.SYS", "IMEXFLTR.SYS", false,
       {"The file does not exist.", "Unable to open file " + syslib + "IMEXFLTR.SYS."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    fs::remove_all(ProgramData() / "SYSLIB");
    MakeSystemFolder();
    const fs::path file = ProgramData() / "SYSLIB" / c.File;
    if (c.Damage) {
      const std::string bytes = FileText(file);
      PutFileText(file, bytes.substr(0, bytes.size() / 2));
    } else {
      fs::remove(file);
    }
    // The console of the case before must not answer the wait below.
    fs::remove(Output());
    StartService();
    ASSERT_TRUE(WaitFor([&] { return ConsoleText().find("[error]") != std::string::npos; })) << ConsoleText();
    const std::string console = ConsoleText();
    std::size_t position = 0;
    for (const std::string& line : c.Chain) {
      position = console.find(line, position);
      EXPECT_NE(position, std::string::npos) << line << "\n" << console;
      if (position == std::string::npos) break;
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(AdminListening());
    EXPECT_FALSE(HttpListening());
    EXPECT_TRUE(Running());
    EXPECT_EQ(Terminate(), 0);
  }
}

// The data-sequence import filters are optional: a damaged file costs only the built-in filters,
// and the start serves.
TEST_F(ServiceProcessTest, ADamagedDataSequenceFilterFileStillServes) {
  WriteServiceConfig(true);
  MakeSystemFolder();
  const fs::path filters = ProgramData() / "SYSLIB" / "SONIFLTR.SYS";
  const std::string damaged = std::string("\xD8\x07\x0D\x00", 4) + "Varnik-SONFLT" + std::string("\x01\x01\x01", 3);
  PutFileText(filters, damaged);
  StartService();
  ASSERT_TRUE(WaitFor([&] { return HttpListening(); })) << ConsoleText();
  const std::string info = HttpExchange(FHTTPPort, "GET /Info HTTP/1.0\r\nHost: localhost\r\n\r\n");
  ASSERT_GE(info.size(), 12u) << ConsoleText();
  EXPECT_EQ(info.substr(9, 3), "200") << info;
  EXPECT_EQ(Terminate(), 0);
  EXPECT_EQ(FileText(filters), damaged);
}

TEST_F(ServiceProcessTest, InstallAndUninstallWriteAndRemoveTheUnitFile) {
  const fs::path units = FFolder.Path() / "units";
  fs::create_directories(units);
  TScopedEnv env("VARNIK_SYSTEMD_UNIT_DIR", units.string());
  const fs::path unit = units / "VarnikService.service";
  const std::string exe = Exe().string();
  const std::string af = "-af" + ProgramData().string();
  EXPECT_EQ(std::system(("'" + exe + "' /Install -SILENT '" + af + "'").c_str()), 0);
  ASSERT_TRUE(fs::exists(unit));
  const std::string text = FileText(unit);
  EXPECT_NE(text.find("ExecStart=" + exe + " " + af + "/\n"), std::string::npos) << text;
  EXPECT_NE(text.find("WantedBy=multi-user.target"), std::string::npos) << text;
  EXPECT_EQ(std::system(("'" + exe + "' -uninstall /silent").c_str()), 0);
  EXPECT_FALSE(fs::exists(unit));
}

}  // namespace
}  // namespace varnik
