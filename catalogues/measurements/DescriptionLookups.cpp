// Read and query operations of the measurement description: finding data types among the roots or
// all data types, the look-ups built on that, investigation types and object types, dictionary
// usage, the language of a data type, the INVID/SMPID conditions and the complex join.
#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/EditInvTypes.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kImageDataType = 111;

// Exact (case-sensitive) membership, where TStringList's own look-up would ignore case.
bool HoldsExactly(const TStringList& list, std::string_view line) {
  return std::find(list.begin(), list.end(), line) != list.end();
}

// The ID comparisons of an SQL condition, " OR " between them; empty for no entries.
template <class TValueOf>
std::string JoinComparisons(const TStringList& entries, std::string_view column, TValueOf valueOf) {
  // The clause is built without brackets. SQL binds AND more tightly than OR, so a caller that
  // combines the result with another condition has to bracket it, and has to handle the empty
  // clause separately.
  std::string clause;
  for (const std::string& entry : entries) {
    if (!clause.empty()) clause += " OR ";
    clause.append(column).append(" = ").append(valueOf(entry));
  }
  return clause;
}

// The data type's registration table type (Tab_Type) to registration type.
TMesPointRegType RegTypeOfTableType(std::uint16_t tableType) {
  switch (tableType) {
    case 1: return mprt_LocReg;
    case 8: return mprt_FilReg;
    case 9: return mprt_PrbReg;
    default: return mprt_Unknown;
  }
}

}  // namespace

// ---- Look-up ----

std::vector<TGClass_MeasurementDataType*> TGClass_MeasurementDescription::DataTypesPreOrder() const {
  // Concatenates what COMPLEX_Members returns for each root, in root order. The vector is a
  // snapshot of plain pointers: the objects stay with the description, so the pointers must not be
  // kept past a change to its data types.
  std::vector<TGClass_MeasurementDataType*> all;
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) {
    const std::vector<TGClass_MeasurementDataType*> members = root->COMPLEX_Members();
    all.insert(all.end(), members.begin(), members.end());
  }
  return all;
}

// Gives an empty vector when there is no data type collection and leaves out null slots, so the
// loops over roots in this file can use each pointer without a check of their own. An index in the
// result need not match the index in the collection.
std::vector<TGClass_MeasurementDataType*> TGClass_MeasurementDescription::RootDataTypesInOrder() const {
  std::vector<TGClass_MeasurementDataType*> roots;
  const TGClass_MeasurementDataTypes* dataTypes = GetDataTypes();
  if (dataTypes == nullptr) return roots;
  for (std::int32_t i = 0; i < dataTypes->DataTypeCount(); ++i)
    if (TGClass_MeasurementDataType* root = dataTypes->DataType(i)) roots.push_back(root);
  return roots;
}

TGClass_MeasurementDataType* TGClass_MeasurementDescription::FindDataType(std::string_view ADescriptor,
                                                                          bool AComplex) const {
  // The flag picks the search range: true asks the look-up that also covers nested data types,
  // false the one limited to roots. The result is null when that look-up finds nothing.
  return AComplex ? DATATYPE_COMPLEX_FindDataType(ADescriptor) : DATATYPE_ROOT_FindDataType(ADescriptor);
}

bool TGClass_MeasurementDescription::DATATYPE_COMPLEX_HasActiveFormulas(std::string_view ADataTypeDescriptor) const {
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  // An unknown data type and one without a formula collection both answer false, so the caller
  // cannot tell them apart from a data type whose formulas are all inactive. The null tests have
  // to stay in front, because the chain stops at the first one that fails.
  return dataType != nullptr && dataType->CalcFormulas() != nullptr && dataType->CalcFormulas()->HasActiveFormulas();
}

bool TGClass_MeasurementDescription::DATATYPE_COMPLEX_HasReadOnlyConditions(std::string_view ADataTypeDescriptor) const {
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  return dataType != nullptr && dataType->Plausibilities() != nullptr &&
         dataType->Plausibilities()->HasReadOnlyConditions();
}

bool TGClass_MeasurementDescription::DATATYPE_COMPLEX_HasValidationConditions(std::string_view ADataTypeDescriptor) const {
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  return dataType != nullptr && dataType->Plausibilities() != nullptr &&
         dataType->Plausibilities()->HasValidationConditions();
}

std::string TGClass_MeasurementDescription::COMPLEX_GetFieldProperty(const TGClass_MeasurementDataType* ADataType,
                                                                     std::string_view AFieldName,
                                                                     std::string_view APropertyName) {
  // A missing data type and a missing field both give an empty string, the same result as a
  // property that is present but empty. Callers that need to know the difference must look up the
  // field themselves.
  if (ADataType == nullptr) return {};
  const TGClass_FieldDef* field = ADataType->MESPARAM_DATTYPE_FindFieldDef(AFieldName);
  return field == nullptr ? std::string() : field->GetProperty(APropertyName);
}

TGClass_CompListGroup* TGClass_MeasurementDescription::COMPLIST_FindGroup(std::string_view ADataTypeDescriptor,
                                                                          std::string_view AGroupName) const {
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  if (dataType == nullptr) return nullptr;
  // The cast yields null both for a data type without comparison lists and for a list object of
  // another class, so one test covers both cases.
  const auto* groups = dynamic_cast<const TGClass_CompListGroups*>(dataType->CompareLists());
  return groups == nullptr ? nullptr : groups->GROUP_Get(AGroupName);
}

