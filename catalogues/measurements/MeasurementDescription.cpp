// The measurement description: its items, "INVDEF.SYS" with the built-in data type "G78", the
// structural check, the completion from the system description and the system description itself.
#include "catalogues/measurements/MeasurementDescription.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/CodeScanConfig.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/LegacyStream.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Bits 5, 6, 12 and 13: without date and name, system, class of the system itself.
constexpr std::uint32_t kSystemDataTypeOptions = 12384;
// Bits 0 and 1 (1 + 2).
constexpr std::uint32_t kSystemGroupOptions = 3;
// Bits 8 (visible parameter) and 9.
constexpr std::uint32_t kSystemFieldOptions = 768;

// The single owner of the system description. As a static inside the function it is constructed on
// first use; it holds null until CreateSystemMeasurementDescription and again after
// FreeSystemMeasurementDescription.
std::unique_ptr<TGClass_MeasurementDescription>& SystemDescription() {
  static std::unique_ptr<TGClass_MeasurementDescription> description;
  return description;
}

// Each field gets the data type's descriptor as its group, the same name under which
// DESCRIPTION_AddSystemDataTypes creates the group holding it.
void AddSystemField(TGClass_FieldDefs& fields, std::string_view name, std::string_view type, std::uint8_t length,
                    std::uint16_t count) {
  TGClass_FieldDef* field = fields.AddField(name, type, length, 0, name);
  field->SetField_Cnt(count);
  field->SetField_Opt(kSystemFieldOptions);
  field->SetField_Grp(kSystemDataTypeDescriptor);
}

// The translation ID of a data type: that of the first investigation type listing it.
std::int32_t DataTypeLanguage(const TGClass_MeasurementDescription& description, std::string_view descriptor,
                              const TGClass_ObjectTypeDefinitions* definitions) {
  // Null is allowed and falls back to the system's definitions; if those are missing too, -1
  // stands for no translation ID.
  if (definitions == nullptr) definitions = SystemObjectTypeDefinitions();
  if (definitions == nullptr) return -1;
  TStringList invTypes;
  description.GetInvTypes()->INVTYPES_GetDescListForDatTyp(descriptor, invTypes);
  return invTypes.Empty() ? -1 : definitions->FindInvTypeTranslationID(invTypes[0]);
}

// Without translation types the answer is German. Otherwise the ID is passed on even when it is
// -1, and the translation types choose the language for it.
TResourceLanguage DataTypeResourceLanguage(const TGClass_MeasurementDescription& description,
                                           std::string_view descriptor,
                                           const TGClass_ObjectTypeDefinitions* definitions) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  if (types == nullptr) return gstr_german;
  return types->GetTranslationTypeResourceLanguage(DataTypeLanguage(description, descriptor, definitions));
}

// A database data type takes over its system namesake's texts, options and parameter texts.
void CompleteDataType(TGClass_MeasurementDataType& dataType, const TGClass_MeasurementDataType* system,
                      TResourceLanguage language) {
  if (system != nullptr) {
    if (const TGClass_LocalizeStrings* names = system->DisplayName_LocalizeStrings())
      dataType.DisplayName_LocalizeStrings()->AssignClass(names);
    dataType.OPTIONS_AssignSystemOptionsToDatabase(system);
    if (system->INFO_HasCodeScanSupport()) {
      // The system names the code field, but the flag is set on the database data type's own field
      // of that name, if it has one.
      const std::string codeField = system->CodeScanConfig()->GetPVString(TGClass_CodeScanConfig::NewRecordCodeFieldIdent);
      if (TGClass_FieldDef* field = dataType.MESPARAM_DATTYPE_FindFieldDef(codeField)) field->EditOnce = true;
    }
  }
  // Runs without a system namesake as well: source is then null for every field, and the language
  // is still passed on.
  for (TGClass_FieldDef* field : dataType.Parameters()) {
    const TGClass_FieldDef* source = system != nullptr ? system->MESPARAM_DATTYPE_FindFieldDef(field->Field_Name()) : nullptr;
    field->PrepareLocalizeStrings(source, language);
    field->AssignSystemParameterViews(source);
  }
}

void RegisterDescriptionAttributes() {
  RegisterVarnikAttributes(TGClass_MeasurementDescription::StaticVarnikClass(),
                           {{1, "InvTypes", "TGClass_MeasurementInvTypes"},
                            {2, "DataTypes", "TGClass_MeasurementDataTypes"}});
}

}  // namespace

