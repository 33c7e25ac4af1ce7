// The geometry editor component.
#include "maps/geometry_editor/GeometryEditor.h"

#include <ogr_srs_api.h>

#include <cstdio>

#include "core/model/Clipboard.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/DeviceContext.h"
#include "maps/geometry_editor/GeoEditorClasses.h"
#include "maps/geometry_editor/GeometryText.h"
#include "maps/geometry_editor/LayerFactory.h"
#include "maps/gis/GisHelper.h"

namespace varnik {

namespace {

// The platform's plain-text clipboard format.
constexpr std::uint16_t kClipboardTextFormat = 1;
// The deprecated web-Mercator code, which PROJ keeps.
constexpr std::int32_t kOwnViewerEPSG = 3785;
// 96 pixels per inch and 0.0254 metres per inch give about 3779.53 pixels per metre.
constexpr double kPixelsPerMetre = 96 / 0.0254;
// The rounded length of one degree at the equator; ZoomToPoint uses it for each geographic system,
// whatever the latitude.
constexpr double kMetresPerDegree = 111320;

// Eight digits with leading zeros plus the terminator fill the buffer exactly; opaque blue
// 0xFF0000EE becomes "FF0000EE".
std::string HexColor(std::uint32_t AColor) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", AColor);
  return buffer;
}

// A code that cannot be imported counts as not geographic, so ZoomToPoint then treats its units as
// metres. The reference is released on both outcomes.
bool IsGeographic(std::int32_t AEPSG) {
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  const bool geographic = OSRImportFromEPSG(srs, AEPSG) == OGRERR_NONE && OSRIsGeographic(srs) != 0;
  OSRRelease(srs);
  return geographic;
}

}  // namespace

// ---- Pop-up menu ----

TGKPopUpMenu::TGKPopUpMenu() : FItems{{"delete this Point", 0, true}, {"-", 1, true}, {"copy WKT- String", 2, true}} {}

void TGKPopUpMenu::SetItemEnable(std::int32_t aItemNr, bool aState) {
  if (aItemNr >= 0 && aItemNr < static_cast<std::int32_t>(FItems.size())) FItems[aItemNr].Enabled = aState;
}

// The position is an index into the items, and one outside the list calls nothing. The tag must be
// stored before the callback runs, because the handler reads it through ItemNr.
void TGKPopUpMenu::MenuItemClick(std::int32_t APosition) {
  if (APosition < 0 || APosition >= static_cast<std::int32_t>(FItems.size())) return;
  FItemNr = FItems[APosition].Tag;
  if (PopUpOnClick) PopUpOnClick(*this);
}

// ---- Creation ----

TGeometryEditor::TGeometryEditor(TVarnik_GisViewerWnd& AOwner, TLayerNeeds aWithLayer) : FGIS(&AOwner) {
  // The viewer is borrowed and must outlive the editor, because the destructor writes the earlier
  // handlers back into it.
  Init(aWithLayer, AOwner.Width(), AOwner.Height());
}

TGeometryEditor::TGeometryEditor(const TEditorHostPanel& AOwner, TLayerNeeds aWithLayer)
    : FIamGISOwner(true), FOwnGIS(std::make_unique<TVarnik_GisViewerWnd>()), FGIS(FOwnGIS.get()) {
  // The new viewer has its size and coordinate system before Init adds handlers and, if wanted,
  // layers to it.
  FGIS->SetWindowSize(AOwner.Width, AOwner.Height);
  FGIS->SetEPSGCode(kOwnViewerEPSG);
  Init(aWithLayer, AOwner.Width, AOwner.Height);
}

// The paint handler is taken over in both cases, but the mouse and zoom handlers, the layers and
// the scale bar come only with lnYes. Otherwise mouse input reaches the editor only when somebody
// calls the public GISMouse methods.
void TGeometryEditor::Init(TLayerNeeds aWithLayer, std::int32_t AParentWidth, std::int32_t AParentHeight) {
  // Kept for the destructor; while the editor lives its own handler stands in place of this one
  // and does not call it.
  FOldPaintExtraEvent = FGIS->OnExtraPaint;
  FGIS->OnExtraPaint = [this](TVarnik_GisViewerWnd&, TDeviceContext& ADC) { ViewerPaintExtra(ADC); };
  if (aWithLayer == lnYes) {
    HookViewerEvents();
    CreateLayers();
    CreateScaleBar(AParentWidth, AParentHeight);
  }
  FGIS->SetMode(TGisViewerMode::Select);
  FPopupMenu1.PopUpOnClick = [this](TGKPopUpMenu&) { PopupMenuClick(); };
  FDrawingManager = std::make_unique<TDrawingManager>(FGIS);
}

