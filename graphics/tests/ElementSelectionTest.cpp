// The element's selection, hit tests, anchor points, refresh rectangles, layer questions, style
// bits and names, inside a graphic whose layer tables the tests set up, and without one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/tests/BitmapDifferences.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// Checks how an element answers for itself and what it takes from the graphic it sits in. The base
// class registers the element classes before the members are made, so FGraphic can already create
// its objects when the constructor body runs. That body builds one frame holding one element, then
// three layers, with the element on the active one. The tests change the active layer, the style
// bits or the selection flag and compare the element's answers before and after. Several tests
// also use an element made as a root, which has no graphic to ask. FGraphic holds the whole tree,
// and the other pointers are valid as long as it lives.
class ElementSelectionTest : public ::testing::Test, private TElementClassesRegistered {
 protected:
  ElementSelectionTest() {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FElement = FFrame->AddChild();
    FElement->SetElementRectangle({100, 200, 50, 30});
    FWork = Layer("Work", true);
    FHidden = Layer("Hidden", false);
    FPlan = Layer("Plan", true);
    FPlan->SetSitePlanLayer(true);
    // The table is built after the layers exist and the site-plan flag is set, so it starts from
    // their final state. The printer test below builds it again after changing a layer.
    FGraphic->GraphicLayers()->Layers()->CreateVisTab();
    FGraphic->GraphicLayers()->SetActLayer(FWork->Number());
    FElement->SetLayer(FWork->Number());
  }

  TGClass_Layer* Layer(std::string_view name, bool visible) {
    return FGraphic->GraphicLayers()->LayerNeeded(name, visible, false);
  }

  // Both ranges run from 0 to 1000, so an element coordinate is also a pixel: the corner at x 150
  // is drawn at pixel 150, which the handle test relies on.
  const TWO_System FWorld{0, 0, 1000, 1000, 0, 0, 1000, 1000, false, UnFit};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* FFrame = nullptr;
  TTestAreaElement* FElement = nullptr;
  TGClass_Layer* FWork = nullptr;
  TGClass_Layer* FHidden = nullptr;
  TGClass_Layer* FPlan = nullptr;
};

TEST_F(ElementSelectionTest, FixedElementsShowTheirSelectionInOtherColours) {
  struct Case {
    std::uint16_t Style;
    TColorRef Color;
    TColorRef Shown;
  };
  // Style bit 32 marks the fixed element. The colour is swapped on reading and depends on both
  // style and stored colour: 0x00FF6060 comes back unchanged with style 31 and as 0x00FF0000 with
  // 63. Red, 0x000000FF, has no substitute and stays red even when fixed.
  const Case cases[] = {
      {31, kDefaultSelectionColor, kDefaultSelectionColor},
      {31 + 32, kDefaultSelectionColor, 0x0050A7FF},  // silver becomes orange
      {31 + 32, 0x00FF6060, 0x00FF0000},              // light blue becomes blue
      {31, 0x00FF6060, 0x00FF6060},
      {31 + 32, 0x000000FF, 0x000000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << "/" << c.Color);
    FElement->SetStyle(c.Style);
    FElement->SetSelectionColor(c.Color);
    EXPECT_EQ(FElement->GetSelectionColor(), c.Shown);
  }
}

TEST_F(ElementSelectionTest, SelectedOnTheGivenOrTheActiveLayer) {
  const std::int32_t work = FWork->Number();
  EXPECT_FALSE(FElement->IsSelected(work, false));
  FElement->SetSelectionFlag(true);
  EXPECT_TRUE(FElement->IsSelected(work, false));
  EXPECT_FALSE(FElement->IsSelected(work + 1, false));
  // The second argument lifts the layer comparison, so a number that does not match the element's
  // layer still gives true while the flag is set.
  EXPECT_TRUE(FElement->IsSelected(work + 1, true));
  // Without arguments the layer and the all-layers switch come from the graphic. The flag stays
  // set through the next steps; the answer changes only with the active layer and that switch.
  EXPECT_TRUE(FElement->IsSelected());
  FGraphic->GraphicLayers()->SetActLayer(FHidden->Number());
  EXPECT_FALSE(FElement->IsSelected());
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  EXPECT_TRUE(FElement->IsSelected());
  EXPECT_FALSE(TG_Varnik::CreateRoot<TTestAreaElement>()->IsSelected());
}

