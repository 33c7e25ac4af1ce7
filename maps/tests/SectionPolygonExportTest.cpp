// The cross-section polygon export over section graphics the tests store in a SQLite database:
// the vertices placed in 2D and 3D, the fills and open lines left out, overlaps cut apart, and
// a missing linked graphic; and the overlap removal itself.
#include "maps/generators/SectionPolygonExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/data/DocumentPicturePreparer.h"
#include "drawings/sections/SectionClasses.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/StyleClasses.h"
#include "maps/generators/GeneratorTasks.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisHelper.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"
#include "model/documents/DocumentItem.h"
#include "objects/tests/support/ClassesProvided.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// The tests store section graphics as documents, write a shape file whose lines name those
// documents by ID, and let the generator turn the polylines into polygons in a preview viewer.
// StoreSection has to run before Bind, because the IDs it returns go into the shape file, and Bind
// before Execute, because it gives the generator its line layer. PolygonWKTs then reads the result
// from the preview. The fixture's map, preview and generator are shared by these steps. The
// overlap test needs none of this and works on memory layers.
constexpr std::int32_t kEPSG = 25832;

using TSectionClassesProvided =
    TClassesProvided<&ProvideStyleClasses, &ProvideGraphicClasses, &ProvideSectionClasses, &ProvideMapTestClasses>;

// Grows a box over the points of all parts. A feature without parts gives the default extent back
// unchanged.
TGisExtent ExtentOf(const TGisFeature& AFeature) {
  TGisExtent extent;
  for (const auto& part : AFeature.Shape.Parts)
    for (const TGisPoint& p : part) extent.Include(p);
  return extent;
}

// Insertion order decides who wins. "unten" spans x 0 to 10 and loses 5 to 10 to "mitte", so its
// right edge moves to 5. "bedeckt" (6 to 8 by 2 to 4) comes after "mitte" and is not cut by it,
// but the later "oben" (5 to 9 by 1 to 5) covers it completely.
TEST(RemoveOverlappingsTest, EachPolygonLosesWhatLaterOnesCover) {
  auto layer = TGisVectorLayer::CreateMemoryLayer("p", kEPSG, TGisGeometryKind::Polygon,
                                                  {{"NAME", TGisFieldKind::String, 10, 0}});
  layer->AddShapeWKT("POLYGON ((0 0,10 0,10 10,0 10,0 0))", {"unten"});
  layer->AddShapeWKT("POLYGON ((5 0,15 0,15 10,5 10,5 0))", {"mitte"});
  layer->AddShapeWKT("POLYGON ((6 2,8 2,8 4,6 4,6 2))", {"bedeckt"});    // lies inside "mitte"
  layer->AddShapeWKT("POLYGON ((5 1,9 1,9 5,5 5,5 1))", {"oben"});
  layer->AddShapeWKT("POLYGON ((50 50,60 50,60 60,50 60,50 50))", {"allein"});
  TGisHelper::RemoveOverlappings(*layer);
  std::vector<std::string> names;
  std::vector<TGisExtent> extents;
  for (const std::int64_t uid : layer->UIDs()) {
    const std::optional<TGisFeature> feature = layer->GetShape(uid);
    ASSERT_TRUE(feature);
    names.push_back(*feature->Values[0]);
    extents.push_back(ExtentOf(*feature));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"unten", "mitte", "oben", "allein"})) << "the covered one is removed";
  EXPECT_DOUBLE_EQ(extents[0].XMax, 5);
  // "mitte" loses the piece under "oben" yet still touches x = 5 below y = 1 and above y = 5, so
  // its left edge stays.
  EXPECT_DOUBLE_EQ(extents[1].XMin, 5);
  EXPECT_EQ(extents[2], (TGisExtent{5, 1, 9, 5, true}));
  EXPECT_EQ(extents[3], (TGisExtent{50, 50, 60, 60, true}));
  // No two overlap any more: the areas add up to the union's.
  auto copy = TGisVectorLayer::CreateMemoryLayer("u", kEPSG, TGisGeometryKind::Polygon);
  // The copy takes the geometry alone, since its layer was created without fields.
  for (const std::int64_t uid : layer->UIDs()) copy->AddShapeWKT(layer->ShapeWKT(uid), {});
  TGisHelper::RemoveOverlappings(*copy);
  EXPECT_EQ(copy->FeatureCount(), 4) << "a second pass finds nothing";
}

