// The walks that the object lists of cross-sections and site plans share: the extent of the
// calculated coordinates, the object under a preview point and the object of a location. The
// list needs ObjectCount and ObjectAt, its objects XCalcCoord, YCalcCoord, MapPapX, MapPapY,
// ProjectID and LocationID.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/util/FloatCompare.h"
#include "core/util/Geometry.h"

namespace varnik {

struct TCoordinateExtent {
  // Without objects the extent stays open at these.
  double MinR = 1e27, MinH = 1e27, MaxR = -1e27, MaxH = -1e27;
};

// False without objects. A flat dimension (one object, or a row of them) is widened by 50 on
// each side; ATolerant compares its ends with CompareFloatNaN, else exactly.
template <class TObjects>
bool CalcCoordinateExtent(const TObjects& AObjects, bool ATolerant, TCoordinateExtent& AExtent) {
  constexpr double kFlatMargin = 50;
  AExtent = TCoordinateExtent{};
  bool any = false;
  for (std::int32_t i = 0; i < AObjects.ObjectCount(); ++i) {
    const auto* object = AObjects.ObjectAt(i);
    if (object == nullptr) continue;
    any = true;
    AExtent.MinR = std::min(AExtent.MinR, object->XCalcCoord());
    AExtent.MaxR = std::max(AExtent.MaxR, object->XCalcCoord());
    AExtent.MinH = std::min(AExtent.MinH, object->YCalcCoord());
    AExtent.MaxH = std::max(AExtent.MaxH, object->YCalcCoord());
  }
  if (!any) return false;
  auto widenFlat = [ATolerant](double& low, double& high) {
    if (ATolerant ? CompareFloatNaN(low, high, 0) != 0 : low != high) return;
    low -= kFlatMargin;
    high += kFlatMargin;
  };
  widenFlat(AExtent.MinR, AExtent.MaxR);
  widenFlat(AExtent.MinH, AExtent.MaxH);
  return true;
}

// The first object whose square about its preview point holds MPoint, left and top edges
// inside, right and bottom outside; Idx its index, -1 with null when none does.
template <class TObjects>
auto FirstObjectInSquare(const TObjects& AObjects, TPoint32 MPoint, std::int32_t W, std::int32_t& Idx)
    -> decltype(AObjects.ObjectAt(0)) {
  for (Idx = 0; Idx < AObjects.ObjectCount(); ++Idx) {
    auto* object = AObjects.ObjectAt(Idx);
    if (object != nullptr && MPoint.x >= object->MapPapX - W && MPoint.x < object->MapPapX + W &&
        MPoint.y >= object->MapPapY - W && MPoint.y < object->MapPapY + W)
      return object;
  }
  Idx = -1;
  return nullptr;
}

// The project ID compares exactly.
template <class TObjects>
auto FirstObjectOfLocation(const TObjects& AObjects, std::string_view APrjID, std::int32_t ALocID)
    -> decltype(AObjects.ObjectAt(0)) {
  for (std::int32_t i = 0; i < AObjects.ObjectCount(); ++i) {
    auto* object = AObjects.ObjectAt(i);
    if (object != nullptr && object->ProjectID() == APrjID && object->LocationID() == ALocID) return object;
  }
  return nullptr;
}

}  // namespace varnik
