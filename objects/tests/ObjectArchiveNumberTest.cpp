// The archive-number check of a location object in a database, on every engine: the number is a
// bound value, so apostrophes and SQL in it are only compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tests/support/ModelTestDatabase.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// The helpers of the database model's tests, without their fixture's class registration.
struct TDatabaseHelpers : TModelDatabaseTest {
  using TModelDatabaseTest::Connect;
  using TModelDatabaseTest::DropProductTables;
};

class ObjectArchiveNumberTest : public TGeneralDataObjectTest {
 protected:
  ObjectArchiveNumberTest() : TGeneralDataObjectTest("ObjectArchiveNumber") {}

  // An object of the database at PRJ001/12 whose general data hold the archive number.
  std::unique_ptr<TGClass_VarnikObject> ObjectIn(TGClass_Database& ADatabase, std::string_view AArchiveNumber) {
    auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, kTestObjectType);
    AddTestRecord(*object, "GEN1", {{"ARNUM", std::string(AArchiveNumber)}});
    return object;
  }

 private:
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(ObjectArchiveNumberTest, CountsTheNumberAsABoundValue) {
  PutFileText(PathOf("Archiv.db"), "");
  for (const TTestEngine& engine : TestEngines(PathOf("Archiv.db"))) {
    SCOPED_TRACE(engine.Name);
    std::unique_ptr<TGClass_Database> database = TDatabaseHelpers::Connect(engine.ConnectionString);
    TVDOBASDatabase& connection = *database->VDODatabase;
    TDatabaseHelpers::DropProductTables(connection);
    connection.VDO_ExecuteSQL("CREATE TABLE VARNIK_LOC_HLUGSTM (PRJ_ID VARCHAR(6), LOCID INTEGER, ARNUM VARCHAR(40))");
    for (const char* row : {"'PRJ001', 12, 'O''Brien 1'", "'PRJ001', 13, 'O''Brien 2'", "'PRJ002', 14, 'O''Brien 3'",
                            "'PRJ001', 15, 'x'"})
      connection.VDO_ExecuteSQL(std::string("INSERT INTO VARNIK_LOC_HLUGSTM VALUES (") + row + ")");

    struct TCase {
      std::string ArchiveNumber;
      bool ExcludeOwn, Unique;
    };
    const std::vector<TCase> cases = {
        {"O'Brien 1", true, true},    // only the object's own row has it
        {"O'Brien 1", false, false},  // the own row counts
        {"O'Brien 2", true, false},   // another object of the project
        {"O'Brien 3", true, true},    // another project
        {"x' OR '1'='1", true, true},
        {"", true, true},
    };
    for (const TCase& c : cases) {
      auto object = ObjectIn(*database, c.ArchiveNumber);
      EXPECT_EQ(object->GENDATA_CHECK_HLUGARNUM("HLUGSTM", c.ExcludeOwn), c.Unique)
          << c.ArchiveNumber << (c.ExcludeOwn ? " (own excluded)" : "");
    }
    TDatabaseHelpers::DropProductTables(connection);

    // An empty number passes without a statement: the table is gone now.
    EXPECT_TRUE(ObjectIn(*database, "")->GENDATA_CHECK_HLUGARNUM("HLUGSTM", true));
    EXPECT_THROW(ObjectIn(*database, "A")->GENDATA_CHECK_HLUGARNUM("HLUGSTM", true), EVarnikError);
  }
}

}  // namespace
}  // namespace varnik
