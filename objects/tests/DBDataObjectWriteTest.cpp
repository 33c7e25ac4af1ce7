// Writing objects on every test engine: saved objects read back whole, a change sends only its
// statements, a failed save leaves every table as before, placeholder class data is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "sql/CommandLog.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// The quote in the project key sends it through SQL escaping in each test here: a statement that
// pasted it unescaped would break or miss its rows.
constexpr const char* kProject = "P'0001";

class DBDataObjectWriteTest : public TModelDatabaseTest {
 protected:
  DBDataObjectWriteTest() : TModelDatabaseTest("objwrite") {}

  // Objects 1 to ACount registered and saved with history.
  static void StoreObjects(TGClass_Database& database, TGClass_DBData_Object& records, std::uint32_t ACount) {
    // Ids start at 1, and the later checks compute their expected texts from the same id. Each
    // object gets its registry row first and its data rows second, in two separate calls.
    for (std::uint32_t id = 1; id <= ACount; ++id) {
      auto object = NewStoredObject(database, kProject, id);
      FillStoredObject(*object, id);
      records.OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
      records.OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});
    }
  }

  // The object is created without a database, and the database is handed to the load call instead.
  // Tests that need an object bound to its database create it themselves.
  static std::unique_ptr<TGClass_VarnikObject> Load(TGClass_Database& database, TGClass_DBData_Object& records,
                                                    std::uint32_t id) {
    auto object = TGClass_VarnikObject::Empty_Create();
    records.OBJECT_LoadData(database, *object, kProject, id);
    return object;
  }

  // "recordID:value|value..." per record of the table.
  static std::vector<std::string> Rows(const TGClass_VarnikObject& object, std::string_view descriptor,
                                       std::initializer_list<const char*> fields) {
    // A missing table gives an empty list instead of a crash, so the comparison with the expected
    // rows fails and shows what is absent. With the fields SNDID and SNDNAME, a row reads like
    // "1:4|DPH Ä1|", the record ID first and a bar after each value.
    std::vector<std::string> rows;
    const TGClass_Table* table = object.TABLES_FindTable(descriptor);
    if (table == nullptr) return rows;
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
      std::string row = std::to_string(table->FindRecord(i)->RecordID) + ":";
      for (const char* field : fields) row += table->FindRecord(i)->GetValue(table->FindFieldIndex(field)) + "|";
      rows.push_back(row);
    }
    return rows;
  }

  // The table name is given without "VARNIK_", and the condition goes into the statement
  // unchanged, so a caller must quote its own literals. The count stays text: a query without a
  // result gives "", which differs from "0".
  static std::string Count(TGClass_Database& database, std::string_view table, std::string_view where = "1=1") {
    const auto values =
        Values(*database.VDODatabase, "SELECT COUNT(*) FROM VARNIK_" + std::string(table) + " WHERE " + std::string(where));
    return values.empty() ? "" : values[0];
  }

  // Every row of the object tables the type writes, as a comparable text.
  static std::vector<std::string> Snapshot(TGClass_Database& database) {
    // The counts come first and in this fixed order, which the test of the failed save relies on:
    // it addresses HIS_BOHRWPRB as entry 4. A table added before it would shift that index.
    std::vector<std::string> all;
    for (const char* table : {"LOC_BOHRWGEN", "LOC_BOHRWPRB", "LOC_BOHRWSND", "LOC_PRBREG", "HIS_BOHRWPRB",
                              "LOC_LOCREG", "LOC_G1GRANLY", "LOC_G1GRPANL"})
      all.push_back(std::string(table) + "=" + Count(database, table));
    // The sample names follow the counts so that a changed value is noticed even when the number
    // of rows stays the same. ORDER BY keeps two snapshots comparable, since SQL promises no order
    // without it.
    for (const std::string& value : Values(*database.VDODatabase, "SELECT INVNAME FROM VARNIK_LOC_BOHRWPRB ORDER BY LOCID, RECID"))
      all.push_back(value);
    return all;
  }

  // Comparing the unpacked bytes keeps a test independent of how the archive packs them. A missing
  // row gives the marker "<no row>", which cannot be confused with an empty blob.
  static std::string Unzipped(TGClass_Database& database, std::string_view sql) {
    std::string blob;
    if (!database.VDODatabase->VDO_GetBlobData(sql, blob)) return "<no row>";
    TVarnikStream stream(std::vector<std::uint8_t>(blob.begin(), blob.end()));
    UnzipStreamInPlace(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  }

  // The statements the command log saw beginning with AStart.
  static std::int32_t Logged(std::string_view AStart) {
    // The comparison is a case-sensitive prefix test, so "INSERT INTO VARNIK_LOC_" covers all
    // tables whose names begin that way. Without an active logger the result is 0, so a count
    // means something only while logging runs; the tests read it before StopVDOLogging.
    std::int32_t count = 0;
    const TVDOLogger* log = ActiveVDOLogger();
    if (log == nullptr) return 0;
    for (const std::string& line : log->LogFile())
      if (line.rfind(AStart, 0) == 0) ++count;
    return count;
  }
};

