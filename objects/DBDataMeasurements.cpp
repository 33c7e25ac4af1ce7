// The measurement set (class 1103): items, run-time members and the writers of measurement
// records.
#include "objects/DBDataMeasurements.h"

#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/ClassIdTable.h"
#include "core/model/Property.h"

namespace varnik {

// Gives the measurement set its class entry, its one string item and the life cycle of its
// run-time members. InitRuntime sets the members up and FreeRuntime releases them, and both start
// from or end with empty lists, so either can run again on the same object. The record operations
// return without touching the database, table or record they are given, and the conversion and ID
// helpers give false and 0 for every input.
VARNIK_CLASS_DEFINE(TGClass_DBData_Measurements, TG_Varnik, "TGClass_DBData_Measurements")

TGClass_DBData_Measurements::TGClass_DBData_Measurements() = default;
// The base destructor cannot reach this class's FreeRuntime any more.
TGClass_DBData_Measurements::~TGClass_DBData_Measurements() { FreeRuntime(); }

void TGClass_DBData_Measurements::InitProperties() { InitProperty<TG_PropertyString>(MesdataDataINVIDIdent); }

void TGClass_DBData_Measurements::InitRuntime() {
  CalculatedDataTypes.Clear();
  // Sorting goes with the duplicate rule: in the Delphi string-list convention these names follow,
  // dupIgnore takes effect only on a sorted list.
  CalculatedDataTypes.SetSorted(true);
  CalculatedDataTypes.SetDuplicates(dupIgnore);
  FormulaActions.Clear();
  // The assignment destroys results held from an earlier InitRuntime, so raw pointers taken to
  // them become invalid.
  CalcFormulasResults = std::make_unique<TGClass_CalcFormulas>();
  // The handlers are emptied here, so a caller has to assign its own after InitRuntime, and again
  // after each later run of it.
  OnGetVarnikObject = nullptr;
  OnGetVarnikObjectDescriptor = nullptr;
  OnGetOriginalRecord = nullptr;
  OnGetDataTypeData = nullptr;
}

// Harmless when repeated, as on an explicit call followed by the destructor. The four handlers
// keep their values.
void TGClass_DBData_Measurements::FreeRuntime() {
  CalcFormulasResults.reset();
  CalculatedDataTypes.Clear();
  FormulaActions.Clear();
}

std::string TGClass_DBData_Measurements::MesdataDataINVID() const { return GetPVString(MesdataDataINVIDIdent); }

void TGClass_DBData_Measurements::SetMesdataDataINVID(std::string_view AValue) {
  SetPVString(MesdataDataINVIDIdent, AValue);
}

TGClass_DBData_DataTypes* TGClass_DBData_Measurements::GetDBData_DataTypes() const { return nullptr; }

void TGClass_DBData_Measurements::MesRecordAction(TGClass_Database&, TGClass_MeasurementDataType&, TGClass_Record&,
                                                  sql::TExeCmdAction, TMESSaveOptions) {}

void TGClass_DBData_Measurements::InsertMesTableData(TGClass_Database&, TGClass_MeasurementDataType&, TGClass_Table&,
                                                     std::int32_t, TMESSaveOptions) {}

void TGClass_DBData_Measurements::DeleteProject(TGClass_Database&, std::string_view) {}

bool TGClass_DBData_Measurements::ConvertDataModel(TGClass_Database&, TGClass_MeasurementDataType&,
                                                   TMESDataModelConversion) {
  return false;
}

std::int64_t TGClass_DBData_Measurements::MesRecordIntegerID(std::string_view, std::string_view) { return 0; }

void ProvideDBDataMeasurementsClass() {
  ProvideVarnikClass(kDBDataMeasurementsClassID, TGClass_DBData_Measurements::StaticVarnikClass());
}

}  // namespace varnik
