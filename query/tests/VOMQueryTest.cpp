// The object-manager query against a fixture database (LOCREG, a FILREG-type table, a data-type
// table, a hidden project) on SQLite and PostgreSQL, and QUERY_Execute through the query model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ProjectDefinitions.h"
#include "database/tests/support/ModelTestDatabase.h"  // engine tests: run under the servers' lock
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/tables/Selection.h"
#include "query/DatabaseQueryModel.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/VOMQuery.h"
#include "query/WhereConditions.h"
#include "query/tests/support/QueryEngineFixture.h"

namespace varnik {
namespace {

class VOMQueryTest : public TQueryEngineTest {
 protected:
  VOMQueryTest() : TQueryEngineTest("vomquery") {}

  // The body on the fixture database of SQLite and of PostgreSQL (when its server runs).
  void OnExecutionEngines(const std::function<void(TGClass_Database&)>& body) {
    OnQueryEngines(&CreateObjectTables, body);
  }

  // The result type decides how the first columns of a row are read: project and location for
  // gqqrt_loc, one INVID for gqqrt_mes. It is therefore set before any run.
  static std::unique_ptr<TGClass_GQQuery> NewQuery(TGQ_QueryResultType AResultType) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->SetQueryResultType(AResultType);
    return query;
  }

  // The name is made after the add and takes the count at that moment, which keeps the names
  // within one collection apart.
  static TGClass_GQSingleQuery* AddUserSQL(TGClass_GQSingleQueries& AQueries, const std::string& ASQL) {
    TGClass_GQSingleQuery* single = AQueries.AddSingleQuery();
    single->SetQueryName("Q" + std::to_string(AQueries.Count()));
    single->SetQueryType(gqsqt_UserSQL);
    single->UserSQL()->SetSQL(ASQL);
    return single;
  }

  // Only the ID is set. The database name stays empty, which is why a project-level run is
  // expected to list "PRJ001|" with nothing after the bar.
  static std::unique_ptr<TGClass_ProjectParams> Project(const std::string& AProjectID) {
    auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    project->SetPrjID(AProjectID);
    return project;
  }

  // Uses a new executor for every call, so two runs share nothing but the database and the query.
  // A null project means database level, where the rows themselves must carry the project ID.
  static void Run(TGClass_Database& ADatabase, TGClass_GQQuery& AQuery, const TGClass_ProjectParams* AProject = nullptr,
                  TGQ_ParamsSourceOptions AOptions = {}) {
    auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
    executor->ExecuteVOMQuery(ADatabase, AQuery, AProject, AOptions, "", {});
  }

  // "ident|visible name" of every result object in order.
  static std::vector<std::string> Objects(const TGClass_GQQuery& AQuery) {
    std::vector<std::string> lines;
    const TGClass_GQResultObjects* objects = AQuery.QueryResult()->Objects();
    for (std::int32_t i = 0; i < objects->ObjectCount(); ++i)
      lines.push_back(objects->ObjectAt(i)->ObjectIdent() + "|" + objects->ObjectAt(i)->VisName());
    return lines;
  }

