// The group element: its class and run-time members, the forwarding to its children, the
// calculation order and its error rule, growth around the children, drawing (the mark, empty
// frames, children nested two groups deep as at top level), saving, and the legend items' slot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/text/StringList.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// A child whose answers a test sets and whose calls it logs.
class TProbeElement : public TTestAreaElement {
 public:
  // Not owned. It stays null until the fixture's Probe helper sets it, and Note then skips
  // logging.
  std::vector<std::string>* Log = nullptr;
  // Level 0 moves a child into the front part of the calculation order, which runs in reverse; the
  // default 1 keeps list order.
  std::uint8_t Level = 1;
  bool NeedsLegend = false;
  bool NeedsPrint = false;
  bool PageCountMacros = false;
  bool DisablesObjectList = false;
  bool AllowsPageSize = true;
  bool DrawsAllSeries = false;
  std::int32_t Pages = 1;
  double MaxDepth = 0;
  std::string Div;
  std::int32_t MinX = 0;
  std::int32_t MinY = 0;
  bool FailCalc = false;
  bool FailMove = false;
  // A result, not a setting: MoveBy stores here what it saw in the group's flag.
  bool ParentInUpdateDuringMove = false;
  std::vector<TLegendItemType> LegendTypesAsked;
  // Not owned. When set, the group takes copies of these items instead of asking the child for its
  // types.
  TG_Varnik* OwnLegendItems = nullptr;

  void Note(const std::string& AWhat) const {
    if (Log != nullptr) Log->push_back(AWhat + " " + ElementName());
  }
  std::uint8_t GetCalculationLevel() const override { return Level; }
  // The comma operator logs the question before the answer is returned, so the log shows which
  // children were asked and where a search stopped.
  bool INFO_NeedLegendReCalc() override { return Note("legend"), NeedsLegend; }
  bool INFO_NeedPrintReCalc() override { return Note("print"), NeedsPrint; }
  bool INFO_HasPageCountMakros() override { return PageCountMacros; }
  bool DisableMFrameObjektListWork() override { return DisablesObjectList; }
  bool INFO_ElementDrawAllMFrameSeries() override { return DrawsAllSeries; }
  void PropertyChangeRedraw(TG_Varnik*) override { Note("redraw"); }
  bool PageSizeCanChange(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
    return Note("page size"), AllowsPageSize;
  }
  std::int32_t CALC_GetPageCount() override { return Pages; }
  double GetMaxTiefeParams() override { return MaxDepth; }
  std::string PORTAL_RenderDiv(const TWO_System&) override { return Div; }
  void GetMinXY(std::int32_t& AMinX, std::int32_t& AMinY) override {
    AMinX = MinX;
    AMinY = MinY;
  }
  void SetParams() override { Note("params"); }
  void DrawToDevice(TDeviceContext*, TG_Varnik*, const TWO_System&, const TGL_DrawOptions&) override { Note("draw"); }
  // The entry is written before the throw, so a failed calculation still appears in the log. The
  // base calculation is skipped in that case.
  void CalcDraw(TDeviceContext* CalcDC) override {
    Note("calc");
    if (FailCalc) throw std::runtime_error("calculation of " + ElementName() + " failed");
    TTestAreaElement::CalcDraw(CalcDC);
  }
  // The flag is read before the possible throw, so the test of a failing move can still check it.
  // The cast relies on the interface being implemented by a TGClass_GraphicGroup, which holds for
  // the groups made here.
  void MoveBy(std::int32_t ByX, std::int32_t ByY) override {
    IVarnikGraphicGroup* group = nullptr;
    if (GetGraphicGroupInterface(group))
      ParentInUpdateDuringMove = static_cast<TGClass_GraphicGroup*>(group)->FInParentUpdate;
    if (FailMove) throw std::runtime_error("move failed");
    TTestAreaElement::MoveBy(ByX, ByY);
  }
  TG_Varnik* LEGEND_GetItems() override { return OwnLegendItems; }
  // Walks the fixed order rather than the set, so types passed together in one call would also be
  // recorded in that order.
  void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik&) override {
    for (TLegendItemType type : kGroupLegendItemOrder)
      if (ItemTypes.Contains(type)) LegendTypesAsked.push_back(type);
  }
};

// A group that is an object frame with a master a test chooses, and one without data.
class TMasterFrame : public TGClass_GraphicGroup {
 public:
  // Not owned. Null means that the frame has no master and calculates its children in list order.
  TGClass_GraphicElementar* Master = nullptr;
  bool HasData = true;
  // Counts the choices, so a test can tell a new choice from a kept master even when the answer is
  // the same.
  std::int32_t MasterChoices = 0;
  TGClass_GraphicElementar* CALC_SetFrameMaster() override {
    ++MasterChoices;
    return Master;
  }
  bool DATA_HasData() override { return HasData; }
};

constexpr TColorRef kBlack = 0x000000;

// The base TElementClassesRegistered is constructed before the members, so its work is done by the
// time FGraphic is created. FGraphic is the page on which the tests build their trees, and FLog is
// the one log shared by the probes, so it shows the order of calls across children.
class GroupElementTest : public ::testing::Test, private TElementClassesRegistered {
 protected:
  GroupElementTest() {
    LoadDataFileMessagesOnce(gstr_english);
    CreatePenStylePalette();
    CreateBrushStylePalette();
  }
  // The palettes are freed while FGraphic still exists, since members are destroyed after this
  // body.
  ~GroupElementTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // The right and bottom fields of APosition carry width and height, not edges: {100, 200, 400,
  // 300} gives an element that reaches to 500, 500. The element starts on layer 1.
  template <class T = TGClass_GraphicGroup>
  static T* Put(TGClass_GraphicObjects& AObjects, const TRect32& APosition = {0, 0, 100, 100}) {
    T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
    element->SetLayer(1);
    element->SetElementPosition(APosition.left, APosition.top, APosition.right, APosition.bottom);
    return element;
  }
  template <class T = TGClass_GraphicGroup>
  T* PutOnPage(const TRect32& APosition = {0, 0, 1000, 1000}) {
    return Put<T>(*FGraphic->GraphicObjects(), APosition);
  }
  // The log is attached last, so the calls made while placing and naming the probe leave no
  // entries. The name is what the log entries show, so it should be unique within a test.
  TProbeElement* Probe(TGClass_GraphicGroup& AGroup, std::string_view AName, const TRect32& APosition = {10, 10, 50, 50}) {
    TProbeElement* probe = Put<TProbeElement>(*AGroup.GroupObjects(), APosition);
    probe->SetElementName(AName);
    probe->Log = &FLog;
    return probe;
  }
  // Changes the stored type and leaves the C++ class alone. This lets a probe stand in for a log,
  // a well or a scale wherever the group decides by type.
  static void SetType(TGClass_GraphicElementar& AElement, TGL_OType AType) { AElement.BasicRecord()->SetIdent(AType); }

