// The install switches and the systemd unit: the unit runs the service as it runs by hand
// (absolute program-data folder, a real account, restart on failure) and systemd accepts it.
#include "service/host/ServiceInstall.h"

#include <gtest/gtest.h>
#include <pwd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Checks the service's install path at three depths: switch parsing, the generated unit text, and
// a whole install and uninstall in a temporary folder. The first two compare tables of inputs with
// exact results and touch no files. The last feeds the parsed request to RunServiceInstall and
// reads the unit file back from disk. An environment variable set by the fixture sends that file
// into the test's own folder. Lines and UnitValue split the unit text for both unit checks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Any executable does for the unit's check: this test's own.
std::string Executable() { return fs::read_symlink("/proc/self/exe").string(); }

// The value of the first "key=" line; empty when none.
std::string UnitValue(const std::string& text, std::string_view key) {
  for (const std::string& line : Lines(text)) {
    // The "=" belongs to the match, so a longer key that starts with the same letters does not
    // count. A key with an empty value gives the same result as a missing one.
    if (line.starts_with(std::string(key) + "=")) return line.substr(key.size() + 1);
  }
  return {};
}

TEST(ServiceInstallSwitchesTest, PrefixesCaseAndTheDataFolder) {
  struct Case {
    std::vector<std::string> Parameters;
    TServiceInstallAction Action;
    bool Silent;
    std::string DataFolder;
  };
  // What follows "-af" is kept as typed, with blanks, a trailing slash or a relative path; making
  // it absolute is left to the install run.
  const std::vector<Case> cases = {
      {{"-INSTALL"}, TServiceInstallAction::Install, false, ""},
      {{"/install", "-Silent"}, TServiceInstallAction::Install, true, ""},
      {{"-UNINSTALL", "/SILENT"}, TServiceInstallAction::Uninstall, true, ""},
      {{"-af/srv/varnik data/", "-INSTALL"}, TServiceInstallAction::Install, false, "/srv/varnik data/"},
      {{"INSTALL"}, TServiceInstallAction::None, false, ""},  // without a prefix it is no switch
      {{"-demo", "-afrun-data"}, TServiceInstallAction::None, false, "run-data"},
  };
  for (const Case& c : cases) {
    const TServiceInstallRequest request = ParseServiceInstallSwitches(c.Parameters);
    EXPECT_EQ(request.Action, c.Action) << c.Parameters.front();
    EXPECT_EQ(request.Silent, c.Silent) << c.Parameters.front();
    EXPECT_EQ(request.DataFolder, c.DataFolder) << c.Parameters.front();
  }
}

TEST(SystemdUnitTextTest, ExecStartKeepsBlanksPercentAndDollarLiteral) {
  struct Case {
    TSystemdUnitSettings Settings;
    std::string ExecStart;
  };
  // systemd splits ExecStart at blanks and expands "%" and "$". An argument with a blank is
  // therefore quoted whole, "-af" included, and both signs are doubled: "100%$HOME" becomes
  // "100%%$$HOME".
  const std::vector<Case> cases = {
      {{"/opt/varnik/VarnikService", "/srv/varnik/", "varnik"}, "/opt/varnik/VarnikService -af/srv/varnik/"},
      {{"/opt/my varnik/VarnikService", "/srv/data 1/", "anna"},
       "\"/opt/my varnik/VarnikService\" \"-af/srv/data 1/\""},
      {{"/opt/VarnikService", "/srv/100%$HOME/", "anna"}, "/opt/VarnikService -af/srv/100%%$$HOME/"},
  };
  for (const Case& c : cases) {
    const std::string text = SystemdUnitText("VarnikService", c.Settings);
    EXPECT_EQ(UnitValue(text, "ExecStart"), c.ExecStart) << text;
    EXPECT_EQ(UnitValue(text, "User"), c.Settings.User) << text;
    EXPECT_EQ(UnitValue(text, "Restart"), "on-failure") << text;
  }
}

class ServiceInstallTest : public TTempFolderTest {
 protected:
  ServiceInstallTest() : TTempFolderTest("install") {
    fs::create_directories(PathOf("units"));
    // "data/CONFIG" is left out on purpose: the install test expects the install to create it.
    fs::create_directories(PathOf("data/SYSLIB"));
  }
  std::string Unit() const { return PathOf("units/VarnikService.service"); }

  TScopedEnv FUnits{"VARNIK_SYSTEMD_UNIT_DIR", PathOf("units")};
};

TEST_F(ServiceInstallTest, InstallWritesAUnitThatRunsTheServiceAsByHandAndUninstallRemovesIt) {
  // The folder as the installing user names it: relative, with a detour.
  const fs::path previous = fs::current_path();
  // The working folder belongs to the whole process, so it is put back before the first ASSERT,
  // which could leave the test early.
  fs::current_path(Folder());
  TServiceInstallRequest install = ParseServiceInstallSwitches({"-INSTALL", "-afunits/../data"});
  testing::internal::CaptureStdout();
  const int result = RunServiceInstall(install, "VarnikService", Executable());
  const std::string output = testing::internal::GetCapturedStdout();
  fs::current_path(previous);
  ASSERT_EQ(result, 0);
  EXPECT_NE(output.find("systemctl daemon-reload"), std::string::npos) << output;

  const std::string text = FileText(Unit());
  EXPECT_EQ(FileMode(Unit(), 0777), 0644u);
  // The detour "units/../data" must come out resolved and with a closing slash. The expected text
  // is unquoted, so it fits temporary and executable paths without blanks, "%" or "$".
  EXPECT_EQ(UnitValue(text, "ExecStart"), Executable() + " -af" + PathOf("data") + "/") << text;
  EXPECT_EQ(UnitValue(text, "Restart"), "on-failure") << text;
  EXPECT_EQ(UnitValue(text, "WantedBy"), "multi-user.target") << text;
  const std::string user = UnitValue(text, "User");
  // systemd cannot start a unit whose User is unknown to the system, so the name is looked up in
  // the account database.
  EXPECT_NE(::getpwnam(user.c_str()), nullptr) << user;
  EXPECT_EQ(user, ServiceAccountName());
  // The service writes its connection files and users there.
  EXPECT_TRUE(fs::is_directory(PathOf("data/CONFIG")));

  // systemd's own check, where it is installed (it needs no running systemd).
  if (std::system("command -v systemd-analyze >/dev/null 2>&1") == 0) {
    const std::string command = "SYSTEMD_LOG_LEVEL=err systemd-analyze verify '" + Unit() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }

  testing::internal::CaptureStdout();
  EXPECT_EQ(RunServiceInstall(ParseServiceInstallSwitches({"/uninstall"}), "VarnikService", Executable()), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("systemctl daemon-reload"), std::string::npos);
  EXPECT_FALSE(fs::exists(Unit()));
}

TEST_F(ServiceInstallTest, AProgramDataFolderThatDoesNotExistIsRefused) {
  testing::internal::CaptureStderr();
  const int result = RunServiceInstall(ParseServiceInstallSwitches({"-INSTALL", "-af" + PathOf("nowhere")}),
                                       "VarnikService", Executable());
  const std::string errors = testing::internal::GetCapturedStderr();
  // A refusal has three marks: exit code 1, the folder named on stderr, and no unit file left
  // behind.
  EXPECT_EQ(result, 1);
  EXPECT_NE(errors.find(PathOf("nowhere")), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(Unit()));
}

}  // namespace
}  // namespace varnik
