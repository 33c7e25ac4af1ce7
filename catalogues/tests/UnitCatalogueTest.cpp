// The unit catalogue over the small catalogue of our own making: lookups, conversions,
// destination decimals, validation, the class stream and the conversion table.
#include "catalogues/units/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogues/CatalogueServices.h"
#include "catalogues/units/TestUnitCatalogue.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

// Checks a unit catalogue filled with a small set of known units, from symbol lookup and
// conversion to validation, streaming and the text table. The test framework builds a new fixture
// for each test, so units that one test adds or changes don't reach the next. Extra units go in
// through AddUnit, which writes to the group collections and does not refresh the symbol
// dictionary itself. The tests therefore run a rebuild or a validation before they look up a unit
// added that way.
class UnitCatalogueTest : public ::testing::Test {
 protected:
  UnitCatalogueTest() {
    RegisterCoreClassesOnce(&ProvideCatalogueClasses);
    LoadDataFileMessagesOnce(gstr_english);
    FCatalogue = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
    BuildTestUnitCatalogue(*FCatalogue);
  }
  TGClass_GUnitSystem& Catalogue() { return *FCatalogue; }

  // Creates the group when no group has that name yet, so a new name such as "Zzz" brings its own
  // group along. The unit belongs to the group's collection, and the returned pointer must not be
  // deleted by the caller.
  TGClass_GUnitSystem_Unit* AddUnit(std::string_view groupName, std::string_view symbol, std::string_view formula) {
    TGClass_GUnitSystem_UnitsGroups* groups = Catalogue().UnitGroups();
    TG_Varnik* group = groups->CollectionClassItemByName(groupName, false);
    if (group == nullptr) {
      group = groups->AddClassToCollection(TGClass_GUnitSystem_UnitsGroup::StaticVarnikClass());
      // Named at once, so that the next call with the same name finds this group instead of adding
      // another.
      static_cast<TGClass_GUnitSystem_UnitsGroup*>(group)->NameLocalizeStrings()->SetString(gstr_english, groupName);
    }
    auto* unit = static_cast<TGClass_GUnitSystem_Unit*>(static_cast<TGClass_GUnitSystem_UnitsGroup*>(group)
                                                            ->Units()
                                                            ->AddClassToCollection(
                                                                TGClass_GUnitSystem_Unit::StaticVarnikClass()));
    // The symbol goes into the German entry, one of the two languages that survive a save and
    // load.
    unit->SymbolLocalizeStrings()->SetString(gstr_german, symbol);
    unit->SetExpression(formula);
    return unit;
  }

 private:
  std::unique_ptr<TGClass_GUnitSystem> FCatalogue;
};

TEST_F(UnitCatalogueTest, ConvertsValuesBetweenUnits) {
  const struct {
    const char* Source;
    const char* Destination;
    double Value;
    double Expected;
  } cases[] = {
      {"km", "m", 2.5, 2500},   {"m", "km", 2.5, 0.0025},   {"км", "м", 2.5, 2500},     {"ft", "in", 1, 12},
      {"C", "F", 100, 212},     {"C", "K", 0, 273.15},      {"C", "mK", 20, 293150},    {"mK", "C", 293150, 20},
      {"kPa", "Pa", 1.5, 1500}, {"MPa", "kPa", 2, 2000},    {"m", "m", 7, 7},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Source) + " -> " + current.Destination);
    // No case expects -1, so a conversion that returned true without writing the target would
    // show.
    double target = -1;
    EXPECT_TRUE(Catalogue().Convert(current.Source, current.Destination, current.Value, target));
    // The tolerance is relative above 1 and absolute below it: about 0.0003 for 293150, but 1e-9
    // for 0.0025.
    EXPECT_NEAR(target, current.Expected, 1e-9 * std::max(1.0, std::abs(current.Expected)));
  }

  std::unique_ptr<TAffineConstant> map;
  ASSERT_TRUE(Catalogue().IsConvertable("C", "F", map));
  // The offset is in source units and is added before the factor is applied: (100 + 17.7778) * 1.8
  // = 212.
  EXPECT_NEAR(map->Offset, 17.7777777777778, 1e-9);
  EXPECT_NEAR(map->Factor, 1.8, 1e-12);
  // The map still holds the C to F constants here. A unit converted to itself needs no
  // transformation, and the call must also drop the old map so that nobody applies it by mistake.
  EXPECT_FALSE(Catalogue().NeedTransformation("m", "m", map));
  EXPECT_EQ(map, nullptr);
  EXPECT_TRUE(Catalogue().NeedTransformation("km", "m", map));
}

