// The Durov and extended Durov charts: their classes keep their bytes and name themselves, the
// extended chart's formula check, data types and triangle points, and both templates on a
// recorded page (grid and contour counts, the shared "Na"/"HCO3" anchor, the scale numbers and
// their reversal, the XY parts of the extension). Pens tell their role by colour; the chart
// world maps x and y 0..1 onto 200..1200 (y upward).
#include "charts/hydrochemistry/DurovChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "core/model/ClassCast.h"
#include "core/text/StringList.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// RecordedLines picks lines by colour, so the three values must differ from each other; otherwise
// the counts of the line groups would run together.
enum TPenColour : TColorRef { kMainGrid = 0x000011, kHelpGrid = 0x000012, kContour = 0x000013 };

constexpr std::uint16_t kDurovClassIDs[] = {363, 1420, 1421, 1422, 1423, 1424};

class DurovChartTest : public TChartDrawingTest {
 protected:
  // The chart type is a parameter so that the extended chart's fixture can reuse the pens and
  // drawing helpers. Titles and marks are switched on here, and the tests about these options
  // switch them off themselves.
  explicit DurovChartTest(TCTO_DiagrammTyp AType = gdtDurov) : TChartDrawingTest("durov", AType) {
    ChartTestPen(Template().MainDivisions(), kMainGrid);
    ChartTestPen(Template().HelpDivisions(), kHelpGrid);
    ChartTestPen(Template().Contour(), kContour);
    Template().Labels()->SetDoDraw(true);
    Template().Parameters()->SetDoDraw(true);
  }

  TDisplayListPtr DrawDurov() {
    // Each call draws into a fresh context, so a test can change an option and draw again without
    // seeing earlier lines or texts.
    TRecordingContext dc(2100, 2970);
    FChart->DrawDurovTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  std::int32_t X(double AX) const { return FChartWorld.ConWX(AX); }
  // Chart y runs upward while page y grows downward, so Y(-1) is greater than Y(0). Comparisons
  // and offsets on the page have to be read that way round.
  std::int32_t Y(double AY) const { return FChartWorld.ConWY(AY); }
  // The ends are kept in the order given, so a test has to name them in drawing direction. The
  // anion triangle's middle line, for example, runs from x 0.75 to 0.25.
  TRecordedLine Segment(double X1, double Y1, double X2, double Y2) const { return {X(X1), Y(Y1), X(X2), Y(Y2)}; }

  static std::vector<std::string> Texts(const TDisplayList& List) {
    std::vector<std::string> texts;
    for (const TRecordedText& text : RecordedTexts(List)) texts.push_back(text.Text);
    return texts;
  }
};

// ---- Classes ----

TEST_F(DurovChartTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kDurovClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDChartDurov", "TGClass_GDChartDurovExt", "TGClass_GDChartTriangleDurov",
                                   "TGClass_GDChartDurovN", "TGClass_GDChartDurovXYBottom",
                                   "TGClass_GDChartDurovXYRight"},
                                  {}, true);
}

TEST_F(DurovChartTest, ChartTypeObjectsAreTheRealClassesAndKeepTheirSettings) {
  TGClass_GDChart& chart = *FChart->GDChart();
  ASSERT_NE(dynamic_cast<TGClass_GDChartDurov*>(chart.DurovChart()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_GDChartDurov*>(chart.DurovChart())->GetParams(), nullptr);
  auto* durovN = dynamic_cast<TGClass_GDChartDurovN*>(chart.DurovN());
  ASSERT_NE(durovN, nullptr);
  EXPECT_FALSE(durovN->UseExt());
  EXPECT_FALSE(durovN->GDChartTriangleDurovLeft()->RevertAxis());
  // Just one of the two triangles is reversed, so loading them in swapped places or with a shared
  // setting would show in the checks below.
  durovN->GDChartTriangleDurovTop()->SetRevertAxis(true);
  durovN->GDChartDurovExt()->SetUseExt(true);
  durovN->GDChartTriangleDurovLeft()->GDChartParameterRight()->SetFormula("$MES:NA$");
  durovN->GDChartDurovExt()->GDChartDurovXYBottom()->GDChartAxis()->GetChartParameter()->SetTitle("pH");

  // Declared outside the call because loaded is a plain pointer into the loaded layout, which has
  // to outlive the checks.
  std::unique_ptr<TGClass_Graphic> layout;
  auto* loaded = dynamic_cast<TGClass_GDChartDurovN*>(ExpectRoundTripInsideLayout(*durovN, layout));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->UseExt());
  EXPECT_TRUE(loaded->GDChartTriangleDurovTop()->RevertAxis());
  EXPECT_FALSE(loaded->GDChartTriangleDurovLeft()->RevertAxis());
  EXPECT_EQ(loaded->GDChartTriangleDurovLeft()->GDChartParameterRight()->Formula(), "$MES:NA$");
  EXPECT_EQ(loaded->GDChartDurovExt()->GDChartDurovXYBottom()->GDChartAxis()->GetChartParameter()->Title(), "pH");
}

