// The objects and parameters of a site plan: defaults, the coordinates from the location object,
// the extent, the paper position in the final plan, the searches, the minimal scale with its
// constraints and the quick view's scale and start.
#include "drawings/siteplans/SitePlanObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/net/GaussKrueger.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/elements/ElementBase.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Records the moves it is given.
class TMovedElement : public TGClass_GraphicElementar {
  // The class declaration goes with the VARNIK_CLASS_DEFINE below, and CreateRoot can then build
  // this type like the real elements.
  VARNIK_CLASS_DECLARE()

 public:
  // Overrides the element's own move and stores only the offset, so a test can check how often it
  // was called as well as the distance.
  void MoveBy(std::int32_t ByX, std::int32_t ByY) override { Moves.push_back({ByX, ByY}); }
  std::vector<TPoint32> Moves;
};

VARNIK_CLASS_DEFINE(TMovedElement, TGClass_GraphicElementar, "TMovedElement")

class SitePlanObjectsTest : public TDrawingTest {
 protected:
  // The table columns declared here are the fields that NewLocation fills and
  // RefreshDataFromLocation reads by name. RW is a second easting column, used to show that the
  // field name passed in decides what is read.
  SitePlanObjectsTest() : TDrawingTest("siteplan-objects") {
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "RW"},
             kTestMainTab);
  }

  // Sets the read and the calculated coordinates to the same values, so a test can measure, sort
  // or place objects without a location object. The collection owns the object. Adding does not
  // refresh the extent: a test calls CalcObjectsMinMax or HandleObjectsChange for that.
  TGClass_SitePlanObject& Add(double X, double Y) {
    TGClass_SitePlanObject& object = *FObjects->AddObject();
    object.SetXCoord(X);
    object.SetYCoord(Y);
    object.SetXCalcCoord(X);
    object.SetYCalcCoord(Y);
    return object;
  }

  // Builds a location object of type BOHRUNG and hands ownership to the caller. The type is set up
  // first because the field setters after it write to columns of that type's table. RW always gets
  // 4400000, whatever X is, so a value read from RW cannot be mistaken for one from XCOORD.
  std::unique_ptr<TGClass_VarnikObject> NewLocation(double X, double Y) {
    auto location = TGClass_VarnikObject::Empty_Create();
    location->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, "BOHRUNG");
    location->GENDATA_SetFieldContent("SHORTNAME", "B7", true, false);
    location->GENDATA_SetLongName("Borehole 7");
    location->GENDATA_SetFieldContentReal("XCOORD", X, true);
    location->GENDATA_SetFieldContentReal("YCOORD", Y, true);
    location->GENDATA_SetFieldContentReal("RW", 4400000, true);
    return location;
  }

  // Declared before FObjects and therefore destroyed after it, so the definitions outlive the
  // location objects that the plan's objects hold. The constructor body can use them because
  // members are initialised before it runs.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_SitePlanObjects> FObjects = TG_Varnik::CreateRoot<TGClass_SitePlanObjects>();
  std::unique_ptr<TGClass_SitePlanParams> FParams = TG_Varnik::CreateRoot<TGClass_SitePlanParams>();
};

TEST_F(SitePlanObjectsTest, EveryClassNamesItsItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_SitePlanObject", "TGClass_SitePlanObjects", "TGClass_SiteplanCalculationOptions",
       "TGClass_SitePlanParams"},
      {}, true);
}

