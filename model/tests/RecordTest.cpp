// Tests of records: the value list invariants, the stored value texts of the typed setters and
// getters, list maintenance, field look-up through the owning table, copying and streaming.
#include "model/tables/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/model/ValueCollections.h"
#include "core/text/DateText.h"
#include "core/tests/support/TestSupport.h"
#include "sql/CommandSets.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestRecordTable.h"

namespace varnik {
namespace {

// Google Test builds a new fixture for each test, so each starts with a fresh record that no table
// owns. The member is initialised before the constructor body runs, so creating it by type can't
// lean on the registration done there.
class RecordTest : public ::testing::Test {
 protected:
  RecordTest() { RegisterCoreClassesOnce(&ProvideRecordTestClasses); }
  std::unique_ptr<TGClass_Record> record = TG_Varnik::CreateRoot<TGClass_Record>();
};

// Through SetValue the list holds entries for filled fields only: a present field gets its text
// replaced, an absent one is appended, and an empty text removes the entry. Three calls for two
// fields therefore count 2, and emptying field 2 leaves 1.
TEST_F(RecordTest, SetValueKeepsOneNonEmptyEntryPerField) {
  record->SetValue(2, "Müller");
  record->SetValue(5, "x");
  record->SetValue(2, "Mörike");
  EXPECT_EQ(record->ValueCount(), 2);
  EXPECT_EQ(record->GetValue(2), "Mörike");
  // The length is in characters: "Mörike" has 6, although its UTF-8 form takes 7 bytes.
  EXPECT_EQ(record->GetValueLen(2), 6);

  record->SetValue(2, "");
  EXPECT_EQ(record->ValueCount(), 1);
  EXPECT_TRUE(record->GetValueEmpty(2));
  record->SetValue(7, "");  // empty field: nothing
  record->SetValue(-1, "ignored");
  EXPECT_EQ(record->ValueCount(), 1);
  EXPECT_EQ(record->GetValue(-1), "");

  // The unchecked append keeps duplicates; reading returns the first.
  record->AddRecordValue(5, "second");
  EXPECT_EQ(record->GetValue(5), "x");
  // AddRecordValue stores even an empty text, which takes the count from 2 to 3, while AddValue
  // drops one. After an unchecked append the count no longer tells how many fields are filled.
  record->AddRecordValue(9, "");
  EXPECT_EQ(record->ValueCount(), 3);
  record->AddValue(10, "");
  EXPECT_EQ(record->ValueCount(), 3);
}

TEST_F(RecordTest, TypedSettersWriteTheStoredTexts) {
  struct Case {
    const char* what;
    std::function<void(TGClass_Record&)> set;
    const char* expected;
  };
  // Without a decimals argument a real gets at most 12 significant digits, no exponent and no
  // trailing zeros: 0.1 + 0.2 is 0.30000000000000004 as a double and is stored as 0.3. With
  // decimals the zeros stay, as in 2.50, yet 1e17 with one decimal comes out without any.
  const std::vector<Case> cases = {
      {"general real", [](TGClass_Record& r) { r.SetValueReal(0, 0.1 + 0.2); }, "0.3"},
      {"small real", [](TGClass_Record& r) { r.SetValueReal(0, 0.0000001); }, "0.0000001"},
      {"large real", [](TGClass_Record& r) { r.SetValueReal(0, 1e15); }, "1000000000000000"},
      {"12 digits", [](TGClass_Record& r) { r.SetValueReal(0, 1.0 / 3.0); }, "0.333333333333"},
      {"fixed", [](TGClass_Record& r) { r.SetValueReal(0, 2.5, 2); }, "2.50"},
      {"fixed comma", [](TGClass_Record& r) { r.SetValueReal(0, 2.5, 2, U','); }, "2,50"},
      {"fixed large", [](TGClass_Record& r) { r.SetValueReal(0, 1e17, 1); }, "100000000000000000"},
      {"integer", [](TGClass_Record& r) { r.SetValueInt(0, -7); }, "-7"},
      {"date", [](TGClass_Record& r) { r.SetValueDate(0, TestDateTime(2020, 2, 1, 13, 45)); },
       "01.02.2020"},
      {"time", [](TGClass_Record& r) { r.SetValueTime(0, TestDateTime(2020, 2, 1, 7, 5)); }, "07:05"},
      {"time stamp", [](TGClass_Record& r) { r.SetValueTimeStamp(0, TestDateTime(2020, 2, 1, 13, 45)); },
       "01.02.2020 13:45:00:000"},
  };
  for (const Case& c : cases) {
    auto r = TG_Varnik::CreateRoot<TGClass_Record>();
    c.set(*r);
    EXPECT_EQ(r->GetValue(0), c.expected) << c.what;
  }
}

TEST_F(RecordTest, EmptyTextsFromTypedSettersRemoveButAddVariantsAppend) {
  record->SetValue(1, "x");
  record->SetValue(2, "y");
  record->SetValue(3, "z");
  // A zero date and a NaN time stamp or real turn into an empty text, and setting an empty text
  // removes the entry, so the three filled fields go one by one.
  record->SetValueDate(1, 0);
  record->SetValueTimeStamp(2, std::nan(""));
  record->SetValueRealOrNAN(3, std::nan(""), 2);
  EXPECT_TRUE(record->IsEmpty());
  // Code that knows only the record interface sees the same.
  EXPECT_TRUE(static_cast<const IVarnikRecord&>(*record).RecordIsEmpty_Intf());

  // The appending variant keeps its entry although the text is empty. IsEmpty looks at entries and
  // not at texts, so the record counts as filled while field 4 reads like a missing one.
  record->AddRecordValueDateTime(4, 0);
  EXPECT_FALSE(record->IsEmpty());
  EXPECT_FALSE(static_cast<const IVarnikRecord&>(*record).RecordIsEmpty_Intf());
  EXPECT_EQ(record->GetValue(4), "");
}

TEST_F(RecordTest, GettersGiveTheNeutralValueForBadTexts) {
  record->SetValue(0, "1,5");
  EXPECT_DOUBLE_EQ(record->GetValueReal(0), 1.5);
  for (const char* bad : {"abc", "1.5x"}) {
    record->SetValue(0, bad);
    bool ok = true;
    EXPECT_TRUE(std::isnan(record->GetValueReal(0))) << bad;
    EXPECT_TRUE(std::isnan(record->GetValueReal(0, ok)));
    EXPECT_FALSE(ok);
    EXPECT_EQ(record->GetValueRealZero(0), 0);
  }
  EXPECT_TRUE(std::isnan(record->GetValueReal(9)));

  // Blanks around an integer are skipped, but a real isn't cut to one: "4.2" gives 0 and not 4. A
  // caller can't tell this 0 from a stored one.
  record->SetValue(0, " 42 ");
  EXPECT_EQ(record->GetValueInt(0), 42);
  record->SetValue(0, "4.2");
  EXPECT_EQ(record->GetValueInt(0), 0);

  // An unreadable stored date or time stamp gives 0, never an error.
  record->SetValue(0, "31.02.2020");
  EXPECT_EQ(record->GetValueDate(0), 0);
  EXPECT_EQ(record->GetValueTimeStamp(0), 0);
  EXPECT_EQ(record->GetValueTimeStamp(0, 1), 0);
  record->SetValue(0, "99:99");
  EXPECT_EQ(record->GetValueTime(0), 0);
}

TEST_F(RecordTest, RealRounding) {
  record->SetValue(0, "2.345");
  // Here the second argument counts decimals, and halves go away from zero, so -2.5 becomes -3
  // below.
  EXPECT_DOUBLE_EQ(record->GetValueReal(0, 2), 2.35);
  record->SetValue(0, "-2.5");
  EXPECT_DOUBLE_EQ(record->GetValueReal(0, 0), -3);
  record->SetValue(0, "123456.789");
  bool ok = false;
  // With a success flag behind it the second argument counts significant digits instead: 4 digits
  // of 123456.789 give 123500. Adding or dropping the flag thus changes the number.
  EXPECT_DOUBLE_EQ(record->GetValueReal(0, 4, ok), 123500);
  EXPECT_TRUE(ok);
  record->SetValue(0, "x");
  EXPECT_TRUE(std::isnan(record->GetValueReal(0, 4, ok)));
  EXPECT_FALSE(ok);
}

TEST_F(RecordTest, TimeStamps) {
  record->SetValue(0, "01.02.2020");
  EXPECT_DOUBLE_EQ(record->GetValueTimeStamp(0), TestDateTime(2020, 2, 1));
  record->SetValue(0, "01.02.2020 13:45");
  EXPECT_DOUBLE_EQ(record->GetValueTimeStamp(0), TestDateTime(2020, 2, 1, 13, 45));

  record->SetValue(0, "01.02.2020");
  record->SetValue(1, "07:30");
  EXPECT_NEAR(record->GetValueTimeStamp(0, 1), TestDateTime(2020, 2, 1, 7, 30), 1e-9);
  record->SetValue(1, "7:30");  // "7:" is no hour
  // An unreadable time falls back to midnight of the date, just like the index -1 for no time
  // field.
  EXPECT_DOUBLE_EQ(record->GetValueTimeStamp(0, 1), TestDateTime(2020, 2, 1));
  EXPECT_DOUBLE_EQ(record->GetValueTimeStamp(0, -1), TestDateTime(2020, 2, 1));

  record->SetValueTimeStamp(2, 3, TestDateTime(2021, 3, 4, 9, 15));
  EXPECT_EQ(record->GetValue(2), "04.03.2021");
  EXPECT_EQ(record->GetValue(3), "09:15");
  // Midnight is written as an empty time, which also clears the 09:15 of the call before.
  record->SetValueTimeStamp(2, 3, TestDateTime(2021, 3, 5));
  EXPECT_EQ(record->GetValue(2), "05.03.2021");
  EXPECT_TRUE(record->GetValueEmpty(3));
}

TEST_F(RecordTest, ValueListMaintenance) {
  record->SetValue(2, "b");
  record->SetValue(3, "c");
  record->SetValue(5, "e");
  // Removing a column drops its entry and moves higher field indexes down by one, so the text of
  // field 5 is found at 4.
  record->RemoveColumn(3);
  EXPECT_EQ(record->ValueCount(), 2);
  EXPECT_EQ(record->GetValue(2), "b");
  EXPECT_EQ(record->GetValue(4), "e");

  auto mapped = TG_Varnik::CreateRoot<TGClass_Record>();
  mapped->SetValue(0, "a");
  mapped->SetValue(1, "b");
  mapped->SetValue(2, "c");
  // The position is the old field index and the number there the new one, with -1 for a field to
  // drop. Field 0 moves to 1, field 1 is dropped, and field 2 goes too because the list ends
  // before it.
  const std::vector<std::int32_t> destinations = {1, -1};
  mapped->MapValues(destinations);
  ASSERT_EQ(mapped->ValueCount(), 1);
  EXPECT_EQ(mapped->GetValue(1), "a");

  mapped->SetValue(4, "x");
  mapped->SetValue(6, "y");
  mapped->RemoveColumns(5);
  EXPECT_EQ(mapped->ValueCount(), 2);
  mapped->ValuesOffsetFieldIndex(10);
  EXPECT_EQ(mapped->GetValue(11), "a");
  EXPECT_EQ(mapped->GetValue(14), "x");
}

TEST_F(RecordTest, CombineCompareAndCopy) {
  record->SetValue(0, "k");
  record->SetValue(1, "Äpfel");
  auto other = TG_Varnik::CreateRoot<TGClass_Record>();
  other->SetValue(1, "Äpfel");
  other->SetValue(2, "neu");
  // Records can be combined when no field filled in both differs. Here that is field 1 alone, and
  // its texts agree; a field missing on one side is no conflict.
  EXPECT_TRUE(record->CanCombineRecord(*other, 0));
  record->CombineRecord(*other, 0);
  EXPECT_EQ(record->GetValue(2), "neu");
  other->SetValue(1, "Birnen");
  EXPECT_FALSE(record->CanCombineRecord(*other, 0));
  // The second argument is the first field checked, so starting at 2 leaves out the differing
  // field 1.
  EXPECT_TRUE(record->CanCombineRecord(*other, 2));

  TVarnikIntegerCollection diff;
  other->SetValue(2, "NEU");  // differs only in case: equal
  // Unlike in CanCombineRecord, a field filled on one side only counts as different: field 0 holds
  // "k" against nothing.
  record->Compare_GetDifferentFields(*other, diff);
  EXPECT_EQ(diff.GetAsString(U','), "0,1");

  EXPECT_TRUE(record->CompareRecordValues_Intf(*other, 2, 1));  // empty range
  EXPECT_FALSE(record->CompareRecordValues_Intf(*other, 1, 2));
  EXPECT_TRUE(record->CompareRecordValues_Intf(*record, 0, 5));

  // The "<" is kept in the value's extension, beside the text. CopyValue takes it along to field
  // 7, where the getter reports it through its flag.
  record->GetValueExtWrite(1)->SetMesChar("<");
  other->CopyValue(*record, 1, 7);
  bool below = false;
  EXPECT_EQ(other->GetValue(7, below), "Äpfel");
  EXPECT_TRUE(below);
  other->CopyValue(*record, 9, 7);
  EXPECT_TRUE(other->GetValueEmpty(7));
  EXPECT_EQ(other->GetValueExtWrite(8), nullptr);

  // With false the call reports no change for the field that already holds "k"; with true it
  // replaces the text. Neither moves the record state, which is still trst_read below.
  EXPECT_FALSE(record->ChangeValue(0, "neu", false));
  EXPECT_TRUE(record->ChangeValue(0, "neu", true));
  EXPECT_FALSE(record->SetValueCheckUpdate(0, "neu"));
  EXPECT_EQ(record->RecordState(), trst_read);
  // Case counts here, unlike in the comparison above: "neu" again changed nothing, but "Neu" is a
  // change and marks the record as updated.
  EXPECT_TRUE(record->SetValueCheckUpdate(0, "Neu"));
  EXPECT_EQ(record->RecordState(), trst_update);
}

TEST_F(RecordTest, CopyKeepsRuntimeFieldsAndStreamKeepsValuesAndState) {
  record->SetValue(0, "Straße");
  record->SetValue(3, "4.5");
  record->GetValueExtWrite(3)->SetMesChar("<");
  record->RecordID = 17;
  record->RecordSelected = true;
  record->RecordLockType = rlockt_HasDocuments;
  record->RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;
  record->SetRecordState(trst_new);

  auto copy = std::unique_ptr<TGClass_Record>(
      static_cast<TGClass_Record*>(record->CreateRootClassCopy().release()));
  EXPECT_EQ(copy->RecordID, 17);
  EXPECT_TRUE(copy->RecordSelected);
  EXPECT_EQ(copy->RecordLockType, rlockt_HasDocuments);
  EXPECT_EQ(copy->RecordReadOnlyType, rroyt_ReadOnlyConditionTrue);
  EXPECT_EQ(copy->RecordState(), trst_new);
  EXPECT_EQ(copy->GetValue(0), "Straße");
  ASSERT_NE(copy->GetValueExtRead(3), nullptr);
  EXPECT_TRUE(copy->GetValueExtRead(3)->HasBelowChar());
  EXPECT_EQ(record->GetObject(TGClass_Record::RecordValuesIdent), nullptr);

  auto loaded = StreamRoundTrip(*record);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ValueCount(), 2);
  EXPECT_EQ(loaded->GetValue(0), "Straße");
  EXPECT_EQ(loaded->GetValue(3), "4.5");
  // The stream carries the texts and the record state. The "<" mark is gone and RecordID is back
  // at 0, so nothing that must survive saving may be kept there.
  EXPECT_EQ(loaded->GetValueExtRead(3), nullptr);
  EXPECT_EQ(loaded->RecordState(), trst_new);
  EXPECT_EQ(loaded->RecordID, 0);
  EXPECT_EQ(loaded->GetObject(TGClass_Record::RecordValuesIdent), nullptr);
  EXPECT_EQ(record->GetObject(TGClass_Record::RecordValuesIdent), nullptr);
}

TEST_F(RecordTest, FieldsByNameThroughTheOwningTable) {
  // Names are resolved by the owning table. Without one the index is -1 and a write by name does
  // nothing.
  EXPECT_EQ(record->FindFieldIndex("NAME"), -1);
  EXPECT_EQ(record->GetRecordIndex(), -1);
  record->SetValue("NAME", "x");
  EXPECT_TRUE(record->IsEmpty());

  TTestRecordTable table(0, {{"NAME", "C"}, {"Größe", "C"}, {"DATUM", "C"}}, 20);
  table.Data->AppendRecord();
  TGClass_Record* row = table.Data->AppendRecord();
  EXPECT_EQ(row->GetRecordIndex(), 1);
  EXPECT_EQ(row->GetMainLayerRecordIndex(), 0);
  EXPECT_EQ(row->FindFieldIndex("größe"), 1);
  EXPECT_NE(row->HasFieldDef(2), nullptr);
  EXPECT_EQ(row->HasFieldDef(3), nullptr);
  row->SetValue("Größe", "12");
  row->SetValueInt("NAME", 3);
  EXPECT_EQ(row->GetValue(1), "12");
  EXPECT_DOUBLE_EQ(row->GetValueReal("Größe"), 12);
  EXPECT_EQ(row->GetValueInt("NAME"), 3);
  EXPECT_TRUE(row->GetValueEmpty("UNBEKANNT"));
  EXPECT_EQ(row->GetValue("UNBEKANNT"), "");

  TStringList names;
  names.Add("DATUM");
  // One filled field among the names is enough: DATUM alone is empty, and adding NAME turns the
  // answer to true.
  EXPECT_FALSE(row->HasValueForFieldList(names));
  names.Add("NAME");
  EXPECT_TRUE(row->HasValueForFieldList(names));
}

TEST_F(RecordTest, EnumeratorAndDataRecords) {
  record->SetValue(4, "d");
  record->SetValue(1, "a");
  std::vector<std::int32_t> seen;
  for (TRecordValueEnumerator e = record->GetEnumerator(); e.MoveNext();)
    seen.push_back(e.Current().FieldIndex);
  // Enumeration follows the order in which entries were added, not the field index.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 1}));

  sql::TVDO_DF_DataRecord dataRecord(99);
  // This left-over column must disappear: AssignToDFRecord replaces the columns as a whole, but
  // the target keeps its RecID of 99 although the record's own RecordID was not set.
  dataRecord.SetStringValue(7, "alt");
  record->AssignToDFRecord(dataRecord);
  EXPECT_EQ(dataRecord.RecID, 99);
  EXPECT_EQ(dataRecord.ColEntries,
            (std::map<std::int32_t, std::string>{{1, "a"}, {4, "d"}}));
  dataRecord.ColEntries[6] = "";
  auto back = TG_Varnik::CreateRoot<TGClass_Record>();
  // On the way back the id is taken over, and the empty text of column 6 makes no entry.
  back->AssignFromDFRecord(dataRecord);
  EXPECT_EQ(back->RecordID, 99);
  EXPECT_EQ(back->ValueCount(), 2);
  EXPECT_EQ(back->GetValue(4), "d");

  // ColEntries has room for one text per field, so the duplicate that the unchecked append lets in
  // raises an error instead of losing a text.
  record->AddRecordValue(4, "twice");
  EXPECT_THROW(record->AssignToDFRecord(dataRecord), std::invalid_argument);
}

}  // namespace
}  // namespace varnik
