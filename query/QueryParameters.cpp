// The parameter side of the SQL builder: run-time values of parameter conditions from default,
// last, external and portal values, the host questions, typed placeholders of user SQL and the
// readable description of a single query's conditions.
#include <cmath>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/model/ClassSearch.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/ui/UIBridge.h"
#include "sql/CommandLog.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "query/GISQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryHelper.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

// Moves run-time values into the parameter conditions of a query and decides whether it may run.
// Default, last and external values all pass through AssignDefaultParamValue, while portal values
// are prepared first and stored in a second step; both ways leave a literal text and bound values
// in the condition. The condition objects are the shared state: whether one counts as open is read
// from them again at each step, so values have to be assigned before ParamsNeeded,
// CheckSequenceParams or CheckRequiredParams judge the query. User SQL has no such conditions and
// gets its values by text replacement instead.
constexpr std::string_view kParamMark = ":?";
constexpr std::string_view kSysDateMacro = "$%SYSDATE$";
constexpr std::string_view kLineBreak = "\r\n";

// The typed placeholders of user SQL, in the order they are tried.
struct TTypedPlaceholder {
  // Includes the percent sign; the parameter name follows without a separator, so a line named
  // Depth belongs to "%NUMERICDepth".
  std::string_view Prefix;
  TVarnikFieldType FieldType;
};
// A prefix is only searched together with the name, so "%DATE" standing before "%DATETIME" does
// not take a name such as Start: "%DATEStart" does not occur in "%DATETIMEStart".
constexpr TTypedPlaceholder kTypedPlaceholders[] = {
    {"%NUMERIC", varnft_Double}, {"%STRING", varnft_Text}, {"%DATE", varnft_Date}, {"%DATETIME", varnft_TimeStamp}};

// Without a database or connection a default-built dialect is used, so literals can still be
// formatted for display.
TSqlDialect DialectOf(const TGClass_Database* ADataBase) {
  return ADataBase != nullptr && ADataBase->VDODatabase ? ADataBase->VDODatabase->Dialect() : TSqlDialect{};
}

// The pointer is borrowed; the database object keeps ownership. Null when there is no database or
// no connection.
TVDODatabase* ConnectionOf(TGClass_Database* ADataBase) {
  return ADataBase != nullptr ? ADataBase->VDODatabase.get() : nullptr;
}

// Open: no final condition, one still holding ":?", or one set as SQL text without its value.
bool IsOpenParam(const TGClass_GQAnd& condition) {
  // The last test matters for a text such as "5" that was set without bound values: it looks
  // complete but has nothing to bind, so it still counts as open.
  return condition.IsParam() &&
         (condition.FinalCondition.empty() || condition.FinalCondition.find(kParamMark) != std::string::npos ||
          !condition.HasFinalValues());
}

// Visits group by group and, within a group, in stored order; AssignExternalParams relies on that
// order. The visitor gets a changeable condition even from a const query, and it cannot end the
// walk early.
template <class TVisit>
void ForEachCondition(const TGClass_GQSingleQuery& query, TVisit visit) {
  const TGClass_GQWhere* where = query.Where();
  if (where == nullptr) return;
  for (std::int32_t i = 0; i < where->OrCount(); ++i) {
    const TGClass_GQOr* group = where->OrAt(i);
    if (group == nullptr) continue;
    for (std::int32_t j = 0; j < group->AndCount(); ++j)
      if (TGClass_GQAnd* condition = group->AndAt(j)) visit(*condition);
  }
}

// Every "$%SYSDATE$" as today's day number, calculated; today when that fails; "DD.MM.YYYY".
std::string ResolveSysDate(std::string_view value) {
  const double now = LocalNowDateTime();
  // Whole days only, so the formula receives a plain integer: with 45000.75 as now, "$%SYSDATE$-7"
  // becomes "45000-7" and gives day 44993.
  const std::string today = std::to_string(static_cast<long long>(std::floor(now)));
  double date = 0;
  // The whole value is calculated, not just the macro. A text that is no formula, a result that is
  // not finite, or one below 1 falls back to today.
  if (!TryCalculateFormula(ReplaceAllIgnoreCase(value, kSysDateMacro, today), date) || !std::isfinite(date) || date < 1)
    date = now;
  return DateToDottedText(std::floor(date));
}