TEST_F(SitePlanObjectsTest, NewParametersHoldTheirDefaults) {
  const TGClass_SitePlanParams& p = *FParams;
  EXPECT_EQ(p.MapScale(), 25000);
  EXPECT_EQ(p.Meridian(), 0);
  EXPECT_TRUE(p.RoundMapLimits());
  EXPECT_EQ(p.RoundStep(), 1000);
  EXPECT_FALSE(p.SouthernHemisphere());
  EXPECT_FALSE(p.CTPIgnoreLimits());
  EXPECT_FALSE(p.CTPIgnoreOverlapping());
  EXPECT_EQ(p.CTPMaxTickLen(), 15);
  EXPECT_TRUE(p.CTPTickToSymbolCenter());
  EXPECT_TRUE(p.KonfigurePage());
  EXPECT_TRUE(p.KonfigureProjection());
  EXPECT_TRUE(p.CTPTextAlignToTick());
  EXPECT_EQ(p.CoordFactor(), 1);
  EXPECT_FALSE(p.DefineMapSize());
  EXPECT_EQ(p.MapSizeX(), 1000);
  EXPECT_EQ(p.MapSizeY(), 1000);
  EXPECT_FALSE(p.AutoFrame());
  EXPECT_EQ(p.MapScaleConstrains(), "1,2,5");
  EXPECT_EQ(p.XCoordFieldName(), "XCOORD");
  EXPECT_EQ(p.YCoordFieldName(), "YCOORD");
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(p.SiteplanCalculationOptions, nullptr);
  EXPECT_EQ(p.SiteplanCalculationOptions->ParentVarnik, FParams.get());
  EXPECT_FALSE(p.QVScaleSetting || p.QVStartSetting || p.FinalValuesFited);
  // The change flags are stored and passed by value.
  EXPECT_EQ(static_cast<int>(sitecfl_SitePlanStart), 0);
  EXPECT_EQ(static_cast<int>(sitecfl_CoordFrame), 4);
  EXPECT_EQ(static_cast<int>(sitecfl_OffsetFrame), 7);
  EXPECT_EQ(static_cast<int>(sitecfl_CalculationOptions), 12);
}

TEST_F(SitePlanObjectsTest, ALoadedValueIsNotOverwrittenByADefault) {
  // 1000 differs from the default 25000 that the copy already holds when it is created, so the
  // test fails if loading keeps the default or sets it again afterwards.
  FParams->SetMapScale(1000);
  FParams->SetMapScaleConstrains("");
  auto copy = TG_Varnik::CreateRoot<TGClass_SitePlanParams>();
  TVarnikStream stream;
  FParams->SaveVarnikClassToStream(stream);
  // Reads from a fresh stream over a copy of the bytes, so loading starts at the first byte
  // wherever writing left the other stream.
  TVarnikStream in(std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Size()));
  copy->LoadVarnikClassFromStream(in);
  EXPECT_EQ(copy->MapScale(), 1000);
  EXPECT_EQ(copy->MapScaleConstrains(), "");
}

// ---- The object and its location ----

TEST_F(SitePlanObjectsTest, RefreshCopiesNamesAndCoordinatesAndChangesTheZoneOnlyForAMeridian) {
  // A Gauss-Krüger easting carries its zone in the leading digit and a false easting of 500000:
  // 3512395.75 lies in zone 3, 12395.75 m east of the 9° meridian.
  const double x = 3512395.75, y = 5804120.25;
  double x4 = 0, y4 = 0;
  // The expected values come from the same conversion routine, so the test checks when the
  // conversion is applied and not the projection's arithmetic.
  GaussKruegerChangeZone(x, y, 12, x4, y4);
  // Makes sure that the converted easting is clearly different; otherwise the case with meridian
  // 12 would pass even without a conversion.
  ASSERT_GT(std::abs(x4 - x), 1000);
  struct TCase {
    double Meridian;
    double CalcX, CalcY;
  };
  // 9 is the meridian of the easting's own zone 3: nothing changes.
  for (const TCase& c : {TCase{0, x, y}, TCase{9, x, y}, TCase{12, x4, y4}}) {
    SCOPED_TRACE(c.Meridian);
    TGClass_SitePlanObject& object = Add(0, 0);
    object.VarnikObject = NewLocation(x, y);
    object.RefreshDataFromLocation(c.Meridian, "XCOORD", "YCOORD");
    EXPECT_EQ(object.ShortName(), "B7");
    EXPECT_EQ(object.LongName(), "Borehole 7");
    // The read coordinates stay as the location gives them in all three cases; only the calculated
    // pair below follows the meridian.
    EXPECT_DOUBLE_EQ(object.XCoord(), x);
    EXPECT_DOUBLE_EQ(object.YCoord(), y);
    EXPECT_NEAR(object.XCalcCoord(), c.CalcX, 1e-6);
    EXPECT_NEAR(object.YCalcCoord(), c.CalcY, 1e-6);
  }
  // The field names are the parameters'; without a location object nothing changes.
  TGClass_SitePlanObject& other = Add(1, 2);
  other.VarnikObject = NewLocation(x, y);
  // With XCoord taken from RW, the expected easting is 4400000 and not x, and meridian 0 leaves it
  // unconverted.
  other.RefreshDataFromLocation(0, "RW", "YCOORD");
  EXPECT_DOUBLE_EQ(other.XCalcCoord(), 4400000);
  TGClass_SitePlanObject& unloaded = Add(1, 2);
  // Meridian 12 would convert the coordinates if a location were there. The calculated easting
  // staying at 1 shows that the missing location ends the refresh before any conversion.
  unloaded.RefreshDataFromLocation(12, "XCOORD", "YCOORD");
  EXPECT_EQ(unloaded.XCalcCoord(), 1);
  EXPECT_EQ(unloaded.LongName(), "");
}

