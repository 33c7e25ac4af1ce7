// The comparison's processing object: item 1 holds the compare objects; the pair list and the
// messages live only at run time.
#include "objects/compare/CompareProcessing.h"

#include "core/model/ChildLookup.h"
#include "objects/compare/CompareTree.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareProcessing, TG_Varnik, "TGClass_VarnikCompareProcessing")

void TGClass_VarnikCompareProcessing::InitProperties() {
  InitVarnikClass<TGClass_VarnikCompareObjects>(CompareObjectsIdent);
}

void TGClass_VarnikCompareProcessing::InitRuntime() {
  FLoadObjectsMessages = std::make_unique<TStringList>();
  FSyncObjects = std::make_unique<TCollectionSyncItems>();
}

void TGClass_VarnikCompareProcessing::FreeRuntime() {
  FSyncObjects.reset();
  FLoadObjectsMessages.reset();
}

TGClass_VarnikCompareObjects* TGClass_VarnikCompareProcessing::CompareObjects() const {
  return ChildAs<TGClass_VarnikCompareObjects>(*this, CompareObjectsIdent);
}

}  // namespace varnik