// The investigation type classes are provided first, then this class, and its attributes last,
// because they are registered on the class and name their own classes as text.
void ProvideMeasurementDescriptionClasses() {
  ProvideInvestigationTypeClasses();
  ProvideVarnikClass(kMeasurementDescriptionClassID, TGClass_MeasurementDescription::StaticVarnikClass());
  RegisterDescriptionAttributes();
}

// Versions 0 and 1 hold the legacy description object.
VARNIK_CLASS_DEFINE_STREAM(TGClass_MeasurementDescription, TG_Varnik, "TGClass_MeasurementDescription",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"Varnik20-INVDEF", 2, 2, 3, 3},
                               .OldStreamClassID = 2104,
                               .LastLegacyMajor = 1})

void TGClass_MeasurementDescription::InitProperties() {
  // The two children set up here are the ones GetInvTypes and GetDataTypes look up again by the
  // same identifiers.
  InitVarnikClass<TGClass_MeasurementInvTypes>(InvTypesIdent);
  InitVarnikClass<TGClass_MeasurementDataTypes>(DataTypesIdent);
}

void TGClass_MeasurementDescription::InitRuntime() {
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
  LastUserRulerMaxDateSet = false;
}

std::string TGClass_MeasurementDescription::GetUserClassName() const { return GetResourceText(kMsgConfiguration); }

// A const description still hands out a changeable child, so const does not protect the lists from
// edits made through this getter or GetDataTypes.
TGClass_MeasurementInvTypes* TGClass_MeasurementDescription::GetInvTypes() const {
  return ChildAs<TGClass_MeasurementInvTypes>(*this, InvTypesIdent);
}

TGClass_MeasurementDataTypes* TGClass_MeasurementDescription::GetDataTypes() const {
  return ChildAs<TGClass_MeasurementDataTypes>(*this, DataTypesIdent);
}

// Derived from the parents and not stored: a description with a database among its parents belongs
// to that database, any other counts as the system's.
TMESDescriptionType TGClass_MeasurementDescription::GetDescriptionType() const {
  return HasAsParent(kDatabaseClassID) ? mesdest_Database : mesdest_System;
}

// ---- The definitions file ----

void TGClass_MeasurementDescription::LoadVarnikClassFromStream(TVarnikStream& stream) {
  TG_Varnik::LoadVarnikClassFromStream(stream);
  // Has to follow the reading of the items, so that a root G78 brought in by the stream is
  // replaced by the built-in one.
  DESCRIPTION_AddSystemDataTypes();
}

// The built-in data type is left out of the file: it is removed, the rest is saved, and it is
// built anew. It comes back as a new object, so a pointer to it taken before the save is no longer
// valid. AFolder must end with a path delimiter, since the file name is appended directly.
void TGClass_MeasurementDescription::DESCRIPTION_SaveToFolder(std::string_view AFolder) {
  DESCRIPTION_DeleteSystemDataTypes();
  try {
    SaveVarnikClassToFile(std::string(AFolder) + std::string(kMeasurementDescriptionFile));
  } catch (...) {
    // A failed save must not leave the description in memory without its built-in data type, so it
    // is restored before the error goes on.
    DESCRIPTION_AddSystemDataTypes();
    throw;
  }
  DESCRIPTION_AddSystemDataTypes();
}

// Can be called repeatedly. Deleting first frees the old data type and reports its descriptors to
// the investigation types; the new one is then appended and listed with them again.
void TGClass_MeasurementDescription::DESCRIPTION_AddSystemDataTypes() {
  // Exactly one, at the end, whatever the file held.
  DESCRIPTION_DeleteSystemDataTypes();
  TGClass_MeasurementDataType* dataType = GetDataTypes()->AddDataType(kSystemDataTypeDescriptor);
  dataType->DisplayName_LocalizeStrings()->SetupFromResource(kMsgSieveAnalysis);
  dataType->SetOptions(kSystemDataTypeOptions);
  // The groups' class is provided with the class-ID table; a description made before it (an
  // empty file written ahead of the start) gets the data type without its group.
  if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*dataType)) {
    TGClass_MeasurementParameterGroup* group = groups->AddGroup(kSystemDataTypeDescriptor, {});
    group->GetDisplayName_LocalizeStrings()->SetupFromResource(kMsgSieveAnalysis);
    group->SetPVWord32(TGClass_MeasurementParameterGroup::OptionsIdent, kSystemGroupOptions);
    TGClass_FieldDefs* fields = group->GetParamDefs();
    AddSystemField(*fields, "GRZRESULT", "M", 0, 1);
    AddSystemField(*fields, "GRZSOIL", "C", 60, 2);
  }
  // Only investigation types registered as mprt_PrbReg list the built-in data type. This step runs
  // even when the group could not be made.
  TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  for (std::int32_t i = 0; i < invTypes->Count(); ++i) {
    TGClass_MeasurementInvType* invType = invTypes->InvType(i);
    if (invType != nullptr && invType->GetRegTyp() == mprt_PrbReg)
      invType->GetDataTypes()->AddString(kSystemDataTypeDescriptor);
  }
}

