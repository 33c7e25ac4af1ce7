// Drawing GIS layers into a device rectangle. The map's picture, its 512-pixel preview and the
// benchmark's 1024 x 768 page come through here: a layer of 10,000 polygons or points is the
// case to keep fast, so features stream from the layer one at a time, points that fall on the
// same device pixel are dropped, and only what meets the visible world is read.
#include "maps/gis/MapDrawing.h"

#include <algorithm>
#include <cmath>

#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// Far points are held at a distance the device's integer arithmetic keeps exact; the clip
// shows nothing out there anyway.
constexpr double kDeviceLimit = 1 << 24;

std::int32_t DeviceCoordinate(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp(value, -kDeviceLimit, kDeviceLimit)));
}

// 0.1 mm at the device's resolution.
std::int32_t DeviceUnits(std::int32_t tenthsOfMillimetre, std::int32_t pixelsPerInch) {
  return static_cast<std::int32_t>(std::lround(tenthsOfMillimetre * pixelsPerInch / 254.0));
}

TRect32 Intersected(const TRect32& a, const TRect32& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

class TLayerPainter {
 public:
  TLayerPainter(TDeviceContext& DC, const TMapViewTransform& View, const TMapLayerStyle& Style,
                std::int32_t LabelIndex)
      : FDC(DC), FView(View), FLabelIndex(LabelIndex) {
    const std::int32_t dpi = DC.GetDeviceCaps(LOGPIXELSX);
    FPen = CreatePen({PS_SOLID, std::max(0, DeviceUnits(Style.PenWidth, dpi)), Style.PenColor, {}});
    FBrush = Style.FillColor >= 0 ? CreateBrush({BS_SOLID, Style.FillColor, 0, {}}) : StockBrush(NULL_BRUSH);
    FRadius = std::max(1, DeviceUnits(Style.PointSize, dpi) / 2);
    FFilled = Style.FillColor >= 0;
  }

  std::int32_t Radius() const { return FRadius; }

  void Draw(const TGisFeature& Feature) {
    switch (Feature.Shape.Kind) {
      case TGisGeometryKind::Point:
        DrawPoints(Feature);
        break;
      case TGisGeometryKind::Line:
        for (const auto& part : Feature.Shape.Parts) DrawPath(part);
        break;
      case TGisGeometryKind::Polygon:
        DrawPolygons(Feature.Shape);
        break;
      case TGisGeometryKind::None:
        break;
    }
  }

  // Labels come after the layer's features, so no later circle covers one.
  void DrawLabels() {
    if (FLabels.empty()) return;
    const std::int32_t dpi = FDC.GetDeviceCaps(LOGPIXELSY);
    const std::int32_t height = static_cast<std::int32_t>(std::lround(8.0 * dpi / 72.0));
    TFontSelection font(FDC, CreateFont({"Arial", -height, 0, 400, false, false, false, 1}));
    TBkModeSetting transparent(FDC, TRANSPARENT);
    const TColorRef oldColor = FDC.SetTextColor(0x000000);
    const std::uint32_t oldAlign = FDC.SetTextAlign(TA_LEFT | TA_TOP);
    for (const auto& [origin, text] : FLabels) TextOut(FDC, origin.x, origin.y - height / 2, text);
    FDC.SetTextAlign(oldAlign);
    FDC.SetTextColor(oldColor);
  }

 private:
  // The part's device points with repeats of the same pixel dropped.
  const std::vector<TPoint32>& DevicePoints(const std::vector<TGisPoint>& Part) {
    FPoints.clear();
    for (const TGisPoint& point : Part) {
      const TPoint32 device = FView.ToDevice(point);
      if (FPoints.empty() || !(FPoints.back() == device)) FPoints.push_back(device);
    }
    return FPoints;
  }

  void DrawPoints(const TGisFeature& Feature) {
    TPenSelection pen(FDC, FPen);
    TBrushSelection brush(FDC, FBrush);
    for (const auto& part : Feature.Shape.Parts) {
      if (part.empty()) continue;
      const TPoint32 centre = FView.ToDevice(part.front());
      FDC.Ellipse(centre.x - FRadius, centre.y - FRadius, centre.x + FRadius + 1, centre.y + FRadius + 1);
      if (FLabelIndex >= 0) {
        const TGisValue& label = Feature.Values[static_cast<std::size_t>(FLabelIndex)];
        if (label && !label->empty()) FLabels.push_back({{centre.x + FRadius + 2, centre.y}, *label});
      }
    }
  }

  void DrawPath(const std::vector<TGisPoint>& Part) {
    const auto& points = DevicePoints(Part);
    if (points.empty()) return;
    TPenSelection pen(FDC, FPen);
    if (points.size() == 1) {
      FDC.SetPixels(points, FPen->Color);
      return;
    }
    FDC.Polyline(points);
  }

  // The rings of each polygon fill as one outline: its holes are joined to the outer ring's
  // first point, and the alternate fill leaves them open; the joins run twice and enclose
  // nothing. The pen then draws each ring alone, so no join shows.
  void DrawPolygons(const TGisShape& Shape) {
    for (std::size_t p = 0; p < Shape.PolygonStarts.size(); ++p) {
      const std::size_t first = Shape.PolygonStarts[p];
      const std::size_t last = p + 1 < Shape.PolygonStarts.size() ? Shape.PolygonStarts[p + 1] : Shape.Parts.size();
      if (FFilled) {
        FJoined.clear();
        for (std::size_t ring = first; ring < last; ++ring) {
          const auto& points = DevicePoints(Shape.Parts[ring]);
          FJoined.insert(FJoined.end(), points.begin(), points.end());
          if (ring > first && !FJoined.empty()) FJoined.push_back(FJoined.front());
        }
        if (FJoined.size() >= 3) {
          TPenSelection pen(FDC, StockPen(NULL_PEN));
          TBrushSelection brush(FDC, FBrush);
          FDC.Polygon(FJoined);
        }
      }
      for (std::size_t ring = first; ring < last; ++ring) DrawPath(Shape.Parts[ring]);
    }
  }

  TDeviceContext& FDC;
  const TMapViewTransform& FView;
  std::int32_t FLabelIndex;
  TPen FPen;
  TBrush FBrush;
  std::int32_t FRadius = 1;
  bool FFilled = false;
  std::vector<TPoint32> FPoints;
  std::vector<TPoint32> FJoined;
  std::vector<std::pair<TPoint32, std::string>> FLabels;
};

void DrawVectorLayer(TDeviceContext& DC, const TMapViewTransform& View, std::int32_t MapEPSG,
                     const TGisVectorLayer& Layer, const TMapLayerStyle& Style) {
  const std::int32_t labelIndex = Style.LabelField.empty() ? -1 : Layer.FieldIndex(Style.LabelField);
  TLayerPainter painter(DC, View, Style, labelIndex);
  // A point just outside still shows part of its circle.
  TGisExtent filter = View.VisibleWorld();
  const double margin = (painter.Radius() + 1) / View.Scale();
  filter.XMin -= margin, filter.YMin -= margin, filter.XMax += margin, filter.YMax += margin;
  Layer.ForEachFeature(filter, MapEPSG, [&](const TGisFeature& feature) {
    painter.Draw(feature);
    return true;
  });
  painter.DrawLabels();
}

void DrawRasterLayer(TDeviceContext& DC, const TRect32& DeviceRect, const TMapViewTransform& View,
                     std::int32_t MapEPSG, const TGisRasterLayer& Layer) {
  const std::int32_t width = DeviceRect.right - DeviceRect.left;
  const std::int32_t height = DeviceRect.bottom - DeviceRect.top;
  auto bitmap = std::make_shared<TBitmap>(Layer.Read(View.VisibleWorld(), MapEPSG, width, height));
  if (bitmap->IsEmpty()) return;
  DC.AlphaBlend(DeviceRect, bitmap, {0, 0, width, height}, 255);
}

}  // namespace

