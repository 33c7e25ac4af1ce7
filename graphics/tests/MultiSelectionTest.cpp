// The multi-selection: its class and tree nodes, the group commands a selection allows, its
// extent, layer name and anchoring.
#include <gtest/gtest.h>

#include "core/model/ClassIdTable.h"
#include "core/model/Clipboard.h"
#include "graphics/tests/SelectionTestSupport.h"

namespace varnik {
namespace {

// Sets up small graphics of selected and unselected elements and groups, then checks which group
// commands, extent, layer name and anchoring the multi-selection reports for them. The tests that
// place elements follow one order: put the elements in, call Count() so that the graphic takes
// stock of its selection, and only then ask Multi(). Cans() gathers the five group commands in one
// call, so that a test can compare answers and counts together.
class MultiSelectionTest : public TSelectionTest {
 protected:
  // The selection as the graphic counts it.
  void Count() { FGraphic->G4_CountSelectedObjects(); }

  // Holds for each group command its yes or no and the count it hands back by reference. The two
  // are independent: a refused command can still report a count, such as Create with false and 3.
  struct TCans {
    bool Create, Destroy, Disable, Enable, Join;
    std::int32_t CreateC, DestroyC, DisableC, EnableC, JoinC;
  };
  TCans Cans() const {
    // Value initialisation sets all flags to false and all counts to 0, so no field is ever read
    // uninitialised.
    TCans c{};
    c.Create = Multi().CanCreateGroup(c.CreateC);
    c.Destroy = Multi().CanDestroyGroup(c.DestroyC);
    c.Disable = Multi().CanDisableGrpElements(c.DisableC);
    c.Enable = Multi().CanEnableGrpElements(c.EnableC);
    c.Join = Multi().CanJoinGroups(c.JoinC);
    return c;
  }
};

TEST_F(MultiSelectionTest, TheClassAndItsTwoNodesStandUnderTheirIDs) {
  auto multi = CreateRootByClassID(162);
  auto* selection = dynamic_cast<TGClass_MultiSelectedObjects*>(multi.get());
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(selection->GroupFunctions(), nullptr);
  ASSERT_NE(selection->GroupAnchors(), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_MultiObjectsGrp*>(CreateRootByClassID(164).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_MultiAnchorsGrp*>(CreateRootByClassID(1055).get()), nullptr);

  EXPECT_EQ(selection->GetUserClassName(), "Multiple selection");
  EXPECT_EQ(selection->GetImageIndex(), 20);
  EXPECT_EQ(selection->HelpClassID(), 2419);
  EXPECT_EQ(selection->GroupFunctions()->HelpClassID(), 2417);
  EXPECT_EQ(selection->TreeViewUI_DefaultClass(), selection->GroupFunctions());
  EXPECT_EQ(selection->GroupFunctions()->GetUserClassName(), "Group");
  EXPECT_EQ(selection->GroupFunctions()->GetImageIndex(), 62);
  EXPECT_EQ(selection->GroupAnchors()->GetUserClassName(), "Anchors");
  EXPECT_EQ(selection->GroupAnchors()->GetImageIndex(), 408);
  TTG_ClipboardInfo info;
  // The field starts at 7 so that the 0 expected below proves the call wrote it.
  info.ClassChangeMsg = 7;
  selection->GetClipboardInfo(selection->VarnikClass(), info);
  EXPECT_EQ(info.ClassChangeMsg, 0);
}

TEST_F(MultiSelectionTest, NothingSelectedAllowsNoGroupCommand) {
  // The graphic is not empty here. The refusals must come from nothing being selected, not from
  // nothing being there.
  Put(GLOT_DrawRectangle, false);
  PutGroup();
  Count();
  const TCans c = Cans();
  EXPECT_FALSE(c.Create || c.Destroy || c.Disable || c.Enable || c.Join);
  EXPECT_EQ(c.CreateC + c.DestroyC + c.DisableC + c.EnableC + c.JoinC, 0);
  // Filled on purpose: the call has to return false and also clear the rectangle it was given.
  TRect32 extent{1, 2, 3, 4};
  EXPECT_FALSE(Multi().GetExtRSumme(extent));
  EXPECT_EQ(extent, (TRect32{}));
  EXPECT_FALSE(Multi().HasElementsInGroup());
  EXPECT_EQ(Multi().GetParentGraphic(), nullptr);
}

TEST_F(MultiSelectionTest, TwoPlainTopLevelElementsCanBeGroupedAnElementInsideAGroupCannot) {
  Put(GLOT_DrawRectangle, true);
  Put(GLOT_DrawText, true);
  Count();
  TCans c = Cans();
  EXPECT_TRUE(c.Create);
  EXPECT_EQ(c.CreateC, 2);
  EXPECT_FALSE(c.Disable);
  EXPECT_EQ(Multi().GetParentGraphic(), FGraphic.get());

  TSelectionTestGroup* group = PutGroup();
  PutChild(*group, GLOT_DrawLine, true);
  Count();
  c = Cans();
  EXPECT_FALSE(c.Create);
  // The count takes in the nested child as well: two top-level elements and one inside the group
  // make 3, although the command is now refused.
  EXPECT_EQ(c.CreateC, 3);
  // The child lies inside a group and is none itself.
  EXPECT_TRUE(c.Disable);
  EXPECT_EQ(c.DisableC, 1);
  EXPECT_TRUE(Multi().HasElementsInGroup());
}

TEST_F(MultiSelectionTest, GroupCommandsByTheKindsOfGroupSelected) {
  struct TCase {
    const char* Label;
    std::vector<std::uint16_t> Groups;  // the selected top-level groups' types
    bool Destroy;
    bool Join;
    std::int32_t JoinC;
    std::int32_t EnableC;
  };
  // Destroy needs plain groups only. Join needs at least two groups and refuses both frame kinds
  // together, while a plain group goes with either kind. JoinC counts just these three kinds and
  // EnableC every selected group, so a plain group with a GLOT_DrawReport group gives 1 and 2.
  const TCase cases[] = {
      {"two plain groups", {GLOT_GraphicGroup, GLOT_GraphicGroup}, true, true, 2, 2},
      {"one plain group", {GLOT_GraphicGroup}, true, false, 1, 1},
      {"plain group and single-object frame", {GLOT_GraphicGroup, GLOT_SObjectFrame}, false, true, 2, 2},
      {"two multi-object frames", {GLOT_MObjectFrame, GLOT_MObjectFrame}, false, true, 2, 2},
      {"single- and multi-object frame", {GLOT_SObjectFrame, GLOT_MObjectFrame}, false, false, 2, 2},
      {"plain group, both frames", {GLOT_GraphicGroup, GLOT_SObjectFrame, GLOT_MObjectFrame}, false, false, 3, 3},
      {"a group of another kind", {GLOT_GraphicGroup, GLOT_DrawReport}, false, false, 1, 2},
  };
  for (const TCase& t : cases) {
    // The rows share one graphic, so the groups of the row before must go or they would add to the
    // counts.
    Objects().FreeAll();
    for (std::uint16_t ident : t.Groups) PutGroup(ident, true);
    // A selected plain element goes along in every row. It enters neither JoinC nor EnableC and
    // does not block Destroy or Join.
    Put(GLOT_DrawRectangle, true);
    Count();
    const TCans c = Cans();
    EXPECT_EQ(c.Destroy, t.Destroy) << t.Label;
    EXPECT_EQ(c.Join, t.Join) << t.Label;
    EXPECT_EQ(c.JoinC, t.JoinC) << t.Label;
    EXPECT_TRUE(c.Enable) << t.Label;
    EXPECT_EQ(c.EnableC, t.EnableC) << t.Label;
    // A group among the selection: no new group of them.
    EXPECT_FALSE(c.Create) << t.Label;
  }
}

TEST_F(MultiSelectionTest, TheExtentIsTheUnionOfTheSelectedElements) {
  Put(GLOT_DrawRectangle, true)->ExtR = {100, 200, 300, 250};
  // Large but unselected: if it were counted, the right and bottom edges would become 5000.
  Put(GLOT_DrawRectangle, false)->ExtR = {0, 0, 5000, 5000};
  Put(GLOT_DrawText, true)->ExtR = {-50, 220, 120, 900};
  Count();
  TRect32 extent{};
  EXPECT_TRUE(Multi().GetExtRSumme(extent));
  // Left and bottom come from the text, top and right from the rectangle.
  EXPECT_EQ(extent, (TRect32{-50, 200, 300, 900}));
}

TEST_F(MultiSelectionTest, TheLayerNameIsTheFirstElementsOrDifferentLayers) {
  struct TCase {
    std::vector<std::uint8_t> Layers;
    std::string Name;
    std::int32_t Number;
  };
  Layers().AddNewLayer("Layer 5");
  const std::uint8_t five = static_cast<std::uint8_t>(Layers().NumberByName("Layer 5"));
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  // One element that differs is enough, even as the last of three. The number is -1 both for mixed
  // layers and for no selection, so only the name tells these two apart.
  const TCase cases[] = {
      {{FSamples, FSamples, five}, "on different layers", -1},
      {{FSamples, FSamples}, "Proben", FSamples},
      {{five}, "Layer 5", five},
      {{}, "", -1},
  };
  for (const TCase& t : cases) {
    Objects().FreeAll();
    for (std::uint8_t layer : t.Layers) Put(Objects(), GLOT_DrawRectangle, layer, true);
    Count();
    // Starts at a value no row expects, so an output left unwritten would show.
    std::int32_t number = 99;
    EXPECT_EQ(Multi().GetMultiSelectedLayerName(number), t.Name);
    EXPECT_EQ(number, t.Number) << t.Name;
  }
}

TEST_F(MultiSelectionTest, TheAnchoringIsSetOnEverySelectedElement) {
  TSelectionTestElement* first = Put(GLOT_DrawRectangle, true);
  TSelectionTestElement* unselected = Put(GLOT_DrawRectangle, false);
  TSelectionTestGroup* group = PutGroup();
  TSelectionTestElement* child = PutChild(*group, GLOT_DrawText, true);
  Count();
  Multi().SetAnchorType(at_RightBottom, true);
  // The child is reached although the group around it is not selected.
  for (const TSelectionTestElement* element : {first, child}) {
    EXPECT_EQ(element->GetBasic()->AnchorType(), at_RightBottom);
    EXPECT_TRUE(element->GetBasic()->AnchorDynamic());
  }
  EXPECT_EQ(unselected->GetBasic()->Anchors(), TGClass_GraphicBasic::kDefaultAnchors);
  EXPECT_FALSE(unselected->GetBasic()->AnchorDynamic());
}

}  // namespace
}  // namespace varnik
