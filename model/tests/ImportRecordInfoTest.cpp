// Import record and value states: the find-or-append rule, the state texts and cell colours, the
// record operations that read them, and a table whose records carry them through the class stream.
#include "model/tables/ImportRecordInfo.h"

#include <gtest/gtest.h>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

class ImportRecordInfoTest : public ::testing::Test {
 protected:
  ImportRecordInfoTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // Creates a free-standing record info in the given state. The caller owns it and may move it
  // into a record.
  static std::unique_ptr<TGClass_GMesImportRecordInfo> Info(TGMesImportRecordState AState) {
    auto info = TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>();
    info->SetRecordState(AState);
    return info;
  }

  // The tests compare full English message texts, so the message table has to stay in place for
  // the whole of each test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ImportRecordInfoTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_GMesImportRecordInfo", "TGClass_GMesImportRecordValueInfo", "TGClass_GMesImportRecordValueInfos"}, {},
      true);
}

TEST_F(ImportRecordInfoTest, DefaultsAreTheStoredOnes) {
  const auto info = TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>();
  // A new info counts as not linked to a measurement point and therefore as not importable until a
  // state is set.
  EXPECT_EQ(info->RecordState(), gmirs_WithoutMesPointLink);
  EXPECT_FALSE(info->IsImportable());
  // AddValidInfo returns the item it found or created. Only the valid state was given, so the
  // update state still has its default, gmius_New.
  TGClass_GMesImportRecordValueInfo& value = *info->ValueInfos()->AddValidInfo(3, gmivs_IsValid, "");
  EXPECT_EQ(value.UpdateState(), gmius_New);
}

TEST_F(ImportRecordInfoTest, AValueInfoAddedTwiceKeepsOneItemAndOnlyTheStatesSet) {
  auto info = Info(gmirs_NewImport);
  TGClass_GMesImportRecordValueInfos& infos = *info->ValueInfos();
  // Field 4 gets a valid state first, field 2 an update state, then field 4 an update state. The
  // third call finds the existing item, so two items remain and field 4 keeps both its "bad"
  // message and the new gmius_Calculate.
  infos.AddValidInfo(4, gmivs_IsInValid, "bad");
  infos.AddUpdateInfo(2, gmius_Update);
  TGClass_GMesImportRecordValueInfo* again = infos.AddUpdateInfo(4, gmius_Calculate);
  ASSERT_EQ(infos.Count(), 2);
  EXPECT_EQ(again, infos.FindValueInfo(4));
  EXPECT_EQ(infos.ValueInfo(0)->FieldIndex(), 4);  // insertion order
  EXPECT_EQ(again->ValidState(), gmivs_IsInValid);
  EXPECT_EQ(again->ValidMessage(), "bad");
  EXPECT_EQ(again->UpdateState(), gmius_Calculate);
  // The same rule the other way round: adding a valid state to field 2 must leave its gmius_Update
  // alone.
  infos.AddValidInfo(2, gmivs_IsInValidEmpty, "empty");
  EXPECT_EQ(infos.FindValueInfo(2)->UpdateState(), gmius_Update);
  // These ask whether some item in the list has the state. No item was given gmius_NoUpdate, so
  // that one is false.
  EXPECT_TRUE(infos.HasValidState(gmivs_IsInValidEmpty));
  EXPECT_TRUE(infos.HasUpdateState(gmius_Update));
  EXPECT_FALSE(infos.HasUpdateState(gmius_NoUpdate));
  // Looking up an unknown field index gives null; only the Add methods create items.
  EXPECT_EQ(infos.FindValueInfo(9), nullptr);
}

TEST_F(ImportRecordInfoTest, StateTextsExplainWhyARecordIsNotImported) {
  // The option name is inserted into the message, so the expected text is built from the same
  // resource and not spelled out.
  const std::string addOption = GetResourceTextFmt(kMsgOptionNotActiveNotImported, {"Add data records"});
  auto info = Info(gmirs_NewIgnore);
  EXPECT_EQ(info->GetRecordStateText(false, false), addOption);
  // For gmirs_NewIgnore the first argument puts the line about no matching record in front of the
  // option text, separated by CR LF.
  EXPECT_EQ(info->GetRecordStateText(true, false), GetResourceText(kMsgNoMatchingRecordFound) + "\r\n" + addOption);
  info->SetRecordState(gmirs_UpdateIgnore);
  // For gmirs_UpdateIgnore the line about the matching record is there even though the first
  // argument is false.
  EXPECT_EQ(info->GetRecordStateText(false, false),
            GetResourceText(kMsgMatchingRecordFound) +
                "\r\nThe option 'Do not change founded data record' prevents a refresh of the data record.");
  info->SetRecordState(gmirs_WithoutMesPointLink);
  // The second argument chooses the wording: true speaks of an object, false of a measurement
  // point.
  EXPECT_EQ(info->GetRecordStateText(false, true), "This data record could not be linked to an object.");
  EXPECT_EQ(info->GetRecordStateText(false, false), "This data record could not be linked to a measurement point.");
  info->SetRecordState(gmirs_WithoutSampleData);
  // Each need flag that is set adds a line of its own below the message. NeedINVZEND is not set,
  // so nothing is listed for it.
  info->SetNeedINVZBEG(true);
  info->SetNeedINVZNAME(true);
  EXPECT_EQ(info->GetRecordStateText(false, false),
            GetResourceText(kMsgSampleImportFieldsRequired) + "\r\n#INVZBEG\r\n#INVNAME");
  info->SetRecordState(gmirs_NotPlausible);
  info->SetPlausiMessage("pH out of range");
  // The stored plausibility message is returned as it is, with no text added.
  EXPECT_EQ(info->GetRecordStateText(true, true), "pH out of range");
  // The info still holds the plausibility message and the need flags from above. The empty result
  // shows that the record state alone decides which text is used.
  for (TGMesImportRecordState importable : {gmirs_NewImport, gmirs_UpdateImport}) {
    info->SetRecordState(importable);
    EXPECT_EQ(info->GetRecordStateText(true, true), "");
  }
}