TEST_F(UnitCatalogueTest, UnitsThatDoNotConvertLeaveTheTargetAlone) {
  // Covers unknown symbols, units of different groups and an empty symbol on either side. The
  // target starts at 42 and must still be 42 after the refusal.
  const struct {
    const char* Source;
    const char* Destination;
  } cases[] = {{"parsec", "lightyear"}, {"m", "s"}, {"", "m"}, {"m", ""}, {"C", "m"}};
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Source) + " -> " + current.Destination);
    double target = 42;
    EXPECT_FALSE(Catalogue().Convert(current.Source, current.Destination, 1.0, target));
    EXPECT_EQ(target, 42);
    EXPECT_FALSE(Catalogue().IsConvertable(current.Source, current.Destination));
  }
  // The text form keeps the same rule: a refused conversion leaves the string alone, a successful
  // one replaces it, without decimals when the result is whole.
  std::string text = "3.5";
  EXPECT_FALSE(Catalogue().Convert("parsec", "m", std::string_view("1"), text));
  EXPECT_EQ(text, "3.5");
  EXPECT_TRUE(Catalogue().Convert("km", "m", std::string_view("2.5"), text));
  EXPECT_EQ(text, "2500");
}

TEST_F(UnitCatalogueTest, ASelfReferringUnitFailsWithItsReason) {
  // Resolving this formula leads back to the unit itself with a factor of 2, so it never arrives
  // at a base unit. The lookup has to end with an error instead of recursing.
  AddUnit("Length", "loop", "2*loop");
  AddUnit("Length", "self", "self");
  ASSERT_TRUE(Catalogue().RebuildUnitDictionary());
  // Preset to true, so that the false expected below must have been written by the call.
  bool found = true;
  TUnitConversionProtocol protocol;
  EXPECT_EQ(Catalogue().GetConversionFactor("loop", "m", found, protocol), nullptr);
  EXPECT_FALSE(found);
  EXPECT_EQ(protocol.Code, TUnitConversionResult::FailedConverting);
  EXPECT_NE(protocol.Reason.find("'loop'"), std::string::npos) << protocol.Reason;
  double target = 5;
  EXPECT_FALSE(Catalogue().Convert("loop", "m", 1.0, target));
  EXPECT_EQ(target, 5);
  // A formula that is its own name is taken as it is: the unit converts to itself only.
  EXPECT_TRUE(Catalogue().Convert("self", "self", 3.0, target));
  EXPECT_FALSE(Catalogue().IsConvertable("self", "m"));
}

TEST_F(UnitCatalogueTest, LooksUpUnitsBySymbol) {
  EXPECT_TRUE(Catalogue().UnitExist("km"));
  EXPECT_TRUE(Catalogue().UnitExist("км"));
  EXPECT_FALSE(Catalogue().UnitExist("KM"));
  // Two symbols are the same when they name one unit, as the Latin and Cyrillic spellings of km
  // do. An equivalent formula does not count as a symbol of Pa, and an unknown symbol is not even
  // the same as itself.
  const struct {
    const char* A;
    const char* B;
    bool Same;
  } same[] = {{"km", "км", true}, {"m", "m", true}, {"kPa", "km", false}, {"Pa", "kg/(m*s^2)", false},
              {"parsec", "parsec", false}};
  for (const auto& current : same) EXPECT_EQ(Catalogue().SameUnit(current.A, current.B), current.Same) << current.A;

  // A symbol the catalogue does not know comes back unchanged, so a display can still show it. The
  // group name of such a symbol is empty.
  EXPECT_EQ(Catalogue().GetUnitSymbolShortname("parsec", BuildLocalizeUIString, 1), "parsec");
  EXPECT_EQ(Catalogue().GetUnitsGroupName("km"), "Length");
  EXPECT_EQ(Catalogue().GetUnitsGroupName("parsec"), "");

  TStringList found;
  // The search ignores case and matches inside words: "Amount" contains "mo" from its second
  // letter, and "Mole" differs in case.
  Catalogue().FindUnits("mo", found);
  EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()),
            (std::vector<std::string>{"Amount of substance", "Mole", "mol"}));

  TStringList convertible;
  std::vector<TGClass_GUnitSystem_Unit*> units;
  // The unit asked for is part of its own list. Texts and unit pointers are filled side by side,
  // four of each.
  Catalogue().GetConvertibleUnits(convertible, units, "C", BuildLocalizeLanguageString, gstr_german);
  EXPECT_EQ(std::vector<std::string>(convertible.begin(), convertible.end()),
            (std::vector<std::string>{"C", "F", "K", "mK"}));
  EXPECT_EQ(units.size(), 4u);
}

