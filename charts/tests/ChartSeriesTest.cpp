// Chart series on a recorded page and their list's questions: which points get symbols and join
// the connection, where symbols and point labels stand, the category labels, the frame-query
// names and the curves drawn through the points. The chart square is x 200..1200, y 1200..200.
#include "charts/axes/ChartSeries.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/text/StringList.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"

namespace varnik {
namespace {

// Each part is drawn in its own pen colour, and the recorded page is filtered by that colour. The
// values must stay distinct, or figures of one part would be counted with another's.
enum TPenColour : TColorRef { kConnection = 0x000011, kSymbol = 0x000012, kLeader = 0x000013 };

struct TPoint {
  double X, Y;
  const char* Label = "";
};

class ChartSeriesTest : public TChartDrawingTest {
 protected:
  explicit ChartSeriesTest(TCTO_DiagrammTyp ChartType = gdtXY) : TChartDrawingTest("chartseries", ChartType) {
    TGClass_GDChartSeries& series = Series();
    FSerie = series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
    // The picture table must exist before fields can be added to it and before Points appends
    // records.
    FSerie->NewPictures();
    AddPictureFields(*FSerie->Pictures());
    TGClass_GDChartLineConnection& connection = *FSerie->GDChartLineConnection();
    ChartTestPen(connection.Line(), kConnection);
    TGClass_DataSeqSymbol& symbol = *FSerie->Symbol();
    symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    // Turned on here so that the first test can show that drawing turns it off again.
    symbol.Symbol()->SymbolDefs()->SetScaleRotatedSymbol(true);
    ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), kSymbol);
    // An even size of 20 puts the symbol's box exactly 10 to the left of and above its point,
    // which the expected places below rely on.
    symbol.SetXWide(20);
    symbol.SetYWide(20);
    ChartTestPen(FSerie->PointLabel()->TickLine()->GetLine(), kLeader);
  }

  TGClass_GDChartSeries& Series() const { return *FChart->GDChartParams()->DrawSeries()->Series(); }

  // Appends to what is already there. Columns 0 and 1 take x and y as fractions of the square,
  // column 2 the label: (0.5, 0.5) lands at 200 + 500 = 700 and 1200 - 500 = 700, since y grows
  // downwards on the page.
  void Points(std::initializer_list<TPoint> Points) {
    for (const TPoint& point : Points) {
      TGClass_Record* record = FSerie->Pictures()->AppendRecord();
      record->SetValueReal(0, point.X, 6);
      record->SetValueReal(1, point.Y, 6);
      record->SetValue(2, point.Label);
    }
  }

  // Each call records on a fresh page, so a test can draw, change a setting and draw again without
  // seeing the earlier figures.
  TDisplayListPtr Draw() {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawChartSeries(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  // The symbol drawn on its own into the box at (X, Y).
  std::vector<TFigure> SymbolAt(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) const {
    TRecordingContext dc(2100, 2970);
    // Expected symbols come from the library's own drawing routine. The tests thus check place and
    // size and do not depend on the shape of the sign.
    DrawSymbolToWorld(*SignLibraries(), &dc, nullptr, *FSerie->Symbol()->Symbol(), FWorld, 0, X, Y, W, H);
    return RecordedFigures(*dc.Finish(), kSymbol);
  }

  // Built before the constructor body runs, which is where the series refers to the "TEST" table.
  const TTestChartSymbols FSymbols;
  TGClass_GDChartSerie* FSerie = nullptr;
};

// Compares kind and points in drawing order. Colour is not looked at, because both lists were
// already filtered by it.
bool SameFigures(const std::vector<TFigure>& A, const std::vector<TFigure>& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i].Kind != B[i].Kind || A[i].Points != B[i].Points) return false;
  return true;
}

