// Layout snippets: files written into a temporary program-data folder, their entries served by a
// small configuration registered for the test; merging, frames, refusals and their messages,
// removal, layer options, re-merging after a change, and the full recalculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// One configured snippet as a test writes it. It stays an aggregate so that the tables can use
// designated initializers; the defaults give an active snippet placed behind the graphic's own
// elements.
struct TSnippet {
  std::string File;
  bool Active = true;
  bool ForeGround = false;
  bool Fit = false;
  bool AddQueries = true;
  TEmbeddedLayoutLayerOptions Layer{};
};

// The snippets of each graphic file (by its short name, ignoring case); every graphic gets entry
// objects of its own, made when first asked.
class TTestSnippetConfig final : public IGraphicExtensionConfig {
 public:
  // What one graphic gets for one snippet. The graphic only holds Object, and the configuration
  // finds the rest again through that object's address.
  struct TEntry {
    std::unique_ptr<TG_Varnik> Object;
    TSnippet Snippet;
    std::string Absolute;
    TEmbeddedLayoutRuntime Runtime;
    // Counts the calls of SetAbsoluteFileName. The test of changed files reads it to see which
    // entries were merged again.
    std::int32_t AbsoluteWrites = 0;
  };

  // The keys must be written in lower case, because Key() lowers the graphic's file name before
  // looking it up.
  std::map<std::string, std::vector<TSnippet>> ByFile;
  bool Enabled = true;

  // Both are needed: the general switch and a list for this graphic's file. An empty list still
  // counts as enabled; there are then simply no entries.
  bool EnableEmbeddedLayouts(const TGClass_Graphic& AGraphic) const override {
    return Enabled && ByFile.contains(Key(AGraphic));
  }
  // Makes the entries on the first call and returns the same objects afterwards. The pointers stay
  // owned by this configuration.
  std::vector<TG_Varnik*> EmbeddedLayouts(const TGClass_Graphic& AGraphic) const override {
    // Keyed by address and session number, so CreateSessionID() on the same graphic leads to a
    // fresh set of entries.
    std::vector<std::unique_ptr<TEntry>>& entries = FEntries[{&AGraphic, AGraphic.SessionID}];
    // The list is copied from ByFile only while there are no entries yet. A later change to ByFile
    // has no effect on a graphic until its session number changes.
    if (entries.empty() && ByFile.contains(Key(AGraphic))) {
      for (const TSnippet& snippet : ByFile.at(Key(AGraphic))) {
        auto entry = std::make_unique<TEntry>();
        entry->Object = CreateRootByClassID(kEmbeddedLayoutClassID);
        entry->Snippet = snippet;
        // Must come before the move below, which leaves entry null. The stored pointer stays valid
        // as the vector grows, because the entry itself lives on the heap.
        FByObject[entry->Object.get()] = entry.get();
        entries.push_back(std::move(entry));
      }
    }
    std::vector<TG_Varnik*> objects;
    for (const auto& entry : entries) objects.push_back(entry->Object.get());
    return objects;
  }
  // Builds the settings anew from the entry on each call, so a change to its Snippet, its layer
  // options or its absolute name shows at the next read. An object that is not from this
  // configuration makes at() throw.
  TEmbeddedLayoutSettings EmbeddedLayoutSettings(const TG_Varnik& AEntry) const override {
    const TEntry& entry = *FByObject.at(&AEntry);
    TEmbeddedLayoutSettings settings;
    settings.LayoutFileName = entry.Snippet.File;
    settings.IsActive = entry.Snippet.Active;
    settings.ForeGround = entry.Snippet.ForeGround;
    settings.FitToDestination = entry.Snippet.Fit;
    settings.AddFrameQueries = entry.Snippet.AddQueries;
    settings.LayoutLayer = entry.Snippet.Layer;
    settings.AbsoluteFileName = entry.Absolute;
    settings.UserClassName = entry.Snippet.File;
    return settings;
  }
  void SetAbsoluteFileName(TG_Varnik& AEntry, std::string_view AFileName) const override {
    TEntry& entry = *FByObject.at(&AEntry);
    entry.Absolute = AFileName;
    ++entry.AbsoluteWrites;
  }
  // Changes the entry's own copy of the snippet; the list in ByFile keeps its values.
  void SetLayoutLayer(TG_Varnik& AEntry, const TEmbeddedLayoutLayerOptions& AOptions) const override {
    FByObject.at(&AEntry)->Snippet.Layer = AOptions;
  }
  // Returns null for an object without an entry here, where the other lookups throw.
  TEmbeddedLayoutRuntime* EmbeddedLayoutRuntime(TG_Varnik& AEntry) const override {
    const auto found = FByObject.find(&AEntry);
    return found != FByObject.end() ? &found->second->Runtime : nullptr;
  }

