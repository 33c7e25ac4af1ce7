// Field definitions: type table and type rules, option bits, format item, value texts, basic
// checks, loading, and the field-name, reserved-word and length rules.
#include "model/tables/FieldDef.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/app/LocalizeStrings.h"
#include "core/util/VarnikError.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldNames.h"

namespace varnik {
namespace {

// Fixture for free-standing field definitions: a test builds one with Def, changes single items
// and reads back what the definition derives from them.
class FieldDefTest : public ::testing::Test {
 protected:
  // The constructor body runs before the test body, so the field classes are registered by the
  // time Def first calls CreateRoot.
  FieldDefTest() { RegisterCoreClassesOnce(&ProvideFieldClasses); }

  // Sets the raw items one by one, so invalid combinations such as a text length of 255 reach the
  // checks unchanged. The name doubles as the long name, because a definition without any long
  // name fails the basic checks. The format item is left untouched.
  static std::unique_ptr<TGClass_FieldDef> Def(std::string_view name, std::string_view type,
                                               std::uint8_t len, std::uint8_t dec) {
    auto def = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    def->SetField_Name(name);
    def->SetField_Type(type);
    def->SetField_Len(len);
    def->SetField_Dec(dec);
    def->SetField_Long(name);
    return def;
  }

  // Keeps the English messages active for the whole test. The type names, option names and error
  // texts compared below are English, and Field_Long picks the English entry for the same reason.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(FieldDefTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_FieldDef", "TGClass_FieldDefs"});
}

// Integer and double share the letter N, so the letter alone cannot identify a row. For text the
// default length (50) differs from the maximum (254); the other types use one value for both.
TEST_F(FieldDefTest, TypeTableRows) {
  struct Row {
    TVarnikFieldType Type;
    char32_t Letter;
    int DefaultLength, MaxLength, DefaultDecimals;
  };
  const std::vector<Row> rows{
      {varnft_Text, U'C', 50, 254, 0},     {varnft_Int, U'N', 10, 10, 0},
      {varnft_Double, U'N', 20, 20, 4},    {varnft_Date, U'D', 10, 10, 0},
      {varnft_TimeStamp, U'S', 20, 20, 10}, {varnft_Blob, U'B', 0, 0, 0},
      {varnft_Memo, U'M', 0, 0, 0},        {varnft_Unknown, U'U', 0, 0, 0}};
  // The table is indexed by the enumeration value itself, so its rows must stay in the order of
  // TVarnikFieldType.
  for (const Row& row : rows) {
    const TVarnikFieldTypeDef& def = FieldTypeDefs[row.Type];
    EXPECT_EQ(def.TypeChar, row.Letter) << int(row.Type);
    EXPECT_EQ(def.DefaultLength, row.DefaultLength) << int(row.Type);
    EXPECT_EQ(def.MaxLength, row.MaxLength) << int(row.Type);
    EXPECT_EQ(def.DefaultDecimals, row.DefaultDecimals) << int(row.Type);
  }
}

// The letter N is split by length and decimals: it is an integer only without decimals and up to
// length 10. So N 10,0 is an integer, while N 11,0 and N 5,2 are doubles. An empty type counts as
// text, and any unlisted letter, including a non-ASCII one, is unknown.
TEST_F(FieldDefTest, TypeFollowsLetterLengthAndDecimals) {
  struct Case {
    std::string_view Type;
    std::uint8_t Len, Dec;
    TVarnikFieldType Expected;
    std::string_view Name;
  };
  const std::vector<Case> cases{
      {"N", 10, 0, varnft_Int, "Integer"},   {"N", 11, 0, varnft_Double, "Double"},
      {"N", 5, 2, varnft_Double, "Double"},  {"", 0, 0, varnft_Text, "Text"},
      {"C", 30, 0, varnft_Text, "Text"},     {"D", 10, 0, varnft_Date, "Date"},
      {"S", 20, 10, varnft_TimeStamp, "Timestamp"}, {"B", 0, 0, varnft_Blob, "Blob"},
      {"M", 0, 0, varnft_Memo, "Memo"},      {"X", 5, 0, varnft_Unknown, "?"},
      {"Ä", 5, 0, varnft_Unknown, "?"}};
  for (const Case& c : cases) {
    auto def = Def("F", c.Type, c.Len, c.Dec);
    EXPECT_EQ(def->FieldTypeType(), c.Expected) << c.Type << int(c.Len);
    EXPECT_EQ(def->FieldTypeName(), c.Name) << c.Type << int(c.Len);
  }
  // With an empty type item the derived properties fall back to text: letter C, a usable
  // dictionary and the text maximum of 254.
  auto empty = Def("F", "", 0, 0);
  EXPECT_EQ(empty->Field_TypeC(), U'C');
  EXPECT_TRUE(empty->Field_Dic_Used());
  EXPECT_EQ(empty->Field_Len_Max(), 254);
  EXPECT_FALSE(empty->IsCharField());  // the exact-letter predicates look at the item itself
}

TEST_F(FieldDefTest, WritingTheTypeSetsDefaults) {
  auto def = Def("F", "C", 30, 0);
  def->SetField_Dic("DIC");
  // Writing the enumeration replaces length, decimals and format together with the letter. The old
  // text length 30 gives way to the double's defaults 20 and 4, from which the format "20.4" is
  // built.
  def->SetFieldTypeType(varnft_Double);
  EXPECT_EQ(def->Field_Type(), "N");
  EXPECT_EQ(def->Field_Len(), 20);
  EXPECT_EQ(def->Field_Dec(), 4);
  EXPECT_EQ(def->Field_Fmt(), "20.4");
  EXPECT_EQ(def->Field_Dic(), "DIC");  // the enumeration write keeps the dictionary
  EXPECT_EQ(def->FieldTypeDescription(), "N (20:4)");

  def->SetFieldTypeType(varnft_TimeStamp);
  EXPECT_EQ(def->Field_Type(), "S");
  EXPECT_EQ(def->Field_Len(), 20);
  EXPECT_EQ(def->Field_Dec(), 10);

  auto named = Def("F", "C", 30, 0);
  named->SetField_Dic("DIC");
  // Type names are matched without regard to case. An unknown name, as tried below, changes
  // nothing.
  named->SetFieldTypeName("double");
  EXPECT_EQ(named->FieldTypeType(), varnft_Double);
  EXPECT_EQ(named->Field_Dic(), "");  // the name write keeps a dictionary only for "C"
  EXPECT_EQ(named->Field_Fmt(), "");  // and leaves the format alone
  named->SetFieldTypeName("no such type");
  EXPECT_EQ(named->FieldTypeType(), varnft_Double);

  // Going from integer to text replaces the length 10 by the text default 50, and the dictionary
  // survives because the new letter is C.
  auto text = Def("F", "N", 10, 0);
  text->SetField_Dic("DIC");
  text->SetFieldTypeName("TEXT");
  EXPECT_EQ(text->Field_Type(), "C");
  EXPECT_EQ(text->Field_Len(), 50);
  EXPECT_EQ(text->Field_Dic(), "DIC");

  // The list of types on offer omits Blob and the unknown type, though both have a row in the type
  // table.
  TStringList names;
  TGClass_FieldDef::BuildFieldTypesList(names);
  EXPECT_EQ(names, (TStringList{"Text", "Integer", "Double", "Date", "Timestamp", "Memo"}));
}

TEST_F(FieldDefTest, SharedOptionBitsAndOptionNames) {
  auto def = Def("F", "C", 10, 0);
  // Two pairs of properties share one option bit each, so writing one changes the other:
  // OneCodeOnly with EditLongText (bit 7), and CodeToDB with EditLongQuery. Clearing EditLongQuery
  // therefore also switches off CodeToDB.
  def->SetDictionaryOneCodeOnly(true);
  EXPECT_TRUE(def->DictionaryEditLongText());
  EXPECT_EQ(def->Field_Opt(), 1u << 7);
  def->SetDictionaryCodeToDB(true);
  EXPECT_TRUE(def->DictionaryEditLongQuery());
  def->SetDictionaryEditLongQuery(false);
  EXPECT_FALSE(def->DictionaryCodeToDB());
  // Writing the whole option word drops the bits set before. The single-property setter after it
  // must only add bit 14 and leave the rest, including the unnamed top bit, as it was.
  def->SetField_Opt(0x80000000u | (1u << 3));
  def->SetIsReadOnly(true);
  EXPECT_EQ(def->Field_Opt(), 0x80000000u | (1u << 3) | (1u << 14));  // other bits stay
  EXPECT_TRUE(def->UseForSign(2));
  EXPECT_FALSE(def->UseForSign(1));

  struct Name {
    std::uint8_t Bit;
    std::string_view Text;
  };
  // Bits without a display name give an empty text, and so does 40, which lies outside the 32-bit
  // option word.
  const std::vector<Name> names{{2, "Offset"},
                                {5, "Required"},
                                {10, "Log changes deactivated"},
                                {13, "Inorganic"},
                                {14, "Read only"},
                                {16, "Edit once"},
                                {20, "Fixed column"},
                                {21, "Use last value"},
                                {22, "Scientific notation"},
                                {23, "Initiating data type (event field)"},
                                {24, "Initiating parameter (event field)"},
                                {25, "Initiating record (event field)"},
                                {0, ""},
                                {7, ""},
                                {19, ""},
                                {31, ""},
                                {40, ""}};
  for (const Name& n : names) EXPECT_EQ(TGClass_FieldDef::GetOptionName(n.Bit), n.Text) << int(n.Bit);
}

// For certain names the field name decides, not the option: smpdate reports no change protocol
// although bit 10 is clear, and writing false cannot turn logging on. The match ignores case. For
// other names, such as DEPTH, the written value counts.
TEST_F(FieldDefTest, ChangeProtocolNamesAreNeverLogged) {
  auto def = Def("smpdate", "D", 10, 0);
  EXPECT_FALSE(def->GetOption(10));
  EXPECT_TRUE(def->WithoutChangeProtocol());
  def->SetWithoutChangeProtocol(false);
  EXPECT_TRUE(def->WithoutChangeProtocol());
  auto other = Def("DEPTH", "N", 20, 4);
  EXPECT_FALSE(other->WithoutChangeProtocol());
  other->SetWithoutChangeProtocol(true);
  EXPECT_TRUE(other->WithoutChangeProtocol());
}

TEST_F(FieldDefTest, ResetOptionsClearsBitsForeignToTheType) {
  auto integer = Def("F", "N", 10, 0);
  // Starting with every bit set shows which ones an integer field may keep: record event and
  // read-only survive, while data type event, parameter event, offset and exponent are cleared.
  integer->SetField_Opt(0xFFFFFFFFu);
  integer->ResetOptions();
  EXPECT_FALSE(integer->IsEventField_DatTypDesc());
  EXPECT_FALSE(integer->IsEventField_Param());
  EXPECT_TRUE(integer->IsEventField_RecordID());
  EXPECT_FALSE(integer->IsMesParamOffset());
  EXPECT_FALSE(integer->EditExponent());
  EXPECT_TRUE(integer->IsReadOnly());
}

TEST_F(FieldDefTest, FormatItem) {
  // Without a format item the digits come from length and decimals: 20 - 4 - 1 for the point = 15.
  // A format "12.3" gives 12 - 3 - 1 = 8 in the same way.
  auto def = Def("F", "N", 20, 4);
  EXPECT_EQ(def->Field_FmtMaxDigits(), 15);
  EXPECT_EQ(def->Field_FmtDecimals(), 4);
  def->SetField_FmtText("12.3");
  EXPECT_EQ(def->Field_FmtMaxDigits(), 8);
  EXPECT_EQ(def->Field_FmtDecimals(), 3);
  // Changing the decimals keeps the digits before the point and recomputes the total: 8 + 1 + 2 =
  // 11, hence "11.2".
  def->SetField_FmtDecimals(2);
  EXPECT_EQ(def->Field_Fmt(), "11.2");
  def->SetField_FmtText("12.3grd");
  EXPECT_EQ(def->Field_FmtDecimals(), 4);  // "3grd" is no integer: Field_Dec
  // The total uses the fallback of 4 decimals, 5 + 1 + 4 = 10, while the text after the point,
  // "3grd", is carried over as it stands.
  def->SetField_FmtMaxDigits(5);
  EXPECT_EQ(def->Field_Fmt(), "10.3grd");

  // For a text field the format item holds just a column width, and 0 means none is set. Calling
  // SetField_Fmt without arguments must not overwrite that width.
  auto text = Def("T", "C", 40, 0);
  EXPECT_EQ(text->DefaultTextColWidth(), 0);
  text->SetDefaultTextColWidth(25);
  EXPECT_EQ(text->Field_Fmt(), "25");
  EXPECT_EQ(text->DefaultTextColWidth(), 25);
  text->SetField_Fmt();
  EXPECT_EQ(text->Field_Fmt(), "25");
}

// The number is padded with zeros to at least five digits. Longer numbers are kept whole, so
// descriptors can differ in length.
TEST_F(FieldDefTest, ParamDescriptor) {
  auto def = Def("P", "N", 20, 4);
  def->SetParam_ID(42);
  EXPECT_EQ(def->GetParamDesc("LAB"), "LAB00042");
  def->SetParam_ID(123456);
  EXPECT_EQ(def->GetParamDesc("LAB"), "LAB123456");
}

TEST_F(FieldDefTest, ValueTexts) {
  // A locale with a decimal comma is active, yet the expected numbers keep the point: field texts
  // must not depend on the locale.
  TLocaleGuard locale{CommaLocale()};
  auto dbl = Def("D", "N", 20, 4);
  auto integer = Def("I", "N", 10, 0);
  auto date = Def("DT", "D", 10, 0);
  auto stamp = Def("TS", "S", 20, 10);
  auto blob = Def("B", "B", 0, 0);
  auto text = Def("T", "C", 50, 0);
  struct Case {
    const TGClass_FieldDef* Def;
    TVarValue Value;
    std::string_view Expected;
  };
  // Doubles are written out in full, without an exponent and beyond the field's 4 decimals, as
  // 0.00000015 shows. Dates are day numbers, so 45658 is 01.01.2025 and the added .5 is noon. A
  // zero date, a text that is no date and any blob content give an empty text.
  const std::vector<Case> cases{
      {dbl.get(), TVarValue(0.0015), "0.0015"},
      {dbl.get(), TVarValue(1.5e-7), "0.00000015"},
      {dbl.get(), TVarValue(-12.25), "-12.25"},
      {integer.get(), TVarValue(std::int32_t{42}), "42"},
      {date.get(), TVarValue(0.0), ""},
      {date.get(), TVarValue("kein Datum"), ""},
      {date.get(), TVarValue::FromDate(45658.0), "01.01.2025"},
      {stamp.get(), TVarValue(45658.5), "01.01.2025 12:00:00:000"},
      {stamp.get(), TVarValue(0.0), ""},
      {blob.get(), TVarValue("Daten"), ""},
      {text.get(), TVarValue("Größe"), "Größe"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Def->VariantToFieldText(c.Value), c.Expected) << c.Def->Field_Name();
}

TEST_F(FieldDefTest, BasicChecks) {
  struct Case {
    std::string_view Name, Type;
    std::uint8_t Len, Dec;
    std::uint16_t Error;  // 0: valid
  };
  // Each error number stands for one rule: 1896 an empty name, 1897 an unknown type, 1898 a number
  // outside length 1 to 20 or with more than 10 decimals, 1899 a text outside length 1 to 254.
  // Date and memo fields pass with length 0.
  const std::vector<Case> cases{
      {"F", "C", 255, 0, 1899}, {"F", "C", 0, 0, 1899},  {"F", "C", 254, 0, 0},
      {"", "C", 10, 0, 1896},   {"F", "X", 10, 0, 1897}, {"F", "N", 0, 0, 1898},
      {"F", "N", 21, 0, 1898},  {"F", "N", 20, 11, 1898}, {"F", "N", 20, 10, 0},
      {"F", "D", 0, 0, 0},      {"F", "M", 0, 0, 0}};
  for (const Case& c : cases) {
    auto def = Def(c.Name, c.Type, c.Len, c.Dec);
    // The silent check and the throwing one must agree on every row.
    EXPECT_EQ(def->CheckBasicPropertiesSilent(), c.Error == 0) << c.Type << int(c.Len);
    if (c.Error == 0) {
      EXPECT_NO_THROW(def->CheckBasicProperties());
      continue;
    }
    try {
      def->CheckBasicProperties();
      // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.Type << int(c.Len);
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), c.Error);
      EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
      // An assertion rather than an expectation, because the next line reads the second entry. The
      // specific message comes first, the general one second.
      ASSERT_EQ(e.Errors().Count(), 2);
      EXPECT_EQ(e.Errors()[1], "The structure definition is incorrect.");
    }
  }
  // Emptying the localized strings removes the only long name Def has set, and that alone makes
  // the definition invalid.
  auto noLong = Def("F", "C", 10, 0);
  noLong->Field_LongLocalizeStrings()->FreeAll();
  EXPECT_FALSE(noLong->CheckBasicPropertiesSilent());

