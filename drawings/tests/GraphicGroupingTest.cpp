// The editor's operations on many elements of a graphic: grouping, dissolving and merging
// groups, converting object frames, keyboard moves, typed coordinates, the alignment guides and
// the layer of the selection. The screen transform is the identity, one pixel one world unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicBackSteps.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/PointLists.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/tests/BitmapDifferences.h"

namespace varnik {
namespace {

// Drives a graphic through its editing calls and checks the element list, the selection, the area
// to repaint and the name of the undo step left behind. The fixture makes a graphic with one page
// and an off-screen raster as its screen; Add places elements, Select marks them and lets the
// graphic take note, and LastStepName reads the newest step. Tests keep plain pointers to elements
// that the graphic's collections hold, and compare those pointers to prove that elements were
// moved and not copied. Two derived fixtures build on this: one records the outlines drawn at
// typed coordinates, the other resets the clipboard around each test.
constexpr std::int32_t kWidth = 800, kHeight = 600;

class GraphicGroupingTest : public TDrawingTest {
 protected:
  GraphicGroupingTest() : TDrawingTest("grouping") {
    FGraphic->SetNewPage(kWidth, kHeight);
    FGraphic->UIScreenWorld = TWO_System::CreatePage(kWidth, kHeight);
    FGraphic->UIScreenDC = &FRaster;
    // Called before any editing, since the tests read the undo steps straight from BackSteps after
    // an operation.
    FGraphic->PrepareBackFunction();
  }

  TGClass_GraphicObjects& Objects() const { return *FGraphic->GraphicObjects(); }

  // R is given as edges and turned into position and size: {300, 150, 500, 250} becomes 200 wide
  // and 100 high at (300, 150). With AIn the element goes into that group, still in page
  // coordinates and not relative to the group.
  TGClass_GraphicElementar* Add(std::uint16_t AClassID, const TRect32& R, TGClass_GraphicObjects* AIn = nullptr) {
    auto* element = AsGraphicElement((AIn != nullptr ? *AIn : Objects()).AddClassToCollection(AClassID));
    element->SetLayer(FGraphic->ActLayer());
    element->SetElementPosition(R.left, R.top, R.right - R.left, R.bottom - R.top);
    // Comes after the position, because the extent is worked out from it.
    element->SetExtention();
    return element;
  }
  // Replaces the whole selection. The flags sit on the elements; the closing call brings
  // G4_SelectedElement and G4_CountSelected in line with them, so a test that sets flags by hand
  // has to make that call itself when it needs those two.
  void Select(const std::vector<TGClass_GraphicElementar*>& AElements) {
    FGraphic->SetAllSelectionFlag(false);
    for (TGClass_GraphicElementar* element : AElements) element->SetSelectionFlag(true);
    FGraphic->G4_SelectionChangedSelectUnknown();
  }
  // Gives the elements as pointers in drawing order, so a comparison checks identity and order at
  // once; equal copies would not pass.
  std::vector<TG_Varnik*> Items(const TGClass_GraphicObjects& AObjects) const {
    std::vector<TG_Varnik*> result;
    for (std::int32_t i = 0; i < AObjects.Count(); ++i) result.push_back(AObjects.ElementAt(i));
    return result;
  }
  // Needs at least one recorded step, as back() has no meaning on an empty list.
  std::string LastStepName() const { return FGraphic->BackSteps->TheSteps.back()->StepName; }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TRasterContext FRaster{kWidth, kHeight};
  // Step names are compared as text, so the message language is set to English for the life of the
  // fixture.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(GraphicGroupingTest, CreateGroupTakesTheSelectionInDrawingOrderAndDestroyGroupGivesItBack) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  TGClass_GraphicElementar* b = Add(kDrawRectangleClassID, {300, 150, 500, 250});
  TGClass_GraphicElementar* c = Add(kDrawRectangleClassID, {150, 300, 250, 400});
  TGClass_GraphicElementar* outside = Add(kDrawRectangleClassID, {600, 500, 700, 550});
  // Selected in another order than they are drawn.
  Select({c, a, b});
  EXPECT_TRUE(FGraphic->CanCreateGroup());
  EXPECT_FALSE(FGraphic->CanDestroyGroup());

  TRect32 invalid{};
  FGraphic->CreateGroup(invalid);
  // The union of the three: left and top 100 from a, right 500 from b and bottom 400 from c. The
  // fourth rectangle is not part of it.
  EXPECT_EQ(invalid, (TRect32{100, 100, 500, 400}));
  ASSERT_EQ(Objects().Count(), 2);
  // The group goes to the end of the list, behind the element that was drawn after its children
  // before.
  EXPECT_EQ(Objects().ElementAt(0), outside);
  auto* group = dynamic_cast<TGClass_GraphicGroup*>(Objects().ElementAt(1));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->XPos(), 100);
  EXPECT_EQ(group->YPos(), 100);
  EXPECT_EQ(group->XWide(), 400);
  EXPECT_EQ(group->YWide(), 300);
  EXPECT_EQ(Items(*group->GroupObjects()), (std::vector<TG_Varnik*>{a, b, c}));
  for (TGClass_GraphicElementar* child : {a, b, c}) {
    // A child gives up its own selection and cannot be picked while it is grouped; from here on
    // the group is selected in its place.
    EXPECT_FALSE(child->Selected());
    EXPECT_NE(child->Style() & TGClass_GraphicBasic::kStyleNotSelectable, 0);
  }
  EXPECT_EQ(FGraphic->G4_SelectedElement, group);
  EXPECT_EQ(FGraphic->G4_CountSelected, 1);
  EXPECT_EQ(LastStepName(), "Group elements");
  EXPECT_TRUE(FGraphic->CanDestroyGroup());

