// The element's placement operations inside a graphic and a frame: ExtR and the world values in
// step with the position record, moves and corner drags told to the group and the update
// regions, snapping, scaling with the group, page-size changes and the page's position point.
#include <gtest/gtest.h>

#include <memory>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// Puts one area element into a recording frame inside a graphic and checks that each placement
// operation keeps the position record, ExtR, the world values, the page's position point and the
// graphic's update regions in step. The constructor builds the tree, the tests drive FElement, and
// the results are read back from the element, from FGraphic and from the call list of FFrame.
// World values are computed when a rectangle is set, so SetProjection has to come before that, or
// CalcWorldCoord after it.
class ElementPlacementTest : public ::testing::Test, private TElementClassesRegistered {
 protected:
  ElementPlacementTest() {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FFrame->SetElementRectangle({0, 0, 1000, 800});
    FElement = FFrame->AddChild();
    FElement->SetElementRectangle({100, 200, 200, 200});
  }

  // World = 5000 + (paper - 100) * 0.5 horizontally, paper * 2 vertically.
  void SetProjection() {
    // Int32 1 and Real 3 pair paper 100 with world 5000, and Real 5 and 6 are the factors 0.5 and
    // 2. Paper 300 therefore gives 5000 + 200 * 0.5 = 5100.
    TRecordWriter w;
    w.Object(0, 169, 9).Int32(1, 100).Int32(2, 0).Real(3, 5000).Real(4, 0).Real(5, 0.5).Real(6, 2);
    w.Byte(7, 1).Byte(8, 1).Byte(9, 1);
    auto projection = CreateRootByClassID(169);
    TVarnikStream in(w.Result());
    projection->LoadVarnikClassFromStream(in);
    FGraphic->GraphicPage()->SetObject(TGClass_GraphicPage::ProjectionParamsIdent, std::move(projection));
  }

  // Declared first, so it exists when the constructor body runs. The two pointers below only point
  // into the tree that hangs on it.
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* FFrame = nullptr;
  TTestAreaElement* FElement = nullptr;
};

TEST_F(ElementPlacementTest, OutsideAGraphicThePageIsA4AndNothingIsDelegated) {
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  element->SetRXPos(5);
  element->SetRYWide(7);
  element->SetElementRectangle({10, 20, 30, 40});
  EXPECT_EQ(element->GetGraphicPage(), nullptr);
  // Without a page the size falls back to A4 in tenths of a millimetre, and the page numbering to
  // page 1 of 1.
  EXPECT_EQ(element->GetGraphPageFX(), 2100);
  EXPECT_EQ(element->GetGraphPageFY(), 2970);
  EXPECT_EQ(element->GetGraphActPage(), 1);
  EXPECT_EQ(element->GetGraphMaxPage(), 1);
  // World values read 0 here in spite of the 5 and 7 set above.
  EXPECT_EQ(element->RXPos(), 0);
  EXPECT_EQ(element->RYWide(), 0);
  TRect32 group{1, 2, 3, 4};
  // The argument is filled with odd values beforehand to show that a refusal leaves it untouched.
  EXPECT_FALSE(element->GroupINFO_ExtRectangle(group));
  EXPECT_EQ(group, (TRect32{1, 2, 3, 4}));
  EXPECT_EQ(element->GroupFIND_ElementByIdent(21, "x"), nullptr);
  EXPECT_FALSE(element->EDIT_Explose(5));
  element->ScaleToNewGroupSize({0, 0, 10, 10});
  EXPECT_EQ(element->GetElementRectangle(), (TRect32{10, 20, 30, 40}));
  // The anchors alone decide: the element would stick out of a page of 10 by 10.
  EXPECT_FALSE(element->PageSizeCanChange(2100, 2970, 10, 10));
  // There is no page to hold a position point, so the call only has to return.
  element->SetPosPoint(2, 1, 5, 5);
}