// The class provider is the first base, so it is constructed before the database base and before
// the members, which create map and generator objects in their initializers.
class SectionPolygonExportTest : private TSectionClassesProvided, public TModelDatabaseTest {
 protected:
  SectionPolygonExportTest() : TModelDatabaseTest("sectionexport") {
    CreatePenStylePalette();
    CreateBrushStylePalette();
    RegisterDocumentPictureServices();
    GeneratorTaskPool();
    FDatabase = SQLiteDatabase();
    TDocumentStore store(*FDatabase);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    settings->SetEnabled(true);
    // StoreSection and StoreLinkedSection add documents to these tables, so they have to exist
    // before a test begins.
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    FMap->SetDatabase(FDatabase.get());
    FMap->NeedMapSettings().SetEPSGCode(kEPSG);
    // With the temporary folder as root, the layer can name its source as plain "Schnitte.shp".
    FMap->SetGisFileRoots(TGisFileRoots({Folder().string()}));
    FGenerator->SetPreviewGIS(&FPreview);
  }
  // The objects are released here by hand because members would otherwise die after this body,
  // when the style palettes are already freed. The generator goes before the map it works on, and
  // the map before the database it points to.
  ~SectionPolygonExportTest() override {
    FGenerator.reset();
    FMap.reset();
    FDatabase.reset();
    // Clears the registered preparer so that it does not stay behind for tests that run later in
    // the process.
    RegisterDocumentContentPreparer(nullptr);
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // Paper units are a hundredth of a world unit: the point (700000, 12000) lies 7000 along the
  // section at height 120.
  struct TPolyLine {
    std::vector<std::pair<std::int32_t, std::int32_t>> Points;  // paper: centimetres along, of height
    // Chooses a brush sign for the outline instead of a vector sign. The generator leaves such
    // polygons out while IgnoreRasterPolygons is on.
    bool BrushFill = false;
    std::string Name;
  };

  // A section graphic along ALine (world points) holding the polylines; its document ID.
  std::int32_t StoreSection(const std::vector<std::pair<double, double>>& ALine, const std::vector<TPolyLine>& ALines) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns the ID.
    EXPECT_NE(section, nullptr);
    for (const auto& [x, y] : ALine) section->SectionPoints()->AddPoint(x, y, 0, 0, "", -1);
    TGClass_GraphicObjects* objects = graphic->GraphicObjects();
    for (const TPolyLine& line : ALines) {
      auto* polyLine = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPolyLine>(objects));
      // The layer number matches the one whose name is kept in FLayerName below; exported polygons
      // carry that name in their first field.
      polyLine->SetLayer(1);
      polyLine->SetElementName(line.Name);
      for (const auto& [x, y] : line.Points) polyLine->PolyPoints()->AddSimplePoint(x, y);
      if (line.BrushFill)
        polyLine->GetSignOutLine()->SetBrushSign(1, 0x0000FF);
      else
        polyLine->GetSignOutLine()->Sign()->SetVectorSign("", 3, 0, 0xFFFFFF, 0);
    }
    // Each call overwrites the name, so it belongs to the graphic stored last.
    FLayerName = graphic->LAYER_GetName(1);
    TVarnikStream stream;
    graphic->SaveVarnikClassToStream(stream);
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    // The counter keeps document names apart within a test: "Schnitt 1", then "Schnitt 2".
    item->SetADC_NAME("Schnitt " + std::to_string(++FStored));
    item->SetADC_TYPE("VGF");
    item->SetADCLink_PRJID(kDocumentDatabasePrjID);
    item->SetADCLink_INVID(kDocumentDatabaseINVID);
    item->SetADC_DATABytes({bytes.begin(), bytes.end()});
    // The size is taken from the bytes as serialized, before ZipData packs them.
    item->SetADC_SIZE(static_cast<std::int32_t>(bytes.size()));
    item->SetDataCompressed(true);
    item->ZipData();
    TDocumentStore(*FDatabase).DOCUMENTS_AddDocument(*item, true);
    // The ID is read after the document was added, and callers write it into the line layer.
    return item->ADC_ID();
  }

  // Stores a document that carries a file name and no bytes. The file is not looked for here, so a
  // path to nothing can be stored and the error left to the export.
  std::int32_t StoreLinkedSection(const std::string& AFileName) {
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME("Verweis");
    item->SetADC_TYPE("VGF");
    item->SetADCLink_PRJID(kDocumentDatabasePrjID);
    item->SetADCLink_INVID(kDocumentDatabaseINVID);
    item->SetADC_FILE(AFileName);
    TDocumentStore(*FDatabase).DOCUMENTS_AddDocument(*item, false);
    return item->ADC_ID();
  }

  // The section lines as the map's layer "Schnitte", one line per document ID (texts as given).
  TGisVectorLayer* Bind(const std::vector<std::string>& AIDs) {
    // The ID column is a text field, which lets a test enter something that is no number.
    auto lines = TGisVectorLayer::CreateMemoryLayer("Schnitte", kEPSG, TGisGeometryKind::Line,
                                                    {{"ADC_ID", TGisFieldKind::String, 20, 0}});
    // Line i runs from x 0 to 100 at y = 10 * i, so the third is "LINESTRING (0 20,100 20)". These
    // lines just identify the documents; the exported places follow from the section points inside
    // the graphic.
    for (std::size_t i = 0; i < AIDs.size(); ++i)
      lines->AddShapeWKT("LINESTRING (0 " + std::to_string(i * 10) + ",100 " + std::to_string(i * 10) + ")",
                         {AIDs[i]});
    WriteGisVectorFile(*lines, PathOf("Schnitte.shp"), kEPSG);
    TGClass_EGIS_LayerElementar& layer =
        FMap->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Schnitte", lt_SHP);
    layer.NeedBasicSettings().SetSourceFile("Schnitte.shp");
    // The generator is bound to the layer first and then loads its sources; the line layer is
    // asked for after both.
    FGenerator->MapPreview_InitByLayer(&layer);
    FGenerator->MapPreview_UpdateSources();
    // The map viewer's selection lives in the layer's per-shape state.
    return const_cast<TGisVectorLayer*>(FGenerator->SectionLineLayer());
  }

  // An absent "Polygons" layer and one without shapes both give an empty list. Polygons come in
  // the order of their UIDs.
  std::vector<std::string> PolygonWKTs() const {
    std::vector<std::string> wkts;
    const TGisVectorLayer* polygons = FPreview.GetVectorLayer("Polygons");
    if (polygons == nullptr) return wkts;
    for (const std::int64_t uid : polygons->UIDs()) wkts.push_back(polygons->ShapeWKT(uid));
    return wkts;
  }

  // Owned here, while the map holds a plain pointer to it.
  std::unique_ptr<TGClass_Database> FDatabase;
  std::unique_ptr<TGClass_EGIS_Map> FMap = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  TVarnik_GisViewerWnd FPreview;
  std::unique_ptr<TGClass_EGIS_ExportCrossSection3d> FGenerator =
      TG_Varnik::CreateRoot<TGClass_EGIS_ExportCrossSection3d>();
  std::string FLayerName;
  std::int32_t FStored = 0;
};

