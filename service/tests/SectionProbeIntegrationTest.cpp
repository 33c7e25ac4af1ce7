// A cross-section on the executable: the demonstration site gets a layout "SectionProbe" whose
// picture element holds a graphic with a section of every section class (objects, line,
// parameters, scenes). Its image answers at the layout's page size, and serving it changes no file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/PictureRecords.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Runs the service executable once for the whole suite and asks it over HTTP for one image. The
// suite setup saves a graphic with a section, embeds it in a layout through the saved file, writes
// the configuration that names the layout, and only then starts the service. It keeps the layout's
// page size and the bytes of both files in static fields, and the test holds the answer and the
// files on disk against them.
constexpr std::string_view kLayout = "SectionProbe";

// A section along two points with two objects on its line, its parameters and its scenes.
std::unique_ptr<TGClass_Graphic> SectionGraphic() {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetNewPage(2000, 1200);
  // The cast gives null when the graphic's cross is missing or of another class; the suite setup
  // turns that null into a fatal failure.
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  if (section == nullptr) return nullptr;
  section->SetSectionName("Schnitt A-A'");
  section->SectionParams()->SetHorizontalScale(2500);
  section->SectionParams()->SetCoordinateHandlingMode(chm_Meridian9);
  // The first point carries the project and number that object 1 gets below; the second has an
  // empty project and -1.
  section->SectionPoints()->AddPoint(3500000, 5600000, 0, 0, "PRJ001", 1);
  section->SectionPoints()->AddPoint(3500400, 5600300, 0, 0, "", -1);
  // Both objects lie exactly on the line: id 1 at its start (3500000, 5600000), id 2 at (3500200,
  // 5600150), halfway to the end point (3500400, 5600300). They differ in position type, so both
  // kinds are drawn from one section.
  for (std::int16_t id = 1; id <= 2; ++id) {
    auto* object = dynamic_cast<TGClass_SectionObject*>(
        section->SectionObjects()->AddClassToCollection(TGClass_SectionObject::StaticVarnikClass()));
    object->SetProjectID("PRJ001");
    object->SetLocationID(id);
    object->SetLongName("Borehole " + std::to_string(id));
    object->SetXCoord(3500000 + 200.0 * (id - 1));
    object->SetYCoord(5600000 + 150.0 * (id - 1));
    object->SetPositionType(id == 1 ? spt_direct : spt_projection);
  }
  section->SectionScenes()->CheckDefaultScenes();
  return graphic;
}

class SectionProbeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-section-probe");
    fs::create_directories(Root());
    const std::unique_ptr<TGClass_Graphic> section = SectionGraphic();
    ASSERT_NE(section, nullptr) << "the graphic holds no cross-section";
    // Must precede the layout, whose picture is filled from this file by name.
    section->SaveToFile(GraphicFile());

    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetIsLayout(true);
    TGClass_GraphicObjects* objects = layout->GraphicObjects();
    auto* picture = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPicture>(objects));
    picture->SetLayer(1);
    picture->SetElementPosition(100, 100, 1800, 1080);
    picture->DataSource()->NewPictureFromFile(GraphicFile());
    layout->SaveToFile(LayoutFile());
    FPageWidth = layout->GetPageSizeX();
    FPageHeight = layout->GetPageSizeY();

    auto service = FService->NewConfiguration();
    fs::create_directories(Service().Root / "tmp");
    TGClass_VarnikConfigWebSite* site =
        AddTestWebSite(*service, kDemoWebSiteName, Root().string(), (Service().Root / "tmp").string());
    ASSERT_NE(site, nullptr);
    AddWebLayout(*site, kLayout, LayoutFile());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());
    // Read after both saves and before the start, so a write by the running service shows up as a
    // difference.
    FGraphicBytes = FileText(GraphicFile());
    FLayoutBytes = FileText(LayoutFile());
    // The picture embeds the graphic's stream, the section's name with it (UTF-16LE).
    ASSERT_NE(FLayoutBytes.find(std::string("S\0c\0h\0n\0i\0t\0t\0", 14)), std::string::npos);

    FService->Start("-demo");
    // A fatal assertion inside Start() leaves only that function, so the setup has to stop here
    // itself before asking for a token.
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() {
    // FService is still null if the setup failed before creating it.
    if (FService) FService->Stop();
    FService.reset();
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string GraphicFile() { return (Root() / "Schnitt.vgf").string(); }
  static std::string LayoutFile() { return (Root() / (std::string(kLayout) + ".vlo")).string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken, FGraphicBytes, FLayoutBytes;
  static inline std::int32_t FPageWidth = 0, FPageHeight = 0;
};

TEST_F(SectionProbeTest, TheSectionLayoutAnswersAPictureAndChangesNoFile) {
  ASSERT_FALSE(FToken.empty());
  // The layout name is spelt out in the query and has to stay equal to kLayout.
  const TAnswer png = Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=SectionProbe&ImageType=PNG");
  ASSERT_EQ(png.Status, 200) << png.Body << ServerLog();
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body << ServerLog();
  // The page in tenths of a millimetre against its pixels: the same proportion, within a pixel.
  const auto [width, height] = PngSize(png.Body);
  // With zero width and height the proportion check below would pass on an empty picture.
  ASSERT_GT(width, 0u);
  ASSERT_GT(FPageWidth, 0);
  // For example, a page of 2000 by 1000 answered 801 pixels wide expects 400.5, so 400 and 401
  // both pass.
  EXPECT_NEAR(static_cast<double>(height), static_cast<double>(width) * FPageHeight / FPageWidth, 1.0);
  EXPECT_EQ(FileText(GraphicFile()), FGraphicBytes);
  EXPECT_EQ(FileText(LayoutFile()), FLayoutBytes);
}

}  // namespace
}  // namespace varnik
