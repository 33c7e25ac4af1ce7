// Structure updates of a definitions set: the one-time repairs of structures older versions
// wrote, the test for a newer system version, taking over the system's names and views, renames
// across all object types and the project-ID column around work on object data.
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/app/CustomerSwitches.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/definitions/DefinitionsRuntime.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::int32_t kWellGeneralDataKind = 3;
constexpr std::int32_t kDIN4022FirstMaxFields = 107;
constexpr std::int32_t kSSGSTDT1MaxFields = 127;
constexpr std::int32_t kCodeScanNewRecordCodeFieldIdent = 2;

void ForEachObjectType(const TGClass_ObjectTypeDefinitions& definitions, const auto& action) {
  const TGClass_ObjectTypes* objectTypes = definitions.GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (TGClass_ObjectType* objectType = objectTypes->ObjectType(i)) action(*objectType);
}

void LogDroppedField(const TGClass_ObjectTypeDefinitions& definitions, std::string_view structure,
                     std::string_view field) {
  definitions.LogMsg("Structure update: the field " + std::string(field) + " of the table " + std::string(structure) +
                     " was removed.");
}

// Cuts a structure to at most maxFields from its end; the removed names in field order.
std::vector<std::string> CutFields(TGClass_TableStructure& structure, std::int32_t maxFields) {
  TGClass_FieldDefs* fields = structure.GetFieldDefs();
  std::vector<std::string> removed;
  for (std::int32_t i = maxFields; i < fields->Count(); ++i) removed.push_back(fields->GetFieldName(i));
  while (fields->Count() > maxFields) fields->RemoveFieldAt(fields->Count() - 1);
  return removed;
}

TGClass_TableStructure* AppendCopy(TGClass_TableStructures& structures, const TGClass_TableStructure& source,
                                   std::string_view descriptor, std::string_view displayName) {
  auto* copy = static_cast<TGClass_TableStructure*>(structures.AddClassCopyToCollection(&source));
  copy->GetDescription()->SetTab_Desc(descriptor);
  copy->GetDescription()->DisplayName_LocalizeStrings()->SetupNew(displayName);
  return copy;
}

// "DINT4022" becomes "D4022_01" (its first 107 fields) and "D4022_02" (the key fields and the
// rest); a field lost to both (a repeated name) is logged.
void SplitDIN4022(TGClass_ObjectTypeDefinitions& definitions) {
  TGClass_TableStructure* old = definitions.FindDefinitionsCoreStructure("DINT4022");
  if (old == nullptr) return;
  TGClass_TableStructures& structures = *definitions.GetJSONExportCoreStructures();
  TGClass_TableStructure* first = AppendCopy(structures, *old, "D4022_01", "Angaben zum Kopfblatt DIN 4022 (01)");
  CutFields(*first, kDIN4022FirstMaxFields);
  ForEachObjectType(definitions, [](TGClass_ObjectType& type) { type.ReplaceCoreTableDescriptor("DINT4022", "D4022_01"); });

  TGClass_TableStructure* second = AppendCopy(structures, *old, "D4022_02", "Angaben zum Kopfblatt DIN 4022 (02)");
  CutFields(*second, 2);
  const TGClass_FieldDefs* oldFields = old->GetFieldDefs();
  const TGClass_FieldDefs* firstFields = first->GetFieldDefs();
  TGClass_FieldDefs* secondFields = second->GetFieldDefs();
  std::uint16_t number = 3;
  for (std::int32_t i = 2; i < oldFields->Count(); ++i) {
    const TGClass_FieldDef* field = oldFields->FieldDef(i);
    if (field == nullptr) continue;
    if (firstFields->HasField(field->Field_Name())) {
      if (i >= kDIN4022FirstMaxFields) LogDroppedField(definitions, "DINT4022", field->Field_Name());
      continue;
    }
    auto* added = static_cast<TGClass_FieldDef*>(secondFields->AddClassCopyToCollection(field));
    added->SetField_Cnt(number++);
  }
  ForEachObjectType(definitions,
                    [](TGClass_ObjectType& type) { type.AddCoreTableDescriptorCondition("D4022_01", "D4022_02"); });
  structures.FreeI(old);
}

}  // namespace

void TGClass_ObjectTypeDefinitions::CheckStructureUpdate() {
  if (GetJSONExportCoreStructures() == nullptr) return;
  SplitDIN4022(*this);
  if (TGClass_TableStructure* structure = FindDefinitionsCoreStructure("SSGSTDT1"))
    for (const std::string& field : CutFields(*structure, kSSGSTDT1MaxFields)) LogDroppedField(*this, "SSGSTDT1", field);
  if (CustomerSwitch(kMapSeriesFormulasSwitch)) {
    if (TGClass_TableStructure* structure = FindDefinitionsCoreStructure("S3STAMM")) {
      if (TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef("TK5")) field->SetField_Dic("SHDGK5");
      if (TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef("BOHRPUNKTK")) field->SetField_Dic("SHBPKART");
    }
  }
}

