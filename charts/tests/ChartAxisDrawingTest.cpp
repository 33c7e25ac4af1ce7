// One value axis of a chart on a recorded page: where main and help ticks, grid lines, labels and
// the title land for linear, logarithmic, mirrored and category axes, what the label-free and the
// over-limit axes draw, and the grid line at the edge in the XY axes. Pens tell their role by
// colour; the chart square is x 200..1200, y 1200 (bottom)..200 (top).
#include "charts/axes/ChartAxisDrawing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "charts/axes/XYChart.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "core/util/MathFunctions.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"

namespace varnik {
namespace {

enum TPenColour : TColorRef {
  kMainTick = 0x000001, kHelpTick = 0x000002, kMainGrid = 0x000003, kHelpGrid = 0x000004, kContour = 0x000005
};

// The enumerators are bit numbers, not masks: members with the values 1 and 3 would give 2 + 8 =
// 10. Only numbers below 16 fit the result.
constexpr std::uint16_t Options(std::initializer_list<Tvap_DrawOption> Members) {
  std::uint16_t bits = 0;
  for (Tvap_DrawOption member : Members) bits |= static_cast<std::uint16_t>(1u << member);
  return bits;
}

class ChartAxisDrawingTest : public TChartDrawingTest {
 protected:
  // Ticks and grid lines get separate pens for main and help divisions. Labels and titles are
  // switched on, and without decimals a label reads "10", which keeps the expected texts short.
  ChartAxisDrawingTest() : TChartDrawingTest("chartaxes") {
    ChartTestPen(Template().MainOuterLine(), kMainTick);
    ChartTestPen(Template().HelpOuterLine(), kHelpTick);
    ChartTestPen(Template().MainDivisions(), kMainGrid);
    ChartTestPen(Template().HelpDivisions(), kHelpGrid);
    ChartTestPen(Template().Contour(), kContour);
    Template().Labels()->SetDoDraw(true);
    Template().Parameters()->SetDoDraw(true);
    FScale->SetDecimals(0);
  }

  // Fixes the range and takes the main ticks from the step instead of from a number of divisions.
  // HelpCount is the number of help ticks between two main ticks: with step 10 and four of them,
  // one stands every 2. A test that wants a fixed number of divisions must switch it on after this
  // call, which turns it off.
  void UserRange(double From, double To, double Step, std::uint8_t HelpCount) {
    FScale->SetUserRange(true);
    FScale->SetUserVon(From);
    FScale->SetUserBis(To);
    FScale->SetStep(Step);
    FScale->SetAnzahlTeil(HelpCount);
    FScale->SetUseAnzahlHaupt(false);
  }

  // Draws FScale alone on a fresh page, so each returned list holds just this one axis. Without
  // Labels the axis is numeric; with them the ticks come from the labels.
  TDisplayListPtr Axis(std::uint16_t VapOp, const std::string& Title = {}, const TCategorieLabels* Labels = nullptr) {
    TRecordingContext dc(2100, 2970);
    FChart->DrawValueAxis(&dc, nullptr, FWorld, FChartWorld, *FScale, VapOp, Title, TGL_DrawOptions{}, Labels, 0);
    return dc.Finish();
  }

  // Takes the start X of each line in drawing order. This describes the whole line only where
  // lines are vertical, as the ticks and grid lines of an X axis are.
  static std::vector<std::int32_t> Columns(const std::vector<TRecordedLine>& Lines) {
    std::vector<std::int32_t> columns;
    for (const TRecordedLine& line : Lines) columns.push_back(line.X1);
    return columns;
  }
  static std::vector<std::string> Texts(const TDisplayList& List) {
    std::vector<std::string> texts;
    for (const TRecordedText& text : RecordedTexts(List)) texts.push_back(text.Text);
    return texts;
  }

