// The query model behind the database model's query operations, on the engines of the test
// script: copied queries and groups, default queries and their replacement by system queries,
// node queries, group locations, virtual-project queries and database dictionaries with a
// condition.
#include "query/DatabaseQueryModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryConditionText.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/SqlFragments.h"
#include "core/util/Messages.h"
#include "database/model/DatabaseProjects.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "database/tests/support/RegisteredFake.h"
#include "sql/DictionaryDBOptions.h"
#include "sql/VirtualProjectSettings.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/SystemQueries.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// Offered before the database-model fixture registers the class lists.
struct TQueryClassesProvided {
  // The lambda behind the function-local static runs once per process, so the class lists are
  // provided by the first fixture object and later ones skip the step. The cast to void only
  // silences the unused-variable warning.
  TQueryClassesProvided() {
    static const bool provided = [] {
      ProvideCatalogueClasses();
      ProvideQueryClasses();
      return true;
    }();
    (void)provided;
  }
};

// The list hands out entries through an interface, so the entry is cast back to its class by way
// of AsVarnik. An entry of another class gives null, which many callers dereference unchecked;
// check the list's count before relying on an index.
TGClass_PrjDefItem* ItemAt(const TGClass_PrjDefItems& items, std::int32_t index) {
  return dynamic_cast<TGClass_PrjDefItem*>(items.At(index)->AsVarnik());
}

// Gives null when the item's data is not a TGClass_GQQuery. Rows uses that to tell a real query
// from some other kind of data.
const TGClass_GQQuery* QueryOf(const TGClass_PrjDefItem& item) {
  return dynamic_cast<const TGClass_GQQuery*>(item.Obj_Data());
}

// Takes a const query but returns a reference that can be changed, which is what lets NodeQuery
// fill in the configuration. The query must already have one, as the pointer is not checked.
TGClass_GQConfig& ConfigOf(const TGClass_GQQuery& query) {
  return *query.QueryConfig();
}

TGClass_GQResult& ResultOf(const TGClass_GQQuery& query) {
  return *query.QueryResult();
}

// Sets no query type, so a test that depends on the type has to set it afterwards, as NodeQuery
// does.
std::unique_ptr<TGClass_GQQuery> NewQuery(std::string_view name, TGQ_QueryExecuteType executeType,
                                          TGQ_QueryResultType resultType) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryName(name);
  query->SetQueryExecuteType(executeType);
  query->SetQueryResultType(resultType);
  return query;
}

// Base classes are constructed in the order listed, so TQueryClassesProvided must stay in front:
// its constructor has to run before that of TModelDatabaseTest, which registers the class lists.
class DatabaseQueryModelTest : private TQueryClassesProvided, public TModelDatabaseTest {
 protected:
  DatabaseQueryModelTest() : TModelDatabaseTest("dbquerymodel") { RegisterDatabaseQueryModel(); }
  // The condition text and the system queries are process-wide, so what one test registers or
  // loads would otherwise reach the next one. PathOf still works here because the base fixture is
  // destroyed only after this body.
  ~DatabaseQueryModelTest() override {
    RegisterDictionaryConditionText(nullptr);
    // An empty collection stands in for the one of the core start.
    ReloadGlobalSystemQueries(PathOf("no-querydef"));
  }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed
  // preparation is therefore reported with its error text, but the parameters are returned all the
  // same.
  static std::unique_ptr<TGClass_ProjectParams> NewParams(TGClass_Database& database, const std::string& id) {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    EXPECT_TRUE(database.PRJMAN_PrepareProjectParams(*params, id, "Projekt " + id, "Jörg", "", {}, error)) << error;
    return params;
  }

  // A system query of the test QUERYDEF folder, written as its ".VSQ" file.
  void PutSystemQuery(const std::string& fileName, const TGClass_GQQuery& query) {
    // The file name may carry a subfolder, such as "a/Alle.VSQ", so the parent of the full path is
    // created and not just QUERYDEF. Writing the file does not make the query known: tests call
    // ReloadGlobalSystemQueries after the last file.
    const std::string path = PathOf("QUERYDEF/" + fileName);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const_cast<TGClass_GQQuery&>(query).SaveToFile(path);
  }

  // A system query for the node type, with optional node conditions.
  static std::unique_ptr<TGClass_GQQuery> NodeQuery(std::string_view name, TGQ_QueryParentNodeType nodeType,
                                                    TGQ_QueryResultType resultType,
                                                    const std::vector<std::string>& nodeConditions = {}) {
    // The parent node type and the conditions live in the SysExecute part of the configuration,
    // and the query type has to be gqgqt_SysExecute for the node to count. Conditions have the
    // form "LOCTYPE=BOHRPUNKTE"; an empty list leaves the query open to every location type.
    auto query = NewQuery(name, gqqet_sqlselect, resultType);
    query->SetQueryType(gqgqt_SysExecute);
    TGClass_GQConfigSysExecute* sysExecute = ConfigOf(*query).ConfigSysExecute();
    sysExecute->SetParentNodeType(nodeType);
    for (const std::string& condition : nodeConditions) sysExecute->NodeConditions()->AddString(condition);
    return query;
  }
};