TEST_F(DurovChartTest, NamesOfTheParts) {
  auto* durovN = dynamic_cast<TGClass_GDChartDurovN*>(FChart->GDChart()->DurovN());
  ASSERT_NE(durovN, nullptr);
  const TGClass_GDChartDurovExt& ext = *durovN->GDChartDurovExt();
  EXPECT_EQ(FChart->GDChart()->DurovChart()->GetUserClassName(), "Durov diagram 1996");
  EXPECT_EQ(durovN->GetUserClassName(), "Durov diagram 2020");
  // Both triangles are of the same class, so their names have to come from the place they hold in
  // the chart.
  EXPECT_EQ(durovN->GDChartTriangleDurovLeft()->GetUserClassName(), "Left triangle");
  EXPECT_EQ(durovN->GDChartTriangleDurovTop()->GetUserClassName(), "Top triangle");
  EXPECT_EQ(ext.GetUserClassName(), "Extended");
  EXPECT_EQ(ext.GDChartDurovXYRight()->GetUserClassName(), "Right XY-diagram");
  EXPECT_EQ(ext.GDChartDurovXYBottom()->GetUserClassName(), "Bottom XY-diagram");
  EXPECT_EQ(durovN->GetImageIndex(), 137);
  EXPECT_EQ(durovN->GDChartTriangleDurovLeft()->GetImageIndex(), 115);
}

// ---- Durov template ----

TEST_F(DurovChartTest, DurovTemplateHas72GridLinesEightOfThemMainAndEightContourLines) {
  const TDisplayListPtr list = DrawDurov();
  const std::vector<TRecordedLine> main = RecordedLines(*list, kMainGrid);
  // Eight families of nine lines, at the tenths 0.1 to 0.9, make 72. The fifth line of each is a
  // main line, which gives the 8, so main[n] belongs to family n + 1.
  EXPECT_EQ(main.size() + RecordedLines(*list, kHelpGrid).size(), 72u);
  ASSERT_EQ(main.size(), 8u);
  // Step 5 of family 1 (square, horizontal) and of family 6 (anion triangle, horizontal).
  EXPECT_EQ(main[0], Segment(0, 0.5, 1, 0.5));
  // An equilateral triangle with side 1 is 0.866 high, so its half height is 0.433. There it is
  // half as wide as its base, from 0.25 to 0.75.
  EXPECT_EQ(main[5], Segment(0.75, 1 + 0.433, 0.25, 1 + 0.433));
  const std::vector<TRecordedLine> contour = RecordedLines(*list, kContour);
  ASSERT_EQ(contour.size(), 8u);
  // The first four contour lines are the square's; after them come two free sides for each
  // triangle. Index 4 starts the left triangle, whose tip is at (-0.866, 0.5), and index 7 ends at
  // the top triangle's tip.
  EXPECT_EQ(contour[4], Segment(0, 0, -0.866, 0.5));
  EXPECT_EQ(contour[7], Segment(1, 1, 0.5, 1.866));
}

