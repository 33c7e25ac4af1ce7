// The clipping generator on a map with a grid file and a polygon shape file: the sources
// prepared in a task, the pick by a click, the hints, the cut and the saved grid holding no
// values outside the polygon.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "maps/generators/ClippingGenerator.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// Each test binds a grid file and the shape file to a map, lets the generator's task prepare
// copies of them in the viewer, and clicks into that viewer; the outcome is read back through the
// generator's selection and hint. The order matters: source files and file roots are set before
// the generator is bound to the grid, and the polygon layer's name before the sources are updated,
// because that name decides whether a polygon copy appears. Clicks are given in map coordinates
// and turned into window pixels.
constexpr std::int32_t kEPSG = 31467;

class ClippingGeneratorTest : public TTempFolderTest {
 protected:
  ClippingGeneratorTest() : TTempFolderTest("clipping") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();
    WriteGrid("grid.tif", kEPSG);
    // EPSG 0 leaves this grid without a coordinate system, which the hint test needs to reach the
    // hint about it.
    WriteGrid("plain.tif", 0);
    // A triangle over the grid's lower left half and a square beyond it.
    WritePolygonShapeFile(PathOf("Felder.shp"), kEPSG, {{"NAME", TGisFieldKind::String}},
                          {{{{0, 0}, {100, 0}, {0, 100}}, {"Dreieck"}},
                           {{{200, 200}, {240, 200}, {240, 240}, {200, 240}}, {"Quadrat"}}});
    FViewer.SetWindowSize(200, 200);
    FGenerator->SetPreviewGIS(&FViewer);
    FGenerator->OnDone = [this](TGClass_EGIS_GeneratorAbstract&) { ++FDone; };
  }

  // 10 × 10 cells of 10 m over (0, 0) - (100, 100), every cell 1 + column.
  void WriteGrid(const char* AName, std::int32_t AEPSG) {
    // The grid reaches the disk through a generator's own save, which takes the layer "grid" from
    // its preview viewer. The viewer is declared before the writer, so it is still there when the
    // writer is destroyed.
    TVarnik_GisViewerWnd viewer;
    auto grid = TGisRasterLayer::CreateMemory("grid", AEPSG, {0, 0, 100, 100, true}, 10, 10, -9999);
    // Values run from 1 to 10 and never meet -9999, so every source cell has a value and a gap in
    // the saved grid can only come from the cut.
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column) grid->SetCellValue(column, row, 1 + column);
    viewer.AddLayer(std::move(grid));
    auto writer = TG_Varnik::CreateRoot<TGClass_EGIS_GeneratorAbstract>();
    writer->SetPreviewGIS(&viewer);
    writer->MapPreview_SavePixelLayer(PathOf(AName), "grid", {0, 0, 100, 100, true});
  }

  TGClass_EGIS_LayerElementar& Bind(const char* AGrid) {
    TGClass_EGIS_LayerElementar& grid =
        FMap->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementar::StaticVarnikClass(), "Raster", lt_TIFF);
    grid.NeedBasicSettings().SetSourceFile(AGrid);
    FMap->NeedEGIS_Layers()
        .AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Felder", lt_SHP)
        .NeedBasicSettings()
        .SetSourceFile("Felder.shp");
    FMap->SetGisFileRoots(TGisFileRoots({Folder().string()}));
    // Binding comes last, when both layers have their source files and the map knows the folder
    // they are opened from.
    FGenerator->MapPreview_InitByLayer(&grid);
    return grid;
  }

  void UpdateSources() {
    FGenerator->MapPreview_UpdateSources();
    // The sources are prepared in a task; without the wait the tests would look for the viewer's
    // layers before they are there.
    FGenerator->WaitForSources();
  }

  void ClickAt(TGisPoint APoint) {
    double x = 0;
    double y = 0;
    // The cast below drops the fraction of a pixel, so a click can land slightly beside the point.
    // Choose points well inside a shape. Press and release use the same pixel, which makes it a
    // click and not a drag.
    FViewer.MapToScreen(APoint, x, y);
    FViewer.MouseDown(TGisMouseButton::Left, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    FViewer.MouseUp(TGisMouseButton::Left, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  }

  // The tests compare hints word for word, so the language is fixed to English for the life of the
  // fixture.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Declared before the generator, which holds its address as the preview, and so destroyed after
  // it.
  TVarnik_GisViewerWnd FViewer;
  std::unique_ptr<TGClass_EGIS_Map> FMap = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  std::unique_ptr<TGClass_EGIS_Clipping> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Clipping>();
  int FDone = 0;
};

TEST_F(ClippingGeneratorTest, APickedPolygonCutsTheGridAndTheSaveHoldsNothingOutside) {
  Bind("grid.tif");
  ASSERT_EQ(FGenerator->PolygonLayerNames().Count(), 1);
  FGenerator->SetPolygonLayerName("FELDER");  // compared ignoring case
  UpdateSources();
  ASSERT_NE(FViewer.Get("Grid_Complete"), nullptr);
  ASSERT_NE(FViewer.GetVectorLayer("VectorSource"), nullptr);
  EXPECT_EQ(FGenerator->CanExecuteHint(), "No bounding polygon selected.");

  ClickAt({400, 400});  // far from every shape
  EXPECT_FALSE(FGenerator->SelectedPolygon().has_value());
  // 20 + 20 is well below 100, so the point lies inside the triangle, away from its slanted edge.
  ClickAt({20, 20});
  ASSERT_TRUE(FGenerator->SelectedPolygon().has_value());
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");

  FGenerator->Execute();
  // Nothing waits after Execute: the cut is finished, and OnDone called, by the time it returns.
  EXPECT_EQ(FDone, 1);
  EXPECT_FALSE(FGenerator->Running());
  EXPECT_TRUE(FGenerator->CanSaveData());
  // The cut uses up both the complete grid and the selection, so a second cut needs a new pick.
  EXPECT_EQ(FViewer.Get("Grid_Complete"), nullptr);
  EXPECT_FALSE(FGenerator->SelectedPolygon().has_value());
  EXPECT_EQ(FGenerator->CanExecuteHint(), "No bounding polygon selected.") << "until the next click";

  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0]->FileName(), "grid_cutted");
  FViewer.SetVisibleExtent({0, 0, 100, 100, true});
  FGenerator->SaveData(0, PathOf("cut.grd"));
  auto saved = TGisRasterLayer::Open(TGisFileRoots({Folder().string()}), "cut.grd");
  ASSERT_NE(saved, nullptr);
  int inside = 0;
  for (int row = 0; row < saved->Height(); ++row)
    for (int column = 0; column < saved->Width(); ++column) {
      const TGisPoint centre = saved->CellCentre(column, row);
      const std::optional<double> value = saved->CellValue(column, row);
      // The slanted edge is the line x + y = 100. Centres within 1 of it are left unchecked, since
      // they may fall on either side: (95, 5) sums to exactly 100. A centre at (55, 55) gives 110
      // and must be empty, one at (45, 45) gives 90 and must have a value.
      if (centre.X + centre.Y > 101) {
        EXPECT_FALSE(value.has_value()) << column << "," << row;
      } else if (centre.X + centre.Y < 99) {
        EXPECT_TRUE(value.has_value()) << column << "," << row;
        ++inside;
      }
    }
  // If no cell centre fell inside the triangle, the loop would have checked no kept value at all;
  // this rules that out.
  EXPECT_GT(inside, 0);
}

