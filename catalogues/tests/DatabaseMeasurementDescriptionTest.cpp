// The measurement description a database owns, made by the registered measurement services.
#include "catalogues/measurements/DatabaseMeasurementDescription.h"

#include <gtest/gtest.h>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"

namespace varnik {
namespace {

// Creates a database root and checks that it comes with an empty measurement description of the
// database kind, and that it still has one after being closed. The fixture provides the classes
// and registers the measurement services before the test body creates the database, because the
// description comes from those services. Its destructor resets the start steps and the subsystem
// interfaces, which would otherwise outlast the test.
void ProvideDescriptionTestClasses() {
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

class DatabaseMeasurementDescriptionTest : public ::testing::Test {
 protected:
  DatabaseMeasurementDescriptionTest() {
    RegisterCoreClassesOnce(&ProvideDescriptionTestClasses);
    ResetCoreSystemFileStepsForTests();
    RegisterMeasurementServices();
  }
  ~DatabaseMeasurementDescriptionTest() override {
    ResetCoreSystemFileStepsForTests();
    ResetSubsystemInterfaces();
  }
};

TEST_F(DatabaseMeasurementDescriptionTest, ADatabaseOwnsAnEmptyDescriptionOfItsOwnKind) {
  const auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*database);
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetDescriptionType(), mesdest_Database);
  EXPECT_EQ(description->GetDataTypes()->Count(), 0);

  // The description is fetched through the database again after the close, so the check does not
  // depend on the earlier pointer still being valid.
  database->VarnikClose();
  ASSERT_NE(DatabaseMeasurementDescription(*database), nullptr);
  EXPECT_EQ(DatabaseMeasurementDescription(*database)->GetDescriptionType(), mesdest_Database);
}

}  // namespace
}  // namespace varnik
