// Selectors and pre-selections: the stored items, the placeholder substitution and the tests
// of what a selector refers to; the table selection and its run-time mirror.
#include "model/tables/Selectors.h"

#include <cmath>
#include <limits>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

constexpr std::int32_t kDataTypeCodeLength = 3;
// A date-time that decodes to no date: every part of its shown form is blanks.
constexpr double kNoDate = std::numeric_limits<double>::quiet_NaN();

// The selection language reads '' as one apostrophe, as SQL does: doubling keeps a parameter
// such as "O'Neil" from ending the literal and turning the rest into expression text.
std::string ReplaceSelectorParam(const std::string& AMacro, const std::string& AParam, TSelectorParamType AType) {
  switch (AType) {
    case tspt_numeric:
      return ReplaceAllIgnoreCase(AMacro, "%NUMERICPARAM", AParam);
    case tspt_string:
      return ReplaceAllIgnoreCase(AMacro, "%STRINGPARAM", EncloseWithChar(AParam, U'\''));
    case tspt_date:
      return ReplaceAllIgnoreCase(AMacro, "%DATEPARAM", EncloseWithChar(AParam, U'\''));
    default:
      return AMacro;
  }
}

}  // namespace

// ---- TGClass_Selector ----

VARNIK_CLASS_DEFINE(TGClass_Selector, TG_Varnik, "TGClass_Selector")

TSelectorParamType TGClass_Selector::ParamType() const { return GetParamPlaceholderKind(ExpressionMacro()); }

std::string TGClass_Selector::Expression() const {
  return ReplaceSelectorParam(ExpressionMacro(), SelectorDefaultParam(), ParamType());
}

double TGClass_Selector::GetParamAsDate() const { return YYYYMMDDTextToDate(SelectorDefaultParam()); }

void TGClass_Selector::SetParamAsDate(double AValue) {
  SetSelectorDefaultParam(DateToYYYYMMDDText(std::floor(AValue), false));
}

double TGClass_Selector::GetParamAsNumber() const {
  double value = 0;
  const std::string param = SelectorDefaultParam();
  // Only the point form reads: a comma is no decimal separator in a stored parameter.
  if (param.find(',') != std::string::npos || !TryTextToFloat(param, value)) return 0;
  return value;
}

void TGClass_Selector::SetParamAsNumber(double AValue) { SetSelectorDefaultParam(FloatToStrPoint(AValue)); }

bool TGClass_Selector::UndefinedObject() const { return Trim(SelectionObject()).empty(); }

bool TGClass_Selector::RelatesTo(std::string_view Relation) const {
  return UndefinedObject() || SameTextAscii(SelectionObject(), Relation);
}

std::string TGClass_Selector::GetParamFrameText() const {
  const std::string param = SelectorDefaultParam();
  switch (ParamType()) {
    case tspt_numeric:
      return DotToDecimalSeparator(param);
    case tspt_date: {
      // A parameter that is no date (0) shows blanks: day 0 would read as 30.12.1899.
      const double date = YYYYMMDDTextToDate(param);
      return DateToLocalOrderText(date != 0 ? date : kNoDate);
    }
    default:
      return param;
  }
}

bool TGClass_Selector::HasDictionary() const {
  const std::string dictionary = SelectorDictionary();
  return !dictionary.empty() && DictionaryCatalogue().IsRegistered(dictionary);
}

bool TGClass_Selector::IsDataTypeSelection() const {
  return UndefinedObject() || CharLength(Trim(SelectionObject())) == kDataTypeCodeLength;
}

bool TGClass_Selector::ContainsHasAny() const {
  const std::string expression = UpperCaseAscii(Expression());
  return expression.find("HAS") != std::string::npos && expression.find("%ANY") != std::string::npos;
}

