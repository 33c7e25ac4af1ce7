// The loaded definitions and registries a database holds: made anew by every close, except the
// version messages of the last check, which outlive it.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/ObjectRegistry.h"
#include "database/model/SubsystemInterfaces.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/definitions/VersionOptionSets.h"

namespace varnik {
namespace {

// Checks which parts of a database survive VarnikClose. Each test creates a database over a new
// SQLite file, looks at or fills the objects it owns, closes it and then reads the same members
// again. Closing can be tested without opening first, and the measurement description depends on
// the subsystem registered when the database is created or closed.
class DatabaseRuntimeStateTest : public TModelDatabaseTest {
 protected:
  DatabaseRuntimeStateTest() : TModelDatabaseTest("dbstate") {}
};

TEST_F(DatabaseRuntimeStateTest, ANewDatabaseHoldsEmptyDefinitionsAndRegistries) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_NE(database->ObjectTypeDefinitions, nullptr);
  EXPECT_EQ(database->ObjectTypeDefinitions->ParentVarnik, database.get());
  EXPECT_EQ(database->ObjectTypeDefinitions->GetObjectTypes()->Count(), 0);
  ASSERT_NE(database->ObjectRegistry, nullptr);
  ASSERT_NE(database->ObjectTypeUpdates, nullptr);
  EXPECT_EQ(database->ObjectTypeUpdates->Count(), 0);
  ASSERT_NE(database->ObjectTypeVersionSets, nullptr);
  // Without the catalogues there is no class to make the description of.
  EXPECT_EQ(database->MeasurementDescription, nullptr);
}

TEST_F(DatabaseRuntimeStateTest, CloseRenewsEverythingButTheVersionMessages) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  database->ObjectTypeDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass());
  TObjectLOCRegistry row;
  row.PRJ_ID = "000001";
  row.LOCID = 7;
  database->ObjectRegistry->AddObjectLOCRegistryItem(row);
  database->ObjectTypeVersionSets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass());

  database->VarnikClose();
  // The members are read through the database again because the close replaces the objects; a
  // pointer to the definitions taken earlier would no longer be valid.
  EXPECT_EQ(database->ObjectTypeDefinitions->GetObjectTypes()->Count(), 0);
  EXPECT_EQ(database->ObjectTypeDefinitions->ParentVarnik, database.get());
  EXPECT_FALSE(database->ObjectRegistry->HasProject("000001"));
  EXPECT_EQ(database->ObjectTypeVersionSets->Count(), 1);
}

// A measurement subsystem that makes a plain object, to see the database ask it at every reset.
class TCountingDescriptions final : public TNoMeasurementDescription {
 public:
  // The count lives in the test, since the registration takes ownership of this object. The
  // integer must therefore outlive the calls made to it.
  explicit TCountingDescriptions(int& ACreated) : FCreated(ACreated) {}
  std::unique_ptr<TG_Varnik> CreateDatabaseDescription(TGClass_Database& ADatabase) override {
    ++FCreated;
    return TG_Varnik::CreateRuntime<TGClass_ObjectTypeUpdates>(&ADatabase);
  }

 private:
  int& FCreated;
};

TEST_F(DatabaseRuntimeStateTest, TheDescriptionComesFromTheRegisteredSubsystemAtEveryReset) {
  int created = 0;
  // Registration has to come before NewDatabase, because creating the database already asks for
  // the first description. The close asks for the second, so the count goes from 1 to 2.
  RegisterMeasurementDescription(std::make_unique<TCountingDescriptions>(created));
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  EXPECT_EQ(created, 1);
  ASSERT_NE(database->MeasurementDescription, nullptr);
  EXPECT_EQ(database->MeasurementDescription->ParentVarnik, database.get());
  database->VarnikClose();
  EXPECT_EQ(created, 2);
}

}  // namespace
}  // namespace varnik
