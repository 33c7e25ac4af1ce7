// The elevation, background-snapshot and triangulation generators.
#include "maps/generators/TerrainGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <stdlib.h>

#include "core/app/VarnikConfig.h"
#include "core/net/VarnikHTTP.h"
#include "core/text/TextCase.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ClassStream.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "graphics/device/RasterContext.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisHelper.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/GisWebTiles.h"
#include "maps/gis/MapDrawing.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace fs = std::filesystem;

namespace varnik {

namespace {

// Holds three generators that work on a preview viewer: one collects elevation tiles in a cache
// folder and colours them over a common height range, one turns web map tiles into a raster of the
// chosen area, and one builds Delaunay or Voronoi polygons from the points of a layer. The first
// two split a run into a task that fetches and a finishing callback that puts layers into the
// viewer. Members such as the tile list and the pending layer carry results from one to the other,
// so a second Execute during a run is refused. The triangulation runs straight through without a
// task. Result layers are found again by the names below.
constexpr const char* kSRTMInfoLayer = "SRTMInfoLayer";
constexpr const char* kSnapshotLayer = "SnapshotLayer";
constexpr const char* kTriangulationSource = "TriangulationSource";
constexpr const char* kTriangulationResult = "TriangulationResult";
constexpr std::uint32_t kRampStart = 0xE6375F90;
constexpr std::uint32_t kRampMiddle = 0xE6FFFA64;
constexpr std::uint32_t kRampEnd = 0xE6B4321E;

// An empty folder stays empty and does not turn into the root "/". Callers can therefore still
// test for "not set", and otherwise append a file name directly.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Null when there is no configuration; each caller tests for it.
TGClass_VarnikConfigSystem* ConfigSystem() {
  TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->ConfigSystem() : nullptr;
}

std::int32_t MapEPSG(const TGClass_EGIS_Map& AMap) {
  const TGClass_EGIS_MapSettings* settings = AMap.GetMapSettings();
  return settings != nullptr ? settings->EPSGCode() : 0;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// Mixes the four 8-bit channels separately, so none carries into the next. t must lie in 0 to 1:
// channels 0x10 and 0x20 at t = 0.5 give 0x18, while a larger t could exceed 0xFF and spill into
// the neighbouring channel.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    result |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return result;
}

// A three-colour ramp from AMin to AMax in steps of (AMax - AMin) / 128.
std::vector<TGisRampZone> HeightRamp(double AMin, double AMax) {
  std::vector<TGisRampZone> zones;
  const double step = (AMax - AMin) / 128;
  // The negated test also catches NaN. A flat range, where AMin equals AMax, gives one zone in the
  // start colour.
  if (!(step > 0) || !std::isfinite(step)) {
    zones.push_back({AMin, kRampStart});
    return zones;
  }
  // Both ends are included, which makes 129 zones. From 0 to 1280 the step is 10: zone 64 at 640
  // has the middle colour and zone 128 at 1280 the end colour.
  for (int i = 0; i <= 128; ++i) {
    const double t = i / 128.0;
    // Each half of the range is stretched to 0 to 1 for its own pair of colours, so t = 0.75 lies
    // halfway between middle and end.
    const std::uint32_t color = t <= 0.5 ? Blend(kRampStart, kRampMiddle, t * 2) : Blend(kRampMiddle, kRampEnd, t * 2 - 1);
    zones.push_back({AMin + i * step, color});
  }
  return zones;
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// ---- Tile names and the built-in index ----

std::string SRTMTileName(std::int32_t AColumn, std::int32_t ARow) {
  char name[32];
  // Pads both numbers to two digits: column 3, row 12 gives "srtm_03_12". The same text names the
  // cached file, the downloaded archive and the preview layer.
  std::snprintf(name, sizeof name, "srtm_%02d_%02d", AColumn, ARow);
  return name;
}

// Writes 72 by 24 cells of 5 degrees, columns running east from -180 and rows running south from
// 60. Column 38, row 3 covers longitude 5 to 10 and latitude 45 to 50, before each side is moved
// outwards by the margin.
std::string SRTMBuiltInIndexGeoJSON() {
  const double m = TGClass_EGIS_Elevation::kIndexMargin;
  std::string text = R"({"type":"FeatureCollection","features":[)";
  char buffer[400];
  bool first = true;
  for (int column = 1; column <= 72; ++column) {
    for (int row = 1; row <= 24; ++row) {
      const double x0 = -180.0 + 5 * (column - 1) - m, x1 = -180.0 + 5 * column + m;
      const double y0 = 60.0 - 5 * row - m, y1 = 60.0 - 5 * (row - 1) + m;
      // snprintf cuts off what does not fit into the buffer, which would break the JSON. Longer
      // properties or more decimals need a larger buffer.
      std::snprintf(buffer, sizeof buffer,
                    R"(%s{"type":"Feature","properties":{"name":"%s","size":0},"geometry":{"type":"Polygon",)"
                    R"("coordinates":[[[%.5f,%.5f],[%.5f,%.5f],[%.5f,%.5f],[%.5f,%.5f],[%.5f,%.5f]]]}})",
                    first ? "" : ",", SRTMTileName(column, row).c_str(), x0, y0, x1, y0, x1, y1, x0, y1, x0, y0);
      text += buffer;
      first = false;
    }
  }
  text += "]}";
  return text;
}

std::string SRTMTileAddress(std::string_view AServer, std::string_view ATileName) {
  std::string server(AServer);
  while (!server.empty() && server.back() == '/') server.pop_back();
  // A server setting that is empty or consists of slashes gives an empty address, which
  // DownloadTiles takes as "do not download".
  if (server.empty()) return {};
  return server + "/data/" + std::string(ATileName) + ".zip";
}

// ---- Elevation ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_Elevation, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_Elevation")

TGClass_EGIS_Elevation::TGClass_EGIS_Elevation() : FDownloadHelper(std::make_unique<TVarnikHTTPHelper>()) {
  THTTPClientOptions options;
  options.MaxBodySize = kMaxTileArchiveSize;
  FDownloadHelper->SetOptions(options);
  // The hooks fire on the pool worker.
  FDownloadHelper->FOnWorkProc = [this](std::int64_t received, std::int64_t total) {
    if (!OnBusyEvent) return;
    bool abort = false;
    OnBusyEvent(*this, received, total, abort);
    // The handler asks for a stop through its abort flag, which ends only the current transfer.
    // The loop over the tiles is stopped by cancelling the task.
    if (abort) FDownloadHelper->Abort();
  };
  FDownloadHelper->FOnWorkEnd = [this](bool) {
    if (!OnBusyEvent) return;
    bool abort = false;
    // A received count of -1 marks the end of a transfer. The abort flag is not read here, as
    // there is nothing left to stop.
    OnBusyEvent(*this, -1, 0, abort);
  };
  FDownloadHelper->FOnErrorProc = [this](const std::string& message) {
    // Messages arrive on the worker while Execute clears the same list, so both take this lock.
    std::lock_guard<std::mutex> lock(FErrorLock);
    FErrorMessages.push_back(message);
  };
}

TGClass_EGIS_Elevation::~TGClass_EGIS_Elevation() {
  // The order matters: cancelling keeps the task from starting another tile, aborting breaks off
  // the running transfer, and only then is the task waited for. The task and the download hooks
  // use this object, so it must not go away before they have ended.
  if (Running()) DoCancel();
  FDownloadHelper->Abort();
  CancelAndWaitTask();
}

void TGClass_EGIS_Elevation::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  InitProperty<TG_PropertyString>(SRTMCacheFolderHintIdent);
}

std::string TGClass_EGIS_Elevation::GetUserClassName() const { return GetResourceText(kMsgLoadElevationData); }

// The generator's own item takes precedence over the configuration. The result ends in a slash, or
// is empty when neither is set; callers test for that before using it.
std::string TGClass_EGIS_Elevation::SRTMCacheFolder() const {
  std::string folder = GetPVPathString(SRTMCacheFolderHintIdent);
  if (folder.empty()) {
    const TGClass_VarnikConfigSystem* system = ConfigSystem();
    if (system != nullptr) folder = system->SRTMCacheFolder();
  }
  if (folder.empty()) return {};
  return WithSlash(ResolveStoredPath(folder));
}

void TGClass_EGIS_Elevation::MapPreview_InitByMap(TGClass_EGIS_Map* ASourceMap) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByMap(ASourceMap);
  if (ASourceMap == nullptr) return;
  if (PreviewGIS() != nullptr) {
    PreviewGIS()->SetEPSGCode(kWGS84EPSG);
    PreviewGIS()->SetMode(TGisViewerMode::Select);
  }
  // The selection is in the map's coordinate system, but the preview has just been switched to
  // WGS84.
  FCurrentWorkExtent = TGisHelper::ConvertExtent(ASourceMap->FMouseSelRect.MapRect, MapEPSG(*ASourceMap), kWGS84EPSG);
}

// A "srtm.geojson" in the configuration folder replaces the built-in grid. FBuiltInIndex records
// which one is used, because FinishRun drops tiles the server lacks only for the built-in grid.
// The preview must exist; MapPreview_UpdateSources checks that before the call.
void TGClass_EGIS_Elevation::LoadTileIndex() {
  std::string text;
  FBuiltInIndex = true;
  if (const TGClass_VarnikConfigSystem* system = ConfigSystem()) {
    const std::string configFolder = system->ConfigFolder();
    if (!configFolder.empty()) {
      const fs::path file = fs::path(ResolveStoredPath(WithSlash(ResolveStoredPath(configFolder)) + "srtm.geojson"));
      std::error_code error;
      if (fs::is_regular_file(file, error)) {
        text = ReadWholeFile(file);
        FBuiltInIndex = false;
      }
    }
  }
  if (FBuiltInIndex) text = SRTMBuiltInIndexGeoJSON();
  auto layer = TGisHelper::ReadGeoJSON(kSRTMInfoLayer, text, kWGS84EPSG,
                                       {{"Name", TGisFieldKind::String, 254, 0}, {"Size", TGisFieldKind::String, 20, 0}});
  if (!layer) return;
  layer->Params().SetValue("Transparency", "50");
  layer->Params().SetValue("Area.Fill", "None");
  layer->Params().SetValue("Area.OutlineColor", "FF800000");
  layer->Params().SetValue("Line.Color", "FF800000");
  TGisViewerLock lock(*PreviewGIS());
  PreviewGIS()->AddLayer(std::move(layer));
}

void TGClass_EGIS_Elevation::MapPreview_UpdateSources() {
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview == nullptr) return;
  // The index is loaded once per preview, and later updates reuse the layer.
  if (preview->Get(kSRTMInfoLayer) == nullptr) LoadTileIndex();
  preview->SetVisibleExtent(FCurrentWorkExtent);
  if (MapImage != nullptr) MapImage->Visible = true;
  RenderMapPicture();
  preview->Update();
  // The viewer is hidden behind the map picture until Execute swaps the two. Its extent is set all
  // the same, because Execute reads the work area from it.
  preview->SetVisible(false);
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

void TGClass_EGIS_Elevation::RenderMapPicture() {
  if (MapImage == nullptr || !MapImage->Visible || ParentMap() == nullptr) return;
  // A control without a size still gets a picture of one pixel, so the raster context is not
  // created with zero or negative dimensions.
  const std::int32_t width = std::max(1, MapImage->Width), height = std::max(1, MapImage->Height);
  TRasterContext context(width, height);
  // The drawing takes the rectangle as its world, so the map's viewer is left as it is.
  ParentMap()->DrawMap(context, {0, 0, width, height}, ParentMap()->FMouseSelRect.MapRect);
  MapImage->Picture = context.Image();
  ++MapImage->PaintCount;
}

// The folder is checked first, so a folder that has disappeared is reported even after a finished
// run. Once FExecuted is set, the hint stays at "completed".
std::string TGClass_EGIS_Elevation::CanExecuteHint() const {
  const std::string folder = SRTMCacheFolder();
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return GetResourceTextFmt(kMsgNoFolder, {folder});
  if (FExecuted) return GetResourceText(kMsgDataCollectionCompleted);
  return {};
}

std::string TGClass_EGIS_Elevation::GetSaveDataDescription() const {
  return GetResourceText(kMsgSavingGraphic) + "...";
}

void TGClass_EGIS_Elevation::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  for (const auto& tile : FTileList)
    if (tile->TileOK)
      AList.push_back(std::make_unique<TFileSuggestion>(tile->Name + "_cutted", GetResourceText(kMsgGridFileFilter)));
}

