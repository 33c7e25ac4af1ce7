// The element collection: look-ups by type, name and layer over built and placeholder elements,
// drawing under the re-entry guard, the hit tests in reverse order, the enumerators and the
// walk at every depth, collecting, and the tree and deletion answers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ui/ViewHandlers.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

class GraphicObjectsTest : public TGraphicTest {
 protected:
  void Draw(TGClass_GraphicObjects& objects, const TGL_DrawOptions& options) {
    objects.DrawAll(FContext, nullptr, FWorld, options);
  }
  TG_Varnik* AddPlaceholder(TGClass_GraphicObjects& objects, std::uint16_t ident, std::uint8_t layer,
                            std::int32_t xPos, std::string_view name, bool selected = false) {
    TG_Varnik* element = objects.InsertItem(PlaceholderElement(ident, layer, xPos, name, selected));
    element->ParentVarnik = &objects;  // as a load builds it
    return element;
  }
  static std::vector<const TG_Varnik*> Enumerated(TGClass_GraphicObjects::TAllElementsEnumerator enumerator) {
    std::vector<const TG_Varnik*> seen;
    while (enumerator.MoveNext()) seen.push_back(enumerator.Current());
    return seen;
  }

  TMeasuringContext FContext;
  TWO_System FWorld = TWO_System::CreatePage(2100, 2970);
  TGL_DrawOptions FOptions;
};

TEST(GraphicDrawOptions, TheDefaultsShowMissingDataOnTheScreenOnly) {
  TGL_DrawOptions options;
  options.OnlyPolys = true;
  InitDrawOptions(4, options);
  EXPECT_EQ(options.ActLayer, 4);
  EXPECT_EQ(options.OnlyLayer, -1);
  EXPECT_FALSE(options.OnlyPolys);
  EXPECT_TRUE(options.DrawGroup && options.DrawEmptyFrames && options.UsePrj);
  EXPECT_EQ(options.ClipRect, TRect32{});
  struct TCase {
    TGL_DestType Destination;
    bool NoDataScreen, NoDataOther, Shown;
  };
  for (const TCase& c : {TCase{GLDT_Screen, true, false, true}, TCase{GLDT_Screen, false, true, false},
                         TCase{GLDT_Printer, true, false, false}, TCase{GLDT_HTML, false, true, true},
                         TCase{GLDT_DXF, false, true, true}}) {
    options.OutDest = c.Destination;
    options.NoDataScreen = c.NoDataScreen;
    options.NoDataOther = c.NoDataOther;
    EXPECT_EQ(DrawOptionsNoData(options), c.Shown) << c.Destination;
  }
}

TEST_F(GraphicObjectsTest, AnEmptyCollectionDrawsCountsAndFindsNothing) {
  Draw(Objects(), FOptions);
  EXPECT_EQ(Objects().CountByType(GLOT_DrawRectangle), 0);
  EXPECT_EQ(Objects().FindByName(GLOT_DrawRectangle, ""), nullptr);
  EXPECT_EQ(Objects().ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawRectangle}, false), nullptr);
  EXPECT_EQ(Objects().GetSelectableElementByMouse({0, 0}, 5, false), nullptr);
  EXPECT_EQ(Objects().GetSelectableGroupByMouse(true, {0, 0}, 5), nullptr);
  EXPECT_FALSE(Objects().AllElements().GetEnumerator().MoveNext());
  EXPECT_FALSE(Objects().GroupElements().GetEnumerator().MoveNext());
  EXPECT_FALSE(Objects().FrameElements().GetEnumerator().MoveNext());
}

TEST_F(GraphicObjectsTest, PlaceholdersAreCountedFoundAndCollectedByTheirStoredRecord) {
  TG_Varnik* stored = AddPlaceholder(Objects(), GLOT_DrawRectangle, 3, 40, "Rahmen", true);
  TTestElement* built = Add(GLOT_DrawRectangle, 3, 80, "rahmen");
  EXPECT_EQ(Objects().CountByType(GLOT_DrawRectangle), 2);
  EXPECT_EQ(Objects().FindByName(GLOT_DrawRectangle, "RAHMEN"), stored);
  EXPECT_EQ(Objects().FindByNameAndLayer(GLOT_DrawRectangle, "rahmen", 3), stored);
  EXPECT_EQ(Objects().FindByNameAndLayer(GLOT_DrawRectangle, "rahmen", 4), nullptr);
  EXPECT_EQ(Objects().ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawRectangle}, false), stored);
  EXPECT_EQ(Objects().ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawRectangle}, true), stored);
  TGClass_GraphicObjects::TCollector collector;
  Objects().CollectObjects(collector, "Rahmen");
  EXPECT_EQ(collector, (TGClass_GraphicObjects::TCollector{stored, built}));
  // Neither drawn, hit nor changed.
  Draw(Objects(), FOptions);
  EXPECT_EQ(built->DrawCount, 1);
  built->ExtR = {0, 0, 100, 100};
  EXPECT_EQ(Objects().GetSelectableElementByMouse({50, 50}, 5, false), built);
  Objects().ChangeLayer(7);
  EXPECT_EQ(ElementLayer(*stored), 3);
  EXPECT_EQ(ElementLayer(*built), 7);
}

