// TGClass_Table, a table structure joined with its records: record access, column operations,
// finders, free IDs, sorting and the filtered record enumerator.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "core/model/Varnik.h"
#include "model/tables/Record.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_TableData;
class TGClass_TableStructure;
class TGClass_FieldDefs;
class TGClass_CopyGUIDsDiffs;
class TGClass_IDList;
class TStringList;
class TTG_ValidInfo;
class TVarnikEditSpellChecker;
class TGClass_Table;

// Implemented by the location object: the structure of its data table with that descriptor,
// null when it shares no cached definitions or has no such table.
class IVarnikObject {
 public:
  virtual TGClass_TableStructure* FindCachedDataStructure(std::string_view ADescriptor) = 0;
  // A grid editor hands back an edited general-data row: a record, its table and the changed
  // field positions (null: all).
  virtual void GENDATA_UpdateRecordFromGrid(TG_Varnik* AGridRecord, TG_Varnik* AGridTable, TG_Varnik* AFieldsIDList) = 0;

 protected:
  ~IVarnikObject() = default;
};

// Walks the records that pass the version and details filters of the table kind.
class TTable_RecordEnumerator {
 public:
  TTable_RecordEnumerator(const TGClass_Table* ATable, std::int32_t AVersionID,
                          std::int32_t ADetailsID);
  bool MoveNext();
  TGClass_Record* Current() const;

 private:
  bool Passes(std::int32_t index) const;
  const TGClass_Table* FTable;
  std::int32_t FVersionID;
  std::int32_t FVersionIDFieldIndex = -1;
  std::int32_t FDetailsID;
  std::int32_t FDetailsIDFieldIndex = -1;
  std::int32_t FRecordIndex = -1;
};

// The table's filter for enumeration; a range-for walks the passing records.
class TTable_Records {
 public:
  class TIterator {
   public:
    explicit TIterator(std::unique_ptr<TTable_RecordEnumerator> enumerator);
    TGClass_Record* operator*() const { return FEnumerator->Current(); }
    TIterator& operator++() {
      FAtEnd = !FEnumerator->MoveNext();
      return *this;
    }
    bool operator==(const TIterator& other) const { return FAtEnd == other.FAtEnd; }

   private:
    std::shared_ptr<TTable_RecordEnumerator> FEnumerator;
    bool FAtEnd = true;
  };

  explicit TTable_Records(const TGClass_Table* ATable) : FTable(ATable) {}
  void SetFilter(std::int32_t AVersionID, std::int32_t ADetailsID) {
    FVersionID = AVersionID;
    FDetailsID = ADetailsID;
  }
  std::unique_ptr<TTable_RecordEnumerator> GetEnumerator() const;
  TIterator begin() const { return TIterator(GetEnumerator()); }
  TIterator end() const { return TIterator(nullptr); }

 private:
  const TGClass_Table* FTable;
  std::int32_t FVersionID = -1;
  std::int32_t FDetailsID = -1;
};

