// One GET request run by a request worker of a server, as admission hands it on, without the
// HTTP host: the answer the worker leaves in the response.
#pragma once

#include <string>
#include <utility>

#include "service/HttpServerObject.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestContext.h"
#include "service/http/RequestWorker.h"
#include "service/http/ResponseCache.h"

namespace varnik {

inline THTTPResponse RunWorkerRequest(TGClass_HTTP_Server& AServer, TResponseCache& ACache,
                                      TVarnikHTTPRequestType AType, const std::string& APath, THTTPFields AQuery) {
  THTTPRequest request;
  request.Method = "GET";
  request.PathInfo = APath;
  request.QueryFields = std::move(AQuery);
  request.Host = "localhost";
  THTTPResponse response;
  auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
  TRequestContext context = MakeRequestContext(request, response, AType, &AServer);
  context.Cache = &ACache;
  worker->Setup(std::move(context));
  worker->Execute();
  worker->WriteDeferredAnswer();
  return response;
}

}  // namespace varnik
