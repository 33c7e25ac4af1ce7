// The data requests on the executable started with "-demo": a token of the web user "demo",
// then raw data of the demonstration publications, system data, object data, documents and the
// producers that answer 1094 until their subsystems come (portal pages and images: PortalRequests), each over a socket, on the SQLite
// demonstration database and a PostgreSQL copy of it; and a second executable without login.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "database/model/DocumentStore.h"
#include "exchange/publications/SQLPublication.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DemoObjects.h"
#include "objects/location/VarnikObject.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/CSVOutputSettings.h"
#include "service/data/DataContainer.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/PrivateServerDatabase.h"
#include "service/tests/support/ServiceFolder.h"
#include "service/tests/support/ServiceProcess.h"
#include "service/tests/support/SpawnedService.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void ProvideDemoRequestsTestClasses() {
  ProvideServiceHostClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
}

// The PostgreSQL server of the engine tests, empty when there is none; VARNIK_TEST_SERVERS=required
// makes its absence a failure.
std::string PostgreSQLServer() {
  const char* value = std::getenv("VARNIK_TEST_PG");
  if (value != nullptr && *value != '\0') return value;
  const char* required = std::getenv("VARNIK_TEST_SERVERS");
  if (required != nullptr && std::string_view(required) == "required")
    ADD_FAILURE() << "PostgreSQL server missing: VARNIK_TEST_PG is not set";
  return {};
}

constexpr std::string_view kPGSite = "DemoPG";
constexpr std::string_view kPGDatabase = "VarnikDemoPG";
constexpr std::string_view kSecretConnection = "Geheim";

