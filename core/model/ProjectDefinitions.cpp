// Project parameters and list, and the project-definition items with their query objects.
#include "core/model/ProjectDefinitions.h"

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/QueryBase.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

constexpr std::string_view kProjectQueryEnhDesc = "$LFUGPRJQUERY";

// The descriptor of a definition's query; false when the item holds no query object.
bool QueryDescriptor(const TGClass_PrjDefItem& item, std::string& descriptor) {
  const TQueryBase* query = AsQueryBase(item.Obj_Data());
  if (query == nullptr) return false;
  descriptor = query->ObjectDescriptor;
  return true;
}

}  // namespace

// ---- TGClass_ProjectParams ----

VARNIK_CLASS_DEFINE(TGClass_ProjectParams, TG_Varnik, "TGClass_ProjectParams")

void TGClass_ProjectParams::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyString>(3);
  InitProperty<TG_PropertyWord32>(4);
  InitProperty<TG_PropertyString>(5);
  InitProperty<TG_PropertyDateTime>(6);
  InitProperty<TG_PropertyString>(7);
  InitVarnikClass<TGClass_StringList>(8);
  InitProperty<TG_PropertyString>(9);
}

void TGClass_ProjectParams::InitRuntime() { DatabaseNameChanged = false; }

TGClass_StringList* TGClass_ProjectParams::EnhancedProjectParams() const {
  TG_Object* item = GetObject(8);
  return item != nullptr ? dynamic_cast<TGClass_StringList*>(item->AsVarnik()) : nullptr;
}

void TGClass_ProjectParams::ClearProperties() {
  for (const std::int32_t ident : {1, 2, 3, 5, 7}) SetPVString(ident, "");
  SetPrjOptions(0);
  SetPrjCreateDate(0);
  if (TGClass_StringList* values = EnhancedProjectParams()) values->FreeAll();
}

// ---- TGClass_ProjectList ----

VARNIK_CLASS_DEFINE(TGClass_ProjectList, TG_Varnik, "TGClass_ProjectList")

void TGClass_ProjectList::InitProperties() {
  LoadClassCollection(TGClass_ProjectParams::StaticVarnikClass());
}

void TGClass_ProjectList::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ProjectParams::StaticVarnikClass();
}

TGClass_ProjectParams* TGClass_ProjectList::FindProjectParams(std::string_view prjID) const {
  return dynamic_cast<TGClass_ProjectParams*>(
      CollectionClassItemByStringValue(1, prjID, stst_IgnoreCase));
}

void TGClass_ProjectList::CheckAddProjectParams(const TGClass_ProjectParams* projectParams) {
  if (projectParams == nullptr) return;
  if (FindProjectParams(projectParams->PrjID()) == nullptr) AddClassCopyToCollection(projectParams);
}

void TGClass_ProjectList::RemoveProjectParams(std::string_view prjID) {
  if (TGClass_ProjectParams* member = FindProjectParams(prjID)) FreeI(member);
}

// ---- TGClass_PrjDefItem ----

VARNIK_CLASS_DEFINE(TGClass_PrjDefItem, TG_Varnik, "TGClass_PrjDefItem")

TGClass_PrjDefItem::~TGClass_PrjDefItem() { FreeRuntime(); }

void TGClass_PrjDefItem::InitProperties() {
  InitProperty<TG_PropertyInt32>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyString>(3);
  InitProperty<TG_PropertyInt32>(4);
  InitProperty<TG_PropertyString>(5);
}

void TGClass_PrjDefItem::InitRuntime() {
  FObj_Data.reset();
  Obj_Modifyed = false;
  Obj_EnhDesc.clear();
  Obj_System = false;
  Obj_Config = false;
  Obj_Free = false;
}

void TGClass_PrjDefItem::FreeRuntime() { FObj_Data.reset(); }

