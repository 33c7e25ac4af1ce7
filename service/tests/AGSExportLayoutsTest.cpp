// One AGS export through the drawings library's real layouts: an ".AED" layout list whose report
// "AGSExport" orders layouts by their "AGSEXPORT" comments, with the system library lacking
// "AGSLEGEND.VLQ" (a warning, the file still written), and a list without that report (3304).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/DrawingClasses.h"
#include "drawings/layouts/AGSLayoutsRegistration.h"
#include "drawings/layouts/LayoutLists.h"
#include "exchange/exports/AGSExport.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "exchange/tests/support/AGS4Reader.h"
#include "exchange/tests/support/AGSTestBoreholes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/exports/AGSLayouts.h"
#include "objects/tests/support/ClassesProvided.h"

namespace varnik {
namespace {

// Runs the AGS export against layout lists that the tests write themselves, then checks the
// exported file, the error raised and the log. The fixture starts a configuration on a temporary
// data folder, registers the layouts and, in SetUp, stores two boreholes. WriteList saves a list
// file, Method returns an export method for both boreholes whose parameters name that file, and
// Run does the export. Messages raised on the way are gathered in FLog through a sink.
// Configuration, layout slot, sink and program data folder are reached without the fixture, so its
// destructor has to reset them for the next test.
void ProvideAGSLayoutsTestClasses() {
  ProvideObjectClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideDrawingClasses();
}
using TAGSLayoutsClassesProvided = TClassesProvided<&ProvideAGSLayoutsTestClasses>;

// Bases are constructed in the order written, so the classes are provided before the database
// fixture comes to life.
class AGSExportLayoutsTest : private TAGSLayoutsClassesProvided, public TModelDatabaseTest {
 protected:
  // The program data folder is read in the initialiser list, before the body starts a
  // configuration on another folder; the destructor puts this value back.
  AGSExportLayoutsTest() : TModelDatabaseTest("agslayouts"), FFormerDataFolder(ProgramDataFolder()) {
    PutFileText(PathOf("Daten/VARNIK.INI"), "");
    StartVarnikConfig(PathOf("Daten"));
    // The folder exists but nothing is put into it, and that is what makes the legend file missing
    // in the first test.
    std::filesystem::create_directories(PathOf("Daten/SYSLIB"));
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("Daten/SYSLIB") + "/");
    RegisterAGSLayouts();
    SetLogSink([this](const std::string& AMessage) { FLog.push_back(AMessage); });
  }
  ~AGSExportLayoutsTest() override {
    // The sink captures this and writes to FLog, so it is taken away before anything else is torn
    // down.
    SetLogSink({});
    AGSLayoutsSlot().Replace(nullptr);
    // The pointer is still null if SetUp failed before creating the database. The database is
    // closed while the configuration is still running.
    if (FDatabase != nullptr) FDatabase->VarnikClose();
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  void SetUp() override {
    FDatabase = NewDatabase(NewSQLiteDatabase());
    // An ASSERT inside a helper only leaves that helper; the wrapper makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(ags_test::OpenWithBoreholeType(*FDatabase));
    ASSERT_NO_FATAL_FAILURE(ags_test::StoreBorehole(*FDatabase, 1, "BK 1",
                                                    {{1.5, "Mu", "Mutterboden", {}},
                                                     {3.0, "S", "Sand", {{2.0, 2.5, "Kieslage"}}}}));
    ASSERT_NO_FATAL_FAILURE(ags_test::StoreBorehole(*FDatabase, 2, "BK 2", {{2.0, "S", "Sand", {}}}));
  }

  // A list of layouts named by their comment, the report "AGSExport" in the given order.
  void WriteList(const std::string& AFileName, const std::vector<std::string>& AComments, bool AWithReport) {
    auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
    std::vector<std::uint32_t> ids;
    for (const std::string& comment : AComments) {
      auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
      layout->SetDescription("Layout " + comment);
      dynamic_cast<TGClass_GraphicQVConfig&>(*layout->QVConfig()).SetComments("AGSEXPORT=" + comment + "\r\nfrei");
      // Each id goes to the front, so the report's order is the reverse of the list's: GEOL, ABBR
      // in the list becomes ABBR, GEOL in the report. A reader that followed the list instead of
      // the report would get another order.
      ids.insert(ids.begin(), list->AddLayout(std::move(layout)));
    }
    // Without the report the list still holds the same layouts under another report name, so only
    // the missing name can cause the refusal.
    list->GetReports()->AddReport(AWithReport ? "AGSExport" : "Andere", ids);
    list->SaveToFileExt(AFileName);
  }

  TGClass_PublicationMethodExportAGS& Method(const std::string& AParams) {
    TGClass_PublicationMethodExportAGS& method = FOnNode.Make(*FDatabase, {1, 2});
    FOnNode.Methods->FAutomationParams = AParams;
    return method;
  }

  const std::string FFormerDataFolder;
  std::vector<std::string> FLog;
  std::unique_ptr<TGClass_Database> FDatabase;
  // Declared after FDatabase and therefore destroyed before it, while the database object it was
  // made with still exists.
  ags_test::TAGSMethodOnNode FOnNode;
};

TEST_F(AGSExportLayoutsTest, TheReportsLayoutsInOrderAndAMissingLegendFileAsWarning) {
  // The report names ABBR first, then GEOL: the legend comes before the layers, and no legend
  // numbers are set without the classification file.
  WriteList(PathOf("Daten/AGSExport_4-1.AED"), {"GEOL", "ABBR"}, true);
  TGClass_PublicationMethodExportAGS& method =
      Method("FileName=export.ags\r\nDescriptionType=BOHRGUGL\r\nAGSConfig=" + PathOf("Daten/AGSExport_4-1.AED"));
  // The automation text takes effect in the run; the block list is the user interface's.
  method.FUsedConfigFile = PathOf("Daten/AGSExport_4-1.AED");
  method.PrepareBlockList();
  EXPECT_EQ(method.BlockList().Text(), "ABBR\r\nDETL\r\nGEOL\r\nTRAN\r\n");
  method.Run();
  const ags4::TFile file = ags4::Read(FileText(PathOf("Daten/export.ags")));
  EXPECT_EQ(file.Errors, std::vector<std::string>{});
  std::vector<std::string> groups;
  for (const ags4::TGroup& group : file.Groups) groups.push_back(group.Name);
  // The groups come in the order written, not in the alphabetical order of the block list. ABBR is
  // in that list but not in the file of this run.
  EXPECT_EQ(groups, (std::vector<std::string>{"TRAN", "GEOL", "DETL"}));
  EXPECT_EQ(file.Find("TRAN")->Value(0, "TRAN_AGS"), "4.1");
  // Two layers of BK 1 and one of BK 2 make three rows, so the row with index 2 belongs to BK 2.
  ASSERT_EQ(file.Find("GEOL")->Rows.size(), 3U);
  EXPECT_EQ(file.Find("GEOL")->Value(2, "LOCA_ID"), "BK 2");
  EXPECT_EQ(file.Find("DETL")->Value(0, "DETL_BASE"), "2.50");
  const std::string legendFile = IncludeTrailingPathDelimiter(SystemLibraryFolder()) + "AGSLEGEND.VLQ";
  ASSERT_EQ(FLog.size(), 1U);
  EXPECT_EQ(FLog[0], GetResourceText(kMsgAGSExport) + ": " + GetResourceText(kMsgAGSLegendWarning) + "\r\n\r\n" +
                         GetResourceTextFmt(kMsgFileDoesNotExist, {legendFile}));
}

TEST_F(AGSExportLayoutsTest, AListWithoutTheReportIsRefused) {
  WriteList(PathOf("Daten/AGSExport.AED"), {"GEOL"}, false);
  TGClass_PublicationMethodExportAGS& method =
      Method("FileName=export.ags\r\nDescriptionType=BOHRGUGL\r\nAGSConfig=" + PathOf("Daten/AGSExport.AED"));
  const TRaisedVarnikError raised = ExpectVarnikError([&] { method.Run(); });
  EXPECT_EQ(raised.ID, kMsgNotInLayoutList);
  // The refusal must come before the export leaves a file behind.
  EXPECT_FALSE(FileExists(PathOf("Daten/export.ags")));
}

}  // namespace
}  // namespace varnik
