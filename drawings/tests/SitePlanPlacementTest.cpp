// Label placement: the directions at the first distance, blocked and ruled-out directions, no
// place at all, the distance limit, and the grid's places against the full walk's on random
// dense plans.
#include "drawings/siteplans/SitePlanPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/MathFunctions.h"
#include "core/util/SignRegistries.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "core/model/ProjectDefinitions.h"
#include "drawings/tests/support/DemoDatabaseTest.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The expected coordinates in the placement tests are offsets from these edges: a tick starts 6
// outside (126 = 120 + 6, 94 = 100 - 6), the label's anchor lies 11 outside (131, 89) and the
// tick's end 15 outside (135, 85). Changing the rectangle means working out the tables below
// again.
constexpr TRect32 kSymbol{100, 100, 120, 120};

class SitePlanPlacementTest : public TDrawingTest {
 public:
  SitePlanPlacementTest() : TDrawingTest("siteplan-placement") {}

  // Appends an object that counts as an obstacle at once, because IsInFinalPlan is set here. A
  // null AObjects means the fixture's own list; the random test passes its own lists so that two
  // copies stay apart.
  TGClass_SitePlanObject& Add(const TRect32& ASymbolRect, TGClass_SitePlanObjects* AObjects = nullptr) {
    TGClass_SitePlanObject& object = *(AObjects != nullptr ? AObjects : FObjects.get())->AddObject();
    object.SymbolRect = ASymbolRect;
    object.IsInFinalPlan = true;
    return object;
  }

  // W and H are the label's size, and the rectangle that results is one larger each way: 50 by 20
  // from the anchor (131, 89) gives 131 to 182 and 69 to 90, right and bottom exclusive. The area
  // of 0 to 10000 matters only when AIgnoreLimit is false.
  static TSitePlanPlaceRequest Request(std::int32_t W, std::int32_t H, bool AIgnoreLimit = true) {
    TSitePlanPlaceRequest request;
    request.RB = W;
    request.RH = H;
    request.MiniX = 0, request.MiniY = 0, request.MaxiX = 10000, request.MaxiY = 10000;
    request.IgnoreLimit = AIgnoreLimit;
    return request;
  }

  // A one-cell symbol on every direction's label at distance 6 but on no anchor of it: every
  // candidate there fails without ruling its direction out.
  void BlockEveryLabelAtTheFirstDistance(std::int32_t AFromDirection) {
    // Starting above 1 leaves the lower directions open, so that a test can rule those out by
    // other means.
    for (std::int32_t i = AFromDirection; i <= kSitePlanDirectionCount; ++i) {
      const TPoint32 anchor = SitePlanDirectionPoint(kSymbol, i, 11);
      // For a label of 1 by 1 this is a rectangle of two by two cells, so there is a cell beside
      // the anchor to put the symbol on. In direction 1 the label is (131, 88, 133, 90) with its
      // anchor at (131, 89), and the first cell taken is (131, 88).
      const TRect32 label = SitePlanLabelRect(i, anchor, 1, 1);
      for (std::int32_t x = label.left; x < label.right; ++x)
        for (std::int32_t y = label.top; y < label.bottom; ++y)
          if (TPoint32{x, y} != anchor) {
            Add({x, y, x + 1, y + 1});
            // The break leaves only the loop over y; moving x to the right edge ends the outer
            // loop too, so a direction gets one symbol and no more.
            x = label.right;
            break;
          }
    }
  }

  // Owns the objects that Add makes by default. References from Add are used only until the list
  // is emptied with FreeAll.
  std::unique_ptr<TGClass_SitePlanObjects> FObjects = TG_Varnik::CreateRoot<TGClass_SitePlanObjects>();
};

TEST_F(SitePlanPlacementTest, TheDirectionTableAtDistanceSix) {
  struct TCase {
    std::int32_t Direction;
    TRect32 Label;  // for a label of 50 × 20 at the anchor of distance 11
    // In the table 8 goes with labels standing on the anchor's row, 2 with labels ending at its
    // column and 6 with labels centred on it; the sums 10 and 14 combine them, and 0 is a label
    // starting at the anchor and hanging down from it.
    std::uint16_t TextAlign;
  };
  // S = (100, 100, 120, 120), centre (110, 110); anchors R + 11 = 131, L - 11 = 89, T - 11 = 89, B + 11 = 131.
  const std::vector<TCase> cases = {
      {1, {131, 69, 182, 90}, 8},   {2, {106, 69, 157, 90}, 14},  {3, {131, 131, 182, 152}, 0},
      {4, {106, 131, 157, 152}, 6}, {5, {131, 90, 182, 111}, 8},  {6, {131, 110, 182, 131}, 0},
      {7, {110, 69, 161, 90}, 8},   {8, {85, 69, 136, 90}, 14},   {9, {60, 69, 111, 90}, 10},
      {10, {110, 131, 161, 152}, 0}, {11, {85, 131, 136, 152}, 6}, {12, {60, 131, 111, 152}, 2},
      {13, {64, 131, 115, 152}, 6}, {14, {39, 131, 90, 152}, 2},  {15, {64, 69, 115, 90}, 14},
      {16, {39, 69, 90, 90}, 10},   {17, {39, 110, 90, 131}, 2},  {18, {39, 90, 90, 111}, 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Direction);
    // Directions count from 1 while the table is an array from 0, hence the minus one below.
    // Direction 2 as an example: anchor (131, 89), half of 50 to the left gives 106, and 106 + 51
    // gives the right edge 157.
    const TPoint32 anchor = SitePlanDirectionPoint(kSymbol, c.Direction, 11);
    EXPECT_EQ(SitePlanLabelRect(c.Direction, anchor, 50, 20), c.Label);
    EXPECT_EQ(kSitePlanLabelDirections[static_cast<std::size_t>(c.Direction - 1)].TextAlign, c.TextAlign);
  }
}

