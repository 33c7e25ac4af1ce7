// The XY series from sample measurements on SQLite: the summary table of the INVIDs as working
// table, a selection text applied in memory, the legend texts, and no rows without INVIDs.
#include "charts/ChartMeasurementSeries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "drawings/legends/LegendMacros.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"

namespace varnik {
namespace {

class ChartMeasurementSeriesTest : private TChartClassesFirst, public TMeasurementSampleDatabaseTest {
 protected:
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
    FList->LoadDataGraphic(kMeasurementListDatabaseName, invids, dataTypes, {}, "");
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    PrepareXYSeriePictures(*result);
    MakeXYSerie(*FList, FObject.get(), "", nullptr, tmofot_location, "", false, false, 9, invids, dataTypes, nullptr,
                ASelection, nullptr, nullptr, "$MSD:PH$", "$MSD:PH$ * 2", "", "", FMacros.get(), *result);
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < result->GetRecordCount(); ++i)
      rows.push_back(result->GetRecord(i)->GetValue(kXYSerieXColumn) + "|" +
                     result->GetRecord(i)->GetValue(kXYSerieYColumn));
    return rows;
  }

  std::unique_ptr<TGClass_VarnikObject> FObject = ObjectWithSamples(
      {{"PRJ0010012PRB001", "0", "1"}, {"PRJ0010012PRB002", "1", "2"}, {"PRJ0010012PRB003", "2", "3"}});
  std::unique_ptr<TGClass_LegendMacros> FMacros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
};

TEST_F(ChartMeasurementSeriesTest, TheSummaryTableOfTheINVIDsIsTheWorkingTable) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Invids;
    const char* Selection;
    std::vector<std::string> Expected;
  };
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

}  // namespace
}  // namespace varnik
