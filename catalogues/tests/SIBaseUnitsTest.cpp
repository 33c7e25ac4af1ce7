// The SI base unit symbols and the scale unit symbols.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/units/SIBaseUnits.h"
#include "core/util/UnitTypes.h"

using namespace varnik;

namespace {

// Pins the seven base symbols and their order, then checks that the look-up ignores letter case
// but does not trim or strip prefixes, and that scale units give their symbols.
TEST(SIBaseUnitsTest, SIBaseUnitsByLocaleCaseAndScaleUnits) {
  EXPECT_EQ(SIBaseUnitSymbols,
            (std::array<std::string_view, 7>{"m", "kg", "s", "A", "K", "mol", "cd"}));
  struct Case {
    std::string_view symbol;
    bool base;
  };
  // "g" is refused because the base unit of mass is "kg".
  const std::vector<Case> cases = {
      {"m", true},  {"M", true},  {"KG", true},  {"a", true}, {"k", true},   {"Mol", true},
      {"CD", true}, {"g", false}, {"mm", false}, {"", false}, {"m ", false}, {"µm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSIBaseUnitSymbol(c.symbol), c.base) << c.symbol;

  EXPECT_EQ(ScaleUnitSymbol(su_cm), "cm");
  EXPECT_EQ(ScaleUnitSymbol(su_m), "m");
  EXPECT_EQ(ScaleUnitSymbol(su_in), "in");
  EXPECT_EQ(ScaleUnitSymbol(su_ft), "ft");
  // A value without a symbol gives empty text, not an error.
  EXPECT_EQ(ScaleUnitSymbol(static_cast<TScaleUnit>(4)), "");
}

}  // namespace
