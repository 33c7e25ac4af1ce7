// Layers drawn into a device rectangle: white fill, aspect kept and centred, the first layer on
// top, points as circles with their label, clipped to the rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/RasterContext.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/MapDrawing.h"
#include "maps/gis/ShapeFileWriter.h"

using namespace varnik;

namespace {

constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kGreen = 0x00FF00;
constexpr TColorRef kBlue = 0xFF0000;
constexpr TColorRef kWhite = 0xFFFFFF;

class MapDrawingTest : public ::testing::Test {
 protected:
  MapDrawingTest() : FFolder("map-drawing") {
    // A square field 0..100 with a hole 40..60, and a second one at 200..300 (out of view).
    WritePolygonShapeFile(FFolder.PathOf("fields.shp"), 31467, {{"NAME", TGisFieldKind::String}},
                          {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {"A"}},
                           {{{200, 0}, {300, 0}, {300, 100}, {200, 100}}, {"B"}}});
    FRoots.Add(FFolder.Path().string());
    FFields = TGisVectorLayer::Open(FRoots, "fields.shp");
    FPoints = TGisVectorLayer::CreatePointLayer("points", 31467, {{"SHORTNAME", TGisFieldKind::String}});
    FPoints->AddPoint({50, 50}, {"N1"});
    FPoints->AddPoint({10, 90}, {});
  }

  TTempFolder FFolder;
  TGisFileRoots FRoots;
  std::unique_ptr<TGisVectorLayer> FFields;
  std::unique_ptr<TGisVectorLayer> FPoints;
};