TEST_F(ImportRecordInfoTest, CellHintsFollowTheValueStates) {
  auto info = Info(gmirs_UpdateImport);
  // One item is changed step by step through the test, so each expected hint also depends on what
  // was set earlier. The old value "7.1" serves both the replaced and the ignored text.
  TGClass_GMesImportRecordValueInfo& value = *info->ValueInfos()->AddUpdateInfo(1, gmius_Update);
  value.SetOldValue("7.1");
  EXPECT_EQ(value.GetCellHint(), "The existing data field content '7.1' will be replaced.");
  value.SetUpdateState(gmius_NoUpdate);
  EXPECT_EQ(value.GetCellHint(),
            "The new content '7.1' will be ignored, because the option 'Replace data record contents' was not chosen.");
  value.SetUpdateState(gmius_Calculate);
  EXPECT_EQ(value.GetCellHint(), "Calculated");
  // The update state is still gmius_Calculate here, yet the hint changes to "wrong": an invalid
  // state takes precedence over the update state.
  value.SetValidState(gmivs_IsInValid);
  value.SetValidMessage("wrong");
  EXPECT_EQ(value.GetCellHint(), "wrong");
  // The message "wrong" is still stored, but it is no longer shown once the value is valid, and
  // gmius_Keep has no hint of its own.
  value.SetValidState(gmivs_IsValid);
  value.SetUpdateState(gmius_Keep);
  EXPECT_EQ(value.GetCellHint(), "");
}

TEST_F(ImportRecordInfoTest, CellColoursByFieldStates) {
  constexpr std::uint32_t white = RGBColour(255, 255, 255), black = RGBColour(0, 0, 0);
  // HasInfo says whether the field gets a value info at all. When it is false, the Valid and
  // Update entries are only placeholders.
  struct Case {
    const char* Name;
    bool HasInfo;
    TGMesImportValueValidState Valid;
    TGMesImportValueUpdateState Update;
    bool Link;
    std::uint32_t Background, Text;
  };
  // Without a link the text is grey whatever the state. The background differs: a missing value
  // keeps its colour without a link, while an invalid one falls back to white. With a link, a
  // valid value takes its background from the update state, and gmius_Update and gmius_NoUpdate
  // share one colour.
  const Case cases[] = {
      {"no link, no state", false, gmivs_IsValid, gmius_New, false, white, kImportGreyTextColour},
      {"linked, no state", false, gmivs_IsValid, gmius_New, true, RGBColour(166, 194, 107), black},
      {"invalid", true, gmivs_IsInValid, gmius_New, true, RGBColour(192, 80, 77), white},
      {"missing", true, gmivs_IsInValidEmpty, gmius_Update, true, RGBColour(217, 151, 149), white},
      {"missing without link", true, gmivs_IsInValidEmpty, gmius_WithoutParameter, false, RGBColour(217, 151, 149),
       kImportGreyTextColour},
      {"invalid without link", true, gmivs_IsInValid, gmius_WithoutParameter, false, white, kImportGreyTextColour},
      {"kept", true, gmivs_IsValid, gmius_Keep, true, RGBColour(215, 228, 188), black},
      {"updated", true, gmivs_IsValid, gmius_Update, true, RGBColour(178, 161, 199), black},
      {"not updated", true, gmivs_IsValid, gmius_NoUpdate, true, RGBColour(178, 161, 199), black},
      {"calculated", true, gmivs_IsValid, gmius_Calculate, true, RGBColour(149, 179, 215), black},
  };
  for (const Case& c : cases) {
    auto info = Info(gmirs_NewImport);
    // AddValidInfo returns the item, so both states can be set in one statement. Index 5 must be
    // the one passed to GetCellDrawInfo below, or the field would be drawn as having no state.
    if (c.HasInfo) info->ValueInfos()->AddValidInfo(5, c.Valid, "")->SetUpdateState(c.Update);
    std::uint32_t background = 0, text = 0;
    info->GetCellDrawInfo(5, c.Link, background, text);
    EXPECT_EQ(background, c.Background) << c.Name;
    EXPECT_EQ(text, c.Text) << c.Name;
  }
}