TEST_F(DBDataObjectWriteTest, SavedObjectsReadBackWithTheirValuesAndIDs) {
  // The type definitions are created once outside the lambda and shared by the runs on all
  // engines. Each run opens its own database with them.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreObjects(database, *records, 3);
    EXPECT_FALSE(database.LastSaveObjectFailed);

    for (std::uint32_t id = 1; id <= 3; ++id) {
      SCOPED_TRACE(id);
      const std::string n = std::to_string(id);
      // The INVID is the project followed by the object's number padded to four digits: object 2
      // gives "P'00010002", and its first sample "P'00010002S001".
      const std::string invid = std::string(kProject) + "000" + n;
      auto object = Load(database, *records, id);
      EXPECT_EQ(Rows(*object, kStoredGeneral, {"SHORTNAME", "LONGNAME", "EPSG", "VARNIKGUID"}),
                (std::vector<std::string>{"1:B" + n + "|Bohrung " + n + " Nord|25832|{00000000-0000-0000-0000-00000000000" +
                                          n + "}|"}));
      // The coordinate also contains the id, 35002.25 for object 2, so values mixed up between
      // objects would show.
      EXPECT_DOUBLE_EQ(object->GENDATA_GetX(), std::stod("3500" + n + ".25"));
      EXPECT_EQ(Rows(*object, kStoredSamples, {"INVID", "INVNAME", "VARNIKGUID"}),
                (std::vector<std::string>{"1:" + invid + "S001|P1|{10000000-0000-0000-0000-00000000000" + n + "}|",
                                          "2:" + invid + "S002|P2|{20000000-0000-0000-0000-00000000000" + n + "}|"}));
      EXPECT_EQ(Rows(*object, kStoredSequences, {"SNDID", "SNDNAME"}), (std::vector<std::string>{"1:4|DPH Ä" + n + "|"}));
      // The values come back from the sequence's blob, not from rows.
      EXPECT_EQ(Rows(*object, kStoredSequenceValues, {"SNDID", "DEPTH", "SNDVALUE"}),
                (std::vector<std::string>{"1:4|0.1|12|", "2:4|0.2|1" + n + "|"}));
      EXPECT_EQ(Count(database, "LOC_BOHRWSNV"), "0");
      // This is SQL text, so the quote of the project is doubled here: 'P''00010001' finds the row
      // whose INVID is P'00010001.
      EXPECT_EQ(Values(*database.VDODatabase, "SELECT PHYSFILE FROM VARNIK_LOC_LOCREG WHERE INVID = '" +
                                                  std::string("P''0001000") + n + "'"),
                (std::vector<std::string>{"20260105"}));
    }
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT EPSG FROM VARNIK_LOC_LOCREG WHERE LOCID = 2"),
              (std::vector<std::string>{"25832"}));
    // The samples' registry mirror and one history row per inserted sample, RECID 0.
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVNAME FROM VARNIK_LOC_PRBREG WHERE LOCID = 3 ORDER BY RECID"),
              (std::vector<std::string>{"P1", "P2"}));
    // Three objects with two samples each give six history rows. The second count shows that all
    // six carry RECID 0.
    EXPECT_EQ(Count(database, "HIS_BOHRWPRB"), "6");
    EXPECT_EQ(Count(database, "HIS_BOHRWPRB", "RECID = 0"), "6");
  });
}

