// The data requests on the executable started with "-demo": a token of the web user "demo",
// then raw data of the demonstration publications, system data, object data and the producers
// that answer 1094 until their subsystems come, each over a socket.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/Trim.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/CSVOutputSettings.h"
#include "service/data/WebSites.h"
#include "service/tests/support/AdminTestClient.h"
#include "service/tests/support/ServiceFolder.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

struct TAnswer {
  int Status = 0;
  std::string Body;
};

TAnswer Get(std::uint16_t port, std::string_view target, std::string_view authorization = {}) {
  std::string request = "GET " + std::string(target) + " HTTP/1.0\r\nHost: localhost\r\n";
  if (!authorization.empty()) request += "Authorization: " + std::string(authorization) + "\r\n";
  const std::string answer = HttpExchange(port, request + "\r\n");
  TAnswer result;
  if (answer.size() < 12) return result;
  result.Status = std::stoi(answer.substr(9, 3));
  const std::size_t end = answer.find("\r\n\r\n");
  if (end != std::string::npos) result.Body = answer.substr(end + 4);
  return result;
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// One demonstration service for all tests. Its configuration is written first, on private
// ports, with two more web sites: "Zweite" on the demonstration database with its own CSV
// settings, and "Ohne" whose database does not exist; "-demo" adds its own site beside them.
class DemoRequestsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideServiceHostClasses);
    FFolder = std::make_unique<TTempFolder>("varnik-demo-requests");
    FAdminPort = FreeLoopbackPort();
    FHTTPPort = FreeLoopbackPort();
    PrepareServiceFolder(Service(), VARNIK_SERVICE_EXE, FAdminPort);

    auto service = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    service->SetAutostartHTTP(true);
    TGClass_HTTP_ServerConfig* config = service->HTTP_Server()->ServerConfig();
    config->SetPort(FHTTPPort);
    config->SetLogFileFolder(Service().Log().string());
    config->SetJWTKey("Demo-Schlüssel-4711");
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
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    // The first start makes the demonstration; the second serves it as every later start does
    // (the database list is read before the first start makes its database).
    for (int start = 0; start < 2; ++start) {
      StopSpawnedService(FPid);
      FPid = SpawnService(Service().Exe().string(), Service().ProgramData().string(), Service().Output().string(),
                          "-demo");
      ASSERT_GE(FPid, 0);
      ASSERT_TRUE(WaitFor([] { return TAdminClient(FAdminPort).Connected(); }, std::chrono::seconds(30))) << Console();
      ASSERT_TRUE(WaitFor([] { return TAdminClient(FAdminPort).Command("GET_HTTPSTATE") == "1"; })) << Console();
    }
    const fs::path passwordFile = Service().ProgramData() / "DemoPassword.txt";
    ASSERT_TRUE(fs::exists(passwordFile)) << Console();
    const TAnswer login =
        Get(FHTTPPort, "/Login", "Basic " + Base64("demo:" + Trim(FileText(passwordFile))));
    ASSERT_EQ(login.Status, 200) << login.Body;
    FToken = login.Body;
  }

  static void TearDownTestSuite() {
    StopSpawnedService(FPid);
    FFolder.reset();
  }

  static TServiceFolder Service() { return {FFolder->Path()}; }
  static std::string Console() { return FileText(Service().Output()); }
  static TAnswer Request(std::string_view target) { return Get(FHTTPPort, target, "Bearer " + FToken); }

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

  static inline std::unique_ptr<TTempFolder> FFolder;
  static inline std::uint16_t FAdminPort = 0;
  static inline std::uint16_t FHTTPPort = 0;
  static inline pid_t FPid = -1;
  static inline std::string FToken;
};

