// Layout lists and layout collections: their files and versions, the ID repair after a load,
// names, deletions, the export as a collection, references confined to their roots, the
// working copies of a collection, and the list's pictures as layout-list pictures.
#include "drawings/layouts/LayoutLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {
namespace {

using TIDs = std::vector<std::uint32_t>;

class LayoutListsTest : public TDrawingTest {
 protected:
  LayoutListsTest() : TDrawingTest("layout-lists") {}

  // Keeps the English messages in place as long as the fixture lives. Tests that compare texts
  // such as "Layout list" or "Invalid: ..." depend on it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  // The default page is A4 upright in tenths of a millimetre. The layout has no list ID yet; that
  // is given by AddLayout or set by the test.
  static std::unique_ptr<TGClass_Graphic> NewLayout(std::string_view name, std::int32_t width = 2100,
                                                    std::int32_t height = 2970) {
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetDescription(name);
    layout->GraphicPage()->PageParams()->SetPageSizeX(width);
    layout->GraphicPage()->PageParams()->SetPageSizeY(height);
    return layout;
  }

  // A list whose layouts keep the given IDs (AddLayout would give new ones).
  static std::unique_ptr<TGClass_LayoutList> ListWithIDs(const std::vector<std::uint16_t>& ids) {
    auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto layout = NewLayout("L" + std::to_string(i + 1));
      layout->SetLListID(ids[i]);
      // The position is the current count, so layouts are appended in the order of ids. The IDs go
      // in unchecked, which lets a test build lists with 0 or duplicate IDs.
      list->AtInsertLayout(list->LayoutCount(), std::move(layout));
    }
    return list;
  }

  static std::vector<std::uint16_t> IDsOf(const TGClass_LayoutList& list) {
    std::vector<std::uint16_t> ids;
    for (std::int32_t i = 0; i < list.LayoutCount(); ++i) ids.push_back(list.LayoutAt(i)->LListID());
    return ids;
  }

  std::string PathOf(const std::string& name) const { return (Folder() / name).string(); }

  void SaveLayout(const std::string& file, std::string_view name) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    auto layout = NewLayout(name);
    // Marks the graphic as a layout before it is written, as the references in the tests below are
    // to load it from this file.
    layout->SetIsLayout(true);
    layout->SaveVarnikClassToFile(file);
  }

  static void PutBytes(const std::string& file, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Binary mode keeps the bytes exactly as given on every platform. The temporary stream closes
    // at the end of the statement, so the file is complete when a test loads it next.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // A collection file with one reference per (relative name, ID) and the given reports.
  void SaveCollection(const std::string& file, const std::vector<std::pair<std::string, std::uint16_t>>& references,
                      const std::vector<std::pair<std::string, TIDs>>& reports = {}) {
    auto collection = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
    for (const auto& [name, id] : references) {
      auto* reference = static_cast<TGClass_LayoutReference*>(
          collection->GetLayoutReferences()->AddClassToCollection(TGClass_LayoutReference::StaticVarnikClass()));
      // The name is stored as given, also when it is absolute or leads out of the folder; the
      // tests rely on that to write such references.
      reference->SetRelativeFileName(name);
      // Adding the reference has already given it a free ID, so the wanted one has to be set
      // afterwards.
      reference->SetID(id);
    }
    for (const auto& [name, ids] : reports) collection->GetLayoutReports()->AddReport(name, ids);
    collection->SaveVarnikClassToFile(file);
  }

  static std::uint16_t ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const EVarnikError& error) {
      // Turns the error number into a value that can be compared. 0 means that nothing was thrown;
      // an exception of another type is not caught here and fails the test.
      return error.GDError();
    }
    return 0;
  }
};