  // "project ID|database name" of every result project.
  static std::vector<std::string> Projects(const TGClass_GQQuery& AQuery) {
    std::vector<std::string> lines;
    const TGClass_ProjectList* projects = AQuery.QueryResult()->Projects();
    for (std::int32_t i = 0; i < projects->Count(); ++i) {
      const auto* project = dynamic_cast<const TGClass_ProjectParams*>(projects->At(i)->AsVarnik());
      lines.push_back(project->PrjID() + "|" + project->PrjDatabaseName());
    }
    return lines;
  }
};

// Whether rows look for an object already in the result, by type and number of single queries.
TEST_F(VOMQueryTest, DuplicateCheckByQueryType) {
  struct TCase {
    TGQ_SingleQueryType Type;
    const char* SQL;
    bool Alone;
    bool Expected;
  };
  // Only one combination may skip the check: a user template that stands alone and whose statement
  // selects DISTINCT, in upper or lower case. User SQL keeps the check even with DISTINCT.
  for (const TCase& c : {TCase{gqsqt_DefaultJoin, "SELECT A FROM T", true, true},
                         TCase{gqsqt_UserJoin, "SELECT A FROM T", true, true},
                         TCase{gqsqt_UserSQL, "SELECT DISTINCT A FROM T", true, true},
                         TCase{gqsqt_UserTemplate, "SELECT A FROM T", true, true},
                         TCase{gqsqt_UserTemplate, "select distinct A FROM T", true, false},
                         TCase{gqsqt_UserTemplate, "SELECT DISTINCT A FROM T", false, true}}) {
    SCOPED_TRACE(std::string(c.SQL) + (c.Alone ? " alone" : " with another"));
    std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    single->SetQueryName("A");
    single->SetQueryType(c.Type);
    // With a second single query in the parent, the object may already have come from the other
    // one; DISTINCT only removes repeats within its own statement.
    if (!c.Alone) query->SingleQueries()->AddSingleQuery()->SetQueryName("B");
    EXPECT_EQ(TGClass_GQVOMQuery::NeedsDuplicateCheck(*single, c.SQL), c.Expected);
  }
  // Without a parent query there is nothing to look in.
  auto loose = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  EXPECT_FALSE(TGClass_GQVOMQuery::NeedsDuplicateCheck(*loose, "SELECT A FROM T"));
}

// The rows of each road, with the hidden project's rows skipped and its project never added.
TEST_F(VOMQueryTest, UserSQLFillsLocationsAndMeasurementPointsAtBothLevels) {
  OnExecutionEngines([&](TGClass_Database& database) {
    struct TCase {
      const char* Name;
      TGQ_QueryResultType ResultType;
      const char* ProjectID;
      std::string SQL;
      std::vector<std::string> Objects;
      std::vector<std::string> Projects;
      std::int32_t RecCnt;
    };
    // At database level each result project carries the name of the database it was found in, and
    // that name differs by engine.
    const std::string db = database.DatabaseName();
    // The first case lists the hidden location too, and the loop removes it before comparing.
    // RecCnt counts rows read, hidden ones included: the first case reads 4 rows and adds 3
    // objects. In the third, column 0 holds "PRJ0010001FIL001XYZ", of which the first 16
    // characters are the ident; the DEPTH column behind it gives the visible name "10".
    const std::vector<TCase> cases{
        {"locations, database level", gqqrt_loc, "",
         "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG ORDER BY PRJ_ID, LOCID",
         {"HIDDEN0001???000|Versteckt", "PRJ0010001???000|Bohrung Eins", "PRJ0010002???000|Pegel Zwei",
          "PRJ0020001???000|O'Neil"},
         {"PRJ001|" + db, "PRJ002|" + db},
         4},
        {"locations, project level", gqqrt_loc, "PRJ001",
         "SELECT LOCID, LONGNAME FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'PRJ001' ORDER BY LOCID",
         {"PRJ0010001???000|Bohrung Eins", "PRJ0010002???000|Pegel Zwei"},
         {"PRJ001|"},
         2},
        {"measurement points, column 0 longer than an INVID", gqqrt_mes, "",
         "SELECT INVID || 'XYZ', DEPTH FROM VARNIK_LOC_FILREG ORDER BY INVID",
         {"PRJ0010001FIL001|10", "PRJ0010001FIL002|20", "PRJ0020001FIL001|5"},
         {"PRJ001|" + db, "PRJ002|" + db},
         4},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      std::unique_ptr<TGClass_GQQuery> query = NewQuery(c.ResultType);
      TGClass_GQSingleQuery* single = AddUserSQL(*query->SingleQueries(), c.SQL);
      // An empty project ID becomes a null project, that is, a run at database level.
      std::unique_ptr<TGClass_ProjectParams> project = *c.ProjectID ? Project(c.ProjectID) : nullptr;
      Run(database, *query, project.get());
      std::vector<std::string> expected = c.Objects;
      // The hidden project's row is read but adds nothing.
      std::erase_if(expected, [](const std::string& line) { return line.rfind("HIDDEN", 0) == 0; });
      EXPECT_EQ(Objects(*query), expected);
      EXPECT_EQ(Projects(*query), c.Projects);
      // Three counters are kept apart: the single query's RecCnt is the rows read, its Inserted
      // the objects it added, and the query's RecCnt the objects added in total.
      EXPECT_EQ(single->RecCnt, c.RecCnt);
      EXPECT_EQ(single->Inserted, static_cast<std::int32_t>(expected.size()));
      EXPECT_EQ(query->RecCnt, static_cast<std::int32_t>(expected.size()));
      EXPECT_TRUE(query->Executed);
      // User SQL without macros must be executed exactly as it was written.
      EXPECT_EQ(single->LastExecuteSQL, c.SQL);
    }
  });
}

// Several rows per object, and two single queries finding the same object, give it once.
TEST_F(VOMQueryTest, AnObjectFoundSeveralTimesIsAddedOnce) {
  OnExecutionEngines([&](TGClass_Database& database) {
    std::unique_ptr<TGClass_GQQuery> join = NewQuery(gqqrt_loc);
    // Location 1 of PRJ001 has two FILREG rows, so the join returns it twice. The second row must
    // find the object already in the result and add nothing.
    AddUserSQL(*join->SingleQueries(),
               "SELECT L.PRJ_ID, L.LOCID, L.LONGNAME FROM VARNIK_LOC_LOCREG L, VARNIK_LOC_FILREG F "
               "WHERE L.PRJ_ID = F.PRJ_ID AND L.LOCID = F.LOCID AND L.PRJ_ID = 'PRJ001' ORDER BY L.LOCID");
    Run(database, *join);
    EXPECT_EQ(Objects(*join), std::vector<std::string>{"PRJ0010001???000|Bohrung Eins"});
    EXPECT_EQ(join->RecCnt, 1);

    // The same through a default join, which gets the duplicate check too.
    std::unique_ptr<TGClass_GQQuery> defaultJoin = NewQuery(gqqrt_loc);
    TGClass_GQSingleQuery* single = defaultJoin->SingleQueries()->AddSingleQuery();
    single->SetQueryName("Join");
    single->SetQueryType(gqsqt_DefaultJoin);
    single->Tables()->AddTable("LOCREG");
    single->Tables()->AddTable("FILREG");
    // Puts LONGNAME behind the key columns, from where it becomes the visible name.
    single->Visuals()->AddVisual("LOCREG.LONGNAME", "", gqvs_NoSort);
    Run(database, *defaultJoin);
    EXPECT_EQ(single->RecCnt, 4);  // PRJ001/1 twice, PRJ002/1, the hidden one
    EXPECT_EQ(Objects(*defaultJoin),
              (std::vector<std::string>{"PRJ0010001???000|Bohrung Eins", "PRJ0020001???000|O'Neil"}));

    std::unique_ptr<TGClass_GQQuery> two = NewQuery(gqqrt_loc);
    // No project is given here, so this also reads the hidden project's location 1; it is skipped
    // and Inserted stays at 2. The second query finds PRJ001/1 again and adds only PRJ001/2.
    TGClass_GQSingleQuery* first =
        AddUserSQL(*two->SingleQueries(), "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG WHERE LOCID = 1");
    TGClass_GQSingleQuery* second = AddUserSQL(
        *two->SingleQueries(), "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'PRJ001'");
    Run(database, *two);
    EXPECT_EQ(first->Inserted, 2);   // PRJ001/1 and PRJ002/1
    EXPECT_EQ(second->Inserted, 1);  // PRJ001/2 only
    EXPECT_EQ(two->RecCnt, 3);
    EXPECT_EQ(Objects(*two).size(), 3u);
    // Each object names the single query that added it.
    std::vector<const TGClass_GQSingleQuery*> adders;
    // ResultSingleQuery leads from a result object back to its single query. PRJ001/1 is found by
    // both and must keep the first one.
    for (std::int32_t i = 0; i < two->ObjectCount(); ++i) adders.push_back(two->ResultSingleQuery(*two->ObjectAt(i)));
    // The order of the result objects is not part of this check: sorting puts those added by the
    // second query last, so the list can be compared as a whole.
    std::sort(adders.begin(), adders.end(), [&](auto* a, auto* b) { return (a == second) < (b == second); });
    EXPECT_EQ(adders, (std::vector<const TGClass_GQSingleQuery*>{first, first, second}));
  });
}

// A measurement-point default join over the FILREG-type table, at both levels.
TEST_F(VOMQueryTest, MeasurementPointDefaultJoinFindsThePointsOfTheTable) {
  OnExecutionEngines([&](TGClass_Database& database) {
    for (const char* projectID : {"", "PRJ001"}) {
      SCOPED_TRACE(projectID);
      std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_mes);
      TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
      single->SetQueryName("Punkte");
      single->SetQueryType(gqsqt_DefaultJoin);
      single->Tables()->AddTable("FILREG");
      std::unique_ptr<TGClass_ProjectParams> project = *projectID ? Project(projectID) : nullptr;
      Run(database, *query, project.get());
      // Nothing is selected behind the key, so the visible name falls back to the key column and
      // equals the ident.
      std::vector<std::string> expected{"PRJ0010001FIL001|PRJ0010001FIL001", "PRJ0010001FIL002|PRJ0010001FIL002"};
      // At project level the point of PRJ002 must drop out; the hidden project's point is expected
      // at neither level.
      if (!*projectID) expected.push_back("PRJ0020001FIL001|PRJ0020001FIL001");
      EXPECT_EQ(Objects(*query), expected);
      // Position 20 is just behind "SELECT FILREG.INVID " (7 + 12 + 1 characters), so one more
      // selected column would move it and fail the check.
      EXPECT_EQ(single->LastExecuteSQL.find("FROM VARNIK_LOC_FILREG FILREG"), 20u) << single->LastExecuteSQL;
    }
  });
}

