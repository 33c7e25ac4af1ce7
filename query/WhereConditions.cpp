// The where clause: conditions, their run-time values and the WHERE text built from them.
#include "query/WhereConditions.h"

#include <array>

#include "core/model/ClassSearch.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Only the text before the first mark is used when a value is filled in. With "LIKE :?" the part
// kept is "LIKE".
constexpr std::string_view kParamMark = ":?";
// A condition holding this word is left out of the text built for execution, alone or with its
// whole group; see BuildWhereClause.
constexpr std::string_view kExtendedSyntaxMark = "INTREE";

// The operators a run-time choice may put before a value.
constexpr std::array<std::string_view, 10> kFinalOperators = {"=", "<>", "!=", "<", ">", "<=", ">=", "LIKE",
                                                              "NOT LIKE", "IN"};

// An optional sign, digits and at most one ".": what may stand in SQL as the centre of a range.
bool IsPlainDecimal(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  // A sign or a point alone is not a number, so at least one digit must be seen. ".5" and "5."
  // pass, while "+", "." and the empty text fail.
  bool digits = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      // A second point falls through to the refusal below, so "1.2.3" is no number; neither is
      // "1e5".
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Turns a decimal comma into the point SQL expects: "12,5" becomes "12.5". "1,234,5" becomes
// "1.234.5", which IsPlainDecimal then refuses because of its second point.
std::string ReplaceCommas(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c == ',') c = '.';
  return result;
}

}  // namespace

// ---- TGClass_GQAnd ----

VARNIK_CLASS_DEFINE(TGClass_GQAnd, TG_Varnik, "TGClass_GQAnd")

void TGClass_GQAnd::InitProperties() {
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyString>(ConditionIdent);
  InitProperty<TG_PropertyString>(DefaultValueIdent);
  // A condition is required by default. The flag is written only when InitProperty answers true;
  // otherwise it stays as it is.
  if (InitProperty<TG_PropertyByte>(ParamRequiredIdent)) SetParamRequired(true);
  InitProperty<TG_PropertyString>(LastParamValueIdent);
  InitProperty<TG_PropertyString>(LastOperatorIdent);
  InitProperty<TG_PropertyByte>(AddDistanceValueIdent);
  InitProperty<TG_PropertyReal>(DistanceValueIdent);
}

void TGClass_GQAnd::AfterInitProperties() {}

// Carries over the members that are not stored as properties; a source of another class is
// ignored. All six belong together: a FinalCondition copied without its values and flags would be
// refused by the bound GetConditionText.
void TGClass_GQAnd::AssignRuntime(const TG_Varnik& source) {
  if (const auto* other = dynamic_cast<const TGClass_GQAnd*>(&source)) {
    RuntimeParam = other->RuntimeParam;
    FinalCondition = other->FinalCondition;
    FinalOperator = other->FinalOperator;
    FFinalValues = other->FFinalValues;
    FFinalValuesSet = other->FFinalValuesSet;
    FFinalValuesInList = other->FFinalValuesInList;
  }
}

std::string TGClass_GQAnd::GetUserClassName() const {
  // An incomplete condition shows its field name and a note in brackets, with no joining word even
  // when it is not the first.
  if (!IsDefined()) return FieldName() + " (" + GetResourceText(3469) + ")";
  std::string name;
  const auto* parent = dynamic_cast<const TGClass_GQAnds*>(ParentVarnik);
  // The first condition gets no joining word; the test also rules out a negative index. The two
  // words are chosen the other way round in TGClass_GQOr::GetUserClassName, because conditions and
  // groups always use opposite joins.
  if (parent != nullptr && parent->IndexOf(this) > 0) {
    const auto* where = GetParentClass<TGClass_GQWhere>();
    name = GetResourceText(where != nullptr && where->AndTree() ? 2401 : 2402) + " ";
  }
  return name + FieldName() + " " + Condition();
}

