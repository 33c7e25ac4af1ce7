// Options of log columns; those of object frames come with the frame interface.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "graphics/document/ObjectFrameInterface.h"

namespace varnik {

enum TDepthAlign : std::uint8_t { da_Automatic, da_Top, da_Center, da_Bottom };

}  // namespace varnik
