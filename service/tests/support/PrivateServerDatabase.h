// A database of a test's own on an engine server of the engine tests (PostgreSQL, MariaDB):
// made on the server's maintenance connection, reached by the same connection string with its
// "Database" part replaced, and dropped again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

// The connection string with its part AName (ASCII case ignored) given the value AValue, added
// when missing; an empty AValue drops the part.
inline std::string WithConnectionPart(const std::string& AConnectionString, std::string_view AName,
                                      std::string_view AValue) {
  std::string result;
  bool found = false;
  const TStringList parts = SplitConnectionParts(AConnectionString);
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    const std::string& part = parts[i];
    const bool named = part.size() > AName.size() && part[AName.size()] == '=' &&
                       SameTextAscii(std::string_view(part).substr(0, AName.size()), AName);
    if (named) found = true;
    if (named && AValue.empty()) continue;
    result += (result.empty() ? "" : ";") + (named ? std::string(AName) + "=" + std::string(AValue) : part);
  }
  if (!found && !AValue.empty()) result += (result.empty() ? "" : ";") + std::string(AName) + "=" + std::string(AValue);
  return result;
}

inline std::string WithDatabase(const std::string& AConnectionString, std::string_view ADatabase) {
  return WithConnectionPart(AConnectionString, "Database", ADatabase);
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

// A new empty database AName (letters, digits and "_" only) on the server of AServerConnection,
// dropped when this ends; Made() false (and Error() the reason) when the server refused it.
class TPrivateServerDatabase {
 public:
  TPrivateServerDatabase(std::string AServerConnection, std::string AName)
      : FServer(std::move(AServerConnection)), FName(std::move(AName)) {
    const bool mariaDB = SameTextAscii(ConnectionStringParam(FServer, "DriverID"), "MySQL");
    try {
      ExecuteOnServer(FServer, "CREATE DATABASE " + FName +
                                   (mariaDB ? " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
                                            : " ENCODING 'UTF8' TEMPLATE template0"));
      FMade = true;
    } catch (const std::exception& e) {
      FError = ErrorListTextOneLine(e);
    }
  }
  ~TPrivateServerDatabase() {
    if (!FMade) return;
    try {
      ExecuteOnServer(FServer, "DROP DATABASE IF EXISTS " + FName);
    } catch (const std::exception&) {  // a leftover of a private name harms no later test
    }
  }
  TPrivateServerDatabase(const TPrivateServerDatabase&) = delete;
  TPrivateServerDatabase& operator=(const TPrivateServerDatabase&) = delete;

  bool Made() const { return FMade; }
  const std::string& Error() const { return FError; }
  std::string ConnectionString() const { return WithDatabase(FServer, FName); }

 private:
  std::string FServer;
  std::string FName;
  bool FMade = false;
  std::string FError;
};

}  // namespace varnik
