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
#include "core/text/Utf8.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/quickview/FavouredLayouts.h"
#include "drawings/quickview/QuickViewLayouts.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/Bitmap.h"
#include "graphics/document/Graphic.h"
#include "objects/tree/VOMElementar.h"
#include "query/QueryResults.h"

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

  static TGClass_FavouredLayout& AddFavourite(TGClass_FavouredLayouts& AList, std::string_view AFile,
                                             std::string_view AName = "", bool AStart = false) {
    auto& favourite = *static_cast<TGClass_FavouredLayout*>(
        AList.AddClassToCollection(TGClass_FavouredLayout::StaticVarnikClass()));
    favourite.SetFavLayoutFile(AFile);
    favourite.SetFavLayoutName(AName);
    favourite.SetIsStartLayout(AStart);
    return favourite;
  }
  // The objects under the view's root node, in their order.
  static std::vector<TG_Varnik*> Shown(const THeadlessTreeView& AView) {
    std::vector<TG_Varnik*> shown;
    if (AView.RootCount() == 0) return shown;
    for (const auto& node : AView.Root(0)->Children()) shown.push_back(node->Data.Varnik());
    return shown;
  }
  static TG_Varnik* Selected(const THeadlessTreeView& AView) {
    const THeadlessTreeNode* node = AView.SelectedNode();
    return node != nullptr ? node->Data.Varnik() : nullptr;
  }
  std::unique_ptr<TGClass_Graphic> LoadGraphic(const std::string& AFile) const {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->LoadFromFileExt(AFile);
    return graphic;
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

TEST_F(QuickViewLayoutsTest, ASuspendedLoaderWaitsForItsStartAndGivesItsPlaceBackWhenFreedUnstarted) {
  const std::string a = WriteLayout("ruhend/a.VLO", "A");
  ASSERT_NE(FTree->AddFolder(PathOf("ruhend")), nullptr);
  TGClass_QVLayout* leaf = FTree->FindLayoutFile(a);
  ASSERT_NE(leaf, nullptr);
  const TQVLoaderClock t0{};
  {
    const TQVLoader idle(nullptr, "", nullptr, true);
    EXPECT_TRUE(idle.Suspended());
    EXPECT_EQ(QVLoaderCount(), 1);
  }
  EXPECT_EQ(QVLoaderCount(), 0);

  leaf->GGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  leaf->InGraphicLoader = true;
  auto* loader = new TQVLoader(leaf->GGraphic.get(), a, leaf, true);
  EXPECT_EQ(QVLoaderCount(), 1);
  for (int i = 0; i < 20; ++i) {
    ProcessQVLoaderEvents(t0);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(loader->Suspended());
  EXPECT_FALSE(leaf->GGraphicCalculated);
  EXPECT_EQ(leaf->GGraphic->Description(), "");
  // A second start of a running loader is left alone (a second thread would end the process).
  loader->Start();
  loader->Start();
  EXPECT_FALSE(loader->Suspended());
  ASSERT_TRUE(ServeUntil(t0, [&] { return leaf->GGraphicCalculated; }));
  EXPECT_FALSE(leaf->InGraphicLoader);
  EXPECT_TRUE(leaf->LoadException.empty());
  EXPECT_EQ(leaf->GetUserClassName(), "A");
  EXPECT_EQ(QVLoaderCount(), 0);
}

TEST_F(QuickViewLayoutsTest, TheThumbnailIsTheWorkingGraphicsElseTheListLayoutsAndIsRenewedOnRequest) {
  auto layout = TG_Varnik::CreateRoot<TGClass_QVLayout>();
  EXPECT_EQ(layout->ThumbNeeded(), nullptr);
  layout->CreateRealTimeThumb();

  // A wide list layout and a square working graphic tell the thumbnails apart by their shape.
  auto listLayout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  listLayout->SetNewPage(2000, 1000);
  layout->PLLGraphic = listLayout.get();
  const TBitmap* thumb = layout->ThumbNeeded();
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb, listLayout->ThumbBitmap());
  EXPECT_GT(thumb->Width(), thumb->Height());

  layout->GGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->GGraphic->SetNewPage(1000, 1000);
  thumb = layout->ThumbNeeded();
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb, layout->GGraphic->ThumbBitmap());
  EXPECT_EQ(thumb->Width(), thumb->Height());

  // The kept thumbnail stays until a real-time one is asked for.
  layout->GGraphic->SetNewPage(1000, 2000);
  EXPECT_EQ(layout->ThumbNeeded()->Width(), layout->ThumbNeeded()->Height());
  layout->CreateRealTimeThumb();
  thumb = layout->ThumbNeeded();
  EXPECT_LT(thumb->Width(), thumb->Height());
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

TEST_F(QuickViewLayoutsTest, FavouritesReplaceTheRootFoldersAndTheStartLayoutDecidesTheFullScreen) {
  const std::string a = WriteLayout("fav/a.VLO", "A");
  const std::string b = WriteLayout("fav/b.VLO", "B");
  const std::string list = WriteList("liste.VLL");
  ASSERT_NE(FTree->AddFolder(PathOf("fav")), nullptr);
  THeadlessTreeView view;
  FTree->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  auto favourites = TG_Varnik::CreateRoot<TGClass_FavouredLayouts>();
  AddFavourite(*favourites, a);
  AddFavourite(*favourites, PathOf("fav/fehlt.VLO"));
  AddFavourite(*favourites, a);  // listed once
  AddFavourite(*favourites, list, "REPORT:Bericht");
  AddFavourite(*favourites, b, "", true);

  TStringList errors;
  bool fullScreen = true;
  FTree->Config()->AutoFullScreenType = qvft_startlayout;
  FTree->HandleFavouredLayouts(favourites.get(), errors, fullScreen);
  EXPECT_TRUE(FTree->ShowFavouredLayouts);
  EXPECT_EQ(FTree->GetUserClassName(), "Favourite layouts");
  // The missing file is reported and the next favourite still resolved.
  ASSERT_EQ(errors.Count(), 1);
  EXPECT_NE(errors[0].find("fehlt.VLO"), std::string::npos);
  TGClass_QVLayout* layoutA = FTree->FindLayoutFile(a);
  TGClass_QVLayout* layoutB = FTree->FindLayoutFile(b);
  TGClass_QVLayoutFolder* listRoot = FTree->FindARootFolder(qvlft_LayoutList, list);
  ASSERT_NE(listRoot, nullptr);
  TGClass_QVLayoutFolder* report = FolderAt(*listRoot, 0);
  EXPECT_EQ(Shown(view), (std::vector<TG_Varnik*>{layoutA, report, layoutB}));
  EXPECT_EQ(FTree->LastFavouredLayouts, favourites->GetFullIdent());
  EXPECT_EQ(Selected(view), layoutB);
  EXPECT_TRUE(fullScreen);

  // The same list again is not resolved again; the modes decide with the start layout.
  const struct {
    QVLConfigAutoFullScreenType Mode;
    bool ReportStarts;
    bool Expected;
  } modes[] = {{qvft_never, false, false},
               {qvft_ever, false, true},
               {qvft_startportallayout, false, false},
               {qvft_startlayout, true, true}};
  for (const auto& c : modes) {
    favourites->Item(3)->SetIsStartLayout(c.ReportStarts);
    FTree->Config()->AutoFullScreenType = c.Mode;
    FTree->HandleFavouredLayouts(favourites.get(), errors, fullScreen);
    EXPECT_EQ(fullScreen, c.Expected) << c.Mode;
  }
  EXPECT_EQ(errors.Count(), 1);
  // A report starts with its first layout, the folder expanded.
  EXPECT_EQ(Selected(view), LayoutAt(*report, 0));
  EXPECT_TRUE(view.Root(0)->Child(1)->Expanded);

  // Without favourites the root folders come back, the first one selected.
  FTree->HandleFavouredLayouts(nullptr, errors, fullScreen);
  EXPECT_FALSE(FTree->ShowFavouredLayouts);
  EXPECT_TRUE(FTree->LastFavouredLayouts.empty());
  EXPECT_EQ(Shown(view).size(), static_cast<std::size_t>(FTree->LayoutFolders()->Count()));
  EXPECT_EQ(Selected(view), FTree->RootFolder(0));
  EXPECT_FALSE(fullScreen);
  // Only favourites allowed: an empty favourites tree.
  FTree->OnlyFavouredLayoutsAllowed = true;
  FTree->HandleFavouredLayouts(nullptr, errors, fullScreen);
  EXPECT_TRUE(FTree->ShowFavouredLayouts);
  EXPECT_TRUE(Shown(view).empty());
}

TEST_F(QuickViewLayoutsTest, APortalJumpOutsideTheFavouritesStaysUnderTheRootWhileSelected) {
  const std::string a = WriteLayout("sprung/a.VLO", "A");
  const std::string b = WriteLayout("sprung/b.VLO", "B");
  auto favourites = TG_Varnik::CreateRoot<TGClass_FavouredLayouts>();
  AddFavourite(*favourites, a, "", true);
  THeadlessTreeView view;
  FTree->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  TStringList errors;
  bool fullScreen = false;
  FTree->HandleFavouredLayouts(favourites.get(), errors, fullScreen);
  TGClass_QVLayout* layoutA = FTree->FindLayoutFile(a);
  ASSERT_NE(layoutA, nullptr);

  TGClass_QVLayout* target = FTree->PortalLayoutNeeded(*layoutA, b);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->FileName, b);
  ASSERT_EQ(FTree->ActiveJumpLayouts.size(), 1U);
  EXPECT_EQ(FTree->ActiveJumpLayouts[0].Object, target);
  EXPECT_EQ(Shown(view), (std::vector<TG_Varnik*>{layoutA, target}));
  // Neither a second jump nor a jump to a favourite adds a node.
  EXPECT_EQ(FTree->PortalLayoutNeeded(*layoutA, b), target);
  EXPECT_EQ(FTree->PortalLayoutNeeded(*target, a), layoutA);
  EXPECT_EQ(FTree->ActiveJumpLayouts.size(), 1U);
  // Kept across a refresh of the tree.
  FTree->TreeViewUI_RefreshChildNodes(true);
  EXPECT_EQ(Shown(view), (std::vector<TG_Varnik*>{layoutA, target}));

  target->TreeViewUI_SelectNode();
  FTree->RemoveJumpLayouts();
  EXPECT_EQ(FTree->ActiveJumpLayouts.size(), 1U);
  layoutA->TreeViewUI_SelectNode();
  FTree->RemoveJumpLayouts();
  EXPECT_TRUE(FTree->ActiveJumpLayouts.empty());
  EXPECT_EQ(Shown(view), std::vector<TG_Varnik*>{layoutA});
  EXPECT_FALSE(target->TreeViewUI_HasConnection());

  try {
    FTree->PortalLayoutNeeded(*layoutA, PathOf("sprung/fehlt.VLO"));
    ADD_FAILURE();
  } catch (const EVarnikError& error) {
    EXPECT_EQ(std::string(error.what()), "The file " + PathOf("sprung/fehlt.VLO") +
                                             " could not be opened.\r\nTest, whether the folder that contains the "
                                             "layout is included in the configured folders with available layouts.");
  }
  // Without favourites a jump stays in the source's folder and the root gets nothing.
  FTree->HandleFavouredLayouts(nullptr, errors, fullScreen);
  EXPECT_EQ(FTree->PortalLayoutNeeded(*layoutA, b), target);
  EXPECT_TRUE(FTree->ActiveJumpLayouts.empty());
}

