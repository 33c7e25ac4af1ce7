// TG_Varnik as a collection: description, adding, copying, moving and removing members,
// navigation, display lists, look-ups, unique names and IDs, and duplicate detection.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ObjectCollection.h"
#include "core/model/ValueCollections.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// Null for a property item, so loops over the list test the result before using it. The index has
// to be within the list; CollectionItemClass is the checked form.
TG_Varnik* MemberAt(const TG_Varnik& list, std::int32_t index) {
  return list.At(index)->AsVarnik();
}

std::string Int64Text(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room. It writes no terminator, hence the string is built from the end pointer.
  char buffer[24];
  const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, converted.ptr);
}

bool IsText(const TVarValue& value) { return value.VarType() == TVarType::String; }

// The look-ups by value never raise: a text that is no number equals no number.
bool VariantsEqual(const TVarValue& a, const TVarValue& b) {
  // Comparing the text "abc" with the number 5 may raise in VarSameValue; here that simply means
  // unequal, and a search goes on with the next member.
  try {
    return VarSameValue(a, b);
  } catch (const EVariantError&) {
    return false;
  }
}

bool MemberValueEquals(const TG_Varnik& member, std::int32_t propertyIdent,
                       const TVarValue& value) {
  return VariantsEqual(member.GetPropertyValueEnum(propertyIdent), value);
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? SameTextAscii(a, b) : a == b;
}

// Adds the line and keeps objects parallel to the list (a sorted list may insert anywhere,
// a duplicate it ignores gets no object).
void AddLine(TStringList& list, std::vector<TG_Varnik*>* objects, std::string line,
             TG_Varnik* member) {
  const int index = list.Add(std::move(line));
  // A negative index is the list's sign that a duplicate was ignored; an object added for it would
  // shift all later pairs.
  if (objects == nullptr || index < 0) return;
  // The clamp matters when the list held lines before objects was started: with five old lines and
  // an empty vector the index is 5, but the object has to go in at 0.
  const auto position = std::min(static_cast<std::size_t>(index), objects->size());
  objects->insert(objects->begin() + static_cast<std::ptrdiff_t>(position), member);
}

// The settings are made while the list is still empty. With dupIgnore the result works as a set:
// Add returns a negative index for a text already present, which the duplicate checks below use as
// their test.
TStringList SortedTextList(TDuplicates duplicates, bool caseSensitive) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(duplicates);
  list.SetCaseSensitive(caseSensitive);
  return list;
}

TVarnikIntegerCollection CollectIntegerValues(const TG_Varnik& list, std::int32_t propertyIdent) {
  TVarnikIntegerCollection values;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    if (const TG_Varnik* member = MemberAt(list, i)) values.Add(member->GetPVInt32(propertyIdent));
  }
  return values;
}

// The member itself is skipped by address, so one other identical entry is enough. The class test
// comes first because the comparison alone would not notice two different classes with like
// children.
bool HasIdenticalOtherMember(const TG_Varnik& list, TG_Varnik* member) {
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    TG_Varnik* other = MemberAt(list, i);
    // Compare_ClassIdenticalWith looks at the classes of the children only.
    if (other == nullptr || other == member || &other->VarnikClass() != &member->VarnikClass())
      continue;
    if (member->Compare_ClassIdenticalWith(other)) return true;
  }
  return false;
}

void GetNames(const TG_Varnik& list, TStringList& names, std::vector<TG_Varnik*>* objects) {
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    if (TG_Varnik* member = MemberAt(list, i))
      AddLine(names, objects, member->GetUserClassName(), member);
  }
}

void GetPropertyTexts(const TG_Varnik& list, std::int32_t propertyIdent, TStringList& texts,
                      std::vector<TG_Varnik*>* objects) {
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    if (TG_Varnik* member = MemberAt(list, i))
      AddLine(texts, objects, member->GetPVString(propertyIdent), member);
  }
}

}  // namespace

// ---- Description ----

