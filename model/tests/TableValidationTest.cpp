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
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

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
    FTable = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDef& field = *FTable->GetFieldDefs()->AddField("F", "C", 10, 0, "Field F");
    field.SetIsRequired(ARequired);
    field.PrepareValidationOptions();
    TGClass_FieldValidate& options = *field.ValidateOptions();
    options.SetValidateType(AType);
    options.SetValidatePicture(APicture);
  }

  // The static check of field 0 over the content.
  TTG_ValidInfo Check(std::string_view AContent, bool ACheckReadOnly = false) {
    TGClass_Record& record = FTable->RecordCount() > 0 ? *FTable->FindRecord(0) : *FTable->AppendRecord();
    record.SetValue(0, AContent);
    TTG_ValidInfo info;
    FTable->GetTableStructure()->PrepareValidationInfo(0, info);
    info.CheckReadOnlyFields = ACheckReadOnly;
    FTable->Edit_ValidateStaticFieldContent(record, info);
    return info;
  }

  static bool EndsWith(const std::string& AText, const std::string& AEnd) {
    return AText.size() >= AEnd.size() && AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
  }

  std::unique_ptr<TGClass_Table> FTable;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(TableValidationTest, RequiredEmptyFieldsFailWithTheMessageHead) {
  Field(VNoV, {}, true);
  const TTG_ValidInfo info = Check("");
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.InvalidEmpty);
  EXPECT_EQ(info.ErrorMessage, "Data field: Field F\r\nContent: \r\n\r\nAn entry is required here.");
  SetRequiredChecksSuspended(true);
  EXPECT_TRUE(Check("").IsValid);
  SetRequiredChecksSuspended(false);
  // Not required and empty: valid for every type, no type check runs.
  for (TVAL_VType type : {VNoV, VPxPV, VRealV, VPxDate, VPxDateTime, VPxTime, VStrLV, VMemoV}) {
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
    TLocaleGuard locale(c.Slash ? SlashLocale() : LocaleSettings{});
    Field(VPxPV, c.Mask);
    const TTG_ValidInfo info = Check(c.Content);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Mask << " " << c.Content;
    if (!c.Valid) {
      const std::string mask = FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->ValidateMask();
      EXPECT_TRUE(EndsWith(info.ErrorMessage, GetResourceTextFmt(kMsgEntryDoesNotComplyFormat, {mask}))) << c.Mask;
    }
  }
}

TEST_F(TableValidationTest, AContentOfOnlyTheEmptyMaskTextCountsAsEmpty) {
  TLocaleGuard locale(SlashLocale());
  EXPECT_EQ(TEditMask("99/99/0000;1;_", SlashLocale()).EmptyText(), "__/__/____");
  EXPECT_EQ(TEditMask("000;0;*", SlashLocale()).EmptyText(), "***");
  EXPECT_EQ(TEditMask("9:9", LocaleSettings{}).EmptyText(), "_:_");
  Field(VPxPV, "99/99/0000;1;_");
  EXPECT_TRUE(Check("__/__/____").IsValid);
  Field(VPxPV, "99/99/0000;1;_", true);
  const TTG_ValidInfo info = Check("__/__/____");
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.InvalidEmpty);
  EXPECT_TRUE(EndsWith(info.ErrorMessage, "An entry is required here."));
}

TEST_F(TableValidationTest, TypedChecksOfStoredValues) {
  struct Case {
    TVAL_VType Type;
    const char* Content;
    bool Valid;
    std::string Message;
  };
  const Case cases[] = {
      {VRealV, "12.5", true, ""},
      {VRealV, "abc", false, "Identfields must contain numbers."},
      {VPxDate, "24.12.2020", true, ""},
      {VPxDate, "abc", false, "The date abc is invalid!"},
      {VPxDateTime, "24.12.2020 10:30:00", true, ""},
      {VPxDateTime, "24.12.2020 25:30", false, "The date 24.12.2020 25:30 is invalid!"},
      {VPxTime, "10:30", true, ""},
      {VPxTime, "10:30:15", true, ""},
      {VPxTime, "10:30:15:250", true, ""},
      {VPxTime, "24:00", false, "The time 24:00 is invalid."},
      {VPxTime, "10:3", false, "The time 10:3 is invalid."},
      {VPxTime, "10-30", false, "The time 10-30 is invalid."},
      {VPxTime, "10:30:5", false, "The time 10:30:5 is invalid."},
      {VNoV, "0123456789", true, ""},
      {VNoV, "0123456789x", false, "The length of the data field exceeds the maximum length of 10 characters."},
      {VNoV, "äöüäöüäöüä", true, ""},  // characters, not bytes
  };
  for (const Case& c : cases) {
    Field(c.Type);
    const TTG_ValidInfo info = Check(c.Content);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Content;
    if (!c.Valid) {
      EXPECT_TRUE(EndsWith(info.ErrorMessage, c.Message)) << info.ErrorMessage;
    }
  }
}

