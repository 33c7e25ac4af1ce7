// The geometry editor's work layers and its optional background layer.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TVarnik_GisViewerWnd;

class TGeometrierEditor_LayerFactory {
 public:
  // A web-tile layer of the default tile service; answers the EPSG code of its system.
  static std::int32_t CreateBackgroundLayer(TVarnik_GisViewerWnd& AGIS_Viewer);
  // The scratch, knot, middle-point and line layers, each only when missing; then the map is
  // invalidated.
  static void CreateWorkLayers(TVarnik_GisViewerWnd& AGIS_Viewer, std::int32_t AUsedEPSG);
  // A GeoJSON layer read from the text, inactive; false when the text is no GeoJSON.
  static bool BuildContinentLayerFromMemoryStream(TVarnik_GisViewerWnd& AGIS_Viewer, std::string_view AJSONStream);
};

}  // namespace varnik
