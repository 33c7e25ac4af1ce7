// The owner of an object-type definitions cache, as the location objects find it among their
// ancestors: the object-record class and the graphic. Declared in the kernel so that the drawing
// branch's graphic can be one without reaching the data road; the definitions stay opaque here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_ObjectTypeDefinitions;

// Operation order is the interface's stored order.
class IVarnikObjectTypeDefinitionsCache {
 public:
  // Drops cached definitions that no loaded object refers to any longer.
  virtual void RemoveUselessObjectTypeDefinitions() = 0;
  // The first cached definitions identical to ASource, with their GUID; otherwise a copy of
  // ASource added under a new GUID. ACacheOptions is not used by the caches.
  virtual TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(
      const TGClass_ObjectTypeDefinitions& ASource, std::uint8_t ACacheOptions, std::string& AGUID) = 0;
  // Null when the cache has no definitions under AGUID.
  virtual TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) = 0;

 protected:
  ~IVarnikObjectTypeDefinitionsCache() = default;
};

}  // namespace varnik
