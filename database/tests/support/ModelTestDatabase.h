// A product database for the tests of the database model: the classes and system structures
// registered, the settings store and English message texts for the scope, and an open
// connection per engine whose product tables are dropped before and after each run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/app/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DatabaseHooks.h"
#include "database/sql/Catalogue.h"
#include "database/tests/support/EngineServers.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"

namespace varnik {

inline void ProvideModelTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
}

class TModelDatabaseTest : public TTempFolderTest {
 protected:
  explicit TModelDatabaseTest(std::string_view prefix) : TTempFolderTest(prefix), FSettings(PathOf("settings.ini")) {
    RegisterCoreClassesOnce(&ProvideModelTestClasses);
    static const bool structures = [] {
      CreateSystemStructures();
      RegisterSystemStructureFieldDefsLookup();
      return true;
    }();
    (void)structures;
    DatabaseModelHooks() = {};
  }
  ~TModelDatabaseTest() override { DatabaseModelHooks() = {}; }

  // A database object on the connection, connected but not opened by the model.
  static std::unique_ptr<TGClass_Database> Connect(const std::string& connectionString,
                                                   const std::string& name = "Prüfdatenbank") {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, name);
    database->VDODatabase->VDO_OpenConnection(connectionString, "", true);
    return database;
  }

  // Drops the product tables (prefixed ones and the project manager) of the connection.
  static void DropProductTables(TVDOBASDatabase& connection) {
    TStringList names;
    sql::CatalogueTableNames(connection, names);
    for (std::int32_t i = 0; i < names.Count(); ++i) {
      const std::string name = UpperCaseAscii(names[i]);
      if (name.rfind("VARNIK_", 0) != 0 && name != "LOCPRMGR" && name.rfind("TEST_", 0) != 0) continue;
      try {
        connection.DropTableInDB(names[i]);
      } catch (const std::exception&) {
      }
    }
  }

  // Runs body on a fresh empty database per engine, except the engine named skipEngine.
  void OnEveryEngine(const std::function<void(TGClass_Database&)>& body, std::string_view skipEngine = {}) {
    const std::string file = PathOf("Projekte Ä.db");
    PutFileText(file, "");
    for (const TTestEngine& engine : TestEngines(file)) {
      if (engine.Name == skipEngine) continue;
      SCOPED_TRACE(engine.Name);
      std::unique_ptr<TGClass_Database> database = Connect(engine.ConnectionString);
      DropProductTables(*database->VDODatabase);
      try {
        body(*database);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << ErrorListText(e, true);
      }
      DropProductTables(*database->VDODatabase);
    }
  }

  // The database on a fresh SQLite file.
  std::unique_ptr<TGClass_Database> SQLiteDatabase(std::string_view fileName = "Daten Ö.db") {
    const std::string file = PathOf(fileName);
    PutFileText(file, "");
    return Connect("DriverID=SQLite;Database=" + file);
  }

  static std::vector<std::string> ErrorLines(const EVarnikError& error) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < error.Errors().Count(); ++i) lines.push_back(error.Errors()[i]);
    return lines;
  }

 private:
  TSettingsFileGuard FSettings;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The EVarnikError action raises; a failing test when it raises none.
template <typename F>
EVarnikError RaisedError(F action) {
  try {
    action();
  } catch (const EVarnikError& e) {
    return e;
  }
  ADD_FAILURE() << "no EVarnikError";
  return EVarnikError::CreateStr("");
}

}  // namespace varnik
