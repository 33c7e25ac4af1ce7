// Mouse editing of a graphic played into a raster context: insertion, moving and resizing with
// their ghosts, notifications and undo steps, snapping, node editing, polyline drawing and the
// rubber band. The screen transform is the identity: one device pixel is one world unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicBackSteps.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "graphics/tests/BitmapDifferences.h"

namespace varnik {
namespace {

// Page, world system and raster all take this size, so a pointer beyond 400 or 300 lies outside
// the window; the rubber band test releases at (600, 500) for that reason.
constexpr std::int32_t kWidth = 400, kHeight = 300;

// Posted and sent messages go into one list in order of arrival, so a test checks the sequence and
// not the way of delivery.
class TRecordingTarget : public IGraphicMessageTarget {
 public:
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Messages.emplace_back(ACode, AParam); }
  void SendGraphicMessage(std::int32_t ACode, std::int32_t AParam) override { Messages.emplace_back(ACode, AParam); }
  // Hands the list over and leaves it empty: each check sees only what came since the last call,
  // and a call whose result is dropped discards the messages of the preparation.
  std::vector<std::pair<std::int32_t, std::int32_t>> Taken() { return std::exchange(Messages, {}); }
  std::vector<std::pair<std::int32_t, std::int32_t>> Messages;
};

using TMessages = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Only the codes of mouse editing (the selection's own texts 1 and 5 are its tests').
TMessages EditingMessages(const TMessages& AAll) {
  TMessages result;
  for (const auto& m : AAll)
    if (m.first != 1 && m.first != 5) result.push_back(m);
  return result;
}

// Drives the graphic through its UI entry points and judges it by three traces: the pixels of
// FRaster, the messages in FTarget and the undo steps. Elements added by a test are not painted,
// so the raster shows only ghosts, bands and handles.
class GraphicMouseEditingTest : public TDrawingTest {
 protected:
  GraphicMouseEditingTest() : TDrawingTest("mouse-edit") {
    FGraphic->SetNewPage(kWidth, kHeight);
    FGraphic->UIScreenWorld = TWO_System::CreatePage(kWidth, kHeight);
    FGraphic->UIScreenDC = &FRaster;
    FGraphic->SetMsgWinHandle(&FTarget);
    // Stores the first undo step, after page, screen and target are set. A step count of 1 in the
    // tests therefore means that no edit has been stored.
    FGraphic->PrepareBackFunction();
  }

  TGClass_GraphicObjects& Objects() const { return *FGraphic->GraphicObjects(); }

  // R holds two corners here, and the width and height are their differences: {100, 100, 140, 120}
  // would be 40 wide and 20 high. Without AIn the element goes to the top level, otherwise among
  // the children of a group.
  TGClass_GraphicElementar* Add(std::uint16_t AClassID, const TRect32& R, TGClass_GraphicObjects* AIn = nullptr) {
    auto* element = AsGraphicElement((AIn != nullptr ? *AIn : Objects()).AddClassToCollection(AClassID));
    element->SetLayer(FGraphic->ActLayer());
    element->SetElementPosition(R.left, R.top, R.right - R.left, R.bottom - R.top);
    element->SetExtention();
    return element;
  }

