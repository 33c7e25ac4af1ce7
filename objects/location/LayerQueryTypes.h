// The kinds, options and error codes of layer queries and their classification.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TSVQ_CodePosTree : std::uint8_t { qcpt_egal, qcpt_main, qcpt_attr };

enum TSVQ_CodePosMain : std::uint8_t { qcpm_egal, qcpm_allein, qcpm_can, qcpm_must };

enum TSVQ_CodePosAttr : std::uint8_t { qcpa_egal, qcpa_ohne, qcpa_can, qcpa_must };

enum TSVQ_CodePosOnlyExcl : std::uint8_t { qcp_only, qcp_excl };

enum TSVQ_LayerSearch : std::uint8_t { qls_egal, qls_subonly, qls_mainonly };

enum TSVQ_LayerSub : std::uint8_t { qsu_egal, qsu_ohne, qsu_can, qsu_must };

enum TSVQ_LayerSubOnlyExcl : std::uint8_t { qsu_only, qsu_excl };

enum TSVQ_GrundWasser : std::uint8_t { qlw_egal, qlw_oben, qlw_unten, qlw_zwischen };

enum TSVQ_FolgenTiefe : std::uint8_t { qlf_begin, qlf_full, qlf_end };

enum TSVQ_CalcBasis : std::uint8_t {
  qlc_layer, qlc_paket, qlc_geothermic, qlc_MultiClassification
};

enum TSVQ_Operation : std::uint8_t {
  vlqo_class, vlqo_general, vlqo_abfolge, vlqo_calculation, vlqo_geothermic
};

// The outcome of evaluating a classification of layer queries.
enum TSVQ_ClassError : std::uint8_t {
  vlqce_OK, vlqce_classfile, vlqce_opid, vlqce_loctype, vlqce_tabs, vlqce_calc, vlqce_params
};

enum TSVQ_CalculationBasis : std::uint8_t { qlcb_all, qlcb_normal, qlcb_MultiClassifications };

enum TSVQ_CalculationOption : std::uint8_t { qlcop_Memas, qlcop_WithoutSubLayers };
using TSVQ_CalculationOptions = TEnumSet<TSVQ_CalculationOption, 2>;

}  // namespace varnik
