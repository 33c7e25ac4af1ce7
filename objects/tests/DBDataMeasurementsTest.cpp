// Measurement records written to the database: one record inserted, updated and deleted, tables
// of records in batches, a project's measurements deleted, and the refusals that come before
// any statement. Values are read back by plain statements.
#include "objects/measurements/DBDataMeasurements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/tests/support/DataTypeTestSupport.h"
#include "core/util/LogSink.h"
#include "database/model/ObjectDetails.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/tests/support/ClassesProvided.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// Offered before the database fixture registers the classes.
using TMeasurementRecordClassesProvided = TClassesProvided<&ProvideLoadedDataTypeClasses, &ProvideDBDataMeasurementsClass>;

// One set, FSet, serves all engines and data types of a test, so a test that loads records has to
// unload them again before the next step.
class DBDataMeasurementsTest : private TDataTypeClassesProvided,
                               private TMeasurementRecordClassesProvided,
                               public TModelDatabaseTest {
 protected:
  // FSet is created in the body, after the bases are constructed, because CreateRoot needs the
  // classes they provide.
  DBDataMeasurementsTest() : TModelDatabaseTest("mesrecords") {
    FSet = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
  }

  // "PH" and "TEMP" numeric, "NOTE" text: the large model spreads them over VAL01 and TXT01.
  static std::unique_ptr<TGClass_MeasurementDataType> DataType(std::string_view descriptor, bool large) {
    // All three parameters start out numeric, so NOTE is turned into text afterwards. The large
    // model is chosen before any table exists, and the structures are later made to match it.
    auto dataType = NumericDataType(descriptor, {"PH", "TEMP", "NOTE"});
    TGClass_FieldDef* note = dataType->MESPARAM_DATTYPE_FindFieldDef("NOTE");
    note->SetFieldTypeType(varnft_Text);
    note->SetField_Len(40);
    if (large) dataType->TABLE_SetLDM();
    return dataType;
  }

  // A fresh database gets its system tables (the registry and the data-type lists) made.
  static void Open(TGClass_Database& database) {
    // A failed ASSERT only leaves this function and not the test that called it. That is why
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_CheckSystemTables(true);
  }

  // An empty table in the complete layout of the data type.
  static std::unique_ptr<TGClass_Table> RecordTable(const TGClass_MeasurementDataType& dataType) {
    // The complete layout puts the registry fields at fixed places ahead of the parameters. The
    // tests address them by index: 0 INVID, 2 SMPID, 3 SMPNAME, 6 PARSMPID.
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    dataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
    return table;
  }

  // SMPID, index 2, is left empty, because the insert assigns it. Parameters are looked up by
  // name, so only the registry fields depend on their position. The returned reference belongs to
  // the table.
  static TGClass_Record& AddSample(TGClass_Table& table, std::string_view invid, std::string_view name,
                                   std::string_view ph, std::string_view temp, std::string_view note) {
    TGClass_Record& record = *table.AddRecord(nullptr);
    const TGClass_FieldDefs& fields = *table.GetFieldDefs();
    record.SetValue(0, invid);
    record.SetValue(1, "PB");
    record.SetValue(3, name);
    record.SetValue(4, "01.02.2024");
    record.SetValue(fields.FindFieldIndex("PH"), ph);
    record.SetValue(fields.FindFieldIndex("TEMP"), temp);
    record.SetValue(fields.FindFieldIndex("NOTE"), note);
    return record;
  }

  static std::vector<std::string> Column(TGClass_Database& database, std::string_view column, std::string_view table,
                                         std::string_view where = "") {
    // The table is given without its "MES_" prefix, and the condition goes into the statement as
    // it stands. Sorting by the selected column makes the result independent of the order in which
    // an engine returns rows.
    std::string sql = "SELECT " + std::string(column) + " FROM " + database.SQL_GetTableName("MES_" + std::string(table));
    if (!where.empty()) sql += " WHERE " + std::string(where);
    sql += " ORDER BY " + std::string(column);
    return Values(*database.VDODatabase, sql);
  }

  std::unique_ptr<TGClass_DBData_Measurements> FSet;
};

