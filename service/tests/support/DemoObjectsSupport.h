// The demonstration objects in a test database, a new SQLite database in a service's program
// data, and a column read back by a test's statement.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "objects/records/DemoObjects.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Opens the closed database with its system tables and makes project "P00001" with the three
// demonstration objects.
inline void OpenWithDemoObjects(TGClass_Database& database) {
  ASSERT_TRUE(database.VarnikOpen(true, "", true));
  database.STRUCTURE_PrepareDatabase();
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  std::string error;
  ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Demo", "Varnik", "", {}, error)) << error;
  database.PROJECT_Create(*params);
  CreateDemoObjects(database, "P00001");
}

// A new SQLite database AAlias: its file AFileName in AProgramData, its connection file in
// "CONFIG" there, and the database opened on it (null, with a failure, when it does not open).
inline std::unique_ptr<TGClass_Database> OpenNewSQLiteDatabase(const std::filesystem::path& AProgramData,
                                                               std::string_view AAlias, std::string_view AFileName) {
  const std::filesystem::path dataFile = AProgramData / std::string(AFileName);
  // The engine makes an empty file a database.
  PutFileText(dataFile, "");
  auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  settings->SetConnectionString(FDC_DataBase, "DriverID=SQLite;Database=" + dataFile.string());
  const std::string connectionFile = (AProgramData / "CONFIG" / (std::string(AAlias) + ".CON")).string();
  settings->SaveToConnectionFile(connectionFile);
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, AAlias);
  database->VDODatabase->DatabaseSettings().LoadFromConnectionFile(connectionFile);
  if (!database->VarnikOpen(true, "", true)) {
    ADD_FAILURE() << "the database " << AAlias << " does not open";
    return nullptr;
  }
  return database;
}

// A new SQLite file in AProgramData under the alias AAlias, filled as the demonstration fills its
// own and left open; null, with a failure, when it does not open.
inline std::unique_ptr<TGClass_Database> CreateFilledDemoDatabase(const std::filesystem::path& AProgramData,
                                                                  std::string_view AAlias) {
  RegisterDemoObjects();
  std::unique_ptr<TGClass_Database> database =
      OpenNewSQLiteDatabase(AProgramData, AAlias, std::string(AAlias) + ".sqlite");
  if (database != nullptr) FillDemoDatabase(*database);
  return database;
}

// A new SQLite database AAlias (file AFileName) filled as the demonstration fills its own, with
// AFiller adding the test's objects, then closed; AExpect, when given, reads it while it is open.
// A failure names the error's lines.
inline void CreateDemoDatabaseWithFiller(const std::filesystem::path& AProgramData, std::string_view AAlias,
                                         std::string_view AFileName, TDemoDatabaseFiller AFiller,
                                         const std::function<void(TGClass_Database&)>& AExpect = {}) {
  try {
    const std::unique_ptr<TGClass_Database> database = OpenNewSQLiteDatabase(AProgramData, AAlias, AFileName);
    ASSERT_NE(database, nullptr);
    SetDemoDatabaseFiller(AFiller);
    FillDemoDatabase(*database);
    SetDemoDatabaseFiller(nullptr);
    if (AExpect) AExpect(*database);
    database->VarnikClose();
  } catch (const EVarnikError& e) {
    SetDemoDatabaseFiller(nullptr);
    FAIL() << e.what() << "\n" << ErrorListText(e, true);
  }
}

// The values of the statement's one column, in its order.
inline std::vector<std::string> ColumnValues(TGClass_Database& database, const std::string& statement) {
  TStringList values;
  database.VDODatabase->ReadFieldValues(statement, values);
  std::vector<std::string> result;
  for (std::int32_t i = 0; i < values.Count(); ++i) result.push_back(values[i]);
  return result;
}

}  // namespace varnik
