// The query parameters of SQL publications: names, inputs for a run, checks and binding.
#include "exchange/publications/SQLParams.h"

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "query/QueryHelper.h"
#include "sql/BoundSql.h"

namespace varnik {

namespace {

// The choices' dictionary is in-memory: its translation type only names the language column.
constexpr std::int32_t kChoicesTranslationType = 1;

// The first CR LF ends the hint's line and the second leaves the empty one. With an empty hint the
// message still starts with these four characters.
constexpr std::string_view kBlankLine = "\r\n\r\n";

}  // namespace

// The ordinal is the index into the table, so the table's order has to follow the enumeration.
// ParamType() casts the stored byte unchecked; the range test here keeps a byte beyond the table
// from reading past its end. Such a byte gets the numeric prefix and field type, while ParamType()
// itself still returns the raw ordinal.
const TSQLParamDef& SQLParamDefOf(TSQLParamType AType) {
  const auto& defs = SQLParamDefs();
  return AType < defs.size() ? defs[AType] : defs[SQLParamType_Numeric];
}

// ---- Stored choices ----

VARNIK_CLASS_DEFINE(TGClass_SQLParamEnumerationValue, TG_Varnik, "TGClass_SQLParamEnumerationValue")

void TGClass_SQLParamEnumerationValue::InitProperties() {
  InitProperty<TG_PropertyString>(ValueIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayLocalizeStringsIdent);
}

std::string TGClass_SQLParamEnumerationValue::GetUserClassName() const { return Value() + " : " + DisplayText(); }

TGClass_LocalizeStrings* TGClass_SQLParamEnumerationValue::DisplayLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DisplayLocalizeStringsIdent);
}

std::string TGClass_SQLParamEnumerationValue::DisplayText() const {
  const TGClass_LocalizeStrings* strings = DisplayLocalizeStrings();
  return strings != nullptr ? strings->GetUIString(gstr_automatic) : std::string();
}

VARNIK_CLASS_DEFINE(TGClass_SQLParamEnumerationValues, TG_Varnik, "TGClass_SQLParamEnumerationValues")

void TGClass_SQLParamEnumerationValues::InitProperties() {
  LoadClassCollection(TGClass_SQLParamEnumerationValue::StaticVarnikClass());
}

std::string TGClass_SQLParamEnumerationValues::GetUserClassName() const {
  return GetResourceText(kMsgPossibleEntries);
}

TGClass_SQLParamEnumerationValue* TGClass_SQLParamEnumerationValues::ValueAt(std::int32_t index) const {
  return MemberAs<TGClass_SQLParamEnumerationValue>(*this, index);
}

// The choice joins the collection first and is filled there. An empty ADisplayText leaves its
// display strings as InitProperties made them. Nothing checks whether AValue is already in the
// list.
TGClass_SQLParamEnumerationValue* TGClass_SQLParamEnumerationValues::AddValue(std::string_view AValue,
                                                                              std::string_view ADisplayText) {
  auto* value = static_cast<TGClass_SQLParamEnumerationValue*>(
      AddClassToCollection(TGClass_SQLParamEnumerationValue::StaticVarnikClass()));
  value->SetValue(AValue);
  if (!ADisplayText.empty()) value->DisplayLocalizeStrings()->SetUIString(ADisplayText);
  return value;
}

// ---- Parameter ----

VARNIK_CLASS_DEFINE(TGClass_SQLParam, TG_Varnik, "TGClass_SQLParam")

TGClass_SQLParam::TGClass_SQLParam() = default;
// Defined here and not in the header, where TGClass_FieldDef is only declared: the unique_ptr
// needs the complete type to delete it.
TGClass_SQLParam::~TGClass_SQLParam() = default;

void TGClass_SQLParam::InitProperties() {
  // Numeric is written only when InitProperty returns true; the other properties get no start
  // value here.
  if (InitProperty<TG_PropertyByte>(ParamTypeIdent)) SetParamType(SQLParamType_Numeric);
  InitProperty<TG_PropertyString>(ParamExtIdent);
  InitProperty<TG_PropertyString>(VarnikFieldNameIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(HintTextLocalizeStringsIdent);
  InitProperty<TG_PropertyString>(DefaultValueIdent);
  InitVarnikClass<TGClass_SQLParamEnumerationValues>(EnumerationValuesIdent);
}

std::string TGClass_SQLParam::GetUserClassName() const { return GetParamName() + " : " + VarnikFieldName(); }

TGClass_LocalizeStrings* TGClass_SQLParam::HintTextLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, HintTextLocalizeStringsIdent);
}

