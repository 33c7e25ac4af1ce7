// The languages of texts and resources, and the kinds of localised strings.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

// gstr_automatic stands for the user's language.
enum TResourceLanguage : std::uint8_t {
  gstr_automatic, gstr_german, gstr_english, gstr_dutch, gstr_france, gstr_russian, gstr_italian,
  gstr_portugese, gstr_turkish, gstr_spanish, gstr_polish, gstr_swedish
};
using TResourceLanguages = TEnumSet<TResourceLanguage, 12>;

enum TBuildLocalizeStringType : std::uint8_t {
  BuildLocalizeUIString, BuildLocalizeDataInputString, BuildLocalizeLanguageString
};

}  // namespace varnik
