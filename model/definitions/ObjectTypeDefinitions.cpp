// The definitions set: its items, store and compare hooks, the walks over its structures, the
// main-table choice and adding, finding and removing object types.
#include "model/definitions/ObjectTypeDefinitions.h"

#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int16_t kOldDefinitionsStreamClassID = 2081;
constexpr std::int32_t kSoundingDataKind = 11;
constexpr std::int32_t kSoundingRegisterKind = 10;

// kAnyKind passes before the description is read, so an unfiltered walk takes structures of every
// Tab_Type.
bool KindMatches(const TGClass_TableStructure& structure, std::int32_t kind) {
  return kind == TGClass_ObjectTypeDefinitions::kAnyKind || structure.GetDescription()->Tab_Type() == kind;
}

// The kind a prefixed descriptor such as ABRT0001 stands for, -1 when it is none.
std::int32_t KindOfPrefixedDescriptor(std::string_view descriptor) {
  // Only a four-letter prefix followed by one to four digits can qualify. "SOND12" passes with 6
  // characters, while "ABRT" alone and the nine-character "ABRT00001" give -1.
  if (descriptor.size() <= 4 || descriptor.size() > 8) return -1;
  for (char c : descriptor.substr(4))
    if (c < '0' || c > '9') return -1;
  // The prefix comparison is case-sensitive, unlike the name lookups below: "abrt0001" gives -1
  // and is then treated as an ordinary table name.
  const std::string_view prefix = descriptor.substr(0, 4);
  if (prefix == "ABRT") return 6;
  if (prefix == "SOND") return kSoundingDataKind;
  if (prefix == "SV_V") return 19;
  if (prefix == "HNMT") return 23;
  return -1;
}

}  // namespace

// Versions 0 and 1 hold the legacy definitions object.
VARNIK_CLASS_DEFINE_STREAM(TGClass_ObjectTypeDefinitions, TG_Varnik, "TGClass_ObjectTypeDefinitions",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"Varnik20-LTPDEF", 2, 2, 0, 0},
                               .OldStreamClassID = kOldDefinitionsStreamClassID,
                               .LastLegacyMajor = 1})

// Loaded objects skip InitRuntime: the layer cache is there from the start.
TGClass_ObjectTypeDefinitions::TGClass_ObjectTypeDefinitions() : FLoadedEGISLayers(std::make_unique<TEGISLayerCache>()) {}
// Inside a destructor the virtual call reaches no override in a derived class, so a subclass with
// runtime data of its own must release it in its own destructor.
TGClass_ObjectTypeDefinitions::~TGClass_ObjectTypeDefinitions() { FreeRuntime(); }

// The two identifiers used here are the ones GetObjectTypes and GetJSONExportCoreStructures look
// up, and the class given for each must stay the one those getters cast to.
void TGClass_ObjectTypeDefinitions::InitProperties() {
  InitVarnikClass<TGClass_ObjectTypes>(ObjectTypesIdent);
  InitVarnikClass<TGClass_TableStructures>(JSONExportCoreStructuresIdent);
}

// Brings freshly initialised properties into their working state. The first two steps are the ones
// BeforeTGStore undoes and AfterTGStore repeats, so a further step that changes stored data needs
// its counterpart in both of those methods.
void TGClass_ObjectTypeDefinitions::AfterInitProperties() {
  SetIsNegativeAllowedFlag(true);
  AddRuntimeObjectTypeVars();
  CheckStructureUpdate();
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
}

// Takes the working state out of the object for the time of the store: the negative-allowed flag
// is cleared and the runtime variables are deleted, so neither is present while the data is
// written. Until AfterTGStore has run, code that relies on them finds them gone.
void TGClass_ObjectTypeDefinitions::BeforeTGStore() {
  SetIsNegativeAllowedFlag(false);
  DeleteRuntimeObjectTypeVars();
}

// Restores just what BeforeTGStore took away. The structure check, the ground-water detection and
// the formula preparation are not repeated, since the store hooks leave their results alone.
void TGClass_ObjectTypeDefinitions::AfterTGStore() {
  SetIsNegativeAllowedFlag(true);
  AddRuntimeObjectTypeVars();
}

