// Stored queries of a database: the statements of a row, storing and reading back rows with
// their query blobs on every test engine, copying rows between databases, and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/Property.h"
#include "core/model/QueryBase.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/PrjDefsRows.h"
#include "database/tests/support/RegisteredFake.h"
#include "sql/StructureCheck.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Queries are turned into bytes and back here, so the tests can compare a stored blob byte for
// byte with what was written; a null query counts as no bytes. On each test engine the fixture
// opens a database with the PRJDEFS table, runs the test body and drops the table again. Inside a
// body, QUERY_AddQuery and QUERY_HandleData change the row and the caller's item list together,
// and QUERY_LoadInfo then reads the rows into a separate list for the check. Other tests look at
// the statement text alone, at copying into a second database and at the errors raised.
Bytes QueryBytes(const TG_Varnik* query) {
  if (query == nullptr) return {};
  TVarnikStream stream;
  const_cast<TG_Varnik*>(query)->SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// The counterpart of QueryBytes: a query loaded from bytes and saved again must give the same
// bytes, which is what the blob checks rest on. The caller owns the result.
std::unique_ptr<TGClass_QueryPassThrough> LoadedQuery(const Bytes& bytes) {
  auto query = std::make_unique<TGClass_QueryPassThrough>();
  TVarnikStream stream(bytes);
  query->LoadVarnikClassFromStream(stream);
  return query;
}

// Splits at CR LF and skips both characters. The rest after the last break is added even when it
// is empty: "a", break, "b" gives two lines, and a text ending in a break gives an extra empty
// one, so a stray break at the end of a statement is noticed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    lines.push_back(text.substr(start, pos - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Gives null when the entry is of another class. The index has to be within the list.
TGClass_PrjDefItem* ItemAt(const TGClass_PrjDefItems& items, std::int32_t index) {
  return dynamic_cast<TGClass_PrjDefItem*>(items.At(index)->AsVarnik());
}


// Looks for the whole line anywhere in the error's list, so a test can check one message without
// fixing how many contexts surround it.
bool HasLine(const EVarnikError& e, const std::string& line) {
  TStringList lines;
  ErrorListToStrings(e, lines);
  for (std::int32_t i = 0; i < lines.Count(); ++i)
    if (lines[i] == line) return true;
  return false;
}

class StoredQueriesTest : public TTempFolderTest {
 protected:
  // The classes are registered once per process, before a test creates its first object through
  // CreateRoot.
  StoredQueriesTest() : TTempFolderTest("stored-queries") { RegisterCoreClassesOnce(&ProvideDatabaseClasses); }

  // As a member it covers the whole test, so the expected texts and the raised errors are taken
  // from the same English message table.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  static std::unique_ptr<TGClass_Database> OpenDatabase(const TTestEngine& engine, std::string_view name) {
    return OpenPrjDefsDatabase(engine, name);
  }

  static void DropTable(TGClass_Database& database) { DropPrjDefsTable(database); }

  template <typename F>
  void ForEachEngine(F body) {
    // SQLite takes a file of zero bytes as a new, empty database, so each test starts without
    // tables.
    WriteBytes("queries.db", "");
    for (const TTestEngine& engine : TestEngines(PathOf("queries.db"))) {
      SCOPED_TRACE(engine.Name);
      // An error on one engine is recorded with all its lines, and the loop goes on to the next
      // engine.
      try {
        auto database = OpenDatabase(engine, "Prüfdaten");
        body(*database);
        // An ASSERT that fails in the body returns from the body alone, so the table is still
        // dropped here.
        DropTable(*database);
      } catch (const EVarnikError& e) {
        TStringList lines;
        ErrorListToStrings(e, lines);
        ADD_FAILURE() << lines.Text();
      }
    }
  }
};