TEST_F(DurovChartTest, NaHangsBelowAndHCO3StandsAboveOneAnchor) {
  const std::vector<TRecordedText> texts = RecordedTexts(*DrawDurov());
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(Texts(*DrawDurov()),
            (std::vector<std::string>{"Na", "HCO3", "Mg", "Ca", "Cl", "SO4", "50%", "50%", "50%", "50%"}));
  // Both titles are recorded at one point, so the alignment values 2 and 10 alone keep them apart.
  // Changing either one would print the two texts over each other.
  EXPECT_EQ(texts[0].X, texts[1].X);
  EXPECT_EQ(texts[0].Y, texts[1].Y);
  EXPECT_EQ(texts[0].X, X(-0.05));
  EXPECT_EQ(texts[0].Y, Y(1.09));
  EXPECT_EQ(texts[0].Align, 2u);
  EXPECT_EQ(texts[1].Align, 10u);
  EXPECT_EQ(texts[5].Align, 14u);
  EXPECT_EQ(texts[6].Y, Y(0.8));
}

TEST_F(DurovChartTest, TitlesAndMarksFollowTheirOptions) {
  // The six ion titles belong to Parameters and the four "50%" marks to Labels. The first option
  // stays off while the second is switched off, so the last drawing has no text left.
  Template().Parameters()->SetDoDraw(false);
  EXPECT_EQ(Texts(*DrawDurov()), (std::vector<std::string>{"50%", "50%", "50%", "50%"}));
  Template().Labels()->SetDoDraw(false);
  EXPECT_TRUE(Texts(*DrawDurov()).empty());
  // Lines never depend on the text options.
  EXPECT_EQ(RecordedLines(*DrawDurov(), kContour).size(), 8u);
}

// ---- Extended Durov chart ----

class ExtendedDurovChartTest : public DurovChartTest {
 protected:
  ExtendedDurovChartTest() : DurovChartTest(gdtDurovN) {
    // The cast may yield nullptr when the chart holds another class.
    // CheckParametersNeedsEveryFormulaAndBlanksCount asserts it before use; the helpers below
    // dereference it unchecked.
    FDurovN = dynamic_cast<TGClass_GDChartDurovN*>(FChart->GDChart()->DurovN());
    TGClass_FieldDefs& fields = *FInput->GetFieldDefs();
    for (const char* name : {"A", "B", "C"}) fields.AddField(name, "N", 10, 3);
    FInputRecord = FInput->AppendRecord();
    AddPictureFields(*FPictures);
    // The extended chart writes further columns than the plain picture fields: the geometry test
    // reads back columns 7 and 10.
    for (const char* name : {"F7", "F8", "F9", "F10"}) FPictures->GetFieldDefs()->AddField(name, "N", 20, 6);
    FResult = FPictures->AppendRecord();
  }

  TGClass_GDChartTriangleDurov& Left() const { return *FDurovN->GDChartTriangleDurovLeft(); }
  TGClass_GDChartTriangleDurov& Top() const { return *FDurovN->GDChartTriangleDurovTop(); }
  TGClass_GDChartDurovExt& Ext() const { return *FDurovN->GDChartDurovExt(); }

  // Right, bottom and top read the fields A, B and C.
  static void ReadFields(TGClass_GDChartTriangleDurov& ATriangle) {
    ATriangle.GDChartParameterRight()->SetFormula("$A$");
    ATriangle.GDChartParameterBottom()->SetFormula("$B$");
    ATriangle.GDChartParameterTop()->SetFormula("$C$");
  }
  // The values are passed as text so that a sample can also lack one: an empty string leaves the
  // field without a value, which a number could not express.
  void Sample(const char* A, const char* B, const char* C) {
    FInputRecord->SetValue(0, A);
    FInputRecord->SetValue(1, B);
    FInputRecord->SetValue(2, C);
  }
  std::string Add(TGClass_GDChartTriangleDurov& ATriangle, bool AIsTop) {
    // An empty answer means success, otherwise it is the message. AIsTop selects the triangle's
    // geometry and the columns written: 3 and 4 for the top one, 5 and 6 for the left one.
    return ATriangle.AddToResultRecord(*FInputRecord, *FResult, *FInput->GetFieldDefs(), AIsTop);
  }
  double Column(std::int32_t AIndex) const { return FResult->GetValueReal(AIndex); }