void TGClass_EGIS_Elevation::SaveData(std::int32_t AResultIndex, const std::string& AFileName) {
  if (AResultIndex < 0 || AResultIndex >= TileCount()) return;
  const TSRTMTile& tile = *FTileList[static_cast<std::size_t>(AResultIndex)];
  if (!tile.TileOK) return;
  MapPreview_SavePixelLayer(AFileName, tile.Name, FCurrentWorkExtent);
}

std::string TGClass_EGIS_Elevation::GetDisplaySettings(std::int32_t AResultIndex) const {
  if (AResultIndex < 0 || AResultIndex >= TileCount()) return {};
  return MapPreview_GetLayerParams(FTileList[static_cast<std::size_t>(AResultIndex)]->Name);
}

// All or nothing: one tile that is not OK, or has no layer in the preview, blocks saving. This
// also keeps the suggestion list, which leaves out such tiles, in step with the FTileList indices
// that SaveData expects.
bool TGClass_EGIS_Elevation::CanSaveData() const {
  if (!FExecuted || FTileList.empty() || PreviewGIS() == nullptr) return false;
  for (const auto& tile : FTileList)
    if (!tile->TileOK || PreviewGIS()->Get(tile->Name) == nullptr) return false;
  return true;
}

// Tiles that were not obtained take precedence over the task's own error, and the success text
// appears only when there is neither.
std::string TGClass_EGIS_Elevation::GetFinishedMessage() const {
  // Every tile that is not OK is named: a 404 answer calls no error hook.
  std::vector<std::string> missing;
  for (const auto& tile : FTileList)
    if (!tile->TileOK) missing.push_back(tile->Name);
  if (!missing.empty()) return GetResourceTextFmt(kMsgSRTMTilesNotDownloaded, {JoinNames(missing)});
  const std::string taskError = TGClass_EGIS_GeneratorAbstract::GetFinishedMessage();
  if (!taskError.empty()) return taskError;
  return GetResourceText(kMsgSRTMDataSupplied);
}

