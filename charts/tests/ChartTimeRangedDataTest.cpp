// The time-ranged chart data from sample measurements on SQLite: the cut to the chart's range,
// the first or last sample of a Stiff chart, the values of a histogram and a box plot, and what
// a failing formula does to the protocol and the handed-over values.
#include "charts/ChartTimeRangedData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/tests/support/DatedSampleDatabase.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "core/text/StringList.h"
#include "graphics/axes/ChartParams.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Runs three chart makers over the same three samples and checks which values reach the chart and
// what lands in its protocol. The fixture loads the samples once; the Run helpers set a formula
// where needed and call MakeHistogram, MakeBoxplot or MakeStiffChart. Histogram and box plot keep
// their values in a run whose result table the tests read, while the Stiff chart is replaced by a
// fake that records the calls made on it. The charts live as long as the fixture, so a test that
// runs one again calls ClearElementPictures in between.
constexpr std::string_view kInvid = "PRJ0010012PRB001";
// The complete protocol text of one failure, line ends included. It quotes the formula, so it fits
// only runs with exactly "$MSD:PH$ + 1".
const std::string kFailed = "The formula \r\n$MSD:PH$ + 1 \r\ncould not be processed!\r\n";

// A Stiff chart of rows of two formulas each, recording what the maker did to it.
class TStiffChartFake final : public IStiffChartData {
 public:
  // Source is already built here, although it is declared further down: default member
  // initialisers run before the constructor body.
  TStiffChartFake() { Source->SetDataSourceType(9); }
  const TGClass_GDChartDataSource* DataSource() const override { return Source.get(); }
  TGClass_GDTimeAxisRange* TimeAxisRange() const override { return Range.get(); }
  // Start and End are 0 until this is called, so a maker that never reports a time range fails the
  // checks against Day(1) and Day(3).
  void SetTimeRange(double AStart, double AEnd) override {
    Start = AStart;
    End = AEnd;
  }
  std::int32_t RowCount() const override { return static_cast<std::int32_t>(Formulas.size()); }
  std::int32_t RowParameterCount(std::int32_t ARow) const override {
    return static_cast<std::int32_t>(Formulas[ARow].size());
  }
  std::string ParameterFormula(std::int32_t ARow, std::int32_t AParameter) const override {
    return Formulas[ARow][AParameter];
  }
  void SetParameterValue(std::int32_t ARow, std::int32_t AParameter, double AValue) override {
    Values.push_back(std::to_string(ARow) + "." + std::to_string(AParameter) + "=" + std::to_string(AValue));
  }
  // Hands out the log itself, so the maker's text arrives in Log without a setter.
  std::string& Protokoll() override { return Log; }
  // This and ClearResultTable overwrite the same field, so a test sees the last of the two calls.
  void PrepareResultTable() override { Result = "prepared"; }
  void ClearResultTable() override { Result = "cleared"; }

  std::unique_ptr<TGClass_GDChartDataSource> Source = TG_Varnik::CreateRoot<TGClass_GDChartDataSource>();
  std::unique_ptr<TGClass_GDTimeAxisRange> Range = TG_Varnik::CreateRoot<TGClass_GDTimeAxisRange>();
  std::vector<std::vector<std::string>> Formulas = {{"$MSD:PH$", "$MSD:PH$ * 2"}};
  std::vector<std::string> Values;
  std::string Log, Result = "untouched";
  double Start = 0, End = 0;
};

class ChartTimeRangedDataTest : public TDatedSampleDatabaseTest {
 protected:
  ChartTimeRangedDataTest() : TDatedSampleDatabaseTest("chartrange", kInvid) {
    Add(1, "03.03.2020", "7");
    Add(2, "01.03.2020", "8");
    Add(3, "02.03.2020", "");
    // Has to follow the Add calls, so that the load finds the three samples. FInvids and
    // FDataTypes are usable here because members are initialised before the constructor body runs.
    FList->LoadDataGraphic(kMeasurementListDatabaseName, FInvids, FDataTypes, {}, "");
    FHistogram->GDChartDataSource()->SetDataSourceType(9);
    FBoxplot->GDChartDataSource()->SetDataSourceType(9);
  }

