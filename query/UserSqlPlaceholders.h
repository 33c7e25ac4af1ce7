// The placeholders of user queries: their prefixes, parameter types and field types.
#pragma once

#include <array>
#include <string>

#include "core/util/FieldTypes.h"

namespace varnik {

struct TParamMapItem {
  std::string Prefix;
  TVarnikFieldType VarnikFieldType = varnft_Unknown;
};

struct TSQLParamDef {
  TSQLParamType ParamType = SQLParamType_Numeric;
  std::string ParamPrefix;
  TVarnikFieldType VarnikFieldType = varnft_Unknown;
};

// The placeholder prefixes of user queries and their field types.
const std::array<TParamMapItem, 4>& SQLParamPrefixMap();
// One row per TSQLParamType in ordinal order.
const std::array<TSQLParamDef, 5>& SQLParamDefs();

}  // namespace varnik
