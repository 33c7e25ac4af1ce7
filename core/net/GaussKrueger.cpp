// Gauss-Krüger conversions by the seventh-order complex series around the central meridian.
// All intermediate values are local to the call.
#include "core/net/GaussKrueger.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

// Converts between latitude/longitude and strip coordinates by summing one complex power series
// per direction, with coefficients computed for the latitude at hand. Both directions first derive
// the ellipsoid terms and then work with the offset from the central meridian; the strip number
// travels in the millions of the easting. Changing the strip chains the inverse and the forward
// conversion, and the map sheet number is read off the inverse result.
constexpr double kRho = 57.29577951308215;  // degrees per radian
// Beyond this the sheet formula would overflow; no such point lies on the earth anyway.
constexpr double kNoSheetLatitude = 1e5;
constexpr double kMetresPerDegreeStart = 111121;  // northing per degree of latitude, first guess

// The values every conversion derives from the ellipsoid.
struct TEllipsoidTerms {
  double A;
  double E2;   // first eccentricity squared
  double Ep2;  // second eccentricity squared
  double N;    // (a - b) / (a + b)
};

// b is the semi-minor axis, a(1 - f). For the Bessel flattening 0.0033428 this gives E2 =
// 0.0066744 and Ep2 = 0.0067192.
TEllipsoidTerms TermsOf(const TGaussKruegerEllipsoid& ellipsoid) {
  const double e2 = 2 * ellipsoid.F - ellipsoid.F * ellipsoid.F;
  const double b = ellipsoid.A - ellipsoid.A * ellipsoid.F;
  return {ellipsoid.A, e2, e2 / (1 - e2), (ellipsoid.A - b) / (ellipsoid.A + b)};
}

// Ties go to the even neighbour (7.5° gives strip 2, 10.5° strip 4).
double NearestEven(double x) { return DecimalRound(x, 0, 0, 0); }

// Shifts by one turn at most, so the result lies in 0..360 only for input from -360 to 720: -9
// becomes 351. Exactly 360 stays 360.
double NormaliseLongitude(double longitude) {
  if (longitude < 0) return longitude + 360;
  if (longitude > 360) return longitude - 360;
  return longitude;
}

// Length of the meridian arc from the equator to latitude phi (radians).
double MeridianArc(const TEllipsoidTerms& t, double phi) {
  // The series runs in powers of N up to the fourth. phi enters both linearly and inside the
  // sines, so it must be in radians.
  const double n = t.N, n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
  const double alpha = 1 + n2 / 4 + n4 / 64;
  const double beta = 1.5 * (n - n3 / 8);
  const double gamma = 15.0 / 16 * (n2 - n4 / 4);
  const double delta = 35.0 / 48 * n3;
  const double epsilon = 315.0 / 512 * n4;
  return t.A / (1 + n) *
         (alpha * phi - beta * std::sin(2 * phi) + gamma * std::sin(4 * phi) -
          delta * std::sin(6 * phi) + epsilon * std::sin(8 * phi));
}

// The sum of coefficient[k] * z^(k+1) for k = 0..6.
TComplex PowerSeries(const std::array<double, 7>& coefficient, TComplex z) {
  TComplex sum;
  TComplex power = z;
  for (std::size_t k = 0; k < coefficient.size(); ++k) {
    // power holds z^(k+1) when the term is formed. It is operand and result at once, so ComplexMul
    // must cope with an output that aliases its input.
    if (k > 0) ComplexMul(power, z, power);
    TComplex term;
    ComplexScale(power, coefficient[k], term);
    ComplexAdd(sum, term, sum);
  }
  return sum;
}

// Element k belongs to power k+1 of z = i * (longitude offset in radians). Odd powers of an
// imaginary number are imaginary and feed the easting, even ones are real and feed the northing.
// The minus signs cancel those of i^2, i^3, i^6 and i^7, so changing a sign here breaks that
// pairing.
std::array<double, 7> ForwardCoefficients(const TEllipsoidTerms& te, double phi) {
  const double sinPhi = std::sin(phi);
  const double nu = te.A / std::sqrt(1 - te.E2 * sinPhi * sinPhi);
  const double t = std::tan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double c = std::cos(phi);
  const double eta2 = te.Ep2 * c * c, eta4 = eta2 * eta2;
  const double c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c, c6 = c5 * c, c7 = c6 * c;
  return {
      nu * c,
      -(nu / 2) * c2 * t,
      -(nu / 6) * c3 * (1 - t2 + eta2),
      (nu / 24) * c4 * t * (5 - t2 + 9 * eta2 + 4 * eta4),
      (nu / 120) * c5 * (5 - 18 * t2 + t4 + 14 * eta2 - 58 * t2 * eta2),
      -(nu / 720) * c6 * t * (61 - 58 * t2 + t4 + 270 * eta2 - 330 * t2 * eta2),
      -(nu / 5040) * c7 * (61 - 479 * t2 + 179 * t4 - t6),
  };
}

