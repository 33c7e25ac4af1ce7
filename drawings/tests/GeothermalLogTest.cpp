// The geothermal log of a search point on a SQLite database the test fills: which boreholes the
// search keeps, the ground it assumes, the interval sums of two boreholes covering one interval,
// refused names and a cancelled request.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/logs/GeothermalLog.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Runs the geothermal calculation for one search point and checks the two tables it leaves on a
// run-time object. SetUp describes the object type and opens the database, Store writes boreholes,
// Scheme turns name=value lines into a calculation scheme, and Prepare runs the calculation and
// hands back the object, whose tables SearchResult and Log flatten into strings. Boreholes and the
// layer factory have to be in place before Prepare. Settings that differ from Scheme's own are
// given by a second InitParameters call on the same scheme. The distance class function is tested
// by itself, without a database.
constexpr std::string_view kBoreholeType = "GEOBH";
// The descriptor, not the SQL name: Store inserts into VARNIK_LOC_ followed by this text, while
// Scheme passes the short form as SearchTable.
constexpr std::string_view kBoreholeGeneral = "GEOBHGEN";
// Bound as PRJ_ID in each insert and also the prefix of INVID, so borehole 1 is registered as
// PRJGEO1.
constexpr std::string_view kProject = "PRJGEO";

// One borehole as Store writes it; Ground goes to ZCOORDB and MaxDepth to S1MAXDEPTH. The tests
// fill it by position, so the member order matters: {1, 1000, 2000, 100, 10, 0, {{10, 2}}} is
// borehole 1 at (1000, 2000) with ground 100, depth 10, position 0 and conductivity 2 at depth 10.
struct TBorehole {
  std::int32_t LocID;
  double X, Y, Ground, MaxDepth;
  // Zero in the tests without a shape layer. GridGroundAndGeologicalPosition uses 7 and 8 to let
  // one of two boreholes through.
  std::int32_t GeolPos;
  // (depth, conductivity) rows of "SV_V0001".
  std::vector<std::pair<double, double>> Rows;
};

// The grid and shape the test names: every point reads AValue (none when empty).
class TFixedValueLayer final : public IVarnikEGISLayer {
 public:
  explicit TFixedValueLayer(std::string AValue) : FValue(std::move(AValue)) {}
  std::optional<std::string> FieldValueAtPoint(double, double, std::int32_t, std::string_view) override {
    // No value and the text "0" are different answers: "0" is delivered as a reading, and the
    // calculation itself has to treat it as no ground.
    if (FValue.empty()) return std::nullopt;
    return FValue;
  }

 private:
  std::string FValue;
};

// Lets a test dictate the ground and the geological position without any file on disk: the answer
// depends on the file name alone, not on the coordinates or the field asked for.
class TFixedValueFactory final : public IVarnikEGISLayerFactory {
 public:
  TFixedValueFactory(std::string AGrid, std::string AShape) : FGrid(std::move(AGrid)), FShape(std::move(AShape)) {}
  std::unique_ptr<IVarnikEGISLayer> OpenEGISLayer(std::string_view FileName, TEGISFileOrigin) const override {
    // Just the exact name grid.tif gets the grid value; any other name gets the shape value. Each
    // call makes a new layer that belongs to the caller.
    return std::make_unique<TFixedValueLayer>(FileName == "grid.tif" ? FGrid : FShape);
  }

 private:
  std::string FGrid;
  std::string FShape;
};

class GeothermalLogTest : public TModelDatabaseTest {
 protected:
  GeothermalLogTest() : TModelDatabaseTest("geothermal-log") {}

