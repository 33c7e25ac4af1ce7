// The geothermal preparation of a layout on the demonstration database: the first calculation
// of a frame bound to the database prepares its run-time object once and keeps it, the site plan
// gets the window of the search distance, and a layout without the function stays as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "drawings/DrawingClassExtensions.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/logs/GeothermalLog.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/tests/support/DemoDatabaseTest.h"
#include "drawings/tests/support/GraphicDefinitionsCacheRegistered.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicObjects.h"
#include "model/tables/Table.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DemoBoreholes.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Prepares a layout with one object frame for the geothermal function, either through an ordinary
// calculation or by calling the preparation directly. StoreSearchTable has to run first, because
// the preparation searches the table it creates. NewGraphic then builds the layout and leaves its
// frame in FFrame, a plain pointer into the graphic, so the graphic must live as long as the frame
// is looked at. The constructor registers the drawing extensions through which the preparation is
// reached, and the destructor withdraws them.
class GeothermalPreparationTest : public TDemoDatabaseTest {
 protected:
  GeothermalPreparationTest() : TDemoDatabaseTest("geothermal-prep") { RegisterDrawingClassExtensions(); }
  ~GeothermalPreparationTest() override { RegisterDrawingExtensions(nullptr); }

  // A search table beside the demonstration objects: B1 at (1000, 2000), another far away.
  static void StoreSearchTable() {
    const TObjectKey key = KeyOf("B1");
    TVDOBASDatabase& connection = *Demo().VDODatabase;
    // There is no IF NOT EXISTS, so this works once per database; each test calls the method a
    // single time.
    connection.VDO_ExecuteSQL(
        "CREATE TABLE VARNIK_LOC_GEOSUCHE (PRJ_ID VARCHAR(10), LOCID INTEGER, XCOORD REAL, YCOORD REAL, "
        "ZCOORDB REAL, LONGNAME VARCHAR(80), S1MAXDEPTH REAL, GISGW VARCHAR(10), GEOLPOS INTEGER)",
        {});
    // Both rows carry the key of B1 and differ in XCOORD alone. 1000 is the search point itself,
    // and 9000 lies far beyond the largest distance of 50.
    for (const double x : {1000.0, 9000.0})
      connection.VDO_ExecuteSQL(
          "INSERT INTO VARNIK_LOC_GEOSUCHE (PRJ_ID, LOCID, XCOORD, YCOORD, ZCOORDB, LONGNAME, S1MAXDEPTH, GEOLPOS) "
          "VALUES (:P1, :P2, :P3, 2000, 100, 'B1', 30, 0)",
          {{"P1", key.PrjID}, {"P2", std::int64_t{key.LocID}}, {"P3", x}});
  }

  // A graphic with a site plan and one frame bound to the demonstration database.
  std::unique_ptr<TGClass_Graphic> NewGraphic(bool AGeothermal) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TGClass_GraphicObjects* objects = graphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
    // The frame fills the whole page, and its connection and database name have to be set before a
    // calculation, since the preparation is for a frame bound to a database.
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    TGClass_SObjectFrameParams* params = FFrame->FrameParams();
    params->SetConnectionType(ZORCon_Database);
    params->ProjectParams()->SetPrjDatabaseName(kDemoDatabaseName);
    const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
    // The flag governs this one parameter. The search settings below are written either way, so a
    // layout without the function differs from a prepared one in nothing else.
    if (AGeothermal) config.SetExtParameter(*graphic, "SpecialFunction", "RireVezeViriva");
    // The first pair is spelled out because the element type of the list is deduced from it; the
    // bare braces that follow have no type of their own. GEOSUCHE is the short name of the table
    // VARNIK_LOC_GEOSUCHE.
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"SearchTable", "GEOSUCHE"},
                                      {"SearchXField", "XCOORD"},
                                      {"SearchYField", "YCOORD"},
                                      {"SearchX", "1000"},
                                      {"SearchY", "2000"},
                                      {"CalculationDistances", "25,50"},
                                      {"DepthIntervals", "10,20"},
                                      {"CreateSitePlan", "1"},
                                      {"ObjectTypeDescriptor", std::string(kDemoBoreholeType)}})
      config.SetExtParameter(*graphic, name, value);
    return graphic;
  }

  static std::string CachedLongName(TGClass_SObjectFrame& AFrame) {
    // A frame without a cache entry and an entry without an object both read as "none", so a
    // failed expectation shows a text instead of following a null pointer.
    TGClass_LoadedVarnikObject* entry = AFrame.FirstCachedObject();
    TGClass_VarnikObject* object = entry != nullptr ? entry->LoadedObject() : nullptr;
    return object != nullptr ? object->GENDATA_GetFieldContent("LONGNAME") : "none";
  }

  TDefinitionsCacheRegistered FDefinitionsCache;
  TGClass_SObjectFrame* FFrame = nullptr;
};

