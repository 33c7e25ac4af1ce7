// Sorting and searching the members of a collection object, the variant comparison they share,
// and the structural comparisons of two objects with the compare record they fill.
#include "core/model/VarnikSort.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FloatCompare.h"
#include "core/util/SortedSearch.h"

namespace varnik {

namespace {

constexpr const char* kSortTypeUndefined = "TG_OBJ: Variant Sort VarType undefined";

// CompareVariants promises -1, 0 or 1, so a text comparison's result is cut down to its sign here,
// whatever its size.
int Sign(int value) { return (value > 0) - (value < 0); }

// The comparers' CompareFloatNaN of two integers: for 32-bit integers their plain order.
int CompareIntegers(std::int32_t left, std::int32_t right) {
  // Two comparisons instead of a subtraction, which would overflow for far-apart values such as
  // -2147483648 and 1.
  return (left > right) - (left < right);
}

// Equal values are ordered by SortID.
int CompareMembers(const TVarValue& leftValue, const TVarValue& rightValue, bool ignoreCase,
                   const TG_Varnik* left, const TG_Varnik* right) {
  // The SortIDs are consulted only when the values compare as 0, so they never override a
  // difference in value.
  const int result = CompareVariants(leftValue, rightValue, ignoreCase);
  return result != 0 ? result : TG_VarnikSortIDComparer::Compare(left, right);
}

// A member without the property gets the key Byte 0, so it sorts level with members whose value is
// 0 instead of failing the sort.
TVarValue PropertyValueOf(const TG_Varnik& member, std::uint8_t propertyID) {
  const TG_Property* property = member.FindProperty(propertyID);
  return property != nullptr ? property->GetVariantValue() : TVarValue(std::uint8_t{0});
}

// Sorting and searching are for collection objects: a property item among the members would
// be taken for an object.
TG_Varnik& MemberAt(const TG_Varnik& owner, std::int32_t index) {
  TG_Varnik* member = owner.At(index)->AsVarnik();
  if (member == nullptr) {
    throw std::logic_error("Only child objects can be sorted or searched (item " +
                           std::to_string(index) + " is a property item)");
  }
  return *member;
}

// The members in order of their keys, ties by SortID; the owner's list changes only after the
// sort succeeded. Each member's key is worked out once (a layer's name, a property's variant),
// not twice per comparison. A merge sort: with the tolerance of CompareFloatNaN a comparer need
// not be transitive, and std::sort may then step outside the range; std::stable_sort stays
// inside whatever the comparer answers. Members equal in value and SortID keep their order.
template <typename KeyOf>
void SortMembers(TG_Varnik& owner, KeyOf&& keyOf, bool ignoreCase, bool descending) {
  const std::int32_t count = owner.Count();
  if (count == 0) return;
  std::vector<TG_Varnik*> members;
  std::vector<TVarValue> keys;
  members.reserve(static_cast<std::size_t>(count));
  keys.reserve(static_cast<std::size_t>(count));
  // Members and keys are gathered before the owner is touched: a property item or a key that
  // raises an error leaves the list as it was.
  for (std::int32_t i = 0; i < count; ++i) {
    TG_Varnik& member = MemberAt(owner, i);
    members.push_back(&member);
    keys.push_back(keyOf(member));
  }
  // The sort moves old positions, not the objects, because members, keys and later items are all
  // addressed by the same old position.
  std::vector<std::size_t> order(members.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return CompareMembers(keys[a], keys[b], ignoreCase, members[a], members[b]) < 0;
  });

