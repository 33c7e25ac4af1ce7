// Gauss-Krüger conversions against an independent transverse Mercator computation, strips,
// zone changes, the ellipsoid per call, and the numbers of the 1:25,000 map sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/net/GaussKrueger.h"

namespace varnik {
namespace {

// In metres, like the coordinates. The expected values carry four decimals, so their own rounding
// stays well below this tolerance.
constexpr double kMillimetre = 1e-3;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Minutes are added to the degrees, so 55 and 57 give 55.95. A southern or western value would
// need both arguments negative.
double Degrees(int degrees, int minutes) { return degrees + minutes / 60.0; }

// FalseEasting is the strip number times 1,000,000 plus 500,000, where the strip is the meridian
// divided by 3: meridian 9 is strip 3 and gives 3500000.
struct ForwardCase {
  double Latitude, Longitude, Meridian;
  std::int32_t FalseEasting;
  double Easting, Northing;  // from a Krüger-series computation of the exact projection
};

// The returned false easting is compared exactly, the coordinates within a millimetre. The trace
// names the failing row, and because the checks are not fatal the remaining rows still run.
void ExpectForward(const std::vector<ForwardCase>& cases, const TGaussKruegerEllipsoid& ellipsoid) {
  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Latitude << " " << c.Longitude << " " << c.Meridian);
    double easting = 0;
    double northing = 0;
    EXPECT_EQ(
        GeographicToGaussKrueger(c.Latitude, c.Longitude, c.Meridian, easting, northing, ellipsoid),
        c.FalseEasting);
    EXPECT_NEAR(easting, c.Easting, kMillimetre);
    EXPECT_NEAR(northing, c.Northing, kMillimetre);
  }
}

TEST(GaussKrueger, GeographicToGaussKruegerOnTheBesselEllipsoid) {
  // The point at 47.3, 13.5 lies midway between meridians 12 and 15 and is converted for both. The
  // results mirror each other: 113429.0586 m east of one and the same distance west of the other,
  // with equal northings.
  ExpectForward(
      {
          {52, 9, 9, 3500000, 3500000.0000, 5762750.6738},  // on the central meridian
          {52.5, 13.4, 12, 4500000, 4595060.2569, 5819301.8058},
          {50, 7.5, 6, 2500000, 2607528.4017, 5541357.8958},
          {48, 11.5, 12, 4500000, 4462691.9071, 5318006.2083},
          {47.5, 10.5, 9, 3500000, 3613000.5164, 5263389.4309},
          {54, 14.4, 15, 5500000, 5460659.5801, 5985464.1877},
          {47.3, 13.5, 12, 4500000, 4613429.0586, 5241156.8254},
          {47.3, 13.5, 15, 5500000, 5386570.9414, 5241156.8254},
          {54.2, 7.5, 9, 3500000, 3402123.9563, 6008595.5686},
          {0.5, 3.2, 3, 1500000, 1522260.5191, 55282.1914},
          {53, 1.2, 0, 500000, 580553.1919, 5874688.4548},
          {50, -1, 0, 500000, 428313.6134, 5540758.7877},
          {50, 359, 0, 500000, 428313.6134, 5540758.7877},  // the same longitude
      },
      kGaussKruegerBessel);
}

TEST(GaussKrueger, GeographicToGaussKruegerOnTheKrassowskyEllipsoid) {
  // Points from the Bessel table again. At 52° on the meridian the northing differs by about 698
  // m, so a call that ignored its ellipsoid argument could not pass.
  ExpectForward(
      {
          {52, 9, 9, 3500000, 3500000.0000, 5763448.9992},
          {52.5, 13.4, 12, 4500000, 4595073.4334, 5820007.5897},
          {50, 7.5, 9, 3500000, 3392456.7349, 5542027.1814},
      },
      kGaussKruegerKrassowsky);
}

TEST(GaussKrueger, OnTheCentralMeridianTheEastingIsTheFalseEastingExactly) {
  // With no longitude difference the easting must not pick up even a rounding error at any of
  // these latitudes, hence the exact comparison.
  for (double latitude : {0.0, 30.0, 47.25, 52.0, 55.9}) {
    double easting = 0;
    double northing = 0;
    EXPECT_EQ(GeographicToGaussKrueger(latitude, 12, 12, easting, northing), 4500000);
    EXPECT_EQ(easting, 4500000.0);
  }
}

TEST(GaussKrueger, ChosenStripRoundsHalvesToTheEvenStrip) {
  struct Case {
    double Longitude;
    std::int32_t FalseEasting;
  };
  // The strip is the longitude divided by 3, rounded: 7.5 gives 2.5 and goes to strip 2, while
  // 10.5 gives 3.5 and goes to strip 4. For -1 the longitude is first brought to 359, whose 119.67
  // rounds to strip 120.
  const std::vector<Case> cases = {
      {7.5, 2500000},  {10.5, 4500000}, {4.5, 2500000}, {13.5, 4500000},
      {7.49, 2500000}, {7.51, 3500000}, {1.4, 500000},  {-1, 120500000},  // -1 is 359°
  };
  for (const Case& c : cases) {
    double easting = 0;
    double northing = 0;
    EXPECT_EQ(
        GeographicToGaussKrueger(50, c.Longitude, kGaussKruegerChooseMeridian, easting, northing),
        c.FalseEasting)
        << c.Longitude;
  }
}