bool TGClass_ObjectTypeDefinitions::ObjectType_StructureNeedsUpdate(std::string_view AObjectTypeDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_ObjectType* systemType = system != nullptr ? system->FindObjectType(AObjectTypeDescriptor) : nullptr;
  if (objectType == nullptr || systemType == nullptr) return false;
  if (!objectType->VersionIsLower(systemType->VersionStr())) return false;
  for (const TGClass_TableStructure* systemStructure : system->ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    const TGClass_TableStructure* here = FindDefinitionsCoreStructure(systemStructure->GetDescription()->Tab_Desc());
    if (here == nullptr) return true;
    if (here->GetDescription()->Tab_Opt() != systemStructure->GetDescription()->Tab_Opt()) return true;
    const TGClass_FieldDefs* systemFields = systemStructure->GetFieldDefs();
    for (std::int32_t i = 0; i < systemFields->Count(); ++i) {
      TGClass_FieldDef* systemField = systemFields->FieldDef(i);
      if (systemField == nullptr) continue;
      TGClass_FieldDef* field = here->GetFieldDefs()->FindFieldDef(systemField->Field_Name());
      if (field == nullptr || !field->Compare_ClassIdenticalWith(systemField)) return true;
    }
  }
  return false;
}

void TGClass_ObjectTypeDefinitions::AddSystemObjectTypeParameters() {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system == nullptr || system == this) return;
  ForEachObjectType(*this, [system](TGClass_ObjectType& objectType) {
    const TGClass_ObjectType* systemType = system->FindObjectType(objectType.Descriptor());
    if (systemType == nullptr) return;
    objectType.ObjectTypeVars()->AssignClass(systemType->ObjectTypeVars());
    objectType.DisplayName_LocalizeStrings()->AssignClass(systemType->DisplayName_LocalizeStrings());
  });
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    const TGClass_TableStructure* systemStructure =
        system->FindDefinitionsCoreStructure(structure->GetDescription()->Tab_Desc());
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    if (systemStructure != nullptr) {
      structure->GetDescription()->DisplayName_LocalizeStrings()->AssignClass(
          systemStructure->GetDescription()->DisplayName_LocalizeStrings());
      if (systemStructure->HasCodeScanSupport()) {
        const std::string codeField =
            systemStructure->GetCodeScanConfig()->GetPVString(kCodeScanNewRecordCodeFieldIdent);
        if (TGClass_FieldDef* field = fields->FindFieldDef(codeField)) field->EditOnce = true;
      }
    }
    const auto language = static_cast<TResourceLanguage>(structure->GetDescription()->ResourceLanguage());
    for (std::int32_t i = 0; i < fields->Count(); ++i) {
      TGClass_FieldDef* field = fields->FieldDef(i);
      if (field == nullptr) continue;
      const TGClass_FieldDef* systemField =
          systemStructure != nullptr ? systemStructure->GetFieldDefs()->FindFieldDef(field->Field_Name()) : nullptr;
      field->PrepareLocalizeStrings(systemField, language);
      field->AssignSystemParameterViews(systemField);
    }
  }
}

void TGClass_ObjectTypeDefinitions::UpdateParameterViews(const TGClass_ObjectTypeDefinitions& SourceObjectTypeDefinitions) {
  for (const TGClass_TableStructure* source : SourceObjectTypeDefinitions.DefinitionsCoreStructures()) {
    const TGClass_TableStructure* here = FindDefinitionsCoreStructure(source->GetDescription()->Tab_Desc());
    if (here == nullptr) continue;
    TGClass_FieldDefs* fields = here->GetFieldDefs();
    for (std::int32_t i = 0; i < fields->Count(); ++i) {
      TGClass_FieldDef* field = fields->FieldDef(i);
      const TGClass_FieldDef* sourceField =
          field != nullptr ? source->GetFieldDefs()->FindFieldDef(field->Field_Name()) : nullptr;
      if (sourceField != nullptr) field->SYSTEM_Update(*sourceField);
    }
  }
}

