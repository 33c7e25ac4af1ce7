// "/GetPortalReport" on the executable: a web site whose root holds layouts and layout
// collections made here (one log linked to a demonstration borehole), a token from "/Login", the
// report PDF read by pdfinfo and pdftotext; the checks of the report and of the file named, each
// in the error form.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/DemoDatabase.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/tests/support/LayoutCollectionFiles.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/TextBundle.h"
#include "service/data/WebSites.h"
#include "service/host/DemoLogLayout.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "Berichte";

// The graphic named ATitle, with "Title " + ATitle as a text.
void AddTitle(TGClass_Graphic& AGraphic, const std::string& ATitle, std::int32_t AX, std::int32_t AY) {
  AGraphic.SetDescription(ATitle);
  TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  auto* text = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawText>(objects));
  text->SetLayer(1);
  text->TextParams()->SetText("Title " + ATitle);
  text->SetElementPosition(AX, AY, 1200, 200);
}

// An A4 layout with its title as a text.
std::unique_ptr<TGClass_Graphic> TitledLayout(const std::string& ATitle) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  AddTitle(*graphic, ATitle, 200, 200);
  return graphic;
}

// The demonstration's log with its frame linked to one object of the demonstration database: a
// graphic, not a layout, since a layout stores no frame's binding. B2's 45 m take two pages.
std::unique_ptr<TGClass_Graphic> LinkedLog(const std::string& ATitle, const std::string& AObjectID) {
  std::unique_ptr<TGClass_Graphic> graphic = MakeLogLayout("ReportsTest");
  graphic->SetIsLayout(false);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    auto* frame = dynamic_cast<TGClass_SObjectFrame*>(objects->ElementAt(i));
    if (frame == nullptr) continue;
    TGClass_SObjectFrameParams* params = frame->FrameParams();
    params->SetConnectionType(ZORCon_Link);
    params->ProjectParams()->SetPrjDatabaseName(kDemoDatabaseName);
    params->ProjectParams()->SetPrjID(AObjectID.substr(0, 6));
    params->SetLocationID(static_cast<std::int16_t>(std::stoi(AObjectID.substr(6, 4))));
  }
  AddTitle(*graphic, ATitle, 1000, 0);
  return graphic;
}

class PortalReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-portal-report");
    for (const fs::path& folder : {Root(), TempFolder(), SystemTemp()}) fs::create_directories(folder);

    TitledLayout("Cover")->SaveToFile(InRoot("Cover.vlo"));
    SaveLayoutCollectionFile(InRoot("ReportsTest.VLC"), {{"Cover.vlo", 1}, {"Two.vlo", 3}, {"Missing.vlo", 5}},
                             {{"Logs", {3, 5, 1}}});
    SaveLayoutCollectionFile(InRoot("Empty.VLC"), {}, {{"Logs", {1}}});
    auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
    list->AddLayout(TitledLayout("Listed"));
    list->GetReports()->AddReport("Logs", {1});
    list->SaveToFileExt(InRoot("Listed.VLL"));

    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site = AddTestWebSite(*service, kSite, Root().string(), TempFolder().string());
    ASSERT_NE(site, nullptr);
    site->SetEncodeURL(false);
    for (const auto& [name, file] : {std::pair{"ListReport", "Listed.VLL"}, std::pair{"CoverLayout", "Cover.vlo"}}) {
      // The request names no layout: every portal request carries the site's start layout.
      AddWebLayout(*site, name, InRoot(file))->SetIsStartLayout(std::string_view(name) == "CoverLayout");
    }
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    {
      // A report built through a temporary file would leave its trace here: none may appear.
      const TScopedEnv systemTemp("TMPDIR", SystemTemp().string());
      FService->Start("-demo");
    }
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
    // The borehole's ID comes from the running service's demonstration database.
    const TAnswer meta = Get(FService->HTTPPort(), "/GetData?WEBSITE=" + std::string(kSite) + "&RequestData=ObjectMeta",
                             "Bearer " + FToken);
    const std::string b2 = ObjectIDsByLongName(meta.Body)["Borehole B2"];
    ASSERT_EQ(b2.size(), 16u) << meta.Body;
    LinkedLog("Two", b2)->SaveToFile(InRoot("Two.vlo"));
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static fs::path TempFolder() { return Service().Root / "tmp"; }
  static fs::path SystemTemp() { return Service().Root / "systemp"; }
  static std::string InRoot(std::string_view AName) { return (Root() / std::string(AName)).string(); }
  static TAnswer Report(std::string_view AQuery) {
    return Get(FService->HTTPPort(), "/GetPortalReport?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery),
               "Bearer " + FToken);
  }
  static bool LoggedFor(std::string_view AText) {
    const std::string log = FileText(Service().Log() / "VarnikService.log");
    return log.find(std::string(AText) + " |/GetPortalReport?") != std::string::npos;
  }
  static std::size_t FileCount(const fs::path& AFolder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(AFolder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(PortalReportTest, TheReportOfACollectionIsOnePdfInTheReportsOrder) {
  const std::size_t rootFiles = FileCount(Root());
  const TAnswer answer = Report("LAYOUTLIST=ReportsTest&REPORTNAME=logs");
  ASSERT_EQ(answer.Status, 200);
  EXPECT_EQ(HeadValue(answer.Head, "Content-Type"), "application/pdf");
  EXPECT_EQ(HeadValue(answer.Head, "Content-Disposition"), "attachment;filename=logs.PDF");
  const fs::path file = Service().Root / "report.pdf";
  PutFileText(file, answer.Body);
  // Reference 5's file is missing: its entry is skipped. "Two" runs over two pages.
  ASSERT_EQ(PdfPageCount(file), 3) << answer.Body.substr(0, 200);
  const struct {
    int Page;
    std::string_view Title, Other;
  } pages[] = {{1, "Title Two", "Title Cover"}, {2, "Title Two", "Title Cover"}, {3, "Title Cover", "Title Two"}};
  for (const auto& page : pages) {
    const std::string text = PdfPageText(file, page.Page);
    EXPECT_NE(text.find(page.Title), std::string::npos) << page.Page << "\n" << text;
    EXPECT_EQ(text.find(page.Other), std::string::npos) << page.Page << "\n" << text;
  }
  // The frame shows its linked borehole; page 2 continues B2's log below page 1's end.
  EXPECT_NE(PdfPageText(file, 1).find("Borehole B2"), std::string::npos) << PdfPageText(file, 1);
  EXPECT_NE(PdfPageText(file, 2).find("45.00"), std::string::npos) << PdfPageText(file, 2);
  EXPECT_EQ(FileCount(SystemTemp()), 0u);
  EXPECT_EQ(FileCount(TempFolder()), 0u);
  EXPECT_EQ(FileCount(Root()), rootFiles);
}

TEST_F(PortalReportTest, TheChecksAnswerTheErrorForm) {
  struct TCase {
    std::string Query;
    std::string Logged;
  };
  const std::vector<TCase> cases = {
      {"LAYOUTLIST=ReportsTest&REPORTNAME=Other", "The layout/the report Other is not part of the layout list."},
      {"LAYOUTLIST=ReportsTest", "The layout/the report  is not part of the layout list."},
      {"LAYOUTLIST=Empty&REPORTNAME=Logs", "The layout list Empty contains no layouts."},
      {"LAYOUTLIST=ListReport&REPORTNAME=Logs", "Unsupported function. Please use a layout collection (*.vlc)"},
      {"LAYOUTLIST=CoverLayout&REPORTNAME=Logs", "The requested layout [Cover.vlo] has not been configured for the website."},
      {"LAYOUTLIST=Absent&REPORTNAME=Logs", "The requested layout [Absent] has not been configured for the website."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Query);
    const TAnswer answer = Report(c.Query);
    EXPECT_EQ(answer.Status, 200);
    EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << answer.Body;
    EXPECT_TRUE(LoggedFor(c.Logged)) << FileText(Service().Log() / "VarnikService.log");
  }
}

}  // namespace
}  // namespace varnik