TEST_F(QuickViewLayoutsTest, ARefreshedRunTimeFolderShowsNewFilesAndForgetsTheFreedOnes) {
  const std::string a = WriteLayout("lauf/a.VLO", "A");
  ASSERT_NE(FTree->AddRunTimeFolder(qvlft_folder, PathOf("lauf")), nullptr);
  auto favourites = TG_Varnik::CreateRoot<TGClass_FavouredLayouts>();
  AddFavourite(*favourites, a);
  THeadlessTreeView view;
  FTree->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  TStringList errors;
  bool fullScreen = false;
  FTree->HandleFavouredLayouts(favourites.get(), errors, fullScreen);
  ASSERT_EQ(FTree->ActiveFavouredLayouts.size(), 1U);
  FTree->Config()->LastLayoutObject = FTree->FindLayoutFile(a);

  WriteLayout("lauf/b.VLO", "B");
  TGClass_QVLayoutFolder* folder = FTree->RefreshRunTimeFolder(qvlft_folder, PathOf("lauf"));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(FTree->LayoutFolders()->Count(), 1);
  EXPECT_EQ(Names(*folder), (std::vector<std::string>{"a", "b"}));
  // Nothing points into the freed folder any more.
  EXPECT_TRUE(FTree->ActiveFavouredLayouts.empty());
  EXPECT_TRUE(Shown(view).empty());
  EXPECT_EQ(FTree->Config()->LastLayoutObject, nullptr);

  const std::string list = WriteList("liste.VLL");
  ASSERT_NE(FTree->AddRunTimeFolder(qvlft_LayoutList, list), nullptr);
  ASSERT_NE(FTree->RefreshRunTimeFolder(qvlft_LayoutList, list), nullptr);
  EXPECT_EQ(FTree->LayoutLists()->Count(), 1);
  EXPECT_EQ(FTree->LayoutFolders()->Count(), 2);
}

