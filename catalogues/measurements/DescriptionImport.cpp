// How a measurement description changes its set of data types: copies from another description,
// extensions and merges, the system update with the files the imported data types need, deletion,
// comparison, the copy of one investigation type, user-right options and the sample-import type.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {

namespace {

// Changes which data types a description holds, by copying, merging and deleting, and keeps
// parameter IDs, investigation types and library files in step. DESCRIPTION_SYSTEM_Update is the
// widest path: it checks everything first, then adds or merges each root data type and finally
// brings over views, dictionaries, tables and formula files. Adding ends in
// DATATYPE_COMPLEX_UpdateInvTypes; so does merging, but only for a root data type, while the merge
// calls itself for sub data types. These changes happen in memory; only
// DATATYPE_COMPLEX_AddToSystemConfiguration saves the description itself.
constexpr std::int32_t kRightDataTypeOptions = 2;
// Bits 8 and 9, together 768, are the only option bits a user right can change;
// USERRIGHTS_SetDataTypeOptions masks both sides with them.
constexpr std::uint32_t kRightOptionBits = (1u << 8) | (1u << 9);
constexpr std::string_view kSampleImportDescriptor = "$SI";

// Member walks change nothing; the data types' walk is declared on non-const objects only.
std::vector<TGClass_MeasurementDataType*> MembersOf(const TGClass_MeasurementDataType& root) {
  // The pointers lead into root and are non-const although root is const. The caller in this file
  // takes them as const again, and a new one should do the same.
  return const_cast<TGClass_MeasurementDataType&>(root).COMPLEX_Members();
}

// The comparison is exact, so upper and lower case count. The answer is null when the data type
// has no groups or none fits; a group found still belongs to the data type.
TGClass_MeasurementParameterGroup* ParameterGroupByDescriptor(const TGClass_MeasurementDataType& dataType,
                                                              std::string_view descriptor) {
  const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(dataType);
  for (std::int32_t i = 0; groups != nullptr && i < groups->GroupCount(); ++i)
    if (TGClass_MeasurementParameterGroup* group = groups->Group(i); group != nullptr && group->Descriptor() == descriptor)
      return group;
  return nullptr;
}

// The GUID pairs a group with its counterpart in another description, which is how a merge tells a
// known group from a new one.
TGClass_MeasurementDataTypeGroup* DataTypeGroupByGUID(const TGClass_MeasurementDataType& dataType, std::string_view guid) {
  const TGClass_MeasurementDataTypeGroups* groups = dataType.MeasurementDataTypeGroups();
  for (std::int32_t i = 0; groups != nullptr && i < groups->Count(); ++i)
    if (TGClass_MeasurementDataTypeGroup* group = groups->Group(i); group != nullptr && group->GUID() == guid) return group;
  return nullptr;
}

std::uint16_t HighestFieldCount(const TGClass_FieldDefs& fields) {
  // An empty list gives 0. Gaps are not looked for: counts 1, 2 and 7 give 7.
  std::uint16_t highest = 0;
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i)
    if (const TGClass_FieldDef* field = fields.FieldDef(i)) highest = std::max(highest, field->Field_Cnt());
  return highest;
}

// The sign and symbol table names a translation type names itself (empty: none).
std::pair<std::string, std::string> TranslationTables(std::int32_t translationID) {
  const TGClass_TranslationTypes* translations = VarnikTranslationTypes();
  const TGClass_TranslationType* type = translations != nullptr ? translations->GetTranslationType(translationID) : nullptr;
  // An unknown translation type, or no translation types at all, gives two empty names, which both
  // callers skip.
  if (type == nullptr) return {};
  return {type->TranslationSignTable(), type->TranslationSymbTable()};
}

// The file names the system update will copy, checked before anything changes: dictionaries,
// sign and symbol tables and formula files.
void CheckSystemUpdateFileNames(const TStringList& dictionaries, const TGClass_DictionaryRegistration& sourceDicREG,
                                const TStringList& formulaFiles, std::string_view sourceFolder) {
  // The names come out of the source's data and are later joined to folder paths as they stand, so
  // each one is checked as a plain name part.
  for (const std::string& descriptor : dictionaries)
    CheckPlainFileNamePart(descriptor, std::string(sourceFolder) + descriptor + ".VSD");
  for (const std::string& descriptor : dictionaries) {
    const TGClass_DictionaryRegistrationItem* item = sourceDicREG.GetRegistrationItemByDescriptor(descriptor);
    if (item == nullptr) continue;  // a missing item fails in its own step, as it always did
    const auto [sign, symbol] = TranslationTables(item->DefaultStandard());
    for (const std::string& table : {sign, symbol})
      if (!table.empty()) CheckPlainFileNamePart(table, std::string(sourceFolder) + table);
  }
  for (const std::string& name : formulaFiles)
    if (!name.empty()) CheckPlainFileNamePart(name, std::string(sourceFolder) + name);
}

