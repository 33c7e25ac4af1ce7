// The read-only questions the rest of the system asks a definitions set about its object types:
// names and flags, object types by tables, investigation types, layer queries and ground
// descriptions, and whether an object type of a database may be installed.
#include "model/definitions/DefinitionsQueries.h"
#include "model/definitions/GroundDescriptionConfigs.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/model/ViewInterfaces.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/ui/UIBridge.h"
#include "core/util/FileFunctions.h"
#include "core/util/RegisteredSlot.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// GetLayerQueryTableDescriptor accepts layer tables of both this kind and the versioned one;
// GroundDescription_Exists looks at this kind alone.
constexpr std::int32_t kLayerDataKind = 2;
constexpr std::int32_t kVersionedLayerDataKind = 19;
constexpr std::int32_t kLinkFromLocKind = 12;
constexpr std::int32_t kGeometryKind = 34;
constexpr std::int32_t kSampleKind = 9;
// Investigation types of any other length are left out of the lists that GetObjectTypeInvTypes
// builds.
constexpr int kInvTypeLength = 3;
// Passed in place of an option bit to drop that condition.
constexpr std::int32_t kAllTypes = -1;
// This is a bit number, not a mask: OptionBitSet shifts the options by it.
constexpr std::int32_t kDocumentDescriptionBit = TGClass_ObjectType::otob_IsDocumentDescription;
// Fields 0 and 1 of a layer table are its keys, never layer-query variables.
constexpr std::int32_t kFirstLayerQueryField = 2;

// With options 5, binary 101, bit 2 gives true and bit 1 false, while kAllTypes passes every
// object type. The range is tested before the shift, because C++ leaves a shift by a negative or
// too large count undefined; a bit outside 0 to 31 simply counts as not set.
bool OptionBitSet(const TGClass_ObjectType& objectType, std::int32_t bit) {
  return bit == kAllTypes || (bit >= 0 && bit < 32 && ((objectType.Options() >> bit) & 1u) != 0);
}

// The bracketed descriptor keeps object types with equal display names apart, which
// ListViewUI_GetObjectTypeNames needs to find each object again by its text.
std::string NameWithDescriptor(const TGClass_ObjectType& objectType) {
  return objectType.DisplayNameCLDefault() + " [" + objectType.Descriptor() + "]";
}

// The descriptor filter of GetObjectTypeNames; empty means every object type.
class TObjectTypeFilter {
 public:
  // The word "$VLQTYPES" switches to the layer-query rule; any other text is read as a
  // comma-separated list of descriptors. "ab,,CD" yields AB and CD, since empty pieces are
  // dropped. A text of nothing but commas therefore leaves no descriptor and lets every object
  // type through.
  explicit TObjectTypeFilter(std::string_view onlyThisTypes) {
    if (SameTextAscii(onlyThisTypes, "$VLQTYPES")) {
      FLayerQueryTypes = true;
      return;
    }
    TStringList items;
    SplitAtChar(onlyThisTypes, U',', items, false, true);
    for (const std::string& item : items)
      if (!item.empty()) FDescriptors.Add(UpperCaseAscii(item));
  }
  bool Passes(std::string_view descriptor) const {
    if (FLayerQueryTypes) return IsLayerQueryObjectType(descriptor);
    return FDescriptors.Empty() || FDescriptors.IndexOf(descriptor) >= 0;
  }

 private:
  // While this is set, FDescriptors stays empty and is not consulted, so the empty list does not
  // let everything pass.
  bool FLayerQueryTypes = false;
  TStringList FDescriptors;
};

bool HasStructureDescriptor(TStructureWalk walk, std::string_view descriptor) {
  for (const TGClass_TableStructure* structure : walk)
    if (SameTextAscii(structure->GetDescription()->Tab_Desc(), descriptor)) return true;
  return false;
}

// Visits the object types in list order and copes with a missing list and with null entries. There
// is no early exit, so callers that want only the first match remember it and ignore the rest. A
// visitor must not remove object types, as the next one would move to the current index and be
// passed over.
template <class Visit>
void ForEachObjectType(const TGClass_ObjectTypeDefinitions& definitions, Visit&& visit) {
  const TGClass_ObjectTypes* objectTypes = definitions.GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (TGClass_ObjectType* objectType = objectTypes->ObjectType(i)) visit(*objectType);
}

}  // namespace