  FGraphic->DestroyGroup(invalid);
  EXPECT_EQ(invalid, (TRect32{100, 100, 500, 400}));
  // The children come back at the group's place in the list, in the order the group held them, and
  // all three are selected again.
  EXPECT_EQ(Items(Objects()), (std::vector<TG_Varnik*>{outside, a, b, c}));
  for (TGClass_GraphicElementar* child : {a, b, c}) {
    EXPECT_TRUE(child->Selected());
    EXPECT_EQ(child->Style() & TGClass_GraphicBasic::kStyleNotSelectable, 0);
  }
  EXPECT_EQ(LastStepName(), "Ungroup");
  EXPECT_EQ(FGraphic->G4_CountSelected, 3);

  // Grouped again, the same children in the same order.
  FGraphic->CreateGroup(invalid);
  ASSERT_EQ(Objects().Count(), 2);
  EXPECT_EQ(Items(*GroupObjectsOf(*Objects().ElementAt(1))), (std::vector<TG_Varnik*>{a, b, c}));
}

TEST_F(GraphicGroupingTest, GroupCommandsNeedAnEditableGraphicAndMoreThanOneElement) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  TGClass_GraphicElementar* b = Add(kDrawRectangleClassID, {300, 100, 400, 200});
  Select({a});
  EXPECT_FALSE(FGraphic->CanCreateGroup());
  Select({a, b});
  EXPECT_TRUE(FGraphic->CanCreateGroup());
  // The selection is still the same two elements, so the refusal that follows comes from the quick
  // layout alone.
  FGraphic->SetIsQuickLayout(true);
  EXPECT_FALSE(FGraphic->CanCreateGroup());
}

TEST_F(GraphicGroupingTest, JoinGroupsMergesIntoTheFrameThoughAGroupLiesFurtherLeft) {
  TGClass_GraphicElementar* frame = Add(kSObjectFrameClassID, {300, 100, 500, 300});
  TGClass_GraphicElementar* left = Add(kGraphicGroupClassID, {20, 50, 200, 250});
  TGClass_GraphicElementar* right = Add(kGraphicGroupClassID, {550, 200, 700, 500});
  TGClass_GraphicElementar* inLeft = Add(kDrawRectangleClassID, {30, 60, 100, 100}, GroupObjectsOf(*left));
  TGClass_GraphicElementar* inRight = Add(kDrawRectangleClassID, {560, 210, 600, 260}, GroupObjectsOf(*right));
  Select({frame, left, right});
  EXPECT_TRUE(FGraphic->CanJoinGroups());

  TRect32 invalid{};
  FGraphic->JoinGroups(invalid);
  // The two groups have left the list, so the test goes on with the frame and the two children
  // alone.
  ASSERT_EQ(Items(Objects()), (std::vector<TG_Varnik*>{frame}));
  EXPECT_EQ(Items(*GroupObjectsOf(*frame)), (std::vector<TG_Varnik*>{inLeft, inRight}));
  // Left 20 and top 50 come from one group, right 700 and bottom 500 from the other. The frame
  // grows to this union, which is why its position becomes (20, 50).
  EXPECT_EQ(invalid, (TRect32{20, 50, 700, 500}));
  EXPECT_EQ(frame->XPos(), 20);
  EXPECT_EQ(frame->YPos(), 50);
  EXPECT_EQ(FGraphic->G4_SelectedElement, frame);
  EXPECT_EQ(LastStepName(), "Merge groups");
}

TEST_F(GraphicGroupingTest, ChangeFrameConvertsOnlyObjectFramesKeepingChildrenAndOrder) {
  TGClass_GraphicElementar* first = Add(kDrawRectangleClassID, {10, 10, 50, 50});
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {100, 100, 300, 300});
  auto* multi = dynamic_cast<TGClass_GraphicGroup*>(Add(kMObjectFrameClassID, {350, 100, 600, 400}));
  TGClass_GraphicElementar* last = Add(kDrawRectangleClassID, {700, 10, 750, 50});
  ASSERT_NE(multi, nullptr);
  TGClass_GraphicElementar* child = Add(kDrawRectangleClassID, {360, 110, 400, 150}, multi->GroupObjects());
  multi->SetElementName("frame name");
  // Numbers the elements from 1 in list order. The frame at index 2 gets 3, the SortID that its
  // replacement has to carry on.
  Objects().SetSortIDsByOrder();
  const std::int32_t steps = FGraphic->GetBackStepCount();

  // Starts with a value, so the check after the first call proves that a refused conversion
  // empties the rectangle instead of leaving it alone.
  TRect32 invalid{1, 1, 1, 1};
  FGraphic->ChangeFrame(group, invalid);
  EXPECT_EQ(invalid, TRect32{});
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);

  FGraphic->ChangeFrame(multi, invalid);
  EXPECT_EQ(invalid, (TRect32{350, 100, 600, 400}));
  ASSERT_EQ(Objects().Count(), 4);
  // Fetched anew from index 2, as the converted frame takes the old one's place in the list. From
  // here the test uses this pointer and no longer multi.
  auto* single = dynamic_cast<TGClass_GraphicGroup*>(Objects().ElementAt(2));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->Ident(), GLOT_SObjectFrame);
  EXPECT_EQ(single->SortID, 3);
  EXPECT_EQ(single->ElementName(), "frame name");
  // The child is the same object as before, now held by the new frame.
  EXPECT_EQ(Items(*single->GroupObjects()), (std::vector<TG_Varnik*>{child}));
  EXPECT_EQ(Objects().ElementAt(0), first);
  EXPECT_EQ(Objects().ElementAt(3), last);
  EXPECT_EQ(FGraphic->G4_SelectedElement, single);
  EXPECT_EQ(LastStepName(), "Convert object frame");

  // And back to a multi-object frame.
  FGraphic->ChangeFrame(single, invalid);
  EXPECT_EQ(ElementIdent(*Objects().ElementAt(2)), GLOT_MObjectFrame);
  EXPECT_EQ(Items(*GroupObjectsOf(*Objects().ElementAt(2))), (std::vector<TG_Varnik*>{child}));
}