// The ID is the display text, so it depends on the position as well: the same comparison has a
// joining word in front everywhere but in first place.
bool TGClass_GQAnd::CollectionCompareItemID(std::string& id) const {
  id = GetUserClassName();
  return true;
}

bool TGClass_GQAnd::IsDefined() const { return !FieldName().empty() && !Condition().empty(); }

bool TGClass_GQAnd::IsParam() const { return IsDefined() && Condition().find(kParamMark) != std::string::npos; }

bool TGClass_GQAnd::UseExtendedSyntax() const {
  return IsDefined() && ContainsTextIgnoreCase(kExtendedSyntaxMark, Condition());
}

// An optional parameter drops out of the WHERE text while RuntimeParam is empty. RuntimeParam
// decides here, not FinalCondition, so filling only the final condition does not bring an optional
// parameter in.
bool TGClass_GQAnd::UseInWhere() const {
  return IsDefined() && (!IsParam() || ParamRequired() || !RuntimeParam.empty());
}

void TGClass_GQAnd::SetFinalConditionParam(std::string_view S) {
  // Values from an earlier call no longer match the text written below, so they are dropped first.
  // SetFinalConditionValues puts its own back afterwards.
  FFinalValues.clear();
  FFinalValuesSet = false;
  FFinalValuesInList = false;
  // A chosen operator replaces the stored one: "<>" with S "5" gives "<>5", whatever the condition
  // says.
  if (!FinalOperator.empty()) {
    FinalCondition = FinalOperator + std::string(S);
    return;
  }
  const std::string condition = Condition();
  // "LIKE :?" with S "'A%'" gives "LIKE'A%'". Without a chosen operator and without a mark,
  // FinalCondition keeps its old text.
  const std::size_t mark = condition.find(kParamMark);
  if (mark != std::string::npos) FinalCondition = TrimRight(condition.substr(0, mark)) + std::string(S);
}

void TGClass_GQAnd::SetFinalConditionValues(std::string_view S, std::vector<TVDOBoundValue> AValues,
                                           bool AInList) {
  // This has to run first, because it clears the values and both flags that are set below.
  SetFinalConditionParam(S);
  FFinalValues = std::move(AValues);
  FFinalValuesSet = true;
  FFinalValuesInList = AInList;
}

// Choose the operator before the value: SetFinalConditionParam copies it into FinalCondition, and
// nothing here rebuilds a text already filled.
void TGClass_GQAnd::SetFinalOperatorParam(std::string_view S) {
  const std::string op = Trim(S);
  bool known = false;
  for (std::string_view allowed : kFinalOperators) known = known || SameTextAscii(op, allowed);
  // The check comes before both assignments, so a refused operator leaves the previous choice in
  // force.
  if (!known) throw EVarnikError::CreateResFmt(kMsgOperatorRefused, {op, FieldName()});
  FinalOperator = std::string(S);
  SetLastOperator(S);
}

void TGClass_GQAnd::GetCodeList(TStringList& AList) const {
  const std::string condition = Condition();
  // The text between the last two apostrophes (with one apostrophe, the text before it).
  const auto lastQuoted = [](std::string_view text) {
    const std::size_t last = text.rfind('\'');
    if (last == std::string_view::npos) return std::string();
    // An apostrophe at position 0 has nothing before it. Without the test, last - 1 would wrap
    // round to the largest value and the search would find the same apostrophe again.
    const std::size_t before = last == 0 ? std::string_view::npos : text.rfind('\'', last - 1);
    if (before == std::string_view::npos) return std::string(text.substr(0, last));
    return std::string(text.substr(before + 1, last - before - 1));
  };
  // Without a bracket, as in "= 'A'", the last quoted text of the whole condition is the only
  // code.
  const std::string bracket = GetLastBracketContent(condition, U'(', U')');
  if (bracket.empty()) {
    const std::string code = lastQuoted(condition);
    if (!code.empty()) AList.Add(code);
    return;
  }
  // Exactly two apostrophes mean one quoted code, taken whole so that a comma inside it does not
  // split it: ('A,B') gives A,B.
  if (CountCharInText(bracket, U'\'') == 2) {
    AList.Add(lastQuoted(bracket));
    return;
  }
  // Splits at the commas and unquotes each part: 'A', 'B' gives A and B. After the last part,
  // start becomes size + 1 and ends the loop; empty parts are skipped.
  std::size_t start = 0;
  while (start <= bracket.size()) {
    std::size_t comma = bracket.find(',', start);
    if (comma == std::string::npos) comma = bracket.size();
    const std::string part = Trim(std::string_view(bracket).substr(start, comma - start));
    if (!part.empty()) AList.Add(lastQuoted(part));
    start = comma + 1;
  }
}

