// Coordinate systems by EPSG code (database, ".PRJ" files of the configuration folder), their
// validity extent and area of use, the two validations, the TK25 sheet of a point, the EPSG list
// and the conversion with a height.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/net/CoordinateService.h"

namespace varnik {
namespace {

// A Gauss-Krüger system without an authority code of its own: found only by its file name.
constexpr const char* kLocalWKT =
    R"(PROJCS["Local GK",GEOGCS["DHDN",DATUM["Deutsches_Hauptdreiecksnetz",SPHEROID["Bessel 1841",6377397.155,299.1528128]],)"
    R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",9],PARAMETER["scale_factor",1],)"
    R"(PARAMETER["false_easting",3500000],PARAMETER["false_northing",0],UNIT["metre",1]])";

class CoordinateSystemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = std::filesystem::temp_directory_path() /
              ("varnik-prj-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(FFolder);
    Write("990001.PRJ", kLocalWKT);
    Write("990003.prj", kLocalWKT);
    // Named by the code its WKT carries, not by its file name.
    std::string named = kLocalWKT;
    named.insert(named.size() - 1, R"(,AUTHORITY["EPSG","990002"])");
    Write("b-named.prj", named);
    Write("a-broken.prj", "not a system");
  }
  void TearDown() override { std::filesystem::remove_all(FFolder); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(FFolder / name) << text; }
  std::string Folder() const { return FFolder.string(); }

  std::filesystem::path FFolder;
};

TEST_F(CoordinateSystemsTest, FoundInTheDatabaseThenInThePrjFiles) {
  using TSource = TCoordinateSystem::TSource;
  struct TCase {
    std::int32_t Code;
    TSource Source;
    std::string File;  // the file name it came from
  };
  const TCase cases[] = {
      {31467, TSource::Database, ""},     {990001, TSource::PrjFile, "990001.PRJ"},
      {990003, TSource::PrjFile, "990003.prj"}, {990002, TSource::PrjFile, "b-named.prj"},
      {990009, TSource::Unknown, ""},     {0, TSource::Unknown, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    const TCoordinateSystem system = CoordinateSystemByEPSG(c.Code, Folder());
    EXPECT_EQ(system.Source, c.Source);
    EXPECT_EQ(std::filesystem::path(system.PrjFile).filename().string(), c.File);
    // A file system carries no area of use.
    EXPECT_EQ(system.HasExtent, c.Source == TSource::Database);
  }
  EXPECT_FALSE(CoordinateSystemByEPSG(990001).Known());  // no configuration folder
}

TEST_F(CoordinateSystemsTest, TheExtentIsTheAreaOfUseInTheSystemsUnits) {
  const TCoordinateSystem system = CoordinateSystemByEPSG(31467, Folder());
  ASSERT_TRUE(system.HasExtent);
  EXPECT_NEAR(system.West, 7.5, 0.01);
  EXPECT_NEAR(system.East, 10.51, 0.01);
  EXPECT_NEAR(system.South, 47.27, 0.01);
  EXPECT_NEAR(system.North, 55.09, 0.01);
  // Zone 3 round its central meridian (false easting 3,500 km).
  EXPECT_LT(system.XMin, 3400000);
  EXPECT_GT(system.XMin, 3300000);
  EXPECT_GT(system.XMax, 3600000);
  EXPECT_LT(system.XMax, 3700000);
  EXPECT_GT(system.YMin, 5200000);
  EXPECT_LT(system.YMax, 6200000);
}

TEST_F(CoordinateSystemsTest, ValidationsInsideOutsideAndAcross180Degrees) {
  struct TCase {
    double X, Y;
    std::int32_t EPSG;
    bool InBox, InArea;
  };
  double fijiX = 0, fijiY = 0, westX = 0, westY = 0;
  const TEGISFormatConverter converter(Folder());
  // Fiji's area of use runs from 176.81° E across 180° to 178.15° W.
  ASSERT_TRUE(converter.CoordConvert2D(4326, 3460, 179.5, -17, fijiX, fijiY));
  ASSERT_TRUE(converter.CoordConvert2D(4326, 3460, -179, -17, westX, westY));
  const TCase cases[] = {
      {3500000, 5600000, 31467, true, true},
      {3500000, 7000000, 31467, false, false},   // north of the area
      {3000000, 5600000, 31467, false, false},   // west of it
      {9, 51, 4326, true, true},
      {fijiX, fijiY, 3460, true, true},
      {westX, westY, 3460, true, true},
      {170, -17, 4326, true, true},              // the world's system holds every point
      {3500000, 5600000, 990001, false, false},  // a file system without an area of use
      {3500000, 5600000, 990009, false, false},  // unknown
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.EPSG) + " " + std::to_string(c.X) + " " + std::to_string(c.Y));
    EXPECT_EQ(converter.EPSGBoundings_ValidatePoint(c.X, c.Y, c.EPSG), c.InBox);
    EXPECT_EQ(converter.EPSGBoundings_ValidatePointInPolygon(c.X, c.Y, c.EPSG), c.InArea);
  }
  double outsideX = 0, outsideY = 0;
  ASSERT_TRUE(converter.CoordConvert2D(4326, 3460, 175, -17, outsideX, outsideY));
  EXPECT_FALSE(converter.EPSGBoundings_ValidatePointInPolygon(outsideX, outsideY, 3460));
}

