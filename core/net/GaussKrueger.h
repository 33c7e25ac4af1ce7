// Gauss-Krüger coordinates (transverse Mercator in 3° meridian strips): conversion to and from
// geographic coordinates, moving a point into another strip, and the number of the 1:25,000
// topographic map sheet that holds a point.
#pragma once

#include <cstdint>
#include <string>

namespace varnik {

// The ellipsoid of a conversion. Every conversion takes it as an argument, so no call can leave
// a different ellipsoid behind for the next one.
struct TGaussKruegerEllipsoid {
  double A = 0;  // semi-major axis in metres
  double F = 0;  // flattening

  bool operator==(const TGaussKruegerEllipsoid&) const = default;
};

// Type 1, the ellipsoid in force unless another is chosen.
inline constexpr TGaussKruegerEllipsoid kGaussKruegerBessel{6377397.155, 0.0033427731810573924};
// Type 2; the flattening is 1/298.35, not 1/298.3.
inline constexpr TGaussKruegerEllipsoid kGaussKruegerKrassowsky{6378245, 0.0033517680576504102};

// Type 1 or 2 sets Ellipsoid to that ellipsoid; any other type leaves it unchanged.
void SetGaussKruegerEllipsoid(TGaussKruegerEllipsoid& Ellipsoid, std::uint8_t Type);

// The meridian argument that lets the point's longitude choose the strip.
inline constexpr double kGaussKruegerChooseMeridian = 1000;

// Latitude and longitude in degrees; Meridian in degrees or kGaussKruegerChooseMeridian.
// Returns the false easting of the strip (strip number × 1000000 + 500000); 0 when the
// longitude or meridian is NaN or far out of range.
std::int32_t GeographicToGaussKrueger(
    double Latitude, double Longitude, double Meridian, double& Easting, double& Northing,
    const TGaussKruegerEllipsoid& Ellipsoid = kGaussKruegerBessel);
// The strip is the millions digit of Easting; the longitude is given in 0..360.
void GaussKruegerToGeographic(double Easting, double Northing, double& Latitude, double& Longitude,
                              const TGaussKruegerEllipsoid& Ellipsoid = kGaussKruegerBessel);
// The point in the strip of Meridian (degrees); unchanged when Meridian is 3 × its strip number.
void GaussKruegerChangeZone(double Easting, double Northing, double Meridian, double& NewEasting,
                            double& NewNorthing,
                            const TGaussKruegerEllipsoid& Ellipsoid = kGaussKruegerBessel);

// Map sheets are 6' of latitude high and 10' of longitude wide, numbered from 0001 (55°54' to
// 56°00' N, 5°50' to 6°00' E); rows of 100 run south. Always on ellipsoid type 1. 0 for a
// point that converts to no latitude (NaN, or far beyond the poles).
std::int32_t GaussKruegerToMapSheetNumber(double Easting, double Northing);
// The sheet number zero-filled to 4 digits.
std::string MapSheetNumberText(double Easting, double Northing);
// MapSheetNumberText inside 2385930 <= Easting <= 5614070 and 5207809 <= Northing <= 6208935,
// otherwise empty.
std::string MapSheetNumberInRange(double Easting, double Northing);

}  // namespace varnik
