// Data sequences of a location object: the registration table (type 10), one value table per
// sequence among the data-sequence category tables, names, types, units and the summary table.
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogues/measurements/DataSequenceTypes.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FloatCompare.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kRegistrationType = 10;
constexpr std::int32_t kValuesType = 11;
// Field positions of the registration and the value tables.
constexpr std::int32_t kSndIdField = 2;
constexpr std::int32_t kSndNameField = 3;
constexpr std::int32_t kDepthField = 3;
constexpr std::int32_t kValueField = 4;

constexpr std::string_view kDesignProfilePrefix = "_DP";
constexpr std::string_view kGeneratedPrefix = "_GDS";
constexpr std::string_view kKorvelDepthName = "KorvelDepthName:";
constexpr std::string_view kSummaryFieldPrefix = ">DS:";

bool StartsWith(std::string_view AText, std::string_view APrefix) { return AText.starts_with(APrefix); }

// The data-sequence catalogue of the object type in the system's definitions; null without one.
const TGClass_DataSequenceTypesHolder* DataSequenceTypes(std::string_view AObjectDescriptor) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system == nullptr || !system->HasObjectTypeDataSequenceTypes(AObjectDescriptor)) return nullptr;
  return dynamic_cast<const TGClass_DataSequenceTypesHolder*>(system->GetDataSequenceTypesHolder(AObjectDescriptor));
}

// Value tables exist only while the sequences are loaded: an empty list means none is.
void ResetValueTables(TGClass_VarnikObject& AObject) {
  AObject.CategoryTablesSlot(CatT_DataSequence) = TG_Varnik::CreateRuntime<TGClass_Tables>(&AObject);
}

std::string FieldValueByName(const TGClass_Table& ATable, const TGClass_Record& ARecord, std::string_view AName) {
  const std::int32_t field = ATable.FindFieldIndex(AName);
  return field < 0 ? std::string() : ARecord.GetValue(field);
}

TGClass_FieldDef* AppendFieldCopy(TGClass_FieldDefs& ADestination, const TGClass_FieldDef& ASource) {
  return ADestination.InsertFieldDefCopy(ADestination.FieldCount(), ASource);
}

}  // namespace

// ---- Registration and tables ----

bool TGClass_VarnikObject::DATASEQ_IsRegistered(std::string_view ADSName, std::string& ASeriesDesc) const {
  if (ADSName.empty()) return false;
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return false;
  for (std::int32_t i = 0; i < registration->RecordCount(); ++i) {
    const TGClass_Record* record = registration->FindRecord(i);
    if (!SameTextAscii(record->GetValueView(kSndNameField), ADSName)) continue;
    ASeriesDesc = CATTABS_GetTableDescriptor(CatT_DataSequence, record->GetValueInt(kSndIdField));
    return true;
  }
  return false;
}

bool TGClass_VarnikObject::DATASEQ_IsRegistered(std::string_view ADSName) const {
  std::string descriptor;
  return DATASEQ_IsRegistered(ADSName, descriptor);
}

bool TGClass_VarnikObject::DATASEQ_Register(std::string_view ADesc, std::string_view AName) {
  if (TABLES_FindDataStructure(kValuesType, false) == nullptr) return false;
  if (TABLES_FindDataStructure(kRegistrationType, false) == nullptr) return false;
  TGClass_Table* registration = TABLES_TableNeeded(kRegistrationType);
  if (registration == nullptr) return false;
  TGClass_Record* record = registration->AppendObjectRecord(false);
  record->SetValue(kSndIdField, IntToStrZeroPad(CATTABS_GetTableVersion(ADesc), 1));
  record->SetValue(kSndNameField, AName);
  DATASEQ_SetPardescTypeGUID(AName, *registration->GetTableStructure(), *record);
  return true;
}

bool TGClass_VarnikObject::DATASEQ_CheckRegister(std::string_view ADesc, std::string_view AName) {
  return DATASEQ_IsRegistered(AName) || DATASEQ_Register(ADesc, AName);
}

