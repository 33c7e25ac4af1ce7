// The in-process data request: dispatch of "EXECUTE", the core check and the system calls; and
// "/GetData" on a configured database of the started core that refuses to open.
#include "service/http/DataRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "model/tables/TableClasses.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/http/ResponseCache.h"
#include "service/tests/support/WorkerRequest.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

void ProvideDataRequestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideServiceHostClasses();
}

// The table services as the server registers them: a started core makes the system structures
// that opening a database needs.
class DataRequestTest : public TTempFolderTest {
 protected:
  DataRequestTest() : TTempFolderTest("datarequest") {
    RegisterCoreClassesOnce(&ProvideDataRequestClasses, &RegisterTableServices);
  }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// A started core whose configuration folder holds two connection files, each with a password
// under both of its names.
class DataRequestCoreTest : public DataRequestTest {
 protected:
  DataRequestCoreTest() {
    for (const char* folder : {"bin", "data/SYSLIB", "data/CONFIG"}) std::filesystem::create_directories(PathOf(folder));
    SetServiceConfigFolderForTests(PathOf("bin"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateVarnikService({});
    VarnikService()->Start_VarnikCore();
    for (const auto& [name, password] : {std::pair{"Bohrungen", "Pw-Eins-4711"}, std::pair{"Pegel Ü", "Pw-Zwei-0815"}}) {
      auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
      settings->SetConnectionString(FDC_DataBase, ConnectionString(name, password));
      settings->SaveToConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(name));
    }
    ConfiguredDatabases()->RefreshConfigDataBases();
  }
  ~DataRequestCoreTest() override {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  std::string ConnectionString(const std::string& name, const std::string& password) const {
    return "DriverID=SQLite;Database=" + PathOf(name + ".sqlite") + ";Password=" + password + ";PWD=" + password;
  }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

std::string ErrorOf(TInterface_DataRequest& request, const std::string& text) {
  try {
    request.Execute(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(no error)";
}

TEST_F(DataRequestTest, ExecuteDispatchesOrRefuses) {
  TInterface_DataRequest request;
  const std::string notStarted = GetResourceText(2652) + "\r\n";
  struct TCase {
    std::string Text;
    std::string Error;
  };
  const std::vector<TCase> cases = {
      // The core is not started here: every producer, in any case, stops at the check.
      {"[Params]\r\nEXECUTE=producePortalImage\r\n", notStarted},
      {"[Params]\r\nEXECUTE=ProducePortalDocument\r\n", notStarted},
      {"[Params]\r\nEXECUTE=PRODUCEPORTALREPORT\r\n", notStarted},
      {"[Params]\r\nEXECUTE=\r\n",
       GetResourceTextFmt(5163, {std::string("[Params]\r\nEXECUTE=\r\n"), std::string("ProduceData")})},
      {"[Params]\r\nEXECUTE=GetMap\r\n",
       GetResourceTextFmt(5163, {std::string("[Params]\r\nEXECUTE=GetMap\r\n"), std::string("ProduceData")})},
  };
  for (const TCase& c : cases) EXPECT_EQ(ErrorOf(request, c.Text), c.Error) << c.Text;
}

TEST_F(DataRequestTest, ApplicationInfoAnswersOnlyTheDatabaseList) {
  TInterface_DataRequest request;
  // Without configured databases the list is empty; another method is empty too.
  const TDataRequestValue list = request.Execute("[Params]\r\nEXECUTE=ApplicationInfo\r\nMethod=GetDatabaseList");
  ASSERT_TRUE(std::holds_alternative<std::string>(list));
  EXPECT_EQ(std::get<std::string>(list), "");
  EXPECT_EQ(DataRequestApplicationInfo("Method=Other"), "");
}

TEST_F(DataRequestTest, SysInfoHandsOtherTextsToTheSystemHelper) {
  TInterface_DataRequest request;
  EXPECT_EQ(request.SysInfo("RequestData=StartupInformation"), "");
  EXPECT_NE(request.SysInfo("RequestData=Database_GetDatatypes").find("No database was chosen!"),
            std::string::npos);
  EXPECT_EQ(request.SysInfo("RequestData=ServerConfig"), "");  // web only
}

TEST_F(DataRequestCoreTest, AStartedCoreReachesTheProducers) {
  TInterface_DataRequest request;
  struct TCase {
    std::string Text;
    std::string Error;
  };
  const std::vector<TCase> cases = {
      {"[Params]\r\nEXECUTE=ProducePortalImage\r\n", GetResourceText(1094)},
      {"[Params]\r\nEXECUTE=ProducePortalDocument\r\n[Database]\r\nName=Fehlt\r\n",
       GetResourceTextFmt(2465, {std::string("Fehlt")})},
  };
  for (const TCase& c : cases) EXPECT_EQ(ErrorOf(request, c.Text), c.Error) << c.Text;
}

TEST_F(DataRequestCoreTest, SysInfoAnswersTheConfiguredFolderAndIniFile) {
  TInterface_DataRequest request;
  struct TCase {
    std::string Text;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"ProgramDataFolder", PathOf("data") + "/"},
      {"programdatafolder", PathOf("data") + "/"},
      {"VarnikINIFileName", PathOf("data") + "/VARNIK.INI"},
      {"VARNIKINIFILENAME", PathOf("data") + "/VARNIK.INI"},
      {"RequestData=StartupInformation", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(request.SysInfo(c.Text), c.Expected) << c.Text;
}

TEST_F(DataRequestCoreTest, DatabaseListsShowEveryConfiguredDatabaseWithoutItsPasswords) {
  TInterface_DataRequest request;
  const TDataRequestValue list = request.Execute("[Params]\r\nEXECUTE=ApplicationInfo\r\nMethod=getdatabaselist");
  ASSERT_TRUE(std::holds_alternative<std::string>(list));
  const auto line = [&](const std::string& name) {
    return "[" + name + "] \r\nFireDACConnection=DriverID=SQLite;Database=" + PathOf(name + ".sqlite") +
           ";Password=***;PWD=***\r\n";
  };
  EXPECT_EQ(std::get<std::string>(list), line("Bohrungen") + line("Pegel Ü"));

  // The system helper's list, reached through SysInfo, hides them too.
  const std::string databases = request.SysInfo("RequestData=Databases");
  for (const char* name : {"Bohrungen", "Pegel Ü", "Password=***", "PWD=***"})
    EXPECT_NE(databases.find(name), std::string::npos) << databases;
  for (const char* secret : {"Pw-Eins-4711", "Pw-Zwei-0815"}) {
    EXPECT_EQ(databases.find(secret), std::string::npos) << databases;
    EXPECT_EQ(std::get<std::string>(list).find(secret), std::string::npos);
  }
}

// The started service's own server with one site on the configured database "Bohrungen", and
// "/GetData" requests run by its request worker.
class GetDataCoreTest : public DataRequestCoreTest {
 protected:
  GetDataCoreTest() {
    TGClass_HTTP_ServerConfig& config = *Server().ServerConfig();
    config.SetUseAuthentication(false);
    config.SetLogFileFolder(Folder().string());
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        dynamic_cast<TGClass_VarnikConfigWebSites*>(config.ConfigWebSites())
            ->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Öffentlich");
    site->SetDBAlias("Bohrungen");
    site->SetTmpFileFolder(Folder().string());
  }

  static TGClass_HTTP_Server& Server() { return *VarnikService()->HTTP_Server(); }

  THTTPResponse GetData(THTTPFields AQuery) {
    return RunWorkerRequest(Server(), FCache, hrt_GetData, "/GetData", std::move(AQuery));
  }

  TResponseCache FCache;
};

// The database holds BOHR at 1.0.0; the system's BOHR is at 2.0.0, an error for databases below.
TEST_F(GetDataCoreTest, ADatabaseWithAnOutdatedObjectTypeAnswersTheJSONErrorWith8797) {
  PutFileText(PathOf("Bohrungen.sqlite"), "");
  TGClass_Database* database = ConfiguredDatabases()->WebServiceDataBaseNeeded("Bohrungen", "", "", false);
  database->STRUCTURE_CheckSystemTables(true);
  StoreDefinedObjectType(*database->VDODatabase, "BOHR", "1.0.0");
  database->VarnikClose();

  struct TCase {
    THTTPFields Query;
    std::string SourceRequest;
  };
  const std::vector<TCase> cases = {
      {{{"RequestData", "ObjectMeta"}}, "/GetData?RequestData=ObjectMeta\r\n"},
      {{{"RequestData", "ObjectData"}, {"ObjectID", "BG00010001"}, {"General", "True"}},
       "/GetData?RequestData=ObjectData\r\nObjectID=BG00010001\r\nGeneral=True\r\n"},
  };
  {
    TSystemDefinitionsScope system;
    AddObjectTypeVersion(AddDefinedObjectType(*system, "BOHR", "Bohrung"), "2.0.0", et_Error, "2.0.0", "Tiefen neu");
    for (const TCase& c : cases) {
      const THTTPResponse response = GetData(c.Query);
      SCOPED_TRACE(c.SourceRequest);
      EXPECT_EQ(response.StatusCode, 200);
      EXPECT_EQ(response.ContentType, "text/json");
      const nlohmann::json answer = nlohmann::json::parse(response.Content, nullptr, false);
      ASSERT_TRUE(answer.contains("jSONVarnikError")) << response.Content;
      const nlohmann::json& error = answer["jSONVarnikError"];
      EXPECT_EQ(error.value("code", 0), 400);
      const std::string message = error.value("errormessage", "");
      EXPECT_EQ(message.rfind(GetResourceTextFmt(8797, {"Bohrungen"}), 0), 0U) << message;
      EXPECT_NE(message.find("Tiefen neu"), std::string::npos) << message;
      EXPECT_EQ(error.value("sourcerequest", ""), c.SourceRequest);
      EXPECT_FALSE(database->VDODatabase->IsOpen());
    }
  }
  // Without the newer form in the system definitions the same request reads the registry.
  const THTTPResponse response = GetData(cases[0].Query);
  EXPECT_EQ(response.Content.find("jSONVarnikError"), std::string::npos) << response.Content;
  EXPECT_NE(response.Content.find("LOC_LOCREG"), std::string::npos) << response.Content;
  EXPECT_TRUE(database->VDODatabase->IsOpen());
}

}  // namespace
}  // namespace varnik
