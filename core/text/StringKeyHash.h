// Hashing for maps keyed by std::string that are looked up by a string_view: a hot look-up
// (a text drawn, a block measured) then copies no key.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnik {

struct TStringKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view Key) const { return std::hash<std::string_view>()(Key); }
};

// An unordered map of std::string keys that finds by string_view.
template <class TValue>
using TStringKeyMap = std::unordered_map<std::string, TValue, TStringKeyHash, std::equal_to<>>;

}  // namespace varnik
