// The macro function table and its look-up by the ASCII case rule.
#include "objects/location/MacroFunctions.h"

#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik {

const std::array<TMacroFunction, 4>& MacroFunctions() {
  static const std::array<TMacroFunction, 4> rows = {{
      {0, "Copy"},
      {1, "RegEx"},
      {2, "DepthDec"},
      {3, "PadLeft"},
  }};
  return rows;
}

std::int32_t FindMacroFunction(std::string_view macroCall) {
  const std::size_t bracket = macroCall.find('(');
  if (bracket == std::string_view::npos) return -1;
  const std::string name = Trim(macroCall.substr(0, bracket));
  for (const TMacroFunction& function : MacroFunctions())
    if (SameTextAscii(name, function.FuncName)) return function.FuncID;
  return -1;
}

}  // namespace varnik
