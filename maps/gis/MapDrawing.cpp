// Drawing GIS layers into a device rectangle. The map's picture, its 512-pixel preview and the
// benchmark's 1024 x 768 page come through here: a layer of 10,000 polygons or points is the
// case to keep fast, so features stream from the layer one at a time, points that fall on the
// same device pixel are dropped, and only what meets the visible world is read.
#include "maps/gis/MapDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/util/RequestCancel.h"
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

// 2048 x 2048.
constexpr double kLargestRasterRead = 4'194'304;

// Radii above it draw as the device's ellipses.
constexpr std::int32_t kLargestStampRadius = 32;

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
    FBrushColor = Style.FillColor;
    if (FRadius <= kLargestStampRadius) MakeStamps(FPen->Width);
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
    for (const auto& part : Feature.Shape.Parts) {
      if (part.empty()) continue;
      const TPoint32 centre = FView.ToDevice(part.front());
      DrawCircle(centre);
      if (FLabelIndex >= 0) {
        const TGisValue& label = Feature.Values[static_cast<std::size_t>(FLabelIndex)];
        if (label && !label->empty()) FLabels.push_back({{centre.x + FRadius + 2, centre.y}, *label});
      }
    }
  }

  // Small circles are set pixel by pixel from a stamp made once per layer: the device's
  // ellipses go through curves, which cost a map of 10,000 points most of its time.
  void DrawCircle(TPoint32 Centre) {
    if (FRadius > kLargestStampRadius) {
      TPenSelection pen(FDC, FPen);
      TBrushSelection brush(FDC, FBrush);
      FDC.Ellipse(Centre.x - FRadius, Centre.y - FRadius, Centre.x + FRadius + 1, Centre.y + FRadius + 1);
      return;
    }
    if (FFilled) FDC.SetPixels(Stamped(FFillStamp, Centre), FBrushColor);
    FDC.SetPixels(Stamped(FRingStamp, Centre), FPen->Color);
  }

  const std::vector<TPoint32>& Stamped(const std::vector<TPoint32>& Stamp, TPoint32 Centre) {
    FPoints.resize(Stamp.size());
    for (std::size_t i = 0; i < Stamp.size(); ++i) FPoints[i] = {Centre.x + Stamp[i].x, Centre.y + Stamp[i].y};
    return FPoints;
  }

  // The disc of the radius (x² + y² <= r² + r: round, the four extreme pixels in), its ring the
  // pen's width deep.
  void MakeStamps(std::int32_t PenWidth) {
    const std::int32_t r = FRadius;
    const std::int32_t inner = std::max(0, r - std::max(1, PenWidth));
    for (std::int32_t y = -r; y <= r; ++y) {
      for (std::int32_t x = -r; x <= r; ++x) {
        const std::int32_t distance = x * x + y * y;
        if (distance > r * r + r) continue;
        const bool ring = distance > inner * inner + inner || inner == 0;
        (ring ? FRingStamp : FFillStamp).push_back({x, y});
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
  TColorRef FBrushColor = 0;
  std::vector<TPoint32> FFillStamp;
  std::vector<TPoint32> FRingStamp;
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
  std::uint32_t drawn = 0;
  bool cancelled = false;
  Layer.ForEachFeature(filter, MapEPSG, [&](const TGisFeature& feature) {
    painter.Draw(feature);
    // A client that left stops the drawing of a large layer between features.
    if (++drawn % 256 == 0) cancelled = RequestCancelled();
    return !cancelled;
  });
  painter.DrawLabels();
}

void DrawRasterLayer(TDeviceContext& DC, const TRect32& DeviceRect, const TMapViewTransform& View,
                     std::int32_t MapEPSG, const TGisRasterLayer& Layer) {
  const std::int32_t width = DeviceRect.right - DeviceRect.left;
  const std::int32_t height = DeviceRect.bottom - DeviceRect.top;
  // A large page (a print) reads the raster at most at kLargestRasterRead pixels and stretches
  // it: the warp's buffers grow with the pixels read.
  const double pixels = double(width) * double(height);
  const double shrink = pixels > kLargestRasterRead ? std::sqrt(kLargestRasterRead / pixels) : 1.0;
  const auto readWidth = std::max<std::int32_t>(1, static_cast<std::int32_t>(width * shrink));
  const auto readHeight = std::max<std::int32_t>(1, static_cast<std::int32_t>(height * shrink));
  auto bitmap = std::make_shared<TBitmap>(Layer.Read(View.VisibleWorld(), MapEPSG, readWidth, readHeight));
  if (bitmap->IsEmpty()) return;
  DC.AlphaBlend(DeviceRect, bitmap, {0, 0, readWidth, readHeight}, 255);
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