// Engines may write the same number differently, such as "8" and "8.0000", so numeric columns are
// compared as numbers. Text that does not start with a number, including an empty one, throws.
double Number(const std::string& text) { return std::stod(text); }

TEST_F(DBDataMeasurementsTest, RecordInsertedUpdatedAndDeletedInBothModels) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    // Both rounds expect SMPID 1. This works because each round ends by deleting its record, which
    // leaves the registry empty for the next.
    for (const bool large : {false, true}) {
      SCOPED_TRACE(large ? "large" : "small");
      auto dataType = DataType(large ? "R02" : "R01", large);
      auto table = RecordTable(*dataType);
      TGClass_Record& record = AddSample(*table, "AB00010001000001", "P1", "7.5", "12", "klar");
      record.SetRecordState(trst_new);
      FSet->MesRecordAction(database, *dataType, record, sql::tecmd_insert, {});
      // A successful insert sets the state to read and puts the new SMPID into the record. The
      // updates and the delete below depend on that number to find their row.
      EXPECT_EQ(record.RecordState(), trst_read);
      const std::string smpid = record.GetValue(2);
      EXPECT_EQ(smpid, "1");
      EXPECT_EQ(Column(database, "SMPNAME", "MESREG", "SMPID = 1"), std::vector<std::string>{"P1"});
      EXPECT_EQ(Column(database, "DAT_TYPE", "MESREG", "SMPID = 1"), std::vector<std::string>{dataType->Descriptor()});

      // Without the registry update only the values change; an emptied value disappears.
      record.SetValue(3, "P1 neu");
      record.SetValue(table->GetFieldDefs()->FindFieldIndex("PH"), "8");
      record.SetValue(table->GetFieldDefs()->FindFieldIndex("TEMP"), "");
      // The changed name stays in the record but must not reach the registry yet. The full update
      // further down then writes it.
      FSet->MesRecordAction(database, *dataType, record, sql::tecmd_update, {msop_WithOutMESREGUpdate});
      EXPECT_EQ(Column(database, "SMPNAME", "MESREG", "SMPID = 1"), std::vector<std::string>{"P1"});
      // The models drop an emptied value differently. In the large one each value is a row of its
      // own, so TEMP's row goes and only "R0200001" is left: the descriptor plus the parameter
      // number 00001 for PH. In the small one the row stays and its TEMP column becomes empty.
      if (large) {
        EXPECT_EQ(Column(database, "PARAM_DESC", dataType->INFO_TableTabVal(), "SMPID = 1"),
                  std::vector<std::string>{"R0200001"});
        EXPECT_EQ(Number(Column(database, "MESVALUE", dataType->INFO_TableTabVal(), "SMPID = 1").at(0)), 8.0);
        EXPECT_EQ(Column(database, "MESTEXT", dataType->INFO_TableTabTxt(), "SMPID = 1"),
                  std::vector<std::string>{"klar"});
      } else {
        EXPECT_EQ(Number(Column(database, "PH", dataType->INFO_TableTab01(), "SMPID = 1").at(0)), 8.0);
        EXPECT_EQ(Column(database, "TEMP", dataType->INFO_TableTab01(), "SMPID = 1"), std::vector<std::string>{""});
      }

      FSet->MesRecordAction(database, *dataType, record, sql::tecmd_update, {});
      EXPECT_EQ(Column(database, "SMPNAME", "MESREG", "SMPID = 1"), std::vector<std::string>{"P1 neu"});

      FSet->MesRecordAction(database, *dataType, record, sql::tecmd_delete, {});
      EXPECT_TRUE(Column(database, "SMPID", "MESREG").empty());
      // Going through the list of the type's tables covers both models without naming their
      // tables, so a row forgotten in any of them is found.
      for (const TDataTypeTable& t : MEASUREMENTS_DataTypeTables(*dataType))
        EXPECT_TRUE(Column(database, "SMPID", t.Descriptor).empty()) << t.Descriptor;
      MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
    }
  });
}

