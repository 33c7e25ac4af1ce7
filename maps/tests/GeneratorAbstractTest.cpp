// The generator base: a generator that overrides nothing, the binding to a map, the shared
// preview operations (vector and pixel copies, saving windows of grids and vector layers, the
// layer parameters) and the task protocol every generator keeps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/GisWebTiles.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISBehavior.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// Drives a generator through its preview calls on a viewer and checks the outcome in two places:
// the layers the viewer then holds and the files in the temporary folder, which are opened again
// to compare cells, extents and feature counts. The in-memory sources carry values that identify
// their cells and points, so a shifted window or a lost shape shows as a wrong number. A subclass
// with a controllable task covers the run itself, whose work happens on a pool thread and whose
// end step needs the test's thread.
constexpr std::int32_t kEPSG = 31467;

class GeneratorAbstractTest : public TTempFolderTest {
 protected:
  GeneratorAbstractTest() : TTempFolderTest("generator") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();
    FGenerator->SetPreviewGIS(&FViewer);
  }

  // Three points with a name and a depth, labelled by the name.
  static std::unique_ptr<TGisVectorLayer> Points() {
    auto layer = TGisVectorLayer::CreatePointLayer(
        "points", kEPSG, {{"NAME", TGisFieldKind::String, 10}, {"DEPTH", TGisFieldKind::Real, 8, 2}});
    layer->AddPoint({1, 2}, {"P1", "1.5"});
    layer->AddPoint({3, 4}, {"P2", "2.5"});
    layer->AddPoint({5, 6}, {"P3", {}});
    layer->Params().SetValue("Pen.Color", "255");
    return layer;
  }

  // A 10 x 10 grid of 10 m cells over (0, 0) - (100, 100), each cell column + 10 * row.
  static std::unique_ptr<TGisRasterLayer> Grid() {
    // Row 0 is the northern edge, y 90 to 100, so row 6 spans y 30 to 40. A value names its cell:
    // 61 is column 1 of row 6.
    auto grid = TGisRasterLayer::CreateMemory("grid", kEPSG, {0, 0, 100, 100, true}, 10, 10, -9999);
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column) grid->SetCellValue(column, row, column + 10 * row);
    return grid;
  }

  // Declared before the generator and therefore destroyed after it, so the generator is gone
  // before the viewer it was given.
  TVarnik_GisViewerWnd FViewer;
  std::unique_ptr<TGClass_EGIS_GeneratorAbstract> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_GeneratorAbstract>();
};

TEST_F(GeneratorAbstractTest, AGeneratorThatOverridesNothingCanRunAndDoesNothing) {
  EXPECT_TRUE(FGenerator->CanExecute());
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  FGenerator->Execute();
  EXPECT_FALSE(FGenerator->Running());
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  EXPECT_TRUE(suggestions.empty());
  EXPECT_FALSE(FGenerator->CanSaveData());
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "");
  EXPECT_EQ(FGenerator->GetSaveConfigExtension(), "");
  EXPECT_EQ(FGenerator->GetDisplaySettings(0), "");
  EXPECT_EQ(FGenerator->GetFinishedMessage(), "");
  FGenerator->SaveData(0, PathOf("x.grd"));
  EXPECT_EQ(FileCount(), 0u);
  const TFileSuggestion suggestion("Grid.grd", "Grid (GRD)|*.grd");
  EXPECT_EQ(suggestion.FileName(), "Grid.grd");
  EXPECT_EQ(suggestion.FileFilter(), "Grid (GRD)|*.grd");
}

TEST_F(GeneratorAbstractTest, BindingTakesTheMapsSystemAndWheel) {
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  map->NeedMapSettings().SetEPSGCode(25832);
  map->GISUserSettings().SetInvertMouseWheel(true);
  TGClass_EGIS_LayerElementar& layer =
      map->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "L", lt_SHP);

  FViewer.SetEPSGCode(4326);
  auto alone = TG_Varnik::CreateRoot<TGClass_EGIS_LayerElementarVector>();
  FGenerator->MapPreview_InitByLayer(alone.get());
  EXPECT_EQ(FGenerator->ParentMap(), nullptr);
  EXPECT_EQ(FViewer.EPSGCode(), 4326) << "unchanged without a map";
  FGenerator->MapPreview_InitByLayer(nullptr);
  FGenerator->MapPreview_InitByLayer(&layer);
  EXPECT_EQ(FGenerator->ParentMap(), map.get());
  EXPECT_EQ(FViewer.EPSGCode(), 25832);
  EXPECT_FALSE(FViewer.InvertMouseWheel()) << "only the map's binding copies the wheel";

  // Clears the code left by the layer binding; otherwise the check for 25832 below would pass even
  // if binding by map set nothing.
  FViewer.SetEPSGCode(0);
  FGenerator->MapPreview_InitByMap(map.get());
  EXPECT_EQ(FGenerator->ParentMap(), map.get());
  EXPECT_EQ(FViewer.EPSGCode(), 25832);
  EXPECT_TRUE(FViewer.InvertMouseWheel());
}