void TG_Varnik::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base answer describes an object that is no collection. OrderImportant and PropertyClass
  // are not reset here, so a caller passes a freshly constructed TCollectionOptions and not one
  // left from an earlier call.
  options.CollectionFrameOption = TCollectionFrameOptions();
  options.CollectionClass = nullptr;
  options.PropsMsg = 0;
  options.HintRes = 0;
  options.MinItemCount = 0;
  options.MaxItemCount = 0;
}

const TVarnikClass* TG_Varnik::CollectionClassType() const {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  return options.CollectionClass;
}

bool TG_Varnik::CollectionOrderImportant() const {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  return options.OrderImportant;
}

bool TG_Varnik::CollectionPropertyClass(TPropertyKind& kind) const {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  // Without a property class kind keeps the caller's value, so it is meaningful only after a true
  // result.
  if (!options.PropertyClass) return false;
  kind = *options.PropertyClass;
  return true;
}

std::string TG_Varnik::CollectionClassUserClassName() const {
  const TVarnikClass* cls = CollectionClassType();
  if (cls == nullptr) return {};
  // An instance is built just to ask for its name and is freed at the end of the statement. An
  // abstract member class would raise std::logic_error here.
  return cls->CreateRoot()->GetClipboardName();
}

std::int32_t TG_Varnik::CountChildClasses(const TVarnikClass& cls) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    // Classes derived from cls count too, unlike the exact comparisons made for the clipboard.
    if (member != nullptr && member->InheritsFrom(cls)) ++count;
  }
  return count;
}

// ---- Adding and copying ----

TG_Varnik* TG_Varnik::AddClassToCollection(const TVarnikClass& cls) {
  // The argument Count() + 1 is worked out before the member exists, so the first member gets
  // SortID 1. The new member is expected at the end of the list, where the next line picks it up;
  // the list owns it and the returned pointer is only borrowed.
  InitVarnikClass(cls, 0, Count() + 1);
  TG_Varnik* member = MemberAt(*this, Count() - 1);
  member->AfterAddCollectionItem();
  return member;
}

TG_Varnik* TG_Varnik::AddClassToCollection(std::uint16_t varnikClassGUID) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(varnikClassGUID);
  // An ID without a registered class adds nothing and gives null.
  return cls != nullptr ? AddClassToCollection(*cls) : nullptr;
}

TG_Varnik* TG_Varnik::InsertClassToCollection(std::int32_t insertIndex, const TVarnikClass& cls) {
  // Checked first, so that a bad index leaves no member behind.
  if (insertIndex < 0 || insertIndex > Count()) ThrowCollectionIndexError(insertIndex);
  TG_Varnik* member = AddClassToCollection(cls);
  // The member is first appended and then moved: inserting at 1 into a list of four moves it from
  // index 4 to 1. Its AfterAddCollectionItem hook has already run at the old place, and the
  // SortIDs fit the order again only after the renumbering that follows.
  MoveItem(Count() - 1, insertIndex);
  SetSortIDsByOrder();
  return member;
}

TG_Varnik* TG_Varnik::AddClassCopyToCollection(const TG_Varnik* source) {
  if (source == nullptr) return nullptr;
  // The copy has the source's own class, not the collection's member class. AfterAddCollectionItem
  // runs before the values are assigned, so that hook sees an empty member.
  TG_Varnik* member = AddClassToCollection(source->VarnikClass());
  member->AssignClass(source);
  return member;
}

TG_Varnik* TG_Varnik::InsertClassCopyToCollection(std::int32_t insertIndex,
                                                  const TG_Varnik* source) {
  if (source == nullptr) return nullptr;
  TG_Varnik* member = InsertClassToCollection(insertIndex, source->VarnikClass());
  member->AssignClass(source);
  return member;
}