TEST_F(GraphicGroupingTest, KeyboardMoveOfLockedElementsReturnsFalseWithoutAnUndoStep) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  a->AddStyle(TGClass_GraphicBasic::kStyleFixed);
  Select({a});
  const std::int32_t steps = FGraphic->GetBackStepCount();
  TRegion region;
  EXPECT_FALSE(FGraphic->UI_KeyboardMoveSelectedObjects(10, 5, region));
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);
  EXPECT_EQ(a->XPos(), 100);

  // The selection stays as it is and just the style bit goes, which shows that the bit was the
  // reason for the refusal.
  a->RemoveStyle(TGClass_GraphicBasic::kStyleFixed);
  EXPECT_TRUE(FGraphic->UI_KeyboardMoveSelectedObjects(10, 5, region));
  EXPECT_EQ(a->XPos(), 110);
  EXPECT_EQ(a->YPos(), 105);
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps + 1);
  EXPECT_EQ(LastStepName(), "Move element(s)");
  // The region collects the area to repaint, and the flag below marks the graphic as due for a new
  // calculation.
  EXPECT_FALSE(region.IsEmpty());
  EXPECT_TRUE(FGraphic->IsBadGraph);
}

// The circle's check answers the radius it accepts: the corrected request is stored.
TEST_F(GraphicGroupingTest, CorrectPosChangingOfACircleStoresTheCorrectedRadius) {
  TGClass_GraphicElementar* circle = Add(kDrawCircleClassID, {200, 200, 300, 300});
  // The page keeps one record of typed coordinates. CorrectPosChanging reads the request from it
  // and writes the accepted values back into the same fields, so the checks look at p and not at
  // the element.
  TGL_ObjPKoord& p = FGraphic->GraphicPage()->ObjPosPoint;
  p.ObjPointX1 = p.NewPointX1 = 250;
  p.ObjPointY1 = p.NewPointY1 = 250;
  p.ObjPointX2 = 50;
  p.NewPointX2 = 70;
  p.ObjPointY2 = p.NewPointY2 = 0;
  FGraphic->CorrectPosChanging(circle);
  // The request raises the second value from 50 to 70. The result is the circle's width of 100
  // plus that change of 20, not the 70 that was typed.
  EXPECT_EQ(p.NewPointX2, 100 + 20);
  EXPECT_EQ(p.NewPointX1, 250);

  // Inside a group the radius stops at the group's edge.
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {0, 0, 400, 400});
  TGClass_GraphicElementar* inGroup = Add(kDrawCircleClassID, {300, 200, 350, 250}, GroupObjectsOf(*group));
  p.NewPointX2 = p.ObjPointX2 + 200;
  FGraphic->CorrectPosChanging(inGroup);
  // The group's right edge at 400 less the circle's own X is the room left, and the request for
  // 200 more is cut to it.
  EXPECT_EQ(p.NewPointX2, 400 - inGroup->XPos());
}

TEST_F(GraphicGroupingTest, ALineInAGroupIsClampedToTheGroupInTypedCoordinates) {
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {100, 100, 400, 300});
  TGClass_GraphicElementar* line = Add(kDrawLineClassID, {150, 150, 200, 200}, GroupObjectsOf(*group));
  TGL_ObjPKoord& p = FGraphic->GraphicPage()->ObjPosPoint;
  p.NewPointX1 = 50;
  p.NewPointY1 = 120;
  p.NewPointX2 = 900;
  p.NewPointY2 = 350;
  // The group spans 100 to 400 across and 100 to 300 down. X 50 is raised to 100, X 900 lowered to
  // 400 and Y 350 lowered to 300, while Y 120 lies inside and stays.
  FGraphic->CorrectPosChanging(line);
  EXPECT_EQ((std::vector<std::int32_t>{p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2}),
            (std::vector<std::int32_t>{100, 120, 400, 300}));

  TGL_ObjPKoord typed{};
  typed.ObjPointX1 = 50;
  typed.ObjPointY1 = 120;
  typed.ObjPointX2 = 900;
  typed.ObjPointY2 = 250;
  TRegion region;
  // The same limits hold when the values are applied: the line runs from (100, 120) to (400, 250),
  // which makes it 300 wide and 130 high. Its second typed point is an end point, not a size.
  EXPECT_TRUE(FGraphic->ChangeObjKoord(FGraphic->UIScreenWorld, line, typed, region));
  EXPECT_EQ(line->XPos(), 100);
  EXPECT_EQ(line->YPos(), 120);
  EXPECT_EQ(line->XWide(), 300);
  EXPECT_EQ(line->YWide(), 130);
}

