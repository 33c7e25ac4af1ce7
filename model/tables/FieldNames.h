// Field-name rules: the reserved words of the supported SQL engines, the system's own column
// names, and the identifier and header columns that field definitions recognise.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace varnik {

// The 900 reserved words in their stored order (ReservedWords of the field definitions).
std::span<const std::string_view> ReservedWords();
// name equals a reserved word, ASCII case ignored (a hash look-up).
bool IsReservedWord(std::string_view name);

// The columns the system itself puts into object and measurement tables, in their order.
inline constexpr std::array<std::string_view, 12> kSystemColumnNames{
    "LOCID",    "RECID",    "INVID",    "SMPID",      "SMPNAME", "SMPDATE",
    "SMPTIME",  "INV_TYPE", "DAT_TYPE", "PARSMPID",   "VARNIKGUID", "INVTYPE"};
// Compared with their case.
inline constexpr std::array<std::string_view, 7> kIdentifierColumnNames{
    "LOCID", "SMPID", "RECID", "INVID", "PARSMPID", "VARNIKGUID", "PRJ_ID"};
inline constexpr std::array<std::string_view, 6> kHeaderColumnNames{
    "INVID", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "INVTYPE"};

// Longest field name a database column may have.
inline constexpr std::size_t kMaxFieldNameLength = 10;

}  // namespace varnik
