// The SQL layer's small table: value texts in their locale-free forms, rows and field list.
#include "sql/VDOTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"

namespace varnik::sql {
namespace {

// The rows here are written without any field definitions, so a value can be stored and read by
// its index alone. Each typed setter leaves a text, and the typed getters parse that text back.
TEST(VDOTableTest, ValuesAreStoredInLocaleFreeTexts) {
  TVDOTable table;
  TVDORecord& r = *table.AppendRecord_Intf(3);
  const double stamp = TestDateTime(2024, 2, 1, 13, 14, 15, 16);
  struct Case {
    const char* Title;
    // A plain function pointer is enough because the lambdas capture nothing. All inputs travel as
    // double, so the int case casts back before it calls its setter.
    void (*Set)(TVDORecord&, double);
    double Value;
    std::string Text;
  };
  const std::vector<Case> cases{
      {"real", [](TVDORecord& x, double v) { x.AddRecordValueReal(0, v); }, -1.5, "-1.5"},
      {"real decimals", [](TVDORecord& x, double v) { x.SetValueReal(0, v, 2); }, 2.0, "2.00"},
      {"int", [](TVDORecord& x, double v) { x.AddRecordValueInt(0, static_cast<int>(v)); }, -42, "-42"},
      {"date", [](TVDORecord& x, double v) { x.AddRecordValueDate(0, v); }, stamp, "01.02.2024"},
      {"date 0", [](TVDORecord& x, double v) { x.AddRecordValueDate(0, v); }, 0, ""},
      {"time stamp", [](TVDORecord& x, double v) { x.AddRecordValueDateTime(0, v); }, stamp,
       "01.02.2024 13:14:15:016"},
      {"time stamp 0", [](TVDORecord& x, double v) { x.SetValueTimeStamp(0, v); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // The old text makes the zero cases count: a date of 0 must overwrite "vorher" with an empty
    // text, not leave the field as it was.
    r.AddRecordValue(0, "vorher");
    c.Set(r, c.Value);
    EXPECT_EQ(r.GetValue(0), c.Text);
    EXPECT_EQ(r.GetValueEmpty(0), c.Text.empty());
  }
  r.AddRecordValueDateTime(1, stamp);
  EXPECT_DOUBLE_EQ(r.GetValueTimeStamp(1), stamp);
  // One stamp is split over two fields, the date in 2 and the time in 3. Reading both together
  // adds them up again, so the check allows for rounding.
  r.SetValueTimeStamp(2, 3, stamp);
  EXPECT_EQ(r.GetValue(2), "01.02.2024");
  EXPECT_EQ(r.GetValue(3), "13:14:15:016");
  EXPECT_NEAR(r.GetValueTimeStamp(2, 3), stamp, 1e-9);
  EXPECT_DOUBLE_EQ(r.GetValueDate(2), TestDateTime(2024, 2, 1, 0, 0, 0, 0));

  r.AddRecordValue(4, "zwölf");
  // Starts as true so that only the failed conversion can turn it false. The int and time stamp
  // getters called below take no flag: their 0 for "zwölf" looks the same as a stored 0.
  bool ok = true;
  EXPECT_EQ(r.GetValueReal(4, ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.GetValueInt(4), 0);
  EXPECT_EQ(r.GetValueTimeStamp(4), 0);
  // A negative index gives an empty text instead of an error.
  EXPECT_EQ(r.GetValue(-1), "");
  EXPECT_EQ(r.RecordID, 3);
}

TEST(VDOTableTest, RowsAndFields) {
  TVDOTable table;
  table.FieldDefs().AddTextFieldDef("FIELD1", 254);
  // The 4 is the physical index and is independent of the position in the list, which is 1 for
  // this second field. The length 20 is not kept for a double field: it reads back as 0.
  IVarnikFieldDef* number = table.FieldDefs().AddField_Intf("Maß", varnft_Double, 20, ftFloat, 4);
  EXPECT_EQ(number->GetFieldLen(), 0);
  EXPECT_EQ(number->GetPhysicalIndex(), 4);
  EXPECT_TRUE(table.FieldDefs().HasField("field1"));
  EXPECT_EQ(table.FieldDefs().FindFieldIndex("Maß"), 1);
  EXPECT_EQ(table.FieldDefs().GetFieldDef_Intf(2), nullptr);
  EXPECT_EQ(number->VariantToFieldText(TVarValue(0.25)), "0.25");

  // All three rows get the record ID 0, so IDs need not be unique. Rows 0 and 2 hold equal texts
  // for the comparison below.
  for (const char* v : {"a", "Ä", "a"}) table.AppendRecord_Intf(0)->AddRecordValue(0, v);
  table.Record(1).AddRecordValueReal(1, 7.5);
  // Field names are found without regard to case, and the name leads to value index 1, the list
  // position, not to physical index 4.
  EXPECT_EQ(table.Record(1).GetValueReal("MAß"), 7.5);
  EXPECT_EQ(table.FindRecordByFieldValue(0, "Ä"), &table.Record(1));
  // Values, unlike field names, are compared with case: "ä" does not find "Ä".
  EXPECT_EQ(table.FindRecordByFieldValue(0, "ä"), nullptr);
  EXPECT_TRUE(table.Record(0).CompareRecordValues_Intf(table.Record(2), 0, 1));
  EXPECT_FALSE(table.Record(0).CompareRecordValues_Intf(table.Record(1), 0, 0));
  EXPECT_EQ(table.Record(2).GetRecordIndex_Intf(), 2);
  table.DeleteRecord(0);
  // The row index follows the current position: the former row 2 moves up to 1 once row 0 is gone.
  EXPECT_EQ(table.Record(1).GetRecordIndex_Intf(), 1);
  EXPECT_EQ(table.GetRecord_Intf(2), nullptr);
  table.ClearRecords();
  EXPECT_EQ(table.GetRecordCount(), 0);
  // Clearing the rows keeps both field definitions.
  EXPECT_EQ(table.FieldDefs().GetFieldCount(), 2);
}

}  // namespace
}  // namespace varnik::sql
