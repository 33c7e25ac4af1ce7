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
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "model/ObjectTypeDefinitionTypes.h"
#include "sql/CommandSets.h"

namespace varnik {

class TGClass_CalcFormulas;
class TGClass_Database;
class TGClass_DBData_DataTypes;
class TGClass_MeasurementDataType;
class TGClass_Record;
class TGClass_Table;

enum TMESDataModelConversion : std::uint8_t;

inline constexpr std::uint16_t kDBDataMeasurementsClassID = 1103;

// Message IDs of this writer's own texts.
inline constexpr std::uint16_t kMsgMesInvalidValue = 11112;
inline constexpr std::uint16_t kMsgMesOldTablesLeft = 11113;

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
  // Six characters "A" to "Z" or "0" to "9".
  static bool IsValidProjectID(std::string_view AProjectID);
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

  // Formulas, read-only conditions and validation

};

void ProvideDBDataMeasurementsClass();

}  // namespace varnik
