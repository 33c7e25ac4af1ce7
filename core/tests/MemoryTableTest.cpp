// The memory table: positions and record numbers, editing, class streams in blob fields, the
// JSON form in both directions and its refusal of bad texts, filling from a query.
#include "core/model/MemoryTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

using Lines = std::vector<std::string>;
using FT = TVarnikMemFieldType;

// ID (text), N (integer), DATA (blob) with the rows ("a", 1), ("b", 2), ("c", 3).
class MemoryTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.AddFieldDef("ID", FT::String, 40);
    table.AddFieldDef("N", FT::Integer);
    table.AddFieldDef("DATA", FT::Blob);
    table.Open();
    // Two values are given for three fields, so DATA stays unfilled in these rows. RecordCount()
    // is read before the append adds its row, which makes N run 1, 2, 3.
    for (const char* id : {"a", "b", "c"})
      table.AppendRecord({id, static_cast<std::int32_t>(table.RecordCount() + 1)});
    // Each test starts at record 0, whatever position appending left behind.
    table.First();
  }

  // Moves the cursor of the shared table: afterwards Eof is set and the last record is current. A
  // test that needs a certain record must call SetRecNo again. Moving also posts a pending edit.
  Lines IDsInOrder() {
    Lines ids;
    for (table.First(); !table.Eof(); table.Next())
      ids.push_back(table.FieldValue("ID").AsString());
    return ids;
  }

  TVarnikMemTable table;
};

// The caller owns the returned root object. Empty lines are added like any others, so {"Brunnen",
// "Größe", ""} gives three entries.
std::unique_ptr<TGClass_StringList> StringListOf(const Lines& lines) {
  auto list = TG_Varnik::CreateRoot<TGClass_StringList>();
  for (const std::string& line : lines) list->AddString(line);
  return list;
}

// Counterpart of StringListOf: it brings the entries back into plain lines, so that tests can
// compare content and order in one step.
Lines LinesOf(const TGClass_StringList& list) {
  TStringList items;
  list.GetItems(items, false);
  return items.Lines();
}

// ---- Empty values ----