TMapViewTransform::TMapViewTransform(const TRect32& DeviceRect, const TGisExtent& World) : FRect(DeviceRect) {
  const double width = std::max(1, DeviceRect.right - DeviceRect.left);
  const double height = std::max(1, DeviceRect.bottom - DeviceRect.top);
  // A world without width or height (one point) shows one world unit a pixel around it.
  const double worldWidth = World.Valid ? World.Width() : 0;
  const double worldHeight = World.Valid ? World.Height() : 0;
  double scale = 1;
  if (worldWidth > 0 && worldHeight > 0)
    scale = std::min(width / worldWidth, height / worldHeight);
  else if (worldWidth > 0)
    scale = width / worldWidth;
  else if (worldHeight > 0)
    scale = height / worldHeight;
  FScale = scale;
  const double centreX = World.Valid ? (World.XMin + World.XMax) / 2 : 0;
  const double centreY = World.Valid ? (World.YMin + World.YMax) / 2 : 0;
  FVisible.Include(TGisPoint{centreX - width / scale / 2, centreY - height / scale / 2});
  FVisible.Include(TGisPoint{centreX + width / scale / 2, centreY + height / scale / 2});
}

TPoint32 TMapViewTransform::ToDevice(TGisPoint Point) const {
  return {DeviceCoordinate(FRect.left + (Point.X - FVisible.XMin) * FScale),
          DeviceCoordinate(FRect.top + (FVisible.YMax - Point.Y) * FScale)};
}

TGisPoint TMapViewTransform::ToWorld(TPoint32 Point) const {
  return {FVisible.XMin + (Point.x - FRect.left) / FScale, FVisible.YMax - (Point.y - FRect.top) / FScale};
}

void DrawMapLayers(TDeviceContext& DC, const TRect32& DeviceRect, const TGisExtent& World, std::int32_t MapEPSG,
                   std::span<const TMapDrawLayer> Layers) {
  if (DeviceRect.right <= DeviceRect.left || DeviceRect.bottom <= DeviceRect.top) return;
  TSavedDeviceState saved(&DC);
  const auto& clip = DC.State().Clip;
  DC.SelectClipRect(clip ? Intersected(*clip, DeviceRect) : DeviceRect);
  {
    TPenSelection pen(DC, StockPen(NULL_PEN));
    TBrushSelection brush(DC, StockBrush(WHITE_BRUSH));
    // A rectangle without a pen leaves out its right and bottom edge: one more on each.
    DC.Rectangle(DeviceRect.left, DeviceRect.top, DeviceRect.right + 1, DeviceRect.bottom + 1);
  }
  if (!World.Valid) return;
  const TMapViewTransform view(DeviceRect, World);
  DC.SetPolyFillMode(ALTERNATE);
  for (auto layer = Layers.rbegin(); layer != Layers.rend(); ++layer) {
    if (layer->Raster != nullptr) DrawRasterLayer(DC, DeviceRect, view, MapEPSG, *layer->Raster);
    if (layer->Vector != nullptr) DrawVectorLayer(DC, view, MapEPSG, *layer->Vector, layer->Style);
  }
}

}  // namespace varnik