  // A scale of its own, passed to the drawing directly. The axes stored in the chart take no part
  // except in the XY test at the end.
  std::unique_ptr<TGClass_ValueAxisParams> FScale = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
};

TEST_F(ChartAxisDrawingTest, LinearHelpTicksFallEveryTwoAlsoBeforeTheFirstMainTick) {
  // 5 .. 105 with step 10: the main ticks at 10 .. 100, four help ticks between them.
  UserRange(5, 105, 10, 4);
  const TDisplayListPtr list = Axis(Options({vapdo_Outerticks}));
  // 100 units cover the 1000 wide square, ten per unit: the value 10 lies at 200 + (10 - 5) * 10 =
  // 250.
  const auto x = [](double v) { return 200 + static_cast<std::int32_t>(std::lround((v - 5) * 10)); };
  std::vector<std::int32_t> mains, helps;
  for (int v = 10; v <= 100; v += 10) mains.push_back(x(v));
  // 6 and 8 come before the first main tick and 102 and 104 after the last. Multiples of 10 are
  // left out because a main tick stands there.
  for (int v = 6; v <= 104; v += 2)
    if (v % 10 != 0) helps.push_back(x(v));
  EXPECT_EQ(Columns(RecordedLines(*list, kMainTick)), mains);
  EXPECT_EQ(Columns(RecordedLines(*list, kHelpTick)), helps);
  // Bottom axis: main ticks 20 down from y(0), help ticks 10.
  EXPECT_EQ(RecordedLines(*list, kMainTick).front(), (TRecordedLine{250, 1200, 250, 1220}));
  EXPECT_EQ(RecordedLines(*list, kHelpTick).front(), (TRecordedLine{210, 1200, 210, 1210}));
  const std::vector<TRecordedText> labels = RecordedTexts(*list);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels.front().Text, "10");
  EXPECT_EQ(labels.front().X, 250);
  // The label stands 10 below the end of the main tick at 1220.
  EXPECT_EQ(labels.front().Y, 1230);
  EXPECT_EQ(labels.back().Text, "100");
  // No grid without inner ticks.
  EXPECT_TRUE(RecordedLines(*list, kMainGrid).empty());
}

TEST_F(ChartAxisDrawingTest, LogarithmicHelpTicksStandAtTheLogarithmsOfOneToNineInEachDecade) {
  FScale->SetLogScale(true);
  // The range is set first because UserRange switches the fixed number of divisions off. Three
  // divisions over 1 .. 1000 then give one per decade.
  UserRange(1, 1000, 1, 9);
  FScale->SetUseAnzahlHaupt(true);
  FScale->SetAnzahlHaupt(3);
  const TDisplayListPtr list = Axis(Options({vapdo_Outerticks}));
  // Three decades over the axis; the help tick of j = 1 lies on the main tick (at 0 it is left out).
  // The counters of a user range from 1 give the start twice (i = 0, and 10^1 / LogMulti 10): the
  // same tick drawn over itself, so positions are compared as sets.
  std::set<std::int32_t> helps;
  for (int decade = 0; decade < 3; ++decade)
    for (int j = 1; j <= 9; ++j) {
      if (decade == 0 && j == 1) continue;
      // The position is rounded to four decimals before it is converted, as an unrounded one could
      // land a unit beside the tick. For 20, in the second decade with j = 2, it is (1 + 0.30103)
      // / 3 = 0.4337.
      const double q = RoundHalfEven((decade + std::log10(j)) / 3 * 10000) / 10000;
      helps.insert(FChartWorld.ConWX(q));
    }
  helps.insert(1200);  // j = 1 of the last main tick, at the end of the axis
  const auto set = [](const std::vector<std::int32_t>& V) { return std::set<std::int32_t>(V.begin(), V.end()); };
  EXPECT_EQ(set(Columns(RecordedLines(*list, kHelpTick))), helps);
  // Decades lie a third of the width apart: 200, 533.3, 866.7 and 1200, rounded to whole units.
  EXPECT_EQ(set(Columns(RecordedLines(*list, kMainTick))), (std::set<std::int32_t>{200, 533, 867, 1200}));
  const std::vector<std::string> texts = Texts(*list);
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()), (std::set<std::string>{"1", "10", "100", "1000"}));
}

