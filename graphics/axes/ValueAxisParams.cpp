// The value-axis scale: its items, the data range, the choice of range, step and ticks, and the
// normalisation of values. NormiereWerte runs over whole picture tables (a million rows in the
// bench): the axis's items are read once per call into a TAxisMapping, never per value.
#include "graphics/axes/ValueAxisParams.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Property.h"
#include "core/model/TableInterfaces.h"
#include "core/model/ClassJson.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "core/util/Statistics.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/axes/AxisFrames.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

namespace {

// The enclosing classes the scale looks at, by class ID.
enum : std::uint16_t {
  kDataSeqSerieID = 131,
  kGDTimeLineChartID = 383,
  kGDTimeLineYAxisID = 385,
  kGDChartAxisID = 349,
  kExtValueAxisRangeID = 740,
  kGDChartSchoellerID = 901,
  kGDChartCircleID = 1152,
  kXAxisHistogramID = 1417,
  kYAxisHistogramID = 1418,
  kYAxisBoxplotID = 1427,
};

// The items of the extended range options (class 740) that the scale reads.
enum : std::int32_t { kUseMinRangeIdent = 1, kMinRangeIdent, kRangeDataIdent, kUpperRangeDataTypeIdent = 5,
                      // Continues at 6. Ident 4, RangeDataSerieIdent, is left out because the
                      // scale does not read it. The numbers must match the enum of
                      // TGClass_ExtValueAxisRange.
                      kLowerRangeDataTypeIdent };

// The data range's reset values.
constexpr double kNoDataMin = 1.7e38;
// The pair is reversed on purpose: the first real value replaces both ends, and a range no series
// has touched still has its maximum below its minimum, which CheckGesamtMinMax tests for.
constexpr double kNoDataMax = -1.7e38;

bool Same(double a, double b) { return CompareFloatNaN(a, b, 0) == 0; }
bool Above(double a, double b) { return CompareFloatNaN(a, b, 0) > 0; }
bool Below(double a, double b) { return CompareFloatNaN(a, b, 0) < 0; }

// A step the rounding loops can walk with: they would never end on 0, a negative or NaN step.
bool WalkableStep(double step) { return std::isfinite(step) && step > 0; }

// Works on millionths and rounds ties to even: 0.12345649 becomes 123456.49, then 123456, then
// 0.123456.
double RoundToSixDecimals(double value) { return RoundHalfEven(value * 1000000) / 1000000; }

// The decimal logarithm (0 for x <= 0) and its inverse, exact at whole decades. Core's
// Log10OrZero divides by a rounded ln 10 and gives 4.999... for 10^5, so that Trunc would count
// a decade too few and decade ticks would miss their positions.
double DecimalLogOrZero(double x) { return x <= 0 ? 0 : std::log10(x); }
double DecimalPower(double x) { return std::pow(10.0, x); }

bool IsSchoellerYAxis(const TG_Varnik& axis) {
  return axis.Ident() == 3 && axis.GetParentClass(kGDChartSchoellerID) != nullptr;
}

}  // namespace

// The axis's items and results as one normalisation needs them, read once.
struct TAxisMapping {
  // Takes a snapshot, so StartValue and LogMulti must already be up to date: CalculateDrawing has
  // to run before this, and a later change to the axis does not reach an existing mapping.
  TAxisMapping(const TGClass_ValueAxisParams& axis, double axisScale)
      : AxisScale(axisScale),
        LogScale(axis.LogScale()),
        Spiegel(axis.Spiegel()),
        LogMulti(axis.LogMulti),
        Origin(axis.UserRange() ? axis.UserVon() : axis.StartValue),
        OriginLog(DecimalLogOrZero(Origin * axis.LogMulti)) {}

  // Maps an axis value to a position. Linear from 20 with AxisScale 50, the value 45 gives 25 / 50
  // = 0.5. Logarithmic from 1 with LogMulti 1 and AxisScale 3, the value 100 gives 2 / 3, rounded
  // to 0.666667.
  double Normalise(double value) const {
    double r = 0;
    if (LogScale) {
      // A value below the origin is not put through the logarithm but gets the fixed position -1.
      // The mirroring below turns that into 2, so it lies outside 0 .. 1 either way.
      r = value - Origin < 0 ? -1 : (DecimalLogOrZero(value * LogMulti) - OriginLog) / AxisScale;
    } else {
      r = (value - Origin) / AxisScale;
    }
    if (Spiegel) r = 1 - r;
    return RoundToSixDecimals(r);
  }

  // Runs the steps of Normalise backwards, so the mirroring is undone before the scale is applied.
  // The -1 that Normalise gives for values below a logarithmic origin cannot be turned back into
  // the value.
  double Denormalise(double position) const {
    const double r = (Spiegel ? 1 - position : position) * AxisScale;
    if (!LogScale) return r + Origin;
    const double exponent = r + OriginLog;
    const double power = DecimalPower(exponent);
    // When the power overflows, the exponent itself is returned, so the result stays finite for a
    // finite exponent: an exponent of 400 gives 400.
    return std::isfinite(power) ? power / LogMulti : exponent;
  }

