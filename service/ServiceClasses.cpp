// The persistent classes of the service host, offered folder by folder to the class-ID table.
#include "service/ServiceClasses.h"

#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/SystemHelper.h"
#include "service/data/WebSites.h"
#include "service/http/HTMLBuilder.h"
#include "service/http/PermissionToken.h"
#include "service/http/RequestManager.h"
#include "service/http/RequestWorker.h"

namespace varnik {

void ProvideServiceHostClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideWebSiteClasses();
  ProvideSystemHelperClasses();
  ProvideRequestManagerClasses();
  ProvideHTMLBuilderClasses();
  ProvideRequestWorkerClasses();
  // Token classes have no class ID; their JSON names are fixed here, before any request.
  RegisterPermissionTokenAttributes();
}

}  // namespace varnik
