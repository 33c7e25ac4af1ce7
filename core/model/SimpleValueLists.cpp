// The text list, the real-number list, the named ID list and the string search index.
#include "core/model/SimpleValueLists.h"

#include <stdexcept>

#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"

namespace varnik {

namespace {

// The member at index (std::out_of_range outside the list).
TG_Varnik& MemberAt(const TG_Varnik& list, std::int32_t index) {
  TG_Varnik* member = list.At(index)->AsVarnik();
  if (member == nullptr)
    throw std::logic_error("Item " + std::to_string(index) + " is no member object");
  return *member;
}

}  // namespace

// ---- TGClass_Strings ----

VARNIK_CLASS_DEFINE(TGClass_Strings, TG_Varnik, "TGClass_Strings")

void TGClass_Strings::InitProperties() { LoadClassCollection(TGClass_String::StaticVarnikClass()); }

std::string TGClass_Strings::GetUserClassName() const {
  if (ParentInheritsFromClassID(*this, kObjectTypeClassID)) return GetResourceText(1137);
  if (ParentInheritsFromClassID(*this, kCompare_ObjectTypeClassID)) return GetResourceText(10430);
  return {};
}

std::int32_t TGClass_Strings::GetImageIndex() const {
  return ParentInheritsFromClassID(*this, kCompare_ObjectTypeClassID) ? 126 : 0;
}

// Deliberately not the base's form: the other options keep the values of a new object.
void TGClass_Strings::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_String::StaticVarnikClass();
  options.CollectionFrameOption = {tcfb_allbuttons};
  options.MinItemCount = 0;
  options.OrderImportant = false;
}

std::string TGClass_Strings::GetString(std::int32_t index) const {
  return MemberAt(*this, index).GetPVString(1);
}

bool TGClass_Strings::HasString(std::string_view searchString, bool ignoreCase) const {
  return CollectionClassItemByName(searchString, ignoreCase) != nullptr;
}

void TGClass_Strings::AddString(std::string_view value) {
  static_cast<TGClass_String*>(AddClassToCollection(TGClass_String::StaticVarnikClass()))
      ->SetStringValue(value);
}

void TGClass_Strings::AddStrings(const TStringList& list, bool doClear) {
  if (doClear) FreeAll();
  for (const std::string& line : list) AddString(line);
}

void TGClass_Strings::AddStrings(const TGClass_StringList& list, bool doClear) {
  TStringList lines;
  lines.SetText(list.Text());
  AddStrings(lines, doClear);
}

void TGClass_Strings::AsItems(TStringList& list) const {
  for (std::int32_t i = 0; i < Count(); ++i) list.Add(GetString(i));
}

// ---- TGClass_FloatList ----

VARNIK_CLASS_DEFINE(TGClass_FloatList, TG_Varnik, "TGClass_FloatList")

void TGClass_FloatList::InitProperties() { InitPropertyCollection(TPropertyKind::Real); }

void TGClass_FloatList::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.PropertyClass = TPropertyKind::Real;
}

TG_PropertyReal& TGClass_FloatList::Item(std::int32_t index) const {
  TG_Property* property = At(index)->AsProperty();
  if (property == nullptr || property->Kind() != TPropertyKind::Real)
    throw std::logic_error("TGClass_FloatList: item " + std::to_string(index) + " is no real");
  return static_cast<TG_PropertyReal&>(*property);
}

double TGClass_FloatList::GetFloatValue(std::int32_t index) const { return Item(index).Value; }

void TGClass_FloatList::SetFloatValue(std::int32_t index, double value) {
  Item(index).Value = value;
}

// ---- TGClass_NamedIDList ----

VARNIK_CLASS_DEFINE(TGClass_NamedIDList, TG_Varnik, "TGClass_NamedIDList")

void TGClass_NamedIDList::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  InitVarnikClass<TGClass_IDList>(2);
}

TGClass_IDList* TGClass_NamedIDList::IDs() const {
  TG_Object* item = GetObject(2);
  return item != nullptr ? dynamic_cast<TGClass_IDList*>(item->AsVarnik()) : nullptr;
}

// ---- TGClass_StringSearchID ----

VARNIK_CLASS_DEFINE(TGClass_StringSearchID, TG_Varnik, "TGClass_StringSearchID")

void TGClass_StringSearchID::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyInt32>(2);
}

TVarValue TGClass_StringSearchID::GetSortValue() const { return TVarValue(SearchString()); }

// ---- TGClass_StringSearchIDs ----

VARNIK_CLASS_DEFINE(TGClass_StringSearchIDs, TG_Varnik, "TGClass_StringSearchIDs")

void TGClass_StringSearchIDs::InitProperties() {
  LoadClassCollection(TGClass_StringSearchID::StaticVarnikClass());
}

void TGClass_StringSearchIDs::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  SortUp(false);
}

void TGClass_StringSearchIDs::AddStringID(std::string_view searchString, std::int32_t stringID) {
  auto* member = static_cast<TGClass_StringSearchID*>(
      AddClassToCollection(TGClass_StringSearchID::StaticVarnikClass()));
  member->SetSearchString(searchString);
  member->SetStringID(stringID);
}

std::int32_t TGClass_StringSearchIDs::FindNeighbourID(std::string_view searchString,
                                                      std::int32_t offset) const {
  std::int32_t index = 0;
  if (!Search(TVarValue(searchString), index, false)) return -1;
  index += offset;
  if (index < 0 || index >= Count()) return -1;
  return MemberAt(*this, index).GetPVInt32(2);
}

std::int32_t TGClass_StringSearchIDs::FindStringID(std::string_view searchString) const {
  return FindNeighbourID(searchString, 0);
}

std::int32_t TGClass_StringSearchIDs::FindPrevID(std::string_view searchString) const {
  return FindNeighbourID(searchString, -1);
}

std::int32_t TGClass_StringSearchIDs::FindNextID(std::string_view searchString) const {
  return FindNeighbourID(searchString, 1);
}

}  // namespace varnik
