// The user name and password of a layout's database connection for the request a link becomes.
// They are handed to the request text alone, never logged or shown.
#include "drawings/data/LinkRequestLogins.h"

#include <memory>

#include "database/model/Database.h"
#include "graphics/document/GraphicLinkCheck.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {

class TDatabaseLinkRequestLogin final : public ILinkRequestLogin {
 public:
  void DatabaseLogin(const TG_Varnik& ADatabase, std::string& AUserName, std::string& APassword) const override {
    AUserName.clear();
    APassword.clear();
    const auto* database = dynamic_cast<const TGClass_Database*>(&ADatabase);
    if (database == nullptr || database->VDODatabase == nullptr) return;
    AUserName = database->VDODatabase->DatabaseSettings().UserName();
    APassword = database->VDODatabase->DatabaseSettings().Password();
  }
};

}  // namespace

ILinkRequestLogin& DatabaseLinkRequestLogin() {
  static TDatabaseLinkRequestLogin answer;
  return answer;
}

}  // namespace varnik