  // Sets type and time of both ends together; a time alone would leave the type of that end as it
  // was.
  static void SetAbsoluteRange(TGClass_GDTimeAxisRange& ARange, double AStart, double AEnd) {
    ARange.SetStartType(tiaxt_absolut);
    ARange.SetEndType(tiaxt_absolut);
    ARange.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, AStart);
    ARange.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, AEnd);
  }

  // Reads column 0 in record order. The expected {8, 7} thus also checks the order by date, since
  // the 7 was added first.
  static std::vector<double> Values(const TStatisticChartRun& ARun) {
    std::vector<double> values;
    for (std::int32_t i = 0; i < ARun.ResultTable().GetRecordCount(); ++i)
      values.push_back(ARun.ResultTable().GetRecord(i)->GetValueReal(0));
    return values;
  }

  void RunHistogram(std::string_view AFormula) {
    FHistogram->GDChartParameter()->SetFormula(AFormula);
    MakeHistogram(*FList, FObject.get(), nullptr, tmofot_location, "", FInvids, FDataTypes, *FHistogram);
  }
  void RunBoxplot(std::string_view AFormula) {
    FBoxplot->FirstParameter()->SetFormula(AFormula);
    MakeBoxplot(*FList, FObject.get(), nullptr, tmofot_location, "", FInvids, FDataTypes, *FBoxplot);
  }
  // Takes no formula, unlike the two helpers above: the fake brings its own in Formulas.
  void RunStiff(TStiffChartFake& AStiff) {
    MakeStiffChart(*FList, FObject.get(), nullptr, tmofot_location, "", FInvids, FDataTypes, AStiff);
  }

  const TStringList FDataTypes{{"MSD"}};
  const TStringList FInvids{{std::string(kInvid)}};
  std::unique_ptr<TGClass_VarnikObject> FObject = ObjectWithSamples({{std::string(kInvid), "", ""}});
  std::unique_ptr<TGClass_GDChartHistogram> FHistogram = TG_Varnik::CreateRoot<TGClass_GDChartHistogram>();
  std::unique_ptr<TGClass_GDChartBoxplot> FBoxplot = TG_Varnik::CreateRoot<TGClass_GDChartBoxplot>();
};

// Contrasts an empty field with a failing formula. The plain field skips sample 3 and keeps 8 and
// 7; with "+ 1" the same empty value makes the formula fail, and the results 9 and 8 of the other
// two samples are dropped as well.
TEST_F(ChartTimeRangedDataTest, HistogramTakesTheNumbersOfAFieldAndNothingOfAFailingFormula) {
  FHistogram->Protokoll() = "earlier\r\n";
  // The empty value of the third sample is skipped silently.
  RunHistogram("$MSD:PH$");
  EXPECT_EQ(Values(FHistogram->Run()), (std::vector<double>{8, 7}));
  EXPECT_EQ(FHistogram->Protokoll(), "earlier\r\n");
  // 255 is the value found below when nothing was handed over, so a smaller one shows that the
  // digits were taken from the data.
  EXPECT_LT(FHistogram->DigitsData(), 255);
  // The widened span of the collected samples.
  EXPECT_NEAR(FHistogram->Run().MinTimeStamp, Day(1), 1e-7);  // stamps keep 8 decimals
  EXPECT_NEAR(FHistogram->Run().MaxTimeStamp, Day(3), 1e-7);  // stamps keep 8 decimals

  // A formula failing on one record hands over no value at all and adds to the protocol.
  FHistogram->ClearElementPictures();
  // Seeded after the clear and right before the run, so that the text is there when the maker adds
  // its message behind it.
  FHistogram->Protokoll() = "earlier\r\n";
  RunHistogram("$MSD:PH$ + 1");
  EXPECT_TRUE(Values(FHistogram->Run()).empty());
  EXPECT_EQ(FHistogram->Protokoll(), "earlier\r\n" + kFailed);

  // A range that cannot be resolved (both ends relative) hands over nothing, digits neither.
  FHistogram->ClearElementPictures();
  FHistogram->GDTimeAxisRange()->SetStartType(tiaxt_relativ);
  FHistogram->GDTimeAxisRange()->SetEndType(tiaxt_relativ);
  RunHistogram("$MSD:PH$");
  EXPECT_TRUE(Values(FHistogram->Run()).empty());
  EXPECT_EQ(FHistogram->DigitsData(), 255);
  EXPECT_EQ(FHistogram->Protokoll(), "");
}

