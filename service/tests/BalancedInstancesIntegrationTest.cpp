// Two instances over one program-data folder and one PostgreSQL demonstration, behind nginx with
// the configuration of docs/nginx-varnik.conf, as docs/deploy.md sets them up: one ".cfg" (one
// token key, BaseURL the balancer's), the ports in each instance's ".ini".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/text/Trim.h"
#include "service/tests/support/LogTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/PrivateServerDatabase.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNginx = "/usr/sbin/nginx";

// With VARNIK_TEST_SERVERS=required a missing server or nginx fails the suite, else it is skipped.
bool ServersRequired() {
  const char* required = std::getenv("VARNIK_TEST_SERVERS");
  return required != nullptr && std::string_view(required) == "required";
}

// The private PostgreSQL of scripts/engine-servers.sh; empty when there is none.
std::string PostgreSQLServer() {
  const char* value = std::getenv("VARNIK_TEST_PG");
  if (value != nullptr && *value != '\0') return value;
  if (ServersRequired()) ADD_FAILURE() << "PostgreSQL server missing: VARNIK_TEST_PG is not set";
  return {};
}

std::string SourceText(std::string_view ARelative) { return FileText(fs::path(VARNIK_SOURCE_DIR) / ARelative); }

// The documented server block with the test's ports put in for the documented ones; empty when
// one of those is no longer in the file.
std::string BalancerServerBlock(std::uint16_t AListen, std::uint16_t AFirst, std::uint16_t ASecond) {
  std::string text = SourceText("docs/nginx-varnik.conf");
  for (const auto& [documented, ours] :
       {std::pair{std::string("listen 80;"), "listen 127.0.0.1:" + std::to_string(AListen) + ";"},
        std::pair{std::string("server 127.0.0.1:8081;"), "server 127.0.0.1:" + std::to_string(AFirst) + ";"},
        std::pair{std::string("server 127.0.0.1:8082;"), "server 127.0.0.1:" + std::to_string(ASecond) + ";"}}) {
    if (text.find(documented) == std::string::npos) return {};
    text = ReplaceAll(text, documented, ours);
  }
  return text;
}

// nginx as a child in the foreground, its pid file, temporary folders and logs in its prefix.
class TBalancer {
 public:
  TBalancer() : FPrefix("varnik-balancer") {}
  ~TBalancer() { Stop(); }

  std::uint16_t Port() const { return FPort; }
  std::string Output() const { return FileText(FPrefix.Path() / "nginx.out"); }

  void Start(const std::string& AServerBlock) {
    const fs::path prefix = FPrefix.Path();
    std::string conf = "pid " + (prefix / "nginx.pid").string() + ";\nworker_processes 1;\n";
    // The workers of a root master run as "nobody", which cannot enter the test's folder.
    if (::geteuid() == 0) conf += "user root;\n";
    conf += "events { worker_connections 256; }\nhttp {\n  access_log " + (prefix / "access.log").string() + ";\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
      conf += "  " + std::string(temp) + "_temp_path " + (prefix / temp).string() + ";\n";
    conf += AServerBlock + "}\n";
    PutFileText(prefix / "nginx.conf", conf);
    const std::string output = (prefix / "nginx.out").string();
    FPid = ::fork();
    if (FPid == 0) {
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::execl(kNginx, kNginx, "-e", "stderr", "-p", prefix.c_str(), "-c", (prefix / "nginx.conf").c_str(), "-g",
              "daemon off; error_log stderr;", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(FPid, 0);
    ASSERT_TRUE(WaitFor([this] { return !HttpExchange(FPort, "GET /Info HTTP/1.0\r\n\r\n").empty(); }))
        << Output();
  }
  void Stop() { StopSpawnedService(FPid); }

 private:
  TTempFolder FPrefix;
  std::uint16_t FPort = FreeLoopbackPort();
  pid_t FPid = -1;
};

class BalancedInstancesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FServer = PostgreSQLServer();
    FHasNginx = fs::exists(kNginx);
    if (!FHasNginx && ServersRequired()) ADD_FAILURE() << kNginx << " is missing: bash scripts/setup.sh installs it";
    if (FServer.empty() || !FHasNginx) return;
    FDatabase = std::make_unique<TPrivateServerDatabase>(FServer, "varnik_balanced_" + std::to_string(::getpid()));
    ASSERT_TRUE(FDatabase->Made()) << FDatabase->Error();
    FFirst = std::make_unique<TSpawnedService>("varnik-balanced-1");
    FSecond = std::make_unique<TSpawnedService>("varnik-balanced-2");
    FSecond->ShareProgramData(*FFirst);
    FFirst->WritePortsToIni();
    FSecond->WritePortsToIni();
    FBalancer = std::make_unique<TBalancer>();

    // The first start makes the demonstration on the server, with the ".cfg" and the ".CON".
    FFirst->Start("-demo=" + FDatabase->ConnectionString());
    if (HasFatalFailure()) return;
    FFirst->Stop();
    SetBalancerBaseURL();
    if (HasFatalFailure()) return;
    for (const char* file : {"VarnikService.cfg", "VarnikService.publisher", "VarnikService.templates"}) {
      const fs::path from = FFirst->Folder().Bin() / file;
      if (fs::exists(from)) fs::copy_file(from, FSecond->Folder().Bin() / file, fs::copy_options::overwrite_existing);
    }
    FFirst->Start("");
    if (HasFatalFailure()) return;
    FSecond->Start("");
    if (HasFatalFailure()) return;
    const std::string block = BalancerServerBlock(FBalancer->Port(), FFirst->HTTPPort(), FSecond->HTTPPort());
    ASSERT_FALSE(block.empty()) << "docs/nginx-varnik.conf no longer names the ports the test replaces";
    FBalancer->Start(block);
    if (HasFatalFailure()) return;

    // The same demonstration on SQLite, started as the run command does.
    FSQLite = std::make_unique<TSpawnedService>("varnik-balanced-sqlite");
    FSQLite->NewConfiguration()->SaveVarnikClassToFile((FSQLite->Folder().Bin() / "VarnikService.cfg").string());
    FSQLite->Start("-demo");
    if (HasFatalFailure()) return;
    FSQLiteToken = FSQLite->DemoUserToken();
    FToken = FFirst->DemoUserToken();
  }

