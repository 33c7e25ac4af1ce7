// Editor investigation types: items, look-ups and the editor's choice list with the entry the
// user chose last, a node's data-edit information and the types of an object type; also the
// class IDs of these and of the comparison-list collection.
#include "catalogues/measurements/EditInvTypes.h"

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/measurements/CompListCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/RegistrySettings.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Provides the classes behind the measurement editor's choice of investigation types and fills
// that choice from the database. MEASUREMENTS_GetInvTypes asks the object type definitions for
// descriptors, resolves names and register kinds through the measurement description, and appends
// items to a TGClass_MESEditInvTypes. BuildList then turns those items into display texts and
// picks the entry to pre-select from the per-user settings. A TGClass_DataEditNodeInfo carries
// such a collection as a child. ProvideEditInvTypeAndCompListCollectionClasses registers the
// classes and their attribute names; the numbers in those tables are the item idents that the
// InitProperties methods set up.
void RegisterEditInvTypeAttributes() {
  RegisterVarnikAttributes(TGClass_MESEditInvType::StaticVarnikClass(),
                           {{1, "InvTypeDesc", "TG_PropertyString"}, {2, "InvTypeName", "TG_PropertyString"},
                            {3, "InvTypeRegType", "TG_PropertyByte"}, {4, "SampleTypeName", "TG_PropertyString"},
                            {5, "SampleTypeNumber", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_CompListDatTyp::StaticVarnikClass(),
                           {{1, "DatTyp", "TG_PropertyString"}, {2, "Groups", "TGClass_CompListGroups"},
                            {3, "Options", "TG_PropertyWord32"}});
  RegisterVarnikAttributes(TGClass_DataEditNodeInfo::StaticVarnikClass(),
                           {{1, "NodeInvTypes", "TGClass_MESEditInvTypes"}, {2, "NodeReadOnly", "TG_PropertyBoolean"},
                            {3, "ObjectTypeDesc", "TG_PropertyString"}});
}

constexpr std::int32_t kSampleTableType = 9;
// Inclusive upper bound of the sample type numbers tried; counting starts at 1 because 0 marks an
// item without a sample type.
constexpr std::int32_t kLastSampleTypeNumber = 20;

// The dictionary of the sample table's first primary sign field; null without one.
const TGClass_Dictionary* SampleKindDictionary(TGClass_Database& ADatabase, std::string_view ObjectTypeDescriptor) {
  // An object type without a sample table, or a table without field definitions, is a normal case
  // and ends in null, which the caller treats as having no sample types.
  const TGClass_TableStructure* samples =
      ADatabase.ObjectTypeDefinitions->FindObjectTypeDataStructure(ObjectTypeDescriptor, kSampleTableType);
  if (samples == nullptr || samples->GetFieldDefs() == nullptr) return nullptr;
  // A negative index means that the table has no primary sign field, so it must not reach
  // FieldDef.
  const std::int32_t signField = samples->GetFieldDefs()->GetFirstPrimarySignField();
  if (signField < 0) return nullptr;
  const std::string dictionaryName = samples->GetFieldDefs()->FieldDef(signField)->Field_Dic();
  if (dictionaryName.empty()) return nullptr;
  // The cast also gives null when the loaded object is not a TGClass_Dictionary.
  return dynamic_cast<const TGClass_Dictionary*>(ADatabase.DICTIONARY_LoadDictionary(dictionaryName, {}));
}

}  // namespace

void ProvideEditInvTypeAndCompListCollectionClasses() {
  ProvideVarnikClass(kCompListDatTypClassID, TGClass_CompListDatTyp::StaticVarnikClass(), {.HelpClassID = 8081});
  ProvideVarnikClass(kCompListCollectionClassID, TGClass_CompListCollection::StaticVarnikClass());
  ProvideVarnikClass(kMESEditInvTypeClassID, TGClass_MESEditInvType::StaticVarnikClass());
  ProvideVarnikClass(kMESEditInvTypesClassID, TGClass_MESEditInvTypes::StaticVarnikClass());
  ProvideVarnikClass(kDataEditNodeInfoClassID, TGClass_DataEditNodeInfo::StaticVarnikClass());
  RegisterEditInvTypeAttributes();
}

// ---- Item ----

VARNIK_CLASS_DEFINE(TGClass_MESEditInvType, TG_Varnik, "TGClass_MESEditInvType")

void TGClass_MESEditInvType::InitProperties() {
  // Each item needs its entry here and one with the same number in RegisterEditInvTypeAttributes;
  // a new item has to be added in both places.
  InitProperty<TG_PropertyString>(InvTypeDescIdent);
  InitProperty<TG_PropertyString>(InvTypeNameIdent);
  InitProperty<TG_PropertyByte>(InvTypeRegTypeIdent);
  InitProperty<TG_PropertyString>(SampleTypeNameIdent);
  InitProperty<TG_PropertyInt32>(SampleTypeNumberIdent);
}

TMesPointRegType TGClass_MESEditInvType::InvTypeRegType() const {
  return static_cast<TMesPointRegType>(GetPropertyValueEnum(InvTypeRegTypeIdent).AsInt32());
}

// The enumerator's number is what the item holds, in a byte property, so renumbering
// TMesPointRegType would change the meaning of existing items.
void TGClass_MESEditInvType::SetInvTypeRegType(TMesPointRegType value) {
  SetPropertyValueEnum(InvTypeRegTypeIdent, TVarValue(static_cast<std::int32_t>(value)));
}

// ---- Collection ----

VARNIK_CLASS_DEFINE(TGClass_MESEditInvTypes, TG_Varnik, "TGClass_MESEditInvTypes")

void TGClass_MESEditInvTypes::InitProperties() { LoadClassCollection(TGClass_MESEditInvType::StaticVarnikClass()); }

// The base class fills the options first, so that the member class set here is not overwritten.
void TGClass_MESEditInvTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_MESEditInvType::StaticVarnikClass();
}

