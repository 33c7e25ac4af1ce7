// The list of configured databases: filling from the connection files (sorting, names that
// differ in case, hidden names), opening on demand, unique names, projects across databases,
// the choice of a replacement database, and the demonstration database.
#include "database/model/Databases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "core/ui/UIBridge.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DemoDatabase.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectTypeUpdates.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Fixture with a list of its own, made apart from the one the application holds. Tests that need
// the application's list create the application themselves and free it again before they end.
class DatabasesTest : public TModelDatabaseTest {
 protected:
  DatabasesTest() : TModelDatabaseTest("databases") {
    // The folders have to exist first: StartConfig writes "VARNIK.INI" into "Daten" before it
    // starts the configuration there.
    fs::create_directories(Folder() / "Daten" / "CONFIG");
    FList = TG_Varnik::CreateRoot<TGClass_Databases>();
  }
  ~DatabasesTest() override {
    // The list goes first, while the configuration it was filled from is still running. The UI
    // handler is emptied because a test may have set a lambda that holds references to its own
    // local variables.
    FList.reset();
    VarnikUIBridge().UIOnChooseGraphicLinkDatabase = {};
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramDataFolder);
  }

  // The configuration on the data folder, with the lines of "VARNIK.INI".
  void StartConfig(std::string_view AIniText = {}) {
    // Written before the start, so that the configuration finds these lines when it starts;
    // without an argument the file is empty.
    PutFileText(Folder() / "Daten" / "VARNIK.INI", AIniText);
    StartVarnikConfig((Folder() / "Daten").string());
  }

  // A connection file of the configuration for an SQLite file of the test folder.
  void WriteConnectionFile(std::string_view AName, std::string_view AGroup = {}) const {
    // An empty file is a valid new database to SQLite, so the entry can be opened without any
    // tables having been made.
    const std::string file = PathOf(std::string(AName) + ".db");
    PutFileText(file, "");
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, "DriverID=SQLite;Database=" + file);
    settings->SetVOMGroup(AGroup);
    // The file is named after the database, and that is where the list later takes the name from,
    // with its spelling: "gamma" stays "gamma".
    settings->SaveToConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(AName));
  }

  // Names in list order, so a comparison with an expected vector checks the sorting as well as the
  // content.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < FList->DatabaseCount(); ++i) names.push_back(FList->Database(i)->DatabaseName());
    return names;
  }

  // A project entry put straight into a database's projects cache.
  static TGClass_DatabaseProject* CacheProject(TGClass_Database& ADatabase, std::string_view AID,
                                              std::string_view AName, std::string_view AAlias = {}) {
    // The entry belongs to the cache and the tests only borrow the pointer. It must not be used
    // after the cache has been emptied, the project removed or the list refreshed.
    auto* project = dynamic_cast<TGClass_DatabaseProject*>(ADatabase.DatabaseProjectsCache()->AddClassToCollection(
        TGClass_DatabaseProject::StaticVarnikClass()));
    project->ProjectParams()->SetPrjID(AID);
    project->ProjectParams()->SetPrjName(AName);
    project->ProjectParams()->SetPrjAlias(AAlias);
    return project;
  }

  static std::unique_ptr<TGClass_ProjectParams> Params(std::string_view AID, std::string_view ADatabase,
                                                       std::string_view AName = "Grube Süd") {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    params->SetPrjID(AID);
    params->SetPrjDatabaseName(ADatabase);
    params->SetPrjName(AName);
    return params;
  }

  TLocaleGuard FLocale;
  // Read by the member initialiser, so before a test can start a configuration; the destructor
  // puts this value back.
  std::string FOldProgramDataFolder = ProgramDataFolder();
  std::unique_ptr<TGClass_Databases> FList;
};

// ---- Filling ----