// One demonstration service for all tests. Its configuration is written first, on private
// ports, with more web sites: "Zweite" on the demonstration database with its own CSV
// settings, "Ohne" whose database does not exist and, with a PostgreSQL server, "DemoPG" on a
// private database there that the test fills as "-demo" fills its own; "-demo" adds its own site
// beside them. A connection file with two passwords is listed and never opened.
class DemoRequestsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideDemoRequestsTestClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TSpawnedService>("varnik-demo-requests");
    FSettings = std::make_unique<TSettingsFileGuard>(Service().Root / "settings.ini");
    FMessages = std::make_unique<TMessageTableGuard>(TMessageSource::DataFile, gstr_english);
    // Stored paths below the service's program data name it by its placeholder.
    FFormerProgramDataFolder = ProgramDataFolder();
    SetProgramDataFolder(Service().ProgramData().string() + "/");
    // The copies of stored documents go to a folder of the suite's own.
    fs::create_directories(TempFolder());
    FTempEnv = std::make_unique<TScopedEnv>("TMPDIR", TempFolder().string());
    FServerConnection = PostgreSQLServer();

    auto service = FService->NewConfiguration();
    TGClass_HTTP_ServerConfig* config = service->HTTP_Server()->ServerConfig();
    auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(config->ConfigWebSites());
    ASSERT_NE(sites, nullptr);
    const auto addSite = [sites](std::string_view AName, std::string_view AAlias) {
      auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
          sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
      site->SetName(AName);
      site->SetDBAlias(AAlias);
      return site;
    };
    TGClass_VarnikConfigWebSite* second = addSite("Zweite", "VarnikDemo");
    second->GetCSV_OutputSettings()->SetDelimiter("'");
    second->GetCSV_OutputSettings()->SetSeparator(";");
    // A layout and a collection of layouts: their producers come with the graphics.
    for (const char* file : {"Lageplan.vlo", "Sammlung.VLC"}) {
      PutFileText(Service().Bin() / file, "");
      auto* layout = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
          second->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
      layout->SetURLName(fs::path(file).stem().string());
      layout->SetFileName((Service().Bin() / file).string());
    }
    addSite("Ohne", "Fehlt");
    if (!FServerConnection.empty()) addSite(kPGSite, kPGDatabase);
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());
    WriteConnectionFile(kSecretConnection,
                        "DriverID=SQLite;Database=" + (Service().ProgramData() / "Geheim.sqlite").string() +
                            ";User_Name=gast;Password=Pw-Eins-4711;PWD=Pw-Zwei-0815");

    // A publication file that cannot be read: the start goes on and names it in the log.
    PutFileText(Service().ProgramData() / "CONFIG" / "Damaged.VPC", "no publication");

    // The first start makes the demonstration; the second serves it as every later start does
    // (the database list is read before the first start makes its database).
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FService->Stop();
    AddRefusedDocuments(kDemoDatabaseName);
    if (!FServerConnection.empty()) CreatePostgreSQLDemonstration();
    if (HasFatalFailure()) return;
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    if (FPGDatabaseMade) {
      try {
        ExecuteOnServer(FServerConnection, "DROP DATABASE IF EXISTS " + PGDatabaseName());
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      FPGDatabaseMade = false;
    }
    FTempEnv.reset();
    SetProgramDataFolder(FFormerProgramDataFolder);
    FMessages.reset();
    FSettings.reset();
    FService.reset();
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path TempFolder() { return Service().Root / "tmp"; }
  static fs::path DocumentRoot() { return Service().ProgramData() / kDemoDocumentFolder; }
  static fs::path ConnectionFile(std::string_view AName) {
    return Service().ProgramData() / "CONFIG" / (std::string(AName) + ".CON");
  }
  static std::string Console() { return FService->Console(); }
  static TAnswer Request(std::string_view target) { return Get(FService->HTTPPort(), target, "Bearer " + FToken); }

  // The web sites serving the demonstration: the SQLite one of "-demo" and, with a server, the
  // PostgreSQL one.
  static std::vector<std::string> DemoSites() {
    std::vector<std::string> sites{std::string(kDemoWebSiteName)};
    if (!FServerConnection.empty()) sites.emplace_back(kPGSite);
    return sites;
  }

  static std::string PGDatabaseName() { return "varnik_demo_" + std::to_string(::getpid()); }

  // A connection file as the administrator writes it; documents on with the demonstration's root.
  static void WriteConnectionFile(std::string_view AName, const std::string& AConnectionString) {
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, AConnectionString);
    settings->SetCompatibilityString("DocumentRoots=" + DocumentRoot().string());
    dynamic_cast<TGClass_DatabaseSettingsDocuments*>(settings->DocumentSettings())->SetEnabled(true);
    settings->SaveToConnectionFile(ConnectionFile(AName).string());
  }

  // The database of a connection file, opened in the test's own process.
  static std::unique_ptr<TGClass_Database> OpenConfigured(std::string_view AName) {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, AName);
    database->VDODatabase->DatabaseSettings().LoadFromConnectionFile(ConnectionFile(AName).string());
    if (!database->VarnikOpen(true, "", true)) ADD_FAILURE() << "cannot open " << AName;
    return database;
  }

  // Two rows naming the service's main ini file, outside the roots: linked and as a web link.
  static void AddRefusedDocuments(std::string_view ADatabaseName) {
    std::unique_ptr<TGClass_Database> database = OpenConfigured(ADatabaseName);
    for (const auto& [name, type] : {std::pair{"Hauptdatei", "ini"}, std::pair{"Verweis", "URL"}}) {
      auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
      item->SetADC_NAME(name);
      item->SetADC_TYPE(type);
      item->SetADC_FILE(MainIniFile());
      item->SetADCLink_PRJID(kDocumentDatabasePrjID);
      item->SetADCLink_INVID(kDocumentDatabaseINVID);
      try {
        TDocumentStore(*database).DOCUMENTS_AddDocument(*item, false);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << ErrorListText(e, true);
      }
    }
    database->VarnikClose();
  }
  static std::string MainIniFile() { return (Service().Bin() / "VarnikService.ini").string(); }

  // A private database on the server, filled by the demonstration's own builders.
  static void CreatePostgreSQLDemonstration() {
    try {
      ExecuteOnServer(FServerConnection,
                      "CREATE DATABASE " + PGDatabaseName() + " ENCODING 'UTF8' TEMPLATE template0");
      FPGDatabaseMade = true;
      WriteConnectionFile(kPGDatabase, WithDatabase(FServerConnection, PGDatabaseName()));
      RegisterDemoObjects();
      std::unique_ptr<TGClass_Database> database = OpenConfigured(kPGDatabase);
      FillDemoDatabase(*database);
      AddDemoDocuments(*database, DocumentRoot().string());
      database->VarnikClose();
    } catch (const EVarnikError& e) {
      FAIL() << ErrorListText(e, true);
    }
    AddRefusedDocuments(kPGDatabase);
  }

  struct TCase {
    std::string Target;
    int Status;
    std::vector<std::string> Fragments;  // each in the body
    std::vector<std::string> Absent = {};  // none in the body
  };
  static void Check(const std::vector<TCase>& ACases) {
    for (const TCase& c : ACases) {
      SCOPED_TRACE(c.Target);
      const TAnswer answer = Request(c.Target);
      EXPECT_EQ(answer.Status, c.Status);
      for (const std::string& fragment : c.Fragments) EXPECT_NE(answer.Body.find(fragment), std::string::npos) << answer.Body;
      for (const std::string& absent : c.Absent) EXPECT_EQ(answer.Body.find(absent), std::string::npos) << answer.Body;
    }
  }

  // Whether the service's log holds a line with every fragment.
  static bool Logged(const std::vector<std::string>& AFragments) {
    TStringList log;
    log.SetText(FileText(Service().Log() / "VarnikService.log"));
    for (std::int32_t i = 0; i < log.Count(); ++i) {
      bool all = true;
      for (const std::string& fragment : AFragments) all = all && log[i].find(fragment) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::unique_ptr<TSettingsFileGuard> FSettings;
  static inline std::unique_ptr<TMessageTableGuard> FMessages;
  static inline std::unique_ptr<TScopedEnv> FTempEnv;
  static inline std::string FServerConnection;
  static inline std::string FFormerProgramDataFolder;
  static inline bool FPGDatabaseMade = false;
  static inline std::string FToken;
};

TEST_F(DemoRequestsTest, RawDataOfTheDemonstrationPublications) {
  for (const std::string& name : DemoSites()) {
    SCOPED_TRACE(name);
    const std::string site = "/RawData?WEBSITE=" + name + "&RequestData=";
    Check({
        {site + "DemoProjects", 200, {"\"FDBS\"", "Demo project North", "Demo project South"}},
        {site + "DemoProject&PRJID=x'%20OR%20'1'='1", 200, {"\"RowList\":[]"}, {"Demo project"}},
        {site + "DemoProject", 200, {"jSONVarnikError", "The parameter [PRJID] was not passed"}},
        {site + "Unbekannt", 403, {}},
        {site, 403, {}},
    });
    // CSV in any letter case: a header and two lines. Publications answer the engine's names.
    for (const char* format : {"csv", "CSV", "Csv"}) {
      const TAnswer csv = Request(site + "DemoProjects&Dataformat=" + format);
      EXPECT_EQ(Count(csv.Body, "\r\n"), 3U) << csv.Body;
      EXPECT_EQ(UpperCaseAscii(csv.Body).rfind("\"PRJ_ID\",\"PRJ_NAME\",\"PRJ_ALIAS\"\r\n", 0), 0U) << csv.Body;
    }
    // "JSON" in any case, an empty value or any other value answer dataset JSON, each named as
    // such (never the server's default "text/html").
    for (const auto& [format, typed] : {std::pair{"json", true}, std::pair{"", true}, std::pair{"xml", true}}) {
      const TAnswer json = Request(site + "DemoProjects&Dataformat=" + format);
      EXPECT_EQ(json.Body.rfind("{\"FDBS\":", 0), 0U) << format << ": " << json.Body;
      EXPECT_EQ(json.Head.find("text/json") != std::string::npos, typed) << format << ": " << json.Head;
    }
    // One project by its ID.
    const TAnswer all = Request(site + "DemoProjects&Dataformat=csv");
    const std::size_t firstLine = all.Body.find("\r\n") + 2;
    const std::string projectID = all.Body.substr(firstLine + 1, 6);
    const TAnswer one = Request(site + "DemoProject&PRJID=" + projectID);
    EXPECT_EQ(Count(one.Body, "\"class\":\"Row\""), 1U) << one.Body;
    EXPECT_NE(one.Body.find(projectID), std::string::npos);
  }
  Check({
      // The style needs no database; anything else on a site without one is 2465.
      {"/RawData?WEBSITE=Ohne&RequestData=DemoProjects&Style=1", 200, {}, {"jSONVarnikError"}},
      {"/RawData?WEBSITE=Ohne&RequestData=DemoProjects", 200, {"The database Fehlt could not be found."}},
  });
  // The site's own CSV settings on "Zweite".
  const TAnswer second = Request("/RawData?WEBSITE=Zweite&RequestData=DemoProjects&Dataformat=csv");
  EXPECT_EQ(second.Body.rfind("'PRJ_ID';'PRJ_NAME';'PRJ_ALIAS'\r\n", 0), 0U) << second.Body;
}

TEST_F(DemoRequestsTest, ADamagedPublicationFileIsLoggedAndTheStartCompletes) {
  const std::string file = (Service().ProgramData() / "CONFIG" / "Damaged.VPC").string();
  // The event log, which the foreground service also writes to its console.
  const std::string console = Console();
  EXPECT_NE(console.find("Unable to open file " + file + "."), std::string::npos) << console;
  Check({{"/Info", 200, {}}});
}

TEST_F(DemoRequestsTest, SystemData) {
  const std::string site = "/SystemData?WEBSITE=VarnikDemo";
  Check({
      {site + "&RequestData=ServerConfig", 200, {"TGClass_HTTP_ServerConfig", "VarnikDemo", "Zweite"}},
      // Every configured database; no password value, whichever of its names it goes by.
      {site + "&RequestData=Databases",
       200,
       {"VarnikDemo", "Geheim.sqlite", "Password=***", "PWD=***"},
       {"Pw-Eins-4711", "Pw-Zwei-0815", "pw'1"}},
      {site + "&RequestData=Database_GetDatatypes", 200, {"\"Success\": false"}},
      {site + "&RequestData=StartupInformation", 200, {}},
      {site, 200, {"jSONVarnikError", "requestData"}},
      // The demonstration's types describe no layers through configurations.
      {site + "&RequestData=UGLConfStandards&GroundDesc=DEMOBORE", 200, {"Ground description DEMOBORE not found"}},
  });
  EXPECT_EQ(Request(site + "&RequestData=StartupInformation").Body, "");
}

TEST_F(DemoRequestsTest, ObjectMetaAndObjectData) {
  for (const std::string& name : DemoSites()) {
    SCOPED_TRACE(name);
    const std::string site = "/GetData?WEBSITE=" + name;
    const TAnswer meta = Request(site + "&RequestData=ObjectMeta");
    ASSERT_EQ(meta.Status, 200);
    // The three VDEMO objects and the boreholes B1 to B3.
    EXPECT_EQ(Count(meta.Body, "\"OBJECTID\":"), 6U) << meta.Body;
    // The IDs of the first and third object, from the metadata.
    std::vector<std::string> ids;
    for (std::size_t at = meta.Body.find("\"OBJECTID\":\""); at != std::string::npos;
         at = meta.Body.find("\"OBJECTID\":\"", at + 1))
      ids.push_back(meta.Body.substr(at + 12, meta.Body.find('"', at + 12) - at - 12));
    ASSERT_EQ(ids.size(), 6U);
    const TAnswer data =
        Request(site + "&RequestData=ObjectData&General=True&ObjectID=" + ids[0] + "&ObjectID2=" + ids[2]);
    EXPECT_EQ(Count(data.Body, "\"Descriptor\""), 1U) << data.Body;
    EXPECT_NE(data.Body.find(ids[0]), std::string::npos);
    EXPECT_NE(data.Body.find(ids[2]), std::string::npos);
    EXPECT_EQ(data.Body.find(ids[1]), std::string::npos);
    Check({{site + "&RequestData=ObjectData&General=True", 200, {"jSONVarnikError", "ObjectID"}}});
  }
}

namespace {

// "SHORTNAME|LONGNAME" of each row of a dataset JSON table, by the row's AIDColumn.
void AddNamesByID(const nlohmann::json& ATable, std::string_view AIDColumn, std::map<std::string, std::string>& ANames) {
  for (const nlohmann::json& row : ATable.at("RowList")) {
    const nlohmann::json& original = row.at("Original");
    ANames[original.value(AIDColumn, std::string())] =
        original.value("SHORTNAME", std::string()) + "|" + original.value("LONGNAME", std::string());
  }
}

const nlohmann::json& FirstTable(const nlohmann::json& ADataset) {
  return ADataset.at("FDBS").at("Manager").at("TableList").at(0);
}

}  // namespace

// The metadata names the objects as their general data does, B2's layers answer as its nine
// rows, and the registry behind it holds the names and the coordinates the objects were saved
// with.
TEST_F(DemoRequestsTest, ObjectMetaNamesTheObjectsAsTheirGeneralDataDoes) {
  const std::map<std::string, std::string> expectedNames = {
      {"N1", "Borehole North 1"}, {"N2", "Borehole North 2"}, {"N3", "Borehole North 3"},
      {"B1", "Borehole B1"},      {"B2", "Borehole B2"},      {"B3", "Borehole B3"}};
  for (const std::string& name : DemoSites()) {
    SCOPED_TRACE(name);
    const std::string site = "/GetData?WEBSITE=" + name;
    const TAnswer meta = Request(site + "&RequestData=ObjectMeta");
    ASSERT_EQ(meta.Status, 200);
    std::map<std::string, std::string> metaNames;
    AddNamesByID(FirstTable(nlohmann::json::parse(meta.Body)), "OBJECTID", metaNames);
    ASSERT_EQ(metaNames.size(), 6U) << meta.Body;
    std::map<std::string, std::string> shown;  // short name -> long name, from the metadata
    std::string target = site + "&RequestData=ObjectData&General=True";
    std::size_t n = 0;
    for (const auto& [id, names] : metaNames) {
      shown[names.substr(0, names.find('|'))] = names.substr(names.find('|') + 1);
      target += "&ObjectID" + (n++ == 0 ? std::string() : std::to_string(n)) + "=" + id;
    }
    EXPECT_EQ(shown, expectedNames) << meta.Body;

    const TAnswer data = Request(target);
    ASSERT_EQ(data.Status, 200);
    auto container = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
    container->LoadFromClassJSONString(data.Body);
    // One dataset per object type's general data.
    ASSERT_EQ(container->GetVarnikDatasets()->Count(), 2) << data.Body;
    std::map<std::string, std::string> generalNames;
    for (std::int32_t i = 0; i < 2; ++i) {
      const auto* dataset = static_cast<TGClass_VarnikDataset*>(container->GetVarnikDatasets()->CollectionItemClass(i));
      AddNamesByID(FirstTable(nlohmann::json::parse(dataset->Table())), "INVID", generalNames);
    }
    EXPECT_EQ(metaNames, generalNames) << data.Body;

    // B2's layer table answers as a dataset of its nine rows, from the top soil to the clay at 45 m.
    std::string b2;
    for (const auto& [id, names] : metaNames)
      if (names.starts_with("B2|")) b2 = id;
    ASSERT_FALSE(b2.empty()) << meta.Body;
    const TAnswer layers = Request(site + "&RequestData=ObjectData&LAYER=True&ObjectID=" + b2);
    ASSERT_EQ(layers.Status, 200);
    auto layerContainer = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
    layerContainer->LoadFromClassJSONString(layers.Body);
    ASSERT_EQ(layerContainer->GetVarnikDatasets()->Count(), 1) << layers.Body;
    const auto* layerDataset =
        static_cast<TGClass_VarnikDataset*>(layerContainer->GetVarnikDatasets()->CollectionItemClass(0));
    const nlohmann::json layerTable = nlohmann::json::parse(layerDataset->Table());
    const nlohmann::json& rows = FirstTable(layerTable).at("RowList");
    ASSERT_EQ(rows.size(), 9U) << layerDataset->Table();
    std::vector<std::string> soils;
    for (const nlohmann::json& row : rows) soils.push_back(row.at("Original").value("PETRO", std::string()));
    EXPECT_EQ(soils, (std::vector<std::string>{"MU", "S", "G", "U", "T", "S", "G", "U", "T"}));
  }

  // The registry itself, on each demonstration database.
  std::vector<std::string> databases{std::string(kDemoDatabaseName)};
  if (!FServerConnection.empty()) databases.emplace_back(kPGDatabase);
  const std::string general = "VARNIK_LOC_" + std::string(kDemoGeneralDataTable);
  for (const std::string& name : databases) {
    SCOPED_TRACE(name);
    std::unique_ptr<TGClass_Database> database = OpenConfigured(name);
    TVDOBASDatabase& connection = *database->VDODatabase;
    TStringList values;
    connection.ReadFieldValues("SELECT SHORTNAME FROM VARNIK_LOC_LOCREG ORDER BY SHORTNAME", values);
    EXPECT_EQ(values.Text(), "B1\r\nB2\r\nB3\r\nN1\r\nN2\r\nN3\r\n");
    // Every registry row equals its object's general data in names and coordinates.
    TStringList same;
    connection.ReadFieldValues(
        "SELECT COUNT(*) FROM VARNIK_LOC_LOCREG R JOIN " + general +
            " G ON G.PRJ_ID = R.PRJ_ID AND G.LOCID = R.LOCID WHERE R.SHORTNAME = G.SHORTNAME AND R.LONGNAME = "
            "G.LONGNAME AND R.XCOORD = G.XCOORD AND R.YCOORD = G.YCOORD AND R.ZCOORDB = G.ZCOORDB AND R.ZCOORDE = "
            "G.ZCOORDE AND G.XCOORD > 3500000",
        same);
    EXPECT_EQ(same.Text(), "3\r\n");
    database->VarnikClose();
  }
}

TEST_F(DemoRequestsTest, ThePortalDataOfALayoutThatDoesNotOpenIsAnError) {
  // The graphic answers the data: a layout it can not open is the error page, the message in the
  // server's log.
  const std::vector<std::string> targets = {
      "/GetPortalData?WEBSITE=Zweite&Layout=Lageplan",
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const TAnswer answer = Request(target);
    EXPECT_EQ(answer.Status, 200);
    EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << answer.Body;
  }
  TStringList log;
  log.SetText(FileText(Service().Log() / "VarnikService.log"));
  const std::string unable = GetResourceTextFmt(kMsgUnableToOpenFile, {(Service().Bin() / "Lageplan.vlo").string()});
  for (const std::string& target : targets) {
    const std::string path = target.substr(0, target.find('?'));
    bool found = false;
    for (std::int32_t i = 0; i < log.Count(); ++i)
      found = found || (log[i].find(unable) != std::string::npos && log[i].find("|" + path + "?") != std::string::npos);
    EXPECT_TRUE(found) << path << "\n" << log.Text();
  }
  // The maps have landed: a map the database lacks is a missing document.
  const TAnswer map = Request("/GetMap?WEBSITE=Zweite&MapName=Karte");
  EXPECT_NE(map.Body.find("Error page"), std::string::npos) << map.Body;
  EXPECT_TRUE(Logged({"The document 'Karte' could not be found!", "/GetMap?"}))
      << FileText(Service().Log() / "VarnikService.log");
}

TEST_F(DemoRequestsTest, ShowDocumentOfTheDemonstrationDocuments) {
  const std::string linked = FileText(DocumentRoot() / "Borehole North 1.csv");
  ASSERT_FALSE(linked.empty());
  for (const std::string& name : DemoSites()) {
    SCOPED_TRACE(name);
    const std::string show = "/ShowDocument?WEBSITE=" + name + "&DOCUMENT=";
    // The stored document: unpacked, as an attachment, its copy gone after sending.
    const TAnswer stored = Request(show + "DemoReport");
    EXPECT_EQ(stored.Status, 200);
    EXPECT_TRUE(stored.Body.starts_with("Demonstration report\r\n")) << stored.Body;
    EXPECT_NE(stored.Head.find("\r\nContent-Disposition: attachment;filename=DemoReport.txt"), std::string::npos)
        << stored.Head;
    EXPECT_TRUE(fs::is_empty(TempFolder()));
    // The linked document where it lies below the roots.
    const TAnswer log = Request(show + "DemoLog");
    EXPECT_EQ(log.Body, linked);
    EXPECT_NE(log.Head.find("\r\nContent-Type: application/csv"), std::string::npos) << log.Head;

    // The main ini file, linked or as a web link, is missing; so is an unknown name. The message
    // goes to the log, the error page to the client.
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"Hauptdatei", "Unable to open file " + MainIniFile() + "."},
        {"Verweis", "Unable to open file " + MainIniFile() + "."},
        {"Unbekannt", "The document 'Unbekannt' could not be found!"},
    };
    for (const auto& [document, message] : refusals) {
      SCOPED_TRACE(document);
      const TAnswer answer = Request(show + document);
      EXPECT_EQ(answer.Status, 200);
      EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << answer.Body;
      EXPECT_EQ(answer.Body.find("AdminPort"), std::string::npos) << answer.Body;
      EXPECT_TRUE(Logged({message, "/ShowDocument?WEBSITE=" + name + " DOCUMENT=" + document}))
          << FileText(Service().Log() / "VarnikService.log");
    }
    EXPECT_TRUE(fs::is_empty(TempFolder()));
  }
}