TGeometryEditor::~TGeometryEditor() {
  // An own viewer is destroyed together with the editor, so there is nothing to hand back.
  if (FIamGISOwner) return;
  // A viewer that outlives the editor must never call into it.
  FGIS->OnExtraPaint = FOldPaintExtraEvent;
  // Without the hook the saved handlers are empty, and writing them back would wipe the ones the
  // viewer's owner had set.
  if (FHooked) {
    FGIS->OnMouseDown = FOldMouseDown;
    FGIS->OnMouseMove = FOldMouseMove;
    FGIS->OnMouseUp = FOldMouseUp;
    FGIS->OnZoomChange = FOldZoomChange;
  }
}

// Must run once only: a second run would save the editor's own handlers as the old ones, and the
// destructor would then leave calls to a dead object in the viewer.
void TGeometryEditor::HookViewerEvents() {
  FOldMouseDown = FGIS->OnMouseDown;
  FOldMouseMove = FGIS->OnMouseMove;
  FOldMouseUp = FGIS->OnMouseUp;
  FOldZoomChange = FGIS->OnZoomChange;
  FGIS->OnMouseDown = [this](TVarnik_GisViewerWnd&, TGisMouseButton B, std::int32_t X, std::int32_t Y) {
    GISMouseDown(B, X, Y);
  };
  FGIS->OnMouseMove = [this](TVarnik_GisViewerWnd&, TGisMouseButton, std::int32_t X, std::int32_t Y) {
    GISMouseMove(X, Y);
  };
  FGIS->OnMouseUp = [this](TVarnik_GisViewerWnd&, TGisMouseButton B, std::int32_t X, std::int32_t Y) {
    GISMouseUp(B, X, Y);
  };
  FGIS->OnZoomChange = [this](TVarnik_GisViewerWnd&) { ViewerZoomChange(); };
  FHooked = true;
}

// The lock spans both steps. The background layer goes first because its EPSG code is passed on to
// the work layers.
void TGeometryEditor::CreateLayers() {
  TGisViewerLock lock(*FGIS);
  const std::int32_t epsg = TGeometrierEditor_LayerFactory::CreateBackgroundLayer(*FGIS);
  TGeometrierEditor_LayerFactory::CreateWorkLayers(*FGIS, epsg);
}

// Keeps 30 pixels free on the right and puts the top 50 above the lower edge: a parent of 800 by
// 600 gives Left 470 and Top 550. A parent narrower than 330 gives a negative Left.
void TGeometryEditor::CreateScaleBar(std::int32_t AParentWidth, std::int32_t AParentHeight) {
  TEditorScaleBar bar;
  bar.Left = AParentWidth - 30 - bar.Width;
  bar.Top = AParentHeight - 50;
  FGIS_ControlScale = bar;
}

// ---- Operations ----

void TGeometryEditor::Setup(std::string_view aWKTString, bool aUpdateOnly) {
  // Holds FInSetup for the whole call and clears it on every way out, exceptions included;
  // meanwhile ViewerZoomChange reports nothing to the host.
  struct TSetupScope {
    bool& Flag;
    explicit TSetupScope(bool& AFlag) : Flag(AFlag) { Flag = true; }
    ~TSetupScope() { Flag = false; }
  } scope(FInSetup);
  // The mode goes first, so that the text meets a shape worker of its own type. With aUpdateOnly
  // the present mode and worker stay, and no mode event is sent.
  if (!aUpdateOnly) SetGeometryMode(TGeometryModeState::getGeometryMode(aWKTString, FSupportedGeometries));
  FDrawingManager->SetWKT(aWKTString);
}

// The manager keeps its own copy of the format, so the editor's value is handed over just before
// the text is built.
std::string TGeometryEditor::GetWKTString() {
  FDrawingManager->SetGeometryFormat(fGeometryFormat);
  return FDrawingManager->WKT();
}

