// Vector and raster layers: fields, systems, features converted, the matching shape's values,
// texts made well-formed, the polygon shape file written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/net/CoordinateService.h"
#include "core/tests/support/TestSupport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/ShapeFileWriter.h"

using namespace varnik;

namespace {

// The values in TwoFields() follow this order, and the tests count on it: NAME is 0, AREA 1, NR 2.
const std::vector<TGisField> kFieldFields = {
    {"NAME", TGisFieldKind::String}, {"AREA", TGisFieldKind::Real}, {"NR", TGisFieldKind::Integer}};

// Two squares of 1 km in Gauss-Krüger zone 3, side by side.
std::vector<TGisPolygon> TwoFields() {
  // The rings are open and run counter-clockwise; the file gives them back closed. A gap of 1 km
  // lies between the squares, and South has no area, to carry a null through the file.
  return {
      {{{3500000, 5600000}, {3501000, 5600000}, {3501000, 5601000}, {3500000, 5601000}},
       {"North", "1000000.5", "1"}},
      {{{3502000, 5600000}, {3503000, 5600000}, {3503000, 5601000}, {3502000, 5601000}},
       {"South", std::nullopt, "2"}},
  };
}

// GoogleTest builds a new fixture for each test, so each one starts from freshly written files.
class GisLayersTest : public ::testing::Test {
 protected:
  // The folder must exist before the body writes into it, hence its place in the initializer list.
  GisLayersTest() : FFolder("gis-layers") {
    WritePolygonShapeFile(FFolder.PathOf("Fields.shp"), 31467, kFieldFields, TwoFields());
    FRoots.Add(FFolder.Path().string());
  }
  TTempFolder FFolder;
  // The names given to Open are looked up below these roots, so the tests pass bare file names.
  TGisFileRoots FRoots;
};

TEST_F(GisLayersTest, ShapeFileIsWrittenInPlaceAndReadBack) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FFolder.Path()))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order. Comparing the whole list also shows that nothing else
  // was left beside the five files.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Fields.cpg", "Fields.dbf", "Fields.prj", "Fields.shp", "Fields.shx"}));

  // The lower-case name finds the file, and the layer then carries the name as it is spelled on
  // disk.
  auto layer = TGisVectorLayer::Open(FRoots, "fields.shp");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Name(), "Fields");
  EXPECT_EQ(layer->FeatureCount(), 2);
  EXPECT_EQ(layer->EPSG(), 31467);
  EXPECT_EQ(layer->GeometryKind(), TGisGeometryKind::Polygon);
  EXPECT_EQ(layer->NumericFieldNames(), (std::vector<std::string>{"AREA", "NR"}));
  EXPECT_EQ(layer->FieldIndex("nr"), 2);
  EXPECT_EQ(layer->FieldIndex("none"), -1);
  // A target of 0 means the stored coordinates, unconverted. The box spans both squares, from
  // 3500000 to 3503000.
  EXPECT_EQ(layer->Extent(0), (TGisExtent{3500000, 5600000, 3503000, 5601000, true}));

  // A default extent is no filter, so both features come.
  const auto features = layer->Features({}, 0);
  ASSERT_EQ(features.size(), 2u);
  // Numbers arrive as text without padding, and the missing area stays null instead of turning
  // into 0.
  EXPECT_EQ(features[0].Values, (std::vector<TGisValue>{"North", "1000000.5", "1"}));
  EXPECT_EQ(features[1].Values, (std::vector<TGisValue>{"South", std::nullopt, "2"}));
  ASSERT_EQ(features[0].Shape.Parts.size(), 1u);
  EXPECT_EQ(features[0].Shape.PolygonStarts, (std::vector<std::size_t>{0}));
  EXPECT_EQ(features[0].Shape.Parts[0].size(), 5u);  // closed
}

