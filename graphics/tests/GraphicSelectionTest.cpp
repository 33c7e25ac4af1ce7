// The graphic's selection: the summary after each change, the status texts and notifications,
// the questions about the selection and the element types, and the status panels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics/document/GraphicPage.h"
#include "graphics/tests/SelectionTestSupport.h"

namespace varnik {
namespace {

// Records the notifications in order, telling sent from posted.
class TRecordingTarget : public IGraphicMessageTarget {
 public:
  // Compares by value through the defaulted operator, so whole message lists can be checked with
  // EXPECT_EQ. Order counts as well as content.
  struct TMessage {
    char How;  // 'S' sent, 'P' posted
    std::int32_t Code;
    std::int32_t Param;
    bool operator==(const TMessage&) const = default;
  };
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Messages.push_back({'P', ACode, AParam}); }
  void SendGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Messages.push_back({'S', ACode, AParam}); }
  // Hands out the recorded messages and leaves the list empty, so each check sees just what was
  // told since the previous call.
  std::vector<TMessage> Taken() { return std::exchange(Messages, {}); }
  std::vector<TMessage> Messages;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure texts; {'S', 3, 1}
// prints as "S3/1".
void PrintTo(const TRecordingTarget::TMessage& m, std::ostream* os) { *os << m.How << m.Code << '/' << m.Param; }

using TMessages = std::vector<TRecordingTarget::TMessage>;

// The three message lists a full refresh of the summary gives. Code 1 is sent first in each; code
// 3 is sent when there is one object and posted otherwise.
const TMessages kNoObject{{'S', 1, 0}, {'P', 3, 0}};
const TMessages kOneObject{{'S', 1, 0}, {'S', 3, 1}};
// The second 3 is a fixed parameter, not the number selected: "refresh with several" below expects
// this same list with a count of 2.
const TMessages kSeveral{{'S', 1, 0}, {'P', 3, 3}};

class GraphicSelectionTest : public TSelectionTest {
 protected:
  // Connects the recorder before the test body runs, so the setup of a test may already leave
  // messages; tests that care drop them with Taken().
  GraphicSelectionTest() { FGraphic->SetMsgWinHandle(&FTarget); }

