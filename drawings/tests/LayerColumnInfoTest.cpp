// The layer column's answers to the graphic and its editors, in the layer column's test frame:
// problems by the first cause that applies, names, the layer under a point, snapping with the
// nearest point winning, the position point on the column's axis and the outlines while moving.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/PageDepths.h"
#include "graphics/device/DisplayList.h"
#include "graphics/document/GraphicPage.h"

namespace varnik {
namespace {

// Each row starts with the lower depth of its layer, so the three rows give the layers 0-2, 2-5
// and 5-9. The tests count them as pictures 1, 2 and 3.
const std::vector<std::vector<std::string>> kThreeLayers = {{"2", "G", "A"}, {"5", "S", "B"}, {"9", "U", "C"}};

class LayerColumnInfoTest : public TLayerColumnTest {
 protected:
  TGClass_LogGraphic& Graphic() { return *Log().LogGraphic(); }
  void TableForm() { Graphic().SetDrawType(dlogdt_table); }
  // A fresh record for each question, so no number from an earlier answer can pass for the current
  // one.
  TGL_ProblemInfo Problem() {
    TGL_ProblemInfo info;
    FColumn->GetProblemInfo(info);
    return info;
  }
  // The text is preset to "stale" so that a miss has to clear it. Without the preset, a column
  // that left the record untouched would look the same as one that answered with an empty text.
  TGL_RightInfo Right(std::int32_t X, std::int32_t Y) {
    TGL_RightInfo info;
    info.RightDParam = "stale";
    FColumn->GetRightInfo(nullptr, {X, Y}, info);
    return info;
  }
  // The paper Y of a depth on page 1.
  std::int32_t Y(double ADepth) { return PageDepthY(*FColumn, ADepth); }
  // Both edges are worked out anew at each call, because tests change the form, the base offset
  // and TRCBSWide after the calculation. X1() is the element's left side plus the base offset, and
  // X2() lies TRCBSWide further right.
  std::int32_t X1() const { return FColumn->XPos() + FColumn->BasePX(); }
  std::int32_t X2() const { return X1() + FColumn->TRCBSWide; }
  // The layer corners and the centre line snap in borehole form.
  void SnapEverything() {
    // Corners and centre line have separate switches: clearing SetDrawLayers later takes away the
    // corners, clearing SetDrawLines only the centre line.
    Log().LogLayers()->SetDrawLayers(true);
    Log().LogLayers()->MainLayers()->SetDrawMainLayers(true);
    Graphic().LogSpecialElements()->LogLines()->SetDrawLines(true);
  }
  // This changes the page number alone. Which pictures the page shows comes from FPages, so a test
  // sets both before it asks.
  void SetPage(std::int32_t APage) { FColumn->GetGraphicPage()->PageInformation.CurrentPage = APage; }
};

// The causes are piled up without a new calculation and none is taken back, so each new number
// also shows which cause outranks the ones still present: the missing master before the document
// source, and that before the empty table.
TEST_F(LayerColumnInfoTest, ProblemsOfAnUncalculatedColumn) {
  Bind("BOHRUNG");
  Calculate();
  ASSERT_FALSE(FColumn->CalcOK);
  EXPECT_EQ(Problem().TheProblem, 1186);  // the layer table is empty
  EXPECT_EQ(Problem().TheLoesung, 0);

  // The advice is read from the frame objects at run time, so the vlqce_tabs case checks that it
  // is passed through and not that it has a certain number.
  TGL_ProblemInfo frameObjects;
  FColumn->GetProblemInfoFrameObjects(frameObjects);
  struct TCase {
    TSVQ_ClassError Error;
    std::uint16_t Problem, Solution;
  };
  const TCase classErrors[] = {
      {vlqce_classfile, 4402, 4403}, {vlqce_opid, 4404, 4405}, {vlqce_loctype, 4450, 0},
      // An empty table keeps the frame objects' advice.
      {vlqce_tabs, 1186, frameObjects.TheLoesung},
      {vlqce_calc, 4406, 4407}, {vlqce_params, 2282, 0},
  };
  // The classification error counts only with this source type, so it has to be set before the
  // loop.
  Log().LogDataSource()->SetSignSourceType(dlogsst_query);
  for (const TCase& c : classErrors) {
    // The error is written straight into the column and nothing is recalculated, so each round
    // checks just the step from error to problem and solution.
    FColumn->FClassError = c.Error;
    EXPECT_EQ(Problem().TheProblem, c.Problem) << int{c.Error};
    EXPECT_EQ(Problem().TheLoesung, c.Solution) << int{c.Error};
  }
  // The classification's outcome counts only for a layer query as the sign source.
  Log().LogDataSource()->SetSignSourceType(dlogsst_data);
  // FClassError still holds vlqce_params from the last round. Getting 1186 and not 2282 shows that
  // the source type alone decides whether the error is looked at.
  EXPECT_EQ(Problem().TheProblem, 1186);

  Log().LogDataSource()->SetDataSource(">DOC");
  EXPECT_EQ(Problem().TheProblem, 2880);
  EXPECT_EQ(Problem().TheLoesung, 2882);
  // The data source is still ">DOC" here, so 2910 in place of 2880 shows that the master is
  // examined first. The solution returns to 0, so the advice 2882 must not linger.
  FFrame->Master = nullptr;
  EXPECT_EQ(Problem().TheProblem, 2910);
  EXPECT_EQ(Problem().TheLoesung, 0);
}

TEST_F(LayerColumnInfoTest, ATooThickLayerAndACalculatedColumn) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // The answer of the calculated column is kept as a yardstick for the end of the test, where it
  // must come back unchanged.
  const TGL_ProblemInfo shown = Problem();
  FColumn->CalcOK = false;
  // The error number takes effect only together with a cleared CalcOK, so the two are set as a
  // pair.
  FColumn->CalcError = 2;
  EXPECT_EQ(Problem().TheProblem, 1187);
  EXPECT_EQ(Problem().TheLoesung, 1188);
  // Other calculation errors keep the frame objects' answer.
  FColumn->CalcError = 7;
  const TGL_ProblemInfo other = Problem();
  EXPECT_NE(other.TheProblem, 1187);
  EXPECT_NE(other.TheProblem, 1186);
  // CalcError is still 7 at this point. The same answer as at the start shows that the number is
  // ignored once CalcOK is set.
  FColumn->CalcOK = true;
  EXPECT_EQ(Problem().TheProblem, shown.TheProblem);
}

// The name is put together in a fixed order: the form, then " (Master)", then the object's table
// in brackets. The last case has all three parts and so pins the order.
TEST_F(LayerColumnInfoTest, NamesByFormMasterAndObject) {
  struct TCase {
    bool Table, Master, Object;
    const char* Name;
  };
  const TCase cases[] = {
      {false, false, false, "Borehole log"},
      {false, true, false, "Borehole log (Master)"},
      {true, false, false, "Borehole table"},
      {false, false, true, "Borehole log [SCHICHT]"},
      {true, true, true, "Borehole table (Master) [SCHICHT]"},
  };
  // All cases share one column, so form, master flag and binding are set in every round, including
  // the values that switch a part off. Clearing Objects undoes the Bind of an earlier case.
  for (const TCase& c : cases) {
    Graphic().SetDrawType(c.Table ? dlogdt_table : dlogdt_Borhole);
    FColumn->IsMaster = c.Master;
    if (c.Object)
      Bind("BOHRUNG");
    else
      FFrame->Objects.clear();
    EXPECT_EQ(FColumn->GetObjName(), c.Name);
  }
}

TEST_F(LayerColumnInfoTest, TheLayerUnderAPoint) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // The hit area ends at InnerRight and not at X2(). Its left edge belongs to it and its right
  // edge does not, which the cases check with left, left - 1 and right.
  const std::int32_t left = X1(), right = FColumn->XPos() + FColumn->InnerRight;
  struct TCase {
    const char* Name;
    std::int32_t X, Y;
    std::int32_t Picture;
  };
  // Pictures are counted from 1, and -1 means that no layer was hit. Depth 5 ends the second layer
  // and starts the third; the answer there is 3, so a layer owns its top and not its bottom.
  const TCase cases[] = {
      {"first layer's top", left, Y(0), 1},
      {"second layer", (left + right) / 2, Y(3), 2},
      {"boundary belongs to the lower layer", left, Y(5), 3},
      {"below the last layer", left, Y(9) + 1, -1},
      {"left of the column", left - 1, Y(3), -1},
      {"right edge", right, Y(3), -1},
  };
  for (const TCase& c : cases) {
    const TGL_RightInfo info = Right(c.X, c.Y);
    EXPECT_EQ(info.RightIParam, c.Picture) << c.Name;
    EXPECT_EQ(info.RightDParam, c.Picture == -1 ? "" : "SCHICHT") << c.Name;
  }
  // The rectangle is that of the whole layer and does not depend on where in it the point lies: a
  // point at depth 3 gives the span from depth 2 to depth 5.
  EXPECT_EQ(Right(left, Y(3)).RightRect, (TRect32{left, Y(2), right, Y(5)}));

