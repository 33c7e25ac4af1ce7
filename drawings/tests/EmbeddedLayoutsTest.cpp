// Layout snippets: the entries' defaults and stored form inside a saved layout, their names
// against the holding graphic's file, messages and the name queries, the clipboard's absolute
// and relative names, and the graphic merging real entries through the extension configuration.
#include "drawings/layouts/EmbeddedLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Clipboard.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"

namespace varnik {
namespace {

// Points the global program data folder at the test's own folder for the life of each test, and
// builds layouts whose file names lie below it, so absolute snippet names can be compared with
// PathOf.
class EmbeddedLayoutsTest : public TDrawingTest {
 protected:
  // The tests compare user-visible names such as "Layout snippet", so the English texts have to be
  // loaded before a test body runs. The former data folder is read before it is replaced, because
  // the destructor puts it back.
  EmbeddedLayoutsTest() : TDrawingTest("embedded-layouts") {
    LoadDataFileMessagesOnce(gstr_english);
    FOldRoot = ProgramDataFolder();
    SetProgramDataFolder(IncludeTrailingPathDelimiter(Folder().string()));
  }
  // The data folder is process-wide state; left changed, it would still name this test's folder
  // when later tests run.
  ~EmbeddedLayoutsTest() override { SetProgramDataFolder(FOldRoot); }

  // A layout at AFile (below the test folder) with its snippet switch set.
  std::unique_ptr<TGClass_Graphic> NewLayout(std::string_view AFile) const {
    // The file name is set although nothing has been saved yet: it is the base against which
    // entries resolve their relative names. The snippet switch matters too, since with it off the
    // graphic reports no active layouts and inserts nothing.
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetIsLayout(true);
    layout->SetClassFileName(PathOf(AFile));
    GraphicExtConfigOf(layout.get())->SetEnableEmbeddedLayouts(true);
    return layout;
  }
  // Gives the changeable list even for a const graphic, as the tests add and edit entries through
  // it. EXPECT_NE is used because gtest's ASSERT macros return without a value and so cannot stand
  // in a function that returns one.
  static TGClass_EmbeddedLayouts& Snippets(const TGClass_Graphic& ALayout) {
    TGClass_EmbeddedLayouts* layouts = EmbeddedLayoutsOf(&ALayout);
    EXPECT_NE(layouts, nullptr);
    return *layouts;
  }
  // A layout file holding one rectangle per name and the snippet entries named.
  void WriteLayout(std::string_view AFile, std::int32_t ARectangles, const std::vector<std::string>& ASnippets = {}) {
    // AFile may name a subfolder of the test folder, which has to exist before the layout is saved
    // into it.
    std::filesystem::create_directories(std::filesystem::path(PathOf(AFile)).parent_path());
    auto layout = NewLayout(AFile);
    for (std::int32_t i = 0; i < ARectangles; ++i)
      layout->OBJECTS_AddRectangle(*layout->GraphicObjects(), 10 * i, 10, 5, 5, 1, nullptr);
    // Entries are added by name alone and nothing is merged here, so a snippet file may be written
    // before the files it refers to, or may name itself. The cycle test depends on this.
    for (const std::string& snippet : ASnippets) Snippets(*layout).AddEntry(snippet);
    layout->SaveToFile(PathOf(AFile));
  }
  // Counts the graphic's direct objects, which is how the tests see whether a snippet's rectangles
  // were merged or removed.
  static std::int32_t ElementCount(const TGClass_Graphic& ALayout) { return ALayout.GraphicObjects()->Count(); }

  std::string FOldRoot;
};

TEST_F(EmbeddedLayoutsTest, ANewEntryCarriesItsDefaultsAndNames) {
  auto layout = NewLayout("Main.vlo");
  TGClass_EmbeddedLayout* entry = Snippets(*layout).AddEntry("");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->IsActive());
  EXPECT_TRUE(entry->AddFrameQueries());
  EXPECT_FALSE(entry->ForeGround());
  EXPECT_FALSE(entry->FitToDestination());
  ASSERT_NE(entry->GetLayoutLayer(), nullptr);
  // 7 is 1 + 2 + 4: visible, on screen and printed. Bit 8, the quick setting, is off, hence the
  // three true flags and the final false below.
  EXPECT_EQ(entry->GetLayoutLayer()->Options(), 7);
  EXPECT_EQ(entry->GetLayoutLayer()->LayerOptions(), (TEmbeddedLayoutLayerOptions{true, true, true, false}));
  // -1 means that the entry has no layer in the graphic, which holds until its layout has been
  // merged.
  EXPECT_EQ(entry->CurrentLayerID(), -1);
  EXPECT_EQ(entry->GetClassChangeMsg(), 301);
  EXPECT_EQ(Snippets(*layout).GetClassChangeMsg(), 301);

