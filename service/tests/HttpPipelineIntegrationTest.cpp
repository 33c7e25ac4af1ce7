// Starts the real service executable with authentication on, a web app and a web user, and
// sends it requests over sockets: login tokens, the refusals without a valid token, the info,
// default and script pages, and a web app page with a valid token.
#include <Poco/Base64Encoder.h>
#include <Poco/JWT/Signer.h>
#include <Poco/JWT/Token.h>
#include <Poco/Timestamp.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/ServiceFolder.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kJWTKey = "Prüfschlüssel-4711";
constexpr const char* kUser = "jürgen";
constexpr const char* kPassword = "Öl-Quelle 7";
constexpr const char* kTitle = "Bohrdaten Übersicht";
constexpr std::string_view kMethodNotAllowed =
    "<body>Method not allowed. User authentication is enabled. Please login to Varnik Server before requesting "
    "data.</body>";

struct THttpAnswer {
  int Status = 0;
  std::string ContentType;
  std::string Body;
};

// A plain HTTP/1.0 GET; status 0 when nothing answers.
THttpAnswer HttpGet(std::uint16_t port, std::string_view target, std::string_view authorization = {}) {
  std::string request = "GET " + std::string(target) + " HTTP/1.0\r\nHost: localhost\r\n";
  if (!authorization.empty()) request += "Authorization: " + std::string(authorization) + "\r\n";
  request += "\r\n";
  const std::string answer = HttpExchange(port, request);
  THttpAnswer result;
  if (answer.size() < 12) return result;
  result.Status = std::stoi(answer.substr(9, 3));
  const std::size_t end = answer.find("\r\n\r\n");
  const std::string head = answer.substr(0, end);
  if (end != std::string::npos) result.Body = answer.substr(end + 4);
  std::istringstream lines(head);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !SameTextAscii(line.substr(0, colon), "Content-Type")) continue;
    result.ContentType = Trim(line.substr(colon + 1));
  }
  return result;
}

std::string SignedToken(std::string_view key, Poco::Timestamp expiration) {
  Poco::JWT::Token token;
  token.setType("JWT");
  token.setIssuer("VarnikWebServer");
  token.setIssuedAt(Poco::Timestamp());
  token.setExpiration(expiration);
  token.setSubject("{}");
  Poco::JWT::Signer signer{std::string(key)};
  return signer.sign(token, Poco::JWT::Signer::ALGO_HS256);
}

// One service process for all tests: its executable beside its configuration in "bin", its
// program-data folder "pd" with the web user, the web app's files in "js".
class HttpPipelineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideServiceHostClasses);
    FFolder = std::make_unique<TTempFolder>("varnik-http-pipeline");
    FAdminPort = FreeLoopbackPort();
    FHTTPPort = FreeLoopbackPort();
    PrepareServiceFolder(Service(), VARNIK_SERVICE_EXE, FAdminPort);
    fs::create_directories(Scripts() / "scripts");

    PutFileText(Scripts() / "scripts" / "app.js", "var title = \"<#MainPageTitle>\"; // Größe\n");
    PutFileText(Scripts() / "logo.png", std::string("\x89PNG\r\n\x1a\n", 8) + "Bild");
    PutFileText(Scripts() / "bohrprofil.html", "<html><title><#MainPageTitle></title>Bohrprofil</html>\n");
    PutFileText(FFolder->Path() / "outside.js", "var geheim = 1;\n");

    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->SetAutostartHTTP(true);
    TGClass_HTTP_ServerConfig* config = service->HTTP_Server()->ServerConfig();
    config->SetPort(FHTTPPort);
    config->SetLogFileFolder(Service().Log().string());
    config->SetUseAuthentication(true);
    config->SetJWTKey(kJWTKey);
    config->SetPVString(9, kTitle);  // MainPageTitle
    auto* settings = dynamic_cast<TGClass_HTTP_JScriptSettings*>(config->JScriptSettings());
    ASSERT_NE(settings, nullptr);
    // The script names are appended to the folder as they come.
    settings->SetJSPath(Scripts().string() + "/");
    auto* app = static_cast<TGClass_HTTP_WebApp*>(
        settings->GetHTTP_WebApps()->AddClassToCollection(TGClass_HTTP_WebApp::StaticVarnikClass()));
    app->SetURLPathInfo("Bohrprofil");
    app->SetIndexPage((Scripts() / "bohrprofil.html").string());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    StartVarnikConfig(Service().ProgramData().string() + "/");
    CreateGlobalUsersAndGroups();
    TGClass_User* user = GlobalUsersAndGroups()->GetUsers()->AddUser();
    user->SetAllowWebLogin(true);
    user->SetWebLogin(kUser);
    user->SetWebPassword(kPassword);
    TGClass_UsersAndGroups::SaveConfigFile();
    FreeGlobalUsersAndGroups();
    StopVarnikConfig();

    StartService();
    ASSERT_TRUE(WaitFor([] { return TAdminClient(FAdminPort).Connected(); })) << ConsoleText();
    ASSERT_TRUE(WaitFor([] { return TAdminClient(FAdminPort).Command("GET_HTTPSTATE") == "1"; })) << ConsoleText();
  }

  static void TearDownTestSuite() {
    StopSpawnedService(FPid);
    FFolder.reset();
  }

  static TServiceFolder Service() { return {FFolder->Path()}; }
  static fs::path Scripts() { return FFolder->Path() / "js"; }
  static std::string ConsoleText() { return FileText(Service().Output()); }

  static void StartService() {
    FPid = SpawnService(Service().Exe().string(), Service().ProgramData().string(), Service().Output().string());
    ASSERT_GE(FPid, 0);
  }


  static THttpAnswer Get(std::string_view target, std::string_view authorization = {}) {
    return HttpGet(FHTTPPort, target, authorization);
  }

  // The token of a login with the web user's credentials; empty when the login fails.
  static std::string LoginToken() {
    const THttpAnswer answer = Get("/Login", "Basic " + Base64(std::string(kUser) + ":" + kPassword));
    return answer.Status == 200 ? answer.Body : std::string();
  }

  static inline std::unique_ptr<TTempFolder> FFolder;
  static inline std::uint16_t FAdminPort = 0;
  static inline std::uint16_t FHTTPPort = 0;
  static inline pid_t FPid = -1;
};