TEST_F(DBDataObjectWriteTest, AChangeAndADeleteSendOneStatementEachWithHistoryForTheChange) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreObjects(database, *records, 1);
    auto object = Load(database, *records, 1);
    TGClass_Table* samples = object->TABLES_FindTable(kStoredSamples);
    // An ASSERT inside the lambda leaves just the lambda, not the whole test, so the pointer must
    // be checked before its first use in each run.
    ASSERT_NE(samples, nullptr);
    // SetValue is followed by an explicit trst_update to mark the record as changed. The second
    // sample is deleted, so this one save has to handle a change and a deletion in the same table.
    samples->FindRecord(0)->SetValue(samples->FindFieldIndex("INVNAME"), "P1neu");
    samples->FindRecord(0)->SetRecordState(trst_update);
    samples->GetTableData()->DeleteRecord(1);

    // Logging starts after the object was stored and loaded, so the inserts of the setup are not
    // counted.
    StartVDOLogging();
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_CalcUpdateFlags, slo_History});
    // The changed and the deleted sample each cause one statement in LOC_BOHRWPRB and one in its
    // mirror LOC_PRBREG. The change adds one history row, the deletion none, and the untouched
    // general data is not sent again.
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"UPDATE VARNIK_LOC_BOHRWPRB", 1}, {"DELETE FROM VARNIK_LOC_BOHRWPRB", 1},
        {"UPDATE VARNIK_LOC_PRBREG", 1},   {"DELETE FROM VARNIK_LOC_PRBREG", 1},
        {"INSERT INTO VARNIK_LOC_", 0},    {"INSERT INTO VARNIK_HIS_BOHRWPRB", 1},
        {"UPDATE VARNIK_LOC_BOHRWGEN", 0},
    };
    for (const auto& [start, count] : expected) EXPECT_EQ(Logged(start), count) << start;
    StopVDOLogging("");

    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVNAME FROM VARNIK_LOC_BOHRWPRB"), (std::vector<std::string>{"P1neu"}));
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVNAME FROM VARNIK_LOC_PRBREG"), (std::vector<std::string>{"P1neu"}));
    // P1 and P2 come from the first save and P1neu from the change. HISID gives the order of
    // writing. The deleted sample P2 leaves no further row.
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVNAME FROM VARNIK_HIS_BOHRWPRB ORDER BY HISID"),
              (std::vector<std::string>{"P1", "P2", "P1neu"}));
    // The object now describes the database: nothing more to send.
    StartVDOLogging();
    // The same options are used again without touching the object. A record mark or deletion still
    // pending after the first save would show up here as a repeated statement.
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_CalcUpdateFlags, slo_History});
    EXPECT_EQ(Logged("UPDATE ") + Logged("DELETE ") + Logged("INSERT "), 0);
    StopVDOLogging("");
  });
}