// Class ID 335.
class TGClass_Table : public TG_Varnik, public IVarnikTable, public IVarnikRecordTable {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TableStructureIdent = 1,
    TableDataIdent = 2,
    TableClassDataIdent = 3,
    DataDescriptorIdent = 4,
  };

  TGClass_Table();
  ~TGClass_Table() override;

  // A root table whose structure is a copy of the system structure of that descriptor (empty
  // when the system structures do not know it).
  static std::unique_ptr<TGClass_Table> CreateFromSystemStructure(std::string_view Descriptor);

  // ---- Structure ----
  // Its own structure, else the one the enclosing location object holds for TableDescriptor;
  // std::runtime_error "IERR:20170731" when there is none.
  TGClass_TableStructure* GetTableStructure() const;
  TGClass_TableStructure* TableStructure() const { return GetTableStructure(); }
  // Its own structure item (made first when it is pending), or null when it uses the one the
  // enclosing location object holds.
  TGClass_TableStructure* OwnTableStructure() const;
  // The table's own structure becomes a copy of ASource made when first asked for: the
  // version tables of a set share one copy of their detail structure until then. ASource is
  // never changed.
  void SetPendingTableStructure(std::shared_ptr<const TGClass_TableStructure> ASource);
  bool TableStructurePending() const { return FPendingStructure != nullptr && GetObject(TableStructureIdent) == nullptr; }
  void ClearTableStructureInstance();
  std::int32_t FindFieldIndex(std::string_view FieldName) const;
  TGClass_FieldDefs* GetFieldDefs() const;

  // ---- Items and properties ----
  TGClass_TableData* GetTableData() const;
  TGClass_TableData* TableData() const { return GetTableData(); }
  TG_Varnik* GetTableClassData() const;
  TG_Varnik* TableClassData() const { return GetTableClassData(); }
  void SetTableClassData(std::unique_ptr<TG_Varnik> AValue);
  std::string DataDescriptor() const { return GetPVString(DataDescriptorIdent); }
  void SetDataDescriptor(std::string_view AValue) { SetPVString(DataDescriptorIdent, AValue); }
  std::string GetTableDescriptor() const;
  std::string TableDescriptor() const { return GetTableDescriptor(); }
  std::string GetStructureDescriptor() const;
  std::string StructureDescriptor() const { return GetStructureDescriptor(); }
  std::string GetDisplayName() const;
  std::string DisplayName() const { return GetDisplayName(); }
  std::int32_t RecordCount() const { return GetRecordCount(); }
  bool GetEmptyTableClassData() const;
  bool EmptyTableClassData() const { return GetEmptyTableClassData(); }

  // ---- Record access ----
  TGClass_Record* AppendRecord();
  TGClass_Record* AddRecord(const TGClass_Record* ASourceRecord);
  TGClass_Record* AppendObjectRecord(bool AUseDefaults);
  TGClass_Record* InsertObjectRecord(std::int32_t AInsertIndex, bool AUseDefaults);
  bool ObjectRecordNeeded(std::int32_t ARecordIndex, bool ADoInsert, bool AUseDefaults);
  // True when a field that the object registration shares received a default.
  bool SetDefaultValues(TGClass_Record* ADestinationRecord);
  void DeleteObjectRecord(TGClass_Record* ARecord);
  // std::out_of_range outside the records.
  TGClass_Record* GetRecord(std::int32_t AIndex) const;
  TGClass_Record* FindRecord(std::int32_t AIndex) const;
  std::string GetRecordFieldData(std::int32_t ARecordIndex, std::int32_t AFieldIndex) const;
  void ChangeRecordFieldData(std::int32_t ARecordIndex, std::int32_t AFieldIndex,
                             std::string_view ANewValue);
  bool RecordEmpty(const TGClass_Record* ARecord) const;
  bool RecordEmpty(std::int32_t AIndex) const;
  void DeleteLastEmptyRecords();
  std::int32_t GetRecordCountByField(std::string_view AFieldName) const;
  bool IsEmptyColumn(std::int32_t AFieldIndex) const;

  // ---- Table-wide operations ----
  bool AppendTable(const TGClass_Table* ATable, bool ADoStructureCheck);
  void AppendTableByStructure(const TGClass_Table* ASourceTable);
  void MapToStructure(const TGClass_FieldDefs& ADestinationFieldDefs);
  void RemoveFields(const std::vector<std::int32_t>& AFields);
  void RemoveColumn(std::int32_t AFieldIndex);
  void ClearColumn(std::int32_t AFieldIndex);
  // Every non-empty value of a field with a valid unit into the unit AUnitSystem gives it (an
  // empty AUnitSystem with usccvop_FormatValues: formatted only); missing-value codes stay
  // unless the field allows negative values.
  void UNITSYSTEM_ConvertValues(std::string_view AUnitSystem, TConvertValuesOptions AConvertValuesOptions);
  // The numbers of ASourceTable's fields with a valid unit into the unit of this table's field of
  // the same name (written unformatted; missing-value codes as above). Only ASourceTable changes.
  void UNITSYSTEM_ConvertSourceValues(TGClass_Table& ASourceTable) const;
  // One record per non-empty line of a data-sequence blob (record ID: the 1-based line number):
  // value 2 ASNDID, values 3 and 4 the line's first two TAB-separated parts.
  void AddDataSequenceBlobString(std::int32_t ASNDID, std::string_view ABlobString);

  // ---- Selection and interpretation (TableSelections.cpp) ----
  // Keeps the records the expression selects; EVarnikError 3291 when it cannot be evaluated.
  void MakeSelection(std::string_view ASelection, char32_t AMultiJoker, char32_t ASingleJoker);
  // Nothing for an empty expression; errors are swallowed, leaving the records as far as the
  // selection got.
  void TryMakeSelection(std::string_view ASelection, char32_t AMultiJoker,
                        char32_t ASingleJoker) noexcept;
  void MakeInterpretation(TSVO_InterpretationTypes AWhatToDo);
  // The record-level interpretation of loaded measurement values, for every record.
  void MakeMesLoadInterpretation();
  // Replaces [prefix]SMPDATE and [prefix]SMPTIME by one time-stamp column [prefix]SMPDATTIM at
  // the date's position; the prefix is empty or a table name and ":", the first with both.
  void BuildSMPDATTIM();

  // ---- Content queries (TableContentQueries.cpp) ----
  void AddValuesToAllRecords(const TGClass_Record& ASource, std::int32_t ASourceCount, std::int32_t AStartIndex,
                             bool ACopyExtMesData);
  // Timestamps of a whole day become dates; date and timestamp columns then hold text ("C").
  void ConvertXLSDates();
  // Values compare as texts, exactly.
  std::int32_t GetFieldValueCount(std::int32_t AFieldNr) const;
  bool HasFieldValue(std::int32_t AFieldNr, std::string_view AValue) const;
  void GetFieldsWithContent(TStringList& AFieldList, std::int32_t ParameterStart) const;
  void GetUsedFieldsValue(TStringList& AFieldList, std::string_view AValue, std::int32_t AParameterStart) const;
  // The AResult value of the first record whose AField holds the real AContent; "" otherwise.
  std::string GetFieldContentByFieldContent(std::string_view AResult, std::string_view AField, double AContent) const;
  // The records whose value at ADetailKeyIndex is AMasterKey, in stored order.
  std::int32_t DetailRecordCount(std::int32_t ADetailKeyIndex, std::string_view AMasterKey) const;
  TGClass_Record* FindDetailRecord(std::int32_t ARecordIndex, std::int32_t ADetailKeyIndex,
                                   std::string_view AMasterKey) const;
  // -1 when the record is not among them.
  std::int32_t GetDetailRecordIndex(const TGClass_Record* ADetailARecord, std::int32_t ADetailKeyIndex,
                                    std::string_view AMasterKey) const;

  // ---- Finders (first match in record order) ----
  TGClass_Record* FindRecordByRecordID(std::int32_t ARecordID) const;
  TGClass_Record* FindRecordByString(std::string_view ASearchValue,
                                     std::string_view AFieldName) const;
  TGClass_Record* FindRecordByInteger(std::int32_t ASearchValue,
                                      std::string_view AFieldName) const;
  TGClass_Record* FindRecordByInteger(std::int32_t ASearchValue, std::string_view AFieldName,
                                      std::int32_t& ARecordIndex) const;
  TGClass_Record* FindRecordByINVID(std::string_view ASearchINVID) const;
  TGClass_Record* FindRecordByINVID(std::string_view ASearchINVID, std::int32_t& AIndex) const;
  void ChangeINVID(std::string_view ANewProjectID, std::int32_t ANewObjectID);
  std::int32_t GetFreeID(std::string_view AGroupField, std::string_view AGroupValue,
                         std::string_view AIDField, const TGClass_Record* AExcludeRecord,
                         bool AUseGap) const;

  // ---- Sorting ----
  void SortBySingleField(std::int32_t AFieldIndex, char AFldType);
  void SortByField(std::int32_t AFieldNr1, std::int32_t AFieldNr2, bool ADownSort1,
                   bool ADownSort2);

  // ---- Record enumeration (-1: that filter value is not given) ----
  TTable_Records& Records();
  TTable_Records& Records(std::int32_t AVersionID);
  TTable_Records& Records(std::int32_t AVersionID, std::int32_t ADetailsID);

  // ---- Layer records (TableLayerRecords.cpp) ----
  // With LayerHasComponents a layer is a main record ("LAYERCNTR" 0) and its components, all
  // sharing "LAYERID"; the main index of a main record is its position among the main records.
  // ALayerID -1 starts a new layer, any other adds a component to it; APosition -1 appends.
  TGClass_Record* CreateLayerRecord(std::int32_t ALayerID, bool AUseDefaults, std::int32_t APosition);
  // Without components the record count; with them the main records for -1, else the layer's
  // components.
  std::int32_t GetTypeDependedRecordCount(std::int32_t ALayerID) const;
  // The AIndex-th main record for ALayerID -1, else the AIndex-th component of that layer.
  TGClass_Record* FindRecord(std::int32_t AIndex, std::int32_t ALayerID, std::int32_t ALayerIDFld,
                             std::int32_t ALayerCntFld) const;
  TGClass_Record* FindTypeDependedRecord(std::int32_t AIndex) const;
  // Null without a main record; AIndex is then the number of main records - 1.
  TGClass_Record* FindMainRecord(std::int32_t ALayerID, std::int32_t ALayerIDFld,
                                 std::int32_t ALayerCntFld, std::int32_t& AIndex) const;
  // Without components the record itself with its record index.
  TGClass_Record* FindMainRecord(const TGClass_Record* AGRecord, std::int32_t& AMainIndex) const;
  // ASubDS: the record's position among its layer's components, -1 for the main record.
  bool FindLayerRecord(std::int32_t ARecordIndex, std::int32_t ALayerIDFld, std::int32_t ALayerCntFld,
                       std::int32_t& ALayerID, std::int32_t& AMainDS, std::int32_t& ASubDS) const;
  TGClass_Record* FindPreviousMainRecord(std::int32_t ALayerID, std::int32_t ALayerIDFld,
                                         std::int32_t ALayerCntFld) const;
  // The flags tell that a component's empty top or bottom was taken from its layer.
  void GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo,
                         bool& ATopCalculated, bool& ABottomCalculated) const;
  void GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo) const;
  // A component's own depths, its layer's AMainFrom..AMainTo where it stores none: what
  // GetLayerTopBottom answers for it once the layer's range is known.
  void GetComponentTopBottom(const TGClass_Record* AComponent, double AMainFrom, double AMainTo, double& ADepthFrom,
                             double& ADepthTo, bool& ATopCalculated, bool& ABottomCalculated) const;
  // One step of a walk over the records in order, ADepthFrom carried from call to call; false
  // for the last layer of a table whose stored depth is the top.
  bool CheckLayerRecordRange(const TGClass_Record* ALayerRecord, std::int32_t I, bool IsNullBased,
                             bool IsDepthNumb, std::int32_t DepthFromFld, std::int32_t DepthToFld,
                             double& ADepthFrom, double& ADepthTo) const;

  // ---- Edit texts and new sample names (TableEditText.cpp) ----
  // The stored value as the user edits it (locale dates, user unit, locale decimal separator)
  // and as a cell shows it; both come from one conversion.
  std::string Edit_ContentToEditControl(const TGClass_Record& AEditRecord, std::int32_t AFieldIndex) const;
  std::string Edit_ContentToDisplayControl(const TGClass_Record& AEditRecord, std::int32_t AFieldIndex) const;
  // The proposed "INVNAME" of a sample record: the first free number of its sample type, or the
  // number of a sample at the same depth with the next letter; empty when there is none.
  std::string Edit_GetNewG1TestID(const TGClass_Record& AEditRecord) const;

  // ---- Editing (TableEditing.cpp) ----
  // The edit text (or a picked date-time above 0) stored in the field when it means another
  // value; AUpdateFields, when given, gets the field once. True when the value changed.
  bool Edit_ContentFromControl(TGClass_Record& AEditRecord, std::int32_t AFieldIndex, std::string_view AEditContent,
                               double AEditDateTime, TGClass_IDList* AUpdateFields);
  // The fields derived from the changed one by the table's rules; each written field goes once
  // into ACalculatedFields. ACalculationMessage gets the text of a derivation that failed.
  void Edit_FieldContentChanged(TGClass_Record& AEditRecord, std::int32_t AFieldIndex,
                                TGClass_IDList& ACalculatedFields, std::string& ACalculationMessage);
  // Default values proposed for the record after ACurrentRecord (null: none).
  void Edit_BeforeInsertRecord(const TGClass_Record* ACurrentRecord);
  void Edit_AfterRecordsDuplicate();
  // AGridFields empty: every field. AFixedCols: the 1-based grid position of the last fixed
  // column, 0 when it is not in the grid.
  void EDIT_PrepareGridFields(TGClass_IDList& AGridFields, std::int32_t& AFixedCols) const;
  bool EDIT_CanEditField(std::int32_t AFieldIndex) const;

  // ---- Update state and duplication (TableUpdateState.cpp) ----
  // The rows are written back whole rather than one by one.
  bool Edit_ReplaceTableContentInDB() const;
  void STATE_ResetUpdateFlags(bool AHasASBVersions, bool ADataSeqHasBlobs);
  void STATE_SetFullUpdateFlags();
  // Also stored in WasUpdateC.
  bool STATE_CalculateUpdated();
  // New class-data GUID; GUIDs and per-object automatic fields emptied in every record.
  void BeforeDuplicateObject();
  // On a copied record: "INVID" (kinds 6 and 9) or "SMPID" (kind 17), "VARNIKGUID" and the
  // automatic ID fields are emptied, so the copy never shares an identity with its source.
  void Edit_AfterRecordDuplicate(TGClass_Record& AEditRecord) const;
  // Changed records' coded values recoded by the dictionaries that ask for it (fields 2 on).
  void RecodeInputCodes();

  // ---- Field content validation (TableValidation.cpp) ----
  // The owner's checks of its own; the static check calls it before the dictionary and list checks.
  std::function<void(TGClass_Table&, TGClass_Record&, TTG_ValidInfo&)> OnGetExtendedValidationInfo;
  // The stored value of AValidInfo.InFieldIndex against its field's validation; the result and
  // the message stay in AValidInfo, nothing is raised.
  void Edit_ValidateStaticFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo);
  // The text as typed, without the checks the edit control enforces. AEditContent is taken
  // over and comes back empty unless the dictionary proposes a corrected text.
  void Edit_ValidateFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo, std::string& AEditContent);
  // The static check of the listed fields in order, stopping at the first failure with its result.
  void EDIT_ValidateStaticRecordContent(TGClass_Record& AValidateRecord, const TGClass_IDList& AFields,
                                        TTG_ValidInfo& AValidInfo);
  // Spell elements (position 0, the whole content) for a content its field's check doubts.
  void Edit_SpellFieldContent(TVarnikEditSpellChecker& AEditSpellChecker, TTG_ValidInfo& AValidInfo);
  // False when another record has the same depth-to value (numerically).
  bool Edit_ValidDuplicateDepths(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo,
                                 std::string_view ACurrentDepth) const;
  // Every field of every importable import record, failures noted in its value states.
  void EDIT_ValidateImportData(const TGClass_IDList* AIgnoreFields);

  // ---- Measurement import transforms (TableImportTransforms.cpp) ----
  // The column's values added to AList (not cleared first).
  void FieldValuesToStrings(std::int32_t AFieldIndex, TStringList& AList, TFieldContentListOptions AListOptions) const;
  // Rebuilds this table as one record per group key from a long table of one value per row;
  // true when a record was made.
  bool TransformLDMTable(const TGClass_Table& ASourceTable, const TStringList& AGroupFields,
                         std::string_view AParameterField, std::string_view AValueField);
  // Rebuilds this table from a tagged Octoware export ("OCT>" a sample, "EST>" its measurement
  // point, "PPA>" a parameter value); true when a record was made. File errors reach the caller.
  bool TransformOctowareTable(const std::string& AFileName);

  // ---- Column texts (TableText.cpp) ----
  // The column's values joined by the delimiter; empty values keep their place.
  std::string FieldValuesToString(std::int32_t AFieldIndex, char32_t ADelimiter) const;
  // The same with every value reformatted to ADecimals decimals.
  std::string FieldValuesToString(std::int32_t AFieldIndex, std::int32_t ADecimals, char32_t ADelimiter) const;

  // ---- Collections as tables (TableCollections.cpp) ----
  // Column j shows the property AProperties[j] of every item; the fields are the caller's. Each
  // record's VarnikTag is its item (owned by the collection). A property kind without a column
  // form raises "TG_Table: PropertyType undefined".
  // Appends one record per item, after the records already there.
  void CollectionClassToTable(const TG_Varnik* AVarnikCollectionClass, const std::vector<std::int32_t>& AProperties);
  // Replaces the items by ones rebuilt from the records: a tagged record's item starts as a copy
  // of its tag, keeping what no column shows; an untagged one starts with the defaults. On an
  // error the collection stays unchanged.
  void CollectionTableToClass(TG_Varnik* AVarnikCollectionClass, const std::vector<std::int32_t>& AProperties);

  // ---- Services of the tables collection ----
  // No GUID of this table also occurs in the source; the common ones go to ADiffs.
  bool VarnikGUIDSOK(const TGClass_Table& ASourceTable, TGClass_CopyGUIDsDiffs& ADiffs) const;
  std::int32_t GetFieldDefsCount_Intf() const;

  // ---- IVarnikTable ----
  IVarnikRecord* AppendRecord_Intf(std::int32_t ARecordID) override;
  IVarnikRecord* GetRecord_Intf(std::int32_t AIndex) override;
  std::int32_t GetRecordCount() const override;
  void DeleteRecord(std::int32_t AIndex) override;
  IVarnikRecord* FindRecordByFieldValue(std::int32_t AFieldIndex,
                                        std::string_view AValue) override;
  void ClearRecords() override;
  IVarnikFieldDefs* GetFieldDefs_Intf() override;

  // ---- IVarnikRecordTable ----
  TGClass_TableStructure* GetRecordTableStructure() const override { return GetTableStructure(); }
  // The main index FindMainRecord gives the record; -1 when its layer has no main record.
  std::int32_t FindMainRecordIndex(const TGClass_Record& record) const override;

  // ---- Virtual operations ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // Every stored form holds the structure item: a pending one is made first.
  void BeforeTGStore() override;
  std::string GetDescriptor() const override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  bool GetDisplayCompareFrame() const override { return true; }
  bool CollectionCompareItemID(std::string& id) const override;
  void TreeViewUI_CreateChildNodes() override;

 private:
  std::int32_t TabType() const;
  void ValidateFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo, const std::string& content,
                            bool AStaticMode, std::string& AEditContent);
  std::int32_t FirstCheckedField() const;
  // The records take kept's field order (by name), then the structure becomes a copy of it.
  void AdoptFieldDefs(const TGClass_FieldDefs& kept);
  TGClass_TableStructure* MakePendingTableStructure() const;
  std::unique_ptr<TTable_Records> FRecords;
  // The source of the structure item still to be made, and the item's place in the list.
  std::shared_ptr<const TGClass_TableStructure> FPendingStructure;
  std::int32_t FPendingStructureIndex = 0;
};

// The program-wide switch that suspends the required check of the field validation; off at start.
bool RequiredChecksSuspended();
void SetRequiredChecksSuspended(bool ASuspended);

// Offers the classes of tables, the tables collection and the GUID differences.
void ProvideTableObjectClasses();

}  // namespace varnik
