// The objects cache of an object frame and its loaded objects as the drawing branch sees them:
// the data source makes the cache for the frame and hands out typed views of its entries, so
// nothing below drawings/data casts a persistent object back to the object classes above it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_ProjectParams;

// One loaded object of the cache, valid while its entry stays in the cache.
class IFrameObjectView {
 public:
  virtual ~IFrameObjectView() = default;

  // The cache entry itself, for the frame questions that still answer a persistent object.
  virtual TG_Varnik& Entry() const = 0;
  virtual std::string ProjectID() const = 0;
  // A macro text translated with the object data in the program's current unit system.
  virtual std::string TranslateText(std::string_view AText) const = 0;
};

class IFrameObjectsCache {
 public:
  virtual ~IFrameObjectsCache() = default;

  // The persistent cache the frames of drawings/ fill and clear themselves; null when none.
  virtual TG_Varnik* CacheObject() const = 0;
  virtual std::unique_ptr<IFrameObjectView> Find(std::string_view /*APrjID*/, std::int32_t /*ALocID*/) const {
    return nullptr;
  }
  // Loads the object into the graphic's cache; raises what the load raises.
  virtual std::unique_ptr<IFrameObjectView> Load(TG_Varnik* /*AGraphic*/, TG_Varnik& /*ADatabase*/,
                                                 const TGClass_ProjectParams& /*AProjectParams*/,
                                                 std::int32_t /*ALocID*/, std::string_view /*AUnitSystem*/) const {
    return nullptr;
  }
  virtual std::unique_ptr<IFrameObjectView> First() const { return nullptr; }
};

}  // namespace varnik
