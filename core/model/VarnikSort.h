// Ordering, searching and comparing persistent objects: the variant comparison that sorts
// share, the comparers, the item-list enumerator and the structural comparisons
// on which the compare machinery builds.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/ObjectCollection.h"
#include "core/model/Varnik.h"

namespace varnik {

class TVarValue;

// -1, 0 or 1, chosen by the type of left: Integer, Double, Byte, Word and LongWord compare as
// doubles (CompareFloatNaN); String compares as text, ordinally or, with ignoreCase, by the
// ASCII rule. right is converted to the chosen type (the variant errors reach the caller).
// Any other type of left raises std::runtime_error "TG_OBJ: Variant Sort VarType undefined".
int CompareVariants(const TVarValue& left, const TVarValue& right, bool ignoreCase);

// Items by ident.
class TG_ObjectFIdentComparer {
 public:
  static int Compare(const TG_Object* left, const TG_Object* right);
  int operator()(const TG_Object* left, const TG_Object* right) const {
    return Compare(left, right);
  }
};

// Objects by SortID.
class TG_VarnikSortIDComparer {
 public:
  static int Compare(const TG_Varnik* left, const TG_Varnik* right);
  int operator()(const TG_Varnik* left, const TG_Varnik* right) const {
    return Compare(left, right);
  }
};

// An object's items in the order the class JSON and XML forms write them: by ident when the
// first one has an ident, so that numbered items stand in a fixed order; otherwise
// (collections) in list order. The sort is stable: members with equal idents keep their order.
std::vector<TG_Object*> ItemsInWritingOrder(const TG_Varnik& object);

// Walks an object's item list in order: MoveNext before the first item; Current outside the
// list raises std::out_of_range. The list is not owned and may change meanwhile.
class TG_VarnikEnumerator {
 public:
  explicit TG_VarnikEnumerator(const TG_Varnik& list) : FList(&list) {}

  bool MoveNext();
  TG_Object* Current() const;

 private:
  const TG_Varnik* FList;
  std::int32_t FIndex = -1;
};

// Ordinals are stored (byte items of the compare elements): never reorder.
enum TClassCompareState : std::uint8_t {
  ccmpst_Unknown,
  ccmpst_SameClass,
  ccmpst_SameClassChildsDifferent,
  ccmpst_SameClassPropsDifferent,
  ccmpst_NewClass,
  ccmpst_NewChildClass,
  ccmpst_MissingClass,
  ccmpst_MissingChildClass,
  ccmpst_DifferentItemsOrder
};

// An object's compare record (TG_Varnik::Compare_CompareInfo). None of the references is
// owned.
class TG_VarnikCompare {
 public:
  TG_Varnik* CompareClass() const { return FCompareClass; }
  TG_Varnik* CompareResultClass() const { return FCompareResultClass; }
  TClassCompareState CompareState() const { return FCompareState; }
  // Copies all four fields.
  void Assign(const TG_VarnikCompare& source) { *this = source; }

  TG_Varnik* FCompareClass = nullptr;
  TG_Varnik* FCompareResultClass = nullptr;
  TG_Varnik* FMyCompareResultClass = nullptr;
  TClassCompareState FCompareState = ccmpst_Unknown;
};

// One-directional: b's item list agrees with a's position by position (equal variant values
// of property items, child objects of the same class that agree in turn). False when either
// is null. Runs Compare_BeforeCompare / Compare_AfterCompare of both around the walk.
bool CompareStructureIdentical(TG_Varnik* a, TG_Varnik* b);
// One-directional: every property item of a has an item of the same kind and an equal value
// under its ident in b. Child objects are not looked at.
bool ComparePropertiesIdentical(const TG_Varnik& a, const TG_Varnik& b);
// Makes a and b each other's CompareResultClass and gives b the state; child objects at the
// same positions are linked the same way, down the tree. a's state is not changed.
void LinkCompareResults(TG_Varnik& a, TG_Varnik& b, TClassCompareState state);

}  // namespace varnik
