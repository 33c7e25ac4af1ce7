// The EMF writer: a recorded page as an enhanced metafile of our own making, objects created,
// selected and deleted as the recorded state changes, on the reference screen.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/Geometry.h"

namespace varnik {

class TDisplayList;

// The whole file: the 108-byte header (Frame, in 0.01 mm, as the caller gives it; the reference
// screen as the device every metafile is sized by), the page's records in order, EOF last.
std::string WriteEmf(const TDisplayList& List, const TRect32& Frame);
// The same with the header's bounds (device units, inclusive) as given, whatever was drawn.
std::string WriteEmf(const TDisplayList& List, const TRect32& Frame, const TRect32& Bounds);

}  // namespace varnik
