// Field types of table structures and the kinds of typed SQL and selector parameters.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

// varnft_Unknown is the value for a type that cannot be mapped.
enum TVarnikFieldType : std::uint8_t {
  varnft_Text, varnft_Int, varnft_Double, varnft_Date, varnft_TimeStamp, varnft_Blob, varnft_Memo,
  varnft_Unknown
};

enum TSQLParamType : std::uint8_t {
  SQLParamType_Numeric, SQLParamType_String, SQLParamType_Date, SQLParamType_DateTime,
  SQLParamType_Replace
};

enum TSelectorParamType : std::uint8_t { tspt_without, tspt_string, tspt_numeric, tspt_date };

}  // namespace varnik