TGClass_SQLParamEnumerationValues* TGClass_SQLParam::EnumerationValues() const {
  return ChildAs<TGClass_SQLParamEnumerationValues>(*this, EnumerationValuesIdent);
}

// This name is both the text AssignSQLParams looks for in a statement and the stem of the run-time
// dictionary's name, so changing the type or ParamExt between PrepareInput and ReleaseInput would
// make the release look for another dictionary.
std::string TGClass_SQLParam::GetParamName() const { return SQLParamDefOf(ParamType()).ParamPrefix + ParamExt(); }

std::string TGClass_SQLParam::GetInputRuntimeDictionaryName() const { return "%IMD" + GetParamName(); }

std::string TGClass_SQLParam::LocalizeHintText() const {
  const TGClass_LocalizeStrings* strings = HintTextLocalizeStrings();
  return strings != nullptr ? strings->GetUIString(gstr_automatic) : std::string();
}

// Without a prepared input every parameter reads as text, whatever its ParamType. A statement
// therefore has to be bound between PrepareInput and ReleaseInput for numbers and dates to be
// bound by their own type.
TVarnikFieldType TGClass_SQLParam::InputFieldType() const {
  return FInputFieldDef != nullptr ? FInputFieldDef->FieldTypeType() : varnft_Text;
}

TVAL_InpFldType TGClass_SQLParam::InputDictionaryType() const {
  return FInputFieldDef != nullptr ? FInputFieldDef->DictionaryInputType() : TV_NoDict;
}

std::string TGClass_SQLParam::InputDictionary() const {
  return FInputFieldDef != nullptr ? FInputFieldDef->Field_Dic() : std::string();
}

// The comparison is exact, case and blanks included. An empty value counts as stored when
// DefaultValue is empty. Both the check of the input and the insertion into the statement rely on
// this one rule.
bool TGClass_SQLParam::IsStoredChoice(std::string_view AValue) const {
  if (AValue == DefaultValue()) return true;
  const TGClass_SQLParamEnumerationValues* values = EnumerationValues();
  for (std::int32_t i = 0; values != nullptr && i < values->Count(); ++i)
    if (const TGClass_SQLParamEnumerationValue* value = values->ValueAt(i); value != nullptr && value->Value() == AValue)
      return true;
  return false;
}

// The stored choices become the run-time dictionary of a closed choice list.
void TGClass_SQLParam::CreateChoicesDictionary() {
  // PrepareInput calls this only after it has made FInputFieldDef and found at least one choice,
  // so neither pointer is tested here.
  const TGClass_SQLParamEnumerationValues* values = EnumerationValues();
  TStringList lines;
  // One line per choice, the value before the tab and the display text after it: value "1" shown
  // as "Open" gives "1", a tab, "Open".
  for (std::int32_t i = 0; i < values->Count(); ++i)
    if (const TGClass_SQLParamEnumerationValue* value = values->ValueAt(i))
      lines.Add(value->Value() + "\t" + value->DisplayText());
  const std::string name = GetInputRuntimeDictionaryName();
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration()) {
    // A dictionary still loaded under this name, for example from a run that was not released, has
    // to go before the new choices are loaded.
    registration->UnLoadDictionary(name);
    registration->CreateInMemDic(name, name, kChoicesTranslationType, &lines);
  }
  // This replaces a dictionary the definition may have taken from VarnikFieldName: stored choices
  // take precedence over the field's own.
  FInputFieldDef->SetField_Dic(name);
  FInputFieldDef->SetDictionaryInputType(TVKK_NoEditC);
}