TEST_F(DBDataMeasurementsTest, UpdateFailingInItsSecondStatementLeavesTheOldRecord) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    for (const bool large : {false, true}) {
      SCOPED_TRACE(large ? "large" : "small");
      auto dataType = DataType(large ? "R04" : "R03", large);
      auto table = RecordTable(*dataType);
      TGClass_Record& record = AddSample(*table, "AB00010001000001", "P1", "7.5", "12", "klar");
      // This stored record, name P1 and PH 7.5, is the state that must be found again after the
      // failed update.
      FSet->MesRecordAction(database, *dataType, record, sql::tecmd_insert, {});
      // The registry statement runs first; the value that is no number fails the next one.
      record.SetValue(3, "P2");
      record.SetValue(table->GetFieldDefs()->FindFieldIndex("PH"), "kein Wert");
      record.SetRecordState(trst_update);
      EXPECT_THROW(FSet->MesRecordAction(database, *dataType, record, sql::tecmd_update, {}), EVarnikError);
      // The record stays marked as changed, so it still shows that its values have not been
      // stored.
      EXPECT_EQ(record.RecordState(), trst_update);
      // The registry already had P2 when the next statement failed. Reading P1 shows that both
      // statements are undone together.
      EXPECT_EQ(Column(database, "SMPNAME", "MESREG"), std::vector<std::string>{"P1"});
      // The large model holds PH and TEMP as two rows of one table, so PH has to be picked by its
      // parameter number, "R0400001". In the small model PH is a column of the single row.
      const std::string ph = large ? Column(database, "MESVALUE", dataType->INFO_TableTabVal(), "PARAM_DESC = '" +
                                                                                                  dataType->Descriptor() + "00001'").at(0)
                                   : Column(database, "PH", dataType->INFO_TableTab01()).at(0);
      EXPECT_EQ(Number(ph), 7.5);
      MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
      // The record is never deleted in this test, and dropping the type's tables leaves its
      // registry row behind. Without this statement the second round would read two names instead
      // of one.
      database.VDODatabase->ExecuteSQL("DELETE FROM " + database.SQL_GetTableName("MES_MESREG"));
    }
  });
}

TEST_F(DBDataMeasurementsTest, IDThatIsNoIntegerIsRefusedBeforeAnyStatement) {
  struct TCase {
    std::string Field;
    std::string Value;
    sql::TExeCmdAction Action;
  };
  // The first value begins with the SMPID of the kept record. Reading only the leading digits, or
  // pasting the text into the condition, would delete that record. The others cover an empty ID, a
  // fraction and a bad parent on insert.
  const std::vector<TCase> cases{{"SMPID", "1 OR 1=1", sql::tecmd_delete},
                                 {"SMPID", "", sql::tecmd_update},
                                 {"SMPID", "1.5", sql::tecmd_update},
                                 {"PARSMPID", "x", sql::tecmd_insert}};
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    auto dataType = DataType("R05", false);
    auto table = RecordTable(*dataType);
    // This record gets SMPID 1 and serves as the witness: after each refusal it must still be the
    // only one in the registry.
    TGClass_Record& kept = AddSample(*table, "AB00010001000001", "P1", "7.5", "12", "");
    FSet->MesRecordAction(database, *dataType, kept, sql::tecmd_insert, {});
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Field + " " + c.Value);
      TGClass_Record& record = AddSample(*table, "AB00010001000001", "P9", "1", "2", "");
      // Index 2 is SMPID and 6 is PARSMPID. In the insert case SMPID stays empty, which is allowed
      // there, so the refusal can only come from the parent.
      record.SetValue(c.Field == "SMPID" ? 2 : 6, c.Value);
      try {
        FSet->MesRecordAction(database, *dataType, record, c.Action, {});
        // ADD_FAILURE does not stop the test, so the remaining cases still run when one value is
        // accepted.
        ADD_FAILURE() << "accepted";
      } catch (const EVarnikError& e) {
        // Besides the error code, the message has to name the field at fault, so that a user can
        // tell SMPID from PARSMPID.
        EXPECT_EQ(e.GDError(), kMsgMesInvalidValue);
        EXPECT_NE(e.Message().find(c.Field), std::string::npos) << e.Message();
      }
      EXPECT_EQ(Column(database, "SMPNAME", "MESREG"), std::vector<std::string>{"P1"});
    }
    MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
  });
}

