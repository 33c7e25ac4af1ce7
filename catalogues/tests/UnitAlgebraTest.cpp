// The unit algebra: parsing of unit formulas, normalisation and the conversion between two
// formulas over a small symbol table.
#include "catalogues/units/UnitAlgebra.h"

#include <gtest/gtest.h>

#include <map>

namespace varnik {
namespace {

// Serves unit symbols from a map, so that formulas can be parsed, normalised and converted without
// the real catalogue. A formula is parsed into a tree against these symbols, normalising replaces
// symbols by their definitions and collapses the tree, and a conversion ends in an affine map that
// takes x to (x + Offset) * Factor. The protocol passed along carries the result code and the
// reason for a failure. A symbol with an empty expression is a base unit; an unknown symbol is
// reported by a false return and leaves the expression untouched.
class TTableSymbols : public SymbolSource {
 public:
  explicit TTableSymbols(std::map<std::string, std::string, std::less<>> table) : FTable(std::move(table)) {}
  bool HasSymbol(std::string_view Symbol) const override { return FTable.contains(Symbol); }
  bool GetSymbolExpression(std::string_view Symbol, std::string& Expression) const override {
    const auto found = FTable.find(Symbol);
    if (found == FTable.end()) return false;
    Expression = found->second;
    return true;
  }