// The operator part of a parameter condition: its condition before the first ":?".
std::string OperatorBeforeMark(const TGClass_GQAnd& condition) {
  const std::string text = condition.Condition();
  // For ">= :?" this gives ">= " with its blank. Without a mark, find returns npos and the whole
  // condition is returned.
  return text.substr(0, text.find(kParamMark));
}

// The line's typed placeholder in sql: the first prefix whose prefix + name occurs.
std::string PlaceholderOf(std::string_view sql, std::string_view name, TVarnikFieldType& fieldType) {
  for (const TTypedPlaceholder& placeholder : kTypedPlaceholders) {
    const std::string text = std::string(placeholder.Prefix) + std::string(name);
    // The first argument is the text looked for. The returned placeholder has the spelling built
    // here, not that of the statement, and fieldType stays untouched when nothing matches.
    if (ContainsTextIgnoreCase(text, sql)) {
      fieldType = placeholder.FieldType;
      return text;
    }
  }
  return {};
}

}  // namespace

// ---- Values ----

TVarnikFieldType TGClass_GQQueryHelper::GetParamFieldType(TGClass_Database* ADataBase,
                                                          const TGClass_GQSingleQuery& AGQSingleQuery,
                                                          std::string_view AFieldName) {
  auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  bool fieldFunction = false;
  // A function around the field can yield another type than the column has, so the column's type
  // is not used then.
  if (FieldDefNeeded(ADataBase, AGQSingleQuery, AFieldName, *field, fieldFunction) && !fieldFunction)
    return field->FieldTypeType();
  return varnft_Text;
}

void TGClass_GQQueryHelper::AssignDefaultParamValue(TGClass_Database* ADataBase, TGClass_GQAnd& AGQAnd,
                                                    TVarnikFieldType VarnikFieldType, std::string_view UsedDefault) {
  std::string value(UsedDefault);
  // Only the offered default is resolved; a macro in a RuntimeParam that is already set is not
  // replaced.
  if (ContainsTextIgnoreCase(kSysDateMacro, value)) value = ResolveSysDate(value);
  // The value is checked before anything is assigned: a refused one leaves the condition as it was.
  const std::string runtime = AGQAnd.RuntimeParam.empty() ? value : AGQAnd.RuntimeParam;
  // A value already in RuntimeParam wins: with "5" there and "7" offered, "5" is used. With
  // neither, the condition stays as it is.
  if (runtime.empty()) return;
  const std::string fieldName = AGQAnd.FieldName();
  // The list form is chosen by the last operator, not by FinalOperator, ignoring case and outer
  // blanks.
  if (SameTextAscii(Trim(AGQAnd.LastOperator()), "IN")) {
    // Parsing may raise, so it comes before the first assignment. The list text is kept as the
    // literal, the items become the bound values, and true marks them as a list.
    std::vector<TVDOBoundValue> items = VDO_ParseInList(runtime, fieldName);
    AGQAnd.RuntimeParam = runtime;
    AGQAnd.SetFinalConditionValues(runtime, std::move(items), true);
    return;
  }
  // Literal and bound value come from the same text, one for display and one for execution. Both
  // calls can raise and therefore stand before RuntimeParam is changed.
  const std::string literal = VDO_FormatSQLParameter(DialectOf(ADataBase), runtime, VarnikFieldType, fieldName);
  TVDOBoundValue bound = VDO_BindValueFromText(runtime, VarnikFieldType, fieldName);
  AGQAnd.RuntimeParam = runtime;
  std::vector<TVDOBoundValue> values;
  values.push_back(std::move(bound));
  AGQAnd.SetFinalConditionValues(literal, std::move(values), false);
}

// Only prepares the value and touches no condition, so a value that raises here leaves the query
// unchanged.
TPortalParamValue TGClass_GQQueryHelper::PortalParamValue(const TSqlDialect& ADialect, std::string_view AFieldName,
                                                          TVarnikFieldType VarnikFieldType, std::string_view AValue) {
  TPortalParamValue value;
  // One call delivers two texts: the returned one becomes RuntimeParam, the other is written into
  // FinalText.
  value.RuntimeParam = VDO_FormatPortalParameter(ADialect, AValue, VarnikFieldType, value.FinalText, AFieldName);
  value.Bound = VDO_BindPortalValueFromText(AValue, VarnikFieldType, AFieldName);
  return value;
}