  TDisplayListPtr DrawDurovN() {
    TRecordingContext dc(2100, 2970);
    FChart->DrawDurovNTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, *FDurovN, nullptr);
    return dc.Finish();
  }
  // The scale numbers of the grid, in drawing order (the parameter titles are empty).
  std::vector<std::string> Numbers() { return Texts(*DrawDurovN()); }

  TGClass_GDChartDurovN* FDurovN = nullptr;
  // The tables are created by their initialisers before the constructor's body runs, which already
  // adds fields and records to them. The two record pointers below point into these tables and do
  // not own anything.
  std::unique_ptr<TGClass_Table> FInput = TG_Varnik::CreateRoot<TGClass_Table>();
  std::unique_ptr<TGClass_Table> FPictures = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_Record* FInputRecord = nullptr;
  TGClass_Record* FResult = nullptr;
};

TEST_F(ExtendedDurovChartTest, CheckParametersNeedsEveryFormulaAndBlanksCount) {
  ASSERT_NE(FDurovN, nullptr);
  EXPECT_FALSE(FDurovN->CheckParameters());
  ReadFields(Left());
  ReadFields(Top());
  EXPECT_TRUE(FDurovN->CheckParameters());
  // A single blank passes because the check asks merely whether a text is there. Such a formula
  // fails later, when AddToResultRecord evaluates it.
  Top().GDChartParameterRight()->SetFormula(" ");
  EXPECT_TRUE(FDurovN->CheckParameters());
  Top().GDChartParameterRight()->SetFormula("");
  EXPECT_FALSE(FDurovN->CheckParameters());
  Top().GDChartParameterRight()->SetFormula("$A$");
  // The extension asks for its two axis parameters as well.
  Ext().SetUseExt(true);
  EXPECT_FALSE(FDurovN->CheckParameters());
  Ext().GDChartDurovXYRight()->GDChartAxis()->GetChartParameter()->SetFormula("$A$");
  EXPECT_FALSE(FDurovN->CheckParameters());
  Ext().GDChartDurovXYBottom()->GDChartAxis()->GetChartParameter()->SetFormula("$B$");
  EXPECT_TRUE(FDurovN->CheckParameters());
}

TEST_F(ExtendedDurovChartTest, UsedDataTypesInTheirOrderOnceEach) {
  // Each data type carries its place in its name: triangle, corner and the position expected in
  // the list. LT1 appears in two formulas and must be listed once.
  Left().GDChartParameterTop()->SetFormula("$LT1:X$");
  Left().GDChartParameterBottom()->SetFormula("$LB2:X$ + $LT1:Y$");
  Left().GDChartParameterRight()->SetFormula("$LR3:X$");
  Top().GDChartParameterTop()->SetFormula("$TT4:X$");
  Top().GDChartParameterBottom()->SetFormula("$TB5:X$");
  Top().GDChartParameterRight()->SetFormula("$TR6:X$");
  Ext().GDChartDurovXYBottom()->GDChartAxis()->GetChartParameter()->SetFormula("$XB7:X$");
  Ext().GDChartDurovXYRight()->GDChartAxis()->GetChartParameter()->SetFormula("$XR8:X$");
  TStringList list;
  // The old entry shows that the list is replaced and not extended. The same list is passed again
  // further down and would otherwise hold the first six types twice.
  list.Add("OLD");
  FDurovN->GetUsedDatTypes(list);
  EXPECT_EQ(list.Text(), "LT1\r\nLB2\r\nLR3\r\nTT4\r\nTB5\r\nTR6\r\n");
  // The formulas of the two XY parts were set all along, but they count just while the extension
  // is in use, with the bottom part before the right one.
  Ext().SetUseExt(true);
  FDurovN->GetUsedDatTypes(list);
  EXPECT_EQ(list.Text(), "LT1\r\nLB2\r\nLR3\r\nTT4\r\nTB5\r\nTR6\r\nXB7\r\nXR8\r\n");
}