  double AxisScale;
  bool LogScale;
  bool Spiegel;
  double LogMulti;
  // Must stay declared before OriginLog: members are initialised in declaration order, and the
  // initialiser of OriginLog reads Origin.
  double Origin;
  double OriginLog;
};

// ---- Category labels ----

void TCategorieLabels::AddLabel(double Position, const std::string& Caption) {
  Insert(std::make_unique<TCategorieLabel>(Position, Caption));
}

// ---- Items and user interface ----

VARNIK_CLASS_DEFINE(TGClass_ValueAxisParams, TG_Varnik, "TGClass_ValueAxisParams")

TGClass_ValueAxisParams::~TGClass_ValueAxisParams() = default;

// A default is written only where InitProperty returns true; the items without a setter here are
// left as InitProperty provides them.
void TGClass_ValueAxisParams::InitProperties() {
  if (InitProperty<TG_PropertyReal>(StepIdent)) SetStep(10);
  if (InitProperty<TG_PropertyByte>(AnzahlTeilIdent)) SetAnzahlTeil(1);
  InitProperty<TG_PropertyByte>(UserRangeIdent);
  InitProperty<TG_PropertyReal>(UserVonIdent);
  if (InitProperty<TG_PropertyReal>(UserBisIdent)) SetUserBis(100);
  InitProperty<TG_PropertyInt16>(UserAbstCMMIdent);
  InitProperty<TG_PropertyByte>(LogScaleIdent);
  InitProperty<TG_PropertyByte>(SpiegelIdent);
  InitProperty<TG_PropertyByte>(UseAnzahlHauptIdent);
  if (InitProperty<TG_PropertyByte>(AnzahlHauptIdent)) SetAnzahlHaupt(2);
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
  if (InitProperty<TG_PropertyByte>(RoundAutoIdent)) SetRoundAuto(true);
  if (InitProperty<TG_PropertyByte>(RoundPercentIdent)) SetRoundPercent(5);
  InitProperty<TG_PropertyByte>(CutDecIdent);
  // The class is fetched from the registry by its ID, so this code does not need ChartParams.h,
  // which itself includes the header of this class.
  InitVarnikClass(RegisteredClassOf(kExtValueAxisRangeID), ExtValueAxisRangeIdent);
  InitProperty<TG_PropertyByte>(UseExponentIdent);
  InitProperty<TG_PropertyByte>(UseThousandSeparatorIdent);
  InitProperty<TG_PropertyInt16>(YDrawOffsetIdent);
  if (InitProperty<TG_PropertyByte>(DrawAxisIdent)) SetDrawAxis(true);
}

void TGClass_ValueAxisParams::InitRuntime() { FCategorieLabels = std::make_unique<TCategorieLabels>(); }

// Drops the copy SetForStackPercent keeps as well, so a later call to restore the old scale finds
// nothing and leaves the axis as it is.
void TGClass_ValueAxisParams::FreeRuntime() {
  FCategorieLabels.reset();
  FOldAxisParams.reset();
}

// Without column options the plain name stands. Inside a series text 1148 replaces the name;
// outside one, text 3178 is appended in brackets when the column is neither horizontal nor on the
// master scale.
std::string TGClass_ValueAxisParams::GetUserClassName() const {
  std::string name = GetResourceText(IsSchoellerYAxis(*this) ? 1275 : 1281);
  const std::optional<TDataSeqAxisOptions> column = DrawingExtensions().AxisColumnOptions().ColumnOptionsOf(*this);
  if (!column) return name;
  if (GetParentClass(kDataSeqSerieID) != nullptr) {
    if (!column->ParameterAxisEachSerie && !column->ArangeHorizontal) return GetResourceText(1148);
  } else if (!column->ArangeHorizontal && !column->UseMasterSkala) {
    name += " (" + GetResourceText(3178) + ")";
  }
  return name;
}

std::int32_t TGClass_ValueAxisParams::GetImageIndex() const {
  const bool yAxis = IsSchoellerYAxis(*this) || GetParentClass(kGDTimeLineYAxisID) != nullptr ||
                     GetParentClass(kYAxisBoxplotID) != nullptr || GetParentClass(kYAxisHistogramID) != nullptr;
  return yAxis ? 52 : 55;
}

void TGClass_ValueAxisParams::TreeViewUI_CreateChildNodes() {
  // The range options are offered only while UserRange is off, since CalculateDrawing and
  // ApplyRangeData ignore them on a user range.
  if (GetParentClass(kGDTimeLineChartID) != nullptr && !UserRange()) TreeViewUI_AddChildClass(GetExtValueAxisRange());
}

