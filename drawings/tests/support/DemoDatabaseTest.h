// A test on the demonstration database on SQLite, served from the configured databases as the
// server serves it, with the keys of its objects by short name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "model/tables/SystemStructures.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/ClassesProvided.h"
#include "query/QueryModel.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Sets up a configured server with the demonstration database for each test. TClassesProvided is
// the first base, so the query classes exist before the rest is built and go after it.
class TDemoDatabaseTest : private TClassesProvided<&ProvideQueryClasses>, public TLayerColumnTest {
 protected:
  explicit TDemoDatabaseTest(std::string_view prefix) : TLayerColumnTest(prefix) {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    // The folder and an INI file, even an empty one, are put in place before the configuration
    // starts on them; the application and the database follow.
    std::filesystem::create_directories(Folder() / "Daten" / "CONFIG");
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    CreateVarnikApplication();
    RegisterDemoObjects();
    EXPECT_TRUE(CreateDemoDatabase());
  }
  // Takes down in reverse order, then restores the program data folder for later tests.
  ~TDemoDatabaseTest() override {
    FreeVarnikApplication();
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramDataFolder);
  }

  static TGClass_Database& Demo() {
    return *ConfiguredDatabases()->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
  }

  struct TObjectKey {
    std::string PrjID;
    std::int32_t LocID = 0;
    // The object's location INVID, as query results list it.
    std::string LocationINVID() const {
      // Pads to four digits: 7 becomes 0007. The min keeps the unsigned subtraction from wrapping
      // for longer numbers, which stay whole.
      std::string id = std::to_string(LocID);
      id.insert(0, 4 - std::min<std::size_t>(4, id.size()), '0');
      return PrjID + id + "LOC000";
    }
  };
  static TObjectKey KeyOf(std::string_view AShortName) {
    TStringList keys;
    Demo().VDODatabase->ReadFieldValues(
        "SELECT PRJ_ID || '/' || LOCID FROM VARNIK_LOC_LOCREG WHERE SHORTNAME = '" + std::string(AShortName) + "'", keys);
    EXPECT_EQ(keys.Count(), 1);
    // EXPECT_EQ does not stop the function, so without a row "/0" still splits into an empty
    // project and 0.
    const std::string key = keys.Count() > 0 ? keys[0] : "/0";
    return {key.substr(0, key.find('/')), std::stoi(key.substr(key.find('/') + 1))};
  }

 private:
  // Initialized before the constructor's body, so it holds the folder from before
  // StartVarnikConfig.
  std::string FOldProgramDataFolder = ProgramDataFolder();
};

}  // namespace varnik