TEST_F(SitePlanPlacementTest, ALoneObjectLabelsToTheUpperRight) {
  TGClass_SitePlanObject& object = Add(kSymbol);
  // Each way of searching is run on the same object: false walks through the objects, true asks
  // the grid. Both must write the same rectangle to the object and the same points to the place.
  for (bool grid : {false, true}) {
    SCOPED_TRACE(grid);
    TSitePlanLabelPlacer placer(*FObjects, grid);
    TSitePlanPlace place;
    // Here and below, 2 means that a free place was found and 0 that there was none.
    EXPECT_EQ(placer.CalcPlace(object, Request(50, 20), place), 2);
    EXPECT_EQ(place.DRichtung, 1);
    // Left edge at the symbol's right + 11, lowest row at its top - 11.
    EXPECT_EQ(object.TextRect, (TRect32{131, 69, 182, 90}));
    EXPECT_EQ((TPoint32{place.GXPos, place.GYPos}), (TPoint32{131, 89}));
    EXPECT_EQ((TPoint32{place.DXPos, place.DYPos}), (TPoint32{126, 94}));
    EXPECT_EQ((TPoint32{place.DXToPos, place.DYToPos}), (TPoint32{135, 85}));
  }
}

TEST_F(SitePlanPlacementTest, WhereTheLabelGoes) {
  struct TCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table capture nothing and get the fixture as
    // an argument. The obstacles can therefore be built afresh for each run.
    void (*Arrange)(SitePlanPlacementTest&);
    TSitePlanPlaceRequest Request;
    std::int32_t Result, Direction;
    // Shows the distance that was reached: (126, 94) or (126, 126) is the distance 6 from the
    // symbol, while (136, 84) and (136, 136) are the distance 16, the next one tried.
    TPoint32 TickStart;
  };
  const std::vector<TCase> cases = {
      {"a symbol on the anchor of directions 1 and 2: direction 3 at the same distance",
       [](SitePlanPlacementTest& t) { t.Add({130, 88, 132, 90}); }, Request(1, 1), 2, 3, {126, 126}},
      {"a label of an earlier object in the way",
       [](SitePlanPlacementTest& t) {
         // The symbol itself is far away; only the label's rectangle is in the way. It covers the
         // anchor (131, 89) shared by directions 1 and 2, so direction 3 below the symbol is the
         // first one free.
         TGClass_SitePlanObject& other = t.Add({500, 500, 510, 510});
         other.TextRect = {125, 60, 200, 95};
         other.TextPosCalculated = true;
       },
       Request(50, 20), 2, 3, {126, 126}},
      {"a label not yet placed is no obstacle",
       [](SitePlanPlacementTest& t) { t.Add({500, 500, 510, 510}).TextRect = {125, 60, 200, 95}; },
       Request(50, 20), 2, 1, {126, 94}},
      {"an object outside the final plan is no obstacle",
       [](SitePlanPlacementTest& t) { t.Add({130, 88, 132, 90}).IsInFinalPlan = false; }, Request(1, 1), 2, 1,
       {126, 94}},
      {"every label blocked at 6: the next distance", [](SitePlanPlacementTest& t) { t.BlockEveryLabelAtTheFirstDistance(1); },
       Request(1, 1), 2, 1, {136, 84}},
      {"a direction whose anchor met a symbol stays ruled out at the next distance",
       [](SitePlanPlacementTest& t) {
         // This symbol covers the anchor (131, 89) and rules out directions 1 and 2 for good; the
         // small symbols from direction 3 on merely block labels. At distance 16 direction 1 would
         // be free again, so an answer of 3 there shows that the ruling out is remembered.
         t.Add({130, 88, 132, 90});
         t.BlockEveryLabelAtTheFirstDistance(3);
       },
       Request(1, 1), 2, 3, {136, 136}},
      {"CTPMaxTickLen 0 still tries the distance 6",
       [](SitePlanPlacementTest&) {},
       [] {
         TSitePlanPlaceRequest r = Request(50, 20);
         r.MaxDiff = 0;
         return r;
       }(),
       2, 1, {126, 94}},
      {"CTPMaxTickLen 0 and every label blocked at 6: no place",
       [](SitePlanPlacementTest& t) { t.BlockEveryLabelAtTheFirstDistance(1); },
       [] {
         // The counterpart of the case before: with the limit at 0 there is no second distance to
         // move on to, so the result is 0. The place is still filled in, with direction 1 at
         // distance 6, which is what a plan that allows overlapping draws.
         TSitePlanPlaceRequest r = Request(1, 1);
         r.MaxDiff = 0;
         return r;
       }(),
       0, 1, {126, 94}},
      {"a symbol over everything: every direction ruled out, direction 1 at 6",
       [](SitePlanPlacementTest& t) { t.Add({-1000, -1000, 1000, 1000}); }, Request(50, 20), 0, 1, {126, 94}},
      {"the allowed area too small everywhere", [](SitePlanPlacementTest&) {},
       [] {
         // The limits must be in force here, hence the false. The area is 40 wide and the label
         // takes 51 columns, so it cannot fit in any direction, whatever the obstacles.
         TSitePlanPlaceRequest r = Request(50, 20, false);
         r.MiniX = 90, r.MiniY = 90, r.MaxiX = 130, r.MaxiY = 130;
         return r;
       }(),
       0, 1, {126, 94}},
      {"the limits keep the label inside: below-right", [](SitePlanPlacementTest&) {},
       [] {
         // Directions 1 and 2 would put the label's top at 69, above the limit of 80. Direction 3
         // starts at 131 and fits.
         TSitePlanPlaceRequest r = Request(50, 20, false);
         r.MiniY = 80;
         return r;
       }(),
       2, 3, {126, 126}},
      {"an empty label is placed at once", [](SitePlanPlacementTest& t) { t.Add({-1000, -1000, 1000, 1000}); },
       Request(0, 0), 2, 1, {126, 94}},
  };
  for (const TCase& c : cases) {
    for (bool grid : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (grid ? " (grid)" : " (walk)"));
      // Each run starts from an empty list, since the obstacles and the label of the run before
      // would otherwise change the answer.
      FObjects->FreeAll();
      TGClass_SitePlanObject& object = Add(kSymbol);
      c.Arrange(*this);
      // The placer is made after the obstacles, so they are in the list before the search begins.
      TSitePlanLabelPlacer placer(*FObjects, grid);
      TSitePlanPlace place;
      EXPECT_EQ(placer.CalcPlace(object, c.Request, place), c.Result);
      EXPECT_EQ(place.DRichtung, c.Direction);
      EXPECT_EQ((TPoint32{place.DXPos, place.DYPos}), c.TickStart);
    }
  }
}

