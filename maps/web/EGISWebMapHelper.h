// The web map of the portal: "/GetMap" answers a stored map's description, the features of one
// of its layers or its drawn preview, for the web users its settings admit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/model/DocumentShow.h"

namespace varnik {

class TGClass_EGIS_Map;

// The map of a document item from its loaded content (ADC_DATA); an item without content gives
// an empty map.
std::unique_ptr<TGClass_EGIS_Map> LoadMapOfDocument(const TGClass_DocumentItem& AMapDoc);

// The preview's longer side in pixels, and how much of the map's extent it adds on each side.
inline constexpr std::int32_t kMapThumbSize = 512;
inline constexpr double kMapThumbMargin = 0.05;

class TEGISWebMapHelper final : public IPortalMapProducer {
 public:
  // Without a layer {"Name","EPSG","Extent":[xmin,ymin,xmax,ymax],"Layers":[{"Name","Type",
  // "Visible"}]}; with one (display name, ASCII case ignored; unknown: 10358 naming it) its
  // features as a GeoJSON FeatureCollection, also written to ATempFileName when one is given.
  // The caching flag is the map's UseWebCache; when set, AWebCacheConfig becomes a copy of the
  // map's cache configuration. The query parameters select nothing: no stored query is known.
  std::string GetMap(TGClass_Database& ADatabase, TGClass_DocumentItem& AMapDoc, std::string_view ALayer,
                     const std::string& ATempFileName, std::string_view AQueryParams, bool& ADoCaching,
                     TG_Varnik& AWebCacheConfig) override;
  // PRINT_MapExtent widened by kMapThumbMargin per side, drawn kMapThumbSize pixels on its longer
  // side, as PNG; the database is the map's for its query layers.
  std::vector<std::uint8_t> GetMapThumb(TGClass_Database& ADatabase, TGClass_DocumentItem& AMapDoc) override;
  // False unless the map's web settings have UseMapInPortalServer (also when they or the map
  // cannot be read); then its restrictions decide for the web user.
  bool GetMapAllowed(TGClass_DocumentItem& AMapDoc, std::string_view AUserName) override;
};

// The name of a layer type in the description: the enumeration's name without "lt_".
std::string_view LayerTypeName(std::uint8_t ALayerType);

}  // namespace varnik