void TGClass_EGIS_Elevation::Execute() {
  // A second call during a run would clear the list the task works on.
  if (Running()) return;
  {
    std::lock_guard<std::mutex> lock(FErrorLock);
    FErrorMessages.clear();
  }
  const std::string folder = SRTMCacheFolder();
  std::error_code error;
  // Checked again here because the folder may have gone since the hint was asked for; the call
  // then returns without a message.
  if (folder.empty() || !fs::is_directory(folder, error)) return;
  if (PreviewGIS() != nullptr) PreviewGIS()->SetVisible(true);
  if (MapImage != nullptr) MapImage->Visible = false;

  if (TVarnik_GisViewerWnd* preview = PreviewGIS()) {
    if (TGisVectorLayer* index = preview->GetVectorLayer(kSRTMInfoLayer)) {
      FTileList.clear();
      // The user may have moved the preview, so the work area is read anew from it. FinishRun
      // treats this extent as WGS84, which fits because the index layer was read with that code.
      FCurrentWorkExtent = TGisHelper::ConvertExtent(preview->VisibleExtent(), preview->EPSGCode(), index->EffectiveEPSG());
      const std::int32_t nameField = index->FieldIndex("Name"), sizeField = index->FieldIndex("Size");
      TGisViewerLock lock(*preview);
      index->ForEachFeature(FCurrentWorkExtent, 0, [&](const TGisFeature& feature) {
        auto tile = std::make_unique<TSRTMTile>();
        if (nameField >= 0 && feature.Values[static_cast<std::size_t>(nameField)])
          tile->Name = *feature.Values[static_cast<std::size_t>(nameField)];
        if (sizeField >= 0 && feature.Values[static_cast<std::size_t>(sizeField)]) {
          char* end = nullptr;
          // Text that does not start with a number gives size 0.
          tile->Size = std::strtoll(feature.Values[static_cast<std::size_t>(sizeField)]->c_str(), &end, 10);
        }
        // A tile without a name is dropped, since the name forms the file name, the address and
        // the layer name.
        if (!tile->Name.empty()) FTileList.push_back(std::move(tile));
        return true;
      });
    }
  }
  const TGClass_VarnikConfigSystem* system = ConfigSystem();
  const std::string server = system != nullptr ? system->SRTMServer : std::string();
  // Folder and server are captured by value, so the worker does not read the configuration. The
  // tile list is shared through this, and the Running() test protects it from a second Execute.
  StartTask([this, folder, server](TGeneratorTask& task) { DownloadTiles(task, folder, server); },
            [this] { FinishRun(); });
}