TEST_F(ChartSeriesTest, TheConnectionJoinsThePointsInsideTheSquareAndOutsidePointsGetNoSymbol) {
  FSerie->GDChartLineConnection()->SetDrawConnection(true);
  // The middle point lies above the square at y 1.5. It is skipped rather than breaking the line,
  // so the connection runs straight from the first point to the third.
  Points({{0, 0}, {0.5, 1.5}, {1, 0.5}});
  const TDisplayListPtr list = Draw();
  const std::vector<TFigure> lines = RecordedFigures(*list, kConnection);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points, (std::vector<TPoint32>{{200, 1200}, {1200, 700}}));
  // The box starts half the symbol's size before the point: 200 - 10 and 1200 - 10. The third
  // point, at (1200, 700), gives 1190 and 690.
  std::vector<TFigure> symbols = SymbolAt(190, 1190, 20, 20);
  const std::vector<TFigure> third = SymbolAt(1190, 690, 20, 20);
  symbols.insert(symbols.end(), third.begin(), third.end());
  EXPECT_TRUE(SameFigures(RecordedFigures(*list, kSymbol), symbols));
  // The series' symbols keep their size whatever their angle.
  EXPECT_FALSE(FSerie->Symbol()->Symbol()->SymbolDefs()->ScaleRotatedSymbol());
}

TEST_F(ChartSeriesTest, ConnectionsDependOnTheSwitchInXYCharts) {
  Points({{0, 0}, {1, 1}});
  EXPECT_TRUE(RecordedFigures(*Draw(), kConnection).empty());
  FSerie->GDChartLineConnection()->SetDrawConnection(true);
  EXPECT_EQ(RecordedFigures(*Draw(), kConnection).size(), 1u);
}

TEST_F(ChartSeriesTest, AnXYSeriesDrawsTheTrendOfItsCalculatedLines) {
  // All three points lie on y = 0.25 x but are not in order of x. The fitted line must therefore
  // pass through them exactly.
  Points({{1, 0.25}, {0, 0}, {0.5, 0.125}});
  auto& lines = dynamic_cast<TGClass_GDTimeLineSpecials&>(*FSerie->CalculatedLines());
  auto& line = dynamic_cast<TGClass_GDTimeLineSpecial&>(
      *lines.AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
  line.SetSLineType(tlsl_TrendLinear);
  ChartTestPen(line.GetLine(), kLeader);
  // The trend over the data range of x, fitted on a copy sorted by x.
  Series().CalculateTrendStatistics();
  EXPECT_EQ(FSerie->DataMinValue, 0);
  EXPECT_EQ(FSerie->DataMaxValue, 1);
  // The first record still has x = 1, so the fitting did not reorder the series' own table.
  EXPECT_EQ(FSerie->Pictures()->GetRecord(0)->GetValueReal(0), 1);
  // Set by hand because the test runs just the trend calculation, and drawing takes its x range
  // from these two fields.
  FSerie->FullStatisticResults.NSerieMinX = 0;
  FSerie->FullStatisticResults.NSerieMaxX = 1;
  const std::vector<TFigure> trend = RecordedFigures(*Draw(), kLeader);
  ASSERT_EQ(trend.size(), 1u);
  // At x 0, 0.5 and 1 the trend has y 0, 0.125 and 0.25, which gives 1200, 1075 and 950 on the
  // page.
  EXPECT_EQ(trend[0].Points, (std::vector<TPoint32>{{200, 1200}, {700, 1075}, {1200, 950}}));
}

class GrainChartSeriesTest : public ChartSeriesTest {
 protected:
  GrainChartSeriesTest() : ChartSeriesTest(gdtGrain) {}
};

TEST_F(GrainChartSeriesTest, AGrainChartAlwaysConnectsItsPoints) {
  Points({{0, 0}, {1, 1}});
  // The connection switch is not touched here; the same setup draws no line in an XY chart.
  EXPECT_EQ(RecordedFigures(*Draw(), kConnection).size(), 1u);
}

TEST_F(ChartSeriesTest, ASymbolOfOddWidthStandsTruncatedHalfItsWidthLeftOfThePoint) {
  FSerie->Symbol()->SetXWide(7);
  FSerie->Symbol()->SetYWide(9);
  Points({{0.5, 0.5}});
  // Half of 7 and of 9 is cut to 3 and 4, so the box starts at (697, 696). Rounding up would move
  // the symbol by one unit.
  EXPECT_TRUE(SameFigures(RecordedFigures(*Draw(), kSymbol), SymbolAt(700 - 3, 700 - 4, 7, 9)));
}

TEST_F(ChartSeriesTest, AnEmptySeriesDrawsNothing) {
  // Connection and labels are both on, so the empty page comes from the missing points and not
  // from a setting.
  FSerie->GDChartLineConnection()->SetDrawConnection(true);
  FSerie->PointLabel()->SetDrawLabel(true);
  const TDisplayListPtr list = Draw();
  EXPECT_TRUE(RecordedFigures(*list, kSymbol).empty());
  EXPECT_TRUE(RecordedTexts(*list).empty());
  EXPECT_TRUE(RecordedFigures(*list, kLeader).empty());
}

TEST_F(ChartSeriesTest, PointLabelsTakeTheirOffsetsFromTheTickAnchor) {
  TGClass_GDChartPointLabel& label = *FSerie->PointLabel();
  label.SetDrawLabel(true);
  label.TickLine()->SetTickLength(30);
  // Of the three points just the first may produce anything: the second has an empty label, the
  // third lies outside the square. An empty label draws no leader line either.
  Points({{0.5, 0.5, "A"}, {0.2, 0.4, ""}, {1.2, 0.5, "outside"}});
  struct TCase {
    std::uint8_t Anchor;
    TRecordedLine Leader;
    std::int32_t TextX, TextY;
    std::uint32_t Align;
  };
  // The point at (700, 700), the symbol 20 x 20: its half and 5 clear it.
  const TCase cases[] = {
      {6, {715, 685, 745, 655}, 745, 655, 8},
      {8, {715, 715, 745, 745}, 745, 745, 0},
  };
  // The leader starts 10 + 5 = 15 from the point along both axes and goes 30 further along both,
  // as from (715, 685) to (745, 655). The tick length thus counts per axis, not along the slanted
  // line, and the text stands at its end.
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Anchor));
    label.TickLine()->SetTickAnchor(c.Anchor);
    const TDisplayListPtr list = Draw();
    EXPECT_EQ(RecordedLines(*list, kLeader), (std::vector<TRecordedLine>{c.Leader}));
    const std::vector<TRecordedText> texts = RecordedTexts(*list);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "A");
    EXPECT_EQ(texts[0].X, c.TextX);
    EXPECT_EQ(texts[0].Y, c.TextY);
    EXPECT_EQ(texts[0].Align, c.Align);
  }
  // To the right: the line from 20 / 2 + 5 right of the point, the text TickLength + 5 further,
  // half the text's height below the point.
  label.TickLine()->SetTickAnchor(4);
  const TDisplayListPtr list = Draw();
  EXPECT_EQ(RecordedLines(*list, kLeader), (std::vector<TRecordedLine>{{715, 700, 745, 700}}));
  const std::vector<TRecordedText> texts = RecordedTexts(*list);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].X, 750);
  // The exact height depends on the font, so the test asks no more than that the text stands lower
  // than the point.
  EXPECT_GT(texts[0].Y, 700);
}