  // The clip covers the page of 2100 by 2970 units. DrawGroup is off, so a page pass adds no group
  // marks unless a test turns it on.
  static TGL_DrawOptions ServerPass() {
    TGL_DrawOptions options;
    options.ClipRect = {0, 0, 2100, 2970};
    options.DrawGroup = false;
    return options;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::vector<std::string> FLog;
};

// ---- Class, items and run-time members ----

TEST_F(GroupElementTest, TheClassHoldsItsRecordsAndMakesTheObjectGraphicsByClassID) {
  // Created as a root, so the group has to work without a page around it.
  auto made = CreateRootByClassID(117);
  auto* group = dynamic_cast<TGClass_GraphicGroup*>(made.get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ClassName(), "TGClass_GraphicGroup");
  EXPECT_EQ(group->Ident(), GLOT_GraphicGroup);
  EXPECT_NE(group->BasicRecord(), nullptr);
  ASSERT_NE(group->GroupObjects(), nullptr);
  EXPECT_EQ(group->GroupObjects(), GroupObjectsOf(*group));
  EXPECT_EQ(group->TreeViewUI_DefaultClass(), group->GroupObjects());
  EXPECT_EQ(group->GetImageIndex(), 62);
  EXPECT_EQ(group->GetObjName(), "Group");
  EXPECT_EQ(group->GetUserClassName(), "Group");
  // The user class name falls back to the class's own name while the element name is empty, and
  // follows the element name once that is set.
  group->SetElementName("Kopf");
  EXPECT_EQ(group->GetUserClassName(), "Kopf");

  // The object graphics come from the registry's record of 1041, whatever the class is there.
  ASSERT_NE(group->FVarnikObjectGraphics, nullptr);
  // Compares addresses: it must be the very record held by the registry, not an equal one.
  EXPECT_EQ(&group->FVarnikObjectGraphics->VarnikClass(), &RegisteredClassOf(kVarnikObjectGraphicsClassID));
  EXPECT_EQ(group->FVarnikObjectGraphics->ParentVarnik, group);
  EXPECT_EQ(group->CALC_GetVarnikObjectGraphics(), group->FVarnikObjectGraphics.get());
  EXPECT_EQ(group->CALC_GetFlexPages(), group->FFlexPages.get());
  EXPECT_NE(group->CALC_GetFlexPages(), nullptr);
  EXPECT_EQ(group->DATA_GetDBVarnikObject(), group->FTranslateVarnikObject.get());
  EXPECT_FALSE(group->FInParentUpdate);
  EXPECT_EQ(group->CALC_GetFrameMaxYBaseOffset(), 0);

  // A child reaches them through the interface.
  TProbeElement* child = Probe(*group, "c");
  EXPECT_EQ(child->CALC_GetVarnikObjectGraphics(), group->FVarnikObjectGraphics.get());
  EXPECT_EQ(child->CALC_GetFlexPages(), group->FFlexPages.get());
  TRect32 extent{};
  // The child receives the extent of the group around it, not its own.
  EXPECT_TRUE(child->GroupINFO_ExtRectangle(extent));
  EXPECT_EQ(extent, group->ExtR);
}

TEST_F(GroupElementTest, TheGroupsOwnDataSlotsAreEmpty) {
  TGClass_GraphicGroup* group = PutOnPage();
  EXPECT_EQ(group->GetDATA_FrameQueries(), nullptr);
  EXPECT_EQ(group->GetDATA_QueryHelper(), nullptr);
  EXPECT_EQ(group->GetDATA_ProjectParams(), nullptr);
  // The setters accept the value and have no effect: both getters still answer false afterwards.
  group->SetDATA_DatabaseConnected(true);
  group->SetDATA_ProjectConnected(true);
  EXPECT_FALSE(group->GetDATA_DatabaseConnected());
  EXPECT_FALSE(group->GetDATA_ProjectConnected());
  EXPECT_FALSE(group->GetDATA_AllowDatabaseConnection());
  EXPECT_FALSE(group->GetDATA_AllowProjectConnection());
  EXPECT_FALSE(group->CheckFrameElevationChange());
  EXPECT_EQ(group->GetIconImageIndex(), -1);
  EXPECT_FALSE(group->DATA_ConnectDataClass(group, nullptr, 2));
  // A plain group has no data slots and still claims to have data. A frame that answers false here
  // leaves its children out of the drawing.
  EXPECT_TRUE(group->DATA_HasData());
  EXPECT_EQ(group->INFO_GetScaleParams(), nullptr);
  EXPECT_EQ(group->CALC_GetFrameMaster(), nullptr);
  EXPECT_EQ(group->GetDATA_MesData(), nullptr);
  EXPECT_EQ(group->LEGEND_GetItems(), nullptr);
  // Three different start values, so any write by CALC_GetPageRange would be noticed.
  double begin = 1;
  double end = 2;
  std::int32_t offset = 3;
  group->CALC_GetPageRange(1, begin, end, offset);
  EXPECT_EQ(begin, 1);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(offset, 3);
}

// ---- The empty group ----

TEST_F(GroupElementTest, AnEmptyGroupCalculatesDrawsItsMarkAndAnswersNeutrally) {
  TGClass_GraphicGroup* group = PutOnPage({100, 200, 400, 300});
  TMeasuringContext calc;
  group->CalcDraw(&calc);
  // ExtR holds edges, the position holds sizes: 100 + 400 = 500 and 200 + 300 = 500.
  EXPECT_EQ(group->ExtR, (TRect32{100, 200, 500, 500}));
  // An empty group still counts as one page.
  EXPECT_EQ(group->CALC_GetPageCount(), 1);
  EXPECT_EQ(group->CountSelected(1, true, nullptr), 0);
  EXPECT_EQ(group->PORTAL_RenderDiv(TWO_System::CreatePage(2100, 2970)), "");
  EXPECT_EQ(group->GetMaxTiefeParams(), 0);
  EXPECT_FALSE(group->INFO_NeedLegendReCalc());
  EXPECT_TRUE(group->DATA_CanAppendData());
  EXPECT_EQ(group->GetFirstUnSelected(), nullptr);

  // Values below the floor of 100, to show that the limits are computed afresh even without
  // children and do not keep what was stored.
  group->SetMinXWide(7);
  group->SetMinYWide(9);
  EXPECT_FALSE(group->CalcMinLimits());
  EXPECT_EQ(group->MinXWide(), 100);
  EXPECT_EQ(group->MinYWide(), 100);

  TRecordingContext page(2100, 2970);
  TGL_DrawOptions pass = ServerPass();
  pass.DrawGroup = true;
  FGraphic->GraphicObjects()->DrawAll(page, nullptr, TWO_System::CreatePage(2100, 2970), pass);
  // Two strokes at each of the four corners.
  EXPECT_EQ(page.Figures().size(), 8u);
}

// Eight strokes of 5 device pixels in world units, rounded, from each corner along its edges.
TEST_F(GroupElementTest, TheMarkIsEightLightGreyStrokesFromTheCorners) {
  TGClass_GraphicGroup* group = PutOnPage({100, 200, 400, 300});
  // 2.5 world units a pixel: 12.5 rounds to 13.
  const TWO_System world(0, 2000, 2000, 0, 0, 800, 800, 0, false, UnFit);
  TRecordingContext page(800, 800);
  // DrawToDevice draws the mark although DrawGroup is off in these options; the switch takes
  // effect in the page pass and in CheckDraw.
  group->DrawToDevice(&page, nullptr, world, ServerPass());
  const TDisplayListPtr list = page.Finish();
  // The expected points go through the same world transform as the drawing, so the table can be
  // written in world units: 100 + 13 = 113 on the left edge and 500 - 13 = 487 on the right.
  const auto d = [&](double x, double y) { return TPoint32{world.ConWX(x), world.ConWY(y)}; };
  const std::vector<std::vector<TPoint32>> expected = {
      {d(100, 200), d(113, 200)}, {d(100, 200), d(100, 213)}, {d(500, 200), d(487, 200)}, {d(500, 200), d(500, 213)},
      {d(100, 500), d(113, 500)}, {d(100, 500), d(100, 487)}, {d(500, 500), d(487, 500)}, {d(500, 500), d(500, 487)}};
  ASSERT_EQ(list->Primitives().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TPrimitive& primitive = list->Primitives()[i];
    const auto* figure = std::get_if<TFigure>(&primitive.Body);
    ASSERT_NE(figure, nullptr) << i;
    EXPECT_EQ(figure->Points, expected[i]) << i;
    const TLogPen& pen = *list->StateOf(primitive).Pen;
    EXPECT_EQ(pen.Color, 0x00C0C0C0u) << i;
    EXPECT_EQ(pen.Width, 0) << i;
    EXPECT_EQ(pen.Style, PS_SOLID) << i;
  }
  // Without a device (into the export model) there is no mark.
  group->DrawToDevice(nullptr, nullptr, world, ServerPass());
}

// ---- Forwarding ----

TEST_F(GroupElementTest, QuestionsOfTheChildrenAreAnsweredByAnyOrTheLargest) {
  TGClass_GraphicGroup* group = PutOnPage();
  TProbeElement* a = Probe(*group, "a");
  TProbeElement* b = Probe(*group, "b");
  a->Pages = 3;
  b->Pages = 5;
  a->MaxDepth = 12.5;
  b->MaxDepth = 7;
  a->Div = "<div>a</div>";
  b->Div = "<div>b</div>";
  EXPECT_EQ(group->CALC_GetPageCount(), 5);
  EXPECT_EQ(group->GetMaxTiefeParams(), 12.5);
  EXPECT_EQ(group->PORTAL_RenderDiv(TWO_System::CreatePage(2100, 2970)), "<div>a</div><div>b</div>");

  // Neither negative nor zero answers get through: the page count does not fall below 1, nor the
  // depth below 0.
  a->Pages = -4;
  b->Pages = 0;
  a->MaxDepth = -3;
  b->MaxDepth = -1;
  EXPECT_EQ(group->CALC_GetPageCount(), 1);
  EXPECT_EQ(group->GetMaxTiefeParams(), 0);

  // "Any child": stops at the first that says true.
  a->NeedsLegend = true;
  FLog.clear();
  EXPECT_TRUE(group->INFO_NeedLegendReCalc());
  // Child b is missing from the log because a already said yes.
  EXPECT_EQ(FLog, (std::vector<std::string>{"legend a"}));
  FLog.clear();
  b->NeedsPrint = true;
  EXPECT_TRUE(group->INFO_NeedPrintReCalc());
  // Here a says no, so the question goes on to b.
  EXPECT_EQ(FLog, (std::vector<std::string>{"print a", "print b"}));
  EXPECT_FALSE(group->INFO_HasPageCountMakros());
  b->PageCountMacros = true;
  EXPECT_TRUE(group->INFO_HasPageCountMakros());
  EXPECT_TRUE(group->DATA_CanAppendData());
  // DATA_CanAppendData turns with this answer: one child that disables the object list is enough
  // to refuse appending.
  b->DisablesObjectList = true;
  EXPECT_TRUE(group->DisableMFrameObjektListWork());
  EXPECT_FALSE(group->DATA_CanAppendData());

  // The interface's fifth operation is the same answer: a legend inside the group asks it.
  IVarnikGraphicGroup* asInterface = group;
  EXPECT_TRUE(asInterface->INFO_NeedLegendReCalc());

  FLog.clear();
  // Only the child that draws all series is redrawn; a gets no call. The result tells whether any
  // child was redrawn.
  b->DrawsAllSeries = true;
  EXPECT_TRUE(group->RedrawAllMFrameDataSequences());
  EXPECT_EQ(FLog, (std::vector<std::string>{"redraw b"}));
  b->DrawsAllSeries = false;
  EXPECT_FALSE(group->RedrawAllMFrameDataSequences());
}

TEST_F(GroupElementTest, PageSizeCanChangeStopsAtTheFirstChildThatRefuses) {
  TGClass_GraphicGroup* group = PutOnPage();
  TProbeElement* a = Probe(*group, "a");
  Probe(*group, "b");
  EXPECT_TRUE(group->PageSizeCanChange(2100, 2970, 2970, 2100));
  EXPECT_EQ(FLog, (std::vector<std::string>{"page size a", "page size b"}));
  // Cleared so that the next check sees the second round alone, in which b must not be asked after
  // a refuses.
  FLog.clear();
  a->AllowsPageSize = false;
  EXPECT_FALSE(group->PageSizeCanChange(2100, 2970, 2970, 2100));
  EXPECT_EQ(FLog, (std::vector<std::string>{"page size a"}));
}

TEST_F(GroupElementTest, FindByIdentTakesTheFirstChildOfTheTypeOnTheNamedLayer) {
  TGClass_GraphicGroup* group = PutOnPage();
  TProbeElement* first = Probe(*group, "first");
  TProbeElement* second = Probe(*group, "second");
  TProbeElement* other = Probe(*group, "other");
  SetType(*first, GLOT_DrawText);
  SetType(*second, GLOT_DrawText);
  SetType(*other, GLOT_DrawRectangle);
  TGClass_Layers& layers = *FGraphic->GraphicLayers()->Layers();
  // Read from the document instead of written out, so the test does not depend on the default
  // layer's name.
  const std::string layer1 = layers.NameByNumber(1);
  const std::string layer2 = "Zweite";
  layers.AddNewLayer(layer2);
  // Elements store their layer as a byte, hence the cast.
  second->SetLayer(static_cast<std::uint8_t>(layers.NumberByName(layer2)));
  struct TCase {
    TGL_OType Type;
    std::string LayerName;
    TGClass_GraphicElementar* Expected;
  };
  // An empty layer name searches across layers. A name that matches no layer finds nothing; it
  // does not fall back to the search across layers.
  const TCase cases[] = {
      {GLOT_DrawText, "", first},       {GLOT_DrawText, layer1, first},        {GLOT_DrawText, layer2, second},
      {GLOT_DrawRectangle, "", other},  {GLOT_DrawRectangle, layer2, nullptr}, {GLOT_DrawLine, "", nullptr},
      {GLOT_DrawText, "no such layer", nullptr},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(group->FIND_ElementByIdent(c.Type, c.LayerName), c.Expected) << c.Type << " " << c.LayerName;
  // A child asks its group.
  EXPECT_EQ(other->GroupFIND_ElementByIdent(GLOT_DrawText, layer2), second);
}

TEST_F(GroupElementTest, SelectionGoesToTheGroupOrElseToItsChildren) {
  TGClass_GraphicGroup* group = PutOnPage();
  TProbeElement* a = Probe(*group, "a");
  TProbeElement* b = Probe(*group, "b");
  const TWO_System world = TWO_System::CreatePage(2100, 2970);

  a->SetSelectionFlag(true);
  TGClass_GraphicObjects::TCollector holder;
  // The group itself is not selected, so the count goes down to its children and the collector
  // receives the child.
  EXPECT_EQ(group->CountSelected(1, true, &holder), 1);
  EXPECT_EQ(holder, (TGClass_GraphicObjects::TCollector{a}));
  // With a selected, b is the one child left and therefore both the first and the last unselected.
  EXPECT_EQ(group->GetFirstUnSelected(), b);
  EXPECT_EQ(group->GetLastUnSelected(), b);

  // Selecting the group takes the selection away from a child that had it, so group and child do
  // not end up selected together.
  group->SetSelection(nullptr, world, 1, true, true);
  EXPECT_TRUE(group->Selected());
  EXPECT_FALSE(a->Selected());
  EXPECT_FALSE(b->Selected());
  holder.clear();
  // A selected group counts as one element, and the collector gets the group without its children.
  EXPECT_EQ(group->CountSelected(1, true, &holder), 1);
  EXPECT_EQ(holder, (TGClass_GraphicObjects::TCollector{group}));

  // The flag goes to the group, never to the children.
  a->SetSelectionFlag(true);
  group->SetSelectionFlag(false);
  EXPECT_FALSE(group->Selected());
  EXPECT_FALSE(a->Selected());

  // A group on another layer than the active one cannot take the selection: its children do.
  FGraphic->GraphicLayers()->Layers()->AddNewLayer("Zweite");
  // Moves the group alone. Its children stay on layer 1, the layer passed to the next call, so
  // they can take the selection.
  group->SetLayer(2);
  group->SetSelection(nullptr, world, 1, false, true);
  EXPECT_FALSE(group->Selected());
  EXPECT_TRUE(a->Selected());
  EXPECT_TRUE(b->Selected());
  EXPECT_EQ(group->GetFirstUnSelected(), nullptr);
}

TEST_F(GroupElementTest, ChangeLayerReachesTheChildrenSelectedOnlyWhenAsked) {
  struct TCase {
    bool OnlyIfSelected;
    bool GroupSelected;
    std::uint8_t GroupLayer, SelectedChildLayer, OtherChildLayer;
  };
  // A selected group takes its children along whatever their own flags are. An unselected group
  // stays where it is and passes the change on to its selected children: in the last row only s
  // goes to layer 5.
  const TCase cases[] = {
      {false, false, 5, 5, 5},
      {true, true, 5, 5, 5},
      {true, false, 1, 5, 1},
  };
  for (const TCase& c : cases) {
    TGClass_GraphicGroup* group = PutOnPage();
    TProbeElement* selected = Probe(*group, "s");
    TProbeElement* other = Probe(*group, "o");
    selected->SetSelectionFlag(true);
    // Written straight to the record, because SetSelection on the group would clear the child's
    // flag that was set just before.
    if (c.GroupSelected) group->BasicRecord()->SetSelected(true);
    group->ChangeLayer(5, c.OnlyIfSelected);
    EXPECT_EQ(group->Layer(), c.GroupLayer) << c.OnlyIfSelected << c.GroupSelected;
    EXPECT_EQ(selected->Layer(), c.SelectedChildLayer) << c.OnlyIfSelected << c.GroupSelected;
    EXPECT_EQ(other->Layer(), c.OtherChildLayer) << c.OnlyIfSelected << c.GroupSelected;
  }
}

TEST_F(GroupElementTest, StylesMovesAndTypesReachTheDirectChildren) {
  TGClass_GraphicGroup* outer = PutOnPage();
  TGClass_GraphicGroup* inner = Put(*outer->GroupObjects(), {20, 20, 200, 200});
  TProbeElement* deep = Probe(*inner, "deep", {30, 30, 40, 40});
  TProbeElement* a = Probe(*outer, "a", {10, 10, 50, 50});
  // 64 is no default style bit.
  outer->AddStyleIncludeChilds(64);
  EXPECT_EQ(outer->Style() & 64, 64);
  EXPECT_EQ(inner->Style() & 64, 64);
  EXPECT_EQ(a->Style() & 64, 64);
  // The style change stops at the direct children: inner gets the bit, the probe inside it does
  // not.
  EXPECT_EQ(deep->Style() & 64, 0);
  outer->RemoveStyleIncludeChilds(64);
  EXPECT_EQ(outer->Style() & 64, 0);
  EXPECT_EQ(a->Style() & 64, 0);
  EXPECT_EQ(a->Style(), TGClass_GraphicBasic::kDefaultStyle);

  // A move reaches every depth, each group moving its own children.
  outer->MoveBy(5, 7);
  // Every element moves exactly once: inner goes from 20 to 25, and deep from 30 to 35 across and
  // from 30 to 37 down. A group that shifted its grandchildren as well would move deep twice.
  EXPECT_EQ(outer->XPos(), 5);
  EXPECT_EQ(inner->XPos(), 25);
  EXPECT_EQ(deep->XPos(), 35);
  EXPECT_EQ(deep->YPos(), 37);
  // The group's flag was up while the child moved and is down again once the move is over.
  EXPECT_TRUE(a->ParentInUpdateDuringMove);
  EXPECT_FALSE(outer->FInParentUpdate);

  a->WasVertMoved = true;
  outer->ResetMoveStatus();
  EXPECT_FALSE(a->WasVertMoved);

  SetType(*a, GLOT_DrawLog);
  EXPECT_TRUE(outer->HasVerticalScaleElements());
  // The search covers the group's own children; a log beside inner does not count for inner.
  EXPECT_FALSE(inner->HasVerticalScaleElements());
  Probe(*outer, "b");
  EXPECT_EQ(outer->CountElementsByType(GLOT_DrawLog), 1);
  EXPECT_EQ(outer->CountElementsByType(GLOT_GraphicGroup), 1);
  // After this call the test no longer uses inner, a or deep: the first two were removed from the
  // list, and deep belongs to inner.
  outer->RemoveElementsByType({GLOT_DrawLog, GLOT_GraphicGroup});
  ASSERT_EQ(outer->GroupObjects()->Count(), 1);
  auto* left = dynamic_cast<TProbeElement*>(outer->GroupObjects()->ElementAt(0));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->ElementName(), "b");
  // The remaining children are renumbered from 1: b stood third in the list and now has SortID 1.
  EXPECT_EQ(left->SortID, 1);
}

// A frame's columns may still be placeholders: they are counted and removed by their record.
TEST_F(GroupElementTest, PlaceholderChildrenCountByTheTypeTheyStored) {
  TGClass_GraphicGroup* group = PutOnPage();
  Probe(*group, "text");
  group->GroupObjects()->InsertItem(PlaceholderElement(GLOT_DrawWell, 1, 0, "well"));
  Probe(*group, "last");
  EXPECT_EQ(group->CountElementsByType(GLOT_DrawWell), 1);
  EXPECT_TRUE(group->HasVerticalScaleElements());
  group->RemoveElementsByType({GLOT_DrawWell});
  EXPECT_EQ(group->CountElementsByType(GLOT_DrawWell), 0);
  EXPECT_FALSE(group->HasVerticalScaleElements());
  ASSERT_EQ(group->GroupObjects()->Count(), 2);
  // The gap left by the placeholder is closed: "last" goes from SortID 3 to 2.
  EXPECT_EQ(group->GroupObjects()->ElementAt(1)->SortID, 2);
}

// FInParentUpdate is cleared however the move ends.
TEST_F(GroupElementTest, AFailingChildMoveLeavesTheGroupOutOfItsParentUpdate) {
  TGClass_GraphicGroup* group = PutOnPage();
  TProbeElement* child = Probe(*group, "c");
  child->FailMove = true;
  // The probe throws out of the middle of the group's loop, so the flag has to be cleared on the
  // way out through the exception as well.
  EXPECT_THROW(group->MoveBy(1, 1), std::runtime_error);
  EXPECT_TRUE(child->ParentInUpdateDuringMove);
  EXPECT_FALSE(group->FInParentUpdate);
}

// ---- Calculation ----

TEST_F(GroupElementTest, LinkSorterPutsLevelZeroFirstInReverseThenTheRestInOrder) {
  struct TCase {
    std::vector<std::uint8_t> Levels;
    std::string Expected;
  };
  // For levels 3, 0, 1, 0, 0 the zeros stand at 1, 3 and 4 and come out as 4, 3, 1; children 0 and
  // 2 follow, which gives "43102". Levels above zero are not sorted among themselves: 3 stays
  // ahead of 1.
  const TCase cases[] = {
      {{}, ""},
      {{1, 2, 3}, "012"},
      {{0, 0, 0}, "210"},
      {{0, 1, 0, 2}, "2013"},
      {{3, 0, 1, 0, 0}, "43102"},
  };
  for (const TCase& c : cases) {
    TGClass_GraphicGroup* group = PutOnPage();
    // Each child is named after its list position, so the joined names spell out the order.
    for (std::size_t i = 0; i < c.Levels.size(); ++i) Probe(*group, std::to_string(i))->Level = c.Levels[i];
    group->PrepareLinkSorter();
    std::string order;
    for (const TGClass_GraphicElementar* child : group->LinkSorter) order += child->ElementName();
    EXPECT_EQ(order, c.Expected);
  }
}

TEST_F(GroupElementTest, SetGroupElementParamsRunsInCalculationOrder) {
  TGClass_GraphicGroup* group = PutOnPage();
  Probe(*group, "a")->Level = 1;
  Probe(*group, "b")->Level = 0;
  group->SetGroupElementParams();
  EXPECT_EQ(FLog, (std::vector<std::string>{"params b", "params a"}));
}

TEST_F(GroupElementTest, AChildsCalculationErrorIsRecordedOnlyInThePrimaryCalculation) {
  TGClass_GraphicGroup* group = PutOnPage();
  Probe(*group, "a")->FailCalc = true;
  Probe(*group, "b");
  TMeasuringContext calc;

  // Outside the primary calculation the error leaves CalcDraw at once, and b is not calculated.
  EXPECT_THROW(group->CalcDraw(&calc), std::runtime_error);
  EXPECT_EQ(FLog, (std::vector<std::string>{"calc a"}));

  FLog.clear();
  // The state belongs to the graphic, not to the group. With it set, the group catches the error,
  // puts its message on the graphic's stack and goes on with the next child.
  FGraphic->GraphicStates.Include(gsta_InFirstCalculation);
  EXPECT_NO_THROW(group->CalcDraw(&calc));
  EXPECT_EQ(FLog, (std::vector<std::string>{"calc a", "calc b"}));
  ASSERT_EQ(FGraphic->ExceptionStack.Count(), 1);
  EXPECT_EQ(FGraphic->ExceptionStack[0], "calculation of a failed");
}

TEST_F(GroupElementTest, AFrameCalculatesItsMasterBeforeTheDependentsAndPassesEveryError) {
  auto* frame = PutOnPage<TMasterFrame>();
  SetType(*frame, GLOT_SObjectFrame);
  TProbeElement* text = Probe(*frame, "text");
  // Position and height differ from the frame's, so the later check can tell that the scale was
  // stretched.
  TProbeElement* scale = Probe(*frame, "scale", {0, 10, 20, 30});
  TProbeElement* log = Probe(*frame, "log");
  TProbeElement* well = Probe(*frame, "well");
  SetType(*text, GLOT_DrawText);
  SetType(*scale, GLOT_DrawDepthScale);
  SetType(*log, GLOT_DrawLog);
  SetType(*well, GLOT_DrawWell);
  // Two different offsets, so the maximum taken over the columns can be told from the last or the
  // master's own value: 40 against 25.
  log->SetBasePY(40);
  well->SetBasePY(25);
  TMeasuringContext calc;

  // No master: every child in list order.
  frame->CalcDraw(&calc);
  EXPECT_EQ(FLog, (std::vector<std::string>{"calc text", "calc scale", "calc log", "calc well"}));
  EXPECT_EQ(frame->MasterChoices, 1);
  // The depth scale is stretched to the frame's height.
  EXPECT_EQ(scale->YPos(), frame->YPos());
  EXPECT_EQ(scale->YWide(), frame->YWide());

  // With the well as master: the other master column waits for the dependents' pass.
  FLog.clear();
  frame->Master = well;
  frame->CalcDraw(&calc);
  // The first pass calculates the text, the scale and the master. The second pass calculates the
  // scale again, now that the master is done, and then the log that was held back.
  EXPECT_EQ(FLog, (std::vector<std::string>{"calc text", "calc scale", "calc well", "calc scale", "calc log"}));
  EXPECT_EQ(frame->FMaxYBaseOffset, 40);

  // A frame with a master passes a child's error on even in the primary calculation.
  FGraphic->GraphicStates.Include(gsta_InFirstCalculation);
  // The same failing child is tried with and without a master: with one the error leaves the
  // frame, without one it is recorded and CalcDraw returns normally.
  text->FailCalc = true;
  EXPECT_THROW(frame->CalcDraw(&calc), std::runtime_error);
  frame->Master = nullptr;
  EXPECT_NO_THROW(frame->CalcDraw(&calc));
}

// World coordinates two groups deep: a child group that was calculated hands its subtree's
// on, one whose calculation failed (its error passed on by a frame with a master) leaves them to
// the outer group, even when an earlier calculation of its own had computed them.
TEST_F(GroupElementTest, ChildrenTwoGroupsDeepGetTheirWorldCoordinatesWhetherOrNotTheirGroupFailed) {
  const struct {
    const char* Case;
    bool InnerFails;
  } cases[] = {{"inner calculated", false}, {"inner failed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // A new graphic for each case, because the calculation state and the exception stack live
    // there and would carry over. The old elements go with the old graphic, so pointers are taken
    // afresh below.
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TGClass_GraphicGroup* outer = PutOnPage();
    auto* inner = Put<TMasterFrame>(*outer->GroupObjects(), {0, 0, 1000, 1000});
    // The frame type and the master make inner pass its error on. The outer group has no master
    // and records the error in the primary calculation.
    SetType(*inner, GLOT_SObjectFrame);
    TProbeElement* text = Probe(*inner, "text", {100, 200, 300, 50});
    TProbeElement* well = Probe(*inner, "well", {400, 100, 200, 600});
    SetType(*well, GLOT_DrawWell);
    TProbeElement* beside = Probe(*outer, "beside", {700, 800, 100, 100});
    inner->Master = well;
    TMeasuringContext calc;
    // Gives the children valid world coordinates first, so the failed case begins with old values
    // rather than none.
    inner->CalcDraw(&calc);

    // Moved after that calculation: world coordinates computed before are stale.
    for (TProbeElement* probe : {text, well, beside}) {
      // Sets the position directly, without MoveBy, and then overwrites the world position with
      // -1, so a coordinate that is not recalculated can be recognised.
      probe->SetXPos(probe->XPos() + 50);
      probe->SetRXPos(-1);
      probe->SetRYPos(-1);
    }
    text->FailCalc = c.InnerFails;
    FGraphic->GraphicStates.Include(gsta_InFirstCalculation);
    EXPECT_NO_THROW(outer->CalcDraw(&calc));
    EXPECT_EQ(FGraphic->ExceptionStack.Count(), c.InnerFails ? 1 : 0);

    for (TProbeElement* probe : {text, well, beside}) {
      SCOPED_TRACE(probe->ElementName());
      // These are the values left by the outer calculation. Computing them once more below must
      // change nothing, which proves that they already matched the moved position.
      const double x = probe->RXPos(), y = probe->RYPos(), w = probe->RXWide(), h = probe->RYWide();
      EXPECT_NE(x, -1);
      probe->CalcWorldCoord();
      EXPECT_EQ(probe->RXPos(), x);
      EXPECT_EQ(probe->RYPos(), y);
      EXPECT_EQ(probe->RXWide(), w);
      EXPECT_EQ(probe->RYWide(), h);
    }
  }
}

TEST_F(GroupElementTest, MinimumLimitsGrowToTheLargestChildAndWidenTheGroup) {
  // Each limit is the larger of 100 and the child's demand. The group grows when the child's
  // offset plus that limit passes its edge: 100 + 250 = 350 widens 300, and 50 + 180 = 230 raises
  // the height of 200. A demand of 150 raises the limit, but 100 + 150 = 250 still fits, so the
  // answer is false.
  struct TCase {
    std::int32_t MinX, MinY;
    bool Grew;
    std::int32_t MinXWide, MinYWide, XWide, YWide;
  };
  // The group spans 0..300 by 0..200; the child stands at 100, 50.
  const TCase cases[] = {
      {50, 20, false, 100, 100, 300, 200},
      {150, 120, false, 150, 120, 300, 200},
      {250, 100, true, 250, 100, 350, 200},
      {80, 180, true, 100, 180, 300, 230},
  };
  for (const TCase& c : cases) {
    TGClass_GraphicGroup* group = PutOnPage({0, 0, 300, 200});
    TProbeElement* child = Probe(*group, "c", {100, 50, 10, 10});
    child->MinX = c.MinX;
    child->MinY = c.MinY;
    EXPECT_EQ(group->CalcMinLimits(), c.Grew) << c.MinX << "/" << c.MinY;
    EXPECT_EQ(group->MinXWide(), c.MinXWide) << c.MinX << "/" << c.MinY;
    EXPECT_EQ(group->MinYWide(), c.MinYWide) << c.MinX << "/" << c.MinY;
    EXPECT_EQ(group->XWide(), c.XWide) << c.MinX << "/" << c.MinY;
    EXPECT_EQ(group->YWide(), c.YWide) << c.MinX << "/" << c.MinY;
    // The extent has to follow the new width at once; the group starts at 0, so its right edge
    // equals its width.
    EXPECT_EQ(group->ExtR.right, c.XWide) << c.MinX << "/" << c.MinY;
  }
}

TEST_F(GroupElementTest, FrameExploseGrowsAroundTheChildrenButStretchedColumnsOnlyAcross) {
  // The margin is added on the right and at the bottom: 150 + 50 + 120 = 320 makes the group 220
  // wide from 100, while its left edge stays at 100. The depth scale and the symbol log take no
  // part in the vertical growth. The plain log does: from its top at 50 to 50 + 400 + 5 = 455,
  // which gives a height of 405.
  struct TCase {
    TRect32 Child;  // left, top, width, height
    TGL_OType Type;
    std::int32_t Margin;
    bool Changed;
    TRect32 Group;  // XPos, YPos, XWide, YWide afterwards
  };
  // The group stands at 100, 100 and is 200 by 200.
  const TCase cases[] = {
      {{150, 150, 50, 50}, GLOT_DrawText, 0, false, {100, 100, 200, 200}},
      {{150, 150, 50, 50}, GLOT_DrawText, 120, true, {100, 100, 220, 220}},
      {{50, 60, 300, 50}, GLOT_DrawText, 0, true, {50, 60, 300, 240}},
      {{50, 60, 300, 400}, GLOT_DrawDepthScale, 0, true, {50, 100, 300, 200}},
      {{150, 50, 10, 400}, GLOT_DrawSymbolLog, 0, false, {100, 100, 200, 200}},
      {{150, 50, 10, 400}, GLOT_DrawLog, 5, true, {100, 50, 200, 405}},
  };
  for (const TCase& c : cases) {
    TGClass_GraphicGroup* group = PutOnPage({100, 100, 200, 200});
    SetType(*Probe(*group, "c", c.Child), c.Type);
    const std::string label = std::to_string(c.Type) + " margin " + std::to_string(c.Margin);
    EXPECT_EQ(group->EDIT_FrameExplose(c.Margin), c.Changed) << label;
    EXPECT_EQ(group->GetElementRectangle(), c.Group) << label;
    // The table holds sizes and ExtR holds edges, so the sizes are added to the position before
    // comparing.
    EXPECT_EQ(group->ExtR, (TRect32{c.Group.left, c.Group.top, c.Group.left + c.Group.right, c.Group.top + c.Group.bottom}))
        << label;
  }
}

TEST_F(GroupElementTest, ANewChildTakesItsParametersAndAMasterColumnChoosesTheMasterAgain) {
  auto* frame = PutOnPage<TMasterFrame>();
  TProbeElement* text = Probe(*frame, "text");
  frame->SetUpNewElementar(text);
  EXPECT_EQ(FLog, (std::vector<std::string>{"params text"}));
  // A text is not a master column, so adding it leaves the choice of master alone.
  EXPECT_EQ(frame->MasterChoices, 0);
  TProbeElement* log = Probe(*frame, "log");
  // The type is set after insertion and before SetUpNewElementar, which decides by it whether the
  // master has to be chosen again.
  SetType(*log, GLOT_DrawDataSequence);
  frame->SetUpNewElementar(log);
  EXPECT_EQ(frame->MasterChoices, 1);
}

// ---- Drawing ----

TEST_F(GroupElementTest, AFrameWithoutDataDrawsItsChildrenOnlyWhenEmptyFramesAreDrawn) {
  auto* frame = PutOnPage<TMasterFrame>();
  Probe(*frame, "c");
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  struct TCase {
    bool HasData, DrawEmptyFrames, DrawGroup;
    bool ChildDrawn;
    std::size_t MarkStrokes;
  };
  // Children are drawn when the frame has data or empty frames are wanted; the mark depends on
  // DrawGroup alone. The fourth row separates the two: eight strokes and no child.
  const TCase cases[] = {
      {true, false, false, true, 0},  {false, true, false, true, 0}, {false, false, false, false, 0},
      {false, false, true, false, 8}, {true, true, true, true, 8},
  };
  for (const TCase& c : cases) {
    frame->HasData = c.HasData;
    TGL_DrawOptions pass = ServerPass();
    pass.DrawEmptyFrames = c.DrawEmptyFrames;
    pass.DrawGroup = c.DrawGroup;
    TRecordingContext page(2100, 2970);
    FLog.clear();
    // True even in the rows where nothing is drawn, since the result reports the layer and not the
    // output.
    EXPECT_TRUE(frame->CheckDraw(&page, nullptr, world, pass));
    EXPECT_EQ(page.Figures().size(), c.MarkStrokes) << c.HasData << c.DrawEmptyFrames << c.DrawGroup;
    EXPECT_EQ(FLog, c.ChildDrawn ? std::vector<std::string>{"draw c"} : std::vector<std::string>{})
        << c.HasData << c.DrawEmptyFrames << c.DrawGroup;
  }
  // The answer is whether the group lies in a visible layer.
  FGraphic->GraphicLayers()->Layers()->ByNumber(1)->SetVisible(false);
  // The visibility table is rebuilt after the layer is hidden, before the next pass uses it.
  FGraphic->GraphicLayers()->Layers()->CreateVisTab();
  TRecordingContext page(2100, 2970);
  EXPECT_FALSE(frame->CheckDraw(&page, nullptr, world, ServerPass()));
}

// Builds the same content with real shape and text elements at any depth of a page and sends it
// through calculation, recording and playback, so that a nested page can be compared with a flat
// one.
class GroupNestingTest : public GroupElementTest {
 protected:
  // A filled rectangle and a text into Objects.
  static void PutRectangleAndText(TGClass_GraphicObjects& AObjects) {
    // Children are placed in page coordinates, not relative to their group. This is why the same
    // numbers serve both at top level and two groups deep.
    auto* rectangle = Put<TGClass_DrawRectangle>(AObjects, {120, 140, 600, 300});
    TGClass_SignOutLine& outline = *rectangle->GetSignOutLine();
    outline.SetBrushSign(1, 0x0000FF);
    outline.OutLine()->SetStyle(1);
    outline.OutLine()->SetColor(kBlack);
    auto* text = Put<TGClass_DrawText>(AObjects, {200, 600, 800, 150});
    text->TextParams()->SetText("Bohrung B 12");
    TGClass_Font& font = *text->GetFont();
    font.SetFontName("Arial");
    font.SetFontSize(20);
    font.SetFontColor(kBlack);
    font.SetTransparent(true);
  }

  // The page calculated and drawn as the server draws it, recorded and played into a raster.
  static TDisplayListPtr Drawn(TGClass_Graphic& AGraphic, std::vector<TFigure>& AFigures) {
    TMeasuringContext calc;
    TGClass_GraphicObjects& objects = *AGraphic.GraphicObjects();
    // Only the top-level elements are calculated here; a group takes care of its own children, and
    // calculating them here as well would do the work twice.
    for (std::int32_t i = 0; i < objects.Count(); ++i) AsGraphicElement(objects.ElementAt(i))->CalcDraw(&calc);
    // Half the page's 2100 by 2970 units, so one pixel covers two units in both directions.
    TRecordingContext page(1050, 1485);
    // ServerPass leaves group marks out. With them the nested page would have sixteen strokes more
    // than the flat one, eight for each group.
    objects.DrawAll(page, nullptr, TWO_System(0, 2970, 2100, 0, 0, 1485, 1050, 0, false, UnFit), ServerPass());
    AFigures = page.Figures();
    return page.Finish();
  }
};

TEST_F(GroupNestingTest, ARectangleAndATextTwoGroupsDeepDrawAsAtTopLevel) {
  auto flat = TG_Varnik::CreateRoot<TGClass_Graphic>();
  PutRectangleAndText(*flat->GraphicObjects());

  TGClass_GraphicGroup* outer = PutOnPage({100, 100, 1200, 1000});
  TGClass_GraphicGroup* inner = Put(*outer->GroupObjects(), {110, 120, 1000, 800});
  PutRectangleAndText(*inner->GroupObjects());

  std::vector<TFigure> flatFigures;
  std::vector<TFigure> nestedFigures;
  const TDisplayListPtr flatList = Drawn(*flat, flatFigures);
  const TDisplayListPtr nestedList = Drawn(*FGraphic, nestedFigures);
  // Two empty lists would compare equal, so the flat page must have drawn something.
  ASSERT_FALSE(flatFigures.empty());
  EXPECT_EQ(nestedFigures, flatFigures);
  ASSERT_EQ(nestedList->Primitives().size(), flatList->Primitives().size());
  // Makes sure that a text really was recorded, so the comparison covers more than the rectangle.
  EXPECT_TRUE(std::any_of(flatList->Primitives().begin(), flatList->Primitives().end(),
                          [](const TPrimitive& p) { return std::holds_alternative<TTextDraw>(p.Body); }));

  TRasterPlayer flatRaster(1050, 1485);
  TRasterPlayer nestedRaster(1050, 1485);
  flatList->Play(flatRaster);
  nestedList->Play(nestedRaster);
  std::int32_t differing = 0;
  std::int32_t ink = 0;
  for (std::int32_t y = 0; y < 1485; ++y)
    for (std::int32_t x = 0; x < 1050; ++x) {
      // The comparison yields 0 or 1, so the sum is the number of differing pixels.
      differing += flatRaster.Pixel(x, y) != nestedRaster.Pixel(x, y);
      ink += flatRaster.Pixel(x, y) != 0xFFFFFF;
    }
  // Keeps two blank rasters from passing as equal.
  EXPECT_GT(ink, 0);
  EXPECT_EQ(differing, 0);
}

// ---- Saving ----

TEST_F(GroupNestingTest, AGroupSavesAndLoadsByteForByte) {
  FGraphic->SetIsLayout(true);
  TGClass_GraphicGroup* outer = PutOnPage({100, 100, 1200, 1000});
  outer->SetElementName("Kopf");
  TGClass_GraphicGroup* inner = Put(*outer->GroupObjects(), {110, 120, 1000, 800});
  PutRectangleAndText(*inner->GroupObjects());
  // A sibling after the inner group, so that loading has to continue correctly behind a nested
  // list.
  Put<TGClass_DrawEllipse>(*outer->GroupObjects(), {400, 400, 101, 51});

  const std::vector<std::uint8_t> stored = SavedBytes(*FGraphic);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  // Saving what was loaded must give the same bytes. The checks below add what equal bytes do not
  // show: that objects of the right classes came back in their old order.
  EXPECT_EQ(SavedBytes(*loaded), stored);

  ASSERT_EQ(loaded->GraphicObjects()->Count(), 1);
  auto* loadedOuter = dynamic_cast<TGClass_GraphicGroup*>(loaded->GraphicObjects()->ElementAt(0));
  ASSERT_NE(loadedOuter, nullptr);
  EXPECT_EQ(loadedOuter->ElementName(), "Kopf");
  EXPECT_EQ(loadedOuter->Ident(), GLOT_GraphicGroup);
  ASSERT_EQ(loadedOuter->GroupObjects()->Count(), 2);
  auto* loadedInner = dynamic_cast<TGClass_GraphicGroup*>(loadedOuter->GroupObjects()->ElementAt(0));
  ASSERT_NE(loadedInner, nullptr);
  // A loaded group must have its run-time members too, just like one that was created directly.
  EXPECT_NE(loadedInner->FVarnikObjectGraphics, nullptr);
  ASSERT_EQ(loadedInner->GroupObjects()->Count(), 2);
  EXPECT_NE(dynamic_cast<TGClass_DrawText*>(loadedInner->GroupObjects()->ElementAt(1)), nullptr);

  ExpectStoredBytesKept(*outer);
}

// ---- Legend items ----

// Records what the group asks of the legends' service; an item list is a plain object.
class TRecordingLegendItems final : public IGroupLegendItems {
 public:
  // Must be set before the service is handed over: making a group calls CreateItems straight away,
  // and that writes here without a null check.
  std::vector<std::string>* Log = nullptr;
  // The list is returned to the group as its owner; ParentVarnik merely points back to the group.
  std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik& AOwner) override {
    Log->push_back("create");
    auto items = TG_Varnik::CreateRoot<TG_Varnik>();
    items->ParentVarnik = &AOwner;
    return items;
  }
  void AddItemCopies(TG_Varnik&, const TG_Varnik&, const TLegendItemTypes&) override { Log->push_back("copies"); }
  void Compact(TG_Varnik&) override { Log->push_back("compact"); }
  void Append(TG_Varnik&, TG_Varnik&) override { Log->push_back("append"); }
  void FreeItems(TG_Varnik&) override { Log->push_back("free"); }
};

TEST_F(GroupElementTest, WithoutTheLegendsTheGroupHasNoLegendItems) {
  TGClass_GraphicGroup* group = PutOnPage();
  TProbeElement* child = Probe(*group, "c");
  group->LEGEND_FinalCalculation();
  EXPECT_EQ(group->LEGEND_GetItems(), nullptr);
  // Without a service there is no list to fill, so the children are not even asked.
  EXPECT_TRUE(child->LegendTypesAsked.empty());
}

TEST_F(GroupElementTest, TheFinalLegendCollectsTheSevenTypesInTheirOrder) {
  std::vector<std::string> serviceLog;
  auto service = std::make_unique<TRecordingLegendItems>();
  service->Log = &serviceLog;
  // Installed before the group is made, because the group asks for its item list while it is being
  // created. The service was given its log before the move, after which the local pointer is
  // empty.
  const TDrawingExtensionsFakes fakes(TDrawingExtensionFakes{.GroupLegendItems = std::move(service)});

  TGClass_GraphicGroup* group = PutOnPage();
  EXPECT_EQ(serviceLog, (std::vector<std::string>{"create"}));
  ASSERT_NE(group->LEGEND_GetItems(), nullptr);
  TProbeElement* a = Probe(*group, "a");
  TProbeElement* b = Probe(*group, "b");
  // A child with items of its own is not asked: copies of its items are taken.
  TProbeElement* own = Probe(*group, "own");
  // Kept by the test; the probe gets a plain pointer and does not free it.
  const auto ownItems = TG_Varnik::CreateRoot<TTestAreaElement>();
  own->OwnLegendItems = ownItems.get();
  // Drops the entry from the group's creation, so the log begins with the final calculation.
  serviceLog.clear();
  group->LEGEND_FinalCalculation();
  EXPECT_TRUE(own->LegendTypesAsked.empty());

  // Written out here, so that a change to the shared constant fails instead of changing the
  // expectation with it.
  const std::vector<TLegendItemType> order = {legit_LayerMainSign,    legit_LayerSubSign, legit_LayerComponent,
                                              legit_Consistency,      legit_MeasurementPoint, legit_Samples,
                                              legit_Groundwater};
  EXPECT_EQ(std::vector<TLegendItemType>(kGroupLegendItemOrder.begin(), kGroupLegendItemOrder.end()), order);
  EXPECT_EQ(a->LegendTypesAsked, order);
  EXPECT_EQ(b->LegendTypesAsked, order);
  // The old list is freed and a new one made once. Then each of the seven types goes through the
  // same four steps, 2 + 7 * 4 = 30 entries. There is one copy per type because just one child has
  // items of its own.
  std::vector<std::string> expected = {"free", "create"};
  for (std::size_t i = 0; i < order.size(); ++i)
    expected.insert(expected.end(), {"copies", "compact", "append", "free"});
  EXPECT_EQ(serviceLog, expected);
}

}  // namespace
}  // namespace varnik