TEST(GaussKrueger, GaussKruegerToGeographicInvertsTheForwardConversion) {
  for (const TGaussKruegerEllipsoid& ellipsoid : {kGaussKruegerBessel, kGaussKruegerKrassowsky}) {
    // The steps cover points on both sides of the strip borders at 7.5, 10.5 and 13.5, so the
    // round trip runs through strips 2 to 5.
    for (double latitude = 46; latitude <= 56; latitude += 0.7) {
      for (double longitude = 5.6; longitude <= 16; longitude += 0.45) {
        double easting = 0;
        double northing = 0;
        GeographicToGaussKrueger(latitude, longitude, kGaussKruegerChooseMeridian, easting,
                                 northing, ellipsoid);
        double backLatitude = 0;
        double backLongitude = 0;
        // No meridian is passed back: the strip has to come from the millions of the easting. The
        // ellipsoid is not part of the coordinates and must be the one used going forward.
        GaussKruegerToGeographic(easting, northing, backLatitude, backLongitude, ellipsoid);
        // 1e-8 degrees is about a millimetre.
        EXPECT_NEAR(backLatitude, latitude, 1e-8) << latitude << " " << longitude;
        EXPECT_NEAR(backLongitude, longitude, 1e-8) << latitude << " " << longitude;
      }
    }
  }
}

TEST(GaussKrueger, GaussKruegerToGeographicNormalisesTheLongitude) {
  double latitude = 0;
  double longitude = 0;
  // The easting is below 500000, so the point lies west of meridian 0. The result is expected as
  // 359, not -1.
  GaussKruegerToGeographic(428313.6134, 5540758.7877, latitude, longitude);  // strip 0, 1° W
  EXPECT_NEAR(latitude, 50, 1e-8);
  EXPECT_NEAR(longitude, 359, 1e-8);
}

TEST(GaussKrueger, ChangeZoneKeepsThePointInItsOwnStripAndMovesItToAnother) {
  double easting = 0;
  double northing = 0;
  GaussKruegerChangeZone(4595060.2569, 5819301.8058, 12, easting, northing);
  EXPECT_EQ(easting, 4595060.2569);  // unchanged, not converted there and back
  EXPECT_EQ(northing, 5819301.8058);

  // The point at 13.4° E is closer to meridian 12, yet a neighbouring strip can be asked for. The
  // millions digit of the new easting must name strip 5, or the conversion back would start from
  // the wrong meridian.
  GaussKruegerChangeZone(4595060.2569, 5819301.8058, 15, easting, northing);
  EXPECT_EQ(std::trunc(easting * 1e-6), 5);
  double latitude = 0;
  double longitude = 0;
  GaussKruegerToGeographic(easting, northing, latitude, longitude);
  EXPECT_NEAR(latitude, 52.5, 1e-8);
  EXPECT_NEAR(longitude, 13.4, 1e-8);

  double back = 0;
  double backNorthing = 0;
  // Going back involves real conversions, so this result is held to a millimetre and not to
  // equality as in the unchanged case.
  GaussKruegerChangeZone(easting, northing, 12, back, backNorthing);
  EXPECT_NEAR(back, 4595060.2569, kMillimetre);
  EXPECT_NEAR(backNorthing, 5819301.8058, kMillimetre);
}

TEST(GaussKrueger, SetGaussKruegerEllipsoidKnowsTypesOneAndTwo) {
  TGaussKruegerEllipsoid ellipsoid = kGaussKruegerBessel;
  SetGaussKruegerEllipsoid(ellipsoid, 2);
  EXPECT_EQ(ellipsoid, kGaussKruegerKrassowsky);
  EXPECT_EQ(ellipsoid.F, 1 / 298.35);
  // Types 0 and 3 are tried while the ellipsoid is Krassowsky, so falling back to type 1 for an
  // unknown type would be noticed.
  SetGaussKruegerEllipsoid(ellipsoid, 0);
  EXPECT_EQ(ellipsoid, kGaussKruegerKrassowsky);
  SetGaussKruegerEllipsoid(ellipsoid, 3);
  EXPECT_EQ(ellipsoid, kGaussKruegerKrassowsky);
  SetGaussKruegerEllipsoid(ellipsoid, 1);
  EXPECT_EQ(ellipsoid, kGaussKruegerBessel);
  EXPECT_EQ(ellipsoid.F, 1 / 299.1528129);
}