TGClass_MESEditInvType* TGClass_MESEditInvTypes::InvType(std::int32_t index) const {
  return index >= 0 && index < Count() ? MemberAs<TGClass_MESEditInvType>(*this, index) : nullptr;
}

// Does not look for an existing item: several items may share a descriptor, which
// MEASUREMENTS_GetInvTypes uses to add one per sample type. The sample type name and number are
// left for the caller to set.
TGClass_MESEditInvType* TGClass_MESEditInvTypes::AddInvType(std::string_view descriptor, std::string_view name,
                                                            TMesPointRegType regType) {
  auto* item = static_cast<TGClass_MESEditInvType*>(AddClassToCollection(TGClass_MESEditInvType::StaticVarnikClass()));
  item->SetInvTypeDesc(descriptor);
  item->SetInvTypeName(name);
  item->SetInvTypeRegType(regType);
  return item;
}

// For example, let the settings hold type "P" and sample type 3, and the items be "W", "P", "P"
// with sample type 1 and "P" with sample type 3. Entry 1 is the first to match the type, entry 2
// changes nothing, and entry 3 matches both, so the answer is 3. Had the last sample type been 7,
// the answer would stay 1.
std::int32_t TGClass_MESEditInvTypes::BuildList(TStringList& List, std::vector<TGClass_MESEditInvType*>* items) const {
  const std::string lastInvType = RegReadString("ChildWindows", "MesEdit", "LastInvType", "");
  const std::int32_t lastSampleType = RegReadInteger("ChildWindows", "MesEdit", "LastSampleType", 0);
  List.Clear();
  // Both outputs are emptied together, since entry i and items[i] must belong to the same item.
  if (items != nullptr) items->clear();
  std::int32_t result = -1;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MESEditInvType* item = InvType(i);
    if (item == nullptr) continue;
    std::string entry = item->InvTypeName();
    if (!item->SampleTypeName().empty()) entry += " : " + item->SampleTypeName();
    // The pairing with items relies on Add appending; a sorted list would place entries elsewhere
    // and break it.
    const std::int32_t index = List.Add(std::move(entry));
    if (items != nullptr) items->push_back(item);
    if (!SameTextAscii(item->InvTypeDesc(), lastInvType)) continue;
    // The first item of the last investigation type, unless one also has the last sample type.
    if (result == -1) result = index;
    // The test for 0 keeps an item without a sample type from matching the setting's default of 0
    // and displacing the first hit.
    if (item->SampleTypeNumber() != 0 && item->SampleTypeNumber() == lastSampleType) result = index;
  }
  // Nothing matched the settings, for instance on first use or when the last type is not offered
  // for this node.
  if (result == -1 && Count() > 0) result = 0;
  return result;
}

