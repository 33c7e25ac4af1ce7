// The quick-view layouts tree on folders and a layout list the tests write, its per-user
// configuration, the look-ups by COM parameter and the loader threads driven by the owner's queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/quickview/QuickViewLayouts.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;

class QuickViewLayoutsTest : public TDrawingTest {
 protected:
  QuickViewLayoutsTest() : TDrawingTest("quickview") {}
  ~QuickViewLayoutsTest() override { QVBackgroundLoading() = true; }

  std::string WriteLayout(const std::string& AName, std::string_view ADescription) {
    std::filesystem::create_directories(std::filesystem::path(PathOf(AName)).parent_path());
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->SetNewPage(1000, 1000);
    graphic->SetDescription(ADescription);
    graphic->SaveToFile(PathOf(AName));
    return PathOf(AName);
  }
  // Layouts 1 "Erste" and 2 "Zweite" (and one without description when asked); report "Bericht"
  // of IDs 2 and 9.
  std::string WriteList(const std::string& AName) {
    auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
    for (std::string_view name : {"Zweite", "Erste"}) {
      auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
      layout->SetDescription(name);
      list->AddLayout(std::move(layout));
    }
    list->GetReports()->AddReport("Bericht", {2, 9});
    list->SaveToFileExt(PathOf(AName));
    return PathOf(AName);
  }
  std::vector<std::string> Names(const TGClass_QVLayoutFolder& AFolder) const {
    std::vector<std::string> names;
    const TGClass_QVLayoutFolderObjects* objects = AFolder.FolderObjects();
    for (std::int32_t i = 0; i < objects->Count(); ++i)
      names.push_back(dynamic_cast<TG_Varnik*>(objects->At(i))->GetUserClassName());
    return names;
  }
  TGClass_QVLayout* LayoutAt(const TGClass_QVLayoutFolder& AFolder, std::int32_t AIndex) const {
    return dynamic_cast<TGClass_QVLayout*>(AFolder.FolderObjects()->At(AIndex));
  }
  TGClass_QVLayoutFolder* FolderAt(const TGClass_QVLayoutFolder& AFolder, std::int32_t AIndex) const {
    return dynamic_cast<TGClass_QVLayoutFolder*>(AFolder.FolderObjects()->At(AIndex));
  }

  std::unique_ptr<TGClass_QVLayouts> FTree = TG_Varnik::CreateRoot<TGClass_QVLayouts>();
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(QuickViewLayoutsTest, AFolderShowsItsLayoutsAndOnlySubFoldersThatHoldSome) {
  WriteLayout("root/b.VLO", "B");
  WriteLayout("root/voll/a.VLO", "A");
  std::filesystem::create_directories(PathOf("root/leer/tiefer"));
  PutFileText(PathOf("root/leer/notiz.txt"), "x");
  TGClass_QVLayoutFolder* root = FTree->AddFolder(PathOf("root"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->LayoutFolderType, qvlft_folder);
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"voll", "b"}));
  EXPECT_EQ(FTree->LayoutCount, 2);
  // Background loading leaves the graphic for a loader.
  EXPECT_FALSE(LayoutAt(*root, 1)->GGraphicCalculated);
  EXPECT_EQ(FTree->FindLayoutFile(PathOf("root/voll/a.VLO")), LayoutAt(*FolderAt(*root, 0), 0));
  EXPECT_EQ(FTree->AddFolder(PathOf("nirgends")), nullptr);
}

TEST_F(QuickViewLayoutsTest, ALayoutListShowsItsReportsAndAllLayoutsByName) {
  const std::string file = WriteList("liste.VLL");
  TGClass_QVLayoutFolder* root = FTree->AddLayoutList(file, true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FolderName(), "liste");
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"Bericht", "All layouts"}));
  TGClass_QVLayoutFolder* report = FolderAt(*root, 0);
  EXPECT_EQ(report->LayoutFolderType, qvlft_report);
  ASSERT_EQ(report->FolderObjects()->Count(), 1);
  EXPECT_EQ(LayoutAt(*report, 0)->LayoutListID, 2);
  TGClass_QVLayoutFolder* all = FolderAt(*root, 1);
  EXPECT_EQ(Names(*all), (std::vector<std::string>{"Erste", "Zweite"}));
  EXPECT_EQ(LayoutAt(*report, 0)->GetCOMParameter(), "REPORT:Bericht|" + file);
  EXPECT_EQ(LayoutAt(*all, 0)->GetCOMParameter(), "LAYOUT:Erste|" + file);
  // A list layout never starts a loader.
  EXPECT_EQ(LayoutAt(*all, 0)->ExecuteGraphicLoader(nullptr), 0);

  // An empty description of the list's layout names the leaf "???".
  FTree->PrepareAllLayouts();
  LayoutAt(*all, 0)->GGraphic.reset();
  LayoutAt(*all, 0)->FParentGLL->GetLayoutByLListID(2, false)->SetDescription("");
  EXPECT_EQ(LayoutAt(*all, 0)->GetUserClassName(), "???");

  EXPECT_EQ(FTree->AddLayoutList(PathOf("liste.txt"), true), nullptr);
  PutFileText(PathOf("liste.txt"), "x");
  EXPECT_EQ(FTree->AddLayoutList(PathOf("liste.txt"), true), nullptr);
  EXPECT_EQ(FTree->LayoutFolders()->Count(), 1);
}