// The counterpart for w = (northing rest, easting offset), taken at the approximate latitude. The
// real part of the sum is the step in isometric latitude, not yet in latitude itself; the
// imaginary part is the longitude offset in radians.
std::array<double, 7> InverseCoefficients(double nu, double t, double c, double eta2) {
  const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2, eta4 = eta2 * eta2;
  const double n2 = nu * nu, n3 = n2 * nu, n4 = n3 * nu, n5 = n4 * nu, n6 = n5 * nu, n7 = n6 * nu;
  return {
      1 / (nu * c),
      t / (2 * n2 * c),
      (1 + 2 * t2 + eta2) / (6 * n3 * c),
      t * (5 + 6 * t2 + eta2 - 4 * eta4) / (24 * n4 * c),
      (5 + 28 * t2 + 24 * t4 + eta2 * (6 + 8 * t2)) / (120 * n5 * c),
      t * (61 + 180 * t2 + 120 * t4 + eta2 * (46 + 48 * t2)) / (720 * n6 * c),
      (61 + 662 * t2 + 1320 * t4 + 720 * t6) / (5040 * n7 * c),
  };
}

// NaN or a value beyond 32 bits (from a meaningless input) gives 0 rather than an undefined cast.
std::int32_t ToInt32OrZero(double x) {
  // The comparison is negated so that NaN, for which every comparison is false, also ends up here.
  if (!(std::fabs(x) < 2147483647.0)) return 0;
  return static_cast<std::int32_t>(x);
}

std::string ZeroFilled(std::int32_t number, int width) {
  // Widened to 64 bits first, because the absolute value of the smallest 32-bit number does not
  // fit in 32 bits. The width counts digits without the sign: -5 with width 4 gives "-0005".
  std::string digits = std::to_string(std::abs(static_cast<std::int64_t>(number)));
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return number < 0 ? "-" + digits : digits;
}

}  // namespace

void SetGaussKruegerEllipsoid(TGaussKruegerEllipsoid& Ellipsoid, std::uint8_t Type) {
  if (Type == 1) Ellipsoid = kGaussKruegerBessel;
  if (Type == 2) Ellipsoid = kGaussKruegerKrassowsky;
}

std::int32_t GeographicToGaussKrueger(double Latitude, double Longitude, double Meridian,
                                      double& Easting, double& Northing,
                                      const TGaussKruegerEllipsoid& Ellipsoid) {
  const TEllipsoidTerms te = TermsOf(Ellipsoid);
  const double lambda = NormaliseLongitude(Longitude);
  double centralMeridian = 0;
  double strip = 0;
  // A given meridian is used as it is, and the strip only numbers the easting: 9 gives strip 3.
  // Otherwise the longitude picks the nearest strip: 13.4 / 3 = 4.47 gives strip 4, meridian 12
  // and false easting 4500000.
  if (Meridian != kGaussKruegerChooseMeridian) {
    centralMeridian = NormaliseLongitude(Meridian);
    strip = NearestEven(centralMeridian / 3);
  } else {
    strip = NearestEven(lambda / 3);
    centralMeridian = 3 * strip;
  }
  const double falseEasting = strip * 1000000 + 500000;

  double deltaLambda = lambda - centralMeridian;
  // Longitude and meridian may lie on either side of 0°. Longitude 359 against meridian 0 gives
  // 359, which becomes -1; without this the series would get an offset of almost a full turn.
  if (deltaLambda > 300) deltaLambda -= 360;
  if (deltaLambda < -300) deltaLambda += 360;
  const double phi = Latitude / kRho;

  TComplex z;
  MakeComplex(0, deltaLambda / kRho, z);
  const TComplex s = PowerSeries(ForwardCoefficients(te, phi), z);
  Northing = MeridianArc(te, phi) + s.Re;
  Easting = falseEasting + s.Im;
  return ToInt32OrZero(falseEasting);
}