TEST_F(LayoutListsTest, AListRoundTripsThroughItsFile) {
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  EXPECT_EQ(list->AddLayout(NewLayout("Cover")), 1);
  EXPECT_EQ(list->AddLayout(NewLayout("Log")), 2);
  // Adding layouts sets this flag and saving clears it again. A freshly loaded list starts with it
  // cleared, as the last check shows.
  EXPECT_TRUE(list->BadLayoutList);
  list->GetLayoutListPictures()->AddPicture("Logo");
  list->GetLayoutGroups()->AddGroup("Logs", {2});
  list->GetReports()->AddReport("All", {2, 1});
  const std::string file = PathOf("lists.VLL");
  list->SaveToFileExt(file);
  EXPECT_FALSE(list->BadLayoutList);
  // The list takes its name from the file it was saved to, without folder and extension.
  EXPECT_EQ(list->GetUserClassName(), "lists");

  auto loaded = LoadLayoutListFile(file);
  ASSERT_EQ(loaded->LayoutCount(), 2);
  EXPECT_EQ(loaded->LayoutAt(0)->Description(), "Cover");
  // The test does not set this flag on its layouts, so it has to come from the list.
  EXPECT_TRUE(loaded->LayoutAt(1)->IsLayout());
  EXPECT_EQ(IDsOf(*loaded), (std::vector<std::uint16_t>{1, 2}));
  // The report is found although it was added as "All", and its IDs keep their order, 2 before 1,
  // which is not the order of the layouts.
  EXPECT_EQ(loaded->GetReports()->GetReportByName("all")->IDs(), (TIDs{2, 1}));
  EXPECT_EQ(loaded->GetLayoutGroups()->GroupAt(0)->IDs(), (TIDs{2}));
  std::vector<std::string> images;
  loaded->GetImageNames(images);
  EXPECT_EQ(images, (std::vector<std::string>{"Logo"}));
  EXPECT_EQ(loaded->GetClassFileName(), file);
  EXPECT_FALSE(loaded->BadLayoutList);
}