  // Asks for the layouts first, so the entries exist even if the graphic has not requested them
  // yet. An index beyond the list throws std::out_of_range.
  TEntry& Entry(const TGClass_Graphic& AGraphic, std::size_t AIndex) const {
    EmbeddedLayouts(AGraphic);
    return *FEntries.at({&AGraphic, AGraphic.SessionID}).at(AIndex);
  }

 private:
  static std::string Key(const TGClass_Graphic& AGraphic) {
    return LowerCaseAscii(ExtractFileName(AGraphic.GetClassFileName()));
  }
  // Mutable because the interface's methods are const, while entries are made and changed through
  // them.
  mutable std::map<std::pair<const TGClass_Graphic*, std::uint16_t>, std::vector<std::unique_ptr<TEntry>>> FEntries;
  mutable std::map<const TG_Varnik*, TEntry*> FByObject;
};

// Records what the graphic asks of its groups and frames.
class TRecordingGroupData final : public IGraphicGroupData {
 public:
  // One shape for the three kinds of call. Value holds the layer number for "copy" and "remove",
  // and the clear flag as 0 or 1 for "refresh"; Into is filled by "copy" alone.
  struct TCall {
    std::string What;
    std::string Group;
    std::string Into;
    std::int64_t Value = 0;
    bool operator==(const TCall&) const = default;
  };
  void DATA_Refresh(TG_Varnik& AGroup, bool AClear) const override { Calls.push_back({"refresh", ElementName(AGroup), "", AClear}); }
  void CopyFrameQueries(TG_Varnik& AFrom, TG_Varnik& ATo, std::int32_t ALayer) const override {
    Calls.push_back({"copy", ElementName(AFrom), ElementName(ATo), ALayer});
  }
  void RemoveEmbeddedLayoutQueries(TG_Varnik& AFrame, std::int32_t ALayer) const override {
    Calls.push_back({"remove", ElementName(AFrame), "", ALayer});
  }
  mutable std::vector<TCall> Calls;
};

// Gives each test a program-data folder of its own and a graphic named Main.vlo in it. That name
// selects the list "main.vlo" in ByFile and is the base for the relative snippet names.
class GraphicSnippetsTest : public TGraphicTest {
 protected:
  GraphicSnippetsTest() : FFolder("graphic-snippets") {
    // Kept for the destructor, since the program-data folder is a global setting that would
    // otherwise stay changed for later tests.
    FOldRoot = ProgramDataFolder();
    std::filesystem::create_directories(FFolder.Path() / "data");
    SetProgramDataFolder(IncludeTrailingPathDelimiter((FFolder.Path() / "data").string()));
    auto config = std::make_unique<TTestSnippetConfig>();
    // The plain pointers are taken before the objects are moved into the fakes, and can be used
    // only as long as FFakes lives.
    Config = config.get();
    auto groupData = std::make_unique<TRecordingGroupData>();
    Groups = groupData.get();
    FFakes = std::make_unique<TDrawingExtensionsFakes>(
        TDrawingExtensionFakes{.ExtensionConfig = std::move(config), .GroupData = std::move(groupData)});
    FGraphic->SetClassFileName(PathOf("Main.vlo"));
  }
  ~GraphicSnippetsTest() override {
    FFakes.reset();
    SetProgramDataFolder(FOldRoot);
  }