  // The shown name is chosen in steps: the entry's own name if set, otherwise its layout file
  // name, otherwise the general class text. Each setter below moves the result one step up.
  EXPECT_EQ(entry->UserClassName(), "Layout snippet");
  entry->SetLayoutFileName("Part.vlo");
  EXPECT_EQ(entry->UserClassName(), "Part.vlo");
  entry->SetName("Header");
  EXPECT_EQ(entry->UserClassName(), "Header");
  EXPECT_EQ(Snippets(*layout).UserClassName(), "Layout snippets");
  EXPECT_EQ(entry->GetLayoutLayer()->UserClassName(), "Drawing layer properties");
  EXPECT_EQ(GraphicExtConfigOf(layout.get())->GetLayoutOverviewConfig()->UserClassName(), "Options for layout overview");
  // The stored class numbers must create the real snippet classes. The created object lives only
  // until the end of the full expression, so its pointer is tested for null there and not kept.
  EXPECT_NE(dynamic_cast<TGClass_EmbeddedLayout*>(CreateRootByClassID(1175).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EmbeddedLayouts*>(CreateRootByClassID(1176).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EmbeddedLayoutsConfig*>(CreateRootByClassID(1177).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EmbeddedLayoutLayer*>(CreateRootByClassID(1178).get()), nullptr);
}

TEST_F(EmbeddedLayoutsTest, TheEntriesTravelWithTheSavedLayout) {
  auto layout = NewLayout("Main.vlo");
  // The first entry gets the opposite of each default, so a value lost in saving would come back
  // as the default and show up. The second entry keeps its defaults for contrast.
  TGClass_EmbeddedLayout* entry = Snippets(*layout).AddEntry("sub/Part.vlo");
  entry->SetIsActive(false);
  entry->SetForeGround(true);
  entry->SetFitToDestination(true);
  entry->SetAddFrameQueries(false);
  entry->SetName("Header");
  entry->GetLayoutLayer()->SetOptions(0x1A);  // screen, quick setting and a bit of a later version
  // Adding an entry or setting its file name is not relied on to update the absolute name; it is
  // brought up to date here, before saving, and compared after loading.
  entry->RefreshAbsoluteLayoutFileName();
  Snippets(*layout).AddEntry("Other.vlo");
  GraphicExtConfigOf(layout.get())->GetLayoutOverviewConfig()->SetObjectCondition("$DEPTH$ > 10");
  GraphicExtConfigOf(layout.get())->SetExtParameter("SearchX", "12.5");
  layout->SaveToFile(PathOf("Main.vlo"));

  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  loaded->LoadFromFileExt(PathOf("Main.vlo"));
  const TGClass_GraphicExtConfig* extensions = GraphicExtConfigOf(loaded.get());
  ASSERT_NE(extensions, nullptr);
  EXPECT_TRUE(extensions->EnableEmbeddedLayouts());
  EXPECT_EQ(extensions->GetLayoutOverviewConfig()->ObjectCondition(), "$DEPTH$ > 10");
  // The parameter was stored as "SearchX"; the look-up ignores case.
  EXPECT_EQ(extensions->GetExtParameter("searchx"), "12.5");
  TGClass_EmbeddedLayouts& snippets = Snippets(*loaded);
  ASSERT_EQ(snippets.EntryCount(), 2);
  const TGClass_EmbeddedLayout& first = *snippets.Entry(0);
  EXPECT_EQ(first.LayoutFileName(), "sub/Part.vlo");
  EXPECT_EQ(first.AbsoluteFileName(), PathOf("sub/Part.vlo"));
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(first.ForeGround());
  EXPECT_TRUE(first.FitToDestination());
  EXPECT_FALSE(first.AddFrameQueries());
  EXPECT_EQ(first.Name(), "Header");
  // 0x1A is 2 + 8 + 16. The whole number survives the round trip, including the 16 that has no
  // flag of its own, while the flags show only screen (2) and quick setting (8).
  EXPECT_EQ(first.GetLayoutLayer()->Options(), 0x1A);
  EXPECT_EQ(first.GetLayoutLayer()->LayerOptions(), (TEmbeddedLayoutLayerOptions{false, true, false, true}));
  EXPECT_TRUE(snippets.Entry(1)->IsActive());
  // The first entry was saved inactive, so the second alone makes the answer true, and switching
  // it off turns the answer to false.
  EXPECT_TRUE(snippets.HasActiveLayouts());
  snippets.Entry(1)->SetIsActive(false);
  EXPECT_FALSE(snippets.HasActiveLayouts());
}

TEST_F(EmbeddedLayoutsTest, NamesFollowTheHoldingGraphicsFile) {
  const std::string base = PathOf("one/Main.vlo");
  const struct {
    const char* LayoutFileName;
    std::string Absolute;
    bool RelativeBack;  // the relative form of Absolute is LayoutFileName again
  } cases[] = {
      {"Part.vlo", PathOf("one/Part.vlo"), true},
      {"sub/Part.vlo", PathOf("one/sub/Part.vlo"), true},
      {"../two/Part.vlo", PathOf("two/Part.vlo"), true},
      {"/elsewhere/Part.vlo", "/elsewhere/Part.vlo", false},
      {"", "", true},
  };
  // The snippet switch is not set here: the list exists and its names resolve without it.
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->SetClassFileName(base);
  for (const auto& c : cases) {
    TGClass_EmbeddedLayout* entry = Snippets(*layout).AddEntry(c.LayoutFileName);
    EXPECT_EQ(entry->GetAbsoluteLayoutFileName(), c.Absolute) << c.LayoutFileName;
    if (c.RelativeBack) {
      // The way back has to give the very text that was entered, so that turning a name absolute
      // and relative again does not alter a layout.
      EXPECT_EQ(entry->GetRelativeLayoutFileName(c.Absolute), c.LayoutFileName) << c.LayoutFileName;
    }
  }

  // Without a holding graphic (or before its first save) the names stay as they are.
  auto loose = TG_Varnik::CreateRoot<TGClass_EmbeddedLayout>();
  loose->SetLayoutFileName("sub/Part.vlo");
  EXPECT_EQ(loose->GetAbsoluteLayoutFileName(), "sub/Part.vlo");
  EXPECT_EQ(loose->GetRelativeLayoutFileName("/x/Part.vlo"), "/x/Part.vlo");
  // This graphic has an entry list but no file name, so there is no folder to resolve against.
  auto unsaved = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_EmbeddedLayout* entry = Snippets(*unsaved).AddEntry("sub/Part.vlo");
  EXPECT_EQ(entry->GetAbsoluteLayoutFileName(), "sub/Part.vlo");
}

// The summary runs depth first: the entry's own messages, then each child's message followed by
// those of its children, joined by CR LF. A child without a message adds no blank line, as the
// quiet one shows.
TEST_F(EmbeddedLayoutsTest, MessagesSumUpTheChildEntries) {
  auto entry = TG_Varnik::CreateRoot<TGClass_EmbeddedLayout>();
  entry->AddMessage("first");
  entry->AddMessage("second");
  EXPECT_EQ(entry->CurrentMessage(), "first\r\nsecond");
  TEmbeddedLayoutCopy quiet{"/a/Quiet.vlo", {}};
  TEmbeddedLayoutCopy noisy{"/a/Noisy.vlo", {}};
  noisy.Runtime.CurrentMessage = "child";
  noisy.Runtime.EmbeddedChildLayouts.push_back({"/a/Deep.vlo", {-1, "grandchild", {}}});
  entry->Runtime.EmbeddedChildLayouts = {quiet, noisy};
  EXPECT_EQ(entry->GetSummaryMessage(), "first\r\nsecond\r\nchild\r\ngrandchild");
  // GetSummaryMessage only returns the text, while BuildSummaryMessage stores it as the entry's
  // current message.
  entry->BuildSummaryMessage();
  EXPECT_EQ(entry->CurrentMessage(), "first\r\nsecond\r\nchild\r\ngrandchild");

  // With no message of its own, the summary starts directly with the child's text and has no
  // leading line break.
  auto silent = TG_Varnik::CreateRoot<TGClass_EmbeddedLayout>();
  silent->Runtime.EmbeddedChildLayouts = {noisy};
  EXPECT_EQ(silent->GetSummaryMessage(), "child\r\ngrandchild");
}

// The three queries differ in what they count. DependingOn takes the entry's own file and
// everything below it, HasChildLayoutName only what is below it, and the collection's
// HasLayoutName what is below its entries plus the holding graphic's file. An empty name matches
// none of them.
TEST_F(EmbeddedLayoutsTest, NameQueriesIgnoreCaseAndReachEveryDepth) {
  auto layout = NewLayout("Main.vlo");
  TGClass_EmbeddedLayout* entry = Snippets(*layout).AddEntry("A.vlo");
  // The queries compare absolute names, so the entry is given one directly; none of these files
  // has to exist.
  entry->SetAbsoluteFileName("/t/A.vlo");
  TEmbeddedLayoutCopy child{"/t/B.vlo", {}};
  child.Runtime.EmbeddedChildLayouts.push_back({"/t/C.vlo", {}});
  entry->Runtime.EmbeddedChildLayouts = {child};
  const struct {
    std::string Name;
    bool DependingOn, HasChild, CollectionHas;
  } cases[] = {
      {"/t/A.vlo", true, false, false},  // the entry's own file is no child
      {"/T/a.VLO", true, false, false},
      {"/t/b.vlo", true, true, true},
      {"/t/C.vlo", true, true, true},   // two levels down
      {"/t/D.vlo", false, false, false},
      {PathOf("MAIN.vlo"), false, false, true},  // the holding graphic's own file
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry->DependingOn(c.Name), c.DependingOn) << c.Name;
    EXPECT_EQ(entry->HasChildLayoutName(c.Name), c.HasChild) << c.Name;
    EXPECT_EQ(Snippets(*layout).HasLayoutName(c.Name), c.CollectionHas) << c.Name;
  }
}

TEST_F(EmbeddedLayoutsTest, CopyRefreshesTheAbsoluteNameAndPasteRebuildsTheRelativeOne) {
  // The clipboard is one shared instance, so it is emptied before the test and again at its end to
  // keep content from passing between tests.
  TClipboard::Instance().ResetForTests();
  auto source = NewLayout("one/Main.vlo");
  TGClass_EmbeddedLayout* original = Snippets(*source).AddEntry("parts/Head.vlo");
  original->SetName("Head");
  // Copying refreshes the absolute name on the source entry itself. The relative name means
  // nothing in another folder, so the paste needs the absolute one to build a new relative name.
  original->CopyToClipboard();
  EXPECT_EQ(original->AbsoluteFileName(), PathOf("one/parts/Head.vlo"));

  // Pasted over an entry of a graphic in another folder: found from there.
  auto target = NewLayout("two/deep/Other.vlo");
  TGClass_EmbeddedLayout* pastedOver = Snippets(*target).AddEntry("Old.vlo");
  std::unique_ptr<TG_Varnik> clip = ReadVarnikObjectFromClipboard();
  ASSERT_NE(clip, nullptr);
  pastedOver->ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(pastedOver->Name(), "Head");
  // From two/deep the path climbs two folders to the test folder and then goes down into
  // one/parts. The file meant is still the same, as the absolute name below confirms.
  EXPECT_EQ(pastedOver->LayoutFileName(), "../../one/parts/Head.vlo");
  EXPECT_EQ(pastedOver->GetAbsoluteLayoutFileName(), PathOf("one/parts/Head.vlo"));

  // The whole collection: every member, pasted added or replacing.
  Snippets(*source).AddEntry("Foot.vlo");
  Snippets(*source).CopyToClipboard();
  EXPECT_EQ(Snippets(*source).Entry(1)->AbsoluteFileName(), PathOf("one/Foot.vlo"));
  clip = ReadVarnikObjectFromClipboard();
  ASSERT_NE(clip, nullptr);
  TTG_ClipboardInfo info;
  // The target list is asked what it would do with the clipboard's class before the paste, and has
  // to offer adding items.
  Snippets(*target).GetClipboardInfo(clip->VarnikClass(), info);
  EXPECT_EQ(info.ItemClassName, "Layout snippet");
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_AddItems));
  Snippets(*target).ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_AddItems);
  // One entry was there and two are added. The Head entry now appears twice, as adding does not
  // drop duplicates.
  ASSERT_EQ(Snippets(*target).EntryCount(), 3);
  EXPECT_EQ(Snippets(*target).Entry(0)->LayoutFileName(), "../../one/parts/Head.vlo");
  EXPECT_EQ(Snippets(*target).Entry(1)->LayoutFileName(), "../../one/parts/Head.vlo");
  EXPECT_EQ(Snippets(*target).Entry(2)->LayoutFileName(), "../../one/Foot.vlo");
  // The same clipboard object is pasted a second time, so adding must have left its members in
  // place. Replacing empties the list first: three entries become two.
  Snippets(*target).ExecutePasteFromClipboard(clip.get(), TG_Varnik::tclpo_ReplaceItems);
  ASSERT_EQ(Snippets(*target).EntryCount(), 2);
  EXPECT_EQ(Snippets(*target).Entry(1)->LayoutFileName(), "../../one/Foot.vlo");

