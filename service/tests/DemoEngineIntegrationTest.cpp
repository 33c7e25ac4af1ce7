// The demonstration of "-demo=<connection string>" in an empty server database (PostgreSQL, and
// MariaDB where the test user may make a database) against the SQLite one of "-demo": the same raw
// data but for the case of the column names and the same log picture pixel for pixel; a database
// that holds a table refused with nothing written; two first starts at once on one folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/ImageTypes.h"
#include "database/model/DemoDatabase.h"
#include "graphics/device/Bitmap.h"
#include "graphics/pictures/RasterDecoders.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/PrivateServerDatabase.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"
#include "sql/Catalogue.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "/RawData?WEBSITE=VarnikDemo&RequestData=";

// The server of the engine tests in AVariable; empty when there is none, a failure as well when
// VARNIK_TEST_SERVERS=required.
std::string EngineServer(const char* AVariable) {
  const char* value = std::getenv(AVariable);
  if (value != nullptr && *value != '\0') return value;
  const char* required = std::getenv("VARNIK_TEST_SERVERS");
  if (required != nullptr && std::string_view(required) == "required")
    ADD_FAILURE() << "engine server missing: " << AVariable << " is not set";
  return {};
}

std::string PrivateDatabaseName(std::string_view ATopic) {
  return "varnik_demo_" + std::string(ATopic) + "_" + std::to_string(::getpid());
}

// The demonstration's answers that must not depend on the engine.
struct TDemoAnswers {
  nlohmann::json Projects;  // raw data of the project list, column names upper case, IDs numbered
  std::string LogPNG;       // the log of "Borehole North 1"
  std::vector<std::string> LogPDFPages;  // the text of each page of B2's log as PDF
};

// Each page's text of a PDF answer, as pdftotext lays it out.
std::vector<std::string> PdfPageTexts(const TSpawnedService& AService, const std::string& APDF) {
  const fs::path file = AService.Folder().Root / "answer.pdf";
  PutFileText(file, APDF);
  std::vector<std::string> pages;
  for (int page = 1, count = PdfPageCount(file); page <= count; ++page) pages.push_back(PdfPageText(file, page));
  return pages;
}

// The project list's dataset JSON with each column name upper case, each project ID replaced by
// its project's name and the rows in the order of their names: the IDs count the seconds of the
// database's making, and the list is ordered by them in each engine's own collation.
nlohmann::json ComparableProjects(const std::string& ABody) {
  nlohmann::json data = nlohmann::json::parse(ABody, nullptr, false);
  if (data.is_discarded()) {
    ADD_FAILURE() << ABody;
    return {};
  }
  std::function<void(nlohmann::json&)> visit = [&](nlohmann::json& AValue) {
    if (AValue.is_array()) {
      for (nlohmann::json& item : AValue) visit(item);
      return;
    }
    if (!AValue.is_object()) return;
    nlohmann::json renamed = nlohmann::json::object();
    for (auto& [key, value] : AValue.items()) {
      const std::string name = UpperCaseAscii(key);
      // A row's position, which follows the order of the IDs.
      if (name == "ROWID") continue;
      visit(value);
      // Field descriptions name their column in a value.
      if (name == "NAME" && value.is_string()) value = UpperCaseAscii(value.get<std::string>());
      renamed[name] = value;
    }
    if (renamed.contains("PRJ_ID") && renamed.contains("PRJ_NAME"))
      renamed["PRJ_ID"] = "ID of " + renamed["PRJ_NAME"].dump();
    if (renamed.contains("ROWLIST") && renamed["ROWLIST"].is_array()) {
      const auto nameOf = [](const nlohmann::json& ARow) {
        return ARow.value("ORIGINAL", nlohmann::json::object()).value("PRJ_NAME", "");
      };
      std::sort(renamed["ROWLIST"].begin(), renamed["ROWLIST"].end(),
                [&](const nlohmann::json& A, const nlohmann::json& B) { return nameOf(A) < nameOf(B); });
    }
    AValue = renamed;
  };
  visit(data);
  return data;
}