// Writes the literal form. A distance condition is built from RuntimeParam, not from
// FinalCondition: with "12,5" and a distance of 0.5, field F gives "((F >= 12.5-0.5) AND (F <=
// 12.5+0.5))".
std::string TGClass_GQAnd::GetConditionText(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars) const {
  const std::string field = AFieldNamesInDollars ? "$" + FieldName() + "$" : FieldName();
  if (IsParam() && AddDistanceValue()) {
    const std::string value = ReplaceCommas(RuntimeParam);
    // The value goes into the SQL text without quotes or a marker, so anything but a plain number
    // is refused here. An empty RuntimeParam is refused too.
    if (!IsPlainDecimal(value))
      throw EVarnikError::CreateResFmt(kMsgDistanceValueNoNumber, {RuntimeParam, FieldName()});
    const std::string distance = FloatToStrPoint12(DistanceValue());
    return "((" + field + " >= " + value + "-" + distance + ") AND (" + field + " <= " + value + "+" + distance + "))";
  }
  // A preview shows the stored condition with its ":?". Otherwise FinalCondition is used, which
  // for a condition without a parameter is filled by CheckFinalConditions, so that must have run
  // before.
  return "(" + field + " " + (AOptions.Contains(qbusqlo_Preview) ? Condition() : FinalCondition) + ")";
}

std::string TGClass_GQAnd::GetConditionText(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars,
                                           TBoundSql& ABound) const {
  // These two cases add nothing to ABound: a preview has no run-time value, and the distance range
  // contains only numbers checked by the literal form.
  if (AOptions.Contains(qbusqlo_Preview) || (IsParam() && AddDistanceValue()))
    return GetConditionText(AOptions, AFieldNamesInDollars);
  const std::string field = AFieldNamesInDollars ? "$" + FieldName() + "$" : FieldName();
  // A stored condition is the author's SQL and goes as it is, whatever FinalCondition holds.
  if (!IsParam()) return "(" + field + " " + Condition() + ")";
  // Only the value the condition was filled from may enter: a final condition set as SQL text,
  // or none, would run as "(F )", a truth test that silently filters rows on some engines.
  if (!FFinalValuesSet || FinalCondition.empty() || FinalCondition.find(kParamMark) != std::string::npos)
    throw EVarnikError::CreateResFmt(11162, {FieldName()});
  // The part before the value is worked out again, by the rule of SetFinalConditionParam, because
  // FinalCondition already has the literal value attached. The mark is certain to be found, since
  // only parameter conditions get this far.
  std::string prefix = FinalOperator;
  if (prefix.empty()) {
    const std::string condition = Condition();
    prefix = TrimRight(condition.substr(0, condition.find(kParamMark)));
  }
  std::string value;
  // Each list item gets its own marker, in list order: two items after two earlier values give "(
  // :P3, :P4)". The blank before a marker comes from AddValue.
  if (FFinalValuesInList) {
    value = "(";
    for (std::size_t k = 0; k < FFinalValues.size(); ++k) value += (k > 0 ? "," : "") + ABound.AddValue(FFinalValues[k]);
    value += ")";
  } else {
    for (const TVDOBoundValue& item : FFinalValues) value += ABound.AddValue(item);
  }
  return "(" + field + " " + prefix + value + ")";
}

// ---- TGClass_GQAnds ----