TEST_F(GraphicGroupingTest, ChangeObjKoordMovesARectangleAndItsCorner) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  Select({a});
  TGL_ObjPKoord typed{};
  typed.ObjPointX1 = 120;
  typed.ObjPointY1 = 130;
  // A rectangle's second point is its size.
  typed.ObjPointX2 = 140;
  typed.ObjPointY2 = 120;
  TRegion region;
  EXPECT_TRUE(FGraphic->ChangeObjKoord(FGraphic->UIScreenWorld, a, typed, region));
  // The rectangle returned here holds position and size, not four edges: 140 wide and 120 high at
  // (120, 130).
  EXPECT_EQ(a->GetElementRectangle(), (TRect32{120, 130, 140, 120}));
  EXPECT_FALSE(region.IsEmpty());
  // The same coordinates again change nothing.
  EXPECT_FALSE(FGraphic->ChangeObjKoord(FGraphic->UIScreenWorld, a, typed, region));
}

TEST_F(GraphicGroupingTest, PositionAlignsMarkEqualEdgesAndASecondDrawingRemovesThem) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  Add(kDrawRectangleClassID, {100, 300, 250, 400});
  Add(kDrawRectangleClassID, {400, 50, 500, 200});
  // Nothing is selected yet, so there is no element whose edges could be compared.
  EXPECT_FALSE(FGraphic->UI_CheckShowPositionAligns());
  FGraphic->SetSelectionToThis(a);
  // The selected rectangle runs from 100 to 200 both ways. The second one shares its left edge 100
  // and the third its bottom edge 200; their tops 300 and 50 and right edges 250 and 500 match
  // nothing.
  ASSERT_TRUE(FGraphic->UI_CheckShowPositionAligns());
  const auto& edges = FGraphic->PositionAlignEdges;
  EXPECT_TRUE(edges.EdgeLeft);
  EXPECT_FALSE(edges.EdgeTop);
  EXPECT_FALSE(edges.EdgeRight);
  EXPECT_TRUE(edges.EdgeBottom);
  EXPECT_EQ(edges.Edges.left, 100);
  EXPECT_EQ(edges.Edges.bottom, 200);

  // A copy of the raster from before the guides, to compare with after drawing and again after
  // removing them.
  const TBitmap before = FRaster.Image();
  FGraphic->UI_DrawPositionAligns();
  EXPECT_GT(DifferentPixels(before, FRaster.Image(), 0), 0);
  EXPECT_TRUE(FGraphic->UI_HasDrawPositionAligns());
  FGraphic->UI_UnDrawPositionAligns();
  // With a tolerance of 0, each pixel under the guides has to be back at its earlier value.
  EXPECT_EQ(DifferentPixels(before, FRaster.Image(), 0), 0);
  EXPECT_FALSE(FGraphic->UI_HasDrawPositionAligns());
}

TEST_F(GraphicGroupingTest, SetNewLayerMovesTheSelectedElementsToTheChosenLayer) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  TGClass_GraphicElementar* b = Add(kDrawRectangleClassID, {300, 100, 400, 200});
  // Kept so that b can be checked as unchanged without assuming a layer number.
  const std::uint8_t before = b->Layer();
  Select({a});
  FGraphic->GraphicLayers()->Layers()->AddNewLayer("second");
  const std::int32_t second = FGraphic->LAYER_NumberByName("second");
  ASSERT_GT(second, 0);
  // This is the choice that the next call applies to the selected elements.
  FGraphic->GraphicLayers()->SelectedLayer = second;
  FGraphic->SetNewLayerForSelectedObjects();
  EXPECT_EQ(a->Layer(), second);
  EXPECT_EQ(b->Layer(), before);
  EXPECT_EQ(LastStepName(), "Move to another layer");
}


// ---- Typed coordinates drawn ----

class PositionFaksTest : public GraphicGroupingTest {
 protected:
  // The figures of the element's outline at the page's typed points.
  std::vector<TFigure> Drawn(TGClass_GraphicElementar& AElement) {
    // Records figures instead of painting pixels, so kinds and points can be compared exactly.
    // Each call starts an empty recording, and the figures of earlier calls do not add up.
    TRecordingContext dc(kWidth, kHeight);
    AElement.DrawPositionFaks(&dc, FGraphic->UIScreenWorld);
    return dc.Figures();
  }
  // Sets the status and the new and old-and-new points and leaves the ObjPoint fields alone. The
  // rectangles merely carry four numbers: left and top are the first point, right and bottom the
  // second value, whose meaning depends on the shape and which may be smaller than the first.
  void Typed(std::uint8_t AStatus, TRect32 ANew, TRect32 AOldNew = {}) {
    TGL_ObjPKoord& p = FGraphic->GraphicPage()->ObjPosPoint;
    p.ChangeStatus = AStatus;
    p.NewPointX1 = ANew.left;
    p.NewPointY1 = ANew.top;
    p.NewPointX2 = ANew.right;
    p.NewPointY2 = ANew.bottom;
    p.OldNewPointX1 = AOldNew.left;
    p.OldNewPointY1 = AOldNew.top;
    p.OldNewPointX2 = AOldNew.right;
    p.OldNewPointY2 = AOldNew.bottom;
  }
};

