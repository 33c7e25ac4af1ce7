// The cross-section model, its line and parameters: defaults and the meridian migration, the
// page projection, objects entering a section, coordinate handling, projection onto the line,
// distances along it, the object order and the paper X of a world point.
#include "drawings/sections/SectionModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

struct TXY {
  double X, Y;
};

// Every test gets a whole graphic and works on the section that the graphic holds, not on a
// section of its own. The paper X of a world point needs the graphic's page projection; a section
// created alone reports failure there. The usual path through a test is line first, then objects,
// then a projection or order call, then the values read back from the objects and points.
class SectionModelTest : public TDrawingTest {
 protected:
  SectionModelTest() : TDrawingTest("secmodel") {
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    // The cast gives null if the graphic's master cross is of another class. The first test
    // asserts on that; the accessors below dereference the pointer without looking.
    FSection = dynamic_cast<TGClass_Section*>(FGraphic->MasterCross());
    // This offset returns in each paper X expected below: 5000 from the distance plus 700 makes
    // 5700.
    Projection().SetPaperPosX(700);
  }

  TGClass_Section& Section() const { return *FSection; }
  TGClass_SectionParams& Params() const { return *FSection->SectionParams(); }
  TGClass_SectionObjects& Objects() const { return *FSection->SectionObjects(); }
  TGClass_ProjectionParams& Projection() const {
    return *dynamic_cast<TGClass_ProjectionParams*>(FGraphic->GraphicPage()->ProjectionParams());
  }

  // Replaces the whole line, so a pointer taken from Point() before the call must not be used
  // after it, while a reference to the collection stays usable. The empty project and location ID
  // -1 make every new point one that refers to no object.
  void SetLine(const std::vector<TXY>& APoints) const {
    Section().SectionPoints()->FreeAll();
    for (const TXY& p : APoints) Section().SectionPoints()->AddPoint(p.X, p.Y, 0, 0, "", -1);
  }

  // The coordinates go in through the section, so the calculated ones follow the handling mode set
  // at that moment; a test that wants another mode sets it first. EPSG is 0. The section keeps the
  // object and the caller only borrows it. With the default IDs, repeated calls give several
  // objects under the same project and location ID.
  TGClass_SectionObject& AddObject(double X, double Y, std::int16_t ALocID = 1, std::string_view APrjID = "P1") const {
    TGClass_SectionObject* object = Objects().AddObject();
    object->SetProjectID(APrjID);
    object->SetLocationID(ALocID);
    Section().SetSectionObjectCoords(*object, X, Y, 0, 0, 0);
    return *object;
  }

  std::unique_ptr<TGClass_ProjectParams> Project(std::string_view APrjID = "P1") const {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    params->SetPrjID(APrjID);
    return params;
  }

  // A registry row as the section takes it in. X and Y both 0 stand for an object without
  // coordinates, which the section refuses. The long name is the fallback when the caller passes
  // none.
  static TObjectLOCRegistry Row(double X, double Y, std::string_view ALongName = "Row long") {
    TObjectLOCRegistry row;
    row.XCOORD = X;
    row.YCOORD = Y;
    row.ZCOORDB = 12.5;
    row.ZCOORDE = 30;
    row.SHORTNAME = "B1";
    row.LONGNAME = std::string(ALongName);
    return row;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic;
  // Borrowed from FGraphic, which owns the section; valid only as long as the graphic is.
  TGClass_Section* FSection = nullptr;
};

TEST_F(SectionModelTest, TheGraphicHoldsTheRealSectionAndEveryClassNamesItsItems) {
  ASSERT_NE(FSection, nullptr);
  // Until a section name is set, the class name shown is the resource text; after that it is the
  // section name itself.
  EXPECT_EQ(Section().GetUserClassName(), GetResourceText(2382));
  Section().SetSectionName("North-South");
  EXPECT_EQ(Section().GetUserClassName(), "North-South");
  EXPECT_EQ(Section().LEGEND_GetItems(), Section().GetObject(TGClass_Section::LegendItemsIdent));
  EXPECT_EQ(SectionOf(FSection), static_cast<IVarnikSection*>(FSection));
  ExpectRealClassesNameTheirItems({"TGClass_Section", "TGClass_SectionPoint", "TGClass_SectionPoints",
                                   "TGClass_SectionParams", "TGClass_SectionElevationOptions",
                                   "TGClass_CrossSectionRef", "TGClass_CrossSectionRefs"},
                                  {}, true);
}

TEST_F(SectionModelTest, ParametersStartWithTheirDefaultsAndKeepMeridianAndModeInStep) {
  const TGClass_SectionParams& p = Params();
  EXPECT_EQ(p.HorizontalScale(), 1000);
  EXPECT_EQ(p.XPosition(), 500);
  EXPECT_EQ(p.YPosition(), 500);
  EXPECT_TRUE(p.KonfigurePage());
  EXPECT_TRUE(p.KonfigureProjection());
  EXPECT_EQ(p.CoordFactor(), 1);
  EXPECT_EQ(p.GroundLevelScale(), 100u);
  EXPECT_EQ(p.GetCoordinateHandlingMode(), chm_None);
  EXPECT_NE(p.SectionElevationOptions, nullptr);
  // Location ID -1 means that a point refers to no object. It has to be the default as well, so
  // that a point created without any arguments is not taken for bound.
  EXPECT_EQ(Section().SectionPoints()->AddPoint(1, 2, 3, 4, "", -1)->LocationID(), -1);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_SectionPoint>()->LocationID(), -1);

