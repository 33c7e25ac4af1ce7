// Record operations: matching an imported record, identifying texts and display names by table
// kind, joined edit fields, the measured-value extension and the measurement operations.
#include "model/tables/Record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ActingUser.h"
#include "sql/CommandLog.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestRecordTable.h"

namespace varnik {
namespace {

// The English message table is part of the fixture because many expected texts ("Depth to",
// "n.d.", "replaced") come from messages.
class RecordOperationsTest : public ::testing::Test {
 protected:
  RecordOperationsTest() { RegisterCoreClassesOnce(&ProvideRecordTestClasses); }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(RecordOperationsTest, DisplayNamesAndIdentifyingTextsByTableKind) {
  TTestRecordTable head(1, {{"SHORTNAME", "C"}, {"LONGNAME", "C"}, {"XCOORD", "C"}, {"YCOORD", "C"}});
  TGClass_Record* well = head.Row();
  for (auto [field, value] : std::vector<std::pair<int, const char*>>{
           {0, "B1"}, {1, "Well 1"}, {2, "3500000"}, {3, "5800000"}})
    well->SetValue(field, value);
  EXPECT_EQ(well->GetUserClassName(), "B1 - Well 1 (x:3500000 | y:5800000)");
  std::string id;
  // The identifying text joins SHORTNAME and LONGNAME without a separator. The coordinates appear
  // in the display name but do not take part in the comparison.
  EXPECT_TRUE(well->CollectionCompareItemID(id));
  EXPECT_EQ(id, "B1Well 1");

  struct Case {
    std::int32_t Kind;
    std::vector<std::string> Values;
    std::string Expected;
  };
  // Values beyond those a kind uses are ignored: kind 4 shows "1 - 2" and drops "0.5". Kind 18
  // counts from zero, so "0" becomes "1. borehole log", and a value that is no number falls back
  // to the bare name.
  const std::vector<Case> cases{
      {1, {"B1", "Well 1"}, "B1"},
      {2, {"12.5"}, "Depth to 12.5"},
      {19, {"3"}, "Depth to 3"},
      {4, {"1", "2", "0.5"}, "1 - 2"},
      {15, {"1"}, ""},
      {11, {"2", "7.5"}, "2 : 7.5"},
      {18, {"0"}, "1. borehole log"},
      {18, {"x"}, "Borehole log"},
      {10, {"Sonde"}, "Sonde"},
      {3, {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGClass_Record::GenerateDisplayName(c.Kind, c.Values), c.Expected) << c.Kind;

  // A kind without compare defaults: no identifying text, no display name without class data.
  TTestRecordTable other(12, {{"SHORTNAME", "C"}});
  TGClass_Record* plain = other.Row();
  plain->SetValue(0, "B2");
  // The call still returns true, and `id`, which held "B1Well 1" until now, is overwritten with an
  // empty text. A caller has to test the text and not the result alone.
  EXPECT_TRUE(plain->CollectionCompareItemID(id));
  EXPECT_EQ(id, "");
  EXPECT_EQ(plain->GetUserClassName(), "");
}

TEST_F(RecordOperationsTest, RecordMatchByFieldType) {
  auto own = TG_Varnik::CreateRoot<TGClass_Record>();
  auto imported = TG_Varnik::CreateRoot<TGClass_Record>();
  struct Case {
    TVarnikFieldType Type;
    const char* Own;
    const char* Imported;
    bool CaseSensitive;
    bool Matches;
  };
  // The type decides what counts as equal. "1.0" and "1" match as doubles but not as integers, an
  // empty double differs from "0", and blobs match whatever they contain, as "a" and "b" show.
  const std::vector<Case> cases{
      {varnft_Double, "1.0", "1", false, true},     {varnft_Int, "1.0", "1", false, false},
      {varnft_Date, "", "", false, true},           {varnft_Date, "", "01.02.2020", false, false},
      {varnft_Date, "01.02.2020", "01.02.2020", false, true},
      {varnft_Text, "Ton", "TON", false, true},     {varnft_Text, "Ton", "TON", true, false},
      {varnft_TimeStamp, "01.02.2020 10:00:00:000", "01.02.2020 10:00:00:000", false, true},
      {varnft_Double, "", "0", false, false},       {varnft_Blob, "a", "b", false, true},
  };
  for (const Case& c : cases) {
    own->SetValue(3, c.Own);
    imported->SetValue(5, c.Imported);
    // The item names the imported field first and the own field second: 5 on the imported record
    // is compared with 3 on this one.
    const TRecordMatchItems items{{5, 3, c.Type, c.CaseSensitive}};
    EXPECT_EQ(own->RecordMatch(*imported, items), c.Matches) << c.Own << " / " << c.Imported;
  }
  // With no items there is no condition to fail. The records still hold "a" and "b" from the last
  // case and match all the same, so a caller with an empty list would accept any record.
  EXPECT_TRUE(own->RecordMatch(*imported, {}));
}

TEST_F(RecordOperationsTest, JoinedFieldsSplitByFieldLength) {
  TTestRecordTable table(3, {{"TEXT1", "C"}, {"TEXT2", "C"}});
  // Lengths of 4 force the split: "abcdef" fills TEXT1 with "abcd" and leaves "ef" for TEXT2.
  table.Structure->GetFieldDefs()->FieldDef(0)->SetField_Len(4);
  table.Structure->GetFieldDefs()->FieldDef(1)->SetField_Len(4);
  TGClass_Record* record = table.Row();
  TGClass_IDList updated;
  EXPECT_TRUE(record->SetValueJoinedByFieldNameFromControl("TEXT1", "abcdef", updated));
  EXPECT_EQ(record->GetValue(0), "abcd");
  EXPECT_EQ(record->GetValue(1), "ef");
  EXPECT_EQ(record->RecordState(), trst_update);
  // Both parts changed, so both fields are reported, though the caller named just the first.
  EXPECT_EQ(updated.Count(), 2);
  // The same text again changes nothing, and the result says so. The return value means "changed",
  // not "succeeded".
  EXPECT_FALSE(record->SetValueJoinedByFieldNameFromControl("TEXT1", "abcdef", updated));
  EXPECT_EQ(record->GetValueJoinedByFieldNameToControl("TEXT1"), "abcdef");
  // Joining begins at the named field and runs forward, so starting at TEXT2 leaves out "abcd".
  EXPECT_EQ(record->GetValueJoinedByFieldNameToControl("TEXT2"), "ef");
  EXPECT_EQ(record->GetValueJoinedByFieldNameToControl(""), "");
}

TEST_F(RecordOperationsTest, ValueExtensionIsAnIndexValueList) {
  TMEMClass_MesValueExtension extension;
  extension.SetMesComment("");  // a new index keeps its empty entry
  extension.SetMesChar("<");
  // Entries are "index=value" in the order in which they were first set: 7 is the comment and 2
  // the character.
  EXPECT_EQ(extension.Entries(), (std::vector<std::string>{"7=", "2=<"}));
  EXPECT_TRUE(extension.HasBelowChar());
  extension.SetMesChar(">");
  EXPECT_FALSE(extension.HasBelowChar());
  extension.SetMesComment("");  // an empty value removes an existing entry
  // Setting an empty text acts differently by state: on a new index it leaves "7=", on an existing
  // one it deletes the entry. Replacing "<" by ">" keeps its place.
  EXPECT_EQ(extension.Entries(), (std::vector<std::string>{"2=>"}));

  double stamp = 0;
  ASSERT_TRUE(TryEncodeDateTime({2024, 3, 5, 14, 7, 9, 45}, stamp));
  extension.SetEditDate(stamp);
  // The date is kept as text down to the millisecond, padded to three digits, so 45 becomes "045".
  EXPECT_EQ(extension.GetExtensionValue(mvext_EditDate), "05.03.2024 14:07:09:045");
  EXPECT_DOUBLE_EQ(extension.EditDate(), stamp);
  extension.SetMesCond(" 3 ");
  // Blanks around the number are tolerated, and an index without an entry reads as 0, both for
  // integers and for dates.
  EXPECT_EQ(extension.GetExtensionValueInt(mvext_MesCond), 3);
  EXPECT_EQ(extension.GetExtensionValueInt(mvext_CreateUser), 0);
  EXPECT_EQ(extension.GetExtensionValueDateTime(mvext_CreateDate), 0);
}

TEST_F(RecordOperationsTest, EditInfoStampsTheRequestLoginOrTheProcessUser) {
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  record->SetValue(6, "1.5");
  record->SetValue(7, "2.5");
  const double before = LocalNowDateTime();
  record->MES_ValueSetEditInfo(6);
  {
    // The block limits the request user to field 7. Field 6 was stamped outside such a scope and
    // therefore carries the user of the process.
    TActingUserScope request;
    SetRequestUser("lab.user");
    record->MES_ValueSetEditInfo(7);
  }
  record->MES_ValueSetEditInfo(9);  // no entry: nothing
  // Stamping a field without a value creates neither a value nor an extension, so readers must
  // expect null here.
  EXPECT_EQ(record->GetValueExtRead(9), nullptr);
  EXPECT_EQ(record->GetValueExtRead(6)->EditUser(), GetWindowsUserName());
  EXPECT_EQ(record->GetValueExtRead(7)->EditUser(), "lab.user");
  EXPECT_EQ(record->MES_ValueCondition(7), 2);
  // Dates count in days, so 1.0 / 86400 is one second. The margin is needed because the stamp
  // passes through text with millisecond precision and may come back slightly below `before`.
  EXPECT_GE(record->GetValueExtRead(7)->EditDate(), before - 1.0 / 86400);
  // The editor "lab.user" does not make the value lab-created; the answer follows the create user
  // set in the next step.
  EXPECT_FALSE(record->MES_IsLabCreated(7));
  record->GetValueExtWrite(7)->SetCreateUser("lab");
  EXPECT_TRUE(record->MES_IsLabCreated(7));
}

TEST_F(RecordOperationsTest, ConditionsSymbolsAndMasterKey) {
  TTestRecordTable table(17, {{"INVID", "C"}, {"INVTYPE", "C"}, {"PARSMPID", "C"}, {"P01:A", "N"}, {"P02:B", "N"}});
  TGClass_Record* record = table.Row();
  record->SetValue(0, "ABCDEFGHIJKLMNOP");
  record->MES_SetINVTYPEFromID();
  // The type is cut from the ID at a fixed place: characters 11 to 13 of "ABCDEFGHIJKLMNOP" are
  // "KLM".
  EXPECT_EQ(record->GetValue(1), "KLM");
  record->SetValue(2, "S-7");
  EXPECT_EQ(record->MES_GetMasterRecordKey(), "S-7");
  record->SetValue(3, "-77");
  record->SetValue(4, "-99");
  EXPECT_TRUE(record->MES_IsFieldSymbol(4));
  EXPECT_FALSE(record->MES_IsFieldSymbol(3));
  EXPECT_EQ(record->MES_GetSymbolString(4), "n.d.");
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(-88.4), "n.t.");
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(0.5), "n.a.");  // halves to even
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(12.0), "");

