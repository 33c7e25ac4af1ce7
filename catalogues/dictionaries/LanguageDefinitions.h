// The handling shared by the collections that hold one definition per language (a code's
// definitions, a parameter's contents): find, default, add on demand, remove, copy, relabel.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/model/ChildLookup.h"
#include "core/model/Varnik.h"

namespace varnik {

// Def is the definition class; Language and SetLanguage its accessors of the stored 16-bit
// language number (a translation type).
template <class Def, std::uint16_t (Def::*Language)() const, void (Def::*SetLanguage)(std::uint16_t)>
struct TLanguageDefinitions {
  // The enclosing dictionary's default language (0 outside a dictionary).
  static std::int32_t DefaultLanguage(const TG_Varnik& defs) { return std::max(0, defs.GetLanguageID()); }

  static Def* Find(const TG_Varnik& defs, std::int32_t language) {
    for (std::int32_t i = 0; i < defs.Count(); ++i) {
      Def* def = MemberAs<Def>(defs, i);
      if (def != nullptr && (def->*Language)() == language) return def;
    }
    return nullptr;
  }

  static Def* Default(const TG_Varnik& defs) { return Find(defs, DefaultLanguage(defs)); }

  static Def* Needed(TG_Varnik& defs, std::int32_t language) {
    if (Def* def = Find(defs, language)) return def;
    auto* def = static_cast<Def*>(defs.AddClassToCollection(Def::StaticVarnikClass()));
    (def->*SetLanguage)(static_cast<std::uint16_t>(language));
    return def;
  }

  static void CheckDefaultItem(TG_Varnik& defs) { Needed(defs, DefaultLanguage(defs)); }

  static void Remove(TG_Varnik& defs, std::int32_t language) {
    if (Def* def = Find(defs, language)) defs.FreeCollectionItem(def);
  }

  static void Copy(TG_Varnik& defs, std::int32_t fromLanguage, std::int32_t toLanguage) {
    const Def* def = Find(defs, fromLanguage);
    if (def == nullptr) return;
    (static_cast<Def*>(defs.AddClassCopyToCollection(def))->*SetLanguage)(static_cast<std::uint16_t>(toLanguage));
  }

  // Relabels the definition; the moved one (null when there is none) for the caller's
  // language-bound parts.
  static Def* ChangeLanguage(const TG_Varnik& defs, std::int32_t fromLanguage, std::int32_t toLanguage) {
    Def* def = Find(defs, fromLanguage);
    if (def != nullptr) (def->*SetLanguage)(static_cast<std::uint16_t>(toLanguage));
    return def;
  }
};

}  // namespace varnik
