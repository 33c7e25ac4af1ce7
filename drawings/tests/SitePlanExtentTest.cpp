// The extent and scale of a site plan: the map limits from the objects, their rounding to the
// rounding step, the auto frame on whole grid steps with its bound, the map's proportions, the
// plan size on paper and the corner rounding switch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/SitePlanFrameGrid.h"

namespace varnik {
namespace {

struct TExtent {
  double MinR, MaxR, MinH, MaxH;
};

class SitePlanExtentTest : public TDrawingTest {
 protected:
  SitePlanExtentTest() : TDrawingTest("siteplan-extent") {
    FParams = FPlan->SitePlanParams();
    FScenes = FPlan->SitePlanScenes();
  }

  void SetLimits(const TExtent& ALimits) {
    FParams->SetMinRP(ALimits.MinR);
    FParams->SetMaxRP(ALimits.MaxR);
    FParams->SetMinHP(ALimits.MinH);
    FParams->SetMaxHP(ALimits.MaxH);
  }

  TExtent Final() const { return {FParams->FinalMinR, FParams->FinalMaxR, FParams->FinalMinH, FParams->FinalMaxH}; }

  // The auto frame on a map of AWidth × AHeight whose frame scene's grid has ASteps steps.
  void UseAutoFrame(std::int32_t AWidth, std::int32_t AHeight, std::int16_t ASteps) {
    FParams->SetAutoFrame(true);
    FParams->SetDefineMapSize(true);
    FParams->SetMapSizeX(AWidth);
    FParams->SetMapSizeY(AHeight);
    ASSERT_EQ(FScenes->SceneAt(0)->SceneType(), GLOT_DrawRectangle);
    SetFrameStepCount(*FScenes->SceneAt(0), true, ASteps);
  }

