// Comparing two object trees node by node into two result trees (one per side) that carry the
// compare states, and taking the right side's content over into the left input.
#pragma once

#include <string>

#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"

namespace varnik {

// The root of a result tree (class ID 1169): its first item is the result node of the compared
// object. No items of its own.
class TGClass_VarnikCompareResult : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Offers the classes of this file to the class-ID table (start-up).
void ProvideCompareClasses();

// Record access. A record whose fields are all at their initial values counts as no record:
// that is what Compare_VarnikCompareClear leaves behind.
bool Compare_HasCompareInfo(const TG_Varnik& object);
// The record's CompareResultClass exists and has a record itself.
bool Compare_HasCompareClassCompareInfo(const TG_Varnik& object);
TClassCompareState Compare_GetCompareState(const TG_Varnik& object);
// The state of the CompareResultClass's record; ccmpst_Unknown when either is missing.
TClassCompareState Compare_GetCompareClassCompareState(const TG_Varnik& object);
// Clears the records of the object and of every descendant object.
void Compare_VarnikCompareClear(TG_Varnik& object);
// The nearest ancestor whose record has the state; the walk stops at the first ancestor
// without a record. Null when none.
TG_Varnik* Compare_FindParentClass(const TG_Varnik& object, TClassCompareState compareState);
bool Compare_CanShowDifferenceDetails(const TG_Varnik& object);

// Compares object (left) with compareClass (right) and fills the two result roots. The roots
// refer to the inputs without owning them; the inputs' own records are cleared afterwards.
void Compare_CompareClasses(TG_Varnik& object, TG_Varnik& compareClass,
                            TGClass_VarnikCompareResult& leftResult,
                            TGClass_VarnikCompareResult& rightResult);
// On a result node of the left tree with its counterpart in the right tree: the right input's
// content is taken over into the left input and both result trees brought up to date.
// rightCompareClass may be freed by it (a node present only on the left).
void Compare_SynchronizeRightClass(TG_Varnik& leftNode, TG_Varnik& rightCompareClass);
void Compare_AssignCompareRightClass(TG_Varnik& leftNode, TG_Varnik& rightCompareClass);

// The member of sourceCollection paired with member: by CollectionCompareItemID when its class
// gives a key, otherwise only an identical one; members with a record are passed over.
TG_Varnik* FindCollectionCompareItem(TG_Varnik& member, const TG_Varnik& sourceCollection,
                                     bool& itemsEqual);

}  // namespace varnik
