// The elevation generator against tiles the tests zip and serve on the loopback, the background
// snapshot from loopback web tiles, and the triangulation of a layer's points.
#include "maps/generators/TerrainGenerators.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/HttpTestSupport.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ImageEncoders.h"
#include "maps/generators/GeneratorTasks.h"
#include "maps/generators/SectionPolygonExport.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisHelper.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using httptest::HttpAnswer;
using httptest::TLoopbackHttpServer;
using httptest::TRecordedRequest;

// ---- A stored zip archive, entries as given (names unchecked: the tests make hostile ones) ----

std::uint32_t Crc32(const std::string& data) {
  // Bitwise CRC-32 in its reflected form, as zip entries need it. The register starts with all
  // bits set and is inverted at the end.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char c : data) {
    crc ^= c;
    // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial is
    // applied just when the bit shifted out is 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The central directory grows beside the local entries in one pass, and is appended once their
  // offsets are known.
  std::string out, central;
  // Zip numbers are little-endian: 0x1234 is written as 34 12. Bits above the sixteenth are
  // dropped.
  auto put16 = [](std::string& s, std::uint32_t v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8 & 0xFF); };
  auto put32 = [&](std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF), put16(s, v >> 16); };
  for (const auto& [name, data] : entries) {
    // The offset is taken before the header is appended, since the central record must point at
    // the header's first byte. The first entry has offset 0.
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size()), crc = Crc32(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    out += "PK\x03\x04";
    // Version needed, flags, method, time and date. Method 0 means stored, and 0x21 packs day 1
    // and month 1, because a zero date would name no valid day.
    put16(out, 20), put16(out, 0), put16(out, 0), put16(out, 0), put16(out, 0x21);
    // Compressed and uncompressed sizes are equal because the data is stored as it is.
    put32(out, crc), put32(out, size), put32(out, size);
    put16(out, static_cast<std::uint32_t>(name.size())), put16(out, 0);
    out += name + data;
    central += "PK\x01\x02";
    put16(central, 20), put16(central, 20), put16(central, 0), put16(central, 0), put16(central, 0),
        put16(central, 0x21);
    put32(central, crc), put32(central, size), put32(central, size);
    // The name length is followed by empty extra and comment lengths; the name itself comes after
    // the fixed fields, once the offset is written.
    put16(central, static_cast<std::uint32_t>(name.size())), put16(central, 0), put16(central, 0);
    put16(central, 0), put16(central, 0), put32(central, 0), put32(central, offset);
    central += name;
  }
  // Measured before the directory is appended, as the end record has to tell where it starts.
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  out += "PK\x05\x06";
  put16(out, 0), put16(out, 0);
  // The number of entries is given twice, for this disk and for the whole archive, which are the
  // same here.
  put16(out, static_cast<std::uint32_t>(entries.size())), put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(central.size())), put32(out, centralOffset), put16(out, 0);
  return out;
}

// Runs the calls that worker tasks queue for the main thread until the generator stops. A test
// that merely slept would leave those calls waiting. The ASSERT leaves this function but not the
// calling test, which goes on with its own checks.
void WaitForRun(TGClass_EGIS_GeneratorAbstract& AGenerator) {
  // The limit turns a run that hangs into a failure. A steady clock keeps the limit independent of
  // changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (AGenerator.Running() && std::chrono::steady_clock::now() < deadline) {
    GeneratorTaskPool().ProcessMainThreadCalls();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(AGenerator.Running()) << "the run did not end";
}