TGClass_CompList* TGClass_MeasurementDescription::COMPLIST_FindList(std::string_view ADataTypeDescriptor,
                                                                    std::string_view AGroupName,
                                                                    std::string_view AListName) const {
  // Relies on COMPLIST_FindGroup for an unknown data type or group. Null therefore means that one
  // of the three names did not match, without saying which.
  const TGClass_CompListGroup* group = COMPLIST_FindGroup(ADataTypeDescriptor, AGroupName);
  return group == nullptr ? nullptr : group->COMPLIST_Get(AListName);
}

TGClass_FieldDef* TGClass_MeasurementDescription::COMPLEX_FindGraphicParam(std::string_view AGraphicParam) const {
  // Characters 1-3 the data type, one separator, the field name from character 5 on.
  if (AGraphicParam.size() < 3) return nullptr;
  // For "ABC:PH" the data type is "ABC" and the field name "PH". The separator at index 3 is
  // skipped without being checked, so "ABC.PH" finds the same field.
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(AGraphicParam.substr(0, 3));
  if (dataType == nullptr) return nullptr;
  // The length test is needed because substr throws when its start lies beyond the end: a
  // three-character input such as "ABC" would fail at substr(4). Inputs of three or four
  // characters go on with an empty field name.
  const std::string_view fieldName = AGraphicParam.size() > 4 ? AGraphicParam.substr(4) : std::string_view();
  return dataType->MESPARAM_DATTYPE_FindFieldDef(fieldName);
}

std::string TGClass_MeasurementDescription::COMPLEX_GetUIGraphicParamName(std::string_view AGraphicParam) const {
  const TGClass_FieldDef* field = COMPLEX_FindGraphicParam(AGraphicParam);
  // A parameter that cannot be resolved is shown as it came in, so the user still sees which one
  // was meant. A resolved one puts the long name first: "ABC:PH" with the long name "pH value"
  // becomes "pH value   [ABC:PH]".
  if (field == nullptr) return std::string(AGraphicParam);
  if (AGraphicParam.empty()) return field->Field_Long();
  return field->Field_Long() + "   [" + std::string(AGraphicParam) + "]";
}

TGClass_MeasurementDataType* TGClass_MeasurementDescription::COMPLEX_HasSndMesParam(std::string_view ASndParamName,
                                                                                   std::string& AFieldName) const {
  // Cleared before the first exit, so each null return leaves an empty field name rather than one
  // from an earlier call. It is filled only together with a non-null result.
  AFieldName.clear();
  // Each prefix is four characters long, including its two blanks, and must match exactly. What
  // follows has to start with the three-character data type descriptor without further blanks,
  // since that part is not trimmed.
  static constexpr std::string_view kPrefixes[] = {"-}  ", "-;  ", "-:  "};
  std::string_view rest;
  bool found = false;
  for (std::string_view prefix : kPrefixes) {
    if (ASndParamName.starts_with(prefix)) {
      rest = ASndParamName.substr(prefix.size());
      found = true;
      break;
    }
  }
  if (!found) return nullptr;
  TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(rest.substr(0, 3));
  if (dataType == nullptr) return nullptr;
  // Takes everything after the first occurrence of the character up to the end, trimmed. For "ABC:
  // pH" the ':' gives "pH" and the '$' an empty string. For "ABC:pH$X" the ':' gives "pH$X", since
  // the '$' does not end it.
  const auto after = [rest](char ch) {
    const std::size_t at = rest.find(ch);
    return at == std::string_view::npos ? std::string() : Trim(rest.substr(at + 1));
  };
  const std::string byName = after(':');
  const std::string byDollar = after('$');
  if (byName.empty() && byDollar.empty()) return nullptr;
  auto parameters = TG_Varnik::CreateRuntime<TGClass_FieldDefs>();
  // The search runs over a list restricted by dtfltp_UserParameters, so a field of the data type
  // that this filter leaves out is not found even if its name matches.
  dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*parameters, dtfltp_UserParameters);
  const TGClass_FieldDef* field = nullptr;
  // The text after ':' takes precedence, and the text after '$' is used only when there is none.
  // The ':' text may be a field name or a long name with units, hence the second attempt. The '$'
  // text is tried as a field name only.
  if (byName.empty()) {
    field = parameters->FindFieldDef(byDollar);
  } else {
    field = parameters->FindFieldDef(byName);
    if (field == nullptr) field = parameters->FindFieldLongDynUnits(byName);
  }
  if (field == nullptr) return nullptr;
  // Returns the real field name, even when the match came through the long name. For "-:  ABC: pH
  // value" and a field PH with that long name the result is "ABC:PH", a form that
  // COMPLEX_FindGraphicParam can take apart again.
  AFieldName = std::string(rest.substr(0, 3)) + ":" + field->Field_Name();
  return dataType;
}

