// The format functions of object-text macros by name and number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

struct TMacroFunction {
  std::int32_t FuncID = 0;
  std::string FuncName;
};

// The macro functions of object texts, FuncID 0 to 3.
const std::array<TMacroFunction, 4>& MacroFunctions();
// The text before the first "(" of a macro call, trimmed, against the names by the ASCII case
// rule: the FuncID of the first equal name, -1 for none or a text without "(".
std::int32_t FindMacroFunction(std::string_view macroCall);

}  // namespace varnik
