// The element base's calculation: a master column paged by pictures and by depths, slaves placed
// on its pages, automatic scaling, user breaks, page ranges, layers in page Y, text alignment
// and the problem report, driven through the test frame and its scale parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/AnswerBounds.h"
#include "core/util/MessageIds.h"
#include "graphics/document/DocumentPageBounds.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/elements/ElementCalculation.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// Comparisons with this value are false, apart from "not equal", so it takes the branch left over
// when ordinary range checks fail. The tests use it as a depth, a length, a tolerance and a
// thickness to show that no loop or conversion depends on a valid number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A depth column: its pictures are (top, bottom) depth pairs. Placing a picture records it and
// puts a text of TextHigh beside it (aligned to its top), so the text cursor moves as a column's
// would.
class TTestColumn : public TTestAreaElement {
 public:
  // One record per placing attempt, not per picture, so a picture tried on two pages appears
  // twice. The defaulted comparison is exact for the double as well. The tests comparing whole
  // records therefore use whole metres, and the one with fractions compares heights within a
  // tolerance.
  struct TPlacement {
    std::int32_t Picture;
    double High;
    std::int32_t Top;
    std::int32_t Bottom;
    bool operator==(const TPlacement&) const = default;
  };

  std::vector<std::pair<double, double>> Pictures;
  std::string DepthUnit = "m";
  double SumM = 0;
  double Maecht = 0;
  double MaxTiefe = 0;
  std::int32_t BaseOffset = 0;   // what CalculateBasePY answers
  std::int32_t BaseOffsetX = 0;  // what CalculateBasePX answers
  std::int32_t YBaseOffset = 0;
  // Any value but 0 makes the preparation fail, and the calculation then reports this same value
  // as its error code.
  std::uint8_t PrepareResult = 0;
  // With the default of 0 the texts take no room and the pictures alone decide where a page
  // breaks.
  std::int32_t TextHigh = 0;
  // Picture numbers start at 0, so -1 matches none and no placing fails unless a test chooses a
  // picture.
  std::int32_t FailingPicture = -1;
  bool AngleTexts = false;
  bool AbsoluteTexts = false;
  // When set, the override of GetProblemInfo leaves the record alone, so that a test can see what
  // the caller had written into it beforehand.
  bool KeepsProblemInfo = false;
  std::vector<TPlacement> Placed;
  // Counts the calls of ReleaseCalculation, so a test can check that a started preparation is
  // released exactly once, also when it failed.
  std::int32_t Released = 0;

  bool HasPict() override { return !Pictures.empty(); }
  std::int32_t PictCount() override { return static_cast<std::int32_t>(Pictures.size()); }
  // A number outside the list answers depth 0 and does not read past the vector. This matters
  // because a slave may also be asked to place the number right after its last picture.
  double PictHG(std::int32_t Nr) override { return InRange(Nr) ? Pictures[static_cast<std::size_t>(Nr)].first : 0; }
  double PictLG(std::int32_t Nr) override { return InRange(Nr) ? Pictures[static_cast<std::size_t>(Nr)].second : 0; }
  std::string INFO_GetDepthUnitSymbol() override { return DepthUnit; }
  void GetSumAndMae(double& ASumM, double& AMaecht) override {
    ASumM = SumM;
    AMaecht = Maecht;
  }
  double GetMaxTiefe() override { return MaxTiefe; }
  std::int32_t CalculateBasePY(const TWO_System&) override { return BaseOffset; }
  std::int32_t CalculateBasePX(const TWO_System&) override { return BaseOffsetX; }
  std::int32_t CALC_GetYBaseOffset() override { return YBaseOffset; }
  std::uint8_t PrepareCalculation(const TWO_System&) override { return PrepareResult; }
  void ReleaseCalculation() override { ++Released; }
  bool CalculatePlace(TDeviceContext*, const TWO_System&, std::int32_t PictNr, double PictHigh,
                      std::string&) override {
    // The attempt is recorded before the failure check, so a failing picture is still part of the
    // list. Top and bottom are read from the screen fields that the calculation has set before
    // this call.
    Placed.push_back({PictNr, PictHigh, ScreenRealPictureBegin, ScreenActTextEnd});
    if (PictNr == FailingPicture) return false;
    // Text height and block height are the same here, and the alignment is to the picture's top
    // without holes. The call moves ScreenActTextBegin on, so each text starts below the one
    // before, even when the pictures themselves are shorter.
    CheckTextAlign(1, false, TextHigh, TextHigh, AlignedTextBlockTop);
    return true;
  }
  bool UseAngleTiefenText() override { return AngleTexts; }
  bool UseAbsoluteTiefenText() override { return AbsoluteTexts; }
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override {
    if (!KeepsProblemInfo) TTestAreaElement::GetProblemInfo(ProblemInfo);
  }

  // The drawing origin defaults to 0, so calling this without the third argument also clears an
  // origin set earlier.
  void Place(std::int32_t AYPos, std::int32_t AYWide, std::int32_t ABasePY = 0) {
    SetYPos(AYPos);
    SetYWide(AYWide);
    SetBasePY(ABasePY);
  }

 private:
  bool InRange(std::int32_t Nr) const { return Nr >= 0 && static_cast<std::size_t>(Nr) < Pictures.size(); }
};

// Converts between "m", "cm" and "ft".
class TTestDepthUnits final : public IElementDepthUnits {
 public:
  bool Convert(std::string_view ASource, std::string_view ADestination, double AValue,
               double& ATarget) const override {
    const double source = MetresPer(ASource);
    const double destination = MetresPer(ADestination);
    // An unknown unit has the factor 0, which would otherwise be divided by. The call then answers
    // false and leaves the target untouched. Known units go through metres: 1000 cm becomes 1000 *
    // 0.01 / 1 = 10 m.
    if (source == 0 || destination == 0) return false;
    ATarget = AValue * source / destination;
    return true;
  }

 private:
  static double MetresPer(std::string_view AUnit) {
    if (AUnit == "m") return 1;
    if (AUnit == "cm") return 0.01;
    if (AUnit == "ft") return 0.3048;
    return 0;
  }
};

