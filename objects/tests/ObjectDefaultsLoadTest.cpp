// Stored type defaults reach the objects of their project on every test engine: the "DEF_" row
// under location 9999, read through the database's checked default field list, fills the next
// new object's general data; a project without such a row gets the registered defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

using TDefaultsClassesProvided = TClassesProvided<&ProvideObjectClasses>;

class ObjectDefaultsLoadTest : private TDefaultsClassesProvided, public TModelDatabaseTest {
 protected:
  ObjectDefaultsLoadTest() : TModelDatabaseTest("defload") {}
};

TEST_F(ObjectDefaultsLoadTest, StoredDefaultsOfTheProjectFillTheNextNewObject) {
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> source = DemoObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Projekt", "Varnik", "", {}, error)) << error;
    database.PROJECT_Create(*params);
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    database.OBJECT_PrepareLinkedObjectTypes(kDemoObjectType, source.get(), "P00001", options, {}, {});
    database.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO VARNIK_DEF_VDEMOGEN (PRJ_ID, LOCID, RECID, SHORTNAME, ZCOORDB) VALUES (:P1, 9999, 1, :P2, 12.5)",
        {{"P1", "P00001"}, {"P2", "KB Ä'1"}});

    // The second object finds the defaults already current (read once per type and key) and
    // gets them all the same.
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::uint32_t expectedID : {1u, 2u}) {
      std::string projectID = "P00001";
      const std::uint32_t id = records->OBJECT_New(database, kDemoObjectType, projectID);
      EXPECT_EQ(id, expectedID);
      auto object = TGClass_VarnikObject::Empty_Create();
      records->OBJECT_LoadData(database, *object, projectID, id);
      EXPECT_EQ(object->GENDATA_GetShortName(), "KB Ä'1");
      EXPECT_EQ(object->GENDATA_GetFieldContent("ZCOORDB"), "12.5");
    }
  });
}

// The demonstration type is unknown to the program's own definitions: a project without stored
// defaults gets the type's registered ones back, not the project loaded before.
TEST_F(ObjectDefaultsLoadTest, AProjectWithoutStoredDefaultsGetsTheRegisteredOnes) {
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> source = DemoObjectTypeDefinitions();
  source->FindDefinitionsCoreStructure(kDemoGeneralDataTable)->GetFieldDefs()->FindFieldDef("ZCOORDE")->SetField_Def(
      "3.5");
  struct TStep {
    const char* Project;
    const char* ShortName;
    const char* Elevation;
    const char* EndElevation;
  };
  const std::vector<TStep> steps = {
      {"P00001", "KB 1", "12.5", ""},
      {"P00002", "", "", "3.5"},
      {"P00001", "KB 1", "12.5", ""},
      {"P00002", "", "", "3.5"},
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    for (const char* project : {"P00001", "P00002"}) {
      auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
      std::string error;
      ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, project, "Projekt", "Varnik", "", {}, error)) << error;
      database.PROJECT_Create(*params);
    }
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    database.OBJECT_PrepareLinkedObjectTypes(kDemoObjectType, source.get(), "P00001", options, {}, {});
    database.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO VARNIK_DEF_VDEMOGEN (PRJ_ID, LOCID, RECID, SHORTNAME, ZCOORDB) VALUES ('P00001', 9999, 1, "
        "'KB 1', 12.5)");

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Project);
      std::string projectID = step.Project;
      const std::uint32_t id = records->OBJECT_New(database, kDemoObjectType, projectID);
      auto object = TGClass_VarnikObject::Empty_Create();
      records->OBJECT_LoadData(database, *object, projectID, id);
      EXPECT_EQ(object->GENDATA_GetShortName(), step.ShortName);
      EXPECT_EQ(object->GENDATA_GetFieldContent("ZCOORDB"), step.Elevation);
      EXPECT_EQ(object->GENDATA_GetFieldContent("ZCOORDE"), step.EndElevation);
    }
  });
}

}  // namespace
}  // namespace varnik
