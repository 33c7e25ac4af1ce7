// The maps' layer export on an SQLite fixture: the points of query objects from their registry
// rows and the lines of cross-section graphics, written as shape files that shapelib's
// shpdump and dbfdump read back, with the system in ".prj" and no ".fld" left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/CommandOutput.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "drawings/data/DocumentPicturePreparer.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"
#include "maps/gis/GisLayers.h"
#include "maps/services/MapLayerExport.h"
#include "maps/tests/support/MapTestClasses.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/TableClasses.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/exports/LayerExport.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Runs the layer export as a caller would, from its slot through a view and a map to shape files
// on disk. The fixture swaps the registered export into the slot, opens a fresh SQLite database
// with an empty registry table and creates the map on both. Each test has a map prepare a layer
// from query objects or documents; where files are written, the tests read them back with command
// line tools. The prepared layer is kept as a plain pointer in the fixture, so it has to be set
// before the writing helper is called.
void ProvideLayerExportTestClasses() {
  ProvideDrawingTestClasses();
  ProvideTableClasses();
  ProvideMapTestClasses();
}

// EPSG 25832 is ETRS89 / UTM zone 32N, the system whose name the tests look for in the ".prj"
// file.
constexpr std::int32_t kUTM32 = 25832;

class MapLayerExportTest : public TDefinitionsTest {
 protected:
  MapLayerExportTest() : TDefinitionsTest("layer-export", &ProvideLayerExportTestClasses) {
    // The export found in the slot is moved out before the registration, so that the destructor
    // can put it back.
    FFormer = LayerExportSlot().Replace(nullptr);
    RegisterLayerExport();
    RegisterDocumentPictureServices();
    // SQLite takes an empty file as an empty database, so the connection has a file to open and
    // CREATE TABLE starts from nothing.
    PutFileText(PathOf("registry.db"), "");
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Karten");
    FDatabase->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("registry.db"), "", true);
    Execute("CREATE TABLE " + Registry() +
            " (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), XCOORD DOUBLE PRECISION, YCOORD DOUBLE PRECISION, "
            "SHORTNAME VARCHAR(254), LONGNAME VARCHAR(254), EPSG INTEGER)");
    // The view comes first because the map is created on it; the map also gets the database as a
    // plain pointer and doesn't own it through this call.
    FView = LayerExportSlot().Get().CreateView();
    FMap = LayerExportSlot().Get().CreateMap(*FView, FDatabase.get());
  }
  // Puts back what the constructor changed, so that tests run later in this process don't meet
  // this fixture's services. The content preparer is cleared, while the slot gets its former
  // export again.
  ~MapLayerExportTest() override {
    RegisterDocumentContentPreparer(nullptr);
    LayerExportSlot().Replace(std::move(FFormer));
  }

  // The physical table name comes from the database object, so CREATE and INSERT name the table by
  // the same mapping.
  std::string Registry() const { return FDatabase->SQL_GetTableName("LOC_LOCREG"); }
  void Execute(const std::string& ASQL) const { FDatabase->VDODatabase->ExecuteSQL(ASQL); }

  // A "VGF" document whose master cross-section runs through the points.
  static std::unique_ptr<TGClass_DocumentItem> SectionDocument(std::int32_t AID, std::string_view AName,
                                                               const std::vector<TGisPoint>& APoints) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
    // EXPECT is used because googletest's ASSERT macros return without a value and so can't stand
    // in a function with a result.
    EXPECT_NE(section, nullptr);
    // The handling mode and the code are set together; the points added below are eastings and
    // northings in that system.
    section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
    section->SectionParams()->SetEPSG(kUTM32);
    for (const TGisPoint& point : APoints) section->SectionPoints()->AddPoint(point.X, point.Y, 0, 0, "", -1);
    // The graphic goes into the item as saved bytes, so the export has to load it from the
    // document's data. The graphic built here is destroyed on return.
    TVarnikStream stream;
    graphic->SaveVarnikClassToStream(stream);
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_ID(AID);
    item->SetADC_NAME(AName);
    item->SetADC_TYPE("VGF");
    item->SetADC_DATABytes(stream.Bytes());
    return item;
  }

  // Writes FLayer under the test's directory and returns the full path, from which the tests
  // derive the names of the companion files. FLayer must not be null.
  std::string Written(const std::string& AFile) {
    std::string name = PathOf(AFile);
    EXPECT_TRUE(FMap->ExportLayer(*FLayer, kLayerExportToFile, name));
    return name;
  }

  // Members are destroyed in reverse order: the map goes before the view and the database it was
  // created on.
  std::unique_ptr<ILayerExport> FFormer;
  std::unique_ptr<TGClass_Database> FDatabase;
  std::unique_ptr<ILayerExportView> FView;
  std::unique_ptr<ILayerExportMap> FMap;
  const ILayerExportLayer* FLayer = nullptr;
};