TEST_F(ElementSelectionTest, SetSelectionActsOnlyOnItsLayerAnEditableLayerAndAChange) {
  TRecordingContext dc(1000, 1000);
  const std::int32_t work = FWork->Number();
  FElement->SetSelection(&dc, FWorld, work + 1, false, true);
  EXPECT_FALSE(FElement->Selected());  // another layer
  FElement->SetSelection(&dc, FWorld, work, false, true);
  EXPECT_TRUE(FElement->Selected());
  FElement->SetSelection(&dc, FWorld, work, false, true);
  EXPECT_TRUE(FElement->Selected());  // no change: nothing happens
  // A null device is allowed: the flag still changes, but nothing is drawn.
  FElement->SetSelection(nullptr, FWorld, work + 1, true, false);
  EXPECT_FALSE(FElement->Selected());  // all layers
  // The marks went on once, with the change; the repeat and the call without a device drew none.
  const std::vector<TFigure> figures = dc.Figures();
  // Four rectangles are one mark for each corner of a single drawing. Eight would mean that the
  // repeated call had drawn again.
  ASSERT_EQ(figures.size(), 4u);
  for (const TFigure& figure : figures) EXPECT_EQ(figure.Kind, TFigureKind::Rectangle);

  FElement->SetLayer(FPlan->Number());
  // The layer passed in is the element's own, so a layer mismatch cannot explain the refusal.
  FElement->SetSelection(&dc, FWorld, FPlan->Number(), false, true);
  EXPECT_FALSE(FElement->Selected());  // a site-plan layer is not editable

  auto alone = TG_Varnik::CreateRoot<TTestAreaElement>();
  // All layers are admitted here, so it is not the layer number that keeps an element without a
  // graphic unselected.
  alone->SetSelection(&dc, FWorld, 0, true, true);
  EXPECT_FALSE(alone->Selected());
}

TEST_F(ElementSelectionTest, TheHandlesSitOnTheCornersAndGoAwayWhenDrawnAgain) {
  TRasterContext dc(400, 400);
  FElement->ExtR = {100, 200, 150, 230};
  // Kept from before any drawing, as the reference for the last comparison.
  const TBitmap blank = dc.Image();
  FElement->SetSelection(&dc, FWorld, FWork->Number(), false, true);
  const TBitmap marked = dc.Image();
  // Half size 3: seven pixels square round each corner, none between them.
  for (const TPoint32 corner : {TPoint32{100, 200}, TPoint32{150, 200}, TPoint32{100, 230}, TPoint32{150, 230}}) {
    // The mask drops the top byte, so only the colour is compared with white. For the corner at
    // 100, 200 the mark covers 97 to 103 across and 197 to 203 down; the pixel at 104, 204 must
    // still be white.
    EXPECT_NE(marked.Pixel(corner.x - 3, corner.y - 3) & 0xFFFFFF, 0xFFFFFFu) << corner.x << "," << corner.y;
    EXPECT_NE(marked.Pixel(corner.x + 3, corner.y + 3) & 0xFFFFFF, 0xFFFFFFu) << corner.x << "," << corner.y;
    EXPECT_EQ(marked.Pixel(corner.x + 4, corner.y + 4) & 0xFFFFFF, 0xFFFFFFu) << corner.x << "," << corner.y;
  }
  EXPECT_EQ(marked.Pixel(125, 200) & 0xFFFFFF, 0xFFFFFFu);
  // Deselecting has to restore the pixels exactly, with a tolerance of 0, because the marks are
  // removed without repainting what lies under them.
  FElement->SetSelection(&dc, FWorld, FWork->Number(), false, false);
  EXPECT_EQ(DifferentPixels(blank, dc.Image(), 0), 0);
}

