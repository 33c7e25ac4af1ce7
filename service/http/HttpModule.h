// The HTTP module: the one handler every request of the host's server reaches. It maps the
// request path to its request type and hands the request to the running service's manager.
#pragma once

namespace varnik {

struct THTTPRequest;
struct THTTPResponse;

// What the module does with one request: nothing without a request manager. The host's HTTP
// server is made with it.
void VarnikHTTPModuleDefaultHandlerAction(const THTTPRequest& ARequest, THTTPResponse& AResponse);

}  // namespace varnik