TEST_F(PositionFaksTest, EachShapeIsOutlinedAtTheTypedPoints) {
  // Worked out for (300, 200) and (100, 60). The circle of radius 100 spans (200, 100) to (400,
  // 300). The ellipse and the symbol take half of each axis, 50 and 30, and span (250, 170) to
  // (350, 230). Right and bottom are expected one unit further, at 401 and 351 for instance, while
  // a line keeps its end points as typed.
  struct TCase {
    std::uint16_t ClassID;
    TFigureKind Kind;
    std::vector<TPoint32> Points;  // of the one figure, in device units
  };
  // Typed: (300, 200) and (100, 60).
  const std::vector<TCase> cases{
      // A circle's second value is its radius.
      {kDrawCircleClassID, TFigureKind::Ellipse, {{200, 100}, {401, 301}}},
      // An ellipse's and a symbol's are the axes round the centre.
      {kDrawEllipseClassID, TFigureKind::Ellipse, {{250, 170}, {351, 231}}},
      {kDrawSymbolClassID, TFigureKind::Rectangle, {{250, 170}, {351, 231}}},
      // A line's is its end point.
      {kDrawLineClassID, TFigureKind::Line, {{300, 200}, {100, 60}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ClassID);
    // The element's own place from 10 to 50 shows up in none of the expected points; the outline
    // follows the typed values alone.
    TGClass_GraphicElementar* element = Add(c.ClassID, {10, 10, 50, 50});
    // Status 0 draws the new points and ignores the old-and-new ones.
    Typed(0, {300, 200, 100, 60});
    const std::vector<TFigure> figures = Drawn(*element);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].Kind, c.Kind);
    EXPECT_EQ(figures[0].Points, c.Points);
    // Status 2 draws the old-and-new points only, status 1 both.
    Typed(2, {300, 200, 100, 60}, {20, 20, 10, 10});
    ASSERT_EQ(Drawn(*element).size(), 1u);
    EXPECT_NE(Drawn(*element)[0].Points, c.Points);
    Typed(1, {300, 200, 100, 60}, {20, 20, 10, 10});
    EXPECT_EQ(Drawn(*element).size(), 2u);
  }
}

TEST_F(PositionFaksTest, ATextBoxStartsWhereItsAnchorPutsIt) {
  TGClass_GraphicElementar* text = Add(kDrawTextClassID, {100, 100, 200, 150});
  Typed(0, {300, 200, 100, 50});
  std::int32_t x = 0, y = 0;
  // The expected corner comes from the element's own conversion, so the test holds whichever
  // anchor a new text has.
  dynamic_cast<TGClass_DrawText&>(*text).PosPoint2XY(300, 200, x, y);
  const std::vector<TFigure> figures = Drawn(*text);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Rectangle);
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{x, y}, {x + 101, y + 51}}));
}

TEST_F(PositionFaksTest, APolylineIsFittedIntoTheTypedRectangle) {
  auto* line = dynamic_cast<TGClass_DrawPolyLine*>(Add(kDrawPolyLineClassID, {100, 100, 200, 200}));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->PolyPoints(), nullptr);
  // The nodes are replaced by three known ones, whose extent then has to be worked out again
  // before it is read.
  line->PolyPoints()->Clear();
  for (const TPoint32& node : {TPoint32{100, 100}, TPoint32{200, 150}, TPoint32{150, 200}})
    line->PolyPoints()->AddPoint(node.x, node.y, 0, 0, false);
  line->SetExtention();
  const TRect32 extent = line->ExtR;
  // Twice the size, moved to (300, 250).
  Typed(0, {300, 250, 2 * line->XWide(), 2 * line->YWide()});
  const std::vector<TFigure> figures = Drawn(*line);
  ASSERT_FALSE(figures.empty());
  // Doubles the distance from the extent's top left corner, then shifts by the way from the
  // element's position to (300, 250). With extent and position both at (100, 100), node (200, 150)
  // lands at (500, 350).
  const auto mapped = [&](std::int32_t AX, std::int32_t AY) {
    return TPoint32{(AX - extent.left) * 2 + extent.left + 300 - line->XPos(),
                    (AY - extent.top) * 2 + extent.top + 250 - line->YPos()};
  };
  // The outline itself is taken from the last figure; others may come before it.
  const std::vector<TPoint32>& drawn = figures.back().Points;
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], mapped(100, 100));
  EXPECT_EQ(drawn[1], mapped(200, 150));
  EXPECT_EQ(drawn[2], mapped(150, 200));
}

// A well column and a data sequence: the element's corner marks and the column's area, both
// from the origin the typed axis point gives.
TEST_F(PositionFaksTest, ColumnsDrawBothFiguresFromTheOriginOfTheTypedPoint) {
  auto* well = dynamic_cast<TGClass_DrawWell*>(Add(kDrawWellClassID, {100, 100, 300, 600}));
  auto* sequence = dynamic_cast<TGClass_DrawDataSequence*>(Add(kDrawDataSequenceClassID, {400, 100, 700, 600}));
  ASSERT_NE(well, nullptr);
  ASSERT_NE(sequence, nullptr);
  // The well's area ends at this inner edge, not at the typed width: the right side expected below
  // is x + 120 + 1, and the typed 200 does not appear in it.
  well->InnerRight = 120;
  Typed(0, {350, 250, 200, 300});
  std::int32_t x = 0, y = 0;
  well->PosPoint2XY(350, 250, x, y);
  std::vector<TFigure> figures = Drawn(*well);
  ASSERT_GE(figures.size(), 2u);
  EXPECT_EQ(figures.back().Kind, TFigureKind::Rectangle);
  EXPECT_EQ(figures.back().Points, (std::vector<TPoint32>{{x + well->BasePX(), y}, {x + 120 + 1, y + 300 + 1}}));
  // Keeps the number of figures for one set of points, so the check for status 1 can ask for
  // exactly two sets without fixing how many corner marks there are.
  const std::size_t perPoint = figures.size();
  Typed(1, {350, 250, 200, 300}, {10, 10, 200, 300});
  EXPECT_EQ(Drawn(*well).size(), 2 * perPoint);

  Typed(0, {450, 250, 200, 300});
  sequence->PosPoint2XY(450, 250, x, y);
  figures = Drawn(*sequence);
  ASSERT_GE(figures.size(), 2u);
  EXPECT_EQ(figures.back().Kind, TFigureKind::Rectangle);
  // Other than the well, the data sequence also starts lower by BasePY and takes its right side
  // from the typed width 200.
  EXPECT_EQ(figures.back().Points,
            (std::vector<TPoint32>{{x + sequence->BasePX(), y + sequence->BasePY()}, {x + 200 + 1, y + 300 + 1}}));
}