// These strings are the same as the property names registered in GetPublishedProperties; a renamed
// property has to change in both places.
void TGClass_ObjectTypeDefinitions::GetJSONExportPropertyNames(TStringList& list) const {
  list.Add("ObjectTypes");
  list.Add("JSONExportCoreStructures");
}

void TGClass_ObjectTypeDefinitions::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The getter captures this and looks the child up when it is called, so it must not be used
  // after the definitions object is gone.
  properties.AddObject("ObjectTypes", [this] { return static_cast<TG_Varnik*>(GetObjectTypes()); });
  properties.AddObject("JSONExportCoreStructures",
                       [this] { return static_cast<TG_Varnik*>(GetJSONExportCoreStructures()); });
}

// Resets the whole structure whatever class is asked about, so nothing the caller left in it
// survives.
void TGClass_ObjectTypeDefinitions::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

std::int32_t TGClass_ObjectTypeDefinitions::GetChildClassLanguageID(const TG_Varnik* AChild) const {
  // Object types get their ID by descriptor rather than by class, so two of them can have
  // different translations. Children of other classes take the inherited path.
  if (const auto* objectType = dynamic_cast<const TGClass_ObjectType*>(AChild))
    return FindObjectTypeTranslationID(objectType->Descriptor());
  return TG_Varnik::GetChildClassLanguageID(AChild);
}

TGClass_ObjectTypes* TGClass_ObjectTypeDefinitions::GetObjectTypes() const {
  return ChildAs<TGClass_ObjectTypes>(*this, ObjectTypesIdent);
}

TGClass_TableStructures* TGClass_ObjectTypeDefinitions::GetJSONExportCoreStructures() const {
  return ChildAs<TGClass_TableStructures>(*this, JSONExportCoreStructuresIdent);
}

// A message goes to one place only: an installed OnLogMsg handler replaces the log and does not
// add to it.
void TGClass_ObjectTypeDefinitions::LogMsg(const std::string& AMessage) const {
  if (OnLogMsg)
    OnLogMsg(AMessage);
  else
    LogWarning(AMessage);
}

// ---- Walks ----

TStructureWalk TGClass_ObjectTypeDefinitions::DefinitionsCoreStructures() const {
  // The count is read at every step: a structure appended during the walk is reached.
  return TStructureWalk([this, index = std::int32_t{-1}]() mutable -> TGClass_TableStructure* {
    // The walk holds this and fetches the collection anew at each step, so the definitions object
    // must outlive the walk. Null ends a walk, which is why empty places in the collection are
    // stepped over instead of being returned.
    const TGClass_TableStructures* structures = GetJSONExportCoreStructures();
    while (structures != nullptr && ++index < structures->Count())
      if (TGClass_TableStructure* structure = structures->Structure(index)) return structure;
    return nullptr;
  });
}

// Gathers core structures first, then the derived ones in the order of the object types. Unlike
// the core walk this one works on a list fixed at the start: structures added later are not
// reached, and none of the listed ones may be freed before the walk has ended.
TStructureWalk TGClass_ObjectTypeDefinitions::DefinitionsDataStructures() const {
  std::vector<TGClass_TableStructure*> snapshot;
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures()) snapshot.push_back(structure);
  if (const TGClass_ObjectTypes* objectTypes = GetObjectTypes()) {
    for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
      const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
      const TGClass_TableStructures* derived = objectType != nullptr ? objectType->DerivativeTablesStructures() : nullptr;
      if (derived == nullptr) continue;
      for (std::int32_t j = 0; j < derived->Count(); ++j)
        if (TGClass_TableStructure* structure = derived->Structure(j)) snapshot.push_back(structure);
    }
  }
  // The vector moves into the closure and lives as long as the walk. Null pointers were left out
  // while gathering, so a null returned here can only mean the end.
  return TStructureWalk([snapshot = std::move(snapshot), index = std::size_t{0}]() mutable -> TGClass_TableStructure* {
    return index < snapshot.size() ? snapshot[index++] : nullptr;
  });
}

