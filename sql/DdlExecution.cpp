// Running DDL command sets and the catalogue operations of a connection. The statement texts
// come from DdlCommands; each operation writes its own command-log entries, so the statements
// it runs are executed with the connection's own entries suspended.
#include "sql/DdlExecution.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "core/text/SqlFragments.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "sql/Catalogue.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

using sql::TVDO_DF_FldEntry;
using sql::TVDO_DF_TabDef;

class TSuspendedLog {
 public:
  explicit TSuspendedLog(TVDODatabaseLogger& logger) : FLogger(logger), FPrevious(logger.Suspended()) {
    logger.SetSuspended(true);
  }
  ~TSuspendedLog() { FLogger.SetSuspended(FPrevious); }
  TSuspendedLog(const TSuspendedLog&) = delete;
  TSuspendedLog& operator=(const TSuspendedLog&) = delete;

 private:
  TVDODatabaseLogger& FLogger;
  bool FPrevious;
};


void Execute(TVDODatabase& db, const std::string& sql) {
  TSuspendedLog quiet(db.Logger());
  db.VDO_ExecuteSQL(sql);
}

// A statement of an operation: its log line, then executed.
void RunLogged(TVDODatabase& db, const std::string& sql) {
  db.Logger().VDO_AddLogLine(sql);
  Execute(db, sql);
}

// The columns of a statement; its rows are not needed.
TVDOReadResult Read(TVDODatabase& db, const std::string& sql) {
  TSuspendedLog quiet(db.Logger());
  return db.VDO_ReadSQL(sql, {}, 0);
}

// Runs body after the savepoint name was set; on error everything since it is undone. The
// savepoint is released either way.
void RunToSavepoint(TVDODatabase& db, const std::string& name, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception&) {
    try {
      Execute(db, "ROLLBACK TO " + name);
      Execute(db, "RELEASE " + name);
    } catch (const std::exception&) {  // the first error is the one to report
    }
    throw;
  }
  Execute(db, "RELEASE " + name);
}

// Runs body inside a savepoint: within the caller's transaction it nests, outside one it is a
// transaction of its own. On error everything since the savepoint is undone.
void InSavepoint(TVDODatabase& db, const std::string& name, const std::function<void()>& body) {
  Execute(db, "SAVEPOINT " + name);
  RunToSavepoint(db, name, body);
}

// PostgreSQL aborts the caller's transaction on any failed statement: where an error is dropped,
// body runs in a savepoint there and a failure is undone to it. The engine refuses a savepoint
// outside a transaction, where none is needed.
void UndoableOnPostgreSQL(TVDODatabase& db, const std::function<void()>& body) {
  if (db.ProviderType() != ProviderType_PostGre) return body();
  try {
    Execute(db, "SAVEPOINT VARNIK_UNDO");
  } catch (const std::exception&) {
    return body();
  }
  RunToSavepoint(db, "VARNIK_UNDO", body);
}

// The DDL names of the connection's settings, told which engine they serve.
class TTextTarget {
 public:
  explicit TTextTarget(TVDODatabase& db) {
    auto* ddl = dynamic_cast<TGClass_DatabaseSettingsDDL*>(db.DatabaseSettings().DDL());
    if (ddl == nullptr) {
      FOwnDDL = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
      ddl = FOwnDDL.get();
    }
    TVDODatabase* database = &db;  // owns the settings, so it outlives the link
    ddl->SetDatabaseLink([database] {
      return std::optional<TDDLDatabase>({database->VarnikDBType(), database->ProviderType()});
    });
    Target = {db.DatabaseSettings().Schema(), db.ProviderType(), ddl};
  }

  TDDLTextTarget Target;

 private:
  std::unique_ptr<TGClass_DatabaseSettingsDDL> FOwnDDL;
};

// The table as log lines and error messages name it, a bad name too: those report it. SQL text
// takes CheckedSchemaTable.
std::string SchemaTableText(TVDODatabase& db, std::string_view tableName) {
  return VDO_GetSchemaTabName(db.DatabaseSettings().Schema(), tableName);
}

// A statement builder answers an empty text for a name that may not enter SQL text.
std::string Checked(std::string sql, std::string_view name) {
  if (sql.empty()) throw EVarnikError::CreateStr("Invalid SQL name: " + std::string(name), EC_VDO_Error);
  return sql;
}