TEST_F(ClippingGeneratorTest, TheHintsAndTheSelection) {
  Bind("plain.tif");
  FGenerator->SetPolygonLayerName("Strassen");  // no polygon layer of that name
  UpdateSources();
  EXPECT_EQ(FViewer.GetVectorLayer("VectorSource"), nullptr);
  ClickAt({20, 20});
  EXPECT_EQ(FGenerator->CanExecuteHint(), "No bounding polygon selected.");

  FGenerator->SetPolygonLayerName("Felder");
  UpdateSources();
  TGisVectorLayer* copy = FViewer.GetVectorLayer("VectorSource");
  ASSERT_NE(copy, nullptr);
  ClickAt({220, 220});
  // With a polygon picked, the hint moves on to the next obstacle, the grid's missing coordinate
  // system.
  EXPECT_EQ(FGenerator->CanExecuteHint(), "The input layer does not have a coordinate system.");
  // A line in the polygon copy: picked, but no polygon.
  copy->AddShapeWKT("LINESTRING (300 300, 340 340)", {"Linie"});
  // The point lies on the line's midpoint. The hint about the shape's kind now shows although the
  // grid still has no coordinate system, so the kind is tested first.
  ClickAt({320, 320});
  EXPECT_EQ(FGenerator->CanExecuteHint(), "The selected object is not a polygon.");
  // The viewer gets a new polygon copy here, so the pointer taken from the old one must not be
  // used below.
  UpdateSources();
  EXPECT_FALSE(FGenerator->SelectedPolygon().has_value()) << "a new copy forgets the selection";
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "Save grid data...");
  EXPECT_FALSE(FGenerator->CanSaveData());
}

}  // namespace
}  // namespace varnik
