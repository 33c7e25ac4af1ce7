// The format functions of object-text macros.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "objects/location/MacroFunctions.h"

using namespace varnik;

namespace {

// Checks the table of macro functions and the lookup that takes the name before the bracket,
// whatever its letter case, and returns the function's ID or -1.
TEST(MacroFunctionsTest, MacroFunctionByNameBeforeTheBracket) {
  const auto& functions = MacroFunctions();
  ASSERT_EQ(functions.size(), 4u);
  EXPECT_EQ(functions[0].FuncName, "Copy");
  EXPECT_EQ(functions[3].FuncID, 3);
  EXPECT_EQ(functions[3].FuncName, "PadLeft");

  struct Case {
    std::string_view call;
    std::int32_t funcID;
  };
  // Blanks around the name are ignored, but one inside it, as in "Reg Ex", makes it unknown.
  // "(Copy)" has no name before its bracket.
  const std::vector<Case> cases = {
      {"Copy(%NAME%,1,3)", 0},  {"regex(%NAME%;[0-9]+)", 1}, {"  REGEX  (x)", 1}, {"\tRegEx(", 1},
      {"DEPTHDEC(%DEPTH%)", 2}, {"padleft(%ID%,5,0)", 3},    {"Copy", -1},  // no bracket
      {"Foo(x)", -1},           {"Reg Ex(x)", -1},           {"(Copy)", -1},      {"", -1},
      {"Cöpy(x)", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindMacroFunction(c.call), c.funcID) << c.call;
}

}  // namespace
