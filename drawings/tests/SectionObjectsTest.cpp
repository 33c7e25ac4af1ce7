// The objects of a cross-section: defaults, the collection's searches along the line, the
// extent, the scene IDs and positions, and a section holding objects and scenes written and
// read again.
#include "drawings/sections/SectionObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Runs section objects in a bare collection that belongs to no section. The search and distance
// tests fill it through Add, set more fields on the returned reference and then question the
// collection or the object. Several tests hold such references while adding further objects, so
// they rely on an object staying at its address as the collection grows. FreeAll ends the life of
// the objects, and no reference taken before it may be used afterwards.
class SectionObjectsTest : public TDrawingTest {
 protected:
  SectionObjectsTest() : TDrawingTest("section-objects") {}

  // An object at (X, Y) in calculated coordinates, on the line when APosition says so.
  TGClass_SectionObject& Add(double X, double Y, TSectionPositionType APosition = spt_none, std::int32_t APapX = 0) {
    // The collection owns the object; the caller gets a borrowed reference.
    TGClass_SectionObject& object = *FObjects->AddObject();
    object.SetXCalcCoord(X);
    object.SetYCalcCoord(Y);
    object.SetPositionType(APosition);
    object.PapX = APapX;
    return object;
  }

  std::unique_ptr<TGClass_SectionObjects> FObjects = TG_Varnik::CreateRoot<TGClass_SectionObjects>();
};

TEST_F(SectionObjectsTest, EveryClassNamesItsItems) {
  ExpectRealClassesNameTheirItems({"TGClass_SectionObject", "TGClass_SectionObjects",
                                   "TGClass_SectionObjectScenePosition", "TGClass_SectionObjectScenePositions"},
                                  {}, true);
}

TEST_F(SectionObjectsTest, ANewObjectIsNotOnTheLine) {
  const TGClass_SectionObject& object = Add(0, 0);
  // -1 is the mark for "not on the line", here and in StartDistance, because 0 is a real distance:
  // the start of the line itself.
  EXPECT_EQ(object.LineSection(), -1);
  EXPECT_EQ(object.GetPositionType(), spt_none);
  EXPECT_DOUBLE_EQ(object.StartDistance, -1);
  EXPECT_EQ(object.ObjectHorPosition, sohp_none);
  EXPECT_EQ(object.ObjectFrame, nullptr);
  // The fatal form ends the test here on a null list, before the next line would dereference it.
  ASSERT_NE(object.GetSceneIDs(), nullptr);
  EXPECT_EQ(object.GetSceneIDs()->Count(), 0);
  ASSERT_NE(object.GetScenePositions(), nullptr);
  // Without a frame no object serves the construction.
  EXPECT_FALSE(object.CanUsedForConstruction());
  // The collection holds one object at this point, so both answers come from that object's
  // defaults and not from an empty list.
  EXPECT_FALSE(FObjects->HasProjectedObjects());
  EXPECT_FALSE(FObjects->HasObjectsWithTableClassData());
}

// A dimension whose minimum equals its maximum is widened by 50 on both sides, and X and Y are
// treated separately. The points (0, 5) and (10, 5) keep 0 to 10 in X, while the flat Y of 5
// becomes -45 to 55. Without objects the result is false and the outputs hold an inverted range,
// 1e27 down to -1e27, so a caller has to look at the result before using them.
TEST_F(SectionObjectsTest, CalcMinMaxWidensAFlatDimension) {
  struct TCase {
    std::vector<std::pair<double, double>> Points;
    bool Found;
    double MinR, MinH, MaxR, MaxH;
  };
  const std::vector<TCase> cases = {
      {{}, false, 1e27, 1e27, -1e27, -1e27},
      {{{1000, 2000}}, true, 950, 1950, 1050, 2050},
      {{{0, 5}, {10, 5}}, true, 0, -45, 10, 55},
      {{{3, 1}, {-2, 8}, {4, 2}}, true, -2, 1, 4, 8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Points.size());
    // Objects of the previous case would otherwise widen this one's extent.
    FObjects->FreeAll();
    for (const auto& [x, y] : c.Points) Add(x, y);
    // Starting from 0 shows that the empty case really writes its 1e27 values instead of leaving
    // the variables alone.
    double minR = 0, minH = 0, maxR = 0, maxH = 0;
    EXPECT_EQ(FObjects->CalcMinMax(minR, minH, maxR, maxH), c.Found);
    EXPECT_DOUBLE_EQ(minR, c.MinR);
    EXPECT_DOUBLE_EQ(minH, c.MinH);
    EXPECT_DOUBLE_EQ(maxR, c.MaxR);
    EXPECT_DOUBLE_EQ(maxH, c.MaxH);
  }
}

