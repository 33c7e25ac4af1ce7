// The interpolation generator driven as a host drives it: the hints, the work extent, the grid's
// size and its refusals, a run to the result beneath the points, a cancel and a second start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/generators/InterpolationGenerator.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// Viewer and layers share this code, so coordinates pass between them without a transformation and
// can be compared with plain numbers such as 0 and 100.
constexpr std::int32_t kEPSG = 31467;

// The test thread plays the host's main thread. FGenerator holds a pointer to FViewer and is
// declared after it, so it is destroyed first and never points to a viewer that is gone. FDone
// counts the end steps through the OnDone callback.
class InterpolationGeneratorTest : public TTempFolderTest {
 protected:
  InterpolationGeneratorTest() : TTempFolderTest("interpolation") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();
    FViewer.SetEPSGCode(kEPSG);
    FGenerator->SetPreviewGIS(&FViewer);
    FGenerator->OnDone = [this](TGClass_EGIS_GeneratorAbstract&) { ++FDone; };
  }

  // ACount points on a line through the square (0, 0) - (100, 100), Z = x, one without value.
  static std::unique_ptr<TGisVectorLayer> Points(std::int32_t ACount, double AHeight = 100) {
    auto layer = TGisVectorLayer::CreatePointLayer("points", kEPSG, {{"Z", TGisFieldKind::Real, 10, 3}});
    // t runs from 0 to 1 with both ends included, so X covers exactly 0 to 100. Y takes the
    // fraction of 7.3 t, which scatters the points: the last one lies at Y = 30 for a height of
    // 100. A single point uses t = 0, which avoids dividing by zero.
    for (std::int32_t i = 0; i < ACount; ++i) {
      const double t = ACount > 1 ? static_cast<double>(i) / (ACount - 1) : 0;
      layer->AddPoint({100 * t, AHeight * std::fmod(t * 7.3, 1.0)}, {std::to_string(100 * t)});
    }
    // This point has an empty value instead of a number. The layer therefore holds ACount + 1
    // objects, of which only ACount can be used for a grid of Z.
    layer->AddPoint({50, 50}, {{}});
    return layer;
  }

  // The field and the source are set first, because the last call brings the source into the
  // preview. The generator receives the layer by address, so the caller has to keep it alive.
  void Bind(const TGisVectorLayer& ASource, const char* AField) {
    FGenerator->SetNumericFieldName(AField);
    FGenerator->SetSourceLayer(&ASource);
    FGenerator->MapPreview_UpdateSources();
  }

  // The end of a run is handled through calls queued for the main thread. No message loop runs in
  // a test, so this loop has to process them itself; merely sleeping would leave Running true.
  void WaitForRun() {
    while (FGenerator->Running()) GeneratorTaskPool().ProcessMainThreadCalls();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TVarnik_GisViewerWnd FViewer;
  std::unique_ptr<TGClass_EGIS_Interpolation> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Interpolation>();
  int FDone = 0;
};

