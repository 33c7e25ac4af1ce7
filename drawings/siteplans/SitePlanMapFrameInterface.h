// What a site plan asks of the scene object of a map-frame scene: the elements of the frame for
// the plan's final extent and map area, added to the graphic's element collection.
#pragma once

#include <cstdint>

namespace varnik {

class TGClass_GraphicObjects;

struct TSitePlanFrameArea {
  std::int32_t Layer = 0;
  double MinRE = 0, MaxRE = 0, MinHE = 0, MaxHE = 0;
  double MapScale = 0;
  double CoordFactor = 1;
  bool SouthernHemisphere = false;
  std::int32_t MapXPos = 0, MapYPos = 0, MapWidth = 0, MapHeight = 0;
  std::int32_t FrameOffsetX = 0, FrameOffsetY = 0;
};

class ISitePlanMapFrame {
 public:
  virtual void GetElementList(TGClass_GraphicObjects& ElementList, const TSitePlanFrameArea& Area) = 0;

 protected:
  ~ISitePlanMapFrame() = default;
};

}  // namespace varnik
