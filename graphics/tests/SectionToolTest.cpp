// The section tool: items in the order of their left edges, the outline of each connect mode,
// the fill sign of the connected layers, the graphic's hand-over of a click to its log columns,
// the highlight of the picked layers and the area polyline with its undo step.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicBackSteps.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/SectionTool.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/BitmapDifferences.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// Builds a layer as the tool would hold it, with the rectangle the outline is made from. A sign of
// 0 leaves the item without a main sign; any other becomes its single main sign with quantity 1.
// The caller owns the item until it is handed to Add.
std::unique_ptr<TGO_SectionToolItem> Item(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B,
                                          std::string_view ASignTab = "SIGNS", std::int32_t ASign = 0) {
  auto item = std::make_unique<TGO_SectionToolItem>();
  item->RightInfo.RightRect = {L, T, R, B};
  item->SignTab = ASignTab;
  if (ASign != 0) {
    item->LayerSign.MainSigns[0].Index = ASign;
    item->LayerSign.MainSigns[0].Quantity = 1;
    item->LayerSign.MainSignsC = 1;
  }
  return item;
}

// A log column that takes the click when told to and records that it was asked.
class TSectionColumn : public TTestElement {
  VARNIK_TEST_CLASS(TSectionColumn, TTestElement, "TGClass_SectionColumn")

 public:
  bool FindSectionToolLayer(TGO_SectionTool& SectionTool, TGClass_GraphicPage*, const TPoint32& MousePnt,
                            bool ShiftPress) override {
    // The call is noted before the answer is chosen, so a column that refuses the click is counted
    // as asked as well.
    Asked.push_back({MousePnt, ShiftPress});
    // The item takes its left and right edges from the column's own extent, which gives it its
    // place in the tool's order.
    if (Takes) SectionTool.Add(Item(ExtR.left, 0, ExtR.right, 10));
    return Takes;
  }
  std::vector<std::pair<TPoint32, bool>> Asked;
  bool Takes = false;
};

class SectionToolTest : public TGraphicTest {
 protected:
  // Returns the outline of FTool's items as plain points. FillPolyPoints takes no mode argument
  // and reads it from the edit options, so the scope has to be in force before the call; it lasts
  // until the function returns.
  std::vector<TPoint32> Outline(std::uint8_t AMode) {
    TGraphicEditOptions options;
    options.SectionToolConnectMode = AMode;
    const TGraphicEditOptionsScope scope(options);
    auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    FTool.FillPolyPoints(*FGraphic->GraphicPage(), *points);
    std::vector<TPoint32> result;
    for (std::int32_t i = 0; i < points->Count(); ++i) result.push_back({points->PointAt(i)->X(), points->PointAt(i)->Y()});
    return result;
  }

  TGO_SectionTool FTool;
};

// Add returns a reference to the stored item, and the test compares addresses to tell items apart.
// This relies on later insertions leaving earlier items where they are in memory, even when they
// are placed in front.
TEST_F(SectionToolTest, ItemsStayInTheOrderOfTheirLeftEdges) {
  const TGO_SectionToolItem& c = FTool.Add(Item(300, 0, 400, 10));
  const TGO_SectionToolItem& a = FTool.Add(Item(100, 0, 200, 10));
  const TGO_SectionToolItem& b = FTool.Add(Item(300, 5, 350, 10));
  ASSERT_EQ(FTool.Count(), 3);
  EXPECT_EQ(&FTool.Item(0), &a);
  EXPECT_EQ(&FTool.Item(1), &c);  // equal edges keep the order they came in
  EXPECT_EQ(&FTool.Item(2), &b);
  FTool.ToolStarted = true;
  // Reset drops the items and also the started flag, so the tool is back at its beginning and not
  // merely empty.
  FTool.Reset();
  EXPECT_EQ(FTool.Count(), 0);
  EXPECT_FALSE(FTool.ToolStarted);
}