TEST(MemoryTableValues, VarIsEmptyValueOnlyForUnassignedNullAndTheEmptyText) {
  struct Case {
    TVarValue Value;
    bool Expected;
  };
  // Zero counts as a value in each type tried here: the text "0", integer 0, 0.0, false and the
  // date 0. A single blank is not trimmed away either, so only the first three cases are empty.
  const std::vector<Case> cases = {
      {TVarValue(), true},
      {TVarValue::Null(), true},
      {TVarValue(""), true},
      {TVarValue("0"), false},
      {TVarValue(" "), false},
      {TVarValue("ä"), false},
      {TVarValue(std::int32_t{0}), false},
      {TVarValue(0.0), false},
      {TVarValue(false), false},
      {TVarValue::FromDate(0), false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(VarIsEmptyValue(cases[i].Value), cases[i].Expected) << "case " << i;
}

// ---- Positions ----

TEST_F(MemoryTableTest, RecNoCountsFromZeroAndClampsWhenSet) {
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_EQ(table.FieldValue("ID").AsString(), "a");

  struct Case {
    std::int32_t Set;
    std::int32_t RecNo;
    const char* ID;
  };
  // With three records the valid range is 0 to 2: -5 ends at 0 and 99 at 2, without an exception.
  const std::vector<Case> cases = {
      {2, 2, "c"}, {1, 1, "b"}, {0, 0, "a"}, {-5, 0, "a"}, {99, 2, "c"}};
  for (const Case& c : cases) {
    table.SetRecNo(c.Set);
    EXPECT_EQ(table.RecNo(), c.RecNo) << c.Set;
    // The field was defined as "ID"; reading it as "id" also shows that the lookup ignores case.
    EXPECT_EQ(table.FieldValue("id").AsString(), c.ID) << c.Set;
  }
}

TEST_F(MemoryTableTest, WalksForwardAndBackwardWithEofAndBof) {
  EXPECT_EQ(IDsInOrder(), (Lines{"a", "b", "c"}));
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.RecNo(), 2);  // Next at the end keeps the last record

  Lines backwards;
  // Bof must become true only when Prior is called on the first record, not on arriving there.
  // Otherwise the loop would stop at record 0 before pushing "a".
  for (table.Last(); !table.Bof(); table.Prior()) backwards.push_back(table.Value(0).AsString());
  EXPECT_EQ(backwards, (Lines{"c", "b", "a"}));
  EXPECT_EQ(table.RecNo(), 0);
}

TEST(MemoryTableEmpty, AnEmptyTableHasNoCurrentRecord) {
  TVarnikMemTable table;
  table.AddFieldDef("ID", FT::String, 10);
  EXPECT_THROW(table.Value(0), EVarnikError);  // not open
  table.Open();
  // -1 stands for "no record", and both end flags are set at once, so loops in either direction
  // run zero times.
  EXPECT_EQ(table.RecNo(), -1);
  EXPECT_TRUE(table.Eof());
  EXPECT_TRUE(table.Bof());
  // Reading differs from editing here: an open table without records yields Null, while Edit and
  // Delete raise.
  EXPECT_TRUE(table.Value(0).IsNull());
  // Clamping has no record to settle on, so even position 0 leaves -1.
  table.SetRecNo(0);
  EXPECT_EQ(table.RecNo(), -1);
  EXPECT_THROW(table.Edit(), EVarnikError);
  EXPECT_THROW(table.Delete(), EVarnikError);
}

// ---- Structure ----

TEST(MemoryTableStructure, NamesAreUniqueAndTheStructureIsFixedWhileOpen) {
  TVarnikMemTable table;
  table.AddFieldDef("Tiefe", FT::Float);
  // Names are compared without regard to case, so "TIEFE" collides with "Tiefe" although the type
  // differs.
  EXPECT_THROW(table.AddFieldDef("TIEFE", FT::String, 5), EVarnikError);
  EXPECT_THROW(table.AddFieldDef("", FT::String, 5), EVarnikError);
  EXPECT_EQ(table.FindField("tiefe"), 0);
  // FindField reports an unknown name with -1, whereas FieldIndex raises for the same name.
  EXPECT_EQ(table.FindField("Höhe"), -1);
  EXPECT_THROW(table.FieldIndex("Höhe"), EVarnikError);
  // Index 1 lies just past the only field. This also shows that the two refused definitions above
  // left nothing behind. A bad index raises std::out_of_range, not EVarnikError as a bad name
  // does.
  EXPECT_THROW(table.FieldDef(1), std::out_of_range);

  table.Open();
  EXPECT_THROW(table.AddFieldDef("Höhe", FT::Float), EVarnikError);
  EXPECT_THROW(table.ClearFieldDefs(), EVarnikError);
  table.Close();
  // Closing lifts the lock on the structure but keeps the existing definitions: "Tiefe" stays and
  // "Höhe" makes two.
  table.AddFieldDef("Höhe", FT::Float);
  EXPECT_EQ(table.FieldCount(), 2);
}

// ---- Editing ----

TEST_F(MemoryTableTest, WritesNeedTheEditOrInsertState) {
  // The table is in browse state after SetUp, so the write is refused and the stored value must
  // stay as it was.
  EXPECT_THROW(table.SetValue(0, "x"), EVarnikError);
  EXPECT_EQ(table.Value(0).AsString(), "a");

  table.Edit();
  table.SetFieldValue("ID", "Grundwasser ä");
  EXPECT_EQ(table.Value(0).AsString(), "Grundwasser ä");  // the pending value is read
  table.Cancel();
  EXPECT_EQ(table.Value(0).AsString(), "a");

  table.Edit();
  table.SetFieldValue("ID", "Grundwasser ä");
  table.Next();  // moving posts the change
  EXPECT_EQ(IDsInOrder(), (Lines{"Grundwasser ä", "b", "c"}));
}

TEST_F(MemoryTableTest, AppendPlacesTheRecordLastAndMakesItCurrent) {
  table.SetRecNo(0);
  table.Append();
  // A new record has no position until Post. It reads as -1 here and becomes 3, behind the records
  // 0 to 2.
  EXPECT_EQ(table.RecNo(), -1);
  EXPECT_TRUE(table.Value(1).IsNull());
  table.SetValue(0, "d");
  table.Post();
  EXPECT_EQ(table.RecNo(), 3);
  EXPECT_TRUE(table.FieldValue("N").IsNull());
  EXPECT_EQ(IDsInOrder(), (Lines{"a", "b", "c", "d"}));

  // A cancelled append must not count: the total stays at the three rows of SetUp plus "d".
  table.Append();
  table.Cancel();
  EXPECT_EQ(table.RecordCount(), 4);
}

TEST_F(MemoryTableTest, DeleteKeepsThePositionAndEndsAWalkAtTheLastRecord) {
  table.SetRecNo(1);
  // Removing "b" at position 1 moves "c" up into that place. The position stays and Eof stays
  // false, so a loop that deletes while walking must not call Next after Delete, or it would skip
  // "c".
  table.Delete();
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(table.Value(0).AsString(), "c");
  EXPECT_FALSE(table.Eof());

  // Now nothing follows position 1. The table falls back to record 0 and sets Eof, which ends a
  // deleting loop before it reaches "a", a record it has already passed.
  table.Delete();
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_EQ(table.Value(0).AsString(), "a");
  EXPECT_TRUE(table.Eof());

  table.Append();
  table.Delete();  // cancels the new record
  EXPECT_EQ(table.RecordCount(), 1);

  table.Delete();
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.RecNo(), -1);
}

