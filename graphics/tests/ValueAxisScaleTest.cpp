// The value-axis scale at work: the data range, the range, step and tick counters it chooses
// (with the guards that keep every loop finite), the paper scale and the normalisation of values.
#include "graphics/axes/ValueAxisParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Property.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Statistics.h"
#include "graphics/styles/PointLists.h"
#include "graphics/tests/AxisTestSupport.h"

namespace varnik {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// Extended range options with the run-time range values, as a series fills them.
class TTestRangeOptions final : public TG_Varnik, public TExtValueAxisRangeValues {
 public:
  // The indices given here are the ones the tests pass to SetPVBoolean, SetPVReal and SetPVByte,
  // so renumbering a property means changing those calls too. The run-time range values are not
  // among them: they are plain members of the second base and are assigned directly.
  void InitProperties() override {
    InitProperty<TG_PropertyByte>(1);   // UseMinRange
    InitProperty<TG_PropertyReal>(2);   // MinRange
    InitProperty<TG_PropertyByte>(3);   // RangeData
    InitProperty<TG_PropertyInt16>(4);  // RangeDataSerie
    InitProperty<TG_PropertyByte>(5);   // UpperRangeDataType
    InitProperty<TG_PropertyByte>(6);   // LowerRangeDataType
  }
};

class ValueAxisScaleTest : public ::testing::Test {
 protected:
  ValueAxisScaleTest() { RegisterCoreClassesOnce(&ProvideAxisTestClasses); }

  // An automatic axis over the data Min .. Max (no data when Min > Max).
  static std::unique_ptr<TGClass_ValueAxisParams> AxisOver(double Min, double Max) {
    // The reset comes first so that the first SetGesamtMinMax defines the range instead of being
    // joined to older bounds. With Min above Max that call is left out and the axis stays in its
    // no-data state, which is how AxisOver(1, 0) yields an empty axis.
    auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
    axis->ResetGesamtMinMax();
    if (Min <= Max) axis->SetGesamtMinMax(Min, Max, false);
    return axis;
  }

