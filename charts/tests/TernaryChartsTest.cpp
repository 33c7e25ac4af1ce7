// The triangle, Piper and genesis charts: their classes' items, defaults and bytes, and what
// their fixed templates record: grid lines by role, the contour in order, marks and titles with
// their anchors and alignments. Pens tell their role by colour; one chart unit is 1000 paper
// units, the world's origin at (2000, 2000).
#include "charts/hydrochemistry/TernaryCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "charts/HydroChemicalSeries.h"
#include "charts/axes/ChartSeries.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "core/text/StringList.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"

namespace varnik {
namespace {

// Grid lines, help lines and contour are told apart in the recording by these colours alone, so
// they must differ.
enum TPenColour : TColorRef { kMainGrid = 0x000003, kHelpGrid = 0x000004, kContour = 0x000005 };

struct TPoint {
  double X, Y;
};

// At is in chart units and is converted when compared; Align is the raw number from the recording.
struct TExpectedText {
  std::string Text;
  TPoint At;
  std::uint32_t Align;
};

class TernaryTemplateTest : public TChartDrawingTest {
 protected:
  // Both kinds of text are switched on here, so a test that counts lines only has to switch them
  // off itself.
  explicit TernaryTemplateTest(TCTO_DiagrammTyp ChartType) : TChartDrawingTest("ternary", ChartType) {
    ChartTestPen(Template().MainDivisions(), kMainGrid);
    ChartTestPen(Template().HelpDivisions(), kHelpGrid);
    ChartTestPen(Template().Contour(), kContour);
    Texts(true);
  }

  // Labels are the percent marks and Parameters the titles; the two switches work independently.
  void Texts(bool On) {
    Template().Labels()->SetDoDraw(On);
    Template().Parameters()->SetDoDraw(On);
  }