TEST_F(StoredQueriesTest, StatementsLineByLine) {
  // The field list alone is enough to build the statements; no connection is opened in this test.
  sql::TVDOFieldDefs defs;
  AddPrjDefsFields(defs);
  struct TCase {
    sql::TExeCmdAction Action;
    std::string ProjectID;
    std::vector<std::string> Expected;
  };
  // Parameters are numbered by the position of the field, with PRJ_ID at 0: OBJ_ID is :P1 and
  // OBJ_OWNER is :P5. An update leaves the first two fields out but keeps the numbering, so it
  // starts at :P2.
  const std::vector<TCase> cases = {
      {sql::tecmd_insert, "P00001",
       {"INSERT INTO ZAV.VARNIK_SYS_PRJDEFS (", "PRJ_ID,", "OBJ_ID,", "OBJ_DESC,", "OBJ_NAME,", "OBJ_OPT,",
        "OBJ_OWNER)", " VALUES (", "'P00001',", ":P1,", ":P2,", ":P3,", ":P4,", ":P5)"}},
      // The project ID is a literal: an apostrophe is doubled, in the values and in the condition.
      {sql::tecmd_insert, "O'B",
       {"INSERT INTO ZAV.VARNIK_SYS_PRJDEFS (", "PRJ_ID,", "OBJ_ID,", "OBJ_DESC,", "OBJ_NAME,", "OBJ_OPT,",
        "OBJ_OWNER)", " VALUES (", "'O''B',", ":P1,", ":P2,", ":P3,", ":P4,", ":P5)"}},
      // PRJ_ID and OBJ_ID are never updated.
      {sql::tecmd_update, "O'B",
       {"UPDATE ZAV.VARNIK_SYS_PRJDEFS  SET ", "OBJ_DESC = :P2,", "OBJ_NAME = :P3,", "OBJ_OPT = :P4,",
        "OBJ_OWNER = :P5", " WHERE (PRJ_ID = 'O''B') AND (OBJ_ID = 7)"}},
      {sql::tecmd_delete, "DBDEF", {"DELETE FROM ZAV.VARNIK_SYS_PRJDEFS  WHERE (PRJ_ID = 'DBDEF') AND (OBJ_ID = 7)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ProjectID);
    // The 7 is the row ID. It appears only in the conditions of update and delete; an insert
    // passes the ID as :P1.
    EXPECT_EQ(Lines(TGClass_Database::QUERY_HandleDataSQL(c.Action, "ZAV.VARNIK_SYS_PRJDEFS", defs, c.ProjectID, 7)),
              c.Expected);
  }
}

TEST_F(StoredQueriesTest, StoresAndReadsBackQueriesWithTheirBlobs) {
  ForEachEngine([&](TGClass_Database& database) {
    // The project ID used throughout this test contains an apostrophe, so every statement that
    // writes it as a literal has to double it or the engine rejects it.
    auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    // A new query takes the next free ID and the default name.
    TGClass_PrjDefItem* added = database.QUERY_AddQuery(0, 0, "", "P'0001", *list);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Obj_Ident(), 1);
    EXPECT_EQ(added->Obj_Desc(), "LOCQUERY");
    EXPECT_EQ(added->Obj_Name(), GetResourceText(2341));
    // The first number chooses between query and group, the second between location and
    // measurement: 0, 0 gives LOCQUERY and 1, 1 gives MESGROUP. In other tests 0, 1 gives MESQUERY
    // and 1, 0 gives LOCGROUP.
    TGClass_PrjDefItem* group = database.QUERY_AddQuery(1, 1, "", "P'0001", *list);
    EXPECT_EQ(group->Obj_Ident(), 2);
    EXPECT_EQ(group->Obj_Desc(), "MESGROUP");
    EXPECT_EQ(group->Obj_Name(), GetResourceText(2350));

    // A given query is stored verbatim, header and items.
    const Bytes stored = StoredQuery("Bohrungen Süd");
    auto query = LoadedQuery(stored);
    TGClass_PrjDefItem* given = database.QUERY_AddQuery(*query, "P'0001", *list);
    // The ID continues after the two rows above, whatever kind of item they are.
    EXPECT_EQ(given->Obj_Ident(), 3);
    EXPECT_EQ(QueryBytes(given->Obj_Data()), stored);

    // Rows of another project and layer-query rows without a blob.
    database.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO VARNIK_SYS_PRJDEFS (PRJ_ID,OBJ_ID,OBJ_DESC,OBJ_NAME,OBJ_OPT) VALUES ('P00002',4,'LOCQUERY','Fremd',0)");
    // The doubled apostrophe is the SQL spelling of the same project ID. Without a blob the row
    // must still load, with its item holding no query.
    database.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO VARNIK_SYS_PRJDEFS (PRJ_ID,OBJ_ID,OBJ_DESC,OBJ_NAME,OBJ_OPT) VALUES ('P''0001',5,'GLQEXEC','Ausgeführt',3)");

    auto loaded = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    database.QUERY_LoadInfo("P'0001", "", *loaded);
    // Five rows are in the table by now: three added through the database object and two inserted
    // directly. Only the foreign one is left out.
    ASSERT_EQ(loaded->Count(), 4);
    struct TRow {
      std::int32_t Ident;
      std::string Desc;
      std::string Name;
      std::int32_t Opt;
      bool HasQuery;
    };
    // Ordered by name.
    const std::vector<TRow> expected = {
        {5, "GLQEXEC", "Ausgeführt", 3, false},
        {3, "LOCQUERY", "Bohrungen Süd", 0, true},
        {1, "LOCQUERY", added->Obj_Name(), 0, true},
        {2, "MESGROUP", group->Obj_Name(), 0, true},
    };
    // Two of the names come from the message table, so their place among the others is not fixed
    // here. Sorting the expected rows by name keeps the check valid for whatever texts the table
    // holds.
    std::vector<TRow> sorted = expected;
    std::sort(sorted.begin(), sorted.end(), [](const TRow& a, const TRow& b) { return a.Name < b.Name; });
    for (std::int32_t i = 0; i < loaded->Count(); ++i) {
      const TGClass_PrjDefItem* item = ItemAt(*loaded, i);
      SCOPED_TRACE(item->Obj_Name());
      EXPECT_EQ(item->Obj_Ident(), sorted[i].Ident);
      EXPECT_EQ(item->Obj_Desc(), sorted[i].Desc);
      EXPECT_EQ(item->Obj_Name(), sorted[i].Name);
      EXPECT_EQ(item->Obj_Opt(), sorted[i].Opt);
      // No owner was given for any of these rows, neither by QUERY_AddQuery nor in the direct
      // insert; it reads back as an empty text.
      EXPECT_EQ(item->Obj_Owner(), "");
      EXPECT_EQ(item->Obj_Data() != nullptr, sorted[i].HasQuery);
      if (item->Obj_Ident() == 3) {
        EXPECT_EQ(QueryBytes(item->Obj_Data()), stored);
      }
    }

    // The extra condition narrows the rows.
    auto narrowed = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    // The condition is plain SQL and is applied in addition to the project ID; an empty text, as
    // in the call above, means no further restriction.
    database.QUERY_LoadInfo("P'0001", "OBJ_DESC = 'MESGROUP'", *narrowed);
    ASSERT_EQ(narrowed->Count(), 1);
    EXPECT_EQ(ItemAt(*narrowed, 0)->Obj_Ident(), 2);
  });
}

TEST_F(StoredQueriesTest, UpdateLoadDataAndDelete) {
  ForEachEngine([&](TGClass_Database& database) {
    auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    TGClass_PrjDefItem* item = database.QUERY_AddQuery(0, 1, "Pegel", "P00001", *list);
    ASSERT_EQ(list->Count(), 1);

    // The query carries a name of its own, "Pegel Ost ä", that differs from the item's "Pegel
    // Ost". The row must take the item's name while the blob keeps the query's.
    const Bytes stored = StoredQuery("Pegel Ost ä");
    auto query = LoadedQuery(stored);
    item->InitializeQuery(query.get());
    item->SetObj_Name("Pegel Ost");
    item->SetObj_Opt(12);
    // The item is passed by reference because a delete through the same method sets it to null. An
    // update leaves it in the list.
    database.QUERY_HandleData(sql::tecmd_update, "P00001", item, list.get());

    auto reread = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    database.QUERY_LoadInfo("P00001", "", *reread);
    ASSERT_EQ(reread->Count(), 1);
    EXPECT_EQ(ItemAt(*reread, 0)->Obj_Name(), "Pegel Ost");
    EXPECT_EQ(ItemAt(*reread, 0)->Obj_Opt(), 12);
    // The kind of the row was fixed when it was added; changing name, option and query does not
    // touch it.
    EXPECT_EQ(ItemAt(*reread, 0)->Obj_Desc(), "MESQUERY");

    // QUERY_LoadData replaces the item's query with the stored one.
    auto bare = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
    // Project ID and row ID are all that is needed to find the blob, so the item gets neither a
    // name nor a kind. The ID has to be taken before the delete below clears the pointer.
    bare->SetObj_Ident(item->Obj_Ident());
    database.QUERY_LoadData("P00001", *bare);
    EXPECT_EQ(QueryBytes(bare->Obj_Data()), stored);

    // The delete removes the row and the list entry and clears the caller's pointer, so the item
    // cannot be used afterwards.
    database.QUERY_HandleData(sql::tecmd_delete, "P00001", item, list.get());
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(list->Count(), 0);
    reread = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    database.QUERY_LoadInfo("P00001", "", *reread);
    EXPECT_EQ(reread->Count(), 0);
  });
}

TEST_F(StoredQueriesTest, ErrorsNameTheDefinition) {
  ForEachEngine([&](TGClass_Database& database) {
    // A row that is not there has no query to load.
    auto missing = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
    // The table is empty at this point, so no row can have this ID. Name and kind are set only
    // because the message quotes them along with the ID.
    missing->SetObj_Ident(99);
    missing->SetObj_Desc("LOCQUERY");
    missing->SetObj_Name("Brunnen");
    const EVarnikError loadError = RaisedError([&] { database.QUERY_LoadData("P00001", *missing); });
    EXPECT_EQ(loadError.ErrorCategorie(), EC_DataStructureError);
    EXPECT_TRUE(HasLine(loadError, GetResourceTextFmt(2343, {"Brunnen", "LOCQUERY", 99})));

    // Without the registered structure nothing is inserted and the new item is freed again.
    database.DatabaseStructures.DeleteTableStructure("PRJDEFS");
    auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    // The ID 1 in both messages shows that the next free ID was already chosen when the insert
    // failed. Kind and name are known by then too, so each level can name the definition.
    const EVarnikError addError = RaisedError([&] { database.QUERY_AddQuery(0, 0, "Quellen", "P00001", *list); });
    EXPECT_EQ(addError.ErrorCategorie(), EC_DataStructureError);
    EXPECT_TRUE(HasLine(addError, GetResourceTextFmt(2346, {"Quellen", "LOCQUERY", 1})));
    EXPECT_TRUE(HasLine(addError, GetResourceTextFmt(2344, {"Quellen", "LOCQUERY", 1})));
    // The item was meant for this list; after the failure the list must not hold it.
    EXPECT_EQ(list->Count(), 0);
  });
}

TEST_F(StoredQueriesTest, CopiesQueriesAndGroupsUnderTheNewProject) {
  TTempFolder other("stored-queries-dest");
  PutFileText(other.PathOf("dest.db"), "");
  // The destinations are listed in the same order as the engines that ForEachEngine walks through,
  // so the running index pairs each source with a destination on the same engine.
  const std::vector<TTestEngine> destinations = TestEngines(other.PathOf("dest.db"));
  std::size_t index = 0;
  ForEachEngine([&](TGClass_Database& source) {
    // The destination is a second database on the same engine (SQLite: another file).
    const TTestEngine& engine = destinations.at(index++);
    if (engine.Name != "SQLite") return;  // a server database would be the source itself
    auto destination = OpenDatabase(engine, "Ziel");
    auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    const Bytes stored = StoredQuery("Grundwasser");
    auto query = LoadedQuery(stored);
    source.QUERY_AddQuery(*query, "P00001", *list);
    source.QUERY_AddQuery(1, 0, "Gruppe", "P00001", *list);
    // The row has an ID and a name that place it apart from the two added above: by name the
    // source list runs "Ebenen", "Grundwasser", "Gruppe".
    source.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO VARNIK_SYS_PRJDEFS (PRJ_ID,OBJ_ID,OBJ_DESC,OBJ_NAME,OBJ_OPT) VALUES ('P00001',9,'GLQEXEC','Ebenen',0)");
    auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    source.QUERY_LoadInfo("P00001", "", *items);
    ASSERT_EQ(items->Count(), 3);

    source.QUERY_CopyDEFs(*items, *destination, "P00001", "P00002");
    auto copied = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
    destination->QUERY_LoadInfo("P00002", "", *copied);
    ASSERT_EQ(copied->Count(), 2);  // the executed layer query stays behind
    EXPECT_EQ(ItemAt(*copied, 0)->Obj_Name(), "Grundwasser");
    // Index 1 in the source is "Grundwasser", since "Ebenen" stands before it; in the copy it
    // moves to index 0. The row keeps its ID under the new project.
    EXPECT_EQ(ItemAt(*copied, 0)->Obj_Ident(), ItemAt(*items, 1)->Obj_Ident());
    EXPECT_EQ(QueryBytes(ItemAt(*copied, 0)->Obj_Data()), stored);
    EXPECT_EQ(ItemAt(*copied, 1)->Obj_Desc(), "LOCGROUP");

    // Database-wide rows are copied as database-wide rows.
    source.QUERY_AddDatabaseQuery(0, 1, "Alle Pegel");
    source.QUERY_CopyDatabaseDEFs(*destination);
    destination->QUERY_LoadDatabaseQueries();
    ASSERT_EQ(destination->DatabaseQueries->Count(), 1);
    EXPECT_EQ(ItemAt(*destination->DatabaseQueries, 0)->Obj_Name(), "Alle Pegel");
    EXPECT_EQ(ItemAt(*destination->DatabaseQueries, 0)->Obj_Desc(), "MESQUERY");
    // ForEachEngine drops only the source's table; the destination was opened here and is cleaned
    // up here.
    DropTable(*destination);
  });
}

TEST_F(StoredQueriesTest, OtherConnectionTypesLoadNothing) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  // Only the link object for this connection type is created. QUERY_LoadInfo must return quietly
  // and leave the caller's list empty.
  database->INIT_CreatePhysicalLink(ADO_DataBase, "Altbestand");
  auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  database->QUERY_LoadInfo("P00001", "", *list);
  EXPECT_EQ(list->Count(), 0);
  // Opening ignores the failure to read them.
  database->QUERY_LoadDatabaseQueries();
  EXPECT_EQ(database->DatabaseQueries->Count(), 0);
}

TEST_F(StoredQueriesTest, ObjectManagerNameAndDatabaseQueryNode) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  // No item is a valid argument and gives an empty name.
  EXPECT_EQ(database->QUERY_GetVOMName(nullptr), "");
  auto item = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
  item->SetObj_Name("Bohrungen Nord");
  EXPECT_EQ(database->QUERY_GetVOMName(item.get()), "Bohrungen Nord");

  // The node for database queries is refused while the database knows no object type; a single
  // defined type is enough to have it added.
  EXPECT_FALSE(database->QUERY_AddVOMDatabaseQueries());
  AddDefinedObjectType(*database->ObjectTypeDefinitions, "BOHRUNG", "Bohrung");
  EXPECT_TRUE(database->QUERY_AddVOMDatabaseQueries());
}

}  // namespace
}  // namespace varnik
