// Command sets on SQLite: array executions in batches, transactions, read commands with and
// without parameter rows, blobs, and the data-record conversions.
#include "sql/CommandSets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "sql/DatabaseSettings.h"
#include "sql/StructureCheck.h"
#include "sql/VDODatabase.h"
#include "sql/VDOTable.h"

namespace varnik::sql {
namespace {

// Each test gets its own SQLite file with an open connection and an empty PROBE table. FTabDef
// describes the same four columns in the same order as the table, and the insert statement, the
// record columns and the read tables all rely on that order.
class CommandSetsTest : public TTempFolderTest {
 protected:
  CommandSetsTest() : TTempFolderTest("commandsets") {
    RegisterCoreClassesOnce(&ProvideDatabaseSettingsClasses);
    const std::string file = PathOf("Befehle Ä.db");
    // The file is created empty before the connection opens it. SQLite takes a file of zero length
    // as an empty database, so the CREATE TABLE below starts from nothing.
    PutFileText(file, "");
    FDatabase = std::make_unique<TVDODatabase>(FDC_DataBase, "Bohrdaten");
    FDatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + file, "", true);
    // Two details carry tests: NOT NULL on ID gives a row without an ID something to violate, and
    // the lack of a primary key lets ID 1 be inserted twice in ParameterRowsRestartNumbering.
    FDatabase->VDO_ExecuteSQL("CREATE TABLE PROBE (ID INTEGER NOT NULL, NAME VARCHAR(10), WERT DOUBLE, DATUM TEXT)");
    // The position in this list is both the column index of a data record and the parameter
    // number: index 1 is NAME and feeds :P1. The length 10 of NAME is the limit at which its text
    // is cut when bound.
    FTabDef.Add({"ID", varnft_Int, 0});
    FTabDef.Add({"NAME", varnft_Text, 10});
    FTabDef.Add({"WERT", varnft_Double, 0});
    FTabDef.Add({"DATUM", varnft_Date, 0});
  }

  // The returned reference points into the set. Tests hold several of them while adding more
  // commands, so Add must not move the commands that are already there.
  TVDO_DF_ExecuteCommand& AddInsert(TVDO_DF_ExecuteCommandSet& set) {
    TVDO_DF_ExecuteCommand& cmd = set.Add("INSERT INTO PROBE (ID, NAME, WERT, DATUM) VALUES (:P0, :P1, :P2, :P3)");
    cmd.TabDef.Assign(FTabDef);
    return cmd;
  }

  // Engines differ in the kind of an aggregate: compare its text.
  std::string Scalar(std::string_view sql) {
    // NULL arrives as std::monostate and falls through to the last return. A double goes through
    // std::to_string, so 6000.5 becomes "6000.500000"; callers that expect a fraction parse the
    // text again instead of comparing it.
    TVDOValue v = VDO_FDC_ExecuteScalar(*FDatabase, sql);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return "NULL";
  }
  std::string RowCount() { return Scalar("SELECT COUNT(*) FROM PROBE"); }

