// An object frame's master frame query and its locations loaded on demand, on SQLite with the
// demonstration objects: portal object IDs (all, or the first for a single-object frame), a bad
// ID refused, the copy of frame query Q run with a portal parameter, and one load per object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/data/FrameDatabaseView.h"
#include "drawings/data/ObjectFrameDataServices.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/PortalData.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/location/ObjectsCache.h"
#include "objects/tests/support/ClassesProvided.h"
#include "query/DatabaseQueryModel.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "service/tests/support/DemoObjectsSupport.h"

namespace varnik {
namespace {

// Runs an object frame's master query and its on-demand location loading against a SQLite database
// filled with the demonstration objects. A test frame hands out its own queries, helper and
// database through overridden getters, and its connect override records the rows it is given. The
// fixture registers the classes and the frame data source, then builds frames of a chosen graphic
// type. Each test opens the database before making a frame, because a frame only borrows it, and
// compares what the frame recorded or cached with values read directly by SQL.
constexpr std::uint16_t kServiceTestFrameClassID = 64130;

// A frame with its own frame queries, query helper and database; a connection keeps the
// result's objects as "PRJID/LOCID".
class TServiceTestFrame : public TGClass_ObjectFrameBase {
  // Declares StaticVarnikClass and VarnikClass, whose bodies follow below the class.
  VARNIK_CLASS_DECLARE()

 public:
  // Both query objects are roots owned by this frame, so the raw pointers the getters hand out
  // hold only as long as the frame lives.
  std::unique_ptr<TGClass_GQSingleQueries> FrameQueries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  std::unique_ptr<TGClass_GQFrameQuery> QueryHelper = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
  TGClass_Database* Database = nullptr;  // not owned
  std::vector<std::string> ConnectedObjects;
  std::uint32_t ConnectOptions = 0;

  TG_Varnik* GetDATA_FrameQueries() override { return FrameQueries.get(); }
  TG_Varnik* GetDATA_QueryHelper() override { return QueryHelper.get(); }
  // Builds a new view on every call, over the same two objects the raw getters return.
  std::unique_ptr<IFrameQueries> GetDATA_FrameQueriesView() override {
    return FrameQueriesView(FrameQueries.get(), QueryHelper.get());
  }
  TG_Varnik* GetDATA_Database() override { return Database; }
  IFrameDatabase* GetDATA_FrameDatabase() override { return FrameDatabaseView(Database); }
  // Replaces the record rather than adding to it: list and options are overwritten before the type
  // of the data class is checked. A list that still has its old entries after a failed query
  // therefore shows that no connect took place.
  bool DATA_ConnectDataClass(TG_Varnik* ADataClass, TG_Varnik*, std::uint32_t AConnectOptions) override {
    ConnectedObjects.clear();
    ConnectOptions = AConnectOptions;
    // The cast gives null for a null pointer as well as for any other class, so both return false
    // and leave the list empty.
    const auto* result = dynamic_cast<const TGClass_GQResult*>(ADataClass);
    if (result == nullptr) return false;
    for (std::int32_t i = 0; i < result->Objects()->ObjectCount(); ++i) {
      const TGClass_GQResultObject* object = result->Objects()->ObjectAt(i);
      ConnectedObjects.push_back(object->PRJID() + "/" + std::to_string(object->LocationID()));
    }
    return true;
  }
};

const TVarnikClass& TServiceTestFrame::StaticVarnikClass() {
  // The description is built on the first call and then shared by all instances; asking the base
  // class for its own description makes sure that one exists first.
  static const TVarnikClass info("TServiceTestFrame", &TGClass_ObjectFrameBase::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TServiceTestFrame>();
                                 });
  return info;
}
const TVarnikClass& TServiceTestFrame::VarnikClass() const { return StaticVarnikClass(); }

void ProvideFrameTestClasses() {
  ProvideObjectClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
}
using TFrameTestClassesProvided = TClassesProvided<&ProvideFrameTestClasses>;

// Base classes are constructed in the order listed, so the class provider runs before the database
// fixture's constructor.
class ObjectFrameDataServicesTest : private TFrameTestClassesProvided, public TModelDatabaseTest {
 protected:
  ObjectFrameDataServicesTest() : TModelDatabaseTest("framedata") {
    RegisterVarnikClassOnce();
    RegisterDrawingFrameDataSource();
    RegisterDatabaseQueryModel();
  }
  // Clears the frame data source after each test. GoogleTest builds a new fixture per test, so the
  // constructor registers it again for the next one.
  ~ObjectFrameDataServicesTest() override { RegisterFrameDataSource(nullptr); }

