// A map's file layers: opened only below the map's file roots, read for their fields and shapes,
// drawn, and taken into the map's system and extent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// In this system the leading 3 of an easting is the zone number and coordinates are metres, so the
// fields below measure 1000 m by 1000 m.
constexpr std::int32_t kGaussKrueger = 31467;
// Red and blue are equal, so the value reads the same in either byte order.
constexpr TColorRef kPaleGreen = 0xC0F0C0;

class MapFileLayersTest : public TTempFolderTest {
 protected:
  MapFileLayersTest() : TTempFolderTest("map-files") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    // The folder has to exist before the shape file is written into it. Each test has its own
    // fixture, so the file is written anew for each.
    std::filesystem::create_directories(Folder() / "Karten");
    // Two fields side by side, 1000 m square.
    WritePolygonShapeFile(PathOf("Karten/Felder.shp"), kGaussKrueger,
                          {{"NAME", TGisFieldKind::String}, {"AREA", TGisFieldKind::Real}},
                          {{{{3500000, 5800000}, {3501000, 5800000}, {3501000, 5801000}, {3500000, 5801000}}, {"West", "1000000"}},
                           {{{3501000, 5800000}, {3502000, 5800000}, {3502000, 5801000}, {3501000, 5801000}}, {"Ost", "1000000"}}});
  }

  // A map without a system of its own (its first layer's then) over the test folder alone.
  std::unique_ptr<TGClass_EGIS_Map> FieldMap(const std::string& ASource) const {
    auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    TGClass_EGIS_LayerElementar& layer =
        map->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Fields", lt_SHP);
    // The source is stored as given, even if it names nothing that can be opened; what it leads to
    // shows when the layer is asked for its data.
    layer.NeedBasicSettings().SetSourceFile(ASource);
    TMapLayerStyle pale;
    pale.FillColor = kPaleGreen;
    layer.NeedBasicSettings().SetStyle(pale);
    // The test folder is the only root, so "Karten/Felder.shp" is found below it, while a path
    // starting with "../" leaves it.
    map->SetGisFileRoots(TGisFileRoots({Folder().string()}));
    return map;
  }
};