TEST_F(SectionPolygonExportTest, TheSettingsDefaultsAndTheHints) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  const TGClass_EGIS_ExportOption2D3D* options = FGenerator->ExportOption2D3D();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Dimension(), ed_2D);
  EXPECT_EQ(options->SourceX(), useX);
  EXPECT_EQ(options->SourceY(), useZ);
  // With these factors a 2D vertex is (x, -z), so heights come out with their sign turned.
  EXPECT_EQ(options->FactorX(), 1.0);
  EXPECT_EQ(options->FactorY(), -1.0);
  EXPECT_EQ(FGenerator->ExportOption(), teo_ExportSelected);
  EXPECT_EQ(FGenerator->SplitMode(), psm_Difference);
  EXPECT_TRUE(FGenerator->IgnoreRasterPolygons());
  EXPECT_EQ(options->GetUserClassName(), "2D / 3D settings");
  EXPECT_EQ(FGenerator->GetUserClassName(), "Export coss-section");
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "Save polygons...");

  // No document with ID 1 is stored; the hints and the suggested name can be checked because
  // nothing is executed.
  TGisVectorLayer* lines = Bind({"1"});
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(FGenerator->CanExecuteHint(), "Es ist keine Schnittlinie ausgewählt.") << "the German text stands in";
  // The missing selection matters just for the selected-lines option, so exporting all clears the
  // hint.
  FGenerator->SetExportOption(teo_ExportAll);
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  FGenerator->SetExportOption(teo_ExportSelected);
  lines->SetShapeSelected(lines->UIDs().front(), true);
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  // The suggestion is built from the layer's name.
  EXPECT_EQ(suggestions[0]->FileName(), "Schnitte_polygons");
  EXPECT_EQ(suggestions[0]->FileFilter(), GetResourceText(kMsgShapeFileFilter));
}

