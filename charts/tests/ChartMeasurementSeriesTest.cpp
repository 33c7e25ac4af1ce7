// The XY series from sample measurements on SQLite: the summary table of the INVIDs as working
// table, a selection text applied in memory, the legend texts, and no rows without INVIDs.
#include "charts/ChartMeasurementSeries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/types/CircleChart.h"
#include "charts/types/SchoellerChart.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/elements/ElementRecords.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"

namespace varnik {
namespace {

// The order of the bases matters: TChartClassesFirst is constructed before the sample database and
// destroyed after it, so swapping the two would reverse that.
class ChartMeasurementSeriesTest : private TChartClassesFirst, public TMeasurementSampleDatabaseTest {
 protected:
  // The three values serve different cases. 7 and 8 lie on either side of the selection limit 7.5,
  // and -99 is a code that the XY and Schoeller series turn into 0 while the circle series keeps
  // it. FMacros is a member with an initializer, so it already exists when this body adds the
  // macro, which becomes index 0.
  ChartMeasurementSeriesTest() : TMeasurementSampleDatabaseTest("chartmes") {
    RegisterFormelTreeEvaluator();
    AddMeasurement(kSDMType, 1, "PRJ0010012PRB001", "7");
    AddMeasurement(kSDMType, 2, "PRJ0010012PRB002", "8");
    AddMeasurement(kSDMType, 3, "PRJ0010012PRB003", "-99");
    static_cast<TGClass_LegendMacro*>(FMacros->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()))
        ->SetMacro("pH of $%XAXISPARAMSHORT$");
  }

  // "X|Y" per series record.
  std::vector<std::string> Serie(const std::vector<std::string>& AInvids, std::string_view ASelection) {
    TStringList invids;
    for (const std::string& invid : AInvids) invids.Add(invid);
    const TStringList dataTypes({"MSD"});
    // The list is loaded with the same INVIDs and data types that the series call receives below;
    // the circle and Schoeller tests keep this order too.
    FList->LoadDataGraphic(kMeasurementListDatabaseName, invids, dataTypes, {}, "");
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    PrepareXYSeriePictures(*result);
    // Y is twice X, so a measurement of 7 must come back as "7.000000|14.000000", and swapped
    // columns would show at once.
    MakeXYSerie(*FList, FObject.get(), "", nullptr, tmofot_location, "", false, false, 9, invids, dataTypes, nullptr,
                ASelection, nullptr, nullptr, "$MSD:PH$", "$MSD:PH$ * 2", "", "", FMacros.get(), *result);
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i)
      rows.push_back(result->GetRecord(i)->GetValue(kXYSerieXColumn) + "|" +
                     result->GetRecord(i)->GetValue(kXYSerieYColumn));
    return rows;
  }

  // The sample keys must match those given to AddMeasurement, because the INVIDs of the tests name
  // both.
  std::unique_ptr<TGClass_VarnikObject> FObject = ObjectWithSamples(
      {{"PRJ0010012PRB001", "0", "1"}, {"PRJ0010012PRB002", "1", "2"}, {"PRJ0010012PRB003", "2", "3"}});
  std::unique_ptr<TGClass_LegendMacros> FMacros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
};

// The cases run one after another on the same fixture, with a new result table per call, so no
// case sees the rows of the one before.
TEST_F(ChartMeasurementSeriesTest, TheSummaryTableOfTheINVIDsIsTheWorkingTable) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Invids;
    const char* Selection;
    std::vector<std::string> Expected;
  };
  // With the limit 7.5 the sample with 7 drops out and 8 stays, giving 8 and 16. The interpreted
  // -99 enters both formulas as 0, hence 0 and 0 * 2 = 0.
  const std::vector<TCase> cases = {
      // The code -99 is taken as 0 by the value interpretation.
      {"every sample", {"PRJ0010012PRB001", "PRJ0010012PRB002", "PRJ0010012PRB003"}, "",
       {"7.000000|14.000000", "8.000000|16.000000", "0.000000|0.000000"}},
      {"a selection text selects rows in memory", {"PRJ0010012PRB001", "PRJ0010012PRB002"}, "$MSD:PH$ > 7.5",
       {"8.000000|16.000000"}},
      {"no INVIDs and no query", {}, "", {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Serie(c.Invids, c.Selection), c.Expected) << c.Name;
  // The X formula is one field: the legend quotes its short name (the Y formula is more than one).
  EXPECT_EQ(FMacros->GetLegendText(0), "pH of PH");
}

// The fields of each record of a series table, joined by "|".
std::vector<std::string> Rows(const TGClass_Table& ATable, std::int32_t AFieldCount) {
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    std::string row;
    // The bar is written from the second field on, even before an empty value, so an empty field
    // shows as two bars in a row.
    for (std::int32_t f = 0; f < AFieldCount; ++f) row += (f > 0 ? "|" : "") + ATable.GetRecord(i)->GetValue(f);
    rows.push_back(row);
  }
  return rows;
}