TEST_F(ElementPlacementTest, ExtentAndWorldValuesFollowTheRecord) {
  SetProjection();
  FElement->SetElementRectangle({300, 200, 50, 40});
  EXPECT_EQ(FElement->ExtR, (TRect32{300, 200, 350, 240}));
  EXPECT_EQ(FElement->ScreenRefreshRectangle, FElement->ExtR);
  // Positions take the origin into account and widths only the factor: x is 5000 + (300 - 100) *
  // 0.5 = 5100, while the width is 50 * 0.5 = 25.
  EXPECT_DOUBLE_EQ(FElement->RXPos(), 5100);
  EXPECT_DOUBLE_EQ(FElement->RYPos(), 400);
  EXPECT_DOUBLE_EQ(FElement->RXWide(), 25);
  EXPECT_DOUBLE_EQ(FElement->RYWide(), 80);
  EXPECT_EQ(FElement->GetGraphPageFX(), 2100);
  // 1000 paper units map to 100 device units, so each side of ExtR is divided by ten.
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit);
  EXPECT_EQ(FElement->GetScreenRect(world), (TRect32{30, 20, 35, 24}));
}

TEST_F(ElementPlacementTest, AMoveIsToldToTheGroupAndBothUpdateRegions) {
  FElement->MoveBy(10, 20);
  EXPECT_EQ(FElement->GetElementRectangle(), (TRect32{110, 220, 200, 200}));
  EXPECT_EQ(FElement->ExtR, (TRect32{110, 220, 310, 420}));
  // The old region is the extent before the move and the new one the extent after it, so that both
  // places get repainted.
  EXPECT_EQ(FGraphic->G4_UpdRectOld, (TRect32{100, 200, 300, 400}));
  EXPECT_EQ(FGraphic->G4_UpdRectNew, (TRect32{110, 220, 310, 420}));
  EXPECT_EQ(FFrame->Calls, (std::vector<std::string>{"CALC_ChildUpdated 2"}));

  // Moved vertically by its group already: only horizontally, and the group is not told again.
  FFrame->Calls.clear();
  FElement->WasVertMoved = true;
  FElement->MoveBy(5, 50);
  // Only the 5 to the right is applied, 110 to 115; the 50 downwards is dropped because of the
  // flag.
  EXPECT_EQ(FElement->GetElementRectangle(), (TRect32{115, 220, 200, 200}));
  EXPECT_TRUE(FFrame->Calls.empty());
  // The move leaves the flag set, so it has to be reset before the element can move vertically
  // again.
  FElement->ResetMoveStatus();
  EXPECT_FALSE(FElement->WasVertMoved);
}

TEST_F(ElementPlacementTest, DragChecksUseTheStyleTheGroupAndTheMinimum) {
  struct Case {
    std::uint16_t Style;
    std::uint8_t Corner;
    bool Shift;
    std::int32_t MinX;
    std::int32_t ByX, ByY;
    std::int32_t ExpectedX, ExpectedY;
  };
  // The element 100..300 by 200..400 in the frame 0..1000 by 0..800.
  const Case cases[] = {
      {31, 0, false, -1, 900, 500, 700, 400},      // the group's right and bottom edges
      {31 + 32, 0, false, -1, 10, 10, 0, 0},       // fixed
      {31, 4, true, -1, 40, 10, 10, 10},           // square at the smaller side
      {31, 4, false, 150, -100, -100, -50, -100},  // the minimum width, no minimum height
      {31, 1, false, -1, -150, -250, -100, -200},  // the left-top corner stops at the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << "/" << int(c.Corner));
    FElement->SetStyle(c.Style);
    FElement->SetMinXWide(c.MinX);
    // The check corrects the displacement in place and leaves the element where it is, so all
    // cases can share one element but need fresh copies of the displacement.
    std::int32_t byX = c.ByX, byY = c.ByY;
    // In the first case the right edge 300 may go 700 further to reach 1000, and the bottom edge
    // 400 may go 400 to reach 800. With Shift, 240 by 210 becomes a square of 210, which leaves 10
    // both ways.
    FElement->CheckByXByY(c.Corner, false, c.Shift, 2, byX, byY);
    EXPECT_EQ(byX, c.ExpectedX);
    EXPECT_EQ(byY, c.ExpectedY);
  }
}

TEST_F(ElementPlacementTest, CornerMovesResizeAndRepaintTheOldArea) {
  // The left edge goes to 350, past the right edge at 300, so the width of -50 becomes 50 starting
  // at 300. The top moves from 200 to 220 and the height shrinks to 180.
  FElement->CornerMove(nullptr, 1, false, 250, 20, 5);
  // The left edge passed the right one: the element turns round it.
  EXPECT_EQ(FElement->GetElementRectangle(), (TRect32{300, 220, 50, 180}));
  EXPECT_EQ(FGraphic->G4_UpdRectOld, (TRect32{100, 200, 300, 400}));
}

