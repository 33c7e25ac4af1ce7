// Command sets on SQLite: array executions in batches, transactions, read commands with and
// without parameter rows, blobs, and the data-record conversions.
#include "database/sql/CommandSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "database/sql/DatabaseSettings.h"
#include "database/sql/VDODatabase.h"

namespace varnik::sql {
namespace {

// Runs command sets against a fresh PROBE table in an SQLite file and looks at what the engine
// stored. AddInsert queues an insert whose columns FTabDef describes, the test fills its rows,
// VDO_ExecuteCommandSet binds and runs them, and Scalar, VDO_ReadSQL or a read command fetch the
// outcome. Bound rows leave their command, so the count left in it tells how far a run came. The
// last test needs no database and checks the texts of a single record.
class CommandSetsTest : public TTempFolderTest {
 protected:
  CommandSetsTest() : TTempFolderTest("commandsets") {
    RegisterCoreClassesOnce(&ProvideDatabaseSettingsClasses);
    const std::string file = PathOf("Befehle Ä.db");
    PutFileText(file, "");
    FDatabase = std::make_unique<TVDODatabase>(FDC_DataBase, "Bohrdaten");
    FDatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + file, "", true);
    FDatabase->VDO_ExecuteSQL("CREATE TABLE PROBE (ID INTEGER NOT NULL, NAME VARCHAR(10), WERT DOUBLE, DATUM TEXT)");
    FTabDef.Add({"ID", varnft_Int, 0});
    // SQLite does not enforce the length in VARCHAR(10), so the cut to ten characters that the
    // value test expects has to come from this 10.
    FTabDef.Add({"NAME", varnft_Text, 10});
    FTabDef.Add({"WERT", varnft_Double, 0});
    FTabDef.Add({"DATUM", varnft_Date, 0});
  }

  TVDO_DF_ExecuteCommand& AddInsert(TVDO_DF_ExecuteCommandSet& set) {
    // The number after P is both the column in FTabDef and the cell of the row: SetStringValue(2,
    // ...) ends up in :P2, which is WERT. The returned reference must survive later calls of Add
    // on the same set, because the rollback test keeps three of them.
    TVDO_DF_ExecuteCommand& cmd = set.Add("INSERT INTO PROBE (ID, NAME, WERT, DATUM) VALUES (:P0, :P1, :P2, :P3)");
    cmd.TabDef.Assign(FTabDef);
    return cmd;
  }

  // Engines differ in the kind of an aggregate: compare its text.
  std::string Scalar(std::string_view sql) {
    TVDOValue v = VDO_FDC_ExecuteScalar(*FDatabase, sql);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return "NULL";
  }
  std::string RowCount() { return Scalar("SELECT COUNT(*) FROM PROBE"); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TVDODatabase> FDatabase;
  TVDO_DF_TabDef FTabDef;
};

TEST_F(CommandSetsTest, ExecutesManyRowsInArraysAndConsumesThem) {
  TVDO_DF_ExecuteCommandSet set;
  TVDO_DF_ExecuteCommand& cmd = AddInsert(set);
  // 12001 is 12000 plus one, so an array size that divides 12000 leaves a last batch of a single
  // row.
  for (int i = 1; i <= 12001; ++i) {
    TVDO_DF_DataRecord& row = cmd.AppendRecord();
    row.SetIntValue(0, i);
    row.SetStringValue(1, "Zeile " + std::to_string(i));
    row.SetStringValue(2, "0.5");
  }
  FDatabase->VDO_BeginTransaction();
  VDO_ExecuteCommandSet(*FDatabase, set);
  FDatabase->VDO_CommitTransaction();
  EXPECT_EQ(cmd.DataRecords.Count(), 0);
  EXPECT_EQ(RowCount(), "12001");
  // 12001 rows of 0.5 give 6000.5; halves are exact in binary, so the sum is compared without a
  // tolerance.
  EXPECT_EQ(std::stod(Scalar("SELECT SUM(WERT) FROM PROBE")), 6000.5);
  EXPECT_EQ(VDO_GetFreeID(*FDatabase, "SELECT MAX(ID) FROM PROBE"), 12002);
}

TEST_F(CommandSetsTest, ValuesAreBoundNullCutAndConverted) {
  TVDO_DF_ExecuteCommandSet set;
  TVDO_DF_ExecuteCommand& cmd = AddInsert(set);
  struct Case {
    std::string Name, Wert, Datum;
    std::string StoredName;
    bool NameNull, WertNull, DatumNull;
  };
  // Names are cut by characters, not bytes: the second keeps Größe, a blank, ÄÖÜ and the blank
  // after it, ten in all, although its umlauts take two bytes each. An empty text is stored as
  // null.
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
    // Plain SQL reads the row here, so the stored values are judged apart from the conversions of
    // the read command below.
    TVDOReadResult r = FDatabase->VDO_ReadSQL("SELECT NAME, WERT, DATUM FROM PROBE WHERE ID = :P0",
                                              {{"P0", static_cast<std::int64_t>(i + 1)}});
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(std::holds_alternative<std::monostate>(r.Rows[0][0]), cases[i].NameNull);
    if (!cases[i].NameNull) {
      EXPECT_EQ(std::get<std::string>(r.Rows[0][0]), cases[i].StoredName);
    }
    EXPECT_EQ(std::holds_alternative<std::monostate>(r.Rows[0][1]), cases[i].WertNull);
    EXPECT_EQ(std::holds_alternative<std::monostate>(r.Rows[0][2]), cases[i].DatumNull);
  }

