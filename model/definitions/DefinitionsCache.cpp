// The definitions cache. A fingerprint of what no identical pair can differ in rules candidates
// out; equal fingerprints are confirmed by the full identity comparison, a read-only walk over
// both sets (every object a graphic loads brings its set: 50 for a section of 50 boreholes).
#include "model/definitions/DefinitionsCache.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/VarnikClass.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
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

// Compare_ClassIdenticalWith of two definitions sets as their copies' start-up and their compare
// hooks shape them, read only. A copy's start-up takes the variables of runtime kinds out of every
// object type and makes them anew, with the page-number and date variables; the hooks take the
// runtime ones out again and clear the negative-allowed option of the numeric core fields, and
// afterwards build the variables again and set the option on all of them. For a loaded object's
// set that cost more than the walk itself. The walk passes over every variable the start-up makes
// (the same on both sides) and masks the option instead. It is symmetric: one direction suffices.
// What it does not know (records, variable lists outside the object types, nested definitions)
// leaves it undecided.
class TDefinitionsIdentity {
 public:
  enum class TAnswer { Identical, Different, Undecided };

  TDefinitionsIdentity(const TGClass_ObjectTypeDefinitions& ALeft, const TGClass_ObjectTypeDefinitions& ARight)
      : FLeftRoot(&ALeft), FRightRoot(&ARight) {
    AddMaskedFieldLists(ALeft);
    AddMaskedFieldLists(ARight);
    AddVariableLists(ALeft);
    AddVariableLists(ARight);
  }

  TAnswer Compare() {
    const bool same = SameItems(TItems(*FLeftRoot, false), TItems(*FRightRoot, false));
    if (FUndecided) return TAnswer::Undecided;
    return same ? TAnswer::Identical : TAnswer::Different;
  }

 private:
  // The members the walk sees: an object type's variables without those the start-up makes.
  class TItems {
   public:
    TItems(const TG_Varnik& AOwner, bool AVariableList) : FOwner(AOwner), FFiltered(AVariableList) {
      if (!FFiltered) return;
      for (std::int32_t i = 0; i < AOwner.Count(); ++i) {
        const TG_Object* item = AOwner.At(i);
        const TG_Varnik* child = item->AsVarnik();
        const auto* var = child != nullptr ? dynamic_cast<const TGClass_ObjectTypeVar*>(child) : nullptr;
        if (var == nullptr || !var->IsRenewedByRuntimeSetUp()) FKept.push_back(item);
      }
    }
    const TG_Varnik& Owner() const { return FOwner; }
    std::int32_t Count() const { return FFiltered ? static_cast<std::int32_t>(FKept.size()) : FOwner.Count(); }
    const TG_Object* At(std::int32_t AIndex) const { return FFiltered ? FKept[static_cast<std::size_t>(AIndex)] : FOwner.At(AIndex); }

   private:
    const TG_Varnik& FOwner;
    bool FFiltered;
    std::vector<const TG_Object*> FKept;
  };

