// The generic table operations on every test engine: create with indexes, check, widen, add and
// drop columns, insert, update, delete, read back, blobs, a rolled-back transaction, free IDs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlExecution.h"
#include "sql/DdlTypeNames.h"
#include "sql/VDOTable.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

using sql::TVDOFieldDefs;
using sql::TVDOTable;

// The settings with their DDL names, so that a test can name an engine's own.
void ProvideTestClasses() {
  ProvideDatabaseSettingsClasses();
  ProvideDdlTypeNameClasses();
}

// Gives each test an empty SQLite file, the connections of all test engines and a sample table of
// four columns. BoreholeFields fixes the column order ID, NAME, TIEFE, DATUM, and AddRow and Rows
// address the columns by these positions 0 to 3, so a change of the order has to be made in all
// three.
class TableOperationsTest : public TTempFolderTest {
 protected:
  TableOperationsTest() : TTempFolderTest("tableops") {
    RegisterCoreClassesOnce(&ProvideTestClasses);
  }

  // Runs body once per engine on a fresh connection; the tables named in tables are dropped
  // before and after, so a failed run leaves nothing for the next one.
  void OnEveryEngine(const std::vector<std::string>& tables, const std::function<void(TVDOBASDatabase&)>& body) {
    // The blank and the umlaut in the file name take the path through the connection string and
    // the file opening in its harder form.
    const std::string file = PathOf("Tabellen Ä.db");
    PutFileText(file, "");
    for (const TTestEngine& engine : TestEngines(file)) {
      SCOPED_TRACE(engine.Name);
      TVDOBASDatabase database(FDC_DataBase, "Prüfdaten");
      database.VDO_OpenConnection(engine.ConnectionString, "", true);
      // Unconditional: whether a table exists is itself under test.
      auto dropAll = [&] {
        // Each table has its own try, so a table that does not exist does not keep the following
        // ones from being dropped.
        for (const std::string& table : tables) {
          try {
            database.DropTableInDB(table);
          } catch (const EVarnikError&) {
          }
        }
      };
      dropAll();
      // An error of the body is recorded here and goes no further, so the tables are dropped and
      // the next engine still gets its turn.
      try {
        body(database);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << ErrorListText(e, true);
      }
      dropAll();
    }
  }

