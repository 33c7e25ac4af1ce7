// The axes and grid of a data-sequence column on a recorded page: where the depth and value
// ticks, labels and grid lines of one area land, the logarithmic decades, the label formats, the
// axis lines and background, the base-offset split, the separate value axes, and the axes that
// are beyond the drawing limit. Every pen has a colour of its own, so a line tells its role.
#include "core/tests/support/BytesHash.h"
#include "drawings/dataseq/DataSequenceAxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/ExportedRecords.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The frame fills this page, and the recording contexts and the world transform are built with the
// same size, so the expected coordinates in the tests are plain page units.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The area: 600 wide, 10 m deep at 1:100 (0.01 m per paper unit).
constexpr TRect32 kArea{400, 200, 1000, 1200};

// The pens by role.
enum TPenColour : TColorRef {
  // Lines() finds a role by its colour alone, so each value may occur once here. A new pen that
  // reused a value would mix its lines into the results of the other role.
  kDepthMainTick = 0x000001, kDepthHelpTick = 0x000002, kDepthRightMain = 0x000003, kDepthRightHelp = 0x000004,
  kValueMainTick = 0x000010, kValueHelpTick = 0x000020, kValueBottomMain = 0x000030, kValueBottomHelp = 0x000040,
  kHorMainGrid = 0x000100, kHorHelpGrid = 0x000200, kVerMainGrid = 0x000300, kVerHelpGrid = 0x000400,
  kDepthLeftLine = 0x010000, kDepthRightLine = 0x020000, kValueTopLine = 0x030000, kValueBottomLine = 0x040000,
  kBoundaryLine = 0x050000
};

// Equality includes the direction: a tick has to be drawn from the axis outwards to match, since
// the same line with its ends swapped compares as different.
struct TLine {
  std::int32_t X1, Y1, X2, Y2;
  bool operator==(const TLine&) const = default;
};

// A text and its anchor: the recording keeps the aligned point the text was given.
struct TLabel {
  std::string Text;
  std::int32_t X, Y;
  std::uint32_t Align;
};

// The assertion returns from this helper only. A missing line marks the test as failed, but the
// caller goes on with its next pen.
void Pen(TGClass_Line* Line, TColorRef Colour) {
  ASSERT_NE(Line, nullptr);
  Line->SetStyle(1);
  Line->SetWidth(1);
  Line->SetColor(static_cast<std::int32_t>(Colour));
}

// The help tick gets half the main length, such as 10 for 20 and 8 for 16. The main tick is
// therefore the larger one on each side, and the label distances in the tests are counted from it.
void Side(TGClass_Axis* Axis, TColorRef Main, TColorRef Help, TColorRef AxisLine, std::uint8_t Length) {
  Pen(Axis->GetMainTick()->GetLine(), Main);
  Pen(Axis->GetHelpTick()->GetLine(), Help);
  Pen(Axis->GetAxisLine(), AxisLine);
  Axis->GetMainTick()->SetTickLength(Length);
  Axis->GetHelpTick()->SetTickLength(static_cast<std::uint8_t>(Length / 2));
}

// A frame aligning its objects at a reference elevation when a test sets one.
class TAligningFrame : public TTestElementFrame {
 public:
  // Left empty, the frame answers false with an elevation of 0, which stands for a frame without a
  // reference.
  std::optional<double> ReferenceElevation;
  bool DATA_GetMFrameElevation(double& AMaxElevation) override {
    AMaxElevation = ReferenceElevation.value_or(0);
    return ReferenceElevation.has_value();
  }
};

// Every object stands at the elevation a test sets.
class TObjectElevation : public TTestObjectAnswers {
 public:
  // The answer ignores which object is asked for, so the object bound in a test needs no data of
  // its own.
  explicit TObjectElevation(double AElevation) : FElevation(AElevation) {}
  double ObjectElevation(TG_Varnik&) const override { return FElevation; }

 private:
  double FElevation;
};

// The constructor builds a graphic, a frame and one column with known pens and steps. A test
// changes the parameters through the accessors, records a pass with Pass() and reads the list back
// through Lines(), Labels() or Texts(). The settings live in the one column, so in a table test
// they carry over from case to case.
class DataSequenceAxesTest : public TDrawingTest {
 protected:
  DataSequenceAxesTest() : TDrawingTest("dsqaxes") {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    // FFrame and FColumn are plain pointers into the tree below FGraphic; the fixture never
    // deletes them itself.
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TAligningFrame>(objects));
    // Scale() dereferences this value, so it has to exist before a test asks for it.
    FFrame->ScaleParams.emplace();
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FColumn = FFrame->AddChild<TGClass_DrawDataSequence>();
    FColumn->SetElementPosition(100, 100, 1200, 2500);
    // The test of the drawing limit looks for this name in the warnings.
    FColumn->SetElementName("Porosity");

