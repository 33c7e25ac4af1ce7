// The HTTP module: the one handler every request of the host's server reaches. It maps the
// request path to its request type and hands the request to the running service's manager.
#pragma once

namespace varnik {

struct THTTPRequest;
struct THTTPResponse;

// What the module does with one request: nothing without a request manager.
void VarnikHTTPModuleDefaultHandlerAction(const THTTPRequest& ARequest, THTTPResponse& AResponse);

// Joins the adapter to the path table and the request manager of the running service.
void RegisterVarnikHTTPModule();

}  // namespace varnik