  // ID (unique index), NAME (index), TIEFE, DATUM.
  static void BoreholeFields(TVDOFieldDefs& defs) {
    // The option 3 is indexed (1) plus unique (2). The physical type ftUnknown and the index -1
    // mean that the column has not been seen yet; a check against the table replaces them.
    defs.AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1)->SetFieldOpt(3);
    defs.AddField_Intf("NAME", varnft_Text, 40, ftUnknown, -1)->SetFieldOpt(1);
    defs.AddField_Intf("TIEFE", varnft_Double, 0, ftUnknown, -1);
    defs.AddField_Intf("DATUM", varnft_Date, 0, ftUnknown, -1);
  }

  static void AddRow(TVDOTable& table, std::int32_t id, const std::string& name, const std::string& depth,
                     const std::string& date) {
    // The ID is kept twice, as the number of the record in memory and as the text of column 0,
    // which is what gets written to the table. All values are set as text, with a decimal point in
    // the depth and dd.mm.yyyy in the date.
    sql::TVDORecord& record = *table.AppendRecord_Intf(id);
    record.SetValue(0, std::to_string(id));
    record.SetValue(1, name);
    record.SetValue(2, depth);
    record.SetValue(3, date);
  }

  // All rows of the table ordered by ID, each as "ID|NAME|TIEFE|DATUM".
  static std::vector<std::string> Rows(TVDOBASDatabase& database, std::string_view table) {
    // Reads into a new table, so nothing of the inserted records can show through. An empty date
    // leaves the last part empty, as in "3|Pegel ö|0|".
    TVDOTable read;
    BoreholeFields(read.FieldDefs());
    database.ReadTableContent("SELECT * FROM " + std::string(table) + " ORDER BY ID", read, {});
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < read.GetRecordCount(); ++i) {
      const sql::TVDORecord& r = read.Record(i);
      rows.push_back(r.GetValue(0) + "|" + r.GetValue(1) + "|" + r.GetValue(2) + "|" + r.GetValue(3));
    }
    return rows;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(TableOperationsTest, CreatesWithIndexesAndChecksAgainstADefinition) {
  OnEveryEngine({"VARNIK_TO_IDX"}, [](TVDOBASDatabase& database) {
    EXPECT_FALSE(database.TableInDBExists("VARNIK_TO_IDX"));
    TVDOFieldDefs defs;
    BoreholeFields(defs);
    // The table does not exist yet, so tddl_CheckOrCreate creates it. The same call fills defs
    // with the physical types and column indexes tested below.
    database.CheckTableInDB("VARNIK_TO_IDX", tddl_CheckOrCreate, defs, {}, "NAME,ID");
    EXPECT_TRUE(database.TableInDBExists("VARNIK_TO_IDX"));
    EXPECT_NE(defs.GetFieldDef_Intf(1)->GetPhysicalDataType(), ftUnknown);
    EXPECT_EQ(defs.GetFieldDef_Intf(3)->GetPhysicalIndex(), 3);

    TStringList indexes;
    VDO_TableGetIndexList(database, "VARNIK_TO_IDX", indexes);
    std::vector<std::string> upper;
    // Index names come back in the case the engine stores them in, so they are compared in upper
    // case.
    for (std::int32_t i = 0; i < indexes.Count(); ++i) upper.push_back(UpperCaseAscii(indexes[i]));
    for (const char* name : {"VARNIK_TO_IDX_I1", "VARNIK_TO_IDX_I2", "VARNIK_TO_IDX_C1"})
      EXPECT_NE(std::find(upper.begin(), upper.end(), name), upper.end()) << name;

    // A shorter definition learns the further columns of the table.
    TVDOFieldDefs shorter;
    shorter.AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
    // The length 10 is no error against the column of 40, because the check takes the length from
    // the column and does not compare it.
    shorter.AddField_Intf("NAME", varnft_Text, 10, ftUnknown, -1);
    database.CheckTableInDB("VARNIK_TO_IDX", tddl_Check, shorter, {ctopt_ExpandStructure}, "");
    // An ASSERT, since the lines below fetch the field at position 2, which exists only if the
    // definition was expanded.
    ASSERT_EQ(shorter.GetFieldCount(), 4);
    EXPECT_EQ(UpperCaseAscii(shorter.GetFieldDef_Intf(2)->GetFieldName()), "TIEFE");
    EXPECT_EQ(shorter.GetFieldDef_Intf(2)->GetFieldType(), varnft_Double);

    TVDOFieldDefs structure;
    database.CreateTabStructureFromTable("VARNIK_TO_IDX", structure, {});
    EXPECT_EQ(structure.GetFieldCount(), 4);

    TVDOFieldDefs wrong;
    // A definition of one field is short enough for the table, so the refusal must come from the
    // name, which the table does not have.
    wrong.AddField_Intf("FALSCH", varnft_Int, 0, ftUnknown, -1);
    EXPECT_THROW(database.CheckTableInDB("VARNIK_TO_IDX", tddl_Check, wrong, {}, ""), EVarnikError);
  });
}