namespace {

// Compares names exactly, including case, and returns the first match, so a later program with the
// same name cannot be reached through this function. Null also covers a data type without
// programs.
TGClass_MesProgram* FindProgram(const TGClass_MeasurementDataType& dataType, std::string_view name) {
  const auto* programs = dynamic_cast<const TGClass_MesPrograms*>(dataType.MesPrograms());
  if (programs == nullptr) return nullptr;
  for (std::int32_t i = 0; i < programs->ProgramCount(); ++i)
    if (TGClass_MesProgram* program = programs->Program(i); program != nullptr && program->Name() == name)
      return program;
  return nullptr;
}

}  // namespace

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetMesProgramFields(std::string_view ADescriptor,
                                                                          std::string_view AMesProgram,
                                                                          TStringList& AFields) const {
  // AFields is neither cleared nor changed when the data type or the program is unknown. A caller
  // that reuses a list has to clear it first, or it would take the old fields for the result.
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ADescriptor);
  if (dataType == nullptr) return;
  const TGClass_MesProgram* program = FindProgram(*dataType, AMesProgram);
  if (program != nullptr) program->GetFields(AFields);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetMesPrograms(std::string_view ADescriptor, bool AAddLabor,
                                                                     TStringList& AList,
                                                                     std::vector<TMesProgramChoice>& AChoices) const {
  // Appends one entry to both outputs, which keeps the text and the choice at the same index. This
  // holds only if both start out equally long and AList keeps the order of insertion: neither is
  // cleared here, and a sorted list would break the pairing.
  const auto add = [&](std::string text, std::int32_t tag, TGClass_MesProgram* program) {
    AList.Add(std::move(text));
    AChoices.push_back({tag, program});
  };
  // The fixed entries come first and are added even for an unknown data type. Tags 1 to 3 mark
  // them, while real programs carry tag 0 and a pointer. Without the laboratory entry, a data type
  // with two programs gives the tags 1, 2, 0, 0.
  add(GetResourceText(kMsgAllParameters), 1, nullptr);
  add(GetResourceText(kMsgUsedParameters), 2, nullptr);
  if (AAddLabor) add(GetResourceText(kMsgLaboratoryContract), 3, nullptr);
  const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ADescriptor);
  if (dataType == nullptr) return;
  const auto* programs = dynamic_cast<const TGClass_MesPrograms*>(dataType->MesPrograms());
  if (programs == nullptr) return;
  for (std::int32_t i = 0; i < programs->ProgramCount(); ++i)
    if (TGClass_MesProgram* program = programs->Program(i)) add(program->Name(), 0, program);
}

// Checks only the conditions that start with "DatType" and passes over the others, so an empty
// list or one without such conditions returns true. The first descriptor that cannot be found ends
// the check with false.
bool TGClass_MeasurementDescription::DESCRIPTION_CheckDataTypeConditions(const TGClass_StringList& AConditions) const {
  for (std::int32_t i = 0; i < AConditions.Count(); ++i) {
    const std::string condition = AConditions.GetString(i);
    if (!StartsTextAscii(condition, "DatType")) continue;
    const std::size_t equals = condition.find('=');
    // Takes the text after the first '=' without trimming: "DatType=ABC" gives "ABC", while
    // "DatType= ABC" gives " ABC" with its blank. A condition without '=' is looked up with an
    // empty descriptor.
    const std::string descriptor = equals == std::string::npos ? std::string() : condition.substr(equals + 1);
    if (DATATYPE_COMPLEX_FindDataType(descriptor) == nullptr) return false;
  }
  return true;
}

// ---- Lists and bulk operations ----

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetList(TStringList& ADescriptors) const {
  // Appends without clearing and without a check for duplicates. The order is that of
  // DataTypesPreOrder, not alphabetical.
  for (const TGClass_MeasurementDataType* dataType : DataTypesPreOrder()) ADescriptors.Add(dataType->Descriptor());
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetList(TGClass_MeasurementDataTypes& ADTList) const {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->COMPLEX_GetCopy(ADTList);
}

void TGClass_MeasurementDescription::DESCRIPTION_COMPLEX_ResetValueCount() {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->MESPARAM_COMPLEX_ResetValueCount();
}

void TGClass_MeasurementDescription::DESCRIPTION_ROOT_ResetRecordCount() {
  // -1 marks a count that is not known, which is different from 0 for a root without records.
  // DATATYPE_ROOT_WithoutRecordCount looks for exactly this value, so the two must be changed
  // together.
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->RecordCount = -1;
}

bool TGClass_MeasurementDescription::DATATYPE_ROOT_WithoutRecordCount() const {
  const std::vector<TGClass_MeasurementDataType*> roots = RootDataTypesInOrder();
  // One root without a known count is enough for true. A description without roots returns false,
  // as there is nothing left to count.
  return std::any_of(roots.begin(), roots.end(), [](const auto* root) { return root->RecordCount == -1; });
}

// ---- Object types and investigation types ----

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ObjectTypesDataTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, const TStringList& AObjectTypes,
    TStringList& ADataTypes) const {
  // Several object types can share an investigation type, so the list is set to sorted and
  // dupIgnore before it is filled. As a result, the data types are collected in the sorted order
  // of the investigation types rather than in the order of AObjectTypes.
  TStringList invTypes;
  invTypes.SetSorted(true);
  invTypes.SetDuplicates(dupIgnore);
  AObjectTypeDefinitions.GetObjectInvTypes(AObjectTypes, invTypes);
  const TGClass_MeasurementInvTypes* own = GetInvTypes();
  if (own == nullptr) return;
  for (const std::string& invTypeDesc : invTypes) {
    const TGClass_MeasurementInvType* invType = own->FindInvType(invTypeDesc);
    if (invType == nullptr || invType->GetDataTypes() == nullptr) continue;
    const TGClass_StringList& listed = *invType->GetDataTypes();
    for (std::int32_t i = 0; i < listed.Count(); ++i) {
      std::string dataType = listed.GetString(i);
      // Two investigation types may list the same data type. The test also covers entries the
      // caller had already put into the list, which stay in place. Because it respects case, "Abc"
      // and "ABC" are kept as two entries.
      if (!HoldsExactly(ADataTypes, dataType)) ADataTypes.Add(std::move(dataType));
    }
  }
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ObjectTypesDataTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, std::string_view AObjectType,
    TStringList& ADataTypes) const {
  // Wraps the single object type in a one-element list, so both overloads follow the same rules
  // for order and duplicates.
  DATATYPE_COMPLEX_ObjectTypesDataTypes(AObjectTypeDefinitions, TStringList{std::string(AObjectType)}, ADataTypes);
}

void TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypesDataTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, const TStringList& AObjectTypes,
    TStringList& ADataTypes) const {
  DATATYPE_COMPLEX_ObjectTypesDataTypes(AObjectTypeDefinitions, AObjectTypes, ADataTypes);
  // Runs from the end because Delete moves the later entries down by one, and a forward loop would
  // skip the entry after each deletion. The filter covers the whole list: entries the caller
  // passed in are removed as well if they are no roots of this description.
  for (std::int32_t i = ADataTypes.Count() - 1; i >= 0; --i)
    if (DATATYPE_ROOT_FindDataType(ADataTypes[i]) == nullptr) ADataTypes.Delete(i);
}

void TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypesDataTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, std::string_view AObjectType,
    TStringList& ADataTypes) const {
  DATATYPE_ROOT_ObjectTypesDataTypes(AObjectTypeDefinitions, TStringList{std::string(AObjectType)}, ADataTypes);
}

std::int32_t TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypesDataTypesCount(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, std::string_view AObjectType) const {
  // Counts by building the full list from an empty one, so the number agrees with what the list
  // method would deliver. That costs as much as the list itself, which matters when it is called
  // for many object types.
  TStringList dataTypes;
  DATATYPE_ROOT_ObjectTypesDataTypes(AObjectTypeDefinitions, AObjectType, dataTypes);
  return dataTypes.Count();
}

void TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(
    std::string_view AObjectType, TStringList& ADataTypes,
    std::vector<TGClass_MeasurementDataType*>& ASystemDataTypes) const {
  // Both outputs are emptied first and then filled in step, so index i in ADataTypes belongs to
  // index i in ASystemDataTypes. Without a system description or system definitions both stay
  // empty.
  ADataTypes.Clear();
  ASystemDataTypes.clear();
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (system == nullptr || definitions == nullptr) return;
  TStringList candidates;
  // The candidates come from the system description, not from this one: the aim is to find data
  // types that exist there as roots and are still absent here.
  system->DATATYPE_ROOT_ObjectTypesDataTypes(*definitions, AObjectType, candidates);
  for (const std::string& descriptor : candidates) {
    // The look-up without "system->" searches this description. Root data types that it already
    // has are not offered a second time.
    if (DATATYPE_ROOT_FindDataType(descriptor) != nullptr) continue;
    TGClass_MeasurementDataType* systemDataType = system->DATATYPE_ROOT_FindDataType(descriptor);
    if (systemDataType == nullptr) continue;
    // Either condition is enough: the auto-create option, or at least one measurement program
    // marked as standard. A data type with neither is left out.
    if (!systemDataType->Option_AutoCreate() && !HasStandardProgram(*systemDataType)) continue;
    ADataTypes.Add(descriptor);
    // The pointer refers to the data type inside the system description. The caller gets no copy,
    // so a change made through it would alter the system description.
    ASystemDataTypes.push_back(systemDataType);
  }
}

std::int32_t TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(
    std::string_view AObjectType) const {
  TStringList dataTypes;
  std::vector<TGClass_MeasurementDataType*> systemDataTypes;
  DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(AObjectType, dataTypes, systemDataTypes);
  return dataTypes.Count();
}

// True as soon as one program is marked as standard. A data type without programs, or with null
// entries only, gives false.
bool TGClass_MeasurementDescription::HasStandardProgram(const TGClass_MeasurementDataType& ADataType) {
  const auto* programs = dynamic_cast<const TGClass_MesPrograms*>(ADataType.MesPrograms());
  if (programs == nullptr) return false;
  for (std::int32_t i = 0; i < programs->ProgramCount(); ++i)
    if (const TGClass_MesProgram* program = programs->Program(i); program != nullptr && program->Standard())
      return true;
  return false;
}