TEST_F(DatabasesTest, EmptyConfigurationRaises2465AndTheNextCallFillsAgain) {
  StartConfig();
  try {
    // The handler for EVarnikError stands before the one for std::runtime_error, so that an
    // EVarnikError is told apart whatever its base class is. This request reports an unknown name
    // with a plain error, unlike DataBaseNeed, which raises an EVarnikError with number 2354.
    FList->WebServiceDataBaseNeeded("Bohrungen Süd", "", "", false);
    FAIL() << "no error";
  } catch (const EVarnikError&) {
    FAIL() << "a general error is expected, not an EVarnikError";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The database Bohrungen Süd could not be found.");
  }
  // The failed request must leave no entry behind for the name it did not find.
  EXPECT_EQ(FList->DatabaseCount(), 0);

  WriteConnectionFile("Bohrungen Süd");
  // No refresh is called in between: with the list still empty, the request itself reads the
  // connection files again. The name is found regardless of case, and the database keeps the
  // spelling of its file.
  TGClass_Database* database = FList->WebServiceDataBaseNeeded("bohrungen süd", "", "", false);
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(database->DatabaseName(), "Bohrungen Süd");
  EXPECT_TRUE(database->VDODatabase->IsOpen());
}

TEST_F(DatabasesTest, NamesAreSortedIgnoringCaseWithTheirGroups) {
  StartConfig();
  WriteConnectionFile("gamma");
  WriteConnectionFile("beta", "Feldarbeit");
  WriteConnectionFile("Alpha");
  WriteConnectionFile("delta Ärger");
  TStringList names;
  std::vector<TGClass_Database*> objects;
  // This is the first call on the list, so it also does the filling from the four files. The
  // objects come back parallel to the names: the same index means the same database.
  FList->GetDBNames(TVDO_DataBaseTypes{FDC_DataBase}, true, names, &objects);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta", "delta Ärger", "gamma"}));
  ASSERT_EQ(names.Count(), 4);
  ASSERT_EQ(objects.size(), 4u);
  for (std::int32_t i = 0; i < names.Count(); ++i) {
    EXPECT_EQ(names[i], Names()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(objects[static_cast<std::size_t>(i)], FList->Database(i));
  }
  // The group has made the way through the connection file. UserRegistry is false for entries that
  // come from such files; compare the entry added with true as last argument in the test of the
  // hidden names.
  const TGClass_DatabaseSettings& beta = FList->FindDataBase("BETA")->VDODatabase->DatabaseSettings();
  EXPECT_EQ(beta.VOMGroup(), "Feldarbeit");
  EXPECT_FALSE(beta.UserRegistry);
  // "Ä" and "ä" must match too, so a comparison that folds only the ASCII letters would fail here.
  // Index 2 is the third place, after "Alpha" and "beta".
  EXPECT_EQ(FList->FindDataBase("DELTA ärger"), FList->Database(2));

  // A type outside the set lists nothing; a second filling adds nothing.
  FList->GetDBNames(TVDO_DataBaseTypes{ADO_DataBase}, false, names);
  EXPECT_EQ(names.Count(), 0);
  FList->InitConfigDataBases();
  EXPECT_EQ(FList->DatabaseCount(), 4);
}

TEST_F(DatabasesTest, NamesDifferingOnlyInCaseGetTheSuffix) {
  StartConfig();
  // The entries are added directly, without connection files. "Name" is free and stays; "name"
  // equals it when case is ignored, so it becomes "name [1]", keeping its own spelling before the
  // suffix.
  FList->AddDatabase(FDC_DataBase, "Name", "", false);
  FList->AddDatabase(FDC_DataBase, "name", "", false);
  ASSERT_EQ(FList->DatabaseCount(), 2);
  TGClass_Database* first = FList->FindDataBase("Name");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->DatabaseName(), "Name");
  EXPECT_FALSE(first->DuplicateName);
  // A lookup ignoring case stays unambiguous, because the second entry no longer carries the bare
  // name.
  EXPECT_EQ(FList->FindDataBase("NAME"), first);
  TGClass_Database* second = FList->FindDataBase("name [1]");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->DuplicateName);
  // The suffixed name has to reach the underlying database object as well, not just the list
  // entry.
  EXPECT_EQ(second->VDODatabase->VDODatabaseName(), "name [1]");
}