TEST_F(DatabaseQueryModelTest, TheQueryServicesRegisterTheModel) {
  // The fixture's constructor has already registered the query model. Without this reset the
  // checks below could pass on that earlier registration, even if RegisterQueryServices registered
  // nothing.
  ResetSubsystemInterfaces();
  RegisterDictionaryConditionText(nullptr);
  RegisterQueryServices();
  std::unique_ptr<TG_Varnik> query = QueryModel().VirtualProjectQuery("T", "R", "F", "V", "Name");
  EXPECT_NE(dynamic_cast<TGClass_GQQuery*>(query.get()), nullptr);
  auto where = TG_Varnik::CreateRoot<TGClass_GQWhere>();
  EXPECT_FALSE(DictionaryConditionText().HasConditions(*where));
  // A group without conditions is none either; one condition is.
  TGClass_GQOr* group = where->AddOr();
  EXPECT_FALSE(DictionaryConditionText().HasConditions(*where));
  group->AddAnd("CODE", "<> 'b'", true);
  EXPECT_TRUE(DictionaryConditionText().HasConditions(*where));
}

// Two kinds of query are copied because the project ID sits in different places: in the SQL text
// of a select query, and in the object idents and project entries of a group.
TEST_F(DatabaseQueryModelTest, CopyingAProjectsQueriesRewritesTheProjectID) {
  // The body runs once for each engine with a database of its own, so projects and queries are
  // created inside it. A failing ASSERT leaves only this lambda, not the whole test function.
  OnEveryEngine([&](TGClass_Database& database) {
    database.PROJECT_Create(*NewParams(database, "OLD001"));
    database.PROJECT_Create(*NewParams(database, "NEW001"));

    auto select = NewQuery("Brunnen", gqqet_sqlselect, gqqrt_loc);
    TGClass_GQSingleQuery* single = select->Queries()->SingleQueries()->AddSingleQuery();
    single->SetQueryType(gqsqt_UserSQL);
    // The second literal catches a plain text replacement, which would turn 'OLD0011' into
    // 'NEW0011'.
    single->UserSQL()->SetSQL("SELECT * FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'OLD001' OR PRJ_ID = 'OLD0011'");

    auto group = NewQuery("Auswahl", gqqet_group, gqqrt_loc);
    TGClass_GQResult& result = ResultOf(*group);
    auto oldParams = NewParams(database, "OLD001");
    // A foreign database name is stored on purpose. The copy must carry the name of the target
    // database, and the check at the end could not show that if the name had been right from the
    // start.
    oldParams->SetPrjDatabaseName("Andere");
    result.CheckAddProject(*oldParams);
    result.Objects()->AddLocationObject("OLD001", 7, "Brunnen 7");
    result.Objects()->AddMesPointObject("OLD0010007SCH001", "Schicht 1");

    auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    database.QUERY_AddQuery(*select, "OLD001", *list);
    database.QUERY_AddQuery(*group, "OLD001", *list);
    // The items to copy are loaded back from the database instead of being taken from the list
    // filled above, so the copy works on what was really stored.
    auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    database.QUERY_LoadInfo("OLD001", "", *items);
    ASSERT_EQ(items->Count(), 2);
    // The same database is both source and target here; only the project ID differs.
    database.QUERY_CopyDEFs(*items, database, "OLD001", "NEW001");

    auto copied = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    database.QUERY_LoadInfo("NEW001", "", *copied);
    ASSERT_EQ(copied->Count(), 2);
    // Ordered by name: the group first.
    const TGClass_GQQuery* copiedGroup = QueryOf(*ItemAt(*copied, 0));
    const TGClass_GQQuery* copiedSelect = QueryOf(*ItemAt(*copied, 1));
    ASSERT_NE(copiedGroup, nullptr);
    ASSERT_NE(copiedSelect, nullptr);
    // Only the literal of the old ID changes; a longer ID that begins with it stays.
    EXPECT_EQ(copiedSelect->FirstSingleQuery()->UserSQL()->SQL(),
              "SELECT * FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'NEW001' OR PRJ_ID = 'OLD0011'");
    const TGClass_GQResult& copiedResult = ResultOf(*copiedGroup);
    ASSERT_EQ(copiedResult.Objects()->ObjectCount(), 2);
    EXPECT_EQ(copiedResult.Objects()->ObjectAt(0)->ObjectIdent(), "NEW0010007???000");
    EXPECT_EQ(copiedResult.Objects()->ObjectAt(1)->ObjectIdent(), "NEW0010007SCH001");
    // The group's project entry is checked as well as its objects, since a copy that changed only
    // the idents would still point to the old project.
    const auto* project = dynamic_cast<const TGClass_ProjectParams*>(copiedResult.Projects()->At(0)->AsVarnik());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->PrjID(), "NEW001");
    EXPECT_EQ(project->PrjDatabaseName(), database.DatabaseName());

    // The source rows stay as they were.
    auto source = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    // Loaded anew, so the comparison sees the stored rows and not objects in memory. Index 1 is
    // again "Brunnen", after "Auswahl", and its SQL must still equal the text of the query built
    // at the start.
    database.QUERY_LoadInfo("OLD001", "", *source);
    EXPECT_EQ(QueryOf(*ItemAt(*source, 1))->FirstSingleQuery()->UserSQL()->SQL(),
              single->UserSQL()->SQL());
  });
}