TEST(MemoryTableValues, WritesConvertToTheFieldType) {
  TVarnikMemTable table;
  table.AddFieldDef("S", FT::String, 20);
  table.AddFieldDef("I", FT::Integer);
  table.AddFieldDef("L", FT::LargeInt);
  table.AddFieldDef("F", FT::Float);
  table.AddFieldDef("B", FT::Boolean);
  table.AddFieldDef("D", FT::DateTime);
  table.Open();
  table.Append();
  struct Case {
    std::int32_t Field;
    TVarValue Written;
    TVarValue Read;
  };
  // Each case names the field, the value written and the value expected back. The integer 42 comes
  // back from the text field as "42", and an unassigned value is stored as Null, replacing that
  // earlier "42".
  const std::vector<Case> cases = {
      {0, TVarValue(std::int32_t{42}), TVarValue("42")},
      {1, TVarValue("17"), TVarValue(std::int32_t{17})},
      {1, TVarValue(2.5), TVarValue(std::int32_t{2})},  // half to even
      {2, TVarValue(std::int32_t{-3}), TVarValue(static_cast<long long>(-3))},
      {3, TVarValue(std::int32_t{7}), TVarValue(7.0)},
      {4, TVarValue(std::int32_t{1}), TVarValue(true)},
      {5, TVarValue(45000.5), TVarValue::FromDate(45000.5)},
      {0, TVarValue(), TVarValue::Null()},
  };
  // All cases write to the one appended record, which is never posted. The conversion therefore
  // has to happen in SetValue, not first in Post.
  for (const Case& c : cases) {
    table.SetValue(c.Field, c.Written);
    EXPECT_EQ(table.Value(c.Field), c.Read) << c.Field;
  }
}

TEST_F(MemoryTableTest, AFailedAppendRecordLeavesNoRecordBehind) {
  // The text cannot become an integer for N, so the cast fails after the new record was begun.
  // AppendRecord has to drop that record and return to browse state, or the next call would start
  // inside a half-filled record.
  EXPECT_THROW(table.AppendRecord({"d", "keine Zahl"}), EVariantTypeCastError);
  EXPECT_EQ(table.State(), TVarnikMemTableState::Browse);
  // Four values for three fields raise instead of the surplus being cut off.
  EXPECT_THROW(table.AppendRecord({"d", 4, "", "zu viel"}), std::out_of_range);
  EXPECT_EQ(IDsInOrder(), (Lines{"a", "b", "c"}));
}

// ---- Class streams in blob fields ----