    TGClass_DepthAxis& depth = *Params().TiefenAchse();
    // The four sides have four different tick lengths (20, 8, 16, 6), so an end point computed
    // from the wrong side's length shows up as a wrong number.
    Side(depth.Darstellung()->GetTopLeft(), kDepthMainTick, kDepthHelpTick, kDepthLeftLine, 20);
    Side(depth.Darstellung()->GetBottomRight(), kDepthRightMain, kDepthRightHelp, kDepthRightLine, 8);
    // With the 10 m of a pass this gives eleven main ticks 100 units apart and no help ticks, the
    // starting point the depth tests change from.
    DepthSteps().SetStep(1);
    DepthSteps().SetAnzahlTeil(0);
    // Depth labels have one decimal and value labels none, so in a mixed list "2.0" comes from the
    // depth axis and "2" from the value axis.
    DepthText().SetAnzKomma(1);
    TGClass_ValueAxis& value = *Params().ParameterAchse();
    Side(value.Darstellung()->GetTopLeft(), kValueMainTick, kValueHelpTick, kValueTopLine, 16);
    Side(value.Darstellung()->GetBottomRight(), kValueBottomMain, kValueBottomHelp, kValueBottomLine, 6);
    value.Beschriftung()->SetAnzKomma(0);
    TGClass_DataSeqGrid& grid = *Params().Layout()->Gitter();
    Pen(grid.GridHor()->MainLine(), kHorMainGrid);
    Pen(grid.GridHor()->HelpLine(), kHorHelpGrid);
    Pen(grid.GridVer()->MainLine(), kVerMainGrid);
    Pen(grid.GridVer()->HelpLine(), kVerHelpGrid);
    Pen(grid.Begrenzungslinie(), kBoundaryLine);
    // Over the default range 0 to 10 this puts a main tick every 60 units, eleven in the 600 units
    // of kArea.
    Axis().SetAnzahlTeil(0);
    Axis().SetStep(1);
  }

  TGClass_DataSeq& Params() const { return *FColumn->SOParams(); }
  TGClass_DepthAxisParams& DepthSteps() const { return *Params().TiefenAchse()->Skala(); }
  TGClass_DepthAxisText& DepthText() const { return *Params().TiefenAchse()->Beschriftung(); }
  TGClass_ValueAxisText& ValueText() const { return *Params().ParameterAchse()->Beschriftung(); }
  // Pass() hands this same object to the column, so a change made here or in UserRange() takes
  // effect with the next pass.
  TGClass_ValueAxisParams& Axis() const { return *Params().ParameterAchse()->Skala(); }
  TTestScaleParams& Scale() const { return *FFrame->ScaleParams; }

  // This changes the parameters only. The range that is drawn comes from the Min and Max given to
  // Pass(), so a test whose axis is not 0 to 10 has to state its range in both places, as the
  // logarithmic tests do.
  void UserRange(double From, double To, double Step) {
    Axis().SetUserRange(true);
    Axis().SetUserVon(From);
    Axis().SetUserBis(To);
    Axis().SetStep(Step);
  }

  // One axis pass over kArea (or Area) from 0 to 10 m (or Begin to Begin + 10).
  TDisplayListPtr Pass(std::uint8_t Mode, double Min = 0, double Max = 10, TRect32 Area = kArea, std::int32_t W = 0,
                       double Begin = 0) {
    // Each pass records into a context of its own, so a list holds the primitives of one call and
    // nothing from an earlier one.
    TRecordingContext dc(kPageWidth, kPageHeight);
    // No export block is given, so the output goes to the device alone. The depth span is fixed at
    // 10 m, which makes a metre 100 units in an area 1000 high.
    FColumn->DrawAxesAndGrid(FWorld, &dc, nullptr, TGL_DrawOptions{}, Area, Axis(), Min, Max, Begin, Begin + 10, W,
                             Mode);
    return dc.Finish();
  }

  // The first series' only object at AElevation, with one picture.
  void SeriesAtElevation(double AElevation) {
    // The elevation belongs to the object's data, and the picture makes the object a non-empty
    // one. The series receives the shared pointer, so the data does not end with this function.
    auto data = std::make_shared<TDataSequenceSeriesData>();
    data->AddObjectData("OBJ0", AElevation)
        .SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(0, 20, 1.0, true, "1", 0));
    Params().Serien()->Serie(0)->SetSeriesData(std::move(data));
  }

  // The result keeps the recorded order, so front() is the line drawn first and a mirrored axis
  // gives falling columns.
  static std::vector<TLine> Lines(const TDisplayList& List, TColorRef Colour) {
    std::vector<TLine> lines;
    for (const TPrimitive& p : List.Primitives()) {
      const auto* figure = std::get_if<TFigure>(&p.Body);
      // Figures of another kind and lines with more than two points are passed over, so fills
      // never count as ticks or grid lines.
      if (figure == nullptr || figure->Kind != TFigureKind::Line || figure->Points.size() != 2) continue;
      // The pen is part of the state in force at the primitive and not of the figure, so it has to
      // be looked up for each one.
      if (PenShape(List.StateOf(p)).Color != Colour) continue;
      lines.push_back({figure->Points[0].x, figure->Points[0].y, figure->Points[1].x, figure->Points[1].y});
    }
    return lines;
  }
  // The row is taken from the start point, which is enough for the horizontal ticks and grid lines
  // of the depth axis.
  static std::vector<std::int32_t> Rows(const std::vector<TLine>& Lines) {
    std::vector<std::int32_t> rows;
    for (const TLine& line : Lines) rows.push_back(line.Y1);
    return rows;
  }
  // The counterpart for vertical lines: both ends share the column, so the start point is enough.
  static std::vector<std::int32_t> Columns(const std::vector<TLine>& Lines) {
    std::vector<std::int32_t> columns;
    for (const TLine& line : Lines) columns.push_back(line.X1);
    return columns;
  }
  static std::vector<TLabel> Labels(const TDisplayList& List) {
    std::vector<TLabel> labels;
    for (const TPrimitive& p : List.Primitives()) {
      const auto* text = std::get_if<TTextDraw>(&p.Body);
      // A text primitive may have no run, and reading its text would then dereference null.
      if (text == nullptr || text->Run == nullptr) continue;
      labels.push_back({text->Run->Text, text->Origin.x, text->Origin.y, List.StateOf(p).TextAlign});
    }
    return labels;
  }
  static std::vector<std::string> Texts(const TDisplayList& List) {
    std::vector<std::string> texts;
    for (const TLabel& label : Labels(List)) texts.push_back(label.Text);
    return texts;
  }
  // This counts figures of any kind and pen, unlike Lines(). It equals the number of lines only
  // for passes that draw nothing but lines, as the axis passes of the export test do.
  static std::size_t LineCount(const TDisplayList& List) {
    return static_cast<std::size_t>(std::count_if(List.Primitives().begin(), List.Primitives().end(), [](const auto& p) {
      return std::holds_alternative<TFigure>(p.Body);
    }));
  }

  // For tests that need just the places of the main ticks on the top side, in drawing order.
  std::vector<std::int32_t> ValueTickColumns(std::uint8_t Mode = kDataSeqValueTicks, double Min = 0, double Max = 10) {
    return Columns(Lines(*Pass(Mode, Min, Max), kValueMainTick));
  }

  // Members are built in the order of their declaration and destroyed in reverse, so the English
  // message table is in place before the graphic is created and stays until the graphic is gone.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TAligningFrame* FFrame = nullptr;
  TGClass_DrawDataSequence* FColumn = nullptr;
  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
};

// ---- Depth axis ----