// Both steps are needed: clearing the layer leaves the vertex list alone, and the next drawing
// would bring the old vertices back.
void TGeometryEditor::ClearLayer() {
  FDrawingManager->ClearLayer();
  FDrawingManager->ClearPointList();
}

// The table is indexed by the mode, so its order must follow the enum up to gmPolygon; later modes
// are edited as an arc. The vertices entered so far stay, and the event is sent even when the mode
// is unchanged.
void TGeometryEditor::SetGeometryMode(TGeometryMode Value) {
  FGeometryMode = Value;
  static constexpr TGisShapeType kTypes[] = {TGisShapeType::Point, TGisShapeType::MultiPoint, TGisShapeType::Arc,
                                             TGisShapeType::Polygon};
  FDrawingManager->SetShapeModeWorker(Value <= gmPolygon ? kTypes[Value] : TGisShapeType::Arc);
  if (OnChangeGeometryModeEvent) OnChangeGeometryModeEvent(Value);
}

// Item 0 deletes the hit point, and a point can only be hit in modify mode.
void TGeometryEditor::SetEditMode(TEditMode Value) {
  FEditMode = Value;
  FPopupMenu1.SetItemEnable(0, Value == emModify);
}

bool TGeometryEditor::Visible() const { return FGIS->Visible(); }
double TGeometryEditor::Zoom() const { return FGIS->Zoom(); }
std::int32_t TGeometryEditor::EPSG() const { return FGIS->EPSGCode(); }

// When the look-up yields null, CanSnapped stays false even with snapping on, and GetPoint returns
// the plain map point.
void TGeometryEditor::SnappingOnOff(bool aWithSnapping, std::string_view aAccessedLayer) {
  FSnappingObj.SnappingOnOff(aWithSnapping, TGisHelper::getLayerByName(FGIS, aAccessedLayer));
}

void TGeometryEditor::SetScaleUnit(std::int32_t AUnits) {
  if (!FGIS_ControlScale) return;
  FGIS_ControlScale->Units = AUnits;
  FGIS->Update();
}

void TGeometryEditor::ToggleControlScaleVisible() {
  if (FGIS_ControlScale) FGIS_ControlScale->Visible = !FGIS_ControlScale->Visible;
}

void TGeometryEditor::RecreateDrawingManager(TGeometryMode) {
  // The vertices and the last hit go with the old manager, and a reference taken earlier from
  // DrawingManager() dangles after this line.
  FDrawingManager = std::make_unique<TDrawingManager>(FGIS);
  FGeometryMode = gmLine;
}

// ---- Mouse protocol ----

void TGeometryEditor::GISMouseDown(TGisMouseButton Button, std::int32_t X, std::int32_t Y) {
  // Opens the click: moves and releases are ignored until this is set.
  FMouseClickStarted = true;
  if (OnActivateGeometryEditor) OnActivateGeometryEditor(*this);
  // Drops the hit of the previous click, so that a click outside modify mode cannot drag an old
  // point.
  FPunktGetroffen = false;
  if (FEditMode == emNew && Button == TGisMouseButton::Left && FGIS->Mode() == TGisViewerMode::Select) {
    // The vertex is added on the press, at the snapped position. The middle points follow it,
    // since they depend on the finished vertex list.
    FDrawingManager->AddPoint(FSnappingObj.GetPoint(FGIS, X, Y));
    FDrawingManager->AddMiddlePoints();
    FModify = true;
  }
  // The test runs for either button, and the manager remembers whether a knot or a middle point
  // was hit; GISMouseUp relies on that later.
  if (FEditMode == emModify) FPunktGetroffen = FDrawingManager->HitThePoint(X, Y);
  if (!FPunktGetroffen) return;
  if (Button == TGisMouseButton::Right && FDrawingManager->HitKnotPoint() && FGeometryMode != gmPoint) {
    FPopupMenu1.Popup(X, Y);
  }
}

void TGeometryEditor::GISMouseMove(std::int32_t X, std::int32_t Y) {
  if (!FMouseClickStarted) return;
  const std::string position = GetPositionText(X, Y);
  if (OnChangeMousePositionEvent) OnChangeMousePositionEvent(position);
  const TGisMouseState& mouse = FGIS->LastMouse();
  // Dragging only moves the painted marker; the vertex list stays as it is until the button is
  // released.
  if (mouse.Down && mouse.Button == TGisMouseButton::Left && FEditMode == emModify && FPunktGetroffen) {
    FGIS->Update();
    FCurrentPoint = {X, Y};
  }
}