  // A copy that never had an absolute name keeps its own.
  auto bare = TG_Varnik::CreateRoot<TGClass_EmbeddedLayout>();
  bare->SetLayoutFileName("Keep.vlo");
  TGClass_EmbeddedLayout* kept = Snippets(*target).AddEntry("x.vlo");
  // With no absolute name there is nothing to compute a relative one from, so the file name is
  // taken over as it is instead of being blanked.
  kept->ExecutePasteFromClipboard(bare.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(kept->LayoutFileName(), "Keep.vlo");
  TClipboard::Instance().ResetForTests();
}

TEST_F(EmbeddedLayoutsTest, TheGraphicMergesRealEntriesAndGivesLayerOptionsBack) {
  WriteLayout("Part.vlo", 2);
  auto layout = NewLayout("Main.vlo");
  layout->OBJECTS_AddRectangle(*layout->GraphicObjects(), 0, 0, 5, 5, 1, nullptr);
  TGClass_EmbeddedLayout* entry = Snippets(*layout).AddEntry("Part.vlo");
  entry->SetName("Part");
  entry->GetLayoutLayer()->SetOptions(3);  // not printed
  Snippets(*layout).AddEntry("Missing.vlo")->SetIsActive(false);

  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  // The configuration lists both entries, the inactive one included; whether an entry is active is
  // decided when inserting.
  ASSERT_EQ(config.EmbeddedLayouts(*layout).size(), 2u);
  // The graphic's object list is not a snippet entry, so it has no runtime data and the answer is
  // null.
  EXPECT_EQ(config.EmbeddedLayoutRuntime(*layout->GraphicObjects()), nullptr);
  EXPECT_TRUE(layout->LAYOUTSNIPPETS_HasActiveLayouts());

  layout->LAYOUTSNIPPETS_InsertLayouts();
  // One rectangle of its own plus the two from Part.vlo.
  EXPECT_EQ(ElementCount(*layout), 3);
  EXPECT_EQ(entry->AbsoluteFileName(), PathOf("Part.vlo"));
  EXPECT_EQ(entry->CurrentMessage(), "");
  ASSERT_NE(entry->CurrentLayerID(), -1);
  const TGClass_Layer* layer = layout->GraphicLayers()->Layers()->ByNumber(entry->CurrentLayerID());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Name(), "Part");
  // Options 3 is 1 + 2, visible and on screen; the missing 4 becomes the layer's NoPrinter mark.
  EXPECT_TRUE(layer->NoPrinter());
  EXPECT_FALSE(layer->NoScreen());
  EXPECT_EQ(Snippets(*layout).Entry(1)->CurrentLayerID(), -1);  // inactive: not loaded

