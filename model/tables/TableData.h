// TGClass_TableData, the rows of one data table: record list, column operations, searches,
// selection by expression and the record-ID bookkeeping the database writer relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/util/EnumSet.h"
#include "model/tables/Record.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_FieldDefs;
namespace sql {
class TVDO_DF_DataRecords;
}  // namespace sql

// TSVO_TableFieldContentListOptions and TSVO_CopyContentOptions are table types (TableTypes.h).
enum TValueTransformType : std::uint8_t { vtt_RealToDateTime };

// Class ID 334.
class TGClass_TableData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_TableData();
  ~TGClass_TableData() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;  // 5210
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // ---- Run-time fields ----
  TStringList& RecordIDs() { return *FRecordIDs; }
  const TStringList& RecordIDs() const { return *FRecordIDs; }
  bool DuplRecIDsLoaded = false;
  bool WasUpdateC = false;

  // ---- Record list ----
  std::int32_t RecordCount() const { return Count(); }
  TGClass_Record* Record(std::int32_t index) const;
  TGClass_Record* AppendRecord();
  TGClass_Record* AppendRecord(std::int32_t recordID, bool recordUpdated);
  TGClass_Record* InsertRecord(std::int32_t insertIndex);
  void DeleteRecord(std::int32_t index);
  void ClearRecords();
  void AppendRecords(const TGClass_TableData& source);
  void AppendRecords(const TGClass_TableData& source, void* varnikTag);
  void WorkAllRecords(const std::function<void(TGClass_Record&)>& targetProc);
  // Replaces the data records by one per record (record ID 0), in record order.
  void AssignDataToVDO(sql::TVDO_DF_DataRecords& dataRecords) const;
  void AssignDataFromVDO(const sql::TVDO_DF_DataRecords& dataRecords, bool appendData);

  // ---- Search and count ----
  std::int32_t FindRecordIndexByFieldValue(std::int32_t fieldIndex, std::string_view value) const;
  std::int32_t FindRecordIndexByFieldValue(std::int32_t fieldIndex, std::int32_t value) const;
  std::int32_t FindRecordIndexBySameFieldValue(std::int32_t fieldIndex,
                                               std::string_view value) const;
  TGClass_Record* FindRecordByFieldValue(std::int32_t fieldIndex, std::string_view value) const;
  TGClass_Record* FindRecordByFieldValue(std::int32_t fieldIndex, double value) const;
  TGClass_Record* FindRecordByFieldValue(std::int32_t fieldIndex, std::string_view value,
                                         std::int32_t startRow, std::int32_t endRow) const;
  TGClass_Record* FindSelectedRecordByFieldValue(std::int32_t fieldIndex,
                                                 std::string_view value) const;
  TGClass_Record* FindRecordByOrBeforeDate(std::int32_t fieldIndex, double basisDate) const;
  std::int32_t CountThisFieldValue(std::int32_t fieldIndex, std::string_view value) const;
  void GetMinMaxValue(std::int32_t fieldIndex, double& minValue, double& maxValue) const;
  std::int32_t GetMaxFieldContentLen(std::int32_t fieldIndex) const;
  bool HasUsedMesINV() const;

  // ---- Column operations ----
  void SetFieldContent(std::int32_t column, std::string_view newContent);
  void CopyFieldValues(std::int32_t sourceFieldIndex, std::int32_t destinationFieldIndex);
  void CopyFieldContent(std::int32_t sourceIndex, std::int32_t destinationIndex,
                        TSVO_CopyContentOptions options);
  void TransformFieldValues(std::int32_t fieldIndex, TValueTransformType transformType);
  void CheckTransformMeasurementTimeStamp(bool sourceTimeStamp, bool destinationTimeStamp);
  std::int32_t GetFieldContentList(std::int32_t fldNr, TStringList& list,
                                   TSVO_TableFieldContentListOptions listOptions,
                                   std::int32_t startRow = -1, std::int32_t endRow = -1) const;
  std::string GetFieldContentText(std::int32_t fldNr,
                                  TSVO_TableFieldContentListOptions listOptions,
                                  std::int32_t startRow = -1, std::int32_t endRow = -1) const;
  std::int32_t GetSelectedFieldContentList(std::int32_t fieldIndex, TStringList& list,
                                           bool distinct) const;
  std::string GetRealContentList(std::int32_t fieldIndex, std::int32_t decimals) const;

  // ---- Selection marks and update flags ----
  void SelectAll();
  void UnSelectAll();
  std::int32_t SelectedCount() const;
  void ResetUpdateFlags();
  void RemoveRecordsByContent(const TGClass_TableData& selectionTableData,
                              std::int32_t fieldIndex, std::int32_t selectionFieldIndex);
  void UnselectRecordsByContent(const TGClass_TableData& selectionTableData,
                                std::int32_t fieldIndex, std::int32_t selectionFieldIndex);
  void DeleteRecordsByFieldValue(std::int32_t fieldIndex, std::string_view value);
  // Raises EVarnikError 3291 when the expression cannot be evaluated.
  void MakeSelection(const TGClass_FieldDefs& fieldDefs, std::string_view selection,
                     char32_t multiJoker, char32_t singleJoker);
  std::int32_t CalculateFirstLastRecordIndex(std::string_view selection) const;

  // ---- Record-ID tracking ----
  void RecordIDs_Create();
  void RecordIDs_RecountIDs();
  std::int32_t RecordIDs_GetFreeRecordID() const;
  bool RecordIDs_RecordExists(std::int32_t id) const;
  bool RecordIDs_RecordIdInList(std::int32_t id) const;
  bool RecordIDs_RecordWasUpdated(const TGClass_Record* record) const;
  bool RecordIDs_RecordWasInserted(const TGClass_Record* record) const;
  bool RecordIDs_HasUpdatedRecords() const;
  bool RecordIDs_HasInsertedRecords() const;
  bool RecordIDs_HasDeletedRecords() const;
  bool RecordIDs_HasDelUpdIns() const;
  void RecordIDs_SetAllRecordsAsUpdated();
  void RecordIDs_SetAllRecordsAsNewInserted();
  void RecordIDs_ToValues(std::int32_t fieldIndex);
  std::int32_t LAYER_GetFreeLayerID(std::int32_t layerIDFld) const;
  std::int32_t LAYER_GetFreeLayerCntr(std::int32_t layerID, std::int32_t layerIDFld,
                                      std::int32_t layerCntFld) const;

 private:
  std::unique_ptr<TStringList> FRecordIDs;
};

// Offers the table-data class (ID 334) for its class ID.
void ProvideTableDataClasses();

}  // namespace varnik
