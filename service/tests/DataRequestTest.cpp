// The in-process data request: dispatch of "EXECUTE", the core check and the system calls.
#include "service/http/DataRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "service/ServiceClasses.h"

namespace varnik {
namespace {

class DataRequestTest : public ::testing::Test {
 protected:
  DataRequestTest() { RegisterCoreClassesOnce(&ProvideServiceHostClasses); }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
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

}  // namespace
}  // namespace varnik
