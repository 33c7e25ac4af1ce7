// Table data: the rows of a data table and the column-wide operations over them.
#include "model/tables/TableData.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "sql/CommandSets.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selection.h"

namespace varnik {

namespace {

std::string IntText(std::int32_t value) { return std::to_string(value); }

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_TableData, TG_Varnik, "TGClass_TableData")

TGClass_TableData::TGClass_TableData() : FRecordIDs(std::make_unique<TStringList>()) {
  FRecordIDs->SetSorted(true);
  FRecordIDs->SetDuplicates(dupIgnore);
  FRecordIDs->SetCaseSensitive(true);
}

TGClass_TableData::~TGClass_TableData() = default;

void TGClass_TableData::InitProperties() {
  LoadClassCollection(TGClass_Record::StaticVarnikClass());
}

void TGClass_TableData::InitRuntime() {
  FRecordIDs->Clear();
  DuplRecIDsLoaded = false;
  WasUpdateC = false;
}

void TGClass_TableData::FreeRuntime() { FRecordIDs->Clear(); }

void TGClass_TableData::AssignRuntime(const TG_Varnik& source) {
  const auto* data = dynamic_cast<const TGClass_TableData*>(&source);
  if (data == nullptr) return;
  DuplRecIDsLoaded = data->DuplRecIDsLoaded;
  FRecordIDs->Clear();
  for (const std::string& line : *data->FRecordIDs) FRecordIDs->Add(line);
}

std::string TGClass_TableData::GetUserClassName() const { return GetResourceText(kMsgRecords); }

void TGClass_TableData::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_Record::StaticVarnikClass();
  options.OrderImportant = false;
}

// ---- Record list ----

TGClass_Record* TGClass_TableData::Record(std::int32_t index) const {
  return static_cast<TGClass_Record*>(At(index)->AsVarnik());
}

TGClass_Record* TGClass_TableData::AppendRecord() {
  return static_cast<TGClass_Record*>(AddClassToCollection(TGClass_Record::StaticVarnikClass()));
}

TGClass_Record* TGClass_TableData::AppendRecord(std::int32_t recordID, bool recordUpdated) {
  TGClass_Record* record = AppendRecord();
  record->RecordID = recordID;
  if (recordUpdated) record->SetRecordState(trst_update);
  return record;
}

TGClass_Record* TGClass_TableData::InsertRecord(std::int32_t insertIndex) {
  return static_cast<TGClass_Record*>(
      InsertClassToCollection(insertIndex, TGClass_Record::StaticVarnikClass()));
}

void TGClass_TableData::DeleteRecord(std::int32_t index) { AtFree(index); }

void TGClass_TableData::ClearRecords() { FreeAll(); }

void TGClass_TableData::AppendRecords(const TGClass_TableData& source) {
  const std::int32_t count = source.RecordCount();
  for (std::int32_t i = 0; i < count; ++i) AddClassCopyToCollection(source.Record(i));
}

void TGClass_TableData::AppendRecords(const TGClass_TableData& source, void* varnikTag) {
  const std::int32_t first = RecordCount();
  AppendRecords(source);
  for (std::int32_t i = first; i < RecordCount(); ++i) Record(i)->VarnikTag = varnikTag;
}

void TGClass_TableData::WorkAllRecords(const std::function<void(TGClass_Record&)>& targetProc) {
  if (!targetProc) return;
  for (std::int32_t i = 0; i < RecordCount(); ++i) targetProc(*Record(i));
}

void TGClass_TableData::AssignDataToVDO(sql::TVDO_DF_DataRecords& dataRecords) const {
  dataRecords.Clear();
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->AssignToDFRecord(dataRecords.Add(0));
}

void TGClass_TableData::AssignDataFromVDO(const sql::TVDO_DF_DataRecords& dataRecords,
                                          bool appendData) {
  if (!appendData) ClearRecords();
  for (std::int32_t i = 0; i < dataRecords.Count(); ++i)
    AppendRecord()->AssignFromDFRecord(dataRecords[i]);
}

// ---- Search and count ----