// A sequence keeps what every sequence query finds; the result is their intersection.
TEST_F(VOMQueryTest, SequenceKeepsTheObjectsEveryQueryFinds) {
  OnExecutionEngines([&](TGClass_Database& database) {
    std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
    // Switches the run to the sequence collection, where the order of adding matters: the first
    // query fills the result and the later ones only narrow it.
    query->Queries()->SetExecuteSequence(true);
    TGClass_GQSingleQueries& sequence = *query->Queries()->SequenceQueries();
    // Finds PRJ001/1, PRJ001/2 and PRJ002/1. The second query has no FILREG row for PRJ001/2 and
    // leaves PRJ001/1 and PRJ002/1; the third leaves PRJ002/1. The followers select keys only, so
    // the visible name "O'Neil" must still be the one the first query read.
    AddUserSQL(sequence, "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG");
    AddUserSQL(sequence, "SELECT PRJ_ID, LOCID FROM VARNIK_LOC_FILREG");
    AddUserSQL(sequence, "SELECT PRJ_ID, LOCID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'PRJ002'");
    Run(database, *query, nullptr, {tsqps_DisableDialog});
    EXPECT_EQ(Objects(*query), std::vector<std::string>{"PRJ0020001???000|O'Neil"});
    EXPECT_EQ(query->RecCnt, 3);  // only the first sequence query inserts
    EXPECT_TRUE(query->Executed);
    // KeepSequence must be false again once the run is over, also on an object that every step has
    // kept.
    EXPECT_FALSE(query->QueryResult()->Objects()->ObjectAt(0)->KeepSequence);

    // A follower whose statement reads DISTINCT still finds the objects it keeps.
    std::unique_ptr<TGClass_GQQuery> distinct = NewQuery(gqqrt_loc);
    distinct->Queries()->SetExecuteSequence(true);
    TGClass_GQSingleQueries& steps = *distinct->Queries()->SequenceQueries();
    AddUserSQL(steps, "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG");
    TGClass_GQSingleQuery* follower = steps.AddSingleQuery();
    follower->SetQueryName("Distinct");
    // A lone template with DISTINCT needs no duplicate check, but a follower has to look up the
    // existing objects to know which ones to keep. Were the lookup left out here because of
    // DISTINCT, no object would be kept.
    follower->SetQueryType(gqsqt_UserTemplate);
    follower->TemplateJoin()->SetFrom("VARNIK_LOC_FILREG");
    follower->TemplateDef()->SetVOMDistinct(true);
    // A template has no fixed key columns; these two entries say which fields deliver the project
    // ID and the location number.
    follower->TemplateDestFields()->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, "VARNIK_LOC_FILREG.PRJ_ID");
    follower->TemplateDestFields()->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, "VARNIK_LOC_FILREG.LOCID");
    Run(database, *distinct, nullptr, {tsqps_DisableDialog});
    EXPECT_NE(follower->LastExecuteSQL.find("SELECT DISTINCT "), std::string::npos) << follower->LastExecuteSQL;
    EXPECT_EQ(Objects(*distinct),
              (std::vector<std::string>{"PRJ0010001???000|Bohrung Eins", "PRJ0020001???000|O'Neil"}));
  });
}

