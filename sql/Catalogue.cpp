// Catalogue look-ups per engine. Every name from outside (table, schema) is bound as a
// parameter; the engines store unquoted names in their own case, so names are compared upper-cased.
#include "sql/Catalogue.h"

#include <array>
#include <charconv>
#include <string>

#include "core/text/StringSearch.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"

namespace varnik::sql {

namespace {

// Right-trimmed because a catalogue may hand back names padded with blanks. A null or a
// floating-point value gives the empty text, so a caller can't tell a null name from an empty one.
std::string TextOf(const TVDOValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return TrimRight(*s);
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  return {};
}

// The same catalogue number can arrive as an integer, a floating-point value or a text depending
// on the back-end, so all three are read. A null or a text that is no number gives fallback; its
// default -1 is also what the queries below select for "not known".
std::int64_t IntOf(const TVDOValue& value, std::int64_t fallback = -1) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&value)) {
    std::int64_t result = 0;
    if (TryParseInt64(Trim(*s), result)) return result;
  }
  return fallback;
}

// The configured schema without the owner's trailing "."; empty when none is set.
std::string SchemaOf(TVDODatabase& db) {
  // Dots are stripped from the end only: "dbo." becomes "dbo", and a setting of just "." counts as
  // no schema.
  std::string schema = Trim(db.DatabaseSettings().Schema());
  while (!schema.empty() && schema.back() == '.') schema.pop_back();
  return schema;
}

// The schema condition on column: the configured schema bound as :P2, else the engine's current.
std::string SchemaCondition(std::string_view column, const std::string& schema, std::string_view current,
                            TVDOParams& params) {
  // current is spliced in as an SQL expression such as "current_schema()", so it must come from
  // constants in the code and never from a setting.
  if (schema.empty()) return std::string(column) + "=" + std::string(current);
  // P2 is added only in the branch whose text names :P2, which keeps the markers and the
  // parameters in step. A schema "dbo" on TABLE_SCHEMA gives "UPPER(TABLE_SCHEMA)=:P2" with P2 =
  // "DBO".
  params.push_back({"P2", UpperCaseAscii(schema)});
  return "UPPER(" + std::string(column) + ")=:P2";
}

// One row of the type table. Name is compared exactly with an upper-cased name, so a new row must
// be upper case and carry no length.
struct TTypeName {
  std::string_view Name;
  TPhysicalDataType DataType;
};

// The engines' type names (upper case, without their "(n)" part). Text types take their length.
constexpr TTypeName kTypeNames[] = {
    {"VARCHAR", ftWideString}, {"CHARACTER VARYING", ftWideString}, {"NVARCHAR", ftWideString},
    {"VARCHAR2", ftWideString}, {"NVARCHAR2", ftWideString}, {"VARYING", ftWideString},
    {"CHAR", ftFixedWideChar}, {"CHARACTER", ftFixedWideChar}, {"NCHAR", ftFixedWideChar},
    {"BPCHAR", ftFixedWideChar},
    {"TEXT", ftWideMemo}, {"TINYTEXT", ftWideMemo}, {"MEDIUMTEXT", ftWideMemo}, {"LONGTEXT", ftWideMemo},
    {"NTEXT", ftWideMemo}, {"CLOB", ftWideMemo}, {"NCLOB", ftWideMemo}, {"MEMO", ftWideMemo},
    {"LONG", ftWideMemo}, {"BLOB SUB_TYPE TEXT", ftWideMemo},
    {"TINYINT", ftShortint}, {"SMALLINT", ftSmallint}, {"INT2", ftSmallint}, {"YEAR", ftSmallint},
    {"INT", ftInteger}, {"INTEGER", ftInteger}, {"MEDIUMINT", ftInteger}, {"INT4", ftInteger},
    {"BIGINT", ftLargeint}, {"INT8", ftLargeint}, {"INT64", ftLargeint},
    {"FLOAT", ftFloat}, {"DOUBLE", ftFloat}, {"DOUBLE PRECISION", ftFloat}, {"REAL", ftFloat},
    {"FLOAT4", ftFloat}, {"FLOAT8", ftFloat}, {"BINARY_DOUBLE", ftFloat}, {"BINARY_FLOAT", ftFloat},
    {"DECIMAL", ftFMTBcd}, {"NUMERIC", ftFMTBcd}, {"MONEY", ftCurrency}, {"SMALLMONEY", ftCurrency},
    {"DATE", ftDate}, {"DATETIME", ftDateTime}, {"DATETIME2", ftDateTime}, {"SMALLDATETIME", ftDateTime},
    {"TIMESTAMP", ftTimeStamp}, {"TIMESTAMP WITHOUT TIME ZONE", ftTimeStamp},
    {"TIMESTAMP WITH TIME ZONE", ftTimeStamp}, {"TIMESTAMPTZ", ftTimeStamp}, {"DATETIMEOFFSET", ftTimeStamp},
    {"TIME", ftTime}, {"TIME WITHOUT TIME ZONE", ftTime}, {"TIME WITH TIME ZONE", ftTime},
    {"BLOB", ftBlob}, {"BYTEA", ftBlob}, {"LONGBLOB", ftBlob}, {"MEDIUMBLOB", ftBlob}, {"TINYBLOB", ftBlob},
    {"IMAGE", ftBlob}, {"VARBINARY", ftBlob}, {"BINARY", ftBlob}, {"RAW", ftBlob},
    {"BOOLEAN", ftBoolean}, {"UUID", ftGuid},
};

