// Portal pages and images through the request manager of a started core: the picture encoded
// after the global lock is let go, in turns bounded by the cores; a picture that cannot be
// written answers the error page and leaves nothing cached; a cached page's picture served from
// its entry while the lock is held elsewhere, its type by its signature; an uncached page asked
// again answers its page; the default temporary folder of a site without one.
#include "service/http/DataRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/TextLists.h"
#include "database/DatabaseClasses.h"
#include "drawings/data/PortalDatabases.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/PortalServices.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "model/tables/TableClasses.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/DemoLayout.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestManager.h"
#include "service/tests/support/HookGate.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

void ProvidePortalRequestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideServiceHostClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
}

// Holds every encoder turn that comes until it is opened, counting the turns held at once.
class TEncodeGate : public THookGate {
 public:
  TEncodeGate() : THookGate(PortalEncodeHook()) {}
};

std::unique_ptr<TGClass_Graphic> ProbeLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Probe");
  AddDemoText(*graphic->GraphicObjects(), "Probe layout", 24, 200, 150, 1700, 150);
  auto* rectangle = InsertDemoElement<TGClass_DrawRectangle>(*graphic->GraphicObjects());
  rectangle->SetElementRectangle({200, 500, 1700, 1200});
  SetDemoSolidFill(*rectangle->GetSignOutLine(), 0x0080FF);
  GraphicWebConfigOf(graphic.get())->SetUseWebCache(true);
  return graphic;
}

// The frame data source opening the request's databases, as the server's does.
class TRequestDatabasesSource final : public IFrameDataSource {
 public:
  IPortalDatabases& PortalDatabases() const override { return DrawingPortalDatabases(); }
};