// Does nothing when there is no such root, as in a newly created description, so callers need not
// test first.
void TGClass_MeasurementDescription::DESCRIPTION_DeleteSystemDataTypes() {
  DATATYPE_COMPLEX_DeleteDataType(kSystemDataTypeDescriptor);
}

// ---- Checks and completion ----

void TGClass_MeasurementDescription::DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs() {
  // Duplicates found here and errors from the roots' own checks leave through the same catch,
  // which reports them in the context of a structure error.
  try {
    const TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
    // Holds the upper-case descriptors met so far, first of the investigation types and then, once
    // cleared, of the data types.
    TStringList seen;
    seen.SetCaseSensitive(false);
    for (std::int32_t i = 0; i < invTypes->Count(); ++i) {
      const std::string descriptor = invTypes->InvType(i)->Descriptor();
      // Case does not distinguish descriptors: with "Ab" followed by "AB", the first is stored as
      // AB, the second is found at index 0 and the exception names "AB".
      if (seen.IndexOf(UpperCaseAscii(descriptor)) >= 0)
        throw EVarnikError::CreateResFmt(kMsgInvTypeTwice, {descriptor});
      seen.Add(UpperCaseAscii(descriptor));
    }
    // Cleared because uniqueness is required only within each kind; an investigation type and a
    // data type may share a descriptor.
    seen.Clear();
    // Sub data types are included, so a descriptor may not occur twice even below different roots.
    for (const TGClass_MeasurementDataType* dataType : DataTypesPreOrder()) {
      const std::string descriptor = dataType->Descriptor();
      if (seen.IndexOf(UpperCaseAscii(descriptor)) >= 0)
        throw EVarnikError::CreateResFmt(kMsgDataTypeTwice, {descriptor});
      seen.Add(UpperCaseAscii(descriptor));
    }
    // Reached only once the descriptors are known to be unique.
    for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->COMPLEX_CheckBasicDataTypeDefs();
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, kMsgStructureError, {}, EC_DataStructureError);
  }
}

// Matches data types of all levels with the system's by descriptor. One without a namesake still
// goes through CompleteDataType, so that its fields are prepared. Investigation types take over
// nothing but the display names.
void TGClass_MeasurementDescription::DESCRIPTION_AddSystemDataTypeParameters(
    const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) {
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  for (TGClass_MeasurementDataType* dataType : DataTypesPreOrder()) {
    const std::string descriptor = dataType->Descriptor();
    const TResourceLanguage language = DataTypeResourceLanguage(*this, descriptor, AObjectTypeDefinitions);
    const TGClass_MeasurementDataType* source =
        system != nullptr ? system->DATATYPE_COMPLEX_FindDataType(descriptor) : nullptr;
    CompleteDataType(*dataType, source, language);
  }
  // The data types are finished by now even without a system description; the names below have no
  // other source.
  if (system == nullptr) return;
  const TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  for (std::int32_t i = 0; i < invTypes->Count(); ++i) {
    TGClass_MeasurementInvType* invType = invTypes->InvType(i);
    const TGClass_MeasurementInvType* source = system->GetInvTypes()->FindInvType(invType->Descriptor());
    if (source != nullptr)
      invType->GetDisplayName_LocalizeStrings()->AssignClass(source->GetDisplayName_LocalizeStrings());
  }
}

// ---- Data types ----

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_ROOT_FindDataType(
    std::string_view ADescriptor) const {
  // Compares exactly, including case, and only at the top level: the descriptor of a sub data type
  // yields null.
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder())
    if (root->Descriptor() == ADescriptor) return root;
  return nullptr;
}

// Searches all levels in pre-order, so a data type is compared before its sub data types and the
// first match is returned. The comparison respects case, unlike the duplicate check.
TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_COMPLEX_FindDataType(
    std::string_view ADescriptor) const {
  for (TGClass_MeasurementDataType* dataType : DataTypesPreOrder())
    if (dataType->Descriptor() == ADescriptor) return dataType;
  return nullptr;
}

