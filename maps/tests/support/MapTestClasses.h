// The classes the maps' tests register: the map classes and the web cache configuration their
// web-map settings hold.
#pragma once

#include "graphics/document/WebLayoutConfig.h"
#include "maps/MapClasses.h"

namespace varnik {

inline void ProvideMapTestClasses() {
  ProvideWebLayoutConfigClasses();
  RegisterMapClasses();
}

}  // namespace varnik