// Runs body; an error gets a log exception entry and is raised again inside the context line of
// message ident.
void WithContext(TVDODatabase& db, std::uint16_t ident, std::vector<FormatArg> args,
                 const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    db.Logger().VDO_AddLogExc(e);
    RaiseErrorWithResourceContext(e, 2, ident, std::span<const FormatArg>(args), EC_VDO_Error);
  }
}

void CheckTable(TVDODatabase& db, TVDO_DF_DDLCommand& command) {
  db.Logger().VDO_AddLogCmd("CHECKTABLE:" + command.TableName, {});
  try {
    TTextTarget target(db);
    const std::string sql =
        Checked(DDLCheckTableText(target.Target, command.TableName, command.TabDef), command.TableName);
    db.Logger().VDO_AddLogLine(sql);
    std::vector<TVDOFieldDesc> fields = Read(db, sql).Fields;
    sql::RefineFieldDescs(fields, sql::CatalogueColumns(db, command.TableName));
    sql::VDO_CheckTableStructure(command.TabDef, fields, command.CommandOptions, &command.TabDefExt,
                                 command.TableName);
  } catch (const std::exception& e) {
    db.Logger().VDO_AddLogExc(e);
    throw;
  }
  db.Logger().VDO_AddLogSuccess({});
}

void CreateTable(TVDODatabase& db, TVDO_DF_DDLCommand& command) {
  const std::string table = SchemaTableText(db, command.TableName);
  WithContext(db, 1884, {table, db.VDODatabaseName()}, [&] {
    db.Logger().VDO_AddLogCmd("CREATETABLE:" + table, {});
    TVDO_DF_TabDef working;
    working.Assign(command.TabDef);
    if (command.CommandOptions.Contains(ctopt_AppendExtendedFields))
      for (const TVDO_DF_FldEntry& entry : command.TabDefExt) working.Add(entry);
    TTextTarget target(db);
    // Every name of the table, its columns and its index lines is checked before anything runs.
    const std::vector<std::string> texts = DDLCreateTableTexts(target.Target, command);
    const std::string create = Checked(texts.empty() ? std::string() : texts.front(), command.TableName);
    RunLogged(db, create);
    VDOCreateIndexTable(db, working, command.TableName, command.CombinationIndexDefs);
    db.Logger().VDO_AddLogSuccess({});
  });
}

void DropTable(TVDODatabase& db, const TVDO_DF_DDLCommand& command) {
  const std::string table = SchemaTableText(db, command.TableName);
  WithContext(db, 1924, {table, db.VDODatabaseName()}, [&] {
    db.Logger().VDO_AddLogCmd("DROPTABLE:" + table, {});
    TTextTarget target(db);
    RunLogged(db, Checked(DDLDropTableText(target.Target, command.TableName), command.TableName));
    db.Logger().VDO_AddLogSuccess({});
  });
}

void DropFields(TVDODatabase& db, const TVDO_DF_DDLCommand& command, const TStringList& names) {
  const std::string table = SchemaTableText(db, command.TableName);
  WithContext(db, 5181, {table}, [&] {
    db.Logger().VDO_AddLogCmd("DROPFIELDS:", table);
    TTextTarget target(db);
    const std::vector<std::string> texts = DDLDropColumnsTexts(target.Target, command.TableName, names);
    if (texts.empty()) Checked({}, command.TableName);
    auto run = [&] {
      for (const std::string& sql : texts) RunLogged(db, sql);
    };
    // SQLite's one statement per column: all of them or none, as the single statement elsewhere.
    if (texts.size() > 1) InSavepoint(db, "VARNIK_DROP", run);
    else run();
    db.Logger().VDO_AddLogSuccess({});
  });
}

const TVDO_DF_FldEntry& FirstEntry(const TVDO_DF_DDLCommand& command) {
  if (command.TabDef.Count() == 0)
    throw EVarnikError::CreateStr("Invalid SQL name: " + command.TableName, EC_VDO_Error);
  return command.TabDef[0];
}

// The column definitions of the rebuilt table and its column list: the catalogue's columns with
// the changed column's new type, then the primary key and UNIQUE constraints.
struct TSQLiteRebuildText {
  std::string Definition;
  std::string ColumnList;
};

