// Zip archives as a hostile client makes them, for the tests of every reader of stored archives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace varnik {

// Rewrites the uncompressed size of the first entry in its local and its central header: a
// header that lies about what the data expand to.
inline void PatchUncompressedSize(std::vector<std::uint8_t>& bytes, std::uint32_t size) {
  auto put = [&](std::size_t at) { std::memcpy(bytes.data() + at, &size, 4); };
  ASSERT_EQ(std::memcmp(bytes.data(), "PK\x03\x04", 4), 0);
  put(22);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t central = text.find("PK\x01\x02");
  ASSERT_NE(central, std::string_view::npos);
  put(central + 24);
}

}  // namespace varnik
