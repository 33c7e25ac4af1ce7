// The measurement set of one object or measuring point (class 1103): its loaded data types and
// the writers of measurement records (one record, a table in batches, a project's measurements,
// conversion between the small and the large data model). Each write is one transaction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/evaluation/MacroParser.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "model/ObjectTypeDefinitionTypes.h"
#include "objects/records/ObjectRecordTypes.h"
#include "sql/CommandSets.h"

namespace varnik {

class TGClass_CalcFormulas;
class TGClass_Database;
class TGClass_DBData_DataTypes;
class TGClass_MeasurementDataType;
class TGClass_Record;
class TGClass_Table;

enum TMESDataModelConversion : std::uint8_t;

// Class ID 1103: item 1 the INVID, item 2 the loaded data types. Operations take the open
// database first; records are in the complete-table layout of their data type.
class TGClass_DBData_Measurements : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MesdataDataINVIDIdent = 1, DBDataDataTypesIdent = 2 };

  TGClass_DBData_Measurements();
  ~TGClass_DBData_Measurements() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  std::string MesdataDataINVID() const;
  void SetMesdataDataINVID(std::string_view AValue);
  TGClass_DBData_DataTypes* GetDBData_DataTypes() const;

  // ---- Writing ----
  // One record: insert (new SMPID unless msop_KeepSMPID), update (registry row untouched with
  // msop_WithOutMESREGUpdate) or delete. One transaction joining a caller's open one; on
  // success the record's state is trst_read.
  void MesRecordAction(TGClass_Database& ADatabase, TGClass_MeasurementDataType& DataType, TGClass_Record& GRecord,
                       sql::TExeCmdAction CmdAction, TMESSaveOptions SaveOptions);
  // Every record of MesTable in batches, each batch one transaction; only msop_NewSMPID is read.
  void InsertMesTableData(TGClass_Database& ADatabase, TGClass_MeasurementDataType& DataType, TGClass_Table& MesTable,
                          std::int32_t ActionCaption, TMESSaveOptions SaveOptions);
  // The measurements of every object of a valid project ID (else EVarnikError 11112 naming it);
  // one transaction.
  void DeleteProject(TGClass_Database& ADatabase, std::string_view AProjectID);
  // True when ADataType was converted to the target model.
  bool ConvertDataModel(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                        TMESDataModelConversion AConversionDirection);

  // ---- Statement helpers (shared with the complex data types and the formulas) ----
  // An SMPID or PARSMPID field value as an integer; EVarnikError 11112 naming it otherwise.
  static std::int64_t MesRecordIntegerID(std::string_view AFieldName, std::string_view AValue);

  // Run-time members (created by InitRuntime, freed by FreeRuntime).
  TStringList CalculatedDataTypes;
  TStringList FormulaActions;
  std::unique_ptr<TGClass_CalcFormulas> CalcFormulasResults;
  TMacroParser_OnGetVarnikObject OnGetVarnikObject;
  TMacroParser_OnGetVarnikObjectDescriptor OnGetVarnikObjectDescriptor;
  TMacroParser_OnGetOriginalRecord OnGetOriginalRecord;
  TMacroParser_OnGetDataTypeData OnGetDataTypeData;

  // Complex data types
  // (ComplexMeasurements.cpp; the record classes are in ComplexMeasurements.h, named here with
  // "class" so that this header needs no include of them.)
  // The root is loaded here and, when it has sub data types, every data type of its tree.
  bool COMPLEX_DataTypeLoaded(const TGClass_MeasurementDataType& RootDataType) const;
  // Loads every data type of the tree not loaded yet; true when one failed to load or the
  // request was cancelled, false when all are loaded (and for a root without sub data types).
  bool COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ARootDataType,
                                const TStringList& AINVIDs, TMESLoadOptions AMESLoadOptions);
  bool COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ARootDataType,
                                std::string_view AINVID, TMESLoadOptions AMESLoadOptions);
  // Unloads every data type of the tree held here; nothing for a root without sub data types.
  void COMPLEX_UnloadSubDataTypes(TGClass_MeasurementDataType& RootDataType);
  void COMPLEX_UnloadComplexDataType(TGClass_MeasurementDataType& RootDataType, bool RemoveInfoLoader);
  // Appends the detail records below the given root records (referred to, not copied).
  void COMPLEX_CollectSubDataTypeRecords(TGClass_MeasurementDataType& RootDataType,
                                         const std::vector<TGClass_Record*>& RootDataTypeRecords,
                                         class TComplexDataTypeRecordReferences& ComplexDataTypeRecordReferences);
  void COMPLEX_CollectSubDataTypeRecords(TGClass_MeasurementDataType& RootDataType, TGClass_Record& RootDataTypeRecord,
                                         class TComplexDataTypeRecordReferences& ComplexDataTypeRecordReferences);
  // Inserts a copy of the record and of its collected detail records under new SMPIDs, numbered
  // downwards from the next free SMPID + TotalRecordCount; one transaction joining a caller's.
  void COMPLEX_InsertComplexDataTypeRecords(TGClass_Database& Database, TGClass_MeasurementDataType& RootDataType,
                                            TGClass_Record& RootDataTypeRecord,
                                            const class TComplexDataTypeRecordReferences& ComplexDataTypeRecordReferences,
                                            std::string_view DestinationINVID,
                                            TMESInsertDetailRecordOptions InsertDetailRecordOptions,
                                            std::int64_t PostedRootSMPId);
  // The loaded record of ParentDataType whose SMPID is MasterRecordKey; null when none.
  TGClass_Record* COMPLEX_GetMasterRecord(const TGClass_MeasurementDataType& ParentDataType,
                                          std::string_view MasterRecordKey) const;
  std::string COMPLEX_GetMasterRecordINVID(const TGClass_MeasurementDataType& DetailDataType,
                                           const TGClass_Record& DetailRecord) const;
  // Copies every measurement of one object to another object, in the same or another database.
  // Project IDs must be valid project IDs (EVarnikError 11112 otherwise): they enter patterns.
  void COMPLEX_CopyObjectMeasurements(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                      std::string_view SourceObjectType, std::string_view SourceProjectID,
                                      std::string_view DestinationProjectID, std::uint32_t SourceObjectID,
                                      std::uint32_t DestinationObjectID, const TStringList* ObjectTypes,
                                      TAddObjectOptions AOptions);

  // Formulas, read-only conditions and validation
  // (MeasurementFormulas.cpp; definitions come from the program's measurement description.)
  // Fills ValidInfo with the violated error plausibilities; unchanged without such rules.
  void ValidateRecordContent(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType,
                             TGClass_Record& ValidateRecord, class TTG_ValidInfo& ValidInfo);
  // Evaluated once per record and cached on it.
  bool RecordHasReadOnlyCondition(TGClass_Database& Database, const TGClass_MeasurementDataType* DataType,
                                  TGClass_Record& GRecord);
  bool DetailRecordHasReadOnlyCondition(TGClass_Database& Database,
                                        const class TComplexDataTypeRecordReferences& SubDataTypeReferences);
  // Calculates in memory only.
  void COMPLEX_CalculateSingleRecord(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                     TGClass_Record& ARecord, std::int32_t AFieldIndex,
                                     TDataTypeFormulasType AFormulasType, bool AOnRecordDuplicate,
                                     bool AOnMasterRecordImport);
  // Recalculates and writes the detail records; the number of direct detail records written.
  std::int32_t COMPLEX_CalculateDetailRecords(TGClass_Database& ADatabase,
                                              const TGClass_MeasurementDataType& AMasterDataType,
                                              TGClass_Record& AMasterRecord);
  // Recalculates and writes the master records above, level by level.
  void COMPLEX_CalculateMasterRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADetailDataType,
                                      std::string_view AMasterRecordKey);
  void COMPLEX_CalculateComplexRecord(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                      TGClass_Record& ARecord, std::int32_t AFieldIndex,
                                      TDataTypeFormulasType AFormulasType);
  // Out-parameters stay untouched when the data type takes no scanned codes.
  void COMPLEX_NewCodeScanRecord(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType,
                                 TGClass_Record& ARecord, std::string_view ACodeScan, std::int32_t& SelectFieldIndex,
                                 bool& RecordComplete);

};

void ProvideDBDataMeasurementsClass();

}  // namespace varnik