TSQLiteRebuildText SQLiteRebuildText(const sql::TSQLiteTableSchema& schema, std::string_view changedColumn,
                                     const std::string& newType) {
  TSQLiteRebuildText text;
  std::vector<std::string> primaryKey;
  for (const sql::TSQLiteColumn& column : schema.Columns) {
    if (!text.ColumnList.empty()) {
      text.ColumnList += ", ";
      text.Definition += ", ";
    }
    text.ColumnList += SqlQuotedName(column.Name);
    text.Definition += SqlQuotedName(column.Name) + " ";
    text.Definition += SameTextAscii(column.Name, changedColumn) ? newType : column.DeclaredType;
    if (column.NotNull) text.Definition += " NOT NULL";
    if (column.Default) text.Definition += " DEFAULT " + *column.Default;
    if (column.PrimaryKey > 0) {
      if (primaryKey.size() < static_cast<std::size_t>(column.PrimaryKey)) primaryKey.resize(column.PrimaryKey);
      primaryKey[column.PrimaryKey - 1] = column.Name;
    }
  }
  auto constraint = [&](const char* kind, const std::vector<std::string>& columns) {
    text.Definition += std::string(", ") + kind + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) text.Definition += (i > 0 ? ", " : "") + SqlQuotedName(columns[i]);
    text.Definition += ")";
  };
  if (!primaryKey.empty()) constraint("PRIMARY KEY", primaryKey);
  for (const std::vector<std::string>& unique : schema.UniqueConstraints) constraint("UNIQUE", unique);
  return text;
}

// Views and triggers of other tables that name the table make the modern rename fail while the
// old table is gone; the legacy rename leaves them as they are, and they fit again afterwards.
void SQLiteLegacyRename(TVDODatabase& db, const std::string& from, const std::string& to) {
  TVDOReadResult legacy;
  {
    TSuspendedLog quiet(db.Logger());
    legacy = db.VDO_ReadSQL("PRAGMA legacy_alter_table");
  }
  const bool wasLegacy = !legacy.Rows.empty() && !legacy.Rows[0].empty() &&
                         std::holds_alternative<std::int64_t>(legacy.Rows[0][0]) &&
                         std::get<std::int64_t>(legacy.Rows[0][0]) != 0;
  Execute(db, "PRAGMA legacy_alter_table=ON");
  try {
    RunLogged(db, "ALTER TABLE " + from + " RENAME TO " + to);
  } catch (const std::exception&) {
    if (!wasLegacy) Execute(db, "PRAGMA legacy_alter_table=OFF");
    throw;
  }
  if (!wasLegacy) Execute(db, "PRAGMA legacy_alter_table=OFF");
}

// SQLite has no ALTER COLUMN: the table is built again with the column's new type, as SQLite
// documents it: new table under a temporary name, rows copied, old table dropped, new one
// renamed, its indexes and triggers created again from their stored SQL. All or nothing.
void SQLiteModifyColumn(TVDODatabase& db, const TTextTarget& target, const std::string& tableName,
                        const TVDO_DF_FldEntry& entry) {
  if (!IsDDLIdentifier(tableName) || !IsDDLIdentifier(entry.FldName)) Checked({}, tableName + "." + entry.FldName);
  const sql::TSQLiteTableSchema schema = sql::CatalogueSQLiteTable(db, tableName);
  bool found = false;
  for (const sql::TSQLiteColumn& column : schema.Columns) found = found || SameTextAscii(column.Name, entry.FldName);
  if (!found) throw EVarnikError::CreateStr("No such column: " + tableName + "." + entry.FldName, EC_VDO_Error);

  const TSQLiteRebuildText text =
      SQLiteRebuildText(schema, entry.FldName, target.Target.DDL->DDLColumnType(entry.FldType, entry.FldLen));
  const TDDLTextTarget& names = target.Target;
  const std::string table = CheckedSchemaTable(names.ProviderType, names.Schema, tableName);
  const std::string rebuilt = CheckedSchemaTable(names.ProviderType, names.Schema, tableName + "_VNKALTER");
  InSavepoint(db, "VARNIK_ALTER", [&] {
    RunLogged(db, "CREATE TABLE " + rebuilt + " (" + text.Definition + ")");
    RunLogged(db, "INSERT INTO " + rebuilt + " (" + text.ColumnList + ") SELECT " + text.ColumnList + " FROM " + table);
    RunLogged(db, "DROP TABLE " + table);
    SQLiteLegacyRename(db, rebuilt, tableName);
    for (const std::string& sql : schema.IndexAndTriggerSQL) RunLogged(db, sql);
  });
}