void TGeometryEditor::GISMouseUp(TGisMouseButton Button, std::int32_t X, std::int32_t Y) {
  if (!FMouseClickStarted) return;
  // Ends the click on each return below, also for a right button or another viewer mode.
  struct TEndClick {
    bool& Flag;
    ~TEndClick() { Flag = false; }
  } end{FMouseClickStarted};
  if (Button != TGisMouseButton::Left || FGIS->Mode() != TGisViewerMode::Select) return;
  // The release position decides, snapped if possible, and no minimum movement is asked for: a
  // plain click on a middle point already turns it into a vertex. A knot is moved, a middle point
  // inserts.
  if (FEditMode == emModify && FPunktGetroffen) {
    const TGisPoint point = FSnappingObj.GetPoint(FGIS, X, Y);
    if (FDrawingManager->HitKnotPoint()) {
      FDrawingManager->DoRedraw(point, wrNewCoord);
      FModify = true;
    } else if (FDrawingManager->HitMidPoint()) {
      FDrawingManager->DoRedraw(point, wrInsertPoint);
      FModify = true;
    }
    DoChangeGeometry();
  } else if (FEditMode == emNew) {
    // The vertex was already added on the press, so only the report is left.
    DoChangeGeometry();
  }
}

void TGeometryEditor::DoChangeGeometry() {
  if (OnChangeGeometryEvent) OnChangeGeometryEvent(FDrawingManager->WKT());
}

// Also stores the map and screen position in the members. The text shows the raw map point, so
// with snapping on it can differ from the vertex that is finally set.
std::string TGeometryEditor::GetPositionText(std::int32_t X, std::int32_t Y) {
  const TGisPoint point = FGIS->ScreenToMap(X, Y);
  fMapX = point.X;
  fMapY = point.Y;
  fScreenX = X;
  fScreenY = Y;
  return GetResourceText(kMsgCoordinatesCaption) + ": X: " + FloatToStrFixedLocal(fMapX, 4) + ", Y: " + FloatToStrFixedLocal(fMapY, 4);
}

// Marks the dragged point during a left-button drag. At (100, 50) the square runs from (98, 48) to
// (102, 52), and the null brush leaves its inside unfilled.
void TGeometryEditor::ViewerPaintExtra(TDeviceContext& ADC) {
  const TGisMouseState& mouse = FGIS->LastMouse();
  if (!(mouse.Down && mouse.Button == TGisMouseButton::Left) || FEditMode != emModify || !FPunktGetroffen) return;
  TLogPen redPen;
  redPen.Width = 2;
  // Red is in the low byte of a device colour.
  redPen.Color = 0x0000FF;
  TLogBrush clearBrush;
  clearBrush.Style = BS_NULL;
  TPenSelection pen(ADC, CreatePen(redPen));
  TBrushSelection brush(ADC, CreateBrush(clearBrush));
  const auto [x, y] = FCurrentPoint;
  ADC.Rectangle(x - 2, y - 2, x + 2, y + 2);
}

void TGeometryEditor::ViewerZoomChange() {
  if (!FInSetup && OnZoomChange) OnZoomChange(*this);
}

// Works on the item's tag: 0 deletes, 2 copies, and the separator's 1 matches neither branch.
void TGeometryEditor::PopupMenuClick() {
  if (FPopupMenu1.ItemNr() == 0) {
    FDrawingManager->DeleteHitPointAndRedraw();
    FModify = true;
    if (OnChangeGeometryEvent) OnChangeGeometryEvent(GetWKTString());
  } else if (FPopupMenu1.ItemNr() == 2) {
    const std::string text = FDrawingManager->WKT();
    TClipboard& clipboard = TClipboard::Instance();
    // When the clipboard cannot be opened, the copy is dropped without a message.
    if (!clipboard.Open()) return;
    clipboard.Empty();
    clipboard.SetData(kClipboardTextFormat, std::vector<std::uint8_t>(text.begin(), text.end()));
    clipboard.Close();
  }
}

// ---- Display options and view ----