std::int32_t TGClass_TableData::FindRecordIndexByFieldValue(std::int32_t fieldIndex,
                                                            std::string_view value) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->GetValueView(fieldIndex) == value) return i;
  return -1;
}

std::int32_t TGClass_TableData::FindRecordIndexByFieldValue(std::int32_t fieldIndex,
                                                            std::int32_t value) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->GetValueInt(fieldIndex) == value) return i;
  return -1;
}

std::int32_t TGClass_TableData::FindRecordIndexBySameFieldValue(std::int32_t fieldIndex,
                                                                std::string_view value) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (SameTextLocale(Record(i)->GetValueView(fieldIndex), value)) return i;
  return -1;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(std::int32_t fieldIndex,
                                                          std::string_view value) const {
  const std::int32_t index = FindRecordIndexByFieldValue(fieldIndex, value);
  return index >= 0 ? Record(index) : nullptr;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(std::int32_t fieldIndex,
                                                          double value) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->GetValueReal(fieldIndex) == value) return Record(i);
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(std::int32_t fieldIndex,
                                                          std::string_view value,
                                                          std::int32_t startRow,
                                                          std::int32_t endRow) const {
  if (startRow < 0) startRow = 0;
  if (endRow < 0 || endRow >= RecordCount()) endRow = RecordCount() - 1;
  for (std::int32_t i = startRow; i <= endRow; ++i)
    if (Record(i)->GetValueView(fieldIndex) == value) return Record(i);
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindSelectedRecordByFieldValue(std::int32_t fieldIndex,
                                                                  std::string_view value) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    TGClass_Record* record = Record(i);
    if (record->RecordSelected && record->GetValueView(fieldIndex) == value) return record;
  }
  return nullptr;
}

TGClass_Record* TGClass_TableData::FindRecordByOrBeforeDate(std::int32_t fieldIndex,
                                                            double basisDate) const {
  for (std::int32_t i = RecordCount() - 1; i >= 0; --i)
    if (Record(i)->GetValueDate(fieldIndex) <= basisDate) return Record(i);
  return nullptr;
}

std::int32_t TGClass_TableData::CountThisFieldValue(std::int32_t fieldIndex,
                                                    std::string_view value) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->GetValueView(fieldIndex) == value) ++count;
  return count;
}

void TGClass_TableData::GetMinMaxValue(std::int32_t fieldIndex, double& minValue,
                                       double& maxValue) const {
  if (RecordCount() == 0) return;
  const double first = Record(0)->GetValueReal(fieldIndex);
  const double last = Record(RecordCount() - 1)->GetValueReal(fieldIndex);
  if (first < minValue) minValue = first;
  if (last > maxValue) maxValue = last;
}

std::int32_t TGClass_TableData::GetMaxFieldContentLen(std::int32_t fieldIndex) const {
  std::int32_t longest = 0;
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    longest = std::max(longest, Record(i)->GetValueLen(fieldIndex));
  return longest;
}

bool TGClass_TableData::HasUsedMesINV() const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->RecordLockType == rlockt_HasMeasurements) return true;
  return false;
}

// ---- Column operations ----

void TGClass_TableData::SetFieldContent(std::int32_t column, std::string_view newContent) {
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->SetValue(column, newContent);
}

void TGClass_TableData::CopyFieldValues(std::int32_t sourceFieldIndex,
                                        std::int32_t destinationFieldIndex) {
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    TGClass_Record* record = Record(i);
    record->SetValue(destinationFieldIndex, record->GetValue(sourceFieldIndex));
  }
}

void TGClass_TableData::CopyFieldContent(std::int32_t sourceIndex, std::int32_t destinationIndex,
                                         TSVO_CopyContentOptions options) {
  const bool emptyOnly = options.Contains(tcopyco_EmptyValuesOnly);
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    TGClass_Record* record = Record(i);
    if (emptyOnly && !record->GetValueEmpty(destinationIndex)) continue;
    record->SetValue(destinationIndex, record->GetValue(sourceIndex));
  }
}

