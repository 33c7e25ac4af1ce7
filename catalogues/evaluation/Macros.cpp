// Macro parameters and macros: the token syntax, the value steps and the final macro text.
#include "catalogues/evaluation/Macros.h"

#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"

namespace varnik {

TGClass_MacroParameter::TGClass_MacroParameter() = default;
TGClass_MacroParameter::~TGClass_MacroParameter() = default;
TGClass_MacroParameter::TGClass_MacroParameter(const TGClass_MacroParameter& other) { *this = other; }
TGClass_MacroParameter& TGClass_MacroParameter::operator=(const TGClass_MacroParameter&) { return *this; }
void TGClass_MacroParameter::SetParameterDef(const TGClass_FieldDef*) {}
void TGClass_MacroParameter::ParseToken(std::string_view) {}
bool TGClass_MacroParameter::IsSameMacroParameter(const TGClass_MacroParameter&) const { return false; }
void TGClass_MacroParameter::SetParsingInfo(const TGClass_MacroParameter&) {}
void TGClass_MacroParameter::SetValueInfo(const TGClass_MacroParameter&) {}
void TGClass_MacroParameter::ResetValueInfo() {}
void TGClass_MacroParameter::SetRecordValueFromString(std::string_view) {}
void TGClass_MacroParameter::SetRecordValueFromValue(std::string_view, bool) {}
void TGClass_MacroParameter::DetectStatisticType(std::string_view) {}
void TGClass_MacroParameter::ParseFormatSettings() {}
void TGClass_MacroParameter::FormatValue() {}
bool TGClass_MacroParameter::IsTextParameter() const { return false; }

TGClass_MacroParameter& TGClass_MacroParameters::Add(TGClass_Macro* owner) {
  FItems.push_back(std::make_unique<TGClass_MacroParameter>());
  FItems.back()->Owner = owner;
  return *FItems.back();
}
TGClass_MacroParameter* TGClass_MacroParameters::FindMacroParameter(std::string_view) const { return nullptr; }
TGClass_MacroParameter* TGClass_MacroParameters::FindMacroParameter(const TGClass_MacroParameter&) const {
  return nullptr;
}
bool TGClass_MacroParameters::HasParametersState(TMacroParameterState) const { return false; }
bool TGClass_MacroParameters::HasParametersType(TMacroParameterType) const { return false; }
bool TGClass_MacroParameters::HasParametersFormat(TMacroParameterFormat) const { return false; }
void TGClass_MacroParameters::RemoveParametersByState(TMacroParameterState, bool) {}
void TGClass_MacroParameters::RemoveParametersByType(TMacroParameterType) {}
void TGClass_MacroParameters::FormatValues() {}
bool TGClass_MacroParameters::HasOnlyDetectionLimits() const { return true; }
double TGClass_MacroParameters::GetMinBelowDetectionValue() const { return 0.0; }
double TGClass_MacroParameters::GetMaxBelowDetectionValue() const { return 0.0; }
bool TGClass_MacroParameters::HasTextParameter() const { return false; }

TGClass_Macro::TGClass_Macro() = default;
TGClass_Macro::~TGClass_Macro() = default;
void TGClass_Macro::PrepareMacroParameters() {}
void TGClass_Macro::SetParsingInfo(const TGClass_MacroParameter&) {}
void TGClass_Macro::SetValueInfo(const TGClass_MacroParameter&) {}
void TGClass_Macro::ResetValueInfo() {}
void TGClass_Macro::BuildFinalMacro() {}
std::string TGClass_Macro::CalculationMacro() const { return FinalMacro; }

TGClass_Macro* TGClass_Macros::FindMacro(std::string_view) const { return nullptr; }
TGClass_Macro* TGClass_Macros::CheckAddMacro(std::string_view, TMacroType) { return nullptr; }
void TGClass_Macros::SetParsingInfo(const TGClass_MacroParameter&) {}
void TGClass_Macros::SetValueInfo(const TGClass_MacroParameter&) {}
void TGClass_Macros::ResetValueInfo() {}
void TGClass_Macros::FormatValues() {}
void TGClass_Macros::BuildFinalMacros() {}
void TGClass_Macros::RemoveMacrosByState(TMacroParameterState, bool) {}
void TGClass_Macros::RemoveMacrosByType(TMacroParameterType) {}
bool TGClass_Macros::HasMacroParameter(std::string_view) const { return false; }
void TGClass_Macros::RemoveUselessParameterReferences(TGClass_MacroParameters&) const {}
bool TGClass_Macros::HasMacroParametersFormat(TMacroParameterFormat) const { return false; }

void ProvideMacroClasses() {}

}  // namespace varnik