TEST_F(ElementPlacementTest, EllipseFormsTakeTheNewAxes) {
  SetProjection();
  // Centre (500, 400), axes 200 by 100: its ExtR is set by the ellipse itself.
  FElement->SetElementRectangle({500, 400, 200, 100});
  // This must follow SetElementRectangle, which takes the position as the left-top corner and
  // would leave ExtR at 500..700 by 400..500.
  FElement->ExtR = {400, 350, 600, 450};
  std::int32_t byX = 300, byY = 100;
  // What comes back are the new axes and no longer a displacement: 200 + 2 * 300 = 800 and 100 + 2
  // * 100 = 300. Around the centre that is 100..900 by 250..550, still inside the frame.
  FElement->CheckByXByYEllipse(4, false, 5, byX, byY);
  EXPECT_EQ(byX, 800);
  EXPECT_EQ(byY, 300);
  // The sign of an axis is dropped: -800 is stored as 800. The world axes follow, 800 * 0.5 = 400
  // and 300 * 2 = 600.
  FElement->CornerMoveEllipse(nullptr, -byX, byY);
  EXPECT_EQ(FElement->XWide(), 800);
  EXPECT_EQ(FElement->YWide(), 300);
  EXPECT_DOUBLE_EQ(FElement->RXWide(), 400);
  EXPECT_DOUBLE_EQ(FElement->RYWide(), 600);
}

TEST_F(ElementPlacementTest, SnapAndRubberBand) {
  TPoint32 snapped{-5, -5};
  // The point lies exactly 20 units from the right-bottom corner (300, 400) on both axes, which
  // still counts as near.
  EXPECT_TRUE(FElement->SnapPoint(nullptr, {280, 420}, snapped));
  EXPECT_EQ(snapped, (TPoint32{300, 400}));
  EXPECT_FALSE(FElement->SnapPoint(nullptr, {200, 300}, snapped));

  const TWO_System world(0, 0, 1000, 1000, 0, 0, 1000, 1000, false, UnFit);
  TRecordingContext dc(1000, 1000);
  FElement->DrawFaks(&dc, fm_draw, world, 2, 10, -20);
  // Corner 7 does not exist and the next call has no device, so the one figure expected below
  // comes from corner 2.
  FElement->DrawFaks(&dc, fm_draw, world, 7, 10, -20);
  FElement->DrawFaks(nullptr, fm_draw, world, 0, 10, -20);
  const std::vector<TFigure> figures = dc.Figures();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Rectangle);
  // Corner 2 moves the top edge to 200 - 20 = 180 and the right edge to 310. The recorded right
  // and bottom sides lie one unit further, at 311 and 401.
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{100, 180}, {311, 401}}));
}

TEST_F(ElementPlacementTest, ScalingWithTheFrame) {
  // The frame shrinks from 1000 by 800 to half of each, so the element's position and size are
  // halved too.
  FElement->ScaleToNewGroupSize({0, 0, 500, 400});
  EXPECT_EQ(FElement->GetElementRectangle(), (TRect32{50, 100, 100, 100}));
  EXPECT_EQ(FElement->ExtR, (TRect32{50, 100, 150, 200}));
  // A frame of no size leaves its children.
  FFrame->ExtR = {0, 0, 0, 800};
  // A width of 0 gives no ratio to scale by, so both the rectangle and the ellipse form leave the
  // record as it is.
  FElement->ScaleToNewGroupSize({0, 0, 500, 400});
  FElement->ScaleToNewGroupSizeEllipse({0, 0, 500, 400});
  EXPECT_EQ(FElement->GetElementRectangle(), (TRect32{50, 100, 100, 100}));
}