TEST_F(DatabasesTest, HiddenNamesStayListedButInvisible) {
  // The hidden names are part of the INI text and so must be there before the configuration
  // starts.
  StartConfig("[DBHiddenList]\n1=Archiv\n");
  WriteConnectionFile("Archiv");
  WriteConnectionFile("Main");
  TStringList names;
  FList->GetDBNames(TVDO_DataBaseTypes{FDC_DataBase}, true, names);
  // Hiding affects only GetVOMVisible: the hidden database is still counted and still found by its
  // name.
  EXPECT_EQ(names.Count(), 2);
  EXPECT_FALSE(FList->FindDataBase("Archiv")->GetVOMVisible());
  EXPECT_TRUE(FList->FindDataBase("Main")->GetVOMVisible());

  // With user restrictions only an allowed current user sees it; the server has none.
  auto* restrictions = dynamic_cast<TGClass_UserRestrictions*>(
      FList->FindDataBase("Main")->VDODatabase->DatabaseSettings().UserRestrictions());
  ASSERT_NE(restrictions, nullptr);
  restrictions->SetRestrictionsEnabled(true);
  EXPECT_FALSE(FList->FindDataBase("Main")->GetVOMVisible());

  // The new entry is fetched by the returned index, because "Archiv" is already listed and a
  // lookup by that name would lead to the hidden one. The last argument marks the entry as the
  // user's own, which shows up as UserRegistry.
  const std::int32_t index = FList->AddDatabase(FDC_DataBase, "Archiv", "Eigene", true);
  TGClass_Database* own = FList->Database(index);
  EXPECT_TRUE(own->GetVOMVisible());
  EXPECT_TRUE(own->VDODatabase->DatabaseSettings().UserRegistry);
  EXPECT_EQ(own->VDODatabase->DatabaseSettings().VOMGroup(), "Eigene");
}

// ---- Opening ----

TEST_F(DatabasesTest, SecondRequestGetsTheOpenDatabaseAsItIs) {
  StartConfig();
  WriteConnectionFile("Main");
  TGClass_Database* first = FList->WebServiceDataBaseNeeded("Main", "anna", "geheim", false);
  // Case, user, password and flag all differ from the first request, yet the same object comes
  // back and no second entry appears: for a database that is already open, the name alone decides.
  TGClass_Database* second = FList->WebServiceDataBaseNeeded("MAIN", "bernd", "anders", true);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(second->VDODatabase->IsOpen());
  EXPECT_EQ(FList->DataBaseNeed("main"), first);
  EXPECT_EQ(FList->DatabaseCount(), 1);
}

// The database holds BOHR at 1.0.0; the system's BOHR is at 2.0.0, under each case's rule.
TEST_F(DatabasesTest, OutdatedObjectTypesKeepTheDatabaseFromTheRequestWith8797) {
  StartConfig();
  WriteConnectionFile("Main");
  {
    // Prepares the stored state once for both cases: system tables first, then BOHR at 1.0.0.
    TGClass_Database* database = FList->WebServiceDataBaseNeeded("Main", "", "", false);
    database->STRUCTURE_CheckSystemTables(true);
    StoreDefinedObjectType(*database->VDODatabase, "BOHR", "1.0.0");
    // Needed because an open database is handed out as it is; only after closing does the next
    // request open it again and compare the object types.
    database->VarnikClose();
  }
  struct TCase {
    const char* Name;
    std::string ValidVersion;  // set: a rule for databases below it; empty: an update alone
    std::int32_t Updates;      // listed by the closed database
  };
  const std::vector<TCase> cases = {
      {"error rule on opening", "2.0.0", 0},
      {"mandatory update", "", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Made anew in each round, so the cases do not see each other's BOHR. After the loop the newer
    // definition is gone, which is why the last request of the test succeeds.
    TSystemDefinitionsScope system;
    // In the first case the rule holds for databases below 2.0.0, and the stored 1.0.0 is below
    // it, so the error text "Tiefen neu" is reported. In the second case the version is empty: no
    // rule applies, but the step from 1.0.0 to 2.0.0 remains as one mandatory update.
    AddObjectTypeVersion(AddDefinedObjectType(*system, "BOHR", "Bohrung"), "2.0.0", et_Error, c.ValidVersion,
                         "Tiefen neu");
    const EVarnikError error = RaisedError([&] { FList->WebServiceDataBaseNeeded("Main", "", "", false); });
    const std::string text = error.what();
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with text 8797. What follows it differs between the cases.
    EXPECT_EQ(text.rfind(GetResourceTextFmt(8797, {"Main"}), 0), 0U) << text;
    // Compares two truth values: the rule's text must appear exactly when the case has a rule.
    EXPECT_EQ(text.find("Tiefen neu") != std::string::npos, !c.ValidVersion.empty()) << text;
    // The refused database stays in the list but closed, so its updates can still be read from it.
    TGClass_Database* database = FList->FindDataBase("Main");
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->VDODatabase->IsOpen());
    EXPECT_EQ(database->ObjectTypeUpdates->Count(), c.Updates);
  }
  // Without the newer form in the system definitions it opens again.
  EXPECT_TRUE(FList->WebServiceDataBaseNeeded("Main", "", "", false)->VDODatabase->IsOpen());
}