TEST_F(SectionObjectsTest, PointSearchesKeepTheirEdges) {
  TGClass_SectionObject& object = Add(100, 200, spt_direct);
  // FirstInRect compares these map pixels, FirstOnPnt the calculated coordinates 100 and 200; the
  // different values keep the two searches from being mixed up.
  object.MapPapX = 50;
  object.MapPapY = 60;
  struct TPointCase {
    double X, Y;
    bool Found;
  };
  // A difference of 0.008 in both axes still hits, while 0.009 in a single axis is enough to miss.
  for (const TPointCase& c : {TPointCase{100, 200, true}, TPointCase{100.008, 199.992, true},
                              TPointCase{100 + 0.009, 200, false}, TPointCase{100, 200 - 0.009, false},
                              TPointCase{100 - 0.009, 200 + 0.009, false}}) {
    EXPECT_EQ(FObjects->FirstOnPnt(c.X, c.Y) != nullptr, c.Found) << c.X << " " << c.Y;
  }
  struct TRectCase {
    TPoint32 Point;
    bool Found;
  };
  // The square from (45, 55) to (55, 65): left and top inside, right and bottom outside.
  for (const TRectCase& c : {TRectCase{{45, 55}, true}, TRectCase{{54, 64}, true}, TRectCase{{55, 60}, false},
                             TRectCase{{50, 65}, false}, TRectCase{{44, 60}, false}}) {
    EXPECT_EQ(FObjects->FirstInRect(c.Point, 5) != nullptr, c.Found) << c.Point.x << " " << c.Point.y;
  }
}

// Both parts of the key must match, and the project is compared with regard to case, so "DEMO"
// does not find "Demo". The result is the stored object itself, hence the comparison of addresses.
TEST_F(SectionObjectsTest, ReturnBrgComparesTheProjectExactly) {
  TGClass_SectionObject& object = Add(0, 0);
  object.SetProjectID("Demo");
  object.SetLocationID(7);
  EXPECT_EQ(FObjects->ReturnBrg("Demo", 7), &object);
  EXPECT_EQ(FObjects->ReturnBrg("DEMO", 7), nullptr);
  EXPECT_EQ(FObjects->ReturnBrg("Demo", 8), nullptr);
}