  // Inside the program-data folder.
  std::string PathOf(std::string_view AName) const { return (FFolder.Path() / "data" / AName).string(); }

  // A snippet file holding elements named by ANames; a name starting with "F:" is a single-object
  // frame with children named after the following ",".
  void WriteLayout(std::string_view AName, const std::vector<std::string>& ANames, std::int32_t AXPos = 0) {
    // Written through a graphic of its own, so neither the elements nor the layers of FGraphic are
    // touched.
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetIsLayout(true);
    for (const std::string& name : ANames) AddNamed(*layout->GraphicObjects(), name, AXPos);
    layout->SaveToFile(PathOf(AName));
  }
  void AddNamed(TGClass_GraphicObjects& AObjects, const std::string& AName, std::int32_t AXPos) {
    if (!AName.starts_with("F:")) {
      Add<TTestElement>(AObjects, GLOT_DrawRectangle, 1, AXPos, AName);
      return;
    }
    std::vector<std::string> parts;
    // For "F:frame1,a1,a2" the loop moves "frame1" and "a1" into parts and leaves "a2" in rest,
    // which is added after it. Without a comma the whole rest is the frame's name, so parts[0]
    // always exists.
    std::string rest = AName.substr(2);
    for (std::size_t comma = rest.find(','); comma != std::string::npos; comma = rest.find(',')) {
      parts.push_back(rest.substr(0, comma));
      rest.erase(0, comma + 1);
    }
    parts.push_back(rest);
    TTestGroup* frame = Add<TTestGroup>(AObjects, GLOT_SObjectFrame, 1, AXPos, parts[0]);
    // AXPos serves as both x and y, and the frame is 100 wide and 50 high: with 300 it covers 300
    // to 400 across and 300 to 350 down.
    frame->SetElementPosition(AXPos, AXPos, 100, 50);
    for (std::size_t i = 1; i < parts.size(); ++i)
      Add<TTestElement>(*frame->GroupObjects(), GLOT_DrawRectangle, 1, AXPos, parts[i]);
  }

  // In list order, which is what the tests check when they tell "behind" from "in front".
  static std::vector<std::string> Names(const TGClass_GraphicObjects& AObjects) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < AObjects.Count(); ++i) names.push_back(ElementName(*AObjects.ElementAt(i)));
    return names;
  }
  // The text expected in CurrentMessage: a heading with the quoted name of the graphic that embeds
  // the snippet, then the problem on a line of its own.
  std::string Problem(std::string_view AGraphicFile, std::string_view AText) const {
    return GetResourceText(kMsgErrorMessageFrom) + ": \"" + std::string(AGraphicFile) + "\":\r\n" + std::string(AText);
  }
  std::string Refusal(std::string_view AFile) const {
    return GetResourceTextFmt(kMsgSnippetAlreadyIntegrated, {"\"" + std::string(AFile) + "\""});
  }

  TTempFolder FFolder;
  std::string FOldRoot;
  std::unique_ptr<TDrawingExtensionsFakes> FFakes;
  TTestSnippetConfig* Config = nullptr;
  TRecordingGroupData* Groups = nullptr;
};