TEST_F(MemoryTableTest, BlobFieldsCarryObjectsAsClassStreams) {
  RegisterCoreClassesOnce();
  auto source = StringListOf({"Brunnen", "Größe", ""});
  table.SetRecNo(1);
  // The edit state is required for a blob field; in browse state the same call raises.
  table.Edit();
  table.RecordValueFromVarnikClass(2, *source);
  table.Post();

  TVarnikStream expected;
  source->SaveVarnikClassToStream(expected);
  const std::string blob = table.Value(2).AsString();
  // The blob holds exactly the bytes of the class stream, with no header or encoding around them.
  // AsString serves as a raw byte container here, so the comparison goes byte by byte.
  EXPECT_EQ(std::vector<std::uint8_t>(blob.begin(), blob.end()), expected.Bytes());

  // The object survives the JSON form as well.
  TVarnikMemTable copy;
  copy.LoadFromJSONString(table.SaveToJSONString());
  // Loading leaves record 0 current, but the object was stored in record 1.
  copy.SetRecNo(1);
  auto loaded = TG_Varnik::CreateRoot<TGClass_StringList>();
  copy.RecordValueToVarnikClass(2, *loaded);
  EXPECT_EQ(LinesOf(*loaded), (Lines{"Brunnen", "Größe", ""}));
}

TEST_F(MemoryTableTest, OtherFieldsLeaveObjectAndRecordAlone) {
  RegisterCoreClassesOnce();
  auto object = StringListOf({"unverändert"});
  // Field 0 is a text field. The call does nothing and does not raise, so the caller gets no sign
  // that the object was not loaded.
  table.RecordValueToVarnikClass(0, *object);
  EXPECT_EQ(LinesOf(*object), (Lines{"unverändert"}));

  table.RecordValueFromVarnikClass(1, *object);  // no edit state needed: nothing is written
  EXPECT_EQ(table.Value(1).AsInt32(), 1);

  EXPECT_THROW(table.RecordValueFromVarnikClass(2, *object), EVarnikError);  // browse state
  // Valid indexes end at 2. An index outside the structure raises, unlike a valid field of another
  // type.
  EXPECT_THROW(table.RecordValueToVarnikClass(3, *object), std::out_of_range);
}

TEST_F(MemoryTableTest, AnEmptyBlobIsNoObject) {
  RegisterCoreClassesOnce();
  auto object = StringListOf({"bleibt"});
  // SetUp never fills DATA, so there is no stream to read. For a blob field this is an error,
  // whereas a field of another type is passed over silently.
  EXPECT_THROW(table.RecordValueToVarnikClass(2, *object), EReadError);
}

// ---- The JSON form ----

TEST(MemoryTableJSON, WritesFieldsThenRowsInFieldOrder) {
  TVarnikMemTable table;
  table.AddFieldDef("Name", FT::String, 255);
  table.AddFieldDef("Anzahl", FT::Integer);
  table.Open();
  table.AppendRecord({"Müller", 3});
  table.AppendRecord({TVarValue::Null(), -1});
  // The text is compared as a whole, so key order, the lack of spaces and the written "Size":0 of
  // an unsized field all belong to the form. Null becomes null and not an empty text.
  EXPECT_EQ(table.SaveToJSONString(),
            R"({"Fields":[{"Name":"Name","Type":"String","Size":255},)"
            R"({"Name":"Anzahl","Type":"Integer","Size":0}],)"
            R"("Rows":[{"Name":"Müller","Anzahl":3},{"Name":null,"Anzahl":-1}]})");

  table.Close();
  // After Close the fields are still written, but the two rows are gone and "Rows" remains as an
  // empty array.
  EXPECT_EQ(table.SaveToJSONString(),
            R"({"Fields":[{"Name":"Name","Type":"String","Size":255},)"
            R"({"Name":"Anzahl","Type":"Integer","Size":0}],"Rows":[]})");
}

