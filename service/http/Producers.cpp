// The producer hooks of other subsystems; an empty hook answers 1094 so the error answers show
// a clear message until its subsystem registers it.
#include "service/http/Producers.h"

#include <utility>

#include "core/util/VarnikError.h"

namespace varnik {

namespace {

TDataRequestProducers& DataRequestHooks() {
  static TDataRequestProducers hooks;
  return hooks;
}
TMapProducers& MapHooks() {
  static TMapProducers hooks;
  return hooks;
}

template <typename THook>
const THook& Need(const THook& AHook) {
  if (!AHook) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
  return AHook;
}

}  // namespace

void RegisterDataRequestProducers(TDataRequestProducers AProducers) { DataRequestHooks() = std::move(AProducers); }
void RegisterMapProducers(TMapProducers AProducers) { MapHooks() = std::move(AProducers); }

TDataRequestValue ProducePortalImage(const std::string& AParameterText) {
  return Need(DataRequestHooks().ProducePortalImage)(AParameterText);
}
TDataRequestValue ProducePortalPage(const std::string& AParameterText, bool& ADoCaching,
                                    TGClass_WebCacheConfig& AWebCacheConfig) {
  return Need(DataRequestHooks().ProducePortalPage)(AParameterText, ADoCaching, AWebCacheConfig);
}
TDataRequestValue ProducePortalData(const std::string& AParameterText) {
  return Need(DataRequestHooks().ProducePortalData)(AParameterText);
}
TDataRequestValue ProducePortalReport(const std::string& AParameterText) {
  return Need(DataRequestHooks().ProducePortalReport)(AParameterText);
}

TByteArray ProduceMapThumb(TRequestParams& AParams) { return Need(MapHooks().ProduceMapThumb)(AParams); }
std::string ProduceMapList(TRequestParams& AParams) { return Need(MapHooks().ProduceMapList)(AParams); }
std::string ProduceMapResult(TRequestParams& AParams, const std::string& ATempFileName, bool& ADoCaching,
                             TGClass_WebCacheConfig& AWebCacheConfig) {
  return Need(MapHooks().ProduceMapResult)(AParams, ATempFileName, ADoCaching, AWebCacheConfig);
}

}  // namespace varnik