VARNIK_CLASS_DEFINE(TGClass_GQAnds, TG_Varnik, "TGClass_GQAnds")

void TGClass_GQAnds::InitProperties() { LoadClassCollection(TGClass_GQAnd::StaticVarnikClass()); }

std::string TGClass_GQAnds::GetUserClassName() const { return GetResourceText(3471); }

// Gives nullptr as well when the item is of another class.
TGClass_GQAnd* TGClass_GQAnds::AndAt(std::int32_t index) const {
  return dynamic_cast<TGClass_GQAnd*>(CollectionItemClass(index));
}

// ---- TGClass_GQOr ----

VARNIK_CLASS_DEFINE(TGClass_GQOr, TG_Varnik, "TGClass_GQOr")

void TGClass_GQOr::InitProperties() { InitVarnikClass<TGClass_GQAnds>(AndsIdent); }

std::string TGClass_GQOr::GetUserClassName() const {
  std::string name;
  const auto* where = dynamic_cast<const TGClass_GQWhere*>(ParentVarnik);
  // The first group, or one without a where clause above it, gets the opening text instead of a
  // joining word.
  if (where == nullptr || where->IndexOf(this) <= 0) {
    name = GetResourceText(2400);
  } else {
    name = GetResourceText(where->AndTree() ? 2402 : 2401);
  }
  // Only the first condition is shown, as a hint to the content; the dots follow even when it is
  // the only one.
  if (const TGClass_GQAnd* first = AndAt(0)) name += "  " + first->GetUserClassName() + "  ...";
  return name;
}

bool TGClass_GQOr::CollectionCompareItemID(std::string& id) const {
  id = GetUserClassName();
  return true;
}

// Gives nullptr when the property is absent or holds another class. AndCount and AndAt then treat
// the group as empty.
TGClass_GQAnds* TGClass_GQOr::Ands() const {
  TG_Object* item = GetObject(AndsIdent);
  return item != nullptr ? dynamic_cast<TGClass_GQAnds*>(item->AsVarnik()) : nullptr;
}

std::int32_t TGClass_GQOr::AndCount() const {
  const TGClass_GQAnds* ands = Ands();
  return ands != nullptr ? ands->Count() : 0;
}

TGClass_GQAnd* TGClass_GQOr::AndAt(std::int32_t index) const {
  const TGClass_GQAnds* ands = Ands();
  return ands != nullptr ? ands->AndAt(index) : nullptr;
}

// Needs the collection that InitProperties sets up, so Ands() must not be null here.
TGClass_GQAnd* TGClass_GQOr::AddAnd() {
  return static_cast<TGClass_GQAnd*>(Ands()->AddClassToCollection(TGClass_GQAnd::StaticVarnikClass()));
}

// With ARequired false the condition stays out of the WHERE text until RuntimeParam is filled,
// provided it has a ":?"; see UseInWhere.
TGClass_GQAnd* TGClass_GQOr::AddAnd(std::string_view AFieldName, std::string_view ACondition, bool ARequired) {
  TGClass_GQAnd* condition = AddAnd();
  condition->SetFieldName(AFieldName);
  condition->SetCondition(ACondition);
  condition->SetParamRequired(ARequired);
  return condition;
}

// One such condition marks the whole group, which matters in an and-tree, where the group is then
// left out as a unit.
bool TGClass_GQOr::UseExtendedSyntax() const {
  for (std::int32_t i = 0; i < AndCount(); ++i)
    if (AndAt(i)->UseExtendedSyntax()) return true;
  return false;
}

// ---- TGClass_GQWhere ----

VARNIK_CLASS_DEFINE(TGClass_GQWhere, TG_Varnik, "TGClass_GQWhere")

void TGClass_GQWhere::InitProperties() { LoadClassCollection(TGClass_GQOr::StaticVarnikClass()); }

std::string TGClass_GQWhere::GetUserClassName() const { return GetResourceText(1948); }