TEST_F(ElementSelectionTest, CountSelectedCollectsTheElement) {
  TGClass_GraphicObjects::TCollector holder;
  EXPECT_EQ(FElement->CountSelected(FWork->Number(), false, &holder), 0);
  FElement->SetSelectionFlag(true);
  EXPECT_EQ(FElement->CountSelected(FWork->Number(), false, &holder), 1);
  // The collector may be null, and then the element is only counted. That is why the holder ends
  // with one entry although two calls returned 1.
  EXPECT_EQ(FElement->CountSelected(0, true, nullptr), 1);
  EXPECT_EQ(holder, (TGClass_GraphicObjects::TCollector{FElement}));
}

TEST_F(ElementSelectionTest, HitTestsTakeLeftAndTopEdgesOnly) {
  // ExtR 100..150 by 200..230.
  struct Case {
    TPoint32 Point;
    bool Hit;
  };
  // Left and top belong to the element, right and bottom do not: with left 100 and width 50, x 149
  // hits and x 150 misses. The second argument, 5, does not widen the area, since x 99 misses
  // although it is one unit away.
  const Case cases[] = {{{100, 200}, true}, {{149, 229}, true}, {{150, 210}, false},
                        {{120, 230}, false}, {{99, 210}, false}, {{120, 199}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Point.x << ", " << c.Point.y);
    EXPECT_EQ(FElement->CheckSelectableOnPoint(c.Point, 5), c.Hit);
    EXPECT_EQ(FElement->IsSelectableOnPoint(c.Point, 5), c.Hit);
  }
  FElement->SetStyle(31 + 64);
  EXPECT_FALSE(FElement->IsSelectableOnPoint({100, 200}, 5));  // can not be selected
  FElement->SetStyle(31);
  FElement->SetLayer(FHidden->Number());
  EXPECT_FALSE(FElement->IsSelectableOnPoint({100, 200}, 5));  // not the working layer
  // What counts is that the element's layer is the active one, not that it is visible: the hidden
  // layer accepts the hit once it is active.
  FGraphic->GraphicLayers()->SetActLayer(FHidden->Number());
  EXPECT_TRUE(FElement->IsSelectableOnPoint({100, 200}, 5));
}

TEST_F(ElementSelectionTest, AnchorPointsInTheirOrder) {
  const TPoint32 lt{100, 200}, rt{150, 200}, lb{100, 230}, rb{150, 230}, none{-1, -1};
  struct Case {
    std::uint8_t Anchors;
    std::int32_t Count;
    std::array<TPoint32, 4> Points;
  };
  // The cases fit the bits 1 left, 2 top, 4 right and 8 bottom. So 11 is left, top and bottom and
  // gives the two left corners, while 12 is right and bottom and gives one corner. 5 is left and
  // right without top or bottom, hence the fallback.
  const Case cases[] = {
      {3, 1, {lt, none, none, none}},  {11, 2, {lt, lb, none, none}}, {9, 1, {lb, none, none, none}},
      {7, 2, {lt, rt, none, none}},    {15, 4, {lt, lb, rt, rb}},     {13, 2, {lb, rb, none, none}},
      {6, 1, {rt, none, none, none}},  {14, 2, {rt, rb, none, none}}, {12, 1, {rb, none, none, none}},
      {5, 1, {lt, none, none, none}},  // no anchor type of its own: left-top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Anchors));
    FElement->BasicRecord()->SetAnchors(c.Anchors);
    // The array starts with zeros, so finding -1, -1 in the unused places shows that the method
    // fills them itself.
    std::array<TPoint32, 4> points{};
    EXPECT_EQ(FElement->GetAnchorPoints(points), c.Count);
    EXPECT_EQ(points, c.Points);
  }
}