class ElementCalculationTest : public ::testing::Test {
 protected:
  ElementCalculationTest() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses);
    Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    // The frame needs a parent when it is created and is then handed to the same object list. From
    // then on the fixture only keeps a plain pointer to it.
    Frame = Graphic->GraphicObjects()->InsertItem(
        TG_Varnik::CreateWithParent<TTestElementFrame>(Graphic->GraphicObjects()));
    Frame->ScaleParams.emplace();
    // 1:100 on centimetre paper: a metre is 100 paper units. The scale stays unless a test asks.
    Frame->ScaleParams->AutoScaleValue = false;
    // Every master in a test writes its pages into this one list. A test that runs several masters
    // and compares page ranges has to clear it between the runs.
    Frame->FlexPages = &Pages;
  }

  // The frame's master column on a page of AYWide paper units from the top.
  TTestColumn& AddMaster(std::vector<std::pair<double, double>> APictures, std::int32_t AYWide = 500) {
    TTestColumn& column = AddColumn(std::move(APictures), AYWide);
    column.IsMaster = true;
    Frame->Master = &column;
    return column;
  }
  // Adds a column without making it the master, so it behaves as a slave if the frame has one. The
  // reference stays usable after the calling block ends, because the frame keeps the column as its
  // child.
  TTestColumn& AddColumn(std::vector<std::pair<double, double>> APictures, std::int32_t AYWide = 500) {
    TTestColumn& column = *Frame->AddChild<TTestColumn>();
    column.Pictures = std::move(APictures);
    column.Place(0, AYWide);
    return column;
  }
  TTestScaleParams& Scale() { return *Frame->ScaleParams; }
  // Turns the page entries into plain pairs, which the tests can compare and print. The picture
  // numbers in a pair are inclusive at both ends, so {0, 1} is a page with two pictures.
  std::vector<std::pair<std::int32_t, std::int32_t>> PictureRanges() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const TPagePictRange& range : Pages.PagePictures) ranges.emplace_back(range.BeginPic, range.EndPic);
    return ranges;
  }
  // Depth paging stores depths instead of picture numbers, because a break may fall inside a
  // picture. A picture from 0 to 12 can thus be spread over three pairs.
  std::vector<std::pair<double, double>> DepthRanges() const {
    std::vector<std::pair<double, double>> ranges;
    for (const TPageDepthRange& range : Pages.PageDepths) ranges.emplace_back(range.BeginDepth, range.EndDepth);
    return ranges;
  }

  std::unique_ptr<TGClass_Graphic> Graphic;
  TTestElementFrame* Frame = nullptr;
  TFlexPages Pages;
};

// ---- Without scale parameters, and the fold of the drawing origin ----

TEST_F(ElementCalculationTest, WithoutScaleParametersNothingIsCalculatedOrMoved) {
  Frame->ScaleParams.reset();
  TTestColumn& column = AddMaster({{0, 2}});
  column.Place(100, 500, 40);
  // The loop checks two situations with one set of expectations: a master in a frame without scale
  // parameters, and an element with no frame at all. The checks after the loop hold for the lone
  // element only, as the other one does have a master.
  auto alone = TG_Varnik::CreateRoot<TTestColumn>();
  alone->Pictures = {{0, 2}};
  alone->Place(100, 500, 40);
  for (TTestColumn* element : {&column, alone.get()}) {
    element->DoCalculation(nullptr, false);
    EXPECT_FALSE(element->CalcOK);
    EXPECT_EQ(element->CalcError, 0);
    // Even the drawing origin of 40 stays where it is. Without scale parameters the calculation
    // ends before it would fold the origin into the position.
    EXPECT_EQ(element->YPos(), 100);
    EXPECT_EQ(element->YWide(), 500);
    EXPECT_EQ(element->BasePY(), 40);
    EXPECT_EQ(element->GetPageBeg(1), 0);
    EXPECT_EQ(element->GetPageEnd(1), 0);
    EXPECT_TRUE(element->Placed.empty());
    TRect32 rect{};
    EXPECT_FALSE(element->CalculateLayerY(0, 10, 1, 2, 0.01, rect));
    // The frame's values are the neutral ones.
    EXPECT_EQ(element->GetOutScaleFromFrame(), 1);
    EXPECT_EQ(element->GetAngleFactorFromFrame(), 1);
    EXPECT_EQ(element->GetDepthFactorFromFrame(), 1);
    EXPECT_FALSE(element->UseAngleInGraphic());
    EXPECT_FALSE(element->UseDepthFactorInGraphic());
    EXPECT_EQ(element->GetDrawVonUserBreak(2), 0);
    EXPECT_EQ(element->GetDrawBisUserBreak(2), 0);
    EXPECT_FALSE(element->CheckAutoScaling());
  }
  EXPECT_EQ(alone->CALC_GetMaster(), nullptr);
  EXPECT_EQ(alone->CALC_GetMasterPageCount(), 0);
  EXPECT_EQ(alone->CALC_GetMasterDepthUnitSymbol(), "m");
  EXPECT_EQ(alone->CALC_GetMaxYBaseOffset(), 0);
  EXPECT_FALSE(alone->InPrimaryCalc());
}

TEST_F(ElementCalculationTest, AnElementLeftUncalculatedFoldsItsDrawingOriginIntoItsPosition) {
  struct Case {
    const char* Name;
    std::vector<std::pair<double, double>> Pictures;
    std::uint8_t PrepareResult;
    std::uint8_t CalcError;
  };
  // The three cases leave the calculation at different points. An empty column is no error and
  // keeps code 0, a failed preparation passes its own code 5 on, and a slave whose frame has no
  // master gets 7.
  const Case cases[] = {
      {"no pictures", {}, 0, 0},
      {"preparation fails", {{0, 1}}, 5, 5},
      {"no master", {{0, 1}}, 0, 7},
  };
  for (const Case& c : cases) {
    TTestColumn& column = AddColumn(c.Pictures);
    column.Place(100, 500, 40);
    // The computed origin equals the one already set, so recalculating it moves nothing. What the
    // test sees is the folding alone: 100 + 40 = 140 for the position, 500 - 40 = 460 for the
    // size, and 0 for the origin.
    column.BaseOffset = 40;
    column.PrepareResult = c.PrepareResult;
    column.DoCalculation(nullptr, false);
    EXPECT_FALSE(column.CalcOK) << c.Name;
    EXPECT_EQ(column.CalcError, c.CalcError) << c.Name;
    EXPECT_EQ(column.YPos(), 140) << c.Name;
    EXPECT_EQ(column.YWide(), 460) << c.Name;
    EXPECT_EQ(column.BasePY(), 0) << c.Name;
    EXPECT_EQ(column.InnerBottom, 460) << c.Name;
    // Release pairs with preparation. A column without pictures does not get that far, while the
    // other two are released once, even though one of them failed while preparing.
    EXPECT_EQ(column.Released, c.Pictures.empty() ? 0 : 1) << c.Name;
  }
}

