// The base of every layer a viewer holds (vector, pixel, web tiles): its name, visibility and
// rendering parameters, and the kind-specific forms a caller asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

struct TGisExtent;
class TGisVectorLayer;
class TGisRasterLayer;
class TGisLayerWebTiles;

// A layer's rendering parameters as "key=value" lines, kept in the order first set; keys
// compare by the ASCII case rule.
class TGisRenderParams {
 public:
  // Empty for a key not set.
  std::string Value(std::string_view Key) const;
  void SetValue(std::string_view Key, std::string_view Value);
  void Clear() { FItems.clear(); }
  std::vector<std::string> SaveToStrings() const;
  // Lines without "=" are left out; a later line of a key replaces the earlier one.
  void LoadFromStrings(const std::vector<std::string>& Lines);
  bool operator==(const TGisRenderParams&) const = default;

 private:
  std::vector<std::pair<std::string, std::string>> FItems;
};

// The key under which a layer's labels name their field.
inline constexpr std::string_view kGisLabelFieldParam = "Labels.Field";

enum class TGisLayerKind : std::uint8_t { Vector, Pixel, WebTiles };

class TGisLayer {
 public:
  virtual ~TGisLayer() = default;
  TGisLayer(const TGisLayer&) = delete;
  TGisLayer& operator=(const TGisLayer&) = delete;

  virtual TGisLayerKind Kind() const = 0;
  // The layer's own system by its EPSG code, else the assumed one; 0 when neither.
  virtual std::int32_t EffectiveEPSG() const = 0;
  // The layer's extent in TargetEPSG (0: its own); invalid when empty or not convertible.
  virtual TGisExtent Extent(std::int32_t TargetEPSG) const = 0;

  const std::string& Name() const { return FName; }
  void SetName(std::string AName) { FName = std::move(AName); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AVisible) { FVisible = AVisible; }
  TGisRenderParams& Params() { return FParams; }
  const TGisRenderParams& Params() const { return FParams; }

  // The layer as its kind; null when it is of another.
  TGisVectorLayer* AsVectorLayer();
  TGisRasterLayer* AsPixelLayer();
  TGisLayerWebTiles* AsWebTilesLayer();

 protected:
  TGisLayer() = default;
  explicit TGisLayer(std::string AName) : FName(std::move(AName)) {}

 private:
  std::string FName;
  bool FVisible = true;
  TGisRenderParams FParams;
};

}  // namespace varnik