// Objects of random sizes spread densely, placed in collection order as a plan does; the grid
// must give every object the full walk's result and rectangle. Searches far beyond the symbols
// meet labels in the grid's border cells; a plan spread wide takes larger cells.
TEST_F(SitePlanPlacementTest, TheGridPlacesAsTheFullWalkOnRandomDensePlans) {
  // An aggregate filled by position: a case that needs a later member, such as Origin, has to
  // spell out MaxDiff and SFactor before it as well.
  struct TVariant {
    bool IgnoreLimit, IgnoreOverlapping;
    // The upper bound of the random positions and also of the allowed area. With the same 300
    // objects a smaller spread means a denser plan.
    std::int32_t Spread;
    std::int32_t MaxDiff = 150, SFactor = 10;
    // Far from the origin a direction's sweep is not computed: its arithmetic could wrap.
    std::int32_t Origin = 0;
  };
  // The last variant moves the objects to x around 1 << 29 = 536870912. It ignores the limits
  // because the allowed area still ends at the spread of 600, and no label there could lie inside
  // it.
  for (const TVariant& variant : {TVariant{false, false, 1500}, TVariant{true, false, 1500},
                                  TVariant{false, true, 1500}, TVariant{true, true, 800},
                                  TVariant{false, false, 600}, TVariant{true, false, 600, 6000, 200},
                                  TVariant{true, true, 400, 3000, 150}, TVariant{true, false, 200000},
                                  TVariant{true, false, 600, 150, 10, 1 << 29}}) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(variant.Spread) + " to " + std::to_string(variant.MaxDiff) +
                   (variant.IgnoreLimit ? " limits ignored" : "") + (variant.IgnoreOverlapping ? " overlapping" : ""));
      // The seed is fixed and shown in the trace, so a failing plan can be built again.
      std::mt19937 random(seed);
      // Positions start at -100 so that some symbols lie across or outside the lower limit 0 of
      // the allowed area.
      std::uniform_int_distribution<std::int32_t> position(-100, variant.Spread);
      std::uniform_int_distribution<std::int32_t> symbolSize(4, 40), textW(20, 300), textH(20, 90);
      std::vector<std::unique_ptr<TGClass_SitePlanObjects>> plans;
      for (int copy = 0; copy < 2; ++copy) plans.push_back(TG_Varnik::CreateRoot<TGClass_SitePlanObjects>());
      struct TDrawn {
        TRect32 Symbol;
        std::int32_t W, H;
        bool In;
      };
      // The random values are drawn once and kept, because both copies of the plan must have
      // identical objects. Drawing while filling each copy would give the second one other
      // numbers.
      std::vector<TDrawn> drawn;
      for (int i = 0; i < 300; ++i) {
        // The halves are whole numbers, so an odd size loses one: s = 5 gives a square 4 wide. The
        // smallest size, 4, still gives a symbol with an area.
        const std::int32_t x = variant.Origin + position(random), y = position(random), s = symbolSize(random);
        // Indices 0, 17, 34 and so on up to 289 stay out of the final plan, 18 of 300. They get no
        // label and must not be obstacles in either search.
        drawn.push_back({{x - s / 2, y - s / 2, x + s / 2, y + s / 2}, textW(random), textH(random), i % 17 != 0});
      }
      std::vector<std::vector<std::string>> outcomes(2);
      for (int copy = 0; copy < 2; ++copy) {
        for (const TDrawn& d : drawn) {
          TGClass_SitePlanObject& object = Add(d.Symbol, plans[copy].get());
          object.IsInFinalPlan = d.In;
          object.CurrentTextW = d.W, object.CurrentTextH = d.H;
        }
        // Copy 0 is searched by the full walk, copy 1 by the grid. The objects are all in the list
        // before the placer is made.
        TSitePlanLabelPlacer placer(*plans[copy], copy == 1);
        TSitePlanPlaceRequest request = Request(0, 0, variant.IgnoreLimit);
        request.MaxiX = request.MaxiY = variant.Spread;
        request.MaxDiff = variant.MaxDiff, request.SFactor = variant.SFactor;
        for (std::int32_t i = 0; i < plans[copy]->ObjectCount(); ++i) {
          TGClass_SitePlanObject& object = *plans[copy]->ObjectAt(i);
          if (!object.IsInFinalPlan) continue;
          request.RB = object.CurrentTextW, request.RH = object.CurrentTextH;
          TSitePlanPlace place;
          const std::int32_t result = placer.CalcPlace(object, request, place);
          // An accepted label becomes an obstacle for the objects after it: the flag marks it on
          // the object and LabelPlaced tells the placer. With overlapping allowed, a label without
          // a free place is accepted too, at its fallback position, and so gets in the way of
          // later ones. One differing answer therefore spreads to the rest of the plan.
          if (result == 2 || variant.IgnoreOverlapping) {
            object.TextPosCalculated = true;
            placer.LabelPlaced(object);
          }
          const TRect32& r = object.TextRect;
          outcomes[copy].push_back(std::to_string(result) + " d" + std::to_string(place.DRichtung) + " " +
                                   std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                                   std::to_string(place.DXPos) + "," + std::to_string(place.DYPos));
        }
      }
      // Comparing whole lists of texts shows the first object at which the two searches part; the
      // later differences may only follow from it.
      EXPECT_EQ(outcomes[1], outcomes[0]);
      // A dense plan leaves some labels without a place and places others further out.
      std::int32_t unplaced = 0;
      // An outcome begins with the result and a space, so a text starting with "0 " is an object
      // without a place.
      for (const std::string& outcome : outcomes[0]) unplaced += outcome.rfind("0 ", 0) == 0 ? 1 : 0;
      // Guards against a test that proves nothing: if each label found room at once, the two
      // searches would agree without being tried. Wider plans or longer ticks may well place
      // everything, so nothing is asked of them.
      if (variant.Spread <= 800 && variant.MaxDiff == 150) {
        EXPECT_GT(unplaced, 0);
      }
    }
  }
}