// The program-data folder with its configuration for one test.
class TerrainTest : public TTempFolderTest {
 protected:
  TerrainTest() : TTempFolderTest("terrain") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();
    // The file is written before the configuration starts on this folder, so that its settings are
    // there to be read.
    PutFileText(PathOf("VARNIK.INI"), "[System]\n");
    StartVarnikConfig(Folder().string() + "/");
    // Cache() asks the running configuration for its path, so this has to follow
    // StartVarnikConfig. The elevation generator refuses to run when the folder is absent.
    fs::create_directories(Cache());
    fs::create_directories(VarnikConfig()->ConfigSystem()->ConfigFolder());
    // Degrees are the default here; the snapshot and triangulation fixtures set their own system
    // afterwards.
    FMap->NeedMapSettings().SetEPSGCode(kWGS84EPSG);
    FMap->SetGISView(&FMapViewer);
  }
  // The generators belong to the derived fixtures, so they are gone before the configuration
  // stops.
  ~TerrainTest() override { StopVarnikConfig(); }

  // Works between StartVarnikConfig and StopVarnikConfig, as the pointers are followed without a
  // check.
  static TGClass_VarnikConfigSystem& System() { return *VarnikConfig()->ConfigSystem(); }
  static std::string Cache() { return System().SRTMCacheFolder(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_EGIS_Map> FMap = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  TVarnik_GisViewerWnd FMapViewer;
  TVarnik_GisViewerWnd FPreview;
};

// ---- The stored classes ----

TEST(TerrainClassesTest, EveryClassRoundTripsWithDefaultsAndWithValues) {
  RegisterCoreClassesOnce(&ProvideMapTestClasses);
  // SetValues moves an object away from its defaults, so that a field left out of the stream shows
  // up as a difference.
  struct TCase {
    std::uint16_t ClassID;
    std::function<void(TG_Varnik&)> SetValues;
  };
  const std::vector<TCase> cases = {
      {kEGIS_ElevationClassID,
       [](TG_Varnik& o) { static_cast<TGClass_EGIS_Elevation&>(o).SetSRTMCacheFolder("$%VARNIKROOT$SRTM"); }},
      {kEGIS_OSMImageClassID, [](TG_Varnik&) {}},
      {kEGIS_TriangulationClassID,
       [](TG_Varnik& o) { static_cast<TGClass_EGIS_Triangulation&>(o).SetTriangulationType(tt_voronoi); }},
      {kEGIS_ExportOption2D3DClassID,
       [](TG_Varnik& o) {
         auto& options = static_cast<TGClass_EGIS_ExportOption2D3D&>(o);
         options.SetDimension(ed_3D);
         options.SetSourceX(useY);
         options.SetSourceY(useX);
         options.SetFactorX(0.5);
         options.SetFactorY(2);
       }},
      {kEGIS_ExportCrossSection3dClassID,
       [](TG_Varnik& o) {
         auto& export3d = static_cast<TGClass_EGIS_ExportCrossSection3d&>(o);
         export3d.SetExportOption(teo_ExportAll);
         export3d.SetSplitMode(psm_Keep);
         export3d.SetIgnoreRasterPolygons(false);
         export3d.ExportOption2D3D()->SetFactorY(-3);
       }},
  };
  std::vector<std::string> names;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ClassID);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    // An unregistered class could come back as a placeholder that merely carries bytes through and
    // would pass the round trips below, so it is ruled out first.
    ASSERT_EQ(dynamic_cast<TG_PassThrough*>(object.get()), nullptr) << "the real class, not the placeholder";
    EXPECT_EQ(object->GetVarnikClassRegGUID(), c.ClassID);
    const std::vector<std::uint8_t> defaults = Saved(*object);
    // Load and save again must give the same bytes; comparing streams covers the stored fields
    // without naming them.
    EXPECT_EQ(Saved(*Loaded(c.ClassID, defaults)), defaults);
    c.SetValues(*object);
    const std::vector<std::uint8_t> values = Saved(*object);
    // The snapshot generator's setter is empty, so its two streams are the same and the inequality
    // cannot be asked of it.
    if (c.ClassID != kEGIS_OSMImageClassID) {
      EXPECT_NE(values, defaults);
    }
    std::unique_ptr<TG_Varnik> loaded = Loaded(c.ClassID, values);
    EXPECT_EQ(Saved(*loaded), values);
    // Copying an object has to keep the values too, starting from the loaded object.
    EXPECT_EQ(Saved(*loaded->CreateRootClassCopy()), values);
    names.push_back(RegisteredClassOf(c.ClassID).Name());
  }
  ExpectRealClassesNameTheirItems(names, {}, true);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_EGIS_Triangulation>()->TriangulationType(), tt_delauny);
}

// ---- Elevation ----

constexpr std::int32_t kTileCells = 50;  // 0.1° cells

// The lower left corner of a tile in degrees; tiles are 5° wide and high.
struct TTileBounds {
  double XMin, YMin;
};

// Columns count eastward from 180° W and rows southward from 60° N, both from 1. Tile (39, 3)
// gives -180 + 5 * 38 = 10 and 60 - 15 = 45, so it covers 10 to 15° E and 45 to 50° N.
TTileBounds BoundsOf(std::int32_t AColumn, std::int32_t ARow) {
  return {-180.0 + 5 * (AColumn - 1), 60.0 - 5 * ARow};
}

// Select puts a rectangle on the map and prepares the generator, Run starts it and waits, and the
// tests then look at the tile list, the cache folder and the server's record of requests. The
// tests that download call Serve before Run, as it points the configuration at the loopback
// server.
class ElevationTest : public TerrainTest {
 protected:
  ElevationTest() {
    // A square window keeps a square rectangle as the visible extent.
    FPreview.SetWindowSize(400, 400);
    FGenerator->SetPreviewGIS(&FPreview);
    FGenerator->MapImage = &FImage;
  }
  // Frees the generator while the image, the preview and the configuration it uses still exist.
  ~ElevationTest() override { FGenerator.reset(); }

  // A GeoTIFF of the cell: each cell ABase + column + row (no-data ANoData), with AHoles cells
  // set to their value.
  std::string TileBytes(std::int32_t AColumn, std::int32_t ARow, double ABase, double ANoData = -32768,
                        const std::map<std::pair<int, int>, double>& AHoles = {}) const {
    const TTileBounds b = BoundsOf(AColumn, ARow);
    auto grid = TGisRasterLayer::CreateMemory("t", kWGS84EPSG, {b.XMin, b.YMin, b.XMin + 5, b.YMin + 5, true}, kTileCells,
                                              kTileCells, ANoData);
    // Row 0 is the northern edge. With base 100, the cell in column 10 and row 30 holds 140, so
    // the expected ranges can be worked out from the cell numbers.
    for (int row = 0; row < kTileCells; ++row)
      for (int column = 0; column < kTileCells; ++column) grid->SetCellValue(column, row, ABase + column + row);
    // The special cells are written last, over the regular values.
    for (const auto& [cell, value] : AHoles) grid->SetCellValue(cell.first, cell.second, value);
    const std::string file = PathOf("made.tif");
    WriteGisRasterWindow(*grid, file, grid->Extent(0));
    std::string bytes = FileText(file);
    // The file has served its purpose once its bytes are read, and the next tile uses the same
    // name.
    fs::remove(file);
    return bytes;
  }

  // The rectangle must be on the map before the generator is initialised from it. The sources are
  // loaded last.
  void Select(double AXMin, double AYMin, double AXMax, double AYMax) {
    FMap->FMouseSelRect.MapRect = {AXMin, AYMin, AXMax, AYMax, true};
    FGenerator->MapPreview_InitByMap(FMap.get());
    FGenerator->MapPreview_UpdateSources();
  }