TEST_F(HttpPipelineTest, LoginAnswersATokenOthersCanVerifyAndRefusesWrongCredentials) {
  const std::string token = LoginToken();
  ASSERT_FALSE(token.empty()) << ConsoleText();
  EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2) << token;

  struct Case {
    std::string Credentials;
  };
  const std::vector<Case> wrong = {
      {std::string(kUser) + ":falsch"},
      {std::string("anna:") + kPassword},
      {std::string(kUser) + ":öl-quelle 7"},
      {std::string(kUser)},
  };
  for (const Case& c : wrong) {
    const THttpAnswer answer = Get("/Login", "Basic " + Base64(c.Credentials));
    EXPECT_EQ(answer.Status, 401) << c.Credentials;
    EXPECT_EQ(answer.Body, "") << c.Credentials;
  }

  if (!RunCommand("/usr/bin/python3 -c 'import jwt' 2>/dev/null").first) GTEST_SKIP() << "python3-jwt missing";
  const std::string script =
      "import jwt,sys; print(jwt.decode(sys.argv[1], sys.argv[2], algorithms=['HS256'], "
      "issuer='VarnikWebServer')['iss'])";
  const auto [ok, output] =
      RunCommand("/usr/bin/python3 -c " + ShellQuote(script) + " " + ShellQuote(token) + " " + ShellQuote(kJWTKey) + " 2>&1");
  EXPECT_TRUE(ok) << output;
  EXPECT_EQ(output, "VarnikWebServer\n");
  // The same token under another key fails there too.
  EXPECT_FALSE(RunCommand("/usr/bin/python3 -c " + ShellQuote(script) + " " + ShellQuote(token) + " anderer 2>&1").first);
}

TEST_F(HttpPipelineTest, RequestsWithoutAValidTokenAreRefused) {
  const std::vector<std::string> authorizations = {
      "",
      "Bearer " + SignedToken("ein anderer Schlüssel", Poco::Timestamp() + Poco::Timespan(1, 0, 0, 0, 0)),
      "Bearer " + SignedToken(kJWTKey, Poco::Timestamp() - Poco::Timespan(0, 1, 0, 0, 0)),
      "Bearer 'null'",
  };
  struct Case {
    std::string_view Path;
    int Status;
    std::string_view Body;
  };
  const std::vector<Case> cases = {
      {"/GetImage?WEBSITE=x", 405, kMethodNotAllowed}, {"/GetImageTools", 405, kMethodNotAllowed},
      {"/GetPortalPage", 405, kMethodNotAllowed},      {"/GetPortalFile", 405, kMethodNotAllowed},
      {"/GetPortalData", 405, kMethodNotAllowed},      {"/GetPortalReport", 405, kMethodNotAllowed},
      {"/ShowDocument", 405, kMethodNotAllowed},       {"/GetMap", 403, ""},
      {"/RawData", 403, ""},                           {"/SystemData?Action=x", 403, ""},
      {"/GetPage", 403, ""},                           {"/GetData", 403, ""},
      {"/Bohrprofil", 403, ""},                        {"/bohrprofil", 403, ""},
  };
  for (const std::string& authorization : authorizations) {
    for (const Case& c : cases) {
      const THttpAnswer answer = Get(c.Path, authorization);
      EXPECT_EQ(answer.Status, c.Status) << c.Path << " " << authorization;
      EXPECT_EQ(answer.Body, c.Body) << c.Path << " " << authorization;
      if (c.Status == 405) {
        EXPECT_EQ(answer.ContentType.substr(0, 9), "text/html") << c.Path;
      }
    }
  }
}

