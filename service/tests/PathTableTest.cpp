// The path table: request types of the table paths, web apps and the default page.
#include <gtest/gtest.h>

#include <memory>

#include "core/tests/support/TestSupport.h"
#include "service/data/WebSites.h"
#include "service/http/PathTable.h"

namespace varnik {
namespace {

// Checks the fixed path table and the numbers of its request types, then the lookup that turns a
// request path into a type. The lookup consults the table and the names of the configured web
// apps, and a path that neither knows gets the default page. The fixture supplies three apps, one
// of which shares its name with a table path.
TEST(PathTableTest, RowsAndOrdinalsAreTheStoredOnes) {
  ASSERT_EQ(kPathInfoMappings.size(), 16u);
  EXPECT_EQ(kPathInfoMappings.front().PathInfo, "/Info");
  EXPECT_EQ(kPathInfoMappings.back().PathInfo, "/NewData");
  const struct {
    TVarnikHTTPRequestType Type;
    int Ordinal;
  } ordinals[] = {{hrt_GetImage, 0},    {hrt_GetPortalPage, 3}, {hrt_GetDefaultPage, 8},
                  {hrt_Admin, 10},      {hrt_WebApp, 13},       {hrt_Login, 14},
                  {hrt_NewData, 18}};
  // Pins the numeric values: a type inserted in the middle would shift the later ones, for example
  // hrt_Login away from 14.
  for (const auto& o : ordinals) EXPECT_EQ(static_cast<int>(o.Type), o.Ordinal);
  // No row may carry one of these three types; the lookup itself gives hrt_WebApp and
  // hrt_GetDefaultPage to paths outside the table.
  for (const TPathInfoMapping& row : kPathInfoMappings) {
    EXPECT_NE(row.RequestType, hrt_Admin);
    EXPECT_NE(row.RequestType, hrt_WebApp);
    EXPECT_NE(row.RequestType, hrt_GetDefaultPage);
  }
}

class PathTableWebAppTest : public ::testing::Test {
 protected:
  PathTableWebAppTest() {
    // Must come before CreateRoot, which needs the web site classes.
    RegisterCoreClassesOnce(&ProvideWebSiteClasses);
    FSettings = TG_Varnik::CreateRoot<TGClass_HTTP_JScriptSettings>();
    // "Login" is also a table path; the table wins, so "/Login" gives hrt_Login and not
    // hrt_WebApp.
    for (const char* name : {"MyApp", "Login", "Überblick"}) {
      auto* app = static_cast<TGClass_HTTP_WebApp*>(FSettings->GetHTTP_WebApps()->AddClassToCollection(
          TGClass_HTTP_WebApp::StaticVarnikClass()));
      app->SetURLPathInfo(name);
    }
  }
  std::unique_ptr<TGClass_HTTP_JScriptSettings> FSettings;
};

TEST_F(PathTableWebAppTest, PathGivesItsRequestType) {
  const struct {
    const char* Path;
    TVarnikHTTPRequestType Expected;
  } cases[] = {
      {"/Info", hrt_GetInfoPage},          {"/info", hrt_GetInfoPage},
      {"/INFO", hrt_GetInfoPage},          {"/Info/", hrt_GetDefaultPage},
      {"/Info/x", hrt_GetDefaultPage},     {"/GetImage", hrt_GetImage},
      {"/getimagetools", hrt_GetImageTools}, {"/GetPortalReport", hrt_GetPortalReport},
      {"/GetPortalData", hrt_GetPortalData}, {"/ShowDocument", hrt_ShowDocument},
      {"/RawData", hrt_RawData},           {"/SystemData", hrt_SystemData},
      {"/Login", hrt_Login},               {"/GetPage", hrt_GetPage},
      {"/GetData", hrt_GetData},           {"/SetData", hrt_SetData},
      {"/NewData", hrt_NewData},           {"/", hrt_GetDefaultPage},
      {"", hrt_GetDefaultPage},            {"/myapp", hrt_WebApp},
      {"/MyApp/index.html", hrt_GetDefaultPage}, {"/Überblick", hrt_WebApp},
      {"/Unbekannt", hrt_GetDefaultPage},
  };
  for (const auto& c : cases) {
    // The whole path is compared without regard to case, never just its beginning: "/info"
    // matches, while "/Info/" and "/MyApp/index.html" fall to the default page.
    EXPECT_EQ(RequestTypeOfPathInfo(c.Path, FSettings->GetHTTP_WebApps()), c.Expected) << c.Path;
  }
  // A null collection is allowed and means no web apps, so the name that matched above now gives
  // the default page.
  EXPECT_EQ(RequestTypeOfPathInfo("/myapp", nullptr), hrt_GetDefaultPage);
}

}  // namespace
}  // namespace varnik
