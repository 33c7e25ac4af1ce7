// Unique-location-ID databases: the detection from the project manager and the location
// registry, and the virtual projects read from the object types' main tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "sql/DatabaseSettings.h"
#include "sql/VirtualProjectSettings.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/RegisteredFake.h"

namespace varnik {
namespace {

// Works on SQLite databases holding just the few tables a test creates by plain SQL, calls one
// method of TGClass_Database and reads the outcome from the connection's mode flag or from the
// container that was filled. For virtual projects, a setting names an object type and a column,
// and the definitions lead from the type to its main table. Object types, settings and the fake
// dictionary service or query model must therefore be in place before the call that uses them.
class UniqueLocationIDsTest : public TModelDatabaseTest {
 protected:
  UniqueLocationIDsTest() : TModelDatabaseTest("unique") {}

  static void Execute(TGClass_Database& database, const std::string& statement) {
    database.VDODatabase->ExecuteSQL(statement);
  }

  // The connection's settings hand out the management under a more general type; the cast reaches
  // the class that has the settings list and the on/off switch.
  static TGClass_VirtualProjectManagement& Management(TGClass_Database& database) {
    return *dynamic_cast<TGClass_VirtualProjectManagement*>(
        database.VDODatabase->DatabaseSettings().VirtualProjectManagement());
  }

  // Both names are stored without being checked here, which lets tests add settings for types and
  // columns that do not exist.
  static void AddSetting(TGClass_Database& database, const std::string& objectType, const std::string& field) {
    TGClass_VirtualProjectSetting* setting = Management(database).GetVirtualProjectSettings()->AddSetting();
    setting->SetOTDescriptor(objectType);
    setting->SetProjectField(field);
  }

  // BOHRUNG ("Bohrungen") keeps its main table in BOHR, PEGEL in PEGEL with a dictionary column;
  // the other kind-1 table of BOHRUNG is not its main table.
  static void AddMainTableTypes(TGClass_Database& database) {
    // BOHRALT comes first on purpose: choosing the first kind-1 table instead of the one marked
    // kTestMainTab would find ALTPROJEKT and no PROJEKT.
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "BOHRUNG", "Bohrungen",
                         {{"BOHRALT", 1, {"LOCID", "ALTPROJEKT"}}, {"BOHR", 1, {"LOCID", "PROJEKT"}, kTestMainTab}});
    // AddDefinedTable splits the entry at the colon into the field GEBIET and its dictionary
    // GEBIETDIC.
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "PEGEL", "Pegel",
                         {{"PEGEL", 1, {"LOCID", "GEBIET:GEBIETDIC"}, kTestMainTab}});
  }
};

TEST_F(UniqueLocationIDsTest, DetectionFromProjectManagerAndRegistry) {
  struct TCase {
    std::string Name;
    bool WithProjectManager;
    std::vector<std::string> ProjectManagerIDs;
    std::vector<std::string> RegistryIDs;
    bool Empty;
    bool Expected;
  };
  // Every project ID in the registry must be a 32-bit integer: 2147483647 still passes, 2147483648
  // is one too many, and a single 2A among good values is enough to refuse. Repeated IDs do no
  // harm, as the second "2" shows, but a registry without rows gives no ground for the mode.
  const std::vector<TCase> cases{
      {"integers", true, {}, {"1", "2", "17", "2"}, false, true},
      {"negative and large integers", true, {}, {"-5", "2147483647"}, false, true},
      {"a letter among them", true, {}, {"1", "2A", "17"}, false, false},
      {"beyond 32 bits", true, {}, {"1", "2147483648"}, false, false},
      {"empty registry", true, {}, {}, false, false},
      {"a project manager row", true, {"P00001"}, {"1", "2"}, false, false},
      {"no project manager table", false, {}, {"1", "2"}, false, true},
      {"empty database", false, {}, {"1"}, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case has a file of its own, so tables and rows of one case cannot reach the next.
    std::unique_ptr<TGClass_Database> database = SQLiteDatabase(c.Name + ".db");
    // A project manager table without rows counts like no table at all; the case with P00001 shows
    // that one row rules the mode out.
    if (c.WithProjectManager) Execute(*database, "CREATE TABLE LOCPRMGR (PRJ_ID VARCHAR(6))");
    for (const std::string& id : c.ProjectManagerIDs) Execute(*database, "INSERT INTO LOCPRMGR VALUES ('" + id + "')");
    Execute(*database, "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(12), LOCID INTEGER)");
    for (const std::string& id : c.RegistryIDs)
      Execute(*database, "INSERT INTO VARNIK_LOC_LOCREG VALUES ('" + id + "', 1)");
    // The flag outweighs the data: the last case has the valid ID "1" in its registry and still
    // expects false, because the caller says the database is empty.
    database->CheckUniqueLocationID(c.Empty);
    EXPECT_EQ(database->VDODatabase->UniqueLocationID(), c.Expected);
  }
}

TEST_F(UniqueLocationIDsTest, ModeAlreadyOnStaysOnWithoutReading) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  // Set by hand on a database that has no registry to justify it, so the mode found afterwards can
  // only be this one.
  database->VDODatabase->SetUniqueLocationID(true);
  // No tables at all: any read would fail quietly, the mode must simply stay.
  database->CheckUniqueLocationID(false);
  EXPECT_TRUE(database->VDODatabase->UniqueLocationID());
  // In the mode there is no project manager.
  EXPECT_EQ(database->PRJMAN_GetProjectTableName(), "");
  EXPECT_FALSE(database->GetHasOSTRAEProjectManager());
}

