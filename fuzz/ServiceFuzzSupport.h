// What the fuzz targets of the service share: its classes registered once per process and a new
// server configuration on them.
#pragma once

#include <memory>

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/model/Varnik.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"

namespace varnik {

inline std::unique_ptr<TGClass_HTTP_ServerConfig> NewFuzzServerConfig() {
  static const bool registered = [] {
    ProvideCoreClasses();
    ProvideServiceHostClasses();
    RegisterVarnikClasses();
    return true;
  }();
  static_cast<void>(registered);
  return TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
}

}  // namespace varnik
