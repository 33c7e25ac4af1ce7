// Loading data sequences for a graphic and deriving sequences from other tables of the object.
#include "drawings/logs/DataSequenceLoading.h"

#include <cmath>
#include <memory>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/FloatCompare.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kRegisterTableType = 10;
constexpr std::int32_t kValueTableType = 11;
constexpr std::int32_t kSampleTableType = 9;
constexpr std::int32_t kRegisterIDField = 2;
constexpr std::int32_t kRegisterNameField = 3;
constexpr std::int32_t kSampleINVIDField = 2;
constexpr std::int32_t kSampleBeginField = 3;
constexpr std::int32_t kSampleEndField = 4;
constexpr std::int32_t kDepthColumn = 0;
constexpr std::int32_t kValueColumn = 1;
constexpr std::int32_t kDerivedDecimals = 4;

void LoadSequence(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, const TGClass_Table& ARegister,
                  TGClass_Record& ARegisterRecord, TGClass_Table& AValues, bool AddToDataTable,
                  std::string_view AUnitSystem) {
  const std::int32_t id = ARegisterRecord.GetValueInt(kRegisterIDField);
  const std::string typeGUID = ARegisterRecord.GetValue("TYPEGUID");
  TGClass_Table* temporary = AObject.TTABS_FindTempTable(CatT_DataSequence, id);
  if (temporary != nullptr)
    temporary->GetTableData()->ClearRecords();
  else
    temporary = AObject.TTABS_AddTempTable(CatT_DataSequence, id, {});
  const std::string blob = ADatabase.OBJECT_ReadDataSequenceBlob(
      AObject.ProjectID(), static_cast<std::int32_t>(AObject.ObjectID()), id, ARegister.TableDescriptor());
  auto working = TGClass_Table::CreateFromSystemStructure({});
  working->GetFieldDefs()->AssignClass(AValues.GetFieldDefs());
  working->AddDataSequenceBlobString(id, blob);
  AObject.DATASEQ_PrepareUnitSystemStructure(*working, typeGUID);
  working->UNITSYSTEM_ConvertValues(AUnitSystem, {usccvop_FormatValues, usccvop_LocalizeDecimalSeparator});
  if (temporary != nullptr) {
    temporary->GetTableData()->AppendRecords(*working->GetTableData());
    if (AddToDataTable) AValues.AppendTable(temporary, false);
  }
  ARegisterRecord.RecordSelected = true;
}

// The part of a derived sequence's name after its prefix (ignoring case), the whole name
// without it.
std::string AfterPrefix(std::string_view AName, std::string_view APrefix) {
  return CopyAfterText(AName, APrefix, false);
}

// "table : field", both trimmed; both empty without a colon.
void SplitTableAndField(std::string_view AText, std::string& ATable, std::string& AField) {
  const std::size_t colon = AText.find(':');
  if (colon == std::string_view::npos) {
    ATable.clear();
    AField.clear();
    return;
  }
  ATable = Trim(AText.substr(0, colon));
  AField = Trim(AText.substr(colon + 1));
}

// The table and field a derived sequence's name points to ("prefix table : field"); null when
// either is missing.
const TGClass_Table* DerivedSource(const TGClass_VarnikObject& AObject, std::string_view AName,
                                   std::string_view APrefix, std::int32_t& AField) {
  std::string tableDesc;
  std::string fieldName;
  SplitTableAndField(AfterPrefix(AName, APrefix), tableDesc, fieldName);
  const TGClass_Table* table = AObject.TABLES_FindTable(tableDesc);
  AField = table != nullptr ? table->FindFieldIndex(fieldName) : -1;
  return AField >= 0 ? table : nullptr;
}

TGClass_Record* AppendDerived(TGClass_Table& ATable) {
  return ATable.GetTableData()->AppendRecord(ATable.RecordCount() + 1, false);
}

// The mean bar width of the codes of a coded value; codes not in the dictionary count with 0.
double MeanBarWidth(const TGClass_Dictionary& ADictionary, std::string_view AValue) {
  TStringList codes;
  SplitAtChars(AValue, U",-", codes, true, true);
  if (codes.Count() == 0) return 0;
  double sum = 0;
  for (std::int32_t i = 0; i < codes.Count(); ++i)
    if (const TGClass_DictionaryCodeDef* definition = ADictionary.SEARCH_CodeDef(codes[i], 0))
      sum += definition->Sign()->GetPVByte(TGClass_DictionaryCodeSign::BarWideIdent);
  return sum / codes.Count();
}

double LayerValue(const TGClass_Dictionary* ADictionary, const std::string& AValue) {
  if (AValue.empty()) return 0;
  if (ADictionary != nullptr) return MeanBarWidth(*ADictionary, AValue);
  std::string number = AValue;
  for (char& ch : number)
    if (ch == ',') ch = '.';
  return TextToFloatNaN(Trim(number));
}

}  // namespace

void DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, bool AddToDataTable,
                           std::string_view AUnitSystem, std::string_view ADateSequenceName) {
  if (!AObject.DATASEQ_HasBlobs()) {
    auto reader = TG_Varnik::CreateRuntime<TGClass_DBData_Object>();
    reader->OBJECT_CheckLoadDataSeqData(ADatabase, AObject);
    return;
  }
  const TGClass_Table* registerTable = AObject.TABLES_FindTableByType(kRegisterTableType);
  if (registerTable == nullptr) return;
  for (std::int32_t i = 0; i < registerTable->RecordCount(); ++i) {
    TGClass_Record* record = registerTable->GetRecord(i);
    if (record->RecordSelected) continue;
    if (!ADateSequenceName.empty() && !SameTextAscii(record->GetValue(kRegisterNameField), ADateSequenceName)) continue;
    TGClass_Table* values = AObject.TABLES_TableNeeded(kValueTableType);
    if (values == nullptr) return;
    LoadSequence(AObject, ADatabase, *registerTable, *record, *values, AddToDataTable, AUnitSystem);
  }
}

void DATASEQ_CheckLoadData(TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, bool AddToDataTable,
                           std::string_view AUnitSystem, const TStringList& ADateSequenceNames) {
  for (std::int32_t i = 0; i < ADateSequenceNames.Count(); ++i)
    DATASEQ_CheckLoadData(AObject, ADatabase, AddToDataTable, AUnitSystem, ADateSequenceNames[i]);
}

void DATASEQ_CreateFromSamples(const TGClass_VarnikObject& AObject, std::string_view AGraphicParamName,
                               const TStringList& AINVIDList, std::int32_t APunktDarstellung,
                               TGClass_Table& ADestTable) {
  const TGClass_Table* samples = AObject.TABLES_FindTableByType(kSampleTableType);
  if (samples == nullptr || samples->RecordCount() == 0) return;
  const std::int32_t field = samples->FindFieldIndex(AfterPrefix(AGraphicParamName, kDataSeqFromSamplesPrefix));
  if (field < 0) return;
  for (std::int32_t i = 0; i < samples->RecordCount(); ++i) {
    const TGClass_Record* sample = samples->GetRecord(i);
    if (AINVIDList.IndexOf(sample->GetValue(kSampleINVIDField)) < 0) continue;
    const double begin = sample->GetValueReal(kSampleBeginField);
    const double end = sample->GetValueReal(kSampleEndField);
    if (CompareFloatNaN(begin, end, 0) == 0) {
      TGClass_Record* point = AppendDerived(ADestTable);
      point->SetValue(kDepthColumn, sample->GetValue(kSampleBeginField));
      point->SetValue(kValueColumn, sample->GetValue(field));
      continue;
    }
    // The curve starts without a value at the top of the table's first sample.
    if (i == 0) AppendDerived(ADestTable)->SetValueReal(kDepthColumn, begin, kDerivedDecimals);
    const double depth = APunktDarstellung == 1 ? begin + (end - begin) / 2 : (APunktDarstellung == 2 ? begin : end);
    TGClass_Record* point = AppendDerived(ADestTable);
    point->SetValueReal(kDepthColumn, depth, kDerivedDecimals);
    point->SetValue(kValueColumn, sample->GetValue(field));
  }
  ADestTable.SortBySingleField(kDepthColumn, 'N');
}

void DATASEQ_CreateFromGenData(const TGClass_VarnikObject& AObject, std::string_view GraphicParamName,
                               TGClass_Table& FinalParamValues) {
  std::int32_t field = -1;
  const TGClass_Table* table = DerivedSource(AObject, GraphicParamName, kDataSeqFromGenDataPrefix, field);
  if (table == nullptr || table->RecordCount() == 0) return;
  TGClass_Record* point = AppendDerived(FinalParamValues);
  point->SetValue(kDepthColumn, "0");
  point->SetValueRealOrNAN(kValueColumn, table->GetRecord(0)->GetValueReal(field), kDerivedDecimals);
}

void DATASEQ_CreateFromLayers(const TGClass_VarnikObject& AObject, std::string_view GraphicParamName,
                              TGClass_Table& FinalParamValues) {
  std::int32_t field = -1;
  const TGClass_Table* table = DerivedSource(AObject, GraphicParamName, kDataSeqFromLayersPrefix, field);
  if (table == nullptr) return;
  const TGClass_TableStructure& structure = *table->GetTableStructure();
  const std::string dictionaryDesc = structure.GetFieldDefs()->FieldDef(field)->Field_Dic();
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary = dictionaryDesc.empty() || registration == nullptr
                                             ? nullptr
                                             : registration->GetDictionaryByDescriptor(dictionaryDesc);
  const std::int32_t depthToField = structure.GetDepthToFldNr();
  const std::int32_t mainRows = table->GetTypeDependedRecordCount(-1);
  for (std::int32_t index = 0; index < mainRows; ++index) {
    const TGClass_Record* row = table->FindTypeDependedRecord(index);
    if (row == nullptr) continue;
    TGClass_Record* point = AppendDerived(FinalParamValues);
    point->SetValue(kDepthColumn, row->GetValue(depthToField));
    point->SetValueRealOrNAN(kValueColumn, LayerValue(dictionary, row->GetValue(field)), kDerivedDecimals);
  }
}

}  // namespace varnik
