// The headless viewer: layers, visible extent and the screen-map conversion.
#include "maps/gis/GisViewer.h"

#include <algorithm>
#include <cmath>

#include "core/text/TextCase.h"

namespace varnik {

// Keeps an ordered list of owned layers and a view made of a centre, a zoom in pixels per map unit
// and a window size. The visible extent is not stored but worked out from those three, so the
// conversions and the extent agree. SetVisibleExtent and SetZoom are where the zoom changes; both
// end in ZoomChanged, which counts a repaint and runs the handler. A zoom of 0 means no extent has
// been set yet, and the view methods test for it before dividing.
TVarnik_GisViewerWnd::TVarnik_GisViewerWnd() = default;
TVarnik_GisViewerWnd::~TVarnik_GisViewerWnd() = default;

void TVarnik_GisViewerWnd::Lock() { FLock.lock(); }
void TVarnik_GisViewerWnd::Unlock() { FLock.unlock(); }

// The pointer stays good until Delete or DeleteAll destroys the layer; MoveLayer only moves its
// owner within the list.
TGisLayer* TVarnik_GisViewerWnd::Add(std::unique_ptr<TGisLayer> ALayer) {
  if (!ALayer) return nullptr;
  TGisViewerLock lock(*this);
  FLayers.push_back(std::move(ALayer));
  return FLayers.back().get();
}

TGisLayer* TVarnik_GisViewerWnd::Get(std::string_view AName) const {
  std::lock_guard<std::recursive_mutex> lock(FLock);
  for (const auto& layer : FLayers)
    if (SameTextAscii(layer->Name(), AName)) return layer.get();
  return nullptr;
}

TGisVectorLayer* TVarnik_GisViewerWnd::GetVectorLayer(std::string_view AName) const {
  TGisLayer* layer = Get(AName);
  return layer != nullptr ? layer->AsVectorLayer() : nullptr;
}

// Names are not checked for duplicates on Add, so with two alike the lowest in drawing order goes,
// the same one Get answers.
bool TVarnik_GisViewerWnd::Delete(std::string_view AName) {
  TGisViewerLock lock(*this);
  const auto found = std::find_if(FLayers.begin(), FLayers.end(),
                                  [&](const auto& layer) { return SameTextAscii(layer->Name(), AName); });
  if (found == FLayers.end()) return false;
  FLayers.erase(found);
  return true;
}

void TVarnik_GisViewerWnd::DeleteAll() {
  TGisViewerLock lock(*this);
  FLayers.clear();
}

TGisLayer* TVarnik_GisViewerWnd::LayerAt(std::int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= LayerCount()) return nullptr;
  return FLayers[static_cast<std::size_t>(AIndex)].get();
}

// ATo is the place in the finished list, as the layer is taken out before it is put back: moving 0
// to 2 in A, B, C gives B, C, A.
void TVarnik_GisViewerWnd::MoveLayer(std::int32_t AFrom, std::int32_t ATo) {
  if (FLayers.empty()) return;
  const std::int32_t last = LayerCount() - 1;
  const auto from = static_cast<std::size_t>(std::clamp(AFrom, 0, last));
  const auto to = static_cast<std::size_t>(std::clamp(ATo, 0, last));
  auto layer = std::move(FLayers[from]);
  FLayers.erase(FLayers.begin() + static_cast<std::ptrdiff_t>(from));
  FLayers.insert(FLayers.begin() + static_cast<std::ptrdiff_t>(to), std::move(layer));
}

void TVarnik_GisViewerWnd::SetWindowSize(std::int32_t AWidth, std::int32_t AHeight) {
  // At least one pixel keeps the scales SetVisibleExtent divides out above zero.
  FWidth = std::max(AWidth, 1);
  FHeight = std::max(AHeight, 1);
}

TGisExtent TVarnik_GisViewerWnd::VisibleExtent() const {
  if (FZoom <= 0) return {};
  const double halfWidth = FWidth / FZoom / 2;
  const double halfHeight = FHeight / FZoom / 2;
  return {FCentre.X - halfWidth, FCentre.Y - halfHeight, FCentre.X + halfWidth, FCentre.Y + halfHeight, true};
}

