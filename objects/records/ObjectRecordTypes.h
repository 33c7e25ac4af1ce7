// Options of reading and writing object and measurement records.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "catalogues/MeasurementTypes.h"
#include "core/util/EnumSet.h"
#include "model/ObjectTypeDefinitionTypes.h"

namespace varnik {

enum TDataTypeFormulasType : std::uint8_t {
  DataTypeFormulas_DataType, DataTypeFormulas_CodeScanRecord
};

enum TDataTypeLoadMode : std::uint8_t { dtlm_all, dtlm_timerange };

// TFormulaCalculationOptions lives with the definitions, which filter formulas by it.

enum TPJ_DeleteObjectOption : std::uint8_t {
  doopt_CheckRemoveObjectFromGroups, doopt_WithoutMeasurements
};
using TPJ_DeleteObjectOptions = TEnumSet<TPJ_DeleteObjectOption, 2>;

enum TAddObjectOption : std::uint8_t {
  ObjectOption_RemoveLink, ObjectOption_UseObjectID, DocumentOption_HandleDocuments,
  DocumentOption_Synchronize, DocumentOption_Update, DocumentOption_AddNew,
  MeasurementOption_HandleMeasurements, MeasurementOption_AddMissingDataTypes,
  MeasurementOption_AddMissingMesParameters, MeasurementOption_SkipEmptyDataTypes
};
using TAddObjectOptions = TEnumSet<TAddObjectOption, 10>;

enum TMesPointNameListType : std::uint8_t { mponlt_dictionary, mponlt_simple };

enum TPJO_LockInvMode : std::uint8_t { lim_OnLoad, lim_OnRuntime };

enum TObjectLoadOption : std::uint8_t {
  oblopt_LockMeasurementPoints, oblopt_LoadTabsDictionaries, oblopt_RemoveParameterViews,
  oblopt_NoRegisterDictionaries, oblopt_WithoutGeneralDataDefaults
};
using TObjectLoadOptions = TEnumSet<TObjectLoadOption, 5>;

enum TPJO_SaveLOCOption : std::uint8_t { slo_CalcUpdateFlags, slo_History, slo_ExtractDSBlobs };
using TPJO_SaveLOCOptions = TEnumSet<TPJO_SaveLOCOption, 3>;

// TMESDataModelConversion lives with the measurement description, whose data types take it.

enum TMESLoadOption : std::uint8_t {
  mlopt_LoadExtMesVal, mlopt_LoadSMPIds, mlopt_InterpreteNumeric, mlopt_SortByDepth,
  mlopt_GetStatParams, mlopt_CountTimeRange, mlopt_LoadTimeInterval, mlopt_IntervalChanged
};
using TMESLoadOptions = TEnumSet<TMESLoadOption, 8>;

// TMESSaveOptions lives with the definitions too: the formula runs below the objects take it.

enum TMESInsertDetailRecordOption : std::uint8_t {
  midro_ClearGuid, midro_WithoutRootRecord, midro_AddToMesdataDataType, midro_ShowProgress
};
using TMESInsertDetailRecordOptions = TEnumSet<TMESInsertDetailRecordOption, 4>;

enum TMESAddDataTypeOption : std::uint8_t { madtop_AskLDM };
using TMESAddDataTypeOptions = TEnumSet<TMESAddDataTypeOption, 1>;

}  // namespace varnik