  // In table form the whole element is the hit area.
  TableForm();
  // The form changes the layout, so the column is calculated again before it is asked. The two
  // points that follow are the first and the last unit of the element's width.
  Calculate();
  EXPECT_EQ(Right(FColumn->XPos(), Y(3)).RightIParam, 2);
  EXPECT_EQ(Right(FColumn->XPos() + FColumn->XWide() - 1, Y(3)).RightIParam, 2);
  // Only the flag is cleared. The same point gave picture 2 just before, so the -1 comes from
  // CalcOK alone.
  FColumn->CalcOK = false;
  EXPECT_EQ(Right(FColumn->XPos(), Y(3)).RightIParam, -1);
}

TEST_F(LayerColumnInfoTest, AFlexiblePageIsMeasuredFromItsFirstPicture) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // Page 2 shows the layers 2-5 and 5-9 from the element's top.
  FPages.PageCount = 2;
  // Each pair holds the first and last picture of a page, counted from 0. The pair {1, 2}
  // therefore stands for the pictures that the answers call 2 and 3.
  FPages.PagePictures = {{0, 0}, {1, 2}};
  SetPage(2);
  const std::int32_t top = FColumn->YPos();
  // One depth unit is 100 paper units here. Layer 2-5 takes 300 units from the top and layer 5-9
  // another 400, so picture 3 starts at top + 300 and top + 700 is already outside.
  EXPECT_EQ(Right(X1(), top).RightIParam, 2);
  EXPECT_EQ(Right(X1(), top + 300).RightIParam, 3);
  EXPECT_EQ(Right(X1(), top + 700).RightIParam, -1);
  // The point is the last unit row of layer 2-5. The rectangle is measured from the page's top as
  // well, not from the depth the layer would have on page 1.
  EXPECT_EQ(Right(X1(), top + 299).RightRect, (TRect32{X1(), top, FColumn->XPos() + FColumn->InnerRight, top + 300}));
}