  static void TearDownTestSuite() {
    FBalancer.reset();
    FSQLite.reset();
    FSecond.reset();
    FFirst.reset();
    FDatabase.reset();
  }

  void SetUp() override {
    if (FServer.empty()) GTEST_SKIP() << "no PostgreSQL server (VARNIK_TEST_PG)";
    if (!FHasNginx) GTEST_SKIP() << kNginx << " is missing";
    ASSERT_FALSE(FToken.empty());
  }

  // BaseURL by the configuration commands, as the administrator sets it: the ".cfg" as class
  // XML, the value put in, read back.
  static void SetBalancerBaseURL() {
    const fs::path bin = FFirst->Folder().Bin(), xml = FFirst->Folder().Root / "cfg.xml";
    const std::string exe = ShellQuote(FFirst->Folder().Exe().string()), cfg = ShellQuote((bin / "VarnikService.cfg").string());
    const auto [exported, exportOutput] = RunCommand(exe + " -config export " + cfg + " " + ShellQuote(xml.string()) + " 2>&1");
    ASSERT_TRUE(exported) << exportOutput;
    // BaseURL is the server configuration's text item 5: attribute "P05ST", left out while empty.
    std::string text = FileText(xml);
    std::smatch element;
    ASSERT_TRUE(std::regex_search(text, element, std::regex("<HTTP_ServerConfig\\b[^>]*>"))) << text.substr(0, 2000);
    std::string head = std::regex_replace(element.str(), std::regex(" P05ST=\"[^\"]*\""), "");
    head.insert(std::string_view("<HTTP_ServerConfig").size(), " P05ST=\"" + BalancerURL() + "\"");
    text.replace(static_cast<std::size_t>(element.position()), static_cast<std::size_t>(element.length()), head);
    PutFileText(xml, text);
    const auto [imported, importOutput] = RunCommand(exe + " -config import " + ShellQuote(xml.string()) + " " + cfg + " 2>&1");
    ASSERT_TRUE(imported) << importOutput;
  }

  static std::string BalancerURL() { return "http://127.0.0.1:" + std::to_string(FBalancer->Port()); }
  static TAnswer Through(std::string_view ATarget, const std::string& AToken = FToken) {
    return Get(FBalancer->Port(), ATarget, "Bearer " + AToken, 60);
  }
  static std::vector<const TSpawnedService*> Instances() { return {FFirst.get(), FSecond.get()}; }

  // B1's log: its project (the first six characters of its object ID) from the site's object
  // metadata, location 4.
  static std::string B1LogTarget(std::uint16_t APort, const std::string& AToken) {
    const std::map<std::string, std::string> ids =
        ObjectIDsByLongName(Get(APort, "/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta", "Bearer " + AToken).Body);
    const auto b1 = ids.find("Borehole B1");
    if (b1 == ids.end() || b1->second.size() < 6) return {};
    return "/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&PRJID=" + b1->second.substr(0, 6) + "&LOCID=4";
  }

  static inline std::string FServer, FToken, FSQLiteToken;
  static inline bool FHasNginx = false;
  static inline std::unique_ptr<TPrivateServerDatabase> FDatabase;
  static inline std::unique_ptr<TSpawnedService> FFirst, FSecond, FSQLite;
  static inline std::unique_ptr<TBalancer> FBalancer;
};

