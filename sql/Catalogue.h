// The catalogue of a connection, read with per-engine queries of our own: the columns of a table
// with their precise data types and sizes, its index names, the user's tables and views. The
// access layer's result columns are too coarse for the table-structure check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "sql/VDODatabase.h"

namespace varnik::sql {

// The access layer's data type and size of a column the engine names typeName (any case, with
// or without its "(n)" part). length: characters of a text column (<= 0 unknown; -1 on SQL
// Server means "MAX"); precision and scale of a number (-1 unknown). Unknown names give
// ftUnknown.
TVDOFieldDesc CatalogueFieldDesc(TVDO_ProviderType provider, std::string_view typeName,
                                 std::int64_t length, std::int64_t precision, std::int64_t scale);
// Firebird's RDB$FIELD_TYPE (with RDB$FIELD_SUB_TYPE for blobs) as the engine's type name.
std::string FirebirdTypeName(std::int64_t fieldType, std::int64_t subType, std::int64_t scale);

// The columns of tableName (prefix included, no schema) in their order, in the settings'
// schema (item 17) where the engine has schemas; names compared ignoring ASCII case. Empty for
// a missing table and on Access, whose catalogue is not reachable here.
std::vector<TVDOFieldDesc> CatalogueColumns(TVDODatabase& ADatabase, std::string_view tableName);
// The names of the indexes created on tableName (indexes behind primary keys and constraints
// left out: they go with their constraint), appended to AList.
void CatalogueIndexNames(TVDODatabase& ADatabase, std::string_view tableName, TStringList& AList);
// The names of the user's own tables and views, appended to AList in name order.
void CatalogueTableNames(TVDODatabase& ADatabase, TStringList& AList);

// What an SQLite table is made of, as its catalogue holds it: enough to build it again.
struct TSQLiteColumn {
  std::string Name;
  std::string DeclaredType;
  bool NotNull = false;
  std::optional<std::string> Default;  // the default's SQL text as stored
  std::int32_t PrimaryKey = 0;         // position in the primary key from 1; 0: not part of it
};
struct TSQLiteTableSchema {
  std::vector<TSQLiteColumn> Columns;  // in column order; empty for a missing table
  std::vector<std::vector<std::string>> UniqueConstraints;  // column lists of UNIQUE constraints
  std::vector<std::string> IndexAndTriggerSQL;  // stored CREATE statements: indexes first, then triggers
};
// The SQLite table tableName (no schema) in the settings' schema; names compared ignoring ASCII case.
TSQLiteTableSchema CatalogueSQLiteTable(TVDODatabase& ADatabase, std::string_view tableName);

// Refines the access layer's result columns by the catalogue's columns of the same name (ASCII
// case ignored): data type and size; fields without a catalogue entry stay as they are.
void RefineFieldDescs(std::vector<TVDOFieldDesc>& AFields, const std::vector<TVDOFieldDesc>& ACatalogue);

}  // namespace varnik::sql