TEST_F(SitePlanObjectsTest, ANaNMeridianCountsAsSet) {
  // NaN compares unequal to 0, so a test for "not zero" takes the conversion path, while a test
  // for "greater than zero" would not. The outcome must match what the conversion itself makes of
  // NaN.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TGClass_SitePlanObject& object = Add(0, 0);
  object.VarnikObject = NewLocation(3512395.75, 5804120.25);
  object.RefreshDataFromLocation(nan, "XCOORD", "YCOORD");
  double x = 0, y = 0;
  GaussKruegerChangeZone(3512395.75, 5804120.25, nan, x, y);
  // NaN equals nothing, itself included, so the test first compares whether both are NaN and
  // compares the numbers only if they are not.
  EXPECT_EQ(std::isnan(object.XCalcCoord()), std::isnan(x));
  if (!std::isnan(x)) {
    EXPECT_DOUBLE_EQ(object.XCalcCoord(), x);
  }
}

TEST_F(SitePlanObjectsTest, TheFinalPlanIsInclusiveAndNorthIsUp) {
  struct TCase {
    double X, Y;
    bool South;
    double Scale;
    bool Inside;
    std::int32_t PapX, PapY;
  };
  // Extent 1000 ... 2000 × 5000 ... 6000 at 1:10000 (Scale 1) from paper (100, 200).
  const std::vector<TCase> cases = {
      {1000, 5000, false, 1, true, 100, 1200},       // the lower-left corner
      {2000, 6000, false, 1, true, 1100, 200},       // the upper-right corner
      {1500, 5750, false, 1, true, 600, 450},
      {1500, 5750, true, 1, true, 600, 950},         // larger northings lie further down
      {1500.25, 5000.5, false, 1, true, 600, 1200},  // halves to even: 500.25 -> 500, 999.5 -> 1000
      {999.99, 5500, false, 1, false, -1, 700},      // outside: no x, y still computed
      {1500, 6000.01, false, 1, false, -1, 200},
      {1500, 5500, false, 0, false, -1, -1},         // a division by zero
      {1500, 5500, false, 1e-9, false, -1, -1},      // beyond 32 bits
  };
  // Worked example for (1500, 5750): x is 1500 - 1000 + 100 = 600. With north up, y is measured
  // from the top edge, 6000 - 5750 + 200 = 450; in the southern case from the lower limit, 5750 -
  // 5000 + 200 = 950. At scale 1e-9 the 500 m become 5e11, far above the 32-bit limit.
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << " " << c.Y << " scale " << c.Scale);
    TGClass_SitePlanObject& object = Add(c.X, c.Y);
    // -1 marks "not written": no case yields it as a position, so a FinalPapX still at -1 shows
    // that the object outside left x alone.
    object.FinalPapX = object.FinalPapY = -1;
    // The result is returned and also kept in IsInFinalPlan; both must agree, since later steps
    // can read the stored flag.
    EXPECT_EQ(object.CheckObjectInFinalPlan(1000, 5000, 2000, 6000, c.Scale, 1, 100, 200, c.South), c.Inside);
    EXPECT_EQ(object.IsInFinalPlan, c.Inside);
    EXPECT_EQ(object.FinalPapX, c.PapX);
    // A negative y in the table means that y is not checked, which applies to the two cases whose
    // division gives no usable number.
    if (c.PapY >= 0) {
      EXPECT_EQ(object.FinalPapY, c.PapY);
    }
  }
}