void TGClass_VarnikObject::DATASEQ_SetPardescTypeGUID(std::string_view ASNDName,
                                                      const TGClass_TableStructure& ATableStructure,
                                                      TGClass_Record& ARecord) const {
  const TGClass_FieldDefs* fields = ATableStructure.GetFieldDefs();
  const std::int32_t typeField = fields->FindFieldIndex("TYPEGUID");
  if (typeField < 0) return;
  const TGClass_DataSequenceTypesHolder* types = DataSequenceTypes(ObjectDescriptor());
  if (types == nullptr) return;
  if (types->IsG1()) {
    const std::int32_t descriptionField = fields->FindFieldIndex("PARDESC");
    if (descriptionField < 0) return;
    ARecord.SetValue(descriptionField, types->FindParDescBySNDName(ASNDName));
  }
  ARecord.SetValue(typeField, types->FindDSTypeGUIDBySNDName(ASNDName));
}

TGClass_Record* TGClass_VarnikObject::DATASEQ_ReturnSndRegRecord(std::string_view ATabDesc) const {
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return nullptr;
  const std::int32_t number = CATTABS_GetTableVersion(ATabDesc);
  for (std::int32_t i = 0; i < registration->RecordCount(); ++i)
    if (registration->FindRecord(i)->GetValueInt(kSndIdField) == number) return registration->FindRecord(i);
  return nullptr;
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_GetTable(std::string_view ATabDesc) const {
  return DATASEQ_GetTable(CATTABS_GetTableVersion(ATabDesc));
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_GetTable(std::int32_t AID) const {
  return TTABS_FindTempTable(CatT_DataSequence, AID);
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_FindTableByName(std::string_view ASondiName) const {
  if (Trim(ASondiName).empty()) return nullptr;
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return nullptr;
  for (std::int32_t i = 0; i < registration->RecordCount(); ++i) {
    const TGClass_Record* record = registration->FindRecord(i);
    if (SameTextAscii(record->GetValueView(kSndNameField), ASondiName))
      return DATASEQ_GetTable(record->GetValueInt(kSndIdField));
  }
  return nullptr;
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_CreateDataTable(std::string_view ADesc, std::string_view AName) {
  if (TABLES_FindDataStructure(kValuesType, false) == nullptr) return nullptr;
  if (!DATASEQ_Register(ADesc, AName)) return nullptr;
  const std::int32_t number = CATTABS_GetTableVersion(ADesc);
  if (TGClass_Table* loaded = DATASEQ_GetTable(number)) {
    loaded->GetTableData()->ClearRecords();
    return loaded;
  }
  return TTABS_AddTempTable(CatT_DataSequence, number, AName);
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_CreateNew(std::string_view AName) {
  if (DATASEQ_IsRegistered(AName)) throw EVarnikError::CreateResFmt(2081, {std::string(AName)});
  return DATASEQ_CreateDataTable(CATTABS_GetNewVersionDescriptor(CatT_DataSequence), AName);
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_TableNeeded(std::string_view ASndName) {
  if (TGClass_Table* table = DATASEQ_FindTableByName(ASndName)) return table;
  return DATASEQ_CreateDataTable(CATTABS_GetNewVersionDescriptor(CatT_DataSequence), ASndName);
}

void TGClass_VarnikObject::DATASEQ_RenameSndTable(std::string_view ALTDesc, std::string_view ALTName) {
  TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ALTDesc);
  if (record == nullptr) return;
  record->SetValue(kSndNameField, ALTName);
  DATASEQ_SetPardescTypeGUID(ALTName, *TABLES_FindTableByType(kRegistrationType)->GetTableStructure(), *record);
  record->SetRecordState(trst_update);
}

void TGClass_VarnikObject::DATASEQ_DeleteSndTable(std::string_view ALTDesc) {
  const std::int32_t number = CATTABS_GetTableVersion(ALTDesc);
  if (TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType))
    if (TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ALTDesc)) registration->DeleteObjectRecord(record);
  if (const TGClass_Tables* list = CategoryTables(CatT_DataSequence))
    for (std::int32_t i = 0; i < list->Count(); ++i)
      if (CATTABS_GetTableVersion(list->Table(i)->TableDescriptor()) == number)
        list->Table(i)->GetTableData()->ClearRecords();
}

void TGClass_VarnikObject::DATASEQ_DeleteEmptySndTables() {
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return;
  std::vector<std::string> empty;
  for (std::int32_t i = 0; i < registration->RecordCount(); ++i) {
    const std::int32_t number = registration->FindRecord(i)->GetValueInt(kSndIdField);
    const TGClass_Table* values = DATASEQ_GetTable(number);
    if (values == nullptr) continue;  // not loaded: nothing is known about its values
    const bool isEmpty = values->RecordCount() == 0 ||
                         (values->RecordCount() == 1 && values->FindRecord(0)->GetValueEmpty(kDepthField) &&
                          values->FindRecord(0)->GetValueEmpty(kValueField));
    if (isEmpty) empty.push_back(CATTABS_GetTableDescriptor(CatT_DataSequence, number));
  }
  for (const std::string& descriptor : empty) DATASEQ_DeleteSndTable(descriptor);
}

void TGClass_VarnikObject::DATASEQ_RemoveAll() {
  if (TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType))
    registration->GetTableData()->ClearRecords();
  if (TGClass_Table* values = TABLES_FindTableByType(kValuesType)) values->GetTableData()->ClearRecords();
  ResetValueTables(*this);
}

void TGClass_VarnikObject::DATASEQ_UnloadData() {
  if (TGClass_Table* values = TABLES_FindTableByType(kValuesType)) values->GetTableData()->ClearRecords();
  ResetValueTables(*this);
  DataSeqDataLoaded = false;
}

bool TGClass_VarnikObject::DATASEQ_HasBlobs() const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(kRegistrationType, false);
  return structure != nullptr && structure->GetDescription()->IsMainTab();
}

std::string TGClass_VarnikObject::DATASEQ_CreateSndBlobString(const TGClass_Table& ATheTab) {
  std::string blob;
  for (std::int32_t i = 0; i < ATheTab.RecordCount(); ++i) {
    const TGClass_Record* record = ATheTab.FindRecord(i);
    if (record->GetValueEmpty(kDepthField)) continue;
    blob += record->GetValue(kDepthField) + "\t" + record->GetValue(kValueField) + "\r\n";
  }
  return blob;
}

// ---- Names, types and units ----

void TGClass_VarnikObject::DATASEQ_AddNames(TStringList& AList, bool AWithTabs, bool ANamesOnly, bool AReduceNames,
                                            TSVO_SndListType ASndListType) const {
  AList.Clear();
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return;
  for (std::int32_t i = 0; i < registration->RecordCount(); ++i) {
    const TGClass_Record* record = registration->FindRecord(i);
    std::string name = record->GetValue(kSndNameField);
    switch (ASndListType) {
      case sndlt_pcpt:
        if (StartsWith(name, kDesignProfilePrefix) || StartsWith(name, kGeneratedPrefix)) continue;
        break;
      case sndlt_dp: {
        if (!StartsWith(name, kDesignProfilePrefix)) continue;
        if (!AReduceNames) break;
        name = CharSubstr(name, 6);
        // The three estimates of one profile give one entry.
        const bool listed = std::any_of(AList.begin(), AList.end(), [&](const std::string& entry) {
          return Trim(CopyBeforeChar(entry, U'[', true)) == name;
        });
        if (listed) continue;
        break;
      }
      case sndlt_gds:
        if (!StartsWith(name, kGeneratedPrefix)) continue;
        if (AReduceNames) name = CharSubstr(name, 5);
        break;
      default:
        break;
    }
    if (ANamesOnly) {
      AList.Add(name);
    } else {
      AList.Add(name + (AWithTabs ? "\t" : " ") + "[" +
                CATTABS_GetTableDescriptor(CatT_DataSequence, record->GetValueInt(kSndIdField)) + "]");
    }
  }
}

std::string TGClass_VarnikObject::DATASEQ_GetFirstName() const {
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr || registration->RecordCount() == 0) return {};
  return registration->FindRecord(0)->GetValue(kSndNameField);
}

