// GIS files open only inside the roots given, through the read-only file drivers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"

using namespace varnik;

namespace {

// The files inside and outside the root get the same readable content, so a refusal can only be
// due to the path. OGR takes the column named WKT as the geometry.
constexpr const char* kPointsCsv = "WKT,NAME\n\"POINT (1 2)\",A\n";

class GisFileAccessTest : public ::testing::Test {
 protected:
  GisFileAccessTest() : FFolder("gis-access") {
    PutFileText(FFolder.Path() / "root" / "Fields" / "points.csv", kPointsCsv);
    PutFileText(FFolder.Path() / "outside" / "secret.csv", kPointsCsv);
    // The link lies inside the root and its target outside. Comparing the path as written would
    // let it pass; the links have to be resolved first.
    std::filesystem::create_symlink(FFolder.Path() / "outside" / "secret.csv",
                                    FFolder.Path() / "root" / "Fields" / "link.csv");
    // A description file of the library pointing at a file outside: its driver is not listed.
    PutFileText(FFolder.Path() / "root" / "Fields" / "outside.vrt",
                "<OGRVRTDataSource><OGRVRTLayer name=\"secret\"><SrcDataSource>" +
                    FFolder.PathOf("outside/secret.csv") + "</SrcDataSource></OGRVRTLayer></OGRVRTDataSource>");
    // Only "root" is allowed; "outside" is its neighbour in the same temporary folder.
    FRoots.Add(FFolder.PathOf("root"));
  }
  std::string Root() const { return FFolder.PathOf("root"); }

  TTempFolder FFolder;
  TGisFileRoots FRoots;
};

TEST_F(GisFileAccessTest, OnlyFilesInsideTheRootsOpen) {
  struct Case {
    std::string path;
    bool opens;
  };
  // Stored paths may differ from the disk in case and separators and are still found. The row with
  // the explicit length of 19 is the 17 characters of a valid path, a zero byte and an "x";
  // without the length the string would end at the zero and be the valid path.
  const std::vector<Case> cases = {
      {"Fields/points.csv", true},
      {"fields\\POINTS.CSV", true},  // stored paths: backslashes, any case
      {Root() + "/Fields/points.csv", true},
      {"Fields/missing.csv", false},
      {"Fields", false},  // a folder is no file
      {"../outside/secret.csv", false},
      {FFolder.PathOf("outside/secret.csv"), false},
      {"Fields/link.csv", false},  // the link's target lies outside
      {"/vsicurl/http://example.invalid/points.csv", false},
      {"\\VSICURL\\http://example.invalid/points.csv", false},
      {"/vsizip/" + Root() + "/Fields/points.zip/points.csv", false},
      {"/vsimem/points.csv", false},
      {"http://example.invalid/points.csv", false},
      {"file:///etc/passwd", false},
      {"PG:dbname=geo host=localhost", false},
      {"CSV:" + Root() + "/Fields/points.csv", false},
      {"{\"type\":\"FeatureCollection\",\"features\":[]}", false},
      {"<GDAL_WMS></GDAL_WMS>", false},
      {std::string("Fields/points.csv\0x", 19), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Confine returns an empty text for a refusal. Open is checked with the same path, so the two
    // cannot drift apart.
    EXPECT_EQ(!FRoots.Confine(c.path).empty(), c.opens);
    EXPECT_EQ(TGisVectorLayer::Open(FRoots, c.path) != nullptr, c.opens);
  }
  EXPECT_EQ(FRoots.Confine("Fields/points.csv"), Root() + "/Fields/points.csv");
}

TEST_F(GisFileAccessTest, DriversOutsideTheListAreRefusedInsideTheRoots) {
  // The path itself is accepted, which shows that the two refusals below come from the driver
  // list.
  ASSERT_FALSE(FRoots.Confine("Fields/outside.vrt").empty());
  EXPECT_EQ(TGisVectorLayer::Open(FRoots, "Fields/outside.vrt"), nullptr);
  EXPECT_EQ(TGisRasterLayer::Open(FRoots, "Fields/outside.vrt"), nullptr);
}

TEST_F(GisFileAccessTest, NoRootsOpenNothing) {
  EXPECT_TRUE(TGisFileRoots().Confine(Root() + "/Fields/points.csv").empty());
  // The empty root is dropped, so three entries leave two. The relative path is not found in the
  // first of them, and the search goes on to the next.
  TGisFileRoots second({"", FFolder.PathOf("outside"), Root()});
  EXPECT_EQ(second.Roots().size(), 2u);
  EXPECT_EQ(second.Confine("Fields/points.csv"), Root() + "/Fields/points.csv");
}

TEST(GisSourceTest, RefusedForms) {
  struct Case {
    std::string path;
    bool refused;
  };
  // The check looks at the text only; none of these files has to exist. A single letter before the
  // colon is a drive, a longer word is a driver or protocol prefix. "/srv/vsimages" passes because
  // "/vsi" counts only at the start, where leading blanks are ignored.
  const std::vector<Case> cases = {
      {"C:\\Data\\GIS\\fields.shp", false},  // a drive letter
      {"c:/data/fields.shp", false},
      {"Data/fields:old.shp", false},  // a colon after a separator
      {"/srv/vsimages/fields.shp", false},
      {" /vsis3/bucket/fields.shp", true},
      {"WMS:http://example.invalid", true},
      {"GPKG:/srv/a.gpkg:layer", true},
      {"ftp://example.invalid/a.shp", true},
      {"Fields\nPG:x", true},
      {"   ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsRefusedGisSource(c.path), c.refused);
  }
}

}  // namespace