  static TTestRangeOptions& UseTestRangeOptions(TGClass_ValueAxisParams& axis) {
    auto options = TG_Varnik::Create<TTestRangeOptions>();
    // The reference is taken before the move, because the pointer is empty afterwards. The axis
    // then owns the options, so the reference is good only as long as the axis keeps them.
    TTestRangeOptions& result = *options;
    axis.SetObject(TGClass_ValueAxisParams::ExtValueAxisRangeIdent, std::move(options));
    return result;
  }
};

TEST_F(ValueAxisScaleTest, DataRangeIsGatheredAndWidened) {
  auto axis = AxisOver(3, 8);
  // With false as the last argument the new bounds are joined to the old ones: 3 .. 8 and 1 .. 5
  // give 1 .. 8. With true they replace them, so 4 .. 5 remains although it is narrower.
  axis->SetGesamtMinMax(1, 5, false);
  EXPECT_EQ(axis->GesamtMin, 1);
  EXPECT_EQ(axis->GesamtMax(), 8);
  axis->SetGesamtMinMax(4, 5, true);
  EXPECT_EQ(axis->GesamtMin, 4);
  EXPECT_EQ(axis->GesamtMax(), 5);
  axis->ResetGesamtMinMax();
  axis->AlignGesamtMinMax(2, 6);
  EXPECT_EQ(axis->GesamtMin, 2);
  EXPECT_EQ(axis->GesamtMax(), 6);

  struct Case {
    double Min, Max;  // Min > Max: no data
    bool UseAnzahlHaupt, MinRange;
    double ExpectedMin, ExpectedMax;
  };
  // A single value other than 0 is lowered by a tenth of its size, and the maximum is then raised
  // by a tenth of the new minimum's size. So 10 gives 9 and 10 + 0.9 = 10.9, and -10 gives -11 and
  // -10 + 1.1 = -8.9. A single 0 has no tenth to move by and stays 0 .. 0.
  const std::vector<Case> cases = {
      {10, 10, false, false, 9, 10.9},  // the tenth of the lowered minimum
      {-10, -10, false, false, -11, -8.9},
      {0, 0, false, false, 0, 0},
      {10, 10, false, true, 10, 10},  // the minimum range widens it later
      {1, 0, true, false, 0, 1},
      {1, 0, false, false, 0, 100},  // Step 10 × 10
      {2, 5, false, false, 2, 5},
  };
  for (const Case& c : cases) {
    auto checked = AxisOver(c.Min, c.Max);
    checked->SetUseAnzahlHaupt(c.UseAnzahlHaupt);
    // Property 1 turns the minimum range on. Only the row that asks for it gets an options object,
    // so the other rows also cover an axis without one.
    if (c.MinRange) UseTestRangeOptions(*checked).SetPVBoolean(1, true);
    checked->CheckGesamtMinMax();
    EXPECT_DOUBLE_EQ(checked->GesamtMin, c.ExpectedMin) << c.Min << " .. " << c.Max;
    EXPECT_DOUBLE_EQ(checked->GesamtMax(), c.ExpectedMax) << c.Min << " .. " << c.Max;
  }
  // A user range keeps a single value as it is.
  auto user = AxisOver(10, 10);
  user->SetUserRange(true);
  user->CheckGesamtMinMax();
  EXPECT_EQ(user->GesamtMin, 10);
}

struct TScaleCase {
  std::string Name;
  double Min, Max;  // the data; Min > Max: none
  bool UseAnzahlHaupt;
  std::uint8_t AnzahlHaupt;
  double Step;
  bool RoundAuto;
  // With a fixed step the counters are multiples of the step: -21 is -3 × 7 and 217 is 31 × 7.
  // Without rounding they count the multiples inside the range: 3.7 .. 18.2 in steps of 5 holds 5
  // and 15, hence 1 and 3. With divisions they start at 0 instead and in these rows end one above
  // the requested number, or at 1 when the step is 0.
  double Start, End, StepValue;
  std::int32_t StartCounter, EndCounter;
};

TEST_F(ValueAxisScaleTest, RangeStepAndCountersOfAutomaticAxes) {
  const std::vector<TScaleCase> cases = {
      // Margin 0.725 (2.975 .. 18.925), step 8; one step below the start 3 is negative: 0.
      {"divisions", 3.7, 18.2, true, 3, 10, true, 0, 24, 8, 0, 4},
      {"non-positive divisions", -18.2, -3.7, true, 3, 10, true, -30, 0, 10, 0, 4},
      {"single zero", 0, 0, true, 3, 10, true, 0, 0, 0, 0, 1},
      // The start moves by 0, 1, 3 steps: -21, where 0, 1, 2 would stop at -14.
      {"fixed step", -3, 200, false, 2, 7, true, -21, 217, 7, -3, 31},
      {"fixed step, non-negative", 0.5, 100, false, 2, 10, true, 0, 110, 10, 0, 11},
      {"fixed step, non-positive", -100, -0.5, false, 2, 10, true, -110, 0, 10, -11, 0},
      {"no rounding", 3.7, 18.2, false, 2, 5, false, 3.7, 18.2, 5, 1, 3},
      // Over 99 steps the step becomes a hundredth of the range.
      {"step from the range", 0, 1000, false, 2, 1, false, 0, 1000, 10, 0, 100},
  };
  for (const TScaleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto axis = AxisOver(c.Min, c.Max);
    axis->SetUseAnzahlHaupt(c.UseAnzahlHaupt);
    axis->SetAnzahlHaupt(c.AnzahlHaupt);
    axis->SetStep(c.Step);
    axis->SetRoundAuto(c.RoundAuto);
    // The data range is checked before the drawing is calculated, so that the start, end and step
    // are derived from the widened range and not from the raw data.
    axis->CheckGesamtMinMax();
    axis->CalculateDrawing();
    EXPECT_NEAR(axis->StartValue, c.Start, 1e-9);
    EXPECT_NEAR(axis->EndValue(), c.End, 1e-9);
    EXPECT_NEAR(axis->StepValue, c.StepValue, 1e-9);
    EXPECT_EQ(axis->StartCounter, c.StartCounter);
    EXPECT_EQ(axis->EndCounter, c.EndCounter);
    // Only the first row combines divisions with a step of 8, so this check applies to that row
    // alone.
    if (c.UseAnzahlHaupt && c.StepValue == 8) {
      EXPECT_EQ(axis->RoundToRange, 0);
    }
    // Non-negative data never start below 0, non-positive never end above it.
    if (c.Min >= 0) {
      EXPECT_GE(axis->StartValue, 0);
    }
    // The all-zero row meets this condition and the one above, which together pin its axis to 0 ..
    // 0.
    if (c.Max <= 0) {
      EXPECT_LE(axis->EndValue(), 0);
    }
  }
}

TEST_F(ValueAxisScaleTest, EmptyDataGiveTheDefaultRanges) {
  for (const bool divisions : {true, false}) {
    auto axis = AxisOver(1, 0);
    axis->SetUseAnzahlHaupt(divisions);
    // Rounding is switched off so that the default range reaches StartValue and EndValue as it is,
    // without a margin or a move to a full step.
    axis->SetRoundAuto(false);
    axis->CheckGesamtMinMax();
    axis->CalculateDrawing();
    EXPECT_EQ(axis->StartValue, 0) << divisions;
    // The divisor of the defaults is the mode: 0 .. 1 when the axis is cut into divisions, 0 ..
    // 100 when it uses the fixed step.
    EXPECT_DOUBLE_EQ(axis->EndValue(), divisions ? 1 : 100) << divisions;
  }
}

TEST_F(ValueAxisScaleTest, RangeDataOfEachTypeMoveTheAutomaticRange) {
  struct Case {
    std::string Name;
    // This flag tells whether the value below counts. In the last row both flags are false, so 80
    // and 5 are ignored and the data range 10 .. 50 stands.
    bool UpperOK;
    // An absolute value replaces the end of the range, even outward: 80 turns 10 .. 50 into 10 ..
    // 80. A MacroMax value can only narrow it: 30 cuts the end to 30, while 80 leaves it at 50,
    // and for the start 20 takes effect but 5 does not. A difference leaves the automatic range
    // alone.
    TRangeDataType UpperType;
    double Upper;
    bool LowerOK;
    TRangeDataType LowerType;
    double Lower;
    double Start, End;
  };
  const std::vector<Case> cases = {
      {"absolute end", true, trdt_MacroAbsolut, 80, false, trdt_MacroAbsolut, 0, 10, 80},
      {"absolute start", false, trdt_MacroAbsolut, 0, true, trdt_MacroAbsolut, 5, 5, 50},
      {"limiting end", true, trdt_MacroMax, 30, false, trdt_MacroAbsolut, 0, 10, 30},
      {"limit above the end", true, trdt_MacroMax, 80, false, trdt_MacroAbsolut, 0, 10, 50},
      {"limiting start", false, trdt_MacroAbsolut, 0, true, trdt_MacroMax, 20, 20, 50},
      {"limit below the start", false, trdt_MacroAbsolut, 0, true, trdt_MacroMax, 5, 10, 50},
      {"difference", true, trdt_Difference, 80, true, trdt_Difference, 5, 10, 50},
      {"no values", false, trdt_MacroAbsolut, 80, false, trdt_MacroAbsolut, 5, 10, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto axis = AxisOver(10, 50);
    axis->SetRoundAuto(false);
    TTestRangeOptions& options = UseTestRangeOptions(*axis);
    options.SetPVBoolean(3, true);
    options.SetPVByte(5, c.UpperType);
    options.SetPVByte(6, c.LowerType);
    options.UpperRangeOK = c.UpperOK;
    options.UpperRange = c.Upper;
    options.LowerRangeOK = c.LowerOK;
    options.LowerRange = c.Lower;
    axis->CalculateDrawing();
    EXPECT_EQ(axis->StartValue, c.Start);
    EXPECT_EQ(axis->EndValue(), c.End);
  }

  // A range the range data moved gets no margin: 10 .. 80, where the data alone give 0 .. 60.
  auto rounded = AxisOver(10, 50);
  TTestRangeOptions& options = UseTestRangeOptions(*rounded);
  // The options are attached but property 3 is not yet set, so the range data have no effect and
  // the rounded data range comes out.
  rounded->CalculateDrawing();
  EXPECT_EQ(rounded->StartValue, 0);
  EXPECT_EQ(rounded->EndValue(), 60);
  options.SetPVBoolean(3, true);
  options.UpperRangeOK = true;
  options.UpperRange = 80;
  // The same axis is calculated again, so the result must come from the data and not from the 0 ..
  // 60 of the previous call. Only the upper end was moved, yet the lower end loses its margin as
  // well and returns to 10.
  rounded->CalculateDrawing();
  EXPECT_EQ(rounded->StartValue, 10);
  EXPECT_EQ(rounded->EndValue(), 80);
  // A user range ignores the range data.
  rounded->SetUserRange(true);
  rounded->CalculateDrawing();
  // The user bounds are not set in this test, so 100 is the end of the default user range and
  // differs from both the 80 of the range data and the 60 of the data.
  EXPECT_EQ(rounded->EndValue(), 100);
}

TEST_F(ValueAxisScaleTest, MinimumRangeWidensAroundTheData) {
  struct Case {
    double Min, Max;
    double Start, End;
  };
  // The missing width is added evenly on both sides: -5 .. 5 lacks 90 and grows by 45 each way.
  // For 5 .. 6 this would give -44.5 .. 55.5, which crosses 0, so the range is laid from 0 to 100
  // instead, and mirrored for -6 .. -5.
  const std::vector<Case> cases = {
      {5, 6, 0, 100},        // non-negative: the start stays at 0
      {-6, -5, -100, 0},     // non-positive: the end stays at 0
      {-5, 5, -50, 50},
      {-100, 300, -100, 300},  // wide enough already
  };
  for (const Case& c : cases) {
    auto axis = AxisOver(c.Min, c.Max);
    axis->SetRoundAuto(false);
    TTestRangeOptions& options = UseTestRangeOptions(*axis);
    options.SetPVBoolean(1, true);
    // Property 2 is the least width of the range, and it takes effect through property 1, set just
    // above.
    options.SetPVReal(2, 100);
    axis->CalculateDrawing();
    EXPECT_DOUBLE_EQ(axis->StartValue, c.Start) << c.Min;
    EXPECT_DOUBLE_EQ(axis->EndValue(), c.End) << c.Min;
  }
}

// The fixed-step end over a range of a trillion steps is found without walking each step, at
// the value the walk gives; the counter saturates.
TEST_F(ValueAxisScaleTest, LongFixedStepRangeEndsAtOnce) {
  auto axis = AxisOver(0, 1);
  axis->SetStep(1);
  TTestRangeOptions& options = UseTestRangeOptions(*axis);
  options.SetPVBoolean(1, true);
  options.SetPVReal(2, 1e12);
  axis->CalculateDrawing();
  EXPECT_EQ(axis->StartValue, 0);
  // An exact comparison is sound here, since whole numbers of this size are far below 2^53 and a
  // double holds them without loss.
  EXPECT_EQ(axis->EndValue(), 1e12);
  // The end lies 1e12 steps from 0, beyond the 2147483647 that the 32-bit counter can hold, so the
  // counter stops at its maximum instead of overflowing.
  EXPECT_EQ(axis->EndCounter, kMaxInt32);

  // Non-positive: the walk stops at 0 as soon as it passes it.
  auto negative = AxisOver(-1, 0);
  negative->SetStep(1);
  TTestRangeOptions& negativeOptions = UseTestRangeOptions(*negative);
  negativeOptions.SetPVBoolean(1, true);
  negativeOptions.SetPVReal(2, 1e12);
  negative->CalculateDrawing();
  EXPECT_EQ(negative->StartValue, -1e12);
  EXPECT_EQ(negative->EndValue(), 0);
}

TEST_F(ValueAxisScaleTest, LogarithmicUserRangeCountsItsDecades) {
  auto axis = AxisOver(1, 0);
  axis->SetLogScale(true);
  axis->SetUserRange(true);
  axis->SetUserVon(0.001);
  axis->SetUserBis(100);
  axis->SetUseAnzahlHaupt(true);
  axis->SetAnzahlHaupt(5);
  axis->CalculateDrawing();
  EXPECT_EQ(axis->LogMulti, 1000);
  EXPECT_EQ(axis->StartCounter, 0);
  EXPECT_EQ(axis->EndCounter, 5);
  axis->SetUserAbstCMM(100);
  // The data bounds passed here are 0, 0 and do not matter, because the user range is on. From
  // 0.001 to 100 are five decades, and five times the 100 asked per step gives 500.
  axis->CalcGraphicParams(0, 0);
  EXPECT_EQ(axis->ActGraphicWide, 500);
}

// Steps that no loop could walk with, and decade counts beyond any double, end with finite axes.
TEST_F(ValueAxisScaleTest, DegenerateStepsEndWithFiniteAxes) {
  // CalcAxisStep rounds this step to 0.
  auto tiny = AxisOver(1.0000000006, 1.0000000009);
  tiny->SetUseAnzahlHaupt(true);
  tiny->SetAnzahlHaupt(3);
  tiny->CalculateDrawing();
  EXPECT_TRUE(std::isfinite(tiny->StartValue));
  EXPECT_TRUE(std::isfinite(tiny->EndValue()));
  EXPECT_GE(tiny->EndCounter, 1);

  // Each of these steps would make a stepping loop run backwards, stand still or never meet its
  // end condition. All are replaced by 1, and the replacement is written back to the property, so
  // Step() no longer returns what was set.
  for (const double stored : {-5.0, kNaN, std::numeric_limits<double>::infinity(), 0.0}) {
    SCOPED_TRACE(stored);
    auto axis = AxisOver(-3, 20);
    axis->SetStep(stored);
    axis->CalculateDrawing();
    EXPECT_EQ(axis->Step(), 1);  // stored
    EXPECT_EQ(axis->StepValue, 1);
    EXPECT_TRUE(std::isfinite(axis->StartValue));
    EXPECT_TRUE(std::isfinite(axis->EndValue()));
    // The replacement step must still give an axis that covers the data, not merely a finite one.
    EXPECT_LE(axis->StartValue, -3);
    EXPECT_GE(axis->EndValue(), 20);
  }

  auto decades = AxisOver(1, 1000);
  decades->SetLogScale(true);
  // On a logarithmic axis the step works as an exponent, and a power of ten this high is far
  // beyond the largest double, about 1.8e308. The factor then becomes 1. The step of 4 that
  // follows shows that this value is not kept for the next calculation.
  decades->SetStep(1e9);
  decades->CalculateDrawing();
  EXPECT_EQ(decades->LogMulti, 1);
  decades->SetStep(4);
  decades->CalculateDrawing();
  EXPECT_EQ(decades->LogMulti, 1000);

  auto noDivisions = AxisOver(0, 10);
  noDivisions->SetUseAnzahlHaupt(true);
  // Zero divisions would leave nothing to divide the range by, so the count is raised to 1 and
  // kept in the property.
  noDivisions->SetAnzahlHaupt(0);
  noDivisions->CalculateDrawing();
  EXPECT_EQ(noDivisions->AnzahlHaupt(), 1);  // stored
}

TEST_F(ValueAxisScaleTest, PaperLengthPerStep) {
  struct Case {
    std::string Name;
    bool UserRange, UseAnzahlHaupt;
    double Step;
    std::int16_t AbstCMM;
    // The expected width is the number of steps times AbstCMM: 100 / 25 = 4 steps of 50 give 200,
    // and two divisions of 100 give 200. When AbstCMM is 0 no width is asked for and the result is
    // -1.
    std::int32_t Wide;
  };
  const std::vector<Case> cases = {
      {"none asked", false, false, 10, 0, -1},
      {"fixed step of the data", false, false, 10, 100, 1000},  // 0 .. 100 in steps of 10
      {"divisions of the data", false, true, 10, 100, 200},     // two divisions: step 50
      {"fixed step of the user range", true, false, 25, 50, 200},
      {"divisions of the user range", true, true, 10, 50, 100},  // 0 .. 100, step 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto axis = AxisOver(0, 100);
    axis->SetUserRange(c.UserRange);
    axis->SetUseAnzahlHaupt(c.UseAnzahlHaupt);
    axis->SetStep(c.Step);
    axis->SetUserAbstCMM(c.AbstCMM);
    axis->CalcGraphicParams(0, 100);
    EXPECT_EQ(axis->ActGraphicWide, c.Wide);
  }

  // Under a histogram X axis the step the histogram set divides; a step not above 0 counts 1.
  const std::unique_ptr<TG_Varnik> histogram = CreateRootByClassID(1417);
  // The axis receives its parent as a raw pointer. The histogram is declared first and so is
  // destroyed last, which keeps it alive for as long as the axis.
  auto axis = TG_Varnik::CreateWithParent<TGClass_ValueAxisParams>(histogram.get());
  axis->SetUseAnzahlHaupt(true);
  axis->SetUserRange(true);
  axis->SetUserAbstCMM(10);
  // StepValue is set by hand, in place of the histogram, and CalculateDrawing is not called. The
  // default user range then gives 100 / 25 = 4 steps of 10, so 40. With StepValue 0 the divisor
  // becomes 1, which gives 100 steps and 1000.
  axis->StepValue = 25;
  axis->CalcGraphicParams(0, 0);
  EXPECT_EQ(axis->ActGraphicWide, 40);
  axis->StepValue = 0;
  axis->CalcGraphicParams(0, 0);
  EXPECT_EQ(axis->ActGraphicWide, 1000);
}

TEST_F(ValueAxisScaleTest, OutputScale) {
  auto axis = AxisOver(0, 10);
  EXPECT_EQ(axis->GetOutHorScale(0, 10, 0), 1);  // no width
  EXPECT_EQ(axis->GetOutHorScale(4, 4, 1), 1);   // no span
  // The scale is the span divided by the width, here 10 / 2. The two calls above would divide by
  // zero or give a scale of zero, and get 1 instead.
  EXPECT_EQ(axis->GetOutHorScale(0, 10, 2), 5);
  axis->SetLogScale(true);
  EXPECT_DOUBLE_EQ(axis->GetOutHorScale(-5, 1000, 1), 3);  // the start taken as max(min, 0)
  axis->SetUserRange(true);
  axis->SetUserVon(10);
  axis->SetUserBis(1000);
  // The user bounds take the place of the passed 0, 0. On the logarithmic scale 10 .. 1000 spans
  // two decades, and 2 / 2 is 1. On the linear scale below, the same bounds give 990 / 10 = 99.
  EXPECT_DOUBLE_EQ(axis->GetOutHorScale(0, 0, 2), 1);
  axis->SetLogScale(false);
  EXPECT_EQ(axis->GetOutHorScale(0, 0, 10), 99);
}

struct TAxisKind {
  std::string Name;
  bool LogScale, Spiegel;
};

// The axis has a user range and no data, so normalised positions depend only on von, bis and the
// two flags. For a logarithmic kind von must be above 0, as it is the origin whose logarithm is
// taken.
std::unique_ptr<TGClass_ValueAxisParams> UserAxis(const TAxisKind& kind, double von, double bis) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  axis->SetUserRange(true);
  axis->SetUserVon(von);
  axis->SetUserBis(bis);
  axis->SetLogScale(kind.LogScale);
  axis->SetSpiegel(kind.Spiegel);
  axis->SetUseAnzahlHaupt(true);
  axis->SetAnzahlHaupt(3);
  return axis;
}

TEST_F(ValueAxisScaleTest, NormalisedPositionsRoundTrip) {
  const std::vector<TAxisKind> kinds = {
      {"linear", false, false}, {"logarithmic", true, false}, {"mirrored", false, true}, {"mirrored log", true, true}};
  for (const TAxisKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    auto axis = UserAxis(kind, kind.LogScale ? 1 : -20, 1000);
    const double scale = axis->GetOutHorScale01();
    EXPECT_DOUBLE_EQ(axis->NormiereWert(scale, axis->UserVon()), kind.Spiegel ? 1 : 0);
    EXPECT_DOUBLE_EQ(axis->NormiereWert(scale, 1000), kind.Spiegel ? 0 : 1);
    for (const double value : {1.0, 3.7, 10.0, 123.456, 999.0}) {
      const double position = axis->NormiereWert(scale, value);
      EXPECT_EQ(position, std::round(position * 1e6) / 1e6) << value;  // 6 decimals
      const double back = axis->ReNormiereWert(scale, position);
      // Rounding to six decimals shifts a position by up to 5e-7. On the linear axis, 1020 wide,
      // that is about 0.0005, below the allowed 0.001. On the logarithmic axis it is 1.5e-6 of an
      // exponent over three decades, a relative error of about 3.5e-6, so the tolerance there
      // grows with the value.
      EXPECT_NEAR(back, value, kind.LogScale ? value * 1e-5 : 1000 * 1e-6) << value;
      // The single-value forms take no scale and work it out themselves, so they must agree with
      // the calls that are given the scale of GetOutHorScale01.
      EXPECT_EQ(axis->NormiereEinzelWert(value), position);
      EXPECT_NEAR(axis->ReNormiereEinzelWert(position), back, 1e-9);
    }
  }
  // Below a logarithmic origin.
  EXPECT_EQ(UserAxis({"", true, false}, 1, 100)->NormiereEinzelWert(0.5), -1);
  EXPECT_EQ(UserAxis({"", true, true}, 1, 100)->NormiereEinzelWert(-3), 2);
  auto linear = UserAxis({"", false, false}, 0, 1);
  // The passed scale is used even though the axis itself spans 0 .. 1: 1 / 3 and 2 / 3 come out
  // rounded at the sixth decimal.
  EXPECT_EQ(linear->NormiereWert(3, 1), 0.333333);
  EXPECT_EQ(linear->NormiereWert(3, 2), 0.666667);
  // A power beyond any double gives its exponent.
  auto log = UserAxis({"", true, false}, 1, 10);
  EXPECT_DOUBLE_EQ(log->ReNormiereWert(1, 400), 400);
}

TEST_F(ValueAxisScaleTest, PictureTablesAreNormalisedInPlace) {
  auto axis = UserAxis({"", false, false}, 0, 200);
  TTestPictures pictures;
  for (const double value : {0.0, 50.0, 200.0, 300.0}) pictures.AddRow({value, 7});
  // The last argument is added after the division: 50 / 200 + 0.5 = 0.75. Values beyond the axis
  // are not clamped, so 300 gives 1.5 + 0.5 = 2. Only the named column changes, and the 7 beside
  // it stays.
  axis->NormiereWerte(pictures, 0, 0.5);
  const std::vector<double> expected = {0.5, 0.75, 1.5, 2};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(pictures.Row(i).Values[0], expected[i]) << i;
    EXPECT_EQ(pictures.Row(i).Values[1], 7) << i;
    EXPECT_EQ(pictures.Row(i).Decimals, 6) << i;
  }
  // An empty table leaves the axis uncomputed.
  TTestPictures empty;
  auto untouched = UserAxis({"", false, false}, 0, 200);
  // The step of 0 serves as a marker: a calculation that applied the step guard would have
  // replaced it with 1, so finding 0 afterwards shows that the empty table returned early.
  untouched->SetStep(0);
  untouched->NormiereWerte(empty, 0, 0);
  EXPECT_EQ(untouched->Step(), 0);
}