TEST_F(DBDataMeasurementsTest, BulkInsertNumbersTheRecordsAndRemovesThePlaceholder) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    for (const bool large : {false, true}) {
      SCOPED_TRACE(large ? "large" : "small");
      auto dataType = DataType(large ? "R07" : "R06", large);
      auto table = RecordTable(*dataType);
      // Without array DML a batch holds 10 records, so 23 make two full batches and one of 3. The
      // numbering therefore has to carry on correctly from one batch to the next.
      const std::int32_t count = 23;
      // The INVIDs rotate through three numbers, TEMP is empty throughout and NOTE is set only for
      // odd i. This fixes the row counts expected of the large model below.
      for (std::int32_t i = 0; i < count; ++i)
        AddSample(*table, "AB0001000" + std::to_string(1 + i % 3) + "000001", "S" + std::to_string(i),
                  std::to_string(i), "", i % 2 ? "t" : "");
      FSet->InsertMesTableData(database, *dataType, *table, 0, {msop_NewSMPID});
      // Exactly 23 rows means that the placeholder which reserved the numbers is gone; left in
      // place, it would be the 24th.
      const std::vector<std::string> smpids = Column(database, "SMPID", "MESREG");
      ASSERT_EQ(smpids.size(), static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        // The numbers are written back into the records in table order: record 0 gets 1 and record
        // 22 gets 23. The name S0 to S22 then proves that number and row belong together.
        EXPECT_EQ(table->GetRecord(i)->GetValue(2), std::to_string(1 + i));
        EXPECT_EQ(Column(database, "SMPNAME", "MESREG", "SMPID = " + std::to_string(1 + i)),
                  std::vector<std::string>{"S" + std::to_string(i)});
      }
      if (large) {
        // Empty values make no rows. PH gives 23 rows and TEMP none, while NOTE is set for the odd
        // i from 1 to 21, which is 23 / 2 = 11 rows.
        EXPECT_EQ(Column(database, "SMPID", dataType->INFO_TableTabVal()).size(), static_cast<std::size_t>(count));
        EXPECT_EQ(Column(database, "SMPID", dataType->INFO_TableTabTxt()).size(), static_cast<std::size_t>(count / 2));
      } else {
        EXPECT_EQ(Column(database, "SMPID", dataType->INFO_TableTab01()).size(), static_cast<std::size_t>(count));
      }
      // The bulk insert also has to make its INVIDs known to the object details; the third of the
      // three is checked.
      EXPECT_TRUE(database.ObjectDetailsMeasurements->HasINVID("AB00010003000001"));
      MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
      // Clears the registry so that the next round numbers from 1 again.
      database.VDODatabase->ExecuteSQL("DELETE FROM " + database.SQL_GetTableName("MES_MESREG"));
    }
  });
}

TEST_F(DBDataMeasurementsTest, BulkInsertFailingInItsSecondBatchKeepsTheFirstAndNoPlaceholder) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    auto dataType = DataType("R08", false);
    auto table = RecordTable(*dataType);
    // These sizes must agree with the batch sizes InsertMesTableData uses, since the expected
    // counts below are derived from them.
    const std::int32_t batch = database.VDODatabase->SupportArrayDML() ? 500 : 10;
    // With a batch of 10 there are 15 records, and the bad value is at index 12, the third record
    // of the second batch. The two valid records ahead of it must disappear with the rest of that
    // batch.
    for (std::int32_t i = 0; i < batch + 5; ++i)
      AddSample(*table, "AB00010001000001", "S", i == batch + 2 ? "kein Wert" : "1", "", "");
    EXPECT_THROW(FSet->InsertMesTableData(database, *dataType, *table, 0, {msop_NewSMPID}), EVarnikError);
    const std::vector<std::string> smpids = Column(database, "SMPID", "MESREG");
    // Each batch stands on its own: the first stays stored although the call throws. Registry and
    // value table must agree, so no record is left half written.
    EXPECT_EQ(smpids.size(), static_cast<std::size_t>(batch));
    EXPECT_EQ(Column(database, "SMPID", dataType->INFO_TableTab01()).size(), static_cast<std::size_t>(batch));
    // The stored records hold the numbers 1 to batch. Anything above would be a left-over
    // placeholder or a row of the failed batch.
    EXPECT_TRUE(Column(database, "SMPID", "MESREG", "SMPID > " + std::to_string(batch)).empty());
    MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
  });
}