TEST_F(LayerColumnInfoTest, SnappingToCornersAndTheCentreLine) {
  // The second layer is only 0.1 thick, so its top and bottom rows lie 10 units apart. A mouse
  // between them has both within reach, which the cases on the nearest point need.
  Bind("BOHRUNG", {{"2", "G", "A"}, {"2.1", "S", "B"}, {"9", "U", "C"}});
  SnapEverything();
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  const std::int32_t x1 = X1(), x2 = X2(), xc = x1 + (x2 - x1) / 2;
  const std::int32_t y2 = Y(2), y21 = Y(2.1);
  ASSERT_EQ(y21 - y2, 10);
  struct TCase {
    const char* Name;
    TPoint32 Mouse;
    bool Found;
    TPoint32 Snapped;
  };
  // The reach is a square of 20 units to each side: an offset of (20, -20) still snaps, though its
  // straight distance is about 28, while 21 to the left does not. Between the two rows, y2 + 4 is
  // 4 and 6 units away and goes to y2. At y2 + 5 both are 5 away, and the later row wins.
  const TCase cases[] = {
      {"a corner within the square", {x1 + 20, y2 - 20}, true, {x1, y2}},
      {"outside the square", {x1 - 21, y2}, false, {}},
      {"the nearest row wins", {x1, y2 + 4}, true, {x1, y2}},
      {"a later point at equal distance", {x1, y2 + 5}, true, {x1, y21}},
      {"the right corner", {x2 + 3, y21 + 1}, true, {x2, y21}},
      {"the centre line", {xc, y2 - 2}, true, {xc, y2}},
      {"the last picture's bottom", {x1 + 1, Y(9) + 2}, true, {x1, Y(9)}},
  };
  for (const TCase& c : cases) {
    TPoint32 snapped{-1, -1};
    EXPECT_EQ(FColumn->SnapPoint(nullptr, c.Mouse, snapped), c.Found) << c.Name;
    // The point is compared only after a hit; what it holds after a miss is left open by this
    // test.
    if (c.Found) {
      EXPECT_EQ(snapped, c.Snapped) << c.Name;
    }
  }

  TPoint32 snapped{};
  // On the same row the corner still snaps while the centre does not. The miss at xc also relies
  // on the column being wide enough that neither corner is within 20 units of its middle.
  Graphic().LogSpecialElements()->LogLines()->SetDrawLines(false);
  EXPECT_FALSE(FColumn->SnapPoint(nullptr, {xc, y2}, snapped));
  EXPECT_TRUE(FColumn->SnapPoint(nullptr, {x1, y2}, snapped));
  Log().LogLayers()->SetDrawLayers(false);
  EXPECT_FALSE(FColumn->SnapPoint(nullptr, {x1, y2}, snapped));

  // Table lines snap at the element's sides.
  TableForm();
  // Layers and centre line are both switched off by now, so any point found from here on comes
  // from the table's own lines.
  Calculate();
  Graphic().LogTable()->SetTableType(dlogtt_table);
  // The mouse is 3 units inside the right side and is pulled out to XPos() + XWide(), the side
  // itself.
  EXPECT_TRUE(FColumn->SnapPoint(nullptr, {FColumn->XPos() + FColumn->XWide() - 3, y2}, snapped));
  EXPECT_EQ(snapped, (TPoint32{FColumn->XPos() + FColumn->XWide(), y2}));
  // With this table type nothing is found even though the mouse stands exactly on the left side.
  Graphic().LogTable()->SetTableType(dlogtt_rectangle);
  EXPECT_FALSE(FColumn->SnapPoint(nullptr, {FColumn->XPos(), y2}, snapped));
}