TEST_F(SitePlanPlacementTest, AHugeSymbolIsStillAnObstacleForTheGrid) {
  TGClass_SitePlanObject& object = Add(kSymbol);
  // It reaches over the anchor (131, 89) and so rules out directions 1 and 2, but its last row is
  // 94, which leaves direction 3 below the small symbol free.
  Add({125, -5000000, 5000000, 95});  // over more cells than the grid enters one by one
  TSitePlanLabelPlacer placer(*FObjects, true);
  TSitePlanPlace place;
  EXPECT_EQ(placer.CalcPlace(object, Request(50, 20), place), 2);
  EXPECT_EQ(place.DRichtung, 3);
  // A label over more cells than the grid reads one by one still meets the other symbol: the
  // directions whose label reaches into it fail, as in the walk.
  TSitePlanLabelPlacer walk(*FObjects, false);
  TSitePlanPlace walked;
  // The limits are ignored in these requests; otherwise labels this large would fail on the
  // allowed area and never be tested against the symbol.
  for (const TSitePlanPlaceRequest& request : {Request(20000000, 20), Request(20, 20000000)}) {
    // Both placers write the same object's TextRect, so only the result and the direction are
    // compared, each from a place of its own.
    EXPECT_EQ(placer.CalcPlace(object, request, place), walk.CalcPlace(object, request, walked));
    EXPECT_EQ(place.DRichtung, walked.DRichtung);
  }
}

// ---- The elements of an object in a plan's graphic ----

