// The demonstration start: the service configuration and the web user are made once, hold
// random secrets, and never replace what a user already has.
#include "service/host/DemoStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Runs the demonstration start inside the test process, against a temporary folder instead of an
// installed service. The fixture redirects the configuration and data folders there and creates
// the global service object that its tests share with the code under test. Those tests call the
// creating functions, read the files back, then call again and compare bytes to show that nothing
// was rewritten. The password, switch and lock tests need no service and run without the fixture.
void ProvideDemoTestClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
}

// Compares plain ASCII ranges, so the result depends neither on the locale nor on the sign of
// char, as std::isalnum would.
bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

class DemoStartTest : public TTempFolderTest {
 protected:
  DemoStartTest() : TTempFolderTest("demostart") {
    RegisterCoreClassesOnce(ProvideDemoTestClasses);
    fs::create_directories(PathOf("bin"));
    fs::create_directories(PathOf("data/SYSLIB"));
    fs::create_directories(PathOf("data/CONFIG"));
    // Both folders are redirected before the service object is created, so it never exists with
    // the real paths in force.
    SetServiceConfigFolderForTests(PathOf("bin"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateVarnikService({});
  }
  // The service goes first, while the redirected folders still apply; the empty values then end
  // the redirection, so that no later test in this process inherits a temporary path.
  ~DemoStartTest() override {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  TGClass_VarnikService& Service() const { return *VarnikService(); }
  fs::path ConfigFile() const { return PathOf("bin/VarnikService.cfg"); }
  fs::path UsersFile() const { return PathOf("data/CONFIG/UsersAndGroups.set"); }
  fs::path PasswordFile() const { return PathOf("data/" + std::string(kDemoPasswordFileName)); }

  // As members, both guards are set up after the base has its folder but before the constructor
  // body creates the service, and they outlast the destructor body that frees it.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DemoStartTest, ConfigurationServesHTTPOn8080WithARandomKeyAndIsMadeOnce) {
  ASSERT_TRUE(CreateDemoServiceConfig(Service()));
  EXPECT_EQ(FileMode(ConfigFile(), 0777), 0600u);

  // A fresh object is loaded, so the values checked below come from the file and not from the
  // memory of the service that wrote it.
  auto read = TG_Varnik::CreateRoot<TGClass_VarnikService>();
  read->LoadVarnikClassFromFile(ConfigFile().string(), true);
  const TGClass_HTTP_ServerConfig& config = *read->HTTP_Server()->ServerConfig();
  EXPECT_EQ(config.Port(), 8080u);
  EXPECT_TRUE(read->AutostartHTTP());
  EXPECT_EQ(read->Adminport(), TGClass_VarnikService::kDefaultAdminPort);
  EXPECT_FALSE(config.GUID().empty());
  const std::string key = config.JWTKey();
  // 64 hexadecimal digits carry 4 bits each, 256 bits in all.
  EXPECT_EQ(key.size(), 64u) << key;
  EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));

  // The second start keeps the file and with it the key of the tokens already issued.
  const std::string first = FileText(ConfigFile());
  // The key in memory now differs from the stored one, so a second write would show in the file's
  // bytes.
  Service().HTTP_Server()->ServerConfig()->SetJWTKey("other");
  EXPECT_FALSE(CreateDemoServiceConfig(Service()));
  EXPECT_EQ(FileText(ConfigFile()), first);

  // Another service object makes another key.
  fs::remove(ConfigFile());
  auto other = TG_Varnik::CreateRoot<TGClass_VarnikService>();
  ASSERT_TRUE(CreateDemoServiceConfig(*other));
  EXPECT_NE(other->HTTP_Server()->ServerConfig()->JWTKey(), key);
}

TEST_F(DemoStartTest, AConfigurationOfTheUserIsNeverChanged) {
  // These bytes are no configuration at all: the file's presence alone must be enough for the call
  // to decline.
  PutFileText(ConfigFile(), "the user's own bytes");
  EXPECT_FALSE(CreateDemoServiceConfig(Service()));
  EXPECT_EQ(FileText(ConfigFile()), "the user's own bytes");
}

TEST_F(DemoStartTest, WebUserLogsInWithThePasswordOfItsFileAndIsMadeOnce) {
  Service().Start_VarnikCore();
  const std::optional<std::string> password = CreateDemoWebUser();
  ASSERT_TRUE(password.has_value());
  EXPECT_EQ(FileText(PasswordFile()), *password + "\n");
  EXPECT_EQ(FileMode(PasswordFile(), 0777), 0600u);
  // Stored hashed as every password is: the users file never holds the password itself.
  ASSERT_TRUE(fs::exists(UsersFile()));
  EXPECT_EQ(FileMode(UsersFile(), 0777), 0600u);
  EXPECT_EQ(FileText(UsersFile()).find(*password), std::string::npos);
  EXPECT_TRUE(TGClass_UsersAndGroups::CheckWebUserLogin(kDemoWebLogin, *password));
  EXPECT_FALSE(TGClass_UsersAndGroups::CheckWebUserLogin(kDemoWebLogin, "demo"));

  // A later start reads the user from its file and makes nothing new.
  const std::string usersBytes = FileText(UsersFile());
  Service().Reload_VarnikCore();
  EXPECT_FALSE(CreateDemoWebUser().has_value());
  EXPECT_EQ(FileText(UsersFile()), usersBytes);
  EXPECT_EQ(FileText(PasswordFile()), *password + "\n");
  EXPECT_TRUE(TGClass_UsersAndGroups::CheckWebUserLogin(kDemoWebLogin, *password));
}

TEST_F(DemoStartTest, AUsersFileOfTheUserGetsNoDemonstrationUser) {
  Service().Start_VarnikCore();
  // Writes a users file before any demonstration user exists; its presence makes the next call
  // return no password and write no password file.
  TGClass_UsersAndGroups::SaveConfigFile();
  EXPECT_FALSE(CreateDemoWebUser().has_value());
  EXPECT_FALSE(fs::exists(PasswordFile()));
}

TEST(DemoPasswordTest, RandomLettersAndDigitsOfTheLengthAsked) {
  for (const std::size_t length : {1u, 20u, 200u}) {
    const std::string password = NewRandomPassword(length);
    EXPECT_EQ(password.size(), length);
    EXPECT_TRUE(std::all_of(password.begin(), password.end(), IsLetterOrDigit)) << password;
  }
  EXPECT_EQ(NewRandomPassword().size(), 20u);
  // Two draws of 20 characters from 62 possible ones practically never coincide by chance.
  EXPECT_NE(NewRandomPassword(), NewRandomPassword());
}

TEST(DemoSwitchTest, PlainSwitchMeansSQLiteAndAConnectionStringAServerDatabase) {
  // Holds further equals signs and semicolons: only the first "=" after the switch name separates,
  // and the rest must arrive uncut.
  const std::string pg = "DriverID=PG;Server=127.0.0.1;Database=demo;User_Name=varnik;Password=a=b;c";
  struct TCase {
    std::vector<std::string> Parameters;
    // No value means the switch is absent; an empty string means it was given without a
    // connection, as "-demo" and "-demo=" both do.
    std::optional<std::string> Connection;
  };
  const std::vector<TCase> cases{
      {{"-af/daten/"}, std::nullopt},
      {{"-af/daten/", "-demo"}, ""},
      {{"/DEMO"}, ""},
      {{"-Demo=" + pg}, pg},
      {{"-demo="}, ""},
      {{"-demos"}, std::nullopt},
      {{"-demonstration=x"}, std::nullopt},
      {{"demo"}, std::nullopt},
      {{"-dem"}, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Parameters.back());
    EXPECT_EQ(DemoSwitchConnection(c.Parameters), c.Connection);
  }
}

// The lock keeps a second holder waiting (told so once) until the first lets go.
TEST(DemoStartLockTest, ASecondHolderWaitsForTheFirst) {
  const TTempFolder folder("demolock");
  // Nobody holds the lock yet, so a call of the waiting callback here fails the test.
  auto first = std::make_unique<TDemoStartLock>(folder.Path().string(), [] { ADD_FAILURE() << "nobody held it"; });
  std::atomic<int> waits = 0;
  std::atomic<bool> held = false;
  std::thread second([&] {
    const TDemoStartLock lock(folder.Path().string(), [&] { ++waits; });
    held = true;
  });
  // Polls for up to 500 * 10 ms = 5 s, and stops as soon as the second holder reports that it
  // waits.
  for (int i = 0; i < 500 && waits == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Not an ASSERT: returning early would destroy a thread that is still joinable, which ends the
  // whole process.
  EXPECT_EQ(waits, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(held);
  // Must come before the join, as the second thread cannot finish while this lock is held.
  first.reset();
  second.join();
  EXPECT_TRUE(held);
  EXPECT_EQ(waits, 1);
  // The lock file is still there after both holders have gone, readable and writable by its owner
  // only.
  EXPECT_EQ(fs::status(folder.Path() / kDemoLockFileName).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace varnik
