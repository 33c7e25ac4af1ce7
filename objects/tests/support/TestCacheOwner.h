// A test owner of a definitions cache, as the object-record class and the graphic are: copies
// kept under running GUIDs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// An owner of a definitions cache, as the object-record class and the graphic are.
class TTestCacheOwner : public TG_Varnik, public IVarnikObjectTypeDefinitionsCache {
 public:
  void RemoveUselessObjectTypeDefinitions() override { FCache.clear(); }
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t, std::string& AGUID) override {
    AGUID = "GUID-" + std::to_string(FCache.size() + 1);
    auto copy = CreateRoot<TGClass_ObjectTypeDefinitions>();
    copy->AssignClass(&ASource);
    return (FCache[AGUID] = std::move(copy)).get();
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) override {
    const auto found = FCache.find(std::string(AGUID));
    return found != FCache.end() ? found->second.get() : nullptr;
  }

 private:
  std::map<std::string, std::unique_ptr<TGClass_ObjectTypeDefinitions>> FCache;
};

}  // namespace varnik