TEST_F(QuickViewLayoutsTest, AChangedLayoutFileRefreshesItsLeafUnlessALoaderHoldsIt) {
  const std::string a = WriteLayout("neu/a.VLO", "A");
  const std::string b = WriteLayout("neu/b.VLO", "B");
  ASSERT_NE(FTree->AddFolder(PathOf("neu")), nullptr);
  auto changed = TG_Varnik::CreateRoot<TGClass_Graphic>();
  changed->SetDescription("Geändert");
  TGClass_QVLayout* leafA = FTree->FindLayoutFile(a);
  FTree->CheckRefreshLayoutFile(a, *changed);
  ASSERT_NE(leafA->GGraphic, nullptr);
  EXPECT_NE(leafA->GGraphic.get(), changed.get());
  EXPECT_TRUE(leafA->GGraphicCalculated);
  EXPECT_EQ(leafA->GetUserClassName(), "Geändert");

  // The loader's graphic is not replaced under it; the file it reads is the saved one.
  const TQVLoaderClock t0{};
  TGClass_QVLayout* leafB = FTree->FindLayoutFile(b);
  ASSERT_EQ(leafB->ExecuteGraphicLoader(nullptr), 2);
  const TGClass_Graphic* loading = leafB->GGraphic.get();
  FTree->CheckRefreshLayoutFile(b, *changed);
  EXPECT_EQ(leafB->GGraphic.get(), loading);
  ASSERT_TRUE(ServeUntil(t0, [&] { return leafB->GGraphicCalculated; }));
  EXPECT_EQ(leafB->GetUserClassName(), "B");
  FTree->CheckRefreshLayoutFile(PathOf("neu/fehlt.VLO"), *changed);
}

