// The producers of the request worker that later subsystems provide (the portal data, maps), as
// hooks registered at start-up. Calling one that nobody registered raises EVarnikError 1094
// "Function not available" (EC_WebService_Config_Error). The portal pages, images and reports
// (DataRequest.h), documents, raw data and object data are no hooks: the worker calls them
// directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace varnik {

class TGClass_WebCacheConfig;
class TRequestParams;
struct TPortalRequest;

using TByteArray = std::vector<std::uint8_t>;
// What the in-process data request answers: nothing, a text or a byte array.
using TDataRequestValue = std::variant<std::monostate, std::string, TByteArray>;

// In-process data request: each producer gets the typed portal request.
using TPortalProducer = std::function<TDataRequestValue(const TPortalRequest& ARequest)>;

struct TDataRequestProducers {
  TPortalProducer ProducePortalData;
};

// The map producers of "/GetMap": each works from the request's decoded parameters.
using TRequestTextProducer = std::function<std::string(TRequestParams&)>;
using TRequestBytesProducer = std::function<TByteArray(TRequestParams&)>;
using TMapResultProducer = std::function<std::string(TRequestParams&, const std::string& ATempFileName,
                                                     bool& ADoCaching, TGClass_WebCacheConfig& AWebCacheConfig)>;

struct TMapProducers {
  TRequestBytesProducer ProduceMapThumb;
  TRequestTextProducer ProduceMapList;
  TMapResultProducer ProduceMapResult;
};

// Registration happens at start-up (or in tests), before requests run: the hooks are read
// without a lock. A member left empty stays unavailable.
void RegisterDataRequestProducers(TDataRequestProducers AProducers);
void RegisterMapProducers(TMapProducers AProducers);

// The calls the worker makes; each raises 1094 while its hook is empty.
TDataRequestValue ProducePortalData(const TPortalRequest& ARequest);
// "/ShowDocument" (DataRequest.cpp): the answer text of the request's document DocumentName of its
// first object in its database, opened with APassword. The worker hands the site's password
// beside the request, so it never travels inside it.
TDataRequestValue ProducePortalDocument(const TPortalRequest& ARequest, const std::string& APassword);

TByteArray ProduceMapThumb(TRequestParams& AParams);
std::string ProduceMapList(TRequestParams& AParams);
std::string ProduceMapResult(TRequestParams& AParams, const std::string& ATempFileName, bool& ADoCaching,
                             TGClass_WebCacheConfig& AWebCacheConfig);

}  // namespace varnik
