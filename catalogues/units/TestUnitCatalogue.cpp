// The small unit catalogue: each group with its units as (German symbol, Russian symbol,
// German name, English name, formula); the base units have no formula.
#include "catalogues/units/TestUnitCatalogue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/units/UnitCatalogue.h"
#include "core/app/LocalizeStrings.h"
#include "core/util/FileFunctions.h"

namespace varnik {

namespace {

struct TTestUnit {
  const char* Symbol;
  const char* RussianSymbol;
  const char* GermanName;
  const char* EnglishName;
  const char* Formula;
};

struct TTestGroup {
  const char* GermanName;
  const char* EnglishName;
  std::vector<TTestUnit> Units;
};

const std::vector<TTestGroup>& TestGroups() {
  static const std::vector<TTestGroup> groups = {
      {"Länge", "Length",
       {{"m", "м", "Meter", "Metre", ""},
        {"km", "км", "Kilometer", "Kilometre", "1000*m"},
        {"cm", "см", "Zentimeter", "Centimetre", "0.01*m"},
        {"mm", "мм", "Millimeter", "Millimetre", "0.001*m"},
        {"ft", "фут", "Fuß", "Foot", "0.3048*m"},
        {"in", "дюйм", "Zoll", "Inch", "0.0254*m"}}},
      {"Masse", "Mass", {{"kg", "кг", "Kilogramm", "Kilogram", ""}, {"g", "г", "Gramm", "Gram", "0.001*kg"}}},
      {"Zeit", "Time", {{"s", "с", "Sekunde", "Second", ""}, {"min", "мин", "Minute", "Minute", "60*s"}}},
      {"Stromstärke", "Electric current", {{"A", "А", "Ampere", "Ampere", ""}}},
      {"Temperatur", "Temperature",
       {{"K", "К", "Kelvin", "Kelvin", ""},
        {"mK", "мК", "Millikelvin", "Millikelvin", "0.001*K"},
        {"C", "", "Grad Celsius", "Degree Celsius", "MakeAffine(273.15, 1)*K"},
        {"F", "", "Grad Fahrenheit", "Degree Fahrenheit", "MakeAffine(459.67, 0.555555555555556)*K"}}},
      {"Stoffmenge", "Amount of substance", {{"mol", "моль", "Mol", "Mole", ""}}},
      {"Lichtstärke", "Luminous intensity", {{"cd", "кд", "Candela", "Candela", ""}}},
      {"Druck", "Pressure",
       {{"Pa", "Па", "Pascal", "Pascal", "kg/(m*s^2)"},
        {"kPa", "кПа", "Kilopascal", "Kilopascal", "1000*Pa"},
        {"MPa", "МПа", "Megapascal", "Megapascal", "1000000*Pa"}}},
  };
  return groups;
}

}  // namespace

void BuildTestUnitCatalogue(TGClass_GUnitSystem& catalogue) {
  TGClass_GUnitSystem_UnitsGroups* groups = catalogue.UnitGroups();
  for (const TTestGroup& testGroup : TestGroups()) {
    auto* group = static_cast<TGClass_GUnitSystem_UnitsGroup*>(
        groups->AddClassToCollection(TGClass_GUnitSystem_UnitsGroup::StaticVarnikClass()));
    group->NameLocalizeStrings()->SetString(gstr_german, testGroup.GermanName);
    group->NameLocalizeStrings()->SetString(gstr_english, testGroup.EnglishName);
    for (const TTestUnit& testUnit : testGroup.Units) {
      auto* unit = static_cast<TGClass_GUnitSystem_Unit*>(
          group->Units()->AddClassToCollection(TGClass_GUnitSystem_Unit::StaticVarnikClass()));
      unit->NameLocalizeStrings()->SetString(gstr_german, testUnit.GermanName);
      unit->NameLocalizeStrings()->SetString(gstr_english, testUnit.EnglishName);
      unit->SymbolLocalizeStrings()->SetString(gstr_german, testUnit.Symbol);
      unit->SymbolLocalizeStrings()->SetString(gstr_russian, testUnit.RussianSymbol);
      unit->SetExpression(testUnit.Formula);
    }
  }
  catalogue.DoSort();
  catalogue.RebuildUnitDictionary();
}

bool WriteTestUnitCatalogueFile(std::string_view configFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(configFolder);
  const std::string fileName = folder + std::string(kUnitCatalogueFile);
  if (FileExists(fileName)) return false;
  std::filesystem::create_directories(folder);
  const std::unique_ptr<TGClass_GUnitSystem> catalogue = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
  BuildTestUnitCatalogue(*catalogue);
  catalogue->SaveVarnikClassToFile(fileName);
  return true;
}

}  // namespace varnik
