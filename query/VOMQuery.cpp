// The object-manager query: the SQL of a single query by its type, its execution with the values
// bound, and the result objects and projects it adds.
#include "query/VOMQuery.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "core/app/MethodRestrictions.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

// Runs the single queries of an object query in turn and turns their rows into locations or
// measurement points of the query's result. ExecuteVOMQuery drives the loop; ExecuteVOMSingleQuery
// settles the parameters, has GetExecuteSQL write the statement with its values bound, reads the
// rows into a temporary table and passes them to AddRows, which names and adds the objects. In a
// sequence the first single query fills the result, and the later ones mark what they find again
// so that the rest can be dropped. The steps share their counters and flags through the query
// objects. GetHint stands apart and builds explanatory text.
constexpr std::int32_t kNoObjectQuery = 11169;
constexpr int kINVIDLength = 16;
constexpr int kProjectIDLength = 6;

class TNoRecordMacroTranslator : public IQueryRecordMacroTranslator {
 public:
  std::string TranslateRecordData(TGClass_Database&, std::string_view, std::string_view, const IVarnikRecord&,
                                  const TGClass_TableStructure*, std::int32_t) override {
    return {};
  }
};

VARNIK_INTERFACE_SLOT(TranslatorSlot, "RegisterQueryRecordMacroTranslator", "object translation (objects)",
                      IQueryRecordMacroTranslator, TNoRecordMacroTranslator);

// Without user rights on the database no project counts as hidden. AddRows asks this for every
// row, before it looks up or adds anything.
bool IsHiddenProject(const TGClass_Database& ADataBase, std::string_view AProjectID) {
  return ADataBase.UserRights != nullptr && ADataBase.UserRights->IsHiddenProject(AProjectID);
}

// Both pointers may be null because the literal form of a statement can be written without a
// database; the owner is then empty.
std::string DBOwner(const TGClass_Database* ADataBase) {
  return ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->DBOwner() : std::string();
}

// Item 3 of the query's queries: its sequence runs as an intersection.
bool IsSequenceFollower(const TGClass_GQQuery& AQuery, const TGClass_GQSingleQuery& AGQSingleQuery) {
  const TGClass_GQQueries* queries = AQuery.Queries();
  if (queries == nullptr || !queries->ExecuteSequence()) return false;
  const TGClass_GQSingleQueries* sequence = queries->SequenceQueries();
  if (sequence == nullptr) return false;
  // Starts at 1 because the query at index 0 has nothing to intersect with: it fills the result.
  // The match is by address, so the caller must pass the very object held in the sequence, not a
  // copy.
  for (std::int32_t i = 1; i < sequence->Count(); ++i)
    if (sequence->SingleQueryAt(i) == &AGQSingleQuery) return true;
  return false;
}

// ---- Hint texts ----

constexpr std::uint16_t kHintUserSQL = 3490;
constexpr std::uint16_t kHintChooseLinks = 2413;
constexpr std::uint16_t kHintAllObjects = 1961;
constexpr std::uint16_t kHintMayContainTypes = 1962;
constexpr std::uint16_t kHintQueryForTable = 1963;
constexpr std::uint16_t kHintLimitObjectTypes = 1964;
constexpr std::uint16_t kHintQueryForDataTable = 1965;
constexpr std::uint16_t kHintOnlyTypes = 1966;
constexpr std::uint16_t kHintUsesTable = 1967;
constexpr std::uint16_t kHintVariables = 1968;
constexpr std::uint16_t kHintUsesLinkedTables = 1969;
constexpr std::uint16_t kHintLimitPointTypes = 1974;
constexpr std::uint16_t kHintOnlyPointTypes = 1975;

bool IsRegisterTableName(std::string_view ATable) {
  return SameTextAscii(ATable, "LOCREG") || SameTextAscii(ATable, "FILREG") || SameTextAscii(ATable, "PRBREG");
}

