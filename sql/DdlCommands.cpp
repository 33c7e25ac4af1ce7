// DDL command records and the DDL statement texts per engine.
#include "sql/DdlCommands.h"

#include "core/text/Format.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/VarnikError.h"
#include "sql/DdlTypeNames.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace sql {

// The returned reference is the entry held in the list, so later changes through it alter this
// definition; the argument was moved from.
TVDO_DF_FldEntry& TVDO_DF_TabDef::Add(TVDO_DF_FldEntry entry) {
  FEntries.push_back(std::move(entry));
  return FEntries.back();
}

// Goes through the entries in order and returns the first match, so with duplicate names the later
// one is never found. Case is ignored for ASCII letters only. The pointer leads into this
// definition and is not the caller's to free.
const TVDO_DF_FldEntry* TVDO_DF_TabDef::FindField(std::string_view AFldName) const {
  for (const TVDO_DF_FldEntry& entry : FEntries)
    if (SameTextAscii(entry.FldName, AFldName)) return &entry;
  return nullptr;
}

}  // namespace sql

// Each command lives in its own heap object owned by the set, so the returned reference stays
// valid while further commands are added. The caller fills in the fields, options and index lines
// through it.
TVDO_DF_DDLCommand& TVDO_DF_DDLCommandSet::Add(TDDLAction action, std::string tableName) {
  auto command = std::make_unique<TVDO_DF_DDLCommand>();
  command->DDLAction = action;
  command->TableName = std::move(tableName);
  CommandSet.push_back(std::move(command));
  return *CommandSet.back();
}

