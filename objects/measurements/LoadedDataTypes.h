// Loaded measurement data types (classes 1101 and 1102): the records of one data type, read
// from "MES_MESREG" and the data type's value tables, kept in one table for the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "objects/records/ObjectRecordTypes.h"

namespace varnik {

class TGClass_Database;
class TGClass_MesdataDataTypeInfo;
class TGClass_MesdataDataTypeInfoLoader;
class TGClass_MeasurementDataType;
class TGClass_Table;
class TGClass_TableStructure;

// Layout of the loaded table: the head fields, then the parameters from kLoadedParameterStart.
enum : std::int32_t {
  kLoadedINVID = 0, kLoadedINVTYPE = 1, kLoadedSMPID = 2, kLoadedSMPNAME = 3, kLoadedSMPDATE = 4,
  kLoadedSMPTIME = 5, kLoadedPARSMPID = 6, kLoadedVARNIKGUID = 7, kLoadedParameterStart = 8
};
// The table type of a loaded table's description.
inline constexpr std::int32_t kLoadedDataTypeTableType = 17;
// IDs per statement, for the registry and the value tables alike.
inline constexpr std::size_t kLoadIDBatchSize = 100;

// A selector of a load: it marks the records its expression selects, for every data type when
// DataTypeDesc is empty, else for that descriptor only.
struct TMesLoadSelector {
  std::string DataTypeDesc;
  std::string Expression;
};
using TMesLoadSelectors = std::vector<TMesLoadSelector>;

// SMPID to the position of its record in the loaded table.
using TMesIDMap = std::unordered_map<std::int64_t, std::int32_t>;

// Class ID 1101, no items: everything is run-time state.
class TGClass_DBData_DataType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DBData_DataType();
  ~TGClass_DBData_DataType() override;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;

  const std::string& DataTypeDesc() const { return FDataTypeDesc; }
  void SetDataTypeDesc(std::string_view value) { FDataTypeDesc = std::string(value); }
  bool StateLoaded = false;
  // Never null; a shared structure given at initialization and the records appended before are
  // put in on the first call.
  TGClass_Table* LoadedDataTypeTable() const { return &LoadedTable(); }
  // Hands the loaded table over; the data type keeps a new empty one in its place.
  std::unique_ptr<TGClass_Table> ReleaseLoadedDataTypeTable();
  // Never null; made on the first call.
  TGClass_Table* CalculatedComplexTable() const;
  TStringList& SearchConditions() { return FSearchConditions; }
  TStringList& LoadedIDs() { return FLoadedIDs; }
  // Null until InitDataTypeInfoLoader; while there is one, its range settings govern the loads
  // and each load reports its time and memory to it.
  TGClass_MesdataDataTypeInfoLoader* DataTypeInfoLoader() const { return FDataTypeInfoLoader.get(); }

  void InitializeDataType(const TGClass_MeasurementDataType& DataType, bool AssignTableStructures);
  // As with AssignTableStructures, but the structure (from PrepareLoadedStructure) is shared
  // until the loaded table is first asked for; null: no structure.
  void InitializeDataType(const TGClass_MeasurementDataType& DataType,
                          std::shared_ptr<const TGClass_TableStructure> APreparedStructure);
  // The loaded table's structure for that data type, to share between many entries.
  static std::shared_ptr<const TGClass_TableStructure> PrepareLoadedStructure(
      const TGClass_MeasurementDataType& ADataType);
  // Appends a record of the loaded table's layout; before the table is first asked for, it waits
  // beside it, so an entry nobody looks at never makes its table.
  void AppendLoadedRecord(std::unique_ptr<TG_Object> ARecord);