// Needs no server: the page and the file the test writes stay one.
TEST(BalancerConfigurationTest, DeployMdQuotesTheTestedFileWhole) {
  const std::string conf = SourceText("docs/nginx-varnik.conf");
  ASSERT_FALSE(conf.empty());
  EXPECT_NE(SourceText("docs/deploy.md").find("```nginx\n" + conf + "```"), std::string::npos)
      << "docs/deploy.md quotes docs/nginx-varnik.conf whole";
}

TEST_F(BalancedInstancesTest, ATokenOfOneInstanceIsAcceptedByBoth) {
  const std::string raw = "/RawData?WEBSITE=VarnikDemo&RequestData=DemoProjects&Dataformat=csv";
  for (const TSpawnedService* issuer : Instances()) {
    const TAnswer login = Get(issuer->HTTPPort(), "/Login",
                              "Basic " + Base64("demo:" + Trim(FileText(issuer->ProgramData() / "DemoPassword.txt"))));
    ASSERT_EQ(login.Status, 200) << login.Body;
    for (const TSpawnedService* instance : Instances())
      EXPECT_EQ(Get(instance->HTTPPort(), raw, "Bearer " + login.Body).Status, 200);
    // Round robin: every other request reaches the other instance.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Through(raw, login.Body).Status, 200) << i;
  }
  const std::string log = FBalancer->Output();
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST_F(BalancedInstancesTest, RawDataAnswersTheSameBytesFromBoth) {
  for (const char* format : {"csv", "json"}) {
    SCOPED_TRACE(format);
    const std::string raw = std::string("/RawData?WEBSITE=VarnikDemo&RequestData=DemoProjects&Dataformat=") + format;
    const TAnswer first = Get(FFirst->HTTPPort(), raw, "Bearer " + FToken);
    ASSERT_EQ(first.Status, 200);
    EXPECT_NE(first.Body.find("Demo project North"), std::string::npos) << first.Body;
    EXPECT_EQ(Get(FSecond->HTTPPort(), raw, "Bearer " + FToken).Body, first.Body);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Through(raw).Body, first.Body) << i;
  }
}

// Against the SQLite demonstration's own answer, asked of that instance directly.
TEST_F(BalancedInstancesTest, TheLogOfB1ThroughTheBalancerIsSQLitesPixelForPixel) {
  const std::string sqliteTarget = B1LogTarget(FSQLite->HTTPPort(), FSQLiteToken);
  const std::string target = B1LogTarget(FBalancer->Port(), FToken);
  ASSERT_FALSE(sqliteTarget.empty());
  ASSERT_FALSE(target.empty());
  const TAnswer sqlite = Get(FSQLite->HTTPPort(), sqliteTarget, "Bearer " + FSQLiteToken, 60);
  ASSERT_EQ(HeadValue(sqlite.Head, "Content-Type"), "image/png") << sqlite.Body.substr(0, 300);
  const TPagePicture expected = DecodePage(sqlite.Body);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TAnswer png = Through(target);
    ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body.substr(0, 300);
    const TPagePicture picture = DecodePage(png.Body);
    EXPECT_EQ(picture.Width, expected.Width);
    EXPECT_EQ(picture.Height, expected.Height);
    EXPECT_TRUE(picture.Pixels == expected.Pixels);
  }
}

// The page's picture lies in the shared temporary folder: the instance that did not draw it
// serves it from there.
TEST_F(BalancedInstancesTest, APortalPagesPictureLinkAnswersThroughTheBalancerFromEitherInstance) {
  const TAnswer page = Through("/GetPortalPage?WEBSITE=VarnikDemo&LAYOUT=Demo");
  ASSERT_EQ(page.Status, 200) << page.Body.substr(0, 400);
  std::smatch image;
  ASSERT_TRUE(std::regex_search(page.Body, image, std::regex("<img src=\"([^\"]*/getportalfile\\?[^\"]*)\"")))
      << page.Body;
  const std::string link = image[1].str();
  ASSERT_EQ(link.rfind(BalancerURL() + "/", 0), 0U) << link;
  const std::string target = link.substr(BalancerURL().size());
  std::string first;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TAnswer picture = Through(target);
    ASSERT_EQ(HeadValue(picture.Head, "Content-Type"), "image/png") << picture.Body.substr(0, 400);
    EXPECT_GT(DecodePage(picture.Body).Width, 0);
    if (i == 0) first = picture.Body;
    else EXPECT_TRUE(picture.Body == first);
  }
  for (const TSpawnedService* instance : Instances())
    EXPECT_TRUE(Get(instance->HTTPPort(), target, "Bearer " + FToken).Body == first) << instance->HTTPPort();
}

}  // namespace
}  // namespace varnik