TEST_F(SitePlanObjectsTest, ObjectsMoveTheirElementsOnly) {
  TGClass_SitePlanObject& bare = Add(0, 0);
  bare.ChangeSitePlanPosition(5, 5);  // no element list: nothing
  TGClass_SitePlanObject& object = Add(1, 1);
  auto element = TG_Varnik::CreateRoot<TMovedElement>();
  auto plain = TG_Varnik::CreateRoot<TG_Varnik>();
  // The list holds plain pointers and owns nothing; element and plain stay with the test's
  // unique_ptrs. The plain TG_Varnik is not a graphic element and has to be passed over without
  // harm.
  object.GraphicObjects = std::make_unique<std::vector<TG_Varnik*>>(std::vector<TG_Varnik*>{element.get(), plain.get()});
  // Goes through the whole collection, so it also meets the object without an element list. The
  // offset must reach the element exactly once.
  FObjects->ChangeSitePlanPosition(30, -20);
  ASSERT_EQ(element->Moves.size(), 1u);
  EXPECT_EQ(element->Moves[0], (TPoint32{30, -20}));
  // Freeing the run-time fields leaves the elements to the graphic.
  object.FreeRuntime();
  EXPECT_EQ(object.GraphicObjects, nullptr);
  EXPECT_EQ(element->Moves.size(), 1u);
}

// ---- The collection ----

TEST_F(SitePlanObjectsTest, TheExtentWidensAFlatDimensionAndStaysOpenWithoutObjects) {
  // Without objects the call returns false and the limits keep the start values of the search,
  // with each minimum above its maximum. Callers must check the result before using the extent.
  EXPECT_FALSE(FObjects->CalcObjectsMinMax());
  EXPECT_EQ(FObjects->ObjectsMinR, 1e27);
  EXPECT_EQ(FObjects->ObjectsMinH, 1e27);
  EXPECT_EQ(FObjects->ObjectsMaxR, -1e27);
  EXPECT_EQ(FObjects->ObjectsMaxH, -1e27);
  Add(3500, 5800);
  // A single point has no width or height, so each axis is widened by 50 on both sides: 3500
  // becomes 3450 to 3550. This keeps the extent from having zero size.
  ASSERT_TRUE(FObjects->CalcObjectsMinMax());
  EXPECT_EQ(FObjects->ObjectsMinR, 3450);
  EXPECT_EQ(FObjects->ObjectsMaxR, 3550);
  EXPECT_EQ(FObjects->ObjectsMinH, 5750);
  EXPECT_EQ(FObjects->ObjectsMaxH, 5850);
  // A row of equal northings widens only the northing.
  Add(3700, 5800);
  // The measurement starts afresh: the minimum is 3500 again and not the widened 3450 from the
  // call before.
  ASSERT_TRUE(FObjects->CalcObjectsMinMax());
  EXPECT_EQ(FObjects->ObjectsMinR, 3500);
  EXPECT_EQ(FObjects->ObjectsMaxR, 3700);
  EXPECT_EQ(FObjects->ObjectsMinH, 5750);
  EXPECT_EQ(FObjects->ObjectsMaxH, 5850);
}

TEST_F(SitePlanObjectsTest, AChangeSortsByDescendingEastingThenMeasures) {
  // Added in the order b, c, a, which is neither ascending nor descending, so the result "cba" can
  // only come from sorting by easting: 300, 200, 100.
  Add(200, 1).SetLongName("b");
  Add(300, 3).SetLongName("c");
  Add(100, 2).SetLongName("a");
  FObjects->HandleObjectsChange();
  std::string order;
  for (std::int32_t i = 0; i < FObjects->ObjectCount(); ++i) order += FObjects->ObjectAt(i)->LongName();
  EXPECT_EQ(order, "cba");
  EXPECT_EQ(FObjects->ObjectsMinR, 100);
  EXPECT_EQ(FObjects->ObjectsMaxH, 3);
}