  // Reading them back: the date as dotted text, the running number as record ID.
  TVDO_DF_DataRecords table;
  TVDO_DF_ReadCommandSet2 reads;
  TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME, WERT, DATUM FROM PROBE ORDER BY ID", table);
  read.TabDef.Assign(FTabDef);
  // -1 names no result column, so RecID counts the rows from 1 instead of being read.
  read.RecIDField = -1;
  read.ReadColumns = 4;
  VDO_ReadCommandSet2(*FDatabase, reads);
  ASSERT_EQ(table.Count(), 4);
  EXPECT_EQ(table[0].RecID, 1);
  EXPECT_EQ(table[3].RecID, 4);
  EXPECT_EQ(table[0].GetStringValue(1), "O'Brien's");
  EXPECT_EQ(table[0].GetStringValue(3), "24.12.2023");
  EXPECT_EQ(table[0].GetRealValue(2), 1.25);
  EXPECT_EQ(table[1].GetStringValue(1), "Größe ÄÖÜ ");
  EXPECT_EQ(table[2].GetIntValue(2), -3);
}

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
    VDO_ExecuteCommandSet(*FDatabase, set);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    EXPECT_NE(e.Errors().Text().find("PARAMETER"), std::string::npos);
    EXPECT_NE(e.Errors().Text().find("INSERT INTO PROBE"), std::string::npos);
    // Whoever began the transaction ends it. RowCount uses the same connection, so it would also
    // count inserts that were merely uncommitted.
    FDatabase->VDO_RollbackTransaction();
  }
  // The rollback empties the table but does not bring back rows already bound, so a retry would
  // have to fill the command again.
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
  const std::vector<Case> cases{
      {varnft_Unknown, "1", "IVDO16"},
      {varnft_Blob, "1", "IVDO16"},
      {varnft_Int, "zwölf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    TVDO_DF_ExecuteCommandSet set;
    TVDO_DF_ExecuteCommand& cmd = set.Add("INSERT INTO PROBE (ID) VALUES (:P0)");
    cmd.TabDef.Add({"ID", c.Type, 0});
    cmd.AppendRecord().SetStringValue(0, c.Value);
    try {
      VDO_ExecuteCommandSet(*FDatabase, set);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      // A text that does not convert also arrives as an EVarnikError of category EC_VDO_Error;
      // only its wording is left open here.
      if (!c.Message.empty()) {
        EXPECT_NE(e.Errors().Text().find(c.Message), std::string::npos);
      }
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    }
    EXPECT_EQ(cmd.DataRecords.Count(), 1);  // never bound
  }
  TVDO_DF_ExecuteCommandSet set;
  // Without a TabDef and without rows the statement runs once as written. The count of 1 also
  // shows that the failed cases above inserted nothing.
  set.Add("INSERT INTO PROBE (ID, NAME) VALUES (7, 'fest')");
  VDO_ExecuteCommandSet(*FDatabase, set);
  EXPECT_EQ(RowCount(), "1");
}