  auto text = Def("NAME", "C", 255, 0);
  try {
    text->CheckBasicProperties();
    FAIL();
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.Errors()[0], "The length of the text-field NAME is not allowed (255).");
  }
}

TEST_F(FieldDefTest, LoadingNormalisesTheDefinition) {
  auto def = Def("WERT", "N", 20, 4);
  // The localized long name set by Def would take precedence over the plain one, so it has to go
  // first.
  def->Field_LongLocalizeStrings()->FreeAll();
  def->SetField_LongPlain("Wert Ä");
  def->SetField_FmtText("");
  def->SetField_Unit("mg/l  ");
  def->SetNoInputValidation(true);
  def->SetEditOnceSetting(true);
  // The round trip tidies the items: input validation is back on, the empty format is rebuilt from
  // 20 and 4, trailing blanks leave the unit, and the plain long name becomes the single localized
  // string. The edit-once setting shows up in EditOnce, and PhysicalIndex starts at -1, not at a
  // valid position.
  auto loaded = StreamRoundTrip(*def);
  EXPECT_FALSE(loaded->NoInputValidation());
  EXPECT_EQ(loaded->Field_Fmt(), "20.4");
  EXPECT_EQ(loaded->Field_Unit(), "mg/l");
  EXPECT_EQ(loaded->Field_LongLocalizeStrings()->Count(), 1);
  EXPECT_EQ(loaded->Field_Long(), "Wert Ä");
  EXPECT_TRUE(loaded->EditOnce);
  EXPECT_EQ(loaded->PhysicalIndex, -1);
}

