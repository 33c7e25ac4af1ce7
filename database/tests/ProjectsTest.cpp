// Projects of an open database: creating them (system tables first on an empty database),
// opening them once into the cache with their default queries, the errors of opening, the
// location list, the workflow parameters' error path and the project predicates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/QueryBase.h"
#include "core/model/ValueLists.h"
#include "core/util/RegistrySettings.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "sql/tests/support/EngineServers.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/ModelTestDatabase.h"

namespace varnik {
namespace {

// The tests create projects with PROJECT_Create, open them with PROJECT_Needed and compare what
// the database, its project cache, its object registry and its project list then hold. Creation
// writes the project's row and its list entry; opening loads the located objects into the
// registry, builds the default queries and keeps the project in the cache until it is closed.
// Object types and a measurement description have to be registered before the open, because the
// default queries are derived from them at that moment. The last two tests need no stored project:
// they work on a database object that has only its physical link.
class ProjectsTest : public TModelDatabaseTest {
 protected:
  ProjectsTest() : TModelDatabaseTest("projects") {}

  // An empty id is accepted: the caller reads the ID from PrjID() once the project is created. A
  // failed preparation is reported with its error text but does not end the test, so the returned
  // pointer is set either way. Author and alias carry umlauts to show that they survive the round
  // trip through each engine.
  static std::unique_ptr<TGClass_ProjectParams> NewParams(TGClass_Database& database, const std::string& id,
                                                          const std::string& name) {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    EXPECT_TRUE(database.PRJMAN_PrepareProjectParams(*params, id, name, "Jörg", "Älias", {}, error)) << error;
    return params;
  }

  // Investigation types SCHICHT, WASSER and an unnamed one.
  struct TInvestigationTypes : TNoMeasurementDescription {
    // SCHICHT is answered twice on purpose: the expected list holds a single query for it, so
    // duplicates must collapse.
    std::vector<std::string> ObjectTypeInvestigationTypes(TGClass_Database&, std::string_view) override {
      return {"SCHICHT", "WASSER", "SCHICHT", "UNBEK"};
    }
    // UNBEK has a name made of question marks only, and the expected queries hold no row for it. A
    // type outside the three gets no name at all.
    std::optional<std::string> InvestigationTypeDisplayName(TGClass_Database&, std::string_view type) override {
      if (type == "SCHICHT") return "Schichten";
      if (type == "WASSER") return "analysen Grundwasser";
      if (type == "UNBEK") return "????????";
      return std::nullopt;
    }
  };
  // The database's object types: BOHRPUNKTE gets a default query; a graphic attribute and a
  // document description get none. The fixture puts the neutral answers back at its end.
  static void AddTypesAndFakes(TGClass_Database& database) {
    // The otob_ constants are bit positions, so each is shifted into a mask before it is passed as
    // the options of the type.
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "GRAFIKATTR", "Grafik", {},
                         1U << TGClass_ObjectType::otob_IsGraphicAttribute);
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "BOHRPUNKTE", "Bohrpunkte Süd");
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "DOKUMENT", "Dokumente", {},
                         1U << TGClass_ObjectType::otob_IsDocumentDescription);
    RegisterMeasurementDescription(std::make_unique<TInvestigationTypes>());
  }

  // The defaulted comparison lets whole lists be compared at once, so a wrong order of the queries
  // fails as well as a wrong value.
  struct TQueryRow {
    std::string Desc;
    std::string Name;
    std::string EnhDesc;
    std::string ObjectDescriptor;
    bool operator==(const TQueryRow&) const = default;
  };
  static std::vector<TQueryRow> Queries(const TGClass_DatabaseProject& project) {
    std::vector<TQueryRow> rows;
    for (TG_Object* object : *project.ProjectQueries()) {
      const auto* item = static_cast<const TGClass_PrjDefItem*>(object->AsVarnik());
      // Default queries are not rows of the database, so all of them carry -1 in place of a row
      // ID.
      EXPECT_EQ(item->Obj_Ident(), -1);
      const auto* query = dynamic_cast<const TGClass_QueryPassThrough*>(item->Obj_Data());
      rows.push_back({item->Obj_Desc(), item->Obj_Name(), item->Obj_EnhDesc,
                      query != nullptr ? query->ObjectDescriptor : "<none>"});
    }
    return rows;
  }
};