TGClass_GQOr* TGClass_GQWhere::OrAt(std::int32_t index) const {
  return dynamic_cast<TGClass_GQOr*>(CollectionItemClass(index));
}

TGClass_GQOr* TGClass_GQWhere::AddOr() {
  return static_cast<TGClass_GQOr*>(AddClassToCollection(TGClass_GQOr::StaticVarnikClass()));
}

// The flag swaps the two joins. Normally conditions are joined by AND and groups by OR; in an
// and-tree it is the reverse.
bool TGClass_GQWhere::AndTree() const {
  const auto* query = GetParentClass<TGClass_GQSingleQuery>();
  return query != nullptr && query->AndTree();
}

bool TGClass_GQWhere::UseExtendedSyntax() const {
  for (std::int32_t i = 0; i < OrCount(); ++i)
    if (const TGClass_GQOr* group = OrAt(i); group != nullptr && group->UseExtendedSyntax()) return true;
  return false;
}

// Calls visit for every condition of every group, in order.
template <class TVisit>
void ForEachAnd(const TGClass_GQWhere& where, TVisit visit) {
  // The visitor gets a changeable condition even from a const where clause, which
  // CheckFinalConditions and ClearParams rely on. The counts are read again on each pass, so a
  // visitor must not add or remove items.
  for (std::int32_t i = 0; i < where.OrCount(); ++i) {
    const TGClass_GQOr* group = where.OrAt(i);
    if (group == nullptr) continue;
    for (std::int32_t j = 0; j < group->AndCount(); ++j)
      if (TGClass_GQAnd* condition = group->AndAt(j)) visit(*condition);
  }
}

// Goes through all conditions even after a gap is found, because the later ones without a
// parameter still need their text copied. An optional parameter without a final condition counts
// as missing too, unlike in HasEmptyParams.
bool TGClass_GQWhere::CheckFinalConditions() {
  bool missing = false;
  ForEachAnd(*this, [&](TGClass_GQAnd& condition) {
    if (condition.IsParam()) {
      missing = missing || condition.FinalCondition.empty();
    } else {
      condition.FinalCondition = condition.Condition();
    }
  });
  return missing;
}

bool TGClass_GQWhere::HasParams() const {
  bool found = false;
  ForEachAnd(*this, [&](const TGClass_GQAnd& condition) { found = found || condition.IsParam(); });
  return found;
}

// Looks at required parameters only, since an optional one may stay open, and changes nothing.
bool TGClass_GQWhere::HasEmptyParams() const {
  bool found = false;
  ForEachAnd(*this, [&](const TGClass_GQAnd& condition) {
    found = found || (condition.IsParam() && condition.ParamRequired() && condition.FinalCondition.empty());
  });
  return found;
}

void TGClass_GQWhere::ClearParams() {
  ForEachAnd(*this, [](TGClass_GQAnd& condition) {
    condition.RuntimeParam.clear();
    // Called to drop the bound values and their flags. It also writes the text before the mark, so
    // "= :?" would leave "=" behind; the next line removes that.
    condition.SetFinalConditionParam("");
    condition.FinalCondition.clear();
  });
}

bool TGClass_GQWhere::HasTable(std::string_view ATableName) const {
  bool found = false;
  ForEachAnd(*this, [&](const TGClass_GQAnd& condition) {
    // Only the table part of the field name is compared, ignoring ASCII case. Conditions without a
    // field or a comparison do not count.
    found = found || (condition.IsDefined() && SameTextAscii(TablePartIfQualified(condition.FieldName()), ATableName));
  });
  return found;
}

std::string TGClass_GQWhere::GetFieldList() const {
  TStringList names;
  // Sorting together with dupIgnore lists each field once: B.Y, A.X, A.X gives "A.X, B.Y".
  names.SetSorted(true);
  names.SetDuplicates(dupIgnore);
  ForEachAnd(*this, [&](const TGClass_GQAnd& condition) {
    if (condition.IsDefined()) names.Add(condition.FieldName());
  });
  std::string result;
  for (int i = 0; i < names.Count(); ++i) result += (i == 0 ? "" : ", ") + names[i];
  return result;
}

