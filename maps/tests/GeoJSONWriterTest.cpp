// The GeoJSON text of layers: exact for small layers, in degrees, seven decimals, valid text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/net/CoordinateService.h"
#include "core/tests/support/TestSupport.h"
#include "maps/gis/GeoJSONWriter.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/ShapeFileWriter.h"

using namespace varnik;

namespace {

TEST(GeoJSONWriterTest, PointLayerExactText) {
  auto layer = TGisVectorLayer::CreatePointLayer(
      "Boreholes", 4326,
      {{"ObjectID", TGisFieldKind::Integer}, {"SHORTNAME", TGisFieldKind::String}, {"DEPTH", TGisFieldKind::Real}});
  // Seven decimals round 8.123456789 to 8.1234568, while 50.5 gets no padding zeros. The quote,
  // the backslash and the line feed in the name each need a JSON escape. The numbers are passed as
  // text but come out unquoted, because the field kind decides.
  layer->AddPoint({8.123456789, 50.5}, {"17", "N\"1\\\n", "12.25"});
  // Rounded to seven decimals, -0.00000001 would be a negative zero; it has to come out as a plain
  // 0. Missing values become null for the text field and the real field alike.
  layer->AddPoint({-0.00000001, -12}, {"18", std::nullopt, std::nullopt});
  EXPECT_EQ(LayerToGeoJSON(*layer),
            "{\"type\":\"FeatureCollection\",\"features\":["
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[8.1234568,50.5]},"
            "\"properties\":{\"ObjectID\":17,\"SHORTNAME\":\"N\\\"1\\\\\\n\",\"DEPTH\":12.25}},"
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[0,-12]},"
            "\"properties\":{\"ObjectID\":18,\"SHORTNAME\":null,\"DEPTH\":null}}]}");
  auto empty = TGisVectorLayer::CreatePointLayer("None", 4326, {});
  EXPECT_EQ(LayerToGeoJSON(*empty), "{\"type\":\"FeatureCollection\",\"features\":[]}");
}

TEST(GeoJSONWriterTest, ProjectedLayerInDegreesWithCounterClockwiseRings) {
  // A point in Gauss-Krüger zone 3 on its central meridian, and a square field written clockwise.
  auto points = TGisVectorLayer::CreatePointLayer("P", 31467, {});
  points->AddPoint({3500000, 5600000}, {});
  const std::string text = LayerToGeoJSON(*points);
  double lon = 0, lat = 0;
  ASSERT_TRUE(CoordConvert2DByEPSG(31467, 4326, 3500000, 5600000, lon, lat));
  const auto start = text.find("\"coordinates\":[");
  ASSERT_NE(start, std::string::npos) << text;
  char* end = nullptr;
  // The search text is 15 characters long, so the longitude begins at start + 15. The tolerance is
  // half a unit of the seventh decimal plus a little slack. strtod leaves end on the comma, from
  // where the latitude is read.
  EXPECT_NEAR(std::strtod(text.c_str() + start + 15, &end), lon, 0.51e-7);
  EXPECT_EQ(*end, ',');
  EXPECT_NEAR(std::strtod(end + 1, nullptr), lat, 0.51e-7);

  TTempFolder folder("geojson");
  // The ring is given open and clockwise. The expected text runs the other way round and repeats
  // (0, 0) at the end to close it; the two UTF-8 bytes of the name pass through unescaped.
  WritePolygonShapeFile(folder.PathOf("square.shp"), 4326, {{"NAME", TGisFieldKind::String}},
                        {{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {"\xC3\xA4"}}});
  TGisFileRoots roots({folder.Path().string()});
  auto square = TGisVectorLayer::Open(roots, "square.shp");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(LayerToGeoJSON(*square),
            "{\"type\":\"FeatureCollection\",\"features\":["
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Polygon\",\"coordinates\":"
            "[[[0,0],[1,0],[1,1],[0,1],[0,0]]]},\"properties\":{\"NAME\":\"\xC3\xA4\"}}]}");
}

TEST(GeoJSONWriterTest, InvalidBytesAreReplacedAndLargeLayersComeInPieces) {
  TTempFolder folder("geojson-text");
  std::string csv = "WKT,NAME\n\"POINT (1 2)\",\"bad\xFF\x01\"\n";
  // Each of these features takes more than 90 bytes of text, so 3000 of them far exceed one piece
  // of 80 KiB.
  for (int i = 0; i < 3000; ++i) csv += "\"POINT (" + std::to_string(i) + " 1)\",\"row " + std::to_string(i) + "\"\n";
  PutFileText(folder.Path() / "names.csv", csv);
  TGisFileRoots roots({folder.Path().string()});
  auto layer = TGisVectorLayer::Open(roots, "names.csv");
  ASSERT_NE(layer, nullptr);
  std::string whole;
  int pieces = 0;
  WriteLayerGeoJSON(*layer, [&](std::string_view piece) {
    EXPECT_LE(piece.size(), 80u * 1024u);
    whole.append(piece);
    ++pieces;
  });
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(whole, LayerToGeoJSON(*layer));
  EXPECT_NE(whole.find("\"NAME\":\"bad\xEF\xBF\xBD\\u0001\""), std::string::npos);
  EXPECT_TRUE(whole.ends_with("\"NAME\":\"row 2999\"}}]}"));
}

}  // namespace