void TVarnik_GisViewerWnd::SetVisibleExtent(const TGisExtent& AExtent) {
  if (!AExtent.Valid) return;
  TGisExtent extent = AExtent;
  if (extent.Width() <= 0 || extent.Height() <= 0) {
    extent.XMin -= kPointExtentMargin;
    extent.YMin -= kPointExtentMargin;
    extent.XMax += kPointExtentMargin;
    extent.YMax += kPointExtentMargin;
  }
  FCentre = {(extent.XMin + extent.XMax) / 2, (extent.YMin + extent.YMax) / 2};
  // The smaller scale of the two keeps the whole extent in the window.
  FZoom = std::min(FWidth / extent.Width(), FHeight / extent.Height());
  ZoomChanged();
}

TGisExtent TVarnik_GisViewerWnd::Extent() const {
  std::lock_guard<std::recursive_mutex> lock(FLock);
  TGisExtent extent;
  for (const auto& layer : FLayers) extent.Include(layer->Extent(FEPSGCode));
  return extent;
}

// With no layer extent the union is invalid, and SetVisibleExtent ignores it.
void TVarnik_GisViewerWnd::FullExtent() { SetVisibleExtent(Extent()); }

void TVarnik_GisViewerWnd::SetZoom(double AZoom) {
  if (!std::isfinite(AZoom) || AZoom <= 0) return;
  FZoom = AZoom;
  ZoomChanged();
}

// A product that overflows or reaches zero is refused by SetZoom, leaving the old zoom.
void TVarnik_GisViewerWnd::ZoomBy(double AFactor) {
  if (FZoom > 0) SetZoom(FZoom * AFactor);
}

TGisPoint TVarnik_GisViewerWnd::ScreenToMap(double X, double Y) const {
  if (FZoom <= 0) return FCentre;
  // Y is subtracted because the axes run opposite ways: in a 640 by 480 window centred on (0, 0)
  // at zoom 2, pixel (0, 0) is map point (-160, 120).
  return {FCentre.X + (X - FWidth / 2.0) / FZoom, FCentre.Y - (Y - FHeight / 2.0) / FZoom};
}

void TVarnik_GisViewerWnd::MapToScreen(TGisPoint APoint, double& X, double& Y) const {
  const double zoom = FZoom > 0 ? FZoom : 1;
  X = FWidth / 2.0 + (APoint.X - FCentre.X) * zoom;
  Y = FHeight / 2.0 - (APoint.Y - FCentre.Y) * zoom;
}

double TVarnik_GisViewerWnd::TwipsToPixels(double ATwips) { return ATwips * 96.0 / 1440.0; }

void TVarnik_GisViewerWnd::MouseDown(TGisMouseButton AButton, std::int32_t X, std::int32_t Y) {
  // Recorded before the handler runs, so LastMouse already shows this event to it.
  FLastMouse = {AButton, true, X, Y};
  if (OnMouseDown) OnMouseDown(*this, AButton, X, Y);
}

void TVarnik_GisViewerWnd::MouseMove(std::int32_t X, std::int32_t Y) {
  FLastMouse.X = X;
  FLastMouse.Y = Y;
  // The button stays recorded after its release, so Down decides whether the move counts as a
  // drag.
  if (OnMouseMove) OnMouseMove(*this, FLastMouse.Down ? FLastMouse.Button : TGisMouseButton::None, X, Y);
}

void TVarnik_GisViewerWnd::MouseUp(TGisMouseButton AButton, std::int32_t X, std::int32_t Y) {
  FLastMouse = {AButton, false, X, Y};
  if (OnMouseUp) OnMouseUp(*this, AButton, X, Y);
}

void TVarnik_GisViewerWnd::MouseWheel(std::int32_t ASteps) {
  if (ASteps == 0 || FZoom <= 0) return;
  // Steps multiply: 3 steps zoom by 8, -1 by one half.
  const double factor = std::pow(2.0, FInvertMouseWheel ? -ASteps : ASteps);
  ZoomBy(factor);
}

void TVarnik_GisViewerWnd::PaintTo(TDeviceContext& ADC) {
  if (OnExtraPaint) OnExtraPaint(*this, ADC);
}

void TVarnik_GisViewerWnd::ZoomChanged() {
  Update();
  if (OnZoomChange) OnZoomChange(*this);
}

}  // namespace varnik
