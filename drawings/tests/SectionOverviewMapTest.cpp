// The overview map of a section line: its extent, the pixel positions north up and down, the
// drawing into a raster surface and the zoom with its scroll bars.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"

namespace varnik {
namespace {

// Inked walks exactly this area, so the raster and the surface handed out by Surface must keep the
// same size.
constexpr std::int32_t kWidth = 240, kHeight = 240;

// Draws into a raster in memory and judges the result by its pixels. The section is the master
// cross of a real graphic, and the tests set its extent and scale either through CalcMap or by
// hand, which gives them round pixel positions to check.
class SectionOverviewMapTest : public TDrawingTest {
 protected:
  SectionOverviewMapTest() : TDrawingTest("secmap") {
    // The graphic is already built here, as member initialisers run before the constructor's body.
    // The cast gives null for another class, which the first test asserts against.
    FSection = dynamic_cast<TGClass_Section*>(FGraphic->MasterCross());
  }

  TGClass_SectionObject& AddObject(double X, double Y, TSectionPositionType AType = spt_none) const {
    TGClass_SectionObject* object = FSection->SectionObjects()->AddObject();
    object->SetXCalcCoord(X);
    object->SetYCalcCoord(Y);
    object->SetPositionType(AType);
    return *object;
  }
  // The last value is the surface's position on the screen; the mouse wheel test builds its own
  // surface to have one other than (0, 0).
  TSectionMapSurface Surface() { return {FRaster, kWidth, kHeight, {}}; }
  // Pixels that are not white.
  std::int32_t Inked() {
    // One copy of the image serves the whole count, so it is not fetched again for each pixel.
    const TBitmap image = FRaster.Image();
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < kHeight; ++y)
      for (std::int32_t x = 0; x < kWidth; ++x)
        if ((image.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++count;
    return count;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Borrowed from FGraphic, which owns the section.
  TGClass_Section* FSection = nullptr;
  TRasterContext FRaster{kWidth, kHeight};
};

// The single point is widened to 950 to 1050 in X, and a tenth of that width of 100 goes on each
// side: 940 to 1060. FMaxExtend keeps the 100 from before the margin.
TEST_F(SectionOverviewMapTest, OneObjectWithoutALineGivesItsWidenedExtentPlusATenth) {
  ASSERT_NE(FSection, nullptr);
  AddObject(1000, 2000);
  FSection->CalcMap();
  EXPECT_DOUBLE_EQ(FSection->MinSectionXCoord, 940);
  EXPECT_DOUBLE_EQ(FSection->MaxSectionXCoord, 1060);
  EXPECT_DOUBLE_EQ(FSection->MinSectionYCoord, 1940);
  EXPECT_DOUBLE_EQ(FSection->MaxSectionYCoord, 2060);
  EXPECT_DOUBLE_EQ(FSection->FMaxExtend, 100);
}

// The objects are widened before the line joins in. Their common Y of 1000 becomes 950 to 1050,
// and then the line's point raises the top to 3000. In the other order Y would not be flat and the
// lower edge would be 990 instead of 940.
TEST_F(SectionOverviewMapTest, TheLineWidensTheExtentAndTheMarginComesFromTheWidthAlone) {
  AddObject(1000, 1000);
  AddObject(1100, 1000);
  FSection->SectionPoints()->AddPoint(1000, 3000, 0, 0, "", -1);
  FSection->CalcMap();
  // Width 100 before the margin: 10 on every side, though the height is 2050.
  EXPECT_DOUBLE_EQ(FSection->MinSectionXCoord, 990);
  EXPECT_DOUBLE_EQ(FSection->MaxSectionXCoord, 1110);
  EXPECT_DOUBLE_EQ(FSection->MinSectionYCoord, 940);
  EXPECT_DOUBLE_EQ(FSection->MaxSectionYCoord, 3010);
  EXPECT_DOUBLE_EQ(FSection->FMaxExtend, 100);
}

// The point of the line alone does not set an extent: CalcMap leaves the old values as they are.
TEST_F(SectionOverviewMapTest, WithoutObjectsTheExtentStays) {
  FSection->MinSectionXCoord = 5;
  FSection->SectionPoints()->AddPoint(1000, 3000, 0, 0, "", -1);
  FSection->CalcMap();
  EXPECT_DOUBLE_EQ(FSection->MinSectionXCoord, 5);
}

TEST_F(SectionOverviewMapTest, TheSouthernHemisphereDrawsTheLargerYLower) {
  TGClass_SectionObject& south = AddObject(100, 100);
  TGClass_SectionObject& north = AddObject(100, 300, spt_projection);
  north.SetXIntersectCoord(150);
  north.SetYIntersectCoord(200);
  // At 2 units per pixel, Y counts down from the upper edge: (400 - 300) / 2 = 50. On the southern
  // hemisphere it counts up from the lower edge, 300 / 2 = 150, while X stays the same.
  FSection->CalcMapObjectsCoords(0, 0, 400, 400, 2);
  EXPECT_EQ(north.MapPapY, 50);
  EXPECT_EQ(south.MapPapY, 150);
  EXPECT_EQ(north.MapVIX, 75);
  EXPECT_EQ(north.MapVIY, 100);
  FSection->SectionParams()->SetSouthernHemisphere(true);
  FSection->CalcMapObjectsCoords(0, 0, 400, 400, 2);
  EXPECT_EQ(north.MapPapY, 150);
  EXPECT_EQ(south.MapPapY, 50);
  EXPECT_EQ(north.MapPapX, 50);
}

// The first point's Y alone would fit, but one coordinate out of range sets both to the largest
// value. The second point is calculated as usual: 100 - 20 = 80.
TEST_F(SectionOverviewMapTest, APointBeyondThirtyTwoBitsGivesTheLargestValueForBoth) {
  FSection->SectionPoints()->AddPoint(1e12, 10, 0, 0, "", -1);
  FSection->SectionPoints()->AddPoint(10, 20, 0, 0, "", -1);
  FSection->CalcMapObjectsCoords(0, 0, 100, 100, 1);
  const auto* far = dynamic_cast<TGClass_SectionPoint*>(FSection->SectionPoints()->At(0));
  const auto* near = dynamic_cast<TGClass_SectionPoint*>(FSection->SectionPoints()->At(1));
  EXPECT_EQ(far->PapX, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(far->PapY, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(near->PapX, 10);
  EXPECT_EQ(near->PapY, 80);
}

TEST_F(SectionOverviewMapTest, AnObjectOnTheLeftEdgeIsNotDrawn) {
  AddObject(0, 50);
  FSection->MinSectionXCoord = 0;
  FSection->MaxSectionXCoord = 200;
  FSection->MinSectionYCoord = 0;
  FSection->MaxSectionYCoord = 100;
  // Set by hand instead of through CalcMap, whose margin would move the object away from the left
  // edge.
  FSection->MapScreenScale = 1;
  FSection->ClearMap(Surface());
  FSection->DrawMapObjects(0, 0, Surface());
  EXPECT_EQ(Inked(), 0);
  // An offset of one pixel is enough to bring the same object into the drawing.
  FSection->DrawMapObjects(1, 0, Surface());
  EXPECT_GT(Inked(), 0);
}

TEST_F(SectionOverviewMapTest, TheFrameSetsTheScaleAndASurfaceWithoutRoomKeepsIt) {
  FSection->MinSectionXCoord = 0;
  FSection->MaxSectionXCoord = 400;
  FSection->MinSectionYCoord = 0;
  FSection->MaxSectionYCoord = 100;
  FSection->MapScaleFactor = 2;
  FSection->DrawMapFrame(20, 20, Surface());
  // 400 over 200 pixels, halved by the zoom.
  EXPECT_DOUBLE_EQ(FSection->MapScreenScale, 1);
  EXPECT_GT(Inked(), 0);

  TRasterContext small{40, 300};
  // 7 is a marker. The first surface loses 40 of its 240 pixels; a surface 40 wide has nothing
  // left to divide by, so the old scale must stay.
  FSection->MapScreenScale = 7;
  FSection->DrawMapFrame(0, 0, {small, 40, 300, {}});
  EXPECT_DOUBLE_EQ(FSection->MapScreenScale, 7);
}

TEST_F(SectionOverviewMapTest, DrawingObjectsAndTheLineLeavesTheBlackPenAndInksTheSurface) {
  AddObject(50, 50, spt_direct).SetLongName("B1");
  TGClass_SectionObject& projected = AddObject(100, 80, spt_projection);
  projected.SetXIntersectCoord(100);
  projected.SetYIntersectCoord(50);
  FSection->SectionPoints()->AddPoint(20, 50, 0, 0, "", -1);
  FSection->SectionPoints()->AddPoint(180, 50, 0, 0, "", 3);
  FSection->MinSectionXCoord = 0;
  FSection->MaxSectionXCoord = 200;
  FSection->MinSectionYCoord = 0;
  FSection->MaxSectionYCoord = 100;
  FSection->MapScreenScale = 1;
  FSection->ClearMap(Surface());
  EXPECT_EQ(Inked(), 0);
  // The offset of 20 puts the free point at pixel (40, 70): 20 + 20 across and 100 - 50 + 20 down.
  FSection->DrawMapObjectsLine(20, 20, Surface());
  const TBitmap image = FRaster.Image();
  // The line in blue between the points, the free point's square in green.
  EXPECT_EQ(image.Pixel(120, 70) & 0xFFFFFF, 0x0000FFu);
  // Three pixels left of the point, where the line has not begun, so the green can come from the
  // square alone.
  EXPECT_EQ(image.Pixel(37, 70) & 0xFFFFFF, 0x008000u);
  EXPECT_EQ(FRaster.State().Pen->Color, 0x000000u);
}

TEST_F(SectionOverviewMapTest, ZoomStaysWithinOneAndOneHundredTwentyEightAndKeepsThePointUnderTheMouse) {
  TSectionMapScrollBar hor{0, 1000}, ver{0, 1000};
  // At either limit the scroll positions must stay too, or the map would move without being
  // zoomed.
  FSection->MapScaleFactor = 128;
  FSection->MapZoom(GLOT_ZoomIn, {100, 50}, hor, ver);
  EXPECT_EQ(FSection->MapScaleFactor, 128);
  EXPECT_EQ(hor.Position, 0);
  FSection->MapScaleFactor = 1;
  FSection->MapZoom(GLOT_ZoomOut, {100, 50}, hor, ver);
  EXPECT_EQ(FSection->MapScaleFactor, 1);

  // Zooming from 1 to 2 moves map point (100, 50) to (200, 100); scrolling by the difference keeps
  // it under the mouse. The way back starts from (200, 100) and takes the same 100 and 50 off
  // again.
  FSection->MapZoom(GLOT_ZoomIn, {100, 50}, hor, ver);
  EXPECT_EQ(FSection->MapScaleFactor, 2);
  EXPECT_EQ(hor.Position, 100);
  EXPECT_EQ(ver.Position, 50);
  // Zooming out again brings the positions back; below 0 they are clamped.
  FSection->MapZoom(GLOT_ZoomOut, {200, 100}, hor, ver);
  EXPECT_EQ(hor.Position, 0);
  EXPECT_EQ(ver.Position, 0);
  // The second value is the largest position allowed: the wanted 100 is cut to 30.
  TSectionMapScrollBar narrow{0, 30};
  FSection->MapZoom(GLOT_ZoomIn, {100, 50}, narrow, ver);
  EXPECT_EQ(narrow.Position, 30);
}

TEST_F(SectionOverviewMapTest, TheMouseWheelZoomsOnlyOverTheSurface) {
  TSectionMapScrollBar hor{10, 1000}, ver{20, 1000};
  // Both axes fit adding the scroll position and taking off a border of 20: 50 + 10 - 20 = 40 and
  // 60 + 20 - 20 = 60.
  EXPECT_EQ(FSection->ClientMousePosToMap({50, 60}, hor, ver), (TPoint32{40, 60}));
  const TSectionMapSurface surface{FRaster, kWidth, kHeight, {500, 400}};
  // (100, 100) lies left of and above the surface at (500, 400), so the call reports false and
  // changes no zoom.
  EXPECT_FALSE(FSection->CheckMouseWheel(surface, GLOT_ZoomIn, {100, 100}, hor, ver));
  EXPECT_EQ(FSection->MapScaleFactor, 1);
  // The screen point less the surface's position is (50, 60), the client point converted above.
  EXPECT_TRUE(FSection->CheckMouseWheel(surface, GLOT_ZoomIn, {550, 460}, hor, ver));
  EXPECT_EQ(FSection->MapScaleFactor, 2);
  // Map point (40, 60): the positions move by it.
  EXPECT_EQ(hor.Position, 50);
  EXPECT_EQ(ver.Position, 80);
}

}  // namespace
}  // namespace varnik
