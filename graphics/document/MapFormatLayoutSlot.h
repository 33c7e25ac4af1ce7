// The layout for one map (EGIS_PrepareFormatLayout): its single-object frame, map picture and
// map layout lie above the graphics, so the maps register the preparation at start-up; until
// then the graphic stays as it is.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TGClass_Graphic;

using TMapFormatLayoutPreparer = void (*)(TGClass_Graphic& AGraphic, std::int32_t Width, std::int32_t Height,
                                          bool Landscape, std::string_view AName, bool UseCurrentMapView);

TRegisteredValue<TMapFormatLayoutPreparer>& MapFormatLayoutPreparer();
void RegisterMapFormatLayoutPreparer(TMapFormatLayoutPreparer APreparer);

}  // namespace varnik