 private:
  // The transparent comparison lets find and contains take a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> FTable;
};

// Built on first use and kept to the end of the program, so references to it stay valid in any
// environment made from it. Besides plain units it holds definitions that lead back to themselves:
// "loop" directly, "ping" and "pong" or "wide" and "deep" through each other, and "ring" through a
// sum. "same" is just its own name and normalises to itself.
const TTableSymbols& Symbols() {
  static const TTableSymbols symbols({{"m", ""},
                                      {"s", ""},
                                      {"K", ""},
                                      {"a", ""},
                                      {"b", ""},
                                      {"c", ""},
                                      {"d", ""},
                                      {"km", "1000*m"},
                                      {"mK", "0.001*K"},
                                      {"C", "MakeAffine(273.15, 1)*K"},
                                      {"F", "MakeAffine(459.67, 0.555555555555556)*K"},
                                      {"Hz", "1/s"},
                                      {"same", "same"},
                                      {"loop", "2*loop"},
                                      {"ping", "pong*3"},
                                      {"pong", "ping/3"},
                                      {"wide", "deep*deep"},
                                      {"deep", "wide*wide"},
                                      {"bad", "m*"},
                                      {"ring", "(ring+3)*2"}});
  return symbols;
}

std::string ParsedText(std::string_view formula, TUnitConversionProtocol& protocol) {
  TNodeMathEnv env(Symbols());
  const std::unique_ptr<TNodeBase> tree = TNodeBase::Parse(formula, env, protocol);
  return tree ? tree->ToString() : "<none>";
}

std::string NormalizedText(std::string_view formula) {
  TNodeMathEnv env(Symbols());
  TUnitConversionProtocol protocol;
  std::unique_ptr<TNodeBase> tree = TNodeBase::Parse(formula, env, protocol);
  if (!tree) return "<none>";
  // Normalising takes the tree over and returns the root to use from then on, which may be another
  // node: "m/m" starts as a division and ends as the number 1.
  return NormalizeNode(std::move(tree), env, protocol)->ToString();
}

TEST(UnitAlgebraTest, ParsesByPrecedenceAndFromTheLeft) {
  // Operators of equal rank group from the left, and this holds for powers too: "m^2^3" is
  // (m^2)^3, not m^(2^3). Brackets only steer the grouping and leave no node. MakeAffine without
  // arguments parses; it fails only when converted.
  const struct {
    const char* Formula;
    const char* Tree;
  } cases[] = {
      {"m", "m"},
      {"(m)", "m"},
      {" m ", "m"},
      {"a/b*c", "TProduct(TDivision(a, b), c)"},
      {"m^2^3", "TPower(TPower(m, 2), 3)"},
      {"a+b^c*d", "TSum(a, TProduct(TPower(b, c), d))"},
      {"a*(b+c)", "TProduct(a, TSum(b, c))"},
      {"1.5E3*m", "TProduct(1500, m)"},
      {"MakeAffine(273.15, 1)*K", "TProduct(TAffineFunction(273.15, 1), K)"},
      {"MakeAffine()", "TAffineFunction()"},
      {"", "<none>"},
  };
  for (const auto& current : cases) {
    TUnitConversionProtocol protocol;
    EXPECT_EQ(ParsedText(current.Formula, protocol), current.Tree) << current.Formula;
  }
}

TEST(UnitAlgebraTest, ParseErrorsNameTheRestAndItsPosition) {
  // Positions count from 1 and mark where the unread rest begins. In "s^-1" the rest is "-1" at 3,
  // since an operand cannot start with a sign. If no operator splits the text into usable parts,
  // as in "m*", the whole formula is reported from position 1.
  const struct {
    const char* Formula;
    const char* Rest;
    std::int32_t Position;
  } cases[] = {
      {"m s", "m s", 1},
      {"m*", "m*", 1},
      {"s^-1", "-1", 3},
      {"m*unknown", "unknown", 3},
      {"(m", "(m", 1},
      {"m)", "m)", 1},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Formula);
    TUnitConversionProtocol protocol;
    EXPECT_EQ(ParsedText(current.Formula, protocol), "<none>");
    EXPECT_EQ(protocol.Reason, std::string("Literal oder Literal und Operator erwartet, '") + current.Rest + "' erhalten.");
    EXPECT_EQ(protocol.Term, current.Formula);
    EXPECT_EQ(protocol.PositionHint, current.Position);
  }
  TUnitConversionProtocol protocol;
  EXPECT_EQ(ParsedText("", protocol), "<none>");
  // An empty formula gives no tree but also no reason, so an empty reason alone does not mean that
  // a tree was built.
  EXPECT_EQ(protocol.Reason, "");
}

TEST(UnitAlgebraTest, NormalisationCollapsesNumbersAndPowers) {
  // Powers of powers multiply, so "m^2^3" ends at 6, and equal units add their exponents:
  // "m*m*s/m" has 1+1-1 for m and leaves m*s. "Hz*s" becomes 1 only after Hz is replaced by 1/s.
  // An affine function with a unit as argument cannot become a number and stays.
  const struct {
    const char* Formula;
    const char* Normalized;
  } cases[] = {
      {"2^3", "8"},
      {"m^2^3", "TPower(m, 6)"},
      {"km", "TProduct(1000, m)"},
      {"m/m", "1"},
      {"m*m*s/m", "TProduct(m, s)"},
      {"(m*s)^2", "TProduct(TPower(m, 2), TPower(s, 2))"},
      {"1+2+m", "TSum(3, m)"},
      {"Hz*s", "1"},
      {"same", "same"},
      {"MakeAffine(1, m)", "TAffineFunction(1, m)"},
  };
  for (const auto& current : cases) EXPECT_EQ(NormalizedText(current.Formula), current.Normalized) << current.Formula;
}

TEST(UnitAlgebraTest, ConversionsGiveTheirAffineMaps) {
  // The offset is added before the factor applies: 100 C gives (100 + 17.777...) * 1.8 = 212 F.
  // That offset is 273.15 - 459.67 * 0.555..., the F offset brought to the C scale. Likewise 20 C
  // gives (20 + 273.15) * 1000 = 293150 mK.
  const struct {
    const char* Source;
    const char* Destination;
    double Offset;
    double Factor;
    double From;
    double To;
  } cases[] = {
      {"m", "m", 0, 1, 3, 3},
      {"km", "m", 0, 1000, 2.5, 2500},
      {"m", "km", 0, 0.001, 2.5, 0.0025},
      {"C", "F", 17.777777777777, 1.8, 100, 212},
      {"F", "C", -32, 0.555555555555556, 212, 100},
      // An affine unit against a scaled one: the destination's factor after the map...
      {"C", "mK", 273.15, 1000, 20, 293150},
      // ...and the source's before it.
      {"mK", "C", -273150, 0.001, 293150, 20},
      {"km/s", "m*Hz", 0, 1000, 1, 1000},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Source) + " -> " + current.Destination);
    std::unique_ptr<TAffineConstant> map;
    TUnitConversionProtocol protocol;
    ASSERT_TRUE(ConvertUnitFormulas(Symbols(), current.Source, current.Destination, map, protocol)) << protocol.Reason;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(protocol.Code, TUnitConversionResult::Success);
    // The tolerance grows with the expected value but never falls below the plain bound: about
    // 0.00027 for the offset -273150, and 1e-9 where 0 is expected.
    EXPECT_NEAR(map->Offset, current.Offset, 1e-9 * std::max(1.0, std::abs(current.Offset)));
    EXPECT_NEAR(map->Factor, current.Factor, 1e-12 * std::max(1.0, std::abs(current.Factor)));
    EXPECT_NEAR(map->Transform(current.From), current.To, 1e-9 * std::max(1.0, std::abs(current.To)));
  }
}