TEST_F(SitePlanObjectsTest, StoredObjectsKeepTheirItemsAndAreMeasuredWhenRead) {
  TGClass_SitePlanObject& object = Add(3512395.75, 5804120.25);
  object.SetProjectID("PRJ001");
  object.SetLocationID(-12);
  object.SetShortName("N1");
  object.SetLongName("N\u00f6rd 1");
  // Only the calculated easting is moved. This separates the two coordinates: the object still
  // sorts second by its read easting 3512395.75, yet it sets the maximum of the extent with
  // 4000000.5.
  object.SetXCalcCoord(4000000.5);
  object.FinalPapX = 77;  // run-time: not stored
  Add(3512610, 5804390);
  TVarnikStream stream;
  FObjects->SaveVarnikClassToStream(stream);
  const std::vector<std::uint8_t> bytes(stream.Data(), stream.Data() + stream.Size());
  auto loaded = TG_Varnik::CreateRoot<TGClass_SitePlanObjects>();
  TVarnikStream in(bytes);
  loaded->LoadVarnikClassFromStream(in);
  // Stops the test on a wrong count, since ObjectAt(1) is dereferenced below. Loading sorts and
  // measures by itself; no call to HandleObjectsChange is needed.
  ASSERT_EQ(loaded->ObjectCount(), 2);
  // Sorted by descending easting, the extent over the calculated coordinates.
  const TGClass_SitePlanObject* read = loaded->ObjectAt(1);
  EXPECT_EQ(read->ProjectID(), "PRJ001");
  EXPECT_EQ(read->LocationID(), -12);
  EXPECT_EQ(read->ShortName(), "N1");
  EXPECT_EQ(read->LongName(), "N\u00f6rd 1");
  EXPECT_EQ(read->XCoord(), 3512395.75);
  EXPECT_EQ(read->YCoord(), 5804120.25);
  EXPECT_EQ(read->XCalcCoord(), 4000000.5);
  EXPECT_EQ(read->FinalPapX, 0);
  EXPECT_EQ(read->VarnikObject, nullptr);
  EXPECT_EQ(loaded->ObjectsMinR, 3512610);
  EXPECT_EQ(loaded->ObjectsMaxR, 4000000.5);
  EXPECT_EQ(loaded->ObjectsMaxH, 5804390);
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  // Compares the sizes and not the bytes, because loading has sorted the objects and they may be
  // written in another order.
  EXPECT_EQ(again.Size(), stream.Size());
}

TEST_F(SitePlanObjectsTest, SearchesByPreviewPointAndByKey) {
  TGClass_SitePlanObject& first = Add(0, 0);
  first.MapPapX = 10;
  first.MapPapY = 10;
  first.SetProjectID("PRJ");
  first.SetLocationID(4);
  TGClass_SitePlanObject& second = Add(0, 0);
  second.MapPapX = 12;
  second.MapPapY = 10;
  // Same location number, and a project that differs only in case: the key search is
  // case-sensitive and needs both parts to match.
  second.SetProjectID("prj");
  second.SetLocationID(4);
  struct TCase {
    TPoint32 Point;
    std::int32_t Index;
  };
  // The square from -3 inclusive to +3 exclusive; the first in collection order wins.
  for (const TCase& c : {TCase{{7, 7}, 0}, TCase{{12, 12}, 0}, TCase{{13, 10}, 1}, TCase{{14, 12}, 1},
                         TCase{{15, 10}, -1}, TCase{{6, 10}, -1}}) {
    SCOPED_TRACE(testing::Message() << c.Point.x << "," << c.Point.y);
    // Preset to 99 so that a miss has to write -1 and cannot pass by leaving the index untouched.
    std::int32_t index = 99;
    // With a radius of 3 the first object covers x from 7 to 12 and the second from 9 to 14. At
    // (12, 12) both match and index 0 wins; 13 is already outside the first, and 15 outside the
    // second.
    TGClass_SitePlanObject* found = FObjects->FirstInRect(c.Point, 3, index);
    EXPECT_EQ(index, c.Index);
    EXPECT_EQ(found, c.Index < 0 ? nullptr : FObjects->ObjectAt(c.Index));
  }
  EXPECT_EQ(FObjects->ReturnBrg("PRJ", 4), &first);
  EXPECT_EQ(FObjects->ReturnBrg("prj", 4), &second);
  EXPECT_EQ(FObjects->ReturnBrg("PRJ", 5), nullptr);
}