class DefaultQueriesTest : public DatabaseQueryModelTest {
 protected:
  static void AddObjectTypes(TGClass_Database& database) {
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "BOHRPUNKTE", "Bohrpunkte Süd");
  }
  // Answers the same for every object type and database. Each of the two types gives a project one
  // more MESQUERY default query; the test that registers no such fake gets location queries only.
  // An unknown type has no display name, which leads to the fallback to the stored name.
  struct TInvestigationTypes : TNoMeasurementDescription {
    std::vector<std::string> ObjectTypeInvestigationTypes(TGClass_Database&, std::string_view) override {
      return {"SCHICHT", "WASSER"};
    }
    std::optional<std::string> InvestigationTypeDisplayName(TGClass_Database&, std::string_view type) override {
      if (type == "SCHICHT") return "Schichten";
      if (type == "WASSER") return "Wasser";
      return std::nullopt;
    }
  };

  // Flattens a default query into plain values, so that one comparison of two vectors covers
  // content, order and number of the queries. The defaulted operator compares all five members.
  struct TRow {
    std::string Desc;
    std::string Name;
    std::string ObjectDescriptor;
    TGQ_QueryType Type;
    std::string FirstTable;  // of the first single query; "-" without one
    bool operator==(const TRow&) const = default;
  };
  // GoogleTest finds this function by argument-dependent lookup and uses it in failure messages;
  // without it a differing row would be printed as raw bytes.
  friend void PrintTo(const TRow& row, std::ostream* out) {
    *out << row.Desc << "|" << row.Name << "|" << row.ObjectDescriptor << "|" << int(row.Type) << "|"
         << row.FirstTable;
  }

  // An item without a real query is reported and left out, so the result is then shorter than the
  // list. A query without single queries, or whose first one yields no table, gets "-" as its
  // table.
  static std::vector<TRow> Rows(const TGClass_PrjDefItems& items) {
    std::vector<TRow> rows;
    for (std::int32_t i = 0; i < items.Count(); ++i) {
      const TGClass_PrjDefItem* item = ItemAt(items, i);
      const TGClass_GQQuery* query = QueryOf(*item);
      if (query == nullptr) {
        ADD_FAILURE() << item->Obj_Name() << " holds no real query";
        continue;
      }
      const TGClass_GQSingleQuery* first = query->FirstSingleQuery();
      const TGClass_GQTable* table = first != nullptr ? first->Tables()->TableAt(0) : nullptr;
      rows.push_back({item->Obj_Desc(), item->Obj_Name(), query->ObjectDescriptor, query->QueryType(),
                      table != nullptr ? table->TableName() : "-"});
      // The name is held twice, by the item and by the query. A row takes only the item's, so the
      // match between the two is checked here.
      EXPECT_EQ(query->QueryName(), item->Obj_Name());
    }
    return rows;
  }
};

