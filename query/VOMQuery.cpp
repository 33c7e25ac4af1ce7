// The object-manager query: the SQL of a single query by its type, its execution with the values
// bound, and the result objects and projects it adds.
#include "query/VOMQuery.h"

#include <unordered_set>

#include "core/app/MethodRestrictions.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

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

std::unique_ptr<IQueryRecordMacroTranslator>& TranslatorSlot() {
  static std::unique_ptr<IQueryRecordMacroTranslator> slot = std::make_unique<TNoRecordMacroTranslator>();
  return slot;
}

bool IsHiddenProject(const TGClass_Database& ADataBase, std::string_view AProjectID) {
  return ADataBase.UserRights != nullptr && ADataBase.UserRights->IsHiddenProject(AProjectID);
}

std::string DBOwner(const TGClass_Database* ADataBase) {
  return ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->DBOwner() : std::string();
}

// Item 3 of the query's queries: its sequence runs as an intersection.
bool IsSequenceFollower(const TGClass_GQQuery& AQuery, const TGClass_GQSingleQuery& AGQSingleQuery) {
  const TGClass_GQQueries* queries = AQuery.Queries();
  if (queries == nullptr || !queries->ExecuteSequence()) return false;
  const TGClass_GQSingleQueries* sequence = queries->SequenceQueries();
  if (sequence == nullptr) return false;
  for (std::int32_t i = 1; i < sequence->Count(); ++i)
    if (sequence->SingleQueryAt(i) == &AGQSingleQuery) return true;
  return false;
}

}  // namespace

std::unique_ptr<IQueryRecordMacroTranslator> RegisterQueryRecordMacroTranslator(
    std::unique_ptr<IQueryRecordMacroTranslator> ATranslator) {
  if (ATranslator == nullptr) ATranslator = std::make_unique<TNoRecordMacroTranslator>();
  std::swap(TranslatorSlot(), ATranslator);
  return ATranslator;
}

IQueryRecordMacroTranslator& QueryRecordMacroTranslator() { return *TranslatorSlot(); }

// ---- TGClass_GQVOMQuery ----

VARNIK_CLASS_DEFINE(TGClass_GQVOMQuery, TGClass_GQQueryHelper, "TGClass_GQVOMQuery")

std::string TGClass_GQVOMQuery::GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                              std::string_view AProjectID, TGQ_QueryResultType AResultType,
                                              TGQ_QueryBuildSQLOptions QueryBuildSQLOptions, TBoundSql& ABound) {
  const bool projectLevel = !AProjectID.empty();
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin: {
      TStringList selectNames;
      std::string result =
          "SELECT " + BuildSelectList(ADataBase, AGQSingleQuery, projectLevel, AResultType, selectNames,
                                      QueryBuildSQLOptions);
      TStringList tables;
      GetFromTables(ADataBase, AGQSingleQuery, AResultType, tables);
      result += " FROM " + BuildFromList(ADataBase, tables) + " ";
      std::string where = projectLevel ? TGClass_GQSingleQuery::GetProjectJoinedWhere(AProjectID, tables, ABound)
                                       : TGClass_GQSingleQuery::GetDatabaseJoinedWhere(tables);
      where = AGQSingleQuery.AppendWhere(where, QueryBuildSQLOptions, ABound);
      if (!where.empty()) result += " WHERE " + where;
      return result + " " + AGQSingleQuery.GetOrderBy(AResultType, tables);
    }
    case gqsqt_UserSQL: {
      std::string result = AGQSingleQuery.CheckAlternateSQL();
      VDO_CheckSingleStatement(result);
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
  const TSqlDialect dialect =
      ADataBase != nullptr && ADataBase->VDODatabase != nullptr ? ADataBase->VDODatabase->Dialect() : TSqlDialect{};
  return VDO_RenderBoundSql(sql, bound.Values(), dialect);
}

bool TGClass_GQVOMQuery::NeedsDuplicateCheck(const TGClass_GQSingleQuery& AGQSingleQuery, std::string_view ASQL) {
  const auto* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  if (query == nullptr) return false;
  const TGClass_GQSingleQueries* singleQueries = query->SingleQueries();
  if (singleQueries != nullptr && singleQueries->Count() > 1) return true;
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_UserTemplate:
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

std::string TGClass_GQVOMQuery::GetResultVisName(TGClass_Database& ADataBase,
                                                 const TGClass_GQSingleQuery& AGQSingleQuery, TGClass_Table& ATable,
                                                 std::int32_t ARow, std::int32_t AKeyCount,
                                                 std::string_view AUnitSystem) {
  IVarnikRecord* record = ATable.GetRecord_Intf(ARow);
  const std::int32_t columns = ATable.GetFieldDefs_Intf()->GetFieldCount();
  std::string name;
  const std::string macro = AGQSingleQuery.VisualMacro();
  if (macro.empty()) {
    const TGClass_GQVisuals* visuals = AGQSingleQuery.Visuals();
    const std::int32_t visualCount = visuals != nullptr ? visuals->Count() : 0;
    const std::int32_t last =
        AGQSingleQuery.QueryType() == gqsqt_UserSQL ? columns - 1 : AKeyCount + visualCount - 1;
    for (std::int32_t column = AKeyCount; column <= last; ++column) {
      if (column >= columns) break;
      name += record->GetValue(column);
      const TGClass_GQVisual* visual = visuals != nullptr ? visuals->VisualAt(column - AKeyCount) : nullptr;
      if (visual != nullptr) name += visual->ExtendText();
    }
  } else {
    name = QueryRecordMacroTranslator().TranslateRecordData(ADataBase, macro, AUnitSystem, *record,
                                                           ATable.GetTableStructure(), kVisualMacroTransOpts);
  }
  if (name.empty() && AKeyCount - 1 < columns) name = record->GetValue(AKeyCount - 1);
  return name;
}

void TGClass_GQVOMQuery::ExecuteVOMSingleQuery(TGClass_Database& ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                               const TGClass_ProjectParams* ProjectParams,
                                               TGQ_ParamsSourceOptions ParamsSourceOptions,
                                               std::string_view AUnitSystem,
                                               TConvertValuesOptions ConvertValuesOptions) {
  AGQSingleQuery.Inserted = 0;
  auto* query = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  if (query == nullptr) return;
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
  if (ProjectParams != nullptr) query->QueryResult()->CheckAddProject(*ProjectParams);
  const bool sequenceFollower = IsSequenceFollower(*query, AGQSingleQuery);
  const TGQ_QueryResultType resultType = query->QueryResultType();
  const std::string projectID = ProjectParams != nullptr ? ProjectParams->PrjID() : std::string();

  TBoundSql bound;
  const std::string sql = GetExecuteSQL(&ADataBase, AGQSingleQuery, projectID, resultType, {qbusqlo_Execute}, bound);
  AGQSingleQuery.LastExecuteSQL = sql;
  bool duplicateCheck = NeedsDuplicateCheck(AGQSingleQuery, sql);

  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  try {
    ADataBase.VDODatabase->ReadTableContent(sql, bound.Params(), *table, {rtcoo_ExpandStructure});
  } catch (const std::exception&) {
    if (!AGQSingleQuery.IgnoreSQLError()) throw;
  }
  AGQSingleQuery.RecCnt = table->GetRecordCount();
  try {
    TStringList selectNames;
    const std::string names = BuildSelectList(&ADataBase, AGQSingleQuery, ProjectParams != nullptr, resultType,
                                              selectNames, {qbusqlo_Execute});
    TStringList tables;
    AGQSingleQuery.Tables()->GetTableNames(tables);
    DetectResultFieldDefs(&ADataBase, *table, tables, AGQSingleQuery.DetectTableStructureOptions(),
                          kDetectRenameLongNames | kDetectCopyParamViews, names, ".");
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
    duplicateCheck = true;
  }
  if (!AUnitSystem.empty() && table->GetTableStructure() != nullptr)
    table->GetTableStructure()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
  AddRows(ADataBase, AGQSingleQuery, *query, ProjectParams, *table, duplicateCheck, sequenceFollower, AUnitSystem);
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
  const std::int32_t keyCount = mesPoints || projectLevel ? 1 : 2;
  const std::int32_t columns = ATable.GetFieldDefs_Intf()->GetFieldCount();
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
      if (existing != nullptr) existing->KeepSequence = true;
      continue;
    }
    if (existing != nullptr) continue;
    ++AGQSingleQuery.Inserted;
    if (!projectLevel && projectsMet.insert(projectID).second) {
      auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
      project->SetPrjID(projectID);
      project->SetPrjDatabaseName(ADataBase.DatabaseName());
      result->CheckAddProject(*project);
    }
    const std::string visName = GetResultVisName(ADataBase, AGQSingleQuery, ATable, row, keyCount, AUnitSystem);
    TGClass_GQResultObject* added = mesPoints ? objects->AddMesPointObject(invID, visName)
                                              : objects->AddLocationObject(projectID, locationID, visName);
    AQuery.SetResultSingleQuery(*added, AGQSingleQuery);
  }
}