// Collects the lines of one hint in order and joins them at the end. It keeps a reference to the
// definitions, so it must not outlive them; GetHint uses it as a local.
class THintLines {
 public:
  explicit THintLines(const TGClass_ObjectTypeDefinitions& ADefinitions) : FDefinitions(ADefinitions) {}

  void Message(std::uint16_t AID) { FLines.push_back(GetResourceText(AID)); }
  void Blank() { FLines.emplace_back(); }
  void Line(std::string_view AText) { FLines.emplace_back(AText); }
  // " - " + the display name of each table from AFrom on.
  void TableNames(const TStringList& ATables, std::int32_t AFrom) {
    for (std::int32_t i = AFrom; i < ATables.Count(); ++i) FLines.push_back(" - " + FDefinitions.GetTableDisplayName(ATables[i]));
  }
  // " - " + the display name of each object type found for the tables (all with AFromTab past
  // the end).
  void ObjectTypes(const TStringList& ATables, std::int32_t AFromTab) {
    // The lookup yields descriptors, which are resolved to object types one by one; a descriptor
    // without a type is left out of the hint.
    TStringList descriptors;
    FDefinitions.GetObjectTypesByTabList(ATables, &descriptors, AFromTab, true);
    for (const std::string& descriptor : descriptors)
      if (const TGClass_ObjectType* objectType = FDefinitions.FindObjectType(descriptor))
        FLines.push_back(" - " + objectType->DisplayNameCLDefault());
  }
  // The field names of a table: the system structure's for a register, else the definitions'.
  void FieldsOf(std::string_view ATable) {
    TStringList names;
    // The three registers are described by system structures, not by the object type definitions,
    // so they need their own source. A register without a system structure adds no lines.
    if (IsRegisterTableName(ATable)) {
      if (const TGClass_TableStructure* system = GetSystemStructure(ATable)) system->GetFieldDefs()->GetFieldNamesExt(names, {});
    } else {
      FDefinitions.GetFieldNamesExt(ATable, names, {});
    }
    for (const std::string& name : names) FLines.push_back(name);
  }
  std::string Text() const { return JoinLines(FLines); }

 private:
  static std::string JoinLines(const std::vector<std::string>& ALines) {
    std::string text;
    // The break goes before every line but the first, so the text has no trailing one: the lines
    // "A", "" and "B" give "A\r\n\r\nB".
    for (std::size_t i = 0; i < ALines.size(); ++i) text += (i > 0 ? "\r\n" : "") + ALines[i];
    return text;
  }
  const TGClass_ObjectTypeDefinitions& FDefinitions;
  std::vector<std::string> FLines;
};

// Explains a location query. No table or one gives the general text about all objects, a user join
// just lists its tables, and the rest names the tables, the object types they allow and the fields
// that can be asked.
void LocationHint(THintLines& AHint, const TStringList& ATables, bool AUserJoin) {
  if (ATables.Count() <= 1) {
    AHint.Message(kHintAllObjects);
    AHint.Message(kHintMayContainTypes);
    AHint.Blank();
    // An empty list with start 0 is already past its end, which is how ObjectTypes is asked for
    // all object types.
    AHint.ObjectTypes(TStringList(), 0);
    AHint.Blank();
    AHint.Message(kHintUsesTable);
    AHint.Blank();
    AHint.Line("LOCREG");
    AHint.Blank();
    AHint.Message(kHintVariables);
    AHint.Blank();
    AHint.FieldsOf("LOCREG");
    return;
  }
  if (AUserJoin) {
    AHint.Message(kHintChooseLinks);
    AHint.Blank();
    AHint.TableNames(ATables, 0);
    return;
  }
  // Entry 0 is left out of the table names and of the narrowing by object type, so two tables mean
  // one further table and take the first text, while three or more take the second.
  AHint.Message(ATables.Count() < 3 ? kHintQueryForTable : kHintQueryForDataTable);
  AHint.Blank();
  AHint.TableNames(ATables, 1);
  AHint.Blank();
  AHint.Message(kHintLimitObjectTypes);
  AHint.Message(kHintOnlyTypes);
  AHint.Blank();
  AHint.ObjectTypes(ATables, 1);
  AHint.Blank();
  AHint.Message(kHintUsesLinkedTables);
  AHint.Blank();
  for (const std::string& table : ATables) AHint.Line(table);
  AHint.Blank();
  AHint.Message(kHintVariables);
  AHint.Blank();
  // The fields of LOCREG are listed by name and the loop starts at 1, so the fields of entry 0 are
  // not printed from the list.
  AHint.FieldsOf("LOCREG");
  for (std::int32_t i = 1; i < ATables.Count(); ++i) AHint.FieldsOf(ATables[i]);
}