TEST_F(DefaultQueriesTest, AProjectsDefaultQueriesAreRealQueriesReplacedByASystemQueryThatSaysSo) {
  TRegisteredFake<TInvestigationTypes> investigationTypes(RegisterMeasurementDescription);
  // "All objects" is replaced by a query whose names are message numbers; "Wasser" by one named
  // by its text. A system query that does not say so replaces nothing.
  auto allObjects = NodeQuery("2316", gqqn_ProjectQueries, gqqrt_loc);
  allObjects->SetReplaceDefaultVarnikQuery(true);
  allObjects->SetDefaultVarnikQueryName("2316");
  // A table name of its own marks the replacement: the built-in default queries start with
  // VARNIK_LOC_LOCREG, so the first table shows which of the two ended up in the project.
  allObjects->Queries()->SingleQueries()->AddSingleQuery()->Tables()->AddTable("EIGENE_TABELLE");
  // The files lie in different subfolders, so the reload has to search below QUERYDEF. The last
  // check of the test expects this query at index 0.
  PutSystemQuery("a/Alle.VSQ", *allObjects);
  auto water = NodeQuery("Wasser eigen", gqqn_ProjectQueries, gqqrt_mes);
  water->SetReplaceDefaultVarnikQuery(true);
  // This name says which default query is replaced, while the query's own name is the one shown
  // afterwards. "wasser" finds the default query "Wasser" regardless of case, and the project then
  // lists "Wasser eigen".
  water->SetDefaultVarnikQueryName("wasser");
  PutSystemQuery("b/Wasser.VSQ", *water);
  auto silent = NodeQuery("Schichten", gqqn_ProjectQueries, gqqrt_mes);
  silent->SetDefaultVarnikQueryName("Schichten");
  PutSystemQuery("c/Schichten.VSQ", *silent);
  // Has to come after the last file is written and before a project is opened, because the default
  // queries are matched against the loaded collection and not against the folder.
  ReloadGlobalSystemQueries(PathOf("QUERYDEF"));

  OnEveryEngine([&](TGClass_Database& database) {
    AddObjectTypes(database);
    database.PROJECT_Create(*NewParams(database, "BG0001"));
    TGClass_DatabaseProject* project = database.PROJECT_Needed("BG0001");
    ASSERT_NE(project, nullptr);
    // The replacement for all objects gets the type gqgqt_AllObjectsReplace, while the one for
    // "WASSER" keeps gqgqt_SysExecute but takes over the descriptor of the query it replaces.
    // "Schichten" still has the built-in type and table. "Wasser eigen" was saved without single
    // queries, hence "-".
    const std::vector<TRow> expected{
        {"LOCQUERY", GetResourceText(2316), "", gqgqt_AllObjectsReplace, "EIGENE_TABELLE"},
        {"LOCQUERY", "Bohrpunkte Süd", "BOHRPUNKTE", gqgqt_LocTypes, "VARNIK_LOC_LOCREG"},
        {"MESQUERY", "Schichten", "SCHICHT", gqgqt_InvTypes, "VARNIK_LOC_LOCREG"},
        {"MESQUERY", "Wasser eigen", "WASSER", gqgqt_SysExecute, "-"},
    };
    EXPECT_EQ(Rows(*project->ProjectQueries()), expected);
    // Adding them again finds each by its descriptor.
    database.PROJECT_AddDefaultQueries("BG0001", *project->ProjectQueries());
    // The comparison includes the length, so a query added a second time would show up as a fifth
    // row.
    EXPECT_EQ(Rows(*project->ProjectQueries()), expected);
    database.PROJECT_CloseAll();
  });
  // The loaded system query keeps its numeric name.
  EXPECT_EQ(GlobalSystemQueries()->SystemQuery(0)->GetGQQuery()->QueryName(), "2316");
}

TEST_F(DefaultQueriesTest, WithoutASystemQueryAllObjectsIsTheLocationTypeQueryOfEveryType) {
  // No system query was written in this test, so the reload leaves nothing that could replace a
  // default query. The first row therefore has the type gqgqt_AllObjects and the built-in table.
  ReloadGlobalSystemQueries(PathOf("QUERYDEF"));
  OnEveryEngine([&](TGClass_Database& database) {
    AddObjectTypes(database);
    database.PROJECT_Create(*NewParams(database, "BG0001"));
    TGClass_DatabaseProject* project = database.PROJECT_Needed("BG0001");
    // An ASSERT, because the option checks at the end dereference items 0 and 1 without testing
    // them.
    ASSERT_EQ(project->ProjectQueries()->Count(), 2);
    const std::vector<TRow> expected{
        {"LOCQUERY", GetResourceText(2316), "", gqgqt_AllObjects, "VARNIK_LOC_LOCREG"},
        {"LOCQUERY", "Bohrpunkte Süd", "BOHRPUNKTE", gqgqt_LocTypes, "VARNIK_LOC_LOCREG"},
    };
    EXPECT_EQ(Rows(*project->ProjectQueries()), expected);
    // Empty object types are hidden by default: only the object-type query carries the option.
    EXPECT_FALSE(ConfigOf(*QueryOf(*ItemAt(*project->ProjectQueries(), 0))).ConfigSysExecute()->OnlyIfResultsExists());
    EXPECT_TRUE(ConfigOf(*QueryOf(*ItemAt(*project->ProjectQueries(), 1))).ConfigSysExecute()->OnlyIfResultsExists());
    database.PROJECT_CloseAll();
  });
}

