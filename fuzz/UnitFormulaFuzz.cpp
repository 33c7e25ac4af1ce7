// Fuzz target for the unit formula parser and the conversion between two formulas. The first
// line is the source formula, the second the destination, every further "symbol=formula" line
// a unit of the symbol table beside a few fixed ones (so definitions may refer to each other
// or to themselves). A parsed formula equals its copy and converts into itself unchanged; a
// conversion answers a map exactly when it succeeds, else the reason; nothing raises.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/units/UnitAlgebra.h"
#include "fuzz/FuzzSupport.h"

namespace varnik {
namespace {

class TTableSymbols : public SymbolSource {
 public:
  bool HasSymbol(std::string_view Symbol) const override { return Table.contains(Symbol); }
  bool GetSymbolExpression(std::string_view Symbol, std::string& Expression) const override {
    const auto found = Table.find(Symbol);
    if (found == Table.end()) return false;
    Expression = found->second;
    return true;
  }

  std::map<std::string, std::string, std::less<>> Table = {
      {"m", ""},        {"s", ""},           {"K", ""},  {"g", ""}, {"km", "1000*m"}, {"mg", "0.001*g"},
      {"l", "0.001*m^3"}, {"C", "MakeAffine(273.15, 1)*K"}, {"Hz", "1/s"}, {"loop", "2*loop"}};
};

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t next = text.find('\n');; next = text.find('\n')) {
    lines.push_back(text.substr(0, next));
    if (next == std::string_view::npos) return lines;
    text.remove_prefix(next + 1);
  }
}

// A parsed tree compares equal to its copy and prints the same; a formula that converts into
// itself does so without a change of value.
void CheckFormula(const TTableSymbols& symbols, std::string_view formula) {
  TNodeMathEnv env(symbols);
  TUnitConversionProtocol protocol;
  const std::unique_ptr<TNodeBase> tree = TNodeBase::Parse(formula, env, protocol);
  if (!tree) return;
  const std::unique_ptr<TNodeBase> copy = tree->Clone();
  if (!copy->Compare(*tree) || !tree->Compare(*copy) || copy->ToString() != tree->ToString())
    FuzzFail("a parsed formula differs from its copy");
  std::unique_ptr<TAffineConstant> map;
  TUnitConversionProtocol selfProtocol;
  if (ConvertUnitFormulas(symbols, formula, formula, map, selfProtocol) && map->HasTransformation())
    FuzzFail("a formula converts into itself with a change of value");
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  TTableSymbols symbols;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::size_t equals = lines[i].find('=');
    if (equals != std::string_view::npos) symbols.Table[std::string(lines[i].substr(0, equals))] = lines[i].substr(equals + 1);
  }
  const std::string_view source = lines[0];
  const std::string_view destination = lines.size() > 1 ? lines[1] : "m";
  CheckFormula(symbols, source);
  CheckFormula(symbols, destination);
  std::unique_ptr<TAffineConstant> map;
  TUnitConversionProtocol protocol;
  const bool converted = ConvertUnitFormulas(symbols, source, destination, map, protocol);
  if (converted != (map != nullptr)) FuzzFail("a conversion answers a map exactly when it fails");
  if (converted != (protocol.Code == TUnitConversionResult::Success))
    FuzzFail("a conversion's protocol disagrees with its answer");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      "km/s^2\nm/(s*s)",
      "C\nK",
      "mg/l\ng/m^3",
      "2*km^3*Hz\nm*m*m/s",
      "loop\nm",
      "ft\nm\nft=0.3048*m\nyd=3*ft",
      "ping\npong\nping=pong*3\npong=ping/3",
      "MakeAffine(1,2)*K\nC",
      "m*\nm",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