void TG_Varnik::AddCollectionClassItems(const TG_Varnik* fromCollection) {
  if (fromCollection == nullptr) return;
  // The count is taken first: copying a collection into itself doubles it once.
  const std::int32_t count = fromCollection->Count();
  for (std::int32_t i = 0; i < count; ++i) {
    if (const TG_Varnik* source = MemberAt(*fromCollection, i)) AddClassCopyToCollection(source);
  }
}

void TG_Varnik::AddCollectionClassItemsNoDuplicateByProperty(const TG_Varnik* fromCollection,
                                                             std::int32_t propertyIndex) {
  if (fromCollection == nullptr) return;
  const std::int32_t count = fromCollection->Count();
  for (std::int32_t i = 0; i < count; ++i) {
    const TG_Varnik* source = MemberAt(*fromCollection, i);
    if (source == nullptr) continue;
    // The look-up runs on this collection while it grows, so equal values within fromCollection
    // are also reduced to one: 5, 5, 7 copied into an empty list gives 5, 7. The first member with
    // a value wins.
    if (CollectionClassItemIndexByValue(propertyIndex,
                                        source->GetPropertyValueEnum(propertyIndex)) < 0)
      AddClassCopyToCollection(source);
  }
}

TG_Varnik* TG_Varnik::AddCollectionClassItemFromJSON(const std::string& /*jsonText*/,
                                                     TVarnikStream& /*stream*/) {
  return nullptr;
}

std::unique_ptr<TG_Varnik> TG_Varnik::CreateCopy() const {
  std::unique_ptr<TG_Varnik> copy = CreateRootClassCopy();
  // The copy knows the parent but is not entered in the parent's list; it belongs to the caller
  // until it is inserted somewhere.
  copy->ParentVarnik = ParentVarnik;
  return copy;
}

// ---- Moving and removing ----

void TG_Varnik::InsertCollectionClassItems(const TG_Varnik* fromCollection) {
  // Into itself every item would stand twice in one list and be freed twice.
  if (fromCollection == nullptr || fromCollection == this) return;
  // Afterwards both lists hold the same pointers, and the items keep their old ParentVarnik. One
  // of the lists has to give them up without freeing them, as MoveCollectionClassItems does with
  // the receiving list, or they are freed twice.
  const std::int32_t count = fromCollection->Count();
  for (std::int32_t i = 0; i < count; ++i)
    Insert(std::unique_ptr<TG_Object>(fromCollection->At(i)));
}

void TG_Varnik::MoveCollectionClassItems(TG_Varnik* fromCollection) {
  if (fromCollection == nullptr || fromCollection == this) return;
  // These items are shared with fromCollection (or owned elsewhere): detached, never freed.
  for (std::unique_ptr<TG_Object>& item : DeleteAll()) static_cast<void>(item.release());
  // fromCollection gives its items up before they are appended, so that they end up
  // belonging to this list.
  std::vector<std::unique_ptr<TG_Object>> items = fromCollection->DeleteAll();
  // Ownership moves here, but ParentVarnik of the items is left unchanged, unlike in
  // MoveCollectionItems.
  for (std::unique_ptr<TG_Object>& item : items) Insert(std::move(item));
}

void TG_Varnik::MoveCollectionItems(TG_Varnik* sourceClass) {
  if (sourceClass == nullptr || sourceClass == this) return;
  // Taken out before this object's items are freed: sourceClass may be one of them.
  std::vector<std::unique_ptr<TG_Object>> items = sourceClass->DeleteAll();
  // If sourceClass was one of the freed items, its pointer is dangling from here on; the loop
  // works on the local vector only.
  FreeAll();
  for (std::unique_ptr<TG_Object>& item : items) {
    // Only child objects carry a parent to redirect; a property item is moved as it is.
    if (TG_Varnik* child = item->AsVarnik()) child->ParentVarnik = this;
    Insert(std::move(item));
  }
}

