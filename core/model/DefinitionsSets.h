// The shared definitions sets of an object-type definitions cache, as the graphic asks them of its
// stored cache (item 16). Declared in the kernel because the cache class lies on the data road and
// the graphic on the drawing branch; the definitions stay opaque here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_ObjectTypeDefinitions;
class TStringList;

class IObjectTypeDefinitionsSets {
 public:
  // The cached set identical to ASource (never ASource itself) with its GUID, added when there is
  // none. ACacheOptions holds the cache option bits, which the cache does not use.
  virtual TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                           std::uint8_t ACacheOptions,
                                                                           std::string& AGUID) = 0;
  // Exact GUID match; null when none.
  virtual TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) const = 0;
  // Drops every cached set whose GUID is not in AUsedGUIDsList.
  virtual void RemoveUselessObjectTypeDefinitions(const TStringList& AUsedGUIDsList) = 0;
  // The GUIDs of the cached sets, in cache order.
  virtual std::vector<std::string> CachedGUIDs() const = 0;

 protected:
  ~IObjectTypeDefinitionsSets() = default;
};

}  // namespace varnik