TEST_F(ProjectsTest, CreateOnEmptyDatabaseAndListBackOnEveryEngine) {
  OnEveryEngine([&](TGClass_Database& database) {
    EXPECT_TRUE(database.INFO_IsEmptyDatabase());
    // The two projects cover both ways to an ID: an empty one that is filled in and one that is
    // given.
    auto fresh = NewParams(database, "", "Baugrund Süd");
    auto explicit_ = NewParams(database, "BG0001", "Straßenbau");
    // The first creation meets an empty database and has to make the system tables; the second one
    // finds them in place. The emptiness check between the two shows which call made them.
    database.PROJECT_Create(*fresh);
    EXPECT_FALSE(database.INFO_IsEmptyDatabase());
    database.PROJECT_Create(*explicit_);
    EXPECT_EQ(database.ProjectList()->Count(), 2);

    // A separate list is read from the database, so the values checked below come from the stored
    // rows and not from the entries PROJECT_Create put into the database's own list.
    auto list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
    database.PRJMAN_ReadProjectList(*list, true, true);
    ASSERT_EQ(list->Count(), 2);
    const TGClass_ProjectParams* first = list->FindProjectParams(fresh->PrjID());
    const TGClass_ProjectParams* second = list->FindProjectParams("BG0001");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->PrjName(), "Baugrund Süd");
    EXPECT_EQ(second->PrjName(), "Straßenbau");
    EXPECT_EQ(second->PrjAlias(), "Älias");
    EXPECT_EQ(second->PrjAuthor(), "Jörg");
    EXPECT_EQ(second->PrjGUID(), explicit_->PrjGUID());
    // Only the whole days of the creation date are stored: 45000.75 in the parameters would come
    // back as 45000.0.
    EXPECT_DOUBLE_EQ(second->PrjCreateDate(), std::floor(explicit_->PrjCreateDate()));

    // A second project under a taken ID must fail, even with another name. The lines run from the
    // cause to the outermost context, so the message naming ID and project comes last.
    auto again = NewParams(database, "BG0001", "Noch einmal");
    const EVarnikError taken = RaisedError([&] { database.PROJECT_Create(*again); });
    EXPECT_EQ(ErrorLines(taken), (std::vector<std::string>{GetResourceTextFmt(1986, {"BG0001"}),
                                                           GetResourceTextFmt(1987, {"LOCPRMGR"}),
                                                           GetResourceTextFmt(1990, {"BG0001", "Noch einmal"})}));
    // The failed creation must not leave an entry behind: the count stays at the two projects made
    // above.
    EXPECT_EQ(database.ProjectList()->Count(), 2);
  });
}

TEST_F(ProjectsTest, CreateWithoutIDGeneratesOne) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  // These parameters skip PRJMAN_PrepareProjectParams, so the ID is still empty when
  // PROJECT_Create gets them. The new six-character ID is written back into the caller's object.
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  params->SetPrjName("Ohne Kennung");
  database->PROJECT_Create(*params);
  EXPECT_EQ(params->PrjID().size(), 6u);
  EXPECT_TRUE(database->PRJMAN_PrjIdExists(params->PrjID()));
}

TEST_F(ProjectsTest, NeededOpensOnceWithDefaultQueries) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  database->PROJECT_Create(*NewParams(*database, "BG0001", "Straßenbau"));
  // The row has to exist before the project is opened, since the registry is filled during the
  // open and not on later lookups.
  database->VDODatabase->ExecuteSQL(
      "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('BG0001', 1, 'PEGEL', 'BG00010001')");
  AddTypesAndFakes(*database);

  // Opening fills the registry with the project's objects.
  TGClass_DatabaseProject* project = database->PROJECT_Needed("BG0001");
  ASSERT_NE(project, nullptr);
  const TObjectLOCRegistryItem* item = database->ObjectRegistry->FindObjectLOCRegistryItem("BG0001", 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ObjectType(), "PEGEL");
  // A cached project is not loaded again.
  database->ObjectRegistry->DeleteProject("BG0001");
  // The lower-case ID finds the same cached object, so the lookup ignores case. The registry was
  // emptied just before, and that it stays empty proves that no second load took place.
  EXPECT_EQ(database->PROJECT_Needed("bg0001"), project);
  EXPECT_EQ(database->DatabaseProjectsCache()->ProjectCount(), 1);
  EXPECT_FALSE(database->ObjectRegistry->HasProject("BG0001"));
  EXPECT_EQ(project->ProjectName(), "Straßenbau");
  EXPECT_EQ(project->ProjectParams()->PrjDatabaseName(), "Prüfdatenbank");
  // The general location query comes first, then one query per location type, then the measurement
  // queries by name. The short key is the descriptor cut to eight characters: BOHRPUNKTE becomes
  // BOHRPUNK. Names are ordered without regard to case: "analysen Grundwasser" precedes
  // "Schichten", although a small "a" (97) sorts after a capital "S" (83) by byte value and
  // SCHICHT is reported first.
  const std::vector<TQueryRow> expected{
      {"LOCQUERY", GetResourceText(2316), "", ""},
      {"LOCQUERY", "Bohrpunkte Süd", "BOHRPUNK", "BOHRPUNKTE"},
      {"MESQUERY", "analysen Grundwasser", "WASSER", "WASSER"},
      {"MESQUERY", "Schichten", "SCHICHT", "SCHICHT"},
  };
  EXPECT_EQ(Queries(*project), expected);

  // The default queries are added once per list.
  database->PROJECT_AddDefaultQueries("BG0001", *project->ProjectQueries());
  EXPECT_EQ(Queries(*project), expected);

  // The settings below are read while the queries are built, so the project must leave the cache
  // first; a cached one would keep its old list. The pointer is fetched anew after the close.
  database->PROJECT_Close("BG0001");
  EXPECT_EQ(database->DatabaseProjectsCache()->ProjectCount(), 0);
  // The setting is stored under the database's name. Switched off, it removes the query per
  // location type, expected[1], and leaves the general location query in place.
  RegWriteBool("Database", "Prüfdatenbank", "QShowLocationTypes", false);
  project = database->PROJECT_Needed("BG0001");
  EXPECT_EQ(Queries(*project), (std::vector<TQueryRow>{expected[0], expected[2], expected[3]}));
  // The first setting is still off, so with this one only the general location query remains.
  RegWriteBool("Database", "Prüfdatenbank", "QShowMesPointTypes", false);
  database->PROJECT_CloseAll();
  EXPECT_EQ(Queries(*database->PROJECT_Needed("BG0001")), std::vector<TQueryRow>{expected[0]});
}

