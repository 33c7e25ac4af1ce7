// The quick-view configuration of a graphic: the offered classes named by the registered class and
// kept when unregistered, their look-up by class name, the live selectors beside them that are
// never stored, named comments, what the graphic hands on as offered, and the selector tree.
#include "graphics/document/QuickViewConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/CustomerSwitches.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/ClassStream.h"
#include "drawings/quickview/QuickViewConfigTree.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"

namespace varnik {
namespace {

// 65000 is no class ID of the system.
enum : std::uint16_t { kVerScale = 447, kHorScale = 467, kAxisRange = 476, kUnregistered = 65000 };

// Every test starts with a new graphic whose list of offered classes is filled through Offer. The
// static helpers look the configuration up from the graphic on each call and keep no state of
// their own.
class QuickViewConfigTest : public TDrawingTest {
 protected:
  QuickViewConfigTest() : TDrawingTest("quick-view-config") {}

  // Casting to a reference makes a configuration of another class throw std::bad_cast at once,
  // instead of passing a null pointer on to the checks.
  static TGClass_GraphicQVConfig& Config(const TGClass_Graphic& AGraphic) {
    return dynamic_cast<TGClass_GraphicQVConfig&>(*AGraphic.QVConfig());
  }
  static TGClass_GraphicQVClasses& Offered(const TGClass_Graphic& AGraphic) {
    return *Config(AGraphic).GetGraphicQVClasses();
  }
  // Appends without looking at what is there, so a test can offer an unregistered ID, or the same
  // class twice, and relies on the order of its calls for Entry(0), Entry(1) and so on.
  static void Offer(TGClass_Graphic& AGraphic, std::uint16_t AClassID) {
    static_cast<TGClass_GraphicQVClass*>(
        Offered(AGraphic).AddClassToCollection(TGClass_GraphicQVClass::StaticVarnikClass()))
        ->SetQVClassID(AClassID);
  }
  // Gives the saved bytes, so two states can be compared as a whole without naming the items that
  // may differ.
  static std::vector<std::uint8_t> Stored(TG_Varnik& AObject) {
    TVarnikStream out;
    AObject.SaveVarnikClassToStream(out);
    return out.Bytes();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

TEST_F(QuickViewConfigTest, AnOfferedClassIsNamedByTheRegisteredClass) {
  struct TCase {
    std::uint16_t ClassID;
    const char* Name;
  } cases[] = {
      {kVerScale, "Vertical scale"}, {kAxisRange, "Time interval"}, {kUnregistered, "unknown"}, {0, "unknown"},
  };
  for (const TCase& c : cases) {
    auto entry = TG_Varnik::CreateRoot<TGClass_GraphicQVClass>();
    entry->SetQVClassID(c.ClassID);
    EXPECT_EQ(entry->GetUserClassName(), c.Name) << c.ClassID;
    const TVarnikClass* registered = VarnikClassRegistry().GetVarnikClass(c.ClassID);
    // The expected image is taken from an instance of the registered class itself. For an ID
    // without a class, 0 included, there is nothing to create and -1 is expected.
    EXPECT_EQ(entry->GetImageIndex(), registered != nullptr ? CreateRootByClassID(c.ClassID)->GetImageIndex() : -1)
        << c.ClassID;
  }
  EXPECT_EQ(Offered(*FGraphic).GetUserClassName(), "Layout interfaces");
  EXPECT_EQ(Config(*FGraphic).GetUserClassName(), "Layout interfaces");
}

// An unregistered ID stays in the list through a stream; the live selectors beside the list are
// made with it (its run-time collection, parent the list) and never written.
TEST_F(QuickViewConfigTest, OfferedClassesRoundTripAndTheLiveSelectorsAreNotStored) {
  Offer(*FGraphic, kHorScale);
  // Placed between two registered classes on purpose: if loading dropped it, the count would be 2
  // and the axis range would move up to Entry(1).
  Offer(*FGraphic, kUnregistered);
  Offer(*FGraphic, kAxisRange);
  TG_Varnik* configs = Offered(*FGraphic).QVConfigs();
  ASSERT_NE(configs, nullptr);
  EXPECT_EQ(configs->GetVarnikClassRegGUID(), kQVConfigsClassID);
  EXPECT_EQ(configs->ParentVarnik, &Offered(*FGraphic));
  // Has to be taken before the live selector is added; it is both the reference for that check and
  // the input for loading.
  const std::vector<std::uint8_t> before = Stored(Config(*FGraphic));
  configs->AddClassToCollection(kAxisRange);
  EXPECT_EQ(Stored(Config(*FGraphic)), before) << "a live selector is not stored";

  auto loaded = TG_Varnik::CreateRoot<TGClass_GraphicQVConfig>();
  TVarnikStream in(before);
  loaded->LoadVarnikClassFromStream(in);
  TGClass_GraphicQVClasses& classes = *loaded->GetGraphicQVClasses();
  ASSERT_EQ(classes.Count(), 3);
  EXPECT_EQ(classes.Entry(1)->QVClassID(), kUnregistered);
  EXPECT_EQ(classes.Entry(1)->GetUserClassName(), "unknown");
  ASSERT_NE(classes.QVConfigs(), nullptr);
  // The loaded list has its run-time collection again, but empty, as no selector was in the
  // stream.
  EXPECT_EQ(classes.QVConfigs()->Count(), 0);
  // Beyond the head's ident (10 as the graphic's item, 0 as a root) the bytes are the same.
  const std::vector<std::uint8_t> again = Stored(*loaded);
  // The first two bytes of each stream are left out of the comparison because they differ with the
  // place of the object; both streams must hold at least that many.
  EXPECT_EQ(std::vector<std::uint8_t>(again.begin() + 2, again.end()),
            std::vector<std::uint8_t>(before.begin() + 2, before.end()));
}

TEST_F(QuickViewConfigTest, FindQVClassByTheRegisteredName) {
  Offer(*FGraphic, kHorScale);
  Offer(*FGraphic, kUnregistered);
  // A second entry of the same class, so the look-up below also shows that the first one is
  // returned.
  Offer(*FGraphic, kHorScale);
  const TGClass_GraphicQVClasses& classes = Offered(*FGraphic);
  struct TCase {
    const char* ClassName;
    const TGClass_GraphicQVClass* Found;
  } cases[] = {
      {"TGClass_QVC_ScaleParamsHorScale", classes.Entry(0)},
      {"TGClass_QVC_ScaleParamsVerScale", nullptr},  // registered, not offered
      {"TGClass_QVC_NoSuchClass", nullptr},
      {"", nullptr},
  };
  for (const TCase& c : cases) EXPECT_EQ(classes.FindQVClass(c.ClassName), c.Found) << c.ClassName;
}

TEST_F(QuickViewConfigTest, CommentParamIsTheFirstLineOfTheNameIgnoringCase) {
  // "Locations" occurs twice in different case, and the first line wins with "A;B". A line is
  // split at its first "=", so "Formula=a=b" gives "a=b". "free text" has no "=" and gives an
  // empty value, the same as a missing name.
  Config(*FGraphic).SetComments("AGSEXPORT=yes\r\nfree text\r\nLocations=A;B\r\nlocations=C\r\nFormula=a=b\r\n=x");
  struct TCase {
    const char* Name;
    const char* Value;
  } cases[] = {
      {"AGSEXPORT", "yes"}, {"agsexport", "yes"}, {"LOCATIONS", "A;B"}, {"Formula", "a=b"},
      {"free text", ""},    {"missing", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Config(*FGraphic).GetCommentParam(c.Name), c.Value) << c.Name;
}

// The portal page and the live selectors read the entries through the graphic's extension slot.
TEST_F(QuickViewConfigTest, TheGraphicHandsOnItsOfferedClasses) {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  EXPECT_TRUE(config.OfferedSelectorClasses(*FGraphic).empty());
  EXPECT_TRUE(config.GraphicQVClassIDs(*FGraphic).empty());
  Offer(*FGraphic, kHorScale);
  Offer(*FGraphic, kUnregistered);
  Offer(*FGraphic, kAxisRange);
  // The unregistered ID is handed on as well, in the order of the entries; whoever reads the list
  // has to cope with an ID that has no class.
  EXPECT_EQ(config.GraphicQVClassIDs(*FGraphic), (std::vector<std::uint16_t>{kHorScale, kUnregistered, kAxisRange}));
  const std::vector<const TG_Varnik*> offered = config.OfferedSelectorClasses(*FGraphic);
  ASSERT_EQ(offered.size(), 3u);
  // Item 1 of an entry is its class ID, which lets a reader get at it without knowing the entry's
  // type.
  EXPECT_EQ(offered[2]->GetPVWord16(1), kAxisRange);
  EXPECT_EQ(config.QVConfigs(*FGraphic), Offered(*FGraphic).QVConfigs());

  // Nothing in this graphic handles a selector: no live selector, the entries stay.
  FGraphic->QView_CreateClasses();
  EXPECT_EQ(config.QVConfigs(*FGraphic)->Count(), 0);
  EXPECT_EQ(Offered(*FGraphic).Count(), 3);
}

// The configuration, its list, the tree and most groups offer nothing for the clipboard; the
// groups at items 10 and 11 do.
TEST_F(QuickViewConfigTest, NeitherConfigurationNorTreeGoesToTheClipboard) {
  auto tree = TG_Varnik::CreateRoot<TGClass_QVConfigTree>();
  struct TCase {
    const TG_Varnik* Object;
    bool Copied;
  } cases[] = {
      {&Config(*FGraphic), false}, {&Offered(*FGraphic), false}, {tree.get(), false},
      {ChildOf(*tree, 1), false},  {tree->DataSequenceGroup(), false}, {ChildOf(*tree, 9), false},
      {ChildOf(*tree, 10), true},  {ChildOf(*tree, 11), true},
  };
  for (const TCase& c : cases) {
    TTG_ClipboardInfo info;
    c.Object->GetClipboardInfo(c.Object->VarnikClass(), info);
    EXPECT_EQ(!info.ClipboardInfo.Empty(), c.Copied) << c.Object->ClassName();
  }
}

// Every group holds one instance of each of its selector classes, in item order.
TEST_F(QuickViewConfigTest, TheSelectorTreeGroupsEverySelectorClass) {
  auto tree = TG_Varnik::CreateRoot<TGClass_QVConfigTree>();
  EXPECT_EQ(tree->GetUserClassName(), "Layout interfaces");
  struct TCase {
    std::int32_t Item;
    std::uint16_t GroupClassID;  // 0: not registered
    const char* GroupName;
    std::vector<std::uint16_t> Members;
  } cases[] = {
      {1, 466, "Scales", {447, 467, 913}},
      {2, 490, "Labeling", {499, 491}},
      {3, 0, "Data sequence", {492}},
      {4, 469, "Reports", {450, 1070}},
      {5, 468, "Time series", {448, 482, 489, 476, 680, 1251, 1252, 1253}},
      {6, 501, "Selection", {500}},
      {7, 541, "XY-diagram", {479, 594, 480, 595, 1059, 1060}},
      {8, 902, "Schoeller diagram", {595, 1060}},
      {9, 1075, "Site plan", {1076, 1080}},
      {10, 1056, "Layout", {1054}},
      {11, 1369, "Map", {1368}},
  };
  for (const TCase& c : cases) {
    // The data sequence group cannot be found by item number, so it has its own accessor; the
    // look-up by ident 3 gives null, as checked at the end.
    const TG_Varnik* group = c.Item == 3 ? tree->DataSequenceGroup() : ChildOf(*tree, c.Item);
    ASSERT_NE(group, nullptr) << c.Item;
    // Without a registered ID the group can only be told by its class name.
    if (c.GroupClassID != 0)
      EXPECT_EQ(group->GetVarnikClassRegGUID(), c.GroupClassID) << c.Item;
    else
      EXPECT_EQ(group->ClassName(), "TGClass_QVC_DataSeq");
    EXPECT_EQ(group->GetUserClassName(), c.GroupName) << c.Item;
    std::vector<std::uint16_t> members;
    // Walks the idents from 1 and stops at the first gap, so a missing ident cuts the list short
    // and the comparison fails: members have to be numbered without holes.
    for (std::int32_t ident = 1; ChildOf(*group, ident) != nullptr; ++ident)
      members.push_back(ChildOf(*group, ident)->GetVarnikClassRegGUID());
    EXPECT_EQ(members, c.Members) << c.GroupName;
  }
  EXPECT_EQ(ChildOf(*tree, 3), nullptr) << "the data-sequence group is no stored item";
  EXPECT_EQ(ChildOf(*tree, 12), nullptr);
  EXPECT_EQ(VarnikClassRegistry().FindEntryByName("TGClass_QVC_DataSeq"), nullptr);
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(449), &TGClass_QVConfigTree::StaticVarnikClass());
}

// A selector tree inside the graphic, as the editor makes it.
std::unique_ptr<TGClass_QVConfigTree> TreeIn(TGClass_Graphic& AGraphic) {
  // The graphic becomes the parent, but the caller owns the tree through the returned pointer and
  // has to let it go before the graphic.
  return TG_Varnik::CreateWithParent<TGClass_QVConfigTree>(&AGraphic);
}

TEST_F(QuickViewConfigTest, TheSelectorTreeChecksAndSwitchesTheOfferedClasses) {
  Offer(*FGraphic, kHorScale);
  auto tree = TreeIn(*FGraphic);
  TG_Varnik* scales = ChildOf(*tree, 1);
  TG_Varnik* siteplan = ChildOf(*tree, 9);
  // Nothing handles a scale here; the geothermal graphic handles the coordinates.
  DrawingExtensions().ExtensionConfig().SetExtParameter(*FGraphic, "SpecialFunction", "RIREVEZEVIRIVA");
  // The coordinates are offered after the tree was made. The tree does not follow by itself in
  // this test; SetCheckState is called next to work out the states.
  Offer(*FGraphic, kQVC_CoordinatesClassID);
  tree->SetCheckState();
  // The state combines two questions, whether the class is offered and whether something in the
  // graphic handles it: 1 is both, 3 offered only, 4 neither.
  EXPECT_EQ(ChildOf(*scales, 1)->StateIndex, 4);   // vertical scale: neither
  EXPECT_EQ(ChildOf(*scales, 2)->StateIndex, 3);   // horizontal scale: offered, not handled
  EXPECT_EQ(ChildOf(*siteplan, 2)->StateIndex, 1);  // coordinates: offered and handled
  EXPECT_EQ(tree->StateIndex, -1);

  const struct {
    std::int32_t Idx;
    // States 1 and 3 leave the class offered, 2 and 4 take it off the list. Asking for 1 twice
    // must still give one entry, and asking for 4 when the entry is already gone must change
    // nothing.
    std::int32_t Entries;  // of the vertical scale afterwards
  } steps[] = {{1, 1}, {1, 1}, {3, 1}, {2, 0}, {1, 1}, {4, 0}, {4, 0}};
  for (const auto& step : steps) {
    tree->TreeViewUI_ToggleNodeState(ChildOf(*scales, 1), step.Idx);
    std::int32_t entries = 0;
    // Counts all entries of the class instead of stopping at the first, so a doubled entry would
    // show.
    for (std::int32_t i = 0; i < Offered(*FGraphic).Count(); ++i)
      entries += Offered(*FGraphic).Entry(i)->QVClassID() == kVerScale ? 1 : 0;
    EXPECT_EQ(entries, step.Entries) << step.Idx;
  }
  // Outside a graphic nothing is checked or switched.
  auto alone = TG_Varnik::CreateRoot<TGClass_QVConfigTree>();
  alone->SetCheckState();
  alone->TreeViewUI_ToggleNodeState(ChildOf(*ChildOf(*alone, 1), 1), 1);
  // Stays at 0, a value that none of the checks inside the graphic expects.
  EXPECT_EQ(ChildOf(*ChildOf(*alone, 1), 1)->StateIndex, 0);
}

TEST_F(QuickViewConfigTest, TheSelectorTreeShowsGroupsAndMembersBySortNumber) {
  // Turns the displayed tree into one line for each group, such as "Layout: 1054". The lines are
  // copies, so they outlive the view, which ends with the call.
  const auto shown = [](TGClass_QVConfigTree& ATree) {
    THeadlessTreeView view;
    ATree.TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
    std::vector<std::string> lines;
    for (const auto& group : view.Root(0)->Children()) {
      std::string line = group->Caption + ":";
      for (const auto& member : group->Children())
        line += " " + std::to_string(member->Data.Varnik()->GetVarnikClassRegGUID());
      lines.push_back(line);
    }
    return lines;
  };
  for (const bool wizard : {false, true}) {
    SCOPED_TRACE(wizard);
    // Set before the tree is made and shown, because the switch decides whether selector 680
    // appears among the time series.
    SetCustomerSwitch(kTimeLineWizardSwitch, wizard);
    auto tree = TreeIn(*FGraphic);
    const std::vector<std::string> lines = shown(*tree);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Layout: 1054");
    EXPECT_EQ(lines[1], "Scales: 447 467 913");
    // The order differs from the item order 448, 482, 489, 476 and so on: the display sorts, while
    // the stored idents stay as they are.
    EXPECT_EQ(lines[4], wizard ? "Time series: 448 476 1253 482 1251 489 1252 680"
                               : "Time series: 448 476 1253 482 1251 489 1252");
    EXPECT_EQ(lines[8], "Site plan: 1076");
  }
  // With this parameter the graphic handles the coordinates, and selector 1080 joins the site plan
  // group, which showed only 1076 before.
  DrawingExtensions().ExtensionConfig().SetExtParameter(*FGraphic, "SpecialFunction", "RIREVEZEVIRIVA");
  auto tree = TreeIn(*FGraphic);
  EXPECT_EQ(shown(*tree)[8], "Site plan: 1076 1080");
}

}  // namespace
}  // namespace varnik