// The registry row repeats the names and coordinates: a change of them is written there too,
// also for an object loaded without its database (a graphic's, or one a caller made empty).
TEST_F(DBDataObjectWriteTest, ChangedGeneralDataReachesTheRegistryRowWithOrWithoutTheObjectsDatabase) {
  // A case names the field to change, how many registry updates the save must send, and the value
  // to find there afterwards. RegistryField may differ from Field when the change must not reach
  // the registry; LONGNAME then serves as the witness that nothing moved.
  struct TCase {
    bool WithDatabase;
    std::string Descriptor, Field, Value;
    std::int32_t RegistryUpdates;
    std::string RegistryField, Registered;  // the registry's value after the save ("n": the object's number)
  };
  const std::vector<TCase> cases = {
      {true, std::string(kStoredGeneral), "LONGNAME", "Bohrung Süd", 1, "LONGNAME", "Bohrung Süd"},
      {false, std::string(kStoredGeneral), "LONGNAME", "Bohrung Süd", 1, "LONGNAME", "Bohrung Süd"},
      {false, std::string(kStoredGeneral), "SHORTNAME", "S1", 1, "SHORTNAME", "S1"},
      {false, std::string(kStoredGeneral), "EPSG", "31467", 1, "EPSG", "31467"},
      // Not repeated in the registry; a sample is no general data.
      {true, std::string(kStoredGeneral), "VARNIKGUID", "{90000000-0000-0000-0000-000000000001}", 0, "LONGNAME",
       "Bohrung n Nord"},
      {false, std::string(kStoredSamples), "INVNAME", "P1neu", 0, "LONGNAME", "Bohrung n Nord"},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // Stored under the INVID a loaded object derives, as OBJECT_New stores it: the registry
    // update finds its row by INVID.
    for (std::uint32_t id = 1; id <= cases.size(); ++id) {
      auto object = NewStoredObject(database, kProject, id);
      FillStoredObject(*object, id);
      object->Params()->SetINVID(object->INVID_GetLocationINVID());
      records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
      records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});
    }
    // Case i changes object i + 1.
    for (std::uint32_t id = 1; id <= cases.size(); ++id) {
      const TCase& c = cases[id - 1];
      SCOPED_TRACE(c.Field + (c.WithDatabase ? " with its database" : " without its database"));
      // In both variants the load gets the database as an argument. The difference is whether the
      // object itself knows its database, and the registry update must not depend on that.
      auto object =
          c.WithDatabase ? TGClass_VarnikObject::Database_Create(&database) : TGClass_VarnikObject::Empty_Create();
      records->OBJECT_LoadData(database, *object, kProject, id);
      TGClass_Table* table = object->TABLES_FindTable(c.Descriptor);
      ASSERT_NE(table, nullptr);
      // General data goes through GENDATA_SetFieldContent, which leaves the marking to the object.
      // The sample is changed at its record, so its state has to be set by hand.
      if (c.Descriptor == kStoredGeneral) {
        object->GENDATA_SetFieldContent(c.Field, c.Value, true, false);
      } else {
        table->FindRecord(0)->SetValue(table->FindFieldIndex(c.Field), c.Value);
        table->FindRecord(0)->SetRecordState(trst_update);
      }

      StartVDOLogging();
      records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_CalcUpdateFlags, slo_History});
      EXPECT_EQ(Logged("UPDATE VARNIK_LOC_LOCREG"), c.RegistryUpdates);
      StopVDOLogging("");
      // "Bohrung n Nord" stands for the unchanged name and is filled in with the object's number:
      // case 5 expects "Bohrung 5 Nord". Other texts are compared as they stand.
      const std::string registered = c.Registered == "Bohrung n Nord" ? "Bohrung " + std::to_string(id) + " Nord" : c.Registered;
      EXPECT_EQ(Values(*database.VDODatabase, "SELECT " + c.RegistryField +
                                                  " FROM VARNIK_LOC_LOCREG WHERE LOCID = " + std::to_string(id)),
                std::vector<std::string>{registered});
      // The request for a registry update must be down after each save, whether one was sent or
      // not; left standing, it would carry over to the next save.
      EXPECT_FALSE(object->LocRegUpdate);
    }
  });
}