  // Setting the mode also writes Meridian: a meridian mode stores its own number, and the two
  // modes without one clear it to 0.
  const struct {
    TCoordinateHandlingMode Mode;
    double Meridian;
  } rows[] = {{chm_Meridian6, 6}, {chm_Meridian9, 9}, {chm_Meridian12, 12}, {chm_Meridian15, 15},
              {chm_UseEPSG, 0},   {chm_None, 0}};
  for (const auto& row : rows) {
    // 3 belongs to none of the modes, so the expected value cannot be left over from the row
    // before.
    Params().SetMeridian(3);
    Params().SetCoordinateHandlingMode(row.Mode);
    EXPECT_EQ(Params().GetCoordinateHandlingMode(), row.Mode);
    EXPECT_EQ(Params().Meridian(), row.Meridian) << int(row.Mode);
  }
}

TEST_F(SectionModelTest, StoredMeridiansBeforeTheModeMigrateOnLoad) {
  // On load, a stored meridian with mode none picks the mode: 9 becomes chm_Meridian9 and stays 9.
  // A meridian without a mode of its own, such as 3, leaves the mode at none and is reset to 0.
  const struct {
    double StoredMeridian;
    TCoordinateHandlingMode StoredMode;
    TCoordinateHandlingMode Mode;
    double Meridian;
  } rows[] = {{9, chm_None, chm_Meridian9, 9},
              {15, chm_None, chm_Meridian15, 15},
              {3, chm_None, chm_None, 0},
              {0, chm_None, chm_None, 0},
              // A mode set already is kept, whatever Meridian says.
              {9, chm_UseEPSG, chm_UseEPSG, 9}};
  for (const auto& row : rows) {
    auto params = TG_Varnik::CreateRoot<TGClass_SectionParams>();
    // Written straight to the property, past the setter that would rewrite Meridian as well, so a
    // row can hold a pair that the setter alone does not produce, such as chm_UseEPSG with 9.
    params->SetPVByte(TGClass_SectionParams::CoordinateHandlingModeIdent, row.StoredMode);
    params->SetMeridian(row.StoredMeridian);
    // The migration belongs to loading, so the parameters have to pass through a stream before the
    // result can be read.
    const std::unique_ptr<TGClass_SectionParams> loaded = StreamRoundTrip(*params);
    EXPECT_EQ(loaded->GetCoordinateHandlingMode(), row.Mode) << row.StoredMeridian;
    EXPECT_EQ(loaded->Meridian(), row.Meridian) << row.StoredMeridian;
  }
  // A new parameter set was never loaded: nothing migrates.
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_SectionParams>()->FWasLoaded);
}

