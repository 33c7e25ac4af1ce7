// The histogram: the class rule and the class walk over the collected values, the refused
// rules, the run state, the bars on a recorded display list and the stored items.
#include "charts/types/HistogramChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "core/text/NumberText.h"
#include "core/util/VarnikError.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/Tables.h"

namespace varnik {
namespace {

// Feeds one-column value tables into a chart's histogram, lets it calculate its classes and checks
// borders, class tables, protocol text and the bars drawn from them. AddToResultTable collects the
// values; Calculate then makes one interval table per class and sets the range of the x axis and
// the maximum of the y axis. Tests that call DrawHistogram directly run the y axis'
// CalculateDrawing in between, because its end value scales the bars. Results and messages stay in
// the histogram until ClearElementPictures, so a loop over several rules has to clear before each
// run.
constexpr TColorRef kBarOutline = 0x000021;

// The caller owns the table. Collect passes it as a temporary that is gone at the end of the
// statement, so the histogram can use only what it has taken over by then.
std::unique_ptr<TGClass_Table> ValueTable(const std::vector<double>& AValues) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
  for (const double value : AValues) table->AppendRecord()->SetValueReal(0, value, 8);
  return table;
}

// Each value is computed from its index instead of being summed up, so rounding errors do not
// build up. Range(1, 1, 10) ends at 10, and a count of 0 gives an empty vector.
std::vector<double> Range(double AFrom, double AStep, std::int32_t ACount) {
  std::vector<double> values;
  for (std::int32_t i = 0; i < ACount; ++i) values.push_back(AFrom + AStep * i);
  return values;
}

class HistogramChartTest : public TChartDrawingTest {
 protected:
  HistogramChartTest() : TChartDrawingTest("histogram", gdtHistogram) {
    // Borrowed from the chart, which keeps the ownership; the cast gives null if the chart's part
    // is of another class.
    FHistogram = dynamic_cast<TGClass_GDChartHistogram*>(FChart->GDChart()->Histogram());
  }

  // The class rule and the calculated width, count and decimals are kept in this part, while the
  // calculated borders go to the axis parameters behind X().
  TGClass_XAxisHistogram& XPart() const { return *FHistogram->XAxisHistogram(); }
  TGClass_ValueAxisParams& X() const { return *XPart().GDChartAxis()->GetAxisParams(); }
  TGClass_ValueAxisParams& Y() const { return *FHistogram->YAxisHistogram()->GDChartAxis()->GetAxisParams(); }

  // May be called several times before a calculation. The smallest ADigits since the last clearing
  // is kept and sets the decimals of the automatic rule.
  void Collect(const std::vector<double>& AValues, std::uint8_t ADigits = 0) {
    FHistogram->AddToResultTable(*ValueTable(AValues), ADigits);
  }

  // One entry per class table, so the result is empty before a calculation and after a refused or
  // failed one.
  std::vector<std::int32_t> ClassCounts() const {
    std::vector<std::int32_t> counts;
    for (std::int32_t i = 0; i < FHistogram->IntervalTableCount(); ++i) counts.push_back(FHistogram->IntervalRecordCount(i));
    return counts;
  }

  // The texts of every class table, class by class.
  std::vector<std::vector<std::string>> ClassTexts() const {
    std::vector<std::vector<std::string>> classes;
    for (std::int32_t i = 0; i < FHistogram->IntervalTableCount(); ++i) {
      const TGClass_Table& interval = *FHistogram->IntervalTables()->Table(i);
      classes.emplace_back();
      // Reads the texts and not the numbers, so that "2.0" and "2" stay distinguishable.
      for (std::int32_t r = 0; r < interval.GetRecordCount(); ++r) classes.back().push_back(interval.GetRecord(r)->GetValue(0));
    }
    return classes;
  }