// Header: "Varnik20-LAYLST" whose minor byte picks the reader, refused above 0.18; the
// collection's own identifier is not a list's.
TEST_F(LayoutListsTest, TheHeaderAndTheVersionChooseTheReader) {
  auto list = ListWithIDs({1});
  TVarnikStream stream;
  list->SaveVarnikClassToStream(stream);
  const std::string current(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  // Offset of the minor version: four bytes before the identifier, its 15 characters and one more
  // byte, so 4 + 15 + 1 = 20.
  const std::size_t minorAt = 4 + std::string("Varnik20-LAYLST").size() + 1;
  // Guards the offset. If the header or the current version changes, the test stops here instead
  // of patching some other byte below.
  ASSERT_EQ(current[minorAt], 18);

  struct TCase {
    std::uint8_t Minor;
    std::uint16_t Error;  // 0: loads
  };
  // 3208: the version-2 object's class is not registered until the legacy library is there.
  for (const TCase& c : {TCase{18, 0}, TCase{17, 0}, TCase{19, 1627}, TCase{15, 3208}, TCase{3, 3208}}) {
    SCOPED_TRACE(static_cast<int>(c.Minor));
    // Every case patches a fresh copy, so the files differ from the current one in the version
    // byte alone.
    std::string bytes = current;
    bytes[minorAt] = static_cast<char>(c.Minor);
    const std::string file = PathOf("v" + std::to_string(c.Minor) + ".VLL");
    PutBytes(file, bytes);
    // Version 17 reads the same bytes as 18 without an error. 19 is refused by its number, whereas
    // 15 and 3 get as far as choosing the reader for old files and fail there.
    EXPECT_EQ(ErrorOf([&] { LoadLayoutListFile(file); }), c.Error);
  }

  const std::string collectionFile = PathOf("c.VLC");
  SaveCollection(collectionFile, {});
  // The loaders refuse each other's files. The last check loads this same file as a collection, so
  // the refusal here is not due to a damaged file.
  EXPECT_THROW(LoadLayoutListFile(collectionFile), EVarnikError);
  const std::string listFile = PathOf("l.VLL");
  list->SaveToFileExt(listFile);
  EXPECT_THROW(LoadLayoutCollectionFile(listFile), EVarnikError);
  EXPECT_NO_THROW(LoadLayoutCollectionFile(collectionFile));
}

// IDs 0, 3, 3 become 1, 3, 2 (a free ID counts the later layouts); a report's unknown IDs go.
TEST_F(LayoutListsTest, FirstCalculationRepairsTheIDsAndDropsUnknownOnes) {
  // Layout 1 has no ID and gets 1, the smallest that no layout uses. The first 3 is kept and the
  // second one, a duplicate, gets 2.
  auto list = ListWithIDs({0, 3, 3});
  list->GetReports()->AddReport("R", {3, 7, 3});
  // ID 1 does not exist when the list is saved; it is what the layout with ID 0 receives. It
  // survives the load only if the IDs are repaired before the groups are checked against them.
  list->GetLayoutGroups()->AddGroup("G", {7, 1});
  const std::string file = PathOf("ids.VLL");
  list->SaveVarnikClassToFile(file);
  auto loaded = LoadLayoutListFile(file);
  EXPECT_EQ(IDsOf(*loaded), (std::vector<std::uint16_t>{1, 3, 2}));
  // The unknown 7 is dropped but the repeated 3 stays, since a report may show a layout more than
  // once.
  EXPECT_EQ(loaded->GetReports()->ReportAt(0)->IDs(), (TIDs{3, 3}));
  EXPECT_EQ(loaded->GetLayoutGroups()->GroupAt(0)->IDs(), (TIDs{1}));
}

TEST_F(LayoutListsTest, FreeIDsNamesAndFirstLayouts) {
  // A free ID is the smallest unused number from 1 on, not the highest plus one: 1, 2, 4 gives 3
  // and a single 2 gives 1.
  struct TCase {
    std::vector<std::uint16_t> IDs;
    std::uint16_t Free;
  };
  for (const TCase& c : {TCase{{}, 1}, TCase{{1, 2, 4}, 3}, TCase{{2}, 1}, TCase{{1, 2, 3}, 4}})
    EXPECT_EQ(ListWithIDs(c.IDs)->GetFreeLListID(), c.Free);

  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  list->AddLayout(NewLayout("ABC"));
  list->AddLayout(NewLayout(""));
  list->GetReports()->AddReport("ABC", {2, 1});
  list->GetReports()->AddReport("Empty", {});
  // Layout names are compared with case, report names without. An empty name finds nothing, even
  // though the second layout's name is empty.
  EXPECT_EQ(list->GetLListIDByName("abc"), -1);
  EXPECT_EQ(list->GetLListIDByName("ABC"), 1);
  EXPECT_EQ(list->GetLListIDByName(""), -1);
  EXPECT_EQ(list->GetReports()->GetReportIdxByName("abc"), 0);
  EXPECT_EQ(list->GetReports()->GetReportByName("nope"), nullptr);
  // The result is the ID of the report's first layout and not a position in the list: the report
  // starts with ID 2, which is the layout at index 1. An empty report and an index past the last
  // report both give -1.
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(0), 2);
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(1), -1);
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(2), -1);
  EXPECT_EQ(list->GetFirstLayoutOfReport(*list->GetReports()->ReportAt(0)), list->LayoutAt(1));
  EXPECT_EQ(list->GetLayoutByLListID(9, false), nullptr);
  // With true as the second argument an unknown ID falls back to the first layout; with false it
  // gives nullptr.
  EXPECT_EQ(list->GetLayoutByLListID(9, true), list->LayoutAt(0));
  EXPECT_TRUE(list->HasLayoutInLayoutList("ABC"));
  EXPECT_FALSE(list->HasLayoutInLayoutList("abc"));
  EXPECT_EQ(list->PORTAL_ProduceReport(), "Unsupported function. Please use a layout collection (*.vlc)");
}

