// The portal output's slot filled from the running server: the configured databases, the
// server's HTML builder (child 4) and the script settings' master template.
#include "service/http/PortalPageServices.h"

#include <memory>

#include "core/util/RequestLock.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "graphics/document/PortalServices.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/http/HTMLBuilder.h"
#include "service/http/PortalRequestPassword.h"

namespace varnik {

namespace {

TGClass_HTTP_Server* RunningServer() {
  const TGClass_VarnikService* service = VarnikService();
  return service != nullptr ? service->HTTP_Server() : nullptr;
}

class TPortalPageServices final : public IPortalServices {
 public:
  TG_Varnik* WebServiceDataBaseNeeded(std::string_view DataBase, std::string_view UserName,
                                      std::string_view Password) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    // The web site's password comes beside the request's text, never inside it.
    return databases != nullptr
               ? databases->WebServiceDataBaseNeeded(DataBase, UserName, RequestPasswordOr(Password), false)
               : nullptr;
  }

  // The server's configuration and builder are shared: a page recorded after the request let
  // the lock go takes it again for them.
  std::string HTMLMasterTemplate() const override {
    const TRequestLockTaken taken;
    const TGClass_HTTP_Server* server = RunningServer();
    const TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
    const auto* settings =
        config != nullptr ? dynamic_cast<const TGClass_HTTP_JScriptSettings*>(config->JScriptSettings()) : nullptr;
    return settings != nullptr ? settings->HTMLMasterTemplate() : std::string();
  }

  // Without a running server a builder of its own answers: the default page, no quick settings.
  std::string GeneratePortalPageHTML(const TPortalPageHTMLInputs& AInputs) const override {
    const TRequestLockTaken taken;
    const TGClass_HTTP_Server* server = RunningServer();
    auto* builder = server != nullptr ? dynamic_cast<TGClass_HTTP_HTMLBuilder*>(server->HTMLBuilder()) : nullptr;
    std::unique_ptr<TGClass_HTTP_HTMLBuilder> alone;
    if (builder == nullptr) {
      alone = TG_Varnik::CreateRoot<TGClass_HTTP_HTMLBuilder>();
      builder = alone.get();
    }
    return builder->GeneratePortalPageHTML(AInputs.PageName, AInputs.LinkMap, AInputs.ImageRef, AInputs.BKColor,
                                           AInputs.W, AInputs.H, AInputs.QVClasses, AInputs.TemplateName);
  }
};

}  // namespace

void RegisterPortalPageServices() { RegisterPortalServices(std::make_unique<TPortalPageServices>()); }

}  // namespace varnik