void TGClass_ObjectTypeDefinitions::ResetGeneralDataDefaults(TGClass_ObjectTypeDefinitions& ADestination) const {
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    if (structure->GetDescription()->Tab_Type() != kGeneralDataKind) continue;
    const TGClass_TableStructure* destination =
        ADestination.FindDefinitionsCoreStructure(structure->GetDescription()->Tab_Desc());
    if (destination == nullptr) continue;
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    // The first two fields are the key fields.
    for (std::int32_t i = 2; i < fields->Count(); ++i) {
      const TGClass_FieldDef* field = fields->FieldDef(i);
      if (field == nullptr) continue;
      if (TGClass_FieldDef* target = destination->GetFieldDefs()->FindFieldDef(field->Field_Name()))
        target->SetField_Def(field->Field_Def());
    }
  }
}

void TGClass_ObjectTypeDefinitions::KeepOriginalGeneralDataDefaults(std::string_view AObjectTypeDescriptor) {
  TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  // Kept once: later calls would keep a project's defaults instead of the registered ones.
  if (objectType == nullptr || !objectType->OriginalGeneralDataDefaults.empty()) return;
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor, kGeneralDataKind)) {
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t i = 2; i < fields->Count(); ++i)
      if (const TGClass_FieldDef* field = fields->FieldDef(i))
        objectType->OriginalGeneralDataDefaults.push_back(
            {structure->GetDescription()->Tab_Desc(), field->Field_Name(), field->Field_Def()});
  }
}

void TGClass_ObjectTypeDefinitions::RestoreOriginalGeneralDataDefaults(std::string_view AObjectTypeDescriptor) {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr) return;
  for (const TGClass_ObjectType::TOriginalFieldDefault& original : objectType->OriginalGeneralDataDefaults) {
    const TGClass_TableStructure* structure = FindDefinitionsCoreStructure(original.Table);
    TGClass_FieldDef* field = structure != nullptr ? structure->GetFieldDefs()->FindFieldDef(original.Field) : nullptr;
    if (field != nullptr) field->SetField_Def(original.Value);
  }
}

bool TGClass_ObjectTypeDefinitions::RenameField(std::string_view ATableDesc, std::string_view AOldFldName,
                                                std::string_view ANewFldName) {
  const TGClass_TableStructure* structure = FindDefinitionsCoreStructure(ATableDesc);
  TGClass_FieldDef* field = structure != nullptr ? structure->GetFieldDefs()->FindFieldDef(AOldFldName) : nullptr;
  if (field == nullptr) return false;
  field->SetField_Name(ANewFldName);
  return true;
}

void TGClass_ObjectTypeDefinitions::InsertStructures(const TGClass_TableStructures& ATableStructures) {
  GetJSONExportCoreStructures()->InsertStructures(&ATableStructures);
}

void TGClass_ObjectTypeDefinitions::AddFieldPrjID() {
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    fields->AddFieldPrjID();
    const std::int32_t kind = structure->GetDescription()->Tab_Type();
    if (kind != kGeneralDataKind && kind != kWellGeneralDataKind) continue;
    if (TGClass_FieldDef* key = fields->FieldDef(1)) key->SetHasUniqueIndex(false);
  }
}

void TGClass_ObjectTypeDefinitions::RemoveFieldPrjID() {
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    fields->RemoveFieldPrjID();
    const std::int32_t kind = structure->GetDescription()->Tab_Type();
    if (kind != kGeneralDataKind && kind != kWellGeneralDataKind) continue;
    if (TGClass_FieldDef* key = fields->FieldDef(0)) key->SetHasUniqueIndex(true);
  }
}

void TGClass_ObjectTypeDefinitions::ObjectType_ChangeTableDescriptor(std::string_view AOldDesc,
                                                                     std::string_view ANewDesc,
                                                                     bool AKeepOldReference) {
  GetObjectTypes()->SetTableDescs(AOldDesc, ANewDesc, AKeepOldReference);
}

void TGClass_ObjectTypeDefinitions::ObjectType_ChangeDictionaryItemDescriptor(std::string_view AOldDesc,
                                                                              std::string_view ANewDesc) {
  GetObjectTypes()->ChangeDictionaryItemDescriptor(AOldDesc, ANewDesc);
  for (TGClass_TableStructure* structure : DefinitionsDataStructures())
    structure->GetFieldDefs()->ChangeDictionaryItemDescriptor(AOldDesc, ANewDesc);
}

bool TGClass_ObjectTypeDefinitions::NeedsENISO0002FILUpdate() const {
  for (const char* descriptor : {"E2WDCAS", "E2WDFILD"}) {
    const TGClass_TableStructure* structure = FindDefinitionsCoreStructure(descriptor);
    if (structure != nullptr && SameTextAscii(structure->GetDescription()->Tab_InvestigationType(), "FIL")) return true;
  }
  return false;
}

}  // namespace varnik