TEST_F(GraphicObjectsTest, LookUpsCompareTypesNamesAndLayersAsTheStoredFormHasThem) {
  struct TCase {
    const char* Label;
    std::uint16_t Ident;
    bool InSet;
  };
  // A stored ident outside the 54 types is in no set, also where its low byte names one.
  for (const TCase& c : {TCase{"a rectangle", GLOT_DrawRectangle, true}, TCase{"the last type", 53, true}, TCase{"ident 54", 54, false},
                         TCase{"ident 64", 64, false}, TCase{"ident 276 (20 + 256)", 276, false}}) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->GraphicObjects()->InsertItem(PlaceholderElement(c.Ident, 1, 0, ""));
    const TGL_OTypes set{GLOT_DrawRectangle, GLOT_GraphicGroup, GLOT_DrawSectionObjectInfo};
    TGClass_GraphicObjects::TCollector collector;
    graphic->GraphicObjects()->CollectObjects(collector, set);
    EXPECT_EQ(collector.size(), c.InSet ? 1u : 0u) << c.Label;
    EXPECT_EQ(graphic->GraphicObjects()->ELEMENTS_FindMostLeft(set, false) != nullptr, c.InSet) << c.Label;
  }
  TTestElement* unnamed = Add(GLOT_DrawLine, 1, 0, "");
  Add(GLOT_DrawLine, 1, 0, "Ä-Linie");
  EXPECT_EQ(Objects().FindByName(GLOT_DrawLine, ""), unnamed);
  // Only ASCII letters compare without case.
  EXPECT_EQ(Objects().FindByName(GLOT_DrawLine, "ä-linie"), nullptr);
  EXPECT_NE(Objects().FindByName(GLOT_DrawLine, "Ä-LINIE"), nullptr);
}

TEST_F(GraphicObjectsTest, TheMostLeftElementIsTheEarlierOneOnATie) {
  Add(GLOT_DrawText, 1, 300);
  TTestElement* first = Add(GLOT_DrawLine, 1, 100);
  TTestElement* second = Add(GLOT_DrawRectangle, 1, 100);
  TTestElement* selected = Add(GLOT_DrawRectangle, 1, 200, "", true);
  EXPECT_EQ(Objects().ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawLine, GLOT_DrawRectangle}, false), first);
  EXPECT_EQ(Objects().ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawRectangle}, false), second);
  EXPECT_EQ(Objects().ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawRectangle}, true), selected);
}

TEST_F(GraphicObjectsTest, DrawingIsInListOrderWithACopyOfTheOptionsAndNoReentry) {
  std::vector<int> order;
  TTestElement* a = Add(GLOT_DrawRectangle, 1, 0);
  TTestElement* b = Add(GLOT_DrawLine, 2, 0);
  a->OnDraw = [&](TDeviceContext&, TG_Varnik*, const TWO_System&) {
    order.push_back(1);
    // A drawing of the same collection from inside an element's drawing draws nothing.
    Draw(Objects(), FOptions);
  };
  b->OnDraw = [&](TDeviceContext&, TG_Varnik*, const TWO_System&) { order.push_back(2); };
  FOptions.OnlyLayer = 2;
  Draw(Objects(), FOptions);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(a->DrawCount, 0);
  EXPECT_EQ(b->DrawCount, 1);
  ASSERT_EQ(b->SeenOptions.size(), 1u);
  EXPECT_EQ(b->SeenOptions[0].OnlyLayer, 2);
  EXPECT_FALSE(Objects().InDrawToDevice);
}

TEST_F(GraphicObjectsTest, AnElementThatRaisesEndsTheDrawingAndClearsTheGuard) {
  TTestElement* failing = Add(GLOT_DrawRectangle, 1, 0);
  TTestElement* after = Add(GLOT_DrawLine, 1, 0);
  failing->OnDraw = [](TDeviceContext&, TG_Varnik*, const TWO_System&) { throw std::runtime_error("no pen"); };
  EXPECT_THROW(Draw(Objects(), FOptions), std::runtime_error);
  EXPECT_FALSE(Objects().InDrawToDevice);
  EXPECT_EQ(after->DrawCount, 0);
  failing->OnDraw = nullptr;
  Draw(Objects(), FOptions);
  EXPECT_EQ(after->DrawCount, 1);
}