  // Width counts for GDHis_Width and Count for GDHis_Count; the automatic rule takes neither,
  // which is why its cases pass 0 for both.
  struct TRule {
    const char* Name;
    std::vector<double> Values;
    GDHis_IntervalType Type;
    double Width;
    std::int32_t Count;
  };
  // One run from clearing to calculation.
  void Run(const TRule& ARule, std::uint8_t AStoredDecimals, std::uint8_t AHandedDigits) {
    // Without clearing, a successful earlier run would make Calculate leave its old classes, and a
    // failed one would leave its message in the protocol.
    FHistogram->ClearElementPictures();
    // Calculate writes the width and the count it found back into this part, so the whole rule is
    // set again for each run.
    XPart().SetIntervalType(ARule.Type);
    XPart().SetIntervalWidth(ARule.Width);
    XPart().SetIntervalCount(ARule.Count);
    XPart().SetSigDecimals(AStoredDecimals);
    Collect(ARule.Values, AHandedDigits);
    FHistogram->Calculate();
  }

  TGClass_GDChartHistogram* FHistogram = nullptr;
};

TEST_F(HistogramChartTest, ClassRuleAndClassWalk) {
  struct TCase {
    TRule Rule;
    std::uint8_t Decimals;  // handed in with the values (automatic) or stored
    // The three values hang together: ExpectedTo is ExpectedFrom plus ExpectedWidth times the
    // number of classes, for example -4 + 11 * 10 = 106.
    double ExpectedWidth, ExpectedFrom, ExpectedTo;
    std::vector<std::int32_t> ExpectedCounts;
  };
  // The classes span 11 * 10 = 110 and the values 99, so the pad on each side is 5.5, and 1 - 5.5
  // = -4.5 rounds to -4. The first class, -4 to 7, then holds 1 to 6, and the last, 95 to 106,
  // holds 95 to 100.
  const std::vector<double> hundred = Range(1, 1, 100);
  // Width RoundToDecimals(9.9, 0) + 1 = 11 from -4: the outer classes hold 6 values each.
  const std::vector<std::int32_t> tenClasses = {6, 11, 11, 11, 11, 11, 11, 11, 11, 6};
  // A value on a border belongs to the class above it: with 10 values the width is 9 / 3 + 1 = 4,
  // the classes start at 0, and 4 and 8 open the second and third class, giving 3, 4 and 3. The
  // count rule adds the same term to its width: 3 / 2 = 1.5 rounds to 2, plus 1 is 3, and 0 - 1.5
  // rounds to -1. With one decimal the term is (1 + 1) / 10 = 0.2, so 0.3 becomes 0.5.
  const std::vector<TCase> cases = {
      // sqrt(3) < 3: three classes; width RoundToDecimals(1, 0) + 1; pad 1.5; -0.5 rounds to 0.
      {{"1, 2, 4", {1, 2, 4}, GDHis_Auto, 0, 0}, 0, 2, 0, 6, {1, 1, 1}},
      {{"100 values give 10 classes", hundred, GDHis_Auto, 0, 0}, 0, 11, -4, 106, tenClasses},
      {{"10 values give 3 classes", Range(1, 1, 10), GDHis_Auto, 0, 0}, 0, 4, 0, 12, {3, 4, 3}},
      {{"width 0.5 over 0..2", {0, 0.5, 1, 1.5, 2}, GDHis_Width, 0.5, 0}, 2, 0.5, -0.25, 2.25, {1, 1, 1, 1, 1}},
      {{"nine fives", std::vector<double>(9, 5), GDHis_Auto, 0, 0}, 0, 1, 4, 7, {0, 9, 0}},
      {{"the added term is (d + 1) / 10^d", {0, 0.5, 1}, GDHis_Auto, 0, 0}, 1, 0.5, -0.2, 1.3, {1, 1, 1}},
      {{"count rule", {0, 1, 2, 3}, GDHis_Count, 0, 2}, 0, 3, -1, 5, {2, 2}},
      // UserVon rounds 0.2995 to 0: the last border 2 lies below the largest value, which
      // still counts, in the last class.
      {{"the lost maximum", {0.3, 1.0, 2.299}, GDHis_Width, 1, 0}, 0, 1, 0, 2, {1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rule.Name);
    const bool automatic = c.Rule.Type == GDHis_Auto;
    // The automatic rule gets its decimals with the values, the other rules get them stored. The 9
    // handed in for those others would change the rounding if it were used.
    Run(c.Rule, automatic ? 0 : c.Decimals, automatic ? c.Decimals : 9);
    EXPECT_EQ(FHistogram->Protokoll(), "");
    EXPECT_NEAR(XPart().IntervalWidth(), c.ExpectedWidth, 1e-9);
    EXPECT_EQ(XPart().IntervalCount(), static_cast<std::int32_t>(c.ExpectedCounts.size()));
    EXPECT_NEAR(X().UserVon(), c.ExpectedFrom, 1e-9);
    EXPECT_NEAR(X().UserBis(), c.ExpectedTo, 1e-9);
    EXPECT_TRUE(X().UserRange());
    EXPECT_TRUE(X().UseAnzahlHaupt());
    // One main step per class, so the axis divisions fall on the class borders.
    EXPECT_EQ(X().AnzahlHaupt(), c.ExpectedCounts.size());
    EXPECT_DOUBLE_EQ(X().StepValue, c.ExpectedWidth);
    // The axis takes the decimals with the sign turned: 2 decimals become -2.
    EXPECT_EQ(X().RoundToRange, -XPart().SigDecimals());
    EXPECT_EQ(ClassCounts(), c.ExpectedCounts);
    // The y axis reaches up to the fullest class, 4 for the counts 3, 4, 3. ExpectedCounts must
    // not be empty, since the iterator is dereferenced.
    EXPECT_EQ(Y().GesamtMax(), *std::max_element(c.ExpectedCounts.begin(), c.ExpectedCounts.end()));
  }
}

TEST_F(HistogramChartTest, RulesWithoutUsableClassesAreRefused) {
  struct TCase {
    TRule Rule;
    const char* Text;
  };
  // The message quotes the number the rule depends on: the width for GDHis_Width, the count for
  // GDHis_Count. In the first four cases the other number is usable (5 or 1), so the refusal can
  // come only from the quoted one.
  const std::vector<TCase> cases = {
      {{"width 0", {1, 2, 3}, GDHis_Width, 0, 5}, "0"},
      {{"negative width", {1, 2, 3}, GDHis_Width, -1, 5}, "-1"},
      {{"count 0", {1, 2, 3}, GDHis_Count, 1, 0}, "0"},
      {{"a huge stored count", {1, 2, 3}, GDHis_Count, 1, 100001}, "100001"},
      // 10^12 classes would be made one table each.
      {{"width 1e-9 over 0..1000", {0, 500, 1000}, GDHis_Width, 1e-9, 0}, "1E-9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rule.Name);
    Run(c.Rule, 0, 0);
    EXPECT_EQ(FHistogram->Protokoll(), std::string("The histogram's class width or number of classes (") + c.Text +
                                           ") gives no usable classes.");
    // A refused rule leaves no class tables behind, not even a part of them.
    EXPECT_EQ(FHistogram->IntervalTableCount(), 0);
  }
}

TEST_F(HistogramChartTest, ThreeHundredClassesStoreTheLargestByteAsMainSteps) {
  XPart().SetIntervalType(GDHis_Count);
  XPart().SetIntervalCount(300);
  Collect(Range(0, 1, 300));
  FHistogram->Calculate();
  EXPECT_EQ(FHistogram->Protokoll(), "");
  EXPECT_EQ(FHistogram->IntervalTableCount(), 300);
  // The number of main steps is capped at 255; cut down to a byte, 300 would become 44. StepValue
  // still carries the full class width.
  EXPECT_EQ(X().AnzahlHaupt(), 255);
  EXPECT_DOUBLE_EQ(X().StepValue, XPart().IntervalWidth());
  // The classes themselves are not capped: all 300 values have to be found in them.
  std::int32_t total = 0;
  for (const std::int32_t count : ClassCounts()) total += count;
  EXPECT_EQ(total, 300);
}

TEST_F(HistogramChartTest, TooFewValuesFailUntilClearedAndASuccessRunsOnce) {
  // Two values are one short of the three that the smallest accepted case above has.
  Collect({1, 2}, 3);
  FHistogram->Calculate();
  EXPECT_EQ(FHistogram->Protokoll(), "Insufficient measurment values (2).");
  // Failed: the flag stays set and every further run appends the message again.
  FHistogram->Calculate();
  EXPECT_EQ(FHistogram->Protokoll(), "Insufficient measurment values (2).Insufficient measurment values (2).");
  EXPECT_EQ(FHistogram->IntervalTableCount(), 0);

  FHistogram->ClearElementPictures();
  EXPECT_EQ(FHistogram->Protokoll(), "");
  // 255 stands for no digits handed in since the clearing, so the first number handed in is
  // smaller and takes its place.
  EXPECT_EQ(FHistogram->DigitsData(), 255);
  Collect({1, 2, 4}, 2);
  Collect({3}, 1);
  FHistogram->Calculate();
  EXPECT_EQ(XPart().SigDecimals(), 1);  // the smallest digits handed in
  const std::vector<std::int32_t> counts = ClassCounts();
  // Six larger values would change the classes if they were calculated again. After a success
  // Calculate does nothing until the next clearing, so the counts have to stay.
  Collect({10, 11, 12, 13, 14, 15});
  FHistogram->Calculate();
  EXPECT_EQ(ClassCounts(), counts);
}

// The class tables hold the collected texts themselves, ascending, equal values in collection
// order.
TEST_F(HistogramChartTest, ClassesKeepTheCollectedTextsInValueOrder) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
  // SetValue keeps each text as written, where the ValueTable helper would format the numbers. The
  // expected classes have the borders 0, 2, 4 and 6, so both spellings of 2 lie on a border and go
  // to the second class, and 4 goes to the third.
  for (const char* text : {"4", "2.0", "1.50", "2", "1.5", "3.25", "1", "3.5"}) table->AppendRecord()->SetValue(0, text);
  XPart().SetIntervalType(GDHis_Count);
  XPart().SetIntervalCount(3);
  FHistogram->AddToResultTable(*table, 2);
  FHistogram->Calculate();
  EXPECT_EQ(ClassTexts(), (std::vector<std::vector<std::string>>{{"1", "1.50", "1.5"}, {"2.0", "2", "3.25", "3.5"}, {"4"}}));
}

// Two thousand values with many repeats, some written with trailing zeros: each class holds
// the texts of exactly the values between its borders, ascending, equal values in collection
// order, and the last class what lies at or beyond its lower border.
TEST_F(HistogramChartTest, ClassesOfManyRepeatedValuesHoldEveryTextOnceInValueOrder) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
  std::vector<std::pair<double, std::string>> collected;
  for (std::int32_t i = 0; i < 2000; ++i) {
    // Gives the tenths -200 to 412, that is -20.0 to 41.2. 7919 and 613 have no common factor, so
    // each of the 613 values comes up at least three times in 2000 steps.
    const std::int32_t tenths = (i * 7919) % 613 - 200;
    std::string text = FloatToStrPoint(tenths / 10.0);
    // A whole number needs the point as well: a bare "0" would turn 12 into 120. Equal values lie
    // 613 steps apart, which is no multiple of 3, so both spellings of a value occur.
    if (i % 3 == 0) text += text.find('.') == std::string::npos ? ".00" : "0";
    table->AppendRecord()->SetValue(0, text);
    collected.emplace_back(tenths / 10.0, text);
  }
  XPart().SetIntervalType(GDHis_Count);
  XPart().SetIntervalCount(17);
  FHistogram->AddToResultTable(*table, 1);
  FHistogram->Calculate();
  ASSERT_EQ(FHistogram->IntervalTableCount(), 17);
  // The stable sort keeps equal values in the order they were collected in, which the class tables
  // have to show too.
  std::stable_sort(collected.begin(), collected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<std::string>> expected(17);
  std::size_t next = 0;
  for (std::int32_t i = 0; i < 17; ++i) {
    const double border = X().UserVon() + XPart().IntervalWidth() * (i + 1);
    // The position runs on from class to class, so each text is placed exactly once; the last
    // class takes the rest without looking at its border.
    for (; next < collected.size() && (i == 16 || collected[next].first < border); ++next)
      expected[static_cast<std::size_t>(i)].push_back(collected[next].second);
  }
  EXPECT_EQ(ClassTexts(), expected);
}

// A text that is no number sorts before every value: the walk stops at it until the last
// class, which then takes every value.
TEST_F(HistogramChartTest, ATextThatIsNoNumberLeavesEveryValueToTheLastClass) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("VALUE", "N", 20, 8);
  // Without the "x" the three classes would hold 1, then 2 and 3, then 4.
  for (const char* text : {"4", "2", "x", "1", "3"}) table->AppendRecord()->SetValue(0, text);
  XPart().SetIntervalType(GDHis_Count);
  XPart().SetIntervalCount(3);
  FHistogram->AddToResultTable(*table, 0);
  FHistogram->Calculate();
  EXPECT_EQ(ClassTexts(), (std::vector<std::vector<std::string>>{{}, {}, {"x", "1", "2", "3", "4"}}));
}

TEST_F(HistogramChartTest, BarsDivideTheChartWidthAndAProtocolSuppressesThem) {
  // The colour is the mark by which the bars' outlines are found among the recorded figures.
  ChartTestPen(FHistogram->SignOutLine()->OutLine(), kBarOutline);
  Collect({1, 2, 4, 4});
  FHistogram->Calculate();
  Y().CalculateDrawing();
  const double E = Y().EndValue();
  // The end value is the divisor of the bar heights below.
  ASSERT_GT(E, 0);
  // Records into a new context on each call, so the second drawing shows nothing of the first.
  const auto draw = [&] {
    TRecordingContext dc(2100, 2970);
    FChart->DrawHistogram(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, *FHistogram);
    return dc.Finish();
  };
  const TDisplayListPtr list = draw();
  std::vector<std::vector<TPoint32>> outlines;
  for (const TFigure& figure : RecordedFigures(*list, kBarOutline))
    if (figure.Kind == TFigureKind::Polyline) outlines.push_back(figure.Points);
  const std::vector<std::int32_t> counts = ClassCounts();
  ASSERT_EQ(outlines.size(), counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Four values give three classes, and each bar takes a third of the chart's width whatever the
    // class borders are. The divisor has to be 3.0, as a whole-number division would put the left
    // sides of all bars at 0.
    const std::int32_t left = FChartWorld.ConWX(i / 3.0), right = FChartWorld.ConWX((i + 1) / 3.0);
    const std::int32_t bottom = FChartWorld.ConWY(0), top = FChartWorld.ConWY(counts[i] / E);
    // Three sides, no bottom edge.
    EXPECT_EQ(outlines[i], (std::vector<TPoint32>{{left, bottom}, {left, top}, {right, top}, {right, bottom}}));
  }
  // The filling is a figure of its own, a closed polygon beside the open outline, one for each
  // bar.
  std::size_t fills = 0;
  for (const TPrimitive& p : list->Primitives())
    if (const auto* figure = std::get_if<TFigure>(&p.Body); figure != nullptr && figure->Kind == TFigureKind::Polygon)
      ++fills;
  EXPECT_EQ(fills, counts.size());

  // Protokoll() returns a reference, so a message can be set without a failing run. The classes
  // are still there, yet neither fillings nor outlines may be drawn.
  FHistogram->Protokoll() = "The formula \r\n$X$ \r\ncould not be processed!\r\n";
  EXPECT_TRUE(draw()->Primitives().empty());
}

// Forty bars in a filled style: the metafile and the state of every primitive are pinned.
TEST_F(HistogramChartTest, ManyBarsRecordTheSameMetafile) {
  ChartTestPen(FHistogram->SignOutLine()->OutLine(), kBarOutline);
  FHistogram->SignOutLine()->SetBrushSign(3, 0x00A0C0);
  XPart().SetIntervalType(GDHis_Count);
  XPart().SetIntervalCount(40);
  std::vector<double> values;
  for (std::int32_t i = 0; i < 400; ++i) values.push_back((i * 37) % 101 + (i % 7) * 0.5);
  Collect(values, 1);
  FHistogram->Calculate();
  Y().CalculateDrawing();
  TRecordingContext dc(2100, 2970);
  FChart->DrawHistogram(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, *FHistogram);
  const TDisplayListPtr list = dc.Finish();
  // All forty bars together use no more than two drawing states.
  EXPECT_EQ(list->States().size(), 2u);
  EXPECT_EQ(RecordedPagePin(*list), (TRecordedPagePin{80u, 6327950332831593013ull, 15022735968119551781ull}));
}

// The same bars in the sign a new chart has, opaque and transparent, and in the colours the
// outline pen alone changes: each recording is pinned.
TEST_F(HistogramChartTest, BarsOfTheDefaultSignRecordTheSameMetafile) {
  // 300 values under the automatic rule give 17 classes, the whole part of the square root 17.3.
  std::vector<double> values;
  for (std::int32_t i = 0; i < 300; ++i) values.push_back((i * 53) % 97 + (i % 5) * 0.25);
  Collect(values, 1);
  FHistogram->Calculate();
  Y().CalculateDrawing();
  // The page drawn at a third of its size: the bars' page points go through the page's world.
  const TWO_System third(0, 2970, 2100, 0, 0, 990, 700, 0, false, UnFit);
  struct TCase {
    const char* Name;
    bool Transparent;
    // A reference, so the worlds named in the cases have to outlive them.
    const TWO_System& World;
    TRecordedPagePin Pin;
  };
  const std::vector<TCase> cases = {
      {"opaque", false, FWorld, {34u, 12986558151696156569ull, 1807119432264818620ull}},
      {"transparent", true, FWorld, {34u, 14645819481683311986ull, 1807119432264818620ull}},
      {"a third of the page", false, third, {34u, 16947825020005149589ull, 1807119432264818620ull}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set in every case, as the cases share one sign: the third would otherwise inherit the
    // transparency of the second.
    FHistogram->SignOutLine()->Sign()->Colors()->SetTransparent(c.Transparent);
    TRecordingContext dc(2100, 2970);
    FChart->DrawHistogram(&dc, nullptr, c.World, FChartWorld, TGL_DrawOptions{}, *FHistogram);
    EXPECT_EQ(RecordedPagePin(*dc.Finish()), c.Pin);
  }
}

// A primitive failing among the bars ends the drawing with its error, and the context's pen,
// brush, colours and mode are the ones it had before.
TEST_F(HistogramChartTest, AFailingBarLeavesTheDeviceStateAsItWas) {
  ChartTestPen(FHistogram->SignOutLine()->OutLine(), kBarOutline);
  FHistogram->SignOutLine()->SetBrushSign(3, 0x00A0C0);
  FHistogram->SignOutLine()->Sign()->Colors()->SetTransparent(true);
  Collect({1, 2, 4, 4, 5, 7, 7, 8, 9, 9});
  FHistogram->Calculate();
  Y().CalculateDrawing();
  TRecordingContext dc(2100, 2970);
  // Pen and colours are set to unusual values first, so a state that is merely reset to defaults
  // would not pass the comparison.
  const TPen pen = dc.SelectPen(CreatePen(TLogPen{PS_SOLID, 3, 0x123456, {}}));
  dc.SetBkColor(0x00ABCDEF);
  dc.SetTextColor(0x00FEDCBA);
  const TDrawState before = TDrawState::Of(dc.State());
  {
    // The block ends the failure's life before the state is compared and the recording finished.
    const TPrimitiveFailure failure(3);
    EXPECT_THROW(FChart->DrawHistogram(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, *FHistogram), EVarnikError);
  }
  EXPECT_TRUE(TDrawState::Of(dc.State()) == before);
  // What was drawn before the failure stays in the recording.
  EXPECT_EQ(dc.Finish()->Primitives().size(), 3u);
}

TEST_F(HistogramChartTest, TheElementCalculatesBeforeItsMarginsAndDrawsAxesThenBars) {
  ChartTestPen(FHistogram->SignOutLine()->OutLine(), kBarOutline);
  FChart->SetElementPosition(0, 0, 1040, 1040);
  Collect({1, 2, 4, 4});
  // The test does not call Calculate itself; the three classes below come from CalcDraw.
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FHistogram->IntervalTableCount(), 3);
  EXPECT_EQ(FChart->GetProtokoll(), "");
  TRecordingContext dc(2000, 2000);
  FChart->IntDrawToDevice(&dc, nullptr, TWO_System::CreatePage(2000, 2000), TGL_DrawOptions{});
  std::size_t bars = 0;
  for (const TFigure& figure : RecordedFigures(*dc.Finish(), kBarOutline))
    if (figure.Kind == TFigureKind::Polyline) ++bars;
  EXPECT_EQ(bars, 3u);

  // Clearing the element's pictures clears the histogram's run; too few values then show in
  // the element's protocol.
  FChart->ClearElementPictures();
  EXPECT_EQ(FHistogram->IntervalTableCount(), 0);
  Collect({1});
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->GetProtokoll(), "Insufficient measurment values (1).");
}