  // The chart's template on a fresh page.
  template <class Draw>
  TDisplayListPtr Record(Draw ADraw) {
    TRecordingContext dc(5000, 5000);
    (FChart->*ADraw)(&dc, nullptr, FWorld, FUnitWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  // Expected ends go through the same conversion as the drawing, so lines can be compared exactly.
  // For example (0.5, 0.433) becomes (2500, 1567).
  TRecordedLine Segment(TPoint P1, TPoint P2) const {
    return {FUnitWorld.ConWX(P1.X), FUnitWorld.ConWY(P1.Y), FUnitWorld.ConWX(P2.X), FUnitWorld.ConWY(P2.Y)};
  }
  std::vector<TRecordedLine> Segments(const std::vector<std::pair<TPoint, TPoint>>& APairs) const {
    std::vector<TRecordedLine> lines;
    for (const auto& [p1, p2] : APairs) lines.push_back(Segment(p1, p2));
    return lines;
  }

  // Order counts as well as content: text i must match entry i. The size is asserted first, so the
  // loop stays inside both lists.
  void ExpectTexts(const TDisplayList& List, const std::vector<TExpectedText>& Expected) const {
    const std::vector<TRecordedText> texts = RecordedTexts(List);
    ASSERT_EQ(texts.size(), Expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(Expected[i].Text);
      EXPECT_EQ(texts[i].Text, Expected[i].Text);
      EXPECT_EQ(texts[i].Align, Expected[i].Align);
      // Recorded at the anchor; the alignment travels with the state.
      EXPECT_EQ(texts[i].X, FUnitWorld.ConWX(Expected[i].At.X));
      EXPECT_EQ(texts[i].Y, FUnitWorld.ConWY(Expected[i].At.Y));
    }
  }

  static std::vector<std::string> TextsOf(const TDisplayList& List) {
    std::vector<std::string> texts;
    for (const TRecordedText& text : RecordedTexts(List)) texts.push_back(text.Text);
    return texts;
  }

  // Whether a chart point lies on the recorded segment (within one paper unit).
  bool OnLine(const TRecordedLine& Line, TPoint P) const {
    const double x = FUnitWorld.ConWX(P.X), y = FUnitWorld.ConWY(P.Y);
    const double dx = Line.X2 - Line.X1, dy = Line.Y2 - Line.Y1;
    // The cross product divided by the length is the distance from the infinite line; along is the
    // projection as a fraction of the segment. For (0.5, 0.6) and the vertical from (2500, 2000)
    // to (2500, 1000) the distance is 0 and along is 0.6.
    const double cross = (x - Line.X1) * dy - (y - Line.Y1) * dx;
    const double length = std::hypot(dx, dy);
    const double along = ((x - Line.X1) * dx + (y - Line.Y1) * dy) / (length * length);
    // A segment of length zero divides 0 by 0 and both comparisons with NaN are false, so grid
    // lines shrunk to a corner count as not hit.
    return std::abs(cross) / length <= 1.0 && along >= -0.001 && along <= 1.001;
  }

  // Chart y points up while paper y points down: (0, 0) lands on (2000, 2000) and (1, 1) on (3000,
  // 1000). The figures reach beyond the unit square, up to 1.752 and down to -0.92, which still
  // fits the 5000 by 5000 page.
  const TWO_System FUnitWorld{0, 0, 1, 1, 2000, 2000, 3000, 1000, false, UnFit};
};

// ---- Triangle ----

class TriangleChartTest : public TernaryTemplateTest {
 protected:
  TriangleChartTest() : TernaryTemplateTest(gdtTri) {}
  TGClass_GDChartTriangle& Triangle() const {
    return *dynamic_cast<TGClass_GDChartTriangle*>(FChart->GDChart()->Triangle());
  }
  TDisplayListPtr Draw() { return Record(&TGClass_DrawGDChart::DrawTriangleTemplate); }
};

// All three formulas must hold something besides blanks, tabs and line breaks. The content is not
// judged: a bare number with blanks around it is enough.
TEST_F(TriangleChartTest, EdgesAreDefinedByTheirTrimmedFormulas) {
  const struct {
    const char *Left, *Upper, *Right;
    bool Defined;
  } cases[] = {
      {"$WAS:CA$", "$WAS:MG$", "$WAS:NA$", true},
      {"$WAS:CA$", "   ", "$WAS:NA$", false},  // blanks only
      {"$WAS:CA$", "$WAS:MG$", "\t\r\n", false},
      {"", "$WAS:MG$", "$WAS:NA$", false},
      {" 1 ", "\t2", "3\n", true},
  };
  for (const auto& c : cases) {
    Triangle().LeftEdge()->SetFormula(c.Left);
    Triangle().UpperEdge()->SetFormula(c.Upper);
    Triangle().RightEdge()->SetFormula(c.Right);
    EXPECT_EQ(Triangle().EdgesDefined(), c.Defined) << c.Left << "|" << c.Upper << "|" << c.Right;
  }
}

// The order is left, right, upper and so differs from the order in which the edges are set here.
// Each formula adds the part before its colon, and the entry "OLD" must be gone.
TEST_F(TriangleChartTest, UsedTablesComeLeftRightUpperIntoAClearedList) {
  Triangle().LeftEdge()->SetFormula("$WAS:CA$");
  Triangle().UpperEdge()->SetFormula("$GEO:MG$");
  Triangle().RightEdge()->SetFormula("$LAB:NA$");
  TStringList list;
  list.Add("OLD");
  Triangle().GetUsedDatTypes(list);
  std::vector<std::string> tables;
  for (int i = 0; i < list.Count(); ++i) tables.push_back(list[i]);
  EXPECT_EQ(tables, (std::vector<std::string>{"WAS", "LAB", "GEO"}));
}

TEST_F(TriangleChartTest, TemplateWithoutTextsDrawsTwentyNineGridLinesAndTheContour) {
  Texts(false);
  const TDisplayListPtr list = Draw();
  const std::vector<TRecordedLine> mains = RecordedLines(*list, kMainGrid), helps = RecordedLines(*list, kHelpGrid);
  // Steps 5 and 10 of families 1 and 2, step 5 of family 3.
  EXPECT_EQ(mains.size(), 5u);
  EXPECT_EQ(helps.size(), 24u);
  // The list follows the drawing order: steps 5 and 10 of the first family, the same of the
  // second, then step 5 of the third.
  EXPECT_EQ(mains, Segments({{{0.5, 0}, {0.75, 0.433}}, {{1, 0}, {1, 0}}, {{0.75, 0.433}, {0.25, 0.433}},
                             {{0.5, 0.866}, {0.5, 0.866}}, {{0.5, 0}, {0.25, 0.433}}}));
  // Step 10 of families 1 and 2 ends where it starts: in a corner.
  std::size_t points = 0;
  // Both groups are searched, so a help line shrunk to a point would raise the count as well.
  for (const auto& lines : {mains, helps})
    for (const TRecordedLine& line : lines) points += line.X1 == line.X2 && line.Y1 == line.Y2;
  EXPECT_EQ(points, 2u);
  EXPECT_EQ(RecordedLines(*list, kContour),
            Segments({{{0, 0}, {0.5, 0.866}}, {{0, 0}, {1, 0}}, {{1, 0}, {0.5, 0.866}}}));
  EXPECT_TRUE(RecordedTexts(*list).empty());
}

TEST_F(TriangleChartTest, LabelsComeBeforeTheTitlesAndAnEmptyTitleIsLeftOut) {
  Triangle().LeftEdge()->SetTitle("Ca");
  Triangle().UpperEdge()->SetTitle("");
  Triangle().RightEdge()->SetTitle("Na");
  const TDisplayListPtr list = Draw();
  // The marks run counterclockwise: the base from left to right, the left edge downwards, the
  // right edge upwards. The empty upper title must not leave an empty text behind, or the size
  // check would fail.
  ExpectTexts(*list, {{"20%", {0.2, -0.02}, 6},   {"50%", {0.5, -0.02}, 6},   {"80%", {0.8, -0.02}, 6},
                      {"20%", {0.38, 0.69}, 10},  {"50%", {0.23, 0.433}, 10}, {"80%", {0.08, 0.175}, 10},
                      {"20%", {0.92, 0.175}, 8},  {"50%", {0.77, 0.433}, 8},  {"80%", {0.62, 0.69}, 8},
                      {"Ca", {-0.02, 0}, 10},     {"Na", {1.02, 0}, 8}});
  Triangle().UpperEdge()->SetTitle("Mg");
  const std::vector<std::string> texts = TextsOf(*Draw());
  // The nine marks come first, so the titles are the last three texts, in the order left, upper,
  // right.
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()), (std::vector<std::string>{"Ca", "Mg", "Na"}));
}

// ---- Piper ----

class PiperChartTest : public TernaryTemplateTest {
 protected:
  PiperChartTest() : TernaryTemplateTest(gdtPiper) {}
  // Without an argument the fixture's own chart is meant; tests with a second chart pass it in.
  TGClass_GDChartPiper& Piper(TGClass_DrawGDChart* AChart = nullptr) const {
    return *dynamic_cast<TGClass_GDChartPiper*>((AChart != nullptr ? AChart : FChart)->GDChart()->PiperChart());
  }
  TDisplayListPtr Draw() { return Record(&TGClass_DrawGDChart::DrawPiperTemplate); }
};

// The balance check is on by default, so a test that needs it off has to say so.
TEST_F(PiperChartTest, NewPiperChecksTheIonBalanceWithTheTwentyTwoLinks) {
  EXPECT_TRUE(Piper().UseIonBalance());
  ASSERT_NE(Piper().GetParams(), nullptr);
  EXPECT_EQ(Piper().GetParams()->Count(), 22);
}

TEST_F(PiperChartTest, WithoutIonBalanceASampleMissingMajorCompoundsStillGetsItsPoints) {
  // Ca, Mg and Cl only (mg/l): with the checks on, two missing majors make it infeasible.
  for (const bool useIonBalance : {true, false}) {
    SCOPED_TRACE(useIonBalance);
    Piper().SetUseIonBalance(useIonBalance);
    TGClass_DiagParams& params = *Piper().GetParams();
    // Clears the values and leaves only the three positions set below, so the second pass does not
    // depend on the first.
    params.Daten() = Datensatz{};
    params.Daten().At(1) = 100;
    params.Daten().At(2) = 20;
    params.Daten().At(7) = 150;
    // The setting is passed as an argument, so the calculation follows this flag on every call.
    params.CalculatePiper(Piper().UseIonBalance());
    EXPECT_EQ(params.GetDurchfuehrbar(), !useIonBalance);
  }
}

TEST_F(PiperChartTest, TemplateDrawsSeventyTwoGridLinesAndElevenContourLinesInOrder) {
  const TDisplayListPtr list = Draw();
  const std::vector<TRecordedLine> mains = RecordedLines(*list, kMainGrid);
  // Each triangle has three families and the diamond two, eight in all with nine steps each: 8 * 9
  // = 72. Step 5 of each is a main line, which leaves 64 help lines.
  EXPECT_EQ(mains.size() + RecordedLines(*list, kHelpGrid).size(), 72u);
  // Step 5 of each family: through the middles of the three figures.
  EXPECT_EQ(mains, Segments({{{0.52, 0}, {0.77, 0.433}},
                             {{0.77, 0.433}, {0.27, 0.433}},
                             {{0.52, 0}, {0.27, 0.433}},
                             {{-0.77, 0.433}, {-0.27, 0.433}},
                             {{-0.52, 0}, {-0.27, 0.433}},
                             {{-0.52, 0}, {-0.77, 0.433}},
                             {{-0.25, 1.319}, {0.25, 0.453}},
                             {{0.25, 1.319}, {-0.25, 0.453}}}));
  EXPECT_EQ(RecordedLines(*list, kContour),
            Segments({{{-0.02, 0}, {-1.02, 0}},
                      {{-1.02, 0}, {-0.52, 0.866}},
                      {{-0.52, 0.866}, {-0.02, 0}},
                      {{0.02, 0}, {1.02, 0}},
                      {{1.02, 0}, {0.52, 0.866}},
                      {{0.52, 0.866}, {0.02, 0}},
                      {{0, 0.02}, {-0.5, 0.886}},
                      {{-0.5, 0.886}, {0, 1.752}},
                      {{0.5, 0.886}, {0, 1.752}},
                      {{0.5, 0.886}, {0, 0.02}},
                      {{-0.5, 0.886}, {0.5, 0.886}}}));
}

TEST_F(PiperChartTest, TitlesComeBeforeTheMarks) {
  // Eight titles and then six marks, fourteen texts; tests that want only the titles rely on this
  // order.
  ExpectTexts(*Draw(), {{"Na+K", {-0.15, -0.05}, 6},       {"HCO3", {0.15, -0.05}, 6},
                        {"Ca+Fe", {-1.02, -0.05}, 6},      {"Cl", {1.02, -0.05}, 6},
                        {"Mg", {-0.62, 0.84}, 10},         {"SO4+NO3", {0.61, 0.84}, 8},
                        {"Cl+SO4+NO3", {-0.11, 1.7}, 10},  {"Ca+Mg+Fe", {0.11, 1.7}, 8},
                        {"50%", {0.52, -0.05}, 6},         {"50%", {-0.52, -0.05}, 6},
                        {"50%", {-0.845, 0.433}, 10},      {"50%", {0.85, 0.433}, 8},
                        {"50%", {-0.325, 1.32}, 10},       {"50%", {0.325, 1.32}, 8}});
  Template().Labels()->SetDoDraw(false);
  EXPECT_EQ(TextsOf(*Draw()).size(), 8u);
}

// The template and a series of three points per sample, with labels, as the recording holds
// them byte for byte: a faster drawing must record the same.
TEST_F(PiperChartTest, TemplateAndSeriesRecordTheSameBytesEveryTime) {
  // Declared first, so it outlives every drawing below that uses the TEST symbols.
  const TTestChartSymbols symbols;
  TGClass_GDChartSeries& series = *FChart->GDChartParams()->DrawSeries()->Series();
  TGClass_GDChartSerie& serie = *series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
  serie.NewPictures();
  // Prepares the table before records are appended, as the loop below writes into its columns.
  PrepareHydroChemicalSeriePictures(*serie.Pictures());
  TGClass_DataSeqSymbol& symbol = *serie.Symbol();
  symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
  symbol.Symbol()->SymbolDefs()->SetIndex(1);
  ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), 0x0000C2);
  symbol.SetXWide(20);
  symbol.SetYWide(20);
  serie.PointLabel()->SetDrawLabel(true);
  for (std::int32_t i = 0; i < 25; ++i) {
    TGClass_Record* record = serie.Pictures()->AppendRecord();
    // 7 and 11 share no factor with 25, so a and b each run once through 0/25 to 24/25 in a
    // scattered but fixed order. For i = 4, a is 3/25 and b is 19/25. Random numbers would make
    // the hash below useless.
    const double a = (i * 7 % 25) / 25.0, b = (i * 11 % 25) / 25.0;
    // The first pair falls to the left of the centre, the second to the right and the third into
    // the upper middle, one for each figure. They need not lie inside the contours.
    record->SetValueReal(kHydroSerieXColumn, -1.02 + a * 0.9, 6);
    record->SetValueReal(kHydroSerieYColumn, b * 0.7, 6);
    // Every fourth sample has no label: 0, 4 and so on to 24 are seven samples, so 18 labels
    // remain.
    record->SetValue(kHydroSerieLabelColumn, i % 4 == 0 ? "" : "S" + std::to_string(i));
    record->SetValueReal(kHydroSerieX2Column, 0.02 + b * 0.9, 6);
    record->SetValueReal(kHydroSerieY2Column, a * 0.7, 6);
    record->SetValueReal(kHydroSerieX3Column, (a - b) * 0.4, 6);
    record->SetValueReal(kHydroSerieY3Column, 0.9 + a * 0.6, 6);
  }
  const auto draw = [&] {
    TRecordingContext dc(5000, 5000);
    FChart->DrawPiperTemplate(&dc, nullptr, FWorld, FUnitWorld, TGL_DrawOptions{});
    FChart->IntDrawChartSeries(&dc, nullptr, FWorld, FUnitWorld, TGL_DrawOptions{});
    return dc.Finish();
  };
  const TDisplayListPtr list = draw();
  // Fourteen template texts plus three for each of the 18 labelled samples, 68 in all. An empty
  // label must not be recorded as a text.
  EXPECT_EQ(RecordedTexts(*list).size(), 14u + 3 * 18);
  // Each symbol is two lines in the series colour, so three points for 25 samples give 150.
  EXPECT_EQ(RecordedLines(*list, 0x0000C2).size(), 2u * 3 * 25);
  // Draws the same as above but returns the metafile bytes, so the comparison covers order and
  // state as well as shapes.
  const auto recorded = [&] {
    TRecordingContext dc(5000, 5000);
    FChart->DrawPiperTemplate(&dc, nullptr, FWorld, FUnitWorld, TGL_DrawOptions{});
    FChart->IntDrawChartSeries(&dc, nullptr, FWorld, FUnitWorld, TGL_DrawOptions{});
    return WriteEmf(*dc.Finish(), {0, 0, 5000, 5000});
  };
  const std::string first = recorded();
  // A second run in the same process shows whether drawing leaves state behind that changes the
  // next recording.
  EXPECT_EQ(recorded(), first);
  // The hash fixes the bytes across builds, so any intended change of the drawing needs a new
  // number here. On a failure the printed size gives a first hint.
  EXPECT_EQ(RecordedBytesHash(first), 5496435420104779139ull) << first.size();
}