void TGClass_Selector::InitProperties() {
  InitProperty<TG_PropertyString>(SelectorNameIdent);
  InitProperty<TG_PropertyString>(SelectionObjectIdent);
  InitProperty<TG_PropertyString>(ExpressionMacroIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitProperty<TG_PropertyString>(SelectorDefaultParamIdent);
  InitProperty<TG_PropertyByte>(AllowQuickConfigIdent);
  InitProperty<TG_PropertyString>(SelectorDictionaryIdent);
}

// ---- TGClass_Selectors ----

VARNIK_CLASS_DEFINE(TGClass_Selectors, TG_Varnik, "TGClass_Selectors")

TGClass_Selector* TGClass_Selectors::Selector(std::int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return dynamic_cast<TGClass_Selector*>(At(AIndex));
}

TGClass_Selector* TGClass_Selectors::AddSelector(std::string_view AExpressionMacro,
                                                 std::string_view ASelectionObject) {
  auto* selector =
      static_cast<TGClass_Selector*>(AddClassToCollection(TGClass_Selector::StaticVarnikClass()));
  selector->SetExpressionMacro(AExpressionMacro);
  selector->SetSelectionObject(ASelectionObject);
  return selector;
}

void TGClass_Selectors::InitProperties() { LoadClassCollection(TGClass_Selector::StaticVarnikClass()); }

void TGClass_Selectors::GetCollectionClassInfo(TCollectionOptions& AOptions) const {
  TG_Varnik::GetCollectionClassInfo(AOptions);
  AOptions.CollectionClass = &TGClass_Selector::StaticVarnikClass();
  AOptions.MinItemCount = 0;
}

// ---- TGClass_PreSelection ----

VARNIK_CLASS_DEFINE(TGClass_PreSelection, TG_Varnik, "TGClass_PreSelection")

TGClass_Selectors* TGClass_PreSelection::GetSelectors() const {
  return dynamic_cast<TGClass_Selectors*>(GetObject(SelectorsIdent));
}

void TGClass_PreSelection::AddSelectorsToList(TStringList& List) const {
  const TGClass_Selectors* selectors = GetSelectors();
  if (selectors == nullptr) return;
  for (std::int32_t i = 0; i < selectors->Count(); ++i) {
    const TGClass_Selector* selector = selectors->Selector(i);
    if (selector == nullptr) continue;
    std::string expression = selector->Expression();
    if (!expression.empty()) List.Add(expression);
  }
}

bool TGClass_PreSelection::HasQVSelectors(TQuickConfigList* List) const {
  const TGClass_Selectors* selectors = GetSelectors();
  if (selectors == nullptr) return false;
  bool found = false;
  for (std::int32_t i = 0; i < selectors->Count(); ++i) {
    TGClass_Selector* selector = selectors->Selector(i);
    if (selector == nullptr || !selector->AllowQuickConfig()) continue;
    if (List == nullptr) return true;
    List->emplace_back(selector->SelectorName(), selector);
    found = true;
  }
  return found;
}

bool TGClass_PreSelection::HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam) {
  const TGClass_Selectors* selectors = GetSelectors();
  if (selectors == nullptr) return false;
  bool changed = false;
  for (std::int32_t i = 0; i < selectors->Count(); ++i) {
    TGClass_Selector* selector = selectors->Selector(i);
    if (selector == nullptr || !selector->AllowQuickConfig() || !SameTextLocale(selector->SelectorName(), SelectorName))
      continue;
    if (selector->HasParam())
      selector->SetSelectorDefaultParam(SelectorParam);
    else
      selector->SetExpressionMacro(SelectorParam);
    changed = true;
  }
  return changed;
}

bool TGClass_PreSelection::HasRelatedSelection(std::string_view Relation) const {
  const TGClass_Selectors* selectors = GetSelectors();
  if (selectors == nullptr) return false;
  for (std::int32_t i = 0; i < selectors->Count(); ++i) {
    const TGClass_Selector* selector = selectors->Selector(i);
    if (selector != nullptr && selector->RelatesTo(Relation)) return true;
  }
  return false;
}

void TGClass_PreSelection::InitProperties() {
  InitVarnikClass<TGClass_Selectors>(SelectorsIdent, 1);
  InitProperty<TG_PropertyString>(SelectionNameIdent);
}

// ---- TGClass_PreSelections ----

VARNIK_CLASS_DEFINE(TGClass_PreSelections, TG_Varnik, "TGClass_PreSelections")

TGClass_PreSelection* TGClass_PreSelections::PreSelection(std::int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return dynamic_cast<TGClass_PreSelection*>(At(AIndex));
}

TGClass_PreSelection* TGClass_PreSelections::AddPreSelection() {
  return static_cast<TGClass_PreSelection*>(AddClassToCollection(TGClass_PreSelection::StaticVarnikClass()));
}

void TGClass_PreSelections::InitProperties() { LoadClassCollection(TGClass_PreSelection::StaticVarnikClass()); }

std::string TGClass_PreSelections::GetUserClassName() const { return GetResourceText(kMsgSelectors); }

// ---- TGClass_TableSelection ----

VARNIK_CLASS_DEFINE(TGClass_TableSelection, TG_Varnik, "TGClass_TableSelection")

TGClass_TableSelection::TGClass_TableSelection() = default;
TGClass_TableSelection::~TGClass_TableSelection() = default;

void TGClass_TableSelection::InitProperties() {
  InitProperty<TG_PropertyString>(ExpressionMacroIdent);
  InitProperty<TG_PropertyString>(SelectionNameIdent);
  InitProperty<TG_PropertyString>(SelectorDefaultParamIdent);
  InitProperty<TG_PropertyByte>(AllowQuickConfigIdent);
}

void TGClass_TableSelection::InitRuntime() {
  FSelector = TG_Varnik::CreateRoot<TGClass_Selector>();
  FSelector->ParentVarnik = this;
}

void TGClass_TableSelection::FreeRuntime() { FSelector.reset(); }

void TGClass_TableSelection::AfterInitProperties() { FillSelector(); }

void TGClass_TableSelection::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TGClass_TableSelection*>(&source);
  if (other == nullptr) return;
  CheckAssignRuntimeClass(other->FSelector.get(), FSelector);
}

