// The depth scale column: its parameter classes, the page range of a page, the labels, the width
// from the widest label, tick lengths, and what a page draws, inside a test frame whose master
// column answers fixed pages.
#include "drawings/logs/DepthScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/util/LogSink.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/document/Graphic.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "graphics/tests/RenderingTestSupport.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {
namespace {

// The page size in paper units. At the fixture's 1:100 a unit stands for 0.01 m of depth, so it is
// 0.1 mm on paper and the page is 210 by 297 mm. Recordings and rasters below use one pixel per
// unit, so pixel rows can be compared with paper positions directly.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

// A master column with fixed pages (depths in metres).
class TTestMasterColumn : public TTestAreaElement {
 public:
  // Entry i of both vectors describes page i + 1, so a test that changes the pages has to give
  // both the same length. The page count is taken from PageBegs alone.
  std::vector<double> PageBegs{0};
  std::vector<double> PageEnds{10};
  double MaxDepth = 10;

  std::int32_t CALC_GetPageCount() override { return static_cast<std::int32_t>(PageBegs.size()); }
  // Pages count from 1. A page number outside the vector throws from at(), which makes a request
  // for a page that does not exist fail the test instead of returning a stray depth.
  double GetPageBeg(std::int32_t OnPage) override { return PageBegs.at(static_cast<std::size_t>(OnPage - 1)); }
  double GetPageEnd(std::int32_t OnPage) override { return PageEnds.at(static_cast<std::size_t>(OnPage - 1)); }
  // Independent of PageEnds: changing the pages does not move it, so tests that need a matching
  // deepest point set it themselves.
  double GetMaxTiefe() override { return MaxDepth; }
};

// The frame answers a page's range from its master, the page beginning YOffset below the frame.
class TDepthScaleTestFrame : public TTestElementFrame {
 public:
  std::int32_t PageYOffset = 0;
  // Without a master the reference arguments keep whatever the caller put in them. The offset is
  // the same for every page, while begin and end differ from page to page.
  void CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd, std::int32_t& AYOffset) override {
    if (Master == nullptr) return;
    ARangeBegin = Master->GetPageBeg(APage);
    ARangeEnd = Master->GetPageEnd(APage);
    AYOffset = PageYOffset;
  }
};

// The frame's objects have the elevation a test sets.
class TElevationServices : public TTestObjectAnswers {
 public:
  explicit TElevationServices(double AElevation) : FElevation(AElevation) {}
  // The object passed in is ignored, so one instance stands for one elevation. A test that needs
  // another elevation has to make another instance.
  double ObjectElevation(TG_Varnik&) const override { return FElevation; }

 private:
  double FElevation;
};

// The horizontal lines of a recorded page, by their row.
struct THorizontalLine {
  std::int32_t Y, X1, X2;
};

// Holds a graphic with one frame, a master column and the depth scale under test, both columns
// 1100 units high. The default page of 10 m takes 1000 units at 1:100, which leaves 100 units, or
// 1 m, of free paper below it; several expected ranges rest on that metre. Tests change parameters
// through the short accessors, run CalcDraw, then read the scale's fields or a recording of the
// page.
class DepthScaleTest : public TDrawingTest {
 protected:
  DepthScaleTest() : TDrawingTest("depth-scale") {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TDepthScaleTestFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FMaster = FFrame->AddChild<TTestMasterColumn>();
    FMaster->SetElementPosition(300, 0, 400, 1100);
    FMaster->CalcOK = true;
    FFrame->Master = FMaster;
    FScale = FFrame->AddChild<TGClass_DrawDepthScale>();
    // The starting width of 200 is only a placeholder for the calculation: CalcDraw replaces it
    // with one derived from the labels and ticks. Tests that look at the element before CalcDraw
    // still see 200.
    FScale->SetElementPosition(100, 0, 200, 1100);
    Axis().SetStep(1);
  }

  TGClass_DepthScaleAxis& Axis() { return *FScale->DrawParam()->Axis(); }
  TGClass_DepthScaleText& Text() { return *FScale->DrawParam()->Text(); }
  TGClass_DepthScaleGraphic& Graphic() { return *FScale->DrawParam()->Graphic(); }

  TDepthScalePageRange Range(double Beg, double End, std::int32_t YOffset = 0) { return {Beg, End, YOffset}; }
  // Main ticks 30 long, the page's scale from row PageYOffset, calculated without a device.
  void CalculateWithMainTicksOf30From(std::int32_t PageYOffset) {
    // Automatic length has to be off, since CalcDraw would otherwise stretch the main tick to the
    // full width of the scale and the fixed 30 would be lost.
    Graphic().MainTick()->SetAutoLength(false);
    Graphic().MainTick()->SetTickLength(30);
    // The offset must be set before the scale is drawn, because the frame hands it out with each
    // page range. With 50, depth 0 lies on row 50 and 1 m on row 150.
    FFrame->PageYOffset = PageYOffset;
    FScale->CalcDraw(nullptr);
  }