  // Appends the records of ADataType for AIDs (INVIDs, a pattern in the first, or SMPIDs with
  // mlopt_LoadSMPIds). Callers unload before reloading. An abort (RequestCancelled) frees the
  // records and leaves StateLoaded false. EVarnikError names an SMPID that is no integer.
  void LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const TStringList& AIDs,
                    TMESLoadOptions AMESLoadOptions, const TGClass_MesdataDataTypeInfo* ARangeSettings,
                    const TMesLoadSelectors* ASelectors, std::string_view AUnitSystem);
  void LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, std::string_view AInvid,
                    TMESLoadOptions AMESLoadOptions, const TGClass_MesdataDataTypeInfo* ARangeSettings,
                    const TMesLoadSelectors* ASelectors, std::string_view AUnitSystem);

  // Registry rows into the loaded table; IDColl maps each SMPID to its record's position.
  // Plain error "IERR:150212" (nothing read) for a pattern beside further IDs. False when aborted.
  bool LoadMESREG(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType, const TStringList& IDs,
                  TMesIDMap& IDColl, TMESLoadOptions MESLoadOptions, const TGClass_MesdataDataTypeInfo* DataTypeInfo);
  bool LoadMESREG(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType, std::string_view AInvid,
                  TMESLoadOptions MESLoadOptions, const TGClass_MesdataDataTypeInfo* DataTypeInfo);

  static void GetChildSMPIDs(TGClass_Database& Database, std::string_view DataTypeDesc, std::string_view ParentSMPID,
                             TStringList& SMPIds);
  void RefreshSMPIds(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType,
                     const TStringList& SMPIDs, TMESLoadOptions MESLoadOptions);
  void UnLoadMesdataDataType(bool RemoveInfoLoader);
  void GetLoadedInvidList(TStringList& InvIdList) const;
  // Loads AVarnikClass from the class-XML text in the first record's field AFieldIndex.
  void VarnikClassNeeded(TG_Varnik& AVarnikClass, std::int32_t AFieldIndex) const;
  // Makes the statistics loader once (the service itself calls this nowhere): the data type's
  // time stamps, the IDs, and the record limit and frequency switch of the program definition's
  // load options.
  void InitDataTypeInfoLoader(const TGClass_MeasurementDataType& DataType, TGClass_Database& Database,
                              const TStringList& IDs);
  // Keeps the records with RangeStart <= SMPDATE+SMPTIME < RangeEnd.
  void ReduceToRange(double RangeStart, double RangeEnd);
  bool ShowMesEditTimeLineRuler() const { return FDataTypeInfoLoader != nullptr; }

 private:
  std::string FDataTypeDesc;
  // Both made on demand: a list holds one entry per INVID and data type, most never looked at.
  mutable std::unique_ptr<TGClass_Table> FLoadedDataTypeTable;
  mutable std::unique_ptr<TGClass_Table> FCalculatedComplexTable;
  mutable std::shared_ptr<const TGClass_TableStructure> FSharedStructure;
  mutable std::vector<std::unique_ptr<TG_Object>> FPendingRecords;
  TStringList FSearchConditions;
  TStringList FLoadedIDs;
  std::unique_ptr<TGClass_MesdataDataTypeInfoLoader> FDataTypeInfoLoader;

  // The core load: false only when aborted.
  bool LoadCore(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const TStringList& AIDs,
                TMESLoadOptions AMESLoadOptions, const TGClass_MesdataDataTypeInfo* ARangeSettings);
  // The values of the registered samples; false when aborted.
  bool LoadValues(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const TStringList& AIDs,
                  const TMesIDMap& AIDMap, TMESLoadOptions AMESLoadOptions,
                  const TGClass_MesdataDataTypeInfo* ARangeSettings);
  TGClass_Table& LoadedTable() const;
  void PrepareLoadedTable(const TGClass_MeasurementDataType& ADataType);
  void FreeLoadedRecords();
};

// Class ID 1102: the data types loaded for one measurement set.
class TGClass_DBData_DataTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t DataTypeCount() const { return Count(); }
  TGClass_DBData_DataType* DataType(std::int32_t index) const;
  // Ignoring case; null when absent.
  TGClass_DBData_DataType* FindMesdataDataType(std::string_view DatTypeDesc) const;
  TGClass_DBData_DataType* NeedMesdataDataType(const TGClass_MeasurementDataType& DataType,
                                                bool AssignTableStructures);
  // A new item shares APreparedStructure (null: no structure); a found one stays as it is.
  TGClass_DBData_DataType* NeedMesdataDataType(const TGClass_MeasurementDataType& DataType,
                                                const std::shared_ptr<const TGClass_TableStructure>& APreparedStructure);
  bool HasLoadedMesdataDataType(std::string_view DatTypeDesc) const;
  TGClass_DBData_DataType* FindLoadedMesdataDataType(std::string_view DatTypeDesc) const;
  // Every item unloaded; the items stay.
  void UnloadMesdataDataTypes();

 private:
  TGClass_DBData_DataType* AddMesdataDataType();
};

// Offers both classes for their class IDs.
void ProvideLoadedDataTypeClasses();

}  // namespace varnik
