// A configured SQLite database "Messliste" for the measurement lists: the application's database
// list holds it, its description the data types a test adds, and the command log counts reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/VarnikApplication.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/tables/Table.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "sql/CommandLog.h"
#include "sql/VDODatabase.h"

namespace varnik {

inline constexpr std::string_view kMeasurementListDatabaseName = "Messliste";

struct TMeasurementListClassesProvided {
  TMeasurementListClassesProvided() {
    static const bool provided = [] {
      ProvideDBDataMeasurementsClass();
      ProvideMesdataInvidListClass();
      return true;
    }();
    (void)provided;
  }
};

// A configured SQLite database "Messliste" whose description holds the data types made by AddType.
class TMeasurementListDatabaseTest : private TMeasurementListClassesProvided, public TMeasurementDatabaseTest {
 protected:
  explicit TMeasurementListDatabaseTest(std::string_view prefix) : TMeasurementDatabaseTest(prefix) {
    CreateVarnikApplication();
    TGClass_Databases* databases = ConfiguredDatabases();
    FDatabase = databases->Database(databases->AddDatabase(FDC_DataBase, kMeasurementListDatabaseName, "", true));
    FDatabase->VDODatabase->DatabaseSettings().SetConnectionString(NewSQLiteDatabase());
    EXPECT_TRUE(FDatabase->VarnikOpen(true, "", true));
    FDatabase->STRUCTURE_PrepareDatabase();
    // The measurement subsystem's services are not registered in these tests.
    if (!FDatabase->MeasurementDescription)
      FDatabase->MeasurementDescription = CreateDatabaseMeasurementDescription(*FDatabase);
  }
  ~TMeasurementListDatabaseTest() override {
    FDatabase->VarnikClose();
    FreeVarnikApplication();
  }

  TGClass_MeasurementDescription& Description() const { return *DatabaseMeasurementDescription(*FDatabase); }

  // An SDM type with its tables, in the database's description.
  TGClass_MeasurementDataType& AddType(std::string_view descriptor) {
    auto type = TestDataType(descriptor, false);
    MEASUREMENTS_CheckDataTypeStructures(*FDatabase, *type);
    TGClass_MeasurementDataType* kept = type.get();
    Description().GetDataTypes()->Insert(std::move(type));
    return *kept;
  }

  // One sample with a PH value.
  void AddMeasurement(std::string_view type, std::int64_t smpid, std::string_view invid, std::string_view ph) {
    AddSample(*FDatabase, type, smpid, invid, "01.03.2020", "10:00", "S" + std::to_string(smpid));
    AddTab01Row(*FDatabase, type, smpid, invid, "01.03.2020", {{"PH", ph}});
  }

  // Registry statements the load makes: one per batch of one LoadDataType.
  std::int32_t RegistryReads(const std::function<void()>& load) { return MesRegistryReads(load); }

  static TStringList List(std::initializer_list<std::string_view> items) {
    TStringList list;
    for (std::string_view item : items) list.Add(std::string(item));
    return list;
  }

  static std::int32_t Records(const TGClass_MesdataInvidList& list, std::string_view invid, std::string_view type) {
    const TGClass_DBData_Measurements* entry = list.GetInvidMesdataData(invid);
    const TGClass_DBData_DataType* loaded =
        entry != nullptr ? entry->GetDBData_DataTypes()->FindLoadedMesdataDataType(type) : nullptr;
    return loaded != nullptr ? loaded->LoadedDataTypeTable()->RecordCount() : -1;
  }

  TGClass_Database* FDatabase = nullptr;
};

}  // namespace varnik