TEST(MemoryTableJSON, EveryTypeSurvivesTheRoundTrip) {
  TVarnikMemTable table;
  const std::vector<FT> types = {FT::String, FT::Memo,     FT::Integer, FT::LargeInt,
                                 FT::Float,  FT::Boolean, FT::DateTime, FT::Blob};
  // The fields are named F0 to F7 after their place in the type list. Only the text field F0 gets
  // a size, 30.
  for (std::size_t i = 0; i < types.size(); ++i)
    table.AddFieldDef("F" + std::to_string(i), types[i], i == 0 ? 30 : 0);
  table.Open();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The length must be given because the data begins with a zero byte; without it the string would
  // be empty. The count is five single bytes plus two for "ä" in UTF-8.
  const std::string bytes("\x00\xff\x10\x80zä", 7);
  // The rows hold the limits of both integer types, NaN and both infinities. 0.1 + 0.2 is not
  // exactly 0.3, so a number written with too few digits would come back different. The second row
  // has empty texts where the third has Null, and the two must not be merged.
  const std::vector<std::vector<TVarValue>> rows = {
      {"Ölförderung", "Zeile 1\r\nZeile 2\t\"ß\"", std::numeric_limits<std::int32_t>::min(),
       static_cast<long long>(std::numeric_limits<std::int64_t>::max()), 0.1 + 0.2, true,
       TVarValue::FromDate(45292.5 + 0.123 / 86400), bytes},
      {"", "", std::numeric_limits<std::int32_t>::max(),
       static_cast<long long>(std::numeric_limits<std::int64_t>::min()), nan, false,
       TVarValue::FromDate(0), std::string("x")},
      {TVarValue::Null(), TVarValue::Null(), TVarValue::Null(), TVarValue::Null(), inf,
       TVarValue::Null(), TVarValue::Null(), std::string("ab")},
      {TVarValue::Null(), TVarValue::Null(), 0, static_cast<long long>(0), -inf, TVarValue::Null(),
       TVarValue::FromDate(-657434.25), TVarValue::Null()},
  };
  for (const auto& row : rows) table.AppendRecord(row);

  const std::string json = table.SaveToJSONString();
  TVarnikMemTable loaded;
  loaded.LoadFromJSONString(json);
  EXPECT_EQ(loaded.SaveToJSONString(), json);
  // These are ASSERTs because the loops below index both tables by the same field and walk them in
  // step; with differing counts they would read past the end.
  ASSERT_EQ(loaded.FieldCount(), table.FieldCount());
  for (std::int32_t f = 0; f < table.FieldCount(); ++f) {
    EXPECT_EQ(loaded.FieldDef(f).Name, table.FieldDef(f).Name);
    EXPECT_EQ(loaded.FieldDef(f).DataType, table.FieldDef(f).DataType);
    EXPECT_EQ(loaded.FieldDef(f).Size, table.FieldDef(f).Size);
  }
  ASSERT_EQ(loaded.RecordCount(), 4);
  EXPECT_EQ(loaded.RecNo(), 0);
  for (table.First(), loaded.First(); !table.Eof(); table.Next(), loaded.Next()) {
    for (std::int32_t f = 0; f < table.FieldCount(); ++f) {
      const TVarValue expected = table.Value(f);
      const TVarValue actual = loaded.Value(f);
      // The tolerance is half a millisecond expressed in days, the largest error that rounding to
      // milliseconds can cause. Null dates take the exact comparison, as they have no number to
      // compare.
      if (types[static_cast<std::size_t>(f)] == FT::DateTime && !expected.IsNull())
        // The dotted form keeps milliseconds.
        EXPECT_NEAR(actual.AsDouble(), expected.AsDouble(), 0.0005 / 86400)
            << table.RecNo() << "/" << f;
      else
        EXPECT_EQ(actual, expected) << table.RecNo() << "/" << f;
    }
  }
}