  EXPECT_EQ(record->MES_LowestValueCondition(), 1);
  TGClass_IDList fields;
  for (std::uint32_t field : {3u, 4u, 8u}) fields.AddNotExistingID(field);
  EXPECT_TRUE(record->MES_SetValueCondition(fields, 3, 3));
  // Field 3 holds -77, which is shown as "X" when interpreted. Condition 3 passes it by and
  // reaches field 4.
  EXPECT_EQ(record->MES_ValueCondition(3), 0);  // an "X" value keeps its state
  EXPECT_EQ(record->MES_ValueCondition(4), 3);
  EXPECT_FALSE(record->MES_SetValueCondition(fields, 3, 3));
  // Condition 5 does reach the "X" value, taking field 3 from 0 to 5. The call before it returned
  // false because nothing was left to change.
  EXPECT_TRUE(record->MES_SetValueCondition(fields, 3, 5));
  EXPECT_EQ(record->MES_ValueCondition(3), 5);
  EXPECT_EQ(record->MES_LowestValueCondition(), 5);
  EXPECT_TRUE(record->MES_HasData(4));
  EXPECT_FALSE(record->MES_HasData(5));
}

TEST_F(RecordOperationsTest, InterpretationForOutputAndAfterLoading) {
  TTestRecordTable table(17, {{"SMPID", "C"}, {"P01:A", "N"}});
  const TGClass_FieldDefs& defs = *table.Structure->GetFieldDefs();
  struct Case {
    const char* Stored;
    TSVO_InterpretationTypes What;
    const char* Expected;
  };
  const TSVO_InterpretationTypes interpret{tsvo_DoInterpret};
  // A negative number stands for "below this limit": -0.5 becomes "<0.5", stays as it is with
  // tsvo_KeepNWG, and loses its sign with tsvo_NWGToNull. The codes -99, -77 and -66 get texts of
  // their own, and without tsvo_DoInterpret nothing is touched.
  const std::vector<Case> cases{
      {"-0.5", interpret, "<0.5"},
      {"-0.5", TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_KeepNWG}, "-0.5"},
      {"-0.5", TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_NWGToNull}, "0.5"},
      {"-99", interpret, "n.d."},
      {"-99", TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_Make8899ToNull}, "0"},
      {"-77", interpret, "X"},
      {"-66", interpret, ""},
      {"-0.5", TSVO_InterpretationTypes{}, "-0.5"},
      {"2.5", interpret, "2.5"},
  };
  for (const Case& c : cases) {
    // The interpretation overwrites the value in place, so every case needs a new row.
    TGClass_Record* record = table.Row();
    record->SetValue(0, "-0.5");  // not a measured parameter: untouched
    record->SetValue(1, c.Stored);
    record->MakeInterpretation(defs, c.What);
    EXPECT_EQ(record->GetValue(1), c.Expected) << c.Stored;
    EXPECT_EQ(record->GetValue(0), "-0.5");
  }
  TGClass_Record* greater = table.Row();
  greater->SetValue(1, "100");
  greater->GetValueExtWrite(1)->SetMesChar(">");
  greater->MakeInterpretation(defs, interpret);
  // Here the sign comes from the extension and not from the number, which is positive.
  EXPECT_EQ(greater->GetValue(1), ">100");

  TGClass_Record* loaded = table.Row();
  loaded->SetValue(1, "0.5");
  loaded->GetValueExtWrite(1)->SetMesChar("<");
  loaded->MakeMesLoadInterpretation(defs);
  // Loading goes the other way: the "<" of the extension turns 0.5 into the stored form -0.5. The
  // second call must not flip the sign again, so repeating it is harmless.
  EXPECT_EQ(loaded->GetValue(1), "-0.5");
  loaded->MakeMesLoadInterpretation(defs);
  EXPECT_EQ(loaded->GetValue(1), "-0.5");
}

