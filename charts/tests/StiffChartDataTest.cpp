// The Stiff chart's sample from dated measurements on SQLite, through its own class: the row
// values of the first or last sample of the range in both result tables, the span of the
// samples, and a failing formula that leaves the tables empty with its protocol line.
#include "charts/types/StiffChart.h"

#include <gtest/gtest.h>

#include <string>

#include "charts/ChartDefinition.h"
#include "charts/tests/support/DatedSampleDatabase.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/types/SingleCharts.h"
#include "core/text/StringList.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// One identifier feeds the database fixture, the FInvids list and the object, so the measurements
// and the chart refer to the same place.
constexpr std::string_view kInvid = "PRJ0010012PRB001";

class StiffChartDataTest : public TDatedSampleDatabaseTest {
 protected:
  // The samples go in out of date order: by date the values are 8, empty and 7, so picking the
  // first or last by insertion would give other results.
  StiffChartDataTest() : TDatedSampleDatabaseTest("stiffdata", kInvid) {
    Add(1, "03.03.2020", "7");
    Add(2, "01.03.2020", "8");
    Add(3, "02.03.2020", "");
    FList->LoadDataGraphic(kMeasurementListDatabaseName, FInvids, FDataTypes, {}, "");
    FStiff->GDChartDataSource()->SetDataSourceType(9);
    auto* row = static_cast<TGClass_ChartParamsList*>(
        FStiff->ChartParamsLists()->AddClassToCollection(TGClass_ChartParamsList::StaticVarnikClass()));
    // The right formula doubles the left one, so swapped sides would show: 8 gives 16 and 7 gives
    // 14.
    row->Side(0)->SetFormula("$MSD:PH$");
    row->Side(1)->SetFormula("$MSD:PH$ * 2");
  }

  // Widens the asked days by half a day at both ends, so Run(1, 2) covers Day(1) - 0.5 to Day(1) +
  // 1.5 and leaves the third day out. The results land in the tables of FStiff, where Values()
  // reads them.
  void Run(double AFromDay, double AToDay, TStiffRecordType AType) {
    TGClass_GDTimeAxisRange& range = *FStiff->GDTimeAxisRange();
    range.SetStartType(tiaxt_absolut);
    range.SetEndType(tiaxt_absolut);
    range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, Day(1) + AFromDay - 1 - 0.5);
    range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, Day(1) + AToDay - 1 + 0.5);
    range.SetStiffRecordType(AType);
    TStiffChartData data(*FStiff);
    MakeStiffChart(*FList, FObject.get(), nullptr, tmofot_location, "", FInvids, FDataTypes, data);
  }

  // Reads record 0 of both tables; the position comes from the right table alone.
  std::string Values() const {
    const TGClass_Table& left = *FStiff->ResultTableLeft();
    const TGClass_Table& right = *FStiff->ResultTableRight();
    if (left.GetRecordCount() == 0 || right.GetRecordCount() == 0) return "empty";
    return left.GetRecord(0)->GetValue(0) + " " + right.GetRecord(0)->GetValue(0) + " at " +
           right.GetRecord(0)->GetValue(1);
  }

  const TStringList FDataTypes{{"MSD"}};
  const TStringList FInvids{{std::string(kInvid)}};
  std::unique_ptr<TGClass_VarnikObject> FObject = ObjectWithSamples({{std::string(kInvid), "", ""}});
  std::unique_ptr<TGClass_GDChartStiff> FStiff = TG_Varnik::CreateRoot<TGClass_GDChartStiff>();
};

TEST_F(StiffChartDataTest, TheFirstOrLastSampleOfTheRangeFillsBothSides) {
  struct TCase {
    const char* Name;
    double From, To;
    TStiffRecordType Type;
    const char* Values;
  };
  const TCase cases[] = {
      {"first of three days", 1, 3, srt_First, "8.000000 16.000000 at 0.500000"},
      {"last of three days", 1, 3, srt_Last, "7.000000 14.000000 at 0.500000"},
  };
  // Both cases share one FStiff, so the second run must replace the first one's records: a
  // leftover would still show 8 in record 0.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Run(c.From, c.To, c.Type);
    EXPECT_EQ(Values(), c.Values);
    EXPECT_EQ(FStiff->Protokoll, "");
  }
  // The span comes from the samples found, not from the window, whose ends lie half a day outside
  // them.
  EXPECT_NEAR(FStiff->TimeRangeStart(), Day(1), 1e-6);
  EXPECT_NEAR(FStiff->TimeRangeEnd(), Day(3), 1e-6);
}

TEST_F(StiffChartDataTest, AFailingFormulaLeavesTheFrameWithoutPolygon) {
  // The last sample of the first two days has no PH.
  Run(1, 2, srt_Last);
  // The chart must not fall back to the value 8 of the first day. Both sides report their formula,
  // left before right.
  EXPECT_EQ(Values(), "empty");
  EXPECT_EQ(FStiff->Protokoll, "The formula \r\n$MSD:PH$ \r\ncould not be processed!\r\n"
                               "The formula \r\n$MSD:PH$ * 2 \r\ncould not be processed!\r\n");
}

}  // namespace
}  // namespace varnik