TGClass_MESEditInvType* TGClass_MESEditInvTypes::FindINVType(TMesPointRegType MesPointRegType) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_MESEditInvType* item = InvType(i); item != nullptr && item->InvTypeRegType() == MesPointRegType)
      return item;
  return nullptr;
}

// With several items of one descriptor, the lookup gives the first. In a list filled by
// MEASUREMENTS_GetInvTypes that is the item without a sample type, because it is added before its
// sample type variants.
TGClass_MESEditInvType* TGClass_MESEditInvTypes::FindINVType(std::string_view InvTypeDescriptor) const {
  return dynamic_cast<TGClass_MESEditInvType*>(
      CollectionClassItemByValue(TGClass_MESEditInvType::InvTypeDescIdent, TVarValue(InvTypeDescriptor)));
}

// An empty answer means that no item has this register kind.
std::string TGClass_MESEditInvTypes::FindINVTypeDesc(TMesPointRegType MesPointRegType) const {
  const TGClass_MESEditInvType* item = FindINVType(MesPointRegType);
  return item != nullptr ? item->InvTypeDesc() : std::string();
}

// ---- Data-edit information of a node ----

VARNIK_CLASS_DEFINE(TGClass_DataEditNodeInfo, TG_Varnik, "TGClass_DataEditNodeInfo")

void TGClass_DataEditNodeInfo::InitProperties() {
  // The collection is created together with the node information, so NodeInvTypes has a child to
  // return without a separate set-up step.
  InitVarnikClass<TGClass_MESEditInvTypes>(NodeInvTypesIdent);
  InitProperty<TG_PropertyByte>(NodeReadOnlyIdent);
  InitProperty<TG_PropertyString>(ObjectTypeDescIdent);
}

TGClass_MESEditInvTypes* TGClass_DataEditNodeInfo::NodeInvTypes() const {
  return ChildAs<TGClass_MESEditInvTypes>(*this, NodeInvTypesIdent);
}

// ---- Investigation types of an object type ----

void MEASUREMENTS_GetInvTypes(TGClass_Database& ADatabase, std::string_view ObjectTypeDescriptor,
                              TGClass_MESEditInvTypes& MESEditInvTypes) {
  // Without a measurement description, its types or the object type definitions, the collection is
  // left as it was. Since entries are only appended, a second call on the same collection adds
  // them again.
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  const TGClass_MeasurementInvTypes* invTypes = description != nullptr ? description->GetInvTypes() : nullptr;
  if (invTypes == nullptr || ADatabase.ObjectTypeDefinitions == nullptr) return;
  TStringList descriptors;
  // dupIgnore takes effect only in a sorted list, so sorting both orders the descriptors and drops
  // repeated ones.
  descriptors.SetSorted(true);
  descriptors.SetDuplicates(dupIgnore);
  ADatabase.ObjectTypeDefinitions->GetObjectTypeInvTypes(ObjectTypeDescriptor, descriptors);
  for (std::int32_t i = 0; i < descriptors.Count(); ++i) {
    const std::string& descriptor = descriptors[i];
    const std::string name = invTypes->GetInvTypeName(descriptor);
    // A descriptor for which the measurement description has no name is not offered.
    if (name.empty()) continue;
    const TMesPointRegType regType = invTypes->GetRegType(descriptor);
    // The plain entry comes first and is added even for a samples register, so the type stays
    // selectable when no dictionary or sample type name is found.
    MESEditInvTypes.AddInvType(descriptor, name, regType);
    if (regType != mprt_PrbReg) continue;
    const TGClass_Dictionary* dictionary = SampleKindDictionary(ADatabase, ObjectTypeDescriptor);
    if (dictionary == nullptr) continue;
    // Numbers without a name are skipped, not treated as the end. If only 1 and 3 are named, the
    // type gets three entries: the plain one, then those for sample types 1 and 3.
    for (std::int32_t number = 1; number <= kLastSampleTypeNumber; ++number) {
      const std::string sampleTypeName = dictionary->TYPES_GetCodeTypeName(number);
      if (sampleTypeName.empty()) continue;
      TGClass_MESEditInvType* item = MESEditInvTypes.AddInvType(descriptor, name, regType);
      item->SetSampleTypeName(sampleTypeName);
      item->SetSampleTypeNumber(number);
    }
  }
}

}  // namespace varnik