TEST_F(ChartSeriesTest, CategoryLabelsFrameTheRecordsWithEmptyLabelsAtBothEnds) {
  Points({{0, 0}, {0, 0}, {0, 0}});
  const char* captions[] = {"Jan", "Feb", "Mar"};
  // The captions go into column 7 of the picture table, apart from the point labels in column 2.
  // The label of record i is then found at index i + 1, behind the empty one at the start.
  for (std::int32_t i = 0; i < 3; ++i) FSerie->Pictures()->GetRecord(i)->SetValue(7, captions[i]);
  FSerie->CalculateXRecordCategories();
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  FSerie->CalculateCategorieLabels(*axis);
  const TCategorieLabels& labels = *axis->CategorieLabels();
  ASSERT_EQ(labels.Count(), 5);
  const struct {
    double Position;
    const char* Caption;
  } expected[] = {{0, ""}, {1, "Jan"}, {2, "Feb"}, {3, "Mar"}, {1, ""}};
  for (std::int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(labels.Label(i).LabelPosition, expected[i].Position) << i;
    EXPECT_EQ(labels.Label(i).LabelCaption, expected[i].Caption) << i;
  }
}

TEST_F(ChartSeriesTest, FrameQueryNamesAreRenamedAndListedOnlyForFrameQueries) {
  TGClass_GDChartSeries& series = Series();
  const char* names[] = {"-> Samples", "Samples", "-> Wells"};
  FSerie->DataSource()->SetQueryName(names[0]);
  for (const char* name : {names[1], names[2]}) {
    TGClass_GDChartSerie* serie = series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
    serie->DataSource()->SetQueryName(name);
  }
  struct TCase {
    const char* Old;
    const char* New;
    std::vector<std::string> Listed;
    std::vector<std::string> After;
  };
  const TCase cases[] = {
      {"", "X", {"-> Samples", "-> Wells"}, {"-> Samples", "Samples", "-> Wells"}},
      {"Samples", "Probes", {"-> Probes", "-> Wells"}, {"-> Probes", "Samples", "-> Wells"}},
  };
  // The rows run on the same series without a reset. An empty old name renames nothing but still
  // fills the list, so the second row starts from the original names.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Old);
    TStringList list;
    // The old name is given without its "-> " and matches just the name that has it; the plain
    // "Samples" is neither renamed nor listed. The list already shows the new name, "-> Probes".
    series.DATA_HandleFrameQueryNames(c.Old, c.New, &list);
    std::vector<std::string> listed, after;
    for (int i = 0; i < list.Count(); ++i) listed.push_back(list[i]);
    for (std::int32_t i = 0; i < series.SerieCount(); ++i) after.push_back(series.Serie(i)->DataSource()->QueryName());
    EXPECT_EQ(listed, c.Listed);
    EXPECT_EQ(after, c.After);
  }
}

