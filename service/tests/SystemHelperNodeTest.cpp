// The system-data helper with a tree node: the database check, the data types and the
// startup information of the node's database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ProjectNode.h"
#include "query/QueryModel.h"
#include "service/data/SystemHelper.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

using THelperNodeClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideObjectClasses>;

class SystemHelperNodeTest : private THelperNodeClassesProvided, public TModelDatabaseTest {
 protected:
  SystemHelperNodeTest() : TModelDatabaseTest("helpernode") { RegisterCatalogueServices(); }

  std::string Plugin(std::string_view ALine) const {
    TStringList params;
    params.Add(std::string(ALine));
    return FHelper.PLUGIN_ProduceSystemDataResult(params);
  }

  THTTP_SystemHelper FHelper;
};

TEST_F(SystemHelperNodeTest, TheDatabaseCheckReadsTheNodesDatabase) {
  const std::string noDatabase = SystemDataActionResultJSON(false, "No database was chosen!");
  const std::string closed = SystemDataActionResultJSON(false, "An open database is required for this function.");
  auto node = TG_Varnik::CreateRoot<TVOMDB_Database>();
  FHelper.VOMClass = node.get();
  EXPECT_EQ(Plugin("RequestData=Database_GetDatatypes"), noDatabase);

  auto database = NewDatabase(NewSQLiteDatabase() + ";Password=Geheim-4711;PWD=Geheim-4711", "Pegel");
  node->FDatabase = database.get();
  for (const char* action : {"RequestData=Database_GetDatatypes", "RequestData=DatabaseActionAddObjectType",
                             "RequestData=DatabaseActionUpdateDatatype"})
    EXPECT_EQ(Plugin(action), closed) << action;

  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  EXPECT_EQ(Plugin("RequestData=DatabaseActionUpdateDatatype"),
            SystemDataActionResultJSON(false, "Function not available\r\n"));
  const std::string dataTypes = Plugin("RequestData=Database_GetDatatypes");
  EXPECT_EQ(dataTypes.find("\"Success\""), std::string::npos) << dataTypes;

  // The startup information names the node and its database, never the password.
  const std::string info = Plugin("RequestData=StartupInformation");
  EXPECT_NE(info.find(R"("NodeType":"TVOMDB_Database")"), std::string::npos) << info;
  EXPECT_NE(info.find(R"("Name":"Pegel")"), std::string::npos) << info;
  EXPECT_NE(info.find("Password=***"), std::string::npos) << info;
  EXPECT_EQ(info.find("Geheim-4711"), std::string::npos) << info;
  database->VarnikClose();
}

}  // namespace
}  // namespace varnik