// The registers' own texts: completed wells, uncompleted wells, all monitoring points.
constexpr std::pair<std::string_view, std::uint16_t> kRegisterHints[] = {
    {"FILREG", 1971}, {"PRBREG", 1972}, {"LOCREG", 1973}};

void MeasurementPointHint(THintLines& AHint, const TStringList& ATables, bool AUserJoin) {
  if (ATables.Count() <= 1) {
    // With no table the name stays empty and matches no register. The hint then stays empty, as it
    // does for a single table that is not one of the three registers.
    const std::string table = ATables.Count() == 1 ? ATables[0] : std::string();
    for (const auto& [name, id] : kRegisterHints) {
      if (!SameTextAscii(table, name)) continue;
      AHint.Message(id);
      AHint.Blank();
      AHint.Message(kHintUsesTable);
      AHint.Blank();
      AHint.Line(table);
      AHint.Blank();
      AHint.Message(kHintVariables);
      AHint.Blank();
      AHint.FieldsOf(table);
    }
    return;
  }
  if (AUserJoin) {
    AHint.Message(kHintChooseLinks);
    AHint.Blank();
    AHint.TableNames(ATables, 1);
    return;
  }
  // Unlike LocationHint, this lists the tables and their fields from entry 0 on, as the first
  // table of a measurement point query need not be LOCREG.
  AHint.Message(kHintQueryForDataTable);
  AHint.Blank();
  AHint.TableNames(ATables, 0);
  AHint.Blank();
  AHint.Message(kHintLimitPointTypes);
  AHint.Message(kHintOnlyPointTypes);
  AHint.Blank();
  // The registration table is in every object type: it does not narrow them.
  AHint.ObjectTypes(ATables, SameTextAscii(ATables[0], "LOCREG") ? 1 : 0);
  AHint.Blank();
  AHint.Message(kHintUsesTable);
  AHint.Blank();
  for (const std::string& table : ATables) AHint.Line(table);
  AHint.Blank();
  AHint.Message(kHintVariables);
  AHint.Blank();
  for (const std::string& table : ATables) AHint.FieldsOf(table);
}

}  // namespace

std::unique_ptr<IQueryRecordMacroTranslator> RegisterQueryRecordMacroTranslator(
    std::unique_ptr<IQueryRecordMacroTranslator> ATranslator) {
  return TranslatorSlot().Replace(std::move(ATranslator));
}

// The reference points at the translator now in the slot. After a replacement that object belongs
// to the caller who received it, so fetch the reference anew for each use, as GetResultVisName
// does, rather than store it.
IQueryRecordMacroTranslator& QueryRecordMacroTranslator() { return TranslatorSlot().Get(); }

// ---- TGClass_GQVOMQuery ----

VARNIK_CLASS_DEFINE(TGClass_GQVOMQuery, TGClass_GQQueryHelper, "TGClass_GQVOMQuery")