class SitePlanElementsTest : public TDrawingTest {
 public:
  SitePlanElementsTest() : TDrawingTest("siteplan-elements") {
    // The type and its single table give the objects the fields that the scenes read in these
    // tests: LONGNAME for the label, SIZE and COLOR for the symbol.
    AddType(*FDefinitions, "BOHRUNG", {"GEN1"});
    AddTable(*FDefinitions, "GEN1", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SIZE", "COLOR"});
    FDefinitions->AddRuntimeObjectTypeVars();
    // Registering hands back the registry that was in force; it is kept here and put back by the
    // destructor, so that tests running later do not see this one.
    FFormerSigns = RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
    // The default scenes: frame, symbol, tick line, name; each on a layer of its own.
    for (std::int32_t i = 0; i < Scenes().SceneCount(); ++i) Scenes().SceneAt(i)->SetGraphicLayerID(3 + i);
    TGClass_SitePlanParams& params = *Plan().SitePlanParams();
    params.SetXPosition(0);
    params.SetYPosition(0);
    Plan().PlanLCMM = 5000;
    Plan().PlanHCMM = 5000;
  }
  ~SitePlanElementsTest() override { RegisterSignRegistry(std::move(FFormerSigns)); }

  TGClass_SitePlan& Plan() const { return *dynamic_cast<TGClass_SitePlan*>(FGraphic->MasterSitePlan()); }
  TGClass_SitePlanScenes& Scenes() const { return *Plan().SitePlanScenes(); }
  // Gives the first scene of the type, so the default scene is still found after a test has added
  // a second one of the same kind. It throws instead of returning null because it hands out a
  // reference.
  TGClass_SitePlanScene& Scene(TGL_OType AType) const {
    for (std::int32_t i = 0; i < Scenes().SceneCount(); ++i)
      if (Scenes().SceneAt(i)->SceneType() == AType) return *Scenes().SceneAt(i);
    throw std::logic_error("no scene");
  }
  TGClass_SitePlanSymbol& SymbolScene() const {
    return *dynamic_cast<TGClass_SitePlanSymbol*>(Scene(GLOT_DrawSymbol).SceneObject());
  }

  // Sets the paper point directly instead of having the plan work it out from coordinates. The
  // object gets no elements here: these come with Refresh, and an object that is never refreshed
  // can serve as a mere obstacle with a rectangle set by hand.
  TGClass_SitePlanObject& AddObject(std::int16_t ALocID, std::string_view ALongName, std::int32_t APapX = 1000,
                                    std::int32_t APapY = 1000) {
    TGClass_SitePlanObject& object = *Plan().SitePlanObjects()->AddObject();
    object.SetProjectID("PRJ001");
    object.SetLocationID(ALocID);
    object.VarnikObject = TGClass_VarnikObject::Empty_Create();
    object.VarnikObject->RUNTIME_Initialisation("PRJ001", static_cast<std::uint32_t>(ALocID), *FDefinitions,
                                                "BOHRUNG");
    object.VarnikObject->GENDATA_SetFieldContent("LONGNAME", ALongName, true, false);
    object.FinalPapX = APapX;
    object.FinalPapY = APapY;
    object.IsInFinalPlan = true;
    return object;
  }

  // Elements, then the symbol rectangle at the paper point, as the plan's pass has them.
  void Refresh(TGClass_SitePlanObject& AObject) {
    Plan().RefreshObjectElements(AObject, &FMeasuring);
    // SymbolDimension is measured around the origin. A symbol of size 20 has (-10, -10, 10, 10),
    // which at the paper point (1000, 1000) becomes (990, 990, 1010, 1010).
    const TRect32& d = AObject.SymbolDimension;
    AObject.SymbolRect = {d.left + AObject.FinalPapX, d.top + AObject.FinalPapY, d.right + AObject.FinalPapX,
                          d.bottom + AObject.FinalPapY};
    // The label has no valid place after its elements were renewed, and a label not yet placed is
    // no obstacle to others.
    AObject.TextPosCalculated = false;
  }

  // Picks the object's elements of one class, in the order of its list. The pointers are borrowed,
  // and an object without a list gives an empty result. It is static and public because the test
  // on the demonstration data uses it too.
  template <class T>
  static std::vector<T*> Own(const TGClass_SitePlanObject& AObject) {
    std::vector<T*> found;
    if (AObject.GraphicObjects)
      for (TG_Varnik* item : *AObject.GraphicObjects)
        if (auto* element = dynamic_cast<T*>(item)) found.push_back(element);
    return found;
  }

  // Counts in the whole graphic, not in one object's list. Checked beside Own, it shows that a
  // removed element has left both.
  std::int32_t InGraphic(TGL_OType AType) const { return FGraphic->GraphicObjects()->CountByType(AType); }

  // Declared before the graphic and so destroyed after it: the objects in the plan were set up
  // with these definitions and are gone first.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::unique_ptr<ISignRegistry> FFormerSigns;
  TMeasuringContext FMeasuring;
};

TEST_F(SitePlanElementsTest, OneElementPerVisibleSceneNamedAfterTheLocation) {
  TGClass_SitePlanObject& object = AddObject(7, "B 7");
  Refresh(object);
  // Three and not four: the frame belongs to the plan as a whole, so only the symbol, the tick
  // line and the name give an element to the object.
  ASSERT_EQ(object.GraphicObjects->size(), 3u);
  const std::string name = "$" + object.VarnikObject->INVID_GetLocationINVID();
  for (TG_Varnik* item : *object.GraphicObjects) {
    auto* element = dynamic_cast<TGClass_GraphicElementar*>(item);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->ElementName(), name);
    EXPECT_TRUE(element->IsFixed());
    // The element's ident is the type of the scene it came from. As the constructor gave each
    // scene its own layer, a wrong match would show up here.
    EXPECT_EQ(element->Layer(), Scene(static_cast<TGL_OType>(element->Ident())).GraphicLayerID());
  }
  ASSERT_EQ(Own<TGClass_DrawText>(object).size(), 1u);
  EXPECT_EQ(Own<TGClass_DrawText>(object)[0]->TextParams()->Text(), "B 7");

  // Refreshing again reuses the elements; a second line scene makes no second tick line.
  const std::vector<TG_Varnik*> before = *object.GraphicObjects;
  TGClass_SitePlanScene& second = *Scenes().AddScene("second line", GLOT_DrawLine);
  second.SetGraphicLayerID(9);
  Refresh(object);
  EXPECT_EQ(*object.GraphicObjects, before);
  EXPECT_EQ(InGraphic(GLOT_DrawLine), 1);

