// The demonstration objects in a test database, and a column read back by a test's statement.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "objects/records/DemoObjects.h"
#include "sql/BASDatabase.h"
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

// The values of the statement's one column, in its order.
inline std::vector<std::string> ColumnValues(TGClass_Database& database, const std::string& statement) {
  TStringList values;
  database.VDODatabase->ReadFieldValues(statement, values);
  std::vector<std::string> result;
  for (std::int32_t i = 0; i < values.Count(); ++i) result.push_back(values[i]);
  return result;
}

}  // namespace varnik