// An empty hint means that nothing speaks against a start. The heat map needs no field, as it can
// count points, while the other three methods ask for one before anything else. A source not yet
// copied gives no hint either; Execute refuses it later.
TEST_F(InterpolationGeneratorTest, TheHintsInTheirOrder) {
  const auto source = Points(20);
  struct TCase {
    const char* Name;
    TEGIS_InterpolationType Type;
    const char* Field;
    bool Copied;
    std::string Hint;
  };
  const TCase cases[] = {
      {"IDW without a field", eit_IDW, "", true, "No interpolation field has been chosen."},
      {"kriging without a field", eit_Kriging, "", true, "No interpolation field has been chosen."},
      {"spline without a field", eit_Spline, "", true, "No interpolation field has been chosen."},
      {"heat map without a field", eit_HeatMap, "", true, ""},
      {"no copy yet", eit_IDW, "Z", false, ""},
      {"a field the source lacks", eit_Spline, "DEPTH", true, "The field DEPTH is not present."},
      {"ready", eit_Kriging, "Z", true, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removes the copy left by the previous case, otherwise "no copy yet" would still find one.
    FViewer.DeleteAll();
    FGenerator->SetInterpolationType(c.Type);
    FGenerator->SetNumericFieldName(c.Field);
    if (c.Copied) Bind(*source, c.Field);
    EXPECT_EQ(FGenerator->CanExecuteHint(), c.Hint);
  }
}

// The limit counts objects, not usable values: 9999 points and the one without a value make 10000
// and pass, 10000 and one make 10001 and are refused.
TEST_F(InterpolationGeneratorTest, TenThousandPointsAreAcceptedOneMoreIsRefused) {
  for (const std::int32_t count : {9999, 10000}) {  // and the point without value
    SCOPED_TRACE(count);
    const auto source = Points(count);
    Bind(*source, "Z");
    EXPECT_EQ(FGenerator->ObjectCount(), count + 1);
    FGenerator->SetInterpolationType(eit_HeatMap);
    EXPECT_EQ(FGenerator->CanExecuteHint(),
              count + 1 > 10000 ? "The source layer contains more than10000 objects." : "");
  }
}

// The grid has 400 columns, and its rows are 400 * height / width: 100 by 200 gives 800. Fewer
// than one row after rounding is refused, and so is a ratio too large: 100 still gives 40000 rows,
// 200 does not pass.
TEST_F(InterpolationGeneratorTest, TheGridsRowsFollowTheExtentsRatio) {
  struct TCase {
    TGisExtent Extent;
    std::int32_t Rows;  // 0: refused with 22802
  };
  const TCase cases[] = {
      {{0, 0, 100, 200, true}, 800},
      {{0, 0, 100, 100, true}, 400},
      {{0, 0, 800, 1, true}, 0},        // 0.5 rows, rounded to even
      {{0, 0, 800, 3, true}, 2},        // 1.5 rows, rounded to even
      {{0, 0, 1, 100, true}, 40000},
      {{0, 0, 1, 200, true}, 0},        // ratio 200
      {{0, 0, 100, 0, true}, 0},        // no area
      {{0, 0, 0, 100, true}, 0},
      {{0, 0, 100, 100, false}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Extent.Width() << " x " << c.Extent.Height());
    // A 0 in the table stands for the exception, since the function returns no row count for an
    // extent it refuses.
    if (c.Rows == 0)
      EXPECT_EQ(RaisedError([&] { InterpolationGridRows(c.Extent); }).GDError(), kMsgWorkExtentCannotHoldGrid);
    else
      EXPECT_EQ(InterpolationGridRows(c.Extent), c.Rows);
  }
}

// With the default border type the extent comes from the source only once, for the first display.
// After that the user's view decides, so a later update must not throw away a zoomed section.
TEST_F(InterpolationGeneratorTest, TheWorkExtentFirstTakesTheSourceThenTheView) {
  const auto source = Points(20);
  Bind(*source, "Z");  // the first extent: the source's, shown by the preview
  const TGisExtent shown = FViewer.VisibleExtent();
  FViewer.SetVisibleExtent({10, 10, 30, 30, true});
  // Read back instead of reusing the numbers set above, because the generator has to match what
  // the viewer reports as visible.
  const TGisExtent view = FViewer.VisibleExtent();
  const TGisExtent again = FGenerator->GetExtentToUse();
  EXPECT_DOUBLE_EQ(again.XMin, view.XMin);
  EXPECT_DOUBLE_EQ(again.YMax, view.YMax);
  // Makes sure the view really moved; otherwise the comparisons above could pass with the old
  // extent.
  EXPECT_NE(again.XMin, shown.XMin);
  FGenerator->WorkExtent()->SetBorderType(wet_inputExtent);
  const TGisExtent input = FGenerator->GetExtentToUse();
  EXPECT_DOUBLE_EQ(input.XMin, 0);
  EXPECT_DOUBLE_EQ(input.XMax, 100);
}

// One generator runs all four methods in turn, so each pass also checks that the state of the
// previous run does not stand in the way of the next.
TEST_F(InterpolationGeneratorTest, ARunPutsTheGridBeneathThePoints) {
  const auto source = Points(30);
  FGenerator->WorkExtent()->SetBorderType(wet_inputExtent);
  for (const TEGIS_InterpolationType type : {eit_IDW, eit_Kriging, eit_Spline, eit_HeatMap}) {
    SCOPED_TRACE(static_cast<int>(type));
    FGenerator->SetInterpolationType(type);
    Bind(*source, "Z");
    ASSERT_EQ(FGenerator->CanExecuteHint(), "");
    FGenerator->Execute();
    EXPECT_TRUE(FGenerator->Running());
    // If this call started a second run, FDone would exceed the 4 expected after the loop.
    FGenerator->Execute();  // ignored while running
    // The run must have ended before the next pass, because Execute does nothing while one is
    // active.
    WaitForRun();
    EXPECT_TRUE(FGenerator->CanSaveData());
    // Index 0 is the bottom of the drawing order, so the grid has to be there for the points to
    // stay visible on top of it.
    ASSERT_EQ(FViewer.LayerCount(), 2) << "a second run replaces the grid";
    EXPECT_EQ(FViewer.LayerAt(0)->Name(), "ResultGrid");
    EXPECT_EQ(FViewer.LayerAt(1)->Name(), "SrcLayer");
    const TGisRasterLayer* grid = FViewer.LayerAt(0)->AsPixelLayer();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Width(), 400);
    EXPECT_EQ(grid->Height(), InterpolationGridRows(FGenerator->GetExtentToUse())) << "the points' own extent";
    // A grid without a single value would have no finite minimum, so this shows that the method
    // really filled cells.
    EXPECT_TRUE(std::isfinite(grid->MinHeight()));
    EXPECT_EQ(grid->RampZones().size(), 100u);
    EXPECT_EQ(grid->RampZones().front().Color, 0x000000FFu) << "the ramp starts blue";
    EXPECT_EQ(FGenerator->GetFinishedMessage(), "");
  }
  EXPECT_EQ(FDone, 4);
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0]->FileName(), "Interpolation (Z)");
  EXPECT_EQ(suggestions[0]->FileFilter(), "Grid (GRD)|*.grd");
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "Save grid data...");
  FGenerator->SaveData(0, PathOf("result.grd"));
  EXPECT_TRUE(FileExists(PathOf("result.grd")));
}