TEST_F(QuickViewLayoutsTest, ObjectsComeFromAnObjectManagerNodeOnly) {
  auto node = TG_Varnik::CreateRoot<TVOM_Elementar>();
  auto other = TG_Varnik::CreateRoot<TGClass_Graphic>();
  FTree->VOMObjects()->Objects()->AddLocationObject("PRJ001", 1, "B1");
  FTree->QVLayoutsHandleDataFromVOMObject(node.get(), false);
  EXPECT_EQ(FTree->VOMNode, node.get());
  EXPECT_EQ(FTree->VOMObjects()->Objects()->ObjectCount(), 0);
  FTree->VOMObjects()->Objects()->AddLocationObject("PRJ001", 1, "B1");
  FTree->QVLayoutsHandleDataFromVOMObject(other.get(), true);
  EXPECT_EQ(FTree->VOMNode, nullptr);
  EXPECT_EQ(FTree->VOMObjects()->Objects()->ObjectCount(), 0);
}

TEST_F(QuickViewLayoutsTest, SavingAFileLayoutWritesTheFileAndRefreshesTheLeaf) {
  const std::string a = WriteLayout("speichern/a.VLO", "A");
  QVBackgroundLoading() = false;
  TGClass_QVLayoutFolder* root = FTree->AddFolder(PathOf("speichern"));
  ASSERT_NE(root, nullptr);
  TGClass_QVLayout* leaf = LayoutAt(*root, 0);
  std::unique_ptr<TGClass_Graphic> source = leaf->GGraphic->GetCopyOfGraphic(true, false);
  source->SetDescription("A2");
  source->SetIsQuickLayout(true);
  source->IsBadGraph = true;
  source->IsBadQVCGraph = true;
  leaf->SaveQVWork(*source, true);
  EXPECT_EQ(LoadGraphic(a)->Description(), "A2");
  EXPECT_TRUE(source->IsLayout());
  EXPECT_FALSE(source->IsQuickLayout());
  EXPECT_FALSE(source->IsBadGraph);
  EXPECT_FALSE(source->IsBadQVCGraph);
  ASSERT_NE(leaf->GGraphic, nullptr);
  EXPECT_NE(leaf->GGraphic.get(), source.get());
  EXPECT_TRUE(leaf->GGraphic->IsQuickLayout());
  EXPECT_EQ(leaf->GetUserClassName(), "A2");

  // Saved as: only inside the folder, under a plain file name, remembered as the last layout.
  EXPECT_FALSE(leaf->HasSaveAsNewName("../Neu"));
  TGClass_QVLayout* added = leaf->SaveQVWorkAs(*source, "../Neu");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(std::filesystem::path(added->FileName).parent_path(), std::filesystem::path(a).parent_path());
  EXPECT_TRUE(FileExists(added->FileName));
  EXPECT_EQ(LoadGraphic(added->FileName)->Description(), "../Neu");
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"../Neu", "A2"}));
  EXPECT_TRUE(leaf->HasSaveAsNewName("../neu"));
  EXPECT_EQ(FTree->Config()->LastLayoutObject, added);
  EXPECT_EQ(FTree->Config()->LastLayout, added->FileName);
  // Outside a folder there is nowhere to save as.
  auto loose = TG_Varnik::CreateRoot<TGClass_QVLayout>();
  EXPECT_EQ(loose->SaveQVWorkAs(*source, "X"), nullptr);
}

