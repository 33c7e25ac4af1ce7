// The viewer helpers of TGisHelper.
#include "maps/gis/GisHelper.h"

#include "maps/gis/GisViewer.h"

namespace varnik {

// Forwards both calls to the viewer and answers for a null one itself, with a default point or a
// null layer.
TGisPoint TGisHelper::GetScreenToMapGisPoint(const TVarnik_GisViewerWnd* AViewer, double X, double Y) {
  return AViewer != nullptr ? AViewer->ScreenToMap(X, Y) : TGisPoint{};
}

TGisVectorLayer* TGisHelper::getLayerByName(const TVarnik_GisViewerWnd* AViewer, std::string_view AName) {
  return AViewer != nullptr ? AViewer->GetVectorLayer(AName) : nullptr;
}

}  // namespace varnik