TEST_F(ElementCalculationTest, ANewDrawingOriginKeepsTheOuterEdges) {
  struct Case {
    std::int32_t Position;
    std::int32_t Size;
    std::int32_t Before;
    std::int32_t After;
    std::int32_t NewPosition;
    std::int32_t NewSize;
  };
  // The position moves by the old origin less the new one and the size by the opposite amount, so
  // the far edge stays. From 0 to 40 gives 100 - 40 = 60 and 540, and 60 + 540 is again 600. In
  // the last case the position would fall below the smallest 32-bit number and stops there, and
  // the minimum is written as a difference because its digits alone do not fit an int.
  const Case cases[] = {
      {100, 500, 0, 40, 60, 540},
      {100, 500, 40, 10, 130, 470},
      {100, 500, 40, 40, 100, 500},
      {-2147483600, 100, 0, 100, -2147483647 - 1, 200},
  };
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const Case& c : cases) {
    TTestColumn& column = AddColumn({});
    column.Place(c.Position, c.Size, c.Before);
    column.SetXPos(c.Position);
    column.SetXWide(c.Size);
    column.SetBasePX(c.Before);
    // Both axes get the same numbers, so one table covers the vertical and the horizontal
    // correction, which must follow the same rule.
    column.BaseOffset = column.BaseOffsetX = c.After;
    column.CorrectBasePY(world);
    column.CorrectBasePX(world);
    EXPECT_EQ(std::make_tuple(column.YPos(), column.YWide(), column.BasePY(), column.InnerBottom),
              std::make_tuple(c.NewPosition, c.NewSize, c.After, c.NewSize))
        << c.Before << " to " << c.After;
    EXPECT_EQ(std::make_tuple(column.XPos(), column.XWide(), column.BasePX(), column.InnerRight),
              std::make_tuple(c.NewPosition, c.NewSize, c.After, c.NewSize))
        << c.Before << " to " << c.After;
  }
}

// ---- User breaks ----

TEST_F(ElementCalculationTest, UserBreaksCountThePagesUpToAThousand) {
  struct Case {
    double Length;
    double Interval;
    bool CalcOK;
    std::uint8_t CalcError;
    std::int32_t Pages;
  };
  // The count is the length divided by the interval, rounded up: 45 / 10 gives 5 and 40 / 10 gives
  // exactly 4. A length of 10000 gives 1000 pages, which is still accepted. 10010 would need 1001,
  // so it fails with code 4 and leaves a count of 1, as does a length that is no number.
  const Case cases[] = {
      {45, 10, true, 0, 5},       {40, 10, true, 0, 4},         {10000, 10, true, 0, 1000},
      {10010, 10, false, 4, 1},   {kNaN, 10, false, 4, 1},
  };
  for (const Case& c : cases) {
    TTestColumn& master = AddMaster({{0, 1}});
    Scale().UserBreakValue = true;
    Scale().UserBreakByValue = c.Interval;
    Scale().AutoRangeValue = true;
    master.MaxTiefe = c.Length;
    master.DoCalculation(nullptr, false);
    EXPECT_EQ(master.CalcOK, c.CalcOK) << c.Length;
    EXPECT_EQ(master.CalcError, c.CalcError) << c.Length;
    EXPECT_EQ(Pages.PageCount, c.Pages) << c.Length;
    // With user breaks the pages follow from the depths alone, so no picture of the master is
    // placed while counting.
    EXPECT_TRUE(master.Placed.empty());
  }
  // Without AutoRange the final range gives the length.
  TTestColumn& master = AddMaster({{0, 1}});
  // The interval of 10 and the user break setting are still in force from the loop. The last case
  // left a page count of 1, so the 5 expected below must come from this range.
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 5;
  Scale().RangeToValue = 50;
  master.DoCalculation(nullptr, false);
  EXPECT_EQ(Pages.PageCount, 5);
}

TEST_F(ElementCalculationTest, UserBreakDepthsBeginAtTheBreakAboveTheRange) {
  TTestColumn& master = AddMaster({{12, 30}});
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 5;
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 12;
  Scale().RangeToValue = 30;
  // The range starts at 12, and the break at or above it is two intervals of 5, so page 1 begins
  // at 10. Each further page adds 5: page 3 begins at 10 + 2 * 5 = 20, and page 1 ends at 15.
  EXPECT_EQ(master.GetDrawVonUserBreakD(), 10);
  EXPECT_EQ(master.GetDrawVonUserBreak(1), 10);
  EXPECT_EQ(master.GetDrawVonUserBreak(3), 20);
  EXPECT_EQ(master.GetDrawBisUserBreak(1), 15);
  EXPECT_EQ(master.GetPageMeter(), 5);
  master.DoCalculation(nullptr, false);
  ASSERT_TRUE(master.CalcOK);
  EXPECT_EQ(master.GetPageBeg(2), 15);
  EXPECT_EQ(master.GetPageEnd(2), 20);

  // With AutoRange and a lowered drawing origin, page 1 begins at the first picture.
  Scale().AutoRangeValue = true;
  master.SetBasePY(30);
  // The first picture starts at 12, below the break at 10, so the break still counts. With a
  // picture from 3 the page begins at 3 instead. Only the start of page 1 gives way like this; its
  // end and page 2 stay at 15.
  EXPECT_EQ(master.GetPageBeg(1), 10);
  master.Pictures = {{3, 30}};
  EXPECT_EQ(master.GetPageBeg(1), 3);
  EXPECT_EQ(master.GetPageBeg(2), 15);
  EXPECT_EQ(master.GetPageEnd(1), 15);

  // A zero interval is no user break: the page meter is the page's length.
  Scale().UserBreakByValue = 0;
  // The origin takes 100 of the 500 paper units, which leaves 400, or 4 m at 1:100.
  master.Place(0, 500, 100);
  EXPECT_EQ(master.GetDrawVonUserBreakD(), 0);
  EXPECT_DOUBLE_EQ(master.GetPageMeter(), 4);
}

// ---- Picture paging ----

TEST_F(ElementCalculationTest, PicturePagingBreaksBeforeThePictureThatDoesNotFit) {
  // A page of 500 paper units holds 5 m.
  TTestColumn& master = AddMaster({{0, 2}, {2, 4}, {4, 7}, {7, 9}});
  master.DoCalculation(nullptr, false);
  ASSERT_TRUE(master.CalcOK);
  EXPECT_EQ(master.CalcError, 0);
  EXPECT_EQ(Pages.PageCount, 2);
  // The pair counts pictures and not depths. Page 1 ends after picture 1 at 400, as picture 2
  // would reach 700 on a page of 500. On page 2, picture 3 ends exactly at 500, which still fits.
  EXPECT_EQ(PictureRanges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {2, 3}}));
  // Picture 2 is placed on page 1, does not fit, and again on page 2 at the page's top.
  const std::vector<TTestColumn::TPlacement> placed = {
      {0, 2, 0, 200}, {1, 2, 200, 400}, {2, 3, 400, 700}, {2, 3, 0, 300}, {3, 2, 300, 500}};
  EXPECT_EQ(master.Placed, placed);
  const struct {
    std::int32_t Page;
    double Begin;
    double End;
  } ranges[] = {{1, 0, 4}, {2, 4, 9}, {3, 0, 0}};
  for (const auto& r : ranges) {
    EXPECT_EQ(master.GetPageBeg(r.Page), r.Begin) << r.Page;
    EXPECT_EQ(master.GetPageEnd(r.Page), r.End) << r.Page;
  }
  EXPECT_TRUE(master.DRAW_IsOnPage(2));
  EXPECT_FALSE(master.DRAW_IsOnPage(3));
  EXPECT_EQ(master.InnerBottom, master.YWide());
}