std::string TGClass_VarnikObject::DATASEQ_MakeSimpleSNDNAME(std::string_view ASNDNAME) {
  std::string name(ASNDNAME);
  if (StartsWith(name, kDesignProfilePrefix)) name = CharSubstr(name, 6);
  if (StartsWith(name, kGeneratedPrefix)) name = CharSubstr(name, 5);
  return name;
}

std::string TGClass_VarnikObject::DATASEQ_GetTypeGUID(std::string_view ASimpleSNDNAME) const {
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return {};
  for (std::int32_t i = 0; i < registration->RecordCount(); ++i) {
    const TGClass_Record* record = registration->FindRecord(i);
    if (DATASEQ_MakeSimpleSNDNAME(record->GetValueView(kSndNameField)) == ASimpleSNDNAME)
      return FieldValueByName(*registration, *record, "TYPEGUID");
  }
  return {};
}

std::string TGClass_VarnikObject::DATASEQ_GetTypeGUIDByDesc(std::string_view ADSDescriptor) const {
  const TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ADSDescriptor);
  if (record == nullptr) return {};
  return FieldValueByName(*TABLES_FindTableByType(kRegistrationType), *record, "TYPEGUID");
}

TGClass_FieldDef* TGClass_VarnikObject::DATASEQ_FindSystemValueFieldDef(std::string_view ATypeGUID) const {
  const TGClass_DataSequenceTypesHolder* types = DataSequenceTypes(ObjectDescriptor());
  return types == nullptr ? nullptr : types->FindDataSequenceTypeFieldDef(ATypeGUID);
}