// Only the positions are mirrored. The labels are still drawn from the start value upwards, so the
// first one recorded is "0" at the right end.
TEST_F(ChartAxisDrawingTest, AMirroredAxisPutsTheStartLabelAtTheFarEnd) {
  UserRange(0, 100, 50, 0);
  FScale->SetSpiegel(true);
  const std::vector<TRecordedText> labels = RecordedTexts(*Axis(Options({vapdo_Outerticks})));
  ASSERT_EQ(labels.size(), 3u);
  const struct {
    const char* Text;
    std::int32_t X;
  } expected[] = {{"0", 1200}, {"50", 700}, {"100", 200}};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].Text, expected[i].Text) << i;
    EXPECT_EQ(labels[i].X, expected[i].X) << i;
  }
}

TEST_F(ChartAxisDrawingTest, SidesPlaceTicksLabelsGridAndTitle) {
  UserRange(0, 100, 50, 0);
  struct TCase {
    const char* Name;
    std::uint16_t VapOp;
    TRecordedLine FirstMainTick;
    std::int32_t LabelX, LabelY;
    std::uint32_t LabelAlign;
  };
  // A tick is 20 long and its label stands 10 further out, to the side the axis faces. The left
  // and right axes get their ticks without vapdo_Outerticks. With vapdo_NoAxisTick the tick
  // shrinks to a point, yet the label keeps its distance of 30.
  const TCase cases[] = {
      {"bottom", Options({vapdo_Outerticks}), {200, 1200, 200, 1220}, 200, 1230, 6},
      {"top", Options({vapdo_AsTopXAxis, vapdo_Outerticks}), {200, 200, 200, 180}, 200, 170, 14},
      {"left", Options({vapdo_AsLeftYAxis}), {200, 1200, 180, 1200}, 170, 1200, 10},
      {"right", Options({vapdo_AsRightYAxis}), {1200, 1200, 1220, 1200}, 1230, 1200, 8},
      {"no axis tick", Options({vapdo_NoAxisTick}), {200, 1200, 200, 1200}, 200, 1230, 6},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDisplayListPtr list = Axis(c.VapOp, "Depth");
    ASSERT_EQ(RecordedLines(*list, kMainTick).size(), 3u);
    EXPECT_EQ(RecordedLines(*list, kMainTick).front(), c.FirstMainTick);
    const std::vector<TRecordedText> texts = RecordedTexts(*list);
    ASSERT_EQ(texts.size(), 4u);  // three labels and the title
    EXPECT_EQ(texts.front().X, c.LabelX);
    EXPECT_EQ(texts.front().Y, c.LabelY);
    EXPECT_EQ(texts.front().Align, c.LabelAlign);
    // The title is recorded after the labels, so it is the last text on every side.
    EXPECT_EQ(texts.back().Text, "Depth");
  }
  // Grid lines leave out position 0 unless asked for it.
  EXPECT_EQ(Columns(RecordedLines(*Axis(Options({vapdo_Innerticks})), kMainGrid)),
            (std::vector<std::int32_t>{700, 1200}));
  EXPECT_EQ(Columns(RecordedLines(*Axis(Options({vapdo_Innerticks, vapdo_DrawNullMainInnerTick})), kMainGrid)),
            (std::vector<std::int32_t>{200, 700, 1200}));
  // A grid line of the bottom axis crosses the whole square, from y 1200 up to 200.
  EXPECT_EQ(RecordedLines(*Axis(Options({vapdo_Innerticks})), kMainGrid).front(),
            (TRecordedLine{700, 1200, 700, 200}));
}