TEST_F(QuickViewLayoutsTest, ACOMParameterAddsItsListOrRaisesByKind) {
  const std::string file = WriteList("liste.VLL");
  TGClass_QVLayoutFolder* parent = nullptr;
  TGClass_QVLayout* layout = FTree->COMLayoutNeeded("REPORT:Bericht|" + file, false, parent);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->FolderName(), "Bericht");
  EXPECT_EQ(layout->LayoutListID, 2);
  EXPECT_EQ(FTree->LayoutFolders()->Count(), 1);
  // Found again without "|" among the loaded lists.
  EXPECT_EQ(FTree->COMLayoutNeeded("LAYOUT:Erste", false, parent)->LayoutListID, 2);

  const struct {
    std::string Param;
    std::string Text;
  } failures[] = {
      {PathOf("fehlt.VLO"), "Unable to open file " + PathOf("fehlt.VLO") + "."},
      {"REPORT:Bericht|" + PathOf("fehlt.VLL"), "Unable to open file " + PathOf("fehlt.VLL") + "."},
      {"LAYOUT:Keines|" + file, "The layout/the report Keines is not part of the layout list."},
  };
  for (const auto& c : failures) {
    try {
      FTree->COMLayoutNeeded(c.Param, false, parent);
      ADD_FAILURE() << c.Param;
    } catch (const EVarnikError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Text), std::string::npos) << error.what();
    }
  }
  // A single file of no configured folder gets a root folder of its own.
  const std::string single = WriteLayout("andere/c.VLO", "C");
  TGClass_QVLayout* added = FTree->COMLayoutNeeded(single, false, parent);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->FileName, single);
  EXPECT_EQ(FTree->COMLayoutNeeded(single, false, parent), added);
}

TEST_F(QuickViewLayoutsTest, TheConfigurationKeepsAModeOutsideItsRangeAndStoresNoSystemEntries) {
  TGClass_QVLayoutsConfig& config = *FTree->Config();
  const struct {
    std::int32_t Stored;
    QVLConfigAutoFullScreenType Expected;
  } cases[] = {{2, qvft_startlayout}, {7, qvft_startlayout}, {0, qvft_never}, {-1, qvft_never}};
  for (const auto& c : cases) {
    RegWriteInteger("ChildWindows\\GRFMAIN", "QVLayoutOptions", "QVFullScreenMode", c.Stored);
    config.REGRestore(CRG_FullSave);
    EXPECT_EQ(config.AutoFullScreenType, c.Expected) << c.Stored;
  }
  config.LayoutFolders()->AddString(PathOf("eigene"));
  config.LastLayout = "x.VLO";
  config.REGSave(CRG_FullSave);
  auto other = TG_Varnik::CreateRoot<TGClass_QVLayouts>();
  other->Config()->REGRestore(CRG_FullSave);
  EXPECT_TRUE(other->Config()->LayoutFolders()->HasString(PathOf("eigene"), true));
  EXPECT_EQ(other->Config()->LastLayout, "x.VLO");
  // An emptied list clears its section.
  while (config.LayoutFolders()->Count() > 0) config.LayoutFolders()->AtFree(0);
  config.REGSave(CRG_FullSave);
  other->Config()->REGRestore(CRG_FullSave);
  EXPECT_EQ(other->Config()->LayoutFolders()->Count(), 0);
  // Folder options under the source name with "\" and "/" as "_".
  TGClass_QVLayoutFolder* folder = FTree->AddFolder(PathOf(""));
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(folder->GetImmediateCalculate());
  folder->SetImmediateCalculate(false);
  std::string source = folder->SourceName;
  std::ranges::replace(source, '/', '_');
  std::ranges::replace(source, '\\', '_');
  const std::string section = "QVLayoutOptions\\FolderOptions\\" + source;
  EXPECT_FALSE(RegReadBool("ChildWindows\\GRFMAIN", section, "ImmediateCalculate", true));
}