// Unlike the histogram, which keeps "earlier" and appends, the box plot starts each run with an
// empty protocol. The failing run at the end therefore expects kFailed alone.
TEST_F(ChartTimeRangedDataTest, BoxplotClearsItsProtocolAndKeepsTheRange) {
  FBoxplot->Protokoll() = "earlier\r\n";
  RunBoxplot("$MSD:PH$");
  EXPECT_EQ(FBoxplot->Protokoll(), "");
  EXPECT_EQ(Values(FBoxplot->Run()), (std::vector<double>{8, 7}));

  struct TCase {
    const char* Name;
    double Start, End;
    std::vector<double> Expected;
  };
  // Day 2 carries only the empty sample, so the first range yields just the 8. In the last one
  // both values lie exactly on the ends and still count.
  const std::vector<TCase> cases = {
      {"the first two days", Day(1), Day(2), {8}},
      {"a range without samples", Day(10), Day(12), {}},
      {"the ends belong to the range", Day(1), Day(3), {8, 7}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FBoxplot->ClearElementPictures();
    SetAbsoluteRange(*FBoxplot->GDTimeAxisRange(), c.Start, c.End);
    RunBoxplot("$MSD:PH$");
    EXPECT_EQ(Values(FBoxplot->Run()), c.Expected);
  }
  FBoxplot->ClearElementPictures();
  RunBoxplot("$MSD:PH$ + 1");
  EXPECT_EQ(FBoxplot->Protokoll(), kFailed);
}

// One sample feeds the whole chart: the 3rd gives 7 and 7 * 2 = 14, the 1st gives 8 and 16. An
// empty value counts as a failure here, even for the plain field that a histogram skips silently.
TEST_F(ChartTimeRangedDataTest, StiffChartShowsTheFirstOrLastSampleInTheRange) {
  struct TCase {
    const char* Name;
    TStiffRecordType Type;
    bool Ranged;
    double Start, End;
    std::vector<std::string> Values;
    const char* Result;
  };
  const std::vector<TCase> cases = {
      {"the latest", srt_Last, false, 0, 0, {"0.0=7.000000", "0.1=14.000000"}, "prepared"},
      {"the earliest", srt_First, false, 0, 0, {"0.0=8.000000", "0.1=16.000000"}, "prepared"},
      // The latest sample of the range has no value: its formulas fail.
      {"the latest of a range", srt_Last, true, Day(1), Day(2), {}, "cleared"},
      {"a range without samples", srt_First, true, Day(10), Day(11), {}, "cleared"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStiffChartFake stiff;
    stiff.Range->SetStiffRecordType(c.Type);
    if (c.Ranged) SetAbsoluteRange(*stiff.Range, c.Start, c.End);
    RunStiff(stiff);
    EXPECT_EQ(stiff.Values, c.Values);
    EXPECT_EQ(stiff.Result, c.Result);
    // Expected in every case, also for the range of days 10 to 11: the reported span is that of
    // the loaded samples, not the range that picks the sample.
    EXPECT_NEAR(stiff.Start, Day(1), 1e-7);  // stamps keep 8 decimals
    EXPECT_NEAR(stiff.End, Day(3), 1e-7);  // stamps keep 8 decimals
  }
  TStiffChartFake empty;
  empty.Range->SetStiffRecordType(srt_First);
  SetAbsoluteRange(*empty.Range, Day(10), Day(11));
  RunStiff(empty);
  // Finding no sample is no formula failure, so the protocol stays empty although the table is
  // cleared.
  EXPECT_EQ(empty.Log, "");

  TStiffChartFake failing;
  // The latest sample of the first two days has no PH: the first formula fails, the second not.
  failing.Formulas = {{"$MSD:PH$ + 1", "2"}};
  failing.Range->SetStiffRecordType(srt_Last);
  SetAbsoluteRange(*failing.Range, Day(1), Day(2));
  RunStiff(failing);
  EXPECT_EQ(failing.Values, (std::vector<std::string>{"0.1=2.000000"}));
  EXPECT_EQ(failing.Result, "cleared");
  EXPECT_EQ(failing.Log, kFailed);
}

// The fixture has already loaded FList, so the empty outcome comes from the empty list passed to
// each maker: no INVIDs for the Stiff chart, no data types for the histogram.
TEST_F(ChartTimeRangedDataTest, NothingLoadsWithoutINVIDsOrDataTypes) {
  TStiffChartFake stiff;
  MakeStiffChart(*FList, FObject.get(), nullptr, tmofot_location, "", TStringList(), FDataTypes, stiff);
  EXPECT_EQ(stiff.Result, "cleared");
  MakeHistogram(*FList, FObject.get(), nullptr, tmofot_location, "", FInvids, TStringList(), *FHistogram);
  EXPECT_EQ(FHistogram->Run().ResultTable().GetRecordCount(), 0);
  EXPECT_FALSE(FHistogram->Run().HasTimeSpan());
}

}  // namespace
}  // namespace varnik
