// A fingerprint of bytes, for tests that pin a recorded drawing without storing its bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

// FNV-1a: stable across builds and machines, unlike std::hash.
inline std::uint64_t RecordedBytesHash(std::string_view Bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : Bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace varnik
