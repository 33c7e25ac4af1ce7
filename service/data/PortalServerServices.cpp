// The server's answers to the portal output of the graphics: databases opened for the web
// service, the server's HTML builder and its master template.
#include "service/data/PortalServerServices.h"

#include <memory>
#include <utility>

#include "graphics/document/PortalServices.h"
#include "database/model/Database.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataHelper.h"
#include "service/data/WebSites.h"
#include "service/http/HTMLBuilder.h"

namespace varnik {

namespace {

// The request's own: one request runs on one thread from its graphic's preparation to its page.
thread_local std::string tRequestPassword;

// Null while there is no service object or it has no HTTP server; both callers below then answer
// an empty text.
TGClass_HTTP_Server* Server() {
  TGClass_VarnikService* service = VarnikService();
  return service != nullptr ? service->HTTP_Server() : nullptr;
}

class TPortalServerServices final : public IPortalServices {
 public:
  // A password given by the caller wins. An empty one is replaced by that of the innermost
  // TPortalRequestPasswordScope on this thread, and stays empty outside such a scope. The result
  // is the address of a reference, so null never reports a failure here.
  TG_Varnik* WebServiceDataBaseNeeded(std::string_view DataBase, std::string_view UserName,
                                      std::string_view Password) const override {
    const std::string password = Password.empty() ? tRequestPassword : std::string(Password);
    return &WebServiceDatabase(std::string(DataBase), std::string(UserName), password);
  }

  std::string HTMLMasterTemplate() const override {
    TGClass_HTTP_Server* server = Server();
    const TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
    // A dynamic_cast of a null pointer yields null, so a missing server, configuration or settings
    // object ends in the same empty template.
    const auto* scripts =
        dynamic_cast<const TGClass_HTTP_JScriptSettings*>(config != nullptr ? config->JScriptSettings() : nullptr);
    return scripts != nullptr ? scripts->HTMLMasterTemplate() : std::string();
  }

  std::string GeneratePortalPageHTML(const TPortalPageHTMLInputs& AInputs) const override {
    TGClass_HTTP_Server* server = Server();
    auto* builder = dynamic_cast<TGClass_HTTP_HTMLBuilder*>(server != nullptr ? server->HTMLBuilder() : nullptr);
    if (builder == nullptr) return {};
    return builder->GeneratePortalPageHTML(AInputs.PageName, AInputs.LinkMap, AInputs.ImageRef, AInputs.BKColor,
                                           AInputs.W, AInputs.H, AInputs.QVClasses, AInputs.TemplateName);
  }
};

}  // namespace

void RegisterPortalServerServices() { RegisterPortalServices(std::make_unique<TPortalServerServices>()); }

// Scopes nest: with "A" outside and "B" inside, the inner scope keeps "A" in FPrevious and its
// destructor puts it back. They must end in reverse order, on the thread that made them.
TPortalRequestPasswordScope::TPortalRequestPasswordScope(std::string APassword)
    : FPrevious(std::exchange(tRequestPassword, std::move(APassword))) {}

TPortalRequestPasswordScope::~TPortalRequestPasswordScope() { tRequestPassword = std::move(FPrevious); }

}  // namespace varnik