void TGClass_SQLParam::PrepareInput(TGClass_Database* ADatabase, TGClass_GQQueryHelper& AQueryHelper) {
  // The definition is built once and kept until ReleaseInput. A repeated call only resets the
  // value, so changes to the type, field name or choices show up after a release.
  if (FInputFieldDef == nullptr) {
    FInputFieldDef = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    FInputFieldDef->SetFieldTypeType(SQLParamDefOf(ParamType()).VarnikFieldType);
    // The type from the table is set first and stands when no field is named; with a name, the
    // helper receives the same definition to fill in from that field.
    if (!VarnikFieldName().empty())
      AQueryHelper.FieldDefNeeded(ADatabase, VarnikFieldName(), {dtsopt_LongTableNames}, *FInputFieldDef);
    const TGClass_SQLParamEnumerationValues* values = EnumerationValues();
    // Stored choices come first and need no database. Only without them is the field's own
    // dictionary loaded, and only when a database is given. Either way this has to precede
    // PrepareValidationOptions, which reads the loaded dictionary.
    if (values != nullptr && values->Count() > 0) CreateChoicesDictionary();
    else if (ADatabase != nullptr && !FInputFieldDef->Field_Dic().empty())
      ADatabase->DICTIONARY_LoadDictionary(FInputFieldDef->Field_Dic(), {});
    // A choice-list input takes its items from the loaded dictionary here.
    FInputFieldDef->PrepareValidationOptions();
  }
  // Outside the condition on purpose of the run: a value entered earlier is overwritten even when
  // the definition is kept, so inputs are set after this call.
  FInputValue = DefaultValue();
}

void TGClass_SQLParam::ReleaseInput() {
  // The same count test as in PrepareInput decides whether there is a run-time dictionary to
  // unload. Emptying the choices before the release would leave it loaded. A dictionary loaded
  // through the database is not unloaded here.
  const TGClass_SQLParamEnumerationValues* values = EnumerationValues();
  if (values != nullptr && values->Count() > 0)
    if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->UnLoadDictionary(GetInputRuntimeDictionaryName());
  FInputFieldDef.reset();
}

// The checks run from cheap to specific and the first failure ends them. It also works without a
// prepared input: the type is then text and the dictionary type TV_NoDict, so the method returns
// before FInputFieldDef is used.
bool TGClass_SQLParam::ValidInputValue(TTG_ValidInfo& ValidInfo) {
  const std::string head = LocalizeHintText() + std::string(kBlankLine);
  // Sets all three result fields together and returns false, so that a failed check can return its
  // result directly.
  const auto invalid = [&](std::string message) {
    ValidInfo.IsValid = false;
    ValidInfo.InvalidClass = this;
    ValidInfo.ErrorMessage = head + message;
    return false;
  };
  const std::string& value = FInputValue;
  // There are no optional parameters: an empty value fails for every type, even when DefaultValue
  // is empty too.
  if (value.empty()) return invalid(GetResourceText(kMsgValueMustBeEntered));
  switch (InputFieldType()) {
    case varnft_Int:
    case varnft_Double:
      if (!IsFloatText(value)) return invalid(GetResourceText(kMsgInvalidValue));
      break;
    case varnft_Date:
      if (!IsDottedDateText(value)) return invalid(GetResourceTextFmt(kMsgTheDateIsInvalid, {value}));
      break;
    case varnft_TimeStamp:
      if (!IsDottedDateTimeText(value)) return invalid(GetResourceTextFmt(kMsgTheDateIsInvalid, {value}));
      break;
    default:
      break;
  }
  // The same condition makes AddParamValue throw when the statement is built; here it becomes a
  // message the user can answer with another value.
  if (ParamType() == SQLParamType_Replace && !IsStoredChoice(value))
    return invalid(GetResourceTextFmt(kMsgNotAStoredChoice, {GetParamName()}));
  // On this path ValidInfo is left untouched, so callers go by the return value and not by what
  // IsValid held before.
  if (InputDictionaryType() == TV_NoDict) return true;
  // The result is read back from IsValid, so it has to be reset before the call. ErrorMessage
  // already holds the hint at that point and does not tell by itself that the value is invalid.
  ValidInfo.ErrorMessage = head;
  ValidInfo.IsValid = true;
  std::string editContent;
  // The edit content is dropped; FInputValue stays as it was entered.
  FInputFieldDef->DictionaryContentValidate(value, true, ValidInfo, editContent);
  if (!ValidInfo.IsValid) ValidInfo.InvalidClass = this;
  return ValidInfo.IsValid;
}

// ---- Collections ----

VARNIK_CLASS_DEFINE(TGClass_SQLParams, TG_Varnik, "TGClass_SQLParams")

void TGClass_SQLParams::InitProperties() { LoadClassCollection(TGClass_SQLParam::StaticVarnikClass()); }

std::string TGClass_SQLParams::GetUserClassName() const { return GetResourceText(kMsgQueryParams); }

