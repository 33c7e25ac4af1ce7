// Drawing a list of GIS layers into a device rectangle for a world extent: the map's picture,
// its preview and the benchmark all come through here.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/util/Geometry.h"
#include "graphics/device/DeviceContext.h"
#include "maps/gis/GisLayers.h"

namespace varnik {

// How a vector layer is drawn; sizes in 0.1 mm at the device's resolution.
struct TMapLayerStyle {
  TColorRef PenColor = 0x000000;
  std::int32_t PenWidth = 1;
  TColorRef FillColor = -1;  // -1: not filled
  std::int32_t PointSize = 20;
  std::string LabelField;  // points: the field written right of them; empty: none
};

// One layer of the list: a vector or a raster layer (neither: listed, not drawn).
struct TMapDrawLayer {
  const TGisVectorLayer* Vector = nullptr;
  const TGisRasterLayer* Raster = nullptr;
  TMapLayerStyle Style;
};

// World to device with the aspect kept: the world extent as large as fits, centred in the
// rectangle; device y grows downwards.
class TMapViewTransform {
 public:
  TMapViewTransform(const TRect32& DeviceRect, const TGisExtent& World);
  TPoint32 ToDevice(TGisPoint Point) const;
  TGisPoint ToWorld(TPoint32 Point) const;
  // The world the whole rectangle shows (the extent widened on one axis).
  const TGisExtent& VisibleWorld() const { return FVisible; }
  double Scale() const { return FScale; }  // device units per world unit

 private:
  TRect32 FRect;
  TGisExtent FVisible;
  double FScale = 1;
};

// Fills the rectangle white and draws the layers clipped to it, the list's last layer first so
// that the first lies on top: vector features converted to MapEPSG and filtered by the visible
// world, rasters warped into it; points as circles with their label right of them ("Arial"
// 8 pt). An invalid world draws only the white. The context's state is left as it was.
void DrawMapLayers(TDeviceContext& DC, const TRect32& DeviceRect, const TGisExtent& World, std::int32_t MapEPSG,
                   std::span<const TMapDrawLayer> Layers);

}  // namespace varnik