// A second service with authentication switched off: no token, so the publications' own
// restrictions decide; an empty request asks for nothing.
class DemoRequestsWithoutLoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideDemoRequestsTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-open-requests");
    auto service = FService->NewConfiguration();
    TGClass_HTTP_ServerConfig* config = service->HTTP_Server()->ServerConfig();
    config->SetUseAuthentication(false);
    auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
        dynamic_cast<TGClass_VarnikConfigWebSites*>(config->ConfigWebSites())
            ->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Offen");
    site->SetDBAlias("Fehlt");
    site->SetIsDefaultWebsite(true);
    auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(config->DataPublisher());
    ASSERT_NE(publisher, nullptr);
    for (const auto& [name, restricted] : {std::pair{"Geschützt", true}, std::pair{"Frei", false}}) {
      auto* publication = dynamic_cast<TGClass_PublicationElementSQLExecute*>(
          publisher->GetHTTP_DataPublications()->AddClassToCollection(
              TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
      publication->SetName(name);
      publication->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, "SELECT PRJ_ID FROM LOCPRMGR");
      publication->UserRestrictions()->SetRestrictionsEnabled(restricted);
    }
    service->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    publisher->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.publisher").string());
    FService->Start({});
  }
  static void TearDownTestSuite() { FService.reset(); }

  static inline std::unique_ptr<TSpawnedService> FService;
};

TEST_F(DemoRequestsWithoutLoginTest, PublicationsAnswerByTheirOwnRestrictions) {
  struct TOpenCase {
    std::string Target;
    std::string Body;  // the whole body, or a fragment of it when Whole is false
    bool Whole;
  };
  const std::vector<TOpenCase> cases = {
      {"/RawData?WEBSITE=Offen&RequestData=", "", true},
      {"/RawData?WEBSITE=Offen", "", true},
      {"/RawData?WEBSITE=Offen&RequestData=Gesch%C3%BCtzt", "The publication element [Geschützt] could not be found.",
       false},
      // An open publication passes the rights and fails only on the missing database.
      {"/RawData?WEBSITE=Offen&RequestData=Frei", "The database Fehlt could not be found.", false},
  };
  for (const TOpenCase& c : cases) {
    SCOPED_TRACE(c.Target);
    const TAnswer answer = Get(FService->HTTPPort(), c.Target);
    EXPECT_EQ(answer.Status, 200);
    if (c.Whole) EXPECT_EQ(answer.Body, c.Body);
    else EXPECT_NE(answer.Body.find(c.Body), std::string::npos) << answer.Body;
  }
}

}  // namespace
}  // namespace varnik