TEST_F(LayoutListsTest, DeletingALayoutRemovesTheFirstOccurrenceOfItsID) {
  auto list = ListWithIDs({1, 2});
  list->GetReports()->AddReport("R", {2, 1, 2});
  list->GetLayoutGroups()->AddGroup("G", {2, 2});
  // An unknown ID is ignored: no layout goes and the reports stay as they are.
  list->DeleteLayout(7);
  EXPECT_EQ(list->LayoutCount(), 2);
  EXPECT_EQ(list->GetReports()->ReportAt(0)->IDs(), (TIDs{2, 1, 2}));
  list->DeleteLayout(2);
  EXPECT_EQ(IDsOf(*list), (std::vector<std::uint16_t>{1}));
  // One deletion takes out one occurrence per report, so 2, 1, 2 becomes 1, 2. Code that walks a
  // report must therefore expect IDs without a layout.
  EXPECT_EQ(list->GetReports()->ReportAt(0)->IDs(), (TIDs{1, 2}));
  EXPECT_EQ(list->GetLayoutGroups()->GroupAt(0)->IDs(), (TIDs{2}));
}

TEST_F(LayoutListsTest, EqualReportPageSizes) {
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  list->AddLayout(NewLayout("A4", 2100, 2970));
  list->AddLayout(NewLayout("A4 too", 2100, 2970));
  list->AddLayout(NewLayout("A3", 2970, 4200));
  list->AddLayout(NewLayout("A4 wide", 2100, 2000));
  struct TCase {
    TIDs IDs;
    bool Equal;
  };
  // IDs without a layout are skipped: 1, 9, 2 compares layouts 1 and 2, and 9, 3 has just one page
  // to look at. Width and height both count, as layout 4 shares the width 2100 but is 2000 high.
  // The difference is found in the last place, too.
  for (const TCase& c : {TCase{{1, 2}, true}, TCase{{1, 9, 2}, true}, TCase{{9, 3}, true}, TCase{{1, 3}, false},
                         TCase{{2, 1, 4}, false}, TCase{{3}, true}}) {
    // Clears the report of the case before, so the list holds one report at a time. The new one
    // belongs to the list; the pointer is used for this comparison only.
    list->GetReports()->FreeAll();
    EXPECT_EQ(list->EqualReportPageSizes(*list->GetReports()->AddReport("R", c.IDs)), c.Equal)
        << testing::PrintToString(c.IDs);
  }
}

// The export writes each layout into the collection's sub-folder and keeps the reports; a
// second export into the same folder is refused, and so are duplicate names.
TEST_F(LayoutListsTest, SaveTOVLRWritesTheLayoutsBesideTheCollection) {
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  // The slash cannot stand in a file name and becomes "_", hence a_b.VLO. The IDs 4 and 2 are
  // neither ascending nor without gaps, which shows that the export keeps them instead of
  // numbering anew.
  list->AtInsertLayout(0, NewLayout("a/b"));
  list->LayoutAt(0)->SetLListID(4);
  list->AtInsertLayout(1, NewLayout("Cover"));
  list->LayoutAt(1)->SetLListID(2);
  list->GetReports()->AddReport("Logs", {4, 2, 4});
  // The name is cut at its first dot, so both the sub-folder and the display name are "report" and
  // not "report.old".
  const std::string file = PathOf("report.old.VLC");
  list->SaveTOVLR(file);
  EXPECT_TRUE(FileExists(PathOf("report/a_b.VLO")));
  EXPECT_TRUE(FileExists(PathOf("report/Cover.VLO")));

  auto collection = LoadLayoutCollectionFile(file);
  EXPECT_EQ(collection->GetDisplayname(), "report");
  EXPECT_EQ(collection->GetUserClassName(), "report");
  const TGClass_LayoutReferences* references = collection->GetLayoutReferences();
  ASSERT_EQ(references->Count(), 2);
  EXPECT_EQ(references->ReferenceAt(0)->ID(), 4);
  // The reference holds a path relative to the collection, so the collection and its sub-folder
  // can be moved together.
  EXPECT_NE(references->ReferenceAt(0)->RelativeFileName().front(), '/');
  EXPECT_EQ(references->ReferenceAt(1)->GetUserClassName(), "Cover");
  EXPECT_EQ(collection->GetLayoutReports()->GetReportByName("logs")->IDs(), (TIDs{4, 2, 4}));

  const auto before = Names();
  // report.VLC is a new file name but leads to the same sub-folder "report", which already exists.
  // The refusal comes before anything is written, as the unchanged folder listing shows.
  EXPECT_EQ(ErrorOf([&] { list->SaveTOVLR(PathOf("report.VLC")); }), 10059);
  EXPECT_EQ(Names(), before);

  // "A/B" and "a/b" would give file names that differ in case alone, and these count as
  // duplicates.
  list->LayoutAt(1)->SetDescription("A/B");
  EXPECT_EQ(ErrorOf([&] { list->SaveTOVLR(PathOf("twice.VLC")); }), 5646);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("twice")));
  // The duplicates are found after the sub-folder is made but before the first layout is written,
  // so an empty folder remains and no collection file.
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("twice")));
  EXPECT_FALSE(FileExists(PathOf("twice.VLC")));

  // A plain file stands where the export needs a folder, so the folder cannot be created.
  PutBytes(PathOf("blocked"), "a file, not a folder");
  EXPECT_EQ(ErrorOf([&] { list->SaveTOVLR(PathOf("blocked/inner.VLC")); }), 2759);
}