TEST_F(GisLayersTest, FeaturesAndExtentsAreConvertedToTheSystemAsked) {
  auto layer = TGisVectorLayer::Open(FRoots, "Fields.shp");
  ASSERT_NE(layer, nullptr);
  const auto features = layer->Features({}, 4326);
  ASSERT_EQ(features.size(), 2u);
  const auto& ring = features[1].Shape.Parts[0];
  // Four open corners here against a closed ring of five points there, so each stored corner is
  // looked for and the sizes are not compared.
  const std::vector<TGisPoint> stored = TwoFields()[1].Ring;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    double lon = 0, lat = 0;
    ASSERT_TRUE(CoordConvert2DByEPSG(31467, 4326, stored[i].X, stored[i].Y, lon, lat));
    // The shape driver keeps the ring clockwise, so the order may differ: find the corner.
    bool found = false;
    // 1e-9 degrees is about a tenth of a millimetre on the ground.
    for (const TGisPoint& point : ring) found |= std::abs(point.X - lon) < 1e-9 && std::abs(point.Y - lat) < 1e-9;
    EXPECT_TRUE(found) << lon << " " << lat;
  }
  const TGisExtent degrees = layer->Extent(4326);
  ASSERT_TRUE(degrees.Valid);
  EXPECT_NEAR(degrees.XMin, 9.0, 0.01);  // the zone's central meridian
  EXPECT_NEAR(degrees.YMin, 50.5, 0.1);

  // The filter is given in the target system: only the western field meets it.
  TGisExtent west;
  double lon = 0, lat = 0;
  CoordConvert2DByEPSG(31467, 4326, 3500500, 5600500, lon, lat);
  // The first Include makes the empty extent valid, the second stretches it to a box. 0.001
  // degrees is about 70 m in longitude and 111 m in latitude here, well inside a square whose
  // sides are 500 m from its centre.
  west.Include(TGisPoint{lon - 0.001, lat - 0.001});
  west.Include(TGisPoint{lon + 0.001, lat + 0.001});
  const auto filtered = layer->Features(west, 4326);
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0].Values[0], "North");

  // A read that stops or ends in an exception leaves no filter behind.
  int visited = 0;
  // Returning false ends the read: after the first feature visited is 1, and 1 < 1 is false.
  layer->ForEachFeature({}, 0, [&](const TGisFeature&) { return ++visited < 1; });
  EXPECT_EQ(visited, 1);
  // The return type must be spelled out, as a lambda that only throws would be deduced to return
  // void.
  EXPECT_THROW(layer->ForEachFeature(west, 4326, [](const TGisFeature&) -> bool { throw std::runtime_error("x"); }),
               std::runtime_error);
  // Had the western filter stayed set, one feature would come back here.
  EXPECT_EQ(layer->Features({}, 4326).size(), 2u);
}

TEST_F(GisLayersTest, PointLayerTakesTheAssumedSystemOnlyWithoutItsOwn) {
  auto layer = TGisVectorLayer::CreatePointLayer("Boreholes", 0, {{"SHORTNAME", TGisFieldKind::String}});
  ASSERT_NE(layer, nullptr);
  layer->AddPoint({3500000, 5600000}, {"N1"});
  // No values at all: the field is read back as null further down.
  layer->AddPoint({3500100, 5600200}, {});
  EXPECT_EQ(layer->FeatureCount(), 2);
  EXPECT_EQ(layer->EPSG(), 0);
  // Without a system nothing is converted.
  EXPECT_EQ(layer->Extent(4326), (TGisExtent{3500000, 5600000, 3500100, 5600200, true}));
  // From here on the same stored numbers are taken as zone 3 coordinates, so the read below can
  // convert them to degrees.
  layer->SetAssumedEPSG(31467);
  EXPECT_EQ(layer->EffectiveEPSG(), 31467);
  const auto features = layer->Features({}, 4326);
  ASSERT_EQ(features.size(), 2u);
  double lon = 0, lat = 0;
  CoordConvert2DByEPSG(31467, 4326, 3500000, 5600000, lon, lat);
  // A point's shape is one part holding one point.
  EXPECT_NEAR(features[0].Shape.Parts[0][0].X, lon, 1e-9);
  EXPECT_NEAR(features[0].Shape.Parts[0][0].Y, lat, 1e-9);
  EXPECT_EQ(features[0].Values, (std::vector<TGisValue>{"N1"}));
  EXPECT_EQ(features[1].Values, (std::vector<TGisValue>{std::nullopt}));

  auto own = TGisVectorLayer::CreatePointLayer("Own", 4326, {});
  // Has no effect on a layer that brings its own system.
  own->SetAssumedEPSG(31467);
  EXPECT_EQ(own->EffectiveEPSG(), 4326);
}

