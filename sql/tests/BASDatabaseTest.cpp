// The SQL texts and command records of the generic table operations, built without a server:
// conditions, record statements with the split update and the blob gap, data records.
#include "sql/BASDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {


// Compares the SQL texts and command objects built by TVDOBASDatabase with literal expectations,
// so blanks, line breaks and parameter numbers all count. The fixture gives each test a fresh
// database object with a schema; the tests add field definitions and rows through the small tables
// of the SQL layer and look at the command or command set that comes back. One rule runs through
// them: a parameter or data entry is numbered by the field's index in the definitions, even where
// fields are left out.
class BASDatabaseTest : public ::testing::Test {
 protected:
  BASDatabaseTest() {
    // gtest builds the fixture anew for each test, so this registration is reached many times in
    // one process and must bear repetition.
    RegisterCoreClassesOnce(&ProvideDatabaseSettingsClasses);
    FDatabase = std::make_unique<TVDOBASDatabase>(FDC_DataBase, "Bohrdaten");
    // The schema appears as the prefix "ZAV." in the expected statements below.
    FDatabase->DatabaseSettings().SetSchema("ZAV");
  }

  // Text fields F0 .. F(count-1).
  static void AddFields(sql::TVDOTable& table, std::int32_t count) {
    // The name carries the index, so F127 is the 128th field and belongs to parameter :P127.
    for (std::int32_t i = 0; i < count; ++i) table.FieldDefs().AddTextFieldDef("F" + std::to_string(i), 20);
  }

  std::unique_ptr<TVDOBASDatabase> FDatabase;
};