  // A hidden text scene takes its element with it, from the object and from the graphic.
  Scene(GLOT_DrawText).SetVisible(false);
  Refresh(object);
  EXPECT_TRUE(Own<TGClass_DrawText>(object).empty());
  EXPECT_EQ(InGraphic(GLOT_DrawText), 0);
  EXPECT_EQ(object.GraphicObjects->size(), 2u);
}

TEST_F(SitePlanElementsTest, SymbolSizeAndColourFromData) {
  TGClass_SitePlanSymbol& symbol = SymbolScene();
  symbol.SizeType()->SetReadFromData(true);
  symbol.SizeType()->SetDataSource("SIZE");
  symbol.ColorType()->SetReadFromData(true);
  symbol.ColorType()->SetDataSource("COLOR");
  struct TCase {
    const char* Size;
    std::int32_t Expected;
  };
  // Millimetres × 10, halves to even; below 2 or unreadable the default 20.
  const std::vector<TCase> cases = {{"0.1", 20}, {"0.25", 2}, {"0.75", 8}, {"1.5", 15}, {"abc", 20}, {"", 20}};
  // Each case gets an object with a location number of its own, so no value is carried over from
  // the case before.
  std::int16_t id = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Size);
    TGClass_SitePlanObject& object = AddObject(id++, "B");
    object.VarnikObject->GENDATA_SetFieldContent("SIZE", c.Size, true, false);
    object.VarnikObject->GENDATA_SetFieldContent("COLOR", "1", true, false);
    Refresh(object);
    ASSERT_EQ(Own<TGClass_DrawSymbol>(object).size(), 1u);
    const TGClass_DrawSymbol& element = *Own<TGClass_DrawSymbol>(object)[0];
    EXPECT_EQ(element.XWide(), c.Expected);
    EXPECT_EQ(element.YWide(), c.Expected);
    // Half of the size is cut to a whole number on both sides: 15 gives -7 to 7, a box of 14,
    // while the element itself stays 15 wide.
    EXPECT_EQ(object.SymbolDimension,
              (TRect32{-(c.Expected / 2), -(c.Expected / 2), c.Expected / 2, c.Expected / 2}));
    // Stored colour numbers count from 1: 1 is the palette's first colour.
    EXPECT_EQ(element.GetSymbol()->SignOutLine()->Sign()->Colors()->SignColor(),
              SignLibraries()->GetColorByIndex("", 0));
  }
}

TEST_F(SitePlanElementsTest, ASymbolNumberFromDataEntersTheScenesLegendLists) {
  TGClass_SitePlanSymbolType& type = *SymbolScene().SymbolType();
  EXPECT_EQ(type.Index(), 17);
  // The number 17 is fixed in the scene and not read from data. The count of 2 at the end shows
  // that it added no line to the legend lists.
  TGClass_SitePlanObject& fixed = AddObject(1, "B");
  Refresh(fixed);
  EXPECT_EQ(Own<TGClass_DrawSymbol>(fixed).at(0)->GetSymbol()->SymbolDefs()->Index(), 17);

  type.SetReadFromData(true);
  type.SetDataSource("COLOR");  // a field without a dictionary: its integer value
  const TGClass_SitePlanScene& scene = Scene(GLOT_DrawSymbol);
  // The repeated 5 is the point of the series: three objects but two different numbers. The order
  // of first meeting is kept, so 5 stays at position 0 and 9 at position 1.
  for (const char* value : {"5", "9", "5"}) {
    TGClass_SitePlanObject& object = AddObject(static_cast<std::int16_t>(Plan().ObjectCount() + 1), "B");
    object.VarnikObject->GENDATA_SetFieldContent("COLOR", value, true, false);
    Refresh(object);
    EXPECT_EQ(Own<TGClass_DrawSymbol>(object).at(0)->GetSymbol()->SymbolDefs()->Index(), std::stoi(value));
  }
  // One line per number met, replaced when met again.
  EXPECT_EQ(scene.SymbolLegendOrders->Count(), 2);
  EXPECT_EQ(scene.SymbolLegendDescriptions->Count(), 2);
  EXPECT_EQ(scene.SymbolLegendOrders->IndexOfName("5"), 0);
  EXPECT_EQ(scene.SymbolLegendOrders->IndexOfName("9"), 1);
}

TEST_F(SitePlanElementsTest, TheLabelBlockLosesTrailingBackslashesAndCountsItsOffsets) {
  TGClass_SitePlanScene& text = Scene(GLOT_DrawText);
  text.SetOffsetX(7);
  text.SetOffsetY(3);
  // The C++ literal stands for two backslashes after the field. Both must go, or the label would
  // end in more than "B 3".
  dynamic_cast<TGClass_TextOut*>(text.SceneObject())->TextParams()->SetText("$LONGNAME$\\\\");
  TGClass_SitePlanObject& object = AddObject(3, "B 3");
  Refresh(object);
  const TGClass_DrawText& label = *Own<TGClass_DrawText>(object).at(0);
  EXPECT_EQ(label.TextParams()->Text(), "B 3");
  EXPECT_EQ(label.SitePlanSceneOffsetX, 7);
  // The offsets are part of the block that is searched a place for, so a text shifted by 7 and 3
  // still lies inside the space kept free for it.
  EXPECT_EQ(object.CurrentTextW, label.XWide() + 7);
  EXPECT_EQ(object.CurrentTextH, label.YWide() + 3);
}