TGClass_SQLParam* TGClass_SQLParams::ParamAt(std::int32_t index) const { return MemberAs<TGClass_SQLParam>(*this, index); }

// Names are not compared with those already present. An empty AParamExt gives a parameter that is
// stored but skipped by TakingPart, and so by preparing, checking, binding and releasing.
TGClass_SQLParam* TGClass_SQLParams::AddParam(TSQLParamType AType, std::string_view AParamExt,
                                              std::string_view ADefaultValue) {
  auto* param = static_cast<TGClass_SQLParam*>(AddClassToCollection(TGClass_SQLParam::StaticVarnikClass()));
  param->SetParamType(AType);
  param->SetParamExt(AParamExt);
  param->SetDefaultValue(ADefaultValue);
  return param;
}

VARNIK_CLASS_DEFINE(TGClass_SQLParamsDef, TG_Varnik, "TGClass_SQLParamsDef")

void TGClass_SQLParamsDef::InitProperties() { InitVarnikClass<TGClass_SQLParams>(SQLParamsIdent); }

TGClass_SQLParams* TGClass_SQLParamsDef::SQLParams() const { return ChildAs<TGClass_SQLParams>(*this, SQLParamsIdent); }

// The pointers lead to the collection's own members, not to copies, and are good only while those
// members exist.
std::vector<TGClass_SQLParam*> TGClass_SQLParamsDef::TakingPart() const {
  std::vector<TGClass_SQLParam*> result;
  const TGClass_SQLParams* params = SQLParams();
  for (std::int32_t i = 0; params != nullptr && i < params->Count(); ++i)
    if (TGClass_SQLParam* param = params->ParamAt(i); param != nullptr && param->TakesPart()) result.push_back(param);
  return result;
}

// On failure ValidInfo describes the parameter that stopped the loop; later ones have not been
// looked at.
bool TGClass_SQLParamsDef::ValidateSQLParams(TTG_ValidInfo& ValidInfo) {
  for (TGClass_SQLParam* param : TakingPart())
    if (!param->ValidInputValue(ValidInfo)) return false;
  return true;
}

// ---- A run's parameters ----

void PrepareSQLParamInputs(const TSQLParamsDefs& ADefs, TGClass_Database* ADatabase,
                           TGClass_GQQueryHelper& AQueryHelper) {
  // A run prepares the inputs, sets and validates their values, binds them with AssignSQLParams
  // and then releases them. The entries of ADefs are used without a null test.
  for (const TGClass_SQLParamsDef* def : ADefs)
    for (TGClass_SQLParam* param : def->TakingPart()) param->PrepareInput(ADatabase, AQueryHelper);
}

// Takes the same definitions as the preparation, since a parameter left out keeps its input and
// its run-time dictionary.
void ReleaseSQLParamInputs(const TSQLParamsDefs& ADefs) {
  for (const TGClass_SQLParamsDef* def : ADefs)
    for (TGClass_SQLParam* param : def->TakingPart()) param->ReleaseInput();
}

namespace {

// The parameter whose name begins at AText[APos], ignoring case: the longest, so that a name that
// begins a longer one (%STRINGPARAM1, %STRINGPARAM10) never counts inside it; the first
// definition's parameter among equal names.
const TGClass_SQLParam* ParamAt(std::string_view AText, std::size_t APos,
                                const std::vector<std::pair<std::string, const TGClass_SQLParam*>>& ANames) {
  const TGClass_SQLParam* found = nullptr;
  std::size_t foundLength = 0;
  // At "%STRINGPARAM10" the name %STRINGPARAM1 matches with 13 characters, then %STRINGPARAM10
  // replaces it with 14. In the other order the shorter one fails the length test. The strict
  // comparison keeps the first of equal names, and the bounds test rejects a name longer than the
  // remaining text.
  for (const auto& [name, param] : ANames)
    if (name.size() > foundLength && APos + name.size() <= AText.size() &&
        SameTextAscii(AText.substr(APos, name.size()), name)) {
      found = param;
      foundLength = name.size();
    }
  return found;
}

void AddParamValue(TStatementBinder& ABinder, const TGClass_SQLParam& AParam, std::string_view AWritten) {
  const std::string value = AParam.InputValue();
  if (AParam.ParamType() == SQLParamType_Replace) {
    // It carries a piece of SQL: only a text stored with the statement may enter it.
    if (!AParam.IsStoredChoice(value))
      throw EVarnikError::CreateResFmt(kMsgNotAStoredChoice, EC_Unknown, {AParam.GetParamName()});
    // The stored text goes in as SQL and is not bound. AssignSQLParams continues behind the name
    // in the original statement, so a parameter name inside this text is not replaced in turn.
    ABinder.AddText(value);
    return;
  }
  const TVarnikFieldType type = AParam.InputFieldType();
  // The conversion is handed over as a function for the binder to call. It refers to this
  // function's locals and is valid only during the call. AWritten is the name in the statement's
  // own spelling, for places where it has to stay as written.
  ABinder.AddValue([&] { return VDO_BindValueFromText(value, type, AParam.GetParamName()); }, AWritten);
}

}  // namespace