std::string TGClass_GQVOMQuery::GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                              std::string_view AProjectID, TGQ_QueryResultType AResultType,
                                              TGQ_QueryBuildSQLOptions QueryBuildSQLOptions, TBoundSql& ABound) {
  // The level follows from the ID alone: an empty AProjectID means database level. It decides the
  // select list, the joined condition and the name level of a template.
  const bool projectLevel = !AProjectID.empty();
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin: {
      TStringList selectNames;
      std::string result =
          "SELECT " + BuildSelectList(ADataBase, AGQSingleQuery, projectLevel, AResultType, selectNames,
                                      QueryBuildSQLOptions);
      TStringList tables;
      // The same table list feeds the FROM clause, the join condition and the ordering, so it has
      // to be complete before any of them is written.
      GetFromTables(ADataBase, AGQSingleQuery, AResultType, tables);
      result += " FROM " + BuildFromList(ADataBase, tables) + " ";
      // The join condition comes first and the query's own conditions are appended to it. Both
      // write into ABound, so the markers in the text and the collected values belong together and
      // must be passed on as a pair.
      std::string where = projectLevel ? TGClass_GQSingleQuery::GetProjectJoinedWhere(AProjectID, tables, ABound)
                                       : TGClass_GQSingleQuery::GetDatabaseJoinedWhere(tables);
      where = AGQSingleQuery.AppendWhere(where, QueryBuildSQLOptions, ABound);
      if (!where.empty()) result += " WHERE " + where;
      return result + " " + AGQSingleQuery.GetOrderBy(AResultType, tables);
    }
    // The user's own statement is used at both levels alike: AProjectID has no influence on it,
    // and this branch adds nothing to ABound.
    case gqsqt_UserSQL: {
      std::string result = AGQSingleQuery.CheckAlternateSQL();
      VDO_CheckSingleStatement(result);
      // The object macros need the template object ID of the parent query; without a parent they
      // stay in the text as written.
      if (const auto* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>())
        result = ReplaceObjectMacros(result, query->TemplateObjID);
      return AGQSingleQuery.Tables()->AddDBOwnerNames(DBOwner(ADataBase), result);
    }
    case gqsqt_UserTemplate: {
      const std::string result =
          GetUserTemplateSQL(ADataBase, AGQSingleQuery, projectLevel ? gqqnl_project : gqqnl_database,
                             QueryBuildSQLOptions, nullptr, nullptr, ABound);
      return AGQSingleQuery.Tables()->AddDBOwnerNames(DBOwner(ADataBase), result);
    }
  }
  return {};
}

std::string TGClass_GQVOMQuery::GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                              std::string_view AProjectID, TGQ_QueryResultType AResultType,
                                              TGQ_QueryBuildSQLOptions QueryBuildSQLOptions) {
  TBoundSql bound;
  const std::string sql = GetExecuteSQL(ADataBase, AGQSingleQuery, AProjectID, AResultType, QueryBuildSQLOptions, bound);
  // The dialect decides how the literals are written. Without an open database a default one
  // serves, so the text can still be shown.
  const TSqlDialect dialect =
      ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->Dialect() : TSqlDialect{};
  return VDO_RenderBoundSql(sql, bound.Values(), dialect);
}

bool TGClass_GQVOMQuery::NeedsDuplicateCheck(const TGClass_GQSingleQuery& AGQSingleQuery, std::string_view ASQL) {
  const auto* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  if (query == nullptr) return false;
  const TGClass_GQSingleQueries* singleQueries = query->SingleQueries();
  // Several single queries can find the same object, so even a statement that gives distinct rows
  // has to be checked against what the others added.
  if (singleQueries != nullptr && singleQueries->Count() > 1) return true;
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_UserTemplate:
      // The trailing blank is part of the search: "SELECT DISTINCT A" contains it and needs no
      // check, while "SELECT DISTINCT(A)" does not and is checked. The second case merely costs
      // lookups, and no object is added twice.
      return !ContainsTextIgnoreCase("DISTINCT ", ASQL);
    case gqsqt_DefaultJoin:
      // Several rows per object (a joined table with several rows each) must still give the
      // object once.
    case gqsqt_UserJoin:
    case gqsqt_UserSQL:
      return true;
  }
  return true;
}