TEST_F(PiperChartTest, TitlesFollowTheLinksOfEachDrawing) {
  // A second Piper chart on the same graphic, its NO3 link emptied, its Fe parameter removed.
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  TGClass_DrawGDChart* other = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(objects));
  other->GDChart()->SetChartType(gdtPiper);
  TGClass_DiagParams& otherParams = *Piper(other).GetParams();
  // An emptied name and a removed parameter are two different ways to lose a component, and both
  // must drop it from the titles. The ids are not the positions of Daten: 8 is Fe here, while
  // At(8) takes SO4 in the genesis test.
  otherParams.ParamByID(11)->SetParameterName("");
  otherParams.ParamByID(8)->RemoveFromCollection();
  const auto titles = [&](TGClass_DrawGDChart& AChart) {
    TRecordingContext dc(5000, 5000);
    AChart.DrawPiperTemplate(&dc, nullptr, FWorld, FUnitWorld, TGL_DrawOptions{});
    std::vector<std::string> texts = TextsOf(*dc.Finish());
    // The titles come before the marks, so the first eight texts are exactly the titles.
    texts.resize(8);
    return texts;
  };
  const std::vector<std::string> full{"Na+K", "HCO3", "Ca+Fe", "Cl", "Mg", "SO4+NO3", "Cl+SO4+NO3", "Ca+Mg+Fe"};
  const std::vector<std::string> reduced{"Na+K", "HCO3", "Ca", "Cl", "Mg", "SO4", "Cl+SO4", "Ca+Mg"};
  // The charts are drawn in turn, so titles kept from one chart would turn up in the other.
  EXPECT_EQ(titles(*other), reduced);
  EXPECT_EQ(titles(*FChart), full);
  EXPECT_EQ(titles(*other), reduced);
  // Linked again, the same chart shows the sums again.
  otherParams.ParamByID(11)->SetParameterName("WAS:NO3");
  std::vector<std::string> onlyFeMissing = reduced;
  // NO3 is part of two titles, entries 5 and 6. Fe stays out of entries 2 and 7 because its
  // parameter is still removed.
  onlyFeMissing[5] = "SO4+NO3";
  onlyFeMissing[6] = "Cl+SO4+NO3";
  EXPECT_EQ(titles(*other), onlyFeMissing);
}

