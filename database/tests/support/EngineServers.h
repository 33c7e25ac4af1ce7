// The database engines a table-operation test runs on: SQLite always, and the PostgreSQL,
// MariaDB and Firebird servers that scripts/test.sh starts on loopback (their connection
// strings come in VARNIK_TEST_PG, VARNIK_TEST_MYSQL and VARNIK_TEST_FB). With
// VARNIK_TEST_SERVERS=required a missing server fails the test instead of being left out.
// And the DDL names a Firebird database is configured with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/app/VarnikError.h"
#include "database/sql/DatabaseSettings.h"
#include "database/sql/DdlTypeNames.h"
#include "database/sql/VDODatabase.h"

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

// Firebird has no built-in DDL names of its own: names them on the database's settings as its
// configuration would. Other engines are left alone. The database needs its connection string.
inline void ConfigureFirebirdDDLNames(TVDODatabase& database) {
  if (database.GetProviderType() != ProviderType_Firebird) return;
  auto* ddl = dynamic_cast<TGClass_DatabaseSettingsDDL*>(database.DatabaseSettings().DDL());
  if (ddl == nullptr) throw EVarnikError::CreateStr("the database settings have no DDL names");
  using D = TGClass_DatabaseSettingsDDL;
  const std::vector<std::pair<std::int32_t, const char*>> names{
      {D::UserDDLSMALLINTIdent, "SMALLINT"},      {D::UserDDLINTEGERIdent, "INTEGER"},
      {D::UserDDLFLOATIdent, "DOUBLE PRECISION"}, {D::UserDDLVARCHARIdent, "VARCHAR"},
      {D::UserDDLBLOBIdent, "BLOB SUB_TYPE 0"},   {D::UserDDLDATEIdent, "DATE"},
      {D::UserDDLTIMESTAMPIdent, "TIMESTAMP"},    {D::UserDDLMEMOIdent, "BLOB SUB_TYPE TEXT"},
      {D::UserDDLADDCOLUMNIdent, "ADD"},          {D::UserDDLALTERCOLUMNIdent, "ALTER COLUMN %s TYPE %s"},
      {D::UserDDLDROPCOLUMNIdent, "DROP"}};
  for (const auto& [ident, value] : names) ddl->SetUserDDL(ident, value);
  ddl->SetUserDefined(true);
}

}  // namespace varnik
