// The class search of TG_Varnik (VarnikServices.cpp): the match triggers and the templates that
// walk the tree by class or look for an interface among the parents.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/ClassCast.h"
#include "core/model/Varnik.h"

namespace varnik {

enum TG_Varnik::TMatchTrigger : std::uint8_t { match_byName, match_byGUID };

template <class F>
void TG_Varnik::ProcessClass(const TVarnikClass& cls, F&& classProc) {
  if (InheritsFrom(cls)) classProc(this);
  for (TG_Object* item : *this) {
    if (TG_Varnik* child = ChildVarnik(item)) child->ProcessClass(cls, classProc);
  }
}

template <class C>
C* TG_Varnik::GetParentClass() const {
  return static_cast<C*>(GetParentClass(C::StaticVarnikClass()));
}

template <class I>
bool TG_Varnik::ParentSupports(I*& intf) const {
  for (TG_Varnik* p = ParentVarnik; p != nullptr; p = p->ParentVarnik) {
    if ((intf = CachedDynamicCast<I>(p)) != nullptr) return true;
  }
  return false;
}

template <class I>
void TG_Varnik::NeedSupports(I*& intf, std::string_view interfaceID) {
  intf = dynamic_cast<I*>(this);
  if (intf == nullptr) RaiseInterfaceError(interfaceID);
}

}  // namespace varnik
