// The fields that identify and show a record of a table type when two records are compared.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace varnik {

// Field lists are comma-separated field names.
struct TTableCompareDefault {
  std::uint8_t TabType = 0;
  std::string CompareFields;
  std::string DisplayFields;
};

// The fields that identify a record of a table type when two records are compared.
const std::array<TTableCompareDefault, 20>& TableCompareDefaults();
// Null for a table type without a row.
const TTableCompareDefault* FindTableCompareDefault(std::int32_t tabType);

}  // namespace varnik
