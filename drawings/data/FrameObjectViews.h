// The views of loaded objects that the frames and the objects cache hand to the drawing branch,
// each made from the typed entry or object it reads.
#pragma once

#include <memory>

namespace varnik {

class IFrameObjectView;
class TGClass_LoadedVarnikObject;
class TGClass_VarnikObject;

// The view reading the object (of the entry, when it came with one), for the concern to pass on.
std::unique_ptr<IFrameObjectView> ReadingObjectView(TGClass_LoadedVarnikObject* AEntry, TGClass_VarnikObject& AObject);
// A cache entry as the cache hands it out, its object loaded or not; null for no entry.
std::unique_ptr<IFrameObjectView> CacheEntryView(TGClass_LoadedVarnikObject* AEntry);
// The loaded object of an entry as an element reads it; null when the entry has no object. Both
// element views pass through the frame data source's element data (the defaults while neutral).
std::unique_ptr<IFrameObjectView> LoadedObjectView(TGClass_LoadedVarnikObject* AEntry);
// A location object that came without a cache entry; null for none.
std::unique_ptr<IFrameObjectView> LocationObjectView(TGClass_VarnikObject* AObject);

}  // namespace varnik
