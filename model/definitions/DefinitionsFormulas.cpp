// What the definitions hand the object model when objects are edited: the formulas, plausibility
// checks and field dependencies of a table or of an object type's general data, the code-scan
// support, and the data files formulas need when an object type is installed elsewhere.
#include <string>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableFormulas.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Items of the code-scan configuration (class 1042), stored formats.
constexpr std::int32_t kCodeScanNewRecordCodeFieldIdent = 2;
// The configuration's own formula collection, which GatherFormulas takes in place of the table's
// formulas for a code-scan record.
constexpr std::int32_t kCodeScanFormulasIdent = 5;
constexpr std::int32_t kGeneralDataKind = 1;

// The structure of that descriptor, else the general-data structures of the object type of it.
template <class Action>
void ForDescribedStructures(const TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                            Action action) {
  // A table wins over an object type with the same descriptor, and the search ends there. An
  // object type can run the action several times, once per general-data structure; an unknown
  // descriptor never runs it, so the callers' destinations stay as they were.
  if (TGClass_TableStructure* structure = definitions.FindDefinitionsCoreStructure(descriptor)) {
    action(*structure);
    return;
  }
  if (!definitions.HasObjectType(descriptor)) return;
  for (TGClass_TableStructure* structure : definitions.ObjectTypeCoreStructures(descriptor, kGeneralDataKind))
    action(*structure);
}

void RemoveFormulasIf(TG_Varnik& formulas, bool (*remove)(const TFormulaEditLimits&)) {
  ITableFormulas& operations = TableFormulas();
  // Runs backwards because AtFree shortens the collection: going forwards, the item after a
  // removed one would move into its place and be skipped.
  for (std::int32_t i = formulas.Count() - 1; i >= 0; --i) {
    const TG_Varnik* formula = formulas.At(i)->AsVarnik();
    if (formula != nullptr && remove(operations.EditLimits(*formula))) formulas.AtFree(i);
  }
}

// Adds one structure's formulas to the destination and then removes those that don't fit the kind
// of edit. With trecfcopt_ObjectEdit alone, create-only formulas go while edit-only and
// change-only ones stay. With trecfcopt_ObjectTable alone, both edit-only and create-only ones go.
void GatherFormulas(const TGClass_TableStructure& structure, TFormulaCalculationOptions options,
                    TG_Varnik& destination) {
  // A code-scan record takes its formulas from the configuration alone, unfiltered. Without a
  // configuration or without the formula item nothing is added.
  if (options.Contains(trecfcopt_ObjectCodeScanRecord)) {
    if (const TG_Varnik* config = structure.GetCodeScanConfig())
      if (const TG_Object* formulas = config->GetObject(kCodeScanFormulasIdent))
        destination.AddCollectionClassItems(formulas->AsVarnik());
    return;
  }
  destination.AddCollectionClassItems(structure.GetCalcFormulas());
  destination.AddCollectionClassItems(structure.LocVarFormulas.get());
  // The filters act on the whole destination, formulas gathered before included.
  if (options.Contains(trecfcopt_ObjectChange))
    RemoveFormulasIf(destination, [](const TFormulaEditLimits& limits) { return !limits.ChangeOnly; });
  if (!options.Contains(trecfcopt_ObjectEdit))
    RemoveFormulasIf(destination, [](const TFormulaEditLimits& limits) { return limits.EditOnly; });
  if (!options.Contains(trecfcopt_ObjectCreate))
    RemoveFormulasIf(destination, [](const TFormulaEditLimits& limits) { return limits.CreateOnly; });
}

}  // namespace

bool TGClass_ObjectTypeDefinitions::GetObjectFormulas(std::string_view AStructureDescriptor,
                                                      TFormulaCalculationOptions AFormulaCalculationOptions,
                                                      TG_Varnik& ADestinationFormulas) const {
  ForDescribedStructures(*this, AStructureDescriptor, [&](const TGClass_TableStructure& structure) {
    GatherFormulas(structure, AFormulaCalculationOptions, ADestinationFormulas);
  });
  // Counts what the destination holds now, including items the caller put there before. Pass an
  // empty collection if the answer is to be about this descriptor alone.
  return ADestinationFormulas.Count() > 0;
}