TEST_F(GeothermalPreparationTest, FirstCalculationPreparesTheFrameOnceAndKeepsItsObject) {
  ASSERT_NO_FATAL_FAILURE(StoreSearchTable());
  auto graphic = NewGraphic(true);
  ASSERT_TRUE(graphic->AdHocSpecialFunctionDADOGeothermic());
  // Cleared first, so that the check after the calculation shows that the preparation did not
  // raise the flag.
  graphic->IsBadGraph = false;
  TMeasuringContext dc;
  // Without the guard the preparation's own calculation would ask for it again without end.
  graphic->CalcAllDraw(&dc, true);
  EXPECT_EQ(CachedLongName(*FFrame), std::string(kGeothermalLongName));
  // The frame is still bound to the database afterwards: the prepared object sits in its cache and
  // does not replace the binding.
  EXPECT_EQ(FFrame->FrameParams()->ConnectionType(), ZORCon_Database);
  EXPECT_FALSE(graphic->IsBadGraph);
  TGClass_VarnikObject* object = FFrame->FirstCachedObject()->LoadedObject();
  EXPECT_NE(object->TABLES_FindTable(kGeothermalSearchResultTable), nullptr);
  EXPECT_NE(object->TABLES_FindTable(kGeothermalLogTable), nullptr);
}

TEST_F(GeothermalPreparationTest, SitePlanWindowIsTheSearchDistance) {
  ASSERT_NO_FATAL_FAILURE(StoreSearchTable());
  auto graphic = NewGraphic(true);
  // A null site plan and one of another class both end as null here, so the next assertion covers
  // the two cases. The pointer is taken before the preparation, which has to fill this very plan.
  auto* sitePlan = dynamic_cast<TGClass_SitePlan*>(graphic->MasterSitePlan());
  ASSERT_NE(sitePlan, nullptr);
  DrawingExtensions().GeothermalPreparation().DADO_PrepareGeothermicGraphic(*graphic);
  const TGClass_SitePlanParams* params = sitePlan->SitePlanParams();
  // The largest of the distances 25 and 50 is laid around the point (1000, 2000): 1000 less and
  // plus 50 gives 950 and 1050, and 2000 gives 1950 and 2050.
  EXPECT_DOUBLE_EQ(params->MinRP(), 950);
  EXPECT_DOUBLE_EQ(params->MaxRP(), 1050);
  EXPECT_DOUBLE_EQ(params->MinHP(), 1950);
  EXPECT_DOUBLE_EQ(params->MaxHP(), 2050);
  EXPECT_EQ(params->XCoordFieldName(), "XCOORD");
}

TEST_F(GeothermalPreparationTest, LayoutWithoutTheFunctionIsUntouched) {
  ASSERT_NO_FATAL_FAILURE(StoreSearchTable());
  auto graphic = NewGraphic(false);
  // Called directly, so it is the preparation itself that has to notice the absent function, not a
  // caller that skips it.
  DrawingExtensions().GeothermalPreparation().DADO_PrepareGeothermicGraphic(*graphic);
  // A prepared frame holds a cached object, as the first test shows, so an empty cache means that
  // nothing was prepared.
  EXPECT_EQ(FFrame->FirstCachedObject(), nullptr);
}

}  // namespace
}  // namespace varnik
