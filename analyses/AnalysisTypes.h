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

// The kind of an input property; the date kind has no definition of its own.
enum TInputPropertyType : std::uint8_t { iptp_numeric, iptp_text, iptp_date, iptp_filename };

// Free text, one of the enumeration's lines, or a code of the embedded dictionary.
enum TInpPropTp : std::uint8_t { tipt_Simple, tipt_Enum, tipt_Dict };

// Whether the kernel reads or writes the file.
enum TInputPropertyFileType : std::uint8_t { ipfnt_In, ipfnt_Out };

enum TInputPropertyDependenceType : std::uint8_t { iptdt_hide };

// How a value must compare with the same value of the previous section.
enum TPropRefSeriesValueCheck : std::uint8_t {
  prrsvch_none, prrsvch_increase, prrsvch_decrease, prrsvch_increase_equal, prrsvch_decrease_equal
};

// Run-time only: whether the norms of a place allow an automatic value, all, some or none.
enum TPropAutomaticType : std::uint8_t { prautot_without, prautot_all, prautot_mixed };

// Where the input objects of an analysis are selected.
enum TSelectedFrom : std::uint8_t { tsf_Analyse, tsf_project, tsf_database };

}  // namespace varnik