TEST_F(ElementCalculationTest, PicturePagingMovesTheDrawingOriginOnlyOnPageOne) {
  TTestColumn& master = AddMaster({{0, 2}, {2, 5}, {5, 6}});
  Scale().MoveNullBaseValue = true;
  // The offset lowers where page 1 starts placing, but it is not written into the column: its own
  // drawing origin still reads 0 afterwards.
  Frame->MaxYBaseOffset = 50;
  master.DoCalculation(nullptr, false);
  ASSERT_TRUE(master.CalcOK);
  // Page 1 starts 50 lower, so the second picture (to 550) breaks; page 2 starts at the top.
  const std::vector<TTestColumn::TPlacement> placed = {
      {0, 2, 50, 250}, {1, 3, 250, 550}, {1, 3, 0, 300}, {2, 1, 300, 400}};
  EXPECT_EQ(master.Placed, placed);
  EXPECT_EQ(master.BasePY(), 0);
}

TEST_F(ElementCalculationTest, APictureTallerThanAPageFailsInsteadOfLooping) {
  // A picture of 6 m needs 600 units and does not fit a page of 500 even from the top. It is tried
  // once more on a fresh page, and failing there again ends the paging with code 3. In the second
  // column picture 0 is placed once and picture 1 twice, which makes the upper limit of three
  // attempts.
  const std::vector<std::pair<double, double>> columns[] = {{{0, 6}}, {{0, 2}, {2, 8}}};
  for (const auto& pictures : columns) {
    Pages.Clear();
    TTestColumn& master = AddMaster(pictures);
    master.DoCalculation(nullptr, false);
    EXPECT_FALSE(master.CalcOK);
    EXPECT_EQ(master.CalcError, 3);
    EXPECT_LE(master.Placed.size(), 3u);
  }
}

TEST_F(ElementCalculationTest, TheTextBesidePicturesBreaksThePageToo) {
  // Each picture's text is 150 high: the fourth text would end below the page.
  TTestColumn& master = AddMaster({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
  // The pictures alone need 400 units and would fit on one page. The texts are stacked as 0 to
  // 150, 150 to 300 and 300 to 450, so the fourth would end at 600 and takes its picture to page
  // 2.
  master.TextHigh = 150;
  master.DoCalculation(nullptr, false);
  ASSERT_TRUE(master.CalcOK);
  EXPECT_EQ(PictureRanges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}, {3, 3}}));
}

TEST_F(ElementCalculationTest, AFailedPlaceEndsThePagingWithCodeThree) {
  TTestColumn& master = AddMaster({{0, 1}, {1, 2}, {2, 3}});
  master.FailingPicture = 1;
  master.DoCalculation(nullptr, false);
  EXPECT_FALSE(master.CalcOK);
  EXPECT_EQ(master.CalcError, 3);
  // The two entries are picture 0 and the failing picture 1. Picture 2 is not tried any more.
  EXPECT_EQ(master.Placed.size(), 2u);
}

TEST_F(ElementCalculationTest, NaNDepthsReachThePageAsZeroAndThePagingEnds) {
  TTestColumn& master = AddMaster({{0, kNaN}, {kNaN, 3}});
  master.DoCalculation(nullptr, false);
  EXPECT_TRUE(master.CalcOK);
  ASSERT_EQ(master.Placed.size(), 2u);
  // The bottom of the first picture and the top of the second are not numbers and arrive as 0.
  // Converting such a value to an integer directly is undefined in C++, so it has to be replaced
  // first.
  EXPECT_EQ(master.Placed[0].Bottom, 0);
  EXPECT_EQ(master.Placed[1].Top, 0);

  // The same column is paged again, now by depths. It ends with a single page from 0 to 3, since
  // the undefined depths neither cause a break nor keep the loop running.
  Scale().AutoBreakValue = true;
  master.DoCalculation(nullptr, false);
  EXPECT_TRUE(master.CalcOK);
  EXPECT_EQ(DepthRanges(), (std::vector<std::pair<double, double>>{{0, 3}}));
  TRect32 rect{};
  EXPECT_FALSE(master.CalculateLayerY(0, 10, kNaN, kNaN, 0.01, rect));
}

// ---- Depth paging ----