TEST_F(ProjectsTest, OpenErrorsLeaveNothingInTheCache) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  database->PROJECT_Create(*NewParams(*database, "BG0001", "Straßenbau"));
  struct TCase {
    std::function<void()> Failure;
    std::uint16_t ContextID;
  };
  // The context depends on the cause: error 1881 is wrapped in message 1996, while another Varnik
  // error and a plain standard exception both end up under 1995.
  const std::vector<TCase> cases{
      {[] { throw EVarnikError::CreateRes(1881); }, 1996},
      {[] { throw EVarnikError::CreateRes(1879); }, 1995},
      {[] { throw std::runtime_error("kaputt"); }, 1995},
  };
  // Fails a step of opening the project as the case says.
  struct TFailingInvestigationTypes : TNoMeasurementDescription {
    // Only a reference to the function is kept, so the case it belongs to must outlive each call
    // of this description. The cases stand outside the loop for that reason.
    explicit TFailingInvestigationTypes(const std::function<void()>& AFailure) : Failure(AFailure) {}
    const std::function<void()>& Failure;
    std::vector<std::string> ObjectTypeInvestigationTypes(TGClass_Database&, std::string_view) override {
      // Each case throws here, in the middle of the open; the empty answer below only completes
      // the signature.
      Failure();
      return {};
    }
  };
  for (const TCase& c : cases) {
    RegisterMeasurementDescription(std::make_unique<TFailingInvestigationTypes>(c.Failure));
    const EVarnikError error = RaisedError([&] { database->PROJECT_Needed("BG0001"); });
    // The context of the open is added last, after the lines of the cause, so it is the final
    // line.
    EXPECT_EQ(ErrorLines(error).back(), GetResourceTextFmt(c.ContextID, {"BG0001", "Straßenbau"}));
    // An entry left by a failed open would be handed out by the next PROJECT_Needed, and the
    // following case would not reach its failing step.
    EXPECT_EQ(database->DatabaseProjectsCache()->ProjectCount(), 0);
  }
}

TEST_F(ProjectsTest, UniqueLocationIDModeOpensWithoutQueriesOrObjects) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  // With the types registered, the empty query list below can only come from the mode and not from
  // a lack of types.
  AddTypesAndFakes(*database);
  // The mode must be set before the open. Project "17" was never created, yet the open succeeds
  // and returns a project.
  database->VDODatabase->SetUniqueLocationID(true);
  TGClass_DatabaseProject* project = database->PROJECT_Needed("17");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->ProjectQueries()->Count(), 0);
  // The database has no LOC_LOCREG: a load would have failed the open.
  EXPECT_FALSE(database->ObjectRegistry->HasProject("17"));
}