// ---- Genesis ----

class GeneseChartTest : public TernaryTemplateTest {
 protected:
  GeneseChartTest() : TernaryTemplateTest(gdtGeneseBbg) {}
  TDisplayListPtr Draw() { return Record(&TGClass_DrawGDChart::DrawGeneseTemplate); }
};

TEST_F(GeneseChartTest, TemplateDrawsSeventyTwoGridLinesAndNineContourLinesWithTheDiagonal) {
  const TDisplayListPtr list = Draw();
  const std::vector<TRecordedLine> mains = RecordedLines(*list, kMainGrid), helps = RecordedLines(*list, kHelpGrid);
  EXPECT_EQ(mains.size(), 8u);
  // The square has two families and each of the two triangles three, eight in all with nine steps
  // each: 8 * 9 = 72.
  EXPECT_EQ(mains.size() + helps.size(), 72u);
  EXPECT_EQ(RecordedLines(*list, kContour),
            Segments({{{0, 0}, {0, 1}},
                      {{0, 0}, {1, 0}},
                      {{0, 1}, {1, 1}},
                      {{1, 0}, {1, 1}},
                      {{0, 0}, {1, 1}},
                      {{0, 0}, {-0.866, 0.5}},
                      {{0, 1}, {-0.866, 0.5}},
                      {{0, 0}, {0.5, -0.866}},
                      {{1, 0}, {0.5, -0.866}}}));
  // (0.5, 0.6) lies where the main vertical meets the sixth horizontal, on no other grid line.
  std::vector<TRecordedLine> all = mains;
  all.insert(all.end(), helps.begin(), helps.end());
  std::size_t through = 0;
  for (const TRecordedLine& line : all) through += OnLine(line, {0.5, 0.6});
  // mains[1] is the vertical at x = 0.5; the second hit must be the horizontal at 0.6.
  EXPECT_TRUE(OnLine(mains[1], {0.5, 0.6}));
  EXPECT_EQ(through, 2u);
}