  TRecordingTarget FTarget;
};

// Each case puts four elements, A0 to A3, on the active layer and selects the first Selected of
// them. With Selected 1 that leaves A0 as the single element, hence "Element A0" in the expected
// name.
TEST_F(GraphicSelectionTest, TheSummaryFollowsTheNumberSelected) {
  struct TCase {
    std::int32_t Selected;
    std::int32_t Count;
    bool Single;
    std::string Name;
    TMessages Messages;
  };
  const TCase cases[] = {
      {0, 0, false, "no object\t", kNoObject},
      {1, 1, true, "Element A0\tBohrungen", kOneObject},
      {3, 3, false, "3 Objects\t", kSeveral},
  };
  for (const TCase& t : cases) {
    Objects().FreeAll();
    // Filled in the order of creation, because the check against SelectedObjects at the end of the
    // loop compares the order too.
    std::vector<TG_Varnik*> selected;
    for (std::int32_t i = 0; i < 4; ++i) {
      TG_Varnik* element = Put(GLOT_DrawRectangle, i < t.Selected, "A" + std::to_string(i));
      if (i < t.Selected) selected.push_back(element);
    }
    // Selected, but on a layer that is not the active one.
    Put(Objects(), GLOT_DrawRectangle, FSamples, true);
    // The elements were created with their flags already set; this call is what derives the count,
    // the single element, the name and the messages from those flags.
    FGraphic->G4_SelectionChangedSelectUnknown();
    EXPECT_EQ(FGraphic->G4_CountSelected, t.Count);
    // The conditional evaluates front() only for the case with one element, so the empty vector of
    // the first case is never touched.
    EXPECT_EQ(FGraphic->G4_SelectedElement, t.Single ? selected.front() : nullptr);
    EXPECT_EQ(FGraphic->CurrentElementName, t.Name);
    EXPECT_EQ(FTarget.Taken(), t.Messages) << t.Count;
    EXPECT_EQ(Multi().SelectedObjects, selected);
  }
}

// The same two flags give 1 while the active layer alone counts and 2 once all layers are enabled.
// With two selected there is no single element any more, so the pointer goes back to null.
TEST_F(GraphicSelectionTest, WithAllLayersEnabledEveryLayerCounts) {
  Put(GLOT_DrawRectangle, true);
  Put(Objects(), GLOT_DrawText, FSamples, true);
  FGraphic->G4_SelectionChangedSelectUnknown();
  EXPECT_EQ(FGraphic->G4_CountSelected, 1);
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  // The summary is stored, not computed on reading, so it is derived again after the layer switch
  // before the count is checked.
  FGraphic->G4_SelectionChangedSelectUnknown();
  EXPECT_EQ(FGraphic->G4_CountSelected, 2);
  EXPECT_EQ(FGraphic->G4_SelectedElement, nullptr);
}

// Covers a plain element and a group, since both carry a selection flag of their own. The reset
// has to bring the stored summary and the messages up to date as well, without a separate call for
// the recount.
TEST_F(GraphicSelectionTest, ResetClearsEveryFlagAndTellsNothingIsSelected) {
  TSelectionTestElement* a = Put(GLOT_DrawRectangle, true);
  TSelectionTestGroup* group = PutGroup(GLOT_GraphicGroup, true);
  FGraphic->G4_SelectionChangedSelectUnknown();
  // Drops the messages of the setup, so the comparison below holds the reset's own notifications
  // alone.
  FTarget.Taken();
  FGraphic->G4_ResetAllSelection();
  EXPECT_FALSE(a->Selected());
  EXPECT_FALSE(group->Selected());
  EXPECT_EQ(FGraphic->G4_CountSelected, 0);
  EXPECT_EQ(FGraphic->G4_SelectedElement, nullptr);
  EXPECT_TRUE(Multi().SelectedObjects.empty());
  EXPECT_EQ(FGraphic->CurrentElementName, "no object\t");
  EXPECT_EQ(FTarget.Taken(), kNoObject);

  FGraphic->G4_ShowActLayer();
  // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
  // inside the braces.
  EXPECT_EQ(FTarget.Taken(), (TMessages{{'P', 5, 0}}));
  // The server's graphic has no window: nothing is told, the summary is the same.
  FGraphic->SetMsgWinHandle(nullptr);
  // Sets the flag on the element alone; the summary learns of it through the next call.
  a->SetSelectionFlag(true);
  FGraphic->G4_SelectionChangedSelectUnknown();
  FGraphic->G4_ShowActLayer();
  EXPECT_EQ(FGraphic->G4_SelectedElement, a);
  EXPECT_TRUE(FTarget.Messages.empty());
}

// The return value tells whether the selection changed. For a, already the only one selected, it
// is false and nothing is told; for b it is true, a loses its flag, and the summary and messages
// follow at once.
TEST_F(GraphicSelectionTest, SelectingOneElementUnselectsTheOthers) {
  TSelectionTestElement* a = Put(GLOT_DrawRectangle, true, "A");
  TSelectionTestElement* b = Put(GLOT_DrawRectangle, false, "B");
  EXPECT_FALSE(FGraphic->SetSelectionToThis(a));
  EXPECT_TRUE(FTarget.Messages.empty());
  EXPECT_TRUE(FGraphic->SetSelectionToThis(b));
  EXPECT_FALSE(a->Selected());
  EXPECT_TRUE(b->Selected());
  EXPECT_EQ(FGraphic->G4_SelectedElement, b);
  EXPECT_EQ(FGraphic->G4_CountSelected, 1);
  EXPECT_EQ(FGraphic->CurrentElementName, "Element B\tBohrungen");
  EXPECT_EQ(FTarget.Taken(), kOneObject);

  // Unlike SetAllSelectionFlag below, this clears the flags and also renews the count and sends
  // the messages.
  FGraphic->UI_UnselectAll();
  EXPECT_FALSE(b->Selected());
  EXPECT_EQ(FGraphic->G4_CountSelected, 0);
  EXPECT_EQ(FTarget.Taken(), kNoObject);
  // Only the flags, no summary.
  FGraphic->SetAllSelectionFlag(true);
  EXPECT_TRUE(a->Selected() && b->Selected());
  EXPECT_EQ(FGraphic->G4_CountSelected, 0);
}

// The operations work from the stored summary, which the loop sets by hand. Both elements keep
// their selection flags throughout, yet "refresh with none" tells that no object is selected,
// because nothing is recounted here.
TEST_F(GraphicSelectionTest, TheStatusTextsAndNotificationsOfEachOperation) {
  TSelectionTestElement* a = Put(GLOT_DrawRectangle, true, "A");
  Put(GLOT_DrawRectangle, true, "B");
  FGraphic->G4_SelectionChangedSelectUnknown();
  FTarget.Taken();
  struct TCase {
    const char* Label;
    // A pointer to member function, so the operations in the table must take no arguments and
    // return nothing.
    void (TGClass_Graphic::*Operation)();
    TG_Varnik* Element;
    std::int32_t Count;
    TMessages Messages;
  };
  const TCase cases[] = {
      {"refresh with one", &TGClass_Graphic::RefreshStatusBarText, a, 1, kOneObject},
      {"refresh with several", &TGClass_Graphic::RefreshStatusBarText, nullptr, 2, kSeveral},
      {"refresh with none", &TGClass_Graphic::RefreshStatusBarText, nullptr, 0, kNoObject},
      {"name with one", &TGClass_Graphic::G4_RefreshSelectedObjName, a, 1, {{'S', 1, 0}}},
      {"name without one", &TGClass_Graphic::G4_RefreshSelectedObjName, nullptr, 2, {}},
      {"coordinates with one", &TGClass_Graphic::G4_OneObjectKoordMessage, a, 1, {{'S', 3, 1}}},
      {"coordinates without one", &TGClass_Graphic::G4_OneObjectKoordMessage, nullptr, 0, {}},
      {"changed with one", &TGClass_Graphic::G4_CoordChangedUnknown, a, 1, {{'S', 3, 1}}},
      {"changed without one", &TGClass_Graphic::G4_CoordChangedUnknown, nullptr, 2, {{'P', 3, 3}}},
      {"one object without one", &TGClass_Graphic::G4_OneObjectMessage, nullptr, 1, {}},
  };
  for (const TCase& t : cases) {
    // Pointer and count are set independently on purpose. In "one object without one" the count is
    // 1 but the pointer is null, and no message is expected: the pointer decides.
    FGraphic->G4_SelectedElement = t.Element;
    FGraphic->G4_CountSelected = t.Count;
    (FGraphic.get()->*t.Operation)();
    EXPECT_EQ(FTarget.Taken(), t.Messages) << t.Label;
  }
}

// With one element selected, the summary also writes the element's position into the page's
// ObjPosPoint, which the status panels read. Here x 120 and y 340 arrive there.
TEST_F(GraphicSelectionTest, OneElementPublishesItsPositionIntoThePage) {
  TSelectionTestElement* a = Put(GLOT_DrawRectangle, true, "A");
  a->SetElementPosition(120, 340, 500, 60);
  TGClass_GraphicPage& page = *FGraphic->GraphicPage();
  // Cleared first, so the values checked below can only come from the call that follows.
  page.ObjPosPoint = {};
  FGraphic->G4_SelectionChangedSelectUnknown();
  EXPECT_EQ(page.ObjPosPoint.ObjPointX1, 120);
  EXPECT_EQ(page.ObjPosPoint.ObjPointY1, 340);
  // The point must no longer be marked as the cursor's, since it now holds the position of an
  // element.
  EXPECT_NE(page.ObjPosPoint.ObjPointType, PPT_Curs);
}

TEST_F(GraphicSelectionTest, TheSingleSelectedGroupAndObject) {
  struct TCase {
    const char* Label;
    bool FirstGroup, SecondGroup, Plain, Child;
    // Index into the groups array of the loop: 0 is the GLOT_GraphicGroup, 1 the
    // GLOT_SObjectFrame. The case "one group alone" expects 1, so a frame counts as a group here.
    std::int32_t Group;   // index of the group expected (-1 none)
    bool ChildAlone;      // the single selected object is the child
  };
  const TCase cases[] = {
      {"two groups", true, true, false, false, -1, false},
      {"one group and one plain element", true, false, true, false, 0, false},
      {"one group alone", false, true, false, false, 1, false},
      {"a child alone", false, false, false, true, -1, true},
      {"a child and a plain element", false, false, true, true, -1, false},
  };
  for (const TCase& t : cases) {
    Objects().FreeAll();
    TSelectionTestGroup* groups[] = {PutGroup(GLOT_GraphicGroup, t.FirstGroup), PutGroup(GLOT_SObjectFrame, t.SecondGroup)};
    // The child sits in groups[0], which is unselected in both cases that select the child.
    TSelectionTestElement* child = PutChild(*groups[0], GLOT_DrawText, t.Child);
    Put(GLOT_DrawRectangle, t.Plain);
    EXPECT_EQ(FGraphic->G4_GetSingleSelectedGroup(), t.Group < 0 ? nullptr : groups[t.Group]) << t.Label;
    // Compares two truth values: where ChildAlone is false, this says no more than that the result
    // is not the child. What is returned instead is left open.
    EXPECT_EQ(FGraphic->G4_GetSingleSelectedObject() == child, t.ChildAlone) << t.Label;
  }
}

// One common type is reported only if all selected elements have it, children of unselected groups
// included. GLOT_Null stands for no answer: nothing selected, mixed types, or groups only.
TEST_F(GraphicSelectionTest, TheTypeSharedByTheSelection) {
  struct TCase {
    const char* Label;
    std::vector<std::uint16_t> Types;  // selected top-level elements
    std::uint16_t ChildType;           // a selected child of an unselected group, 0 none
    TGL_OType Shared;
  };
  const TCase cases[] = {
      {"nothing", {}, 0, GLOT_Null},
      {"two rectangles", {GLOT_DrawRectangle, GLOT_DrawRectangle}, 0, GLOT_DrawRectangle},
      {"and a rectangle inside a group", {GLOT_DrawRectangle}, GLOT_DrawRectangle, GLOT_DrawRectangle},
      {"rectangle and text", {GLOT_DrawRectangle, GLOT_DrawText}, 0, GLOT_Null},
      {"a text inside a group differs", {GLOT_DrawRectangle}, GLOT_DrawText, GLOT_Null},
      {"all groups", {GLOT_GraphicGroup, GLOT_GraphicGroup}, 0, GLOT_Null},
  };
  for (const TCase& t : cases) {
    Objects().FreeAll();
    for (std::uint16_t type : t.Types) {
      if (type == GLOT_GraphicGroup) PutGroup(type, true);
      else Put(type, true);
    }
    // The group itself stays unselected, so its own type does not enter the comparison, only that
    // of its child.
    if (t.ChildType != 0) PutChild(*PutGroup(), t.ChildType, true);
    EXPECT_EQ(FGraphic->G4_GetEqualSelectedObjects(), t.Shared) << t.Label;
    EXPECT_EQ(FGraphic->CanSelectEqual(), t.Shared != GLOT_Null) << t.Label;
  }
  // A quick layout cannot be edited.
  Objects().FreeAll();
  // A selected rectangle is put back so that an empty selection cannot be the reason for the false
  // below.
  Put(GLOT_DrawRectangle, true);
  FGraphic->SetIsQuickLayout(true);
  EXPECT_FALSE(FGraphic->CanSelectEqual());
}

// The 3 counted are the rectangle already selected, the one added and the child in the group. The
// group stays unselected although its child is taken, and the messages come without a separate
// call for the recount.
TEST_F(GraphicSelectionTest, SelectEqualSelectsThatTypeOnEveryLevelAndRecounts) {
  Put(GLOT_DrawRectangle, true);
  TSelectionTestElement* other = Put(GLOT_DrawRectangle, false);
  TSelectionTestElement* text = Put(GLOT_DrawText, false);
  TSelectionTestGroup* group = PutGroup();
  TSelectionTestElement* child = PutChild(*group, GLOT_DrawRectangle, false);
  FGraphic->G4_SelectEqualObjects(nullptr, FGraphic->UIScreenWorld, GLOT_DrawRectangle);
  EXPECT_TRUE(other->Selected());
  EXPECT_TRUE(child->Selected());
  EXPECT_FALSE(text->Selected());
  EXPECT_FALSE(group->Selected());
  EXPECT_EQ(FGraphic->G4_CountSelected, 3);
  EXPECT_EQ(FTarget.Taken(), kSeveral);
}

// For GLOT_DrawLog the 4 is one in the single frame, two in the multi frame and one at top level.
// For GLOT_SObjectFrame it is 2, because the frame inside the plain group is left out.
TEST_F(GraphicSelectionTest, CountingByTypeLooksInsideGroupsExceptForFrames) {
  PutGroup(GLOT_SObjectFrame);
  TSelectionTestGroup* single = PutGroup(GLOT_SObjectFrame);
  TSelectionTestGroup* multi = PutGroup(GLOT_MObjectFrame);
  TSelectionTestGroup* plain = PutGroup(GLOT_GraphicGroup);
  PutChild(*single, GLOT_DrawLog, false);
  PutChild(*multi, GLOT_DrawLog, false);
  PutChild(*multi, GLOT_DrawLog, false);
  // Not a real arrangement: a frame inside a group is not looked for.
  PutChild(*plain, GLOT_SObjectFrame, false);
  Put(GLOT_DrawLog, false);
  struct TCase {
    TGL_OType Type;
    std::int32_t Count;
  };
  for (const TCase& t : {TCase{GLOT_SObjectFrame, 2}, TCase{GLOT_MObjectFrame, 1}, TCase{GLOT_DrawLog, 4},
                         TCase{GLOT_GraphicGroup, 1}, TCase{GLOT_DrawText, 0}})
    EXPECT_EQ(FGraphic->G4_CountElementsByType(t.Type), t.Count) << t.Type;
  EXPECT_EQ(FGraphic->SingleFrameCount(), 2);
  EXPECT_TRUE(FGraphic->HasSFrames());
  EXPECT_TRUE(FGraphic->HasMFrames());
  // Index 2 is the third group put, the one multi frame; without it HasMFrames turns false.
  Objects().AtFree(2);
  EXPECT_FALSE(FGraphic->HasMFrames());
}

TEST_F(GraphicSelectionTest, FirstGroupByTypeFramesElementAndLayerElements) {
  EXPECT_EQ(FGraphic->FIND_SFrameElementByIdent(GLOT_DrawLog, ""), nullptr);
  Put(GLOT_DrawRectangle, false);
  // Put before the single frames, so it comes first in the list. The search over both types must
  // therefore return it, although GLOT_SObjectFrame is named first: the order of the elements
  // decides, not that of the types.
  TSelectionTestGroup* multi = PutGroup(GLOT_MObjectFrame);
  TSelectionTestGroup* single = PutGroup(GLOT_SObjectFrame);
  PutGroup(GLOT_SObjectFrame);
  TSelectionTestElement* log = PutChild(*single, GLOT_DrawLog, false);
  // Lies in a frame that comes earlier, yet the search below must skip it, since it looks into
  // single-object frames.
  PutChild(*multi, GLOT_DrawLog, false);
  TSelectionTestElement* sample = Put(Objects(), GLOT_DrawText, FSamples, false);
  Put(Objects(), GLOT_DrawLine, FSamples, false);

  EXPECT_EQ(FGraphic->G4_GetFirstGroupByType({GLOT_SObjectFrame, GLOT_MObjectFrame}), multi);
  EXPECT_EQ(FGraphic->G4_GetFirstGroupByType({GLOT_SObjectFrame}), single);
  EXPECT_EQ(FGraphic->G4_GetFirstGroupByType({GLOT_DrawReport}), nullptr);
  EXPECT_EQ(FGraphic->FIND_SFrameElementByIdent(GLOT_DrawLog, ""), log);
  EXPECT_EQ(FGraphic->FIND_SFrameElementByIdent(GLOT_DrawWell, ""), nullptr);

  std::vector<TG_Varnik*> found;
  // Layer and type must both match. The rectangle has a wanted type but lies on the active layer,
  // and the line lies on FSamples but has no wanted type, so the text alone remains.
  FGraphic->GetSimpleLayerElements(FSamples, {GLOT_DrawText, GLOT_DrawRectangle}, found);
  EXPECT_EQ(found, std::vector<TG_Varnik*>{sample});
}

TEST_F(GraphicSelectionTest, DeletableSelectedElementsCountTopLevelAndChildrenOfUnselectedGroups) {
  // Takes away the style that lets an element be deleted, so a selected element drops out of the
  // count.
  const auto undeletable = [](TSelectionTestElement* e) { e->RemoveStyle(TGClass_GraphicBasic::kStyleCanDeleteInGroup); };
  Put(GLOT_DrawRectangle, true);
  undeletable(Put(GLOT_DrawRectangle, true));
  Put(GLOT_DrawRectangle, false);
  TSelectionTestGroup* open = PutGroup();
  PutChild(*open, GLOT_DrawText, true);
  undeletable(PutChild(*open, GLOT_DrawText, true));
  TSelectionTestGroup* selected = PutGroup(GLOT_GraphicGroup, true);
  // Selected itself, but not counted on its own, since its selected group already stands for it.
  PutChild(*selected, GLOT_DrawText, true);
  // The selected group, one top-level element and one child of the open group.
  EXPECT_EQ(FGraphic->CountSelectedOnlyDelAV(), 3);
}

// Three states in turn: nothing selected shows the point stored in the page and no size, one
// element shows its position and size, several show the rectangle around all their extents.
TEST_F(GraphicSelectionTest, ThePanelsShowCursorElementOrSummedExtent) {
  TGClass_GraphicPage& page = *FGraphic->GraphicPage();
  // Unselected on purpose: if its extent entered the sum at the end, left and top would become 0.
  Put(GLOT_DrawRectangle, false)->ExtR = {0, 0, 10, 10};
  FGraphic->G4_SelectionChangedSelectUnknown();
  page.ObjPosPoint = {};
  page.ObjPosPoint.ObjPointX1 = 777;
  page.ObjPosPoint.ObjPointY1 = 888;
  const std::string cursor = page.GetPosXTxt() + "\t" + page.GetPosYTxt();
  EXPECT_EQ(FGraphic->GetStatusPanelSizeText(), "");
  EXPECT_EQ(FGraphic->GetStatusPanelPosText(), cursor);

  TSelectionTestElement* a = Put(GLOT_DrawRectangle, true);
  a->SetElementPosition(100, 200, 300, 50);
  // Matches the position set above: 100 + 300 = 400 on the right, 200 + 50 = 250 at the bottom.
  a->ExtR = {100, 200, 400, 250};
  FGraphic->G4_SelectionChangedSelectUnknown();
  EXPECT_EQ(FGraphic->GetStatusPanelPosText(), page.GetPosXTxt() + "\t" + page.GetPosYTxt());
  EXPECT_EQ(FGraphic->GetStatusPanelSizeText(), page.GetWideXTxt() + "\t" + page.GetWideYTxt());
  // A lone tab would mean that both size texts are empty, in which case the comparison above would
  // prove nothing.
  EXPECT_NE(FGraphic->GetStatusPanelSizeText(), "\t");

  // Together with {100, 200, 400, 250} the rectangle runs from 50 to 400 and from 200 to 600, so
  // it is 350 wide and 400 high.
  Put(GLOT_DrawRectangle, true)->ExtR = {50, 220, 180, 600};
  FGraphic->G4_SelectionChangedSelectUnknown();
  // These offsets are added to the position but not to the size: 50 + 5 = 55 and 200 - 7 = 193,
  // while 350 and 400 stay as they are.
  FGraphic->G4_ActByX = 5;
  FGraphic->G4_ActByY = -7;
  EXPECT_EQ(FGraphic->GetStatusPanelPosText(), page.GetPagePosXTxt(55) + "\t" + page.GetPagePosYTxt(193));
  EXPECT_EQ(FGraphic->GetStatusPanelSizeText(), page.GetPageSizeXTxt(350) + "\t" + page.GetPageSizeYTxt(400));
}

}  // namespace
}  // namespace varnik
