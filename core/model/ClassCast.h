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
  // is not T is remembered with kNoPart. The entries are searched in turn and replaced in turn:
  // an element in a frame asks of its parents' three or four types on every draw, and a table
  // indexed by the type's address let two of them push each other out (a dynamic_cast per ask).
  struct TEntry {
    const std::type_info* Type;
    std::ptrdiff_t Offset;
  };
  constexpr std::ptrdiff_t kNoPart = std::numeric_limits<std::ptrdiff_t>::min();
  constexpr std::uint32_t kEntries = 8;
  thread_local TEntry tEntries[kEntries];
  thread_local std::uint32_t tNextEntry;
  const std::type_info* type = &typeid(*object);
  for (const TEntry& entry : tEntries) {
    if (entry.Type != type) continue;
    if (entry.Offset == kNoPart) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(object) + static_cast<std::uintptr_t>(entry.Offset));
  }
  T* part = dynamic_cast<T*>(object);
  TEntry& entry = tEntries[tNextEntry++ % kEntries];
  entry.Type = type;
  entry.Offset = part == nullptr ? kNoPart
                                 : static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(part) -
                                                               reinterpret_cast<std::uintptr_t>(object));
  return part;
}

}  // namespace varnik