void TGClass_TableSelection::FillSelector() {
  if (!FSelector) InitRuntime();
  FSelector->SetSelectorName(SelectionName());
  FSelector->SetExpressionMacro(GetExpressionMacro());
  FSelector->SetSelectorDefaultParam(SelectorDefaultParam());
  FSelector->SetAllowQuickConfig(AllowQuickConfig());
}

void TGClass_TableSelection::SetExpressionMacro(std::string_view Value) {
  SetPVString(ExpressionMacroIdent, Value);
  if (FSelector) FSelector->SetExpressionMacro(Value);
}

TSelectorParamType TGClass_TableSelection::ParamType() const {
  return FSelector ? FSelector->ParamType() : GetParamPlaceholderKind(GetExpressionMacro());
}

std::string TGClass_TableSelection::Expression() const {
  return ReplaceSelectorParam(GetExpressionMacro(), SelectorDefaultParam(), ParamType());
}

std::string TGClass_TableSelection::GetParamFrameText() const {
  return FSelector ? FSelector->GetParamFrameText() : SelectorDefaultParam();
}

double TGClass_TableSelection::GetParamAsDate() const {
  return FSelector ? FSelector->GetParamAsDate() : YYYYMMDDTextToDate(SelectorDefaultParam());
}

double TGClass_TableSelection::GetParamAsNumber() const { return FSelector ? FSelector->GetParamAsNumber() : 0; }

void TGClass_TableSelection::SetParamAsDate(double AValue) {
  if (!FSelector) return;
  FSelector->SetParamAsDate(AValue);
  SetSelectorDefaultParam(FSelector->SelectorDefaultParam());
}

void TGClass_TableSelection::SetParamAsNumber(double AValue) {
  if (!FSelector) return;
  FSelector->SetParamAsNumber(AValue);
  SetSelectorDefaultParam(FSelector->SelectorDefaultParam());
}

void TGClass_TableSelection::GetUsedDatTypes(TStringList& List) const {
  CollectMacroTablePrefixes(GetExpressionMacro(), List);
}

void TGClass_TableSelection::AddQueryFieldNames(TStringList& List) const {
  CollectMacroNamesUpper(GetExpressionMacro(), List);
}

bool TGClass_TableSelection::HasQVSelector(TQuickConfigList* List) {
  if (!AllowQuickConfig()) return false;
  if (List != nullptr) List->emplace_back(SelectionName(), FSelector.get());
  return true;
}

bool TGClass_TableSelection::HasChangedQVSelector(std::string_view SelectorName, std::string_view SelectorParam) {
  if (!AllowQuickConfig() || !SameTextLocale(SelectionName(), SelectorName)) return false;
  if (HasParam()) {
    SetSelectorDefaultParam(SelectorParam);
    if (FSelector) FSelector->SetSelectorDefaultParam(SelectorParam);
  } else {
    SetExpressionMacro(SelectorParam);
  }
  return true;
}

std::string TGClass_TableSelection::GetUserClassName() const {
  return GetResourceText(HasAsParent(kSampleSourceOptionsClassID) ? kMsgSelection : kMsgPostSelection);
}

// ---- Registration ----

void ProvideSelectorClasses() {
  ProvideVarnikClass(kTableSelectionClassID, TGClass_TableSelection::StaticVarnikClass(), {.ImageIndex = 120});
  ProvideVarnikClass(kSelectorClassID, TGClass_Selector::StaticVarnikClass());
  ProvideVarnikClass(kSelectorsClassID, TGClass_Selectors::StaticVarnikClass());
  ProvideVarnikClass(kPreSelectionClassID, TGClass_PreSelection::StaticVarnikClass());
  ProvideVarnikClass(kPreSelectionsClassID, TGClass_PreSelections::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_Selector::StaticVarnikClass(),
                           {{1, "SelectorName", "TG_PropertyString"},
                            {2, "SelectionObject", "TG_PropertyString"},
                            {3, "ExpressionMacro", "TG_PropertyString"},
                            {4, "Options", "TG_PropertyWord32"},
                            {5, "SelectorDefaultParam", "TG_PropertyString"},
                            {6, "AllowQuickConfig", "TG_PropertyByte"},
                            {7, "SelectorDictionary", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_Selectors::StaticVarnikClass(), {{0, "Selector", "TGClass_Selector"}});
  RegisterVarnikAttributes(TGClass_PreSelection::StaticVarnikClass(),
                           {{1, "Selectors", "TGClass_Selectors"}, {2, "SelectionName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_PreSelections::StaticVarnikClass(), {{0, "PreSelection", "TGClass_PreSelection"}});
  RegisterVarnikAttributes(TGClass_TableSelection::StaticVarnikClass(),
                           {{1, "ExpressionMacro", "TG_PropertyString"},
                            {2, "SelectionName", "TG_PropertyString"},
                            {3, "SelectorDefaultParam", "TG_PropertyString"},
                            {4, "AllowQuickConfig", "TG_PropertyByte"}});
}

}  // namespace varnik
