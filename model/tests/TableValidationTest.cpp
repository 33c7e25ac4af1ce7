// The static field check: required and empty values, edit masks under two date separators, the
// typed checks, text length, read-only fields, duplicate depths, the owner's event, and the check
// of an import's records into their value states.
#include <gtest/gtest.h>

#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/EditMask.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/TableCatalogues.h"
#include "model/tests/support/TableTestClasses.h"
#include "model/tests/support/TestRecodeDictionaries.h"

namespace varnik {
namespace {

// Only the separator differs from the default settings, so a different result under this locale
// can come from nothing else.
LocaleSettings SlashLocale() {
  LocaleSettings settings;
  settings.DateSeparator = U'/';
  return settings;
}

class TableValidationTest : public ::testing::Test {
 protected:
  TableValidationTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // One text field "F" (length 10) with the given validation type, mask and required flag.
  void Field(TVAL_VType AType, std::string_view APicture = {}, bool ARequired = false) {
    // A new table on every call drops the record and the options of the field before, so a test
    // can call this repeatedly.
    FTable = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDef& field = *FTable->GetFieldDefs()->AddField("F", "C", 10, 0, "Field F");
    field.SetIsRequired(ARequired);
    // Type and mask are set after the preparation, so that they are in force over the options it
    // took from the field definition.
    field.PrepareValidationOptions();
    TGClass_FieldValidate& options = *field.ValidateOptions();
    options.SetValidateType(AType);
    options.SetValidatePicture(APicture);
  }

  // The static check of field 0 over the content.
  TTG_ValidInfo Check(std::string_view AContent, bool ACheckReadOnly = false) {
    // The first check creates the record, and later checks on the same field overwrite its value
    // instead of adding rows.
    TGClass_Record& record = FTable->RecordCount() > 0 ? *FTable->FindRecord(0) : *FTable->AppendRecord();
    record.SetValue(0, AContent);
    TTG_ValidInfo info;
    FTable->GetTableStructure()->PrepareValidationInfo(0, info);
    // Set after the info is prepared, so that the preparation cannot overwrite the choice of the
    // caller.
    info.CheckReadOnlyFields = ACheckReadOnly;
    FTable->Edit_ValidateStaticFieldContent(record, info);
    return info;
  }

  // The editor's check of field 0 over the text as typed; the stored value stays "stored".
  TTG_ValidInfo CheckTyped(std::string_view AContent, std::string* AEditContent = nullptr) {
    TGClass_Record& record = FTable->RecordCount() > 0 ? *FTable->FindRecord(0) : *FTable->AppendRecord();
    // The stored value differs on purpose from the text handed over. A check that read the record
    // instead of the text would report "stored" in its message.
    record.SetValue(0, "stored");
    TTG_ValidInfo info;
    FTable->GetTableStructure()->PrepareValidationInfo(0, info);
    // The text goes in as typed and comes back as the correction for the editor, so a copy is
    // passed that the call may change.
    std::string edit(AContent);
    FTable->Edit_ValidateFieldContent(record, info, edit);
    if (AEditContent != nullptr) *AEditContent = edit;
    return info;
  }

  // Messages begin with a head naming the field and its content, so most tests compare only the
  // closing reason.
  static bool EndsWith(const std::string& AText, const std::string& AEnd) {
    return AText.size() >= AEnd.size() && AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
  }