TEST_F(BASDatabaseTest, Conditions) {
  struct TCase {
    std::string Actual;
    std::string Expected;
  };
  // Quotes inside a value are doubled. In the joker the location ID is padded to at least four
  // digits, 7 giving 0007, while 12345 keeps all five; the six underscores are LIKE wildcards for
  // one character each.
  const std::vector<TCase> cases{
      {TVDOBASDatabase::SQL_GetProjectIDCondition("ABC123"), "(PRJ_ID = 'ABC123')"},
      {TVDOBASDatabase::SQL_GetProjectIDCondition("Ä'B"), "(PRJ_ID = 'Ä''B')"},
      {TVDOBASDatabase::SQL_GetObjectIDCondition("ABC123", 7), "(PRJ_ID = 'ABC123') AND (LOCID = 7)"},
      {FDatabase->SQL_GetINVIDJoker("ABC123", 7), "'ABC1230007______'"},
      {FDatabase->SQL_GetINVIDJoker("ABC123", 12345), "'ABC12312345______'"},
      {FDatabase->SQL_GetINVIDJoker("O'K", 0), "'O''K0000______'"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

TEST_F(BASDatabaseTest, RecordStatementsLeaveOutBlobsAndKeepTheirParameterNumbers) {
  sql::TVDOFieldDefs defs;
  defs.AddTextFieldDef("ID", 10);
  defs.AddTextFieldDef("NAME", 40);
  defs.AddField_Intf("BILD", varnft_Blob, 0, ftBlob, -1);
  defs.AddField_Intf("WERT", varnft_Double, 0, ftFloat, -1);
  struct TCase {
    sql::TExeCmdAction Action;
    std::int32_t From;
    std::int32_t To;
    std::string Expected;
  };
  // BILD has index 2 and is a blob, so :P2 is missing and WERT keeps :P3. The bounds -1, -1 take
  // all fields; 1 to 2 covers NAME and BILD, of which only NAME remains. The key "id" matches ID
  // regardless of case, is written as given, and is left out of the SET list because it stands in
  // the condition.
  const std::vector<TCase> cases{
      {sql::tecmd_insert, -1, -1, "INSERT INTO ZAV.VARNIK_T (ID,NAME,WERT)\r\n VALUES (:P0,:P1,:P3)\r\n"},
      {sql::tecmd_insert, 1, 2, "INSERT INTO ZAV.VARNIK_T (NAME)\r\n VALUES (:P1)\r\n"},
      {sql::tecmd_update, -1, -1, "UPDATE ZAV.VARNIK_T SET NAME = :P1,WERT = :P3\r\n WHERE id = :P0\r\n"},
      {sql::tecmd_delete, -1, -1, "DELETE FROM ZAV.VARNIK_T WHERE id = :P0\r\n"},
  };
  for (const TCase& c : cases) {
    sql::TVDO_DF_ExecuteCommand command;
    FDatabase->IDCMD_RecordActionSQL(c.Action, command, "VARNIK_T", "id", defs, c.From, c.To);
    EXPECT_EQ(command.SQLCmd, c.Expected);
  }
}

TEST_F(BASDatabaseTest, UpdateOfManyFieldsSplitsAtField128) {
  struct TCase {
    std::int32_t Fields;
    bool Split;
    std::vector<std::string> Tails;  // the last assignment of each statement
  };
  // With 200 fields the first statement ends at F127 and the second at F199. Exactly 128 fields
  // still fit into one, with no empty second statement, and without splitting a single statement
  // takes all 200.
  const std::vector<TCase> cases{
      {200, true, {"F127 = :P127\r\n", "F199 = :P199\r\n"}},
      {128, true, {"F127 = :P127\r\n"}},
      {200, false, {"F199 = :P199\r\n"}},
  };
  for (const TCase& c : cases) {
    sql::TVDOTable table;
    AddFields(table, c.Fields);
    sql::TVDORecord& record = *table.AppendRecord_Intf(1);
    // Only the key and the last field get values, which is why two column entries are expected
    // below.
    record.SetValue(0, "17");
    record.SetValue(c.Fields - 1, "Löß");
    sql::TVDO_DF_ExecuteCommandSet set;
    sql::TVDO_DF_ExecuteCommand& last = FDatabase->IDCMD_RecordActionCommand(
        sql::tecmd_update, &record, set, "VARNIK_T", "F0", table.FieldDefs(), -1, c.Split);
    // An ASSERT, since the loop below indexes the set by the number of expected tails.
    ASSERT_EQ(set.Count(), static_cast<std::int32_t>(c.Tails.size())) << c.Fields;
    EXPECT_EQ(&last, set.CommandSet.back().get());
    for (std::size_t i = 0; i < c.Tails.size(); ++i) {
      const sql::TVDO_DF_ExecuteCommand& command = *set.CommandSet[i];
      const std::string& text = command.SQLCmd;
      // Looking for the assignment together with the condition proves that it is the last one:
      // nothing stands between it and WHERE.
      EXPECT_NE(text.find(c.Tails[i] + " WHERE F0 = :P0"), std::string::npos) << text.substr(0, 60);
      // Each part of a split update carries the full definitions and the full data record, also
      // for parameters its own text does not use.
      EXPECT_EQ(command.TabDef.Count(), c.Fields);
      ASSERT_EQ(command.DataRecords.Count(), 1);
      EXPECT_EQ(command.DataRecords[0].GetStringValue(0), "17");
      EXPECT_EQ(command.DataRecords[0].GetStringValue(c.Fields - 1), "Löß");
      EXPECT_EQ(command.DataRecords[0].ColEntries.size(), 2u);
    }
    if (c.Split && c.Fields == 200) {
      // The field at the split must not be assigned again in the second statement.
      EXPECT_EQ(set.CommandSet[1]->SQLCmd.find("F127 ="), std::string::npos);
    }
  }
}

TEST_F(BASDatabaseTest, CommandWithoutRecordHasNoDataRecords) {
  sql::TVDOTable table;
  AddFields(table, 3);
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command =
      FDatabase->IDCMD_RecordActionCommand(sql::tecmd_delete, nullptr, set, "VARNIK_T", "F1", table.FieldDefs(), -1, true);
  EXPECT_EQ(command.SQLCmd, "DELETE FROM ZAV.VARNIK_T WHERE F1 = :P1\r\n");
  EXPECT_EQ(command.DataRecords.Count(), 0);
}

TEST_F(BASDatabaseTest, DataRecordsFromATableSkipBlobsAndEmptyValues) {
  sql::TVDOTable table;
  table.FieldDefs().AddTextFieldDef("NAME", 40);
  table.FieldDefs().AddField_Intf("BILD", varnft_Blob, 0, ftBlob, -1);
  table.FieldDefs().AddField_Intf("TIEFE", varnft_Double, 0, ftFloat, -1);
  table.AppendRecord_Intf(5)->SetValue(0, "Bohrung Ä");
  sql::TVDORecord& second = *table.AppendRecord_Intf(6);
  // A value in the blob field, there to show that it is dropped even when it is set.
  second.SetValue(1, "bytes");
  second.SetValue(2, "12.5");
  sql::TVDO_DF_DataRecords records;
  sql::AssignDataToVDO(table, records);
  ASSERT_EQ(records.Count(), 2);
  EXPECT_EQ(records[0].ColEntries, (std::map<std::int32_t, std::string>{{0, "Bohrung Ä"}}));
  // The entry stays under field index 2 although the blob before it is left out; renumbering would
  // detach it from its parameter :P2.
  EXPECT_EQ(records[1].ColEntries, (std::map<std::int32_t, std::string>{{2, "12.5"}}));
}

TEST_F(BASDatabaseTest, DeleteForACommandSetIsOnlyAdded) {
  sql::TVDO_DF_ExecuteCommandSet set;
  FDatabase->DeleteTableData4ECS("VARNIK_T", "(PRJ_ID = 'A')", set);
  ASSERT_EQ(set.Count(), 1);
  // The condition is taken over as given, and no line break follows, unlike in the record
  // statements.
  EXPECT_EQ(set.CommandSet[0]->SQLCmd, "DELETE FROM ZAV.VARNIK_T WHERE (PRJ_ID = 'A')");
}

TEST_F(BASDatabaseTest, RefusesUnknownFieldsAndNamesThatAreNoIdentifiers) {
  sql::TVDOFieldDefs defs;
  defs.AddTextFieldDef("ID", 10);
  EXPECT_EQ(RaisedError([&] { FDatabase->AlterTableAddField("VARNIK_T", defs, "GIBTSNICHT"); }).Message(),
            "Alter Table: New Field Unknown.");
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand command;
  // Names become part of the SQL text, so anything but a plain identifier is refused. "NR" is a
  // valid identifier but no field of defs, and a key without a field has no parameter number.
  const std::vector<std::function<void()>> refused{
      [&] { FDatabase->DeleteTableData4ECS("T; DROP TABLE X", "1=1", set); },
      [&] { FDatabase->IDCMD_RecordActionSQL(sql::tecmd_delete, command, "VARNIK_T", "ID OR 1=1", defs, -1, -1); },
      [&] { FDatabase->IDCMD_RecordActionSQL(sql::tecmd_delete, command, "VARNIK_T", "NR", defs, -1, -1); },
      [&] { FDatabase->GetFreeID("VARNIK_T", "ID) FROM X --"); },
  };
  for (const auto& call : refused) EXPECT_THROW(call(), EVarnikError);
  // The set and the command are shared by the calls above; both still being empty shows that the
  // refusal comes before anything is written to them.
  EXPECT_EQ(set.Count(), 0);
  EXPECT_TRUE(command.SQLCmd.empty());
}

TEST_F(BASDatabaseTest, AddedDDLCommandCarriesTheDefinitionsAndRunsNothing) {
  sql::TVDOFieldDefs defs;
  defs.AddTextFieldDef("NAME", 40);
  defs.AddField_Intf("TIEFE", varnft_Double, 0, ftFloat, 2)->SetFieldOpt(3);
  sql::TVDOFieldDefs ext;
  ext.AddTextFieldDef("BEMERKUNG", 80);
  TVDO_DF_DDLCommandSet set;
  TVDO_DF_DDLCommand& command = FDatabase->AddDDLCommand(set, tddl_CheckOrCreate, "LOC_LOCREG", defs,
                                                         {ctopt_AppendExtendedFields}, &ext, "NAME,TIEFE\r\nTIEFE");
  ASSERT_EQ(set.Count(), 1);
  // The table name was passed without the prefix "VARNIK_", which the command adds.
  EXPECT_EQ(command.TableName, "VARNIK_LOC_LOCREG");
  EXPECT_EQ(command.CommandOptions, TCheckTableOptions{ctopt_AppendExtendedFields});
  ASSERT_EQ(command.TabDef.Count(), 2);
  EXPECT_EQ(command.TabDef[1].FldName, "TIEFE");
  EXPECT_EQ(command.TabDef[1].FldOpt, 3);
  EXPECT_EQ(command.TabDef[1].FldBDETyp, ftFloat);
  ASSERT_EQ(command.TabDefExt.Count(), 1);
  EXPECT_EQ(command.TabDefExt[0].FldLen, 80);
  // The text comes back with a line break after the last line too, though none was passed there.
  EXPECT_EQ(command.CombinationIndexDefs.Text(), "NAME,TIEFE\r\nTIEFE\r\n");
  // Stays false because no command was run that could have found the table.
  EXPECT_FALSE(command.TabExists);

  // Without extended definitions the list in the command is empty; the command becomes the second
  // of the same set.
  FDatabase->AddDDLCommand(set, tddl_Exists, "X", defs, {}, nullptr, "");
  EXPECT_EQ(set.CommandSet[1]->TabDefExt.Count(), 0);
}

}  // namespace
}  // namespace varnik