TEST_F(DatabasesTest, UnknownDatabaseRaises2354ForTheModel) {
  StartConfig();
  WriteConnectionFile("Main");
  // The list is filled beforehand, so the errors below come from the unknown name and not from an
  // empty list.
  FList->InitConfigDataBases();
  auto params = Params("P1", "Fehlt");
  // All three ways into the list must fail alike: by name, by a project's database, and by the
  // project itself, whose ID "P1" is not open anywhere else either.
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { FList->DataBaseNeed("Fehlt"); },
           [&] { FList->ProjectDatabaseNeeded(*params, {}); },
           [&] { FList->ProjectNeeded(*params, {}); },
       }) {
    try {
      call();
      // ADD_FAILURE instead of FAIL, which would return from the test and skip the remaining
      // calls.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 2354);
      EXPECT_EQ(e.Message(), "The database 'Fehlt' could not be found.");
    }
  }
  EXPECT_EQ(FList->DatabaseCount(), 1);
}

TEST_F(DatabasesTest, DeleteAndRefreshFollowTheConnectionFiles) {
  StartConfig();
  WriteConnectionFile("Main");
  WriteConnectionFile("Zweit");
  FList->WebServiceDataBaseNeeded("Main", "", "", false);
  // Takes the entry off the list but leaves its connection file, which is why "Zweit" is back
  // after the refresh below.
  FList->DeleteDataBase("zweit");
  EXPECT_EQ(Names(), std::vector<std::string>{"Main"});
  fs::remove(TGClass_DatabaseSettings::ConnectionFileName("Main"));
  WriteConnectionFile("Dritt");
  // The refresh follows the files, not the state of the entries: "Main" disappears although it was
  // opened, because its file is gone. "Dritt" is new and "Zweit" returns, in sorted order.
  FList->RefreshConfigDataBases();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Dritt", "Zweit"}));
}