TEST_F(ChartSeriesTest, DataRangeAndPictureQuestions) {
  EXPECT_FALSE(Series().HasPictures());
  // Without records both ends of the range are 0 instead of being left at some starting value.
  FSerie->CalculateDataMinMax(1);
  EXPECT_EQ(FSerie->DataMinValue, 0);
  EXPECT_EQ(FSerie->DataMaxValue, 0);
  Points({{0.5, -2}, {0.1, 7}, {0.9, 3}});
  EXPECT_TRUE(Series().HasPictures());
  // The argument picks the column: 1 is y, so the range runs from -2 to 7 whatever the order of
  // the records.
  FSerie->CalculateDataMinMax(1);
  EXPECT_EQ(FSerie->DataMinValue, -2);
  EXPECT_EQ(FSerie->DataMaxValue, 7);
  Series().ClearPictures();
  EXPECT_FALSE(Series().HasPictures());
}

TEST_F(ChartSeriesTest, TheRangeStatisticTakesOnlyPointsInsideTheXRangeWhenAskedTo) {
  Points({{0.2, 3}, {0.5, 5}, {1.5, 7}});
  struct TCase {
    bool UseNormValues;
    double Count, Mean;
  };
  // The point at x 1.5 lies outside 0 to 1. With the flag the mean is (3 + 5) / 2 = 4 from two
  // points, without it (3 + 5 + 7) / 3 = 5 from three.
  for (const TCase& c : {TCase{true, 2, 4}, TCase{false, 3, 5}}) {
    FSerie->CalculateShowRangeStatistic(c.UseNormValues);
    EXPECT_EQ(FSerie->RangeStatisticResults.Res_Count, c.Count) << c.UseNormValues;
    EXPECT_DOUBLE_EQ(FSerie->RangeStatisticResults.Res_Mean, c.Mean) << c.UseNormValues;
  }
  // The summary statistic ignores the square altogether: it counts all three points, and its
  // largest x is 1.5.
  Series().CalculateSummaryStatistic();
  EXPECT_EQ(FSerie->FullStatisticResults.Res_Count, 3);
  EXPECT_DOUBLE_EQ(FSerie->FullStatisticResults.SerieMaxX, 1.5);
}

TEST_F(ChartSeriesTest, ACurveNeedsTwoPointsAndKeepsItsTableWithTheLogarithmicRange) {
  auto curve = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *curve->GetFieldDefs();
  for (const char* name : {"X", "Y", "X2", "F3", "STATE"}) fields.AddField(name, "N", 20, 6);
  auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  ChartTestPen(sign->OutLine(), kConnection);
  TRecordingContext dc(2100, 2970);
  const TChartSeriesOutput out{FChart, 0, &dc, nullptr, &FWorld, &FChartWorld, TGL_DrawOptions{}, gdtTimeLine};
  TGClass_Record* first = curve->AppendRecord();
  first->SetValueReal(0, 1300, 6);
  first->SetValueReal(1, 500, 6);
  // The time range is given, but one record is too few for a curve. The method must leave before
  // it adds its range record.
  IntDrawCurveTable(out, *curve, *sign, false, false, 3.0);
  EXPECT_EQ(curve->RecordCount(), 1);  // nothing appended below two points
  EXPECT_TRUE(RecordedFigures(*dc.Finish(), kConnection).empty());
  TGClass_Record* second = curve->AppendRecord();
  second->SetValueReal(0, 1900, 6);
  second->SetValueReal(1, 600, 6);
  // With a logarithmic time axis the range record goes in for the drawing and out again.
  IntDrawCurveTable(out, *curve, *sign, false, false, 3.0);
  // Still two records after drawing: the range record was taken out again, so repeated drawing
  // does not make the table grow.
  EXPECT_EQ(curve->RecordCount(), 2);
}