// Replaces an existing RuntimeParam, unlike AssignDefaultParamValue, which prefers it.
void TGClass_GQQueryHelper::AssignPortalParamValue(TGClass_GQAnd& AGQAnd, const TPortalParamValue& AValue) {
  AGQAnd.RuntimeParam = AValue.RuntimeParam;
  AGQAnd.SetFinalConditionValues(AValue.FinalText, {AValue.Bound}, false);
}

void TGClass_GQQueryHelper::AssignSourceParamValues(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                                    TGQ_ParamsSourceOptions ParamsSourceOptions) {
  ForEachCondition(AGQSingleQuery, [&](TGClass_GQAnd& condition) {
    if (!condition.IsParam()) return;
    std::string value;
    // The default wins when both source options are set; the last operator is then not taken over.
    if (ParamsSourceOptions.Contains(tsqps_DefaultValue)) {
      value = condition.DefaultValue();
    } else {
      value = condition.LastParamValue();
      // Set even when the last value is empty or the condition is already filled.
      condition.FinalOperator = condition.LastOperator();
    }
    // Filled conditions are skipped, so a repeated call does not replace their values.
    if (!value.empty() && IsOpenParam(condition))
      AssignDefaultParamValue(ADataBase, condition, GetParamFieldType(ADataBase, AGQSingleQuery, condition.FieldName()),
                              value);
  });
}

void TGClass_GQQueryHelper::AssignExternalParams(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                                 const TStringList& AQueryParams) {
  int index = 0;
  ForEachCondition(AGQSingleQuery, [&](TGClass_GQAnd& condition) {
    if (!IsOpenParam(condition)) return;
    // With too few lines the remaining conditions stay open; surplus lines are ignored.
    if (index < AQueryParams.Count())
      AssignDefaultParamValue(ADataBase, condition, GetParamFieldType(ADataBase, AGQSingleQuery, condition.FieldName()),
                              AQueryParams.ValueFromIndex(index));
    ++index;
  });
}

void TGClass_GQQueryHelper::BuildParamsInfo(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                            TGClass_QueryParameterInfos& AParamInfos) {
  // The list is rebuilt from scratch, so entries of an earlier call do not remain.
  AParamInfos.Clear();
  ForEachCondition(AGQSingleQuery, [&](const TGClass_GQAnd& condition) {
    if (!IsOpenParam(condition)) return;
    auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    // A condition whose field is unknown gets no entry, so the list can be shorter than the number
    // of open conditions.
    if (!FieldDefNeeded(ADataBase, AGQSingleQuery, condition.FieldName(), *field)) return;
    TGClass_QueryParameterInfo* info = AParamInfos.AddParameterInfo();
    info->SetDataType(field->Field_Type());
    info->SetName(condition.FieldName());
    info->SetDisplayName(field->Field_Long());
    info->SetDefaultValue(condition.DefaultValue());
    info->SetFilterOperator(OperatorBeforeMark(condition));
  });
}

// ---- Whether a query may run ----

bool TGClass_GQQueryHelper::ParamsNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery& AGQSingleQuery,
                                         TGQ_ParamsSourceOptions ParamsSourceOptions) {
  const TGClass_GQQuery* parent = AGQSingleQuery.GetParentClass<TGClass_GQQuery>();
  // User SQL has no parameter conditions to ask for, and without an owning query there is no
  // GetNewParams to read; both count as ready.
  if (AGQSingleQuery.QueryType() == gqsqt_UserSQL || parent == nullptr) return true;
  // Stored values go in before the check, so that only what they could not fill counts as missing.
  if (ParamsSourceOptions.Contains(tsqps_LastValue))
    AssignSourceParamValues(ADataBase, AGQSingleQuery, ParamsSourceOptions);
  const bool missing = AGQSingleQuery.Where() != nullptr && AGQSingleQuery.Where()->CheckFinalConditions();
  // GetNewParams forces the question even when nothing is missing or the dialog is disabled.
  // Otherwise tsqps_DisableDialog lets a query with missing values through, which
  // CheckRequiredParams can still stop.
  if ((!ParamsSourceOptions.Contains(tsqps_DisableDialog) && missing) || parent->GetNewParams)
    return TVarnikUIBridge::Ask(VarnikUIBridge().UIOnInputQueryParams, ConnectionOf(ADataBase),
                                static_cast<TG_Varnik*>(&AGQSingleQuery));
  return true;
}