TEST_F(DatabasesTest, UniqueNamesCountUpTo255) {
  StartConfig();
  struct Case {
    std::int32_t Taken;  // DB, then DB [1] ... DB [Taken - 1]
    std::string Expected;
  };
  // With nothing taken the name itself is free. With "DB" and "DB [1]" taken the next number is 2.
  // With 256 taken, "DB" to "DB [255]" are all in use and the result is still "DB [255]": counting
  // stops there, so from that point on the returned name is one already in the list.
  const std::vector<Case> cases{{0, "DB"}, {1, "DB [1]"}, {2, "DB [2]"}, {256, "DB [255]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Taken);
    // Each case starts from an empty list, as names left from the case before would shift the
    // numbers.
    FList->FreeAll();
    for (std::int32_t i = 0; i < c.Taken; ++i)
      FList->AddDatabase(Unkown_DataBase, i == 0 ? std::string("DB") : "DB [" + std::to_string(i) + "]", "", false);
    EXPECT_EQ(FList->GetUniqueDatabaseName("DB"), c.Expected);
  }
}

// ---- Projects ----

TEST_F(DatabasesTest, ProjectCreateStringNamesDatabaseProjectAndAlias) {
  StartConfig();
  TGClass_Database* main = FList->Database(FList->AddDatabase(FDC_DataBase, "Main", "", false));
  struct Case {
    std::string_view Name, Alias, Expected;
    bool HasName;
  };
  // The parts are separated by commas: database, ID, name and, if there is one, alias. An empty
  // name keeps its comma, giving "1,Main,P1,", whereas an empty alias adds none.
  const std::vector<Case> cases{
      {"Pit", "", "1,Main,P1,Pit", true},
      {"Pit", "A", "1,Main,P1,Pit,A", true},
      {"", "", "1,Main,P1,", false},
      {"Grube Süd", "Ä-1", "1,Main,P1,Grube Süd,Ä-1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Expected));
    // Every case puts "P1" into the cache again, so the previous entry has to go first.
    main->DatabaseProjectsCache()->FreeAll();
    TGClass_DatabaseProject* project = CacheProject(*main, "P1", c.Name, c.Alias);
    // Preset to the opposite of the expected value, so the check fails if the method leaves the
    // parameter untouched.
    bool hasName = !c.HasName;
    EXPECT_EQ(project->PROJECT_CreateString(hasName), c.Expected);
    EXPECT_EQ(hasName, c.HasName);
  }

  // Without a database the entry names its parameters' database and has no free ID.
  auto loose = TG_Varnik::CreateRoot<TGClass_DatabaseProject>();
  loose->ProjectParams()->SetPrjID("P2");
  loose->ProjectParams()->SetPrjDatabaseName("Anderswo");
  bool hasName = true;
  EXPECT_EQ(loose->PROJECT_CreateString(hasName), "1,Anderswo,P2,");
  EXPECT_FALSE(hasName);
  EXPECT_EQ(loose->OBJECT_GetFirstFreeID(), -1);
}

TEST_F(DatabasesTest, ProjectsAreFoundByDatabaseAndAcrossDatabases) {
  StartConfig();
  TGClass_Database* main = FList->Database(FList->AddDatabase(FDC_DataBase, "Main", "", false));
  TGClass_Database* other = FList->Database(FList->AddDatabase(FDC_DataBase, "Other", "", false));
  TGClass_DatabaseProject* p1 = CacheProject(*main, "00AB12", "Pit");
  TGClass_DatabaseProject* p2 = CacheProject(*other, "00CD34", "Brunnen");
  // Both the database name and the project ID are matched regardless of case.
  EXPECT_EQ(FList->FindProject("main", "00ab12"), p1);
  // FindProject looks only into the database it is given: "00CD34" exists, but in "Other". A
  // missing project and an unknown database both give a null pointer here, not an error.
  EXPECT_EQ(FList->FindProject("Main", "00CD34"), nullptr);
  EXPECT_EQ(FList->FindProject("Fehlt", "00AB12"), nullptr);
  // Needs no database name and searches through the databases of the list.
  EXPECT_EQ(FList->FindProjectDBIndepend("00CD34"), p2);
  EXPECT_EQ(p2->DatabaseName(), "Other");

  // The entry is identified by the database name and ID in the parameters; p1 must not be used
  // from here on.
  FList->RemoveProject(*Params("00AB12", "Main"));
  EXPECT_EQ(FList->FindProject("Main", "00AB12"), nullptr);
  FList->RemoveAllProjects();
  EXPECT_EQ(FList->FindProjectDBIndepend("00CD34"), nullptr);
}

TEST_F(DatabasesTest, ProjectOpenInAnotherDatabase) {
  StartConfig();
  WriteConnectionFile("New");
  FList->InitConfigDataBases();
  // Putting the entry into the cache is what makes the project count as open in "New".
  TGClass_DatabaseProject* inNew = CacheProject(*FList->FindDataBase("New"), "P1", "Pit");
  auto params = Params("P1", "Old", "Pit");

  // Old is not configured: the project open in New is the one.
  EXPECT_EQ(FList->ProjectNeeded(*params, {}), inNew);

  // Old is configured and open: the same ID there is refused.
  WriteConnectionFile("Old");
  FList->RefreshConfigDataBases();
  // Cached again because the refresh does not carry the earlier entry over into this part of the
  // test; inNew is not used any more either.
  CacheProject(*FList->FindDataBase("New"), "P1", "Pit");
  FList->WebServiceDataBaseNeeded("Old", "", "", false);
  try {
    FList->ProjectNeeded(*params, {});
    FAIL() << "no error";
  } catch (const EVarnikError& e) {
    const std::string text = ErrorListText(e, false);
    // Looked for piece by piece, so the order and the text in between do not matter. The pieces
    // cover the cause, the two databases involved, the hint about renaming and the closing message
    // about the project.
    for (const std::string_view expected : {
             "A project with the ID: P1 is already open in the database: New.",
             "\r\nAn attempt was made to open an object with the project ID 'P1' in der database 'Old'.\r\n",
             "\r\nA possible cause of error could be the renaming",
             "from 'New' back to 'Old' or relink",
             "The project P1 - Pit could not be opened.",
         })
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(DatabasesTest, ChangeProjectParamsTakesTheDatabasesParameters) {
  StartConfig();
  TGClass_Database* main = FList->Database(FList->AddDatabase(FDC_DataBase, "Main", "", false));
  auto known = Params("00AB12", "Main", "Grube Nord");
  known->SetPrjAlias("GN");
  // This is the database's list of project parameters, not the cache of open projects that
  // CacheProject fills.
  main->ProjectList()->CheckAddProjectParams(known.get());

  // Starts with a foreign ID, database and name, so the values checked below can only have come
  // from the call.
  auto target = Params("X", "Y", "alt");
  FList->ChangeProjectParams("Main", "00ab12", *target);
  EXPECT_EQ(target->PrjName(), "Grube Nord");
  EXPECT_EQ(target->PrjAlias(), "GN");

  auto unknown = Params("X", "Y", "alt");
  // Even for an unknown database, the given name and ID are written into the parameters. The
  // project name stays as it was, since there is no entry to take it from.
  FList->ChangeProjectParams("Fehlt", "ZZ", *unknown);
  EXPECT_EQ(unknown->PrjDatabaseName(), "Fehlt");
  EXPECT_EQ(unknown->PrjID(), "ZZ");
  EXPECT_EQ(unknown->PrjName(), "alt");
}

// ---- Choosing a replacement database ----

TEST_F(DatabasesTest, UnknownNameWithoutHandlerIsDeclinedOnce) {
  StartConfig();
  FList->AddDatabase(FDC_DataBase, "Main", "", false);
  auto params = Params("P1", "Alt");
  // The result tells whether the name was replaced. Without a handler nobody can choose, so the
  // name stays and is noted as declined; the lookup of "ALT" shows that this note ignores case.
  EXPECT_FALSE(FList->CheckChooseDatabaseName(*params));
  EXPECT_EQ(params->PrjDatabaseName(), "Alt");
  EXPECT_FALSE(params->DatabaseNameChanged);
  EXPECT_GE(FList->CancelChooseRenameDatabases().IndexOf("ALT"), 0);

  // Declined names are not asked for again until the lists are reset.
  int asked = 0;
  // The handler counts its calls through a reference to a local variable, so it must not outlive
  // the test; the fixture's destructor empties it.
  VarnikUIBridge().UIOnChooseGraphicLinkDatabase = [&](std::string_view, std::string& newName) {
    ++asked;
    newName = "Main";
    return true;
  };
  // A handler is now there, but "Alt" was declined before it was set, so it is not called.
  EXPECT_FALSE(FList->CheckChooseDatabaseName(*params));
  EXPECT_EQ(asked, 0);

  FList->ResetChooseRenameDatabases();
  EXPECT_TRUE(FList->CheckChooseDatabaseName(*params));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(params->PrjDatabaseName(), "Main");
  EXPECT_TRUE(params->DatabaseNameChanged);

  // The choice is applied again without asking; a configured name is never replaced.
  auto again = Params("P2", "ALT");
  EXPECT_TRUE(FList->CheckChooseDatabaseName(*again));
  EXPECT_EQ(again->PrjDatabaseName(), "Main");
  // After the call before, the parameters name "Main", which is configured, so there is nothing
  // left to replace and the result is false.
  EXPECT_FALSE(FList->CheckChooseDatabaseName(*again));
  EXPECT_EQ(asked, 1);
}

// ---- The application's list and the demonstration database ----

TEST_F(DatabasesTest, ApplicationHoldsTheList) {
  // The fixture's own list does not count as the configured one; that exists only as long as the
  // application does.
  EXPECT_EQ(ConfiguredDatabases(), nullptr);
  CreateVarnikApplication();
  EXPECT_NE(ConfiguredDatabases(), nullptr);
  EXPECT_EQ(ConfiguredDatabases(), VarnikApplication()->Databases());
  FreeVarnikApplication();
  EXPECT_EQ(ConfiguredDatabases(), nullptr);
}

TEST_F(DatabasesTest, DemonstrationDatabaseIsMadeOnce) {
  StartConfig();
  CreateVarnikApplication();
  ASSERT_TRUE(CreateDemoDatabase());
  const fs::path connectionFile = TGClass_DatabaseSettings::ConnectionFileName(kDemoDatabaseName);
  // 0600 means that the owner may read and write the connection file and nobody else has access.
  EXPECT_EQ(FileMode(connectionFile, 0777), 0600u);
  const fs::path dataFile = Folder() / "Daten" / "VarnikDemo.sqlite";
  EXPECT_TRUE(fs::exists(dataFile));
  const auto written = fs::last_write_time(dataFile);
  // False means that the database was already there. The unchanged time of writing shows that the
  // file was not made anew with the same content.
  EXPECT_FALSE(CreateDemoDatabase());
  EXPECT_EQ(fs::last_write_time(dataFile), written);

  TGClass_Databases* list = ConfiguredDatabases();
  TGClass_Database* demo = list->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
  ASSERT_NE(demo, nullptr);
  EXPECT_FALSE(demo->INFO_IsEmptyDatabase());
  ASSERT_NE(demo->ProjectList(), nullptr);
  EXPECT_EQ(demo->ProjectList()->Count(), 2);
  FreeVarnikApplication();
}

// The filler a higher layer lends: it works on the open database with the first project, and
// its failure leaves neither file behind, so the next start tries again.
TEST_F(DatabasesTest, DemonstrationDatabaseFillerSeesTheFirstProjectAndItsFailureRemovesBoth) {
  StartConfig();
  CreateVarnikApplication();
  // Static, so that the lambda below can use both variables without capturing anything.
  static std::string filledProject;
  static bool failFilling = true;
  SetDemoDatabaseFiller([](TGClass_Database& database, std::string_view projectID) {
    filledProject = database.ProjectList()->FindProjectParams(projectID)->PrjName();
    if (failFilling) throw EVarnikError::CreateStr("filler failed");
  });
  const fs::path connectionFile = TGClass_DatabaseSettings::ConnectionFileName(kDemoDatabaseName);
  const fs::path dataFile = Folder() / "Daten" / "VarnikDemo.sqlite";
  // The filler's exception must reach the caller; the files are removed on the way out, not in
  // place of the error.
  EXPECT_THROW(CreateDemoDatabase(), EVarnikError);
  EXPECT_EQ(filledProject, "Demo project North");
  EXPECT_FALSE(fs::exists(connectionFile));
  EXPECT_FALSE(fs::exists(dataFile));

  failFilling = false;
  // Emptied so that the check below proves a second run of the filler and does not pass on the
  // name left from the first.
  filledProject.clear();
  EXPECT_TRUE(CreateDemoDatabase());
  EXPECT_EQ(filledProject, "Demo project North");
  EXPECT_TRUE(fs::exists(dataFile));
  // The filler is registered outside the fixture, so without this it would also run for databases
  // made by later tests.
  SetDemoDatabaseFiller(nullptr);
  FreeVarnikApplication();
}

}  // namespace
}  // namespace varnik
