// Map queries: the statement of a user-template single query with its destination fields,
// read into the caller's table; and the open-parameter list of a single query.
#include "query/GISQuery.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/Table.h"
#include "query/ObjectQuery.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// The numbers repeat the property idents 1 to 5 of the enum in the class, and the names are those
// its accessors use; a property added there needs its entry here under the same number.
void RegisterGISQueryAttributes() {
  RegisterVarnikAttributes(TGClass_QueryParameterInfo::StaticVarnikClass(),
                           {{1, "DataType", "TG_PropertyString"}, {2, "Name", "TG_PropertyString"},
                            {3, "DisplayName", "TG_PropertyString"}, {4, "DefaultValue", "TG_PropertyString"},
                            {5, "FilterOperator", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_QueryParameterInfos::StaticVarnikClass(),
                           {{0, "Items", "TGClass_QueryParameterInfo"}});
}

}  // namespace

// ---- Open parameters ----

VARNIK_CLASS_DEFINE(TGClass_QueryParameterInfo, TG_Varnik, "TGClass_QueryParameterInfo")

void TGClass_QueryParameterInfo::InitProperties() {
  // Runs over the consecutive idents 1 to 5, so a new string property is covered only if its ident
  // lies between these two ends.
  for (std::int32_t ident = DataTypeIdent; ident <= FilterOperatorIdent; ++ident)
    InitProperty<TG_PropertyString>(ident);
}

VARNIK_CLASS_DEFINE(TGClass_QueryParameterInfos, TG_Varnik, "TGClass_QueryParameterInfos")

void TGClass_QueryParameterInfos::InitProperties() {
  LoadClassCollection(TGClass_QueryParameterInfo::StaticVarnikClass());
}

void TGClass_QueryParameterInfos::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  options.CollectionClass = &TGClass_QueryParameterInfo::StaticVarnikClass();
  options.MinItemCount = 0;
}

TGClass_QueryParameterInfo* TGClass_QueryParameterInfos::ParameterInfo(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  TG_Object* item = At(index);
  // An empty slot or an item of another class gives null, just as an index out of range does, so
  // callers need only one test.
  return item != nullptr ? dynamic_cast<TGClass_QueryParameterInfo*>(item->AsVarnik()) : nullptr;
}

TGClass_QueryParameterInfo* TGClass_QueryParameterInfos::AddParameterInfo() {
  // The cast is unchecked and relies on the new item being of exactly the class passed here.
  return static_cast<TGClass_QueryParameterInfo*>(
      AddClassToCollection(TGClass_QueryParameterInfo::StaticVarnikClass()));
}

// ---- Map queries ----

VARNIK_CLASS_DEFINE(TGClass_GQGISQuery, TGClass_GQQueryHelper, "TGClass_GQGISQuery")

std::string TGClass_GQGISQuery::SelectNamesForStructure(const TStringList& ASelectNames) {
  // For example, "T.X AS A" has " AS " at position 3, so the first 7 characters go and "A" stays;
  // together with a plain "T.Y" the result is "A,T.Y".
  std::string names;
  for (std::int32_t i = 0; i < ASelectNames.Count(); ++i) {
    std::string name = ASelectNames[i];
    // ASCII upper-casing keeps byte positions, so the cut applies to the name as written.
    if (const std::size_t as = UpperCaseAscii(name).find(" AS "); as != std::string::npos) name.erase(0, as + 4);
    if (i > 0) names += ",";
    names += name;
  }
  return names;
}

void TGClass_GQGISQuery::BuildStatementParts(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                             bool IsDBQuery, TSQLGisParams& AParts, TStringList& ASelectNames) {
  // This test comes before the query type is looked at, so even a join without a parent query
  // returns with empty parts instead of raising.
  if (AGQSingleQuery.GetParentClass<TGClass_GQQuery>() == nullptr) return;
  switch (AGQSingleQuery.QueryType()) {
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin:
      throw EVarnikError::CreateRes(IsDBQuery ? kMsgJoinAtDatabaseLevel : kMsgJoinAtProjectLevel);
    case gqsqt_UserSQL:
      return;
    case gqsqt_UserTemplate:
      break;
  }
  // Refused parameters end the build quietly with empty parts, whereas a required parameter still
  // open afterwards raises in the check below.
  if (!ParamsNeeded(ADataBase, AGQSingleQuery, TGQ_ParamsSourceOptions{tsqps_DefaultValue, tsqps_DisableDialog}))
    return;
  // An open required parameter would go out as "(F )", a truth test on SQLite and MySQL.
  CheckRequiredParams(AGQSingleQuery);
  // Needed only for the call: the caller binds the WhereValues of AParts, and these values are
  // dropped on return.
  TBoundSql statementValues;
  GetUserTemplateSQL(ADataBase, AGQSingleQuery, IsDBQuery ? gqqnl_database : gqqnl_project,
                     TGQ_QueryBuildSQLOptions{qbusqlo_GIS, qbusqlo_Execute, qbusqlo_NoDistinct}, &AParts,
                     &ASelectNames, statementValues);
}

bool TGClass_GQGISQuery::GetGISResultTable(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                           std::string_view /*ProjectID*/, TGClass_Table& ATable, bool IsDBQuery) {
  TSQLGisParams parts;
  TStringList selectNames;
  BuildStatementParts(ADataBase, AGQSingleQuery, IsDBQuery, parts, selectNames);

  std::string statement = "SELECT " + parts.Select + " FROM " + parts.From;
  // The columns are detected while the statement has no WHERE yet, so no marker is waiting for a
  // value. ATable has its columns before the event is asked and keeps them when the rows are
  // vetoed.
  DetectResultTableStructure(ADataBase, AGQSingleQuery, statement, ATable, kDetectRenameLongNames,
                             SelectNamesForStructure(selectNames), ".");
  // Without a condition the keyword must stay away too, or the statement would end in a bare
  // WHERE.
  if (!parts.Where.empty()) statement += " WHERE " + parts.Where;

  // Statement and values are recorded together before the event and the read, so they match each
  // other even after a veto or a failed read. If the detection above raises, both still describe
  // the call before.
  AGQSingleQuery.LastExecuteSQL = statement;
  FLastExecuteValues = parts.WhereValues;
  // Starts as true so that rows are read when no handler is set or the handler leaves the flag
  // alone.
  bool doExecute = true;
  if (FOnBeforeExecuteSQL) FOnBeforeExecuteSQL(statement, doExecute);
  // The values must come from the same parts as the WHERE text, since its markers refer to them.
  if (doExecute) ADataBase->VDODatabase->ReadTableContent(statement, parts.WhereValues.Params(), ATable, {});
  // Also reached after a veto, so true does not tell that rows were read.
  return true;
}

void ProvideGISQueryClasses() {
  ProvideVarnikClass(kGQGISQueryClassID, TGClass_GQGISQuery::StaticVarnikClass());
  ProvideVarnikClass(kQueryParameterInfoClassID, TGClass_QueryParameterInfo::StaticVarnikClass());
  ProvideVarnikClass(kQueryParameterInfosClassID, TGClass_QueryParameterInfos::StaticVarnikClass());
  RegisterGISQueryAttributes();
}

}  // namespace varnik
