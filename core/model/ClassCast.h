// The cast of a persistent object to a class or interface, remembered per dynamic type. A
// dynamic_cast walks the class tree and compares type names on the way; the element drawing
// asks it several times of every element (its records, the graphic among its parents), always
// of the same few classes. The answer depends on the dynamic type alone, and so does the
// offset from the object to the part cast to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "core/model/Varnik.h"

namespace varnik {

template <class T>
T* CachedDynamicCast(TG_Varnik* object) {
  if (object == nullptr) return nullptr;
  // Zero-initialised, so that a thread reaches it without an initialisation guard. A type that
  // is not T is remembered with kNoPart.
  struct TEntry {
    const std::type_info* Type;
    std::ptrdiff_t Offset;
  };
  constexpr std::ptrdiff_t kNoPart = std::numeric_limits<std::ptrdiff_t>::min();
  thread_local TEntry tEntries[4];
  const std::type_info* type = &typeid(*object);
  TEntry& entry = tEntries[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 3];
  if (entry.Type != type) {
    T* part = dynamic_cast<T*>(object);
    entry.Type = type;
    entry.Offset = part == nullptr ? kNoPart
                                   : static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(part) -
                                                                 reinterpret_cast<std::uintptr_t>(object));
    return part;
  }
  if (entry.Offset == kNoPart) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(object) + static_cast<std::uintptr_t>(entry.Offset));
}

}  // namespace varnik