  void Down(TGL_OType ATool, TPoint32 P, bool Shift = false, bool Ctrl = false) {
    FGraphic->UI_LButtonDown(ATool, P, Shift, Ctrl, false);
  }
  void Move(TGL_OType ATool, TPoint32 P, bool Shift = false) {
    FGraphic->UI_LButtonMouseMove(ATool, P, Shift, false, false);
  }
  // Drops the region of the release; a test that checks what has to be repainted calls
  // UI_LButtonUp itself.
  void Up(TGL_OType ATool, TPoint32 P, bool Shift = false, bool Ctrl = false) {
    TRegion region;
    FGraphic->UI_LButtonUp(ATool, P, Shift, Ctrl, false, region);
  }
  // Two moves, to the middle and to the end, so each drag draws two ghosts, and the expected
  // message lists count on both. From (50, 50) to (120, 90) the first move goes to (85, 70). Ctrl
  // is given to press and release only.
  void Drag(TGL_OType ATool, TPoint32 From, TPoint32 To, bool Ctrl = false) {
    Down(ATool, From, false, Ctrl);
    Move(ATool, {(From.x + To.x) / 2, (From.y + To.y) / 2});
    Move(ATool, To);
    Up(ATool, To, false, Ctrl);
  }
  // By value, so that a test can keep the picture while further ghosts change the raster.
  TBitmap Snapshot() { return FRaster.Image(); }
  // Takes the newest step and needs a list that is not empty, which the step stored by the
  // constructor provides.
  std::string LastStepName() const { return FGraphic->BackSteps->TheSteps.back()->StepName; }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TRasterContext FRaster{kWidth, kHeight};
  TRecordingTarget FTarget;
  // Fixes the language, because the tests compare step names such as "Move element(s)" literally.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The press already inserts the element and the release decides whether it stays: without a drag
// it is taken out again and no step is stored.
TEST_F(GraphicMouseEditingTest, AClickWithTheRectangleToolInsertsNothingAndADragInsertsOne) {
  Down(GLOT_DrawRectangle, {50, 50});
  EXPECT_EQ(Objects().Count(), 1);
  Up(GLOT_DrawRectangle, {50, 50});
  EXPECT_EQ(Objects().Count(), 0);
  EXPECT_EQ(FGraphic->GetBackStepCount(), 1);
  // Unselected and the new element selected, then unselected again when it goes.
  EXPECT_EQ(EditingMessages(FTarget.Taken()), (TMessages{{3, 0}, {3, 1}, {3, 0}, {2, 0}}));

  // Taken after the click, so the comparison at the end covers the drag alone.
  const TBitmap before = Snapshot();
  Drag(GLOT_DrawRectangle, {50, 50}, {120, 90});
  ASSERT_EQ(Objects().Count(), 1);
  const TGClass_GraphicElementar* rectangle = AsGraphicElement(Objects().ElementAt(0));
  EXPECT_EQ(rectangle->XPos(), 50);
  EXPECT_EQ(rectangle->YPos(), 50);
  // Made two pixels wide and high, then widened by the drag.
  EXPECT_EQ(rectangle->XWide(), 72);
  // The drag's 40 plus the first 2, as the width is 70 plus 2.
  EXPECT_EQ(rectangle->YWide(), 42);
  EXPECT_TRUE(FGraphic->IsBadGraph);
  EXPECT_EQ(FGraphic->GetBackStepCount(), 2);
  EXPECT_EQ(LastStepName(), rectangle->GetObjName() + " draw");
  // The selection's two, a position for each ghost drawn, the pages recounted, the insertion.
  EXPECT_EQ(EditingMessages(FTarget.Taken()), (TMessages{{3, 0}, {3, 1}, {3, 1}, {3, 1}, {4, 0}, {2, 0}}));
  // Both ghosts are erased again and the release does not paint the rectangle itself; IsBadGraph
  // is what tells that a repaint is due.
  EXPECT_EQ(DifferentPixels(before, Snapshot(), 0), 0);
}

// A click is enough for this tool, unlike the rectangle: the column takes its top and height from
// the frame and not from the pointer, which is at y 80.
TEST_F(GraphicMouseEditingTest, AColumnToolInAFrameStaysAtTheTopWithTheFrameHeight) {
  // The frame at the page's top: its columns start there.
  TGClass_GraphicElementar* frame = Add(kSObjectFrameClassID, {20, 0, 320, 250});
  // The column goes into the selected group, so the frame has to be selected before the press.
  ASSERT_TRUE(FGraphic->SetSelectionToThis(frame));
  // Without a selected group the column tool does nothing.
  Down(GLOT_DrawDepthScale, {60, 80});
  Up(GLOT_DrawDepthScale, {60, 80});
  ASSERT_EQ(GroupObjectsOf(*frame)->Count(), 1);
  const TGClass_GraphicElementar* column = AsGraphicElement(GroupObjectsOf(*frame)->ElementAt(0));
  EXPECT_EQ(column->Ident(), GLOT_DrawDepthScale);
  EXPECT_EQ(column->YPos(), 0);
  EXPECT_EQ(column->YWide(), 250);
  EXPECT_EQ(column->MinXWide(), 50);
  // The mask gives 0 only if all three style bits are off.
  EXPECT_EQ(column->Style() & (4 | 8 | 0x10), 0);

  FGraphic->UI_UnselectAll();
  // Counted after unselecting, so the second click has to leave the number of children as it is.
  const std::int32_t children = GroupObjectsOf(*frame)->Count();
  Down(GLOT_DrawDepthScale, {60, 80});
  Up(GLOT_DrawDepthScale, {60, 80});
  EXPECT_EQ(GroupObjectsOf(*frame)->Count(), children);
}

// Both vertical lines are 5 away from x 105, so only their order in the collection can decide.
TEST_F(GraphicMouseEditingTest, OnEqualSnapDistancesTheLaterElementWins) {
  Add(kDrawLineClassID, {100, 100, 100, 200});
  Add(kDrawLineClassID, {110, 100, 110, 200});
  TPoint32 p{105, 100};
  FGraphic->G4_FindASnap(nullptr, p);
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 100);
  // G4_FindASnap writes its result into the point, which is now at x 110 and has to be set back.
  p = {105, 100};
  // The first argument is left out of the search: without the line at 110 the one at 100 remains.
  FGraphic->G4_FindASnap(Objects().ElementAt(1), p);
  EXPECT_EQ(p.x, 100);
}

// The node comes with the press, so no release is needed. The points of the short polyline lie at
// x 10 to 12, which shows that the press at (60, 60) need not hit the line.
TEST_F(GraphicMouseEditingTest, CtrlInsertsANodeUnlessThePolylineIsFull) {
  for (const std::int32_t count : {3, 8192}) {
    Objects().FreeAll();
    auto* poly = static_cast<TGClass_DrawPolyLine*>(Add(kDrawPolyLineClassID, {0, 0, 0, 0}));
    // A zigzag between y 10 and 110; the remainder keeps x between 10 and 309, inside the page
    // even with 8192 points.
    for (std::int32_t i = 0; i < count; ++i) poly->PolyPoints()->AddSimplePoint(10 + i % 300, 10 + (i % 2) * 100);
    poly->SetExtention();
    ASSERT_TRUE(FGraphic->SetSelectionToThis(poly));
    Down(GLOT_PolyEdit, {60, 60}, false, true);
    // 3 points become 4, while 8192 is the limit and stays.
    EXPECT_EQ(poly->PolyPoints()->Count(), count == 8192 ? 8192 : count + 1) << count;
  }
}

// Each click adds a node to the polyline being drawn, and the double click ends it. With a single
// point there is no line to keep, so the element goes and the result is false.
TEST_F(GraphicMouseEditingTest, ADoubleClickFinishesAPolylineOrRemovesAPointOfOne) {
  TRect32 invalid{};
  Down(GLOT_DrawPolyLine, {50, 50});
  Up(GLOT_DrawPolyLine, {50, 50});
  ASSERT_EQ(Objects().Count(), 1);
  EXPECT_FALSE(FGraphic->UI_LButtonDblClk({50, 50}, GLOT_DrawPolyLine, invalid));
  EXPECT_EQ(Objects().Count(), 0);
  EXPECT_EQ(FGraphic->GetBackStepCount(), 1);

  // The last click is at the place of the double click that follows, as with a real mouse.
  for (const TPoint32 p : {TPoint32{50, 50}, TPoint32{150, 50}, TPoint32{150, 120}}) {
    Down(GLOT_DrawPolyLine, p);
    Up(GLOT_DrawPolyLine, p);
  }
  EXPECT_TRUE(FGraphic->UI_LButtonDblClk({150, 120}, GLOT_DrawPolyLine, invalid));
  ASSERT_EQ(Objects().Count(), 1);
  auto* poly = static_cast<TGClass_DrawPolyLine*>(Objects().ElementAt(0));
  // The double click adds no fourth node on top of the third.
  EXPECT_EQ(poly->PolyPoints()->Count(), 3);
  EXPECT_EQ(poly->ExtR.left, 50);
  EXPECT_EQ(poly->ExtR.bottom, 120);
  // One step for the whole polyline and none for the single clicks: the count goes from 1 to 2.
  EXPECT_EQ(FGraphic->GetBackStepCount(), 2);
  EXPECT_EQ(LastStepName(), poly->GetObjName() + " draw");
}

TEST_F(GraphicMouseEditingTest, AMoveThatItsElementRefusesDrawsNoGhostAndStoresNoStep) {
  // May move neither horizontally nor vertically.
  TGClass_GraphicElementar* fixed = Add(kDrawRectangleClassID, {50, 50, 100, 100});
  // Without these two style bits the element refuses both directions; selecting it still works.
  fixed->RemoveStyle(2 | 4);
  ASSERT_TRUE(FGraphic->SetSelectionToThis(fixed));
  // Includes the handles, so equality after the move means that they are untouched as well.
  const TBitmap marked = Snapshot();
  Down(GLOT_Null, {75, 75});
  Move(GLOT_Null, {120, 140});
  EXPECT_EQ(DifferentPixels(marked, Snapshot(), 0), 0);
  Up(GLOT_Null, {120, 140});
  EXPECT_EQ(fixed->XPos(), 50);
  EXPECT_EQ(FGraphic->GetBackStepCount(), 1);
}

TEST_F(GraphicMouseEditingTest, MoveAndResizeNotifyRepaintAndStoreTheirSteps) {
  TGClass_GraphicElementar* rectangle = Add(kDrawRectangleClassID, {50, 50, 100, 100});
  ASSERT_TRUE(FGraphic->SetSelectionToThis(rectangle));
  const TBitmap marked = Snapshot();
  // Discards the messages of the selection; the list below starts with the press.
  FTarget.Taken();

  Down(GLOT_Null, {75, 75});
  Move(GLOT_Null, {95, 85});
  EXPECT_GT(DifferentPixels(marked, Snapshot(), 0), 0);
  // Tool and point are those of the last move, so exactly that ghost is taken off. The next call
  // draws it again, and the release finds the screen as a move leaves it.
  FGraphic->UI_EraseScrollFakse(GLOT_Null, {95, 85});
  EXPECT_EQ(DifferentPixels(marked, Snapshot(), 0), 0);
  FGraphic->UI_DrawScrollFakse(GLOT_Null, {95, 85}, false);
  TRegion region;
  FGraphic->UI_LButtonUp(GLOT_Null, {95, 85}, false, false, false, region);
  // The pointer went from (75, 75) to (95, 85), so the position changes by 20 and 10.
  EXPECT_EQ(rectangle->XPos(), 70);
  EXPECT_EQ(rectangle->YPos(), 60);
  // The region has to cover the old place and the new one. The rectangle now starts at (70, 60)
  // and is 50 wide and high, so its last pixel is (119, 109).
  EXPECT_TRUE(region.Contains({50, 50}));
  EXPECT_TRUE(region.Contains({119, 109}));
  EXPECT_EQ(LastStepName(), "Move element(s)");
  // Unlike the resize below, a move sends no code 4 and no third code 3 before the change.
  EXPECT_EQ(EditingMessages(FTarget.Taken()), (TMessages{{3, 1}, {3, 1}, {26, 1}}));

  // Corner 4 grabbed by its handle.
  Drag(GLOT_Null, {120, 110}, {140, 150});
  // The corner went 20 to the right and 40 down: 50 + 20 and 50 + 40.
  EXPECT_EQ(rectangle->XWide(), 70);
  EXPECT_EQ(rectangle->YWide(), 90);
  EXPECT_EQ(LastStepName(), "Scale element(s)");
  // The first step, the move and the resize.
  EXPECT_EQ(FGraphic->GetBackStepCount(), 3);
  EXPECT_EQ(EditingMessages(FTarget.Taken()), (TMessages{{3, 1}, {3, 1}, {4, 0}, {3, 1}, {26, 1}}));
}

TEST_F(GraphicMouseEditingTest, AStraightLineHasHandlesAtItsEndsOnly) {
  TGClass_GraphicElementar* line = Add(kDrawLineClassID, {50, 50, 150, 100});
  ASSERT_TRUE(FGraphic->SetSelectionToThis(line));
  const TBitmap marked = Snapshot();
  // At x 53 the line itself is at about y 51.5, so this pixel shows the handle drawn around the
  // line's start. The mask drops the top byte and leaves the colour to compare with white.
  EXPECT_NE(marked.Pixel(53, 53) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(marked.Pixel(147, 97) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(marked.Pixel(147, 53) & 0xFFFFFF, 0xFFFFFFu);  // no handle on the extent's corner 2
  // The extent's corner 2 is no handle: a drag from there starts off the line and unselects it.
  Drag(GLOT_Null, {150, 50}, {170, 70});
  EXPECT_FALSE(line->Selected());
  EXPECT_EQ(line->XWide(), 100);
  // The drag before has unselected the line, and an end can be grabbed only while its handle is
  // there.
  ASSERT_TRUE(FGraphic->SetSelectionToThis(line));
  Drag(GLOT_Null, {150, 100}, {170, 120});
  EXPECT_EQ(line->XPos(), 50);
  // The end moved by 20 each way, 100 + 20 and 50 + 20, while the start stays at 50.
  EXPECT_EQ(line->XWide(), 120);
  EXPECT_EQ(line->YWide(), 70);
}

TEST_F(GraphicMouseEditingTest, ResizingAGroupScalesItsChildrenWithCtrlOrWhenTheyReachBeyond) {
  struct TCase {
    const char* Name;
    TPoint32 To;
    bool Ctrl;
    std::int32_t GroupWide, ChildX, ChildWide;
  };
  // The group starts 100 wide at x 40, its child 40 wide at x 60. With Ctrl the factor is 200 /
  // 100 = 2: the child's distance of 20 becomes 40, so it is at 80 and 80 wide. Shrinking to x 90
  // would give 50, but the child ends at 100, so the group stops at 100 - 40 = 60.
  const TCase cases[] = {
      {"grown without Ctrl: the child stays", {240, 240}, false, 200, 60, 40},
      {"grown with Ctrl: the child follows", {240, 240}, true, 200, 80, 80},
      {"shrunk: the group's check stops at its child", {90, 90}, false, 60, 60, 40},
  };
  for (const TCase& c : cases) {
    Objects().FreeAll();
    TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {40, 40, 140, 140});
    TGClass_GraphicElementar* child = Add(kDrawRectangleClassID, {60, 60, 100, 100}, GroupObjectsOf(*group));
    // Repeated because the child came after the extent set in Add.
    group->SetExtention();
    ASSERT_TRUE(FGraphic->SetSelectionToThis(group));
    FTarget.Taken();
    Drag(GLOT_Null, {140, 140}, c.To, c.Ctrl);
    EXPECT_EQ(group->XWide(), c.GroupWide) << c.Name;
    EXPECT_EQ(child->XPos(), c.ChildX) << c.Name;
    EXPECT_EQ(child->XWide(), c.ChildWide) << c.Name;
    EXPECT_EQ(LastStepName(), "Scale element(s)") << c.Name;
    // Two ghosts, the pages recounted, the new size, the change.
    EXPECT_EQ(EditingMessages(FTarget.Taken()), (TMessages{{3, 1}, {3, 1}, {4, 0}, {3, 1}, {26, 1}})) << c.Name;
  }
  // Moved past the check, a corner that cuts through the children scales them in.
  Objects().FreeAll();
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {40, 40, 140, 140});
  TGClass_GraphicElementar* child = Add(kDrawRectangleClassID, {60, 60, 100, 100}, GroupObjectsOf(*group));
  group->SetExtention();
  // Called directly, the group goes to 100 - 50 = 50 instead of stopping at 60. The factor 0.5
  // puts the child at 40 + 10 = 50 with a width of 20.
  group->CornerMove(nullptr, 4, false, -50, -50, 2);
  EXPECT_EQ(group->XWide(), 50);
  EXPECT_EQ(child->XPos(), 50);
  EXPECT_EQ(child->XWide(), 20);
}

// The band selects what lies wholly inside it, and looks at the children of a group it does not
// take.
TEST_F(GraphicMouseEditingTest, TheRubberBandIsClampedToTheWindowAndTakesItsMarksOff) {
  TGClass_GraphicElementar* inside = Add(kDrawRectangleClassID, {300, 200, 380, 280});
  // Reaches to (420, 320): an unclamped band up to (600, 500) would enclose it, the clamped one
  // does not.
  TGClass_GraphicElementar* across = Add(kDrawRectangleClassID, {350, 250, 420, 320});
  // Starts at y 10, above the band's upper edge at 95, so the group is only cut while its child
  // from (170, 100) to (210, 140) is enclosed.
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {150, 10, 290, 150});
  TGClass_GraphicElementar* child = Add(kDrawRectangleClassID, {170, 100, 210, 140}, GroupObjectsOf(*group));
  const TBitmap before = Snapshot();
  // A point outside all elements, so the press starts a band and not a move.
  Down(GLOT_Null, {100, 95});
  Move(GLOT_Null, {300, 250});
  EXPECT_GT(DifferentPixels(before, Snapshot(), 0), 0);
  FGraphic->UI_EraseScrollFakse(GLOT_Null, {300, 250});
  EXPECT_EQ(DifferentPixels(before, Snapshot(), 0), 0);
  FGraphic->UI_DrawScrollFakse(GLOT_Null, {300, 250}, false);
  Up(GLOT_Null, {600, 500});
  EXPECT_TRUE(inside->Selected());
  EXPECT_FALSE(across->Selected());
  EXPECT_FALSE(group->Selected());
  EXPECT_TRUE(child->Selected());
  EXPECT_EQ(FGraphic->G4_CountSelected, 2);
  // The band is gone, the handles are there; unselecting takes them off again.
  EXPECT_GT(DifferentPixels(before, Snapshot(), 0), 0);
  FGraphic->UI_UnselectAll();
  EXPECT_EQ(DifferentPixels(before, Snapshot(), 0), 0);
}