// Serves the loaders' calls until the condition holds (or a generous time has passed).
template <class F>
bool ServeUntil(TQVLoaderClock ANow, F&& ACondition) {
  for (int i = 0; i < 5000 && !ACondition(); ++i) {
    ProcessQVLoaderEvents(ANow);
    std::this_thread::sleep_for(1ms);
  }
  return ACondition();
}

TEST_F(QuickViewLayoutsTest, AtMostFiveLoadersExistAndASixthStartsOnTheRetryTimer) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(WriteLayout("lade/l" + std::to_string(i) + ".VLO", "L" + std::to_string(i)));
  TGClass_QVLayoutFolder* root = FTree->AddFolder(PathOf("lade"));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->FolderObjects()->Count(), 6);
  const TQVLoaderClock t0{};
  ProcessQVLoaderEvents(t0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LayoutAt(*root, i)->ExecuteGraphicLoader(nullptr), 2) << i;
  EXPECT_EQ(QVLoaderCount(), 5);
  // A running loader is not started twice.
  EXPECT_EQ(LayoutAt(*root, 0)->ExecuteGraphicLoader(nullptr), 1);
  TGClass_QVLayout* sixth = LayoutAt(*root, 5);
  EXPECT_EQ(sixth->ExecuteGraphicLoader(nullptr), 1);
  EXPECT_TRUE(sixth->QVListItemTimer);
  EXPECT_FALSE(sixth->InGraphicLoader);

  // The loaders finish on the owner's queue; the sixth waits for its timer.
  ASSERT_TRUE(ServeUntil(t0 + 50ms, [] { return QVLoaderCount() == 0; }));
  EXPECT_FALSE(sixth->InGraphicLoader);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(LayoutAt(*root, i)->GGraphicCalculated);
    EXPECT_TRUE(LayoutAt(*root, i)->LoadException.empty());
    EXPECT_EQ(LayoutAt(*root, i)->GetUserClassName(), "L" + std::to_string(i));
  }
  ProcessQVLoaderEvents(t0 + 100ms);
  EXPECT_TRUE(sixth->InGraphicLoader);
  EXPECT_FALSE(sixth->QVListItemTimer);
  ASSERT_TRUE(ServeUntil(t0 + 100ms, [&] { return sixth->GGraphicCalculated; }));
  EXPECT_EQ(sixth->GetUserClassName(), "L5");
  EXPECT_EQ(QVLoaderCount(), 0);
}

TEST_F(QuickViewLayoutsTest, AnUnreadableLayoutFileLeavesNoGraphicAndItsErrorsNewestFirst) {
  WriteLayout("kaputt/gut.VLO", "Gut");
  PutFileText(PathOf("kaputt/schlecht.VLO"), "kein Layout");
  TGClass_QVLayoutFolder* root = FTree->AddFolder(PathOf("kaputt"));
  ASSERT_NE(root, nullptr);
  TGClass_QVLayout* bad = FTree->FindLayoutFile(PathOf("kaputt/schlecht.VLO"));
  ASSERT_NE(bad, nullptr);
  EXPECT_TRUE(bad->GraphicNeeded());
  EXPECT_TRUE(bad->GGraphicCalculated);
  EXPECT_EQ(bad->GGraphic, nullptr);
  EXPECT_FALSE(bad->LoadException.empty());
  EXPECT_FALSE(bad->GraphicNeeded());

  // The same file loaded without background loading gives the same text.
  QVBackgroundLoading() = false;
  bad->PrepareQVGraphic();
  EXPECT_EQ(bad->GGraphic, nullptr);
  const std::string direct = bad->LoadException;
  EXPECT_FALSE(direct.empty());
  try {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->LoadFromFileExt(PathOf("kaputt/schlecht.VLO"));
    ADD_FAILURE();
  } catch (const std::exception& error) {
    EXPECT_EQ(direct, ErrorListText(error, true));
  }
}

TEST_F(QuickViewLayoutsTest, OutsideATreeALayoutHasNoObjects) {
  auto layout = TG_Varnik::CreateRoot<TGClass_QVLayout>();
  EXPECT_THROW(layout->VOMObjects(), std::runtime_error);
  EXPECT_EQ(layout->AssignQVVOMObjects(false), "");
  EXPECT_TRUE(layout->ImmediateCalculate());
}

}  // namespace
}  // namespace varnik