TEST_F(ExtendedDurovChartTest, TrianglePointsOfTheGeometryCases) {
  // The height of an equilateral triangle with side 1, about 0.866.
  const double s60 = std::sqrt(3.0) / 2;
  const struct {
    const char *A, *B, *C;  // right, bottom, top
    bool Revert;
    double TopX, TopY, LeftX, LeftY;  // the points drawn: top (3, 4), left (5, 6)
  } cases[] = {
      {"1", "0", "0", false, 1, 1, 0, 1},       // right 100 %
      {"0", "0", "2", false, 0, 1, -s60, 0.5},  // top 100 %
      {"0", "5", "0", false, 0.5, 1 + s60, 0, 0},
      {"1", "1", "2", false, 0.375, 1 + s60 / 4, -s60 / 2, 0.5},
      // Reverted: the top triangle's X runs from the top share, the left triangle's from the bottom.
      {"0", "0", "1", true, 0.5, 1 + s60, 0, 1},
      {"0", "1", "0", true, 1, 1, -s60, 0.5},
      {"1", "0", "0", true, 0, 1, 0, 0},
  };
  // With the shares a (right), b (bottom) and c (top) divided by their sum, the top point is (a +
  // b/2, 1 + s60 * b) and the left one (-s60 * c, a + c/2). For 1, 1, 2 the shares are 0.25, 0.25
  // and 0.5: top x = 0.25 + 0.125 = 0.375, left y = 0.25 + 0.25 = 0.5. Reverted, they are (b +
  // c/2, 1 + s60 * c) and (-s60 * b, c + b/2).
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.A) + "," + c.B + "," + c.C + (c.Revert ? " reverted" : ""));
    ReadFields(Left());
    ReadFields(Top());
    Left().SetRevertAxis(c.Revert);
    Top().SetRevertAxis(c.Revert);
    Sample(c.A, c.B, c.C);
    // Both calls fill the same result record, each its own columns. The square's point needs the
    // two of them, as its x comes from the top triangle and its y from the left one.
    EXPECT_EQ(Add(Top(), true), "");
    EXPECT_EQ(Add(Left(), false), "");
    EXPECT_NEAR(Column(3), c.TopX, 1e-6);
    EXPECT_NEAR(Column(4), c.TopY, 1e-6);
    EXPECT_NEAR(Column(5), c.LeftX, 1e-6);
    EXPECT_NEAR(Column(6), c.LeftY, 1e-6);
    // The square's point and the XY parts' fixed coordinates.
    EXPECT_NEAR(Column(0), c.TopX, 1e-6);
    EXPECT_NEAR(Column(7), c.TopX, 1e-6);
    EXPECT_NEAR(Column(1), c.LeftY, 1e-6);
    EXPECT_NEAR(Column(10), c.LeftY, 1e-6);
  }
}

TEST_F(ExtendedDurovChartTest, FirstFailingFormulaAndSharesOfZeroAnswerTheirTexts) {
  ReadFields(Left());
  Sample("1", "2", "3");
  // Right is evaluated first, then bottom, then top: the first failure is named.
  Left().GDChartParameterBottom()->SetFormula("$B$ +");
  Left().GDChartParameterTop()->SetFormula("$C$ *");
  EXPECT_EQ(Add(Left(), false), "The formula \r\n$B$ + \r\ncould not be processed!");
  Left().GDChartParameterRight()->SetFormula("   ");
  // The message puts a blank after the formula, so three blanks appear as four.
  EXPECT_EQ(Add(Left(), false), "The formula \r\n    \r\ncould not be processed!");
  // A sample without a value for the bottom formula fails as well.
  ReadFields(Left());
  Sample("1", "", "3");
  EXPECT_EQ(Add(Left(), false), "The formula \r\n$B$ \r\ncould not be processed!");
  // Column 5 is the left point's x. The value 42 lies outside the chart and would be overwritten
  // if the function stored anything before checking the sum.
  FResult->SetValueReal(5, 42);
  Sample("0", "0", "0");
  EXPECT_EQ(Add(Left(), false), "The shares a, b and c of the extended Durov chart add up to 0.");
  EXPECT_EQ(Column(5), 42);  // nothing written
  // Shares of different signs cancelling out are no better.
  ReadFields(Top());
  // 2 - 1 - 1 = 0: the sum is what the shares are divided by, so checking each value for 0 would
  // not be enough.
  Sample("2", "-1", "-1");
  EXPECT_EQ(Add(Top(), true), "The shares a, b and c of the extended Durov chart add up to 0.");
}