TEST_F(UniqueLocationIDsTest, VirtualProjectsFromMainTables) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  Execute(*database, "CREATE TABLE VARNIK_LOC_BOHR (LOCID INTEGER, PROJEKT VARCHAR(20))");
  Execute(*database, "CREATE TABLE VARNIK_LOC_PEGEL (LOCID INTEGER, GEBIET VARCHAR(20))");
  // Süd occurs twice here and must give one project.
  for (const char* row : {"(1, 'Süd')", "(2, 'Nord')", "(3, '')", "(4, 'Süd')"})
    Execute(*database, std::string("INSERT INTO VARNIK_LOC_BOHR VALUES ") + row);
  // Nord also occurs in the other main table, W only in this one; together they show which setting
  // supplies the text.
  for (const char* row : {"(1, 'Nord')", "(2, 'W')"})
    Execute(*database, std::string("INSERT INTO VARNIK_LOC_PEGEL VALUES ") + row);

  AddMainTableTypes(*database);
  // The fake records each dictionary it is asked to load and puts "Gebiet " before a code, so a
  // text from the dictionary can be told from a plain column value.
  struct TDictionaries : TNoDictionaryService {
    std::vector<std::string> Loaded;
    void LoadDictionary(TGClass_Database&, std::string_view dictionary) override { Loaded.emplace_back(dictionary); }
    std::string DictionaryCodeText(TGClass_Database&, std::string_view, std::string_view code) override {
      return "Gebiet " + std::string(code);
    }
  };
  TRegisteredFake<TDictionaries> dictionaries(RegisterDictionaryService);

  // The entry "alt" reveals what happens to the caller's map: it survives while virtual projects
  // are off and is gone once a real read replaces the content.
  std::map<std::string, std::string> names{{"alt", "bleibt"}};
  // Written in lower case although the column is PROJEKT; the setting must match all the same.
  AddSetting(*database, "BOHRUNG", "projekt");
  AddSetting(*database, "FEHLT", "PROJEKT");     // no main table
  AddSetting(*database, "BOHRUNG", "KEINFELD");  // no such column
  AddSetting(*database, "PEGEL", "GEBIET");
  database->UNIQUE_ReadProjectList(names);
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"alt", "bleibt"}})) << "virtual projects are off";

  Management(*database).SetUseVirtualProjects(true);
  // BOHRUNG comes first and gives Süd and Nord their own names as text. PEGEL then offers Nord
  // again, which is ignored, and W, which becomes "Gebiet W".
  database->UNIQUE_ReadProjectList(names);
  // "Nord" keeps the text of the first setting that yields it.
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"Nord", "Nord"}, {"Süd", "Süd"}, {"W", "Gebiet W"}}));
  // One load is enough, although PEGEL supplies two codes.
  EXPECT_EQ(dictionaries->Loaded, std::vector<std::string>{"GEBIETDIC"});
}

// One query per setting whose main table has the column; the query model builds it over the
// schema-qualified prefixed tables with the column as the main table spells it.
TEST_F(UniqueLocationIDsTest, VirtualProjectQueriesPerSetting) {
  // No tables are created and virtual projects are not switched on: the queries follow from
  // definitions and settings alone.
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  AddMainTableTypes(*database);
  struct TQueries : TNoQueryModel {
    std::vector<std::vector<std::string>> Calls;
    std::unique_ptr<TG_Varnik> VirtualProjectQuery(std::string_view mainTable, std::string_view registryTable,
                                                   std::string_view field, std::string_view value,
                                                   std::string_view name) override {
      // The arguments are views, so they are copied into strings to be compared after the call.
      Calls.push_back({std::string(mainTable), std::string(registryTable), std::string(field), std::string(value),
                       std::string(name)});
      return std::make_unique<TG_Varnik>();
    }
  };
  AddSetting(*database, "BOHRUNG", "projekt");
  AddSetting(*database, "FEHLT", "PROJEKT");     // no main table
  AddSetting(*database, "BOHRUNG", "KEINFELD");  // no such column
  std::vector<std::unique_ptr<TG_Varnik>> queries;
  // An entry put in beforehand makes the emptying visible.
  queries.push_back(std::make_unique<TG_Varnik>());
  // Without the query model the list is only emptied.
  database->UNIQUE_BuildQueriesForRegisteredMainTables("O'Brien", queries);
  EXPECT_TRUE(queries.empty());

  // Registered only now, so the same settings are tried first without a query model and then with
  // one.
  TRegisteredFake<TQueries> queryModel(RegisterQueryModel);
  database->UNIQUE_BuildQueriesForRegisteredMainTables("O'Brien", queries);
  EXPECT_EQ(queries.size(), 1u);
  // The column arrives as PROJEKT although the setting says projekt, the value keeps its
  // apostrophe unescaped, and the name is the type's display name, not its descriptor.
  EXPECT_EQ(queryModel->Calls, (std::vector<std::vector<std::string>>{
                                   {database->SQL_GetTableName("LOC_BOHR"), database->SQL_GetTableName("LOC_LOCREG"),
                                    "PROJEKT", "O'Brien", "Bohrungen"}}));
}

}  // namespace
}  // namespace varnik