TEST_F(DataSequenceAxesTest, DepthTicksStandEveryStepOnBothSidesAndGridLinesLeaveTheEdges) {
  const TDisplayListPtr ticks = Pass(kDataSeqDepthTicks);
  std::vector<std::int32_t> everyMetre;
  // 10 m on 1000 units are 100 units a metre, and both ends count: 200, 300 and so on to 1200 make
  // eleven rows.
  for (std::int32_t y = 200; y <= 1200; y += 100) everyMetre.push_back(y);
  EXPECT_EQ(Rows(Lines(*ticks, kDepthMainTick)), everyMetre);
  // The left ticks point left from the axis at Left - w, the right ones right from Right.
  EXPECT_EQ(Lines(*ticks, kDepthMainTick).front(), (TLine{400, 200, 380, 200}));
  // Right edge 1000 plus the right side's own length of 8, not the 20 of the left side.
  EXPECT_EQ(Lines(*ticks, kDepthRightMain).front(), (TLine{1000, 200, 1008, 200}));
  EXPECT_EQ(Rows(Lines(*ticks, kDepthRightMain)), everyMetre);
  EXPECT_TRUE(Lines(*ticks, kHorMainGrid).empty());

  const TDisplayListPtr grid = Pass(kDataSeqGridLines);
  // The rows 200 and 1200 are the edges of the area, where a grid line would cover the axis lines,
  // so nine of the eleven rows remain.
  const std::vector<std::int32_t> inner(everyMetre.begin() + 1, everyMetre.end() - 1);
  EXPECT_EQ(Rows(Lines(*grid, kHorMainGrid)), inner);
  EXPECT_EQ(Lines(*grid, kHorMainGrid).front(), (TLine{400, 300, 1000, 300}));
  // The mode decides between the parts: a pass for grid lines must leave out the ticks and labels,
  // or an area drawn in two passes would show them twice.
  EXPECT_TRUE(Lines(*grid, kDepthMainTick).empty());
  EXPECT_TRUE(Texts(*grid).empty());
}

TEST_F(DataSequenceAxesTest, DepthLabelsStandRightAndBottomAlignedBesideTheTicksBelowTheHeightOfAnEight) {
  const TDisplayListPtr list = Pass(kDataSeqDepthTicks);
  const std::vector<TLabel> labels = Labels(*list);
  // The tick at the area top is nearer to it than the height of "8": no label "0.0".
  ASSERT_EQ(labels.size(), 10u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    // The expected text goes through the same locale-aware formatting as the labels, so the
    // comparison holds under any decimal separator.
    EXPECT_EQ(labels[i].Text, FloatToStrFixedLocal(static_cast<double>(i + 1), 1));
    // Left - w - the larger left tick (20) - 10.
    EXPECT_EQ(labels[i].X, 370);
    EXPECT_EQ(labels[i].Align, std::uint32_t{TA_RIGHT | TA_BOTTOM});
    // The labels start at 1 m: the first, "1.0", stands at 300 and the tenth, "10.0", at 1200 on
    // the lower edge.
    EXPECT_EQ(labels[i].Y, 200 + 100 * static_cast<std::int32_t>(i + 1));
  }
  // Beside a mini table the axis stands left of it.
  const TDisplayListPtr table = Pass(kDataSeqDepthTicks, 0, 10, kArea, 150);
  // With a table 150 wide the axis moves to 400 - 150 = 250, its tick ends at 250 - 20 = 230, and
  // the label follows at 230 - 10 = 220.
  EXPECT_EQ(Lines(*table, kDepthMainTick).front(), (TLine{250, 200, 230, 200}));
  EXPECT_EQ(Labels(*table).front().X, 220);
}

TEST_F(DataSequenceAxesTest, DepthStepsByTable) {
  struct TCase {
    const char* Name;
    double Step;
    // The number of help ticks between two main ticks: 1 puts one in the middle, at 450 between
    // 200 and 700.
    std::uint8_t AnzahlTeil;
    bool UseAnzahlHaupt;
    double AngleFactor;
    // The factor takes effect only together with this switch; the last case has the factor 0.5
    // with the switch off and keeps its plain step.
    bool UseObjectAngle;
    std::vector<std::int32_t> MainRows;
    std::vector<std::int32_t> HelpRows;
  };
  // A step of 2.5 m is 250 units. With the factor 0.5 it becomes 2.5 / 0.5 = 5 m, or 500 units:
  // 200, 700, 1200. A step of zero or less has to end in no ticks at all, since stepping by it
  // would never reach the end of the area.
  const TCase cases[] = {
      {"every 2.5 m", 2.5, 0, false, 1, false, {200, 450, 700, 950, 1200}, {}},
      {"help ticks halve the step", 5, 1, false, 1, false, {200, 700, 1200}, {450, 950}},
      {"step 0", 0, 0, false, 1, false, {}, {}},
      {"step 0 with main divisions", 0, 0, true, 1, false, {}, {}},
      {"a negative step", -1, 0, false, 1, false, {}, {}},
      // f = 0.5: a step covers 1 / (0.01 x 0.5) paper units, the help ticks between follow it.
      {"the frame's angle factor", 2.5, 1, false, 0.5, true, {200, 700, 1200}, {450, 950}},
      {"an angle factor of 0 counts as 1", 5, 0, false, 0, true, {200, 700, 1200}, {}},
      {"the angle factor without UseObjectAngle", 5, 0, false, 0.5, false, {200, 700, 1200}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case sets all five values, because the column is the same throughout the table and a
    // value left out would come from the case before.
    DepthSteps().SetStep(c.Step);
    DepthSteps().SetAnzahlTeil(c.AnzahlTeil);
    DepthSteps().SetUseAnzahlHaupt(c.UseAnzahlHaupt);
    Scale().AngleFactorValue = c.AngleFactor;
    DepthText().SetUseObjectAngle(c.UseObjectAngle);
    // The modes are bits, so ticks and grid can be recorded in one pass; the colours keep them
    // apart afterwards.
    const TDisplayListPtr list = Pass(kDataSeqDepthTicks | kDataSeqAxisGrid);
    EXPECT_EQ(Rows(Lines(*list, kDepthMainTick)), c.MainRows);
    EXPECT_EQ(Rows(Lines(*list, kDepthHelpTick)), c.HelpRows);
    // The help rows in the table all lie inside the area, so help grid lines and help ticks must
    // agree. The main grid cannot be compared this way, as it leaves out the rows 200 and 1200.
    EXPECT_EQ(Rows(Lines(*list, kHorHelpGrid)), c.HelpRows);
    if (c.MainRows.empty()) {
      EXPECT_TRUE(Texts(*list).empty());
      EXPECT_TRUE(Lines(*list, kHorMainGrid).empty());
    }
  }
}

TEST_F(DataSequenceAxesTest, DepthLabelsAsElevationsCountDownFromTheObjectElevation) {
  // With this set the labels show elevations instead of depths, so they fall as the rows go down.
  DepthText().SetAbsTiefe(true);
  // Ticks at 0, 2, 4, 6, 8 and 10 m give five labels, because the one at the top edge is dropped
  // here too.
  DepthSteps().SetStep(2);
  // Without a bound object the elevation is 0: H and L are 0 and the labels read minus the depth.
  const std::vector<std::string> texts = Texts(*Pass(kDataSeqDepthTicks));
  const std::vector<std::string> expected = {FloatToStrFixedLocal(-2, 1), FloatToStrFixedLocal(-4, 1),
                                             FloatToStrFixedLocal(-6, 1), FloatToStrFixedLocal(-8, 1),
                                             FloatToStrFixedLocal(-10, 1)};
  EXPECT_EQ(texts, expected);
}

TEST_F(DataSequenceAxesTest, DepthLabelsAsElevationsOfTheBoundObject) {
  // The frame is given a raw pointer, so the object has to stay alive while the pass is drawn.
  const std::unique_ptr<TG_Varnik> object = TG_Varnik::CreateRoot<TGClass_VarnikObject>();
  FFrame->Objects = {object.get()};
  // The fake answers for the object's elevation while it exists, so the pass lies between its
  // creation and the reset.
  auto saved = std::make_unique<TFrameDataFake>(std::make_unique<TObjectElevation>(123.4));
  DepthText().SetAbsTiefe(true);
  DepthSteps().SetStep(5);
  const TDisplayListPtr list = Pass(kDataSeqDepthTicks);
  saved.reset();
  // H = 123.4, L = 120: the label L - v stands at the depth H - (L - v).
  EXPECT_EQ(Rows(Lines(*list, kDepthMainTick)), (std::vector<std::int32_t>{540, 1040}));
  const std::vector<TLabel> labels = Labels(*list);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Text, "120.0");
  EXPECT_EQ(labels[0].Y, 540);
  EXPECT_EQ(labels[1].Text, "115.0");
  EXPECT_EQ(labels[1].Y, 1040);
}

