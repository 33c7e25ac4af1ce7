// The engines ("providers") of the stored driver IDs and the mapping of a stored connection
// string onto a SOCI back-end and its own connection text.
#include "sql/VDODatabase.h"

#include <array>
#include <string>
#include <string_view>

#include "core/text/TextCase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {

struct TProviderRow {
  std::string_view DriverID;
  TVDO_ProviderType Provider;
  std::string_view DisplayName;
};

constexpr std::array<TProviderRow, 7> kProviders{{
    {"MSAcc", ProviderType_MSAccess, "Microsoft Access"},
    {"MSSQL", ProviderType_MSSQLServer, "Microsoft SQL-Server"},
    {"Ora", ProviderType_Oracle, "Oracle Server"},
    {"PG", ProviderType_PostGre, "PostgreSQL"},
    {"MySQL", ProviderType_MySQL, "MySQL Server"},
    {"SQLite", ProviderType_SQLite, "SQLite"},
    {"FB", ProviderType_Firebird, "Firebird"},
}};

// back-end reads a value in double quotes without escapes; the others take libpq's form.
std::string QuotedSociValue(std::string_view value, bool doubleQuoted = false) {
  if (!value.empty() && value.find_first_of(" \t'\"\\") == std::string_view::npos) return std::string(value);
  if (doubleQuoted) return "\"" + std::string(value) + "\"";
  std::string result = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') result += '\\';
    result += c;
  }
  return result + "'";
}

// An ODBC attribute value: braced when it holds a separator.
std::string OdbcValue(std::string_view value) {
  if (value.find_first_of(";{}= ") == std::string_view::npos) return std::string(value);
  std::string result = "{";
  for (char c : value) {
    result += c;
    if (c == '}') result += '}';
  }
  return result + "}";
}

void AddSociPair(std::string& text, std::string_view name, std::string_view value, bool doubleQuoted = false) {
  if (value.empty()) return;
  if (!text.empty()) text += ' ';
  text.append(name).append("=").append(QuotedSociValue(value, doubleQuoted));
}

// SOCI's PostgreSQL back-end splits its text itself (double-quoted values, no escapes) and
// hands the values on to libpq unquoted: a value libpq must see quoted is wrapped once more.
void AddPostgresPair(std::string& text, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  if (!text.empty()) text += ' ';
  const std::string quoted = QuotedSociValue(value);
  text.append(name).append("=").append(quoted.front() == '\'' ? "\"" + quoted + "\"" : quoted);
}

void AddOdbcPair(std::string& text, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  text.append(name).append("=").append(OdbcValue(value)).append(";");
}

}  // namespace

TVDO_ProviderType ProviderTypeOfDriverID(std::string_view driverID) {
  for (const TProviderRow& row : kProviders)
    if (SameTextAscii(row.DriverID, driverID)) return row.Provider;
  return ProviderType_Unknown;
}

std::string ProviderDisplayName(TVDO_ProviderType provider) {
  for (const TProviderRow& row : kProviders)
    if (row.Provider == provider) return std::string(row.DisplayName);
  return "Unknown";
}

TVDOBackendConnection BuildBackendConnection(std::string_view cs) {
  auto param = [cs](std::string_view name) { return ConnectionStringParam(cs, name); };
  const std::string user = param("User_Name");
  const std::string password = param("Password");
  const std::string server = param("Server");
  const std::string port = param("Port");
  const std::string database = param("Database");
  TVDOBackendConnection result;
  switch (ProviderTypeOfDriverID(param("DriverID"))) {
    case ProviderType_SQLite:
      result.Backend = "sqlite3";
      // SQLite knows the in-memory database only in lower case; another spelling makes a file.
      AddSociPair(result.ConnectionString, "db", SameTextAscii(database, ":memory:") ? std::string(":memory:") : database,
                  true);
      if (SameTextAscii(param("ReadOnly"), "True")) AddSociPair(result.ConnectionString, "readonly", "1");
      break;
    case ProviderType_PostGre:
      result.Backend = "postgresql";
      AddPostgresPair(result.ConnectionString, "host", server);
      AddPostgresPair(result.ConnectionString, "port", port);
      AddPostgresPair(result.ConnectionString, "dbname", database);
      AddPostgresPair(result.ConnectionString, "user", user);
      AddPostgresPair(result.ConnectionString, "password", password);
      // The standard string rule as the session's own default: set at the start, it outlasts
      // the DISCARD ALL of a kept connection, which a SET would not (SqlTextLiteral).
      AddPostgresPair(result.ConnectionString, "options", "-c standard_conforming_strings=on");
      break;
    case ProviderType_MySQL:
      result.Backend = "mysql";
      AddSociPair(result.ConnectionString, "host", server);
      AddSociPair(result.ConnectionString, "port", port);
      AddSociPair(result.ConnectionString, "db", database);
      AddSociPair(result.ConnectionString, "user", user);
      AddSociPair(result.ConnectionString, "password", password);
      AddSociPair(result.ConnectionString, "charset", "utf8mb4");
      break;
    case ProviderType_Firebird: {
      result.Backend = "firebird";
      // Firebird's own address form: "host/port:path" (the port only when it is given).
      const std::string host = port.empty() ? server : server + "/" + port;
      AddSociPair(result.ConnectionString, "service", server.empty() ? database : host + ":" + database);
      AddSociPair(result.ConnectionString, "user", user);
      AddSociPair(result.ConnectionString, "password", password);
      AddSociPair(result.ConnectionString, "charset", "UTF8");
      break;
    }
    case ProviderType_MSSQLServer:
      result.Backend = "odbc";
      AddOdbcPair(result.ConnectionString, "DRIVER", "FreeTDS");
      AddOdbcPair(result.ConnectionString, "SERVER", server);
      AddOdbcPair(result.ConnectionString, "PORT", port);
      AddOdbcPair(result.ConnectionString, "DATABASE", database);
      AddOdbcPair(result.ConnectionString, "UID", user);
      AddOdbcPair(result.ConnectionString, "PWD", password);
      AddOdbcPair(result.ConnectionString, "ClientCharset", "UTF-8");
      break;
    case ProviderType_MSAccess:
      result.Backend = "odbc";
      AddOdbcPair(result.ConnectionString, "DRIVER", "MDBTools");
      AddOdbcPair(result.ConnectionString, "DBQ", database);
      break;
    case ProviderType_Oracle:
      result.Backend = "odbc";
      AddOdbcPair(result.ConnectionString, "DRIVER", "Oracle");
      AddOdbcPair(result.ConnectionString, "DBQ", server.empty() ? database : server + "/" + database);
      AddOdbcPair(result.ConnectionString, "UID", user);
      AddOdbcPair(result.ConnectionString, "PWD", password);
      break;
    case ProviderType_Unknown:
      break;
  }
  return result;
}

}  // namespace varnik