// ---- Layer-description configurations ----

const TLTO_TabSet& QueryTabSet() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const TLTO_TabSet tabs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 18, 19};
  return tabs;
}

// ---- Names and flags of one object type ----

std::string TGClass_ObjectTypeDefinitions::ObjectTypeDisplayNameIPLocalized(
    std::string_view AObjectTypeDescriptor) const {
  // An unknown descriptor is no error: the name queries answer with an empty text and the flag
  // queries below with false.
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return objectType != nullptr ? objectType->DisplayNameIPLocalized() : std::string();
}

// Returns the default display name, the same text the name lists are built from.
std::string TGClass_ObjectTypeDefinitions::ObjectTypeDisplayNameUILocalized(
    std::string_view AObjectTypeDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return objectType != nullptr ? objectType->DisplayNameCLDefault() : std::string();
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeIsDocumentDescription(std::string_view AObjectTypeDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return objectType != nullptr && objectType->IsDocumentDescription();
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeIsGraphicAttribute(std::string_view AObjectTypeDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return objectType != nullptr && objectType->IsGraphicAttribute();
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeHasDynamicUnits(std::string_view AObjectTypeDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  return objectType != nullptr && objectType->HasDynamicUnits();
}

// One table that forbids deleting records is enough for true; without any data table the answer is
// false.
bool TGClass_ObjectTypeDefinitions::ObjectTypeHasNoDeleteRecordFlags(std::string_view AObjectTypeDescriptor) const {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(AObjectTypeDescriptor))
    if (!structure->GetDescription()->AllowDeleteRecord()) return true;
  return false;
}

// Both results are always assigned, so an unknown object type clears whatever the caller's strings
// held before.
void TGClass_ObjectTypeDefinitions::ObjectTypeInputCategoryInfo(std::string_view AObjectTypeDescriptor,
                                                                std::string& AInputCategory,
                                                                std::string& AInputCategoryName) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  AInputCategory = objectType != nullptr ? objectType->CurrentInputCategory : std::string();
  AInputCategoryName = objectType != nullptr ? objectType->CurrentInputCategoryName() : std::string();
}

// Two things must hold: the option bit is set and the object type has a core table of the linking
// kind. ALnkStr and AInvT are written only when the answer is true; otherwise they keep their
// earlier contents.
bool TGClass_ObjectTypeDefinitions::ObjectTypeNeedLink(std::string_view AObjectTypeDescriptor, std::string& ALnkStr,
                                                       std::string& AInvT) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr || !OptionBitSet(*objectType, TGClass_ObjectType::otob_NeedLink)) return false;
  // The loop serves to fetch the first matching table and returns in its first pass; falling
  // through means there is none.
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor, kLinkFromLocKind)) {
    ALnkStr = structure->GetDescription()->Tab_Desc();
    AInvT = structure->GetDescription()->GetInvTypeDesc();
    return true;
  }
  return false;
}

// ---- Lists and counts of object types ----

void TGClass_ObjectTypeDefinitions::GetObjectTypeNames(TStringList& AList, std::int32_t ASpezType1,
                                                       std::int32_t ASpezType2, bool AAddDescriptor,
                                                       std::string_view AOnlyThisTypes,
                                                       std::vector<TG_Varnik*>* AObjects) const {
  // The other overloads, the counts and the list view all end here, so a change to the filtering
  // affects them together. An object type has to satisfy both option bits and the descriptor
  // filter. AList is not cleared; matching names are added to what it already holds.
  const TObjectTypeFilter filter(AOnlyThisTypes);
  ForEachObjectType(*this, [&](TGClass_ObjectType& objectType) {
    if (!OptionBitSet(objectType, ASpezType1) || !OptionBitSet(objectType, ASpezType2)) return;
    if (!filter.Passes(objectType.Descriptor())) return;
    AList.Add(AAddDescriptor ? NameWithDescriptor(objectType) : objectType.DisplayNameCLDefault());
    // Pushed in step with the name, so entry i of the objects belongs to entry i of the names,
    // provided that both start empty and the list is not sorted. The pointers still belong to the
    // definitions and are valid only as long as the object types exist.
    if (AObjects != nullptr) AObjects->push_back(&objectType);
  });
}