// The curve of a series' normalised points through the table's curve points, on paper.
TEST_F(ChartSeriesTest, ACurveRunsThroughThePointsClippedToTheSquareWithStepsAndToTheEnd) {
  struct TCurvePoint {
    double X, Y;
    std::int32_t Flag = 0;
  };
  struct TCase {
    const char* Name;
    std::vector<TCurvePoint> Points;
    bool Stair, ToEnd;
    std::vector<TPoint32> Expected;  // empty: nothing drawn
    bool MirrorX = false;
    std::optional<double> LogTimeRange{};
  };
  // For the cut curve, the piece from (-0.5, 0) to (0.5, 1) meets x = 0 at y 0.5, page point (200,
  // 700). Steps hold y 0.2 up to x 0.5, then change to 0.6, which is carried on to x 1. With a
  // range of 10, x 0.1 goes to log10(1) = 0 and x 1 to log10(10) = 1.
  const TCase cases[] = {
      {"inside", {{0, 0}, {0.5, 0.5}, {1, 1}}, false, false, {{200, 1200}, {700, 700}, {1200, 200}}},
      {"cut at both edges", {{-0.5, 0}, {0.5, 1}, {1.5, 0}}, false, false, {{200, 700}, {700, 200}, {1200, 700}}},
      {"steps carried to the end", {{0, 0.2}, {0.5, 0.6}}, true, true,
       {{200, 1000}, {700, 1000}, {700, 600}, {1200, 600}}},
      {"one point", {{0.5, 0.5}}, false, false, {}},
      {"only outside", {{-1, 0.5}, {-0.5, 0.5}}, false, true, {}},
      {"mirrored in x", {{0, 0}, {1, 1}}, false, false, {{1200, 1200}, {200, 200}}, true},
      // A logarithmic time axis over one decade: x 0.1 is its start.
      {"logarithmic", {{0.1, 0}, {1, 1}}, false, false, {{200, 1200}, {1200, 200}}, false, 10.0},
  };
  auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  ChartTestPen(sign->OutLine(), kConnection);
  // A template without a page. Each case copies it and sets its own recording context, so figures
  // of one case cannot show up in the next.
  const TChartSeriesOutput out{FChart, 0, nullptr, nullptr, &FWorld, &FChartWorld, TGL_DrawOptions{}, gdtTimeLine};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_Table& pictures = *FSerie->Pictures();
    // The picture table is shared by all cases, so the points of the case before must go first.
    pictures.ClearRecords();
    for (const TCurvePoint& point : c.Points) {
      TGClass_Record* record = pictures.AppendRecord();
      record->SetValueReal(0, point.X, 6);
      record->SetValueReal(1, point.Y, 6);
      record->SetValueInt(4, point.Flag);
    }
    TRecordingContext dc(2100, 2970);
    TChartSeriesOutput drawn = out;
    drawn.DrawDC = &dc;
    IntDrawCurve(drawn, pictures, *sign, c.Stair, c.ToEnd, c.MirrorX, false, c.LogTimeRange);
    const std::vector<TFigure> figures = RecordedFigures(*dc.Finish(), kConnection);
    // A case that draws nothing ends here, since the checks below need exactly one figure.
    if (c.Expected.empty()) {
      EXPECT_TRUE(figures.empty());
      continue;
    }
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].Points, c.Expected);
    // Drawing may cut, step or extend the curve, but the series' table must keep its number of
    // points.
    EXPECT_EQ(pictures.RecordCount(), static_cast<std::int32_t>(c.Points.size()));
  }
}

}  // namespace
}  // namespace varnik