TEST_F(GraphicMouseEditingTest, ANodeDragDrawsItsGhostAndMovesTheNode) {
  auto* poly = static_cast<TGClass_DrawPolyLine*>(Add(kDrawPolyLineClassID, {0, 0, 0, 0}));
  for (const TPoint32 p : {TPoint32{50, 50}, TPoint32{150, 50}, TPoint32{150, 150}})
    poly->PolyPoints()->AddSimplePoint(p);
  poly->SetExtention();
  ASSERT_TRUE(FGraphic->SetSelectionToThis(poly));
  const TBitmap marked = Snapshot();
  // One unit beside the node at (150, 50) in each direction, which is still near enough to grab
  // it.
  Down(GLOT_PolyEdit, {151, 51});
  // ActSelPunkt counts from 1, while GetPoint below counts from 0: 2 and 1 are the same node.
  EXPECT_EQ(poly->ActSelPunkt, 2);
  Move(GLOT_PolyEdit, {180, 70});
  EXPECT_GT(DifferentPixels(marked, Snapshot(), 0), 0);
  Up(GLOT_PolyEdit, {180, 70});
  // The release takes the ghost off but leaves the handles as they were before the drag; the new
  // shape waits for the repaint.
  EXPECT_EQ(DifferentPixels(marked, Snapshot(), 0), 0);
  TPoint32 moved;
  ASSERT_TRUE(poly->GetPoint(1, moved));
  // The node goes to the pointer itself; keeping the grab's offset of 1 would give 179.
  EXPECT_EQ(moved.x, 180);
  EXPECT_EQ(moved.y, 70);
  EXPECT_TRUE(FGraphic->IsBadGraph);
  // Releasing a node stores no step of its own.
  EXPECT_EQ(FGraphic->GetBackStepCount(), 1);
}

}  // namespace
}  // namespace varnik