TEST_F(InterpolationGeneratorTest, ACancelEndsTheRunWithoutAGrid) {
  // Kriging with 3000 points takes long enough for the cancel to arrive while the work is still
  // going on.
  const auto source = Points(3000);
  FGenerator->WorkExtent()->SetBorderType(wet_inputExtent);
  FGenerator->SetInterpolationType(eit_Kriging);
  Bind(*source, "Z");
  FGenerator->Execute();
  ASSERT_TRUE(FGenerator->Running());
  // A task still queued is not cancelled: wait until its work has begun.
  while (FGenerator->TaskStatus() == TGeneratorTaskStatus::Created) std::this_thread::yield();
  // Cancelling only asks the task to stop. The end step still has to come through the main thread,
  // so the test waits before it looks at the result.
  FGenerator->DoCancel();
  WaitForRun();
  EXPECT_FALSE(FGenerator->Running());
  EXPECT_FALSE(FGenerator->CanSaveData());
  EXPECT_EQ(FViewer.Get("ResultGrid"), nullptr);
  EXPECT_EQ(FDone, 1) << "the end step still runs";
}

// An empty hint does not guarantee a start: Execute checks the preview and the extent itself and
// raises before it sets Running. FDone stays 0, because a run that never began has no end step.
TEST_F(InterpolationGeneratorTest, RunsThatCannotStartRaiseBeforeRunning) {
  // No source is bound, so the field name satisfies the hint but the preview holds nothing to work
  // on.
  FGenerator->SetNumericFieldName("Z");
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  EXPECT_EQ(RaisedError([&] { FGenerator->Execute(); }).GDError(), kMsgPreviewHoldsNoSourceObjects);
  EXPECT_FALSE(FGenerator->Running());

  // All points on one horizontal line: an extent without height.
  auto flat = TGisVectorLayer::CreatePointLayer("flat", kEPSG, {{"Z", TGisFieldKind::Real, 10, 3}});
  flat->AddPoint({0, 5}, {"1"});
  flat->AddPoint({100, 5}, {"2"});
  FGenerator->WorkExtent()->SetBorderType(wet_inputExtent);
  Bind(*flat, "Z");
  EXPECT_EQ(FGenerator->CanExecuteHint(), "");
  EXPECT_EQ(RaisedError([&] { FGenerator->Execute(); }).GDError(), kMsgWorkExtentCannotHoldGrid);
  EXPECT_FALSE(FGenerator->Running());

  // Ratio 200.
  auto tall = TGisVectorLayer::CreatePointLayer("tall", kEPSG, {{"Z", TGisFieldKind::Real, 10, 3}});
  tall->AddPoint({0, 0}, {"1"});
  // 1 by 200 would need 80000 rows. The border type is still wet_inputExtent from the step before,
  // so the points alone define the extent.
  tall->AddPoint({1, 200}, {"2"});
  Bind(*tall, "Z");
  EXPECT_EQ(RaisedError([&] { FGenerator->Execute(); }).GDError(), kMsgWorkExtentCannotHoldGrid);
  EXPECT_FALSE(FGenerator->Running());
  EXPECT_EQ(FDone, 0);
}