TEST_F(LayerColumnInfoTest, SnappingOnALaterFlexiblePage) {
  Bind("BOHRUNG", kThreeLayers);
  SnapEverything();
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // The base offset moves the pictures down within the element, so the expected rows start at
  // YPos() + 40 and not at YPos().
  FColumn->SetBasePY(40);
  FPages.PageCount = 2;
  FPages.PagePictures = {{0, 0}, {1, 2}};
  SetPage(2);
  const std::int32_t top = FColumn->YPos() + 40;
  TPoint32 snapped{};
  // Tops of 2-5 and 5-9, then only the last picture's bottom, each below the base offset.
  for (const std::int32_t y : {top, top + 300, top + 700}) {
    // The mouse is held one unit below the row, so an answer that merely returns the mouse
    // position would fail.
    EXPECT_TRUE(FColumn->SnapPoint(nullptr, {X1(), y + 1}, snapped)) << y;
    EXPECT_EQ(snapped, (TPoint32{X1(), y})) << y;
  }
  // The bottom of a picture that is not the page's last is not offered: 2-5 ends where 5-9 begins.
  FPages.PagePictures = {{0, 0}, {2, 2}};
  // The page now holds only layer 5-9, which is 4 deep and so ends at top + 400. The mouse at top
  // + 401 is one unit away from that bottom.
  EXPECT_TRUE(FColumn->SnapPoint(nullptr, {X1(), top + 401}, snapped));
  EXPECT_EQ(snapped, (TPoint32{X1(), top + 400}));
}

