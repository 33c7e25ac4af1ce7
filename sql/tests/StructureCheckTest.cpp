// The table-structure check against result-set columns, and the conversions between a table's
// field list and a table definition.
#include "sql/StructureCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "sql/VDOTable.h"

namespace varnik::sql {
namespace {

// Feeds VDO_CheckTableStructure a table definition and a hand-written list of result columns, with
// no database behind them, and looks at what the check reports and what it writes back. The check
// changes the definition it is given: it fills in each field's physical type and column index,
// takes over text lengths and, with the expand and extended options, appends fields. For that
// reason each case builds or copies a definition of its own. The last two tests carry such a
// definition to and from the field list of a TVDOTable. Def and Opts only make the case tables
// shorter.
TVDO_DF_TabDef Def(std::initializer_list<TVDO_DF_FldEntry> entries) {
  TVDO_DF_TabDef def;
  for (const TVDO_DF_FldEntry& e : entries) def.Add(e);
  return def;
}

TCheckTableOptions Opts(std::initializer_list<TCheckTableOption> options) {
  TCheckTableOptions set;
  for (TCheckTableOption o : options) set.Include(o);
  return set;
}

std::vector<std::string> Names(const TVDO_DF_TabDef& def) {
  std::vector<std::string> names;
  for (const TVDO_DF_FldEntry& e : def) names.push_back(e.FldName);
  return names;
}

class StructureCheckTest : public ::testing::Test {
 protected:
  // The error cases compare English wording, so the message language is fixed for as long as the
  // fixture lives.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(StructureCheckTest, ErrorsCarryTheirMessageInsideTheTableContext) {
  struct Case {
    const char* Title;
    TVDO_DF_TabDef T;
    std::vector<TVDOFieldDesc> D;
    TCheckTableOptions O;
    std::string Message;
  };
  // Without ctopt_AllowAlternateOrder a field is compared with the column at its own position, so
  // the message can name what stands there instead (found: WERT). In the search by name there is
  // no such column, and the message shows a dash.
  const std::vector<Case> cases{
      {"fewer columns", Def({{"A", varnft_Int, 0}, {"B", varnft_Int, 0}, {"C", varnft_Int, 0}}),
       {{"A", ftInteger, 0}, {"B", ftInteger, 0}}, {}, "The table contains only 2 of the necessary 3 columns."},
      {"other name", Def({{"A", varnft_Int, 0}, {"GRÖSSE", varnft_Int, 0}}),
       {{"A", ftInteger, 0}, {"WERT", ftInteger, 0}}, {}, "Column 2 with the name GRÖSSE not found. (found: WERT)"},
      {"missing by name", Def({{"A", varnft_Int, 0}, {"Z", varnft_Int, 0}}),
       {{"A", ftInteger, 0}, {"B", ftInteger, 0}}, Opts({ctopt_AllowAlternateOrder}),
       "Column 1 with the name Z not found. (found: -)"},
      {"text on a number", Def({{"A", varnft_Text, 10}}), {{"A", ftInteger, 0}}, {},
       "This column A is not a text field."},
      {"memo on a number", Def({{"A", varnft_Memo, 0}}), {{"A", ftFloat, 0}}, {},
       "This column A is not a text field."},
      {"number on a text", Def({{"A", varnft_Double, 0}}), {{"A", ftWideString, 20}}, {},
       "The column A is not a numeric field."},
      {"date on a time", Def({{"A", varnft_Date, 0}}), {{"A", ftTime, 0}}, {}, "The column A is not a date field."},
      {"time stamp on a date", Def({{"A", varnft_TimeStamp, 0}}), {{"A", ftDate, 0}}, {},
       "The column A is no field of the type date/time."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // The check writes into the definition, and the cases are const, so it works on a copy.
    TVDO_DF_TabDef t = c.T;
    try {
      VDO_CheckTableStructure(t, c.D, c.O, nullptr, "VARNIK_PRÜF");
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
      // The error carries several lines, the detail and the table context around it; both are
      // looked for as parts of the whole text.
      const std::string lines = e.Errors().Text();
      EXPECT_NE(lines.find(c.Message), std::string::npos) << lines;
      EXPECT_NE(lines.find("The table structure VARNIK_PRÜF contains error(s)."), std::string::npos) << lines;
    }
  }
}

TEST_F(StructureCheckTest, TypeRulesAcceptTheirGroups) {
  struct Case {
    TVarnikFieldType Type;
    TPhysicalDataType DataType;
  };
  // The groups are wide: a text field takes a CLOB, a memo takes a plain string, and the number
  // types take each other's columns. The date rule runs one way only, as a Date field accepts a
  // time stamp column, while the error cases above refuse a TimeStamp field on a pure date column.
  // Blob and Unknown accept even an integer or a GUID column here.
  const std::vector<Case> cases{
      {varnft_Text, ftFixedWideChar}, {varnft_Text, ftOraClob},    {varnft_Memo, ftString},
      {varnft_Int, ftFMTBcd},         {varnft_Double, ftLargeint}, {varnft_Int, ftShortint},
      {varnft_Date, ftTimeStamp},     {varnft_Date, ftDate},       {varnft_TimeStamp, ftDateTime},
      {varnft_Blob, ftInteger},       {varnft_Unknown, ftGuid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DataType);
    TVDO_DF_TabDef t = Def({{"A", c.Type, 0}});
    // The column is named in lower case on purpose: names match without regard to case.
    EXPECT_NO_THROW(VDO_CheckTableStructure(t, {{"a", c.DataType, 0}}, {}, nullptr, "T"));
    EXPECT_EQ(t[0].FldBDETyp, c.DataType);
    EXPECT_EQ(t[0].PhysIndex, 0);
  }
}

TEST_F(StructureCheckTest, TextLengthComesFromTheColumn) {
  struct Case {
    std::int32_t Size;
    std::uint8_t Length;
  };
  // The column's size replaces the defined 12, except that size 0 says nothing about the length
  // and keeps it. FldLen holds one byte, so 4000 is capped at 255 and does not wrap round to 160.
  for (const Case& c : std::vector<Case>{{80, 80}, {0, 12}, {255, 255}, {4000, 255}}) {
    TVDO_DF_TabDef t = Def({{"NAME", varnft_Text, 12}});
    VDO_CheckTableStructure(t, {{"NAME", ftString, c.Size}}, {}, nullptr, "T");
    EXPECT_EQ(t[0].FldLen, c.Length) << c.Size;
  }
}

TEST_F(StructureCheckTest, AlternateOrderLearnsPhysicalIndexes) {
  // The definition keeps its own order, B before A, and each field learns where its column really
  // stands: B is the second column and gets index 1.
  TVDO_DF_TabDef t = Def({{"B", varnft_Int, 0}, {"A", varnft_Text, 10}});
  VDO_CheckTableStructure(t, {{"A", ftString, 10}, {"B", ftInteger, 0}}, Opts({ctopt_AllowAlternateOrder}),
                          nullptr, "T");
  EXPECT_EQ(t[0].PhysIndex, 1);
  EXPECT_EQ(t[1].PhysIndex, 0);
  EXPECT_EQ(t[0].FldBDETyp, ftInteger);
}

TEST_F(StructureCheckTest, ExpandAppendsFurtherColumnsTypedByTheirDataType) {
  struct Case {
    TPhysicalDataType DataType;
    std::int32_t Size;
    bool Detect;
    TVarnikFieldType Type;
    std::uint8_t Length;
  };
  // Date and time columns become Date fields, and a date-time column does so too unless detection
  // is switched on, which makes it a TimeStamp of length 20. A string column keeps its size, 40
  // here, and gets 254 when the size is 0. Types without a rule of their own, such as Boolean and
  // GUID, become text in the same way.
  const std::vector<Case> cases{
      {ftLargeint, 0, false, varnft_Int, 10},     {ftAutoInc, 0, false, varnft_Int, 10},
      {ftBCD, 0, false, varnft_Double, 20},       {ftFloat, 8, false, varnft_Double, 20},
      {ftDate, 0, true, varnft_Date, 10},         {ftTime, 0, true, varnft_Date, 10},
      {ftDateTime, 0, false, varnft_Date, 10},    {ftDateTime, 0, true, varnft_TimeStamp, 20},
      {ftTimeStamp, 0, true, varnft_TimeStamp, 20}, {ftWideMemo, 0, false, varnft_Memo, 0},
      {ftString, 40, false, varnft_Text, 40},     {ftString, 0, false, varnft_Text, 254},
      {ftBoolean, 2, false, varnft_Text, 2},      {ftGuid, 0, false, varnft_Text, 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DataType);
    TVDO_DF_TabDef t = Def({{"A", varnft_Int, 0}, {"B", varnft_Int, 0}});
    TCheckTableOptions o = Opts({ctopt_ExpandStructure});
    if (c.Detect) o.Include(ctopt_DetectDateTimeFields);
    // The two defined columns come first, so the appended one has index 2. Its trailing blanks are
    // cut from the name, and the blank inside stays.
    VDO_CheckTableStructure(t, {{"A", ftInteger, 0}, {"B", ftInteger, 0}, {"Ä C  ", c.DataType, c.Size}}, o,
                            nullptr, "T");
    ASSERT_EQ(t.Count(), 3);
    EXPECT_EQ(t[2].FldName, "Ä C");
    EXPECT_EQ(t[2].FldType, c.Type);
    EXPECT_EQ(t[2].FldLen, c.Length);
    EXPECT_EQ(t[2].FldOpt, 0);
    EXPECT_EQ(t[2].FldBDETyp, c.DataType);
    EXPECT_EQ(t[2].PhysIndex, 2);
  }
}

TEST_F(StructureCheckTest, WhichColumnsAreAppended) {
  const std::vector<TVDOFieldDesc> abc{{"A", ftInteger, 0}, {"B", ftInteger, 0}, {"C", ftInteger, 0}};
  // C is a column of the table and X is not: an extended field missing from the table is passed
  // over without an error.
  const TVDO_DF_TabDef ext = Def({{"C", varnft_Int, 0}, {"X", varnft_Int, 0}});
  const TCheckTableOption alt = ctopt_AllowAlternateOrder;
  struct Case {
    const char* Title;
    std::vector<TVDOFieldDesc> D;
    TCheckTableOptions O;
    const TVDO_DF_TabDef* X;
    std::vector<std::string> Names;
    std::vector<std::int32_t> Phys;
  };
  // Every case starts from a definition holding only B. Extended fields are appended before the
  // expansion, so C precedes A in the names although A stands before it in the table. In the last
  // but one case the columns are B, A, C: C is added first with index 2, and the expansion must
  // still find A at 1 and not add C twice. Both ext without its option and the option without ext
  // append nothing.
  const std::vector<Case> cases{
      {"no option", abc, Opts({alt}), &ext, {"B"}, {1}},
      {"expand by position", {{"B", ftInteger, 0}, {"A", ftInteger, 0}, {"C", ftInteger, 0}},
       Opts({ctopt_ExpandStructure}), nullptr, {"B", "A", "C"}, {0, 1, 2}},
      {"expand by name", abc, Opts({ctopt_ExpandStructure, alt}), nullptr, {"B", "A", "C"}, {1, 0, 2}},
      {"extended", abc, Opts({ctopt_AppendExtendedFields, alt}), &ext, {"B", "C"}, {1, 2}},
      {"extended without definition", abc, Opts({ctopt_AppendExtendedFields, alt}), nullptr, {"B"}, {1}},
      {"extended then expanded", abc, Opts({ctopt_AppendExtendedFields, ctopt_ExpandStructure, alt}), &ext,
       {"B", "C", "A"}, {1, 2, 0}},
      // Extended columns appended first must not shift the positional expansion.
      {"extended then expanded by position", {{"B", ftInteger, 0}, {"A", ftInteger, 0}, {"C", ftInteger, 0}},
       Opts({ctopt_AppendExtendedFields, ctopt_ExpandStructure}), &ext, {"B", "C", "A"}, {0, 2, 1}},
      {"nothing to expand", {{"B", ftInteger, 0}}, Opts({ctopt_ExpandStructure}), nullptr, {"B"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    TVDO_DF_TabDef t = Def({{"B", varnft_Int, 0}});
    VDO_CheckTableStructure(t, c.D, c.O, c.X, "T");
    EXPECT_EQ(Names(t), c.Names);
    std::vector<std::int32_t> phys;
    for (const TVDO_DF_FldEntry& e : t) phys.push_back(e.PhysIndex);
    EXPECT_EQ(phys, c.Phys);
  }
}

TEST_F(StructureCheckTest, ConversionsWithAFieldList) {
  TVDOTable table;
  table.FieldDefs().AddTextFieldDef("NAME", 10).SetFieldOpt(TVDO_DF_FldEntry::OptIndexed | TVDO_DF_FldEntry::OptUnique);
  // The length 99 has no meaning for a Double; it must arrive as 0 in the definition checked
  // below.
  table.FieldDefs().AddField_Intf("WERT", varnft_Double, 99, ftUnknown, -1);

  TVDO_DF_TabDef def;
  // This entry must be gone afterwards: AssignToDFTabDef replaces the content of the definition
  // and does not add to it.
  def.Add({"ALT", varnft_Int, 0});
  AssignToDFTabDef(table.FieldDefs(), def);
  ASSERT_EQ(def.Count(), 2);
  EXPECT_EQ(def[0].FldName, "NAME");
  EXPECT_EQ(def[0].FldLen, 10);
  // The indexed and the unique flag set above add up to 3.
  EXPECT_EQ(def[0].FldOpt, 3);
  EXPECT_EQ(def[1].FldType, varnft_Double);
  EXPECT_EQ(def[1].FldLen, 0);

  // The columns stand in another order than the fields and there is one more. NAME gets index 1
  // and length 60, WERT gets index 0, and DATUM is appended as the third entry. It becomes a Date
  // although its column is a date-time, since detection is not switched on.
  VDO_CheckTableStructure(def, {{"WERT", ftFloat, 0}, {"NAME", ftString, 60}, {"DATUM", ftDateTime, 0}},
                          Opts({ctopt_ExpandStructure, ctopt_AllowAlternateOrder}), nullptr, "T");
  // Copies type, index and length into the two fields the list already has; the third entry of the
  // definition is no error here. The next call then adds that entry, DATUM, as a new field.
  GetPhysDataTypesFromDFTabDef(table.FieldDefs(), def);
  AppendFieldsFromDFTabDef(table.FieldDefs(), def);
  const TVDOFieldDefs& f = table.FieldDefs();
  ASSERT_EQ(f.GetFieldCount(), 3);
  EXPECT_EQ(f.GetFieldDef_Intf(0)->GetPhysicalIndex(), 1);
  EXPECT_EQ(f.GetFieldDef_Intf(0)->GetPhysicalDataType(), ftString);
  EXPECT_EQ(f.GetFieldDef_Intf(0)->GetFieldLen(), 60);
  EXPECT_EQ(f.GetFieldDef_Intf(1)->GetPhysicalIndex(), 0);
  EXPECT_EQ(f.GetFieldDef_Intf(2)->GetFieldName(), "DATUM");
  EXPECT_EQ(f.GetFieldDef_Intf(2)->GetFieldType(), varnft_Date);
  EXPECT_EQ(f.GetFieldDef_Intf(2)->GetPhysicalIndex(), 2);
  EXPECT_EQ(f.GetFieldDef_Intf(2)->GetPhysicalDataType(), ftDateTime);
}

// A 255-character column is the longest text field, 254; a definition shorter than the field
// list is an error, not a silent stop.
TEST_F(StructureCheckTest, PhysicalTypesBackIntoTheFieldList) {
  TVDOTable table;
  table.FieldDefs().AddTextFieldDef("BEZEICHNUNG", 50);
  table.FieldDefs().AddField_Intf("ANZAHL", varnft_Int, 0, ftUnknown, -1);
  TVDO_DF_TabDef def;
  // The values after the type are the length, the field options, the physical type and the column
  // index, so this entry looks as the check would leave it.
  def.Add({"BEZEICHNUNG", varnft_Text, 255, 0, ftString, 0});
  def.Add({"ANZAHL", varnft_Int, 0, 0, ftInteger, 1});
  GetPhysDataTypesFromDFTabDef(table.FieldDefs(), def);
  EXPECT_EQ(table.FieldDefs().GetFieldDef_Intf(0)->GetFieldLen(), 254);
  EXPECT_EQ(table.FieldDefs().GetFieldDef_Intf(1)->GetPhysicalDataType(), ftInteger);
  EXPECT_EQ(table.FieldDefs().GetFieldDef_Intf(1)->GetPhysicalIndex(), 1);

  TVDO_DF_TabDef shorter;
  shorter.Add({"BEZEICHNUNG", varnft_Text, 40, 0, ftString, 0});
  // The list has two fields and this definition one entry, so the second field finds no partner.
  // The error is std::out_of_range and not an EVarnikError, which handlers for the latter do not
  // catch.
  EXPECT_THROW(GetPhysDataTypesFromDFTabDef(table.FieldDefs(), shorter), std::out_of_range);
}

}  // namespace
}  // namespace varnik::sql