std::string TGClass_GQVOMQuery::GetHint(const TGClass_GQSingleQuery& AGQSingleQuery,
                                       const TGClass_ObjectTypeDefinitions& ObjectTypeDefinitions) {
  const auto* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  if (query == nullptr) return {};
  // User SQL and templates are explained without their tables and return here; the two join types
  // go on to the table-based hint below.
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_UserSQL:
      return GetResourceText(kHintUserSQL);
    case gqsqt_UserTemplate:
      return AGQSingleQuery.QueryDescription();
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin:
      break;
  }
  TStringList tables;
  AGQSingleQuery.Tables()->GetTableNames(tables);
  THintLines hint(ObjectTypeDefinitions);
  const bool userJoin = AGQSingleQuery.QueryType() == gqsqt_UserJoin;
  if (query->QueryResultType() == gqqrt_mes)
    MeasurementPointHint(hint, tables, userJoin);
  else
    LocationHint(hint, tables, userJoin);
  return hint.Text();
}

std::string TGClass_GQVOMQuery::GetResultVisName(TGClass_Database& ADataBase,
                                                 const TGClass_GQSingleQuery& AGQSingleQuery, TGClass_Table& ATable,
                                                 std::int32_t ARow, std::int32_t AKeyCount,
                                                 std::string_view AUnitSystem) {
  IVarnikRecord* record = ATable.GetRecord_Intf(ARow);
  const std::int32_t columns = ATable.GetFieldDefs_Intf()->GetFieldCount();
  std::string name;
  // A macro takes the place of the visuals entirely; the columns are joined only when there is
  // none.
  const std::string macro = AGQSingleQuery.VisualMacro();
  if (macro.empty()) {
    const TGClass_GQVisuals* visuals = AGQSingleQuery.Visuals();
    const std::int32_t visualCount = visuals != nullptr ? visuals->Count() : 0;
    // User SQL has no fixed column layout, so all columns after the keys belong to the name.
    // Otherwise it is one column per visual: with 2 keys and 3 visuals last is 2 + 3 - 1 = 4, so
    // columns 2 to 4 are read.
    const std::int32_t last =
        AGQSingleQuery.QueryType() == gqsqt_UserSQL ? columns - 1 : AKeyCount + visualCount - 1;
    for (std::int32_t column = AKeyCount; column <= last; ++column) {
      // The table can have fewer columns than keys and visuals call for; the name then ends with
      // the last column there is.
      if (column >= columns) break;
      name += record->GetValue(column);
      // Visuals are counted from 0 behind the keys: with 2 keys, column 2 belongs to visual 0. A
      // column without a visual adds its bare value.
      const TGClass_GQVisual* visual = visuals != nullptr ? visuals->VisualAt(column - AKeyCount) : nullptr;
      if (visual != nullptr) name += visual->ExtendText();
    }
  } else {
    name = QueryRecordMacroTranslator().TranslateRecordData(ADataBase, macro, AUnitSystem, *record,
                                                           ATable.GetTableStructure(), kVisualMacroTransOpts);
  }
  // An object should not stay nameless. With 2 keys this takes column 1, the location ID; with 1
  // key it takes column 0.
  if (name.empty() && AKeyCount - 1 < columns) name = record->GetValue(AKeyCount - 1);
  return name;
}

