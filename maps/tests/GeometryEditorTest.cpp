// The geometry editor component driven by mouse events on a headless viewer: its creation, the
// edit states, the events and their texts, the context menu, the drag marker, the display
// options, the view on the geometry, and a viewer given back as it was found.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/Clipboard.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "graphics/device/DisplayList.h"
#include "maps/geometry_editor/GeoEditorClasses.h"
#include "maps/geometry_editor/GeometryEditor.h"
#include "maps/tests/support/EditorViewer.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Points = std::vector<TGisPoint>;

// An editor in a host panel of 640 x 480 with its own viewer showing (0, 0)-(640, 480).
class GeometryEditorTest : public ::testing::Test {
 protected:
  // The members, the editor among them, are already built when this body runs. The extent matches
  // the panel's 640 x 480 pixels, so one map unit is one pixel. From here on the geometry texts
  // and mode changes are logged in the order they are fired.
  GeometryEditorTest() {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    FEditor.GIS().SetVisibleExtent({0, 0, 640, 480, true});
    FEditor.OnChangeGeometryEvent = [this](const std::string& text) { FTexts.push_back(text); };
    FEditor.OnChangeGeometryModeEvent = [this](TGeometryMode mode) { FModes.push_back(mode); };
  }
  // Press and release fall on the same pixel. The casts cut off fractions, so the tests use whole
  // map units, which come back exactly.
  void Click(TGisPoint AMapPoint, TGisMouseButton AButton = TGisMouseButton::Left) {
    const auto [x, y] = ScreenOf(AMapPoint);
    FEditor.GIS().MouseDown(AButton, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    FEditor.GIS().MouseUp(AButton, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  }
  // The move between press and release carries the button's hold to the target; the release then
  // decides where the point ends up.
  void Drag(TGisPoint AFrom, TGisPoint ATo) {
    const auto [x0, y0] = ScreenOf(AFrom);
    const auto [x1, y1] = ScreenOf(ATo);
    FEditor.GIS().MouseDown(TGisMouseButton::Left, static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0));
    FEditor.GIS().MouseMove(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1));
    FEditor.GIS().MouseUp(TGisMouseButton::Left, static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1));
  }
  Points Vertices() const { return PointsOf(FEditor.DrawingManager().MarkerPointsList()); }
  // Setup widens the view around the vertices (a horizontal line by 5000 units up and down):
  // the pixels are put back to map units afterwards.
  void SetupInView(std::string_view AText) {
    FEditor.Setup(AText, false);
    FEditor.GIS().SetVisibleExtent({0, 0, 640, 480, true});
  }

  // Declared before the editor, so the English texts are in force while the editor and its menu
  // are being built.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TGeometryEditor FEditor{TEditorHostPanel{640, 480}, lnYes};
  std::vector<std::string> FTexts;
  std::vector<TGeometryMode> FModes;
};

TEST_F(GeometryEditorTest, ItMakesItsOwnViewerWithLayersAndScaleBar) {
  TVarnik_GisViewerWnd& viewer = FEditor.GIS();
  // The editor reports 3785, while its drawing layers below work in 3857, the code of the tile
  // background.
  EXPECT_EQ(FEditor.EPSG(), 3785);
  EXPECT_EQ(viewer.Width(), 640);
  EXPECT_EQ(viewer.Mode(), TGisViewerMode::Select);
  // One tile layer at index 0 and the four drawing layers checked below.
  ASSERT_EQ(viewer.LayerCount(), 5);
  EXPECT_NE(viewer.LayerAt(0)->AsWebTilesLayer(), nullptr);
  for (std::string_view name : {kAuxiliaryLayerName, kKnotPointLayerName, kMiddlePointLayerName, kLineLayerName}) {
    ASSERT_NE(viewer.GetVectorLayer(name), nullptr) << name;
    EXPECT_EQ(viewer.GetVectorLayer(name)->EffectiveEPSG(), 3857) << "the background's system";
  }
  ASSERT_TRUE(FEditor.ScaleBar().has_value());
  const TEditorScaleBar& bar = *FEditor.ScaleBar();
  EXPECT_EQ(bar.Name, "GIS_ControlScale1");
  // The right edge is checked instead of Left, so the test doesn't depend on the bar's width: the
  // bar ends at 610 and its top is at 430.
  EXPECT_EQ(bar.Left + bar.Width, 640 - 30);
  EXPECT_EQ(bar.Top, 480 - 50);
  EXPECT_EQ(bar.Height, 20);
  EXPECT_EQ(bar.Units, 904201);
  EXPECT_TRUE(bar.Visible);
  FEditor.ToggleControlScaleVisible();
  EXPECT_FALSE(FEditor.ScaleBar()->Visible);
  FEditor.SetScaleUnit(9001);
  EXPECT_EQ(FEditor.ScaleBar()->Units, 9001);
  EXPECT_EQ(FEditor.EditMode(), emEmpty);
  EXPECT_EQ(FEditor.GeometryMode(), gmLine);
  EXPECT_EQ(FEditor.GeometryFormat(), gfWKT);
  EXPECT_FALSE(FEditor.Modify());
}

