// The demonstration objects on every test engine: both types registered from our definitions
// (the system definitions untouched), six objects made by OBJECT_New in the project, their
// samples mirrored and with history, and each VDEMO object loading back with its values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Offered before the database-model fixture registers the class lists.
using TDemoObjectClassesProvided = TClassesProvided<&ProvideObjectClasses>;

class DemoObjectsTest : private TDemoObjectClassesProvided, public TModelDatabaseTest {
 protected:
  DemoObjectsTest() : TModelDatabaseTest("demoobj") {}

  static void OpenWithProject(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Demo project North", "Varnik", "", {}, error))
        << error;
    database.PROJECT_Create(*params);
  }

  // An object as one line: names, coordinates, elevation, end depth, then each sample.
  static std::string ObjectLine(TGClass_VarnikObject& object) {
    std::string line;
    for (const char* field : {"SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE"})
      line += object.GENDATA_GetFieldContent(field) + "|";
    const TGClass_Table* samples = object.TABLES_FindTable(kDemoSampleTable);
    for (std::int32_t i = 0; samples != nullptr && i < samples->RecordCount(); ++i) {
      const TGClass_Record& record = *samples->FindRecord(i);
      line += " " + record.GetValue(samples->FindFieldIndex("INVNAME")) + ":" +
              record.GetValue(samples->FindFieldIndex("INVZBEG")) + "-" +
              record.GetValue(samples->FindFieldIndex("INVZEND")) + " " +
              record.GetValue(samples->FindFieldIndex("SOIL"));
    }
    return line;
  }
};

TEST_F(DemoObjectsTest, SixObjectsTheFirstThreeLoadBackWithTheirSamplesMirroredAndWithHistory) {
  const std::vector<std::string> expected = {
      "N1|Borehole North 1|3512480.5|5804120.25|52.3|12.5| N1-1:1-1.5 Sand N1-2:4-4.5 Clay N1-3:9-10 Gravel",
      "N2|Borehole North 2|3512610|5804275.5|49.8|8| N2-1:0.5-1 Topsoil N2-2:6-7 Silt",
      "N3|Borehole North 3|3512395.75|5804390|55.1|20| N3-1:2-2.5 Sand N3-2:11-12 Marl N3-3:18.5-19.5 Limestone",
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithProject(database);
    CreateDemoObjects(database, "P00001");
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    EXPECT_TRUE(system == nullptr || !system->HasObjectType(kDemoObjectType));

    TVDOBASDatabase& connection = *database.VDODatabase;
    EXPECT_EQ(Values(connection, "SELECT LOCTYPE FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID"),
              (std::vector<std::string>{"VDEMO", "VDEMO", "VDEMO", "DEMOBORE", "DEMOBORE", "DEMOBORE"}));
    // The sample registry mirrors the samples' INVIDs of both types; the history holds one row
    // per insert.
    EXPECT_EQ(Values(connection, "SELECT INVID FROM VARNIK_LOC_PRBREG ORDER BY INVID"),
              Values(connection, "SELECT INVID FROM VARNIK_LOC_VDEMOPRB UNION SELECT INVID FROM VARNIK_LOC_DBOREPRB "
                                 "ORDER BY 1"));
    EXPECT_EQ(Values(connection, "SELECT COUNT(*) FROM VARNIK_LOC_PRBREG"), std::vector<std::string>{"10"});
    EXPECT_EQ(Values(connection, "SELECT DISTINCT RECID FROM VARNIK_HIS_VDEMOPRB"), std::vector<std::string>{"0"});
    EXPECT_EQ(Values(connection, "SELECT COUNT(*) FROM VARNIK_HIS_VDEMOPRB"), std::vector<std::string>{"8"});

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::uint32_t location = 1; location <= expected.size(); ++location) {
      auto object = TGClass_VarnikObject::Empty_Create();
      records->OBJECT_LoadData(database, *object, "P00001", location);
      EXPECT_EQ(ObjectLine(*object), expected[location - 1]);
      EXPECT_EQ(object->ObjectDescriptor(), kDemoObjectType);
    }
  });
}

}  // namespace
}  // namespace varnik
