// The conversion of the older stored queries: partial queries into single queries, a group's
// projects and members into the result, measurement selections into pre-selections.
#include "query/LegacyObjectQuery.h"

#include <optional>
#include <string_view>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/LegacyStream.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/SqlFragments.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selectors.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

// ---- Filter lines ----

struct TOperatorEnd {
  std::string_view Text;
  // Characters that belong to the operator: "IS NULL" keeps "IS " and "IS NOT NULL" "IS NOT ",
  // so that the value reads NULL.
  std::size_t Length;
};

// The operator's end is taken from the last of these found, its start from the last of
// kOperatorStarts found: the two orders differ in the signs so that "<=", ">=" and "<>" are
// taken whole.
constexpr TOperatorEnd kOperatorEnds[] = {{"<", 1},      {">", 1},       {"=", 1},          {" LIKE ", 6},
                                          {" HAS ", 5},  {"IS NULL", 3}, {"IS NOT NULL", 7}};
constexpr std::string_view kOperatorStarts[] = {"=", ">", "<", " LIKE ", " HAS ", "IS NULL", "IS NOT NULL"};
constexpr std::string_view kLikeOperator = " LIKE ";
constexpr std::string_view kHasOperator = " HAS ";

struct TConditionParts {
  std::string Field;
  std::string Operator;
  std::string Value;
};

// Field, operator and value of one condition line; none without an operator. The operators are
// ASCII, so every position found lies between whole characters of the UTF-8 text and a line of
// any length is cut right (the older one-byte positions split lines over 255 characters wrongly).
std::optional<TConditionParts> CutCondition(std::string_view ALine) {
  std::size_t start = std::string_view::npos;
  std::size_t end = std::string_view::npos;
  for (const TOperatorEnd& op : kOperatorEnds)
    if (const std::size_t found = ALine.find(op.Text); found != std::string_view::npos) end = found + op.Length;
  for (const std::string_view op : kOperatorStarts)
    if (const std::size_t found = ALine.find(op); found != std::string_view::npos) start = found;
  if (start == std::string_view::npos) return std::nullopt;
  if (end < start) end = start;

  std::size_t fieldStart = ALine.find_first_not_of(" (");
  if (fieldStart == std::string_view::npos || fieldStart > start) fieldStart = start;
  TConditionParts parts{Trim(ALine.substr(fieldStart, start - fieldStart)),
                        std::string(ALine.substr(start, end - start)), Trim(ALine.substr(end))};
  const std::size_t valueEnd = parts.Value.find_last_not_of(") ");
  parts.Value.resize(valueEnd == std::string::npos ? 0 : valueEnd + 1);
  return parts;
}

const TGClass_FieldDef* FindConditionField(std::string_view AField, const TGClass_MeasurementDataType& ADataType) {
  if (const TGClass_FieldDef* parameter = ADataType.MESPARAM_DATTYPE_FindFieldDef(AField)) return parameter;
  const TGClass_TableStructure* dataTable = GetSystemStructure("DATTABS");
  const TGClass_FieldDefs* defs = dataTable != nullptr ? dataTable->GetFieldDefs() : nullptr;
  return defs != nullptr ? defs->FindFieldDef(AField) : nullptr;
}

// "DD.MM.YYYY" as the literal of its year, month and day.
std::string DateValueLiteral(std::string_view AValue) {
  return SqlTextLiteral(CharSubstr(AValue, 6, 4) + CharSubstr(AValue, 3, 2) + CharSubstr(AValue, 0, 2));
}

std::string LikeValueLiteral(std::string_view AValue) {
  std::string pattern(AValue);
  for (char& ch : pattern) {
    if (ch == '*') ch = '%';
    else if (ch == '?') ch = '_';
  }
  return SqlTextLiteral(pattern);
}

// One literal, or for a list "A,B" the literals in parentheses; the parts stay as written.
std::string HasValueLiteral(std::string_view AValue) {
  if (AValue.find(',') == std::string_view::npos) return SqlTextLiteral(AValue);
  std::string list = "(";
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = AValue.find(',', from);
    list += SqlTextLiteral(AValue.substr(from, comma == std::string_view::npos ? comma : comma - from));
    if (comma == std::string_view::npos) break;
    list += ',';
    from = comma + 1;
  }
  return list + ")";
}

std::string ConditionValue(const TConditionParts& AParts, const TGClass_FieldDef& AField) {
  // "IS NULL" and "IS NOT NULL" compare with no value: NULL stays the word, not a text.
  if (AParts.Operator.starts_with("IS")) return AParts.Value;
  if (AField.IsDateField()) return DateValueLiteral(AParts.Value);
  if (!AField.IsCharField()) return AParts.Value;
  if (AParts.Operator == kLikeOperator) return LikeValueLiteral(AParts.Value);
  if (AParts.Operator == kHasOperator) return HasValueLiteral(AParts.Value);
  return SqlTextLiteral(AParts.Value);
}

