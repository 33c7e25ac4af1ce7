// What the graphic document asks of the libraries above graphics, each through a slot that a
// higher library fills at start-up: the conversion of version-2 graphic streams (the legacy
// readers), and the work on its object-type definitions cache (the definitions). Beside them the
// question whether an embedded layout is active, answered by the layouts once they are built.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class IObjectTypeDefinitionsSets;
class TGClass_Graphic;
class TGClass_ObjectTypeDefinitions;
class TSObject;
class TStringList;

// Fills a graphic from the old object collection of a version-2 stream (files up to 0.15).
class ILegacyGraphicConverter {
 public:
  virtual ~ILegacyGraphicConverter() = default;
  // Neutral: EVarnikError 3208 naming the old stream class ID 3000.
  virtual void ConvertLegacyGraphic(TSObject& ALegacy, TGClass_Graphic& AGraphic) const;
};

ILegacyGraphicConverter& LegacyGraphicConverter();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<ILegacyGraphicConverter> RegisterLegacyGraphicConverter(std::unique_ptr<ILegacyGraphicConverter> impl);

// The operations of the definitions cache (item 16 of a graphic, class 1174), which the graphic
// hands on once it is the definitions' cache class. Neutral: nothing cached, nothing found,
// nothing removed.
class IGraphicDefinitionsCache {
 public:
  virtual ~IGraphicDefinitionsCache() = default;
  virtual TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(IObjectTypeDefinitionsSets& /*ACache*/,
                                                                           const TGClass_ObjectTypeDefinitions& /*ASource*/,
                                                                           std::uint8_t /*ACacheOptions*/,
                                                                           std::string& AGUID) const {
    AGUID.clear();
    return nullptr;
  }
  virtual TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(IObjectTypeDefinitionsSets& /*ACache*/,
                                                                   std::string_view /*AGUID*/) const {
    return nullptr;
  }
  // Drops every cached set whose GUID is not in AUsedGUIDs (sorted, each once).
  virtual void RemoveUselessObjectTypeDefinitions(IObjectTypeDefinitionsSets& /*ACache*/,
                                                  const TStringList& /*AUsedGUIDs*/) const {}
  // The GUIDs of the sets the cache holds, in cache order; false when this answer cannot tell,
  // and every set then counts as one that may go.
  virtual bool CachedGUIDs(const IObjectTypeDefinitionsSets& /*ACache*/, std::vector<std::string>& /*AGUIDs*/) const {
    return false;
  }
};

// Whether an embedded layout of the graphic is active: the answer of its snippet entries (none
// until the layout configuration registers). Tests replace the answer to drive the save's
// embedded-layout step (an empty function puts it back).
bool EmbeddedLayoutIsActive(const TGClass_Graphic& AGraphic);
using TEmbeddedLayoutActiveHook = std::function<bool(const TGClass_Graphic&)>;
TEmbeddedLayoutActiveHook ReplaceEmbeddedLayoutActiveHook(TEmbeddedLayoutActiveHook AHook);

}  // namespace varnik
