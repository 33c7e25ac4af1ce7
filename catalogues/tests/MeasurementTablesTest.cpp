// The parameter rows a data type writes into SYS_MESSTRS, and their delete, which must leave
// rows of other data types alone even where a LIKE pattern would have matched them.
#include "catalogues/measurements/MeasurementTables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/tests/support/DataTypeTestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"

namespace varnik {
namespace {

class MeasurementTablesTest : private TDataTypeClassesProvided, public TModelDatabaseTest {
 protected:
  MeasurementTablesTest() : TModelDatabaseTest("mestables") {}

  static std::unique_ptr<TGClass_MeasurementDataType> DataType(std::string_view descriptor,
                                                               std::initializer_list<std::string_view> names) {
    return NumericDataType(descriptor, names);
  }

  static std::vector<std::string> Keys(TGClass_Database& database) {
    std::vector<std::string> keys =
        Values(*database.VDODatabase, "SELECT TAB_DESC FROM " + database.SQL_GetTableName("SYS_MESSTRS"));
    std::sort(keys.begin(), keys.end());
    return keys;
  }
};

TEST_F(MeasurementTablesTest, DeleteTakesExactlyTheRowsTheLoadAttaches) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_CheckSystemTables(true);
    const std::string table = database.SQL_GetTableName("SYS_MESSTRS");
    // Neighbours of "A_B" that a LIKE 'A_B%' would take, and one row differing only in case.
    for (const char* key : {"AXB00001", "A%B00001", "a_b00007", "A_Z00001"})
      database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + table + " (TAB_DESC,FIELD_NAME) VALUES (:P1,'X')",
                                           {{"P1", std::string(key)}});

    auto dataType = DataType("A_B", {"PH", "TEMP"});
    MEASUREMENTS_MESSTRS(database, sql::tecmd_update, *dataType);
    EXPECT_EQ(Keys(database), (std::vector<std::string>{"A%B00001", "AXB00001", "A_B00001", "A_B00002", "A_Z00001"}));
    EXPECT_EQ(MESSTRS_DataTypeRowKeys(database, "a_b"), (std::vector<std::string>{"A_B00001", "A_B00002"}));

    MEASUREMENTS_MESSTRS(database, sql::tecmd_delete, *dataType);
    EXPECT_EQ(Keys(database), (std::vector<std::string>{"A%B00001", "AXB00001", "A_Z00001"}));
  });
}

}  // namespace
}  // namespace varnik
