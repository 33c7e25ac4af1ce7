// Units of fields: display unit per unit system, conversions that keep the missing-value
// codes, display decimals, dynamic and imported units, and the unit operations of field lists
// and table structures, with and without a unit catalogue.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app/LocalizeStrings.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestRecodeDictionaries.h"
#include "model/tests/support/TestUnitCatalogue.h"

namespace varnik {
namespace {

// Checks how a field stored in one unit is shown in another. A field keeps its basic unit and a
// list of parameter views, each tied to a unit system by GUID; the view found for the requested
// system gives symbol and format, and the unit catalogue gives the conversion. The tests go from
// single fields to field lists and whole table structures. Those that convert or validate units
// hold a catalogue guard, the others run without a catalogue on purpose.
constexpr std::string_view kUS = TGClass_FieldDef::BuiltInUnitSystemGUID;
// A second unit system for which fields have no view unless a test adds one, so it normally yields
// the field's own unit.
constexpr std::string_view kMetric = "{75B31B90-E720-4986-83C8-099AAD85F1A7}";
constexpr auto kSystemUnit = TGClass_FieldDef::FieldUnitSystemUnit;
constexpr auto kUserUnit = TGClass_FieldDef::FieldAllowUserEditUnit;
// A foot is exactly 0.3048 m, so 1 m is shown as about 3.2808 ft.
constexpr double kFeetPerMetre = 1.0 / 0.3048;

// Table structures bring their own description and field list, so their classes have to be
// provided along with those of the fields and views.
void ProvideUnitTestClasses() {
  ProvideFieldClasses();
  ProvideParameterViewClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
}

class FieldUnitsTest : public ::testing::Test {
 protected:
  FieldUnitsTest() { RegisterCoreClassesOnce(&ProvideUnitTestClasses); }

  // The long name starts equal to the name, which the import test relies on when it expects both
  // to lose the unit. The format stays empty until a test sets it.
  static std::unique_ptr<TGClass_FieldDef> Field(std::string_view name, TVarnikFieldType type,
                                                 std::string_view unit) {
    auto def = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    def->SetField_Name(name);
    def->SetField_Long(name);
    def->SetFieldTypeType(type);
    def->SetField_Unit(unit);
    return def;
  }

