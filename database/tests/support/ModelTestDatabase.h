// A product database for the tests of the database model: the classes and system structures
// registered, the settings store and English message texts for the scope, and a database object
// per engine whose product tables are dropped before and after each run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "sql/Catalogue.h"
#include "sql/DatabaseSettings.h"
#include "sql/tests/support/EngineServers.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"

namespace varnik {

inline void ProvideModelTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
}

// Every table the system-table check creates, and the rights table the tests add.
inline const std::vector<std::string>& SystemTableNames() {
  static const std::vector<std::string> names{"LOCPRMGR",
                                              "VARNIK_LOC_LOCREG",
                                              "VARNIK_LOC_FILREG",
                                              "VARNIK_LOC_PRBREG",
                                              "VARNIK_MES_MESREG",
                                              "VARNIK_SYS_LOCTYPES",
                                              "VARNIK_SYS_LOCTABS",
                                              "VARNIK_SYS_LOCTABTY",
                                              "VARNIK_SYS_LOCSTRS",
                                              "VARNIK_SYS_PRJDEFS",
                                              "VARNIK_SYS_INVTYPES",
                                              "VARNIK_SYS_INVTABS",
                                              "VARNIK_SYS_DATTYPES",
                                              "VARNIK_SYS_STFGRP",
                                              "VARNIK_SYS_MESSTRS",
                                              "VARNIK_SYS_SYSINFO",
                                              "VARNIK_SYS_RIGHTS"};
  return names;
}

class TModelDatabaseTest : public TTempFolderTest {
 protected:
  explicit TModelDatabaseTest(std::string_view prefix) : TTempFolderTest(prefix), FSettings(PathOf("settings.ini")) {
    RegisterCoreClassesOnce(&ProvideModelTestClasses);
    static const bool structures = [] {
      if (SystemStructures() == nullptr) CreateSystemStructures();
      return true;
    }();
    (void)structures;
    ResetSubsystemInterfaces();
  }
  ~TModelDatabaseTest() override { ResetSubsystemInterfaces(); }

  // A closed database object on the connection string.
  static std::unique_ptr<TGClass_Database> NewDatabase(std::string_view connectionString,
                                                       const std::string& name = "Prüfdatenbank") {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, name);
    database->VDODatabase->DatabaseSettings().SetConnectionString(connectionString);
    return database;
  }

  // A database object on the connection, connected but not opened by the model.
  static std::unique_ptr<TGClass_Database> Connect(const std::string& connectionString,
                                                   const std::string& name = "Prüfdatenbank") {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, name);
    database->VDODatabase->VDO_OpenConnection(connectionString, "", true);
    return database;
  }

  // An empty SQLite file in the test folder and the connection string of it.
  std::string NewSQLiteDatabase(std::string_view fileName = "Prüfung ä.db") const {
    return "DriverID=SQLite;Database=" + EmptyFile(fileName);
  }

  // The database connected to a fresh SQLite file.
  std::unique_ptr<TGClass_Database> SQLiteDatabase(std::string_view fileName = "Daten Ö.db") const {
    return Connect(NewSQLiteDatabase(fileName));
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

  // Runs body on a fresh empty connected database per engine, Firebird's DDL names configured.
  void OnEveryEngine(const std::function<void(TGClass_Database&)>& body) {
    for (const TTestEngine& engine : TestEngines(EmptyFile("Projekte Ä.db"))) {
      SCOPED_TRACE(engine.Name);
      std::unique_ptr<TGClass_Database> database = Connect(engine.ConnectionString);
      ConfigureFirebirdDDLNames(*database->VDODatabase);
      DropProductTables(*database->VDODatabase);
      Run(body, *database);
      DropProductTables(*database->VDODatabase);
    }
  }

  // Runs body per engine on a closed database object (Firebird's DDL names configured) whose
  // product tables were dropped through a configuration-database opening; closes it after.
  void OnEveryEngineClosed(const std::function<void(TGClass_Database&)>& body) {
    for (const TTestEngine& engine : TestEngines(EmptyFile("System ä.db"))) {
      SCOPED_TRACE(engine.Name);
      std::unique_ptr<TGClass_Database> database = NewDatabase(engine.ConnectionString);
      ConfigureFirebirdDDLNames(*database->VDODatabase);
      DropThroughConfigOpening(*database);
      Run(body, *database);
      database->VarnikClose();
      DropThroughConfigOpening(*database);
    }
  }

  // The values of one column, by the caller's own statement.
  static std::vector<std::string> Values(TVDOBASDatabase& connection, std::string_view sql) {
    TStringList list;
    connection.ReadFieldValues(sql, list);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < list.Count(); ++i) values.push_back(list[i]);
    return values;
  }

  static std::vector<std::string> ErrorLines(const EVarnikError& error) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < error.Errors().Count(); ++i) lines.push_back(error.Errors()[i]);
    return lines;
  }

 private:
  std::string EmptyFile(std::string_view fileName) const {
    const std::string file = PathOf(fileName);
    PutFileText(file, "");
    return file;
  }

  static void Run(const std::function<void(TGClass_Database&)>& body, TGClass_Database& database) {
    try {
      body(database);
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << ErrorListText(e, true);
    }
  }

  static void DropThroughConfigOpening(TGClass_Database& database) {
    database.VDODatabase->VDO_OpenConfigDataBase(true);
    DropProductTables(*database.VDODatabase);
    database.VDODatabase->VDO_CloseDataBase();
  }

  TSettingsFileGuard FSettings;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

}  // namespace varnik
