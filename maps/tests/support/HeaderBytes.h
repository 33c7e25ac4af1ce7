// A class stream of a header class with its header changed: the place of the version bytes
// after the identifier is handed to the change.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/ClassStream.h"

namespace varnik {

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