  // Execute may return while the download is still going. If it refuses to start, Running is false
  // and the wait ends at once.
  void Run() {
    FGenerator->Execute();
    WaitForRun(*FGenerator);
  }

  std::vector<std::string> TileNames() const {
    std::vector<std::string> names;
    for (const auto& tile : FGenerator->TileList()) names.push_back(tile->Name);
    return names;
  }

  std::set<std::string> CacheContent() const { return FolderContent(Cache()); }

  // Serves AArchives by path; 404 for the rest.
  std::unique_ptr<TLoopbackHttpServer> Serve(std::map<std::string, std::string> AArchives) {
    // The archives are moved into the handler, which goes on answering after this function has
    // returned.
    auto server = std::make_unique<TLoopbackHttpServer>([archives = std::move(AArchives)](const TRecordedRequest& r) {
      // The keys are request paths such as "/data/srtm_39_03.zip", compared exactly.
      const auto it = archives.find(r.Target());
      if (it == archives.end()) return HttpAnswer(404, "Not Found", "no");
      return HttpAnswer(200, "OK", it->second, "application/zip");
    });
    // This overwrites the configured address, so a test that wants no server clears the setting
    // after calling Serve.
    System().SRTMServer = server->BaseURL();
    return server;
  }

  TGisMapImage FImage;
  std::unique_ptr<TGClass_EGIS_Elevation> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Elevation>();
};

TEST(SRTMTileNamesTest, NamesAddressesAndTheBuiltInIndex) {
  // Column and row are padded to two digits.
  EXPECT_EQ(SRTMTileName(1, 1), "srtm_01_01");
  EXPECT_EQ(SRTMTileName(39, 3), "srtm_39_03");
  EXPECT_EQ(SRTMTileName(72, 24), "srtm_72_24");
  EXPECT_EQ(SRTMTileAddress("https://tiles.example/", "srtm_39_03"), "https://tiles.example/data/srtm_39_03.zip");
  // A base address gives the same result with and without its closing slash.
  EXPECT_EQ(SRTMTileAddress("https://tiles.example", "srtm_39_03"), "https://tiles.example/data/srtm_39_03.zip");
  EXPECT_EQ(SRTMTileAddress("", "srtm_39_03"), "");
  auto index = TGisHelper::ReadGeoJSON("i", SRTMBuiltInIndexGeoJSON(), kWGS84EPSG,
                                       {{"NAME", TGisFieldKind::String, 20, 0}, {"SIZE", TGisFieldKind::String, 20, 0}});
  ASSERT_NE(index, nullptr);
  // 72 columns of 5° span 360° and 24 rows span the 120° between 60° N and 60° S.
  EXPECT_EQ(index->FeatureCount(), 72 * 24);
  const TGisExtent all = index->Extent(0);
  // The cells are widened by 0.00042° on their sides, so neighbours overlap slightly and the outer
  // edge passes 180°.
  EXPECT_NEAR(all.XMin, -180.00042, 1e-9);
  EXPECT_NEAR(all.YMax, 60.00042, 1e-9);
  EXPECT_NEAR(all.YMin, -60.00042, 1e-9);
  const std::optional<TGisFeature> first = index->GetShape(index->UIDs().front());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Values[0], "srtm_01_01") << "fields matched ignoring case";
  EXPECT_EQ(first->Values[1], "0");
}

TEST_F(ElevationTest, TheCacheFolderItsDefaultAndTheHints) {
  EXPECT_EQ(FGenerator->SRTMCacheFolderHint(), "");
  EXPECT_EQ(FGenerator->SRTMCacheFolder(), Cache());
  EXPECT_TRUE(Cache().ends_with("EGIS/SRTMCACHE/")) << Cache();
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  FGenerator->SetSRTMCacheFolder("$%VARNIKROOT$ANDERS");
  // The placeholder stands for the program-data folder, and a closing slash is added to the
  // result.
  EXPECT_EQ(FGenerator->SRTMCacheFolder(), Folder().string() + "/ANDERS/");
  EXPECT_EQ(FGenerator->CanExecuteHint(), GetResourceTextFmt(kMsgNoFolder, {Folder().string() + "/ANDERS/"}));
  // The run is refused because nobody created the folder "ANDERS".
  FGenerator->Execute();
  EXPECT_FALSE(FGenerator->Running()) << "no folder, no run";
  EXPECT_EQ(FGenerator->GetUserClassName(), "Load elevation data");
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "Saving graphic...");
}

