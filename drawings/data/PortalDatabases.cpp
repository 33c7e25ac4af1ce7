// The portal request's database from the configured databases.
#include "drawings/data/PortalDatabases.h"

#include "database/model/Database.h"
#include "drawings/data/FrameDatabaseView.h"
#include "database/model/Databases.h"
#include "database/model/PortalRequestPassword.h"
#include "graphics/document/PortalServices.h"

namespace varnik {

namespace {

class TPortalDatabases final : public IPortalDatabases {
 public:
  IFrameDatabase* WebServiceDataBaseNeeded(std::string_view DataBase, std::string_view UserName,
                                           std::string_view Password) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    // The web site's password comes beside the request's text, never inside it.
    return databases != nullptr ? FrameDatabaseView(databases->WebServiceDataBaseNeeded(
                                      DataBase, UserName, RequestPasswordOr(Password), false))
                                : nullptr;
  }
};

}  // namespace

IPortalDatabases& DrawingPortalDatabases() {
  static TPortalDatabases databases;
  return databases;
}

}  // namespace varnik