// The object manager names a stored query by what its descriptor stands for in the database.
TEST_F(DefaultQueriesTest, ObjectManagerNamesComeFromTheDatabasesOwnDefinitions) {
  TRegisteredFake<TInvestigationTypes> investigationTypes(RegisterMeasurementDescription);
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase());
  AddObjectTypes(*database);
  // Pairs a query type with a descriptor, since the same descriptor leads to different names:
  // "BOHRPUNKTE" gives the object type's display name for gqgqt_LocTypes, but the stored name for
  // gqgqt_InvTypes and gqgqt_SysExecute.
  struct TCase {
    TGQ_QueryType Type;
    std::string Descriptor;
    std::string Expected;  // the stored name is "Gespeichert"
  };
  // The all-objects types give the message text whatever the descriptor says. Location types are
  // looked up without regard to case, so "bohrpunkte" is found too, while "PEGEL" has no
  // definition and falls back to the stored name.
  const std::vector<TCase> cases = {
      {gqgqt_AllObjects, "", GetResourceText(2316)},
      {gqgqt_AllObjectsReplace, "BOHRPUNKTE", GetResourceText(2316)},
      {gqgqt_LocTypes, "BOHRPUNKTE", "Bohrpunkte Süd"},
      {gqgqt_LocTypes, "bohrpunkte", "Bohrpunkte Süd"},
      {gqgqt_LocTypes, "PEGEL", "Gespeichert"},
      {gqgqt_InvTypes, "WASSER", "Wasser"},
      {gqgqt_InvTypes, "BOHRPUNKTE", "Gespeichert"},
      {gqgqt_SysExecute, "BOHRPUNKTE", "Gespeichert"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Descriptor + " " + std::to_string(int(c.Type)));
    auto query = NewQuery("Abfrage", gqqet_sqlselect, gqqrt_loc);
    query->SetQueryType(c.Type);
    query->ObjectDescriptor = c.Descriptor;
    auto item = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
    // Differs from the query's own name "Abfrage", so a fallback result shows that the name came
    // from the item and not from the query.
    item->SetObj_Name("Gespeichert");
    // The item gets a bare pointer. The query is declared before the item and so outlives it
    // within each pass of the loop.
    item->InitializeQuery(query.get());
    EXPECT_EQ(database->QUERY_GetVOMName(item.get()), c.Expected);
  }
}

TEST_F(DatabaseQueryModelTest, NodeQuestionsAnswerFromTheQueryDefFolder) {
  PutSystemQuery("Bohrungen.VSQ", *NodeQuery("Bohrungen", gqqn_Location, gqqrt_loc, {"LOCTYPE=BOHRPUNKTE"}));
  PutSystemQuery("Alle.VSQ", *NodeQuery("Alle Orte", gqqn_Location, gqqrt_loc));
  PutSystemQuery("Datenbank.VSQ", *NodeQuery("Datenbank", gqqn_DatabaseQueries, gqqrt_mes));
  // Parent node and result type would fit a project node. Only the query type set next keeps this
  // query out, which is why gqqn_Project is expected to have no queries.
  auto other = NodeQuery("Andere", gqqn_Project, gqqrt_loc);
  other->SetQueryType(gqgqt_User);  // no system query type: belongs nowhere
  PutSystemQuery("Andere.VSQ", *other);
  ReloadGlobalSystemQueries(PathOf("QUERYDEF"));
  // Holding the shared pointer keeps the collection alive while queryNamed hands out references
  // into it. Queries are looked up by name so that the cases don't depend on load order, and an
  // unknown name throws instead of giving null.
  const std::shared_ptr<const TGClass_GQSystemQueries> loaded = GlobalSystemQueries();
  const auto queryNamed = [&](std::string_view name) -> const TGClass_GQQuery& {
    for (std::int32_t i = 0; i < loaded->Count(); ++i)
      if (loaded->SystemQuery(i)->GetGQQuery()->QueryName() == name) return *loaded->SystemQuery(i)->GetGQQuery();
    throw std::logic_error("no system query " + std::string(name));
  };
  // Result types are passed as a bit set in which the enumerator's value is the bit position. The
  // set has eight bits, so an enumerator of 8 or more would silently be cut to 0 here.
  constexpr std::uint8_t kLocations = 1u << gqqrt_loc;
  constexpr std::uint8_t kMesPoints = 1u << gqqrt_mes;

  OnEveryEngine([&](TGClass_Database& database) {
    struct TNodeCase {
      std::int32_t NodeType;
      bool HasQueries;
    };
    // The database node and the node for its queries are separate: "Datenbank" belongs to
    // gqqn_DatabaseQueries and must not be reported for gqqn_Database.
    for (const TNodeCase& c : std::vector<TNodeCase>{{gqqn_Database, false},
                                                     {gqqn_DatabaseQueries, true},
                                                     {gqqn_Project, false},
                                                     {gqqn_Location, true},
                                                     {gqqn_Mespoint, false}})
      EXPECT_EQ(database.QUERY_HasNodeQueries(c.NodeType), c.HasQueries) << c.NodeType;

    struct TAddCase {
      std::string Query;
      std::int32_t NodeType;
      std::uint8_t ResultTypes;
      std::string Condition;
      bool Expected;
    };
    // The three refusals of "Bohrungen" each change one thing against the first case: the location
    // type, the allowed result types or the node type. "Alle Orte" has no conditions and so
    // accepts "PEGEL", which "Bohrungen" refuses.
    const std::vector<TAddCase> cases{
        {"Bohrungen", gqqn_Location, kLocations, "BOHRPUNKTE", true},
        {"Bohrungen", gqqn_Location, kLocations, "bohrpunkte", true},
        {"Bohrungen", gqqn_Location, kLocations, "PEGEL", false},
        {"Bohrungen", gqqn_Location, kMesPoints, "BOHRPUNKTE", false},
        {"Bohrungen", gqqn_Project, kLocations, "BOHRPUNKTE", false},
        {"Alle Orte", gqqn_Location, kLocations, "PEGEL", true},
        // Conditions count only below location and measuring-point nodes.
        {"Datenbank", gqqn_DatabaseQueries, kMesPoints, "PEGEL", true},
        {"Andere", gqqn_Project, kLocations, "", false},
    };
    for (const TAddCase& c : cases) {
      SCOPED_TRACE(c.Query + " / " + c.Condition);
      EXPECT_EQ(database.QUERY_CanAddQueryToVOM(queryNamed(c.Query), c.NodeType, c.ResultTypes, c.Condition),
                c.Expected);
    }
    // Asks only about query and node type, without result types or a condition. "Andere" fails
    // here too, although gqqn_Project is the node type it was saved with.
    EXPECT_TRUE(database.QUERY_IsNodeQuery(queryNamed("Bohrungen"), gqqn_Location));
    EXPECT_FALSE(database.QUERY_IsNodeQuery(queryNamed("Andere"), gqqn_Project));
    // None replaces a default query.
    EXPECT_EQ(database.QUERY_FindReplaceDefaultQuery(kLocations, "Alle Orte"), nullptr);
  });
}