// The decimals shift by the whole powers of ten in the factor, and the result stays between 0 and
// 15. From m to mm, 2 - 3 gives 0; from mm to m, 14 + 3 gives 15. The factor of about 3.28 from m
// to ft holds no whole power of ten, so 2 stays 2, while 12 from ft to in takes one away. Unknown
// units keep the decimals given.
TEST_F(UnitCatalogueTest, DestinationDecimalsFollowTheFactor) {
  const struct {
    const char* Source;
    const char* Destination;
    std::int32_t Decimals;
    std::int32_t Expected;
  } cases[] = {{"m", "mm", 2, 0},  {"mm", "m", 2, 5},  {"mm", "m", 14, 15}, {"m", "cm", 4, 2},
               {"m", "m", 3, 3},   {"ft", "in", 2, 1}, {"m", "km", 1, 4},   {"parsec", "m", 4, 4},
               {"C", "K", 2, 2},   {"m", "ft", 2, 2}};
  for (const auto& current : cases)
    EXPECT_EQ(Catalogue().GetDestinationDecimals(current.Source, current.Destination, current.Decimals),
              current.Expected)
        << current.Source << " -> " << current.Destination;
}

TEST_F(UnitCatalogueTest, ValidationWantsFormulasAndUniqueSymbols) {
  TTG_ValidInfo validInfo;
  // "m" has an empty formula, as the conversion table shows, and is valid all the same. "yd" in
  // the same group is refused without one.
  TGClass_GUnitSystem_Unit* base = Catalogue().FindUnit("m");
  EXPECT_TRUE(base->ClassIsValid(base, validInfo));

  TGClass_GUnitSystem_Unit* noFormula = AddUnit("Length", "yd", "");
  // One info object serves all the checks, so it is cleared in between to keep an earlier message
  // out of the next result.
  validInfo.Clear();
  EXPECT_FALSE(noFormula->ClassIsValid(noFormula, validInfo));
  EXPECT_EQ(validInfo.ErrorMessage, GetResourceText(1035));
  noFormula->SetExpression("0.9144*m");
  validInfo.Clear();
  EXPECT_TRUE(noFormula->ClassIsValid(noFormula, validInfo));

  // A second "m" in a group visited after the first, and a unit behind it.
  TGClass_GUnitSystem_Unit* duplicate = AddUnit("Zzz", "m", "1*m");
  AddUnit("Zzz", "zz", "1*m");
  validInfo.Clear();
  EXPECT_FALSE(duplicate->ClassIsValid(duplicate, validInfo));
  EXPECT_EQ(validInfo.ErrorMessage, GetResourceText(8775));
  // Without this, two empty texts would pass the comparison above.
  EXPECT_FALSE(validInfo.ErrorMessage.empty());
  // The first "m" keeps its place in the dictionary, and units visited before the duplicate stay
  // reachable.
  EXPECT_TRUE(Catalogue().UnitExist("m"));
  EXPECT_TRUE(Catalogue().UnitExist("yd"));
  EXPECT_FALSE(Catalogue().UnitExist("zz")) << "units after the duplicate are not in the dictionary";
}

