// The definitions cache: one copy of each distinct definitions set, named by a GUID, that loaded
// objects share instead of holding a copy each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/DefinitionsSets.h"
#include "core/model/Varnik.h"
#include "model/ObjectTypeDefinitionTypes.h"

namespace varnik {

class TGClass_ObjectTypeDefinitions;
class TStringList;

class TGClass_ObjectTypeDefinitionsCacheItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GUIDIdent = 1, DefinitionsIdent };
  std::string GUID() const { return GetPVString(GUIDIdent); }
  TGClass_ObjectTypeDefinitions* Definitions() const;

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;

  // Rules candidates out before the full comparison; 0 until computed.
  std::uint64_t Fingerprint = 0;
};

class TGClass_ObjectTypeDefinitionsCache : public TG_Varnik, public IObjectTypeDefinitionsSets {
  VARNIK_CLASS_DECLARE()

 public:
  // The cached set identical to the source (never the source itself), added when there is none.
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASourceDefinition,
                                                                   TObjectTypeDefinitionsCacheOptions ACacheOptions,
                                                                   std::string& AResultGUID);
  // The same with the option bits in their integer form, as the graphic hands them on.
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASourceDefinition,
                                                                   std::uint8_t ACacheOptions,
                                                                   std::string& AResultGUID) override {
    return AddDifferentObjectTypeDefinitions(ASourceDefinition, TObjectTypeDefinitionsCacheOptions::FromUInt(ACacheOptions),
                                             AResultGUID);
  }
  // Exact GUID match; null when none.
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) const override;
  void RemoveUselessObjectTypeDefinitions(const TStringList& AUsedGUIDsList) override;
  // The GUIDs of the cached sets, in cache order.
  std::vector<std::string> CachedGUIDs() const override;

  void InitProperties() override;

 private:
  TGClass_ObjectTypeDefinitionsCacheItem* Item(std::int32_t index) const;
  // The item with its fingerprint computed; null for a member without definitions.
  TGClass_ObjectTypeDefinitionsCacheItem* FingerprintedItem(std::int32_t index);
  // The cached set identical to the source without copying it first; null when there is none or
  // the read-only comparison cannot tell.
  TGClass_ObjectTypeDefinitionsCacheItem* FindIdenticalAsItIs(const TGClass_ObjectTypeDefinitions& ASourceDefinition);
};

// The fingerprint of a set: equal for identical sets (what identity leaves out plays no part).
std::uint64_t DefinitionsFingerprint(const TGClass_ObjectTypeDefinitions& ADefinitions);

}  // namespace varnik