TEST_F(QuickViewLayoutsTest, SavingAListLayoutWritesTheListAndRefreshesEveryLeafOfIt) {
  const std::string file = WriteList("liste.VLL");
  TGClass_QVLayoutFolder* root = FTree->AddLayoutList(file, true);
  ASSERT_NE(root, nullptr);
  FTree->PrepareAllLayouts();
  TGClass_QVLayout* inReport = LayoutAt(*FolderAt(*root, 0), 0);
  TGClass_QVLayout* inAll = LayoutAt(*FolderAt(*root, 1), 0);  // "Erste", ID 2
  ASSERT_EQ(inAll->LayoutListID, inReport->LayoutListID);
  struct TGlobalTreeGuard {
    ~TGlobalTreeGuard() { GlobalQVLayouts().reset(); }
  } guard;
  GlobalQVLayouts() = std::move(FTree);
  TGClass_QVLayouts& tree = *GlobalQVLayouts();

  std::unique_ptr<TGClass_Graphic> source = inReport->GGraphic->GetCopyOfGraphic(true, false);
  source->SetDescription("Erste neu");
  inReport->SaveQVWork(*source, true);
  auto reread = LoadLayoutListFile(file);
  EXPECT_EQ(reread->GetLayoutByLListID(2, false)->Description(), "Erste neu");
  EXPECT_EQ(inReport->GetUserClassName(), "Erste neu");
  EXPECT_EQ(inAll->GetUserClassName(), "Erste neu");
  EXPECT_EQ(inAll->GGraphic->ParentVarnik, inAll->FParentGLL);

  TGClass_QVLayout* added = inReport->SaveQVWorkAs(*source, "Dritte");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->ParentFolder(), FolderAt(*root, 1));
  EXPECT_EQ(added->LayoutListID, 3);
  EXPECT_EQ(added->GGraphic->LListID(), 3);
  EXPECT_EQ(LoadLayoutListFile(file)->LayoutCount(), 3);
  EXPECT_EQ(Names(*FolderAt(*root, 1)), (std::vector<std::string>{"Dritte", "Erste neu", "Zweite"}));
  EXPECT_EQ(tree.Config()->LastLayoutList, file);
  EXPECT_EQ(tree.Config()->LastLayoutParent, "");
  EXPECT_EQ(tree.Config()->LastLayout, "Dritte");

  inReport->LayoutListID = 77;
  try {
    inReport->SaveQVWork(*source, false);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "IERR:LayoutListID");
  }
}

TEST_F(QuickViewLayoutsTest, TheObjectsAnswerLosesItsMarkAndKeeps255Characters) {
  WriteLayout("antwort/a.VLO", "A");
  TGClass_QVLayoutFolder* root = FTree->AddFolder(PathOf("antwort"));
  ASSERT_NE(root, nullptr);
  TGClass_QVLayout* leaf = LayoutAt(*root, 0);
  leaf->ObjectStartIndex = 3;
  std::string long300;
  for (int i = 0; i < 300; ++i) long300 += "ä";
  const struct {
    std::string Description;
    std::string Expected;
  } cases[] = {{"#" + long300, CharSubstr(long300, 0, 255)}, {"#ab", "ab"}, {"#", ""}};
  for (const auto& c : cases) {
    // A multi-object frame answers with the graphic's description.
    leaf->GGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    leaf->GGraphic->SetNewPage(1000, 1000);
    TGClass_GraphicObjects* objects = leaf->GGraphic->GraphicObjects();
    objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
    leaf->GGraphic->SetDescription(c.Description);
    EXPECT_EQ(leaf->AssignQVVOMObjects(false), c.Expected) << c.Description.size();
  }
  EXPECT_EQ(FTree->Config()->LastObjectStartIndex, 3);
}

}  // namespace
}  // namespace varnik
