// What a variable picture asks of the map layout it stores (item 4) when it shows a map: the
// features drawn over the map (frames, north arrow, scale bar, legend), the user centre placed
// on the object, and the north arrow's angle for the quick view. The maps implement it.
#pragma once

#include <cstdint>
#include <string>

#include "model/documents/DocumentItem.h"

namespace varnik {

class IVarnikGraphic;
class TGClass_GraphicObjects;
class TDeviceContext;
class TG_Varnik;

// Where the map lies on the page and what it shows; paper units (tenths of a millimetre).
struct TVariablePictureMapArea {
  std::int32_t Layer = 0;
  std::int32_t ElementX = 0, ElementY = 0;  // the element's position
  TDocumentRect MapRect;                    // the part of the element the map occupies
  TDocumentExtent DisplayExtent;            // world coordinates shown in MapRect
  double MapScale = 0;
  std::int32_t ScalebarWidth = 0;  // on the page
  std::string MapUnits;
  std::int32_t MapEPSG = 0;
  const TG_Varnik* Map = nullptr;  // the map shown, not owned
};

class IVarnikVariablePictureMapLayout {
 public:
  // Adds the site-plan frames, the north arrow, the scale bar and the legend to AList.
  virtual void EGIS_AddFeatureElements(IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList,
                                       const TVariablePictureMapArea& AArea, TDeviceContext* CalcDC) = 0;
  // The legend's rectangle on the page for a map in AMapRect; empty without a legend.
  virtual TDocumentRect EGIS_LegendRect(const TDocumentRect& AMapRect) const = 0;
  virtual bool EGIS_UsesUserCenter() const = 0;
  virtual void EGIS_CenterMacros(std::string& AXMacro, std::string& AYMacro, std::string& AEPSGMacro) const = 0;
  virtual void EGIS_SetCenter(double X, double Y) = 0;
  // With an extent its width and height go round the centre (an unset centre: the extent's);
  // without, the centre keeps AMapScale over AMapRect (paper units).
  virtual void EGIS_AdjustUserCenter(const TDocumentExtent* AExtent, double AMapScale, const TDocumentRect& AMapRect) = 0;
  virtual double EGIS_NorthArrowAngle() const = 0;
  virtual void EGIS_SetNorthArrowAngle(double AAngle) = 0;

 protected:
  ~IVarnikVariablePictureMapLayout() = default;
};

}  // namespace varnik