  TGClass_Layer* changed = layout->GraphicLayers()->Layers()->ByNumber(entry->CurrentLayerID());
  changed->SetVisible(false);
  changed->SetQuickSetting(true);
  // A change made on the merged layer goes back to the entry that owns it, found by its layer. The
  // entry had visible and screen; it now has screen and quick setting, and printing stays off.
  layout->LAYOUTSNIPPETS_LayerOptionChanged(*changed);
  EXPECT_EQ(entry->GetLayoutLayer()->LayerOptions(), (TEmbeddedLayoutLayerOptions{false, true, false, true}));

  // Pasting over the entry removes what it merged first.
  auto copy = TG_Varnik::CreateRoot<TGClass_EmbeddedLayout>();
  copy->SetLayoutFileName("Part.vlo");
  entry->ExecutePasteFromClipboard(copy.get(), TG_Varnik::tclpo_PasteClass);
  // The two merged rectangles go and the graphic's own one stays. The layer number returns to -1,
  // so the entry counts as not merged.
  EXPECT_EQ(ElementCount(*layout), 1);
  EXPECT_EQ(entry->CurrentLayerID(), -1);

  // The pasted entry is still active by default, so it is the switch alone that stops the query
  // and the insertion here.
  GraphicExtConfigOf(layout.get())->SetEnableEmbeddedLayouts(false);
  EXPECT_FALSE(layout->LAYOUTSNIPPETS_HasActiveLayouts());
  layout->LAYOUTSNIPPETS_InsertLayouts();
  EXPECT_EQ(ElementCount(*layout), 1);
}