  void AddVariableLists(const TGClass_ObjectTypeDefinitions& ADefinitions) {
    const TGClass_ObjectTypes* objectTypes = ADefinitions.GetObjectTypes();
    for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
      if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i))
        FVariableLists.insert(objectType->ObjectTypeVars());
  }

  // The field lists of the core structures: a numeric field in one has the option masked. Its
  // type is read only where the option is compared, not for every field up front.
  void AddMaskedFieldLists(const TGClass_ObjectTypeDefinitions& ADefinitions) {
    for (const TGClass_TableStructure* structure : ADefinitions.DefinitionsCoreStructures())
      if (const TGClass_FieldDefs* fields = structure->GetFieldDefs()) FMaskedFieldLists.insert(fields);
  }

  bool MaskedField(const TG_Varnik& AOwner) const {
    if (!FMaskedFieldLists.contains(AOwner.ParentVarnik)) return false;
    const auto* field = dynamic_cast<const TGClass_FieldDef*>(&AOwner);
    return field != nullptr && field->FieldTypeNumeric();
  }

  // The value the hooks let the comparison see.
  TVarValue SeenValue(const TG_Varnik& AOwner, const TG_Property& AProperty) {
    if (AProperty.Ident() != TGClass_FieldDef::Field_OptIdent || !MaskedField(AOwner))
      return AProperty.GetVariantValue();
    if (AProperty.Kind() != TG_PropertyWord32::StaticKind) {
      FUndecided = true;
      return {};
    }
    TG_PropertyWord32 masked;
    masked.Value = static_cast<const TG_PropertyWord32&>(AProperty).Value &
                   ~(1u << TGClass_FieldDef::fo_MesParamNegativeAllowed);
    return masked.GetVariantValue();
  }

  bool SameProperty(const TG_Varnik& ALeftOwner, const TG_Property& ALeft, const TG_Varnik& ARightOwner,
                    const TG_Property& ARight) {
    if (ALeft.Kind() == TG_PropertyString::StaticKind && ARight.Kind() == TG_PropertyString::StaticKind)
      return static_cast<const TG_PropertyString&>(ALeft).Value == static_cast<const TG_PropertyString&>(ARight).Value;
    // Equal options stay equal masked: paired fields sit at the same place, and a difference in
    // their types decides the walk at the type.
    if (ALeft.Kind() == TG_PropertyWord32::StaticKind && ARight.Kind() == TG_PropertyWord32::StaticKind &&
        static_cast<const TG_PropertyWord32&>(ALeft).Value == static_cast<const TG_PropertyWord32&>(ARight).Value)
      return true;
    // Equal plain values of one kind are the same variants; the option's ident goes the long
    // way, where a kind other than the expected one leaves the walk undecided.
    if (ALeft.Ident() != TGClass_FieldDef::Field_OptIdent && SameRawValue(ALeft, ARight)) return true;
    return VarSameValue(SeenValue(ALeftOwner, ALeft), SeenValue(ARightOwner, ARight));
  }

  template <class TKind>
  static bool SameValueOf(const TG_Property& ALeft, const TG_Property& ARight) {
    return static_cast<const TKind&>(ALeft).Value == static_cast<const TKind&>(ARight).Value;
  }

  // The kinds a definitions set holds most (flags, numbers); false for any other pair.
  static bool SameRawValue(const TG_Property& ALeft, const TG_Property& ARight) {
    const TPropertyKind kind = ALeft.Kind();
    if (kind != ARight.Kind()) return false;
    switch (kind) {
      case TPropertyKind::Byte: return SameValueOf<TG_PropertyByte>(ALeft, ARight);
      case TPropertyKind::Int16: return SameValueOf<TG_PropertyInt16>(ALeft, ARight);
      case TPropertyKind::Int32: return SameValueOf<TG_PropertyInt32>(ALeft, ARight);
      case TPropertyKind::Word16: return SameValueOf<TG_PropertyWord16>(ALeft, ARight);
      case TPropertyKind::Real: return SameValueOf<TG_PropertyReal>(ALeft, ARight);
      default: return false;
    }
  }

  enum class TNodeKind { Plain, VariableList, Unknown };

  // By class, once per class: a walk meets thousands of nodes of a dozen classes.
  TNodeKind KindOf(const TVarnikClass& AClass) {
    // Siblings mostly share their class: the last answer spares the map.
    if (&AClass == FLastClass) return FLastKind;
    FLastClass = &AClass;
    FLastKind = MapKindOf(AClass);
    return FLastKind;
  }

  TNodeKind MapKindOf(const TVarnikClass& AClass) {
    const auto [known, added] = FNodeKinds.try_emplace(&AClass, TNodeKind::Plain);
    if (added) {
      if (AClass.InheritsFrom(TGClass_Record::StaticVarnikClass()) ||
          AClass.InheritsFrom(TGClass_ObjectTypeDefinitions::StaticVarnikClass()))
        known->second = TNodeKind::Unknown;
      else if (AClass.InheritsFrom(TGClass_ObjectTypeVars::StaticVarnikClass()))
        known->second = TNodeKind::VariableList;
    }
    return known->second;
  }

  // Two children of the same class.
  bool SameChildren(const TG_Varnik& ALeft, const TG_Varnik& ARight) {
    const TNodeKind kind = KindOf(ALeft.VarnikClass());
    const bool variableLists = kind == TNodeKind::VariableList;
    if (kind == TNodeKind::Unknown ||
        (variableLists && (!FVariableLists.contains(&ALeft) || !FVariableLists.contains(&ARight)))) {
      FUndecided = true;
      return false;
    }
    return SameItems(TItems(ALeft, variableLists), TItems(ARight, variableLists));
  }

  bool SameItems(const TItems& ALeft, const TItems& ARight) {
    if (ALeft.Count() != ARight.Count()) return false;
    for (std::int32_t i = 0; i < ALeft.Count(); ++i) {
      const TG_Object* itemLeft = ALeft.At(i);
      const TG_Object* itemRight = ARight.At(i);
      const TG_Property* propertyLeft = itemLeft->AsProperty();
      const TG_Property* propertyRight = itemRight->AsProperty();
      const TG_Varnik* childLeft = itemLeft->AsVarnik();
      const TG_Varnik* childRight = itemRight->AsVarnik();
      if ((propertyLeft == nullptr) != (propertyRight == nullptr)) return false;
      if ((childLeft == nullptr) != (childRight == nullptr)) return false;
      if (propertyLeft != nullptr && !SameProperty(ALeft.Owner(), *propertyLeft, ARight.Owner(), *propertyRight))
        return false;
      if (FUndecided) return false;
      if (childLeft != nullptr) {
        if (&childLeft->VarnikClass() != &childRight->VarnikClass()) return false;
        if (!SameChildren(*childLeft, *childRight)) return false;
      }
    }
    return true;
  }

  const TG_Varnik* FLeftRoot;
  const TG_Varnik* FRightRoot;
  std::unordered_set<const TG_Varnik*> FMaskedFieldLists;
  std::unordered_set<const TG_Varnik*> FVariableLists;
  std::unordered_map<const TVarnikClass*, TNodeKind> FNodeKinds;
  const TVarnikClass* FLastClass = nullptr;
  TNodeKind FLastKind = TNodeKind::Plain;
  bool FUndecided = false;
};

