// The column steps of an object type's update on every test engine: changes a column may take are
// applied, a forbidden type change is applied only while the column is empty, missing fields are added.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DdlExecution.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

class StructureUpdateTest : public TModelDatabaseTest {
 protected:
  StructureUpdateTest() : TModelDatabaseTest("structupd") {}

  static std::unique_ptr<TGClass_TableStructure> Structure(const char* valueType, std::uint8_t valueLen,
                                                           bool withRemark) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    structure->GetDescription()->SetTab_Desc("TSTWELL");
    structure->GetDescription()->SetTab_Type(1);
    TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    fields.AddField("LOCID", "N", 4, 0, 1, 0, "Location");
    fields.AddField("WERT", valueType, valueLen, 0, 2, 0, "Value");
    if (withRemark) fields.AddField("BEMERK", "C", 40, 0, 3, 0, "Remark");
    return structure;
  }

  static TVarnikFieldType ColumnType(TVDOBASDatabase& connection, std::string_view column) {
    sql::TVDOFieldDefs physical;
    connection.CreateTabStructureFromTable("VARNIK_LOC_TSTWELL", physical, {});
    const std::int32_t index = physical.FindFieldIndex(column);
    return index < 0 ? varnft_Unknown : physical.GetFieldDef_Intf(index)->GetFieldType();
  }
};

TEST_F(StructureUpdateTest, ColumnsFollowTheSystemStructureUnlessAForbiddenChangeMeetsValues) {
  OnEveryEngine([&](TGClass_Database& database) {
    TVDOBASDatabase& connection = *database.VDODatabase;
    struct Case {
      const char* Name;
      const char* SystemType;  // the database column is C 10
      std::uint8_t SystemLen;
      bool WithValue;
      bool Raises;
      TVarnikFieldType Expected;
    };
    const Case cases[] = {
        {"wider text with a value", "C", 40, true, false, varnft_Text},
        {"text to number, empty column", "N", 10, false, false, varnft_Int},
        {"text to number, column with a value", "N", 10, true, true, varnft_Text},
    };
    // These two engines refuse to turn a text column into a number even when it is empty.
    const bool castsTextToNumber = connection.ProviderType() != ProviderType_PostGre &&
                                   connection.ProviderType() != ProviderType_Firebird;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      if (!c.WithValue && !castsTextToNumber) continue;
      std::unique_ptr<TGClass_TableStructure> own = Structure("C", 10, false);
      connection.CreateTableInDB(*own->GetFieldDefs(), "VARNIK_LOC_TSTWELL");
      if (c.WithValue) connection.ExecuteSQL("INSERT INTO VARNIK_LOC_TSTWELL (LOCID, WERT) VALUES (1, 'x7')");
      EXPECT_EQ(database.STRUCTURE_FieldHasValues(false, "TSTWELL", "WERT"), c.WithValue);
      std::unique_ptr<TGClass_TableStructure> system = Structure(c.SystemType, c.SystemLen, true);
      if (c.Raises) {
        try {
          database.STRUCTURE_UpdateTableFields(*own, *system);
          ADD_FAILURE() << "no error";
        } catch (const EVarnikError& e) {
          EXPECT_EQ(std::string(e.what()),
                    "Table structure  is false. Field type change not supported [TSTWELL.WERT] "
                    "Please contact the Varnik Support Team");
        }
      } else {
        database.STRUCTURE_UpdateTableFields(*own, *system);
        // The missing field reaches the structure and the table.
        EXPECT_TRUE(own->GetFieldDefs()->HasField("BEMERK"));
        EXPECT_TRUE(VDO_FieldExists(connection, "VARNIK_LOC_TSTWELL", "BEMERK"));
      }
      EXPECT_EQ(ColumnType(connection, "WERT") == varnft_Text, c.Expected == varnft_Text);
      connection.DropTableInDB("VARNIK_LOC_TSTWELL");
    }
  });
}

}  // namespace
}  // namespace varnik
