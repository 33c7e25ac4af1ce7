// A map's query layer reads the registry rows of its project from the map's database (an SQLite
// fixture): points in the map's system, labelled by their short names, and drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/net/CoordinateService.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "graphics/device/RasterContext.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// Each test fills a registry table in a fresh SQLite file, hangs the database on a map with one
// query layer and reads the layer back as vector features. RegistryDatabase makes the table,
// AddRow fills it, BoreholeMap builds the map and Points flattens the features for comparison. The
// map gets a plain pointer to a database the test owns, so the tests declare the database first
// and the map is destroyed before it.
void ProvideQueryLayerTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideMapTestClasses();
}

// Eastings in this system start with the zone digit 3, so 3500000 lies on the zone's central
// meridian.
constexpr std::int32_t kGaussKrueger = 31467;

class QueryLayerTest : public TTempFolderTest {
 protected:
  QueryLayerTest() : TTempFolderTest("query-layer"), FSettings(PathOf("settings.ini")) {
    RegisterCoreClassesOnce(&ProvideQueryLayerTestClasses);
  }

  // A database on a fresh SQLite file with a registry; AWithEPSG adds the extension's code column.
  std::unique_ptr<TGClass_Database> RegistryDatabase(bool AWithEPSG) {
    // The two schemas get separate files, so a test could open both without a name clash.
    const std::string file = PathOf(AWithEPSG ? "with-epsg.db" : "without-epsg.db");
    // SQLite takes an empty file as an empty database, so the connection below finds a file to
    // open.
    PutFileText(file, "");
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, "Karten");
    database->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + file, "", true);
    // The table name comes from the database object, here and in AddRow, so both statements reach
    // the same table.
    database->VDODatabase->ExecuteSQL(
        std::string("CREATE TABLE ") + database->SQL_GetTableName("LOC_LOCREG") +
        " (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), XCOORD DOUBLE PRECISION, YCOORD DOUBLE PRECISION, "
        "SHORTNAME VARCHAR(254), LONGNAME VARCHAR(254)" + (AWithEPSG ? ", EPSG INTEGER)" : ")"));
    return database;
  }

  // AValues goes into the statement as it stands and no column list is given. It must hold seven
  // values in table order, or eight with the EPSG column, with texts already quoted.
  static void AddRow(TGClass_Database& ADatabase, const std::string& AValues) {
    ADatabase.VDODatabase->ExecuteSQL("INSERT INTO " + ADatabase.SQL_GetTableName("LOC_LOCREG") + " VALUES (" + AValues + ")");
  }

  // A map in Gauss-Krüger with one red query layer of project P00001.
  static std::unique_ptr<TGClass_EGIS_Map> BoreholeMap(TGClass_Database& ADatabase) {
    auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    map->NeedMapSettings().SetEPSGCode(kGaussKrueger);
    // The cast relies on AddLayer creating an object of the class passed to it.
    auto& layer = static_cast<TGClass_EGIS_LayerQuery&>(map->NeedEGIS_Layers().AddLayer(
        TGClass_EGIS_LayerQuery::StaticVarnikClass(), "Boreholes", lt_VarnikQuery));
    layer.SetProjectID("P00001");
    TMapLayerStyle red;
    // Red sits in the low byte here, so 0x0000FF is red; the drawing test expects the same value
    // back from the canvas.
    red.PenColor = 0x0000FF;
    red.FillColor = 0x0000FF;
    red.PointSize = 30;
    red.LabelField = std::string(kQueryLayerShortNameField);
    layer.NeedBasicSettings().SetStyle(red);
    map->SetDatabase(&ADatabase);
    return map;
  }

  struct TPointRow {
    std::string ObjectID;
    std::string ShortName;
    double X = 0;
    double Y = 0;
  };

  // An absent layer, a layer without a vector layer and a layer without rows all give an empty
  // result.
  static std::vector<TPointRow> Points(const TGClass_EGIS_Map& AMap) {
    std::vector<TPointRow> points;
    const TGClass_EGIS_LayerElementar* layer = AMap.FindLayer("Boreholes");
    const TGisVectorLayer* vector = layer != nullptr ? layer->AsVectorLayer() : nullptr;
    if (vector == nullptr) return points;
    // Coordinates are requested in Gauss-Krüger, so rows stored in another system arrive converted
    // and compare directly.
    for (const TGisFeature& feature : vector->Features({}, kGaussKrueger)) {
      TPointRow row;
      // Values are read by position: the object ID comes first, the short name second. A null
      // becomes an empty text.
      row.ObjectID = feature.Values.at(0).value_or("");
      row.ShortName = feature.Values.at(1).value_or("");
      if (!feature.Shape.Parts.empty() && !feature.Shape.Parts[0].empty()) {
        row.X = feature.Shape.Parts[0][0].X;
        row.Y = feature.Shape.Parts[0][0].Y;
      }
      points.push_back(row);
    }
    return points;
  }

 private:
  TSettingsFileGuard FSettings;
};