// The plain long name counts only while there are no localized strings.
TEST_F(FieldDefTest, LongNamePrefersLocalizedStrings) {
  auto def = Def("F", "C", 10, 0);
  def->Field_LongLocalizeStrings()->FreeAll();
  def->SetField_LongPlain("Klartext");
  EXPECT_EQ(def->Field_Long(), "Klartext");
  def->Field_LongLocalizeStrings()->SetString(gstr_english, "English");
  def->Field_LongLocalizeStrings()->SetString(gstr_german, "Deutsch");
  EXPECT_EQ(def->Field_Long(), "English");
  // A language still lacking a text is filled from an existing one: Dutch receives the English
  // text, not the German.
  def->PrepareLocalizeStrings(nullptr, gstr_dutch);
  EXPECT_EQ(def->Field_LongLocalizeStrings()->GetString(gstr_dutch), "English");
}

TEST_F(FieldDefTest, NamedPropertiesAndLaboratories) {
  auto def = Def("F", "N", 20, 4);
  // One property per line as name=value. Lookup ignores case and a leading percent sign, the first
  // of two equal names wins, and a property with an empty value counts as not present.
  def->SetField_Prp("DefaultMethod=DIN 38\r\nEMPTY=\r\nnoequals\r\nDEFAULTMETHOD=second");
  EXPECT_EQ(def->GetProperty("DEFAULTMETHOD"), "DIN 38");
  EXPECT_EQ(def->GetProperty("%defaultmethod"), "DIN 38");
  EXPECT_TRUE(def->HasProperty("defaultMethod"));
  EXPECT_FALSE(def->HasProperty("EMPTY"));
  EXPECT_FALSE(def->HasProperty("MISSING"));
  // The list is extended, not replaced. EMPTY is there already and DEFAULTMETHOD repeats
  // DefaultMethod, so neither is added; the line without an equals sign contributes an empty name.
  TStringList names{"EMPTY"};
  def->GetPropertyNames(names);
  // The list's own comparison (case-insensitive by default) decides what it holds already.
  EXPECT_EQ(names.Text(), TStringList({"EMPTY", "DefaultMethod", ""}).Text());

  EXPECT_FALSE(def->HasLabDefaults());
  // Laboratories are separated by commas, with blanks around an entry and empty entries ignored. A
  // match needs the whole entry, so "Labor" does not find "Labor Nord", but case is ignored,
  // umlauts included.
  def->SetField_Lab("Labor Süd, Labor Nord,,");
  EXPECT_TRUE(def->HasLabDefaults());
  EXPECT_TRUE(def->IsAssigned2Lab("labor nord"));
  EXPECT_FALSE(def->IsAssigned2Lab("Labor"));
  def->SetField_Lab("Labor Süd");
  EXPECT_TRUE(def->IsAssigned2Lab("LABOR SÜD"));
}