namespace {

using sql::TVDO_DF_FldEntry;
using sql::TVDO_DF_TabDef;

// Names go into the statements unquoted, so whatever could end or split a name has to fail here:
// blanks, quotes, commas, semicolons, parentheses. A dot fails too, which is why "S.T" is no table
// name and the schema travels separately.
bool IsIdentifierChar(char32_t c) {
  if (c >= 0x80) return c != 0xA0 && c != 0xFEFF;  // non-ASCII letters; no odd blanks
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '$' || c == '#';
}

// True for a definition without fields; a caller that needs at least one column tests Count
// itself.
bool AllIdentifiers(TVDO_ProviderType provider, const TVDO_DF_TabDef& tabDef) {
  for (const TVDO_DF_FldEntry& entry : tabDef)
    if (!IsDDLIdentifierFor(provider, entry.FldName)) return false;
  return true;
}

// A combined index line: comma-separated column names, blanks around them allowed.
bool IsColumnListLine(TVDO_ProviderType provider, std::string_view line) {
  size_t start = 0;
  while (true) {
    size_t comma = line.find(',', start);
    std::string_view part =
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // "A, B" is checked as "A" and "B". An empty part fails the identifier check, so an empty
    // line, "A,,B" and a trailing comma are all refused.
    if (!IsDDLIdentifierFor(provider, Trim(part))) return false;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// CheckedSchemaTable raises on a bad table name. The text builders test the name beforehand, so
// their callers get an empty result instead of an exception.
std::string SchemaTable(const TDDLTextTarget& target, std::string_view tableName) {
  return CheckedSchemaTable(target.ProviderType, target.Schema, tableName);
}

// Dereferences target.DDL without a test; every path to it must have ruled out null first.
std::string ColumnType(const TDDLTextTarget& target, const TVDO_DF_FldEntry& entry) {
  return target.DDL->DDLColumnType(entry.FldType, entry.FldLen);
}

// Shared precondition of the add and modify texts: a DDL object for the column type, and two valid
// names.
bool ColumnTextPossible(const TDDLTextTarget& target, std::string_view tableName,
                        const TVDO_DF_FldEntry& entry) {
  return target.DDL && IsDDLIdentifierFor(target.ProviderType, tableName) &&
         IsDDLIdentifierFor(target.ProviderType, entry.FldName);
}

}  // namespace

bool IsDDLIdentifier(std::string_view name) {
  if (name.empty()) return false;
  // Decoded to code points first, so that a multi-byte letter is judged as one character and not
  // byte by byte.
  for (char32_t c : Utf8ToU32(name))
    if (!IsIdentifierChar(c)) return false;
  return true;
}

bool IsDDLIdentifierFor(TVDO_ProviderType provider, std::string_view name) {
  // In MySQL "#" starts a comment and would cut off the rest of the statement. "A#1" therefore
  // passes for Oracle but not for MySQL.
  return IsDDLIdentifier(name) && (provider != ProviderType_MySQL || name.find('#') == std::string_view::npos);
}

std::string CheckedSchemaTable(TVDO_ProviderType provider, std::string_view schema,
                               std::string_view tableName) {
  if (!IsDDLIdentifierFor(provider, tableName))
    throw EVarnikError::CreateStr("Invalid SQL name: " + std::string(tableName), EC_VDO_Error);
  return VDO_GetSchemaTabName(schema, tableName);
}

std::string DDLTableExistsText(const TDDLTextTarget& target, std::string_view tableName) {
  if (!IsDDLIdentifierFor(target.ProviderType, tableName)) return {};
  // The condition is never true, so the query returns no rows however large the table is; what
  // counts is whether the engine accepts it, which it does not when the table is missing.
  return "SELECT * FROM " + SchemaTable(target, tableName) + " WHERE " + "1=2";
}

std::string DDLCheckTableText(const TDDLTextTarget& target, std::string_view tableName,
                              const TVDO_DF_TabDef& tabDef) {
  if (tabDef.Count() == 0 || !IsDDLIdentifierFor(target.ProviderType, tableName) ||
      !IsDDLIdentifierFor(target.ProviderType, tabDef[0].FldName))
    return {};
  const TVDO_DF_FldEntry& first = tabDef[0];
  std::string condition;
  // The comparison must suit the type of the first column, since some engines reject a number
  // compared with a text. An integer column ID gives "ID=0"; types not listed use the null test,
  // which fits any type.
  switch (first.FldType) {
    case varnft_Text:
    case varnft_Memo:
      condition = first.FldName + "=" + "''";
      break;
    case varnft_Int:
    case varnft_Double:
      condition = first.FldName + "=0";
      break;
    default:
      condition = first.FldName + " is null";
  }
  std::string paramSQL;
  return VDO_CreateSimpleSelect(target.Schema, tableName, false, "*", condition, "", paramSQL);
}

std::string DDLCreateTableText(const TDDLTextTarget& target, std::string_view tableName,
                               const TVDO_DF_TabDef& tabDef) {
  // An empty text means refused: no DDL object, no columns, or one bad name anywhere. Nothing is
  // built from the valid part of a definition.
  if (!target.DDL || tabDef.Count() == 0 || !IsDDLIdentifierFor(target.ProviderType, tableName) ||
      !AllIdentifiers(target.ProviderType, tabDef))
    return {};
  std::string sql = "CREATE TABLE " + SchemaTable(target, tableName) + " (";
  for (std::int32_t i = 0; i < tabDef.Count(); ++i) {
    if (i > 0) sql += ", ";
    sql += tabDef[i].FldName + " " + ColumnType(target, tabDef[i]);
  }
  return sql + ")";
}

std::vector<std::string> DDLCreateIndexTexts(const TDDLTextTarget& target,
                                             std::string_view tableName,
                                             const TVDO_DF_TabDef& tabDef,
                                             const TStringList& combList) {
  // No DDL object is needed here, because index statements carry no column types.
  if (!IsDDLIdentifierFor(target.ProviderType, tableName) || !AllIdentifiers(target.ProviderType, tabDef)) return {};
  // All combined lines are checked before the first text is built, so one bad line yields an empty
  // list and not a partial one.
  for (int j = 0; j < combList.Count(); ++j)
    if (!IsColumnListLine(target.ProviderType, combList[j])) return {};
  const std::string table = SchemaTable(target, tableName);
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < tabDef.Count(); ++i) {
    const TVDO_DF_FldEntry& entry = tabDef[i];
    // OptUnique only chooses the kind of index; without OptIndexed the column gets none.
    if ((entry.FldOpt & TVDO_DF_FldEntry::OptIndexed) == 0) continue;
    const std::string_view format = (entry.FldOpt & TVDO_DF_FldEntry::OptUnique) != 0
                                        ? "CREATE UNIQUE INDEX %s ON %s (%s)"
                                        : "CREATE INDEX %s ON %s (%s)";
    // The number is the column's position, not a running count: in table T with the first and
    // third columns indexed, the names are T_I1 and T_I3. Reordering columns changes the names.
    const std::string indexName = std::string(tableName) + "_I" + std::to_string(i + 1);
    texts.push_back(FormatText(format, {indexName, table, entry.FldName}));
  }
  for (int j = 0; j < combList.Count(); ++j) {
    // The "_C" suffix keeps these names apart from the single-column ones, so T_I1 and T_C1 can
    // both exist.
    const std::string indexName = std::string(tableName) + "_C" + std::to_string(j + 1);
    texts.push_back(FormatText("CREATE INDEX %s ON %s (%s)", {indexName, table, combList[j]}));
  }
  return texts;
}

std::vector<std::string> DDLCreateTableTexts(const TDDLTextTarget& target,
                                             const TVDO_DF_DDLCommand& command) {
  TVDO_DF_TabDef working;
  // Works on a copy, since the command is const. Extended fields are appended at the end, so the
  // index names of the regular columns are the same with or without them.
  working.Assign(command.TabDef);
  if (command.CommandOptions.Contains(ctopt_AppendExtendedFields))
    for (const TVDO_DF_FldEntry& entry : command.TabDefExt) working.Add(entry);
  std::string create = DDLCreateTableText(target, command.TableName, working);
  if (create.empty()) return {};
  std::vector<std::string> indexes =
      DDLCreateIndexTexts(target, command.TableName, working, command.CombinationIndexDefs);
  // Every index line was checked as well: a bad one leaves no statement at all.
  bool wantsIndexes = command.CombinationIndexDefs.Count() > 0;
  // An empty index list can mean that none was asked for or that one was refused. This flag tells
  // the two apart, so a table without indexes still gets its CREATE TABLE.
  for (const TVDO_DF_FldEntry& entry : working)
    wantsIndexes = wantsIndexes || (entry.FldOpt & TVDO_DF_FldEntry::OptIndexed) != 0;
  if (wantsIndexes && indexes.empty()) return {};
  // The table statement comes first and the texts must run in this order, as the indexes refer to
  // the table.
  std::vector<std::string> texts{std::move(create)};
  for (std::string& index : indexes) texts.push_back(std::move(index));
  return texts;
}

std::string DDLDropTableText(const TDDLTextTarget& target, std::string_view tableName) {
  if (!IsDDLIdentifierFor(target.ProviderType, tableName)) return {};
  return "DROP TABLE " + SchemaTable(target, tableName);
}

std::string DDLDropColumnsText(const TDDLTextTarget& target, std::string_view tableName,
                               const TStringList& names) {
  if (!target.DDL || names.Count() == 0 || !IsDDLIdentifierFor(target.ProviderType, tableName)) return {};
  // One invalid name refuses the whole statement, so columns are never dropped from a shortened
  // list.
  for (int i = 0; i < names.Count(); ++i)
    if (!IsDDLIdentifierFor(target.ProviderType, names[i])) return {};
  const std::string drop = target.DDL->DDLDROPCOLUMN();
  std::string clause;
  if (target.ProviderType == ProviderType_PostGre || target.ProviderType == ProviderType_MySQL ||
      target.ProviderType == ProviderType_Firebird) {
    // These engines drop several columns only with one drop clause per name.
    for (int i = 0; i < names.Count(); ++i) {
      // With the drop text "DROP COLUMN" and the names A and B the clause reads "DROP COLUMN A,
      // DROP COLUMN B".
      if (i > 0) clause += ",";
      clause += " " + drop + " " + names[i];
    }
  } else {
    // The leading blank separates the list from a drop text it is appended to. Where the list goes
    // into parentheses or a "%s" placeholder it is trimmed off again.
    std::string list = " ";
    for (int i = 0; i < names.Count(); ++i) {
      if (i > 0) list += ",";
      list += names[i];
    }
    if (target.ProviderType == ProviderType_Oracle && Trim(drop).empty())
      clause = "DROP (" + Trim(list) + ")";  // a bare column list is no valid Oracle statement
    else
      clause = drop.find("%s") != std::string::npos ? FormatText(drop, {Trim(list)}) : drop + list;
  }
  return "ALTER TABLE " + SchemaTable(target, tableName) + " " + clause;
}

std::vector<std::string> DDLDropColumnsTexts(const TDDLTextTarget& target, std::string_view tableName,
                                             const TStringList& names) {
  std::vector<std::string> texts;
  if (target.ProviderType != ProviderType_SQLite) {
    std::string text = DDLDropColumnsText(target, tableName, names);
    if (!text.empty()) texts.push_back(std::move(text));
    return texts;
  }
  // SQLite drops one column per statement.
  for (int i = 0; i < names.Count(); ++i) {
    // A list of one name reuses the checks and wording of DDLDropColumnsText. If any name is
    // refused, the texts already collected are discarded.
    TStringList one;
    one.Add(names[i]);
    std::string text = DDLDropColumnsText(target, tableName, one);
    if (text.empty()) return {};
    texts.push_back(std::move(text));
  }
  return texts;
}

std::string DDLAddColumnText(const TDDLTextTarget& target, std::string_view tableName,
                             const TVDO_DF_FldEntry& entry) {
  if (!ColumnTextPossible(target, tableName, entry)) return {};
  const std::string clause =
      FormatText(target.DDL->DDLADDCOLUMN() + " %s %s", {entry.FldName, ColumnType(target, entry)});
  return "ALTER TABLE " + SchemaTable(target, tableName) + " " + clause;
}

std::string DDLModifyColumnText(const TDDLTextTarget& target, std::string_view tableName,
                                const TVDO_DF_FldEntry& entry) {
  if (!ColumnTextPossible(target, tableName, entry)) return {};
  std::string alter = target.DDL->DDLALTERCOLUMN();
  // An engine's alter text may hold its own placeholders, for instance to put a word between name
  // and type; they are filled with the name first, then the type. A text without any gets both
  // appended.
  if (alter.find("%s") == std::string::npos) alter += " %s %s";
  const std::string clause = FormatText(alter, {entry.FldName, ColumnType(target, entry)});
  return "ALTER TABLE " + SchemaTable(target, tableName) + " " + clause;
}

namespace {

// Catalog names are not checked as identifiers: a name with a blank, a comma or a double quote
// is written as a quoted identifier instead.
std::string QuotedIndexName(const std::string& name, char quote = '"') {
  // A plain name stays unquoted, because quoting makes many engines treat its case as exact.
  if (name.find_first_of(std::string(" ,\"") + quote) == std::string::npos) return name;
  std::string quoted(1, quote);
  for (char c : name) {
    // A quote character inside the name is doubled, as SQL requires: a"b becomes "a""b". With the
    // backtick as quote character, a double quote inside stays single.
    if (c == quote) quoted += quote;
    quoted += c;
  }
  return quoted + quote;
}

// The prefix is put before each name and outside its quotes, so schema or table and index remain
// separate parts of the qualified name.
std::string JoinedIndexNames(const TStringList& names, std::string_view prefix,
                             std::string_view separator) {
  std::string joined;
  for (int i = 0; i < names.Count(); ++i) {
    if (i > 0) joined += separator;
    joined += std::string(prefix) + QuotedIndexName(names[i]);
  }
  return joined;
}

}  // namespace

std::vector<std::string> DDLDropAllIndexTexts(TVDO_ProviderType provider,
                                              std::string_view tabName,
                                              const TStringList& indexNames,
                                              std::string_view schema) {
  // Without index names there is nothing to drop, and the list stays empty just as for a refused
  // table name.
  if (indexNames.Count() == 0 || !IsDDLIdentifierFor(provider, tabName)) return {};
  const bool schemas = provider != ProviderType_Firebird && provider != ProviderType_MSAccess;
  const std::string owner = schemas ? VDO_GetSchemaTabName(schema, "") : std::string();
  std::vector<std::string> texts;
  if (provider == ProviderType_Oracle) {
    for (int i = 0; i < indexNames.Count(); ++i)
      texts.push_back(FormatText("DROP INDEX %s", {owner + indexNames[i]}));
    return texts;
  }
  // SQLite and Firebird drop one index per statement, MySQL names the table as well.
  if (provider == ProviderType_SQLite || provider == ProviderType_Firebird) {
    for (int i = 0; i < indexNames.Count(); ++i)
      texts.push_back(FormatText("DROP INDEX %s", {owner + QuotedIndexName(indexNames[i])}));
    return texts;
  }
  if (provider == ProviderType_MySQL) {
    // MySQL reads double quotes as text literals by default, so its index names are quoted with
    // backticks.
    for (int i = 0; i < indexNames.Count(); ++i)
      texts.push_back(FormatText("DROP INDEX %s ON %s", {QuotedIndexName(indexNames[i], '`'), owner + std::string(tabName)}));
    return texts;
  }
  std::string argument;
  // The engines left here take all names in one statement. SQL Server wants the table before each
  // index, as in "T.I1, T.I2"; Access names the table once, after ON; the default puts only the
  // schema prefix before each name.
  switch (provider) {
    case ProviderType_MSAccess:
      argument = JoinedIndexNames(indexNames, "", ",") + " ON " + std::string(tabName);
      break;
    case ProviderType_MSSQLServer:
      argument = JoinedIndexNames(indexNames, owner + std::string(tabName) + ".", ", ");
      break;
    case ProviderType_Unknown:
      break;
    default:
      argument = JoinedIndexNames(indexNames, owner, ",");
  }
  texts.push_back(FormatText("DROP INDEX %s", {argument}));
  return texts;
}

}  // namespace varnik
