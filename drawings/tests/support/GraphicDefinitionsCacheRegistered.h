// The graphic's shared definitions cache, registered for a test's lifetime as the server
// registers it at start-up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/document/GraphicSlots.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "model/definitions/DefinitionsCache.h"

namespace varnik {

// The graphic's shared definitions, as the server registers them.
class TTestDefinitionsCache final : public IGraphicDefinitionsCache {
 public:
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TG_Varnik& ACache,
                                                                   const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t AOptions, std::string& AGUID) const override {
    return static_cast<TGClass_ObjectTypeDefinitionsCache&>(ACache).AddDifferentObjectTypeDefinitions(
        ASource, TObjectTypeDefinitionsCacheOptions::FromUInt(AOptions), AGUID);
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(TG_Varnik& ACache, std::string_view AGUID) const override {
    return static_cast<TGClass_ObjectTypeDefinitionsCache&>(ACache).FindObjectTypeDefinitions(AGUID);
  }
  void RemoveUselessObjectTypeDefinitions(TG_Varnik& ACache, const TStringList& AUsedGUIDs) const override {
    static_cast<TGClass_ObjectTypeDefinitionsCache&>(ACache).RemoveUselessObjectTypeDefinitions(AUsedGUIDs);
  }
  bool CachedGUIDs(const TG_Varnik& ACache, std::vector<std::string>& AGUIDs) const override {
    AGUIDs = static_cast<const TGClass_ObjectTypeDefinitionsCache&>(ACache).CachedGUIDs();
    return true;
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
