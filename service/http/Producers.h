// The producer of the request worker that a later subsystem provides (the portal data), as a
// hook registered at start-up. Calling it while nobody registered it raises EVarnikError 1094
// "Function not available" (EC_WebService_Config_Error). The portal pages, images and reports
// (DataRequest.h), documents, raw data, object data and maps are no hooks: the worker calls them
// directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace varnik {

struct TPortalRequest;

using TByteArray = std::vector<std::uint8_t>;
// What the in-process data request answers: nothing, a text or a byte array.
using TDataRequestValue = std::variant<std::monostate, std::string, TByteArray>;

// In-process data request: each producer gets the typed portal request.
using TPortalProducer = std::function<TDataRequestValue(const TPortalRequest& ARequest)>;

struct TDataRequestProducers {
  TPortalProducer ProducePortalData;
};

// Registration happens at start-up (or in tests), before requests run: the hook is read
// without a lock. A member left empty stays unavailable.
void RegisterDataRequestProducers(TDataRequestProducers AProducers);

// The calls the worker makes; the first raises 1094 while its hook is empty.
TDataRequestValue ProducePortalData(const TPortalRequest& ARequest);
// "/ShowDocument" (DataRequest.cpp): the answer text of the request's document DocumentName of its
// first object in its database, opened with APassword. The worker hands the site's password
// beside the request, so it never travels inside it.
TDataRequestValue ProducePortalDocument(const TPortalRequest& ARequest, const std::string& APassword);

}  // namespace varnik
