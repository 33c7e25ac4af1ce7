// The numeric functions the system shares: bit tests on option words, intervals, plane
// geometry, decimal rounding with a tolerance, axis steps, value arrays, byte-size texts and
// the two fixed transformations between Gauss-Krüger zone 3 and UTM zone 32N.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/EnumSet.h"
#include "core/util/Geometry.h"

namespace varnik {

// The value arrays of the array functions and of the summary statistics.
using TGD_ValueArray = std::vector<double>;

// The aggregation methods that series and columns choose among (ordinals are stored).
enum TStatisticMethod : std::uint8_t {
  tsm_Mean, tsm_Sum, tsm_Diff, tsm_Min, tsm_Max, tsm_Stack, tsm_Median
};
using TStatisticMethods = TEnumSet<TStatisticMethod, 7>;

struct TDoublePoint {
  double X = 0;
  double Y = 0;
  bool operator==(const TDoublePoint&) const = default;
};

struct TComplex {
  double Re = 0;
  double Im = 0;
  bool operator==(const TComplex&) const = default;
};

// Compensated (Kahan) summation, for sums over long series.
class TKahanSum {
 public:
  void Add(double value) {
    const double y = value - FCompensation;
    const double t = FSum + y;
    FCompensation = (t - FSum) - y;
    FSum = t;
  }
  double Sum() const { return FSum; }

 private:
  double FSum = 0;
  double FCompensation = 0;
};

// Bits count from 0 = least significant. A bit number outside the word tests false and
// changes nothing.
bool IsByteBitSet(std::uint32_t Value, int Bit);
bool IsBitSet(std::uint32_t Value, int Bit);
void SetBit(std::uint32_t& Value, int Bit);
void ClearBit(std::uint32_t& Value, int Bit);
std::uint32_t CopyBit(std::uint32_t Value, std::uint32_t Source, int Bit);
int LowFourBits(std::uint32_t Value);
// Writes B into byte Position (1 = most significant .. 4; any other Position writes nothing),
// then reverses the byte order of the word, on every call.
void SetPackedByte(std::uint32_t& Value, int Position, std::uint8_t B);

// The nearest whole number, ties to the even neighbour, whatever rounding mode the thread
// has set; non-finite values unchanged.
double RoundHalfEven(double x);
// RoundHalfEven into 32 bits: beyond the range the nearest limit, NaN 0. Every rounding of a
// double into a device or stored 32-bit integer goes through it, as a cast would overflow.
std::int32_t RoundHalfEvenInt32(double x);
// x rounded to a multiple of 10^digits, ties to even (RoundTo of the charts and columns).
double RoundToPowerOfTen(double x, int digits);
// v at Decimals decimals: v x 10^Decimals + 0.1 rounded ties to even, so a half rounds up
// (-0.5 gives 0, 5.5 gives 6); NaN, infinities and 0 unchanged.
double RoundToDecimals(double v, int Decimals);
// x cut toward zero into 32 bits: beyond the range the nearest limit, NaN 0 (a cast would be
// undefined there).
std::int32_t SaturatedInt32(double x);

double MaxOfFloat(double A, double B);
double MinOfFloat(double A, double B);
std::int32_t MaxOfInt(std::int32_t A, std::int32_t B);
std::int32_t MinOfInt(std::int32_t A, std::int32_t B);
// -1 for a negative X, else 1 (also for 0).
int SignOfInt(std::int32_t X);
int SignOfFloat(double X);
double MidValue(double A, double B);
// The mean of two groups of NA and NB values; NaN when both are empty.
double CombinedMean(double A, std::int32_t NA, double B, std::int32_t NB);
void SwapInt(std::int32_t& A, std::int32_t& B);

// Intervals run from top to bottom (top < bottom, as depths do); comparisons are tolerant.
// On false the outputs are untouched.
bool GetIntervalOverlap(double Top1, double Bottom1, double Top2, double Bottom2, double& Top,
                        double& Bottom);
bool IntervalsOverlap(double Top1, double Bottom1, double Top2, double Bottom2);
// Lo < X <= Hi; the value 0 belongs to a class that starts at 0.
bool IsInHalfOpenRange(double X, double Lo, double Hi);
// MinMark is ">" when ExclMin, MaxMark "<" when ExclMax, else empty.
bool IsOutsideRange(double V, double Min, double Max, bool ExclMin, bool ExclMax, std::string& MinMark,
                    std::string& MaxMark);

double CosDeg(double X);
double Log10OrZero(double X);
double TenToThePower(double X);
// 0..360 degrees from point 1 to point 2, the vertical axis pointing down.
std::int32_t DirectionAngleDeg(double X1, double Y1, double X2, double Y2);

// Integer rectangles have exclusive Right and Bottom edges.
double PointDistance(const TPoint32& P1, const TPoint32& P2);
bool PointNearPoint(const TPoint32& P, const TPoint32& Center, std::int32_t Tolerance);
bool IsRectInsideRect(const TRect32& Inner, const TRect32& Outer);
void ExtendBoundsByLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, TRect32& Bounds);
void ExtendBoundsByRect(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B, TRect32& Bounds);
void ExtendBoundsByCircle(std::int32_t X, std::int32_t Y, std::int32_t Radius, TRect32& Bounds);
// The outputs are written whenever a foot is computed; the result says whether it lies on
// the segment.
bool PerpendicularFoot(double X1, double Y1, double X2, double Y2, double PX, double PY, double& X, double& Y);
bool SegmentYAtX(double X1, double Y1, double X2, double Y2, double X, double YMin, double YMax, double& Y);
// Crossing of the infinite lines; parallel lines raise EVarnikError 6082.
TDoublePoint LineIntersectionPoint(const TDoublePoint& P1, const TDoublePoint& P2, const TDoublePoint& Q1,
                                   const TDoublePoint& Q2);
