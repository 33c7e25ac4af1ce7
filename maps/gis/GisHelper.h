// Small GIS helpers the map tools share: a screen point in map units and a vector layer of a
// viewer by name.
#pragma once

#include <string_view>

#include "maps/gis/GisLayers.h"

namespace varnik {

class TVarnik_GisViewerWnd;

class TGisHelper {
 public:
  // The map point of a screen point; (0, 0) without a viewer.
  static TGisPoint GetScreenToMapGisPoint(const TVarnik_GisViewerWnd* AViewer, double X, double Y);
  // The viewer's vector layer of that name (ASCII case ignored); null without a viewer or layer.
  static TGisVectorLayer* getLayerByName(const TVarnik_GisViewerWnd* AViewer, std::string_view AName);
};

}  // namespace varnik