// With a field name only values that can be read as numbers count: text, an empty string and a
// missing value are skipped, and "-1e3" is read as -1000. An empty field name gives each of the
// five points the value 1, whatever its attribute holds.
TEST_F(InterpolationGeneratorTest, PointsAndValuesAreReadOnTheMainThread) {
  auto layer = TGisVectorLayer::CreatePointLayer("p", kEPSG, {{"Z", TGisFieldKind::String, 10}});
  layer->AddPoint({1, 1}, {"2.5"});
  layer->AddPoint({2, 2}, {"abc"});
  layer->AddPoint({3, 3}, {""});
  layer->AddPoint({4, 4}, {{}});
  layer->AddPoint({5, 5}, {"-1e3"});
  const TGridPoints values = ReadGridPoints(*layer, kEPSG, "Z");
  EXPECT_EQ(values.Z, (std::vector<double>{2.5, -1000}));
  const TGridPoints counted = ReadGridPoints(*layer, kEPSG, "");
  EXPECT_EQ(counted.Z, (std::vector<double>(5, 1.0))) << "a heat map without field counts each point";
  // An unknown field yields no points; it must not be treated like the empty name and fall back to
  // counting.
  EXPECT_EQ(ReadGridPoints(*layer, kEPSG, "MISSING").Count(), 0u);
}

TEST_F(InterpolationGeneratorTest, TheRightButtonDragsUntilItIsReleased) {
  auto alone = TG_Varnik::CreateRoot<TGClass_EGIS_LayerElementarVector>();
  FGenerator->MapPreview_InitByLayer(alone.get());
  // Starting from Zoom makes the return visible: releasing the right button has to restore the
  // mode that was active before, not a fixed one. The left button leaves the mode alone.
  FViewer.SetMode(TGisViewerMode::Zoom);
  FViewer.MouseDown(TGisMouseButton::Right, 5, 5);
  EXPECT_EQ(FViewer.Mode(), TGisViewerMode::Drag);
  FViewer.MouseUp(TGisMouseButton::Right, 6, 6);
  EXPECT_EQ(FViewer.Mode(), TGisViewerMode::Zoom);
  FViewer.MouseDown(TGisMouseButton::Left, 5, 5);
  EXPECT_EQ(FViewer.Mode(), TGisViewerMode::Zoom);
  FViewer.MouseUp(TGisMouseButton::Left, 5, 5);
}

// The zones divide the range evenly, each starting at minimum + index * range / 100: from 10 to
// 20, zone 50 starts at 15. Equal limits leave nothing to divide and give one zone, and NaN
// limits, as in a grid without values, give none.
TEST(InterpolationRampTest, HundredZonesToRedOrOneForAFlatGrid) {
  const std::vector<TGisRampZone> zones = InterpolationRamp(10, 20, 0x000000FF);
  ASSERT_EQ(zones.size(), 100u);
  EXPECT_DOUBLE_EQ(zones[0].Value, 10);
  EXPECT_DOUBLE_EQ(zones[50].Value, 15);
  EXPECT_EQ(zones[99].Color, 0xFFFF0000u);
  EXPECT_EQ(InterpolationRamp(5, 5, 0x000000FF).size(), 1u);
  EXPECT_TRUE(InterpolationRamp(NAN, NAN, 0x000000FF).empty());
}

}  // namespace
}  // namespace varnik
