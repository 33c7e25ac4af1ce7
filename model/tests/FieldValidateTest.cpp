// Field validation: the options a field definition derives (with and without a dictionary), what a
// table structure adds, and the checks of entered values with their messages.
#include "model/tables/FieldValidate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Derives the validation options of fields and checks entered texts against them. A test catalogue
// with one small dictionary replaces the registered one for the length of each test.
// PrepareValidationOptions has to run first, on a field or on a whole table structure; it picks
// the kind of input from type, name and dictionary and sets limits such as length and decimals.
// ValidateFloat and ValidateRange then use these options, while CheckValue is called on a field
// without preparing them.
void ProvideValidateTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
}

// A dictionary of two codes; its code objects are field definitions named after the code.
class TTestDictionary : public IFieldDictionary {
 public:
  TTestDictionary() {
    // The order matters: DefaultLongs picks the codes by position, G at 0 and S at 1.
    for (const char* code : {"G", "S"}) {
      auto object = TG_Varnik::CreateRoot<TGClass_FieldDef>();
      object->SetField_Name(code);
      FCodes.push_back(std::move(object));
    }
  }
  std::string Descriptor() const override { return "SOIL"; }
  bool UseRecode() const override { return false; }
  std::int32_t BreakPercent() const override { return 60; }
  bool SearchInputLong(std::string_view, std::string&) const override { return false; }
  bool SearchCodeStringByInputLong(std::string_view, std::string&) const override { return false; }
  std::string TranslateMultiCodeInputContent(std::string_view content) const override { return std::string(content); }
  bool CodeExistsExt(std::string_view, std::string_view) const override { return false; }
  std::string DefaultLong(std::string_view, bool) const override { return {}; }
  const TG_Varnik* SearchCode(std::string_view, bool) const override { return nullptr; }
  const TG_Varnik* SearchCodeByDefaultNormText(std::string_view) const override { return nullptr; }
  // The cast holds because the code objects this dictionary hands out are the field definitions in
  // FCodes.
  std::string CodeText(const TG_Varnik& code) const override {
    return static_cast<const TGClass_FieldDef&>(code).Field_Name();
  }
  std::string TranslationInputLong(const TG_Varnik&) const override { return {}; }
  // The entries are out of order on purpose, as the options are expected to sort them. The
  // pointers remain owned by FCodes, and the empty entry has no code object.
  void DefaultLongs(std::vector<std::pair<std::string, const TG_Varnik*>>& list, std::string_view) const override {
    list.emplace_back("", nullptr);
    list.emplace_back("Sand", FCodes[1].get());
    list.emplace_back("Gravel", FCodes[0].get());
    list.emplace_back("Sand", FCodes[1].get());  // a repeated long text is kept once
  }
  std::int32_t SampleTypeNumber(std::string_view, bool&) const override { return -1; }
  bool CodeHasType(std::string_view, std::int32_t) const override { return false; }

 private:
  std::vector<std::unique_ptr<TGClass_FieldDef>> FCodes;
};

// "SOIL" is registered and loaded; "NOTLOADED" registered only.
class TTestCatalogue : public TNoDictionaryCatalogue {
 public:
  // A descriptor that is registered but not loaded gives null here while CanUseDictionary still
  // accepts it, which lets tests tell the two states apart.
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    return descriptor == "SOIL" ? &FSoil : nullptr;
  }
  bool CanUseDictionary(std::string_view descriptor) override {
    return descriptor == "SOIL" || descriptor == "NOTLOADED";
  }

 private:
  TTestDictionary FSoil;
};

class FieldValidateTest : public ::testing::Test {
 protected:
  FieldValidateTest() { RegisterCoreClassesOnce(&ProvideValidateTestClasses); }
  // Puts back the catalogue that was registered before the test, so that later tests do not see
  // the test dictionary.
  ~FieldValidateTest() override { RegisterDictionaryCatalogue(std::move(FSavedCatalogue)); }