TEST_F(GeneseChartTest, SamplesOfTypesTwoAndFourLandOnTheirGridLines) {
  // Values in mmol(eq)/l, given in mg/l through the table's factors: a type 2 sample with
  // a = 0.5, b = 0.6 and a type 4 sample with a = 0.1, b = 0.2, both with a balanced analysis.
  struct TSample {
    double Ca, Mg, Na, K, HCO3, Cl, SO4;
    std::int32_t Typ;
    TPoint At;
  };
  // Both samples balance: 6 + 2 + 4 + 1 = 3 + 4 + 6 = 13 and 5 + 1 + 6 + 1 = 2 + 10 + 1 = 13. The
  // second lies in the lower triangle, where x = a + b / 2 = 0.1 + 0.1 = 0.2 and y = -0.866 * b =
  // -0.1732.
  const TSample samples[] = {
      {6, 2, 4, 1, 3, 4, 6, 2, {0.5, 0.6}},
      {5, 1, 6, 1, 2, 10, 1, 4, {0.2, -0.1732}},
  };
  auto& genese = *dynamic_cast<TGClass_GDChartGenese*>(FChart->GDChart()->GeneseChart());
  TGClass_DiagParams& params = *genese.GetParams();
  // The grid does not depend on the samples, so it is recorded once for both.
  const TDisplayListPtr list = Draw();
  std::vector<TRecordedLine> grid = RecordedLines(*list, kMainGrid);
  for (const TRecordedLine& line : RecordedLines(*list, kHelpGrid)) grid.push_back(line);
  for (const TSample& sample : samples) {
    SCOPED_TRACE(sample.Typ);
    Datensatz& daten = params.Daten();
    // Positions not listed below keep their default, and nothing is left from the sample before.
    daten = Datensatz{};
    // Dividing by the factor turns the wanted equivalents back into mg/l: 6 for Ca becomes 6 /
    // 0.0499, about 120.2.
    const std::pair<std::int32_t, double> values[] = {{1, sample.Ca / 0.0499},  {2, sample.Mg / 0.0822},
                                                      {3, sample.Na / 0.0435},  {4, sample.K / 0.0256},
                                                      {5, sample.HCO3 / 0.0164}, {7, sample.Cl / 0.0282},
                                                      {8, sample.SO4 / 0.0208}};
    for (const auto& [position, value] : values) daten.At(position) = value;
    params.CalculateGenese();
    // Stops the test here, as the results below are meaningful only for a calculation that could
    // be carried out.
    ASSERT_TRUE(params.GetDurchfuehrbar());
    EXPECT_EQ(params.GeneseResults().Typ, sample.Typ);
    EXPECT_NEAR(params.GeneseResults().x, sample.At.X, 1e-4);
    EXPECT_NEAR(params.GeneseResults().y, sample.At.Y, 1e-4);
    std::size_t through = 0;
    for (const TRecordedLine& line : grid)
      through += OnLine(line, {params.GeneseResults().x, params.GeneseResults().y});
    // At least one line, since a point may lie on a crossing; OnLine allows a distance of one
    // paper unit.
    EXPECT_GE(through, 1u);
  }
}