  void AddObject(double X, double Y) {
    TGClass_SitePlanObject* object = FPlan->SitePlanObjects()->AddObject();
    object->SetXCalcCoord(X);
    object->SetYCalcCoord(Y);
    FPlan->SitePlanObjects()->HandleObjectsChange();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_SitePlan> FPlan = TG_Varnik::CreateRoot<TGClass_SitePlan>();
  TGClass_SitePlanParams* FParams = nullptr;
  TGClass_SitePlanScenes* FScenes = nullptr;
};

void ExpectExtent(const TExtent& AActual, const TExtent& AExpected, double ATolerance = 1e-9) {
  EXPECT_NEAR(AActual.MinR, AExpected.MinR, ATolerance);
  EXPECT_NEAR(AActual.MaxR, AExpected.MaxR, ATolerance);
  EXPECT_NEAR(AActual.MinH, AExpected.MinH, ATolerance);
  EXPECT_NEAR(AActual.MaxH, AExpected.MaxH, ATolerance);
}

TEST_F(SitePlanExtentTest, WithoutObjectsTheLimitsAreTheFallback) {
  SetLimits({5, 6, 7, 8});
  FPlan->SetFrameToObjectMax();
  EXPECT_EQ(FParams->MinRP(), 0);
  EXPECT_EQ(FParams->MaxRP(), 1000);
  EXPECT_EQ(FParams->MinHP(), 0);
  EXPECT_EQ(FParams->MaxHP(), 1000);
  ExpectExtent(Final(), {0, 1000, 0, 1000});
}

TEST_F(SitePlanExtentTest, OneObjectGivesLimits100WideRoundedToTheStep) {
  AddObject(3500, 5800);
  FPlan->SetFrameToObjectMax();
  EXPECT_EQ(FParams->MinRP(), 3450);
  EXPECT_EQ(FParams->MaxHP(), 5850);
  ExpectExtent(Final(), {3000, 4000, 5000, 6000});
}

// The Part's rounding where it covers the limits; otherwise the nearest covering multiple.
TEST_F(SitePlanExtentTest, TheLimitsRoundOutwardsAndAlwaysCoverTheObjects) {
  struct TCase {
    double Min, Max, Step;
    double FinalMin, FinalMax;
  };
  const std::vector<TCase> cases = {
      {3456, 7891, 1000, 3000, 8000}, {0, 2000, 1000, 0, 2000},     {0, 2000.5, 1000, 0, 3000},
      {0, 2001, 1000, 0, 3000},       {-1500, 500, 1000, -2000, 1000}, {-3000, -1500, 1000, -3000, 0},
      {0.2, 10.2, 0.5, 0, 10.5},      {0.2, 9.7, 0.5, 0, 9.5 + 0.5},  {1000, 1000.4, 1000, 1000, 2000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Min << " ... " << c.Max << " step " << c.Step);
    FParams->SetRoundStep(c.Step);
    SetLimits({c.Min, c.Max, c.Min, c.Max});
    FPlan->CalcFinalFrame();
    ExpectExtent(Final(), {c.FinalMin, c.FinalMax, c.FinalMin, c.FinalMax});
    EXPECT_FALSE(FParams->FinalValuesFited);
  }
  // Without rounding, or with a step not above 0, the limits are the final extent.
  SetLimits({3456, 7891, 12, 13});
  FParams->SetRoundStep(0);
  FPlan->CalcFinalFrame();
  ExpectExtent(Final(), {3456, 7891, 12, 13});
  FParams->SetRoundStep(1000);
  FParams->SetRoundMapLimits(false);
  FPlan->CalcFinalFrame();
  ExpectExtent(Final(), {3456, 7891, 12, 13});
}

TEST_F(SitePlanExtentTest, TheAutoFrameFitsWholeGridSteps) {
  // 1500 × 1000 with 4 steps: 6 across, 4 down, each 250 tenths of a millimetre.
  UseAutoFrame(1500, 1000, 4);
  EXPECT_FALSE(FPlan->AllowRoundCorners());
  SetLimits({0, 600, 0, 400});
  FPlan->CalcFinalFrame();
  // 600 m on 150 mm and 400 m on 100 mm need 1:4000, raised to 1:5000: w = 125 m.
  EXPECT_EQ(FParams->MapScale(), 5000);
  EXPECT_DOUBLE_EQ(FParams->FitStepWide, 125);
  ExpectExtent(Final(), {0, 6 * 125, 0, 4 * 125});
  EXPECT_TRUE(FParams->FinalValuesFited);
  ExpectExtent({FParams->FitFinalMinR, FParams->FitFinalMaxR, FParams->FitFinalMinH, FParams->FitFinalMaxH},
               Final());
}

TEST_F(SitePlanExtentTest, WithObjectsTheFittedFrameIsCentredOnTheLimits) {
  UseAutoFrame(1500, 1000, 4);
  AddObject(100, 100);
  SetLimits({0, 300, 0, 400});
  FPlan->CalcFinalFrame();
  // 0 ... 750 lies three steps above 300: moved down by one step.
  EXPECT_DOUBLE_EQ(FParams->FitStepWide, 125);
  ExpectExtent(Final(), {-125, 625, 0, 500});
}

TEST_F(SitePlanExtentTest, TheWideningGrowsUntilTheFrameCoversTheLimits) {
  UseAutoFrame(1000, 1000, 5);
  // 1000 m on 100 mm: 1:10000, w = 200 m, and 2200 ... 3200 misses 3390. Widened by 1.1 steps of
  // 200 the limits need 1:20000: w = 400 m, 2000 ... 4000.
  SetLimits({2390, 3390, 2390, 3390});
  FPlan->CalcFinalFrame();
  EXPECT_EQ(FParams->MapScale(), 20000);
  EXPECT_DOUBLE_EQ(FParams->FitStepWide, 400);
  ExpectExtent(Final(), {2000, 4000, 2000, 4000});
}

// A scale that never grows (coordinate factor 0) would widen for ever; the bound keeps the
// 1,000th attempt: the limits widened by 1.1 + 998 × 0.1 steps, then fitted.
TEST_F(SitePlanExtentTest, TheAutoFrameStopsAfterOneThousandAttempts) {
  UseAutoFrame(1500, 1000, 4);
  FParams->SetCoordFactor(0);
  SetLimits({0, 600, 0, 400});
  FPlan->CalcFinalFrame();
  EXPECT_EQ(FParams->MapScale(), 1);
  const double w = 250.0 / 10000, widening = 1.1 + 998 * 0.1;
  EXPECT_DOUBLE_EQ(FParams->FitStepWide, w);
  // One attempt more or less would be 10 away.
  EXPECT_NEAR(FParams->FinalMinR, -100 * widening, 2 * w);
  EXPECT_NEAR(FParams->FinalMinH, -100 * widening, 2 * w);
  EXPECT_NEAR(FParams->FinalMaxR - FParams->FinalMinR, 6 * w, 1e-9);
  EXPECT_TRUE(FParams->FinalValuesFited);
}

TEST_F(SitePlanExtentTest, WithoutStepCountsOrWithAQuickViewTheAutoFrameStepsAside) {
  FParams->SetAutoFrame(true);
  FParams->SetDefineMapSize(true);
  SetLimits({3456, 7891, 3456, 7891});
  // No frame uses step counts: the limits are rounded.
  EXPECT_TRUE(FPlan->AllowRoundCorners());
  FPlan->CalcFinalFrame();
  ExpectExtent(Final(), {3000, 8000, 3000, 8000});
  EXPECT_FALSE(FParams->FinalValuesFited);
  // The start a quick view set stays.
  UseAutoFrame(1000, 1000, 5);
  FParams->QVStartSetting = true;
  FPlan->CalcFinalFrame();
  ExpectExtent(Final(), {3000, 8000, 3000, 8000});
  // A quick view's scale: one fit at that scale, nothing recorded.
  FParams->QVStartSetting = false;
  FParams->QVScaleSetting = true;
  FParams->SetMapScale(10000);
  FPlan->CalcFinalFrame();
  EXPECT_EQ(FParams->MapScale(), 10000);
  ExpectExtent(Final(), {3000, 3000 + 5 * 200, 3000, 3000 + 5 * 200});
  EXPECT_FALSE(FParams->FinalValuesFited);
  // A map size of 0 switches the auto frame off.
  FParams->QVScaleSetting = false;
  FParams->SetMapSizeY(0);
  EXPECT_TRUE(FPlan->AllowRoundCorners());
}

TEST_F(SitePlanExtentTest, AGivenMapSizeWidensTheExtentToItsProportions) {
  FParams->SetRoundMapLimits(false);
  FParams->SetDefineMapSize(true);
  struct TCase {
    TExtent Limits;
    std::int32_t SizeX, SizeY;
    TExtent Expected;
  };
  const std::vector<TCase> cases = {
      {{0, 1000, 0, 500}, 1000, 1000, {0, 1000, -250, 750}},
      {{0, 500, 0, 1000}, 1000, 1000, {-250, 750, 0, 1000}},
      {{0, 1000, 0, 500}, 2000, 1000, {0, 1000, 0, 500}},
      {{0, 1000, 0, 0}, 1000, 1000, {0, 1000, 0, 0}},  // an empty range stays
  };
  for (const TCase& c : cases) {
    FParams->SetMapSizeX(c.SizeX);
    FParams->SetMapSizeY(c.SizeY);
    SetLimits(c.Limits);
    FPlan->CheckFinalFrame();
    ExpectExtent(Final(), c.Expected);
  }
  // Without a map size the extent keeps its shape.
  FParams->SetDefineMapSize(false);
  SetLimits({0, 1000, 0, 500});
  FPlan->CheckFinalFrame();
  ExpectExtent(Final(), {0, 1000, 0, 500});
}

TEST_F(SitePlanExtentTest, FrameChangedTakesTheScaleFromTheMapSize) {
  FParams->SetDefineMapSize(true);
  SetLimits({3456, 7891, 3456, 7891});
  FPlan->FrameChanged();
  // 5000 m on 100 mm: 1:50000.
  EXPECT_EQ(FParams->MapScale(), 50000);
  ExpectExtent(Final(), {3000, 8000, 3000, 8000});
  FParams->SetDefineMapSize(false);
  FParams->SetMapScale(1234);
  FPlan->FrameChanged();
  EXPECT_EQ(FParams->MapScale(), 1234);
}

TEST_F(SitePlanExtentTest, ThePlanSizeIsTheExtentOnPaperRoundedHalfToEven) {
  struct TCase {
    double Scale, Width, Height, CoordFactor;
    std::int32_t Length, PaperHeight;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<TCase> cases = {
      {0, 1000, 500, 1, 0, 0},          {10000, 1000, 500, 1, 1000, 500}, {20000, 1001, 1003, 1, 500, 502},
      {10000, 1000, 500, 2, 2000, 1000}, {nan, 1000, 500, 1, 0, 0},       {1e-300, 1000, 500, 1, 2147483647, 2147483647},
  };
  FParams->SetRoundMapLimits(false);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Scale);
    FParams->SetMapScale(c.Scale);
    FParams->SetCoordFactor(c.CoordFactor);
    FParams->FinalMinR = 100;
    FParams->FinalMaxR = 100 + c.Width;
    FParams->FinalMinH = 0;
    FParams->FinalMaxH = c.Height;
    FPlan->CalcPlanSize();
    EXPECT_EQ(FPlan->PlanLCMM, c.Length);
    EXPECT_EQ(FPlan->PlanHCMM, c.PaperHeight);
    if (c.Scale == 0) {
      EXPECT_EQ(FPlan->PlanLR, 0);
    } else {
      EXPECT_EQ(FPlan->PlanLR, c.Width * c.CoordFactor);
    }
  }
}

}  // namespace
}  // namespace varnik
