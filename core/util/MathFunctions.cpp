// The shared numeric functions. Tolerant comparisons go through CompareFloatNaN; all others
// are plain IEEE comparisons.
#include "core/util/MathFunctions.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

#include "core/util/VarnikError.h"
#include "core/text/NumberText.h"
#include "core/util/FloatCompare.h"

namespace varnik {

// Supplies stateless helpers for bits, intervals, plane geometry, decimal rounding, axis steps,
// value arrays and size texts; results go back by return value or reference parameter. Rounding
// builds on RoundHalfEven, which works from floor and the remaining fraction, so it does not
// follow the thread's rounding mode; the decimal functions scale a value, round it there and scale
// it back. CalcAxisStep combines that rounding with LeadingDigitExponent, and AxisTickRange takes
// a step and yields tick numbers. The array functions share the private sort, median and
// minimum/maximum helpers, which leave range checks to their callers. RoundToDigitUpward changes
// the thread's rounding mode, for the length of its own call.
double RoundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double lower = std::floor(x);
  const double fraction = x - lower;
  if (fraction > 0.5) return lower + 1;
  if (fraction < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint16_t kNoIntersectionPoint = 6082;

// Tolerant equality is defined as Compare giving 0, so equality and ordering tests on the same
// pair of values cannot contradict each other.
bool Same(double a, double b) { return CompareFloatNaN(a, b, 0) == 0; }
int Compare(double a, double b) { return CompareFloatNaN(a, b, 0); }

// A 64-bit argument selects this overload, a double the truncating one further down. The clamp
// runs in 64 bits, before the cast narrows the value.
std::int32_t SaturatedInt32(std::int64_t x) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Shifting a 32-bit word by a negative count or by 32 and more is undefined in C++, so the bit
// functions ask here before they shift.
bool ValidBit(int bit) { return bit >= 0 && bit < 32; }

// Sets the thread's rounding mode and restores the previous one on every way out.
class TRoundingModeGuard {
 public:
  // The previous mode is read in the initialiser, before the body sets the new one; the other way
  // round the destructor would restore the wrong mode.
  explicit TRoundingModeGuard(int mode) : FPrevious(std::fegetround()) { std::fesetround(mode); }
  ~TRoundingModeGuard() { std::fesetround(FPrevious); }
  // A copy would restore the mode a second time, at the end of its own lifetime, so copying is
  // ruled out.
  TRoundingModeGuard(const TRoundingModeGuard&) = delete;
  TRoundingModeGuard& operator=(const TRoundingModeGuard&) = delete;

 private:
  int FPrevious;
};

// The caller guarantees 1 <= n <= values.size(); nothing is checked here.
double MeanOf(const TGD_ValueArray& values, std::int32_t n) {
  TKahanSum sum;
  for (std::int32_t i = 0; i < n; ++i) sum.Add(values[static_cast<size_t>(i)]);
  return sum.Sum() / n;
}

// Needs n >= 1, as values[0] is read at once. The comparisons are plain: a NaN in first place
// stays as both results, a later NaN is passed over.
void MinMaxOf(const TGD_ValueArray& values, std::int32_t n, double& min, double& max) {
  min = max = values[0];
  for (std::int32_t i = 1; i < n; ++i) {
    const double v = values[static_cast<size_t>(i)];
    if (v < min) min = v;
    if (v > max) max = v;
  }
}

// Hoare partitioning around the middle element; the smaller part recurses, so the stack
// stays logarithmic whatever the input.
void QuickSort(double* a, std::int32_t lo, std::int32_t hi) {
  while (lo < hi) {
    std::int32_t i = lo;
    std::int32_t j = hi;
    // Written as lo plus half the distance because lo + hi could overflow 32 bits.
    const double pivot = a[lo + (hi - lo) / 2];
    while (i <= j) {
      while (a[i] < pivot) ++i;
      while (a[j] > pivot) --j;
      // Elements equal to the pivot are swapped too and both indices move on, so each pass makes
      // progress even when all values are the same.
      if (i <= j) {
        std::swap(a[i], a[j]);
        ++i;
        --j;
      }
    }
    // Here lo..j holds values not above the pivot and i..hi values not below it; an element left
    // between j and i equals the pivot and is already in place.
    if (j - lo < hi - i) {
      QuickSort(a, lo, j);
      lo = i;
    } else {
      QuickSort(a, i, hi);
      hi = j;
    }
  }
}

// The middle value of count sorted values, or the mean of the two middle ones; 0 for none.
double MedianOfSorted(const double* values, size_t count) {
  if (count == 0) return 0;
  // For 5 values this is index 2, the middle one; for 4 values it is index 1, which is averaged
  // with index 2.
  const size_t middle = (count - 1) / 2;
  if (count % 2 == 1) return values[middle];
  return (values[middle] + values[middle + 1]) / 2;
}

}  // namespace

// Negative digits multiply by the exact power of ten instead of dividing by an inexact one.
double RoundToDecimals(double v, int Decimals) {
  if (!std::isfinite(v) || v == 0) return v;
  const double factor = std::pow(10.0, Decimals);
  return RoundHalfEven(v * factor + 0.1) / factor;
}

double RoundToPowerOfTen(double x, int digits) {
  if (digits >= 0) {
    const double factor = std::pow(10.0, digits);
    return RoundHalfEven(x / factor) * factor;
  }
  // A power such as 100 is exact in a double where 0.01 is not: 1.237 at digits -2 becomes
  // RoundHalfEven(123.7) / 100 = 1.24.
  const double factor = std::pow(10.0, -digits);
  return RoundHalfEven(x * factor) / factor;
}

std::int32_t SaturatedInt32(double x) {
  // NaN fails both limit comparisons below and would otherwise reach the cast.
  if (std::isnan(x)) return 0;
  if (x <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (x >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(x);
}

std::int32_t RoundHalfEvenInt32(double x) { return SaturatedInt32(RoundHalfEven(x)); }

// ---- Bits ----

bool IsByteBitSet(std::uint32_t Value, int Bit) { return Bit >= 0 && Bit < 8 && ((Value >> Bit) & 1u) != 0; }

bool IsBitSet(std::uint32_t Value, int Bit) { return ValidBit(Bit) && ((Value >> Bit) & 1u) != 0; }

void SetBit(std::uint32_t& Value, int Bit) {
  if (ValidBit(Bit)) Value |= std::uint32_t{1} << Bit;
}

void ClearBit(std::uint32_t& Value, int Bit) {
  if (ValidBit(Bit)) Value &= ~(std::uint32_t{1} << Bit);
}

// Value is a copy, so the caller's word stays as it was. With Bit outside 0..31 IsBitSet is false
// and ClearBit does nothing, so Value comes back unchanged.
std::uint32_t CopyBit(std::uint32_t Value, std::uint32_t Source, int Bit) {
  if (IsBitSet(Source, Bit))
    SetBit(Value, Bit);
  else
    ClearBit(Value, Bit);
  return Value;
}

int LowFourBits(std::uint32_t Value) { return static_cast<int>(Value & 0x0Fu); }

void SetPackedByte(std::uint32_t& Value, int Position, std::uint8_t B) {
  if (Position >= 1 && Position <= 4) {
    // Position 1 gives shift 24, the top byte, and Position 4 gives shift 0.
    const int shift = (4 - Position) * 8;
    Value = (Value & ~(std::uint32_t{0xFF} << shift)) | (std::uint32_t{B} << shift);
  }
  // Reversal comes after the write: 0x11223344 with Position 2 and B 0xAA becomes 0x11AA3344 and
  // leaves as 0x4433AA11. The next call on the same word therefore counts its positions in the
  // reversed order.
  Value = (Value >> 24) | ((Value >> 8) & 0x0000FF00u) | ((Value << 8) & 0x00FF0000u) | (Value << 24);
}

// ---- Minimum, maximum, sign, means ----

double MaxOfFloat(double A, double B) { return A > B ? A : B; }
// With a NaN on either side the comparison is false and B is returned, as in MaxOfFloat, so the
// order of the arguments matters then.
double MinOfFloat(double A, double B) { return A < B ? A : B; }
std::int32_t MaxOfInt(std::int32_t A, std::int32_t B) { return A > B ? A : B; }
std::int32_t MinOfInt(std::int32_t A, std::int32_t B) { return A < B ? A : B; }
int SignOfInt(std::int32_t X) { return X < 0 ? -1 : 1; }
int SignOfFloat(double X) { return X < 0 ? -1 : 1; }

// Half the distance is added to the smaller value because A + B could overflow for two large
// values of the same sign.
double MidValue(double A, double B) { return A < B ? A + (B - A) / 2 : B + (A - B) / 2; }

// The counts are widened before they are added, so their sum cannot overflow 32 bits. Mean 2 of 3
// values and mean 6 of 1 value give (6 + 6) / 4 = 3.
double CombinedMean(double A, std::int32_t NA, double B, std::int32_t NB) {
  return (A * NA + B * NB) / (static_cast<double>(NA) + static_cast<double>(NB));
}

void SwapInt(std::int32_t& A, std::int32_t& B) { std::swap(A, B); }

// ---- Intervals ----

bool IntervalsOverlap(double Top1, double Bottom1, double Top2, double Bottom2) {
  if (Same(Top2, Bottom2)) return false;
  // The mixed strict and non-strict tests keep touching intervals apart: 0..5 and 5..10 pass none
  // of the three conditions.
  const bool topInside = Compare(Top1, Top2) >= 0 && Compare(Top1, Bottom2) < 0;
  const bool bottomInside = Compare(Bottom1, Top2) > 0 && Compare(Bottom1, Bottom2) <= 0;
  // Needed when the first interval encloses the second, as neither of its ends then lies inside:
  // 0..10 against 3..5.
  const bool covers = Compare(Top1, Top2) <= 0 && Compare(Bottom1, Bottom2) >= 0;
  return topInside || bottomInside || covers;
}

bool GetIntervalOverlap(double Top1, double Bottom1, double Top2, double Bottom2, double& Top,
                        double& Bottom) {
  if (!IntervalsOverlap(Top1, Bottom1, Top2, Bottom2)) return false;
  // The overlap runs from the larger top to the smaller bottom: 2..8 and 5..10 give 5..8.
  Top = MaxOfFloat(Top1, Top2);
  Bottom = MinOfFloat(Bottom1, Bottom2);
  return true;
}

bool IsInHalfOpenRange(double X, double Lo, double Hi) {
  // Zero is decided before the general rule, which would put it into the class that ends at 0. Of
  // the classes -5..0 and 0..5 only the second takes it.
  if (Same(X, 0)) return Same(Lo, 0);
  return Compare(Lo, X) < 0 && Compare(X, Hi) <= 0;
}

bool IsOutsideRange(double V, double Min, double Max, bool ExclMin, bool ExclMax, std::string& MinMark,
                    std::string& MaxMark) {
  // The marks depend on the flags alone and are written whether or not V lies outside.
  MinMark = ExclMin ? ">" : "";
  MaxMark = ExclMax ? "<" : "";
  const int toMin = Compare(V, Min);
  const int toMax = Compare(V, Max);
  const bool aboveMin = ExclMin ? toMin > 0 : toMin >= 0;
  const bool belowMax = ExclMax ? toMax < 0 : toMax <= 0;
  return !(aboveMin && belowMax);
}

// ---- Angles and logarithms ----

double CosDeg(double X) { return std::cos(X * 0.0174532925199433); }

// Zero and negative X give 0, the same result as X = 1, so a caller that must tell them apart
// checks X first. NaN passes the test and stays NaN.
double Log10OrZero(double X) { return X <= 0 ? 0 : std::log(X) / 2.30258509299405; }

double TenToThePower(double X) { return std::exp(X * 2.30258509299405); }

std::int32_t DirectionAngleDeg(double X1, double Y1, double X2, double Y2) {
  // Y1 - Y2 is turned round because the vertical axis points down: a target straight above gives
  // 90, one straight below gives -90 degrees here and 270 after the shift. Coincident points give
  // 0.
  double a = std::atan2(Y1 - Y2, X2 - X1);
  if (a < 0) a += 6.283185307179586;
  // Angles from about 359.5 degrees round to 360 and are not folded back to 0.
  return SaturatedInt32(RoundHalfEven(a * 57.2957795130823));
}

// ---- Plane geometry ----

double PointDistance(const TPoint32& P1, const TPoint32& P2) {
  // Widening before the subtraction keeps the difference of two distant 32-bit coordinates from
  // overflowing.
  const double dx = static_cast<double>(P2.x) - P1.x;
  const double dy = static_cast<double>(P2.y) - P1.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool PointNearPoint(const TPoint32& P, const TPoint32& Center, std::int32_t Tolerance) {
  // The neighbourhood is a square with its edges included: with Tolerance 3 an offset of (3, 3) is
  // near, though the distance is about 4.24.
  return std::llabs(static_cast<long long>(P.x) - Center.x) <= Tolerance &&
         std::llabs(static_cast<long long>(P.y) - Center.y) <= Tolerance;
}

// Inner lies inside when cutting it with Outer changes nothing, so shared edges count as inside.
bool IsRectInsideRect(const TRect32& Inner, const TRect32& Outer) {
  TRect32 common{std::max(Inner.left, Outer.left), std::max(Inner.top, Outer.top),
                 std::min(Inner.right, Outer.right), std::min(Inner.bottom, Outer.bottom)};
  // Rectangles without a common area would leave crossed edges here; they are replaced by the
  // default rectangle before the comparison.
  if (common.right <= common.left || common.bottom <= common.top) common = TRect32{};
  return common == Inner;
}

// Bounds is only widened, so the caller starts it from a real position; a start at the origin
// would keep the origin inside.
void ExtendBoundsByLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, TRect32& Bounds) {
  Bounds.left = std::min({Bounds.left, X1, X2});
  Bounds.top = std::min({Bounds.top, Y1, Y2});
  Bounds.right = std::max({Bounds.right, X1, X2});
  Bounds.bottom = std::max({Bounds.bottom, Y1, Y2});
}

void ExtendBoundsByRect(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B, TRect32& Bounds) {
  Bounds.left = std::min(Bounds.left, L);
  Bounds.top = std::min(Bounds.top, T);
  Bounds.right = std::max(Bounds.right, R);
  Bounds.bottom = std::max(Bounds.bottom, B);
}

void ExtendBoundsByCircle(std::int32_t X, std::int32_t Y, std::int32_t Radius, TRect32& Bounds) {
  // In 64 bits centre plus or minus radius cannot overflow; SaturatedInt32 then cuts the edges to
  // the 32-bit limits.
  const std::int64_t r = Radius;
  ExtendBoundsByRect(SaturatedInt32(X - r), SaturatedInt32(Y - r), SaturatedInt32(X + r), SaturatedInt32(Y + r),
                     Bounds);
}

bool PerpendicularFoot(double X1, double Y1, double X2, double Y2, double PX, double PY, double& X, double& Y) {
  const bool vertical = Same(X1, X2);
  const bool horizontal = Same(Y1, Y2);
  if (!vertical && !horizontal) {
    // l is the slope of the segment, k that of the perpendicular through P, and X is where both
    // lines meet. For (0,0)-(4,4) and P (4,0): l = 1, k = -1, c = 4, so X = 4 / 2 = 2 and Y = 2. l
    // and k have opposite signs, so l - k is not 0.
    const double l = (Y2 - Y1) / (X2 - X1);
    const double k = -1 / l;
    const double c = PY - k * PX;
    X = (c - (Y1 - l * X1)) / (l - k);
    Y = c + k * X;
    return Compare(X, std::min(X1, X2)) >= 0 && Compare(X, std::max(X1, X2)) <= 0 &&
           Compare(Y, std::min(Y1, Y2)) >= 0 && Compare(Y, std::max(Y1, Y2)) <= 0;
  }
  if (!horizontal) {
    // Axis-parallel segments are tested before the outputs are written, so a foot beyond the ends
    // leaves X and Y untouched, unlike the slanted case above.
    if (Compare(PY, std::min(Y1, Y2)) < 0 || Compare(PY, std::max(Y1, Y2)) > 0) return false;
    X = X1;
    Y = PY;
    return true;
  }
  // Also takes a segment shrunk to a point; PX must then match that point's X.
  if (Compare(PX, std::min(X1, X2)) < 0 || Compare(PX, std::max(X1, X2)) > 0) return false;
  X = PX;
  Y = Y1;
  return true;
}

// X is not compared with X1..X2: Y is taken on the extended line and only checked against
// YMin..YMax, which may come in either order. A slanted line writes Y even when the result is
// false.
bool SegmentYAtX(double X1, double Y1, double X2, double Y2, double X, double YMin, double YMax, double& Y) {
  const double low = std::min(YMin, YMax);
  const double high = std::max(YMin, YMax);
  const bool vertical = Same(X1, X2);
  const bool horizontal = Same(Y1, Y2);
  if (!vertical && !horizontal) {
    const double slope = (Y2 - Y1) / (X2 - X1);
    Y = slope * X + (Y1 - slope * X1);
    return Compare(Y, low) >= 0 && Compare(Y, high) <= 0;
  }
  if (!horizontal) return false;
  if (Compare(Y1, low) < 0 || Compare(Y1, high) > 0) return false;
  Y = Y1;
  return true;
}

TDoublePoint LineIntersectionPoint(const TDoublePoint& P1, const TDoublePoint& P2, const TDoublePoint& Q1,
                                   const TDoublePoint& Q2) {
  const bool firstVertical = P1.X == P2.X;
  const bool secondVertical = Q1.X == Q2.X;
  if (firstVertical && secondVertical) throw EVarnikError::CreateRes(kNoIntersectionPoint);
  // The slope 0 of a vertical line is a placeholder that avoids dividing by zero.
  const double s1 = firstVertical ? 0 : (P2.Y - P1.Y) / (P2.X - P1.X);
  const double b1 = P1.Y - s1 * P1.X;
  const double s2 = secondVertical ? 0 : (Q2.Y - Q1.Y) / (Q2.X - Q1.X);
  const double b2 = Q1.Y - s2 * Q1.X;
  // Vertical lines must be dealt with before the slopes are compared: with its placeholder 0 a
  // vertical line would look parallel to a horizontal one and raise the error although they cross.
  if (firstVertical) return {P1.X, s2 * P1.X + b2};
  if (secondVertical) return {Q1.X, s1 * Q1.X + b1};
  if (s1 == s2) throw EVarnikError::CreateRes(kNoIntersectionPoint);
  // For y = x and y = -x + 4 this is (0 - 4) / (-1 - 1) = 2, and y is 2.
  const double x = (b1 - b2) / (s2 - s1);
  return {x, s1 * x + b1};
}

bool SegmentIntersection(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                         double& X, double& Y) {
  const bool vertical1 = X1 == X2;
  const bool vertical2 = X3 == X4;
  const double s1 = vertical1 ? 0 : (Y2 - Y1) / (X2 - X1);
  const double b1 = Y1 - s1 * X1;
  const double s2 = vertical2 ? 0 : (Y4 - Y3) / (X4 - X3);
  const double b2 = Y3 - s2 * X3;
  double x = 0;
  double y = 0;
  if (!vertical1) {
    if (vertical2) {
      x = X3;
      y = s1 * x + b1;
    } else if (Y1 != Y2) {
      // The coordinate of a horizontal segment is taken over, not calculated. The final test is
      // exact, and a rounding error would push y off a span of no height.
      if (Y3 == Y4) {
        y = Y3;
        x = (y - b1) / s1;
      } else {
        // Parallel segments report no intersection, even when they lie on one line and overlap.
        if (s1 == s2) return false;
        x = (b2 - b1) / (s1 - s2);
        y = s2 * x + b2;
      }
    } else {
      if (Y3 == Y4) return false;
      y = Y1;
      x = (y - b2) / s2;
    }
  } else {
    if (vertical2) return false;
    x = X1;
    y = s2 * x + b2;
  }
  // From here the outputs are written even if the crossing lies outside the segments; the parallel
  // exits above leave them untouched.
  X = x;
  Y = y;
  const auto within = [](double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); };
  return within(x, X1, X2) && within(y, Y1, Y2) && within(x, X3, X4) && within(y, Y3, Y4);
}

void RotateAndShiftPoint(double X, double Y, double DX, double DY, double AngleDeg, double& X2, double& Y2) {
  if (Same(AngleDeg, 0)) {
    X2 = X + DX;
    Y2 = Y + DY;
    return;
  }
  // The point turns about the origin first and is shifted afterwards, so DX and DY are not
  // rotated: (1, 0) at 90 degrees lands on about (DX, 1 + DY). X and Y are copies, so the outputs
  // may be the variables passed in.
  const double r = AngleDeg * 3.141592653589793 / 180;
  X2 = X * std::cos(r) - Y * std::sin(r) + DX;
  Y2 = X * std::sin(r) + Y * std::cos(r) + DY;
}

// ---- Complex numbers ----

void MakeComplex(double Re, double Im, TComplex& C) { C = TComplex{Re, Im}; }

void ComplexMul(TComplex A, TComplex B, TComplex& C) {
  C = TComplex{A.Re * B.Re - A.Im * B.Im, A.Re * B.Im + A.Im * B.Re};
}

void ComplexAdd(TComplex A, TComplex B, TComplex& C) { C = TComplex{A.Re + B.Re, A.Im + B.Im}; }

void ComplexScale(TComplex A, double F, TComplex& C) { ComplexMul(A, TComplex{F, 0}, C); }

// ---- Rounding and steps ----

double DecimalRound(double Value, int Digits, double MaxRelErr, int Mode) {
  // An infinite tolerance would turn an infinity into NaN.
  if (std::isinf(Value)) return Value;
  // Beyond 400 powers of ten the factor is infinite anyway.
  const int power = std::abs(std::clamp(Digits, -400, 400));
  double m = 1;
  for (int i = 0; i < power; ++i) m *= 10;
  const double tolerance = std::fabs(MaxRelErr * Value);
  // Value and tolerance are scaled alike, so that the last kept digit becomes the units digit:
  // 1234.4 at Digits -2 gives s = 12.344.
  const double s = Digits >= 0 ? Value * m : Value / m;
  const double e = Digits >= 0 ? tolerance * m : tolerance / m;
  const double magnitude = std::fabs(s);
  double i = 0;
  switch (Mode) {
    case 1:
      // The lower candidate stays if it is even, otherwise the upper one is tried. With e = 0.1,
      // 2.5 gives 2 at once, while 3.5 gives 3, then RoundHalfEven(3.6) = 4.
      i = RoundHalfEven(s - e);
      if (std::fmod(i, 2.0) != 0.0) i = RoundHalfEven(s + e);
      break;
    case 2: i = RoundHalfEven(s + e); break;
    case 3: i = RoundHalfEven(s - e); break;
    // Modes 4, 5, 8 and 9 round the magnitude, which makes them symmetric about zero; the sign is
    // put back after the switch.
    case 4: i = RoundHalfEven(magnitude - e); break;
    case 5: i = RoundHalfEven(magnitude + e); break;
    // Without a tolerance the half-shifted forms would send an exact integer to its even
    // neighbour (3 toward -inf gave 2): plain floor and ceiling instead.
    case 6: i = e == 0 ? std::floor(s) : RoundHalfEven(s + e - 0.5); break;
    // A value within the tolerance above a whole number counts as that number: with e = 0.01,
    // 2.005 gives RoundHalfEven(2.495) = 2, but 2.02 gives RoundHalfEven(2.51) = 3.
    case 7: i = e == 0 ? std::ceil(s) : RoundHalfEven(s - e + 0.5); break;
    case 8: i = e == 0 ? std::floor(magnitude) : RoundHalfEven(magnitude + e - 0.5); break;
    case 9: i = e == 0 ? std::ceil(magnitude) : RoundHalfEven(magnitude - e + 0.5); break;
    default: i = RoundHalfEven(s); break;
  }
  double result = Digits >= 0 ? i / m : i * m;
  const bool byMagnitude = Mode == 4 || Mode == 5 || Mode == 8 || Mode == 9;
  if (byMagnitude && Value < 0) result = -result;
  return result;
}

double DecimalRoundValue(double Value, int Digits) {
  // Zero has to leave here because the tolerance is divided by Value below.
  if (!std::isfinite(Value) || Same(Value, 0)) return Value;
  // Single precision on purpose: the tolerance is one tenth of the last kept digit, as
  // other subsystems state it (0.01 is taken as 0.009999999776482582).
  const float tenth = static_cast<float>(std::pow(10.0, -(static_cast<double>(Digits) + 1)));
  // DecimalRound expects a relative tolerance and multiplies it by Value again, so the absolute
  // one is divided by Value here.
  const double maxRelErr = std::fabs(static_cast<double>(tenth) / Value);
  // With very many digits the single-precision tenth underflows to 0, and Value is returned
  // unrounded.
  if (!(maxRelErr > 0)) return Value;
  return DecimalRound(Value, Digits, maxRelErr, 2);
}

std::string DecimalRoundText(double Value, int Digits) {
  // Negative Digits still round to tens or hundreds, but the text cannot have fewer than 0
  // decimals.
  return FloatToStrFixedPoint(DecimalRoundValue(Value, Digits), std::max(Digits, 0));
}

std::string DecimalRoundTextFromText(std::string_view S, int Digits) {
  return DecimalRoundText(TextToFloatNaN(S), Digits);
}

std::string DecimalRoundTextLocal(std::string_view S, int Digits) {
  return DotToDecimalSeparator(DecimalRoundTextFromText(S, Digits));
}

std::string DecimalRoundTextShort(double Value, int Digits) {
  return FloatToStrPoint(DecimalRoundValue(Value, Digits));
}

double RoundToDigitUpward(double X, int Digit) {
  // Must stand before the arithmetic; the old mode returns when the function is left.
  const TRoundingModeGuard upward(FE_UPWARD);
  // volatile keeps the arithmetic inside the rounding mode set above.
  volatile double factor = std::pow(10.0, Digit);
  volatile double scaled = X / factor;
  // Half a unit away from zero followed by truncation: 25 at Digit 1 goes 2.5, 3.0, 3 and gives
  // 30; -25 gives -30.
  volatile double shifted = X < 0 ? scaled - 0.5 : scaled + 0.5;
  volatile double result = std::trunc(shifted) * factor;
  return result;
}

std::uint16_t RoundYearDownToStep(std::uint16_t Year, int Step) {
  switch (Step) {
    // Listing the steps also keeps a Step of 0 away from the remainder. 1987 with Step 20 gives
    // 1987 - 7 = 1980.
    case 2: case 5: case 10: case 20: case 50: case 100:
      return static_cast<std::uint16_t>(Year - Year % Step);
    default:
      return Year;
  }
}

std::int8_t LeadingDigitExponent(double X) {
  const std::string text = FloatToStrFixedPoint(X, 8);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) {
    // Beyond 15 digits before the separator the text is in exponent form.
    if (!std::isfinite(X) || X == 0) return 0;
    // Clamped before the cast, as a double's exponent can exceed the 8-bit range.
    return static_cast<std::int8_t>(std::clamp(std::floor(std::log10(std::fabs(X))), -128.0, 127.0));
  }
  // Counts the zeros after the point: 0.05 is written 0.05000000, has one zero and gives -1 - 1 =
  // -2. Zero itself has eight and gives -9.
  if (X < 1) {
    const size_t firstNonZero = text.find_first_not_of('0', dot + 1);
    const size_t zeros = (firstNonZero == std::string::npos ? text.size() : firstNonZero) - dot - 1;
    return static_cast<std::int8_t>(-1 - static_cast<int>(zeros));
  }
  return static_cast<std::int8_t>(static_cast<int>(dot) - 1);
}

void CalcAxisStep(double Min, double Max, std::int32_t Count, double& Step, std::int32_t& Digits) {
  Step = 1;
  Digits = 1;
  // NaN or infinite bounds and a Count below 1 keep these defaults, as Min > Max does.
  if (!(Min <= Max) || !std::isfinite(Min) || !std::isfinite(Max) || Count < 1) return;
  const double range = Max - Min;
  Step = range / Count;
  if (Count > 1 && !Same(Step * Count, range)) Step = range / (Count - 1);

  // Digits is the decimal place of the step's first digit, and Step is rounded to it. For 0..10
  // with Count 4, 2.5 becomes Digits 0 and Step 2.
  Digits = LeadingDigitExponent(Step);
  if (const double rounded = RoundToPowerOfTen(Step, Digits); std::isfinite(rounded)) Step = rounded;
  // Min equal to Max ends here with Step 0 and Digits -9. Going on would loop without end, since
  // multiples of 0 never open a gap. Callers must expect this 0 before dividing by the step.
  if (Step == 0) return;

  // Rounding down can leave Count steps short of the range, so the range is split into fewer parts
  // until they reach: 2 * 4 = 8 < 10, then 10 / 3 rounds to 3 and 3 * 4 = 12 suffices.
  for (std::int32_t j = 1; Compare(Step * Count, range) < 0; ++j) {
    // The divisor is used up and would be 0 next, so one last, enlarged step is taken and the loop
    // ends.
    if (Count - j <= 0) {
      Step = RoundToPowerOfTen(range / Count + 1, Digits);
      break;
    }
    Step = RoundToPowerOfTen(range / (Count - j), Digits);
  }

  // The step between the first two rounded ticks, so that labels advance evenly.
  const double first = RoundToPowerOfTen(Min, Digits);
  double gap = 0;
  for (double h = 1;; ++h) {
    gap = RoundToPowerOfTen(Min + h * Step, Digits) - first;
    // h goes beyond 1 when rounding hides a single step. A NaN gap never exceeds 0 and needs its
    // own way out.
    if (gap > 0 || std::isnan(gap)) break;
  }
  Step = gap;
  Digits = LeadingDigitExponent(gap);
}

double NiceStepAtLeast(double X) {
  // Built once, on the first call, in ascending order, so the first match is the smallest. Decades
  // -3..16 times three mantissas fill exactly 60 places; changing the bounds means changing the
  // array size too.
  static const std::array<double, 60> series = [] {
    std::array<double, 60> values{};
    size_t n = 0;
    for (int decade = -3; decade <= 16; ++decade)
      for (double mantissa : {1.0, 2.0, 5.0})
        values[n++] = decade < 0 ? mantissa / std::pow(10.0, -decade) : mantissa * std::pow(10.0, decade);
    return values;
  }();
  for (double value : series)
    if (value >= X) return value;
  return X;
}

void AxisTickRange(double Min, double Max, double Step, std::int32_t& First, std::int32_t& Last) {
  // The results are multiples of Step: 3..17 with Step 5 gives 1 and 3, the ticks 5, 10 and 15. If
  // no tick falls in the range First exceeds Last, as 6..9 with Step 5 gives 2 and 1.
  First = SaturatedInt32(std::ceil(Min / Step));
  Last = SaturatedInt32(std::floor(Max / Step));
}

// ---- Coordinate transformations ----

void GaussKruegerToUTM32(double E, double N, double& E2, double& N2) {
  // Eastings are accepted with or without the leading 3000000. It is removed before both formulas,
  // because the northing depends on E as well.
  if (E > 3000000) E -= 3000000;
  E2 = RoundHalfEven((E * 0.999602387 + N * 7.001e-6 + 85.099) * 1000) / 1000;
  N2 = RoundHalfEven((N * 0.99960273 - E * 7.223e-6 + 428.115) * 1000) / 1000;
}

void UTM32ToGaussKrueger(double E, double N, double& E2, double& N2) {
  // The constant brings back the leading 3000000 that GaussKruegerToUTM32 removes. Results are
  // rounded to centimetres here, to millimetres there.
  E2 = RoundHalfEven((E * 1.000397771 - N * 7.007e-6 + 2999914.873) * 100) / 100;
  N2 = RoundHalfEven((N * 1.000397428 + E * 7.229e-6 - 428.287) * 100) / 100;
}

// ---- Value arrays ----

double MinValueIndex(const TGD_ValueArray& Values, std::int32_t& Index) {
  Index = -1;
  if (Values.empty()) return kNaN;
  Index = 0;
  // A NaN in first place is never replaced, because no comparison with it is true; later NaNs are
  // passed over.
  for (size_t i = 1; i < Values.size(); ++i)
    if (Values[i] < Values[static_cast<size_t>(Index)]) Index = static_cast<std::int32_t>(i);
  return Values[static_cast<size_t>(Index)];
}

double MaxValueIndex(const TGD_ValueArray& Values, std::int32_t& Index) {
  Index = -1;
  if (Values.empty()) return kNaN;
  Index = 0;
  for (size_t i = 1; i < Values.size(); ++i)
    if (Values[i] > Values[static_cast<size_t>(Index)]) Index = static_cast<std::int32_t>(i);
  return Values[static_cast<size_t>(Index)];
}

std::int32_t CountEqualValues(const TGD_ValueArray& Values, double X) {
  return static_cast<std::int32_t>(std::count_if(Values.begin(), Values.end(), [X](double v) { return Same(v, X); }));
}

double MedianOfValues(const TGD_ValueArray& Values) {
  TGD_ValueArray sorted;
  // NaN has to go before std::sort, which requires a consistent ordering. Working on a copy leaves
  // the caller's array in its order.
  std::copy_if(Values.begin(), Values.end(), std::back_inserter(sorted),
               [](double value) { return !std::isnan(value); });
  std::sort(sorted.begin(), sorted.end());
  return MedianOfSorted(sorted.data(), sorted.size());
}

void SortValues(TGD_ValueArray& Values, std::int32_t High) {
  // High is the last index, not a count. The limit is worked out in 64 bits with a signed size, so
  // an empty array gives -1 and nothing is sorted.
  High = std::min<std::int64_t>(High, static_cast<std::int64_t>(Values.size()) - 1);
  if (High > 0) QuickSort(Values.data(), 0, High);
}

double MedianOfArray(TGD_ValueArray& Values, std::int32_t High) {
  High = std::min<std::int64_t>(High, static_cast<std::int64_t>(Values.size()) - 1);
  if (High < 0) return 0;
  SortValues(Values, High);
  return MedianOfSorted(Values.data(), static_cast<size_t>(High) + 1);
}

void NormalizeValues(TGD_ValueArray& X, std::int32_t N) {
  // N is a count here, unlike High in the sorting functions, and is cut to the array's size.
  N = std::min<std::int64_t>(N, static_cast<std::int64_t>(X.size()));
  if (N <= 1) return;
  double min = 0;
  double max = 0;
  MinMaxOf(X, N, min, max);
  // Equal values would make the divisor 0. Otherwise 2, 4, 6 become 0, 0.5 and 1.
  if (Same(max, min)) return;
  for (std::int32_t i = 0; i < N; ++i) X[static_cast<size_t>(i)] = (X[static_cast<size_t>(i)] - min) / (max - min);
}

double WeightedAverage(const TGD_ValueArray& Y, const TGD_ValueArray& X, std::int32_t N) {
  if (N < 1 || Y.size() < static_cast<size_t>(N)) return kNaN;
  if (N == 1) return Y[0];
  // X is not needed for two values: the area of one trapezoid divided by its width is their plain
  // mean.
  if (N == 2) return MeanOf(Y, N);
  if (X.size() < static_cast<size_t>(N)) return kNaN;
  const size_t last = static_cast<size_t>(N - 1);
  // With no distance between the first and last position there is nothing to weight by, and the
  // division below would be by 0.
  if (Same(X[last], X[0])) return MeanOf(Y, N);
  double min = 0;
  double max = 0;
  MinMaxOf(Y, N, min, max);
  if (Same(min, max)) return min;
  TKahanSum area;
  // Each span contributes its mean height times its width: Y 0, 10, 10 at X 0, 1, 4 gives 5 + 30 =
  // 35, and 35 / 4 = 8.75.
  for (size_t i = 0; i < last; ++i) area.Add((Y[i] + Y[i + 1]) / 2 * (X[i + 1] - X[i]));
  return area.Sum() / (X[last] - X[0]);
}

// ---- Byte sizes ----

std::string FormatByteSize(std::int64_t Size) {
  static constexpr const char* kUnits[] = {"Bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  // The limits 1024^(k+1) are single-precision values (exact: they are powers of two).
  int k = 0;
  while (k < 8 && !(static_cast<double>(Size) <= static_cast<double>(std::ldexp(1.0f, 10 * (k + 1))))) ++k;
  // 1536 exceeds 1024 but not 1024 squared, so k is 1 and the value 1.5. Exactly 1024 stays at k =
  // 0 and reads 1024 Bytes, as do negative sizes in their own number.
  const double value = static_cast<double>(Size) / std::ldexp(1.0, 10 * k);
  // The pattern "###0.##": up to two decimals, no trailing zeros, no grouping.
  const std::string number = TrimFractionZeros(FloatToStrFixedPoint(value, 2), U'.');
  // The separator is exchanged last, because the trimming above looks for a point.
  return DotToDecimalSeparator(number) + " " + kUnits[k];
}

}  // namespace varnik