void TGClass_TableData::TransformFieldValues(std::int32_t fieldIndex,
                                             TValueTransformType transformType) {
  if (transformType != vtt_RealToDateTime) return;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    TGClass_Record* record = Record(i);
    const double value = record->GetValueReal(fieldIndex);
    record->SetValue(fieldIndex, DateTimeToDottedTextHM(value));
  }
}

void TGClass_TableData::CheckTransformMeasurementTimeStamp(bool sourceTimeStamp,
                                                           bool destinationTimeStamp) {
  if (sourceTimeStamp == destinationTimeStamp) return;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    TGClass_Record* record = Record(i);
    const double stamp = record->GetValueTimeStamp(4, 5);
    if (destinationTimeStamp) {
      record->SetValueTimeStamp(4, stamp);
      record->ClearColumn(5);
    } else {
      record->SetValueTimeStamp(4, 5, stamp);
    }
  }
}

std::int32_t TGClass_TableData::GetFieldContentList(std::int32_t fldNr, TStringList& list,
                                                    TSVO_TableFieldContentListOptions listOptions,
                                                    std::int32_t startRow,
                                                    std::int32_t endRow) const {
  if (startRow < 0) startRow = 0;
  if (endRow < 0 || endRow >= RecordCount()) endRow = RecordCount() - 1;
  const bool trim = listOptions.Contains(tfclo_trim);
  const bool ignoreEmpty = listOptions.Contains(tfclo_ignoreempty);
  const bool distinct = listOptions.Contains(tfclo_distinct);
  std::int32_t added = 0;
  for (std::int32_t i = startRow; i <= endRow; ++i) {
    std::string text = Record(i)->GetValue(fldNr);
    if (trim) text = Trim(text);
    if (ignoreEmpty && text.empty()) continue;
    if (distinct && list.IndexOf(text) >= 0) continue;
    list.Add(text);
    ++added;
  }
  return added;
}

std::string TGClass_TableData::GetFieldContentText(std::int32_t fldNr,
                                                   TSVO_TableFieldContentListOptions listOptions,
                                                   std::int32_t /*startRow*/,
                                                   std::int32_t /*endRow*/) const {
  TStringList list;
  GetFieldContentList(fldNr, list, listOptions, -1, -1);
  return list.Text();
}

std::int32_t TGClass_TableData::GetSelectedFieldContentList(std::int32_t fieldIndex,
                                                            TStringList& list,
                                                            bool distinct) const {
  std::int32_t selected = 0;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* record = Record(i);
    if (!record->RecordSelected) continue;
    ++selected;
    std::string text = record->GetValue(fieldIndex);
    if (!distinct || list.IndexOf(text) < 0) list.Add(text);
  }
  return selected;
}

std::string TGClass_TableData::GetRealContentList(std::int32_t fieldIndex,
                                                  std::int32_t decimals) const {
  std::string result;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    if (i > 0) result += ',';
    // An empty value stays an empty entry, so that positions still match the rows.
    const double value = Record(i)->GetValueReal(fieldIndex, decimals);
    if (!std::isnan(value)) result += FloatToStrPoint12(value);
  }
  return result;
}

// ---- Selection marks and update flags ----

void TGClass_TableData::SelectAll() {
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->RecordSelected = true;
}

void TGClass_TableData::UnSelectAll() {
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->RecordSelected = false;
}

std::int32_t TGClass_TableData::SelectedCount() const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->RecordSelected) ++count;
  return count;
}

void TGClass_TableData::ResetUpdateFlags() {
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->SetRecordState(trst_read);
}

namespace {

std::unordered_set<std::string_view> ColumnTexts(const TGClass_TableData& data,
                                                 std::int32_t fieldIndex) {
  std::unordered_set<std::string_view> texts;
  for (std::int32_t i = 0; i < data.RecordCount(); ++i)
    texts.insert(data.Record(i)->GetValueView(fieldIndex));
  return texts;
}

}  // namespace