TEST_F(TableOperationsTest, InsertsUpdatesDeletesAndReadsBack) {
  OnEveryEngine({"VARNIK_TO_ROWS"}, [](TVDOBASDatabase& database) {
    TVDOTable table;
    BoreholeFields(table.FieldDefs());
    database.CreateTableInDB(table.FieldDefs(), "VARNIK_TO_ROWS");
    // The rows carry what a literal or a conversion could spoil: an apostrophe, letters outside
    // ASCII, a negative depth, and a zero next to an empty date, which have to stay different.
    AddRow(table, 1, "Bohrung Ä'1", "12.5", "24.12.2020");
    AddRow(table, 2, "Brunnen ß", "-3.25", "01.02.2003");
    AddRow(table, 3, "Pegel ö", "0", "");
    database.InsertTableData("VARNIK_TO_ROWS", table, true);
    EXPECT_EQ(Rows(database, "VARNIK_TO_ROWS"),
              (std::vector<std::string>{"1|Bohrung Ä'1|12.5|24.12.2020", "2|Brunnen ß|-3.25|01.02.2003", "3|Pegel ö|0|"}));

    // A reference into the table's own record, so the new values are set in memory first and the
    // update then writes them to the row with the same ID.
    sql::TVDORecord& second = table.Record(1);
    second.SetValue(1, "Brunnen neu");
    second.SetValue(2, "7.75");
    database.IDCMD_RecordActionExecute(sql::tecmd_update, &second, "VARNIK_TO_ROWS", "ID", table.FieldDefs(), -1, true);
    // Only the key column ID selects the row to delete, here the one with ID 3.
    database.IDCMD_RecordActionExecute(sql::tecmd_delete, &table.Record(2), "VARNIK_TO_ROWS", "ID", table.FieldDefs(),
                                       -1, false);
    EXPECT_EQ(Rows(database, "VARNIK_TO_ROWS"),
              (std::vector<std::string>{"1|Bohrung Ä'1|12.5|24.12.2020", "2|Brunnen neu|7.75|01.02.2003"}));

    EXPECT_EQ(database.GetRecordCount("VARNIK_TO_ROWS", "*", ""), 2);
    // After the update the depths are 12.5 and 7.75, so one row lies above 10.
    EXPECT_EQ(database.GetRecordCount("VARNIK_TO_ROWS", "ID", "TIEFE > 10"), 1);
    TStringList names;
    EXPECT_EQ(database.ReadFieldValues("VARNIK_TO_ROWS", "NAME", "", names), 2);
    // Each value is followed by CR LF, the last one too.
    EXPECT_EQ(names.Text(), "Bohrung Ä'1\r\nBrunnen neu\r\n");
    // Set beforehand to show that a search without a hit returns 0 and leaves the caller's
    // variable alone. The return value has to be checked, since an old content looks just like a
    // found one.
    std::string value = "unverändert";
    EXPECT_EQ(database.GetFieldValue("VARNIK_TO_ROWS", "NAME", "ID = 99", value), 0);
    EXPECT_EQ(value, "unverändert");
    EXPECT_EQ(database.GetFieldValue("VARNIK_TO_ROWS", "NAME", "ID = 2", value), 1);
    EXPECT_EQ(value, "Brunnen neu");
    EXPECT_TRUE(database.HasContent("SELECT ID FROM VARNIK_TO_ROWS WHERE ID = 1", {}));
    EXPECT_FALSE(database.HasContent("SELECT ID FROM VARNIK_TO_ROWS WHERE ID = 3", {}));

    // The table has no fields at first; the read creates them from the two selected columns.
    TVDOTable unstructured;
    EXPECT_EQ(database.ReadUnstructuredTableData("VARNIK_TO_ROWS", "ID, NAME", "", "ID", false, unstructured, {}), 2);
    EXPECT_EQ(unstructured.FieldDefs().GetFieldCount(), 2);
    EXPECT_EQ(unstructured.Record(1).GetValue(1), "Brunnen neu");

    database.DeleteTableData("VARNIK_TO_ROWS", "ID = 1");
    EXPECT_EQ(database.GetRecordCount("VARNIK_TO_ROWS", "ID", ""), 1);
    // An empty condition means no WHERE, and the whole table is emptied. A caller that builds its
    // condition must make sure it is not empty by accident.
    database.DeleteTableData("VARNIK_TO_ROWS", "");
    EXPECT_EQ(database.GetRecordCount("VARNIK_TO_ROWS", "ID", ""), 0);
  });
}