TEST(UnitAlgebraTest, FailedConversionsSayWhy) {
  // A null reason means that the text is not compared, while an empty one must really be empty.
  // For m to s the quotient of both formulas is left as m * s^-1, which is not a number, and is
  // named as the rest.
  const struct {
    const char* Source;
    const char* Destination;
    TUnitConversionResult Code;
    const char* Reason;
  } cases[] = {
      {"m", "s", TUnitConversionResult::FailedConverting,
       "Es konnte keine Konvertierung von 'm' nach 's' gefunden werden. Rest: 'TProduct(m, TPower(s, -1))'"},
      {"loop", "m", TUnitConversionResult::FailedConverting,
       "Die Definition der Einheit 'loop' verweist auf sich selbst oder ist zu tief verschachtelt."},
      {"ping", "m", TUnitConversionResult::FailedConverting,
       "Die Definition der Einheit 'ping' verweist auf sich selbst oder ist zu tief verschachtelt."},
      {"wide", "m", TUnitConversionResult::FailedConverting,
       "Die Definition der Einheit 'wide' verweist auf sich selbst oder ist zu tief verschachtelt."},
      {"MakeAffine()", "m", TUnitConversionResult::FailedConverting, nullptr},
      // A loop through a sum inside a product ends at the depth bound, not after 2^64 steps.
      {"ring", "m", TUnitConversionResult::FailedConverting,
       "Die Definition der Einheit 'ring' verweist auf sich selbst oder ist zu tief verschachtelt."},
      // Zero times a unit: 0/0, 1/0 and 0 are no maps of values.
      {"0*m", "0*m", TUnitConversionResult::FailedConverting, nullptr},
      {"m", "0*m", TUnitConversionResult::FailedConverting, nullptr},
      {"0*m", "m", TUnitConversionResult::FailedConverting, nullptr},
      {"", "m", TUnitConversionResult::FailedParsing, ""},
      {"m", "s^-1", TUnitConversionResult::FailedParsing, "Literal oder Literal und Operator erwartet, '-1' erhalten."},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Source) + " -> " + current.Destination);
    // Map and reason start with old content, so the checks show that a failed call clears the map
    // and does not leave an earlier reason standing.
    auto map = std::make_unique<TAffineConstant>(1, 2);
    TUnitConversionProtocol protocol;
    protocol.Reason = "stale";
    EXPECT_FALSE(ConvertUnitFormulas(Symbols(), current.Source, current.Destination, map, protocol));
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(protocol.Code, current.Code);
    if (current.Reason != nullptr) {
      EXPECT_EQ(protocol.Reason, current.Reason);
    }
  }
}