std::string TGClass_VarnikObject::DATASEQ_GetSystemValueFieldUnit(std::string_view ADSDescriptor,
                                                                  std::string_view AUnitSystem) const {
  const std::string typeGUID = DATASEQ_GetTypeGUIDByDesc(ADSDescriptor);
  if (typeGUID.empty()) return {};
  const TGClass_FieldDef* field = DATASEQ_FindSystemValueFieldDef(typeGUID);
  return field == nullptr ? std::string() : field->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem);
}

std::string TGClass_VarnikObject::DATASEQ_FindDataSequenceTypeDisplayName(TSVO_SndListType ASndListType,
                                                                          std::string_view ADSName) const {
  const TGClass_DataSequenceTypesHolder* types = DataSequenceTypes(ObjectDescriptor());
  const std::string name = types == nullptr ? std::string() : types->FindDisplayName(ADSName, ASndListType);
  return name.empty() ? std::string(ADSName) : name;
}

bool TGClass_VarnikObject::DATASEQ_HasDataSequenceType(TSVO_SndListType ASndListType, std::string_view ADSName) const {
  const TGClass_DataSequenceTypesHolder* types = DataSequenceTypes(ObjectDescriptor());
  return types != nullptr && types->HasSNDName(ADSName, ASndListType);
}

std::string TGClass_VarnikObject::DATASEQ_GetNamesDictionary() const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(kRegistrationType, false);
  return structure == nullptr ? std::string() : structure->GetFieldDefs()->GetFieldDictionaryDesc("SNDNAME");
}

std::int32_t TGClass_VarnikObject::DATASEQ_GetStrucSNDNAMELength() const {
  const TGClass_Table* registration = TABLES_FindTableByType(kRegistrationType);
  if (registration == nullptr) return -1;
  const TGClass_FieldDef* field = registration->GetFieldDefs()->FindFieldDef("SNDNAME");
  return field == nullptr ? -1 : field->Field_Len();
}

void TGClass_VarnikObject::DATASEQ_PrepareEditStructure(TGClass_Table& ATable, std::string_view ADSDescriptor) const {
  if (const TGClass_TableStructure* values = TABLES_FindDataStructure(kValuesType, false)) {
    const TGClass_FieldDef* valueField = values->GetFieldDefs()->FieldDef(kValueField);
    TGClass_FieldDefs* fields = ATable.GetFieldDefs();
    for (std::int32_t i = kValueField; i < fields->FieldCount(); ++i) {
      fields->FieldDef(i)->SetFieldTypeType(varnft_Text);
      if (valueField != nullptr) fields->FieldDef(i)->AssignSystemUnitDefs(valueField);
    }
  }
  const std::string typeGUID = DATASEQ_GetTypeGUIDByDesc(ADSDescriptor);
  if (!typeGUID.empty()) DATASEQ_PrepareUnitSystemStructure(ATable, typeGUID);
}

void TGClass_VarnikObject::DATASEQ_PrepareUnitSystemStructure(TGClass_Table& ATable,
                                                              std::string_view ATypeGUID) const {
  TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_TableStructure* values =
      system == nullptr ? nullptr : system->FindObjectTypeDataStructure(ObjectDescriptor(), kValuesType);
  if (values != nullptr && fields->FieldDef(kDepthField) != nullptr)
    if (const TGClass_FieldDef* depth = values->GetFieldDefs()->FieldDef(kDepthField))
      fields->FieldDef(kDepthField)->AssignSystemUnitDefs(depth);
  const TGClass_FieldDef* typeField = DATASEQ_FindSystemValueFieldDef(ATypeGUID);
  if (typeField == nullptr) return;
  for (std::int32_t i = kValueField; i < fields->FieldCount(); ++i) {
    fields->FieldDef(i)->SetFieldTypeType(varnft_Double);
    fields->FieldDef(i)->AssignSystemUnitDefs(typeField);
  }
}