// The condition in the expression syntax; none for a field the data type does not know.
std::optional<std::string> ConvertCondition(std::string_view ALine, const TGClass_MeasurementDataType& ADataType) {
  const std::optional<TConditionParts> parts = CutCondition(ALine);
  if (!parts) return std::nullopt;
  const TGClass_FieldDef* field = FindConditionField(parts->Field, ADataType);
  if (field == nullptr) return std::nullopt;
  return "$" + parts->Field + "$" + parts->Operator + ConditionValue(*parts, *field);
}

// ---- Query ----

std::optional<TGQ_QueryType> QueryTypeOf(TLegacyObjectQueryArt AArt) {
  switch (AArt) {
    case lgqa_AllLocs: return gqgqt_AllObjects;
    case lgqa_LocTypes: return gqgqt_LocTypes;
    case lgqa_User: return gqgqt_User;
    case lgqa_InvTypes: return gqgqt_InvTypes;
    case lgqa_SysConfig: return gqgqt_UserSys;
    case lgqa_ExtObj: return gqgqt_ExtObj;
  }
  return std::nullopt;
}

TGQ_VisualSort VisualSortOf(std::uint8_t ASortOrder) {
  switch (ASortOrder) {
    case 1: return gqvs_DescSort;
    case 2: return gqvs_NoSort;
    default: return gqvs_AscSort;
  }
}

// The trimmed, non-empty parts of a table list written "A - B".
std::vector<std::string> TableListParts(std::string_view AQType) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t dash = AQType.find('-', from);
    std::string part = Trim(AQType.substr(from, dash == std::string_view::npos ? dash : dash - from));
    if (!part.empty()) parts.push_back(std::move(part));
    if (dash == std::string_view::npos) return parts;
    from = dash + 1;
  }
}

void AppendLegacySubQuery(const TLegacySubQuery& ALegacy, bool AShowValues, TGClass_GQSingleQueries& AQueries) {
  TGClass_GQSingleQuery& query = *AQueries.AddSingleQuery();
  query.SetQueryName(ALegacy.QName);
  query.SetPreviewTableValues(AShowValues);
  const std::vector<std::string> tables = TableListParts(ALegacy.QType);
  if (!tables.empty()) {
    const bool userJoin = tables.front() == "$U";
    query.SetQueryType(userJoin ? gqsqt_UserJoin : gqsqt_DefaultJoin);
    for (std::size_t i = userJoin ? 1 : 0; i < tables.size(); ++i) query.Tables()->AddTable(tables[i]);
  }
  if (ALegacy.UseAlternateSQL) {
    query.SetQueryType(gqsqt_UserSQL);
    query.UserSQL()->SetSQL(ALegacy.AlternateSQL);
  }
  for (const std::vector<TLegacyAndClause>& orClause : ALegacy.Where) {
    TGClass_GQOr& group = *query.Where()->AddOr();
    for (const TLegacyAndClause& andClause : orClause) group.AddAnd(andClause.TabField, andClause.Clausel, true);
  }
  for (const TLegacyVisualField& visual : ALegacy.VisFields)
    query.Visuals()->AddVisual(visual.VisField, visual.ExtText, VisualSortOf(visual.SortOrder));
}

// A group's projects (each ID once) and its locations and measuring points.
void AddLegacyGroupMembers(const TLegacyObjectQuery& ALegacy, TGClass_GQResult& AResult) {
  TGClass_ProjectList& projects = *AResult.Projects();
  for (const TLegacyProjectEntry& entry : ALegacy.QueryPrjList) {
    if (projects.FindProjectParams(entry.PrjId) != nullptr) continue;
    const auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    AssignLegacyProjectParams(entry, *params);
    projects.CheckAddProjectParams(params.get());
  }
  TGClass_GQResultObjects& objects = *AResult.Objects();
  for (const TLegacyQueryObject& member : ALegacy.QueryObjList) {
    if (member.Kind == TLegacyQueryObject::Location)
      objects.AddLocationObject(member.PrjID, member.LocID, member.Name);
    else if (member.Kind == TLegacyQueryObject::MesPoint)
      objects.AddMesPointObject(member.INVID, member.Name);
  }
}

}  // namespace

