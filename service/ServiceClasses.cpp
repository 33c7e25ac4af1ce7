#include "service/ServiceClasses.h"

#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"

namespace varnik {

void ProvideServiceHostClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideWebSiteClasses();
}

}  // namespace varnik
