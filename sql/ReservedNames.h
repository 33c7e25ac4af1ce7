// The names no database field may take: the words a supported database system reserves and the
// key fields the system keeps in every object and data table.
#pragma once

#include <array>
#include <string_view>

namespace varnik {

// Names no database field may have because a supported database system reserves them.
extern const std::array<std::string_view, 900> ReservedSQLWords;
// Equal to one of the words by the ASCII case rule; a hashed look-up (called per field name).
bool IsReservedSQLWord(std::string_view name);

// The fields the system itself keeps in every object and data table.
inline constexpr std::array<std::string_view, 12> ReservedKeyFieldNames = {
    "LOCID",   "RECID",    "INVID",    "SMPID",    "SMPNAME",    "SMPDATE",
    "SMPTIME", "INV_TYPE", "DAT_TYPE", "PARSMPID", "VARNIKGUID", "INVTYPE"};
// ASCII case rule.
bool IsReservedKeyFieldName(std::string_view name);

}  // namespace varnik