// References load their layouts during the collection's load: a missing file shows "Invalid",
// one that cannot be read fails the load, and one outside the collection's folder and the
// configured layout folders is never opened.
TEST_F(LayoutListsTest, ReferencesLoadOnlyConfinedExistingLayouts) {
  SaveLayout(PathOf("site/Cover.VLO"), "Cover");
  // Broken.VLO and Secret.VLO hold text that is no layout, so opening either makes a load fail.
  // That turns "was not opened" into something the tests can observe.
  PutBytes(PathOf("site/Broken.VLO"), "not a layout");
  PutBytes(PathOf("outside/Secret.VLO"), "not a layout either");
  SaveLayout(PathOf("shared/Shared.VLO"), "Shared");

  const std::string good = PathOf("site/good.VLC");
  // One reference for each way to name a file: beside the collection, missing, outside by "..",
  // outside by an absolute path, and a readable layout in a folder that is not a root yet.
  SaveCollection(good, {{"Cover.VLO", 1}, {"Missing.VLO", 2}, {"../outside/Secret.VLO", 3},
                        {PathOf("outside/Secret.VLO"), 4}, {"../shared/Shared.VLO", 5}});
  auto collection = LoadLayoutCollectionFile(good);
  const TGClass_LayoutReferences* references = collection->GetLayoutReferences();
  ASSERT_EQ(references->Count(), 5);
  EXPECT_EQ(references->ReferenceAt(0)->GetUserClassName(), "Cover");
  // A missing file does not fail the load. The reference stays in the list and shows the full path
  // it was looked for at.
  EXPECT_EQ(references->ReferenceAt(1)->GetUserClassName(), "Invalid: " + PathOf("site/Missing.VLO"));
  // Opened, the unreadable file would have failed the load.
  EXPECT_EQ(references->ReferenceAt(2)->GetUserClassName(), "Invalid: " + PathOf("outside/Secret.VLO"));
  EXPECT_EQ(references->ReferenceAt(3)->ReferencedLayout(), nullptr);
  // Shared.VLO exists and can be read, so what keeps it out here is its folder. The same reference
  // loads below, once that folder is configured.
  EXPECT_EQ(references->ReferenceAt(4)->ReferencedLayout(), nullptr);
  EXPECT_NE(references->ReferenceAt(0)->GetImageIndex(), references->ReferenceAt(1)->GetImageIndex());

  // A configured layout folder is a root as well.
  PutFileText(Folder() / "Daten" / "VARNIK.INI", "[LayoutFolders]\nFolder1=" + PathOf("shared") + "\n");
  StartVarnikConfig((Folder() / "Daten").string());
  ASSERT_EQ(VarnikConfig()->SystemLayoutFolders().Count(), 1);
  // The folders are looked up while the collection loads, so the configuration has to be running
  // at this point. The loaded layouts stay usable after it is stopped.
  auto configured = LoadLayoutCollectionFile(good);
  StopVarnikConfig();
  EXPECT_EQ(configured->GetLayoutReferences()->ReferenceAt(4)->GetUserClassName(), "Shared");
  // A configured folder opens that folder alone; the reference to the other outside folder is
  // still refused.
  EXPECT_EQ(configured->GetLayoutReferences()->ReferenceAt(2)->ReferencedLayout(), nullptr);

  const std::string broken = PathOf("site/broken.VLC");
  // Broken.VLO lies inside the root and exists, so it is opened, and its content fails the whole
  // collection, unlike a missing file.
  SaveCollection(broken, {{"Cover.VLO", 1}, {"Broken.VLO", 2}});
  EXPECT_THROW(LoadLayoutCollectionFile(broken), EVarnikError);
}