TEST_F(TableOperationsTest, WidensAddsAndDropsColumns) {
  OnEveryEngine({"VARNIK_TO_ALTER"}, [](TVDOBASDatabase& database) {
    TVDOTable table;
    table.FieldDefs().AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
    table.FieldDefs().AddField_Intf("NAME", varnft_Text, 10, ftUnknown, -1);
    database.CreateTableInDB(table.FieldDefs(), "VARNIK_TO_ALTER");
    ConfigureFirebirdDDLNames(database);

    // The new length goes into the field definition first, because AlterTableModifyField takes the
    // wanted type and length from there.
    table.FieldDefs().GetFieldDef_Intf(1)->SetFieldLen(80);
    database.AlterTableModifyField("VARNIK_TO_ALTER", *table.FieldDefs().GetFieldDef_Intf(1));
    // The field has to be in the list before the next call, which gets only its name and looks the
    // rest up in the list.
    table.FieldDefs().AddField_Intf("NOTIZ", varnft_Text, 30, ftUnknown, -1);
    database.AlterTableAddField("VARNIK_TO_ALTER", table.FieldDefs(), "NOTIZ");
    // Compares by position, which works because the added column stands last both in the table and
    // in the list.
    database.CheckTableInDB("VARNIK_TO_ALTER", tddl_Check, table.FieldDefs(), {}, "");

    // 55 characters, so the text fits the new length of 80 and not the old one.
    const std::string longName = "Grundwassermessstelle Ölmühle am Bach, Süd-Ost 12345678";  // beyond 10
    sql::TVDORecord& row = *table.AppendRecord_Intf(1);
    row.SetValue(0, "1");
    row.SetValue(1, longName);
    row.SetValue(2, "Notiz");
    database.InsertTableData("VARNIK_TO_ALTER", table, true);
    // The check learnt the widened length: the value is not cut to the old 10.
    EXPECT_EQ(table.FieldDefs().GetFieldDef_Intf(1)->GetFieldLen(), 80);
    EXPECT_EQ(database.GetFieldValueUserSQL("SELECT NAME FROM VARNIK_TO_ALTER"), longName);

    // Written in lower case although it was created as NOTIZ: the name must find its column either
    // way.
    database.AlterTableDropField("VARNIK_TO_ALTER", "notiz");
    TVDOFieldDefs extra;
    extra.AddField_Intf("EXTRA", varnft_Int, 0, ftUnknown, -1);
    // This overload takes the single field itself, while the one above takes a list and a name.
    // The same list then serves to drop the column again.
    database.AlterTableAddField("VARNIK_TO_ALTER", *extra.GetFieldDef_Intf(0));
    database.AlterTableDropFields("VARNIK_TO_ALTER", extra);
    TVDOFieldDefs structure;
    database.CreateTabStructureFromTable("VARNIK_TO_ALTER", structure, {});
    // ID and NAME are left, so both added columns are really gone.
    EXPECT_EQ(structure.GetFieldCount(), 2);
  });
}

TEST_F(TableOperationsTest, WritesAndReadsBlobs) {
  OnEveryEngine({"VARNIK_TO_BLOB"}, [](TVDOBASDatabase& database) {
    TVDOTable table;
    table.FieldDefs().AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
    table.FieldDefs().AddField_Intf("BILD", varnft_Blob, 0, ftUnknown, -1);
    table.FieldDefs().AddField_Intf("NAME", varnft_Text, 20, ftUnknown, -1);
    database.CreateTableInDB(table.FieldDefs(), "VARNIK_TO_BLOB");
    // BILD at position 1 gets no value. The row is inserted without its blob, and VDO_PutBlobData
    // then fills the column in the existing row.
    sql::TVDORecord& row = *table.AppendRecord_Intf(1);
    row.SetValue(0, "1");
    row.SetValue(2, "Foto Ü");
    database.IDCMD_RecordActionExecute(sql::tecmd_insert, &row, "VARNIK_TO_BLOB", "ID", table.FieldDefs(), -1, false);

    // The length 11 is needed because the first byte is zero. The blank after \xA4 ends the hex
    // escape; without it the B of Bild would be read as a further hex digit.
    const std::string bytes("\x00\xFF\x01'\xC3\xA4 Bild", 11);
    database.VDO_PutBlobData("VARNIK_TO_BLOB", "BILD", "ID = 1", bytes);
    std::string read;
    EXPECT_TRUE(database.VDO_GetBlobData("SELECT BILD FROM VARNIK_TO_BLOB WHERE ID = 1", read));
    EXPECT_EQ(read, bytes);
    // No row with ID 2 exists, and the return value says so.
    EXPECT_FALSE(database.VDO_GetBlobData("SELECT BILD FROM VARNIK_TO_BLOB WHERE ID = 2", read));
    // Writing the blob must leave the other columns of the row as they were.
    EXPECT_EQ(database.GetFieldValueUserSQL("SELECT NAME FROM VARNIK_TO_BLOB"), "Foto Ü");
  });
}