  // A double field in metres showing feet with two decimals in the built-in unit system.
  static std::unique_ptr<TGClass_FieldDef> MetreFieldShowingFeet() {
    auto def = Field("DEPTH", varnft_Double, "m");
    // The format has to be set before the view is added, because the new view takes it over from
    // the field.
    def->SetField_FmtText("20.2");
    def->Internal_AddDisplayUnitsToMeter();
    return def;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(FieldUnitsTest, MetresShowAsFeetAndMissingValueCodesStay) {
  // Conversions need this catalogue. The guard is local to the test because others expect to find
  // none.
  TUnitCatalogueGuard catalogue;
  auto def = MetreFieldShowingFeet();
  EXPECT_EQ(def->GetUnitSymbol(kSystemUnit, kUS), "ft");
  EXPECT_EQ(def->GetUnitSymbol(kSystemUnit, kMetric), "m");
  // An empty GUID matches no view and falls back to the basic unit.
  EXPECT_EQ(def->GetUnitSymbol(kSystemUnit, ""), "m");

  struct Case {
    double Basic;
    bool NegativeAllowed;
    double Shown;
  };
  // While negative values are not allowed, -99, -88, -77 and -66 stand for missing values and pass
  // unchanged. Once negatives are allowed, -99 is a measurement and becomes about -324.8 ft. -98
  // is no code and converts in either case.
  const std::vector<Case> cases{{1.0, false, kFeetPerMetre},      {-99.0, false, -99.0},
                                {-88.0, false, -88.0},            {-77.0, false, -77.0},
                                {-66.0, false, -66.0},            {-99.0, true, -99.0 * kFeetPerMetre},
                                {-98.0, false, -98.0 * kFeetPerMetre}};
  for (const Case& c : cases) {
    def->SetMesParamNegativeAllowed(c.NegativeAllowed);
    EXPECT_DOUBLE_EQ(def->UnitConvertFromBasic(c.Basic, kSystemUnit, kUS), c.Shown) << c.Basic;
    // The way back must leave the codes alone too, otherwise a shown -99 would be stored as about
    // -30.2 m.
    EXPECT_DOUBLE_EQ(def->UnitConvertToBasic(c.Shown, kSystemUnit, kUS), c.Basic) << c.Basic;
    EXPECT_DOUBLE_EQ(def->UnitConvertFromBasic(c.Basic, kSystemUnit, kMetric), c.Basic);
  }
  // The text cases below need -99 to be read as a code again.
  def->SetMesParamNegativeAllowed(false);

  struct TextCase {
    std::string_view Basic;
    bool DisplayDecimals;
    std::string_view Shown;
  };
  // Without display decimals a result has up to 12 significant digits; with them it is rounded to
  // the two of the format "20.2". A comma is accepted as decimal separator on input while the
  // result has a point. Codes, empty text and text that is no number come back as they are.
  const std::vector<TextCase> texts{{"1", false, "3.28083989501"}, {"1,5", false, "4.92125984252"},
                                    {"1", true, "3.28"},          {"-99", true, "-99"},
                                    {"", true, ""},               {"n/a", false, "n/a"}};
  for (const TextCase& c : texts)
    EXPECT_EQ(def->UnitConvertFromBasic(c.Basic, kSystemUnit, kUS, c.DisplayDecimals), c.Shown)
        << c.Basic;
  EXPECT_EQ(def->UnitConvertFromBasicValue(1.0, kSystemUnit, kUS, true), "3.28");
  EXPECT_EQ(def->UnitConvertToBasic("10", kSystemUnit, kUS), "3.048");
  EXPECT_EQ(def->UnitConvertToBasic("-88", kSystemUnit, kUS), "-88");
}

TEST_F(FieldUnitsTest, WithoutACatalogueNothingConvertsAndNothingRaises) {
  auto def = MetreFieldShowingFeet();
  // Values other than the neutral ones show that the call resets offset and factor even when it
  // returns false.
  TUnitConversion conversion{5.0, 7.0};
  EXPECT_FALSE(def->NeedUnitConvertPossible(kSystemUnit, kUS));
  EXPECT_FALSE(def->NeedFromBasicUnitConvert(kSystemUnit, kUS, conversion));
  EXPECT_EQ(conversion.Offset, 0.0);
  EXPECT_EQ(conversion.Factor, 1.0);
  EXPECT_EQ(def->UnitConvertFromBasic(1.0, kSystemUnit, kUS), 1.0);
  EXPECT_EQ(def->UnitConvertFromBasic("1.5", kSystemUnit, kUS, false), "1.5");
  EXPECT_EQ(def->UnitConvertToBasic("1.5", kSystemUnit, kUS), "1.5");
  // The symbol is read from the view and needs no catalogue, unlike the long name and the validity
  // check below.
  EXPECT_EQ(def->GetUnitSymbol(kSystemUnit, kUS), "ft");
  EXPECT_EQ(def->GetFieldUnitLong(kSystemUnit, kUS, BuildLocalizeUIString, gstr_automatic), "");
  EXPECT_FALSE(def->HasValidUnit());
  EXPECT_EQ(def->GetFirstFreeUnitSymbol(), "");
}

TEST_F(FieldUnitsTest, ConversionOnlyForDoubleFieldsWithAnotherDisplayUnit) {
  TUnitCatalogueGuard catalogue;
  // Each of these three misses one condition: the first is no double field, the second has no
  // basic unit, the third shows the unit it is stored in.
  auto integer = Field("COUNT", varnft_Int, "m");
  integer->Field_ParameterViews()->AddView("ft", "", kUS);
  auto noUnit = Field("LEVEL", varnft_Double, "");
  noUnit->Field_ParameterViews()->AddView("ft", "", kUS);
  auto sameUnit = Field("LEVEL", varnft_Double, "m");
  sameUnit->Field_ParameterViews()->AddView("m", "", kUS);
  auto userUnit = Field("LEVEL", varnft_Double, "m");
  // A unit chosen by the user counts only if the caller passes the option for it: 2 m then becomes
  // 200 cm, with no view involved.
  userUnit->UserEditUnitSymbol = "cm";
  for (const TGClass_FieldDef* def : {integer.get(), noUnit.get(), sameUnit.get()}) {
    EXPECT_FALSE(def->NeedUnitConvertPossible(kSystemUnit, kUS)) << def->Field_Name();
    EXPECT_EQ(def->UnitConvertFromBasic(2.0, kSystemUnit, kUS), 2.0) << def->Field_Name();
  }
  EXPECT_FALSE(userUnit->NeedUnitConvertPossible(kSystemUnit, kUS));
  EXPECT_DOUBLE_EQ(userUnit->UnitConvertFromBasic(2.0, kUserUnit, kUS), 200.0);
  EXPECT_EQ(userUnit->GetFieldUnitLong(kUserUnit, kUS, BuildLocalizeUIString, gstr_automatic),
            "long cm");
}

TEST_F(FieldUnitsTest, NumericSettingsByTypeUnitSystemAndUserUnit) {
  struct Case {
    TVarnikFieldType Type;
    std::string_view Fmt;
    std::string_view ViewFormat;  // of a view for the US unit system; none when empty
    std::string_view UserUnit;
    std::string_view UnitSystem;
    std::int32_t Len, Decimals;
  };
  // An integer field ignores the format and gives its type's length 10 without decimals; a text
  // field likewise gives 50 and not the 30 of its format. A double field takes "12.3" apart into
  // 12 and 3, unless a view of the requested unit system has its own format. A user unit replaces
  // only the decimals, so "20.1" with 5 user decimals gives 20 and 5.
  const std::vector<Case> cases{
      {varnft_Int, "10.2", "", "", kUS, 10, 0},
      {varnft_Double, "12.3", "", "", kUS, 12, 3},
      {varnft_Double, "12.3", "20.1", "", kUS, 20, 1},
      {varnft_Double, "12.3", "20.1", "", kMetric, 12, 3},
      {varnft_Double, "12.3", "20.1", "cm", kUS, 20, 5},
      {varnft_Text, "30", "", "", kUS, 50, 0}};
  for (const Case& c : cases) {
    auto def = Field("F", c.Type, "m");
    def->SetField_FmtText(c.Fmt);
    if (!c.ViewFormat.empty()) def->Field_ParameterViews()->AddView("ft", c.ViewFormat, kUS);
    def->UserEditUnitSymbol = c.UserUnit;
    def->UserEditUnitDecimals = 5;
    // Start values that no case expects show that both results are written.
    std::int32_t len = -1, decimals = -1;
    def->GetNumericSettings(kUserUnit, c.UnitSystem, len, decimals);
    EXPECT_EQ(len, c.Len) << c.Fmt << " " << c.ViewFormat << " " << c.UserUnit;
    EXPECT_EQ(decimals, c.Decimals) << c.Fmt << " " << c.ViewFormat << " " << c.UserUnit;
    EXPECT_EQ(def->GetNumericDisplayDecimals(kUserUnit, c.UnitSystem), c.Decimals);
  }
  auto def = Field("F", varnft_Double, "m");
  def->SetField_FmtText("20.3");
  EXPECT_EQ(def->GetDatabaseUnitDisplayDecimals(), 3);
  EXPECT_EQ(def->GetLayoutUnitSystemDisplayDecimals(), 3);
  {
    // The comma applies to this block only; 1.23456 is rounded to the three decimals of "20.3".
    TLocaleGuard locale(CommaLocale());
    EXPECT_EQ(def->FormatFloatDatabaseUnitDisplay(1.23456), "1,235");
  }
  TFormatNumberOptions options;
  // An empty format means no decimals, not the four that are the default of the double type.
  def->SetField_FmtText("");
  EXPECT_EQ(def->GetDatabaseUnitDisplayDecimals(options), 0);
  EXPECT_EQ(Field("F", varnft_Int, "")->GetDatabaseUnitDisplayDecimals(), 0);
}

TEST_F(FieldUnitsTest, UnitTextsOfTheField) {
  TUnitCatalogueGuard catalogue;
  auto def = MetreFieldShowingFeet();
  struct Case {
    std::string_view Text;
    std::string_view UnitSystem;
    std::string_view Result;
  };
  // A unit in brackets at the end is replaced and not added a second time, and blanks behind it
  // are dropped. Only the last pair counts: [a] stays while [m] becomes [ft].
  const std::vector<Case> cases{{"Depth", kUS, "Depth [ft]"},
                                {"Depth [m]", kUS, "Depth [ft]"},
                                {"Depth [m]  ", kMetric, "Depth [m]"},
                                {"Ratio [a] per [m]", kUS, "Ratio [a] per [ft]"}};
  for (const Case& c : cases)
    EXPECT_EQ(def->CheckAddFieldUnit(c.Text, kSystemUnit, c.UnitSystem, BuildLocalizeUIString,
                                     gstr_automatic),
              c.Result)
        << c.Text;
  // A field without a unit has nothing to put in place of the brackets, so the text is left as it
  // is.
  EXPECT_EQ(Field("F", varnft_Double, "")->CheckAddFieldUnit("Depth [m]", kSystemUnit, kUS,
                                                             BuildLocalizeUIString, gstr_automatic),
            "Depth [m]");
  EXPECT_EQ(def->GetUnitFmt(kUS), "20.2");
  EXPECT_EQ(def->GetUnitFmt(kMetric), "20.2");
  // Changing the decimals of the view keeps its length, so "20.2" becomes "20.1" for this unit
  // system.
  def->Field_ParameterViews()->View(0)->SetViewDecimals(1);
  EXPECT_EQ(def->GetUnitFmt(kUS), "20.1");

  TStringList symbols;
  def->GetUnitSymbols(symbols);
  EXPECT_EQ(symbols.Count(), 2);
  EXPECT_EQ(symbols[1], "ft");
  // The metre and the foot are already taken by the field and its view, so the centimetre is
  // offered.
  EXPECT_EQ(def->GetFirstFreeUnitSymbol(), "cm");
  EXPECT_TRUE(def->HasValidUnit());
  EXPECT_FALSE(Field("F", varnft_Double, "furlong")->HasValidUnit());
}

TEST_F(FieldUnitsTest, DynamicUnitsBecomeAUnitAndABuiltInView) {
  // The underscore separates the basic unit from the one for the built-in unit system, and each
  // may carry a format behind an @ sign. The digit 3 in the symbols becomes a superscript.
  auto volume = Field("VOL", varnft_Double, "m3@10.3_ft3@10.2");
  // The placeholder for the unit must disappear from the long names together with its brackets,
  // since the unit is now kept in the field.
  volume->Field_LongLocalizeStrings()->SetString(gstr_german, "Volumen [$%duM3$]");
  volume->ConvertDynamicUnitToUCSSystem();
  EXPECT_EQ(volume->Field_Unit(), "m³");
  EXPECT_EQ(volume->Field_Fmt(), "10.3");
  EXPECT_EQ(volume->Field_Len(), 20);
  EXPECT_EQ(volume->Field_Dec(), 4);
  EXPECT_EQ(volume->Field_LongLocalizeStrings()->GetString(gstr_german), "Volumen");
  const TGClass_ParameterViews& views = *volume->Field_ParameterViews();
  ASSERT_EQ(views.Count(), 1);
  EXPECT_EQ(views.View(0)->UnitSymbol(), "ft³");
  EXPECT_EQ(views.View(0)->Format(), "10.2");
  EXPECT_EQ(views.GetByUnitSystemGUID(kUS), views.View(0));

  // An integer field takes over the basic unit but gets no view, as its values are not converted.
  auto area = Field("AREA", varnft_Int, "m2_ft2");
  area->ConvertDynamicUnitToUCSSystem();
  EXPECT_EQ(area->Field_Unit(), "m²");
  EXPECT_EQ(area->Field_ParameterViews()->Count(), 0);
  EXPECT_EQ(area->Field_Fmt(), "");
}

TEST_F(FieldUnitsTest, MetreUnitsGetImperialViewsOnce) {
  struct Case {
    std::string_view Unit;
    std::string_view View;  // empty: none
  };
  // Metres are shown in feet, centimetres and millimetres in inches. The symbol is compared with
  // case, so "M" gets nothing, and neither does "km".
  const std::vector<Case> cases{{"m", "ft"}, {"cm", "in"}, {"mm", "in"}, {"M", ""}, {"km", ""}};
  for (const Case& c : cases) {
    auto def = Field("F", varnft_Double, c.Unit);
    def->SetField_FmtText("20.3");
    def->Internal_AddDisplayUnitsToMeter();
    // The second call must find the view already there; otherwise the field would end up with two.
    def->Internal_AddDisplayUnitsToMeter();
    const TGClass_ParameterViews& views = *def->Field_ParameterViews();
    // Stops the test before View(0) is read from an empty list.
    ASSERT_EQ(views.Count(), c.View.empty() ? 0 : 1) << c.Unit;
    if (c.View.empty()) continue;
    EXPECT_EQ(views.View(0)->UnitSymbol(), c.View);
    EXPECT_EQ(views.View(0)->Format(), "20.3");
    EXPECT_EQ(views.GetByUnitSystemGUID(kUS), views.View(0));
  }
}

TEST_F(FieldUnitsTest, ImportedHeadingsGiveNameAndUnit) {
  struct Case {
    std::string_view Heading;
    std::string_view Name, Unit;
  };
  // Exactly one pair of brackets with text in it counts as a unit, and the blanks before it go as
  // well. With two pairs, an empty pair or brackets in the wrong order the heading remains the
  // name in full.
  const std::vector<Case> cases{{"T [°C]", "T", "°C"},
                                {"Flow  [l/s]", "Flow", "l/s"},
                                {"A [x] [y]", "A [x] [y]", ""},
                                {"A []", "A []", ""},
                                {"A ]x[", "A ]x[", ""},
                                {"Plain", "Plain", ""}};
  for (const Case& c : cases) {
    auto def = Field(c.Heading, varnft_Double, "");
    def->DetectImportUnit();
    EXPECT_EQ(def->Field_Name(), c.Name) << c.Heading;
    EXPECT_EQ(def->Field_Unit(), c.Unit) << c.Heading;
    EXPECT_EQ(def->Field_Long(), c.Name) << c.Heading;
  }
}

TEST_F(FieldUnitsTest, UnitSystemsAreCopiedAndRemovedThroughTheFields) {
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  fields->AddField("DEPTH", "N", 20, 4)->SetField_Unit("m");
  fields->AddField("NAME", "C", 30, 0);
  fields->ConvertDynamicUnitToUCSSystem();
  fields->Internal_AddDisplayUnitsToMeter();
  EXPECT_TRUE(fields->HasUnitSystem(kUS));
  EXPECT_FALSE(fields->HasUnitSystem(kMetric));
  // The copy gives the target system the same display unit, so the metric GUID now shows feet too.
  fields->CopyUnitSystem(kUS, kMetric);
  EXPECT_TRUE(fields->HasUnitSystem(kMetric));
  EXPECT_EQ(fields->FieldDef(0)->GetUnitSymbol(kSystemUnit, kMetric), "ft");
  fields->RemoveUnitSystem(kUS);
  EXPECT_FALSE(fields->HasUnitSystem(kUS));
  EXPECT_TRUE(fields->HasUnitSystem(kMetric));
  // The view made by the copy is separate from its source and survives the removal.
  EXPECT_EQ(fields->FieldDef(0)->Field_ParameterViews()->Count(), 1);
  EXPECT_TRUE(fields->HasFieldUnitConvert());
  // DEPTH was the only field with a view. The answer comes from the fields alone, as no catalogue
  // is registered here.
  fields->RemoveField("DEPTH");
  EXPECT_FALSE(fields->HasFieldUnitConvert());

  auto headings = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  headings->AddField("T [°C]", "N", 20, 4);
  headings->DetectImportUnits();
  EXPECT_EQ(headings->FieldDef(0)->Field_Unit(), "°C");
}

TEST_F(FieldUnitsTest, SystemDefinitionsCompleteTheField) {
  TUnitCatalogueGuard catalogue;
  auto system = MetreFieldShowingFeet();
  // The system field now has two views, feet for the built-in system and centimetres for the
  // metric one.
  system->Field_ParameterViews()->AddView("cm", "20.0", kMetric);

  // Same unit: the views the field lacks are added.
  auto field = Field("DEPTH", varnft_Double, "m");
  // This view has no GUID, yet it is matched with the system's view in feet by its symbol. It
  // keeps its own format "20.4", and only the one in centimetres is added.
  field->Field_ParameterViews()->AddView("ft", "20.4", "");
  field->SYSTEM_Update(*system);
  ASSERT_EQ(field->Field_ParameterViews()->Count(), 2);
  EXPECT_EQ(field->Field_ParameterViews()->View(0)->Format(), "20.4");
  EXPECT_EQ(field->GetUnitSymbol(kSystemUnit, kMetric), "cm");

  // No unit: the system's unit and views, the long names without brackets.
  auto bare = Field("DEPTH", varnft_Double, "");
  bare->Field_LongLocalizeStrings()->SetString(gstr_german, "Tiefe [m]");
  bare->SYSTEM_Update(*system);
  EXPECT_EQ(bare->Field_Unit(), "m");
  EXPECT_EQ(bare->Field_ParameterViews()->Count(), 2);
  EXPECT_EQ(bare->Field_LongLocalizeStrings()->GetString(gstr_german), "Tiefe");

  // Parameter views only between convertible units.
  auto feet = Field("DEPTH", varnft_Double, "ft");
  // Feet and metres convert into each other, so both views are taken over although the basic units
  // differ.
  feet->AssignSystemParameterViews(system.get());
  EXPECT_EQ(feet->Field_ParameterViews()->Count(), 2);
  auto mass = Field("MASS", varnft_Double, "kg");
  mass->AssignSystemParameterViews(system.get());
  EXPECT_EQ(mass->Field_ParameterViews()->Count(), 0);

  // Here the unit, the format and the views are copied together, and the field needs no unit of
  // its own beforehand.
  auto copy = Field("X", varnft_Double, "");
  copy->AssignSystemUnitDefs(system.get());
  EXPECT_EQ(copy->Field_Unit(), "m");
  EXPECT_EQ(copy->Field_Fmt(), "20.2");
  EXPECT_EQ(copy->Field_ParameterViews()->Count(), 2);
}

TEST_F(FieldUnitsTest, GraphicStructuresTakeTheDisplayUnitAndDropTheViews) {
  TUnitCatalogueGuard catalogue;
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  fields.AddField("DEPTH", "N", 20, 4)->SetField_Unit("m");
  fields.AddField("TOP", "N", 20, 4)->SetField_Unit("m");
  fields.Internal_AddDisplayUnitsToMeter();
  fields.FieldDef(0)->Field_ParameterViews()->View(0)->SetFormat("20.1");
  // The second view shows the same unit as the field but another format, which must still be taken
  // over.
  fields.FieldDef(1)->Field_ParameterViews()->View(0)->SetUnitSymbol("m");
  fields.FieldDef(1)->Field_ParameterViews()->View(0)->SetFormat("20.3");
  // The display unit becomes the basic unit. The views have to go, because they describe a display
  // of the unit the field had before.
  structure->UNITSYSTEM_PrepareGraphicStructure(kUS);
  EXPECT_EQ(fields.FieldDef(0)->Field_Unit(), "ft");
  EXPECT_EQ(fields.FieldDef(0)->Field_Fmt(), "20.1");
  EXPECT_EQ(fields.FieldDef(1)->Field_Unit(), "m");
  EXPECT_EQ(fields.FieldDef(1)->Field_Fmt(), "20.3");
  EXPECT_EQ(fields.FieldDef(0)->Field_ParameterViews()->Count(), 0);
  EXPECT_EQ(fields.FieldDef(1)->Field_ParameterViews()->Count(), 0);
}

TEST_F(FieldUnitsTest, UnknownUnitSymbolsAreListedPerTable) {
  TUnitCatalogueGuard catalogue;
  auto structures = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  struct Table {
    std::string_view Descriptor;
    std::vector<std::pair<std::string_view, std::string_view>> Fields;  // double fields
  };
  // The test catalogue does not know l/s and kg. The second table has only a known unit and an
  // empty one, so it must not appear in the protocol at all.
  const std::vector<Table> tables{{"LOCHEAD", {{"DEPTH", "m"}, {"FLOW", "l/s"}}},
                                  {"LOCCLEAN", {{"TOP", "cm"}, {"NOUNIT", ""}}},
                                  {"LOCLAB", {{"MASS", "kg"}}}};
  for (const Table& table : tables) {
    // The cast holds because the class passed to the call is that of the table structure.
    auto* structure = static_cast<TGClass_TableStructure*>(
        structures->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
    structure->GetDescription()->SetTab_Desc(table.Descriptor);
    for (const auto& [name, unit] : table.Fields)
      structure->GetFieldDefs()->AddField(name, "N", 20, 4)->SetField_Unit(unit);
    structure->GetFieldDefs()->AddField("NAME", "C", 30, 0);
  }
  TStringList protocol;
  // Lines already in the protocol must stay in front of the new ones.
  protocol.Add("before");
  structures->DetectUnknownUnitSymbols(protocol);
  const std::string rule = "\r\n" + std::string(80, '_') + "\r\n";
  // One line from before, then a heading and one field line for each of the two tables with
  // unknown units.
  ASSERT_EQ(protocol.Count(), 5);
  EXPECT_EQ(protocol[0], "before");
  EXPECT_EQ(protocol[1], rule + "Table:\r\nLOCHEAD\r\n");
  EXPECT_EQ(protocol[2], "FLOW: l/s");
  EXPECT_EQ(protocol[3], rule + "Table:\r\nLOCLAB\r\n");
  EXPECT_EQ(protocol[4], "MASS: kg");

  TStringList fieldLines;
  // The field list returns how many lines it found and writes no table heading of its own.
  EXPECT_EQ(structures->Structure(0)->GetFieldDefs()->DetectUnknownUnitSymbols(fieldLines), 1);
}

TEST_F(FieldUnitsTest, StructuresConvertDynamicUnitsAndAddMetreViews) {
  auto structures = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  auto* structure = static_cast<TGClass_TableStructure*>(
      structures->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  structure->GetFieldDefs()->AddField("VOL", "N", 20, 4)->SetField_Unit("m3_ft3");
  structure->GetFieldDefs()->AddField("DEPTH", "N", 20, 4)->SetField_Unit("m");
  // The first call turns VOL into m³ with a view in ft³, the second gives DEPTH its feet. Both
  // reach the fields of the structures in the collection.
  structures->ConvertDynamicUnitToUCSSystem();
  structures->Internal_AddDisplayUnitsToMeter();
  EXPECT_EQ(structure->GetFieldDefs()->FieldDef(0)->GetUnitSymbol(kSystemUnit, kUS), "ft³");
  EXPECT_EQ(structure->GetFieldDefs()->FieldDef(1)->GetUnitSymbol(kSystemUnit, kUS), "ft");
}

TEST_F(FieldUnitsTest, RecodeDictionariesAreFoundThroughTheLoadedDictionaries) {
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  fields->AddField("A", "C", 10, 0)->SetField_Dic("PLAIN");
  fields->AddField("B", "C", 10, 0)->SetField_Dic("UNLOADED");
  EXPECT_FALSE(fields->HasRecodeDictionaries());
  // Registering hands back the former catalogue, which must be kept and put back at the end,
  // because the registration outlives the test. The checks in between are EXPECTs, so a failure
  // does not skip that step.
  auto former = RegisterDictionaryCatalogue(std::make_unique<TRecodeDictionaries>());
  // A catalogue alone changes nothing: neither of the two dictionaries used so far is a loaded one
  // with recoding.
  EXPECT_FALSE(fields->HasRecodeDictionaries());
  fields->AddField("C", "C", 10, 0)->SetField_Dic("RECODED");
  EXPECT_TRUE(fields->HasRecodeDictionaries());
  RegisterDictionaryCatalogue(std::move(former));
  EXPECT_FALSE(fields->HasRecodeDictionaries());
}

}  // namespace
}  // namespace varnik