TEST_F(GeneratorAbstractTest, VectorCopiesTakeAllShapesAndTheFieldsAsked) {
  const auto source = Points();
  struct TCase {
    const char* FieldName;
    std::vector<std::string> Fields;
    std::string Label;
  };
  // An empty name takes all fields. A name keeps that one field and is matched without regard to
  // case, so "depth" finds DEPTH, while the label parameter keeps the caller's spelling.
  const TCase cases[] = {
      {"", {"NAME", "DEPTH"}, ""},
      {"depth", {"DEPTH"}, "depth"},
      {"MISSING", {}, "MISSING"},  // no field, but labelled by the name
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FieldName);
    std::int32_t count = -1;
    TGisVectorLayer* copy = FGenerator->MapPreview_AddVectorCopy(*source, "SrcLayer", c.FieldName, count);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(copy->FeatureCount(), 3);
    std::vector<std::string> fields;
    for (const TGisField& field : copy->Fields()) fields.push_back(field.Name);
    EXPECT_EQ(fields, c.Fields);
    EXPECT_EQ(copy->EffectiveEPSG(), kEPSG);
    EXPECT_EQ(copy->Params().Value("Pen.Color"), "255");
    EXPECT_EQ(copy->Params().Value(kGisLabelFieldParam), c.Label);
    EXPECT_EQ(FViewer.LayerCount(), 1) << "a layer of the name is replaced";
  }
  // The layer left by the last case has no fields at all, yet its shapes are there in source
  // order: the second point is (3, 4).
  const TGisVectorLayer* copy = FViewer.GetVectorLayer("SrcLayer");
  const auto features = copy->Features({}, 0);
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[1].Shape.Parts[0][0], (TGisPoint{3, 4}));
}

