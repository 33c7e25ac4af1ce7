// The two display settings of a map document that need the world-to-device transform, which lies
// above the document model: the map's scale and the part of its element the map occupies.
#pragma once

#include "model/documents/DocumentItem.h"

namespace varnik {

// The scale that shows the width of the display extent (metres) in the width of MapLayoutRect
// (tenths of a millimetre), rounded as map scales are.
double MapScale(const TADC_EGISMapInfo& AMapInfo);
// MapLayoutRect becomes the largest part of AElementExtRect with the display extent's aspect
// ratio, centred in it.
void RecalcMapLayoutRect(TADC_EGISMapInfo& AMapInfo, const TDocumentRect& AElementExtRect);

}  // namespace varnik