void TGClass_ObjectTypeDefinitions::GetObjectTypeNames(TStringList& AList, std::int32_t ASpezType1,
                                                       bool AAddDescriptor, std::string_view AOnlyThisTypes) const {
  GetObjectTypeNames(AList, ASpezType1, kAllTypes, AAddDescriptor, AOnlyThisTypes);
}

void TGClass_ObjectTypeDefinitions::GetObjectTypeNames(TStringList& AList, std::string_view AOnlyThisTypes,
                                                       std::vector<TG_Varnik*>* AObjects) const {
  GetObjectTypeNames(AList, kAllTypes, kAllTypes, true, AOnlyThisTypes, AObjects);
}

void TGClass_ObjectTypeDefinitions::ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AListViewHandler,
                                                                  std::int32_t ASpezType1, std::int32_t ASpezType2,
                                                                  std::string_view AOnlyThisTypes) const {
  if (AListViewHandler == nullptr) return;
  // These two are filled in parallel and stay unsorted, because the position of a name is the key
  // to its object.
  TStringList names;
  std::vector<TG_Varnik*> objects;
  GetObjectTypeNames(names, ASpezType1, ASpezType2, true, AOnlyThisTypes, &objects);
  // Sorted as a sorted text list sorts; the descriptor makes every entry unique, so each finds
  // its object type again by its text.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupAccept);
  sorted.AddStrings(names);
  std::vector<TG_Varnik*> sortedObjects;
  // Carries the sorted order over to the objects. If names holds "B [2]" and "A [1]", sorted
  // starts with "A [1]", which is found at index 1, so objects[1] comes first and objects[0]
  // second. The search has to respect case, otherwise entries differing only in case could lead to
  // the wrong object.
  for (const std::string& name : sorted)
    sortedObjects.push_back(objects[static_cast<std::size_t>(IndexOfCaseSensitive(names, name))]);
  // Clearing and refilling happen inside one update, with names and objects handed over in
  // matching order.
  WithinUpdate(*AListViewHandler, [&] {
    AListViewHandler->Clear();
    AListViewHandler->AddDescItems(sorted, sortedObjects);
  });
}

void TGClass_ObjectTypeDefinitions::ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AListViewHandler,
                                                                  std::int32_t ASpezType1,
                                                                  std::string_view AOnlyThisTypes) const {
  ListViewUI_GetObjectTypeNames(AListViewHandler, ASpezType1, kAllTypes, AOnlyThisTypes);
}

void TGClass_ObjectTypeDefinitions::ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AListViewHandler,
                                                                  std::string_view AOnlyThisTypes) const {
  ListViewUI_GetObjectTypeNames(AListViewHandler, kAllTypes, kAllTypes, AOnlyThisTypes);
}

// Counts by building the name list, so the result follows the same rules as GetObjectTypeNames.
// The descriptors are left out because only the number of entries matters.
std::int32_t TGClass_ObjectTypeDefinitions::CountObjectTypes(std::int32_t ASpezType1, std::int32_t ASpezType2) const {
  TStringList names;
  GetObjectTypeNames(names, ASpezType1, ASpezType2, false, "");
  return names.Count();
}

std::int32_t TGClass_ObjectTypeDefinitions::CountObjectTypes(std::int32_t ASpezType1) const {
  return CountObjectTypes(ASpezType1, kAllTypes);
}

bool TGClass_ObjectTypeDefinitions::HasADCTypes() const { return CountObjectTypes(kDocumentDescriptionBit) > 0; }

// Gets its answer through the "$VLQTYPES" filter, while HasVLQTypes asks IsLayerQueryObjectType
// directly. Both rest on the same test over the same object types, so a change to one must keep
// them in agreement.
bool TGClass_ObjectTypeDefinitions::HasLayerQueryObjectTypes() const {
  TStringList names;
  GetObjectTypeNames(names, "$VLQTYPES");
  return !names.Empty();
}

bool TGClass_ObjectTypeDefinitions::HasVLQTypes() const {
  bool found = false;
  ForEachObjectType(*this, [&found](const TGClass_ObjectType& objectType) {
    // Once a match is found, the short circuit spares the remaining tests, although the walk
    // itself goes on to the end.
    found = found || IsLayerQueryObjectType(objectType.Descriptor());
  });
  return found;
}