// Every entry of the other languages goes on the first load, those a stored list holds twice too:
// a unit written after a load loads back as it was written.
TEST_F(UnitCatalogueTest, LoadedUnitKeepsOnlyTheGermanAndRussianSymbols) {
  auto unit = TG_Varnik::CreateRoot<TGClass_GUnitSystem_Unit>();
  TGClass_LocalizeStrings* symbols = unit->SymbolLocalizeStrings();
  // AddString appends even when the language is already there, which gives six entries with
  // English and automatic twice each.
  symbols->AddString(gstr_english, "yd");
  symbols->AddString(gstr_german, "m");
  symbols->AddString(gstr_english, "yard");
  symbols->AddString(gstr_automatic, "");
  symbols->AddString(gstr_automatic, "");
  symbols->AddString(gstr_russian, "м");
  // Saves a unit and loads it into a new one. The stream is rewound in between, so that loading
  // starts at the first byte written.
  const auto load = [](TG_Varnik& source) {
    TVarnikStream stream;
    source.SaveVarnikClassToStream(stream);
    stream.SetPosition(0);
    auto loaded = TG_Varnik::CreateRoot<TGClass_GUnitSystem_Unit>();
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  };
  const auto loaded = load(*unit);
  TGClass_LocalizeStrings* kept = loaded->SymbolLocalizeStrings();
  ASSERT_EQ(kept->Count(), 2);
  EXPECT_EQ(kept->GetString(gstr_german), "m");
  EXPECT_EQ(kept->GetString(gstr_russian), "м");
  EXPECT_EQ(kept->GetString(gstr_english), "");
  // A second round trip must change nothing more.
  EXPECT_EQ(load(*loaded)->SymbolLocalizeStrings()->Count(), 2);
}

TEST_F(UnitCatalogueTest, ClassStreamKeepsTheCatalogue) {
  // Gives the unit an entry that must be gone after loading.
  Catalogue().FindUnit("km")->SymbolLocalizeStrings()->SetString(gstr_english, "kilo");
  Catalogue().SetVersion(7);
  TVarnikStream stream;
  Catalogue().SaveVarnikClassToStream(stream);
  stream.SetPosition(0);
  TSTMIdf idf;
  std::int16_t oldID = 0;
  Catalogue().GetStmIdf(idf, oldID);
  EXPECT_EQ(idf, (TSTMIdf{"VARNIK-UNITSYSTEM", 3, 3, 0, 0}));
  // The load further down uses the same stream without another rewind, so this check has to leave
  // it where loading can begin.
  EXPECT_NO_THROW(stream.CheckStream(idf));

  const auto loaded = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
  EXPECT_FALSE(loaded->HasUnitDefinitions());
  EXPECT_EQ(loaded->Version(), 1u);
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_TRUE(loaded->HasUnitDefinitions());
  EXPECT_EQ(loaded->Version(), 7u);
  double target = 0;
  // No rebuild is called here: loading alone must make the symbols available, the Cyrillic one
  // included.
  EXPECT_TRUE(loaded->Convert("км", "m", 2.5, target));
  EXPECT_EQ(target, 2500);
  // Only the German and the Russian symbol are kept.
  EXPECT_EQ(loaded->FindUnit("km")->SymbolLocalizeStrings()->GetString(gstr_english), "");
  EXPECT_EQ(loaded->FindUnit("km")->UnitShortName(), "km");
}

TEST_F(UnitCatalogueTest, ConversionTableListsEveryPairOfAGroup) {
  const std::string table = Catalogue().Test_UnitsText();
  // rfind with position 0 tests for a prefix. The header is compared letter for letter, so its
  // spelling is part of the expected output.
  EXPECT_EQ(table.rfind("Gruppe;Quellfymbol;Quellformel;Zielsymbol;Zielformel;\r\n", 0), 0u);
  // A group with a single unit has no pair to list, yet it still gets a line, with the target
  // columns left empty.
  EXPECT_NE(table.find("\r\nElectric current;A;;;;\r\n"), std::string::npos);
  EXPECT_NE(table.find("\r\nLength;km;1000*m;m;;1000\r\n"), std::string::npos);
  // The formula breaks off after the operator. The unit stays in the table, and its rows say
  // FAILED where the factor would stand.
  AddUnit("Length", "bad", "m*");
  Catalogue().RebuildUnitDictionary();
  EXPECT_NE(Catalogue().Test_UnitsText().find(";bad;m*;m;;FAILED\r\n"), std::string::npos);
}

}  // namespace
}  // namespace varnik