// The visible name: the columns behind the keys; without any, or with a macro the (neutral)
// translation leaves empty, the last key column.
TEST_F(VOMQueryTest, VisibleNameFallsBackToTheLastKeyColumn) {
  OnExecutionEngines([&](TGClass_Database& database) {
    struct TCase {
      const char* SQL;
      const char* Macro;
      const char* Expected;
    };
    // Several columns behind the keys are joined without a separator, hence "Bohrung EinsBOHRUNG".
    // In the third case LONGNAME is selected, but the macro decides the name; it comes out empty,
    // so the name is the location number "1".
    for (const TCase& c : {TCase{"SELECT PRJ_ID, LOCID, LONGNAME, LOCTYPE", "", "PRJ0010001???000|Bohrung EinsBOHRUNG"},
                           TCase{"SELECT PRJ_ID, LOCID", "", "PRJ0010001???000|1"},
                           TCase{"SELECT PRJ_ID, LOCID, LONGNAME", "$LONGNAME$", "PRJ0010001???000|1"}}) {
      SCOPED_TRACE(c.SQL);
      std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
      TGClass_GQSingleQuery* single = AddUserSQL(
          *query->SingleQueries(), std::string(c.SQL) + " FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'PRJ001' AND LOCID = 1");
      single->SetVisualMacro(c.Macro);
      Run(database, *query);
      EXPECT_EQ(Objects(*query), std::vector<std::string>{c.Expected});
    }
  });
}