  std::unique_ptr<TGClass_Table> FTable;
  // The expected texts are English literals, so the English messages must be active for the whole
  // life of each test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(TableValidationTest, RequiredEmptyFieldsFailWithTheMessageHead) {
  Field(VNoV, {}, true);
  const TTG_ValidInfo info = Check("");
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.InvalidEmpty);
  // Here the message is compared in full: label, content, a blank line and the reason. The content
  // line stays in place even when there is nothing to show.
  EXPECT_EQ(info.ErrorMessage, "Data field: Field F\r\nContent: \r\n\r\nAn entry is required here.");
  // The switch applies to the whole program and must be turned on again before the test ends, or
  // required fields would pass in later tests.
  SetRequiredChecksSuspended(true);
  EXPECT_TRUE(Check("").IsValid);
  SetRequiredChecksSuspended(false);
  // Not required and empty: valid for every type, no type check runs.
  for (TVAL_VType type : {VNoV, VPxPV, VRealV, VPxDate, VPxDateTime, VPxTime, VStrLV, VMemoV}) {
    // The mask has four required digits and would refuse a partly filled text. An empty content
    // passes because it is settled before type and mask are looked at.
    Field(type, "00:00;1;_");
    EXPECT_TRUE(Check("").IsValid) << static_cast<int>(type);
  }
}

TEST_F(TableValidationTest, MasksMatchStoredContents) {
  struct Case {
    const char* Mask;
    const char* Content;
    bool Slash;  // the locale's date separator is "/", else "."
    bool Valid;
  };
  // The slash in a mask stands for the date separator of the locale, so the same mask takes
  // "24/12/2020" in one locale and "24.12.2020" in the other. A 9 is an optional digit, a 0 a
  // required one: "000" refuses both two and four digits. A backslash makes the next character a
  // literal, so "\\0-00" wants a leading 0.
  const Case cases[] = {
      {"99/99/0000;1;_", "24/12/2020", true, true},
      {"99/99/0000;1;_", "24.12.2020", true, false},
      {"99/99/0000;1;_", "24.12.2020", false, true},
      {"99/99/0000;1;_", "24/12/2020", false, false},
      {"99/99/0000;1;_", "__.12.2020", false, true},   // optional places may stay blank
      {"99/99/0000;1;_", "24.12.20__", false, false},  // required ones not
      {"000;0;_", "123", true, true},
      {"000;0;_", "12", true, false},
      {"000;0;_", "1234", true, false},
      {"\\0-00", "0-12", true, true},
      {"\\0-00", "1-12", true, false},
      {"LL>99", "ab12", true, true},
      {"LL>99", "äb", true, true},  // trailing optional places may be left out
      {"LL>99", "1b12", true, false},
      {"AAcc", "a1", true, true},
      {"AAcc", "a", true, false},
  };
  for (const Case& c : cases) {
    // The guard comes before the field, so that mask and check both work under the locale of the
    // case.
    TLocaleGuard locale(c.Slash ? SlashLocale() : LocaleSettings{});
    Field(VPxPV, c.Mask);
    const TTG_ValidInfo info = Check(c.Content);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Mask << " " << c.Content;
    if (!c.Valid) {
      // The message quotes the mask as the options return it, so the expected text is built from
      // there and not from the mask of the case.
      const std::string mask = FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->ValidateMask();
      EXPECT_TRUE(EndsWith(info.ErrorMessage, GetResourceTextFmt(kMsgEntryDoesNotComplyFormat, {mask}))) << c.Mask;
    }
  }
}

TEST_F(TableValidationTest, AContentOfOnlyTheEmptyMaskTextCountsAsEmpty) {
  TLocaleGuard locale(SlashLocale());
  // Every place becomes the blank character given as the last part of the mask, and literals stay
  // as they are. "000;0;*" therefore gives "***", and a mask without that part falls back to the
  // underscore.
  EXPECT_EQ(TEditMask("99/99/0000;1;_", SlashLocale()).EmptyText(), "__/__/____");
  EXPECT_EQ(TEditMask("000;0;*", SlashLocale()).EmptyText(), "***");
  EXPECT_EQ(TEditMask("9:9", LocaleSettings{}).EmptyText(), "_:_");
  // Stored or as typed alike.
  for (bool typed : {false, true}) {
    // Lets the same expectations run over both paths, the check of the record and that of the
    // editor.
    const auto check = [this, typed](std::string_view AContent) { return typed ? CheckTyped(AContent) : Check(AContent); };
    Field(VPxPV, "99/99/0000;1;_");
    // The year has four required places, yet the untouched mask passes: it counts as no entry, not
    // as an incomplete one.
    EXPECT_TRUE(check("__/__/____").IsValid) << typed;
    EXPECT_FALSE(check("24.12.2020").IsValid) << typed;
    Field(VPxPV, "99/99/0000;1;_", true);
    const TTG_ValidInfo info = check("__/__/____");
    // The same text now fails as missing, with InvalidEmpty set, and not with the message about
    // the mask.
    EXPECT_FALSE(info.IsValid) << typed;
    EXPECT_TRUE(info.InvalidEmpty) << typed;
    EXPECT_TRUE(EndsWith(info.ErrorMessage, "An entry is required here.")) << typed;
    EXPECT_TRUE(check("24/12/2020").IsValid) << typed;
  }
}

TEST_F(TableValidationTest, TypedChecksOfStoredValuesAndOfTextsAsTyped) {
  // The editor leaves real numbers, dates and the length to its edit control; times it checks.
  struct Case {
    TVAL_VType Type;
    const char* Content;
    bool Valid;
    bool TypedValid;
    std::string Message;
  };
  // Valid and TypedValid part ways for real numbers, dates and length, which only the stored check
  // refuses. Times fail on both paths: they need two digits each for hour and minute, optionally
  // seconds and then milliseconds, and 24:00 lies past the last hour.
  const Case cases[] = {
      {VRealV, "12.5", true, true, ""},
      {VRealV, "abc", false, true, "Identfields must contain numbers."},
      {VPxDate, "24.12.2020", true, true, ""},
      {VPxDate, "abc", false, true, "The date abc is invalid!"},
      {VPxDateTime, "24.12.2020 10:30:00", true, true, ""},
      {VPxDateTime, "24.12.2020 25:30", false, true, "The date 24.12.2020 25:30 is invalid!"},
      {VPxTime, "10:30", true, true, ""},
      {VPxTime, "10:30:15", true, true, ""},
      {VPxTime, "10:30:15:250", true, true, ""},
      {VPxTime, "24:00", false, false, "The time 24:00 is invalid."},
      {VPxTime, "10:3", false, false, "The time 10:3 is invalid."},
      {VPxTime, "10-30", false, false, "The time 10-30 is invalid."},
      {VPxTime, "10:30:5", false, false, "The time 10:30:5 is invalid."},
      {VNoV, "0123456789", true, true, ""},
      {VNoV, "0123456789x", false, true, "The length of the data field exceeds the maximum length of 10 characters."},
      {VNoV, "äöüäöüäöüä", true, true, ""},  // characters, not bytes
  };
  for (const Case& c : cases) {
    Field(c.Type);
    const TTG_ValidInfo info = Check(c.Content);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Content;
    if (!c.Valid) {
      // Only the end is compared, as the head changes with each content.
      EXPECT_TRUE(EndsWith(info.ErrorMessage, c.Message)) << info.ErrorMessage;
    }
    std::string handedBack;
    // The head with the content is expected in the message even when the text is valid. Whether a
    // check passed must therefore be read from IsValid, not from an empty message.
    const TTG_ValidInfo typed = CheckTyped(c.Content, &handedBack);
    EXPECT_EQ(typed.IsValid, c.TypedValid) << "typed " << c.Content;
    if (!c.TypedValid) {
      EXPECT_TRUE(EndsWith(typed.ErrorMessage, c.Message)) << typed.ErrorMessage;
    }
    // The text as typed is checked, not the stored one, and not handed back.
    EXPECT_NE(typed.ErrorMessage.find("Content: " + std::string(c.Content) + "\r\n"), std::string::npos);
    // An empty text handed back means that there is no correction, so the editor keeps what was
    // typed.
    EXPECT_EQ(handedBack, "");
  }
}

TEST_F(TableValidationTest, ReadOnlyFieldsAreCheckedOnlyWhenAsked) {
  Field(VPxDate);
  // With this mark a wrong date in the field passes unless the caller asks for read-only fields,
  // as the second check does.
  FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->SetValidateFieldIsReadOnly(true);
  EXPECT_TRUE(Check("abc").IsValid);
  EXPECT_FALSE(Check("abc", true).IsValid);
}

TEST_F(TableValidationTest, ListEntriesAndTheOwnersEvent) {
  Field(VStrLV);
  // The allowed entries are given directly to the options, so this list check needs no dictionary.
  FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->SetDictionaryLongItems({{"red", nullptr, ""}, {"green", nullptr, ""}});
  EXPECT_TRUE(Check("red").IsValid);
  const TTG_ValidInfo wrong = Check("blue");
  EXPECT_FALSE(wrong.IsValid);
  EXPECT_TRUE(EndsWith(wrong.ErrorMessage, GetInvalidListEntryText(true)));

  Field(VNoV);
  std::int32_t calls = 0;
  // The handler refuses a content that the check itself would accept, which shows that the event
  // has the last word on the result.
  FTable->OnGetExtendedValidationInfo = [&calls](TGClass_Table&, TGClass_Record&, TTG_ValidInfo& AInfo) {
    ++calls;
    AInfo.IsValid = false;
  };
  EXPECT_FALSE(Check("x").IsValid);
  EXPECT_EQ(calls, 1);
  Check("");  // empty: no type check, no event
  EXPECT_EQ(calls, 1);
}

TEST_F(TableValidationTest, DuplicateDepthsInLayerTablesWithoutComponents) {
  for (bool components : {false, true}) {
    FTable = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableDescription& description = *FTable->GetTableStructure()->GetDescription();
    description.SetTab_Type(2);
    // The two runs differ in this option and in the name of the depth field; kind and values are
    // the same.
    description.SetItemOption(TGClass_TableDescription::Tab_OptIdent, TGClass_TableDescription::tob_LayerHasComponents, components);
    FTable->GetFieldDefs()->AddField(components ? "DEPTHTO" : "DEPTH", "N", 10, 2, "Depth");
    // "2.50" and "2.5" differ as texts and are equal as numbers, so the duplicate is found only by
    // comparing the depths as numbers.
    FTable->AppendRecord()->SetValue(0, "2.50");
    TGClass_Record& record = *FTable->AppendRecord();
    record.SetValue(0, "2.5");
    TTG_ValidInfo info;
    FTable->GetTableStructure()->PrepareValidationInfo(0, info);
    FTable->Edit_ValidateStaticFieldContent(record, info);
    // With components several rows may share a depth, so the same pair of values is valid there.
    EXPECT_EQ(info.IsValid, components);
    if (!components) {
      // This message is compared whole: it carries no head with field and content, unlike those of
      // the typed checks.
      EXPECT_EQ(info.ErrorMessage, GetResourceTextFmt(kMsgDepthAlreadyEntered, {"2.5"}));
    }
  }
}

TEST_F(TableValidationTest, ImportDataChecksOnlyImportableRecordsIntoTheirValueStates) {
  FTable = TG_Varnik::CreateRoot<TGClass_Table>();
  FTable->GetFieldDefs()->AddField("SMPDATE", "D", 10, 0, "Date");
  FTable->GetFieldDefs()->AddField("NAME", "C", 5, 0, "Name")->SetIsRequired(true);
  FTable->GetFieldDefs()->AddField("NOTE", "C", 5, 0, "Note");
  // The new and the updated record are importable; the one in the middle is to be ignored. That
  // makes 0 and 2 the records with results below.
  for (TGMesImportRecordState state : {gmirs_NewImport, gmirs_NewIgnore, gmirs_UpdateImport}) {
    TGClass_Record& record = *FTable->AppendRecord();
    // Each record is wrong in three ways: a day that does not exist, the required name left out,
    // and a note of 7 characters where 5 fit.
    record.SetValue(0, "31.02.2020");
    record.SetValue(2, "toolong");
    // The results of the check are stored in this object, so each record gets its own before the
    // check runs.
    auto info = TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>();
    info->SetRecordState(state);
    record.SetRecordClassData(std::move(info));
  }
  TGClass_IDList ignore;
  // The IDs in this list are field indexes: 2 excludes the note, which leaves two findings for
  // each importable record.
  ignore.AddID(2);
  FTable->EDIT_ValidateImportData(&ignore);
  // Looked up anew on each use, because the second check below changes the entries.
  const auto states = [this](std::int32_t ARecord) { return FTable->FindRecord(ARecord)->GMesImportRecordInfo()->ValueInfos(); };
  for (std::int32_t r : {0, 2}) {
    ASSERT_EQ(states(r)->Count(), 2) << r;
    EXPECT_EQ(states(r)->FindValueInfo(0)->ValidState(), gmivs_IsInValid);
    EXPECT_TRUE(EndsWith(states(r)->FindValueInfo(0)->ValidMessage(), "The date 31.02.2020 is invalid!"));
    // A missing required value has a state of its own, apart from a wrong one.
    EXPECT_EQ(states(r)->FindValueInfo(1)->ValidState(), gmivs_IsInValidEmpty);
    EXPECT_EQ(states(r)->FindValueInfo(2), nullptr);
  }
  // The ignored record has the same faulty contents, but no entry is made for it.
  EXPECT_EQ(states(1)->Count(), 0);
  // Without a list no field is excluded, so the note is reported too. The count is then 3 and not
  // 5: the second run replaces the findings of the first instead of adding to them.
  FTable->EDIT_ValidateImportData(nullptr);
  EXPECT_EQ(states(0)->FindValueInfo(2)->ValidState(), gmivs_IsInValid);
  EXPECT_EQ(states(0)->Count(), 3);
}

TEST_F(TableValidationTest, ARecordCheckStopsAtTheFirstFailingListedField) {
  FTable = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *FTable->GetFieldDefs();
  fields.AddField("A", "C", 10, 0, "A");
  fields.AddField("B", "D", 10, 0, "B");
  fields.AddField("C", "C", 10, 0, "C")->SetIsRequired(true);
  fields.AddField("D", "D", 10, 0, "D");
  // Fields B and D get their date check from the field type here; no validation type is set by
  // hand in this test.
  for (std::int32_t i = 0; i < fields.Count(); ++i) fields.FieldDef(i)->PrepareValidationOptions();
  TGClass_Record& record = *FTable->AppendRecord();
  record.SetValue(0, "ok");
  record.SetValue(1, "31.02.2020");
  record.SetValue(3, "also bad");
  // Listed as A, B, C: B fails, C (also invalid) is never looked at.
  TGClass_IDList listed;
  // The list holds field indexes, so 0, 1, 2 stand for A, B and C, and the bad date in D is
  // outside this check.
  listed.AddIDs(std::vector<std::uint32_t>{0, 1, 2});
  TTG_ValidInfo info;
  FTable->EDIT_ValidateStaticRecordContent(record, listed, info);
  EXPECT_FALSE(info.IsValid);
  // InvalidEmpty would be set if the check had gone on to the empty field C, so false shows that
  // it stopped at B.
  EXPECT_FALSE(info.InvalidEmpty);
  EXPECT_EQ(info.InFieldIndex, 1);
  // The info refers to the failing record itself, not to a copy, so a caller can lead the user to
  // record and field.
  EXPECT_EQ(info.InvalidClass, &record);
  EXPECT_TRUE(EndsWith(info.ErrorMessage, "The date 31.02.2020 is invalid!"));
  // In list order, not field order: C before D.
  TGClass_IDList reversed;
  reversed.AddIDs(std::vector<std::uint32_t>{0, 2, 3});
  // The same info is used again without preparing it, so each record check must overwrite the
  // result of the one before.
  FTable->EDIT_ValidateStaticRecordContent(record, reversed, info);
  EXPECT_EQ(info.InFieldIndex, 2);
  EXPECT_TRUE(info.InvalidEmpty);
  TGClass_IDList good;
  good.AddID(0);
  FTable->EDIT_ValidateStaticRecordContent(record, good, info);
  // The earlier failure must not remain: a list with only the valid field A sets the info back to
  // valid.
  EXPECT_TRUE(info.IsValid);
}

// "SOIL" of the codes G (Gravel) and S (Sand). The registration accepts the code "G" where codes
// are typed and the long text "Gravel" where long texts are, marks the word "xx" of every content it is asked to spell, and gives the gravel code the input
// category "A" only.
class TSoilDictionary : public TRecodeDictionary {
 public:
  // Each code is a field definition with the code as its name, which saves a class of its own for
  // codes. G is at index 0 and S at index 1, and other methods rely on this order.
  TSoilDictionary() : TRecodeDictionary("SOIL", false) {
    for (const char* code : {"G", "S"}) {
      auto object = TG_Varnik::CreateRoot<TGClass_FieldDef>();
      object->SetField_Name(code);
      Codes.push_back(std::move(object));
    }
  }
  // Returns the stored object itself, not a copy, since the catalogue later recognises a code by
  // its address. An unknown code gives null.
  const TG_Varnik* SearchCode(std::string_view code, bool) const override {
    for (const auto& object : Codes)
      if (object->Field_Name() == code) return object.get();
    return nullptr;
  }
  std::string CodeText(const TG_Varnik& code) const override {
    // The cast holds only for objects out of Codes, which are the ones this dictionary gives out.
    return static_cast<const TGClass_FieldDef&>(code).Field_Name();
  }
  std::string TranslationInputLong(const TG_Varnik& code) const override {
    return CodeText(code) == "G" ? "Gravel" : "Sand";
  }
  void DefaultLongs(std::vector<std::pair<std::string, const TG_Varnik*>>& list, std::string_view) const override {
    // The list is replaced, not extended, and the text handed in does not narrow it. The pointers
    // stay owned by Codes.
    list = {{"Gravel", Codes[0].get()}, {"Sand", Codes[1].get()}};
  }
  // Held by pointer, so the addresses given out do not move when the vector grows.
  std::vector<std::unique_ptr<TGClass_FieldDef>> Codes;
};

class TSoilCatalogue : public TNoDictionaryCatalogue {
 public:
  // The dictionary stays owned by the catalogue, so the pointer is valid only while this catalogue
  // exists.
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    return descriptor == "SOIL" ? &Soil : nullptr;
  }
  bool CanUseDictionary(std::string_view descriptor) override { return descriptor == "SOIL"; }
  bool ValidateDictionary(TVAL_InpFldType inputType, std::string_view content, TTG_ValidInfo& validInfo) override {
    // Decides which spelling is accepted: "G" for the two input types that take codes, "Gravel"
    // for all others. S and Sand are therefore refused here, although the dictionary knows them.
    const bool codes = inputType == TVQC_Single || inputType == TVQC_Multi;
    if (content == (codes ? "G" : "Gravel")) return true;
    validInfo.ErrorMessage = "Unknown code.";
    return false;
  }
  void ValidateCodeSpell(TVarnikEditSpellChecker& checker, TTG_ValidInfo&) override {
    // Only the first "xx" is marked, at its offset from 0: in "G xx" that is 2.
    const std::size_t at = checker.Content.find("xx");
    if (at != std::string::npos) checker.SpellElements.emplace_back(static_cast<std::int32_t>(at), mispct_Error, "xx");
  }
  bool CodeHasInputCategory(const TG_Varnik& code, std::string_view inputCategory) override {
    // Compares addresses, so the code must be the very object that the dictionary gave out.
    return &code == Soil.Codes[0].get() && inputCategory == "A";
  }
  TSoilDictionary Soil;
};

