// Field readers every legacy class shares: a nested object of the class its field declares,
// and the typed items of a field holding a collection.
#pragma once

#include <memory>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

// A nested object of class T (or one derived from it); null for type code 0. A stored object
// of another class is a damaged stream (1631): the older readers cast it blindly.
template <typename T>
std::unique_ptr<T> GetLegacyObject(TSReader& reader) {
  std::unique_ptr<TSObject> object = reader.Get();
  if (object == nullptr) return nullptr;
  auto* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  object.release();
  return std::unique_ptr<T>(typed);
}

inline std::unique_ptr<TColl> GetLegacyCollection(TSReader& reader) { return GetLegacyObject<TColl>(reader); }

// The items of class T of a field holding a collection; none for an absent object or one that
// is no collection.
template <typename T, typename TField>
std::vector<T*> LegacyItems(const std::unique_ptr<TField>& field) {
  const auto* collection = dynamic_cast<const TColl*>(field.get());
  return collection ? collection->ItemsOf<T>() : std::vector<T*>{};
}

}  // namespace varnik
