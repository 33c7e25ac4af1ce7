// The simple entries: code, long text and recode value, and their collection.
#include "catalogues/dictionaries/DictSimpleEntries.h"

#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"

namespace varnik {

// Registers an entry class with three string properties and a collection of such entries. The
// collection names the entry class twice, at initialization and in its collection options, and
// both must stay the same.
VARNIK_CLASS_DEFINE(TGClass_DictSimpleEntry, TG_Varnik, "TGClass_DictSimpleEntry")

void TGClass_DictSimpleEntry::InitProperties() {
  InitProperty<TG_PropertyString>(CodeIdent);
  InitProperty<TG_PropertyString>(LongIdent);
  InitProperty<TG_PropertyString>(RecodeIdent);
}

VARNIK_CLASS_DEFINE(TGClass_DictSimpleEntrys, TG_Varnik, "TGClass_DictSimpleEntrys")

void TGClass_DictSimpleEntrys::InitProperties() { LoadClassCollection(TGClass_DictSimpleEntry::StaticVarnikClass()); }

void TGClass_DictSimpleEntrys::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // Set after the base call, so the entry class stands whatever the base filled in.
  options.CollectionClass = &TGClass_DictSimpleEntry::StaticVarnikClass();
}

}  // namespace varnik