class TableDictionaryValidationTest : public TableValidationTest {
 protected:
  // Puts back the catalogue that was active before the test and thereby ends the one used here.
  ~TableDictionaryValidationTest() override { RegisterDictionaryCatalogue(std::move(FSaved)); }

  // Field 0 "F" of dictionary "SOIL" with the input type; the options come from the dictionary.
  void DictionaryField(TVAL_InpFldType AInputType, TVAL_VType AType) {
    FTable = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDef& field = *FTable->GetFieldDefs()->AddField("F", "C", 10, 0, "Field F");
    field.SetField_Dic("SOIL");
    field.SetDictionaryInputType(AInputType);
    // The dictionary and its input type are set first, because the preparation reads them; the
    // validation type follows, so that it is not replaced.
    field.PrepareValidationOptions();
    field.ValidateOptions()->SetValidateType(AType);
  }

  std::vector<std::string> Spell(std::string_view AContent, std::string_view AInputCategory = {}) {
    TVarnikEditSpellChecker checker;
    checker.Content = std::string(AContent);
    TTG_ValidInfo info;
    FTable->GetTableStructure()->PrepareValidationInfo(0, info);
    // The restriction is entered after the preparation, which fills the info. Left empty, it
    // limits nothing.
    info.InFieldDictionaryRestriction.InputCategory = std::string(AInputCategory);
    FTable->Edit_SpellFieldContent(checker, info);
    // Turns each mark into one text of position, kind and word, such as "2 error xx", so that
    // whole lists can be compared at once. Every type other than the category warning reads as an
    // error.
    std::vector<std::string> marks;
    for (const TSpellElement& element : checker.SpellElements)
      marks.push_back(std::to_string(element.ErrorPosition) +
                      (element.ErrorType == mispct_InputCategoryWarning ? " warn " : " error ") + element.ErrorString);
    return marks;
  }