TEST_F(CommandSetsTest, ParameterRowsRestartNumbering) {
  FDatabase->VDO_ExecuteSQL("INSERT INTO PROBE (ID, NAME) VALUES (1, 'a'), (1, 'b'), (2, 'c'), (3, 'Ä')");
  TVDO_DF_DataRecords table;
  // The same table supplies the parameters and receives the result: cell 0 of each row feeds :P0,
  // and the two rows are replaced by the three found. ID 1 yields records 1 and 2, then ID 3
  // starts again at 1.
  table.Add(0).SetIntValue(0, 1);
  table.Add(0).SetIntValue(0, 3);
  TVDO_DF_ReadCommandSet2 reads;
  TVDO_DF_ReadCommand2& read = reads.Add("SELECT ID, NAME FROM PROBE WHERE ID = :P0 ORDER BY NAME", table);
  read.TabDef.Add({"ID", varnft_Int, 0});
  read.TabDef.Add({"NAME", varnft_Text, 10});
  read.RecIDField = -1;
  read.ReadColumns = 2;
  VDO_ReadCommandSet2(*FDatabase, reads);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table[0].RecID, 1);
  EXPECT_EQ(table[1].RecID, 2);
  EXPECT_EQ(table[2].RecID, 1);
  EXPECT_EQ(table[2].GetStringValue(1), "Ä");
}

TEST_F(CommandSetsTest, UniqueEntriesAndRelations) {
  TVDO_DF_DataRecords t1, t2;
  for (const char* v : {"1", "2"}) t1.Add(0).SetStringValue(0, v);
  for (const char* v : {"1", "2", "3"}) t2.Add(0).SetStringValue(0, v);
  TVDO_DF_ReadCommandSet2 reads;
  reads.Add("", t1);
  reads.Add("", t2);
  std::string entry;
  // The result names the side holding an entry that the other lacks: 2 for the second table given,
  // 1 for the first, 0 when both hold the same. The third call also clears the entry left by the
  // second.
  EXPECT_EQ(reads.TestRelation(0, 0, 1, 0, entry), 2);
  EXPECT_EQ(entry, "3");
  EXPECT_EQ(reads.TestRelation(1, 0, 0, 0, entry), 1);
  EXPECT_EQ(entry, "3");
  EXPECT_EQ(reads.TestRelation(0, 0, 0, 0, entry), 0);
  EXPECT_EQ(entry, "");

  t1.Add(0).SetStringValue(0, "a");
  t1.Add(0).SetStringValue(0, "A");
  // Uniqueness respects case: a and A may stand together, while the second A added below is a
  // duplicate.
  EXPECT_NO_THROW(reads.CheckUniqueEntries(0, 0, "Tabelle", "Spalte"));
  t1.Add(0).SetStringValue(0, "A");
  EXPECT_THROW(reads.CheckUniqueEntries(0, 0, "Tabelle", "Spalte"), EVarnikError);
}

TEST_F(CommandSetsTest, BlobWithEveryByteRoundTrips) {
  FDatabase->VDO_ExecuteSQL("CREATE TABLE DOKUMENT (ID INTEGER, NAME TEXT, INHALT BLOB)");
  FDatabase->VDO_ExecuteSQL("INSERT INTO DOKUMENT (ID, NAME) VALUES (1, 'Größe')");
  std::string bytes;
  for (int round = 0; round < 2; ++round)
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  FDatabase->VDO_PutBlobData("DOKUMENT", "INHALT", "ID = 1", bytes);
  std::string read = "unverändert";
  EXPECT_TRUE(FDatabase->VDO_GetBlobData("SELECT INHALT FROM DOKUMENT WHERE ID = 1", read));
  EXPECT_EQ(read, bytes);

  read = "unverändert";
  // With no matching row the buffer keeps its old content, so a caller must look at the return
  // value before using it.
  EXPECT_FALSE(FDatabase->VDO_GetBlobData("SELECT INHALT FROM DOKUMENT WHERE ID = 2", read));
  EXPECT_EQ(read, "unverändert");
  EXPECT_EQ(VDO_GetFreeID(*FDatabase, "SELECT MAX(ID) FROM PROBE"), 1);
}

TEST(DataRecordTest, ValuesAsTexts) {
  TVDO_DF_DataRecord row(5);
  row.SetStringValue(0, "Größe");
  row.SetStringValue(0, "");
  EXPECT_TRUE(row.ColEntries.empty());
  row.SetIntValue(1, -42);
  EXPECT_EQ(row.GetStringValue(1), "-42");
  row.SetStringValue(2, "x1");
  // Reading a text that is no number gives 0 quietly, whereas binding such a text to an integer
  // parameter raises an error.
  EXPECT_EQ(row.GetIntValue(2), 0);
  row.SetStringValue(3, " 3.75 ");
  EXPECT_EQ(row.GetRealValue(3), 3.75);
  row.SetDateValue(4, 0);
  EXPECT_EQ(row.GetStringValue(4), "");
  row.SetStringValue(4, "01.02.2024");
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
