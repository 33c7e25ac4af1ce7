// A web-tile layer: an address template and a name in web Mercator. The server fetches no
// tiles; the layer only carries what a host would show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "maps/gis/GisLayers.h"

namespace varnik {

inline constexpr std::int32_t kWebMercatorEPSG = 3857;

class TGisLayerWebTiles : public TGisLayer {
 public:
  // Path: the tile address template with "{z}", "{x}" and "{y}" (may be empty).
  TGisLayerWebTiles(std::string AName, std::string APath);

  TGisLayerKind Kind() const override { return TGisLayerKind::WebTiles; }
  std::int32_t EffectiveEPSG() const override { return kWebMercatorEPSG; }
  // The whole web-Mercator square, converted to TargetEPSG (0: 3857).
  TGisExtent Extent(std::int32_t TargetEPSG) const override;

  const std::string& Path() const { return FPath; }
  // The address of one tile: the template with its placeholders replaced; empty for an empty
  // template.
  std::string TileAddress(std::int32_t Z, std::int32_t X, std::int32_t Y) const;

 private:
  std::string FPath;
};

}  // namespace varnik