TEST_F(SitePlanObjectsTest, TheFinalPositionMovesTheSymbolOfObjectsInside) {
  TGClass_SitePlanObject& inside = Add(1500, 5500);
  // The symbol's size is given relative to its position. The object lands at paper (500, 500), so
  // -10 to 10 becomes 490 to 510.
  inside.SymbolDimension = {-10, -10, 10, 10};
  inside.TextRect = {1, 2, 3, 4};
  // The text position belongs to the old place of the symbol, so a move has to clear the rectangle
  // and both flags, or the text would be taken as already placed.
  inside.TextPosCalculated = inside.HasRemovedGraphicElements = true;
  TGClass_SitePlanObject& outside = Add(2500, 5500);
  outside.SymbolRect = {7, 7, 9, 9};
  outside.TextRect = {1, 2, 3, 4};
  outside.TextPosCalculated = true;
  // The second object's easting 2500 lies beyond the limit 2000. Its symbol, text rectangle and
  // flag must remain as they were, with only IsInFinalPlan showing the result.
  FObjects->CalcFinalPosition(1000, 5000, 2000, 6000, 1, 1, 0, 0, false);
  EXPECT_TRUE(inside.IsInFinalPlan);
  EXPECT_EQ(inside.SymbolRect, (TRect32{490, 490, 510, 510}));
  EXPECT_EQ(inside.TextRect, TRect32{});
  EXPECT_FALSE(inside.TextPosCalculated || inside.HasRemovedGraphicElements);
  EXPECT_FALSE(outside.IsInFinalPlan);
  EXPECT_EQ(outside.SymbolRect, (TRect32{7, 7, 9, 9}));
  EXPECT_EQ(outside.TextRect, (TRect32{1, 2, 3, 4}));
  EXPECT_TRUE(outside.TextPosCalculated);
}

// ---- Scales ----

TEST_F(SitePlanObjectsTest, ConstraintsRaiseAScaleToTheNextAllowedNumber) {
  struct TCase {
    const char* Constraints;
    double Scale;
    double Expected;
  };
  // A candidate is a listed number times a power of ten, and the smallest one not below the scale
  // wins: for 23000, 20000 is too small and 50000 is next. For 300 without the skipped 5.5, 200 is
  // too small and 1000 follows. If no number is usable or none is large enough, the scale comes
  // back unchanged.
  const std::vector<TCase> cases = {
      {"1,2,5", 23000, 50000}, {"1,2,5", 20000, 20000}, {"1,2,5", 20000.0000000001, 20000},  // tolerant
      {"1,2,5", 1, 1},         {"1,2,5", 0.5, 1},       {"1,2,5", 50001, 100000},
      {"5,1,2", 23000, 50000}, {"1,x,5", 23000, 50000}, {"1, 2,5.5", 300, 1000},  // "5.5" is skipped
      {"x", 23000, 23000},     {"3", 4e21, 4e21},  // no factor up to 1e20 reaches it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Constraints << " " << c.Scale);
    EXPECT_DOUBLE_EQ(TGClass_SitePlanParams::RaisedToConstraint(
                         c.Scale, TGClass_SitePlanParams::ScaleConstraints(c.Constraints)),
                     c.Expected);
  }
}

