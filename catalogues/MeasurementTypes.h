// Kinds and options of the measurement description: data types and plausibility checks.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TMESDataModelConversion : std::uint8_t { mdmc_toLDM, mdmc_toSDM };

enum TDataTypeTableType : std::uint8_t { dttt_tab01, dttt_val, dttt_txt, dttt_dat };

enum TDataTypeFieldListType : std::uint8_t {
  dtfltp_CompleteTable, dtfltp_DatabaseTable, dtfltp_UserParameters, dtfltp_ParametersOnly
};

enum TMesEditRulerRangeEditType : std::uint8_t { tlre_buttoncalendar, tlre_buttonedit, tlre_edit };

enum TPlausibilityCalculationOption : std::uint8_t {
  tplclcopt_DontCalcEmptyParameters, tplclcopt_ObjectTranslateMacro
};
using TPlausibilityCalculationOptions = TEnumSet<TPlausibilityCalculationOption, 2>;

enum TMESDescriptionType : std::uint8_t { mesdest_NotDefined, mesdest_System, mesdest_Database };

enum TPlausiMode : std::uint8_t { pm_Plausible, pm_UnPlausible };

enum TPlausiType : std::uint8_t { pt_Error, pt_Message, pt_RecordReadOnly };
using TPlausiTypes = TEnumSet<TPlausiType, 3>;

enum TPlausiState : std::uint8_t { pstate_notCalculated, pstate_Calculated, pstate_CalcException };

enum TDataTypeListOption : std::uint8_t { datatlopt_ComplexDataTypes, datatlopt_AddImage };
using TDataTypeListOptions = TEnumSet<TDataTypeListOption, 2>;

}  // namespace varnik