TEST_F(TableValidationTest, ReadOnlyFieldsAreCheckedOnlyWhenAsked) {
  Field(VPxDate);
  FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->SetValidateFieldIsReadOnly(true);
  EXPECT_TRUE(Check("abc").IsValid);
  EXPECT_FALSE(Check("abc", true).IsValid);
}

TEST_F(TableValidationTest, ListEntriesAndTheOwnersEvent) {
  Field(VStrLV);
  FTable->GetFieldDefs()->FieldDef(0)->ValidateOptions()->SetDictionaryLongItems({{"red", nullptr, ""}, {"green", nullptr, ""}});
  EXPECT_TRUE(Check("red").IsValid);
  const TTG_ValidInfo wrong = Check("blue");
  EXPECT_FALSE(wrong.IsValid);
  EXPECT_TRUE(EndsWith(wrong.ErrorMessage, GetInvalidListEntryText(true)));

  Field(VNoV);
  std::int32_t calls = 0;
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
    description.SetItemOption(TGClass_TableDescription::Tab_OptIdent, TGClass_TableDescription::tob_LayerHasComponents, components);
    FTable->GetFieldDefs()->AddField(components ? "DEPTHTO" : "DEPTH", "N", 10, 2, "Depth");
    FTable->AppendRecord()->SetValue(0, "2.50");
    TGClass_Record& record = *FTable->AppendRecord();
    record.SetValue(0, "2.5");
    TTG_ValidInfo info;
    FTable->GetTableStructure()->PrepareValidationInfo(0, info);
    FTable->Edit_ValidateStaticFieldContent(record, info);
    EXPECT_EQ(info.IsValid, components);
    if (!components) {
      EXPECT_EQ(info.ErrorMessage, GetResourceTextFmt(kMsgDepthAlreadyEntered, {"2.5"}));
    }
  }
}

TEST_F(TableValidationTest, ImportDataChecksOnlyImportableRecordsIntoTheirValueStates) {
  FTable = TG_Varnik::CreateRoot<TGClass_Table>();
  FTable->GetFieldDefs()->AddField("SMPDATE", "D", 10, 0, "Date");
  FTable->GetFieldDefs()->AddField("NAME", "C", 5, 0, "Name")->SetIsRequired(true);
  FTable->GetFieldDefs()->AddField("NOTE", "C", 5, 0, "Note");
  for (TGMesImportRecordState state : {gmirs_NewImport, gmirs_NewIgnore, gmirs_UpdateImport}) {
    TGClass_Record& record = *FTable->AppendRecord();
    record.SetValue(0, "31.02.2020");
    record.SetValue(2, "toolong");
    auto info = TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>();
    info->SetRecordState(state);
    record.SetRecordClassData(std::move(info));
  }
  TGClass_IDList ignore;
  ignore.AddID(2);
  FTable->EDIT_ValidateImportData(&ignore);
  const auto states = [this](std::int32_t ARecord) { return FTable->FindRecord(ARecord)->GMesImportRecordInfo()->ValueInfos(); };
  for (std::int32_t r : {0, 2}) {
    ASSERT_EQ(states(r)->Count(), 2) << r;
    EXPECT_EQ(states(r)->FindValueInfo(0)->ValidState(), gmivs_IsInValid);
    EXPECT_TRUE(EndsWith(states(r)->FindValueInfo(0)->ValidMessage(), "The date 31.02.2020 is invalid!"));
    EXPECT_EQ(states(r)->FindValueInfo(1)->ValidState(), gmivs_IsInValidEmpty);
    EXPECT_EQ(states(r)->FindValueInfo(2), nullptr);
  }
  EXPECT_EQ(states(1)->Count(), 0);
  FTable->EDIT_ValidateImportData(nullptr);
  EXPECT_EQ(states(0)->FindValueInfo(2)->ValidState(), gmivs_IsInValid);
  EXPECT_EQ(states(0)->Count(), 3);
}

}  // namespace
}  // namespace varnik