  // From here the vector owns the objects and the owner's list is empty. The raw pointers in
  // members stay valid, since only ownership moves.
  std::vector<std::unique_ptr<TG_Object>> items = owner.DeleteAll();
  for (std::size_t k = 0; k < order.size(); ++k) {
    // position is the ascending rank in both directions; descending merely reads it backwards.
    // Keys 20, 10, 30 give order 1, 0, 2. Descending then starts with position 2: the member with
    // key 30 is inserted first and gets SortID 3, followed by 20 with SortID 2 and 10 with SortID
    // 1.
    const std::size_t position = descending ? order.size() - 1 - k : k;
    const std::size_t oldPosition = order[position];
    members[oldPosition]->SortID = static_cast<std::int32_t>(position + 1);
    owner.Insert(std::move(items[oldPosition]));
  }
}

// A mismatch at this level returns at once, and later items are not visited. Only a difference
// inside a child is remembered in result while the walk goes on. Property items are matched by
// value alone; their ident and kind are not looked at.
bool SameItemsInOrder(TG_Varnik& a, TG_Varnik& b) {
  if (a.Count() != b.Count()) return false;
  bool result = true;
  for (std::int32_t i = 0; i < a.Count(); ++i) {
    TG_Object* itemA = a.At(i);
    TG_Object* itemB = b.At(i);
    const TG_Property* propertyA = itemA->AsProperty();
    const TG_Property* propertyB = itemB->AsProperty();
    TG_Varnik* childA = itemA->AsVarnik();
    TG_Varnik* childB = itemB->AsVarnik();
    if ((propertyA == nullptr) != (propertyB == nullptr)) return false;
    if ((childA == nullptr) != (childB == nullptr)) return false;
    if (propertyA != nullptr &&
        !VarSameValue(propertyA->GetVariantValue(), propertyB->GetVariantValue())) {
      return false;
    }
    if (childA != nullptr) {
      // Classes are compared by address: two children count as the same class only when they refer
      // to the same class object.
      if (&childA->VarnikClass() != &childB->VarnikClass()) return false;
      // A difference below does not stop the walk of this level.
      if (!CompareStructureIdentical(childA, childB)) result = false;
    }
  }
  return result;
}

// owner holds an item of property's kind and value under its ident.
bool HoldsSameProperty(const TG_Varnik& owner, const TG_Property& property) {
  // An item that is absent or is a child object counts as different. The kind is tested as well,
  // so equal values of two different kinds do not pass.
  const TG_Object* item = owner.GetObject(property.Ident());
  const TG_Property* other = item != nullptr ? item->AsProperty() : nullptr;
  return other != nullptr && other->Kind() == property.Kind() &&
         VarSameValue(other->GetVariantValue(), property.GetVariantValue());
}

// Looks from first to second only: an ident that exists just in second is not found, so callers
// wanting both directions call it twice with the sides swapped.
void AppendDifferentIdents(const TG_Varnik& first, const TG_Varnik& second, TStringList& idents) {
  for (std::int32_t i = 0; i < first.Count(); ++i) {
    const TG_Property* property = first.At(i)->AsProperty();
    if (property != nullptr && !HoldsSameProperty(second, *property)) {
      idents.Add(std::to_string(property->Ident()));
    }
  }
}

}  // namespace

int CompareVariants(const TVarValue& left, const TVarValue& right, bool ignoreCase) {
  // Only left's type picks the rule, so the two sides should hold the same sort of value. Integer
  // 10 against the text 9 compares as numbers and gives 1; the text 9 against Integer 10 compares
  // as text and gives 1 too.
  switch (left.VarType()) {
    case TVarType::Integer:
    case TVarType::Double:
    case TVarType::Byte:
    case TVarType::Word:
    case TVarType::LongWord: return CompareFloatNaN(left.AsDouble(), right.AsDouble(), 0);
    case TVarType::String: {
      const std::string leftText = left.AsString();
      const std::string rightText = right.AsString();
      return Sign(ignoreCase ? CompareTextAscii(leftText, rightText)
                             : CompareOrdinal(leftText, rightText));
    }
    default: throw std::runtime_error(kSortTypeUndefined);
  }
}

int TG_ObjectFIdentComparer::Compare(const TG_Object* left, const TG_Object* right) {
  return CompareIntegers(left->Ident(), right->Ident());
}

int TG_VarnikSortIDComparer::Compare(const TG_Varnik* left, const TG_Varnik* right) {
  return CompareIntegers(left->SortID, right->SortID);
}

std::vector<TG_Object*> ItemsInWritingOrder(const TG_Varnik& object) {
  std::vector<TG_Object*> items;
  items.reserve(static_cast<std::size_t>(object.Count()));
  for (TG_Object* item : object) items.push_back(item);
  // The first item alone decides. Idents 3, 1, 2 come out as 1, 2, 3, while 0, 5, 2 stay in list
  // order. The object's own list is not changed in either case.
  if (!items.empty() && items.front()->Ident() != 0) {
    std::stable_sort(items.begin(), items.end(), [](const TG_Object* a, const TG_Object* b) {
      return a->Ident() < b->Ident();
    });
  }
  return items;
}

bool TG_VarnikEnumerator::MoveNext() {
  // Count is read anew on each call, so items appended during the walk are still reached. With an
  // empty list the test is -1 >= -1 and the walk ends at once.
  if (FIndex >= FList->Count() - 1) return false;
  ++FIndex;
  return true;
}

TG_Object* TG_VarnikEnumerator::Current() const { return FList->At(FIndex); }