void TGClass_GQVOMQuery::ExecuteVOMSingleQuery(TGClass_Database& ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                               const TGClass_ProjectParams* ProjectParams,
                                               TGQ_ParamsSourceOptions ParamsSourceOptions,
                                               std::string_view AUnitSystem,
                                               TConvertValuesOptions ConvertValuesOptions) {
  // Reset before any early return, because ExecuteVOMQuery adds this count to RecCnt even when the
  // single query did not run.
  AGQSingleQuery.Inserted = 0;
  auto* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  if (query == nullptr) return;
  // With the dialog disabled nothing is asked and the conditions are only checked. User SQL is
  // left out of that check; its open parameters are caught by CheckRequiredParams below, which
  // both ways pass through.
  if (ParamsSourceOptions.Contains(tsqps_DisableDialog)) {
    if (AGQSingleQuery.QueryType() != gqsqt_UserSQL && AGQSingleQuery.Where() != nullptr)
      AGQSingleQuery.Where()->CheckFinalConditions();
  } else if (!ParamsNeeded(&ADataBase, AGQSingleQuery, {tsqps_DefaultValue})) {
    return;
  }
  // An open parameter refuses the statement before anything is sent; under IgnoreSQLError the
  // single query contributes nothing.
  try {
    CheckRequiredParams(AGQSingleQuery);
  } catch (const EVarnikError&) {
    if (AGQSingleQuery.IgnoreSQLError()) return;
    throw;
  }
  // The project is entered here even if no row is found. At database level AddRows enters projects
  // as their first new object turns up.
  if (ProjectParams != nullptr) query->QueryResult()->CheckAddProject(*ProjectParams);
  const bool sequenceFollower = IsSequenceFollower(*query, AGQSingleQuery);
  const TGQ_QueryResultType resultType = query->QueryResultType();
  // GetExecuteSQL sees database level in an empty ID, while AddRows goes by the null pointer.
  // Project parameters must therefore carry a project ID, or the select list and the key columns
  // read later would not agree.
  const std::string projectID = ProjectParams != nullptr ? ProjectParams->PrjID() : std::string();

  TBoundSql bound;
  const std::string sql = GetExecuteSQL(&ADataBase, AGQSingleQuery, projectID, resultType, {qbusqlo_Execute}, bound);
  // Stored before the statement is sent, so it can be looked up after a failure too. It is the
  // bound form, with markers in place of the values.
  AGQSingleQuery.LastExecuteSQL = sql;
  bool duplicateCheck = NeedsDuplicateCheck(AGQSingleQuery, sql);

  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  try {
    ADataBase.VDODatabase->ReadTableContent(sql, bound.Params(), *table, {rtcoo_ExpandStructure});
  } catch (const std::exception&) {
    // When the error is ignored the method does not return: the steps below go on with whatever
    // rows the table holds.
    if (!AGQSingleQuery.IgnoreSQLError()) throw;
  }
  // Counts the rows as read. The selection further down and the checks in AddRows can lower the
  // number of objects, which Inserted tells.
  AGQSingleQuery.RecCnt = table->GetRecordCount();
  try {
    TStringList selectNames;
    // Must use the same level, result type and options as the executed statement, since these
    // names are matched to the columns that came back.
    const std::string names = BuildSelectList(&ADataBase, AGQSingleQuery, ProjectParams != nullptr, resultType,
                                              selectNames, {qbusqlo_Execute});
    TStringList tables;
    AGQSingleQuery.Tables()->GetTableNames(tables);
    DetectResultFieldDefs(&ADataBase, *table, tables, AGQSingleQuery.DetectTableStructureOptions(),
                          kDetectRenameLongNames | kDetectCopyParamViews, names, ".");
    // Inside the same try as the detection: if that fails, the values are not converted either.
    if (!AUnitSystem.empty()) table->UNITSYSTEM_ConvertValues(AUnitSystem, ConvertValuesOptions);
  } catch (const std::exception&) {
    // The rows are processed with the engine's definitions.
  }
  if (table->GetRecordCount() > 0 && AGQSingleQuery.Where() != nullptr && AGQSingleQuery.Where()->UseExtendedSyntax()) {
    // INTREE reads the code trees of the fields' dictionaries: a dictionary that cannot be
    // loaded raises here rather than let the selection drop every row.
    TStringList dictionaries;
    if (table->GetFieldDefs() != nullptr) table->GetFieldDefs()->GetDictionaryList(&dictionaries);
    ADataBase.DICTIONARY_LoadDictionaries(dictionaries, {});
    table->MakeSelection(AGQSingleQuery.Where()->GetWhereClausel({}, true), U'%', U'_');
    // Overrides a false from NeedsDuplicateCheck, such as the one for a DISTINCT template.
    duplicateCheck = true;
  }
  if (!AUnitSystem.empty() && table->GetTableStructure() != nullptr)
    table->GetTableStructure()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
  AddRows(ADataBase, AGQSingleQuery, *query, ProjectParams, *table, duplicateCheck, sequenceFollower, AUnitSystem);
  // Has to follow AddRows, which sets the KeepSequence marks this goes by.
  if (sequenceFollower) query->QueryResult()->Objects()->RemoveUnkeepedSequenceObjects();
}