TEST_F(GraphicObjectsTest, EnumeratorsGoOneLevelDownAndTheWalkEveryLevel) {
  TTestElement* a = Add(GLOT_DrawRectangle, 1, 0);
  TTestGroup* g = AddGroup(Objects());
  TTestElement* g1 = Add(*g->GroupObjects(), GLOT_DrawLine, 1, 0);
  TTestGroup* h = AddGroup(*g->GroupObjects());
  TTestElement* h1 = Add(*h->GroupObjects(), GLOT_DrawText, 1, 0);
  TTestGroup* empty = AddGroup(Objects());
  TTestElement* frame = Add(GLOT_SObjectFrame, 1, 0);
  TG_Varnik* stored = AddPlaceholder(Objects(), GLOT_MObjectFrame, 1, 0, "");

  EXPECT_EQ(Enumerated(Objects().AllElements().GetEnumerator()),
            (std::vector<const TG_Varnik*>{a, g, g1, h, empty, frame, stored}));
  auto groups = Objects().GroupElements().GetEnumerator();
  std::vector<const TG_Varnik*> seen;
  while (groups.MoveNext()) seen.push_back(groups.Current());
  EXPECT_EQ(seen, (std::vector<const TG_Varnik*>{g, empty}));
  auto frames = Objects().FrameElements().GetEnumerator();
  seen.clear();
  while (frames.MoveNext()) seen.push_back(frames.Current());
  EXPECT_EQ(seen, (std::vector<const TG_Varnik*>{frame, stored}));
  seen.clear();
  Objects().ForEachElementAtEveryDepth([&seen](const TG_Varnik& element) { seen.push_back(&element); });
  EXPECT_EQ(seen, (std::vector<const TG_Varnik*>{a, g, g1, h, h1, empty, frame, stored}));
  // Each request hands out a fresh enumerator.
  EXPECT_EQ(Enumerated(Objects().AllElements().GetEnumerator()).size(), 7u);
}