TEST_F(SectionModelTest, PageProjectionIsInCentimetres) {
  // The vertical scale comes from the nested scale parameters, the horizontal one from the section
  // parameters themselves.
  Params().GetScaleParams()->SetPVReal(TGClass_ScaleParams::ScaleIdent, 200);
  Params().SetHorizontalScale(2500);
  Params().SetXPosition(300);
  Params().SetYPosition(400);
  auto projection = TG_Varnik::CreateRoot<TGClass_ProjectionParams>();
  Section().PrepareProjectionParams(*projection, 123.45);
  EXPECT_EQ(projection->PaperPosX(), 300);
  EXPECT_EQ(projection->PaperPosY(), 400);
  EXPECT_EQ(projection->WorldPosX(), 0);
  // The world position is given in metres and stored in centimetres: 123.45 becomes 12345. The
  // scales are divided by 100 to match, so 2500 gives 25 and 200 gives 2.
  EXPECT_DOUBLE_EQ(projection->WorldPosY(), 12345);
  EXPECT_DOUBLE_EQ(projection->ScaleX(), 25);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 2);
  EXPECT_TRUE(projection->XDirectionRight());
  EXPECT_FALSE(projection->YDirectionDown());
  EXPECT_TRUE(projection->UseProjection());

  // With this switch on, the vertical scale is taken from the ground level scale instead: 500 /
  // 100 = 5, although the scale parameters still say 200.
  Params().SetUseGroundLevelScale(true);
  Params().SetGroundLevelScale(500);
  Section().PrepareProjectionParams(*projection, 0);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 5);
}

TEST_F(SectionModelTest, LineExtentPointSearchAndUngenerateFile) {
  TGClass_SectionPoints& points = *Section().SectionPoints();
  double minR = 0, minH = 0, maxR = 0, maxH = 0;
  points.GetMaxLineKoord(minR, minH, maxR, maxH);
  // An empty line leaves the extent inverted, minimum above maximum, so that the first point of a
  // real line replaces all four values.
  EXPECT_EQ(std::vector<double>({minR, minH, maxR, maxH}), std::vector<double>({1e27, 1e27, -1e27, -1e27}));
  EXPECT_EQ(points.FindSectionPoint(0, 0), nullptr);
  const auto empty = Folder() / "empty.lin";
  points.SaveAsUngenerateLin(empty.string());
  // Without points the file still has the line's number and both END marks: the first closes the
  // line, the second the file.
  EXPECT_EQ(FileText(empty), TestLines({"1", "END", "END"}).Text());

  SetLine({{10, 20}, {-5, 40.5}, {30, 0}});
  points.GetMaxLineKoord(minR, minH, maxR, maxH);
  // Each limit is found separately and they need not come from one point: -5 and 40.5 are from the
  // second point, 30 and 0 from the third.
  EXPECT_EQ(std::vector<double>({minR, minH, maxR, maxH}), std::vector<double>({-5, 0, 30, 40.5}));
  EXPECT_EQ(points.FindSectionPoint(-5, 40.5), points.Point(1));
  // The search wants practically the same coordinates; a difference of 0.00001 is already a miss.
  EXPECT_EQ(points.FindSectionPoint(-5, 40.50001), nullptr);

  const auto file = Folder() / "line.lin";
  points.SaveAsUngenerateLin(file.string());
  EXPECT_EQ(FileText(file),
            TestLines({"1", "10.00000 20.00000", "-5.00000 40.50000", "30.00000 0.00000", "END", "END"}).Text());
}

TEST_F(SectionModelTest, ObjectsProjectOntoTheNearestSegmentOnly) {
  // A line with one left-hand bend at (100, 0).
  SetLine({{0, 0}, {100, 0}, {100, 100}});
  // An object counts for a segment only if its perpendicular foot lies on it, ends included; the
  // nearest such segment wins. (95, 60) is 60 from the first and 5 from the second, so it gets
  // segment 1 and distance 100 + 60 = 160. (-0.5, 3) has no foot on the first segment but one at
  // (100, 3) on the second, hence 103 from over 100 away. (110, -10) has its foot past the end of
  // one and before the start of the other, so it gets none.
  const struct {
    const char* Case;
    TXY Object;
    bool Projected;
    std::int16_t Segment;
    double Distance;
  } rows[] = {
      {"on the first segment", {50, 10}, true, 0, 50},
      {"nearer the second segment", {95, 60}, true, 1, 160},
      {"equally near both: the earlier", {90, 10}, true, 0, 90},
      {"the line's end itself", {100, 100}, true, 1, 200},
      {"beyond the end, however close", {100.001, 100.01}, false, -1, -1},
      {"before the start", {-0.5, -3}, false, -1, -1},
      {"before the start, but beside the second segment", {-0.5, 3}, true, 1, 103},
      {"outer angle of the bend", {110, -10}, false, -1, -1},
      {"far off, no limit", {40, -1e6}, true, 0, 40},
  };
  for (const auto& row : rows) {
    TGClass_SectionObject& object = AddObject(row.Object.X, row.Object.Y);
    EXPECT_EQ(Section().CheckVerticalIntersection(object), row.Projected) << row.Case;
    EXPECT_EQ(object.GetPositionType(), row.Projected ? spt_projection : spt_none) << row.Case;
    EXPECT_EQ(object.LineSection(), row.Segment) << row.Case;
    // An object off the line has segment -1, so there is no distance to compare.
    if (!row.Projected) continue;
    // The segment lengths are brought up to date first, as a distance on a later segment includes
    // those before it.
    Section().CalcSectionPointsDistance();
    EXPECT_NEAR(Section().CalcDistanceOnLine(object), row.Distance, 1e-9) << row.Case;
  }
}