// A statement error passes to the caller with the query left unexecuted, unless the template
// definition ignores SQL errors; an open required parameter refuses the statement before
// anything is sent, or, ignored, contributes nothing.
TEST_F(VOMQueryTest, ErrorsPassUnlessIgnored) {
  OnExecutionEngines([&](TGClass_Database& database) {
    for (const bool ignore : {false, true}) {
      SCOPED_TRACE(ignore);
      std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
      // The table does not exist, so the engine itself reports the error once the statement is
      // sent.
      AddUserSQL(*query->SingleQueries(), "SELECT PRJ_ID, LOCID FROM VARNIK_LOC_NOSUCHTABLE")
          ->TemplateDef()
          ->SetIgnoreSQLError(ignore);
      TGClass_GQSingleQuery* open = query->SingleQueries()->AddSingleQuery();
      open->SetQueryName("Open");
      open->SetQueryType(gqsqt_DefaultJoin);
      open->Tables()->AddTable("LOCREG");
      // The last argument makes the parameter required, and no value is ever assigned to it.
      open->Where()->AddOr()->AddAnd("LOCREG.LONGNAME", "= :?", true);
      open->TemplateDef()->SetIgnoreSQLError(ignore);
      if (ignore) {
        // Both single queries fail here. The run must still finish and mark the query as executed,
        // with an empty result.
        Run(database, *query, nullptr, {tsqps_DisableDialog});
        EXPECT_TRUE(query->Executed);
        EXPECT_TRUE(Objects(*query).empty());
      } else {
        // Just the error type is checked, because the text for a missing table differs between
        // SQLite and PostgreSQL.
        try {
          Run(database, *query, nullptr, {tsqps_DisableDialog});
          ADD_FAILURE() << "no error";
        } catch (const EVarnikError&) {
        }
        EXPECT_FALSE(query->Executed);
        // The open parameter: refused naming its field, nothing sent.
        auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
        try {
          // The open query is run on its own, because in the whole run the missing table of the
          // first query raises an error as well and would hide which one was caught.
          executor->ExecuteVOMSingleQuery(database, *open, nullptr, {tsqps_DisableDialog}, "", {});
          ADD_FAILURE() << "no error";
        } catch (const EVarnikError& e) {
          EXPECT_EQ(e.GDError(), 11162);
          EXPECT_NE(ErrorListText(e, true).find("LOCREG.LONGNAME"), std::string::npos);
        }
        // LastExecuteSQL is still empty, so the refusal came before a statement was recorded as
        // executed.
        EXPECT_TRUE(open->LastExecuteSQL.empty());
      }
    }
  });
}

// Dictionaries made up by the test: loading records the descriptor and fails for "BROKEN"; the
// tree of a loaded dictionary holds every code that begins with a listed one.
class TRecordingDictionaries : public TNoDefinitionsDictionaries {
 public:
  // Static, because TreeCodes is registered as a plain function and has no instance to ask. The
  // list outlives a single run, so the test clears it before each use.
  static std::vector<std::string>& Loaded() {
    static std::vector<std::string> loaded;
    return loaded;
  }
  void LoadStreamDictionary(std::string_view descriptor) override {
    // Throws before the descriptor is recorded, so a failed load never counts as loaded.
    if (descriptor == "BROKEN") throw EVarnikError::CreateRes(1631);
    Loaded().emplace_back(descriptor);
  }
  static void TreeCodes(std::string_view dictionary, const std::vector<std::string>& listed,
                        std::vector<std::string>& codes) {
    // A dictionary that was not loaded gives no codes, so a run that skipped the loading would
    // select no rows. For the listed code "q" the loop gives "q", "qh" and "qp", but not "t".
    if (std::find(Loaded().begin(), Loaded().end(), dictionary) == Loaded().end()) return;
    for (const char* code : {"q", "qh", "qp", "t"})
      for (const std::string& prefix : listed)
        if (std::string_view(code).starts_with(prefix)) codes.emplace_back(code);
  }
};