TEST_F(FieldDefTest, FieldNameRules) {
  struct Case {
    std::string_view Name;
    bool Valid;
  };
  // A valid name starts with an ASCII capital, continues with capitals, digits or underscores and
  // has at most 10 characters: A123456789 just fits, ABCDEFGHIJK with 11 does not.
  const std::vector<Case> cases{{"DEPTH_TOP", true}, {"A", true},          {"A123456789", true},
                                {"Depth", false},    {"1DEPTH", false},    {"DEPTH-TOP", false},
                                {"ABCDEFGHIJK", false}, {"", false},        {"_DEPTH", false},
                                {"TIEFEÄ", false}};
  for (const Case& c : cases) EXPECT_EQ(Def(c.Name, "C", 10, 0)->IsValidFieldName(), c.Valid) << c.Name;
}

TEST_F(FieldDefTest, ReservedNames) {
  // Stops the test on a wrong count, so that the fixed position 19 below is not read from a
  // shorter list.
  ASSERT_EQ(ReservedWords().size(), 900u);
  EXPECT_EQ(ReservedWords().front(), "#MI");
  EXPECT_EQ(ReservedWords()[19], "Alphanumeric");
  EXPECT_EQ(ReservedWords().back(), "ZONE");
  struct Case {
    std::string_view Name;
    bool Object, Any;
  };
  // HasReservedName is the wider test: it also covers field names such as VARNIKGUID or INV_TYPE,
  // which HasReservedNameObject lets pass. Both ignore case and compare the whole name, so SELECTÄ
  // is free.
  const std::vector<Case> cases{{"SELECT", true, true},     {"select", true, true},
                                {"Select", true, true},     {"alphanumeric", true, true},
                                {"$$universe$$", true, true}, {"VARNIKGUID", false, true},
                                {"smpdate", false, true},   {"INV_TYPE", false, true},
                                {"DEPTH", false, false},    {"SELECTÄ", false, false}};
  for (const Case& c : cases) {
    auto def = Def(c.Name, "C", 10, 0);
    EXPECT_EQ(def->HasReservedNameObject(), c.Object) << c.Name;
    EXPECT_EQ(def->HasReservedName(), c.Any) << c.Name;
  }
}