void TG_Varnik::MoveCollectionItemFrom(TG_Varnik* sourceClass, const TG_Object* sourceItem) {
  if (sourceClass == nullptr) return;
  const std::int32_t index = sourceClass->IndexOf(sourceItem);
  // An item that is not in sourceClass is passed over silently.
  if (index >= 0) MoveCollectionItemFrom(sourceClass, index);
}

void TG_Varnik::MoveCollectionItemFrom(TG_Varnik* sourceClass, std::int32_t index) {
  if (sourceClass == nullptr) return;
  // AtDelete takes the item out without freeing it, and the local pointer owns it until Insert.
  // With sourceClass equal to this object the item leaves its place and is inserted anew.
  std::unique_ptr<TG_Object> item = sourceClass->AtDelete(index);
  if (TG_Varnik* child = item->AsVarnik()) child->ParentVarnik = this;
  Insert(std::move(item));
}

void TG_Varnik::RemoveFromCollection() {
  // The parent is kept in a local because this object must not be touched after FreeMySelf; the
  // renumbering closes the gap through the parent.
  TG_Varnik* parent = ParentVarnik;
  if (parent == nullptr) return;
  FreeMySelf();
  parent->SetSortIDsByOrder();
}

void TG_Varnik::FreeCollectionItem(const TG_Object* item) {
  FreeI(item);
  // The remaining members are renumbered so that their SortIDs again follow their order; item must
  // not be used any more.
  SetSortIDsByOrder();
}

// The list becomes the owner of the raw pointer, so the caller must not free it.
void TG_Varnik::AddToCollector(TG_Object* item) { Insert(std::unique_ptr<TG_Object>(item)); }

void TG_Varnik::RemoveCollectionClassItemByValue(std::int32_t propertyIdent,
                                                 const TVarValue& value) {
  std::int32_t i = 0;
  // The index advances only when nothing was removed, because the next item moves into the freed
  // place. Removing 3 from 3, 3, 5 frees at index 0 twice and then steps past 5.
  while (i < Count()) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && MemberValueEquals(*member, propertyIdent, value)) {
      AtFree(i);
    } else {
      ++i;
    }
  }
}

// Each member is compared with those still in the list, so the earlier ones of an identical group
// go and the last one stays: A, B, A leaves B, A.
void TG_Varnik::RemoveDuplicateCollectionItems() {
  std::int32_t i = 0;
  while (i < Count()) {
    TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && HasIdenticalOtherMember(*this, member)) {
      AtFree(i);
    } else {
      ++i;
    }
  }
}

// ---- Navigation ----

TG_Varnik* TG_Varnik::CollectionItemClass(std::int32_t index) const {
  // Other methods rely on null for an index outside the list: the last item of an empty list asks
  // for -1, a failed look-up passes its -1 on, and NextElement asks for Count() at the end.
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAt(*this, index);
}

TG_Varnik* TG_Varnik::GetLastCollectionItem() const { return CollectionItemClass(Count() - 1); }

// The position in the parent's whole list, property items included; -1 without a parent.
std::int32_t TG_Varnik::CollectionIndex() const {
  return ParentVarnik != nullptr ? ParentVarnik->IndexOf(this) : -1;
}

bool TG_Varnik::IsLastCollectionItem() const {
  const std::int32_t index = CollectionIndex();
  // An index of 0 or more also proves that there is a parent, so the pointer may be used in the
  // second test.
  return index >= 0 && index == ParentVarnik->Count() - 1;
}

TG_Varnik* TG_Varnik::NextElement() const {
  const std::int32_t index = CollectionIndex();
  if (index < 0) return nullptr;
  // Null after the last item, and also when the next entry is a property item, which is not
  // skipped.
  return ParentVarnik->CollectionItemClass(index + 1);
}

std::string TG_Varnik::CollectionItemName(std::int32_t index) const {
  const TG_Varnik* member = CollectionItemClass(index);
  return member != nullptr ? member->GetUserClassName() : std::string();
}

// ---- Lists for display ----

void TG_Varnik::GetCollectionItemNames(TStringList& list) const { GetNames(*this, list, nullptr); }

