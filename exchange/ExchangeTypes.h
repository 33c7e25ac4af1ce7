// Options of measurement exports.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TExportHeaderType : std::uint8_t {
  meh_None, meh_Shortname, meh_ShortWithUnit, meh_Longname, meh_LongWithUnit, meh_UserDefined
};

enum TExportFileFormat : std::uint8_t { meff_Excel, meff_Access, meff_CSV, meff_UserDefined };

enum TExportFileNameEnhancement : std::uint8_t { mefne_Without, mefne_Date, mefne_DateTime };

enum TExportMode : std::uint8_t { em_Query, em_singleObject };

}  // namespace varnik
