// Class comparison: the two-pass walk that builds the result trees, the pairing of collection
// members, and the synchronisation of a left result node with its right counterpart.
#include "core/model/ClassCompare.h"

#include <memory>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"

namespace varnik {

// Two object trees are compared by walking them twice, the second time with the sides exchanged,
// so that the first pass forms pairs and the second adds what only the right side has. While the
// walk runs, compare records on the input objects remember who is paired and which result nodes
// belong to them; they are cleared at the end. The records on the result nodes stay and point
// across to the input of the other side. Synchronising follows those links to change the left
// input, compares the affected pair again and then corrects the states of the nodes above it in
// both result trees.
VARNIK_CLASS_DEFINE(TGClass_VarnikCompareResult, TG_Varnik, "TGClass_VarnikCompareResult")

void ProvideCompareClasses() {
  ProvideVarnikClass(kVarnikCompareResultClassID, TGClass_VarnikCompareResult::StaticVarnikClass());
}

namespace {

TG_VarnikCompare* Record(const TG_Varnik& object) {
  TG_VarnikCompare* record = object.Compare_CompareInfo();
  if (record == nullptr) return nullptr;
  // The base keeps no way to free a record: a cleared one is all initial values.
  if (record->FCompareClass == nullptr && record->FCompareResultClass == nullptr &&
      record->FMyCompareResultClass == nullptr && record->FCompareState == ccmpst_Unknown) {
    return nullptr;
  }
  return record;
}

TG_VarnikCompare& NeedRecord(TG_Varnik& object) {
  object.Compare_VarnikCompareNeeded();
  return *object.Compare_CompareInfo();
}

void SetState(TG_Varnik& object, TClassCompareState state) {
  NeedRecord(object).FCompareState = state;
}

// Accepts null, so callers can pass a ParentVarnik straight in. For a paired result node the
// answer is the input object of the opposite side, not the one the node pictures.
TG_Varnik* CompareClassOf(const TG_Varnik* object) {
  const TG_VarnikCompare* record = object != nullptr ? Record(*object) : nullptr;
  return record != nullptr ? record->FCompareClass : nullptr;
}

bool IsCollection(const TG_Varnik& object) {
  TPropertyKind kind{};
  return object.CollectionClassType() != nullptr || object.CollectionPropertyClass(kind);
}

// Property items are ignored, and an object without child objects counts as all same. A child
// without a record has the state ccmpst_Unknown and so makes the answer false.
bool AllChildObjectsSame(const TG_Varnik& object) {
  for (TG_Object* item : object) {
    const TG_Varnik* child = item->AsVarnik();
    if (child != nullptr && Compare_GetCompareState(*child) != ccmpst_SameClass) return false;
  }
  return true;
}

// Works from the parent upwards, because an ancestor can become the same only after the level
// below it has. An ancestor with ccmpst_SameClassPropsDifferent ends the climb: its own properties
// still differ, whatever happened to its children.
void CarrySameUpward(const TG_Varnik& node) {
  for (TG_Varnik* ancestor = node.ParentVarnik; ancestor != nullptr;
       ancestor = ancestor->ParentVarnik) {
    TG_VarnikCompare* record = Record(*ancestor);
    if (record == nullptr || record->FCompareState != ccmpst_SameClassChildsDifferent) break;
    if (AllChildObjectsSame(*ancestor)) record->FCompareState = ccmpst_SameClass;
  }
}

// An empty object of input's class appended to container, as the walk fills it.
TG_Varnik& NewResultNode(const TG_Varnik& input, TG_Varnik& container) {
  TG_Varnik* node = container.InsertItem(input.VarnikClass().CreateEmpty(&container));
  node->SetIdent(input.Ident());
  // The node is already inserted, so the count includes it: with two items there before, the new
  // node gets SortID 3. An input with SortID 0 keeps 0.
  node->SortID = input.SortID != 0 ? container.Count() : 0;
  node->InitRuntime();
  node->AssignRuntime(input);
  return *node;
}

std::vector<TG_Object*> ItemsOf(const TG_Varnik& object) {
  std::vector<TG_Object*> items;
  for (TG_Object* item : object) items.push_back(item);
  return items;
}

// Takes the item lists apart from their owners so that the top level can pass the two inputs
// without making them children of anything. Declared ahead because ComparePair and WalkChild call
// back into it.
void Walk(TG_Varnik* s, const std::vector<TG_Object*>& sItems, TG_Varnik* o,
          const std::vector<TG_Object*>& oItems, TG_Varnik& sr, TG_Varnik& orr, bool second);

// X and Y are paired: records on both, result nodes filled as copies or by walking further.
void ComparePair(TG_Varnik& x, TG_Varnik& xr, TG_Varnik& y, TG_Varnik& yr, bool identical,
                 bool second) {
  // The links cross over: each input's record names the opposite input and result node, and its
  // own result node under FMyCompareResultClass. The second pass needs all three to resume at this
  // pair.
  TG_VarnikCompare& xRecord = NeedRecord(x);
  xRecord.FCompareClass = &y;
  xRecord.FCompareResultClass = &yr;
  xRecord.FMyCompareResultClass = &xr;
  TG_VarnikCompare& yRecord = NeedRecord(y);
  yRecord.FCompareClass = &x;
  yRecord.FCompareResultClass = &xr;
  yRecord.FMyCompareResultClass = &yr;
  // Identical pairs are copied whole and not walked. Their state ccmpst_SameClass also makes the
  // second pass skip them, so nothing is added to the copies.
  if (identical) {
    xr.AssignClass(&x);
    yr.AssignClass(&y);
    for (TG_Varnik* node : {&x, &xr, &y, &yr}) SetState(*node, ccmpst_SameClass);
    NeedRecord(xr).FCompareClass = &y;
    NeedRecord(yr).FCompareClass = &x;
    LinkCompareResults(yr, xr, ccmpst_SameClass);
    LinkCompareResults(xr, yr, ccmpst_SameClass);
    return;
  }
  // The pair is known not to be identical here, so when the properties agree in both directions
  // the difference is put down to the children. Asking both ways catches a difference that shows
  // from one side only.
  const TClassCompareState state =
      ComparePropertiesIdentical(x, y) && ComparePropertiesIdentical(y, x)
          ? ccmpst_SameClassChildsDifferent
          : ccmpst_SameClassPropsDifferent;
  for (TG_Varnik* node : {&x, &xr, &y, &yr}) SetState(*node, state);
  NeedRecord(xr).FCompareClass = &y;
  NeedRecord(xr).FCompareResultClass = &yr;
  NeedRecord(yr).FCompareClass = &x;
  NeedRecord(yr).FCompareResultClass = &xr;
  // The states must be set before descending, since the end of a deeper walk reads the states of
  // its ancestors to decide whether sameness can be carried up.
  Walk(&x, ItemsOf(x), &y, ItemsOf(y), xr, yr, second);
}

// X has no counterpart: a new node on its side, a missing copy on the other.
void MarkUnpaired(TG_Varnik& x, TG_Varnik& xr, TG_Varnik& orr) {
  xr.AssignClass(&x);
  TG_Varnik& yr = NewResultNode(x, orr);
  yr.AssignClass(&x);
  LinkCompareResults(yr, xr, ccmpst_NewChildClass);
  SetState(xr, ccmpst_NewClass);
  LinkCompareResults(xr, yr, ccmpst_MissingChildClass);
  SetState(yr, ccmpst_MissingClass);
  // The missing node points to the input that does exist. Synchronising relies on it, either to
  // remove that object from the left or to copy it over from the right.
  NeedRecord(yr).FCompareClass = &x;
}

// Outside collections the counterpart is the first item with X's ident, when of X's class.
TG_Varnik* CounterpartByIdent(const TG_Varnik& x, const std::vector<TG_Object*>& oItems) {
  for (TG_Object* candidate : oItems) {
    if (candidate->Ident() != x.Ident()) continue;
    TG_Varnik* other = candidate->AsVarnik();
    return other != nullptr && &other->VarnikClass() == &x.VarnikClass() ? other : nullptr;
  }
  return nullptr;
}

void WalkChild(TG_Varnik& x, TG_Varnik* o, const std::vector<TG_Object*>& oItems,
               bool bothCollections, TG_Varnik& sr, TG_Varnik& orr, bool second) {
  if (const TG_VarnikCompare* xRecord = Record(x)) {
    // Paired already; in the second pass this finds children only on the right.
    if (xRecord->FCompareState != ccmpst_SameClass && xRecord->FCompareClass != nullptr &&
        xRecord->FMyCompareResultClass != nullptr && xRecord->FCompareResultClass != nullptr) {
      Walk(&x, ItemsOf(x), xRecord->FCompareClass, ItemsOf(*xRecord->FCompareClass),
           *xRecord->FMyCompareResultClass, *xRecord->FCompareResultClass, second);
    }
    return;
  }
  TG_Varnik& xr = NewResultNode(x, sr);
  TG_Varnik* y = nullptr;
  bool identical = false;
  if (bothCollections) {
    // Dereferencing o is allowed because bothCollections is true only when both owners are
    // non-null.
    y = FindCollectionCompareItem(x, *o, identical);
  } else {
    y = CounterpartByIdent(x, oItems);
    if (y != nullptr) identical = CompareStructureIdentical(&x, y);
  }
  if (y != nullptr) {
    ComparePair(x, xr, *y, NewResultNode(*y, orr), identical, second);
  } else {
    MarkUnpaired(x, xr, orr);
  }
}

// Compares S's items with O's, filling SR for S's side and OR for O's. s and o are null for the
// temporary top level, whose only items are the two inputs.
void Walk(TG_Varnik* s, const std::vector<TG_Object*>& sItems, TG_Varnik* o,
          const std::vector<TG_Object*>& oItems, TG_Varnik& sr, TG_Varnik& orr, bool second) {
  const bool bothCollections =
      s != nullptr && o != nullptr && IsCollection(*s) && IsCollection(*o);
  for (TG_Object* item : sItems) {
    if (const TG_Property* property = item->AsProperty()) {
      // Only the walked side's properties are copied. The right node of a pair gets its own when
      // the second pass walks the right input.
      sr.Insert(property->Clone());
    } else if (TG_Varnik* x = item->AsVarnik()) {
      WalkChild(*x, o, oItems, bothCollections, sr, orr, second);
    }
  }
  // Every member the same: only the order can differ.
  if (second && bothCollections && Compare_GetCompareState(sr) != ccmpst_SameClass &&
      AllChildObjectsSame(sr)) {
    // This waits for the second pass because by then sr holds left-only members as missing nodes
    // and right-only ones as new nodes, so all members being the same shows that neither side has
    // extras. Left A, B against right B, A ends here: a different order if order matters,
    // otherwise the same.
    if (s->CollectionOrderImportant()) {
      SetState(sr, ccmpst_DifferentItemsOrder);
      SetState(orr, ccmpst_DifferentItemsOrder);
    } else {
      SetState(sr, ccmpst_SameClass);
      SetState(orr, ccmpst_SameClass);
      CarrySameUpward(sr);
      CarrySameUpward(orr);
    }
  }
  sr.AfterInitProperties();
  orr.AfterInitProperties();
}

// Call this before CarrySameUpward. Once the last differing member is settled, the parents' inputs
// are compared as wholes; if they still differ, the order state is set on both parents, and that
// state stops the upward carry from marking them the same.
void OrderCheck(TG_Varnik& left, TG_Varnik& right) {
  TG_Varnik* leftParent = left.ParentVarnik;
  TG_Varnik* rightParent = right.ParentVarnik;
  if (leftParent == nullptr || rightParent == nullptr) return;
  if (!IsCollection(*leftParent) || !AllChildObjectsSame(*leftParent)) return;
  if (!IsCollection(*rightParent) || !AllChildObjectsSame(*rightParent)) return;
  if (CompareStructureIdentical(CompareClassOf(leftParent), CompareClassOf(rightParent))) return;
  SetState(*leftParent, ccmpst_DifferentItemsOrder);
  SetState(*rightParent, ccmpst_DifferentItemsOrder);
}

// The node's items replaced by those of the first node of root, moved over; its record takes
// that node's record values.
void TakeOverFirstNode(TG_Varnik& node, TG_Varnik& root) {
  TG_Varnik* first = root.Count() > 0 ? root.At(0)->AsVarnik() : nullptr;
  if (first == nullptr) return;
  // The items are moved because root is temporary, while node itself stays in place so that
  // existing pointers to it remain valid.
  node.MoveCollectionItems(first);
  if (const TG_VarnikCompare* record = first->Compare_CompareInfo()) {
    NeedRecord(node).Assign(*record);
  }
}

}  // namespace

bool Compare_HasCompareInfo(const TG_Varnik& object) { return Record(object) != nullptr; }

bool Compare_HasCompareClassCompareInfo(const TG_Varnik& object) {
  const TG_VarnikCompare* record = Record(object);
  return record != nullptr && record->FCompareResultClass != nullptr &&
         Record(*record->FCompareResultClass) != nullptr;
}

TClassCompareState Compare_GetCompareState(const TG_Varnik& object) {
  const TG_VarnikCompare* record = Record(object);
  return record != nullptr ? record->FCompareState : ccmpst_Unknown;
}

TClassCompareState Compare_GetCompareClassCompareState(const TG_Varnik& object) {
  const TG_VarnikCompare* record = Record(object);
  if (record == nullptr || record->FCompareResultClass == nullptr) return ccmpst_Unknown;
  return Compare_GetCompareState(*record->FCompareResultClass);
}

void Compare_VarnikCompareClear(TG_Varnik& object) {
  if (TG_VarnikCompare* record = object.Compare_CompareInfo()) *record = TG_VarnikCompare();
  for (TG_Object* item : object) {
    if (TG_Varnik* child = item->AsVarnik()) Compare_VarnikCompareClear(*child);
  }
}

TG_Varnik* Compare_FindParentClass(const TG_Varnik& object, TClassCompareState compareState) {
  for (TG_Varnik* ancestor = object.ParentVarnik; ancestor != nullptr;
       ancestor = ancestor->ParentVarnik) {
    const TG_VarnikCompare* record = Record(*ancestor);
    if (record == nullptr) return nullptr;
    if (record->FCompareState == compareState) return ancestor;
  }
  return nullptr;
}

// An object whose difference lies only in its children has no details of its own to show, whereas
// one without a record may show them. A collection has details only for a changed order.
bool Compare_CanShowDifferenceDetails(const TG_Varnik& object) {
  if (object.GetDisplayCompareFrame()) return true;
  const TClassCompareState state = Compare_GetCompareState(object);
  if (!IsCollection(object)) {
    return !Compare_HasCompareInfo(object) || state != ccmpst_SameClassChildsDifferent;
  }
  return state == ccmpst_DifferentItemsOrder;
}

TG_Varnik* FindCollectionCompareItem(TG_Varnik& member, const TG_Varnik& sourceCollection,
                                     bool& itemsEqual) {
  itemsEqual = false;
  std::string key;
  const bool keyed = member.CollectionCompareItemID(key);
  for (TG_Object* item : sourceCollection) {
    TG_Varnik* candidate = item->AsVarnik();
    // A record marks a candidate as taken, which keeps the pairing one to one: for left A, A
    // against right A, the second left A finds nothing and becomes new.
    if (candidate == nullptr || Record(*candidate) != nullptr) continue;
    if (keyed) {
      std::string candidateKey;
      if (!candidate->CollectionCompareItemID(candidateKey) || candidateKey != key) continue;
      // A matching key pairs the two even when their content differs, so the member shows as
      // changed. Without a key, a changed member appears as one new and one missing entry instead.
      itemsEqual = CompareStructureIdentical(&member, candidate);
      return candidate;
    }
    if (CompareStructureIdentical(&member, candidate)) {
      itemsEqual = true;
      return candidate;
    }
  }
  return nullptr;
}

void Compare_CompareClasses(TG_Varnik& object, TG_Varnik& compareClass,
                            TGClass_VarnikCompareResult& leftResult,
                            TGClass_VarnikCompareResult& rightResult) {
  // The top level walks the two inputs as the single items of two lists that own nothing.
  const std::vector<TG_Object*> left{&object};
  const std::vector<TG_Object*> right{&compareClass};
  Walk(nullptr, left, nullptr, right, leftResult, rightResult, false);
  Walk(nullptr, right, nullptr, left, rightResult, leftResult, true);
  // Clearing has to wait for both passes, as the second reads the pairings of the first. Records
  // left behind would make a later comparison take these objects for already paired.
  Compare_VarnikCompareClear(object);
  Compare_VarnikCompareClear(compareClass);
  leftResult.ParentVarnik = object.ParentVarnik;
  rightResult.ParentVarnik = compareClass.ParentVarnik;
}

void Compare_AssignCompareRightClass(TG_Varnik& leftNode, TG_Varnik& rightCompareClass) {
  TG_VarnikCompare* leftRecord = Record(leftNode);
  TG_VarnikCompare* rightRecord = Record(rightCompareClass);
  if (leftRecord == nullptr || rightRecord == nullptr) return;
  TG_Varnik* rightInput = leftRecord->FCompareClass;
  TG_Varnik* leftInput = rightRecord->FCompareClass;
  if (rightInput == nullptr || leftInput == nullptr) return;
  leftInput->AssignClass(rightInput);
  auto firstRoot = TG_Varnik::Create<TGClass_VarnikCompareResult>();
  auto secondRoot = TG_Varnik::Create<TGClass_VarnikCompareResult>();
  Compare_CompareClasses(*rightInput, *leftInput, *firstRoot, *secondRoot);
  TakeOverFirstNode(leftNode, *firstRoot);
  TakeOverFirstNode(rightCompareClass, *secondRoot);
  // The records just taken over still link to nodes under the temporary roots, so both result
  // links are set to the lasting nodes before anything follows them.
  NeedRecord(leftNode).FCompareResultClass = &rightCompareClass;
  NeedRecord(rightCompareClass).FCompareResultClass = &leftNode;
  OrderCheck(leftNode, rightCompareClass);
  CarrySameUpward(leftNode);
  CarrySameUpward(rightCompareClass);
}

void Compare_SynchronizeRightClass(TG_Varnik& leftNode, TG_Varnik& rightCompareClass) {
  const TClassCompareState state = Compare_GetCompareState(leftNode);
  if (state == ccmpst_NewClass) {
    TG_VarnikCompare& rightRecord = NeedRecord(rightCompareClass);
    if (TG_Varnik* leftInput = rightRecord.FCompareClass; leftInput != nullptr) {
      if (leftInput->ParentVarnik != nullptr) leftInput->RemoveFromCollection();
    }
    rightRecord.FCompareClass = nullptr;
    // Both nodes count as the same before the checks below, because those look at every child of
    // the two parents. The right node is freed last, since the checks start from it.
    SetState(leftNode, ccmpst_SameClass);
    SetState(rightCompareClass, ccmpst_SameClass);
    OrderCheck(leftNode, rightCompareClass);
    CarrySameUpward(leftNode);
    CarrySameUpward(rightCompareClass);
    // The left node must not keep a link to the node freed here.
    NeedRecord(leftNode).FCompareResultClass = nullptr;
    if (TG_Varnik* rightParent = rightCompareClass.ParentVarnik) {
      rightParent->FreeI(&rightCompareClass);
    }
    return;
  }
  // Nodes inside a new or missing subtree carry the child states and are left alone here; they are
  // handled through the subtree's top node.
  if (state != ccmpst_SameClassChildsDifferent && state != ccmpst_SameClassPropsDifferent &&
      state != ccmpst_MissingClass && state != ccmpst_DifferentItemsOrder) {
    return;
  }
  // The record must exist: without one the state would be ccmpst_Unknown and the method would have
  // returned above.
  TG_Varnik* rightInput = Record(leftNode)->FCompareClass;
  if (rightInput == nullptr) return;
  if (state == ccmpst_MissingClass && CompareClassOf(&rightCompareClass) == nullptr) {
    // A missing object has no left input yet. The right parent's link leads to the left container,
    // where a copy is added and recorded, because Compare_AssignCompareRightClass does nothing
    // unless both inputs are known.
    TG_Varnik* leftContainer = CompareClassOf(rightCompareClass.ParentVarnik);
    if (leftContainer == nullptr) return;
    TG_Varnik* copy = leftContainer->AddClassCopyToCollection(rightInput);
    NeedRecord(rightCompareClass).FCompareClass = copy;
  }
  Compare_AssignCompareRightClass(leftNode, rightCompareClass);
}

}  // namespace varnik
