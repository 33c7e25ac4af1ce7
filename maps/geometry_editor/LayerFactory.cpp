// The work layers of the geometry editor and its background layer.
#include "maps/geometry_editor/LayerFactory.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/text/NumberText.h"
#include "maps/geometry_editor/GeometryEditorTypes.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/GisWebTiles.h"
#include "maps/model/EGISBehavior.h"

namespace varnik {

namespace {

// With an invalid extent the extent parameter stays unset, so a reader of it must cope with its
// absence.
void SetCommonParams(TGisLayer& ALayer, const TGisExtent& AExtent) {
  ALayer.Params().SetValue(kParamHiddenInLegend, "1");
  ALayer.Params().SetValue(kParamCachedPaint, "0");
  if (!AExtent.Valid) return;
  std::string text;
  for (const double value : {AExtent.XMin, AExtent.YMin, AExtent.XMax, AExtent.YMax}) {
    if (!text.empty()) text += ' ';
    text += FloatToStrPoint(value);
  }
  ALayer.Params().SetValue(kParamExtent, text);
}

// The knot and middle point layers share these settings and differ in colour only.
void SetPointParams(TGisLayer& ALayer, std::string_view AColor) {
  ALayer.Params().SetValue(kParamMarkerSize, "-6");
  ALayer.Params().SetValue(kParamMarkerColor, AColor);
  ALayer.Params().SetValue(kParamIgnoreShapeParams, "1");
  ALayer.Params().SetValue(kParamZOrder, "0");
}

void SetLineParams(TGisLayer& ALayer) {
  ALayer.Params().SetValue(kParamAreaPattern, "clear");
  ALayer.Params().SetValue(kParamAreaOutlineColor, "FF0000FF");
  ALayer.Params().SetValue(kParamLineColor, "FF0000FF");
  ALayer.Params().SetValue(kParamZOrder, "0");
}

// Removes the in-memory file on every way out of the scope, the early returns included.
struct TMemoryFile {
  std::string Path;
  ~TMemoryFile() { VSIUnlink(Path.c_str()); }
};

// GDAL's dataset handle is a void pointer, which the default deleter of unique_ptr cannot delete.
struct TDatasetClose {
  void operator()(void* AHandle) const {
    if (AHandle != nullptr) GDALClose(AHandle);
  }
};

}  // namespace

// The viewer takes ownership of the layer; the pointer is used only to report the EPSG code the
// layer works in. Unlike CreateWorkLayers, this does not look for a layer added earlier.
std::int32_t TGeometrierEditor_LayerFactory::CreateBackgroundLayer(TVarnik_GisViewerWnd& AGIS_Viewer) {
  auto config = TG_Varnik::Create<TGClass_EGIS_TMSConfig>();
  config->InitOSMDefaults();
  TGisLayerWebTiles* layer =
      AGIS_Viewer.AddLayer(std::make_unique<TGisLayerWebTiles>(config->ServiceName(), config->ServiceConfigString()));
  return layer->EffectiveEPSG();
}

// Can be called repeatedly: a layer the viewer already has under its name is kept with its old
// EPSG code and extent, and only absent ones are made. The table's order is the order in which
// they are added.
void TGeometrierEditor_LayerFactory::CreateWorkLayers(TVarnik_GisViewerWnd& AGIS_Viewer, std::int32_t AUsedEPSG) {
  struct TWorkLayer {
    std::string_view Name;
    TGisGeometryKind Kind;
  };
  // The line layer gets no fixed geometry kind because it can hold a line as well as the tagged
  // polygon.
  static constexpr TWorkLayer kLayers[] = {{kAuxiliaryLayerName, TGisGeometryKind::None},
                                           {kKnotPointLayerName, TGisGeometryKind::Point},
                                           {kMiddlePointLayerName, TGisGeometryKind::Point},
                                           {kLineLayerName, TGisGeometryKind::None}};
  for (const TWorkLayer& work : kLayers) {
    if (AGIS_Viewer.Get(work.Name) != nullptr) continue;
    auto layer = TGisVectorLayer::CreateMemoryLayer(std::string(work.Name), AUsedEPSG, work.Kind);
    SetCommonParams(*layer, AGIS_Viewer.VisibleExtent());
    if (work.Name == kKnotPointLayerName) SetPointParams(*layer, "FFFF0000");
    if (work.Name == kMiddlePointLayerName) SetPointParams(*layer, "FF000080");
    if (work.Name == kLineLayerName) SetLineParams(*layer);
    AGIS_Viewer.AddLayer(std::move(layer));
  }
  AGIS_Viewer.Update();
}

bool TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(TVarnik_GisViewerWnd& AGIS_Viewer,
                                                                         std::string_view AJSONStream) {
  EnsureGisLibrary();
  // GDAL's in-memory files share one name space in the process, so each call takes a new number,
  // the first "geoeditor_continents_1.json". Being atomic, the counter also keeps simultaneous
  // calls apart.
  static std::atomic<int> counter{0};
  TMemoryFile file{"/vsimem/geoeditor_continents_" + std::to_string(++counter) + ".json"};
  // VSIFileFromMemBuffer does not copy: the text lives until the file is unlinked.
  std::string text(AJSONStream);
  // FALSE leaves the buffer with the string; with TRUE, GDAL would free memory it did not
  // allocate.
  VSILFILE* handle = VSIFileFromMemBuffer(file.Path.c_str(), reinterpret_cast<GByte*>(text.data()),
                                          static_cast<vsi_l_offset>(text.size()), FALSE);
  if (handle == nullptr) return false;
  // Closes only the handle; the file stays and is opened again by its path below.
  VSIFCloseL(handle);
  const char* const drivers[] = {"GeoJSON", nullptr};
  // Only the GeoJSON driver may try the text. The dataset is closed on each return from here on,
  // before the file it reads is unlinked.
  std::unique_ptr<void, TDatasetClose> dataset(
      GDALOpenEx(file.Path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  if (dataset == nullptr || GDALDatasetGetLayerCount(dataset.get()) < 1) return false;
  OGRLayerH source = GDALDatasetGetLayer(dataset.get(), 0);
  // GeoJSON coordinates are WGS 84 longitude and latitude, hence 4326; the shapes go in without a
  // transformation.
  auto layer = TGisVectorLayer::CreateMemoryLayer("Continents", 4326, TGisGeometryKind::None);
  OGR_L_ResetReading(source);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(source)) {
    // The geometry belongs to the feature, so it is not freed here and must be used before the
    // feature is destroyed.
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
    char* wkt = nullptr;
    if (geometry != nullptr && OGR_G_ExportToWkt(geometry, &wkt) == OGRERR_NONE) layer->AddShapeWKT(wkt, {});
    // The text was allocated by GDAL and needs its own free function, which accepts the null left
    // by a feature without geometry.
    CPLFree(wkt);
    OGR_F_Destroy(feature);
  }
  // The layer is handed over hidden; showing it is up to the caller.
  layer->SetVisible(false);
  AGIS_Viewer.AddLayer(std::move(layer));
  return true;
}

}  // namespace varnik