TDemoAnswers AnswersOf(const TSpawnedService& AService) {
  TDemoAnswers answers;
  const std::string token = AService.DemoUserToken();
  if (token.empty()) return answers;
  const auto request = [&](const std::string& ATarget) {
    return Get(AService.HTTPPort(), ATarget, "Bearer " + token, 30);
  };
  const TAnswer projects = request(std::string(kSite) + "DemoProjects");
  EXPECT_EQ(projects.Status, 200) << projects.Body;
  EXPECT_NE(projects.Body.find("Demo project North"), std::string::npos) << projects.Body;
  answers.Projects = ComparableProjects(projects.Body);
  const std::map<std::string, std::string> ids =
      ObjectIDsByLongName(request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
  if (!ids.contains("Borehole North 1")) {
    ADD_FAILURE() << "no Borehole North 1\n" << AService.Console();
    return answers;
  }
  const TAnswer log = request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&ObjectID1=" + ids.at("Borehole North 1"));
  EXPECT_EQ(log.Status, 200) << log.Body.substr(0, 500);
  answers.LogPNG = log.Body;
  // The README's request: B2 by its project and location ID.
  const std::string prjID = ids.at("Borehole North 1").substr(0, 6);
  const TAnswer pdf = request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&PRJID=" + prjID + "&LOCID=5&ImageType=PDF");
  EXPECT_EQ(pdf.Status, 200) << pdf.Body.substr(0, 500);
  answers.LogPDFPages = PdfPageTexts(AService, pdf.Body);
  return answers;
}

TBitmap DecodedPNG(const std::string& APNG) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(APNG.data()), APNG.size());
  return DecodeRasterPicture(bytes, gifmt_png, "log").Pixels->Converted(TPixelFormat::Argb32);
}

// Both pictures decoded, their sizes and each pixel equal; the first differing pixel is named.
void ExpectSamePixels(const std::string& AExpected, const std::string& AActual) {
  ASSERT_FALSE(AExpected.empty());
  ASSERT_FALSE(AActual.empty());
  const TBitmap expected = DecodedPNG(AExpected), actual = DecodedPNG(AActual);
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  // A blank picture equals any other blank one.
  std::set<std::uint32_t> colours;
  for (std::int32_t y = 0; y < expected.Height(); y += 7)
    for (std::int32_t x = 0; x < expected.Width(); x += 7) colours.insert(expected.Pixel(x, y));
  EXPECT_GT(colours.size(), 2U);
  for (std::int32_t y = 0; y < expected.Height(); ++y)
    for (std::int32_t x = 0; x < expected.Width(); ++x)
      if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
        FAIL() << "first different pixel at " << x << "," << y << " of " << expected.Width() << "x"
               << expected.Height();
      }
}

// The files the demonstration start left in a program-data folder, the lock file left out.
std::set<std::string> ProgramDataFiles(const fs::path& AFolder) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(AFolder))
    if (entry.is_regular_file() && entry.path().filename() != kDemoLockFileName)
      files.insert(fs::relative(entry.path(), AFolder).string());
  return files;
}

fs::path ConnectionFile(const TSpawnedService& AService) {
  return AService.Folder().ProgramData() / "CONFIG" / (std::string(kDemoDatabaseName) + ".CON");
}

// The tables and views of the database, one a line.
std::string TableNamesOf(const std::string& AConnectionString) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Pruefung");
  database->VDODatabase->VDO_OpenConnection(AConnectionString, "", true);
  TStringList tables;
  sql::CatalogueTableNames(*database->VDODatabase, tables);
  database->VDODatabase->VDO_CloseDataBase();
  return tables.Text();
}