void TGClass_MeasurementDescription::INVTYPES_AddObjectsInvTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions) {
  TGClass_MeasurementInvTypes* own = GetInvTypes();
  if (own == nullptr) return;
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  for (TGClass_TableStructure* structure : AObjectTypeDefinitions.DefinitionsDataStructures()) {
    const TGClass_TableDescription* description = structure->GetDescription();
    if (description == nullptr) continue;
    const std::string invTypeDesc = description->Tab_InvestigationType();
    const TMesPointRegType regType = RegTypeOfTableType(description->Tab_Type());
    // Only descriptors of exactly three characters on a registration table are accepted. A table
    // with an empty descriptor, or with a table type such as 2, is passed over without a message.
    if (invTypeDesc.size() != 3 || regType == mprt_Unknown) continue;
    // Existing investigation types keep their name and options. Since the look-up also sees those
    // added earlier in this loop, the first table decides when two share a descriptor: with table
    // types 1 and then 8, the options are set from mprt_LocReg.
    if (own->FindInvType(invTypeDesc) != nullptr) continue;
    TGClass_MeasurementInvType* added = own->AddInvType(invTypeDesc);
    // The question marks are a visible placeholder. They remain only if the system description
    // does not know the investigation type either; otherwise the names assigned below take their
    // place.
    added->GetDisplayName_LocalizeStrings()->SetupNew("????????");
    const TGClass_MeasurementInvType* systemInvType =
        system == nullptr || system->GetInvTypes() == nullptr ? nullptr : system->GetInvTypes()->FindInvType(invTypeDesc);
    if (systemInvType != nullptr)
      added->GetDisplayName_LocalizeStrings()->AssignClass(systemInvType->GetDisplayName_LocalizeStrings());
    added->SetOptions(regType);
  }
}

void TGClass_MeasurementDescription::INVTYPES_AddPossibleDataTypes(const TGClass_MESEditInvTypes& AMESEditInvTypes,
                                                                   TStringList& ADataTypesList) const {
  const TGClass_MeasurementInvTypes* own = GetInvTypes();
  for (const TGClass_MeasurementDataType* root : RootDataTypesInOrder()) {
    const std::string descriptor = root->Descriptor();
    // A root is added only if all the edited investigation types list it, so the result is an
    // intersection. With types listing {A, B} and {B, C}, only B is added. An empty
    // AMESEditInvTypes restricts nothing and yields all the roots.
    bool listedByAll = true;
    for (std::int32_t i = 0; listedByAll && i < AMESEditInvTypes.Count(); ++i) {
      const TGClass_MESEditInvType* editInvType = AMESEditInvTypes.InvType(i);
      // A null entry counts as a match, so it does not narrow the result. The first investigation
      // type that does not list the data type ends the loop through its condition.
      listedByAll = editInvType == nullptr || own->InvTypeHasDataType(editInvType->InvTypeDesc(), descriptor);
    }
    if (listedByAll) ADataTypesList.Add(descriptor);
  }
}

void TGClass_MeasurementDescription::INVTYPES_AddPossibleDataTypes(std::string_view AInvTypeDescriptor,
                                                                   TStringList& ADataTypesList) const {
  const TGClass_MeasurementInvTypes* own = GetInvTypes();
  const TGClass_MeasurementInvType* invType = own == nullptr ? nullptr : own->FindInvType(AInvTypeDescriptor);
  if (invType == nullptr || invType->GetDataTypes() == nullptr) return;
  const TGClass_StringList& listed = *invType->GetDataTypes();
  // Copies the descriptors as listed, without checking for duplicates or whether such a data type
  // exists. Unlike the overload above, this one is therefore not limited to root data types.
  for (std::int32_t i = 0; i < listed.Count(); ++i) ADataTypesList.Add(listed.GetString(i));
}

void TGClass_MeasurementDescription::INVTYPES_AddPossibleTables(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, std::string_view AInvTypeDescriptor,
    TStringList& ADataTypesList) {
  for (TGClass_TableStructure* structure : AObjectTypeDefinitions.DefinitionsDataStructures()) {
    const TGClass_TableDescription* description = structure->GetDescription();
    // What is added are descriptors of table structures, although the list parameter is named
    // after data types. The investigation type has to match exactly, and more than one table may
    // qualify.
    if (description != nullptr && description->Tab_InvestigationType() == AInvTypeDescriptor)
      ADataTypesList.Add(structure->GetStructureDescriptor());
  }
}

void TGClass_MeasurementDescription::INVTYPES_RemoveUselessDataTypes() {
  if (TGClass_MeasurementInvTypes* own = GetInvTypes()) own->RemoveUselessDataTypes();
}