TEST_F(DBDataMeasurementsTest, DeleteProjectTakesOnlyItsOwnProject) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    auto dataType = DataType("R09", false);
    auto table = RecordTable(*dataType);
    // The third INVID contains an underscore, which LIKE treats as any single character. It keeps
    // a project with such a name in play while its neighbours are deleted.
    for (const char* invid : {"AB00010001000001", "AB00020001000001", "A_00010001000001"})
      AddSample(*table, invid, invid, "1", "", "");
    FSet->InsertMesTableData(database, *dataType, *table, 0, {msop_NewSMPID});
    // Used as a pattern, "A_0001" would also match AB0001, and "AB%" every project beginning with
    // AB. The other two fail on lower case and on a seventh character. Each message has to quote
    // the refused text.
    for (const char* refused : {"A_0001", "AB%", "ab0001", "AB00011"}) {
      try {
        FSet->DeleteProject(database, refused);
        ADD_FAILURE() << refused;
      } catch (const EVarnikError& e) {
        EXPECT_NE(e.Message().find(refused), std::string::npos) << e.Message();
      }
    }
    FSet->DeleteProject(database, "AB0001");
    std::vector<std::string> left = Column(database, "INVID", "MESREG");
    // Engines may order the underscore differently from letters. Sorting again by character code
    // gives one fixed order, with 'B' before '_'.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"AB00020001000001", "A_00010001000001"}));
    MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
  });
}

// Every loaded record as one line of its field values.
std::vector<std::string> LoadedLines(TGClass_DBData_Measurements& set, TGClass_Database& database,
                                     const TGClass_MeasurementDataType& dataType) {
  TGClass_DBData_DataType* entry = set.GetDBData_DataTypes()->NeedMesdataDataType(dataType, true);
  // Unloading first makes sure that no records of an earlier load are counted again or hide what
  // the database now holds.
  entry->UnLoadMesdataDataType(true);
  TStringList all;
  // An INVID has sixteen characters and each underscore stands for any one of them, so this single
  // pattern selects every record of the type.
  all.Add(std::string(16, '_'));
  entry->LoadDataType(database, dataType, all, TMESLoadOptions{}, nullptr, nullptr, "");
  std::vector<std::string> lines;
  const TGClass_Table& table = *entry->LoadedDataTypeTable();
  for (std::int32_t r = 0; r < table.RecordCount(); ++r) {
    std::string line;
    // The separator follows each field, empty ones too, so a value that moved to a neighbouring
    // field changes the line.
    for (std::int32_t f = 0; f < table.GetFieldDefs()->FieldCount(); ++f) line += table.GetRecord(r)->GetValue(f) + "|";
    lines.push_back(line);
  }
  // The models may return records in different order, so the lines are sorted before they are
  // compared.
  std::sort(lines.begin(), lines.end());
  entry->UnLoadMesdataDataType(true);
  return lines;
}