// A rectangle inside a tile takes that tile, one across a corner the four; a rectangle within
// the index's widening of a border takes the neighbour too.
TEST_F(ElevationTest, TheRectangleChoosesTheTiles) {
  struct TCase {
    double XMin, YMin, XMax, YMax;
    std::set<std::string> Tiles;
  };
  // Tile column 40 begins at 15° but is widened to 14.99958°. A rectangle ending at 14.9999
  // reaches into it, while one ending at 14.999 does not.
  const std::vector<TCase> cases = {
      {11, 46, 12, 47, {"srtm_39_03"}},
      {14, 49, 16, 51, {"srtm_39_02", "srtm_39_03", "srtm_40_02", "srtm_40_03"}},
      {13.9999, 46, 14.9999, 47, {"srtm_39_03", "srtm_40_03"}},
      {13.999, 46, 14.999, 47, {"srtm_39_03"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.XMax);
    // A new generator and an emptied preview keep the tiles of one case out of the next.
    FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Elevation>();
    FGenerator->SetPreviewGIS(&FPreview);
    FPreview.DeleteAll();
    Select(c.XMin, c.YMin, c.XMax, c.YMax);
    // Without a server nothing is fetched, yet the tiles chosen by the rectangle must still be
    // listed.
    System().SRTMServer.clear();
    Run();
    const std::vector<std::string> names = TileNames();
    // Comparing sets leaves the order of the tiles open.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.Tiles);
  }
}

TEST_F(ElevationTest, OneTileIsFetchedCutMeasuredAndSavedAndACachedTileFetchesNothing) {
  auto server = Serve({{"/data/srtm_39_03.zip", ZipOf({{"srtm_39_03.tif", TileBytes(39, 3, 100)}})}});
  Select(11, 46, 12, 47);
  // Until the run, the picture of the map stands in for the preview; afterwards the two change
  // places.
  EXPECT_TRUE(FImage.Visible);
  EXPECT_EQ(FImage.Picture.Width(), FImage.Width);
  EXPECT_FALSE(FPreview.Visible());
  EXPECT_NE(FPreview.Get("SRTMInfoLayer"), nullptr);
  Run();
  EXPECT_FALSE(FImage.Visible);
  EXPECT_TRUE(FPreview.Visible());
  ASSERT_EQ(TileNames(), std::vector<std::string>{"srtm_39_03"});
  EXPECT_TRUE(FGenerator->TileList()[0]->TileOK);
  // One tile means one request, and the count serves as the reference for the second generator
  // below.
  EXPECT_EQ(server->Requests().size(), 1u);
  EXPECT_EQ(CacheContent(), std::set<std::string>{"srtm_39_03.tif"}) << "the archive's folder is gone";
  // Cells of 0.1° with centres strictly inside (11, 46) - (12, 47): columns 10-19 from 10° E,
  // rows 30-39 from 50° N.
  EXPECT_DOUBLE_EQ(FGenerator->MinVal(), 100 + 10 + 30);
  EXPECT_DOUBLE_EQ(FGenerator->MaxVal(), 100 + 19 + 39);
  EXPECT_EQ(FGenerator->GetFinishedMessage(), GetResourceText(kMsgSRTMDataSupplied));
  EXPECT_TRUE(FGenerator->CanSaveData());
  // A completed run leaves a hint of its own, so the generator does not offer to run again.
  EXPECT_EQ(FGenerator->CanExecuteHint(), GetResourceText(kMsgDataCollectionCompleted));
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0]->FileName(), "srtm_39_03_cutted");
  EXPECT_EQ(suggestions[0]->FileFilter(), GetResourceText(kMsgGridFileFilter));
  // There is one suggestion, so index 0 is the sole valid one; 1 and -1 must write nothing.
  FGenerator->SaveData(1, PathOf("x.grd"));
  FGenerator->SaveData(-1, PathOf("x.grd"));
  EXPECT_FALSE(fs::exists(PathOf("x.grd")));
  FGenerator->SaveData(0, PathOf("cut.grd"));
  auto saved = TGisRasterLayer::Open(TGisFileRoots({Folder().string()}), "cut.grd");
  ASSERT_NE(saved, nullptr);
  // One degree at 0.1° is ten cells. Up to two more are accepted for cells that the border cuts.
  EXPECT_GE(saved->Width(), 10);
  EXPECT_LE(saved->Width(), 12);
  EXPECT_GE(saved->Height(), 10);
  EXPECT_LE(saved->Height(), 12);
  EXPECT_NE(FGenerator->GetDisplaySettings(0).find("MinHeight="), std::string::npos);

  // A second generator over the same cache sends nothing.
  auto second = TG_Varnik::CreateRoot<TGClass_EGIS_Elevation>();
  TVarnik_GisViewerWnd preview;
  second->SetPreviewGIS(&preview);
  second->MapPreview_InitByMap(FMap.get());
  second->MapPreview_UpdateSources();
  second->Execute();
  WaitForRun(*second);
  // Still the single request of the first run: the second generator found the tile in the cache.
  EXPECT_EQ(server->Requests().size(), 1u);
  EXPECT_EQ(second->GetFinishedMessage(), GetResourceText(kMsgSRTMDataSupplied));
  EXPECT_TRUE(second->CanSaveData());
}

