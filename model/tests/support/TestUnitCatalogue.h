// A small unit catalogue of lengths for the table model's tests, registered for the life of a
// guard object and replaced by the former one afterwards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/tables/TableCatalogues.h"

namespace varnik {

// "m", "ft", "in", "cm", "mm" and "km", each with its length in metres; every unit converts
// into every other by the ratio of those lengths. The long name of a unit is "long " + symbol.
class TTestUnitCatalogue : public IUnitCatalogue {
 public:
  bool UnitExist(std::string_view symbol) override { return FMetres.contains(symbol); }
  bool IsConvertable(std::string_view source, std::string_view destination) override {
    return UnitExist(source) && UnitExist(destination);
  }
  bool SameUnit(std::string_view a, std::string_view b) override { return UnitExist(a) && a == b; }
  bool NeedTransformation(std::string_view source, std::string_view destination,
                          TUnitConversion& conversion) override {
    if (!IsConvertable(source, destination) || source == destination) return false;
    conversion = TUnitConversion{0.0, FMetres.find(source)->second / FMetres.find(destination)->second};
    return true;
  }
  std::vector<std::string> ConvertibleUnits(std::string_view referenceUnit) override {
    std::vector<std::string> units;
    if (UnitExist(referenceUnit))
      for (const auto& [symbol, metres] : FMetres) units.push_back(symbol);
    return units;
  }
  bool UnitNames(std::string_view symbol, TBuildLocalizeStringType, TResourceLanguage,
                 std::string& shortName, std::string& longName) override {
    if (!UnitExist(symbol)) return false;
    shortName = std::string(symbol);
    longName = "long " + std::string(symbol);
    return true;
  }

 private:
  std::map<std::string, double, std::less<>> FMetres{
      {"cm", 0.01}, {"ft", 0.3048}, {"in", 0.0254}, {"km", 1000.0}, {"m", 1.0}, {"mm", 0.001}};
};

// Registers a catalogue (the test catalogue unless given another) and puts the former back.
class TUnitCatalogueGuard {
 public:
  explicit TUnitCatalogueGuard(std::unique_ptr<IUnitCatalogue> catalogue = std::make_unique<TTestUnitCatalogue>())
      : FFormer(RegisterUnitCatalogue(std::move(catalogue))) {}
  ~TUnitCatalogueGuard() { RegisterUnitCatalogue(std::move(FFormer)); }
  TUnitCatalogueGuard(const TUnitCatalogueGuard&) = delete;
  TUnitCatalogueGuard& operator=(const TUnitCatalogueGuard&) = delete;

 private:
  std::unique_ptr<IUnitCatalogue> FFormer;
};

}  // namespace varnik