TEST_F(TableOperationsTest, RolledBackInsertLeavesNoRowsAndFreeIDsFollowTheLargest) {
  OnEveryEngine({"VARNIK_TO_TRANS"}, [](TVDOBASDatabase& database) {
    TVDOTable table;
    BoreholeFields(table.FieldDefs());
    database.CreateTableInDB(table.FieldDefs(), "VARNIK_TO_TRANS");
    // An empty table has no largest ID, and the count starts at 1.
    EXPECT_EQ(database.GetFreeID("VARNIK_TO_TRANS", "ID"), 1);

    AddRow(table, 41, "Zurückgerollt", "1.5", "");
    database.VDO_BeginTransaction();
    // Has to stay within the transaction opened above. If InsertTableData committed by itself, the
    // row would survive the rollback and the count below would be 1.
    database.InsertTableData("VARNIK_TO_TRANS", table, false);
    database.VDO_RollbackTransaction();
    EXPECT_EQ(database.GetRecordCount("VARNIK_TO_TRANS", "ID", ""), 0);

    // The records in memory are not touched by the rollback, so the same table can be inserted
    // again.
    database.VDO_BeginTransaction();
    database.InsertTableData("VARNIK_TO_TRANS", table, false);
    database.VDO_CommitTransaction();
    // The largest ID is 41, so the next free one is 42; the gap from 1 to 40 is not filled.
    EXPECT_EQ(database.GetFreeID("VARNIK_TO_TRANS", "ID"), 42);
    // The condition limits the rows looked at. Row 41 falls outside ID < 10, so the answer is the
    // same as for an empty table.
    EXPECT_EQ(database.GetFreeID("VARNIK_TO_TRANS", "ID", "ID < 10"), 1);
  });
}

// A source table without records inserts nothing (no row of NULLs, no error).
TEST_F(TableOperationsTest, InsertingAnEmptyTableInsertsNoRow) {
  OnEveryEngine({"VARNIK_TO_LEER"}, [](TVDOBASDatabase& database) {
    TVDOTable table;
    BoreholeFields(table.FieldDefs());
    database.CreateTableInDB(table.FieldDefs(), "VARNIK_TO_LEER");
    // Both forms of the INSERT are tried, without and with the column names, as each must cope
    // with having no record to write.
    for (bool withFieldList : {false, true}) {
      SCOPED_TRACE(withFieldList);
      EXPECT_NO_THROW(database.InsertTableData("VARNIK_TO_LEER", table, withFieldList));
      EXPECT_EQ(database.GetRecordCount("VARNIK_TO_LEER", "*", ""), 0);
    }
  });
}

// A "#" in a name never cuts a statement short on MySQL (where it starts a comment).
TEST_F(TableOperationsTest, HashInANameNeverCutsAStatementShort) {
  OnEveryEngine({"VARNIK_TO_HASH"}, [](TVDOBASDatabase& database) {
    // Leaves the lambda for this engine only; the loop in OnEveryEngine goes on to the next.
    if (database.ProviderType() != ProviderType_MySQL) return;
    TVDOTable table;
    BoreholeFields(table.FieldDefs());
    database.CreateTableInDB(table.FieldDefs(), "VARNIK_TO_HASH");
    AddRow(table, 1, "Bleibt", "1.5", "");
    AddRow(table, 2, "Auch", "2.5", "");
    database.InsertTableData("VARNIK_TO_HASH", table, false);
    // If the # started a comment, everything after the table name would be lost, the WHERE
    // included, and the statement would delete both rows of the real table. An error is the right
    // outcome, and so is the untouched count of 2 at the end.
    EXPECT_THROW(database.DeleteTableData("VARNIK_TO_HASH#", "ID = 1"), EVarnikError);
    EXPECT_THROW(database.GetFreeID("VARNIK_TO_HASH", "ID#"), EVarnikError);
    // Cut at the #, this would name the existing table and drop it.
    EXPECT_THROW(database.DropTableInDB("VARNIK_TO_HASH#"), EVarnikError);
    EXPECT_EQ(database.GetRecordCount("VARNIK_TO_HASH", "*", ""), 2);
  });
}

TEST_F(TableOperationsTest, TestTableIsCreatedAndDroppedAgain) {
  // Two names are cleaned up, since the trial table may be left behind under the name with the
  // underscore as well as without it.
  OnEveryEngine({"VARNIK_TO_TEST", "VARNIK_TO_TEST_"}, [](TVDOBASDatabase& database) {
    TVDOFieldDefs defs;
    BoreholeFields(defs);
    EXPECT_TRUE(database.CreateTestTableInDB(defs, "VARNIK_TO_TEST", true));
    // The call reports success and leaves no table under either name.
    EXPECT_FALSE(database.TableInDBExists("VARNIK_TO_TEST_"));
    EXPECT_FALSE(database.TableInDBExists("VARNIK_TO_TEST"));

    // A name the DDL layer refuses is no engine error: it passes unchanged, without line 7986.
    TVDOFieldDefs bad;
    // The blank makes the name invalid as a column name.
    bad.AddField_Intf("FALSCHER NAME", varnft_Int, 0, ftUnknown, -1);
    try {
      database.CreateTestTableInDB(bad, "VARNIK_TO_TEST", false);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.ErrorHelpClassID(), -1);
      EXPECT_EQ(ErrorListText(e, true).find("Syntax error creating the table"), std::string::npos);
    }
    EXPECT_FALSE(database.TableInDBExists("VARNIK_TO_TEST_"));
  });
}

