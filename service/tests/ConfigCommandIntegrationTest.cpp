// The executable's "-config export" and "-config import" on the files a demonstration start made,
// their refusals (the file left as it was, no secret on the console), and the ".ini"'s HTTPPort
// moving the HTTP server of a shared ".cfg".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs the service's executable as a shell command against configuration files and checks its exit
// result, console output and what is left on disk. The ConfigCommandTest cases share one service
// folder, filled by a single demonstration start and stopped before the first case, so each case
// must leave the shared files with their old bytes and mode. Config builds and runs the command
// line, and ExpectNoSecret searches its output. The port test stands apart with a service of its
// own.
constexpr std::string_view kTokenKey = "Demo-Schlüssel-4711";

struct TCommandResult {
  bool Succeeded = false;
  std::string Output;  // standard output and error together
};

class ConfigCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-config-xml");
    // The configuration has to be on disk before Start, and ConfigFile needs FService, so the
    // service object comes first.
    FService->NewConfiguration()->SaveVarnikClassToFile(ConfigFile().string());
    FService->Start("-demo");
    // A fatal assertion inside Start returns only from Start, so the failure has to be asked for
    // here to end the set-up.
    if (HasFatalFailure()) return;
    // The users file is the last thing the demonstration start makes.
    ASSERT_TRUE(WaitFor([] { return fs::exists(FService->Folder().ProgramData() / "DemoPassword.txt"); }, 30s))
        << FService->Console();
    // The commands under test then work on files that no running service is using.
    FService->Stop();
  }
  static void TearDownTestSuite() { FService.reset(); }

  static fs::path ConfigFile() { return FService->Folder().Bin() / "VarnikService.cfg"; }
  static fs::path ConnectionFile() { return FService->Folder().ProgramData() / "CONFIG" / "VarnikDemo.CON"; }
  // Only puts the path together; callers create the folder. An empty name gives the scratch folder
  // itself.
  static fs::path Scratch(std::string_view AName) { return FService->Folder().Root / "scratch" / AName; }

  // The source comes first for both verbs: the stored file for export, the XML for import. Both
  // paths are quoted for the shell, and 2>&1 joins the error output to Output, so messages on
  // either stream are searched.
  static TCommandResult Config(std::string_view AVerb, const fs::path& AFrom, const fs::path& ATo) {
    const std::string command = ShellQuote(FService->Folder().Exe().string()) + " -config " + std::string(AVerb) +
                                " " + ShellQuote(AFrom.string()) + " " + ShellQuote(ATo.string()) + " 2>&1";
    const auto [succeeded, output] = RunCommand(command);
    return {succeeded, output};
  }

  // No secret of the demonstration reaches the console.
  static void ExpectNoSecret(const std::string& AOutput) {
    EXPECT_EQ(AOutput.find(kTokenKey), std::string::npos) << AOutput;
    // Trimmed because a line end read from the file would become part of the search text and could
    // hide a printed password. An empty password would be found at position 0 and fail the check.
    const std::string password = Trim(FileText(FService->Folder().ProgramData() / "DemoPassword.txt"));
    EXPECT_EQ(AOutput.find(password), std::string::npos) << AOutput;
  }

  static inline std::unique_ptr<TSpawnedService> FService;
};