TEST_F(HttpPipelineTest, InfoDefaultAndScriptPages) {
  const THttpAnswer info = Get("/Info");
  EXPECT_EQ(info.Status, 200);
  EXPECT_EQ(info.ContentType.substr(0, 9), "text/html");
  EXPECT_NE(info.Body.find("Varnik Server"), std::string::npos) << info.Body;

  const THttpAnswer masthead = Get("/Info?Image=masthead");
  EXPECT_EQ(masthead.Status, 200);
  EXPECT_EQ(masthead.ContentType, "image/png");
  EXPECT_TRUE(masthead.Body.starts_with("\x89PNG")) << masthead.Body.size();

  // No login page is configured: the error page answers, and the error reaches the log.
  const THttpAnswer start = Get("/");
  EXPECT_EQ(start.Status, 200);
  EXPECT_EQ(start.ContentType.substr(0, 9), "text/html");
  EXPECT_NE(start.Body.find("Error page"), std::string::npos) << start.Body;
  EXPECT_FALSE(FileText(FFolder->Path() / "log" / "VarnikService.log").empty());

  const THttpAnswer script = Get("/?scripts/app.js");
  EXPECT_EQ(script.Status, 200);
  EXPECT_EQ(script.ContentType.substr(0, 15), "text/javascript");
  EXPECT_EQ(script.Body, std::string("var title = \"") + kTitle + "\"; // Größe\r\n");

  const THttpAnswer logo = Get("/?logo.png");
  EXPECT_EQ(logo.Status, 200);
  EXPECT_EQ(logo.ContentType, "image/png");
  EXPECT_EQ(logo.Body, std::string("\x89PNG\r\n\x1a\n", 8) + "Bild");

  struct Case {
    std::string_view Target;
  };
  const std::vector<Case> missing = {{"/?../outside.js"}, {"/?fehlt.js"}, {"/?scripts/../../outside.js"}};
  for (const Case& c : missing) {
    const THttpAnswer answer = Get(c.Target);
    EXPECT_EQ(answer.Status, 501) << c.Target;
    EXPECT_EQ(answer.Body, "") << c.Target;
  }
}

TEST_F(HttpPipelineTest, WebAppPageWithAValidToken) {
  const std::string token = LoginToken();
  ASSERT_FALSE(token.empty()) << ConsoleText();
  const THttpAnswer page = Get("/Bohrprofil", "Bearer " + token);
  EXPECT_EQ(page.Status, 200);
  EXPECT_EQ(page.ContentType.substr(0, 9), "text/html");
  EXPECT_EQ(page.Body, std::string("<html><title>") + kTitle + "</title>Bohrprofil</html>\r\n");
  // The token passes admission and the worker's check; what follows fails for want of a web
  // site or data, but no longer as a refusal.
  struct Case {
    std::string_view Path;
    std::string_view ContentType;
    std::string_view Fragment;
  };
  const std::vector<Case> cases = {
      {"/GetImage", "text/html", "Error page"},
      {"/GetPortalPage", "text/html", "Error page"},
      {"/GetMap", "text/html", "Error page"},
      {"/SystemData?Action=x", "text/json", "\"jSONVarnikError\":{\"code\":400"},
  };
  for (const Case& c : cases) {
    const THttpAnswer answer = Get(c.Path, "Bearer " + token);
    EXPECT_EQ(answer.Status, 200) << c.Path;
    EXPECT_EQ(answer.ContentType.substr(0, c.ContentType.size()), c.ContentType) << c.Path;
    EXPECT_NE(answer.Body.find(c.Fragment), std::string::npos) << c.Path << "\n" << answer.Body;
  }
  // A path that names no web app falls to the default page.
  const THttpAnswer other = Get("/Verwaltung", "Bearer " + token);
  EXPECT_EQ(other.Status, 200);
  EXPECT_EQ(other.Body.find("Bohrprofil"), std::string::npos);
}

}  // namespace
}  // namespace varnik