  // The page drawn onto a recording of the page's size at one pixel per paper unit.
  static TGL_DrawOptions WithoutNoDataMarks() {
    // With the mark switched off, an empty recording means that the scale drew nothing. The
    // default options would add the mark for elements without data and hide that difference.
    TGL_DrawOptions options;
    options.NoDataScreen = false;
    return options;
  }
  // Draws the page that the graphic page's CurrentPage names and calculates nothing itself, so a
  // changed width, tick length or step count needs a CalcDraw before it. Every call uses a new
  // context, so recordings do not add up.
  TDisplayListPtr Drawn(TGL_DrawOptions Options = WithoutNoDataMarks()) {
    TRecordingContext dc(kPageWidth, kPageHeight);
    FScale->DrawToDevice(&dc, nullptr, FWorld, Options);
    return dc.Finish();
  }
  static std::vector<THorizontalLine> HorizontalLines(const TDisplayList& List) {
    std::vector<THorizontalLine> lines;
    for (const TPrimitive& p : List.Primitives()) {
      const auto* figure = std::get_if<TFigure>(&p.Body);
      // Only plain lines of two points are kept. The vertical axis line drops out at the row
      // comparison below, while a line whose two points coincide stays in; the case of main ticks
      // with length 0 counts such a line.
      if (figure == nullptr || figure->Kind != TFigureKind::Line || figure->Points.size() != 2) continue;
      if (figure->Points[0].y != figure->Points[1].y) continue;
      lines.push_back({figure->Points[0].y, figure->Points[0].x, figure->Points[1].x});
    }
    return lines;
  }
  static std::size_t TextCount(const TDisplayList& List) {
    const auto isText = [](const TPrimitive& p) { return std::holds_alternative<TTextDraw>(p.Body); };
    return static_cast<std::size_t>(std::count_if(List.Primitives().begin(), List.Primitives().end(), isText));
  }
  // The rows of the horizontal lines that start at X.
  static std::vector<std::int32_t> RowsFrom(const std::vector<THorizontalLine>& Lines, std::int32_t X) {
    // The rows keep the order in which they were drawn, and duplicates stay. The closing tick
    // therefore shows up as a second entry for the last row.
    std::vector<std::int32_t> rows;
    for (const THorizontalLine& line : Lines) {
      if (line.X1 == X) rows.push_back(line.Y);
    }
    return rows;
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  // Names such as "Depth scale" and "Axis range" are compared as English text, so the table has to
  // be in English for the whole life of the fixture.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRenderingPalettes FPalettes;
  // The texts draw only inside a graphic.
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Plain pointers into the tree under FGraphic, filled in by the constructor body. The default
  // initialisers run before that body, so they do not overwrite what it assigns.
  TDepthScaleTestFrame* FFrame = nullptr;
  TTestMasterColumn* FMaster = nullptr;
  TGClass_DrawDepthScale* FScale = nullptr;
};

// ---- Parameter classes ----

TEST_F(DepthScaleTest, EveryClassKeepsItsStoredBytesAlsoInsideALayout) {
  static constexpr std::uint16_t kIDs[] = {224, 225, 226, 227, 228};
  ExpectEveryClassKeepsItsBytes(kIDs);
}

TEST_F(DepthScaleTest, ANewTreeHoldsItsDefaultsAndLeavesItem7Undeclared) {
  auto scale = TG_Varnik::CreateRoot<TGClass_DepthScale>();
  const TGClass_DepthScaleAxis& axis = *scale->Axis();
  EXPECT_EQ(axis.Direction(), dsc_down);
  EXPECT_FALSE(axis.UserRange());
  EXPECT_EQ(axis.Step(), 1.0);
  EXPECT_EQ(axis.AnzahlTeil(), 0);
  EXPECT_EQ(axis.AnzahlHaupt(), 2);
  EXPECT_EQ(axis.ScaleAxisUnit(), su_m);
  // Number 7 is a gap in the axis's property numbers and answers null. Number 13 shows that the
  // numbers after the gap still resolve.
  EXPECT_EQ(axis.FindProperty(7), nullptr);
  EXPECT_NE(axis.FindProperty(13), nullptr);
  EXPECT_EQ(scale->Text()->TickOrientation(), dsto_right);
  EXPECT_EQ(scale->Text()->AnzKomma(), 1);
  EXPECT_NE(scale->Text()->Schriftart(), nullptr);
  EXPECT_EQ(scale->Graphic()->DrawType(), dsdt_simple);
  EXPECT_EQ(scale->Graphic()->RectangleWidth(), 10);
  EXPECT_EQ(scale->Graphic()->HelpTick()->TickLength(), 15);
  EXPECT_EQ(scale->Graphic()->MainTick()->TickLength(), 10);
  // The tick lines are named as a depth scale's.
  EXPECT_EQ(scale->Graphic()->MainTick()->GetUserClassName(), GetResourceText(3056));
  EXPECT_EQ(scale->Graphic()->HelpTick()->GetUserClassName(), GetResourceText(3057));
  EXPECT_EQ(DepthScaleUnitSymbol(su_cm), "cm");
  EXPECT_EQ(DepthScaleUnitSymbol(su_ft), "ft");
}

TEST_F(DepthScaleTest, NamesImagesAndHelpTopics) {
  static constexpr TClassNameCase kCases[] = {{224, "Axis range", 52, 202},
                                              {225, "Text", 21, 202},
                                              {226, "View", 27, 202},
                                              {227, "Properties", 33, 202}};
  ExpectClassNames(kCases);
  EXPECT_EQ(FScale->GetUserClassName(), "Depth scale");
  EXPECT_EQ(FScale->GetObjName(), "Depth scale");
  EXPECT_EQ(FScale->GetImageIndex(), 51);
  EXPECT_EQ(FScale->Ident(), GLOT_DrawDepthScale);
  // A name given to the element replaces the class name in GetUserClassName, so the default name
  // has to be checked before this line.
  FScale->SetElementName("Teufe");
  EXPECT_EQ(FScale->GetUserClassName(), "Teufe");
  FScale->InitHelp();
  FScale->DrawParam()->InitHelp();
  // Parts without a topic of their own share that of the group they belong to: the label font
  // answers with the text's 1928 and the axis line with the view's 1931, while the main tick and
  // the help tick's line have separate topics.
  const THelpTopicCase kHelp[] = {{FScale, 39},
                                  {FScale->DrawParam(), 2037},
                                  {&Axis(), 1925},
                                  {&Text(), 1928},
                                  {Text().Schriftart(), 1928},
                                  {&Graphic(), 1931},
                                  {Graphic().AxisLine(), 1931},
                                  {Graphic().MainTick(), 1934},
                                  {Graphic().HelpTick()->GetLine(), 1936}};
  ExpectHelpTopics(kHelp);
  EXPECT_EQ(FScale->TreeViewUI_DefaultClass(), &Axis());
}

TEST_F(DepthScaleTest, AFontPastesOntoTheLabelFontAndAnyOtherClassOntoTheTextParameters) {
  TTG_ClipboardInfo info;
  Text().GetClipboardInfo(TGClass_Font::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  EXPECT_EQ(info.ItemClassName, "Font");
  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  font->SetFontSize(17);
  Text().ExecutePasteFromClipboard(font.get(), TG_Varnik::tclpo_ReplaceItems);
  // ReplaceItems must leave the label font alone. The check works only as long as the default font
  // size is not 17, the size given to the font being pasted.
  EXPECT_NE(Text().Schriftart()->FontSize(), 17);
  Text().ExecutePasteFromClipboard(font.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(Text().Schriftart()->FontSize(), 17);
  auto other = TG_Varnik::CreateRoot<TGClass_DepthScaleText>();
  other->SetAnzKomma(3);
  // The same operation now carries the text parameter class itself, and the paste goes to the
  // parameters, not to the font inside them.
  Text().ExecutePasteFromClipboard(other.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(Text().AnzKomma(), 3);
  // The element offers nothing to copy.
  TTG_ClipboardInfo elementInfo;
  // The flag is put in beforehand so that GetClipboardInfo has to take it out. Starting from an
  // empty set, a method that did nothing would pass as well.
  elementInfo.ClipboardInfo.Include(TG_Varnik::tclpo_PasteClass);
  FScale->GetClipboardInfo(TGClass_DrawDepthScale::StaticVarnikClass(), elementInfo);
  EXPECT_FALSE(elementInfo.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
}

TEST_F(DepthScaleTest, ACrossSectionsElevationsBecomeTheUserRangeHighestFirst) {
  // The heights come in as 40 and 55 and end up as 55 down to 40, because an elevation scale runs
  // from the highest point downwards. The call also switches the user range on.
  Axis().CheckCrossSectionHeight(40, 55);
  EXPECT_TRUE(Axis().UserRange());
  EXPECT_EQ(Axis().RangeFrom(), 55.0);
  EXPECT_EQ(Axis().RangeTo(), 40.0);
}

// ---- Element basics ----

TEST_F(DepthScaleTest, StyleWidthAndDragOutline) {
  FScale->SetStyle(0xFFFF);
  FScale->CheckStyle();
  EXPECT_EQ(FScale->Style(), 0xFFFF & ~(4 | 16));
  struct TCase {
    std::int32_t UserWide, Expected;
  };
  // A wanted width of -1 gives the element's present width of 200, a width of 10 is raised to the
  // minimum of 50, and 120 is taken as it is. The 7s below are there to show that both row values
  // are written.
  for (const TCase c : {TCase{-1, 200}, TCase{10, 50}, TCase{120, 120}}) {
    std::int32_t w = 0, yBeg = 7, yEnd = 7;
    EXPECT_TRUE(FScale->GetMinElWide(c.UserWide, w, yBeg, yEnd));
    EXPECT_EQ(w, c.Expected) << c.UserWide;
    EXPECT_EQ(yBeg, 0);
    EXPECT_EQ(yEnd, 0);
  }
  TRecordingContext dc(kPageWidth, kPageHeight);
  // The outline is moved by (10, 20). The element at (100, 0) with 200 by 1100 units then has its
  // left edge at 110, its right edge at 310 and its rows from 20 to 1120; the last of the four
  // lines crosses at half height, 20 + 550 = 570.
  FScale->DrawFaks(&dc, fm_draw, FWorld, 0, 10, 20);
  const std::vector<TFigure> figures = dc.Figures();
  ASSERT_EQ(figures.size(), 4u);
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{110, 20}, {110, 1120}}));
  EXPECT_EQ(figures[3].Points, (std::vector<TPoint32>{{110, 570}, {310, 570}}));
  EXPECT_TRUE(FScale->KeepInSectionBreakOff() == FScale->CalcOK);
}

// ---- Labels and page ranges ----

TEST_F(DepthScaleTest, LabelsByDirection) {
  struct TCase {
    TDepthScaleDirection Direction;
    double Value;
    std::uint8_t Decimals;
    const char* Label;
  };
  // Upward scales put a minus before the number, even before zero, which gives "-0.0". Downward
  // and absolute scales print the value unchanged.
  const TCase cases[] = {
      {dsc_down, 0, 1, "0.0"}, {dsc_down, 12.5, 2, "12.50"}, {dsc_up, 0, 1, "-0.0"},
      {dsc_up, 2, 1, "-2.0"},  {dsc_absolute, 115, 0, "115"},
  };
  for (const TCase& c : cases) {
    Axis().SetDirection(c.Direction);
    Text().SetAnzKomma(c.Decimals);
    EXPECT_EQ(FScale->LabelText(c.Value), c.Label) << c.Value;
  }
}

TEST_F(DepthScaleTest, StepsAndFactorNotAboveZeroBecomeOne) {
  struct TCase {
    double Step, AngleFactor;
    bool UseObjectAngle;
    double UsedStep, UsedFactor;
  };
  // NaN fails every ordering comparison, so a check for "not above zero" catches it where a check
  // for "zero or below" would let it through. The last row shows that a factor of 2 has no effect
  // while the object's angle is not used.
  const TCase cases[] = {
      {2, 1, false, 2, 1},  {0, 1, false, 1, 1},  {-3, 1, false, 1, 1},    {NAN, 1, false, 1, 1},
      {1, 2, true, 1, 2},   {1, 0, true, 1, 1},   {1, -1, true, 1, 1},     {1, 2, false, 1, 1},
  };
  for (const TCase& c : cases) {
    Axis().SetStep(c.Step);
    Axis().SetUseObjectAngle(c.UseObjectAngle);
    FFrame->ScaleParams->AngleFactorValue = c.AngleFactor;
    TDepthScalePageRange range = Range(0, 10);
    // False means that the page shows some part of the scale. UsedStep and UsedFactor are results
    // of this call, so they are read after it.
    EXPECT_FALSE(FScale->CalcPageRange(range));
    EXPECT_EQ(FScale->UsedStep, c.UsedStep) << c.Step;
    EXPECT_EQ(FScale->UsedFactor, c.UsedFactor) << c.AngleFactor;
  }
  // The graphic drawn with the angle itself takes no factor.
  FFrame->ScaleParams->UseAngleInGraphicValue = true;
  FFrame->ScaleParams->AngleFactorValue = 2;
  Axis().SetUseObjectAngle(true);
  TDepthScalePageRange range = Range(0, 10);
  FScale->CalcPageRange(range);
  EXPECT_EQ(FScale->UsedFactor, 1.0);
}

TEST_F(DepthScaleTest, PageRangesWithAndWithoutUserRange) {
  struct TCase {
    const char* Label;
    TDepthScaleDirection Direction;
    bool UserRange, StartByNull;
    double From, To;
    TDepthScalePageRange In;
    bool Outside;
    TDepthScalePageRange Out;
    std::int32_t BegM, EndM;
  };
  // The element is 1100 high; at 1:100 a paper unit is 0.01 m.
  const TCase cases[] = {
      {"the page itself", dsc_down, false, false, 0, 0, {0, 10, 0}, false, {0, 10, 0}, -2, 12},
      {"start by null moves the scale down by 2 m", dsc_down, false, true, 0, 0, {-2, 8, 0}, false, {0, 8, 200}, -2,
       10},
      {"a negative start without it stays", dsc_down, false, false, 0, 0, {-2, 8, 0}, false, {-2, 8, 0}, -4, 10},
      {"a user range inside the page", dsc_down, true, false, 2, 5, {0, 10, 0}, false, {2, 5, 200}, 0, 7},
      // 1 m of free paper below the page: to 11 m, no further.
      {"a user range into the free paper below", dsc_down, true, false, 0, 30, {0, 10, 0}, false, {0, 11, 0}, -2, 13},
      {"above the page and its free paper", dsc_down, true, false, -5, -1, {0, 10, 50}, true, {0, 10, 50}, 0, 0},
      {"below the page and its free paper", dsc_down, true, false, 11, 15, {0, 10, 0}, true, {0, 10, 0}, 0, 0},
      {"negative heights as depths", dsc_up, true, false, -1, -4, {0, 10, 0}, false, {1, 4, 100}, -1, 6},
  };
  for (const TCase& c : cases) {
    Axis().SetDirection(c.Direction);
    Axis().SetUserRange(c.UserRange);
    Axis().SetStartByNull(c.StartByNull);
    Axis().SetRangeFrom(c.From);
    Axis().SetRangeTo(c.To);
    // Reset so that the cases outside the page can show that CalcPageRange left both alone.
    // Without this they would still hold the numbers of the case before.
    FScale->BegM = FScale->EndM = 0;
    TDepthScalePageRange range = c.In;
    EXPECT_EQ(FScale->CalcPageRange(range), c.Outside) << c.Label;
    EXPECT_DOUBLE_EQ(range.PageBeg, c.Out.PageBeg) << c.Label;
    EXPECT_DOUBLE_EQ(range.PageEnd, c.Out.PageEnd) << c.Label;
    EXPECT_EQ(range.YOffset, c.Out.YOffset) << c.Label;
    EXPECT_EQ(FScale->BegM, c.BegM) << c.Label;
    EXPECT_EQ(FScale->EndM, c.EndM) << c.Label;
  }
}

TEST_F(DepthScaleTest, AutomaticStepsAreRoundedFromTheWantedDivisions) {
  Axis().SetUseAnzahlHaupt(true);
  Axis().SetAnzahlHaupt(5);
  TDepthScalePageRange range = Range(0, 11);
  FScale->CalcPageRange(range);
  // The master's page is 1100 paper units: 11 m in five divisions.
  EXPECT_EQ(FScale->UsedStep, 3.0);
  EXPECT_EQ(FScale->StepValue(3), RoundToPowerOfTen(9, FScale->RoundToRange));
}

// ---- Calculation ----

TEST_F(DepthScaleTest, CalculationErrors) {
  // A master that is present but not calculated gives error 1, and a missing one gives 10. The
  // last calculation shows that an earlier error does not stick: it goes back to 0 once the master
  // is in order.
  FMaster->CalcOK = false;
  FScale->CalcDraw(nullptr);
  EXPECT_FALSE(FScale->CalcOK);
  EXPECT_EQ(FScale->CalcError, 1);
  FFrame->Master = nullptr;
  FScale->CalcDraw(nullptr);
  EXPECT_EQ(FScale->CalcError, 10);
  FFrame->Master = FMaster;
  FMaster->CalcOK = true;
  FScale->CalcDraw(nullptr);
  EXPECT_TRUE(FScale->CalcOK);
  EXPECT_EQ(FScale->CalcError, 0);
}

TEST_F(DepthScaleTest, TheWidthFollowsTheWidestLabelBetweenFourAndThirtyEights) {
  const TWO_System page = TWO_System::CreatePage(kPageWidth, kPageHeight);
  // Measures n digits in the label font on the page's own world, since the scale's width is stated
  // as a number of eights and not as a fixed size.
  const auto eights = [&](std::size_t n) {
    std::int32_t w = 0, h = 0;
    Text().Schriftart()->GetTextExtend(page, std::string(n, '8'), w, h);
    return w;
  };
  struct TCase {
    const char* Label;
    std::uint8_t Decimals;
    double PageEnd;
    TDepthScaleDrawType DrawType;
    double Step;
    std::size_t Eights;
    std::int32_t RW;
  };
  // The longest label includes the two extra steps past the end: 1000 m in steps of 1 m with two
  // decimals gives "1002.00", seven characters. The last case has 34 characters and is cut to
  // thirty; its step of 1e12 keeps the number of steps small in spite of the depth of 1e14 m.
  const TCase cases[] = {
      {"short labels count as four", 0, 10, dsdt_simple, 1, 4, 0},
      {"the longest of all pages", 2, 1000, dsdt_simple, 1, 7, 0},  // "1002.00"
      {"the rectangle band adds its width", 1, 10, dsdt_rectangles, 1, 4, 10},
      {"at most thirty", 18, 1e14, dsdt_simple, 1e12, 30, 0},  // "102000000000000.000000000000000000"
  };
  for (const TCase& c : cases) {
    Text().SetAnzKomma(c.Decimals);
    Graphic().SetDrawType(c.DrawType);
    Axis().SetStep(c.Step);
    // A fixed tick longer than the labels would widen the scale, so the main tick is left
    // automatic here and the width comes from the labels alone.
    Graphic().MainTick()->SetAutoLength(true);
    // The depth is split over two pages, so the deepest label stands on the second. A width taken
    // from the first page alone would come out too small for the longer cases.
    FMaster->PageBegs = {0, c.PageEnd / 2};
    FMaster->PageEnds = {c.PageEnd / 2, c.PageEnd};
    FScale->CalcDraw(nullptr);
    ASSERT_TRUE(FScale->CalcOK) << c.Label;
    // The width is made up of the band, if one is drawn, the eights and 20 units of margin.
    EXPECT_EQ(FScale->XWide(), c.RW + eights(c.Eights) + 20) << c.Label;
    EXPECT_GT(FScale->ATextHigh, 0);
  }
}

TEST_F(DepthScaleTest, WithTicksOnTheLeftTheRightEdgeStays) {
  Text().SetTickOrientation(dsto_left);
  const std::int32_t right = FScale->XPos() + FScale->XWide();
  FScale->CalcDraw(nullptr);
  ASSERT_TRUE(FScale->CalcOK);
  // Makes sure that the calculation did change the width. If it stayed at 200, the right edge
  // would stay as well and the next check would prove nothing.
  EXPECT_NE(FScale->XWide(), 200);
  EXPECT_EQ(FScale->XPos() + FScale->XWide(), right);
  Text().SetTickOrientation(dsto_right);
  const std::int32_t left = FScale->XPos();
  FScale->CalcDraw(nullptr);
  EXPECT_EQ(FScale->XPos(), left);
}

TEST_F(DepthScaleTest, TickLengthsAutomaticOrWideningTheScale) {
  TGClass_TickLine& mainTick = *Graphic().MainTick();
  TGClass_TickLine& helpTick = *Graphic().HelpTick();
  mainTick.SetAutoLength(true);
  helpTick.SetAutoLength(true);
  FScale->CalcDraw(nullptr);
  const std::int32_t w = FScale->XWide();
  EXPECT_EQ(mainTick.TickLength(), w);
  // Automatic length affects the two ticks differently: the main tick takes the whole width of the
  // scale, the help tick stays at 15.
  EXPECT_EQ(helpTick.TickLength(), 15);
  // A fixed tick longer than the scale widens it.
  mainTick.SetAutoLength(false);
  mainTick.SetTickLength(250);
  FScale->CalcDraw(nullptr);
  EXPECT_EQ(FScale->XWide(), 250);
  // Decision: a scale wider than 255 beside its band gives the main tick 255, the largest byte.
  Graphic().SetDrawType(dsdt_rectangles);
  Graphic().SetRectangleWidth(10);
  mainTick.SetAutoLength(true);
  // Thirty decimals in a large font push the scale past 255 units beside its band. The ASSERT
  // below confirms that before the limit is checked.
  Text().SetAnzKomma(30);
  Text().Schriftart()->SetFontSize(40);
  FScale->CalcDraw(nullptr);
  ASSERT_GT(FScale->XWide() - 10, 255);
  EXPECT_EQ(mainTick.DefaultLength, 255);
  EXPECT_EQ(mainTick.TickLength(), 255);
}

TEST_F(DepthScaleTest, AbsoluteElevationsCountDownFromTheObjectsElevation) {
  Axis().SetDirection(dsc_absolute);
  Axis().SetStep(5);
  auto object = TG_Varnik::CreateRoot<TG_Varnik>();
  FFrame->Objects = {object.get()};
  struct TCase {
    double Elevation;
    bool CalcOK;
    std::uint8_t CalcError;
    double StartNN;
    std::int32_t FirstOffset;
  };
  // The first label is the elevation cut to a multiple of the step: 123.4 with step 5 gives 120.
  // For -7.5 cutting toward zero gives -5, which lies 2.5 m above the top of the page, hence the
  // offset of -250. An elevation of 9999 ends the calculation with error 11.
  const TCase cases[] = {
      {123.4, true, 0, 120, 340},  // 3.4 m below the top: 340 paper units at 1:100
      {-7.5, true, 0, -5, -250},   // truncated toward zero
      {9999, false, 11, 0, 0},
  };
  for (const TCase& c : cases) {
    auto saved = std::make_unique<TFrameDataFake>(std::make_unique<TElevationServices>(c.Elevation));
    FScale->CalcDraw(nullptr);
    EXPECT_EQ(FScale->CalcOK, c.CalcOK) << c.Elevation;
    EXPECT_EQ(FScale->CalcError, c.CalcError) << c.Elevation;
    if (c.CalcOK) {
      TDepthScalePageRange range = Range(0, 10);
      FScale->CalcPageRange(range);
      EXPECT_EQ(FScale->StartNN, c.StartNN) << c.Elevation;
      // Elevations fall with depth, so each further step subtracts: after 120 comes 115.
      EXPECT_EQ(FScale->StepValue(1), c.StartNN - 5) << c.Elevation;
      EXPECT_EQ(FScale->StepOffset(0, 0), c.FirstOffset) << c.Elevation;
    }
    saved.reset();
  }
  auto saved = std::make_unique<TFrameDataFake>(std::make_unique<TElevationServices>(123.4));
  TDepthScalePageRange range = Range(0, 10);
  // The last CalcDraw failed on 9999 and none has run since, so CalcPageRange finds the starting
  // elevation of 120 by itself.
  FScale->CalcPageRange(range);
  EXPECT_EQ(FScale->LabelText(FScale->StepValue(0)), "120.0");
  EXPECT_EQ(FScale->LabelText(FScale->StepValue(1)), "115.0");
  saved.reset();
}

// ---- Drawing ----

TEST_F(DepthScaleTest, MainTicksOnTheMetreRowsWithLabelsOnTheTicksSide) {
  CalculateWithMainTicksOf30From(50);
  ASSERT_TRUE(FScale->CalcOK);
  const std::int32_t x = FScale->XPos();
  const TDisplayListPtr list = Drawn();
  // 0 to 10 m at 1:100 from row 50: a tick every 100 rows, and the closing tick at 10 m again.
  std::vector<std::int32_t> expected;
  // Eleven ticks from row 50 to row 1050. The closing tick repeats the last row without a label,
  // which is why there are 12 lines and only 11 texts.
  for (std::int32_t m = 0; m <= 10; ++m) expected.push_back(50 + 100 * m);
  expected.push_back(1050);
  const std::vector<THorizontalLine> lines = HorizontalLines(*list);
  EXPECT_EQ(RowsFrom(lines, x), expected);
  for (const THorizontalLine& line : lines) EXPECT_EQ(line.X2, x + 30);
  EXPECT_EQ(TextCount(*list), 11u);

  // Rendered: the axis on the left edge, tick ink right of it on a metre row, not between.
  TRasterContext raster(kPageWidth, kPageHeight);
  FScale->DrawToDevice(&raster, nullptr, FWorld, {});
  // Row 600 lies between the ticks at 550 and 650, so ink there can only come from the axis line.
  // Row 350 is the tick at 3 m and row 400 the gap below it.
  EXPECT_NE(raster.Pixel(x, 600), 0xFFFFFF);
  EXPECT_NE(raster.Pixel(x + 15, 350), 0xFFFFFF);
  EXPECT_EQ(raster.Pixel(x + 15, 400), 0xFFFFFF);
  // Label ink right of the ticks below row 350 (bottom-aligned at its tick), none left of the axis.
  bool inkRight = false, inkLeft = false;
  // Rows 300 to 349 lie just above the tick at 3 m, where its label stands. The search on the left
  // begins 5 units away from the axis, so ink of the axis line within that margin is not taken for
  // a label.
  for (std::int32_t y = 300; y < 350; ++y) {
    for (std::int32_t dx = 20; dx < FScale->XWide(); ++dx) inkRight = inkRight || raster.Pixel(x + dx, y) != 0xFFFFFF;
    for (std::int32_t dx = 5; dx < 60; ++dx) inkLeft = inkLeft || raster.Pixel(x - dx, y) != 0xFFFFFF;
  }
  EXPECT_TRUE(inkRight);
  EXPECT_FALSE(inkLeft);
}

// A page of labels, ticks and help ticks byte for byte as written to EMF: the labels may keep
// what they measured between pages, never change the drawing.
TEST_F(DepthScaleTest, APageRecordsTheSameBytesEveryTime) {
  CalculateWithMainTicksOf30From(50);
  ASSERT_TRUE(FScale->CalcOK);
  const auto recorded = [&] { return WriteEmf(*Drawn(), {0, 0, kPageWidth, kPageHeight}); };
  const std::string first = recorded();
  // The second recording is drawn after the labels have been measured once, so a difference would
  // show that something kept from the first drawing changes the next.
  EXPECT_EQ(recorded(), first);
  // The comparison above covers two drawings of one run, while the hash holds the bytes from run
  // to run. A deliberate change to the drawing or to the EMF output needs a new value here; the
  // printed length helps to tell a changed size from changed content.
  EXPECT_EQ(RecordedBytesHash(first), 13564724899420181664ull) << first.size();
}

TEST_F(DepthScaleTest, EachPageDrawsItsOwnDepthRange) {
  Graphic().MainTick()->SetAutoLength(false);
  Graphic().MainTick()->SetTickLength(30);
  FMaster->PageBegs = {0, 10};
  FMaster->PageEnds = {10, 15};
  FMaster->MaxDepth = 15;
  FScale->CalcDraw(nullptr);
  const auto tickRows = [&] {
    std::vector<std::int32_t> rows;
    for (const THorizontalLine& line : HorizontalLines(*Drawn())) rows.push_back(line.Y);
    return rows;
  };
  TGClass_GraphicPage* page = FScale->GetGraphicPage();
  ASSERT_NE(page, nullptr);
  page->PageInformation.CurrentPage = 2;
  // 10 to 15 m from the top: 10 m on row 0, the closing tick at 15 m.
  EXPECT_EQ(tickRows(), (std::vector<std::int32_t>{0, 100, 200, 300, 400, 500, 500}));
  // The master has only two pages and throws when asked for a third, so the scale has to compare
  // the page with the page count before it asks for a range.
  page->PageInformation.CurrentPage = 3;
  EXPECT_TRUE(Drawn()->Primitives().empty());
}

TEST_F(DepthScaleTest, IntoTheExportModelTheScaleIsOneBlock) {
  Graphic().MainTick()->SetAutoLength(false);
  Graphic().MainTick()->SetTickLength(30);
  FScale->CalcDraw(nullptr);
  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  // The device is null and the group takes the output instead. The block is checked first, because
  // its contents are counted inside it and not at the root.
  FScale->DrawToDevice(nullptr, root.get(), FWorld, WithoutNoDataMarks());
  ASSERT_EQ(root->Elements()->Count(), 1);
  const auto* block = dynamic_cast<const TGClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GrfExpBaseInfo()->Name(), "Depth scale");
  // The axis, the 11 main ticks on the page with their labels, and the closing tick at 10 m.
  EXPECT_EQ(block->Elements()->Count(), 1 + 11 + 11 + 1);
}

TEST_F(DepthScaleTest, HelpTicksRectanglesAndZeroLengthMainTicks) {
  struct TCase {
    const char* Label;
    std::uint8_t AnzahlTeil, HelpLength, MainLength;
    std::size_t HelpTicks, MainTicks;
  };
  // 15 main steps are visited (-2 .. 12), 11 on the page; the closing tick at 10 m comes again.
  const TCase cases[] = {
      {"four help ticks a step", 4, 15, 30, 40, 12},
      {"no help ticks without divisions", 0, 15, 30, 0, 12},
      {"no help ticks of length 0", 4, 0, 30, 0, 12},
      {"a main tick of length 0 leaves the closing tick", 0, 15, 0, 0, 1},
  };
  for (const TCase& c : cases) {
    Axis().SetAnzahlTeil(c.AnzahlTeil);
    Graphic().HelpTick()->SetAutoLength(false);
    Graphic().HelpTick()->SetTickLength(c.HelpLength);
    Graphic().MainTick()->SetAutoLength(false);
    Graphic().MainTick()->SetTickLength(c.MainLength);
    FScale->CalcDraw(nullptr);
    const TDisplayListPtr list = Drawn();
    const std::vector<THorizontalLine> lines = HorizontalLines(*list);
    const std::int32_t x = FScale->XPos();
    std::size_t help = 0, main = 0;
    for (const THorizontalLine& line : lines) {
      // Lines are told apart by length alone, so main and help ticks need different lengths in
      // every case that expects both.
      if (line.X1 == x && line.X2 == x + c.MainLength) ++main;
      else if (line.X1 == x && line.X2 == x + c.HelpLength) ++help;
    }
    EXPECT_EQ(help, c.HelpTicks) << c.Label;
    EXPECT_EQ(main, c.MainTicks) << c.Label;
    EXPECT_EQ(TextCount(*list), 11u) << c.Label;
  }
  // The rectangle band: odd steps filled, even ones a line at its inner edge.
  Graphic().SetDrawType(dsdt_rectangles);
  // The last case left main ticks of length 0 and no help ticks, so ink inside the band comes from
  // the band itself. Rows 50 and 150 are the middles of the first two steps, and x + 10 is the
  // band's inner edge at its default width of 10.
  FScale->CalcDraw(nullptr);
  TRasterContext raster(kPageWidth, kPageHeight);
  FScale->DrawToDevice(&raster, nullptr, FWorld, {});
  const std::int32_t x = FScale->XPos();
  EXPECT_NE(raster.Pixel(x + 5, 50), 0xFFFFFF);   // 0 .. 1 m: step 1, filled
  EXPECT_EQ(raster.Pixel(x + 5, 150), 0xFFFFFF);  // 1 .. 2 m: step 2, empty
  EXPECT_NE(raster.Pixel(x + 10, 150), 0xFFFFFF);
}

TEST_F(DepthScaleTest, TheFirstLabelMovesBelowItsTickUnlessTheValueStartsAtTop) {
  FScale->CalcDraw(nullptr);
  const auto firstLabelY = [&] {
    const TDisplayListPtr list = Drawn();
    for (const TPrimitive& p : list->Primitives()) {
      if (const auto* text = std::get_if<TTextDraw>(&p.Body)) return text->Origin.y;
    }
    // No label gives -1 for both drawings, and their difference of 0 would then not match the text
    // height.
    return -1;
  };
  const std::int32_t moved = firstLabelY();
  // Takes effect at the next drawing without a new CalcDraw, so both positions come from the same
  // calculation and differ only by this setting.
  Text().SetStartValueAtTop(true);
  const std::int32_t atTop = firstLabelY();
  EXPECT_EQ(moved - atTop, FScale->ATextHigh);
}

TEST_F(DepthScaleTest, ATinyStepDrawsTheAxisLineOnlyAndWarnsOnce) {
  std::vector<std::string> log;
  // The sink holds a reference to the local vector, so it has to be removed before the test
  // returns. That happens ahead of the ASSERT, which could leave the function early.
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  // A page of 10 m would need 10,000,000,000 steps, more than a 32-bit count can hold. The
  // calculation still succeeds, and the drawing is reduced to the axis line. One message has to
  // cover the calculation and the drawing together.
  Axis().SetStep(1e-9);
  FScale->CalcDraw(nullptr);
  EXPECT_TRUE(FScale->CalcOK);
  const TDisplayListPtr list = Drawn();
  SetLogSink(nullptr);
  EXPECT_EQ(list->Primitives().size(), 1u);
  EXPECT_TRUE(HorizontalLines(*list).empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Depth scale"), std::string::npos);
}

TEST_F(DepthScaleTest, OneHundredThousandMainStepsOnAPageDraw) {
  // 10 m in steps of 0.1 mm; the two steps more on each side cover the page's edges.
  Axis().SetStep(1e-4);
  FMaster->MaxDepth = 20;
  Graphic().MainTick()->SetAutoLength(false);
  Graphic().MainTick()->SetTickLength(30);
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  FScale->CalcDraw(nullptr);
  const TDisplayListPtr list = Drawn();
  SetLogSink(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(FScale->StepsWithinLimit);
  // 10 m in steps of 0.0001 m are 100000 steps. Counted from -2 to 100002 with both ends, that
  // makes 100005.
  EXPECT_EQ(FScale->EndM - FScale->BegM + 1, 100005);
  // The marks from 0 to 100000 are 100001 lines; the comparison leaves room for the closing tick
  // drawn on top of them.
  EXPECT_GE(HorizontalLines(*list).size(), 100001u);
}

TEST_F(DepthScaleTest, NothingDrawnGivesTheErrorMarkWhenAskedFor) {
  const TGL_DrawOptions noData;  // the screen's: elements without data show their mark
  // Not calculated: no master.
  FFrame->Master = nullptr;
  FScale->CalcDraw(nullptr);
  EXPECT_TRUE(Drawn()->Primitives().empty());
  // Blue without a data object, magenta with one.
  const auto markColour = [&] {
    const TDisplayListPtr list = Drawn(noData);
    // With nothing recorded the answer is -1, which equals no colour. Pen colours keep blue in the
    // highest byte, so 0xFF0000 is blue and 0xFF00FF magenta.
    return list->Primitives().empty() ? -1 : list->StateOf(list->Primitives().front()).Pen->Color;
  };
  EXPECT_EQ(markColour(), 0xFF0000);
  auto object = TG_Varnik::CreateRoot<TG_Varnik>();
  FFrame->Objects = {object.get()};
  EXPECT_EQ(markColour(), 0xFF00FF);
  FFrame->Objects.clear();
  // A user range off the page draws nothing but the mark.
  FFrame->Master = FMaster;
  // Calculated with the master in place and before the user range is set, so the empty page below
  // comes from the range and not from a missing calculation. The range of 50 to 60 m lies far
  // below the 11 m that the paper can show.
  FScale->CalcDraw(nullptr);
  Axis().SetUserRange(true);
  Axis().SetRangeFrom(50);
  Axis().SetRangeTo(60);
  EXPECT_TRUE(Drawn()->Primitives().empty());
  EXPECT_FALSE(Drawn(noData)->Primitives().empty());
}

}  // namespace
}  // namespace varnik
