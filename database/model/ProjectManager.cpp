// The project manager of an open database: the table LOCPRMGR, the project list with the user's
// display settings, the text of a project node, new project rows and project IDs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/VarnikConfig.h"
#include "core/text/SqlFragments.h"
#include "core/util/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "sql/CommandLog.h"
#include "core/util/RegistrySettings.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "sql/SqlDialect.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"
#include "model/tables/SystemStructures.h"

namespace varnik {

namespace {

// Finds, creates or extends the project table, registers its structure under PRJMGR and moves rows
// between that table and TGClass_ProjectParams objects. The registered structure is the shared
// state: reading and writing both take their columns from it and stop when they cannot.
// PRJMAN_GetProjectTableName calls PRJMAN_Prepare when it is not registered yet, so the name is
// asked for before rows are read. Order, caption, filter and node template come from registry
// settings kept per database name. A new project goes through PRJMAN_PrepareProjectParams, which
// checks and fills the parameters, and then PRJMAN_HandleProjectParams, which writes the row.
constexpr std::string_view kProjectTable = "LOCPRMGR";
constexpr std::string_view kProjectStructure = "PRJMGR";
constexpr std::string_view kSettingsKey = "Database";

struct TExtendedColumn {
  std::string_view Name;
  std::int32_t Length;
};
// The columns of the extended project manager, in table order.
constexpr TExtendedColumn kExtendedColumns[] = {{"PRJ_REPORT", 30}, {"PRJ_TITLE", 254}, {"PRJ_CLIENT", 254},
                                                {"PRJ_GEOPOS", 10}, {"PRJ_ODCLNT", 38}, {"PRJ_ODCONT", 38},
                                                {"PRJ_ODLTP", 38}};

// Does nothing when the column is already there. It may stand anywhere after PRJ_PATH, so loops
// over the columns behind PRJ_PATH have to skip it by index.
void AddGuidColumn(sql::TVDOFieldDefs& structure) {
  if (!structure.HasField("VARNIKGUID")) structure.AddTextFieldDef("VARNIKGUID", 38).SetFieldOpt(1);
}

// Keeps the array's order, because PRJMAN_PrepareProjectParams lists the values in that order and
// PRJMAN_HandleProjectParams writes them by position. Columns already present stay where they are,
// so a second call changes nothing.
void AppendExtendedColumns(sql::TVDOFieldDefs& structure) {
  for (const TExtendedColumn& column : kExtendedColumns)
    if (!structure.HasField(column.Name)) structure.AddTextFieldDef(column.Name, column.Length);
}

// Answers a copy, so columns added by the callers do not end up in the shared system definition.
sql::TVDOFieldDefs SystemProjectStructure() {
  sql::TVDOFieldDefs structure;
  CopyFieldDefs(*SystemStructureFieldDefs(kProjectStructure), structure);
  return structure;
}

// Orders and captions: the column indexes of PRJMGR that a setting may name.
std::int32_t ValidColumnSetting(std::int32_t value) {
  // PRJMAN_GetVOMNodeText reads the indexes as 0 ID, 1 name, 2 alias, 5 author and 6 date. Any
  // other number, 3 or -1 for example, falls back to 1, which is also the default of both registry
  // reads.
  switch (value) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
      return value;
    default:
      return 1;
  }
}

// Plain ASCII ranges, independent of the locale: lower case letters and umlauts are refused.
bool IsProjectIDChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

// The size counts bytes, which equals characters here because each accepted one is ASCII. "AB12CD"
// passes, while "ab12cd" and "AB12C" fail.
bool TGClass_Database::PRJMAN_IsValidProjectID(std::string_view AProjectID) {
  return AProjectID.size() == 6 && std::all_of(AProjectID.begin(), AProjectID.end(), IsProjectIDChar);
}

// ---- Table and structure ----

std::string TGClass_Database::PRJMAN_GetProjectTableName() {
  // An empty name means that there is no project table to read; PRJMAN_ReadProjectTable then
  // leaves its list empty.
  if (VDODatabase->UniqueLocationID()) return {};
  const std::string source = VDODatabase->ProjectListDataSource();
  const bool configured = !source.empty();
  // The setting "NULL", in upper or lower case, switches the project table off, unlike an empty
  // setting, which selects LOCPRMGR.
  if (configured && SameTextAscii(source, "NULL")) return {};
  const bool prepared = DatabaseStructures.StructureChecked(kProjectStructure);
  if (!configured) {
    if (prepared) return std::string(kProjectTable);
    // Without a configured source a missing LOCPRMGR gives an empty name, so merely listing the
    // projects does not create the table.
    if (!VDODatabase->TableInDBExists(kProjectTable)) return {};
    PRJMAN_Prepare();
    return std::string(kProjectTable);
  }
  // Checked also when PRJMGR is registered (opening registers it before the user rights name the
  // source): the name enters the statement as it is, so it must be a table of the database.
  if (VDODatabase->TableInDBExists(source)) {
    // PRJMAN_Prepare works on LOCPRMGR, not on the configured source. It is called because the
    // reader takes its columns from the registered PRJMGR structure.
    if (!prepared) PRJMAN_Prepare();
    return source;
  }
  // A configured name that is no table raises instead of giving an empty name, so a mistyped
  // setting is not taken for a database without projects.
  throw EVarnikError(0,
                     GetResourceTextFmt(1882, {source, DatabaseName()}) + "\r\n" + GetResourceText(1879) + "\r\n" +
                         GetResourceTextFmt(2829, {"ProjectListDataSource"}),
                     EC_Unknown);
}

void TGClass_Database::PRJMAN_Prepare() {
  // The plain check comes first; only when it fails is the table created or expanded below. On
  // return the structure is registered, otherwise an exception with text 1984 has been raised.
  if (PRJMAN_CheckProjectTable()) return;
  try {
    sql::TVDOFieldDefs structure = SystemProjectStructure();
    const TCheckTableOptions alternate{ctopt_ExpandStructure, ctopt_AllowAlternateOrder};
    if (GetHasOSTRAEProjectManager()) {
      AppendExtendedColumns(structure);
      AddGuidColumn(structure);
      // The first attempt goes without ctopt_AllowAlternateOrder. If it fails, the table is
      // accepted with the system columns and VARNIKGUID alone, so the database stays usable
      // without the extended columns.
      try {
        VDODatabase->CheckTableInDB(kProjectTable, tddl_Create, structure, TCheckTableOptions{ctopt_ExpandStructure},
                                    {});
      } catch (const std::exception&) {
        // Built anew because the structure of the failed attempt already holds the extended
        // columns, and it is this variable that gets registered below.
        structure = SystemProjectStructure();
        AddGuidColumn(structure);
        VDODatabase->CheckTableInDB(kProjectTable, tddl_Create, structure, alternate, {});
      }
    } else {
      AddGuidColumn(structure);
      VDODatabase->CheckTableInDB(kProjectTable, tddl_Create, structure, alternate, {});
    }
    // Registered last: a failure above leaves PRJMGR unregistered, so the next call tries again.
    DatabaseStructures.AddDatabaseStructure(kProjectStructure, structure, sql::TVDO_DF_TabDef{}, false);
  } catch (const std::exception& E) {
    RaiseErrorWithResourceContext(E, 1, 1984, {}, EC_DataStructureError);
  }
}

bool TGClass_Database::PRJMAN_CheckProjectTable() {
  // Once registered, the structure is taken as checked and the database is not asked again.
  if (DatabaseStructures.StructureChecked(kProjectStructure)) return true;
  try {
    sql::TVDOFieldDefs structure = SystemProjectStructure();
    const TCheckTableOptions options{ctopt_ExpandStructure, ctopt_AllowAlternateOrder};
    // The table has to pass with its system columns before it is altered; the second check then
    // covers the structure including the extended columns.
    VDODatabase->CheckTableInDB(kProjectTable, tddl_Check, structure, options, {});
    if (GetHasOSTRAEProjectManager()) {
      PRJMAN_ExtendProjectTable(structure);
      VDODatabase->CheckTableInDB(kProjectTable, tddl_Check, structure, options, {});
    }
    DatabaseStructures.AddDatabaseStructure(kProjectStructure, structure, sql::TVDO_DF_TabDef{}, false);
    return true;
  } catch (const std::exception&) {
    // Any failure, a missing table or a refused ALTER alike, becomes false, which sends
    // PRJMAN_Prepare on to its creating branch.
    return false;
  }
}

void TGClass_Database::PRJMAN_ExtendProjectTable(sql::TVDOFieldDefs& AStructure) {
  // PRJ_GEOPOS stands for the whole extended set: a structure that has it is left alone together
  // with its table.
  if (AStructure.HasField("PRJ_GEOPOS")) return;
  AppendExtendedColumns(AStructure);
  // The structure is completed before this loop because AlterTableAddField receives it along with
  // the column's name.
  for (const TExtendedColumn& column : kExtendedColumns)
    VDODatabase->AlterTableAddField(kProjectTable, AStructure, column.Name);
}

// ---- Display settings ----

std::int32_t TGClass_Database::PRJMAN_GetOrder() const {
  // The setting is a column index, not a name. PRJMAN_ReadProjectTable turns it into the ORDER BY
  // column and treats 6 specially.
  return ValidColumnSetting(RegReadInteger(kSettingsKey, DatabaseName(), "ProjectListOrder", 1));
}

std::int32_t TGClass_Database::PRJMAN_GetCaption() const {
  // Takes effect only while no VisualDefinition template is set, see PRJMAN_GetVOMNodeText.
  return ValidColumnSetting(RegReadInteger(kSettingsKey, DatabaseName(), "ProjectListVisual", 1));
}

std::string TGClass_Database::PRJMAN_GetWhere() const {
  try {
    // The text follows WHERE as it is, so the setting holds a bare SQL condition without the
    // keyword. A filter that cannot be read counts as none, and the list shows all rows.
    return RegReadString(kSettingsKey, DatabaseName(), "ProjectListWhere", "");
  } catch (const std::exception&) {
    return {};
  }
}

std::string TGClass_Database::PRJMAN_GetVisDef() const {
  try {
    // A template that cannot be read counts as none, so node texts fall back to the caption
    // setting.
    return RegReadString(kSettingsKey, DatabaseName(), "VisualDefinition", "");
  } catch (const std::exception&) {
    return {};
  }
}

// ---- Project list ----

void TGClass_Database::PRJMAN_ReadProjectList(TGClass_ProjectList& AList, bool AIgnoreDisplaySetting,
                                              bool AIgnoreWhere) {
  // With the display setting off the list is left exactly as it was; it is emptied only in
  // PRJMAN_ReadProjectTable.
  if (!AIgnoreDisplaySetting && !RegReadBool(kSettingsKey, DatabaseName(), "ShowProjectList", true)) return;
  PRJMAN_ReadProjectTable(AList, AIgnoreWhere);
}

void TGClass_Database::PRJMAN_ReadProjectTable(TGClass_ProjectList& AList, bool AIgnoreWhere) {
  // Emptied before anything can return or throw, so a list that cannot be read does not keep
  // entries of an earlier reading.
  AList.FreeAll();
  // Has to run before the structure is fetched below, because this call may be the one that
  // registers PRJMGR.
  const std::string tableName = PRJMAN_GetProjectTableName();
  if (tableName.empty()) return;
  sql::TVDOTable table;
  if (!TABLE_SetStructureFromDatabaseStructure(kProjectStructure, table)) return;
  const sql::TVDOFieldDefs& fields = table.FieldDefs();
  const std::int32_t order = PRJMAN_GetOrder();
  const IVarnikFieldDef* orderField = fields.GetFieldDef_Intf(order);
  const std::string condition = AIgnoreWhere ? std::string() : PRJMAN_GetWhere();
  try {
    std::string statement =
        "SELECT * FROM " + VDO_GetSchemaTabName(VDODatabase->DatabaseSettings().Schema(), tableName);
    if (!condition.empty()) statement += " WHERE " + condition;
    // An index without a column in the structure gives no ORDER BY, and the rows come in the
    // database's own order.
    if (orderField != nullptr) statement += " ORDER BY " + orderField->GetFieldName();
    VDODatabase->ReadTableContent(statement, table, TReadTableContentOptions{rtcoo_AllowAlternateOrder});

    const bool extended = GetHasOSTRAEProjectManager();
    const std::int32_t pathIndex = fields.FindFieldIndex("PRJ_PATH");
    const std::int32_t guidIndex = fields.FindFieldIndex("VARNIKGUID");
    auto value = [&](const sql::TVDORecord& record, std::string_view name) {
      return record.GetValue(fields.FindFieldIndex(name));
    };
    for (std::int32_t row = 0; row < table.GetRecordCount(); ++row) {
      const sql::TVDORecord& record = table.Record(row);
      std::string id = UpperCaseLocale(value(record, "PRJ_ID"));
      const std::int32_t length = CharLength(id);
      if (length < 6) id.insert(0, static_cast<std::size_t>(6 - length), '?');
      std::int32_t options = record.GetValueInt(fields.FindFieldIndex("PRJ_OPT"));
      // The rights see the padded ID and may change the options first; the hidden test then uses
      // the changed options. A hidden row is skipped before an entry for it exists, so nothing has
      // to be removed again.
      if (UserRights) {
        options = UserRights->CheckProjectOptions(id, options);
        if (UserRights->CheckProjectHidden(id, options)) continue;
      }
      const TVarnikClass& paramsClass = TGClass_ProjectParams::StaticVarnikClass();
      // Order 6 is the creation date. Inserting each row at the front reverses the sequence of the
      // statement: rows read as A, B, C end up as C, B, A.
      auto* params = static_cast<TGClass_ProjectParams*>(order == 6 ? AList.InsertClassToCollection(0, paramsClass)
                                                                    : AList.AddClassToCollection(paramsClass));
      params->SetPrjID(id);
      params->SetPrjOptions(static_cast<std::uint32_t>(options));
      const std::string name = value(record, "PRJ_NAME");
      // The substitute keeps a project without a name visible where the name serves as caption.
      params->SetPrjName(name.empty() ? "???" : name);
      params->SetPrjAlias(value(record, "PRJ_ALIAS"));
      params->SetPrjAuthor(value(record, "PRJ_USER"));
      const double created = DottedTextToDate(value(record, "PRJ_DATE"));
      // A date text that cannot be converted arrives as NaN and is stored as 0.0, so later date
      // formatting is not handed a NaN.
      params->SetPrjCreateDate(std::isnan(created) ? 0.0 : created);
      params->SetPrjGUID(guidIndex >= 0 ? record.GetValue(guidIndex) : std::string());
      params->SetPrjDatabaseName(DatabaseName());
      try {
        TGClass_StringList& enhanced = *params->EnhancedProjectParams();
        if (extended) {
          for (const TExtendedColumn& column : kExtendedColumns) enhanced.AddString(value(record, column.Name));
        } else if (pathIndex >= 0) {
          // Without the extended project manager, whatever columns follow PRJ_PATH become the
          // enhanced values. VARNIKGUID is left out so it takes no number: with PRJ_PATH at 7 and
          // VARNIKGUID at 8, columns 9 and 10 become values 1 and 2.
          for (std::int32_t i = pathIndex + 1; i < fields.GetFieldCount(); ++i)
            if (i != guidIndex) enhanced.AddString(record.GetValue(i));
        }
      } catch (const std::exception&) {
        // A row whose extended values cannot be taken keeps those it has.
      }
    }
  } catch (const std::exception& E) {
    // Only a reading with a filter gets the context text 2808, since the user's condition may then
    // be the cause; other errors pass unchanged.
    if (condition.empty()) throw;
    RaiseErrorWithResourceContext(E, 1, 2808, {}, EC_VDO_Error);
  }
}

std::string TGClass_Database::PRJMAN_GetVOMNodeText(const TGClass_ProjectParams& AParams) const {
  const std::string template_ = PRJMAN_GetVisDef();
  const std::string date = DateToDottedText(AParams.PrjCreateDate());
  if (template_.empty()) {
    // The caption setting counts only without a template. Index 1 and anything unexpected end in
    // the default branch, the name.
    switch (PRJMAN_GetCaption()) {
      case 0:
        return AParams.PrjID();
      case 2:
        return AParams.PrjAlias();
      case 5:
        return AParams.PrjAuthor();
      case 6:
        return date;
      default:
        return AParams.PrjName();
    }
  }
  std::string text = template_;
  // The placeholders themselves are resource texts. An empty one is skipped, as it would mark no
  // place in the template.
  auto replace = [&text](std::uint16_t id, std::string_view by) {
    const std::string placeholder = GetResourceText(id);
    if (!placeholder.empty()) text = ReplaceAll(text, placeholder, by);
  };
  replace(2050, AParams.PrjID());
  replace(2052, AParams.PrjAlias());
  replace(2051, AParams.PrjName());
  replace(2053, date);
  replace(2810, AParams.PrjAuthor());
  // From 10 down, so "ExtInfo10" is not taken for "ExtInfo1" followed by "0".
  const TGClass_StringList* enhanced = AParams.EnhancedProjectParams();
  // A missing list counts as empty. The numbers in the template start at 1, so ExtInfo1 is entry
  // 0; numbers beyond the count are replaced by nothing, and with seven values ExtInfo8 to
  // ExtInfo10 simply vanish from the text.
  const std::int32_t count = enhanced != nullptr ? enhanced->Count() : 0;
  for (std::int32_t number = 10; number >= 1; --number) {
    const std::string value = number <= count ? enhanced->GetString(number - 1) : std::string();
    text = ReplaceAll(text, "ExtInfo" + std::to_string(number), value);
  }
  return text;
}

// ---- New projects ----

bool TGClass_Database::PRJMAN_PrepareProjectParams(TGClass_ProjectParams& AParams, std::string_view AProjectID,
                                                   std::string_view AName, std::string_view AAuthor,
                                                   std::string_view AAlias,
                                                   const std::vector<std::string>& AExtendedValues,
                                                   std::string& AErrorText) {
  AErrorText.clear();
  // Only an empty ID is generated. A given one is taken literally, so "ab12cd" is refused rather
  // than raised to upper case. Whether the ID is already in use is not asked here; PROJECT_Create
  // does that.
  const std::string id = AProjectID.empty() ? PRJMAN_GeneratePrjID() : std::string(AProjectID);
  if (!PRJMAN_IsValidProjectID(id)) {
    AErrorText = GetResourceText(2005);
    return false;
  }
  AParams.SetPrjID(id);
  const bool extended = GetHasOSTRAEProjectManager();
  // A name of blanks counts as missing, but an accepted name is stored untrimmed. Wrong input is
  // answered with false and a text, and AParams may by then be partly filled.
  if (Trim(AName).empty()) {
    AErrorText = GetResourceText(extended ? 5296 : 2007);
    return false;
  }
  AParams.SetPrjName(AName);
  if (Trim(AAuthor).empty()) {
    AErrorText = GetResourceText(2008);
    return false;
  }
  AParams.SetPrjAuthor(AAuthor);
  AParams.SetPrjAlias(AAlias);
  AParams.SetPrjOptions(0);
  AParams.SetPrjCreateDate(LocalNowDateTime());
  AParams.SetPrjDatabaseName(DatabaseName());
  AParams.SetPrjGUID(NewGUIDString());
  TGClass_StringList& enhanced = *AParams.EnhancedProjectParams();
  // Emptied first so that preparing the same object twice does not append a second set of values.
  enhanced.FreeAll();
  // The list gets exactly one entry per extended column, because it is later written by position.
  // Two given values yield seven entries, the last five empty; surplus values are dropped.
  if (extended)
    for (std::size_t i = 0; i < std::size(kExtendedColumns); ++i)
      enhanced.AddString(i < AExtendedValues.size() ? AExtendedValues[i] : std::string());
  return true;
}

void TGClass_Database::PRJMAN_HandleProjectParams(sql::TExeCmdAction AAction, const TGClass_ProjectParams& AParams) {
  sql::TVDOTable table;
  // Without a registered PRJMGR structure the call ends here, with nothing written and no
  // exception.
  if (!TABLE_SetStructureFromDatabaseStructure(kProjectStructure, table)) return;
  const sql::TVDOFieldDefs& fields = table.FieldDefs();
  sql::TVDORecord& record = *table.AppendRecord_Intf(0);
  // A column the structure lacks is passed over, so the same code serves structures with and
  // without VARNIKGUID.
  auto set = [&](std::string_view name, std::string_view value) {
    const std::int32_t index = fields.FindFieldIndex(name);
    if (index >= 0) record.SetValue(index, value);
  };
  set("PRJ_ID", AParams.PrjID());
  // A deletion is carried out by PRJ_ID alone, so the record needs no other value.
  if (AAction != sql::tecmd_delete) {
    set("PRJ_NAME", AParams.PrjName());
    set("PRJ_ALIAS", AParams.PrjAlias());
    set("PRJ_TYPE", "P");
    set("PRJ_OPT", std::to_string(AParams.PrjOptions()));
    set("PRJ_USER", AParams.PrjAuthor());
    set("PRJ_DATE", DateToDottedText(AParams.PrjCreateDate()));
    set("PRJ_PATH", AParams.PrjDatabaseName());
    set("VARNIKGUID", AParams.PrjGUID());
    const TGClass_StringList* enhanced = AParams.EnhancedProjectParams();
    const std::int32_t pathIndex = fields.FindFieldIndex("PRJ_PATH");
    const std::int32_t guidIndex = fields.FindFieldIndex("VARNIKGUID");
    std::int32_t next = 0;
    // Fills the columns after PRJ_PATH in table order and stops when either columns or values run
    // out. The value counter moves only when a value is placed, so skipping VARNIKGUID loses none.
    if (enhanced != nullptr && pathIndex >= 0)
      for (std::int32_t i = pathIndex + 1; i < fields.GetFieldCount() && next < enhanced->Count(); ++i)
        if (i != guidIndex) record.SetValue(i, enhanced->GetString(next++));
  }
  try {
    // Rows are written to LOCPRMGR, even when ProjectListDataSource names another table for
    // reading.
    VDODatabase->IDCMD_RecordActionExecute(AAction, &record, kProjectTable, "PRJ_ID", fields, -1, false);
  } catch (const std::exception& E) {
    // Only a failed insertion gets the table name as context; errors of other actions pass
    // unchanged.
    if (AAction != sql::tecmd_insert) throw;
    RaiseErrorWithResourceContext(
        E, 2, 2685, {VDO_GetSchemaTabName(VDODatabase->DatabaseSettings().Schema(), kProjectTable)}, EC_VDO_Error);
  }
}

// ---- Project IDs ----

std::string TGClass_Database::PRJMAN_PrjIDOfSeconds(std::int64_t ASeconds) {
  // Thirty-five digits, 0 to 9 and A to Y. 35 seconds give remainder 0 and then 1, so the digits
  // are "01" and the ID is "010000"; 36 seconds give "110000".
  static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXY";
  std::string id;
  if (ASeconds < 0) {
    // A clock before 2005 yields no digits of its own.
    id = "030164";
  } else {
    // Least significant digit first; the number 0 has no digit.
    for (std::int64_t rest = ASeconds; rest > 0; rest /= 35) id += kDigits[static_cast<std::size_t>(rest % 35)];
  }
  // Cutting drops the most significant digits, since they come last. The sequence therefore starts
  // again after 35^6 = 1838265625 seconds, about 58 years. The zeros appended to short numbers are
  // leading zeros of the value and do not change it.
  if (id.size() > 6) id.resize(6);
  id.append(6 - id.size(), '0');
  return id;
}

std::string TGClass_Database::PRJMAN_GeneratePrjID() {
  double epoch = 0;
  const double now = LocalNowDateTime();
  // Without a usable date the negative argument selects the fixed ID instead of converting a
  // number that is not finite.
  if (!TryEncodeDate(2005, 1, 1, epoch) || !std::isfinite(now)) return PRJMAN_PrjIDOfSeconds(-1);
  // Whole seconds, rounded to the millisecond first so 35 s never read as 34.999...
  const double milliseconds = std::round((now - epoch) * 86400000.0);
  // 35.4 seconds after the start of 2005 are 35400 ms and count as 35, giving "010000". Two calls
  // within one second give the same ID, so it still has to be checked against the table.
  return PRJMAN_PrjIDOfSeconds(static_cast<std::int64_t>(std::floor(milliseconds / 1000.0)));
}

// Asks the table rather than the project list, which may lack rows because of the filter, the
// display setting or the user's rights.
bool TGClass_Database::PRJMAN_PrjIdExists(std::string_view AProjectID) {
  // The ID stays a text literal (apostrophes doubled): numeric IDs of unique-location-ID
  // databases and "DBDEF" compare as the texts they are.
  return VDODatabase->GetRecordCount(kProjectTable, "PRJ_ID", "PRJ_ID = " + SqlTextLiteral(AProjectID)) > 0;
}

void TGClass_Database::PRJMAN_PrjIdExist(std::string_view AProjectID) {
  try {
    // Returns quietly when the ID is free. The exception for a taken ID is thrown inside the try
    // block, so it receives the same context 1987 as a failed query.
    if (PRJMAN_PrjIdExists(AProjectID)) throw EVarnikError::CreateResFmt(1986, {std::string(AProjectID)});
  } catch (const std::exception& E) {
    RaiseErrorWithResourceContext(E, 2, 1987, {std::string(kProjectTable)}, EC_VDO_Error);
  }
}

bool TGClass_Database::GetHasOSTRAEProjectManager() {
  // Databases with unique location IDs have no project table, so the question ends before any
  // dictionary is asked.
  if (VDODatabase && VDODatabase->UniqueLocationID()) return false;
  // Until the dictionary registration is there, the extended project manager is never in use.
  IDictionaryService& dictionaries = DictionaryService();
  if (!dictionaries.HasDictionary(*this, "V1GEOZON")) return false;
  const TGClass_VarnikConfig* config = VarnikConfig();
  const bool dialog =
      config != nullptr && config->ConfigDatabase() != nullptr && config->ConfigDatabase()->GeotechnicalProjectDialog;
  // The answer has a side effect: when it is true, the dictionary ODBBDICO is loaded for this
  // database before the caller goes on.
  if (dialog) dictionaries.LoadDictionary(*this, "ODBBDICO");
  return dialog;
}

}  // namespace varnik
