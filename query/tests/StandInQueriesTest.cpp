// Queries that the database model stored through the core's pass-through stand-in, before the
// query model was there, load from SYS_PRJDEFS into the real query class with all they hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/model/QueryBase.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/tests/support/PrjDefsRows.h"
#include "model/tables/TableClasses.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kProject = "P00001";

// Database, table and query classes are all needed here: the rows go through the database's item
// lists, and the loaded data must come back as TGClass_GQQuery.
void ProvideStandInTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideQueryClasses();
}

// Returns the object's class stream as raw bytes, so that two objects can be compared byte for
// byte.
Bytes Stored(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// A group with a condition and a result, as a program with the query model writes it.
Bytes GroupWithResult() {
  // Several kinds of content are filled, so that a part lost on the way shows up: name with an
  // umlaut, execute type, condition, single query and result objects.
  auto group = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  group->SetQueryName("Gruppe Süd");
  group->SetQueryExecuteType(gqqet_group);
  group->AddCondition("LOC.LOCID", "> 5");
  TGClass_GQSingleQuery* single = group->SingleQueries()->AddSingleQuery();
  single->SetQueryName("Teil 1");
  single->Tables()->AddTable("LOC");
  single->Where()->AddOr()->AddAnd("LOC.SHORTNAME", "LIKE 'B%'", true);
  group->MakeResultFromObjectIDs("Erste", TStringList{"P000010007???000", "P000010007BOH001"});
  return Stored(*group);
}

class StandInQueriesTest : public TTempFolderTest {
 protected:
  // Registration runs once per process, however many fixtures are built.
  StandInQueriesTest() : TTempFolderTest("stand-in-queries") { RegisterCoreClassesOnce(&ProvideStandInTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(StandInQueriesTest, RowsOfTheStandInLoadIntoTheRealClass) {
  const Bytes group = GroupWithResult();
  const Bytes minimal = StoredQuery("Bohrungen Nord");
  // The database file starts out empty, before the engines that get its path are opened.
  PutFileText(PathOf("queries.db"), "");
  for (const TTestEngine& engine : TestEngines(PathOf("queries.db"))) {
    SCOPED_TRACE(engine.Name);
    try {
      auto database = OpenPrjDefsDatabase(engine, "Prüfdaten");
      // The rows as the stand-in stored them: whatever it had read, verbatim.
      auto list = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
      for (const Bytes* bytes : {&group, &minimal}) {
        TGClass_QueryPassThrough standIn;
        TVarnikStream stream(*bytes);
        standIn.LoadVarnikClassFromStream(stream);
        database->QUERY_AddQuery(standIn, kProject, *list);
      }

      auto loaded = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
      // Loading into a second list makes sure that the checks see what came out of the database,
      // not what the inserts left in the first list.
      database->QUERY_LoadInfo(kProject, "", *loaded);
      ASSERT_EQ(loaded->Count(), 2);
      // Ordered by name.
      auto* northItem = dynamic_cast<TGClass_PrjDefItem*>(loaded->At(0)->AsVarnik());
      // The group was inserted first but comes second, because "Bohrungen Nord" sorts before
      // "Gruppe Süd".
      auto* southItem = dynamic_cast<TGClass_PrjDefItem*>(loaded->At(1)->AsVarnik());
      ASSERT_NE(northItem, nullptr);
      ASSERT_NE(southItem, nullptr);
      const auto* north = dynamic_cast<const TGClass_GQQuery*>(northItem->Obj_Data());
      // Obj_Data hands out a const object, while Stored takes a mutable one; the cast serves the
      // comparison at the end.
      auto* south = dynamic_cast<TGClass_GQQuery*>(const_cast<TG_Varnik*>(southItem->Obj_Data()));
      ASSERT_NE(north, nullptr) << "the real class, not the stand-in";
      ASSERT_NE(south, nullptr);

      EXPECT_EQ(north->QueryName(), "Bohrungen Nord");
      EXPECT_EQ(north->QueryType(), gqgqt_User) << "items it lacks keep their defaults";
      ASSERT_NE(north->QueryResult(), nullptr);
      EXPECT_EQ(north->ObjectCount(), 0);

      EXPECT_EQ(south->QueryName(), "Gruppe Süd");
      EXPECT_EQ(south->QueryExecuteType(), gqqet_group);
      ASSERT_EQ(south->ObjectCount(), 2);
      EXPECT_EQ(south->ObjectAt(1)->ObjectIdent(), "P000010007BOH001");
      // Both identifiers start with P00001 and 0007, so both belong to location 7 of that project;
      // the look-up returns the first of them.
      EXPECT_EQ(south->QueryResult()->Objects()->FindLocationObject("P00001", 7), south->ObjectAt(0));
      // The query was named "Teil 1"; the look-up ignores case.
      const TGClass_GQSingleQuery* single = south->SingleQueries()->FindQuery("teil 1");
      ASSERT_NE(single, nullptr);
      TGQ_QueryBuildSQLOptions preview;
      preview.Include(qbusqlo_Preview);
      EXPECT_EQ(single->Where()->GetWhereClausel(preview, false), "(LOC.SHORTNAME LIKE 'B%')");
      // Written back by the real class, the group is the stream the stand-in kept.
      EXPECT_EQ(Stored(*south), group);
      DropPrjDefsTable(*database);
    } catch (const EVarnikError& e) {
      // An error on one engine is reported with its whole error list and the loop goes on with the
      // next engine.
      TStringList lines;
      ErrorListToStrings(e, lines);
      ADD_FAILURE() << lines.Text();
    }
  }
}

}  // namespace
}  // namespace varnik
