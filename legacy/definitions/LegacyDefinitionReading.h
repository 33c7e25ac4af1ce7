// Reading steps the older definition, registration and mask classes share: an embedded header
// kept under the class's own identifier, and the typed items of a field holding a collection.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "legacy/stream/LegacyCollections.h"

namespace varnik {

// The stored identifier is not compared: the versions go to the class's identifier, which the
// nested classes ask (and to the stored one, as every embedded header does).
inline void ReadOwnEmbeddedHeader(TSReader& reader, std::string_view identifier, bool identifierAsString = false) {
  reader.ReadEmbeddedHeader(identifierAsString);
  reader.SetLoadedVersion(identifier, reader.LoadVersionHi, reader.LoadVersionLo);
}

// The items of class T of a collection field; an absent object or one that is no collection
// holds none.
template <typename T>
std::vector<T*> CollectionItems(const std::unique_ptr<TSObject>& field) {
  const auto* collection = dynamic_cast<const TColl*>(field.get());
  return collection ? collection->ItemsOf<T>() : std::vector<T*>{};
}

}  // namespace varnik