TEST_F(ElementSelectionTest, RefreshRectanglesGoToTheGraphic) {
  EXPECT_EQ(FElement->ScreenRefreshRectangleWidth(), 50);
  EXPECT_EQ(FElement->ScreenRefreshRectangleHeight(), 30);
  FElement->SetXPos(400);
  FElement->ExtR = {400, 200, 450, 230};
  // The result joins the stored rectangle, 100 to 150, with the new extent, 400 to 450, so that
  // both the old and the new place are covered. Afterwards the new extent alone is stored, as the
  // start for the next change.
  EXPECT_EQ(FElement->UnionScreenRefreshRectanglePropertyChange(), (TRect32{100, 200, 450, 230}));
  EXPECT_EQ(FElement->ScreenRefreshRectangle, (TRect32{400, 200, 450, 230}));

  FElement->AddRectToUpdNew({1, 2, 3, 4});
  FElement->AddRectToUpdOld({5, 6, 7, 8});
  EXPECT_EQ(FGraphic->G4_UpdRectNew, (TRect32{1, 2, 3, 4}));
  EXPECT_EQ(FGraphic->G4_UpdRectOld, (TRect32{5, 6, 7, 8}));
  FElement->ClearRectUpdNew();
  EXPECT_EQ(FGraphic->G4_UpdRectNew, (TRect32{}));
}

TEST_F(ElementSelectionTest, LayerQuestionsAskTheGraphic) {
  struct Case {
    TGClass_Layer* Layer;
    bool Visible, SitePlan, Editable, Work;
  };
  // Visible, editable and active are separate questions: the hidden layer is still editable, and
  // the visible site-plan layer is not.
  const Case cases[] = {
      {FWork, true, false, true, true},
      {FHidden, false, false, true, false},
      {FPlan, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layer->Name());
    FElement->SetLayer(c.Layer->Number());
    EXPECT_EQ(FElement->ElementInVisibleLayer(), c.Visible);
    EXPECT_EQ(FElement->ElementInSitePlanLayer(), c.SitePlan);
    EXPECT_FALSE(FElement->ElementInSectionObjectLayer());
    EXPECT_FALSE(FElement->ElementInEmbeddedLayoutLayer());
    EXPECT_EQ(FElement->ElementInEditableLayer(), c.Editable);
    EXPECT_EQ(FElement->ElementInWorkLayer(), c.Work);
    std::int32_t number = -1;
    EXPECT_EQ(FElement->GetLayerName(number), c.Layer->Name());
    EXPECT_EQ(number, c.Layer->Number());
  }
  // The lookup goes by name and does not depend on the element's own layer, which is the plan
  // layer after the loop.
  EXPECT_EQ(FElement->GetGraphLayerNumber("Hidden"), FHidden->Number());
  EXPECT_FALSE(FElement->AllLayerEnabled());
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  EXPECT_TRUE(FElement->AllLayerEnabled());
  FElement->SetLayer(FWork->Number());
  EXPECT_TRUE(FElement->ElementLayerOutputEnabled(GLDT_Printer));
  FWork->SetNoPrinter(true);
  // The table is built again after the printer flag changes, before output is asked about. The
  // flag blocks the printer and leaves HTML output enabled.
  FGraphic->GraphicLayers()->Layers()->CreateVisTab();
  EXPECT_FALSE(FElement->ElementLayerOutputEnabled(GLDT_Printer));
  EXPECT_TRUE(FElement->ElementLayerOutputEnabled(GLDT_HTML));
}