// An INTREE condition selects the rows in memory through the code tree of its field's
// dictionary, which is loaded first; one that cannot be loaded stops the run with its error.
TEST_F(VOMQueryTest, ExtendedSyntaxSelectsThroughTheLoadedDictionaryTree) {
  RegisterFormelTreeEvaluator();  // the selection's conditions are evaluated by it
  // The dictionaries registered before are kept here and put back at the end, since the
  // registration is not tied to one database or query.
  std::unique_ptr<IDefinitionsDictionaries> former =
      RegisterDefinitionsDictionaries(std::make_unique<TRecordingDictionaries>());
  RegisterSelectionTreeCodes(&TRecordingDictionaries::TreeCodes);
  OnExecutionEngines([&](TGClass_Database& database) {
    for (const char* dictionary : {"STRATDIC", "BROKEN"}) {
      SCOPED_TRACE(dictionary);
      // Otherwise STRATDIC, loaded on the first engine, would still count as loaded on the next,
      // and the check for its loading would prove nothing.
      TRecordingDictionaries::Loaded().clear();
      // The body goes through two dictionaries on one database. Tables and definitions are built
      // anew for each, because T1 would otherwise exist already when it is created the second
      // time.
      DropProductTables(*database.VDODatabase);
      CreateObjectTables(database);
      database.ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
      Measurements(database);  // the builder maps result columns only with a measurement description
      AddObjectType(database, "BOHRUNG", "Bohrung", {"T1"});
      // The dictionary belongs to the field definition, not to the condition: INTREE on T1.STRAT
      // finds its dictionary through this entry.
      AddCoreTable(database, "T1", 2, "Schichten")->GetFieldDefs()->AddTextFieldDef("STRAT", 8, "Stratigraphie")
          ->SetField_Dic(dictionary);
      Execute(database, "CREATE TABLE VARNIK_LOC_T1 (PRJ_ID VARCHAR(6), LOCID INTEGER, STRAT VARCHAR(8))");
      // Of these codes "qh" and "q" lie in the tree of "q" and "t" does not, so PRJ001/2 is read
      // but not selected.
      for (const char* row : {"('PRJ001', 1, 'qh')", "('PRJ001', 2, 't')", "('PRJ002', 1, 'q')"})
        Execute(database, std::string("INSERT INTO VARNIK_LOC_T1 VALUES ") + row);

      std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
      TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
      single->SetQueryName("Baum");
      single->SetQueryType(gqsqt_DefaultJoin);
      single->Tables()->AddTable("T1");
      single->Visuals()->AddVisual("T1.STRAT", "", gqvs_NoSort);
      single->Where()->AddOr()->AddAnd("T1.STRAT", "INTREE ('q')", false);
      if (std::string_view(dictionary) == "BROKEN") {
        // The load error must reach the caller, and no row may get into the result unselected.
        EXPECT_THROW(Run(database, *query), EVarnikError);
        EXPECT_TRUE(Objects(*query).empty());
        continue;
      }
      Run(database, *query);
      EXPECT_EQ(single->RecCnt, 3);  // the statement reads every row; the tree selects
      EXPECT_EQ(Objects(*query), (std::vector<std::string>{"PRJ0010001???000|qh", "PRJ0020001???000|q"}));
      EXPECT_NE(std::find(TRecordingDictionaries::Loaded().begin(), TRecordingDictionaries::Loaded().end(), "STRATDIC"),
                TRecordingDictionaries::Loaded().end());
    }
  });
  // Takes the test's function out again before its dictionaries are replaced, so that later tests
  // do not select through TreeCodes.
  RegisterSelectionTreeCodes(nullptr);
  RegisterDefinitionsDictionaries(std::move(former));
}

// QUERY_Execute of the database runs a query through the query model: a query stored in a
// ".VSQ" file and loaded again fills its result; a second call does nothing.
TEST_F(VOMQueryTest, DatabaseExecutesAStoredQueryThroughTheQueryModel) {
  // Must come before the first QUERY_Execute, which reaches the query code through the registered
  // model.
  RegisterDatabaseQueryModel();
  OnExecutionEngines([&](TGClass_Database& database) {
    std::unique_ptr<TGClass_GQQuery> stored = NewQuery(gqqrt_mes);
    AddUserSQL(*stored->SingleQueries(), "SELECT INVID FROM VARNIK_MES_ABCTAB01 ORDER BY INVID");
    const std::string file = PathOf("Messstellen.VSQ");
    stored->SaveToFile(file);
    // Starts from an empty query, so its type and SQL can only come from the file.
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->LoadFromFile(file);
    database.QUERY_Execute(*query, nullptr, 0, "", 0);
    EXPECT_EQ(Objects(*query),
              (std::vector<std::string>{"PRJ0010001FIL001|PRJ0010001FIL001", "PRJ0020001FIL001|PRJ0020001FIL001"}));
    // Emptied on purpose: if the second call ran the statement again, the objects would be back.
    // The loaded query must remember that it has been executed, even with its result cleared.
    query->QueryResult()->Clear();
    database.QUERY_Execute(*query, nullptr, 0, "", 0);
    EXPECT_TRUE(Objects(*query).empty());

    // The default all-objects query of a project, as the query model builds it.
    std::string name;
    // The empty object type stands for all objects. The model returns the base type, and the
    // reference cast below throws if it is not a query.
    std::unique_ptr<TG_Varnik> defaultQuery = QueryModel().ObjectTypeQuery(database, "", name, false);
    std::unique_ptr<TGClass_ProjectParams> project = Project("PRJ001");
    auto& executed = dynamic_cast<TGClass_GQQuery&>(*defaultQuery);
    executed.TemplateObjID = "PRJ001";  // as the project node sets it
    database.QUERY_Execute(*defaultQuery, project.get(), 0, "", 0);
    std::vector<std::string> idents;
    for (std::int32_t i = 0; i < executed.ObjectCount(); ++i) idents.push_back(executed.ObjectAt(i)->ObjectIdent());
    // Just the idents are compared; PRJ001 has two locations, and those of the other projects must
    // not appear.
    EXPECT_EQ(idents, (std::vector<std::string>{"PRJ0010001???000", "PRJ0010002???000"}));

    // A valid object of another class: it must be refused with an error instead of being taken for
    // a query.
    auto notAQuery = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    EXPECT_THROW(database.QUERY_Execute(*notAQuery, nullptr, 0, "", 0), EVarnikError);
  });
}