TEST_F(LayoutListsTest, RuntimeLayoutsFollowTheReferencesByAscendingID) {
  SaveLayout(PathOf("c/Five.VLO"), "Five");
  const std::string file = PathOf("c/runtime.VLC");
  // ID 5 stands before ID 2 and the file for 2 does not exist. By ascending ID the runtime layouts
  // are then an empty graphic for 2 at index 0 and "Five" at index 1.
  SaveCollection(file, {{"Five.VLO", 5}, {"Gone.VLO", 2}}, {{"R", {5, 2, 5}}});
  auto collection = LoadLayoutCollectionFile(file);
  collection->PrepareRuntimeLayouts();
  const TGClass_LayoutCollection* runtime = collection->RuntimeLayouts();
  ASSERT_EQ(runtime->Count(), 2);
  EXPECT_EQ(runtime->LayoutAt(0)->Description(), "");
  EXPECT_EQ(runtime->LayoutAt(1)->Description(), "Five");
  EXPECT_NE(runtime->LayoutAt(1), collection->GetLayoutReferences()->ReferenceAt(1)->ReferencedLayout());
  // Copies of the listed IDs only; the others hold an empty graphic.
  for (const auto& [ids, description] : {std::pair{TIDs{2}, ""}, std::pair{TIDs{7, 5}, "Five"}}) {
    collection->PrepareRuntimeLayouts(ids);
    // The count stays at one entry per reference whatever IDs are asked for, so indexes keep their
    // meaning. With only 2 listed, index 1 is empty although its file exists; in 7, 5 the unknown
    // 7 is ignored.
    ASSERT_EQ(collection->RuntimeLayouts()->Count(), 2);
    EXPECT_EQ(collection->RuntimeLayouts()->LayoutAt(0)->Description(), "");
    EXPECT_EQ(collection->RuntimeLayouts()->LayoutAt(1)->Description(), description) << ::testing::PrintToString(ids);
  }
  // Index 0 belongs to the missing file. Indexes before the first and after the last entry answer
  // false as well, so a caller may ask without checking the range.
  struct TCase {
    std::int32_t Index;
    bool Valid;
  };
  for (const TCase& c : {TCase{-1, false}, TCase{0, false}, TCase{1, true}, TCase{2, false}})
    EXPECT_EQ(collection->GetIsValidLayout(c.Index), c.Valid) << c.Index;
  // A repeated ID yields its layout once: 5, 2, 5 gives two entries.
  EXPECT_EQ(collection->LayoutsOfIDs({5, 2, 5}).size(), 2u);

  // A deleted reference takes the first occurrence of its ID out of every report.
  TGClass_LayoutReferences* references = collection->GetLayoutReferences();
  bool handled = false;
  // Calls the hook that runs before a deletion directly. The report 5, 2, 5 loses its first 5 and
  // keeps the second.
  references->BeforeDeleteCollectionItem(references->ReferenceByID(5), handled);
  EXPECT_EQ(collection->GetLayoutReports()->ReportAt(0)->IDs(), (TIDs{2, 5}));

  // A new reference takes the smallest free ID.
  auto* added = references->AddClassToCollection(TGClass_LayoutReference::StaticVarnikClass());
  EXPECT_EQ(static_cast<TGClass_LayoutReference*>(added)->ID(), 1);
  EXPECT_FALSE(references->ImportCollectionClass());
}