TEST_F(ElementSelectionTest, WithoutAGraphicLayersAreNeutral) {
  auto alone = TG_Varnik::CreateRoot<TTestAreaElement>();
  alone->SetLayer(4);
  std::int32_t number = -1;
  EXPECT_EQ(alone->GetLayerName(number), "");
  // The number is written even when no layer name can be found, so an empty name does not mean
  // that the number was left untouched.
  EXPECT_EQ(number, 4);
  EXPECT_EQ(alone->GetGraphLayerNumber("Work"), -1);
  EXPECT_FALSE(alone->ElementInVisibleLayer());
  EXPECT_FALSE(alone->ElementInEditableLayer());
  EXPECT_FALSE(alone->ElementInWorkLayer());
  EXPECT_FALSE(alone->ElementLayerOutputEnabled(GLDT_Screen));
  EXPECT_FALSE(alone->ElementHasVisibleChilds());
  EXPECT_FALSE(alone->IsInLayout());
  EXPECT_FALSE(alone->PortalEnabled());
  // These two calls have no expectation: the test is that they return normally with no graphic to
  // receive the rectangle.
  alone->AddRectToUpdNew({1, 1, 2, 2});
  alone->ClearRectUpdNew();
}

TEST_F(ElementSelectionTest, AGroupHasVisibleChildrenWhenOneLiesOnAVisibleLayer) {
  FFrame->SetLayer(FHidden->Number());
  // The frame itself lies on the hidden layer, so the answer comes from its child and not from its
  // own layer.
  EXPECT_TRUE(FFrame->ElementHasVisibleChilds());
  FElement->SetLayer(FHidden->Number());
  EXPECT_FALSE(FFrame->ElementHasVisibleChilds());
  EXPECT_FALSE(FElement->ElementHasVisibleChilds());  // no group
}

TEST_F(ElementSelectionTest, LayoutSwitchOfTheGraphic) {
  EXPECT_FALSE(FElement->IsInLayout());
  FGraphic->SetIsLayout(true);
  EXPECT_TRUE(FElement->IsInLayout());
}

TEST_F(ElementSelectionTest, ChangeLayerOnlyIfSelected) {
  // With true, an unselected element keeps its layer; with false, the selection is not considered.
  FElement->ChangeLayer(9, true);
  EXPECT_EQ(FElement->Layer(), FWork->Number());
  FElement->ChangeLayer(9, false);
  EXPECT_EQ(FElement->Layer(), 9);
  FElement->SetSelectionFlag(true);
  FElement->ChangeLayer(8, true);
  EXPECT_EQ(FElement->Layer(), 8);
}

TEST_F(ElementSelectionTest, StyleBitsAddAndRemove) {
  struct Case {
    std::uint16_t Style;
    std::uint16_t Bits;
    bool Add;
    std::uint16_t Expected;
  };
  // In the first case bit 4 is not set in 0x0131, so the low byte stays 0x31 and the only change
  // is the lost high byte. Adding keeps the high byte: 0x0100 with bit 1 gives 0x0101.
  const Case cases[] = {
      {0x0131, 4, false, 0x0031},  // removing clears bits 8 to 15 as well
      {31, 16, false, 15},
      {31, 64, true, 95},
      {0x0100, 1, true, 0x0101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << "/" << c.Bits);
    FElement->SetStyle(c.Style);
    if (c.Add)
      FElement->AddStyleIncludeChilds(c.Bits);
    else
      FElement->RemoveStyleIncludeChilds(c.Bits);
    EXPECT_EQ(FElement->Style(), c.Expected);
  }
}

TEST_F(ElementSelectionTest, NamesCompareIgnoringCase) {
  TGClass_GraphicObjects::TCollector found;
  FElement->SetElementName("LEGEND");
  FElement->FindElementsByName("Legend", found);
  // The whole name must match: "LEGEND" is not found by the longer "Legends".
  FElement->FindElementsByName("Legends", found);
  EXPECT_EQ(found, (TGClass_GraphicObjects::TCollector{FElement}));
  FElement->SetElementName("");
  // The collector is not cleared between searches and takes the same element twice, so the size
  // goes from 1 to 2.
  FElement->FindElementsByName("", found);
  EXPECT_EQ(found.size(), 2u);  // two empty names are equal
}

}  // namespace
}  // namespace varnik
