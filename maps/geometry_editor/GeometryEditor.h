// The geometry editor component: turns a viewer's mouse events into edits of one geometry,
// reports every change as text, offers a small context menu, a scale bar and display options.
// Headless: a host hands the mouse events on and paints through PaintTo.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maps/geometry_editor/DrawingManager.h"
#include "maps/gis/GisViewer.h"

namespace varnik {

// Turns presses, moves and releases on a map viewer into edits of one geometry. A press adds a
// vertex or looks for a hit one, moves report the position and drag a marker, and the release
// commits the change and reports the geometry as text. The mode, hit flag and click flag are
// shared by these three steps, so they must arrive in that order. The vertices themselves live in
// the drawing manager. The viewer is either borrowed, with its handlers restored at the end, or
// made and owned by the editor.
class TDeviceContext;
class TGClass_GeoEditor_Behavior;

// The control a new editor makes its own viewer in.
struct TEditorHostPanel {
  // Used both as the window size of the new viewer and to place the scale bar.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// A menu without a window: the host shows the items at the recorded position and passes the chosen
// index to MenuItemClick.
class TGKPopUpMenu {
 public:
  struct TItem {
    std::string Caption;
    // What ItemNr returns after a click; PopupMenuClick chooses its action by it, not by the
    // caption.
    std::int32_t Tag = 0;
    bool Enabled = true;
  };

  TGKPopUpMenu();
  const std::vector<TItem>& Items() const { return FItems; }
  // -1 when the last click did not come from an item.
  std::int32_t ItemNr() const { return FItemNr; }
  // Only records the place, which the host then reads from PopupPosition.
  void Popup(std::int32_t aX, std::int32_t aY) { FPopupPosition = {aX, aY}; }
  const std::optional<std::pair<std::int32_t, std::int32_t>>& PopupPosition() const { return FPopupPosition; }
  void SetItemEnable(std::int32_t aItemNr, bool aState);
  // A click on the item at the position.
  void MenuItemClick(std::int32_t APosition);

  // The editor sets this in Init; replacing it on the editor's menu cuts off deleting and copying.
  std::function<void(TGKPopUpMenu& Sender)> PopUpOnClick;

 private:
  std::vector<TItem> FItems;
  std::int32_t FItemNr = -1;
  std::optional<std::pair<std::int32_t, std::int32_t>> FPopupPosition;
};

// The scale bar's settings; the server draws none.
struct TEditorScaleBar {
  std::string Name = "GIS_ControlScale1";
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  // Also enters into the computed Left, so a new default shifts the bar and keeps its right
  // margin.
  std::int32_t Width = 300;
  std::int32_t Height = 20;
  std::int32_t Units = 904201;
  std::uint32_t Color = 0xFFFFFFFF;
  bool Transparent = true;
  bool Visible = true;
};

class TGeometryEditor {
 public:
  using TOnChangeGeometryEvent = std::function<void(const std::string& AWKTString)>;
  using TOnChangeMousePositionEvent = std::function<void(const std::string& Position)>;
  using TOnChangeGeometryModeEvent = std::function<void(TGeometryMode GeometryMode)>;
  using TNotifyEvent = std::function<void(TGeometryEditor& Sender)>;

  TGeometryEditor(TVarnik_GisViewerWnd& AOwner, TLayerNeeds aWithLayer);
  TGeometryEditor(const TEditorHostPanel& AOwner, TLayerNeeds aWithLayer);
  ~TGeometryEditor();
  // The viewer's handlers capture this object's address, so a copy would not receive them, and two
  // editors would restore the same viewer.
  TGeometryEditor(const TGeometryEditor&) = delete;
  TGeometryEditor& operator=(const TGeometryEditor&) = delete;

  void Setup(std::string_view aWKTString, bool aUpdateOnly);
  std::string GetWKTString();
  void ClearLayer();
  void SetGeometryMode(TGeometryMode Value);
  void SetEditMode(TEditMode Value);
  void GISMouseDown(TGisMouseButton Button, std::int32_t X, std::int32_t Y);
  void GISMouseMove(std::int32_t X, std::int32_t Y);
  void GISMouseUp(TGisMouseButton Button, std::int32_t X, std::int32_t Y);
  void SnappingOnOff(bool aWithSnapping, std::string_view aAccessedLayer);
  void SetShapeProperties(const TGClass_GeoEditor_Behavior& aEditorBehavior);
  void ZoomToObjectFirst();
  void ZoomToObject();
  void SetScaleUnit(std::int32_t AUnits);
  void ToggleControlScaleVisible();
  void RecreateDrawingManager(TGeometryMode aGeomMode);