// The worked examples: the executed text holds markers whose values are bound; its rendering is
// the literal text, with no blank left where a marker stood.
TEST_F(VOMQueryTest, ExecuteSQLOfTheWorkedExamplesInBothForms) {
  OnExecutionEngines([&](TGClass_Database& database) {
    auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
    std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
    TGClass_GQSingleQuery* join = query->SingleQueries()->AddSingleQuery();
    join->SetQueryName("Join");
    join->SetQueryType(gqsqt_DefaultJoin);
    join->Tables()->AddTable("LOCREG");
    join->Tables()->AddTable("T1");
    join->Visuals()->AddVisual("LOCREG.LONGNAME", "", gqvs_NoSort);
    // T1 is unknown to the definitions: its value is bound as text.
    join->Where()->AddOr()->AddAnd("T1.DEPTH", "= :?", true);
    TStringList values;
    // An external value is given as field=value and fills the ":?" of the condition on that field.
    values.Add("T1.DEPTH=5");
    // The value has to be assigned before the conditions are checked and the statement is built,
    // because the parameter is required.
    executor->AssignExternalParams(&database, *join, values);
    join->Where()->CheckFinalConditions();
    const std::string from = "FROM VARNIK_LOC_LOCREG LOCREG, VARNIK_LOC_T1 T1  WHERE ";
    struct TCase {
      const char* ProjectID;
      std::string Executed;
      std::string Literal;
      std::size_t Values;
    };
    // At database level the tables are joined on PRJ_ID and only the value 5 is bound, as :P1. At
    // project level PRJ_ID is not selected, and each table is compared with the project instead:
    // :P1 and :P2 both hold PRJ001 and the 5 moves to :P3, three values in all. The literal form
    // shows '5' in quotes because it is bound as text. Blanks are compared too, double ones
    // included.
    for (const TCase& c :
         {TCase{"",
                "SELECT LOCREG.PRJ_ID, LOCREG.LOCID, LOCREG.LONGNAME " + from +
                    "(LOCREG.PRJ_ID = T1.PRJ_ID) AND (LOCREG.LOCID = T1.LOCID) AND (T1.DEPTH = :P1)  ORDER BY LOCREG.LOCID",
                "SELECT LOCREG.PRJ_ID, LOCREG.LOCID, LOCREG.LONGNAME " + from +
                    "(LOCREG.PRJ_ID = T1.PRJ_ID) AND (LOCREG.LOCID = T1.LOCID) AND (T1.DEPTH ='5')  ORDER BY LOCREG.LOCID",
                1},
          TCase{"PRJ001",
                "SELECT LOCREG.LOCID, LOCREG.LONGNAME " + from +
                    "(LOCREG.PRJ_ID =  :P1) AND (T1.PRJ_ID =  :P2) AND (LOCREG.LOCID = T1.LOCID) AND (T1.DEPTH = :P3)  "
                    "ORDER BY LOCREG.LOCID",
                "SELECT LOCREG.LOCID, LOCREG.LONGNAME " + from +
                    "(LOCREG.PRJ_ID = 'PRJ001') AND (T1.PRJ_ID = 'PRJ001') AND (LOCREG.LOCID = T1.LOCID) AND (T1.DEPTH ='5')  "
                    "ORDER BY LOCREG.LOCID",
                3}}) {
      SCOPED_TRACE(c.ProjectID);
      // A new collector for each case, so that the markers start at :P1 again and the number of
      // values belongs to one statement.
      TBoundSql bound;
      EXPECT_EQ(executor->GetExecuteSQL(&database, *join, c.ProjectID, gqqrt_loc, {qbusqlo_Execute}, bound), c.Executed);
      EXPECT_EQ(bound.Values().size(), c.Values);
      // The same call without a collector gives the text with the values written in.
      EXPECT_EQ(executor->GetExecuteSQL(&database, *join, c.ProjectID, gqqrt_loc, {qbusqlo_Execute}), c.Literal);
    }

    // User SQL: the object macros from the query's TemplateObjID.
    TGClass_GQSingleQuery* user =
        AddUserSQL(*query->SingleQueries(), "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = '$PRJID$'");
    // $PRJID$ takes the first six characters of the object ID: "PRJ0010007" gives "PRJ001". The ID
    // belongs to the parent query, not to the single query.
    query->TemplateObjID = "PRJ0010007";
    EXPECT_EQ(executor->GetExecuteSQL(&database, *user, "", gqqrt_loc, {qbusqlo_Execute}),
              "SELECT PRJ_ID, LOCID, LONGNAME FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'PRJ001'");
  });
}

