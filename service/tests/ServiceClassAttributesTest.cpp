// The JSON names of the service's classes: each names exactly the items its declaration makes.
#include <gtest/gtest.h>

#include "core/app/CoreStart.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "service/ServiceClasses.h"

namespace varnik {
namespace {

TEST(ServiceClassAttributesTest, EveryRealClassNamesExactlyTheItemsItDeclares) {
  RegisterCoreClassesOnce(&ProvideServiceHostClasses);
  // The web site's database password stays out of every JSON form.
  ExpectRealClassesNameTheirItems({"TGClass_VarnikService", "TGClass_HTTP_Server", "TGClass_HTTP_ServerConfig",
                                   "TGClass_HTTP_ServerErrorStack", "TGClass_VarnikConfigWebSite",
                                   "TGClass_HTTP_DataPublisher", "TGClass_HTTP_RequestHistory"},
                                  {{"TGClass_VarnikConfigWebSite", 5}});
}

}  // namespace
}  // namespace varnik
