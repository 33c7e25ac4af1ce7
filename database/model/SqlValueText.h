// The text of a value read from SQL, for the registry's operations that hand such values on as
// names or build texts from them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/text/NumberText.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Texts as they are, integers in decimal, reals in the point form; null gives an empty text.
inline std::string SqlValueText(const TVDOValue& AValue) {
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&AValue)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&AValue)) return FloatToStrPoint(*real);
  return {};
}

}  // namespace varnik