TEST_F(GeometryEditorTest, NewVerticesComeFromLeftClicksInSelectMode) {
  // The click before any edit mode is set shows that the viewer's select mode alone isn't enough:
  // a new vertex needs emNew as well.
  Click({10, 10});
  EXPECT_TRUE(Vertices().empty()) << "emEmpty adds nothing";
  EXPECT_TRUE(FTexts.empty());
  FEditor.SetEditMode(emNew);
  Click({10, 10});
  Click({100, 10});
  Click({50, 50}, TGisMouseButton::Right);
  EXPECT_EQ(Vertices(), (Points{{10, 10}, {100, 10}}));
  EXPECT_TRUE(FEditor.Modify());
  // One event for each left click, fired after the vertex was added, so the text already contains
  // it. The right click leaves no trace.
  EXPECT_EQ(FTexts, (std::vector<std::string>{"LINESTRING(10 10)", "LINESTRING(10 10,100 10)"}));
  EXPECT_EQ(FEditor.GIS().GetVectorLayer(kMiddlePointLayerName)->FeatureCount(), 1);

  // The edit mode is still emNew here, so it is the viewer's mode alone that stops the clicks.
  for (TGisViewerMode mode : {TGisViewerMode::Zoom, TGisViewerMode::Drag}) {
    FEditor.GIS().SetMode(mode);
    Click({200, 200});
    EXPECT_EQ(Vertices().size(), 2u) << "no vertex outside select mode";
    EXPECT_EQ(FTexts.size(), 2u) << "and no geometry event";
  }
}

TEST_F(GeometryEditorTest, APointTakesOneClickYetEveryClickCounts) {
  FEditor.SetGeometryMode(gmPoint);
  FEditor.SetEditMode(emNew);
  Click({10, 20});
  Click({30, 40});
  EXPECT_EQ(Vertices(), (Points{{10, 20}}));
  // The second click adds no vertex but still fires an event, with the text unchanged. A listener
  // can't take each event as a sign of a new geometry.
  EXPECT_EQ(FTexts, (std::vector<std::string>{"POINT(10 20)", "POINT(10 20)"}));
  EXPECT_TRUE(FEditor.Modify());
}

TEST_F(GeometryEditorTest, ModifyMovesAndInsertsByDragging) {
  SetupInView("LINESTRING(100 100,200 100)");
  EXPECT_FALSE(FEditor.Modify()) << "Setup changes nothing the user did";
  EXPECT_TRUE(FTexts.empty());
  FEditor.SetEditMode(emModify);
  // The press hits the knot point at (200, 100), and the drag moves that vertex instead of adding
  // one.
  Drag({200, 100}, {220, 150});
  EXPECT_EQ(Vertices(), (Points{{100, 100}, {220, 150}}));
  EXPECT_TRUE(FEditor.Modify());
  // After the first drag the segment runs from (100, 100) to (220, 150), so its middle point is at
  // (160, 125). Dragging it inserts a vertex between the two.
  Drag({160, 125}, {160, 200});  // the middle point
  EXPECT_EQ(Vertices(), (Points{{100, 100}, {160, 200}, {220, 150}}));
  EXPECT_EQ(FTexts, (std::vector<std::string>{"LINESTRING(100 100,220 150)", "LINESTRING(100 100,160 200,220 150)"}));
  // A drag that starts on nothing fires no event.
  Drag({400, 400}, {410, 410});
  EXPECT_EQ(FTexts.size(), 2u);
  // Events come in the drawing manager's format, which GetWKTString sets.
  FEditor.SetGeometryFormat(gfEWKT);
  // SetGeometryFormat alone doesn't reach the drawing manager, so this drag still reports plain
  // WKT. The GetWKTString call below passes the format on, and from the next drag the events carry
  // the SRID.
  Drag({100, 100}, {90, 90});
  EXPECT_EQ(FTexts.back(), "LINESTRING(90 90,160 200,220 150)");
  EXPECT_EQ(FEditor.GetWKTString(), "SRID=3857;LINESTRING(90 90,160 200,220 150)");
  Drag({90, 90}, {80, 80});
  EXPECT_EQ(FTexts.back(), "SRID=3857;LINESTRING(80 80,160 200,220 150)");
}