TEST_F(RecordOperationsTest, ChangeProtocolWritesInsertedAndReplacedValues) {
  TTestRecordTable table(17, {{"SMPID", "C"}, {"P01:A", "N"}, {"P02:B", "N"}});
  TGClass_Record* original = table.Row();
  original->SetValue(1, "5");
  // Field 2 has the same value in both records and serves as the unchanged case.
  original->SetValue(2, "7");
  TGClass_Record* changed = table.Row();
  changed->SetValue(1, "6");
  changed->SetValue(2, "7");
  changed->SetValue(0, "S1");  // new beside the original: protocolled as inserted
  changed->GetValueExtWrite(1)->SetMesComment("earlier");
  changed->MES_ChangeProtocol(original, "U");
  const std::string comment = changed->GetValueExtRead(1)->MesComment();
  // The new line is appended below the existing comment and gives the old value before the new
  // one. What follows "U/" is left open, so just the beginning and the closing bracket are
  // compared.
  ASSERT_TRUE(comment.starts_with("earlier\r\n5 by 6 replaced (U/")) << comment;
  EXPECT_TRUE(comment.ends_with(")"));
  // An unchanged value does not even get an empty extension.
  EXPECT_EQ(changed->GetValueExtRead(2), nullptr);  // unchanged: no comment
  EXPECT_TRUE(changed->GetValueExtRead(0)->MesComment().starts_with("S1 inserted (U/"));

  TGClass_Record* fresh = table.Row();
  fresh->SetValue(1, "3");
  // Without an original there is nothing to compare with, so the value is recorded as inserted.
  fresh->MES_ChangeProtocol(nullptr, "U");
  EXPECT_TRUE(fresh->GetValueExtRead(1)->MesComment().starts_with("3 inserted (U/"));
}

}  // namespace
}  // namespace varnik