TEST_F(SectionObjectsTest, WalksAlongTheLinePassOverObjectsOffIt) {
  // Sorted by StartDistance: the objects off the line (-1) first.
  TGClass_SectionObject& off1 = Add(0, 0, spt_none, 11);
  TGClass_SectionObject& off2 = Add(0, 0, spt_none, 12);
  TGClass_SectionObject& first = Add(0, 0, spt_projection, 300);
  TGClass_SectionObject& middle = Add(0, 0, spt_none, 13);
  TGClass_SectionObject& last = Add(0, 0, spt_direct, 900);
  first.SetGraphicLayerID(4);
  off1.SetGraphicLayerID(5);
  // Counts the direct and the projected object; the three with spt_none are left out.
  EXPECT_EQ(FObjects->SchnittBrgC(), 2);
  std::int32_t start = -1, end = -1;
  FObjects->GetObjectsStartEnd(start, end);
  // Start and end are the PapX of the first and last objects on the line. The values 11, 12 and 13
  // of the others lie further left and would show up here if they were counted.
  EXPECT_EQ(start, 300);
  EXPECT_EQ(end, 900);

  struct TCase {
    std::int32_t Index;
    const TGClass_SectionObject* Previous;
    const TGClass_SectionObject* Next;
  };
  // From index 3, itself off the line, the walks reach 300 and 900. From index 2 the way back
  // meets two objects off the line and ends with null.
  for (const TCase& c : {TCase{0, nullptr, &first}, TCase{2, nullptr, &last}, TCase{3, &first, &last},
                         TCase{4, &first, nullptr}}) {
    EXPECT_EQ(FObjects->FindPreviousObjectInSection(c.Index), c.Previous) << c.Index;
    EXPECT_EQ(FObjects->FindNextObjectInSection(c.Index), c.Next) << c.Index;
  }
  // Only objects on the line own a layer of the section.
  EXPECT_EQ(FObjects->FindSectionObjectByLayer(4), &first);
  EXPECT_FALSE(FObjects->IsLayerOfSection(5));
  (void)off2;
  (void)middle;

  FObjects->FreeAll();
  Add(0, 0, spt_none, 5);
  FObjects->GetObjectsStartEnd(start, end);
  // With no object on the line both values are set to 0: neither the 5 of the remaining object nor
  // the earlier 300 and 900 survive.
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
}

TEST_F(SectionObjectsTest, DistancesUseTheCalculatedCoordinates) {
  TGClass_SectionObject& a = Add(0, 0, spt_direct);
  TGClass_SectionObject& b = Add(3, 4, spt_projection);
  b.SetXCoord(1000);  // the registry's coordinates take no part
  // From (0, 0) to (3, 4) is 5. With the 1000 set above in place of the 3 it would be about 1000.
  EXPECT_DOUBLE_EQ(a.CalcDistanceBetween(b), 5);
  b.SetXIntersectCoord(3);
  b.SetYIntersectCoord(0);
  // From the object at (3, 4) to its intersection point (3, 0) on the line.
  EXPECT_DOUBLE_EQ(b.GetProjectionDistance(), 4);
  a.SetXIntersectCoord(10);
  a.SetYIntersectCoord(10);
  // A direct object stands on the line, so its distance is 0 even though its intersection point
  // was set about 14.1 away.
  EXPECT_DOUBLE_EQ(a.GetProjectionDistance(), 0);
}

TEST_F(SectionObjectsTest, SortingOrdersTheObjectsByStartDistance) {
  for (const double distance : {30.0, -1.0, 10.0, 20.0, -1.0}) {
    TGClass_SectionObject& object = Add(0, 0, distance < 0 ? spt_none : spt_direct);
    object.StartDistance = distance;
    // The name holds the distance and the place in the order of adding, since Count already
    // includes the new object: 30 comes first and becomes "30/1". This makes the two objects at -1
    // distinguishable after sorting.
    object.SetShortName(std::to_string(static_cast<int>(distance)) + "/" + std::to_string(FObjects->Count()));
  }
  FObjects->SortUp(false);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < FObjects->Count(); ++i) names.push_back(FObjects->ObjectAt(i)->ShortName());
  // Equal distances keep their order.
  EXPECT_EQ(names, (std::vector<std::string>{"-1/2", "-1/5", "10/3", "20/4", "30/1"}));
}