void CopySignAndSymbolTables(const TStringList& dictionaries, const TGClass_DictionaryRegistration& sourceDicREG,
                             std::string_view sourceFolder, std::string_view destinationFolder) {
  // Several dictionaries can share a standard, and its tables need copying only once. Standards
  // 10, 2 and 10 leave the texts 10 and 2, in that order, because texts are sorted and not
  // numbers.
  std::set<std::string> translationIDs;  // decimal texts, sorted, each once
  for (const std::string& descriptor : dictionaries) {
    const TGClass_DictionaryRegistrationItem* item = sourceDicREG.GetRegistrationItemByDescriptor(descriptor);
    // All dictionaries are resolved before the copy loop starts, so a missing item raises before
    // the first table file is copied.
    if (item == nullptr) throw std::runtime_error("030222 [" + descriptor + "]");
    translationIDs.insert(std::to_string(item->DefaultStandard()));
  }
  for (const std::string& id : translationIDs) {
    const auto [sign, symbol] = TranslationTables(TextToIntOrZero(id));
    // The two names get different extensions: a sign table ABC becomes ABC.SGN, a symbol table ABC
    // becomes ABC.SYM. A type that names only one of them has only that file copied.
    for (const auto& [table, extension] : {std::pair{sign, ".SGN"}, std::pair{symbol, ".SYM"}}) {
      if (table.empty()) continue;
      UpdateFileCopy(std::string(sourceFolder) + table + extension, std::string(destinationFolder) + table + extension, 0);
    }
  }
}

}  // namespace