TEST_F(SectionModelTest, SegmentLengthsAreStoredPerPointAndAOnePointLineProjectsNothing) {
  SetLine({{0, 0}, {3, 4}, {3, 10}});
  Section().CalcSectionPointsDistance();
  const TGClass_SectionPoints& points = *Section().SectionPoints();
  // StartDistance of a point is the length of the segment that ends there, not a running total:
  // the third point holds 6, not 5 + 6 = 11. The first point ends no segment and holds 0.
  EXPECT_EQ(points.Point(0)->StartDistance, 0);
  EXPECT_DOUBLE_EQ(points.Point(1)->StartDistance, 5);
  EXPECT_DOUBLE_EQ(points.Point(2)->StartDistance, 6);

  SetLine({{3, 4}});
  // A marker value: with fewer than two points there is no segment, and the calculation leaves the
  // stored value alone instead of writing 0.
  points.Point(0)->StartDistance = 7;
  Section().CalcSectionPointsDistance();
  EXPECT_EQ(points.Point(0)->StartDistance, 7);
  TGClass_SectionObject& object = AddObject(3, 4);
  // Even an object exactly on the only point is not projected, since projection needs a segment
  // and not just a point.
  EXPECT_FALSE(Section().CheckVerticalIntersection(object));
  EXPECT_EQ(object.GetPositionType(), spt_none);
  // Starts as true so that the false below must have been written by the call.
  bool ok = true;
  EXPECT_EQ(Section().CalculatePaperX(3, 4, ok), 0);
  EXPECT_FALSE(ok);
}

TEST_F(SectionModelTest, LoadedLineBindsItsPointsToObjectsThatFollowThem) {
  // Lies 5 mm beside the line's third vertex, which is close enough for the point to be bound to
  // it. The objects must be in the section before the line is loaded, because the binding is made
  // during loading.
  TGClass_SectionObject& third = AddObject(60.005, 80, 3);
  TGClass_SectionObject& free = AddObject(500, 500, 4);
  auto polys = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
  auto* line = static_cast<TGClass_DrawPolyLine*>(polys->AddClassToCollection(TGClass_DrawPolyLine::StaticVarnikClass()));
  // The section line is built from the last two coordinates, the world ones; the paper coordinates
  // stay 0.
  for (const TXY& p : std::vector<TXY>{{0, 0}, {30, 40}, {60, 80}, {100, 80}}) line->PolyPoints()->AddPoint(0, 0, p.X, p.Y, false);
  Section().LoadSectionLine(*polys);

  const TGClass_SectionPoints& points = *Section().SectionPoints();
  ASSERT_EQ(points.Count(), 4);
  EXPECT_EQ(third.GetPositionType(), spt_direct);
  EXPECT_EQ(points.Point(2)->LocationID(), 3);
  EXPECT_EQ(points.Point(2)->ProjectID(), "P1");
  // A vertex with no object near it stays unbound.
  EXPECT_EQ(points.Point(1)->LocationID(), -1);
  double x = 0, y = 0;
  // A bound point takes its position from the object, so it is 60.005 and not the 60 drawn in the
  // polyline.
  Section().GetSectionPointPosition(*points.Point(2), x, y);
  EXPECT_EQ(std::vector<double>({x, y}), std::vector<double>({60.005, 80}));

  // Segments up to the bound point; an object no point refers to gets the whole line.
  free.SetPositionType(spt_direct);
  Section().CalcObjectOrder();
  // The first segment is 50 long, a 30-40-50 triangle. The second ends at the object's position,
  // so its X difference is 60.005 - 30 = 30.005.
  const double firstTwo = 50 + std::hypot(30.005, 40);
  EXPECT_NEAR(third.StartDistance, firstTwo, 1e-9);
  // The last segment starts at the bound object too: 100 - 60.005 = 39.995.
  EXPECT_NEAR(free.StartDistance, firstTwo + std::hypot(39.995, 0), 1e-9);

  // A first element that is no polyline gives no line; the objects leave it.
  auto others = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
  others->AddClassToCollection(TGClass_PolyPoints::StaticVarnikClass());
  Section().LoadSectionLine(*others);
  EXPECT_EQ(points.Count(), 0);
  // The object was direct only through the point bound to it; with that point gone it falls back
  // to none.
  EXPECT_EQ(third.GetPositionType(), spt_none);
}