TEST_F(ExtendedDurovChartTest, OutlineAndFamiliesEndAtTheSquareWithoutTheExtension) {
  const TDisplayListPtr list = DrawDurovN();
  // In this chart the outline is drawn with the main grid pen, and the eight lines counted here
  // are all outline. The 32 help lines are eight families of four, at 0.2, 0.4, 0.6 and 0.8.
  EXPECT_EQ(RecordedLines(*list, kMainGrid).size(), 8u);
  const std::vector<TRecordedLine> grid = RecordedLines(*list, kHelpGrid);
  ASSERT_EQ(grid.size(), 32u);
  // Family G (lines 24..27) ends at x 1, family H (28..31) starts at y 0.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(grid[23 + i], Segment(0, i / 5.0, 1, i / 5.0));
    EXPECT_EQ(grid[27 + i], Segment(i / 5.0, 0, i / 5.0, 1));
  }
  // G's numbers stand at x 1.02, H's at the lines' bottom ends.
  const std::vector<TRecordedText> texts = RecordedTexts(*list);
  // Six of the eight families carry four numbers each, 24 in all. Family G's begin at index 16 and
  // family H's at 20.
  ASSERT_EQ(texts.size(), 24u);
  EXPECT_EQ(texts[16].X, X(1.02));
  EXPECT_EQ(texts[16].Y, Y(0.2));
  EXPECT_EQ(texts[16].Align, 8u);
  EXPECT_EQ(texts[20].X, X(0.2));
  EXPECT_EQ(texts[20].Y, Y(0));
  EXPECT_EQ(texts[20].Align, 6u);
}

TEST_F(ExtendedDurovChartTest, WithTheExtensionFamiliesReachThePartsAndTheirAxesAreDrawn) {
  Ext().SetUseExt(true);
  for (TGClass_GDChartAxis* axis : {Ext().GDChartDurovXYRight()->GDChartAxis(), Ext().GDChartDurovXYBottom()->GDChartAxis()}) {
    TGClass_ValueAxisParams& scale = *axis->GetAxisParams();
    // The range 0 to 10 with a step of 5 leaves a single main line inside each part, at the value
    // 5. The lines at the ends lie on the frame and are shut out by the strict comparisons below.
    scale.SetUserRange(true);
    scale.SetUserVon(0);
    scale.SetUserBis(10);
    scale.SetStep(5);
    scale.SetAnzahlTeil(0);
    scale.SetUseAnzahlHaupt(false);
    scale.SetDecimals(0);
  }
  const TDisplayListPtr list = DrawDurovN();
  const std::vector<TRecordedLine> main = RecordedLines(*list, kMainGrid);
  // The extension adds six outline lines to the eight, three for each part. This check also
  // protects the begin() + 14 further down, which skips the outline.
  ASSERT_GE(main.size(), 14u);
  EXPECT_EQ(main[8], Segment(1, 0, 2, 0));
  EXPECT_EQ(main[13], Segment(1, 0, 1, -1));
  const std::vector<TRecordedLine> grid = RecordedLines(*list, kHelpGrid);
  ASSERT_GE(grid.size(), 32u);
  // The lines of the square are lengthened and not drawn twice: family G now runs on to x 2 and
  // family H starts at y -1. G's numbers move along, from 1.02 to 2.02.
  EXPECT_EQ(grid[24], Segment(0, 0.2, 2, 0.2));
  EXPECT_EQ(grid[28], Segment(0.2, -1, 0.2, 1));
  const std::vector<TRecordedText> texts = RecordedTexts(*list);
  ASSERT_GT(texts.size(), 24u);
  EXPECT_EQ(texts[16].X, X(2.02));
  // The axes of the parts: grid lines of their main steps inside the right part (x 1..2) and the
  // bottom part (y -1..0).
  const auto inRight = [&](const TRecordedLine& L) { return L.X1 > X(1) && L.X1 < X(2) && L.X1 == L.X2; };
  const auto inBottom = [&](const TRecordedLine& L) { return L.Y1 > Y(0) && L.Y1 < Y(-1) && L.Y1 == L.Y2; };
  EXPECT_EQ(std::count_if(main.begin() + 14, main.end(), inRight), 1);
  EXPECT_EQ(std::count_if(main.begin() + 14, main.end(), inBottom), 1);
  // Their labels: the right part's beyond x 1, the bottom part's below y 0.
  std::vector<std::string> labels;
  for (std::size_t i = 24; i < texts.size(); ++i) labels.push_back(texts[i].Text);
  // The label at the edge shared with the square is missing in both parts: the right axis starts
  // there, so its 0 is left out, and the bottom axis ends there, so its 10 is.
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "10", "0", "5"}));
}