bool TGClass_GQQueryHelper::CheckSequenceParams(TGClass_Database* ADataBase, TGClass_GQQuery& AGQQuery,
                                                TGQ_ParamsSourceOptions ParamsSourceOptions) {
  const auto askHost = [&] {
    return TVarnikUIBridge::Ask(VarnikUIBridge().UIOnQuerySequence, ConnectionOf(ADataBase),
                                static_cast<TG_Varnik*>(&AGQQuery));
  };
  if (AGQQuery.GetNewParams) {
    // Cleared before asking, so one request leads to one question whatever the answer.
    AGQQuery.GetNewParams = false;
    return askHost();
  }
  const TGClass_GQSingleQueries* sequence =
      AGQQuery.Queries() != nullptr ? AGQQuery.Queries()->SequenceQueries() : nullptr;
  // True when the walk stopped at a sequence query with a missing value.
  const auto walkStopsAtMissing = [&] {
    if (sequence == nullptr) return false;
    for (std::int32_t i = 0; i < sequence->Count(); ++i) {
      TGClass_GQSingleQuery* query = sequence->SingleQueryAt(i);
      if (query == nullptr || query->QueryType() == gqsqt_UserSQL) continue;
      // Values are filled query by query as the walk goes; those after the first query with a
      // missing value are not reached.
      if (ParamsSourceOptions.Contains(tsqps_LastValue))
        AssignSourceParamValues(ADataBase, *query, ParamsSourceOptions);
      if (query->Where() != nullptr && query->Where()->CheckFinalConditions()) return true;
    }
    return false;
  };
  if (ParamsSourceOptions.Contains(tsqps_DisableDialog)) {
    // Called for its filling alone; the answer does not matter because no question may be asked.
    walkStopsAtMissing();
    return true;
  }
  // An empty sequence is put to the host instead of counting as ready.
  if (sequence == nullptr || sequence->Count() == 0) return askHost();
  return walkStopsAtMissing() ? askHost() : true;
}

std::string TGClass_GQQueryHelper::OpenRequiredParamField(const TGClass_GQSingleQuery& AGQSingleQuery) {
  std::string field;
  // The walk goes on after a hit, so the test for an empty field keeps the first name found.
  ForEachCondition(AGQSingleQuery, [&](const TGClass_GQAnd& condition) {
    // A condition left out of the WHERE text needs no value; one that enters it needs the
    // value it was filled from, else "(F )" would run as a truth test on some engines.
    if (field.empty() && condition.UseInWhere() && IsOpenParam(condition)) field = condition.FieldName();
  });
  return field;
}

void TGClass_GQQueryHelper::CheckRequiredParams(const TGClass_GQSingleQuery& AGQSingleQuery) {
  const std::string field = OpenRequiredParamField(AGQSingleQuery);
  if (!field.empty()) throw EVarnikError::CreateResFmt(11162, {field});
}

// ---- User SQL ----

