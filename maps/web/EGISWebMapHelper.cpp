// The portal's web map: a stored map loaded from its document item, answered as a description,
// as the features of one layer or as a drawn preview.
#include "maps/web/EGISWebMapHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/app/UsersAndGroups.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestLock.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/WebLayoutConfig.h"
#include "maps/gis/GeoJSONWriter.h"
#include "maps/model/EGISMap.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

namespace {

// The preview is meant for the screen: 96 pixels per inch.
constexpr std::int32_t kScreenPixelsPerMetre = 3780;

constexpr std::string_view kEmptyFeatureCollection = R"({"type":"FeatureCollection","features":[]})";

std::unique_ptr<TGClass_EGIS_Map> LoadedMap(TGClass_Database& ADatabase, const TGClass_DocumentItem& AMapDoc) {
  std::unique_ptr<TGClass_EGIS_Map> map = LoadMapOfDocument(AMapDoc);
  map->SetDatabase(&ADatabase);
  return map;
}

std::string Description(const TGClass_EGIS_Map& AMap, const TGClass_DocumentItem& AMapDoc) {
  nlohmann::ordered_json description;
  description["Name"] = AMapDoc.ADC_NAME();
  description["EPSG"] = AMap.MapEPSG();
  const TGisExtent extent = AMap.ProjectedExtent();
  description["Extent"] = extent.Valid ? nlohmann::ordered_json::array({extent.XMin, extent.YMin, extent.XMax, extent.YMax})
                                       : nlohmann::ordered_json::array({0, 0, 0, 0});
  nlohmann::ordered_json layers = nlohmann::ordered_json::array();
  for (const TGClass_EGIS_LayerElementar* layer : AMap.Layers()) {
    const TGClass_EGIS_LayerBasic* basic = layer->BasicSettings();
    layers.push_back({{"Name", layer->GetDisplayName()},
                      {"Type", LayerTypeName(layer->LayerType())},
                      {"Visible", basic == nullptr || basic->Visible()}});
  }
  description["Layers"] = std::move(layers);
  // Stored names are UTF-8 as read; a stream of another writer may still hold invalid bytes.
  return description.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LayerFeatures(const TGClass_EGIS_Map& AMap, std::string_view ALayer) {
  const TGClass_EGIS_LayerElementar* layer = AMap.FindLayer(ALayer);
  if (layer == nullptr) throw EVarnikError::CreateResFmt(kMsgExpectedRequestCodeMissing, EC_WebRequestError, {std::string(ALayer)});
  // A raster, web or unreadable layer has no features to give.
  const TGisVectorLayer* vector = layer->AsVectorLayer();
  return vector != nullptr ? LayerToGeoJSON(*vector) : std::string(kEmptyFeatureCollection);
}

TGisExtent Widened(const TDocumentExtent& AExtent, double AMargin) {
  TGisExtent world;
  const double dx = (AExtent.XMax - AExtent.XMin) * AMargin;
  const double dy = (AExtent.YMax - AExtent.YMin) * AMargin;
  world.XMin = AExtent.XMin - dx;
  world.YMin = AExtent.YMin - dy;
  world.XMax = AExtent.XMax + dx;
  world.YMax = AExtent.YMax + dy;
  world.Valid = world.XMax > world.XMin && world.YMax > world.YMin;
  return world;
}

}  // namespace

std::string_view LayerTypeName(std::uint8_t ALayerType) {
  static constexpr std::array<std::string_view, 21> kNames = {
      "SHP", "DXF", "JPG", "DNG", "VarnikQuery", "ECW", "TIFF", "VarnikVGF", "GRD", "IMG", "CSV",
      "WMS", "MIF", "KML", "TMS", "MDB", "PNG", "GML", "WMTS", "GEOJSON", "ALL"};
  return ALayerType < kNames.size() ? kNames[ALayerType] : kNames.back();
}

std::unique_ptr<TGClass_EGIS_Map> LoadMapOfDocument(const TGClass_DocumentItem& AMapDoc) {
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  if (const TVarnikStream* data = AMapDoc.ADC_DATA(); data != nullptr) {
    // The item's bytes are shared: the map reads a copy of its own.
    TVarnikStream stream(data->Bytes());
    map->LoadVarnikClassFromStream(stream);
  }
  return map;
}

std::string TEGISWebMapHelper::GetMap(TGClass_Database& ADatabase, TGClass_DocumentItem& AMapDoc,
                                      std::string_view ALayer, const std::string& ATempFileName,
                                      std::string_view /*AQueryParams*/, bool& ADoCaching,
                                      TG_Varnik& AWebCacheConfig) {
  const std::unique_ptr<TGClass_EGIS_Map> map = LoadedMap(ADatabase, AMapDoc);
  std::string answer;
  if (ALayer.empty()) {
    answer = Description(*map, AMapDoc);
  } else {
    answer = LayerFeatures(*map, ALayer);
    if (!ATempFileName.empty()) WriteFileAtomically(ATempFileName, answer);
  }
  const TGClass_EGIS_WebMapSettings* settings = map->GetWebMapSettings();
  ADoCaching = settings != nullptr && settings->UseWebCache();
  if (ADoCaching && settings->WebCacheConfig() != nullptr) AWebCacheConfig.AssignClass(settings->WebCacheConfig());
  return answer;
}

std::vector<std::uint8_t> TEGISWebMapHelper::GetMapThumb(TGClass_Database& ADatabase, TGClass_DocumentItem& AMapDoc) {
  const std::unique_ptr<TGClass_EGIS_Map> map = LoadedMap(ADatabase, AMapDoc);
  const TGisExtent world = Widened(map->PRINT_MapExtent(), kMapThumbMargin);
  std::int32_t width = kMapThumbSize;
  std::int32_t height = kMapThumbSize;
  if (world.Valid) {
    const double ratio = world.Height() / world.Width();
    if (ratio > 1) width = std::max(1, static_cast<std::int32_t>(std::lround(kMapThumbSize / ratio)));
    else height = std::max(1, static_cast<std::int32_t>(std::lround(kMapThumbSize * ratio)));
  }
  // The extent opened every layer (a query layer read its rows), so drawing and encoding touch
  // only what this request owns and run after the request lock is let go.
  LetRequestLockGo();
  TRasterContext dc(width, height);
  map->DrawMap(dc, TRect32{0, 0, width, height}, world);
  const std::string png = EncodePng(dc.Image(), kScreenPixelsPerMetre);
  return {png.begin(), png.end()};
}

bool TEGISWebMapHelper::GetMapAllowed(TGClass_DocumentItem& AMapDoc, std::string_view AUserName) {
  std::unique_ptr<TGClass_EGIS_Map> map;
  try {
    map = LoadMapOfDocument(AMapDoc);
  } catch (const EVarnikError&) {
    // A map that cannot be read is no published map: it is neither listed nor answered.
    return false;
  }
  const TGClass_EGIS_WebMapSettings* settings = map->GetWebMapSettings();
  if (settings == nullptr || !settings->UseMapInPortalServer()) return false;
  const TGClass_UserRestrictions* restrictions = settings->UserRestrictions();
  return restrictions == nullptr || restrictions->GetWebUserAllowed(AUserName);
}

}  // namespace varnik