TEST_F(DBDataObjectWriteTest, AFailedSaveLeavesEveryTableAndTheRepeatWritesEachRowOnce) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreObjects(database, *records, 1);
    auto object = NewStoredObject(database, kProject, 2);
    FillStoredObject(*object, 2);
    // The second object is registered before the snapshot, so its registry row belongs to the
    // state that must survive. The snapshot therefore holds two registry rows but the samples of
    // object 1 alone.
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    const std::vector<std::string> before = Snapshot(database);

    // The fault: the history table is gone, so the history rows fail after the object's rows,
    // the registry mirror and the registry update have run.
    database.VDODatabase->DropTableInDB("VARNIK_HIS_BOHRWPRB");
    // The flag adds a registry update to this save, so the rollback has to cover that table as
    // well as the object's own rows.
    object->LocRegUpdate = true;
    try {
      records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});
      // This line is reached just when the save throws nothing. Without it the test would pass
      // although the fault had no effect.
      ADD_FAILURE() << "saved";
    } catch (const EVarnikError& error) {
      EXPECT_NE(std::string(error.what()).find("The object could not be saved."), std::string::npos) << error.what();
    }
    // The table back, empty: only its rows of object 1 are gone.
    database.ObjectTypeDefinitions->FindDefinitionsCoreStructure(kStoredSamples)->StructurePhysicalChecked = false;
    database.OBJECTTYPE_CheckObjectTypeLOCTables(kStoredType);
    std::vector<std::string> after = Snapshot(database);
    // Both snapshots must hold the eight counts and the two sample names of object 1. A sample row
    // left over from object 2 would make the second one longer, and the size check also protects
    // the access to entry 4.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[4], "HIS_BOHRWPRB=0");
    // The history count fell from 2 to 0 because the test dropped the table, not because of the
    // save. Putting the old value back lets the remaining entries be compared in one step.
    after[4] = before[4];
    EXPECT_EQ(after, before);
    EXPECT_TRUE(database.LastSaveObjectFailed);
    // The object keeps its marks: the repeat sends the same rows, each once.
    EXPECT_TRUE(object->TABLES_FindTable(kStoredSamples)->GetTableData()->WasUpdateC);

    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});
    EXPECT_FALSE(database.LastSaveObjectFailed);
    // Two samples and not four show that the failed attempt left nothing behind. A missing row
    // would mean that its mark was dropped.
    EXPECT_EQ(Count(database, "LOC_BOHRWPRB", "LOCID = 2"), "2");
    EXPECT_EQ(Count(database, "LOC_PRBREG", "LOCID = 2"), "2");
    EXPECT_EQ(Count(database, "HIS_BOHRWPRB", "LOCID = 2"), "2");
    EXPECT_EQ(Count(database, "LOC_BOHRWGEN", "LOCID = 2"), "1");
    EXPECT_EQ(Count(database, "LOC_G1GRANLY", "LOCID = 2"), "1");
    // One row for each of the two objects: the repeated save does not register object 2 again.
    EXPECT_EQ(Count(database, "LOC_LOCREG"), "2");
  });
}

TEST_F(DBDataObjectWriteTest, PlaceholderClassDataIsWrittenBackAsStoredInBothForms) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreObjects(database, *records, 1);
    // The condition comes from the database class, which takes the raw project key, so the test
    // does not repeat the quoting rule.
    const std::string condition = " WHERE " + TVDOBASDatabase::SQL_GetObjectIDCondition(kProject, 1);
    struct TCase {
      const char* Table;
      bool XML;
    };
    // The two tables hold the two storage forms of the class data, G1GRANLY the binary one and
    // G1GRPANL the XML one. Each must come back in its own form and not be converted into the
    // other.
    for (const TCase& c : {TCase{"G1GRANLY", false}, TCase{"G1GRPANL", true}}) {
      SCOPED_TRACE(c.Table);
      const std::string sql = std::string("SELECT GCLASSDATA FROM VARNIK_LOC_") + c.Table + condition;
      EXPECT_EQ(Unzipped(database, sql), StoredPlaceholderClassBytes(c.XML));
      EXPECT_EQ(Values(*database.VDODatabase, std::string("SELECT GCLASSID FROM VARNIK_LOC_") + c.Table + condition),
                (std::vector<std::string>{"811"}));
    }
    // Loaded and saved again with its class data marked changed: the same bytes.
    auto object = Load(database, *records, 1);
    // Nothing was edited, so the tables are marked as changed by hand to make the save write the
    // class data again. The following save passes no slo_CalcUpdateFlags and no slo_History.
    for (const char* table : {"G1GRANLY", "G1GRPANL"}) {
      ASSERT_NE(object->TABLES_FindTable(table), nullptr) << table;
      object->TABLES_FindTable(table)->GetTableData()->WasUpdateC = true;
    }
    records->OBJECT_SaveData(database, *object, {});
    EXPECT_EQ(Unzipped(database, "SELECT GCLASSDATA FROM VARNIK_LOC_G1GRANLY" + condition),
              StoredPlaceholderClassBytes(false));
    EXPECT_EQ(Unzipped(database, "SELECT GCLASSDATA FROM VARNIK_LOC_G1GRPANL" + condition),
              StoredPlaceholderClassBytes(true));
    // Still one row: the second save replaced the stored class data instead of adding a row beside
    // it.
    EXPECT_EQ(Count(database, "LOC_G1GRANLY"), "1");
  });
}