bool TGClass_MeasurementDescription::INVTYPES_HasDataType(std::string_view ADataTypeDesc) const {
  const TGClass_MeasurementInvTypes* own = GetInvTypes();
  if (own == nullptr) return false;
  for (std::int32_t i = 0; i < own->Count(); ++i) {
    const TGClass_MeasurementInvType* invType = own->InvType(i);
    if (invType != nullptr && invType->GetDataTypes() != nullptr && invType->GetDataTypes()->HasString(ADataTypeDesc, true))
      return true;
  }
  return false;
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddInvType(TGClass_MeasurementDataType& ADataType,
                                                                 TGClass_MeasurementInvType& AMeasurementInvType) {
  TGClass_StringList* listed = AMeasurementInvType.GetDataTypes();
  if (listed == nullptr) return;
  // Registers the members returned by COMPLEX_Members, not just the data type passed in. Those
  // already listed are skipped, so a repeated call adds no second entry.
  for (const TGClass_MeasurementDataType* member : ADataType.COMPLEX_Members())
    if (!listed->HasString(member->Descriptor(), false)) listed->AddString(member->Descriptor());
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteInvType(TGClass_MeasurementDataType& ADataType,
                                                                    TGClass_MeasurementInvType& AMeasurementInvType) {
  TGClass_StringList* listed = AMeasurementInvType.GetDataTypes();
  if (listed == nullptr) return;
  // Counterpart of DATATYPE_COMPLEX_AddInvType: it goes through the same members, so nested data
  // types are taken out together with the one passed in.
  for (const TGClass_MeasurementDataType* member : ADataType.COMPLEX_Members())
    listed->DeleteString(member->Descriptor(), true);
}

// ---- Dictionary usage ----

void TGClass_MeasurementDescription::DICT_COMPLEX_GetList(TStringList& ADictionaries) const {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) root->DICT_COMPLEX_GetList(ADictionaries);
}

bool TGClass_MeasurementDescription::DICT_COMPLEX_NeedDictionary(std::string_view ADescriptor) const {
  // An empty descriptor means that no dictionary is meant. It is answered here so that it is not
  // passed on to the data types for comparison.
  if (ADescriptor.empty()) return false;
  const std::vector<TGClass_MeasurementDataType*> all = DataTypesPreOrder();
  return std::any_of(all.begin(), all.end(), [ADescriptor](const auto* dataType) { return dataType->DICT_Need(ADescriptor); });
}

void TGClass_MeasurementDescription::DICT_COMPLEX_ListOfDatTypesUseDictionary(
    std::string_view ADescriptor, TStringList& ADataTypeList,
    std::vector<TGClass_MeasurementDataType*>& ADataTypes) const {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) {
    // A fresh list for each root is essential: with a shared one, a dictionary found for the first
    // root would also be counted for the roots after it.
    TStringList dictionaries;
    root->DICT_COMPLEX_GetList(dictionaries);
    if (dictionaries.IndexOf(ADescriptor) < 0) continue;
    // Names and data types are appended in step, so equal indices belong together as long as both
    // lists start out equally long and the name list is not sorted.
    ADataTypeList.Add(root->DisplayNameCLDefault());
    ADataTypes.push_back(root);
  }
}

std::int32_t TGClass_MeasurementDescription::DICT_COMPLEX_RemoveUnusedDictionaries(std::string_view AFolder,
                                                                                   TStringList& ACheckDictionaries) {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  // Changes the caller's list: the dictionaries that the object type definitions need are taken
  // out of ACheckDictionaries itself. Afterwards the list holds only the candidates that the data
  // types are asked about below.
  if (definitions != nullptr) definitions->RemoveNeededDictionariesFromList(ACheckDictionaries, nullptr);
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // Every file name is checked before anything is removed: a refused name must not leave
  // half the dictionaries gone.
  std::vector<std::string> unused;
  for (const std::string& descriptor : ACheckDictionaries) {
    if (system != nullptr && system->DICT_COMPLEX_NeedDictionary(descriptor)) continue;
    // AFolder is put directly in front of the descriptor, so it must already end with a path
    // separator. With "dicts/" and "ABC" the file is "dicts/ABC.VSD"; without the separator it
    // would be "dictsABC.VSD".
    const std::string fileName = std::string(AFolder) + descriptor + ".VSD";
    CheckPlainFileNamePart(descriptor, fileName);
    unused.push_back(descriptor);
  }
  for (const std::string& descriptor : unused) {
    if (registration != nullptr) registration->RemoveRegistrationItemByDescriptor(descriptor);
    TryDeleteFile(std::string(AFolder) + descriptor + ".VSD");
  }
  // The number of descriptors processed, not of files deleted: the outcome of TryDeleteFile does
  // not enter into it.
  return static_cast<std::int32_t>(unused.size());
}

void TGClass_MeasurementDescription::DICT_DictionaryUsageTree(const TGClass_DictionaryRegistrationItem& ARegistrationItem,
                                                              TGClass_VarnikTree& AVarnikTree,
                                                              bool WithoutDataTypes) const {
  // The usage by object types is added first and does not depend on WithoutDataTypes. Both the
  // dictionary's own descriptor and its Dic_UGLConfigDescriptor are passed on, whereas the data
  // types further down are searched for the first one only.
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->DICT_DictionaryUsageTree({ARegistrationItem.Descriptor(), ARegistrationItem.Dic_UGLConfigDescriptor},
                                          AVarnikTree);
  if (WithoutDataTypes) return;
  TStringList names;
  std::vector<TGClass_MeasurementDataType*> users;
  DICT_COMPLEX_ListOfDatTypesUseDictionary(ARegistrationItem.Descriptor(), names, users);
  // Only the data types are sorted, which breaks their pairing with the names by index. The names
  // are therefore read again from each data type below. Data types with equal names keep their
  // root order.
  std::stable_sort(users.begin(), users.end(), [](const auto* a, const auto* b) {
    return CompareTextLocale(a->DisplayNameCLDefault(), b->DisplayNameCLDefault()) < 0;
  });
  for (TGClass_MeasurementDataType* user : users)
    AVarnikTree.AddNameDescriptorNode(nullptr, user->DisplayNameCLDefault(), user->Descriptor(), kImageDataType, user);
}