TEST_F(QueryLayerTest, PointsAreTheProjectsRegistryRowsInTheMapsSystem) {
  std::unique_ptr<TGClass_Database> database = RegistryDatabase(true);
  AddRow(*database, "'P00001', 1, 'P000010001', 3500000, 5800000, 'N1', 'Nord 1', 31467");
  AddRow(*database, "'P00001', 2, 'P000010002', 3501000, 5801000, 'N2', 'Nord 2', 0");      // the map's
  AddRow(*database, "'P00001', 3, 'P000010003', 9.5, 52.3, 'N3', 'Nord 3', 4326");          // degrees
  AddRow(*database, "'P00001', 4, 'P000010004', NULL, 5800000, 'N4', 'ohne Lage', 31467");  // no point
  AddRow(*database, "'P00002', 1, 'P000020001', 3400000, 5700000, 'S1', 'Süd 1', 31467");   // another project
  std::unique_ptr<TGClass_EGIS_Map> map = BoreholeMap(*database);

  const std::vector<TPointRow> points = Points(*map);
  // Of the five rows, the fourth has no X and the fifth belongs to P00002, which leaves three.
  // ASSERT guards the indexing that follows.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].ObjectID, "P000010001");
  EXPECT_EQ(points[0].ShortName, "N1");
  EXPECT_DOUBLE_EQ(points[0].X, 3500000);
  EXPECT_DOUBLE_EQ(points[1].Y, 5801000) << "code 0 lies in the map's system";
  double x = 0;
  double y = 0;
  // The expected place of the row in degrees comes from the same conversion routine, compared to
  // within a hundredth of a unit.
  ASSERT_TRUE(CoordConvert2DByEPSG(4326, kGaussKrueger, 9.5, 52.3, x, y));
  EXPECT_NEAR(points[2].X, x, 0.01);
  EXPECT_NEAR(points[2].Y, y, 0.01);

  // Another project's ID reads its own rows once the layer is asked again.
  auto& layer = static_cast<TGClass_EGIS_LayerQuery&>(*map->FindLayer("Boreholes"));
  layer.SetProjectID("P00002");
  ASSERT_EQ(Points(*map).size(), 1u);
  EXPECT_EQ(Points(*map)[0].ShortName, "S1");
}

TEST_F(QueryLayerTest, WithoutTheCodeColumnPointsLieInTheMapsSystem) {
  std::unique_ptr<TGClass_Database> database = RegistryDatabase(false);
  AddRow(*database, "'P00001', 1, 'P000010001', 3500000, 5800000, 'N1', 'Nord 1'");
  AddRow(*database, "'P00001', 2, 'P000010002', 3502000, 5801000, 'N2', 'Nord 2'");
  std::unique_ptr<TGClass_EGIS_Map> map = BoreholeMap(*database);

  const std::vector<TPointRow> points = Points(*map);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[1].X, 3502000);
  // With two points the extent is their plain bounding box, without the margin a single point
  // gets.
  EXPECT_EQ(map->ProjectedExtent(), (TGisExtent{3500000, 5800000, 3502000, 5801000, true}));
  EXPECT_EQ(map->PRINT_MapExtent(), (TDocumentExtent{3500000, 5800000, 3502000, 5801000}));
}

TEST_F(QueryLayerTest, AMapWithoutDatabaseOrPointsHasNoExtent) {
  std::unique_ptr<TGClass_Database> database = RegistryDatabase(true);
  std::unique_ptr<TGClass_EGIS_Map> map = BoreholeMap(*database);
  EXPECT_TRUE(Points(*map).empty());
  EXPECT_FALSE(map->ProjectedExtent().Valid);
  EXPECT_EQ(map->PRINT_MapExtent(), TDocumentExtent{});

  // The layer stays in the map without a database, so FindLayer still succeeds; just its vector
  // layer is gone.
  map->SetDatabase(nullptr);
  EXPECT_EQ(map->FindLayer("Boreholes")->AsVectorLayer(), nullptr);
}

TEST_F(QueryLayerTest, OnePointIsShownWithAHundredUnitsAroundItAndDrawn) {
  std::unique_ptr<TGClass_Database> database = RegistryDatabase(true);
  AddRow(*database, "'P00001', 1, 'P000010001', 3500000, 5800000, 'N1', 'Nord 1', 31467");
  std::unique_ptr<TGClass_EGIS_Map> map = BoreholeMap(*database);
  // One point has a box of no size, so 100 units are added on each side: 3500000 becomes 3499900
  // to 3500100.
  EXPECT_EQ(map->ProjectedExtent(), (TGisExtent{3499900, 5799900, 3500100, 5800100, true}));

  // The extent is 200 by 200 units and the canvas 200 by 200 pixels, so the point falls on pixel
  // (100, 100).
  TRasterContext dc(200, 200);
  TDocumentDrawTarget target(dc, {0, 0, 200, 200});
  TDocumentDrawRequest request;
  request.DestRect = {0, 0, 200, 200};
  ASSERT_TRUE(map->DrawTo(target, request));
  // The mask drops the top byte, leaving the colour alone to be compared.
  EXPECT_EQ(dc.Pixel(100, 100) & 0xFFFFFF, 0x0000FFu) << "the point, red, in the middle";
  EXPECT_EQ(dc.Pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "white around it";
}

}  // namespace
}  // namespace varnik