TEST_F(DatabaseQueryModelTest, AGroupGainsALocationOnce) {
  OnEveryEngine([&](TGClass_Database& database) {
    // The project has to exist, because the group also records the project of each location with
    // data from the database, as the check of the project name shows.
    database.PROJECT_Create(*NewParams(database, "BG0001"));
    auto group = NewQuery("Gruppe", gqqet_group, gqqrt_loc);
    EXPECT_TRUE(database.QUERY_CheckAddGroupLocationObject(*group, "BG0001", 7, "Brunnen 7"));
    // A location counts as present when project ID and number match; the visible name plays no
    // part. The call returns false and leaves the first name, "Brunnen 7", in place.
    EXPECT_FALSE(database.QUERY_CheckAddGroupLocationObject(*group, "BG0001", 7, "Brunnen 7 nochmals"));
    EXPECT_TRUE(database.QUERY_CheckAddGroupLocationObject(*group, "BG0001", 8, "Brunnen 8"));
    const TGClass_GQResult& result = ResultOf(*group);
    ASSERT_EQ(result.Objects()->ObjectCount(), 2);
    EXPECT_EQ(result.Objects()->ObjectAt(0)->ObjectIdent(), "BG00010007???000");
    EXPECT_EQ(result.Objects()->ObjectAt(0)->VisName(), "Brunnen 7");
    // Two locations of the same project share one project entry.
    ASSERT_EQ(result.Projects()->Count(), 1);
    const auto* project = dynamic_cast<const TGClass_ProjectParams*>(result.Projects()->At(0)->AsVarnik());
    EXPECT_EQ(project->PrjID(), "BG0001");
    EXPECT_EQ(project->PrjName(), "Projekt BG0001");
    database.PROJECT_CloseAll();
  });
}