TEST_F(DataSequenceAxesTest, PagesAfterTheFirstCountTheirDepthsLessTheElevationDifference) {
  // The reference elevation 100 and the first series at 98: a difference of 2 m.
  FFrame->ReferenceElevation = 100;
  // Without data in the first series there would be no second elevation to compare with the
  // reference of the frame.
  SeriesAtElevation(98);
  struct TCase {
    std::int32_t Page;
    std::string FirstLabel;
    std::int32_t FirstLabelRow;
  };
  // The first label below the top is 11 m deep. On page 2 it reads 11 - 2 = 9, still at row 300:
  // the difference changes the text and not the place.
  for (const TCase& c : {TCase{1, "11.0", 300}, TCase{2, "9.0", 300}}) {
    SCOPED_TRACE(c.Page);
    // The page number is read from the graphic during the pass, so it has to be set beforehand.
    FGraphic->GraphicPage()->PageInformation.CurrentPage = c.Page;
    // The last argument starts the area at 10 m, so it shows 10 to 20 m.
    const TDisplayListPtr list = Pass(kDataSeqDepthTicks, 0, 10, kArea, 0, 10);
    const std::vector<TLabel> labels = Labels(*list);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().Text, c.FirstLabel);
    EXPECT_EQ(labels.front().Y, c.FirstLabelRow);
    EXPECT_EQ(labels.size(), 10u);
  }
}

TEST_F(DataSequenceAxesTest, DepthLabelsUseTheDecimalSeparatorOfTheFormatSettings) {
  TLocaleGuard comma(CommaLocale());
  DepthText().SetAnzKomma(2);
  DepthSteps().SetStep(5);
  // The texts are written out here instead of being formatted by the helper, so a wrong separator
  // in the helper itself would be noticed.
  EXPECT_EQ(Texts(*Pass(kDataSeqDepthTicks)), (std::vector<std::string>{"5,00", "10,00"}));
}

// ---- Value axis ----

