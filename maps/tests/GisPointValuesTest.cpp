// Values of GIS files at points: the first containing polygon in file order, nothing between
// polygons, a raster cell with its no-data value, files outside the roots and refused forms left
// unopened, and the definitions' cache that opens a file once.
#include <gdal.h>
#include <ogr_srs_api.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/net/CoordinateService.h"
#include "core/tests/support/TestSupport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/services/GisPointValues.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"

using namespace varnik;

namespace {

const std::vector<TGisField> kSheetFields = {{"BLATT", TGisFieldKind::String}, {"NR", TGisFieldKind::Integer}};

std::vector<TGisPoint> Square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// Two sheets side by side with a gap, and a third lying over the first's north-east quarter:
// a point there belongs to the first in file order.
std::vector<TGisPolygon> Sheets() {
  return {
      {Square(3500000, 5600000, 1000), {"4711", "1"}},
      {Square(3502000, 5600000, 1000), {"4712", "2"}},
      {Square(3500500, 5600500, 1000), {"4713", "3"}},
  };
}

// A 3 x 3 raster of 100 m cells from (3500000, 5601000) down, in zone 3; its middle cell is
// no data.
void WriteHeights(const std::string& path) {
  EnsureGisLibrary();
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  ASSERT_NE(driver, nullptr);
  GDALDatasetH dataset = GDALCreate(driver, path.c_str(), 3, 3, 1, GDT_Float32, nullptr);
  ASSERT_NE(dataset, nullptr);
  std::array<double, 6> transform = {3500000, 100, 0, 5601000, 0, -100};
  GDALSetGeoTransform(dataset, transform.data());
  OGRSpatialReferenceH system = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(system, 31467);
  GDALSetSpatialRef(dataset, system);
  OSRDestroySpatialReference(system);
  GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
  GDALSetRasterNoDataValue(band, -9999);
  std::array<float, 9> values = {1.5f, 2, 3, 4, -9999, 6, 7, 8, 9.25f};
  EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 3, 3, values.data(), 3, 3, GDT_Float32, 0, 0), CE_None);
  GDALClose(dataset);
}

class GisPointValuesTest : public ::testing::Test {
 protected:
  GisPointValuesTest() : FFolder("gis-values"), FOutside("gis-values-outside") {
    WritePolygonShapeFile(FFolder.PathOf("Sheets.shp"), 31467, kSheetFields, Sheets());
    WritePolygonShapeFile(FOutside.PathOf("Sheets.shp"), 31467, kSheetFields, Sheets());
    WriteHeights(FFolder.PathOf("Heights.tif"));
    FRoots.Add(FFolder.Path().string());
  }
  TTempFolder FFolder;
  TTempFolder FOutside;
  TGisFileRoots FRoots;
};

TEST_F(GisPointValuesTest, TheFirstContainingFeatureOrTheRasterCell) {
  double longitude = 0, latitude = 0;
  ASSERT_TRUE(CoordConvert2DByEPSG(31467, 4326, 3502500, 5600500, longitude, latitude));
  struct TCase {
    std::string File;
    double X, Y;
    std::int32_t EPSG;
    std::string Field;
    std::optional<std::string> Expected;
  };
  const TCase cases[] = {
      {"Sheets.shp", 3500200, 5600200, 31467, "BLATT", "4711"},
      {"Sheets.shp", 3500800, 5600800, 31467, "BLATT", "4711"},  // also in 4713: file order decides
      {"Sheets.shp", 3501200, 5601200, 31467, "blatt", "4713"},
      {"Sheets.shp", 3500200, 5600200, 31467, "NR", "1"},
      {"Sheets.shp", 3501800, 5600200, 31467, "BLATT", std::nullopt},  // between the sheets
      {"Sheets.shp", 3490000, 5600200, 31467, "BLATT", std::nullopt},  // beyond all of them
      {"Sheets.shp", longitude, latitude, 4326, "BLATT", "4712"},      // converted to the file's system
      {"Sheets.shp", 3500200, 5600200, 31467, "NONE", std::nullopt},
      {"Heights.tif", 3500050, 5600950, 31467, "", "1.5"},
      {"Heights.tif", 3500250, 5600750, 31467, "ignored", "9.25"},
      {"Heights.tif", 3500150, 5600850, 31467, "", std::nullopt},  // the no-data cell
      {"Heights.tif", 3500350, 5600850, 31467, "", std::nullopt},  // beside the raster
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File + " " + std::to_string(c.X) + " " + std::to_string(c.Y) + " " + c.Field);
    const std::unique_ptr<IVarnikEGISLayer> layer = OpenGisPointValueLayer(FRoots, c.File);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->FieldValueAtPoint(c.X, c.Y, c.EPSG, c.Field), c.Expected);
  }
}

TEST_F(GisPointValuesTest, FilesOutsideTheRootsAndRefusedFormsStayUnopened) {
  const std::string outside = FOutside.PathOf("Sheets.shp");
  ASSERT_TRUE(std::filesystem::exists(outside));
  const std::vector<std::string> names = {outside, "/vsicurl/http://localhost/Sheets.shp",
                                         "/vsizip/" + FFolder.PathOf("Sheets.zip"),
                                         "../gis-values-outside/Sheets.shp", "Missing.shp"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(OpenGisPointValueLayer(FRoots, name), nullptr);
  }
  // A configured file opens in its own folder; a stored one only below the GIS roots.
  EXPECT_NE(OpenGisPointValueLayer(GisPointValueRoots(outside, TEGISFileOrigin::Configured), outside), nullptr);
  EXPECT_EQ(OpenGisPointValueLayer(GisPointValueRoots(outside, TEGISFileOrigin::Stored), outside), nullptr);
  EXPECT_EQ(GisPointValueRoots("/vsicurl/http://localhost/a.shp", TEGISFileOrigin::Configured).Roots().size(),
            GisPointValueRoots("", TEGISFileOrigin::Stored).Roots().size());
}

// Counts the layers the definitions ask for.
class TCountingFactory final : public IVarnikEGISLayerFactory {
 public:
  explicit TCountingFactory(int& AOpened) : FOpened(AOpened) {}
  std::unique_ptr<IVarnikEGISLayer> OpenEGISLayer(std::string_view FileName, TEGISFileOrigin Origin) const override {
    ++FOpened;
    return TMapEGISLayerFactory().OpenEGISLayer(FileName, Origin);
  }

 private:
  int& FOpened;
};

TEST_F(GisPointValuesTest, TheDefinitionsKeepTheLayerTheyOpened) {
  int opened = 0;
  auto before = EGISLayerFactory().Replace(std::make_unique<TCountingFactory>(opened));
  {
    auto definitions = TG_Varnik::CreateGlobal<TGClass_ObjectTypeDefinitions>();
    const std::string sheets = FOutside.PathOf("Sheets.shp");
    EXPECT_EQ(definitions->GetFieldValueFromGISFile(3500200, 5600200, sheets, "BLATT", 31467, TEGISFileOrigin::Configured),
              "4711");
    EXPECT_EQ(definitions->GetFieldValueFromGISFile(3502200, 5600200, sheets, "NR", 31467, TEGISFileOrigin::Configured),
              "2");
    EXPECT_EQ(opened, 1);
    // The same file as a stored element's is confined on its own and stays shut.
    EXPECT_EQ(definitions->GetFieldValueFromGISFile(3500200, 5600200, sheets, "BLATT", 31467, TEGISFileOrigin::Stored),
              "");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(definitions->LoadedEGISLayers()->Count(), 1u);
  }
  EGISLayerFactory().Replace(std::move(before));
}

}  // namespace