TEST_F(SectionObjectsTest, SceneIDsAndPositionsEnterAndLeaveEveryObject) {
  TGClass_SectionObject& a = Add(0, 0);
  TGClass_SectionObject& b = Add(0, 0);
  // b knows scene 2 before the collection hands it out, so the list of 2 and 3 below shows that a
  // known ID is not entered twice.
  b.GetSceneIDs()->AddID(2);
  FObjects->AddSceneID(2);
  FObjects->AddSceneID(3);
  std::vector<std::uint32_t> ids;
  b.GetSceneIDs()->CopyIds(ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{2, 3}));

  // The reference is kept to the end of the test: deleting and resetting empty this list but do
  // not replace it.
  TGClass_SectionObjectScenePositions& positions = *a.GetScenePositions();
  // A scene without an entry reads as the origin, so callers of GetPosition need no null check;
  // FindPosition gives null instead.
  EXPECT_EQ(positions.GetPosition(2), (TPoint32{0, 0}));
  // PositionNeed creates the entry at the first call and finds it again at the second, which is
  // why two scenes give a count of 2 after three calls.
  positions.PositionNeed(2)->SetX(15);
  positions.PositionNeed(2)->SetY(-4);
  positions.PositionNeed(3)->SetX(1);
  EXPECT_EQ(positions.Count(), 2);
  EXPECT_EQ(positions.GetPosition(2), (TPoint32{15, -4}));

  // Deleting a scene removes its ID and its position together; scene 3 keeps its entry.
  FObjects->DeleteSceneID(2);
  EXPECT_FALSE(a.GetSceneIDs()->HasID(2));
  EXPECT_FALSE(b.GetSceneIDs()->HasID(2));
  EXPECT_EQ(positions.FindPosition(2), nullptr);
  EXPECT_EQ(positions.GetPosition(3), (TPoint32{1, 0}));

  FObjects->ResetSceneIDs();
  EXPECT_EQ(a.GetSceneIDs()->Count(), 0);
  EXPECT_EQ(positions.Count(), 0);
}

// A section with objects, their scene positions and scenes comes back byte for byte; the loaded
// collection counts its objects on the line.
TEST_F(SectionObjectsTest, ASectionWithObjectsAndScenesRoundTrips) {
  auto section = TG_Varnik::CreateRoot<TGClass_Section>();
  TGClass_SectionScenes& scenes = *section->SectionScenes();
  // Removes whatever scenes are present, so that the count of 2 at the end stands for the two
  // added here.
  scenes.FreeAll();
  scenes.AddScene("Log", GLOT_DrawLog, ssot_user)->SetID(1);
  scenes.AddScene("Legend", GLOT_DrawGraphicLegend, ssot_user)->SetID(2);
  TGClass_SectionObjects& objects = *section->SectionObjects();
  for (const auto& [name, position] : {std::pair{"B1", spt_direct}, std::pair{"B2", spt_none},
                                       std::pair{"B3", spt_projection}}) {
    TGClass_SectionObject& object = *objects.AddObject();
    object.SetProjectID("Demo");
    // Count already includes the new object, so the location IDs run from 1 to 3.
    object.SetLocationID(static_cast<std::int16_t>(objects.Count()));
    // The letter outside ASCII takes the text encoding through the round trip as well.
    object.SetLongName(std::string(name) + " \u00fc");
    object.SetXCoord(4500000.25);
    object.SetYCoord(5600000.5);
    object.SetPositionType(position);
    object.SetLineSection(1);
    object.SetEPSG(31467);
    object.GetSceneIDs()->AddID(1);
    object.GetScenePositions()->PositionNeed(1)->SetX(-20);
  }
  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*section, &stored);
  // Saving the loaded section again must give the same bytes, which also catches fields that this
  // test does not compare one by one.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  TGClass_SectionObjects& loadedObjects = *loaded->SectionObjects();
  ASSERT_EQ(loadedObjects.ObjectCount(), 3);
  // B1 is direct and B3 projected; B2 is off the line and not counted.
  EXPECT_EQ(loadedObjects.LoadedUsedObjectCount, 2);
  const TGClass_SectionObject& b3 = *loadedObjects.ObjectAt(2);
  EXPECT_EQ(b3.GetUserClassName(), "B3 \u00fc");
  EXPECT_EQ(b3.GetPositionType(), spt_projection);
  EXPECT_EQ(b3.EPSG(), 31467u);
  EXPECT_EQ(b3.LocationID(), 3);
  EXPECT_EQ(b3.GetScenePositions()->GetPosition(1), (TPoint32{-20, 0}));
  ASSERT_EQ(loaded->SectionScenes()->SceneCount(), 2);
  EXPECT_EQ(loaded->SectionScenes()->FindSceneByID(2)->SceneObjectType(), GLOT_DrawGraphicLegend);
}

}  // namespace
}  // namespace varnik
