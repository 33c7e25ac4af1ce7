// A map document's scale and layout rectangle through the world-to-device transform.
#include "graphics/documents/MapLayoutScale.h"

#include "graphics/device/WorldTransform.h"

namespace varnik {

// MapScale reads the MapLayoutRect that RecalcMapLayoutRect writes, so after a change of extent or
// element the rectangle has to be recalculated before the scale is taken.
double MapScale(const TADC_EGISMapInfo& AMapInfo) {
  const TDocumentExtent extent = AMapInfo.DisplayExtent();
  return CalcRoundedScale(extent.XMax - extent.XMin, AMapInfo.MapLayoutRect.Width());
}

void RecalcMapLayoutRect(TADC_EGISMapInfo& AMapInfo, const TDocumentRect& AElementExtRect) {
  const TDocumentExtent extent = AMapInfo.DisplayExtent();
  // The extent enters as a width and height from an origin of 0, so the map's position in the
  // world has no effect on the rectangle.
  const TWO_System world(0, extent.YMax - extent.YMin, extent.XMax - extent.XMin, 0, AElementExtRect.Left,
                         AElementExtRect.Bottom, AElementExtRect.Right, AElementExtRect.Top, true, Center);
  const TRect32 viewport = world.ViewPortRectangle();
  AMapInfo.MapLayoutRect = {viewport.left, viewport.top, viewport.right, viewport.bottom};
}

}  // namespace varnik