TEST_F(DataSequenceAxesTest, LinearValueTicksByTable) {
  struct TCase {
    const char* Name;
    double Min, Max, Step;
    std::uint8_t AnzahlTeil;
    bool Mirrored;
    std::vector<std::int32_t> Main;
    std::vector<std::int32_t> Help;
    std::vector<std::string> Labels;
  };
  // From 0.5 to 9.5 a unit of value is 600 / 9 = 66.67 wide, so 2 stands at 400 + 1.5 x 66.67 =
  // 500. The help ticks are at 1, 3, 5, 7 and 9; the last belongs to the main tick 10, which
  // itself lies outside. Mirrored, 2 stands at 1000 - 100 = 900, and the labels keep the order of
  // the values.
  const TCase cases[] = {
      // i from 1 to 4, and i = 5 only for its help tick inside the area.
      {"0.5 to 9.5 by 2", 0.5, 9.5, 2, 1, false, {500, 633, 767, 900}, {434, 567, 700, 834, 967}, {"2", "4", "6", "8"}},
      {"0 to 10 by 5", 0, 10, 5, 0, false, {400, 700, 1000}, {}, {"0", "5", "10"}},
      {"mirrored: Right - x", 0, 10, 5, 0, true, {1000, 700, 400}, {}, {"0", "5", "10"}},
      {"mirrored 0.5 to 9.5", 0.5, 9.5, 2, 0, true, {900, 767, 633, 500}, {}, {"2", "4", "6", "8"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Axis().SetStep(c.Step);
    Axis().SetAnzahlTeil(c.AnzahlTeil);
    Axis().SetSpiegel(c.Mirrored);
    const TDisplayListPtr list = Pass(kDataSeqValueTicks, c.Min, c.Max);
    EXPECT_EQ(Columns(Lines(*list, kValueMainTick)), c.Main);
    EXPECT_EQ(Columns(Lines(*list, kValueHelpTick)), c.Help);
    // The bottom side has to repeat the columns of the top side, mirrored or not.
    EXPECT_EQ(Columns(Lines(*list, kValueBottomMain)), c.Main);
    EXPECT_EQ(Texts(*list), c.Labels);
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // drawn.
    ASSERT_FALSE(Lines(*list, kValueMainTick).empty());
    // The second point is the outer end: top ticks reach up to 184 and bottom ticks down to 1206.
    EXPECT_EQ(Lines(*list, kValueMainTick).front().Y2, 200 - 16);
    EXPECT_EQ(Lines(*list, kValueBottomMain).front().Y2, 1200 + 6);
    // Labels centred over their tick, their bottom the larger top tick and 10 above the area.
    const std::vector<TLabel> labels = Labels(*list);
    // Both sizes limit the loop, so a wrong number of labels, already reported above, does not
    // lead to reading past the end.
    for (std::size_t i = 0; i < labels.size() && i < c.Main.size(); ++i) {
      EXPECT_EQ(labels[i].X, c.Main[i]);
      EXPECT_EQ(labels[i].Y, 200 - 16 - 10);
      EXPECT_EQ(labels[i].Align, std::uint32_t{TA_CENTER | TA_BOTTOM});
    }
  }
}

TEST_F(DataSequenceAxesTest, ValueGridLinesLeaveTheEdgesOfTheArea) {
  Axis().SetStep(2.5);
  Axis().SetAnzahlTeil(1);
  const TDisplayListPtr list = Pass(kDataSeqGridLines);
  // 2.5 of 10 is a quarter of 600, or 150 units. The lines at 400 and 1000 would lie on the edges
  // and are missing; the help lines stand halfway between main positions, from 475 on.
  EXPECT_EQ(Columns(Lines(*list, kVerMainGrid)), (std::vector<std::int32_t>{550, 700, 850}));
  EXPECT_EQ(Lines(*list, kVerMainGrid).front(), (TLine{550, 200, 550, 1200}));
  EXPECT_EQ(Columns(Lines(*list, kVerHelpGrid)), (std::vector<std::int32_t>{475, 625, 775, 925}));
  EXPECT_TRUE(Lines(*list, kValueMainTick).empty());
  EXPECT_TRUE(Texts(*list).empty());
}

TEST_F(DataSequenceAxesTest, MainDivisionsStepFromTheStartRoundedToTheAxisDigit) {
  Axis().SetUseAnzahlHaupt(true);
  Axis().SetAnzahlHaupt(5);
  // The step of 1 must not matter here: with main divisions switched on, the distance comes from
  // the range and their number.
  UserRange(0, 10, 1);
  // CalcAnzahlHauptStep: 2 over 0 ... 10; i from 0 to 5 + 1.
  EXPECT_EQ(ValueTickColumns(), (std::vector<std::int32_t>{400, 520, 640, 760, 880, 1000}));
  EXPECT_EQ(Texts(*Pass(kDataSeqValueTicks)), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
}

TEST_F(DataSequenceAxesTest, LogarithmicDecadesByTable) {
  struct TCase {
    const char* Name;
    double From, To;
    std::vector<std::int32_t> Main;
    std::vector<std::string> Labels;
  };
  // hs = (log10 1000 - log10 start) / 600.
  const TCase cases[] = {
      {"from 1", 1, 1000, {400, 600, 800, 1000}, {"1", "10", "100", "1000"}},
      // The decade 10 holds the start 2: drawn like the others at log10(10) - log10(2).
      {"from 2", 2, 1000, {400, 555, 778, 1000}, {"2", "10", "100", "1000"}},
      {"from 20: the decade 10 below the start falls away", 20, 1000, {400, 647, 1000}, {"20", "100", "1000"}},
  };
  Axis().SetLogScale(true);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The step has no effect on a logarithmic axis, where the main ticks follow the decades and
    // the start value.
    UserRange(c.From, c.To, 1);
    // The limits of the pass repeat the user range, so the start value falls on the left edge.
    const TDisplayListPtr list = Pass(kDataSeqValueTicks | kDataSeqAxisGrid, c.From, c.To);
    EXPECT_EQ(Columns(Lines(*list, kValueMainTick)), c.Main);
    EXPECT_EQ(Texts(*list), c.Labels);
    const std::vector<TLabel> labels = Labels(*list);
    ASSERT_FALSE(labels.empty());
    // The start's label stands at the left edge.
    EXPECT_EQ(labels.front().X, 400);
    // Grid lines for the inner decades only.
    EXPECT_EQ(Columns(Lines(*list, kVerMainGrid)), std::vector<std::int32_t>(c.Main.begin() + 1, c.Main.end() - 1));
  }
}

TEST_F(DataSequenceAxesTest, LogarithmicHelpTicksCountFromTheDecadeBefore) {
  Axis().SetLogScale(true);
  Axis().SetAnzahlTeil(1);  // one help tick at log10(5) past the decade before
  struct TCase {
    const char* Name;
    double From;
    std::vector<std::int32_t> Help;
  };
  // Counted from the left edge at 400, the second case gives -67 + 155 = 88, 155 + 155 = 310 and
  // 378 + 155 = 533. Beginning at the start value 2 instead of the decade before would shift the
  // first tick.
  const TCase cases[] = {
      // 5, 50, 500: log10(5) / hs = 140 past 0, 200, 400.
      {"from 1", 1, {540, 740, 940}},
      // hs = (3 - log10 2) / 600: the decade 10's help tick counts from 1 at -67 (log10(5) / hs =
      // 155), the decade 100's from 10 at 155, the decade 1000's from 100 at 378.
      {"from 2", 2, {488, 710, 933}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    UserRange(c.From, 1000, 1);
    EXPECT_EQ(Columns(Lines(*Pass(kDataSeqValueTicks, c.From, 1000), kValueHelpTick)), c.Help);
  }
}

TEST_F(DataSequenceAxesTest, ValueLabelFormatsByTable) {
  struct TCase {
    const char* Name;
    double Max, Step;
    std::uint8_t AnzKomma;
    bool CutDec, UseExponent;
    std::vector<std::string> Labels;
  };
  // Cutting removes trailing zeros and then a bare separator: "0.500" becomes "0.5" and "1.000"
  // becomes "1". In exponent form the number of decimals does not limit the digits, as "1.5E+03"
  // with 0 decimals shows. In the last case the steps are 0, 0.00015 and 0.0003; the next,
  // 0.00045, is beyond the maximum.
  const TCase cases[] = {
      {"three decimals", 3, 0.5, 3, false, false, {"0.000", "0.500", "1.000", "1.500", "2.000", "2.500", "3.000"}},
      {"cut decimals", 3, 0.5, 3, true, false, {"0", "0.5", "1", "1.5", "2", "2.5", "3"}},
      {"exponent", 3000, 1500, 0, false, true, {"0E+00", "1.5E+03", "3E+03"}},
      {"exponent cut", 3000, 1500, 0, true, true, {"0E+00", "1.5E+03", "3E+03"}},
      {"small exponent", 0.0004, 0.00015, 0, false, true, {"0E+00", "1.5E-04", "3E-04"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Axis().SetStep(c.Step);
    ValueText().SetAnzKomma(c.AnzKomma);
    ValueText().SetCutDec(c.CutDec);
    ValueText().SetUseExponent(c.UseExponent);
    EXPECT_EQ(Texts(*Pass(kDataSeqValueTicks, 0, c.Max)), c.Labels);
  }
}

TEST_F(DataSequenceAxesTest, ValueLabelsInTheFormatSettingsSeparator) {
  TLocaleGuard comma(CommaLocale());
  Axis().SetStep(1500);
  ValueText().SetUseExponent(true);
  EXPECT_EQ(Texts(*Pass(kDataSeqValueTicks, 0, 3000)), (std::vector<std::string>{"0E+00", "1,5E+03", "3E+03"}));
  // The exponent has to be switched off again, since the second half uses the same column.
  ValueText().SetUseExponent(false);
  ValueText().SetAnzKomma(2);
  ValueText().SetCutDec(true);
  Axis().SetStep(2.5);
  // Two decimals give "2,50" and "0,00" before cutting, so the cutting has to recognise the comma
  // as well as the point.
  EXPECT_EQ(Texts(*Pass(kDataSeqValueTicks, 0, 5)), (std::vector<std::string>{"0", "2,5", "5"}));
}

TEST_F(DataSequenceAxesTest, AxisOnEverySeriesTakesTheFormatOfTheAxisParameters) {
  Params().DrawSeries()->SeriesOptions()->SetParameterAxisEachSerie(true);
  ASSERT_TRUE(ValueText().SeparateAxisOnSeries());
  // The two sources get different numbers of decimals, 3 and 1, so the labels show which of them
  // was used.
  ValueText().SetAnzKomma(3);
  Axis().SetDecimals(1);
  Axis().SetStep(5);
  EXPECT_EQ(Texts(*Pass(kDataSeqValueTicks)), (std::vector<std::string>{"0.0", "5.0", "10.0"}));
  // Cutting, too, is taken from the axis parameters: the label settings are not touched in this
  // test.
  Axis().SetCutDec(true);
  EXPECT_EQ(Texts(*Pass(kDataSeqValueTicks)), (std::vector<std::string>{"0", "5", "10"}));
}

TEST_F(DataSequenceAxesTest, LabelsOffDrawTicksOnly) {
  ValueText().SetDrawText(false);
  DepthText().SetDrawText(false);
  const TDisplayListPtr list = Pass(kDataSeqAllTicks);
  EXPECT_TRUE(Texts(*list).empty());
  EXPECT_FALSE(Lines(*list, kValueMainTick).empty());
  EXPECT_FALSE(Lines(*list, kDepthMainTick).empty());
}

// ---- Failures and the drawing limit ----

TEST_F(DataSequenceAxesTest, AFailingValueAxisEndsItsPassOnlyAndAFailingDepthAxisIsPassedOn) {
  {
    // The first primitive of the value pass fails.
    TPrimitiveFailure failure(0);
    EXPECT_NO_THROW(Pass(kDataSeqValueTicks));
  }
  {
    // The depth axis hides nothing: its exception has to reach the caller of the pass.
    TPrimitiveFailure failure(0);
    EXPECT_THROW(Pass(kDataSeqDepthTicks), EVarnikError);
  }
  // Ticks of both: the depth axis is drawn whole before the value axis fails.
  const std::size_t depthPrimitives = Pass(kDataSeqDepthTicks)->Primitives().size();
  // The context lives outside the block with the failure, so the recording can be finished once
  // the failure is no longer active.
  TRecordingContext dc(kPageWidth, kPageHeight);
  {
    // The number counts the primitives let through before the failure, so this one strikes the
    // first primitive of the value axis.
    TPrimitiveFailure failure(static_cast<std::uint32_t>(depthPrimitives));
    EXPECT_NO_THROW(FColumn->DrawAxesAndGrid(FWorld, &dc, nullptr, TGL_DrawOptions{}, kArea, Axis(), 0, 10, 0, 10, 0,
                                             kDataSeqAllTicks));
  }
  // The depth axis is kept in full and the failed value axis has added nothing.
  EXPECT_EQ(dc.Finish()->Primitives().size(), depthPrimitives);
}

TEST_F(DataSequenceAxesTest, AxesBeyondTheDrawingLimitDrawNothingWarnOnceAndEndAtOnce) {
  struct TCase {
    const char* Name;
    double From, To, Step;
    bool Log;
    double DepthStep;
    // Counted over the grid pass and the tick pass together: an axis warns once and not once a
    // pass, and with both axes over the limit there is one warning for each.
    std::size_t Warnings;
    bool ValueTicks, DepthTicks;
    bool Labels = true;
  };
  // An ordered comparison with NaN is false, so a plain test for "more than the limit" would let
  // such an axis through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TCase cases[] = {
      {"0 to 1e9 by 1e-3", 0, 1e9, 1e-3, false, 1, 1, false, true},
      {"a NaN UserVon", nan, 10, 1, false, 1, 1, false, true},
      {"a NaN UserVon, logarithmic", nan, 10, 1, true, 1, 1, false, true},
      {"a depth step of 1e-9 m", 0, 10, 1, false, 1e-9, 1, true, false},
      {"both", 0, 1e9, 1e-3, false, 1e-9, 2, false, false},
      // 100,000 main positions are within the limit (labels off, to keep the test short).
      {"100,000 value steps draw", 0, 1e3, 1e-2, false, 1, 0, true, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The passes below still draw 0 to 10. The limit counts the steps of the user range: 1e9 /
    // 1e-3 = 1e12 in the first case, though 0 to 10 alone would have just 10,000.
    UserRange(c.From, c.To, c.Step);
    Axis().SetLogScale(c.Log);
    DepthSteps().SetStep(c.DepthStep);
    ValueText().SetDrawText(c.Labels);
    std::vector<std::string> log;
    // The sink keeps a reference to this case's log, so it has to be taken out before the log goes
    // out of scope.
    SetLogSink([&log](const std::string& message) { log.push_back(message); });
    const auto started = std::chrono::steady_clock::now();
    // The drawing order of an area: grid lines, then ticks and labels.
    const TDisplayListPtr grid = Pass(kDataSeqGridLines);
    const TDisplayListPtr ticks = Pass(kDataSeqAllTicks);
    const auto took = std::chrono::steady_clock::now() - started;
    SetLogSink(nullptr);
    // Counting through 1e12 positions would take far longer, so the limit has to be found by
    // calculation before any stepping.
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(!Lines(*ticks, kValueMainTick).empty(), c.ValueTicks);
    EXPECT_EQ(!Lines(*grid, kVerMainGrid).empty(), c.ValueTicks);
    EXPECT_EQ(!Lines(*ticks, kDepthMainTick).empty(), c.DepthTicks);
    EXPECT_EQ(!Lines(*grid, kHorMainGrid).empty(), c.DepthTicks);
    // Labels come only with their ticks: the depth labels, and the value labels when drawn.
    const std::size_t labels = Texts(*ticks).size();
    // The depth axis with its step of 1 m gives exactly ten labels, so more than ten means that
    // value labels are there. With the value axis alone there are eleven, 0 to 10.
    EXPECT_EQ(labels > 10, c.ValueTicks && c.Labels);
    ASSERT_EQ(log.size(), c.Warnings);
    // The warning has to name the column, so that a user can find the axis among several.
    for (const std::string& line : log) EXPECT_NE(line.find("Porosity"), std::string::npos) << line;
  }
}

// ---- The area around the pass ----

TEST_F(DataSequenceAxesTest, AxisLinesAndTheBoundaryBesideAMiniTable) {
  TRecordingContext dc(kPageWidth, kPageHeight);
  // The output bundles the world transform, the device, the export block and the draw options; the
  // block is null here.
  const TDataSeqAxisOutput out{FWorld, &dc, nullptr, TGL_DrawOptions{}};
  DrawDataSeqRightBottomAxisLines(*FColumn, out, kArea, 150);
  DrawDataSeqTopLeftAxisLines(*FColumn, out, kArea, 150);
  const TDisplayListPtr list = dc.Finish();
  EXPECT_EQ(Lines(*list, kDepthRightLine), (std::vector<TLine>{{1000, 200, 1000, 1200}}));
  // The horizontal lines start at 400 - 150 = 250 and so run over the mini table as well, while
  // the right line stays at the edge of the area.
  EXPECT_EQ(Lines(*list, kValueBottomLine), (std::vector<TLine>{{250, 1200, 1000, 1200}}));
  EXPECT_EQ(Lines(*list, kValueTopLine), (std::vector<TLine>{{250, 200, 1000, 200}}));
  EXPECT_EQ(Lines(*list, kDepthLeftLine), (std::vector<TLine>{{250, 200, 250, 1200}}));
  // The boundary stands at the area's own left edge and parts the table from the curves.
  EXPECT_EQ(Lines(*list, kBoundaryLine), (std::vector<TLine>{{400, 200, 400, 1200}}));

  // Without a mini table there is no boundary line.
  DrawDataSeqTopLeftAxisLines(*FColumn, out, kArea, 0);
  // Finishing the context a second time gives the lines drawn since the first time, so the left
  // line at 250 must not turn up again.
  const TDisplayListPtr plain = dc.Finish();
  EXPECT_TRUE(Lines(*plain, kBoundaryLine).empty());
  EXPECT_EQ(Lines(*plain, kDepthLeftLine), (std::vector<TLine>{{400, 200, 400, 1200}}));
}

TEST_F(DataSequenceAxesTest, TheBackgroundFillsTheArea) {
  Params().Layout()->BackFill()->SetSolidSingleColor(0x00ABCDEF);
  TRecordingContext dc(kPageWidth, kPageHeight);
  DrawDataSeqBackground(*FColumn, {FWorld, &dc, nullptr, TGL_DrawOptions{}}, kArea);
  const TDisplayListPtr list = dc.Finish();
  // Without this flag the test would pass with no rectangle recorded, as the checks are inside the
  // loop.
  bool filled = false;
  for (const TPrimitive& p : list->Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    if (figure == nullptr || figure->Kind != TFigureKind::Rectangle || figure->Points.size() != 2) continue;
    EXPECT_EQ(figure->Points[0].x, 400);
    EXPECT_EQ(figure->Points[0].y, 200);
    // One unit of tolerance, because the far corner of a rectangle may be counted inside or
    // outside of it.
    EXPECT_NEAR(figure->Points[1].x, 1000, 1);
    EXPECT_NEAR(figure->Points[1].y, 1200, 1);
    filled = true;
  }
  EXPECT_TRUE(filled);
}

TEST_F(DataSequenceAxesTest, ABaseOffsetSplitsTheTicksAndKeepsTheValueAxisAtTheTopBeforeIt) {
  Axis().SetStep(5);
  struct TCase {
    std::int32_t BaseOffset;
    std::int32_t ValueTop;
  };
  for (const TCase c : {TCase{0, 200}, TCase{50, 150}}) {
    SCOPED_TRACE(c.BaseOffset);
    TRecordingContext dc(kPageWidth, kPageHeight);
    const TDataSeqAxisOutput out{FWorld, &dc, nullptr, TGL_DrawOptions{}};
    // After the area and its axis come the value range, the depth range and the width of the mini
    // table; the base offset is separate.
    DrawDataSeqTicksAndLabels(*FColumn, out, {kArea, &Axis(), 0, 10, 0, 10, 0}, c.BaseOffset);
    const TDisplayListPtr list = dc.Finish();
    ASSERT_FALSE(Lines(*list, kValueMainTick).empty());
    // An offset of 50 lifts the value axis to 200 - 50 = 150, and its tick ends at 150 - 16 = 134.
    EXPECT_EQ(Lines(*list, kValueMainTick).front(), (TLine{400, c.ValueTop, 400, c.ValueTop - 16}));
    // The depth axis keeps the area's top; the value axis's top line only comes with the split.
    EXPECT_EQ(Rows(Lines(*list, kDepthMainTick)).front(), 200);
    EXPECT_EQ(Lines(*list, kValueTopLine).size(), c.BaseOffset != 0 ? 1u : 0u);
    if (c.BaseOffset != 0) {
      EXPECT_EQ(Lines(*list, kValueTopLine).front(), (TLine{400, 150, 1000, 150}));
    }
    // The bottom side stays at the bottom.
    EXPECT_EQ(Lines(*list, kValueBottomMain).front().Y1, 1200);
  }
}

TEST_F(DataSequenceAxesTest, SeparateValueAxesStandAboveTheAreaFromTheSecondSeriesOn) {
  TGClass_DataSeqSeries& series = *Params().Serien();
  while (series.Count() < 3) series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
  // Negative offsets lie above the area. They differ, so each axis can be recognised by its row.
  const std::int16_t offsets[] = {-40, -80, -120};
  for (std::int32_t i = 0; i < 3; ++i) {
    TGClass_ValueAxisParams& own = *series.Serie(i)->ParamAxisSerie();
    // The first series has its axis switched on as well, so its absence below comes from its
    // position and not from its settings.
    own.SetDrawAxis(true);
    own.SetYDrawOffset(offsets[i]);
    own.SetStep(5);
  }
  std::vector<std::pair<std::int32_t, std::int16_t>> captions;
  // The callback gets a series and an offset; the address of the series is turned back into its
  // index to make the calls comparable.
  const auto caption = [&](TGClass_DataSeqSerie& Serie, std::int32_t Offset) {
    for (std::int32_t i = 0; i < series.Count(); ++i)
      if (series.Serie(i) == &Serie) captions.emplace_back(i, static_cast<std::int16_t>(Offset));
  };
  TRecordingContext dc(kPageWidth, kPageHeight);
  const TDataSeqAxisOutput out{FWorld, &dc, nullptr, TGL_DrawOptions{}};
  const TDataSeqAxisArea area{kArea, &Axis(), 0, 10, 0, 10, 0};

  // Without the series option nothing.
  DrawDataSeqSeparateValueAxes(*FColumn, out, area, 0, caption);
  EXPECT_TRUE(dc.Finish()->Primitives().empty());

  Params().DrawSeries()->SeriesOptions()->SetParameterAxisEachSerie(true);
  DrawDataSeqSeparateValueAxes(*FColumn, out, area, 10, caption);
  const TDisplayListPtr list = dc.Finish();
  // Series 2 and 3, each at its offset less the base offset: their top lines and ticks.
  EXPECT_EQ(Lines(*list, kValueTopLine), (std::vector<TLine>{{400, 110, 1000, 110}, {400, 70, 1000, 70}}));
  const std::vector<std::int32_t> tickTops = Rows(Lines(*list, kValueMainTick));
  EXPECT_NE(std::count(tickTops.begin(), tickTops.end(), 110), 0);
  EXPECT_NE(std::count(tickTops.begin(), tickTops.end(), 70), 0);
  // The two counts add up to the number of ticks, so no tick stands at another height.
  EXPECT_EQ(std::count(tickTops.begin(), tickTops.end(), 110) + std::count(tickTops.begin(), tickTops.end(), 70),
            static_cast<std::ptrdiff_t>(tickTops.size()));
  // The captions receive the plain offsets, without the base offset taken off.
  EXPECT_EQ(captions, (std::vector<std::pair<std::int32_t, std::int16_t>>{{1, -80}, {2, -120}}));
  EXPECT_TRUE(Lines(*list, kDepthMainTick).empty());
}

// ---- A whole axis drawing ----

// Both axes of two areas with main and help ticks, labels and grid lines, split by a base offset,
// as the recording holds them, byte for byte: the passes keep their pens and label texts between
// steps and areas, and what they record must not depend on that.
TEST_F(DataSequenceAxesTest, TheAxesOfTwoAreasRecordTheSameBytesEveryTime) {
  DepthSteps().SetAnzahlTeil(2);
  Axis().SetAnzahlTeil(4);
  Axis().SetStep(2.5);
  // Each call records the whole drawing into a new context, while the column and its parameters
  // stay the same, so a state left behind by the first call would show in the second.
  const auto recorded = [&] {
    TRecordingContext dc(kPageWidth, kPageHeight);
    const TDataSeqAxisOutput out{FWorld, &dc, nullptr, TGL_DrawOptions{}};
    DrawDataSeqGridLines(*FColumn, out, {kArea, &Axis(), 0, 10, 0, 10, 0});
    DrawDataSeqTicksAndLabels(*FColumn, out, {kArea, &Axis(), 0, 10, 0, 10, 0}, 0);
    // The second area differs in place, value range, depth range, table width and base offset, so
    // a pen or label kept from the first area would give different output.
    const TRect32 second{1100, 300, 1700, 1300};
    DrawDataSeqGridLines(*FColumn, out, {second, &Axis(), -5, 20, 3, 13, 40});
    DrawDataSeqTicksAndLabels(*FColumn, out, {second, &Axis(), -5, 20, 3, 13, 40}, 50);
    const TDisplayListPtr list = dc.Finish();
    // A drawing that came out nearly empty could also repeat itself byte for byte; this makes sure
    // that there is something to compare.
    EXPECT_GT(Labels(*list).size(), 20u);
    return WriteEmf(*list, {0, 0, kPageWidth, kPageHeight});
  };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  // The comparison above finds differences between two calls, this one a change of the drawing
  // itself. Any intended change to the axes, labels or the written records needs a new value here;
  // the size is printed to help in judging a difference.
  EXPECT_EQ(RecordedBytesHash(first), 15333532744314568831ull) << first.size();
}

// An export block receives the labels and lines the device draws, each once.
TEST_F(DataSequenceAxesTest, AnExportBlockReceivesTheLabelsAndLinesTheDeviceDraws) {
  DepthSteps().SetAnzahlTeil(2);
  Axis().SetStep(2.5);
  auto block = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  std::vector<std::string> drawnTexts;
  std::size_t drawnLines = 0;
  // Grid lines come before ticks and labels, and the block collects both modes, so the drawn texts
  // have to be gathered in the same order.
  for (const std::uint8_t mode : {kDataSeqGridLines, kDataSeqAllTicks}) {
    // Here the device is null and the block is set, the reverse of Pass(), so each output has to
    // work without the other.
    FColumn->DrawAxesAndGrid(FWorld, nullptr, block.get(), TGL_DrawOptions{}, kArea, Axis(), 0, 10, 0, 10, 0, mode);
    const TDisplayListPtr list = Pass(mode);
    for (const std::string& text : Texts(*list)) drawnTexts.push_back(text);
    drawnLines += LineCount(*list);
  }
  const TExported exported = TExported::Of(*block);
  std::vector<std::string> exportedTexts;
  for (const TExported::TText& text : exported.Texts) exportedTexts.push_back(text.Text);
  ASSERT_FALSE(drawnTexts.empty());
  // The texts must agree in order and number, so a label exported twice fails. For the lines only
  // the number is compared.
  EXPECT_EQ(exportedTexts, drawnTexts);
  EXPECT_EQ(exported.Lines.size(), drawnLines);
}

}  // namespace
}  // namespace varnik