  // The tests compare English wording, so the message language is fixed for the life of the
  // fixture. As members go in reverse order, the database object is destroyed before this guard.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TVDODatabase> FDatabase;
  TVDO_DF_TabDef FTabDef;
};

TEST_F(CommandSetsTest, ExecutesManyRowsInArraysAndConsumesThem) {
  TVDO_DF_ExecuteCommandSet set;
  TVDO_DF_ExecuteCommand& cmd = AddInsert(set);
  // For any array size that divides 12000 the last array holds a single row, so a loop that
  // handles full arrays alone would lose row 12001. DATUM is left unset in all rows and must not
  // disturb the binding.
  for (int i = 1; i <= 12001; ++i) {
    TVDO_DF_DataRecord& row = cmd.AppendRecord();
    row.SetIntValue(0, i);
    row.SetStringValue(1, "Zeile " + std::to_string(i));
    row.SetStringValue(2, "0.5");
  }
  FDatabase->VDO_BeginTransaction();
  VDO_ExecuteCommandSet(*FDatabase, set);
  FDatabase->VDO_CommitTransaction();
  // Executing empties the record list of the command while the command itself stays in the set. A
  // caller who needs the rows afterwards must copy them first.
  EXPECT_EQ(cmd.DataRecords.Count(), 0);
  EXPECT_EQ(RowCount(), "12001");
  // 0.5 has an exact binary form, so 12001 * 0.5 is exactly 6000.5 and can be compared without a
  // tolerance.
  EXPECT_EQ(std::stod(Scalar("SELECT SUM(WERT) FROM PROBE")), 6000.5);
  // The free ID is the largest one plus one: 12001 gives 12002. The blob test covers the empty
  // table, where the result is 1.
  EXPECT_EQ(VDO_GetFreeID(*FDatabase, "SELECT MAX(ID) FROM PROBE"), 12002);
}

TEST_F(CommandSetsTest, ValuesAreBoundNullCutAndConverted) {
  TVDO_DF_ExecuteCommandSet set;
  TVDO_DF_ExecuteCommand& cmd = AddInsert(set);
  // Name, Wert and Datum are the texts put into the record, StoredName is what the database must
  // hold afterwards. The three flags say which columns must come back as NULL.
  struct Case {
    std::string Name, Wert, Datum;
    std::string StoredName;
    bool NameNull, WertNull, DatumNull;
  };
  // An empty text is bound as NULL. Text is cut by characters and not by bytes: "Größe ÄÖÜ " has
  // 10 characters but 15 bytes in UTF-8. Quotes and semicolons are plain data because the values
  // are bound, so the last name is merely cut to "'; DROP TA". Blanks around a number, as in " 2.5
  // ", are accepted.
  const std::vector<Case> cases{
      {"O'Brien's", "1.25", "24.12.2023", "O'Brien's", false, false, false},
      {"Größe ÄÖÜ äöü ß", "", "", "Größe ÄÖÜ ", false, true, true},
      {"", "-3", "", "", true, false, true},
      {"'; DROP TABLE PROBE; --", " 2.5 ", "", "'; DROP TA", false, false, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    TVDO_DF_DataRecord& row = cmd.AppendRecord();
    row.SetIntValue(0, static_cast<std::int64_t>(i + 1));
    row.SetStringValue(1, cases[i].Name);
    row.SetStringValue(2, cases[i].Wert);
    row.SetStringValue(3, cases[i].Datum);
  }
  VDO_ExecuteCommandSet(*FDatabase, set);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    TVDOReadResult r = FDatabase->VDO_ReadSQL("SELECT NAME, WERT, DATUM FROM PROBE WHERE ID = :P0",
                                              {{"P0", static_cast<std::int64_t>(i + 1)}});
    ASSERT_EQ(r.Rows.size(), 1u);
    // The NULL check comes first because std::get on a variant holding std::monostate throws. For
    // the other rows std::get also demands that the name came back as text and not as another
    // kind.
    EXPECT_EQ(std::holds_alternative<std::monostate>(r.Rows[0][0]), cases[i].NameNull);
    if (!cases[i].NameNull) {
      EXPECT_EQ(std::get<std::string>(r.Rows[0][0]), cases[i].StoredName);
    }
    EXPECT_EQ(std::holds_alternative<std::monostate>(r.Rows[0][1]), cases[i].WertNull);
    EXPECT_EQ(std::holds_alternative<std::monostate>(r.Rows[0][2]), cases[i].DatumNull);
  }

  // Reading them back: the date as dotted text, the running number as record ID.
  TVDOTable table;
  // The read table takes its fields from the same definition as the insert, so each value passes
  // through the same column type in both directions. That is what turns the stored date back into
  // "24.12.2023".
  AppendFieldsFromDFTabDef(table.FieldDefs(), FTabDef);
  TVDO_DF_ReadCommandSet2 reads;
  TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME, WERT, DATUM FROM PROBE ORDER BY ID", table);
  // With -1 no column supplies the record ID and the rows are counted from 1. The stored IDs are
  // also 1 to 4 here; ReadColumnsAndRecordIDs uses 7 and 9 to tell the two sources apart.
  read.RecIDField = -1;
  read.ReadColumns = 4;
  VDO_ReadCommandSet2(*FDatabase, reads);
  ASSERT_EQ(table.GetRecordCount(), 4);
  EXPECT_EQ(table.Record(0).RecordID, 1);
  EXPECT_EQ(table.Record(3).RecordID, 4);
  EXPECT_EQ(table.Record(0).GetValue(1), "O'Brien's");
  EXPECT_EQ(table.Record(0).GetValue(3), "24.12.2023");
  EXPECT_EQ(table.Record(0).GetValueReal(2), 1.25);
  EXPECT_EQ(table.Record(1).GetValue(1), "Größe ÄÖÜ ");
  EXPECT_EQ(table.Record(2).GetValueInt(2), -3);
  // The field is looked up by name without regard to case, "wert" finding WERT, and a NULL from
  // the database reads as empty.
  EXPECT_TRUE(table.Record(1).GetValueEmpty("wert"));
}

// Three commands share one set: the first succeeds, the second fails on its first row and the
// third is not reached. The test pins down what is left in the records and in the database after
// that.
TEST_F(CommandSetsTest, FailingStatementRollsBackAndKeepsUnboundRows) {
  TVDO_DF_ExecuteCommandSet set;
  TVDO_DF_ExecuteCommand& good = AddInsert(set);
  for (int i = 1; i <= 6000; ++i) good.AppendRecord().SetIntValue(0, i);
  TVDO_DF_ExecuteCommand& bad = AddInsert(set);
  bad.AppendRecord().SetStringValue(1, "ohne ID");  // ID NULL violates NOT NULL
  bad.AppendRecord().SetIntValue(0, 1);
  TVDO_DF_ExecuteCommand& after = AddInsert(set);
  after.AppendRecord().SetIntValue(0, 99);

  FDatabase->VDO_BeginTransaction();
  try {
    // The error leaves this call with the transaction still open. Rolling back is the caller's
    // task, which is why the handler below does it before the row count is checked.
    VDO_ExecuteCommandSet(*FDatabase, set);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    // The error text carries more than the engine's message: the failed statement and a PARAMETER
    // section are among its lines, so the failing command can be found from the error alone.
    EXPECT_NE(e.Errors().Text().find("PARAMETER"), std::string::npos);
    EXPECT_NE(e.Errors().Text().find("INSERT INTO PROBE"), std::string::npos);
    FDatabase->VDO_RollbackTransaction();
  }
  // The rollback restores the database, not the records. The 6000 rows of the first command are
  // gone from memory although none is stored, so running the set again would not insert them; the
  // command that was not reached still has its row.
  EXPECT_EQ(good.DataRecords.Count(), 0);
  EXPECT_EQ(after.DataRecords.Count(), 1);
  EXPECT_EQ(RowCount(), "0");
}

TEST_F(CommandSetsTest, ParameterErrorsAndCommandWithoutRows) {
  struct Case {
    TVarnikFieldType Type;
    std::string Value;
    std::string Message;  // empty: EConvertError
  };
  // The first two types have no parameter binding and raise IVDO16 whatever the value is. "zwölf"
  // has a valid type but is no integer, so its conversion fails; it has no message code here, and
  // just the error category is checked.
  const std::vector<Case> cases{
      {varnft_Unknown, "1", "IVDO16"},
      {varnft_Blob, "1", "IVDO16"},
      {varnft_Int, "zwölf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    // The set is built anew for each case. A refused row stays in its command, so a shared set
    // would raise the first error again in the following cases.
    TVDO_DF_ExecuteCommandSet set;
    TVDO_DF_ExecuteCommand& cmd = set.Add("INSERT INTO PROBE (ID) VALUES (:P0)");
    cmd.TabDef.Add({"ID", c.Type, 0});
    cmd.AppendRecord().SetStringValue(0, c.Value);
    try {
      VDO_ExecuteCommandSet(*FDatabase, set);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      if (!c.Message.empty()) {
        EXPECT_NE(e.Errors().Text().find(c.Message), std::string::npos);
      }
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    }
    EXPECT_EQ(cmd.DataRecords.Count(), 1);  // never bound
  }
  TVDO_DF_ExecuteCommandSet set;
  // A command without rows and without a column definition is executed once, just as it stands.
  // The count of 1 below also shows that the three refused rows above left nothing in the table.
  set.Add("INSERT INTO PROBE (ID, NAME) VALUES (7, 'fest')");
  VDO_ExecuteCommandSet(*FDatabase, set);
  EXPECT_EQ(RowCount(), "1");
}

TEST_F(CommandSetsTest, AnotherDatabaseTypeRaisesEachOperationsInternalCode) {
  // This database object is not opened. Each operation therefore has to raise its own code for the
  // unsupported type without relying on a connection.
  TVDODatabase ado(ADO_DataBase, "Altdaten");
  TVDO_DF_ExecuteCommandSet executeSet;
  executeSet.Add("DELETE FROM PROBE");
  TVDOTable table;
  TVDO_DF_ReadCommandSet2 readSet;
  readSet.Add("SELECT * FROM PROBE", table);
  std::string blob;
  struct Case {
    std::string Code;
    std::function<void()> Action;
  };
  // Each operation has a code of its own, so the message tells which one was called. The lambdas
  // hold references to the locals above, which is fine because they run inside this test. The
  // comparison below is for the whole message, so no text may be added around the code.
  const std::vector<Case> cases{
      {"IVDO10", [&] { VDO_ExecuteCommandSet(ado, executeSet); }},
      {"IVDO4", [&] { VDO_ReadCommandSet2(ado, readSet); }},
      {"IVDO11", [&] { ado.VDO_GetBlobData("SELECT DATUM FROM PROBE", blob); }},
      {"IVDO12", [&] { ado.VDO_PutBlobData("PROBE", "DATUM", "ID=1", "Bytes"); }},
      {"IVDO13", [&] { ado.VDO_BeginTransaction(); }},
      {"IVDO14", [&] { ado.VDO_CommitTransaction(); }},
      {"IVDO15", [&] { ado.VDO_RollbackTransaction(); }},
      {"IVDO17", [&] { VDO_FDC_ExecuteScalar(ado, "SELECT COUNT(*) FROM PROBE"); }},
      {"IVDO20200618", [&] { VDO_GetFreeID(ado, "SELECT MAX(ID) FROM PROBE"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(RaisedError(c.Action).Message(), c.Code);
  }
}

TEST_F(CommandSetsTest, ParameterRowsRestartNumbering) {
  FDatabase->VDO_ExecuteSQL("INSERT INTO PROBE (ID, NAME) VALUES (1, 'a'), (1, 'b'), (2, 'c'), (3, 'Ä')");
  TVDOTable table;
  table.FieldDefs().AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
  table.FieldDefs().AddTextFieldDef("NAME", 10);
  // The table is input and output at once. Its rows are parameter rows, the query running once for
  // each with field 0 as :P0, and the results replace them: two rows go in and three come out.
  table.AppendRecord_Intf(0)->SetValueInt(0, 1);
  table.AppendRecord_Intf(0)->SetValueInt(0, 3);
  TVDO_DF_ReadCommandSet2 reads;
  TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME FROM PROBE WHERE ID = :P0 ORDER BY NAME", table);
  read.RecIDField = -1;
  read.ReadColumns = 2;
  VDO_ReadCommandSet2(*FDatabase, reads);
  ASSERT_EQ(table.GetRecordCount(), 3);
  // ID 1 matches 'a' and 'b', numbered 1 and 2. The run for ID 3 matches 'Ä' and starts at 1
  // again, so with parameter rows a running number is not unique within the table.
  EXPECT_EQ(table.Record(0).RecordID, 1);
  EXPECT_EQ(table.Record(1).RecordID, 2);
  EXPECT_EQ(table.Record(2).RecordID, 1);
  EXPECT_EQ(table.Record(2).GetValue(1), "Ä");
}

TEST_F(CommandSetsTest, UniqueEntriesAndRelations) {
  TVDOTable t1, t2;
  t1.FieldDefs().AddTextFieldDef("FIELD1", 254);
  t2.FieldDefs().AddTextFieldDef("FIELD1", 254);
  for (const char* v : {"1", "2"}) t1.AppendRecord_Intf(0)->SetValue(0, v);
  for (const char* v : {"1", "2", "3"}) t2.AppendRecord_Intf(0)->SetValue(0, v);
  TVDO_DF_ReadCommandSet2 reads;
  // The statements are empty because nothing is executed. The set serves as a list of tables that
  // the checks address by index, 0 for t1 and 1 for t2.
  reads.Add("", t1);
  reads.Add("", t2);
  std::string entry;
  // The arguments are table and field of the first side, then of the second. "3" exists in t2
  // alone: the result is 2 when the first side lacks the entry and 1 when the second side lacks
  // it. Equal sides give 0.
  EXPECT_EQ(reads.TestRelation(0, 0, 1, 0, entry), 2);
  EXPECT_EQ(entry, "3");
  EXPECT_EQ(reads.TestRelation(1, 0, 0, 0, entry), 1);
  EXPECT_EQ(entry, "3");
  EXPECT_EQ(reads.TestRelation(0, 0, 0, 0, entry), 0);
  // The entry still held "3" from the call before, so this shows that it is cleared when there is
  // no difference.
  EXPECT_EQ(entry, "");

  t1.AppendRecord_Intf(0)->SetValue(0, "ä");
  t1.AppendRecord_Intf(0)->SetValue(0, "Ä");
  // "ä" and "Ä" count as two entries, so the comparison respects case. The second "Ä" added below
  // is the first real duplicate.
  EXPECT_NO_THROW(reads.CheckUniqueEntries(0, 0, "Tabelle", "Spalte"));
  t1.AppendRecord_Intf(0)->SetValue(0, "Ä");
  try {
    reads.CheckUniqueEntries(0, 0, "Tabelle", "Spalte");
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.Message(), "The table Tabelle contains a double entry in the column Spalte.");
  }
}

TEST_F(CommandSetsTest, ReadColumnsAndRecordIDs) {
  FDatabase->VDO_ExecuteSQL("INSERT INTO PROBE (ID, NAME, WERT) VALUES (7, 'Öl', 2.5), (9, NULL, 3)");
  struct Case {
    const char* Title;
    std::int32_t RecIDField;
    std::int32_t ReadColumns;
    std::vector<std::int32_t> IDs;
    std::vector<std::string> Names;  // field 1 of each row
  };
  // ReadColumns of -1 without rtcoo_ExpandStructure fills no field, yet both rows arrive. The last
  // case takes the record ID from WERT, a result column the table has no field for: 2.5 is rounded
  // to 3 and 3 stays 3, so record IDs may repeat. Its 9 read columns exceed the result without an
  // error.
  const std::vector<Case> cases{
      {"all unresolved without a structure step", -1, -1, {1, 2}, {"", ""}},
      {"one column", 0, 1, {7, 9}, {"", ""}},
      {"two columns", 0, 2, {7, 9}, {"Öl", ""}},
      {"more than the fields", 2, 9, {3, 3}, {"Öl", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    TVDOTable table;
    table.FieldDefs().AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
    table.FieldDefs().AddTextFieldDef("NAME", 10);
    TVDO_DF_ReadCommandSet2 reads;
    TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME, WERT FROM PROBE ORDER BY ID", table);
    read.RecIDField = c.RecIDField;
    read.ReadColumns = c.ReadColumns;
    VDO_ReadCommandSet2(*FDatabase, reads);
    // Without rtcoo_ExpandStructure neither the command nor the field list is adjusted, so even
    // the 9 stays as it was set.
    EXPECT_EQ(read.ReadColumns, c.ReadColumns);
    EXPECT_EQ(table.FieldDefs().GetFieldCount(), 2);
    ASSERT_EQ(table.GetRecordCount(), 2);
    for (std::int32_t r = 0; r < 2; ++r) {
      EXPECT_EQ(table.Record(r).RecordID, c.IDs[r]);
      EXPECT_EQ(table.Record(r).GetValue(1), c.Names[r]);
    }
    EXPECT_EQ(table.Record(0).GetValueEmpty(0), c.ReadColumns == -1);
  }
}

TEST_F(CommandSetsTest, ExpandStructureAppendsTheResultsColumns) {
  FDatabase->VDO_ExecuteSQL("CREATE TABLE ZEIT (ID INTEGER, NAME VARCHAR(20), T DATETIME)");
  FDatabase->VDO_ExecuteSQL("INSERT INTO ZEIT VALUES (1, 'Bohrung Süd', '2024-02-01 13:14:15'), (2, NULL, NULL)");
  struct Case {
    bool Detect;
    TVarnikFieldType TType;
    std::string TValue;
  };
  // The DATETIME column is taken as a date unless detection is switched on, and the time of day is
  // then dropped. With detection the time is kept and milliseconds are shown as ":000". The
  // temporary vector lives until the loop ends.
  for (const Case& c : std::vector<Case>{{false, varnft_Date, "01.02.2024"},
                                         {true, varnft_TimeStamp, "01.02.2024 13:14:15:000"}}) {
    SCOPED_TRACE(c.Detect);
    TVDOTable table;
    table.FieldDefs().AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
    TVDO_DF_ReadCommandSet2 reads;
    TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME, T FROM ZEIT ORDER BY ID", table);
    read.RecIDField = -1;
    read.ReadColumns = -1;
    read.CommandOptions.Include(rtcoo_ExpandStructure);
    if (c.Detect) read.CommandOptions.Include(rtcoo_DetectDateTimeFields);
    VDO_ReadCommandSet2(*FDatabase, reads);
    // The structure step replaces the -1 in the command by the real number of result columns. A
    // command reused for another query would therefore start with 3.
    EXPECT_EQ(read.ReadColumns, 3);
    const TVDOFieldDefs& fields = table.FieldDefs();
    ASSERT_EQ(fields.GetFieldCount(), 3);
    EXPECT_EQ(fields.GetFieldDef_Intf(0)->GetPhysicalIndex(), 0);
    EXPECT_EQ(fields.GetFieldDef_Intf(1)->GetFieldName(), "NAME");
    EXPECT_EQ(fields.GetFieldDef_Intf(1)->GetFieldType(), varnft_Text);
    EXPECT_EQ(fields.GetFieldDef_Intf(2)->GetFieldType(), c.TType);
    EXPECT_EQ(fields.GetFieldDef_Intf(2)->GetPhysicalIndex(), 2);
    ASSERT_EQ(table.GetRecordCount(), 2);
    EXPECT_EQ(table.Record(0).GetValueInt(0), 1);
    EXPECT_EQ(table.Record(0).GetValue(1), "Bohrung Süd");
    EXPECT_EQ(table.Record(0).GetValue(2), c.TValue);
    EXPECT_TRUE(table.Record(1).GetValueEmpty(2));
  }
}

TEST_F(CommandSetsTest, AlternateOrderReadsByNameAndStructureOnlyReadsNoRows) {
  FDatabase->VDO_ExecuteSQL("INSERT INTO PROBE (ID, NAME, WERT) VALUES (4, 'Ton', 0.125)");
  for (bool structureOnly : {false, true}) {
    SCOPED_TRACE(structureOnly);
    TVDOTable table;
    table.FieldDefs().AddTextFieldDef("name", 3);
    table.FieldDefs().AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
    TVDO_DF_ReadCommandSet2 reads;
    TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, WERT, NAME FROM PROBE", table);
    // This index counts the columns of the result, not the fields of the table. Result column 0 is
    // ID and gives record ID 4, whereas field 0 is "name" and holds "Ton".
    read.RecIDField = 0;
    read.ReadColumns = -1;
    read.CommandOptions.Include(rtcoo_ExpandStructure).Include(rtcoo_AllowAlternateOrder);
    if (structureOnly) read.CommandOptions.Include(rtcoo_GetStructureOnly);
    VDO_ReadCommandSet2(*FDatabase, reads);
    const TVDOFieldDefs& fields = table.FieldDefs();
    ASSERT_EQ(fields.GetFieldCount(), 3);
    // The result order is ID, WERT, NAME. The field "name" matches NAME despite its case and
    // points to column 2, ID points to 0, and the missing WERT is appended with index 1. Existing
    // fields keep their places.
    EXPECT_EQ(fields.GetFieldDef_Intf(0)->GetPhysicalIndex(), 2);
    EXPECT_EQ(fields.GetFieldDef_Intf(1)->GetPhysicalIndex(), 0);
    EXPECT_EQ(fields.GetFieldDef_Intf(2)->GetFieldName(), "WERT");
    EXPECT_EQ(fields.GetFieldDef_Intf(2)->GetFieldType(), varnft_Double);
    EXPECT_EQ(fields.GetFieldDef_Intf(2)->GetPhysicalIndex(), 1);
    if (structureOnly) {
      EXPECT_EQ(table.GetRecordCount(), 0);
      continue;
    }
    ASSERT_EQ(table.GetRecordCount(), 1);
    EXPECT_EQ(table.Record(0).RecordID, 4);
    EXPECT_EQ(table.Record(0).GetValue(0), "Ton");
    EXPECT_EQ(table.Record(0).GetValueInt(1), 4);
    EXPECT_EQ(table.Record(0).GetValue(2), "0.125");
  }
}

TEST_F(CommandSetsTest, StructureErrorOfAReadCommand) {
  FDatabase->VDO_ExecuteSQL("INSERT INTO PROBE (ID, NAME) VALUES (1, 'x')");
  TVDOTable table;
  // NAME is text in the database but numeric here. Matching by name brings the two together, so
  // the structure step has to refuse the query before any row is stored in the table.
  table.FieldDefs().AddField_Intf("NAME", varnft_Int, 0, ftUnknown, -1);
  TVDO_DF_ReadCommandSet2 reads;
  TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME FROM PROBE", table);
  read.ReadColumns = -1;
  read.CommandOptions.Include(rtcoo_ExpandStructure).Include(rtcoo_AllowAlternateOrder);
  try {
    VDO_ReadCommandSet2(*FDatabase, reads);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    const std::string lines = e.Errors().Text();
    EXPECT_NE(lines.find("The column NAME is not a numeric field."), std::string::npos) << lines;
    // A read command has no table name of its own, so the message names its SQL statement instead.
    EXPECT_NE(lines.find("The table structure SELECT ID, NAME FROM PROBE contains error(s)."), std::string::npos);
    EXPECT_NE(lines.find("PARAMETER\r\n-"), std::string::npos);
  }
  EXPECT_EQ(table.GetRecordCount(), 0);
}

TEST_F(CommandSetsTest, TemporaryTextTableTakesAnyColumnAsText) {
  FDatabase->VDO_ExecuteSQL("INSERT INTO PROBE (ID, NAME, WERT) VALUES (1, 'Größe', 1.5), (2, 'Öl', NULL)");
  TVDOTable table;
  // The field name FIELD1 does not occur in the query. Without the structure options the columns
  // are assigned by position, so any single column can be read into this text field.
  table.FieldDefs().AddTextFieldDef("FIELD1", 254);
  TVDO_DF_ReadCommandSet2 reads;
  reads.Add("SELECT NAME FROM PROBE ORDER BY ID", table).ReadColumns = 1;
  TVDOTable second;
  second.FieldDefs().AddTextFieldDef("FIELD1", 254);
  TVDO_DF_ReadCommand2& numbers = reads.Add("SELECT WERT, ID FROM PROBE ORDER BY ID", second);
  numbers.ReadColumns = 1;
  // The record ID may come from a column beyond ReadColumns: WERT alone fills the field, while ID,
  // at index 1, supplies the record ID.
  numbers.RecIDField = 1;
  VDO_ReadCommandSet2(*FDatabase, reads);
  ASSERT_EQ(table.GetRecordCount(), 2);
  EXPECT_EQ(table.Record(0).GetValue(0), "Größe");
  EXPECT_EQ(table.Record(1).GetValue(0), "Öl");
  ASSERT_EQ(second.GetRecordCount(), 2);
  EXPECT_EQ(second.Record(0).GetValue(0), "1.5");
  EXPECT_EQ(second.Record(1).RecordID, 2);
  EXPECT_TRUE(second.Record(1).GetValueEmpty(0));
}

TEST_F(CommandSetsTest, BlobWithEveryByteRoundTrips) {
  FDatabase->VDO_ExecuteSQL("CREATE TABLE DOKUMENT (ID INTEGER, NAME TEXT, INHALT BLOB)");
  FDatabase->VDO_ExecuteSQL("INSERT INTO DOKUMENT (ID, NAME) VALUES (1, 'Größe')");
  std::string bytes;
  // The 512 bytes hold each value from 0 to 255 twice, zero included. Code that stops at a zero
  // byte or converts the data as text would change the result.
  for (int round = 0; round < 2; ++round)
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  FDatabase->VDO_PutBlobData("DOKUMENT", "INHALT", "ID = 1", bytes);
  std::string read = "unverändert";
  EXPECT_TRUE(FDatabase->VDO_GetBlobData("SELECT INHALT FROM DOKUMENT WHERE ID = 1", read));
  EXPECT_EQ(read, bytes);

  read = "unverändert";
  EXPECT_FALSE(FDatabase->VDO_GetBlobData("SELECT INHALT FROM DOKUMENT WHERE ID = 2", read));
  // When no row matches, the call returns false and leaves the caller's string alone, so the
  // return value must be checked before the string is used.
  EXPECT_EQ(read, "unverändert");
  // PROBE is empty here, so MAX(ID) is NULL and the first free ID is 1.
  EXPECT_EQ(VDO_GetFreeID(*FDatabase, "SELECT MAX(ID) FROM PROBE"), 1);
}

TEST(DataRecordTest, ValuesAsTexts) {
  // The 5 is the record ID and not a number of columns; the test goes on to fill columns up to 7,
  // which are added as needed.
  TVDO_DF_DataRecord row(5);
  row.SetStringValue(0, "Größe");
  // Setting an empty text removes the entry, so an unset column and an emptied one are the same.
  row.SetStringValue(0, "");
  EXPECT_TRUE(row.ColEntries.empty());
  row.SetIntValue(1, -42);
  EXPECT_EQ(row.GetStringValue(1), "-42");
  row.SetStringValue(2, "x1");
  // Reading "x1" as an integer gives 0 without an error. That is more lenient than binding, where
  // a text that is no integer raises an error.
  EXPECT_EQ(row.GetIntValue(2), 0);
  row.SetStringValue(3, " 3.75 ");
  EXPECT_EQ(row.GetRealValue(3), 3.75);
  // A date value of 0 means no date and is stored as an empty text, not as a calendar day.
  row.SetDateValue(4, 0);
  EXPECT_EQ(row.GetStringValue(4), "");
  row.SetStringValue(4, "01.02.2024");
  // The date goes from text to number and back. The time stamp below takes the same path and must
  // keep its 16 milliseconds.
  row.SetDateValue(5, row.GetDateValue(4));
  EXPECT_EQ(row.GetStringValue(5), "01.02.2024");
  row.SetStringValue(6, "01.02.2024 13:14:15:016");
  row.SetTimeStamp(7, row.GetTimeStamp(6));
  EXPECT_EQ(row.GetStringValue(7), "01.02.2024 13:14:15:016");
  TVDO_DF_DataRecord copy;
  copy.Assign(row);
  EXPECT_EQ(copy.RecID, 5);
  EXPECT_EQ(copy.ColEntries, row.ColEntries);
}

}  // namespace
}  // namespace varnik::sql
