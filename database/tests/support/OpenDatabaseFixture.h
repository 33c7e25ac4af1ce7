// A product database object on a test connection: the classes, message tables and system
// structures that opening one needs, and helpers to look at what it left in the database.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/sql/DatabaseSettings.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"

namespace varnik {

inline void ProvideOpenDatabaseTestClasses() {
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

class OpenDatabaseFixture : public TTempFolderTest {
 protected:
  explicit OpenDatabaseFixture(std::string_view prefix) : TTempFolderTest(prefix) {
    RegisterCoreClassesOnce(&ProvideOpenDatabaseTestClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    RegisterSystemStructureFieldDefsLookup();
  }

  // A closed database object named "Prüfdatenbank" on the connection string.
  static std::unique_ptr<TGClass_Database> NewDatabase(std::string_view AConnectionString) {
    std::unique_ptr<TGClass_Database> database = TG_Varnik::Create<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
    database->VDODatabase->DatabaseSettings().SetConnectionString(AConnectionString);
    return database;
  }

  // An empty SQLite file in the test folder and the connection string of it.
  std::string NewSQLiteDatabase(std::string_view AName = "Prüfung ä.db") const {
    const std::string file = PathOf(AName);
    PutFileText(file, "");
    return "DriverID=SQLite;Database=" + file;
  }

  // Drops every system table that exists on an open connection.
  static void DropSystemTables(TVDOBASDatabase& AConnection) {
    for (const std::string& table : SystemTableNames())
      if (AConnection.TableInDBExists(table)) AConnection.DropTableInDB(table);
  }

  // The values of one column, by the caller's own statement.
  static std::vector<std::string> Values(TVDOBASDatabase& AConnection, std::string_view ASQL) {
    TStringList list;
    AConnection.ReadFieldValues(ASQL, list);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < list.Count(); ++i) values.push_back(list[i]);
    return values;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

}  // namespace varnik