// Forty units, each a sum inside a product of the next: below the depth bound, but each level
// doubles the work, so the bound on the steps ends it.
TEST(UnitAlgebraTest, NestedDefinitionsEndAtTheStepBound) {
  std::map<std::string, std::string, std::less<>> table{{"m", ""}, {"u40", "m"}};
  // u1 is (u2+3)*2 and so on up to u39, and u40 is plain m. The chain does end, yet it is refused
  // with the same message as a true loop, so that message does not prove a cycle.
  for (int i = 1; i < 40; ++i) table["u" + std::to_string(i)] = "(u" + std::to_string(i + 1) + "+3)*2";
  const TTableSymbols symbols(std::move(table));
  std::unique_ptr<TAffineConstant> map;
  TUnitConversionProtocol protocol;
  EXPECT_FALSE(ConvertUnitFormulas(symbols, "u1", "m", map, protocol));
  EXPECT_EQ(map, nullptr);
  EXPECT_EQ(protocol.Code, TUnitConversionResult::FailedConverting);
  // Only the fixed part of the message is compared, which leaves open the unit it names.
  EXPECT_NE(protocol.Reason.find("verweist auf sich selbst oder ist zu tief verschachtelt"), std::string::npos)
      << protocol.Reason;
}

TEST(UnitAlgebraTest, AffineMapsInvertComposeAndRead) {
  TAffineConstant map(273.15, 1.8);
  TAffineConstant inverse(map.Offset, map.Factor);
  inverse.Invert();
  TAffineConstant identity(map.Offset, map.Factor);
  // The inverse of (x + 273.15) * 1.8 has the offset -273.15 * 1.8 = -491.67 and the factor 1/1.8.
  // Joined to the first map, the offsets cancel, 273.15 - 491.67 / 1.8 = 0, and the factors give
  // 1. Both calls change their object in place, hence the copies.
  identity.Multiply(inverse);
  EXPECT_NEAR(identity.Offset, 0, 1e-12);
  EXPECT_NEAR(identity.Factor, 1, 1e-12);
  // Deviations as small as rounding errors still count as no transformation.
  EXPECT_FALSE(TAffineConstant(1e-14, 1 + 1e-14).HasTransformation());
  EXPECT_TRUE(TAffineConstant(0, 1000).HasTransformation());

  // A zero offset and a factor of 1 are left out of the text, and a negative offset is written
  // with its own minus sign.
  const struct {
    double Offset;
    double Factor;
    const char* Text;
  } texts[] = {{273.15, 1, "x->(x+273.15)"}, {0, 1000, "x->x*1000"}, {-32, 0.5, "x->(x-32)*0.5"}, {0, 1, "x->x"}};
  for (const auto& current : texts) EXPECT_EQ(TAffineConstant(current.Offset, current.Factor).ToString(), current.Text);
}

TEST(UnitAlgebraTest, EqualityIgnoresOrderOnlyWhereTheClassAllows) {
  TNodeMathEnv env(Symbols());
  TUnitConversionProtocol protocol;
  const auto parse = [&](std::string_view text) { return TNodeBase::Parse(text, env, protocol); };
  // Put together by hand to get one node with three operands, since the parser nests its products
  // in pairs.
  auto left = std::make_unique<TProduct>();
  auto right = std::make_unique<TProduct>();
  auto sum = std::make_unique<TSum>();
  for (const char* name : {"a", "b", "c"}) left->Multiply(std::make_unique<TUnit>(name, ""));
  for (const char* name : {"c", "a", "b"}) right->Multiply(std::make_unique<TUnit>(name, ""));
  for (const char* name : {"a", "b", "c"}) sum->Add(std::make_unique<TUnit>(name, ""));
  EXPECT_TRUE(left->Compare(*right));
  // Same operands, but a sum never equals a product. The division below shows the other limit: its
  // operands may not change places.
  EXPECT_FALSE(left->Compare(*sum));
  EXPECT_FALSE(parse("a/b")->Compare(*parse("b/a")));
  // Built from a raw pointer, so the product must outlive the alias; it is declared earlier and
  // therefore destroyed later. Comparing goes through to the product, and a clone prints as the
  // product itself, not as an alias.
  TAlias alias(left.get());
  EXPECT_TRUE(alias.Compare(*right));
  EXPECT_EQ(alias.Clone()->ToString(), "TProduct(a, b, c)");
}

}  // namespace
}  // namespace varnik
