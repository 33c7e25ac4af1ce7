// The headless viewer: extents centred and widened to the window, the screen-map round trip,
// layers by name, the wheel and the extra-paint handler.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/device/DisplayList.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/GisWebTiles.h"

namespace varnik {
namespace {

// ASSERT_TRUE leaves this helper only and the calling test runs on; it spares four misleading
// failures when the extent is not valid.
void ExpectExtent(const TGisExtent& actual, const TGisExtent& expected) {
  ASSERT_TRUE(actual.Valid);
  EXPECT_NEAR(actual.XMin, expected.XMin, 1e-6);
  EXPECT_NEAR(actual.YMin, expected.YMin, 1e-6);
  EXPECT_NEAR(actual.XMax, expected.XMax, 1e-6);
  EXPECT_NEAR(actual.YMax, expected.YMax, 1e-6);
}

TEST(GisViewerTest, AnExtentIsCentredAndWidenedToTheWindow) {
  struct TCase {
    const char* Name;
    TGisExtent Set;
    TGisExtent Shown;  // on 640 x 480
  };
  // "tall" is 300 high and needs 300 * 4 / 3 = 400 of width, 200 each side of 50. "line" first
  // gets 100 on all sides, 600 by 200, and then 600 * 3 / 4 = 450 of height, 225 each side of 10.
  const TCase cases[] = {
      // Too tall for 4:3: the width grows about the centre.
      {"tall", {0, 0, 100, 300, true}, {-150, 0, 250, 300, true}},
      // Too wide: the height grows.
      {"wide", {1000, 2000, 1800, 2100, true}, {1000, 1750, 1800, 2350, true}},
      {"exact", {0, 0, 640, 480, true}, {0, 0, 640, 480, true}},
      // One point: ±100 map units first, then to the aspect.
      {"point", {50, 60, 50, 60, true}, {50 - 400.0 / 3, -40, 50 + 400.0 / 3, 160, true}},
      // A horizontal line has no height: widened as well.
      {"line", {0, 10, 400, 10, true}, {-100, 10 - 225, 500, 10 + 225, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new viewer for each case, so no extent carries over; its default window is the 640 x 480
    // the table counts on.
    TVarnik_GisViewerWnd viewer;
    EXPECT_EQ(viewer.Width(), 640);
    EXPECT_EQ(viewer.Height(), 480);
    viewer.SetVisibleExtent(c.Set);
    ExpectExtent(viewer.VisibleExtent(), c.Shown);
  }
}

TEST(GisViewerTest, ScreenAndMapConvertBothWaysWithYDown) {
  TVarnik_GisViewerWnd viewer;
  // The size comes before the extent, which is fitted to the window's aspect when set. 800 by 400
  // units match it exactly, so nothing is widened.
  viewer.SetWindowSize(800, 400);
  viewer.SetVisibleExtent({3500000, 5600000, 3500800, 5600400, true});  // one unit a pixel
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 1.0);
  EXPECT_EQ(viewer.ScreenToMap(0, 0), (TGisPoint{3500000, 5600400}));  // top left
  EXPECT_EQ(viewer.ScreenToMap(800, 400), (TGisPoint{3500800, 5600000}));
  // The second point lies outside the window: the conversion does not clip.
  for (const TGisPoint point : {TGisPoint{3500123.25, 5600011.5}, TGisPoint{3499000, 5601000}}) {
    double x = 0, y = 0;
    viewer.MapToScreen(point, x, y);
    const TGisPoint back = viewer.ScreenToMap(x, y);
    EXPECT_NEAR(back.X, point.X, 1e-6);
    EXPECT_NEAR(back.Y, point.Y, 1e-6);
  }
  double x = 0, y = 0;
  viewer.MapToScreen({3500100, 5600300}, x, y);
  EXPECT_DOUBLE_EQ(x, 100);
  EXPECT_DOUBLE_EQ(y, 100);  // above the centre is up the screen

  // Zooming by 2 halves the extent about its centre (3500400, 5600200), from 800 x 400 units to
  // 400 x 200.
  viewer.ZoomBy(2);
  ExpectExtent(viewer.VisibleExtent(), {3500200, 5600100, 3500600, 5600300, true});
  // A twip is 1/1440 inch, so 1440 of them give 96 pixels an inch, and 15 make one pixel.
  EXPECT_DOUBLE_EQ(TVarnik_GisViewerWnd::TwipsToPixels(1440), 96);
  EXPECT_DOUBLE_EQ(TVarnik_GisViewerWnd::TwipsToPixels(15), 1);
}

TEST(GisViewerTest, LayersAreFoundByNameIgnoringCaseAndShowTheirFullExtent) {
  TVarnik_GisViewerWnd viewer;
  viewer.SetEPSGCode(31467);
  // The viewer takes the layer over; the returned pointer serves to fill it and must not be used
  // after the layer is deleted.
  auto* points = viewer.AddLayer(TGisVectorLayer::CreatePointLayer("Wells", 31467, {}));
  ASSERT_NE(points, nullptr);
  points->AddPoint({3500000, 5600000}, {});
  points->AddPoint({3500400, 5600300}, {});
  viewer.AddLayer(std::make_unique<TGisLayerWebTiles>("OSM", ""));
  EXPECT_EQ(viewer.Get("wells"), points);
  EXPECT_EQ(viewer.GetVectorLayer("WELLS"), points);
  EXPECT_EQ(viewer.GetVectorLayer("osm"), nullptr) << "not a vector layer";
  EXPECT_EQ(viewer.LayerAt(0), points) << "index 0 beneath";

  EXPECT_TRUE(viewer.Delete("Osm"));
  EXPECT_FALSE(viewer.Delete("Osm"));
  // Only the wells are left by now. Their 400 x 300 units are already 4:3, so the extent is shown
  // unwidened.
  viewer.FullExtent();
  ExpectExtent(viewer.VisibleExtent(), {3500000, 5600000, 3500400, 5600300, true});
  // Counted as a difference, because the calls above may have repainted too.
  const std::int64_t repaints = viewer.RepaintCount();
  viewer.Update();
  EXPECT_EQ(viewer.RepaintCount(), repaints + 1);
}

TEST(GisViewerTest, TheWheelZoomsAndTheHandlersRun) {
  TVarnik_GisViewerWnd viewer;
  viewer.SetVisibleExtent({0, 0, 640, 480, true});
  int zoomChanges = 0;
  // Set after the extent, so that only the two wheel steps are counted.
  viewer.OnZoomChange = [&](TVarnik_GisViewerWnd&) { ++zoomChanges; };
  viewer.MouseWheel(1);
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 2);
  viewer.SetInvertMouseWheel(true);
  // The same step as before, now inverted: it halves the zoom instead of doubling it.
  viewer.MouseWheel(1);
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 1);
  EXPECT_EQ(zoomChanges, 2);