// Each tile keeps its own heights; the ramp spans the range of all. −99999 and the band's own
// no-data value are no heights.
TEST_F(ElevationTest, FourTilesAreColouredOverTheOverallRangeWithoutNoData) {
  // Inside the rectangle: −99999, the band's no-data and a value within the tolerance of −99999.
  const std::map<std::pair<int, int>, double> holes = {{{45, 0}, -99999}, {{45, 1}, -32768}, {{46, 0}, -99990}};
  // The second archive names its entry in capitals, so the tile has to be recognised without
  // regard to case.
  auto server = Serve({
      {"/data/srtm_39_02.zip", ZipOf({{"srtm_39_02.tif", TileBytes(39, 2, 1000)}})},
      {"/data/srtm_40_02.zip", ZipOf({{"SRTM_40_02.TIF", TileBytes(40, 2, 2000)}})},
      {"/data/srtm_39_03.zip", ZipOf({{"srtm_39_03.tif", TileBytes(39, 3, -500, -32768, holes)}})},
      {"/data/srtm_40_03.zip", ZipOf({{"srtm_40_03.tif", TileBytes(40, 3, 3000)}})},
  });
  // The rectangle lies around the corner at 15° E, 50° N where the four tiles meet, and takes half
  // a degree of each in both directions.
  Select(14.5, 49.5, 15.5, 50.5);
  Run();
  ASSERT_EQ(FGenerator->TileCount(), 4);
  EXPECT_EQ(server->Requests().size(), 4u);
  EXPECT_TRUE(FGenerator->CanSaveData());
  // Per tile the cells inside are five columns and five rows at the corner: srtm_39_02 (lon
  // 10-15, lat 50-55) columns 45-49, rows 45-49; srtm_40_02 columns 0-4, rows 45-49; srtm_39_03
  // columns 45-49, rows 0-4; srtm_40_03 columns 0-4, rows 0-4.
  const std::map<std::string, std::pair<float, float>> ranges = {
      {"srtm_39_02", {1090, 1098}}, {"srtm_40_02", {2045, 2053}}, {"srtm_39_03", {-453, -447}},
      {"srtm_40_03", {3000, 3008}}};
  for (const auto& tile : FGenerator->TileList()) {
    SCOPED_TRACE(tile->Name);
    ASSERT_NE(tile->Layer, nullptr);
    // The expected texts are produced by std::to_string, so 1090 is compared as "1090.000000".
    EXPECT_EQ(tile->Layer->Params().Value("MinHeight"), std::to_string(ranges.at(tile->Name).first));
    EXPECT_EQ(tile->Layer->Params().Value("MaxHeight"), std::to_string(ranges.at(tile->Name).second));
    ASSERT_FALSE(tile->Layer->RampZones().empty());
    // Without the holes srtm_39_03 would begin at -500 + 45 = -455. The holes take out that cell
    // and both cells of -454, so the lowest height left is -453.
    EXPECT_DOUBLE_EQ(tile->Layer->RampZones().front().Value, -453);
    EXPECT_DOUBLE_EQ(tile->Layer->RampZones().back().Value, 3008);
    EXPECT_EQ(tile->Layer->RampZones().front().Color, 0xE6375F90u);
    // The middle colour is checked at index 64 of the ramp.
    EXPECT_EQ(tile->Layer->RampZones()[64].Color, 0xE6FFFA64u);
    EXPECT_EQ(tile->Layer->RampZones().back().Color, 0xE6B4321Eu);
    // The legend divides the overall range into ten steps: 3461 / 10 = 346.1.
    EXPECT_EQ(tile->Layer->Params().Value("Legend.Step"), std::to_string((3008.0 + 453) / 10));
  }
  EXPECT_DOUBLE_EQ(FGenerator->MinVal(), -453);
  EXPECT_DOUBLE_EQ(FGenerator->MaxVal(), 3008);
}

TEST_F(ElevationTest, OnlyTheTileLeavesAnArchiveAndAnEscapingEntryLeavesNothing) {
  // The first archive holds the tile among a text file, a world file and a file of the same name
  // in a subfolder. The second has its tile under a path that leads out of the target folder.
  auto server = Serve({
      {"/data/srtm_39_03.zip", ZipOf({{"liesmich.txt", "x"}, {"srtm_39_03.tif", TileBytes(39, 3, 10)},
                                      {"sub/srtm_39_03.tif", "y"}, {"srtm_39_03.tfw", "z"}})},
      {"/data/srtm_40_03.zip", ZipOf({{"../srtm_40_03.tif", TileBytes(40, 3, 10)}})},
  });
  Select(14.5, 46, 15.5, 47);
  Run();
  ASSERT_EQ(FGenerator->TileCount(), 2);
  EXPECT_EQ(CacheContent(), std::set<std::string>{"srtm_39_03.tif"});
  // Cache() ends with a slash, so the first parent_path just removes that and the second goes up
  // one folder, to where "../" would have put the file.
  EXPECT_FALSE(fs::exists(fs::path(Cache()).parent_path().parent_path() / "srtm_40_03.tif"));
  EXPECT_EQ(FGenerator->CanExecuteHint(), GetResourceText(kMsgDataCollectionCompleted)) << "the run ended whole";
  EXPECT_EQ(FGenerator->GetFinishedMessage(), GetResourceTextFmt(kMsgSRTMTilesNotDownloaded, {"srtm_40_03"}));
  // One tile without data is enough to rule out saving, although the suggestions still list the
  // tile that arrived.
  EXPECT_FALSE(FGenerator->CanSaveData());
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  EXPECT_EQ(suggestions.size(), 1u);
}

// The built-in index holds sea cells the server lacks: their 404 drops them, and the rest can
// be saved. A configured index lists only existing tiles: its 404 is a failure.
TEST_F(ElevationTest, AMissingTileLeavesTheBuiltInListButFailsWithAConfiguredIndex) {
  auto server = Serve({{"/data/srtm_39_03.zip", ZipOf({{"srtm_39_03.tif", TileBytes(39, 3, 10)}})}});
  Select(14.5, 46, 15.5, 47);
  Run();
  // The tile answered with 404 is gone from the list altogether, which is why saving is possible
  // here.
  EXPECT_EQ(TileNames(), std::vector<std::string>{"srtm_39_03"});
  EXPECT_TRUE(FGenerator->CanSaveData());
  EXPECT_EQ(FGenerator->GetFinishedMessage(), GetResourceText(kMsgSRTMDataSupplied));

  // The cached file would otherwise satisfy the second run without a request.
  fs::remove(Cache() + "srtm_39_03.tif");
  PutFileText(System().ConfigFolder() + "srtm.geojson",
              R"({"type":"FeatureCollection","features":[)"
              R"({"type":"Feature","properties":{"NAME":"srtm_39_03","Size":"1234"},"geometry":{"type":"Polygon","coordinates":[[[10,45],[15,45],[15,50],[10,50],[10,45]]]}},)"
              R"({"type":"Feature","properties":{"NAME":"srtm_40_03","Size":"99"},"geometry":{"type":"Polygon","coordinates":[[[15,45],[20,45],[20,50],[15,50],[15,45]]]}}]})");
  // A new generator is needed for the index file just written to take effect.
  FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Elevation>();
  FPreview.DeleteAll();
  FGenerator->SetPreviewGIS(&FPreview);
  Select(14.5, 46, 15.5, 47);
  Run();
  ASSERT_EQ(FGenerator->TileCount(), 2);
  // The sizes come from the index; adding them up leaves the order of the two tiles open.
  EXPECT_EQ(FGenerator->TileList()[0]->Size + FGenerator->TileList()[1]->Size, 1234 + 99);
  EXPECT_EQ(FGenerator->GetFinishedMessage(), GetResourceTextFmt(kMsgSRTMTilesNotDownloaded, {"srtm_40_03"}));
  EXPECT_FALSE(FGenerator->CanSaveData());
}