// (500, 7000, 120) of a section running north along x = 500 becomes (500, -120) in 2D and
// (500, 7000, -120) in 3D.
TEST_F(SectionPolygonExportTest, VerticesArePlacedIn2DAnd3D) {
  // The corners lie 7000 and 8000 along the section at heights 120 and 20.
  const std::vector<std::pair<std::int32_t, std::int32_t>> box = {
      {700000, 12000}, {800000, 12000}, {800000, 2000}, {700000, 2000}};
  const std::int32_t id = StoreSection({{500, 0}, {500, 10000}}, {{box, false, "Ton"}});
  Bind({std::to_string(id)});
  FGenerator->SetExportOption(teo_ExportAll);
  struct TCase {
    TExportDimension Dimension;
    std::string Start;
  };
  // The section runs along constant x, so in 2D the corners fall together in pairs and the polygon
  // has no area. It must still be exported. 3D adds y and keeps the corners apart.
  for (const TCase& c : {TCase{ed_2D, "POLYGON ((500 -120,500 -120,500 -20,500 -20,500 -120))"},
                         TCase{ed_3D, "POLYGON ((500 7000 -120,500 8000 -120,500 8000 -20,500 7000 -20,500 7000 -120))"}}) {
    SCOPED_TRACE(c.Start);
    FGenerator->ExportOption2D3D()->SetDimension(c.Dimension);
    FGenerator->Execute();
    EXPECT_EQ(FPreview.View3D(), c.Dimension == ed_3D);
    // The second case again expects a single polygon, so a run has to replace the result of the
    // one before.
    EXPECT_EQ(PolygonWKTs(), std::vector<std::string>{c.Start});
    EXPECT_EQ(FGenerator->CounterPoly(), 1);
    EXPECT_TRUE(FGenerator->CanSaveData());
    const TGisVectorLayer* polygons = FPreview.GetVectorLayer("Polygons");
    ASSERT_NE(polygons, nullptr);
    EXPECT_EQ(polygons->EPSG(), kEPSG);
    const std::optional<TGisFeature> feature = polygons->GetShape(polygons->UIDs().front());
    ASSERT_TRUE(feature);
    // The first field holds the graphic's layer name, the second the polyline's element name.
    EXPECT_EQ(feature->Values[0], FLayerName);
    EXPECT_EQ(feature->Values[1], "Ton");
  }
  // Other planes and factors: y as x, z doubled.
  FGenerator->ExportOption2D3D()->SetDimension(ed_2D);
  FGenerator->ExportOption2D3D()->SetSourceX(useY);
  FGenerator->ExportOption2D3D()->SetFactorY(2);
  FGenerator->Execute();
  // X is now y times 1 and Y is z times 2, so the corner (500, 7000, 120) becomes (7000, 240).
  EXPECT_EQ(PolygonWKTs(), std::vector<std::string>{"POLYGON ((7000 240,8000 240,8000 40,7000 40,7000 240))"});
  FGenerator->SaveData(0, PathOf("Polygone.shp"));
  auto saved = TGisVectorLayer::Open(TGisFileRoots({Folder().string()}), "Polygone.shp");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->FeatureCount(), 1);
}