TEST_F(ProjectsTest, LocationListOfOneProjectOrderedByLocationID) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  database->PROJECT_Create(*NewParams(*database, "BG0001", "Straßenbau"));
  // The rows go in as 3, then 1, with a foreign project's row 2 between them by number. The
  // expected result 1, 3 therefore shows both the ordering and the restriction to the project.
  for (const char* row : {"('BG0001', 3, 'BOHRPUNKTE', 'Bohrung Ä3')", "('BG0001', 1, 'PEGEL', 'Pegel Ö1')",
                          "('XX0001', 2, 'BOHRPUNKTE', 'Fremd')"})
    database->VDODatabase->ExecuteSQL(
        std::string("INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, LONGNAME) VALUES ") + row);
  sql::TVDOTable table;
  database->PROJECT_GetLocationList("BG0001", table);
  // The columns are the location ID, its type and its long name, in this order; the values below
  // are read by these positions and come back as text.
  ASSERT_EQ(table.FieldDefs().GetFieldCount(), 3);
  EXPECT_TRUE(SameTextAscii(table.FieldDefs().GetFieldDef_Intf(2)->GetFieldName(), "LONGNAME"));
  ASSERT_EQ(table.GetRecordCount(), 2);
  EXPECT_EQ(table.Record(0).GetValue(0), "1");
  EXPECT_EQ(table.Record(0).GetValue(2), "Pegel Ö1");
  EXPECT_EQ(table.Record(1).GetValue(1), "BOHRPUNKTE");
}

TEST_F(ProjectsTest, WorkflowInfoFailsWithItsContextAndEmptiesTheParameters) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  // The alias holds an apostrophe, and the message must show it as it is, not doubled as in an SQL
  // literal.
  params->SetPrjAlias("Ä'1");
  // An old entry is put in first, so the empty list at the end shows that the call clears it even
  // though it fails.
  params->EnhancedProjectParams()->AddString("alt");
  const EVarnikError error = RaisedError([&] { database->PROJECT_GetZELM_WFM_Info(*params); });
  EXPECT_EQ(ErrorLines(error).back(), GetResourceTextFmt(4137, {"Ä'1"}));
  EXPECT_EQ(error.ErrorCategorie(), EC_Unknown);
  EXPECT_EQ(params->EnhancedProjectParams()->Count(), 0);
}

TEST_F(ProjectsTest, PredicatesCombineDatabaseStateAndProjectFlags) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  // The cast holds because the collection is asked for exactly this class. The pointer refers to
  // the entry inside the project list, so options set on it in the loop are what the predicates
  // find.
  auto* listed = static_cast<TGClass_ProjectParams*>(
      database->ProjectList()->AddClassToCollection(TGClass_ProjectParams::StaticVarnikClass()));
  listed->SetPrjID("BG0001");
  struct TCase {
    std::int32_t State;
    std::uint32_t Options;  // of BG0001; "UNBEK1" is not listed
    std::string ProjectID;
    // IsReadOnly, export, add, import, delete, measurements, documents, queries
    std::vector<bool> Expected;
  };
  // States 1 and 2 make the database read-only but leave the export; 2 still allows queries. State
  // 4 stops adding, importing and deleting without being read-only, and 32 restricts nothing.
  // Option 1 makes the single project read-only. Options 2, 4, 8 and 16 together block export,
  // adding, importing, deleting and queries, but not measurements and documents. The last row has
  // the same options on BG0001 and asks for another project, which stays unrestricted.
  const std::vector<TCase> cases{
      {0, 0, "UNBEK1", {false, true, true, true, true, true, true, true}},
      {1, 0, "UNBEK1", {true, true, false, false, false, false, false, false}},
      {2, 0, "UNBEK1", {true, true, false, false, false, false, false, true}},
      {4, 0, "UNBEK1", {false, true, false, false, false, true, true, true}},
      {32, 0, "UNBEK1", {false, true, true, true, true, true, true, true}},
      {0, 1, "BG0001", {true, true, false, false, false, false, false, false}},
      {0, 2 | 4 | 8 | 16, "BG0001", {false, false, false, false, false, true, true, false}},
      {0, 2 | 4 | 8 | 16, "UNBEK1", {false, true, true, true, true, true, true, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.State) + "/" + std::to_string(c.Options) + "/" + c.ProjectID);
    // State and options are both replaced for each case, so no restriction carries over: state 32
    // follows state 4 and must allow everything again.
    database->VDODatabase->SetStatusFlag(c.State);
    listed->SetPrjOptions(c.Options);
    // The order of the calls must match the order of the expected values, since the two lists are
    // compared position by position.
    const std::vector<bool> actual{
        database->PROJECT_IsReadOnly(c.ProjectID),       database->PROJECT_CanExportObjects(c.ProjectID),
        database->PROJECT_CanAddObjects(c.ProjectID),    database->PROJECT_CanImportObjects(c.ProjectID),
        database->PROJECT_CanDeleteObjects(c.ProjectID), database->PROJECT_CanEditMesData(c.ProjectID),
        database->PROJECT_CanEditDocuments(c.ProjectID), database->PROJECT_CanEditQueries(c.ProjectID)};
    EXPECT_EQ(actual, c.Expected);
  }
}

}  // namespace
}  // namespace varnik