// Values from outside reach every engine bound and find their row exactly; refused inputs raise
// before anything is sent and leave the table unchanged.
TEST_F(VOMQueryTest, OutsideInputsFindTheirRowsOnEveryEngine) {
  const std::string file = PathOf("Eingaben Ä.db");
  // SQLite accepts an empty file as a new database. The umlaut and the blank in the name also take
  // the connection string through such a path.
  PutFileText(file, "");
  for (const TTestEngine& engine : TestEngines(file)) {
    SCOPED_TRACE(engine.Name);
    std::unique_ptr<TGClass_Database> database = Connect(engine.ConnectionString);
    ConfigureFirebirdDDLNames(*database->VDODatabase);
    // Removes tables that an earlier run may have left on a server, which would make the CREATE
    // TABLE fail.
    DropProductTables(*database->VDODatabase);
    // An error on one engine is reported as a failure and the loop goes on, so the tables are
    // still dropped and the other engines still tested.
    try {
      Execute(*database, "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, LONGNAME VARCHAR(254))");
      // Each name tests a different way of misreading a value: an apostrophe, a text that would
      // match every row if it became part of the condition, a backslash before an apostrophe with
      // a blank at the end, and a plain name that is part of another one.
      const std::vector<std::string> names{"O'Neil", "x' OR '1'='1", "a\\' OR 1=1 -- ", "Neil"};
      for (std::size_t i = 0; i < names.size(); ++i) {
        TBoundSql row;
        // AddText stores the value and returns the marker for the statement. Text and row.Params()
        // must go to the engine together.
        const std::string marker = row.AddText(names[i], varnft_Text, "LONGNAME");
        database->VDODatabase->VDO_ExecuteSQL(
            "INSERT INTO VARNIK_LOC_LOCREG VALUES ('PRJ001', " + std::to_string(i + 1) + "," + marker + ")",
            row.Params());
      }
      auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
      for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
        TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
        single->SetQueryName("Name");
        single->SetQueryType(gqsqt_DefaultJoin);
        single->Tables()->AddTable("LOCREG");
        single->Where()->AddOr()->AddAnd("LOCREG.LONGNAME", "= :?", true);
        TStringList values;
        // The second name contains "=" itself, so the field must end at the first one and the rest
        // must arrive whole.
        values.Add("LOCREG.LONGNAME=" + names[i]);
        executor->AssignExternalParams(database.get(), *single, values);
        executor->ExecuteVOMQuery(*database, *query, nullptr, {tsqps_DisableDialog}, "", {});
        EXPECT_EQ(Objects(*query), std::vector<std::string>{"PRJ001000" + std::to_string(i + 1) + "???000|" +
                                                            std::to_string(i + 1)});
      }
      // Refused: an object ID with an apostrophe, a second statement, an empty required value.
      struct TRefusal {
        const char* Name;
        std::function<void(TGClass_GQQuery&)> Prepare;
        std::int32_t Error;
      };
      const std::vector<TRefusal> refusals{
          {"object ID with an apostrophe",
           [](TGClass_GQQuery& q) {
             AddUserSQL(*q.SingleQueries(), "SELECT PRJ_ID, LOCID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = '$PRJID$'");
             // The apostrophe is the sixth character and so falls within the part that would
             // replace $PRJID$.
             q.TemplateObjID = "PRJ00' OR 1=1 --";
           },
           5931},
          {"user SQL with a second statement",
           [](TGClass_GQQuery& q) { AddUserSQL(*q.SingleQueries(), "SELECT 1; DELETE FROM VARNIK_LOC_LOCREG"); },
           11181},
          {"empty required parameter",
           [](TGClass_GQQuery& q) {
             TGClass_GQSingleQuery* single = q.SingleQueries()->AddSingleQuery();
             single->SetQueryType(gqsqt_DefaultJoin);
             single->Tables()->AddTable("LOCREG");
             // Required and never given a value: the same error number as for the open parameter
             // in ErrorsPassUnlessIgnored.
             single->Where()->AddOr()->AddAnd("LOCREG.LONGNAME", "= :?", true);
           },
           11162},
      };
      for (const TRefusal& r : refusals) {
        SCOPED_TRACE(r.Name);
        std::unique_ptr<TGClass_GQQuery> query = NewQuery(gqqrt_loc);
        r.Prepare(*query);
        try {
          executor->ExecuteVOMQuery(*database, *query, nullptr, {tsqps_DisableDialog}, "", {});
          ADD_FAILURE() << "no error";
        } catch (const EVarnikError& e) {
          // The number is compared, not only the type, so an error from the engine cannot pass for
          // the refusal.
          EXPECT_EQ(e.GDError(), r.Error) << ErrorListText(e, true);
        }
        EXPECT_TRUE(Objects(*query).empty());
      }
      // Four rows were inserted and four must remain after all the refusals.
      EXPECT_EQ(Values(*database->VDODatabase, "SELECT COUNT(*) FROM VARNIK_LOC_LOCREG"),
                std::vector<std::string>{"4"});
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << ErrorListText(e, true);
    }
    DropProductTables(*database->VDODatabase);
  }
}

}  // namespace
}  // namespace varnik