TEST_F(GeneratorAbstractTest, PixelLayerWindowsAreWrittenByExtension) {
  FViewer.AddLayer(Grid());
  // Cells 1 to 4 of rows 6 to 8 cover (15, 15) - (42, 38).
  const TGisExtent extent{15, 15, 42, 38, true};
  struct TCase {
    const char* Name;
    bool Georeferenced;
  };
  const TCase cases[] = {{"window.tif", true}, {"window.tiff", true}, {"window.grd", true}, {"window.asc", true},
                         {"window.png", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FGenerator->MapPreview_SavePixelLayer(PathOf(c.Name), "grid", extent);
    auto written = TGisRasterLayer::Open(TGisFileRoots({Folder().string()}), c.Name);
    ASSERT_NE(written, nullptr);
    // x 15 to 42 touches columns 1 to 4, and y 15 to 38 touches rows 6 to 8, because (100 - 38) /
    // 10 is 6.2 and (100 - 15) / 10 is 8.5. The window grows outward to these whole cells, which
    // gives 4 x 3 cells over (10, 10) - (50, 40).
    EXPECT_EQ(written->Width(), 4);
    EXPECT_EQ(written->Height(), 3);
    EXPECT_EQ(written->CellValue(0, 0), 61.0) << "column 1 of row 6";
    EXPECT_EQ(written->CellValue(3, 2), 84.0);
    const TGisExtent written_extent = written->Extent(0);
    EXPECT_EQ(written_extent, (TGisExtent{10, 10, 50, 40, true})) << "whole cells at the source's size";
  }
  EXPECT_TRUE(std::filesystem::exists(PathOf("window.wld"))) << "the PNG's world file";
  EXPECT_EQ(RaisedError([&] { FGenerator->MapPreview_SavePixelLayer(PathOf("window.xyz"), "grid", extent); }).GDError(),
            kMsgFileNotCreated);
  const std::size_t files = FileCount();
  FGenerator->MapPreview_SavePixelLayer(PathOf("none.tif"), "nothing", extent);
  FGenerator->MapPreview_SaveVectorLayer(PathOf("none.shp"), "nothing");
  EXPECT_EQ(FileCount(), files) << "a layer the viewer does not hold writes nothing";
}

TEST_F(GeneratorAbstractTest, TheCuttingPolygonLeavesCellsOut) {
  auto grid = Grid();
  // The left half of the window only.
  grid->SetCuttingPolygon({TGisGeometryKind::Polygon, {{{0, 0}, {30, 0}, {30, 100}, {0, 100}, {0, 0}}}, {0}});
  FViewer.AddLayer(std::move(grid));
  FGenerator->MapPreview_SavePixelLayer(PathOf("cut.tif"), "grid", {15, 15, 42, 38, true});
  auto written = TGisRasterLayer::Open(TGisFileRoots({Folder().string()}), "cut.tif");
  ASSERT_NE(written, nullptr);
  // Written columns 0 to 3 have their centres at x = 15, 25, 35 and 45, and the polygon ends at
  // 30. A cell is kept or dropped by its centre: 25 stays, with 2 + 10 * 6 = 62, and 35 reads back
  // as no value.
  EXPECT_EQ(written->CellValue(1, 0), 62.0);
  EXPECT_EQ(written->CellValue(2, 0), std::nullopt) << "centre at 35 lies outside";
}

TEST_F(GeneratorAbstractTest, PixelCopiesOpenTheFileAgain) {
  FViewer.AddLayer(Grid());
  FGenerator->MapPreview_SavePixelLayer(PathOf("grid.tif"), "grid", {0, 0, 100, 100, true});
  EXPECT_EQ(FGenerator->MapPreview_AddPixelCopy(*FViewer.Get("grid")->AsPixelLayer(), "Copy"), nullptr)
      << "a memory grid has no file";
  auto file = TGisRasterLayer::Open(TGisFileRoots({Folder().string()}), "grid.tif");
  // Set on the opened layer and not in the file, so the copy can only have it from the source
  // object.
  file->Params().SetValue("Ramp", "1");
  TGisRasterLayer* first = FGenerator->MapPreview_AddPixelCopy(*file, "InputGrid");
  TGisRasterLayer* second = FGenerator->MapPreview_AddPixelCopy(*file, "InputGrid");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The memory grid and two copies of the same name. Vector copies replace a layer of their name;
  // pixel copies add another.
  EXPECT_EQ(FViewer.LayerCount(), 3) << "no layer is removed";
  EXPECT_EQ(second->Params().Value("Ramp"), "1");
  EXPECT_EQ(second->CellValue(2, 3), 32.0);

  TGisLayer* tiles = FGenerator->MapPreview_AddOSMLayer();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->Name(), "OpenStreetMap");
  EXPECT_NE(tiles->AsWebTilesLayer(), nullptr);
  EXPECT_EQ(FGenerator->MapPreview_GetLayerParams("OpenStreetMap"), "") << "neither pixel nor vector";
}

TEST_F(GeneratorAbstractTest, VectorLayersAreSavedAsShapeFilesAndParamsListed) {
  // The source is a temporary and is gone after this statement, so the copy must hold its shapes
  // itself for the save that follows.
  FGenerator->MapPreview_AddVectorCopy(*Points(), "ContourLines", "");
  FGenerator->MapPreview_SaveVectorLayer(PathOf("lines.shp"), "ContourLines");
  auto written = TGisVectorLayer::Open(TGisFileRoots({Folder().string()}), "lines.shp");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->FeatureCount(), 3);
  EXPECT_EQ(written->EPSG(), kEPSG);
  const std::size_t files = FileCount();
  FGenerator->MapPreview_SaveVectorLayer("", "ContourLines");
  EXPECT_EQ(FileCount(), files) << "no file name is asked in the service";

  FGenerator->MapPreview_AddVectorCopy(*Points(), "Labelled", "NAME");
  EXPECT_EQ(FGenerator->MapPreview_GetLayerParams("Labelled"), "Pen.Color=255\r\nLabels.Field=NAME");
  EXPECT_EQ(FGenerator->MapPreview_GetLayerParams("missing"), "");
}