TEST_F(GeometryEditorTest, TheMenuOpensOnKnotPointsOfMultiPartModes) {
  SetupInView("LINESTRING(100 100,200 100)");
  FEditor.SetEditMode(emModify);
  // The middle point of this line is at (150, 100). It can be dragged but not deleted, so it gets
  // no menu.
  Click({150, 100}, TGisMouseButton::Right);  // a middle point
  EXPECT_FALSE(FEditor.PopupMenu().PopupPosition().has_value());
  Click({200, 100}, TGisMouseButton::Right);
  ASSERT_TRUE(FEditor.PopupMenu().PopupPosition().has_value());
  // The position is in pixels with y growing downwards: 480 - 100 = 380.
  EXPECT_EQ(*FEditor.PopupMenu().PopupPosition(), (std::pair<std::int32_t, std::int32_t>{200, 380}));
  EXPECT_EQ(Vertices().size(), 2u) << "a right click moves nothing";

  // The entry deletes the vertex hit by the right click before it, so the click and the menu
  // choice belong together. The deletion fires a single geometry event.
  FEditor.PopupMenu().MenuItemClick(0);
  EXPECT_EQ(FEditor.PopupMenu().ItemNr(), 0);
  EXPECT_EQ(Vertices(), (Points{{100, 100}}));
  EXPECT_EQ(FTexts, (std::vector<std::string>{"LINESTRING(100 100)"}));

  // A separate editor in point mode; its events don't go into the fixture's logs.
  TGeometryEditor point(TEditorHostPanel{640, 480}, lnYes);
  point.Setup("POINT(10 20)", false);
  point.GIS().SetVisibleExtent({0, 0, 640, 480, true});
  point.SetEditMode(emModify);
  const auto [x, y] = ScreenOf({10, 20});
  point.GIS().MouseDown(TGisMouseButton::Right, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  // The hit is checked as well, to show that the menu stays closed because of the mode and not
  // because the click missed.
  EXPECT_TRUE(point.DrawingManager().HitKnotPoint());
  EXPECT_FALSE(point.PopupMenu().PopupPosition().has_value()) << "no menu for a point";
}

TEST_F(GeometryEditorTest, TheMenuItemsAndTheirStatePerMode) {
  // A reference, so the loop below reads the state of the entries after each mode change.
  const std::vector<TGKPopUpMenu::TItem>& items = FEditor.PopupMenu().Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Caption, "delete this Point");
  EXPECT_EQ(items[1].Caption, "-");
  EXPECT_EQ(items[2].Caption, "copy WKT- String");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i].Tag, i);
  // -1 stands until an entry has been chosen, since 0 is already the first entry.
  EXPECT_EQ(FEditor.PopupMenu().ItemNr(), -1);
  // emNew comes a second time after emModify, so that disabling is tested from the enabled state
  // too. Copying is possible in every one of these modes.
  for (const auto& [mode, enabled] : {std::pair{emEmpty, false}, {emNew, false}, {emModify, true}, {emNew, false}}) {
    FEditor.SetEditMode(mode);
    EXPECT_EQ(items[0].Enabled, enabled) << static_cast<int>(mode);
    EXPECT_TRUE(items[2].Enabled);
  }
  FEditor.PopupMenu().SetItemEnable(7, false);  // no such position: nothing
}

TEST_F(GeometryEditorTest, CopyPutsTheTextOnTheClipboard) {
  TClipboard& clipboard = TClipboard::Instance();
  // The clipboard is one object for the whole process. It is reset here and at the end, so that no
  // text passes between tests.
  clipboard.ResetForTests();
  // Reads the bytes as they are, without dropping a terminating zero. "(none)" tells a clipboard
  // without data from one holding an empty text, which matters for the first check.
  auto copied = [&clipboard]() {
    EXPECT_TRUE(clipboard.Open());
    const std::optional<std::vector<std::uint8_t>> data = clipboard.GetData(1);
    clipboard.Close();
    return data ? std::string(data->begin(), data->end()) : std::string("(none)");
  };
  FEditor.PopupMenu().MenuItemClick(2);
  EXPECT_EQ(copied(), "") << "an empty geometry copies an empty text";
  FEditor.Setup("POLYGON((0 0,10 0,10 10,0 0))", false);
  FEditor.PopupMenu().MenuItemClick(2);
  EXPECT_EQ(copied(), "POLYGON((0 0,10 0,10 10,0 0))");
  // Copying reads the geometry only: no event, and the geometry doesn't count as modified.
  EXPECT_TRUE(FTexts.empty());
  EXPECT_FALSE(FEditor.Modify());
  clipboard.ResetForTests();
}

