// Placeholder bodies until the GIS layer lands.
#include "maps/gis/GeoJSONWriter.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/MapDrawing.h"
#include "maps/gis/ShapeFileWriter.h"

namespace varnik {

// Keeps just what CreatePointLayer is given and the getters return. GisOgr.h defines the same
// nested type with other members, so the two definitions cannot meet in one source file.
struct TGisVectorLayer::TImpl {
  std::string Name;
  std::vector<TGisField> Fields;
};
struct TGisRasterLayer::TImpl {};

TGisFileRoots::TGisFileRoots(std::vector<std::string> Roots) : FRoots(std::move(Roots)) {}
// An empty root is dropped and not stored.
void TGisFileRoots::Add(std::string Root) {
  if (!Root.empty()) FRoots.push_back(std::move(Root));
}
// The answer is the same for every path; neither the argument nor FRoots is read.
std::string TGisFileRoots::Confine(std::string_view) const { return {}; }
// Every source counts as refused, in line with both Open methods, which return null.
bool IsRefusedGisSource(std::string_view) { return true; }
const std::vector<std::string>& GisVectorFileDrivers() {
  // A static local, so the reference returned stays valid after the call. The raster list below is
  // this same empty vector.
  static const std::vector<std::string> drivers;
  return drivers;
}
const std::vector<std::string>& GisRasterFileDrivers() { return GisVectorFileDrivers(); }

// Both Include overloads leave the extent as it was, and Intersects is false even for an extent
// compared with itself.
void TGisExtent::Include(TGisPoint) {}
void TGisExtent::Include(const TGisExtent&) {}
bool TGisExtent::Intersects(const TGisExtent&) const { return false; }

TGisVectorLayer::TGisVectorLayer(std::unique_ptr<TImpl> Impl) : FImpl(std::move(Impl)) {}
// Defaulted here, after TImpl is complete, because destroying the unique_ptr needs the full type.
TGisVectorLayer::~TGisVectorLayer() = default;
// Callers get null whatever the path, so they must test the result before using it.
std::unique_ptr<TGisVectorLayer> TGisVectorLayer::Open(const TGisFileRoots&, std::string_view) { return nullptr; }
// Unlike Open, this returns a real layer. The name and fields are moved in and can be read back;
// the system code is ignored, and EPSG() answers 0.
std::unique_ptr<TGisVectorLayer> TGisVectorLayer::CreatePointLayer(std::string Name, std::int32_t,
                                                                   std::vector<TGisField> Fields) {
  auto impl = std::make_unique<TImpl>();
  impl->Name = std::move(Name);
  impl->Fields = std::move(Fields);
  return std::unique_ptr<TGisVectorLayer>(new TGisVectorLayer(std::move(impl)));
}
// The point and its values are discarded, so FeatureCount stays 0.
void TGisVectorLayer::AddPoint(TGisPoint, std::vector<TGisValue>) {}
const std::string& TGisVectorLayer::Name() const { return FImpl->Name; }
std::int64_t TGisVectorLayer::FeatureCount() const { return 0; }
const std::vector<TGisField>& TGisVectorLayer::Fields() const { return FImpl->Fields; }
std::vector<std::string> TGisVectorLayer::NumericFieldNames() const { return {}; }
// Answers -1 even for a field that Fields() lists: a layer made with a field "depth" still gives
// -1 for "depth".
std::int32_t TGisVectorLayer::FieldIndex(std::string_view) const { return -1; }
TGisGeometryKind TGisVectorLayer::GeometryKind() const { return TGisGeometryKind::None; }
std::int32_t TGisVectorLayer::EPSG() const { return 0; }
void TGisVectorLayer::SetAssumedEPSG(std::int32_t) {}
std::int32_t TGisVectorLayer::EffectiveEPSG() const { return 0; }
TGisExtent TGisVectorLayer::Extent(std::int32_t) const { return {}; }
// The callback is not called, so a caller's results keep their starting values.
void TGisVectorLayer::ForEachFeature(const TGisExtent&, std::int32_t,
                                     const std::function<bool(const TGisFeature&)>&) const {}
std::vector<TGisFeature> TGisVectorLayer::Features(const TGisExtent&, std::int32_t) const { return {}; }
std::string TGisVectorLayer::GetFieldValuesByMatchingShape(std::string_view, std::string_view, std::int32_t) const {
  return {};
}

TGisRasterLayer::TGisRasterLayer(std::unique_ptr<TImpl> Impl) : FImpl(std::move(Impl)) {}
TGisRasterLayer::~TGisRasterLayer() = default;
std::unique_ptr<TGisRasterLayer> TGisRasterLayer::Open(const TGisFileRoots&, std::string_view) { return nullptr; }
// With width and height 0, a loop over the cells does not run at all.
std::int32_t TGisRasterLayer::Width() const { return 0; }
std::int32_t TGisRasterLayer::Height() const { return 0; }
std::int32_t TGisRasterLayer::EPSG() const { return 0; }
void TGisRasterLayer::SetAssumedEPSG(std::int32_t) {}
std::int32_t TGisRasterLayer::EffectiveEPSG() const { return 0; }
TGisExtent TGisRasterLayer::Extent(std::int32_t) const { return {}; }
TBitmap TGisRasterLayer::Read(const TGisExtent&, std::int32_t, std::int32_t, std::int32_t) const { return {}; }

TMapViewTransform::TMapViewTransform(const TRect32& DeviceRect, const TGisExtent& World)
    : FRect(DeviceRect), FVisible(World) {}
TPoint32 TMapViewTransform::ToDevice(TGisPoint) const { return {}; }
TGisPoint TMapViewTransform::ToWorld(TPoint32) const { return {}; }
void DrawMapLayers(TDeviceContext&, const TRect32&, const TGisExtent&, std::int32_t, std::span<const TMapDrawLayer>) {}

// The sink receives no text at all, not even an empty collection.
void WriteLayerGeoJSON(const TGisVectorLayer&, const std::function<void(std::string_view)>&) {}
std::string LayerToGeoJSON(const TGisVectorLayer&) { return {}; }

// Returns normally without creating a file, so the return is no sign that one exists.
void WritePolygonShapeFile(const std::string&, std::int32_t, const std::vector<TGisField>&,
                           const std::vector<TGisPolygon>&) {}

}  // namespace varnik