  static void RegisterVarnikClassOnce() {
    // The fixture's constructor runs for every test, but the initializer of a local static runs
    // once per process, so the class ID is registered a single time.
    static const bool registered = [] {
      RegisterVarnikClass<TServiceTestFrame>(kServiceTestFrameClassID);
      return true;
    }();
    (void)registered;
  }

  std::unique_ptr<TServiceTestFrame> NewFrame(TGClass_Database& database, TGL_OType AType) {
    auto frame = TG_Varnik::CreateRoot<TServiceTestFrame>();
    // The type decides how many portal objects the frame takes, so it has to be set before the
    // master query runs.
    frame->BasicRecord()->SetIdent(AType);
    frame->Database = &database;
    return frame;
  }

  // A template frame query on the registration with the location's destination fields and one
  // parameter on the long name.
  static void AddNameQuery(TGClass_GQSingleQueries& AQueries, const std::string& AName) {
    TGClass_GQSingleQuery* query = AQueries.AddSingleQuery();
    query->SetQueryName(AName);
    query->SetQueryType(gqsqt_UserTemplate);
    query->Tables()->AddTable("VARNIK_LOC_LOCREG");
    query->TemplateDef()->TemplateJoin()->SetFrom("VARNIK_LOC_LOCREG");
    TGClass_GQTemplateDestFields* dest = query->TemplateDef()->TemplateDestFields();
    // These two columns identify the object of a row; the test reads them back as the project and
    // location of each connected object.
    dest->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, "VARNIK_LOC_LOCREG.PRJ_ID");
    dest->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, "VARNIK_LOC_LOCREG.LOCID");
    // The placeholder is filled from the portal's Param1: with 2020 only rows whose long name is
    // 2020 match.
    query->Where()->AddOr()->AddAnd("VARNIK_LOC_LOCREG.LONGNAME", "=:?", true);
  }
};

TEST_F(ObjectFrameDataServicesTest, TheMasterFrameQueryConnectsPortalObjectsOrTheFirstFrameQuerysRows) {
  // Declared before the frames, so it is destroyed after them and their plain pointers stay valid
  // throughout.
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase("Rahmen.db"));
  OpenWithDemoObjects(*database);
  // Both lists use the same filter and order, so ids[i] and locations[i] describe the same row.
  const std::vector<std::string> ids =
      ColumnValues(*database, "SELECT INVID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
  const std::vector<std::string> locations =
      ColumnValues(*database, "SELECT LOCID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
  // Stops the test here if rows are missing, since the indexes up to 2 used below would otherwise
  // run past the end.
  ASSERT_EQ(ids.size(), 6u);

  TGO_PortalData portal;
  portal.ObjectIDs.Add(ids[0]);
  // Index 1 is left out, so a frame that ignored the IDs and took all rows, or simply the first
  // two, would not pass.
  portal.ObjectIDs.Add(ids[2]);
  std::unique_ptr<TServiceTestFrame> multi = NewFrame(*database, GLOT_MObjectFrame);
  multi->DATA_ExecuteMasterFrameQuery(FrameDatabaseView(database.get()), &portal);
  EXPECT_EQ(multi->ConnectedObjects,
            (std::vector<std::string>{"P00001/" + locations[0], "P00001/" + locations[2]}));
  EXPECT_EQ(multi->ConnectOptions, 2u);
  // Same portal data, other frame type: of the two IDs only the first is connected.
  std::unique_ptr<TServiceTestFrame> single = NewFrame(*database, GLOT_SObjectFrame);
  single->DATA_ExecuteMasterFrameQuery(FrameDatabaseView(database.get()), &portal);
  EXPECT_EQ(single->ConnectedObjects, (std::vector<std::string>{"P00001/" + locations[0]}));

  TGO_PortalData bad;
  bad.ObjectIDs.Add("ABC");
  // Caught by hand because the error number is checked as well; ADD_FAILURE does not end the test,
  // so the later checks still run.
  try {
    multi->DATA_ExecuteMasterFrameQuery(FrameDatabaseView(database.get()), &bad);
    ADD_FAILURE() << "accepted";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 5931);
  }
  // The frame keeps what it had.
  EXPECT_EQ(multi->ConnectedObjects.size(), 2u);

  // No IDs: the copy of frame query Q runs with the portal's value and connects its rows only.
  database->VDODatabase->ExecuteSQL("UPDATE VARNIK_LOC_LOCREG SET LONGNAME = '2020' WHERE INVID = '" + ids[1] + "'");
  std::unique_ptr<TServiceTestFrame> queried = NewFrame(*database, GLOT_MObjectFrame);
  AddNameQuery(*queried->FrameQueries, "Q");
  TGO_PortalData byQuery;
  // The request text yields one portal query, named Q, with 2020 as its first parameter.
  byQuery.InitFromRequestString("[QueryParams]\nQuery=Q~Param1=2020\n");
  ASSERT_EQ(byQuery.PortalQueries.size(), 1u);
  queried->DATA_ExecuteMasterFrameQuery(FrameDatabaseView(database.get()), &byQuery);
  // Only the row at index 1 was renamed to 2020, so it alone comes back out of the six.
  EXPECT_EQ(queried->ConnectedObjects, (std::vector<std::string>{"P00001/" + locations[1]}));
  // Its data source is the frame query's graphic data-source name.
  TStringList sources;
  queried->DATA_AddQueryDataSources(sources);
  ASSERT_EQ(sources.Count(), 1);
  EXPECT_EQ(sources[0], "-> Q");
  // The lookup ignores case and returns the stored query itself, as the pointer comparison shows;
  // an unknown name gives null.
  EXPECT_EQ(queried->DATA_GetSourceQuery("-> q"), queried->FrameQueries->SingleQueryAt(0));
  EXPECT_EQ(queried->DATA_GetSourceQuery("-> R"), nullptr);
}