TEST_F(SectionModelTest, ObjectOrderRolesAndCoordFactorAgainstPaperX) {
  // A straight line along the X axis, so the distance of an object is simply its X. The objects
  // are added out of order to give the sort something to do.
  SetLine({{0, 0}, {1000, 0}});
  TGClass_SectionObject& off = AddObject(-10, 0, 1);
  TGClass_SectionObject& far = AddObject(800, 5, 2);
  TGClass_SectionObject& nearA = AddObject(200, 5, 3);
  TGClass_SectionObject& nearB = AddObject(200, -5, 4);
  TGClass_SectionObject& middle = AddObject(500, 5, 5);
  for (TGClass_SectionObject* object : {&off, &far, &nearA, &nearB, &middle}) Section().CheckVerticalIntersection(*object);
  // Calculates the distances, sorts the collection itself and then gives out the roles. The
  // references above still name the same objects afterwards; only their index changes.
  Section().CalcObjectOrder();

  std::vector<std::int16_t> order;
  std::vector<TSectionObjectHorPosition> roles;
  for (std::int32_t i = 0; i < Objects().ObjectCount(); ++i) {
    order.push_back(Objects().ObjectAt(i)->LocationID());
    roles.push_back(Objects().ObjectAt(i)->ObjectHorPosition);
  }
  // Equal distances keep their order.
  EXPECT_EQ(order, std::vector<std::int16_t>({1, 3, 4, 5, 2}));
  // Only objects on the line take part: the first is left, the last right, those between middle.
  // The one off the line has distance -1, which sorts it to the front, and it gets no role.
  EXPECT_EQ(roles, std::vector<TSectionObjectHorPosition>({sohp_none, sohp_left, sohp_middle, sohp_middle, sohp_right}));
  EXPECT_EQ(off.StartDistance, -1);
  EXPECT_DOUBLE_EQ(middle.StartDistance, 500);

  // 500 m at 1:1000 are 5000 tenths of a millimetre, from the page's paper origin.
  bool ok = false;
  EXPECT_EQ(Section().CalculatePaperX(500, 5, ok), 5700);
  EXPECT_TRUE(ok);
  Params().SetCoordFactor(2);
  Section().CalcObjectOrder();
  // The factor stretches the distance along the line, 500 * 2 = 1000, but not the paper X, which
  // stays at 5700 below.
  EXPECT_DOUBLE_EQ(middle.StartDistance, 1000);
  EXPECT_EQ(Section().CalculatePaperX(500, 5, ok), 5700);
  // Half to even, and a zero scale saturates.
  Params().SetHorizontalScale(10000);
  // At 1:10000 one metre is one tenth of a millimetre. 2.5 m gives 702.5, rounded to the even 702,
  // and 3.5 m gives 703.5, rounded to 704.
  EXPECT_EQ(Section().CalculatePaperX(2.5, 0, ok), 702);
  EXPECT_EQ(Section().CalculatePaperX(3.5, 0, ok), 704);
  Params().SetHorizontalScale(0);
  // The division by a scale of 0 has no finite result; the largest 32-bit value comes back in its
  // place.
  EXPECT_EQ(Section().CalculatePaperX(500, 5, ok), std::numeric_limits<std::int32_t>::max());
  // The line ends at 1000, so this point has no foot on it and is reported through the flag. The 0
  // alone says nothing, as it could also be a valid position.
  EXPECT_EQ(Section().CalculatePaperX(1500, 5, ok), 0);
  EXPECT_FALSE(ok);

  // One object on the line is the left one; without a graphic there is no paper X.
  for (TGClass_SectionObject* object : {&far, &nearA, &nearB}) object->SetPositionType(spt_none);
  Section().CalcObjectOrder();
  // With a single object, first and last are the same one, and left takes precedence over right.
  EXPECT_EQ(middle.ObjectHorPosition, sohp_left);
  // Its line is valid and (5, 0) lies on it, so the missing graphic is the only reason for the
  // failure.
  auto loose = TG_Varnik::CreateRoot<TGClass_Section>();
  loose->SectionPoints()->AddPoint(0, 0, 0, 0, "", -1);
  loose->SectionPoints()->AddPoint(10, 0, 0, 0, "", -1);
  EXPECT_EQ(loose->CalculatePaperX(5, 0, ok), 0);
  EXPECT_FALSE(ok);
}