namespace {

// Moves only "<name>.tif" (ASCII case ignored) of the unpacked folder into place through a
// rename, so runs sharing the cache never see half a tile.
void TakeTileFromFolder(const fs::path& unpacked, const std::string& tileName, const fs::path& target) {
  std::error_code error;
  const std::string wanted = tileName + ".tif";
  for (fs::recursive_directory_iterator it(unpacked, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it.depth() != 0) continue;
    // Accepts "SRTM_38_03.TIF" from an archive for the tile "srtm_38_03". The target name is built
    // from the tile name, so later lookups find it on a case-sensitive file system too.
    if (!SameTextAscii(it->path().filename().string(), wanted)) continue;
    // A failed rename only leaves the target absent, and DownloadTiles then finds the tile not OK.
    // The loop ends here because the entry has been moved away under the iterator.
    fs::rename(it->path(), target, error);
    return;
  }
}

}  // namespace

// Runs as the task body and touches only the tiles, not the viewer. A tile already in the cache is
// not fetched again. After a cancel the remaining tiles keep the state they had.
void TGClass_EGIS_Elevation::DownloadTiles(TGeneratorTask& ATask, const std::string& AFolder,
                                           const std::string& AServer) {
  for (const auto& tile : FTileList) {
    if (ATask.IsCancelled()) return;
    const fs::path file = fs::path(AFolder) / (tile->Name + ".tif");
    std::error_code error;
    if (!fs::exists(file, error)) {
      const std::string address = SRTMTileAddress(AServer, tile->Name);
      if (!address.empty()) {
        // A folder of this run's own: other processes may fetch the same tile into the cache.
        std::string pattern = (fs::path(AFolder) / (".download_" + tile->Name + "_XXXXXX")).string();
        // mkdtemp replaces the X characters in the string itself, so pattern holds the real folder
        // name afterwards. The folder lies inside the cache, which lets the later rename stay on
        // one file system. If it cannot be created, the tile is not fetched.
        if (::mkdtemp(pattern.data()) != nullptr) {
          const fs::path unpacked(pattern);
          FDownloadHelper->DownloadDataArchiveAndUnzip(address, unpacked.string(), false);
          // Only a 404 means that the tile does not exist. After any other failure Missing stays
          // false, so the tile stays in the list and is named in the finished message.
          if (FDownloadHelper->LastHTTPStatus() == 404) tile->Missing = true;
          // A generator freed meanwhile takes nothing more into the cache.
          if (!ATask.IsCancelled()) TakeTileFromFolder(unpacked, tile->Name, file);
          fs::remove_all(unpacked, error);
        }
      }
    }
    // The file's presence alone decides, whether it was cached before, fetched now or put there by
    // another process meanwhile.
    tile->TileOK = fs::exists(file, error);
  }
}

