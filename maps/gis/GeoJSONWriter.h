// A vector layer as an RFC 7946 GeoJSON FeatureCollection: coordinates in EPSG 4326
// (longitude, latitude) with 7 decimals, the fields as properties (numbers as numbers, unset
// fields null), texts as well-formed UTF-8. A layer without a system (neither its own nor an
// assumed one) has nothing to be converted by and is written as it is.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnik {

class TGisVectorLayer;

// The text is handed to Sink in pieces of bounded size, in order.
void WriteLayerGeoJSON(const TGisVectorLayer& Layer, const std::function<void(std::string_view)>& Sink);
std::string LayerToGeoJSON(const TGisVectorLayer& Layer);

}  // namespace varnik