TEST_F(MapLayerExportTest, QueryObjectsBecomePointsWithTheirRegistryFields) {
  // Each row has its part: 2 has no XCOORD, 4 is never put into the query, and the last one
  // repeats LOCID 1 under another project, so a lookup by LOCID alone would mix up two objects.
  Execute("INSERT INTO " + Registry() + " VALUES ('P00001', 1, 'I1', 500100, 5700100, 'B1', 'Bohrung 1', 25832)");
  Execute("INSERT INTO " + Registry() + " VALUES ('P00001', 2, 'I2', NULL, 5700200, 'B2', 'ohne Lage', 25832)");
  Execute("INSERT INTO " + Registry() + " VALUES ('P00001', 3, 'I3', 500300, 5700300, 'B3', 'Bohrung 3', 25832)");
  Execute("INSERT INTO " + Registry() + " VALUES ('P00001', 4, 'I4', 500400, 5700400, 'B4', 'not asked', 25832)");
  Execute("INSERT INTO " + Registry() + " VALUES ('P00002', 1, 'I5', 500500, 5700500, 'P1', 'Pegel ä', 25832)");
  // The objects are added in the order 3, 1, 2 and then P00002/1, unlike the order of the inserts,
  // so the shape order below shows which of the two the layer follows.
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  for (const auto& [project, id] : std::vector<std::pair<const char*, std::int32_t>>{
           {"P00001", 3}, {"P00001", 1}, {"P00001", 2}, {"P00002", 1}})
    query->QueryResult()->Objects()->AddLocationObject(project, id, "x");
  // These pointers are borrowed from the query, which has to live until the layer is prepared.
  std::vector<const TGClass_GQResultObject*> objects;
  for (std::int32_t i = 0; i < query->ObjectCount(); ++i) objects.push_back(query->ObjectAt(i));

  FLayer = FMap->PrepareVarnikQueryLayerFromVOMNode(objects);
  ASSERT_NE(FLayer, nullptr);
  EXPECT_EQ(FLayer->ShapeCount(), 3) << "the row without coordinates is left out";
  const std::string file = Written("points.shp");

  const std::string shapes = CommandOutput("shpdump -precision 10 '" + file + "'");
  EXPECT_NE(shapes.find("Shapefile Type: Point   # of Shapes: 3"), std::string::npos) << shapes;
  // In query order, after the file's bounds.
  const std::size_t first = shapes.find("(500300,5700300", shapes.find("Shape:0"));
  // Each search starts at its own shape heading. If the heading is missing, find returns npos, a
  // search from there finds nothing, and the check below fails.
  const std::size_t second = shapes.find("(500100,5700100", shapes.find("Shape:1"));
  EXPECT_TRUE(first != std::string::npos && second != std::string::npos && first < second) << shapes;
  const std::string fields = CommandOutput("dbfdump '" + ChangeFileExtension(file, ".dbf") + "'");
  // "Pegel ä" shows that text beyond ASCII survives the way through the table, and "P00002" that
  // the second project is there.
  for (const char* expected : {"PRJ_ID", "LOCID", "SHORTNAME", "LONGNAME", "Bohrung 3", "Pegel ä", "P00002"})
    EXPECT_NE(fields.find(expected), std::string::npos) << expected << "\n" << fields;
  // The coordinates become geometry and not a field; the two names belong to the row without
  // XCOORD and the row outside the query.
  for (const char* absent : {"XCOORD", "ohne Lage", "not asked"})
    EXPECT_EQ(fields.find(absent), std::string::npos) << absent << "\n" << fields;
  EXPECT_NE(FileText(ChangeFileExtension(file, ".prj")).find("ETRS_1989_UTM_Zone_32N"), std::string::npos)
      << FileText(ChangeFileExtension(file, ".prj"));
  EXPECT_TRUE(fs::exists(ChangeFileExtension(file, ".cpg")));
  // The suffix is appended to the whole name, "points.shp.fld", while the other companions replace
  // the extension.
  EXPECT_FALSE(fs::exists(file + ".fld"));
}