TEST_F(FieldDefTest, LengthRules) {
  struct Case {
    std::string_view Type;
    std::uint8_t DefLen, DefDec, Len, Dec;
    bool Valid;
  };
  // A new length must not turn the field into another type. An integer takes lengths below 10
  // without decimals; a double without decimals needs at least 11, since N 10,0 would read as an
  // integer. With decimals a double needs room for a digit and the point: with 4 decimals, 6 fits
  // and 5 does not. Text and date fields accept any values here.
  const std::vector<Case> cases{
      {"N", 10, 0, 9, 0, true},   {"N", 10, 0, 10, 0, false}, {"N", 10, 0, 5, 1, false},
      {"N", 20, 4, 20, 4, true},  {"N", 20, 4, 5, 4, false},  {"N", 20, 4, 6, 4, true},
      {"N", 20, 4, 10, 0, false}, {"N", 20, 4, 21, 2, false}, {"N", 20, 4, 11, 0, true},
      {"C", 50, 0, 255, 7, true}, {"D", 10, 0, 0, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(Def("F", c.Type, c.DefLen, c.DefDec)->IsValidFieldLen(c.Len, c.Dec), c.Valid)
        << c.Type << int(c.DefLen) << " " << int(c.Len) << "," << int(c.Dec);

  // SetValidFieldLen limits the length to the type's maximum instead of refusing it: 255 becomes
  // 254 for text and 20 for a double, while 30 is taken as it is.
  auto text = Def("T", "C", 50, 0);
  text->SetValidFieldLen(255);
  EXPECT_EQ(text->Field_Len(), 254);
  text->SetValidFieldLen(30);
  EXPECT_EQ(text->Field_Len(), 30);
  auto dbl = Def("D", "N", 20, 4);
  dbl->SetValidFieldLen(255);
  EXPECT_EQ(dbl->Field_Len(), 20);
}

TEST_F(FieldDefTest, IdentifierAndHeaderColumns) {
  struct Case {
    std::string_view Name;
    bool ID, Header;
  };
  // Identifier names are compared with exact case, so PRJ_ID counts and prj_id does not. Being an
  // identifier and belonging in the header are independent: INVID is both, VARNIKGUID only an
  // identifier, SMPNAME only a header column.
  const std::vector<Case> cases{{"PRJ_ID", true, false}, {"prj_id", false, false},
                                {"INVID", true, true},   {"SMPNAME", false, true},
                                {"INVTYPE", false, true}, {"VARNIKGUID", true, false},
                                {"smpid", false, false}};
  for (const Case& c : cases) {
    auto def = Def(c.Name, "C", 10, 0);
    EXPECT_EQ(def->IsIDField(), c.ID) << c.Name;
    EXPECT_EQ(def->CheckFieldInHeader(), c.Header) << c.Name;
  }
}

TEST_F(FieldDefTest, NamePredicates) {
  struct Case {
    std::string_view Name;
    bool Depth, DataSequence;
  };
  // These names are matched whole and without regard to case: depth counts, DEPTH2 does not.
  const std::vector<Case> cases{{"depth", true, false}, {"GDEPTH", true, false},
                                {"sndvalue", false, true}, {"He", false, true},
                                {"DEPTH2", false, false}};
  for (const Case& c : cases) {
    auto def = Def(c.Name, "N", 20, 4);
    EXPECT_EQ(def->IsDEPTHField(), c.Depth) << c.Name;
    EXPECT_EQ(def->IsDataSequenceValueField(), c.DataSequence) << c.Name;
  }
  // Only the part up to the first colon is cut off, so a later colon stays in the result. IsField
  // compares the full compound name.
  auto compound = Def("TAB:FELD:X", "C", 10, 0);
  EXPECT_EQ(compound->GetFieldNameAfterDoppelpunkt(), "FELD:X");
  EXPECT_TRUE(compound->IsField("tab:feld:x"));
  // The group item marks a style sheet field here, whatever the field's name.
  compound->SetField_Grp("%uglstylesheet");
  EXPECT_TRUE(compound->IsUGLStyleSheetField());
}

}  // namespace
}  // namespace varnik