TEST_F(PositionFaksTest, WithoutAPageNothingIsDrawn) {
  // Created as a root and so outside any graphic: there is no page to read typed points from, and
  // drawing has to return without using one.
  auto circle = TG_Varnik::CreateRoot<TGClass_DrawCircle>();
  TRecordingContext dc(kWidth, kHeight);
  circle->DrawPositionFaks(&dc, FGraphic->UIScreenWorld);
  EXPECT_TRUE(dc.Figures().empty());
}

// ---- Element commands ----

TEST_F(GraphicGroupingTest, CloneOffsetsTheCopiesByAStepOfTheWorldLengthOfFourPixels) {
  // Four of 400 pixels make a hundredth of the world width. 3700 gives 37 and the step 50, but
  // 5000 gives exactly 50 and already the next step, 100: a length equal to a step goes on to a
  // larger one.
  struct TCase {
    double WorldWidth;  // over 400 pixels
    std::int32_t Offset;
  };
  for (const TCase& c : {TCase{400, 10}, TCase{900, 10}, TCase{3700, 50}, TCase{5000, 100}, TCase{50000, 1000},
                         TCase{100000, 5000}}) {
    SCOPED_TRACE(c.WorldWidth);
    // Emptied for each case, so that the count of 2 and index 1 for the copy hold every time
    // round.
    FGraphic->GraphicObjects()->Clear();
    TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
    Select({a});
    const TWO_System world(0, 0, c.WorldWidth, c.WorldWidth * 3 / 4, 0, 0, 400, 300, false, UnFit);
    TRect32 invalid{};
    FGraphic->Clone(world, invalid);
    ASSERT_EQ(Objects().Count(), 2);
    const TGClass_GraphicElementar* copy = AsGraphicElement(Objects().ElementAt(1));
    EXPECT_EQ(copy->XPos(), 100 + c.Offset);
    // The copy is shifted sideways only; its Y stays that of the source.
    EXPECT_EQ(copy->YPos(), 100);
    EXPECT_TRUE(copy->Selected());
    EXPECT_FALSE(a->Selected());
    // The sources and the copies as they were calculated.
    EXPECT_EQ(invalid, (TRect32{100, 100, 200 + c.Offset, 200}));
    EXPECT_EQ(LastStepName(), "Duplicate element(s)");
  }
}

TEST_F(GraphicGroupingTest, CloneCopiesASelectedGroupWholeAndSelectedChildrenOfOthersInside) {
  TGClass_GraphicElementar* selectedGroup = Add(kGraphicGroupClassID, {100, 100, 300, 300});
  Add(kDrawRectangleClassID, {110, 110, 150, 150}, GroupObjectsOf(*selectedGroup));
  TGClass_GraphicElementar* other = Add(kGraphicGroupClassID, {400, 100, 700, 300});
  TGClass_GraphicElementar* child = Add(kDrawRectangleClassID, {410, 110, 450, 150}, GroupObjectsOf(*other));
  Add(kDrawRectangleClassID, {500, 110, 550, 150}, GroupObjectsOf(*other));
  selectedGroup->SetSelectionFlag(true);
  child->SetSelectionFlag(true);
  FGraphic->G4_SelectionChangedSelectUnknown();
  TRect32 invalid{};
  FGraphic->Clone(FGraphic->UIScreenWorld, invalid);
  // The two groups and one copy. The copy of the selected child does not appear here, because it
  // goes into the group its source belongs to.
  ASSERT_EQ(Objects().Count(), 3);
  const TGClass_GraphicElementar* groupCopy = AsGraphicElement(Objects().ElementAt(2));
  EXPECT_EQ(groupCopy->Ident(), GLOT_GraphicGroup);
  EXPECT_EQ(GroupObjectsOf(*groupCopy)->Count(), 1);
  // On this screen four pixels are four units, which gives the smallest step of 10; the child's
  // copy below moves from 410 to 420 in the same way.
  EXPECT_EQ(groupCopy->XPos(), 110);
  // Two children before, and the copy of the selected one as the third; the child that was not
  // selected is not copied.
  ASSERT_EQ(GroupObjectsOf(*other)->Count(), 3);
  EXPECT_EQ(AsGraphicElement(GroupObjectsOf(*other)->ElementAt(2))->XPos(), 420);
  EXPECT_FALSE(child->Selected());
}