TEST_F(TableOperationsTest, UpdatesAnObjectRowByItsKeysAndReadsValueSets) {
  OnEveryEngine({"VARNIK_TO_LOC"}, [](TVDOBASDatabase& database) {
    TVDOTable table;
    table.FieldDefs().AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1)->SetFieldOpt(1);
    table.FieldDefs().AddField_Intf("INVID", varnft_Text, 20, ftUnknown, -1);
    table.FieldDefs().AddField_Intf("ORT", varnft_Text, 30, ftUnknown, -1);
    // Gets the name without its prefix and creates VARNIK_TO_LOC, the name the calls with a full
    // table name use below.
    database.CheckDatabaseTablePrefix("TO_LOC", tddl_CheckOrCreate, table.FieldDefs(), {}, "");
    // Two rows share LOCID 7 and differ only in INVID, so an update by LOCID alone would change
    // both. The apostrophe in O'K has to survive as a key value in the condition, and the blanks
    // around Köln show later which reads trim.
    for (const auto& [locid, invid, ort] : std::vector<std::tuple<int, std::string, std::string>>{
             {7, "ABC1230007000001", " Köln "}, {7, "O'K", "Köln"}, {8, "ABC1230008000001", "Süd"}}) {
      sql::TVDORecord& row = *table.AppendRecord_Intf(locid);
      row.SetValueInt(0, locid);
      row.SetValue(1, invid);
      row.SetValue(2, ort);
    }
    database.InsertTableData("VARNIK_TO_LOC", table, true);

    // Only the row whose LOCID and INVID both match changes.
    table.Record(1).SetValue(2, "Düsseldorf");
    database.IDCMD_RecordActionExecuteLocTable(table.Record(1), "VARNIK_TO_LOC", "LOCID", table.FieldDefs());
    TStringList places;
    EXPECT_EQ(database.ReadFieldValues("VARNIK_TO_LOC", "ORT", "LOCID = 7", places), 2);
    // ReadFieldValues keeps the blanks around Köln, and the row with the other INVID still has its
    // old place.
    EXPECT_EQ(places.Text(), " Köln \r\nDüsseldorf\r\n");

    // The entry alt must disappear: the read replaces the content of the dictionary. In contrast
    // to the list above its keys are trimmed, so " Köln " is stored as "Köln", with 0 as the value
    // of each key.
    std::unordered_map<std::string, std::uint8_t> dictionary{{"alt", 1}};
    EXPECT_EQ(database.ReadFieldValuesDic("SELECT ORT FROM VARNIK_TO_LOC WHERE LOCID = 7", dictionary), 2);
    EXPECT_EQ(dictionary, (std::unordered_map<std::string, std::uint8_t>{{"Köln", 0}, {"Düsseldorf", 0}}));

    TVDOTable read;
    read.FieldDefs().AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
    read.FieldDefs().AddField_Intf("INVID", varnft_Text, 20, ftUnknown, -1);
    // The pattern made from ABC123 and 8 has to match ABC1230008000001 and not ABC1230007000001,
    // which has the same beginning.
    EXPECT_EQ(database.ReadTableContentRecID("SELECT LOCID, INVID FROM VARNIK_TO_LOC WHERE INVID LIKE " +
                                                 database.SQL_GetINVIDJoker("ABC123", 8),
                                             read, 0, {}),
              1);
    // The record is numbered by its LOCID and not by its place in the result, which would be the
    // first.
    EXPECT_EQ(read.Record(0).RecordID, 8);
    // Takes the table name without prefix again. The condition is passed as finished SQL, so the
    // caller has already doubled the apostrophe.
    EXPECT_EQ(database.GetRecordCountPrefix("TO_LOC", "*", "INVID = 'O''K'"), 1);
  });
}

}  // namespace
}  // namespace varnik
