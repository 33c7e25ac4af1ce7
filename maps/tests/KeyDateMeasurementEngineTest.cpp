// The key-date measurement generator on the PostgreSQL server: registries and a data type's
// values around the key date, the inclusive window, a tie, the ranking by days across a month,
// points converted from their system or left in it, a point without coordinates left out, the
// row count of the finished message, and a result without coordinates refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/Database.h"
#include "maps/generators/KeyDateMeasurement.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"
#include "model/tables/Table.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "sql/BoundSql.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

constexpr std::int32_t kGaussKrueger = 31467;

// The first ten characters of a location's investigations, which the statement joins on.
std::string PointOf(std::int32_t ALocID) { return "P00001000" + std::to_string(ALocID); }

class KeyDateMeasurementEngineTest : private TClassesProvided<&ProvideMapTestClasses>,
                                     public TMeasurementDatabaseTest {
 protected:
  KeyDateMeasurementEngineTest() : TMeasurementDatabaseTest("keydateengine") { GeneratorTaskPool(); }

  // The body on the PostgreSQL server only (the one engine of these with a template), its
  // description holding the test data type.
  void OnPostgreSQL(const std::function<void(TGClass_Database&)>& ABody) {
    bool ran = false;
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&,
                                   TGClass_MeasurementDataType&) {
      if (database.VDODatabase->ProviderType() != ProviderType_PostGre) return;
      ran = true;
      if (!database.MeasurementDescription)
        database.MeasurementDescription = CreateDatabaseMeasurementDescription(database);
      DatabaseMeasurementDescription(database)->GetDataTypes()->Insert(TestDataType(kSDMType, false));
      ABody(database);
    });
    if (!ran) GTEST_SKIP() << "no PostgreSQL test server (VARNIK_TEST_PG)";
  }

  // A location; empty coordinates stay NULL.
  static void AddLocation(TGClass_Database& ADatabase, std::int32_t ALocID, std::string_view AName,
                          std::string_view AX, std::string_view AY, std::string_view AEPSG) {
    TBoundSql bound;
    std::string values = bound.AddText("P00001", varnft_Text, "PRJ_ID");
    values += "," + bound.AddText(std::to_string(ALocID), varnft_Int, "LOCID");
    values += "," + bound.AddText(PointOf(ALocID) + "??????", varnft_Text, "INVID");
    values += "," + bound.AddText(AName, varnft_Text, "LONGNAME");
    values += "," + (AX.empty() ? std::string(" NULL") : bound.AddText(AX, varnft_Double, "XCOORD"));
    values += "," + (AY.empty() ? std::string(" NULL") : bound.AddText(AY, varnft_Double, "YCOORD"));
    values += "," + bound.AddText(AEPSG, varnft_Int, "EPSG");
    ADatabase.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + ADatabase.SQL_GetTableName("LOC_LOCREG") +
                                              " (PRJ_ID,LOCID,INVID,LONGNAME,XCOORD,YCOORD,EPSG) VALUES (" + values +
                                              ")",
                                          bound.Params());
  }

  // The generator on a map of the database in Gauss-Krüger, key date 05.03.2024, 40 days.
  struct TRun {
    std::unique_ptr<TGClass_EGIS_Map> Map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    std::unique_ptr<TGClass_EGIS_KeyDateMeasurement> Generator =
        TG_Varnik::CreateRoot<TGClass_EGIS_KeyDateMeasurement>();
    TVarnik_GisViewerWnd Viewer;
  };
  static std::unique_ptr<TRun> Prepared(TGClass_Database& ADatabase) {
    auto run = std::make_unique<TRun>();
    run->Map->SetDatabase(&ADatabase);
    run->Map->NeedMapSettings().SetEPSGCode(kGaussKrueger);
    run->Generator->SetPreviewGIS(&run->Viewer);
    run->Generator->MapPreview_InitByMap(run->Map.get());
    run->Generator->SetParameterName(std::string(kSDMType) + ":PH");
    run->Generator->SetReferenceDate(EncodeDateOrZero(2024, 3, 5));
    run->Generator->SetTolerance(40);
    return run;
  }
  static void Execute(TRun& ARun) {
    ARun.Generator->Execute();
    while (ARun.Generator->Running()) GeneratorTaskPool().ProcessMainThreadCalls();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The point of a location's key-date row: its value and coordinates.
struct TPlaced {
  std::string Value;
  double X = 0;
  double Y = 0;
};

std::map<std::string, TPlaced> PlacedByName(const TGisVectorLayer& ALayer) {
  std::map<std::string, TPlaced> placed;
  const std::int32_t name = ALayer.FieldIndex("LONGNAME");
  const std::int32_t value = ALayer.FieldIndex("PH");
  for (const std::int64_t uid : ALayer.UIDs()) {
    const auto shape = ALayer.GetShape(uid);
    if (!shape || name < 0 || value < 0) continue;
    const auto& values = shape->Values;
    placed[values.at(static_cast<std::size_t>(name)).value_or("")] = {
        values.at(static_cast<std::size_t>(value)).value_or(""), shape->Shape.Parts.at(0).at(0).X,
        shape->Shape.Parts.at(0).at(0).Y};
  }
  return placed;
}

TEST_F(KeyDateMeasurementEngineTest, TheNearestValuePerPointWithinTheWindow) {
  OnPostgreSQL([&](TGClass_Database& database) {
    AddLocation(database, 1, "Rand", "3500000", "5800000", "0");
    AddLocation(database, 2, "Gleichstand", "3500100", "5800100", "1");
    AddLocation(database, 3, "Monat", "3500200", "5800200", "0");
    AddLocation(database, 4, "Ausserhalb", "3500300", "5800300", "0");
    AddLocation(database, 5, "Geographisch", "9", "48", "4326");
    AddLocation(database, 6, "Ohne Lage", "", "", "0");
    AddLocation(database, 7, "Danach", "3500700", "5800700", "0");
    struct TSample {
      std::int32_t LocID;
      std::string Date;
      std::string PH;
    };
    const std::vector<TSample> samples = {
        {1, "14.04.2024", "1.5"},                             // 40 days after: still in the window
        {2, "03.03.2024", "2.1"}, {2, "07.03.2024", "2.2"},   // two days either side
        {3, "07.04.2024", "3.1"}, {3, "25.02.2024", "3.2"},   // one month and two days; nine days
        {4, "15.04.2024", "4.1"}, {4, "24.01.2024", "4.2"},   // 41 days either side
        {5, "05.03.2024", "5.5"}, {6, "05.03.2024", "6.5"}, {7, "06.03.2024", "7.5"}};
    std::int64_t smpid = 0;
    for (const TSample& s : samples)
      AddTab01Row(database, kSDMType, ++smpid, PointOf(s.LocID) + "BOR001", s.Date,
                  {{"PH", s.PH}});

    const std::unique_ptr<TRun> run = Prepared(database);
    ASSERT_EQ(run->Generator->CanExecuteHint(), "");
    Execute(*run);
    ASSERT_NE(run->Generator->ResultTable(), nullptr);
    EXPECT_EQ(run->Generator->ResultTable()->GetRecordCount(), 6) << "one row per point in the window";
    EXPECT_EQ(run->Generator->GetFinishedMessage(), "6 measurement values found.");
    const TGisVectorLayer* layer = run->Viewer.GetVectorLayer("PreviewLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->EPSG(), kGaussKrueger);
    const std::map<std::string, TPlaced> placed = PlacedByName(*layer);
    EXPECT_EQ(placed.size(), 5u) << "the point without coordinates is left out, the others placed";
    EXPECT_FALSE(placed.contains("Ohne Lage"));
    EXPECT_FALSE(placed.contains("Ausserhalb"));
    ASSERT_TRUE(placed.contains("Rand"));
    EXPECT_DOUBLE_EQ(StrToFloatPoint(placed.at("Rand").Value), 1.5);
    EXPECT_DOUBLE_EQ(placed.at("Rand").X, 3500000) << "EPSG 0 keeps the coordinates";
    ASSERT_TRUE(placed.contains("Gleichstand"));
    const double tie = StrToFloatPoint(placed.at("Gleichstand").Value);
    EXPECT_TRUE(tie == 2.1 || tie == 2.2) << tie;
    EXPECT_DOUBLE_EQ(placed.at("Gleichstand").Y, 5800100) << "EPSG 1 keeps the coordinates";
    ASSERT_TRUE(placed.contains("Monat"));
    EXPECT_DOUBLE_EQ(StrToFloatPoint(placed.at("Monat").Value), 3.2) << "33 days rank behind nine";
    ASSERT_TRUE(placed.contains("Geographisch"));
    EXPECT_GT(placed.at("Geographisch").X, 3400000) << "EPSG 4326 converted into the map's system";
    EXPECT_LT(placed.at("Geographisch").X, 3600000);
    EXPECT_GT(placed.at("Geographisch").Y, 5300000);
    ASSERT_TRUE(placed.contains("Danach"));
    EXPECT_DOUBLE_EQ(StrToFloatPoint(placed.at("Danach").Value), 7.5);

    // A narrower window keeps only what lies within it.
    run->Generator->SetTolerance(0);
    Execute(*run);
    EXPECT_EQ(run->Generator->GetFinishedMessage(), "2 measurement values found.");
  });
}

TEST_F(KeyDateMeasurementEngineTest, FailuresBecomeTheFinishedMessage) {
  OnPostgreSQL([&](TGClass_Database& database) {
    // A result read from the server without coordinate columns: 8133.
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    database.VDODatabase->ReadUnstructuredTableData(
        "SELECT INVID, PH FROM " + database.SQL_GetTableName("MES_" + std::string(kSDMType) + "TAB01"), *result, {});
    auto layer = TGisVectorLayer::CreatePointLayer("PreviewLayer", kGaussKrueger, {});
    EXPECT_EQ(ExpectVarnikError([&] { FillKeyDateLayer(*result, *layer, "PH"); }).ID, 8133);

    // The statement fails on the server (the registry is gone): its error is the message.
    const std::unique_ptr<TRun> run = Prepared(database);
    database.VDODatabase->DropTableInDB(database.SQL_GetTableName("LOC_LOCREG"));
    Execute(*run);
    EXPECT_FALSE(run->Generator->Running());
    EXPECT_NE(run->Generator->GetFinishedMessage(), "");
    EXPECT_EQ(run->Generator->GetFinishedMessage().find("measurement values found"), std::string::npos)
        << run->Generator->GetFinishedMessage();
  });
}

}  // namespace
}  // namespace varnik