TEST_F(ConfigCommandTest, ExportThenImportGivesTheSameBytes) {
  fs::create_directories(Scratch(""));
  // The file names must differ, as each one also names its XML in the scratch folder.
  const fs::path files[] = {ConfigFile(), ConnectionFile(), FService->Folder().Bin() / "VarnikService.publisher",
                            FService->Folder().ProgramData() / "CONFIG" / "UsersAndGroups.set"};
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ASSERT_TRUE(fs::exists(file));
    // Taken before the import writes over the same file; both later comparisons rest on it.
    const std::string original = FileText(file);
    const fs::path xml = Scratch(file.filename().string() + ".xml");
    const TCommandResult exported = Config("export", file, xml);
    ASSERT_TRUE(exported.Succeeded) << exported.Output;
    ExpectNoSecret(exported.Output);
    // The text holds what the file holds.
    EXPECT_EQ(FileMode(xml), 0600u);
    EXPECT_NE(FileText(xml).find("<VarnikClass Version=\"1.0\" StmIdf=\""), std::string::npos) << FileText(xml);

    // Over the file itself, and into a new file of the same name elsewhere.
    const TCommandResult imported = Config("import", xml, file);
    ASSERT_TRUE(imported.Succeeded) << imported.Output;
    EXPECT_EQ(FileText(file), original);
    EXPECT_EQ(FileMode(file), 0600u);
    const fs::path fresh = Scratch("fresh") / file.filename();
    fs::create_directories(fresh.parent_path());
    ASSERT_TRUE(Config("import", xml, fresh).Succeeded);
    EXPECT_EQ(FileText(fresh), original);
    // This target did not exist before, so its mode comes from the import itself and not from an
    // older file.
    EXPECT_EQ(FileMode(fresh), 0600u);
  }
  // The token key is in the exported configuration, so the test above looked for the right text.
  EXPECT_NE(FileText(Scratch("VarnikService.cfg.xml")).find(kTokenKey), std::string::npos);
}

TEST_F(ConfigCommandTest, AFileOfAChangedModeKeepsItsMode) {
  const fs::path file = Scratch("mode") / "Other.CON";
  fs::create_directories(file.parent_path());
  // A copy is used so that the changed mode does not reach the shared connection file.
  fs::copy_file(ConnectionFile(), file, fs::copy_options::overwrite_existing);
  // 0640 differs from the 0600 that a newly imported file gets, so a file made anew without taking
  // over the old mode would be noticed.
  fs::permissions(file, fs::perms(0640));
  const fs::path xml = Scratch("mode.xml");
  ASSERT_TRUE(Config("export", file, xml).Succeeded);
  ASSERT_TRUE(Config("import", xml, file).Succeeded);
  EXPECT_EQ(FileMode(file), 0640u);
}

// Each damage names the element and its line on the console and leaves the file as it was.
TEST_F(ConfigCommandTest, XMLThatDoesNotReadIsRefusedWithItsLine) {
  const fs::path xml = Scratch("cfg.xml");
  fs::create_directories(xml.parent_path());
  ASSERT_TRUE(Config("export", ConfigFile(), xml).Succeeded);
  const std::string text = FileText(xml);
  // The blank at the end keeps longer element names with the same beginning from matching, and it
  // is counted in the 21 characters skipped below.
  const std::size_t webSite = text.find("<VarnikConfigWebSite ");
  ASSERT_NE(webSite, std::string::npos) << text;
  const std::string webSiteLine = std::to_string(1 + std::count(text.begin(), text.begin() + webSite, '\n'));
  const std::size_t serverConfig = text.find("<HTTP_ServerConfig ");
  ASSERT_NE(serverConfig, std::string::npos) << text;
  const std::string serverConfigLine = std::to_string(1 + std::count(text.begin(), text.begin() + serverConfig, '\n'));

  struct Case {
    const char* name;
    std::string damaged;
    std::vector<std::string> expected;  // on the console
  } cases[] = {
      {"an element not closed", text.substr(0, webSite) + "<VarnikConfigWebSite" + text.substr(webSite + 21),
       {"VarnikConfigWebSite", " " + webSiteLine + ")"}},
      {"a word that is no number",
       text.substr(0, serverConfig) + "<HTTP_ServerConfig P01WL=\"achtzig\" " + text.substr(serverConfig + 19),
       {"HTTP_ServerConfig", " " + serverConfigLine + " ", "P01WL"}},
      {"a root of another class", "<?xml version=\"1.0\"?>\n<VarnikClass Version=\"1.0\" StmIdf=\"VarnikServiceConfiguration\">\n"
                                  "<DatabaseSettings />\n</VarnikClass>\n",
       {"DatabaseSettings", " 3 "}},
      {"no stream identifier", "<?xml version=\"1.0\"?>\n<VarnikClass Version=\"1.0\">\n<VarnikService />\n</VarnikClass>\n",
       {"VarnikService", " 3 "}},
  };
  const std::string original = FileText(ConfigFile());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path damaged = Scratch("damaged.xml");
    PutFileText(damaged, c.damaged);
    // The target is the shared configuration itself. If one case did change it, the following
    // cases would fail against the same original as well.
    const TCommandResult result = Config("import", damaged, ConfigFile());
    EXPECT_FALSE(result.Succeeded) << result.Output;
    for (const std::string& expected : c.expected) EXPECT_NE(result.Output.find(expected), std::string::npos) << expected << "\n" << result.Output;
    ExpectNoSecret(result.Output);
    EXPECT_EQ(FileText(ConfigFile()), original);
    EXPECT_EQ(FileMode(ConfigFile()), 0600u);
  }
  // Nothing is left beside the file.
  EXPECT_EQ(FolderContent(FService->Folder().Bin()),
            (std::set<std::string>{"VarnikService", "VarnikService.cfg", "VarnikService.ini", "VarnikService.publisher"}));
}