void TGClass_ObjectTypeDefinitions::GetObjectTypesWithGeometryTable(TStringList& AObjectTypeDescList) const {
  AObjectTypeDescList.Clear();
  ForEachObjectType(*this, [&](const TGClass_ObjectType& objectType) {
    // The loop only tests whether a geometry table exists. The return leaves the visitor, not the
    // method, so an object type with several such tables is listed once and the walk continues
    // with the next.
    for ([[maybe_unused]] const TGClass_TableStructure* structure :
         ObjectTypeDataStructures(objectType.Descriptor(), kGeometryKind)) {
      AObjectTypeDescList.Add(NameWithDescriptor(objectType));
      return;
    }
  });
}

// Collects direct and indirect links depth first. If A links to B, and B to C and A, asking for A
// gives B, C, A, so the starting type can itself appear when the links form a cycle. The list is
// not cleared, because the recursion shares it as its record of visited types; descriptors the
// caller put in beforehand are neither repeated nor followed.
void TGClass_ObjectTypeDefinitions::GetLinkedObjectTypes(std::string_view AObjectTypeDesc,
                                                         TStringList& ADescList) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  if (objectType == nullptr || objectType->LinkedObjectTypes() == nullptr) return;
  const TGClass_StringList* linked = objectType->LinkedObjectTypes();
  for (std::int32_t i = 0; i < linked->Count(); ++i) {
    const std::string descriptor = linked->GetString(i);
    // Listed descriptors are not followed again, which ends every cycle.
    if (ADescList.IndexOf(descriptor) >= 0 || !HasObjectType(descriptor)) continue;
    // Must be added before the recursive call. Otherwise a link back to this descriptor would not
    // be recognised and the recursion would not end.
    ADescList.Add(descriptor);
    GetLinkedObjectTypes(descriptor, ADescList);
  }
}

// ---- Object types by tables ----

std::string TGClass_ObjectTypeDefinitions::GetObjectTypesByTabList(const TStringList& ATabList,
                                                                   TStringList* ALocTypesList, std::int32_t AFromTab,
                                                                   bool ALocTypeMustHaveAllTabs) const {
  std::string result;
  // The list is optional and is emptied first, unlike in GetObjectTypeNames, which adds to it.
  if (ALocTypesList != nullptr) ALocTypesList->Clear();
  ForEachObjectType(*this, [&](const TGClass_ObjectType& objectType) {
    const std::string descriptor = objectType.Descriptor();
    // The starting values decide what happens when AFromTab leaves no table to check: with
    // ALocTypeMustHaveAllTabs every object type passes, without it none does. For tables T1 and T2
    // and an object type that has only T1, all ends false and any true.
    bool all = true, any = false;
    // Tables before AFromTab are ignored, and a negative start counts as 0.
    for (int i = std::max(AFromTab, 0); i < ATabList.Count(); ++i) {
      const bool found = FindObjectTypeCoreStructure(descriptor, ATabList[i]) != nullptr;
      all = all && found;
      any = any || found;
    }
    if (!(ALocTypeMustHaveAllTabs ? all : any)) return;
    if (ALocTypesList != nullptr) ALocTypesList->Add(descriptor);
    // The separator goes in front of each name except the first, so the text has no trailing
    // comma. It holds display names, while ALocTypesList receives descriptors.
    result += (result.empty() ? "" : ", ") + objectType.DisplayNameCLDefault();
  });
  return result;
}

// With a single table, having all tables and having any of them mean the same, so the true passed
// here has no influence on the result.
std::string TGClass_ObjectTypeDefinitions::GetObjectTypesByTabList(TStringList* ALocTypesList,
                                                                   std::string_view ATabDesc) const {
  TStringList tables;
  tables.Add(std::string(ATabDesc));
  return GetObjectTypesByTabList(tables, ALocTypesList, 0, true);
}

// Where several object types share the table, the first in list order wins, and null means that
// none has it. The object type returned remains the property of the definitions.
TGClass_ObjectType* TGClass_ObjectTypeDefinitions::FindObjectTypeByTable(std::string_view ATableDescriptor) const {
  TGClass_ObjectType* result = nullptr;
  ForEachObjectType(*this, [&](TGClass_ObjectType& objectType) {
    if (result == nullptr && FindObjectTypeCoreStructure(objectType.Descriptor(), ATableDescriptor) != nullptr)
      result = &objectType;
  });
  return result;
}

std::string TGClass_ObjectTypeDefinitions::FindObjectTypeDescByTable(std::string_view ATableDescriptor) const {
  const TGClass_ObjectType* objectType = FindObjectTypeByTable(ATableDescriptor);
  return objectType != nullptr ? objectType->Descriptor() : std::string();
}