std::string TGClass_VarnikObject::DATASEQ_GetUniplotParamDescription(std::string_view ASndDesc) const {
  const TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ASndDesc);
  if (record == nullptr) return {};
  return FieldValueByName(*TABLES_FindTableByType(kRegistrationType), *record, "PARDESC");
}

std::string TGClass_VarnikObject::DATASEQ_GetUniplotParamDescriptionHeader(std::string_view ASndDesc) const {
  const std::string description = DATASEQ_GetUniplotParamDescription(ASndDesc);
  if (!ContainsTextIgnoreCase(kKorvelDepthName, description)) return {};
  return Trim(CopyAfterText(description, kKorvelDepthName, false));
}

std::string TGClass_VarnikObject::DATASEQ_GetUniplotParamDescriptionStatusLine(std::string_view ASndDesc) const {
  const std::string description = DATASEQ_GetUniplotParamDescription(ASndDesc);
  return StartsWith(description, kKorvelDepthName) ? std::string() : description;
}

std::string TGClass_VarnikObject::DATASEQ_SetUniplotParamDescription(std::string_view ASndDesc,
                                                                     std::string_view ADescription) {
  if (TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ASndDesc))
    record->SetValue(TABLES_FindTableByType(kRegistrationType)->FindFieldIndex("PARDESC"), ADescription);
  return {};
}

bool TGClass_VarnikObject::DATASEQ_IsReadOnly(std::string_view ADescriptor) const {
  constexpr std::int32_t kEditLockOption = 4;
  for (const std::int32_t type : {kRegistrationType, kValuesType})
    if (const TGClass_TableStructure* structure = TABLES_FindDataStructure(type, false))
      if (structure->HasTableOption(kEditLockOption)) return true;
  TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ADescriptor);
  return record != nullptr && RECORD_CalculateReadOnlyCondition(*record) == rroyt_ReadOnlyConditionTrue;
}

// ---- Values ----

TGClass_Record* TGClass_VarnikObject::DATASEQ_GetRecordByLG(const TGClass_Table& ATable, double ALG) const {
  TGClass_Record* withoutValue = nullptr;
  for (std::int32_t i = 0; i < ATable.RecordCount(); ++i) {
    TGClass_Record* record = ATable.FindRecord(i);
    if (CompareFloatNaN(record->GetValueReal(kDepthField), ALG, 0) != 0) continue;
    if (!record->GetValueEmpty(kValueField)) return record;
    withoutValue = record;
  }
  return withoutValue;
}

std::unique_ptr<TGClass_Table> TGClass_VarnikObject::DATASEQ_CreateSummaryTable(const TStringList& ASndNames,
                                                                               std::string_view AUnitsystem) const {
  auto summary = TG_Varnik::CreateRoot<TGClass_Table>();
  const TGClass_TableStructure* values = TABLES_FindDataStructure(kValuesType, false);
  if (values == nullptr || ASndNames.Count() == 0) return summary;
  TGClass_FieldDefs* fields = summary->GetFieldDefs();
  const TGClass_FieldDefs* sourceFields = values->GetFieldDefs();
  for (std::int32_t i = 0; i < 4 && i < sourceFields->FieldCount(); ++i) {
    TGClass_FieldDef* field = AppendFieldCopy(*fields, *sourceFields->FieldDef(i));
    field->SetField_Name(std::string(kSummaryFieldPrefix) + sourceFields->GetFieldName(i));
  }
  const TGClass_FieldDef* valueField = sourceFields->FindFieldDef("SNDVALUE");
  if (valueField == nullptr) return summary;
  const TGClass_DataSequenceTypesHolder* types = DataSequenceTypes(ObjectDescriptor());
  for (const std::string& name : ASndNames) {
    TGClass_FieldDef* field = AppendFieldCopy(*fields, *valueField);
    field->SetField_Name(std::string(kSummaryFieldPrefix) + UpperCaseAscii(name));
    field->SetMesParamNegativeAllowed(true);
    field->SetField_Long(name);
    if (types == nullptr) continue;
    field->SetField_Unit(types->GetUnitSymbol(name, AUnitsystem));
    field->SetField_FmtText(types->GetUnitFmt(name, AUnitsystem));
    field->SetField_Type("N");
  }
  return summary;
}