void TG_Varnik::GetCollectionItemNames(TStringList& list, std::vector<TG_Varnik*>& objects) const {
  GetNames(*this, list, &objects);
}

void TG_Varnik::GetCollectionItemNamesAndObjects(TStringList& list,
                                                 std::vector<TG_Varnik*>& objects,
                                                 std::int32_t descIdent, std::int32_t checkIdent,
                                                 std::int32_t checkBit) const {
  // New lines are added to what list already holds; only GetCollectionItemIDList clears it first.
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* member = MemberAt(*this, i);
    if (member == nullptr) continue;
    // A negative checkIdent switches the filter off, and a negative descIdent below leaves the
    // description out.
    if (checkIdent >= 0 && !member->GetItemOption(checkIdent, checkBit)) continue;
    AddLine(list, &objects,
            descIdent < 0 ? member->GetUserClassName() : member->UserClassNameWithDesc(descIdent),
            member);
  }
}

std::string TG_Varnik::UserClassNameWithDesc(std::int32_t descIdent) const {
  const TVarValue value = GetPropertyValueEnum(descIdent);
  // Everything but a text goes through AsInt64 and is shown as a whole number: a member named Pump
  // with the value 12 gives "Pump [12]".
  const std::string desc = IsText(value) ? value.AsString() : Int64Text(value.AsInt64());
  return GetUserClassName() + " [" + desc + "]";
}

void TG_Varnik::GetCollectionItemIDList(std::int32_t propertyIdent, TStringList& list) const {
  list.Clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TG_Varnik* member = MemberAt(*this, i)) {
      list.Add(member->GetUserClassName() + " [" + Int64Text(member->GetPVInt64(propertyIdent)) +
               "]");
    }
  }
}

void TG_Varnik::GetCollectionPropertyNames(std::int32_t propertyIdent, TStringList& list) const {
  GetPropertyTexts(*this, propertyIdent, list, nullptr);
}

void TG_Varnik::GetCollectionPropertyNames(std::int32_t propertyIdent, TStringList& list,
                                           std::vector<TG_Varnik*>& objects) const {
  GetPropertyTexts(*this, propertyIdent, list, &objects);
}

// ---- Finding ----

std::int32_t TG_Varnik::CollectionItemCountByName(std::string_view name, bool ignoreCase) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && SameName(member->GetUserClassName(), name, ignoreCase)) ++count;
  }
  return count;
}

std::int32_t TG_Varnik::CollectionItemIndexByName(std::string_view name, bool ignoreCase) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && SameName(member->GetUserClassName(), name, ignoreCase)) return i;
  }
  return -1;
}

TG_Varnik* TG_Varnik::CollectionClassItemByName(std::string_view name, bool ignoreCase) const {
  return CollectionItemClass(CollectionItemIndexByName(name, ignoreCase));
}

// Two rules apply in list order: the first name that contains the search text is returned at once,
// even if a later name would match exactly; otherwise the name with the smallest relative edit
// distance wins. Null comes back only when there is no member to compare.
TG_Varnik* TG_Varnik::CollectionClassItemBestMatch(std::string_view searchString,
                                                   bool ignoreCase) const {
  const std::string search = ignoreCase ? UpperCaseLocale(searchString) : std::string(searchString);
  // Larger than any score that occurs in practice, so the first member compared becomes the
  // provisional result.
  double best = 2147483647.0;
  TG_Varnik* result = nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* member = MemberAt(*this, i);
    if (member == nullptr) continue;
    const std::string name =
        ignoreCase ? UpperCaseLocale(member->GetUserClassName()) : member->GetUserClassName();
    // An empty text is contained in no name.
    if (!search.empty() && name.find(search) != std::string::npos) return member;
    // The distance is divided by the name's length, so one edit weighs less in a long name.
    // Searching VALVE, the name VALE scores 1/4 = 0.25 and VALUES 2/6 = 0.33, so VALE wins.
    const std::int32_t distance = LevenshteinDistance(search, name);
    // An empty name counts as one character long: its score is the distance itself.
    const double score = static_cast<double>(distance) / std::max(CharLength(name), 1);
    // The strict comparison keeps the earlier member when two scores are equal.
    if (score < best) {
      best = score;
      result = member;
    }
  }
  return result;
}