bool TGClass_ObjectTypeDefinitions::HasObjectFormulas(std::string_view AStructureDescriptor,
                                                      TFormulaCalculationOptions AFormulaCalculationOptions) const {
  // A scratch collection of the registered formula class, filled just to see whether anything
  // survives the filters and freed on return. The cast is needed because CreateRuntimeClass is
  // called here from a const method.
  const std::unique_ptr<TG_Varnik> formulas =
      const_cast<TGClass_ObjectTypeDefinitions*>(this)->CreateRuntimeClass(RegisteredClassOf(kCalcFormulasClassID));
  return GetObjectFormulas(AStructureDescriptor, AFormulaCalculationOptions, *formulas);
}

// Asks the object type's core tables one by one and stops at the first that has formulas. Since
// trecfcopt_ObjectTable is the sole option, a table whose formulas are all edit-only or
// create-only counts as having none.
bool TGClass_ObjectTypeDefinitions::ObjectType_HasFormulas(std::string_view AObjectTypeDesc) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  if (objectType == nullptr || objectType->CoreTableNames() == nullptr) return false;
  const TGClass_StringList& tables = *objectType->CoreTableNames();
  for (std::int32_t i = 0; i < tables.Count(); ++i)
    if (HasObjectFormulas(tables.GetString(i), {trecfcopt_ObjectTable})) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::GetObjectPlausibilities(std::string_view AStructureDescriptor,
                                                            TG_Varnik& ADestinationPlausibilities) const {
  ForDescribedStructures(*this, AStructureDescriptor, [&](const TGClass_TableStructure& structure) {
    ADestinationPlausibilities.AddCollectionClassItems(structure.GetPlausibilities());
  });
  // As with the formulas, items already in the destination make this true.
  return ADestinationPlausibilities.Count() > 0;
}

bool TGClass_ObjectTypeDefinitions::GetObjectFieldDependencyDefs(
    std::string_view AStructureDescriptor, TGClass_FieldDependencyDefs& ADestinationFieldDependencyDefs) const {
  ForDescribedStructures(*this, AStructureDescriptor, [&](const TGClass_TableStructure& structure) {
    ADestinationFieldDependencyDefs.AddCollectionClassItems(structure.GetFieldDependencyDefs());
  });
  return ADestinationFieldDependencyDefs.Count() > 0;
}

// Finds the structure in the system set, by table descriptor first and then as an object type's
// general data, and returns its configuration. The result points into the system set, so it must
// not be used after that set is freed or replaced.
TG_Varnik* TGClass_ObjectTypeDefinitions::GetCodeScanSupport(std::string_view AStructureDescriptor) const {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (AStructureDescriptor.empty() || system == nullptr) return nullptr;
  const TGClass_TableStructure* systemStructure = system->FindDefinitionsCoreStructure(AStructureDescriptor);
  if (systemStructure == nullptr)
    systemStructure = system->FindObjectTypeCoreStructure(AStructureDescriptor, kGeneralDataKind);
  if (systemStructure == nullptr || !systemStructure->HasCodeScanSupport()) return nullptr;
  // The configuration is always the system's, also for a database's own copy of the structure.
  TG_Varnik* config = systemStructure->GetCodeScanConfig();
  // Looked up by the system structure's table descriptor, because the argument may have named an
  // object type. If this set lacks the table, or its copy lacks the field that receives the code
  // of a new record, there is no support.
  const TGClass_TableStructure* own = FindDefinitionsCoreStructure(systemStructure->GetDescription()->Tab_Desc());
  const TGClass_FieldDefs* ownFields = own != nullptr ? own->GetFieldDefs() : nullptr;
  if (ownFields == nullptr || !ownFields->HasField(config->GetPVString(kCodeScanNewRecordCodeFieldIdent))) return nullptr;
  return config;
}

// Collects the file names needed by the calculation formulas of the object type's core structures,
// then copies them. Names are appended to both paths as they are, so each path must end with its
// delimiter: "C:\Src\" and "a.txt" give "C:\Src\a.txt".
void TGClass_ObjectTypeDefinitions::CopyObjectTypeFormulas(std::string_view AObjectTypeDescriptor,
                                                           std::string_view ASPath, std::string_view ADPath) const {
  TStringList names;
  ITableFormulas& operations = TableFormulas();
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor))
    if (const TG_Varnik* formulas = structure->GetCalcFormulas()) operations.RequiredFileNamesInstall(*formulas, names);
  for (const std::string& name : names) {
    if (name.empty()) continue;
    UpdateFileCopy(std::string(ASPath) + name, std::string(ADPath) + name, 0);
  }
}

}  // namespace varnik