// A generator whose run is a task: it adds "ResultGrid" on the main thread at its end.
class TTaskGenerator : public TGClass_EGIS_GeneratorAbstract {
 public:
  // Has to happen in this class: the work uses Hold, Fail and Started, which are destroyed before
  // the base destructor runs. Without the wait a task could still touch them.
  ~TTaskGenerator() override { CancelAndWaitTask(); }
  void Execute() override {
    // The first function is the work on a pool thread, the second the end step on the main thread.
    // The end step is skipped when the work raises or is cancelled, so no result layer appears
    // then.
    StartTask(
        [this](TGeneratorTask& ATask) {
          ++Started;
          while (Hold && !ATask.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          if (Fail) throw std::runtime_error("kein Gitter");
          // Blocks the worker until the main thread has run the call, which is why the counter can
          // be a plain int.
          ATask.Synchronize([this] { ++SynchronizedCalls; });
        },
        [this] { PreviewGIS()->AddLayer(TGisVectorLayer::CreatePointLayer("ResultGrid", 0, {})); });
  }
  void DoCancel() override { CancelAndWaitTask(); }

  // Atomic because the test changes it while the work is reading it; Fail is set before Execute
  // and can stay plain.
  std::atomic<bool> Hold{false};
  bool Fail = false;
  std::atomic<int> Started{0};
  int SynchronizedCalls = 0;
};

TEST_F(GeneratorAbstractTest, ARunEndsOnTheMainThreadWhateverHappens) {
  struct TCase {
    const char* Name;
    bool Fail;
    bool Cancel;
    bool Result;
    std::string Finished;
  };
  const TCase cases[] = {
      {"completed", false, false, true, ""},
      {"failed", true, false, false, "kein Gitter"},
      {"cancelled", false, true, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVarnik_GisViewerWnd viewer;
    auto generator = std::make_unique<TTaskGenerator>();
    generator->SetPreviewGIS(&viewer);
    int done = 0;
    int updates = 0;
    generator->OnDone = [&](TGClass_EGIS_GeneratorAbstract& ASender) {
      EXPECT_FALSE(ASender.Running());
      ++done;
    };
    generator->OnUpdateUIControls = [&](TGClass_EGIS_GeneratorAbstract&) { ++updates; };
    generator->Fail = c.Fail;
    // Keeps the work from finishing, so the second Execute is sure to meet a running task.
    generator->Hold = true;
    generator->Execute();
    EXPECT_TRUE(generator->Running());
    generator->Execute();  // a second run while one is running does nothing
    if (c.Cancel) {
      // Hold is still set here, so work that has begun leaves its loop through the cancel flag.
      // The run is over when the call returns, with no processing by the test.
      generator->DoCancel();
    } else {
      // The synchronized call and the end step wait for this thread. Sleeping here instead of
      // processing them would never end the run.
      generator->Hold = false;
      while (generator->Running()) GeneratorTaskPool().ProcessMainThreadCalls();
    }
    EXPECT_FALSE(generator->Running());
    // A run cancelled before a worker took it may not have started, so 0 is allowed; 2 would mean
    // that the second Execute started another.
    EXPECT_LE(generator->Started.load(), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(viewer.Get("ResultGrid") != nullptr, c.Result);
    EXPECT_EQ(viewer.LayerCount(), c.Result ? 1 : 0);
    EXPECT_EQ(generator->GetFinishedMessage(), c.Finished);
  }
}

TEST_F(GeneratorAbstractTest, AGeneratorFreedDuringItsTaskCancelsAndWaits) {
  TVarnik_GisViewerWnd viewer;
  int done = 0;
  auto generator = std::make_unique<TTaskGenerator>();
  generator->SetPreviewGIS(&viewer);
  generator->OnDone = [&](TGClass_EGIS_GeneratorAbstract&) { ++done; };
  generator->Execute();  // not held: its work calls the main thread at once
  while (generator->Started.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The work may be blocked in Synchronize, waiting for the very thread that now waits for it, so
  // the wait in the destructor has to process main-thread calls or both would hang.
  generator.reset();  // runs the waiting main-thread call, then the end step of a cancelled run
  EXPECT_EQ(done, 1);
  EXPECT_EQ(viewer.LayerCount(), 0);
  EXPECT_EQ(GeneratorTaskPool().ProcessMainThreadCalls(), 0u) << "nothing left waiting";
}

}  // namespace
}  // namespace varnik
