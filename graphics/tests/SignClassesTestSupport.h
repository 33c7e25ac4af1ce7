// The class offers a sign or symbol test registers: the styles the signs stand on, then the signs.
#pragma once

#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {

inline void ProvideStyleAndSignClasses() {
  ProvideStyleClasses();
  ProvideSignClasses();
}

}  // namespace varnik