std::string TGClass_GQQueryHelper::AssignUserSQLQueryParams(TGClass_Database* /*ADataBase*/,
                                                            const TStringList& AQueryParams, std::string_view AUserSQL,
                                                            TBoundSql& ABound) {
  VDO_CheckSingleStatement(AUserSQL);
  struct TLinePlaceholder {
    std::string Upper;
    std::string Value;
    std::string Name;
    TVarnikFieldType FieldType = varnft_Text;
  };
  // Each line's placeholder, checked as its type before anything is bound.
  std::vector<TLinePlaceholder> placeholders;
  for (int i = 0; i < AQueryParams.Count(); ++i) {
    TLinePlaceholder line;
    line.Name = AQueryParams.Names(i);
    const std::string text = PlaceholderOf(AUserSQL, line.Name, line.FieldType);
    // A line whose placeholder does not occur in the statement is ignored and its value is not
    // checked.
    if (text.empty()) continue;
    line.Upper = UpperCaseAscii(text);
    line.Value = AQueryParams.ValueFromIndex(i);
    // The result is dropped on purpose: a value that does not fit its type raises here, before
    // ABound has received anything.
    VDO_BindPortalValueFromText(line.Value, line.FieldType, line.Name);
    placeholders.push_back(std::move(line));
  }
  // One pass in text order, so the markers are numbered as they stand and no inserted text is
  // searched again; at one position the longest placeholder wins ("Param10" over "Param1").
  const std::string upperSQL = UpperCaseAscii(AUserSQL);
  std::string result;
  std::size_t pos = 0;
  while (pos < AUserSQL.size()) {
    const TLinePlaceholder* match = nullptr;
    for (const TLinePlaceholder& line : placeholders)
      if (upperSQL.compare(pos, line.Upper.size(), line.Upper) == 0 &&
          (match == nullptr || line.Upper.size() > match->Upper.size()))
        match = &line;
    if (match == nullptr) {
      result += AUserSQL[pos++];
      continue;
    }
    // Each occurrence gets a marker and value of its own: "%NUMERICX" used twice adds two values
    // to ABound.
    result += ABound.AddValue(VDO_BindPortalValueFromText(match->Value, match->FieldType, match->Name));
    pos += match->Upper.size();
  }
  return result;
}

std::string TGClass_GQQueryHelper::AssignUserSQLQueryParams(TGClass_Database* ADataBase,
                                                            const TStringList& AQueryParams,
                                                            std::string_view AUserSQL) {
  TBoundSql bound;
  // The display text goes through the executed form first, so both apply the same checks and
  // replacements.
  const std::string sql = AssignUserSQLQueryParams(ADataBase, AQueryParams, AUserSQL, bound);
  return VDO_RenderBoundSql(sql, bound.Values(), DialectOf(ADataBase));
}

// ---- Description ----

std::string TGClass_GQQueryHelper::GetConditionDescription(TGClass_Database* ADataBase,
                                                           TGClass_GQSingleQuery& AGQSingleQuery) {
  const TGClass_GQWhere* where = AGQSingleQuery.Where();
  const bool andTree = AGQSingleQuery.AndTree();
  const std::string indent = "    ";
  std::string result;
  for (std::int32_t g = 0; where != nullptr && g < where->OrCount(); ++g) {
    const TGClass_GQOr* group = where->OrAt(g);
    if (group == nullptr) continue;
    if (g > 0) result += kLineBreak;
    // Text 2400 opens the first group. Later groups are joined by 2401 and their conditions by
    // 2402; an AND tree swaps these two.
    result += GetResourceText(g == 0 ? 2400 : (andTree ? 2402 : 2401));
    result += std::string(kLineBreak) + std::string(kLineBreak);
    for (std::int32_t i = 0; i < group->AndCount(); ++i) {
      TGClass_GQAnd* condition = group->AndAt(i);
      if (condition == nullptr) continue;
      auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
      std::string label = condition->FieldName();
      TVarnikFieldType fieldType = varnft_Text;
      if (FieldDefNeeded(ADataBase, AGQSingleQuery, condition->FieldName(), *field)) {
        label = field->Field_Long();
        fieldType = field->FieldTypeType();
      } else if (ContainsTextIgnoreCase(".PRJ_ID", label)) {
        label = GetResourceText(2126);
      }
      if (condition->IsParam()) {
        // This stores the default in the condition, so describing a query can change it. A
        // RuntimeParam already set is kept and shown; an empty default leaves "---".
        AssignDefaultParamValue(ADataBase, *condition, fieldType, condition->DefaultValue());
        const std::string op =
            condition->FinalOperator.empty() ? OperatorBeforeMark(*condition) : condition->FinalOperator;
        result +=
            indent + label + "   " + op + "   " + (condition->RuntimeParam.empty() ? "---" : condition->RuntimeParam);
      } else {
        result += indent + label + "  " + condition->Condition();
      }
      result += kLineBreak;
      // The joining word stands between conditions, so none follows the last one.
      if (i < group->AndCount() - 1)
        result += indent + GetResourceText(andTree ? 2401 : 2402) + std::string(kLineBreak);
    }
  }
  return result.empty() ? "----" : result;
}

}  // namespace varnik
