// Special lines on the chart: horizontal lines over the series' span limited to the chart, none
// for values outside it or a series beside the chart, and no curve for a trend line without fit.
#include <gtest/gtest.h>

#include <vector>

#include "charts/ChartElement.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/util/Statistics.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

constexpr TColorRef kLineColour = 0x00AA11;

class TimeLineSpecialsDrawingTest : public TChartDrawingTest {
 protected:
  TimeLineSpecialsDrawingTest() : TChartDrawingTest("tlspecialdraw", gdtTimeLine) {}

  TGClass_GDTimeLineSpecial& AddLine(TtlsLine AType, TtlsCOpt ARange) {
    auto& line = dynamic_cast<TGClass_GDTimeLineSpecial&>(
        *FLines.AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
    line.SetSLineType(AType);
    line.SetCalcTimeRange(ARange);
    ChartTestPen(line.GetLine(), kLineColour);
    return line;
  }

  std::vector<TRecordedLine> Drawn(const TSummaryStatisticResults& AFull, const TSummaryStatisticResults& ARange) {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawLineSpecials(FLines, &dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, AFull, ARange);
    return RecordedLines(*dc.Finish(), kLineColour);
  }

  std::unique_ptr<TGClass_GDTimeLineSerie> FSerie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  TGClass_GDTimeLineSpecials& FLines = *FSerie->GetCalculatedLines();
};

TEST_F(TimeLineSpecialsDrawingTest, HorizontalLinesAtTheirValuesOverTheSeriesSpan) {
  AddLine(tlsl_max, tlslo_full);
  AddLine(tlsl_mean, tlslo_show);
  AddLine(tlsl_min, tlslo_full).SetShowLine(false);
  AddLine(tlsl_median, tlslo_full);                                // 1.5: above the chart
  AddLine(tlsl_macro, tlslo_full);                                 // no valid value
  AddLine(tlsl_TrendLinear, tlslo_full);                           // no fit yet
  TSummaryStatisticResults full, range;
  full.NSerieMinX = -0.5;
  full.NSerieMaxX = 0.5;
  full.NRes_Max = 0.75;
  full.NRes_Min = 0.1;
  full.NRes_Median = 1.5;
  range.NRes_Mean = 0.25;
  // The chart square: x 200 .. 1200, y 1200 (bottom) .. 200 (top).
  const std::vector<TRecordedLine> expected{{200, 450, 700, 450}, {200, 950, 700, 950}};
  EXPECT_EQ(Drawn(full, range), expected);
  // A series lying left of the chart, or right of it, draws none of its lines.
  full.NSerieMaxX = 0;
  EXPECT_TRUE(Drawn(full, range).empty());
  full.NSerieMinX = 1;
  full.NSerieMaxX = 2;
  EXPECT_TRUE(Drawn(full, range).empty());
}

TEST_F(TimeLineSpecialsDrawingTest, HorizontalLineOnlyForValuesInsideTheChart) {
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  ChartTestPen(line.get(), kLineColour);
  struct TCase {
    double Value;
    std::vector<TRecordedLine> Expected;
  };
  const TCase cases[] = {{0, {{400, 1200, 1200, 1200}}}, {1, {{400, 200, 1200, 200}}}, {-0.01, {}}, {1.01, {}}};
  for (const TCase& c : cases) {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawHorizontalLine(&dc, nullptr, FWorld, FChartWorld, 0.2, 1.7, c.Value, *line);
    EXPECT_EQ(RecordedLines(*dc.Finish(), kLineColour), c.Expected) << c.Value;
  }
}

TEST_F(TimeLineSpecialsDrawingTest, TrendLineDrawsItsFittedPointsAsACurve) {
  TGClass_GDTimeLineSpecial& trend = AddLine(tlsl_TrendLinear, tlslo_full);
  TSummaryStatisticResults full, range;
  full.NSerieMinX = 0;
  full.NSerieMaxX = 1;
  const auto drawnFigures = [&] {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawLineSpecials(FLines, &dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, full, range);
    return RecordedFigures(*dc.Finish(), kLineColour).size();
  };
  EXPECT_EQ(drawnFigures(), 0u);
  // What a fit would have left (normalised points).
  TGClass_Table& fitted = *trend.CalcResultPictures();
  AddPictureFields(fitted);
  for (const auto& [x, y] : {std::pair{0.1, 0.2}, std::pair{0.9, 0.8}}) {
    TGClass_Record* record = fitted.AppendRecord();
    record->SetValueReal(0, x, 6);
    record->SetValueReal(1, y, 6);
  }
  EXPECT_GT(drawnFigures(), 0u);
  trend.SetShowLine(false);
  EXPECT_EQ(drawnFigures(), 0u);
}

}  // namespace
}  // namespace varnik
