// The shape-file export run as a host of the tree runs it, through the maps' layer export: the
// lines of a document folder with two cross-section graphics and another document, read from
// the document store of an SQLite database, written where the automation text says.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/CommandOutput.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/DrawingClasses.h"
#include "drawings/data/DocumentPicturePreparer.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "exchange/exports/SHPExport.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "maps/MapClasses.h"
#include "maps/services/MapLayerExport.h"
#include "model/documents/DocumentItem.h"
#include "objects/ObjectClasses.h"
#include "objects/exports/LayerExport.h"
#include "objects/tests/support/ClassesProvided.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

void ProvideShapeFileExportTestClasses() {
  ProvideObjectClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideDrawingClasses();
  RegisterMapClasses();
}

using TShapeFileClassesProvided = TClassesProvided<&ProvideShapeFileExportTestClasses>;

// The class provider is the first base, so the classes are provided before the database fixture
// and the members are built.
class ShapeFileExportTest : private TShapeFileClassesProvided, public TModelDatabaseTest {
 protected:
  // The former data folder is read in the initialiser list, before the body replaces it.
  // "Daten/gis" must exist because the tests export to relative names below it.
  ShapeFileExportTest() : TModelDatabaseTest("shapefiles"), FFormerDataFolder(ProgramDataFolder()) {
    SetProgramDataFolder(PathOf("Daten"));
    fs::create_directories(PathOf("Daten/gis"));
    RegisterLayerExport();
    RegisterDocumentPictureServices();
  }
  ~ShapeFileExportTest() override {
    RegisterDocumentContentPreparer(nullptr);
    LayerExportSlot().Replace(nullptr);
    SetProgramDataFolder(FFormerDataFolder);
  }

  // This work sits in SetUp and not in the constructor because ASSERT macros return from the
  // function, which a constructor does not allow. A fatal failure here also keeps the test body
  // from running.
  void SetUp() override {
    FDatabase = SQLiteDatabase();
    TDocumentStore store(*FDatabase);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    ASSERT_NE(settings, nullptr);
    settings->SetEnabled(true);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(FDatabase->HasDocumentTables);
  }

  // A stored document; its ID.
  std::int32_t Store(std::string_view AName, std::string_view AType, const std::vector<std::uint8_t>& ABytes) const {
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADCLink_PRJID(kDocumentDatabasePrjID);
    item->SetADCLink_INVID(kDocumentDatabaseINVID);
    item->SetADC_DATABytes(ABytes);
    item->SetADC_SIZE(static_cast<std::int32_t>(ABytes.size()));
    TDocumentStore(*FDatabase).DOCUMENTS_AddDocument(*item, true);
    // The ID is read after the add, since nothing before it sets one.
    return item->ADC_ID();
  }

  // A cross-section graphic along the points (UTM zone 32N).
  static std::vector<std::uint8_t> SectionGraphic(const std::vector<std::pair<double, double>>& APoints) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
    // ASSERT_NE would return without a value and does not compile in a function that returns
    // bytes, hence EXPECT_NE.
    EXPECT_NE(section, nullptr);
    section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
    // EPSG 25832 is UTM zone 32N on ETRS89; the check for "UTM_Zone_32N" in the .prj file rests on
    // it.
    section->SectionParams()->SetEPSG(25832);
    for (const auto& [x, y] : APoints) section->SectionPoints()->AddPoint(x, y, 0, 0, "", -1);
    TVarnikStream stream;
    graphic->SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }

  // The method on a document folder holding these documents, as the node's methods make it.
  TGClass_PublicationMethodExportSHP& Method(std::vector<std::string> ADocumentIDs, std::string_view AParams) {
    FNode.FClassID = kTVOMDB_DocumentElementClassID;
    // The node's class tells the export where to look: here the document IDs, in the query test
    // the executed query. The IDs are text, so an entry need not be a number.
    FNode.FDocumentIDs = std::move(ADocumentIDs);
    return NodeMethod(prod_Lines, AParams);
  }

  // FMethods owns the returned method. A second call replaces the collection, so an earlier
  // reference is then no longer valid. The method holds plain pointers to FNode and the database,
  // and the caller fills in the node's class and content before using it.
  TGClass_PublicationMethodExportSHP& NodeMethod(TProduceMode AMode, std::string_view AParams) {
    FNode.FDatabase = FDatabase.get();
    FMethods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
    FMethods->FAutomationParams = AParams;
    auto* method = static_cast<TGClass_PublicationMethodExportSHP*>(
        FMethods->AddClassToCollection(TGClass_PublicationMethodExportSHP::StaticVarnikClass()));
    method->Database = FDatabase.get();
    method->VOMClass = &FNode;
    method->SetProduceMode(AMode);
    return *method;
  }

  const std::string FFormerDataFolder;
  // Members are destroyed in reverse order, so FMethods goes first, while the node and the
  // database its method points to still exist.
  std::unique_ptr<TGClass_Database> FDatabase;
  TStandInPublicationNode FNode;
  std::unique_ptr<TGClass_PublicationMethods> FMethods;
};