TEST_F(ChartAxisDrawingTest, DurovSquaresShiftTheAxisAndLeaveOutTheLabelAtTheSharedEdge) {
  UserRange(0, 100, 50, 0);
  // Right of the main square positions run 1 .. 2, below it -1 .. 0 (y grows downward on paper).
  const TDisplayListPtr right = Axis(Options({vapdo_DurovXYRight, vapdo_Outerticks}));
  EXPECT_EQ(Columns(RecordedLines(*right, kMainTick)), (std::vector<std::int32_t>{1200, 1700, 2200}));
  // The square on the right starts at x 1200, where the main square ends with its own label, so
  // "0" is left out while its tick stays.
  EXPECT_EQ(Texts(*right), (std::vector<std::string>{"50", "100"}));
  const TDisplayListPtr below = Axis(Options({vapdo_AsLeftYAxis, vapdo_DurovXYBottom, vapdo_Outerticks}));
  std::vector<std::int32_t> rows;
  for (const TRecordedLine& line : RecordedLines(*below, kMainTick)) rows.push_back(line.Y1);
  // Value 0 lies at the far bottom, one square height below the shared edge, and 100 on the edge
  // at 1200. Here it is therefore the last label that goes missing.
  EXPECT_EQ(rows, (std::vector<std::int32_t>{2200, 1700, 1200}));
  EXPECT_EQ(Texts(*below), (std::vector<std::string>{"0", "50"}));
}

// The option suppresses the title as well, although one is passed. The ticks are still recorded,
// one per main position, each starting and ending at the same point.
TEST_F(ChartAxisDrawingTest, WithoutLabelsTheMainTicksStayAsZeroLengthLines) {
  UserRange(0, 100, 50, 1);
  const TDisplayListPtr list = Axis(Options({vapdo_WithoutLabels, vapdo_Outerticks}), "Title");
  const std::vector<TRecordedLine> ticks = RecordedLines(*list, kMainTick);
  ASSERT_EQ(ticks.size(), 3u);
  for (const TRecordedLine& tick : ticks) {
    EXPECT_EQ(tick.X1, tick.X2);
    EXPECT_EQ(tick.Y1, tick.Y2);
  }
  EXPECT_TRUE(RecordedTexts(*list).empty());
}

// The four help ticks asked for by the range are ignored. A label with an empty caption still gets
// its tick but no text, so three ticks come with one text.
TEST_F(ChartAxisDrawingTest, ACategoryAxisDrawsATickPerLabelAndNoHelpTicks) {
  UserRange(0, 1, 1, 4);
  TCategorieLabels labels;
  labels.AddLabel(0, "");
  labels.AddLabel(0.5, "A");
  labels.AddLabel(1, "");
  const TDisplayListPtr list = Axis(Options({vapdo_Outerticks}), {}, &labels);
  EXPECT_EQ(Columns(RecordedLines(*list, kMainTick)), (std::vector<std::int32_t>{200, 700, 1200}));
  EXPECT_TRUE(RecordedLines(*list, kHelpTick).empty());
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"A"}));
}

TEST_F(ChartAxisDrawingTest, AnAxisBeyondTheDrawingLimitDrawsItsTitleOnlyAndWarnsOnce) {
  // A stored step of 1e-6 under a user range of a million: 10^12 main positions.
  UserRange(0, 1e6, 1e-6, 4);
  // Collects log lines from here on, so it has to exist before the axis is drawn.
  const TLogLines log;
  const auto start = std::chrono::steady_clock::now();
  const TDisplayListPtr list = Axis(Options({vapdo_Outerticks, vapdo_Innerticks}), "Pressure");
  // The bound fails if the positions are walked at all: 10^12 steps cannot finish within two
  // seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Pressure"}));
  EXPECT_TRUE(RecordedLines(*list, kMainTick).empty());
  EXPECT_TRUE(RecordedLines(*list, kMainGrid).empty());
  // Ticks and grid lines are both asked for, yet the axis is reported once and not once for each
  // kind.
  ASSERT_EQ(log.Lines.size(), 1u);
  EXPECT_NE(log.Lines[0].find("Chart 1"), std::string::npos) << log.Lines[0];
  EXPECT_NE(log.Lines[0].find("not drawn"), std::string::npos) << log.Lines[0];
}