TEST_F(GeometryEditorTest, SetupTakesTheModeOfTheTextOnce) {
  int zoomChanges = 0;
  FEditor.OnZoomChange = [&zoomChanges](TGeometryEditor&) { ++zoomChanges; };
  // The supported geometries don't filter what Setup accepts, as the multipoint text shows. They
  // supply the mode to fall back on when the text gives none.
  FEditor.SetSupportedGeometries({gmLine});
  FEditor.Setup("MULTIPOINT((1 2),(3000 4000))", false);
  EXPECT_EQ(FEditor.GeometryMode(), gmMultipoint);
  EXPECT_EQ(FModes, (std::vector<TGeometryMode>{gmMultipoint}));
  EXPECT_EQ(Vertices(), (Points{{1, 2}, {3000, 4000}}));
  EXPECT_EQ(zoomChanges, 0) << "the view widened for the vertices, unreported";
  // A zoom from outside Setup is reported, which proves that the handler was attached all along.
  FEditor.GIS().ZoomBy(2);
  EXPECT_EQ(zoomChanges, 1);

  // The new text replaces the vertices, and the number of mode events stays at one.
  FEditor.Setup("MULTIPOINT((5 6))", true);
  EXPECT_EQ(FModes.size(), 1u);
  EXPECT_EQ(Vertices(), (Points{{5, 6}}));
  // With a blank before the bracket the text isn't recognised: the old vertices go, no new ones
  // come, and the mode falls back to gmLine.
  FEditor.Setup("POINT (1 2)", false);  // the blank gives the supported default
  EXPECT_EQ(FEditor.GeometryMode(), gmLine);
  EXPECT_TRUE(Vertices().empty());
  EXPECT_TRUE(FTexts.empty());

  FEditor.SetGeometryMode(gmPolygon);
  EXPECT_EQ(FEditor.DrawingManager().ShapeObject().Mode(), gmPolygon);
  // gmPoint isn't among the supported geometries, so the new manager gets gmLine. The three mode
  // events are the multipoint, the fallback to the line and the polygon; this change of mode isn't
  // reported.
  FEditor.RecreateDrawingManager(gmPoint);
  EXPECT_EQ(FEditor.GeometryMode(), gmLine);
  EXPECT_EQ(FEditor.DrawingManager().ShapeObject().Mode(), gmLine);
  EXPECT_EQ(FModes.size(), 3u) << "the recreation fires nothing";
}

TEST_F(GeometryEditorTest, MouseMovesGiveThePositionText) {
  std::vector<std::string> positions;
  FEditor.OnChangeMousePositionEvent = [&positions](const std::string& text) { positions.push_back(text); };
  FEditor.GIS().MouseMove(10, 10);
  EXPECT_TRUE(positions.empty()) << "only during a click";
  FEditor.GIS().MouseDown(TGisMouseButton::Left, 10, 10);
  FEditor.GIS().MouseMove(20, 30);
  ASSERT_EQ(positions.size(), 1u);
  // The text gives map units, not pixels: row 30 of 480 is y = 450. Four decimals are always
  // written.
  EXPECT_EQ(positions[0], "Coordinates: X: 20.0000, Y: 450.0000");
  {
    // The text follows the locale in force when the mouse moves. The guard limits the comma to
    // this block.
    TLocaleGuard comma(CommaLocale());
    FEditor.GIS().MouseMove(21, 30);
  }
  EXPECT_EQ(positions[1], "Coordinates: X: 21,0000, Y: 450,0000");
}