TEST_F(ExtendedDurovChartTest, RevertAxisReversesItsTrianglesNumbers) {
  const std::vector<std::string> rising{"20", "40", "60", "80"}, falling{"80", "60", "40", "20"};
  // Cuts the four numbers of one family out of the flat list. The index counts families with
  // numbers, so 4 is G and 5 is H.
  const auto family = [](const std::vector<std::string>& AAll, int AIndex) {
    return std::vector<std::string>(AAll.begin() + 4 * AIndex, AAll.begin() + 4 * AIndex + 4);
  };
  // Families with numbers in drawing order: A, B (left), D, E (top), G (left), H (top).
  std::vector<std::string> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 24u);
  EXPECT_EQ(family(numbers, 0), rising);
  EXPECT_EQ(family(numbers, 1), falling);
  EXPECT_EQ(family(numbers, 2), falling);
  EXPECT_EQ(family(numbers, 3), rising);
  EXPECT_EQ(family(numbers, 4), rising);
  EXPECT_EQ(family(numbers, 5), rising);
  // The square's y comes from the left triangle and its x from the top one. Reversing the left
  // triangle therefore also turns family G, and reversing the top one turns H.
  Left().SetRevertAxis(true);
  numbers = Numbers();
  EXPECT_EQ(family(numbers, 0), falling);
  EXPECT_EQ(family(numbers, 1), rising);
  EXPECT_EQ(family(numbers, 2), falling);  // the top triangle's stay
  EXPECT_EQ(family(numbers, 4), falling);
  EXPECT_EQ(family(numbers, 5), rising);
  Top().SetRevertAxis(true);
  numbers = Numbers();
  EXPECT_EQ(family(numbers, 2), rising);
  EXPECT_EQ(family(numbers, 3), falling);
  EXPECT_EQ(family(numbers, 5), falling);
  // Drawn whatever the Parameters option says.
  Template().Parameters()->SetDoDraw(false);
  EXPECT_EQ(Numbers().size(), 24u);
}