  std::vector<std::string> events;
  viewer.OnMouseDown = [&](TVarnik_GisViewerWnd&, TGisMouseButton, std::int32_t x, std::int32_t y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  };
  // A move reports the button being held: Left between down and up, which gives "drag", and no
  // longer Left after the release.
  viewer.OnMouseMove = [&](TVarnik_GisViewerWnd&, TGisMouseButton button, std::int32_t, std::int32_t) {
    events.push_back(button == TGisMouseButton::Left ? "drag" : "move");
  };
  viewer.MouseDown(TGisMouseButton::Left, 3, 4);
  viewer.MouseMove(5, 6);
  viewer.MouseUp(TGisMouseButton::Left, 5, 6);
  viewer.MouseMove(7, 8);
  EXPECT_EQ(events, (std::vector<std::string>{"down 3,4", "drag", "move"}));
  // The release cleared Down, while the position kept following the last move, to (7, 8).
  EXPECT_FALSE(viewer.LastMouse().Down);
  EXPECT_EQ(viewer.LastMouse().X, 7);

  TRecordingContext context(100, 100);
  // Stays null if the handler is not run. Comparing addresses shows that it draws on the very
  // context given to PaintTo.
  TDeviceContext* painted = nullptr;
  viewer.OnExtraPaint = [&](TVarnik_GisViewerWnd&, TDeviceContext& dc) { painted = &dc; };
  viewer.PaintTo(context);
  EXPECT_EQ(painted, &context);
}

}  // namespace
}  // namespace varnik