TEST_F(ChartAxisDrawingTest, AnErrorEndsTheAxisWithOneLogLineAndTheChartGoesOn) {
  UserRange(0, 100, 50, 0);
  const TLogLines log;
  {
    // The second primitive of the axis fails.
    const TPrimitiveFailure failure(1);
    const TDisplayListPtr list = Axis(Options({vapdo_Outerticks}), "Title");
    EXPECT_EQ(RecordedLines(*list, kMainTick).size(), 1u);
  }
  ASSERT_EQ(log.Lines.size(), 1u);
  // rfind from position 0 tests the prefix: the line must begin with the chart's name, not merely
  // contain it.
  EXPECT_EQ(log.Lines[0].rfind("Chart 1: ", 0), 0u) << log.Lines[0];
  EXPECT_EQ(log.Lines[0].find('\n'), std::string::npos);
  EXPECT_EQ(RecordedLines(*Axis(Options({vapdo_Outerticks})), kMainTick).size(), 3u);
}

TEST_F(ChartAxisDrawingTest, LabelsFollowTheScaleFormat) {
  struct TCase {
    double Value;
    std::uint8_t Decimals;
    bool Thousands, CutDec;
    const char* Text;
  };
  // CutDec removes trailing zeros and, when nothing is left behind it, the decimal point too:
  // 1234.50 becomes "1234.5" and 20.00 becomes "20".
  const TCase cases[] = {
      {1234.5, 2, false, false, "1234.50"},
      {1234.5, 2, true, false, "1,234.50"},
      {1234.5, 2, false, true, "1234.5"},
      {20, 2, false, true, "20"},
  };
  for (const TCase& c : cases) {
    FScale->SetDecimals(c.Decimals);
    FScale->SetUseThousandSeparator(c.Thousands);
    FScale->SetCutDec(c.CutDec);
    EXPECT_EQ(ChartAxisLabelText(*FScale, c.Value), c.Text) << c.Value;
  }
}

TEST_F(ChartAxisDrawingTest, TheXYAxesDrawTheEdgeGridLineOnlyWhenTheOtherAxisIsNotDrawnThere) {
  TGClass_GDChartXY& xy = *FChart->GDChart()->XYChart();
  // Both axes get main positions 0, 50 and 100 and no help ticks, so the only open question is the
  // line at the edge.
  for (TGClass_GDChartAxis* axis : {xy.GetXAxis(), xy.GetYAxis()}) {
    axis->GetAxisParams()->SetUserRange(true);
    axis->GetAxisParams()->SetUserVon(0);
    axis->GetAxisParams()->SetUserBis(100);
    axis->GetAxisParams()->SetStep(50);
    axis->GetAxisParams()->SetAnzahlTeil(0);
    axis->GetAxisParams()->SetUseAnzahlHaupt(false);
  }
  // The X axis is drawn at the bottom in both runs. Only the Y axis on the left changes, and with
  // it whether something already marks x(0).
  const auto grid = [&](bool YDrawn) {
    xy.GetXAxis()->GetChartParameter()->SetDrawLeftBottom(true);
    xy.GetYAxis()->GetChartParameter()->SetDrawLeftBottom(YDrawn);
    TRecordingContext dc(2100, 2970);
    FChart->DrawXYTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return RecordedLines(*dc.Finish(), kMainGrid);
  };
  // The X axis's vertical grid lines: at x(0) only while the Y axis is not drawn on the left.
  const auto verticals = [](const std::vector<TRecordedLine>& Lines) {
    std::vector<std::int32_t> columns;
    // Both axes draw their grid with the same pen, so the X axis's lines are told apart by being
    // vertical.
    for (const TRecordedLine& line : Lines)
      if (line.X1 == line.X2) columns.push_back(line.X1);
    return columns;
  };
  EXPECT_EQ(verticals(grid(true)), (std::vector<std::int32_t>{700, 1200}));
  EXPECT_EQ(verticals(grid(false)), (std::vector<std::int32_t>{200, 700, 1200}));
}

}  // namespace
}  // namespace varnik