// Completes the run in two passes, because the common colour ramp needs the overall height range.
// The first opens the tiles, cuts them to the work area and measures them; the second colours
// them.
void TGClass_EGIS_Elevation::FinishRun() {
  // With the built-in index a tile the server does not hold is no tile: one sea cell would
  // otherwise keep every tile from being saved.
  if (FBuiltInIndex)
    std::erase_if(FTileList, [](const std::unique_ptr<TSRTMTile>& tile) { return tile->Missing && !tile->TileOK; });
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview != nullptr) {
    const std::string folder = SRTMCacheFolder();
    const TGisFileRoots roots({folder});
    {
      TGisViewerLock lock(*preview);
      for (const auto& tile : FTileList) {
        // Stays null when the file cannot be opened, and the colouring pass below skips such a
        // tile.
        tile->Layer = nullptr;
        if (!tile->TileOK) continue;
        // Removes a layer left under this name by an earlier run, so the name stays unique for
        // saving and display settings.
        preview->Delete(tile->Name);
        auto layer = TGisRasterLayer::Open(roots, folder + tile->Name + ".tif");
        if (!layer) continue;
        layer->SetName(tile->Name);
        tile->Layer = preview->AddLayer(std::move(layer));
      }
    }
    preview->Update();

    // Each layer keeps its own heights; all are coloured over the overall range.
    FMinVal = 1e38;
    FMaxVal = -1e38;
    TGisShape rectangle;
    rectangle.Kind = TGisGeometryKind::Polygon;
    rectangle.Parts = {{{FCurrentWorkExtent.XMin, FCurrentWorkExtent.YMin},
                        {FCurrentWorkExtent.XMax, FCurrentWorkExtent.YMin},
                        {FCurrentWorkExtent.XMax, FCurrentWorkExtent.YMax},
                        {FCurrentWorkExtent.XMin, FCurrentWorkExtent.YMax},
                        {FCurrentWorkExtent.XMin, FCurrentWorkExtent.YMin}}};
    rectangle.PolygonStarts = {0};
    // Goes through the raster layers of the preview, not just the tile list, so another raster
    // layer is cut and measured as well.
    for (std::int32_t i = 0; i < preview->LayerCount(); ++i) {
      TGisRasterLayer* layer = preview->LayerAt(i)->AsPixelLayer();
      if (layer == nullptr) continue;
      const TGisExtent own = TGisHelper::ConvertExtent(FCurrentWorkExtent, kWGS84EPSG, layer->EffectiveEPSG());
      TGisShape cut = rectangle;
      // The rectangle is in WGS84. A layer with other coordinates needs the converted corners, as
      // it is cut in its own system.
      if (own.Valid && !(own == FCurrentWorkExtent))
        cut.Parts = {{{own.XMin, own.YMin}, {own.XMax, own.YMin}, {own.XMax, own.YMax}, {own.XMin, own.YMax}, {own.XMin, own.YMin}}};
      layer->SetCuttingPolygon(cut);
      double low = 0, high = 0;
      if (TGisHelper::HeightRange(*layer, own, kSRTMNoData, low, high)) {
        layer->Params().SetValue("MinHeight", std::to_string(static_cast<float>(low)));
        layer->Params().SetValue("MaxHeight", std::to_string(static_cast<float>(high)));
        FMinVal = std::min(FMinVal, low);
        FMaxVal = std::max(FMaxVal, high);
      }
    }
    // The limits start crossed over, at 1e38 and -1e38. If no layer delivers heights they stay
    // that way, and the colouring is skipped.
    if (FMinVal <= FMaxVal) {
      // Divides the range into ten legend steps: heights from 200 to 1200 give a step of 100.
      const double legendStep = (FMaxVal - FMinVal) / 10;
      for (const auto& tile : FTileList) {
        if (!tile->TileOK || tile->Layer == nullptr) continue;
        tile->Layer->RampZones() = HeightRamp(FMinVal, FMaxVal);
        tile->Layer->Params().SetValue("Legend.Step", std::to_string(legendStep));
      }
    }
    preview->Update();
  }
  FExecuted = true;
}