bool CompareStructureIdentical(TG_Varnik* a, TG_Varnik* b) {
  // Two null pointers are not identical either, and no hook has run when this returns.
  if (a == nullptr || b == nullptr) return false;
  a->Compare_BeforeCompare();
  b->Compare_BeforeCompare();
  bool result = false;
  // An error during the walk must not leave the objects without their closing hooks, so they run
  // here before the error is passed on.
  try {
    result = SameItemsInOrder(*a, *b);
  } catch (...) {
    a->Compare_AfterCompare();
    b->Compare_AfterCompare();
    throw;
  }
  a->Compare_AfterCompare();
  b->Compare_AfterCompare();
  return result;
}

bool ComparePropertiesIdentical(const TG_Varnik& a, const TG_Varnik& b) {
  for (std::int32_t i = 0; i < a.Count(); ++i) {
    const TG_Property* property = a.At(i)->AsProperty();
    if (property != nullptr && !HoldsSameProperty(b, *property)) return false;
  }
  return true;
}

void LinkCompareResults(TG_Varnik& a, TG_Varnik& b, TClassCompareState state) {
  // The record is created on demand and has to exist before its fields are written.
  b.Compare_VarnikCompareNeeded();
  b.Compare_CompareInfo()->FCompareState = state;
  b.Compare_CompareInfo()->FCompareResultClass = &a;
  a.Compare_VarnikCompareNeeded();
  a.Compare_CompareInfo()->FCompareResultClass = &b;
  // The walk ends with the shorter list, and a position with a property item on either side is
  // skipped. Children without a partner keep whatever compare record they had.
  for (std::int32_t i = 0; i < a.Count() && i < b.Count(); ++i) {
    TG_Varnik* childA = a.At(i)->AsVarnik();
    TG_Varnik* childB = b.At(i)->AsVarnik();
    if (childA != nullptr && childB != nullptr) LinkCompareResults(*childA, *childB, state);
  }
}

// ---- TG_Varnik ----

namespace {

TVarValue SortValueOf(const TG_Varnik& member) { return member.GetSortValue(); }

}  // namespace

void TG_Varnik::SortUp(bool ignoreCase) { SortMembers(*this, SortValueOf, ignoreCase, false); }

// Ties are reversed too: members of equal value stand by falling SortID.
void TG_Varnik::SortDown(bool ignoreCase) { SortMembers(*this, SortValueOf, ignoreCase, true); }

void TG_Varnik::SortUpByValue(std::uint8_t propertyID, bool ignoreCase) {
  SortMembers(*this, [propertyID](const TG_Varnik& member) { return PropertyValueOf(member, propertyID); },
              ignoreCase, false);
}

void TG_Varnik::SortDownByValue(std::uint8_t propertyID, bool ignoreCase) {
  SortMembers(*this, [propertyID](const TG_Varnik& member) { return PropertyValueOf(member, propertyID); },
              ignoreCase, true);
}

// The members must already stand in the order SortUp gives, sorted with the same ignoreCase. The
// member is the left side of the comparison, so its type decides and key is converted to it. A
// property item that the search meets raises std::logic_error.
bool TG_Varnik::Search(const TVarValue& key, std::int32_t& index, bool ignoreCase) const {
  return SortedSearch(
      Count(), [&](std::int32_t i) { return CompareVariants(MemberAt(*this, i).GetSortValue(), key, ignoreCase); },
      true, index);
}

bool TG_Varnik::Compare_ClassIdenticalWith(TG_Varnik* checkClass) {
  // The second pass runs only if the first one agrees, so the compare hooks may run once or twice
  // for each object.
  return CompareStructureIdentical(this, checkClass) && CompareStructureIdentical(checkClass, this);
}

bool TG_Varnik::Compare_ClassPropertiesDifferent(const TG_Varnik& checkClass,
                                                 TStringList& properties) const {
  // The first pass finds properties missing or different in checkClass, the second those missing
  // or different here. An ident with value 1 here and 2 there is therefore added by both passes.
  // Entries already in the list make the result true as well, so pass an empty list.
  AppendDifferentIdents(*this, checkClass, properties);
  AppendDifferentIdents(checkClass, *this, properties);
  return !properties.Empty();
}

void TG_Varnik::Compare_VarnikCompareNeeded() {
  // An existing record is kept, so repeated calls do not lose links or state set earlier.
  if (!FVarnikCompare) FVarnikCompare.reset(new TG_VarnikCompare());
}

void TG_Varnik::TVarnikCompareDeleter::operator()(TG_VarnikCompare* record) const {
  // Defined here because deleting needs the complete TG_VarnikCompare type.
  std::default_delete<TG_VarnikCompare>()(record);
}

}  // namespace varnik
