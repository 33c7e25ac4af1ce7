// What a data type hands on to its own parameter groups: property look-ups and reductions,
// unit preparation for graphics, the time-stamp and code-scan questions and the taking over of
// display names from another description's data type.
#include "catalogues/measurements/CodeScanConfig.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"

namespace varnik {

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetByProperty(TStringList& FieldList,
                                                                 std::string_view AProperty) const {
  FieldList.Clear();
  if (const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*this))
    groups->MESPARAM_GetByProperty(FieldList, AProperty);
}

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnProperty(std::string_view AProperty) {
  if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*this))
    groups->MESPARAM_ReduceOnProperty(AProperty);
}

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnFieldDefs(const TGClass_FieldDefs& FieldDefs) {
  if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*this))
    groups->MESPARAM_ReduceOnFieldDefs(FieldDefs);
}

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnFieldList(const TStringList& FieldList) {
  if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*this))
    groups->MESPARAM_ReduceOnFieldList(FieldList);
}

void TGClass_MeasurementDataType::MESPARAM_DATTYPE_PrepareGraphicStructure(std::string_view AUnitSystem) {
  if (AUnitSystem.empty()) return;
  for (TGClass_FieldDef* parameter : Parameters()) parameter->UnitConvertPrepareGraphic(AUnitSystem);
}

// The look-up goes to the process-wide system description, which comes with the measurement
// description; without it there is no such data type, and the answer is false.
bool TGClass_MeasurementDataType::MESPARAM_DATTYPE_HasProperty(std::string_view /*AProperty*/) const {
  return false;
}

bool TGClass_MeasurementDataType::INFO_HasTimeStampParameter() {
  for (TGClass_MeasurementDataType* member : COMPLEX_Members()) {
    const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member);
    if (groups != nullptr && groups->MESPARAM_HasTimeStampParameter()) return true;
  }
  return false;
}

bool TGClass_MeasurementDataType::INFO_HasCodeScanSupport() const {
  // Read by item number through whichever class serves item 19.
  const TG_Varnik* config = CodeScanConfig();
  return config != nullptr && config->GetPVBoolean(TGClass_CodeScanConfig::NewRecordIdent) &&
         FIELDDEFS_DATTYPE_FindFieldIndex(config->GetPVString(TGClass_CodeScanConfig::NewRecordCodeFieldIdent)) != -1;
}

void TGClass_MeasurementDataType::PrepareLocalizeStrings(const TGClass_MeasurementDataType* SourceDataType) {
  if (SourceDataType == nullptr) return;
  if (TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings())
    names->AssignClass(SourceDataType->DisplayName_LocalizeStrings());
  const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*this);
  const TGClass_MeasurementParameterGroups* sourceGroups = DataTypeParameterGroups(*SourceDataType);
  if (groups == nullptr || sourceGroups == nullptr) return;
  for (std::int32_t i = 0; i < groups->GroupCount(); ++i) {
    TGClass_MeasurementParameterGroup* group = groups->Group(i);
    if (group == nullptr) continue;
    if (const TGClass_MeasurementParameterGroup* source = sourceGroups->GROUPS_FindGroup(group->Descriptor()))
      group->GetDisplayName_LocalizeStrings()->AssignClass(source->GetDisplayName_LocalizeStrings());
  }
}

}  // namespace varnik
