// The borehole log page on the executable started with "-demo": a test web site (links not
// encoded) whose root holds "LogTest.VLO" made by the demonstration's own builder, configured as
// a web layout; the demonstration boreholes B1 to B3 as "/GetImage" PNG pixels, page counts and
// PDF pages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "core/text/Trim.h"
#include "drawings/DrawingClasses.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/pictures/RasterDecoders.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "core/app/UsersAndGroups.h"
#include "service/host/DemoLogLayout.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "LogSite";
constexpr std::string_view kLayout = "LogTest";

void ProvideLogPageTestClasses() {
  ProvideServiceHostClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
}

// A decoded page picture: 0xRRGGBB of each pixel.
struct TPagePicture {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(std::int32_t X, std::int32_t Y) const { return Pixels[std::size_t(Y) * Width + X]; }
};

TPagePicture DecodePage(const std::string& APng) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(APng.data()), APng.size());
  const TDecodedPicture decoded = DecodeRasterPicture(bytes, gifmt_png, "page.png");
  TPagePicture page;
  page.Width = decoded.Pixels->Width();
  page.Height = decoded.Pixels->Height();
  for (std::int32_t y = 0; y < page.Height; ++y)
    for (std::int32_t x = 0; x < page.Width; ++x) page.Pixels.push_back(decoded.Pixels->Pixel(x, y) & 0xFFFFFF);
  return page;
}

// The demonstration boreholes as the site's object metadata names them.
struct TBorehole {
  std::string ObjectID, PRJID;
  std::int32_t LOCID = 0;
  std::string LongName;
};

class LogPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLogPageTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-log-page");
    fs::create_directories(Root());
    fs::create_directories(Service().Root / "tmp");
    MakeLogLayout("ReportsTest")->SaveToFile(LayoutFile());

    auto service = FService->NewConfiguration();
    auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(service->HTTP_Server()->ServerConfig()->ConfigWebSites());
    ASSERT_NE(sites, nullptr);
    auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
        sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName(kSite);
    site->SetDBAlias("VarnikDemo");
    site->SetWebSiteRoot(Root().string() + "/");
    site->SetTmpFileFolder((Service().Root / "tmp").string() + "/");
    site->SetEncodeURL(false);
    site->GetUserRestrictions()->SetRestrictionsEnabled(false);
    auto* layout = dynamic_cast<TGClass_VarnikConfigWebLayout*>(
        site->GetLayouts()->AddClassToCollection(TGClass_VarnikConfigWebLayout::StaticVarnikClass()));
    layout->SetURLName(kLayout);
    layout->SetFileName(LayoutFile());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
    ReadBoreholes();
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }

  static void ReadBoreholes() {
    const TAnswer meta = Site("/GetData", "RequestData=ObjectMeta");
    ASSERT_EQ(meta.Status, 200) << meta.Body;
    const nlohmann::json table = nlohmann::json::parse(meta.Body).at("FDBS").at("Manager").at("TableList").at(0);
    for (const nlohmann::json& row : table.at("RowList")) {
      const nlohmann::json& values = row.at("Original");
      TBorehole borehole;
      borehole.ObjectID = values.value("OBJECTID", std::string());
      borehole.PRJID = borehole.ObjectID.substr(0, 6);
      borehole.LOCID = std::stoi(borehole.ObjectID.substr(6, 4));
      borehole.LongName = values.value("LONGNAME", std::string());
      FBoreholes[values.value("SHORTNAME", std::string())] = borehole;
    }
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string LayoutFile() { return (Root() / (std::string(kLayout) + ".VLO")).string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  static TAnswer Site(std::string_view APath, std::string_view AQuery) {
    return Request(std::string(APath) + "?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery));
  }
  // The log layout's request for a borehole.
  static TAnswer Log(std::string_view AShortName, std::string_view AMore = {}) {
    const TBorehole& b = FBoreholes.at(std::string(AShortName));
    return Site("/GetImage", "LAYOUT=" + std::string(kLayout) + "&PRJID=" + b.PRJID +
                                 "&LOCID=" + std::to_string(b.LOCID) + std::string(AMore));
  }
  static fs::path Saved(const TAnswer& AAnswer, std::string_view AName) {
    const fs::path file = Service().Root / std::string(AName);
    PutFileText(file, AAnswer.Body);
    return file;
  }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
  static inline std::map<std::string, TBorehole> FBoreholes;
};

TEST_F(LogPageTest, Probe) {
  ASSERT_EQ(FBoreholes.count("B1"), 1u);
  const TAnswer png = Log("B1");
  ASSERT_EQ(png.Status, 200);
  EXPECT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body << ServerLog();
  const TPagePicture page = DecodePage(png.Body);
  EXPECT_EQ(page.Width, 707);
  std::error_code ignored;
  fs::copy_file(Saved(png, "b1.png"), "/tmp/c73log-b1.png", fs::copy_options::overwrite_existing, ignored);
  fs::copy_file(Saved(Log("B3"), "b3.png"), "/tmp/c73log-b3.png", fs::copy_options::overwrite_existing, ignored);
  fs::copy_file(Saved(Log("B2"), "b2.png"), "/tmp/c73log-b2.png", fs::copy_options::overwrite_existing, ignored);
  fs::copy_file(Saved(Log("B2", "&ImageType=PDF"), "b2.pdf"), "/tmp/c73log-b2.pdf", fs::copy_options::overwrite_existing, ignored);
  std::cout << Log("B1", "&PageCountOnly=1").Body << " " << Log("B2", "&PageCountOnly=1").Body << "\n";
}

}  // namespace
}  // namespace varnik