// ---- Background snapshot ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_OSMImage, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_OSMImage")

TGClass_EGIS_OSMImage::~TGClass_EGIS_OSMImage() {
  {
    // The helper lives on the task's stack, and the task clears this pointer under the same lock,
    // so it cannot vanish during Abort. The lock is released before waiting; held any longer, it
    // would block the task in its cleanup and the wait would never end.
    std::lock_guard<std::mutex> lock(FHelperLock);
    if (FActiveHelper != nullptr) FActiveHelper->Abort();
  }
  CancelAndWaitTask();
}

std::string TGClass_EGIS_OSMImage::GetUserClassName() const { return GetResourceText(kMsgOfflineOSMMap); }

void TGClass_EGIS_OSMImage::MapPreview_UpdateSources() {
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview == nullptr) return;
  if (FOSMLayer == nullptr) FOSMLayer = MapPreview_AddOSMLayer();
  if (ParentMap() != nullptr) {
    const TVarnik_GisViewerWnd* mapViewer = ParentMap()->GetGISView();
    // The viewer's current system is preferred, and the map settings serve only a map without a
    // viewer.
    const std::int32_t mapEPSG = mapViewer != nullptr ? mapViewer->EPSGCode() : MapEPSG(*ParentMap());
    preview->SetVisibleExtent(
        TGisHelper::ConvertExtent(ParentMap()->FMouseSelRect.MapRect, mapEPSG, preview->EPSGCode()));
  }
  preview->Update();
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

std::string TGClass_EGIS_OSMImage::GetSaveDataDescription() const {
  return GetResourceText(kMsgSaveGeoreferencedImage);
}

void TGClass_EGIS_OSMImage::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  AList.push_back(std::make_unique<TFileSuggestion>("Background", GetResourceText(kMsgPngFileFilter)));
}

void TGClass_EGIS_OSMImage::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SavePixelLayer(AFileName, kSnapshotLayer, FWorkExtent);
}

