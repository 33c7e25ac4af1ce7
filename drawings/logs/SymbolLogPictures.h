// The symbol log's pictures: for each layer interval up to two symbols of the dictionary codes
// of one symbol-log group found in the layer's coded fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/location/LogPictures.h"

namespace varnik {

class TGClass_VarnikObject;

// ASymbolLogGroup is the data source's group: a code belongs to it when its SymbolLogGroup + 15
// equals it. True when ASymbolLogPictures holds pictures afterwards.
bool LAYERS_CalcSymbolLogPictures(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                                  std::int32_t ASymbolLogGroup, bool AUseComponentData,
                                  TGOG_SymbolLogPictures& ASymbolLogPictures, std::int32_t ASymbolLogTRC);

}  // namespace varnik
