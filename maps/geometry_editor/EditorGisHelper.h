// The viewer look-ups the editor needs: a screen point in map units and a vector layer by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "maps/gis/GisLayers.h"

namespace varnik {

class TVarnik_GisViewerWnd;

namespace editor_gis {

// (0, 0) without a viewer.
TGisPoint GetScreenToMapGisPoint(const TVarnik_GisViewerWnd* AViewer, double X, double Y);
// Null without a viewer or such a vector layer.
TGisVectorLayer* getLayerByName(const TVarnik_GisViewerWnd* AViewer, std::string_view AName);

}  // namespace editor_gis
}  // namespace varnik
