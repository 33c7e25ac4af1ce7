// The database engines a table-operation test runs on: SQLite always, and the PostgreSQL,
// MariaDB and Firebird servers that scripts/test.sh starts on loopback (their connection
// strings come in VARNIK_TEST_PG, VARNIK_TEST_MYSQL and VARNIK_TEST_FB). With
// VARNIK_TEST_SERVERS=required a missing server fails the test instead of being left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sql/tests/support/FirebirdDDLNames.h"

namespace varnik {

struct TTestEngine {
  std::string Name;              // "SQLite", "PostgreSQL", "MariaDB", "Firebird"
  std::string ConnectionString;  // the stored form: "DriverID=PG;Server=...;..."
};

inline std::vector<TTestEngine> TestEngines(const std::string& sqliteFile) {
  std::vector<TTestEngine> engines{{"SQLite", "DriverID=SQLite;Database=" + sqliteFile}};
  const char* required = std::getenv("VARNIK_TEST_SERVERS");
  const bool mustHave = required != nullptr && std::string(required) == "required";
  struct TServer {
    const char* Variable;
    const char* Name;
  };
  for (const TServer& server : {TServer{"VARNIK_TEST_PG", "PostgreSQL"}, TServer{"VARNIK_TEST_MYSQL", "MariaDB"},
                                TServer{"VARNIK_TEST_FB", "Firebird"}}) {
    const char* value = std::getenv(server.Variable);
    if (value != nullptr && *value != '\0') engines.push_back({server.Name, value});
    else if (mustHave) ADD_FAILURE() << server.Name << " server missing: " << server.Variable << " is not set";
  }
  return engines;
}

}  // namespace varnik
