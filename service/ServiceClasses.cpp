#include "service/ServiceClasses.h"

#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/http/PermissionToken.h"

namespace varnik {

void ProvideServiceHostClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideWebSiteClasses();
  // Token classes have no class ID; their JSON names are fixed here, before any request.
  RegisterPermissionTokenAttributes();
}

}  // namespace varnik