void TGClass_TableData::RemoveRecordsByContent(const TGClass_TableData& selectionTableData,
                                               std::int32_t fieldIndex,
                                               std::int32_t selectionFieldIndex) {
  if (fieldIndex < 0 || selectionFieldIndex < 0) return;
  const auto texts = ColumnTexts(selectionTableData, selectionFieldIndex);
  for (std::int32_t i = RecordCount() - 1; i >= 0; --i)
    if (!texts.contains(Record(i)->GetValueView(fieldIndex))) DeleteRecord(i);
}

void TGClass_TableData::UnselectRecordsByContent(const TGClass_TableData& selectionTableData,
                                                 std::int32_t fieldIndex,
                                                 std::int32_t selectionFieldIndex) {
  if (fieldIndex < 0 || selectionFieldIndex < 0) return;
  const auto texts = ColumnTexts(selectionTableData, selectionFieldIndex);
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (!texts.contains(Record(i)->GetValueView(fieldIndex))) Record(i)->RecordSelected = false;
}

void TGClass_TableData::DeleteRecordsByFieldValue(std::int32_t fieldIndex,
                                                  std::string_view value) {
  for (std::int32_t i = RecordCount() - 1; i >= 0; --i)
    if (SameTextLocale(Record(i)->GetValueView(fieldIndex), value)) DeleteRecord(i);
}

std::int32_t TGClass_TableData::CalculateFirstLastRecordIndex(std::string_view selection) const {
  auto numberAfter = [&](char mark) {
    const std::size_t pos = selection.find(mark);
    return pos == std::string_view::npos ? 0 : TextToIntOrZero(Trim(selection.substr(pos + 1)));
  };
  if (StartsTextAscii(selection, "%FIRST")) return numberAfter('+');
  if (StartsTextAscii(selection, "%LAST")) return RecordCount() - 1 - numberAfter('-');
  return -1;
}

void TGClass_TableData::MakeSelection(const TGClass_FieldDefs& fieldDefs,
                                      std::string_view selection, char32_t multiJoker,
                                      char32_t singleJoker) {
  if (selection.empty() || RecordCount() == 0) return;
  std::string reduced;
  try {
    if (StartsTextAscii(selection, "%FIRST") || StartsTextAscii(selection, "%LAST")) {
      const std::int32_t index = CalculateFirstLastRecordIndex(selection);
      std::unique_ptr<TG_Object> kept;
      if (index >= 0 && index < RecordCount()) kept = AtDelete(index);
      ClearRecords();
      if (kept) Insert(std::move(kept));
      return;
    }
    TSelectionParams params;
    const std::string prepared =
        BuildSelectionParameters(&fieldDefs, varnft_Text, selection, params);
    std::int32_t i = 0;
    while (i < RecordCount()) {
      reduced.clear();
      bool valueMissing = false;
      if (EvaluateSelectionParameters(prepared, params, Record(i), {}, reduced, false, false,
                                      valueMissing, multiJoker, singleJoker))
        ++i;
      else
        DeleteRecord(i);
    }
  } catch (const std::exception&) {
    std::string text = GetResourceText(kMsgLogicalConditionError) + ":\r\n\r\n" +
                       std::string(selection);
    if (!reduced.empty())
      text += "\r\n\r\n" + GetResourceText(kMsgReducedTo) + ":\r\n\r\n" + reduced;
    throw EVarnikError(kMsgLogicalConditionError, text);
  }
}

// ---- Record-ID tracking ----

void TGClass_TableData::RecordIDs_Create() {
  FRecordIDs->Clear();
  // Added in sorted order, each text lands at the end of the sorted list instead of moving
  // the lines behind it.
  std::vector<std::string> ids;
  ids.reserve(static_cast<std::size_t>(RecordCount()));
  for (std::int32_t i = 0; i < RecordCount(); ++i) ids.push_back(IntText(Record(i)->RecordID));
  std::sort(ids.begin(), ids.end(),
            [](const std::string& a, const std::string& b) { return CompareOrdinal(a, b) < 0; });
  for (std::string& id : ids) FRecordIDs->Add(std::move(id));
  if (FRecordIDs->Count() < RecordCount()) {
    DuplRecIDsLoaded = true;
    FRecordIDs->Clear();
    RecordIDs_RecountIDs();
  }
}