TEST_F(ConfigCommandTest, WrongParametersAndUnknownFilesFail) {
  // Export without its two files must fail with the usage text; finding the other verb in the
  // output shows that the usage was printed.
  const auto [usageOk, usage] = RunCommand(ShellQuote(FService->Folder().Exe().string()) + " -config export 2>&1");
  EXPECT_FALSE(usageOk);
  EXPECT_NE(usage.find("-config import"), std::string::npos) << usage;

  const fs::path unknown = Scratch("notes.txt");
  PutFileText(unknown, "nothing of ours");
  const TCommandResult result = Config("export", unknown, Scratch("notes.xml"));
  EXPECT_FALSE(result.Succeeded);
  EXPECT_NE(result.Output.find("notes.txt"), std::string::npos) << result.Output;
  // A refused export must not leave an empty or partial target.
  EXPECT_FALSE(fs::exists(Scratch("notes.xml")));
}

// Two instances on one ".cfg" differ in their ".ini": its HTTPPort wins over the ".cfg"'s port.
TEST(HTTPPortTest, TheIniPortMovesTheHTTPServer) {
  // This test has no fixture, so it registers the classes itself and also works when run alone.
  RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
  TSpawnedService service("varnik-http-port");
  const std::uint16_t configPort = FreeLoopbackPort();
  auto configuration = service.NewConfiguration();
  // The ".cfg" gets a port other than service.HTTPPort(), which goes into the ".ini"; with equal
  // ports the test could not tell which setting won.
  configuration->HTTP_Server()->ServerConfig()->SetPort(configPort);
  configuration->SaveVarnikClassToFile((service.Folder().Bin() / "VarnikService.cfg").string());
  PutFileText(service.Folder().Bin() / "VarnikService.ini", "[VarnikService]\r\nAdminPort=" +
                                                                std::to_string(service.AdminPort()) + "\r\nHTTPPort=" +
                                                                std::to_string(service.HTTPPort()) + "\r\n");
  service.Start("");
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(Get(service.HTTPPort(), "/Info").Status, 200) << service.Console();
  // The answer on the ".ini" port came first and shows that the server is up, so a refused
  // connection here means the ".cfg" port is not served rather than not served yet. A descriptor
  // of 0 or more means something accepted, and it is closed before the check fails.
  const int refused = ConnectLoopback(configPort);
  if (refused >= 0) ::close(refused);
  EXPECT_LT(refused, 0);
  service.Stop();
}

}  // namespace
}  // namespace varnik
