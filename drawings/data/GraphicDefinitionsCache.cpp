// The graphic's definitions cache through the definitions' own cache class.
#include "drawings/data/GraphicDefinitionsCache.h"

#include <memory>
#include <string>
#include <vector>

#include "graphics/document/GraphicSlots.h"
#include "model/definitions/DefinitionsCache.h"

namespace varnik {

namespace {

class TGraphicDefinitionsCacheServices final : public IGraphicDefinitionsCache {
 public:
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TG_Varnik& ACache,
                                                                   const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t ACacheOptions,
                                                                   std::string& AGUID) const override {
    auto* cache = dynamic_cast<TGClass_ObjectTypeDefinitionsCache*>(&ACache);
    if (cache == nullptr) return IGraphicDefinitionsCache::AddDifferentObjectTypeDefinitions(ACache, ASource, ACacheOptions, AGUID);
    return cache->AddDifferentObjectTypeDefinitions(ASource, TObjectTypeDefinitionsCacheOptions::FromUInt(ACacheOptions),
                                                    AGUID);
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(TG_Varnik& ACache, std::string_view AGUID) const override {
    const auto* cache = dynamic_cast<const TGClass_ObjectTypeDefinitionsCache*>(&ACache);
    return cache != nullptr ? cache->FindObjectTypeDefinitions(AGUID) : nullptr;
  }
  void RemoveUselessObjectTypeDefinitions(TG_Varnik& ACache, const TStringList& AUsedGUIDs) const override {
    if (auto* cache = dynamic_cast<TGClass_ObjectTypeDefinitionsCache*>(&ACache))
      cache->RemoveUselessObjectTypeDefinitions(AUsedGUIDs);
  }
  bool CachedGUIDs(const TG_Varnik& ACache, std::vector<std::string>& AGUIDs) const override {
    const auto* cache = dynamic_cast<const TGClass_ObjectTypeDefinitionsCache*>(&ACache);
    if (cache == nullptr) return false;
    AGUIDs = cache->CachedGUIDs();
    return true;
  }
};

}  // namespace

IGraphicDefinitionsCache& DefinitionsCacheServices() {
  static TGraphicDefinitionsCacheServices answer;
  return answer;
}

}  // namespace varnik