class PortalRequestTest : public TTempFolderTest {
 protected:
  PortalRequestTest() : TTempFolderTest("portalrequest") {
    RegisterCoreClassesOnce(&ProvidePortalRequestClasses, &RegisterTableServices);
    for (const char* folder : {"bin", "data/SYSLIB", "data/CONFIG", "site", "tmp"}) fs::create_directories(PathOf(folder));
    SetServiceConfigFolderForTests(PathOf("bin"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateVarnikService({});
    VarnikService()->Start_VarnikCore();
    FOldDataSource = RegisterFrameDataSource(std::make_unique<TRequestDatabasesSource>());
    Config().SetUseAuthentication(false);
    auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites());
    FSite = dynamic_cast<TGClass_VarnikConfigWebSite*>(
        sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    FSite->SetName("Proben");
    FSite->SetWebSiteRoot(PathOf("site") + "/");
    FSite->SetTmpFileFolder(PathOf("tmp") + "/");
    // A portal layout whose page is cached, in PNG: a title over a filled rectangle.
    std::unique_ptr<TGClass_Graphic> layout = ProbeLayout();
    layout->SaveToFile(PathOf("site/Probe.vlo"));
    GraphicWebConfigOf(layout.get())->SetPortalImageType(gpimt_jpg);
    layout->SaveToFile(PathOf("site/Cached.vlo"));
    GraphicWebConfigOf(layout.get())->SetUseWebCache(false);
    layout->SaveToFile(PathOf("site/Uncached.vlo"));
    for (const char* name : {"Probe", "Cached", "Uncached"}) {
      auto* entry = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
          FSite->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
      entry->SetURLName(name);
      entry->SetFileName(PathOf("site/" + std::string(name) + ".vlo"));
    }
  }
  ~PortalRequestTest() override {
    RegisterFrameDataSource(std::move(FOldDataSource));
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  static TGClass_HTTP_ServerConfig& Config() { return *VarnikService()->HTTP_Server()->ServerConfig(); }
  static TGClass_HTTP_RequestManager& Manager() {
    return *dynamic_cast<TGClass_HTTP_RequestManager*>(VarnikService()->HTTP_Server()->RequestManager());
  }

  // A GET through admission, the cache and the global lock, as the HTTP host hands it on.
  static THTTPResponse Managed(TVarnikHTTPRequestType AType, const std::string& APath, const THTTPFields& AFields) {
    THTTPRequest request;
    request.Method = "GET";
    request.PathInfo = APath;
    request.Host = "localhost";
    request.QueryFields = AFields;
    // An encoded block is a field without "=".
    for (const auto& [name, value] : AFields)
      request.Query += (request.Query.empty() ? "" : "&") + name + (value.empty() ? "" : "=" + value);
    THTTPResponse response;
    Manager().ManageRequest(request, response, AType);
    return response;
  }
  static THTTPResponse Page(const std::string& ALayout) {
    return Managed(hrt_GetPortalPage, "/GetPortalPage", {{"WEBSITE", "Proben"}, {"LAYOUT", ALayout}});
  }
  static THTTPResponse Image(const std::string& ALayout) {
    return Managed(hrt_GetImage, "/GetImage", {{"WEBSITE", "Proben"}, {"LAYOUT", ALayout}});
  }
  // The page's picture request, its "/getportalfile?" block as the query field it is.
  static THTTPFields PictureFields(const std::string& APage) {
    std::smatch match;
    if (!std::regex_search(APage, match, std::regex("/getportalfile\\?([^\"]*)\""))) return {};
    return {{match[1].str(), ""}};
  }
  std::size_t TempFiles() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(PathOf("tmp"))) count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TGClass_VarnikConfigWebSite* FSite = nullptr;
  std::unique_ptr<IFrameDataSource> FOldDataSource;
};

TEST_F(PortalRequestTest, PicturesAreEncodedAfterTheLockIsLetGo) {
  TEncodeGate gate;
  auto image = std::async(std::launch::async, [] { return Image("Probe"); });
  auto page = std::async(std::launch::async, [] { return Page("Probe"); });
  ASSERT_TRUE(gate.WaitForHeld(2));
  // Both hold a turn; a request that needs the lock still runs.
  auto other = std::async(std::launch::async, [] { return Managed(hrt_SetData, "/SetData", {{"n", "1"}}); });
  const bool answered = other.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  gate.Open();
  ASSERT_TRUE(answered);
  const THTTPResponse picture = image.get();
  EXPECT_EQ(picture.ContentType, "image/png");
  EXPECT_TRUE(picture.Content.starts_with("\x89PNG")) << picture.Content.substr(0, 200);
  const THTTPResponse html = page.get();
  EXPECT_EQ(html.ContentType, "text/html");
  EXPECT_NE(html.Content.find("getportalfile"), std::string::npos) << html.Content;
}

TEST_F(PortalRequestTest, EncoderTurnsAreBoundedByTheCores) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(static_cast<int>(PortalEncodesAtOnce()), cores);
  TEncodeGate gate;
  std::vector<std::thread> threads;
  for (int i = 0; i < cores + 2; ++i) threads.emplace_back([] { const TPortalEncodeTurn turn(1); });
  ASSERT_TRUE(gate.WaitForHeld(cores));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(gate.Most(), cores);
  gate.Open();
  for (std::thread& thread : threads) thread.join();
}

TEST_F(PortalRequestTest, APictureThatCannotBeWrittenAnswersTheErrorPageAndCachesNothing) {
  // The temporary folder lies below a file: no picture can be written there.
  PutFileText(PathOf("blocker"), "x");
  FSite->SetTmpFileFolder(PathOf("blocker/tmp") + "/");
  const THTTPResponse answer = Page("Probe");
  EXPECT_EQ(answer.Content.find("getportalfile"), std::string::npos) << answer.Content;
  EXPECT_EQ(Manager().CachedEntryCount(), 0u);
  EXPECT_FALSE(fs::exists(PathOf("blocker/tmp")));
}

TEST_F(PortalRequestTest, ACachedPagesPictureIsServedFromItsEntryWhileTheLockIsHeld) {
  const THTTPResponse first = Page("Cached");
  ASSERT_NE(first.Content.find("getportalfile"), std::string::npos) << first.Content;
  EXPECT_EQ(Manager().CachedEntryCount(), 2u);  // the page and its picture
  EXPECT_EQ(TempFiles(), 1u);
  EXPECT_EQ(Page("Cached").Content, first.Content);
  EXPECT_EQ(TempFiles(), 1u);

  const THTTPFields fields = PictureFields(first.Content);
  ASSERT_EQ(fields.size(), 1u);
  const std::string decoded = UnscrambleLinkParams(fields[0].first);
  EXPECT_TRUE(std::regex_match(decoded, std::regex("PORTAL=[0-9]+&FILE=VARNIK_[0-9A-F]+\\.png"))) << decoded;
  THTTPFields withSite = fields;
  withSite.emplace_back("WEBSITE", "Proben");
  for (int i = 0; i < 2; ++i) {
    std::unique_lock busy(GlobalRequestLock());
    auto picture = std::async(std::launch::async, [&] { return Managed(hrt_GetPortalFile, "/getportalfile", withSite); });
    const bool beside = picture.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    busy.unlock();
    EXPECT_TRUE(beside) << "waited for the lock";
    const THTTPResponse answer = picture.get();
    EXPECT_EQ(answer.ContentType, "image/jpeg");  // the file is named ".png"
    EXPECT_TRUE(answer.Content.starts_with("\xFF\xD8\xFF"));
  }
}

TEST_F(PortalRequestTest, OnlyBareNamesOfTheSitesCachedEntriesAnswerBesideTheLock) {
  const THTTPResponse first = Page("Cached");
  const std::string decoded = UnscrambleLinkParams(PictureFields(first.Content).at(0).first);
  const std::string file = decoded.substr(decoded.find("FILE=") + 5);
  auto second = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites())
          ->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  second->SetName("Zweite");
  second->SetTmpFileFolder(PathOf("tmp") + "/");
  struct TCase {
    std::string Site;
    std::string File;
  };
  for (const TCase& c : {TCase{"Zweite", file}, TCase{"Proben", "../tmp/" + file}, TCase{"Proben", "./" + file}}) {
    SCOPED_TRACE(c.Site + " " + c.File);
    // The worker answers these under the lock: held here, they must wait.
    std::unique_lock busy(GlobalRequestLock());
    auto picture = std::async(std::launch::async, [&] {
      return Managed(hrt_GetPortalFile, "/getportalfile", {{"WEBSITE", c.Site}, {"FILE", c.File}});
    });
    EXPECT_EQ(picture.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    busy.unlock();
    picture.get();
  }
}

// An uncached page's picture is registered under its file name only: the page asked again is
// made anew as HTML, and each page's link answers its own picture once.
TEST_F(PortalRequestTest, AnUncachedPageAskedTwiceAnswersItsPageEachTime) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const THTTPResponse page = Page("Uncached");
    ASSERT_EQ(page.ContentType, "text/html");
    THTTPFields fields = PictureFields(page.Content);
    ASSERT_EQ(fields.size(), 1u) << page.Content;
    fields.emplace_back("WEBSITE", "Proben");
    const THTTPResponse picture = Managed(hrt_GetPortalFile, "/getportalfile", fields);
    EXPECT_EQ(picture.ContentType, "image/jpeg");  // the file is named ".png"
    EXPECT_TRUE(picture.Content.starts_with("\xFF\xD8\xFF")) << picture.Content.substr(0, 200);
  }
  EXPECT_EQ(TempFiles(), 0u);
  EXPECT_EQ(Manager().CachedEntryCount(), 0u);
}

// A site without a temporary folder writes its pictures below the program data, in a folder of
// its own that only the service's user may read; the link serves them from there.
TEST_F(PortalRequestTest, ASiteWithoutATemporaryFolderUsesItsDefaultFolder) {
  FSite->SetTmpFileFolder("");
  const fs::path folder = PathOf("data/PORTAL/TEMP/Proben");
  EXPECT_EQ(FSite->TempFolder(), folder.string() + "/");
  for (const char* layout : {"Uncached", "Cached"}) {
    SCOPED_TRACE(layout);
    const THTTPResponse page = Page(layout);
    THTTPFields fields = PictureFields(page.Content);
    ASSERT_EQ(fields.size(), 1u) << page.Content;
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fields.emplace_back("WEBSITE", "Proben");
    const THTTPResponse picture = Managed(hrt_GetPortalFile, "/getportalfile", fields);
    EXPECT_FALSE(picture.Content.empty());
    EXPECT_NE(picture.ContentType, "text/html") << picture.Content.substr(0, 400);
  }
  EXPECT_EQ(TempFiles(), 0u);
}

}  // namespace
}  // namespace varnik