TEST_F(DemoRequestsTest, RawDataOfTheDemonstrationPublications) {
  const std::string site = "/RawData?WEBSITE=VarnikDemo&RequestData=";
  Check({
      {site + "DemoProjects", 200, {"\"FDBS\"", "Demo project North", "Demo project South"}},
      {site + "DemoProject&PRJID=x'%20OR%20'1'='1", 200, {"\"RowList\":[]"}, {"Demo project"}},
      {site + "DemoProject", 200, {"jSONVarnikError", "The parameter [PRJID] was not passed"}},
      {site + "Unbekannt", 403, {}},
      {site, 403, {}},
      // The style needs no database; anything else on a site without one is 2465.
      {"/RawData?WEBSITE=Ohne&RequestData=DemoProjects&Style=1", 200, {}, {"jSONVarnikError"}},
      {"/RawData?WEBSITE=Ohne&RequestData=DemoProjects", 200, {"The database Fehlt could not be found."}},
  });
  // CSV in any letter case: a header and two lines, with the site's own settings on "Zweite".
  for (const char* format : {"csv", "CSV", "Csv"}) {
    const TAnswer csv = Request(site + "DemoProjects&Dataformat=" + format);
    EXPECT_EQ(Count(csv.Body, "\r\n"), 3U) << csv.Body;
    EXPECT_EQ(csv.Body.rfind("\"PRJ_ID\",\"PRJ_NAME\",\"PRJ_ALIAS\"\r\n", 0), 0U) << csv.Body;
  }
  const TAnswer second = Request("/RawData?WEBSITE=Zweite&RequestData=DemoProjects&Dataformat=csv");
  EXPECT_EQ(second.Body.rfind("'PRJ_ID';'PRJ_NAME';'PRJ_ALIAS'\r\n", 0), 0U) << second.Body;
  // One project by its ID.
  const TAnswer all = Request(site + "DemoProjects&Dataformat=csv");
  const std::size_t firstLine = all.Body.find("\r\n") + 2;
  const std::string projectID = all.Body.substr(firstLine + 1, 6);
  const TAnswer one = Request(site + "DemoProject&PRJID=" + projectID);
  EXPECT_EQ(Count(one.Body, "\"class\":\"Row\""), 1U) << one.Body;
  EXPECT_NE(one.Body.find(projectID), std::string::npos);
}

TEST_F(DemoRequestsTest, SystemData) {
  const std::string site = "/SystemData?WEBSITE=VarnikDemo";
  Check({
      {site + "&RequestData=ServerConfig", 200, {"TGClass_HTTP_ServerConfig", "VarnikDemo", "Zweite"}},
      {site + "&RequestData=Databases", 200, {"VarnikDemo"}},
      {site + "&RequestData=Database_GetDatatypes", 200, {"\"Success\": false"}},
      {site + "&RequestData=StartupInformation", 200, {}},
      {site, 200, {"jSONVarnikError", "requestData"}},
      {site + "&RequestData=UGLConfStandards", 200, {"Function not available"}},
  });
  EXPECT_EQ(Request(site + "&RequestData=StartupInformation").Body, "");
}

TEST_F(DemoRequestsTest, ObjectMetaAndObjectData) {
  const TAnswer meta = Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta");
  ASSERT_EQ(meta.Status, 200);
  EXPECT_EQ(Count(meta.Body, "\"OBJECTID\":"), 3U) << meta.Body;
  // The IDs of the first and third object, from the metadata.
  std::vector<std::string> ids;
  for (std::size_t at = meta.Body.find("\"OBJECTID\":\""); at != std::string::npos;
       at = meta.Body.find("\"OBJECTID\":\"", at + 1))
    ids.push_back(meta.Body.substr(at + 12, meta.Body.find('"', at + 12) - at - 12));
  ASSERT_EQ(ids.size(), 3U);
  const TAnswer data = Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectData&General=True&ObjectID=" + ids[0] +
                               "&ObjectID2=" + ids[2]);
  EXPECT_EQ(Count(data.Body, "\"Descriptor\""), 1U) << data.Body;
  EXPECT_NE(data.Body.find(ids[0]), std::string::npos);
  EXPECT_NE(data.Body.find(ids[2]), std::string::npos);
  EXPECT_EQ(data.Body.find(ids[1]), std::string::npos);
  Check({{"/GetData?WEBSITE=VarnikDemo&RequestData=ObjectData&General=True", 200,
          {"jSONVarnikError", "ObjectID"}}});
}

TEST_F(DemoRequestsTest, ProducersOfLaterSubsystemsAnswerNotAvailable) {
  // Their error form is the error page; the message goes to the server's log.
  const std::vector<std::string> targets = {
      "/GetMap?WEBSITE=Zweite&MapName=Karte",        "/GetImage?WEBSITE=Zweite&Layout=Lageplan",
      "/GetPortalPage?WEBSITE=Zweite&Layout=Lageplan", "/GetPortalData?WEBSITE=Zweite&Layout=Lageplan",
      "/GetPortalReport?WEBSITE=Zweite&Layout=Lageplan&LAYOUTLIST=Sammlung",
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const TAnswer answer = Request(target);
    EXPECT_EQ(answer.Status, 200);
    EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << answer.Body;
  }
  TStringList log;
  log.SetText(FileText(Service().Log() / "VarnikService.log"));
  for (const std::string& target : targets) {
    const std::string path = target.substr(0, target.find('?'));
    bool found = false;
    for (std::int32_t i = 0; i < log.Count(); ++i)
      found = found || (log[i].find("|Function not available |" + path + "?") != std::string::npos);
    EXPECT_TRUE(found) << path << "\n" << log.Text();
  }
}

TEST_F(DemoRequestsTest, ShowDocumentOfTheDemonstrationDocuments) {
  GTEST_SKIP() << "the demonstration database holds no documents yet";
}

}  // namespace
}  // namespace varnik
