// What the in-process data request answers, and the document producer the worker calls beside
// the portal pages, images, data and reports of DataRequest.h.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace varnik {

struct TPortalRequest;

using TByteArray = std::vector<std::uint8_t>;
// What the in-process data request answers: nothing, a text or a byte array.
using TDataRequestValue = std::variant<std::monostate, std::string, TByteArray>;

// "/ShowDocument" (DataRequest.cpp): the answer text of the request's document DocumentName of its
// first object in its database, opened with APassword. The worker hands the site's password
// beside the request, so it never travels inside it.
TDataRequestValue ProducePortalDocument(const TPortalRequest& ARequest, const std::string& APassword);

}  // namespace varnik
