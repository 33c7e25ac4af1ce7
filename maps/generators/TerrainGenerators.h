// The terrain generators: elevation tiles for a drawn rectangle (class 1390), a georeferenced
// snapshot of the web-tile background (1521) and the triangulation of a layer's points (1522).
// Class IDs, item numbers and the enumerations' ordinals are stored formats.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "maps/generators/GeneratorAbstract.h"
#include "maps/gis/GisLayers.h"

namespace varnik {

class TVarnikHTTPHelper;

inline constexpr std::int32_t kWGS84EPSG = 4326;
// The no-data value of the elevation tiles.
inline constexpr double kSRTMNoData = -99999;

// One tile of an elevation run.
struct TSRTMTile {
  std::string Name;          // "srtm_CC_RR"
  std::int64_t Size = 0;     // download size in bytes as the index gives it
  TGisRasterLayer* Layer = nullptr;  // in the preview once loaded; owned by the viewer
  bool TileOK = false;       // the tile's GeoTIFF is in the cache folder
  bool Missing = false;      // the server answered 404 (set by the download, read afterwards)
};

// The tile name of a 5° cell: column 1-72 eastwards from 180° W, row 1-24 southwards from 60° N.
std::string SRTMTileName(std::int32_t AColumn, std::int32_t ARow);
// The built-in tile index: every cell as a polygon widened by 0.00042° each way, "size" 0.
std::string SRTMBuiltInIndexGeoJSON();
// The address of a tile: the server (a trailing "/" dropped) + "/data/" + name + ".zip"; empty
// for an empty server.
std::string SRTMTileAddress(std::string_view AServer, std::string_view ATileName);

// Class ID 1390.
class TGClass_EGIS_Elevation : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SRTMCacheFolderHintIdent = 1 };
  // Each tile archive is capped (the largest tile has 53 MB).
  static constexpr std::int64_t kMaxTileArchiveSize = 64LL * 1024 * 1024;
  static constexpr double kIndexMargin = 0.00042;

  TGClass_EGIS_Elevation();
  ~TGClass_EGIS_Elevation() override;

  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string SRTMCacheFolderHint() const { return GetPVString(SRTMCacheFolderHintIdent); }
  // Item 1 expanded and resolved, or the configuration's cache folder when it is empty; with
  // a trailing delimiter.
  std::string SRTMCacheFolder() const;
  void SetSRTMCacheFolder(std::string_view AValue) { SetPVPathString(SRTMCacheFolderHintIdent, AValue); }
  std::int32_t TileCount() const { return static_cast<std::int32_t>(FTileList.size()); }
  const std::vector<std::unique_ptr<TSRTMTile>>& TileList() const { return FTileList; }
  const TGisExtent& CurrentWorkExtent() const { return FCurrentWorkExtent; }
  double MinVal() const { return FMinVal; }
  double MaxVal() const { return FMaxVal; }

  void MapPreview_InitByMap(TGClass_EGIS_Map* ASourceMap) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  std::string GetDisplaySettings(std::int32_t AResultIndex) const override;
  void Execute() override;
  bool CanSaveData() const override;
  std::string GetFinishedMessage() const override;
  void DoResizeUI() override { RenderMapPicture(); }

 private:
  void LoadTileIndex();
  void RenderMapPicture();
  void DownloadTiles(TGeneratorTask& ATask, const std::string& AFolder, const std::string& AServer);
  void FinishRun();

  std::vector<std::unique_ptr<TSRTMTile>> FTileList;
  TGisExtent FCurrentWorkExtent;
  double FMinVal = 1e38;
  double FMaxVal = -1e38;
  bool FExecuted = false;
  bool FBuiltInIndex = true;
  std::unique_ptr<TVarnikHTTPHelper> FDownloadHelper;
  std::mutex FErrorLock;
  std::vector<std::string> FErrorMessages;
};

// Class ID 1521.
class TGClass_EGIS_OSMImage : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  static constexpr std::int32_t kMaxTiles = 256;
  static constexpr std::int32_t kMaxZoomLevel = 19;
  // Each web tile is capped.
  static constexpr std::int64_t kMaxTileSize = 4LL * 1024 * 1024;

  ~TGClass_EGIS_OSMImage() override;
  std::string GetUserClassName() const override;

  void MapPreview_UpdateSources() override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  void Execute() override;
  bool CanSaveData() const override { return FExportLayer != nullptr; }

  TGisLayer* OSMLayer() const { return FOSMLayer; }
  TGisRasterLayer* ExportLayer() const { return FExportLayer; }
  const TGisExtent& WorkExtent() const { return FWorkExtent; }

 private:
  TGisLayer* FOSMLayer = nullptr;
  TGisRasterLayer* FExportLayer = nullptr;
  std::unique_ptr<TGisRasterLayer> FPendingLayer;
  TGisExtent FWorkExtent;
  // The running task's helper, so a generator freed meanwhile can abort its transfer.
  std::mutex FHelperLock;
  TVarnikHTTPHelper* FActiveHelper = nullptr;
};

enum TEGIS_TriangulationType : std::uint8_t { tt_delauny, tt_voronoi };

// Class ID 1522.
class TGClass_EGIS_Triangulation : public TGClass_EGIS_GeneratorAbstract {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TriangulationTypeIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  TEGIS_TriangulationType TriangulationType() const {
    return static_cast<TEGIS_TriangulationType>(GetPVByte(TriangulationTypeIdent));
  }
  void SetTriangulationType(TEGIS_TriangulationType AValue) { SetPVByte(TriangulationTypeIdent, AValue); }
  // PROJ's name of the source copy's system; empty without one.
  std::string InputLayerCSName() const;
  std::int32_t InputPointCount() const { return FInputPointCount; }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  std::string CanExecuteHint() const override;
  std::string GetSaveDataDescription() const override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) const override;
  void SaveData(std::int32_t AResultIndex, const std::string& AFileName) override;
  void Execute() override;
  bool CanSaveData() const override;

 private:
  std::string FOrigDisplayName;
  TGisVectorLayer* FSourceLayer = nullptr;
  std::int32_t FInputPointCount = 0;
};

}  // namespace varnik
