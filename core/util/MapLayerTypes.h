// The kinds of map layers by their source.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TEGISLayerType : std::uint8_t {
  lt_SHP, lt_DXF, lt_JPG, lt_DNG, lt_VarnikQuery, lt_ECW, lt_TIFF, lt_VarnikVGF, lt_GRD, lt_IMG,
  lt_CSV, lt_WMS, lt_MIF, lt_KML, lt_TMS, lt_MDB, lt_PNG, lt_GML, lt_WMTS, lt_GEOJSON, lt_ALL
};
using TEGISLayerClass = TEnumSet<TEGISLayerType, 21>;

}  // namespace varnik
