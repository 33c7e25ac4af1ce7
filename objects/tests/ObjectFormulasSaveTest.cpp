// The object service that calculates a stored object's formulas and saves the results, on every
// test engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/Formulas.h"
#include "core/app/MethodList.h"
#include "core/model/ProjectDefinitions.h"
#include "database/model/DatabaseProjects.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "query/DatabaseQueryModel.h"
#include "query/QueryModel.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Offered before the database-model fixture registers the class lists.
using TFormulaSaveClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideObjectClasses>;

// The order of the base classes matters: C++ constructs them as listed, so the class providers are
// in place before the TModelDatabaseTest constructor runs.
class ObjectFormulasSaveTest : private TFormulaSaveClassesProvided, public TModelDatabaseTest {
 protected:
  ObjectFormulasSaveTest() : TModelDatabaseTest("objformulas") {
    // A function-local static is initialised once per process, so the catalogue services are
    // registered a single time although the fixture is constructed anew for each test.
    static const bool registered = [] {
      RegisterCatalogueServices();
      return true;
    }();
    (void)registered;
    RegisterDatabaseQueryModel();
  }
  // The system set is global. Clearing it keeps the BOHR definitions from reaching the next test.
  ~ObjectFormulasSaveTest() override { ReplaceSystemObjectTypeDefinitions(nullptr); }

  // BOHR: general data with a product formula, and layers; both with record GUIDs.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Source() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    objectType->SetOptions(3);
    for (const char* table : {"BOHRHEAD", "BOHRSCH"}) objectType->AddCoreTableDescriptor(table);
    // Adds one table with LOCID and RECID as fields 1 and 2, then numbers the named fields from 3
    // on. For BOHRHEAD this gives LONGNAME 3, A 4, B 5, PRODUCT 6 and VARNIKGUID 7. The text width
    // of 38 is just enough for the GUID length the test expects.
    auto add = [&](const char* descriptor, std::uint16_t kind, std::initializer_list<const char*> texts) {
      TGClass_TableStructure* structure = definitions->AddCoreTableStructure(descriptor);
      structure->GetDescription()->SetTab_Type(kind);
      TGClass_FieldDefs* fields = structure->GetFieldDefs();
      fields->AddField("LOCID", "N", 4, 0, 1, 0, "");
      fields->AddField("RECID", "N", 4, 0, 2, 0, "");
      std::uint16_t number = 3;
      // A layer depth is a number; every other field a text.
      for (const std::string name : texts)
        fields->AddField(name, name == "DEPTH" ? "N" : "C", name == "DEPTH" ? 20 : 38, name == "DEPTH" ? 4 : 0, number++,
                         0, "");
      return structure;
    };
    TGClass_TableStructure* head = add("BOHRHEAD", 1, {"LONGNAME", "A", "B", "PRODUCT", "VARNIKGUID"});
    add("BOHRSCH", 2, {"DEPTH", "SOIL", "VARNIKGUID"});
    // The formula reads A and B, which are text fields here, and writes to PRODUCT. It belongs to
    // BOHRHEAD alone; BOHRSCH takes part through its GUID field.
    TGClass_CalcFormula* formula = static_cast<TGClass_CalcFormulas*>(head->GetCalcFormulas())->AddFormula("product");
    formula->SetFormula("$A$*$B$");
    formula->SetDestination("PRODUCT");
    formula->SetActive(true);
    formula->SetOverwrite(true);
    return definitions;
  }

  static void Open(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
    // A fatal failure in the nested helper ends this function at once, so no project is created in
    // a database that did not open.
    ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(database, "BOHR", source));
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    // This call fills the parameters that PROJECT_Create takes next, so the two cannot change
    // places.
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Projekt", "Jörg", "", {}, error)) << error;
    database.PROJECT_Create(*params);
  }
};

TEST_F(ObjectFormulasSaveTest, CalculatedResultsAndGuidsAreSaved) {
  // Two separate sets are built. This one is handed over to the system, while the local one stays
  // with the test and is used to open the database of each engine.
  ReplaceSystemObjectTypeDefinitions(Source());
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    // The registry row ties LOCID 1 to the type BOHR; the two inserts below add its general data
    // and one layer under the same project and number.
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) VALUES ('P00001', 1, 'BOHR', "
        "'P000010001000', 0)");
    // PRODUCT and VARNIKGUID are left out of the insert, so what is read from them later must have
    // been written by the calculation.
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, RECID, LONGNAME, A, B) VALUES ('P00001', 1, 1, 'B', '2', '3')");
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_BOHRSCH (PRJ_ID, LOCID, RECID, DEPTH, SOIL) VALUES ('P00001', 1, 1, '2', 'G')");

    // Works on the stored rows by project and object number. The checks below query the tables
    // again, so they see saved values and not those in memory.
    TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_CalculateFormulas(database, "P00001", 1);

    // A = 2 and B = 3 give 6, saved as plain text without decimals.
    EXPECT_EQ(Values(connection, "SELECT PRODUCT FROM VARNIK_LOC_BOHRHEAD"), std::vector<std::string>{"6"});
    for (const char* table : {"VARNIK_LOC_BOHRHEAD", "VARNIK_LOC_BOHRSCH"}) {
      const std::vector<std::string> guids = Values(connection, std::string("SELECT VARNIKGUID FROM ") + table);
      // Ends the check if the row count is wrong, because guids[0] below needs an element.
      ASSERT_EQ(guids.size(), 1U) << table;
      EXPECT_EQ(guids[0].size(), 38U) << table;
    }
    // The action token was given back.
    EXPECT_FALSE(LongActionRunning());
  });
}

}  // namespace
}  // namespace varnik
