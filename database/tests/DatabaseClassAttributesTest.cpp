// The JSON names of the database layer's classes: each names exactly the items its declaration makes.
#include <gtest/gtest.h>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"

namespace varnik {
namespace {

TEST(DatabaseClassAttributesTest, EveryRealClassNamesExactlyTheItemsItDeclares) {
  RegisterCoreClassesOnce(&ProvideDatabaseClasses);
  // The stored password stays out of every JSON form.
  ExpectRealClassesNameTheirItems({"TGClass_DatabaseSettings", "TGClass_DatabaseSettingsDDL",
                                   "TGClass_DatabaseSettingsDocuments", "TGClass_DRI_DBOption",
                                   "TGClass_DRIL_LinkInfo", "TGClass_Database"},
                                  {{"TGClass_DatabaseSettings", 12}});
}

}  // namespace
}  // namespace varnik