TEST_F(HistogramChartTest, ItemsRoundTripAndNewAxesAreAutomatic) {
  EXPECT_EQ(XPart().IntervalType(), GDHis_Auto);
  XPart().SetIntervalType(GDHis_Count);
  XPart().SetIntervalWidth(2.5);
  XPart().SetIntervalCount(7);
  XPart().SetSigDecimals(2);
  FHistogram->YAxisHistogram()->SetValueType(3);
  FHistogram->GDChartParameter()->SetFormula("$MSD:PH$");
  const auto loaded = ReloadedFromBytes<TGClass_GDChartHistogram>(*FHistogram);
  // Saving is compared after a first and a second loading: what a loaded histogram writes has to
  // be stable.
  EXPECT_EQ(SavedBytes(*ReloadedFromBytes<TGClass_GDChartHistogram>(*loaded)), SavedBytes(*loaded));
  EXPECT_EQ(loaded->XAxisHistogram()->IntervalType(), GDHis_Count);
  EXPECT_EQ(loaded->XAxisHistogram()->IntervalCount(), 7);
  EXPECT_EQ(loaded->XAxisHistogram()->IntervalWidth(), 2.5);
  EXPECT_EQ(loaded->YAxisHistogram()->ValueType(), 3);
  EXPECT_EQ(loaded->GDChartParameter()->Formula(), "$MSD:PH$");
  TStringList types;
  // An old entry shows that the list is replaced and not extended. The data type is the part of
  // the formula before the colon, MSD in $MSD:PH$.
  types.Add("OLD");
  loaded->GetUsedDatTypes(types);
  EXPECT_EQ(types.Count(), 1);
  EXPECT_EQ(types[0], "MSD");
}

}  // namespace
}  // namespace varnik