TEST(CoordinateSystemsSheetTest, TheTK25SheetOfAPoint) {
  double x = 0, y = 0;
  ASSERT_TRUE(CoordConvert2DByEPSG(31467, 4326, 3500000, 5600000, x, y));
  struct TCase {
    double X, Y;
    std::int32_t K;
    bool Empty;
  };
  const TCase cases[] = {
      {x, y, 4326, false},              // converted first
      {3500000, 5600000, 0, false},     // K = 0: already Gauss-Krüger
      {3500000, 5600000, 31467, false},
      {3500000, 9000000, 0, true},      // outside the sheet range
      {1, 1, 990009, true},             // no conversion
  };
  const std::string sheet = TK25SheetOfPoint(3500000, 5600000, 0);
  EXPECT_EQ(sheet.size(), 4u);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.K);
    const std::string found = TK25SheetOfPoint(c.X, c.Y, c.K);
    EXPECT_EQ(found.empty(), c.Empty);
    if (!c.Empty) {
      EXPECT_EQ(found, sheet);
    }
  }
}

TEST(CoordinateSystemsListTest, GeographicFirstThenProjectedEachAscending) {
  std::vector<std::int32_t> codes{7};
  CollectAllEPSGCodes(codes);
  ASSERT_GT(codes.size(), 1000u);
  EXPECT_EQ(codes.front(), 7);  // appended
  const auto at = [&](std::int32_t code) { return std::find(codes.begin(), codes.end(), code); };
  ASSERT_NE(at(4326), codes.end());
  ASSERT_NE(at(31467), codes.end());
  ASSERT_NE(at(25832), codes.end());
  EXPECT_LT(at(4326), at(31467));
  // 25832 sorts below 31467 and above 4326 but is projected: after every geographic code.
  EXPECT_LT(at(4326), at(25832));
  EXPECT_LT(at(25832), at(31467));
  EXPECT_LT(at(4258), at(4326));
  // Two ascending runs: the geographic group ends where the numbers start again.
  const auto geographicEnd = std::is_sorted_until(codes.begin() + 1, codes.end());
  EXPECT_TRUE(std::is_sorted(geographicEnd, codes.end()));
  EXPECT_LT(at(4326), geographicEnd);
  EXPECT_GE(at(3857), geographicEnd);  // projected, though below 4326
  // Deprecated systems stay out (2036, a deprecated stereographic system).
  EXPECT_EQ(at(2036), codes.end());
}

TEST(CoordinateSystemsConversionTest, AHeightTravelsWithThePoint) {
  const TEGISFormatConverter converter;
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(converter.CoordConvert3D(4326, 25832, 9, 51, 120, x, y, z));
  EXPECT_NEAR(x, 500000, 0.001);
  EXPECT_NEAR(z, 120, 1e-9);  // two-dimensional systems keep the height
  EXPECT_FALSE(converter.CoordConvert3D(990009, 25832, 9, 51, 120, x, y, z));
  EXPECT_EQ(x, 9);
  EXPECT_EQ(z, 120);
}

}  // namespace
}  // namespace varnik