// Reads everything it needs from the viewers first and passes it to the task by value. The task
// leaves its raster in FPendingLayer, and the finishing callback adds it to the preview.
void TGClass_EGIS_OSMImage::Execute() {
  // A second call during a run would replace the layer the task works on.
  if (Running()) return;
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview == nullptr || ParentMap() == nullptr) return;
  if (FExportLayer != nullptr) {
    preview->Delete(kSnapshotLayer);
    FExportLayer = nullptr;
  }
  const TVarnik_GisViewerWnd* mapViewer = ParentMap()->GetGISView();
  const std::int32_t targetEPSG = mapViewer != nullptr ? mapViewer->EPSGCode() : MapEPSG(*ParentMap());
  // The image is twice as wide as the map view, or twice the default width when the map has no
  // viewer.
  const std::int32_t width = 2 * (mapViewer != nullptr ? mapViewer->Width() : TVarnik_GisViewerWnd::kDefaultWidth);
  FWorkExtent = preview->VisibleExtent();
  // Keeps the shape of the extent: 400 by 300 gives 0.75, so a width of 2000 leads to a height of
  // 1500. An extent without width gives a square, and the height does not fall below 1.
  const double ratio = FWorkExtent.Width() > 0 ? FWorkExtent.Height() / FWorkExtent.Width() : 1;
  const std::int32_t height = std::max(1, RoundHalfEvenInt32(ratio * width));
  const std::string path = FOSMLayer != nullptr && FOSMLayer->AsWebTilesLayer() != nullptr
                               ? FOSMLayer->AsWebTilesLayer()->Path()
                               : std::string();
  const TGisExtent world = TGisHelper::ConvertExtent(FWorkExtent, preview->EPSGCode(), targetEPSG);
  StartTask(
      [this, path, world, targetEPSG, width, height](TGeneratorTask& task) {
        if (path.empty()) throw EVarnikError::CreateRes(kMsgNoWebTileService);
        // Web tiles lie in a Web Mercator grid, so the area is converted for choosing them. The
        // image itself is made in the target system.
        const TGisExtent mercator = TGisHelper::ConvertExtent(world, targetEPSG, kWebMercatorEPSG);
        TGisWebTileMosaic mosaic = TGisHelper::PlanWebTiles(mercator, width, kMaxZoomLevel, kMaxTiles);
        // Tested before the first request, so an area that needs too many tiles causes no
        // downloads.
        if (mosaic.TileCount > kMaxTiles)
          throw EVarnikError::CreateResFmt(kMsgTooManyWebTiles, {std::to_string(kMaxTiles)});
        const TGisLayerWebTiles addresses("", path);
        TVarnikHTTPHelper helper;
        THTTPClientOptions options;
        options.MaxBodySize = kMaxTileSize;
        helper.SetOptions(options);
        {
          // Makes the helper visible to the destructor, which can then break off a request that is
          // under way.
          std::lock_guard<std::mutex> lock(FHelperLock);
          FActiveHelper = &helper;
        }
        // Declared after the helper and therefore destroyed before it: on return and on exception
        // alike, FActiveHelper is null by the time the helper goes away.
        struct TReset {
          TGClass_EGIS_OSMImage& Owner;
          ~TReset() {
            std::lock_guard<std::mutex> lock(Owner.FHelperLock);
            Owner.FActiveHelper = nullptr;
          }
        } reset{*this};
        for (TGisWebTile& tile : mosaic.Tiles) {
          if (task.IsCancelled()) return;
          const std::string address = addresses.TileAddress(mosaic.Z, tile.X, tile.Y);
          TVarnikStream content;
          // One tile that fails, or answers outside 200 to 299, ends the run, so no image with
          // gaps is delivered.
          if (!helper.Get(address, content) || helper.LastHTTPStatus() < 200 || helper.LastHTTPStatus() > 299)
            throw EVarnikError::CreateResFmt(kMsgMapTileNotLoaded, {address});
          tile.Data.assign(reinterpret_cast<const char*>(content.Data()), static_cast<std::size_t>(content.Size()));
          tile.Address = address;
        }
        std::string failed;
        auto layer = TGisHelper::WarpWebTiles(kSnapshotLayer, mosaic, world, targetEPSG, width, height, failed);
        if (!failed.empty()) throw EVarnikError::CreateResFmt(kMsgMapTileNotLoaded, {failed});
        if (!layer) throw EVarnikError::CreateResFmt(kMsgMapTileNotLoaded, {path});
        FPendingLayer = std::move(layer);
      },
      [this] {
        TVarnik_GisViewerWnd* viewer = PreviewGIS();
        if (FPendingLayer && viewer != nullptr) {
          TGisViewerLock lock(*viewer);
          FExportLayer = viewer->AddLayer(std::move(FPendingLayer));
          viewer->ZoomBy(0.8);
          if (FOSMLayer != nullptr) FOSMLayer->Params().SetValue("Transparency", "30");
        }
        // Empty already after the move above. Without a viewer this discards the raster, so that
        // it does not wait for a later run.
        FPendingLayer.reset();
        if (viewer != nullptr) viewer->Update();
      });
}