TEST_F(ElementCalculationTest, DepthPagingBreaksAtAFullPageOrAtTheRoundedPageLength) {
  struct Case {
    const char* Name;
    std::vector<std::pair<double, double>> Pictures;
    std::int32_t TextHigh;
    std::vector<std::pair<double, double>> Ranges;
    std::vector<double> Heights;
  };
  // 5 m a page: tolerance 0.5, rounding step 0.5.
  const Case cases[] = {
      {"the previous picture ends within the tolerance of a full page",
       {{0, 3}, {3, 4.8}, {4.8, 9}},
       0,
       {{0, 4.8}, {4.8, 9}},
       {3, 1.8, 4.2}},
      {"a picture longer than pages breaks at rounded page lengths",
       {{0, 12}},
       0,
       {{0, 5}, {5, 10}, {10, 12}},
       {12, 7, 2}},
      {"a text below the page breaks at the picture's bottom",
       {{0, 4}, {4, 4.5}, {4.5, 5}},
       450,
       {{0, 4.5}, {4.5, 5}},
       {4, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    Pages.Clear();
    TTestColumn& master = AddMaster(c.Pictures);
    Scale().AutoBreakValue = true;
    master.TextHigh = c.TextHigh;
    master.DoCalculation(nullptr, false);
    ASSERT_TRUE(master.CalcOK) << c.Name;
    EXPECT_EQ(DepthRanges(), c.Ranges) << c.Name;
    EXPECT_EQ(Pages.PageCount, static_cast<std::int32_t>(c.Ranges.size())) << c.Name;
    ASSERT_EQ(master.Placed.size(), c.Heights.size()) << c.Name;
    for (std::size_t i = 0; i < c.Heights.size(); ++i) EXPECT_NEAR(master.Placed[i].High, c.Heights[i], 1e-9) << c.Name;
    // Page 2 is read without a check of the count, so every case in the table needs at least two
    // ranges.
    EXPECT_EQ(master.GetPageBeg(2), c.Ranges[1].first) << c.Name;
    EXPECT_EQ(master.GetPageEnd(2), c.Ranges[1].second) << c.Name;
  }
}

TEST_F(ElementCalculationTest, DepthPagingOnAPageShorterThanTheStepEndsWithCodeFour) {
  // Five paper units hold only 0.05 m. The number of pages, not the depth reached, is what ends
  // this paging.
  TTestColumn& master = AddMaster({{0, 1}}, 5);
  Scale().AutoBreakValue = true;
  master.DoCalculation(nullptr, false);
  EXPECT_FALSE(master.CalcOK);
  EXPECT_EQ(master.CalcError, 4);
  // The count includes the page that went past the limit, so it stands one above the maximum.
  EXPECT_EQ(Pages.PageCount, kMaxCalculatedPages + 1);
}

// The failed master keeps the page that passed the bound, so the document counts 1001 pages; its
// multi-page answers refuse it with the element's bound instead, and a document within the
// bound answers its pages.
TEST_F(ElementCalculationTest, ADocumentHoldsToTheBoundOfItsMastersPaging) {
  // The refusal is compared word for word below, so the test fixes the message language and
  // source. The default limits are put in force for the same span.
  TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  const TAnswerBoundsScope bounds(TAnswerLimits{});
  TTestColumn& master = AddMaster({{0, 1}}, 5);
  Scale().AutoBreakValue = true;
  master.DoCalculation(nullptr, false);
  ASSERT_EQ(master.CalcError, kCalcErrorTooManyPages);
  // The graphic takes over the pages here, after the calculation and before any count is asked.
  // The second half repeats the call, because the paging has changed in between.
  Graphic->SetGRLPagesC();
  EXPECT_EQ(PortalPageCount(*Graphic), kMaxCalculatedPages + 1);
  const TRaisedVarnikError refused = ExpectVarnikError([&] { CheckedDocumentPageCount(*Graphic); });
  EXPECT_EQ(refused.ID, kMsgAnswerExceedsLimit);
  EXPECT_EQ(refused.Lines, "The answer exceeds the limit of pages of one log = 1000.\n");

  // The failed run's pages are removed and the column gets its 500 units back. The depths now
  // reach 12 m at 5 m a page, so several pages result, well within the limit.
  Pages.Clear();
  master.Pictures = {{0, 3}, {3, 7}, {7, 12}};
  master.Place(0, 500);
  master.DoCalculation(nullptr, false);
  ASSERT_TRUE(master.CalcOK);
  Graphic->SetGRLPagesC();
  EXPECT_EQ(CheckedDocumentPageCount(*Graphic), Pages.PageCount);
  EXPECT_GT(Pages.PageCount, 1);
}

TEST_F(ElementCalculationTest, RoundingStepsOfDepthPaging) {
  const struct {
    double Tolerance;
    double Step;
  } cases[] = {{0.1, 0.1}, {0.2, 0.2}, {0.4, 0.5}, {4.83, 5}, {19.9, 10}, {99.9, 50}, {100, 100}, {kNaN, 100}};
  for (const auto& c : cases) EXPECT_EQ(DepthRoundingStep(c.Tolerance), c.Step) << c.Tolerance;
}

TEST_F(ElementCalculationTest, AScaleOfZeroIsNeverDividedBy) {
  // By depths the out-scale is needed at once; by pictures the scale check fails first.
  for (const bool autoBreak : {true, false}) {
    TTestColumn& master = AddMaster({{0, 1}});
    Scale().ScaleValue = 0;
    Scale().AutoBreakValue = autoBreak;
    master.DoCalculation(nullptr, false);
    EXPECT_FALSE(master.CalcOK);
    EXPECT_EQ(master.CalcError, 2) << autoBreak;
    EXPECT_TRUE(master.Placed.empty());
  }
  TTestColumn& slave = AddColumn({{0, 1}});
  // The loop's reference is gone, but the column lives on in the frame, which still names it as
  // master. CalcOK is set by hand because the slave would otherwise stop with the code for waiting
  // and not reach the scale of 0.
  TTestColumn& master = *static_cast<TTestColumn*>(Frame->Master);
  master.CalcOK = true;
  slave.DoCalculation(nullptr, false);
  EXPECT_EQ(slave.CalcError, 2);
  std::int32_t top = 0;
  // The frame's out-scale is passed on as it is, so the layer calculation must refuse it by itself
  // before using it as a divisor.
  EXPECT_FALSE(slave.CalculateLayerY(0, 10, 1, slave.GetOutScaleFromFrame(), top));
}

TEST_F(ElementCalculationTest, WithoutAutomaticBreakOrScalingTheMasterIsNotPlaced) {
  TTestColumn& master = AddMaster({{0, 10}});
  // 10 m need 1000 units on a page of 500, and with no scaling allowed the thickness does not fit.
  // The picture paging tests leave this value at 0, which always fits, and so they get past this
  // check.
  master.Maecht = 10;
  master.DoCalculation(nullptr, false);
  EXPECT_EQ(master.CalcError, 2);
  EXPECT_EQ(Scale().ScaleValue, 100u);
}

// ---- Automatic scaling ----

TEST_F(ElementCalculationTest, AutomaticScalingFindsTheScaleAndSaysWhetherTheThicknessFits) {
  struct Case {
    const char* Name;
    double Sum;
    double Thickness;
    std::int32_t Height;
    bool AutoScale;
    bool FitToPage;
    std::uint32_t ScaleBefore;
    std::uint32_t ScaleAfter;
    bool Fits;
  };
  // A thickness of 120 m on 2400 units gives 120 * 10000 / 2400 = 500, one more is 501, and that
  // is rounded up to 600. At 1:600 the column takes 2000 units, so it fits. Automatic scaling only
  // ever raises the scale and keeps 1000, whereas fitting to the page puts 600 in its place.
  const Case cases[] = {
      {"automatic: 501 rounded up", 120, 120, 2400, true, false, 100, 600, true},
      {"automatic keeps a larger scale", 120, 120, 2400, true, false, 1000, 1000, true},
      {"the sum decides when larger", 3000, 10, 2400, true, false, 100, 1500, true},
      {"fit to page always replaces", 120, 120, 2400, false, true, 1000, 600, true},
      {"fit to page at a height of 150 keeps the scale", 120, 120, 150, false, true, 1000, 1000, false},
      {"automatic at a height of 0 keeps the scale", 120, 120, 0, true, false, 1000, 1000, false},
      {"neither: the scale stays, the thickness does not fit", 120, 120, 2400, false, false, 100, 100, false},
      {"above 65535 without a 16-bit clamp", 1000, 1000, 100, true, false, 100, 101000, true},
      {"a huge thickness saturates", 1e12, 1e12, 100, true, false, 100, 4294967295u, false},
      {"a thickness that is no number", 10, kNaN, 2400, true, false, 100, 100, false},
      {"a scale of 0 fits nothing", 0, 0, 2400, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    TTestColumn& column = AddColumn({{0, 1}}, c.Height);
    column.SumM = c.Sum;
    column.Maecht = c.Thickness;
    Scale().AutoScaleValue = c.AutoScale;
    Scale().FitToPageValue = c.FitToPage;
    Scale().ScaleValue = c.ScaleBefore;
    // The answer and the stored scale are checked apart, as they can disagree: a huge thickness
    // changes the scale to the largest 32-bit number and still does not fit.
    EXPECT_EQ(column.CheckAutoScaling(), c.Fits) << c.Name;
    EXPECT_EQ(Scale().ScaleValue, c.ScaleAfter) << c.Name;
  }
  // The height is the element's less its base offset.
  TTestColumn& column = AddColumn({{0, 1}}, 2550);
  column.SumM = column.Maecht = 120;
  // 2550 less the offset of 150 leaves the 2400 of the table's first case, and so the same result
  // of 600. Without the subtraction the quotient would be about 470 and the scale would come out
  // lower.
  column.YBaseOffset = 150;
  Scale().FitToPageValue = true;
  column.CheckAutoScaling();
  EXPECT_EQ(Scale().ScaleValue, 600u);
}

TEST_F(ElementCalculationTest, ScaleNumbersRoundUpToTheirStep) {
  const struct {
    double N;
    std::uint32_t Rounded;
  } cases[] = {{7, 10},       {19, 20},       {20, 20},     {101, 125},        {200, 200},  {499, 500},
               {501, 600},    {1001, 1500},   {9999, 10000}, {12345, 13000},   {0, 5},      {-40, 5},
               {kNaN, 5},     {1e300, 4294967295u}};
  for (const auto& c : cases) EXPECT_EQ(RoundUpScaleNumber(c.N), c.Rounded) << c.N;
}

TEST_F(ElementCalculationTest, DepthsConvertThroughTheUnitCatalogue) {
  TTestColumn& column = AddColumn({{0, 1}}, 100);
  column.DepthUnit = "cm";
  column.Maecht = 1000;  // 10 m
  Scale().AutoScaleValue = true;
  // Neutral: no unit converts, the centimetres count as metres.
  column.CheckAutoScaling();
  // Counted as 1000 m on 100 units, the thickness gives 100000 and one more, rounded up to 101000.
  EXPECT_EQ(Scale().ScaleValue, 101000u);

  // The converter is in force for as long as this object lives, which is to the end of the test,
  // so the master's feet below are converted through it too.
  const TFrameDataSourceFakes fakes(TFrameDataFakes{.DepthUnits = std::make_unique<TTestDepthUnits>()});
  // The scale has to go back to 100 first, since automatic scaling would keep the larger 101000.
  // Converted to 10 m, the column needs 1001, which becomes 1500.
  Scale().ScaleValue = 100;
  column.CheckAutoScaling();
  EXPECT_EQ(Scale().ScaleValue, 1500u);

  TTestColumn& master = AddMaster({{0, 1}});
  master.DepthUnit = "ft";
  EXPECT_EQ(column.CALC_GetMasterDepthUnitSymbol(), "ft");
  // The value is taken in the master's unit and converted to the unit asked for: 10 ft are 3.048
  // m. For a unit the converter does not know, such as "km", the number comes back unchanged.
  EXPECT_DOUBLE_EQ(column.CALC_GetMasterDepthValue("m", 10), 3.048);
  EXPECT_DOUBLE_EQ(column.CALC_GetMasterDepthValue("ft", 10), 10);
  EXPECT_DOUBLE_EQ(column.CALC_GetMasterDepthValue("km", 10), 10);
}

// ---- Slaves ----

TEST_F(ElementCalculationTest, SlavesPlaceTheirPicturesOnTheMastersPages) {
  TTestColumn& master = AddMaster({{0, 2}, {2, 4}, {4, 7}, {7, 9}});
  master.DoCalculation(nullptr, false);
  ASSERT_TRUE(master.CalcOK);
  // Picture 1 runs from 3 to 6 m across the master's page break at 4. It is therefore placed in
  // two parts, 1 m on page 1 and 2 m on page 2, which makes four placings out of three pictures.
  TTestColumn& slave = AddColumn({{1, 3}, {3, 6}, {6, 8}}, 300);
  slave.BaseOffset = 20;
  slave.DoCalculation(nullptr, true);
  // The origin of 20 moves the slave's top to -20. Its height is then set to reach the master's
  // end at 500, which gives 520, whatever the 300 it had before.
  ASSERT_TRUE(slave.CalcOK);
  // The slave ends where the master ends.
  EXPECT_EQ(slave.YWide(), 520);
  EXPECT_EQ(slave.InnerBottom, 520);
  EXPECT_EQ(slave.BasePY(), 20);
  // The slave is not calculated while it places, so its own top (-20) is the null line; page 1
  // of the graphic counts from the range start. The place behind the last picture follows it.
  const std::vector<TTestColumn::TPlacement> placed = {
      {0, 2, 80, 280}, {1, 1, 280, 380}, {1, 2, 380, 580}, {2, 2, 580, 780}, {3, 0, 580, 780}};
  EXPECT_EQ(slave.Placed, placed);
  // The slave's page ranges are the master's.
  EXPECT_EQ(slave.GetPageBeg(2), 4);
  EXPECT_EQ(slave.GetPageEnd(2), 9);
  EXPECT_EQ(slave.CALC_GetMasterPageCount(), 2);
  EXPECT_TRUE(slave.DRAW_IsOnPage(2));
  EXPECT_FALSE(slave.DRAW_IsOnPage(3));
  // Without NullBased no place follows the last picture.
  slave.Placed.clear();
  slave.DoCalculation(nullptr, false);
  EXPECT_EQ(slave.Placed.size(), 4u);
}

TEST_F(ElementCalculationTest, ASlaveWaitsForItsMaster) {
  const struct {
    bool WithMaster;
    bool MasterCalculated;
    std::uint8_t CalcError;
  } cases[] = {{false, false, 7}, {true, false, 1}};
  for (const auto& c : cases) {
    Frame->Master = nullptr;
    if (c.WithMaster) AddMaster({{0, 1}}).CalcOK = c.MasterCalculated;
    TTestColumn& slave = AddColumn({{0, 1}});
    slave.DoCalculation(nullptr, false);
    EXPECT_FALSE(slave.CalcOK);
    EXPECT_EQ(slave.CalcError, c.CalcError);
    EXPECT_TRUE(slave.Placed.empty());
  }
}

TEST_F(ElementCalculationTest, TheNullBaseLineIsTheMastersDrawingOrigin) {
  TTestColumn& master = AddMaster({{0, 1}});
  master.Place(100, 500, 30);
  TTestColumn& slave = AddColumn({{0, 1}});
  slave.Place(80, 500);
  // Until it is calculated, the slave uses its own top, 80. Afterwards it uses the master's
  // position plus origin, 100 + 30 = 130, so that equal depths lie on one line in both columns.
  // Without a master it falls back to its own top.
  EXPECT_EQ(slave.GetNullBaseLine(), 80);
  slave.CalcOK = true;
  EXPECT_EQ(slave.GetNullBaseLine(), 130);
  master.CalcOK = true;
  EXPECT_EQ(master.GetNullBaseLine(), 130);
  Frame->Master = nullptr;
  EXPECT_EQ(slave.GetNullBaseLine(), 80);
}

// ---- Layers in page Y ----

TEST_F(ElementCalculationTest, LayersAreClippedToThePageAndPlacedFromTheNullBaseLine) {
  struct Case {
    const char* Name;
    double LayerStart;
    double LayerEnd;
    std::int32_t CurrentPage;
    bool AutoRange;
    bool MoveNullBase;
    bool Inside;
    double NewStart;
    double NewEnd;
    std::int32_t Top;
    std::int32_t Bottom;
  };
  // Page 10 to 20 m at 1:100, the element's top at 100.
  const Case cases[] = {
      {"reaches into the page", 5, 15, 1, true, false, true, 10, 15, 1100, 1600},
      {"inside", 12, 18, 1, true, false, true, 12, 18, 1300, 1900},
      {"over the whole page", 5, 25, 1, true, false, true, 10, 20, 1100, 2100},
      {"touches the page start only", 5, 10, 1, true, false, false, 0, 0, 0, 0},
      {"begins at the page end", 20, 25, 1, true, false, false, 0, 0, 0, 0},
      {"a depth at the page start", 10, 10, 1, true, false, true, 10, 10, 1100, 1100},
      {"from the range start", 12, 18, 1, false, false, true, 12, 18, 400, 1000},
      {"with the moved null base", 12, 18, 1, false, true, true, 12, 18, 440, 1040},
      {"on page 2 from the page start", 12, 18, 2, false, true, true, 12, 18, 300, 900},
  };
  TTestColumn& column = AddColumn({{0, 1}});
  column.Place(100, 500);
  Scale().RangeFromValue = 9;
  Frame->MaxYBaseOffset = 40;
  for (const Case& c : cases) {
    Graphic->GraphicPage()->PageInformation.CurrentPage = c.CurrentPage;
    Scale().AutoRangeValue = c.AutoRange;
    Scale().MoveNullBaseValue = c.MoveNullBase;
    double start = 0;
    double end = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    ASSERT_EQ(column.CalculateLayerY(10, 20, c.LayerStart, c.LayerEnd, 0.01, start, end, top, bottom), c.Inside)
        << c.Name;
    // For a layer outside the page only the answer false is checked, so the zeros in those rows
    // are placeholders and promise nothing about the outputs.
    if (!c.Inside) continue;
    EXPECT_EQ(start, c.NewStart) << c.Name;
    EXPECT_EQ(end, c.NewEnd) << c.Name;
    EXPECT_EQ(top, c.Top) << c.Name;
    EXPECT_EQ(bottom, c.Bottom) << c.Name;
  }
  // The last case left page 2 and a moved null base behind. These three settings restore the
  // conditions of the table's first row, which the other forms are compared with.
  Graphic->GraphicPage()->PageInformation.CurrentPage = 1;
  Scale().AutoRangeValue = true;
  Scale().MoveNullBaseValue = false;

  // The other forms answer the same.
  TRect32 rect{7, 0, 8, 0};
  EXPECT_TRUE(column.CalculateLayerY(10, 20, 5, 15, 0.01, rect));
  EXPECT_EQ(rect, (TRect32{7, 1100, 8, 1600}));
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  EXPECT_TRUE(column.CalculateLayerY(10, 20, 5, 15, 0.01, top, bottom));
  EXPECT_EQ(std::make_pair(top, bottom), std::make_pair(1100, 1600));
  EXPECT_TRUE(column.CalculateLayerY(10, 20, 12, 0.01, top));
  EXPECT_EQ(top, 1300);
  double start = 0;
  double end = 0;
  column.ScreenRealPictureBegin = column.ScreenActTextEnd = -1;
  // The last argument decides whether the result also goes into the screen fields that placing and
  // text alignment work with. With false they keep their -1, so a depth can be looked up without
  // disturbing a placing in progress.
  EXPECT_TRUE(column.CalculateLayerY(10, 20, 5, 15, 0.01, start, end, top, bottom, false));
  EXPECT_EQ(column.ScreenRealPictureBegin, -1);
  EXPECT_TRUE(column.CalculateLayerY(10, 20, 5, 15, 0.01, start, end, top, bottom, true));
  EXPECT_EQ(column.ScreenRealPictureBegin, 1100);
  EXPECT_EQ(column.ScreenActTextEnd, 1600);
  // An empty page holds nothing.
  EXPECT_FALSE(column.CalculateLayerY(10, 10, 5, 15, 0.01, rect));
}

// ---- Texts ----

TEST_F(ElementCalculationTest, TextBlocksAlignBesideThePicture) {
  struct Case {
    const char* Name;
    std::int32_t Align;
    bool AllowHoles;
    std::int32_t TextBegin;
    std::int32_t PictureBegin;
    std::int32_t PictureEnd;
    std::int32_t Netto;
    std::int32_t Block;
    std::int32_t NextTextBegin;
    std::int32_t BlockTop;
  };
  // For the top alignment the next text begins at the picture's end or at the text's own end,
  // whichever is lower: 150 + 30 = 180 passes a picture ending at 160. If holes are allowed, the
  // text moves up so that it ends with the picture, 120 - 40 = 80, but not above the previous
  // text: 80 - 40 = 40 stays at 50.
  const Case cases[] = {
      {"top, moved down to the picture", 1, false, 50, 100, 200, 30, 20, 200, 100},
      {"top, below the previous text", 1, false, 150, 100, 200, 30, 20, 200, 150},
      {"top, a text longer than the picture", 1, false, 150, 100, 160, 30, 20, 180, 150},
      {"top, a hole allowed above the picture's end", 1, true, 50, 100, 120, 40, 20, 120, 80},
      {"top, holes: no room below", 1, true, 50, 100, 80, 40, 20, 90, 50},
      {"centre, the picture lower than the text", 2, false, 100, 100, 120, 50, 30, 150, 110},
      {"centre in the picture", 2, false, 100, 100, 200, 50, 30, 200, 135},
      {"centre, halves cut toward zero", 2, false, 100, 100, 200, 50, 31, 200, 134},
      {"bottom", 3, false, 100, 100, 200, 50, 30, 200, 170},
      {"bottom, a text longer than the picture", 3, false, 100, 100, 120, 50, 30, 150, 120},
      {"no alignment only moves the begin", 0, false, 50, 100, 200, 50, 30, 100, -7},
  };
  // Centre and bottom use the larger of picture and text as their frame. In the picture the block
  // starts at 100 + (100 - 30) / 2 = 135, and with a block of 31 the half of 69 is cut to 34. For
  // the bottom a text of 50 ends at 150, so a block of 30 starts at 120.
  TTestColumn& column = AddColumn({});
  for (const Case& c : cases) {
    column.ScreenActTextBegin = c.TextBegin;
    column.ScreenRealPictureBegin = c.PictureBegin;
    column.ScreenActTextEnd = c.PictureEnd;
    // The value -7 is set again in every pass. It shows that without an alignment the block's top
    // is not written at all.
    std::int32_t blockTop = -7;
    column.CheckTextAlign(c.Align, c.AllowHoles, c.Netto, c.Block, blockTop);
    EXPECT_EQ(column.ScreenActTextBegin, c.NextTextBegin) << c.Name;
    EXPECT_EQ(blockTop, c.BlockTop) << c.Name;
  }
}

TEST_F(ElementCalculationTest, DepthTextsInTheShownForm) {
  struct Case {
    const char* Name;
    bool AngleInGraphic;
    bool AngleTexts;
    bool Absolute;
    const char* Point;
    const char* Comma;
  };
  // 12.345 less an offset of 0.345, an angle factor of 0.5, an elevation of 100.
  const Case cases[] = {
      {"plain", false, false, false, "12.00", "12,00"},
      {"angle depth", false, true, false, "6.00", "6,00"},
      {"angles already in the graphic", true, true, false, "12.00", "12,00"},
      {"absolute", false, true, true, "94.00", "94,00"},
  };
  TTestColumn& column = AddColumn({});
  Scale().AngleFactorValue = 0.5;
  for (const Case& c : cases) {
    Scale().UseAngleInGraphicValue = c.AngleInGraphic;
    column.AngleTexts = c.AngleTexts;
    column.AbsoluteTexts = c.Absolute;
    EXPECT_EQ(column.GetAngleTiefenText(12.345, 100, 0.345, 2), c.Point) << c.Name;
    // The guard lives to the end of the loop pass, so the next case starts with the decimal point
    // again. The same call must follow the locale in force and not keep an earlier form.
    TLocaleGuard comma(CommaLocale());
    EXPECT_EQ(column.GetAngleTiefenText(12.345, 100, 0.345, 2), c.Comma) << c.Name;
  }
}

// ---- Entry points and problems ----

TEST_F(ElementCalculationTest, TheBaseCalculationFixesTheRectangleAndAsksForARepaint) {
  TTestColumn& column = AddColumn({});
  column.SetXPos(30);
  column.Place(40, 100);
  column.SetXWide(200);
  column.SetScreenBuffer(std::make_shared<const TDisplayList>(1, 1, std::vector<TDrawState>{}, std::vector<TPrimitive>{}));
  // The update rectangle is emptied last, after the column has been set up, so that whatever it
  // holds afterwards comes from CalcDrawDC.
  Graphic->G4_UpdRectNew = {};
  column.CalcDrawDC();
  // The rectangle holds edges, not sizes: 30 + 200 = 230 on the right and 40 + 100 = 140 at the
  // bottom.
  EXPECT_EQ(column.ExtR, (TRect32{30, 40, 230, 140}));
  EXPECT_EQ(column.ScreenBuffer(), nullptr);
  EXPECT_EQ(Graphic->G4_UpdRectNew, column.ScreenRefreshRectangle);
}

TEST_F(ElementCalculationTest, TheProblemReportNamesTheCalculationError) {
  struct Case {
    std::uint8_t CalcError;
    std::uint16_t Problem;
    std::uint16_t Solution;
  };
  // The codes 2 and 12 have no problem text of their own and give the same answer as 0. A new
  // calculation code needs its own entry in the report, or it will look like no error here.
  const Case cases[] = {{0, 1180, 0},     {1, 1194, 1195},  {2, 1180, 0},     {3, 1189, 1190},
                        {4, 1191, 1188},  {5, 1192, 1190},  {7, 1235, 1236},  {10, 1312, 1313},
                        {11, 1588, 1589}, {12, 1180, 0}};
  TTestColumn& column = AddColumn({});
  TGL_ProblemInfo info;
  // The frame has no database yet, and that is reported ahead of any calculation code. The table
  // can only be checked once a database is set, which the lines below do before the loop.
  column.GetProblemInfoFrameObjects(info);
  EXPECT_EQ(info.TheProblem, 1184);
  EXPECT_EQ(info.TheLoesung, 3253);
  auto database = TG_Varnik::CreateRoot<TTestAreaElement>();
  Frame->Database = database.get();
  for (const Case& c : cases) {
    column.CalcError = c.CalcError;
    // Texts left from an earlier report are cleared along with the numbers, so a caller can reuse
    // one record for several elements.
    info.TheProblemStr = info.TheLoesungStr = "old";
    column.GetProblemInfoFrameObjects(info);
    EXPECT_EQ(info.TheProblem, c.Problem) << int{c.CalcError};
    EXPECT_EQ(info.TheLoesung, c.Solution) << int{c.CalcError};
    EXPECT_EQ(info.TheProblemStr, "");
    EXPECT_EQ(info.TheLoesungStr, "");
  }
  // A calculated element shows correctly whatever code is left.
  column.CalcOK = true;
  column.GetProblemInfoFrameObjects(info);
  EXPECT_EQ(info.TheProblem, 1180);
}

TEST_F(ElementCalculationTest, AnEmptyPaperUnitIsReportedFirst) {
  TTestColumn& column = AddColumn({});
  Scale().ScalePaperUnitSymbolValue = "";
  TGL_ProblemInfo info;
  column.HandleProblemInfo(info);
  // The paper unit is checked first and the element's own report is asked afterwards with the same
  // record. The base report overwrites all of it, so the earlier finding survives only where the
  // override leaves the record alone, as the flag set next makes it do.
  EXPECT_EQ(info.TheProblem, 1180);  // the base's report replaces it
  column.KeepsProblemInfo = true;
  column.HandleProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 10415);
  EXPECT_EQ(info.TheLoesung, 10416);
  Scale().ScalePaperUnitSymbolValue = "cm";
  // The record must be emptied here, since with a valid unit and a silent override nobody writes
  // to it and the old 10415 would remain.
  info = {};
  column.HandleProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 0);
}

TEST_F(ElementCalculationTest, TheTooManyPagesProblemHasItsText) {
  TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  // 1191 is the problem reported for calculation code 4. Its text names the limit as a number, so
  // changing the page limit means changing the text in both languages.
  EXPECT_NE(GetResourceText(1191).find("1000"), std::string::npos);
  // The German guard is set while the English one is still alive. They end in reverse order, so
  // the language in force before the test comes back last.
  TMessageTableGuard german{TMessageSource::DataFile, gstr_german};
  EXPECT_NE(GetResourceText(1191).find("1000 Seiten"), std::string::npos);
}

TEST_F(ElementCalculationTest, ThePrimaryCalculationIsTheGraphics) {
  TTestColumn& column = AddColumn({});
  EXPECT_FALSE(column.InPrimaryCalc());
  // The state is set on the graphic and read through the column, which shows that the column keeps
  // no copy of its own.
  Graphic->GraphicStates.Include(gsta_InFirstCalculation);
  EXPECT_TRUE(column.InPrimaryCalc());
}

}  // namespace
}  // namespace varnik
