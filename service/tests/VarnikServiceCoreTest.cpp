// The service core object: its items and defaults, the four "VarnikService.*" files, the posted
// codes of the subsystems and of a critical error, the core start and the list of databases.
#include "service/VarnikServiceCore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/MessageStack.h"
#include "core/app/VarnikApplication.h"
#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "database/DatabaseClasses.h"
#include "graphics/document/LayoutCache.h"
#include "service/HttpServerObject.h"
#include "service/data/DataHelper.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// Creates the global service object in a temporary folder and checks what it reads, saves and
// posts. The service does not start or stop servers itself in these tests: it posts codes through
// the function given at creation, and the fixture collects them in FPosted in the order they
// arrive. Most tests write or save the configuration files, call ReadVarnikServiceConfig and
// compare the values with what the files or the defaults should give. The core is started and
// stopped separately from the configuration, and a critical error links the two by asking for a
// reload.
void ProvideServiceTestClasses() {
  ProvideDatabaseClasses();
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
}

// One service per test. The folder name "bin Ä" has a blank and a non-ASCII letter, so all reading
// and saving of the configuration is also a test of such paths.
class VarnikServiceCoreTest : public TTempFolderTest {
 protected:
  VarnikServiceCoreTest() : TTempFolderTest("svccore") {
    RegisterCoreClassesOnce(ProvideServiceTestClasses);
    // The folders are set before the service is created, so that it never looks at the
    // configuration or program data of the machine the test runs on.
    SetServiceConfigFolderForTests(PathOf("bin Ä"));
    std::filesystem::create_directories(PathOf("bin Ä"));
    // The core start needs this folder; CoreStartStopAndReload removes it to make the start fail.
    std::filesystem::create_directories(PathOf("daten/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("daten") + "/");
    // The codes are recorded and nothing acts on them, so a test sees what was asked for and not
    // its effect.
    CreateVarnikService([this](TServiceMessageCode code) { FPosted.push_back(code); });
  }
  // The service goes first, since freeing it may still stop a running core; only then are the test
  // folders taken back.
  ~VarnikServiceCoreTest() override {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  // Dereferences the global service, so it must not be called after FreeVarnikService. Tests that
  // free the service ask VarnikService() directly.
  TGClass_VarnikService& Service() const { return *VarnikService(); }
  // The extension is given with its dot: ".ini" gives "bin Ä/VarnikService.ini" in the test's
  // folder.
  std::string ConfigFile(std::string_view extension) const { return PathOf("bin Ä/VarnikService") + std::string(extension); }

  std::vector<TServiceMessageCode> FPosted;
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(VarnikServiceCoreTest, TheConfigurationReadEmptiesTheLayoutCache) {
  PutFileText(PathOf("Profil.VLO"), "layout bytes");
  // Puts the file into the cache; without an entry, the count of 0 after the read would prove
  // nothing.
  ASSERT_NE(LayoutFileCache().FileBytes(PathOf("Profil.VLO")), nullptr);
  ASSERT_GE(LayoutFileCache().Count(), 1u);
  Service().ReadVarnikServiceConfig();
  EXPECT_EQ(LayoutFileCache().Count(), 0u);
}

TEST_F(VarnikServiceCoreTest, WithoutConfigurationFilesTheDefaultsHold) {
  ASSERT_NE(VarnikService(), nullptr);
  EXPECT_EQ(Service().Adminport(), 9099u);
  EXPECT_FALSE(Service().AutostartHTTP());
  ASSERT_NE(Service().HTTP_Server(), nullptr);
  ASSERT_NE(Service().MessageStack(), nullptr);
  EXPECT_EQ(TGClass_VarnikService::ConfigFolder(), PathOf("bin Ä") + "/");
  EXPECT_EQ(TGClass_VarnikService::ConfigFileName_Templates(), ConfigFile(".templates"));

  Service().ReadVarnikServiceConfig();
  EXPECT_EQ(Service().Adminport(), 9099u);
  Service().Start_SubSystems();
  // Autostart is off by default, so starting the subsystems asks for the admin server and not for
  // HTTP.
  EXPECT_EQ(FPosted, std::vector<TServiceMessageCode>{smc_StartAdminServer});
  Service().Stop_SubSystems();
  // The stop code for HTTP is posted even though HTTP was never asked to start, so its receiver
  // has to cope with that.
  EXPECT_EQ(FPosted, (std::vector<TServiceMessageCode>{smc_StartAdminServer, smc_StopHTTP}));
}

TEST_F(VarnikServiceCoreTest, ASecondCreateKeepsTheInstanceAndItsPoster) {
  TGClass_VarnikService* first = VarnikService();
  bool otherCalled = false;
  // With a service already there, this call changes nothing: the instance stays and the new poster
  // is dropped. The one code posted below therefore lands in FPosted.
  CreateVarnikService([&](TServiceMessageCode) { otherCalled = true; });
  EXPECT_EQ(VarnikService(), first);
  first->Stop_SubSystems();
  EXPECT_FALSE(otherCalled);
  EXPECT_EQ(FPosted.size(), 1u);
}

TEST_F(VarnikServiceCoreTest, TheIniPortWinsOverTheStoredOne) {
  // 9098 differs from the default 9099, so each result shows whether the port came from the saved
  // file, from the default or from the ini file.
  Service().SetAdminport(9098);
  Service().SetAutostartHTTP(true);
  Service().SaveAllConfig();
  struct TCase {
    const char* IniText;
    std::uint32_t Expected;
  };
  // Once the ini file exists, the stored 9098 no longer counts, even if the file says nothing
  // about the port: "Other=1" gives 9099. The stored port is no fallback for a missing or
  // unreadable value.
  const std::vector<TCase> cases = {
      {"[VarnikService]\nAdminPort=9100\n", 9100},
      {"[VarnikService]\nOther=1\n", 9099},        // a missing key gives the default
      {"[VarnikService]\nAdminPort=neun\n", 9099},  // as does a value that is no integer
      {"[Sonstiges]\nAdminPort=9100\n", 9099},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.IniText);
    PutFileText(ConfigFile(".ini"), c.IniText);
    // Sets values that no case expects, so a read that left the port or the autostart untouched
    // would fail.
    Service().SetAdminport(1);
    Service().SetAutostartHTTP(false);
    Service().ReadVarnikServiceConfig();
    EXPECT_EQ(Service().Adminport(), c.Expected);
    // Autostart comes from the saved configuration in every case; the ini texts here affect the
    // port alone.
    EXPECT_TRUE(Service().AutostartHTTP());
  }
  // Without the ini file the stored port holds.
  std::filesystem::remove(ConfigFile(".ini"));
  Service().ReadVarnikServiceConfig();
  EXPECT_EQ(Service().Adminport(), 9098u);
  FPosted.clear();
  Service().Start_SubSystems();
  // With the stored autostart on, HTTP is asked for as well, after the admin server.
  EXPECT_EQ(FPosted, (std::vector<TServiceMessageCode>{smc_StartAdminServer, smc_StartHTTP}));
}

TEST_F(VarnikServiceCoreTest, ConnectionLimitsComeFromTheIniWithTheirDefaults) {
  using TLimits = TGClass_VarnikService::TConnectionLimits;
  struct TCase {
    const char* IniText;
    TLimits Expected;
  };
  // Fields left out of the braces take the defaults of TConnectionLimits, and {} means all of
  // them. The first four numbers are the head timeout, the largest body, the admin idle timeout
  // and the admin connections; the fourth case goes on with 7, 3, 1000, 20 and 5000000.
  const std::vector<TCase> cases = {
      {"[VarnikService]\n", {5, 1024 * 1024, 60, 64}},
      {"[VarnikService]\nRequestHeadTimeout=2\nMaxRequestBody=4096\nAdminIdleTimeout=30\nAdminMaxConnections=8\n",
       {2, 4096, 30, 8}},
      // Zero, negative or non-numeric values keep the defaults: no limit can be switched off.
      {"[VarnikService]\nRequestHeadTimeout=0\nMaxRequestBody=-1\nAdminIdleTimeout=x\nAdminMaxConnections=0\n",
       {5, 1024 * 1024, 60, 64}},
      {"[VarnikService]\nSendIdleTimeout=7\nRequestFinishTimeout=3\nRawDataMaxRows=1000\nRawDataMaxSeconds=20\n"
       "MaxDocumentSize=5000000\n",
       {5, 1024 * 1024, 60, 64, 7, 3, 1000, 20, 5000000}},
      // The raw-data bounds are off at 0; the timeouts and the document bound cannot be.
      {"[VarnikService]\nSendIdleTimeout=0\nRequestFinishTimeout=-2\nRawDataMaxRows=0\nRawDataMaxSeconds=-1\n"
       "MaxDocumentSize=0\n",
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.IniText);
    // Each case replaces the whole file. A limit kept from the case before would show: after
    // RequestHeadTimeout=2 the next case has to come back to 5.
    PutFileText(ConfigFile(".ini"), c.IniText);
    Service().ReadVarnikServiceConfig();
    // The limits are fetched again after each read, so the comparison sees the values just read.
    const TLimits& limits = Service().ConnectionLimits();
    EXPECT_EQ(limits.RequestHeadTimeoutSeconds, c.Expected.RequestHeadTimeoutSeconds);
    EXPECT_EQ(limits.MaxRequestBodyBytes, c.Expected.MaxRequestBodyBytes);
    EXPECT_EQ(limits.AdminIdleTimeoutSeconds, c.Expected.AdminIdleTimeoutSeconds);
    EXPECT_EQ(limits.AdminMaxConnections, c.Expected.AdminMaxConnections);
    EXPECT_EQ(limits.SendIdleTimeoutSeconds, c.Expected.SendIdleTimeoutSeconds);
    EXPECT_EQ(limits.RequestFinishTimeoutSeconds, c.Expected.RequestFinishTimeoutSeconds);
    EXPECT_EQ(limits.RawDataMaxRows, c.Expected.RawDataMaxRows);
    EXPECT_EQ(limits.RawDataMaxSeconds, c.Expected.RawDataMaxSeconds);
    EXPECT_EQ(limits.MaxDocumentSizeBytes, c.Expected.MaxDocumentSizeBytes);
  }
  // The bounds of drawn answers and of the queue during a reload.
  struct TAnswerCase {
    const char* IniText;
    TAnswerLimits Expected;
    std::int32_t MaxQueued;
  };
  // The second case sets all four values and the third gives each of them an unusable one. All
  // have to return to the defaults, the queue to 64 and not to the 4 set before.
  for (const TAnswerCase& c : std::vector<TAnswerCase>{
           {"[VarnikService]\n", {}, 64},
           {"[VarnikService]\nMaxAnswerPages=10\nImageMaxSeconds=5\nImageMemoryBudget=1000000\nMaxQueuedRequests=4\n",
            {10, 5, 1000000}, 4},
           {"[VarnikService]\nMaxAnswerPages=0\nImageMaxSeconds=-1\nImageMemoryBudget=x\nMaxQueuedRequests=0\n", {}, 64},
       }) {
    SCOPED_TRACE(c.IniText);
    PutFileText(ConfigFile(".ini"), c.IniText);
    Service().ReadVarnikServiceConfig();
    const TLimits& limits = Service().ConnectionLimits();
    EXPECT_EQ(limits.Answers.MaxPages, c.Expected.MaxPages);
    EXPECT_EQ(limits.Answers.MaxSeconds, c.Expected.MaxSeconds);
    EXPECT_EQ(limits.Answers.MemoryBudget, c.Expected.MemoryBudget);
    EXPECT_EQ(limits.MaxQueuedRequests, c.MaxQueued);
  }
  // Without the ini file the defaults come back.
  PutFileText(ConfigFile(".ini"), "[VarnikService]\nAdminMaxConnections=8\n");
  // The limit is first brought to 8, so the 64 below shows that reading without the file resets it
  // and does not merely leave it alone.
  Service().ReadVarnikServiceConfig();
  std::filesystem::remove(ConfigFile(".ini"));
  Service().ReadVarnikServiceConfig();
  EXPECT_EQ(Service().ConnectionLimits().AdminMaxConnections, 64);
}

TEST_F(VarnikServiceCoreTest, SavedFilesArePrivateAndReadBackIntoTheSameServerObject) {
  TGClass_HTTP_Server* server = Service().HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server->ServerConfig();
  ASSERT_NE(config, nullptr);
  config->SetPort(8080);
  // The key is written to disk by the save below, which is why the files' permissions matter; the
  // last check of this test searches the export for its beginning.
  config->SetJWTKey("geheimer-Schlüssel-1234");
  Service().SaveAllConfig();
  for (const char* extension : {".cfg", ".templates", ".publisher"}) {
    SCOPED_TRACE(extension);
    ASSERT_TRUE(FileExists(ConfigFile(extension)));
    // Masked to the permission bits, the mode has to be 0600: the owner may read and write, the
    // group and others may do neither.
    EXPECT_EQ(FileMode(ConfigFile(extension), 0777), 0600u);
  }

  // Changes both values in memory only, so 8080 and the first key can come back from nowhere but
  // the file.
  config->SetPort(81);
  config->SetJWTKey("anders");
  // Kept as a pointer to compare identity: the read must not swap the history for a new one, even
  // an equal one.
  TGClass_HTTP_RequestHistory* history = server->RequestHistory();
  Service().ReadVarnikServiceConfig();
  // The run-time state of the server object survives the read; the items come from the file.
  EXPECT_EQ(Service().HTTP_Server(), server);
  EXPECT_EQ(server->RequestHistory(), history);
  // Asked of the server again and not through the earlier pointer, as the test does not require
  // the configuration object itself to stay the same.
  ASSERT_NE(server->ServerConfig(), nullptr);
  EXPECT_EQ(server->ServerConfig()->Port(), 8080u);
  EXPECT_EQ(server->ServerConfig()->JWTKey(), "geheimer-Schlüssel-1234");

  // The export names no secret.
  EXPECT_EQ(Service().SaveToJSONExportString().find("geheimer"), std::string::npos);
}

TEST_F(VarnikServiceCoreTest, AConfigurationOfAnotherKindFailsTheRead) {
  PutFileText(ConfigFile(".cfg"), "keine Konfiguration");
  try {
    Service().ReadVarnikServiceConfig();
    // Reached if the read raises nothing; FAIL then leaves the test, so a silent acceptance of the
    // file can't pass.
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_NE(error.Errors().Text().find("Upon checking the file"), std::string::npos) << error.Errors().Text();
  }
  // The server object is still there for the next read.
  ASSERT_NE(Service().HTTP_Server(), nullptr);
  // The failed read must not leave the server without its configuration, because the running
  // service goes on using it.
  EXPECT_NE(Service().HTTP_Server()->ServerConfig(), nullptr);
}

TEST_F(VarnikServiceCoreTest, CoreStartStopAndReload) {
  EXPECT_FALSE(TGClass_VarnikService::WasInitialize());
  Service().Start_VarnikCore();
  EXPECT_TRUE(TGClass_VarnikService::WasInitialize());
  EXPECT_NE(VarnikApplication(), nullptr);
  // A reload has to end with the core started again, and the stop that follows needs it in that
  // state.
  Service().Reload_VarnikCore();
  EXPECT_TRUE(TGClass_VarnikService::WasInitialize());
  Service().Stop_VarnikCore();
  EXPECT_FALSE(TGClass_VarnikService::WasInitialize());
  EXPECT_EQ(VarnikApplication(), nullptr);

  // A missing system folder fails the start and leaves the core not started.
  std::filesystem::remove_all(PathOf("daten/SYSLIB"));
  try {
    Service().Start_VarnikCore();
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    // The start has to raise an error with this code, so that the caller can tell the failure by
    // number.
    EXPECT_EQ(error.GDError(), 5032);
  }
  // The flag must not stay set after a failed start, or a later stop or reload would take the core
  // for running.
  EXPECT_FALSE(TGClass_VarnikService::WasInitialize());
  // Freeing the service stops nothing more and raises nothing.
  FreeVarnikService();
  EXPECT_EQ(VarnikService(), nullptr);
}

// A kept raw-data connection would go on with the settings it was opened with.
TEST_F(VarnikServiceCoreTest, ReadingTheConfigurationOrReloadingTheCoreClosesKeptConnections) {
  // SQLite accepts an empty file as an empty database, so the connection can be opened without
  // creating tables.
  PutFileText(PathOf("Kept.db"), "");
  TVDOKeptConnections& kept = Service().HTTP_Server()->DataHelper().KeptConnections();
  // Opens a connection and hands it to the store, as a request that has finished with it would.
  // The ASSERT inside leaves the lambda only and not the test, but it still marks the test as
  // failed.
  const auto keep = [&] {
    auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Kept");
    db->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Kept.db"), "", true);
    // Taken in a statement of its own, because the next one moves the database away and the order
    // in which arguments are evaluated is not fixed.
    const std::string key = TVDOKeptConnections::SettingsKey(*db);
    kept.Give(key, std::move(db), "SELECT 1");
    ASSERT_EQ(kept.Count(), 1U);
  };
  keep();
  Service().ReadVarnikServiceConfig();
  EXPECT_EQ(kept.Count(), 0U);
  Service().Start_VarnikCore();
  // A second connection is kept after the start, so that the count of 0 below is due to the reload
  // and not to the earlier read or the start.
  keep();
  Service().Reload_VarnikCore();
  EXPECT_EQ(kept.Count(), 0U);
  Service().Stop_VarnikCore();
}

TEST_F(VarnikServiceCoreTest, FreeingTheServiceStopsAStartedCore) {
  Service().Start_VarnikCore();
  // Freed without a stop beforehand: the service itself has to take down the core it started.
  FreeVarnikService();
  EXPECT_FALSE(TGClass_VarnikService::WasInitialize());
  EXPECT_EQ(VarnikApplication(), nullptr);
}

TEST_F(VarnikServiceCoreTest, ACriticalErrorStopsHTTPAndAsksForTheReload) {
  Service().SetAutostartHTTP(true);
  Service().HandleCriticalError();
  // HTTP is stopped before the reload is asked for, so that no requests run against a core being
  // replaced. No start code follows here, although autostart is on.
  EXPECT_EQ(FPosted, (std::vector<TServiceMessageCode>{smc_StopHTTP, smc_ReloadCore}));

  // The same through the server object's error record.
  FPosted.clear();
  Service().HTTP_Server()->ServerConfig()->SetLogFileFolder(PathOf("log"));
  std::filesystem::create_directories(PathOf("log"));
  // An access violation reported by a request leads to the same two codes as the direct call,
  // which shows that the server object passes it on to the service.
  Service().HTTP_Server()->AddHTTPError(EC_AccessViolation, "Zugriffsverletzung", "/GetImage");
  EXPECT_EQ(FPosted, (std::vector<TServiceMessageCode>{smc_StopHTTP, smc_ReloadCore}));
  FPosted.clear();
  // An ordinary error is recorded without disturbing the service; otherwise every failing request
  // would force a reload.
  Service().HTTP_Server()->AddHTTPError(EC_Unknown, "Fehler", "/GetImage");
  EXPECT_TRUE(FPosted.empty());
}

TEST(DatabaseListTextTest, NamesAreJoinedAndQuotedWhereNeeded) {
  struct TCase {
    std::vector<TConfiguredDatabaseEntry> Entries;
    std::string Expected;
  };
  // A blank, comma, tab or quote puts the name in quotes, umlauts do not. Quotes inside are
  // doubled: Sag "Hallo" becomes "Sag ""Hallo""". Entries marked false are left out together with
  // their comma, so Alt, Neu and Ado give just Neu.
  const std::vector<TCase> cases = {
      {{}, ""},
      {{{"Alpha", true}, {"Beta Zwei", true}, {"Gamma", true}}, "Alpha,\"Beta Zwei\",Gamma"},
      {{{"Größe", true}, {"Ölfeld", true}}, "Größe,Ölfeld"},
      {{{"Sag \"Hallo\"", true}}, "\"Sag \"\"Hallo\"\"\""},
      {{{"A,B", true}, {"Tab\tName", true}}, "\"A,B\",\"Tab\tName\""},
      {{{"Alt", false}, {"Neu", true}, {"Ado", false}}, "Neu"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DatabaseListText(c.Entries), c.Expected);
  }
}

TEST_F(VarnikServiceCoreTest, TheDatabaseListIsEmptyWhileTheCoreIsNotStarted) {
  // Two connection files in the configuration folder of the program data.
  std::filesystem::create_directories(PathOf("daten/CONFIG"));
  // The loop variable is a std::string, not a char pointer, so that the paths can be put together
  // with + below.
  for (const std::string name : {"Bohrungen", "Pegel Süd"}) {
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, "DriverID=SQLite;Database=" + PathOf(name + ".db"));
    settings->SaveToConnectionFile(PathOf("daten/CONFIG/" + name + ".CON"));
  }
  // The connection files are already there, so the empty text is due to the core not being started
  // and not to a lack of databases.
  EXPECT_EQ(Service().GetDatabaseList(), "");
  Service().Start_VarnikCore();
  // Each name is that of a connection file without its ".CON", and the one with a blank is quoted
  // as in the test above.
  EXPECT_EQ(Service().GetDatabaseList(), "Bohrungen,\"Pegel Süd\"");
  Service().Stop_VarnikCore();
  EXPECT_EQ(Service().GetDatabaseList(), "");
}

}  // namespace
}  // namespace varnik