TEST_F(SectionToolTest, TheOutlineOfEachConnectMode) {
  // Left, right, top, bottom: 0, 10, 100, 200 | 40, 50, 110, 190 | 80, 91, 120, 180 (M = 85).
  struct TCase {
    std::uint8_t Mode;
    std::int32_t Items;
    std::vector<TPoint32> Points;
  };
  // The path runs along the top edges from left to right, back along the bottom edges, and closes
  // on its first point. Mode 1 uses the facing edges, so the end items give one side each and a
  // middle item both. Mode 2 joins the centre lines, where (80 + 91) / 2 rounds down to 85. Mode 3
  // takes the outermost edges of the end items and the centre of the middle one. Modes 0 and 7
  // follow both edges of each item.
  const TCase cases[] = {
      {1, 2, {{10, 100}, {40, 110}, {40, 190}, {10, 200}, {10, 100}}},
      {1, 3, {{10, 100}, {40, 110}, {50, 110}, {80, 120}, {80, 180}, {50, 190}, {40, 190}, {10, 200}, {10, 100}}},
      {2, 3, {{5, 100}, {45, 110}, {85, 120}, {85, 180}, {45, 190}, {5, 200}, {5, 100}}},
      {3, 3, {{0, 100}, {45, 110}, {91, 120}, {91, 180}, {45, 190}, {0, 200}, {0, 100}}},
      {0, 2, {{0, 100}, {10, 100}, {40, 110}, {50, 110}, {50, 190}, {40, 190}, {10, 200}, {0, 200}, {0, 100}}},
      // Item 0 alone is a first item: only its forward points.
      {1, 1, {{10, 100}}},
      {7, 1, {{0, 100}, {10, 100}}},
  };
  // These are in the order left, top, right, bottom, unlike the list above.
  const TRect32 rects[] = {{0, 100, 10, 200}, {40, 110, 50, 190}, {80, 120, 91, 180}};
  for (const TCase& c : cases) {
    FTool.Reset();
    // Items go in from right to left, so the expected outlines also depend on Add sorting them.
    for (std::int32_t i = c.Items - 1; i >= 0; --i) {
      const TRect32& r = rects[i];
      FTool.Add(Item(r.left, r.top, r.right, r.bottom));
    }
    EXPECT_EQ(Outline(c.Mode), c.Points) << "mode " << int(c.Mode) << ", " << c.Items << " items";
  }
}

TEST_F(SectionToolTest, AutoConnectNeedsTheOptionAndExactlyTwoItems) {
  struct TCase {
    bool Option;
    std::int32_t Items;
    bool Expected;
  };
  // A third item rules automatic connection out again: the count must be two, not at least two.
  const TCase cases[] = {{true, 2, true}, {true, 3, false}, {true, 1, false}, {false, 2, false}};
  for (const TCase& c : cases) {
    TGraphicEditOptions options;
    options.SectionToolAutoConnect = c.Option;
    const TGraphicEditOptionsScope scope(options);
    FTool.Reset();
    for (std::int32_t i = 0; i < c.Items; ++i) FTool.Add(Item(i * 100, 0, i * 100 + 50, 10));
    EXPECT_EQ(FTool.CheckAutoConnect2(), c.Expected) << c.Items;
  }
}

TEST_F(SectionToolTest, TheConnectionSignComesFromTheFirstAndLastLayers) {
  struct TCase {
    const char* Name;
    const char* LastTable;
    std::int32_t LastSign;
    bool AutoFill;
    std::vector<std::pair<std::int32_t, std::int32_t>> MainSigns;  // index, intensity
  };
  // Table names match regardless of case, and the result carries the first item's spelling. Equal
  // signs of one table keep intensity 1 and allow the automatic fill. Signs 12 and 30 of one table
  // are merged at intensity 3 each, and the fill is not allowed. With another table the last sign
  // is ignored, even though its number is also 12.
  const TCase cases[] = {
      {"equal signs of one table", "signs", 12, true, {{12, 1}}},
      {"different signs merge", "SIGNS", 30, false, {{12, 3}, {30, 3}}},
      {"different tables keep the first", "OTHER", 12, false, {{12, 1}}},
  };
  for (const TCase& c : cases) {
    TGraphicEditOptions options;
    options.SectionToolAutoFill = true;
    const TGraphicEditOptionsScope scope(options);
    FTool.Reset();
    auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    // With no items there is nothing to take a sign from, and the call reports that by returning
    // false.
    EXPECT_FALSE(FTool.PrepareConnection(*sign));
    FTool.Add(Item(0, 0, 10, 10, "SIGNS", 12));
    // Sign 5 of the middle layer turns up in no expected result: only the two ends decide.
    FTool.Add(Item(100, 0, 110, 10, "SIGNS", 5));
    FTool.Add(Item(200, 0, 210, 10, c.LastTable, c.LastSign));
    ASSERT_TRUE(FTool.PrepareConnection(*sign)) << c.Name;
    EXPECT_EQ(FTool.AutoFillOK, c.AutoFill) << c.Name;
    const TGClass_MergedSign& defs = *sign->Sign()->SignDefs();
    EXPECT_EQ(defs.SignType(), FTGL_Vector) << c.Name;
    EXPECT_EQ(defs.SignTab(), "SIGNS") << c.Name;
    const TDrawSign drawn = sign->Sign()->GetDrawSign();
    std::vector<std::pair<std::int32_t, std::int32_t>> mainSigns;
    for (std::int32_t i = 0; i < drawn.MainSignC; ++i) mainSigns.push_back({drawn.MainSign[i].Index, drawn.MainSign[i].Quantity});
    EXPECT_EQ(mainSigns, c.MainSigns) << c.Name;
  }
}

