// The portal pages' HTML from the running server: its HTML builder (child 4) and the script
// settings' master template.
#include "service/http/PortalPageServices.h"

#include <memory>

#include "core/util/RequestLock.h"
#include "graphics/document/PortalServices.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/http/HTMLBuilder.h"

namespace varnik {

namespace {

TGClass_HTTP_Server* RunningServer() {
  const TGClass_VarnikService* service = VarnikService();
  return service != nullptr ? service->HTTP_Server() : nullptr;
}

class TServerPortalPageBuilder final : public IPortalPageBuilder {
 public:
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

const IPortalPageBuilder& ServerPortalPageBuilder() {
  static const TServerPortalPageBuilder builder;
  return builder;
}

}  // namespace varnik