void TGClass_GQVOMQuery::AddRows(TGClass_Database& ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                 TGClass_GQQuery& AQuery, const TGClass_ProjectParams* ProjectParams,
                                 TGClass_Table& ATable, bool ADuplicateCheck, bool ASequenceFollower,
                                 std::string_view AUnitSystem) {
  TGClass_GQResult* result = AQuery.QueryResult();
  TGClass_GQResultObjects* objects = result->Objects();
  const bool mesPoints = AQuery.QueryResultType() == gqqrt_mes;
  const bool projectLevel = ProjectParams != nullptr;
  // Measurement points have one key, the INVID. Locations have one at project level, the location
  // ID, and two at database level, the project ID and the location ID. Names start at the column
  // behind the keys.
  const std::int32_t keyCount = mesPoints || projectLevel ? 1 : 2;
  const std::int32_t columns = ATable.GetFieldDefs_Intf()->GetFieldCount();
  // A table without all key columns cannot identify an object, so it adds nothing and raises no
  // error.
  if (columns < keyCount) return;
  // A sequence follower keeps only what it finds again: it must look, whatever the check says.
  const bool lookUp = ADuplicateCheck || ASequenceFollower;
  std::unordered_set<std::string> projectsMet;
  for (std::int32_t row = 0; row < ATable.GetRecordCount(); ++row) {
    IVarnikRecord* record = ATable.GetRecord_Intf(row);
    std::string invID;
    std::string projectID;
    std::int32_t locationID = 0;
    TGClass_GQResultObject* existing = nullptr;
    if (mesPoints) {
      invID = CharSubstr(record->GetValue(0), 0, kINVIDLength);
      // The project ID is the start of the INVID: "ABCDEF0000000012" gives "ABCDEF". So even a
      // project-level run takes the project from the row.
      projectID = CharSubstr(invID, 0, kProjectIDLength);
      if (IsHiddenProject(ADataBase, projectID)) continue;
      if (lookUp) existing = objects->FindMesPointObject(invID);
    } else {
      projectID = projectLevel ? ProjectParams->PrjID() : record->GetValue(0);
      locationID = record->GetValueInt(projectLevel ? 0 : 1);
      if (IsHiddenProject(ADataBase, projectID)) continue;
      if (lookUp) existing = objects->FindLocationObject(projectID, locationID);
    }
    if (ASequenceFollower) {
      // A follower marks and never adds, so its Inserted stays 0. Rows of hidden projects were
      // skipped above and mark nothing.
      if (existing != nullptr) existing->KeepSequence = true;
      continue;
    }
    if (existing != nullptr) continue;
    ++AGQSingleQuery.Inserted;
    // The set lets each project be entered once per run, however many rows it has. It is reached
    // only for new objects, so a project whose rows were all found already is not entered again.
    if (!projectLevel && projectsMet.insert(projectID).second) {
      auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
      project->SetPrjID(projectID);
      project->SetPrjDatabaseName(ADataBase.DatabaseName());
      result->CheckAddProject(*project);
    }
    const std::string visName = GetResultVisName(ADataBase, AGQSingleQuery, ATable, row, keyCount, AUnitSystem);
    TGClass_GQResultObject* added = mesPoints ? objects->AddMesPointObject(invID, visName)
                                              : objects->AddLocationObject(projectID, locationID, visName);
    // Ties the new object to the single query that found it first; a later query that finds it
    // again leaves this as it is.
    AQuery.SetResultSingleQuery(*added, AGQSingleQuery);
  }
}