void GaussKruegerToGeographic(double Easting, double Northing, double& Latitude, double& Longitude,
                              const TGaussKruegerEllipsoid& Ellipsoid) {
  const TEllipsoidTerms te = TermsOf(Ellipsoid);
  // Easting 4591000 gives strip 4, central meridian 12 and y = 91000 metres east of it.
  const double strip = std::trunc(Easting * 1e-6);
  const double centralMeridian = 3 * strip;
  const double y = Easting - strip * 1000000 - 500000;

  // Only a starting point: northing 5556050 gives exactly 50°. The arc length at that latitude is
  // subtracted from the northing, and the rest goes into the series as the real part of w, so the
  // guess need not be exact, only close.
  const double phi0Degrees = Northing / kMetresPerDegreeStart;
  const double phi0 = phi0Degrees / kRho;
  TComplex w;
  MakeComplex(Northing - MeridianArc(te, phi0), y, w);

  const double sinPhi = std::sin(phi0);
  const double nu = te.A / std::sqrt(1 - te.E2 * sinPhi * sinPhi);
  const double t = std::tan(phi0), t2 = t * t;
  const double c = std::cos(phi0);
  const double eta2 = te.Ep2 * c * c, eta4 = eta2 * eta2;
  const TComplex big = PowerSeries(InverseCoefficients(nu, t, c, eta2), w);
  const double u = big.Re;

  // Taylor coefficients that turn the isometric step u into a latitude step in radians, which is
  // added to the starting latitude.
  const double c1 = c * (1 + eta2);
  const double c2 = -0.5 * c * c * t * (1 + 4 * eta2 + 3 * eta4);
  const double c3 = -c * c * c * (1 - t2 + eta2 * (5 - 13 * t2) + eta4 * (7 - 27 * t2)) / 6;
  const double c4 = c * c * c * c * t * (5 - t2 + eta2 * (56 - 40 * t2)) / 24;
  Latitude = phi0Degrees + kRho * (c1 * u + c2 * u * u + c3 * u * u * u + c4 * u * u * u * u);
  Longitude = NormaliseLongitude(centralMeridian + kRho * big.Im);
}

void GaussKruegerChangeZone(double Easting, double Northing, double Meridian, double& NewEasting,
                            double& NewNorthing, const TGaussKruegerEllipsoid& Ellipsoid) {
  // An exact comparison: easting 3500000 with meridian 9 is copied without rounding loss. The
  // value that lets the longitude choose is no multiple of 3, so it always takes the full
  // conversion and may change the strip.
  if (Meridian == 3 * std::trunc(Easting * 1e-6)) {
    NewEasting = Easting;
    NewNorthing = Northing;
    return;
  }
  double latitude = 0;
  double longitude = 0;
  GaussKruegerToGeographic(Easting, Northing, latitude, longitude, Ellipsoid);
  GeographicToGaussKrueger(latitude, longitude, Meridian, NewEasting, NewNorthing, Ellipsoid);
}

std::int32_t GaussKruegerToMapSheetNumber(double Easting, double Northing) {
  double latitude = 0;
  double longitude = 0;
  GaussKruegerToGeographic(Easting, Northing, latitude, longitude, kGaussKruegerBessel);
  // Has to come before the casts below, since casting NaN or a huge value to an integer is
  // undefined. The negated comparison catches a NaN latitude.
  if (!(std::fabs(latitude) < kNoSheetLatitude) || !std::isfinite(longitude)) return 0;
  const auto latDegrees = static_cast<std::int32_t>(std::trunc(latitude));
  const auto latMinutes = static_cast<std::int32_t>(std::trunc((latitude - latDegrees) * 60));
  const auto lonDegrees = static_cast<std::int32_t>(std::trunc(longitude));
  const auto lonMinutes = static_cast<std::int32_t>(std::trunc((longitude - lonDegrees) * 60));
  // Rows run south from 56° N, columns east from 5°50' E.
  const std::int32_t row = 10 * (56 - latDegrees) - (latMinutes / 6 + 1);
  const std::int32_t column = 6 * lonDegrees + lonMinutes / 10 - 34;
  return 100 * row + column;
}

// A point without a sheet has number 0 and so gives "0000", not an empty text.
std::string MapSheetNumberText(double Easting, double Northing) {
  return ZeroFilled(GaussKruegerToMapSheetNumber(Easting, Northing), 4);
}

std::string MapSheetNumberInRange(double Easting, double Northing) {
  // The easting limits lie 114070 m west of the central meridian of strip 2 and as far east of
  // that of strip 5. NaN fails the comparisons and gives an empty text.
  if (Easting >= 2385930 && Easting <= 5614070 && Northing >= 5207809 && Northing <= 6208935)
    return MapSheetNumberText(Easting, Northing);
  return {};
}

}  // namespace varnik
