// The headless map viewer: the layers a host shows, the visible extent on a window of pixels,
// the screen-map conversion and the mouse state. Nothing is drawn; repaints are counted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "maps/gis/GisLayers.h"

namespace varnik {

class TDeviceContext;

enum class TGisViewerMode : std::uint8_t { Select, Drag, Zoom, Edit };
enum class TGisMouseButton : std::uint8_t { None, Left, Right, Middle };

// The state of the last mouse event.
struct TGisMouseState {
  TGisMouseButton Button = TGisMouseButton::None;
  bool Down = false;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

class TVarnik_GisViewerWnd {
 public:
  using TMouseEvent = std::function<void(TVarnik_GisViewerWnd& Sender, TGisMouseButton Button, std::int32_t X,
                                         std::int32_t Y)>;
  using TNotifyEvent = std::function<void(TVarnik_GisViewerWnd& Sender)>;
  using TPaintEvent = std::function<void(TVarnik_GisViewerWnd& Sender, TDeviceContext& DC)>;

  static constexpr std::int32_t kDefaultWidth = 640;
  static constexpr std::int32_t kDefaultHeight = 480;
  // An extent without width or height is widened by this many map units each way.
  static constexpr double kPointExtentMargin = 100;

  TVarnik_GisViewerWnd();
  ~TVarnik_GisViewerWnd();
  TVarnik_GisViewerWnd(const TVarnik_GisViewerWnd&) = delete;
  TVarnik_GisViewerWnd& operator=(const TVarnik_GisViewerWnd&) = delete;

  // ---- Update lock: recursive, as tasks change layers from pool threads ----
  void Lock();
  void Unlock();
  std::recursive_mutex& UpdateLock() { return FLock; }

  // ---- Layers in drawing order, index 0 beneath ----
  // The layer is added on top and owned by the viewer; answered for the caller's use.
  TGisLayer* Add(std::unique_ptr<TGisLayer> ALayer);
  template <class L>
  L* AddLayer(std::unique_ptr<L> ALayer) {
    return static_cast<L*>(Add(std::unique_ptr<TGisLayer>(std::move(ALayer))));
  }
  // By name, ASCII case ignored; null when none.
  TGisLayer* Get(std::string_view AName) const;
  TGisVectorLayer* GetVectorLayer(std::string_view AName) const;
  // False when there is no such layer.
  bool Delete(std::string_view AName);
  void DeleteAll();
  std::int32_t LayerCount() const { return static_cast<std::int32_t>(FLayers.size()); }
  TGisLayer* LayerAt(std::int32_t AIndex) const;
  // Moves the layer at AFrom to ATo (both clamped into the list); 0 lies beneath.
  void MoveLayer(std::int32_t AFrom, std::int32_t ATo);

  // ---- System and view ----
  std::int32_t EPSGCode() const { return FEPSGCode; }
  void SetEPSGCode(std::int32_t AEPSGCode) { FEPSGCode = AEPSGCode; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AVisible) { FVisible = AVisible; }
  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  // Sizes below one pixel are taken as one; the visible centre and zoom stay.
  void SetWindowSize(std::int32_t AWidth, std::int32_t AHeight);

  // The extent the window shows.
  TGisExtent VisibleExtent() const;
  // Centred on AExtent's centre, widened to the window's aspect; an extent without width or
  // height first widened by kPointExtentMargin each way. An invalid extent changes nothing.
  void SetVisibleExtent(const TGisExtent& AExtent);
  // The union of the layers' extents in the viewer's system; invalid when none has one.
  TGisExtent Extent() const;
  // Shows Extent(); nothing without one.
  void FullExtent();
  // Pixels per map unit; 0 before an extent was set.
  double Zoom() const { return FZoom; }
  // A zoom not positive or not finite changes nothing; the centre stays.
  void SetZoom(double AZoom);
  void ZoomBy(double AFactor);

  // Screen pixels (y down, origin top left) and map units (y up).
  TGisPoint ScreenToMap(double X, double Y) const;
  void MapToScreen(TGisPoint APoint, double& X, double& Y) const;
  // Twips at 96 pixels per inch.
  static double TwipsToPixels(double ATwips);

  // ---- Interaction ----
  TGisViewerMode Mode() const { return FMode; }
  void SetMode(TGisViewerMode AMode) { FMode = AMode; }
  bool InvertMouseWheel() const { return FInvertMouseWheel; }
  void SetInvertMouseWheel(bool AValue) { FInvertMouseWheel = AValue; }
  bool View3D() const { return FView3D; }
  void SetView3D(bool AValue) { FView3D = AValue; }
  const TGisMouseState& LastMouse() const { return FLastMouse; }
  // A host hands its mouse events on; they record the state and run the handlers.
  void MouseDown(TGisMouseButton AButton, std::int32_t X, std::int32_t Y);
  void MouseMove(std::int32_t X, std::int32_t Y);
  void MouseUp(TGisMouseButton AButton, std::int32_t X, std::int32_t Y);
  // A wheel step (positive: away from the user) zooms by 2 about the centre, reversed when
  // InvertMouseWheel is set.
  void MouseWheel(std::int32_t ASteps);

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnZoomChange;
  TPaintEvent OnExtraPaint;

  // ---- Painting ----
  // Counts a repaint; nothing is drawn.
  void Update() { ++FRepaintCount; }
  std::int64_t RepaintCount() const { return FRepaintCount; }
  // Runs the extra-paint handler on the context the caller hands over.
  void PaintTo(TDeviceContext& ADC);

 private:
  void ZoomChanged();

  mutable std::recursive_mutex FLock;
  std::vector<std::unique_ptr<TGisLayer>> FLayers;
  std::int32_t FEPSGCode = 0;
  bool FVisible = true;
  std::int32_t FWidth = kDefaultWidth;
  std::int32_t FHeight = kDefaultHeight;
  TGisPoint FCentre;
  double FZoom = 0;
  TGisViewerMode FMode = TGisViewerMode::Select;
  bool FInvertMouseWheel = false;
  bool FView3D = false;
  TGisMouseState FLastMouse;
  std::int64_t FRepaintCount = 0;
};

// The viewer's update lock for a scope.
class TGisViewerLock {
 public:
  explicit TGisViewerLock(TVarnik_GisViewerWnd& AViewer) : FLock(AViewer.UpdateLock()) {}

 private:
  std::lock_guard<std::recursive_mutex> FLock;
};

}  // namespace varnik
