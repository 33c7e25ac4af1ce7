// The HTTP module: maps the request path to its request type (path table, then the configured
// web apps) and hands the request to the request manager of the running service.
#include "service/http/HttpModule.h"

#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/PathTable.h"
#include "service/http/RequestManager.h"

namespace varnik {

namespace {

const TGClass_HTTP_WebApps* ConfiguredWebApps(const TGClass_HTTP_Server& AServer) {
  const TGClass_HTTP_ServerConfig* config = AServer.ServerConfig();
  const auto* settings =
      config != nullptr ? dynamic_cast<const TGClass_HTTP_JScriptSettings*>(config->JScriptSettings()) : nullptr;
  return settings != nullptr ? settings->GetHTTP_WebApps() : nullptr;
}

}  // namespace

void VarnikHTTPModuleDefaultHandlerAction(const THTTPRequest& ARequest, THTTPResponse& AResponse) {
  const TGClass_VarnikService* service = VarnikService();
  TGClass_HTTP_Server* server = service != nullptr ? service->HTTP_Server() : nullptr;
  auto* manager =
      server != nullptr ? dynamic_cast<TGClass_HTTP_RequestManager*>(server->RequestManager()) : nullptr;
  if (manager == nullptr) return;
  manager->ManageRequest(ARequest, AResponse, RequestTypeOfPathInfo(ARequest.PathInfo, ConfiguredWebApps(*server)));
}

}  // namespace varnik