std::string ConvertLegacyFilterExpression(const TLegacySelector& ALegacy,
                                          const TGClass_MeasurementDataType* ADataType) {
  if (ADataType == nullptr) return {};
  const bool enclose = ALegacy.Filter.size() > 1;
  std::string expression;
  bool anyKept = false;
  const std::string* connector = nullptr;
  for (std::size_t i = 0; i < ALegacy.Filter.size(); ++i) {
    if (i % 2 == 1) {
      connector = &ALegacy.Filter[i];
      continue;
    }
    const std::optional<std::string> condition = ConvertCondition(ALegacy.Filter[i], *ADataType);
    if (!condition) continue;
    // The connector just before a kept condition joins it to the one kept before: a dropped
    // condition so takes the connector before it, or the one after it when it came first.
    if (anyKept && connector != nullptr) expression += *connector;
    expression += enclose ? "(" + *condition + ")" : *condition;
    anyKept = true;
  }
  return expression;
}

void ConvertLegacyDatSelection(const TLegacyDatSelection& ALegacy, TGClass_PreSelection& APreSelection) {
  APreSelection.SetSelectionName(ALegacy.IV_Name);
  TGClass_Selectors& selectors = *APreSelection.GetSelectors();
  selectors.FreeAll();
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  auto addSelector = [&](const TLegacySelector& legacy, std::string_view selectionObject) {
    const TGClass_MeasurementDataType* dataType =
        description != nullptr ? description->DATATYPE_ROOT_FindDataType(legacy.IV_Desc) : nullptr;
    TGClass_Selector& selector =
        *selectors.AddSelector(ConvertLegacyFilterExpression(legacy, dataType), selectionObject);
    selector.SetSelectorName(legacy.IV_Name);
  };
  // A selection for all data types kept one selector, for whichever data type it meets.
  if (ALegacy.ForAllDatTypes) {
    if (!ALegacy.Selectors.empty() && !ALegacy.Selectors.front().FilterString.empty())
      addSelector(ALegacy.Selectors.front(), {});
    return;
  }
  for (const TLegacySelector& legacy : ALegacy.Selectors)
    if (!legacy.FilterString.empty()) addSelector(legacy, legacy.IV_Desc);
}

void ConvertLegacySelections(const std::vector<TLegacyDatSelection>& ALegacy, TGClass_PreSelections& APreSelections) {
  for (const TLegacyDatSelection& selection : ALegacy)
    ConvertLegacyDatSelection(selection, *APreSelections.AddPreSelection());
}

void AssignLegacyProjectParams(const TLegacyProjectEntry& ALegacy, TGClass_ProjectParams& AProjectParams) {
  AProjectParams.ClearProperties();
  AProjectParams.SetPrjID(ALegacy.PrjId);
  AProjectParams.SetPrjName(ALegacy.PrjName);
  AProjectParams.SetPrjAlias(ALegacy.PrjAlias);
  AProjectParams.SetPrjOptions(static_cast<std::uint32_t>(ALegacy.PrjOpt));
  AProjectParams.SetPrjAuthor(ALegacy.PrjAutor);
  AProjectParams.SetPrjCreateDate(ALegacy.PrjDate);
  AProjectParams.SetPrjDatabaseName(ALegacy.DBIdent);
  for (const std::string& line : ALegacy.ExtPrjInfo) AProjectParams.EnhancedProjectParams()->AddString(line);
}

void TGClass_GQQuery::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyObjectQuery*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyObjectQuery(older->LegacyObjectQuery(), *this);
}

void ConvertLegacyObjectQuery(const TLegacyObjectQuery& ALegacy, TGClass_GQQuery& AQuery) {
  AQuery.SetQueryName(ALegacy.LocQueryName);
  if (const std::optional<TGQ_QueryType> type = QueryTypeOf(ALegacy.ObjQueryArt)) AQuery.SetQueryType(*type);
  const bool group = ALegacy.ObjQueryType == lgqt_Group;
  AQuery.SetQueryExecuteType(group ? gqqet_group : gqqet_sqlselect);
  AQuery.SetQueryResultType(ALegacy.ObjQuerySubType == lgqst_MES ? gqqrt_mes : gqqrt_loc);
  for (const TLegacySubQuery& subQuery : ALegacy.TeilAbfragen)
    AppendLegacySubQuery(subQuery, ALegacy.ShowValues, *AQuery.SingleQueries());
  if (ALegacy.TeilQuerySortO <= gqsqs_DescSort)
    AQuery.Queries()->SetSortType(static_cast<TGQ_SingleQueriesSort>(ALegacy.TeilQuerySortO));
  if (group) AddLegacyGroupMembers(ALegacy, *AQuery.QueryResult());
  if (auto* preSelections = dynamic_cast<TGClass_PreSelections*>(AQuery.QuerySelections()))
    ConvertLegacySelections(ALegacy.Selections, *preSelections);
}

}  // namespace varnik