// Returns a list position that counts property items, so it can be passed to CollectionItemClass.
// A value of a type that cannot be compared matches nothing and raises nothing.
std::int32_t TG_Varnik::CollectionClassItemIndexByValue(std::int32_t propertyIdent,
                                                        const TVarValue& value) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && MemberValueEquals(*member, propertyIdent, value)) return i;
  }
  return -1;
}

TG_Varnik* TG_Varnik::CollectionClassItemByValue(std::int32_t propertyIdent,
                                                 const TVarValue& value) const {
  return CollectionItemClass(CollectionClassItemIndexByValue(propertyIdent, value));
}

std::string TG_Varnik::CollectionClassItemUserClassnameByValue(std::int32_t propertyIdent,
                                                               const TVarValue& value) const {
  const TG_Varnik* member = CollectionClassItemByValue(propertyIdent, value);
  return member != nullptr ? member->GetUserClassName() : std::string();
}

void TG_Varnik::CollectionGetCollectionByValue(std::int32_t propertyIdent, const TVarValue& value,
                                               std::vector<TG_Varnik*>& members) const {
  // The vector gets borrowed pointers; they are valid only as long as the members stay in this
  // list.
  members.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && MemberValueEquals(*member, propertyIdent, value))
      members.push_back(member);
  }
}

void TG_Varnik::CollectionGetCollectionByValue(std::int32_t propertyIdent, const TVarValue& value,
                                               TG_Varnik* collection) const {
  // With this list as its own target, FreeAll would destroy the very members that are to be
  // copied.
  if (collection == nullptr || collection == this) return;
  std::vector<TG_Varnik*> members;
  CollectionGetCollectionByValue(propertyIdent, value, members);
  // The target is emptied even when nothing matched. It receives copies, and the originals stay in
  // this list.
  collection->FreeAll();
  for (const TG_Varnik* member : members) collection->AddClassCopyToCollection(member);
}

std::int32_t TG_Varnik::CollectionClassItemIndexByStringValue(std::int32_t propertyIdent,
                                                              std::string_view value,
                                                              TStringSearchType searchType) const {
  // Every search type other than stst_IgnoreCase compares exactly.
  const bool ignoreCase = searchType == stst_IgnoreCase;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member != nullptr && SameName(member->GetPVString(propertyIdent), value, ignoreCase))
      return i;
  }
  return -1;
}

TG_Varnik* TG_Varnik::CollectionClassItemByStringValue(std::int32_t propertyIdent,
                                                       std::string_view value,
                                                       TStringSearchType searchType) const {
  return CollectionItemClass(
      CollectionClassItemIndexByStringValue(propertyIdent, value, searchType));
}

TG_Varnik* TG_Varnik::CollectionClassItemByClassType(const TVarnikClass& cls) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* member = MemberAt(*this, i);
    // A member of a derived class also matches, so the result need not be exactly of class cls.
    if (member != nullptr && member->InheritsFrom(cls)) return member;
  }
  return nullptr;
}

TG_Varnik* TG_Varnik::CollectionClassItemByClassGUID(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(varnikClassGUID);
  return cls != nullptr ? CollectionClassItemByClassType(*cls) : nullptr;
}

// ---- Uniqueness and duplicates ----