TEST_F(GeneseChartTest, SixTitlesComeBeforeSixMarks) {
  ExpectTexts(*Draw(), {{"Na2SO4", {0, 1.04}, 14},  {"NaHCO3", {-0.9, 0.5}, 10}, {"NaCl", {-0.05, -0.05}, 2},
                        {"MgCl2", {1.04, -0.05}, 0}, {"MgSO4", {1.04, 1.04}, 8},  {"CaCl2", {0.5, -0.92}, 6},
                        {"50%", {0.5, 1.04}, 14},   {"50%", {1.08, 0.5}, 8},    {"50%", {-0.45, 0.8}, 10},
                        {"50%", {-0.45, 0.2}, 2},   {"50%", {0.18, -0.44}, 10}, {"50%", {0.82, -0.44}, 8}});
  // Switches off marks and titles together, so no text of any kind may remain.
  Texts(false);
  EXPECT_TRUE(RecordedTexts(*Draw()).empty());
}

// ---- Classes ----

class TernaryChartClassesTest : public TChartTest {
 protected:
  TernaryChartClassesTest() : TChartTest("ternaryclasses") {}
};

TEST_F(TernaryChartClassesTest, ClassesKeepTheirBytesAndNameTheirItems) {
  constexpr std::uint16_t kClassIDs[] = {311, 362, 364};
  ExpectEveryClassKeepsItsBytes(kClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDChartTriangle", "TGClass_GDChartPiper", "TGClass_GDChartGenese"}, {},
                                  true);
}