// The values cover what a change of model could lose: fractions such as 0.25, TEMP missing for i =
// 0, 3 and 6, and NOTE missing for even i and holding a non-ASCII letter otherwise.
TEST_F(DBDataMeasurementsTest, ConversionToTheLargeModelAndBackKeepsEveryValue) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    auto dataType = DataType("R10", false);
    auto table = RecordTable(*dataType);
    for (std::int32_t i = 0; i < 7; ++i)
      AddSample(*table, "AB0001000" + std::to_string(1 + i % 2) + "000001", "S" + std::to_string(i),
                std::to_string(i) + ".25", i % 3 ? "4" : "", i % 2 ? "trüb" : "");
    FSet->InsertMesTableData(database, *dataType, *table, 0, {msop_NewSMPID});
    const std::vector<std::string> before = LoadedLines(*FSet, database, *dataType);
    ASSERT_EQ(before.size(), 7u);

    // The type is already in the small model, so there is nothing to convert and the result is
    // false.
    EXPECT_FALSE(FSet->ConvertDataModel(database, *dataType, mdmc_toSDM));
    ASSERT_TRUE(FSet->ConvertDataModel(database, *dataType, mdmc_toLDM));
    // The conversion also switches the model on the data type object itself. The load that follows
    // depends on it to read from the new tables.
    EXPECT_TRUE(dataType->Option_LDM());
    EXPECT_FALSE(database.VDODatabase->TableInDBExists(VDO_GetPrefixTabName("MES_R10TAB01")));
    EXPECT_EQ(LoadedLines(*FSet, database, *dataType), before);

    ASSERT_TRUE(FSet->ConvertDataModel(database, *dataType, mdmc_toSDM));
    EXPECT_TRUE(dataType->Option_SDM());
    EXPECT_FALSE(database.VDODatabase->TableInDBExists(VDO_GetPrefixTabName("MES_R10VAL01")));
    EXPECT_EQ(LoadedLines(*FSet, database, *dataType), before);
    // The values move between tables, but the registry is common to both models and must keep its
    // seven rows through both conversions.
    EXPECT_EQ(Column(database, "SMPID", "MESREG").size(), 7u);
    MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
  });
}


// The old tables cannot go (one of them is a view, which DROP TABLE refuses on every engine):
// the converted data stays, the result is true and the log names the old tables.
TEST_F(DBDataMeasurementsTest, FailingDeletionOfTheOldTablesKeepsTheConvertedData) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(Open(database));
    auto dataType = DataType("R11", false);
    // The twin has the same parameters, so its TAB02 has the columns the view needs to stand in
    // for the table of R11.
    auto twin = DataType("R12", false);
    auto table = RecordTable(*dataType);
    for (std::int32_t i = 0; i < 3; ++i)
      AddSample(*table, "AB00010001000001", "S" + std::to_string(i), std::to_string(i) + ".5", "4", "");
    FSet->InsertMesTableData(database, *dataType, *table, 0, {msop_NewSMPID});
    // No records are inserted for the twin, so its tables have to be made explicitly before the
    // view can select from one of them.
    MEASUREMENTS_CheckDataTypeStructures(database, *twin);
    const std::vector<std::string> before = LoadedLines(*FSet, database, *dataType);
    TVDOBASDatabase& connection = *database.VDODatabase;
    const std::string extensions = database.SQL_GetTableName("MES_R11TAB02");
    // The real table has to go first, as the view takes over its name. The lines to compare with
    // were read before this point, while all tables of R11 were still in place.
    connection.VDO_ExecuteSQL("DROP TABLE " + extensions, {});
    connection.VDO_ExecuteSQL("CREATE VIEW " + extensions + " AS SELECT * FROM " +
                                  database.SQL_GetTableName("MES_R12TAB02"),
                              {});

    std::vector<std::string> log;
    // The sink refers to the local log, so it is taken away again right after the conversion and
    // before log goes out of scope.
    SetLogSink([&](const std::string& message) { log.push_back(message); });
    const bool converted = FSet->ConvertDataModel(database, *dataType, mdmc_toLDM);
    SetLogSink(nullptr);
    // The view is removed before the clean-up at the end, which would otherwise meet the same
    // object that DROP TABLE refuses.
    connection.VDO_ExecuteSQL("DROP VIEW " + extensions, {});

    EXPECT_TRUE(converted);
    EXPECT_TRUE(dataType->Option_LDM());
    EXPECT_EQ(LoadedLines(*FSet, database, *dataType), before);
    const std::string left = VDO_GetPrefixTabName("MES_R11TAB02");
    // Only the table name is searched for, so the wording of the message may change without
    // breaking the test.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(left) != std::string::npos;
    })) << testing::PrintToString(log);
    MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
    MEASUREMENTS_DeleteDataTypeTables(database, *twin);
  });
}

}  // namespace
}  // namespace varnik