TEST_F(GraphicGroupingTest, DeletingTheSelectionClearsItWithTheCutOrDeleteStep) {
  for (const bool fromCut : {false, true}) {
    FGraphic->GraphicObjects()->Clear();
    TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
    TGClass_GraphicElementar* b = Add(kDrawRectangleClassID, {300, 100, 400, 200});
    Select({a});
    EXPECT_TRUE(FGraphic->DeleteGraphicElements(-1, fromCut));
    EXPECT_EQ(Items(Objects()), (std::vector<TG_Varnik*>{b}));
    EXPECT_EQ(FGraphic->G4_CountSelected, 0);
    // The graphic has to let go of its pointer, as the element is no longer in the list. The test
    // does not touch a after this either.
    EXPECT_EQ(FGraphic->G4_SelectedElement, nullptr);
    EXPECT_EQ(LastStepName(), fromCut ? "Cut element(s)" : "Delete element(s)");
  }
  const std::int32_t steps = FGraphic->GetBackStepCount();
  // An element is left but not selected, so there is nothing to delete: the answer is false and no
  // step is recorded.
  EXPECT_FALSE(FGraphic->DeleteGraphicElements(-1, false));
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);
}

TEST_F(GraphicGroupingTest, LockingASelectedGroupLocksItsChildrenAndUnlockingNeedsTheGroupSelected) {
  TGClass_GraphicElementar* group = Add(kGraphicGroupClassID, {100, 100, 300, 300});
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {110, 110, 150, 150}, GroupObjectsOf(*group));
  TGClass_GraphicElementar* b = Add(kDrawRectangleClassID, {160, 110, 200, 150}, GroupObjectsOf(*group));
  // Selected together with its group, to show further down that locking also takes the selection
  // away from a child.
  b->SetSelectionFlag(true);
  group->SetSelectionFlag(true);
  FGraphic->G4_SelectionChangedSelectUnknown();
  constexpr std::uint16_t locked = TGClass_GraphicBasic::kStyleNotSelectable;
  FGraphic->EnableDisableGroupElements(false);
  EXPECT_NE(a->Style() & locked, 0);
  EXPECT_NE(b->Style() & locked, 0);
  EXPECT_FALSE(b->Selected());
  EXPECT_EQ(LastStepName(), "Lock elements");

  // Just the flag changes, without telling the graphic. The calls that follow go by the element's
  // own flag, so the first unlocking finds no selected group and leaves the children locked.
  group->SetSelectionFlag(false);
  FGraphic->EnableDisableGroupElements(true);
  EXPECT_NE(a->Style() & locked, 0);
  group->SetSelectionFlag(true);
  FGraphic->EnableDisableGroupElements(true);
  EXPECT_EQ(a->Style() & locked, 0);
  EXPECT_EQ(b->Style() & locked, 0);
  EXPECT_EQ(LastStepName(), "Unlock element");
}

TEST_F(GraphicGroupingTest, FixingAndReleasingSetTheFixedBitWithTheirSteps) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  TGClass_GraphicElementar* b = Add(kDrawRectangleClassID, {300, 100, 400, 200});
  Select({a});
  FGraphic->FixSelectedObjects(true);
  EXPECT_TRUE(a->IsFixed());
  EXPECT_FALSE(b->IsFixed());
  EXPECT_EQ(LastStepName(), "Fix");
  const std::int32_t steps = FGraphic->GetBackStepCount();
  // The argument decides about the undo step: with false the bit is cleared and the number of
  // steps stays the same.
  FGraphic->UnFixSelectedObjects(false);
  EXPECT_FALSE(a->IsFixed());
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);
  // Set again without a step, so the name read below can come only from the release that follows.
  FGraphic->FixSelectedObjects(false);
  FGraphic->UnFixSelectedObjects(true);
  EXPECT_EQ(LastStepName(), "Make movable");
}

TEST_F(GraphicGroupingTest, PalettePropertiesNeedAnEditableGraphic) {
  TGClass_GraphicElementar* a = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  Select({a});
  // An element is selected, so the refusal comes from the quick layout and not from an empty
  // selection.
  FGraphic->SetIsQuickLayout(true);
  const std::int32_t steps = FGraphic->GetBackStepCount();
  EXPECT_FALSE(FGraphic->AssignPropsFromPalette());
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);
}

// ---- The clipboard ----

class GraphicClipboardTest : public GraphicGroupingTest {
 protected:
  // The clipboard is one instance shared by all tests of the process. It is reset before and after
  // each one, so no test finds data that another left there.
  GraphicClipboardTest() { TClipboard::Instance().ResetForTests(); }
  ~GraphicClipboardTest() override { TClipboard::Instance().ResetForTests(); }

  // Runs while FOptions is being initialised, before the fixture is complete, and therefore uses
  // none of its members.
  static TGraphicEditOptions WithElementFormat() {
    TGraphicEditOptions options;
    options.ElementClipboardFormat = TClipboard::Instance().RegisterFormat("graphic elements for tests");
    return options;
  }
  // Closes the clipboard before returning, so that pasting can open it. ASSERT_TRUE needs a
  // function returning void and leaves just this helper, not the test that calls it.
  void PutOnClipboard(std::uint16_t AFormat, std::vector<std::uint8_t> ABlock) {
    TClipboard& clipboard = TClipboard::Instance();
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetData(AFormat, std::move(ABlock));
    clipboard.Close();
  }

  TGraphicEditOptionsScope FOptions{WithElementFormat()};
};