  // Registering returns the former catalogue, so this single initialiser both installs the test
  // catalogue before the test body runs and keeps the old one for the destructor.
  std::unique_ptr<IDictionaryCatalogue> FSaved = RegisterDictionaryCatalogue(std::make_unique<TSoilCatalogue>());
};

TEST_F(TableDictionaryValidationTest, TheEditorGetsTheDictionarysCorrectedText) {
  DictionaryField(TVQK_Single, VDictV);
  std::string edit;
  // With this input type the registration refuses "G" itself. The check passes because the
  // dictionary finds the code and offers its long text.
  EXPECT_TRUE(CheckTyped("G", &edit).IsValid);
  EXPECT_EQ(edit, "Gravel");  // the code typed becomes its long text
  EXPECT_TRUE(CheckTyped("Gravel", &edit).IsValid);
  // The long text is accepted as it stands, so the string is emptied again and does not keep the
  // "Gravel" of the call before.
  EXPECT_EQ(edit, "");
  const TTG_ValidInfo unknown = CheckTyped("Q", &edit);
  // "Q" is neither accepted nor found as a code, so the refusal of the registration stands and no
  // correction is offered.
  EXPECT_FALSE(unknown.IsValid);
  EXPECT_TRUE(EndsWith(unknown.ErrorMessage, "Unknown code."));
  EXPECT_EQ(edit, "");
  // A code the registration accepts needs no correction.
  DictionaryField(TVQC_Single, VDictV);
  EXPECT_TRUE(CheckTyped("G", &edit).IsValid);
  EXPECT_EQ(edit, "");
}