bool TGClass_PrjDefItem::IsLocQuery() const { return SameTextAscii(Obj_Desc(), "LOCQUERY"); }
bool TGClass_PrjDefItem::IsDBLocGroup() const { return SameTextAscii(Obj_Desc(), "LOCGROUP"); }
bool TGClass_PrjDefItem::IsLocGroup() const {
  return IsDBLocGroup() || SameTextAscii(Obj_Desc(), "LOCEXGRP");
}
bool TGClass_PrjDefItem::IsDBLocQueryOrGroup() const { return IsLocQuery() || IsDBLocGroup(); }
bool TGClass_PrjDefItem::IsMesQuery() const { return SameTextAscii(Obj_Desc(), "MESQUERY"); }
bool TGClass_PrjDefItem::IsDBMesGroup() const { return SameTextAscii(Obj_Desc(), "MESGROUP"); }
bool TGClass_PrjDefItem::IsMesGroup() const {
  return IsDBMesGroup() || SameTextAscii(Obj_Desc(), "MESEXGRP");
}
bool TGClass_PrjDefItem::IsDBMesQueryOrGroup() const { return IsMesQuery() || IsDBMesGroup(); }

bool TGClass_PrjDefItem::IsVAVOProjektQuery() const {
  return SameTextAscii(Obj_EnhDesc, kProjectQueryEnhDesc);
}

void TGClass_PrjDefItem::NeedQueryObject() {
  if (!FObj_Data) FObj_Data = CreateRootByClassID(kGQQueryClassID);
}

void TGClass_PrjDefItem::InitializeQuery(const TG_Varnik* query) {
  NeedQueryObject();
  FObj_Data->AssignClass(query);
}

void TGClass_PrjDefItem::LoadQueryStream(TVarnikStream& objStream) {
  NeedQueryObject();
  try {
    FObj_Data->LoadVarnikClassFromStream(objStream);
  } catch (...) {
    FObj_Data.reset();
    throw;
  }
}

// ---- TGClass_PrjDefItems ----

VARNIK_CLASS_DEFINE(TGClass_PrjDefItems, TG_Varnik, "TGClass_PrjDefItems")

void TGClass_PrjDefItems::InitProperties() {
  LoadClassCollection(TGClass_PrjDefItem::StaticVarnikClass());
}

TGClass_PrjDefItem* TGClass_PrjDefItems::Member(std::int32_t index) const {
  TG_Varnik* member = At(index)->AsVarnik();
  return member != nullptr ? dynamic_cast<TGClass_PrjDefItem*>(member) : nullptr;
}

TGClass_PrjDefItem* TGClass_PrjDefItems::GetDefObjByIdent(std::int32_t ident,
                                                          std::string_view enhDesc) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PrjDefItem* item = Member(i);
    if (item == nullptr) continue;
    const bool found =
        ident == -1 ? SameTextAscii(item->Obj_EnhDesc, enhDesc) : item->Obj_Ident() == ident;
    if (found) return item;
  }
  return nullptr;
}

bool TGClass_PrjDefItems::HasObjects(std::string_view objDesc) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_PrjDefItem* item = Member(i);
    if (item != nullptr && SameTextAscii(item->Obj_Desc(), objDesc)) return true;
  }
  return false;
}

TGClass_PrjDefItem* TGClass_PrjDefItems::QUERREL_HasObjectTypeQuery(
    std::string_view objectTypeDesc) const {
  std::string descriptor;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PrjDefItem* item = Member(i);
    if (item == nullptr || item->Obj_Ident() != -1 || !item->IsLocQuery()) continue;
    if (QueryDescriptor(*item, descriptor) && SameTextAscii(descriptor, objectTypeDesc))
      return item;
  }
  return nullptr;
}

TGClass_PrjDefItem* TGClass_PrjDefItems::QUERREL_HasInvTypeQuery(
    std::string_view invTypeDesc) const {
  std::string descriptor;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PrjDefItem* item = Member(i);
    if (item == nullptr || item->Obj_Ident() != -1 || !item->IsMesQuery()) continue;
    if (QueryDescriptor(*item, descriptor) && descriptor == invTypeDesc) return item;
  }
  return nullptr;
}

}  // namespace varnik
