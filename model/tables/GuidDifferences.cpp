// The GUID difference record and its collection.
#include "model/tables/GuidDifferences.h"

#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"

namespace varnik {

// Implements a stored record of one byte and three strings, and the collection that holds such
// records. The record class is named when the collection loads, when it appends and when it
// describes itself, so these three places must agree. IsEqualGUID lives outside the property store
// and is carried over only by AssignRuntime.
VARNIK_CLASS_DEFINE(TGClass_CopyGUIDsDiff, TG_Varnik, "TGClass_CopyGUIDsDiff")
VARNIK_CLASS_DEFINE(TGClass_CopyGUIDsDiffs, TG_Varnik, "TGClass_CopyGUIDsDiffs")

void TGClass_CopyGUIDsDiff::InitProperties() {
  InitProperty<TG_PropertyByte>(TypeObjectIdent);
  InitProperty<TG_PropertyString>(GUIDIdent);
  InitProperty<TG_PropertyString>(SourceNameIdent);
  InitProperty<TG_PropertyString>(DestNameIdent);
}

void TGClass_CopyGUIDsDiff::AssignRuntime(const TG_Varnik& source) {
  // A source of another class leaves the flag unchanged.
  if (const auto* diff = dynamic_cast<const TGClass_CopyGUIDsDiff*>(&source))
    IsEqualGUID = diff->IsEqualGUID;
}

TGClass_CopyGUIDsDiff* TGClass_CopyGUIDsDiffs::Diff(std::int32_t index) const {
  // Yields null for an item of another class.
  return dynamic_cast<TGClass_CopyGUIDsDiff*>(CollectionItemClass(index));
}

TGClass_CopyGUIDsDiff* TGClass_CopyGUIDsDiffs::AddDiff() {
  return static_cast<TGClass_CopyGUIDsDiff*>(
      AddClassToCollection(TGClass_CopyGUIDsDiff::StaticVarnikClass()));
}

void TGClass_CopyGUIDsDiffs::InitProperties() {
  LoadClassCollection(TGClass_CopyGUIDsDiff::StaticVarnikClass());
}

void TGClass_CopyGUIDsDiffs::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first, so that the values set below win.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_CopyGUIDsDiff::StaticVarnikClass();
  options.CollectionFrameOption = {tcfb_allbuttons};
  options.MinItemCount = 0;
}

}  // namespace varnik
