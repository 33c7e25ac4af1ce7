// The portal output's slots with their neutral answers.
#include "graphics/document/PortalServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(PortalServicesSlot, "RegisterPortalServices", "databases and HTML builder (service)",
                      IPortalServices);

}  // namespace

IPortalServices& PortalServices() { return PortalServicesSlot().Get(); }

std::unique_ptr<IPortalServices> RegisterPortalServices(std::unique_ptr<IPortalServices> impl) {
  return PortalServicesSlot().Replace(std::move(impl));
}

}  // namespace varnik