// Radius and angle use the same formula, so the four filled fields of a record repeat one number;
// the third field stays empty.
TEST_F(ChartMeasurementSeriesTest, ACircleSerieTakesRadiusAndAngleUninterpreted) {
  const TStringList invids({"PRJ0010012PRB001", "PRJ0010012PRB002", "PRJ0010012PRB003"});
  const TStringList dataTypes({"MSD"});
  FList->LoadDataGraphic(kMeasurementListDatabaseName, invids, dataTypes, {}, "");
  auto circle = TG_Varnik::CreateRoot<TGClass_GDChartCircle>();
  circle->GDChartAxisCircle()->ChartParameter()->SetFormula("$MSD:PH$");
  circle->AngleParam()->SetFormula("$MSD:PH$");
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  MakeCircleSerie(*FList, FObject.get(), "", nullptr, tmofot_location, "", 9, invids, dataTypes, nullptr, "",
                  circle->GDChartAxisCircle(), circle->AngleParam(), "", "", FMacros.get(), *result);
  // The code -99 is not interpreted in a circle series.
  EXPECT_EQ(Rows(*result, 5), (std::vector<std::string>{"7.000000|7.000000||7.000000|7.000000",
                                                         "8.000000|8.000000||8.000000|8.000000",
                                                         "-99.000000|-99.000000||-99.000000|-99.000000"}));
  EXPECT_EQ(FMacros->GetLegendText(0), "pH of PH");
}

// A record holds a position and a value per formula, so two formulas make four fields: 7 gives
// "0|7.000000|1|14.000000" when the positions start on the axis.
TEST_F(ChartMeasurementSeriesTest, ASchoellerSerieNeedsEveryFormulaAndLogsTheFailures) {
  const TStringList invids({"PRJ0010012PRB001", "PRJ0010012PRB003"});
  const TStringList dataTypes({"MSD"});
  FList->LoadDataGraphic(kMeasurementListDatabaseName, invids, dataTypes, {}, "");
  auto schoeller = TG_Varnik::CreateRoot<TGClass_GDChartSchoeller>();
  // This is a reference into the chart, so a formula added later through the lambda reaches the
  // same chart.
  TGClass_SchoellerChartParams& params = *schoeller->SchoellerChartParams();
  const auto add = [&](const char* AFormula) {
    static_cast<TGClass_SchoellerChartParam*>(params.AddClassToCollection(TGClass_SchoellerChartParam::StaticVarnikClass()))
        ->SetFormula(AFormula);
  };
  add("$MSD:PH$");
  add("$MSD:PH$ * 2");
  struct TCase {
    const char* Name;
    bool StartOnAxis;
    std::vector<std::string> Rows;
  };
  // The value interpretation makes the code -99 a 0.
  const std::vector<TCase> cases = {
      {"positions from 0", true, {"0|7.000000|1|14.000000", "0|0.000000|1|0.000000"}},
      {"positions from 1", false, {"1|7.000000|2|14.000000", "1|0.000000|2|0.000000"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    schoeller->SetStartOnAxis(c.StartOnAxis);
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    MakeSchoellerSerie(*FList, FObject.get(), "", nullptr, tmofot_location, "", 9, invids, dataTypes, nullptr, "",
                       *schoeller, FMacros.get(), *result);
    EXPECT_EQ(Rows(*result, 4), c.Rows);
    EXPECT_EQ(schoeller->Protokoll, "");
  }
  // The unclosed bracket comes after the loop because one formula that can't be processed empties
  // the whole result, although the first two still work. Two samples fail, yet the log holds one
  // message.
  add("$MSD:PH$ * (");
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  MakeSchoellerSerie(*FList, FObject.get(), "", nullptr, tmofot_location, "", 9, invids, dataTypes, nullptr, "",
                     *schoeller, FMacros.get(), *result);
  EXPECT_EQ(result->GetRecordCount(), 0);
  // Only the last record's failures stay.
  EXPECT_EQ(schoeller->Protokoll, "The formula \r\n$MSD:PH$ * ( \r\ncould not be processed!\r\n");
}

}  // namespace
}  // namespace varnik