TEST_F(ElevationTest, AnAnswerAboveTheCapFailsItsTile) {
  const std::string tile = TileBytes(39, 3, 10);
  // The entries are stored uncompressed, so a padding entry of exactly the limit pushes the
  // archive over it. The tile inside is complete, which leaves the size as the cause of the
  // failure.
  std::string padded = ZipOf({{"srtm_39_03.tif", tile}, {"pad.bin", std::string(TGClass_EGIS_Elevation::kMaxTileArchiveSize, 'p')}});
  auto server = Serve({{"/data/srtm_39_03.zip", std::move(padded)}});
  Select(11, 46, 12, 47);
  Run();
  ASSERT_EQ(FGenerator->TileCount(), 1);
  EXPECT_FALSE(FGenerator->TileList()[0]->TileOK);
  EXPECT_TRUE(CacheContent().empty());
  EXPECT_EQ(FGenerator->GetFinishedMessage(), GetResourceTextFmt(kMsgSRTMTilesNotDownloaded, {"srtm_39_03"}));
  EXPECT_EQ(FGenerator->CanExecuteHint(), GetResourceText(kMsgDataCollectionCompleted));
}

TEST_F(ElevationTest, AnEmptyServerSendsNoRequest) {
  auto server = Serve({{"/data/srtm_39_03.zip", ZipOf({{"srtm_39_03.tif", TileBytes(39, 3, 10)}})}});
  // Serve has just set the address, so it is cleared afterwards. The server keeps running to show
  // that nobody calls it.
  System().SRTMServer.clear();
  Select(11, 46, 12, 47);
  Run();
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(FGenerator->GetFinishedMessage(), GetResourceTextFmt(kMsgSRTMTilesNotDownloaded, {"srtm_39_03"}));
}

// A generator freed while its tile is on the way stops the transfer and waits for its task: the
// late answer leaves nothing in the cache.
TEST_F(ElevationTest, AGeneratorFreedDuringItsDownloadAbortsIt) {
  // The handler refers to this text, which is declared before the server and so outlives it.
  const std::string archive = ZipOf({{"srtm_39_03.tif", TileBytes(39, 3, 10)}});
  TLoopbackHttpServer server([&](const TRecordedRequest&) {
    // The delay leaves time to free the generator between the request and its answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return HttpAnswer(200, "OK", archive, "application/zip");
  });
  System().SRTMServer = server.BaseURL();
  Select(11, 46, 12, 47);
  FGenerator->Execute();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Freeing the generator before the request arrives would not test an interrupted transfer, so
  // the test waits for the server to record it.
  while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(server.Requests().size(), 1u);
  // The destructor has to come back with its task finished; a task still running could write into
  // the cache after the check below.
  FGenerator.reset();
  EXPECT_TRUE(CacheContent().empty());
}

TEST_F(ElevationTest, TheServerSettingDropsItsTrailingDelimiter) {
  // The file is read when the configuration starts, hence the stop and start. Both closing slashes
  // have to go, not just one.
  PutFileText(PathOf("VARNIK.INI"), "[System]\nSRTMServer=https://tiles.example//\n");
  StopVarnikConfig();
  StartVarnikConfig(Folder().string() + "/");
  EXPECT_EQ(System().SRTMServer, "https://tiles.example");
}

// ---- Background snapshot ----

class SnapshotTest : public TerrainTest {
 protected:
  // The map, its viewer and the preview share EPSG 3857, the usual system of web tiles. The
  // preview window is twice as wide as high, like the 20000 by 10000 rectangle used below.
  SnapshotTest() {
    FMap->NeedMapSettings().SetEPSGCode(3857);
    FMapViewer.SetEPSGCode(3857);
    FMapViewer.SetWindowSize(300, 200);
    FPreview.SetEPSGCode(3857);
    FPreview.SetWindowSize(400, 200);
    FGenerator->SetPreviewGIS(&FPreview);
    FGenerator->MapPreview_InitByMap(FMap.get());
    // Set once more after the initialisation, so the preview is in this system whatever that call
    // did to it.
    FPreview.SetEPSGCode(3857);
  }
  ~SnapshotTest() override { FGenerator.reset(); }

  // Every tile a plain red picture; below "/missing/" none, below "/text/" no picture.
  std::unique_ptr<TLoopbackHttpServer> Serve() {
    TBitmap red(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) red.SetPixel(x, y, 0xFFFF0000);
    // The picture is encoded once and kept by the handler, which sends the same bytes for each
    // tile.
    auto server = std::make_unique<TLoopbackHttpServer>([png = EncodePng(red, 0)](const TRecordedRequest& r) {
      // The body is a proper picture, so it is the status 404 that has to make the tile fail.
      if (r.Target().starts_with("/missing/")) return HttpAnswer(404, "Not Found", png, "image/png");
      // The reverse case: status and type are right, but the body cannot be decoded as a picture.
      if (r.Target().starts_with("/text/")) return HttpAnswer(200, "OK", "kein Bild", "image/png");
      return HttpAnswer(200, "OK", png, "image/png");
    });
    System().TileServiceURL = server->BaseURL() + "/{z}/{x}/{y}.png";
    return server;
  }