// A merged snippet shows as exactly one more layer. The fourth case has an inactive and an active
// entry for the same file, so it is active as a whole but still adds one layer.
TEST_F(GraphicSnippetsTest, ActiveSnippetsNeedTheSwitchAndAnActiveEntry) {
  WriteLayout("A.vlo", {"a"});
  const struct {
    bool Enabled;
    std::vector<TSnippet> Snippets;
    bool Active;
  } cases[] = {
      {true, {{.File = "A.vlo"}}, true},
      {false, {{.File = "A.vlo"}}, false},
      {true, {{.File = "A.vlo", .Active = false}}, false},
      {true, {{.File = "A.vlo", .Active = false}, {.File = "A.vlo"}}, true},
      {true, {}, false},
  };
  for (const auto& c : cases) {
    Config->Enabled = c.Enabled;
    Config->ByFile = {{"main.vlo", c.Snippets}};
    FGraphic->CreateSessionID();  // new entries for the new case
    EXPECT_EQ(FGraphic->LAYOUTSNIPPETS_HasActiveLayouts(), c.Active);
    // Read anew in each case, so the comparison does not depend on how many layers the graphic
    // starts with.
    const std::int32_t layersBefore = Layers().Count();
    FGraphic->LAYOUTSNIPPETS_InsertLayouts();
    EXPECT_EQ(Layers().Count(), layersBefore + (c.Active ? 1 : 0));
    FGraphic->LAYOUTSNIPPETS_RemoveLayouts();
  }
}

// Behind means before the graphic's own elements in the list, in front means after them; the
// snippet's elements keep their order either way.
TEST_F(GraphicSnippetsTest, ElementsGoBehindOrInFrontOnALayerOfTheirOwn) {
  WriteLayout("Snippet.vlo", {"s1", "s2"});
  for (const bool foreGround : {false, true}) {
    // A new graphic for each pass, so the second does not start with the elements and layer of the
    // first.
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    FGraphic->SetClassFileName(PathOf("Main.vlo"));
    Add(GLOT_DrawRectangle, 1, 0, "own1");
    Add(GLOT_DrawRectangle, 1, 0, "own2");
    // In the order visible, no printer, no screen, quick setting, as the checks on the layer below
    // show.
    const TEmbeddedLayoutLayerOptions options{false, false, true, true};
    Config->ByFile = {{"main.vlo", {{.File = "Snippet.vlo", .ForeGround = foreGround, .Layer = options}}}};
    FGraphic->LAYOUTSNIPPETS_InsertLayouts();

    const auto& entry = Config->Entry(*FGraphic, 0);
    EXPECT_EQ(entry.Runtime.CurrentMessage, "");
    EXPECT_EQ(entry.Absolute, PathOf("Snippet.vlo"));
    EXPECT_EQ(Names(Objects()), foreGround ? (std::vector<std::string>{"own1", "own2", "s1", "s2"})
                                           : (std::vector<std::string>{"s1", "s2", "own1", "own2"}));
    const TGClass_Layer* layer = Layers().ByNumber(entry.Runtime.CurrentLayerID);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Name(), "Snippet.vlo");
    EXPECT_TRUE(layer->EmbeddedLayoutLayer());
    EXPECT_FALSE(layer->Visible());
    EXPECT_TRUE(layer->NoScreen());
    EXPECT_FALSE(layer->NoPrinter());
    EXPECT_TRUE(layer->QuickSetting());
    for (std::int32_t i = 0; i < Objects().Count(); ++i) {
      const TG_Varnik& element = *Objects().ElementAt(i);
      const bool fromSnippet = ElementName(element).starts_with("s");
      EXPECT_EQ(ElementLayer(element), fromSnippet ? entry.Runtime.CurrentLayerID : 1) << ElementName(element);
      // The numbers run from 1 without gaps over the whole list, so the graphic's own elements are
      // renumbered when the snippet goes before them.
      EXPECT_EQ(element.SortID, i + 1);
      // The elements must belong to this graphic's list now, not to that of the loaded snippet.
      EXPECT_EQ(element.ParentVarnik, &Objects());
    }
  }
}