// ---- Triangulation ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_Triangulation, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_Triangulation")

void TGClass_EGIS_Triangulation::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  if (InitProperty<TG_PropertyByte>(TriangulationTypeIdent)) SetTriangulationType(tt_delauny);
}

std::string TGClass_EGIS_Triangulation::GetUserClassName() const { return GetResourceText(kMsgTriangulate); }

std::string TGClass_EGIS_Triangulation::InputLayerCSName() const {
  return FSourceLayer != nullptr ? TGisHelper::SystemName(FSourceLayer->EffectiveEPSG()) : std::string();
}

void TGClass_EGIS_Triangulation::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ASourceLayer);
  if (ASourceLayer == nullptr) return;
  FOrigDisplayName = ASourceLayer->GetDisplayName();
  const TGisVectorLayer* source = ASourceLayer->AsVectorLayer();
  if (source == nullptr || PreviewGIS() == nullptr) return;
  // Works on a copy inside the preview, and the same call fills in the point count that
  // CanExecuteHint checks.
  FSourceLayer = MapPreview_AddVectorCopy(*source, kTriangulationSource, {}, FInputPointCount);
  // The preview takes over the coordinate system of the copy, so the points are shown in their own
  // system.
  if (FSourceLayer != nullptr) PreviewGIS()->SetEPSGCode(FSourceLayer->EffectiveEPSG());
}

void TGClass_EGIS_Triangulation::MapPreview_UpdateSources() {
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (preview == nullptr || FSourceLayer == nullptr) return;
  preview->SetVisibleExtent(FSourceLayer->Extent(preview->EPSGCode()));
  preview->ZoomBy(0.95);
  preview->Update();
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

std::string TGClass_EGIS_Triangulation::CanExecuteHint() const {
  // Three points still give the hint; four are enough.
  return FInputPointCount < 4 ? GetResourceText(kMsgTooFewTriangulationPoints) : std::string();
}

std::string TGClass_EGIS_Triangulation::GetSaveDataDescription() const { return GetResourceText(kMsgSaveEllipsis) + "..."; }

void TGClass_EGIS_Triangulation::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  const char* suffix = TriangulationType() == tt_voronoi ? " (Voronoi)" : " (Delauny)";
  AList.push_back(std::make_unique<TFileSuggestion>(FOrigDisplayName + suffix, GetResourceText(kMsgShapeFileFilter)));
}

void TGClass_EGIS_Triangulation::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SaveVectorLayer(AFileName, kTriangulationResult);
}

// Decided by the layer in the preview, not by a flag, so it turns false as soon as Execute deletes
// the old result.
bool TGClass_EGIS_Triangulation::CanSaveData() const {
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kTriangulationResult) != nullptr;
}

void TGClass_EGIS_Triangulation::Execute() {
  TVarnik_GisViewerWnd* preview = PreviewGIS();
  if (Running() || preview == nullptr || FSourceLayer == nullptr) return;
  // Deleted before anything can fail, so an unsuccessful run does not leave an old result that
  // looks like the new one.
  preview->Delete(kTriangulationResult);
  const std::int32_t epsg = FSourceLayer->EffectiveEPSG();
  auto result = TGisVectorLayer::CreateMemoryLayer(kTriangulationResult, epsg, TGisGeometryKind::Polygon);
  if (!result) return;
  // The visible part of the preview is converted into the source layer's system, in which the
  // triangulation works.
  const TGisExtent extent = TGisHelper::ConvertExtent(preview->VisibleExtent(), preview->EPSGCode(), epsg);
  TGisHelper::Triangulate(*FSourceLayer, extent,
                          TriangulationType() == tt_voronoi ? TGisTriangulationKind::Voronoi
                                                            : TGisTriangulationKind::Delaunay,
                          *result);
  result->Params().SetValue("Area.Color", "FFD3D3D3");
  result->Params().SetValue("Area.OutlineColor", "FF000000");
  {
    TGisViewerLock lock(*preview);
    preview->Add(std::move(result));
    // The added layer is the last one and moves to position 0: with three layers, index 2 goes to
    // 0.
    preview->Move(preview->LayerCount() - 1, 0);
  }
  preview->Update();
  // There is no task here to report the end, so Execute raises OnDone itself.
  if (OnDone) OnDone(*this);
}

}  // namespace varnik
