// The producer hook of another subsystem; an empty hook answers 1094 so the error answers show
// a clear message until its subsystem registers it.
#include "service/http/Producers.h"

#include <utility>

#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

VARNIK_VALUE_SLOT(DataRequestSlot, TDataRequestProducers, "RegisterDataRequestProducers", "portal producers (maps)");

template <typename THook>
const THook& Need(const THook& AHook) {
  if (!AHook) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
  return AHook;
}

}  // namespace

void RegisterDataRequestProducers(TDataRequestProducers AProducers) { DataRequestSlot().Replace(std::move(AProducers)); }

TDataRequestValue ProducePortalData(const TPortalRequest& ARequest) {
  return Need(DataRequestSlot().Get().ProducePortalData)(ARequest);
}

}  // namespace varnik