TEST_F(EmbeddedLayoutsTest, CyclesOfSnippetFilesAreRefused) {
  // A -> B -> A misses the top graphic's own file; B -> B names itself.
  WriteLayout("A.vlo", 1, {"B.vlo"});
  WriteLayout("B.vlo", 1, {"A.vlo", "B.vlo"});
  auto layout = NewLayout("Top.vlo");
  TGClass_EmbeddedLayout* entry = Snippets(*layout).AddEntry("A.vlo");
  // A is merged, then B inside it. Within B, both A and B are already on the path from the top, so
  // both are refused and the recursion ends.
  layout->LAYOUTSNIPPETS_InsertLayouts();
  EXPECT_EQ(ElementCount(*layout), 2);  // A's and B's rectangles, once each
  const std::string refusalA = GetResourceTextFmt(kMsgSnippetAlreadyIntegrated, {"\"" + PathOf("A.vlo") + "\""});
  const std::string refusalB = GetResourceTextFmt(kMsgSnippetAlreadyIntegrated, {"\"" + PathOf("B.vlo") + "\""});
  // The refusals arise one level down, inside B, yet reach the top entry through the summary. The
  // text is searched for, not compared whole, because both refusals share one message.
  EXPECT_NE(entry->CurrentMessage().find(refusalA), std::string::npos) << entry->CurrentMessage();
  EXPECT_NE(entry->CurrentMessage().find(refusalB), std::string::npos) << entry->CurrentMessage();
  // B was merged through A, so it is recorded as a child and found in spite of the different case.
  EXPECT_TRUE(entry->DependingOn(PathOf("b.vlo")));
  EXPECT_TRUE(Snippets(*layout).HasLayoutName(PathOf("B.vlo")));

  // The top graphic's own file.
  WriteLayout("Self.vlo", 1, {"Self.vlo"});
  auto self = TG_Varnik::CreateRoot<TGClass_Graphic>();
  self->LoadFromFileExt(PathOf("Self.vlo"));
  self->LAYOUTSNIPPETS_InsertLayouts();
  // Only the rectangle loaded from the file is there: the graphic's own file counts as integrated
  // from the start.
  EXPECT_EQ(ElementCount(*self), 1);
  const std::string refusalSelf = GetResourceTextFmt(kMsgSnippetAlreadyIntegrated, {"\"" + PathOf("Self.vlo") + "\""});
  EXPECT_NE(Snippets(*self).Entry(0)->CurrentMessage().find(refusalSelf), std::string::npos);
}

}  // namespace
}  // namespace varnik
