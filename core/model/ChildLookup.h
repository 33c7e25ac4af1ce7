// Typed look-ups of an object's parts: the child under an item ident and the member at a
// collection index, null when absent or of another class.
#pragma once

#include <cstdint>

#include "core/model/ClassCast.h"
#include "core/model/Varnik.h"

namespace varnik {

inline TG_Varnik* ChildOf(const TG_Varnik& owner, std::int32_t ident) {
  TG_Object* item = owner.GetObject(ident);
  return item != nullptr ? item->AsVarnik() : nullptr;
}

template <class T>
T* ChildAs(const TG_Varnik& owner, std::int32_t ident) {
  return CachedDynamicCast<T>(ChildOf(owner, ident));
}

template <class T>
T* MemberAs(const TG_Varnik& collection, std::int32_t index) {
  return CachedDynamicCast<T>(collection.CollectionItemClass(index));
}

}  // namespace varnik
