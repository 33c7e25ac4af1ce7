// The stored enumerations of the geotechnical analyses.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

// How an input property of an analysis varies.
enum TInputPropertyVariationType : std::uint8_t {
  ipnt_constant, ipnt_list, ipnt_increment, ipnt_statistic, ipnt_novalue, ipnt_auto,
  ipnt_listAllButton
};

// A basic analysis or the post-processing of other analyses' results; stored as decimal text.
enum TKorvelAnalysisProcessType : std::uint8_t { ganltp_basic, ganltp_postprocessing };

// How a referenced analysis runs beside the others.
enum TModuleExecutionType : std::uint8_t { met_Simultan, met_Sequential };

// The preview drawing of a foundation type.
enum TKorvelFoundationDrawType : std::uint8_t { korvfddt_none, korvfddt_spudcan };

}  // namespace varnik