  // The rectangle's lower left corner is fixed and its size varies. The sources are updated after
  // it is set, so that they follow the new rectangle.
  void Run(double AWidth, double AHeight) {
    FMap->FMouseSelRect.MapRect = {1000000, 6000000, 1000000 + AWidth, 6000000 + AHeight, true};
    FGenerator->MapPreview_UpdateSources();
    FGenerator->Execute();
    WaitForRun(*FGenerator);
  }

  std::unique_ptr<TGClass_EGIS_OSMImage> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_OSMImage>();
};

TEST_F(SnapshotTest, ASnapshotIsTwiceTheMapViewerWideAndSavedWithAWorldFile) {
  auto server = Serve();
  Run(20000, 10000);
  ASSERT_NE(FGenerator->ExportLayer(), nullptr) << FGenerator->GetFinishedMessage();
  EXPECT_EQ(FGenerator->GetFinishedMessage(), "");
  // The map viewer is 300 pixels wide, so the snapshot has 600. The rectangle's ratio of 2 to 1
  // makes it 300 high.
  EXPECT_EQ(FGenerator->ExportLayer()->Width(), 600);
  EXPECT_EQ(FGenerator->ExportLayer()->Height(), 300);
  EXPECT_EQ(FGenerator->ExportLayer()->Name(), "SnapshotLayer");
  EXPECT_EQ(FGenerator->ExportLayer()->CellValue(300, 150), 255.0) << "the red of the tiles, band 1";
  // The layer must lie exactly where the work extent is, or the saved world file would place the
  // picture wrongly.
  const TGisExtent snapshot = FGenerator->ExportLayer()->Extent(0);
  EXPECT_NEAR(snapshot.XMin, FGenerator->WorkExtent().XMin, 1e-6);
  EXPECT_NEAR(snapshot.YMax, FGenerator->WorkExtent().YMax, 1e-6);
  EXPECT_FALSE(server->Requests().empty());
  EXPECT_LE(server->Requests().size(), 256u);
  EXPECT_EQ(FGenerator->OSMLayer()->Params().Value("Transparency"), "30");
  EXPECT_TRUE(FGenerator->CanSaveData());
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0]->FileName(), "Background");
  FGenerator->SaveData(0, PathOf("Background.png"));
  EXPECT_TRUE(fs::exists(PathOf("Background.png")));
  // Either common extension of a world file is accepted.
  EXPECT_TRUE(fs::exists(PathOf("Background.pgw")) || fs::exists(PathOf("Background.wld")));

  // A second run replaces the layer.
  Run(20000, 10000);
  std::int32_t snapshots = 0;
  // The comparison adds 1 for each layer of that name, so a leftover from the first run would give
  // 2.
  for (std::int32_t i = 0; i < FPreview.LayerCount(); ++i) snapshots += FPreview.LayerAt(i)->Name() == "SnapshotLayer";
  EXPECT_EQ(snapshots, 1);
}

TEST_F(SnapshotTest, FailuresLeaveNoSnapshotAndNameTheirCause) {
  auto server = Serve();
  const std::string base = server->BaseURL();
  struct TCase {
    std::string Template;
    double Width, Height;
    std::string Message;  // a part of the finished message
  };
  // The cases are no service, too many tiles, tiles answered with 404 and tiles that are no
  // pictures. For the last two the message has to contain the start of the failing address.
  const std::vector<TCase> cases = {
      {"", 20000, 10000, GetResourceText(kMsgNoWebTileService)},
      {base + "/{z}/{x}/{y}.png", 20000, 2000000, GetResourceTextFmt(kMsgTooManyWebTiles, {"256"})},
      {base + "/missing/{z}/{x}/{y}.png", 20000, 10000, "The map tile " + base + "/missing/"},
      {base + "/text/{z}/{x}/{y}.png", 20000, 10000, "The map tile " + base + "/text/"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    // A fresh generator and an empty preview make sure that a missing snapshot belongs to this
    // case and not to the one before.
    FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_OSMImage>();
    FPreview.DeleteAll();
    // The tall rectangle is a hundred times as high as wide, and a 4 by 400 window has the same
    // ratio.
    if (c.Height > c.Width)
      FPreview.SetWindowSize(4, 400);
    else
      FPreview.SetWindowSize(400, 200);
    FGenerator->SetPreviewGIS(&FPreview);
    FGenerator->MapPreview_InitByMap(FMap.get());
    FPreview.SetEPSGCode(3857);
    System().TileServiceURL = c.Template;
    Run(c.Width, c.Height);
    EXPECT_EQ(FGenerator->ExportLayer(), nullptr);
    EXPECT_EQ(FPreview.Get("SnapshotLayer"), nullptr);
    EXPECT_FALSE(FGenerator->CanSaveData());
    EXPECT_NE(FGenerator->GetFinishedMessage().find(c.Message), std::string::npos) << FGenerator->GetFinishedMessage();
  }
}

// ---- Triangulation ----

class TriangulationTest : public TerrainTest {
 protected:
  TriangulationTest() {
    FGenerator->SetPreviewGIS(&FPreview);
    FMap->NeedMapSettings().SetEPSGCode(31467);
    // Lets the layer find "Brunnen.shp" by its bare name in the temporary folder.
    FMap->SetGisFileRoots(TGisFileRoots({Folder().string()}));
  }

  // The points as the map's shape-file layer "Brunnen", the generator bound to it.
  void Bind(const std::vector<TGisPoint>& APoints) {
    auto points = TGisVectorLayer::CreatePointLayer("Brunnen", 31467, {{"NAME", TGisFieldKind::String, 10}});
    for (const TGisPoint& p : APoints) points->AddPoint(p, {"P"});
    WriteGisVectorFile(*points, PathOf("Brunnen.shp"), 31467);
    TGClass_EGIS_LayerElementar& layer =
        FMap->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Brunnen", lt_SHP);
    layer.NeedBasicSettings().SetSourceFile("Brunnen.shp");
    FGenerator->MapPreview_InitByLayer(&layer);
    FGenerator->MapPreview_UpdateSources();
  }

  std::unique_ptr<TGClass_EGIS_Triangulation> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Triangulation>();
};

TEST_F(TriangulationTest, TrianglesAndCellsOfThePointsInsideTheExtent) {
  // The corners of a square, a point inside it and one far away.
  const std::vector<TGisPoint> points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 40}, {5000, 5000}};
  struct TCase {
    TGisTriangulationKind Kind;
    TGisExtent Extent;
    std::int64_t Polygons;
  };
  // The square with its inner point gives four triangles, and its five points give five cells. The
  // far point raises the triangles to six. Ending the extent at x = 60 leaves (0, 0), (0, 100) and
  // (50, 40), which make one triangle.
  const std::vector<TCase> cases = {
      {TGisTriangulationKind::Delaunay, {-10, -10, 110, 110, true}, 4},
      {TGisTriangulationKind::Voronoi, {-10, -10, 110, 110, true}, 5},
      {TGisTriangulationKind::Delaunay, {-10, -10, 6000, 6000, true}, 6},
      {TGisTriangulationKind::Delaunay, {-10, -10, 60, 110, true}, 1},
  };
  auto source = TGisVectorLayer::CreatePointLayer("p", 31467, {});
  for (const TGisPoint& p : points) source->AddPoint(p, {});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Polygons);
    auto target = TGisVectorLayer::CreateMemoryLayer("t", 31467, TGisGeometryKind::Polygon);
    EXPECT_EQ(TGisHelper::Triangulate(*source, c.Extent, c.Kind, *target), c.Polygons);
    EXPECT_EQ(target->FeatureCount(), c.Polygons);
    const TGisExtent all = target->Extent(0);
    // The results must stay within the extent's sides; the outer cells of a Voronoi diagram have
    // no end of their own and need cutting.
    EXPECT_GE(all.XMin, c.Extent.XMin);
    EXPECT_LE(all.XMax, c.Extent.XMax);
  }
}