TEST_F(GraphicObjectsTest, GroupsAreHitWithCtrlInsideAndWithoutOnlyAlongTheirBorder) {
  TTestGroup* group = AddGroup(Objects(), 1);
  group->ExtR = {100, 100, 1100, 1100};
  struct TCase {
    const char* Label;
    bool Ctrl;
    TPoint32 Point;
    bool Hit;
  };
  const std::vector<TCase> cases = {
      {"Ctrl, the left top corner", true, {100, 100}, true},
      {"Ctrl, the middle", true, {600, 600}, true},
      {"Ctrl, the right edge", true, {1100, 600}, false},
      {"Ctrl, the bottom edge", true, {600, 1100}, false},
      {"no Ctrl, the middle", false, {600, 600}, false},
      {"no Ctrl, just inside the border", false, {105, 600}, true},
      {"no Ctrl, just outside the border", false, {95, 600}, true},
      {"no Ctrl, beyond the selection width", false, {89, 600}, false},
      {"no Ctrl, at the inner edge of the band", false, {110, 600}, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Objects().GetSelectableGroupByMouse(c.Ctrl, c.Point, 10) == group, c.Hit) << c.Label;
  // Only on a work layer: the active one, or a visible one with all layers enabled, never a
  // special layer.
  TGClass_Layer* other = Layers().AddNewLayer("Weitere");
  group->ChangeLayer(other->Number(), false);
  EXPECT_EQ(Objects().GetSelectableGroupByMouse(true, {600, 600}, 10), nullptr);
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  EXPECT_EQ(Objects().GetSelectableGroupByMouse(true, {600, 600}, 10), group);
  other->SetSitePlanLayer(true);
  EXPECT_EQ(Objects().GetSelectableGroupByMouse(true, {600, 600}, 10), nullptr);
}

TEST_F(GraphicObjectsTest, ElementsAreHitFromTheLastAndGroupsThroughTheirChildren) {
  TTestElement* below = Add(GLOT_DrawRectangle, 1, 0);
  below->ExtR = {0, 0, 500, 500};
  TTestGroup* group = AddGroup(Objects());
  group->ExtR = {0, 0, 2000, 2000};
  TTestElement* child1 = Add(*group->GroupObjects(), GLOT_DrawLine, 1, 0);
  child1->ExtR = {0, 0, 300, 300};
  TTestElement* child2 = Add(*group->GroupObjects(), GLOT_DrawLine, 1, 0);
  child2->ExtR = {200, 200, 400, 400};
  EXPECT_EQ(Objects().GetSelectableElementByMouse({250, 250}, 5, false), child2);
  EXPECT_EQ(Objects().GetSelectableElementByMouse({100, 100}, 5, false), child1);
  // The group itself is not tested: below it the next element is.
  EXPECT_EQ(Objects().GetSelectableElementByMouse({450, 450}, 5, false), below);
  EXPECT_EQ(Objects().GetSelectableElementByMouse({1500, 1500}, 5, false), nullptr);

  // Asked for sub-elements only, the items elements appended without taking them over.
  auto generated = TG_Varnik::CreateRoot<TTestElement>();
  generated->ExtR = {0, 0, 500, 500};
  TTestElement* sub = generated.get();
  Objects().AddToCollector(generated.release());
  EXPECT_EQ(Objects().GetSelectableElementByMouse({100, 100}, 5, true), sub);
  EXPECT_EQ(Objects().GetSelectableElementByMouse({100, 100}, 5, false), sub);
  Objects().DeleteGraphicSubElements();
  EXPECT_EQ(Objects().Count(), 2);
  EXPECT_EQ(Objects().GetSelectableElementByMouse({100, 100}, 5, true), nullptr);
}

TEST_F(GraphicObjectsTest, CollectingTakesTypeAndLayerOrANameOnListedLayers) {
  TTestElement* one = Add(GLOT_DrawText, 1, 0, "Titel");
  Add(GLOT_DrawText, 2, 0, "Titel");
  TTestElement* three = Add(GLOT_DrawText, 3, 0, "TITEL");
  TG_Varnik* stored = AddPlaceholder(Objects(), GLOT_DrawText, 3, 0, "titel");
  Add(GLOT_DrawLine, 3, 0, "Linie");
  TGClass_GraphicObjects::TCollector collector;
  Objects().CollectObjects(collector, "Titel", "1,3");
  EXPECT_EQ(collector, (TGClass_GraphicObjects::TCollector{one, three, stored}));
  collector.clear();
  Objects().CollectObjects(collector, "Titel", " 3 , x,");
  EXPECT_EQ(collector, (TGClass_GraphicObjects::TCollector{three, stored}));
  collector.clear();
  Objects().CollectObjects(collector, GLOT_DrawText, 3);
  EXPECT_EQ(collector, (TGClass_GraphicObjects::TCollector{three, stored}));
  // Collecting takes nothing over.
  EXPECT_EQ(stored->ParentVarnik, &Objects());
  EXPECT_EQ(Objects().Count(), 5);
}

TEST_F(GraphicObjectsTest, OnlyShownElementsMayBeDeletedAndAppearInTheTree) {
  TGClass_Layer* hidden = Layers().AddNewLayer("Verborgen");
  hidden->SetVisible(false);
  TGClass_Layer* sitePlan = Layers().AddNewLayer("Lageplan");
  sitePlan->SetSitePlanLayer(true);
  Layers().CreateVisTab();
  TTestElement* plain = Add(GLOT_DrawRectangle, 1, 0);
  TTestElement* onSitePlan = Add(GLOT_DrawRectangle, sitePlan->Number(), 0);
  TTestElement* onHidden = Add(GLOT_DrawRectangle, hidden->Number(), 0);
  TTestGroup* groupWithShownChild = AddGroup(Objects(), hidden->Number());
  TTestElement* shownChild = Add(*groupWithShownChild->GroupObjects(), GLOT_DrawLine, 1, 0);
  Add(*groupWithShownChild->GroupObjects(), GLOT_DrawLine, hidden->Number(), 0);

  std::string message = "before";
  EXPECT_TRUE(Objects().CanDeleteCollectionItem(plain, message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(Objects().CanDeleteCollectionItem(onSitePlan, message));
  EXPECT_EQ(message, "This item can not be deleted.");
  EXPECT_FALSE(Objects().CanDeleteCollectionItem(onHidden, message));
  EXPECT_TRUE(Objects().CanDeleteCollectionItem(groupWithShownChild, message));

  THeadlessTreeView tree;
  Objects().TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
  std::vector<const TG_Varnik*> shown;
  for (const auto& node : tree.Root(0)->Children()) shown.push_back(node->Data.Varnik());
  EXPECT_EQ(shown, (std::vector<const TG_Varnik*>{plain, groupWithShownChild}));
  ASSERT_EQ(tree.Root(0)->Children()[1]->Children().size(), 1u);
  EXPECT_EQ(tree.Root(0)->Children()[1]->Children()[0]->Data.Varnik(), shownChild);
}

TEST_F(GraphicObjectsTest, TheCollectionNamesItselfByWhereItLies) {
  EXPECT_EQ(Objects().GetUserClassName(), "Graphic element");
  TTestGroup* group = AddGroup(Objects());
  EXPECT_EQ(group->GroupObjects()->GetUserClassName(), "Group element");
  EXPECT_EQ(Objects().HelpClassID(), 1904);
  EXPECT_EQ(Objects().GetImageIndex(), 61);
}

}  // namespace
}  // namespace varnik