TEST(MemoryTableJSON, MissingValuesAreNullAndOtherKeysOfTheTableAreIgnored) {
  TVarnikMemTable table;
  // The text starts with a UTF-8 byte order mark, which the loader has to skip. "Version" and
  // "Hint" are unknown keys, "Size" is absent and becomes 0, and the row key "b" finds field "B".
  table.LoadFromJSONString(
      "\xEF\xBB\xBF"
      R"({"Version":2,"Fields":[{"Name":"A","Type":"Float"},)"
      R"({"Name":"B","Type":"DateTime","Hint":1}],)"
      R"("Rows":[{"b":"24.12.2023 18:30:00:000"},{}]})");
  ASSERT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.FieldDef(0).Size, 0);
  EXPECT_TRUE(table.Value(0).IsNull());
  EXPECT_EQ(table.FieldValue("B").VarType(), TVarType::Date);
  // Dates are day numbers with the time as fraction: 24.12.2023 is 45284, and 18:30 adds 18.5 /
  // 24, about 0.7708.
  EXPECT_NEAR(table.FieldValue("B").AsDouble(), 45284.0 + 18.5 / 24, 1e-9);
  table.Next();
  EXPECT_TRUE(table.Value(1).IsNull());
}

TEST(MemoryTableJSON, TextsNotInTheFormRaiseAndLeaveTheTableAlone) {
  const std::string fields = R"({"Fields":[{"Name":"S","Type":"String","Size":9},)"
                             R"({"Name":"I","Type":"Integer"},{"Name":"F","Type":"Float"},)"
                             R"({"Name":"D","Type":"DateTime"},{"Name":"X","Type":"Blob"}],)";
  // The cases go from broken JSON through wrong shapes and field definitions to wrong row values.
  // Unknown keys are refused inside a row, though they are ignored at the top level. "s" and "S"
  // name the same field twice. 3000000000 exceeds the 32-bit maximum 2147483647, and -2147483649
  // is one below the minimum. The deeply nested arrays must end in an EVarnikError, not in an
  // exhausted call stack.
  const std::vector<std::string> texts = {
      "",
      "{",
      "Fehler",
      "[]",
      R"({"Fields":[{"Name":"S","Type":"String"}]})",
      R"({"Rows":[]})",
      R"({"Fields":5,"Rows":[]})",
      R"({"Fields":[],"Rows":{}})",
      R"({"Fields":[7],"Rows":[]})",
      R"({"Fields":[{"Type":"String"}],"Rows":[]})",
      R"({"Fields":[{"Name":"S","Type":"Text"}],"Rows":[]})",
      R"({"Fields":[{"Name":"S","Type":"String","Size":-1}],"Rows":[]})",
      R"({"Fields":[{"Name":"S","Type":"String","Size":"9"}],"Rows":[]})",
      R"({"Fields":[{"Name":"","Type":"String"}],"Rows":[]})",
      R"({"Fields":[{"Name":"Ä","Type":"String"},{"Name":"Ä","Type":"Float"}],"Rows":[]})",
      fields + R"("Rows":[[1]]})",
      fields + R"("Rows":[{"Unbekannt":1}]})",
      fields + R"("Rows":[{"s":"a","S":"b"}]})",
      fields + R"("Rows":[{"S":5}]})",
      fields + R"("Rows":[{"I":"5"}]})",
      fields + R"("Rows":[{"I":1.5}]})",
      fields + R"("Rows":[{"I":3000000000}]})",
      fields + R"("Rows":[{"I":-2147483649}]})",
      fields + R"("Rows":[{"F":"1.5"}]})",
      fields + R"("Rows":[{"F":true}]})",
      fields + R"("Rows":[{"D":"32.12.2023"}]})",
      fields + R"("Rows":[{"D":45000}]})",
      fields + R"("Rows":[{"X":"abc"}]})",
      fields + R"("Rows":[{"X":"ab=c"}]})",
      fields + R"("Rows":[{"X":"äöüß"}]})",
      fields + "\"Rows\":[{\"S\":\"\xC3\x28\"}]}",  // no UTF-8
      std::string(100000, '[') + std::string(100000, ']'),
  };
  TVarnikMemTable table;
  table.AddFieldDef("Vorher", FT::String, 5);
  table.Open();
  table.AppendRecord({"ä"});
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // One table serves all cases, so a load has to check the whole text before it replaces
    // anything. A partial load would change the counts of one field and one record.
    EXPECT_THROW(table.LoadFromJSONString(texts[i]), EVarnikError) << "case " << i;
    EXPECT_EQ(table.FieldCount(), 1) << "case " << i;
    EXPECT_EQ(table.RecordCount(), 1) << "case " << i;
  }
  EXPECT_EQ(table.FieldValue("Vorher").AsString(), "ä");

  // The error names the place.
  try {
    // Rows are counted from 1 in the message: the bad value is in the second row, index 1, and is
    // reported as row 2.
    table.LoadFromJSONString(fields + R"("Rows":[{"S":"ok"},{"I":"5"}]})");
    ADD_FAILURE();
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.Message(),
              "Memory table JSON: the value of field 'I' in row 2 is not an integer");
  }
}