bool TG_Varnik::CollectionItemNameDuplicate(std::int32_t propertyIdent, std::string& duplicateName,
                                            bool ignoreCase) const {
  // Cleared before the first exit, so a false result never leaves a name from an earlier call.
  duplicateName.clear();
  if (ParentVarnik == nullptr) return false;
  const std::string mine = GetPVString(propertyIdent);
  for (std::int32_t i = 0; i < ParentVarnik->Count(); ++i) {
    const TG_Varnik* other = MemberAt(*ParentVarnik, i);
    // This object is found in its parent's list too and would otherwise always be its own
    // duplicate.
    if (other == nullptr || other == this) continue;
    std::string text = other->GetPVString(propertyIdent);
    if (SameName(mine, text, ignoreCase)) {
      // The sibling's spelling is reported: without regard to case, "pump" here and "Pump" there
      // gives "Pump".
      duplicateName = std::move(text);
      return true;
    }
  }
  return false;
}

bool TG_Varnik::CollectionItemNameDuplicate(std::int32_t propertyIdent, bool ignoreCase) const {
  std::string duplicateName;
  return CollectionItemNameDuplicate(propertyIdent, duplicateName, ignoreCase);
}

// Checks the members against each other, whereas CollectionItemNameDuplicate checks this object
// against its siblings.
bool TG_Varnik::CollectionItemsHasDuplicateName(std::int32_t propertyIdent,
                                                std::string& duplicateName, bool ignoreCase) const {
  duplicateName.clear();
  TStringList texts = SortedTextList(dupIgnore, !ignoreCase);
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member == nullptr) continue;
    std::string text = member->GetPVString(propertyIdent);
    // The text is passed as a copy because it is still needed for the report. The spelling
    // returned is that of the later member, not of the first one.
    if (texts.Add(text) < 0) {
      duplicateName = std::move(text);
      return true;
    }
  }
  return false;
}

// The first member with a name keeps it and later ones get a number: three times Pump becomes
// Pump, Pump (1), Pump (2). Case is ignored, so pump collides with Pump as well.
void TG_Varnik::NeedUniqueCollectionItemNames() {
  TStringList names = SortedTextList(dupIgnore, false);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* member = MemberAt(*this, i);
    if (member == nullptr) continue;
    const std::string name = member->GetUniqueCollectionItemName();
    if (names.Add(name) >= 0) continue;
    std::string previous = name;
    // The number is always appended to the original name, so failed attempts do not pile up. For
    // the third Pump, n = 1 meets the taken Pump (1) and n = 2 succeeds.
    for (std::int32_t n = 1;; ++n) {
      member->SetUniqueCollectionItemName(name + " (" + Int64Text(n) + ")");
      std::string readBack = member->GetUniqueCollectionItemName();
      // A class that ignores or cuts the new name would be renamed forever: it keeps what it
      // has.
      if (readBack == previous) break;
      // The name as read back is entered, not the one requested, because the class may have
      // changed it and only the actual name has to be unique.
      if (names.Add(readBack) >= 0) break;
      previous = std::move(readBack);
    }
  }
}

// The ID is only worked out, not reserved: a second call before a member has taken it gives the
// same one.
std::int32_t TG_Varnik::NeedUniqueCollectionItemID(std::int32_t propertyIdent) const {
  return CollectIntegerValues(*this, propertyIdent).GetFirstFreeValue();
}

std::int32_t TG_Varnik::NeedNextFreeCollectionItemID(std::int32_t propertyIdent) const {
  return CollectIntegerValues(*this, propertyIdent).GetNextFreeValue();
}

// One holder of the value is allowed, and so is none; the second one found ends the search with
// false. The check therefore also suits a value a member already has.
bool TG_Varnik::IsUniqueCollectionItemID(std::int32_t propertyIdent, std::int32_t value) const {
  bool seen = false;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member == nullptr || member->GetPVInt32(propertyIdent) != value) continue;
    if (seen) return false;
    seen = true;
  }
  return true;
}