  static std::unique_ptr<TGClass_FieldDef> Def(std::string_view name, std::string_view type, std::uint8_t len,
                                               std::uint8_t dec, std::string_view dic = {}) {
    auto def = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    def->SetField_Name(name);
    def->SetField_Type(type);
    def->SetField_Len(len);
    def->SetField_Dec(dec);
    def->SetField_Dic(dic);
    // Comes last because the format is derived from the length and decimals set above; the digit
    // limits of real numbers depend on it.
    def->SetField_Fmt();
    return def;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Registers the test catalogue while the fixture is built and keeps the former one for the
  // destructor.
  std::unique_ptr<IDictionaryCatalogue> FSavedCatalogue =
      RegisterDictionaryCatalogue(std::make_unique<TTestCatalogue>());
};

TEST_F(FieldValidateTest, OptionsByFieldType) {
  struct Case {
    const char* Name;
    const char* Type;
    std::uint8_t Len, Dec;
    const char* Dic;
    TVAL_VType Expected;
    std::int32_t MaxLength;
    bool ReadOnly, DictionaryMissing;
  };
  // The name can decide as well as the type: a text field called "smptime" takes a time, even in
  // lower case. A dictionary name starting with @ gives a user button and needs no dictionary.
  // "UNKNOWN" is not in the catalogue, so that field becomes read-only and is marked as missing
  // its dictionary.
  const std::vector<Case> cases{
      {"TEXT", "C", 30, 0, "", VNoV, 30, false, false},
      {"smptime", "C", 5, 0, "", VPxTime, 5, false, false},
      {"BUTTON", "C", 12, 0, "@PICK", VUserBtn, 12, false, false},
      {"CODED", "C", 12, 0, "UNKNOWN", VNoV, 0, true, true},
      {"DAY", "D", 10, 0, "", VPxDate, 0, false, false},
      {"NOTE", "M", 0, 0, "", VMemoV, 0, false, false},
      {"COUNT", "N", 6, 0, "", VRangeV, 6, false, false},
      {"STAMP", "S", 20, 10, "", VPxDateTime, 0, false, false},
      {"PIC", "B", 0, 0, "", VNoV, 0, false, false},
  };
  for (const Case& c : cases) {
    auto def = Def(c.Name, c.Type, c.Len, c.Dec, c.Dic);
    def->PrepareValidationOptions();
    const TGClass_FieldValidate* options = def->ValidateOptions();
    // Stops here on null, as the following lines read through the pointer.
    ASSERT_NE(options, nullptr) << c.Name;
    EXPECT_EQ(options->ValidateType(), c.Expected) << c.Name;
    EXPECT_EQ(options->ValidateMaxLength(), c.MaxLength) << c.Name;
    EXPECT_EQ(options->ValidateFieldIsReadOnly(), c.ReadOnly) << c.Name;
    EXPECT_EQ(options->ValidateDictionaryMissing(), c.DictionaryMissing) << c.Name;
  }
}

TEST_F(FieldValidateTest, RealNumberDigitsFromTheFormatAndReadOnlyFields) {
  auto def = Def("VALUE", "N", 20, 4);
  def->SetEditExponent(true);
  def->SetIsReadOnly(true);
  def->PrepareValidationOptions();
  const TGClass_FieldValidate* options = def->ValidateOptions();
  EXPECT_EQ(options->ValidateType(), VRealV);
  EXPECT_EQ(options->ValidateFloatMinPre(), 0);
  // Of the 20 places in "20.4", four decimals and the separator are taken off, which leaves 15
  // before the separator.
  EXPECT_EQ(options->ValidateFloatMaxPre(), 15);
  EXPECT_EQ(options->ValidateFloatMaxDec(), 4);
  EXPECT_TRUE(options->ValidateFloatSigned());
  EXPECT_TRUE(options->ValidateFloatExponent());
  EXPECT_TRUE(options->ValidateFieldIsReadOnly());

  // A user's own edit unit brings its decimals when the unit system changes.
  def->UserEditUnitSymbol = "ft";
  def->UserEditUnitDecimals = 2;
  // The options are updated in place, so the pointer fetched earlier sees the new limits: 20 - 2 -
  // 1 = 17.
  def->UnitSystemChanged();
  EXPECT_EQ(options->ValidateFloatMaxPre(), 17);
  EXPECT_EQ(options->ValidateFloatMaxDec(), 2);
}

TEST_F(FieldValidateTest, DropDownDictionaryOffersItsLongTextsOnce) {
  auto def = Def("INVID", "C", 16, 0, "SOIL");
  def->SetDictionaryDropDown(true);
  def->SetDictionaryEditLongText(true);  // bit 7 with bit 6: editable drop-down
  def->PrepareValidationOptions();
  // The second call must rebuild the list and not append to it.
  def->PrepareValidationOptions();
  const TGClass_FieldValidate* options = def->ValidateOptions();
  EXPECT_EQ(options->ValidateType(), VDictComboV);
  EXPECT_TRUE(options->DisableMouseWheel());
  EXPECT_TRUE(options->ValidateAllowLookupEdit());
  EXPECT_EQ(options->ValidateMaxLength(), 16);
  // Four entries minus the repeated "Sand" leave three: the empty one, Gravel and Sand, in sorted
  // order.
  ASSERT_EQ(options->DictionaryLongItems().size(), 3u);
  EXPECT_EQ(options->DictionaryLongItems()[0].LongText, "");
  EXPECT_EQ(options->DictionaryLongItems()[1].LongText, "Gravel");
  EXPECT_EQ(options->GetDictionaryCodeString("Sand"), "S");
  EXPECT_EQ(options->GetDictionaryCodeString("sand"), "sand");  // exact match only
  // The search by code ignores case, unlike the one by long text. Both return the input itself
  // when nothing is found.
  EXPECT_EQ(options->GetDictionaryLongString("g"), "Gravel");
  EXPECT_EQ(options->GetDictionaryLongString("X"), "X");

  // Other input types: a multi-code query field is read-only, a code list checks the length.
  auto multi = Def("SOILS", "C", 40, 0, "NOTLOADED");
  multi->SetDictionaryCodeToDB(true);  // bit 17 without bits 6 and 7
  multi->PrepareValidationOptions();
  EXPECT_EQ(multi->ValidateOptions()->ValidateType(), VDictV);
  EXPECT_TRUE(multi->ValidateOptions()->ValidateFieldIsReadOnly());
  auto single = Def("SOIL1", "C", 8, 0, "NOTLOADED");
  single->SetDictionaryOneCodeOnly(true);
  single->PrepareValidationOptions();
  EXPECT_EQ(single->ValidateOptions()->ValidateType(), VDictV);
  EXPECT_EQ(single->ValidateOptions()->ValidateMaxLength(), 8);
  EXPECT_FALSE(single->ValidateOptions()->ValidateFieldIsReadOnly());
}

TEST_F(FieldValidateTest, ValidateFloatAndRangeGiveTheirMessages) {
  TLocaleGuard locale(CommaLocale());
  auto def = Def("VALUE", "N", 20, 4);
  def->PrepareValidationOptions();
  struct Case {
    const char* Content;
    bool Valid;
  };
  // The minus sign takes one of the 15 places, so 14 digits pass and 15 are refused. "1,12345" has
  // five decimals where four are allowed, and "1e3" passes even without the exponent option.
  for (const Case& c : std::vector<Case>{{"-12345678901234,5", true},
                                         {"-123456789012345,5", false},
                                         {"1,12345", false},
                                         {"abc", false},
                                         {"1e3", true}}) {
    TTG_ValidInfo info;
    EXPECT_EQ(def->ValidateFloat(c.Content, info), c.Valid) << c.Content;
    EXPECT_EQ(info.IsValid, c.Valid) << c.Content;
    EXPECT_EQ(info.ErrorMessage, c.Valid ? std::string() : GetResourceTextFmt(8895, {15, 4})) << c.Content;
  }

  def->ValidateOptions()->SetValidateFloatExponent(true);
  TTG_ValidInfo exponent;
  // With the exponent option on, the number of digits is no longer limited: these 24 pass.
  EXPECT_TRUE(def->ValidateFloat("123456789012345678901234", exponent));

  def->ValidateOptions()->SetValidateFloatExponent(false);
  // A required minimum of decimals also selects another message, which names all four limits.
  def->ValidateOptions()->SetValidateFloatMinDec(1);
  TTG_ValidInfo minimum;
  // The error is appended to the text already there, so a caller can supply a heading.
  minimum.ErrorMessage = "Heading: ";
  EXPECT_FALSE(def->ValidateFloat("12", minimum));
  EXPECT_EQ(minimum.ErrorMessage, "Heading: " + GetResourceTextFmt(1640, {0, 15, 1, 4}));

  auto count = Def("COUNT", "N", 4, 0);
  count->PrepareValidationOptions();
  TTG_ValidInfo any;
  // Without a minimum and maximum any whole number passes, even one longer than the field's 4
  // digits; the length is a matter for CheckValue.
  EXPECT_TRUE(count->ValidateRange("123456", any));
  TTG_ValidInfo fraction;
  EXPECT_FALSE(count->ValidateRange("1.5", fraction));
  EXPECT_EQ(fraction.ErrorMessage, GetResourceText(8897));
  count->ValidateOptions()->SetValidateRangeMin(1);
  count->ValidateOptions()->SetValidateRangeMax(10);
  TTG_ValidInfo outside;
  EXPECT_FALSE(count->ValidateRange("11", outside));
  EXPECT_EQ(outside.ErrorMessage, "This value lies outside the range from 1  to 10.");
  // The upper bound belongs to the range.
  TTG_ValidInfo inside;
  EXPECT_TRUE(count->ValidateRange("10", inside));
}

TEST_F(FieldValidateTest, CheckValueUnderACommaLocale) {
  TLocaleGuard locale(CommaLocale());
  struct Case {
    const char* Type;
    std::uint8_t Len, Dec;
    const char* Value;
    std::string Error;  // empty: accepted
  };
  // With length 10 and 3 decimals, six places remain before the separator: 123456 passes, 1234567
  // does not. Text length is counted in characters and not in bytes, so "Kläge" fits into 5
  // although its umlaut takes two bytes in UTF-8. Dates must exist in the calendar: 2020 is a leap
  // year, so 29 February is accepted and 31 February is not. Memo text has no limit here.
  const std::vector<Case> cases{
      {"N", 10, 3, "123456,123", ""},
      {"N", 10, 3, "1234567,1", "The number is invalid. Please enter a number with max. 10 integers and 3 decimal places!"},
      {"N", 10, 3, "12345678901", GetResourceTextFmt(7773, {10, 3})},
      {"N", 10, 3, "zwölf", GetResourceTextFmt(7773, {10, 3})},
      {"N", 4, 0, "12,5", "Only intergers can be used!"},
      {"N", 4, 0, "12345", "The number entered is too large. 4 digits are allowed!"},
      {"N", 4, 0, "1234", ""},
      {"C", 5, 0, "Kläger", "The string is too large. 5 characters are allowed!"},
      {"C", 5, 0, "Kläge", ""},
      {"D", 10, 0, "31.02.2020", "The date is invalid!"},
      {"D", 10, 0, "29.02.2020", ""},
      {"M", 0, 0, "anything", ""},
  };
  for (const Case& c : cases) {
    auto def = Def("F", c.Type, c.Len, c.Dec);
    std::string error;
    EXPECT_EQ(def->CheckValue(c.Value, error), c.Error.empty()) << c.Type << " " << c.Value;
    EXPECT_EQ(error, c.Error) << c.Type << " " << c.Value;
  }
}

TEST_F(FieldValidateTest, TableStructureAddsReadOnlyLinksAndImmediateChanges) {
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  structure->GetDescription()->SetTab_Desc("G1BORLOG");
  structure->GetDescription()->SetTab_Type(12);
  TGClass_FieldDefs* fields = structure->GetFieldDefs();
  for (const char* name : {"INVIDT", "WLMDEPTH", "wlrx", "WDMETHOD", "OTHER"}) fields->AddField(name, "C", 10, 0);
  structure->PrepareValidationOptions();
  const TGClass_FieldDef* link = fields->FieldDef(0);
  // In a table of type 12 this field is the link, which makes it required and read-only without
  // any setting on the field itself.
  EXPECT_EQ(link->ValidateOptions()->ValidateType(), VLinkV);
  EXPECT_TRUE(link->IsRequired());
  EXPECT_TRUE(link->ValidateOptions()->ValidateFieldIsReadOnly());
  EXPECT_TRUE(fields->FieldDef(1)->ValidateOptions()->ValidateImmediateChangeEvent());
  EXPECT_FALSE(fields->FieldDef(2)->ValidateOptions()->ValidateImmediateChangeEvent());  // prefix with case
  EXPECT_TRUE(fields->FieldDef(3)->ValidateOptions()->ValidateImmediateChangeEvent());
  EXPECT_FALSE(fields->FieldDef(4)->ValidateOptions()->ValidateImmediateChangeEvent());
  EXPECT_FALSE(fields->FieldDef(4)->ValidateOptions()->ValidateFieldIsReadOnly());

  structure->GetDescription()->SetTab_Type(5);
  // Blocks editing for the table as a whole, so OTHER, which could be edited above, becomes
  // read-only with the next preparation.
  structure->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                             TGClass_TableDescription::tob_NoEdit, true);
  fields->AddField("VFCODE", "C", 10, 0);
  // The options are derived anew from the changed table type: INVIDT is no longer a link, and the
  // field added just now gets its options too.
  structure->PrepareValidationOptions();
  EXPECT_TRUE(fields->FieldDef(4)->ValidateOptions()->ValidateFieldIsReadOnly());
  EXPECT_TRUE(fields->FieldDef(5)->ValidateOptions()->ValidateImmediateChangeEvent());
  EXPECT_NE(fields->FieldDef(0)->ValidateOptions()->ValidateType(), VLinkV);
}

TEST_F(FieldValidateTest, OptionsFollowACopyOfTheField) {
  auto def = Def("INVID", "C", 16, 0, "SOIL");
  def->SetDictionaryDropDown(true);
  def->PrepareValidationOptions();
  def->ValidateOptions()->SetValidatePicture("99.99;1;_");
  // The copy comes back as a pointer to the base class; release and cast hand its ownership over
  // to the typed pointer.
  auto copy = std::unique_ptr<TGClass_FieldDef>(static_cast<TGClass_FieldDef*>(def->CreateRootClassCopy().release()));
  ASSERT_NE(copy->ValidateOptions(), nullptr);
  // The mask is the part of the picture before the first semicolon.
  EXPECT_EQ(copy->ValidateOptions()->ValidateMask(), "99.99");
  EXPECT_EQ(copy->ValidateOptions()->GetDictionaryLongString("S"), "Sand");
  // Clears the picture and the dictionary texts that came along with the copy.
  copy->ValidateOptions()->ResetSettings();
  EXPECT_EQ(copy->ValidateOptions()->ValidatePicture(), "");
  EXPECT_TRUE(copy->ValidateOptions()->DictionaryLongItems().empty());
}

}  // namespace
}  // namespace varnik
