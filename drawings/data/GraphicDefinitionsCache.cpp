// The graphic's definitions cache through the definitions' own cache class.
#include "drawings/data/GraphicDefinitionsCache.h"

#include <string>
#include <vector>

#include "core/model/DefinitionsSets.h"
#include "graphics/document/GraphicSlots.h"

namespace varnik {

namespace {

// Passes the graphic's cache requests on to the definitions cache given with each call and hands
// back its answers. The object holds no state, so one shared instance serves all graphics;
// whatever a call changes lies in the cache or in the caller's arguments.
class TGraphicDefinitionsCacheServices final : public IGraphicDefinitionsCache {
 public:
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache,
                                                                   const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t ACacheOptions,
                                                                   std::string& AGUID) const override {
    return ACache.AddDifferentObjectTypeDefinitions(ASource, ACacheOptions, AGUID);
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache,
                                                           std::string_view AGUID) const override {
    return ACache.FindObjectTypeDefinitions(AGUID);
  }
  void RemoveUselessObjectTypeDefinitions(IObjectTypeDefinitionsSets& ACache, const TStringList& AUsedGUIDs) const override {
    ACache.RemoveUselessObjectTypeDefinitions(AUsedGUIDs);
  }
  bool CachedGUIDs(const IObjectTypeDefinitionsSets& ACache, std::vector<std::string>& AGUIDs) const override {
    // The caller's list is replaced, not extended, so names it held before the call are gone. An
    // empty cache leaves an empty list and still answers true.
    AGUIDs = ACache.CachedGUIDs();
    return true;
  }
};

}  // namespace

IGraphicDefinitionsCache& DefinitionsCacheServices() {
  // Built at the first call and kept until the program ends; callers never own it.
  static TGraphicDefinitionsCacheServices answer;
  return answer;
}

}  // namespace varnik