TEST_F(GeometryEditorTest, TheDragMarkerIsDrawnWhileAHitPointIsDragged) {
  SetupInView("LINESTRING(100 100,200 100)");
  FEditor.SetEditMode(emModify);
  // Each call paints into a fresh context, so the figures are those of a single painting.
  auto painted = [this]() {
    TRecordingContext context(640, 480);
    FEditor.GIS().PaintTo(context);
    return context.Figures();
  };
  const auto [x, y] = ScreenOf({200, 100});
  FEditor.GIS().MouseDown(TGisMouseButton::Left, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  FEditor.GIS().MouseMove(250, 300);
  const std::vector<TFigure> figures = painted();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Rectangle);
  // The marker is a square reaching two pixels to each side of the mouse at (250, 300). It is the
  // only figure recorded.
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{248, 298}, {252, 302}}));
  // Painted a second time because the figures don't carry pen and brush; those are read from the
  // finished display list.
  TRecordingContext context(640, 480);
  FEditor.GIS().PaintTo(context);
  const TDisplayListPtr list = context.Finish();
  ASSERT_EQ(list->Primitives().size(), 1u);
  const TDrawState& state = list->StateOf(list->Primitives().front());
  EXPECT_EQ(state.Pen->Width, 2);
  EXPECT_EQ(state.Pen->Color, 0x0000FF);
  EXPECT_EQ(state.Brush->Style, BS_NULL);
  // The release ends the drag, and with it the marker is gone from the next painting.
  FEditor.GIS().MouseUp(TGisMouseButton::Left, 250, 300);
  EXPECT_TRUE(painted().empty()) << "the button is up";
}

TEST_F(GeometryEditorTest, DisplayOptionsSetTheLayers) {
  auto options = TG_Varnik::CreateRoot<TGClass_GeoEditor_Behavior>();
  // Two options differ from their defaults: the virtual marker, which governs the middle points,
  // is hidden, and the line gets size 3.
  options->GetGeoEditor_VirtualMarker()->DisplaySet()->SetVisible(false);
  options->GetGeoEditor_Line()->DisplaySet()->SetSize(3);
  // The mode is set before the options are applied, because it decides which parameters of the
  // line layer receive the line's size and colour.
  FEditor.SetGeometryMode(gmPolygon);
  FEditor.SetShapeProperties(*options);
  const TGisVectorLayer& knots = *FEditor.GIS().GetVectorLayer(kKnotPointLayerName);
  // Sizes are stored with a minus sign: this 8, and the line's size 3 as -3 below.
  EXPECT_EQ(knots.Params().Value(kParamMarkerSize), "-8");
  EXPECT_EQ(knots.Params().Value(kParamMarkerColor), "FFFF0000");
  EXPECT_TRUE(knots.Visible());
  const TGisVectorLayer& middle = *FEditor.GIS().GetVectorLayer(kMiddlePointLayerName);
  EXPECT_EQ(middle.Params().Value(kParamMarkerSize), "-6");
  EXPECT_EQ(middle.Params().Value(kParamMarkerColor), "FF22FF00");
  EXPECT_FALSE(middle.Visible());
  const TGisVectorLayer& line = *FEditor.GIS().GetVectorLayer(kLineLayerName);
  EXPECT_EQ(line.Params().Value(kParamAreaOutlineWidth), "-3");
  EXPECT_EQ(line.Params().Value(kParamAreaOutlineColor), "FF0000EE");
  // In polygon mode the size goes to the area outline only, and the line width stays unset.
  EXPECT_EQ(line.Params().Value(kParamLineWidth), "");
  FEditor.SetGeometryMode(gmLine);
  // Changing the mode alone isn't shown to restyle the layer; the options are applied again, and
  // now the line parameters are filled.
  FEditor.SetShapeProperties(*options);
  EXPECT_EQ(line.Params().Value(kParamLineWidth), "-3");
  EXPECT_EQ(line.Params().Value(kParamLineColor), "FF0000EE");
}