// The sheet number always works on type 1, and must not leave it behind for a caller that
// converts on type 2.
TEST(GaussKrueger, MapSheetNumberLeavesTheCallersEllipsoidAlone) {
  TGaussKruegerEllipsoid ellipsoid = kGaussKruegerBessel;
  SetGaussKruegerEllipsoid(ellipsoid, 2);
  double before = 0;
  double beforeNorthing = 0;
  GeographicToGaussKrueger(52.5, 13.4, 12, before, beforeNorthing, ellipsoid);

  EXPECT_EQ(GaussKruegerToMapSheetNumber(4595060.2569, 5819301.8058), 3446);

  // The same inputs must give bit-identical results before and after the sheet lookup. The last
  // check ties them to the Krassowsky northing, about 706 m above the Bessel one, since two
  // equally wrong results would also match each other.
  double after = 0;
  double afterNorthing = 0;
  GeographicToGaussKrueger(52.5, 13.4, 12, after, afterNorthing, ellipsoid);
  EXPECT_EQ(ellipsoid, kGaussKruegerKrassowsky);
  EXPECT_EQ(after, before);
  EXPECT_EQ(afterNorthing, beforeNorthing);
  EXPECT_NEAR(afterNorthing, 5820007.5897, kMillimetre);
}

TEST(GaussKrueger, MapSheetNumbers) {
  struct Case {
    double Latitude, Longitude;
    std::string Sheet;
  };
  // The first two digits count rows of 6' southwards from 56° N, starting at 00; the last two
  // count columns of 10' eastwards from 5°50' E, starting at 01. For 52°03' N, 9°05' E that is 39
  // full rows and the 20th column: 3920. The points lie inside their sheets, away from the edges.
  const std::vector<Case> cases = {
      {Degrees(55, 57), Degrees(5, 55), "0001"},  // 55°54'..56°00' N, 5°50'..6°00' E
      {Degrees(55, 50), Degrees(5, 55), "0101"},  // the sheet below it
      {Degrees(55, 57), Degrees(6, 5), "0002"},   // the sheet east of it
      {Degrees(52, 3), Degrees(9, 5), "3920"},    {Degrees(52, 31), Degrees(13, 24), "3446"},
      {Degrees(48, 8), Degrees(11, 34), "7835"},  {Degrees(53, 33), Degrees(10, 5), "2426"},
      {Degrees(47, 25), Degrees(10, 59), "8531"},
  };
  for (const Case& c : cases) {
    double easting = 0;
    double northing = 0;
    GeographicToGaussKrueger(c.Latitude, c.Longitude, kGaussKruegerChooseMeridian, easting,
                             northing);
    EXPECT_EQ(MapSheetNumberText(easting, northing), c.Sheet) << c.Latitude << " " << c.Longitude;
    EXPECT_EQ(GaussKruegerToMapSheetNumber(easting, northing), std::stoi(c.Sheet));
  }
}

TEST(GaussKrueger, MapSheetNumberInRangeChecksTheBoundsInclusively) {
  struct Case {
    double Easting, Northing;
    bool HasSheet;
  };
  // Each bound is paired with a value one metre outside it. NaN must count as outside, and an
  // empty text means no sheet.
  const std::vector<Case> cases = {
      {2385929, 5800000, false}, {2385930, 5800000, true},  {5614070, 5800000, true},
      {5614071, 5800000, false}, {3500000, 5207808, false}, {3500000, 5207809, true},
      {3500000, 6208935, true},  {3500000, 6208936, false}, {kNaN, 5800000, false},
  };
  for (const Case& c : cases) {
    const std::string sheet = MapSheetNumberInRange(c.Easting, c.Northing);
    EXPECT_EQ(!sheet.empty(), c.HasSheet) << c.Easting << " " << c.Northing;
    if (c.HasSheet) {
      EXPECT_EQ(sheet, MapSheetNumberText(c.Easting, c.Northing));
    }
  }
  // This point lies west of 5°50' E, where the column runs below 1: row 36 and column -9 combine
  // to 3600 - 9, so the digits are not row 35, column 91.
  EXPECT_EQ(MapSheetNumberInRange(2385930, 5800000), "3591");
  // The range is a rectangle of coordinates; its northern corners lie beyond 56° N, where the
  // formula runs below 1.
  EXPECT_EQ(MapSheetNumberInRange(3500000, 6208935), "-0080");
}

TEST(GaussKrueger, MeaninglessInputsGiveNoStripAndNoSheet) {
  double easting = 0;
  double northing = 0;
  // 0 is free to mean failure because strip 0 itself returns 500000. A meridian of 1e15 would need
  // a false easting that does not fit std::int32_t.
  EXPECT_EQ(GeographicToGaussKrueger(50, kNaN, kGaussKruegerChooseMeridian, easting, northing), 0);
  EXPECT_TRUE(std::isnan(easting));
  EXPECT_EQ(GeographicToGaussKrueger(50, 9, 1e15, easting, northing), 0);
  EXPECT_EQ(GaussKruegerToMapSheetNumber(kNaN, 5800000), 0);
  EXPECT_EQ(GaussKruegerToMapSheetNumber(3500000, 1e18), 0);
}

}  // namespace
}  // namespace varnik
