// The record a portal link reads for a frame object, as the server registers it: the first row
// of the frame query's result for that object on SQLite and PostgreSQL, none for an object whose
// result is empty or for what is no frame query, and the refusal of a bad object ID.
#include <gtest/gtest.h>

#include <memory>

#include "core/util/VarnikError.h"
#include "drawings/data/FrameDatabaseView.h"
#include "drawings/data/ObjectFrameDataServices.h"
#include "drawings/data/PortalLinkRecords.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PortalLinkModel.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/SingleQuery.h"
#include "query/tests/support/QueryEngineFixture.h"

namespace varnik {
namespace {

class PortalLinkRecordsDatabaseTest : public TQueryEngineTest {
 protected:
  PortalLinkRecordsDatabaseTest() : TQueryEngineTest("portallink-records") {}
};

TEST_F(PortalLinkRecordsDatabaseTest, TheFirstRowOfTheFrameObjectsResult) {
  OnQueryEngines(&CreateObjectTables, [](TGClass_Database& database) {
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = frame->AddSingleQuery();
    query->SetQueryName("ByObject");
    query->SetQueryType(gqsqt_UserSQL);
    query->UserSQL()->SetSQL("SELECT LONGNAME FROM VARNIK_LOC_LOCREG WHERE INVID = '$INVID$'");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    const std::unique_ptr<IFrameQueries> queries = FrameQueriesView(frame.get(), executor.get());
    const IPortalLinkRecordSource& source = DrawingPortalLinkRecords();
    const IFrameDatabase& view = *FrameDatabaseView(&database);

    struct TCase {
      const char* ObjectID;
      const char* Found;  // null: no record
    };
    for (const TCase& c : {TCase{"PRJ0010001???000", "Bohrung Eins"}, TCase{"HIDDEN0001???000", nullptr}}) {
      SCOPED_TRACE(c.ObjectID);
      TG_Varnik* structure = nullptr;
      TG_Varnik* record = nullptr;
      const bool found =
          source.FirstFrameQueryRecord(view, *queries, *query, tmofot_location, c.ObjectID, "", structure, record);
      ASSERT_EQ(found, c.Found != nullptr);
      if (!found) {
        EXPECT_EQ(structure, nullptr);
        EXPECT_EQ(record, nullptr);
        continue;
      }
      ASSERT_NE(dynamic_cast<TGClass_TableStructure*>(structure), nullptr);
      auto* row = dynamic_cast<TGClass_Record*>(record);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->GetValue("LONGNAME"), c.Found);
    }

    // An object ID outside the rule is refused before anything runs; without query helper, or for
    // a query that is not the frame's, no record.
    TG_Varnik* structure = nullptr;
    TG_Varnik* record = nullptr;
    try {
      source.FirstFrameQueryRecord(view, *queries, *query, tmofot_location, "PRJ001' OR '1'='1", "", structure,
                                   record);
      ADD_FAILURE() << "accepted";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 5931);
    }
    EXPECT_FALSE(source.FirstFrameQueryRecord(view, *FrameQueriesView(frame.get(), nullptr), *query, tmofot_location,
                                              "PRJ0010001???000", "", structure, record));
    auto other = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
    other->AssignClass(query);
    EXPECT_FALSE(source.FirstFrameQueryRecord(view, *queries, *other, tmofot_location, "PRJ0010001???000", "",
                                              structure, record));
    // The frame's copy of the query it was connected with is its own too.
    EXPECT_TRUE(source.FirstFrameQueryRecord(view, *FrameQueriesView(frame.get(), executor.get(), other.get()), *other,
                                             tmofot_location, "PRJ0010001???000", "", structure, record));
  });
}

}  // namespace
}  // namespace varnik