std::unique_ptr<TGClass_Table> TGClass_VarnikObject::DATASEQ_CreateSummaryTable(bool AWithData,
                                                                               std::string_view AUnitsystem) const {
  TStringList names;
  DATASEQ_AddNames(names, false, true, false, sndlt_all);
  names.Sort();
  auto summary = DATASEQ_CreateSummaryTable(names, AUnitsystem);
  if (AWithData) DATASEQ_FillSummaryTable(names, *summary);
  return summary;
}

void TGClass_VarnikObject::DATASEQ_FillSummaryTable(const TStringList& ASndNames, TGClass_Table& ASummaryTable) const {
  ASummaryTable.GetTableData()->ClearRecords();
  for (std::int32_t i = 0; i < ASndNames.Count(); ++i)
    if (const TGClass_Table* source = DATASEQ_FindTableByName(ASndNames[i]))
      DATASEQ_AddSNDToSummaryTable(*source, ASummaryTable, i + kValueField);
  // Depths are ordered as numbers whatever type the copied depth field has.
  ASummaryTable.SortBySingleField(kDepthField, 'N');
}

void TGClass_VarnikObject::DATASEQ_AddSNDToSummaryTable(const TGClass_Table& ASourceTable, TGClass_Table& ASummaryTable,
                                                        std::int32_t ASummaryFldIndex) {
  for (std::int32_t i = 0; i < ASourceTable.RecordCount(); ++i) {
    const TGClass_Record* record = ASourceTable.FindRecord(i);
    const double depth = record->GetValueReal(kDepthField);
    TGClass_Record* row = nullptr;
    for (std::int32_t r = 0; r < ASummaryTable.RecordCount() && row == nullptr; ++r) {
      const double rowDepth = ASummaryTable.FindRecord(r)->GetValueReal(kDepthField);
      if (rowDepth == depth || (std::isnan(rowDepth) && std::isnan(depth))) row = ASummaryTable.FindRecord(r);
    }
    if (row != nullptr) {
      row->SetValue(ASummaryFldIndex, record->GetValue(kValueField));
      continue;
    }
    TGClass_Record* copy = ASummaryTable.AddRecord(record);
    if (ASummaryFldIndex == kValueField) continue;
    copy->SetValue(ASummaryFldIndex, record->GetValue(kValueField));
    copy->ClearColumn(kValueField);
  }
}

TGClass_Table* TGClass_VarnikObject::DATASEQ_EditDesignProfileTableNeeded() {
  if (EditDesignProfileTable() != nullptr) return EditDesignProfileTable();
  std::unique_ptr<TGClass_Table>& slot = EditDesignProfileTableSlot();
  slot = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  TGClass_TableStructure* structure = slot->GetTableStructure();
  structure->GetDescription()->SetTab_Type(kValuesType);
  structure->GetDescription()->SetTab_Desc("$DPSTRUC");
  const TGClass_TableStructure* values = TABLES_FindDataStructure(kValuesType, false);
  if (values == nullptr) return slot.get();
  const TGClass_FieldDefs* sourceFields = values->GetFieldDefs();
  TGClass_FieldDefs* fields = structure->GetFieldDefs();
  for (std::int32_t i = 0; i <= kDepthField; ++i) {
    const TGClass_FieldDef* field = sourceFields->FieldDef(i);
    if (field == nullptr) return slot.get();
    AppendFieldCopy(*fields, *field);
  }
  const TGClass_FieldDef* valueField = sourceFields->FieldDef(kValueField);
  if (valueField == nullptr) return slot.get();
  static constexpr std::pair<std::string_view, std::string_view> kEstimates[] = {
      {"BE", "Best E."}, {"LE", "Low E."}, {"HE", "High E."}};
  for (const auto& [name, longName] : kEstimates) {
    TGClass_FieldDef* field = AppendFieldCopy(*fields, *valueField);
    field->SetField_Name(name);
    field->SetField_Long(longName);
    field->SetField_FmtText("10");
  }
  return slot.get();
}

}  // namespace varnik