// ---- Adding, extending and merging ----

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddDataType(
    TGClass_MeasurementDataTypes& ADestinationDataTypes, const TGClass_MeasurementDescription& ASourceMeasurementDescription,
    const TGClass_MeasurementDataType& ASourceDataType, const TStringList* AValidInvTypes,
    const TStringList* ASelectedFields) {
  // The copy belongs to the destination collection from here on; the pointer this method returns
  // does not own it.
  auto* copy = static_cast<TGClass_MeasurementDataType*>(ADestinationDataTypes.AddClassCopyToCollection(&ASourceDataType));
  // The reduction comes before the numbering, so fields that are dropped use up no parameter IDs.
  // A null list keeps all fields.
  if (ASelectedFields != nullptr)
    if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*copy))
      groups->MESPARAM_ReduceOnFieldList(*ASelectedFields);
  // The copied IDs stem from the source's numbering. They are cleared before the last ID is asked
  // for, because the copy already sits in the destination collection and its old IDs could
  // otherwise count.
  copy->MESPARAM_COMPLEX_PARAMID_ClearAll();
  copy->MESPARAM_COMPLEX_PARAMID_Actualize(COMPLEX_PARAMID_GetLast());
  DATATYPE_COMPLEX_UpdateInvTypes(ASourceMeasurementDescription, *copy, AValidInvTypes);
  return copy;
}

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddDataType(
    const TGClass_MeasurementDescription& ASourceMeasurementDescription, const TGClass_MeasurementDataType& ASourceDataType,
    const TStringList* AValidInvTypes, const TStringList* ASelectedFields) {
  return DATATYPE_COMPLEX_AddDataType(*GetDataTypes(), ASourceMeasurementDescription, ASourceDataType, AValidInvTypes,
                                      ASelectedFields);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_UpdateInvTypes(
    const TGClass_MeasurementDescription& ASourceMeasurementDescription, TGClass_MeasurementDataType& ARootDataType,
    const TStringList* AValidInvTypes) {
  // This step settles which investigation types list the root, and the next one adds the sub data
  // types wherever the root is listed. In the opposite order, investigation types that gain the
  // root here would miss its sub data types.
  GetInvTypes()->UpdateInvTypes(ARootDataType.Descriptor(), *ASourceMeasurementDescription.GetInvTypes(), AValidInvTypes);
  DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(ARootDataType);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(TGClass_MeasurementDataType& ADataType) {
  const std::string root = ADataType.Descriptor();
  std::vector<std::string> descriptors;
  for (const TGClass_MeasurementDataType* member : ADataType.COMPLEX_Members()) descriptors.push_back(member->Descriptor());
  const TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  for (std::int32_t i = 0; i < invTypes->Count(); ++i) {
    TGClass_MeasurementInvType* invType = invTypes->InvType(i);
    // Only investigation types that already list the root are extended; the others stay untouched.
    if (invType == nullptr || !invType->HasDataType(root)) continue;
    // The test for each descriptor keeps the list free of duplicates, so running the method again
    // adds nothing. A list with ABC, whose members are ABC and ABD, gains only ABD.
    for (const std::string& descriptor : descriptors)
      if (!invType->HasDataType(descriptor)) invType->GetDataTypes()->AddString(descriptor);
  }
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ExtendDataType(const TGClass_MeasurementDataType& ASourceDataType,
                                                                     TGClass_MeasurementDataType& ADestinationDataType,
                                                                     const TGClass_FieldDefs* ASelectedFields,
                                                                     TGClass_FieldDefs* AAddedFields) {
  // The last ID is asked for once and then counted up locally. With 120 as the last ID, two added
  // parameters get 121 and 122, and a skipped candidate uses none.
  std::uint32_t last = COMPLEX_PARAMID_GetLast();
  auto candidates = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // A selection limits what may be added; null offers all parameters of the source data type.
  // Working on a list of its own leaves the caller's selection unchanged.
  if (ASelectedFields != nullptr)
    candidates->AssignClass(ASelectedFields);
  else
    ASourceDataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*candidates, dtfltp_ParametersOnly);
  for (std::int32_t i = 0; i < candidates->FieldCount(); ++i) {
    const TGClass_FieldDef* candidate = candidates->FieldDef(i);
    // The name is looked up in the whole destination data type and not just in one group. A
    // parameter that sits in another group there is therefore not added twice, and its existing
    // definition is left alone.
    if (candidate == nullptr || ADestinationDataType.FIELDDEFS_DATTYPE_FindFieldIndex(candidate->Field_Name()) >= 0) continue;
    TGClass_MeasurementParameterGroup* group = ParameterGroupByDescriptor(ADestinationDataType, candidate->Field_Grp());
    if (group == nullptr) {
      const TGClass_MeasurementParameterGroup* sourceGroup = ParameterGroupByDescriptor(ASourceDataType, candidate->Field_Grp());
      TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(ADestinationDataType);
      // A candidate whose group is unknown to the source, or whose destination has no parameter
      // groups, is passed over without an error.
      if (sourceGroup == nullptr || groups == nullptr) continue;
      group = static_cast<TGClass_MeasurementParameterGroup*>(groups->AddClassCopyToCollection(sourceGroup));
      // The copied group arrives with all the source's parameters. Unless they were cleared, later
      // candidates would be found by name and skipped, parameters outside the selection would come
      // along, and the source's IDs would stay.
      group->GetParamDefs()->ClearFields();
    }
    TGClass_FieldDefs& fields = *group->GetParamDefs();
    TGClass_FieldDef* added = fields.InsertFieldDefCopy(fields.FieldCount(), *candidate);
    added->SetParam_ID(++last);
    // The highest count is taken after the insertion, so the count the copy brought along takes
    // part. With own counts up to 5 and a copied count of 9 the new field gets 10.
    added->SetField_Cnt(static_cast<std::uint16_t>(HighestFieldCount(fields) + 1));
    // The caller's list receives its copy last, so it shows the ID and count as finally assigned.
    if (AAddedFields != nullptr) AAddedFields->InsertFieldDefCopy(AAddedFields->FieldCount(), *added);
  }
}

void TGClass_MeasurementDescription::DESCRIPTION_COMPLEX_UpdateDataType(
    const TGClass_MeasurementDescription& ASourceMeasurementDescription, const TGClass_MeasurementDataType& ASourceDataType,
    TGClass_MeasurementDataType& DestinationDataType, const TStringList* AValidInvTypes) {
  // Missing parameters are added first, at this level only; the loop below handles the sub data
  // types. Nothing the destination already has is removed or overwritten by this step.
  DATATYPE_COMPLEX_ExtendDataType(ASourceDataType, DestinationDataType, nullptr, nullptr);
  const TGClass_MeasurementDataTypeGroups* sourceGroups = ASourceDataType.MeasurementDataTypeGroups();
  TGClass_MeasurementDataTypeGroups* ownGroups = DestinationDataType.MeasurementDataTypeGroups();
  for (std::int32_t i = 0; sourceGroups != nullptr && ownGroups != nullptr && i < sourceGroups->Count(); ++i) {
    const TGClass_MeasurementDataTypeGroup* sourceGroup = sourceGroups->Group(i);
    if (sourceGroup == nullptr) continue;
    TGClass_MeasurementDataTypeGroup* ownGroup = DataTypeGroupByGUID(DestinationDataType, sourceGroup->GUID());
    // An unknown group is copied whole, with its sub data types, so there is nothing left to merge
    // inside it.
    if (ownGroup == nullptr) {
      ownGroups->AddClassCopyToCollection(sourceGroup);
      continue;
    }
    const TGClass_MeasurementDataTypes* sourceSubs = sourceGroup->MeasurementDataTypes();
    for (std::int32_t j = 0; j < sourceSubs->DataTypeCount(); ++j) {
      const TGClass_MeasurementDataType* sourceSub = sourceSubs->DataType(j);
      if (sourceSub == nullptr) continue;
      // A sub data type known on both sides is merged by the same method, down to the level where
      // no further pair is found. It gets no list of investigation types, since these are handled
      // only for a root data type.
      if (TGClass_MeasurementDataType* ownSub = ownGroup->MeasurementDataTypes()->FindByDescriptor(sourceSub->Descriptor()))
        DESCRIPTION_COMPLEX_UpdateDataType(ASourceMeasurementDescription, *sourceSub, *ownSub, nullptr);
      else
        ownGroup->MeasurementDataTypes()->AddClassCopyToCollection(sourceSub);
    }
  }
  // Investigation types once, for the data type the caller named.
  if (DestinationDataType.INFO_IsRootDataType())
    DATATYPE_COMPLEX_UpdateInvTypes(ASourceMeasurementDescription, DestinationDataType, AValidInvTypes);
}

// ---- The system update ----

void TGClass_MeasurementDescription::DESCRIPTION_SYSTEM_Update(TGClass_MeasurementDescription& ASourceDescription,
                                                               const TGClass_DictionaryRegistration& ASourceDicREG,
                                                               TGClass_DictionaryRegistration& ADestinationDicREG,
                                                               std::string_view ASourceFolder,
                                                               std::string_view DestinationFolder, bool AWithMessage) {
  // 1. Role conflicts and every file name, before anything changes.
  for (const TGClass_MeasurementDataType* source : ASourceDescription.DataTypesPreOrder()) {
    const TGClass_MeasurementDataType* own = DATATYPE_COMPLEX_FindDataType(source->Descriptor());
    // A descriptor may exist on both sides only in the same role. Step 2 looks for root data types
    // alone, so it would take one that is a sub data type here for missing and add it a second
    // time.
    if (own == nullptr || own->INFO_IsRootDataType() == source->INFO_IsRootDataType()) continue;
    // The own role selects the message: a root here means that the source has the descriptor as a
    // sub data type, and the reverse.
    throw EVarnikError::CreateResFmt(own->INFO_IsRootDataType() ? kMsgSubExistsAsMain : kMsgMainExistsAsSub,
                                     {source->DisplayNameUIWithDescriptor()});
  }
  TStringList dictionaries;
  ASourceDescription.DICT_COMPLEX_GetList(dictionaries);
  TStringList formulaFiles;
  // The names of both descriptions are gathered because step 6 copies the files of the description
  // as it stands after the import, which can hold data types from either side.
  CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(formulaFiles);
  ASourceDescription.CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(formulaFiles);
  CheckSystemUpdateFileNames(dictionaries, ASourceDicREG, formulaFiles, ASourceFolder);

  // 2. Data types; the server has no handler, so an existing data type is merged.
  for (TGClass_MeasurementDataType* source : ASourceDescription.RootDataTypesInOrder()) {
    // The role check above makes null mean that the descriptor exists here at no level, so adding
    // it creates no second one.
    TGClass_MeasurementDataType* own = DATATYPE_ROOT_FindDataType(source->Descriptor());
    if (own == nullptr) {
      DATATYPE_COMPLEX_AddDataType(ASourceDescription, *source, nullptr, nullptr);
    } else if (!AWithMessage || !OnDTImportMessage || OnDTImportMessage(*own)) {
      // Reached when no messages are wanted, no handler is set or the handler agreed. A refusal
      // leaves this data type unmerged, and the loop goes on with the next; new data types are
      // added without asking.
      DESCRIPTION_COMPLEX_UpdateDataType(ASourceDescription, *source, *own, nullptr);
    }
  }
  // 3. Parameter views.
  DESCRIPTION_SYSTEM_UpdateParameterViews(ASourceDescription);
  // 4. Dictionaries.
  if (dictionaries.Count() > 0) {
    // The files are copied before the registration is saved, so an exception while copying keeps
    // the new registration from being written.
    ADestinationDicREG.CopyDictionariesByList(dictionaries, &ASourceDicREG, ASourceFolder, DestinationFolder);
    ADestinationDicREG.SaveDictionaryRegistration(DestinationFolder);
  }
  // 5. Sign and symbol tables.
  CopySignAndSymbolTables(dictionaries, ASourceDicREG, ASourceFolder, DestinationFolder);
  // 6. Formula files, the imported data types' included.
  TStringList required;
  // The list is built again because step 2 may have brought in formulas. Its names come from the
  // two descriptions whose file names were checked in step 1.
  CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(required);
  for (const std::string& name : required)
    if (!name.empty()) UpdateFileCopy(std::string(ASourceFolder) + name, std::string(DestinationFolder) + name, 0);
}

void TGClass_MeasurementDescription::DESCRIPTION_SYSTEM_UpdateParameterViews(
    const TGClass_MeasurementDescription& ASourceDescription) {
  // Only root data types found on both sides are treated. Running after step 2, the loop also
  // meets the data types just added.
  for (TGClass_MeasurementDataType* own : RootDataTypesInOrder())
    if (const TGClass_MeasurementDataType* source = ASourceDescription.DATATYPE_ROOT_FindDataType(own->Descriptor()))
      own->SYSTEM_UpdateParameterViews(*source);
}

void TGClass_MeasurementDescription::CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(TStringList& AFileNames) const {
  // Names are added for the members of each root, and the list is not cleared here, so one list
  // can gather the names of several descriptions.
  for (const TGClass_MeasurementDataType* root : RootDataTypesInOrder())
    for (const TGClass_MeasurementDataType* member : MembersOf(*root))
      if (const TGClass_CalcFormulas* formulas = member->CalcFormulas())
        formulas->GetRequiredFileNamesInstall(AFileNames);
}

// ---- System configuration ----

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddToSystemConfiguration(
    const TGClass_MeasurementDescription& ASourceMeasurementDescription, const TGClass_MeasurementDataType& ASourceDataType) {
  DATATYPE_COMPLEX_AddDataType(ASourceMeasurementDescription, ASourceDataType, nullptr, nullptr);
  try {
    // The data type has to be in the description before the save. If the save fails, it is deleted
    // again so that memory does not keep a data type the caller was told has failed, and the same
    // exception goes on.
    DESCRIPTION_SaveToFolder(SystemLibraryFolder());
  } catch (...) {
    DATATYPE_COMPLEX_DeleteDataType(ASourceDataType.Descriptor());
    throw;
  }
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataTypes(const TStringList& ADataTypeDescriptors,
                                                                      bool AIncludeDics) {
  // The data types are deleted from the process-wide system description, whichever description the
  // method is called on. Without one nothing happens.
  TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  if (system == nullptr) return;
  TStringList dictionaries;
  // The dictionaries are listed before the deletion; afterwards those used only by the deleted
  // data types could no longer be found through the description.
  if (AIncludeDics) system->DICT_COMPLEX_GetList(dictionaries);
  for (const std::string& descriptor : ADataTypeDescriptors) system->DATATYPE_COMPLEX_DeleteDataType(descriptor);
  if (!AIncludeDics) return;
  const std::string folder = SystemLibraryFolder();
  // The registration is written only when at least one dictionary was removed.
  if (DICT_COMPLEX_RemoveUnusedDictionaries(folder, dictionaries) > 0)
    if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->SaveDictionaryRegistration(folder);
}

// ---- Comparison, copies and options ----

void TGClass_MeasurementDescription::CalculateDataTypeDiffs(
    const TGClass_MeasurementDescription& ASourceMeasurementDescription, const TStringList& ADataTypes,
    TGClass_MeasurementDataTypeDiffs& ADataTypeDiffs) const {
  for (const std::string& descriptor : ADataTypes) {
    const TGClass_MeasurementDataType* source = ASourceMeasurementDescription.DATATYPE_COMPLEX_FindDataType(descriptor);
    // This pass reports only data types the source has and this description lacks. Those on both
    // sides wait for the second loop, so the entries for missing data types come before the
    // parameter differences; a descriptor unknown to the source yields nothing.
    if (source == nullptr || DATATYPE_COMPLEX_FindDataType(descriptor) != nullptr) continue;
    TGClass_MeasurementDataTypeDiff* diff =
        ADataTypeDiffs.AddDiff(measdtdt_DataTypeMissing, GetResourceText(kMsgDataTypeMissing));
    diff->SetDataTypeName(source->DisplayNameUIWithDescriptor());
    // The entry stands for the whole data type, so the word for all, in brackets, takes the place
    // of a parameter name.
    diff->SetSourceParameterName("(" + GetResourceText(kMsgAll) + ")");
  }
  for (const std::string& descriptor : ADataTypes) {
    const TGClass_MeasurementDataType* source = ASourceMeasurementDescription.DATATYPE_COMPLEX_FindDataType(descriptor);
    const TGClass_MeasurementDataType* own = DATATYPE_COMPLEX_FindDataType(descriptor);
    if (source != nullptr && own != nullptr) own->CalculateDataTypeDiffs(*source, ADataTypeDiffs);
  }
}

void TGClass_MeasurementDescription::API_AddMeasurementDescription(std::string_view INVType,
                                                                   const TGClass_MeasurementDescription& Source) {
  if (INVType.empty()) return;
  const TGClass_MeasurementInvType* sourceInvType = Source.GetInvTypes()->FindInvType(INVType);
  // An investigation type the source does not know ends the call before anything is copied, just
  // as an empty name does.
  if (sourceInvType == nullptr) return;
  GetInvTypes()->AddClassCopyToCollection(sourceInvType);
  const TGClass_StringList* descriptors = sourceInvType->GetDataTypes();
  for (std::int32_t i = 0; descriptors != nullptr && i < descriptors->Count(); ++i) {
    const std::string descriptor = descriptors->GetString(i);
    // A root data type that is already here stays as it is and is not merged with the source's.
    if (DATATYPE_ROOT_FindDataType(descriptor) != nullptr) continue;
    // Descriptors of sub data types in the list find no root and are passed over; they arrive
    // inside the copy of their root. The copy is taken as it is, without the new parameter IDs
    // that DATATYPE_COMPLEX_AddDataType gives.
    if (const TGClass_MeasurementDataType* root = Source.DATATYPE_ROOT_FindDataType(descriptor))
      GetDataTypes()->AddClassCopyToCollection(root);
  }
}

void TGClass_MeasurementDescription::USERRIGHTS_SetDataTypeOptions(const TGClass_UserRights& AUserRights) {
  for (std::int32_t i = 0; i < AUserRights.RightCount(); ++i) {
    const TGClass_UserRight* right = AUserRights.Right(i);
    if (right == nullptr || right->Typ() != kRightDataTypeOptions) continue;
    // The text has the form descriptor=number, for example LAB=256. An entry without the sign,
    // with nothing before it or with no integer behind it is skipped, and the remaining rights
    // still apply.
    const std::string value = right->Val();
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    const std::string number = value.substr(equals + 1);
    if (!IsIntegerText(number)) continue;
    // Data types at any level can be named, sub data types included.
    TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(value.substr(0, equals));
    if (dataType == nullptr) continue;
    const auto bits = static_cast<std::uint32_t>(TextToIntOrZero(number));
    // The two bits are replaced and all others kept. With options 517 (512 + 5) and the number
    // 259, the left side gives 5, the right side 256, and the result is 261; bits of the number
    // outside the mask have no effect.
    dataType->SetOptions((dataType->Options() & ~kRightOptionBits) | (bits & kRightOptionBits));
  }
}

void TGClass_MeasurementDescription::DATATYPE_AddEmptyDataTypeSampleImport(std::string_view AINVTypeDesc) {
  TGClass_MeasurementDataType* dataType = GetDataTypes()->AddDataType(kSampleImportDescriptor);
  dataType->DisplayName_LocalizeStrings()->SetupFromResource(kMsgWithoutSampleImport);
  dataType->SetOption(TGClass_MeasurementDataType::optWithoutDateTime, true);
  dataType->SetOption(TGClass_MeasurementDataType::optWithoutName, true);
  TGClass_MeasurementInvType* invType = GetInvTypes()->FindInvType(AINVTypeDesc);
  // An investigation type that does not exist yet is created, so the descriptor below always has a
  // list to go into.
  if (invType == nullptr) invType = GetInvTypes()->AddInvType(AINVTypeDesc);
  // This entry ties the new data type to the investigation type and has to use the same descriptor
  // as the data type added above.
  invType->GetDataTypes()->AddString(kSampleImportDescriptor);
}

}  // namespace varnik
