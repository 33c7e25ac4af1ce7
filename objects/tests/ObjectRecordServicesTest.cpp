// The object-record class as definitions-cache holder, and the layer versions of a whole project
// read from the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tests/support/ModelTestDatabase.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Exercises one records object in two roles: sharing definitions sets between objects, and
// collecting a project's distinct layer versions from a database table. The first test walks the
// cache through its life, from absent, through InitVarnikObjectsCache, filling and emptying, to
// InitRuntime, which drops it. The second repeats the same rows on the engines that TestEngines
// returns, dropping the product tables before and after so that no run meets rows of another.
// TDatabaseHelpers re-exports two helpers of the database fixture, because the tests here derive
// from a different one.
struct TDatabaseHelpers : TModelDatabaseTest {
  using TModelDatabaseTest::Connect;
  using TModelDatabaseTest::DropProductTables;
};

class ObjectRecordServicesTest : public TGeneralDataObjectTest {
 protected:
  ObjectRecordServicesTest() : TGeneralDataObjectTest("ObjectRecordServices") {}

 private:
  // PathOf belongs to the base fixture, which is fully constructed before this member is
  // initialised.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(ObjectRecordServicesTest, HoldsOneCopyOfEachDefinitionsSetUntilEmptied) {
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  std::string guid;
  // Before the caches exist the holder answers nothing and removing is harmless.
  EXPECT_EQ(records->AddDifferentObjectTypeDefinitions(*FDefinitions, 1, guid), nullptr);
  EXPECT_EQ(records->FindObjectTypeDefinitions("x"), nullptr);
  records->RemoveUselessObjectTypeDefinitions();

  records->InitVarnikObjectsCache();
  ASSERT_NE(records->VarnikObjectsCache(), nullptr);
  TGClass_ObjectTypeDefinitions* first = records->AddDifferentObjectTypeDefinitions(*FDefinitions, 1, guid);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, FDefinitions.get());
  std::string again;
  // Equal content decides, not the call: a second add returns the same pointer and the same GUID
  // instead of storing another copy.
  EXPECT_EQ(records->AddDifferentObjectTypeDefinitions(*FDefinitions, 1, again), first);
  EXPECT_EQ(again, guid);
  EXPECT_EQ(records->FindObjectTypeDefinitions(guid), first);

  // A location object below the holder finds the cache as its ancestor's.
  auto object = TGClass_VarnikObject::Empty_Create();
  object->SetObjectTypeDefinitionsCacheHolder(records->VarnikObjectsCache());
  IVarnikObjectTypeDefinitionsCache* cache = nullptr;
  ASSERT_TRUE(object->FindDefinitionsCache(cache));
  // The cast matters: the interface part of the object may lie at another address than the object
  // itself, so the pointers are compared as interface pointers.
  EXPECT_EQ(cache, static_cast<IVarnikObjectTypeDefinitionsCache*>(records.get()));

  // The holder keeps no object beyond a call: every cached set goes.
  records->RemoveUselessObjectTypeDefinitions();
  EXPECT_EQ(records->FindObjectTypeDefinitions(guid), nullptr);

  // Run-time initialisation drops both caches.
  records->InitRuntime();
  EXPECT_EQ(records->VarnikObjectsCache(), nullptr);
  EXPECT_EQ(records->ObjectTypeDefinitionsCache(), nullptr);
}

TEST_F(ObjectRecordServicesTest, ListsTheDistinctLayerVersionsOfAProject) {
  PutFileText(PathOf("Versionen.db"), "");
  for (const TTestEngine& engine : TestEngines(PathOf("Versionen.db"))) {
    SCOPED_TRACE(engine.Name);
    std::unique_ptr<TGClass_Database> database = TDatabaseHelpers::Connect(engine.ConnectionString);
    TVDOBASDatabase& connection = *database->VDODatabase;
    TDatabaseHelpers::DropProductTables(connection);
    // PRJ_ID holds six characters, which "P'0001" fills exactly. Its quote would end an SQL text
    // literal, so the rows go in through bound parameters.
    connection.VDO_ExecuteSQL("CREATE TABLE VARNIK_LOC_S3SCHTIT (PRJ_ID VARCHAR(6), LOCID INTEGER, INTGRUPPE VARCHAR(20))");
    for (const auto& [project, version] : std::vector<std::pair<std::string, std::string>>{
             {"P'0001", "A"}, {"P'0001", "B"}, {"P'0001", "A"}, {"P00002", "C"}})
      connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_S3SCHTIT VALUES (:P1, 1, :P2)",
                                {{"P1", project}, {"P2", version}});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    TStringList versions;
    versions.Add("X");
    EXPECT_EQ(records->OBJECT_ReadSEP3LayerVersions(*database, "P'0001", -1, versions, "LONGNAME"), "");
    // "X" was there before and stays in front. The three rows of P'0001 add A and B, the second A
    // being a duplicate, and C belongs to the other project, which gives 1 + 2 = 3.
    ASSERT_EQ(versions.Count(), 3);
    EXPECT_EQ(versions[0], "X");
    EXPECT_EQ(versions[1], "A");
    EXPECT_EQ(versions[2], "B");
    TDatabaseHelpers::DropProductTables(connection);
  }
}

}  // namespace
}  // namespace varnik