TEST_F(GisLayersTest, FieldValuesOfTheFeaturesTheShapeMeets) {
  auto layer = TGisVectorLayer::Open(FRoots, "Fields.shp");
  ASSERT_NE(layer, nullptr);
  double lon = 0, lat = 0;
  // The centre of South in degrees, for the case given in 4326. std::to_string keeps six decimals,
  // an error of about 0.1 m at most, harmless in the middle of a 1 km square.
  CoordConvert2DByEPSG(31467, 4326, 3502500, 5600500, lon, lat);
  struct Case {
    std::string shape;
    std::string field;
    std::int32_t epsg;
    std::string values;
  };
  // Values are joined with a semicolon. An epsg of 0 takes the shape to be in the layer's own
  // system. The triangle meets North in a single corner, (3501000, 5601000), and that is enough.
  // An unknown field or broken WKT gives an empty text, not an exception.
  const std::vector<Case> cases = {
      {"POINT (3500500 5600500)", "NAME", 0, "North"},
      {"LINESTRING (3500500 5600500, 3502500 5600500)", "name", 0, "North;South"},
      {"POLYGON ((3501000 5601000, 3501500 5601000, 3501500 5601500, 3501000 5601000))", "NR", 0, "1"},  // touches
      {"POINT (3501500 5600500)", "NAME", 0, ""},  // between the fields
      {"POINT (" + std::to_string(lon) + " " + std::to_string(lat) + ")", "NAME", 4326, "South"},
      {"POINT (3500500 5600500)", "NONE", 0, ""},
      {"POINT (3500500", "NAME", 0, ""},
      {"", "NAME", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    EXPECT_EQ(layer->GetFieldValuesByMatchingShape(c.shape, c.field, c.epsg), c.values);
  }
}

TEST(GisTextTest, InvalidUtf8InFilesIsReplaced) {
  TTempFolder folder("gis-text");
  // The literals are split because a hex escape swallows every hex digit after it: \xFF followed
  // directly by B would be read as one number. 0xFF never occurs in UTF-8, and 0xC3 opens a
  // two-byte character that the closing quote cuts short.
  PutFileText(folder.Path() / "names.csv", "WKT,NAME\n\"POINT (1 2)\",\"A\xFF" "B\xC3\"\n\"POINT (3 4)\",\"\xC3\xA4\"\n");
  TGisFileRoots roots({folder.Path().string()});
  auto layer = TGisVectorLayer::Open(roots, "names.csv");
  ASSERT_NE(layer, nullptr);
  const auto features = layer->Features({}, 0);
  ASSERT_EQ(features.size(), 2u);
  // The text driver keeps the geometry's column as a field too.
  const auto name = static_cast<std::size_t>(layer->FieldIndex("NAME"));
  // Each bad byte becomes U+FFFD, the three bytes EF BF BD, and the letters around it survive. The
  // well-formed ä below is left alone.
  EXPECT_EQ(features[0].Values[name], "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
  EXPECT_EQ(features[1].Values[name], "\xC3\xA4");
  EXPECT_EQ(features[0].Shape.Parts[0][0], (TGisPoint{1, 2}));
}

TEST(GisRasterTest, GridIsReadIntoTheWorldAsked) {
  TTempFolder folder("gis-raster");
  // Two by two cells of 50 units from (0, 0); the top row dark then bright.
  PutFileText(folder.Path() / "grid.asc",
              "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 50\nNODATA_value -1\n0 200\n200 -1\n");
  TGisFileRoots roots({folder.Path().string()});
  auto raster = TGisRasterLayer::Open(roots, "grid.asc");
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->Width(), 2);
  EXPECT_EQ(raster->Extent(0), (TGisExtent{0, 0, 100, 100, true}));
  // 100 units over 10 pixels make a cell 5 pixels wide, so pixels 1 and 8 lie well inside the
  // first and the second cell.
  const TBitmap bitmap = raster->Read({0, 0, 100, 100, true}, 0, 10, 10);
  ASSERT_EQ(bitmap.Width(), 10);
  // Pixels are ARGB with alpha in the top byte. The no-data value -1 must stay out of the stretch;
  // counted as the smallest, it would lift 0 above black.
  EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF000000u);  // the smallest value black
  EXPECT_EQ(bitmap.Pixel(8, 1), 0xFFFFFFFFu);  // the largest white
  EXPECT_EQ(bitmap.Pixel(8, 8) >> 24, 0u);     // no data: transparent
  // No width, no valid extent and a picture of 36 million pixels each give an empty bitmap.
  EXPECT_TRUE(raster->Read({0, 0, 100, 100, true}, 0, 0, 10).IsEmpty());
  EXPECT_TRUE(raster->Read({}, 0, 10, 10).IsEmpty());
  EXPECT_TRUE(raster->Read({0, 0, 100, 100, true}, 0, 6000, 6000).IsEmpty());
}

TEST(GisRasterTest, GridIsWarpedIntoAnotherSystem) {
  TTempFolder folder("gis-warp");
  // 1 km cells in Gauss-Krüger zone 3 without a system of its own: the map's is assumed.
  PutFileText(folder.Path() / "grid.asc",
              "ncols 2\nnrows 2\nxllcorner 3500000\nyllcorner 5600000\ncellsize 1000\n0 200\n200 0\n");
  TGisFileRoots roots({folder.Path().string()});
  auto raster = TGisRasterLayer::Open(roots, "grid.asc");
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->EPSG(), 0);
  // The file names no system, so this has to come before degrees are asked for.
  raster->SetAssumedEPSG(31467);
  const TGisExtent degrees = raster->Extent(4326);
  ASSERT_TRUE(degrees.Valid);
  EXPECT_NEAR(degrees.XMin, 9.0, 0.01);
  // The world asked is twice as wide as the grid, centred on it: the grid covers the middle.
  const double halfWidth = degrees.Width(), halfHeight = degrees.Height();
  const double centreX = (degrees.XMin + degrees.XMax) / 2, centreY = (degrees.YMin + degrees.YMax) / 2;
  const TBitmap bitmap = raster->Read(
      {centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight, true}, 4326, 40, 40);
  ASSERT_EQ(bitmap.Width(), 40);
  // Pixel 13 lies in the first cell (10 to 20) and 26 in the second (20 to 30), away from the
  // borders, which warping may shift a little. Alpha is checked apart from the colour, because a
  // transparent pixel could be black as well.
  EXPECT_EQ(bitmap.Pixel(13, 13) >> 24, 0xFFu);  // the dark upper-left cell
  EXPECT_EQ(bitmap.Pixel(13, 13) & 0xFFFFFF, 0u);
  EXPECT_EQ(bitmap.Pixel(26, 13), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.Pixel(2, 2) >> 24, 0u);  // outside the grid
}

}  // namespace