TEST_F(LayerColumnInfoTest, ThePositionPointStandsOnTheColumnsAxis) {
  Bind("BOHRUNG", kThreeLayers);
  Calculate();
  FColumn->SetBasePY(40);
  ASSERT_NE(FColumn->GetGraphicPage(), nullptr);
  const TGClass_GraphicPage& page = *FColumn->GetGraphicPage();
  // This is a reference into the page, so each check below reads what the latest SetPosPoint
  // wrote.
  const TGL_ObjPKoord& point = page.ObjPosPoint;
  // The arguments are all zero, yet the point is expected on the column's axis: half of TRCBSWide
  // to the right of X1(), and 40 below the element's top because of the base offset.
  FColumn->SetPosPoint(0, 0, 0, 0);
  EXPECT_EQ(point.ObjPointX1, X1() + FColumn->TRCBSWide / 2);
  EXPECT_EQ(point.ObjPointY1, FColumn->YPos() + 40);
  // The world coordinates must be the page's own conversion of the paper point, so both pairs name
  // the same place.
  EXPECT_DOUBLE_EQ(point.ObjPointWX1, page.GetWX(point.ObjPointX1));
  EXPECT_DOUBLE_EQ(point.ObjPointWY1, page.GetWY(point.ObjPointY1));
  TableForm();
  // In table form the point is the element's upper left corner. The base offset of 40 set above
  // must not show in it.
  FColumn->SetPosPoint(0, 0, 0, 0);
  EXPECT_EQ(point.ObjPointX1, FColumn->XPos());
  EXPECT_EQ(point.ObjPointY1, FColumn->YPos());
}

class LayerColumnOutlineTest : public LayerColumnInfoTest {
 protected:
  // Every outline test needs a calculated column, and SetExtention runs after the calculation. The
  // moving test then takes ExtR as the bounds of its expected outline.
  LayerColumnOutlineTest() {
    Bind("BOHRUNG", kThreeLayers);
    Calculate();
    FColumn->SetExtention();
  }
  // The rectangles of an outline, in device units of a page at one unit per paper unit.
  template <typename F>
  std::vector<std::vector<TPoint32>> Rectangles(F ADraw) {
    // Each drawing gets its own recording, so figures of an earlier outline cannot be counted
    // again. Figures other than rectangles are dropped, and the drawing order is kept, which lets
    // the tests take the last rectangle with back().
    TRecordingContext dc(kPageWidth, kPageHeight);
    ADraw(dc);
    std::vector<std::vector<TPoint32>> rectangles;
    for (const TFigure& figure : dc.Figures())
      if (figure.Kind == TFigureKind::Rectangle) rectangles.push_back(figure.Points);
    return rectangles;
  }
  TWO_System World() const { return TWO_System::CreatePage(kPageWidth, kPageHeight); }
  // The device's box of a paper rectangle: its right and bottom edge lie outside.
  static std::vector<TPoint32> Box(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B) {
    return {{L, T}, {R + 1, B + 1}};
  }
};

TEST_F(LayerColumnOutlineTest, MovingTheColumnOutlinesItsLayers) {
  const TRect32 e = FColumn->ExtR;
  const auto moved = Rectangles([&](TDeviceContext& dc) { FColumn->DrawFaks(&dc, {}, World(), 0, 30, 40); });
  ASSERT_FALSE(moved.empty());
  // The outline's left edge stops 50 units and its right edge 20 units before the element's right
  // side. If both limits apply, 30 units of width remain.
  const std::int32_t left = std::min(e.right - 50, X1()), right = std::min(e.right - 20, X2());
  EXPECT_EQ(moved.back(), Box(left + 30, e.top + 40, right + 30, e.bottom + 40));

  // A column nearly as wide as its element keeps its outline inside it.
  FColumn->TRCBSWide = 5000;
  const auto wide = Rectangles([&](TDeviceContext& dc) { FColumn->DrawFaks(&dc, {}, World(), 0, 0, 0); });
  ASSERT_FALSE(wide.empty());
  EXPECT_EQ(wide.back().at(1).x, e.right - 20 + 1);
}