// ---- Investigation types ----

void TGClass_ObjectTypeDefinitions::GetObjectTypeInvTypes(std::string_view AObjectTypeDescriptor,
                                                          TStringList& AList) const {
  // Adds to the list without clearing it and skips types already present. GetAllInvTypes and
  // GetObjectInvTypes rely on this to merge the results of several object types into one list
  // without repeats.
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(AObjectTypeDescriptor)) {
    std::string invType = structure->GetDescription()->Tab_InvestigationType();
    if (CharLength(invType) == kInvTypeLength && AList.IndexOf(invType) < 0) AList.Add(std::move(invType));
  }
}

void TGClass_ObjectTypeDefinitions::GetAllInvTypes(TStringList& AList) const {
  ForEachObjectType(*this, [&](const TGClass_ObjectType& objectType) {
    GetObjectTypeInvTypes(objectType.Descriptor(), AList);
  });
}

void TGClass_ObjectTypeDefinitions::GetObjectInvTypes(const TStringList& AObjectTypes, TStringList& AList) const {
  for (const std::string& descriptor : AObjectTypes) GetObjectTypeInvTypes(descriptor, AList);
}

// Compares without regard to ASCII case and without the length rule of GetObjectTypeInvTypes, so
// it can confirm a type which that method leaves out of its list.
bool TGClass_ObjectTypeDefinitions::ObjectTypeHasInvType(std::string_view AObjectTypeDescriptor,
                                                         std::string_view AInvestigationType) const {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(AObjectTypeDescriptor))
    if (SameTextAscii(structure->GetDescription()->Tab_InvestigationType(), AInvestigationType)) return true;
  return false;
}

// The first matching table whose kind is decisive settles the answer; a matching table of another
// kind does not end the search. With matching tables of kind 2 and then 9 the result is rt_PRBREG.
// If no table decides, or the investigation type is unknown, the answer is rt_LOCREG.
LTPRegType TGClass_ObjectTypeDefinitions::GetRegisterType(std::string_view AInvType) const {
  for (const TGClass_TableStructure* structure : DefinitionsDataStructures()) {
    const TGClass_TableDescription* description = structure->GetDescription();
    if (!SameTextAscii(description->GetInvTypeDesc(), AInvType)) continue;
    const std::int32_t kind = description->Tab_Type();
    if (kind == kSampleKind) return rt_PRBREG;
    // Pipes and installations, filter data and their versioned twins.
    if (kind == 6 || kind == 8 || kind == 29 || kind == 31) return rt_FILREG;
  }
  return rt_LOCREG;
}

// Goes from the investigation type to its table, and from there to the first object type that has
// a data table of the same descriptor. The result is empty when either step finds nothing.
std::string TGClass_ObjectTypeDefinitions::FindObjectTypeDescriptorForInvType(
    std::string_view AInvTypeDescriptor) const {
  const TGClass_TableStructure* structure = FindInvTypeStructure(AInvTypeDescriptor);
  if (structure == nullptr) return {};
  const std::string tableDescriptor = structure->GetDescription()->Tab_Desc();
  std::string result;
  ForEachObjectType(*this, [&](const TGClass_ObjectType& objectType) {
    // Testing result first keeps the earliest match, since the walk cannot be stopped.
    if (result.empty() && HasStructureDescriptor(ObjectTypeDataStructures(objectType.Descriptor()), tableDescriptor))
      result = objectType.Descriptor();
  });
  return result;
}

// ---- Layer queries and ground descriptions ----

std::string TGClass_ObjectTypeDefinitions::GetLayerQueryTableDescriptor(std::string_view AObjectTypeDescriptor) const {
  // A ground-description table anywhere in the definitions takes precedence for every object type,
  // so the argument matters only when there is none. In that case the first layer table that
  // IsLayerQueryTable accepts for the object type is used, and an empty text means that no table
  // fits.
  if (std::string ground = GroundDescription_GetObjectStructureDescriptor(); !ground.empty()) return ground;
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(AObjectTypeDescriptor)) {
    const TGClass_TableDescription* description = structure->GetDescription();
    const std::int32_t kind = description->Tab_Type();
    if ((kind == kLayerDataKind || kind == kVersionedLayerDataKind) &&
        IsLayerQueryTable(AObjectTypeDescriptor, description->Tab_Desc()))
      return description->Tab_Desc();
  }
  return {};
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::GetLayerQueryTableStructure(
    std::string_view AObjectTypeDescriptor) const {
  return FindDefinitionsDataStructure(GetLayerQueryTableDescriptor(AObjectTypeDescriptor));
}