TEST(MemoryTableJSON, ValuesWithoutAJSONFormCannotBeWritten) {
  TVarnikMemTable table;
  table.AddFieldDef("S", FT::String, 5);
  table.AddFieldDef("D", FT::DateTime);
  table.Open();
  table.AppendRecord({std::string("\xE4", 1)});  // no UTF-8
  EXPECT_THROW(table.SaveToJSONString(), EVarnikError);
  table.First();
  table.Edit();
  // The text is made valid first, so that the next failure can only come from the date.
  table.SetValue(0, "ä");
  table.SetValue(1, TVarValue::FromDate(3000000));  // beyond the year 9999
  table.Post();
  EXPECT_THROW(table.SaveToJSONString(), EVarnikError);
  table.Edit();
  table.SetValue(1, TVarValue::FromDate(std::numeric_limits<double>::quiet_NaN()));
  table.Post();
  // A NaN date is written as null and does not raise, unlike the date out of range. The cut starts
  // at the word Rows, after its opening quote, which is why the expected text lacks that quote.
  EXPECT_EQ(table.SaveToJSONString().substr(table.SaveToJSONString().find("Rows")),
            R"(Rows":[{"S":"ä","D":null}]})");
}

// ---- Filling from a query ----

class FakeConnection : public IVarnikQueryConnection {
 public:
  std::string LastSQL;
  std::vector<std::vector<TVarValue>> Rows;
  bool Fail = false;

  // Fields come first, then Open, then rows, because an open table refuses new definitions. Since
  // "INVID" is defined on every successful call, ReadFullTable must pass in a closed table without
  // the fields of an earlier query. On failure it raises before touching the result.
  void FetchAll(std::string_view sql, TVarnikMemTable& result) override {
    LastSQL = sql;
    if (Fail) throw EVarnikError::CreateStr("Tabelle existiert nicht");
    result.AddFieldDef("INVID", FT::String, 16);
    result.AddFieldDef("LOCID", FT::Integer);
    result.Open();
    for (const auto& row : Rows) result.AppendRecord(row);
  }
};

TEST_F(MemoryTableTest, ReadFullTableTakesStructureAndRowsOfTheQuery) {
  FakeConnection connection;
  table.ReadFullTable("SELECT INVID, LOCID FROM LOC_LOCREG", connection);
  EXPECT_EQ(connection.LastSQL, "SELECT INVID, LOCID FROM LOC_LOCREG");
  EXPECT_EQ(table.FieldCount(), 2);
  EXPECT_EQ(table.FieldDef(0).Name, "INVID");
  EXPECT_EQ(table.FieldDef(0).Size, 16);
  // A query without rows still replaces the three old fields and leaves the table open with the
  // new structure.
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_TRUE(table.Active());

  connection.Rows = {{"Pegel-Süd", 4}, {"Quelle", 5}};
  table.ReadFullTable("SELECT * FROM LOC_LOCREG", connection);
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_EQ(table.FieldValue("INVID").AsString(), "Pegel-Süd");

  connection.Fail = true;
  // A failing query must leave the previous content in place: the two rows and two fields of the
  // last successful read.
  EXPECT_THROW(table.ReadFullTable("SELECT * FROM FEHLT", connection), EVarnikError);
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.FieldCount(), 2);
}

}  // namespace
}  // namespace varnik
