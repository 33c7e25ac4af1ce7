// The input values of OpenDocument templates as analysis input values: each field gets a new
// definition of its kind, owned by its value, and the value's result text fills the field.
#include "analyses/values/InputValueServices.h"

#include <memory>
#include <vector>

#include "analyses/AnalysisTypes.h"
#include "analyses/config/InputProperty.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "exchange/odt/OpenDocumentText.h"

namespace varnik {

namespace {

// Text, and a value outside the enumerators, leave the switch and reach the common return, so both
// become text properties.
TInputPropertyType PropertyTypeOf(TOdtInputKind AKind) {
  switch (AKind) {
    case TOdtInputKind::Numeric:
      return iptp_numeric;
    case TOdtInputKind::Date:
      return iptp_date;
    case TOdtInputKind::Text:
      break;
  }
  return iptp_text;
}

// FValues and FKinds run in parallel: Add appends to both and Clear empties both, so one index
// names the same field in each. A change to only one of them would pair a macro name with the
// wrong kind.
class TAnalysisOdtInputValues final : public IOdtInputValues {
 public:
  TAnalysisOdtInputValues() : FValues(TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>()) {}

  void Clear() override {
    FValues->FreeAll();
    FKinds.clear();
  }

  // The local property is destroyed when Add returns, so later reads go through Definition, which
  // asks the stored value for its definition.
  void Add(TOdtInputKind AKind, std::string_view AMacroName, std::string_view ACaption) override {
    auto property = TG_Varnik::CreateRoot<TGClass_InputProperty>();
    property->SetPropertyType(PropertyTypeOf(AKind));
    property->SetMacroName(AMacroName);
    property->SetDescription(ACaption);
    // The string definitions are looked up only after the property type is set, and only for text;
    // numeric and date fields skip the call.
    if (AKind == TOdtInputKind::Text && property->StringDefinitions() != nullptr)
      property->StringDefinitions()->SetPropertyType(tipt_Simple);
    TGClass_InputPropertyValue* value = FValues->AddProperty(*property, {}, false);
    value->ShowVariations = false;
    value->ShowUseInAnalysisName = false;
    FKinds.push_back(AKind);
  }

  std::int32_t Count() const override { return FValues->Count(); }
  // An index outside the list throws std::out_of_range; -1 becomes the largest size_t and fails
  // the same check.
  TOdtInputKind Kind(std::int32_t AIndex) const override { return FKinds.at(static_cast<std::size_t>(AIndex)); }
  std::string MacroName(std::int32_t AIndex) const override { return Definition(AIndex).MacroName(); }
  std::string Caption(std::int32_t AIndex) const override { return Definition(AIndex).Description(); }
  std::string InputValue(std::int32_t AIndex) const override { return Value(AIndex).InputValue(); }
  void SetInputValue(std::int32_t AIndex, std::string_view AValue) override { Value(AIndex).SetInputValue(AValue); }
  std::string ResultValue(std::int32_t AIndex) const override { return Value(AIndex).ResultValue(); }

 private:
  // The pointer is dereferenced unchecked, so callers keep AIndex from 0 to Count() - 1.
  TGClass_InputPropertyValue& Value(std::int32_t AIndex) const { return *FValues->Value(AIndex); }
  const TGClass_InputProperty& Definition(std::int32_t AIndex) const { return *Value(AIndex).PropertyDefinitions(); }

  std::unique_ptr<TGClass_InputPropertiesValues> FValues;
  std::vector<TOdtInputKind> FKinds;
};

}  // namespace

void RegisterOdtInputValues() {
  // Each call of the factory makes a new, empty collection that its caller owns.
  OdtInputValuesFactory().Replace([] { return std::unique_ptr<IOdtInputValues>(new TAnalysisOdtInputValues()); });
}

}  // namespace varnik