TStructureWalk TGClass_ObjectTypeDefinitions::ObjectTypeCoreStructures(std::string_view AObjectTypeDescriptor,
                                                                       std::int32_t ATableStructureType) const {
  // The descriptor is resolved once, before the walk starts, so the caller's text need not outlive
  // this call. The object type itself must stay in place until the walk ends. An unknown
  // descriptor gives an empty walk.
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return TStructureWalk([this, objectType, ATableStructureType,
                         index = std::int32_t{-1}]() mutable -> TGClass_TableStructure* {
    const TGClass_StringList* names = objectType != nullptr ? objectType->CoreTableNames() : nullptr;
    while (names != nullptr && ++index < names->Count()) {
      // The order is that of the object type's table names, not that of the structure collection.
      // A name without a structure in the definitions is passed over silently, as is a structure
      // of another kind.
      TGClass_TableStructure* structure = FindDefinitionsCoreStructure(names->GetString(index));
      if (structure != nullptr && KindMatches(*structure, ATableStructureType)) return structure;
    }
    return nullptr;
  });
}

TStructureWalk TGClass_ObjectTypeDefinitions::ObjectTypeDataStructures(std::string_view AObjectTypeDescriptor,
                                                                       std::int32_t ATableStructureType) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  // The core walk sits behind a shared pointer so that it keeps one address while the closure is
  // moved or copied; coreIterator was taken from it and has to stay valid.
  auto core = std::make_shared<TStructureWalk>(ObjectTypeCoreStructures(AObjectTypeDescriptor, ATableStructureType));
  return TStructureWalk([core, objectType, ATableStructureType, coreIterator = core->begin(), started = false,
                         derivedIndex = std::int32_t{-1}]() mutable -> TGClass_TableStructure* {
    // The iterator already stands on the first core structure, so the first call must not advance
    // it. With core structures A and B and a derived one D, the calls yield A, B, D and then null:
    // the third call moves the iterator to its end and goes on to the derived list, and later
    // calls leave the iterator there.
    if (!started) {
      started = true;
    } else if (*coreIterator != nullptr) {
      ++coreIterator;
    }
    if (*coreIterator != nullptr) return *coreIterator;
    const TGClass_TableStructures* derived = objectType != nullptr ? objectType->DerivativeTablesStructures() : nullptr;
    while (derived != nullptr && ++derivedIndex < derived->Count()) {
      TGClass_TableStructure* structure = derived->Structure(derivedIndex);
      if (structure != nullptr && KindMatches(*structure, ATableStructureType)) return structure;
    }
    return nullptr;
  });
}

// ---- Structures ----

void TGClass_ObjectTypeDefinitions::SaveUpdates(const std::string& ADestinationFolder) {
  // The file name is appended as it is, so the folder must be passed with its trailing path
  // separator.
  SaveVarnikClassToFile(ADestinationFolder + "LTPDEF.SYS");
}

void TGClass_ObjectTypeDefinitions::SetIsNegativeAllowedFlag(bool AValue) {
  // Reaches core structures only; the derivative structures held by the object types keep their
  // flag.
  for (TGClass_TableStructure* structure : DefinitionsCoreStructures())
    structure->GetFieldDefs()->SetIsNegativeAllowedFlag(AValue);
}