TEST_F(TriangulationTest, FourPointsRunTwiceLeaveOneResultBeneathTheSource) {
  Bind({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_EQ(FGenerator->InputPointCount(), 4);
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  EXPECT_EQ(FGenerator->InputLayerCSName(), "DHDN / 3-degree Gauss-Kruger zone 3");
  EXPECT_EQ(FPreview.EPSGCode(), 31467);
  EXPECT_FALSE(FGenerator->CanSaveData());
  for (const TEGIS_TriangulationType type : {tt_delauny, tt_voronoi}) {
    FGenerator->SetTriangulationType(type);
    FGenerator->Execute();
    // This generator has finished when Execute returns, so no waiting is needed.
    EXPECT_FALSE(FGenerator->Running());
    // Two layers after either round: the second result takes the place of the first.
    ASSERT_EQ(FPreview.LayerCount(), 2);
    EXPECT_EQ(FPreview.LayerAt(0)->Name(), "TriangulationResult");
    EXPECT_EQ(FPreview.LayerAt(1)->Name(), "TriangulationSource");
    const TGisVectorLayer* result = FPreview.GetVectorLayer("TriangulationResult");
    ASSERT_NE(result, nullptr);
    // A square splits into two triangles, while each of its four points gets a cell.
    EXPECT_EQ(result->FeatureCount(), type == tt_delauny ? 2 : 4);
    EXPECT_TRUE(result->Fields().empty());
    EXPECT_EQ(result->Params().Value("Area.Color"), "FFD3D3D3");
    EXPECT_TRUE(FGenerator->CanSaveData());
    TFileSuggestions suggestions;
    FGenerator->GetSuggestionSaveFileNames(suggestions);
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0]->FileName(), type == tt_delauny ? "Brunnen (Delauny)" : "Brunnen (Voronoi)");
  }
  FGenerator->SaveData(0, PathOf("Dreiecke.shp"));
  auto saved = TGisVectorLayer::Open(TGisFileRoots({Folder().string()}), "Dreiecke.shp");
  ASSERT_NE(saved, nullptr);
  // The Voronoi round ran last, so its four cells are what is saved.
  EXPECT_EQ(saved->FeatureCount(), 4);
}

TEST_F(TriangulationTest, ThreePointsAreTooFewAndOnlyVisiblePointsTakePart) {
  // Three points would make a triangle, but the generator asks for at least four.
  Bind({{0, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(FGenerator->CanExecuteHint(), GetResourceText(kMsgTooFewTriangulationPoints));
  auto other = TG_Varnik::CreateRoot<TGClass_EGIS_Triangulation>();
  FGenerator = std::move(other);
  FGenerator->SetPreviewGIS(&FPreview);
  FPreview.DeleteAll();
  Bind({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {5000, 5000}});
  // Set after Bind, which loads the sources, so that this extent is the one in force when the run
  // begins.
  FPreview.SetVisibleExtent({-10, -10, 110, 110, true});
  FGenerator->Execute();
  const TGisVectorLayer* result = FPreview.GetVectorLayer("TriangulationResult");
  ASSERT_NE(result, nullptr);
  // With the far point included there would be four triangles instead of two.
  EXPECT_EQ(result->FeatureCount(), 2) << "the far point is outside the visible extent";
}

}  // namespace
}  // namespace varnik