TEST_F(SectionPolygonExportTest, FillsOpenLinesSelectionAndOverlaps) {
  // Along x from (0, 0): paper x / 100 is x, paper y / 100 is z, so 2D gives (x, -z).
  const std::int32_t first = StoreSection({{0, 0}, {1000, 0}}, {
                                                                   {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, false, "A"},
                                                                   {{{500, 0}, {1500, 0}, {1500, 1000}, {500, 1000}}, false, "B"},
                                                                   {{{0, 0}, {100, 0}, {100, 100}}, true, "Pinsel"},
                                                                   {{{0, 0}, {100, 0}}, false, "offen"},
                                                               });
  const std::int32_t onlyOpen = StoreSection({{0, 0}, {1000, 0}}, {{{{0, 0}, {100, 0}}, false, "offen"}});
  // The four lines name a stored graphic, a text that is no number, an ID nobody stored and a
  // graphic with just an open line. The middle two must be passed over without an error.
  TGisVectorLayer* lines = Bind({std::to_string(first), "keine Zahl", "99999", std::to_string(onlyOpen)});
  const std::vector<std::int64_t> uids = lines->UIDs();
  for (const std::int64_t uid : uids) lines->SetShapeSelected(uid, true);

  FGenerator->Execute();
  // A and B count as polygons; "Pinsel" is left out for its brush. The two open lines come from
  // the two readable graphics.
  EXPECT_EQ(FGenerator->CounterPoly(), 2);
  EXPECT_EQ(FGenerator->CounterLine(), 2);
  std::vector<std::string> wkts = PolygonWKTs();
  ASSERT_EQ(wkts.size(), 2u);
  EXPECT_NE(wkts[0].find("5 0"), std::string::npos) << "A ends where B begins: " << wkts[0];
  // The space matters: A keeps its lower edge at y = -10, which is followed by a comma or bracket,
  // whereas an x of 10 would be followed by a space.
  EXPECT_EQ(wkts[0].find("10 "), std::string::npos) << wkts[0];

  FGenerator->SetSplitMode(psm_Keep);
  FGenerator->SetIgnoreRasterPolygons(false);
  FGenerator->Execute();
  // With brush polygons admitted, "Pinsel" joins A and B, and in keep mode A retains its full
  // width to x = 10.
  EXPECT_EQ(FGenerator->CounterPoly(), 3);
  wkts = PolygonWKTs();
  ASSERT_EQ(wkts.size(), 3u);
  EXPECT_EQ(wkts[0], "POLYGON ((0 0,10 0,10 -10,0 -10,0 0))");

  // Only the line whose graphic holds only an open polyline is selected.
  lines->ClearSelection();
  lines->SetShapeSelected(uids[3], true);
  FGenerator->Execute();
  // The counters start again with each run: none of the three polygons counted before is left in
  // them.
  EXPECT_EQ(FGenerator->CounterPoly(), 0);
  EXPECT_EQ(FGenerator->CounterLine(), 1);
  EXPECT_FALSE(FGenerator->CanSaveData());
  EXPECT_TRUE(PolygonWKTs().empty());
}

TEST_F(SectionPolygonExportTest, AMissingLinkedGraphicEndsTheRunKeepingWhatCameBefore) {
  const std::int32_t stored =
      StoreSection({{0, 0}, {1000, 0}}, {{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, false, "A"}});
  const std::string missing = PathOf("fehlt.vgf");
  const std::int32_t linked = StoreLinkedSection(missing);
  // The readable graphic is on the first line, so its polygon is made before the linked one fails.
  Bind({std::to_string(stored), std::to_string(linked)});
  FGenerator->SetExportOption(teo_ExportAll);
  try {
    FGenerator->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgFileDoesNotExist);
    EXPECT_NE(std::string(error.what()).find("fehlt.vgf"), std::string::npos) << error.what();
  }
  // The exception must not undo the work: A is still in the preview.
  EXPECT_EQ(PolygonWKTs().size(), 1u);
}

}  // namespace
}  // namespace varnik