TEST_F(ObjectFrameDataServicesTest, ALocationIsReadOnceIntoTheObjectsCache) {
  std::unique_ptr<TGClass_Database> database = NewDatabase(NewSQLiteDatabase("Rahmen.db"));
  OpenWithDemoObjects(*database);
  const std::vector<std::string> locations =
      ColumnValues(*database, "SELECT LOCID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
  ASSERT_FALSE(locations.empty());
  const std::int32_t locID = std::stoi(locations[0]);
  std::unique_ptr<TServiceTestFrame> frame = NewFrame(*database, GLOT_SObjectFrame);
  auto* cache = dynamic_cast<TGClass_VarnikObjectsCache*>(frame->VarnikObjectsCache());
  ASSERT_NE(cache, nullptr);
  TG_Varnik* loaded = frame->DATA_TryLoadLocation("P00001", locID);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(cache->VarnikObjects()->EntryCount(), 1);
  // The same pointer and an unchanged entry count show that the second call was answered from the
  // cache.
  EXPECT_EQ(frame->DATA_TryLoadLocation("P00001", locID), loaded);
  EXPECT_EQ(cache->VarnikObjects()->EntryCount(), 1);
  // The frame takes its first object and its project ID from the loaded location; no master query
  // has run here.
  EXPECT_EQ(frame->GetDATA_FirstObject(), loaded);
  EXPECT_EQ(frame->GetDATA_ProjectID(), "P00001");
  // Outside the graphic's first calculation a failed load reaches the caller.
  EXPECT_THROW(frame->DATA_TryLoadLocation("P00001", 999999), std::exception);
  // The failed load leaves no entry behind, so the cache still holds just the first location.
  EXPECT_EQ(cache->VarnikObjects()->EntryCount(), 1);

  // In the graphic's first calculation the failure is recorded and the frame goes on without it.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  // The frame is created under the graphic's object list, unlike the root frames above, so it has
  // a graphic whose state and exception stack it can use.
  auto* inGraphic = objects->InsertItem(TG_Varnik::CreateWithParent<TServiceTestFrame>(objects));
  inGraphic->Database = database.get();
  // This state alone turns the exception into a null result: the project and location asked for
  // are the same as in the throwing call above.
  graphic->GraphicStates.Include(gsta_InFirstCalculation);
  EXPECT_EQ(inGraphic->DATA_TryLoadLocation("P00001", 999999), nullptr);
  // The recorded text has to name the location, so that a reader of the stack can tell which load
  // failed.
  EXPECT_NE(graphic->ExceptionStack.Text().find("999999"), std::string::npos) << graphic->ExceptionStack.Text();
}

}  // namespace
}  // namespace varnik