TEST_F(ImportRecordInfoTest, RecordOperationsReadTheImportInformation) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("A", "C", 20, 0);
  table->GetFieldDefs()->AddField("B", "C", 20, 0);
  table->GetFieldDefs()->AddField("C", "C", 20, 0);
  TGClass_Record& record = *table->AppendRecord();
  for (std::int32_t i = 0; i < 3; ++i) record.SetValue(i, "v" + std::to_string(i));
  // A record without import information counts as not to be imported.
  EXPECT_FALSE(record.GMesImportStateImport());
  record.ClearInvalidValues();  // without information: nothing
  EXPECT_EQ(record.ValueCount(), 3);

  auto info = Info(gmirs_NewIgnore);
  info->ValueInfos()->AddValidInfo(0, gmivs_IsInValid, "x");
  info->ValueInfos()->AddValidInfo(1, gmivs_IsInValidEmpty, "y");
  info->ValueInfos()->AddUpdateInfo(2, gmius_Update);
  // The record takes over the info and the local pointer is empty from here on, so later changes
  // have to go through record.GMesImportRecordInfo().
  record.SetRecordClassData(std::move(info));
  EXPECT_FALSE(record.GMesImportStateImport());
  // Only the record state changes, from gmirs_NewIgnore to gmirs_UpdateImport, and that is enough
  // to make the record importable; the invalid field values do not prevent it.
  record.GMesImportRecordInfo()->SetRecordState(gmirs_UpdateImport);
  EXPECT_TRUE(record.GMesImportStateImport());
  // Clears only fields marked gmivs_IsInValid: "v0" becomes empty. Field 1 is gmivs_IsInValidEmpty
  // and keeps "v1", and field 2 has just an update state and keeps "v2".
  record.ClearInvalidValues();
  EXPECT_EQ(record.GetValue(0), "");
  EXPECT_EQ(record.GetValue(1), "v1");
  EXPECT_EQ(record.GetValue(2), "v2");
}

TEST_F(ImportRecordInfoTest, ATableWhoseRecordsCarryStatesRoundTrips) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("PH", "C", 20, 0);
  TGClass_Record& record = *table->AppendRecord();
  record.SetValue(0, "7.1");
  auto info = Info(gmirs_NotPlausible);
  info->SetPlausiMessage("too high");
  info->SetNeedINVZEND(true);
  // A negative index names no field of the table, but it must come back as -2 and not as a large
  // unsigned number.
  info->ValueInfos()->AddValidInfo(-2, gmivs_IsInValidEmpty, "missing");  // 16 bits, signed
  info->ValueInfos()->AddUpdateInfo(0, gmius_NoUpdate)->SetOldValue("6.9");
  record.SetRecordClassData(std::move(info));
  // The second record gets no import information, to check that its absence survives as null and
  // does not turn into a default object.
  table->AppendRecord()->SetValue(0, "8");

  // One set of checks serves both stored forms, and the trace puts the form's name into each
  // failure message. A failed ASSERT leaves only the lambda, so the other form is still tested.
  const auto expectStates = [](const TGClass_Table& ALoaded, const char* AForm) {
    SCOPED_TRACE(AForm);
    ASSERT_EQ(ALoaded.RecordCount(), 2);
    EXPECT_EQ(ALoaded.FindRecord(0)->GetValue(0), "7.1");
    const TGClass_GMesImportRecordInfo* back = ALoaded.FindRecord(0)->GMesImportRecordInfo();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->RecordState(), gmirs_NotPlausible);
    EXPECT_EQ(back->PlausiMessage(), "too high");
    EXPECT_TRUE(back->NeedINVZEND());
    EXPECT_FALSE(back->NeedINVZBEG());
    ASSERT_EQ(back->ValueInfos()->Count(), 2);
    const TGClass_GMesImportRecordValueInfo& first = *back->ValueInfos()->ValueInfo(0);
    EXPECT_EQ(first.FieldIndex(), -2);
    EXPECT_EQ(first.ValidState(), gmivs_IsInValidEmpty);
    EXPECT_EQ(first.ValidMessage(), "missing");
    EXPECT_EQ(back->ValueInfos()->ValueInfo(1)->UpdateState(), gmius_NoUpdate);
    EXPECT_EQ(back->ValueInfos()->ValueInfo(1)->OldValue(), "6.9");
    EXPECT_EQ(ALoaded.FindRecord(1)->GMesImportRecordInfo(), nullptr);
  };
  // The reloaded table is a temporary that lives until the call ends, long enough for the lambda
  // to read it by reference.
  expectStates(*StreamRoundTrip(*table), "class stream");
  // The new table is given no field definitions here, so the field and the records that are
  // checked come from the XML string.
  auto fromXml = TG_Varnik::CreateRoot<TGClass_Table>();
  fromXml->LoadFromClassXMLString(table->SaveToClassXMLString());
  expectStates(*fromXml, "class XML");
}

}  // namespace
}  // namespace varnik