void AlterField(TVDODatabase& db, const TVDO_DF_DDLCommand& command, bool modify) {
  const std::string table = SchemaTableText(db, command.TableName);
  const std::string field = command.TabDef.Count() > 0 ? command.TabDef[0].FldName : std::string();
  WithContext(db, modify ? 5251 : 5164, {field, table}, [&] {
    db.Logger().VDO_AddLogCmd("ALTERTABLE:" + table, {});
    TTextTarget target(db);
    const TVDO_DF_FldEntry& entry = FirstEntry(command);
    if (modify && db.ProviderType() == ProviderType_SQLite) {
      SQLiteModifyColumn(db, target, command.TableName, entry);
      db.Logger().VDO_AddLogSuccess({});
      return;
    }
    const std::string sql = modify ? DDLModifyColumnText(target.Target, command.TableName, entry)
                                   : DDLAddColumnText(target.Target, command.TableName, entry);
    RunLogged(db, Checked(sql, command.TableName + "." + entry.FldName));
    db.Logger().VDO_AddLogSuccess({});
  });
}

// After a check, only with ctopt_AppendExtendedFields: the extended columns the table lacks are
// added one by one; the first failure ends the step (its error is in the log), and only a step
// that added columns without failing checks the table again.
void AppendExtendedFields(TVDODatabase& db, TVDO_DF_DDLCommand& command) {
  if (!command.CommandOptions.Contains(ctopt_AppendExtendedFields)) return;
  int added = 0;
  for (const TVDO_DF_FldEntry& entry : command.TabDefExt) {
    if (command.TabDef.FindField(entry.FldName) != nullptr) continue;
    TVDO_DF_DDLCommand addition;
    addition.DDLAction = tddl_AddField;
    addition.TableName = command.TableName;
    addition.TabDef.Add(entry);
    try {
      UndoableOnPostgreSQL(db, [&] { AlterField(db, addition, false); });
    } catch (const EVarnikError&) {
      return;
    }
    ++added;
  }
  if (added > 0) CheckTable(db, command);
}

void CreateAndCheckTable(TVDODatabase& db, TVDO_DF_DDLCommand& command) {
  db.RequireFDC("IVDO2");
  CreateTable(db, command);
  command.TabExists = true;
  CheckTable(db, command);
}

void RunCommand(TVDODatabase& db, TVDO_DF_DDLCommand& command, const TStringList& AList) {
  switch (command.DDLAction) {
    case tddl_Exists:
      command.TabExists = VDO_TableExists(db, command.TableName);
      break;
    case tddl_Check:
      db.RequireFDC("IVDO3");
      CheckTable(db, command);
      AppendExtendedFields(db, command);
      command.TabExists = true;
      command.StrCheckOK = true;
      break;
    case tddl_CheckOrCreate:
      if (VDO_TableExists(db, command.TableName)) {
        command.TabExists = true;
        CheckTable(db, command);
        AppendExtendedFields(db, command);
      } else {
        CreateAndCheckTable(db, command);
      }
      command.StrCheckOK = true;
      break;
    case tddl_Create:
      CreateAndCheckTable(db, command);
      command.StrCheckOK = true;
      break;
    case tddl_Delete:
      db.RequireFDC("IVDO5");
      DropTable(db, command);
      break;
    case tddl_DropFields:
      db.RequireFDC("IVDO6");
      DropFields(db, command, AList);
      break;
    case tddl_AddField:
      db.RequireFDC("IVDO7");
      AlterField(db, command, false);
      break;
    case tddl_ModifyField:
      db.RequireFDC("IVDO8");
      AlterField(db, command, true);
      break;
    case tddl_unknown:
      break;
  }
}

}  // namespace

void VDO_DDLCommandSet(TVDODatabase& ADatabase, TVDO_DF_DDLCommandSet& DDLCommandSet, const TStringList& AList) {
  ADatabase.Logger().VDO_AddLogHeader("DDLCMDSET:", ADatabase.VDODatabaseName());
  for (const std::unique_ptr<TVDO_DF_DDLCommand>& command : DDLCommandSet.CommandSet) {
    try {
      if (command->CommandOptions.Contains(ctopt_RaiseException))
        RunCommand(ADatabase, *command, AList);
      else
        UndoableOnPostgreSQL(ADatabase, [&] { RunCommand(ADatabase, *command, AList); });
    } catch (const std::exception&) {
      if (!command->CommandOptions.Contains(ctopt_RaiseException)) continue;
      ADatabase.Logger().VDO_AddLogFooter("DDLCMDSET:");
      throw;
    }
  }
  ADatabase.Logger().VDO_AddLogFooter("DDLCMDSET:");
}