TEST_F(LayoutListsTest, Displaynames) {
  struct TCase {
    std::string File;
    std::string Displayname;
  };
  // The name runs to the first dot. A file name without any dot gives an empty display name, and a
  // backslash separates folders just as a slash does.
  for (const TCase& c : {TCase{"/x/report.old.VLC", "report"}, TCase{"/x/report", ""}, TCase{"C:\\x\\a.VLC", "a"}}) {
    auto collection = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
    collection->SetClassFileName(c.File);
    EXPECT_EQ(collection->GetDisplayname(), c.Displayname) << c.File;
  }
  auto unnamed = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
  // Without a file name there is nothing to derive a name from, so the general text is shown.
  EXPECT_EQ(unnamed->GetUserClassName(), "Layout list");
  EXPECT_FALSE(unnamed->GetWasLoaded());
}

// A picture element of a layout in the list finds the list's picture by name; an entry of the
// list that itself names a list picture has no element above it and draws nothing.
TEST_F(LayoutListsTest, LayoutListPicturesAnswerFromTheList) {
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  TGClass_LayoutListPicture* entry = list->GetLayoutListPictures()->AddPicture("Core photo");
  EXPECT_EQ(list->LayoutListPictureByName("CORE PHOTO"), entry->Picture());
  EXPECT_EQ(list->LayoutListPictureByName(""), nullptr);
  list->AddLayout(NewLayout("With picture"));
  // The list has taken over the layout, so it is fetched from there; the pointer is valid as long
  // as the list holds it.
  TGClass_Graphic* layout = list->LayoutAt(0);
  auto* element = static_cast<TGClass_DrawPicture*>(
      layout->GraphicObjects()->AddClassToCollection(TGClass_DrawPicture::StaticVarnikClass()));
  ASSERT_NE(element, nullptr);
  // The element itself stores no picture. It reaches the list through the layout it belongs to,
  // which is why the layout has to be in the list first.
  EXPECT_EQ(element->GetLayoutListPictureByName("Core photo"), entry->Picture());

  struct TCase {
    std::string Name;
    std::int32_t Problem;
  };
  // The known name comes first and leaves no problem. The second case uses the same element with a
  // name the list does not have and gets the message number for it.
  for (const TCase& c : {TCase{"Core photo", 0}, TCase{"Logo", 2953}}) {
    element->DataSource()->SetPictureType(gpt_Layoutlist);
    element->DataSource()->SetDataSourceName(c.Name);
    element->PreparePictureElement();
    EXPECT_EQ(element->GraphicADCs->ActProblemMsgID, c.Problem) << c.Name;
  }

  // The entry now names itself, so following the name would lead back to the same picture without
  // end. Drawing has to return false instead.
  entry->Picture()->PictureDataSource()->SetPictureType(gpt_Layoutlist);
  entry->Picture()->PictureDataSource()->SetDataSourceName("Core photo");
  TWO_System world = TWO_System::CreatePage(2100, 2970);
  TRecordingContext dc{1000, 1000};
  const TGL_DrawOptions options;
  EXPECT_FALSE(entry->Picture()->WorldDrawDC(world, dc, options, TRect32{0, 0, 100, 100}));
}