TEST_F(MapLayerExportTest, CrossSectionGraphicsBecomeOneLineEach) {
  std::vector<std::unique_ptr<TGClass_DocumentItem>> documents;
  // Two, three and one point: two documents can give a line, and the vertex count tells them
  // apart.
  documents.push_back(SectionDocument(11, "Schnitt A", {{500000, 5700000}, {500400, 5700300}}));
  documents.push_back(SectionDocument(12, "Schnitt B", {{501000, 5701000}, {501200, 5701000}, {501200, 5701500}}));
  documents.push_back(SectionDocument(13, "one point", {{502000, 5702000}}));
  std::vector<TGClass_DocumentItem*> items;
  for (const auto& item : documents) items.push_back(item.get());

  FLayer = FMap->PrepareCrossSectionFromMultiDoc(items);
  ASSERT_NE(FLayer, nullptr);
  EXPECT_EQ(FLayer->ShapeCount(), 2) << "a section of one point draws no line";
  EXPECT_EQ(documents[0]->ADC_PRDATA(), nullptr) << "the prepared graphic is released";
  const std::string file = Written("lines.shp");
  const std::string shapes = CommandOutput("shpdump -precision 10 '" + file + "'");
  // shapelib calls polylines "Arc".
  EXPECT_NE(shapes.find("Shapefile Type: Arc   # of Shapes: 2"), std::string::npos) << shapes;
  // Three vertices can only come from "Schnitt B", whose last point is checked next.
  EXPECT_NE(shapes.find("nVertices=3"), std::string::npos) << shapes;
  EXPECT_NE(shapes.find("(501200,5701500"), std::string::npos) << shapes;
  const std::string fields = CommandOutput("dbfdump '" + ChangeFileExtension(file, ".dbf") + "'");
  for (const char* expected : {"ADCID", "NAME", "Schnitt A", "Schnitt B", "12"})
    EXPECT_NE(fields.find(expected), std::string::npos) << expected << "\n" << fields;
  EXPECT_NE(FileText(ChangeFileExtension(file, ".prj")).find("ETRS_1989_UTM_Zone_32N"), std::string::npos)
      << FileText(ChangeFileExtension(file, ".prj"));
}

TEST_F(MapLayerExportTest, OnlyGISFormatsAreWritten) {
  // An empty document list still gives a layer, which is enough to test how the target is handled.
  FLayer = FMap->PrepareCrossSectionFromMultiDoc({});
  ASSERT_NE(FLayer, nullptr);
  std::string name = PathOf("lines.dxf");
  // The extension decides: a ".dxf" name raises an error and leaves no file behind.
  EXPECT_EQ(ExpectVarnikError([&] { FMap->ExportLayer(*FLayer, kLayerExportToFile, name); }).ID, kMsgFileNotCreated);
  EXPECT_FALSE(fs::exists(name));
  // Asked for a name on the server, nobody answers: nothing is written.
  name.clear();
  EXPECT_FALSE(FMap->ExportLayer(*FLayer, kLayerExportShapeFileAsk, name));
}

TEST_F(MapLayerExportTest, WithoutADatabaseNoLayerIsBuilt) {
  // The missing database alone makes the result null: with one, the same empty document list gives
  // a layer in the test above.
  std::unique_ptr<ILayerExportMap> map = LayerExportSlot().Get().CreateMap(*FView, nullptr);
  EXPECT_EQ(map->PrepareVarnikQueryLayerFromVOMNode({}), nullptr);
  EXPECT_EQ(map->PrepareCrossSectionFromMultiDoc({}), nullptr);
}

}  // namespace
}  // namespace varnik