bool TGClass_MeasurementDescription::DICT_DictionaryUsed(const TGClass_DictionaryRegistrationItem& ARegistrationItem,
                                                         bool WithoutDataTypes) {
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  if (system == nullptr) return false;
  auto tree = TG_Varnik::CreateRuntime<TGClass_VarnikTree>();
  // Builds the whole usage tree just to see whether it has an entry, so both answers rest on the
  // same search. The tree is filled from the system description, whichever description the caller
  // is working with.
  system->DICT_DictionaryUsageTree(ARegistrationItem, *tree, WithoutDataTypes);
  if (tree->Items() != nullptr && tree->Items()->Count() > 0) return true;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  // Reached only when the tree is empty: a dictionary that belongs to the object types themselves
  // counts as used even though it has no node there.
  return definitions != nullptr && definitions->DICT_IsObjectTypeDictionary(ARegistrationItem.Descriptor());
}

bool TGClass_MeasurementDescription::GLOBAL_Event_DictionaryUsed(
    const TGClass_DictionaryRegistrationItem& ADictionaryRegistrationItem) {
  return DICT_DictionaryUsed(ADictionaryRegistrationItem, false);
}

void TGClass_MeasurementDescription::DICT_ChangeDictionaryItemDescriptor(std::string_view AOldDesc,
                                                                         std::string_view ANewDesc) {
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder())
    root->MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(AOldDesc, ANewDesc);
}

// ---- Language ----

std::int32_t TGClass_MeasurementDescription::DATATYPE_COMPLEX_Language(
    std::string_view ADescriptor, const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) const {
  // The caller's definitions take precedence, and the system-wide ones are only a fallback for
  // null.
  const TGClass_ObjectTypeDefinitions* definitions =
      AObjectTypeDefinitions != nullptr ? AObjectTypeDefinitions : SystemObjectTypeDefinitions();
  const TGClass_MeasurementInvTypes* own = GetInvTypes();
  if (definitions == nullptr || own == nullptr) return -1;
  TStringList invTypes;
  own->INVTYPES_GetDescListForDatTyp(ADescriptor, invTypes);
  if (invTypes.Empty()) return -1;
  // If several investigation types list the data type, the first one decides its language. -1
  // stands for "not determinable": no definitions, no investigation types, or none that lists the
  // data type.
  return definitions->FindInvTypeTranslationID(invTypes[0]);
}

TResourceLanguage TGClass_MeasurementDescription::DATATYPE_COMPLEX_ResourceLanguage(
    std::string_view ADescriptor, const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) const {
  const TGClass_TranslationTypes* translationTypes = VarnikTranslationTypes();
  // Without any translation types there is nothing to map an ID to, so German is the default.
  // Otherwise the ID is passed on even if it is -1, and the translation types decide what that
  // means.
  if (translationTypes == nullptr || translationTypes->Count() == 0) return gstr_german;
  return translationTypes->GetTranslationTypeResourceLanguage(
      DATATYPE_COMPLEX_Language(ADescriptor, AObjectTypeDefinitions));
}

// ---- SQL conditions ----

std::string TGClass_MeasurementDescription::SQL_GetClauselINVIDList(const TStringList& INVIDList) {
  // Each ID goes through SqlTextLiteral, as INVID is compared as text. Putting the raw entry into
  // the clause would let a quote inside an ID end the literal early.
  return JoinComparisons(INVIDList, "INVID", [](const std::string& invID) { return SqlTextLiteral(invID); });
}

std::string TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(const TStringList& SMPIDList) {
  // An entry that is no integer is refused, never dropped: an empty clause would mean "every
  // sample" to the callers.
  return JoinComparisons(SMPIDList, "SMPID", [](const std::string& smpID) {
    std::int64_t value = 0;
    if (!TryParseInt64(Trim(smpID), value))
      throw EVarnikError::CreateStr("The sample ID '" + smpID + "' is not an integer");
    // The clause gets the parsed number written out again, not the entry itself, so no other text
    // from the list can reach the SQL. " 7 " and "12" give "SMPID = 7 OR SMPID = 12".
    return std::to_string(value);
  });
}

// ---- Selection and join of complex data types ----

void TGClass_MeasurementDescription::COMPLEX_ResetSelection() {
  // The Selected flags live in the data types and outlast a call. COMPLEX_SelectPaths only ever
  // sets them, so without this reset the paths of an earlier selection would be mixed into the
  // next one.
  for (TGClass_MeasurementDataType* dataType : DataTypesPreOrder()) dataType->ComplexDataTypeJoin.Selected = false;
}

void TGClass_MeasurementDescription::COMPLEX_SelectPaths(const TStringList& ADatTypeList) {
  for (const std::string& descriptor : ADatTypeList)
    for (TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(descriptor); dataType != nullptr;
         dataType = dataType->INFO_GetParentDataType())
      dataType->ComplexDataTypeJoin.Selected = true;
}

namespace {

// Pre-order over the selected data types; unselected ones are not descended into.
template <class TSelected, class TVisit>
void VisitSelectedBy(TGClass_MeasurementDataType& dataType, const TSelected& selected, TVisit& visit) {
  if (!selected(dataType)) return;
  visit(dataType);
  const TGClass_MeasurementDataTypeGroups* groups = dataType.MeasurementDataTypeGroups();
  if (groups == nullptr) return;
  for (std::int32_t g = 0; g < groups->Count(); ++g) {
    const TGClass_MeasurementDataTypeGroup* group = groups->Group(g);
    const TGClass_MeasurementDataTypes* members = group == nullptr ? nullptr : group->MeasurementDataTypes();
    if (members == nullptr) continue;
    for (std::int32_t i = 0; i < members->DataTypeCount(); ++i)
      if (TGClass_MeasurementDataType* member = members->DataType(i)) VisitSelectedBy(*member, selected, visit);
  }
}

template <class TVisit>
void VisitSelected(TGClass_MeasurementDataType& dataType, TVisit& visit) {
  VisitSelectedBy(dataType, [](const TGClass_MeasurementDataType& d) { return d.ComplexDataTypeJoin.Selected; },
                  visit);
}

}  // namespace