TEST_F(GeometryEditorTest, ZoomingToTheObject) {
  TVarnik_GisViewerWnd& viewer = FEditor.GIS();
  FEditor.ZoomToObjectFirst();  // no geometry: nothing
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 1);
  FEditor.Setup("LINESTRING(0 0,6400 4800)", false);
  // Setup widens the view around the geometry, so it is put back to zoom 1 to give the calculation
  // a known start.
  viewer.SetVisibleExtent({0, 0, 640, 480, true});
  FEditor.ZoomToObjectFirst();
  // 6400 x 4800 units fit into 640 x 480 pixels at zoom 0.1; a margin of five percent makes it
  // 0.095.
  EXPECT_NEAR(viewer.Zoom(), 0.1 * 0.95, 1e-12);

  FEditor.Setup("POINT(100 200)", false);
  viewer.SetVisibleExtent({0, 0, 640, 480, true});
  // ZoomToObject acts only if the object is out of view, whereas ZoomToObjectFirst below acts on
  // the same visible point.
  FEditor.ZoomToObject();  // inside: no change
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 1);
  FEditor.ZoomToObjectFirst();
  // A point has no size to fit, so a fixed scale of 1:25000 is used. 96 pixels per inch at 0.0254
  // m per inch are about 3779.5 pixels per metre, divided by 25000 about 0.151.
  const double scale25000 = 96 / 0.0254 / 25000;
  EXPECT_NEAR(viewer.Zoom(), scale25000, 1e-12);
  const TGisExtent shown = viewer.VisibleExtent();
  EXPECT_NEAR((shown.XMin + shown.XMax) / 2, 100, 1e-6);
  EXPECT_NEAR((shown.YMin + shown.YMax) / 2, 200, 1e-6);

  // A point on the bounds counts as inside; one beyond them is centred.
  viewer.SetVisibleExtent({100, 200, 740, 680, true});
  FEditor.ZoomToObject();
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 1);
  // The left bound is now 101, which leaves the point at x = 100 one unit outside.
  viewer.SetVisibleExtent({101, 200, 741, 680, true});
  FEditor.ZoomToObject();
  EXPECT_NEAR(viewer.Zoom(), scale25000, 1e-12);
}

TEST(GeometryEditorViewerTest, AnEditorGivesTheViewerItsHandlersBack) {
  RegisterCoreClassesOnce(&ProvideMapTestClasses);
  auto viewer = NewEditorViewer(false);
  std::vector<std::string> host;
  // The host's handlers are set before the editor exists, so that there is something to replace
  // and later to give back.
  viewer->OnMouseDown = [&host](TVarnik_GisViewerWnd&, TGisMouseButton, std::int32_t, std::int32_t) {
    host.push_back("down");
  };
  viewer->OnZoomChange = [&host](TVarnik_GisViewerWnd&) { host.push_back("zoom"); };
  viewer->OnExtraPaint = [&host](TVarnik_GisViewerWnd&, TDeviceContext&) { host.push_back("paint"); };
  {
    // The block limits the editor's life: its destructor puts the host's handlers back, which the
    // calls after the block rely on.
    TGeometryEditor editor(*viewer, lnYes);
    EXPECT_EQ(&editor.GIS(), viewer.get());
    EXPECT_EQ(viewer->LayerCount(), 5);
    int activations = 0;
    editor.OnActivateGeometryEditor = [&activations](TGeometryEditor&) { ++activations; };
    viewer->MouseDown(TGisMouseButton::Left, 1, 1);
    viewer->MouseUp(TGisMouseButton::Left, 1, 1);
    // A press and a release together count as one activation.
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(host.empty()) << "the editor's handlers run meanwhile";
  }
  viewer->MouseDown(TGisMouseButton::Left, 1, 1);
  viewer->ZoomBy(2);
  TRecordingContext context(10, 10);
  viewer->PaintTo(context);
  // One entry for each of the three handlers, in the order of the calls, so they are back and run
  // once each.
  EXPECT_EQ(host, (std::vector<std::string>{"down", "zoom", "paint"}));

  // With lnNo the host forwards the events; the viewer's own stay untouched.
  viewer->SetVisibleExtent({0, 0, 640, 480, true});
  // Cleared after the extent was set, so the log starts empty whatever that change reported.
  host.clear();
  // With lnNo the editor also makes no scale bar, and the viewer's handlers remain those of the
  // host.
  TGeometryEditor forwarded(*viewer, lnNo);
  EXPECT_FALSE(forwarded.ScaleBar().has_value());
  forwarded.SetEditMode(emNew);
  // Pixel row 470 of 480 is y = 10, which gives the vertex (10, 10).
  forwarded.GISMouseDown(TGisMouseButton::Left, 10, 470);
  forwarded.GISMouseUp(TGisMouseButton::Left, 10, 470);
  EXPECT_EQ(PointsOf(forwarded.DrawingManager().MarkerPointsList()), (Points{{10, 10}}));
  viewer->MouseDown(TGisMouseButton::Left, 1, 1);
  // The press on the viewer reaches the host alone. To take part, the editor depends on calls such
  // as GISMouseDown from its host.
  EXPECT_EQ(host, (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace varnik