void TGeometryEditor::SetShapeProperties(const TGClass_GeoEditor_Behavior& aEditorBehavior) {
  // A missing layer or display set is skipped, so the other elements still get their options.
  auto applyMarker = [this](std::string_view ALayer, const TGClass_GeoEditor_Element* AElement) {
    TGisVectorLayer* layer = FGIS->GetVectorLayer(ALayer);
    const TGClass_GeoEditor_DisplaySet* set = AElement != nullptr ? AElement->DisplaySet() : nullptr;
    if (layer == nullptr || set == nullptr) return;
    // The size is written as a negative number: size 8 becomes "-8", and colour 255 becomes
    // "FFFF0000".
    layer->Params().SetValue(kParamMarkerSize, std::to_string(-static_cast<int>(set->Size())));
    layer->Params().SetValue(kParamMarkerColor, HexColor(set->KitColor()));
    layer->SetVisible(set->Visible());
  };
  applyMarker(kKnotPointLayerName, aEditorBehavior.GetGeoEditor_Marker());
  applyMarker(kMiddlePointLayerName, aEditorBehavior.GetGeoEditor_VirtualMarker());
  TGisVectorLayer* line = FGIS->GetVectorLayer(kLineLayerName);
  const TGClass_GeoEditor_Line* lineOptions = aEditorBehavior.GetGeoEditor_Line();
  const TGClass_GeoEditor_DisplaySet* set = lineOptions != nullptr ? lineOptions->DisplaySet() : nullptr;
  if (line != nullptr && set != nullptr) {
    const std::string width = std::to_string(-static_cast<int>(set->Size()));
    // Lines and polygon outlines have separate parameters, and only those of the present mode are
    // written. After a change of mode the options must be applied again; in the point modes only
    // the visibility is set.
    if (FGeometryMode == gmLine) {
      line->Params().SetValue(kParamLineWidth, width);
      line->Params().SetValue(kParamLineColor, HexColor(set->KitColor()));
    } else if (FGeometryMode == gmPolygon) {
      line->Params().SetValue(kParamAreaOutlineWidth, width);
      line->Params().SetValue(kParamAreaOutlineColor, HexColor(set->KitColor()));
    }
    line->SetVisible(set->Visible());
  }
  FGIS->Update();
}

void TGeometryEditor::ZoomToPoint(TGisPoint APoint) {
  // An extent without width or height only places the point, so the zoom must be set after it. The
  // scale is 1:25000: about 0.151 pixels per unit for metres and about 16829 per degree.
  FGIS->SetVisibleExtent({APoint.X, APoint.Y, APoint.X, APoint.Y, true});
  const double unitsPerMetre = IsGeographic(FGIS->EPSGCode()) ? kMetresPerDegree : 1;
  FGIS->SetZoom(kPixelsPerMetre * unitsPerMetre / 25000);
  FGIS->Update();
}

void TGeometryEditor::ZoomToObjectFirst() {
  const std::optional<TParsedGeometry> parsed = ReadGeometryText(FDrawingManager->WKT());
  if (!parsed || parsed->Points.empty()) return;
  // A single point spans no extent to fit, so it gets the fixed scale instead.
  if (parsed->Mode == gmPoint) {
    ZoomToPoint(parsed->Points.front());
    return;
  }
  TGisExtent extent;
  for (TGisPoint point : parsed->Points) extent.Include(point);
  FGIS->SetVisibleExtent(extent);
  // Draws back a little, so that the outermost vertices do not lie on the window's edge.
  FGIS->ZoomBy(0.95);
}

void TGeometryEditor::ZoomToObject() {
  const std::optional<TParsedGeometry> parsed = ReadGeometryText(FDrawingManager->WKT());
  if (!parsed || parsed->Points.empty()) return;
  if (parsed->Mode != gmPoint) {
    ZoomToObjectFirst();
    return;
  }
  const TGisPoint point = parsed->Points.front();
  const TGisExtent visible = FGIS->VisibleExtent();
  // A point on the border counts as inside, and an invalid extent counts as outside. A visible
  // point therefore leaves the view untouched, unlike in ZoomToObjectFirst, which moves it every
  // time.
  const bool inside = visible.Valid && point.X >= visible.XMin && point.X <= visible.XMax &&
                      point.Y >= visible.YMin && point.Y <= visible.YMax;
  if (!inside) ZoomToPoint(point);
}

}  // namespace varnik