bool SegmentIntersection(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                         double& X, double& Y);
void RotateAndShiftPoint(double X, double Y, double DX, double DY, double AngleDeg, double& X2, double& Y2);

// C may be the same variable as A or B.
void MakeComplex(double Re, double Im, TComplex& C);
void ComplexMul(TComplex A, TComplex B, TComplex& C);
void ComplexAdd(TComplex A, TComplex B, TComplex& C);
void ComplexScale(TComplex A, double F, TComplex& C);

// Mode: 0 nearest (ties to even; also any value outside 1..9), 1 half to even, 2 half toward
// +inf, 3 half toward -inf, 4 half toward zero, 5 half away from zero, 6 toward -inf,
// 7 toward +inf, 8 toward zero, 9 away from zero; halves are judged with the relative
// tolerance MaxRelErr. Negative Digits round to tens, hundreds ...
double DecimalRound(double Value, int Digits, double MaxRelErr, int Mode);
// Rounds halves up with a tolerance of one tenth of the last kept digit: 0.141 at one
// decimal gives 0.2, 1234.4 at no decimals 1235. Other subsystems rely on this rule.
double DecimalRoundValue(double Value, int Digits);
std::string DecimalRoundText(double Value, int Digits);
std::string DecimalRoundTextFromText(std::string_view S, int Digits);
std::string DecimalRoundTextLocal(std::string_view S, int Digits);
std::string DecimalRoundTextShort(double Value, int Digits);
// Halves away from zero to a multiple of 10^Digit, computed in the upward rounding mode.
double RoundToDigitUpward(double X, int Digit);
// For Step 2, 5, 10, 20, 50 or 100; any other Step returns Year.
std::uint16_t RoundYearDownToStep(std::uint16_t Year, int Step);
// 0.05 gives -2, 5 gives 0, 500 gives 2; 0 gives -9.
std::int8_t LeadingDigitExponent(double X);
void CalcAxisStep(double Min, double Max, std::int32_t Count, double& Step, std::int32_t& Digits);
// The smallest of 0.001, 0.002, 0.005, 0.01 ... 5E16 that is >= X; X when beyond them all.
double NiceStepAtLeast(double X);
void AxisTickRange(double Min, double Max, double Step, std::int32_t& First, std::int32_t& Last);

// Fixed affine forms, easting and northing in metres.
void GaussKruegerToUTM32(double E, double N, double& E2, double& N2);
void UTM32ToGaussKrueger(double E, double N, double& E2, double& N2);

// The first of equal values wins; an empty array gives NaN and Index -1.
double MinValueIndex(const TGD_ValueArray& Values, std::int32_t& Index);
double MaxValueIndex(const TGD_ValueArray& Values, std::int32_t& Index);
// Tolerant; NaN matches NaN.
std::int32_t CountEqualValues(const TGD_ValueArray& Values, double X);
// The median of the values that are not NaN; 0 for none.
double MedianOfValues(const TGD_ValueArray& Values);
// Sorts Values[0..High] in place and returns their median (0 for none).
double MedianOfArray(TGD_ValueArray& Values, std::int32_t High);
void SortValues(TGD_ValueArray& Values, std::int32_t High);
// Scales X[0..N-1] onto 0..1 in place, unless they are all the same value.
void NormalizeValues(TGD_ValueArray& X, std::int32_t N);
// The mean of Y[0..N-1] weighted by the spans between the positions X; NaN when N < 1 or
// either array is shorter than N.
double WeightedAverage(const TGD_ValueArray& Y, const TGD_ValueArray& X, std::int32_t N);

// "1.5 KB": the number with the user's decimal separator, a blank and the unit.
std::string FormatByteSize(std::int64_t Size);

}  // namespace varnik