void TGClass_MeasurementDescription::COMPLEX_GetSelected(TStringList& ADatTypeList) const {
  auto append = [&ADatTypeList](const TGClass_MeasurementDataType& dataType) {
    // Appends only what is not there yet, so entries already in the list keep their place and the
    // result as a whole need not be in tree order.
    if (!HoldsExactly(ADatTypeList, dataType.Descriptor())) ADatTypeList.Add(dataType.Descriptor());
  };
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) VisitSelected(*root, append);
}

void TGClass_MeasurementDescription::COMPLEX_CreateComplexList(TStringList& ADatTypeList) {
  // The three steps depend on their order. The list serves as input for the selection and then
  // takes the result, so it has to be read in full before anything is appended. With C below B
  // below A, the list {C} becomes {C, A, B}.
  COMPLEX_ResetSelection();
  COMPLEX_SelectPaths(ADatTypeList);
  COMPLEX_GetSelected(ADatTypeList);
}

void TGClass_MeasurementDescription::COMPLEX_WidenComplexList(TStringList& ADatTypeList) const {
  // Gives the same result as COMPLEX_CreateComplexList but keeps the selection in a local set. The
  // Selected flags stay as they are, so a join that has been prepared is not disturbed, and the
  // method can be const.
  std::unordered_set<const TGClass_MeasurementDataType*> selection;
  for (const std::string& descriptor : ADatTypeList)
    for (const TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(descriptor);
         dataType != nullptr && selection.insert(dataType).second; dataType = dataType->INFO_GetParentDataType()) {
    }
  auto selected = [&selection](const TGClass_MeasurementDataType& d) { return selection.contains(&d); };
  auto append = [&ADatTypeList](const TGClass_MeasurementDataType& dataType) {
    if (!HoldsExactly(ADatTypeList, dataType.Descriptor())) ADatTypeList.Add(dataType.Descriptor());
  };
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) VisitSelectedBy(*root, selected, append);
}

void TGClass_MeasurementDescription::COMPLEX_PrepareJoin(const TStringList& ADatTypeList,
                                                         TStringList& ARootDatTypeList) {
  // Replaces any selection made before, since the flags are shared with the other COMPLEX methods.
  // After the call they describe this join, until the next reset.
  COMPLEX_ResetSelection();
  COMPLEX_SelectPaths(ADatTypeList);
  for (TGClass_MeasurementDataType* root : RootDataTypesInOrder()) {
    if (!root->ComplexDataTypeJoin.Selected) continue;
    // The root list is only appended to, so the caller should pass an empty one. It receives the
    // roots with at least one selected data type in their tree, including roots that were selected
    // only as an ancestor.
    ARootDatTypeList.Add(root->Descriptor());
    TGClass_FieldDefs* joined = root->ComplexDataTypeJoin.ComplexStructure().GetFieldDefs();
    // The joined structure is kept in the root between calls. Without clearing it, the fields of
    // the new join would follow those of the last one, while the positions counted below start at
    // 0 again.
    joined->ClearFields();
    // Reset with the structure: a flag left from an earlier join would make the readers look
    // for sub records that are no longer joined.
    root->ComplexDataTypeJoin.HasSelectedSubs = false;
    std::int32_t position = 0;
    // Called once for each selected member, the root first, and gives each one a contiguous block
    // of columns. With 10 fields in the root and 5 in the member after it, the blocks are 0 to 9
    // and 10 to 14.
    auto place = [&](TGClass_MeasurementDataType& member) {
      auto own = TG_Varnik::CreateRuntime<TGClass_FieldDefs>();
      member.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*own, dtfltp_CompleteTable);
      // The descriptor with a colon is passed along as a prefix, since members may have fields of
      // the same name, such as SMPID. The positions below count on the fields of own being
      // appended completely and in their order.
      joined->AppendFields(*own, TAppendFieldsOptions{}, member.Descriptor() + ":");
      TComplexDataTypeJoin& join = member.ComplexDataTypeJoin;
      join.DataTypeStart = position;
      // The end is inclusive, hence the -1, and the next block starts one after it.
      join.DataTypeEnd = position + own->FieldCount() - 1;
      // FindFieldIndex counts within the member's own fields, so the start of the block is added
      // to get the column in the join: index 2 in a block starting at 10 is column 12.
      if (const std::int32_t smpID = own->FindFieldIndex("SMPID"); smpID >= 0) join.DataTypeSMPID = position + smpID;
      join.DataTypeParentSMPID = own->FindFieldIndex("PARSMPID");
      position = join.DataTypeEnd + 1;
      // Compares addresses, so the flag is set as soon as one data type other than the root takes
      // part. A root joined alone leaves it false.
      if (&member != root) root->ComplexDataTypeJoin.HasSelectedSubs = true;
    };
    VisitSelected(*root, place);
  }
}

}  // namespace varnik
