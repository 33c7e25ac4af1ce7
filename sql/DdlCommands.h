// DDL command records and their set, and the DDL statements the SQL layer writes per engine:
// CREATE TABLE with its indexes, ALTER TABLE (add, modify, drop columns), DROP TABLE.
// Identifiers come from the system's table definitions only and are checked before use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/StringList.h"
#include "sql/CommandLog.h"  // TVDO_ProviderType
#include "core/util/EnumSet.h"
#include "core/util/FieldTypes.h"

namespace varnik {

class TGClass_DatabaseSettingsDDL;

// The SQL layer's table-definition and command records, shared with the table model.
namespace sql {

// One column of a table definition.
struct TVDO_DF_FldEntry {
  enum : std::int32_t { OptIndexed = 1, OptUnique = 2 };  // bits of FldOpt

  TVDO_DF_FldEntry() = default;
  TVDO_DF_FldEntry(std::string AFldName, TVarnikFieldType AFldType, std::uint8_t AFldLen,
                   std::int32_t AFldOpt = 0, std::int32_t AFldBDETyp = 0,
                   std::int32_t APhysIndex = -1)
      : FldName(std::move(AFldName)),
        FldType(AFldType),
        FldLen(AFldLen),
        FldOpt(AFldOpt),
        FldBDETyp(AFldBDETyp),
        PhysIndex(APhysIndex) {}

  std::string FldName;
  TVarnikFieldType FldType = varnft_Unknown;
  std::uint8_t FldLen = 0;  // text length; 0 on a memo: an unlimited memo
  std::int32_t FldOpt = 0;
  std::int32_t FldBDETyp = 0;  // the access layer's data type, set by the structure check
  std::int32_t PhysIndex = -1;

  bool IsFullMemo() const { return FldType == varnft_Memo && FldLen == 0; }
};

// A table definition: its columns in order.
class TVDO_DF_TabDef {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
  TVDO_DF_FldEntry& Add(TVDO_DF_FldEntry entry);
  // Range-checked: raises std::out_of_range.
  const TVDO_DF_FldEntry& operator[](std::int32_t index) const { return FEntries.at(index); }
  TVDO_DF_FldEntry& operator[](std::int32_t index) { return FEntries.at(index); }
  void Clear() { FEntries.clear(); }
  void Assign(const TVDO_DF_TabDef& source) { FEntries = source.FEntries; }
  // The first entry named AFldName (ASCII case ignored), or nullptr.
  const TVDO_DF_FldEntry* FindField(std::string_view AFldName) const;

  auto begin() const { return FEntries.begin(); }
  auto end() const { return FEntries.end(); }

 private:
  std::vector<TVDO_DF_FldEntry> FEntries;
};

}  // namespace sql

enum TDDLAction : std::uint8_t {
  tddl_unknown,
  tddl_Exists,
  tddl_Check,
  tddl_CheckOrCreate,
  tddl_Create,
  tddl_Delete,
  tddl_DropFields,
  tddl_AddField,
  tddl_ModifyField
};

// Bit numbers in the set.
enum TCheckTableOption : std::uint8_t {
  ctopt_ExpandStructure,
  ctopt_AllowAlternateOrder,
  ctopt_RemoveFieldPrjID,
  ctopt_CallFromLTPCreator,
  ctopt_RaiseException,
  ctopt_DetectDateTimeFields,
  ctopt_AppendExtendedFields
};
using TCheckTableOptions = TEnumSet<TCheckTableOption, 7>;

// Options of a read command (bit numbers in the set).
enum TReadTableContentOption : std::uint8_t {
  rtcoo_ExpandStructure,
  rtcoo_AllowAlternateOrder,
  rtcoo_GetStructureOnly,
  rtcoo_DetectDateTimeFields
};
using TReadTableContentOptions = TEnumSet<TReadTableContentOption, 4>;

class TVDO_DF_DDLCommand {
 public:
  TDDLAction DDLAction = tddl_unknown;
  std::string TableName;  // with the prefix, without the schema
  sql::TVDO_DF_TabDef TabDef;
  sql::TVDO_DF_TabDef TabDefExt;  // optional further columns
  TCheckTableOptions CommandOptions{ctopt_RaiseException};
  TStringList CombinationIndexDefs;  // one comma-separated column list per combined index
  bool TabExists = false;
  bool StrCheckOK = false;
};

class TVDO_DF_DDLCommandSet {
 public:
  TVDO_DF_DDLCommand& Add(TDDLAction action, std::string tableName);
  std::int32_t Count() const { return static_cast<std::int32_t>(CommandSet.size()); }