TEST_F(LayerColumnOutlineTest, ThePositionOutlineStartsFromTheElementOrigin) {
  TGL_ObjPKoord& point = FColumn->GetGraphicPage()->ObjPosPoint;
  // The position point of a borehole column stands on its axis. The tests add this offset to the
  // point, and the outline must take it off again: a point at 500 + offset gives a left edge at
  // 500 + BasePX().
  const std::int32_t offset = FColumn->BasePX() + FColumn->TRCBSWide / 2;
  point.ChangeStatus = 0;
  point.NewPointX1 = 500 + offset;
  point.NewPointY1 = 300 + FColumn->BasePY();
  // The second pair is a size, not a corner: 2000 from the origin at 300 gives the bottom 2300.
  // The width of 1000 is not used for the column's own outline, which is TRCBSWide wide.
  point.NewPointX2 = 1000;
  point.NewPointY2 = 2000;
  const auto column = Rectangles([&](TDeviceContext& dc) { FColumn->DrawPositionFaks(&dc, World()); });
  ASSERT_FALSE(column.empty());
  EXPECT_EQ(column.back(), Box(500 + FColumn->BasePX(), 300, 500 + FColumn->BasePX() + FColumn->TRCBSWide, 2300));
  // Status 2 draws the old-and-new rectangle only, status 1 both.
  point.OldNewPointX1 = 100 + offset;
  point.OldNewPointY1 = 100 + FColumn->BasePY();
  point.OldNewPointX2 = 200;
  point.OldNewPointY2 = 200;
  point.ChangeStatus = 2;
  const auto old = Rectangles([&](TDeviceContext& dc) { FColumn->DrawPositionFaks(&dc, World()); });
  point.ChangeStatus = 1;
  const auto both = Rectangles([&](TDeviceContext& dc) { FColumn->DrawPositionFaks(&dc, World()); });
  // Only the number of rectangles is compared: status 1 must draw one full outline for each of the
  // two positions, so it has twice as many as status 2.
  EXPECT_EQ(both.size(), 2 * old.size());
  // In table form the point is the origin and the outline a plain rectangle.
  TableForm();
  // Without the axis offset the same place is simply (500, 300), and the size now counts in both
  // directions: 500 + 1000 and 300 + 2000. The outline must be this single rectangle.
  point.ChangeStatus = 0;
  point.NewPointX1 = 500;
  point.NewPointY1 = 300;
  const auto table = Rectangles([&](TDeviceContext& dc) { FColumn->DrawPositionFaks(&dc, World()); });
  EXPECT_EQ(table, (std::vector<std::vector<TPoint32>>{Box(500, 300, 1500, 2300)}));
}

TEST_F(LayerColumnInfoTest, TheTextEditorsListAndTree) {
  const std::string hint = "This list contains no values, when the current graphic element is not linked to an object.";
  EXPECT_EQ(FColumn->TabList_GetInfoHint(), hint);
  // The list is filled anew at each call, so the same lambda shows the column before and after it
  // is bound.
  const auto lines = [&] {
    TStringList list;
    FColumn->TabList_AddListItems(nullptr, 0, list);
    return std::vector<std::string>(list.begin(), list.end());
  };
  EXPECT_EQ(lines(), (std::vector<std::string>{"23\t(Automatic)"}));

  AddTable(*FDefinitions, "PEGEL", 6, {"PRJ_ID", "LOCID", "DEPTH"});
  AddType(*FDefinitions, "PEGELBOHRUNG", {"SCHICHT", "PEGEL"});
  Bind("PEGELBOHRUNG");
  const std::vector<std::string> withObject = lines();
  std::vector<std::string> expected = {"23\t(Automatic)", "23\t [SCHICHT]", "83\t [PEGEL]"};
  // The nine names are written with three fixed zeros before the number, which fits because the
  // count stays in one digit: ABRT0001 to ABRT0009.
  for (int i = 1; i <= 9; ++i)
    expected.push_back("81\tPiezometer number " + std::to_string(i) + " [ABRT000" + std::to_string(i) + "]");
  expected.push_back("157\tDocuments [>DOC]");
  // The layer table, the image table of kind 6, the piezometers of the well table, the documents.
  EXPECT_EQ(withObject, expected);

  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  std::string treeHint;
  EXPECT_TRUE(FColumn->BuildParameterTree(nullptr, 0, *tree, treeHint));
  EXPECT_EQ(treeHint, hint);
  // The layer table's fields from the third on, then the calculated parameters of the object type.
  std::vector<std::string> nodes;
  // The walk covers the root nodes and one level below them. Children are indented by two blanks,
  // so the five blanks before [DEPTH] are these two and the three that the node's own text starts
  // with.
  for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling()) {
    nodes.push_back(node->Text());
    for (std::int32_t i = 0; i < node->Items()->Count(); ++i) nodes.push_back("  " + node->Items()->NodeAt(i)->Text());
  }
  // The fixture names only the coded field; the others show their descriptor alone.
  EXPECT_EQ(nodes, (std::vector<std::string>{"   [SCHICHT]", "     [DEPTH]", "     [NAME]", "  PETRO   [PETRO]",
                                             "Calculated parameters   [CALCPARS]"}));
}