TEST_F(ExtendedDurovChartTest, ParameterTitlesAtTheirPlaces) {
  Left().GDChartParameterBottom()->SetTitle("LB");
  Left().GDChartParameterTop()->SetTitle("LT");
  Left().GDChartParameterRight()->SetTitle("LR");
  Top().GDChartParameterTop()->SetTitle("TT");
  Top().GDChartParameterBottom()->SetTitle("TB");
  Top().GDChartParameterRight()->SetTitle("TR");
  const std::vector<TRecordedText> all = RecordedTexts(*DrawDurovN());
  ASSERT_EQ(all.size(), 30u);
  // The 24 scale numbers come first. The titles follow in the order LB, LT, TT, TB, TR, LR, which
  // is not the order they are set in above.
  const std::vector<TRecordedText> titles(all.begin() + 24, all.end());
  const auto extent = [&](const std::string& AText) {
    std::int32_t w = 0, h = 0;
    // The expected places depend on the measured size, so it is taken with the titles' own font
    // and not written as numbers that would change with the font.
    Template().Parameters()->Font()->GetTextExtend(FWorld, AText, w, h);
    return std::pair{w, h};
  };
  // A turned text is recorded at its box, not its anchor: the same text drawn at the expected
  // anchor with the expected angle and alignment lands where the title does.
  const auto expect = [&](const TRecordedText& ATitle, const std::string& AText, std::uint16_t AAngle,
                          std::uint16_t AAlign, std::int32_t AX, std::int32_t AY) {
    auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
    text->PrepareSimpleText(FChart, FChart->Layer(), Template().Parameters()->Font());
    text->GetFont()->SetFontAngle(AAngle);
    TRecordingContext dc(2100, 2970);
    text->AlignedTextOut(&dc, nullptr, FWorld, TGL_DrawOptions{}, AAlign, false, AX, AY, AText, false);
    const std::vector<TRecordedText> reference = RecordedTexts(*dc.Finish());
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_EQ(ATitle.Text, AText);
    EXPECT_EQ(ATitle.X, reference[0].X) << AText;
    EXPECT_EQ(ATitle.Y, reference[0].Y) << AText;
    EXPECT_EQ(ATitle.Align, reference[0].Align) << AText;
  };
  // The sideways shift that belongs to a height H on a side rising at 60 degrees, rounded to whole
  // units: H = 20 gives 34.64 and so 35. The top triangle's titles are moved outward by it, TT to
  // the left and TB to the right.
  const auto slope = [](std::int32_t H) { return static_cast<std::int32_t>(std::lround(std::tan(M_PI / 3) * H)); };
  const auto [wLB, hLB] = extent("LB");
  // Page y grows downward, so subtracting a quarter of the width moves this title up, while LT
  // below is moved down by its own quarter.
  expect(titles[0], "LB", 3300, 6, X(-0.5), Y(0.12) - wLB / 4);
  const auto [wLT, hLT] = extent("LT");
  expect(titles[1], "LT", 300, 14, X(-0.49), Y(0.87) + wLT / 4);
  const auto [wTT, hTT] = extent("TT");
  expect(titles[2], "TT", 600, 6, X(0.27) - slope(hTT), Y(1.52) - wTT / 2);
  const auto [wTB, hTB] = extent("TB");
  expect(titles[3], "TB", 3000, 6, X(0.73) + slope(hTB), Y(1.52) - wTB / 2);
  // Without the extension the right and bottom titles stand at x 1.02 and y 0; the top
  // triangle's right title keeps the font's own angle.
  const auto [wTR, hTR] = extent("TR");
  // The title stands its own height and 3 units below the square's lower edge. LR keeps the same
  // distance from x 1.02, measured to the right because it is turned.
  expect(titles[4], "TR", 0, 6, X(0.5), Y(0) + hTR + 3);
  EXPECT_EQ(titles[4].X, X(0.5));
  const auto [wLR, hLR] = extent("LR");
  expect(titles[5], "LR", 900, 8, X(1.02) + hLR + 3, Y(0.5) + wLR / 2);
  // An empty title is left out; all of them without the Parameters option.
  Top().GDChartParameterRight()->SetTitle("");
  EXPECT_EQ(RecordedTexts(*DrawDurovN()).size(), 29u);
  Template().Parameters()->SetDoDraw(false);
  EXPECT_EQ(RecordedTexts(*DrawDurovN()).size(), 24u);
}

TEST_F(ExtendedDurovChartTest, TitlesOfTheXYPartsMoveWithTheExtension) {
  Ext().SetUseExt(true);
  Top().GDChartParameterRight()->SetTitle("TR");
  const std::vector<TRecordedText> all = RecordedTexts(*DrawDurovN());
  std::int32_t w = 0, h = 0;
  Template().Parameters()->Font()->GetTextExtend(FWorld, "TR", w, h);
  // Found by its text, since the extension's axes add labels after the scale numbers and a fixed
  // index would no longer point at the title.
  const auto title = std::find_if(all.begin(), all.end(), [](const TRecordedText& T) { return T.Text == "TR"; });
  ASSERT_NE(title, all.end());
  EXPECT_EQ(title->X, X(0.5));
  // The title moves from the square's lower edge to that of the bottom part, y -1, with the same
  // distance as before. Its x stays at the middle of the square.
  EXPECT_EQ(title->Y, Y(-1) + h + 3);
}

}  // namespace
}  // namespace varnik
