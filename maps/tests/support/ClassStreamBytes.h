// Class streams in the maps' tests: an object's bytes, an object of a class ID loaded from bytes,
// an item added by hand, and a header class's stream with its header changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"
#include "core/util/ClassStream.h"

namespace varnik {

inline std::vector<std::uint8_t> Saved(TG_Varnik& AObject) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

inline std::unique_ptr<TG_Varnik> Loaded(std::uint16_t AClassID, const std::vector<std::uint8_t>& ABytes) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(AClassID);
  TVarnikStream stream(ABytes);
  object->LoadVarnikClassFromStream(stream);
  return object;
}

template <class P>
P& AddItem(TG_Varnik& AObject, std::int32_t AIdent) {
  P* item = AObject.InsertItem(std::make_unique<P>());
  item->SetIdent(static_cast<std::uint8_t>(AIdent));
  return *item;
}

// The place of the version bytes after the identifier is handed to the change.
inline std::vector<std::uint8_t> StreamWithChangedHeader(
    TG_Varnik& AObject, const std::string& AIdentifier,
    const std::function<void(std::vector<std::uint8_t>&, std::size_t)>& AChange) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  std::vector<std::uint8_t> bytes = stream.Bytes();
  const auto at = std::search(bytes.begin(), bytes.end(), AIdentifier.begin(), AIdentifier.end());
  if (at == bytes.end()) {
    ADD_FAILURE() << "no identifier";
    return bytes;
  }
  AChange(bytes, static_cast<std::size_t>(at - bytes.begin()) + AIdentifier.size());
  return bytes;
}

}  // namespace varnik