  TVarnik_GisViewerWnd& GIS() const { return *FGIS; }
  // The reference holds until RecreateDrawingManager replaces the object.
  TDrawingManager& DrawingManager() const { return *FDrawingManager; }
  TGKPopUpMenu& PopupMenu() { return FPopupMenu1; }
  const std::optional<TEditorScaleBar>& ScaleBar() const { return FGIS_ControlScale; }
  TEditMode EditMode() const { return FEditMode; }
  TGeometryMode GeometryMode() const { return FGeometryMode; }
  TGeometryFormat GeometryFormat() const { return fGeometryFormat; }
  void SetGeometryFormat(TGeometryFormat AValue) { fGeometryFormat = AValue; }
  TSupportedGeometries SupportedGeometries() const { return FSupportedGeometries; }
  void SetSupportedGeometries(TSupportedGeometries AValue) { FSupportedGeometries = AValue; }
  // Turns true when a vertex is added, moved, inserted or deleted by the user; Setup and
  // ClearLayer leave it as it is.
  bool Modify() const { return FModify; }
  bool Visible() const;
  double Zoom() const;
  std::int32_t EPSG() const;
  TSnapping& Snapping() { return FSnappingObj; }

  // All five events are optional and tested before the call.
  TOnChangeGeometryEvent OnChangeGeometryEvent;
  TOnChangeMousePositionEvent OnChangeMousePositionEvent;
  TOnChangeGeometryModeEvent OnChangeGeometryModeEvent;
  TNotifyEvent OnActivateGeometryEditor;
  TNotifyEvent OnZoomChange;

  // "X: %.4f, Y: %.4f" after the caption, with the locale's decimal separator.
  std::string GetPositionText(std::int32_t X, std::int32_t Y);

 private:
  void Init(TLayerNeeds aWithLayer, std::int32_t AParentWidth, std::int32_t AParentHeight);
  void HookViewerEvents();
  void CreateLayers();
  void CreateScaleBar(std::int32_t AParentWidth, std::int32_t AParentHeight);
  void ViewerPaintExtra(TDeviceContext& ADC);
  void ViewerZoomChange();
  void PopupMenuClick();
  void DoChangeGeometry();
  void ZoomToPoint(TGisPoint APoint);

  // True between a press and its release; outside that span moves and releases do nothing.
  bool FMouseClickStarted = false;
  // The viewer's earlier handlers are kept here and in the four members below for the destructor.
  TVarnik_GisViewerWnd::TPaintEvent FOldPaintExtraEvent;
  bool FIamGISOwner = false;
  bool FHooked = false;
  TVarnik_GisViewerWnd::TMouseEvent FOldMouseDown;
  TVarnik_GisViewerWnd::TMouseEvent FOldMouseMove;
  TVarnik_GisViewerWnd::TMouseEvent FOldMouseUp;
  TVarnik_GisViewerWnd::TNotifyEvent FOldZoomChange;
  // Empty with a borrowed viewer. It must stay declared before FGIS, which is initialised from it,
  // and before FDrawingManager, so that the manager is destroyed while the viewer it was given
  // still exists.
  std::unique_ptr<TVarnik_GisViewerWnd> FOwnGIS;
  TVarnik_GisViewerWnd* FGIS = nullptr;
  std::optional<TEditorScaleBar> FGIS_ControlScale;
  // Until SetEditMode is called, mouse clicks neither add nor move a vertex.
  TEditMode FEditMode = emEmpty;
  double fMapX = 0;
  double fMapY = 0;
  std::int32_t fScreenX = 0;
  std::int32_t fScreenY = 0;
  // The drag position in window pixels, written by GISMouseMove and read by ViewerPaintExtra.
  std::pair<std::int32_t, std::int32_t> FCurrentPoint{0, 0};
  TGeometryMode FGeometryMode = gmLine;
  TGKPopUpMenu FPopupMenu1;
  TGeometryFormat fGeometryFormat = gfWKT;
  bool FModify = false;
  // Set only while Setup runs, to hold back zoom events.
  bool FInSetup = false;
  TSupportedGeometries FSupportedGeometries;
  std::unique_ptr<TDrawingManager> FDrawingManager;
  // The result of the hit test at the last press; it can be true only when that press came in
  // modify mode.
  bool FPunktGetroffen = false;
  TSnapping FSnappingObj;
};

}  // namespace varnik
