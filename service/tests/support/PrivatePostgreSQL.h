// The private PostgreSQL server of the tests that start the executable (VARNIK_TEST_PG of
// scripts/engine-servers.sh): its connection string, a database of a test's own on it, and
// statements run on its maintenance connection.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "database/model/Database.h"
#include "sql/BASDatabase.h"

namespace varnik {

// The server's connection string, empty when there is none; VARNIK_TEST_SERVERS=required makes
// its absence a failure.
inline std::string PostgreSQLServer() {
  const char* value = std::getenv("VARNIK_TEST_PG");
  if (value != nullptr && *value != '\0') return value;
  const char* required = std::getenv("VARNIK_TEST_SERVERS");
  if (required != nullptr && std::string_view(required) == "required")
    ADD_FAILURE() << "PostgreSQL server missing: VARNIK_TEST_PG is not set";
  return {};
}

// The connection string with its "Database" part replaced.
inline std::string WithDatabase(const std::string& AConnectionString, std::string_view ADatabase) {
  std::string result;
  std::size_t start = 0;
  while (start <= AConnectionString.size()) {
    const std::size_t end = std::min(AConnectionString.find(';', start), AConnectionString.size());
    std::string part = AConnectionString.substr(start, end - start);
    if (part.rfind("Database=", 0) == 0) part = "Database=" + std::string(ADatabase);
    if (!part.empty()) result += (result.empty() ? "" : ";") + part;
    start = end + 1;
  }
  return result;
}

// Runs one statement of our own on the server's maintenance connection (never in a transaction:
// PostgreSQL creates and drops databases only outside one).
inline void ExecuteOnServer(const std::string& AConnectionString, const std::string& ASQL) {
  auto server = TG_Varnik::CreateRoot<TGClass_Database>();
  server->INIT_CreatePhysicalLink(FDC_DataBase, "Verwaltung");
  server->VDODatabase->VDO_OpenConnection(AConnectionString, "", true);
  server->VDODatabase->VDO_ExecuteSQL(ASQL);
  server->VDODatabase->VDO_CloseDataBase();
}

}  // namespace varnik