class GraphicSectionToolTest : public TGraphicTest {
 protected:
  // Two groups hold two log columns each, so FColumns 0 and 1 belong to the first group, 2 and 3
  // to the second. The columns are 50 wide and start at 0, 100, 200 and 300.
  GraphicSectionToolTest() {
    for (std::int32_t g = 0; g < 2; ++g) {
      TTestGroup* group = AddGroup(Objects());
      for (std::int32_t i = 0; i < 2; ++i) {
        TGClass_GraphicObjects& children = *group->GroupObjects();
        TSectionColumn* column = children.InsertItem(TG_Varnik::CreateWithParent<TSectionColumn>(&children));
        column->Set(GLOT_DrawLog, 1, 0);
        column->ExtR = {g * 200 + i * 100, 0, g * 200 + i * 100 + 50, 500};
        FColumns.push_back(column);
      }
      // Only log columns are asked.
      Add(*group->GroupObjects(), GLOT_DrawRectangle, 1, 0);
    }
  }
  std::vector<TSectionColumn*> FColumns;
};

TEST_F(GraphicSectionToolTest, EachGroupsColumnsAreAskedUntilOneTakesTheClick) {
  FColumns[0]->Takes = true;
  // A rectangle that isn't empty is put in first, so that the check after the call can see it
  // being cleared.
  FGraphic->G4_UpdRectNew = {1, 1, 2, 2};
  // x = 60 lies in none of the columns' extents, yet they are asked: the graphic passes the click
  // on without a hit test and leaves the decision to each column.
  FGraphic->FindSectionToolLayer({60, 70}, true);
  EXPECT_EQ(FGraphic->G4_UpdRectNew, TRect32{});
  const std::vector<std::size_t> asked = {FColumns[0]->Asked.size(), FColumns[1]->Asked.size(),
                                          FColumns[2]->Asked.size(), FColumns[3]->Asked.size()};
  // Column 0 takes the click, so its neighbour in the group is skipped. The search still goes on
  // to the second group, where both columns refuse and are therefore both asked.
  EXPECT_EQ(asked, (std::vector<std::size_t>{1, 0, 1, 1}));
  EXPECT_EQ(FColumns[2]->Asked.front(), (std::pair<TPoint32, bool>{{60, 70}, true}));
  EXPECT_EQ(FGraphic->SectionTool->Count(), 1);
}

TEST_F(SectionToolTest, TheAreaIsAFixedSelectedPolylineNamedInTheLastStep) {
  auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  sign->Sign()->SignDefs()->SetSignTab("AREA");
  FGraphic->PrepareBackFunction();
  FGraphic->SectionTool->Add(Item(0, 100, 10, 200));
  const std::int32_t before = Objects().Count();
  // One item has nothing to connect to, so no polyline is made. The count taken before this call
  // shows further down that it added no element either.
  EXPECT_EQ(FGraphic->UI_AddSectionToolPoly(*sign), nullptr);
  FGraphic->SectionTool->Add(Item(40, 110, 50, 190));
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(FGraphic->UI_AddSectionToolPoly(*sign));
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(Objects().Count(), before + 1);
  EXPECT_EQ(Objects().ElementAt(before), poly);
  EXPECT_TRUE(poly->IsFixed());
  // Two tops, two bottoms and the repeated first point make five. Following both edges of each
  // item would give nine.
  EXPECT_EQ(poly->PolyPoints()->Count(), 5);
  EXPECT_EQ(poly->GetSignOutLine()->Sign()->SignDefs()->SignTab(), "AREA");
  EXPECT_EQ(ElementLayer(*poly), FGraphic->LAYER_Active());
  EXPECT_EQ(FGraphic->G4_SelectedElement, poly);
  EXPECT_TRUE(FGraphic->IsBadGraph);
  // The check on the count also guards the reading of the last step below, and uses ASSERT for
  // that reason.
  ASSERT_EQ(FGraphic->GetBackStepCount(), 2);
  EXPECT_EQ(FGraphic->BackSteps->TheSteps.back()->StepName, poly->GetObjName() + " draw");
}

TEST_F(SectionToolTest, TheHighlightComesOffWhenDrawnAgain) {
  TRasterContext dc(120, 120);
  // The rectangle gives the marks something to cross: the item's area lies within it, so taking
  // them off must bring back drawn content.
  dc.Rectangle(5, 5, 100, 60);
  const TBitmap before = dc.Image();
  const TWO_System world = TWO_System::CreatePage(120, 120);
  FGraphic->ShowSelectedSectionToolLayers(dc, world);
  EXPECT_EQ(DifferentPixels(dc.Image(), before, 0), 0) << "no items, no marks";
  FGraphic->SectionTool->Add(Item(10, 10, 50, 40));
  FGraphic->ShowSelectedSectionToolLayers(dc, world);
  EXPECT_GT(DifferentPixels(dc.Image(), before, 0), 0);
  // Drawing the same marks a second time undoes the first, so a caller has to repeat the call with
  // unchanged items and the same world. Adding or removing an item in between would leave marks
  // behind.
  FGraphic->ShowSelectedSectionToolLayers(dc, world);
  EXPECT_EQ(DifferentPixels(dc.Image(), before, 0), 0);
  // The context must get its normal pen mix back, or whatever is drawn next would be combined with
  // the picture beneath it.
  EXPECT_EQ(dc.State().Mix, R2_COPYPEN);
}

}  // namespace
}  // namespace varnik
