// The definitions cache. A fingerprint of what no identical pair can differ in rules candidates
// out; equal fingerprints are confirmed by the full identity comparison.
#include "model/definitions/DefinitionsCache.h"

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// FNV-1a: cheap and good enough to tell definitions sets apart.
class TFingerprint {
 public:
  void Add(std::string_view text) {
    for (unsigned char c : text) Mix(c);
    Mix(0xFF);  // separates "AB"+"C" from "A"+"BC"
  }
  void Add(std::uint64_t number) {
    for (int i = 0; i < 8; ++i) Mix(static_cast<unsigned char>(number >> (8 * i)));
  }
  std::uint64_t Value() const { return FHash; }

 private:
  void Mix(unsigned char c) {
    FHash ^= c;
    FHash *= 1099511628211ull;
  }
  std::uint64_t FHash = 14695981039346656037ull;
};

}  // namespace

std::uint64_t DefinitionsFingerprint(const TGClass_ObjectTypeDefinitions& ADefinitions) {
  // Runtime variables and the negative-allowed option are left out of identity, so they are
  // left out here: only descriptors, kinds and field layouts count.
  TFingerprint fingerprint;
  const TGClass_ObjectTypes* objectTypes = ADefinitions.GetObjectTypes();
  fingerprint.Add(static_cast<std::uint64_t>(objectTypes->Count()));
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    if (objectType == nullptr) continue;
    fingerprint.Add(objectType->Descriptor());
    fingerprint.Add(objectType->Options());
    const TGClass_StringList* names = objectType->CoreTableNames();
    for (std::int32_t j = 0; j < names->Count(); ++j) fingerprint.Add(names->GetString(j));
  }
  const TGClass_TableStructures* structures = ADefinitions.GetJSONExportCoreStructures();
  fingerprint.Add(static_cast<std::uint64_t>(structures->Count()));
  for (std::int32_t i = 0; i < structures->Count(); ++i) {
    const TGClass_TableStructure* structure = structures->Structure(i);
    if (structure == nullptr) continue;
    const TGClass_TableDescription* description = structure->GetDescription();
    fingerprint.Add(description->Tab_Desc());
    fingerprint.Add(description->Tab_Type());
    fingerprint.Add(description->Tab_Opt());
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t j = 0; j < fields->FieldCount(); ++j) {
      const TGClass_FieldDef* field = fields->FieldDef(j);
      fingerprint.Add(field->Field_Name());
      fingerprint.Add(field->Field_Type());
      fingerprint.Add(field->Field_Len());
      fingerprint.Add(field->Field_Dec());
    }
  }
  return fingerprint.Value();
}

// ---- TGClass_ObjectTypeDefinitionsCacheItem ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeDefinitionsCacheItem, TG_Varnik, "TGClass_ObjectTypeDefinitionsCacheItem")

void TGClass_ObjectTypeDefinitionsCacheItem::InitProperties() {
  if (InitProperty<TG_PropertyString>(GUIDIdent)) SetPVString(GUIDIdent, NewGUIDString());
  InitVarnikClass<TGClass_ObjectTypeDefinitions>(DefinitionsIdent);
}

void TGClass_ObjectTypeDefinitionsCacheItem::AssignRuntime(const TG_Varnik& source) {
  if (const auto* other = dynamic_cast<const TGClass_ObjectTypeDefinitionsCacheItem*>(&source))
    Fingerprint = other->Fingerprint;
}

TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsCacheItem::Definitions() const {
  return ChildAs<TGClass_ObjectTypeDefinitions>(*this, DefinitionsIdent);
}

// ---- TGClass_ObjectTypeDefinitionsCache ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeDefinitionsCache, TG_Varnik, "TGClass_ObjectTypeDefinitionsCache")

void TGClass_ObjectTypeDefinitionsCache::InitProperties() {
  LoadClassCollection(TGClass_ObjectTypeDefinitionsCacheItem::StaticVarnikClass());
}

TGClass_ObjectTypeDefinitionsCacheItem* TGClass_ObjectTypeDefinitionsCache::Item(std::int32_t index) const {
  return MemberAs<TGClass_ObjectTypeDefinitionsCacheItem>(*this, index);
}

TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsCache::AddDifferentObjectTypeDefinitions(
    const TGClass_ObjectTypeDefinitions& ASourceDefinition, TObjectTypeDefinitionsCacheOptions,
    std::string& AResultGUID) {
  // The comparison runs on a copy: the caller's set is only read.
  auto probe = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(ASourceDefinition.CreateRootClassCopy().release()));
  const std::uint64_t fingerprint = DefinitionsFingerprint(*probe);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectTypeDefinitionsCacheItem* item = Item(i);
    if (item == nullptr || item->Definitions() == nullptr) continue;
    // Items read from a stream have no fingerprint yet.
    if (item->Fingerprint == 0) item->Fingerprint = DefinitionsFingerprint(*item->Definitions());
    if (item->Fingerprint != fingerprint) continue;
    if (!probe->Compare_ClassIdenticalWith(item->Definitions())) continue;
    AResultGUID = item->GUID();
    return item->Definitions();
  }
  auto* item = static_cast<TGClass_ObjectTypeDefinitionsCacheItem*>(
      AddClassToCollection(TGClass_ObjectTypeDefinitionsCacheItem::StaticVarnikClass()));
  item->Definitions()->AssignClass(probe.get());
  item->Fingerprint = fingerprint;
  AResultGUID = item->GUID();
  return item->Definitions();
}

TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsCache::FindObjectTypeDefinitions(std::string_view AGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const auto* item = Item(i); item != nullptr && item->GUID() == AGUID) return item->Definitions();
  return nullptr;
}

void TGClass_ObjectTypeDefinitionsCache::RemoveUselessObjectTypeDefinitions(const TStringList& AUsedGUIDsList) {
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (const auto* item = Item(i); item != nullptr && AUsedGUIDsList.IndexOf(item->GUID()) < 0) AtFree(i);
}

}  // namespace varnik
