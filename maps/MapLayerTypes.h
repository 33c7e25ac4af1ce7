// The kinds of map layers by their source and the masks that group them.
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

// Layer kinds of maps, stored as 32-bit masks with bit number = ordinal.
inline constexpr std::uint32_t VectorLayerTypesMask = 0x000A8493;
inline constexpr std::uint32_t DocumentLayerTypesMask = 0x000B376F;
inline constexpr std::uint32_t WebLayerTypesMask = 0x00044800;
inline const TEGISLayerClass VectorLayerTypes = TEGISLayerClass::FromUInt(VectorLayerTypesMask);
inline const TEGISLayerClass DocumentLayerTypes = TEGISLayerClass::FromUInt(DocumentLayerTypesMask);
inline const TEGISLayerClass WebLayerTypes = TEGISLayerClass::FromUInt(WebLayerTypesMask);
// A layer type above 31 belongs to no mask.
inline bool LayerTypeInMask(std::uint32_t mask, TEGISLayerType layerType) {
  const auto bit = static_cast<unsigned>(layerType);
  return bit <= 31 && (mask & (std::uint32_t{1} << bit)) != 0;
}
inline bool IsVectorLayerType(TEGISLayerType layerType) {
  return LayerTypeInMask(VectorLayerTypesMask, layerType);
}
inline bool IsDocumentLayerType(TEGISLayerType layerType) {
  return LayerTypeInMask(DocumentLayerTypesMask, layerType);
}
inline bool IsWebLayerType(TEGISLayerType layerType) {
  return LayerTypeInMask(WebLayerTypesMask, layerType);
}

}  // namespace varnik