TEST_F(DatabaseQueryModelTest, VirtualProjectQueriesHaveTheirShape) {
  OnEveryEngine([&](TGClass_Database& database) {
    // The object type's main table "BOHR" has the column PROJEKT, which the setting below names as
    // its project field. That link makes the table take part in virtual projects, and this one
    // setting is why exactly one query is expected.
    AddDefinedObjectType(*database.ObjectTypeDefinitions, "BOHRUNG", "Bohrungen",
                         {{"BOHR", 1, {"LOCID", "PROJEKT"}, kTestMainTab}});
    auto* management = dynamic_cast<TGClass_VirtualProjectManagement*>(
        database.VDODatabase->DatabaseSettings().VirtualProjectManagement());
    ASSERT_NE(management, nullptr);
    TGClass_VirtualProjectSetting* setting = management->GetVirtualProjectSettings()->AddSetting();
    setting->SetOTDescriptor("BOHRUNG");
    setting->SetProjectField("PROJEKT");
    std::vector<std::unique_ptr<TG_Varnik>> queries;
    // The project name contains an apostrophe to test the quoting: the condition must hold it
    // doubled, as 'O''Brien', or the literal would end after the O.
    database.UNIQUE_BuildQueriesForRegisteredMainTables("O'Brien", queries);
    ASSERT_EQ(queries.size(), 1u);
    const auto* query = dynamic_cast<const TGClass_GQQuery*>(queries[0].get());
    ASSERT_NE(query, nullptr);
    // Table names are asked of the database instead of being written out, as they can differ
    // between engines.
    const std::string T = database.SQL_GetTableName("LOC_BOHR");
    const std::string R = database.SQL_GetTableName("LOC_LOCREG");
    EXPECT_EQ(query->QueryName(), "Bohrungen");
    EXPECT_EQ(query->QueryResultType(), gqqrt_loc);
    EXPECT_EQ(query->QueryExecuteType(), gqqet_sqlselect);
    ASSERT_EQ(query->SingleQueries()->Count(), 1);
    const TGClass_GQSingleQuery* single = query->FirstSingleQuery();
    EXPECT_EQ(single->QueryType(), gqsqt_UserTemplate);
    TStringList tables;
    single->Tables()->GetTableNames(tables);
    // The main table comes before the location register, and the list's text ends every name with
    // a line break, the last one included.
    EXPECT_EQ(tables.Text(), T + "\r\n" + R + "\r\n");
    EXPECT_EQ(single->TemplateJoin()->From(), SQLInnerJoinOnLocation(T, R));
    ASSERT_EQ(single->Where()->OrCount(), 1);
    ASSERT_EQ(single->Where()->OrAt(0)->AndCount(), 1);
    const TGClass_GQAnd* condition = single->Where()->OrAt(0)->AndAt(0);
    EXPECT_EQ(condition->FieldName(), T + ".PROJEKT");
    EXPECT_EQ(condition->Condition(), " = 'O''Brien'");
    const TGClass_GQTemplateDestFields* dest = single->TemplateDestFields();
    // Destination fields are numbered from 1 while the vector starts at 0, hence ident - 1 in the
    // loop. INVID of the location register fills both field 3 and field 6, and field 8 stays
    // empty.
    const std::vector<std::string> expectedDest{T + ".PRJ_ID", T + ".LOCID",  R + ".INVID", R + ".XCOORD",
                                                R + ".YCOORD", R + ".INVID", R + ".EPSG",  ""};
    for (std::int32_t ident = 1; ident <= 8; ++ident)
      EXPECT_EQ(dest->Field(ident), expectedDest[ident - 1]) << ident;
    ASSERT_EQ(single->Visuals()->Count(), 1);
    EXPECT_EQ(single->Visuals()->VisualAt(0)->FieldName(), T + ".LONGNAME");
    ASSERT_EQ(single->ResultFields()->Count(), 3);
    EXPECT_EQ(single->ResultFields()->ResultFieldAt(0)->FieldName(), R + ".INVID");
    EXPECT_EQ(single->ResultFields()->ResultFieldAt(1)->FieldName(), T + ".LONGNAME");
    EXPECT_EQ(single->ResultFields()->ResultFieldAt(2)->FieldName(), T + ".SHORTNAME");
  });
}

// Schema-qualified names, as the virtual-project query carries them, get the owner once.
TEST_F(DatabaseQueryModelTest, AnOwnerQualifiedTableGetsItsOwnerOnce) {
  std::unique_ptr<TG_Varnik> built =
      QueryModel().VirtualProjectQuery("dbo.VARNIK_LOC_BOHR", "VARNIK_LOC_LOCREG", "PROJEKT", "X", "Bohrungen");
  const auto* query = dynamic_cast<const TGClass_GQQuery*>(built.get());
  ASSERT_NE(query, nullptr);
  const TGClass_GQTables* tables = query->FirstSingleQuery()->Tables();
  // Three cases in one text: the column prefix already has the owner, the first table has it in
  // capitals and stays as written, and only the bare VARNIK_LOC_LOCREG gets "dbo." in front.
  EXPECT_EQ(tables->AddDBOwnerNames("dbo.", "SELECT dbo.VARNIK_LOC_BOHR.LOCID FROM DBO.VARNIK_LOC_BOHR, VARNIK_LOC_LOCREG"),
            "SELECT dbo.VARNIK_LOC_BOHR.LOCID FROM DBO.VARNIK_LOC_BOHR, dbo.VARNIK_LOC_LOCREG");
}