TEST_F(SectionModelTest, CalculatedCoordinatesFollowTheCoordinateHandling) {
  // The millions digit of X is the zone, and a zone's meridian is three times its number: zone 3
  // belongs to meridian 9, zone 4 to 12. Coordinates already in the zone of the chosen meridian
  // stay as they are, up to the zone's upper end at 3999999.99; others are transformed.
  const struct {
    const char* Case;
    TCoordinateHandlingMode Mode;
    TXY Object;
    bool Changed;
  } rows[] = {
      {"none", chm_None, {4500000, 5500000}, false},
      {"zone 3 under meridian 9", chm_Meridian9, {3500000, 5500000}, false},
      {"zone 3 at its upper end", chm_Meridian9, {3999999.99, 5500000}, false},
      {"zone 4 under meridian 9", chm_Meridian9, {4500000, 5500000}, true},
      {"zone 3 under meridian 12", chm_Meridian12, {3500000, 5500000}, true},
  };
  for (const auto& row : rows) {
    // Has to come before AddObject, which calculates the coordinates as it stores them.
    Params().SetCoordinateHandlingMode(row.Mode);
    TGClass_SectionObject& object = AddObject(row.Object.X, row.Object.Y);
    EXPECT_EQ(object.XCalcCoord() != row.Object.X || object.YCalcCoord() != row.Object.Y, row.Changed) << row.Case;
    if (row.Changed && row.Mode == chm_Meridian9) {
      // After the transformation the X must carry the digit of the target zone.
      EXPECT_GE(object.XCalcCoord(), 3000000) << row.Case;
      EXPECT_LT(object.XCalcCoord(), 4000000) << row.Case;
    }
  }

  Params().SetCoordinateHandlingMode(chm_UseEPSG);
  Params().SetEPSG(25832);
  TGClass_SectionObject& same = AddObject(500000, 5500000);
  // The object was added with EPSG 0, so its own system is set afterwards and the coordinates are
  // calculated again. Source and target are equal here, and nothing may move.
  same.SetEPSG(25832);
  Section().CalcSectionObjectCoords(same);
  EXPECT_EQ(same.XCalcCoord(), 500000);
  TGClass_SectionObject& unknown = AddObject(3500000, 5500000);
  Section().CalcSectionObjectCoords(unknown);  // EPSG 0: unchanged
  EXPECT_EQ(unknown.XCalcCoord(), 3500000);
  unknown.SetEPSG(31467);
  Section().CalcSectionObjectCoords(unknown);
  EXPECT_NEAR(unknown.XCalcCoord(), 500000, 1000);  // zone 3 central meridian on UTM 32's, nearly
  EXPECT_NEAR(unknown.YCalcCoord(), 5500000, 5000);
  // Guards against a call that simply returns its input.
  EXPECT_NE(unknown.XCalcCoord(), 3500000);

  // The same coordinates again are no change.
  EXPECT_FALSE(Section().SetSectionObjectCoords(unknown, 3500000, 5500000, 31467, 0, 0));
  EXPECT_TRUE(Section().SetSectionObjectCoords(unknown, 3500000, 5500001, 31467, 0, 0));
}

