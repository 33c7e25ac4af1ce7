// The graphic's shared definitions cache, registered for a test's lifetime as the server
// registers it at start-up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/data/GraphicDefinitionsCache.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/tests/ConcernFakesTestSupport.h"

namespace varnik {

// The graphic's shared definitions, answered by the server's own bridge (held by the fakes, which
// own what they hand out).
class TTestDefinitionsCache final : public IGraphicDefinitionsCache {
 public:
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache,
                                                                   const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t AOptions, std::string& AGUID) const override {
    return DefinitionsCacheServices().AddDifferentObjectTypeDefinitions(ACache, ASource, AOptions, AGUID);
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache,
                                                           std::string_view AGUID) const override {
    return DefinitionsCacheServices().FindObjectTypeDefinitions(ACache, AGUID);
  }
  void RemoveUselessObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache, const TStringList& AUsedGUIDs) const override {
    DefinitionsCacheServices().RemoveUselessObjectTypeDefinitions(ACache, AUsedGUIDs);
  }
  bool CachedGUIDs(const IObjectTypeDefinitionsSets& ACache, std::vector<std::string>& AGUIDs) const override {
    return DefinitionsCacheServices().CachedGUIDs(ACache, AGUIDs);
  }
};

// The test's definitions cache for its lifetime, the one before put back after.
class TDefinitionsCacheRegistered {
 public:
  TDefinitionsCacheRegistered() : FFakes(TFrameDataFakes{.DefinitionsCache = std::make_unique<TTestDefinitionsCache>()}) {}

 private:
  TFrameDataSourceFakes FFakes;
};

}  // namespace varnik
