// The typed query parameters of SQL publications (classes 1443-1447): their names, their inputs
// while a publication run asks for values, the check of a value and its binding into a statement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/FieldTypes.h"
#include "model/tables/TableTypes.h"
#include "exchange/publications/StatementBinder.h"
#include "query/UserSqlPlaceholders.h"

namespace varnik {

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_GQQueryHelper;
class TGClass_LocalizeStrings;
class TTG_ValidInfo;

// The fixed definition of a parameter type (SQLParamDefs); an unknown stored ordinal reads as
// the numeric type.
const TSQLParamDef& SQLParamDefOf(TSQLParamType AType);

// Class ID 1446: one stored choice of a parameter.
class TGClass_SQLParamEnumerationValue : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ValueIdent = 1, DisplayLocalizeStringsIdent };

  void InitProperties() override;
  // Value + " : " + the display text in the current language.
  std::string GetUserClassName() const override;

  std::string Value() const { return GetPVString(ValueIdent); }
  void SetValue(std::string_view value) { SetPVString(ValueIdent, value); }
  TGClass_LocalizeStrings* DisplayLocalizeStrings() const;
  std::string DisplayText() const;
};

// Class ID 1447.
class TGClass_SQLParamEnumerationValues : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4228

  TGClass_SQLParamEnumerationValue* ValueAt(std::int32_t index) const;
  TGClass_SQLParamEnumerationValue* AddValue(std::string_view AValue, std::string_view ADisplayText);
};

// Class ID 1443. The input field definition and value exist only for a run (not stored).
class TGClass_SQLParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ParamTypeIdent = 1,
    ParamExtIdent,
    VarnikFieldNameIdent,
    HintTextLocalizeStringsIdent,
    DefaultValueIdent,
    EnumerationValuesIdent
  };

  TGClass_SQLParam();
  ~TGClass_SQLParam() override;

  void InitProperties() override;
  // Parameter name + " : " + VarnikFieldName.
  std::string GetUserClassName() const override;

  TSQLParamType ParamType() const { return static_cast<TSQLParamType>(GetPVByte(ParamTypeIdent)); }
  void SetParamType(TSQLParamType value) { SetPVByte(ParamTypeIdent, value); }
  std::string ParamExt() const { return GetPVString(ParamExtIdent); }
  void SetParamExt(std::string_view value) { SetPVString(ParamExtIdent, value); }
  std::string VarnikFieldName() const { return GetPVString(VarnikFieldNameIdent); }
  void SetVarnikFieldName(std::string_view value) { SetPVString(VarnikFieldNameIdent, value); }
  TGClass_LocalizeStrings* HintTextLocalizeStrings() const;
  std::string DefaultValue() const { return GetPVString(DefaultValueIdent); }
  void SetDefaultValue(std::string_view value) { SetPVString(DefaultValueIdent, value); }
  TGClass_SQLParamEnumerationValues* EnumerationValues() const;

  // The type's prefix followed by ParamExt ("%STRINGPARAM" and "1": %STRINGPARAM1).
  std::string GetParamName() const;
  // An empty ParamExt takes part in no input, check or replacement.
  bool TakesPart() const { return !ParamExt().empty(); }
  // "%IMD" + the parameter name: the dictionary of its choices while a run asks for values.
  std::string GetInputRuntimeDictionaryName() const;
  std::string LocalizeHintText() const;

  TGClass_FieldDef* InputFieldDef() const { return FInputFieldDef.get(); }
  TVarnikFieldType InputFieldType() const;
  // The input's dictionary input type (TV_NoDict without an input) and its dictionary.
  TVAL_InpFldType InputDictionaryType() const;
  std::string InputDictionary() const;
  std::string InputValue() const { return FInputValue; }
  void SetInputValue(std::string_view value) { FInputValue = value; }

  // The input for a run: its field definition (from VarnikFieldName when set, with the stored
  // choices as the run-time dictionary) when missing; the input value is DefaultValue every time.
  void PrepareInput(TGClass_Database* ADatabase, TGClass_GQQueryHelper& AQueryHelper);
  // Unloads the run-time dictionary and frees the input field definition.
  void ReleaseInput();
  // The entered value's check: empty, number, date, stored choice of a replace parameter, then the
  // input's dictionary; ErrorMessage starts with the hint and a blank line.
  bool ValidInputValue(TTG_ValidInfo& ValidInfo);
  // A replace parameter inserts SQL text: only DefaultValue or the Value of a stored choice.
  bool IsStoredChoice(std::string_view AValue) const;

 private:
  void CreateChoicesDictionary();

  std::unique_ptr<TGClass_FieldDef> FInputFieldDef;
  std::string FInputValue;
};

// Class ID 1444.
class TGClass_SQLParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5911

  TGClass_SQLParam* ParamAt(std::int32_t index) const;
  TGClass_SQLParam* AddParam(TSQLParamType AType, std::string_view AParamExt, std::string_view ADefaultValue = {});
};

// Class ID 1445.
class TGClass_SQLParamsDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SQLParamsIdent = 1 };

  void InitProperties() override;

  TGClass_SQLParams* SQLParams() const;
  // The parameters that take part (non-empty ParamExt), in order.
  std::vector<TGClass_SQLParam*> TakingPart() const;
  // The parameters in order; the first invalid one ends the check.
  bool ValidateSQLParams(TTG_ValidInfo& ValidInfo);
};

// The definitions of a publication run, in the order CollectSQLParamsDefs gives.
using TSQLParamsDefs = std::vector<TGClass_SQLParamsDef*>;

void PrepareSQLParamInputs(const TSQLParamsDefs& ADefs, TGClass_Database* ADatabase,
                           TGClass_GQQueryHelper& AQueryHelper);
void ReleaseSQLParamInputs(const TSQLParamsDefs& ADefs);

// S with the parameters' input values: numbers, texts, dates and time stamps bound (1916 for a
// number or date that does not read), replace parameters' stored texts inserted (22904 for any
// other value). A name counts, ignoring case, only where no longer parameter name begins; a
// name in a comment or a double-quoted identifier stays as written.
TBoundStatement AssignSQLParams(std::string_view S, const TSQLParamsDefs& ADefs);

// Offers classes 1443-1447 for their class IDs.
void ProvideSQLParamClasses();

}  // namespace varnik
