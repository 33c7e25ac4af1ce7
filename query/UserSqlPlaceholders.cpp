// The placeholder tables of user queries.
#include "query/UserSqlPlaceholders.h"

namespace varnik {

// Hands out two fixed lookup tables, each built on its first call and shared by reference for the
// rest of the run.
const std::array<TParamMapItem, 4>& SQLParamPrefixMap() {
  static const std::array<TParamMapItem, 4> rows = {{
      {"%NUMERIC", varnft_Double},
      {"%STRING", varnft_Text},
      {"%DATE", varnft_Date},
      {"%DATETIME", varnft_TimeStamp},
  }};
  return rows;
}

// The last row has no field type of its own, so a lookup yields varnft_Unknown there.
const std::array<TSQLParamDef, 5>& SQLParamDefs() {
  static const std::array<TSQLParamDef, 5> rows = {{
      {SQLParamType_Numeric, "%NUMERICPARAM", varnft_Double},
      {SQLParamType_String, "%STRINGPARAM", varnft_Text},
      {SQLParamType_Date, "%DATEPARAM", varnft_Date},
      {SQLParamType_DateTime, "%DATETIMEPARAM", varnft_TimeStamp},
      {SQLParamType_Replace, "%REPLACEPARAM", varnft_Unknown},
  }};
  return rows;
}

}  // namespace varnik