// SQLite accepts any declared type and judges it by its affinity rules.
TPhysicalDataType SQLiteAffinity(const std::string& upper) {
  // The order of the tests is SQLite's own and decides names that match twice: "FLOATING POINT"
  // contains "INT" and is therefore an integer, although "FLOA" would match further down.
  if (upper.find("INT") != std::string::npos) return ftLargeint;
  if (upper.find("CHAR") != std::string::npos || upper.find("CLOB") != std::string::npos ||
      upper.find("TEXT") != std::string::npos)
    return ftWideMemo;
  // A column declared without a type has BLOB affinity in SQLite.
  if (upper.empty() || upper.find("BLOB") != std::string::npos) return ftBlob;
  if (upper.find("REAL") != std::string::npos || upper.find("FLOA") != std::string::npos ||
      upper.find("DOUB") != std::string::npos)
    return ftFloat;
  // Whatever is left has numeric affinity, even a name like "STRING".
  return ftFMTBcd;
}

}  // namespace

// Turns an engine's type name and numbers into a field type and size. "varchar(40)" with length -1
// becomes base "VARCHAR" and declared 40, hence ftWideString with Size 40. Name stays empty for
// the caller to fill, and a type found nowhere stays ftUnknown. A length, precision or scale that
// is not known is passed as -1.
TVDOFieldDesc CatalogueFieldDesc(TVDO_ProviderType provider, std::string_view typeName, std::int64_t length,
                                 std::int64_t precision, std::int64_t scale) {
  std::string upper = UpperCaseAscii(Trim(typeName));
  std::string base = upper;
  const std::size_t open = upper.find('(');
  if (open != std::string::npos) {
    // Everything from the parenthesis on is dropped, so "TIMESTAMP(6) WITH TIME ZONE" is looked up
    // as "TIMESTAMP", which has the same field type as the long form.
    base = TrimRight(upper.substr(0, open));
    std::int64_t declared = -1;
    const std::size_t close = upper.find_first_of(",)", open);
    const std::string inner = Trim(upper.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    // When no number stands there, as in "(MAX)", from_chars leaves declared at -1 and the next
    // test ignores it. For "DECIMAL(10,2)" only the 10 is read.
    std::from_chars(inner.data(), inner.data() + inner.size(), declared);
    // A length the catalogue reported itself wins; the declared one only fills the gap. SQLite
    // depends on this, as its query always selects -1.
    if (length <= 0 && declared > 0) length = declared;
  }
  TVDOFieldDesc field{{}, ftUnknown, 0};
  for (const TTypeName& row : kTypeNames)
    if (row.Name == base) field.DataType = row.DataType;
  // Affinity is asked only after the table, so a known name such as "DATE" keeps its own type
  // instead of SQLite's numeric affinity. An empty type name also gets here.
  if (field.DataType == ftUnknown && provider == ProviderType_SQLite) field.DataType = SQLiteAffinity(upper);

  if (provider == ProviderType_Oracle) {
    if (base == "DATE") field.DataType = ftDateTime;  // Oracle's DATE holds the time of day too
    // NUMBER is not in the type table, because its field type depends on precision and scale.
    if (base == "NUMBER") {
      field.DataType = ftFMTBcd;
      // Nine digits always fit 32 bits (999,999,999 is below 2,147,483,647) and eighteen always
      // fit 64 bits. A plain NUMBER arrives with precision and scale -1, fails both tests and
      // stays a decimal.
      if (scale == 0 && precision >= 1 && precision <= 9) field.DataType = ftInteger;
      else if (scale == 0 && precision >= 10 && precision <= 18) field.DataType = ftLargeint;
    }
  }
  // Only these two types receive a Size. For SQLite a text without a length keeps its type with
  // Size 0; elsewhere it becomes a memo, as does a length above INT32_MAX.
  if (field.DataType == ftWideString || field.DataType == ftFixedWideChar) {
    // No length (PostgreSQL's bare VARCHAR) or SQL Server's -1 ("MAX"): an unlimited text.
    if (length > 0 && length <= INT32_MAX) field.Size = static_cast<std::int32_t>(length);
    else if (provider != ProviderType_SQLite) field.DataType = ftWideMemo;
  }
  return field;
}

// Names the type codes of RDB$FIELDS in the words of the type table, so that CatalogueFieldDesc
// can take them like any other engine's. Firebird stores decimals as scaled integers with a
// negative scale: code 8 with scale 0 is "INTEGER", with scale -2 "NUMERIC". An unlisted code
// gives an empty name, which ends as ftUnknown.
std::string FirebirdTypeName(std::int64_t fieldType, std::int64_t subType, std::int64_t scale) {
  switch (fieldType) {
    case 7: return scale < 0 ? "NUMERIC" : "SMALLINT";
    case 8: return scale < 0 ? "NUMERIC" : "INTEGER";
    case 16: return scale < 0 ? "NUMERIC" : "BIGINT";
    case 26: return "NUMERIC";  // INT128
    case 10: return "FLOAT";
    case 27: return "DOUBLE PRECISION";
    case 12: return "DATE";
    case 13: case 28: return "TIME";
    case 35: case 29: return "TIMESTAMP";
    case 14: return "CHAR";
    case 37: return "VARCHAR";
    case 23: return "BOOLEAN";
    case 261: return subType == 1 ? "BLOB SUB_TYPE TEXT" : "BLOB";
    default: return {};
  }
}

namespace {

// Columns in order: name, type name, text length, precision, scale.
std::string ColumnsQuery(TVDO_ProviderType provider, const std::string& schema, TVDOParams& params) {
  // params already holds P1, the table name; a branch adds P2 only if its text uses it.
  // CatalogueColumns reads the result by position, so the order of the selected columns must stay
  // the same in each branch. Firebird alone returns six columns, with the sub-type after the type
  // code.
  switch (provider) {
    case ProviderType_SQLite:
      if (!schema.empty()) params.push_back({"P2", schema});
      // The three constants keep the common five-column shape. The length is taken later from the
      // declared type itself, such as "VARCHAR(40)".
      return std::string("SELECT name, type, -1, -1, -1 FROM pragma_table_info(:P1") + (schema.empty() ? "" : ", :P2") +
             ") ORDER BY cid";
    case ProviderType_PostGre:
      // The casts turn the domain types of information_schema into plain VARCHAR and INTEGER, and
      // COALESCE turns a null into -1.
      return "SELECT CAST(column_name AS VARCHAR(128)), CAST(data_type AS VARCHAR(128)), "
             "CAST(COALESCE(character_maximum_length, -1) AS INTEGER), CAST(COALESCE(numeric_precision, -1) AS INTEGER), "
             "CAST(COALESCE(numeric_scale, -1) AS INTEGER) FROM information_schema.columns WHERE UPPER(table_name)=:P1 AND " +
             SchemaCondition("table_schema", schema, "current_schema()", params) + " ORDER BY ordinal_position";
    case ProviderType_MySQL:
      return "SELECT COLUMN_NAME, DATA_TYPE, CAST(COALESCE(CHARACTER_MAXIMUM_LENGTH, -1) AS SIGNED), "
             "CAST(COALESCE(NUMERIC_PRECISION, -1) AS SIGNED), CAST(COALESCE(NUMERIC_SCALE, -1) AS SIGNED) "
             "FROM information_schema.COLUMNS WHERE UPPER(TABLE_NAME)=:P1 AND " +
             SchemaCondition("TABLE_SCHEMA", schema, "DATABASE()", params) + " ORDER BY ORDINAL_POSITION";
    // RDB$RELATION_NAME is compared as stored, without UPPER, so it relies on TableParam having
    // upper-cased the name. The type lives in the domain row of RDB$FIELDS, hence the join over
    // RDB$FIELD_SOURCE.
    case ProviderType_Firebird:
      // Firebird has no schemas. The type code is turned into its name on our side.
      return "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SUB_TYPE, 0), "
             "COALESCE(f.RDB$CHARACTER_LENGTH, -1), COALESCE(f.RDB$FIELD_PRECISION, -1), COALESCE(f.RDB$FIELD_SCALE, 0) "
             "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME=rf.RDB$FIELD_SOURCE "
             "WHERE rf.RDB$RELATION_NAME=:P1 ORDER BY rf.RDB$FIELD_POSITION";
    case ProviderType_MSSQLServer:
      // A column without a text length gives 0 and a "MAX" column gives -1; CatalogueFieldDesc
      // treats both as no length.
      return "SELECT COLUMN_NAME, DATA_TYPE, COALESCE(CHARACTER_MAXIMUM_LENGTH, 0), COALESCE(NUMERIC_PRECISION, -1), "
             "COALESCE(NUMERIC_SCALE, -1) FROM INFORMATION_SCHEMA.COLUMNS WHERE UPPER(TABLE_NAME)=:P1 AND " +
             SchemaCondition("TABLE_SCHEMA", schema, "SCHEMA_NAME()", params) + " ORDER BY ORDINAL_POSITION";
    case ProviderType_Oracle:
      return "SELECT COLUMN_NAME, DATA_TYPE, CHAR_LENGTH, NVL(DATA_PRECISION, -1), NVL(DATA_SCALE, -1) "
             "FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=:P1 AND " + SchemaCondition("OWNER", schema, "USER", params) +
             " ORDER BY COLUMN_ID";
    // An empty text tells the callers that the engine has no query here; they then skip the read.
    default:
      return {};
  }
}

std::string IndexesQuery(TVDO_ProviderType provider, const std::string& schema, TVDOParams& params) {
  switch (provider) {
    case ProviderType_SQLite:
      // origin 'c': made by CREATE INDEX, not behind a UNIQUE or PRIMARY KEY constraint.
      if (!schema.empty()) params.push_back({"P2", schema});
      return std::string("SELECT name FROM pragma_index_list(:P1") + (schema.empty() ? "" : ", :P2") +
             ") WHERE origin='c' ORDER BY name";
    case ProviderType_PostGre:
      // An index that a constraint refers to through conindid is left out. The cast is there
      // because relname has PostgreSQL's internal type "name".
      return "SELECT CAST(ic.relname AS VARCHAR(128)) FROM pg_index x JOIN pg_class ic ON ic.oid=x.indexrelid "
             "JOIN pg_class t ON t.oid=x.indrelid JOIN pg_namespace n ON n.oid=t.relnamespace "
             "WHERE UPPER(t.relname)=:P1 AND " + SchemaCondition("n.nspname", schema, "current_schema()", params) +
             " AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid=x.indexrelid) ORDER BY 1";
    case ProviderType_MySQL:
      // STATISTICS has a row for each column of an index, so without DISTINCT an index over two
      // columns would be listed twice. 'PRIMARY' is MySQL's fixed name for the primary key's
      // index.
      return "SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE UPPER(TABLE_NAME)=:P1 AND " +
             SchemaCondition("TABLE_SCHEMA", schema, "DATABASE()", params) +
             " AND INDEX_NAME<>'PRIMARY' ORDER BY INDEX_NAME";
    case ProviderType_Firebird:
      return "SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i WHERE i.RDB$RELATION_NAME=:P1 "
             "AND COALESCE(i.RDB$SYSTEM_FLAG, 0)=0 AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS c "
             "WHERE c.RDB$INDEX_NAME=i.RDB$INDEX_NAME) ORDER BY 1";
    case ProviderType_MSSQLServer:
      // sys.indexes also holds a row with a null name for a table without a clustered index; IS
      // NOT NULL drops it.
      return "SELECT i.name FROM sys.indexes i JOIN sys.tables t ON t.object_id=i.object_id "
             "WHERE UPPER(t.name)=:P1 AND " + SchemaCondition("SCHEMA_NAME(t.schema_id)", schema, "SCHEMA_NAME()", params) +
             " AND i.name IS NOT NULL AND i.is_primary_key=0 AND i.is_unique_constraint=0 ORDER BY i.name";
    case ProviderType_Oracle:
      return "SELECT INDEX_NAME FROM ALL_INDEXES WHERE TABLE_NAME=:P1 AND " +
             SchemaCondition("TABLE_OWNER", schema, "USER", params) + " ORDER BY INDEX_NAME";
    default:
      return {};
  }
}

// There is no table name here, so :P1 does not occur, and P2 may be the only parameter.
std::string TablesQuery(TVDO_ProviderType provider, const std::string& schema, TVDOParams& params) {
  switch (provider) {
    case ProviderType_SQLite:
      // In LIKE a bare "_" matches any character. Escaped with "!" it stands for itself, so
      // "sqlite_sequence" is dropped while a user's table "sqlites" stays.
      return "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
             "ORDER BY name";
    case ProviderType_PostGre:
      return "SELECT CAST(table_name AS VARCHAR(128)) FROM information_schema.tables WHERE " +
             SchemaCondition("table_schema", schema, "current_schema()", params) +
             " AND table_type IN ('BASE TABLE', 'VIEW') ORDER BY 1";
    case ProviderType_MySQL:
      return "SELECT TABLE_NAME FROM information_schema.TABLES WHERE " +
             SchemaCondition("TABLE_SCHEMA", schema, "DATABASE()", params) +
             " AND TABLE_TYPE IN ('BASE TABLE', 'VIEW') ORDER BY TABLE_NAME";
    case ProviderType_Firebird:
      // RDB$RELATIONS holds tables and views alike, so one query covers both.
      return "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0)=0 ORDER BY 1";
    case ProviderType_MSSQLServer:
      return "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE " +
             SchemaCondition("TABLE_SCHEMA", schema, "SCHEMA_NAME()", params) + " ORDER BY TABLE_NAME";
    case ProviderType_Oracle:
      // OWNER is selected in the inner query only so that the schema condition outside can test it
      // for tables and views at once.
      return "SELECT NAME FROM (SELECT TABLE_NAME NAME, OWNER FROM ALL_TABLES UNION SELECT VIEW_NAME, OWNER "
             "FROM ALL_VIEWS) WHERE " + SchemaCondition("OWNER", schema, "USER", params) + " ORDER BY NAME";
    default:
      return {};
  }
}

// SQLite compares the pragma's argument ignoring case itself; the others match upper-cased.
TVDOParam TableParam(TVDO_ProviderType provider, std::string_view tableName) {
  return {"P1", provider == ProviderType_SQLite ? std::string(tableName) : UpperCaseAscii(tableName)};
}

// Appends to AList without clearing it, so names from earlier calls stay in front. A null name is
// added as an empty entry.
void AddFirstColumn(const TVDOReadResult& result, TStringList& AList) {
  for (const std::vector<TVDOValue>& row : result.Rows)
    if (!row.empty()) AList.Add(TextOf(row[0]));
}

}  // namespace

// Returns the columns in table order. An unknown table gives an empty result just as an engine
// without a query does; errors of the read itself pass through to the caller.
std::vector<TVDOFieldDesc> CatalogueColumns(TVDODatabase& ADatabase, std::string_view tableName) {
  const TVDO_ProviderType provider = ADatabase.ProviderType();
  // P1 has to be in place before ColumnsQuery runs, which may append P2 to the same list.
  TVDOParams params{TableParam(provider, tableName)};
  const std::string sql = ColumnsQuery(provider, SchemaOf(ADatabase), params);
  std::vector<TVDOFieldDesc> columns;
  if (sql.empty()) return columns;
  const TVDOReadResult result = ADatabase.VDO_ReadSQL(sql, params);
  for (const std::vector<TVDOValue>& row : result.Rows) {
    TVDOFieldDesc field;
    if (provider == ProviderType_Firebird && row.size() >= 6) {
      // Firebird's scale counts downwards: a NUMERIC(10,2) has scale -2. FirebirdTypeName needs
      // that sign to tell a decimal from an integer, while CatalogueFieldDesc gets the usual +2.
      const std::int64_t scale = IntOf(row[5], 0);
      field = CatalogueFieldDesc(provider, FirebirdTypeName(IntOf(row[1]), IntOf(row[2], 0), scale), IntOf(row[3]),
                                 IntOf(row[4]), -scale);
    } else if (row.size() >= 5) {
      field = CatalogueFieldDesc(provider, TextOf(row[1]), IntOf(row[2]), IntOf(row[3]), IntOf(row[4]));
    } else {
      continue;
    }
    // Set only now, since the assignments above replace the whole of field, its name included.
    field.Name = TextOf(row[0]);
    columns.push_back(std::move(field));
  }
  return columns;
}

// Adds the index names to whatever AList already holds; for an engine without a query the list is
// left as it was.
void CatalogueIndexNames(TVDODatabase& ADatabase, std::string_view tableName, TStringList& AList) {
  const TVDO_ProviderType provider = ADatabase.ProviderType();
  TVDOParams params{TableParam(provider, tableName)};
  const std::string sql = IndexesQuery(provider, SchemaOf(ADatabase), params);
  if (!sql.empty()) AddFirstColumn(ADatabase.VDO_ReadSQL(sql, params), AList);
}

void CatalogueTableNames(TVDODatabase& ADatabase, TStringList& AList) {
  TVDOParams params;
  const std::string sql = TablesQuery(ADatabase.ProviderType(), SchemaOf(ADatabase), params);
  if (!sql.empty()) AddFirstColumn(ADatabase.VDO_ReadSQL(sql, params), AList);
}

// Gathers a table's definition in three reads: columns, UNIQUE constraints, and the stored SQL of
// its indexes and triggers. The reads are separate statements, so the picture is consistent only
// if the table does not change between them. A table that is not found gives an empty result, not
// an error.
TSQLiteTableSchema CatalogueSQLiteTable(TVDODatabase& ADatabase, std::string_view tableName) {
  const std::string schema = SchemaOf(ADatabase);
  // sqlite_master takes the schema in its name; only a plain identifier may go there.
  if (!schema.empty() && !IsDDLIdentifier(schema))
    throw EVarnikError::CreateStr("Invalid SQL name: " + schema, EC_VDO_Error);
  TVDOParams params{{"P1", std::string(tableName)}};
  if (!schema.empty()) params.push_back({"P2", schema});
  const std::string schemaArg = schema.empty() ? "" : ", :P2";
  TSQLiteTableSchema table;

  // "notnull" is quoted because NOTNULL is also an operator keyword in SQLite.
  const TVDOReadResult columns = ADatabase.VDO_ReadSQL(
      "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:P1" + schemaArg + ") ORDER BY cid", params);
  for (const std::vector<TVDOValue>& row : columns.Rows) {
    if (row.size() < 5) continue;
    TSQLiteColumn column;
    column.Name = TextOf(row[0]);
    column.DeclaredType = TextOf(row[1]);
    column.NotNull = IntOf(row[2], 0) != 0;
    // The default is SQL text and is taken over unchanged, without the trimming of TextOf. A null
    // means the column declares no default, and then nothing is assigned.
    if (const auto* text = std::get_if<std::string>(&row[3])) column.Default = *text;
    else if (!std::holds_alternative<std::monostate>(row[3])) column.Default = TextOf(row[3]);
    // Not a mere flag but the position in the key, from 1, with 0 for a column outside it: PRIMARY
    // KEY (b, a) gives b 1 and a 2.
    column.PrimaryKey = static_cast<std::int32_t>(IntOf(row[4], 0));
    table.Columns.push_back(std::move(column));
  }

  // origin 'u': the index behind a UNIQUE constraint of the table's own definition.
  const TVDOReadResult unique = ADatabase.VDO_ReadSQL(
      "SELECT il.name, ii.name FROM pragma_index_list(:P1" + schemaArg + ") il, pragma_index_info(il.name" +
          schemaArg + ") ii WHERE il.origin='u' ORDER BY il.seq, ii.seqno",
      params);
  std::string current;
  for (const std::vector<TVDOValue>& row : unique.Rows) {
    if (row.size() < 2) continue;
    const std::string index = TextOf(row[0]);
    // The ORDER BY keeps the rows of one index together, so a changed name starts a new
    // constraint. Rows (i1,a), (i1,b), (i2,c) become {a,b} and {c}. The test for empty makes sure
    // that back() below has an element on the first row.
    if (table.UniqueConstraints.empty() || index != current) table.UniqueConstraints.emplace_back();
    current = index;
    table.UniqueConstraints.back().push_back(TextOf(row[1]));
  }

  // Indexes behind constraints have no stored SQL: they come back with the table's definition.
  const std::string master = schema.empty() ? "sqlite_master" : schema + ".sqlite_master";
  const TVDOReadResult stored = ADatabase.VDO_ReadSQL(
      "SELECT sql FROM " + master + " WHERE tbl_name=:P1 COLLATE NOCASE AND type IN ('index', 'trigger') "
      "AND sql IS NOT NULL ORDER BY type, name",
      TVDOParams{{"P1", std::string(tableName)}});
  for (const std::vector<TVDOValue>& row : stored.Rows)
    if (!row.empty())
      if (const auto* text = std::get_if<std::string>(&row[0])) table.IndexAndTriggerSQL.push_back(*text);
  return table;
}

// Replaces type and size of each field by those of the catalogue column with the same name,
// ignoring case. The number, order and names of the fields stay, and a field without a match, such
// as a computed one, keeps what it had.
void RefineFieldDescs(std::vector<TVDOFieldDesc>& AFields, const std::vector<TVDOFieldDesc>& ACatalogue) {
  for (TVDOFieldDesc& field : AFields) {
    for (const TVDOFieldDesc& column : ACatalogue) {
      // A catalogue type that could not be named must not overwrite the type the field already
      // has.
      if (!SameTextAscii(column.Name, field.Name) || column.DataType == ftUnknown) continue;
      field.DataType = column.DataType;
      field.Size = column.Size;
      break;
    }
  }
}

}  // namespace varnik::sql