// Adds without looking for a structure of the same name and without listing the table in an object
// type. Until a type's CoreTableNames contains the descriptor, the walks by object type do not
// reach the new structure.
TGClass_TableStructure* TGClass_ObjectTypeDefinitions::AddCoreTableStructure(std::string_view AStructureDescriptor) {
  auto* structure = static_cast<TGClass_TableStructure*>(
      GetJSONExportCoreStructures()->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  structure->GetDescription()->SetTab_Desc(AStructureDescriptor);
  return structure;
}

namespace {

TGClass_TableStructure* FirstCoreStructureNamed(const TGClass_TableStructures& AStructures,
                                                std::string_view AStructureDescriptor) {
  for (std::int32_t i = 0; i < AStructures.Count(); ++i) {
    TGClass_TableStructure* structure = AStructures.Structure(i);
    if (structure != nullptr && SameTextAscii(structure->GetDescription()->Tab_Desc(), AStructureDescriptor))
      return structure;
  }
  return nullptr;
}

}  // namespace

// Looks in the core collection alone, by name and ignoring ASCII case. FIndexCoreStructures
// chooses between the cached index and a plain scan.
TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindDefinitionsCoreStructure(
    std::string_view AStructureDescriptor) const {
  const TGClass_TableStructures* structures = GetJSONExportCoreStructures();
  if (structures == nullptr) return nullptr;
  if (FIndexCoreStructures) return FindIndexedCoreStructure(*structures, AStructureDescriptor);
  return FirstCoreStructureNamed(*structures, AStructureDescriptor);
}

// Runs from lookups that are const, so even a read-only search can rewrite these cache fields.
// Keys are upper-cased names and emplace does not overwrite: with "Abc" at 0 and "ABC" at 3, the
// key "ABC" stays at position 0, which is also what the plain scan finds.
void TGClass_ObjectTypeDefinitions::RebuildCoreStructureIndex(const TGClass_TableStructures& AStructures) const {
  FCoreStructureIndex.clear();
  FCoreStructureIndex.reserve(static_cast<std::size_t>(AStructures.Count()));
  for (std::int32_t i = 0; i < AStructures.Count(); ++i)
    if (TGClass_TableStructure* structure = AStructures.Structure(i))
      FCoreStructureIndex.emplace(UpperCaseAscii(structure->GetDescription()->Tab_Desc()),
                                  TIndexedStructure{structure, i});  // the first stays
  // The address and the count together are the mark by which the next lookup recognises an
  // outdated index. A rename, or one removal paired with one addition, leaves both unchanged, so
  // FindIndexedCoreStructure also checks each entry it hits.
  FIndexedStructures = &AStructures;
  FIndexedStructureCount = AStructures.Count();
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindIndexedCoreStructure(
    const TGClass_TableStructures& AStructures, std::string_view AStructureDescriptor) const {
  // Besides catching additions and removals, this keeps every stored position below the current
  // count, so the positions can be used as they are further down.
  if (FIndexedStructures != &AStructures || FIndexedStructureCount != AStructures.Count())
    RebuildCoreStructureIndex(AStructures);
  const std::string key = UpperCaseAscii(AStructureDescriptor);
  for (bool rebuilt = false;; rebuilt = true) {
    const auto found = FCoreStructureIndex.find(key);
    // A miss does not prove absence, because a structure renamed since the last rebuild is still
    // filed under its former name. The scan settles it, at the price of a full pass for each name
    // that is not there.
    if (found == FCoreStructureIndex.end()) return FirstCoreStructureNamed(AStructures, AStructureDescriptor);
    // A hit is still that member at that place, under that name (mostly in the same case).
    TGClass_TableStructure* structure = AStructures.Structure(found->second.Position);
    // The remembered pointer is only compared, never followed, as its structure may have been
    // freed meanwhile. The name is read through the pointer the collection holds now.
    if (structure != nullptr && structure == found->second.Structure) {
      const std::string name = structure->GetDescription()->Tab_Desc();
      if (name == AStructureDescriptor || SameTextAscii(name, AStructureDescriptor)) return structure;
    }
    // Limits the loop to one rebuild. If "A" was renamed to "B", a lookup of "A" hits the old
    // entry, fails on the name, rebuilds, misses and ends in the scan, which returns null when no
    // other "A" exists.
    if (rebuilt) return FirstCoreStructureNamed(AStructures, AStructureDescriptor);
    RebuildCoreStructureIndex(AStructures);
  }
}

bool TGClass_ObjectTypeDefinitions::HasDefinitionsCoreStructure(std::string_view AStructureDescriptor) const {
  return FindDefinitionsCoreStructure(AStructureDescriptor) != nullptr;
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindDefinitionsDataStructure(
    std::string_view AStructureDescriptor) const {
  // Core structures come first in this walk, so a core structure wins over a derived one of the
  // same name.
  for (TGClass_TableStructure* structure : DefinitionsDataStructures())
    if (SameTextAscii(structure->GetDescription()->Tab_Desc(), AStructureDescriptor)) return structure;
  return nullptr;
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::ChooseMainTable(TStructureWalk walk, bool AIgnoreUnvisible,
                                                                       std::int64_t AOptionalTableOption) const {
  // The first structure that passes the filters is the fallback, and each later main table
  // replaces the result, so the last main table wins. For X (not main), Y (main), Z (main) the
  // result is Z; for X and W, neither of them main, it is X. Null means that nothing passed.
  TGClass_TableStructure* result = nullptr;
  for (TGClass_TableStructure* structure : walk) {
    const TGClass_TableDescription* description = structure->GetDescription();
    // Failing structures are passed over: ending the walk would hide a later visible main table.
    if (AIgnoreUnvisible && description->UnVisible()) continue;
    // An option of -1 switches this filter off. Other values must equal the whole Tab_Opt value; a
    // single shared bit is not enough.
    if (AOptionalTableOption != -1 && static_cast<std::int64_t>(description->Tab_Opt()) != AOptionalTableOption)
      continue;
    if (result == nullptr || description->IsMainTab()) result = structure;
  }
  return result;
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructure(
    std::string_view AObjectTypeDescriptor, std::int32_t ATableType, bool AIgnoreUnvisible,
    std::int64_t AOptionalTableOption) const {
  return ChooseMainTable(ObjectTypeCoreStructures(AObjectTypeDescriptor, ATableType), AIgnoreUnvisible,
                         AOptionalTableOption);
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructure(
    std::string_view AObjectTypeDescriptor, std::string_view AStructureDescriptor) const {
  // Searches only the tables listed by this object type. A structure that exists in the
  // definitions but is not among its core table names gives null.
  for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor))
    if (SameTextAscii(structure->GetDescription()->Tab_Desc(), AStructureDescriptor)) return structure;
  return nullptr;
}

std::string TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructureDescriptor(
    std::string_view AObjectTypeDescriptor, std::int32_t ATableType) const {
  const TGClass_TableStructure* structure = FindObjectTypeCoreStructure(AObjectTypeDescriptor, ATableType);
  // An empty string covers both an unknown object type and one without a table of this kind.
  return structure != nullptr ? structure->GetDescription()->Tab_Desc() : std::string();
}

void TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructures(std::string_view AObjectTypeDescriptor,
                                                                 TGClass_TableStructures& ATableStructures,
                                                                 bool AdupIgnore) const {
  for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    // The target also holds the copies made earlier in this loop, so with AdupIgnore a table
    // listed twice is copied once. Without it every listed entry adds a copy, even beside a table
    // that was there before the call.
    if (AdupIgnore && ATableStructures.HasTable(structure->GetDescription()->Tab_Desc())) continue;
    ATableStructures.AddClassCopyToCollection(structure);
  }
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeDataStructure(
    std::string_view AObjectTypeDescriptor, std::int32_t ATableType, bool AIgnoreUnvisible,
    std::int64_t AOptionalTableOption) const {
  return ChooseMainTable(ObjectTypeDataStructures(AObjectTypeDescriptor, ATableType), AIgnoreUnvisible,
                         AOptionalTableOption);
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeDataStructure(
    std::string_view AObjectTypeDescriptor, std::string_view AStructureDescriptor) const {
  // These two descriptors stand for the sounding data table of the object type, whatever its name.
  // They are matched exactly, and a null result is returned as it is, without a search by name.
  if (AStructureDescriptor == "->SMPSND" || AStructureDescriptor == "->MESSND")
    return FindObjectTypeDataStructure(AObjectTypeDescriptor, kSoundingDataKind);
  // For a prefixed descriptor the kind decides before the name, and the digits play no part:
  // "ABRT0001" and "ABRT0002" both resolve to the table chosen for kind 6. The search by name
  // follows only if the object type has no table of that kind.
  if (const std::int32_t kind = KindOfPrefixedDescriptor(AStructureDescriptor); kind >= 0)
    if (TGClass_TableStructure* structure = FindObjectTypeDataStructure(AObjectTypeDescriptor, kind)) return structure;
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(AObjectTypeDescriptor))
    if (SameTextAscii(structure->GetDescription()->Tab_Desc(), AStructureDescriptor)) return structure;
  return nullptr;
}

std::string TGClass_ObjectTypeDefinitions::FindObjectTypeDataStructureDesc(std::string_view AObjectTypeDescriptor,
                                                                           std::int32_t ATableType,
                                                                           bool AIgnoreUnvisible,
                                                                           std::int64_t AOptionalTableOption) const {
  const TGClass_TableStructure* structure =
      FindObjectTypeDataStructure(AObjectTypeDescriptor, ATableType, AIgnoreUnvisible, AOptionalTableOption);
  return structure != nullptr ? structure->GetDescription()->Tab_Desc() : std::string();
}

void TGClass_ObjectTypeDefinitions::RemoveObjectTypeCoreStructures(std::int32_t ATableType) {
  TGClass_TableStructures* structures = GetJSONExportCoreStructures();
  // The index advances only past structures that stay, because after AtFree the next one takes the
  // freed place. With kinds 10, 10, 6 and a request for 10, both removals happen at index 0.
  for (std::int32_t i = 0; i < structures->Count();) {
    TGClass_TableStructure* structure = structures->Structure(i);
    if (structure == nullptr || structure->GetDescription()->Tab_Type() != ATableType) {
      ++i;
      continue;
    }
    // Must come before AtFree, since the descriptor is read from the structure about to be freed.
    GetObjectTypes()->DeleteTable(structure->GetDescription()->Tab_Desc());
    structures->AtFree(i);
  }
}

// ---- Object types ----

TGClass_ObjectType* TGClass_ObjectTypeDefinitions::FindObjectType(std::string_view AObjectTypeDescriptor,
                                                                  bool ACheckCanCreateFlag) const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  TGClass_ObjectType* objectType = objectTypes != nullptr ? objectTypes->ObjectTypeByDescriptor(AObjectTypeDescriptor) : nullptr;
  // With the flag set, a type that exists but may not be created looks the same as an unknown one:
  // both give null. A caller that has to tell them apart must ask without the flag.
  if (objectType != nullptr && ACheckCanCreateFlag && !objectType->CanCreate()) return nullptr;
  return objectType;
}

bool TGClass_ObjectTypeDefinitions::HasObjectType(std::string_view AObjectTypeDescriptor,
                                                  bool ACheckCanCreateFlag) const {
  return FindObjectType(AObjectTypeDescriptor, ACheckCanCreateFlag) != nullptr;
}

bool TGClass_ObjectTypeDefinitions::HasObjectTypes() const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  return objectTypes != nullptr && objectTypes->Count() > 0;
}

void TGClass_ObjectTypeDefinitions::AddObjectType(const TGClass_ObjectTypeDefinitions& ASourceObjectTypeDefs,
                                                  std::string_view AObjectTypeDescriptor, bool AUpdateStructures,
                                                  bool ARemoveSystemData) {
  const TGClass_ObjectType* source = ASourceObjectTypeDefs.FindObjectType(AObjectTypeDescriptor);
  // An object type already present is left untouched, structures included, even with
  // AUpdateStructures set. Passing this same object as the source ends here too, so the loop below
  // does not alter the collection it is walking.
  if (HasObjectType(AObjectTypeDescriptor) || source == nullptr) return;
  GetObjectTypes()->AddClassCopyToCollection(source);
  TGClass_TableStructures* structures = GetJSONExportCoreStructures();
  for (TGClass_TableStructure* sourceStructure : ASourceObjectTypeDefs.ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    const TGClass_TableDescription* sourceDescription = sourceStructure->GetDescription();
    // Tables can be shared between object types, so a structure may already be here because of
    // another type. It then stays unless AUpdateStructures asks for replacement.
    if (TGClass_TableStructure* existing = FindDefinitionsCoreStructure(sourceDescription->Tab_Desc())) {
      const TGClass_TableDescription* existingDescription = existing->GetDescription();
      // A main sounding register is never replaced by one that is not.
      const bool keepMainRegister = sourceDescription->Tab_Type() == kSoundingRegisterKind &&
                                    !sourceDescription->IsMainTab() &&
                                    existingDescription->Tab_Type() == kSoundingRegisterKind &&
                                    existingDescription->IsMainTab();
      if (keepMainRegister || !AUpdateStructures) continue;
      // Pointers to the replaced structure become invalid here, including any a caller obtained
      // from an earlier lookup.
      structures->FreeI(existing);
    }
    // The structure is assembled part by part instead of being copied whole, so that
    // plausibilities and formulas can be left out when ARemoveSystemData is set.
    auto* added = static_cast<TGClass_TableStructure*>(
        structures->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
    // This is a plain member of the structure, outside its description and field definitions, so
    // the assignments below would not bring it along.
    added->PhysicalIndexFieldPRJ_ID = sourceStructure->PhysicalIndexFieldPRJ_ID;
    added->GetDescription()->AssignClass(sourceDescription);
    added->GetFieldDefs()->AddCollectionClassItems(sourceStructure->GetFieldDefs());
    if (!ARemoveSystemData) {
      if (added->GetPlausibilities() != nullptr) added->GetPlausibilities()->AssignClass(sourceStructure->GetPlausibilities());
      if (added->GetCalcFormulas() != nullptr) added->GetCalcFormulas()->AssignClass(sourceStructure->GetCalcFormulas());
    }
  }
  // Runs once after the loop, when the object type and all its tables are in place, because the
  // detection and the formulas depend on the complete set.
  CheckObjectTypeStructures();
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
}

// Simpler than AddObjectType: each structure is copied whole and added without a search for one of
// the same name, and CheckObjectTypeStructures is not run. Where a name occurs twice, a plain
// lookup by name returns the first.
void TGClass_ObjectTypeDefinitions::AddObjectTypeDef(const TGClass_ObjectTypeDefinitions& ASourceObjectTypeDefs,
                                                     std::string_view AObjectTypeDescriptor) {
  const TGClass_ObjectType* source = ASourceObjectTypeDefs.FindObjectType(AObjectTypeDescriptor);
  if (HasObjectType(AObjectTypeDescriptor) || source == nullptr) return;
  GetObjectTypes()->AddClassCopyToCollection(source);
  for (TGClass_TableStructure* structure : ASourceObjectTypeDefs.ObjectTypeCoreStructures(AObjectTypeDescriptor))
    GetJSONExportCoreStructures()->AddClassCopyToCollection(structure);
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
}

void TGClass_ObjectTypeDefinitions::RemoveObjectType(std::string_view AObjectTypeDescriptor) {
  TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr) return;
  // The type has to go before the structures are examined; otherwise its own table names would
  // still count as a use and keep its tables alive.
  GetObjectTypes()->FreeI(objectType);
  TGClass_TableStructures* structures = GetJSONExportCoreStructures();
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  // Frees every structure that no remaining object type lists, whether or not the removed type
  // used it. With A listing T1 and T2, B listing T2, and T3 listed by none, removing A frees T1
  // and T3 and keeps T2.
  for (std::int32_t i = 0; i < structures->Count();) {
    const TGClass_TableStructure* structure = structures->Structure(i);
    bool used = false;
    for (std::int32_t j = 0; structure != nullptr && j < objectTypes->Count() && !used; ++j) {
      const TGClass_ObjectType* other = objectTypes->ObjectType(j);
      used = other != nullptr && other->CoreTableNames()->HasString(structure->GetDescription()->Tab_Desc(), true);
    }
    // Empty places are stepped over and kept; the index stands still only after a removal, when
    // the next structure has moved into its place.
    if (used || structure == nullptr)
      ++i;
    else
      structures->AtFree(i);
  }
}

}  // namespace varnik
