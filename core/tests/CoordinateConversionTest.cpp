// The local conversion between EPSG systems: known points, round trips, failures that leave the
// point unchanged, the unit symbols, and threads that each convert through their own context.
#include "core/net/CoordinateService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace varnik {
namespace {

constexpr double kMillimetre = 0.001;

struct TConversionCase {
  std::int32_t Source, Dest;
  double X, Y;
  double ExpectedX, ExpectedY;  // NaN: not checked
};

TEST(CoordinateConversionTest, KnownPointsConvertWithEastingFirst) {
  const double unchecked = NAN;
  const TConversionCase cases[] = {
      // Longitude 9 is zone 32's central meridian: easting 500 km whatever the latitude.
      {4326, 25832, 9, 51, 500000, unchecked},
      // Longitude first on the way back too, although EPSG orders 4326's axes latitude first.
      {25832, 4326, 500000, 5650300, 9, unchecked},
  };
  for (const TConversionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Source) + " -> " + std::to_string(c.Dest));
    double x = 0, y = 0;
    ASSERT_TRUE(CoordConvert2DByEPSG(c.Source, c.Dest, c.X, c.Y, x, y));
    EXPECT_NEAR(x, c.ExpectedX, c.Dest == 4326 ? 1e-8 : kMillimetre);
  }
  double x = 0, y = 0;
  ASSERT_TRUE(CoordConvert2DByEPSG(4326, 25832, 9, 51, x, y));
  EXPECT_GT(y, 5600000);
  EXPECT_LT(y, 5700000);
}

TEST(CoordinateConversionTest, RoundTripsStayWithinAMillimetre) {
  const TConversionCase cases[] = {
      {31467, 25832, 3500000, 5600000, NAN, NAN},
      {31467, 25832, 3562000, 5930000, NAN, NAN},
      {25832, 4326, 480000, 5750000, NAN, NAN},
  };
  const TEGISFormatConverter converter;
  for (const TConversionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Source) + " <-> " + std::to_string(c.Dest));
    double x = 0, y = 0, backX = 0, backY = 0;
    ASSERT_TRUE(converter.CoordConvert2D(c.Source, c.Dest, c.X, c.Y, x, y));
    EXPECT_GT(std::hypot(x - c.X, y - c.Y), 1.0);  // it really moved
    ASSERT_TRUE(converter.CoordConvert2D(c.Dest, c.Source, x, y, backX, backY));
    EXPECT_NEAR(backX, c.X, kMillimetre);
    EXPECT_NEAR(backY, c.Y, kMillimetre);
  }
}

TEST(CoordinateConversionTest, AFailureLeavesThePointUnchanged) {
  const TConversionCase cases[] = {
      {99999, 25832, 9, 51, NAN, NAN},  // unknown source
      {4326, 99999, 9, 51, NAN, NAN},   // unknown destination
      {0, 25832, 9, 51, NAN, NAN},
      {4326, 25832, 9, 95, NAN, NAN},  // beyond the pole
      {4326, 25832, NAN, 51, NAN, NAN},
  };
  for (const TConversionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Source) + " -> " + std::to_string(c.Dest) + " y " + std::to_string(c.Y));
    // Twice: the second time through the kept (failed) transformation.
    for (int pass = 0; pass < 2; ++pass) {
      double x = 1, y = 2;
      EXPECT_FALSE(CoordConvert2DByEPSG(c.Source, c.Dest, c.X, c.Y, x, y));
      EXPECT_TRUE(std::isnan(c.X) ? std::isnan(x) : x == c.X);
      EXPECT_EQ(y, c.Y);
    }
  }
}

TEST(CoordinateConversionTest, ManyPairsStayCorrectPastTheKeptBound) {
  // More pairs than are kept: evicted ones are made again and still convert.
  for (int round = 0; round < 2; ++round) {
    for (std::int32_t zone = 25828; zone <= 25838; ++zone) {
      for (std::int32_t geographic : {4326, 4258}) {
        const double centralMeridian = 3.0 + (zone - 25831) * 6;
        double x = 0, y = 0;
        ASSERT_TRUE(CoordConvert2DByEPSG(geographic, zone, centralMeridian, 51, x, y)) << zone;
        EXPECT_NEAR(x, 500000, kMillimetre) << zone;
        ASSERT_TRUE(CoordConvert2DByEPSG(zone, geographic, x, y, x, y)) << zone;
        EXPECT_NEAR(x, centralMeridian, 1e-8) << zone;
      }
    }
  }
}

TEST(CoordinateConversionTest, UnitSymbolsOfTheFirstAxis) {
  const struct {
    std::int32_t Code;
    std::string Symbol;
  } cases[] = {
      {25832, "m"},     {31467, "m"},  {4326, "\u00B0"}, {4258, "\u00B0"}, {4979, "\u00B0"},  // 3D geographic
      {2263, "ftUS"},   {2227, "ftUS"}, {2222, "ft"},
      {27700, "m"},     {4978, ""},  // geocentric: neither projected nor geographic
      {5783, ""},                    // a vertical system
      {99999, ""},      {0, ""},     {-4326, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetEPSGUnitSymbol(c.Code), c.Symbol) << c.Code;
}

TEST(CoordinateConversionTest, ThreadsConvertThroughTheirOwnContexts) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (std::size_t t = 0; t < failures.size(); ++t) {
    threads.emplace_back([&failures, t] {
      for (int i = 0; i < 200; ++i) {
        double x = 0, y = 0;
        if (!CoordConvert2DByEPSG(4326, 25832, 9, 50 + i * 0.01, x, y) || std::abs(x - 500000) > kMillimetre)
          ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int count : failures) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace varnik