  void SetUp() override {
    using stored_object_detail::AddTable;
    // Built before the database is opened, because OpenWithObjectType takes the finished
    // definitions; Prepare uses the same instance again to initialise its object.
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* objectType = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(kBoreholeType);
    objectType->SetOptions(3);
    // The type names its two tables here and AddTable below gives those names their fields. A
    // column that Store fills has to be listed there, apart from PRJ_ID.
    objectType->AddCoreTableDescriptor(kBoreholeGeneral);
    objectType->AddCoreTableDescriptor("SV_V0001");
    AddTable(*FDefinitions, kBoreholeGeneral, 1,
             {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB", "S1MAXDEPTH", "GISGW",
              "GEOLPOS"});
    AddTable(*FDefinitions, "SV_V0001", 2, {"LOCID", "RECID", "DEPTH", "DEPTHTO", "VLQWLF"});
    FDatabase = NewDatabase(NewSQLiteDatabase());
    // A fatal assertion inside a helper returns from that helper alone. The macro makes SetUp
    // return as well, and googletest then skips the test body instead of running it on a database
    // that did not open.
    ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(*FDatabase, kBoreholeType, *FDefinitions));
  }

  // googletest calls this even after a fatal assertion in SetUp. FDatabase is set by then, since
  // SetUp creates it before its assertion.
  void TearDown() override { FDatabase->VarnikClose(); }

  // Writes the registration, one general record and one SV_V0001 record per entry of Rows, so
  // borehole 3 of StoreNeighbourhood with its two entries makes four rows in three tables.
  void Store(const TBorehole& ABorehole) {
    TVDOBASDatabase& connection = *FDatabase->VDODatabase;
    const std::string id = std::to_string(ABorehole.LocID);
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) VALUES (:P1, " +
                                  id + ", :P2, :P3, 0)",
                              {{"P1", std::string(kProject)}, {"P2", std::string(kBoreholeType)},
                               {"P3", std::string(kProject) + id}});
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_LOC_GEOBHGEN (PRJ_ID, LOCID, RECID, LONGNAME, XCOORD, YCOORD, ZCOORDB, S1MAXDEPTH, "
        "GEOLPOS) VALUES (:P1, " + id + ", 1, :P2, :P3, :P4, :P5, :P6, :P7)",
        {{"P1", std::string(kProject)}, {"P2", "Bohrung " + id}, {"P3", ABorehole.X}, {"P4", ABorehole.Y},
         {"P5", ABorehole.Ground}, {"P6", ABorehole.MaxDepth}, {"P7", std::to_string(ABorehole.GeolPos)}});
    // Incremented before use, so the records of each borehole count from 1. DEPTH and DEPTHTO are
    // both bound to P2, which gives a measurement a single depth and no thickness.
    std::int32_t recordID = 0;
    for (const auto& [depth, value] : ABorehole.Rows)
      connection.VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_SV_V0001 (PRJ_ID, LOCID, RECID, DEPTH, DEPTHTO, VLQWLF) VALUES (:P1, " +
                                    id + ", " + std::to_string(++recordID) + ", :P2, :P2, :P3)",
                                {{"P1", std::string(kProject)}, {"P2", depth}, {"P3", value}});
  }

  // Point (1000, 2000), intervals 0-20-40, distances as given.
  std::unique_ptr<TGClass_DADOGeothermic> Scheme(std::string_view ADistances) const {
    auto scheme = TG_Varnik::CreateRoot<TGClass_DADOGeothermic>();
    TStringList parameters;
    parameters.Add("SearchTable=" + std::string(kBoreholeGeneral));
    parameters.Add("SearchXField=XCOORD");
    parameters.Add("SearchYField=YCOORD");
    parameters.Add("SearchX=1000");
    parameters.Add("SearchY=2000");
    parameters.Add("DepthIntervals=20,40");
    // Left out when empty, which keeps MaxDistance at 0 and confines the search to the point
    // itself.
    if (!ADistances.empty()) parameters.Add("CalculationDistances=" + std::string(ADistances));
    // Tests call InitParameters again with just the names they add or replace, and count on the
    // values set here surviving that call.
    scheme->InitParameters(parameters);
    return scheme;
  }

  // Each call works on a new object, so one calculation cannot leave tables behind for the next.
  // The graphics helper ends with the call; the results stay in the object, which the caller owns.
  // What the calculation throws passes through to the test.
  std::unique_ptr<TGClass_VarnikObject> Prepare(const TGClass_DADOGeothermic& AScheme) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation(*FDefinitions, kBoreholeType);
    auto graphics = TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
    graphics->DADO_CalculateGeothermic_PrepareForGraphic(*object, *FDatabase, AScheme);
    return object;
  }

  // "LOCID:Abstand:Bereich von:Bereich bis" per search result.
  static std::vector<std::string> SearchResult(const TGClass_VarnikObject& AObject) {
    std::vector<std::string> rows;
    const TGClass_Table* table = AObject.TABLES_FindTable(kGeothermalSearchResultTable);
    // A missing table gives an empty list, just like a table without records.
    for (std::int32_t i = 0; table != nullptr && i < table->RecordCount(); ++i) {
      const TGClass_Record* record = table->GetRecord(i);
      // Fields are read by position, so a column added in front of these would change what the
      // expected strings compare.
      rows.push_back(record->GetValue(1) + ":" + record->GetValue(9) + ":" + record->GetValue(10) + ":" +
                     record->GetValue(11));
    }
    return rows;
  }

  // "depth conductivity count min max class" per log record.
  static std::vector<std::string> Log(const TGClass_VarnikObject& AObject) {
    std::vector<std::string> rows;
    const TGClass_Table* table = AObject.TABLES_FindTable(kGeothermalLogTable);
    for (std::int32_t i = 0; table != nullptr && i < table->RecordCount(); ++i) {
      const TGClass_Record* record = table->GetRecord(i);
      std::string row;
      // Fields 4 and 5 are left out of the comparison. The blank goes in front of a value once the
      // row has text, so none trails at the end.
      for (const std::int32_t field : {2, 3, 6, 7, 8, 9}) row += (row.empty() ? "" : " ") + record->GetValue(field);
      rows.push_back(row);
    }
    return rows;
  }

  // A at the point; B 30 away, 10 lower; D 50 away with no conductivity; C 60 away, 10 higher;
  // one outside the box, one inside the box but beyond 100.
  void StoreNeighbourhood() {
    // LocIDs 1, 2, 3 and 4 are A, B, C and D; 5 and 6 are the two that the distance has to drop.
    Store({1, 1000, 2000, 100, 10, 0, {{10, 2}}});
    Store({2, 1030, 2000, 90, 30, 0, {{10, 4}}});
    Store({3, 1000, 2060, 110, 50, 0, {{30, 1}, {50, 6}}});
    Store({4, 1050, 2000, 100, 40, 0, {{20, 0}, {40, 0}}});
    Store({5, 1200, 2000, 100, 40, 0, {{40, 9}}});
    // 80 along both axes lies inside a box of 100 each way, but the true distance is about 113. A
    // search by box alone would keep this borehole.
    Store({6, 1080, 2080, 100, 40, 0, {{40, 9}}});
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_Database> FDatabase;
};