TEST_F(MapDrawingTest, ColoursLandWhereTheWorldSaysAndTheFirstLayerLiesOnTop) {
  ASSERT_NE(FFields, nullptr);
  // 200 x 100 pixels for a world of 100 x 100: the world is 100 pixels wide, centred.
  TRasterContext context(220, 120);
  const TRect32 rect{10, 10, 210, 110};
  const TMapDrawLayer layers[] = {
      {FPoints.get(), nullptr, {kRed, 1, kRed, 40, "SHORTNAME"}},
      {FFields.get(), nullptr, {kBlue, 1, kGreen, 20, ""}},
  };
  DrawMapLayers(context, rect, {0, 0, 100, 100, true}, 31467, layers);

  struct Case {
    std::int32_t x, y;
    TColorRef colour;
    const char* what;
  };
  const std::vector<Case> cases = {
      {15, 15, kWhite, "the rectangle's corner"},
      {30, 60, kWhite, "left of the world"},
      {80, 60, kGreen, "inside the field"},
      {110, 60, kRed, "the point on top of the field"},
      {112, 60, kRed, "within the circle's radius (about 0.8 mm at 96 dpi)"},
      {70, 20, kRed, "the second point, near the field's corner"},
      {60, 60, kBlue, "the field's left edge"},
      {160, 60, kBlue, "the field's right edge"},
      {100, 10, kBlue, "the field's top edge"},
      {100, 109, kGreen, "the bottom edge falls on the rectangle's border, clipped"},
      {185, 60, kWhite, "the second field lies outside the world shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(context.Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
  // The label "N1" right of the first point: some dark pixels, none for the unlabelled one.
  int dark = 0;
  for (std::int32_t x = 115; x < 140; ++x)
    for (std::int32_t y = 52; y < 68; ++y) dark += (context.Pixel(x, y) & 0xFF) < 0x80 ? 1 : 0;
  EXPECT_GT(dark, 5);
  // Nothing outside the rectangle: the context's own white stays.
  EXPECT_EQ(context.Pixel(5, 60), kWhite);
  EXPECT_EQ(context.Pixel(215, 60), kWhite);
}

TEST_F(MapDrawingTest, DrawingIsClippedAndTheLastLayerFirst) {
  ASSERT_NE(FFields, nullptr);
  TRasterContext context(100, 100);
  // The world half shown: the field fills all of the rectangle and is cut at its border.
  const TMapDrawLayer layers[] = {
      {FFields.get(), nullptr, {kBlue, 1, kGreen, 20, ""}},
      {FPoints.get(), nullptr, {kRed, 1, kRed, 40, ""}},
  };
  DrawMapLayers(context, {20, 20, 80, 80}, {25, 25, 75, 75, true}, 31467, layers);
  EXPECT_EQ(context.Pixel(50, 50), kGreen);  // the point lies under the field
  EXPECT_EQ(context.Pixel(21, 21), kGreen);
  EXPECT_EQ(context.Pixel(19, 50), kWhite);
  EXPECT_EQ(context.Pixel(80, 50), kWhite);
}

TEST_F(MapDrawingTest, SystemsAreConvertedAndAnInvalidWorldDrawsWhite) {
  // The same points kept in degrees draw where the map's system puts them.
  auto degrees = TGisVectorLayer::CreatePointLayer("degrees", 4326, {});
  auto projected = TGisVectorLayer::CreatePointLayer("projected", 31467, {});
  projected->AddPoint({3500000, 5600000}, {});
  const TGisFeature converted = projected->Features({}, 4326).at(0);
  degrees->AddPoint(converted.Shape.Parts[0][0], {});
  TRasterContext context(100, 100);
  const TMapDrawLayer layers[] = {{degrees.get(), nullptr, {kRed, 1, kRed, 40, ""}}};
  DrawMapLayers(context, {0, 0, 100, 100}, {3499950, 5599950, 3500050, 5600050, true}, 31467, layers);
  EXPECT_EQ(context.Pixel(50, 50), kRed);
  EXPECT_EQ(context.Pixel(10, 10), kWhite);

  TRasterContext empty(50, 50);
  {
    TBrushSelection brush(empty, CreateBrush({BS_SOLID, kBlue, 0, {}}));
    empty.Rectangle(0, 0, 50, 50);
  }
  DrawMapLayers(empty, {0, 0, 50, 50}, {}, 31467, layers);
  EXPECT_EQ(empty.Pixel(25, 25), kWhite);
}

TEST_F(MapDrawingTest, LargePointsAreDrawnAsTheDevicesEllipses) {
  // 8 mm at 96 dpi: a radius of 15 pixels is set from a stamp, 30 goes through the device.
  for (const std::int32_t size : {80, 160}) {
    SCOPED_TRACE(size);
    TRasterContext context(100, 100);
    const TMapDrawLayer layers[] = {{FPoints.get(), nullptr, {kBlue, 1, kRed, size, ""}}};
    DrawMapLayers(context, {0, 0, 100, 100}, {0, 0, 100, 100, true}, 31467, layers);
    const std::int32_t radius = size * 96 / 254 / 2;
    EXPECT_EQ(context.Pixel(50, 50), kRed);
    EXPECT_EQ(context.Pixel(50 + radius - 3, 50), kRed);
    EXPECT_EQ(context.Pixel(50 + radius, 50), kBlue);
    EXPECT_EQ(context.Pixel(50 + radius + 2, 50), kWhite);
    EXPECT_EQ(context.Pixel(50 + radius * 3 / 4, 50 + radius * 3 / 4), kWhite);  // round, not square
  }
}

TEST(MapViewTransformTest, AspectKeptAndCentred) {
  const TMapViewTransform wide({0, 0, 200, 100}, {0, 0, 100, 100, true});
  EXPECT_DOUBLE_EQ(wide.Scale(), 1.0);
  EXPECT_EQ(wide.VisibleWorld(), (TGisExtent{-50, 0, 150, 100, true}));
  EXPECT_EQ(wide.ToDevice({0, 100}), (TPoint32{50, 0}));
  EXPECT_EQ(wide.ToDevice({100, 0}), (TPoint32{150, 100}));
  EXPECT_EQ(wide.ToWorld({150, 100}), (TGisPoint{100, 0}));
  const TMapViewTransform tall({10, 10, 60, 110}, {0, 0, 1000, 1000, true});
  EXPECT_DOUBLE_EQ(tall.Scale(), 0.05);
  EXPECT_EQ(tall.ToDevice({500, 500}), (TPoint32{35, 60}));
}

TEST(MapRasterDrawingTest, RasterLayersAreDrawnUnderVectorLayers) {
  TTempFolder folder("map-raster");
  PutFileText(folder.Path() / "grid.asc",
              "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 50\nNODATA_value -1\n0 -1\n");
  TGisFileRoots roots({folder.Path().string()});
  auto raster = TGisRasterLayer::Open(roots, "grid.asc");
  ASSERT_NE(raster, nullptr);
  TRasterContext context(100, 50);
  const TMapDrawLayer layers[] = {{nullptr, raster.get(), {}}};
  DrawMapLayers(context, {0, 0, 100, 50}, {0, 0, 100, 50, true}, 0, layers);
  EXPECT_EQ(context.Pixel(20, 25), 0x000000);
  EXPECT_EQ(context.Pixel(80, 25), kWhite);  // no data shows the white below
}

}  // namespace