TEST_F(SitePlanObjectsTest, TheMinimalScaleFitsTheLargerAxisThenTheConstraints) {
  struct TCase {
    double Width, Height;
    const char* Constraints;
    double CoordFactor;
    double Expected;
  };
  // A map 10 cm square: 2300 m need 1:23000.
  const std::vector<TCase> cases = {
      {2300, 100, "1,2,5", 1, 50000}, {100, 2300, "1,2,5", 1, 50000}, {2000, 2000, "1,2,5", 1, 20000},
      {2300, 100, "", 1, 23000},      {1150, 100, "", 2, 23000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " '" << c.Constraints << "'");
    FParams->SetMapScaleConstrains(c.Constraints);
    FParams->SetCoordFactor(c.CoordFactor);
    // Only the differences of the limits count, so both axes start away from zero. The larger one
    // decides: 2300 m on 0.1 m of paper gives 23000, which the constraints raise to 50000. The
    // factor multiplies the extent first: 1150 × 2 = 2300.
    EXPECT_DOUBLE_EQ(FParams->CalculateMinScale(5000, 5000 + c.Width, 100, 100 + c.Height), c.Expected);
  }
}

TEST_F(SitePlanObjectsTest, TheQuickViewScaleRecentresAGivenMapSize) {
  FParams->FinalMinR = 1000;
  FParams->FinalMaxR = 3000;
  FParams->FinalMinH = 0;
  FParams->FinalMaxH = 1000;
  // Set beforehand to show that an accepted scale clears the start setting.
  FParams->QVStartSetting = true;
  // NaN fails every comparison, so a check for "zero or less" alone would let it through. A
  // refused value must change neither the scale nor the flag.
  for (const double refused : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(FParams->SetQVCMapScale(refused));
    EXPECT_EQ(FParams->MapScale(), 25000);
    EXPECT_FALSE(FParams->QVScaleSetting);
  }
  // Without a map size only the scale changes.
  EXPECT_TRUE(FParams->SetQVCMapScale(5000));
  EXPECT_EQ(FParams->MapScale(), 5000);
  EXPECT_TRUE(FParams->QVScaleSetting);
  EXPECT_FALSE(FParams->QVStartSetting);
  EXPECT_EQ(FParams->FinalMinR, 1000);
  // A 100 mm × 50 mm map at 1:10000 is 1000 × 500 about the centre, without the coordinate factor.
  FParams->SetDefineMapSize(true);
  FParams->SetMapSizeY(500);
  FParams->SetCoordFactor(3);
  // The centre of the extent, (2000, 500), is kept and the new size laid around it: 2000 ± 500 and
  // 500 ± 250. Applying the factor 3 would change the size and fail here.
  EXPECT_TRUE(FParams->SetQVCMapScale(10000));
  EXPECT_EQ(FParams->FinalMinR, 1500);
  EXPECT_EQ(FParams->FinalMaxR, 2500);
  EXPECT_EQ(FParams->FinalMinH, 250);
  EXPECT_EQ(FParams->FinalMaxH, 750);
  // Fitted values give the centre while they are valid.
  FParams->FinalValuesFited = true;
  FParams->FitFinalMinR = 0;
  FParams->FitFinalMaxR = 100;
  FParams->FitFinalMinH = 0;
  FParams->FitFinalMaxH = 100;
  // The centre is now (50, 50) from the fitted limits and not the (2000, 500) of the current
  // extent, so the easting starts at 50 - 500 = -450 and the northing ends at 50 + 250 = 300.
  EXPECT_TRUE(FParams->SetQVCMapScale(10000));
  EXPECT_EQ(FParams->FinalMinR, -450);
  EXPECT_EQ(FParams->FinalMaxH, 300);
  // The start moves the extent without resizing it.
  FParams->SetQVCMapStart(7000, 8000);
  EXPECT_TRUE(FParams->QVStartSetting);
  EXPECT_EQ(FParams->FinalMinR, 7000);
  EXPECT_EQ(FParams->FinalMaxR, 8000);
  EXPECT_EQ(FParams->FinalMinH, 8000);
  EXPECT_EQ(FParams->FinalMaxH, 8500);
}

}  // namespace
}  // namespace varnik