// One SQLite demonstration for the suite, the one every engine's is compared with.
class DemoEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FSQLite = std::make_unique<TSpawnedService>("varnik-demo-engine-sqlite");
    WriteConfiguration(*FSQLite);
    FSQLite->Start("-demo");
    if (HasFatalFailure()) return;
    FSQLiteAnswers = AnswersOf(*FSQLite);
    FSQLiteFiles = ProgramDataFiles(FSQLite->Folder().ProgramData());
  }
  static void TearDownTestSuite() { FSQLite.reset(); }

  static void WriteConfiguration(const TSpawnedService& AService) {
    AService.NewConfiguration()->SaveVarnikClassToFile((AService.Folder().Bin() / "VarnikService.cfg").string());
  }

  // "-demo=" on a new private database of the server in AVariable: the answers equal SQLite's.
  // APasswordByEnvironment: PostgreSQL's client takes the password from PGPASSWORD instead.
  static void ExpectSameDemonstration(const char* AVariable, bool APasswordByEnvironment) {
    const std::string server = EngineServer(AVariable);
    if (server.empty()) GTEST_SKIP() << AVariable << " is not set";
    ASSERT_FALSE(FSQLiteAnswers.LogPNG.empty());
    TPrivateServerDatabase database(server, PrivateDatabaseName("engine"));
    if (!database.Made()) GTEST_SKIP() << "the test user may not make a database: " << database.Error();
    std::string connection = database.ConnectionString();
    std::optional<TScopedEnv> password;
    if (APasswordByEnvironment) {
      password.emplace("PGPASSWORD", ConnectionStringParam(connection, "Password"));
      connection = WithConnectionPart(connection, "Password", {});
    }
    TSpawnedService service("varnik-demo-engine-server");
    WriteConfiguration(service);
    service.Start("-demo=" + connection);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(service.Console().find("Demonstration database created."), std::string::npos) << service.Console();
    // The connection file names the server database as given, password and all or none.
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    ASSERT_TRUE(settings->LoadFromConnectionFile(ConnectionFile(service).string()));
    EXPECT_EQ(settings->ConnectionString(), connection);
    EXPECT_EQ(fs::status(ConnectionFile(service)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const TDemoAnswers answers = AnswersOf(service);
    EXPECT_EQ(answers.Projects, FSQLiteAnswers.Projects);
    ExpectSamePixels(FSQLiteAnswers.LogPNG, answers.LogPNG);
    EXPECT_EQ(answers.LogPDFPages.size(), 2U);
    EXPECT_EQ(answers.LogPDFPages, FSQLiteAnswers.LogPDFPages);
    // The site files, the documents' root and the web user as SQLite's, less its data file.
    std::set<std::string> expected = FSQLiteFiles;
    expected.erase(std::string(kDemoDatabaseName) + ".sqlite");
    EXPECT_EQ(ProgramDataFiles(service.Folder().ProgramData()), expected);
    service.Stop();
  }

  static inline std::unique_ptr<TSpawnedService> FSQLite;
  static inline TDemoAnswers FSQLiteAnswers;
  static inline std::set<std::string> FSQLiteFiles;
};

TEST_F(DemoEngineTest, PostgreSQLWithThePasswordOfTheClientEqualsSQLite) {
  ExpectSameDemonstration("VARNIK_TEST_PG", true);
}

TEST_F(DemoEngineTest, MariaDBEqualsSQLite) { ExpectSameDemonstration("VARNIK_TEST_MYSQL", false); }

// A database that is not empty, and one the making fails in half-way (a sequence holds the name
// of the documents' data table; the catalogue of tables does not list sequences): no connection
// file, the password nowhere in the console, and the database's tables as they were found, so the
// next start may try again.
TEST_F(DemoEngineTest, ARefusedOrFailedMakingLeavesNothingBehind) {
  const std::string server = EngineServer("VARNIK_TEST_PG");
  if (server.empty()) GTEST_SKIP() << "VARNIK_TEST_PG is not set";
  const struct {
    std::string Topic, Statement, Console, Tables;
  } cases[] = {
      {"used", "CREATE TABLE kunden (nummer integer)",
       "The demonstration is made only in an empty database: the database " + PrivateDatabaseName("used") +
           " on the server " + ConnectionStringParam(server, "Server"),
       "kunden\r\n"},
      {"failed", "CREATE SEQUENCE varnik_adc_adcdata", "VARNIK_ADC_ADCDATA", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Statement);
    TPrivateServerDatabase database(server, PrivateDatabaseName(c.Topic));
    ASSERT_TRUE(database.Made()) << database.Error();
    ExecuteOnServer(database.ConnectionString(), c.Statement);
    TSpawnedService service("varnik-demo-engine-" + c.Topic);
    WriteConfiguration(service);
    service.Start("-demo=" + database.ConnectionString());
    ASSERT_FALSE(HasFatalFailure());
    service.Stop();
    const std::string console = service.Console();
    EXPECT_NE(console.find(c.Console), std::string::npos) << console;
    EXPECT_EQ(console.find("Demonstration database created."), std::string::npos) << console;
    EXPECT_EQ(console.find(ConnectionStringParam(server, "Password")), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(ConnectionFile(service)));
    EXPECT_EQ(TableNamesOf(database.ConnectionString()), c.Tables);
  }
}

// Two first starts on one empty program-data folder at once: one waits for the other, so the
// folder holds one whole demonstration, one password is shown, and it logs in.
TEST_F(DemoEngineTest, TwoFirstStartsAtOnceLeaveOneDemonstration) {
  ASSERT_FALSE(FSQLiteFiles.empty());
  TSpawnedService service("varnik-demo-engine-twice");
  WriteConfiguration(service);
  const TServiceFolder folder = service.Folder();
  // Both stopped however the test ends.
  struct TTwoStarts {
    pid_t Pids[2] = {-1, -1};
    ~TTwoStarts() {
      for (pid_t& pid : Pids) StopSpawnedService(pid);
    }
  } starts;
  pid_t (&pids)[2] = starts.Pids;
  for (int i = 0; i < 2; ++i)
    pids[i] = SpawnService(folder.Exe().string(), folder.ProgramData().string(),
                           (folder.Root / ("console" + std::to_string(i) + ".txt")).string(), "-demo",
                           folder.Work().string());
  ASSERT_TRUE(WaitFor([&] { return TAdminClient(service.AdminPort()).Command("GET_HTTPSTATE") == "1"; },
                      std::chrono::seconds(60)));
  // Free once neither start holds it or waits for it: the second has found the demonstration made.
  const std::string lockFile = (folder.ProgramData() / kDemoLockFileName).string();
  EXPECT_TRUE(WaitFor([&] {
    const int file = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const bool free = file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) == 0;
    if (file >= 0) ::close(file);
    return free;
  }, std::chrono::seconds(30)));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::string consoles;
  for (int i = 0; i < 2; ++i) consoles += FileText(folder.Root / ("console" + std::to_string(i) + ".txt"));
  std::size_t shown = 0;
  for (std::size_t at = consoles.find("password: "); at != std::string::npos; at = consoles.find("password: ", at + 1))
    ++shown;
  EXPECT_EQ(shown, 1U) << consoles;

  EXPECT_EQ(ProgramDataFiles(folder.ProgramData()), FSQLiteFiles) << consoles;
  const std::string password = Trim(FileText(folder.ProgramData() / kDemoPasswordFileName));
  EXPECT_NE(consoles.find("password: " + password), std::string::npos) << consoles;
  const TAnswer login = Get(service.HTTPPort(), "/Login", "Basic " + Base64("demo:" + password));
  ASSERT_EQ(login.Status, 200) << login.Body << consoles;
  const TAnswer projects = Get(service.HTTPPort(), std::string(kSite) + "DemoProjects", "Bearer " + login.Body);
  EXPECT_EQ(ComparableProjects(projects.Body), FSQLiteAnswers.Projects) << projects.Body;
}

}  // namespace
}  // namespace varnik
