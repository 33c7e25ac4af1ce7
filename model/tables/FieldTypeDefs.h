// The field types' letters, default and maximum lengths and decimals, and the sets of field types
// by the kind of value they hold.
#pragma once

#include <array>
#include <cstdint>

#include "core/util/FieldTypes.h"
#include "core/util/SharedRecords.h"

namespace varnik {

struct TVarnikFieldTypeDef {
  char32_t TypeChar = 0;
  std::int32_t DefaultLength = 0;
  std::int32_t MaxLength = 0;
  std::int32_t DefaultDecimals = 0;
};

// One row per TVarnikFieldType in ordinal order.
inline constexpr std::array<TVarnikFieldTypeDef, 8> VarnikFieldTypeDefs = {{
    {U'C', 50, 254, 0},
    {U'N', 10, 10, 0},
    {U'N', 20, 20, 4},
    {U'D', 10, 10, 0},
    {U'S', 20, 20, 10},
    {U'B', 0, 0, 0},
    {U'M', 0, 0, 0},
    {U'U', 0, 0, 0},
}};
// C, N, D, S, B and M: every type letter but that of varnft_Unknown.
bool IsValidFieldTypeChar(char32_t typeChar);

inline const TVarnikFieldTypes NumericFieldTypes{varnft_Int, varnft_Double};
inline const TVarnikFieldTypes IntegerFieldTypes{varnft_Int};
inline const TVarnikFieldTypes TextFieldTypes{varnft_Text, varnft_Memo};
inline const TVarnikFieldTypes DateFieldTypes{varnft_Date, varnft_TimeStamp};

}  // namespace varnik