// Compare_ClassIdenticalWith of the two sets; the hooks run only where the walk cannot tell.
bool DefinitionsIdentical(TGClass_ObjectTypeDefinitions& ALeft, TGClass_ObjectTypeDefinitions& ARight) {
  switch (TDefinitionsIdentity(ALeft, ARight).Compare()) {
    case TDefinitionsIdentity::TAnswer::Identical:
      return true;
    case TDefinitionsIdentity::TAnswer::Different:
      return false;
    case TDefinitionsIdentity::TAnswer::Undecided:
      break;
  }
  return ALeft.Compare_ClassIdenticalWith(&ARight);
}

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
  TGClass_ObjectTypeDefinitions* definitions = ChildAs<TGClass_ObjectTypeDefinitions>(*this, DefinitionsIdent);
  // Every object of its type asks the cached set for its structures.
  if (definitions != nullptr) definitions->IndexCoreStructuresByName();
  return definitions;
}

// ---- TGClass_ObjectTypeDefinitionsCache ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeDefinitionsCache, TG_Varnik, "TGClass_ObjectTypeDefinitionsCache")

void TGClass_ObjectTypeDefinitionsCache::InitProperties() {
  LoadClassCollection(TGClass_ObjectTypeDefinitionsCacheItem::StaticVarnikClass());
}

TGClass_ObjectTypeDefinitionsCacheItem* TGClass_ObjectTypeDefinitionsCache::Item(std::int32_t index) const {
  return MemberAs<TGClass_ObjectTypeDefinitionsCacheItem>(*this, index);
}

TGClass_ObjectTypeDefinitionsCacheItem* TGClass_ObjectTypeDefinitionsCache::FingerprintedItem(std::int32_t index) {
  TGClass_ObjectTypeDefinitionsCacheItem* item = Item(index);
  if (item == nullptr || item->Definitions() == nullptr) return nullptr;
  // Items read from a stream have no fingerprint yet.
  if (item->Fingerprint == 0) item->Fingerprint = DefinitionsFingerprint(*item->Definitions());
  return item;
}

TGClass_ObjectTypeDefinitionsCacheItem* TGClass_ObjectTypeDefinitionsCache::FindIdenticalAsItIs(
    const TGClass_ObjectTypeDefinitions& ASourceDefinition) {
  const std::uint64_t fingerprint = DefinitionsFingerprint(ASourceDefinition);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectTypeDefinitionsCacheItem* item = FingerprintedItem(i);
    if (item == nullptr || item->Fingerprint != fingerprint) continue;
    switch (TDefinitionsIdentity(ASourceDefinition, *item->Definitions()).Compare()) {
      case TDefinitionsIdentity::TAnswer::Identical:
        return item;
      case TDefinitionsIdentity::TAnswer::Different:
        continue;
      case TDefinitionsIdentity::TAnswer::Undecided:
        return nullptr;
    }
  }
  return nullptr;
}

TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsCache::AddDifferentObjectTypeDefinitions(
    const TGClass_ObjectTypeDefinitions& ASourceDefinition, TObjectTypeDefinitionsCacheOptions,
    std::string& AResultGUID) {
  // The identity is that of a copy of the source, whose start-up repairs (CheckStructureUpdate)
  // may change it. They change nothing twice, and every cached set has had them: a source
  // identical to a cached set as it is, is identical to it repaired, and needs no copy (a
  // loaded object's set, the common case). The cached sets are pairwise different, so that set
  // is the first. Any other source is copied and compared as the copy.
  if (TGClass_ObjectTypeDefinitionsCacheItem* item = FindIdenticalAsItIs(ASourceDefinition)) {
    AResultGUID = item->GUID();
    return item->Definitions();
  }
  auto probe = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(ASourceDefinition.CreateRootClassCopy().release()));
  const std::uint64_t fingerprint = DefinitionsFingerprint(*probe);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectTypeDefinitionsCacheItem* item = FingerprintedItem(i);
    if (item == nullptr || item->Fingerprint != fingerprint) continue;
    if (!DefinitionsIdentical(*probe, *item->Definitions())) continue;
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

std::vector<std::string> TGClass_ObjectTypeDefinitionsCache::CachedGUIDs() const {
  std::vector<std::string> guids;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const auto* item = Item(i)) guids.push_back(item->GUID());
  return guids;
}

}  // namespace varnik