TEST_F(TableDictionaryValidationTest, SpellMarksByValidationType) {
  using Marks = std::vector<std::string>;
  // The registration's own marks for the coded types, nothing for the others.
  for (TVAL_InpFldType input : {TVQC_Single, TVQC_Multi}) {
    DictionaryField(input, VDictV);
    EXPECT_EQ(Spell("G xx"), (Marks{"2 error xx"})) << input;
  }
  DictionaryField(TVQK_Single, VDictV);
  // The same content as above: with long texts typed, the registration is not asked to spell, and
  // its "xx" goes unmarked.
  EXPECT_EQ(Spell("G xx"), Marks{});

  // Lists: an unknown entry is an error, a known one without the restriction's category a warning.
  for (TVAL_InpFldType input : {TVKK_NoEditC, TVKK_NoEditK}) {
    DictionaryField(input, VDictComboV);
    // The mark covers the whole entry from position 0, not a word within it.
    EXPECT_EQ(Spell("Clay"), (Marks{"0 error Clay"})) << input;
    EXPECT_EQ(Spell("Gravel"), Marks{});
    EXPECT_EQ(Spell("Gravel", "A"), Marks{});
    // Sand is in the list but lacks category A, so it is only a warning; without a category in the
    // restriction the entry would not be marked.
    EXPECT_EQ(Spell("Sand", "A"), (Marks{"0 warn Sand"}));
  }
  DictionaryField(TVKK_EditK, VDictComboV);
  // This input type lets the user type freely, so an entry missing from the list is no error.
  EXPECT_EQ(Spell("Clay"), Marks{});

  // Numbers: the whole content when the range or the digits refuse it.
  Field(VRangeV);
  FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->SetValidateRangeMin(1);
  FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->SetValidateRangeMax(9);
  EXPECT_EQ(Spell("5"), Marks{});
  // 12 is a proper number but lies above the maximum of 9, and the whole content is marked.
  EXPECT_EQ(Spell("12"), (Marks{"0 error 12"}));
  FTable = TG_Varnik::CreateRoot<TGClass_Table>();
  // No range and no validation type is set here; the limits come from the field definition, which
  // allows two decimals.
  FTable->GetFieldDefs()->AddField("R", "N", 10, 2, "Real")->PrepareValidationOptions();
  EXPECT_EQ(Spell("1.25"), Marks{});
  EXPECT_EQ(Spell("1.2.5"), (Marks{"0 error 1.2.5"}));
  // A number in itself, but with three decimals where the field has two.
  EXPECT_EQ(Spell("1.255"), (Marks{"0 error 1.255"}));

  // Nothing for an empty content, a missing field or a type without marks.
  EXPECT_EQ(Spell(""), Marks{});
  Field(VNoV);
  EXPECT_EQ(Spell("xx"), Marks{});
  FTable = TG_Varnik::CreateRoot<TGClass_Table>();
  // The table has no field 0 at all; the call must cope with that and return no marks.
  EXPECT_EQ(Spell("xx"), Marks{});
}

}  // namespace
}  // namespace varnik
