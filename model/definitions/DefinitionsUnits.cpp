// Units of the definitions: unit questions over the core structures, unit-system changes applied
// to all of them, the unit-bearing copies of an object type's tables, and the object types'
// data-sequence catalogues (reached through DefinitionsMasksUnits.h).
#include <memory>
#include <utility>

#include "core/app/DataseqCalculation.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/util/RegisteredSlot.h"
#include "model/definitions/DefinitionsMasksUnits.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(DataSequenceCatalogueSlot, "RegisterDataSequenceCatalogue", "input masks (catalogues/masks)",
                      IDataSequenceCatalogue, TNoDataSequenceCatalogue);
VARNIK_INTERFACE_SLOT(DefinitionsMaskRegistrySlot, "RegisterDefinitionsMaskRegistry", "input masks (catalogues/masks)",
                      IDefinitionsMaskRegistry, TNoDefinitionsMaskRegistry);

}  // namespace

IDefinitionsMaskRegistry& DefinitionsMaskRegistry() {
  return DefinitionsMaskRegistrySlot().Get();
}
std::unique_ptr<IDefinitionsMaskRegistry> RegisterDefinitionsMaskRegistry(
    std::unique_ptr<IDefinitionsMaskRegistry> impl) {
  return DefinitionsMaskRegistrySlot().Replace(std::move(impl));
}

IDataSequenceCatalogue& DataSequenceCatalogue() {
  return DataSequenceCatalogueSlot().Get();
}
std::unique_ptr<IDataSequenceCatalogue> RegisterDataSequenceCatalogue(std::unique_ptr<IDataSequenceCatalogue> impl) {
  return DataSequenceCatalogueSlot().Replace(std::move(impl));
}

// ---- Object type ----

void TGClass_ObjectType::LoadDataSequenceTypes() {
  // Read into a new catalogue and swapped in only when the read succeeded.
  if (std::unique_ptr<TG_Varnik> holder = DataSequenceCatalogue().Load(Descriptor()))
    FDataSequenceTypesHolder = std::move(holder);
}

// ---- Questions ----

bool TGClass_ObjectTypeDefinitions::HasDynamicUnits() const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i)
    if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i); objectType && objectType->HasDynamicUnits())
      return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeHasFieldsConvertUnits(std::string_view AObjectTypeDesc) const {
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDesc))
    if (structure->GetFieldDefs()->HasFieldUnitConvert()) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::HasUnitSystem(std::string_view AUnitSystem) const {
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures())
    if (structure->GetFieldDefs()->HasUnitSystem(AUnitSystem)) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::HasUnitSystem(const TStringList& AObjectTypeList,
                                                  std::string_view AUnitSystem) const {
  // A missing object type has no core structures: its walk is empty.
  for (const std::string& objectType : AObjectTypeList)
    for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(objectType))
      if (structure->GetFieldDefs()->HasUnitSystem(AUnitSystem)) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::CanHaveUnits(std::string_view AObjectTypeDescriptor) const {
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor))
    if (structure->GetDescription()->CanHaveUnits()) return true;
  return false;
}

// ---- Changes to every core structure ----

void TGClass_ObjectTypeDefinitions::CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures())
    structure->GetFieldDefs()->CopyUnitSystem(ASourceGUID, ADestGUID);
}

void TGClass_ObjectTypeDefinitions::RemoveUnitSystem(std::string_view AUnitSystem) {
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures())
    structure->GetFieldDefs()->RemoveUnitSystem(AUnitSystem);
}

void TGClass_ObjectTypeDefinitions::ConvertDynamicUnitToUCSSystem() {
  GetObjectTypes()->RemoveDynamicUnits();
  GetJSONExportCoreStructures()->ConvertDynamicUnitToUCSSystem();
}

void TGClass_ObjectTypeDefinitions::Internal_AddDisplayUnitsToMeter() {
  GetJSONExportCoreStructures()->Internal_AddDisplayUnitsToMeter();
}

void TGClass_ObjectTypeDefinitions::DetectUnknownUnitSymbols(TStringList& AProtokoll) const {
  GetJSONExportCoreStructures()->DetectUnknownUnitSymbols(AProtokoll);
}