TEST_F(ValueAxisScaleTest, CircleValuesBecomeSineAndCosine) {
  struct Case {
    double Angle;
    double Radius, AngleColumn;
  };
  const std::vector<Case> cases = {{0, 0, 0.5}, {90, 0.5, 0}, {270, -0.5, 0}, {180, 0, -0.5}};
  auto axis = UserAxis({"", false, false}, 0, 100);
  TTestPictures pictures;
  for (const Case& c : cases) pictures.AddRow({50, c.Angle});
  // The radius 50 of 100 becomes 0.5. The first column then receives radius × sine and the second
  // radius × cosine, so 270 degrees gives -0.5 and 0. The exact comparisons below rely on rounded
  // results, because the cosine of 90 degrees in doubles is a tiny number and not 0.
  axis->NormiereKreisWerte(pictures, 0, 1, [](double value) { return value; });
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(pictures.Row(i).Values[0], cases[i].Radius) << cases[i].Angle;
    EXPECT_EQ(pictures.Row(i).Values[1], cases[i].AngleColumn) << cases[i].Angle;
  }
}

TEST_F(ValueAxisScaleTest, PolyPointsAndStatisticsAreNormalised) {
  auto axis = UserAxis({"", false, false}, 0, 300);
  auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  points->AddPoint(1, 2, 30, 150, false);
  points->AddPoint(3, 4, 100, 3, false);
  // The X call rewrites RX only: 30 / 300 is 0.1, while RY waits for its own call. The point's X()
  // and Y() are separate values, and X() is still 1 at the end.
  axis->NormierePolyPointsX(*points);
  EXPECT_DOUBLE_EQ(points->PointAt(0)->RX(), 0.1);
  EXPECT_DOUBLE_EQ(points->PointAt(1)->RX(), 0.333333);
  EXPECT_EQ(points->PointAt(0)->RY(), 150);
  axis->NormierePolyPointsY(*points);
  EXPECT_DOUBLE_EQ(points->PointAt(0)->RY(), 0.5);
  axis->ReNormierePolyPointsX(*points);
  EXPECT_DOUBLE_EQ(points->PointAt(0)->RX(), 30);
  EXPECT_DOUBLE_EQ(points->PointAt(1)->RX(), 99.9999);  // rounded at the fourth decimal
  axis->ReNormierePolyPointsY(*points);
  EXPECT_DOUBLE_EQ(points->PointAt(0)->RY(), 150);
  EXPECT_EQ(points->PointAt(0)->X(), 1);

  TSummaryStatisticResults results;
  results.Res_Min = 30;
  results.Res_Max = 300;
  results.Res_Sum = 600;
  results.Res_Mean = 150;
  results.Res_Median = 120;
  results.Res_StdDev = 15;
  results.Res_Variance = 225;
  results.Res_VarianceCoefficient = 3;
  results.Res_WeightedAvarage = 60;
  // The normalised figures go into the NRes_ fields. Every figure is divided by the same 300, the
  // variance too: 225 / 300 = 0.75, not a division by the square. As the axis starts at 0, these
  // numbers do not show whether the origin is subtracted from any of them.
  axis->NormiereStatisticResults(results);
  EXPECT_DOUBLE_EQ(results.NRes_Min, 0.1);
  EXPECT_DOUBLE_EQ(results.NRes_Max, 1);
  EXPECT_DOUBLE_EQ(results.NRes_Sum, 2);
  EXPECT_DOUBLE_EQ(results.NRes_Mean, 0.5);
  EXPECT_DOUBLE_EQ(results.NRes_Median, 0.4);
  EXPECT_DOUBLE_EQ(results.NRes_StdDev, 0.05);
  EXPECT_DOUBLE_EQ(results.NRes_Variance, 0.75);
  EXPECT_DOUBLE_EQ(results.NRes_VarianceCoefficient, 0.01);
  EXPECT_DOUBLE_EQ(results.NRes_WeightedAvarage, 0.2);
}

}  // namespace
}  // namespace varnik
