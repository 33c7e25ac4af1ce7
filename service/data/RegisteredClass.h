// The class registered under a class ID, for items whose class belongs to another subsystem
// and may still be the pass-through placeholder that keeps what was stored.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/model/ClassRegistry.h"

namespace varnik {

inline const TVarnikClass& RegisteredClassOf(std::uint16_t classID) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID);
  if (cls == nullptr)
    throw std::logic_error("object made before class ID " + std::to_string(classID) +
                           " was registered");
  return *cls;
}

}  // namespace varnik