TEST_F(SitePlanElementsTest, AlignedToTheTickAShorterTextIsCentredInTheLabelBlock) {
  TGClass_SitePlanScene& second = *Scenes().AddScene("second text", GLOT_DrawText);
  second.SetGraphicLayerID(9);
  // The offset puts the second text well below the first and makes the block more than 100 high,
  // enough to reach the small symbol placed further down.
  second.SetOffsetY(100);
  dynamic_cast<TGClass_TextOut*>(second.SceneObject())->TextParams()->SetText("I");
  Plan().SitePlanParams()->SetCTPTextAlignToTick(true);
  TGClass_SitePlanObject& object = AddObject(1, "A long borehole name");
  Refresh(object);
  // A symbol on direction 1's label only, right of direction 2's: direction 2, centred (14).
  const TRect32& s = object.SymbolRect;
  // Direction 2 centres the label on the column 11 beyond the symbol, so its right half ends about
  // here. Direction 1 starts at that column and runs on for the full width.
  const std::int32_t middle = s.right + 11 + object.CurrentTextW / 2;
  // Five units past the end of direction 2's label, but inside direction 1's, which is why the
  // name must be long. Its rows end above the anchor's row at s.top - 11, so direction 1 fails on
  // its label only and the anchor it shares with direction 2 stays free.
  AddObject(2, "cover", 4000, 4000).SymbolRect = {middle + 5, s.top - 15, middle + 8, s.top - 12};
  Plan().PlaceObjectElements(object);
  ASSERT_TRUE(object.TextPosCalculated);
  const std::vector<TGClass_DrawText*> texts = Own<TGClass_DrawText>(object);
  ASSERT_EQ(texts.size(), 2u);
  const std::int32_t w = object.TextRect.right - object.TextRect.left;
  // Halves round to the even number: a width of 50 moves the block 25 to the left, 51 gives -25.5
  // and so 26, and 53 gives -26.5 and so 26 as well.
  EXPECT_EQ(object.TextRect.left, s.right + 11 + RoundHalfEvenInt32(object.CurrentTextW * -0.5));
  for (const TGClass_DrawText* text : texts) {
    SCOPED_TRACE(text->TextParams()->Text());
    EXPECT_EQ(text->GetFont()->TextAlign(), 14);
    // The position is the text's left edge even though its alignment says centred, so the shorter
    // text starts further right, by half of the width it leaves free.
    EXPECT_EQ(text->XPos(), object.TextRect.left + (w - text->XWide()) / 2);
    EXPECT_EQ(text->YPos(), object.TextRect.top + text->SitePlanSceneOffsetY);
  }
  // Without a real difference in width the centring above would hold for any layout.
  EXPECT_LT(texts[1]->XWide(), texts[0]->XWide());
}

