// The unit maintenance of opening: dynamic units of older definitions converted, missing field
// units completed from the system definitions, and the changed rows written back.
#include "database/model/Database.h"

#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

bool TGClass_Database::STRUCTURE_HasDynamicUnits() {
  return ObjectTypeDefinitions != nullptr && ObjectTypeDefinitions->HasDynamicUnits();
}

void TGClass_Database::STRUCTURE_ConvertDynamicUnits() {
  varnik::MeasurementDescription().ConvertDataTypeDynamicUnits(*this);
  if (ObjectTypeDefinitions == nullptr) return;
  TGClass_ObjectTypeDefinitions& definitions = *ObjectTypeDefinitions;
  definitions.ConvertDynamicUnitToUCSSystem();
  for (TGClass_TableStructure* structure : definitions.DefinitionsCoreStructures()) {
    const std::string descriptor = structure->GetDescription()->Tab_Desc();
    const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    for (std::int32_t i = 0; i < fields.FieldCount(); ++i) OBJECTTYPE_UpdateLOCSTRS(descriptor, *fields.FieldDef(i));
  }
  // No version text: the row keeps its version, only the options lose the dynamic-unit bit.
  const TGClass_ObjectTypes& objectTypes = *definitions.GetObjectTypes();
  for (std::int32_t i = 0; i < objectTypes.Count(); ++i)
    if (const TGClass_ObjectType* objectType = objectTypes.ObjectType(i))
      OBJECTTYPE_UpdateLOCTYPES(objectType->Descriptor(), objectType->Options(), "", objectType->DisplayName());
}

void TGClass_Database::STRUCTURE_CompleteFieldUnits() {
  varnik::MeasurementDescription().CompleteDataTypeFieldUnits(*this);
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (ObjectTypeDefinitions == nullptr || system == nullptr) return;
  for (TGClass_TableStructure* structure : ObjectTypeDefinitions->DefinitionsCoreStructures()) {
    const std::string descriptor = structure->GetDescription()->Tab_Desc();
    const TGClass_TableStructure* systemStructure = system->FindDefinitionsCoreStructure(descriptor);
    if (systemStructure == nullptr) continue;
    const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
      TGClass_FieldDef& field = *fields.FieldDef(i);
      if (!field.Field_Unit().empty()) continue;
      const TGClass_FieldDef* systemField = systemStructure->GetFieldDefs()->FindFieldDef(field.Field_Name());
      if (systemField == nullptr || systemField->Field_Unit().empty()) continue;
      field.SetField_Unit(systemField->Field_Unit());
      field.SetField_LongPlain(systemField->Field_Long());
      OBJECTTYPE_UpdateLOCSTRS(descriptor, field);
    }
  }
}

}  // namespace varnik