  std::vector<std::unique_ptr<TVDO_DF_DDLCommand>> CommandSet;
};

// ---- Statement texts ----

// What the texts depend on: the configured schema (the owner of every table name), the engine
// and the effective DDL names of the connection's settings.
struct TDDLTextTarget {
  std::string Schema;
  TVDO_ProviderType ProviderType = ProviderType_Unknown;
  const TGClass_DatabaseSettingsDDL* DDL = nullptr;
};

// A name written unquoted into DDL: ASCII letters, digits, "_", "$", "#" and non-ASCII
// letters; not empty. Every builder below answers an empty text (or list) when a table or
// column name fails this, so a stray text can never change a statement.
bool IsDDLIdentifier(std::string_view name);
// IsDDLIdentifier, and on MySQL without "#" (a comment to the end of the line there).
bool IsDDLIdentifierFor(TVDO_ProviderType provider, std::string_view name);
// The table as SQL text names it: the schema owner, then the name. Raises EVarnikError
// "Invalid SQL name" when the name fails IsDDLIdentifierFor.
std::string CheckedSchemaTable(TVDO_ProviderType provider, std::string_view schema,
                               std::string_view tableName);

// "SELECT * FROM S WHERE 1=2".
std::string DDLTableExistsText(const TDDLTextTarget& target, std::string_view tableName);
// The check statement: all columns, the condition from the first entry of tabDef.
std::string DDLCheckTableText(const TDDLTextTarget& target, std::string_view tableName,
                              const sql::TVDO_DF_TabDef& tabDef);
// "CREATE TABLE S (A VARCHAR(40), B INTEGER)"; empty for an empty definition.
std::string DDLCreateTableText(const TDDLTextTarget& target, std::string_view tableName,
                               const sql::TVDO_DF_TabDef& tabDef);
// One statement per indexed entry (tableName + "_I" + position from 1), then one per line of
// combList (tableName + "_C" + line number from 1).
std::vector<std::string> DDLCreateIndexTexts(const TDDLTextTarget& target,
                                             std::string_view tableName,
                                             const sql::TVDO_DF_TabDef& tabDef,
                                             const TStringList& combList);
// The create statement and its index statements for a create command: the working copy of
// TabDef, followed by TabDefExt with ctopt_AppendExtendedFields.
std::vector<std::string> DDLCreateTableTexts(const TDDLTextTarget& target,
                                             const TVDO_DF_DDLCommand& command);
std::string DDLDropTableText(const TDDLTextTarget& target, std::string_view tableName);
// Drops the columns named in names (PostgreSQL, MySQL and Firebird: one drop clause per name;
// Oracle without a configured clause: "DROP (A,B)"); empty when names is empty.
std::string DDLDropColumnsText(const TDDLTextTarget& target, std::string_view tableName,
                               const TStringList& names);
// The same as statements the engine runs: SQLite takes one column per statement.
std::vector<std::string> DDLDropColumnsTexts(const TDDLTextTarget& target, std::string_view tableName,
                                             const TStringList& names);
std::string DDLAddColumnText(const TDDLTextTarget& target, std::string_view tableName,
                             const sql::TVDO_DF_FldEntry& entry);
std::string DDLModifyColumnText(const TDDLTextTarget& target, std::string_view tableName,
                                const sql::TVDO_DF_FldEntry& entry);

// The statements that drop the indexes indexNames (read from the catalog) of tabName: one per
// index on Oracle, SQLite, Firebird and MySQL (there "DROP INDEX i ON tabName", names quoted
// with backticks), one for all of them on every other engine; none for an empty list. Where an
// index lives in its table's schema, a configured schema qualifies the names (not on Firebird
// and Access, which have no schemas).
std::vector<std::string> DDLDropAllIndexTexts(TVDO_ProviderType provider,
                                              std::string_view tabName,
                                              const TStringList& indexNames,
                                              std::string_view schema = {});

}  // namespace varnik