TEST_F(TernaryChartClassesTest, StoredSettingsComeBackAndAStoredFalseIsNotReset) {
  auto piper = TG_Varnik::CreateRoot<TGClass_GDChartPiper>();
  // A new Piper chart has this setting on, so false can only come from the stored bytes.
  piper->SetUseIonBalance(false);
  piper->GetParams()->ParamByID(11)->SetParameterName("LAB:NO3");
  auto loadedPiper = TG_Varnik::CreateRoot<TGClass_GDChartPiper>();
  TVarnikStream piperIn(SavedBytes(*piper));
  loadedPiper->LoadVarnikClassFromStream(piperIn);
  EXPECT_FALSE(loadedPiper->UseIonBalance());
  EXPECT_EQ(loadedPiper->GetParams()->ParamByID(11)->ParameterName(), "LAB:NO3");
  // The target already has its 22 links before loading. Loading must replace them, as appending
  // would double the number.
  EXPECT_EQ(loadedPiper->GetParams()->Count(), 22);

  auto triangle = TG_Varnik::CreateRoot<TGClass_GDChartTriangle>();
  triangle->LeftEdge()->SetFormula("$WAS:CA$");
  triangle->UpperEdge()->SetTitle("Mg");
  auto loadedTriangle = TG_Varnik::CreateRoot<TGClass_GDChartTriangle>();
  TVarnikStream triangleIn(SavedBytes(*triangle));
  loadedTriangle->LoadVarnikClassFromStream(triangleIn);
  EXPECT_EQ(loadedTriangle->LeftEdge()->Formula(), "$WAS:CA$");
  EXPECT_EQ(loadedTriangle->UpperEdge()->Title(), "Mg");

  // Nothing is loaded here: a new genesis chart must have its links from the start.
  auto genese = TG_Varnik::CreateRoot<TGClass_GDChartGenese>();
  ASSERT_NE(genese->GetParams(), nullptr);
  EXPECT_EQ(genese->GetParams()->Count(), 22);
}

TEST_F(TernaryChartClassesTest, NamesAndImagesOfTheChartTypes) {
  // The expected names are the English texts, so the guard has to live until the last name is
  // read.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDChartTriangle>()->GetUserClassName(), "Triangle");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDChartPiper>()->GetUserClassName(), "Piper diagram");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDChartGenese>()->GetUserClassName(), "Formation diagram (DADO)");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDChartTriangle>()->GetImageIndex(), 115);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDChartPiper>()->GetImageIndex(), 136);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDChartGenese>()->GetImageIndex(), 138);
}

}  // namespace
}  // namespace varnik