TEST_F(LayerColumnInfoTest, ALayerPreviewStartsFromDefaultsOrItsTemplate) {
  struct TCase {
    const char* LTPDesc;
    TWB_WhatText TextType;
    TSignLevelType Level;
  };
  const TCase cases[] = {
      {"ABDBHLUG", Klartext, dlogsl_merge},
      {"ALGBRLP", Klartext, dlogsl_merge},
      {"G1BORLOG", DIN, dlogsl_unique},
      {"UGBORLOG", DIN, dlogsl_unique},
      {"SCHICHT", Klartext, dlogsl_unique},
  };
  for (const TCase& c : cases) {
    // Depth drawing and the table form are set against the preview's expected values, in every
    // round. The checks below therefore prove that the call changed them and did not just find
    // them that way.
    Options().SetDrawDepth(true);
    Graphic().SetDrawType(dlogdt_table);
    FColumn->LayerPreview_Init(c.LTPDesc, "SEP3 [ABDBHLUG]", 7, nullptr);
    EXPECT_EQ(Log().LogDataSource()->DataSource(), "SEP3 [ABDBHLUG]") << c.LTPDesc;
    EXPECT_EQ(Graphic().DrawType(), dlogdt_Borhole) << c.LTPDesc;
    EXPECT_FALSE(Options().DrawDepth()) << c.LTPDesc;
    EXPECT_FALSE(Options().DrawData()) << c.LTPDesc;
    EXPECT_EQ(Options().TextTRC(), 7) << c.LTPDesc;
    EXPECT_EQ(Log().LogLayers()->LogTRC(), 7) << c.LTPDesc;
    EXPECT_FALSE(Log().LogLayers()->LogWidthAuto()) << c.LTPDesc;
    EXPECT_TRUE(SubLayers().DrawSubLayers()) << c.LTPDesc;
    EXPECT_TRUE(Macro().IgnoreUnknownFields()) << c.LTPDesc;
    EXPECT_EQ(Macro().TextType(), c.TextType) << c.LTPDesc;
    const TGClass_LayerSignLevel* main = Log().LogLayers()->MainLayers()->LayerSignLevel();
    const TGClass_LayerSignLevel* rovu = SubLayers().SubLayersROVU()->SubLayersROVULayers()->LayerSignLevel();
    EXPECT_EQ(main->LevelType(), c.Level) << c.LTPDesc;
    EXPECT_EQ(rovu->LevelType(), c.Level) << c.LTPDesc;
    // The two level numbers are checked only for the merging tables; for the others just the level
    // type is fixed.
    if (c.Level == dlogsl_merge) {
      EXPECT_EQ(main->BackColorLevel(), 2);
      EXPECT_EQ(main->SignLevel(), 1);
    }
  }

  // A template lends its data source, graphic and texts; only the preview's own settings change.
  auto templateColumn = TG_Varnik::CreateRoot<TGClass_DrawLog>();
  TGClass_Log& t = *templateColumn->LogParams();
  // These values differ from what the preview gives without a template, so each one that survives
  // must have come from the template. DrawData is the exception: it is switched on here and must
  // still end up off.
  t.LogText()->LogTextMacro()->SetTextType(UserDef);
  t.LogText()->LogTextMacro()->SetTextMacro("$NAME$");
  t.LogLayers()->SubLayers()->SetDrawSubLayers(false);
  t.LogText()->LogTextOptions()->SetDrawData(true);
  FColumn->LayerPreview_Init("ABDBHLUG", "SCHICHT", 3, templateColumn.get());
  EXPECT_EQ(Macro().TextType(), UserDef);
  EXPECT_EQ(Macro().TextMacro(), "$NAME$");
  EXPECT_FALSE(SubLayers().DrawSubLayers());
  EXPECT_FALSE(Options().DrawData());
  // The same table without a template gave dlogsl_merge in the loop above, so its special levels
  // are not applied when a template is passed.
  EXPECT_EQ(Log().LogLayers()->MainLayers()->LayerSignLevel()->LevelType(), dlogsl_unique);
  EXPECT_EQ(Log().LogDataSource()->DataSource(), "SCHICHT");
}

}  // namespace
}  // namespace varnik