// A copy that leaves the list embeds the list pictures its picture elements name.
TEST_F(LayoutListsTest, ACopyLeavingTheListEmbedsItsListPictures) {
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  TGClass_PictureDataSource* logo = list->GetLayoutListPictures()->AddPicture("Logo")->Picture()->PictureDataSource();
  logo->SetPictureType(gpt_bmp);
  // Seven arbitrary bytes are enough, because the test compares the picture's type and size and
  // does not draw it.
  logo->PictureDataNeeded().Write("BMbytes", 7);
  list->AddLayout(NewLayout("With pictures"));
  TGClass_GraphicObjects* objects = list->LayoutAt(0)->GraphicObjects();
  // "logo" differs in case from the list's "Logo" and must still be found; "Missing" has no entry.
  for (const char* name : {"logo", "Missing"}) {
    auto* element = static_cast<TGClass_DrawPicture*>(objects->AddClassToCollection(TGClass_DrawPicture::StaticVarnikClass()));
    element->DataSource()->SetPictureType(gpt_Layoutlist);
    element->DataSource()->SetDataSourceName(name);
  }

  // The second argument is what says that the copy leaves the list. The found picture is then
  // embedded with its own type and its 7 bytes, so it no longer needs the list. For "Missing"
  // there is nothing to embed, and the element keeps naming the list picture.
  const std::unique_ptr<TGClass_Graphic> copy = list->LayoutAt(0)->GetCopyOfGraphic(true, true);
  const auto sourceOf = [&](std::int32_t i) {
    return static_cast<TGClass_DrawPicture*>(copy->GraphicObjects()->CollectionItemClass(i))->DataSource();
  };
  EXPECT_EQ(sourceOf(0)->PictureType(), gpt_bmp);
  ASSERT_NE(sourceOf(0)->PictureData(), nullptr);
  EXPECT_EQ(sourceOf(0)->PictureData()->Size(), 7);
  EXPECT_EQ(sourceOf(1)->PictureType(), gpt_Layoutlist);
  // Without LayoutListLost the copy keeps naming the list's pictures.
  const std::unique_ptr<TGClass_Graphic> plain = list->LayoutAt(0)->GetCopyOfGraphic(true, false);
  EXPECT_EQ(static_cast<TGClass_DrawPicture*>(plain->GraphicObjects()->CollectionItemClass(0))->DataSource()->PictureType(),
            gpt_Layoutlist);
}

// Version 0.16 holds its texts as 8-bit text (code page 1252).
TEST_F(LayoutListsTest, Version16ReadsEightBitTexts) {
  auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  list->GetLayoutGroups()->AddGroup("K\u00f6ln", {});
  TVarnikStream stream;
  list->SaveVarnikClassToStream(stream);
  std::string bytes(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  // The text as the current version stores it: a four-byte length of 8, low byte first, then four
  // UTF-16 characters of two bytes each, 12 bytes in all. The size is passed because the literal
  // contains zero bytes and would otherwise end at the first one.
  const std::string wide("\x08\0\0\0K\0\xf6\0l\0n\0", 12);
  const std::size_t at = bytes.find(wide);
  ASSERT_NE(at, std::string::npos);
  // The older form has a two-byte length of 4 and one byte per character, with 0xF6 as the "ö" of
  // code page 1252. The bytes get 6 shorter.
  bytes.replace(at, wide.size(), std::string("\x04\0K\xf6ln", 6));
  // Same offset as in the version test above. The header lies before the replaced text, so its
  // position has not moved.
  bytes[4 + std::string("Varnik20-LAYLST").size() + 1] = 16;
  const std::string file = PathOf("v16.VLL");
  PutBytes(file, bytes);
  auto loaded = LoadLayoutListFile(file);
  ASSERT_EQ(loaded->GetLayoutGroups()->Count(), 1);
  // The loaded name is UTF-8 again. Had the single byte 0xF6 been taken over unconverted, the
  // comparison would fail.
  EXPECT_EQ(loaded->GetLayoutGroups()->GroupAt(0)->Name(), "K\u00f6ln");
}

}  // namespace
}  // namespace varnik
