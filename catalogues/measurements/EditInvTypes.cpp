// Editor investigation types: items, look-ups and the editor's choice list with the entry the
// user chose last; also the class IDs of these and of the comparison-list collection.
#include "catalogues/measurements/EditInvTypes.h"

#include "catalogues/measurements/CompListCollection.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/RegistrySettings.h"

namespace varnik {

namespace {

void RegisterEditInvTypeAttributes() {
  RegisterVarnikAttributes(TGClass_MESEditInvType::StaticVarnikClass(),
                           {{1, "InvTypeDesc", "TG_PropertyString"}, {2, "InvTypeName", "TG_PropertyString"},
                            {3, "InvTypeRegType", "TG_PropertyByte"}, {4, "SampleTypeName", "TG_PropertyString"},
                            {5, "SampleTypeNumber", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_CompListDatTyp::StaticVarnikClass(),
                           {{1, "DatTyp", "TG_PropertyString"}, {2, "Groups", "TGClass_CompListGroups"},
                            {3, "Options", "TG_PropertyWord32"}});
}

}  // namespace

void ProvideEditInvTypeAndCompListCollectionClasses() {
  ProvideVarnikClass(kCompListDatTypClassID, TGClass_CompListDatTyp::StaticVarnikClass(), {.HelpClassID = 8081});
  ProvideVarnikClass(kCompListCollectionClassID, TGClass_CompListCollection::StaticVarnikClass());
  ProvideVarnikClass(kMESEditInvTypeClassID, TGClass_MESEditInvType::StaticVarnikClass());
  ProvideVarnikClass(kMESEditInvTypesClassID, TGClass_MESEditInvTypes::StaticVarnikClass());
  RegisterEditInvTypeAttributes();
}

// ---- Item ----

VARNIK_CLASS_DEFINE(TGClass_MESEditInvType, TG_Varnik, "TGClass_MESEditInvType")

void TGClass_MESEditInvType::InitProperties() {
  InitProperty<TG_PropertyString>(InvTypeDescIdent);
  InitProperty<TG_PropertyString>(InvTypeNameIdent);
  InitProperty<TG_PropertyByte>(InvTypeRegTypeIdent);
  InitProperty<TG_PropertyString>(SampleTypeNameIdent);
  InitProperty<TG_PropertyInt32>(SampleTypeNumberIdent);
}

TMesPointRegType TGClass_MESEditInvType::InvTypeRegType() const {
  return static_cast<TMesPointRegType>(GetPropertyValueEnum(InvTypeRegTypeIdent).AsInt32());
}

void TGClass_MESEditInvType::SetInvTypeRegType(TMesPointRegType value) {
  SetPropertyValueEnum(InvTypeRegTypeIdent, TVarValue(static_cast<std::int32_t>(value)));
}

// ---- Collection ----

VARNIK_CLASS_DEFINE(TGClass_MESEditInvTypes, TG_Varnik, "TGClass_MESEditInvTypes")

void TGClass_MESEditInvTypes::InitProperties() { LoadClassCollection(TGClass_MESEditInvType::StaticVarnikClass()); }

void TGClass_MESEditInvTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_MESEditInvType::StaticVarnikClass();
}

TGClass_MESEditInvType* TGClass_MESEditInvTypes::InvType(std::int32_t index) const {
  return index >= 0 && index < Count() ? MemberAs<TGClass_MESEditInvType>(*this, index) : nullptr;
}

TGClass_MESEditInvType* TGClass_MESEditInvTypes::AddInvType(std::string_view descriptor, std::string_view name,
                                                            TMesPointRegType regType) {
  auto* item = static_cast<TGClass_MESEditInvType*>(AddClassToCollection(TGClass_MESEditInvType::StaticVarnikClass()));
  item->SetInvTypeDesc(descriptor);
  item->SetInvTypeName(name);
  item->SetInvTypeRegType(regType);
  return item;
}

std::int32_t TGClass_MESEditInvTypes::BuildList(TStringList& List, std::vector<TGClass_MESEditInvType*>* items) const {
  const std::string lastInvType = RegReadString("ChildWindows", "MesEdit", "LastInvType", "");
  const std::int32_t lastSampleType = RegReadInteger("ChildWindows", "MesEdit", "LastSampleType", 0);
  List.Clear();
  if (items != nullptr) items->clear();
  std::int32_t result = -1;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MESEditInvType* item = InvType(i);
    if (item == nullptr) continue;
    std::string entry = item->InvTypeName();
    if (!item->SampleTypeName().empty()) entry += " : " + item->SampleTypeName();
    const std::int32_t index = List.Add(std::move(entry));
    if (items != nullptr) items->push_back(item);
    if (!SameTextAscii(item->InvTypeDesc(), lastInvType)) continue;
    // The first item of the last investigation type, unless one also has the last sample type.
    if (result == -1) result = index;
    if (item->SampleTypeNumber() != 0 && item->SampleTypeNumber() == lastSampleType) result = index;
  }
  if (result == -1 && Count() > 0) result = 0;
  return result;
}

TGClass_MESEditInvType* TGClass_MESEditInvTypes::FindINVType(TMesPointRegType MesPointRegType) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_MESEditInvType* item = InvType(i); item != nullptr && item->InvTypeRegType() == MesPointRegType)
      return item;
  return nullptr;
}

TGClass_MESEditInvType* TGClass_MESEditInvTypes::FindINVType(std::string_view InvTypeDescriptor) const {
  return dynamic_cast<TGClass_MESEditInvType*>(
      CollectionClassItemByValue(TGClass_MESEditInvType::InvTypeDescIdent, TVarValue(InvTypeDescriptor)));
}

std::string TGClass_MESEditInvTypes::FindINVTypeDesc(TMesPointRegType MesPointRegType) const {
  const TGClass_MESEditInvType* item = FindINVType(MesPointRegType);
  return item != nullptr ? item->InvTypeDesc() : std::string();
}

}  // namespace varnik