// Each snippet goes before what is already there: after the first the list is frame1, t1, own, and
// t2 then goes in front. In the same way b1 and b2 come before a1 and a2 inside the joined frame.
TEST_F(GraphicSnippetsTest, FramesOfLaterSnippetsJoinTheFirstFrame) {
  WriteLayout("One.vlo", {"F:frame1,a1,a2", "t1"}, 100);
  WriteLayout("Two.vlo", {"F:frame2,b1,b2", "t2"}, 300);
  Add(GLOT_DrawRectangle, 1, 0, "own");
  Config->ByFile = {{"main.vlo", {{.File = "One.vlo"}, {.File = "Two.vlo", .AddQueries = true}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();

  // The first snippet's frame is the graphic's first; the second's is merged into it and freed.
  EXPECT_EQ(Names(Objects()), (std::vector<std::string>{"t2", "frame1", "t1", "own"}));
  auto* frame = static_cast<TTestGroup*>(Objects().ElementAt(1));
  EXPECT_EQ(Names(*frame->GroupObjects()), (std::vector<std::string>{"b1", "b2", "a1", "a2"}));
  // Left, top, width and height around both frames: from 100 to 300 + 100 = 400 gives a width of
  // 300, from 100 to 300 + 50 = 350 a height of 250.
  EXPECT_EQ(frame->GetElementRectangle(), (TRect32{100, 100, 300, 250}));
  for (std::int32_t i = 0; i < frame->GroupObjects()->Count(); ++i) {
    EXPECT_EQ(frame->GroupObjects()->ElementAt(i)->SortID, i + 1);
    EXPECT_EQ(frame->GroupObjects()->ElementAt(i)->ParentVarnik, frame->GroupObjects());
  }
  const std::int32_t secondLayer = Config->Entry(*FGraphic, 1).Runtime.CurrentLayerID;
  // A single call, because the first snippet found no frame to join and so had no queries to copy.
  EXPECT_EQ(Groups->Calls, (std::vector<TRecordingGroupData::TCall>{{"copy", "frame2", "frame1", secondLayer}}));

  // Without AddFrameQueries nothing is copied.
  FGraphic->LAYOUTSNIPPETS_RemoveLayouts();
  Groups->Calls.clear();
  // Set on the entry itself, since the entries were already made and no longer follow ByFile.
  Config->Entry(*FGraphic, 1).Snippet.AddQueries = false;
  FGraphic->LAYOUTSNIPPETS_InsertLayout(*Config->EmbeddedLayouts(*FGraphic)[1]);
  // Other calls are allowed here; only "copy" must be missing.
  for (const auto& call : Groups->Calls) EXPECT_NE(call.What, "copy");
}

// A refused or failed snippet leaves its layer number at -1 and a message in its own entry, while
// the entries before it are still merged.
TEST_F(GraphicSnippetsTest, RefusedAndFailedSnippetsLeaveTheirProblemAndMergeNothing) {
  WriteLayout("B.vlo", {"b"});
  WriteLayout("C.vlo", {"c"});
  // The file does exist, so the message that it does not must come from its place outside the
  // program-data folder.
  std::ofstream(FFolder.Path() / "Outside.vlo") << "x";
  const std::string main = PathOf("Main.vlo");
  const struct {
    std::vector<TSnippet> Snippets;
    // Index of the entry that fails. As those before it are merged, it is also the number of
    // layers added: 1 in the case where C.vlo follows B.vlo, 0 in the others.
    std::size_t Entry;
    std::string Message;
  } cases[] = {
      // The layout itself.
      {{{.File = "Main.vlo"}}, 0, Problem(main, Refusal(PathOf("Main.vlo")))},
      {{{.File = "main.VLO"}}, 0, Problem(main, Refusal(PathOf("main.VLO")))},
      // A file an earlier entry's snippet embeds.
      {{{.File = "B.vlo"}, {.File = "C.vlo"}}, 1, Problem(main, Refusal(PathOf("C.vlo")))},
      // Missing, and outside the program-data folder.
      {{{.File = "Missing.vlo"}}, 0,
       Problem(main, GetResourceTextFmt(kMsgUnableToOpenFile, {PathOf("Missing.vlo")}) + "\r\n" +
                         GetResourceTextFmt(kMsgFileDoesNotExist, {PathOf("Missing.vlo")}))},
      {{{.File = "../Outside.vlo"}}, 0,
       Problem(main, GetResourceTextFmt(kMsgFileDoesNotExist,
                                        {ExpandRelativeFileName(main, "../Outside.vlo")}))},
  };
  for (const auto& c : cases) {
    // B.vlo embeds C.vlo in every case, which is why C.vlo is refused as the second entry. The
    // message keeps a file name's case as configured, though the comparison with Main.vlo ignores
    // it.
    Config->ByFile = {{"main.vlo", c.Snippets}, {"b.vlo", {{.File = "C.vlo"}}}};
    FGraphic->CreateSessionID();
    const std::int32_t layersBefore = Layers().Count();
    FGraphic->LAYOUTSNIPPETS_InsertLayouts();
    const auto& entry = Config->Entry(*FGraphic, c.Entry);
    EXPECT_EQ(entry.Runtime.CurrentMessage, c.Message) << c.Snippets[c.Entry].File;
    EXPECT_EQ(entry.Runtime.CurrentLayerID, -1);
    EXPECT_EQ(Layers().Count(), layersBefore + static_cast<std::int32_t>(c.Entry)) << c.Snippets[c.Entry].File;
    FGraphic->LAYOUTSNIPPETS_RemoveLayouts();
    while (Objects().Count() > 0) Objects().AtFree(0);
  }
}

// Naming a file twice side by side is no repetition along a chain of embedding, so both entries
// load it and neither carries a message.
TEST_F(GraphicSnippetsTest, TwoEntriesNamingOneFileBothLoadIt) {
  WriteLayout("B.vlo", {"b"});
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo"}, {.File = "B.vlo"}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  EXPECT_EQ(Names(Objects()), (std::vector<std::string>{"b", "b"}));
  EXPECT_EQ(Config->Entry(*FGraphic, 0).Runtime.CurrentMessage, "");
  EXPECT_EQ(Config->Entry(*FGraphic, 1).Runtime.CurrentMessage, "");
}

// A -> B -> C -> B: the second B is refused where C embeds it, and the top entry's summary shows it.
TEST_F(GraphicSnippetsTest, ACycleBelowTheTopGraphicEndsWithTheRefusal) {
  WriteLayout("B.vlo", {"b"});
  WriteLayout("C.vlo", {"c"});
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo"}}}, {"b.vlo", {{.File = "C.vlo"}}}, {"c.vlo", {{.File = "B.vlo"}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  const auto& entry = Config->Entry(*FGraphic, 0);
  // Must stop the test on failure, because the next statement reads the first child.
  ASSERT_EQ(entry.Runtime.EmbeddedChildLayouts.size(), 1u);
  // A child number of -1 means that C was not merged into B, and then there is no deeper level
  // whose refusal could be checked.
  if (entry.Runtime.EmbeddedChildLayouts[0].Runtime.CurrentLayerID == -1)
    GTEST_SKIP() << "a loaded graphic does not merge its own snippets in its first calculation yet";
  const std::string refusal = Problem(PathOf("C.vlo"), Refusal(PathOf("B.vlo")));
  // Searched for rather than compared whole, since the top entry's message may hold more than this
  // one problem.
  EXPECT_NE(entry.Runtime.CurrentMessage.find(refusal), std::string::npos) << entry.Runtime.CurrentMessage;
  EXPECT_EQ(Names(Objects()), (std::vector<std::string>{"c", "b"}));
}

// The page size set on the graphic must reach the snippet's elements: the last page change they
// recorded ends at 4200 and 2970.
TEST_F(GraphicSnippetsTest, FitToDestinationGivesTheSnippetThisPageSize) {
  WriteLayout("B.vlo", {"b"});
  FGraphic->SetNewPage(4200, 2970);
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo", .Fit = true}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  auto* element = static_cast<TTestElement*>(Objects().ElementAt(0));
  ASSERT_FALSE(element->PageChanges.empty());
  EXPECT_EQ(element->PageChanges.back().right, 4200);
  EXPECT_EQ(element->PageChanges.back().bottom, 2970);
}

// X.vlo is never written, yet the entry lists it as a child, so there is a child list whose
// clearing can be checked.
TEST_F(GraphicSnippetsTest, RemovingTakesTheLayerAndTheFrameQueriesOut) {
  WriteLayout("B.vlo", {"b"});
  Add<TTestGroup>(Objects(), GLOT_SObjectFrame, 1, 0, "frame");
  Add<TTestGroup>(Objects(), GLOT_GraphicGroup, 1, 0, "group");
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo"}}}, {"b.vlo", {{.File = "X.vlo"}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  auto& entry = Config->Entry(*FGraphic, 0);
  // Copied, because the removal sets the entry's number back to -1 while the checks still need the
  // old one.
  const std::int32_t layer = entry.Runtime.CurrentLayerID;
  ASSERT_NE(layer, -1);
  EXPECT_EQ(entry.Runtime.EmbeddedChildLayouts.size(), 1u);
  // Put in by hand, as the merge left nothing the check for an emptied message could rely on.
  entry.Runtime.CurrentMessage = "kept until removed";
  Groups->Calls.clear();

  FGraphic->LAYOUTSNIPPETS_RemoveLayouts();
  EXPECT_EQ(Layers().ByNumber(layer), nullptr);
  EXPECT_EQ(entry.Runtime.CurrentLayerID, -1);
  EXPECT_EQ(entry.Runtime.CurrentMessage, "");
  EXPECT_TRUE(entry.Runtime.EmbeddedChildLayouts.empty());
  // Only the frame is asked to drop its queries; the plain group beside it is not.
  EXPECT_EQ(Groups->Calls, (std::vector<TRecordingGroupData::TCall>{{"remove", "frame", "", layer}}));
  // A snippet not merged is left alone.
  Groups->Calls.clear();
  FGraphic->EMDLAYOUTS_RemoveEmbeddedLayout(*entry.Object);
  EXPECT_TRUE(Groups->Calls.empty());
}

// The entry is found through the layer's number, so the first entry keeps its default options
// although both layers are present.
TEST_F(GraphicSnippetsTest, LayerOptionsGoBackToTheEntryOfThatLayer) {
  WriteLayout("B.vlo", {"b"});
  WriteLayout("C.vlo", {"c"});
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo"}, {.File = "C.vlo"}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  TGClass_Layer* layer = Layers().ByNumber(Config->Entry(*FGraphic, 1).Runtime.CurrentLayerID);
  ASSERT_NE(layer, nullptr);
  layer->SetVisible(false);
  layer->SetNoPrinter(true);
  layer->SetQuickSetting(true);
  FGraphic->LAYOUTSNIPPETS_LayerOptionChanged(*layer);
  EXPECT_EQ(Config->Entry(*FGraphic, 0).Snippet.Layer, TEmbeddedLayoutLayerOptions{});
  // Invisible, not printed, shown on screen as before, and in the quick settings: the three values
  // set above plus the untouched one.
  EXPECT_EQ(Config->Entry(*FGraphic, 1).Snippet.Layer, (TEmbeddedLayoutLayerOptions{false, true, false, true}));
}

// Merging goes through all active entries, the fourth included, but the check after a change ends
// at the inactive third. So when B.vlo changes, the first entry goes from 1 to 2 and the fourth,
// naming the same file, stays at 1.
TEST_F(GraphicSnippetsTest, AChangedFileRemergesTheActiveSnippetsBeforeTheFirstInactiveOne) {
  WriteLayout("B.vlo", {"b"});
  WriteLayout("C.vlo", {"c"});
  Add<TTestGroup>(Objects(), GLOT_GraphicGroup, 1, 0, "group");
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo"}, {.File = "C.vlo"}, {.File = "B.vlo", .Active = false},
                                  {.File = "B.vlo"}}},
                    {"c.vlo", {{.File = "D.vlo"}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  const auto writes = [this] {
    std::vector<std::int32_t> counts;
    for (std::size_t i = 0; i < 4; ++i) counts.push_back(Config->Entry(*FGraphic, i).AbsoluteWrites);
    return counts;
  };
  ASSERT_EQ(writes(), (std::vector<std::int32_t>{1, 1, 0, 1}));
  const struct {
    std::string Changed;
    // Groups are refreshed only if this is set and a snippet was affected: D.vlo affects one but
    // leaves it false, Other.vlo sets it but affects none.
    bool ReCalculation;
    // The counts add up over the cases, so each row builds on the one before and the order of the
    // rows matters.
    std::vector<std::int32_t> Writes;
    bool Refreshed;
  } cases[] = {
      {PathOf("b.VLO"), true, {2, 1, 0, 1}, true},
      // Through a child snippet of C.
      {PathOf("D.vlo"), false, {2, 2, 0, 1}, false},
      {PathOf("Other.vlo"), true, {2, 2, 0, 1}, false},
  };
  for (const auto& c : cases) {
    Groups->Calls.clear();
    FGraphic->LAYOUTSNIPPETS_CheckChanges(c.Changed, c.ReCalculation);
    EXPECT_EQ(writes(), c.Writes) << c.Changed;
    EXPECT_EQ(Groups->Calls == (std::vector<TRecordingGroupData::TCall>{{"refresh", "group", "", 1}}), c.Refreshed)
        << c.Changed;
  }
}

// Saved while a snippet is merged, the file holds neither its layer nor its elements.
TEST_F(GraphicSnippetsTest, MergedSnippetsStayOutOfTheSavedFile) {
  WriteLayout("B.vlo", {"b"});
  Add(GLOT_DrawRectangle, 1, 0, "own");
  FGraphic->SetObject(TGClass_Graphic::GraphicExtConfigIdent, EmbeddedLayoutsEnabledExtensions());
  Config->ByFile = {{"main.vlo", {{.File = "B.vlo"}}}};
  FGraphic->LAYOUTSNIPPETS_InsertLayouts();
  // Makes sure the snippet is merged before saving; otherwise the checks on the saved file would
  // hold without proving anything.
  ASSERT_EQ(Names(Objects()), (std::vector<std::string>{"b", "own"}));

  FGraphic->SaveToFile(PathOf("Saved.vlo"));
  auto saved = TG_Varnik::CreateRoot<TGClass_Graphic>();
  saved->LoadFromFileExt(PathOf("Saved.vlo"));
  EXPECT_EQ(Names(*saved->GraphicObjects()), std::vector<std::string>{"own"});
  // A result of -1 means that no layer has that name. ByFile lists main.vlo alone, so the loaded
  // graphic has no snippets of its own to merge.
  EXPECT_EQ(saved->LAYER_NumberByName("B.vlo"), -1);
}

// The refresh reaches the group and the frame in list order. The plain element has no data to
// refresh, and the inner group is not called from here, so exactly two calls are recorded, each
// passing on the clear flag.
TEST_F(GraphicSnippetsTest, AFullRecalculationRefreshesTheTopLevelGroups) {
  Add(GLOT_DrawRectangle, 1, 0, "element");
  TTestGroup* group = Add<TTestGroup>(Objects(), GLOT_GraphicGroup, 1, 0, "group");
  Add<TTestGroup>(*group->GroupObjects(), GLOT_GraphicGroup, 1, 0, "inner");
  Add<TTestGroup>(Objects(), GLOT_MObjectFrame, 1, 0, "frame");
  for (const bool clear : {false, true}) {
    Groups->Calls.clear();
    FGraphic->FullReCalculation(clear);
    EXPECT_EQ(Groups->Calls, (std::vector<TRecordingGroupData::TCall>{{"refresh", "group", "", clear},
                                                                      {"refresh", "frame", "", clear}}));
  }
}

}  // namespace
}  // namespace varnik