// One pass from left to right over the original text. In "A=%STRINGPARAM1 AND B=2" the name is
// found at 2, "A=" is added as text, the value follows, and both positions move to 15, from where
// " AND B=2" is added at the end.
TBoundStatement AssignSQLParams(std::string_view S, const TSQLParamsDefs& ADefs) {
  std::vector<std::pair<std::string, const TGClass_SQLParam*>> names;
  for (const TGClass_SQLParamsDef* def : ADefs)
    for (const TGClass_SQLParam* param : def->TakingPart()) names.emplace_back(param->GetParamName(), param);
  TStatementBinder binder;
  std::size_t textStart = 0;
  std::size_t pos = 0;
  while ((pos = S.find('%', pos)) != std::string_view::npos) {
    const TGClass_SQLParam* param = ParamAt(S, pos, names);
    if (param == nullptr) {
      // A percent sign that begins no name, as in LIKE 'a%', is ordinary text. textStart stays
      // where it is, so the sign goes out with the next piece.
      ++pos;
      continue;
    }
    // The text before the name has to reach the binder before the value: whether the name stands
    // in code, a literal or a comment depends on what precedes it.
    binder.AddText(S.substr(textStart, pos - textStart));
    const std::size_t length = param->GetParamName().size();
    AddParamValue(binder, *param, S.substr(pos, length));
    pos += length;
    textStart = pos;
  }
  // Adds what follows the last name, or the whole statement when no name was found.
  binder.AddText(S.substr(textStart));
  return binder.Finish();
}

// ---- Registration ----

void ProvideSQLParamClasses() {
  ProvideVarnikClass(kSQLParamClassID, TGClass_SQLParam::StaticVarnikClass());
  ProvideVarnikClass(kSQLParamsClassID, TGClass_SQLParams::StaticVarnikClass());
  ProvideVarnikClass(kSQLParamsDefClassID, TGClass_SQLParamsDef::StaticVarnikClass());
  ProvideVarnikClass(kSQLParamEnumerationValueClassID, TGClass_SQLParamEnumerationValue::StaticVarnikClass());
  ProvideVarnikClass(kSQLParamEnumerationValuesClassID, TGClass_SQLParamEnumerationValues::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SQLParamEnumerationValue::StaticVarnikClass(),
                           {{1, "Value", "TG_PropertyString"}, {2, "DisplayLocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_SQLParamEnumerationValues::StaticVarnikClass(),
                           {{0, "SQLParamEnumerationValue", "TGClass_SQLParamEnumerationValue"}});
  // The numbers repeat the identifiers from ParamTypeIdent to EnumerationValuesIdent, and the
  // types those of InitProperties. A new property needs its entry in all three places. The
  // collections describe their members under number 0.
  RegisterVarnikAttributes(TGClass_SQLParam::StaticVarnikClass(),
                           {{1, "ParamType", "TG_PropertyByte"},
                            {2, "ParamExt", "TG_PropertyString"},
                            {3, "VarnikFieldName", "TG_PropertyString"},
                            {4, "HintTextLocalizeStrings", "TGClass_LocalizeStrings"},
                            {5, "DefaultValue", "TG_PropertyString"},
                            {6, "EnumerationValues", "TGClass_SQLParamEnumerationValues"}});
  RegisterVarnikAttributes(TGClass_SQLParams::StaticVarnikClass(), {{0, "SQLParam", "TGClass_SQLParam"}});
  RegisterVarnikAttributes(TGClass_SQLParamsDef::StaticVarnikClass(), {{1, "SQLParams", "TGClass_SQLParams"}});
}

}  // namespace varnik
