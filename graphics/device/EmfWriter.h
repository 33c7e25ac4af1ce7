// The EMF writer: a recorded page as an enhanced metafile of our own making, objects created,
// selected and deleted as the recorded state changes, on the reference screen.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/Geometry.h"

namespace varnik {

class TDisplayList;

// The reference device every metafile is sized by (HORZRES/HORZSIZE): a 96 dpi screen of
// 1920 x 1080 pixels on 508 x 286 mm.
inline constexpr TPoint32 kReferenceDevicePixels{1920, 1080};
inline constexpr TPoint32 kReferenceDeviceMillimetres{508, 286};

// The whole file: the 108-byte header (Frame, in 0.01 mm, as the caller gives it), the page's
// records in order, EOF last.
std::string WriteEmf(const TDisplayList& List, const TRect32& Frame);

}  // namespace varnik