TEST_F(SectionModelTest, ChangedHandlingMovesTheBoundPointsAndDropsLostProjections) {
  // A direct object on the line's end in zone 4, a projected one near the start.
  TGClass_SectionObject& direct = AddObject(4500000, 5500000, 1);
  TGClass_SectionObject& projected = AddObject(4400000, 5500100, 2);
  Section().SectionPoints()->AddPoint(4400000, 5500000, 0, 0, "", -1);
  // This point carries the project and location ID of the direct object and so follows it; the
  // first point is bound to nothing.
  Section().SectionPoints()->AddPoint(4500000, 5500000, 0, 0, "P1", 1);
  direct.SetPositionType(spt_direct);
  ASSERT_TRUE(Section().CheckVerticalIntersection(projected));

  Params().SetCoordinateHandlingMode(chm_Meridian9);
  // Recalculates the objects for the new mode and then moves the bound points to the calculated
  // coordinates of their objects.
  Section().TransformCoordinates();
  const TGClass_SectionPoint& end = *Section().SectionPoints()->Point(1);
  EXPECT_EQ(end.XCoord(), direct.XCalcCoord());
  EXPECT_EQ(end.YCoord(), direct.YCalcCoord());
  EXPECT_LT(end.XCoord(), 4000000);
  // An unbound point has no object to take new coordinates from and keeps its own.
  EXPECT_EQ(Section().SectionPoints()->Point(0)->XCoord(), 4400000);

  // A projection that no longer meets the line goes back to none.
  Params().SetCoordinateHandlingMode(chm_None);
  SetLine({{0, 0}, {10, 0}});
  TGClass_SectionObject& lost = AddObject(5, 5, 9);
  ASSERT_TRUE(Section().CheckVerticalIntersection(lost));
  // Shortens the line to X 0..2, so the object's foot at X 5 is now beyond the end.
  Section().SectionPoints()->Point(1)->SetXCoord(2);
  EXPECT_TRUE(Section().CheckProjectedObjects());
  EXPECT_EQ(lost.GetPositionType(), spt_none);
  // True means that a projection was dropped. A second pass finds none left to drop and returns
  // false.
  EXPECT_FALSE(Section().CheckProjectedObjects());
}

TEST_F(SectionModelTest, ObjectsEnterWithCoordinatesScenesAndAFittingLocationID) {
  std::vector<std::string> warnings;
  // The sink refers to the local vector, so it is taken out again at the end of the test, before
  // the vector goes.
  SetLogSink([&warnings](const std::string& message) { warnings.push_back(message); });
  const auto project = Project("P1");
  const std::int32_t scenes = Section().SectionScenes()->SceneCount();

  // An empty name makes the section use the long name from the row.
  TGClass_SectionObject* object = Section().AddSectionObject(*project, 17, Row(1000, 2000), "");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->ProjectID(), "P1");
  EXPECT_EQ(object->LocationID(), 17);
  EXPECT_EQ(object->LongName(), "Row long");
  EXPECT_EQ(object->ShortName(), "B1");
  EXPECT_EQ(object->ZCoordB(), 12.5);
  EXPECT_EQ(object->XCalcCoord(), 1000);
  EXPECT_EQ(object->GetPositionType(), spt_none);
  // A new object gets one entry for every scene the section already has.
  EXPECT_EQ(object->GetSceneIDs()->Count(), scenes);
  // Adding an object also enters its project in the section's project list, where it can be found
  // by its ID.
  EXPECT_NE(Section().ProjectList()->FindProjectParams("P1"), nullptr);

  // An ID must fit a signed 16-bit item, so 32767 is accepted and 40000 is refused instead of
  // wrapping to -25536. That refusal is logged, while missing coordinates are passed over
  // silently. One coordinate other than zero is enough, as in (1, 0).
  const struct {
    const char* Case;
    std::int32_t LocID;
    TXY Coords;
    const char* LongName;
    bool Added;
    std::size_t Warnings;
  } rows[] = {
      {"the caller's name first", 18, {1, 0}, "Given", true, 0},
      {"no coordinates", 19, {0, 0}, "", false, 0},
      {"the widest ID that fits", 32767, {5, 5}, "", true, 0},
      {"an ID the 16-bit item cannot hold", 40000, {5, 5}, "", false, 1},
      {"nor a negative one", -40000, {5, 5}, "", false, 1},
  };
  for (const auto& row : rows) {
    warnings.clear();
    const std::int32_t before = Objects().ObjectCount();
    TGClass_SectionObject* added = Section().AddSectionObject(*project, row.LocID, Row(row.Coords.X, row.Coords.Y), row.LongName);
    EXPECT_EQ(added != nullptr, row.Added) << row.Case;
    // A refused object must leave nothing behind in the collection.
    EXPECT_EQ(Objects().ObjectCount(), before + (row.Added ? 1 : 0)) << row.Case;
    ASSERT_EQ(warnings.size(), row.Warnings) << row.Case;
    if (row.Warnings > 0) {
      // The warning names the object by the row's long name and the full ID that was refused.
      EXPECT_EQ(warnings[0], GetResourceTextFmt(22301, {"Row long", std::to_string(row.LocID)})) << row.Case;
    }
    if (added == nullptr) continue;
    EXPECT_EQ(added->LocationID(), row.LocID) << row.Case;
    EXPECT_EQ(added->LongName(), *row.LongName != 0 ? row.LongName : "Row long") << row.Case;
  }
  SetLogSink(nullptr);
}

