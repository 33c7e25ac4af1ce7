// The where clause of a single query (class IDs 409 to 412): groups of conditions, their run-time
// values and the WHERE text (or its "$" macro form) built from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "query/QueryTypes.h"
#include "sql/BoundSql.h"

namespace varnik {

class TGClass_GQSingleQuery;

// Class ID 409: one condition, a field name and the rest of an SQL comparison.
class TGClass_GQAnd : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FieldNameIdent = 1, ConditionIdent, DefaultValueIdent, ParamRequiredIdent, LastParamValueIdent,
    LastOperatorIdent, AddDistanceValueIdent, DistanceValueIdent
  };

  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  bool CollectionCompareItemID(std::string& id) const override;

  std::string FieldName() const { return GetPVString(FieldNameIdent); }
  void SetFieldName(std::string_view value) { SetPVString(FieldNameIdent, value); }
  std::string Condition() const { return GetPVString(ConditionIdent); }
  void SetCondition(std::string_view value) { SetPVString(ConditionIdent, value); }
  std::string DefaultValue() const { return GetPVString(DefaultValueIdent); }
  void SetDefaultValue(std::string_view value) { SetPVString(DefaultValueIdent, value); }
  bool ParamRequired() const { return GetPVBoolean(ParamRequiredIdent); }
  void SetParamRequired(bool value) { SetPVBoolean(ParamRequiredIdent, value); }
  std::string LastParamValue() const { return GetPVString(LastParamValueIdent); }
  void SetLastParamValue(std::string_view value) { SetPVString(LastParamValueIdent, value); }
  std::string LastOperator() const { return GetPVString(LastOperatorIdent); }
  void SetLastOperator(std::string_view value) { SetPVString(LastOperatorIdent, value); }
  bool AddDistanceValue() const { return GetPVBoolean(AddDistanceValueIdent); }
  void SetAddDistanceValue(bool value) { SetPVBoolean(AddDistanceValueIdent, value); }
  double DistanceValue() const { return GetPVReal(DistanceValueIdent); }
  void SetDistanceValue(double value) { SetPVReal(DistanceValueIdent, value); }

  // Field name and condition both set.
  bool IsDefined() const;
  // Defined and the condition holds ":?".
  bool IsParam() const;
  // Defined and the condition holds "INTREE" (any case).
  bool UseExtendedSyntax() const;
  // Defined, and no parameter, or required, or with a run-time value.
  bool UseInWhere() const;

  // FinalOperator + S; else the condition before the first ":?", right-trimmed, + S. A final
  // condition set this way alone is SQL text: the bound form counts it as open.
  void SetFinalConditionParam(std::string_view S);
  // SetFinalConditionParam(S) with the value S was written from: one value, or the items of an
  // IN list (AInList). Only such a condition enters an executed statement.
  void SetFinalConditionValues(std::string_view S, std::vector<TVDOBoundValue> AValues, bool AInList);
  bool HasFinalValues() const { return FFinalValuesSet; }
  // Accepts only =, <>, !=, <, >, <=, >=, LIKE, NOT LIKE or IN (ASCII case ignored, outer
  // blanks trimmed): the operator goes into SQL before the value. Anything else raises an
  // EVarnikError naming the field and changes nothing.
  void SetFinalOperatorParam(std::string_view S);
  // The codes the condition compares with (IN ('A','B') gives A and B).
  void GetCodeList(TStringList& AList) const;
  // "(" F " " C ")" or the distance range; F in dollars on request.
  std::string GetConditionText(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars) const;
  // The executed form: the value as markers whose values ABound receives. A parameter condition
  // without the value it was filled from raises 11162 naming the field.
  std::string GetConditionText(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars, TBoundSql& ABound) const;

  // Run-time members, not stored.
  std::string RuntimeParam;
  std::string FinalCondition;
  std::string FinalOperator;

 private:
  // The value FinalCondition was filled from (SetFinalConditionValues).
  std::vector<TVDOBoundValue> FFinalValues;
  bool FFinalValuesSet = false;
  bool FFinalValuesInList = false;
};

// Class ID 410: the conditions of one group.
class TGClass_GQAnds : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  TGClass_GQAnd* AndAt(std::int32_t index) const;
};

// Class ID 411: one group.
class TGClass_GQOr : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AndsIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  bool CollectionCompareItemID(std::string& id) const override;

  TGClass_GQAnds* Ands() const;
  std::int32_t AndCount() const;
  TGClass_GQAnd* AndAt(std::int32_t index) const;
  TGClass_GQAnd* AddAnd();
  TGClass_GQAnd* AddAnd(std::string_view AFieldName, std::string_view ACondition, bool ARequired);
  bool UseExtendedSyntax() const;
};

// Class ID 412: the groups of a where clause.
class TGClass_GQWhere : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::int32_t OrCount() const { return Count(); }
  TGClass_GQOr* OrAt(std::int32_t index) const;
  TGClass_GQOr* AddOr();

  bool UseExtendedSyntax() const;
  // Fixes every final condition; true when a parameter condition still has none.
  bool CheckFinalConditions();
  bool HasParams() const;
  bool HasEmptyParams() const;
  // Empties RuntimeParam and FinalCondition of every condition; FinalOperator stays.
  void ClearParams();
  bool HasTable(std::string_view ATableName) const;
  std::string GetFieldList() const;
  void AddToSelectList(TStringList& AList) const;
  // The WHERE expression without the word WHERE; empty when nothing restricts.
  std::string GetWhereClausel(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars) const;
  // The same with every run-time value as a marker whose value ABound receives; an open
  // parameter condition raises 11162 before anything is built.
  std::string GetWhereClausel(TGQ_QueryBuildSQLOptions AOptions, bool AFieldNamesInDollars, TBoundSql& ABound) const;

  // AndTree of the nearest single query above (false without one).
  bool AndTree() const;
};

}  // namespace varnik
