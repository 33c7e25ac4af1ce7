// The system-data helper with a tree node: the database check, the data types and the
// startup information of the node's database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/Format.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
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

// Drives the in-process entry of the system-data helper with a tree node attached, and checks its
// answers while the node has no database, a closed one and an open one. Each test creates a node,
// hands the helper a bare pointer to it in VOMClass, and then points the node's FDatabase at a
// database the test itself owns. From there on the helper finds its database through the node, so
// a change of the node's database shows in the next call without a new helper. The class-providing
// base stands first because bases are constructed in the order they are listed.
class SystemHelperNodeTest : private THelperNodeClassesProvided, public TModelDatabaseTest {
 protected:
  SystemHelperNodeTest() : TModelDatabaseTest("helpernode") { RegisterCatalogueServices(); }

  // Passes one "Name=Value" line as the whole parameter list. An action that needs a second line,
  // such as DatatypeDesc, has to build its own list.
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
  // The node is set but has no database yet, and that gives the same text as a helper without a
  // node.
  EXPECT_EQ(Plugin("RequestData=Database_GetDatatypes"), noDatabase);

  // The password stands in the connection string under two keys, so the last check of this test
  // fails if either of them gets through unmasked.
  auto database = NewDatabase(NewSQLiteDatabase() + ";Password=Geheim-4711;PWD=Geheim-4711", "Pegel");
  node->FDatabase = database.get();
  // The three actions share one check: a database that is present but not open is refused with its
  // own text, different from the one for no database.
  for (const char* action : {"RequestData=Database_GetDatatypes", "RequestData=DatabaseActionAddObjectType",
                             "RequestData=DatabaseActionUpdateDatatype"})
    EXPECT_EQ(Plugin(action), closed) << action;

  // The expectations below need an open database, so a failed open ends the test here instead of
  // adding follow-up failures.
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  // A data type neither the system nor the database has leaves nothing to do.
  EXPECT_EQ(Plugin("RequestData=DatabaseActionUpdateDatatype"), SystemDataActionResultJSON(true, "Completed"));
  const std::string dataTypes = Plugin("RequestData=Database_GetDatatypes");
  // Only the result object has a "Success" key. Its absence shows that the request got past the
  // database checks and was answered with something other than a success or failure text.
  EXPECT_EQ(dataTypes.find("\"Success\""), std::string::npos) << dataTypes;

  // The startup information names the node and its database, never the password.
  const std::string info = Plugin("RequestData=StartupInformation");
  EXPECT_NE(info.find(R"("NodeType":"TVOMDB_Database")"), std::string::npos) << info;
  EXPECT_NE(info.find(R"("Name":"Pegel")"), std::string::npos) << info;
  EXPECT_NE(info.find("Password=***"), std::string::npos) << info;
  // Searching for the bare value catches a leak under whatever key it might appear, which the
  // check for the mask alone would not.
  EXPECT_EQ(info.find("Geheim-4711"), std::string::npos) << info;
  database->VarnikClose();
}

// The system's K10 holds K11; the database's holds K11 and K13, which the system lacks.
TEST_F(SystemHelperNodeTest, UpdatingADataTypeExtendsTheComplexOfTheNodesDatabase) {
  CreateSystemMeasurementDescription();
  // Fills either description with the same K10 complex, the same group GUID and the same field
  // G01/DICKE. The two differ in K13 alone, so a different answer later on can be put down to that
  // one type.
  const auto build = [](TGClass_MeasurementDescription& description, bool withForeign) {
    TGClass_MeasurementDataType* root = description.GetDataTypes()->AddDataType("K10");
    root->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Schichtenverzeichnis");
    TGClass_MeasurementDataTypeGroup* group = root->MeasurementDataTypeGroups()->AddGroup("Schichten");
    group->SetGUID("{8A1C6A38-0F43-4B49-9E0B-6C1D8E2B7A11}");
    for (const char* descriptor : {"K11", "K13"}) {
      // The string_view makes this a comparison of text; comparing the two char pointers would
      // compare addresses.
      if (std::string_view(descriptor) == "K13" && !withForeign) continue;
      TGClass_MeasurementDataType* sub = group->MeasurementDataTypes()->AddDataType(descriptor);
      sub->DisplayName_LocalizeStrings()->SetString(gstr_automatic, descriptor);
      TGClass_FieldDef* def = sub->ImportFromXLSGetFieldDefAndGroup("G01", "DICKE");
      def->SetField_Name("DICKE");
      def->SetFieldTypeType(varnft_Double);
      def->SetField_Grp("G01");
    }
  };
  build(*SystemMeasurementDescription(), false);
  auto foreign = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  build(*foreign, true);

  auto node = TG_Varnik::CreateRoot<TVOMDB_Database>();
  FHelper.VOMClass = node.get();
  auto database = NewDatabase(NewSQLiteDatabase(), "Pegel");
  node->FDatabase = database.get();
  ASSERT_TRUE(database->VarnikOpen(true, "", true));
  database->STRUCTURE_PrepareDatabase();
  MEASUREMENTS_LoadSystemData(*database);
  // The same two lines serve both calls below, so the answers differ through what the database
  // holds and not through the request.
  TStringList params;
  params.Add("RequestData=DatabaseActionUpdateDatatype");
  params.Add("DatatypeDesc=K10");
  // The system's own complex: brought up to date at once.
  ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(*database, *SystemMeasurementDescription()->GetDataTypes()->DataType(0), 0,
                                            nullptr, nullptr));
  EXPECT_EQ(FHelper.PLUGIN_ProduceSystemDataResult(params), SystemDataActionResultJSON(true, "Completed"));

  // The database's K10 came from the system description. It is deleted first so that the foreign
  // K10, which has the same descriptor, can be added in its place.
  MEASUREMENTS_DeleteDataType(*database, *DatabaseMeasurementDescription(*database)->DATATYPE_ROOT_FindDataType("K10"));
  ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(*database, *foreign->GetDataTypes()->DataType(0), 0, nullptr, nullptr));
  // K11 is known to both sides and is not mentioned; K13 gives one message line that ends in
  // "\r\n". The result is a failure although K10 itself is a system type.
  EXPECT_EQ(FHelper.PLUGIN_ProduceSystemDataResult(params),
            SystemDataActionResultJSON(false, FormatText(GetResourceText(10574), {"K13"}) + "\r\n"));
  database->VarnikClose();
  FreeSystemMeasurementDescription();
}

}  // namespace
}  // namespace varnik