bool VDO_TableExists(TVDODatabase& ADatabase, std::string_view TabName) {
  ADatabase.RequireFDC("IVDO1");
  TVDODatabaseLogger& logger = ADatabase.Logger();
  logger.VDO_AddLogCmd("TABLEEXIST:" + SchemaTableText(ADatabase, TabName), {});
  bool exists = false;
  try {
    UndoableOnPostgreSQL(ADatabase, [&] {
      TTextTarget target(ADatabase);
      const std::string sql = Checked(DDLTableExistsText(target.Target, TabName), TabName);
      logger.VDO_AddLogLine(sql);
      Read(ADatabase, sql);
    });
    exists = true;
  } catch (const std::exception&) {
    exists = false;  // a missing table is an answer, not an error
  }
  logger.VDO_AddLogSuccess(exists ? "RESULT:TRUE" : "RESULT:FALSE");
  return exists;
}

bool VDO_FieldExists(TVDODatabase& ADatabase, std::string_view ATabName, std::string_view AFieldName) {
  ADatabase.RequireFDC("IVDO1");
  // The columns only: a condition that holds for no row spares reading the whole table.
  TTextTarget target(ADatabase);
  const TVDOReadResult result = ADatabase.VDO_ReadSQL(Checked(DDLTableExistsText(target.Target, ATabName), ATabName));
  for (const TVDOFieldDesc& field : result.Fields)
    if (SameTextAscii(field.Name, AFieldName)) return true;
  return false;
}

void VDOCreateIndexTable(TVDODatabase& ADatabase, const sql::TVDO_DF_TabDef& ATabDef, std::string_view ATableName,
                         const TStringList& ACombList) {
  TTextTarget target(ADatabase);
  const std::vector<std::string> texts = DDLCreateIndexTexts(target.Target, ATableName, ATabDef, ACombList);
  bool wanted = ACombList.Count() > 0;
  for (const TVDO_DF_FldEntry& entry : ATabDef) wanted = wanted || (entry.FldOpt & TVDO_DF_FldEntry::OptIndexed) != 0;
  if (wanted && texts.empty()) Checked({}, ATableName);
  const std::string table = SchemaTableText(ADatabase, ATableName);
  for (const std::string& sql : texts) {
    ADatabase.Logger().VDO_AddLogCmd("CREATEINDEX:" + table, {});
    RunLogged(ADatabase, sql);
    ADatabase.Logger().VDO_AddLogSuccess({});
  }
}

void VDO_TableGetIndexList(TVDODatabase& ADatabase, std::string_view ATabName, TStringList& AList) {
  ADatabase.RequireFDC("IVDO20200828");
  sql::CatalogueIndexNames(ADatabase, ATabName, AList);
}

void VDO_TableDropAllIndex(TVDODatabase& ADatabase, std::string_view ATabName) {
  TStringList indexes;
  VDO_TableGetIndexList(ADatabase, ATabName, indexes);
  if (indexes.Count() == 0) return;
  const std::vector<std::string> texts = DDLDropAllIndexTexts(ADatabase.ProviderType(), ATabName, indexes,
                                                                 ADatabase.DatabaseSettings().Schema());
  if (texts.empty()) Checked({}, ATabName);
  for (const std::string& sql : texts) {
    ADatabase.Logger().VDO_AddLogCmd("DROPINDEX:" + std::string(ATabName), {});
    RunLogged(ADatabase, sql);
    ADatabase.Logger().VDO_AddLogSuccess({});
  }
}

void VDO_AccessOnly_GetTableNamesList(TVDODatabase& ADatabase, TStringList& AList, TVDO_DataBaseType ADBType) {
  ADatabase.Logger().VDO_AddLogCmd("GETTABLENAMES", {});
  try {
    if (ADBType == FDC_DataBase) sql::CatalogueTableNames(ADatabase, AList);
  } catch (const std::exception& e) {
    ADatabase.Logger().VDO_AddLogExc(e);
    throw;
  }
  ADatabase.Logger().VDO_AddLogSuccess({});
}

}  // namespace varnik