// The chart holders are tested before the series, so an axis that has both above it gets the chart
// axis frame. The remaining choices depend on the column options of the series.
const TVarnikClass& TGClass_ValueAxisParams::GetFrameClass() const {
  for (const std::uint16_t holderID : {kGDChartAxisID, kGDChartCircleID, kGDChartSchoellerID, kGDTimeLineYAxisID})
    if (GetParentClass(holderID) != nullptr) return TGFrame_GDChartAxisScale::StaticVarnikClass();
  const TG_Varnik* serie = GetParentClass(kDataSeqSerieID);
  if (serie == nullptr) return TG_Varnik::GetFrameClass();
  const std::optional<TDataSeqAxisOptions> column = DrawingExtensions().AxisColumnOptions().ColumnOptionsOf(*this);
  if (!column || column->ArangeHorizontal) return TG_Varnik::GetFrameClass();
  if (!column->ParameterAxisEachSerie) return TGFrame_ValueAxisRange::StaticVarnikClass();
  if (serie->SortID > 1) return TGFrame_DataSeqValueAxisEachSerie::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

// May be null, and comes back as the base class, so callers read the options by ident and reach
// the evaluated macro values through a dynamic_cast.
TG_Varnik* TGClass_ValueAxisParams::GetExtValueAxisRange() const { return ChildOf(*this, ExtValueAxisRangeIdent); }

bool TGClass_ValueAxisParams::UnderHistogramXAxis() const { return GetParentClass(kXAxisHistogramID) != nullptr; }

// ---- Data range ----

void TGClass_ValueAxisParams::PrepareForCharts() {
  SetUserAbstCMM(0);
  SetUserRange(false);
  SetUserVon(0);
  SetUserBis(100);
  SetUseAnzahlHaupt(true);
  SetAnzahlHaupt(3);
  SetAnzahlTeil(4);
}

// Has to run before a new set of series is collected: SetGesamtMinMax without force only widens
// the range, so old extremes would otherwise remain.
void TGClass_ValueAxisParams::ResetGesamtMinMax() {
  GesamtMin = kNoDataMin;
  FGesamtMax = kNoDataMax;
}

// Forced, the given pair replaces the range. Otherwise each end moves outwards only: 10 .. 20
// followed by 5 .. 15 gives 5 .. 20. A NaN fails both comparisons and changes nothing.
void TGClass_ValueAxisParams::SetGesamtMinMax(double ASeriesMin, double ASeriesMax, bool AForceAdjust) {
  if (AForceAdjust) {
    GesamtMin = ASeriesMin;
    FGesamtMax = ASeriesMax;
    return;
  }
  if (ASeriesMin < GesamtMin) GesamtMin = ASeriesMin;
  if (ASeriesMax > FGesamtMax) FGesamtMax = ASeriesMax;
}

// An end still at its reset value takes the given number outright, even a minimum of 1e39, which
// the widening in SetGesamtMinMax would reject for not being below 1.7e38.
void TGClass_ValueAxisParams::AlignGesamtMinMax(double AMin, double AMax) {
  if (Same(GesamtMin, kNoDataMin)) GesamtMin = AMin;
  if (Same(FGesamtMax, kNoDataMax)) FGesamtMax = AMax;
  SetGesamtMinMax(AMin, AMax, false);
}

void TGClass_ValueAxisParams::CheckGesamtMinMax() {
  const TG_Varnik* ext = GetExtValueAxisRange();
  const bool minRange = ext != nullptr && ext->GetPVBoolean(kUseMinRangeIdent);
  // A single data value has no span to scale, so it is opened by about a tenth to each side. A
  // user range replaces the data range anyway, and the minimum range option does its own widening.
  // A lone 0 stays 0 .. 0.
  if (Same(GesamtMin, FGesamtMax) && !Same(GesamtMin, kNoDataMin) && !UserRange() && !minRange) {
    // The maximum widens by the tenth of the already lowered minimum: 10 gives 9 .. 10.9.
    GesamtMin -= std::fabs(GesamtMin) / 10;
    FGesamtMax += std::fabs(GesamtMin) / 10;
  }
  // Catches the untouched reset pair. The axis then shows 0 .. 1 with a fixed number of divisions,
  // or ten steps otherwise, such as 0 .. 100 for Step 10.
  if (Below(FGesamtMax, GesamtMin)) {
    GesamtMin = 0;
    FGesamtMax = UseAnzahlHaupt() ? 1 : Step() * 10;
  }
}

// ---- Step and paper length ----

void TGClass_ValueAxisParams::CalcAnzahlHauptStep(double UsedMinValue, double UsedMaxValue, double& UsedStep) {
  // The histogram sets its X axis's step itself.
  if (UnderHistogramXAxis()) return;
  CalcAxisStep(UsedMinValue, UsedMaxValue, AnzahlHaupt(), UsedStep, RoundToRange);
}

// 10^(n - 1), multiplied up in steps of 10; 1 for n <= 1 and when a product is no longer
// finite, which ends the loop at once (a stored Step of 1e9 would otherwise multiply 1e9 times).
double TGClass_ValueAxisParams::DecadeMultiplier(std::int32_t n) const {
  double multiplier = 1;
  for (std::int32_t i = 1; i < n; ++i) {
    multiplier *= 10;
    if (!std::isfinite(multiplier)) return 1;
  }
  return multiplier;
}

// Prepares what the later steps rely on: a usable Step and AnzahlHaupt, LogMulti, and the paper
// length in ActGraphicWide. The corrections are written to the stored items, so they outlast the
// drawing.
void TGClass_ValueAxisParams::CalcGraphicParams(double MinSonValue, double MaxSonValue) {
  // A step that is not a positive finite number counts as 1, as 0 does: the fixed-step branch
  // divides by it and walks with it.
  if (!WalkableStep(Step())) SetStep(1);
  if (AnzahlHaupt() == 0) SetAnzahlHaupt(1);
  // Only the logarithmic branch uses n. AnzahlHaupt 4 gives n = 3 and LogMulti 100, so that 0.01
  // becomes 1 and its logarithm 0; smaller values have a negative one.
  const std::int32_t n = UseAnzahlHaupt() ? AnzahlHaupt() - 1 : RoundHalfEvenInt32(Step());
  LogMulti = 1;
  // Stays -1 when UserAbstCMM is 0, meaning that no paper length follows from the axis.
  ActGraphicWide = -1;
  const std::int16_t abstCMM = UserAbstCMM();
  // The step per paper distance of a linear axis.
  const auto distanceStep = [this](double minValue, double maxValue) {
    if (!UseAnzahlHaupt()) return Step();
    // Under a histogram X axis the histogram has set StepValue.
    if (UnderHistogramXAxis()) return StepValue > 0 ? StepValue : 1.0;
    double step = 0;
    CalcAnzahlHauptStep(minValue, maxValue, step);
    // The result is used as a divisor for the paper length, so a step of 0 is replaced by 1.
    return step == 0 ? 1.0 : step;
  };
  if (LogScale()) {
    // Set before the early return because CalculateDrawing, GetOutHorScale and TAxisMapping use
    // LogMulti whether or not a paper distance is given.
    LogMulti = DecadeMultiplier(n);
    if (abstCMM == 0) return;
    // The distance counts per decade: a user range 1 .. 1000 at 20 gives 3 * 20 = 60. Without a
    // user range the count runs from the point where value * LogMulti is 1, so the minimum plays
    // no part.
    const double decades = UserRange() ? DecimalLogOrZero(UserBis() * LogMulti) - DecimalLogOrZero(UserVon() * LogMulti)
                                       : DecimalLogOrZero(MaxSonValue * LogMulti);
    ActGraphicWide = RoundHalfEvenInt32(decades * abstCMM);
    return;
  }
  const double minValue = UserRange() ? UserVon() : MinSonValue;
  const double maxValue = UserRange() ? UserBis() : MaxSonValue;
  // Keeps a data range from being cut into a huge number of steps: 0 .. 1000 with Step 1 would
  // need 1000, so Step becomes 10. This changes the stored item; a user range keeps its step.
  if (!UserRange() && Above((maxValue - minValue) / Step(), 99)) SetStep((maxValue - minValue) / 100);
  if (abstCMM != 0) {
    // The length is the number of steps times the distance per step: 0 .. 100 with a step of 10
    // and a distance of 5 gives 50.
    ActGraphicWide = RoundHalfEvenInt32((maxValue - minValue) / distanceStep(minValue, maxValue) * abstCMM);
  }
}

// ---- Range, step and ticks ----

// The range options of a series' macros; true when they moved the range.
bool TGClass_ValueAxisParams::ApplyRangeData() {
  const TG_Varnik* ext = GetExtValueAxisRange();
  if (UserRange() || ext == nullptr || !ext->GetPVBoolean(kRangeDataIdent)) return false;
  // The options arrive as the base class; the evaluated macro values sit in the second base of
  // TGClass_ExtValueAxisRange. An object without that base is treated as having no range data.
  const auto* values = dynamic_cast<const TExtValueAxisRangeValues*>(ext);
  if (values == nullptr) return false;
  bool changed = false;
  if (values->UpperRangeOK) {
    const auto type = static_cast<TRangeDataType>(ext->GetPVByte(kUpperRangeDataTypeIdent));
    // The absolute type sets the end in either direction, the maximum type only cuts it: with
    // UpperRange 100 an end of 120 becomes 100, while 80 stays. The start below mirrors this and
    // is only ever raised by the maximum type.
    if (type == trdt_MacroAbsolut || (type == trdt_MacroMax && FEndValue > values->UpperRange)) {
      FEndValue = values->UpperRange;
      changed = true;
    }
  }
  if (values->LowerRangeOK) {
    const auto type = static_cast<TRangeDataType>(ext->GetPVByte(kLowerRangeDataTypeIdent));
    if (type == trdt_MacroAbsolut || (type == trdt_MacroMax && values->LowerRange > StartValue)) {
      StartValue = values->LowerRange;
      changed = true;
    }
  }
  return changed;
}

// Widens a span that is too short equally on both sides: 4 .. 6 with a minimum of 10 has d = 4 and
// becomes 0 .. 10. The options are read without a null check, so the caller must have made it.
void TGClass_ValueAxisParams::ApplyMinRange(bool nonNegative, bool nonPositive) {
  const double d = (GetExtValueAxisRange()->GetPVReal(kMinRangeIdent) - (FEndValue - StartValue)) / 2;
  // Written as a negation so that a NaN leaves the range alone, as does a span that is already
  // long enough.
  if (!(d > 0)) return;
  StartValue -= d;
  FEndValue += d;
  // The part pushed below zero is added at the other end, which keeps the width: 1 .. 3 with a
  // minimum of 10 first becomes -3 .. 7 and then 0 .. 10. The next block does the same for
  // non-positive data.
  if (nonNegative && StartValue < 0) {
    FEndValue += std::fabs(StartValue);
    StartValue = 0;
  }
  if (nonPositive && FEndValue > 0) {
    StartValue -= FEndValue;
    FEndValue = 0;
  }
}

// Keeps the stored step and moves the ends onto its multiples. With Step 10 and no margin, 13 ..
// 47 starts at 10 and ends at 50, the first multiple to reach 47.
void TGClass_ValueAxisParams::CalculateFixedStep(double margin, bool nonNegative, bool nonPositive) {
  StepValue = Step();
  if (!UserRange() && RoundAuto() && WalkableStep(StepValue)) {
    const double s0 = StartValue;
    StartValue = std::trunc(StartValue / StepValue) * StepValue;
    if (margin != 0) {
      // Cumulative: the start moves by 0, 1, 3, 6 ... steps in all.
      for (double k = 0; StartValue > s0 - margin; ++k) {
        StartValue -= k * StepValue;
        if (nonNegative && StartValue < 0) {
          StartValue = 0;
          break;
        }
      }
    }
    const double e0 = FEndValue;
    // Puts the end back near the start, so that the walk below can rebuild it in whole steps from
    // StartValue; e0 keeps the data end for the target.
    FEndValue = RoundToPowerOfTen(StartValue, RoundToRange);
    const double target = e0 + margin;
    if (target > FEndValue) {
      // The end is StartValue + k × StepValue for the first k that reaches the target (or 0 on
      // a non-positive axis at the first k above 0). A range set by the range data or the
      // minimum range can be billions of steps long, so the walk starts where k - 1 still
      // lies below both bounds; StartValue + k × StepValue grows with k, so no earlier k ends it.
      const double bound = nonPositive ? std::min(target, 0.0) : target;
      double k = std::max(0.0, std::floor((bound - StartValue) / StepValue) - 2);
      // Checks the jump against floating-point error: if the position before the first one visited
      // is not below the bound, the walk might skip the right end, so it begins at 0 again.
      if (k > 0 && !(StartValue + (k - 1) * StepValue < bound)) k = 0;
      for (; target > FEndValue; ++k) {
        FEndValue = StartValue + k * StepValue;
        if (nonPositive && FEndValue > 0) {
          FEndValue = 0;
          break;
        }
      }
    }
  }
  // Also reached by a user range and with RoundAuto off; the range then arrives here unrounded
  // with the plain Step.
  AxisTickRange(StartValue, FEndValue, StepValue, StartCounter, EndCounter);
}

// Keeps the number of main divisions and fits the step and range to it. The margin goes in first,
// then the step is chosen, the ends are rounded outwards, and the step is chosen again.
void TGClass_ValueAxisParams::CalculateDivisions(double margin, bool changed, bool nonNegative, bool nonPositive) {
  if (margin > 0) {
    StartValue -= margin;
    // The margin must not carry data of one sign across zero: 2 .. 100 with a margin of 4.9
    // becomes 0 .. 104.9, not -2.9 .. 104.9.
    if (nonNegative && StartValue < 0) StartValue = 0;
    FEndValue += margin;
    if (nonPositive && FEndValue > 0) FEndValue = 0;
  }
  // Comes after the margin so that the step suits the widened range. Under a histogram X axis the
  // call returns without touching StepValue, and the step set by the histogram stays in use.
  CalcAnzahlHauptStep(StartValue, FEndValue, StepValue);
  // Each rounding loop also ends on a step it cannot walk with: CalcAxisStep gives 0 when the
  // step rounds to 0 at 8 decimals.
  if (!UserRange() && (RoundAuto() || changed)) {
    const double s0 = StartValue;
    StartValue = RoundToPowerOfTen(StartValue, RoundToRange);
    for (double k = 0; StartValue > s0 && WalkableStep(StepValue); ++k) {
      // Each pass subtracts from the start already moved, so the distance grows as 0, 1, 3, 6
      // steps. The end below is instead measured from StartValue each time and advances by one
      // step per pass.
      StartValue = RoundToPowerOfTen(StartValue - k * StepValue, RoundToRange);
      if (nonNegative && StartValue < 0) {
        StartValue = 0;
        break;
      }
    }
    const double e0 = FEndValue;
    FEndValue = RoundToPowerOfTen(StartValue, RoundToRange);
    for (double k = 0; FEndValue < e0 && WalkableStep(StepValue); ++k) {
      FEndValue = RoundToPowerOfTen(StartValue + k * StepValue, RoundToRange);
      if (nonPositive && FEndValue > 0) {
        FEndValue = 0;
        break;
      }
    }
    // The rounding may have widened the range, so the earlier step could be too small for the
    // wanted number of divisions.
    CalcAnzahlHauptStep(StartValue, FEndValue, StepValue);
    // One end is held and the other is derived, so that exactly AnzahlHaupt steps fit. A
    // non-positive axis holds its top: an end of 0 with 4 steps of 25 starts at -100. A start of 0
    // with 3 steps of 20 ends at 60.
    if (nonPositive && !nonNegative) {
      StartValue = FEndValue - AnzahlHaupt() * StepValue;
    } else {
      FEndValue = StartValue + AnzahlHaupt() * StepValue;
    }
  }
  StartCounter = 0;
  // Counts the positions including both ends: 0 .. 60 in steps of 20 gives 3 + 1 = 4. The quotient
  // is saturated because a tiny step on a wide range can exceed 32 bits, and an unusable step
  // gives 1.
  EndCounter = std::isfinite(StepValue) && Above(StepValue, 0)
                   ? SaturatedInt32(std::trunc((FEndValue - StartValue) / StepValue) + 1)
                   : 1;
}

void TGClass_ValueAxisParams::CalculateDrawing() {
  // Must come first: it corrects Step and AnzahlHaupt, which the branches below use, and sets
  // LogMulti for the logarithmic counters.
  CalcGraphicParams(GesamtMin, FGesamtMax);
  StartValue = UserRange() ? UserVon() : GesamtMin;
  FEndValue = UserRange() ? UserBis() : FGesamtMax;
  bool changed = ApplyRangeData();
  // Both flags are taken after the range data but before the minimum range and the margin, since
  // those could cross zero and hide that the range had a single sign.
  const bool nonNegative = StartValue >= 0 && FEndValue >= 0;
  const bool nonPositive = StartValue <= 0 && FEndValue <= 0;
  const TG_Varnik* ext = GetExtValueAxisRange();
  if (!UserRange() && ext != nullptr && ext->GetPVBoolean(kUseMinRangeIdent)) {
    const double start = StartValue;
    const double end = FEndValue;
    ApplyMinRange(nonNegative, nonPositive);
    changed = changed || start != StartValue || end != FEndValue;
  }
  // A logarithmic axis leaves here without rounding or margin. With LogMulti 100 an end of 1000
  // gives log 100000 and an EndCounter of 5.
  if (LogScale()) {
    StartCounter = 0;
    EndCounter = SaturatedInt32(std::trunc(DecimalLogOrZero(FEndValue * LogMulti)));
    return;
  }
  // RoundPercent of the span is added on each side: 0 .. 200 at 5 gives 200 / 20 = 10. A range
  // moved by the options gets no margin, which would push it past the limits just set.
  const double margin = !changed && !UserRange() && RoundAuto() && RoundPercent() > 0
                            ? (FEndValue - StartValue) / (100.0 / RoundPercent())
                            : 0;
  if (UseAnzahlHaupt()) {
    CalculateDivisions(margin, changed, nonNegative, nonPositive);
  } else {
    CalculateFixedStep(margin, nonNegative, nonPositive);
  }
}

// Gives axis units per unit of width, in decades on a logarithmic axis: 20 .. 70 over a width of
// 100 gives 0.5. A width or span of 0 gives 1, because Normalise divides by the result. LogMulti
// must have been calculated before.
double TGClass_ValueAxisParams::GetOutHorScale(double MinSonValue, double MaxSonValue, double UsedGraphicWide) const {
  if (UsedGraphicWide == 0) return 1;
  double span = 0;
  if (LogScale()) {
    span = UserRange() ? DecimalLogOrZero(UserBis() * LogMulti) - DecimalLogOrZero(UserVon() * LogMulti)
                       : DecimalLogOrZero(MaxSonValue * LogMulti) - DecimalLogOrZero(std::max(MinSonValue, 0.0) * LogMulti);
  } else {
    span = UserRange() ? UserBis() - UserVon() : MaxSonValue - MinSonValue;
  }
  const double scale = span / UsedGraphicWide;
  return scale == 0 ? 1 : scale;
}

// Recalculates the whole axis and uses a width of 1, so that the start maps to 0 and the end to 1.
// This is why the methods built on it are not const.
double TGClass_ValueAxisParams::GetOutHorScale01() {
  CalculateDrawing();
  return GetOutHorScale(StartValue, FEndValue, 1);
}

// ---- Normalisation ----

double TGClass_ValueAxisParams::NormiereWert(double AxisScale, double Value) const {
  // Does not recalculate the axis; AxisScale should belong to the current StartValue and LogMulti.
  // NormiereEinzelWert brings both up to date first.
  return TAxisMapping(*this, AxisScale).Normalise(Value);
}

double TGClass_ValueAxisParams::ReNormiereWert(double AxisScale, double Value) const {
  return TAxisMapping(*this, AxisScale).Denormalise(Value);
}

double TGClass_ValueAxisParams::NormiereEinzelWert(double Value) { return NormiereWert(GetOutHorScale01(), Value); }

double TGClass_ValueAxisParams::ReNormiereEinzelWert(double Value) {
  return ReNormiereWert(GetOutHorScale01(), Value);
}

// Overwrites the column with positions, so a second call on the same table would normalise
// positions instead of values. AAddNormValue shifts the finished position, not the value.
void TGClass_ValueAxisParams::NormiereWerte(IVarnikTable& APictures, std::int32_t FieldIndex, double AAddNormValue) {
  const std::int32_t count = APictures.GetRecordCount();
  if (count == 0) return;
  // The scale argument is evaluated before the constructor body and initialisers run, so the
  // mapping sees the StartValue and LogMulti that CalculateDrawing has just set.
  const TAxisMapping mapping(*this, GetOutHorScale01());
  for (std::int32_t i = 0; i < count; ++i) {
    IVarnikRecord* record = APictures.GetRecord_Intf(i);
    double position = mapping.Normalise(record->GetValueReal(FieldIndex));
    if (AAddNormValue != 0) position += AAddNormValue;
    record->SetValueReal(FieldIndex, position, 6);
  }
}

void TGClass_ValueAxisParams::NormiereKreisWerte(IVarnikTable& Pictures, std::int32_t ColumnRadius,
                                                 std::int32_t ColumnAngle,
                                                 const std::function<double(double)>& AAngleParam) {
  const std::int32_t count = Pictures.GetRecordCount();
  if (count == 0) return;
  const TAxisMapping mapping(*this, GetOutHorScale01());
  for (std::int32_t i = 0; i < count; ++i) {
    IVarnikRecord* record = Pictures.GetRecord_Intf(i);
    // Both columns are read before either is written, because the results go back into the same
    // two columns.
    const double w = mapping.Normalise(record->GetValueReal(ColumnRadius));
    const double a = AAngleParam(record->GetValueReal(ColumnAngle)) * std::numbers::pi / 180;
    // The radius column receives the sine part and the angle column the cosine part, so an angle
    // of 0 lies along the second. A position of 0.5 at 90 degrees gives 0.5 and 0. AAngleParam has
    // to return degrees.
    record->SetValueReal(ColumnRadius, RoundToSixDecimals(std::sin(a) * w), 6);
    record->SetValueReal(ColumnAngle, RoundToSixDecimals(std::cos(a) * w), 6);
  }
}

namespace {

// Item RealIdent (RX or RY) of every point of PolyPoints through Map.
template <class TMap>
void MapPolyPoints(TGClass_PolyPoints& PolyPoints, std::int32_t RealIdent, TMap Map) {
  for (std::int32_t i = 0; i < PolyPoints.Count(); ++i) {
    if (TGClass_PolyPoint* point = PolyPoints.PointAt(i)) point->SetPVReal(RealIdent, Map(point->GetPVReal(RealIdent)));
  }
}

}  // namespace

void TGClass_ValueAxisParams::NormierePolyPointsX(TGClass_PolyPoints& PolyPoints) {
  const TAxisMapping mapping(*this, GetOutHorScale01());
  MapPolyPoints(PolyPoints, TGClass_PolyPoint::RXIdent, [&mapping](double v) { return mapping.Normalise(v); });
}

void TGClass_ValueAxisParams::NormierePolyPointsY(TGClass_PolyPoints& PolyPoints) {
  const TAxisMapping mapping(*this, GetOutHorScale01());
  MapPolyPoints(PolyPoints, TGClass_PolyPoint::RYIdent, [&mapping](double v) { return mapping.Normalise(v); });
}

// Replaces the positions in the points by axis values. Positions are rounded to six decimals, so
// the values are rounded to 10^-4 to hide most of the resulting noise.
void TGClass_ValueAxisParams::ReNormierePolyPointsX(TGClass_PolyPoints& PolyPoints) {
  const TAxisMapping mapping(*this, GetOutHorScale01());
  MapPolyPoints(PolyPoints, TGClass_PolyPoint::RXIdent,
                [&mapping](double v) { return RoundToPowerOfTen(mapping.Denormalise(v), -4); });
}

void TGClass_ValueAxisParams::ReNormierePolyPointsY(TGClass_PolyPoints& PolyPoints) {
  const TAxisMapping mapping(*this, GetOutHorScale01());
  MapPolyPoints(PolyPoints, TGClass_PolyPoint::RYIdent,
                [&mapping](double v) { return RoundToPowerOfTen(mapping.Denormalise(v), -4); });
}

// Writes the positions beside the results and leaves the Res fields alone, so it can be repeated
// after the axis has changed, unlike the table methods.
void TGClass_ValueAxisParams::NormiereStatisticResults(TSummaryStatisticResults& StatisticResults) {
  TSummaryStatisticResults& r = StatisticResults;
  const TAxisMapping mapping(*this, GetOutHorScale01());
  r.NRes_Min = mapping.Normalise(r.Res_Min);
  r.NRes_Max = mapping.Normalise(r.Res_Max);
  r.NRes_Sum = mapping.Normalise(r.Res_Sum);
  r.NRes_Mean = mapping.Normalise(r.Res_Mean);
  r.NRes_Median = mapping.Normalise(r.Res_Median);
  r.NRes_StdDev = mapping.Normalise(r.Res_StdDev);
  r.NRes_Variance = mapping.Normalise(r.Res_Variance);
  r.NRes_VarianceCoefficient = mapping.Normalise(r.Res_VarianceCoefficient);
  r.NRes_WeightedAvarage = mapping.Normalise(r.Res_WeightedAvarage);
}

// ---- Categories ----

void TGClass_ValueAxisParams::SetAxisCategories(std::int32_t CatCount, bool StartOnAxis, bool EndOnAxis) {
  SetAnzahlTeil(0);
  SetLogScale(false);
  SetCutDec(true);
  SetDecimals(0);
  SetUseAnzahlHaupt(true);
  SetSpiegel(false);
  SetUserRange(true);
  SetUserVon(0);
  // Leaves one free unit at each end: 5 categories give 0 .. 6. StartOnAxis or EndOnAxis removes
  // one unit, both together give 0 .. 4, and the end never falls below 1, which keeps the span
  // positive.
  double userBis = static_cast<double>(CatCount) + 1;
  if (StartOnAxis) userBis -= 1;
  if (EndOnAxis) userBis -= 1;
  if (userBis < 1) userBis = 1;
  SetUserBis(userBis);
  SetAnzahlHaupt(static_cast<std::uint8_t>(RoundHalfEvenInt32(userBis)));
}

void TGClass_ValueAxisParams::PrepareAxisCategories(std::int32_t CatCount, bool UseRealDistances) {
  SetAxisCategories(CatCount, false, false);
  if (!UseRealDistances) return;
  // Replaces the counted range by the data maximum with 5 % on each side, so 200 gives -10 .. 210.
  // FGesamtMax must be set by then; the number of divisions still comes from the category count.
  SetUserVon(-0.05 * FGesamtMax);
  SetUserBis(1.05 * FGesamtMax);
}

void TGClass_ValueAxisParams::ClearCategoriesLabels() {
  // The list is missing before InitRuntime and after FreeRuntime, so it is created here when
  // needed.
  if (!FCategorieLabels) FCategorieLabels = std::make_unique<TCategorieLabels>();
  FCategorieLabels->FreeAll();
  for (const double position : {0.0, 1.0, 2.0}) FCategorieLabels->AddLabel(position, {});
}

// ---- Stacked percentages ----

void TGClass_ValueAxisParams::SetForStackPercent(bool AGetOldScale) {
  // An axis that is not drawn is skipped when saving and when restoring alike, so DrawAxis must
  // have the same value in both calls.
  if (!DrawAxis()) return;
  if (AGetOldScale) {
    // The copy stays after it is assigned back.
    if (FOldAxisParams) AssignClass(FOldAxisParams.get());
    return;
  }
  // The copy must be made before the first setter below; otherwise the percentage scale itself
  // would be stored as the old one.
  CheckAssignRuntimeClass(static_cast<const TGClass_ValueAxisParams*>(this), FOldAxisParams);
  SetUserRange(true);
  SetUserVon(0);
  SetUserBis(100);
  SetLogScale(false);
  SetSpiegel(false);
  SetUseAnzahlHaupt(true);
  SetAnzahlHaupt(2);
  SetDecimals(1);
  SetUseExponent(false);
  SetUseThousandSeparator(false);
}

// ---- Registration ----

void ProvideValueAxisClasses() {
  ProvideVarnikClass(kValueAxisParamsClassID, TGClass_ValueAxisParams::StaticVarnikClass());
  // Lists the same nineteen items, in the same order and with the same property types, as
  // InitProperties creates, so a new item has to be added in both places.
  RegisterVarnikAttributes(TGClass_ValueAxisParams::StaticVarnikClass(),
                           {{1, "Step", "TG_PropertyReal"},
                            {2, "AnzahlTeil", "TG_PropertyByte"},
                            {3, "UserRange", "TG_PropertyByte"},
                            {4, "UserVon", "TG_PropertyReal"},
                            {5, "UserBis", "TG_PropertyReal"},
                            {6, "UserAbstCMM", "TG_PropertyInt16"},
                            {7, "LogScale", "TG_PropertyByte"},
                            {8, "Spiegel", "TG_PropertyByte"},
                            {9, "UseAnzahlHaupt", "TG_PropertyByte"},
                            {10, "AnzahlHaupt", "TG_PropertyByte"},
                            {11, "Decimals", "TG_PropertyByte"},
                            {12, "RoundAuto", "TG_PropertyByte"},
                            {13, "RoundPercent", "TG_PropertyByte"},
                            {14, "CutDec", "TG_PropertyByte"},
                            {15, "ExtValueAxisRange", "TGClass_ExtValueAxisRange"},
                            {16, "UseExponent", "TG_PropertyByte"},
                            {17, "UseThousandSeparator", "TG_PropertyByte"},
                            {18, "YDrawOffset", "TG_PropertyInt16"},
                            {19, "DrawAxis", "TG_PropertyByte"}});
}

}  // namespace varnik