void TGClass_TableData::RecordIDs_RecountIDs() {
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->RecordID = i + 1;
}

std::int32_t TGClass_TableData::RecordIDs_GetFreeRecordID() const {
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(RecordCount()));
  for (std::int32_t i = 0; i < RecordCount(); ++i) ids.push_back(Record(i)->RecordID);
  std::sort(ids.begin(), ids.end());
  std::int32_t previous = 0;
  for (const std::int32_t id : ids) {
    if (previous + 1 < id) return previous + 1;
    previous = id;
  }
  return previous + 1;
}

bool TGClass_TableData::RecordIDs_RecordExists(std::int32_t id) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (Record(i)->RecordID == id) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_RecordIdInList(std::int32_t id) const {
  int index = 0;
  return FRecordIDs->Find(IntText(id), index);
}

bool TGClass_TableData::RecordIDs_RecordWasUpdated(const TGClass_Record* record) const {
  return record != nullptr && record->RecordState() == trst_update &&
         RecordIDs_RecordIdInList(record->RecordID);
}

bool TGClass_TableData::RecordIDs_RecordWasInserted(const TGClass_Record* record) const {
  return record != nullptr && record->RecordState() == trst_update &&
         !RecordIDs_RecordIdInList(record->RecordID);
}

bool TGClass_TableData::RecordIDs_HasUpdatedRecords() const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (RecordIDs_RecordWasUpdated(Record(i))) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_HasInsertedRecords() const {
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    if (RecordIDs_RecordWasInserted(Record(i))) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_HasDeletedRecords() const {
  // One pass over the rows into a hash set instead of a row scan per listed ID.
  std::unordered_set<std::string> present;
  present.reserve(static_cast<std::size_t>(RecordCount()));
  for (std::int32_t i = 0; i < RecordCount(); ++i) present.insert(IntText(Record(i)->RecordID));
  for (const std::string& id : *FRecordIDs)
    if (!present.contains(id)) return true;
  return false;
}

bool TGClass_TableData::RecordIDs_HasDelUpdIns() const {
  return RecordIDs_HasDeletedRecords() || RecordIDs_HasUpdatedRecords() ||
         RecordIDs_HasInsertedRecords();
}

void TGClass_TableData::RecordIDs_SetAllRecordsAsUpdated() {
  for (std::int32_t i = 0; i < RecordCount(); ++i) Record(i)->SetRecordState(trst_update);
  WasUpdateC = true;
}

void TGClass_TableData::RecordIDs_SetAllRecordsAsNewInserted() {
  RecordIDs_SetAllRecordsAsUpdated();
  FRecordIDs->Clear();
}

void TGClass_TableData::RecordIDs_ToValues(std::int32_t fieldIndex) {
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    TGClass_Record* record = Record(i);
    record->SetValueInt(fieldIndex, record->RecordID);
  }
}

std::int32_t TGClass_TableData::LAYER_GetFreeLayerID(std::int32_t layerIDFld) const {
  if (RecordCount() == 0) return 0;
  std::int32_t largest = -1;
  for (std::int32_t i = 0; i < RecordCount(); ++i)
    largest = std::max(largest, Record(i)->GetValueInt(layerIDFld));
  return largest + 1;
}

std::int32_t TGClass_TableData::LAYER_GetFreeLayerCntr(std::int32_t layerID,
                                                       std::int32_t layerIDFld,
                                                       std::int32_t layerCntFld) const {
  bool found = false;
  std::int32_t largest = 0;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* record = Record(i);
    if (record->GetValueInt(layerIDFld) != layerID) continue;
    const std::int32_t counter = record->GetValueInt(layerCntFld);
    largest = found ? std::max(largest, counter) : counter;
    found = true;
  }
  return found ? largest + 1 : 0;
}

void ProvideTableDataClasses() {
  ProvideVarnikClass(kTableDataClassID, TGClass_TableData::StaticVarnikClass(), {.ImageIndex = 505});
  RegisterVarnikAttributes(TGClass_TableData::StaticVarnikClass(),
                           {{0, "Record", "TGClass_Record"}});
}

}  // namespace varnik