TEST_F(ShapeFileExportTest, AFoldersCrossSectionGraphicsAreWrittenAsLines) {
  // The types "VGF" and "vgf" both count as graphics, so their case does not matter.
  const std::int32_t first = Store("Schnitt A", "VGF", SectionGraphic({{500000, 5700000}, {500400, 5700300}}));
  const std::int32_t other = Store("Notiz", "TXT", {'a', 'b'});
  const std::int32_t second =
      Store("Schnitt B", "vgf", SectionGraphic({{501000, 5701000}, {501200, 5701000}, {501200, 5701500}}));
  TGClass_PublicationMethodExportSHP& method =
      Method({std::to_string(first), std::to_string(other), "Ordner", std::to_string(second)},
             "FileName=gis/schnitte.shp");
  const std::unique_ptr<ILayerExportView> view = LayerExportSlot().Get().CreateView();
  method.CreateLayer(*view);
  ASSERT_NE(method.ResultLayer(), nullptr);
  // Four entries give two shapes: the text document and "Ordner", which is no document ID, are
  // passed over without an error.
  EXPECT_EQ(method.ResultLayer()->ShapeCount(), 2);
  method.Run();
  EXPECT_TRUE(method.ExportOK());

  const std::string file = PathOf("Daten/gis/schnitte.shp");
  const std::string shapes = CommandOutput("shpdump -precision 10 '" + file + "'");
  // "Arc" is the tool's word for a polyline shape file.
  EXPECT_NE(shapes.find("Shapefile Type: Arc   # of Shapes: 2"), std::string::npos) << shapes;
  const std::string fields = CommandOutput("dbfdump '" + ChangeFileExtension(file, ".dbf") + "'");
  for (const std::string& expected : {std::string("ADCID"), std::string("Schnitt A"), std::string("Schnitt B"),
                                      std::to_string(second)})
    EXPECT_NE(fields.find(expected), std::string::npos) << expected << "\n" << fields;
  EXPECT_EQ(fields.find("Notiz"), std::string::npos) << fields;
  EXPECT_NE(FileText(ChangeFileExtension(file, ".prj")).find("UTM_Zone_32N"), std::string::npos);
  // The name is built by appending, so this looks for "schnitte.shp.fld" beside the result.
  EXPECT_FALSE(fs::exists(file + ".fld"));
}

TEST_F(ShapeFileExportTest, AFolderWithoutCrossSectionGraphicsRaises8559AndWritesNothing) {
  const std::int32_t other = Store("Notiz", "TXT", {'a', 'b'});
  TGClass_PublicationMethodExportSHP& method = Method({std::to_string(other)}, "FileName=gis/leer.shp");
  const std::unique_ptr<ILayerExportView> view = LayerExportSlot().Get().CreateView();
  // The error comes from CreateLayer. Run is called all the same, to show that without a layer it
  // reports failure and leaves the folder empty.
  EXPECT_EQ(ExpectVarnikError([&] { method.CreateLayer(*view); }).ID, kMsgNoCrossSectionGraphicsInFolder);
  method.Run();
  EXPECT_FALSE(method.ExportOK());
  EXPECT_TRUE(fs::is_empty(PathOf("Daten/gis")));
}

// The points of a query node: its objects' registry rows, the one without coordinates left out.
TEST_F(ShapeFileExportTest, AQueryNodesObjectsAreWrittenAsPoints) {
  const std::string registry = FDatabase->SQL_GetTableName("LOC_LOCREG");
  // The product database holds the registry.
  const std::string columns = " (PRJ_ID, LOCID, INVID, XCOORD, YCOORD, SHORTNAME, LONGNAME, EPSG) VALUES ";
  FDatabase->VDODatabase->ExecuteSQL("INSERT INTO " + registry + columns +
                                     "('P00001', 1, 'I1', 500100, 5700100, 'B1', 'Bohrung 1', 25832)");
  FDatabase->VDODatabase->ExecuteSQL("INSERT INTO " + registry + columns +
                                     "('P00001', 2, 'I2', NULL, NULL, 'B2', 'ohne Lage', 25832)");
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // The query is not run: its results are entered by hand and it is marked as executed. Both
  // objects go in, so it is the export that must drop the one with NULL coordinates.
  for (std::int32_t id : {1, 2}) query->QueryResult()->Objects()->AddLocationObject("P00001", id, "x");
  query->Executed = true;
  FNode.FClassID = kTVOMDB_ObjectQueryClassID;
  // The node keeps a plain pointer, so the query must live until CreateLayer and Run are done.
  FNode.FExecutedQuery = query.get();
  TGClass_PublicationMethodExportSHP& method = NodeMethod(prod_Points, "FileName=gis/punkte.shp");
  const std::unique_ptr<ILayerExportView> view = LayerExportSlot().Get().CreateView();
  method.CreateLayer(*view);
  method.Run();
  EXPECT_TRUE(method.ExportOK());

  const std::string file = PathOf("Daten/gis/punkte.shp");
  const std::string shapes = CommandOutput("shpdump -precision 10 '" + file + "'");
  // Two objects went in and one point comes out; the field checks below show that it is "Bohrung
  // 1".
  EXPECT_NE(shapes.find("Shapefile Type: Point   # of Shapes: 1"), std::string::npos) << shapes;
  const std::string fields = CommandOutput("dbfdump '" + ChangeFileExtension(file, ".dbf") + "'");
  EXPECT_NE(fields.find("Bohrung 1"), std::string::npos) << fields;
  EXPECT_EQ(fields.find("ohne Lage"), std::string::npos) << fields;
  EXPECT_NE(FileText(ChangeFileExtension(file, ".prj")).find("UTM_Zone_32N"), std::string::npos);
  EXPECT_FALSE(fs::exists(file + ".fld"));
}

}  // namespace
}  // namespace varnik
