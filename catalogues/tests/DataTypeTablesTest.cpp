// The value tables of a data type: made on the first check, found (not made again) on later
// checks, and checked only once per load of the measurement description.
#include "catalogues/measurements/DataTypeTables.h"

#include <gtest/gtest.h>

#include "catalogues/tests/support/DataTypeTestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// TDataTypeClassesProvided is the first base, so it is constructed before the database base and
// destroyed after it; what it provides outlasts the test database.
class DataTypeTablesTest : private TDataTypeClassesProvided, public TModelDatabaseTest {
 protected:
  DataTypeTablesTest() : TModelDatabaseTest("dttables") {}

  // Numeric parameters only: a large-model type of this kind has no text values.
  static std::unique_ptr<TGClass_MeasurementDataType> DataType(std::string_view descriptor, bool large) {
    auto dataType = NumericDataType(descriptor, {"PH", "TEMP"});
    // The switch must come before anything asks for the tables: it turns the planned set from
    // TABnn tables into the VAL, TXT and DAT tables.
    if (large) dataType->TABLE_SetLDM();
    return dataType;
  }

  static bool Exists(TGClass_Database& database, std::string_view descriptor) {
    // Asks the database itself, not the registered structures, so a test can tell a table that is
    // really there from one that is only registered.
    return database.VDODatabase->TableInDBExists(VDO_GetPrefixTabName("MES_" + std::string(descriptor)));
  }

  static std::string RowCount(TGClass_Database& database, std::string_view descriptor) {
    return Values(*database.VDODatabase,
                  "SELECT COUNT(*) FROM " + database.SQL_GetTableName("MES_" + std::string(descriptor)))
        .at(0);
  }
};

TEST_F(DataTypeTablesTest, FirstCheckMakesTheModelsTablesAndRegistersThem) {
  struct TCase {
    bool Large;
    std::vector<std::string> Tables;
  };
  // Both cases use the descriptor D01, so the model switch alone decides which table names are
  // expected.
  const std::vector<TCase> cases{{false, {"D01TAB01", "D01TAB02"}}, {true, {"D01VAL01", "D01TXT01", "D01DAT01"}}};
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Large ? "large" : "small");
      auto dataType = DataType("D01", c.Large);
      std::vector<std::string> planned;
      // The plan is compared as a vector, so the order of the tables counts as well as their
      // names.
      for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(*dataType)) planned.push_back(table.Descriptor);
      EXPECT_EQ(planned, c.Tables);

      MEASUREMENTS_CheckDataTypeStructures(database, *dataType);
      for (const std::string& table : c.Tables) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(Exists(database, table));
        const TDatabaseStructure* structure = database.DatabaseStructures.TableStructureByDescriptor(table);
        // A null structure must end the run here, because the next lines dereference it; inside
        // the lambda the assertion leaves only the lambda.
        ASSERT_NE(structure, nullptr);
        EXPECT_EQ(structure->TabType, kDataTypeTableTabType);
        EXPECT_TRUE(structure->FieldDefs.HasField("INVID"));
      }
      if (!c.Large) {
        // In the small model each numeric parameter is a column of its own, so PH and TEMP stand
        // beside SMPDATE in the first table.
        const TDatabaseStructure* tab01 = database.DatabaseStructures.TableStructureByDescriptor("D01TAB01");
        EXPECT_TRUE(tab01->FieldDefs.HasField("SMPDATE"));
        EXPECT_TRUE(tab01->FieldDefs.HasField("PH"));
        EXPECT_TRUE(tab01->FieldDefs.HasField("TEMP"));
      }
      MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
      for (const std::string& table : c.Tables) EXPECT_FALSE(Exists(database, table)) << table;
      // The registered structures are taken out by hand, so that the next case starts with neither
      // tables nor registrations of this one.
      for (const std::string& table : c.Tables) database.DatabaseStructures.DeleteTableStructure(table);
    }
  });
}

TEST_F(DataTypeTablesTest, LaterChecksFindTheTablesAndOneLoadChecksOnce) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    auto dataType = DataType("D02", false);
    MEASUREMENTS_CheckDataTypeStructures(database, *dataType);
    // This row is a marker: a table that was dropped and made again would count 0 rows afterwards
    // instead of 1.
    database.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO " + database.SQL_GetTableName("MES_D02TAB02") + " (INVID,SMPID,PARAM_DESC) VALUES ('A',1,'D0200001')",
        {});

    // Within one load the registered structures answer: a table dropped behind its back stays gone.
    database.VDODatabase->DropTableInDB(VDO_GetPrefixTabName("MES_D02TAB01"));
    MEASUREMENTS_CheckDataTypeStructures(database, *dataType);
    EXPECT_FALSE(Exists(database, "D02TAB01"));

    // The next load forgets the structures: the missing table is made, the existing one kept.
    database.DatabaseStructures.DeleteTableStructure("D02TAB01");
    // TAB02 still exists in the database but loses its registration too, so the next check meets
    // both situations: TAB01 missing, TAB02 present but unknown.
    database.DatabaseStructures.DeleteTableStructure("D02TAB02");
    MEASUREMENTS_CheckDataTypeStructures(database, *dataType);
    EXPECT_TRUE(Exists(database, "D02TAB01"));
    EXPECT_EQ(RowCount(database, "D02TAB02"), "1");
    EXPECT_TRUE(database.DatabaseStructures.StructureChecked("D02TAB01"));
  });
}

TEST_F(DataTypeTablesTest, CreateMakesAllTablesAndFailsOnExistingOnes) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    auto dataType = DataType("D03", true);
    MEASUREMENTS_CreateDataTypeTables(database, *dataType);
    for (const char* table : {"D03VAL01", "D03TXT01", "D03DAT01"}) {
      EXPECT_TRUE(Exists(database, table)) << table;
      ASSERT_NE(database.DatabaseStructures.TableStructureByDescriptor(table), nullptr) << table;
      EXPECT_EQ(database.DatabaseStructures.TableStructureByDescriptor(table)->TabType, kDataTypeTableTabType);
    }
    // Unlike the check, which accepts tables it finds, creating is strict: the second call meets
    // the three tables of the first and must throw.
    EXPECT_THROW(MEASUREMENTS_CreateDataTypeTables(database, *dataType), std::exception);
    MEASUREMENTS_DeleteDataTypeTables(database, *dataType);
  });
}

}  // namespace
}  // namespace varnik