// Only a root can be deleted, together with its sub data types; the descriptor of a sub data type
// is not found and changes nothing.
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataType(std::string_view ADataTypeDescriptor) {
  TGClass_MeasurementDataType* root = DATATYPE_ROOT_FindDataType(ADataTypeDescriptor);
  if (root == nullptr) return;
  TStringList descriptors;
  // Collected before the root is freed, because the investigation types are told the descriptors
  // afterwards, when the objects can no longer be asked.
  root->INFO_COMPLEX_GetDescriptors(descriptors, true);
  TGClass_MeasurementDataTypes* roots = GetDataTypes();
  roots->AtFree(roots->IndexOf(root));
  GetInvTypes()->DataTypeDeleted(descriptors);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem() {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->COMPLEX_ConvertDynamicUnitToUCSSystem();
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DetectUnknownUnitSymbols(TStringList& AProtokoll) {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->COMPLEX_DetectUnknownUnitSymbols(AProtokoll);
}

// The highest parameter ID over all roots, 0 when there are none.
std::uint32_t TGClass_MeasurementDescription::COMPLEX_PARAMID_GetLast() const {
  std::uint32_t last = 0;
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder())
    last = std::max(last, root->MESPARAM_COMPLEX_PARAMID_GetHighest());
  return last;
}

void TGClass_MeasurementDescription::COMPLEX_PARAMID_RepairAll() {
  const std::vector<TGClass_MeasurementDataType*> roots = RootDataTypesInOrder();
  // All roots are cleared before any gets new IDs, so that old IDs do not count towards the
  // highest one.
  for (TGClass_MeasurementDataType* root : roots) root->MESPARAM_COMPLEX_PARAMID_ClearAll();
  // The last ID is determined afresh for each root: if the first root's highest is now 12, the
  // second is handed 12, which keeps the numbering going across roots.
  for (TGClass_MeasurementDataType* root : roots) root->MESPARAM_COMPLEX_PARAMID_Actualize(COMPLEX_PARAMID_GetLast());
}

// Works on the system's object type definitions and not on this description: the table structure
// found under the old descriptor is given the new one. Without definitions or such a structure
// nothing happens.
void TGClass_MeasurementDescription::INVTYPES_ChangesToTableStructures(std::string_view AOldInvDesc,
                                                                       std::string_view ANewInvDesc) {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  TGClass_TableStructure* structure = definitions != nullptr ? definitions->FindInvTypeStructure(AOldInvDesc) : nullptr;
  if (structure != nullptr) structure->GetDescription()->SetTab_InvestigationType(ANewInvDesc);
}

// ---- The system description ----

TGClass_MeasurementDescription* SystemMeasurementDescription() { return SystemDescription().get(); }

// Destroys a description created earlier, so pointers obtained from SystemMeasurementDescription
// before this call become invalid.
void CreateSystemMeasurementDescription() {
  SystemDescription() = TG_Varnik::CreateGlobal<TGClass_MeasurementDescription>();
}

// From here on SystemMeasurementDescription returns null, which the completion of a database
// description accepts.
void FreeSystemMeasurementDescription() { SystemDescription().reset(); }

void LoadSystemMeasurementDescription() {
  TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  const std::string folder = SystemLibraryFolder();
  // CreateSystemMeasurementDescription has to run first; without a description or a library folder
  // the load ends quietly and raises no error.
  if (description == nullptr || folder.empty()) return;
  description->DESCRIPTION_LoadFromFolder(IncludeTrailingPathDelimiter(folder), {});
  description->GetDataTypes()->FIXInvalidFieldDefGroup();
  // Parameter IDs are given out anew after each load, whatever IDs the file held.
  description->COMPLEX_PARAMID_RepairAll();
  description->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
}

// False means that a file was already there and was left untouched. A failed save is reported by
// an exception, not by false.
bool CreateEmptyMeasurementDescriptionFile(std::string_view ASystemFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(ASystemFolder);
  if (FileExists(folder + std::string(kMeasurementDescriptionFile))) return false;
  // The description is a temporary that lives only for this statement; the system description is
  // not touched.
  TG_Varnik::CreateGlobal<TGClass_MeasurementDescription>()->DESCRIPTION_SaveToFolder(folder);
  return true;
}

}  // namespace varnik