TEST_F(MapFileLayersTest, AShapeFileBelowTheRootsIsReadAndDrawn) {
  std::unique_ptr<TGClass_EGIS_Map> map = FieldMap("Karten/Felder.shp");
  const TGClass_EGIS_LayerElementar* fields = map->FindLayer("Fields");
  ASSERT_NE(fields->AsVectorLayer(), nullptr);
  EXPECT_EQ(fields->AsPixelLayer(), nullptr);
  EXPECT_EQ(map->MapEPSG(), kGaussKrueger) << "the first layer's system";
  EXPECT_EQ(map->PRINT_MapEPSG(), 0) << "the stored item";
  EXPECT_EQ(map->ProjectedExtent(), (TGisExtent{3500000, 5800000, 3502000, 5801000, true}));

  TStringList numeric;
  fields->GetNumericFieldNames(numeric);
  // NAME is a text field and drops out, which leaves AREA. ASSERT guards the index below.
  ASSERT_EQ(numeric.Count(), 1);
  EXPECT_EQ(numeric[0], "AREA");
  TStringList polygons;
  map->LAYERS_GetPolygonLayerNames(polygons);
  ASSERT_EQ(polygons.Count(), 1);
  EXPECT_EQ(polygons[0], "Fields");
  // The easting 3501500 lies between 3501000 and 3502000, inside the eastern field. The line in
  // the next check crosses both fields, and their values come back joined by a semicolon.
  EXPECT_EQ(fields->GetFieldValuesByMatchingShape("POINT (3501500 5800500)", "NAME"), "Ost");
  EXPECT_EQ(fields->GetFieldValuesByMatchingShape("LINESTRING (3500500 5800500, 3501500 5800500)", "NAME"), "West;Ost");

  // 200 x 100 pixels show the 2000 m x 1000 m exactly.
  TRasterContext dc(200, 100);
  // One pixel is 10 m in both directions, so pixel (50, 50) is the middle of the western field,
  // easting 3500500, and (150, 50) that of the eastern one.
  TDocumentDrawTarget target(dc, {0, 0, 200, 100});
  TDocumentDrawRequest request;
  request.DestRect = {0, 0, 200, 100};
  ASSERT_TRUE(map->DrawTo(target, request));
  // The mask drops the top byte of the pixel, leaving just the three colour bytes to compare.
  EXPECT_EQ(dc.Pixel(50, 50) & 0xFFFFFF, static_cast<std::uint32_t>(kPaleGreen)) << "inside the western field";
  EXPECT_EQ(dc.Pixel(150, 50) & 0xFFFFFF, static_cast<std::uint32_t>(kPaleGreen)) << "inside the eastern field";

  // Hidden, it is not drawn.
  map->FindLayer("Fields")->BasicSettings()->SetVisible(false);
  TRasterContext hidden(200, 100);
  TDocumentDrawTarget hiddenTarget(hidden, {0, 0, 200, 100});
  // DrawTo succeeds even with no visible layer; the result does not tell whether a layer was
  // drawn, so the white pixel below has to.
  ASSERT_TRUE(map->DrawTo(hiddenTarget, request));
  EXPECT_EQ(hidden.Pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(MapFileLayersTest, WhatLiesOutsideTheRootsOrIsNoFileStaysMissing) {
  const std::filesystem::path outside = Folder().parent_path() / "map-files-outside.shp";
  // Besides paths that leave the root there are names GDAL would not take as plain files: /vsimem/
  // for memory, /vsicurl/ for a download and PG: for a database. A missing file and an empty
  // source end the same way.
  for (const std::string& source :
       {std::string("../Felder.shp"), outside.string(), std::string("/vsimem/Karten/Felder.shp"),
        std::string("/vsicurl/http://example.invalid/Felder.shp"), std::string("PG:dbname=maps"),
        std::string("Karten/Fehlt.shp"), std::string()}) {
    SCOPED_TRACE(source);
    std::unique_ptr<TGClass_EGIS_Map> map = FieldMap(source);
    // The layer itself is still found by name; it merely has no data, and without data from any
    // layer the map has no valid extent.
    EXPECT_EQ(map->FindLayer("Fields")->AsVectorLayer(), nullptr);
    EXPECT_FALSE(map->ProjectedExtent().Valid);
  }
}

TEST_F(MapFileLayersTest, WebAndGraphicLayersAreListedButNotDrawn) {
  std::unique_ptr<TGClass_EGIS_Map> map = FieldMap("Karten/Felder.shp");
  // FieldMap has already made the layer list, so the pointer can be used unchecked.
  TGClass_EGIS_Layers& layers = *map->GetEGIS_Layers();
  // Both added layers name a shape file that exists and opens for "Fields", so it is their type
  // that keeps AsVectorLayer null.
  layers.AddLayer(TGClass_EGIS_LayerElementar::StaticVarnikClass(), "Tiles", lt_WMS)
      .NeedBasicSettings()
      .SetSourceFile("Karten/Felder.shp");
  layers.AddLayer(TGClass_EGIS_LayerElementar::StaticVarnikClass(), "Plan", lt_VarnikVGF)
      .NeedBasicSettings()
      .SetSourceFile("Karten/Felder.shp");
  ASSERT_EQ(map->Layers().size(), 3u);
  for (const char* name : {"Tiles", "Plan"}) {
    SCOPED_TRACE(name);
    const TGClass_EGIS_LayerElementar* layer = map->FindLayer(name);
    EXPECT_FALSE(layer->IsDrawnLayer());
    EXPECT_EQ(layer->AsVectorLayer(), nullptr);
  }
  // IsVectorLayer answers by the layer's type, AsVectorLayer by the data opened for it, so the two
  // can differ for the same layer.
  EXPECT_TRUE(map->FindLayer("Plan")->IsVectorLayer());
  EXPECT_EQ(map->ProjectedExtent(), (TGisExtent{3500000, 5800000, 3502000, 5801000, true}));
}

}  // namespace
}  // namespace varnik
