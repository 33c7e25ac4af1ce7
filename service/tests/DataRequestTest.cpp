// The in-process data request: dispatch of "EXECUTE", the core check and the system calls.
#include "service/http/DataRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Databases.h"
#include "model/tables/TableClasses.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

void ProvideDataRequestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideServiceHostClasses();
}

class DataRequestTest : public TTempFolderTest {
 protected:
  DataRequestTest() : TTempFolderTest("datarequest") { RegisterCoreClassesOnce(&ProvideDataRequestClasses); }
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

}  // namespace
}  // namespace varnik