// Adds the variables of all layer-query object types to AList, which is not cleared. Ground
// descriptions take their names from their configuration, other layer tables from their field
// definitions.
void TGClass_ObjectTypeDefinitions::GetLayerQueryFields(TStringList& AList) const {
  TStringList names;
  std::vector<TG_Varnik*> objectTypes;
  GetObjectTypeNames(names, "$VLQTYPES", &objectTypes);
  for (const TG_Varnik* entry : objectTypes) {
    // The cast needs no check, because GetObjectTypeNames puts nothing but object types into this
    // list.
    const std::string descriptor = static_cast<const TGClass_ObjectType*>(entry)->Descriptor();
    const TGClass_TableStructure* structure = GetLayerQueryTableStructure(descriptor);
    // An object type without a layer table contributes no fields and does not stop the others.
    if (structure == nullptr) continue;
    if (structure->GetDescription()->IsObjectGroundDescription()) {
      // Without its configuration the object type is left out; the server shows no message.
      const std::string table = structure->GetDescription()->Tab_Desc();
      if (const IGroundDescriptionConfig* config = GroundDescriptionConfigs().FindUGL(table)) config->GetVLQVarNames(AList);
      continue;
    }
    // Only dictionary fields are offered here, and the object type's descriptor is passed as their
    // prefix, so equal field names of different object types can be told apart.
    structure->GetFieldDefs()->GetFieldNamesExt(AList, {lbtvo_DictionaryFieldsOnly}, descriptor,
                                                kFirstLayerQueryField, -1);
  }
}

// Returns the descriptor of the first ground-description table in the whole definitions set, or an
// empty text. GroundDescription_HasObjectStructure and GetLayerQueryTableDescriptor both read that
// empty text as "there is none".
std::string TGClass_ObjectTypeDefinitions::GroundDescription_GetObjectStructureDescriptor() const {
  for (const TGClass_TableStructure* structure : DefinitionsDataStructures())
    if (structure->GetDescription()->IsObjectGroundDescription()) return structure->GetDescription()->Tab_Desc();
  return {};
}

bool TGClass_ObjectTypeDefinitions::GroundDescription_HasObjectStructure() const {
  return !GroundDescription_GetObjectStructureDescriptor().empty();
}

// Unlike GroundDescription_HasObjectStructure this asks about one object type, and only its core
// layer tables count.
bool TGClass_ObjectTypeDefinitions::GroundDescription_Exists(std::string_view AObjectDescriptor) const {
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectDescriptor, kLayerDataKind))
    if (structure->GetDescription()->IsObjectGroundDescription()) return true;
  return false;
}

// Reduces a selection that begins with the ground-description table to the bare table descriptor.
// With the table "GD", the selection "GD_X" becomes "GD", while "AB" comes back unchanged. The
// comparison respects case.
std::string TGClass_ObjectTypeDefinitions::GroundDescription_GetSelection(std::string_view ASelectionObject) const {
  const std::string ground = GroundDescription_GetObjectStructureDescriptor();
  // The test for an empty descriptor is needed because every text starts with an empty one;
  // without it, definitions that have no ground description would turn each selection into an
  // empty text.
  if (!ground.empty() && ASelectionObject.starts_with(ground)) return ground;
  return std::string(ASelectionObject);
}

// ---- Installation check ----

bool TGClass_ObjectTypeDefinitions::CheckInstallObjectType(std::string_view AObjectTypeDescriptor) const {
  // An object type the system already has is accepted without a question. Only if it is missing
  // there, or no system definitions exist, does the decision go to the user interface.
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system != nullptr && system->HasObjectType(AObjectTypeDescriptor)) return true;
  // The server assigns no install handler, so it answers false here.
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  const std::string name = objectType != nullptr ? objectType->DisplayNameCLDefault() : std::string("???");
  return TVarnikUIBridge::Ask(VarnikUIBridge().UIOnInstallObjectType, AObjectTypeDescriptor, std::string_view(name));
}

}  // namespace varnik
