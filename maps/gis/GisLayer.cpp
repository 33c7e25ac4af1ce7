// The layer base, its rendering parameters, and the web-tile layer.
#include "maps/gis/GisLayer.h"

#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisOgr.h"
#include "maps/gis/GisWebTiles.h"

namespace varnik {

// Keeps rendering parameters as a list of pairs searched linearly, casts a layer to its concrete
// class by its kind, and computes the extent and tile addresses of web tiles. Loading parameters
// goes through SetValue, which keeps a key from appearing twice under another case. Extents start
// in web Mercator and are converted when the target system differs.
std::string TGisRenderParams::Value(std::string_view Key) const {
  for (const auto& [key, value] : FItems)
    if (SameTextAscii(key, Key)) return value;
  return {};
}

void TGisRenderParams::SetValue(std::string_view Key, std::string_view Value) {
  for (auto& [key, value] : FItems) {
    if (!SameTextAscii(key, Key)) continue;
    // The entry keeps its place and the key's first spelling.
    value = std::string(Value);
    return;
  }
  FItems.emplace_back(std::string(Key), std::string(Value));
}

std::vector<std::string> TGisRenderParams::SaveToStrings() const {
  std::vector<std::string> lines;
  lines.reserve(FItems.size());
  for (const auto& [key, value] : FItems) lines.push_back(key + "=" + value);
  return lines;
}

void TGisRenderParams::LoadFromStrings(const std::vector<std::string>& Lines) {
  FItems.clear();
  for (const std::string& line : Lines) {
    // The split is at the first "=", so "Labels.Field=a=b" stores the value "a=b".
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    SetValue(std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
  }
}

TGisVectorLayer* TGisLayer::AsVectorLayer() {
  // static_cast checks nothing at run time, so a class's Kind() must name the class it really is.
  return Kind() == TGisLayerKind::Vector ? static_cast<TGisVectorLayer*>(this) : nullptr;
}
TGisRasterLayer* TGisLayer::AsPixelLayer() {
  return Kind() == TGisLayerKind::Pixel ? static_cast<TGisRasterLayer*>(this) : nullptr;
}
TGisLayerWebTiles* TGisLayer::AsWebTilesLayer() {
  return Kind() == TGisLayerKind::WebTiles ? static_cast<TGisLayerWebTiles*>(this) : nullptr;
}

// ---- Web tiles ----

TGisLayerWebTiles::TGisLayerWebTiles(std::string AName, std::string APath)
    : TGisLayer(std::move(AName)), FPath(std::move(APath)) {}

TGisExtent TGisLayerWebTiles::Extent(std::int32_t TargetEPSG) const {
  // The web-Mercator square: ±π × the sphere's radius.
  constexpr double kHalf = 20037508.342789244;
  TGisExtent own{-kHalf, -kHalf, kHalf, kHalf, true};
  // A TargetEPSG of 0 needs no conversion and gets the square in metres.
  if (!gisogr::NeedsConversion(kWebMercatorEPSG, TargetEPSG)) return own;
  gisogr::TTransformation transformation = gisogr::TransformationBetween(kWebMercatorEPSG, TargetEPSG);
  return transformation ? gisogr::TransformedBounds(transformation.get(), own) : TGisExtent{};
}

std::string TGisLayerWebTiles::TileAddress(std::int32_t Z, std::int32_t X, std::int32_t Y) const {
  std::string address = FPath;
  for (const auto& [placeholder, value] : {std::pair<std::string_view, std::int32_t>{"{z}", Z}, {"{x}", X}, {"{y}", Y}})
    address = ReplaceAll(address, placeholder, std::to_string(value));
  return address;
}

}  // namespace varnik