TEST_F(GeothermalLogTest, NeighboursFillTheIntervals) {
  StoreNeighbourhood();
  // B's ground is 90 against 100 at the point, so its 30 deep hole spans 10 to 40 below the point.
  // C's ground is 110, so its 50 deep hole would run from -10 to 40 and is cut at 0. In the first
  // interval 2 and 4 average to 3; C's value 1 stays out of it, because the nearer boreholes of
  // class 1 have already filled it.
  auto object = Prepare(*Scheme("50,100"));

  EXPECT_EQ(object->GENDATA_GetFieldContent("LONGNAME"), "DADO Geothermieportal");
  EXPECT_DOUBLE_EQ(object->GENDATA_GetFieldContentReal("XCOORD"), 1000);
  // No grid: the nearest borehole's ground.
  EXPECT_DOUBLE_EQ(object->GENDATA_GetElevation(), 100);
  EXPECT_EQ(object->GENDATA_GetFieldContentInteger("GEOTHCALC"), 1);
  // Nearest first; D added nothing and is gone; C lies higher and starts at 0.
  EXPECT_EQ(SearchResult(*object), (std::vector<std::string>{"1:0:0:10", "2:30:10:40", "3:60:0:40"}));
  // A covers 0-10 with 2, B (shifted 10 down) 10-20 with 4: one interval of their union;
  // C fills the second, its distance class 2.
  EXPECT_EQ(Log(*object), (std::vector<std::string>{"20 3 2 0 20 1", "40 6 1 20 40 2"}));
}

TEST_F(GeothermalLogTest, WithoutDistancesOnlyThePointItselfCounts) {
  StoreNeighbourhood();
  // A grid value 0 is none: the ground comes from the borehole at the point.
  RegisterEGISLayerFactory(std::make_unique<TFixedValueFactory>("0", ""));
  auto scheme = Scheme("");
  TStringList parameters;
  parameters.Add("DGMFile=grid.tif");
  scheme->InitParameters(parameters);
  // Fatal, because the expected single borehole follows from a distance of 0. B, 30 away, is then
  // out, and the log ends at A's depth 10 instead of the interval's 20.
  ASSERT_EQ(scheme->MaxDistance(), 0);
  auto object = Prepare(*scheme);
  EXPECT_DOUBLE_EQ(object->GENDATA_GetElevation(), 100);
  EXPECT_EQ(SearchResult(*object), (std::vector<std::string>{"1:0:0:10"}));
  EXPECT_EQ(Log(*object), (std::vector<std::string>{"10 2 1 0 10 1"}));
}