void TGClass_GQVOMQuery::ExecuteVOMQuery(TGClass_Database& ADataBase, TGClass_GQQuery& AGQQuery,
                                         const TGClass_ProjectParams* ProjectParams,
                                         TGQ_ParamsSourceOptions ParamsSourceOptions, std::string_view AUnitSystem,
                                         TConvertValuesOptions ConvertValuesOptions) {
  if (AGQQuery.Executed) return;
  TGClass_GQQueries* queries = AGQQuery.Queries();
  if (queries == nullptr) return;
  if (queries->ExecuteSequence()) {
    if (!CheckSequenceParams(&ADataBase, AGQQuery, ParamsSourceOptions)) return;
    AGQQuery.ClearResult();
    TGClass_GQSingleQueries* sequence = queries->SequenceQueries();
    for (std::int32_t i = 0; sequence != nullptr && i < sequence->Count(); ++i) {
      TGClass_GQSingleQuery* single = sequence->SingleQueryAt(i);
      ExecuteVOMSingleQuery(ADataBase, *single, ProjectParams, {tsqps_DisableDialog}, AUnitSystem,
                            ConvertValuesOptions);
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
  AGQQuery.Executed = true;
  AGQQuery.ReSortResultObjects();
  AGQQuery.GetNewParams = false;
}

void ExecuteObjectQuery(TGClass_Database& ADataBase, TG_Varnik& AQuery, const TG_Varnik* AProjectParams,
                        std::uint8_t AParamsSourceOptions, std::string_view AUnitSystem,
                        std::uint8_t AConvertValuesOptions) {
  auto* query = dynamic_cast<TGClass_GQQuery*>(&AQuery);
  if (query == nullptr) throw EVarnikError::CreateResFmt(kNoObjectQuery, {AQuery.VarnikClass().Name()});
  const auto* project = dynamic_cast<const TGClass_ProjectParams*>(AProjectParams);
  auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
  executor->ExecuteVOMQuery(ADataBase, *query, project,
                            TGQ_ParamsSourceOptions::FromBytes(&AParamsSourceOptions, 1), AUnitSystem,
                            TConvertValuesOptions::FromBytes(&AConvertValuesOptions, 1));
}

void ProvideVOMQueryClasses() { ProvideVarnikClass(1331, TGClass_GQVOMQuery::StaticVarnikClass()); }

}  // namespace varnik