TEST_F(SitePlanElementsTest, PlacingSymbolLabelAndTickLine) {
  struct TCase {
    const char* Name;
    bool Blocked, IgnoreOverlapping, ToCentre;
    bool LabelKept;
  };
  const std::vector<TCase> cases = {
      {"free", false, false, false, true},
      {"free, tick to the centre", false, false, true, true},
      {"no place: label and tick line removed, the symbol stays", true, false, false, false},
      {"no place but overlapping allowed: direction 1 at 6", true, true, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Elements of the case before have to go with their objects; the count of one symbol in the
    // graphic below depends on it.
    Plan().SitePlanObjects()->FreeAll();
    TGClass_SitePlanParams& params = *Plan().SitePlanParams();
    params.SetCTPIgnoreOverlapping(c.IgnoreOverlapping);
    params.SetCTPTickToSymbolCenter(c.ToCentre);
    params.SetCTPTextAlignToTick(true);
    TGClass_SitePlanObject& object = AddObject(1, "Label");
    Refresh(object);
    if (c.Blocked) {
      // The cover is never refreshed, so it has a rectangle but no elements and adds nothing to
      // the counts. Its rectangle lies over each possible anchor, which rules out every direction.
      TGClass_SitePlanObject& cover = AddObject(2, "Cover", 3000, 3000);
      cover.SymbolRect = {-100000, -100000, 100000, 100000};
    }
    // The object is placed between the begin and the end of a pass here, whereas the test before
    // calls PlaceObjectElements by itself; both ways must work.
    Plan().BeginLabelPlacement();
    Plan().PlaceObjectElements(object);
    Plan().EndLabelPlacement();

    const TGClass_DrawSymbol& symbol = *Own<TGClass_DrawSymbol>(object).at(0);
    EXPECT_EQ(symbol.XPos(), 1000);
    EXPECT_EQ(symbol.YPos(), 1000);
    EXPECT_EQ(object.TextPosCalculated, c.LabelKept);
    // Tells a label taken away for lack of room from one that was never there. With overlapping
    // allowed nothing is removed, and the label counts as placed although it covers another
    // symbol.
    EXPECT_EQ(object.HasRemovedGraphicElements, !c.LabelKept);
    EXPECT_EQ(InGraphic(GLOT_DrawSymbol), 1);
    if (!c.LabelKept) {
      EXPECT_TRUE(Own<TGClass_DrawText>(object).empty());
      EXPECT_TRUE(Own<TGClass_DrawLine>(object).empty());
      EXPECT_EQ(InGraphic(GLOT_DrawText), 0);
      EXPECT_EQ(InGraphic(GLOT_DrawLine), 0);
      continue;
    }
    // Direction 1 at distance 6: the label's left edge at the symbol's right + 11.
    const TGClass_DrawText& label = *Own<TGClass_DrawText>(object).at(0);
    EXPECT_EQ(label.XPos(), object.SymbolRect.right + 11);
    EXPECT_EQ(label.YPos(), object.TextRect.top);
    EXPECT_EQ(object.TextRect.bottom - 1, object.SymbolRect.top - 11);
    EXPECT_EQ(label.GetFont()->TextAlign(), 8);
    // The tick from 6 beyond the symbol's corner to the tick end or the centre (either way round).
    const TGClass_DrawLine& tick = *Own<TGClass_DrawLine>(object).at(0);
    // For the symbol from 990 to 1010 the tick starts at (1016, 984). It ends at (1025, 975),
    // beside the label, or runs back to the symbol's centre at (1000, 1000).
    const TPoint32 start{object.SymbolRect.right + 6, object.SymbolRect.top - 6};
    const TPoint32 end = c.ToCentre ? TPoint32{1000, 1000}
                                    : TPoint32{object.SymbolRect.right + 15, object.SymbolRect.top - 15};
    // The line holds a start and a signed extent. Sorting both pairs of end points makes the
    // comparison independent of the end from which the line is drawn.
    std::vector<std::pair<std::int32_t, std::int32_t>> drawn = {
        {tick.XPos(), tick.YPos()}, {tick.XPos() + tick.XWide(), tick.YPos() + tick.YWide()}};
    std::vector<std::pair<std::int32_t, std::int32_t>> wanted = {{start.x, start.y}, {end.x, end.y}};
    std::sort(drawn.begin(), drawn.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(drawn, wanted);
  }
}

// ---- The demonstration boreholes, started as a plan ----

class SitePlanDemoPlacementTest : public TDemoDatabaseTest {
 public:
  SitePlanDemoPlacementTest() : TDemoDatabaseTest("siteplan-demo-placement") {}
  // The graphic and the boreholes loaded into it are released before the base fixture takes down
  // the database.
  ~SitePlanDemoPlacementTest() override { FGraphic.reset(); }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

// The three boreholes lie a few millimetres apart at 1:25000: each name must find its own place
// beside its symbol, within the longest tick plus the symbol's and its own size.
TEST_F(SitePlanDemoPlacementTest, EachBoreholeNameBesideItsSymbolAndNoTwoOverlap) {
  TGClass_SitePlan& plan = *dynamic_cast<TGClass_SitePlan*>(FGraphic->MasterSitePlan());
  for (const char* name : {"N1", "N2", "N3"}) {
    const TObjectKey key = KeyOf(name);
    auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    project->SetPrjID(key.PrjID);
    project->SetPrjDatabaseName(kDemoDatabaseName);
    // Stops at once when a borehole is not found, since the checks below would otherwise pass on a
    // plan with fewer objects.
    ASSERT_NE(plan.AddSitePlanObject(*project, key.LocID), nullptr) << name;
  }
  TGClass_SitePlanParams& params = *plan.SitePlanParams();
  // A window of 1000 by 1000 around the boreholes. It must contain all three, as each is asserted
  // to be in the final plan.
  params.SetMinRP(3512000);
  params.SetMaxRP(3513000);
  params.SetMinHP(5804000);
  params.SetMaxHP(5805000);
  plan.SitePlanStartStop();
  ASSERT_TRUE(plan.WorkStarted());

  std::vector<TRect32> labels;
  for (std::int32_t i = 0; i < plan.ObjectCount(); ++i) {
    const TGClass_SitePlanObject& object = *plan.SitePlanObjects()->ObjectAt(i);
    SCOPED_TRACE(object.LongName());
    ASSERT_TRUE(object.IsInFinalPlan);
    EXPECT_TRUE(object.TextPosCalculated);
    const std::vector<TGClass_DrawText*> texts = SitePlanElementsTest::Own<TGClass_DrawText>(object);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->TextParams()->Text(), object.VarnikObject->GENDATA_GetLongName());
    EXPECT_EQ(SitePlanElementsTest::Own<TGClass_DrawLine>(object).size(), 1u);
    const TRect32& r = object.TextRect;
    // A generous bound rather than an exact place: 150 for the longest tick, then the symbol's
    // width and the label's width and height, since a label left of or above its symbol is
    // measured from its far edge.
    const std::int32_t reach = 150 + (object.SymbolRect.right - object.SymbolRect.left) + (r.right - r.left) +
                               (r.bottom - r.top);
    EXPECT_LE(std::abs(r.left - object.FinalPapX), reach);
    EXPECT_LE(std::abs(r.top - object.FinalPapY), reach);
    // Compares with the labels collected so far, which covers each pair once.
    for (const TRect32& other : labels) EXPECT_FALSE(SitePlanRectsIntersect(r, other));
    labels.push_back(r);
  }
}

}  // namespace
}  // namespace varnik