// ---- Extraction ----

void TGClass_ObjectTypeDefinitions::AddTableStructuresForUnits(std::string_view AObjectTypeDescriptor,
                                                               TGClass_TableStructures& ADestinationStructures) const {
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    if (!structure->GetDescription()->CanHaveUnits()) continue;
    auto* copy = static_cast<TGClass_TableStructure*>(
        ADestinationStructures.AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
    copy->AssignClass(structure);
    TGClass_FieldDefs* fields = copy->GetFieldDefs();
    fields->ClearFields();
    const TGClass_FieldDefs* sourceFields = structure->GetFieldDefs();
    for (std::int32_t i = 0; i < sourceFields->FieldCount(); ++i) {
      const TGClass_FieldDef* field = sourceFields->FieldDef(i);
      if (field != nullptr && field->FieldTypeType() == varnft_Double)
        fields->InsertFieldDefCopy(fields->FieldCount(), *field);
    }
  }
}

// ---- Data-sequence types ----

void TGClass_ObjectTypeDefinitions::LoadDataSequenceTypes() {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i)
    if (TGClass_ObjectType* objectType = objectTypes->ObjectType(i)) objectType->LoadDataSequenceTypes();
}

TG_Varnik* TGClass_ObjectTypeDefinitions::GetDataSequenceTypesHolder(std::string_view AObjecttypeDesc) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjecttypeDesc);
  return objectType != nullptr ? objectType->FDataSequenceTypesHolder.get() : nullptr;
}

bool TGClass_ObjectTypeDefinitions::HasObjectTypeDataSequenceTypes(std::string_view AObjecttypeDesc) const {
  const TG_Varnik* holder = GetDataSequenceTypesHolder(AObjecttypeDesc);
  return holder != nullptr && DataSequenceCatalogue().CountTypes(*holder) > 0;
}

void TGClass_ObjectTypeDefinitions::BuildDataSequenceParameters(TGClass_VarnikTree& ATree, std::string_view ASNDName,
                                                               std::string_view AObjecttypeDesc,
                                                               std::string_view AUnitSystem,
                                                               const TGClass_TableStructure& ATableStructure) const {
  constexpr std::int32_t kFirstParameterField = 2;
  const TG_Varnik* holder = GetDataSequenceTypesHolder(AObjecttypeDesc);
  std::unique_ptr<TGClass_TableStructure> copy(
      static_cast<TGClass_TableStructure*>(ATableStructure.CreateRootClassCopy().release()));
  auto entries = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  copy->SNDDATA_SetUnit(holder != nullptr ? DataSequenceCatalogue().UnitSymbol(*holder, ASNDName, AUnitSystem)
                                          : std::string());
  const TGClass_FieldDefs* fields = copy->GetFieldDefs();
  if (fields == nullptr) return;
  fields->GetFieldNamesExt(*entries, {}, {}, kFirstParameterField, -1, kParameterTreeItemImage);
  // Without options every field of the range gives one entry, in field order.
  const TGClass_FieldDefs* sourceFields = ATableStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < entries->EntryCount(); ++i)
    entries->Entry(i)->SetFieldDef(sourceFields != nullptr ? sourceFields->FieldDef(kFirstParameterField + i)
                                                           : nullptr);
  const TGClass_TableDescription* description = copy->GetDescription();
  TGClass_VarnikTreeNode* root =
      ATree.AddNameDescriptorNode(nullptr, description != nullptr ? description->DisplayNameCLDefault() : std::string(),
                                  copy->GetStructureDescriptor(), copy->GetImageIndex(), nullptr);
  entries->SortUp(true);
  entries->AddToTree(ATree, root);
}

TGClass_FieldDef* TGClass_ObjectTypeDefinitions::FindINVZInfoField(std::string_view AObjectTypeDesc,
                                                                   std::int32_t ATableType) const {
  const TGClass_TableStructure* structure = FindObjectTypeDataStructure(AObjectTypeDesc, ATableType, false);
  return structure != nullptr ? structure->GetFieldDefs()->FindFieldDef("INVZBEG") : nullptr;
}

}  // namespace varnik
