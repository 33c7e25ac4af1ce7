// The layout for one map that the graphic asks for (EGIS_PrepareFormatLayout): a page of the
// size given with a single-object frame and a map picture inside it, 200 from every edge.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Graphic;

void PrepareMapFormatLayout(TGClass_Graphic& AGraphic, std::int32_t Width, std::int32_t Height, bool Landscape,
                            std::string_view AName, bool UseCurrentMapView);

}  // namespace varnik