TEST_F(DBDataObjectWriteTest, RecordActionsWriteOneRecordAndItsMirror) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreObjects(database, *records, 1);
    auto object = Load(database, *records, 1);
    TGClass_Table* samples = object->TABLES_FindTable(kStoredSamples);
    ASSERT_NE(samples, nullptr);
    // RecordID 5 lies outside the stored IDs 1 and 2, so the new row can be addressed by its ID
    // without touching the two others.
    TGClass_Record* added = AddStoredRecord(*object, kStoredSamples, 5, {{"INVID", "X5"}, {"INVNAME", "P5"}});

    struct TStep {
      sql::TExeCmdAction Action;
      const char* Name;
      const char* Rows;  // the object's rows in LOC_ and in the registry
      bool Listed;
    };
    // The steps work on the same record and build on each other: the update needs the inserted
    // row, and the delete removes it. With the two stored samples the count goes 3, 3, 2.
    for (const TStep& step : {TStep{sql::tecmd_insert, "P5", "3", true}, TStep{sql::tecmd_update, "P5b", "3", true},
                              TStep{sql::tecmd_delete, "P5b", "2", false}}) {
      SCOPED_TRACE(step.Name);
      added->SetValue(samples->FindFieldIndex("INVNAME"), step.Name);
      // The state is set back to trst_update before each action. Otherwise trst_read from the
      // previous step would satisfy the check below without the action having done anything.
      added->SetRecordState(trst_update);
      records->OBJECT_RecordAction(database, *object, *samples, *added, step.Action, "LOC_");
      EXPECT_EQ(added->RecordState(), trst_read);
      // The list of record IDs must follow the action at once: 5 is in it after insert and update
      // and gone after delete.
      EXPECT_EQ(samples->GetTableData()->RecordIDs_RecordIdInList(5), step.Listed);
      EXPECT_EQ(Count(database, "LOC_BOHRWPRB"), step.Rows);
      EXPECT_EQ(Count(database, "LOC_PRBREG"), step.Rows);
      if (step.Listed) {
        EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVNAME FROM VARNIK_LOC_PRBREG WHERE RECID = 5"),
                  (std::vector<std::string>{step.Name}));
      }
    }
  });
}

TEST_F(DBDataObjectWriteTest, RegistryErrorsNameTheRegistryTable) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = NewStoredObject(database, kProject, 1);
    FillStoredObject(*object, 1);
    // Just the structure held in memory is removed; the table itself stays in the database. The
    // registry insert then fails, while the count at the end can still query the table.
    database.DatabaseStructures.DeleteTableStructure("LOCREG");
    try {
      records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
      ADD_FAILURE() << "written";
    } catch (const EVarnikError& error) {
      // Both the category and the text are checked, because the message has to name the registry
      // table with its full prefix.
      EXPECT_EQ(error.ErrorCategorie(), EC_VDO_Error);
      EXPECT_NE(std::string(error.what()).find("An error occurred when writing to the table VARNIK_LOC_LOCREG."),
                std::string::npos)
          << error.what();
    }
    // The refused insert must leave no partial registry row.
    EXPECT_EQ(Count(database, "LOC_LOCREG"), "0");
  });
}

}  // namespace
}  // namespace varnik