void TGClass_GQVOMQuery::ExecuteVOMQuery(TGClass_Database& ADataBase, TGClass_GQQuery& AGQQuery,
                                         const TGClass_ProjectParams* ProjectParams,
                                         TGQ_ParamsSourceOptions ParamsSourceOptions, std::string_view AUnitSystem,
                                         TConvertValuesOptions ConvertValuesOptions) {
  // Executed is the guard against a second run: it must be false again before the query can be
  // repeated with other parameters.
  if (AGQQuery.Executed) return;
  TGClass_GQQueries* queries = AGQQuery.Queries();
  if (queries == nullptr) return;
  if (queries->ExecuteSequence()) {
    // All parameters of the sequence are settled before the old result is cleared, so a refusal
    // here leaves that result untouched. The single queries then run with the dialog disabled.
    if (!CheckSequenceParams(&ADataBase, AGQQuery, ParamsSourceOptions)) return;
    AGQQuery.ClearResult();
    TGClass_GQSingleQueries* sequence = queries->SequenceQueries();
    for (std::int32_t i = 0; sequence != nullptr && i < sequence->Count(); ++i) {
      TGClass_GQSingleQuery* single = sequence->SingleQueryAt(i);
      ExecuteVOMSingleQuery(ADataBase, *single, ProjectParams, {tsqps_DisableDialog}, AUnitSystem,
                            ConvertValuesOptions);
      // Followers contribute 0, so the sum grows only by what the first query inserted.
      AGQQuery.RecCnt += single->Inserted;
    }
    AGQQuery.Executed = true;
    return;
  }
  AGQQuery.ClearResult();
  TGClass_GQSingleQueries* singleQueries = queries->SingleQueries();
  for (std::int32_t i = 0; singleQueries != nullptr && i < singleQueries->Count(); ++i) {
    TGClass_GQSingleQuery* single = singleQueries->SingleQueryAt(i);
    ExecuteVOMSingleQuery(ADataBase, *single, ProjectParams, ParamsSourceOptions, AUnitSystem, ConvertValuesOptions);
    AGQQuery.RecCnt += single->Inserted;
  }
  // Set after the loop: if a single query throws, the flag stays false, and the next call clears
  // the partial result and starts over.
  AGQQuery.Executed = true;
  AGQQuery.ReSortResultObjects();
  AGQQuery.GetNewParams = false;
}

void ExecuteObjectQuery(TGClass_Database& ADataBase, TG_Varnik& AQuery, const TG_Varnik* AProjectParams,
                        std::uint8_t AParamsSourceOptions, std::string_view AUnitSystem,
                        std::uint8_t AConvertValuesOptions) {
  auto* query = dynamic_cast<TGClass_GQQuery*>(&AQuery);
  if (query == nullptr) throw EVarnikError::CreateResFmt(kNoObjectQuery, {AQuery.VarnikClass().Name()});
  // Null, or an object of another class, gives a null project, and the query runs at database
  // level.
  const auto* project = dynamic_cast<const TGClass_ProjectParams*>(AProjectParams);
  auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
  executor->ExecuteVOMQuery(ADataBase, *query, project,
                            TGQ_ParamsSourceOptions::FromBytes(&AParamsSourceOptions, 1), AUnitSystem,
                            TConvertValuesOptions::FromBytes(&AConvertValuesOptions, 1));
}

void ProvideVOMQueryClasses() { ProvideVarnikClass(kGQVOMQueryClassID, TGClass_GQVOMQuery::StaticVarnikClass()); }

}  // namespace varnik