void TGClass_GQWhere::AddToSelectList(TStringList& AList) const {
  ForEachAnd(*this, [&](const TGClass_GQAnd& condition) {
    // Appends only what is not there yet, so the caller's entries keep their places and a field
    // used by two conditions is added once.
    if (condition.IsDefined() && AList.IndexOf(condition.FieldName()) < 0) AList.Add(condition.FieldName());
  });
}

namespace {

// The groups and their conditions joined as the and-tree flag says; conditionText writes one.
template <class TConditionText>
std::string BuildWhereClause(const TGClass_GQWhere& where, TGQ_QueryBuildSQLOptions AOptions,
                             TConditionText conditionText) {
  // For groups (a, b) and (c) the result is "((a AND b) OR c)", or "((a OR b) AND c)" in an
  // and-tree. Each of a, b and c already has its own brackets.
  const bool andTree = where.AndTree();
  const std::string conditionJoin = andTree ? " OR " : " AND ";
  const std::string groupJoin = andTree ? " AND " : " OR ";
  const bool execute = AOptions.Contains(qbusqlo_Execute);
  // SQL cannot express "INTREE": an OR of groups would widen the result; the executing code
  // applies such conditions itself.
  if (where.OrCount() >= 2 && !andTree && execute && where.UseExtendedSyntax()) return {};
  std::string result;
  std::int32_t groupsTaken = 0;
  for (std::int32_t i = 0; i < where.OrCount(); ++i) {
    const TGClass_GQOr* group = where.OrAt(i);
    if (group == nullptr) continue;
    // The conditions of this group are joined by OR, so dropping only the INTREE one would lose
    // rows that it alone accepts. Dropping the whole group, which is joined by AND, can only let
    // more rows through.
    if (andTree && execute && group->UseExtendedSyntax()) continue;
    std::string groupText;
    std::int32_t count = 0;
    for (std::int32_t j = 0; j < group->AndCount(); ++j) {
      const TGClass_GQAnd* condition = group->AndAt(j);
      if (condition == nullptr) continue;
      // Here the conditions are joined by AND, so leaving one out only widens the result.
      if (execute && condition->UseExtendedSyntax()) continue;
      if (!condition->UseInWhere()) continue;
      if (!groupText.empty()) groupText += conditionJoin;
      groupText += conditionText(*condition);
      ++count;
    }
    // AND binds tighter than OR in SQL, so a group of several conditions needs brackets before it
    // is joined to others. A single one already has its own.
    if (count > 1) groupText = "(" + groupText + ")";
    // A group whose conditions were all left out must not add a join word with nothing beside it.
    if (groupText.empty()) continue;
    if (!result.empty()) result += groupJoin;
    result += groupText;
    ++groupsTaken;
  }
  // The outer brackets let a caller join the whole text to further restrictions without changing
  // its meaning.
  if (groupsTaken > 1) result = "(" + result + ")";
  return result;
}

}  // namespace

// Gives the literal text. Run CheckFinalConditions first, or conditions without a parameter may
// have no comparison to write.
std::string TGClass_GQWhere::GetWhereClausel(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars) const {
  return BuildWhereClause(*this, AOptions, [&](const TGClass_GQAnd& condition) {
    return condition.GetConditionText(AOptions, AFieldNamesInDollars);
  });
}

std::string TGClass_GQWhere::GetWhereClausel(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars,
                                             TBoundSql& ABound) const {
  // Markers are numbered in text order; a refusal must leave ABound as it was.
  TBoundSql bound = ABound;
  // The conditions write into the local copy. The first one that raises ends the build, and the
  // caller's values are untouched.
  std::string result = BuildWhereClause(*this, AOptions, [&](const TGClass_GQAnd& condition) {
    return condition.GetConditionText(AOptions, AFieldNamesInDollars, bound);
  });
  ABound = std::move(bound);
  return result;
}

}  // namespace varnik