TEST_F(GraphicClipboardTest, PastedElementsShiftBySevenPixelsExceptFixedOnesAndKeepTheirSelection) {
  TGClass_GraphicElementar* moving = Add(kDrawRectangleClassID, {100, 100, 200, 200});
  TGClass_GraphicElementar* fixed = Add(kDrawRectangleClassID, {300, 100, 400, 200});
  Add(kDrawRectangleClassID, {500, 100, 600, 200});
  fixed->AddStyle(TGClass_GraphicBasic::kStyleFixed);
  Select({moving, fixed});
  // The three switches stand for the element format, the metafile and copying everything. Here
  // just the two selected elements go out, in the element format.
  FGraphic->IntCopyToClipboard(true, false, false);
  EXPECT_FALSE(TClipboard::Instance().IsFormatAvailable(kClipboardFormatEnhMetafile));

  FGraphic->GraphicLayers()->Layers()->AddNewLayer("pasted");
  const std::int32_t pastedLayer = FGraphic->LAYER_NumberByName("pasted");
  // The copies go to the layer that is active when pasting, not to the layer of their sources, so
  // the active one is changed between copying and pasting.
  FGraphic->GraphicLayers()->SetActLayer(static_cast<std::uint8_t>(pastedLayer));
  ASSERT_TRUE(FGraphic->UI_PasteFromClipboard());
  ASSERT_EQ(Objects().Count(), 5);
  const TGClass_GraphicElementar* movedCopy = AsGraphicElement(Objects().ElementAt(3));
  const TGClass_GraphicElementar* fixedCopy = AsGraphicElement(Objects().ElementAt(4));
  // Seven pixels are seven units on this screen: (100, 100) becomes (107, 107) with the size
  // unchanged.
  EXPECT_EQ(movedCopy->GetElementRectangle(), (TRect32{107, 107, 100, 100}));
  EXPECT_EQ(fixedCopy->GetElementRectangle(), (TRect32{300, 100, 100, 100}));
  EXPECT_EQ(movedCopy->Layer(), pastedLayer);
  // The numbering goes on from the three elements already there, so the second copy is number 5.
  EXPECT_EQ(Objects().ElementAt(4)->SortID, 5);
  // The copies selected as they were copied, and only they.
  EXPECT_TRUE(movedCopy->Selected());
  EXPECT_TRUE(fixedCopy->Selected());
  EXPECT_EQ(FGraphic->G4_CountSelected, 2);
  EXPECT_EQ(LastStepName(), "Insert element(s)");

  // Everything copied with CopyAll.
  FGraphic->IntCopyToClipboard(true, false, true);
  ASSERT_TRUE(FGraphic->UI_PasteFromClipboard());
  // All five elements are copied although two are selected, which doubles the list to ten.
  EXPECT_EQ(Objects().Count(), 10);
}

TEST_F(GraphicClipboardTest, AMetafileIsPastedAsOneSelectedPictureAtTheOrigin) {
  Add(kDrawRectangleClassID, {100, 100, 200, 200});
  FGraphic->IntCopyToClipboard(false, true, true);
  ASSERT_TRUE(TClipboard::Instance().IsFormatAvailable(kClipboardFormatEnhMetafile));
  // The metafile is the one format on offer, so the paste below cannot take the way of the element
  // format.
  EXPECT_FALSE(TClipboard::Instance().IsFormatAvailable(GraphicEditOptions().ElementClipboardFormat));

  ASSERT_TRUE(FGraphic->UI_PasteFromClipboard());
  ASSERT_EQ(Objects().Count(), 2);
  auto* picture = dynamic_cast<TGClass_DrawPicture*>(Objects().ElementAt(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->XPos(), 0);
  EXPECT_EQ(picture->YPos(), 0);
  EXPECT_EQ(picture->XWide(), 1000);
  EXPECT_EQ(picture->YWide(), 1000);
  // The picture has to hold the metafile's own bytes, not just a frame with a type.
  ASSERT_NE(picture->DataSource(), nullptr);
  EXPECT_EQ(picture->DataSource()->PictureType(), gpt_wmf);
  EXPECT_GT(picture->DataSource()->PictureDataNeeded().Size(), 0);
  EXPECT_EQ(FGraphic->G4_SelectedElement, picture);
  EXPECT_EQ(FGraphic->G4_CountSelected, 1);
  EXPECT_EQ(LastStepName(), "Insert element(s)");
}

// Clipboard data comes from other programs: a block that does not read inserts nothing, though
// the paste still leaves its undo step.
TEST_F(GraphicClipboardTest, UnreadableClipboardDataInsertsNothing) {
  Add(kDrawRectangleClassID, {100, 100, 200, 200});
  const std::vector<std::uint8_t> garbage{0x10, 0x20, 0x74, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
  for (const std::uint16_t format :
       {GraphicEditOptions().ElementClipboardFormat, kClipboardFormatEnhMetafile, kClipboardFormatMetafilePicture}) {
    SCOPED_TRACE(format);
    // Each round starts from an empty clipboard. The element format is registered again after the
    // reset, and the options of this round last until its end.
    TClipboard::Instance().ResetForTests();
    const TGraphicEditOptionsScope options(WithElementFormat());
    PutOnClipboard(format, garbage);
    // Read once the block is on the clipboard, so the one step counted below belongs to the paste.
    const std::int32_t steps = FGraphic->GetBackStepCount();
    EXPECT_FALSE(FGraphic->UI_PasteFromClipboard());
    EXPECT_EQ(Objects().Count(), 1);
    EXPECT_EQ(FGraphic->GetBackStepCount(), steps + 1);
  }
}

TEST_F(GraphicClipboardTest, WithoutEitherFormatPastingDoesNothing) {
  // Here no format is on offer and the paste stops before its undo step, whereas an unreadable
  // block of a known format still leaves one.
  const std::int32_t steps = FGraphic->GetBackStepCount();
  EXPECT_FALSE(FGraphic->UI_PasteFromClipboard());
  EXPECT_EQ(FGraphic->GetBackStepCount(), steps);
  EXPECT_EQ(Objects().Count(), 0);
}

}  // namespace
}  // namespace varnik