bool TG_Varnik::CheckCollectionItemIDs(std::int32_t propertyIdent, std::string_view ids) const {
  // The IDs are collected once, before the entries are compared with them.
  const TVarnikIntegerCollection values = CollectIntegerValues(*this, propertyIdent);
  TStringList entries;
  SplitAtChar(ids, U',', entries, false, true);
  for (const std::string& entry : entries) {
    std::int32_t id = -1;
    // An entry that is no number is looked up as -1, so it passes only if some member really has
    // the ID -1. One failed entry is enough for false, and without entries the answer is true.
    if (!TryParseInt32(entry, id)) id = -1;
    if (std::find(values.begin(), values.end(), id) == values.end()) return false;
  }
  return true;
}

std::string TG_Varnik::CheckUniqueStringProperty(std::int32_t propertyIdent) const {
  std::string report;
  TStringList texts = SortedTextList(dupIgnore, false);
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TG_Varnik* member = MemberAt(*this, i);
    if (member == nullptr) continue;
    const std::string text = member->GetPVString(propertyIdent);
    int index = 0;
    // The first member with a text is only noted; each later one is reported. With A, B and C all
    // holding X the lines are B: X, A: X, C: X.
    if (!texts.Find(text, index)) {
      texts.Add(text);
      continue;
    }
    report += member->GetUserClassName() + ": " + text + "\r\n";
    // The first holder was not reported when it was noted, so it is looked up now; the search in
    // the report keeps its line from being added again for the third and later duplicates.
    if (const TG_Varnik* first = CollectionClassItemByValue(propertyIdent, TVarValue(text))) {
      const std::string line = first->GetUserClassName() + ": " + text;
      if (report.find(line) == std::string::npos) report += line + "\r\n";
    }
  }
  return report;
}

// With this empty body the list stays as it was, so CheckUniqueClassStringProperty counts no
// occurrence and answers true.
void TG_Varnik::BuildClassStringPropertyList(std::int32_t /*propertyIdent*/,
                                             TStringList& /*list*/) const {}

bool TG_Varnik::CheckUniqueClassStringProperty(std::int32_t propertyIdent,
                                               std::string_view checkString) const {
  // Repeated texts have to stay in the list because they are counted below; dupIgnore would reduce
  // them to one and hide every duplicate.
  TStringList texts = SortedTextList(dupAccept, false);
  BuildClassStringPropertyList(propertyIdent, texts);
  const auto occurrences = std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
    return SameTextLocale(text, checkString);
  });
  // One occurrence is no conflict, as the list may contain the checked text itself.
  return occurrences <= 1;
}

bool TG_Varnik::IsDuplicateCollectionItem() {
  return ParentVarnik != nullptr && HasIdenticalOtherMember(*ParentVarnik, this);
}

bool TG_Varnik::IsDuplicateCollectionItemByProperty(std::int32_t propertyIdent) const {
  // The ident is also held against the last list index: ident 5 needs at least six items,
  // otherwise the answer is false without a look-up.
  if (ParentVarnik == nullptr || Count() - 1 < propertyIdent) return false;
  const TG_Property* mine = FindProperty(propertyIdent);
  if (mine == nullptr) return false;
  const TVarValue value = mine->GetVariantValue();
  for (std::int32_t i = 0; i < ParentVarnik->Count(); ++i) {
    const TG_Varnik* other = MemberAt(*ParentVarnik, i);
    if (other == nullptr || other == this) continue;
    const TG_Property* theirs = other->FindProperty(propertyIdent);
    // The first sibling that lacks the property, or has it with another kind, ends the check with
    // false; the siblings after it are not looked at.
    if (theirs == nullptr || theirs->Kind() != mine->Kind()) return false;
    if (VariantsEqual(theirs->GetVariantValue(), value)) return true;
  }
  return false;
}

// This object's own hook runs first, then the same call goes down through all child objects,
// parents before their children. Count() is read anew on each pass, so children appended by a hook
// are visited too.
void TG_Varnik::AfterNewUserCollectionItem() {
  AfterUserAddCollectionItem();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TG_Varnik* child = MemberAt(*this, i)) child->AfterNewUserCollectionItem();
  }
}

}  // namespace varnik
