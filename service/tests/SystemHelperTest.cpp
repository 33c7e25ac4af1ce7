// The system-data helper: "/SystemData" through the request worker, and the in-process entry.
#include "service/data/SystemHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestWorker.h"
#include "service/http/ResponseCache.h"

namespace varnik {
namespace {

void ProvideClasses() {
  ProvideServiceHostClasses();
  ProvideRequestWorkerClasses();
}

std::string ResultJSON(bool success, const std::string& message) {
  return SystemDataActionResultJSON(success, message);
}

class SystemHelperTest : public TTempFolderTest {
 protected:
  SystemHelperTest() : TTempFolderTest("systemhelper") {
    RegisterCoreClassesOnce(&ProvideClasses);
    FServer = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
    Config().SetUseAuthentication(false);
    Config().SetLogFileFolder(Folder().string());
    auto* webSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites());
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        webSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Öffentlich");
    site->SetTmpFileFolder(Folder().string());
  }

  TGClass_HTTP_ServerConfig& Config() const { return *FServer->ServerConfig(); }

  THTTPResponse SystemData(THTTPFields query) {
    THTTPRequest request;
    request.Method = "GET";
    request.PathInfo = "/SystemData";
    request.QueryFields = std::move(query);
    request.Host = "localhost";
    THTTPResponse response;
    auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
    TRequestContext context = MakeRequestContext(request, response, hrt_SystemData, FServer.get());
    context.Cache = &FCache;
    worker->Setup(std::move(context));
    worker->Execute();
    return response;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_Server> FServer;
  TResponseCache FCache;
};

TEST_F(SystemHelperTest, ResultObjectExportsSuccessAndMessage) {
  EXPECT_EQ(ResultJSON(false, "Größe \"x\""),
            "{\n    \"TGClass_SystemDataActionResult\": {\n        \"Success\": false,\n"
            "        \"ResultMessage\": \"Größe \\\"x\\\"\"\n    }\n}");
}

TEST_F(SystemHelperTest, WebActionsAnswerTheirTexts) {
  struct TCase {
    std::string RequestData;
    std::string Expected;  // exact answer; "*" marks a text only checked for a part
  };
  const std::string noDatabase = ResultJSON(false, "No database was chosen!");
  const std::vector<TCase> cases = {
      {"StartupInformation", ""},           // plugin only
      {"DatabaseActionAddObjectType", ""},  // plugin only
      {"DatabaseActionUpdateDatatype", ""},
      {"NoSuchAction", ""},
      {"Database_GetDatatypes", noDatabase},
      {"database_getdatatypes", noDatabase},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response = SystemData({{"RequestData", c.RequestData}});
    EXPECT_EQ(response.ContentType, "text/json") << c.RequestData;
    EXPECT_EQ(response.Content, c.Expected) << c.RequestData;
  }
}

TEST_F(SystemHelperTest, ServerConfigInAnyCaseListsTheWebSites) {
  const THTTPResponse response = SystemData({{"RequestData", "serverconfig"}});
  EXPECT_NE(response.Content.find("Öffentlich"), std::string::npos) << response.Content;
  EXPECT_EQ(response.Content.find("jSONVarnikError"), std::string::npos) << response.Content;
}

TEST_F(SystemHelperTest, ErrorsAnswerTheJSONErrorObject) {
  struct TCase {
    THTTPFields Query;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {{}, GetResourceText(10357)},
      {{{"RequestData", ""}}, GetResourceText(10357)},
      {{{"RequestData", "UGLConfStandards"}, {"GroundDesc", "BOHR"}}, GetResourceText(1094)},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response = SystemData(c.Query);
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_NE(response.Content.find("\"jSONVarnikError\""), std::string::npos) << response.Content;
    EXPECT_NE(response.Content.find(c.Message), std::string::npos) << response.Content;
  }
}

TEST_F(SystemHelperTest, PluginEntryCutsTheActionAtTheAmpersand) {
  const THTTP_SystemHelper helper;
  struct TCase {
    std::vector<std::string> Lines;
    std::string Expected;
  };
  const std::string noDatabase = ResultJSON(false, "No database was chosen!");
  const std::vector<TCase> cases = {
      {{"RequestData=DatabaseActionAddObjectType&ObjectTypeDesc=BOHR"}, noDatabase},
      {{"RequestData=DatabaseActionUpdateDatatype", "DatatypeDesc=X"}, noDatabase},
      {{"RequestData=StartupInformation"}, ""},
      {{"RequestData=ServerConfig"}, ""},  // web only
      {{"RequestData=&ServerConfig"}, ""},
      {{"Other=1"}, ""},
  };
  for (const TCase& c : cases) {
    TStringList params;
    for (const std::string& line : c.Lines) params.Add(line);
    EXPECT_EQ(helper.PLUGIN_ProduceSystemDataResult(params), c.Expected) << c.Lines[0];
  }
}

}  // namespace
}  // namespace varnik
