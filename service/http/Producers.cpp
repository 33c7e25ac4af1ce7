// The producer hooks of other subsystems; an empty hook answers 1094 so the error answers show
// a clear message until its subsystem registers it.
#include "service/http/Producers.h"

#include <utility>

#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

VARNIK_VALUE_SLOT(DataRequestSlot, TDataRequestProducers, "RegisterDataRequestProducers", "portal producers (maps)");

VARNIK_VALUE_SLOT(MapSlot, TMapProducers, "RegisterMapProducers", "map producers (maps)");

template <typename THook>
const THook& Need(const THook& AHook) {
  if (!AHook) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
  return AHook;
}

}  // namespace

void RegisterDataRequestProducers(TDataRequestProducers AProducers) { DataRequestSlot().Replace(std::move(AProducers)); }
void RegisterMapProducers(TMapProducers AProducers) { MapSlot().Replace(std::move(AProducers)); }

TDataRequestValue ProducePortalData(const TPortalRequest& ARequest) {
  return Need(DataRequestSlot().Get().ProducePortalData)(ARequest);
}

TByteArray ProduceMapThumb(TRequestParams& AParams) { return Need(MapSlot().Get().ProduceMapThumb)(AParams); }
std::string ProduceMapList(TRequestParams& AParams) { return Need(MapSlot().Get().ProduceMapList)(AParams); }
std::string ProduceMapResult(TRequestParams& AParams, const std::string& ATempFileName, bool& ADoCaching,
                             TGClass_WebCacheConfig& AWebCacheConfig) {
  return Need(MapSlot().Get().ProduceMapResult)(AParams, ATempFileName, ADoCaching, AWebCacheConfig);
}

}  // namespace varnik