class DictionaryConditionTest : public DatabaseQueryModelTest {
 protected:
  // The registration has to exist before its folder can be set. The base fixture is already
  // complete at this point, so PathOf can be used.
  DictionaryConditionTest() {
    CreateSystemDictionaryRegistration();
    SystemDictionaryRegistration()->SetSystemFolder(PathOf(""));
    RegisterDictionaryServices();
  }
  // Runs before the base destructor, so the registration and its conditions are gone before the
  // condition text is unregistered.
  ~DictionaryConditionTest() override { FreeSystemDictionaryRegistration(); }
};

TEST_F(DictionaryConditionTest, AConditionInDICREGLoadsIntoTheWhereClassesAndFillsOnlyTheMatchingCodes) {
  TGClass_DictionaryRegistrationItem* item =
      SystemDictionaryRegistration()->AddRegistrationItem("DBGEST", "Gesteine DB", ";", 0x20, 1, {});
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseSource("TEST_DICT");
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "CODE");
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "LONGTXT");
  auto* where = dynamic_cast<TGClass_GQWhere*>(item->DRI_DBOption()->GetGQWhere());
  ASSERT_NE(where, nullptr);
  // Conditions within one group are joined by AND, the groups themselves by OR. The second group
  // lets code 'a' in although its long text does not begin with K.
  TGClass_GQOr* group = where->AddOr();
  group->AddAnd("CODE", "<> 'b'", true);
  group->AddAnd("LONGTXT", "LIKE 'K%'", true);
  where->AddOr()->AddAnd("CODE", "= 'a'", true);
  SystemDictionaryRegistration()->SaveDictionaryRegistration(PathOf(""));

  // Read back from the file into a fresh registration.
  FreeSystemDictionaryRegistration();
  // From here on item, where and group belong to the freed registration and must not be used; the
  // test goes on with loaded and loadedWhere.
  CreateSystemDictionaryRegistration();
  SystemDictionaryRegistration()->SetSystemFolder(PathOf(""));
  SystemDictionaryRegistration()->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  TGClass_DictionaryRegistrationItem* loaded = SystemDictionaryRegistration()->GetRegistrationItemByDescriptor("DBGEST");
  ASSERT_NE(loaded, nullptr);
  const auto* loadedWhere = dynamic_cast<const TGClass_GQWhere*>(loaded->DRI_DBOption()->GetGQWhere());
  ASSERT_NE(loadedWhere, nullptr);
  // Every condition, every group of several conditions and the whole clause get their own
  // brackets, so the OR cannot mix with the ANDs when the text is put into a larger statement.
  EXPECT_EQ(loadedWhere->GetWhereClausel(TGQ_QueryBuildSQLOptions{qbusqlo_Preview}, false),
            "(((CODE <> 'b') AND (LONGTXT LIKE 'K%')) OR (CODE = 'a'))");

  OnEveryEngine([&](TGClass_Database& database) {
    database.VDODatabase->ExecuteSQL("CREATE TABLE TEST_DICT (CODE VARCHAR(10), LONGTXT VARCHAR(60))");
    // Each row tests one path: 'a' passes through the second group, 'b' fits LIKE 'K%' but is
    // excluded by its code, 'c' passes the first group, and 'd' fits neither. That leaves a and c.
    for (const char* row : {"('a', 'Ton')", "('b', 'Kies b')", "('c', 'Kies')", "('d', 'Sand')"})
      database.VDODatabase->ExecuteSQL(std::string("INSERT INTO TEST_DICT (CODE, LONGTXT) VALUES ") + row);
    // Only the descriptor is passed, so the entry is looked up in the system registration. That is
    // the same entry as loaded, which is why the outcome of the load can be read from it below.
    const auto* dictionary =
        dynamic_cast<const TGClass_Dictionary*>(database.DICTIONARY_LoadDatabaseDictionary("DBGEST"));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(loaded->Dic_DatabaseSuccLoad) << loaded->Dic_DatabaseLoadError;
    std::vector<std::string> codes;
    for (std::int32_t i = 0; i < dictionary->Codes()->CodeCount(); ++i)
      codes.push_back(dictionary->Codes()->CodeAt(i)->Code());
    EXPECT_EQ(codes, (std::vector<std::string>{"a", "c"}));
    // The registration outlives the single engine. Unloading makes the next engine read its own
    // TEST_DICT instead of finding the dictionary already loaded.
    SystemDictionaryRegistration()->UnLoadDictionary("DBGEST");
  });
}

}  // namespace
}  // namespace varnik