TEST_F(ElementPlacementTest, PageSizeChangesFollowTheAnchors) {
  TGClass_GraphicBasic* basic = FElement->BasicRecord();
  ASSERT_NE(basic, nullptr);
  FElement->SetElementRectangle({100, 200, 1000, 400});
  basic->SetAnchors(5);
  basic->SetAnchorDynamic(true);
  // Anchors 5 hold left and right, so x and width both grow by 2970 / 2100: 100 becomes 141 and
  // 1000 becomes 1414. The page height is unchanged, and so are y and height.
  FElement->PageSizeChanged(2100, 2970, 2970, 2970);
  EXPECT_EQ(FElement->GetElementRectangle(), (TRect32{141, 200, 1414, 400}));
  EXPECT_EQ(FElement->ExtR, (TRect32{141, 200, 1555, 600}));

  basic->SetAnchorDynamic(false);
  basic->SetAnchors(3);
  // The element now reaches to 141 + 1414 = 1555, beyond the new width of 1000.
  EXPECT_FALSE(FElement->PageSizeCanChange(2100, 2970, 1000, 2970));
  // On a site-plan layer the element never stands in the way.
  TGClass_Layer* layer = FGraphic->GraphicLayers()->LayerNeeded("Plan", true, false);
  layer->SetSitePlanLayer(true);
  FGraphic->GraphicLayers()->Layers()->CreateVisTab();
  FElement->SetLayer(layer->Number());
  EXPECT_TRUE(FElement->PageSizeCanChange(2100, 2970, 1000, 2970));
}

TEST_F(ElementPlacementTest, ThePositionPointShowsTheElementAndTheDrag) {
  SetProjection();
  // The rectangle was set in the constructor, before there was a projection, so the world values
  // have to be computed again.
  FElement->CalcWorldCoord();
  FElement->SetStyle(31 + 32);
  FElement->SetPosPoint(1, 4, 10, 10);
  // A reference into the page, so the later calls are seen through it as well.
  const TGL_ObjPKoord& point = FGraphic->GraphicPage()->ObjPosPoint;
  EXPECT_EQ(point.ObjPointType, PPT_Rect);
  EXPECT_EQ(point.ObjFixed, 1);
  // The first point holds the position and the second the size, not the opposite corner. Mode 1
  // shows the element as it stands and ignores the 10, 10 passed.
  EXPECT_EQ(point.ObjPointX1, 100);
  EXPECT_EQ(point.ObjPointY2, 200);
  EXPECT_DOUBLE_EQ(point.ObjPointWX1, 5000);
  EXPECT_DOUBLE_EQ(point.ObjPointWY2, 400);

  // Mode 2 shows the drag before it is carried out: corner 1 by (10, 20) moves the position to
  // (110, 220) and leaves 200 - 10 = 190 by 200 - 20 = 180.
  FElement->SetPosPoint(2, 1, 10, 20);
  EXPECT_EQ(point.ObjPointX1, 110);
  EXPECT_EQ(point.ObjPointY1, 220);
  EXPECT_EQ(point.ObjPointX2, 190);
  EXPECT_EQ(point.ObjPointY2, 180);
  EXPECT_DOUBLE_EQ(point.ObjPointWX1, 5005);
  EXPECT_DOUBLE_EQ(point.ObjPointWX2, 95);

  // For an ellipse the last two arguments are the axes themselves, as CheckByXByYEllipse returns
  // them; the position stays at 100.
  FElement->SetPosPointEllipse(2, 3, 70, 80);
  EXPECT_EQ(point.ObjPointX1, 100);
  EXPECT_EQ(point.ObjPointX2, 70);
  EXPECT_EQ(point.ObjPointY2, 80);
  EXPECT_DOUBLE_EQ(point.ObjPointWY2, 160);
}

TEST_F(ElementPlacementTest, TheGroupAnswersItsQuestions) {
  TRect32 group;
  ASSERT_TRUE(FElement->GroupINFO_ExtRectangle(group));
  EXPECT_EQ(group, (TRect32{0, 0, 1000, 800}));
  EXPECT_EQ(FElement->GroupFIND_ElementByIdent(21, "Layer"), nullptr);
  EXPECT_FALSE(FElement->EDIT_Explose(30));
  FElement->FrameCALC_ChildUpdated(FElement, GLPU_Text);
  // The list keeps the order of the questions. GroupINFO_ExtRectangle leaves no entry, and the
  // update kind is logged as a number, 1 for GLPU_Text.
  EXPECT_EQ(FFrame->Calls,
            (std::vector<std::string>{"FIND_ElementByIdent 21", "EDIT_FrameExplose 30", "CALC_ChildUpdated 1"}));
}

}  // namespace
}  // namespace varnik