TEST_F(SectionModelTest, QueryResultsEnterOnceAndOnlyWithTheirProject) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  TGClass_GQResultObject* loc = query->QueryResult()->Objects()->AddLocationObject("PROJ01", 17, "Vis");
  // Not in the query's projects: no database is asked.
  EXPECT_EQ(Section().AddQueryResult(*query, *loc), nullptr);
  // Already in the section: never twice.
  TGClass_SectionObject& present = AddObject(1, 1, 17, "PROJ01");
  // With the project now known to the query, the first reason for a null result is gone, so the
  // next one comes from the object already present. That is matched by project and location ID;
  // its coordinates play no part.
  query->QueryResult()->Projects()->CheckAddProjectParams(Project("PROJ01").get());
  EXPECT_EQ(Section().AddQueryResult(*query, *loc), nullptr);
  EXPECT_EQ(Objects().ObjectCount(), 1);
  EXPECT_EQ(Objects().ObjectAt(0), &present);
}

TEST_F(SectionModelTest, TheGraphicReadsTheSectionAndItsLineRoundTrips) {
  // The same section seen through the interface the graphic uses, so changes made through
  // Section() below show up here at once.
  const IVarnikSection& asSection = *SectionOf(FSection);
  EXPECT_FALSE(asSection.HasSectionPoints());
  EXPECT_EQ(asSection.HorizontalScale(), 1000);
  EXPECT_TRUE(asSection.KonfigurePage());
  EXPECT_TRUE(Section().NotInSectionList());
  EXPECT_TRUE(Section().AllowPreparePage());

  SetLine({{1.5, 2.5}, {3.5, 4.5}});
  Section().SectionPoints()->Point(1)->SetProjectID("P1");
  // Together with the project ID this binds the point to the object added next, which has the same
  // pair.
  Section().SectionPoints()->Point(1)->SetLocationID(7);
  AddObject(3.5, 4.5, 7).SetPositionType(spt_direct);
  Params().SetCoordinateHandlingMode(chm_Meridian12);
  Params().SetHorizontalScale(2000);
  Section().SetSectionName("A-B");
  EXPECT_TRUE(asSection.HasSectionPoints());
  EXPECT_EQ(asSection.BoreholeCount(), 1);

  // The whole graphic is streamed, and the section is fetched again from the loaded copy, because
  // FSection still points into the original.
  const std::unique_ptr<TGClass_Graphic> loaded = StreamRoundTrip(*FGraphic);
  auto* section = dynamic_cast<TGClass_Section*>(loaded->MasterCross());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->SectionName(), "A-B");
  EXPECT_EQ(section->SectionParams()->GetCoordinateHandlingMode(), chm_Meridian12);
  // Meridian was never set directly; it came from the mode and has to survive loading unchanged.
  EXPECT_EQ(section->SectionParams()->Meridian(), 12);
  EXPECT_EQ(section->SectionParams()->HorizontalScale(), 2000);
  ASSERT_EQ(section->SectionPoints()->Count(), 2);
  // The binding of the second point and the -1 of the unbound first one must both come back, or
  // the loaded line would no longer follow its objects.
  EXPECT_EQ(section->SectionPoints()->Point(1)->LocationID(), 7);
  EXPECT_EQ(section->SectionPoints()->Point(0)->LocationID(), -1);
  EXPECT_EQ(section->SectionPoints()->Point(0)->XCoord(), 1.5);
  ASSERT_EQ(section->SectionObjects()->ObjectCount(), 1);
  EXPECT_EQ(section->SectionObjects()->ObjectAt(0)->GetPositionType(), spt_direct);
}

}  // namespace
}  // namespace varnik
