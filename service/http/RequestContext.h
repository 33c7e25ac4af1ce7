// What the request manager learns about one request at admission. It travels with the request
// to its worker, so the token is verified and the query text built once per request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/http/RequestTypes.h"
#include "service/http/ResponseCache.h"
#include "service/http/SerialRunner.h"

namespace varnik {

struct THTTPRequest;
struct THTTPResponse;
class TGClass_HTTP_Server;

struct TRequestContext {
  const THTTPRequest* Request = nullptr;  // not owned; outlives the worker
  THTTPResponse* Response = nullptr;      // not owned; outlives the worker
  TVarnikHTTPRequestType RequestType = hrt_GetImage;
  TGClass_HTTP_Server* Server = nullptr;
  bool UseAuthentication = false;
  // The subject of the request's bearer token when it passed the token check.
  std::optional<std::string> TokenSubject;
  // The raw query fields, one name=value per line; its string hash is the cache hash.
  std::string QueryFieldsText;
  std::int32_t RequestHash = 0;
  TResponseCache* Cache = nullptr;  // null: nothing is cached
  // The global request lock when the request took it directly (a login, which lets it go
  // during its password check); null when it runs in the queue or outside a manager.
  TSerialRunner::TDirectLock* GlobalLock = nullptr;

  TCacheKey CacheKey() const;
};

// Admission's one look at the request: the token check, the query text and its hash.
TRequestContext MakeRequestContext(const THTTPRequest& ARequest, THTTPResponse& AResponse,
                                   TVarnikHTTPRequestType AType, TGClass_HTTP_Server* AServer);

}  // namespace varnik