TEST_F(GeothermalLogTest, GridGroundAndGeologicalPosition) {
  Store({1, 1000, 2000, 100, 10, 7, {{10, 2}}});
  // 10 away and so well within 50: its position 8 against the shape's 7 is the one reason for its
  // absence below.
  Store({2, 1010, 2000, 100, 10, 8, {{10, 5}}});
  // The grid says 95: the borehole's ground lies 5 above and its layers move 5 up.
  RegisterEGISLayerFactory(std::make_unique<TFixedValueFactory>("95.8", "7"));
  auto scheme = Scheme("50");
  TStringList parameters;
  parameters.Add("DGMFile=grid.tif");
  parameters.Add("GeolPosShape=geol.shp");
  parameters.Add("GeolPosField=POS");
  scheme->InitParameters(parameters);
  auto object = Prepare(*scheme);
  // The reading 95.8 counts as 95: the fraction is cut off, as rounding would give 96.
  EXPECT_DOUBLE_EQ(object->GENDATA_GetElevation(), 95);
  // With ground 100 over 95, the layer from 0 to 10 moves to -5 to 5. The part above the surface
  // is dropped, which leaves 0 to 5 here and in the log.
  EXPECT_EQ(SearchResult(*object), (std::vector<std::string>{"1:0:0:5"}));
  EXPECT_EQ(Log(*object), (std::vector<std::string>{"5 2 1 0 5 1"}));
}

TEST_F(GeothermalLogTest, NoBoreholeNearGivesNoInterval) {
  StoreNeighbourhood();
  auto scheme = Scheme("50,100");
  TStringList parameters;
  // Replaces the 1000 from Scheme. The furthest borehole lies at 1200, so nothing comes near the
  // distance of 100.
  parameters.Add("SearchX=90000");
  scheme->InitParameters(parameters);
  auto object = Prepare(*scheme);
  EXPECT_TRUE(SearchResult(*object).empty());
  // Log answers an empty list for a missing table too, so the table itself is looked up: it has to
  // exist even without records.
  ASSERT_NE(object->TABLES_FindTable(kGeothermalLogTable), nullptr);
  EXPECT_TRUE(Log(*object).empty());
  EXPECT_NE(object->GENDATA_GetFieldContentInteger("GEOTHCALC"), 1);
}

TEST_F(GeothermalLogTest, NamesThatAreNoIdentifiersAreRefused) {
  StoreNeighbourhood();
  // Each entry replaces one name of an otherwise valid scheme, so a refusal can be traced to that
  // name.
  for (const std::string key : {"SearchTable=X;Y", "SearchXField=XCOORD) OR (1=1", "SearchYField=Y--"}) {
    SCOPED_TRACE(key);
    auto scheme = Scheme("50,100");
    TStringList parameters;
    parameters.Add(key);
    scheme->InitParameters(parameters);
    // Prepare is the call that has to throw. InitParameters stands outside the assertion and takes
    // the text as it is.
    EXPECT_THROW(Prepare(*scheme), EVarnikError);
  }
  // A condition holding a second statement does not run either.
  auto scheme = Scheme("50,100");
  TStringList parameters;
  parameters.Add("SearchCondition=1=1; DELETE FROM VARNIK_LOC_LOCREG");
  scheme->InitParameters(parameters);
  EXPECT_THROW(Prepare(*scheme), EVarnikError);
  // The exception alone would not show whether the DELETE had run before it; six registrations
  // still there do.
  EXPECT_EQ(FDatabase->VDODatabase->GetRecordCount("VARNIK_LOC_LOCREG", "LOCID", ""), 6);
}

TEST_F(GeothermalLogTest, ACancelledRequestLoadsNoBorehole) {
  StoreNeighbourhood();
  // Opened before the cancel call and alive until the test ends, so Prepare runs entirely within a
  // request that is already cancelled.
  const TVDORequestCancelScope scope;
  CancelCurrentRequest();
  // Cancelling is not an error to the caller: Prepare returns an object as usual, with no records
  // in either table.
  auto object = Prepare(*Scheme("50,100"));
  EXPECT_TRUE(SearchResult(*object).empty());
  EXPECT_TRUE(Log(*object).empty());
}

// 60 stops at 100: the 20 behind it is not counted.
TEST(GeothermalDistanceClassTest, CountsTheDistancesBelowUpToTheFirstNotSmaller) {
  auto distances = TG_Varnik::CreateRoot<TGClass_IDList>();
  for (const std::uint32_t distance : {50U, 100U, 20U, 200U}) distances->AddID(distance);
  // The class is 1 plus the distances passed. 150 passes 50, 100 and 20 and stops at 200, which
  // gives 4; 500 passes all four and gives 5. A distance equal to an entry does not pass it, so 50
  // stays in class 1 while 50.5 is in class 2.
  const struct {
    double Distance;
    std::int32_t Class;
  } cases[] = {{0, 1}, {50, 1}, {50.5, 2}, {60, 2}, {150, 4}, {500, 5}};
  for (const auto& c : cases) EXPECT_EQ(GeothermalDistanceClass(distances.get(), c.Distance), c.Class) << c.Distance;
  // Without a list there is nothing to pass, which leaves the starting class.
  EXPECT_EQ(GeothermalDistanceClass(nullptr, 10), 1);
}

}  // namespace
}  // namespace varnik
